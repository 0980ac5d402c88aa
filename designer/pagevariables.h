#pragma once
// The page variables of one page: 40 lens slots, 40 surcharge slots, a grid of
// free texts, the diameter texts, the range of the page's delivery-range bars
// and the names of the items hidden on the page. Stored inside the page record.

#include "designer/fieldkinds.h"

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"
#include "foundation/stringlist.h"

#include <QString>

#include <array>
#include <memory>

class TReader;
class TWriter;
class TVsk6DesignerBaseObject;
class TPmxDrawItem;

class TVsk6DesignerSeitenVariablenObject {
public:
    static constexpr int kRecordVersion = 12;
    static constexpr int kGlasCount = 40;
    static constexpr int kGlasTitelCount = 11;
    static constexpr int kGlasZuschlagCount = 5;
    static constexpr int kZuschlagCount = 40;
    static constexpr int kZuschlagTitelCount = 2;
    static constexpr int kFreeTextColumns = 5;
    static constexpr int kFreeTextRows = 10;

    explicit TVsk6DesignerSeitenVariablenObject(TVsk6DesignerBaseObject *aVsk6DesignerBaseObject);
    TVsk6DesignerSeitenVariablenObject(const TVsk6DesignerSeitenVariablenObject &) = delete;
    TVsk6DesignerSeitenVariablenObject &operator=(const TVsk6DesignerSeitenVariablenObject &) = delete;

    // Copies everything the record holds; document, page number and suffix stay.
    void Assign(const TVsk6DesignerSeitenVariablenObject &aSource);

    // ---- the document (reading it while unset raises)
    TVsk6DesignerBaseObject *Vsk6DesignerBaseObject() const;
    void SetVsk6DesignerBaseObject(TVsk6DesignerBaseObject *value) { fVsk6DesignerBaseObject = value; }

    // ---- lens slots i = 1..40 (titles 1..11, surcharges 1..5); a number
    // outside its range raises "TVsk6DesignerSeitenVariablenObject.<name> -> Index ausserhalb"
    int GetGlasPreiszuordnungsNr(int i) const;
    void SetGlasPreiszuordnungsNr(int i, int value);
    QString GetGlasTitel(int aTitel, int i) const;
    void SetGlasTitel(int aTitel, int i, const QString &value);
    QString GetGlasEDV(int i) const;
    void SetGlasEDV(int i, const QString &value);
    Tvsk6Durchmesser GetGlasDurchmesser(int i) const;
    void SetGlasDurchmesser(int i, const Tvsk6Durchmesser &value);
    Tvsk6Durchmesser GetGlasDurchmesserAlternativ(int i) const;
    void SetGlasDurchmesserAlternativ(int i, const Tvsk6Durchmesser &value);
    // The diameter in its text form ("65/70E"; empty without first diameter) and back.
    QString GetGlasDurchmesserStr(int i) const;
    void SetGlasDurchmesserStr(int i, const QString &value);
    QString GetGlasDurchmesserAlternativStr(int i) const;
    void SetGlasDurchmesserAlternativStr(int i, const QString &value);
    QString GetGlasZuschlagEdv(int aZuschlag, int i) const;
    void SetGlasZuschlagEdv(int aZuschlag, int i, const QString &value);
    bool GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(int i) const;
    void SetGlasDurchmesserVorgabeRundElliptischZusammenfassen(int i, bool value);
    double GetGlasPreismultiplikator(int i) const;
    void SetGlasPreismultiplikator(int i, double value);

    // ---- surcharge slots j = 1..40 (titles 1..2)
    int GetZuschlagPreiszuordnungsNr(int j) const;
    void SetZuschlagPreiszuordnungsNr(int j, int value);
    QString GetZuschlagEdv(int j) const;
    void SetZuschlagEdv(int j, const QString &value);
    Tvsk6Material GetZuschlagMaterial(int j) const;
    void SetZuschlagMaterial(int j, Tvsk6Material value);
    QString GetZuschlagTitel(int aTitel, int j) const;
    void SetZuschlagTitel(int aTitel, int j, const QString &value);

    // ---- free texts, column 1..5, row 1..10
    QString GetFreiText(int aSpalte, int aZeile) const;
    void SetFreiText(int aSpalte, int aZeile, const QString &value);

    // ---- page-wide values
    // The page's "SV" switch: its RefreshDisplay shows the page-variable texts
    // as "XX"; not stored, no part of the texts a save writes.
    bool TextDataMitXXAnzeigen() const { return fTextDataMitXXAnzeigen; }
    void SetTextDataMitXXAnzeigen(bool value) { fTextDataMitXXAnzeigen = value; }
    double ZuschlagPreismultiplikatorAlle() const { return fData.ZuschlagPreismultiplikatorAlle; }
    void SetZuschlagPreismultiplikatorAlle(double value) { fData.ZuschlagPreismultiplikatorAlle = value; }
    bool DurchmesserVorgabeRundElliptischZusammenfassen() const {
        return fData.DurchmesserVorgabeRundElliptischZusammenfassen;
    }
    void SetDurchmesserVorgabeRundElliptischZusammenfassen(bool value) {
        fData.DurchmesserVorgabeRundElliptischZusammenfassen = value;
    }
    const QString &DurchmesserVorgabeTextNurRund() const { return fData.DurchmesserVorgabeTextNurRund; }
    void SetDurchmesserVorgabeTextNurRund(const QString &value) { fData.DurchmesserVorgabeTextNurRund = value; }
    const QString &DurchmesserVorgabeTextNurElliptisch() const { return fData.DurchmesserVorgabeTextNurElliptisch; }
    void SetDurchmesserVorgabeTextNurElliptisch(const QString &value) {
        fData.DurchmesserVorgabeTextNurElliptisch = value;
    }
    const QString &DurchmesserVorgabeTextRundElliptisch() const { return fData.DurchmesserVorgabeTextRundElliptisch; }
    void SetDurchmesserVorgabeTextRundElliptisch(const QString &value) {
        fData.DurchmesserVorgabeTextRundElliptisch = value;
    }
    // 0: the bars use their own range.
    double LieferbereichsbalkenMin() const { return fData.LieferbereichsbalkenMin; }
    void SetLieferbereichsbalkenMin(double value) { fData.LieferbereichsbalkenMin = value; }
    double LieferbereichsbalkenMax() const { return fData.LieferbereichsbalkenMax; }
    void SetLieferbereichsbalkenMax(double value) { fData.LieferbereichsbalkenMax = value; }
    // Copies of the page's number and suffix (not stored here).
    const QString &Seitennummer() const { return fSeitennummer; }
    void SetSeitennummer(const QString &value) { fSeitennummer = value; }
    const QString &SeitennummerZusatz() const { return fSeitennummerZusatz; }
    void SetSeitennummerZusatz(const QString &value) { fSeitennummerZusatz = value; }
    // The page number or its suffix for the page-property extras; empty for any other extra.
    QString SeitenEigenschaftenFromAnzeigetypZusatz(TPmxVSKSeitenvariableAnzeigetypZusatz aAnzeigetypZusatz) const;

    // ---- items hidden on the page (sorted, without duplicates)
    TStringList *AusgeblendeteItems() { return fAusgeblendeteItems.get(); }
    const TStringList *AusgeblendeteItems() const { return fAusgeblendeteItems.get(); }
    void ElementeAusblenden(const QList<TPmxDrawItem *> &aDrawItems);
    // Removes the first entry of each item's name.
    void ElementeEinblenden(const QList<TPmxDrawItem *> &aDrawItems);

    // ---- the record (version 12 written; 1..12 read). On an error the object
    // keeps what it held and the error is raised.
    void WriteData(TWriter &Writer) const;
    void ReadData(TReader &Reader);

private:
    struct LensSlot {
        int PreiszuordnungsNr = 1;
        std::array<QString, kGlasTitelCount> Titel;
        QString Edv;
        Tvsk6Durchmesser Durchmesser;
        Tvsk6Durchmesser DurchmesserAlternativ;
        std::array<QString, kGlasZuschlagCount> ZuschlagEdv;
        bool DurchmesserVorgabeRundElliptischZusammenfassen = false;
        double Preismultiplikator = 1.0;
    };
    struct SurchargeSlot {
        int PreiszuordnungsNr = 0;
        QString Edv;
        Tvsk6Material Material = emegal;
        std::array<QString, kZuschlagTitelCount> Titel;
    };
    // Everything the record holds except the hidden items.
    struct Data {
        std::array<LensSlot, kGlasCount> Glas;
        std::array<SurchargeSlot, kZuschlagCount> Zuschlag;
        std::array<std::array<QString, kFreeTextRows>, kFreeTextColumns> FreiText;
        double ZuschlagPreismultiplikatorAlle = 1.0;
        bool DurchmesserVorgabeRundElliptischZusammenfassen = false;
        QString DurchmesserVorgabeTextNurRund;
        QString DurchmesserVorgabeTextNurElliptisch;
        QString DurchmesserVorgabeTextRundElliptisch;
        double LieferbereichsbalkenMin = 0.0;
        double LieferbereichsbalkenMax = 0.0;
    };


    Data fData;
    std::unique_ptr<TStringList> fAusgeblendeteItems;
    bool fTextDataMitXXAnzeigen = false;
    TVsk6DesignerBaseObject *fVsk6DesignerBaseObject = nullptr;
    QString fSeitennummer;
    QString fSeitennummerZusatz;
};
