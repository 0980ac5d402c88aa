/*
 * Stores, finds and calculates the prices of a coating. A row is identified by a price designation
 * id plus either a matching GUID or, when that is empty, SF6 properties: a special-price lens
 * code, or material, SphTor and EinMehr. The list resolves such a key through index caches, then a
 * scan, and on request appends the missing row, so methods that look like plain reads can add
 * rows. A row takes its amount from a fixed price, its own formula or the root's formula list.
 * Combination records enumerate the keys a coating offers; saving and clean-up drop rows outside
 * them.
 */
#include "catalogue/model/beschichtungspreis.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/produktliste.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/vskxenumfields.h"
#include "catalogue/pricing/formelgruppe.h"
#include "catalogue/pricing/formelhkkb.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QSet>

#include <cmath>

// The local formula exists from construction on, whatever the price source is. The other methods
// rely on that and use fLokaleFormel without a null test.
Tvsk6DataBeschichtungspreis::Tvsk6DataBeschichtungspreis(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fLokaleFormel = NewPart<Tvsk6DataFormelLokalBeschichtung>(aCreate.CreateObjectId());
}

// Rejects the reserved "auto" GUID, which may stand in a formula's source but never as the
// identity of a row. It needs no row, so the list can call it before it creates one.
void Tvsk6DataBeschichtungspreis::CheckRK7MatchingGuid(const QString &aValue) {
    if (SameTextAscii(aValue, MatchingGuidRK7Auto()))
        RaiseJxError(QStringLiteral("Tvsk6DataBeschichtungspreis.SetRK7MatchingGuid"),
                     QStringLiteral("Einem Beschichtungspreis darf niemals MatchingGuidRK7Auto zugewiesen werden"));
}

// The check comes first, so a refused value leaves the old GUID in place.
void Tvsk6DataBeschichtungspreis::SetRK7MatchingGuid(const QString &aValue) {
    CheckRK7MatchingGuid(aValue);
    fRK7MatchingGuid = aValue;
}

// Gives the effective material, not simply the stored one: a special-price lens decides the
// material through its first EDV code. Keys, comparisons and the XML output go through this
// getter, so they follow the lens when its material changes.
Tvsk6Material Tvsk6DataBeschichtungspreis::GetSf6Material() const {
    if (!fSf6SonderPreisGlasEDV.isEmpty())
        if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
            if (const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(fSf6SonderPreisGlasEDV, 1))
                return glas->Material();
    // Reached without a lens code, but also when there is no root or the code is not found in the
    // lens list; then the stored material counts.
    return fSf6Material;
}

// A special-price lens makes the single/multi distinction meaningless for the price, so the stored
// value is hidden behind bemEgal while a code is set.
Tvsk6BeschichtungEinMehr Tvsk6DataBeschichtungspreis::GetSf6Mehrstaerken() const {
    return fSf6SonderPreisGlasEDV.isEmpty() ? fSf6Mehrstaerken : bemEgal;
}

Tvsk6DataBeschichtungspreisListe *Tvsk6DataBeschichtungspreis::ParentBeschichtungsPreisliste() const {
    return jx_cast<Tvsk6DataBeschichtungspreisListe>(Parent());
}

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungspreis::ParentBeschichtung() const {
    const Tvsk6DataBeschichtungspreisListe *liste = ParentBeschichtungsPreisliste();
    return liste ? liste->ParentBeschichtung() : nullptr;
}

// Builds the key from the effective getters, so that IsMatch, which compares with the same
// getters, recognises the row by its own key.
TvskxBeschichtungsPreisSf6Prop Tvsk6DataBeschichtungspreis::Sf6PreisSf6Prop() const {
    return TvskxBeschichtungsPreisSf6Prop::create(GetSf6Material(), fSf6SphaerischTorisch, GetSf6Mehrstaerken(),
                                                  fSf6SonderPreisGlasEDV);
}

// The letter after the id keeps the two kinds of key apart and also ends the digits of the id. Id
// 3 with GUID X gives "3AX"; id 3 without a GUID gives "3B" followed by the text of the SF6
// properties.
QString Tvsk6DataBeschichtungspreis::DictString(const QString &aRK7MatchingGuid,
                                                const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId) {
    const QString id = QString::number(aPreisbezeichnungsId);
    if (!aRK7MatchingGuid.isEmpty()) return id + QLatin1Char('A') + aRK7MatchingGuid;
    return id + QLatin1Char('B') + aKey.DictStríng();
}

// Compares in order of precedence, and the first criterion that is present decides alone. A GUID
// in the request makes aKey irrelevant; a lens code makes material, SphTor and EinMehr irrelevant.
// Both texts are compared with SameTextAscii.
bool Tvsk6DataBeschichtungspreis::IsMatch(const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey,
                                          int aPreisbezeichnungsId) const {
    if (fPreisBezeichnungsID != aPreisbezeichnungsId) return false;
    if (!aRK7MatchingGuid.isEmpty()) return SameTextAscii(fRK7MatchingGuid, aRK7MatchingGuid);
    if (!aKey.SonderPreisGlasEDV.isEmpty()) return SameTextAscii(aKey.SonderPreisGlasEDV, fSf6SonderPreisGlasEDV);
    // An ordinary SF6 request must not hit a special-price row, even if that row's lens happens to
    // have the requested material; hence the test for an empty lens code.
    return fSf6SonderPreisGlasEDV.isEmpty() && fSf6SphaerischTorisch == aKey.SphTor &&
           GetSf6Material() == aKey.Material && GetSf6Mehrstaerken() == aKey.EinMehr;
}

// Resets the row to neutral properties and to the global formula as price source. The formula part
// is emptied rather than replaced, so the pointer made in the constructor stays valid.
void Tvsk6DataBeschichtungspreis::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fSf6SphaerischTorisch = bstEgal;
    fSf6Material = emegal;
    fSf6Mehrstaerken = bemEgal;
    fSf6SonderPreisGlasEDV.clear();
    fPreisBezeichnungsID = 0;
    fLokaleFormel->ClearData(false);
    FPreisquelle = pqtGlobaleFormel;
    fPreis = 0;
    fGlasBonusfaehig = true;
}

// Maps the fields to their XML names, after those of the base class. GUID, material and EinMehr
// need their own handlers: the first for its check, the other two because the value written is the
// effective one and not the raw field. fGlasBonusfaehig has no entry in this list, as it is set
// anew by GetBeschichtungspreisEgalVerwenden.
const TVskxFieldTable &Tvsk6DataBeschichtungspreis::XmlFields() const {
    using P = Tvsk6DataBeschichtungspreis;
    // Built on the first call and shared by all rows afterwards, so the handlers must take the row
    // from their node argument and capture nothing.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxCustom(
                "MGUID",
                [](TVskxNode &n, const QString &t) {
                    // Loading writes the field directly and not through SetRK7MatchingGuid, so the
                    // reserved value has to be refused here as well.
                    if (SameTextAscii(t, MatchingGuidRK7Auto()))
                        RaiseJxError(QStringLiteral("Tvsk6DataBeschichtungspreis.SetRK7MatchingGuid"),
                                     QStringLiteral("Dem Beschichtungspreis wurde MatchingGuidRK7Auto zugewiesen. "
                                                    "Darf nicht passieren"));
                    static_cast<P &>(n).fRK7MatchingGuid = t;
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const P &>(n).fRK7MatchingGuid, true);
                }),
            VskxText<&P::fSf6SonderPreisGlasEDV>("Edv", true),
            VskxEnum<&P::fSf6SphaerischTorisch>("ST"),
            VskxCustom(
                "MAT",
                [](TVskxNode &n, const QString &t) {
                    static_cast<P &>(n).fSf6Material = Tvsk6MaterialHelper::TypeFromIndexStr(t);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Writes the lens's material for a special-price row. After saving and
                    // loading, fSf6Material therefore holds that material, and it becomes the
                    // fallback if the lens is later missing.
                    w.Int(f.Name, Tvsk6MaterialHelper::IndexFromType(static_cast<const P &>(n).GetSf6Material()), false);
                }),
            VskxCustom(
                "EM",
                [](TVskxNode &n, const QString &t) {
                    static_cast<P &>(n).fSf6Mehrstaerken = Vsk6EnumTable<Tvsk6BeschichtungEinMehr>().TypFromIndex(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // For a special-price row this writes the index of bemEgal, whatever
                    // fSf6Mehrstaerken holds.
                    w.Int(f.Name,
                          Vsk6EnumTable<Tvsk6BeschichtungEinMehr>().IndexFromTyp(static_cast<const P &>(n).GetSf6Mehrstaerken()),
                          false);
                }),
            VskxInt<&P::fPreisBezeichnungsID>("PBID"),
            VskxEnum<&P::FPreisquelle>("PQ"),
            VskxFloat<&P::fPreis>("PR"),
            VskxChild<&P::fLokaleFormel>("DFBL"),
        });
    return table;
}

// Appends the coating to the base text, since a price row has no name of its own: two spaces, the
// long name, then the first EDV code in brackets, as in "  Name(CODE)". A row outside a coating
// gets the base text alone.
QString Tvsk6DataBeschichtungspreis::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    QString text = TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Beschichtungspreis) + QLatin1Char(' '));
    if (const Tvsk6DataBeschichtung *besch = ParentBeschichtung())
        text += QStringLiteral("  ") + besch->GetBezeichnung(1, blkLang) + QLatin1Char('(') + besch->GetEDVCode(1) +
                QLatin1Char(')');
    return text;
}

// ---------------------------------------------------------------- list

size_t qHash(const Tvsk6DataBeschichtungspreisListe::TDictKey &aKey, size_t aSeed = 0) noexcept {
    // Hashes the same three parts that DictKey fills. A part that is added to the key and takes
    // part in its comparison belongs here too.
    return qHashMulti(aSeed, aKey.Pbid, aKey.Art, aKey.Text);
}

// Key for requests that a single text decides, either a GUID or a lens code. Material, SphTor and
// EinMehr are left out because IsMatch ignores them for such requests; with them, one row would
// get several cache entries.
Tvsk6DataBeschichtungspreisListe::TDictKey Tvsk6DataBeschichtungspreisListe::DictKey(
    const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId) {
    TDictKey key;
    // Art keeps a GUID and a lens code with the same text from sharing an entry.
    key.Pbid = aPreisbezeichnungsId;
    if (!aRK7MatchingGuid.isEmpty()) {
        key.Art = 1;
        key.Text = aRK7MatchingGuid;
    } else {
        key.Art = 2;
        key.Text = aKey.SonderPreisGlasEDV;
    }
    return key;
}

// Packs an ordinary SF6 key into one number: the id from bit 24 upwards, material in bits 16 to
// 23, SphTor in 8 to 15, EinMehr in 0 to 7. Id 5 with enum values 2, 1 and 0 gives 0x05020100,
// that is 84017408. The casts to unsigned types stop a negative value from spreading into the
// neighbouring bits; enum values must stay within 0 to 255 to remain distinct.
quint64 Tvsk6DataBeschichtungspreisListe::ArtenKey(const TvskxBeschichtungsPreisSf6Prop &aKey,
                                                   int aPreisbezeichnungsId) {
    return quint64(quint32(aPreisbezeichnungsId)) << 24 | quint64(quint8(aKey.Material)) << 16 |
           quint64(quint8(aKey.SphTor)) << 8 | quint64(quint8(aKey.EinMehr));
}

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungspreisListe::ParentBeschichtung() const {
    return jx_cast<Tvsk6DataBeschichtung>(Parent());
}

// Entry point for look-ups. It picks the cache that fits the kind of key and leaves search and
// creation to the template below. The result is null when nothing matches and no row may be
// created.
Tvsk6DataBeschichtungspreis *Tvsk6DataBeschichtungspreisListe::GetBeschichtungspreis(
    const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId,
    bool NeuAnlegen) {
    // 0 is the id of a cleared row and stands for no designation, so it neither finds nor creates
    // anything.
    if (aPreisbezeichnungsId == 0) return nullptr;
    // Without GUID and lens code the material is the deciding property. A request for emegal
    // therefore yields null even with NeuAnlegen, which keeps rows without a usable identity from
    // being created here.
    if (aRK7MatchingGuid.isEmpty() && aKey.SonderPreisGlasEDV.isEmpty())
        return aKey.Material == emegal ? nullptr
                                       : GetBeschichtungspreis(fArtenDict, ArtenKey(aKey, aPreisbezeichnungsId),
                                                               aRK7MatchingGuid, aKey, aPreisbezeichnungsId, NeuAnlegen);
    return GetBeschichtungspreis(fBeschichtungspreisDict, DictKey(aRK7MatchingGuid, aKey, aPreisbezeichnungsId),
                                 aRK7MatchingGuid, aKey, aPreisbezeichnungsId, NeuAnlegen);
}

// Works in three steps: test the cached index, scan the list, create the row. The caches hold list
// positions and not pointers, and deleting or moving rows does not update them. A position is thus
// only a hint that has to be proved before use.
template <class TDict, class TKey>
Tvsk6DataBeschichtungspreis *Tvsk6DataBeschichtungspreisListe::GetBeschichtungspreis(
    TDict &aDict, const TKey &aDictKey, const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey,
    int aPreisbezeichnungsId, bool NeuAnlegen) {
    const auto cached = aDict.constFind(aDictKey);
    if (cached != aDict.constEnd()) {
        // The range test must come first, since the list may have become shorter than the stored
        // index. IsMatch then catches the case where another row has moved to that position or the
        // row's own properties were changed.
        if (InListRange(*cached) && Items(*cached)->IsMatch(aRK7MatchingGuid, aKey, aPreisbezeichnungsId))
            return Items(*cached);
        // A wrong hint is removed before the scan; if the scan finds nothing and nothing is
        // created, no dead entry remains.
        aDict.remove(aDictKey);
    }
    // With duplicates in the list the scan settles on the one with the lowest index.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsMatch(aRK7MatchingGuid, aKey, aPreisbezeichnungsId)) {
            aDict.insert(aDictKey, i);
            return Items(i);
        }
    // A row is created only on request, within a coating, and for a designation known to the root.
    // Otherwise a caller would fill the list with rows for ids that do not exist.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!NeuAnlegen || !ParentBeschichtung() || !root ||
        !root->Preisbezeichnungsliste().PreisbezeichnungObjectById(aPreisbezeichnungsId))
        return nullptr;
    // Refused before the row exists, so that no half-made row stays.
    Tvsk6DataBeschichtungspreis::CheckRK7MatchingGuid(aRK7MatchingGuid);
    // From here on the row is part of the list, so it must receive all parts of the key; if one
    // were missing, the next look-up would not recognise it and would append another row.
    Tvsk6DataBeschichtungspreis *preis = AddBeschichtungspreis();
    preis->SetRK7MatchingGuid(aRK7MatchingGuid);
    preis->SetPreisBezeichnungsID(aPreisbezeichnungsId);
    preis->SetSf6SphaerischTorisch(aKey.SphTor);
    preis->SetSf6Mehrstaerken(aKey.EinMehr);
    preis->SetSf6Material(aKey.Material);
    preis->SetSf6SonderPreisGlasEDV(aKey.SonderPreisGlasEDV);
    // The index is taken from the end of the list, which relies on AddBeschichtungspreis
    // appending.
    aDict.insert(aDictKey, Count() - 1);
    return preis;
}

// The lens code alone identifies a special price, so the other properties are passed as neutral
// values. With an empty code the key has material emegal and nothing else, and the result is null.
Tvsk6DataBeschichtungspreis *Tvsk6DataBeschichtungspreisListe::GetSf6BeschichtungsSonderpreis(
    const QString &aSonderPreisGlasEDV, int aPreisbezeichnungsId, bool NeuAnlegen) {
    return GetBeschichtungspreis(QString(),
                                 TvskxBeschichtungsPreisSf6Prop::create(emegal, bstEgal, bemEgal, aSonderPreisGlasEDV),
                                 aPreisbezeichnungsId, NeuAnlegen);
}

// Merges another list into this one. A row is sought here by the source row's key and created if
// needed, then overwritten with the source's content. Source rows without a usable key, or with a
// designation this root does not know, are skipped; the result is true all the same.
bool Tvsk6DataBeschichtungspreisListe::AddPreiseFromBeschichtungspreisliste(
    const Tvsk6DataBeschichtungspreisListe &SourceBeschichtungspreisListe) {
    for (int i = 0; i < SourceBeschichtungspreisListe.Count(); ++i) {
        const Tvsk6DataBeschichtungspreis *quelle = SourceBeschichtungspreisListe.Items(i);
        // The test against quelle prevents a row from being assigned to itself when both lists are
        // the same object.
        if (Tvsk6DataBeschichtungspreis *ziel = GetBeschichtungspreis(
                quelle->RK7MatchingGuid(), quelle->Sf6PreisSf6Prop(), quelle->PreisBezeichnungsID(), true))
            if (ziel != quelle) ziel->Assign(*quelle);
    }
    return true;
}

void Tvsk6DataBeschichtungspreisListe::DeletePreisBezeichnung(int aPreisbezeichnungsId) {
    // The index caches need no upkeep when rows go, because GetBeschichtungspreis proves a cached
    // position before using it.
    VskxDeletePreisBezeichnung(*this, aPreisbezeichnungsId);
}

void Tvsk6DataBeschichtungspreisListe::ClearFixPreise(int aPreisbezeichnungsId) { VskxClearFixPreise(*this, aPreisbezeichnungsId); }

// ---------------------------------------------------------------- combination record

bool Tvsk6DataBeschichtungspreisKombinationenRecord::SameValue(
    const Tvsk6DataBeschichtungspreisKombinationenRecord &aOther) const {
    // For a record with a GUID the comparison ends here, as the SF6 fields play no part in its
    // identity.
    if (!RK7MatchingGuid.isEmpty()) return SameTextAscii(RK7MatchingGuid, aOther.RK7MatchingGuid);
    // Row name, coating name and lens name are left out on purpose: they are display text and do
    // not identify the combination.
    return SameTextAscii(SF6EdvCode, aOther.SF6EdvCode) &&
           SameTextAscii(SF6GlasSonderpreisEDVCode, aOther.SF6GlasSonderpreisEDVCode) &&
           Sf6SphaerischTorisch == aOther.Sf6SphaerischTorisch && SF6EinstMehrst == aOther.SF6EinstMehrst &&
           Sf6Material == aOther.Sf6Material;
}

// Gives a text that identifies the combination: the GUID, or the five SF6 parts joined by tabs.
// Code B1, indexes 1, 0 and 2 and lens G7 become B1, 1, 0, 2, G7; without a special lens the text
// ends with the tab. The indexes come from the conversion functions and not from the enum values.
QString Tvsk6DataBeschichtungspreisKombinationenRecord::UniqueString() const {
    if (!RK7MatchingGuid.isEmpty()) return RK7MatchingGuid;
    const QChar tab(u'\t');
    return SF6EdvCode + tab + QString::number(vsk6BeschichtungSphTorIndexFromTyp(Sf6SphaerischTorisch)) + tab +
           QString::number(vsk6BeschichtungEinMehrIndexFromTyp(SF6EinstMehrst)) + tab +
           QString::number(Tvsk6MaterialHelper::IndexFromType(Sf6Material)) + tab + SF6GlasSonderpreisEDVCode;
}

// ---------------------------------------------------------------- row: price

QString Tvsk6DataBeschichtungspreis::ParentBeschichtungEdvCode() const {
    // A missing coating is treated as an error here, unlike in the display methods, which return
    // an empty text.
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    CheckNotNil(besch, QStringLiteral("Tvsk6DataBeschichtungspreis.ParentBeschichtungEdvCode"),
                QStringLiteral("ParentBeschichtung"));
    return besch->GetEDVCode(1);
}

// Calculates the price and reports success separately, so a real price of 0 can be told from a
// failure. The calculation runs inside the guard because a formula may read the price of another
// row, which comes back into this method and could end in a circle. Rely on aPreis only when the
// result is prOK.
TvskxGetPreisResultEnum Tvsk6DataBeschichtungspreis::GetPreis(double &aPreis, bool clearRekursionsliste) const {
    return VskxGetPreisGuarded(*this, aPreis, clearRekursionsliste, [&]() -> TvskxGetPreisResultEnum {
        switch (FPreisquelle) {
        case pqtGlobaleFormel:
            return Rootvsk6Dataobject()->FormelListe().CalcBeschPreis(const_cast<Tvsk6DataBeschichtungspreis &>(*this),
                                                                     aPreis);
        // A fixed price is the one source that depends on no other row and cannot fail.
        case pqtLokalerPreis: aPreis = fPreis; return prOK;
        // The formula's result is reduced to success or failure: zero becomes prOK and anything
        // else prError, so the caller does not learn the formula's own reason.
        case pqtLokaleFormel: return fLokaleFormel->GetPreis(aPreis) ? prError : prOK;
        }
        return prError;
    });
}

// Short form for callers that need only a number: a failed calculation gives 0 and looks like a
// price of 0. It passes false and so does not ask for the recursion list to be cleared, which
// matters when it is called in the middle of another calculation.
double Tvsk6DataBeschichtungspreis::GetPreis() const {
    if (FPreisquelle == pqtLokalerPreis) return fPreis;
    double preis = 0;
    return GetPreis(preis, false) == prOK ? preis : 0;
}

// A fixed price has nothing to explain, so it leads to the empty text at the end.
QString Tvsk6DataBeschichtungspreis::Hint() const {
    switch (FPreisquelle) {
    case pqtGlobaleFormel: return HintGlobaleFormel();
    case pqtLokaleFormel: return HintLokaleFormel();
    case pqtLokalerPreis: break;
    }
    return QString();
}

// Distinguishes two failures: a formula without a source row gives an error text, while a source
// whose price cannot be calculated gives no hint at all.
QString Tvsk6DataBeschichtungspreis::HintLokaleFormel() const {
    const Tvsk6DataBeschichtungspreis *quelle = fLokaleFormel->FormelBeschichtungspreisQuelle();
    if (!quelle) return LanguageText(vsk6Lng000_lokaleFormelPreisquelleFehlerhaft) + QStringLiteral("\r\n");
    double wert = 0;
    // The amount itself is not shown; the call only tests that the source has a price. It starts a
    // calculation of its own, hence the true.
    if (quelle->GetPreis(wert, true) != prOK) return QString();
    return LanguageText(vsk6Lng000_lokaleFormel) + QStringLiteral(":\r\n\r\n") + fLokaleFormel->Hint();
}

// Explains a price from the global formula in the order in which it arises: source designation,
// amount of the source, formula, and the formula's application to that amount. If a step fails,
// the text so far is returned with a message.
QString Tvsk6DataBeschichtungspreis::HintGlobaleFormel() const {
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || !root->Preisbezeichnungsliste().PreisbezeichnungObjectById(fPreisBezeichnungsID))
        return LanguageText(vsk6Lng000_FormelFehler) + QStringLiteral("\r\n");
    // GetBeschFormel takes a non-const row, which is why the constness is cast away.
    auto &self = const_cast<Tvsk6DataBeschichtungspreis &>(*this);
    const Tvsk6DataFormelGruppe *gruppe = root->FormelListe().GetBeschFormel(self);
    if (!gruppe) return QStringLiteral("Keine Formel zugewiesen");
    QString hint = QStringLiteral("Preisquelle: ") + gruppe->QuellePreisbezeichnungName() + QStringLiteral("\r\n");
    Tvsk6DataBeschichtungspreisListe *liste = ParentBeschichtungsPreisliste();
    // The source is the row with the same identity as this one but under the formula group's
    // source designation. NeuAnlegen is true, so showing a hint can append that row to the list.
    const Tvsk6DataBeschichtungspreis *quelle =
        liste ? liste->GetBeschichtungspreis(fRK7MatchingGuid, Sf6PreisSf6Prop(), gruppe->QuellePreisID(), true) : nullptr;
    if (!quelle) return hint + QStringLiteral("Preis konnte nicht erlittelt werden.");
    double wert = 0;
    // wert is used below only after prOK.
    if (quelle->GetPreis(wert, true) != prOK)
        return hint + QStringLiteral("Betrag der Preisquelle konnte nicht ermittelt werden");
    return hint + QStringLiteral("Betrag der Preisquelle: ") + FloatToStr2Decimals(false, wert) + QStringLiteral("\r\n") +
           LanguageText(vsk6Lng000_FormelZurPreisbezeichnung) + QStringLiteral(": ") + gruppe->Kurzbeschreibung() +
           QStringLiteral("\r\n") + gruppe->HintBeschFormel(wert);
}

QString Tvsk6DataBeschichtungspreis::PreisbezeichnungsName() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungNameByID(fPreisBezeichnungsID) : QString();
}

Tvsk6PreisFeldTyp Tvsk6DataBeschichtungspreis::PreisbezeichnungPreisfeldTyp() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungPreisFeldtypById(fPreisBezeichnungsID)
                : pftNichtGefuellt;
}

// ---------------------------------------------------------------- row: matchings

TvskXDataOptionPriceGroupMatching *Tvsk6DataBeschichtungspreis::Rk7MatchingObject() const {
    // A row without a GUID is an SF6 row and has no matching, so null is a normal result here and
    // callers must test for it.
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    if (!besch || fRK7MatchingGuid.isEmpty()) return nullptr;
    return besch->OptionPriceGroupMatchingListe().MatchingObjectByGuid(fRK7MatchingGuid);
}

QString Tvsk6DataBeschichtungspreis::Rk7MatchingName() const {
    const TvskXDataOptionPriceGroupMatching *m = Rk7MatchingObject();
    return m ? m->Bezeichnung() : QString();
}

// Resolves the name within the row's own coating and stores it through SetRK7MatchingGuid, so the
// check for the reserved GUID applies. Without a coating the row stays unchanged.
void Tvsk6DataBeschichtungspreis::SetRk7MatchingName(const QString &aName) {
    if (const Tvsk6DataBeschichtung *besch = ParentBeschichtung())
        SetRK7MatchingGuid(besch->OptionPriceGroupMatchingListe().MatchingGuidByName(aName));
}

// Asks the coating's matchings for the best fit to the row's SF6 properties. It only proposes: the
// row's own GUID is neither read nor changed. The effective values are passed, so a special-price
// lens brings its own material.
TvskXDataOptionPriceGroupMatching *Tvsk6DataBeschichtungspreis::OptimalRk7MatchingObjectForSf6Data() const {
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    if (!besch) return nullptr;
    return besch->OptionPriceGroupMatchingListe().OptimalRk7MatchingObjectForSf6Data(
        fSf6SphaerischTorisch, GetSf6Mehrstaerken(), fSf6SonderPreisGlasEDV, GetSf6Material());
}

QString Tvsk6DataBeschichtungspreis::OptimalRk7MatchingGuidForSf6Data() const {
    const TvskXDataOptionPriceGroupMatching *m = OptimalRk7MatchingObjectForSf6Data();
    return m ? m->MatchingGuid() : QString();
}

QString Tvsk6DataBeschichtungspreis::OptimalRk7MatchingNameForSf6Data() const {
    const TvskXDataOptionPriceGroupMatching *m = OptimalRk7MatchingObjectForSf6Data();
    return m ? m->Bezeichnung() : QString();
}

// An SF6 row has exactly one material, which may be emegal. A GUID row gets the union of the
// materials from the matching's lenses and from its material property ids; if the matching is no
// longer found, the set is empty.
Tvsk6MaterialSet Tvsk6DataBeschichtungspreis::MaterialSet() const {
    Tvsk6MaterialSet set;
    if (fRK7MatchingGuid.isEmpty()) {
        set.Include(GetSf6Material());
        return set;
    }
    if (const TvskXDataOptionPriceGroupMatching *m = Rk7MatchingObject())
        set = m->UsedMaterialFromLenses(nullptr) + m->UsedMaterialFromRk7MaterialPropertyIds();
    return set;
}

// Has an effect only on SF6 rows. It redirects the source of the local formula and does not touch
// Preisquelle, so the amount changes only if the row already calculates with its local formula.
void Tvsk6DataBeschichtungspreis::SetToLokaleFormelRk7Auto() {
    if (fRK7MatchingGuid.isEmpty()) fLokaleFormel->SetQuelleRk7MatchingToRk7Auto();
}

// aIndex and aLangKurz choose the name to show; the lens itself is always found by its first EDV
// code, the one this row stores.
QString Tvsk6DataBeschichtungspreis::Sf6SonderPreisGlasName(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const Tvsk6DataGlas *glas = root ? root->Glasliste().GlasObjectByEdvCode(fSf6SonderPreisGlasEDV, 1) : nullptr;
    return glas ? glas->GetBezeichnung(aIndex, aLangKurz) : QString();
}

// The row keeps the lens's first EDV code and not the name. A name that is not found clears the
// code, which turns the row back into an ordinary SF6 row and changes the key under which it is
// found.
void Tvsk6DataBeschichtungspreis::SetSf6SonderPreisGlasName(const QString &aName, int aIndex,
                                                            TBezeichnungLangKurz aLangKurz) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const Tvsk6DataGlas *glas = root ? root->Glasliste().GlasObjectByName(aName, aIndex, aLangKurz) : nullptr;
    fSf6SonderPreisGlasEDV = glas ? glas->GetEDVCode(1) : QString();
}

QString Tvsk6DataBeschichtungspreis::Sf6SonderpreisGlasName() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root && !fSf6SonderPreisGlasEDV.isEmpty()
               ? root->Glasliste().GlasnameByEdvCode(fSf6SonderPreisGlasEDV, 1, blkLang)
               : QString();
}

// ---------------------------------------------------------------- row: simplified craft cost

void Tvsk6DataBeschichtungspreis::FillHkkbSimpleZuschlagEigenschaftenRec(
    Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec &aRec) const {
    // Starts from a fresh record, so nothing from an earlier call survives. If the row has no
    // coating, only the three properties set next are filled and the rest keeps its defaults.
    aRec = Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec();
    aRec.SphaerischTorisch = fSf6SphaerischTorisch;
    aRec.Mehrstaerken = GetSf6Mehrstaerken();
    aRec.Material = GetSf6Material();
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    if (!besch) return;
    aRec.Entspiegelung = besch->Entspiegelung();
    aRec.Farbe = besch->Farbe();
    // Hardening counts as present for every value except hasNein.
    aRec.Hart = besch->Hart() != hasNein;
    aRec.Phototrop = besch->Phototrop();
    aRec.AbweichendeDurchmesser = besch->AbweichendeDurchmesser();
    aRec.AbweichendeDicke = besch->AbweichendeDicke();
    aRec.AbweichendeDurchbiegung = besch->AbweichendeDurchbiegung();
    aRec.BiTorischeGlaeser = besch->BiTorischeGlaeser();
    aRec.PrismatischerHoehenausgleich = besch->PrismatischerHoehenausgleich();
    aRec.AbweichendeAddition = besch->AbweichendeAddition();
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject()) {
        // Prism and cylinder values are not stored in the coating; they are looked up with its
        // first EDV code as the group code.
        const QString code = besch->GetEDVCode(1);
        aRec.Prisma = root->PrismenCylinder().PrismenwertFromGruppenEdv(code);
        aRec.HoehererZylinder = root->PrismenCylinder().ZylinderWertFromGruppenEdv(code);
    }
    // Only bfJa counts as eligible for the bonus; other values of GetBonusfaehig become false.
    aRec.IsBonusfaehig = besch->GetBonusfaehig() == bfJa;
}

// Passes the row's effective SF6 properties to the list, which does the calculation for its list
// purchase designation and not for this row's own one. The GUID takes no part. Without a list the
// result is 0.
double Tvsk6DataBeschichtungspreis::GetHkkbSimplePreisAlt(bool aMatPreis, bool aHwlPreis, bool aMitGewinn) const {
    Tvsk6DataBeschichtungspreisListe *liste = ParentBeschichtungsPreisliste();
    return liste ? liste->GetHkkbSimplePreisAlt(aMatPreis, aHwlPreis, aMitGewinn, fSf6SphaerischTorisch,
                                                GetSf6Mehrstaerken(), GetSf6Material(), fSf6SonderPreisGlasEDV)
                 : 0;
}

bool Tvsk6DataBeschichtungspreis::GetHkkbSimplePreisAlt(Tvsk6DataHkkbSimpleZuschlagDatarec &ldata) const {
    Tvsk6DataBeschichtungspreisListe *liste = ParentBeschichtungsPreisliste();
    return liste && liste->GetHkkbSimplePreisAlt(fSf6SphaerischTorisch, GetSf6Mehrstaerken(), GetSf6Material(),
                                                 fSf6SonderPreisGlasEDV, ldata);
}

// ---------------------------------------------------------------- list: look-ups

Tvsk6DataBeschichtungspreis *Tvsk6DataBeschichtungspreisListe::GetBeschichtungspreisEgalVerwenden(
    const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId,
    bool /*NeuAnlegen*/) {
    // Widens the requested key before the look-up, so that variants the coating does not
    // distinguish share one row. The last parameter has no influence: a missing row is created in
    // any case.
    TvskxBeschichtungsPreisSf6Prop key = aKey;
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    if (besch) {
        // With mixed families the most specific one answers.
        const TSf6Kindfamilie familie = besch->Sf6KindfamilienFromOptionPriceGroupMatching().constFirst();
        // If the coating makes no difference between spherical and toric, requests for either one
        // end at the same bstEgal row instead of creating two rows with possibly different prices.
        // The same holds for EinMehr in the next line.
        if (familie.SphTorEgal) key.SphTor = bstEgal;
        if (familie.EinMehrEgal) key.EinMehr = bemEgal;
    }
    // Must be determined before the lens code is dropped below, because the bonus depends on the
    // requested lens even when the coating has no special price for it.
    bool glasBonus = true;
    if (!key.SonderPreisGlasEDV.isEmpty())
        if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
            if (const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(key.SonderPreisGlasEDV, 1))
                glasBonus = !glas->WirkungsListe().KeinWirkungsbereichBonusfaehig();
    // Without a special price for this lens the request falls back to the ordinary row for
    // material, SphTor and EinMehr. If the code stayed, a needless special-price row would be
    // created.
    if (!besch || !besch->HasSonderPreisGlas(nullptr, key.SonderPreisGlasEDV)) key.SonderPreisGlasEDV.clear();
    Tvsk6DataBeschichtungspreis *preis = GetBeschichtungspreis(aRK7MatchingGuid, key, aPreisbezeichnungsId, true);
    // The flag is stored in the row although it belongs to the requested lens. Lenses that share a
    // row overwrite each other's value, so it is valid only until the next call.
    if (preis) preis->SetGlasBonusfaehig(glasBonus);
    return preis;
}

double Tvsk6DataBeschichtungspreisListe::GetBeschichtungspreisValue(const QString &aRK7MatchingGuid,
                                                                    const TvskxBeschichtungsPreisSf6Prop &aKey,
                                                                    int aPreisbezeichnungsId, bool NeuAnlegen) {
    // A missing row and a failed calculation both give 0. With NeuAnlegen false the list does not
    // grow.
    const Tvsk6DataBeschichtungspreis *preis = GetBeschichtungspreis(aRK7MatchingGuid, aKey, aPreisbezeichnungsId, NeuAnlegen);
    return preis ? preis->GetPreis() : 0;
}

double Tvsk6DataBeschichtungspreisListe::GetBeschichtungspreisValueEgalVerwenden(
    const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId,
    bool NeuAnlegen) {
    const Tvsk6DataBeschichtungspreis *preis =
        GetBeschichtungspreisEgalVerwenden(aRK7MatchingGuid, aKey, aPreisbezeichnungsId, NeuAnlegen);
    return preis ? preis->GetPreis() : 0;
}

// Derives the key from a lens: material and EinMehr come from the lens, SphTor from the caller.
double Tvsk6DataBeschichtungspreisListe::GetBeschichtungspreisMitGlasEdvValue(Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                                              int aPreisbezeichnungsId,
                                                                              const QString &aGlasEdv) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return 0;
    // These neutral values remain if the lens is unknown. Should the coating have no special price
    // for the code either, the key is left with material emegal, no row is found and the result is
    // 0.
    Tvsk6Material material = emegal;
    Tvsk6BeschichtungEinMehr einMehr = bemEgal;
    if (const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(aGlasEdv, 1)) {
        material = glas->Material();
        einMehr = glas->BeschichtungsEinMehrstaerken();
    }
    return GetBeschichtungspreisValueEgalVerwenden(
        QString(), TvskxBeschichtungsPreisSf6Prop::create(material, aSphaerischTorisch, einMehr, aGlasEdv),
        aPreisbezeichnungsId, true);
}

// ---------------------------------------------------------------- list: distinct lines

QString Tvsk6DataBeschichtungspreisListe::UniquePreisZeile(const QString &aRK7MatchingGuid,
                                                           const TvskxBeschichtungsPreisSf6Prop &aKey) {
    // Uses the root's complete list of designations; without a root there are none and the line is
    // empty.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return UniquePreisZeile(aRK7MatchingGuid, aKey,
                            root ? root->Preisbezeichnungsliste().PreisbezeichnungIdsToArray() : QList<int>());
}

QString Tvsk6DataBeschichtungspreisListe::UniquePreisZeile(const QString &aRK7MatchingGuid,
                                                           const TvskxBeschichtungsPreisSf6Prop &aKey,
                                                           const QList<int> &aPreisBezeichnungIds) {
    // Builds a fingerprint of a variant's prices, one section per designation in the order of the
    // ids. Amounts are padded to seven digits so that sections of neighbouring prices cannot run
    // together: 12.34 and 5.00 give "0001234" and "0000500". Two lines are comparable only if they
    // were made with the same ids in the same order.
    QString zeile;
    for (int id : aPreisBezeichnungIds) {
        // Missing rows are created, so even a row that was never edited takes part with its
        // calculated price.
        const Tvsk6DataBeschichtungspreis *preis = GetBeschichtungspreis(aRK7MatchingGuid, aKey, id, true);
        if (!preis) {
            // Marks a designation for which no row exists or can be created. The letters keep it
            // from being mistaken for an amount.
            zeile += QStringLiteral("nilXnil");
            continue;
        }
        double wert = 0;
        const TvskxGetPreisResultEnum result = preis->GetPreis(wert, true);
        if (result != prOK) {
            // The result code goes into the text, so variants that fail in the same way count as
            // equal, but not as equal to a price of 0.
            zeile += QStringLiteral("res") + QString::number(int(result)) + QStringLiteral("res");
            continue;
        }
        // Cents, halves to even.
        zeile += IntToZeroStr(qint64(std::nearbyint(wert * 100)), 7);
    }
    // An example of the rounding above: 0.125 becomes 12 cents and 0.375 becomes 38.
    return zeile;
}

namespace {

// Takes the list by value and works on that copy. std::unique removes only neighbours, so sorting
// must use the same comparison without regard to case. Which spelling of equal texts survives is
// not fixed, since std::sort does not keep their order.
QStringList SortedUniqueIgnoringCase(QStringList aList) {
    std::sort(aList.begin(), aList.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    aList.erase(std::unique(aList.begin(), aList.end(),
                            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                aList.end());
    return aList;
}

} // namespace

void Tvsk6DataBeschichtungspreisListe::UniqueSf6PreisZeilenToStrings(QStringList &aStrings,
                                                                     Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                                     Tvsk6BeschichtungEinMehr aMehrstaerken,
                                                                     const QList<int> &aPreisBezeichnungIds) {
    // Collects one price line per material the coating offers and then removes repeats, so
    // materials with identical prices fall together into one entry. The loop leaves out emegal,
    // for which there is no row. The sorted order matters: the index passed to the following
    // methods refers to it, so a changed price can shift the positions.
    QStringList zeilen;
    if (const Tvsk6DataBeschichtung *besch = ParentBeschichtung()) {
        const Tvsk6MaterialSet materialien = besch->Sf6MaterialSetFromOptionPriceGroupMatching();
        for (int m = emSilikat; m <= emTrivex; ++m)
            if (materialien.Contains(Tvsk6Material(m)))
                zeilen.append(UniquePreisZeile(
                    QString(),
                    TvskxBeschichtungsPreisSf6Prop::create(Tvsk6Material(m), aSphaerischTorisch, aMehrstaerken, QString()),
                    aPreisBezeichnungIds));
    }
    aStrings = SortedUniqueIgnoringCase(zeilen);
}

// Says how many different price lines the materials produce: three materials, two of them with
// equal prices, give 2. Valid indexes run from 0 to this number minus 1.
int Tvsk6DataBeschichtungspreisListe::UniqueSf6PreisZeilenCount(Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                                Tvsk6BeschichtungEinMehr aMehrstaerken,
                                                                const QList<int> &aPreisBezeichnungIds) {
    QStringList zeilen;
    UniqueSf6PreisZeilenToStrings(zeilen, aSphaerischTorisch, aMehrstaerken, aPreisBezeichnungIds);
    return zeilen.size();
}

Tvsk6MaterialSet Tvsk6DataBeschichtungspreisListe::UniqueSf6PreisZeilenAvailableMaterial(
    int aIndex, Tvsk6BeschichtungSphTor aSphaerischTorisch, Tvsk6BeschichtungEinMehr aMehrstaerken,
    const QList<int> &aPreisBezeichnungIds) {
    QStringList zeilen;
    UniqueSf6PreisZeilenToStrings(zeilen, aSphaerischTorisch, aMehrstaerken, aPreisBezeichnungIds);
    // An index out of range leaves an empty line. As soon as one designation id is passed, no
    // price line is empty, so nothing matches and the set stays empty.
    const QString zeile = aIndex >= 0 && aIndex < zeilen.size() ? zeilen.at(aIndex) : QString();
    Tvsk6MaterialSet set;
    // Goes back from the line to the materials by building their lines again and comparing,
    // because the sorted list does not record where a line came from.
    for (int m = emSilikat; m <= emTrivex; ++m)
        if (UniquePreisZeile(QString(),
                             TvskxBeschichtungsPreisSf6Prop::create(Tvsk6Material(m), aSphaerischTorisch, aMehrstaerken,
                                                                    QString()),
                             aPreisBezeichnungIds)
                .compare(zeile, Qt::CaseInsensitive) == 0)
            set.Include(Tvsk6Material(m));
    return set;
}

double Tvsk6DataBeschichtungspreisListe::UniqueSf6PreisZeilenValue(int aIndex, Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                                   Tvsk6BeschichtungEinMehr aMehrstaerken,
                                                                   const QList<int> &aPreisBezeichnungIds,
                                                                   int aPreisbezeichnungsId) {
    // Gives the price of one designation for the line at aIndex. The first material with that line
    // stands for the whole group, which is right to the cent as long as aPreisbezeichnungsId is
    // among aPreisBezeichnungIds; for another id the materials may differ.
    QStringList zeilen;
    UniqueSf6PreisZeilenToStrings(zeilen, aSphaerischTorisch, aMehrstaerken, aPreisBezeichnungIds);
    const QString zeile = aIndex >= 0 && aIndex < zeilen.size() ? zeilen.at(aIndex) : QString();
    for (int m = emSilikat; m <= emTrivex; ++m) {
        const TvskxBeschichtungsPreisSf6Prop key =
            TvskxBeschichtungsPreisSf6Prop::create(Tvsk6Material(m), aSphaerischTorisch, aMehrstaerken, QString());
        if (UniquePreisZeile(QString(), key, aPreisBezeichnungIds).compare(zeile, Qt::CaseInsensitive) == 0)
            return GetBeschichtungspreisValue(QString(), key, aPreisbezeichnungsId, false);
    }
    // Reached when no material has the line, for instance with an index out of range.
    return 0;
}

// ---------------------------------------------------------------- list: combinations

QString Tvsk6DataBeschichtungspreisListe::Sf6PreiskombinationZeilenName(const TvskxBeschichtungsPreisSf6Prop &aKey) {
    // Properties with an empty name are left out, so no separators stand without text between
    // them. Names A and C with an empty one between them give "SF6 - A / C".
    QStringList teile;
    for (const QString &t : {vsk6MaterialNameFromTyp(aKey.Material), vsk6BeschichtungSphTorNameFromTyp(aKey.SphTor, true),
                             vsk6BeschichtungEinMehrNameFromTyp(aKey.EinMehr, true)})
        if (!t.isEmpty()) teile.append(t);
    return QStringLiteral("SF6 - ") + teile.join(QStringLiteral(" / "));
}

void Tvsk6DataBeschichtungspreisListe::FillPreiskombinationen(Tvsk6DataBeschichtungspreisKombinationen &aPreisKombinationen,
                                                              TvskxKatalogFormatVerwendungEnum aFormatVerwendung,
                                                              bool aClear) const {
    // With aClear false the new records are added behind the existing ones. The list is emptied
    // even if the coating turns out to be missing.
    if (aClear) aPreisKombinationen.clear();
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    if (!besch) return;
    // The RK7 records carry just a name and the GUID, since the GUID is all a look-up needs.
    if (aFormatVerwendung == kfRk7Sf6 || aFormatVerwendung == kfRk7) {
        const TvskXDataOptionPriceGroupMatchingListe &matchings = besch->OptionPriceGroupMatchingListe();
        for (int i = 0; i < matchings.Count(); ++i) {
            Tvsk6DataBeschichtungspreisKombinationenRecord r;
            r.ZeilenName = matchings.Items(i)->PreiskombinationZeilenName();
            r.RK7MatchingGuid = matchings.Items(i)->MatchingGuid();
            aPreisKombinationen.push_back(r);
        }
    }
    // The SF6 part follows for the SF6 format and for the combined one; in the combined case its
    // records stand behind those of the matchings.
    if (aFormatVerwendung != kfRk7Sf6 && aFormatVerwendung != kfSf6) return;
    const QString code = besch->GetEDVCode(1);
    const QString name = besch->GetBezeichnung(1, blkLang);
    const QList<TSf6Kindfamilie> familien = besch->Sf6KindfamilienFromOptionPriceGroupMatching();
    const Tvsk6MaterialSet materialien = besch->Sf6MaterialSetFromOptionPriceGroupMatching();
    // Unlike the price lines, this loop starts at emegal, but a material counts only if the
    // coating's set contains it. Two materials and one family with two EinMehr and two SphTor
    // values give 2 x 2 x 2 = 8 records.
    for (int m = emegal; m <= emTrivex; ++m) {
        if (!materialien.Contains(Tvsk6Material(m))) continue;
        for (const TSf6Kindfamilie &familie : familien)
            for (Tvsk6BeschichtungEinMehr e : familie.EinMehrListe())
                for (Tvsk6BeschichtungSphTor s : familie.SphTorListe()) {
                    Tvsk6DataBeschichtungspreisKombinationenRecord r;
                    r.SF6EdvCode = code;
                    r.SF6Bezeichnung = name;
                    r.Sf6Material = Tvsk6Material(m);
                    r.SF6EinstMehrst = e;
                    r.Sf6SphaerischTorisch = s;
                    // The name is built from the record's own key, so material, EinMehr and SphTor
                    // must be set before it.
                    r.ZeilenName = Sf6PreiskombinationZeilenName(r.Sf6PreisSf6Prop());
                    aPreisKombinationen.push_back(r);
                }
    }
    // The root is needed only to describe the lenses. Without it the special-price records still
    // appear, with their code alone.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    for (const QString &glasEdv :
         SortedUniqueIgnoringCase(besch->Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(nullptr))) {
        Tvsk6DataBeschichtungspreisKombinationenRecord r;
        r.SF6EdvCode = code;
        r.SF6Bezeichnung = name;
        r.SF6GlasSonderpreisEDVCode = glasEdv;
        // A code that is not in the lens list keeps its record, so a price stored for it is still
        // reached by UnreachablePrices.
        if (const Tvsk6DataGlas *glas = root ? root->Glasliste().GlasObjectByEdvCode(glasEdv, 1) : nullptr) {
            r.SF6GlasName = glas->GetBezeichnung(1, blkLang);
            r.Sf6Material = glas->Material();
        }
        r.ZeilenName = QStringLiteral("SF6 - (") + glasEdv + QStringLiteral(") ") + r.SF6GlasName;
        aPreisKombinationen.push_back(r);
    }
}

void Tvsk6DataBeschichtungspreisListe::FillPreiskombinationenUniqueStringToStrings(
    QStringList &slUniqueString, TvskxKatalogFormatVerwendungEnum aFormatVerwendung, bool aClear) const {
    if (aClear) slUniqueString.clear();
    Tvsk6DataBeschichtungspreisKombinationen kombinationen;
    // Here the true applies to the local list; whether the caller's strings are kept was decided
    // above.
    FillPreiskombinationen(kombinationen, aFormatVerwendung, true);
    for (const auto &r : kombinationen) slUniqueString.append(r.UniqueString());
}

void Tvsk6DataBeschichtungspreisListe::PreisKombinamenToStrings(QStringList &aStrings,
                                                                TvskxKatalogFormatVerwendungEnum aFormatVerwendung) const {
    // The names come in the order of FillPreiskombinationen, so a position in aStrings matches the
    // record at the same position for the same format.
    Tvsk6DataBeschichtungspreisKombinationen kombinationen;
    FillPreiskombinationen(kombinationen, aFormatVerwendung, true);
    aStrings.clear();
    for (const auto &r : kombinationen) aStrings.append(r.ZeilenName);
}

Tvsk6DataBeschichtungspreisKombinationenRecord Tvsk6DataBeschichtungspreisListe::PreisKombiFromName(
    const QString &aName) const {
    // Builds the whole combination list for a single name, so it is costly inside a loop. The
    // comparison is exact, including case, and the first record wins if names repeat. An unknown
    // name gives a default record, which must not be mistaken for a hit.
    Tvsk6DataBeschichtungspreisKombinationen kombinationen;
    FillPreiskombinationen(kombinationen, kfRk7Sf6, true);
    for (const auto &r : kombinationen)
        if (r.ZeilenName == aName) return r;
    return {};
}

// Empty for an SF6 combination as well as for an unknown name; the two cannot be told apart here.
QString Tvsk6DataBeschichtungspreisListe::RK7MatchingGuidFromPreisKombiName(const QString &aName) const {
    return PreisKombiFromName(aName).RK7MatchingGuid;
}

TvskXDataOptionPriceGroupMatching *Tvsk6DataBeschichtungspreisListe::OptionPriceGroupMatchingFromKombiname(
    const QString &aName) const {
    // An empty GUID ends in null, so names of SF6 combinations have no matching object.
    const QString guid = RK7MatchingGuidFromPreisKombiName(aName);
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    return besch && !guid.isEmpty() ? besch->OptionPriceGroupMatchingListe().MatchingObjectByGuid(guid) : nullptr;
}

// ---------------------------------------------------------------- list: simplified craft cost

bool Tvsk6DataBeschichtungspreisListe::GetHkkbSimplePreisAlt(Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                             Tvsk6BeschichtungEinMehr aMehrstaerken,
                                                             Tvsk6Material aMaterial, const QString &aSonderPreisGlasEDV,
                                                             Tvsk6DataHkkbSimpleZuschlagDatarec &ldata) {
    // Cleared first, so that a return of false never leaves values from an earlier calculation in
    // ldata.
    ldata.Clear();
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return false;
    // The calculation is based on the list purchase price, so the designation is found by its
    // field type. An id of 0 makes the look-up below return null and the method return false.
    const int id = root->Preisbezeichnungsliste().PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
    // The row is created if needed and then priced by its formula, so this query can extend the
    // list.
    const Tvsk6DataBeschichtungspreis *preis = GetBeschichtungspreis(
        QString(), TvskxBeschichtungsPreisSf6Prop::create(aMaterial, aSphaerischTorisch, aMehrstaerken, aSonderPreisGlasEDV),
        id, true);
    if (!preis) return false;
    Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec eigenschaften;
    preis->FillHkkbSimpleZuschlagEigenschaftenRec(eigenschaften);
    const Tvsk6DataHkkbSimple &rechner = root->FormelHkkbSimple().HkkbSimple();
    // The bonus is deducted from the purchase price before the calculator adds its surcharges. A
    // price that cannot be calculated enters as 0, and the method still returns true.
    rechner.GetHkkbSimplePreisBeschichtung(rechner.PreisAbzBonus(preis->GetPreis()), eigenschaften, ldata);
    return true;
}

double Tvsk6DataBeschichtungspreisListe::GetHkkbSimplePreisAlt(bool aMatPreis, bool aHwlPreis, bool aMitGewinn,
                                                               Tvsk6BeschichtungSphTor aSphaerischTorisch,
                                                               Tvsk6BeschichtungEinMehr aMehrstaerken,
                                                               Tvsk6Material aMaterial,
                                                               const QString &aSonderPreisGlasEDV) {
    Tvsk6DataHkkbSimpleZuschlagDatarec ldata;
    if (!GetHkkbSimplePreisAlt(aSphaerischTorisch, aMehrstaerken, aMaterial, aSonderPreisGlasEDV, ldata)) return 0;
    // The flags choose the parts to add: with material 10 and workshop 15, both flags give 25 and
    // neither gives 0. aMitGewinn switches both parts to their amounts with profit.
    double preis = 0;
    if (aMatPreis) preis += aMitGewinn ? ldata.VkMaterialBeratungMitGewinn() : ldata.VkMaterialBeratung();
    if (aHwlPreis) preis += aMitGewinn ? ldata.VkWerkstattMitGewinn : ldata.VkWerkstatt;
    return preis;
}

// ---------------------------------------------------------------- list: upkeep

std::vector<const Tvsk6DataBeschichtungspreis *> Tvsk6DataBeschichtungspreisListe::UnreachablePrices() const {
    // Finds rows that no look-up for an offered combination leads to. It asks for each pair of
    // designation and combination, notes the rows returned, and reports the remainder. That
    // includes rows of a designation no longer in the list, and duplicates that the look-up passes
    // over.
    std::vector<const Tvsk6DataBeschichtungspreis *> result;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Without root or coating the combinations cannot be determined. Nothing is reported then, so
    // that saving or clean-up does not lose the whole list.
    if (Count() == 0 || !root || !ParentBeschichtung()) return result;
    const QList<int> ids = root->Preisbezeichnungsliste().PreisbezeichnungIdsToArray();
    Tvsk6DataBeschichtungspreisKombinationen kombinationen;
    // Both formats are asked for, regardless of the one in use, so the prices of the other format
    // are not taken for unreachable.
    FillPreiskombinationen(kombinationen, kfRk7Sf6, true);
    QSet<const Tvsk6DataBeschichtungspreis *> erreicht;
    // The look-up is non-const because it maintains the index caches. NeuAnlegen is false below,
    // so the rows themselves stay as they are.
    auto &self = const_cast<Tvsk6DataBeschichtungspreisListe &>(*this);
    for (int id : ids)
        for (const auto &k : kombinationen)
            if (const Tvsk6DataBeschichtungspreis *p = self.GetBeschichtungspreis(k.RK7MatchingGuid, k.Sf6PreisSf6Prop(), id, false))
                erreicht.insert(p);
    for (int i = 0; i < Count(); ++i)
        if (!erreicht.contains(Items(i))) result.push_back(Items(i));
    return result;
}

void Tvsk6DataBeschichtungspreisListe::RemoveUnreachablePrices() {
    // Determined once before the first deletion. The loop runs backwards because deleting shifts
    // the rows behind it; rows still to be tested keep their index. Only addresses are compared,
    // so entries for rows already deleted are never followed.
    const auto unerreichbar = UnreachablePrices();
    for (int i = Count() - 1; i >= 0; --i)
        if (std::find(unerreichbar.begin(), unerreichbar.end(), Items(i)) != unerreichbar.end()) Delete(i);
}

void Tvsk6DataBeschichtungspreisListe::WriteXmlData(TVskxXmlWriter &aWriter) const {
    // Unreachable rows are left out of the output but stay in memory, so an object that was saved
    // can hold more rows than the same object after loading.
    const auto unerreichbar = UnreachablePrices();
    for (int i = 0; i < Count(); ++i)
        if (std::find(unerreichbar.begin(), unerreichbar.end(), Items(i)) == unerreichbar.end())
            Items(i)->SaveToXmlStream(aWriter);
}

// Keeps one row per key, compared in upper case. As the loop runs from the end, the last of
// several equal rows stays: with the same key at 0 and 3, row 3 is kept and row 0 deleted. Running
// backwards also keeps the untested indexes valid.
void Tvsk6DataBeschichtungspreisListe::CheckDoppelteBeschichtungspreise() {
    QSet<QString> schluessel;
    for (int i = Count() - 1; i >= 0; --i) {
        const QString key = Items(i)->DictString().toUpper();
        if (schluessel.contains(key))
            Delete(i);
        else
            schluessel.insert(key);
    }
}

void Tvsk6DataBeschichtungspreisListe::MoveBeschichtungspreisSf6ToRk7(const QString &aMatchingGuid,
                                                                       const TvskxBeschichtungsPreisSf6Prop &aKey) {
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // A coating without a first EDV code is left alone entirely.
    if (!besch || !root || besch->GetEDVCode(1).isEmpty()) return;
    const Tvsk6DataPreisbezeichnungsliste &bezeichnungen = root->Preisbezeichnungsliste();
    // Carries the prices of one SF6 variant over to a matching, one designation at a time. The old
    // row is kept; only the source of its local formula changes at the end.
    for (int b = 0; b < bezeichnungen.Count(); ++b) {
        const int id = bezeichnungen.Items(b)->Id();
        // Does not create the old row: if there is no SF6 price for this designation, there is
        // nothing to carry over.
        Tvsk6DataBeschichtungspreis *alt = GetBeschichtungspreis(QString(), aKey, id, false);
        if (!alt) continue;
        // The GUID alone identifies the new row, so default SF6 properties are enough.
        Tvsk6DataBeschichtungspreis *neu =
            GetBeschichtungspreis(aMatchingGuid, TvskxBeschichtungsPreisSf6Prop(), id, true);
        if (!neu) continue;
        // Transfers the calculated amount instead of the way it is calculated. If the calculation
        // fails, the new row is left unchanged.
        const auto festerPreis = [&] {
            double wert = 0;
            if (alt->GetPreis(wert, true) == prOK) neu->SetPreis(wert);
        };
        switch (alt->Preisquelle()) {
        // The amount is not copied, because the global formula calculates it again for the new
        // row.
        case pqtGlobaleFormel: neu->SetPreisquelle(pqtGlobaleFormel); break;
        case pqtLokalerPreis: festerPreis(); break;
        case pqtLokaleFormel:
            // The old row's formula tells whether it reads its own line under another designation.
            if (alt->LokaleFormel().PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId()) {
                // The formula can be kept because it refers to the same line under another
                // designation; carried over to the matching, it still means the equivalent row.
                neu->SetPreisquelle(pqtLokaleFormel);
                neu->LokaleFormel().Assign(alt->LokaleFormel());
                // Must follow Assign, which brings over the old formula's source. This line then
                // points the formula to the matching instead of the SF6 variant.
                neu->LokaleFormel().SetQuelleRK7MatchingGuid(aMatchingGuid);
            } else {
                // A formula that reads some other line cannot simply be redirected to the
                // matching, so its present result is carried over as an amount.
                festerPreis();
            }
            break;
        default:
            RaiseJxError(QStringLiteral("Tvsk6DataBeschichtungspreisListe.MoveBeschichtungspreisSf6ToRk7"),
                         QStringLiteral("lBeschichtungspreisSf6.Preisquelle"));
        }
        // Comes last because the steps above read the old row's price and copy its formula;
        // redirecting it earlier would change both.
        alt->SetToLokaleFormelRk7Auto();
    }
}

// Redirects the local formulas of the SF6 rows, limited to the given designations. Rows with a
// GUID are passed over; an empty id list changes nothing.
void Tvsk6DataBeschichtungspreisListe::SetAllSf6PriceToRk7Auto(const QList<int> &aPreisbezeichnungsIds) {
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataBeschichtungspreis *preis = Items(i);
        CheckNotNil(preis, QStringLiteral("Tvsk6DataBeschichtungspreisListe.SetAllSf6PriceToRk7Auto"),
                    QStringLiteral("lBeschichtungspreis"));
        if (preis->RK7MatchingGuid().isEmpty() && aPreisbezeichnungsIds.contains(preis->PreisBezeichnungsID()))
            preis->SetToLokaleFormelRk7Auto();
    }
}

// Applies the change to the designations the root knows. Rows with another id stay untouched, and
// without a root nothing happens.
void Tvsk6DataBeschichtungspreisListe::SetAllSf6PriceToRk7Auto() {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (root) SetAllSf6PriceToRk7Auto(root->Preisbezeichnungsliste().PreisbezeichnungIdsToArray());
}
