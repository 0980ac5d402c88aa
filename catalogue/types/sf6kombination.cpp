/*
 * Orders combination rows by one three-way compare, on which the header's operators rest. Each
 * code comparison, the search for a coating code included, goes through the same padding helper,
 * so sorting, equality and search agree on when two codes are the same.
 */
#include "catalogue/types/sf6kombination.h"

#include "foundation/convert.h"

namespace {

constexpr int kCodeLength = 6;

// Fills short codes only: "A1" equals "A1" with four trailing blanks, and longer codes are not
// cut.
QString Padded(const QString &aCode) {
    return aCode.size() < kCodeLength ? PadRightBlanks(aCode, kCodeLength) : aCode;
}

} // namespace

int KombiCodeCompareText(const QString &aCodeA, const QString &aCodeB) {
    return CompareTextAscii(Padded(aCodeA), Padded(aCodeB));
}

Tvsk6DataSf6KombinationRec Tvsk6DataSf6KombinationRec::Create(Tvsk6Lieferbarkeit aLieferbarkeit,
                                                              const QString &aGlasCode, const QString &aBesch1Code,
                                                              const QString &aBesch2Code, const QString &aBesch3Code,
                                                              const QString &aFarbeCode) {
    return {aLieferbarkeit, aGlasCode, aBesch1Code, aBesch2Code, aBesch3Code, aFarbeCode};
}

int Tvsk6DataSf6KombinationRec::compare(const Tvsk6DataSf6KombinationRec &aValueA,
                                        const Tvsk6DataSf6KombinationRec &aValueB) {
    if (aValueA.Lieferbarkeit != aValueB.Lieferbarkeit) return aValueA.Lieferbarkeit < aValueB.Lieferbarkeit ? -1 : 1;
    for (QString Tvsk6DataSf6KombinationRec::*code :
         {&Tvsk6DataSf6KombinationRec::GlasCode, &Tvsk6DataSf6KombinationRec::Besch1Code,
          &Tvsk6DataSf6KombinationRec::Besch2Code, &Tvsk6DataSf6KombinationRec::Besch3Code,
          &Tvsk6DataSf6KombinationRec::FarbeCode}) {
        const int result = KombiCodeCompareText(aValueA.*code, aValueB.*code);
        // The first differing code decides; later codes count only on a tie.
        if (result != 0) return result;
    }
    return 0;
}

// An empty code matches an unused coating slot, as both become six blanks.
bool Tvsk6DataSf6KombinationRec::ContainsBeschCode(const QString &aBeschCode) const {
    for (const QString *code : {&Besch1Code, &Besch2Code, &Besch3Code})
        if (KombiCodeCompareText(*code, aBeschCode) == 0) return true;
    return false;
}
