#pragma once
// The program's string list: texts with attached objects, optionally sorted
// (binary search and sorted insert), a duplicate policy, case-insensitive by
// default with the German locale's collation, and an update bracket that
// notifies once at its end.

#include "foundation/object.h"
#include "foundation/textencoding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TPersistent {
    JX_CLASS(TStringList, TPersistent)
public:
    TStringList() = default;
    explicit TStringList(const QStringList &texts);
    TStringList(const TStringList &other);
    TStringList &operator=(const TStringList &other);

    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsEmpty() const { return fItems.isEmpty(); }
    const QString &Strings(int index) const;
    const QString &operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const QString &text);
    TObject *Objects(int index) const;
    void SetObjects(int index, TObject *object);

    int Add(const QString &text) { return AddObject(text, nullptr); }
    int AddObject(const QString &text, TObject *object);
    void AddStrings(const TStringList &other);
    void AddStrings(const QStringList &texts);
    void Insert(int index, const QString &text);
    void Delete(int index);
    void Clear();
    // Replaces the contents by those of the other list (with their objects).
    void Assign(const TStringList &other);

    int IndexOf(const QString &text) const;
    // Sorted lists: true when found; index is the position or the insert position.
    bool Find(const QString &text, int &index) const;

    // "Name=Value" entries
    QString ValueFromIndex(int index) const;
    QString Values(const QString &name) const;
    void SetValues(const QString &name, const QString &value);
    int IndexOfName(const QString &name) const;

    bool Sorted() const { return fSorted; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return fDuplicates; }
    void SetDuplicates(TDuplicates value) { fDuplicates = value; }
    void SetCaseSensitive(bool value);

    // Every entry followed by CR LF.
    QString Text() const;
    // Splits at CR LF, CR or LF.
    void SetText(const QString &text);
    QStringList ToStringList() const;

    // The encoding the text was last read in (Default when none was detected);
    // writers without an explicit encoding keep it.
    TTextEncoding Encoding() const { return fEncoding; }
    void SetEncoding(TTextEncoding value) { fEncoding = value; }

    void BeginUpdate() { ++fUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return fUpdateCount; }
    std::function<void()> OnChange;

    // Comparison the list uses for lookup and sorting.
    int CompareStrings(const QString &a, const QString &b) const;

private:
    struct Item {
        QString text;
        TObject *object = nullptr;
    };
    void Changed();
    void CheckIndex(int index, int maximum) const;
    void SortItems();

    QList<Item> fItems;
    bool fSorted = false;
    bool fCaseSensitive = false;
    TDuplicates fDuplicates = TDuplicates::dupIgnore;
    int fUpdateCount = 0;
    bool fChangedInUpdate = false;
    TTextEncoding fEncoding = TTextEncoding::Default;
};

using TStrings = TStringList;
