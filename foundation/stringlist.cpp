/*
 * Keeps texts with object pointers in one item list; the pointers are stored and handed back,
 * never deleted here. CompareStrings defines equality and order for sorting, binary search and
 * name lookup, so a sorted list must stay ordered by it at all times. Changes to the entries end
 * in Changed, which calls OnChange at once or, between BeginUpdate and EndUpdate, only notes that
 * something happened. The outermost EndUpdate then notifies once.
 */
#include "foundation/stringlist.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>

TStringList::TStringList(const QStringList &texts) { AddStrings(texts); }

// The change handler and the state of an open update bracket are not copied, so a copy starts
// without a listener and outside any bracket.
TStringList::TStringList(const TStringList &other)
    : TPersistent(other), fItems(other.fItems), fSorted(other.fSorted),
      fCaseSensitive(other.fCaseSensitive), fDuplicates(other.fDuplicates),
      fEncoding(other.fEncoding) {}

// Going through Assign leaves this list's own OnChange in place and notifies it.
TStringList &TStringList::operator=(const TStringList &other) {
    if (this != &other) Assign(other);
    return *this;
}

void TStringList::CheckIndex(int index, int maximum) const {
    // The maximum is inclusive. Insert passes Count() so that appending is allowed; the other
    // callers pass Count() - 1, which is -1 for an empty list and rejects every index.
    if (index < 0 || index > maximum)
        throw EStringListError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
}

const QString &TStringList::Strings(int index) const {
    CheckIndex(index, Count() - 1);
    return fItems[index].text;
}

void TStringList::SetStrings(int index, const QString &text) {
    // Replacing a text in place could break the order that Find's binary search depends on.
    if (fSorted)
        throw EStringListError(QStringLiteral("Operation bei sortierten Listen nicht erlaubt"));
    CheckIndex(index, Count() - 1);
    fItems[index].text = text;
    Changed();
}

TObject *TStringList::Objects(int index) const {
    CheckIndex(index, Count() - 1);
    return fItems[index].object;
}

void TStringList::SetObjects(int index, TObject *object) {
    CheckIndex(index, Count() - 1);
    fItems[index].object = object;
    Changed();
}

int TStringList::CompareStrings(const QString &a, const QString &b) const {
    if (fCaseSensitive) {
        const int r = CompareTextLocale(a, b);
        if (r != 0) return r;
        // Texts that collate as equal are told apart by their exact characters, so only identical
        // texts give 0 in a case-sensitive list.
        return QString::compare(a, b, Qt::CaseSensitive) < 0 ? -1 : (a == b ? 0 : 1);
    }
    return CompareTextLocale(a, b);
}

bool TStringList::Find(const QString &text, int &index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(fItems[mid].text, text);
        if (c < 0) {
            lo = mid + 1;
        } else {
            // The search goes on to the left after a match, so index ends at the first of several
            // equal entries. For "b" in a, b, b, c: mid 1 matches and hi becomes 0, mid 0 is
            // smaller and lo becomes 1, the result.
            hi = mid - 1;
            if (c == 0) found = true;
        }
    }
    index = lo;
    return found;
}

int TStringList::AddObject(const QString &text, TObject *object) {
    int index = Count();
    if (fSorted) {
        if (Find(text, index)) {
            // The existing entry stays as it is, its object included; the object passed in is not
            // stored and no change is reported.
            if (fDuplicates == TDuplicates::dupIgnore) return index;
            if (fDuplicates == TDuplicates::dupError)
                throw EStringListError(QStringLiteral("Stringliste erlaubt keine Duplikate"));
            // dupAccept: after the equal entries
            while (index < Count() && CompareStrings(fItems[index].text, text) == 0) ++index;
        }
    }
    fItems.insert(index, Item{text, object});
    Changed();
    return index;
}

void TStringList::AddStrings(const TStringList &other) {
    BeginUpdate();
    // A copy, so that a list can add its own entries.
    const QList<Item> items = other.fItems;
    for (const Item &item : items) AddObject(item.text, item.object);
    EndUpdate();
}

void TStringList::AddStrings(const QStringList &texts) {
    BeginUpdate();
    for (const QString &t : texts) Add(t);
    EndUpdate();
}

void TStringList::Insert(int index, const QString &text) {
    if (fSorted)
        throw EStringListError(QStringLiteral("Operation bei sortierten Listen nicht erlaubt"));
    CheckIndex(index, Count());
    fItems.insert(index, Item{text, nullptr});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    fItems.remove(index);
    Changed();
}

void TStringList::Clear() {
    if (fItems.isEmpty()) return;
    fItems.clear();
    Changed();
}

void TStringList::Assign(const TStringList &other) {
    if (this == &other) return;
    BeginUpdate();
    // The items arrive already in the other list's order, and fSorted and the comparison setting
    // come with them, so no new sort is needed.
    fItems = other.fItems;
    fSorted = other.fSorted;
    fCaseSensitive = other.fCaseSensitive;
    fDuplicates = other.fDuplicates;
    fEncoding = other.fEncoding;
    Changed();
    EndUpdate();
}

int TStringList::IndexOf(const QString &text) const {
    if (fSorted) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(fItems[i].text, text) == 0) return i;
    return -1;
}

QString TStringList::ValueFromIndex(int index) const {
    const QString &s = Strings(index);
    const qsizetype p = s.indexOf(QLatin1Char('='));
    // Only the first equals sign separates: "a=b=c" gives "b=c". An entry without one gives an
    // empty text.
    return p < 0 ? QString() : s.mid(p + 1);
}

int TStringList::IndexOfName(const QString &name) const {
    for (int i = 0; i < Count(); ++i) {
        const QString &s = fItems[i].text;
        const qsizetype p = s.indexOf(QLatin1Char('='));
        // An entry without an equals sign never matches, even if its whole text equals the name.
        if (p >= 0 && CompareStrings(s.left(p), name) == 0) return i;
    }
    return -1;
}

QString TStringList::Values(const QString &name) const {
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

void TStringList::SetValues(const QString &name, const QString &value) {
    const int i = IndexOfName(name);
    // An empty value removes the entry, or does nothing if the name is missing; no "Name=" line is
    // written.
    if (value.isEmpty()) {
        if (i >= 0) Delete(i);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    if (i < 0) {
        Add(line);
    } else if (fSorted) {
        // SetStrings would raise an error here, so the line is taken out and added again at its
        // sorted place. It returns without an object, whereas the unsorted branch keeps the
        // object.
        Delete(i);
        Add(line);
    } else {
        SetStrings(i, line);
    }
}

void TStringList::SetSorted(bool value) {
    if (fSorted == value) return;
    // Repeats already in the list stay, since the duplicate policy acts only when an entry is
    // added. Switching sorting off leaves the present order.
    if (value) SortItems();
    fSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
    if (fCaseSensitive == value) return;
    fCaseSensitive = value;
    // The old order may not fit the new comparison, and Find would then miss entries.
    if (fSorted) SortItems();
}

void TStringList::SortItems() {
    // A stable sort keeps entries that compare equal in their previous order.
    std::stable_sort(fItems.begin(), fItems.end(),
                     [this](const Item &a, const Item &b) { return CompareStrings(a.text, b.text) < 0; });
    Changed();
}

QString TStringList::Text() const {
    QString s;
    for (const Item &item : fItems) {
        s += item.text;
        s += QStringLiteral("\r\n");
    }
    return s;
}

void TStringList::SetText(const QString &text) {
    BeginUpdate();
    Clear();
    // In a sorted list the lines are placed by the comparison and repeats follow the duplicate
    // policy, so Text may not give back what was set.
    AddStrings(SplitLines(text));
    EndUpdate();
}

QStringList TStringList::ToStringList() const {
    QStringList list;
    list.reserve(Count());
    for (const Item &item : fItems) list.append(item.text);
    return list;
}

void TStringList::Changed() {
    if (fUpdateCount > 0) {
        fChangedInUpdate = true;
        return;
    }
    if (OnChange) OnChange();
}

void TStringList::EndUpdate() {
    // A surplus call is ignored; a negative count would cancel out the next BeginUpdate.
    if (fUpdateCount <= 0) return;
    if (--fUpdateCount == 0 && fChangedInUpdate) {
        // Reset before the call, so that a handler which opens and closes a bracket of its own
        // without changing anything does not trigger itself again.
        fChangedInUpdate = false;
        if (OnChange) OnChange();
    }
}
