/*
 * Fills, filters, removes from and compares string lists on top of TStringList. Many of the
 * routines that refill a list do so inside an UpdateBracket, so its OnChange runs once at the end
 * rather than for each entry. Two comparisons are in use: SameTextAscii where texts are compared
 * here, and the list's own CompareStrings wherever IndexOf is asked. Whether the target is sorted
 * matters throughout, because a sorted list chooses positions itself, may ignore repeats and
 * refuses Insert.
 */
#include "foundation/stringhelpers.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {
// Keeps a list inside one update bracket, also when an exception leaves.
class UpdateBracket {
public:
    explicit UpdateBracket(TStrings &list) : fList(list) { fList.BeginUpdate(); }
    ~UpdateBracket() { fList.EndUpdate(); }
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    TStrings &fList;
};

int IndexOfAscii(const TStrings &list, const QString &text) {
    // Scans linearly even in a sorted list, since the list's order follows its own collation and
    // not the A-Z folding used here.
    for (int i = 0; i < list.Count(); ++i)
        if (SameTextAscii(list[i], text)) return i;
    return -1;
}

// The copy compares case-insensitively whatever the source is set to, because only the entries are
// taken over and not the settings.
std::unique_ptr<TStringList> SortedCopy(const TStrings &list) {
    std::unique_ptr<TStringList> copy = CreateSortedStringListNoDup();
    copy->AddStrings(list);
    return copy;
}
} // namespace

std::unique_ptr<TStringList> CreateSortedStringListNoDup() {
    auto list = std::make_unique<TStringList>();
    list->SetSorted(true);
    list->SetDuplicates(TDuplicates::dupIgnore);
    return list;
}

std::unique_ptr<TStringList> CreateSortedStringList() {
    auto list = std::make_unique<TStringList>();
    list->SetSorted(true);
    return list;
}

bool StringsIsSorted(const TStrings &list) { return list.Sorted(); }

bool StringsIndexValid(int index, const TStrings &list) { return index >= 0 && index <= list.Count() - 1; }

QString StringsGetSafe(const TStrings &list, int index) {
    return StringsIndexValid(index, list) ? list[index] : QString();
}

int IndexOfTextInStrings(TStrings &list, const QString &text, bool addIfMissing) {
    if (list.IsEmpty()) {
        // Nothing can match in an empty list, so an added text is certain to land at index 0.
        if (!addIfMissing) return -1;
        list.Add(text);
        return 0;
    }
    const int index = IndexOfAscii(list, text);
    if (index >= 0 || !addIfMissing) return index;
    // A sorted list places the text; it may also refuse it as a duplicate in
    // its own comparison, and then the text is still not found.
    list.Add(text);
    return IndexOfAscii(list, text);
}

void ArrayToStrings(const QStringList &texts, TStrings &list) {
    UpdateBracket bracket(list);
    list.Clear();
    for (const QString &text : texts) list.Add(text);
}

void AssignStringsFromArray(TStrings *aDest, const QStringList &texts) {
    CheckNotNil(aDest, QStringLiteral("AssignStringsFromArray"), QStringLiteral("aDest"));
    ArrayToStrings(texts, *aDest);
}

void AssignStrings(TStrings *aDest, const TStrings *aSource) {
    if (!aDest) throw Exception(QStringLiteral("AssignStrings -> aDest = nil"));
    if (!aSource) throw Exception(QStringLiteral("AssignStrings -> aSource = nil"));
    // Clearing a list assigned to itself would lose its entries.
    if (aDest == aSource) return;
    // Unlike TStringList::Assign, this keeps the target's own sorting and duplicate settings. A
    // sorted target therefore puts the entries in its own order and applies its duplicate policy
    // to them.
    UpdateBracket bracket(*aDest);
    aDest->Clear();
    for (int i = 0; i < aSource->Count(); ++i) aDest->AddObject((*aSource)[i], aSource->Objects(i));
}

void AppendStringArray(const QStringList &texts, TStrings &list) {
    for (const QString &text : texts) list.Add(text);
}

QString StringArrayToText(const QStringList &texts) {
    QString result;
    for (const QString &text : texts) {
        result += text;
        result += QStringLiteral("\r\n");
    }
    return result;
}

QString StringsToLine(const TStrings &list, const QString &separator) {
    // Text ends each entry with CR LF, so the trailing break has to go before the replacement or
    // the line would end in a separator. The entries "a" and "b" with separator ";" become "a;b".
    QString text = TrimTrailingLineBreaks(TrimRightBlanks(list.Text()));
    return text.replace(QStringLiteral("\r\n"), separator);
}

void FillStringsWithRange(TStrings &list, int last, int first) {
    UpdateBracket bracket(list);
    list.Clear();
    // Counts down when first is the larger: first 3 and last 1 give 3, 2, 1.
    const qint64 step = first > last ? -1 : 1;
    for (qint64 i = first;; i += step) {
        list.Add(QString::number(i));
        // Testing after the Add makes equal bounds yield exactly one entry.
        if (i == last) break;
    }
}

void FillStringsWithRangeAsc(TStrings &list, int a, int b) {
    UpdateBracket bracket(list);
    list.Clear();
    // The 64-bit counter can step past the largest int; an int counter would overflow there before
    // the condition could end the loop.
    for (qint64 i = std::min(a, b); i <= std::max(a, b); ++i) list.Add(QString::number(i));
}

void InsertFirstString(TStrings &list, const QString &text) {
    // Insert raises an error on a sorted list, so there the text goes to its sorted position,
    // which need not be the first.
    if (list.IsEmpty() || list.Sorted())
        list.Add(text);
    else
        list.Insert(0, text);
}

void EnsureEmptyFirstLine(TStrings &list) {
    if (!list.IsEmpty() && list[0].isEmpty()) return;
    InsertFirstString(list, QString());
}

void FilterStrings(const TStrings &source, TStrings &dest, const QString &filter) {
    // Clearing dest would empty the source too when both are the same list, so the filter then
    // reads from a copy.
    if (&source == &dest) {
        const TStringList copy(source);
        FilterStrings(copy, dest, filter);
        return;
    }
    UpdateBracket bracket(dest);
    dest.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        // Without a filter the entries are copied with their objects; entries that match a filter
        // are added as text only.
        if (filter.isEmpty())
            dest.AddObject(source[i], source.Objects(i));
        else if (source[i].contains(filter, Qt::CaseInsensitive))
            dest.Add(source[i]);
    }
}

bool StringsFoundInList(const TStrings &source, const TStrings &list, bool all) {
    // An empty source counts as not found, even when all is set.
    if (source.IsEmpty()) return false;
    for (int i = 0; i < source.Count(); ++i) {
        const bool found = list.IndexOf(source[i]) >= 0;
        if (all && !found) return false;
        if (!all && found) return true;
    }
    // Reaching the end means that no entry was missing when all is set, and that no entry was
    // found otherwise; the flag itself is therefore the answer.
    return all;
}

void KeepStringsInList(TStrings &list, const TStrings &keepList) {
    // Runs backwards so that a deletion does not shift the entries still to be checked.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (keepList.IndexOf(list[i]) < 0) list.Delete(i);
}

void MoveStringsNotInList(TStrings &source, TStrings &dest, const TStrings *keepList) {
    UpdateBracket sourceBracket(source);
    UpdateBracket destBracket(dest);
    // Going backwards keeps the remaining indexes valid, but an unsorted dest receives the entries
    // last to first: a, b, c arrive as c, b, a.
    for (int i = source.Count() - 1; i >= 0; --i) {
        // Without a keepList every entry is moved.
        if (keepList && keepList->IndexOf(source[i]) >= 0) continue;
        // Text and object must be copied before Delete drops the entry that holds them.
        dest.AddObject(source[i], source.Objects(i));
        source.Delete(i);
    }
}

void RemoveStringAll(const QString &text, TStrings &list) {
    UpdateBracket bracket(list);
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list.CompareStrings(list[i], text) == 0) list.Delete(i);
}

void RemoveStrings(TStrings &list, const TStrings &toRemove) {
    if (list.IsEmpty() || toRemove.IsEmpty()) return;
    // A plain copy (unsorted, ignoring case) loses one entry per removal text.
    TStringList copy;
    for (int i = 0; i < list.Count(); ++i) copy.AddObject(list[i], list.Objects(i));
    for (int i = 0; i < toRemove.Count(); ++i) {
        // IndexOf on the unsorted copy gives the first match, so removing "a" from "a", "A", "b"
        // leaves "A", "b"; a second "a" in toRemove would take "A" as well.
        const int index = copy.IndexOf(toRemove[i]);
        if (index >= 0) copy.Delete(index);
    }
    UpdateBracket bracket(list);
    list.Clear();
    for (int i = 0; i < copy.Count(); ++i) list.AddObject(copy[i], copy.Objects(i));
}

void RemoveStringArray(TStrings &list, const QStringList &toRemove) { RemoveStrings(list, TStringList(toRemove)); }

void RemoveTextLines(TStrings &list, const QString &text) { RemoveStrings(list, TStringList(SplitLines(text))); }

void DeleteEmptyStrings(TStrings &list) {
    // Relies on empty texts sorting to the front, so it can stop at the first entry that has text.
    if (list.Sorted()) {
        while (!list.IsEmpty() && list[0].isEmpty()) list.Delete(0);
        return;
    }
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list[i].isEmpty()) list.Delete(i);
}

// Compares position by position, which is meaningful only when both lists are in order; an
// unsorted argument is therefore an error and not a mismatch.
bool TjxSameContent::SameSortedStrings(const TStrings &aStringListA, const TStrings &aStringListB) {
    const QString where = QStringLiteral("TjxSameContent.SameSortedStrings");
    if (!aStringListA.Sorted()) RaiseJxError(where, QStringLiteral("aStringListA.sorted fehlerhaft"));
    if (!aStringListB.Sorted()) RaiseJxError(where, QStringLiteral("aStringListB.sorted fehlerhaft"));
    if (aStringListA.Count() != aStringListB.Count()) return false;
    for (int i = 0; i < aStringListA.Count(); ++i)
        if (!SameTextAscii(aStringListA[i], aStringListB[i])) return false;
    return true;
}

bool TjxSameContent::SameStrings(const TStrings &aStringListA, const TStrings &aStringListB) {
    if (aStringListA.Count() != aStringListB.Count()) return false;
    // Two sorted lists are compared directly; if either is unsorted, both go through sorted copies
    // and the original order stops mattering.
    if (aStringListA.Sorted() && aStringListB.Sorted()) return SameSortedStrings(aStringListA, aStringListB);
    return SameSortedStrings(*SortedCopy(aStringListA), *SortedCopy(aStringListB));
}

bool TjxSameContent::SameStringsAnyOrder(const TStrings &aStringListA, const TStrings &aStringListB) {
    if (aStringListA.Count() != aStringListB.Count()) return false;
    for (int i = 0; i < aStringListA.Count(); ++i) {
        // Membership is tested in both directions, each time with the comparison of the list that
        // is searched.
        if (aStringListA.IndexOf(aStringListB[i]) < 0) return false;
        if (aStringListB.IndexOf(aStringListA[i]) < 0) return false;
    }
    return true;
}

bool TjxSameContent::SameIntegerArrays(const QList<int> &a, const QList<int> &b) {
    if (a.size() != b.size()) return false;
    auto sortedTexts = [](const QList<int> &values) {
        std::unique_ptr<TStringList> list = CreateSortedStringListNoDup();
        // The numbers are ordered as texts and not by value, which does no harm because both sides
        // are ordered alike: 3, 1 and 1, 3 give the same list.
        for (int v : values) list->Add(QString::number(v));
        return list;
    };
    return SameSortedStrings(*sortedTexts(a), *sortedTexts(b));
}

bool ObjectInArray(const TObject *object, const QList<const TObject *> &objects) {
    // A null object is never reported as contained, even if the array holds a null pointer.
    if (!object) return false;
    return objects.contains(object);
}
