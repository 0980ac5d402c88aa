#pragma once
// The work positions of the craft-cost calculation (number, text, category and
// the minimum, default and maximum AW3 count) with the user's own AW3 count per
// position. The table is fixed; only the counts change.

#include <QString>

#include <vector>

class TStringList;

// Columns of a row of the constant table (UTF-8 texts).
enum Tvsk6HkkbAw3Column : int {
    hacPosNr,
    hacBezeichnung,
    hacKuerzel,
    hacAw3Von,
    hacAw3Vorgabe,
    hacAw3Bis,
};
inline constexpr int vsk6HkkbAw3Columns = 6;

extern const char *const vsk6HkkbAw3Data[][vsk6HkkbAw3Columns];
extern const int vsk6HkkbAw3DataCount;

class Tvsk6HkkbAw3Werte {
public:
    // Every count at its default.
    Tvsk6HkkbAw3Werte();

    static int Count();
    // Every count back to its default.
    void Clear();
    void assign(const Tvsk6HkkbAw3Werte &aSource);

    // Index of the first row with this number (compared ignoring case), -1 when none.
    static int IndexFromPosNr(const QString &aPosNr);

    // The row's texts; empty outside the table.
    static QString PosNr(int aIndex);
    static QString Bezeichnung(int aIndex);
    static QString WertstattBeratungKuerzel(int aIndex);
    // The category holds "B" or "W" (either case); false outside the table.
    static bool IsBeratung(int aIndex);
    static bool IsWerkstatt(int aIndex);
    // The row's counts as numbers; 0 outside the table or for an empty text.
    static double Aw3Von(int aIndex);
    static double Aw3Vorgabe(int aIndex);
    static double Aw3Bis(int aIndex);
    // "minimum - default - maximum" as stored; empty outside the table.
    static QString Aw3Wertebereich(int aIndex);
    // Replaces the list's contents by the position numbers in table order.
    static void Aw3PosToStrings(TStringList &aStrings);

    // The user's count; 0 outside the table, and setting it there is ignored.
    double GetZeitvorgabeFromIndex(int aIndex) const;
    void SetZeitvorgabeFromIndex(int aIndex, double aValue);
    // The same by position number: a number not in the table reads as 0 and is not set.
    double GetZeitvorgabe(const QString &aPosNr) const;
    void SetZeitvorgabe(const QString &aPosNr, double aValue);
    // The count with two decimals and a point ("1.90").
    QString ZeitvorgabeStr(int aIndex) const;
    // The count equals the row's default.
    bool ZeitvorgabeIsOriginal(int aIndex) const;

private:
    std::vector<double> fZeitvorgabe;
};
