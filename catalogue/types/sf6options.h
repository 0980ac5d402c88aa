#pragma once
// SF6 line records of the coating, colour, combination, information and
// order-option members: "Options.Dat", "OptionsColor.Dat",
// "OptionsPrice.Dat", "Combination.Dat", "Information.Dat",
// "OrderOptions.Dat", "OrderOptionsRange.Dat", "OrderOptionsNames.Dat", and
// the readers of "Productgroup.Dat" and "CodeSubstitution.Dat". The field
// forms are those of the lens members (sf6lens.h); readers never raise.

#include "catalogue/types/enums.h"
#include "catalogue/types/orderoptionfields.h"
#include "catalogue/types/sf6version.h"
#include "foundation/color.h"
#include "foundation/serialdate.h"

#include <QString>
#include <QtGlobal>

#include <array>

struct TSf6DataOptions {
    QString EDVCode;
    QString Bezeichnung;
    TDateTime LieferbarAb = 0;
    TDateTime LieferbarBis = 0;
    Tvsk6MarkeEco MarkeEco{};
    Tvsk6MaterialSet MaterialSet;
    Tvsk6Entspiegelung Entspiegelung{};
    Tvsk6Farbe Farbe{};
    bool Phototrop = false;
    TVsk6Hartschicht Hart{};
    TVsk6Cleanschicht Clean{};
    bool UV = false;
    bool Verspiegelung = false;
    Tvsk6Endrandung Endrandung{};
    Tvsk6AbweichenderDurchmesser AbweichendeDurchmesser{};
    Tvsk6AbweichendeDicke AbweichendeDicke{};
    bool AbweichendeDurchbiegung = false;
    bool AbweichendeAddition = false;
    Tvsk6AbweichendeForm AbweichendeForm{};
    bool WirkungAusserhalbLieferbereich = false;
    bool Dezentration = false;
    bool PrismatischerHoehenausgleich = false;
    bool Mattieren = false;
    bool BeschichtungEntfernen = false;
    bool BiTorischeGlaeser = false;
    bool AussenTorischeGlaeser = false;
    Tvsk6OptionBonusfaehig Bonusfaehig{};
    bool Versicherung = false;
    Tvsk6Strasseneinschraenkung StvEinschraenkung{};
    qint32 Filterkategorie = 0;
    double UVKante = 0;
    double UVA = 0;
    double UVB = 0;
    double SphVon = 0;
    double SphBis = 0;
    // Diameters in mm.
    qint32 DMVon = 0;
    qint32 DMBis = 0;
    qint32 SortOrder = 0;
    QString KurzBezeichnung;
    qint32 FilterkategorieBelichtet = 0;
    bool Onlinebestellung = false;
    bool Polarisierend = false;
    bool Kontraststeigernd = false;
    bool Wellenfrontoptimierung = false;
    bool Branding = false;
    bool Blaulichtfilter = false;
    QString Gruppenbezeichnung;
    Tvsk6EinzelglasbestellungOptions Einzelglasbestellung{};
};

struct TSf6DataoptionsColor {
    QString EDVCodeColor;
    QString EDVCodeSchicht;
    QString Bezeichnung;
    // Absorption in per cent at the top and the bottom.
    qint32 AbsorptionOben = 0;
    qint32 AbsorptionUnten = 0;
    TColor rgboben = 0;
    TColor RGBMitte = 0;
    TColor rgbunten = 0;
    Tvsk6Strasseneinschraenkung StvEinschraenkung{};
    qint32 Filterkategorie = 0;
    double UVKante = 0;
    double UVA = 0;
    double UVB = 0;
};

struct TSf6DataoptionsPrice {
    QString EDVCodeSchicht;
    // The lens of a special price; empty for the general price.
    QString EDVCodeGlas;
    Tvsk6BeschichtungSphTor SphTor{};
    Tvsk6BeschichtungEinMehr EinMehr{};
    Tvsk6MaterialSet MaterialSet;
    // Index 0..4 stand for price fields 1..5.
    std::array<double, 5> Preis{};
};

struct TSf6DataCombination {
    QString EDVCode;
    Tvsk6Lieferbarkeit Lieferbarkeit{};
    QString EdvCodeSchicht1;
    QString EdvCodeSchicht2;
    QString EdvCodeSchicht3;
    QString EdvCodeFarbe;

    // Coating code 1, 2 or 3; another index raises.
    QString EDVCodeSchicht(int aIndex) const;
};

struct TSf6DataInformation {
    // 0 lens, 1 coating.
    qint32 ProduktTypGlasBesch = 0;
    QString EDVCode;
    Tvsk6InformationFieldType InfotypNr{};
    // Line number from 1.
    qint32 ZeilenNr = 0;
    QString InfoZeile;
};

struct TSf6DataOrderOptions {
    qint32 ProduktTypGlasBesch = 0;
    QString EDVCode;
    TvskxOrderOptionsFeldTypEnum FeldTyp{};
    // The ordering-channel number.
    qint32 Prioritaet = 0;
};

struct TSf6DataOrderOptionsRange {
    qint32 ProduktTypGlasBesch = 0;
    QString EDVCode;
    TvskxOrderOptionsFeldTypEnum FeldTyp{};
    double Min = 0;
    double Max = 0;
    double Stufe = 0;
};

struct TSf6DataOrderOptionsNames {
    TvskxOrderOptionsFeldTypEnum FeldTyp{};
    QString HerstellerBezeichnungLang;
    QString HerstellerBezeichnungKurz;
};

struct TSf6DataProductgroup {
    qint32 ProduktTypGlasBesch = 0;
    QString EDVCode;
    QString ProduktgruppenName;
};

struct TSf6DataCodeSubst {
    // 0 lens, 1 coating, 2 colour.
    qint32 ProduktTypGlasBesch = 0;
    QString EdvAlt;
    TVsk6CodeSubstAction Aktion{};
    QString EdvNeu1;
    QString EdvNeu2;
    QString EdvNeu3;
};

// False only for the kinds ooftPupillendurchmesser, ooftBeleuchtungsstaerke
// and ooftnvb before version 6.10.3.
bool Sf6OrderOptionsFeldTypErlaubt(TVsk6Sf6Version aVersion, TvskxOrderOptionsFeldTypEnum aFeldTyp);

// ---------------------------------------------------------------- readers

void Sf6LineToDataOptions(TSf6DataOptions &aData, const QString &aLine);
void Sf6LineToDataoptionsColor(TSf6DataoptionsColor &aData, const QString &aLine);
void Sf6LineToDataoptionsPrice(TSf6DataoptionsPrice &aData, const QString &aLine,
                               Tvsk6PricefieldDecimals aPriceFieldDecimals);
// A line that ends before column 26 stands for every colour ("***").
void Sf6LineToDataCombination(TSf6DataCombination &aData, const QString &aLine);
void Sf6LineToDataInformation(TSf6DataInformation &aData, const QString &aLine);
void Sf6LineToDataOrderOptions(TSf6DataOrderOptions &aData, const QString &aLine);
void Sf6LineToDataOrderOptionsRange(TSf6DataOrderOptionsRange &aData, const QString &aLine);
void Sf6LineToDataOrderOptionsNames(TSf6DataOrderOptionsNames &aData, const QString &aLine);
void Sf6LineToDataProductgroup(TSf6DataProductgroup &aData, const QString &aLine);
void Sf6LineToDataCodeSubst(TSf6DataCodeSubst &aData, const QString &aLine);

// ---------------------------------------------------------------- writers

// The values in column order; the columns of later versions are left off
// for earlier ones. The hard coat follows the version rule; a colour kind
// with a two-digit code is written as its base kind.
void Sf6DataOptionsToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const QString &aBezeichnung,
                          TDateTime aLieferbarAb, TDateTime aLieferbarBis, Tvsk6MarkeEco aMarkeEco,
                          const Tvsk6MaterialSet &aMaterialSet, Tvsk6Entspiegelung aEntspiegelung, Tvsk6Farbe aFarbe,
                          bool aPhototrop, TVsk6Hartschicht aHart, TVsk6Cleanschicht aClean, bool aUV,
                          bool aVerspiegelung, Tvsk6Endrandung aEndrandung,
                          Tvsk6AbweichenderDurchmesser aAbweichendeDurchmesser,
                          Tvsk6AbweichendeDicke aAbweichendeDicke, bool aAbweichendeDurchbiegung,
                          bool aAbweichendeAddition, Tvsk6AbweichendeForm aAbweichendeForm,
                          bool aWirkungAusserhalbLieferbereich, bool aDezentration,
                          bool aPrismatischerHoehenausgleich, bool aMattieren, bool aBeschichtungEntfernen,
                          bool aBiTorischeGlaeser, bool aAussenTorischeGlaeser, Tvsk6OptionBonusfaehig aBonusfaehig,
                          bool aVersicherung, Tvsk6Strasseneinschraenkung aStvEinschraenkung, int aFilterkategorie,
                          double aUVKante, double aUVA, double aUVB, double aSphVon, double aSphBis, int aDMVon,
                          int aDMBis, int aSortOrder, const QString &aKurzBezeichnung, int aFilterkategorieBelichtet,
                          bool aOnlinebestellung, bool aPolarisierend, bool aKontraststeigernd,
                          bool aWellenfrontoptimierung, const QString &aGruppenbezeichnung,
                          Tvsk6EinzelglasbestellungOptions aEinzelglasbestellung, bool aBranding,
                          bool aBlaulichtfilter, QString &aLine);
void Sf6DataoptionsColorToLine(TVsk6Sf6Version aVersion, const QString &aEDVCodeColor,
                               const QString &aEDVCodeSchicht, const QString &aBezeichnung, int aAbsorptionOben,
                               int aAbsorptionUnten, TColor aRgbOben, TColor aRgbMitte, TColor aRgbUnten,
                               Tvsk6Strasseneinschraenkung aStvEinschraenkung, int aFilterkategorie, double aUVKante,
                               double aUVA, double aUVB, QString &aLine);
// Trailing blanks are removed from the line.
void Sf6DataoptionsPriceToLine(TVsk6Sf6Version aVersion, const QString &aEDVCodeSchicht,
                               const QString &aEDVCodeGlas, Tvsk6BeschichtungSphTor aSphTor,
                               Tvsk6BeschichtungEinMehr aEinMehr, const Tvsk6MaterialSet &aMaterialSet,
                               Tvsk6PricefieldDecimals aPriceFieldDecimals, bool aPreis1Used, double aPreis1,
                               bool aPreis2Used, double aPreis2, bool aPreis3Used, double aPreis3, bool aPreis4Used,
                               double aPreis4, bool aPreis5Used, double aPreis5, QString &aLine);
void Sf6DataCombinationToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, Tvsk6Lieferbarkeit aLieferbarkeit,
                              const QString &aEdvCodeSchicht1, const QString &aEdvCodeSchicht2,
                              const QString &aEdvCodeSchicht3, const QString &aEdvCodeFarbe, QString &aLine);
// The text cut to 250 characters, without trailing blanks.
void Sf6DataInformationToLine(TVsk6Sf6Version aVersion, bool aIsBeschichtung, const QString &aEDVCode,
                              int aInfotypNr, int aZeilenNr, const QString &aInfoZeile, QString &aLine);
// An empty line for a field kind the version does not know and for the
// RK7-only kinds, which have no SF6 index; such lines belong in no member.
void Sf6DataOrderOptionsToLine(TVsk6Sf6Version aVersion, bool aIsBeschichtung, const QString &aEDVCode,
                               TvskxOrderOptionsFeldTypEnum aFeldTyp, int aPrioritaet, QString &aLine);
void Sf6DataOrderOptionsRangeToLine(TVsk6Sf6Version aVersion, bool aIsBeschichtung, const QString &aEDVCode,
                                    TvskxOrderOptionsFeldTypEnum aFeldTyp, double aMin, double aMax, double aStufe,
                                    QString &aLine);
void Sf6DataOrderOptionsNamesToLine(TVsk6Sf6Version aVersion, TvskxOrderOptionsFeldTypEnum aFeldTyp,
                                    const QString &aHerstellerBezeichnungKurz,
                                    const QString &aHerstellerBezeichnungLang, QString &aLine);
