#pragma once
// Routines that fill, filter, compare and combine string lists and arrays of
// texts, integers and objects. Where a routine compares texts itself it folds
// only the ASCII letters A-Z; where it asks a list, the list's own comparison
// (German collation, case-insensitive unless switched) applies.

#include "foundation/object.h"
#include "foundation/stringlist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Creating and testing lists
std::unique_ptr<TStringList> CreateSortedStringListNoDup();
std::unique_ptr<TStringList> CreateSortedStringList();
bool StringsIsSorted(const TStrings &list);
bool StringsIndexValid(int index, const TStrings &list);
QString StringsGetSafe(const TStrings &list, int index);
// Index of the first entry equal to the text (A-Z folded), or -1; with
// addIfMissing a missing text is added first.
int IndexOfTextInStrings(TStrings &list, const QString &text, bool addIfMissing);

// Filling and converting
void ArrayToStrings(const QStringList &texts, TStrings &list);
void AssignStringsFromArray(TStrings *aDest, const QStringList &texts);
void AssignStrings(TStrings *aDest, const TStrings *aSource);
void AppendStringArray(const QStringList &texts, TStrings &list);
QString StringArrayToText(const QStringList &texts);
QString StringsToLine(const TStrings &list, const QString &separator);
void FillStringsWithRange(TStrings &list, int last, int first);
void FillStringsWithRangeAsc(TStrings &list, int a, int b);
void InsertFirstString(TStrings &list, const QString &text);
void EnsureEmptyFirstLine(TStrings &list);

// Filtering and removing
void FilterStrings(const TStrings &source, TStrings &dest, const QString &filter);
bool StringsFoundInList(const TStrings &source, const TStrings &list, bool all);
void KeepStringsInList(TStrings &list, const TStrings &keepList);
void MoveStringsNotInList(TStrings &source, TStrings &dest, const TStrings *keepList);
void RemoveStringAll(const QString &text, TStrings &list);
void RemoveStrings(TStrings &list, const TStrings &toRemove);
void RemoveStringArray(TStrings &list, const QStringList &toRemove);
void RemoveTextLines(TStrings &list, const QString &text);
void DeleteEmptyStrings(TStrings &list);

// Comparing
struct TjxSameContent {
    static bool SameSortedStrings(const TStrings &aStringListA, const TStrings &aStringListB);
    static bool SameStrings(const TStrings &aStringListA, const TStrings &aStringListB);
    static bool SameStringsAnyOrder(const TStrings &aStringListA, const TStrings &aStringListB);
    static bool SameIntegerArrays(const QList<int> &a, const QList<int> &b);
};

bool ObjectInArray(const TObject *object, const QList<const TObject *> &objects);
