/*
 * Turns a page variable's display kind and extra into the text to show. GetTextData picks the
 * source by kind and derives the slot number from the enum value; LensText and SurchargeText then
 * choose by extra. The slots hold codes, so names, prices and properties are looked up in the
 * document's catalogue on each call, and nothing is kept between calls. Titles, free texts and
 * page properties come from the page variables alone and work without a document. The functions
 * that set a name go the other way and store the code found for it.
 */
#include "designer/pagevariabletexts.h"

#include "designer/baseobject.h"
#include "designer/pagevariables.h"
#include "designer/pricesettings.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/info.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/convert.h"

#include <algorithm>

namespace {

using Z = TPmxVSKSeitenvariableAnzeigetypZusatz;

Tvsk6Dataobject &Catalogue(const TPageVariables &aSv) { return *aSv.Vsk6DesignerBaseObject()->Vsk6Dataobject(); }
const Tvsk6DesignerPresetObject &Preset(const TPageVariables &aSv) {
    return *aSv.Vsk6DesignerBaseObject()->EvskPreset();
}
QString WithDecimalSeparator(const TPageVariables &aSv, const QString &aText) {
    return Preset(aSv).UpdateKommaseparator(aText);
}

// The position (from 0) of the extra in the run starting at aErstes, -1 outside the run of aAnzahl.
int InRun(Z aZusatz, Z aErstes, int aAnzahl) {
    // Rests on the extras of a run being numbered without gaps. In a run of 8 the first extra
    // gives 0, the eighth 7 and the next one -1.
    const int k = int(aZusatz) - int(aErstes);
    return k >= 0 && k < aAnzahl ? k : -1;
}

QString LineOf(const QString &aText, int aZeile) {
    const QStringList zeilen = QString(aText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                   .split(QLatin1Char('\n'));
    return aZeile >= 1 && aZeile <= zeilen.size() ? zeilen[aZeile - 1] : QString();
}

QString InfoTextOf(const Tvsk6DataInfo &aInfo, Z aZusatz) {
    const int art = InfozeileIndexFromPmxVskSVATZ(aZusatz);
    return art ? aInfo.GetInfotext(1, static_cast<Tvsk6InformationFieldType>(art)) : QString();
}

QString SignedText(double aWert) { return FloatToStrDecimals(2, true, false, aWert); }

// ---- lens texts

// The smallest and largest values of the power ranges that have the diameter.
struct TDiameterRange {
    // The start values lie beyond the expected powers, so the first match replaces them. With
    // ranges -6 to 0 and -2 to +4, SphVon ends as -6 and SphBis as 4.
    double SphVon = 100, SphBis = -100, CylBis = -100, AddVon = 100, AddBis = -100;
    bool Found = false;
};

TDiameterRange RangeOf(const Tvsk6DataGlas &aGlas, const Tvsk6Durchmesser &aDm) {
    TDiameterRange b;
    const Tvsk6DataGlasWirkungsListe &wirkungen = aGlas.WirkungsListe();
    for (int r = 0; r < wirkungen.Count(); ++r) {
        const Tvsk6DataGlasWirkung *w = wirkungen.Items(r);
        if (!w->DM().SameAs(aDm)) continue;
        b.Found = true;
        b.SphVon = std::min(b.SphVon, w->sphVon());
        b.SphBis = std::max(b.SphBis, w->sphbis());
        b.CylBis = std::max(b.CylBis, w->CylBisSF6());
        b.AddVon = std::min(b.AddVon, w->AddVon());
        b.AddBis = std::max(b.AddBis, w->AddBis());
    }
    // Without a match the start values 100 and -100 would remain and pass for a real range.
    if (!b.Found) b = {0, 0, 0, 0, 0, false};
    return b;
}

// Takes the base price for the group pair s and c, adds the surcharges of the combination and
// multiplies by the slot's factor: 100 plus a surcharge of 20 at factor 1.5 gives 180. The factor
// comes last and so applies to the surcharges too.
QString LensPriceText(const TPageVariables &aSv, const Tvsk6DataGlas &aGlas, int i, int s, int c,
                      TPmxVSKSeitenvariableAnzeigetypPreiskombination aKombination) {
    const int id = PreisbezeichnungIdFromPreisfeld(aSv, aSv.GetGlasPreiszuordnungsNr(i));
    const int sph = aGlas.Preisgruppen().SphByIndex(s);
    const int cyl = aGlas.Preisgruppen().CylByIndex(c);
    Tvsk6DataGlasPreisListe &preise = aGlas.GlasPreisListe();
    double wert = preise.GetGlaspreisValue(sph, cyl, aSv.GetGlasDurchmesser(i), id, 0, true);
    // The alternative diameter counts only when the first one has no price. Should both give zero,
    // the block below is skipped, so a lens without a price does not show the sum of its
    // surcharges.
    if (doubZero(wert)) wert = preise.GetGlaspreisValue(sph, cyl, aSv.GetGlasDurchmesserAlternativ(i), id, 0, true);
    if (!doubZero(wert)) {
        const Tvsk6BeschichtungSphTor sphTor = cyl <= 0 ? bstSphaerisch : bstTorisch;
        const QString ziffern = QString::number(CodeFromPmxVskSVATPK(aKombination));
        const QString glasEdv = aSv.GetGlasEDV(i);
        // Each decimal digit of the code names a surcharge: 13 adds surcharges 1 and 3. Order and
        // repeats make no difference, and digits outside 1 to 5 add nothing.
        for (int k = 1; k <= TPageVariables::kGlasZuschlagCount; ++k)
            if (ziffern.contains(QChar(u'0' + k)))
                wert += Catalogue(aSv).Beschichtungsliste().GetBeschichtungspreisMitGlasEdvValue(
                    aSv.GetGlasZuschlagEdv(k, i), sphTor, id, glasEdv);
    }
    return WithDecimalSeparator(aSv, FloatToStrDecimals(Preset(aSv).Nachkommastellen(), false, false,
                                                        wert * aSv.GetGlasPreismultiplikator(i)));
}

QString LensText(const TPageVariables &aSv, int i, Z aZusatz, int aInfozeile,
                 TPmxVSKSeitenvariableAnzeigetypPreiskombination aKombination) {
    // Extras that need no lens object come first, so a slot whose code is not in the catalogue
    // still shows its titles, code and diameter.
    int k;
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasTitel1, TPageVariables::kGlasTitelCount)) >= 0)
        return aSv.GetGlasTitel(k + 1, i);
    switch (aZusatz) {
    case PmxVSKSVATZGlasName: return GetGlasName(aSv, i);
    case PmxVSKSVATZGlasEDV: return aSv.GetGlasEDV(i);
    case PmxVSKSVATZGlasEDV123: return aSv.GetGlasEDV(i).left(3);
    case PmxVSKSVATZGlasEDV456: return aSv.GetGlasEDV(i).mid(3, 3);
    case PmxVSKSVATZGlasDurchmesser: return aSv.GetGlasDurchmesserStr(i);
    default: break;
    }
    // Ten extras in pairs of name and code: position 3 is odd and gives the code of surcharge 3 /
    // 2 + 1 = 2.
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasZuschlagname1, 2 * TPageVariables::kGlasZuschlagCount)) >= 0)
        return k % 2 == 0 ? GetGlasZuschlagName(aSv, k / 2 + 1, i) : aSv.GetGlasZuschlagEdv(k / 2 + 1, i);

    const Tvsk6DataGlas *glas = SlotLens(aSv, i);
    if (!glas) return QString();
    // Eight sphere groups with four cylinder groups each, the cylinder running fastest: position 6
    // gives s = 2 and c = 3.
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasPreisS1C1, 32)) >= 0)
        return LensPriceText(aSv, *glas, i, k / 4 + 1, k % 4 + 1, aKombination);
    const auto gruppe = [](int aGruppe) { return aGruppe < 0 ? QString() : QString::number(aGruppe); };
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasSphS1, 8)) >= 0) return gruppe(glas->Preisgruppen().SphByIndex(k + 1));
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasCylC1, 4)) >= 0) return gruppe(glas->Preisgruppen().CylByIndex(k + 1));
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasDurchmesser1, 8)) >= 0)
        return LensDiameterNr(aSv, *glas, i, k + 1).AsString();
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasDurchmesserElliptischText1, 8)) >= 0) {
        // The flag is switched on this local copy to try the same size as round and as elliptical;
        // the texts chosen by the outcome are page-wide.
        Tvsk6Durchmesser dm = LensDiameterNr(aSv, *glas, i, k + 1);
        dm.felliptisch = false;
        const bool rund = glas->WirkungsListe().GlasdurchmesserVorhanden(dm);
        dm.felliptisch = true;
        const bool elliptisch = glas->WirkungsListe().GlasdurchmesserVorhanden(dm);
        if (rund && elliptisch) return aSv.DurchmesserVorgabeTextRundElliptisch();
        if (elliptisch) return aSv.DurchmesserVorgabeTextNurElliptisch();
        if (rund) return aSv.DurchmesserVorgabeTextNurRund();
        return QString();
    }
    // the extremes of the ranges of diameter n
    for (int art = 0; art < 5; ++art) {
        // The order here, in werte and in the plus rule must agree, as art selects in all three.
        static constexpr Z kErste[] = {PmxVSKSVATZGlasDurchmesserSphVon1, PmxVSKSVATZGlasDurchmesserSphBis1,
                                       PmxVSKSVATZGlasDurchmesserCylBis1, PmxVSKSVATZGlasDurchmesserAddVon1,
                                       PmxVSKSVATZGlasDurchmesserAddBis1};
        if ((k = InRun(aZusatz, kErste[art], 8)) < 0) continue;
        const Tvsk6Durchmesser dm = LensDiameterNr(aSv, *glas, i, k + 1);
        if (dm.fdm1 == 0) return QString();
        const TDiameterRange b = RangeOf(*glas, dm);
        const double werte[] = {b.SphVon, b.SphBis, b.CylBis, b.AddVon, b.AddBis};
        // Sphere values ask for a plus sign, the cylinder only if the preset says so, the
        // additions not at all.
        const bool plus = art < 2 || (art == 2 && Preset(aSv).PlusCylZeigen());
        return WithDecimalSeparator(aSv, FloatToStrDecimals(2, plus, false, werte[art]));
    }
    // the n-th power range in list order
    const Tvsk6DataGlasWirkungsListe &wirkungen = glas->WirkungsListe();
    // Counts from 0 and gives null past the end of the list. Here each power range stands for
    // itself, unlike above, where the ranges of one diameter are merged.
    const auto wirkung = [&](int n) { return n < wirkungen.Count() ? wirkungen.Items(n) : nullptr; };
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasWirkungSphVonBis1, 8)) >= 0) {
        const Tvsk6DataGlasWirkung *w = wirkung(k);
        return w ? SignedText(w->sphVon()) + QStringLiteral(" bis ") + SignedText(w->sphbis()) : QString();
    }
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasWirkungSphVon1, 8)) >= 0)
        return wirkung(k) ? SignedText(wirkung(k)->sphVon()) : QString();
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasWirkungSphBis1, 8)) >= 0)
        return wirkung(k) ? SignedText(wirkung(k)->sphbis()) : QString();
    if ((k = InRun(aZusatz, PmxVSKSVATZGlasWirkungDM1, 8)) >= 0)
        return wirkung(k) ? QStringLiteral("Ø") + wirkung(k)->DM().AsString() : QString();

    const Tvsk6DesignerPresetObject &preset = Preset(aSv);
    switch (aZusatz) {
    case PmxVSKSVATZGlasEigenschaftBrechungsIndex:
        return WithDecimalSeparator(aSv, glas->BrechungsindexStr(preset.NachkommastellenBrechungsindex()));
    case PmxVSKSVATZGlasEigenschaftAbbe:
        return WithDecimalSeparator(aSv, glas->abbeStr(preset.NachkommastellenAbbeZahl()));
    case PmxVSKSVATZGlasEigenschaftDichte:
        return WithDecimalSeparator(aSv, glas->DichteStr(false, preset.NachkommastellenDichte()));
    case PmxVSKSVATZGlasEigenschaftUVA: return WithDecimalSeparator(aSv, glas->UVAStr(false, 0));
    case PmxVSKSVATZGlasEigenschaftUVKante: return WithDecimalSeparator(aSv, glas->UVKanteStr(false));
    default: break;
    }
    if (InfozeileIndexFromPmxVskSVATZ(aZusatz)) return LineOf(InfoTextOf(glas->Info(), aZusatz), aInfozeile);
    return QString();
}

// ---- surcharge texts

QString SurchargePriceText(const TPageVariables &aSv, int j) {
    double wert = 0;
    Tvsk6Dataobject &katalog = Catalogue(aSv);
    // Lens slot 1 decides this price property for the surcharges of the page, whatever j is;
    // without a lens there it is bemEgal.
    const Tvsk6DataGlas *glas1 = SlotLens(aSv, 1);
    const Tvsk6BeschichtungEinMehr einMehr =
        glas1 ? vsk6BeschichtungEinMehrFromEinmehrstaerken(glas1->EinMehrstaerken()) : bemEgal;
    if (Tvsk6DataBeschichtung *besch = katalog.Beschichtungsliste().BeschichtungsObjectByEdvCode(aSv.GetZuschlagEdv(j), 1)) {
        const int id = PreisbezeichnungIdFromPreisfeld(aSv, aSv.GetZuschlagPreiszuordnungsNr(j));
        Tvsk6DataBeschichtungspreisListe &preise = besch->BeschichtungsPreisListe();
        const auto wertFuer = [&](Tvsk6BeschichtungSphTor aSphTor) {
            return preise.GetBeschichtungspreisValueEgalVerwenden(
                QString(), TvskxBeschichtungsPreisSf6Prop::create(aSv.GetZuschlagMaterial(j), aSphTor, einMehr, QString()),
                id, true);
        };
        wert = wertFuer(bstEgal);
        // With no price under bstEgal, the spherical and toric prices are used only if they agree:
        // 20 and 20 give 20, but 20 and 25 give 0, as one text cannot show both.
        if (doubZero(wert)) {
            const double sph = wertFuer(bstSphaerisch);
            const double tor = wertFuer(bstTorisch);
            wert = doubZero(sph - tor) ? sph : 0.0;
        }
    }
    // A surcharge code that is not in the catalogue arrives here with 0 and shows as a formatted
    // zero, not as an empty text.
    return WithDecimalSeparator(aSv, FloatToStrDecimals(Preset(aSv).Nachkommastellen(), false, false,
                                                        wert * aSv.ZuschlagPreismultiplikatorAlle()));
}

QString SurchargeText(const TPageVariables &aSv, int j, Z aZusatz, int aInfozeile) {
    switch (aZusatz) {
    case PmxVSKSVATZZuschlagName: return GetZuschlagName(aSv, j);
    case PmxVSKSVATZZuschlagEDV: return aSv.GetZuschlagEdv(j);
    case PmxVSKSVATZZuschlagPreis: return SurchargePriceText(aSv, j);
    case PmxVSKSVATZZuschlagTitel1: return aSv.GetZuschlagTitel(1, j);
    case PmxVSKSVATZZuschlagTitel2: return aSv.GetZuschlagTitel(2, j);
    default: break;
    }
    if (InfozeileIndexFromPmxVskSVATZ(aZusatz)) return LineOf(GetZuschlagInfotext(aSv, j, aZusatz), aInfozeile);
    return QString();
}

} // namespace

QString GetTextData(const TPageVariables &aSv, TPmxVSKSeitenvariableAnzeigetyp aAnzeigetyp, Z aZusatz,
                    int aInfozeilennummer, TPmxVSKSeitenvariableAnzeigetypPreiskombination aPreiskombination) {
    if (aZusatz == PmxVSKSVATZNichtDefiniert) return QStringLiteral("SV-Daten");
    // The distance from the first lens kind plus 1 is the slot number, so the kinds have to be
    // numbered without gaps; the surcharge kinds below work alike.
    if (IsLensKind(aAnzeigetyp))
        return LensText(aSv, aAnzeigetyp - PmxVSKSVATGlas1 + 1, aZusatz, aInfozeilennummer, aPreiskombination);
    if (IsSurchargeKind(aAnzeigetyp))
        return SurchargeText(aSv, aAnzeigetyp - PmxVSKSVATZuschlag1 + 1, aZusatz, aInfozeilennummer);
    if (aAnzeigetyp == PmxVSKSVATFreitext) {
        // This run has nine rows per column, hence the divisor 9 and not kFreeTextRows: position
        // 13 gives column 2, row 5.
        const int k = InRun(aZusatz, PmxVSKSVATZFreitextS1Z1, 45);
        return k >= 0 ? aSv.GetFreiText(k / 9 + 1, k % 9 + 1) : QString();
    }
    if (aAnzeigetyp == PmxVSKSVATSeitenEigenschaften) return aSv.SeitenEigenschaftenFromAnzeigetypZusatz(aZusatz);
    return QString();
}

// Null when the catalogue has no lens with the slot's code; the callers here test for it.
Tvsk6DataGlas *SlotLens(const TPageVariables &aSv, int i) {
    return Catalogue(aSv).Glasliste().GlasObjectByEdvCode(aSv.GetGlasEDV(i), 1);
}

QString GetGlasName(const TPageVariables &aSv, int i) {
    return Catalogue(aSv).Glasliste().GlasnameByEdvCode(aSv.GetGlasEDV(i), 1, blkLang);
}

// Only the code is stored, so whatever the lookup returns for the name replaces the previous code,
// even if the name is unknown.
void SetGlasName(TPageVariables &aSv, int i, const QString &aName) {
    aSv.SetGlasEDV(i, Catalogue(aSv).Glasliste().GlasEdvCodeByName(aName, 1, blkLang));
}

QString GetGlasZuschlagName(const TPageVariables &aSv, int aZuschlag, int i) {
    return ZuschlagNameFromEdv(aSv, aSv.GetGlasZuschlagEdv(aZuschlag, i));
}

void SetGlasZuschlagName(TPageVariables &aSv, int aZuschlag, int i, const QString &aName) {
    aSv.SetGlasZuschlagEdv(aZuschlag, i, ZuschlagEdvFromName(aSv, aName));
}

QString GetGlasInfotext(const TPageVariables &aSv, int i, Z aZusatz) {
    const Tvsk6DataGlas *glas = SlotLens(aSv, i);
    return glas ? InfoTextOf(glas->Info(), aZusatz) : QString();
}

// n counts from 1. Which diameter it means depends on the slot's grouping flag and the preset's
// order, so the same n can name another diameter after either changes. The lookup's return value
// is not used; LensText tells a missing diameter by fdm1 == 0.
Tvsk6Durchmesser LensDiameterNr(const TPageVariables &aSv, const Tvsk6DataGlas &aGlas, int i, int n) {
    Tvsk6Durchmesser dm;
    aGlas.WirkungsListe().GlasdurchmesserFromDurchmesserindex(
        n, aSv.GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(i), dm, false,
        Preset(aSv).DurchmesserreihenfolgeGrossNachKlein());
    return dm;
}

QString GetZuschlagName(const TPageVariables &aSv, int j) { return ZuschlagNameFromEdv(aSv, aSv.GetZuschlagEdv(j)); }

void SetZuschlagName(TPageVariables &aSv, int j, const QString &aName) {
    aSv.SetZuschlagEdv(j, ZuschlagEdvFromName(aSv, aName));
}

QString GetZuschlagInfotext(const TPageVariables &aSv, int j, Z aZusatz) {
    const Tvsk6DataBeschichtung *besch =
        Catalogue(aSv).Beschichtungsliste().BeschichtungsObjectByEdvCode(aSv.GetZuschlagEdv(j), 1);
    return besch ? InfoTextOf(besch->Info(), aZusatz) : QString();
}

// Shared by the setters for lens surcharges and for surcharge slots, since both kinds of slot take
// their codes from the same catalogue list.
QString ZuschlagEdvFromName(const TPageVariables &aSv, const QString &aName) {
    return Catalogue(aSv).Beschichtungsliste().BeschichtungsEdvCodeByName(aName, 1, QString());
}

QString ZuschlagNameFromEdv(const TPageVariables &aSv, const QString &aCode) {
    return Catalogue(aSv).Beschichtungsliste().BeschichtungsNameByEdvCode(aCode);
}

// The slots store a price field, not a price id; the document's assignment supplies the id that
// both price functions look up with. The same slot can therefore show another price once the
// assignment changes.
int PreisbezeichnungIdFromPreisfeld(const TPageVariables &aSv, int aPreisfeld) {
    return aSv.Vsk6DesignerBaseObject()->Preiszuordnung()->PreisbezeichnungsIdFromAktivemPreis(aPreisfeld);
}
