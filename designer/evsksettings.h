#pragma once
// Settings of the electronic price list, stored as "name=value" lines in the
// member "EvskKonfig.dat" (the viewer reads the same keys); the calculation
// notes, the version-information free text and the bitmaps have members of
// their own.

#include "designer/fieldkinds.h"

#include "Pmx/picture.h"
#include "foundation/color.h"
#include "foundation/language.h"
#include "foundation/serialdate.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class TPmxContainer;
class TStringList;
class TVsk6DesignerBaseObject;

enum Tvsk6EvskUpdateType : quint8 { EutSetup = 0, EutDirect = 1 };

class Tvsk6EvskVorgaben {
public:
    static constexpr int kAufkleberCount = 10;
    static constexpr int kFarbgruppenCount = 10;
    static constexpr int kSpeedSchalterCount = 12;
    static constexpr int kLayerCount = 17; // layers 0..16
    static constexpr int kSprachenCount = 3;
    static constexpr int kVariantenCount = 3;

    // The register colours of a colour group, in the order of their keys.
    enum TRegisterFarbe : quint8 {
        rfFarbe1Hintergrund,
        rfFarbe1Schrift,
        rfFarbe2Hintergrund,
        rfFarbe2Schrift,
        rfAusgewaehltHintergrund,
        rfAusgewaehltSchrift,
        rfHervorgehobenHintergrund,
        rfHervorgehobenSchrift,
        rfTitelleiste,
    };
    static constexpr int kRegisterFarbenCount = 9;

    Tvsk6EvskVorgaben();
    ~Tvsk6EvskVorgaben();
    Tvsk6EvskVorgaben(const Tvsk6EvskVorgaben &) = delete;
    Tvsk6EvskVorgaben &operator=(const Tvsk6EvskVorgaben &) = delete;

    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

    // ---- key builders
    // "SpeedSchalter" + number, then "_" + variant for variants other than 1.
    static QString SpeedschalterIniString(int aSchalterNr, int aVariante);
    static QString LayerEnabledIniString(int aIndex, int aSprachNr, bool aEvsk);
    static QString LayerLayerFuerPreisVisibleIniString(int aLayerIndex, Tvsk6DesiPreis aDesiPreis);
    // dpEK and dpVk share one key.
    static QString PreisbezeichnungIniStr(int aSpracheNr, Tvsk6DesiPreis aDesiPreis);
    static QString RegisterFarbeIniString(TRegisterFarbe aFarbe, int aGruppenNummer);

    // ---- languages and variants
    TjxLanguageType GetSprache(int aIndex) const;
    void SetSprache(int aIndex, TjxLanguageType Value);
    TjxLanguageType Sprache(int aIndex) const { return GetSprache(aIndex); }
    QString GetSpracheStr(int aIndex) const;
    void SetSpracheStr(int aIndex, const QString &Value);
    QString SpracheStr(int aIndex) const { return GetSpracheStr(aIndex); }
    int SpracheCount() const;
    // The three languages in type order, each once.
    TjxLanguageTypeArray VerfuegbareSprachen() const;
    // An empty name of variant 1 reads "Standardvariante".
    QString GetEvskVariante(int aIndex) const;
    void SetEvskVariante(int aIndex, const QString &Value);
    QString EvskVariante(int aIndex) const { return GetEvskVariante(aIndex); }
    QStringList EvskVarianteToStringArray() const;

    // ---- speed switches (1..12; variants and languages 1..3)
    bool GetSpeedSchalterEnabled(int aIndex, int aVariante) const;
    void SetSpeedSchalterEnabled(int aIndex, int aVariante, bool Value);
    TPmxBitmap &GetSpeedSchalterBitmap(int aIndex, int aSprachIndex) const;
    void SetSpeedSchalterBitmap(int aIndex, int aSprachIndex, const TPmxBitmap &Value);
    qint32 GetSpeedSchalterRegisterId(int aIndex) const;
    void SetSpeedSchalterRegisterId(int aIndex, qint32 Value);

    // ---- layers 0..16
    bool GetLayerEnabled(int aIndex, int aSprachNr, bool aEvsk) const;
    void SetLayerEnabled(int aIndex, int aSprachNr, bool aEvsk, bool Value);
    bool GetLayerFuerPreisVisible(int aLayerIndex, Tvsk6DesiPreis aDesiPreis) const;
    void SetLayerFuerPreisVisible(int aLayerIndex, Tvsk6DesiPreis aDesiPreis, bool Value);
    QString GetLayerHinweisText(int aIndex) const;
    void SetLayerHinweisText(int aIndex, const QString &Value);
    // Layers 0..16 of the container on where visible for the price and enabled
    // for the language and output, off otherwise; higher layers stay.
    void SetLayerToDesignBoard(TPmxContainer &aPmxContainer, int aSprachNr, bool aEvsk,
                               Tvsk6DesiPreis aDesiPreis) const;

    // ---- stickers 1..10 (cm); 0 for another index, which the setters ignore
    double GetAufkleberPosLinks(int aIndex) const;
    void SetAufkleberPosLinks(int aIndex, double Value);
    double GetAufkleberPosOben(int aIndex) const;
    void SetAufkleberPosOben(int aIndex, double Value);

    // ---- register colours of the groups 1..10
    TColor GetRegisterFarbe1Hintergrund(int g) const { return Farbe(rfFarbe1Hintergrund, g, true); }
    void SetRegisterFarbe1Hintergrund(int g, TColor v) { Farbe(rfFarbe1Hintergrund, g, false) = v; }
    TColor GetRegisterFarbe1Schrift(int g) const { return Farbe(rfFarbe1Schrift, g, true); }
    void SetRegisterFarbe1Schrift(int g, TColor v) { Farbe(rfFarbe1Schrift, g, false) = v; }
    TColor GetRegisterFarbe2Hintergrund(int g) const { return Farbe(rfFarbe2Hintergrund, g, true); }
    void SetRegisterFarbe2Hintergrund(int g, TColor v) { Farbe(rfFarbe2Hintergrund, g, false) = v; }
    TColor GetRegisterFarbe2Schrift(int g) const { return Farbe(rfFarbe2Schrift, g, true); }
    void SetRegisterFarbe2Schrift(int g, TColor v) { Farbe(rfFarbe2Schrift, g, false) = v; }
    TColor GetRegisterFarbeAusgewaehltHintergrund(int g) const { return Farbe(rfAusgewaehltHintergrund, g, true); }
    void SetRegisterFarbeAusgewaehltHintergrund(int g, TColor v) { Farbe(rfAusgewaehltHintergrund, g, false) = v; }
    TColor GetRegisterFarbeAusgewaehltSchrift(int g) const { return Farbe(rfAusgewaehltSchrift, g, true); }
    void SetRegisterFarbeAusgewaehltSchrift(int g, TColor v) { Farbe(rfAusgewaehltSchrift, g, false) = v; }
    TColor GetRegisterFarbeHervorgehobenHintergrund(int g) const {
        return Farbe(rfHervorgehobenHintergrund, g, true);
    }
    void SetRegisterFarbeHervorgehobenHintergrund(int g, TColor v) {
        Farbe(rfHervorgehobenHintergrund, g, false) = v;
    }
    TColor GetRegisterFarbeHervorgehobenSchrift(int g) const { return Farbe(rfHervorgehobenSchrift, g, true); }
    void SetRegisterFarbeHervorgehobenSchrift(int g, TColor v) { Farbe(rfHervorgehobenSchrift, g, false) = v; }
    TColor GetTitelleisteFarbe(int g) const { return Farbe(rfTitelleiste, g, true); }
    void SetTitelleisteFarbe(int g, TColor v) { Farbe(rfTitelleiste, g, false) = v; }

    // ---- price labels (languages 1..3)
    QString GetPreisbezeichnung(int aSpracheNr, Tvsk6DesiPreis aDesiPreis) const;
    void SetPreisbezeichnung(int aSpracheNr, Tvsk6DesiPreis aDesiPreis, const QString &Value);
    // The label, or the price kind's own text when it is empty.
    QString PreisbezeichnungExt(int aSpracheNr, Tvsk6DesiPreis aDesiPreis) const;
    // The same in the root's active language.
    QString PreisbezeichnungExt(Tvsk6DesiPreis aDesiPreis) const;

    // ---- splash pictures of the variants 1..3
    static QString SplashBitmapFilename(int aVariante);
    TPmxBitmap &SplashBitmapVariante(int aVariante) const;

    TStringList &DruckKapitel() const { return *fDruckKapitel; }

    void LoadFromIniStrings(const TStringList &aStrings);
    // The list becomes the key lines.
    void SaveToIniStrings(TStringList &aStrings) const;

    // ---- plain properties
    const QString &UrlOnlineInfo() const { return FUrlOnlineInfo; }
    void SetUrlOnlineInfo(const QString &v) { FUrlOnlineInfo = v; }
    Tvsk6EvskUpdateType EvskUpdateType() const { return fEvskUpdateType; }
    void SetEvskUpdateType(Tvsk6EvskUpdateType v) { fEvskUpdateType = v; }
    const QString &UrlUpdateDatei() const { return FUrlUpdateDatei; }
    void SetUrlUpdateDatei(const QString &v) { FUrlUpdateDatei = v; }
    const QString &NameUpdateDatei() const { return FNameUpdateDatei; }
    void SetNameUpdateDatei(const QString &v) { FNameUpdateDatei = v; }
    qint32 JXgVersion() const { return FJXgVersion; }
    void SetJXgVersion(qint32 v) { FJXgVersion = v; }
    const QString &UrljxgUpdateDatei() const { return FUrljxgUpdateDatei; }
    void SetUrljxgUpdateDatei(const QString &v) { FUrljxgUpdateDatei = v; }
    const QString &UrljxgUpdateVersionDatei() const { return FUrljxgUpdateVersionDatei; }
    void SetUrljxgUpdateVersionDatei(const QString &v) { FUrljxgUpdateVersionDatei = v; }
    bool SeiteUebersichtAnzeigen() const { return FSeiteUebersichtAnzeigen; }
    void SetSeiteUebersichtAnzeigen(bool v) { FSeiteUebersichtAnzeigen = v; }
    bool KalkulationsSchemaEinfacheKalkulationEnabled() const { return FKalkulationsSchemaEinfacheKalkulationEnabled; }
    void SetKalkulationsSchemaEinfacheKalkulationEnabled(bool v) { FKalkulationsSchemaEinfacheKalkulationEnabled = v; }
    bool KalkulationsSchemaFormelToolEnabled() const { return FKalkulationsSchemaFormelToolEnabled; }
    void SetKalkulationsSchemaFormelToolEnabled(bool v) { FKalkulationsSchemaFormelToolEnabled = v; }
    bool KalkulationsSchemaSchweizLevel12Enabled() const { return FKalkulationsSchemaSchweizLevel12Enabled; }
    void SetKalkulationsSchemaSchweizLevel12Enabled(bool v) { FKalkulationsSchemaSchweizLevel12Enabled = v; }
    bool KalkulationsSchemaFormelToolSchweizEnabled() const { return FKalkulationsSchemaFormelToolSchweizEnabled; }
    void SetKalkulationsSchemaFormelToolSchweizEnabled(bool v) { FKalkulationsSchemaFormelToolSchweizEnabled = v; }
    bool KalkulationsSchemaFormelToolSchweizSupersimpleEnabled() const {
        return FKalkulationsSchemaFormelToolSchweizSupersimpleEnabled;
    }
    void SetKalkulationsSchemaFormelToolSchweizSupersimpleEnabled(bool v) {
        FKalkulationsSchemaFormelToolSchweizSupersimpleEnabled = v;
    }
    const QString &KalkulationsHinweise() const { return FKalkulationsHinweise; }
    void SetKalkulationsHinweise(const QString &v) { FKalkulationsHinweise = v; }
    bool KalkulationsSchemaEmpfVkAnzeigen() const { return FKalkulationsSchemaEmpfVkAnzeigen; }
    void SetKalkulationsSchemaEmpfVkAnzeigen(bool v) { FKalkulationsSchemaEmpfVkAnzeigen = v; }
    bool BonusfaehigPrisma() const { return FBonusfaehigPrisma; }
    void SetBonusfaehigPrisma(bool v) { FBonusfaehigPrisma = v; }
    bool BonusfaehigCylinder() const { return FBonusfaehigCylinder; }
    void SetBonusfaehigCylinder(bool v) { FBonusfaehigCylinder = v; }
    bool SplashBitmapVerwenden() const { return FSplashBitmapVerwenden; }
    void SetSplashBitmapVerwenden(bool v) { FSplashBitmapVerwenden = v; }
    const QString &VersionsInfoFreierText() const { return FVersionsInfoFreierText; }
    void SetVersionsInfoFreierText(const QString &v) { FVersionsInfoFreierText = v; }
    TDateTime VersionsInfoGueltigAb() const { return FVersionsInfoGueltigAb; }
    void SetVersionsInfoGueltigAb(TDateTime v) { FVersionsInfoGueltigAb = v; }
    TDateTime VersionsInfoGueltigBis() const { return FVersionsInfoGueltigBis; }
    void SetVersionsInfoGueltigBis(TDateTime v) { FVersionsInfoGueltigBis = v; }
    bool VersionsInfoHinweisAbgelaufenePreisliste() const { return FVersionsInfoHinweisAbgelaufenePreisliste; }
    void SetVersionsInfoHinweisAbgelaufenePreisliste(bool v) { FVersionsInfoHinweisAbgelaufenePreisliste = v; }
    double KalkulationStandardwerteCH_Bonus() const { return fKalkulationStandardwerteCH_Bonus; }
    void SetKalkulationStandardwerteCH_Bonus(double v) { fKalkulationStandardwerteCH_Bonus = v; }
    TColor SplashProgressbarColor() const { return fSplashProgressbarColor; }
    void SetSplashProgressbarColor(TColor v) { fSplashProgressbarColor = v; }

private:
    // Group 1..10 checked; the message names the getter or the setter.
    TColor Farbe(TRegisterFarbe aFarbe, int aGruppenNummer, bool aGetter) const;
    TColor &Farbe(TRegisterFarbe aFarbe, int aGruppenNummer, bool aGetter);

    std::array<double, kAufkleberCount> FAufkleberPosLinks{};
    std::array<double, kAufkleberCount> FAufkleberPosOben{};
    bool FBonusfaehigCylinder = false;
    bool FBonusfaehigPrisma = false;
    qint32 FJXgVersion = 0;
    std::unique_ptr<TStringList> fDruckKapitel;
    Tvsk6EvskUpdateType fEvskUpdateType = EutSetup;
    QString FKalkulationsHinweise;
    bool FKalkulationsSchemaEinfacheKalkulationEnabled = false;
    bool FKalkulationsSchemaEmpfVkAnzeigen = false;
    bool FKalkulationsSchemaFormelToolEnabled = true;
    bool FKalkulationsSchemaFormelToolSchweizEnabled = false;
    bool FKalkulationsSchemaSchweizLevel12Enabled = false;
    double fKalkulationStandardwerteCH_Bonus = 0;
    QString FNameUpdateDatei;
    std::array<std::array<TColor, kFarbgruppenCount>, kRegisterFarbenCount> fRegisterFarben{};
    TVsk6DesignerBaseObject *FRootObject = nullptr;
    bool FSeiteUebersichtAnzeigen = false;
    std::array<std::array<bool, kVariantenCount>, kSpeedSchalterCount> FSpeedSchalterEnabled{};
    std::array<std::array<std::unique_ptr<TPmxBitmap>, kSprachenCount>, kSpeedSchalterCount> FSpeedSchalterBitmap;
    std::array<qint32, kSpeedSchalterCount> FSpeedSchalterRegisterId{};
    std::array<std::unique_ptr<TPmxBitmap>, kVariantenCount> FSplashBitmapVariante;
    bool FSplashBitmapVerwenden = false;
    TColor fSplashProgressbarColor = 0;
    std::array<TjxLanguageType, kSprachenCount> FSprache{jxLtDe, jxLtEn, jxLtFr};
    std::array<QString, kVariantenCount> FEvskVariante;
    QString FUrljxgUpdateDatei;
    QString FUrljxgUpdateVersionDatei;
    QString FUrlOnlineInfo;
    QString FUrlUpdateDatei;
    QString FVersionsInfoFreierText;
    TDateTime FVersionsInfoGueltigAb = 0;
    TDateTime FVersionsInfoGueltigBis = 0;
    bool FVersionsInfoHinweisAbgelaufenePreisliste = false;
    // [layer][language][0 print, 1 electronic]
    std::array<std::array<std::array<bool, 2>, kSprachenCount>, kLayerCount> FLayerEnabled;
    std::array<std::array<bool, vsk6DesiPreisCount>, kLayerCount> FLayerFuerPreisVisible;
    std::array<QString, kLayerCount> FLayerHinweisText;
    std::array<std::array<QString, vsk6DesiPreisCount>, kSprachenCount> fPreisbezeichnung;
    bool FKalkulationsSchemaFormelToolSchweizSupersimpleEnabled = false;
};
