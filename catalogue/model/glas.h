#pragma once
// A lens type of the catalogue ("GL") and the lens list ("GLL"). The lens is
// identified throughout the catalogue by its code of designation number 1.
// Held so far: codes, designations and info texts, the lens's export groups
// and availability, and the list look-ups the availability sets use.

#include "catalogue/model/produkt.h"

#include <vector>

class Tvsk6DataGlasliste;

class Tvsk6DataGlas : public Tvsk6DataProdukt {
    JX_CLASS(Tvsk6DataGlas, Tvsk6DataProdukt)
    VSKX_XML_TAGNAME("GL")
public:
    explicit Tvsk6DataGlas(const TVskxCreate &aCreate) : Tvsk6DataProdukt(aCreate) {}

    Tvsk6DataGlasliste *ParentGlasliste() const;
    // Code 1 gets the deliverability of aSource's code 1 in every export
    // group, product group and address (its own set); nothing when the roots differ.
    void AssignLieferbarkeit(const Tvsk6DataGlas &aSource) { CopyLieferbarkeit(&aSource, true, true, true); }

    // "EDV1".."EDV10", "B1".."B10", "KB1".."KB10", "DINFO".
    const TVskxFieldTable &XmlFields() const override;
    // "Glas", long designation 1, "(", code 1, ")".
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

protected:
    Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const override;
    Tvsk6DataLieferbareCodes &LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const override;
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
};
