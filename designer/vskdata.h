#pragma once
// The price-list data item: a text item whose text is computed from the
// document's catalogue - a lens with up to five surcharges shown by name,
// codes, power group, diameter, delivery ranges, information line, price
// label or price under the current price mode.

#include "designer/containers.h"
#include "designer/fieldkinds.h"

#include "Pmx/textitem.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/valueroutines.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class TVsk6DesignerBaseObject;
class Tvsk6DataGlas;

class TPmxDIVSKData : public TPmxDIText, public TVsk6DesiVskItem, public TVsk6DesiVskCodes {
    JX_CLASS(TPmxDIVSKData, TPmxDIText)
public:
    static constexpr int kRecordVersion = 9;
    static constexpr int kZuschlagCount = 5;
    // Shown after the surcharge codes of an item without lens price data.
    static constexpr const char *kNoLensPriceSuffix = " (Ohne Glaspreis)";

    TPmxDIVSKData();
    explicit TPmxDIVSKData(TCreateToRead);

    // ---- the document (not owned)
    TVsk6DesignerBaseObject *Vsk6DesignerBaseObject() const { return fVsk6DesignerBaseObject; }
    void SetVsk6DesignerBaseObject(TVsk6DesignerBaseObject *value) { fVsk6DesignerBaseObject = value; }
    void DocumentChanged(TVsk6DesignerBaseObject *aRoot) override { fVsk6DesignerBaseObject = aRoot; }

    // ---- properties
    TPmxVSKDataAnzeigetyp AnzeigeTyp() const { return fAnzeigetyp; }
    void SetAnzeigeTyp(TPmxVSKDataAnzeigetyp value) { fAnzeigetyp = value; }
    TPmxVSKDataAnzeigetypZusatz AnzeigetypZusatz() const { return fAnzeigetypZusatz; }
    void SetAnzeigetypZusatz(TPmxVSKDataAnzeigetypZusatz value) { fAnzeigetypZusatz = value; }
    const QString &PreisgruppeSph() const { return fPreisgruppeSph; }
    void SetPreisgruppeSph(const QString &value) { fPreisgruppeSph = value; }
    const QString &PreisgruppeCyl() const { return fPreisgruppeCyl; }
    void SetPreisgruppeCyl(const QString &value) { fPreisgruppeCyl = value; }
    bool PreisZeigen() const { return fPreisZeigen; }
    void SetPreisZeigen(bool value) { fPreisZeigen = value; }
    // A zero price shows as an empty text (the price item's own switch).
    bool VskNullAusblenden() const { return fNullAusblenden; }
    void SetVskNullAusblenden(bool value) { fNullAusblenden = value; }
    QString Glascode() const override { return fGlascode; }
    void SetGlascode(const QString &value) override { fGlascode = value; }
    const QString &DMSlash() const { return fDMSlash; }
    void SetDMSlash(const QString &value) { fDMSlash = value; }
    // The diameter in the five-character SF6 form.
    QString DmSf6String() const;
    void SetDmSf6String(const QString &value);
    // The lens's material when the lens is found, else the stored one.
    Tvsk6Material Zuschlagmaterial() const;
    void SetZuschlagmaterial(Tvsk6Material value) { fZuschlagmaterial = value; }
    // Single or multifocal from the lens when it is found, else the stored value.
    Tvsk6BeschichtungEinMehr ZuschlagEinMehrstaerken() const;
    void SetZuschlagEinMehrstaerken(Tvsk6BeschichtungEinMehr value) { fZuschlagEinMehrstaerken = value; }
    // Surcharge 1..5; other numbers give an empty text and store nothing. A
    // trailing " (Ohne Glaspreis)" (the display decoration) is not stored.
    QString GetZuschlagCode(int aNr) const override;
    void SetZuschlagCode(int aNr, const QString &aValue) override;
    bool ZuschlagAbziehen(int aNr) const;
    void SetZuschlagAbziehen(int aNr, bool value);
    double Preismultiplikator() const { return fPreismultiplikator; }
    void SetPreismultiplikator(double value) { fPreismultiplikator = value; }
    // "XX" drawn in place of the text, which stays the computed one.
    bool VSKTextMitXXFuellen() const { return ShowsInPlace(); }
    void SetVSKTextMitXXFuellen(bool value) { SetShownInPlace(TVsk6ShownAsXX::InPlace(value)); }
    const QString &VskFormel() const { return fVskFormel; }
    void SetVskFormel(const QString &value) { fVskFormel = value; }
    const QString &Steuercode() const { return fSteuercode; }
    void SetSteuercode(const QString &value) { fSteuercode = value; }
    bool VSKPreisdatenAusblenden() const { return fVSKPreisdatenAusblenden; }
    void SetVSKPreisdatenAusblenden(bool value) { fVSKPreisdatenAusblenden = value; }

    // ---- catalogue
    // The lens of Glascode (designation 1); nullptr without document or lens.
    Tvsk6DataGlas *vsk6DataGlas() const;
    // Maker code and name of the catalogue's first address; empty without.
    QString HerstellerCode() const;
    QString GetHerstellerName() const;
    // A document with a maker code: codes are shown as names.
    bool HasCatalogue() const;

    // ---- text and prices
    // Recomputes the text; the text is set also when an error propagates.
    void UpdateText();
    void GetGlasPreis(double &aPreis, bool &aOk);
    double GetGlasPreis();
    // The price field of the extra is checked first: a non-price extra raises.
    void GetZuschlagPreis(const QString &aCode, double &aPreis, bool &aOk);
    double GetZuschlagPreis(const QString &aCode);
    // The price of surcharge n (GetZuschlagPreis of its code), negated when
    // ZuschlagAbziehen(n) is set.
    double GetZuschlag1Preis() { return SurchargePrice(1); }
    double GetZuschlag2Preis() { return SurchargePrice(2); }
    double GetZuschlag3Preis() { return SurchargePrice(3); }
    double GetZuschlag4Preis() { return SurchargePrice(4); }
    double GetZuschlag5Preis() { return SurchargePrice(5); }
    // Lens plus surcharges; a missing lens price marks the item red (outside previews).
    double GlasUndZuschlagPreis();
    double GlasUndZuschlagPreisMalPreismultiplikator() { return GlasUndZuschlagPreis() * fPreismultiplikator; }
    // The sum of the texts of the items the formula names.
    double VskFormelWert();
    // "Glaspreis " and "Option<n> " for what is not found.
    bool PreisOK(QString &aFehlertext);
    bool PreisOK();
    QStringList ZuschlagCodeToArray() const;
    bool IsGlasOhneSphCylDm() const;
    int PreisgruppeSphInt() const;
    int PreisgruppeCylInt() const;
    Tvsk6BeschichtungSphTor SphTor() const;
    QString GetGlasName() { return GetStringField(QStringLiteral("Glas")); }
    QString GetGlasNameEDV() { return GetStringField(QStringLiteral("GlasEDV")); }
    QString GetZuschlagName(int aNr) { return GetStringField(QStringLiteral("Zuschlag ") + QString::number(aNr)); }
    QString GetSphSlashCylSlashDM();
    double TextAsFloat();

    // ---- the containers' refresh
    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &aContainer) override;
    // "GV" of the page drawn: VSKTextMitXXFuellen.
    void SetShownAsXX(const TVsk6ShownAsXX &aShown) override { SetVSKTextMitXXFuellen(aShown.Prices); }
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &) override {}

    // ---- fields by name
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    // Every string and Boolean write ends with UpdateText, also after an error.
    void SetStringField(const QString &aFieldName, const QString &Value) override;
    void SetBooleanField(const QString &aFieldName, bool Value) override;
    void customPropertydialog(const QString &, const QList<TPmxDrawItem *> &, bool &) override {}

    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    // What the surcharges of one computation share; the price field of the
    // extra is checked first (a non-price extra raises).
    struct TSurchargeBase {
        int Preisfeld = 0;
        int Id = 0;
        const Tvsk6DataGlas *Glas = nullptr;
        // The key of the surcharge rows, made by the first surcharge looked up.
        std::optional<TvskxBeschichtungsPreisSf6Prop> Key = std::nullopt;
    };
    TSurchargeBase SurchargeBase();
    // The lens price; aBasis is computed here when the lens is looked up, for the surcharges to share.
    void LensPrice(std::optional<TSurchargeBase> &aBasis, double &aPreis, bool &aOk);
    void ZuschlagPreis(TSurchargeBase &aBasis, const QString &aCode, double &aPreis, bool &aOk);
    // A price of surcharge aNr as it counts in the item's price: negated when it is subtracted.
    double CountedSurcharge(int aNr, double aPreis) const { return ZuschlagAbziehen(aNr) ? -aPreis : aPreis; }
    double SurchargePrice(int aNr) { return CountedSurcharge(aNr, GetZuschlagPreis(GetZuschlagCode(aNr))); }
    QString ComputedText();
    template <class F> void WithUpdateText(F aSet);

    TVsk6DesignerBaseObject *fVsk6DesignerBaseObject = nullptr;
    TPmxVSKDataAnzeigetyp fAnzeigetyp = PmxVskATPreis;
    TPmxVSKDataAnzeigetypZusatz fAnzeigetypZusatz = PmxVskATZPreis1;
    QString fPreisgruppeSph = QStringLiteral("00");
    QString fPreisgruppeCyl = QStringLiteral("00");
    bool fPreisZeigen = true;
    bool fNullAusblenden = false;
    QString fGlascode;
    QString fDMSlash;
    Tvsk6Material fZuschlagmaterial = emSilikat;
    std::array<QString, kZuschlagCount> fZuschlagcode;
    Tvsk6BeschichtungEinMehr fZuschlagEinMehrstaerken = bemEgal;
    double fPreismultiplikator = 1.0;
    QString fVskFormel;
    std::array<bool, kZuschlagCount> fZuschlagAbziehen{};
    QString fSteuercode;
    bool fVSKPreisdatenAusblenden = false;
};

// Splits a text by the delimited-text rules of the document's string lists
// (not strict): at the delimiter, at blanks and control characters, with
// double quotes quoting.
QStringList SplitDelimitedText(const QString &aText, QChar aDelimiter);
