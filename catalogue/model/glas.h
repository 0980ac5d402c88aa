#pragma once
// A lens type of the catalogue ("GL") and the lens list ("GLL"). The lens is
// identified throughout the catalogue by its code of designation number 1.
// Held so far: codes, designations and info texts, the lens's export groups
// and availability, and the list look-ups the availability sets use.

#include "catalogue/model/produkt.h"
#include "catalogue/pricing/orderoptions.h"

#include <vector>

class Tvsk6DataGlasliste;

class Tvsk6DataGlas : public Tvsk6DataProdukt {
    JX_CLASS(Tvsk6DataGlas, Tvsk6DataProdukt)
    VSKX_XML_TAGNAME("GL")
public:
    explicit Tvsk6DataGlas(const TVskxCreate &aCreate);

    Tvsk6DataGlasliste *ParentGlasliste() const;
    // Order options: the SF6 channels ("OROP"), the RK7 groups and rules
    // ("OOIDS"), the ranges (not written) and the view over the three.
    Tvsk6DataOrderOptionsSf6 &OrderOptionsSf6() const { return *fOrderOptionsSf6; }
    TvskxDataOrderOptionAssignment &OrderOptionsRK7() const { return *fOrderOptionsRK7; }
    TvskxDataOrderOptionRangeAssignment &OrderOptionRanges() const { return *fOrderOptionRanges; }
    Tvsk6DataOrderOptionsSf6Rk7 &OrderOptions() const { return *fOrderOptions; }
    // Code 1 gets the deliverability of aSource's code 1 in every export
    // group, product group and address (its own set); nothing when the roots differ.
    void AssignLieferbarkeit(const Tvsk6DataGlas &aSource) { CopyLieferbarkeit(&aSource, true, true, true); }

    // "EDV1".."EDV10", "B1".."B10", "KB1".."KB10", "DINFO", "OROP", "OOIDS".
    const TVskxFieldTable &XmlFields() const override;
    // "Glas", long designation 1, "(", code 1, ")".
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

protected:
    Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const override;
    Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const override;

private:
    std::unique_ptr<Tvsk6DataOrderOptionsSf6> fOrderOptionsSf6;
    std::unique_ptr<TvskxDataOrderOptionAssignment> fOrderOptionsRK7;
    std::unique_ptr<Tvsk6DataOrderOptionsSf6Rk7> fOrderOptions;
    std::unique_ptr<TvskxDataOrderOptionRangeAssignment> fOrderOptionRanges;
};

// Query results: lenses owned by the lens list, valid until it changes.
using Tvsk6DataGlasSimpleList = std::vector<Tvsk6DataGlas *>;

class Tvsk6DataGlasliste : public TVskxObjectList<Tvsk6DataGlas> {
    JX_CLASS(Tvsk6DataGlasliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("GLL")
public:
    explicit Tvsk6DataGlasliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataGlas *AddGlas() { return AddNew(); }
    Tvsk6DataGlas *GlasObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    // The first lens with the code of the number (the code's trailing blanks
    // cut, case of A-Z ignored); nullptr for an empty code or none.
    Tvsk6DataGlas *GlasObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const;
    // Emptied, then code 1 of every lens in list order.
    void AlleGlasEdvCodesToStrings(QStringList &aStrings) const;
    // In lens-list order, the codes of the lenses whose long designation 1 is among the names (case ignored).
    void GlasEdvCodesFromGlasnamen(const QStringList &aGlasnamen, QStringList &aEdvCodes) const;
    // Sorted: the designations of number 1 of the lenses whose code is among
    // aEdvCodes, in lens-list order, each lens once; not sorted: one entry per
    // code in the given order, empty for an unknown code.
    void GlasnamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aGlasnamen, TBezeichnungLangKurz aLangKurz,
                               bool aSorted) const;

    // --- order options
    // For every option kind the lenses using it with their channel.
    void FillOrderOptionsSf6ZuweisungRecList(Tvsk6DataOrderOptionsSf6ZuweisungRecData &aData) const { aData.Fill(*this); }
    // Emptied, then in list order the lenses whose SF6 or RK7 options hold the option.
    void GlasObjectToListByOrderOption(Tvsk6DataGlasSimpleList &aList, TvskxOrderOptionsFeldTypEnum aOrderOption) const {
        ProductsWithOrderOption(*this, aList, aOrderOption);
    }
    Tvsk6DataGlasSimpleList GlasObjectToArrayByOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) const {
        Tvsk6DataGlasSimpleList list;
        GlasObjectToListByOrderOption(list, aOrderOption);
        return list;
    }
};
