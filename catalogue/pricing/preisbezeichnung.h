#pragma once
// A price designation: one numbered price column of the catalogue (its id is
// what every price row refers to) with its names, price-field kind, currency
// texts and the country groups it is matched with.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/enums.h"

#include <QList>

#include <vector>

class TvskxDataCountryGroup;

class Tvsk6DataPreisbezeichnung : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataPreisbezeichnung, TCustomVskxObject)
    VSKX_XML_TAGNAME("DPB")
public:
    explicit Tvsk6DataPreisbezeichnung(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // Designation aIndex 1..10; empty / ignored outside.
    QString GetBezeichnung(int aIndex) const;
    void SetBezeichnung(int aIndex, const QString &Value);
    // Designation aIndex with the fallback to number 1 or the next lower filled number.
    QString Bezeichnung123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const {
        return fBezeichnung.Value123(aIndex, aStufenweiseAbwaerts);
    }
    const QString &WaehrungNK() const { return fWaehrungNK; }
    void SetWaehrungNK(const QString &aValue) { fWaehrungNK = aValue; }
    const QString &WaehrungVK() const { return fWaehrungVK; }
    void SetWaehrungVK(const QString &aValue) { fWaehrungVK = aValue; }
    const QString &Beschreibung() const { return FBeschreibung; }
    void SetBeschreibung(const QString &aValue) { FBeschreibung = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }
    Tvsk6PreisFeldTyp Preisfeldtyp() const { return fPreisfeldtyp; }
    void SetPreisfeldtyp(Tvsk6PreisFeldTyp aValue) { fPreisfeldtyp = aValue; }
    bool InklMwSt() const { return fInklMwSt; }
    void SetInklMwSt(bool aValue) { fInklMwSt = aValue; }
    QList<int> &MatchingCountyGroupIds() { return fmatchingCountyGroupIds; }
    const QList<int> &MatchingCountyGroupIds() const { return fmatchingCountyGroupIds; }
    // Keeps the ids that name an existing country group, in order.
    void SetMatchingCountyGroupIds(const QList<int> &aValue);
    QStringList MatchingCountyGroupBezeichnungen() const;
    void SetMatchingCountyGroupBezeichnungen(const QStringList &aValue);
    std::vector<TvskxDataCountryGroup *> MatchingCountyGroupObjects() const;
    void SetMatchingCountyGroupObjects(const std::vector<TvskxDataCountryGroup *> &aValue);
    int MatchingCountyGroupIdCount() const { return int(fmatchingCountyGroupIds.size()); }
    // "inklusiv" or "exclusiv".
    QString MwStInklusivExclusivStr() const;
    // Designation 1 and the price-field kind's text.
    QStringList BezeichnungPreisfeldTypAsArray() const;
    // The RK7 check of the currency and the matched country groups.
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const;

    // The display text of the price-field kind.
    QString PreisfeldtypString() const;
    // Price rows of lenses and coatings show no hint for a designation.
    QString Hint() const { return QString(); }

    // Id 0, kind pftListenEk, prices including VAT, texts and ids empty.
    void ClearData(bool InitData) override;
    // "ID", "PFT" (always), "BEZ" (designation 1), "BEZ01".."BEZ10", "WVK",
    // "WNK", "BE" (texts left out when empty), "IMWST" (always), one "MCG" per
    // country-group id.
    const TVskxFieldTable &XmlFields() const override;
    // "Preisbezeichnung", then designation 1.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    TBezeichnungData fBezeichnung;
    QString fWaehrungNK;
    QString fWaehrungVK;
    QString FBeschreibung;
    qint32 fId = 0;
    Tvsk6PreisFeldTyp fPreisfeldtyp = pftListenEk;
    bool fInklMwSt = true;
    QList<int> fmatchingCountyGroupIds;
};
