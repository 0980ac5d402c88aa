// Code and name maintenance of lenses and coatings, their combination rows
// (copies, rows made from combination trees, renamed address keys) and the
// product-group sets of coatings of a lens.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/codepflege.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/combinationtree.h"
#include "catalogue/pricing/gruppen.h"

#include "catalogue/types/kombilabels.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <functional>

namespace {

// Upper bound for the numbered codes and names of a product. Numbers run from 1 to 10, and number
// 1 is the code under which this code looks up and copies combination rows.
constexpr int kMaxBezeichnungsNr = 10;

// The checks of a creation from a template, before anything changes.
void CheckTemplateArguments(const QString &aWhere, const QStringList &aNewCodes, const QStringList &aNewNames,
                            const QString &aNamesText, const QString &aCodeText, const QString &aNameText,
                            const std::function<bool(const QString &, int)> &aCodeExists,
                            const std::function<bool(const QString &, int)> &aNameExists) {
    // RaiseJxError leaves the function by exception, so the later tests can rely on the earlier
    // ones: front() below is reached only with non-empty lists.
    if (aNewCodes.isEmpty()) RaiseJxError(aWhere, QStringLiteral("Keine neuen EDV-Codes angegeben"));
    if (aNewNames.isEmpty())
        RaiseJxError(aWhere, QStringLiteral("Keine neuen ") + aNamesText + QStringLiteral(" angegeben"));
    // Position i in a list becomes number i + 1, so an eleventh entry would need number 11, which
    // the clear loops for numbers 2 to 10 do not cover.
    if (aNewCodes.size() > kMaxBezeichnungsNr || aNewNames.size() > kMaxBezeichnungsNr)
        RaiseJxError(aWhere, QStringLiteral("Mehr als 10 Bezeichnungsnummern angegeben"));
    // Just the first entry must be filled. A later one may be empty and then goes to the existence
    // check like any other value.
    if (aNewCodes.front().isEmpty()) RaiseJxError(aWhere, QStringLiteral("Leerer EDV-Code angegeben"));
    if (aNewNames.front().isEmpty())
        RaiseJxError(aWhere, QStringLiteral("Leeren ") + aNamesText + QStringLiteral(" angegeben"));
    // Each code is tested against its own number: the entry at index 0 as code 1, the entry at
    // index 2 as code 3. The caller supplies the look-up, so lenses and coatings share these
    // checks.
    for (int i = 0; i < aNewCodes.size(); ++i)
        if (aCodeExists(aNewCodes[i], i + 1))
            RaiseJxError(aWhere, aCodeText + QStringLiteral(" schon voranden: ") + aNewCodes[i]);
    for (int i = 0; i < aNewNames.size(); ++i)
        if (aNameExists(aNewNames[i], i + 1))
            RaiseJxError(aWhere, aNameText + QStringLiteral(" schon voranden: ") + aNewNames[i]);
}

} // namespace

// ---------------------------------------------------------------- products

void Tvsk6DataProdukt::ClearEdvCodeAbIndex2() {
    // Starts at 2 because code 1 is the key of the combination rows. The callers replace it
    // separately, with setters that leave those rows alone.
    for (int i = 2; i <= kMaxBezeichnungsNr; ++i) SetEdvCode(i, QString());
}

// Name 1 stays in place until the caller overwrites it. Long and short form are both emptied,
// otherwise a copy would keep short names of its template under the higher numbers.
void Tvsk6DataProdukt::ClearBezeichnungAbIndex2() {
    for (int i = 2; i <= kMaxBezeichnungsNr; ++i) {
        SetBezeichnung(i, blkLang, QString());
        SetBezeichnung(i, blkKurz, QString());
    }
}

// ---------------------------------------------------------------- lens

void Tvsk6DataGlas::SetEdvCodeSimple(int aIndex, const QString &Value) {
    // Writes straight into the field, so combination rows stored under the previous code are not
    // touched. An invalid number is ignored without an error.
    if (BezeichnungsNrIsValid(aIndex)) fEDVCode.Value[aIndex] = Value;
}

// Copies the rows stored under the source's code 1 to this lens's code 1. The lens must therefore
// have its final code 1 before the call. Both lenses must hang under the same root, since only one
// combination list is used.
void Tvsk6DataGlas::AssignKombi(const Tvsk6DataGlas &aSource) {
    Tvsk6Dataobject *root = SameRoot(&aSource);
    if (!root) RaiseJxError(QStringLiteral("Tvsk6DataGlas.AssignKombi"), QStringLiteral("Rootvsk6Dataobject nicht identisch"));
    root->KombinationsListe().GlasKombiKopieren(aSource.GetEDVCode(1), GetEDVCode(1));
}

// Gives the coatings that share at least one product group with this lens. Without a root the
// result is empty.
void Tvsk6DataGlas::BeschichtungenInGleicherProduktgruppeEdvCodesToStrings(QStringList &aSl) const {
    aSl.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataProduktgruppenliste &gruppen = root->ProduktgruppenListe();
    const QString code = GetEDVCode(1);
    QStringList alle;
    root->Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(alle, false, kfRk7Sf6, kVsk6AlleMaterialien,
                                                                  kVsk6AlleBeschichtungsTypen, 0, QString());
    // A lens deliverable in all groups is not restricted by them, so the full coating list is
    // returned as it came, without looking at the groups one by one.
    if (gruppen.IsGlasEdvCodeInAllenProduktgruppenLieferbar(code)) {
        aSl = alle;
        return;
    }
    QStringList codes;
    for (int g = 0; g < gruppen.Count(); ++g) {
        const Tvsk6DataProduktgruppe *gruppe = gruppen.Items(g);
        // Only groups that carry the lens contribute. With the lens in groups 1 and 3, a coating
        // found just in group 2 is left out.
        if (!gruppe->LieferbareGlaeser().IsGlasEdvCodeLieferbar(code)) continue;
        for (const QString &besch : alle)
            if (gruppe->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar(besch)) codes.append(besch);
    }
    // A coating in two of the lens's groups was appended twice. Sorting and removing duplicates
    // leaves it once.
    aSl = SortedNoDup(codes);
}

// Builds the complement of BeschichtungenInGleicherProduktgruppeEdvCodesToStrings. Both methods
// ask for the coatings with the same arguments, so the subtraction works on the same base list:
// all of A, B, C less the shared A, C leaves B. A lens deliverable in all groups ends with an
// empty list.
void Tvsk6DataGlas::BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(QStringList &aSl) const {
    aSl.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    root->Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(aSl, false, kfRk7Sf6, kVsk6AlleMaterialien,
                                                                  kVsk6AlleBeschichtungsTypen, 0, QString());
    QStringList gleiche;
    BeschichtungenInGleicherProduktgruppeEdvCodesToStrings(gleiche);
    for (const QString &code : gleiche) RemoveOneTextAscii(aSl, code);
}

// Translates the coatings outside the lens's groups into their colour codes. Without a root the
// coating list is empty too, and aSl comes back empty.
void Tvsk6DataGlas::FarbenNichtInGleicherProduktgruppeEdvCodesToStrings(QStringList &aSl) const {
    QStringList beschichtungen;
    BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(beschichtungen);
    aSl.clear();
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        root->Beschichtungsliste().FarbEDVCodesFromBeschichtungsEDVCodes(beschichtungen, aSl);
}

// Replaces all combination rows of this lens with rows derived from its combination trees. The old
// rows go first, then one general row forbids everything, and the rows per address open what the
// trees allow.
void Tvsk6DataGlas::CreateSf6KombiFromRk7CombinationTree() {
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    Tvsk6DataKombinationsListe &kombis = root->KombinationsListe();
    const QString code = GetEDVCode(1);
    // Has to come before any SetKombi of this method, because it removes rows by lens code and
    // would take the new ones with it.
    kombis.DelKombiGlas(code);
    // The base row carries no address and names all coatings and all colours as not deliverable. A
    // combination that no tree permits thus stays closed without a row of its own.
    kombis.SetKombi(code, vsk6KombiAlleBeschichtungenCode, vsk6KombiAlleBeschichtungenCode,
                    vsk6KombiAlleBeschichtungenCode, vsk6KombiAlleFarbenCode, koNichtLieferbar);
    // Lives until the end of the method and so spans the rows of all addresses, not just those of
    // one.
    TKombiResortScope scope(&kombis, false);
    const Tvsk6DataAdressliste &adressen = root->Adressliste();
    for (int i = 0; i < adressen.Count(); ++i) CreateSf6KombiFromRk7CombinationTreeFromAdresse(adressen.Items(i));
}

// Writes the rows of one address. It adds rows without deleting, so calling it twice relies on
// CreateSf6KombiFromRk7CombinationTree having cleared the lens in between.
void Tvsk6DataGlas::CreateSf6KombiFromRk7CombinationTreeFromAdresse(const Tvsk6DataAdresse *aAdresse) {
    CheckNotNil(aAdresse, QStringLiteral("Tvsk6DataGlas.CreateSf6KombiFromRk7CombinationTreeFromAdresse"),
                QStringLiteral("aAdresse"));
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    Tvsk6DataKombinationsListe &kombis = root->KombinationsListe();
    const QString glas = GetEDVCode(1);
    // The address key goes into each tree test and each row below, so a row holds for exactly the
    // address it was tested with.
    const QString key = aAdresse->AdresseEdvCodeSubcodeLand();
    const Tvsk7CombinationTreeExtListe &trees = CombinationTreeVorgabe();
    Tvsk6DataBeschichtungSimpleList options;
    trees.CombinationTreeUsedOptionCodesToOptionList(options, key);
    // The empty code asks the trees about the lens without a coating. The answer decides the
    // deliverability value of all positive rows of this address.
    const bool alone = trees.TestKombi({QString()}, key);
    const Tvsk6Lieferbarkeit lieferbarkeit = alone ? koNurLieferbar : koLieferbar;
    for (Tvsk6DataBeschichtung *c : options) {
        const QString cCode = c->GetEDVCode(1);
        // A coating that the trees do not accept on its own gets no row here and stays under the
        // general prohibition.
        if (!trees.TestKombi({cCode}, key)) continue;
        Tvsk6DataBeschichtungSimpleList partner, ja, nein;
        // Collects the possible partners in reverse order of the options, leaving out the coating
        // itself and those it cannot be delivered with. For options A, B, C, D and c = B the
        // candidates are D, C, A if all go together with B.
        for (auto it = options.rbegin(); it != options.rend(); ++it)
            if (*it != c && c->ZusammenLieferbar(*it)) partner.push_back(*it);
        // Splits the candidates by what the trees say for this address: ja takes the accepted
        // partners, nein the refused ones.
        trees.TestKombiDevideBeschichtungsList(cCode, &partner, key, &ja, &nein);
        // One accepted partner is enough to open the coating for all partners, after which each
        // refused one is closed by its own row. With c = B, ja = {A} and nein = {D, C} this gives
        // three rows: B with all, B with D forbidden, B with C forbidden.
        if (!ja.empty()) {
            kombis.SetKombiAndAdresse(glas, cCode, vsk6KombiAlleBeschichtungenCode, vsk6KombiAlleBeschichtungenCode,
                                      vsk6KombiAlleFarbenCode, lieferbarkeit, key);
            for (const Tvsk6DataBeschichtung *n : nein)
                kombis.SetKombiAndAdresse(glas, cCode, n->GetEDVCode(1), vsk6KombiAlleBeschichtungenCode,
                                          vsk6KombiAlleFarbenCode, koNichtLieferbar, key);
        } else {
            // No partner is accepted, so the row leaves the other coatings and the colour empty
            // instead of opening them all. Rows for the refused partners are not needed then.
            kombis.SetKombiAndAdresse(glas, cCode, QString(), QString(), QString(), lieferbarkeit, key);
        }
    }
}

// Renames an address key wherever this lens holds one: in its effects, its own combination trees
// and the trees of its RK7 ranges. Blank codes end the call, so an address key can be neither
// renamed to nothing nor matched by nothing.
void Tvsk6DataGlas::ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu) {
    if (aAlt.trimmed().isEmpty() || aNeu.trimmed().isEmpty()) return;
    WirkungsListe().ChangeAdressenEdvCodes(aAlt, aNeu);
    CombinationTreeVorgabe().ChangeAdressenEdvCodes(aAlt, aNeu);
    // The RK7 lens ranges' own tree references are valid per address too.
    const Tvsk7DataLensRangeList &ranges = LensRangeListRk7();
    for (int i = 0; i < ranges.Count(); ++i) ranges.Items(i)->CombinationTrees().ChangeAdressenEdvCodes(aAlt, aNeu);
}

// Repeats the blank test because the method can also be called directly, not just through the
// lens. Each effect changes the key in its own address validity.
void Tvsk6DataGlasWirkungsListe::ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu) {
    if (aAlt.trimmed().isEmpty() || aNeu.trimmed().isEmpty()) return;
    for (int i = 0; i < Count(); ++i) Items(i)->AdressGueltigkeit().ChangeAdressenEdvCodes(aAlt, aNeu);
}

// Stops at the first range that refers to the tree. An empty range list gives false.
bool Tvsk7DataLensRangeList::ContainsCombinationTree(const Tvsk7DataCombinationTree *aTree) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CombinationTrees().ContainsCombinationTree(aTree)) return true;
    return false;
}

// ---------------------------------------------------------------- lens list

void Tvsk6DataGlasliste::ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu) {
    // Passes the rename to each lens, deactivated ones included. The blank test happens there, so
    // blank codes change nothing.
    for (int i = 0; i < Count(); ++i) Items(i)->ChangeAdressenEdvCodes(aAlt, aNeu);
}

// Creates a lens as a copy of a template under new codes and names. All arguments are checked
// before AddGlas, so a refused call leaves the list as it was. Combination rows and deliverability
// are copied only on request.
Tvsk6DataGlas *Tvsk6DataGlasliste::AddGlasMitVorlage(const Tvsk6DataGlas &aVorlageGlas, const QStringList &aEdvCodesNeu,
                                                     const QStringList &aBezeichnungenNeu,
                                                     TKombinationenKopieren aKombinationenKopieren,
                                                     TLieferbarkeitKopieren aLieferbarkeitKopieren) {
    const QString where = QStringLiteral("Tvsk6DataGlasliste.AddGlasMitVorlage");
    CheckTemplateArguments(
        where, aEdvCodesNeu, aBezeichnungenNeu, QStringLiteral("Glasnamen"), QStringLiteral("Glascode"),
        QStringLiteral("Glasname"), [&](const QString &c, int nr) { return GlasEdvCodeExists(c, nr); },
        [&](const QString &n, int nr) { return GlasNameExists(n, nr, blkLang); });
    // From here on the new lens is already in the list, which is why everything after it runs
    // inside the try block.
    Tvsk6DataGlas *glas = AddGlas();
    try {
        glas->Assign(aVorlageGlas);
        // Until its own code is set the copy carries the template's code 1:
        // taken out first, so that nothing of the template is renamed or removed.
        glas->SetEdvCodeSimple(1, QString());
        glas->ClearEdvCodeAbIndex2();
        glas->ClearBezeichnungAbIndex2();
        // The codes must be set before AssignKombi, which reads code 1 of the new lens as the
        // target of the copied rows.
        for (int i = 0; i < aEdvCodesNeu.size(); ++i) glas->SetEdvCodeSimple(i + 1, aEdvCodesNeu[i]);
        for (int i = 0; i < aBezeichnungenNeu.size(); ++i) glas->SetBezeichnung(i + 1, blkLang, aBezeichnungenNeu[i]);
        if (KombinationenKopierenAsBoolean(aKombinationenKopieren)) glas->AssignKombi(aVorlageGlas);
        if (LieferbarkeitKopierenAsBoolean(aLieferbarkeitKopieren)) glas->AssignLieferbarkeit(aVorlageGlas);
    } catch (...) {
        // A half-made lens does not stay in the list.
        if (SameTextAscii(glas->GetEDVCode(1), aVorlageGlas.GetEDVCode(1))) glas->SetEdvCodeSimple(1, QString());
        Remove(glas);
        throw;
    }
    return glas;
}

// An empty code is refused only for number 1. For numbers from 2 on it goes to the existence check
// like any other, and numbers of 0 or less are refused.
bool Tvsk6DataGlasliste::NewLensCodeIsValid(const QString &aEdvCode, int aBezeichnungsNr) const {
    if (aBezeichnungsNr <= 0 || (aBezeichnungsNr == 1 && aEdvCode.isEmpty())) return false;
    return !GlasEdvCodeExists(aEdvCode, aBezeichnungsNr);
}

// Only the long form of name 1 is mandatory. An empty short name, or an empty name under a higher
// number, is judged by the existence check alone.
bool Tvsk6DataGlasliste::NewLensNameIsValid(const QString &aname, int aBezeichnungsNr,
                                            TBezeichnungLangKurz aLangKurz) const {
    if (aBezeichnungsNr <= 0 || (aBezeichnungsNr == 1 && aLangKurz == blkLang && aname.isEmpty())) return false;
    return !GlasNameExists(aname, aBezeichnungsNr, aLangKurz);
}

QString Tvsk6DataGlasliste::GlasEdvCode123ByEdvCode(const QString &aEdvCode, int aIndex,
                                                    TBezeichnung123Order aStufenweiseAbwaerts) const {
    // The lens is always looked up by its code 1, whatever aIndex asks for. An unknown code gives
    // an empty string instead of an error.
    const Tvsk6DataGlas *glas = GlasObjectByEdvCode(aEdvCode, 1);
    return glas ? glas->EdvCode123(aIndex, aStufenweiseAbwaerts) : QString();
}

void Tvsk6DataGlasliste::SuchenErsetzen(const QString &aSuchen, const QString &aErsetzen) {
    // Replacing an empty search text would make Qt insert the new text around every character of
    // each name.
    if (aSuchen.isEmpty()) return;
    for (int i = 0; i < Count(); ++i) {
        QString name = Items(i)->GetBezeichnung(1, blkLang);
        // Works on long name 1 only and ignores case: searching "glas" and replacing with "Linse"
        // turns "SuperGlas" into "SuperLinse". No check for duplicate names follows.
        Items(i)->SetBezeichnung(1, blkLang, name.replace(aSuchen, aErsetzen, Qt::CaseInsensitive));
    }
}

// Looks the lens up by long name 1 and removes one lens per call. An unknown name returns false
// and changes nothing.
bool Tvsk6DataGlasliste::DeleteFromGlasName(const QString &aGlasName) {
    Tvsk6DataGlas *glas = GlasObjectByName(aGlasName, 1, blkLang);
    if (!glas) return false;
    Remove(glas);
    return true;
}

void Tvsk6DataGlasliste::DeleteFromGlasName(const QStringList &aGlasNamen) {
    // Unknown names are skipped, since the result of the single call is not used.
    for (const QString &name : aGlasNamen) DeleteFromGlasName(name);
}

void Tvsk6DataGlasliste::DeaktivierteGlasnamenToStrings(QStringList &aStrings, int aBezeichnungsNr) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GlasDeaktiviert()) aStrings.append(Items(i)->GetBezeichnung(aBezeichnungsNr, blkLang));
}

// Takes out one entry per deactivated lens, compared by name. The caller must pass the name number
// with which aStrings was filled, otherwise the texts do not match.
void Tvsk6DataGlasliste::DeleteDeaktivierteGlasnamenFromStrings(QStringList &aStrings, int aBezeichnungsNr) const {
    QStringList namen;
    DeaktivierteGlasnamenToStrings(namen, aBezeichnungsNr);
    for (const QString &name : namen) RemoveOneTextAscii(aStrings, name);
}

void Tvsk6DataGlasliste::DeleteDeaktivierteGlasnamenFromList(Tvsk6DataGlasSimpleList &aList) const {
    // Drops the pointers from the caller's list only; the lenses themselves stay in this list.
    std::erase_if(aList, [](const Tvsk6DataGlas *glas) { return glas->GlasDeaktiviert(); });
}

void Tvsk6DataGlasliste::ClearDeaktivierteGlascodes() {
    for (int i = 0; i < Count(); ++i) Items(i)->SetGlasDeaktiviert(false);
}

void Tvsk6DataGlasliste::FillEdvCodeBezeichnungList(Tvsk6EdvCodeBezeichnungList &aList) const {
    aList.Clear();
    // AddData raises on a repeated key, so two lenses with the same code 1 end the filling, and
    // aList keeps what was added up to then.
    for (int i = 0; i < Count(); ++i) aList.AddData(Items(i)->GetEDVCode(1), Items(i)->GetBezeichnung(1, blkLang));
}

// Finds the lenses whose own default trees contain the given tree. A null tree yields an empty
// list.
void Tvsk6DataGlasliste::GlasObjectToListFromCombinationTreeVorgabe(Tvsk6DataGlasSimpleList &aList,
                                                                    const Tvsk7DataCombinationTree *aTree) const {
    aList.clear();
    if (!aTree) return;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CombinationTreeVorgabe().ContainsCombinationTree(aTree)) aList.push_back(Items(i));
}

// Same search as for the default trees, but through the RK7 lens ranges. A tree can be in use here
// without being a default tree of the lens, so both searches are needed to find all users.
void Tvsk6DataGlasliste::GlasObjectToListFromCombinationTreeUsedInRk7LensRange(
    Tvsk6DataGlasSimpleList &aList, const Tvsk7DataCombinationTree *aTree) const {
    aList.clear();
    if (!aTree) return;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->LensRangeListRk7().ContainsCombinationTree(aTree)) aList.push_back(Items(i));
}

// ---------------------------------------------------------------- coating

void Tvsk6DataBeschichtung::AssignKombi(const Tvsk6DataBeschichtung &aSource) {
    // As with the lens, source and target must share one root, and this coating's code 1 must be
    // final because the copied rows are stored under it.
    Tvsk6Dataobject *root = SameRoot(&aSource);
    if (!root)
        RaiseJxError(QStringLiteral("Tvsk6DataBeschichtung.AssignKombi"), QStringLiteral("Rootvsk6Dataobject nicht identisch"));
    root->KombinationsListe().BeschichtungsKombiKopieren(aSource.GetEDVCode(1), GetEDVCode(1));
}

// Follows the same steps as AddGlasMitVorlage: check, add, copy, give new codes and names, then
// copy rows and deliverability on request. A failure removes the half-made coating and passes the
// exception on.
Tvsk6DataBeschichtung *Tvsk6DataBeschichtungsliste::AddBeschichtungMitVorlage(
    const Tvsk6DataBeschichtung &aVorlageBeschichtung, const QStringList &aEdvCodesNeu,
    const QStringList &aBezeichnungenNeu, TKombinationenKopieren aKombinationenKopieren,
    TLieferbarkeitKopieren aLieferbarkeitKopieren) {
    const QString where = QStringLiteral("Tvsk6DataBeschichtungsliste.AddBeschichtungMitVorlage");
    CheckTemplateArguments(
        where, aEdvCodesNeu, aBezeichnungenNeu, QStringLiteral("Beschichtungsnamen"), QStringLiteral("Beschichtungscode"),
        QStringLiteral("Beschichtungsname"),
        [&](const QString &c, int nr) { return BeschichtungsObjectByEdvCode(c, nr) != nullptr; },
        [&](const QString &n, int nr) { return BeschichtungsObjectByName(n, nr, QString()) != nullptr; });
    Tvsk6DataBeschichtung *besch = AddBeschichtung();
    try {
        besch->Assign(aVorlageBeschichtung);
        // Assign brought the template's code 1 along. It is taken out with the setter that leaves
        // combination rows alone, since those rows belong to the template.
        besch->SetEDVCodeNoKombichange(QString());
        besch->ClearEdvCodeAbIndex2();
        besch->ClearBezeichnungAbIndex2();
        besch->SetEDVCodeNoKombichange(aEdvCodesNeu.front());
        // Begins at 1 because code 1 was set just above without a change of rows. The entry at
        // index 1 becomes code 2.
        for (int i = 1; i < aEdvCodesNeu.size(); ++i) besch->SetEdvCode(i + 1, aEdvCodesNeu[i]);
        for (int i = 0; i < aBezeichnungenNeu.size(); ++i) besch->SetBezeichnung(i + 1, blkLang, aBezeichnungenNeu[i]);
        // The new coating starts without the colours of its template.
        besch->FarbListe().ClearData(false);
        if (KombinationenKopierenAsBoolean(aKombinationenKopieren)) besch->AssignKombi(aVorlageBeschichtung);
        if (LieferbarkeitKopierenAsBoolean(aLieferbarkeitKopieren)) besch->AssignLieferbarkeit(aVorlageBeschichtung);
    } catch (...) {
        // Applies when the copy failed while it still had the template's code 1, so that Remove
        // does not act on the template's code.
        if (SameTextAscii(besch->GetEDVCode(1), aVorlageBeschichtung.GetEDVCode(1)))
            besch->SetEDVCodeNoKombichange(QString());
        Remove(besch);
        throw;
    }
    return besch;
}

bool Tvsk6DataBeschichtungsliste::NewOptionCodeIsValid(const QString &aEdvCode, int aBezeichnungsNr) const {
    // Same rule as for lenses: numbers start at 1, and only code 1 must not be empty.
    if (aBezeichnungsNr <= 0 || (aBezeichnungsNr == 1 && aEdvCode.isEmpty())) return false;
    return BeschichtungsObjectByEdvCode(aEdvCode, aBezeichnungsNr) == nullptr;
}

bool Tvsk6DataBeschichtungsliste::NewOptionNameIsValid(const QString &aname, int aBezeichnungsNr,
                                                       TBezeichnungLangKurz aLangKurz) const {
    if (aBezeichnungsNr <= 0 || (aBezeichnungsNr == 1 && aLangKurz == blkLang && aname.isEmpty())) return false;
    return BeschichtungsObjectByName(aname, aBezeichnungsNr, QString()) == nullptr;
}

// Removes the coating found under name 1; returns false if there is none.
bool Tvsk6DataBeschichtungsliste::DeleteFromBeschichtungsName(const QString &aBeschichtungsName) {
    Tvsk6DataBeschichtung *besch = BeschichtungsObjectByName(aBeschichtungsName, 1, QString());
    if (!besch) return false;
    Remove(besch);
    return true;
}

void Tvsk6DataBeschichtungsliste::DeleteFromBeschichtungsName(const QStringList &aBeschichtungsNamen) {
    for (const QString &name : aBeschichtungsNamen) DeleteFromBeschichtungsName(name);
}

void Tvsk6DataBeschichtungsliste::FillEdvCodeBezeichnungList(Tvsk6EdvCodeBezeichnungList &aList) const {
    aList.Clear();
    // Raises through AddData when two coatings have the same code 1.
    for (int i = 0; i < Count(); ++i) aList.AddData(Items(i)->GetEDVCode(1), Items(i)->GetBezeichnung(1, blkLang));
}

// ---------------------------------------------------------------- code-to-name dictionary

void Tvsk6EdvCodeBezeichnungList::Clear() {
    // Both containers hold the same codes and must be emptied together. A code left in fData would
    // make the next AddData raise.
    fCodes.clear();
    fData.clear();
}

void Tvsk6EdvCodeBezeichnungList::AddData(const QString &aEdvCode, const QString &aBezeichnung) {
    // The test comes before both insertions, so a refused code leaves order list and dictionary in
    // step.
    if (fData.contains(aEdvCode))
        RaiseJxError(QStringLiteral("Tvsk6EdvCodeBezeichnungList.AddData"), QStringLiteral("Doppelter Schlüssel: ") + aEdvCode);
    // fCodes keeps the order in which the codes were added, while fData serves the look-up by
    // code.
    fCodes.append(aEdvCode);
    fData.insert(aEdvCode, aBezeichnung);
}

void Tvsk6EdvCodeBezeichnungList::EdvCodesToStrings(QStringList &aStrings) const { aStrings = fCodes; }

void Tvsk6EdvCodeBezeichnungList::EdvCodesToStrings(QStringList &aStrings,
                                                   const QString &aCodeUndBezeichnungsFilter) const {
    // Code and name are both offered to the filter, so a user can search by either. Matches are
    // appended in the order in which they were added.
    for (const QString &code : fCodes)
        if (AnyContainsAllWords({code, fData.value(code)}, aCodeUndBezeichnungsFilter)) aStrings.append(code);
}
