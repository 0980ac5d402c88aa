/*
 * Keeps combination rules for a price catalogue: a row ties a glass code, three coating codes and
 * a colour code, any of which may hold a '*' pattern, to an availability and a list of addresses
 * it is not valid for. A changed row asks its parent list to sort itself again, so bulk edits
 * switch that sorting off while they run. The filters and error tests pass around plain lists of
 * pointers to the rows, not copies. Tests append their messages to the rows, which therefore have
 * to be cleared first. Names and master data come from the root object, which may be absent.
 */
#include "catalogue/model/kombination.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/services.h"
#include "catalogue/model/vskxstrings.h"

#include "catalogue/types/kombilabels.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/serialdate.h"

#include <algorithm>
#include <iterator>

namespace {

// One '*' anywhere makes a code a pattern. Such codes are kept away from exact lookups in the
// master data, where they would have no entry of their own.
bool HasStar(const QString &aCode) { return aCode.contains(QLatin1Char('*')); }

// Padded with blanks or cut to aWidth characters.
QString Fixed(const QString &aText, int aWidth) { return aText.leftJustified(aWidth, QLatin1Char(' '), true); }

} // namespace

// ---------------------------------------------------------------- row

Tvsk6DataKombinationsListe *Tvsk6DataSf6Kombination::ParentKombinationsListe() const {
    // Null when the row has no parent or the parent is not a combination list, so a detached row
    // can be filled without any sorting.
    return jx_cast<Tvsk6DataKombinationsListe>(Parent());
}

// Passes false, so the list's own switch decides whether a sort happens. When it does, the row can
// change its position, and an index a caller got before the setter call may then point to another
// row.
void Tvsk6DataSf6Kombination::Resort() {
    if (Tvsk6DataKombinationsListe *liste = ParentKombinationsListe()) liste->Resort(false);
}

void Tvsk6DataSf6Kombination::SetGlasEDVCode(const QString &aValue) {
    fGlasEDVCode = aValue;
    Resort();
}

void Tvsk6DataSf6Kombination::SetLieferbarkeit(Tvsk6Lieferbarkeit aValue) {
    fLieferbarkeit = aValue;
    Resort();
}

QString Tvsk6DataSf6Kombination::LieferbarkeitStr() const { return vsk6LieferbarkeitNameFromTyp(fLieferbarkeit); }

void Tvsk6DataSf6Kombination::SetLieferbarkeitStr(const QString &aValue) {
    SetLieferbarkeit(vsk6LieferbarkeitTypFromName(aValue));
}

void Tvsk6DataSf6Kombination::SetFarbeEdvCode(const QString &aValue) {
    fFarbeEdvCode = aValue;
    Resort();
}

// Slots count from 1 to 3, not from 0. The default branch has no return value because
// RaiseIndexOutOfRange leaves by raising.
QString Tvsk6DataSf6Kombination::GetBeschEdvCode(int aIndex) const {
    switch (aIndex) {
    case 1:
        return fBesch1EDVCode;
    case 2:
        return fBesch2EDVCode;
    case 3:
        return fBesch3EDVCode;
    default:
        RaiseIndexOutOfRange(aIndex, QStringLiteral("Tvsk6DataSf6Kombination.GetBeschEdvCode"), QStringLiteral("aIndex"));
    }
}

void Tvsk6DataSf6Kombination::SetBeschEdvCode(int aIndex, const QString &Value) {
    switch (aIndex) {
    case 1:
        fBesch1EDVCode = Value;
        break;
    case 2:
        fBesch2EDVCode = Value;
        break;
    case 3:
        fBesch3EDVCode = Value;
        break;
    default:
        RaiseIndexOutOfRange(aIndex, QStringLiteral("Tvsk6DataSf6Kombination.SetBeschEdvCode"), QStringLiteral("aIndex"));
    }
    // Reached for slots 1 to 3 alone; a wrong index raises above and leaves both the codes and the
    // order untouched.
    Resort();
}

// Takes the six key values and nothing else: addresses, error messages and the mark stay behind,
// so a row rebuilt from the record does not get them back.
Tvsk6DataSf6KombinationRec Tvsk6DataSf6Kombination::AsSf6KombinationRec() const {
    return Tvsk6DataSf6KombinationRec::Create(fLieferbarkeit, fGlasEDVCode, fBesch1EDVCode, fBesch2EDVCode,
                                              fBesch3EDVCode, fFarbeEdvCode);
}

void Tvsk6DataSf6Kombination::SetAsSf6KombinationRec(const Tvsk6DataSf6KombinationRec &aValue) {
    // Six setters follow and each asks the list for a sort. Without the scope the list could be
    // sorted six times, five of them on a half-filled row.
    TKombiResortScope scope(ParentKombinationsListe(), false);
    SetLieferbarkeit(aValue.Lieferbarkeit);
    SetGlasEDVCode(aValue.GlasCode);
    SetBesch1EDVCode(aValue.Besch1Code);
    SetBesch2EDVCode(aValue.Besch2Code);
    SetBesch3EDVCode(aValue.Besch3Code);
    SetFarbeEdvCode(aValue.FarbeCode);
}

void Tvsk6DataSf6Kombination::SetData(const QString &aGlasEdv, Tvsk6Lieferbarkeit aLieferbarkeit,
                                      const QString &aBesch1EDVCode, const QString &aBesch2EDVCode,
                                      const QString &aBesch3EDVCode, const QString &aFarbeEdvCode,
                                      const QString &aGueltigeAdressnCodeSubcode) {
    TKombiResortScope scope(ParentKombinationsListe(), false);
    SetGlasEDVCode(aGlasEdv);
    SetLieferbarkeit(aLieferbarkeit);
    SetBesch1EDVCode(aBesch1EDVCode);
    SetBesch2EDVCode(aBesch2EDVCode);
    SetBesch3EDVCode(aBesch3EDVCode);
    SetFarbeEdvCode(aFarbeEdvCode);
    // Takes the valid addresses, although the row stores the invalid ones; the helper translates
    // between the two. No sort is needed for this, as addresses are not part of SortString.
    AdressGueltigkeit().SetGueltigeAdressenEdvCodes(aGueltigeAdressnCodeSubcode);
}

void Tvsk6DataSf6Kombination::SetData(const QString &aGlasEdv, const QString &aLieferbarkeitStr,
                                      const QString &aBesch1EDVCode, const QString &aBesch2EDVCode,
                                      const QString &aBesch3EDVCode, const QString &aFarbeEdvCode,
                                      const QString &aGueltigeAdressnCodeSubcode) {
    // The name is turned into its type here and the other overload does the work, so both forms
    // share one order of assignment and one resort scope.
    SetData(aGlasEdv, vsk6LieferbarkeitTypFromName(aLieferbarkeitStr), aBesch1EDVCode, aBesch2EDVCode, aBesch3EDVCode,
            aFarbeEdvCode, aGueltigeAdressnCodeSubcode);
}

// The helper gets a pointer to the row's own list of invalid addresses, so what it changes lands
// directly in the row, and it must not outlive the row. The const_cast lets const methods obtain a
// helper too; a const row is thus not protected against changes made through it.
Tvsk6DataAdressGueltigkeitHelper Tvsk6DataSf6Kombination::AdressGueltigkeit() const {
    return Tvsk6DataAdressGueltigkeitHelper(Rootvsk6Dataobject(),
                                            const_cast<QStringList *>(&fUngueltigeAdressenEdvCodes));
}

// Glass and coating codes go into the check together with the stored invalid addresses. The colour
// code does not, so it has no influence on the result.
bool Tvsk6DataSf6Kombination::IsAdresseCodeSubcodeGueltig(const QString &aAdresseEdvCodeSubcodeLand,
                                                          bool aLieferbarkeitPruefen) const {
    return vsk6KombinationAdresseGueltig(Rootvsk6Dataobject(), fUngueltigeAdressenEdvCodes, aAdresseEdvCodeSubcodeLand,
                                         aLieferbarkeitPruefen, fGlasEDVCode,
                                         {fBesch1EDVCode, fBesch2EDVCode, fBesch3EDVCode});
}

void Tvsk6DataSf6Kombination::GetGueltigeAdressenCodeSubcodes(QStringList &) const {
    throw Exception(QStringLiteral("Tvsk6DataSf6Kombination.GetGueltigeAdressenCodeSubcodes -> Funktion nicht fertig"));
}

// Builds a key of fixed columns so that plain text comparison sorts by glass, availability, the
// three coatings and then colour. With a one-digit index the key has 6 + 1 + 18 + 3 = 28
// characters: glass "G12" fills its column as "G12" plus three blanks. Codes longer than their
// column are cut, so two glass codes that differ from the seventh character on sort as equal
// there.
QString Tvsk6DataSf6Kombination::SortString() const {
    return Fixed(fGlasEDVCode, 6) + QString::number(vsk6LieferbarkeitIndexFromTyp(fLieferbarkeit)) +
           Fixed(fBesch1EDVCode, 6) + Fixed(fBesch2EDVCode, 6) + Fixed(fBesch3EDVCode, 6) + Fixed(fFarbeEdvCode, 3);
}

QString Tvsk6DataSf6Kombination::GlasName(bool aEdvCodeBeiWildCard) const {
    const QString code = fGlasEDVCode.trimmed();
    if (code.isEmpty()) return vsk6KombiBezeichnungKeinGlas();
    // The constant is named after coatings but also marks "all glasses"; ClearData puts the same
    // value into the glass code.
    if (code == vsk6KombiAlleBeschichtungenCode) return vsk6KombiBezeichnungAlleGlaeser();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // The lookup also runs for patterns. An empty name is what leads to the wildcard label with
    // the code in brackets, and with aEdvCodeBeiWildCard false the caller gets the empty name
    // itself.
    const QString name = root ? root->Glasliste().GlasnameByEdvCode(fGlasEDVCode, 1, blkLang) : QString();
    if (name.isEmpty() && aEdvCodeBeiWildCard)
        return vsk6KombiBezeichnungWildcard() + QStringLiteral(" (") + fGlasEDVCode + QLatin1Char(')');
    return name;
}

QString Tvsk6DataSf6Kombination::BeschNameFromEdvCode(const QString &aEdvCode, bool aEdvCodeBeiWildCard) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Patterns and blank codes skip the lookup and go on with an empty name; the label function
    // then gets the code as well and chooses the text from both.
    const QString name = root && !HasStar(aEdvCode) && !aEdvCode.trimmed().isEmpty()
                             ? root->Beschichtungsliste().BeschichtungsNameByEdvCode(aEdvCode)
                             : QString();
    return vsk6KombiBeschichtungBezeichnung(aEdvCode, name, aEdvCodeBeiWildCard);
}

QString Tvsk6DataSf6Kombination::BeschName(int aIndex, bool aEdvCodeBeiWildCard) const {
    return BeschNameFromEdvCode(GetBeschEdvCode(aIndex), aEdvCodeBeiWildCard);
}

QString Tvsk6DataSf6Kombination::FarbeName(bool aEdvCodeBeiWildCard) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Same rule as for coatings: the colour list is asked for real codes alone, and a missing root
    // gives an empty name instead of a failure.
    const QString name = root && !HasStar(fFarbeEdvCode) && !fFarbeEdvCode.trimmed().isEmpty()
                             ? root->Beschichtungsliste().FarbFarbnamenFromFarbEdvCode(fFarbeEdvCode)
                             : QString();
    return vsk6KombiFarbeBezeichnung(fFarbeEdvCode, name, aEdvCodeBeiWildCard);
}

// True for the full wildcard and not for a partial pattern such as "A*", which HasStar would
// report.
bool Tvsk6DataSf6Kombination::GlasIsWildCard() const { return fGlasEDVCode == vsk6KombiAlleBeschichtungenCode; }

bool Tvsk6DataSf6Kombination::FarbeIsWildCard() const { return fFarbeEdvCode == vsk6KombiAlleFarbenCode; }

// Counts slots with a '*' anywhere, so partial patterns count too. BeschFullWildCardMenge below is
// stricter and wants the exact "all coatings" code.
int Tvsk6DataSf6Kombination::BeschWildCardMenge() const {
    return int(HasStar(fBesch1EDVCode)) + int(HasStar(fBesch2EDVCode)) + int(HasStar(fBesch3EDVCode));
}

int Tvsk6DataSf6Kombination::BeschFullWildCardMenge() const {
    return int(fBesch1EDVCode == vsk6KombiAlleBeschichtungenCode) +
           int(fBesch2EDVCode == vsk6KombiAlleBeschichtungenCode) +
           int(fBesch3EDVCode == vsk6KombiAlleBeschichtungenCode);
}

// A blank slot has no '*' and is therefore returned as it is. An empty result can mean either a
// blank slot or three patterns, and callers cannot tell the two apart.
QString Tvsk6DataSf6Kombination::FirstBeschEdvOhneWildcard() const {
    for (const QString *code : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (!HasStar(*code)) return *code;
    return QString();
}

// Partial patterns are returned here, since nothing but the exact "all coatings" code is passed
// over. With the slots "all", "A*", "B1" the result is "A*", while FirstBeschEdvOhneWildcard gives
// "B1".
QString Tvsk6DataSf6Kombination::FirstBeschEdvOhneFullWildcard() const {
    for (const QString *code : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (*code != vsk6KombiAlleBeschichtungenCode) return *code;
    return QString();
}

// Codes made of blanks count as empty. MatchOK builds on this number to decide how many slots may
// stay without a partner.
int Tvsk6DataSf6Kombination::LeerEdvCount() const {
    return int(fBesch1EDVCode.trimmed().isEmpty()) + int(fBesch2EDVCode.trimmed().isEmpty()) +
           int(fBesch3EDVCode.trimmed().isEmpty());
}

// Tells whether the row covers a wanted set of coatings and a colour. The test runs from the slots
// to the wanted codes: a slot that is not excused needs a code that fits its pattern, and one code
// may serve several slots.
bool Tvsk6DataSf6Kombination::MatchOK(const QStringList &aBeschEdv, const QString &aFarbeEdv) const {
    // Repeated codes are dropped first, as n is compared with the number of filled slots and a
    // duplicate would make a fitting row fail.
    QStringList requested;
    for (const QString &code : aBeschEdv)
        if (!ContainsTextAscii(requested, code)) requested.append(code);
    const int n = int(requested.size());
    const int e = LeerEdvCount();
    // A row with blank slots cannot take more distinct codes than it has filled slots. With one
    // blank slot three codes are refused, with two blank slots two codes, with three blank slots a
    // single one. A row without blanks has no such limit.
    if ((e == 1 && n > 2) || (e == 2 && n > 1) || (e == 3 && n > 0)) return false;
    // Blank slots are excused from the back: one blank frees slot 3, two free slots 2 and 3. This
    // presumes that filled codes stand in front. Example: slots "A1", "B1", "" and the wanted
    // codes "B1", "A1" give e = 1 and n = 2; slots 1 and 2 find their code, slot 3 is excused, and
    // the colour decides. With "A1" alone, slot 2 finds nothing and the row fails.
    bool satisfied[3] = {e == 3, e >= 2, e >= 1};
    const QString *slots[3] = {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode};
    for (int s = 0; s < 3; ++s)
        for (const QString &code : requested)
            if (vsk6WildcardCodeCompare(*slots[s], code, QLatin1Char('*')) == 0) satisfied[s] = true;
    if (!(satisfied[0] && satisfied[1] && satisfied[2])) return false;
    // The row's colour is the pattern and the wanted colour the value, the same direction as for
    // the coatings above.
    return vsk6WildcardCodeCompare(fFarbeEdvCode, aFarbeEdv, QLatin1Char('*')) == 0;
}

// Produces a text with fixed columns: three coatings and then the colour, separated by tabs. The
// coatings are sorted, so rows that hold the same codes in different slots give the same text.
// Codes with a '*' are left out.
QString Tvsk6DataSf6Kombination::BeschEdvCodeToTabString() const {
    QStringList codes;
    for (const QString *code : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (!HasStar(*code)) codes.append(*code);
    codes = SortedNoDup(codes);
    // Empty codes are removed and then added again at the end, since sorting could place them in
    // front and shift the real codes out of the first columns.
    codes.removeAll(QString());
    while (codes.size() < 3) codes.append(QString());
    // Coatings "B", "*", "A" with colour "F" give "A", "B", an empty column and "F". Without a
    // colour the trailing tabs are cut off, which leaves "A", tab, "B"; a row of patterns alone
    // gives an empty text.
    QString result;
    for (const QString &code : codes) result += code + QLatin1Char('\t');
    if (!HasStar(fFarbeEdvCode)) result += fFarbeEdvCode;
    while (result.endsWith(QLatin1Char('\t'))) result.chop(1);
    return result;
}

// Compares the stored text itself. A slot with "A*" does not contain "A1" here, so deleting or
// renaming a coating leaves pattern rows alone.
bool Tvsk6DataSf6Kombination::ContainsBeschEdvCode(const QString &aBeschEdvCode) const {
    return SameTextAscii(fBesch1EDVCode, aBeschEdvCode) || SameTextAscii(fBesch2EDVCode, aBeschEdvCode) ||
           SameTextAscii(fBesch3EDVCode, aBeschEdvCode);
}

// Replaces the code in all slots that hold it. The loop runs over slot numbers, not list
// positions, and the scope spares the list up to three sorts.
void Tvsk6DataSf6Kombination::ChangeBeschEDVCode(const QString &altEdv, const QString &NeuEdv) {
    TKombiResortScope scope(ParentKombinationsListe(), false);
    for (int i = 1; i <= 3; ++i)
        if (SameTextAscii(GetBeschEdvCode(i), altEdv)) SetBeschEdvCode(i, NeuEdv);
}

// One single text, either a code or a name, has to contain all the words; words spread over a code
// and its name do not count as a hit. The glass is not searched.
bool Tvsk6DataSf6Kombination::ContainsSearchtextInBesch(const QString &aSearchText) const {
    QStringList texts;
    for (int i = 1; i <= 3; ++i) texts << GetBeschEdvCode(i) << BeschName(i, false);
    texts << fFarbeEdvCode << FarbeName(false);
    for (const QString &text : texts)
        if (ContainsAllWords(text, aSearchText)) return true;
    return false;
}

// Rows store codes of number 1, so the glass is looked up by that number and then asked for its
// code under the wanted one. Without a root, for patterns, blank codes and unknown glasses the
// stored code comes back unchanged. The coating and colour versions below follow the same
// fallback.
QString Tvsk6DataSf6Kombination::GlasEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer,
                                                                    TBezeichnung123Order aStufenweiseAbwaerts) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || HasStar(fGlasEDVCode) || fGlasEDVCode.trimmed().isEmpty()) return fGlasEDVCode;
    const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(fGlasEDVCode, 1);
    return glas ? glas->EdvCode123(aBezeichnungsnummer, aStufenweiseAbwaerts) : fGlasEDVCode;
}

QString Tvsk6DataSf6Kombination::BeschEDVCodeByBezeichnungsnummer123(int aIndex, int aBezeichnungsnummer,
                                                                     TBezeichnung123Order aStufenweiseAbwaerts) const {
    // Read through GetBeschEdvCode so that an index outside 1 to 3 raises before anything is
    // looked up.
    const QString code = GetBeschEdvCode(aIndex);
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || HasStar(code) || code.trimmed().isEmpty()) return code;
    const Tvsk6DataBeschichtung *besch = root->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1);
    return besch ? besch->EdvCode123(aBezeichnungsnummer, aStufenweiseAbwaerts) : code;
}

QString Tvsk6DataSf6Kombination::FarbEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer,
                                                                    TBezeichnung123Order aStufenweiseAbwaerts) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || HasStar(fFarbeEdvCode) || fFarbeEdvCode.trimmed().isEmpty()) return fFarbeEdvCode;
    const Tvsk6DataFarbe *farbe = root->Beschichtungsliste().FarbObjectFromFarbEdv(fFarbeEdvCode);
    return farbe ? farbe->EdvCode123(aBezeichnungsnummer, aStufenweiseAbwaerts) : fFarbeEdvCode;
}

void Tvsk6DataSf6Kombination::ClearKombiErrorInfo() {
    KombiErrorInfoCodeError.Clear();
    KombiErrorInfoSystemausschlussTest.Clear();
    KombiErrorInfoProduktgruppenausschlussTest.Clear();
}

// Puts the manufacturer's name in front if the entry carries an address and that address is found.
// Otherwise the bare message is returned, so an unknown address does not hide the error.
QString Tvsk6DataSf6Kombination::KombiErrorInfoAsText(const TKombiErrorInfo &aInfo) const {
    QString prefix;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (root && !aInfo.Adresse.IsEmpty())
        if (const Tvsk6DataAdresse *adresse = root->Adressliste().AdresseObjectByAdressCode(aInfo.Adresse))
            prefix = adresse->HerstellerSubname() + QStringLiteral(" -> ");
    return prefix + aInfo.ErrorInfo;
}

QString Tvsk6DataSf6Kombination::KombiErrorInfoAsText() const {
    QStringList texts;
    FillErrorInfoToStrings(texts);
    return texts.join(QStringLiteral(". "));
}

// Appends to the caller's list without clearing it. The order is fixed: code errors, then system
// exclusions, then product group exclusions, and the joined text shows them in that order.
void Tvsk6DataSf6Kombination::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    for (const TKombiErrorInfoList *list :
         {&KombiErrorInfoCodeError, &KombiErrorInfoSystemausschlussTest, &KombiErrorInfoProduktgruppenausschlussTest})
        for (const TKombiErrorInfo &info : list->Items) aErrorInfo.append(KombiErrorInfoAsText(info));
}

// The resting state of a row covers all glasses, coatings and colours, is not available and
// excludes no address. The fields are set directly instead of through the setters, so no sort is
// triggered.
void Tvsk6DataSf6Kombination::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fGlasEDVCode = vsk6KombiAlleBeschichtungenCode;
    fBesch1EDVCode = fBesch2EDVCode = fBesch3EDVCode = vsk6KombiAlleBeschichtungenCode;
    fFarbeEdvCode = vsk6KombiAlleFarbenCode;
    fLieferbarkeit = koNichtLieferbar;
    fMarkiert = false;
    fUngueltigeAdressenEdvCodes.clear();
    ClearKombiErrorInfo();
}

const TVskxFieldTable &Tvsk6DataSf6Kombination::XmlFields() const {
    using K = Tvsk6DataSf6Kombination;
    // Built at the first call and then shared by all rows, which is why the entries hold functions
    // taking the node and no pointer to a particular row. The casts inside rely on the table being
    // used with nodes of this class.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxCustom(
                "LB",
                [](TVskxNode &n, const QString &t) {
                    // The file holds the availability as an index, not as a name. Reading goes
                    // through the setter, which asks for a sort; the list switches sorting off
                    // while it reads its elements.
                    static_cast<K &>(n).SetLieferbarkeit(vsk6LieferbarkeitTypFromIndex(SafeStrToInt(t)));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, vsk6LieferbarkeitIndexFromTyp(static_cast<const K &>(n).fLieferbarkeit), false);
                }),
            VskxCustom(
                "GE", [](TVskxNode &n, const QString &t) { static_cast<K &>(n).SetGlasEDVCode(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const K &>(n).fGlasEDVCode, true);
                }),
            VskxCustom(
                "B1E", [](TVskxNode &n, const QString &t) { static_cast<K &>(n).SetBesch1EDVCode(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const K &>(n).fBesch1EDVCode, false);
                }),
            VskxCustom(
                "B2E", [](TVskxNode &n, const QString &t) { static_cast<K &>(n).SetBesch2EDVCode(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const K &>(n).fBesch2EDVCode, false);
                }),
            VskxCustom(
                "B3E", [](TVskxNode &n, const QString &t) { static_cast<K &>(n).SetBesch3EDVCode(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const K &>(n).fBesch3EDVCode, false);
                }),
            VskxCustom(
                "FBE", [](TVskxNode &n, const QString &t) { static_cast<K &>(n).SetFarbeEdvCode(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const K &>(n).fFarbeEdvCode, false);
                }),
            VskxCustom(
                "UAE",
                [](TVskxNode &n, const QString &t) {
                    static_cast<K &>(n).AdressGueltigkeit().SetUngueltigeAdressenEdvCodes(t);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Writes the stored invalid addresses as one text with several lines; the
                    // reader above hands such a text back to the helper. This is the form the row
                    // keeps, so no conversion to valid addresses takes place.
                    w.Text(f.Name, LinesToText(static_cast<const K &>(n).fUngueltigeAdressenEdvCodes), true);
                }),
        });
    return table;
}

void Tvsk6DataSf6Kombination::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Present but empty: no coating / no colour (a missing element keeps the wildcard).
    if (SameTextAscii(aElement, QStringLiteral("B1E")))
        fBesch1EDVCode.clear();
    else if (SameTextAscii(aElement, QStringLiteral("B2E")))
        fBesch2EDVCode.clear();
    else if (SameTextAscii(aElement, QStringLiteral("B3E")))
        fBesch3EDVCode.clear();
    else if (SameTextAscii(aElement, QStringLiteral("FBE")))
        fFarbeEdvCode.clear();
    // Comes after the clearing above, so that content handled by the base class is not wiped out
    // again.
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

// The second argument is ignored and replaced by the translated word for a combination, so the
// entry is labelled the same way whatever the caller passes.
QString Tvsk6DataSf6Kombination::ProtokollText(Tvsk6ProtokollKind Action, const QString &) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Kombi) + QLatin1Char(' ')) + fGlasEDVCode +
           QLatin1Char(' ') + LieferbarkeitStr() + QLatin1Char(' ') + Besch1Name(true) + Besch2Name(true) +
           Besch3Name(true);
}

// ---------------------------------------------------------------- simple lists

QStringList CodesAsArray(const Tvsk6DataBeschichtungSimpleList &aList) {
    // Takes the codes of number 1 in list order and keeps duplicates, so the result has as many
    // entries as the list.
    QStringList codes;
    for (const Tvsk6DataBeschichtung *besch : aList) codes.append(besch->GetEDVCode(1));
    return codes;
}

void CodesToStrings(const Tvsk6DataBeschichtungSimpleList &aList, QStringList &aStrings) {
    aStrings = CodesAsArray(aList);
}

// A coating is a hit if one of its ten numbered codes contains the text, regardless of case, or if
// one of its long or short names contains all the words. Words split between two names do not
// match.
void FillListByCodeAndNameSearch(const Tvsk6DataBeschichtungSimpleList &aSource, Tvsk6DataBeschichtungSimpleList &aList,
                                 const QString &aSearchText) {
    const auto passt = [&](const Tvsk6DataBeschichtung *besch) {
        for (int nr = 1; nr <= 10; ++nr)
            if (besch->GetEDVCode(nr).contains(aSearchText, Qt::CaseInsensitive) ||
                ContainsAllWords(besch->GetBezeichnung(nr, blkLang), aSearchText) ||
                ContainsAllWords(besch->GetBezeichnung(nr, blkKurz), aSearchText))
                return true;
        return false;
    };
    // Collected in a separate list first, so aSource and aList may be the same object; writing
    // into aList during the search would destroy the source.
    Tvsk6DataBeschichtungSimpleList found;
    std::ranges::copy_if(aSource, std::back_inserter(found), passt);
    aList = std::move(found);
}

// Compares pointers, not codes: another object with an equal code stays in the list. For each
// glass aItems is searched from the start, so the effort grows with the product of both lengths.
void RemoveItems(Tvsk6DataGlasSimpleList &aList, const Tvsk6DataGlasSimpleList &aItems) {
    std::erase_if(aList, [&](const Tvsk6DataGlas *glas) {
        return std::find(aItems.begin(), aItems.end(), glas) != aItems.end();
    });
}

// Pattern codes are left out because they do not name a single glass. The result replaces what
// aStrings held and is sorted, unlike UsedLensCodes of the list, which keeps the row order.
void UsedLensCodesToStrings(const Tvsk6DataKombinationsListeSimple &aList, QStringList &aStrings) {
    QStringList codes;
    for (const Tvsk6DataSf6Kombination *row : aList)
        if (!HasStar(row->GlasEDVCode())) codes.append(row->GlasEDVCode());
    aStrings = SortedNoDup(codes);
}

std::vector<Tvsk6DataSf6KombinationRec> AsSf6KombinationRecArray(const Tvsk6DataKombinationsListeSimple &aList) {
    std::vector<Tvsk6DataSf6KombinationRec> result;
    result.reserve(aList.size());
    for (const Tvsk6DataSf6Kombination *row : aList) result.push_back(row->AsSf6KombinationRec());
    return result;
}

// Counts rows with messages, not messages: a row with three errors adds one. It reads what the
// last test run left in the rows and starts no test itself.
int KombiErrorCount(const Tvsk6DataKombinationsListeSimple &aList) {
    return int(std::count_if(aList.begin(), aList.end(), [](const Tvsk6DataSf6Kombination *row) {
        QStringList texts;
        row->FillErrorInfoToStrings(texts);
        return !texts.isEmpty();
    }));
}

// ---------------------------------------------------------------- list

void Tvsk6DataKombinationsListe::SetEnableResort(bool aValue) {
    // Switching on sorts at once, because changes made in the meantime asked for sorts that were
    // skipped. Switching off changes nothing but the flag.
    FEnableResort = aValue;
    if (aValue) Resort(false);
}

// Saves the current state so that bulk operations can be nested. With sorting on, two pushes of
// false and one pop leave it off; the second pop brings back true and sorts once for the whole
// work.
void Tvsk6DataKombinationsListe::PushEnableResort(bool aValue) {
    FEnableResortStack.push_back(FEnableResort);
    SetEnableResort(aValue);
}

void Tvsk6DataKombinationsListe::PopEnableResort() {
    // A pop without a matching push is ignored and leaves the flag as it is.
    if (FEnableResortStack.empty()) return;
    const bool value = FEnableResortStack.back();
    FEnableResortStack.pop_back();
    SetEnableResort(value);
}

// Sorts if the list allows it or if the caller forces it with true; forcing does not change the
// flag. An empty list returns early.
void Tvsk6DataKombinationsListe::Resort(bool doTempEnableResort) {
    if ((!FEnableResort && !doTempEnableResort) || Count() == 0) return;
    std::vector<std::pair<QString, const TCustomVskxObject *>> keyed;
    keyed.reserve(size_t(Count()));
    // The key is built once per row instead of in each comparison, where its padding and joining
    // would be repeated many times. Upper case makes the order independent of case.
    for (int i = 0; i < Count(); ++i) keyed.emplace_back(Items(i)->SortString().toUpper(), Items(i));
    QHash<const TCustomVskxObject *, int> rank;
    // The stable sort keeps rows with equal keys in their present order, so repeated sorting does
    // not make them jump around.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (int i = 0; i < int(keyed.size()); ++i) rank.insert(keyed[size_t(i)].second, i);
    // The base list sorts by a comparison of two objects, so the prepared order is passed on as a
    // rank per pointer. If three rows should end up as C, A, B, their ranks are 0, 1 and 2. No two
    // ranks are equal, so the result does not depend on how Sort treats ties.
    Sort([&](const TCustomVskxObject *a, const TCustomVskxObject *b) { return rank.value(a) < rank.value(b); });
}

// Marks the whole catalogue as changed. A list without a root has nothing to mark.
void Tvsk6DataKombinationsListe::DataChangedOnRoot() {
    if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) root->SetDataChanged(true);
}

// The sort can move the new row away from the end, so callers should go on with the returned
// pointer and not with the last index.
Tvsk6DataSf6Kombination *Tvsk6DataKombinationsListe::AddKombination() {
    Tvsk6DataSf6Kombination *row = AddNew();
    Resort(false);
    DataChangedOnRoot();
    return row;
}

Tvsk6DataSf6Kombination *Tvsk6DataKombinationsListe::SetKombi(const QString &aGlasEdv, const QString &aBesch1Edv,
                                                              const QString &aBesch2Edv, const QString &aBesch3Edv,
                                                              const QString &aFarbeEdvCode,
                                                              Tvsk6Lieferbarkeit aLieferbarkeit) {
    // AddKombination and the six setters would each ask for a sort; the scope covers them all,
    // including the moment when the new row has no codes yet.
    TKombiResortScope scope(this, false);
    Tvsk6DataSf6Kombination *row = AddKombination();
    row->SetGlasEDVCode(aGlasEdv);
    row->SetBesch1EDVCode(aBesch1Edv);
    row->SetBesch2EDVCode(aBesch2Edv);
    row->SetBesch3EDVCode(aBesch3Edv);
    row->SetFarbeEdvCode(aFarbeEdvCode);
    row->SetLieferbarkeit(aLieferbarkeit);
    return row;
}

Tvsk6DataSf6Kombination *Tvsk6DataKombinationsListe::SetKombiAndAdresse(
    const QString &aGlasEdv, const QString &aBesch1Edv, const QString &aBesch2Edv, const QString &aBesch3Edv,
    const QString &aFarbeEdvCode, Tvsk6Lieferbarkeit aLieferbarkeit, const QString &aAdresseEdvCodeSubcodeLand) {
    // The search ignores availability. If a row with these codes exists, it keeps its own value
    // and aLieferbarkeit has no effect; it just gains the address.
    Tvsk6DataSf6Kombination *row = GetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode);
    if (!row) {
        {
            TKombiResortScope scope(this, false);
            row = SetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode, aLieferbarkeit);
            // A new row excludes no address and would be valid for everyone. All valid addresses
            // are removed first, so that the one added below ends up as its sole valid address.
            row->AdressGueltigkeit().RemoveAllGuetigeAdressen();
        }
        // Forced, so the new row gets to its place even when the caller has switched sorting off.
        // It stands outside the inner block because the scope has to end first.
        Resort(true);
    }
    row->AdressGueltigkeit().AddGueltigeAdressenEdvCode(aAdresseEdvCodeSubcodeLand);
    return row;
}

// Finds a row by its codes, with the coatings in any order. Patterns are compared as text:
// searching for "A1" does not find a row with "A*". The first match in list order wins, and
// without one the result is null.
Tvsk6DataSf6Kombination *Tvsk6DataKombinationsListe::GetKombi(const QString &aGlasEdv, const QString &aBesch1Edv,
                                                              const QString &aBesch2Edv, const QString &aBesch3Edv,
                                                              const QString &aFarbeEdvCode) const {
    QString b[3] = {aBesch1Edv, aBesch2Edv, aBesch3Edv};
    // Moves filled codes to the front. From "", "", "X" the second swap makes "X", "", "".
    if (b[0].isEmpty() && !b[1].isEmpty()) std::swap(b[0], b[1]);
    if (b[0].isEmpty() && !b[2].isEmpty()) std::swap(b[0], b[2]);
    if (b[1].isEmpty() && !b[2].isEmpty()) std::swap(b[1], b[2]);
    // All six orders of three coatings. A row with "A", "B", "" is therefore also found when the
    // call names "B", "", "A".
    static const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int i = 0; i < Count(); ++i) {
        const Tvsk6DataSf6Kombination *row = Items(i);
        if (!SameTextAscii(row->GlasEDVCode(), aGlasEdv) || !SameTextAscii(row->FarbeEdvCode(), aFarbeEdvCode)) continue;
        const QString *slots[3] = {&row->Besch1EDVCode(), &row->Besch2EDVCode(), &row->Besch3EDVCode()};
        for (const auto &order : orders)
            if (SameTextAscii(*slots[0], b[order[0]]) && SameTextAscii(*slots[1], b[order[1]]) &&
                SameTextAscii(*slots[2], b[order[2]]))
                return Items(i);
    }
    return nullptr;
}

void Tvsk6DataKombinationsListe::DelKombi(const QString &aGlasEdv, const QString &aBesch1Edv,
                                          const QString &aBesch2Edv, const QString &aBesch3Edv,
                                          const QString &aFarbeEdvCode) {
    // Repeats the search until nothing is found, so duplicates and rows with the same coatings in
    // another order go as well. The loop ends because each pass takes the found row out of the
    // list.
    while (Tvsk6DataSf6Kombination *row = GetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode))
        DelKombi(row);
}

void Tvsk6DataKombinationsListe::DelKombi(Tvsk6DataSf6Kombination *aKombi) {
    if (!aKombi) return;
    // The catalogue is marked as changed only if the row really was in this list.
    if (Remove(aKombi) >= 0) DataChangedOnRoot();
}

void Tvsk6DataKombinationsListe::DelKombi(const Tvsk6DataKombinationsListeSimple &aList) {
    for (Tvsk6DataSf6Kombination *row : aList) DelKombi(row);
}

void Tvsk6DataKombinationsListe::DelKombiGlas(const QString &aGlasEdv) {
    // An empty or pattern code is refused, so this call cannot remove the general rows that apply
    // to many glasses.
    if (aGlasEdv.isEmpty() || HasStar(aGlasEdv)) return;
    bool deleted = false;
    // Runs backwards, as deleting position i moves the later rows down; going forwards, the row
    // after a deleted one would be skipped. The change is reported once after the loop.
    for (int i = Count() - 1; i >= 0; --i)
        if (SameTextAscii(Items(i)->GlasEDVCode(), aGlasEdv)) {
            Delete(i);
            deleted = true;
        }
    if (deleted) DataChangedOnRoot();
}

void Tvsk6DataKombinationsListe::DelKombiBesch(const QString &aBeschEdv) {
    // Same guard as for glasses: without it the rows with "all coatings" could be deleted through
    // a pattern code. Deletion again runs from the back.
    if (aBeschEdv.isEmpty() || HasStar(aBeschEdv)) return;
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->ContainsBeschEdvCode(aBeschEdv)) {
            Delete(i);
            DataChangedOnRoot();
        }
}

void Tvsk6DataKombinationsListe::ChangeGlasEDVCode(const QString &altEdv, const QString &NeuEdv) {
    // Nothing is done when SameTextAscii takes both codes as equal, as the comparison in the loop
    // could not tell old from new.
    if (SameTextAscii(altEdv, NeuEdv)) return;
    // Needed for more than speed: each changed row asks for a sort, and a sort in the middle of
    // the loop would move rows under the index, so some would be skipped and others visited twice.
    TKombiResortScope scope(this, false);
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GlasEDVCode(), altEdv)) Items(i)->SetGlasEDVCode(NeuEdv);
}

void Tvsk6DataKombinationsListe::ChangeBeschEDVCode(const QString &altEdv, const QString &NeuEdv) {
    if (SameTextAscii(altEdv, NeuEdv)) return;
    TKombiResortScope scope(this, false);
    for (int i = 0; i < Count(); ++i) Items(i)->ChangeBeschEDVCode(altEdv, NeuEdv);
}

void Tvsk6DataKombinationsListe::ChangeFarbEDVCode(const QString &altEdv, const QString &NeuEdv) {
    if (SameTextAscii(altEdv, NeuEdv)) return;
    TKombiResortScope scope(this, false);
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->FarbeEdvCode(), altEdv)) Items(i)->SetFarbeEdvCode(NeuEdv);
}

// No resort scope is needed, because addresses are not part of the sort key. A blank old or new
// code is refused before any row is touched.
void Tvsk6DataKombinationsListe::ChangeAdressenEdvCodes(const QString &aAlt, const QString &aNeu) {
    if (aAlt.trimmed().isEmpty() || aNeu.trimmed().isEmpty()) return;
    for (int i = 0; i < Count(); ++i) Items(i)->AdressGueltigkeit().ChangeAdressenEdvCodes(aAlt, aNeu);
}

void Tvsk6DataKombinationsListe::GlasKombiKopieren(const QString &aGlasEdvAlt, const QString &aGlasEdvNeu) {
    // The rows are collected before copying starts. Copying adds rows to this list, and a loop
    // over the growing list could meet its own copies.
    Tvsk6DataKombinationsListeSimple rows;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GlasEDVCode(), aGlasEdvAlt)) rows.push_back(Items(i));
    GlasKombiKopieren(rows, aGlasEdvNeu);
}

void Tvsk6DataKombinationsListe::GlasKombiKopieren(const Tvsk6DataKombinationsListeSimple &aKombiList,
                                                   const QString &aGlasEdvNeu) {
    TKombiResortScope scope(this, false);
    for (const Tvsk6DataSf6Kombination *source : aKombiList) {
        // Each source row gives a new one. There is no search for an equal row, so a second call
        // with the same arguments adds the copies once more.
        Tvsk6DataSf6Kombination *copy = AddKombination();
        copy->Assign(*source);
        // Glass code and edit date are set after Assign, so that the values taken over from the
        // source cannot replace them.
        copy->SetGlasEDVCode(aGlasEdvNeu);
        copy->SetEditDate(VskxNow());
    }
}

void Tvsk6DataKombinationsListe::BeschichtungsKombiKopieren(const QString &aBeschEdvAlt, const QString &aBeschEdvNeu) {
    TKombiResortScope scope(this, false);
    // Collected first for the same reason as with glasses: new rows must not become sources while
    // the loop is running.
    Tvsk6DataKombinationsListeSimple rows;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ContainsBeschEdvCode(aBeschEdvAlt)) rows.push_back(Items(i));
    for (const Tvsk6DataSf6Kombination *source : rows) {
        Tvsk6DataSf6Kombination *copy = AddKombination();
        copy->Assign(*source);
        // Changes just the slots with the old code. A source with "A", "B", "" copied from "A" to
        // "C" gives "C", "B", "", and glass, colour and availability stay as assigned.
        copy->ChangeBeschEDVCode(aBeschEdvAlt, aBeschEdvNeu);
    }
}

// Gives the distinct real codes in the order of the rows, without empty codes and patterns.
QStringList Tvsk6DataKombinationsListe::UsedLensCodes() const {
    QStringList codes;
    for (int i = 0; i < Count(); ++i) {
        const QString &code = Items(i)->GlasEDVCode();
        if (!code.isEmpty() && !HasStar(code) && !ContainsTextAscii(codes, code)) codes.append(code);
    }
    return codes;
}

void Tvsk6DataKombinationsListe::ClearData(bool InitData) {
    TCustomVskxObjectList::ClearData(InitData);
    // Sets the flag directly instead of through SetEnableResort, so clearing does not start a
    // sort.
    FEnableResort = true;
}

void Tvsk6DataKombinationsListe::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Reading a row calls its setters, and each would ask for a sort of the rows read so far. The
    // flag stays off until XmlEndElement.
    FEnableResort = false;
    TVskxObjectList::XmlStartElement(aReader, aElement);
}

void Tvsk6DataKombinationsListe::XmlEndElement(TVskxXmlReader &aReader) {
    // Switching on again sorts the rows that were read, once for all of them.
    SetEnableResort(true);
    TVskxObjectList::XmlEndElement(aReader);
}

// ---------------------------------------------------------------- filters

void Tvsk6DataKombinationsListe::FillKombiListAll(Tvsk6DataKombinationsListeSimple &aList) const {
    // The result holds pointers to rows of this list; it becomes invalid for rows deleted later.
    // The filters below hand out their results in the same way.
    aList.clear();
    for (int i = 0; i < Count(); ++i) aList.push_back(Items(i));
}

void Tvsk6DataKombinationsListe::FillKombiListFilter(const TvskxAdressCodeRec &aAdresse,
                                                     Tvsk6DataKombinationsListeSimple &aList) const {
    aList.clear();
    // The address is turned into its fixed text once, ahead of the loop, since the check in each
    // row expects that form.
    const QString key = aAdresse.AsFixedString();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsAdresseCodeSubcodeGueltig(key, false)) aList.push_back(Items(i));
}

std::vector<Tvsk6DataSf6KombinationRec> Tvsk6DataKombinationsListe::AsSf6KombinationRecArray(
    const TvskxAdressCodeRec &aAdresse) const {
    Tvsk6DataKombinationsListeSimple rows;
    FillKombiListFilter(aAdresse, rows);
    return ::AsSf6KombinationRecArray(rows);
}

std::vector<Tvsk6DataSf6KombinationRec> Tvsk6DataKombinationsListe::AsSf6KombinationRecArray(
    const Tvsk6DataGlas &aGlas, const TvskxAdressCodeRec &aAdresse) const {
    Tvsk6DataKombinationsListeSimple rows;
    // The text from AsFixedString is a temporary, but it lives until the call has ended, and so
    // longer than the lock inside that keeps a reference to it.
    FillKombiListFilterGlas(aGlas.GetEDVCode(1), aAdresse.AsFixedString(), rows);
    return ::AsSf6KombinationRecArray(rows);
}

// Finds the rows that apply to a glass at an address. The row's glass code is the pattern, so
// general rows are included beside those that name the glass itself.
void Tvsk6DataKombinationsListe::FillKombiListFilterGlas(const QString &aGlasEdv,
                                                         const QString &aAdresseEdvCodeSubcodeLand,
                                                         Tvsk6DataKombinationsListeSimple &aList) const {
    aList.clear();
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Holds the address list's locked state for this address while the rows are checked. The
    // destructor releases it with the same key, also when a check throws, so push and pop stay
    // paired. Without a root both steps are skipped.
    struct TLock {
        Tvsk6Dataobject *Root;
        const QString &Key;
        TLock(Tvsk6Dataobject *aRoot, const QString &aKey) : Root(aRoot), Key(aKey) {
            if (Root) Root->Adressliste().PushLieferbareGlaeserMitExportgruppenupdateLocked(Key, true);
        }
        ~TLock() {
            if (Root) Root->Adressliste().PopLieferbareGlaeserMitExportgruppenupdateLocked(Key);
        }
    } lock(root, aAdresseEdvCodeSubcodeLand);
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataSf6Kombination *row = Items(i);
        if (vsk6WildcardCodeCompare(row->GlasEDVCode(), aGlasEdv, QLatin1Char('*')) == 0 &&
            row->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false))
            aList.push_back(row);
    }
}

// Takes rows that name exactly this glass. General rows are left out even if their pattern covers
// it, which is the difference from FillKombiListFilterGlas.
void Tvsk6DataKombinationsListe::FillKombiListFilterGlasOhneWildCard(const QString &aGlasEdv,
                                                                     const QString &aAdresseEdvCodeSubcodeLand,
                                                                     Tvsk6DataKombinationsListeSimple &aList) const {
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GlasEDVCode(), aGlasEdv) &&
            Items(i)->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false))
            aList.push_back(Items(i));
}

void Tvsk6DataKombinationsListe::FillKombiListFilterBesch(const QString &aBeschEdv,
                                                          const QString &aAdresseEdvCodeSubcodeLand,
                                                          Tvsk6DataKombinationsListeSimple &aList) const {
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataSf6Kombination *row = Items(i);
        if (!row->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false)) continue;
        for (int s = 1; s <= 3; ++s) {
            const QString code = row->GetBeschEdvCode(s);
            // A slot with the full wildcard fits any coating and would bring almost the whole list
            // into the result, so it is passed over. Partial patterns still count.
            if (code != vsk6KombiAlleBeschichtungenCode && vsk6WildcardCodeCompare(code, aBeschEdv, QLatin1Char('*')) == 0) {
                aList.push_back(row);
                // One fitting slot is enough; going on could add the same row again for its next
                // slot.
                break;
            }
        }
    }
}

namespace {
// A row that bars everything for its glass: not available, three times "all coatings" and "all
// colours". A row straight from ClearData meets this as well.
bool IsTotalExclusion(const Tvsk6DataSf6Kombination &aRow) {
    return aRow.Lieferbarkeit() == koNichtLieferbar && aRow.BeschFullWildCardMenge() == 3 && aRow.FarbeIsWildCard();
}
} // namespace

// Narrows the rows for a glass to those that matter for a choice of coatings and a colour.
// Availability "koNurLieferbar" and total exclusions pass without a comparison; MatchOK would
// reject a total exclusion for an empty choice, as its three filled slots find no code.
void Tvsk6DataKombinationsListe::FillKombiListFilterGlasBesch(const QString &aGlasEdv, const QStringList &aBeschList,
                                                              const QString &aFarbeEdv,
                                                              const QString &aAdresseEdvCodeSubcodeLand,
                                                              Tvsk6DataKombinationsListeSimple &aList) const {
    // A list of its own holds the first result, because the filter called next clears the list it
    // is given.
    Tvsk6DataKombinationsListeSimple rows;
    FillKombiListFilterGlas(aGlasEdv, aAdresseEdvCodeSubcodeLand, rows);
    aList.clear();
    for (Tvsk6DataSf6Kombination *row : rows)
        if (row->Lieferbarkeit() == koNurLieferbar || IsTotalExclusion(*row) || row->MatchOK(aBeschList, aFarbeEdv))
            aList.push_back(row);
}

// Lists rows that name this glass together with a coating or colour outside its product group. If
// the glass is unknown or there is no root, the result stays empty.
void Tvsk6DataKombinationsListe::FillKombiListFilterNichtBenoetigtWegenProduktgruppen(
    const QString &aGlasEdv, const QString &aAdresseEdvCodeSubcodeLand, Tvsk6DataKombinationsListeSimple &aList) const {
    aList.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const Tvsk6DataGlas *glas = root ? root->Glasliste().GlasObjectByEdvCode(aGlasEdv, 1) : nullptr;
    if (!glas) return;
    QStringList beschCodes, farbCodes;
    // Blank entries at the front are removed afterwards, since a blank slot in a row would
    // otherwise be found in the list and mark the row.
    glas->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(beschCodes);
    while (!beschCodes.isEmpty() && beschCodes.front().trimmed().isEmpty()) beschCodes.removeFirst();
    glas->FarbenNichtInGleicherProduktgruppeEdvCodesToStrings(farbCodes);
    Tvsk6DataKombinationsListeSimple rows;
    FillKombiListFilterGlasOhneWildCard(aGlasEdv, aAdresseEdvCodeSubcodeLand, rows);
    for (Tvsk6DataSf6Kombination *row : rows) {
        bool needless = ContainsTextAscii(farbCodes, row->FarbeEdvCode());
        // The loop stops at the first hit, and it does not start if the colour has already
        // decided.
        for (int s = 1; s <= 3 && !needless; ++s) needless = ContainsTextAscii(beschCodes, row->GetBeschEdvCode(s));
        if (needless) aList.push_back(row);
    }
}

// Not const in effect or signature: all error messages in the list are worked out again, also for
// rows that the address filter then leaves out.
void Tvsk6DataKombinationsListe::FillKombiListFilterFehler(const QString &aAdresseEdvCodeSubcodeLand,
                                                           Tvsk6DataKombinationsListeSimple &aList) {
    FillKombiErrorInfoToItems();
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false) && Items(i)->HasErrorInfo())
            aList.push_back(Items(i));
}

// ---------------------------------------------------------------- error tests

void Tvsk6DataKombinationsListe::ClearAllKombiErrorInfo() {
    for (int i = 0; i < Count(); ++i) Items(i)->ClearKombiErrorInfo();
}

// Messages are cleared in the whole list but tested for aList alone, so rows outside aList end up
// without any. Clearing has to come first, because the tests append and a second run would
// otherwise double the messages.
void Tvsk6DataKombinationsListe::FillKombiErrorInfoToItems(const Tvsk6DataKombinationsListeSimple &aList) {
    ClearAllKombiErrorInfo();
    FillKombiErrorInfoToItemsWithMissingCodes(aList);
    FillKombiErrorInfoSystemausschlussTest(aList);
    FillKombiErrorInfoProduktgruppenausschlussTest(aList);
}

void Tvsk6DataKombinationsListe::FillKombiErrorInfoToItems() {
    Tvsk6DataKombinationsListeSimple rows;
    FillKombiListAll(rows);
    FillKombiErrorInfoToItems(rows);
}

void Tvsk6DataKombinationsListe::FillKombiErrorInfoZwangszuschlagTest(const Tvsk6DataKombinationsListeSimple &) {
    RaiseJxError(QStringLiteral("Tvsk6DataKombinationsListe.FillKombiErrorInfoZwangszuschlagTest"),
                 QStringLiteral("Funktion nicht vollständig implementiert"));
}

// Reports codes that the price list does not know. The method is const for the list, yet it writes
// into the rows, as aList holds pointers to changeable ones.
void Tvsk6DataKombinationsListe::FillKombiErrorInfoToItemsWithMissingCodes(
    const Tvsk6DataKombinationsListeSimple &aList) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const auto missing = [](const QString &aWhat, const QString &aCode) {
        return Tvsk6DataSf6Kombination::TKombiErrorInfo::create(
            TvskxAdressCodeRec(), aWhat + QStringLiteral(" \"") + aCode + QStringLiteral("\" nicht in Preisliste vorhanden"));
    };
    const Tvsk6DataBeschichtungsliste &beschichtungen = root->Beschichtungsliste();
    for (Tvsk6DataSf6Kombination *row : aList) {
        const QString &glas = row->GlasEDVCode();
        // A missing glass code is an error of its own, while blank coatings and an empty colour
        // mean "none" and are accepted below. Patterns are not looked up.
        if (glas.isEmpty())
            row->KombiErrorInfoCodeError.Add(
                Tvsk6DataSf6Kombination::TKombiErrorInfo::create(TvskxAdressCodeRec(), QStringLiteral("Kein Glascode angegeben")));
        else if (!HasStar(glas) && !root->Glasliste().GlasObjectByEdvCode(glas, 1))
            row->KombiErrorInfoCodeError.Add(missing(QStringLiteral("Glascode"), glas));
        for (int s = 1; s <= 3; ++s) {
            const QString code = row->GetBeschEdvCode(s);
            if (!code.trimmed().isEmpty() && !HasStar(code) && !beschichtungen.BeschichtungsObjectByEdvCode(code, 1))
                row->KombiErrorInfoCodeError.Add(missing(QStringLiteral("Zuschlagscode"), code));
        }
        const QString &farbe = row->FarbeEdvCode();
        if (!farbe.isEmpty() && !HasStar(farbe) && !beschichtungen.FarbObjectFromFarbEdv(farbe))
            row->KombiErrorInfoCodeError.Add(missing(QStringLiteral("Farbe"), farbe));
    }
}

// Checks each named coating of a row against the glass itself. Patterns are skipped, since they
// stand for no particular object to compare.
void Tvsk6DataKombinationsListe::FillKombiErrorInfoSystemausschlussTest(
    const Tvsk6DataKombinationsListeSimple &aList) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    for (Tvsk6DataSf6Kombination *row : aList) {
        const QString &glasEdv = row->GlasEDVCode();
        if (HasStar(glasEdv)) continue;
        const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(glasEdv, 1);
        if (!glas) continue;
        for (int s = 1; s <= 3; ++s) {
            const QString code = row->GetBeschEdvCode(s);
            if (code.trimmed().isEmpty() || HasStar(code)) continue;
            const Tvsk6DataBeschichtung *besch = root->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1);
            // Created anew for each slot, so the message lists the reasons for this coating and
            // none from the slot before.
            QStringList gruende;
            // An unknown coating is passed over here, because the test for missing codes already
            // reports it.
            if (!besch || GlasBeschichtungZusammenLieferbar(*glas, *besch, gruende)) continue;
            row->KombiErrorInfoSystemausschlussTest.Add(Tvsk6DataSf6Kombination::TKombiErrorInfo::create(
                TvskxAdressCodeRec(), QStringLiteral("Eintrag ungültig wegen Systemausschluß (") +
                                          gruende.join(QStringLiteral(", ")) + QStringLiteral(") -> Glas:") + glasEdv +
                                          QStringLiteral(" -> Zuschlag:") + code));
        }
    }
}

// Works in two steps: it first gathers the forbidden pairs of glass and coating, then looks up
// each row's pairs in that set. A glass used in many rows is thus asked for its excluded coatings
// just once.
void Tvsk6DataKombinationsListe::FillKombiErrorInfoProduktgruppenausschlussTest(
    const Tvsk6DataKombinationsListeSimple &aList) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    QStringList glasCodes;
    UsedLensCodesToStrings(aList, glasCodes);
    QSet<QString> paare;
    for (const QString &glasEdv : glasCodes) {
        const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(glasEdv, 1);
        if (!glas) continue;
        QStringList codes;
        glas->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(codes);
        // The tab separates the two codes; without it "A" with "BC" and "AB" with "C" would give
        // the same key. Upper case here and in the lookup below makes the match independent of
        // case: "g1" and "ab" become "G1", tab, "AB".
        for (const QString &code : codes) paare.insert((glasEdv + QLatin1Char('\t') + code).toUpper());
    }
    for (Tvsk6DataSf6Kombination *row : aList) {
        const QString &glasEdv = row->GlasEDVCode();
        if (HasStar(glasEdv)) continue;
        for (int s = 1; s <= 3; ++s) {
            const QString code = row->GetBeschEdvCode(s);
            if (code.trimmed().isEmpty() || HasStar(code)) continue;
            if (!paare.contains((glasEdv + QLatin1Char('\t') + code).toUpper())) continue;
            row->KombiErrorInfoProduktgruppenausschlussTest.Add(Tvsk6DataSf6Kombination::TKombiErrorInfo::create(
                TvskxAdressCodeRec(), QStringLiteral("Eintrag ungültig wegen Produktgruppenausschluss -> Glas:") + glasEdv +
                                          QStringLiteral(" -> Zuschlag:") + code));
        }
    }
}
