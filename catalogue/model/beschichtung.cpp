/*
 * Holds one coating of the catalogue: its codes and texts, its technical features, and the
 * colours, prices and option groups it owns as parts. Code number 1 decides much: when it is a
 * prism or cylinder code, designation and bonus flag are worked out from the catalogue root
 * instead of the stored fields. Features are plain fields, read by the type tests and text
 * methods, overwritten in bulk by AssignBulkEditData and reset by ClearData. XmlFields ties fields
 * to element names; some elements are written from computed values but read into stored ones.
 */
#include "catalogue/model/beschichtung.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/produktliste.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxenumfields.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/combinationtree.h"
#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/orderoptionranges.h"
#include "catalogue/pricing/preisgruppen.h"

#include "catalogue/types/valueroutines.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

// The parts are created here once, because the other methods use them without a null check: IsEt
// asks the colour list, the option-group methods the id list, and ClearData empties several of
// them. Whether the parts get object ids follows the coating's own creation setting.
Tvsk6DataBeschichtung::Tvsk6DataBeschichtung(const TVskxCreate &aCreate) : Tvsk6DataProdukt(aCreate) {
    const bool ids = aCreate.CreateObjectId();
    fOptionGroupIds = NewPart<Tvsk6DataIdList>(ids);
    fOptionGroupIds->SetXmlTagname(QStringLiteral("OGIDS"));
    fOrderOptionsSf6 = NewPart<Tvsk6DataOrderOptionsSf6>(ids);
    fOrderOptionsRK7 = NewPart<TvskxDataOrderOptionAssignment>(ids);
    fOrderOptionRanges = NewPart<TvskxDataOrderOptionRangeAssignment>(ids);
    // Works on the three parts above through raw pointers, so they have to exist first and must
    // not be replaced while this object lives.
    fOrderOptions = std::make_unique<Tvsk6DataOrderOptionsSf6Rk7>(fOrderOptionsSf6.get(), fOrderOptionsRK7.get(),
                                                                 fOrderOptionRanges.get());
    fFormelZuweisung = NewPart<Tvsk6DataFormelZuweisung>(ids);
    fFarbListe = NewList<Tvsk6DataFarbListe>();
    fBeschichtungsPreisListe = NewList<Tvsk6DataBeschichtungspreisListe>();
    fOptionPriceGroupMatchingListe = NewList<TvskXDataOptionPriceGroupMatchingListe>();
    CreateInfo(ids);
    fvsk6StringsSf6SonderpreisGlasEDVCodes = NewPart<Tvsk6DataStringDictionary>(ids);
    // XmlFields lists this part under the same name, so a new name belongs in both places. Within
    // the part an "EDV" element is one lens code, while "EDV" directly under the coating is read
    // as code number 1.
    fvsk6StringsSf6SonderpreisGlasEDVCodes->SetXmlTagname(QStringLiteral("SOPR"));
    fvsk6StringsSf6SonderpreisGlasEDVCodes->SetXmlSubTagName(QStringLiteral("EDV"));
}

Tvsk6DataBeschichtung::~Tvsk6DataBeschichtung() = default;

Tvsk6DataBeschichtungsliste *Tvsk6DataBeschichtung::ParentBeschichtungsliste() const {
    return jx_cast<Tvsk6DataBeschichtungsliste>(Parent());
}

// This method and the two below differ in where the code list comes from: the group, the address
// with its export-group update, or the address's local list. Each hands out a non-const reference,
// so a caller can change the list although the methods are const.
Tvsk6DataLieferbareCodes &Tvsk6DataBeschichtung::LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const {
    return aGruppe.LieferbareBeschichtungen();
}

Tvsk6DataLieferbareCodes &Tvsk6DataBeschichtung::LieferbarkeitMitExportgruppen(Tvsk6DataAdresse &aAdresse) const {
    return aAdresse.LieferbareBeschichtungenMitExportgruppenupdate();
}

Tvsk6DataLieferbareCodes &Tvsk6DataBeschichtung::LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const {
    return aAdresse.LieferbareBeschichtungenLokal();
}

// ---------------------------------------------------------------- codes and designations

void Tvsk6DataBeschichtung::SetEdvCode(int aIndex, const QString &NeuEdv) {
    if (!BezeichnungsNrIsValid(aIndex)) return;
    const QString alt = fEDVCode.Value[aIndex];
    // References from outside use code number 1, so a real change of it is carried to them.
    // Changing "ET1" to "et1" is not one, since the comparison ignores case, and a first code
    // replacing an empty one has no references to rename. The codes with other numbers are simply
    // stored.
    if (aIndex == 1 && !alt.isEmpty() && !SameTextAscii(alt, NeuEdv))
        if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) {
            // Combination rows and the option codes of templates and trees first.
            root->KombinationsListe().ChangeBeschEDVCode(alt, NeuEdv);
            root->CombinationNodeContainerTemplates().ChangeOptionCode(alt, NeuEdv);
            root->CombinationTreeList().ChangeOptionCode(alt, NeuEdv);
            root->Beschichtungsliste().ChangeBeschEDVCodeReferences(alt, NeuEdv);
        }
    // Stored last, so the coating still carries its old code while the references are being
    // renamed.
    fEDVCode.Value[aIndex] = NeuEdv;
}

// Skips the renaming done by SetEdvCode: combination rows and option codes keep the old code, and
// the caller has to see to them.
void Tvsk6DataBeschichtung::SetEDVCodeNoKombichange(const QString &Value) { fEDVCode.Value[1] = Value; }

QString Tvsk6DataBeschichtung::GetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz) const {
    if (!BezeichnungsNrIsValid(aIndex)) return QString();
    // The generated text does not depend on aIndex, so a surcharge answers with the same
    // designation for every valid number.
    if (IsPrismaOrZylinder()) return PrismaZylinderBezeichnung(GetEDVCode(1), aLangKurz);
    return Tvsk6DataProdukt::GetBezeichnung(aIndex, aLangKurz);
}

void Tvsk6DataBeschichtung::SetBezeichnung(int aIndex, TBezeichnungLangKurz aLangKurz, const QString &Value) {
    // For a surcharge the text is dropped without a sign, since GetBezeichnung would not show it
    // anyway. Code number 1 must therefore be set before the designations for this test to see the
    // right kind.
    if (!IsPrismaOrZylinder()) Tvsk6DataProdukt::SetBezeichnung(aIndex, aLangKurz, Value);
}

QString Tvsk6DataBeschichtung::GetGruppenBezeichnung(int aIndex) const {
    return BezeichnungsNrIsValid(aIndex) ? fGruppenBezeichnung.Value[aIndex] : QString();
}

void Tvsk6DataBeschichtung::SetGruppenBezeichnung(int aIndex, const QString &Value) {
    // A number out of range is ignored, just as the getter answers it with an empty text.
    if (BezeichnungsNrIsValid(aIndex)) fGruppenBezeichnung.Value[aIndex] = Value;
}

QString Tvsk6DataBeschichtung::GetBezeichnungCommercial(int aIndex) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnungCommercial.Value[aIndex] : QString();
}

void Tvsk6DataBeschichtung::SetBezeichnungCommercial(int aIndex, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnungCommercial.Value[aIndex] = Value;
}

QString Tvsk6DataBeschichtung::EdvCodeBezeichnung(int aIndex, int aMinLengthEdvCode, const QString &aSeparator) const {
    // The code is brought to a fixed width by adding blanks and cutting: "ET1" with width 5
    // becomes "ET1  ", but "ABCDEFG" becomes "ABCDE". So a code longer than the width is
    // shortened. qMax is needed because QString::left returns the whole text for a negative
    // length.
    return (GetEDVCode(aIndex) + QStringLiteral("       ")).left(qMax(aMinLengthEdvCode, 0)) + aSeparator +
           GetBezeichnung(aIndex, blkLang);
}

QString Tvsk6DataBeschichtung::EdvCodeBezeichnung(int aIndex, const QString &aSeparator) const {
    return GetEDVCode(aIndex) + aSeparator + GetBezeichnung(aIndex, blkLang);
}

// Builds the text from the limits in the catalogue's prism and cylinder table, so a changed limit
// shows at once in all surcharge designations. Without a root there is no table and the text stays
// empty.
QString Tvsk6DataBeschichtung::PrismaZylinderBezeichnung(const QString &aEdvCode, TBezeichnungLangKurz aLangKurz) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return QString();
    const Tvsk6DataPrismenCylinder &pc = root->PrismenCylinder();
    // The codes are compared case-sensitively below, so the code is raised to upper case first.
    const QString code = aEdvCode.toUpper();
    const bool lang = aLangKurz == blkLang;
    const auto n = [](int aValue) { return QString::number(aValue); };
    const int prismen[] = {pc.PG1(), pc.PG2(), pc.PG3(), pc.PG4(), pc.PG5()};
    // The position in the code list selects the limit: 0 to 4 stand for "up to" PG1 to PG5, 5 for
    // "above" PG5. If PG2 is 3, position 1 gives the short text "Pri bis 3". The order of
    // vsk6PrismaCodes must therefore match the array above; -1 for an unlisted code falls through
    // to the cylinder tests.
    const int p = vsk6PrismaCodes().indexOf(code);
    if (p >= 0 && p < 5)
        return lang ? LanguageText(vsk6Lng000_Prismabis) + QLatin1Char(' ') + n(prismen[p]) + QStringLiteral(" cm/m")
                    : QStringLiteral("Pri bis ") + n(prismen[p]);
    if (p == 5)
        return lang ? LanguageText(vsk6Lng000_Prismaueber) + QLatin1Char(' ') + n(pc.PG5()) + QStringLiteral(" cm/m")
                    : QStringLiteral("Pri über ") + n(pc.PG5());
    // The three cylinder ranges join without a gap: Z1 runs from ZB to ZG1, Z2 from ZG1 to ZG2,
    // and Z3 starts above ZG2. With ZG1 = 4 and ZG2 = 6 the long text of Z2 is "Zylinder über 4
    // bis 6 dpt" and the short one "Zyl bis 6".
    if (code == QLatin1String("Z1"))
        return lang ? QStringLiteral("Zylinder über ") + n(pc.ZB()) + QStringLiteral(" bis ") + n(pc.ZG1()) +
                          QStringLiteral(" dpt")
                    : QStringLiteral("Zyl bis ") + n(pc.ZG1());
    if (code == QLatin1String("Z2"))
        return lang ? QStringLiteral("Zylinder über ") + n(pc.ZG1()) + QStringLiteral(" bis ") + n(pc.ZG2()) +
                          QStringLiteral(" dpt")
                    : QStringLiteral("Zyl bis ") + n(pc.ZG2());
    if (code == QLatin1String("Z3"))
        return lang ? LanguageText(vsk6Lng000_Cylinderueber) + QLatin1Char(' ') + n(pc.ZG2()) + QStringLiteral(" dpt")
                    : QStringLiteral("Zyl über ") + n(pc.ZG2());
    // Reached by codes that are neither a listed prism nor Z1 to Z3; they have no generated text.
    return QString();
}

namespace {
// The non-empty texts of all materials in material order, each followed by CR LF.
QString JoinSf4(const std::array<QString, emTrivex + 1> &aTexts) {
    // The last text is followed by a line break too: "A" and "B" give two complete lines. Empty
    // texts leave no blank line, so the position of a line does not tell its material.
    QString text;
    for (const QString &t : aTexts)
        if (!t.isEmpty()) text += t + QStringLiteral("\r\n");
    return text;
}
} // namespace

QString Tvsk6DataBeschichtung::SF4EdvCodes() const { return JoinSf4(fSf4Edv); }
QString Tvsk6DataBeschichtung::SF4Bezeichnungen() const { return JoinSf4(fSf4Bezeichnung); }

// ---------------------------------------------------------------- kind and features

bool Tvsk6DataBeschichtung::IsPrisma() const { return vsk6IsPrismaCode(GetEDVCode(1)); }
bool Tvsk6DataBeschichtung::IsZylinder() const { return vsk6IsZylinderCode(GetEDVCode(1)); }

bool Tvsk6DataBeschichtung::IsEt(bool EtNurOhneFarbeintraege) const {
    // With EtNurOhneFarbeintraege set, an antireflection coating that has colour entries does not
    // count; without it the entries make no difference.
    if (fEntspiegelung == etkeine) return false;
    return !(EtNurOhneFarbeintraege && fFarbListe->FarbeintraegeVorhanden());
}

// Gives one type by priority: antireflection before colour before prism or cylinder. A coating
// with both fEntspiegelung and fFarbe set is btEt here, whereas BeschichtungsTypSet can hold
// several types at once. The order of the tests is the rule, so moving them changes the answer.
Tvsk6BeschichtungsTyp Tvsk6DataBeschichtung::BeschichtungsTyp() const {
    if (fEntspiegelung != etkeine) return btEt;
    if (fFarbe != faKeine) return btFarbe;
    if (IsPrismaOrZylinder()) return btPrismaCylinder;
    return BtSonstiges;
}

Tvsk6BeschichtungsTypSet Tvsk6DataBeschichtung::BeschichtungsTypSet() const {
    Tvsk6BeschichtungsTypSet set;
    if (IsFarbe()) set.Include(btFarbe);
    // Called with false so that colour entries do not hide the antireflection type; this is the
    // same test BeschichtungsTyp makes.
    if (IsEt(false)) set.Include(btEt);
    if (IsSonstiges()) set.Include(BtSonstiges);
    if (IsPrismaOrZylinder()) set.Include(btPrismaCylinder);
    return set;
}

// Two coatings exclude each other when both bring the same feature, even in different variants:
// two hard layers clash whatever their fHart values are. A hard layer and a clean layer without
// other common features go together. It follows that a coating with one of these features does not
// fit itself. fFarbe takes no part in the test, and without a second coating nothing can clash.
bool Tvsk6DataBeschichtung::ZusammenLieferbar(const Tvsk6DataBeschichtung *aBesch2) const {
    if (!aBesch2) return true;
    // Asks one feature of both coatings. The parameter is generic because each call passes a
    // lambda of its own type.
    const auto both = [&](auto aHas) { return aHas(*this) && aHas(*aBesch2); };
    return !(both([](const Tvsk6DataBeschichtung &b) { return b.fEntspiegelung != etkeine; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fPhototrop; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fHart != hasNein; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fClean != clsNein; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fUV; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fVerspiegelung; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fAbweichendeDurchbiegung; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fAbweichendeAddition; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fWirkungAusserhalbLieferbereich; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fDezentration; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fPrismatischerHoehenausgleich; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fMattieren; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fBeschichtungEntfernen; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fBiTorischeGlaeser; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fPolarisierend; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fKontraststeigernd; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fWellenfrontoptimierung; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fBranding; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fBlaulichtfilter; }) ||
             both([](const Tvsk6DataBeschichtung &b) { return b.fAussenTorischeGlaeser; }));
}

// A surcharge has no bonus setting of its own: the catalogue's prism or cylinder flag answers for
// all of them, and fBonusfaehig is passed over.
Tvsk6OptionBonusfaehig Tvsk6DataBeschichtung::GetBonusfaehig() const {
    // Without root the table is missing: the stored value answers.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return fBonusfaehig;
    if (IsPrisma()) return root->PrismenCylinder().PrismaIsBonusfaehig() ? bfJa : bfNein;
    if (IsZylinder()) return root->PrismenCylinder().CylinderIsBonusfaehig() ? bfJa : bfNein;
    return fBonusfaehig;
}

bool Tvsk6DataBeschichtung::Lieferbar(TDateTime aDatum) const {
    return vsk6IstLieferbarAmDatum(aDatum, fLieferbarAb, fLieferbarBis);
}

// ---------------------------------------------------------------- option groups

int Tvsk6DataBeschichtung::OptionGroupIdByIndex(int aIndex) const {
    // With no ids the upper bound is -1, so every index is refused, 0 included.
    CheckIndexRange(aIndex, 0, OptionGroupIdCount() - 1, QStringLiteral("Tvsk6DataBeschichtung.OptionGroupIdByIndex"));
    return fOptionGroupIds->IdList()[aIndex];
}

void Tvsk6DataBeschichtung::AddOptionGroupId(int aId) {
    // Keeps the ids unique in the order they were first added: adding 7, 3, 7 leaves 7, 3. Reading
    // the single ids of older files relies on this as well.
    if (!ContainsOptionGroupId(aId)) fOptionGroupIds->IdList().append(aId);
}

// ---------------------------------------------------------------- special-price lenses

QStringList Tvsk6DataBeschichtung::Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(
    Tvsk6DataAdresse *aAdresse) const {
    return fOptionPriceGroupMatchingListe->GetSf6SonderPreisGlasEDVCodes(aAdresse);
}

QString Tvsk6DataBeschichtung::Sf6SonderpreisGlasEDVCodesAsString(Tvsk6DataAdresse *aAdresse) const {
    return LinesToText(Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse));
}

int Tvsk6DataBeschichtung::Sf6SonderpreisGlasEDVCodesCount(Tvsk6DataAdresse *aAdresse) const {
    return int(Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse).size());
}

void Tvsk6DataBeschichtung::SonderpreisGlasNamenToStrings(Tvsk6DataAdresse *aAdresse, QStringList &aStrings) const {
    aStrings.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    for (const QString &code : Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse)) {
        const QString name = root->Glasliste().GlasnameByEdvCode(code, 1, blkLang);
        // Codes without a lens name in this catalogue are left out, so the list can be shorter
        // than Sf6SonderpreisGlasEDVCodesCount says and its positions do not match the codes.
        if (!name.isEmpty()) aStrings.append(name);
    }
}

bool Tvsk6DataBeschichtung::HasSonderPreisGlas(Tvsk6DataAdresse *aAdresse, const QString &aGlasEdv) const {
    // An empty code is refused before the search, so an empty entry among the codes cannot match
    // it.
    if (aGlasEdv.isEmpty()) return false;
    return ContainsTextAscii(Sf6SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(aAdresse), aGlasEdv);
}

void Tvsk6DataBeschichtung::SetSf6ImportSonderpreisGlasNamen(const QStringList &aGlasnamenSl) {
    // Emptied before the root is asked for: without a root the earlier codes are gone and nothing
    // replaces them.
    fvsk6StringsSf6SonderpreisGlasEDVCodes->Clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    for (const QString &name : aGlasnamenSl) {
        // Searches by long designation number 1, the same text SonderpreisGlasNamenToStrings puts
        // out, so names listed there can be handed in here. A name no lens carries is skipped.
        const QString code = root->Glasliste().GlasEdvCodeByName(name, 1, blkLang);
        if (!code.isEmpty()) fvsk6StringsSf6SonderpreisGlasEDVCodes->Add(code);
    }
}

// ---------------------------------------------------------------- custom order

void Tvsk6DataBeschichtung::SetCustomSortOrderId(int aValue) {
    // The new number is stored first, because the renumbering that follows starts from the numbers
    // the coatings carry.
    fCustomSortOrderId = aValue;
    DoSortCustomSortOrderId();
}

void Tvsk6DataBeschichtung::DoSortCustomSortOrderId() {
    Tvsk6DataBeschichtungsliste *liste = ParentBeschichtungsliste();
    // Without a list, or while the list does not allow resorting, the number stays exactly as it
    // was set, and duplicates in the list are possible until the next renumbering.
    if (!liste || !liste->CustomSortOrderIdCanResort()) return;
    // The callback writes the field directly. Going through SetCustomSortOrderId would start
    // another renumbering for each coating that gets a number.
    VskxRenumberCustomOrder(*liste, this,
                            [](Tvsk6DataBeschichtung &aBesch, int aNr) { aBesch.fCustomSortOrderId = aNr; });
}

// ---------------------------------------------------------------- attribute texts

QString Tvsk6DataBeschichtung::AbweichendeAdditionStr(bool jn) const {
    // The yes-no texts from here on pass the field, jn and the translated feature name to
    // BoolAttributeStr, so the form of the answer is settled in one place. A new flag needs such a
    // method besides its entries in ClearData, AssignBulkEditData and XmlFields.
    return BoolAttributeStr(fAbweichendeAddition, jn, LanguageText(vsk6Lng000_abweichendeAddition));
}
QString Tvsk6DataBeschichtung::AbweichendeDurchbiegungStr(bool jn) const {
    return BoolAttributeStr(fAbweichendeDurchbiegung, jn, LanguageText(vsk6Lng000_abweichendeDurchbiegung));
}
QString Tvsk6DataBeschichtung::AussenTorischeGlaeserStr(bool jn) const {
    return BoolAttributeStr(fAussenTorischeGlaeser, jn, LanguageText(vsk6Lng000_aussentorischeGlaeser));
}
QString Tvsk6DataBeschichtung::BeschichtungEntfernenStr(bool jn) const {
    return BoolAttributeStr(fBeschichtungEntfernen, jn, LanguageText(vsk6Lng000_Beschichtungentfernen));
}
QString Tvsk6DataBeschichtung::BiTorischeGlaeserStr(bool jn) const {
    return BoolAttributeStr(fBiTorischeGlaeser, jn, LanguageText(vsk6Lng000_BiTorischeGlaeser));
}
QString Tvsk6DataBeschichtung::DezentrationStr(bool jn) const {
    return BoolAttributeStr(fDezentration, jn, LanguageText(vsk6Lng000_Dezentration));
}
QString Tvsk6DataBeschichtung::KontraststeigerndStr(bool jn) const {
    return BoolAttributeStr(fKontraststeigernd, jn, LanguageText(vsk6Lng000_Kontraststeigernd));
}
QString Tvsk6DataBeschichtung::MattierenStr(bool jn) const {
    return BoolAttributeStr(fMattieren, jn, LanguageText(vsk6Lng000_Mattieren));
}
QString Tvsk6DataBeschichtung::OnlinebestellungStr(bool jn) const {
    return BoolAttributeStr(fOnlinebestellung, jn, LanguageText(vsk6Lng000_Onlinebestellung));
}
QString Tvsk6DataBeschichtung::PhototropStr(bool jn) const {
    return BoolAttributeStr(fPhototrop, jn, LanguageText(vsk6Lng000_Phototrop));
}
QString Tvsk6DataBeschichtung::PolarisierendStr(bool jn) const {
    return BoolAttributeStr(fPolarisierend, jn, LanguageText(vsk6Lng000_Polarisierend));
}
QString Tvsk6DataBeschichtung::PrismatischerHoehenausgleichStr(bool jn) const {
    return BoolAttributeStr(fPrismatischerHoehenausgleich, jn, LanguageText(vsk6Lng000_prismatischerHoehenausgleich));
}
QString Tvsk6DataBeschichtung::UVStr(bool jn) const { return BoolAttributeStr(fUV, jn, LanguageText(vsk6Lng000_UV)); }
QString Tvsk6DataBeschichtung::VersicherungStr(bool jn) const {
    return BoolAttributeStr(fVersicherung, jn, LanguageText(vsk6Lng000_Versicherung));
}
QString Tvsk6DataBeschichtung::VerspiegelungStr(bool jn) const {
    return BoolAttributeStr(fVerspiegelung, jn, LanguageText(vsk6Lng000_Verspiegelung));
}
QString Tvsk6DataBeschichtung::WirkungAusserhalbLieferbereichStr(bool jn) const {
    return BoolAttributeStr(fWirkungAusserhalbLieferbereich, jn,
                            LanguageText(vsk6Lng000_WirkungausserhalbdesLieferbereichs));
}
QString Tvsk6DataBeschichtung::WellenfrontOptimierungStr(bool jn) const {
    return BoolAttributeStr(fWellenfrontoptimierung, jn, LanguageText(vsk6Lng000_Wellenfrontoptimierung));
}
QString Tvsk6DataBeschichtung::BlaulichtfilterStr(bool jn) const {
    return BoolAttributeStr(fBlaulichtfilter, jn, LanguageText(vsk6Lng000_Blaulichtfilter));
}
QString Tvsk6DataBeschichtung::BrandingStr(bool jn) const {
    return BoolAttributeStr(fBranding, jn, LanguageText(vsk6Lng000_Branding));
}

// The texts of the enumerated features come from name functions for each type, so a new
// enumeration value needs its name there and not here.
QString Tvsk6DataBeschichtung::AbweichendeDickeStr() const { return vsk6AbweichendeDickeNameFromTyp(fAbweichendeDicke); }
QString Tvsk6DataBeschichtung::AbweichendeDurchmesserStr() const {
    return vsk6AbweichenderDurchmesserNameFromTyp(fAbweichendeDurchmesser);
}
QString Tvsk6DataBeschichtung::AbweichendeFormStr() const { return vsk6AbweichendeFormNameFromTyp(fAbweichendeForm); }
QString Tvsk6DataBeschichtung::CleanStr() const { return vsk6CleanschichtNameFromTyp(fClean); }
QString Tvsk6DataBeschichtung::EinzelglasbestellungStr() const {
    return vsk6EinzelglasbestellungOptionsNameFromTyp(fEinzelglasbestellung);
}
QString Tvsk6DataBeschichtung::EndrandungStr() const { return vsk6EndrandungNameFromTyp(fEndrandung); }
QString Tvsk6DataBeschichtung::EntspiegelungStr() const { return vsk6EntspiegelungNameFromTyp(fEntspiegelung); }
QString Tvsk6DataBeschichtung::FarbeStr() const { return vsk6FarbeNameFromTyp(fFarbe); }
QString Tvsk6DataBeschichtung::HartStr() const { return vsk6HartschichtNameFromTyp(fHart); }
QString Tvsk6DataBeschichtung::MarkeEcoStr() const { return vsk6MarkeEcoNameFromTyp(fMarkeEco); }
QString Tvsk6DataBeschichtung::StvEinschraenkungStr() const {
    return vsk6StrasseneinschraenkungNameFromTyp(fStvEinschraenkung);
}
// Goes through GetBonusfaehig and not the field, so a surcharge shows the catalogue's setting. The
// parameter has no effect; there is one form of the text.
QString Tvsk6DataBeschichtung::BonusfaehigStr(bool) const { return vsk6OptionBonusfaehigNameFromTyp(GetBonusfaehig()); }

QString Tvsk6DataBeschichtung::DMVonStr(bool MitEinheit) const {
    return QString::number(fDMVon) + vsk6EinheitStr(MitEinheit, 1);
}
QString Tvsk6DataBeschichtung::DMbisStr(bool MitEinheit) const {
    return QString::number(fDMBis) + vsk6EinheitStr(MitEinheit, 1);
}
QString Tvsk6DataBeschichtung::SphVonStr(bool MitEinheit) const {
    return FloatToStrDecimals(2, true, false, fsphVon) + vsk6EinheitStr(MitEinheit, 2);
}
QString Tvsk6DataBeschichtung::SphbisStr(bool MitEinheit) const {
    return FloatToStrDecimals(2, true, false, fsphbis) + vsk6EinheitStr(MitEinheit, 2);
}
QString Tvsk6DataBeschichtung::UVAStr(bool MitEinheit) const { return VskxProzentStr(fUVA, MitEinheit); }
QString Tvsk6DataBeschichtung::UVBStr(bool MitEinheit) const { return VskxProzentStr(fUVB, MitEinheit); }
QString Tvsk6DataBeschichtung::UVKanteStr(bool MitEinheit) const { return VskxNanometerStr(fUVKante, MitEinheit); }

QString Tvsk6DataBeschichtung::MaterialSetStr(const QString &aSeperator, bool aKuerzelVerwenden) const {
    // Shows the materials of the price-group matchings. The set left by an SF6 import is not
    // consulted, unlike in Sf6Sicht, which falls back on it when there are no matchings.
    return vsk6MaterialSetToStringKuerzel(Sf6MaterialSetFromOptionPriceGroupMatching(), aSeperator, aKuerzelVerwenden);
}

QString Tvsk6DataBeschichtung::LieferbarAbStr() const { return VskxLieferbarAbStr(fLieferbarAb); }
QString Tvsk6DataBeschichtung::LieferbarBisStr() const { return VskxLieferbarBisStr(fLieferbarBis); }

// ---------------------------------------------------------------- bulk edit

void Tvsk6DataBeschichtung::AssignBulkEditData(const TvskxBeschichtungBulkEditData &aData) {
    // Takes over a value when its DoChange is set; the others keep what each coating had. This
    // lets one record of changes be applied to many different coatings. The fields are written
    // directly, without the setters, and nothing checks whether the resulting features fit
    // together.
    const auto apply = [](const auto &aField, auto &aTarget) {
        if (aField.DoChange) aTarget = aField.Value;
    };
    if (aData.GueltigFuerKatalogFormat.DoChange) fGueltigFuerKatalogFormat = aData.GueltigFuerKatalogFormat.Value;
    apply(aData.LieferbarAb, fLieferbarAb);
    apply(aData.LieferbarBis, fLieferbarBis);
    apply(aData.EditorFarbe, fEditorListenFarbe);
    apply(aData.MarkeEco, fMarkeEco);
    apply(aData.Entspiegelung, fEntspiegelung);
    apply(aData.Farbe, fFarbe);
    // The cast keeps the low eight bits, so the value has to lie between 0 and 255: 256 would be
    // stored as 0. The same holds for the category below.
    if (aData.Filterkategorie.DoChange) fFilterkategorie = quint8(aData.Filterkategorie.Value);
    if (aData.FilterkategorieBelichtet.DoChange) fFilterkategorieBelichtet = quint8(aData.FilterkategorieBelichtet.Value);
    apply(aData.UVKante, fUVKante);
    apply(aData.UVA, fUVA);
    apply(aData.UVB, fUVB);
    apply(aData.StvEinschraenkung, fStvEinschraenkung);
    apply(aData.sphVon, fsphVon);
    apply(aData.sphbis, fsphbis);
    apply(aData.DMVon, fDMVon);
    apply(aData.DMBis, fDMBis);
    apply(aData.Onlinebestellung, fOnlinebestellung);
    apply(aData.Phototrop, fPhototrop);
    apply(aData.UV, fUV);
    apply(aData.Verspiegelung, fVerspiegelung);
    apply(aData.AbweichendeDurchbiegung, fAbweichendeDurchbiegung);
    apply(aData.AbweichendeAddition, fAbweichendeAddition);
    apply(aData.WirkungAusserhalbLieferbereich, fWirkungAusserhalbLieferbereich);
    apply(aData.Dezentration, fDezentration);
    apply(aData.PrismatischerHoehenausgleich, fPrismatischerHoehenausgleich);
    apply(aData.Mattieren, fMattieren);
    apply(aData.BeschichtungEntfernen, fBeschichtungEntfernen);
    apply(aData.BiTorischeGlaeser, fBiTorischeGlaeser);
    apply(aData.AussenTorischeGlaeser, fAussenTorischeGlaeser);
    apply(aData.Versicherung, fVersicherung);
    apply(aData.Polarisierend, fPolarisierend);
    apply(aData.Kontraststeigernd, fKontraststeigernd);
    apply(aData.Wellenfrontoptimierung, fWellenfrontoptimierung);
    apply(aData.Branding, fBranding);
    apply(aData.Blaulichtfilter, fBlaulichtfilter);
    apply(aData.AbweichendeDurchmesser, fAbweichendeDurchmesser);
    apply(aData.AbweichendeDicke, fAbweichendeDicke);
    apply(aData.AbweichendeForm, fAbweichendeForm);
    apply(aData.Endrandung, fEndrandung);
    // For a prism or cylinder code the new value is stored but does not show while there is a
    // root, because GetBonusfaehig then answers from the catalogue.
    apply(aData.Bonusfaehig, fBonusfaehig);
    apply(aData.Clean, fClean);
    apply(aData.Einzelglasbestellung, fEinzelglasbestellung);
    apply(aData.Hart, fHart);
}

void AssignBulkEditData(const Tvsk6DataBeschichtungSimpleList &aList, const TvskxBeschichtungBulkEditData &aData) {
    // Every entry is used without a check, so the list must not hold nullptr. A coating listed
    // twice just gets the same values again.
    for (Tvsk6DataBeschichtung *besch : aList) besch->AssignBulkEditData(aData);
}

// ---------------------------------------------------------------- persistence

void Tvsk6DataBeschichtung::ClearData(bool InitData) {
    // The base class clears its share first, then the coating's own fields get their start values.
    // These are also the values a coating keeps for elements missing from a file read after this,
    // so changing a default here changes how such files are understood.
    Tvsk6DataProdukt::ClearData(InitData);
    fAussenTorischeGlaeser = fBiTorischeGlaeser = fUV = fPhototrop = false;
    fBonusfaehig = bfNein;
    fAbweichendeDicke = adiNein;
    fAbweichendeForm = afNein;
    fDezentration = false;
    fHart = hasNein;
    fEntspiegelung = etkeine;
    fEndrandung = erNein;
    fBeschichtungEntfernen = fPrismatischerHoehenausgleich = fMattieren = false;
    fStvEinschraenkung = stvokeineAngabe;
    fAbweichendeDurchmesser = aduNein;
    fFilterkategorie = 0;
    fWirkungAusserhalbLieferbereich = false;
    fFarbe = faKeine;
    fVerspiegelung = fAbweichendeDurchbiegung = false;
    fClean = clsNein;
    fUVB = fUVKante = fUVA = 0;
    fBezeichnungCommercial.Clear();
    fGruppenBezeichnung.Clear();
    fLieferbarBis = fLieferbarAb = 0;
    fFarbListe->ClearData(false);
    fAbweichendeAddition = false;
    fBeschichtungsPreisListe->ClearData(false);
    // The matchings get InitData handed on like the base class, while the colour list, the price
    // list and the formula assignment are cleared with false.
    fOptionPriceGroupMatchingListe->ClearData(InitData);
    for (QString &t : fSf4Edv) t.clear();
    for (QString &t : fSf4Bezeichnung) t.clear();
    fMarkeEco = mgStandard;
    fVersicherung = false;
    // The ranges start wide open, -99.99 to 99.99 for the sphere and 0 to 99 for the diameter.
    // Zeros would turn a coating without stated limits into one limited to a single value.
    fsphVon = -99.99;
    fsphbis = 99.99;
    fDMVon = 0;
    fDMBis = 99;
    fFormelZuweisung->ClearData(false);
    fOnlinebestellung = false;
    fEDVCodeHaus.clear();
    fKontraststeigernd = fPolarisierend = fWellenfrontoptimierung = false;
    fEditorListenFarbe = clWhite;
    fBlaulichtfilter = fBranding = false;
    fvsk6StringsSf6SonderpreisGlasEDVCodes->ClearData(false);
    // Both import flags start as true, so a file without "EMEG" or "STEG" leaves them set; an
    // element with 0 switches one off.
    FSf6ImportSpHTorEgal = FSf6ImportEinMehrEgal = true;
    // Has to be emptied because reading adds one material per "MAT" element; leftovers would mix
    // with those of the next file.
    fSf6ImportMaterialSet.Clear();
}

// Designation number N of one kind (LK: blkLang, blkKurz; 2 the group
// designation, 3 the commercial one). The long and short ones are written as
// GetBezeichnung answers them (generated for a surcharge) and read through
// SetBezeichnung.
template <int N, int LK>
struct TBeschBezeichnungField {
    // N and LK are template parameters, so the two functions below need no captured state and each
    // designation number and kind gets a pair of its own.
    static TVskxField Field(const char *aName) {
        using B = Tvsk6DataBeschichtung;
        return VskxCustom(
            aName,
            [](TVskxNode &n, const QString &t) {
                // The table belongs to the coating, so the node handed in is one and the cast
                // needs no check. Code number 1 decides in SetBezeichnung whether the text is
                // kept, so it matters whether the code has been read by then.
                B &b = static_cast<B &>(n);
                // 2 and 3 lie outside the two real language kinds. If blkLang or blkKurz ever took
                // one of these values, its texts would land in the group or commercial
                // designation.
                if constexpr (LK == 2)
                    b.fGruppenBezeichnung.Value[N] = t;
                else if constexpr (LK == 3)
                    b.fBezeichnungCommercial.Value[N] = t;
                else
                    b.SetBezeichnung(N, TBezeichnungLangKurz(LK), t);
            },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                // The group and commercial texts are written as stored, for surcharges too; the
                // long and short ones go through GetBezeichnung.
                const B &b = static_cast<const B &>(n);
                if constexpr (LK == 2)
                    w.Text(f.Name, b.fGruppenBezeichnung.Value[N], true);
                else if constexpr (LK == 3)
                    w.Text(f.Name, b.fBezeichnungCommercial.Value[N], true);
                else
                    w.Text(f.Name, b.GetBezeichnung(N, TBezeichnungLangKurz(LK)), true);
            });
    }
};

// The SF4 code and designation of one material, texts left out when empty.
template <Tvsk6Material M>
struct TBeschSf4Fields {
    // M is the index into the text array, which has a place for each material up to emTrivex.
    // XmlFields uses this for emSilikat, emKunststoff and emPolycarbonat.
    static TVskxField Edv(const char *aName) {
        return VskxCustom(
            aName, [](TVskxNode &n, const QString &t) { static_cast<Tvsk6DataBeschichtung &>(n).fSf4Edv[M] = t; },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                w.Text(f.Name, static_cast<const Tvsk6DataBeschichtung &>(n).fSf4Edv[M], true);
            });
    }
    static TVskxField Bez(const char *aName) {
        return VskxCustom(
            aName, [](TVskxNode &n, const QString &t) { static_cast<Tvsk6DataBeschichtung &>(n).fSf4Bezeichnung[M] = t; },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                w.Text(f.Name, static_cast<const Tvsk6DataBeschichtung &>(n).fSf4Bezeichnung[M], true);
            });
    }
};

// Makes the four fields of one designation number. S is joined to the prefixes as a string
// literal, so BESCH_BEZ_(3, "3") gives "B3", "KB3", "GB3" and "BC3". N and S must name the same
// number, or a text would be filed under the wrong one.
#define BESCH_BEZ_(N, S)                                                                                           \
    TBeschBezeichnungField<N, blkLang>::Field("B" S), TBeschBezeichnungField<N, blkKurz>::Field("KB" S),           \
        TBeschBezeichnungField<N, 2>::Field("GB" S), TBeschBezeichnungField<N, 3>::Field("BC" S)

const TVskxFieldTable &Tvsk6DataBeschichtung::XmlFields() const {
    using B = Tvsk6DataBeschichtung;
    // Built at the first call and then shared by all coatings, which is why the functions in it
    // get the node as a parameter and must not hold on to one object. The reference returned stays
    // valid. It extends the table of TCustomVskxObject, so whatever else a coating stores has to
    // be listed here to reach a file.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VSKX_BEZ_FIELDS(&B::fEDVCode, "EDV"),
            VskxCustom(
                "GFKF",
                [](TVskxNode &n, const QString &t) {
                    // The set of catalogue formats travels as one integer; writing uses AsInteger
                    // as the counterpart.
                    static_cast<B &>(n).fGueltigFuerKatalogFormat =
                        TvskxKatalogFormatVerwendung::EnumFromInteger(SafeStrToInt(t), false);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, static_cast<const B &>(n).fGueltigFuerKatalogFormat.AsInteger(), false);
                }),
            VskxText<&B::fEDVCodeHaus>("EDVH", true),
            BESCH_BEZ_(1, "1"),
            BESCH_BEZ_(2, "2"),
            BESCH_BEZ_(3, "3"),
            BESCH_BEZ_(4, "4"),
            BESCH_BEZ_(5, "5"),
            BESCH_BEZ_(6, "6"),
            BESCH_BEZ_(7, "7"),
            BESCH_BEZ_(8, "8"),
            BESCH_BEZ_(9, "9"),
            BESCH_BEZ_(10, "10"),
            VskxDate<&B::fLieferbarAb>("LA", TVskxDateForm::DateOnly),
            VskxDate<&B::fLieferbarBis>("LB", TVskxDateForm::DateOnly),
            VskxEnum<&B::fMarkeEco>("ME"),
            VskxEnum<&B::fEntspiegelung>("ET"),
            VskxEnum<&B::fFarbe>("FA"),
            VskxBool<&B::fPhototrop>("PH", TVskxBoolForm::Digit, true),
            VskxEnum<&B::fHart>("HA"),
            VskxEnum<&B::fClean>("CL"),
            VskxBool<&B::fUV>("UV", TVskxBoolForm::Digit, true),
            VskxBool<&B::fVerspiegelung>("VS", TVskxBoolForm::Digit, true),
            VskxEnum<&B::fEndrandung>("ER"),
            VskxEnum<&B::fAbweichendeDurchmesser>("ADU"),
            VskxEnum<&B::fAbweichendeDicke>("AD"),
            VskxBool<&B::fAbweichendeDurchbiegung>("ADB", TVskxBoolForm::Digit, true),
            VskxBool<&B::fAbweichendeAddition>("AAD", TVskxBoolForm::Digit, true),
            VskxEnum<&B::fAbweichendeForm>("AF"),
            VskxBool<&B::fWirkungAusserhalbLieferbereich>("WAL", TVskxBoolForm::Digit, true),
            VskxBool<&B::fDezentration>("DEZ", TVskxBoolForm::Digit, true),
            VskxBool<&B::fPrismatischerHoehenausgleich>("PRH", TVskxBoolForm::Digit, true),
            VskxBool<&B::fMattieren>("MATT", TVskxBoolForm::Digit, true),
            VskxBool<&B::fBeschichtungEntfernen>("BENT", TVskxBoolForm::Digit, true),
            VskxBool<&B::fBiTorischeGlaeser>("BTOR", TVskxBoolForm::Digit, true),
            VskxBool<&B::fAussenTorischeGlaeser>("ATOR", TVskxBoolForm::Digit, true),
            VskxCustom(
                "BF",
                [](TVskxNode &n, const QString &t) {
                    // The file holds the table index of the value, not the enumeration number, so
                    // reordering the enumeration does not change what existing files mean as long
                    // as the table keeps its indexes.
                    static_cast<B &>(n).fBonusfaehig = Vsk6EnumTable<Tvsk6OptionBonusfaehig>().TypFromIndex(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Writes what GetBonusfaehig answers, so a surcharge carries the catalogue's
                    // flag into the file. Read back, it lands in fBonusfaehig, which stays unused
                    // for that coating while there is a root.
                    w.Int(f.Name, Vsk6EnumTable<Tvsk6OptionBonusfaehig>().IndexFromTyp(static_cast<const B &>(n).GetBonusfaehig()),
                          false);
                }),
            VskxBool<&B::fVersicherung>("Vers"),
            VskxEnum<&B::fStvEinschraenkung>("Stvo"),
            VskxInt<&B::fFilterkategorie>("FK"),
            VskxInt<&B::fFilterkategorieBelichtet>("FKB"),
            VskxFloat<&B::fUVKante>("UVK"),
            VskxFloat<&B::fUVA>("UVA"),
            VskxFloat<&B::fUVB>("UVB"),
            VskxBool<&B::fPolarisierend>("BPOL", TVskxBoolForm::Digit, true),
            VskxBool<&B::fKontraststeigernd>("BKTS", TVskxBoolForm::Digit, true),
            VskxBool<&B::fWellenfrontoptimierung>("BWFO", TVskxBoolForm::Digit, true),
            VskxBool<&B::fBranding>("BBRA", TVskxBoolForm::Digit, true),
            VskxBool<&B::fBlaulichtfilter>("BBLA", TVskxBoolForm::Digit, true),
            VskxFloat<&B::fsphVon>("SphVon"),
            VskxFloat<&B::fsphbis>("SphBis"),
            VskxInt<&B::fDMVon>("DMVon"),
            VskxInt<&B::fDMBis>("DMBis"),
            VskxBool<&B::fOnlinebestellung>("OLB", TVskxBoolForm::Digit, true),
            VskxCustom(
                "CSNR", [](TVskxNode &n, const QString &t) { static_cast<B &>(n).SetCustomSortOrderId(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Written as stored. Reading goes through SetCustomSortOrderId and can
                    // therefore renumber the whole list if the list allows resorting at that
                    // moment.
                    w.Int(f.Name, static_cast<const B &>(n).fCustomSortOrderId, false);
                }),
            // Written from the price-group matchings, read as the import's values.
            VskxCustom(
                "EMEG", [](TVskxNode &n, const QString &t) { static_cast<B &>(n).FSf6ImportEinMehrEgal = SafeStrToInt(t) > 0; },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // The value read goes to the import flag and leaves the matchings alone; those
                    // have their own element "PGML". When a coating has no matchings, Sf6Sicht
                    // works with the import flag.
                    w.Bool(f.Name, static_cast<const B &>(n).Sf6EinMehrEgalFromOptionPriceGroupMatching(), true,
                           TVskxBoolForm::Digit);
                }),
            VskxCustom(
                "STEG", [](TVskxNode &n, const QString &t) { static_cast<B &>(n).FSf6ImportSpHTorEgal = SafeStrToInt(t) > 0; },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Follows the same pattern as "EMEG": computed from the matchings when
                    // written, kept in the import flag when read, where any number above 0 counts
                    // as true.
                    w.Bool(f.Name, static_cast<const B &>(n).Sf6SpHTorEgalFromOptionPriceGroupMatching(), true,
                           TVskxBoolForm::Digit);
                }),
            VskxCustom(
                "MAT",
                [](TVskxNode &n, const QString &t) {
                    // The element can occur several times, once per material, and each one adds to
                    // the set. ClearData must have emptied it beforehand.
                    static_cast<B &>(n).AddToSf6ImportMaterialSet(Tvsk6MaterialHelper::TypeFromIndexStr(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Writes one element per material under the same name: two materials give two
                    // "MAT" elements, an empty set gives none.
                    for (Tvsk6Material m : static_cast<const B &>(n).Sf6MaterialSetFromOptionPriceGroupMatching().Members())
                        w.Int(f.Name, Tvsk6MaterialHelper::IndexFromType(m), false);
                }),
            TBeschSf4Fields<emSilikat>::Edv("SF4EDVSil"),
            TBeschSf4Fields<emSilikat>::Bez("SF4BezSil"),
            TBeschSf4Fields<emKunststoff>::Edv("SF4EDVKun"),
            TBeschSf4Fields<emKunststoff>::Bez("SF4BezKun"),
            TBeschSf4Fields<emPolycarbonat>::Edv("SF4EDVPol"),
            TBeschSf4Fields<emPolycarbonat>::Bez("SF4BezPol"),
            VskxEnum<&B::fEinzelglasbestellung>("EGB"),
            VskxInt<&B::fEditorListenFarbe>("LIFA"),
            VskxChild<&B::fvsk6StringsSf6SonderpreisGlasEDVCodes>("SOPR"),
            VskxChild<&B::fFarbListe>("DFL"),
            VskxChild<&B::fInfo>("DINFO"),
            VskxChild<&B::fBeschichtungsPreisListe>("BPL"),
            VskxChild<&B::fFormelZuweisung>("FZU"),
            VskxChild<&B::fOrderOptionsSf6>("OROP"),
            VskxChild<&B::fOrderOptionsRK7>("OOIDS"),
            VskxOrderOptionRangeAssignment<&B::fOrderOptionRanges>(),
            VskxChild<&B::fOptionGroupIds>("OGIDS"),
            VskxChild<&B::fOptionPriceGroupMatchingListe>("PGML"),
            // Read only: a code without number and single option-group ids of older files.
            VskxCustom(
                "EDV", [](TVskxNode &n, const QString &t) { static_cast<B &>(n).SetEdvCode(1, t); }, nullptr),
            VskxCustom(
                "OGID", [](TVskxNode &n, const QString &t) { static_cast<B &>(n).AddOptionGroupId(SafeStrToInt(t)); },
                nullptr),
        });
    return table;
}

#undef BESCH_BEZ_

void Tvsk6DataBeschichtung::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // The base class handles the element first; the progress report then follows for every element
    // started, with the parent list as its context.
    TCustomVskxObject::XmlStartElement(aReader, aElement);
    LadenFortschritt(aElement, ParentBeschichtungsliste());
}

QString Tvsk6DataBeschichtung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // Uses the computed designation, so the log names a prism or cylinder surcharge by its
    // generated text. aName does not enter the text; the translated word for a coating takes its
    // place.
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Beschichtung)) + GetEDVCode(1) +
           QLatin1Char(' ') + GetBezeichnung(1, blkLang);
}
