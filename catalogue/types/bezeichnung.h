#pragma once
// The ten numbered designations of a catalogue object, each as a long and a
// short text. Number 1 is the main designation; an empty number can fall back
// to a lower one. An empty text means not filled (a blank counts as filled).

#include "catalogue/types/vskset.h"

#include <QString>
#include <QtGlobal>

#include <array>

// A designation number, 1..10.
using TBezeichnungsNrValues = int;
// Bit n stands for number n (stored in 16 bits).
using TBezeichnungsNrSet = TVskSet<TBezeichnungsNrValues, 11>;

enum TBezeichnungLangKurz : quint8 { blkLang, blkKurz };
using TBezeichnungLangKurzSet = TVskSet<TBezeichnungLangKurz, blkKurz + 1>;

// How Value123 falls back when the wanted number is empty.
enum class TBezeichnung123Order : quint8 { No1, NextLowerAvialable };

bool BezeichnungsNrIsValid(int aNr);
// Raises the range error with the bounds 1 and 10 unless the number is valid.
void CheckBezeichnungsNr(int aNr, const QString &aWhere);

// Ten texts indexed by designation number 1..10; other indexes raise the range error.
class TBezeichnungValues {
public:
    QString &operator[](int aNr);
    const QString &operator[](int aNr) const;
    // Empties every text.
    void Clear();
    friend bool operator==(const TBezeichnungValues &, const TBezeichnungValues &) = default;

private:
    std::array<QString, 10> fTexts;
};

struct TBezeichnungData {
    TBezeichnungValues Value;

    void Clear();
    void ClearExceptIndex(const TBezeichnungsNrSet &aExceptIndexSet);
    // The text of the number, falling back as the order says; empty outside 1..10.
    QString Value123(int aBezeichnungsnummer, TBezeichnung123Order aStufenweiseAbwaerts) const;
    bool IsEmpty() const;
    // True for an empty search text, or when one of the numbers in the set
    // holds the text (or, space separated, all its words) ignoring case.
    bool ContainsSearchText(const QString &aSearchText, bool aUseSpaceSeparatedSearchtext,
                            const TBezeichnungsNrSet &aIndexToSearch) const;
    friend bool operator==(const TBezeichnungData &, const TBezeichnungData &) = default;
};

struct TBezeichnungDataLangKurz {
    std::array<TBezeichnungData, 2> LangKurz; // by TBezeichnungLangKurz

    void Clear();
    void ClearExceptIndex(const TBezeichnungsNrSet &aExceptIndexSet);
    bool IsEmpty() const;
    // Long designations first, then short ones, as far as the set names them.
    bool ContainsSearchText(const QString &aSearchText, bool aUseSpaceSeparatedSearchtext,
                            const TBezeichnungsNrSet &aIndexToSearch,
                            const TBezeichnungLangKurzSet &aBezeichnungLangKurzSet) const;
    friend bool operator==(const TBezeichnungDataLangKurz &, const TBezeichnungDataLangKurz &) = default;
};

struct TBezeichnungDataLangKurzSimple {
    std::array<QString, 2> LangKurz; // by TBezeichnungLangKurz

    void Clear();
    bool IsEmpty() const;
    friend bool operator==(const TBezeichnungDataLangKurzSimple &, const TBezeichnungDataLangKurzSimple &) = default;
};
