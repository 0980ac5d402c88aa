/*
 * Text lists are searched and pruned through SameTextAscii, so one rule of equality serves them
 * all; the rest builds sorted lists, line texts and number texts with a unit.
 */
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/stringhelpers.h"

int IndexOfTextAscii(const QStringList &aList, const QString &aText) {
    for (int i = 0; i < aList.size(); ++i)
        if (SameTextAscii(aList[i], aText)) return i;
    return -1;
}

void RemoveAllTextAscii(QStringList &aList, const QString &aText) {
    aList.removeIf([&](const QString &s) { return SameTextAscii(s, aText); });
}

void RemoveOneTextAscii(QStringList &aList, const QString &aText) {
    // RemoveOne takes the position from the lookup, so a text that is not in the list changes
    // nothing.
    const int i = IndexOfTextAscii(aList, aText);
    if (i >= 0) aList.removeAt(i);
}

QStringList SortedNoDup(const QStringList &aList) {
    const auto sorted = CreateSortedStringListNoDup();
    sorted->AddStrings(aList);
    return sorted->ToStringList();
}

QString LinesToText(const QStringList &aLines) {
    QString text;
    // The last line gets its CR LF too; an empty list gives an empty text.
    for (const QString &line : aLines) text += line + QStringLiteral("\r\n");
    return text;
}

QString VskxProzentStr(double aValue, bool MitEinheit) {
    return FloatToStrDecimals(2, false, false, aValue) + (MitEinheit ? QStringLiteral("%") : QString());
}

QString VskxNanometerStr(double aValue, bool MitEinheit) {
    return FloatToStrDecimals(0, false, false, aValue) + (MitEinheit ? QStringLiteral("nm") : QString());
}

QString AsciiCaseKey(const QString &aText) {
    QString key = aText;
    // "A" (65) becomes "a" (97); umlauts stay, so "Ä" and "ä" keep different keys.
    for (QChar &c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return key;
}
