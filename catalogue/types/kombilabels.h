#pragma once
// Labels of the code patterns in combination rows (an empty code is none, a
// code of asterisks is all, some asterisks make a wildcard pattern), the
// wildcard comparison of codes, and the yes/no options of the catalogue's copy
// and naming operations.

#include <QChar>
#include <QString>
#include <QtGlobal>

// The label texts, from the catalogue text table.
QString vsk6KombiBezeichnungWildcard();
QString vsk6KombiBezeichnungKeineBeschichtung();
QString vsk6KombiBezeichnungAlleBeschichtungen();
QString vsk6KombiBezeichnungKeineFarbe();
QString vsk6KombiBezeichnungAlleFarben();
QString vsk6KombiBezeichnungKeinGlas();
QString vsk6KombiBezeichnungAlleGlaeser();

// The code patterns of all coatings and all colours.
inline const QString vsk6KombiAlleBeschichtungenCode = QStringLiteral("******");
inline const QString vsk6KombiAlleFarbenCode = QStringLiteral("***");

// The label of a coating code: none, all, the name (no asterisk), or the
// wildcard label, with " (code)" when asked.
QString vsk6KombiBeschichtungBezeichnung(const QString &aCode, const QString &aName, bool aMitCode);
// The code of a chosen list entry: empty for the none label, "******" for
// the all label, else the given code.
QString vsk6KombiBeschichtungCodeFromBezeichnung(const QString &aBezeichnung, const QString &aCode);
QString vsk6KombiFarbeBezeichnung(const QString &aCode, const QString &aName, bool aMitCode);

// Equal, either one the wildcard, or a letter and its other case.
bool vsk6WildcardCharMatch(QChar a, QChar b, QChar aWildcard);
// Compares the first six positions (codes padded with blanks): 0 when all
// match, else the first position (from 1) that does not.
int vsk6WildcardCodeCompare(const QString &a, const QString &b, QChar aWildcard);

// Two-valued options taken in place of Booleans (ja = True).
enum class TKombinationenKopieren : quint8 { ja, nein };
enum class TLieferbarkeitKopieren : quint8 { ja, nein };
enum class TAddEinmehrstaerkenString : quint8 { ja, nein };
enum class TAddEmptyString : quint8 { ja, nein };
enum class TAddBezeichnungGlasvorgabe : quint8 { ja, nein };

inline bool KombinationenKopierenAsBoolean(TKombinationenKopieren a) { return a == TKombinationenKopieren::ja; }
inline bool LieferbarkeitKopierenAsBoolean(TLieferbarkeitKopieren a) { return a == TLieferbarkeitKopieren::ja; }
inline bool AddEinmehrstaerkenStringAsBoolean(TAddEinmehrstaerkenString a) {
    return a == TAddEinmehrstaerkenString::ja;
}
inline bool AddEmptyStringAsBoolean(TAddEmptyString a) { return a == TAddEmptyString::ja; }
inline bool AddBezeichnungGlasvorgabeAsBoolean(TAddBezeichnungGlasvorgabe a) {
    return a == TAddBezeichnungGlasvorgabe::ja;
}
