#pragma once
// A coating of the catalogue ("BESCH": an anti-reflection or hard coating, a
// tint carrier, a prism or cylinder surcharge or any other option ordered
// with a lens) and the coating list ("DBL"). A coating is identified
// throughout the catalogue by its code of designation number 1. Held so far:
// codes, designations and info texts, the coating's export groups and
// availability, and the list look-ups the availability sets use.

#include "catalogue/model/produkt.h"
#include "catalogue/pricing/orderoptions.h"

#include <vector>

class Tvsk6DataBeschichtungsliste;

class Tvsk6DataBeschichtung : public Tvsk6DataProdukt {
    JX_CLASS(Tvsk6DataBeschichtung, Tvsk6DataProdukt)
    VSKX_XML_TAGNAME("BESCH")
public:
    explicit Tvsk6DataBeschichtung(const TVskxCreate &aCreate);

    Tvsk6DataBeschichtungsliste *ParentBeschichtungsliste() const;
    // Order options: the SF6 channels ("OROP"), the RK7 groups and rules
    // ("OOIDS"), the ranges (not written) and the view over the three.
    Tvsk6DataOrderOptionsSf6 &OrderOptionsSf6() const { return *fOrderOptionsSf6; }
    TvskxDataOrderOptionAssignment &OrderOptionsRK7() const { return *fOrderOptionsRK7; }
    TvskxDataOrderOptionRangeAssignment &OrderOptionRanges() const { return *fOrderOptionRanges; }
    Tvsk6DataOrderOptionsSf6Rk7 &OrderOptions() const { return *fOrderOptions; }
    // Code 1 gets the deliverability of aSource's code 1 in every export
    // group, product group and address; nothing when the roots differ.
    void AssignLieferbarkeit(const Tvsk6DataBeschichtung &aSource) { CopyLieferbarkeit(&aSource, true, true, true); }
    // The same limited to the product groups, the export groups, or the
    // addresses' own coating sets; nothing without source or root.
    void AssignProduktgruppeFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
        CopyLieferbarkeit(aSource, false, true, false);
    }
    void AssignExportgruppenFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
        CopyLieferbarkeit(aSource, true, false, false);
    }
    void AssignLieferbarFuerAdresseFromBeschichtung(const Tvsk6DataBeschichtung *aSource) {
        CopyLieferbarkeit(aSource, false, false, true);
    }

    // "EDV1".."EDV10", "B1".."B10", "KB1".."KB10", "DINFO", "OROP", "OOIDS".
    const TVskxFieldTable &XmlFields() const override;
    // "Beschichtung", long designation 1, "(", code 1, ")".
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

using Tvsk6DataBeschichtungSimpleList = std::vector<Tvsk6DataBeschichtung *>;

class Tvsk6DataBeschichtungsliste : public TVskxObjectList<Tvsk6DataBeschichtung> {
    JX_CLASS(Tvsk6DataBeschichtungsliste, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DBL")
public:
    explicit Tvsk6DataBeschichtungsliste(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataBeschichtung *AddBeschichtung() { return AddNew(); }
    Tvsk6DataBeschichtung *BeschichtungsObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    // The first coating with the code of the number (trailing blanks cut,
    // case of A-Z ignored); nullptr for an empty code or none.
    Tvsk6DataBeschichtung *BeschichtungsObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const;
    // Emptied, then code 1 of every coating in list order.
    void AlleBeschichtungsEdvCodesToStrings(QStringList &aStrings) const;
    // Emptied; in list order code 1 of every coating whose long designation 1
    // is among the names (case ignored).
    void BeschichtungsEdvCodesFromNamen(const QStringList &aBeschichtungsnamen, QStringList &aEdvCodes) const;
    // Emptied; in list order long designation 1 of every coating whose code 1 is among the codes (case ignored).
    void BeschichtungsnamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aBeschichtungsnamen) const;

    // --- order options (as for lenses)
    void FillOrderOptionsSf6ZuweisungRecList(Tvsk6DataOrderOptionsSf6ZuweisungRecData &aData) const { aData.Fill(*this); }
    void BeschichtungsObjectToListByOrderOption(Tvsk6DataBeschichtungSimpleList &aList,
                                                TvskxOrderOptionsFeldTypEnum aOrderOption) const {
        ProductsWithOrderOption(*this, aList, aOrderOption);
    }
    Tvsk6DataBeschichtungSimpleList BeschichtungsObjectToArrayByOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) const {
        Tvsk6DataBeschichtungSimpleList list;
        BeschichtungsObjectToListByOrderOption(list, aOrderOption);
        return list;
    }
};
