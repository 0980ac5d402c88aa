#pragma once
// SF6 line records of the header and the lens members: "Head.dat",
// "LensType.Dat", "LensRange.Dat", "BaseCurve.Dat", "LensGeo.Dat" and
// "LensPrice.Dat". Each member has a plain record of one line's values, a
// reader that parses one line into it and a writer that formats one line
// from separate values (the export passes the catalogue's properties
// directly). Readers never raise; columns a version does not know are left
// off the end of the line.

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/sf6version.h"
#include "foundation/serialdate.h"

#include <QString>
#include <QtGlobal>

#include <array>

class TStringList;

struct TSf6DataHead {
    QString Version;
    QString SoftwareID;
    QString Comment;
    QString uidmanufacturer;
    QString uidpostedit;
    TDateTime GueltigAb = 0;
    TDateTime GueltigBis = 0;
    QString Land;
    QString SprachVersion;
    QString HerstellerCode;
    QString HerstellerSubCode;
    QString Herstellername;
    QString HerstellerSubname;
    // No key in the member: neither read nor written.
    QString Herstellername1;
    QString Herstellername2;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString PlzPf;
    QString Postfach;
    QString TelefonZentrale;
    QString FaxZentrale;
    QString TelefonBestellannahme;
    QString FaxBestellannahme;
    QString HerstellerMailTo;
    QString HerstellerUrl;
    bool PreisdefinitionCylinderPlus = false;
    // Cylinder-group base, cylinder groups 1 and 2, prism groups 1 to 5.
    qint32 ZB = 0;
    qint32 ZG1 = 0;
    qint32 ZG2 = 0;
    qint32 PG1 = 0;
    qint32 PG2 = 0;
    qint32 PG3 = 0;
    qint32 PG4 = 0;
    qint32 PG5 = 0;
    // Currency name and the name of its decimal unit.
    QString WaehrungVorKomma;
    QString WaehrungnachKomma;
    Tvsk6PricefieldDecimals PriceFieldDecimals = pfdTwoDecimals;
    // Index 0..4 stand for price fields 1..5.
    std::array<Tvsk6PreisFeldTyp, 5> Preisfeldtyp{};
    std::array<QString, 5> PreisfeldBezeichnung;
    qint32 Zeichensatz = 0;
    QString XfdfPdfFilename;
    QString XfdfFilename;
};

struct TSf6DataLensType {
    QString EDVCode;
    QString Bezeichnung;
    TDateTime LieferbarAb = 0;
    TDateTime LieferbarBis = 0;
    Tvsk6Einmehrstaerken EinMehrstaerken{};
    bool Ausgleich = false;
    qint32 AusgleichKonditionGlas = 0;
    qint32 AusgleichKonditionBesch = 0;
    Tvsk6MarkeEco MarkeEco{};
    Tvsk6Material Material{};
    double Brechungsindex = 0;
    double dichte = 0;
    double abbe = 0;
    TVsk6Asphaerisch asphaerisch{};
    bool LentiGlas = false;
    bool HauptschnittInklAdd = false;
    bool WellenfrontOptimierungInkl = false;
    bool BlaulichtfilterInkl = false;
    Tvsk6Entspiegelung Entspiegelung{};
    Tvsk6Farbe Farbe{};
    bool Phototrop = false;
    TVsk6Hartschicht Hart{};
    TVsk6Cleanschicht Clean{};
    bool UV = false;
    bool Verspiegelt = false;
    bool MDM = false;
    Tvsk6AbweichendeDM AbweichendeDM{};
    bool AbweichendeDicke = false;
    bool Versicherung = false;
    bool PrismaInkl = false;
    qint32 Filterkategorie = 0;
    Tvsk6Strasseneinschraenkung StvEinschraenkung{};
    double UVKante = 0;
    double UVA = 0;
    double UVB = 0;
    bool ErweiterteGarantie = false;
    Tvsk6Einzelglasbestellung Einzelglasbestellung{};
    bool TravelerService = false;
    qint32 SortOrder = 0;
    QString KurzBezeichnung;
    qint32 FilterkategorieBelichtet = 0;
    Tvsk6OfficeGlasAddDeg OfficeGlasAddDeg{};
    bool Polarisierend = false;
    bool Kontraststeigernd = false;
};

struct TSf6DataLensRange {
    QString EDVCode;
    Tvsk6Durchmesser dm;
    double SphVon = 0;
    double SphBis = 0;
    double CylVon = 0;
    double CylBis = 0;
    // Cylinder part of the power.
    qint32 CylWirkVon = 0;
    qint32 CylWirkBis = 0;
    double PrismaBis = 0;
    double AddVon = 0;
    double AddBis = 0;
    Tvsk6WirkAddStufe AddStufe{};
    // Coating codes included in the range.
    QString SchichtCode1;
    QString SchichtCode2;
    QString SchichtCode3;
    QString SchichtCode4;
    QString SchichtCode5;
    bool SchichtImPreis = false;
    TDateTime LieferbarAb = 0;
    TDateTime LieferbarBis = 0;
    bool Lagerglas = false;
    qint32 Lieferzeit = 0;
    bool Bonusfaehig = false;
    bool DFUERabatt = false;
    bool Onlinebestellung = false;
    qint32 LieferbereichIndex = 0;
    Tvsk6Durchmesser KleinsterDM;
    qint32 AbstufungZumKleinstenDM = 0;
    Tvsk6WirkAddStufe SphStufe{};
    Tvsk6WirkAddStufe CylStufe{};
    qint32 KleinsteDezentration = 0;
};

struct TSf6DataBaseCurve {
    QString EDVCode;
    Tvsk6Durchmesser dm;
    double SphVon = 0;
    double SphBis = 0;
    double CylVon = 0;
    double CylBis = 0;
    qint32 CylWirkVon = 0;
    qint32 CylWirkBis = 0;
    double Basiskurve = 0;
    Tvsk6Durchmesser KleinsterDM;
    qint32 AbstufungZumKleinstenDM = 0;
};

struct TSf6DataLensGeo {
    QString EDVCode;
    Tvsk6GeoDurchmesser DurchmesserEigenschaft{};
    Tvsk6Durchmesser dm;
    double DmVerikaleHalbachse = 0;
    double DmHorizontaleHalbachse = 0;
    bool WirkungKomplett = false;
    double WirkungSHvon = 0;
    double WirkungSHBis = 0;
    double VertAbstFernbezugspunkt = 0;
    double HoriAbstFernbezugspunkt = 0;
    TvskXNahteiltyp Nahteiltyp{};
    double VertAbstTrennkante = 0;
    double HoriAbstTrennkante = 0;
    double VertAbstMittelpunktNahteil = 0;
    double UntererRadiusNahteil = 0;
    double ObererRadiusNahteil = 0;
    double BreiteNahteil = 0;
    double HoeheNahteil = 0;
    double HoeheZwischenteil = 0;
    double VertAbstZentrierKreuzFerne = 0;
    Tvsk6Blickrichtung Blickrichtung{};
    double MinVertAbstNahbezugspunkt = 0;
    double MaxVertAbstNahbezugspunkt = 0;
    double MinHoriAbstNahbezugspunkt = 0;
    double MaxHoriAbstNahbezugspunkt = 0;
    qint32 KleinsteDezentration = 0;
    double MinHoriAbstFernbezugspunkt = 0;
    double MinVertAbstZentrierKreuzFerne = 0;
};

struct TSf6DataLensPrice {
    QString EDVCode;
    Tvsk6Durchmesser dm;
    qint32 SphGruppe = 0;
    qint32 CylGruppe = 0;
    qint32 LieferbereichIndex = 0;
    // Index 0..4 stand for price fields 1..5.
    std::array<double, 5> Preis{};
};

// ---------------------------------------------------------------- header

// Every line's key (columns 1-30) and value (31-280), each without trailing
// blanks; keys compare ignoring case, a repeated key takes its last value
// and fields without a key keep what the record held.
void Sf6StringsToDataHead(TSf6DataHead &aHead, const TStringList &aLines);
// Empties the list, then adds the 49 key lines.
void Sf6DataHeadToStrings(const TSf6DataHead &aHead, TStringList &aLines);

// ---------------------------------------------------------------- lens lines

void Sf6LineToDataLensType(TSf6DataLensType &aData, const QString &aLine);
// The values in column order. The hard coat follows the version rule; a
// colour kind with a two-digit code is written as its base kind.
void Sf6DataLensTypeToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const QString &aBezeichnung,
                           TDateTime aLieferbarAb, TDateTime aLieferbarBis, Tvsk6Einmehrstaerken aEinMehrstaerken,
                           bool aAusgleich, int aAusgleichKonditionGlas, int aAusgleichKonditionBesch,
                           Tvsk6MarkeEco aMarkeEco, Tvsk6Material aMaterial, double aBrechungsindex, double aDichte,
                           double aAbbe, TVsk6Asphaerisch aAsphaerisch, bool aLentiGlas,
                           Tvsk6Entspiegelung aEntspiegelung, Tvsk6Farbe aFarbe, bool aPhototrop,
                           TVsk6Hartschicht aHart, TVsk6Cleanschicht aClean, bool aUV, bool aVerspiegelt, bool aMDM,
                           Tvsk6AbweichendeDM aAbweichendeDM, bool aAbweichendeDicke, bool aVersicherung,
                           bool aPrismaInkl, int aFilterkategorie, Tvsk6Strasseneinschraenkung aStvEinschraenkung,
                           double aUVKante, double aUVA, double aUVB, bool aErweiterteGarantie,
                           Tvsk6Einzelglasbestellung aEinzelglasbestellung, bool aTravelerService, int aSortOrder,
                           const QString &aKurzBezeichnung, int aFilterkategorieBelichtet,
                           Tvsk6OfficeGlasAddDeg aOfficeGlasAddDeg, bool aPolarisierend, bool aKontraststeigernd,
                           bool aHauptschnittInklAdd, bool aWellenfrontOptimierungInkl, bool aBlaulichtfilterInkl,
                           QString &aLine);

void Sf6LineToDataLensRange(TSf6DataLensRange &aData, const QString &aLine);
void Sf6DataLensRangeToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const Tvsk6Durchmesser &aDm,
                            double aSphVon, double aSphBis, double aCylVon, double aCylBis, int aCylWirkVon,
                            int aCylWirkBis, double aPrismaBis, double aAddVon, double aAddBis,
                            Tvsk6WirkAddStufe aAddStufe, const QString &aSchichtCode1, const QString &aSchichtCode2,
                            const QString &aSchichtCode3, const QString &aSchichtCode4, const QString &aSchichtCode5,
                            bool aSchichtImPreis, TDateTime aLieferbarAb, TDateTime aLieferbarBis, bool aLagerglas,
                            int aLieferzeit, bool aBonusfaehig, bool aDFUERabatt, bool aOnlinebestellung,
                            int aLieferbereichIndex, const Tvsk6Durchmesser &aKleinsterDM,
                            int aAbstufungZumKleinstenDM, Tvsk6WirkAddStufe aSphStufe, Tvsk6WirkAddStufe aCylStufe,
                            int aKleinsteDezentration, QString &aLine);

void Sf6LineToDataBaseCurve(TSf6DataBaseCurve &aData, const QString &aLine);
void Sf6DataBaseCurveToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const Tvsk6Durchmesser &aDm,
                            double aSphVon, double aSphBis, double aCylVon, double aCylBis, int aCylWirkVon,
                            int aCylWirkBis, double aBasiskurve, const Tvsk6Durchmesser &aKleinsterDM,
                            int aAbstufungZumKleinstenDM, QString &aLine);

void Sf6LineToDataLensGeo(TSf6DataLensGeo &aData, const QString &aLine);
// The values in column order (the maximum near distances before the
// minimum ones). Fields of a focal kind other than the lens's are written
// as 0; the version does not change this line.
void Sf6DataLensGeoToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, Tvsk6Einmehrstaerken aEinMehrstaerken,
                          Tvsk6GeoDurchmesser aDurchmesserEigenschaft, const Tvsk6Durchmesser &aDm,
                          bool aWirkungKomplett, double aWirkungSHvon, double aWirkungSHBis,
                          double aDmVerikaleHalbachse, double aDmHorizontaleHalbachse, TvskXNahteiltyp aNahteiltyp,
                          double aVertAbstFernbezugspunkt, double aHoriAbstFernbezugspunkt,
                          double aVertAbstTrennkante, double aHoriAbstTrennkante, double aVertAbstMittelpunktNahteil,
                          double aUntererRadiusNahteil, double aObererRadiusNahteil, double aBreiteNahteil,
                          double aHoeheNahteil, double aHoeheZwischenteil, double aVertAbstZentrierKreuzFerne,
                          Tvsk6Blickrichtung aBlickrichtung, double aMaxVertAbstNahbezugspunkt,
                          double aMinVertAbstNahbezugspunkt, double aMaxHoriAbstNahbezugspunkt,
                          double aMinHoriAbstNahbezugspunkt, int aKleinsteDezentration,
                          double aMinHoriAbstFernbezugspunkt, double aMinVertAbstZentrierKreuzFerne, QString &aLine);

// The version text of a header, "major.minor.patch", as the number
// major * 1000000 + minor * 1000 + patch. Missing or unreadable parts count 0;
// minor and patch are held to 0..999 and major to 0..kSf6MaxMajorVersion, so
// that no part reaches into another or overflows and the numbers keep the
// versions' order.
inline constexpr qint64 kSf6MaxMajorVersion = 999'999'999;
qint64 Sf6FileVersionNumber(const QString &aVersion);

// aFileVersionNumber is Sf6FileVersionNumber of the file's header; below
// 6009000 the line has the old layout (four-character diameter). Groups
// above 49 (sphere) and 9 (cylinder) are clamped.
void Sf6LineToDataLensPrice(TSf6DataLensPrice &aData, const QString &aLine,
                            Tvsk6PricefieldDecimals aPriceFieldDecimals, qint64 aFileVersionNumber);
// Per price field whether it is used and its price; unused fields are
// blank. Trailing blanks are removed from the line.
void Sf6DataLensPriceToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const Tvsk6Durchmesser &aDm,
                            int aSphGruppe, int aCylGruppe, int aLieferbereichIndex, bool aPreis1Used,
                            double aPreis1, bool aPreis2Used, double aPreis2, bool aPreis3Used, double aPreis3,
                            bool aPreis4Used, double aPreis4, bool aPreis5Used, double aPreis5,
                            Tvsk6PricefieldDecimals aPriceFieldDecimals, TDateTime aLieferbarAb,
                            TDateTime aLieferbarBis, QString &aLine);
