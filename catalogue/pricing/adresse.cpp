/*
 * Holds a manufacturer's address with its price designations and its deliverable lenses, coatings
 * and export groups, and tells which addresses are valid for an article. The address owns three
 * part lists; under a takeover flag it rebuilds lenses or coatings from the export groups when
 * they are asked for. Names and languages come from the root object, with neutral results when
 * there is none. The validity helper works on a caller's list of invalid address keys and derives
 * the valid ones from the root's address list. The closing function combines both for one row of a
 * combination.
 */
#include "catalogue/pricing/adresse.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

// ---------------------------------------------------------------- address

// The element "PrBezId" + I of SF6 price field I (1..5).
template <int I>
struct TAdressePreisFields {
    // The field number is a template argument because the callbacks of a TVskxField are plain
    // function pointers and cannot carry an index of their own.
    static void Read(TVskxNode &n, const QString &t) {
        static_cast<Tvsk6DataAdresse &>(n).fSf6PreisbezeichnungId[I - 1] = SafeStrToInt(t);
    }
    // A 0 is written too, so the five elements keep their places even when a price field has no
    // designation.
    static void Write(const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
        w.Int(f.Name, static_cast<const Tvsk6DataAdresse &>(n).fSf6PreisbezeichnungId[I - 1], false);
    }
};

namespace {

// The casts are unchecked. They hold because these callbacks sit in the table of this class and
// are therefore called with address nodes.
Tvsk6DataAdresse &Adresse(TVskxNode &n) { return static_cast<Tvsk6DataAdresse &>(n); }
const Tvsk6DataAdresse &Adresse(const TVskxNode &n) { return static_cast<const Tvsk6DataAdresse &>(n); }

// The address list whose price definition an address shows: its parent list, else its root's.
Tvsk6DataAdressliste *AdresslisteOf(const Tvsk6DataAdresse &aAdresse) {
    // The parent wins, so an address in a list outside the root's own shows the definition of that
    // list. Null when there is neither a parent list nor a root; callers must test for it.
    if (Tvsk6DataAdressliste *list = aAdresse.ParentAdressliste()) return list;
    Tvsk6Dataobject *root = aAdresse.Rootvsk6Dataobject();
    return root ? &root->Adressliste() : nullptr;
}

// Numbers 1..10 of the RK7 designations.
void ReadRk7BezId(TVskxNode &n, const QString &t) {
    // The element is repeated, one number each, and every call switches one flag on. Numbers
    // outside the valid range are dropped, and a number given twice changes nothing.
    const int nr = SafeStrToInt(t);
    if (BezeichnungsNrIsValid(nr)) Adresse(n).SetRk7BezeichnungNrAvailable(nr, true);
}

void WriteRk7BezId(const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
    // With numbers 2 and 5 available, two elements are written, in rising order.
    for (int nr = 1; nr <= 10; ++nr)
        if (Adresse(n).Rk7BezeichnungNrAvailable(nr)) w.Int(f.Name, nr, false);
}

} // namespace

// The three parts are made here and never replaced in this code, so the methods below use them
// without testing for null.
Tvsk6DataAdresse::Tvsk6DataAdresse(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fLieferbareExportgruppen = NewPart<Tvsk6DataLieferbareExportgruppen>(aCreate.CreateObjectId());
    fLieferbareBeschichtungen = NewPart<Tvsk6DataLieferbareBeschichtungen>(aCreate.CreateObjectId());
    fLieferbareGlaeser = NewPart<Tvsk6DataLieferbareGlaeser>(aCreate.CreateObjectId());
}

Tvsk6DataAdressliste *Tvsk6DataAdresse::ParentAdressliste() const { return jx_cast<Tvsk6DataAdressliste>(Parent()); }

TvskxAdressCodeRec Tvsk6DataAdresse::AdressCodeRec() const {
    return TvskxAdressCodeRec::create(fHerstellerCode, fHerstellerSubCode, fLand);
}

QString Tvsk6DataAdresse::AdresseEdvCodeSubcodeLand() const {
    // Longer texts are kept whole (the key record refuses them).
    const QChar blank = QLatin1Char(' ');
    // Builds the key by which the validity lists know an address: "AB", "1" and "D" give "AB 1  D
    // ", eight characters. Three empty fields give eight blanks, not an empty text, so a test with
    // isEmpty does not recognise an address without codes.
    return fHerstellerCode.leftJustified(3, blank) + fHerstellerSubCode.leftJustified(3, blank) +
           fLand.leftJustified(2, blank);
}

QString Tvsk6DataAdresse::HerstellerNameSubName(const QString &aTrenner) const {
    return HerstellerNameSubName(fHerstellername, fHerstellerSubname, aTrenner);
}

QString Tvsk6DataAdresse::HerstellerNameSubName(const QString &aHerstellername, const QString &aHerstellerSubname,
                                                const QString &aTrenner) {
    return JoinNonEmpty(aHerstellername, aTrenner, aHerstellerSubname);
}

QString Tvsk6DataAdresse::HerstellerNameKombiniert(THerstellernameKombiType aHerstellernameKombiType,
                                                   const QString &aTrenner) const {
    switch (aHerstellernameKombiType) {
    case hnktName: return fHerstellername;
    case hnktSubName: return fHerstellerSubname;
    case hnktNameSubName: return HerstellerNameSubName(aTrenner);
    case hnktInternerName: return fInternerHerstellerName;
    case hnktInternerNameOderNameSubname:
        return fInternerHerstellerName.isEmpty() ? HerstellerNameSubName(aTrenner) : fInternerHerstellerName;
    }
    // Reached with a value outside the enumeration, since each named kind returns above.
    throw Exception(QStringLiteral("Tvsk6DataAdresse.HerstellerNameKombiniert -> Ungültiger Kombitype"));
}

QString Tvsk6DataAdresse::HerstellerNameKombiniert(THerstellernameKombiType aHerstellernameKombiType,
                                                   const TExportgruppeTypeSet &aExportgruppeZeigen,
                                                   const QString &aTrenner) const {
    // Lenses and coatings have separate takeover flags, but the name has room for one addition;
    // asking for both is refused before anything is built.
    if (aExportgruppeZeigen.Contains(egtGlas) && aExportgruppeZeigen.Contains(egtBeschichtung))
        throw Exception(QStringLiteral(
            "Tvsk6DataAdressliste.HerstellerNameKombiniert -> Entweder nur Glas oder nur Beschichtung für die Exportgruppe"));
    QString name = HerstellerNameKombiniert(aHerstellernameKombiType, aTrenner);
    // The groups are added only when the wanted kind really comes from them. Name "X" with the
    // groups A and B then reads "X (A, B)"; with an empty set the name stays as it is.
    if ((aExportgruppeZeigen.Contains(egtGlas) && fLieferbareGlaeserVonExportgruppeUebernehmen) ||
        (aExportgruppeZeigen.Contains(egtBeschichtung) && fLieferbareBeschichtungenVonExportgruppeUebernehmen))
        name += QStringLiteral(" (") + fLieferbareExportgruppen->LieferbarExportgruppen(true, QStringLiteral(", ")) +
                QLatin1Char(')');
    return name;
}

QString Tvsk6DataAdresse::LandPlzOrt() const { return fLand + QLatin1Char(' ') + fPLZ + QLatin1Char(' ') + fOrt; }

QString Tvsk6DataAdresse::PlzPfPostfach() const { return fPlzPf + QLatin1Char(' ') + fPostfach; }

QString Tvsk6DataAdresse::GueltigAbStr() const { return DateToStrOrEmpty(fGueltigAb); }

QString Tvsk6DataAdresse::GueltigBisStr() const { return DateToStrOrEmpty(fGueltigBis); }

QString Tvsk6DataAdresse::GetSf6PreisbezeichnungsName(int aIndex) const {
    // Comes before the root is asked for, so a wrong index throws even when there is no root.
    const int id = GetSf6PreisbezeichnungsId(aIndex);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungNameByID(id) : QString();
}

void Tvsk6DataAdresse::SetSf6PreisbezeichnungsName(int aIndex, const QString &Value) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Without a root the field is set to 0, which means no designation; the old id does not
    // survive.
    SetSf6PreisbezeichnungsId(aIndex, root ? root->Preisbezeichnungsliste().PreisbezeichnungIdByName(Value) : 0);
}

// Fields without a designation are left out, so a position in the result is not a field number: 3,
// 0, 7, 0, 0 gives 3, 7.
QList<int> Tvsk6DataAdresse::Sf6PreisBezeichnungsIDToArray() const {
    QList<int> ids;
    for (const qint32 id : fSf6PreisbezeichnungId)
        if (id > 0) ids.append(id);
    return ids;
}

Tvsk6PreisFeldTyp Tvsk6DataAdresse::Sf6GetPreisfeldTyp(int aIndex) const {
    const int id = GetSf6PreisbezeichnungsId(aIndex);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Without a root the field counts as not filled, whatever id it holds.
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungPreisFeldtypById(id) : pftNichtGefuellt;
}

QString Tvsk6DataAdresse::Sf6GetPreisfeldTypBezeichnung(int aIndex, bool aAddFeldTypNr) const {
    const Tvsk6PreisFeldTyp typ = Sf6GetPreisfeldTyp(aIndex);
    const QString text = vsk6PreisFeldTypNameFromTyp(typ);
    return aAddFeldTypNr ? QString::number(vsk6PreisFeldTypIndexFromTyp(typ)) + QStringLiteral(" - ") + text : text;
}

int Tvsk6DataAdresse::GetSf6PreisbezeichnungsId(int aIndex) const {
    // Callers count the price fields from 1, the array from 0. The check is needed because
    // operator[] does not test its index.
    if (aIndex < 1 || aIndex > 5)
        throw Exception(QStringLiteral("Tvsk6DataAdresse.GetSf6PreisbezeichnungsId -> Index ausserhalb:") +
                        QString::number(aIndex));
    return fSf6PreisbezeichnungId[size_t(aIndex - 1)];
}

void Tvsk6DataAdresse::SetSf6PreisbezeichnungsId(int aIndex, int Value) {
    // Throws before the array is touched. The value itself is not compared with the root's
    // designations.
    if (aIndex < 1 || aIndex > 5)
        throw Exception(QStringLiteral("Tvsk6DataAdresse.SetSf6PreisbezeichnungsId -> Index ausserhalb:") +
                        QString::number(aIndex));
    fSf6PreisbezeichnungId[size_t(aIndex - 1)] = Value;
}

void Tvsk6DataAdresse::ClearSf6PresibezeichnungsId(bool aInit) {
    // The clearing happens in any case; the defaults below need the root's designations. Fields 3
    // to 5 stay at 0.
    fSf6PreisbezeichnungId.fill(0);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataPreisbezeichnungsliste &designations = root->Preisbezeichnungsliste();
    // A designation found by its type wins over the fixed id, and the fixed id is taken only when
    // the list has such an entry. If type pftListenEk belongs to id 7, field 1 gets 7; if no
    // designation has the type, it gets 1 when id 1 exists, else 0.
    const auto standard = [&](Tvsk6PreisFeldTyp aTyp, int aStandardId) {
        const int id = designations.PreisbezeichnungIdByPreisFeldtyp(aTyp);
        if (id != 0) return id;
        return designations.PreisbezeichnungObjectById(aStandardId) ? aStandardId : 0;
    };
    fSf6PreisbezeichnungId[0] = standard(pftListenEk, 1);
    fSf6PreisbezeichnungId[1] = standard(pftEmpfVk, 2);
}

void Tvsk6DataAdresse::DeletePreisbezeichnungId(int aPreisbezeichnungsId) {
    // The five price fields have fixed places, so an id is replaced by 0; the RK7 list has none,
    // so its entries are removed and later ones move up. Needed when a designation disappears, as
    // the address would otherwise keep a dangling id.
    for (qint32 &id : fSf6PreisbezeichnungId)
        if (id == aPreisbezeichnungsId) id = 0;
    fRk7PreisbezeichnungIdArray.removeAll(aPreisbezeichnungsId);
}

bool Tvsk6DataAdresse::Rk7BezeichnungNrAvailable(int aNr) const {
    // A number out of range is simply not available; the price field access above throws instead.
    return BezeichnungsNrIsValid(aNr) && fRk7BezeichnungNrAvailable[size_t(aNr - 1)];
}

void Tvsk6DataAdresse::SetRk7BezeichnungNrAvailable(int aNr, bool aValue) {
    if (BezeichnungsNrIsValid(aNr)) fRk7BezeichnungNrAvailable[size_t(aNr - 1)] = aValue;
}

// Out of range values are pulled to the nearest bound, 0 to 1 and 15 to 10, so the lookups by
// number below always get one from 1 to 10.
void Tvsk6DataAdresse::SetSf6BezeichnungsNr(int aValue) { fSf6BezeichnungsNr = qBound(1, aValue, 10); }

void Tvsk6DataAdresse::SetSf6BezeichnungsStufenweiseIndex(int aValue) {
    FSf6BezeichnungsStufenweiseIndex = qBound(0, aValue, 1);
}

QString Tvsk6DataAdresse::Sf6Sprachversion() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Bezeichnungsvorgaben().GetSprache(fSf6BezeichnungsNr) : QString();
}

QString Tvsk6DataAdresse::Sf6Bezeichnungsname() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Bezeichnungsvorgaben().GetBezeichnungsname(fSf6BezeichnungsNr) : QString();
}

QString Tvsk6DataAdresse::Sf6BezeichnungsNameSprachversion() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Bezeichnungsvorgaben().BezeichnungsnameSprache(fSf6BezeichnungsNr) : QString();
}

QString Tvsk6DataAdresse::PreisdefinitionCylinderString() const {
    const Tvsk6DataAdressliste *list = AdresslisteOf(*this);
    // Without a list the definition counts as plus, the same default that PrDefCyl uses when it is
    // written.
    const bool plus = !list || list->PreisdefinitionCylinderPlus();
    return LanguageText(plus ? vsk6Lng000_PlusZylinder : vsk6Lng000_MinusZylinder);
}

Tvsk6DataLieferbareGlaeser &Tvsk6DataAdresse::LieferbareGlaeserMitExportgruppenUpdate() {
    // Under the takeover flag each call rebuilds the list, which overwrites settings made by hand.
    // The lock avoids this cost during many queries, at the price that changes to the groups stay
    // unseen meanwhile.
    if (fLieferbareGlaeserVonExportgruppeUebernehmen && !FLieferbareGlaeserMitExportgruppenupdateLocked)
        UpdateLieferbareGlaeserFromExportgruppen();
    return *fLieferbareGlaeser;
}

Tvsk6DataLieferbareBeschichtungen &Tvsk6DataAdresse::LieferbareBeschichtungenMitExportgruppenupdate() {
    // Coatings have no lock, so with the flag set every call rebuilds the list.
    if (fLieferbareBeschichtungenVonExportgruppeUebernehmen) UpdateLieferbareBeschichtungenFromExportgruppen();
    return *fLieferbareBeschichtungen;
}

// The query is handed in as a pointer to a member function, so lenses and coatings share the way
// from the address's own groups to the codes.
QStringList Tvsk6DataAdresse::LieferbarInExportgruppen(
    void (Tvsk6DataExportgruppenliste::*aQuery)(const QStringList &, QStringList &) const) const {
    QStringList codes;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // No codes without a root; the two updates below then leave nothing deliverable.
    if (!root) return codes;
    QStringList gruppen;
    fLieferbareExportgruppen->LieferbarExportgruppenToStrings(gruppen, true);
    (root->ExportgruppenListe().*aQuery)(gruppen, codes);
    return codes;
}

void Tvsk6DataAdresse::UpdateLieferbareGlaeserFromExportgruppen() {
    // Everything is switched off first. Without this step, codes from a group the address no
    // longer has would remain deliverable.
    fLieferbareGlaeser->SetAlleGlaeserLieferbar(false);
    fLieferbareGlaeser->SetEdvCodeLieferbar(
        LieferbarInExportgruppen(&Tvsk6DataExportgruppenliste::LieferbarGlasEdvCodesInExportgruppenToStrings), true);
}

void Tvsk6DataAdresse::UpdateLieferbareBeschichtungenFromExportgruppen() {
    // Same order as for the lenses, and for the same reason.
    fLieferbareBeschichtungen->SetAlleBeschichtungenLieferbar(false);
    fLieferbareBeschichtungen->SetEdvCodeLieferbar(
        LieferbarInExportgruppen(&Tvsk6DataExportgruppenliste::LieferbarBeschichtungsEdvCodesInExportgruppenToStrings),
        true);
}

void Tvsk6DataAdresse::SetLieferbareGlaeserMitExportgruppenupdateLocked(bool aValue) {
    // The list is brought up to date before the lock closes, as no access refreshes it afterwards.
    // Setting the lock again while it is closed refreshes once more.
    if (aValue && fLieferbareGlaeserVonExportgruppeUebernehmen) UpdateLieferbareGlaeserFromExportgruppen();
    FLieferbareGlaeserMitExportgruppenupdateLocked = aValue;
}

void Tvsk6DataAdresse::PushLieferbareGlaeserMitExportgruppenupdateLocked(bool aValue) {
    // The present state is saved before it changes, so pairs of push and pop can be nested. From
    // unlocked, push(true), push(true), pop leaves the list locked, and the second pop opens it
    // again.
    fLieferbareGlaeserMitExportgruppenupdateLockedStack.push_back(FLieferbareGlaeserMitExportgruppenupdateLocked);
    SetLieferbareGlaeserMitExportgruppenupdateLocked(aValue);
}

void Tvsk6DataAdresse::PopLieferbareGlaeserMitExportgruppenupdateLocked() {
    // A pop without a push is ignored and leaves the lock as it is.
    if (fLieferbareGlaeserMitExportgruppenupdateLockedStack.empty()) return;
    const bool value = fLieferbareGlaeserMitExportgruppenupdateLockedStack.back();
    fLieferbareGlaeserMitExportgruppenupdateLockedStack.pop_back();
    // Going through the setter means that a return to the locked state refreshes the list again.
    SetLieferbareGlaeserMitExportgruppenupdateLocked(value);
}

// Leaves the takeover flags, the export groups, the RK7 numbers, the price decimals and the
// manufacturer's UID alone; those are reset in ClearForXmlLoad.
void Tvsk6DataAdresse::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    for (QString *s : {&fFaxBestellannahme, &fFaxZentrale, &fHerstellerCode, &fHerstellerMailTo, &fHerstellername,
                       &fHerstellerSubname, &fHerstellerName1, &fHerstellerName2, &fHerstellerSubCode,
                       &fHerstellerUrl, &fLand, &fOrt, &fPLZ, &fPlzPf, &fPostfach, &fStrasse,
                       &fTelefonBestellannahme, &fTelefonZentrale, &fKommentar, &fWaehrungNK, &fWaehrungVK,
                       &fInternerHerstellerName})
        s->clear();
    fGueltigAb = 0;
    fGueltigBis = 0;
    // Sets the default designations as well, but only when the address can already reach a root;
    // otherwise the five fields stay at 0.
    ClearSf6PresibezeichnungsId(InitData);
    fRk7PreisbezeichnungIdArray.clear();
    FSf6BezeichnungsStufenweiseIndex = 0;
    fSf6BezeichnungsNr = 1;
    fLieferbareBeschichtungen->ClearData(InitData);
    fLieferbareGlaeser->ClearData(InitData);
    fSf6Version = kVsk6Sf6VersionDefault;
}

// What a document does not mention keeps the value given here, so each field with an element that
// may be absent needs a defined start.
void Tvsk6DataAdresse::ClearForXmlLoad() {
    TCustomVskxObject::ClearForXmlLoad();
    fLieferbareExportgruppen->ClearData(false);
    // Reading RK7BezId can only switch numbers on, so they must all be off beforehand; otherwise
    // numbers of an earlier state would mix with those of the document.
    fRk7BezeichnungNrAvailable.fill(false);
    fUidManufacturer.clear();
    fPriceFieldDecimals = pfdTwoDecimals;
    fLieferbareBeschichtungenVonExportgruppeUebernehmen = false;
    fLieferbareGlaeserVonExportgruppeUebernehmen = false;
}

const TVskxFieldTable &Tvsk6DataAdresse::XmlFields() const {
    using A = Tvsk6DataAdresse;
    // Built once, at the first call, and shared by all addresses, so the entries must not depend
    // on a single object. The order of the list is the order of the elements in the document;
    // moving a line changes the written form.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxText<&A::fHerstellerCode>("EDV", true),
            VskxText<&A::fHerstellerSubCode>("EDV2", true),
            VskxDate<&A::fGueltigAb>("GA", TVskxDateForm::DateOnly),
            VskxDate<&A::fGueltigBis>("GB", TVskxDateForm::DateOnly),
            VskxText<&A::fHerstellername>("Name", true),
            VskxText<&A::fInternerHerstellerName>("NameIntern", true),
            VskxText<&A::fHerstellerSubname>("SubName", true),
            VskxText<&A::fHerstellerName1>("Name1", true),
            VskxText<&A::fHerstellerName2>("Name2", true),
            VskxText<&A::fStrasse>("Str", true),
            VskxText<&A::fLand>("LAND", true),
            VskxCustom("LANG", nullptr,
                       [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                           // Written only: the language follows from the designation number and
                           // the root, so there is nothing to store when it is read.
                           w.Text(f.Name, Adresse(n).Sf6Sprachversion(), true);
                       }),
            VskxText<&A::fPLZ>("Plz", true),
            VskxText<&A::fOrt>("Ort", true),
            VskxText<&A::fPlzPf>("PlzPf", true),
            VskxText<&A::fPostfach>("PF", true),
            VskxText<&A::fTelefonZentrale>("TelZent", true),
            VskxText<&A::fFaxZentrale>("FaxZent", true),
            VskxText<&A::fTelefonBestellannahme>("TelBest", true),
            VskxText<&A::fFaxBestellannahme>("FaxBest", true),
            VskxText<&A::fHerstellerMailTo>("MailTo", true),
            VskxText<&A::fHerstellerUrl>("Url", true),
            VskxCustom(
                "PrDefCyl",
                [](TVskxNode &n, const QString &t) {
                    // The value belongs to the address list, not to the address. Each address that
                    // is read sets it for the whole list, so the last one decides. Any text but
                    // "-" means plus, and without a list the value is dropped.
                    if (Tvsk6DataAdressliste *list = AdresslisteOf(Adresse(n)))
                        list->SetPreisdefinitionCylinderPlus(t != u"-");
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    const Tvsk6DataAdressliste *list = AdresslisteOf(Adresse(n));
                    // Written by each address, though all addresses of one list give the same
                    // sign.
                    w.Text(f.Name, !list || list->PreisdefinitionCylinderPlus() ? u"+" : u"-", false);
                }),
            VskxCustom(
                "BEZNR", [](TVskxNode &n, const QString &t) { Adresse(n).SetSf6BezeichnungsNr(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Always written, even for the default 1. Reading goes through the setter, so
                    // a number outside 1 to 10 is pulled into the range.
                    w.Int(f.Name, Adresse(n).fSf6BezeichnungsNr, false);
                }),
            VskxCustom(
                "BEZNRST",
                [](TVskxNode &n, const QString &t) { Adresse(n).SetSf6BezeichnungsStufenweiseIndex(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, Adresse(n).FSf6BezeichnungsStufenweiseIndex, false);
                }),
            VskxCustom(
                "SF6T", [](TVskxNode &n, const QString &t) { Adresse(n).fSf6Version = Vsk6Sf6VersionFromString(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, Sf6VersionIntStr(Adresse(n).fSf6Version), false);
                }),
            VskxText<&A::fWaehrungVK>("WVK", true),
            VskxText<&A::fWaehrungNK>("WNK", true),
            VskxCustom(
                "PFD",
                [](TVskxNode &n, const QString &t) {
                    // The document holds an index, the object the enumeration value; both
                    // directions must use the matching pair of conversions.
                    Adresse(n).fPriceFieldDecimals = vsk6PricefieldDecimalsTypFromIndex(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, vsk6PricefieldDecimalsIndexFromTyp(Adresse(n).fPriceFieldDecimals), false);
                }),
            VskxCustom("PrBezId1", TAdressePreisFields<1>::Read, TAdressePreisFields<1>::Write),
            VskxCustom("PrBezId2", TAdressePreisFields<2>::Read, TAdressePreisFields<2>::Write),
            VskxCustom("PrBezId3", TAdressePreisFields<3>::Read, TAdressePreisFields<3>::Write),
            VskxCustom("PrBezId4", TAdressePreisFields<4>::Read, TAdressePreisFields<4>::Write),
            VskxCustom("PrBezId5", TAdressePreisFields<5>::Read, TAdressePreisFields<5>::Write),
            VskxCustom(
                "RK7PrBezId",
                [](TVskxNode &n, const QString &t) { Adresse(n).fRk7PreisbezeichnungIdArray.append(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // One element per id, in list order. Reading appends each in turn, so order
                    // and repeated ids survive a round trip, provided the list was empty before.
                    for (int id : Adresse(n).fRk7PreisbezeichnungIdArray) w.Int(f.Name, id, false);
                }),
            VskxCustom("RK7BezId", ReadRk7BezId, WriteRk7BezId),
            VskxText<&A::fKommentar>("Comment", true),
            VskxText<&A::fUidManufacturer>("UIDM", false),
            VskxBool<&A::fLieferbareGlaeserVonExportgruppeUebernehmen>("LGEG"),
            VskxBool<&A::fLieferbareBeschichtungenVonExportgruppeUebernehmen>("LBEG"),
            [] {
                // The lens set only when the lenses do not come from the export groups.
                TVskxField f = VskxChild<&A::fLieferbareGlaeser>("NLG");
                // Only Write is replaced. Reading stays as VskxChild set it up, so an NLG element
                // in a document is taken over whatever the flag says.
                f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &) {
                    // With the flag set the list is a derived one that can be rebuilt from the
                    // groups saved under LEG.
                    if (!Adresse(n).fLieferbareGlaeserVonExportgruppeUebernehmen)
                        Adresse(n).fLieferbareGlaeser->SaveToXmlStream(w);
                };
                return f;
            }(),
            [] {
                TVskxField f = VskxChild<&A::fLieferbareBeschichtungen>("NLB");
                // The coatings follow their own flag, so one of the two lists can be written while
                // the other is left out.
                f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &) {
                    if (!Adresse(n).fLieferbareBeschichtungenVonExportgruppeUebernehmen)
                        Adresse(n).fLieferbareBeschichtungen->SaveToXmlStream(w);
                };
                return f;
            }(),
            VskxChild<&A::fLieferbareExportgruppen>("LEG"),
        });
    return table;
}

QString Tvsk6DataAdresse::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // The key keeps its padding inside the brackets, for example "(AB 1  D )".
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Adresse)) +
           HerstellerNameSubName(QStringLiteral(" - ")) + QStringLiteral(" (") + AdresseEdvCodeSubcodeLand() +
           QLatin1Char(')');
}

// ---------------------------------------------------------------- validity view

Tvsk6DataAdressGueltigkeitHelper::Tvsk6DataAdressGueltigkeitHelper(Tvsk6Dataobject *aRootvsk6Dataobject,
                                                                   QStringList *aUngueltigeAdressenEdvCodes)
    : fRootvsk6Dataobject(aRootvsk6Dataobject), fUngueltigeAdressenEdvCodes(aUngueltigeAdressenEdvCodes) {
    // The list belongs to the caller and must outlive the helper. It is checked once here because
    // the methods below use the pointer without a test; the root may be null and is tested where
    // it is needed.
    CheckNotNil(aUngueltigeAdressenEdvCodes, QStringLiteral("Tvsk6DataAdressGueltigkeitHelper.create"),
                QStringLiteral("aUngueltigeAdressenEdvCodes"));
}

QStringList Tvsk6DataAdressGueltigkeitHelper::AlleAdressenEdvCodes() const {
    QStringList keys;
    // Without a root no address is known, so the valid ones, which are derived from this list, are
    // empty too.
    if (fRootvsk6Dataobject) fRootvsk6Dataobject->Adressliste().AdresseEdvCodeSubCodeLandToStrings(keys);
    return keys;
}

QStringList Tvsk6DataAdressGueltigkeitHelper::NamesToKeys(const QStringList &aNames) const {
    QStringList keys;
    // The way from names to keys for the setters that take names. Without a root no name leads to
    // a key, and such a setter ends up emptying the invalid list.
    if (fRootvsk6Dataobject) fRootvsk6Dataobject->Adressliste().AdresseEdvCodeSubCodeLandByNameSubname(keys, aNames);
    return keys;
}

QStringList Tvsk6DataAdressGueltigkeitHelper::KeysToNames(const QStringList &aKeys) const {
    QStringList names;
    if (fRootvsk6Dataobject) fRootvsk6Dataobject->Adressliste().HerstellerNameSubnameByEdvCodeSubCodeLand(names, aKeys);
    return names;
}

bool Tvsk6DataAdressGueltigkeitHelper::IsAdresseCodeSubcodeGueltig(const QString &aAdresseEdvCodeSubcodeLand) const {
    // An empty key is never valid. Any other key is valid unless it is listed, even one that no
    // address in the root has.
    if (aAdresseEdvCodeSubcodeLand.isEmpty()) return false;
    return !ContainsTextAscii(*fUngueltigeAdressenEdvCodes, aAdresseEdvCodeSubcodeLand);
}

bool Tvsk6DataAdressGueltigkeitHelper::IsAdresseGueltig(const QString &aAdresse) const {
    // Without a root the key stays empty, and the address therefore counts as not valid.
    const QString key =
        fRootvsk6Dataobject ? fRootvsk6Dataobject->Adressliste().AdresseEdvCodeSubCodeLandByNameSubname(aAdresse)
                            : QString();
    return IsAdresseCodeSubcodeGueltig(key);
}

void Tvsk6DataAdressGueltigkeitHelper::AddUngueltigeAdressenEdvCode(const QString &aAdresseEdvCodeSubcodeLand) {
    // Tested without regard to the case of A-Z, so the list does not gain a second spelling of a
    // key it already has.
    if (!ContainsTextAscii(*fUngueltigeAdressenEdvCodes, aAdresseEdvCodeSubcodeLand))
        fUngueltigeAdressenEdvCodes->append(aAdresseEdvCodeSubcodeLand);
}

void Tvsk6DataAdressGueltigkeitHelper::AddUngueltigeAdressenEdvCodes(const QStringList &aAdresseEdvCodeSubcodeLand) {
    for (const QString &key : aAdresseEdvCodeSubcodeLand) AddUngueltigeAdressenEdvCode(key);
}

void Tvsk6DataAdressGueltigkeitHelper::AddGueltigeAdressenEdvCode(const QString &aAdresseEdvCodeSubcodeLand) {
    // Valid means absent from the invalid list; there is no list of valid keys to add to. All
    // spellings that differ in case go.
    RemoveAllTextAscii(*fUngueltigeAdressenEdvCodes, aAdresseEdvCodeSubcodeLand);
}

void Tvsk6DataAdressGueltigkeitHelper::AddGueltigeAdressenEdvCodes(const QStringList &aAdresseEdvCodeSubcodeLand) {
    // Takes out the first match for each key, where the method for a single key takes out all
    // matches.
    for (const QString &key : aAdresseEdvCodeSubcodeLand) RemoveOneTextAscii(*fUngueltigeAdressenEdvCodes, key);
}

// Adds every known address to the invalid ones; keys already in the list stay, including those of
// unknown addresses. An address created later is valid until it is added.
void Tvsk6DataAdressGueltigkeitHelper::RemoveAllGuetigeAdressen() { AddUngueltigeAdressenEdvCodes(AlleAdressenEdvCodes()); }

void Tvsk6DataAdressGueltigkeitHelper::UngueltigeAdressenEdvCodesToStrings(QStringList &aStrings) const {
    aStrings = *fUngueltigeAdressenEdvCodes;
}

void Tvsk6DataAdressGueltigkeitHelper::GueltigeAdressenEdvCodesToStrings(QStringList &aStrings) const {
    // All known keys minus the invalid ones, in the order of the address list. From A, B, C with
    // "b" invalid remain A and C; an invalid key without an address has no effect.
    aStrings = AlleAdressenEdvCodes();
    for (const QString &key : *fUngueltigeAdressenEdvCodes) RemoveOneTextAscii(aStrings, key);
}

void Tvsk6DataAdressGueltigkeitHelper::UngueltigeAdressenToStrings(QStringList &aStrings) const {
    aStrings = KeysToNames(*fUngueltigeAdressenEdvCodes);
}

void Tvsk6DataAdressGueltigkeitHelper::GueltigeAdressenToStrings(QStringList &aStrings) const {
    QStringList keys;
    // The names are looked up from the valid keys, so validity is decided by key alone and never
    // by comparing names.
    GueltigeAdressenEdvCodesToStrings(keys);
    aStrings = KeysToNames(keys);
}

void Tvsk6DataAdressGueltigkeitHelper::GetLieferbarFuerAdresse(QStringList &aStrings, bool aLieferbar) const {
    if (aLieferbar)
        GueltigeAdressenToStrings(aStrings);
    else
        UngueltigeAdressenToStrings(aStrings);
}

QString Tvsk6DataAdressGueltigkeitHelper::GetLieferbarFuerAdresse(bool aLieferbar, const QString &aTrenner) const {
    QStringList names;
    GetLieferbarFuerAdresse(names, aLieferbar);
    // The line break at the end is cut before the others are replaced; otherwise the text would
    // end with a separator. Names A and B with ", " give "A, B".
    return ReplaceLineBreaks(TrimTrailingLineBreaks(TrimRightBlanks(LinesToText(names))), aTrenner);
}

QStringList Tvsk6DataAdressGueltigkeitHelper::GueltigeAdressenAsArray() const {
    QStringList names;
    GueltigeAdressenToStrings(names);
    return names;
}

QString Tvsk6DataAdressGueltigkeitHelper::UngueltigeAdressenEdvCodes() const {
    return LinesToText(*fUngueltigeAdressenEdvCodes);
}

void Tvsk6DataAdressGueltigkeitHelper::SetUngueltigeAdressenEdvCodes(const QString &aText) {
    QStringList keys = SplitLines(aText);
    // A null text equals an empty one, so this drops the empty lines, such as one left by the
    // final line break. The remaining keys replace the whole list without a check against the
    // address list.
    keys.removeAll(QString());
    *fUngueltigeAdressenEdvCodes = keys;
}

QString Tvsk6DataAdressGueltigkeitHelper::GueltigeAdressenEdvCodes() const {
    QStringList keys;
    GueltigeAdressenEdvCodesToStrings(keys);
    return LinesToText(keys);
}

void Tvsk6DataAdressGueltigkeitHelper::SetGueltigeAdressenEdvCodes(const QString &aText) {
    // Stores the complement: with A, B, C known and A and C given, the invalid list becomes B. An
    // empty text makes every known address invalid. Keys of unknown addresses vanish, both those
    // in the text and those that were invalid before.
    const QStringList valid = SplitLines(aText);
    QStringList invalid;
    for (const QString &key : AlleAdressenEdvCodes())
        if (!ContainsTextAscii(valid, key)) invalid.append(key);
    *fUngueltigeAdressenEdvCodes = invalid;
}

QString Tvsk6DataAdressGueltigkeitHelper::UngueltigeAdressen() const {
    QStringList names;
    UngueltigeAdressenToStrings(names);
    return LinesToText(names);
}

void Tvsk6DataAdressGueltigkeitHelper::SetUngueltigeAdressen(const QString &aText) {
    // Passing the keys on as text sends them through the same setter as keys given directly, so
    // empty ones are dropped here too.
    SetUngueltigeAdressenEdvCodes(LinesToText(NamesToKeys(SplitLines(aText))));
}

QString Tvsk6DataAdressGueltigkeitHelper::GueltigeAdressen() const {
    QStringList names;
    GueltigeAdressenToStrings(names);
    return LinesToText(names);
}

void Tvsk6DataAdressGueltigkeitHelper::SetGueltigeAdressen(const QString &aText) {
    SetGueltigeAdressenFromStrings(SplitLines(aText));
}

void Tvsk6DataAdressGueltigkeitHelper::SetGueltigeAdressenFromStrings(const QStringList &aStrings) {
    // Names end up as the complement in the invalid list as well; a known address whose name is
    // not among aStrings becomes invalid.
    SetGueltigeAdressenEdvCodes(LinesToText(NamesToKeys(aStrings)));
}

QString Tvsk6DataAdressGueltigkeitHelper::GueltigeAdressenExt() const {
    QString text;
    // Each name gets its own brackets and no separator: A and B give "(A)(B)".
    for (const QString &name : GueltigeAdressenAsArray()) text += QLatin1Char('(') + name + QLatin1Char(')');
    return text;
}

bool Tvsk6DataAdressGueltigkeitHelper::SameAdressGueltigKeit(const Tvsk6DataAdressGueltigkeitHelper &aOther) const {
    const QStringList &mine = *fUngueltigeAdressenEdvCodes;
    const QStringList &other = *aOther.fUngueltigeAdressenEdvCodes;
    // Order and case do not matter below, but the count does. Both directions are needed because a
    // list may hold a key twice: A, A against A, B has equal sizes and each A is found, and only
    // the way back notices the missing B.
    if (mine.size() != other.size()) return false;
    for (const QString &key : mine)
        if (!ContainsTextAscii(other, key)) return false;
    for (const QString &key : other)
        if (!ContainsTextAscii(mine, key)) return false;
    return true;
}

void Tvsk6DataAdressGueltigkeitHelper::ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu) {
    // A key of blanks is refused as well, so an address without codes, whose key is eight blanks,
    // cannot be renamed to or from.
    if (aAlt.trimmed().isEmpty() || aNeu.trimmed().isEmpty()) return;
    // A key that was not invalid needs no change; going on would make the new key invalid without
    // cause.
    if (!ContainsTextAscii(*fUngueltigeAdressenEdvCodes, aAlt)) return;
    // The old key must go before the new one is added. If the two differ only in case, the
    // addition would find the old spelling and do nothing, and the removal would then take out the
    // only entry.
    RemoveAllTextAscii(*fUngueltigeAdressenEdvCodes, aAlt);
    AddUngueltigeAdressenEdvCode(aNeu);
}

// ---------------------------------------------------------------- combination rows

bool vsk6KombinationAdresseGueltig(const Tvsk6Dataobject *aRootvsk6Dataobject,
                                   const QStringList &aUngueltigeAdressenEdvCodes,
                                   const QString &aAdresseEdvCodeSubcodeLand, bool aLieferbarkeitPruefen,
                                   const QString &aGlasEdv, const QStringList &aBeschEdvs) {
    // First the cheap test by key, then deliverability, which needs the root. An empty list
    // excludes nobody and skips this part.
    if (!aUngueltigeAdressenEdvCodes.isEmpty()) {
        // A row without an address passes here at once, without a look at deliverability, as long
        // as the list has entries.
        if (aAdresseEdvCodeSubcodeLand.isEmpty()) return true;
        if (ContainsTextAscii(aUngueltigeAdressenEdvCodes, aAdresseEdvCodeSubcodeLand)) return false;
    }
    if (!aLieferbarkeitPruefen) return true;
    // From here on the question cannot be answered without the root's lists, and no answer counts
    // as not valid; an address the root does not know is treated the same way below.
    if (!aRootvsk6Dataobject) return false;
    Tvsk6DataAdresse *adresse =
        aRootvsk6Dataobject->Adressliste().AdresseObjectByEdvCodeSubcodeLand(aAdresseEdvCodeSubcodeLand);
    if (!adresse) return false;
    // Empty codes and codes with "*" name no single article and are passed over: "15*" is not
    // tested, "150" is.
    const auto tested = [](const QString &aCode) { return !aCode.isEmpty() && !aCode.contains(QLatin1Char('*')); };
    // The address must deliver the lens and the lens list must have an object for the code; either
    // alone is not enough. The access with the update is used so that a lens set taken from the
    // export groups is current.
    if (tested(aGlasEdv) && (!adresse->LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(aGlasEdv) ||
                             !aRootvsk6Dataobject->Glasliste().GlasObjectByEdvCode(aGlasEdv, 1)))
        return false;
    // One coating that fails rejects the row; an empty list of coatings passes. Each tested code
    // asks for the coatings anew, so under the takeover flag the list is rebuilt per code, which
    // matters when many rows are checked.
    for (const QString &code : aBeschEdvs)
        if (tested(code) &&
            (!adresse->LieferbareBeschichtungenMitExportgruppenupdate().IsBeschichtungsEdvCodeLieferbar(code) ||
             !aRootvsk6Dataobject->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1)))
            return false;
    return true;
}
