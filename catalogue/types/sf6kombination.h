#pragma once
// The value form of one combination row: a lens code, up to three coating
// codes and a colour code with the row's deliverability. Rows order and
// compare ignoring the case of a-z and the blanks that pad a code to six
// characters, so that they sort and search as plain values. Wildcard codes
// are plain text here.

#include "catalogue/types/enums.h"

#include <QString>

struct Tvsk6DataSf6KombinationRec {
    Tvsk6Lieferbarkeit Lieferbarkeit{};
    QString GlasCode;
    QString Besch1Code;
    QString Besch2Code;
    QString Besch3Code;
    QString FarbeCode;

    static Tvsk6DataSf6KombinationRec Create(Tvsk6Lieferbarkeit aLieferbarkeit, const QString &aGlasCode,
                                             const QString &aBesch1Code, const QString &aBesch2Code,
                                             const QString &aBesch3Code, const QString &aFarbeCode);
    // -1, 0 or 1: deliverability first, then lens, coatings 1 to 3 and colour.
    static int compare(const Tvsk6DataSf6KombinationRec &aValueA, const Tvsk6DataSf6KombinationRec &aValueB);
    static bool SameValues(const Tvsk6DataSf6KombinationRec &aValueA, const Tvsk6DataSf6KombinationRec &aValueB) {
        return compare(aValueA, aValueB) == 0;
    }
    // True when one of the three coating codes is the code.
    bool ContainsBeschCode(const QString &aBeschCode) const;

    friend bool operator==(const Tvsk6DataSf6KombinationRec &a, const Tvsk6DataSf6KombinationRec &b) {
        return SameValues(a, b);
    }
    friend bool operator<(const Tvsk6DataSf6KombinationRec &a, const Tvsk6DataSf6KombinationRec &b) {
        return compare(a, b) < 0;
    }
    friend bool operator>(const Tvsk6DataSf6KombinationRec &a, const Tvsk6DataSf6KombinationRec &b) {
        return compare(a, b) > 0;
    }
    friend bool operator<=(const Tvsk6DataSf6KombinationRec &a, const Tvsk6DataSf6KombinationRec &b) {
        return compare(a, b) <= 0;
    }
    friend bool operator>=(const Tvsk6DataSf6KombinationRec &a, const Tvsk6DataSf6KombinationRec &b) {
        return compare(a, b) >= 0;
    }
};

// Codes padded with blanks to six characters, then compared ignoring the
// case of a-z; -1, 0 or 1.
int KombiCodeCompareText(const QString &aCodeA, const QString &aCodeB);
