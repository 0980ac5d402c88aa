/*
 * Turns the code patterns of combination rows into display labels and back, and compares two codes
 * position by position with a wildcard. The label functions for coatings and colours share one
 * decision chain and differ in their none text, all text and all pattern. The texts are looked up
 * on each call, so the way back from a label works by comparing it with the text the lookup gives
 * at that moment.
 */
#include "catalogue/types/kombilabels.h"

#include "foundation/convert.h"
#include "foundation/languagetables.h"

namespace {
QString Label(TjxLanguageItems_Vsk6 aItem) { return jxLanguageObjectVsk6().LanguageItemValueFromType(aItem); }

// The order of the tests matters: the all pattern itself contains asterisks and would otherwise
// get the wildcard label. With the coating pattern "******", a code "***" is a wildcard; with the
// colour pattern "***" it means all.
QString CombinationLabel(const QString &aCode, const QString &aName, bool aMitCode, const QString &aKeine,
                         const QString &aAlleCode, const QString &aAlle) {
    if (TrimRightBlanks(aCode).isEmpty()) return aKeine;
    if (SameTextAscii(aCode, aAlleCode)) return aAlle;
    if (!aCode.contains(QLatin1Char('*'))) return aName;
    QString label = vsk6KombiBezeichnungWildcard();
    if (aMitCode) label += QStringLiteral(" (") + aCode + QLatin1Char(')');
    return label;
}
} // namespace

QString vsk6KombiBezeichnungWildcard() { return Label(vsk6Lng000_vsk6KombiBezeichnungWildcard); }
QString vsk6KombiBezeichnungKeineBeschichtung() { return Label(vsk6Lng000_vsk6KombiBezeichnungKeineBeschichtung); }
QString vsk6KombiBezeichnungAlleBeschichtungen() { return Label(vsk6Lng000_vsk6KombiBezeichnungAlleBeschichtungen); }
QString vsk6KombiBezeichnungKeineFarbe() { return Label(vsk6Lng000_vsk6KombiBezeichnungKeineFarbe); }
QString vsk6KombiBezeichnungAlleFarben() { return Label(vsk6Lng000_vsk6KombiBezeichnungAlleFarben); }
QString vsk6KombiBezeichnungKeinGlas() { return Label(vsk6Lng000_vsk6KombiBezeichnungKeinGlas); }
QString vsk6KombiBezeichnungAlleGlaeser() { return Label(vsk6Lng000_vsk6KombiBezeichnungAlleGlaeser); }

QString vsk6KombiBeschichtungBezeichnung(const QString &aCode, const QString &aName, bool aMitCode) {
    return CombinationLabel(aCode, aName, aMitCode, vsk6KombiBezeichnungKeineBeschichtung(),
                            vsk6KombiAlleBeschichtungenCode, vsk6KombiBezeichnungAlleBeschichtungen());
}

QString vsk6KombiBeschichtungCodeFromBezeichnung(const QString &aBezeichnung, const QString &aCode) {
    if (SameTextAscii(aBezeichnung, vsk6KombiBezeichnungKeineBeschichtung())) return QString();
    if (SameTextAscii(aBezeichnung, vsk6KombiBezeichnungAlleBeschichtungen())) return vsk6KombiAlleBeschichtungenCode;
    // Names and the wildcard label end here, since the code cannot be derived from their text.
    return aCode;
}

QString vsk6KombiFarbeBezeichnung(const QString &aCode, const QString &aName, bool aMitCode) {
    return CombinationLabel(aCode, aName, aMitCode, vsk6KombiBezeichnungKeineFarbe(), vsk6KombiAlleFarbenCode,
                            vsk6KombiBezeichnungAlleFarben());
}

bool vsk6WildcardCharMatch(QChar a, QChar b, QChar aWildcard) {
    if (a == b || a == aWildcard || b == aWildcard) return true;
    const auto lowerRange = [](QChar c) { return c.unicode() >= 96 && c.unicode() <= 122; };
    // Two different characters on the same side of 96 cannot be a letter and its other case, so
    // the text comparison is spared. 'a' (97) and 'A' (65) lie on different sides and go on to it.
    if ((a.unicode() < 96 && b.unicode() < 96) || (lowerRange(a) && lowerRange(b))) return false;
    return SameTextAscii(QString(a), QString(b));
}

int vsk6WildcardCodeCompare(const QString &a, const QString &b, QChar aWildcard) {
    const QString blanks(6, QLatin1Char(' '));
    // The padding makes six positions readable even in an empty code. A wildcard stands for one
    // position: "AB" against "A*" gives 0, but "AB1" against "A*" gives 3, because '1' meets a
    // blank.
    const QString pa = a + blanks;
    const QString pb = b + blanks;
    for (int i = 0; i < 6; ++i)
        if (!vsk6WildcardCharMatch(pa[i], pb[i], aWildcard)) return i + 1;
    return 0;
}
