/*
 * Stores ten designation texts under the numbers 1 to 10 and answers fallback and search questions
 * about them. All access to a single text goes through the checked index operator, which maps the
 * number to its array slot. The long and short variant forwards its work to two such sets, and the
 * simple variant holds just one text for each.
 */
#include "catalogue/types/bezeichnung.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

bool BezeichnungsNrIsValid(int aNr) { return aNr >= 1 && aNr <= 10; }

void CheckBezeichnungsNr(int aNr, const QString &aWhere) { CheckIndexRange(aNr, 1, 10, aWhere); }

// Number 1 lives in slot 0 and number 10 in slot 9. The check has to come before the subtraction,
// since number 0 would otherwise address slot -1.
QString &TBezeichnungValues::operator[](int aNr) {
    CheckBezeichnungsNr(aNr, QStringLiteral("TBezeichnungData.Value"));
    return fTexts[aNr - 1];
}

const QString &TBezeichnungValues::operator[](int aNr) const {
    CheckBezeichnungsNr(aNr, QStringLiteral("TBezeichnungData.Value"));
    return fTexts[aNr - 1];
}

void TBezeichnungValues::Clear() {
    for (QString &text : fTexts) text.clear();
}

void TBezeichnungData::Clear() { Value.Clear(); }

// Numbers in the set keep their texts: with 1 and 3 in the set, 2 and 4 to 10 are emptied.
void TBezeichnungData::ClearExceptIndex(const TBezeichnungsNrSet &aExceptIndexSet) {
    for (int nr = 1; nr <= 10; ++nr)
        if (!aExceptIndexSet.Contains(nr)) Value[nr].clear();
}

QString TBezeichnungData::Value123(int aBezeichnungsnummer, TBezeichnung123Order aStufenweiseAbwaerts) const {
    if (!BezeichnungsNrIsValid(aBezeichnungsnummer)) return QString();
    int nr = aBezeichnungsnummer;
    // Walks down to the nearest filled number: with only 1 and 3 filled, 5 gives text 3. The loop
    // stops at 1, whose text is returned even if it is empty.
    if (aStufenweiseAbwaerts == TBezeichnung123Order::NextLowerAvialable) {
        while (nr > 1 && Value[nr].isEmpty()) --nr;
        return Value[nr];
    }
    // This order skips the numbers between: in the same case 5 gives text 1.
    return Value[nr].isEmpty() ? Value[1] : Value[nr];
}

bool TBezeichnungData::IsEmpty() const {
    for (int nr = 1; nr <= 10; ++nr)
        if (!Value[nr].isEmpty()) return false;
    return true;
}

bool TBezeichnungData::ContainsSearchText(const QString &aSearchText, bool aUseSpaceSeparatedSearchtext,
                                          const TBezeichnungsNrSet &aIndexToSearch) const {
    // An empty search text matches before the set is looked at, so it succeeds even with no number
    // selected.
    if (aSearchText.isEmpty()) return true;
    const QString upper = aSearchText.toUpper();
    for (int nr = 1; nr <= 10; ++nr) {
        if (!aIndexToSearch.Contains(nr)) continue;
        // In word mode all words must occur within the text of one number; they are not gathered
        // across several numbers.
        const bool found = aUseSpaceSeparatedSearchtext ? ContainsAllWords(Value[nr], aSearchText)
                                                        : Value[nr].toUpper().contains(upper);
        if (found) return true;
    }
    return false;
}

void TBezeichnungDataLangKurz::Clear() {
    for (TBezeichnungData &d : LangKurz) d.Clear();
}

void TBezeichnungDataLangKurz::ClearExceptIndex(const TBezeichnungsNrSet &aExceptIndexSet) {
    for (TBezeichnungData &d : LangKurz) d.ClearExceptIndex(aExceptIndexSet);
}

bool TBezeichnungDataLangKurz::IsEmpty() const { return LangKurz[blkLang].IsEmpty() && LangKurz[blkKurz].IsEmpty(); }

// The search runs within one variant at a time, and a variant outside the set is skipped. With
// neither in the set, only an empty search text matches.
bool TBezeichnungDataLangKurz::ContainsSearchText(const QString &aSearchText, bool aUseSpaceSeparatedSearchtext,
                                                  const TBezeichnungsNrSet &aIndexToSearch,
                                                  const TBezeichnungLangKurzSet &aBezeichnungLangKurzSet) const {
    if (aSearchText.isEmpty()) return true;
    for (TBezeichnungLangKurz blk : {blkLang, blkKurz})
        if (aBezeichnungLangKurzSet.Contains(blk) &&
            LangKurz[blk].ContainsSearchText(aSearchText, aUseSpaceSeparatedSearchtext, aIndexToSearch))
            return true;
    return false;
}

void TBezeichnungDataLangKurzSimple::Clear() {
    for (QString &s : LangKurz) s.clear();
}

bool TBezeichnungDataLangKurzSimple::IsEmpty() const {
    return LangKurz[blkLang].isEmpty() && LangKurz[blkKurz].isEmpty();
}
