#include "catalogue/exchange/sf6prices.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/lieferbereich.h"
#include "catalogue/pricing/preisgruppen.h"

// ---------------------------------------------------------------- lens prices

TGlaspreisZugriff::TGlaspreisZugriff(Tvsk6Dataobject &aRoot, Tvsk6DataGlas &aGlas) : fRoot(aRoot), fGlas(aGlas) {
    const Tvsk6DataGlasPreisListe &liste = aGlas.GlasPreisListe();
    fRows.reserve(liste.Count());
    for (int i = 0; i < liste.Count(); ++i) {
        Tvsk6DataGlasPreis *row = liste.ObjectByIndex(i);
        fRows[Key(row->SphGruppe(), row->CylGruppe(), row->Durchmesser(), row->PreisBezeichnungsID(),
                  row->Lieferbereichsindex())] = row;
    }
}

TGlaspreisZugriff::TKey TGlaspreisZugriff::Key(int aSph, int aCyl, const Tvsk6Durchmesser &aDm,
                                               int aPreisbezeichnungsId, int aLieferbereich) {
    return TKey{aSph, aCyl, aDm.Dm1(), aDm.Dm2(), aPreisbezeichnungsId, aLieferbereich, aDm.felliptisch};
}

size_t TGlaspreisZugriff::TKeyHash::operator()(const TKey &k) const noexcept {
    size_t h = size_t(k.Sph);
    for (int v : {k.Cyl, k.Dm1, k.Dm2, k.PreisbezeichnungsId, k.Lieferbereich, int(k.Elliptisch)})
        h = h * 1000003u ^ size_t(unsigned(v));
    return h;
}

Tvsk6DataGlasPreis *TGlaspreisZugriff::Get(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId,
                                           int aLieferbereich, bool aNeuAnlegen) {
    const TKey key = Key(aSph, aCyl, aDm, aPreisbezeichnungsId, aLieferbereich);
    if (const auto it = fRows.find(key); it != fRows.end()) return it->second;
    if (!aNeuAnlegen) return nullptr;
    if (!fGlas.Preisgruppen().PreisgruppeExists(aSph, aCyl)) return nullptr;
    if (!fRoot.LieferbereichsListe().LieferbereichsbezeichnungObjectByID(aLieferbereich)) return nullptr;
    if (!fRoot.Preisbezeichnungsliste().PreisbezeichnungObjectById(aPreisbezeichnungsId)) return nullptr;
    Tvsk6DataGlasPreis *row = fGlas.GlasPreisListe().AddGlaspreis();
    row->SetSphGruppe(aSph);
    row->SetCylGruppe(aCyl);
    row->SetDurchmesser(aDm);
    row->SetPreisBezeichnungsID(aPreisbezeichnungsId);
    row->SetLieferbereichsindex(aLieferbereich);
    row->SetPreis(0);
    fRows.emplace(key, row);
    return row;
}

double TGlaspreisZugriff::Value(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId,
                                int aLieferbereich, bool aNeuAnlegen) {
    Tvsk6Durchmesser dm = aDm;
    if (fGlas.WirkungsListe().IsKleinererDurchmesser(aDm))
        fGlas.WirkungsListe().HauptDurchmesserFromKleinerenDurchmesser(aDm, dm);
    if (dm.Dm1() == 0) return 0;
    const Tvsk6DataGlasPreis *row = Get(aSph, aCyl, dm, aPreisbezeichnungsId, aLieferbereich, aNeuAnlegen);
    return row ? row->GetPreis() : 0;
}

// ---------------------------------------------------------------- coating prices

QString TBeschichtungspreisZugriff::ZeilenText(const TvskxBeschichtungsPreisSf6Prop &aKey,
                                              const QList<int> &aPreisbezeichnungsIds) {
    return fBeschichtung.BeschichtungsPreisListe().UniquePreisZeile(QString(), aKey, aPreisbezeichnungsIds);
}

double TBeschichtungspreisZugriff::Value(const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId) {
    return fBeschichtung.BeschichtungsPreisListe().GetBeschichtungspreisValue(QString(), aKey, aPreisbezeichnungsId,
                                                                            false);
}

// ---------------------------------------------------------------- coating view

TBeschichtungSf6Sicht Sf6Sicht(const Tvsk6DataBeschichtung &aBeschichtung, Tvsk6DataAdresse *aAdresse) {
    TBeschichtungSf6Sicht sicht;
    if (aBeschichtung.OptionPriceGroupMatchingListe().Count() > 0) {
        sicht.Materialien = aBeschichtung.Sf6MaterialSetFromOptionPriceGroupMatching();
        sicht.Kindfamilien = aBeschichtung.Sf6KindfamilienFromOptionPriceGroupMatching();
        sicht.SonderpreisGlasEdvCodes =
            aBeschichtung.Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse);
    } else {
        sicht.Materialien = aBeschichtung.Sf6ImportMaterialSet();
        sicht.Kindfamilien = {
            TSf6Kindfamilie{aBeschichtung.Sf6ImportSpHTorEgal(), aBeschichtung.Sf6ImportEinMehrEgal()}};
        sicht.SonderpreisGlasEdvCodes = aBeschichtung.Sf6ImportSonderpreisGlasEdvCodes();
    }
    return sicht;
}
