/*
 * Looks up product groups and export groups by name or id, lists their names, and combines their
 * lens and coating availability across groups. Two directions of combining occur: the product
 * group list intersects (a code counts when no group excludes it), while the methods taking group
 * names build a union. The availability decision itself stays with the sets inside each group; the
 * lists here loop over groups and over the lens and coating lists of the catalogue root. Without a
 * root those catalogue walks give empty results instead of failing. Group names are compared
 * ignoring ASCII case.
 */
#include "catalogue/pricing/gruppen.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"

namespace {

// A missing root yields an empty list, so callers can loop over the result without a check of
// their own.
QStringList LensCodesOfRoot(const Tvsk6Dataobject *aRoot) {
    QStringList codes;
    if (aRoot) aRoot->Glasliste().AlleGlasEdvCodesToStrings(codes);
    return codes;
}

QStringList CoatingCodesOfRoot(const Tvsk6Dataobject *aRoot) {
    QStringList codes;
    if (aRoot) aRoot->Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(codes);
    return codes;
}

} // namespace

// ---------------------------------------------------------------- common part

Tvsk6DataLieferbarkeitsGruppe::Tvsk6DataLieferbarkeitsGruppe(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    // Both parts must exist for the whole life of the group, because LieferbareGlaeser() and
    // LieferbareBeschichtungen() dereference the pointers unchecked.
    fLieferbareBeschichtungen = NewPart<Tvsk6DataLieferbareBeschichtungen>(aCreate.CreateObjectId());
    fLieferbareGlaeser = NewPart<Tvsk6DataLieferbareGlaeser>(aCreate.CreateObjectId());
}

// The two sets store the codes that are not deliverable, so clearing them makes all lenses and
// coatings deliverable again. Id 0 lies outside the ids AddGruppe hands out, which start at 1.
void Tvsk6DataLieferbarkeitsGruppe::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    FBeschreibung.clear();
    fId = 0;
    fLieferbareBeschichtungen->ClearData(InitData);
    fLieferbareGlaeser->ClearData(InitData);
}

// ---------------------------------------------------------------- product group

QString Tvsk6DataProduktgruppe::GetBezeichnung(int aIndex) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnung.Value[aIndex] : QString();
}

void Tvsk6DataProduktgruppe::SetBezeichnung(int aIndex, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnung.Value[aIndex] = Value;
}

void Tvsk6DataProduktgruppe::ClearData(bool InitData) {
    Tvsk6DataLieferbarkeitsGruppe::ClearData(InitData);
    fBezeichnung.Clear();
}

// The table is built on the first call and then shared by all groups, so it may hold member
// pointers but nothing that belongs to one instance. It extends the table of TCustomVskxObject
// directly; the common group class adds no fields of its own, which is why id, description and
// both sets are listed here and again for export groups.
const TVskxFieldTable &Tvsk6DataProduktgruppe::XmlFields() const {
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxInt<&Tvsk6DataProduktgruppe::fId>("ID"),
            VSKX_BEZ_FIELDS_00(&Tvsk6DataProduktgruppe::fBezeichnung, "BEZ"),
            VskxText<&Tvsk6DataProduktgruppe::FBeschreibung>("BE", true),
            VskxChild<&Tvsk6DataProduktgruppe::fLieferbareGlaeser>("NLG"),
            VskxChild<&Tvsk6DataProduktgruppe::fLieferbareBeschichtungen>("NLB"),
            // Older files name the first name "Bez"; never written.
            VskxCustom(
                "Bez", [](TVskxNode &n, const QString &t) { static_cast<Tvsk6DataProduktgruppe &>(n).fBezeichnung.Value[1] = t; },
                nullptr),
        });
    return table;
}

// The logged text names the group by designation 1, whatever aName holds.
QString Tvsk6DataProduktgruppe::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Produktgruppe)) + fBezeichnung.Value[1];
}

// The empty text is refused before the search because a group without a name under this number
// returns an empty string and would otherwise match it.
Tvsk6DataProduktgruppe *Tvsk6DataProduktgruppenliste::ProduktgruppeObjectByName(const QString &aName,
                                                                                int aBezeichnungsNr) const {
    if (StrIsEmpty(aName, true)) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetBezeichnung(aBezeichnungsNr), aName)) return Items(i);
    return nullptr;
}

int Tvsk6DataProduktgruppenliste::ProduktgruppeIdByName(const QString &aName, int aBezeichnungsNr) const {
    if (StrIsEmpty(aName, true)) return 0;
    for (int i = Count() - 1; i >= 0; --i)
        if (SameTextAscii(Items(i)->GetBezeichnung(aBezeichnungsNr), aName)) return Items(i)->Id();
    return 0;
}

// An unknown id and a group without a name under this number both give an empty string; callers
// that must tell them apart have to look up the object.
QString Tvsk6DataProduktgruppenliste::ProduktgruppeNameByID(int aId, int aBezeichnungsNr) const {
    const Tvsk6DataProduktgruppe *gruppe = ProduktgruppeObjectById(aId);
    return gruppe ? gruppe->GetBezeichnung(aBezeichnungsNr) : QString();
}

// The names are sorted before they are joined to the optional empty line, so that line stays first
// whatever the names are. Groups named "B", "A", "B" give "", "A", "B" with MitLeerstring. Since
// duplicates collapse, a position in the result is not a group index.
void Tvsk6DataProduktgruppenliste::ProduktgruppenToStrings(QStringList &aStrings, int aBezeichnungsNr,
                                                           bool MitLeerstring) const {
    QStringList names;
    for (int i = 0; i < Count(); ++i) names.append(Items(i)->GetBezeichnung(aBezeichnungsNr));
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    aStrings += SortedNoDup(names);
}

QString Tvsk6DataProduktgruppenliste::AlleProduktgruppen(int aBezeichnungsNr, bool MitLeerstring) const {
    QStringList names;
    ProduktgruppenToStrings(names, aBezeichnungsNr, MitLeerstring);
    return LinesToText(names);
}

// The loop ends at the first group that excludes the code: with three groups and an exclusion in
// the second, the third is not asked.
bool Tvsk6DataProduktgruppenliste::IsGlasEdvCodeInAllenProduktgruppenLieferbar(const QString &aGlasEdv) const {
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->LieferbareGlaeser().IsGlasEdvCodeLieferbar(aGlasEdv)) return false;
    return true;
}

// The root's codes are the candidates, so a code that no lens in the catalogue has does not appear
// even though the test alone would accept it.
void Tvsk6DataProduktgruppenliste::LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (const QString &code : LensCodesOfRoot(Rootvsk6Dataobject()))
        if (IsGlasEdvCodeInAllenProduktgruppenLieferbar(code)) aStrings.append(code);
}

// The codes go through a list of their own because the call that collects them and the one that
// translates them into names work on different lists; aStrings then receives names alone.
void Tvsk6DataProduktgruppenliste::LieferbarGlasnamenInAllenProduktgruppenToStrings(QStringList &aStrings) const {
    QStringList codes;
    LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(codes);
    aStrings.clear();
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->Glasliste().GlasnamenFromEdvCodes(codes, aStrings, blkLang, true);
}

QString Tvsk6DataProduktgruppenliste::LieferbarGlasnamenInAllenProduktgruppen() const {
    QStringList names;
    LieferbarGlasnamenInAllenProduktgruppenToStrings(names);
    return LinesToText(names);
}

bool Tvsk6DataProduktgruppenliste::IsBeschichtungsEdvCodeInAllenProduktgruppenLieferbar(
    const QString &aBeschEdv) const {
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(aBeschEdv)) return false;
    return true;
}

// The null check comes first, so a null lens gives false even when there are no groups, where any
// code would pass. A lens is judged by its first code.
bool Tvsk6DataProduktgruppenliste::IsGlasInAllenProduktgruppenLieferbar(const Tvsk6DataGlas *aGlas) const {
    return aGlas && IsGlasEdvCodeInAllenProduktgruppenLieferbar(aGlas->GetEDVCode(1));
}

bool Tvsk6DataProduktgruppenliste::IsBeschichtungInAllenProduktgruppenLieferbar(
    const Tvsk6DataBeschichtung *aBeschichtung) const {
    return aBeschichtung && IsBeschichtungsEdvCodeInAllenProduktgruppenLieferbar(aBeschichtung->GetEDVCode(1));
}

// The entries are pointers to the root's own lens objects, not copies, so they are usable only as
// long as the root keeps those lenses. Each lens is tested against the groups in turn, so the cost
// grows with lenses times groups.
void Tvsk6DataProduktgruppenliste::LieferbarGlaeserInAllenProduktgruppenToList(Tvsk6DataGlasSimpleList &aGlasListe) const {
    aGlasListe.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    for (int i = 0; i < root->Glasliste().Count(); ++i)
        if (IsGlasInAllenProduktgruppenLieferbar(root->Glasliste().Items(i))) aGlasListe.push_back(root->Glasliste().Items(i));
}

void Tvsk6DataProduktgruppenliste::LieferbarBeschichtungenInAllenProduktgruppenToList(
    Tvsk6DataBeschichtungSimpleList &aBeschichtungListe) const {
    aBeschichtungListe.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataBeschichtungsliste &liste = root->Beschichtungsliste();
    for (int i = 0; i < liste.Count(); ++i)
        if (IsBeschichtungInAllenProduktgruppenLieferbar(liste.Items(i))) aBeschichtungListe.push_back(liste.Items(i));
}

Tvsk6DataGlasSimpleList Tvsk6DataProduktgruppenliste::LieferbarGlaeserInAllenProduktgruppenAsArray() const {
    Tvsk6DataGlasSimpleList list;
    LieferbarGlaeserInAllenProduktgruppenToList(list);
    return list;
}

Tvsk6DataBeschichtungSimpleList Tvsk6DataProduktgruppenliste::LieferbarBeschichtungenInAllenProduktgruppenAsArray() const {
    Tvsk6DataBeschichtungSimpleList list;
    LieferbarBeschichtungenInAllenProduktgruppenToList(list);
    return list;
}

// The given text is put in front without a check, so even an empty one takes up the first row and
// the names start at index 1.
QStringList Tvsk6DataProduktgruppenliste::ProduktgruppenAsArray(int aBezeichnungsNr,
                                                                const QString &aStringinFirstRow) const {
    QStringList names;
    ProduktgruppenToStrings(names, aBezeichnungsNr, false);
    names.prepend(aStringinFirstRow);
    return names;
}

// A plain string literal as second argument selects this overload, because pointer to bool is a
// standard conversion and wins over the conversion to QString. Pass a QString to get the overload
// with a first entry.
QStringList Tvsk6DataProduktgruppenliste::ProduktgruppenAsArray(int aBezeichnungsNr, bool aMitLeerstring) const {
    QStringList names;
    ProduktgruppenToStrings(names, aBezeichnungsNr, aMitLeerstring);
    return names;
}

void Tvsk6DataProduktgruppenliste::LieferbarBeschichtungsEdvCodesInAllenProduktgruppenToStrings(
    QStringList &aStrings) const {
    aStrings.clear();
    for (const QString &code : CoatingCodesOfRoot(Rootvsk6Dataobject()))
        if (IsBeschichtungsEdvCodeInAllenProduktgruppenLieferbar(code)) aStrings.append(code);
}

void Tvsk6DataProduktgruppenliste::LieferbarBeschichtungsnamenInAllenProduktgruppenToStrings(
    QStringList &aStrings) const {
    QStringList codes;
    LieferbarBeschichtungsEdvCodesInAllenProduktgruppenToStrings(codes);
    aStrings.clear();
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->Beschichtungsliste().BeschichtungsnamenFromEdvCodes(codes, aStrings);
}

QString Tvsk6DataProduktgruppenliste::LieferbarBeschichtungsnamenInAllenProduktgruppen() const {
    QStringList names;
    LieferbarBeschichtungsnamenInAllenProduktgruppenToStrings(names);
    return LinesToText(names);
}

// Names are resolved with the first matching group. Groups delivering A, B and B, C together give
// A, B, C.
void Tvsk6DataProduktgruppenliste::LieferbarBeschichtungsEdvCodesInProduktgruppenToStrings(
    const QStringList &aProduktgruppen, int aBezeichnungsNr, QStringList &aEdvCodes) const {
    QStringList codes;
    for (const QString &name : aProduktgruppen)
        if (const Tvsk6DataProduktgruppe *gruppe = ProduktgruppeObjectByName(name, aBezeichnungsNr)) {
            // The coating call replaces the contents of its list instead of appending, so each
            // group needs a fresh one; passing codes directly would keep the last group's codes
            // alone.
            QStringList deliverable;
            gruppe->LieferbareBeschichtungen().LieferbarBeschichtungsEdvCodesToStrings(deliverable, true);
            codes += deliverable;
        }
    // aEdvCodes is assigned after the loop, so it may be the same list as aProduktgruppen.
    aEdvCodes = SortedNoDup(codes);
}

// ---------------------------------------------------------------- export group

void Tvsk6DataExportgruppe::ClearData(bool InitData) {
    Tvsk6DataLieferbarkeitsGruppe::ClearData(InitData);
    fBezeichnung.clear();
}

// Same tags as the product group except for the names: an export group has a single name, stored
// as plain text under "BEZ".
const TVskxFieldTable &Tvsk6DataExportgruppe::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&Tvsk6DataExportgruppe::fId>("ID"),
                                           VskxText<&Tvsk6DataExportgruppe::fBezeichnung>("BEZ", true),
                                           VskxText<&Tvsk6DataExportgruppe::FBeschreibung>("BE", true),
                                           VskxChild<&Tvsk6DataExportgruppe::fLieferbareGlaeser>("NLG"),
                                           VskxChild<&Tvsk6DataExportgruppe::fLieferbareBeschichtungen>("NLB"),
                                       });
    return table;
}

QString Tvsk6DataExportgruppe::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("Exportgruppe")) + fBezeichnung;
}

// Searching from the end makes the later of two equally named groups win. Id lookup, both unions
// and the free-name search go through here and so agree on the group they mean.
Tvsk6DataExportgruppe *Tvsk6DataExportgruppenliste::ExportgruppeObjectByName(const QString &aName) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (SameTextAscii(Items(i)->Bezeichnung(), aName)) return Items(i);
    return nullptr;
}

int Tvsk6DataExportgruppenliste::ExportgruppeIdByName(const QString &aName) const {
    const Tvsk6DataExportgruppe *gruppe = ExportgruppeObjectByName(aName);
    return gruppe ? gruppe->Id() : 0;
}

QString Tvsk6DataExportgruppenliste::ExportgruppeNameByID(int aId) const {
    const Tvsk6DataExportgruppe *gruppe = ExportgruppeObjectById(aId);
    return gruppe ? gruppe->Bezeichnung() : QString();
}

// Unlike the product group names, these are neither sorted nor freed of duplicates, so row i
// belongs to group i, or to group i - 1 when the empty line comes first.
void Tvsk6DataExportgruppenliste::ExportgruppenToStrings(QStringList &aStrings, bool MitLeerstring) const {
    aStrings.clear();
    if (MitLeerstring) aStrings.append(QString());
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->Bezeichnung());
}

QString Tvsk6DataExportgruppenliste::AlleExportgruppen(bool MitLeerstring) const {
    QStringList names;
    ExportgruppenToStrings(names, MitLeerstring);
    return LinesToText(names);
}

void Tvsk6DataExportgruppenliste::ExportgruppenIdToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->IdStr());
}

// The loop runs over the groups, not over aIds: for groups 1, 2, 3 the ids "3", "1", "9" give the
// names of 1 and 3, in that order. Ids are compared as text, so "03" does not match 3.
// aBezeichnungen is cleared before aIds is read, so the two must be different lists.
void Tvsk6DataExportgruppenliste::ExportgruppenIdListToBezeichnungList(const QStringList &aIds,
                                                                       QStringList &aBezeichnungen) const {
    aBezeichnungen.clear();
    for (int i = 0; i < Count(); ++i)
        if (aIds.contains(Items(i)->IdStr())) aBezeichnungen.append(Items(i)->Bezeichnung());
}

// One list can collect across all groups here because the lens call appends when asked for
// deliverable codes. The coating counterpart below replaces its list and therefore needs a
// temporary one.
void Tvsk6DataExportgruppenliste::LieferbarGlasEdvCodesInExportgruppenToStrings(const QStringList &aExportgruppen,
                                                                                QStringList &aEdvCodes) const {
    QStringList codes;
    for (const QString &name : aExportgruppen)
        if (const Tvsk6DataExportgruppe *gruppe = ExportgruppeObjectByName(name))
            gruppe->LieferbareGlaeser().LieferbarGlasEdvCodesToStrings(codes, true);
    aEdvCodes = SortedNoDup(codes);
}

void Tvsk6DataExportgruppenliste::LieferbarBeschichtungsEdvCodesInExportgruppenToStrings(
    const QStringList &aExportgruppen, QStringList &aEdvCodes) const {
    QStringList codes;
    for (const QString &name : aExportgruppen)
        if (const Tvsk6DataExportgruppe *gruppe = ExportgruppeObjectByName(name)) {
            // Fresh for each group, since the call assigns its result.
            QStringList deliverable;
            gruppe->LieferbareBeschichtungen().LieferbarBeschichtungsEdvCodesToStrings(deliverable, true);
            codes += deliverable;
        }
    aEdvCodes = SortedNoDup(codes);
}

QString Tvsk6DataExportgruppenliste::ExportgruppenText(const QStringList &aNamen, bool aWortAlleExportgruppen,
                                                       const QString &aSeperator) const {
    // The comparison is by number of names, not by content, so it relies on aNamen holding each
    // group once. With four groups, four names give the fixed wording and three are listed. No
    // groups and no names also count as all.
    QString text = aWortAlleExportgruppen && aNamen.size() == Count() ? QStringLiteral("Alle Exportgruppen")
                                                                       : LinesToText(aNamen);
    // Trailing blanks and line breaks, in any mix.
    qsizetype n = text.size();
    while (n > 0 && (text[n - 1] == u' ' || text[n - 1] == u'\r' || text[n - 1] == u'\n')) --n;
    // This has to happen before the line breaks are replaced; otherwise a final break would turn
    // into a separator at the end, such as "A, B, " instead of "A, B".
    text.truncate(n);
    return ReplaceLineBreaks(text, aSeperator);
}

QStringList Tvsk6DataExportgruppenliste::AlleExportgruppenToArray(bool MitLeerstring) const {
    QStringList names;
    ExportgruppenToStrings(names, MitLeerstring);
    return names;
}

// The lambda reports a name as taken, ignoring case, so "nord" collides with "Nord". With "Nord"
// and "Nord (1)" present, "Nord" gives "Nord (2)". Nothing is reserved: a second call gives the
// same name until a group carries it.
QString Tvsk6DataExportgruppenliste::NextFreeExportgruppeBezeichnung(const QString &aVorgabe) const {
    return VskxValidName(aVorgabe, [this](const QString &aName) { return ExportgruppeObjectByName(aName) != nullptr; });
}
