#pragma once
// Text-list helpers of the catalogue: membership ignoring the case of A-Z (the
// catalogue's rule for codes and names), sorted lists without duplicates (the
// list's own collation, case-insensitive) and texts of lines.

#include <QString>
#include <QStringList>

// Position of the first entry equal to aText ignoring the case of A-Z, -1 when none.
int IndexOfTextAscii(const QStringList &aList, const QString &aText);
inline bool ContainsTextAscii(const QStringList &aList, const QString &aText) {
    return IndexOfTextAscii(aList, aText) >= 0;
}
// The text with A-Z lowered: equal keys for texts equal ignoring the case of A-Z.
QString AsciiCaseKey(const QString &aText);
// Removes every entry equal to aText ignoring the case of A-Z.
void RemoveAllTextAscii(QStringList &aList, const QString &aText);
// Removes the first entry equal to aText ignoring the case of A-Z.
void RemoveOneTextAscii(QStringList &aList, const QString &aText);
// The entries sorted without regard to case, without duplicates.
QStringList SortedNoDup(const QStringList &aList);
// Every line followed by CR LF (the text of a string list).
QString LinesToText(const QStringList &aLines);

// A percentage with two decimals ("." as separator), "%" appended when asked.
QString VskxProzentStr(double aValue, bool MitEinheit);
// A wavelength without decimals, "nm" appended when asked.
QString VskxNanometerStr(double aValue, bool MitEinheit);
