#pragma once
// The tints of a tint-carrier coating: one tint ("DFA") with its codes and
// designations per number 1..10 (code 1 is the key the combinations use),
// its absorption at the top and bottom, three sample colours, filter
// category, UV values and road-traffic restriction; and the tint list of one
// coating ("DFL").

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/enums.h"

#include "foundation/color.h"

#include <vector>

class Tvsk6DataBeschichtung;
struct TvskxDataAccessOption;

class Tvsk6DataFarbe : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFarbe, TCustomVskxObject)
    VSKX_XML_TAGNAME("DFA")
public:
    explicit Tvsk6DataFarbe(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // The coating whose tint list holds the tint; nullptr otherwise.
    Tvsk6DataBeschichtung *ParentBeschichtung() const;
    // Designation 1, code 1 and the kinds of the parent coating.
    TvskxDataAccessOption asDataAccessOption() const;

    // Empty / ignored outside 1..10.
    QString GetEDVCode(int aIndex) const;
    // A new code 1 that differs from a non-empty old one (not only by case)
    // is first put in place of the old one in the catalogue's combinations.
    void SetEdvCode(int aIndex, const QString &Value);
    QString GetBezeichnung(int aIndex) const;
    void SetBezeichnung(int aIndex, const QString &Value);
    QString EdvCode123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const {
        return fEDVCode.Value123(aIndex, aStufenweiseAbwaerts);
    }
    QString Bezeichnung123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const {
        return fBezeichnung.Value123(aIndex, aStufenweiseAbwaerts);
    }

    int AbsorptionUnten() const { return fAbsorptionUnten; }
    void SetAbsorptionUnten(int aValue) { fAbsorptionUnten = quint8(aValue); }
    int AbsorptionOben() const { return fAbsorptionOben; }
    void SetAbsorptionOben(int aValue) { fAbsorptionOben = quint8(aValue); }
    TColor RGBUnten() const { return fRGBUnten; }
    void SetRGBUnten(TColor aValue) { fRGBUnten = aValue; }
    TColor RGBOben() const { return fRGBOben; }
    void SetRGBOben(TColor aValue) { fRGBOben = aValue; }
    TColor RGBMitte() const { return fRGBMitte; }
    void SetRGBMitte(TColor aValue) { fRGBMitte = aValue; }
    int Filterkategorie() const { return fFilterkategorie; }
    void SetFilterkategorie(int aValue) { fFilterkategorie = quint8(aValue); }
    double UVKante() const { return fUVKante; }
    void SetUVKante(double aValue) { fUVKante = aValue; }
    double UVA() const { return fUVA; }
    void SetUVA(double aValue) { fUVA = aValue; }
    double UVB() const { return fUVB; }
    void SetUVB(double aValue) { fUVB = aValue; }
    Tvsk6Strasseneinschraenkung StvEinschraenkung() const { return fStvEinschraenkung; }
    void SetStvEinschraenkung(Tvsk6Strasseneinschraenkung aValue) { fStvEinschraenkung = aValue; }
    const QString &EDVCodeHaus() const { return fEDVCodeHaus; }
    void SetEDVCodeHaus(const QString &aValue) { fEDVCodeHaus = aValue; }

    // --- attribute texts
    QString FilterkategorieStr() const { return QString::number(fFilterkategorie); }
    QString StvEinschraenkungStr() const;
    QString UVAStr(bool MitEinheit) const;
    QString UVBStr(bool MitEinheit) const;
    QString UVKanteStr(bool MitEinheit) const;
    QString AbsorptionObenStr(bool MitEinheit) const;
    QString AbsorptionUntenStr(bool MitEinheit) const;
    // Bottom "/" top, always both.
    QString AbsorptionUntenObenStr(bool MitEinheit) const;
    // Top, and " / " bottom only when the bottom is not 0.
    QString AbsorptionObenUntenStr(bool MitEinheit) const;
    // Red, green and blue as decimal numbers, red first.
    static QString RGBStr(TColor aColor, const QString &aSeparator);
    QString RGBObenStr(const QString &aSeparator) const { return RGBStr(fRGBOben, aSeparator); }
    // Only for a coating whose colour kind is a gradient; empty otherwise
    // and for a tint outside a coating.
    QString RGBUntenStr(const QString &aSeparator) const;

    // Everything reset but the in-house code.
    void ClearData(bool InitData) override;
    // "EDV1".."EDV10", "EDVH", "B1".."B10", "AbV", "AbO", the colour bytes
    // "rgbro".."rgbbu", "Stvo", "FK", "UVK", "UVA", "UVB". A colour byte
    // read replaces only its own byte.
    const TVskxFieldTable &XmlFields() const override;
    // "Farbe <designation>(<code>)", with a coating "   <designation>(<code>)" of it.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    template <auto M, int Shift> friend struct TFarbeByte;
    quint8 fAbsorptionUnten = 0;
    quint8 fAbsorptionOben = 0;
    TBezeichnungData fBezeichnung;
    TBezeichnungData fEDVCode;
    TColor fRGBUnten = 0;
    TColor fRGBOben = 0;
    TColor fRGBMitte = 0;
    quint8 fFilterkategorie = 0;
    double fUVKante = 0;
    double fUVA = 0;
    double fUVB = 0;
    Tvsk6Strasseneinschraenkung fStvEinschraenkung = stvokeineAngabe;
    QString fEDVCodeHaus;
};

using Tvsk6DataFarbeSimpleList = std::vector<Tvsk6DataFarbe *>;

class Tvsk6DataFarbListe : public TVskxObjectList<Tvsk6DataFarbe> {
    JX_CLASS(Tvsk6DataFarbListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DFL")
public:
    explicit Tvsk6DataFarbListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataFarbe *AddFarbe() { return AddNew(); }
    Tvsk6DataFarbe *FarbObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    // The last tint with the code of the number (case of A-Z ignored); nullptr when none.
    Tvsk6DataFarbe *FarbObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const;
    // The first tint with the designation of the number; nullptr when none.
    Tvsk6DataFarbe *FarbObjectByName(const QString &aBezeichnung, int aBezeichnungsNr) const;
    QString FarbEdvCodeByName(const QString &aBezeichnung, int aBezeichnungsNr) const;
    // Designation 1 of the last tint with code 1 aEdvCode.
    QString FarbnameByEdvCode(const QString &aEdvCode) const;
    void FarbObjectToList(Tvsk6DataFarbeSimpleList &aList) const;
    // Designation / code 1 of every tint in list order (empty ones too),
    // appended; the list emptied first when asked.
    void AlleFarbnamenToStrings(QStringList &aStrings, bool clearStrings) const;
    void AlleFarbEdvCodesToStrings(QStringList &aStrings, bool clearStrings) const;
    bool FarbeintraegeVorhanden() const { return Count() > 0; }
    // Appends a copy of each source tint whose code 1 and designation 1 are
    // both new here (case ignored); True when every tint was copied.
    bool AddFarbenFromFarbliste(const Tvsk6DataFarbListe &sourceFarbliste);
};
