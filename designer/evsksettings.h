/*
 * Declares the settings object that the designer fills, queries and stores. Numbered settings sit
 * in fixed arrays behind accessors that count from 1, except for layers, which count from 0; the
 * plain ones have simple getters and setters. LoadFromIniStrings and SaveToIniStrings convert the
 * state from and to key lines, with the static key builders giving the names of many of them. The
 * object owns its bitmaps and the chapter list, but only points to the root object, which must be
 * set before a price label is asked for without a language.
 */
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
// A forward declaration is enough for the unique_ptr member as long as constructor and destructor
// are defined in the source file.
class TStringList;
class TVsk6DesignerBaseObject;

// The numbers are written to the file, so existing values must keep their meaning.
enum Tvsk6EvskUpdateType : quint8 { EutSetup = 0, EutDirect = 1 };

// One set of settings, usable right after construction. Setters change memory only; nothing
// reaches the key lines until SaveToIniStrings is called.
class Tvsk6EvskVorgaben {
public:
    static constexpr int kAufkleberCount = 10;
    static constexpr int kFarbgruppenCount = 10;
    static constexpr int kSpeedSchalterCount = 12;
    // Also bounds SetLayerToDesignBoard, so raising it lets that method switch further layers of
    // the container.
    static constexpr int kLayerCount = 17; // layers 0..16
    // The initializer of fSprache lists one language per position; with a higher count the added
    // positions would be value-initialized unless it is extended.
    static constexpr int kSprachenCount = 3;
    // SplashBitmapFilename has one case per variant and must grow with this count.
    static constexpr int kVariantenCount = 3;

    // The register colors of a color group, in the order of their keys.
    enum TRegisterColor : quint8 {
        rcBackground1,
        rcText1,
        rcBackground2,
        rcText2,
        rcSelectedBackground,
        rcSelectedText,
        rcHighlightedBackground,
        rcHighlightedText,
        rcTitleBar,
    };
    // Must equal the number of enumerators above: rcTitleBar is the last with value 8, hence 9. It
    // sizes the default table and the color array.
    static constexpr int kRegisterColorCount = 9;

    Tvsk6EvskVorgaben();
    ~Tvsk6EvskVorgaben();
    // Not copyable: the bitmaps and the chapter list have a single owner.
    Tvsk6EvskVorgaben(const Tvsk6EvskVorgaben &) = delete;
    Tvsk6EvskVorgaben &operator=(const Tvsk6EvskVorgaben &) = delete;

    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    // The pointer is not owned and not deleted here, so the root must outlive its use through
    // PreisbezeichnungExt.
    void SetRootObject(TVsk6DesignerBaseObject *value) { fRootObject = value; }

    // ---- key builders
    // "SpeedSchalter" + number, then "_" + variant for variants other than 1.
    static QString SpeedschalterIniString(int aSchalterNr, int aVariante);
    // Language 1 of the electronic output has the short form "Layer5Enabled"; other combinations
    // name language and output, as in "Layer5Sp2DruckEnabled".
    static QString LayerEnabledIniString(int aIndex, int aSprachNr, bool aEvsk);
    // Raises for an unknown price kind; the layer number goes into the key unchecked.
    static QString LayerLayerFuerPreisVisibleIniString(int aLayerIndex, Tvsk6DesiPreis aDesiPreis);
    // dpEK and dpVk share one key.
    static QString PreisbezeichnungIniStr(int aSpracheNr, Tvsk6DesiPreis aDesiPreis);
    // The group number ends the key; the title bar color lacks the word "Gruppe" before it.
    static QString RegisterColorIniString(TRegisterColor aColor, int aGruppenNummer);

    // ---- languages and variants
    TjxLanguageType GetSprache(int aIndex) const;
    // Positions 1 to 3; another index raises an exception, as in the getter.
    void SetSprache(int aIndex, TjxLanguageType Value);
    TjxLanguageType Sprache(int aIndex) const { return GetSprache(aIndex); }
    QString GetSpracheStr(int aIndex) const;
    void SetSpracheStr(int aIndex, const QString &Value);
    QString SpracheStr(int aIndex) const { return GetSpracheStr(aIndex); }
    // Counts different languages, so German, English and German again make 2.
    int SpracheCount() const;
    // The three languages in type order, each once.
    TjxLanguageTypeArray VerfuegbareSprachen() const;
    // An empty name of variant 1 reads "Standardvariante".
    QString GetEvskVariante(int aIndex) const;
    // An empty name takes variant 2 or 3 out of EvskVarianteToStringArray; variant 1 stays listed
    // under its substitute name.
    void SetEvskVariante(int aIndex, const QString &Value);
    QString EvskVariante(int aIndex) const { return GetEvskVariante(aIndex); }
    // The names in use, closed up; a position in the list does not give the variant number.
    QStringList EvskVarianteToStringArray() const;

    // ---- speed switches (1..12; variants and languages 1..3)
    bool GetSpeedSchalterEnabled(int aIndex, int aVariante) const;
    void SetSpeedSchalterEnabled(int aIndex, int aVariante, bool Value);
    // One picture per switch and language, returned as the owned object, so changes to it act on
    // the settings directly.
    TPmxBitmap &GetSpeedSchalterBitmap(int aIndex, int aSprachIndex) const;
    void SetSpeedSchalterBitmap(int aIndex, int aSprachIndex, const TPmxBitmap &Value);
    // One id per switch, shared by its variants.
    qint32 GetSpeedSchalterRegisterId(int aIndex) const;
    void SetSpeedSchalterRegisterId(int aIndex, qint32 Value);

    // ---- layers 0..16
    bool GetLayerEnabled(int aIndex, int aSprachNr, bool aEvsk) const;
    // aEvsk chooses the output: true for electronic, false for print. The two flags are
    // independent of each other.
    void SetLayerEnabled(int aIndex, int aSprachNr, bool aEvsk, bool Value);
    bool GetLayerFuerPreisVisible(int aLayerIndex, Tvsk6DesiPreis aDesiPreis) const;
    // Applies to the price kind in every language and output.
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

    // ---- register colors of the groups 1..10
    TColor GetRegisterFarbe1Hintergrund(int g) const { return RegisterColor(rcBackground1, g, true); }
    // The setters of this group assign through the reference from the private RegisterColor; a
    // group outside 1..10 raises before anything is changed.
    void SetRegisterFarbe1Hintergrund(int g, TColor v) { RegisterColor(rcBackground1, g, false) = v; }
    TColor GetRegisterFarbe1Schrift(int g) const { return RegisterColor(rcText1, g, true); }
    void SetRegisterFarbe1Schrift(int g, TColor v) { RegisterColor(rcText1, g, false) = v; }
    TColor GetRegisterFarbe2Hintergrund(int g) const { return RegisterColor(rcBackground2, g, true); }
    void SetRegisterFarbe2Hintergrund(int g, TColor v) { RegisterColor(rcBackground2, g, false) = v; }
    TColor GetRegisterFarbe2Schrift(int g) const { return RegisterColor(rcText2, g, true); }
    void SetRegisterFarbe2Schrift(int g, TColor v) { RegisterColor(rcText2, g, false) = v; }
    TColor GetRegisterFarbeAusgewaehltHintergrund(int g) const { return RegisterColor(rcSelectedBackground, g, true); }
    void SetRegisterFarbeAusgewaehltHintergrund(int g, TColor v) { RegisterColor(rcSelectedBackground, g, false) = v; }
    TColor GetRegisterFarbeAusgewaehltSchrift(int g) const { return RegisterColor(rcSelectedText, g, true); }
    void SetRegisterFarbeAusgewaehltSchrift(int g, TColor v) { RegisterColor(rcSelectedText, g, false) = v; }
    TColor GetRegisterFarbeHervorgehobenHintergrund(int g) const {
        return RegisterColor(rcHighlightedBackground, g, true);
    }
    void SetRegisterFarbeHervorgehobenHintergrund(int g, TColor v) {
        RegisterColor(rcHighlightedBackground, g, false) = v;
    }
    TColor GetRegisterFarbeHervorgehobenSchrift(int g) const { return RegisterColor(rcHighlightedText, g, true); }
    void SetRegisterFarbeHervorgehobenSchrift(int g, TColor v) { RegisterColor(rcHighlightedText, g, false) = v; }
    TColor GetTitelleisteFarbe(int g) const { return RegisterColor(rcTitleBar, g, true); }
    void SetTitelleisteFarbe(int g, TColor v) { RegisterColor(rcTitleBar, g, false) = v; }

    // ---- price labels (languages 1..3)
    QString GetPreisbezeichnung(int aSpracheNr, Tvsk6DesiPreis aDesiPreis) const;
    // Setting an empty label brings back the price kind's own text in PreisbezeichnungExt.
    void SetPreisbezeichnung(int aSpracheNr, Tvsk6DesiPreis aDesiPreis, const QString &Value);
    // The label, or the price kind's own text when it is empty.
    QString PreisbezeichnungExt(int aSpracheNr, Tvsk6DesiPreis aDesiPreis) const;
    // The same in the root's active language.
    QString PreisbezeichnungExt(Tvsk6DesiPreis aDesiPreis) const;

    // ---- splash pictures of the variants 1..3
    static QString SplashBitmapFilename(int aVariante);
    // The picture is owned here and can be changed through the reference, although the method is
    // const.
    TPmxBitmap &SplashBitmapVariante(int aVariante) const;

    // Gives direct access to the owned list; what a caller adds or removes is saved as it stands,
    // numbered by position.
    TStringList &DruckKapitel() const { return *fDruckKapitel; }

    // Overwrites the state, with defaults for most missing keys; register colors other than the
    // title bar keep their present value when their key is missing.
    void LoadFromIniStrings(const TStringList &aStrings);
    // The list becomes the key lines.
    void SaveToIniStrings(TStringList &aStrings) const;

    // ---- plain properties
    const QString &UrlOnlineInfo() const { return fUrlOnlineInfo; }
    void SetUrlOnlineInfo(const QString &v) { fUrlOnlineInfo = v; }
    Tvsk6EvskUpdateType EvskUpdateType() const { return fEvskUpdateType; }
    void SetEvskUpdateType(Tvsk6EvskUpdateType v) { fEvskUpdateType = v; }
    const QString &UrlUpdateDatei() const { return fUrlUpdateDatei; }
    void SetUrlUpdateDatei(const QString &v) { fUrlUpdateDatei = v; }
    const QString &NameUpdateDatei() const { return fNameUpdateDatei; }
    void SetNameUpdateDatei(const QString &v) { fNameUpdateDatei = v; }
    qint32 JXgVersion() const { return fJXgVersion; }
    void SetJXgVersion(qint32 v) { fJXgVersion = v; }
    const QString &UrljxgUpdateDatei() const { return fUrljxgUpdateDatei; }
    void SetUrljxgUpdateDatei(const QString &v) { fUrljxgUpdateDatei = v; }
    const QString &UrljxgUpdateVersionDatei() const { return fUrljxgUpdateVersionDatei; }
    void SetUrljxgUpdateVersionDatei(const QString &v) { fUrljxgUpdateVersionDatei = v; }
    bool SeiteUebersichtAnzeigen() const { return fSeiteUebersichtAnzeigen; }
    void SetSeiteUebersichtAnzeigen(bool v) { fSeiteUebersichtAnzeigen = v; }
    bool KalkulationsSchemaEinfacheKalkulationEnabled() const { return fKalkulationsSchemaEinfacheKalkulationEnabled; }
    // The setters of the calculation schemes do not switch each other off. Only loading does so,
    // which means that a combination set here can come back different after saving and loading.
    void SetKalkulationsSchemaEinfacheKalkulationEnabled(bool v) { fKalkulationsSchemaEinfacheKalkulationEnabled = v; }
    bool KalkulationsSchemaFormelToolEnabled() const { return fKalkulationsSchemaFormelToolEnabled; }
    void SetKalkulationsSchemaFormelToolEnabled(bool v) { fKalkulationsSchemaFormelToolEnabled = v; }
    bool KalkulationsSchemaSchweizLevel12Enabled() const { return fKalkulationsSchemaSchweizLevel12Enabled; }
    void SetKalkulationsSchemaSchweizLevel12Enabled(bool v) { fKalkulationsSchemaSchweizLevel12Enabled = v; }
    bool KalkulationsSchemaFormelToolSchweizEnabled() const { return fKalkulationsSchemaFormelToolSchweizEnabled; }
    void SetKalkulationsSchemaFormelToolSchweizEnabled(bool v) { fKalkulationsSchemaFormelToolSchweizEnabled = v; }
    bool KalkulationsSchemaFormelToolSchweizSupersimpleEnabled() const {
        return fKalkulationsSchemaFormelToolSchweizSupersimpleEnabled;
    }
    void SetKalkulationsSchemaFormelToolSchweizSupersimpleEnabled(bool v) {
        fKalkulationsSchemaFormelToolSchweizSupersimpleEnabled = v;
    }
    const QString &KalkulationsHinweise() const { return fKalkulationsHinweise; }
    // Not part of the key lines: neither LoadFromIniStrings nor SaveToIniStrings touches it. The
    // same holds for VersionsInfoFreierText.
    void SetKalkulationsHinweise(const QString &v) { fKalkulationsHinweise = v; }
    bool KalkulationsSchemaEmpfVkAnzeigen() const { return fKalkulationsSchemaEmpfVkAnzeigen; }
    void SetKalkulationsSchemaEmpfVkAnzeigen(bool v) { fKalkulationsSchemaEmpfVkAnzeigen = v; }
    bool BonusfaehigPrisma() const { return fBonusfaehigPrisma; }
    void SetBonusfaehigPrisma(bool v) { fBonusfaehigPrisma = v; }
    bool BonusfaehigCylinder() const { return fBonusfaehigCylinder; }
    void SetBonusfaehigCylinder(bool v) { fBonusfaehigCylinder = v; }
    bool SplashBitmapVerwenden() const { return fSplashBitmapVerwenden; }
    void SetSplashBitmapVerwenden(bool v) { fSplashBitmapVerwenden = v; }
    const QString &VersionsInfoFreierText() const { return fVersionsInfoFreierText; }
    void SetVersionsInfoFreierText(const QString &v) { fVersionsInfoFreierText = v; }
    TDateTime VersionsInfoGueltigAb() const { return fVersionsInfoGueltigAb; }
    void SetVersionsInfoGueltigAb(TDateTime v) { fVersionsInfoGueltigAb = v; }
    TDateTime VersionsInfoGueltigBis() const { return fVersionsInfoGueltigBis; }
    void SetVersionsInfoGueltigBis(TDateTime v) { fVersionsInfoGueltigBis = v; }
    bool VersionsInfoHinweisAbgelaufenePreisliste() const { return fVersionsInfoHinweisAbgelaufenePreisliste; }
    void SetVersionsInfoHinweisAbgelaufenePreisliste(bool v) { fVersionsInfoHinweisAbgelaufenePreisliste = v; }
    double KalkulationStandardwerteCH_Bonus() const { return fKalkulationStandardwerteCH_Bonus; }
    // Saved with two decimals, so finer digits are lost on the way through the file.
    void SetKalkulationStandardwerteCH_Bonus(double v) { fKalkulationStandardwerteCH_Bonus = v; }
    TColor SplashProgressbarColor() const { return fSplashProgressbarColor; }
    void SetSplashProgressbarColor(TColor v) { fSplashProgressbarColor = v; }

private:
    // Group 1..10 checked; the message names the getter or the setter.
    TColor RegisterColor(TRegisterColor aColor, int aGruppenNummer, bool aGetter) const;
    // Returns the array element itself, so that one range check serves reading and writing. The
    // const overload forwards to it.
    TColor &RegisterColor(TRegisterColor aColor, int aGruppenNummer, bool aGetter);

    std::array<double, kAufkleberCount> fAufkleberPosLinks{};
    std::array<double, kAufkleberCount> fAufkleberPosOben{};
    bool fBonusfaehigCylinder = false;
    bool fBonusfaehigPrisma = false;
    qint32 fJXgVersion = 0;
    // Created in the constructor and not replaced afterwards; loading refills the same list, so a
    // reference from DruckKapitel stays valid.
    std::unique_ptr<TStringList> fDruckKapitel;
    Tvsk6EvskUpdateType fEvskUpdateType = EutSetup;
    QString fKalkulationsHinweise;
    bool fKalkulationsSchemaEinfacheKalkulationEnabled = false;
    bool fKalkulationsSchemaEmpfVkAnzeigen = false;
    // On in a new object, which matches loading a list without any scheme key.
    bool fKalkulationsSchemaFormelToolEnabled = true;
    bool fKalkulationsSchemaFormelToolSchweizEnabled = false;
    bool fKalkulationsSchemaSchweizLevel12Enabled = false;
    double fKalkulationStandardwerteCH_Bonus = 0;
    QString fNameUpdateDatei;
    // Indexed by color, then by group minus 1. The zeros last only until the constructor fills in
    // the defaults.
    std::array<std::array<TColor, kFarbgruppenCount>, kRegisterColorCount> fRegisterColors{};
    // Null until SetRootObject is called; PreisbezeichnungExt without a language checks for that.
    TVsk6DesignerBaseObject *fRootObject = nullptr;
    // Differs from loading, where a missing key gives true.
    bool fSeiteUebersichtAnzeigen = false;
    std::array<std::array<bool, kVariantenCount>, kSpeedSchalterCount> fSpeedSchalterEnabled{};
    // Indexed by switch, then by language. The constructor creates each bitmap, and the accessors
    // count on none being null.
    std::array<std::array<std::unique_ptr<TPmxBitmap>, kSprachenCount>, kSpeedSchalterCount> fSpeedSchalterBitmap;
    std::array<qint32, kSpeedSchalterCount> fSpeedSchalterRegisterId{};
    // One picture per variant, not per language; created in the constructor too.
    std::array<std::unique_ptr<TPmxBitmap>, kVariantenCount> fSplashBitmapVariante;
    bool fSplashBitmapVerwenden = false;
    TColor fSplashProgressbarColor = 0;
    std::array<TjxLanguageType, kSprachenCount> fSprache{jxLtDe, jxLtEn, jxLtFr};
    // Holds the names as set; the substitute for an empty first name is added in GetEvskVariante,
    // not here.
    std::array<QString, kVariantenCount> fEvskVariante;
    QString fUrljxgUpdateDatei;
    QString fUrljxgUpdateVersionDatei;
    QString fUrlOnlineInfo;
    QString fUrlUpdateDatei;
    QString fVersionsInfoFreierText;
    TDateTime fVersionsInfoGueltigAb = 0;
    TDateTime fVersionsInfoGueltigBis = 0;
    bool fVersionsInfoHinweisAbgelaufenePreisliste = false;
    // [layer][language][0 print, 1 electronic]
    std::array<std::array<std::array<bool, 2>, kSprachenCount>, kLayerCount> fLayerEnabled;
    // Indexed by layer, then by price kind. Like fLayerEnabled it has no initializer and gets its
    // start value of true in the constructor.
    std::array<std::array<bool, vsk6DesiPreisCount>, kLayerCount> fLayerFuerPreisVisible;
    std::array<QString, kLayerCount> fLayerHinweisText;
    // Indexed by language, then by price kind. Each kind has its own entry in memory, even the two
    // that share a key in the file.
    std::array<std::array<QString, vsk6DesiPreisCount>, kSprachenCount> fPreisbezeichnung;
    bool fKalkulationsSchemaFormelToolSchweizSupersimpleEnabled = false;
};
