#pragma once
// The catalogue of the price benchmarks: 2,000 lenses with two diameters, ten
// spherical and four cylindrical price groups and five price ids (400 price
// rows each), and 200 coatings with a price per material, kind and id (in a
// quick run 100 lenses and 20 coatings).

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/preisgruppen.h"

#include "benchutil.h"

#include <QString>

namespace pricecatalogue {

inline const int kLenses = benchutil::Sized(2000, 100);
inline const int kCoatings = benchutil::Sized(200, 20);
constexpr int kIds = 5;
inline constexpr int kDm[] = {65, 70};
inline constexpr int kCyl[] = {0, 2, 4, 6};

struct TNothing {
    template <class... TArgs> void operator()(TArgs...) const {}
};

// Fills the cleared root: lens g has the code "G<g>", coating b "B<b>".
// Coating prices run over the kinds from aSphTorVon and aEinMehrVon (the
// "either" kinds or the first real one) up to toric and multifocal.
// aOnLens(lens, sph, cyl, dm, id, price) and aOnCoating(coating index in the
// list, material, sph/tor, ein/mehr, id, price) see every price set.
template <class TOnLens = TNothing, class TOnCoating = TNothing>
void Fill(Tvsk6Dataobject &aRoot, Tvsk6BeschichtungSphTor aSphTorVon, Tvsk6BeschichtungEinMehr aEinMehrVon,
          TOnLens aOnLens = {}, TOnCoating aOnCoating = {}) {
    Tvsk6DataPreisbezeichnungsliste &ids = aRoot.Preisbezeichnungsliste();
    while (ids.Count() < kIds) ids.AddPreisbezeichnung();
    Tvsk6DataGlasliste &glaeser = aRoot.Glasliste();
    glaeser.SetCustomSortOrderIdCanResort(false);
    for (int g = 0; g < kLenses; ++g) {
        Tvsk6DataGlas *glas = glaeser.AddGlas();
        glas->SetEdvCode(1, QStringLiteral("G%1").arg(g));
        for (int d : kDm) {
            Tvsk6DataGlasWirkung *w = glas->WirkungsListe().AddWirkung();
            w->SetDM(Tvsk6Durchmesser::Create(d, 0, false));
            w->SetSphVonBis(-18, 18);
            w->SetCylVonBisSf6(0, 6);
        }
        for (int s = 0; s <= 18; s += 2) glas->Preisgruppen().SetSph(s, true);
        for (int z : kCyl) glas->Preisgruppen().SetCyl(z, true);
        Tvsk6DataGlasPreisListe &liste = glas->GlasPreisListe();
        for (int id = 1; id <= kIds; ++id)
            for (int d : kDm)
                for (int s = 0; s <= 18; s += 2)
                    for (int z : kCyl) {
                        const double preis = g * 0.01 + s * 10 + z + id * 0.5 + d;
                        liste.GetGlaspreis(s, z, Tvsk6Durchmesser::Create(d, 0, false), id, 0, true)->SetPreis(preis);
                        aOnLens(g, s, z, d, id, preis);
                    }
    }
    Tvsk6DataBeschichtungsliste &beschichtungen = aRoot.Beschichtungsliste();
    beschichtungen.SetCustomSortOrderIdCanResort(false);
    const int start = beschichtungen.Count();
    for (int b = 0; b < kCoatings; ++b) {
        Tvsk6DataBeschichtung *besch = beschichtungen.AddBeschichtung();
        besch->SetEDVCodeNoKombichange(QStringLiteral("B%1").arg(b));
        Tvsk6DataBeschichtungspreisListe &liste = besch->BeschichtungsPreisListe();
        for (int id = 1; id <= kIds; ++id)
            for (int m = emSilikat; m <= emTrivex; ++m)
                for (int s = aSphTorVon; s <= bstTorisch; ++s)
                    for (int e = aEinMehrVon; e <= bemMehrstaerken; ++e) {
                        const auto key = TvskxBeschichtungsPreisSf6Prop::create(
                            Tvsk6Material(m), Tvsk6BeschichtungSphTor(s), Tvsk6BeschichtungEinMehr(e), QString());
                        const double preis = b * 0.1 + m * 3 + s + e * 0.25 + id;
                        liste.GetBeschichtungspreis(QString(), key, id, true)->SetPreis(preis);
                        aOnCoating(start + b, m, s, e, id, preis);
                    }
    }
}

} // namespace pricecatalogue
