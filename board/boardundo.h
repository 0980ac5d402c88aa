#pragma once
// The board's position undo list: steps of item positions taken before moves
// and alignments. A step is a marker followed by one entry per item it moved.
// An entry keeps the item's name apart from its numbers, so that no name can
// be mistaken for a number.

#include <QString>
#include <QtGlobal>

#include <deque>

class TPmxBoardUndoList {
public:
    // At most this many entries (markers included); the oldest go first.
    static constexpr int kMaxLines = 16000;

    struct Entry {
        bool Marker = true;
        QString Name;
        qint64 Left = 0; // thousandths of a cm
        qint64 Top = 0;
    };

    int Count() const { return static_cast<int>(fEntries.size()); }
    bool IsEmpty() const { return fEntries.empty(); }
    const Entry &At(int aIndex) const { return fEntries[static_cast<size_t>(aIndex)]; }
    const Entry &Last() const { return fEntries.back(); }
    void RemoveLast() { fEntries.pop_back(); }
    void Clear() { fEntries.clear(); }
    // The entry as a line: "" for a marker, else the name, a tab, the left, a
    // tab and the top in thousandths of a cm.
    QString Line(int aIndex) const;

    void AddMarker() { fEntries.push_back(Entry()); }
    // Records the item's left and top (cm, rounded half to even to thousandths);
    // a position that has no such number is not recorded. Then the oldest
    // entries beyond kMaxLines are dropped. Whether the entry was recorded.
    bool AddItem(const QString &aName, double aLeft, double aTop);

private:
    std::deque<Entry> fEntries;
};
