#include "catalogue/exchange/sf6prices.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/lieferbereich.h"
#include "catalogue/pricing/preisgruppen.h"

#include <algorithm>
#include <bit>

// ---------------------------------------------------------------- lens prices

TGlaspreisZugriff::TGlaspreisZugriff(Tvsk6Dataobject &aRoot, Tvsk6DataGlas &aGlas) : fRoot(aRoot), fGlas(&aGlas) {
    SetGlas(aGlas);
}

void TGlaspreisZugriff::SetGlas(Tvsk6DataGlas &aGlas) {
    MakeRows();
    fGlas = &aGlas;
    const Tvsk6DataGlasPreisListe &liste = aGlas.GlasPreisListe();
    const size_t wanted = std::bit_ceil(size_t(std::max(liste.Count(), 8)) * 2);
    if (fSlots.size() < wanted) fSlots.resize(wanted);
    std::fill(fSlots.begin(), fSlots.end(), TSlot{TKey{}, nullptr, 0});
    fCount = 0;
    for (int i = 0; i < liste.Count(); ++i) {
        Tvsk6DataGlasPreis *row = liste.ObjectByIndex(i);
        TSlot &slot = Slot(Key(row->SphGruppe(), row->CylGruppe(), row->Durchmesser(), row->PreisBezeichnungsID(),
                               row->Lieferbereichsindex()));
        if (!slot.Taken()) ++fCount;
        slot.Row = row;
    }
}

TGlaspreisZugriff::TKey TGlaspreisZugriff::Key(int aSph, int aCyl, const Tvsk6Durchmesser &aDm,
                                               int aPreisbezeichnungsId, int aLieferbereich) {
    return TKey{aSph, aCyl, aDm.Dm1(), aDm.Dm2(), aPreisbezeichnungsId, aLieferbereich, aDm.felliptisch};
}

size_t TGlaspreisZugriff::Hash(const TKey &k) {
    quint64 h = quint64(unsigned(k.Sph));
    for (int v : {k.Cyl, k.Dm1, k.Dm2, k.PreisbezeichnungsId, k.Lieferbereich, int(k.Elliptisch)})
        h = ((h << 7 | h >> 57) ^ quint64(unsigned(v))) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return size_t(h ^ (h >> 31));
}

TGlaspreisZugriff::TSlot &TGlaspreisZugriff::Slot(const TKey &aKey) {
    const size_t mask = fSlots.size() - 1;
    for (size_t i = Hash(aKey) & mask;; i = (i + 1) & mask) {
        TSlot &slot = fSlots[i];
        if (!slot.Taken()) {
            slot.Key = aKey;
            return slot;
        }
        if (slot.Key == aKey) return slot;
    }
}

void TGlaspreisZugriff::Grow() {
    std::vector<TSlot> old(fSlots.size() * 2, TSlot{TKey{}, nullptr, 0});
    old.swap(fSlots);
    for (const TSlot &s : old)
        if (s.Taken()) Slot(s.Key) = s;
}

bool TGlaspreisZugriff::MayCreate(int aSph, int aCyl, int aPreisbezeichnungsId, int aLieferbereich) const {
    return fGlas->Preisgruppen().PreisgruppeExists(aSph, aCyl) &&
           fRoot.LieferbereichsListe().LieferbereichsbezeichnungObjectByID(aLieferbereich) &&
           fRoot.Preisbezeichnungsliste().PreisbezeichnungObjectById(aPreisbezeichnungsId);
}

Tvsk6DataGlasPreis *TGlaspreisZugriff::Get(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId,
                                           int aLieferbereich, bool aNeuAnlegen) {
    MakeRows();
    const TKey key = Key(aSph, aCyl, aDm, aPreisbezeichnungsId, aLieferbereich);
    // The slot stays where it is until the index grows.
    TSlot &slot = Slot(key);
    if (slot.Row) return slot.Row;
    if (!aNeuAnlegen || !MayCreate(aSph, aCyl, aPreisbezeichnungsId, aLieferbereich)) return nullptr;
    Tvsk6DataGlasPreis *row =
        fGlas->GlasPreisListe().AddGlaspreis(aSph, aCyl, aDm, aPreisbezeichnungsId, aLieferbereich);
    row->SetPreis(0);
    if (Room()) {
        slot.Row = row;
    } else {
        Grow();
        Slot(key).Row = row;
    }
    ++fCount;
    return row;
}

bool TGlaspreisZugriff::SetPrice(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId,
                                 int aLieferbereich, double aPreis) {
    const TKey key = Key(aSph, aCyl, aDm, aPreisbezeichnungsId, aLieferbereich);
    TSlot *slot = &Slot(key);
    if (slot->Row) {
        slot->Row->SetPreis(aPreis);
        return true;
    }
    if (slot->Waiting) {
        fWaiting[size_t(slot->Waiting - 1)].Preis = aPreis;
        return true;
    }
    if (!MayCreate(aSph, aCyl, aPreisbezeichnungsId, aLieferbereich)) return false;
    fWaiting.push_back({aSph, aCyl, aDm, aPreisbezeichnungsId, aLieferbereich, aPreis});
    if (!Room()) {
        Grow();
        slot = &Slot(key);
    }
    slot->Waiting = qint32(fWaiting.size());
    ++fCount;
    return true;
}

void TGlaspreisZugriff::MakeRows() {
    if (fWaiting.empty()) return;
    Tvsk6DataGlasPreisListe &liste = fGlas->GlasPreisListe();
    try {
        const int first = liste.AddRows(fWaiting);
        for (TSlot &slot : fSlots)
            if (slot.Waiting) {
                slot.Row = liste.ObjectByIndex(first + slot.Waiting - 1);
                slot.Waiting = 0;
            }
        fWaiting.clear();
    } catch (...) {
        // The rows made so far stay; the rest are dropped.
        fWaiting.clear();
        SetGlas(*fGlas);
        throw;
    }
}

double TGlaspreisZugriff::Value(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId,
                                int aLieferbereich, bool aNeuAnlegen) {
    Tvsk6Durchmesser dm = aDm;
    if (fGlas->WirkungsListe().IsKleinererDurchmesser(aDm))
        fGlas->WirkungsListe().HauptDurchmesserFromKleinerenDurchmesser(aDm, dm);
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
