/*
 * Holds the price rows of a lens and finds, calculates, creates and copies them. A row is
 * identified by its sphere and cylinder price groups, diameter, price designation id and delivery
 * range index, and its value is a fixed amount or comes from a global or local formula. The list
 * answers look-ups through a hash index from key to row, with a flat table of packed keys on top
 * once enough look-ups have come in. Both caches live in mutable state, so code that changes a key
 * field has to go through ChangeKeys or invalidate the index afterwards. Look-ups by refraction
 * first translate the values to price groups and a main diameter, and then end in the same key
 * look-up.
 */
#include "catalogue/model/glaspreis.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/produktliste.h"
#include "catalogue/model/rk7lensrange.h"
#include "catalogue/model/services.h"
#include "catalogue/model/vskxenumfields.h"
#include "catalogue/pricing/formelgruppe.h"
#include "catalogue/pricing/formelhkkb.h"
#include "catalogue/pricing/lieferbereich.h"
#include "catalogue/pricing/preisgruppen.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <cmath>

VSK_POOLED_NEW_IMPL(Tvsk6DataGlasPreis)

Tvsk6DataGlasPreis::Tvsk6DataGlasPreis(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate), fFormelMitObjectId(aCreate.CreateObjectId()) {}

// Makes the local formula on first use, so rows priced in another way carry none. The object id
// was settled in the constructor, so it does not depend on when the formula is made. The
// const_cast is needed because const readers such as GetPreis and Hint can be the first to ask.
Tvsk6DataFormelLokalGlas &Tvsk6DataGlasPreis::LokaleFormel() const {
    if (!fLokaleFormel)
        fLokaleFormel = const_cast<Tvsk6DataGlasPreis *>(this)->NewPart<Tvsk6DataFormelLokalGlas>(fFormelMitObjectId);
    return *fLokaleFormel;
}

Tvsk6DataGlasPreisListe *Tvsk6DataGlasPreis::ParentGlasPreisListe() const {
    return jx_cast<Tvsk6DataGlasPreisListe>(Parent());
}

// Null when the row is in no price list or the list belongs to no lens. Callers test for it and
// fall back to a neutral result.
Tvsk6DataGlas *Tvsk6DataGlasPreis::ParentGlas() const {
    const Tvsk6DataGlasPreisListe *liste = ParentGlasPreisListe();
    return liste ? liste->ParentGlas() : nullptr;
}

// Drops the whole index of the list. Meant for changes where the fields are written directly and
// the old key is not at hand; a single key change goes through ChangeKeys, which keeps the index
// alive.
void Tvsk6DataGlasPreis::KeysChanged() const {
    if (const Tvsk6DataGlasPreisListe *liste = ParentGlasPreisListe()) liste->InvalidateIndex();
}

// Runs a change of key fields and moves the row in the index in one step. The old key has to be
// taken before aChange runs, because the row is still filed under it and it can't be worked out
// afterwards. One call may change several fields, and the index is then updated once. A row
// outside a list is just changed.
template <class F> void Tvsk6DataGlasPreis::ChangeKeys(F aChange) {
    const Tvsk6DataGlasPreisListe *liste = ParentGlasPreisListe();
    const Tvsk6DataGlasPreisListe::TKey alt = Tvsk6DataGlasPreisListe::KeyOf(*this);
    aChange();
    if (liste) liste->RowKeyChanged(*this, alt);
}

void Tvsk6DataGlasPreis::SetSphGruppe(int aValue) {
    ChangeKeys([&] { fSphGruppe = aValue; });
}

void Tvsk6DataGlasPreis::SetCylGruppe(int aValue) {
    ChangeKeys([&] { fCylGruppe = aValue; });
}

void Tvsk6DataGlasPreis::SetPreisBezeichnungsID(int aValue) {
    ChangeKeys([&] { fPreisBezeichnungsID = aValue; });
}

void Tvsk6DataGlasPreis::SetLieferbereichsindex(int aValue) {
    ChangeKeys([&] { FLieferbereichsindex = aValue; });
}

void Tvsk6DataGlasPreis::SetDurchmesser(const Tvsk6Durchmesser &aValue) {
    ChangeKeys([&] { FDurchmesser = aValue; });
}

void Tvsk6DataGlasPreis::XmlEndElement(TVskxXmlReader &aReader) {
    // The field table writes the key fields directly, past the setters, so the index learns of the
    // new keys here, once the element has been read.
    TCustomVskxObject::XmlEndElement(aReader);
    KeysChanged();
}

// The keys are reset by plain assignment, so the index is given up as a whole instead of moving
// the row through five intermediate keys.
void Tvsk6DataGlasPreis::ClearData(bool InitData) {
    KeysChanged();
    TCustomVskxObject::ClearData(InitData);
    fPreis = 0;
    fCylGruppe = 0;
    fSphGruppe = 0;
    fPreisBezeichnungsID = 0;
    // Tests the pointer instead of calling LokaleFormel(), which would create a formula just to
    // empty it.
    if (fLokaleFormel) fLokaleFormel->ClearData(false);
    FLieferbereichsindex = 0;
    FDurchmesser.Clear();
    FPreisquelle = pqtGlobaleFormel;
}

const TVskxFieldTable &Tvsk6DataGlasPreis::XmlFields() const {
    using P = Tvsk6DataGlasPreis;
    // Built on the first call and shared by the rows from then on. It starts from the fields of
    // the base class and adds those of a price row. The diameter has its own reader and writer
    // since it is stored as one text, and the reader runs it through CreateAndEnsureDmRange.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxInt<&P::fSphGruppe>("GSph"),
            VskxInt<&P::fCylGruppe>("GCyl"),
            VskxCustom(
                "GDM",
                [](TVskxNode &n, const QString &t) { static_cast<P &>(n).FDurchmesser = Tvsk6Durchmesser::CreateAndEnsureDmRange(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const P &>(n).FDurchmesser.AsString(), false);
                }),
            VskxInt<&P::FLieferbereichsindex>("LBI", true),
            VskxInt<&P::fPreisBezeichnungsID>("PBID", true),
            VskxFloat<&P::fPreis>("PR"),
            VskxEnum<&P::FPreisquelle>("PQ"),
            VskxLazyChild<&P::fLokaleFormel, &P::LokaleFormel>("DFGL"),
        });
    return table;
}

// Appends the price groups to the log text as sphere/cylinder, so groups 4 and 2 read "4/2". With
// a lens above the row, its name and code follow, which tells apart rows of different lenses that
// share the same groups.
QString Tvsk6DataGlasPreis::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    QString text = TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Glaspreis) + QLatin1Char(' ') +
                                                                QString::number(fSphGruppe) + QLatin1Char('/') +
                                                                QString::number(fCylGruppe));
    if (const Tvsk6DataGlas *glas = ParentGlas())
        text += QStringLiteral("  ") + glas->GetBezeichnung(1, blkLang) + QLatin1Char('(') + glas->GetEDVCode(1) +
                QLatin1Char(')');
    return text;
}

// Looks up the owner and keeps it in fParentGlas, so the cached pointer is refreshed even if the
// result is null.
Tvsk6DataGlas *Tvsk6DataGlasPreisListe::FindParentGlas() const {
    fParentGlas = jx_cast<Tvsk6DataGlas>(Parent());
    return fParentGlas;
}

void Tvsk6DataGlasPreisListe::DeleteInvalidPreise() {
    const Tvsk6DataGlas *glas = ParentGlas();
    CheckNotNil(glas, QStringLiteral("Tvsk6DataGlasPreisListe.DeleteInvalidPreise"), QStringLiteral("ParentGlas"));
    // Runs backwards because Delete(i) shifts the rows behind i; going forwards would skip the row
    // that moves into the gap.
    for (int i = Count() - 1; i >= 0; --i)
        if (!glas->LensRangeProcs().GlasdurchmesserVorhanden(Items(i)->Durchmesser())) Delete(i);
}

void Tvsk6DataGlasPreisListe::ClearFixPreise(int aPreisbezeichnungsId) { VskxClearFixPreise(*this, aPreisbezeichnungsId); }

void Tvsk6DataGlasPreisListe::DeletePreisBezeichnung(int aPreisbezeichnungsId) {
    VskxDeletePreisBezeichnung(*this, aPreisbezeichnungsId);
}

// Leaves out rows whose diameter the lens does not have, by the same test as DeleteInvalidPreise,
// but without removing them from memory. A list without a lens can't be tested and is written in
// full.
void Tvsk6DataGlasPreisListe::WriteXmlData(TVskxXmlWriter &aWriter) const {
    const Tvsk6DataGlas *glas = ParentGlas();
    for (int i = 0; i < Count(); ++i)
        if (!glas || glas->LensRangeProcs().GlasdurchmesserVorhanden(Items(i)->Durchmesser()))
            Items(i)->SaveToXmlStream(aWriter);
}

// ---------------------------------------------------------------- row: price

QString Tvsk6DataGlasPreis::ParentGlasEdvCode() const {
    const Tvsk6DataGlas *glas = ParentGlas();
    return glas ? glas->GetEDVCode(1) : QString();
}

// Works out the price by its source and reports through the result code whether aPreis may be
// used. The calculation is handed over as a lambda so that the guard wraps it: a local formula
// draws on another price row, which can be a formula itself, and such a chain could lead back to
// its start.
TvskxGetPreisResultEnum Tvsk6DataGlasPreis::GetPreis(double &aPreis, bool clearRekursionsliste) const {
    return VskxGetPreisGuarded(*this, aPreis, clearRekursionsliste, [&]() -> TvskxGetPreisResultEnum {
        switch (FPreisquelle) {
        case pqtGlobaleFormel:
            // The formula list takes a row that is not const, so the cast is needed to call it
            // from a const method.
            return Rootvsk6Dataobject()->FormelListe().CalcGlasPreis(const_cast<Tvsk6DataGlasPreis &>(*this), aPreis);
        case pqtLokalerPreis: aPreis = fPreis; return prOK;
        case pqtLokaleFormel: return LokaleFormel().GetPreis(aPreis);
        }
        // Reached when FPreisquelle holds none of the three known values.
        return prError;
    });
}

// Short form for callers that just need a number: a price that can't be calculated comes back as 0
// and can't be told from a real 0. Code that has to know the difference uses the overload with the
// result code.
double Tvsk6DataGlasPreis::GetPreis() const {
    // A fixed price needs neither guard nor formula, so the frequent case ends here.
    if (FPreisquelle == pqtLokalerPreis) return fPreis;
    double preis = 0;
    // Passes false so that a call made in the middle of another row's calculation keeps the
    // recursion list gathered so far.
    return GetPreis(preis, false) == prOK ? preis : 0;
}

// Describes the formula behind the price. A missing price designation or a missing source row
// gives an error text, while a fixed price, or a global formula with no hint of its own, gives an
// empty string.
QString Tvsk6DataGlasPreis::Hint() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    switch (FPreisquelle) {
    case pqtGlobaleFormel: {
        const Tvsk6DataPreisbezeichnung *bezeichnung =
            root ? root->Preisbezeichnungsliste().PreisbezeichnungObjectById(fPreisBezeichnungsID) : nullptr;
        if (!bezeichnung) return LanguageText(vsk6Lng000_FormelFehler) + QStringLiteral("\r\n");
        const QString hint = bezeichnung->Hint();
        return hint.isEmpty() ? QString()
                              : LanguageText(vsk6Lng000_FormelZurPreisbezeichnung) + QStringLiteral(":\r\n") + hint;
    }
    case pqtLokaleFormel: {
        const Tvsk6DataGlasPreis *quelle = LokaleFormel().FormelGlaspreisQuelle();
        if (!quelle) return LanguageText(vsk6Lng000_lokaleFormelPreisquelleFehlerhaft) + QStringLiteral("\r\n");
        double wert = 0;
        // Only the result code matters here, the value is dropped. If the source row has no valid
        // price, the hint stays empty. The true starts with a fresh recursion list, as this is the
        // beginning of a calculation and not a step inside one.
        if (quelle->GetPreis(wert, true) != prOK) return QString();
        return LanguageText(vsk6Lng000_lokaleFormel) + QStringLiteral(":\r\n") + LokaleFormel().Hint();
    }
    case pqtLokalerPreis: break;
    }
    return QString();
}

QString Tvsk6DataGlasPreis::Lieferbereichsname() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // A row that belongs to no lens gets no name, even though the index alone would be enough to
    // look one up.
    if (!ParentGlas() || !root) return QString();
    return root->LieferbereichsListe().LieferbereichsbezeichnungNameByID(FLieferbereichsindex);
}

QString Tvsk6DataGlasPreis::PreisbezeichnungsName() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungNameByID(fPreisBezeichnungsID) : QString();
}

Tvsk6PreisFeldTyp Tvsk6DataGlasPreis::PreisbezeichnungPreisfeldTyp() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungPreisFeldtypById(fPreisBezeichnungsID)
                : pftNichtGefuellt;
}

// Gives the lower edges of the area that the row's groups stand for; the groups themselves are the
// upper edges. An area starts a quarter step above the next smaller group: if group 4 follows
// group 2, it covers 2.25 to 4.
void Tvsk6DataGlasPreis::PreisRegion(double &aSphVon, double &aCylVon) const {
    // Without a lens the edges are set as if the next smaller group were -1. That gives -0.75,
    // which the clamp below turns into 0.
    aSphVon = 0.25 - 1;
    aCylVon = 0.25 - 1;
    if (const Tvsk6DataGlas *glas = ParentGlas()) {
        aSphVon = glas->Preisgruppen().NaechstKleinereSph(fSphGruppe) + 0.25;
        aCylVon = glas->Preisgruppen().NaechstKleinererCyl(fCylGruppe) + 0.25;
    }
    // The first group has no smaller one, so its area must not start below 0. Both edges are
    // magnitudes; callers mirror the sphere themselves for minus powers.
    aSphVon = std::max(0.0, aSphVon);
    aCylVon = std::max(0.0, aCylVon);
}

// Tells whether the lens is offered anywhere in the area of this price: 0 as soon as one range
// accepts it, 2 if none does or the row has no lens.
int Tvsk6DataGlasPreis::PreisGruppeImWirkungsbereich() const {
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas) return 2;
    double sphVon = 0, cylVon = 0;
    PreisRegion(sphVon, cylVon);
    const double sphBis = fSphGruppe, cylBis = fCylGruppe;
    const Tvsk6DataGlasWirkungsListe &wirkungen = glas->WirkungsListe();
    for (int i = 0; i < wirkungen.Count(); ++i) {
        const Tvsk6DataGlasWirkung *w = wirkungen.Items(i);
        // Only power ranges for the row's own diameter and delivery range count.
        if (!(w->DM() == FDurchmesser) || w->LieferbereichIndex() != FLieferbereichsindex) continue;
        // The price groups carry no sign, so the area is tested for plus and for minus spheres.
        // Mirroring swaps the edges: 2.25 to 4 becomes -4 to -2.25, so that the lower value still
        // comes first.
        if (w->SphCylRangeImWirkbereich(sphVon, cylVon, sphBis, cylBis, 0) ||
            w->SphCylRangeImWirkbereich(-sphBis, cylVon, -sphVon, cylBis, 0))
            return 0;
    }
    const Tvsk7DataLensRangeList &ranges = glas->LensRangeListRk7();
    for (int i = 0; i < ranges.Count(); ++i)
        if (ranges.Items(i)->RefractionRangeList().SphCylRangeInRange(sphVon, cylVon, sphBis, cylBis)) return 0;
    return 2;
}

// Tests the row's area for bonus separately for plus and minus spheres, and returns true if either
// side qualifies. Without a lens both sides count as eligible.
bool Tvsk6DataGlasPreis::RegionBonusfaehig(bool &aPlus, bool &aMinus) const {
    aPlus = aMinus = true;
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas) return true;
    double sphVon = 0, cylVon = 0;
    PreisRegion(sphVon, cylVon);
    const Tvsk6DataGlasWirkungsListe &w = glas->WirkungsListe();
    aPlus = w.WirkungBonusfaehig(FDurchmesser, fCylGruppe, fSphGruppe, cylVon, sphVon);
    // The bounds are passed upper first, then lower. For an area of 2.25 to 4 the minus side
    // therefore passes -2.25 as the upper sphere and -4 as the lower.
    aMinus = w.WirkungBonusfaehig(FDurchmesser, fCylGruppe, -sphVon, cylVon, -double(fSphGruppe));
    return aPlus || aMinus;
}

void Tvsk6DataGlasPreis::FillHkkbSimpleGlasEigenschaftenRec(Tvsk6DataHkkbSimpleGlasEigenschaftenRec &aRec) const {
    // Starts from a fresh record, so a row without a lens delivers its two groups and defaults for
    // the rest, with nothing left over from an earlier use.
    aRec = Tvsk6DataHkkbSimpleGlasEigenschaftenRec();
    aRec.sph = fSphGruppe;
    aRec.cyl = fCylGruppe;
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas) return;
    const Tvsk6Einmehrstaerken fokus = glas->EinMehrstaerken();
    aRec.IsMehrstaerken = fokus == emBifo || fokus == emTrifo || fokus == emGleitsicht || fokus == emOffice;
    aRec.IsAsphaerisch = glas->Asphaerisch() != aspSphaerisch;
    // Whatever is not plainly mgMarke counts as eco here.
    aRec.IsEco = glas->MarkeEco() != mgMarke;
    double sphVon = 0, cylVon = 0;
    PreisRegion(sphVon, cylVon);
    aRec.IsBonusfaehig = glas->WirkungsListe().WirkungBonusfaehig(FDurchmesser, fCylGruppe, fSphGruppe, cylVon, sphVon);
}

// Feeds the simple calculation with a purchase price and the lens properties. ldata is cleared
// first, so it holds no old figures when the row has no lens or no root object.
bool Tvsk6DataGlasPreis::GetHkkbSimplePreis(Tvsk6DataHkkbSimpleGlasdatarec &ldata) const {
    ldata.Clear();
    Tvsk6DataHkkbSimpleGlasEigenschaftenRec eigenschaften;
    FillHkkbSimpleGlasEigenschaftenRec(eigenschaften);
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    Tvsk6DataGlas *glas = ParentGlas();
    if (!root || !glas) return true;
    const Tvsk6DataHkkbSimple &rechner = root->FormelHkkbSimple().HkkbSimple();
    Tvsk6DataGlasPreisListe &liste = glas->GlasPreisListe();
    const Tvsk6DataPreisbezeichnungsliste &bezeichnungen = root->Preisbezeichnungsliste();
    double bonusPreis = 0;
    // An id of 0 means that no price designation has this field type. The list purchase price is
    // preferred and has its bonus taken off by PreisAbzBonus; a bonus purchase price is the second
    // choice and goes in as it is. With neither, the calculation starts from 0.
    if (const int ek = bezeichnungen.PreisbezeichnungIdByPreisFeldtyp(pftListenEk))
        bonusPreis = rechner.PreisAbzBonus(liste.GetGlaspreisValue(fSphGruppe, fCylGruppe, FDurchmesser, ek, 0, true));
    else if (const int bonusEk = bezeichnungen.PreisbezeichnungIdByPreisFeldtyp(pftBonusEk))
        bonusPreis = liste.GetGlaspreisValue(fSphGruppe, fCylGruppe, FDurchmesser, bonusEk, 0, true);
    rechner.GetHkkbSimplePreisGlas(bonusPreis, eigenschaften, ldata);
    return true;
}

// Adds up the parts that are asked for: material with consulting, workshop, or both. aMitGewinn
// picks the figures with profit for both parts alike. With neither part selected the result is 0.
double Tvsk6DataGlasPreis::GetHkkbSimplePreis(bool aMatPreis, bool aHwlPreis, bool aMitGewinn) const {
    Tvsk6DataHkkbSimpleGlasdatarec ldata;
    GetHkkbSimplePreis(ldata);
    double preis = 0;
    if (aMatPreis) preis += aMitGewinn ? ldata.VkMaterialBeratungMitGewinn() : ldata.VkMaterialBeratung();
    if (aHwlPreis) preis += aMitGewinn ? ldata.VkWerkstattMitGewinn : ldata.VkWerkstatt;
    return preis;
}

// ---------------------------------------------------------------- list: index

// The helpers of a look-up are declared inline: in position-independent code
// the compiler does not inline a function another library could replace, and
// every price look-up runs them.

size_t qHash(const Tvsk6DataGlasPreisListe::TKey &aKey, size_t aSeed = 0) noexcept {
    // The usual ranges (groups and diameters below 256, ids below 32768) fit
    // one word; equality decides the rest.
    quint64 h = quint64(quint8(aKey.Sph)) | quint64(quint8(aKey.Cyl)) << 8 | quint64(quint8(aKey.Dm1)) << 16 |
                quint64(quint8(aKey.Dm2)) << 24 | quint64(aKey.Elliptisch) << 32 | quint64(quint16(aKey.Pbid)) << 33 |
                quint64(quint16(aKey.Lbi) & 0x7FFF) << 49;
    h ^= aSeed;
    // The shifts and the multiplication spread the upper bits over the lower ones. Without them,
    // keys that differ only in the ids, which sit from bit 33 upwards, would share the low bits
    // that a hash table picks its buckets by.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return size_t(h);
}

inline Tvsk6DataGlasPreisListe::TKey Tvsk6DataGlasPreisListe::KeyOf(int aSph, int aCyl, const Tvsk6Durchmesser &aDm,
                                                                   int aPbid, int aLbi) {
    // The initialiser goes by position, and TKey has its fields in another order than the
    // parameters: the elliptic flag of the diameter comes last, after the two ids.
    return TKey{aSph, aCyl, aDm.fdm1, aDm.fdm2, aPbid, aLbi, aDm.felliptisch};
}

inline Tvsk6DataGlasPreisListe::TKey Tvsk6DataGlasPreisListe::KeyOf(const Tvsk6DataGlasPreis &aPreis) {
    return KeyOf(aPreis.SphGruppe(), aPreis.CylGruppe(), aPreis.Durchmesser(), aPreis.PreisBezeichnungsID(),
                 aPreis.Lieferbereichsindex());
}

// The index counts as current if it is flagged valid and covers as many rows as the list has. On a
// mismatch the flag is cleared too, so that a list that grows from 5 rows to 6 and shrinks back to
// 5 does not make an old index look current again.
inline bool Tvsk6DataGlasPreisListe::IndexAktuell() const {
    if (fIndexGueltig && fIndexCount == Count()) return true;
    fIndexGueltig = false;
    return false;
}

TCustomVskxObject *Tvsk6DataGlasPreisListe::AddNewItem() {
    // Has to be read before the base class adds the row, because making and adding it invalidates
    // the index through ClearData and Notify.
    const bool aktuell = IndexAktuell();
    // Keeps a current index current while rows are added one by one. Otherwise each new row would
    // force a rebuild at the next look-up, and filling a list through GetGlaspreis would take
    // quadratic time.
    TCustomVskxObject *item = TVskxObjectList::AddNewItem();
    // The new row's own clearing while it was made does not touch the index.
    if (aktuell && Count() == fIndexCount + 1 && Items(Count() - 1) == item) {
        fIndexGueltig = true;
        fFlatGueltig = false;
        const TKey key = KeyOf(*Items(Count() - 1));
        // Replaces an earlier row with the same key. The new row is last in the list, and for
        // equal keys the last row answers, just as after a rebuild.
        fIndex.insert(key, Items(Count() - 1));
        ++fAnzahl[key];
        fIndexCount = Count();
    }
    return item;
}

// Moves one row from its old key to its new one. fIndex names the last row in the list for a key,
// and fAnzahl counts the rows sharing it; both must come out as a rebuild would leave them. If the
// index is out of date already there is nothing to move, as the next look-up rebuilds it.
void Tvsk6DataGlasPreisListe::RowKeyChanged(const Tvsk6DataGlasPreis &aPreis, const TKey &aAlt) const {
    if (!IndexAktuell()) return;
    const TKey neu = KeyOf(aPreis);
    if (neu == aAlt) return;
    fFlatGueltig = false;
    // The last row is tried first because a row just added gets its keys there, which saves the
    // search for its position.
    const int pos = Count() > 0 && Items(Count() - 1) == &aPreis ? Count() - 1 : FastIndexOf(&aPreis);
    const auto anzahl = fAnzahl.find(aAlt);
    // The row or its old key is unknown, so the index does not match the list. It is given up here
    // and rebuilt at the next look-up.
    if (pos < 0 || anzahl == fAnzahl.end()) {
        fIndexGueltig = false;
        return;
    }
    Tvsk6DataGlasPreis *row = Items(pos);
    // With no row left under the old key, the entry goes. If others remain and this row was the
    // one answering, a successor is needed: with rows 2 and 7 under one key, changing row 7 makes
    // row 2 answer.
    if (--*anzahl == 0) {
        fAnzahl.erase(anzahl);
        fIndex.remove(aAlt);
    } else if (fIndex.value(aAlt, nullptr) == row) {
        // Another row keeps the old keys: the last of them answers now.
        for (int i = Count() - 1; i >= 0; --i)
            if (i != pos && KeyOf(*Items(i)) == aAlt) {
                fIndex.insert(aAlt, Items(i));
                break;
            }
    }
    ++fAnzahl[neu];
    const auto it = fIndex.find(neu);
    // The row takes over the new key only if the key is free or its present holder stands earlier
    // in the list, so that the last row keeps answering.
    if (it == fIndex.end() || FastIndexOf(*it) < pos) fIndex.insert(neu, row);
}

// Packs a key into 64 bits without loss: four bytes for groups and diameters, 1 bit for elliptic,
// 16 for the price designation and 15 for the delivery range. Two different keys can therefore
// never share a packed value, and FlatFind may compare the packed value alone. A value outside its
// field is refused, not cut off, as it would otherwise run into its neighbour.
inline bool Tvsk6DataGlasPreisListe::PackKey(const TKey &aKey, quint64 &aPacked) {
    const auto byte = [](qint32 v) { return v >= 0 && v <= 0xFF; };
    if (!byte(aKey.Sph) || !byte(aKey.Cyl) || !byte(aKey.Dm1) || !byte(aKey.Dm2) || aKey.Pbid < 0 ||
        aKey.Pbid > 0xFFFF || aKey.Lbi < 0 || aKey.Lbi > 0x7FFF)
        return false;
    aPacked = quint64(aKey.Sph) | quint64(aKey.Cyl) << 8 | quint64(aKey.Dm1) << 16 | quint64(aKey.Dm2) << 24 |
              quint64(aKey.Elliptisch) << 32 | quint64(aKey.Pbid) << 33 | quint64(aKey.Lbi) << 49;
    return true;
}

namespace {
size_t FlatSlotOf(quint64 aPacked, size_t aMask) {
    // A multiplication carries bits only upwards, so the high bits are folded down before it and
    // again after it. The mask then keeps low bits that depend on the whole key. It works as a
    // remainder because the table size is a power of two.
    quint64 h = aPacked ^ (aPacked >> 29);
    h *= 0xbf58476d1ce4e5b9ULL;
    return size_t(h ^ (h >> 32)) & aMask;
}
} // namespace

// Copies fIndex into an open addressing table that a look-up can walk without hashing a whole
// TKey. The size is a power of two and at least twice the number of keys: 10 keys need 20 slots
// and get 32. At least half the slots stay empty, which keeps the probing short and lets it end.
void Tvsk6DataGlasPreisListe::BuildFlat() const {
    size_t size = 16;
    while (size < size_t(fIndex.size()) * 2) size *= 2;
    // A null Row marks a free slot. The key can't serve for that, as 0 is a valid packed value.
    fFlat.assign(size, TFlatSlot{0, nullptr});
    const size_t mask = size - 1;
    for (auto it = fIndex.cbegin(); it != fIndex.cend(); ++it) {
        quint64 packed;
        // Keys that can't be packed are left out; RowOfKey looks those up in fIndex instead.
        if (!PackKey(it.key(), packed)) continue;
        // If the slot is taken, the next free one is used, wrapping round at the end of the table.
        size_t i = FlatSlotOf(packed, mask);
        while (fFlat[i].Row) i = (i + 1) & mask;
        fFlat[i] = {packed, it.value()};
    }
    fFlatGueltig = true;
    // Counting starts over, so after the next invalidation the table has to be earned again by
    // look-ups.
    fFlatAnfragen = 0;
}

// Follows the same probe sequence as BuildFlat, and an empty slot proves that the key is absent.
// The table must have been built: with no slots the mask would be meaningless, and without a free
// slot the loop would not end.
inline Tvsk6DataGlasPreis *Tvsk6DataGlasPreisListe::FlatFind(quint64 aPacked) const {
    const size_t mask = fFlat.size() - 1;
    for (size_t i = FlatSlotOf(aPacked, mask);; i = (i + 1) & mask) {
        const TFlatSlot &slot = fFlat[i];
        if (!slot.Row) return nullptr;
        if (slot.Key == aPacked) return slot.Row;
    }
}

// Finds the row for a key by the fastest way that is valid at the moment: flat table, then fIndex,
// then IndexOfKey, which rebuilds or searches. A miss in a current index is final and returns null
// without a search of the list.
inline Tvsk6DataGlasPreis *Tvsk6DataGlasPreisListe::RowOfKey(const TKey &aKey) const {
    quint64 packed;
    // The flat table is built only after as many look-ups as the list has rows, so its cost is
    // spread over them: with 500 rows the 500th look-up builds it. A list that changes often stays
    // with fIndex.
    if (IndexAktuell() && PackKey(aKey, packed) && (fFlatGueltig || ++fFlatAnfragen >= Count())) {
        if (!fFlatGueltig) BuildFlat();
        Tvsk6DataGlasPreis *row = FlatFind(packed);
        if (!row) return nullptr;
        // The row's present fields are compared again, since a row may have been changed without
        // word to the index. On a mismatch the code falls through to IndexOfKey.
        if (KeyOf(*row) == aKey) return row;
    } else if (IndexAktuell()) {
        const auto it = fIndex.constFind(aKey);
        if (it == fIndex.constEnd()) return nullptr;
        if (KeyOf(**it) == aKey) return *it;
    }
    const int index = IndexOfKey(aKey);
    return index >= 0 ? Items(index) : nullptr;
}

// Returns the position of the row that answers for a key, or -1. An outdated index is rebuilt
// first, which makes this the one place where fIndex is filled from scratch.
int Tvsk6DataGlasPreisListe::IndexOfKey(const TKey &aKey) const {
    if (!IndexAktuell()) {
        // The flat table was made from the old index and may point to rows that are gone, so it
        // falls together with it.
        fFlatGueltig = false;
        fIndex.clear();
        fAnzahl.clear();
        fIndex.reserve(Count());
        // Goes forwards so that a later row overwrites an earlier one with the same key. The
        // fallback search below runs backwards and thus finds the same row.
        for (int i = 0; i < Count(); ++i) {
            const TKey key = KeyOf(*Items(i));
            fIndex.insert(key, Items(i));
            ++fAnzahl[key];
        }
        fIndexGueltig = true;
        fIndexCount = Count();
    }
    const auto it = fIndex.constFind(aKey);
    if (it == fIndex.constEnd()) return -1;
    if (KeyOf(**it) == aKey) return FastIndexOf(*it);
    // The row found no longer carries the key it is filed under. The index is marked for
    // rebuilding, and this one question is answered by a plain search.
    fIndexGueltig = false;
    for (int i = Count() - 1; i >= 0; --i)
        if (KeyOf(*Items(i)) == aKey) return i;
    return -1;
}

// Any change to the list drops the index. AddNewItem repairs it for the single case where it knows
// exactly what was added.
void Tvsk6DataGlasPreisListe::Notify(const TCustomVskxObject *aItem, TVskxListNotification aAction) {
    TVskxObjectList::Notify(aItem, aAction);
    InvalidateIndex();
}

// ---------------------------------------------------------------- list: prices

Tvsk6DataGlasPreis *Tvsk6DataGlasPreisListe::GetGlaspreis(int aSph, int aCyl, const Tvsk6Durchmesser &aDurchmesser,
                                                          int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                          bool NeuAnlegen) {
    // The groups are bytes.
    aSph = quint8(aSph);
    // Values outside 0 to 255 wrap round, so 260 is looked up as 4. Doing this before the key is
    // made keeps the look-up and a row created from it in agreement.
    aCyl = quint8(aCyl);
    if (Tvsk6DataGlasPreis *preis = RowOfKey(KeyOf(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex)))
        return preis;
    if (!NeuAnlegen) return nullptr;
    const Tvsk6DataGlas *glas = ParentGlas();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // A new row is created only for groups the lens has, and for a delivery range and a price
    // designation that exist. A caller that passes NeuAnlegen can therefore still get null.
    if (!glas || !root || !glas->Preisgruppen().GetSph(aSph) || !glas->Preisgruppen().GetCyl(aCyl)) return nullptr;
    if (!root->LieferbereichsListe().LieferbereichsbezeichnungObjectByID(aLieferbereichsindex)) return nullptr;
    if (!root->Preisbezeichnungsliste().PreisbezeichnungObjectById(aPreisbezeichnungsId)) return nullptr;
    return AddGlaspreis(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
}

Tvsk6DataGlasPreis *Tvsk6DataGlasPreisListe::AddGlaspreis(int aSph, int aCyl, const Tvsk6Durchmesser &aDurchmesser,
                                                          int aPreisbezeichnungsId, int aLieferbereichsindex) {
    Tvsk6DataGlasPreis *preis = AddGlaspreis();
    // The five keys are set in one ChangeKeys, so the index moves the row once. The setters would
    // file it under four half-finished keys on the way. Existing rows with the same key are not
    // looked for; GetGlaspreis does that before it calls here.
    preis->ChangeKeys([&] {
        preis->fSphGruppe = aSph;
        preis->fCylGruppe = aCyl;
        preis->FDurchmesser = aDurchmesser;
        preis->fPreisBezeichnungsID = aPreisbezeichnungsId;
        preis->FLieferbereichsindex = aLieferbereichsindex;
    });
    return preis;
}

// Appends many rows at once and returns the position of the first, or the present count if aNeu is
// empty. Space in the list, the object dictionary and the row memory is taken in one go, and one
// time stamp serves the whole batch. Duplicate keys are not checked.
int Tvsk6DataGlasPreisListe::AddRows(const std::vector<TNewRow> &aNeu) {
    const int first = Count();
    if (aNeu.empty()) return first;
    ReserveItems(first + int(aNeu.size()));
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (root) root->ObjectDict().Reserve(qsizetype(aNeu.size()));
    std::vector<void *> memory(aNeu.size());
    Tvsk6DataGlasPreis::NewMany(memory.data(), memory.size());
    const TDateTime jetzt = VskxNow();
    size_t next = 0;
    try {
        for (const TNewRow &neu : aNeu) {
            // next moves on as the slot is handed over, so it marks the first slot that no row has
            // taken yet. If the third of 10 rows fails, next is 3 and the handler gives back the
            // remaining 7 slots.
            auto preis = TCustomVskxObject::CreateMadeAt<Tvsk6DataGlasPreis>(jetzt, memory[next++], root, this, true);
            // The keys are written directly, as keeping the index up to date row by row would be
            // wasted work; it is dropped once after the loop.
            preis->fSphGruppe = neu.Sph;
            preis->fCylGruppe = neu.Cyl;
            preis->FDurchmesser = neu.Durchmesser;
            preis->fPreisBezeichnungsID = neu.PreisbezeichnungsId;
            preis->FLieferbereichsindex = neu.Lieferbereichsindex;
            preis->SetPreis(neu.Preis);
            Add(std::move(preis));
        }
    } catch (...) {
        Tvsk6DataGlasPreis::FreeMany(memory.data() + next, memory.size() - next);
        // Rows added before the failure stay in the list, so the index has to go on this path as
        // well.
        InvalidateIndex();
        throw;
    }
    InvalidateIndex();
    return first;
}

// Price for a pair of groups as a plain number, 0 if there is no row. A smaller diameter that the
// lens does not list itself is first replaced by its main diameter, because the price is kept
// there.
double Tvsk6DataGlasPreisListe::GetGlaspreisValue(int aSph, int aCyl, const Tvsk6Durchmesser &aDurchmesser,
                                                  int aPreisbezeichnungsId, int aLieferbereichsindex, bool NeuAnlegen) {
    Tvsk6Durchmesser dm = aDurchmesser;
    if (const Tvsk6DataGlas *glas = ParentGlas()) {
        const Tvsk6DataGlasWirkungsListe &wirkungen = glas->WirkungsListe();
        if (!wirkungen.GlasdurchmesserVorhanden(dm) && wirkungen.IsKleinererDurchmesser(dm))
            wirkungen.HauptDurchmesserFromKleinerenDurchmesser(aDurchmesser, dm);
    }
    // Without a usable diameter the look-up is skipped, which also keeps NeuAnlegen from creating
    // a row for it.
    if (dm.fdm1 <= 0) return 0;
    const Tvsk6DataGlasPreis *preis = GetGlaspreis(aSph, aCyl, dm, aPreisbezeichnungsId, aLieferbereichsindex, NeuAnlegen);
    return preis ? preis->GetPreis() : 0;
}

// Turns a refraction into price groups and fetches the row, creating it if need be. Null means
// that the lens can't be delivered in this power and diameter, or that no price group covers it.
Tvsk6DataGlasPreis *Tvsk6DataGlasPreisListe::GetGlaspreisObjectByRefra(double aSph, double aCyl, double aAdd,
                                                                       const Tvsk6Durchmesser &aDurchmesser,
                                                                       int aPreisbezeichnungsId,
                                                                       int aLieferbereichsindex) {
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas) return nullptr;
    if (!glas->WirkungsListe().GlasdurchmesserLieferbar(aDurchmesser, 0, aAdd, aCyl, aSph)) return nullptr;
    int sph = -1, cyl = -1;
    if (!glas->Preisgruppen().PricegroupFromFromRefraValue(aSph, aCyl, sph, cyl)) return nullptr;
    return GetGlaspreis(sph, cyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
}

// Full price for a refraction: the row's price, plus a surcharge when the cylinder has no price of
// its own, plus a prism surcharge. Returns 0 if no base price row is found.
double Tvsk6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aPrisma,
                                                    const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                                                    int aLieferbereichsindex) {
    const Tvsk6DataGlas *glas = ParentGlas();
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!glas || !root) return 0;
    const Tvsk6DataGlasWirkungsListe &wirkungen = glas->WirkungsListe();
    Tvsk6Durchmesser dm = aDurchmesser;
    if (wirkungen.IsKleinererDurchmesser(dm)) wirkungen.HauptDurchmesserFromKleinerenDurchmesser(aDurchmesser, dm);
    Tvsk6DataGlasPreis *preis = nullptr;
    if (dm.fdm1 > 0) preis = GetGlaspreisObjectByRefra(aSph, aCyl, aAdd, dm, aPreisbezeichnungsId, aLieferbereichsindex);

    const Tvsk6DataPrismenCylinder &tabelle = root->PrismenCylinder();
    Tvsk6DataBeschichtungsliste &beschichtungen = root->Beschichtungsliste();
    const QString glasEdv = glas->GetEDVCode(1);
    double zuschlag = 0;
    // The lens can be delivered but has no row for this cylinder, so the price is taken at the
    // base cylinder ZB and a cylinder surcharge is added. Asking for deliverability again keeps a
    // lens that can't be made from getting a price this way.
    if (!preis && dm.fdm1 > 0 && wirkungen.GlasdurchmesserLieferbar(dm, 0, aAdd, aCyl, aSph)) {
        // The base cylinder takes the sign of the requested one, so that the look-up stays in the
        // same cylinder convention.
        const double basisCyl = aCyl < 0 ? -double(tabelle.ZB()) : double(tabelle.ZB());
        preis = GetGlaspreisObjectByRefra(aSph, basisCyl, aAdd, dm, aPreisbezeichnungsId, aLieferbereichsindex);
        // The surcharge step by the cylinder's magnitude, whichever cylinder convention the refraction uses.
        const double betrag = std::fabs(aCyl);
        // The lower limit belongs to the upper step in both cases. With limits of 4 and 6, a
        // cylinder of -3.75 gives Z1, -4 gives Z2 and -6 gives Z3.
        const QString code = betrag < tabelle.ZG1()    ? QStringLiteral("Z1")
                             : betrag >= tabelle.ZG2() ? QStringLiteral("Z3")
                                                       : QStringLiteral("Z2");
        zuschlag = beschichtungen.GetBeschichtungspreisMitGlasEdvValue(code, bstEgal, aPreisbezeichnungsId, glasEdv);
    }
    // The surcharge has been worked out already, but without a base price it must not be returned
    // on its own.
    if (!preis) return 0;
    double result = preis->GetPreis() + zuschlag;
    // A prism costs extra only if the lens price does not include it. The tiny limit treats
    // rounding residue as no prism, and the same limit decides below between the spherical and the
    // toric surcharge.
    if (std::fabs(aPrisma) >= 1e-11 && !glas->PrismaInkl()) {
        QString code;
        tabelle.GruppenEdvFromPrismenwert(aPrisma, code);
        if (!code.isEmpty())
            result += beschichtungen.GetBeschichtungspreisMitGlasEdvValue(
                code, std::fabs(aCyl) < 1e-11 ? bstSphaerisch : bstTorisch, aPreisbezeichnungsId, glasEdv);
    }
    return result;
}

// Lets the caller choose whether the diameter is fixed or to be searched for. With the search,
// aDurchmesser is both input and output: its first measure goes into the search, and the diameter
// that was priced comes back.
double Tvsk6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aPrisma,
                                                    Tvsk6Durchmesser &aDurchmesser,
                                                    bool aNaechstMoeglichenDurchmesserVerwenden,
                                                    int aPreisbezeichnungsId, int aLieferbereichsindex) {
    if (!aNaechstMoeglichenDurchmesserVerwenden)
        return GetGlaspreisByRefra(aSph, aCyl, aAdd, aPrisma, static_cast<const Tvsk6Durchmesser &>(aDurchmesser),
                                   aPreisbezeichnungsId, aLieferbereichsindex);
    Tvsk6Durchmesser dm;
    if (const Tvsk6DataGlas *glas = ParentGlas())
        glas->WirkungsListe().GetNextKleinsterDurchmesser(true, true, dm, true, aPrisma, aAdd, aCyl, aSph,
                                                          aDurchmesser.fdm1);
    // Overwrites the caller's diameter even if the search gave nothing, so that it matches the
    // price returned.
    aDurchmesser = dm;
    return GetGlaspreisByRefra(aSph, aCyl, aAdd, aPrisma, static_cast<const Tvsk6Durchmesser &>(dm),
                               aPreisbezeichnungsId, aLieferbereichsindex);
}

// Price for a caller that knows no addition: the smallest one deliverable with this refraction is
// used. aDurchmesser returns the diameter that was priced, or is cleared if nothing can be
// delivered. No prism is taken into account.
double Tvsk6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, Tvsk6Durchmesser &aDurchmesser,
                                                    int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                    bool aNaechstMoeglichenDurchmesserVerwenden) {
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas) {
        aDurchmesser.Clear();
        return 0;
    }
    const Tvsk6DataGlasWirkungsListe &wirkungen = glas->WirkungsListe();
    const auto kleinsteAddition = [&](const Tvsk6Durchmesser &aDm) {
        // Tries additions from 0 to 9.75 in quarter steps and returns the step, not the value: 3
        // stands for 0.75. Step 0 is a valid answer, so -1 marks failure.
        for (int a = 0; a < 40; ++a)
            if (wirkungen.GlasdurchmesserLieferbar(aDm, 0, a * 0.25, aCyl, aSph)) return a;
        return -1;
    };
    Tvsk6Durchmesser dm = aDurchmesser;
    int add = kleinsteAddition(dm);
    if (add < 0 && aNaechstMoeglichenDurchmesserVerwenden) {
        wirkungen.GetNextKleinsterDurchmesser(true, true, dm, false, 0, 0, aCyl, aSph, aDurchmesser.fdm1);
        // A search with addition 0 can come up empty for a lens that is made only with an
        // addition, so it is repeated with 1.
        if (dm.IsEmpty())
            wirkungen.GetNextKleinsterDurchmesser(true, true, dm, false, 0, 1, aCyl, aSph, aDurchmesser.fdm1);
        // The new diameter may call for another addition than the one searched with, so the
        // smallest is worked out again.
        add = kleinsteAddition(dm);
    }
    if (add < 0) {
        aDurchmesser.Clear();
        return 0;
    }
    aDurchmesser = dm;
    return GetGlaspreisByRefra(aSph, aCyl, add * 0.25, 0, static_cast<const Tvsk6Durchmesser &>(dm),
                               aPreisbezeichnungsId, aLieferbereichsindex);
}

namespace {

// The lens's smallest diameter of its power ranges.
Tvsk6Durchmesser SmallestDiameter(const Tvsk6DataGlas &aLens) {
    Tvsk6Durchmesser dm;
    aLens.WirkungsListe().GetKleinsterDurchmesser(true, false, dm, 0, 0, 0, 0);
    return dm;
}

} // namespace

// Sample price for the spherical lens: first sphere group, cylinder group 0 and smallest diameter.
// The indices of the price groups start at 1.
double Tvsk6DataGlasPreisListe::GetGlaspreisSphaerisch(int aPreisbezeichnungsId, int aLieferbereichsindex) {
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas || glas->Preisgruppen().SphMenge() == 0) return 0;
    return GetGlaspreisValue(glas->Preisgruppen().SphByIndex(1), 0, SmallestDiameter(*glas), aPreisbezeichnungsId,
                             aLieferbereichsindex, true);
}

double Tvsk6DataGlasPreisListe::GetGlaspreisTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex) {
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas || glas->Preisgruppen().SphMenge() == 0) return 0;
    int cyl = glas->Preisgruppen().CylByIndex(1);
    // Group 0 stands for no cylinder, so the next one is taken: cylinder groups 0, 2 and 4 give 2.
    if (cyl == 0) cyl = glas->Preisgruppen().CylByIndex(2);
    return GetGlaspreisValue(glas->Preisgruppen().SphByIndex(1), cyl, SmallestDiameter(*glas), aPreisbezeichnungsId,
                             aLieferbereichsindex, true);
}

double Tvsk6DataGlasPreisListe::GetGlaspreisSphaerischTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                              bool aTorischVorziehen) {
    double erster = aTorischVorziehen ? GetGlaspreisTorisch(aPreisbezeichnungsId, aLieferbereichsindex)
                                      : GetGlaspreisSphaerisch(aPreisbezeichnungsId, aLieferbereichsindex);
    // A first price of 0 counts as not available, and the other kind is tried. If that is 0 too,
    // the result stays 0.
    if (std::fabs(erster) < 1e-11)
        erster = aTorischVorziehen ? GetGlaspreisSphaerisch(aPreisbezeichnungsId, aLieferbereichsindex)
                                   : GetGlaspreisTorisch(aPreisbezeichnungsId, aLieferbereichsindex);
    return erster;
}

// Finds the price row for a lens whose groups leave no choice: one sphere group and one or two
// cylinder groups. Null if the groups do not settle which row is meant.
Tvsk6DataGlasPreis *Tvsk6DataGlasPreisListe::GetGlasPreisMitEinzelPreisgruppe(Tvsk6SphTorType aSphTor,
                                                                              const Tvsk6Durchmesser &aDurchmesser,
                                                                              int aPreisbezeichnungsId,
                                                                              int aLieferbereichsindex) {
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas) return nullptr;
    const Tvsk6DataPreisgruppen &gruppen = glas->Preisgruppen();
    if (gruppen.SphMenge() != 1) return nullptr;
    const int sph = gruppen.SphByIndex(1);
    int cyl = -1;
    switch (gruppen.CylMenge()) {
    case 1:
        cyl = gruppen.CylByIndex(1);
        // The only group is the one without a cylinder, so there is no toric price.
        if (aSphTor == stTorisch && cyl == 0) return nullptr;
        break;
    case 2:
        // With two groups, one has to be 0 for them to mean spherical and toric. stEgal does not
        // say which of the two is wanted. With groups 0 and 4, stSphaerisch takes index 1 and so
        // 0, stTorisch index 2 and so 4.
        if (aSphTor == stEgal || !gruppen.GetCyl(0)) return nullptr;
        cyl = gruppen.CylByIndex(aSphTor == stSphaerisch ? 1 : 2);
        break;
    default: return nullptr;
    }
    return GetGlaspreis(sph, cyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
}

// ---------------------------------------------------------------- prices between lenses and diameters

void Tvsk6DataGlasPreisListe::GlaspreiseAnderenGlaesernZuweisen(const QList<Tvsk6DataGlas *> &aZielGlaeser,
                                                                const QList<int> &aPreisbezeichnungsIds, bool aExakt) {
    for (Tvsk6DataGlas *ziel : aZielGlaeser) GlaspreiseAnderemGlasZuweisen(ziel, aPreisbezeichnungsIds, aExakt);
}

void Tvsk6DataGlasPreisListe::GlaspreiseAnderemGlasZuweisen(Tvsk6DataGlas *aZielGlas,
                                                            const QList<int> &aPreisbezeichnungsIds, bool aExakt) {
    for (int id : aPreisbezeichnungsIds) GlaspreiseAnderemGlasZuweisen(aZielGlas, id, aExakt);
}

// Ties the prices of another lens to this one. No amounts are copied: each row reached becomes a
// local formula that names its source row here, so later price changes carry over. It covers the
// groups and diameters of the target lens in each delivery range.
void Tvsk6DataGlasPreisListe::GlaspreiseAnderemGlasZuweisen(Tvsk6DataGlas *aZielGlas, int aPreisbezeichnungsId,
                                                            bool aExakt) {
    Tvsk6DataGlas *quelle = ParentGlas();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // A lens must not be assigned to itself, as its rows would then name themselves as their
    // source.
    if (!aZielGlas || !quelle || aZielGlas == quelle || !root) return;
    const QList<int> zielSph = aZielGlas->Preisgruppen().SphToIntArray();
    const QList<int> zielCyl = aZielGlas->Preisgruppen().CylToIntArray();
    Tvsk6DurchmesserArray zielDm;
    aZielGlas->WirkungsListe().GlasDurchmesserToArray(zielDm, nullptr, 0, 0, 0, 0, false, false);
    const Tvsk6DataPreisgruppen &qGruppen = quelle->Preisgruppen();
    const Tvsk6DataLieferbereichsbezeichnungsliste &bereiche = root->LieferbereichsListe();
    Tvsk6DataGlasPreisListe &zielListe = aZielGlas->GlasPreisListe();
    const QString quelleEdv = quelle->GetEDVCode(1);
    for (int b = 0; b < bereiche.Count(); ++b) {
        const int lbi = bereiche.Items(b)->Id();
        for (int sph : zielSph)
            for (int cyl : zielCyl)
                for (const Tvsk6Durchmesser &dm : zielDm) {
                    Tvsk6DataGlasPreis *ziel = zielListe.GetGlaspreis(sph, cyl, dm, aPreisbezeichnungsId, lbi, true);
                    // Asks with false, so that looking for a source does not add rows to this
                    // lens.
                    const Tvsk6DataGlasPreis *q = GetGlaspreis(sph, cyl, dm, aPreisbezeichnungsId, lbi, false);
                    int qSph = -1, qCyl = -1;
                    Tvsk6Durchmesser qDm;
                    if (q) {
                        qSph = q->SphGruppe();
                        qCyl = q->CylGruppe();
                        qDm = q->Durchmesser();
                    } else if (aExakt) {
                        // With aExakt, only rows with an exact counterpart are tied; the price
                        // source of the others is left alone.
                        continue;
                    } else {
                        // The next smaller group is searched from sph + 1, so an equal group is
                        // found as well. For target group 4 and source groups 3 and 6 this gives
                        // 3; if there is only 6, the next larger group is taken. Cylinder and
                        // diameter follow the same rule.
                        qSph = qGruppen.NaechstKleinereSph(sph + 1);
                        if (qSph < 0) qSph = qGruppen.NaechstGroessereSph(sph);
                        qCyl = qGruppen.NaechstKleinererCyl(cyl + 1);
                        if (qCyl < 0) qCyl = qGruppen.NaechstGroessererCyl(cyl);
                        quelle->WirkungsListe().GetNextKleinererDurchmesser(dm.fdm1 + 1, qDm);
                        if (qDm.fdm1 <= 0) quelle->WirkungsListe().GetNextGroessererDurchmesser(dm.fdm1, qDm);
                    }
                    if (!ziel) continue;
                    ziel->SetPreisquelle(pqtLokaleFormel);
                    Tvsk6DataFormelLokalGlas &formel = ziel->LokaleFormel();
                    formel.SetQuellePreisBezeichnungsID(aPreisbezeichnungsId);
                    formel.SetQuelleGlasEDV(quelleEdv);
                    formel.SetQuelleLieferbereichsindex(lbi);
                    formel.SetQuelleSph(qSph);
                    formel.SetQuelleCyl(qCyl);
                    formel.SetQuelleDM(qDm);
                    // Empties the calculation inside the formula, so that one left from an earlier
                    // setting does not act on the new source.
                    formel.Formel().ClearData(false);
                }
    }
}

// Copies the prices of one diameter to another. Rows missing there are added; existing ones are
// replaced only with aUeberschreiben.
void Tvsk6DataGlasPreisListe::CopyPreise(const Tvsk6Durchmesser &aVon, const Tvsk6Durchmesser &aNach,
                                         bool aUeberschreiben) {
    if (aVon == aNach) return;
    // The source rows are collected first because the loop below adds rows to the same list.
    // Pointers are kept, not positions.
    std::vector<Tvsk6DataGlasPreis *> quellen;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Durchmesser() == aVon) quellen.push_back(Items(i));
    for (const Tvsk6DataGlasPreis *q : quellen) {
        Tvsk6DataGlasPreis *ziel =
            GetGlaspreis(q->SphGruppe(), q->CylGruppe(), aNach, q->PreisBezeichnungsID(), q->Lieferbereichsindex(), false);
        const bool neu = !ziel;
        if (neu) ziel = AddGlaspreis();
        if (neu || aUeberschreiben) {
            ziel->Assign(*q);
            // Has to follow Assign, which brings along the diameter of the source. Without it the
            // target row would be a second row under the source's key.
            ziel->SetDurchmesser(aNach);
        }
    }
}

// Tells whether the price is the same across the sphere groups (aSph) or the cylinder groups. The
// other axis may differ: with 50 throughout cylinder group 0 and 60 throughout group 2, the price
// is unique over the sphere. A lens without groups gives false.
bool Tvsk6DataGlasPreisListe::LensHasUniquePrice(const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                                                 int aLieferbereichsindex, bool aSph) {
    const Tvsk6DataGlas *glas = ParentGlas();
    if (!glas) return false;
    const QList<int> sph = glas->Preisgruppen().SphToIntArray();
    const QList<int> cyl = glas->Preisgruppen().CylToIntArray();
    if (sph.isEmpty() || cyl.isEmpty()) return false;
    const QList<int> &innen = aSph ? sph : cyl;
    const QList<int> &aussen = aSph ? cyl : sph;
    // A single group has nothing to differ from, so no price is looked up.
    if (innen.size() == 1) return true;
    for (int a : aussen) {
        const auto wert = [&](int i) {
            // Passes false so that the question creates no rows. A missing row counts as 0 and
            // thus differs from a neighbour that has a price.
            return aSph ? GetGlaspreisValue(i, a, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, false)
                        : GetGlaspreisValue(a, i, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, false);
        };
        const double erster = wert(innen.front());
        for (int n = 1; n < innen.size(); ++n)
            if (!TightSame(erster, wert(innen[n]))) return false;
    }
    return true;
}

bool Tvsk6DataGlasPreisListe::LensHasUniquePriceForSph(const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                                                       int aLieferbereichsindex) {
    return LensHasUniquePrice(aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
}

bool Tvsk6DataGlasPreisListe::LensHasUniquePriceForCyl(const Tvsk6Durchmesser &aDurchmesser, int aPreisbezeichnungsId,
                                                       int aLieferbereichsindex) {
    return LensHasUniquePrice(aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, false);
}

// Each of the price designations has to be uniform in itself; they may differ from one another. An
// empty list gives true.
bool Tvsk6DataGlasPreisListe::LensHasUniquePriceForSph(const Tvsk6Durchmesser &aDurchmesser,
                                                       const QList<int> &aPreisbezeichnungsIds, int aLieferbereichsindex) {
    for (int id : aPreisbezeichnungsIds)
        if (!LensHasUniquePriceForSph(aDurchmesser, id, aLieferbereichsindex)) return false;
    return true;
}

bool Tvsk6DataGlasPreisListe::LensHasUniquePriceForCyl(const Tvsk6Durchmesser &aDurchmesser,
                                                       const QList<int> &aPreisbezeichnungsIds, int aLieferbereichsindex) {
    for (int id : aPreisbezeichnungsIds)
        if (!LensHasUniquePriceForCyl(aDurchmesser, id, aLieferbereichsindex)) return false;
    return true;
}
