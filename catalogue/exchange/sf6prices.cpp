/*
 * Serves lens and coating prices to the SF6 exchange. For lenses it keeps one hash table over the
 * price rows of the current lens: SetGlas fills it, Get looks a row up and can append it at once,
 * and SetPrices updates known rows and queues missing ones. MakeRows turns the queue into rows in
 * one batch; SetGlas and Get call it first, so after the last SetPrices one of these three must
 * follow or the queued prices never reach the lens. Sf6Sicht gathers a coating's SF6 attributes
 * from one of two sources.
 */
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
    // The waiting rows belong to the lens fGlas still points to, so they are made before the
    // pointer moves on.
    MakeRows();
    fGlas = &aGlas;
    const Tvsk6DataGlasPreisListe &liste = aGlas.GlasPreisListe();
    // Twice the row count, rounded up to a power of two: 100 rows give bit_ceil(200) = 256 slots,
    // 3 rows count as 8 and give 16. Slot needs the power of two for its mask.
    const size_t wanted = std::bit_ceil(size_t(std::max(liste.Count(), 8)) * 2);
    if (fSlots.size() < wanted) {
        fSlots.assign(wanted, TSlot{});
        fRound = 1;
    } else if (++fRound == 0) {
        // The round counter has wrapped to 0, the value cleared slots carry. Old slots could match
        // a coming round again, so all are wiped and counting restarts at 1.
        std::fill(fSlots.begin(), fSlots.end(), TSlot{});
        fRound = 1;
    }
    fCount = 0;
    for (int i = 0; i < liste.Count(); ++i) {
        Tvsk6DataGlasPreis *row = liste.ObjectByIndex(i);
        const TKey key = Key(row->SphGruppe(), row->CylGruppe(), row->Durchmesser(), row->PreisBezeichnungsID(),
                             row->Lieferbereichsindex());
        size_t slot = Slot(key);
        if (!Taken(fSlots[slot])) slot = Take(slot, key);
        fSlots[slot].Row = row;
    }
}

TGlaspreisZugriff::TKey TGlaspreisZugriff::Key(int aSph, int aCyl, const Tvsk6Durchmesser &aDm,
                                               int aPreisbezeichnungsId, int aLieferbereich) {
    return TKey{aSph, aCyl, aDm.Dm1(), aDm.Dm2(), aLieferbereich, aPreisbezeichnungsId, aDm.felliptisch};
}

quint64 TGlaspreisZugriff::LineHash(const TKey &k) {
    // The casts to quint32 stop sign extension: a Sph of -1 widened directly would set the upper
    // 32 bits too and blot out Cyl. The designation is left out here; Hash adds it.
    const quint64 a = quint64(quint32(k.Sph)) | quint64(quint32(k.Cyl)) << 32;
    const quint64 b = quint64(quint32(k.Dm1)) | quint64(quint32(k.Dm2)) << 32;
    const quint64 c = quint64(quint32(k.Lieferbereich)) | quint64(k.Elliptisch) << 32;
    return a * 0x9E3779B97F4A7C15ULL ^ b * 0xC2B2AE3D27D4EB4FULL ^ c * 0x165667B19E3779F9ULL;
}

size_t TGlaspreisZugriff::Hash(quint64 aLineHash, int aPreisbezeichnungsId) {
    quint64 h = aLineHash ^ quint64(quint32(aPreisbezeichnungsId)) * 0xD6E8FEB86659FD93ULL;
    // Slot uses the low bits of the result, so the shifts and multiplications carry differences in
    // the high bits down into them.
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return size_t(h ^ (h >> 31));
}

// Linear probing that wraps at the end: with 16 slots, 15 is followed by 0. It ends because at
// least half of the slots are free. No slot is freed within a round, so the first free one proves
// the key absent.
size_t TGlaspreisZugriff::Slot(const TKey &aKey, size_t aHash) {
    const size_t mask = fSlots.size() - 1;
    for (size_t i = aHash & mask;; i = (i + 1) & mask)
        if (!Taken(fSlots[i]) || fSlots[i].Key == aKey) return i;
}

size_t TGlaspreisZugriff::Take(size_t aSlot, const TKey &aKey) {
    // With 16 slots the ninth entry gives 18 > 16 and doubles the table first. That moves the
    // entries, so the caller's index is stale and the place is looked up again.
    if ((fCount + 1) * 2 > fSlots.size()) {
        Grow();
        aSlot = Slot(aKey);
    }
    fSlots[aSlot] = TSlot{aKey, fRound, nullptr, 0};
    ++fCount;
    return aSlot;
}

void TGlaspreisZugriff::Grow() {
    std::vector<TSlot> old(fSlots.size() * 2, TSlot{});
    old.swap(fSlots);
    const quint32 round = fRound;
    fRound = 1;
    for (const TSlot &s : old)
        if (s.Round == round) {
            const size_t slot = Slot(s.Key);
            fSlots[slot] = s;
            fSlots[slot].Round = fRound;
            // MakeRows finds a waiting row's entry by its slot index, so the index must follow the
            // move.
            if (s.Waiting) fWaitingSlots[size_t(s.Waiting - 1)] = slot;
        }
}

// Inline: asked for every line of a new lens (a function another library
// could replace is not inlined in position-independent code).
inline bool TGlaspreisZugriff::LineMayCreate(int aSph, int aCyl, int aLieferbereich) const {
    return fGlas->Preisgruppen().PreisgruppeExists(aSph, aCyl) &&
           fRoot.LieferbereichsListe().LieferbereichsbezeichnungObjectByID(aLieferbereich);
}

inline bool TGlaspreisZugriff::DesignationExists(int aPreisbezeichnungsId) const {
    return fRoot.Preisbezeichnungsliste().PreisbezeichnungObjectById(aPreisbezeichnungsId);
}

Tvsk6DataGlasPreis *TGlaspreisZugriff::Get(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId,
                                           int aLieferbereich, bool aNeuAnlegen) {
    // After this no slot is waiting, so a taken slot has a row that can be returned without a
    // check.
    MakeRows();
    const TKey key = Key(aSph, aCyl, aDm, aPreisbezeichnungsId, aLieferbereich);
    const size_t slot = Slot(key);
    if (Taken(fSlots[slot])) return fSlots[slot].Row;
    if (!aNeuAnlegen || !LineMayCreate(aSph, aCyl, aLieferbereich) || !DesignationExists(aPreisbezeichnungsId))
        return nullptr;
    Tvsk6DataGlasPreis *row =
        fGlas->GlasPreisListe().AddGlaspreis(aSph, aCyl, aDm, aPreisbezeichnungsId, aLieferbereich);
    row->SetPreis(0);
    // The slot is taken after AddGlaspreis has succeeded: if that throws, no entry without a row
    // is left behind.
    fSlots[Take(slot, key)].Row = row;
    return row;
}

void TGlaspreisZugriff::SetPrices(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aLieferbereich,
                                  const std::array<bool, 6> &aFilled, const std::array<double, 5> &aPreise) {
    constexpr size_t kIds = 5;
    // Room for the line's rows first, so that nothing moves or fails once a slot is taken.
    if ((fCount + kIds) * 2 > fSlots.size()) Grow();
    if (fWaiting.capacity() - fWaiting.size() < kIds) {
        // Growth by doubling: 62 waiting rows in a capacity of 64 leave room for 2, so 129 are
        // reserved.
        const size_t room = std::max<size_t>(64, fWaiting.size() * 2 + kIds);
        fWaiting.reserve(room);
        fWaitingSlots.reserve(room);
    }
    TKey key = Key(aSph, aCyl, aDm, 0, aLieferbereich);
    const quint64 line = LineHash(key);
    // Asked once for the line, when a row is missing.
    int lineMayCreate = -1;
    for (int id = 1; id <= int(kIds); ++id) {
        // aFilled is indexed by the designation itself, aPreise from 0: designation 3 reads
        // aFilled[3] and aPreise[2].
        if (!aFilled[size_t(id)]) continue;
        key.PreisbezeichnungsId = id;
        const size_t index = Slot(key, Hash(line, id));
        TSlot &slot = fSlots[index];
        const double preis = aPreise[size_t(id - 1)];
        if (Taken(slot)) {
            // A row that still waits has no object yet, so its price is changed in the queue; a
            // repeated key keeps the last price and adds no second row.
            if (slot.Row)
                slot.Row->SetPreis(preis);
            else
                fWaiting[size_t(slot.Waiting - 1)].Preis = preis;
            continue;
        }
        if (lineMayCreate < 0) lineMayCreate = LineMayCreate(aSph, aCyl, aLieferbereich);
        if (!lineMayCreate || !DesignationExists(id)) continue;
        fWaiting.push_back({aSph, aCyl, aDm, id, aLieferbereich, preis});
        fWaitingSlots.push_back(index);
        // The row was pushed just before, so size() is already 1 + its index: the first waiting
        // row gets 1.
        slot = TSlot{key, fRound, nullptr, qint32(fWaiting.size())};
        ++fCount;
    }
}

void TGlaspreisZugriff::MakeRows() {
    if (fWaiting.empty()) return;
    Tvsk6DataGlasPreisListe &liste = fGlas->GlasPreisListe();
    try {
        const int first = liste.AddRows(fWaiting);
        for (size_t k = 0; k < fWaitingSlots.size(); ++k) {
            TSlot &slot = fSlots[fWaitingSlots[k]];
            slot.Row = liste.ObjectByIndex(first + int(k));
            slot.Waiting = 0;
        }
        fWaiting.clear();
        fWaitingSlots.clear();
    } catch (...) {
        // The rows made so far stay; the others are dropped.
        fWaiting.clear();
        fWaitingSlots.clear();
        // fWaiting is empty by now, so the MakeRows inside SetGlas returns at once and the index
        // is rebuilt from the rows the list really holds.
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
    // One matching is enough to leave all import values aside; the sources are not mixed. aAdresse
    // plays no part in the import branch.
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
