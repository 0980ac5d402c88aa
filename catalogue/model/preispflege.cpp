// Price upkeep across the lens and coating lists: a removed price
// designation, duplicate coating price rows, and the reorganisation of
// imported SF6 coating prices into price-group matchings.

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glasgeometrie.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/formellokal.h"
#include "catalogue/pricing/orderoptions.h"

#include "foundation/convert.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Compares the whole token before the "x" with the id as text, so removing designation 1 does not
// take the entries of designation 12 with it.
void DropAssignments(Tvsk6DataFormelZuweisung &aAssignment, int aPreisbezeichnungsId) {
    const QString id = QString::number(aPreisbezeichnungsId);
    aAssignment.Zuweisungsliste().removeIf(
        [&](const QString &aEntry) { return StrToken(aEntry, QStringLiteral("x"), 1) == id; });
}

// Prices that took their local formula from the designation go back to the global formula.
template <class L>
void BackToGlobalFormula(L &aPrices, int aPreisbezeichnungsId) {
    for (int i = 0; i < aPrices.Count(); ++i) {
        auto *price = aPrices.Items(i);
        if (price->Preisquelle() == pqtLokaleFormel &&
            price->LokaleFormel().QuellePreisBezeichnungsID() == aPreisbezeichnungsId) {
            // The local formula is cleared together with the switch, so that the id of the removed
            // designation does not stay behind in it. Prices with another source, or with a
            // formula fed by another designation, are left alone.
            price->SetPreisquelle(pqtGlobaleFormel);
            price->LokaleFormel().ClearData(false);
        }
    }
}

} // namespace

void Tvsk6DataGlasliste::DeletePreisBezeichnung(int aPreisbezeichnungsId) {
    for (int i = 0; i < Count(); ++i) Items(i)->GlasPreisListe().DeletePreisBezeichnung(aPreisbezeichnungsId);
}

void Tvsk6DataGlasliste::DeletePreisbezeichnungFormelReferences(int aPreisbezeichnungsId) {
    // A lens can refer to the designation in its formula assignments and in the local formulas of
    // its prices, so both are treated. The price rows stay; DeletePreisBezeichnung deals with
    // those of the designation itself.
    for (int i = 0; i < Count(); ++i) {
        DropAssignments(Items(i)->FormelZuweisung(), aPreisbezeichnungsId);
        BackToGlobalFormula(Items(i)->GlasPreisListe(), aPreisbezeichnungsId);
    }
}

void Tvsk6DataBeschichtungsliste::DeletePreisbezeichnungFormelReferences(int aPreisbezeichnungsId) {
    for (int i = 0; i < Count(); ++i) {
        DropAssignments(Items(i)->FormelZuweisung(), aPreisbezeichnungsId);
        BackToGlobalFormula(Items(i)->BeschichtungsPreisListe(), aPreisbezeichnungsId);
    }
}

double Tvsk6DataBeschichtungsliste::GetBeschichtungspreisMitGlasEdvValue(const QString &aBeschEdv,
                                                                         Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                                         int aPreisbezeichnungsId,
                                                                         const QString &aGlasEdv) const {
    Tvsk6DataBeschichtung *besch = BeschichtungsObjectByEdvCode(aBeschEdv, 1);
    // An unknown coating code gives 0, which the caller cannot tell from a price of 0.
    return besch ? besch->BeschichtungsPreisListe().GetBeschichtungspreisMitGlasEdvValue(aSphaerischTorisch,
                                                                                         aPreisbezeichnungsId, aGlasEdv)
                 : 0;
}

void Tvsk6DataBeschichtungsliste::CheckDoppelteBeschichtungspreise() {
    for (int i = 0; i < Count(); ++i) Items(i)->BeschichtungsPreisListe().CheckDoppelteBeschichtungspreise();
}

void Tvsk6DataBeschichtungsliste::ReorgToRK7OptionPriceGroupMatching(bool aAlleKindfamilien) {
    // This cleanup of the lens codes takes effect in all coatings even if the check below then
    // ends the method.
    for (int i = 0; i < Count(); ++i) Items(i)->OptionPriceGroupMatchingListe().DeleteNotExistingLensCodes();
    // A single coating that has matchings, or for which XmlScanlineUsed is true, stops the
    // reorganisation of the whole list. The check has a loop of its own so that it is complete
    // before the first coating is converted.
    for (int i = 0; i < Count(); ++i) {
        const TvskXDataOptionPriceGroupMatchingListe &matchings = Items(i)->OptionPriceGroupMatchingListe();
        if (matchings.XmlScanlineUsed() || matchings.Count() > 0) return;
    }
    for (int i = 0; i < Count(); ++i) Items(i)->ReorgToRK7OptionPriceGroupMatching(aAlleKindfamilien);
}

void Tvsk6DataBeschichtung::ReorgToRK7OptionPriceGroupMatching(bool aAlleKindfamilien) {
    TvskXDataOptionPriceGroupMatchingListe &matchings = OptionPriceGroupMatchingListe();
    if (matchings.Count() > 0) return;
    Tvsk6DataBeschichtungspreisListe &preise = BeschichtungsPreisListe();
    const Tvsk6MaterialSet materialien = Sf6ImportMaterialSet();
    // The kind families that get matchings, by [sph/tor open][single/multi open].
    bool familien[2][2] = {};
    // Index 1 stands for open and 0 for fixed. With spherical/toric open and single/multi fixed,
    // this sets [1][0]. The family set here gets its matchings even if no price row belongs to it.
    familien[Sf6ImportSpHTorEgal()][Sf6ImportEinMehrEgal()] = true;
    if (aAlleKindfamilien)
        for (int i = 0; i < preise.Count(); ++i) {
            const Tvsk6DataBeschichtungspreis *preis = preise.BeschichtungspreisByIndex(i);
            // Rows that already belong to a matching, special prices of a single lens and
            // materials outside the import set do not open a family. A remaining toric row with
            // single/multi open sets [0][1].
            if (!preis->RK7MatchingGuid().isEmpty() || !preis->Sf6SonderPreisGlasEDV().isEmpty() ||
                !materialien.Contains(preis->GetSf6Material()))
                continue;
            familien[preis->Sf6SphaerischTorisch() == bstEgal][preis->GetSf6Mehrstaerken() == bemEgal] = true;
        }
    // The loops rely on consecutive enum values. In family [1][1] just the pair bstEgal and
    // bemEgal passes, which makes one matching per material. In [0][1] each fixed spherical/toric
    // value gets a matching of its own.
    for (int m = emegal; m <= emTrivex; ++m) {
        if (!materialien.Contains(Tvsk6Material(m))) continue;
        for (int s = bstEgal; s <= bstTorisch; ++s) {
            for (int e = bemEgal; e <= bemMehrstaerken; ++e) {
                if (!familien[s == bstEgal][e == bemEgal]) continue;
                const auto sphTor = Tvsk6BeschichtungSphTor(s);
                const auto einMehr = Tvsk6BeschichtungEinMehr(e);
                // The matching has to exist first, because its MatchingGuid is what the price rows
                // are moved to. The rows are selected by the same material and kinds the matching
                // was created with.
                TvskXDataOptionPriceGroupMatching *matching =
                    matchings.AddMatching(Tvsk6Material(m), sphTor, einMehr);
                preise.MoveBeschichtungspreisSf6ToRk7(
                    matching->MatchingGuid(),
                    TvskxBeschichtungsPreisSf6Prop::create(Tvsk6Material(m), sphTor, einMehr, QString()));
            }
        }
    }

    // Special-price lenses with the same prices share one matching.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const QStringList glasCodes = Sf6ImportSonderpreisGlasEdvCodes();
    // Puts the prices of one special-price lens into a single text, so that lenses with the same
    // prices can be found by comparing strings.
    const auto zeileVon = [&](const QString &aCode) {
        return preise.UniquePreisZeile(QString(), TvskxBeschichtungsPreisSf6Prop::create(emegal, bstEgal, bemEgal, aCode));
    };
    // The lines are collected before any special price is moved. The sort is required, since
    // std::unique drops only equal neighbours.
    QStringList zeilen;
    for (const QString &code : glasCodes) zeilen.append(zeileVon(code));
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    // If the lenses A, B and C give the lines p, q and p, the matching for p takes A and C and is
    // named "2 Gläser", provided both are in the lens list.
    for (const QString &zeile : zeilen) {
        TvskXDataOptionPriceGroupMatching *matching = matchings.AddMatching();
        int anzahl = 0;
        for (const QString &code : glasCodes) {
            if (!root || !root->Glasliste().GlasObjectByEdvCode(code, 1) || zeileVon(code) != zeile) continue;
            matching->Lenscodes().Add(code);
            ++anzahl;
            preise.MoveBeschichtungspreisSf6ToRk7(
                matching->MatchingGuid(), TvskxBeschichtungsPreisSf6Prop::create(emegal, bstEgal, bemEgal, code));
        }
        matching->SetBezeichnung(QString::number(anzahl) + QStringLiteral(" Gläser"));
    }
}

// ---------------------------------------------------------------- value lists of a lens

void Tvsk6DataGlasWirkungsListe::GlasdurchmesserToArray(Tvsk6DurchmesserArray &aArray) const {
    QStringList texte;
    GlasDruchmesserToStrings(texte, nullptr, 0, false, 0, 0, 0, 0, false, false, false);
    aArray.clear();
    for (const QString &text : texte) aArray.append(Tvsk6Durchmesser::Create(text));
}

namespace {

// The whole part is the day, the fraction the time: 45000.25 and 45000.75 are the same day,
// 45000.9 and 45001.1 are not.
bool SameDay(TDateTime a, TDateTime b) { return std::floor(a) == std::floor(b); }

} // namespace

// Covers the fields named in the body, so a new field influences the result only once it is added
// here by hand.
bool Tvsk6DataGlasWirkung::SameValuesAs(const Tvsk6DataGlasWirkung &aWirkung) const {
    const auto code = [](const Tvsk6DataGlasWirkung &w) {
        // Without a parent lens the code is an empty text, so two entries that both lack a lens
        // pass this test.
        const Tvsk6DataGlas *glas = w.ParentGlas();
        return glas ? glas->GetEDVCode(1) : QString();
    };
    if (!SameTextAscii(code(*this), code(aWirkung))) return false;
    if (!(fDM == aWirkung.fDM) || !(fKleinsterDM == aWirkung.fKleinsterDM)) return false;
    // The arrays are compared position by position and must list the same fields in the same
    // order.
    const double a[] = {fsphVon, fsphbis, fCylVonSF6, fCylBisSF6, fAddVon, fAddBis, fPrismaBis};
    const double b[] = {aWirkung.fsphVon,  aWirkung.fsphbis, aWirkung.fCylVonSF6, aWirkung.fCylBisSF6,
                        aWirkung.fAddVon,  aWirkung.fAddBis, aWirkung.fPrismaBis};
    for (size_t i = 0; i < std::size(a); ++i)
        if (!TightSame(a[i], b[i])) return false;
    for (int i = 1; i <= 5; ++i)
        if (!SameTextAscii(getSchichtCode(i), aWirkung.getSchichtCode(i))) return false;
    return fSphStufe == aWirkung.fSphStufe && fCylStufe == aWirkung.fCylStufe && fAddStufe == aWirkung.fAddStufe &&
           fCylWirkVon == aWirkung.fCylWirkVon && fCylWirkBis == aWirkung.fCylWirkBis &&
           fLagerglas == aWirkung.fLagerglas && fRabattfaehig == aWirkung.fRabattfaehig &&
           SameDay(fLieferbarAb, aWirkung.fLieferbarAb) && SameDay(fLieferbarBis, aWirkung.fLieferbarBis) &&
           fLieferzeit == aWirkung.fLieferzeit && fSchichtImPreis == aWirkung.fSchichtImPreis &&
           fDFUERabatt == aWirkung.fDFUERabatt && fOnlinebestellung == aWirkung.fOnlinebestellung &&
           FLieferbereichIndex == aWirkung.FLieferbereichIndex &&
           fAbstufungZumKleinstenDM == aWirkung.fAbstufungZumKleinstenDM &&
           fKleinsteDezentration == aWirkung.fKleinsteDezentration;
}

void Tvsk6DataGlasGeometrieListe::ProgressionslaengeToStrings(QStringList &aStrings, const Tvsk6Durchmesser &aDM,
                                                              bool aZehntelMMSchritte) const {
    std::vector<double> werte;
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataGlasGeometrie *g = Items(i);
        // A geometry without a diameter counts for every requested diameter.
        if (!(g->DM() == aDM) && !g->DM().IsEmpty()) continue;
        double von = g->MinVertAbstNahbezugspunkt();
        const double bis = g->MaxVertAbstNahbezugspunkt();
        // A missing minimum is replaced by the maximum, which leaves one value: 0 and 18 give 18
        // alone.
        if (doubZero(von)) von = bis;
        if (von <= 0.1 || bis <= 0.1) continue;
        const double schritt = aZehntelMMSchritte ? 0.1 : 1;
        // Each value is computed from von instead of adding up steps, so rounding errors do not
        // accumulate, and the 0.01 keeps the upper end in. From 14 to 14.3 in tenths this gives
        // 14.0, 14.1, 14.2 and 14.3. A von above bis gives nothing.
        for (int n = 0;; ++n) {
            const double wert = von + n * schritt;
            if (wert > bis + 0.01) break;
            if (wert >= von - 0.01) werte.push_back(wert);
        }
    }
    QStringList texte;
    // Duplicates are dropped after formatting, because different numbers from several geometries
    // can end up as the same text. The sort brings equal texts together for std::unique.
    for (double w : werte) texte.append(FloatToStrDecimals(aZehntelMMSchritte ? 1 : 0, false, false, w));
    std::sort(texte.begin(), texte.end());
    texte.erase(std::unique(texte.begin(), texte.end()), texte.end());
    aStrings = texte;
}

void Tvsk6DataGlas::ProgressionslaengeToStrings(QStringList &aStrings, const Tvsk6Durchmesser &aDM) const {
    OrderOptionsSf6().OrderOptionsRangeDeprecated().FillRangeToStrings(ooftProgressionslaenge, aStrings, 0);
    // The geometries are a fallback for when the order options yield no values. Only then does aDM
    // matter, and the steps are whole ones.
    if (aStrings.isEmpty()) GlasGeometrieListeSf6().ProgressionslaengeToStrings(aStrings, aDM, false);
}
