/*
 * Implements a text item that shows one piece of lens catalogue data, chosen by a display type and
 * an extra: a name, code, power, diameter, delivery range, information line or price.
 * VSKElementAktualisieren binds the item to the document's root object and recomputes the text;
 * without that binding, catalogue lookups find nothing. Setting a string or boolean field by name
 * recomputes it too. A price is the lens price plus surcharges, which share one TSurchargeBase per
 * calculation, plus the values of other items named in a formula. The settings are stored in a
 * fixed order with a version for older documents.
 */
#include "designer/vskdata.h"

#include "designer/baseobject.h"
#include "designer/evsksettings.h"
#include "designer/pricesettings.h"
#include "designer/formulascope.h"
#include "designer/cataloguevalues.h"

#include "Pmx/container.h"
#include "Pmx/fieldtable.h"
#include "Pmx/filer.h"
#include "Pmx/pmxprocs.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/info.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/durchmesser.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"


namespace {

const QString kClass = QStringLiteral("TPmxDIVSKData");

QString NoLensPriceSuffix() { return QString::fromLatin1(TPmxDIVSKData::kNoLensPriceSuffix); }

// The extra a new display type starts with; the other types keep theirs.
TPmxVSKDataAnzeigetypZusatz ExtraForNewKind(TPmxVSKDataAnzeigetyp aTyp, TPmxVSKDataAnzeigetypZusatz aAlt) {
    // A display type reads only its own group of extras, so a left-over one would show nothing
    // useful: PmxVskATGlasstaerke, for example, gives an empty text for an extra other than its
    // three power kinds.
    switch (aTyp) {
    case PmxVskATName:
    case PmxVskATEDV: return PmxVskATZNone;
    case PmxVskATGlasstaerke: return PmxVskATZSph;
    case PmxVskATLieferbereich:
    case PmxVskATGlasBeschreibung: return PmxVskATZNr1;
    case PmxVskATInformation: return PmxVskATZInfozeile80;
    case PmxVskATPreis: return PmxVskATZPreis1;
    default: return aAlt;
    }
}

// Surcharge numbers start at 1, as in the field names, while the arrays start at 0, hence the aNr
// - 1 in the accessors.
bool IsSurchargeIndex(int aNr) { return aNr >= 1 && aNr <= TPmxDIVSKData::kZuschlagCount; }

// The surcharge keys of the lens when it is found, else the stored ones.
Tvsk6Material MaterialOf(const Tvsk6DataGlas *aGlas, Tvsk6Material aStored) {
    return aGlas ? aGlas->Material() : aStored;
}
Tvsk6BeschichtungEinMehr EinMehrOf(const Tvsk6DataGlas *aGlas, Tvsk6BeschichtungEinMehr aStored) {
    return aGlas ? vsk6BeschichtungEinMehrFromEinmehrstaerken(aGlas->EinMehrstaerken()) : aStored;
}

} // namespace

// ------------------------------------------------------------ lifecycle

TPmxDIVSKData::TPmxDIVSKData(TCreateToRead) : TPmxDIText(TCreateToRead{}) {
    SetName(QStringLiteral("VSK-Daten"));
    SetAlignment(TAlignment::taRightJustify);
}

TPmxDIVSKData::TPmxDIVSKData() : TPmxDIText() {
    SetName(QStringLiteral("VSK-Daten"));
    Settext(QStringLiteral("0.00"));
    SetAlignment(TAlignment::taRightJustify);
}

// ------------------------------------------------------------ properties

QString TPmxDIVSKData::DmSf6String() const { return Tvsk6Durchmesser::StringToSF6String(fDMSlash); }

void TPmxDIVSKData::SetDmSf6String(const QString &value) { fDMSlash = Tvsk6Durchmesser::SF6StringToString(value); }

// What the item reports can differ from fZuschlagmaterial, because a lens found in the catalogue
// decides. WriteData stores this effective value, so the stored key follows the lens once the item
// has been saved and read again. ZuschlagEinMehrstaerken works the same way.
Tvsk6Material TPmxDIVSKData::Zuschlagmaterial() const {
    return MaterialOf(fGlascode.isEmpty() ? nullptr : vsk6DataGlas(), fZuschlagmaterial);
}

Tvsk6BeschichtungEinMehr TPmxDIVSKData::ZuschlagEinMehrstaerken() const {
    return EinMehrOf(vsk6DataGlas(), fZuschlagEinMehrstaerken);
}

QString TPmxDIVSKData::GetZuschlagCode(int aNr) const {
    return IsSurchargeIndex(aNr) ? fZuschlagcode[static_cast<size_t>(aNr - 1)] : QString();
}

void TPmxDIVSKData::SetZuschlagCode(int aNr, const QString &aValue) {
    if (!IsSurchargeIndex(aNr)) return;
    QString code = aValue;
    // The "Zuschlag EDV" fields append this suffix when the item has a lens but no powers or
    // diameter. Writing such a value back must cut it off again, since prices are looked up by the
    // plain code.
    if (code.endsWith(NoLensPriceSuffix())) code.chop(NoLensPriceSuffix().size());
    fZuschlagcode[static_cast<size_t>(aNr - 1)] = code;
}

bool TPmxDIVSKData::ZuschlagAbziehen(int aNr) const {
    return IsSurchargeIndex(aNr) && fZuschlagAbziehen[static_cast<size_t>(aNr - 1)];
}

void TPmxDIVSKData::SetZuschlagAbziehen(int aNr, bool value) {
    if (IsSurchargeIndex(aNr)) fZuschlagAbziehen[static_cast<size_t>(aNr - 1)] = value;
}

// Empty slots are skipped, so a position in the result is not the surcharge number: with only
// slots 1 and 3 filled, the code of slot 3 is at index 1.
QStringList TPmxDIVSKData::ZuschlagCodeToArray() const {
    QStringList codes;
    for (const QString &code : fZuschlagcode)
        if (!code.isEmpty()) codes.append(code);
    return codes;
}

bool TPmxDIVSKData::IsGlasOhneSphCylDm() const {
    // Tests the stored strings and not their numbers, so a power group of "0" already counts as
    // given.
    return !fGlascode.isEmpty() && fPreisgruppeSph.isEmpty() && fPreisgruppeCyl.isEmpty() && fDMSlash.isEmpty();
}

int TPmxDIVSKData::PreisgruppeSphInt() const { return SafeStrToInt(fPreisgruppeSph); }
int TPmxDIVSKData::PreisgruppeCylInt() const { return SafeStrToInt(fPreisgruppeCyl); }

Tvsk6BeschichtungSphTor TPmxDIVSKData::SphTor() const {
    // The cylinder group alone decides. An empty one reads as 0 and therefore counts as spherical.
    return PreisgruppeCylInt() != 0 ? bstTorisch : bstSphaerisch;
}

QString TPmxDIVSKData::GetSphSlashCylSlashDM() {
    // Goes through the named fields, so each part appears as its field row presents it rather than
    // as it is stored.
    return GetStringField(QStringLiteral("Preisgruppe Sph")) + QLatin1Char('/') +
           GetStringField(QStringLiteral("Preisgruppe Cyl")) + QStringLiteral("   ") +
           GetStringField(QStringLiteral("Durchmesser"));
}

double TPmxDIVSKData::TextAsFloat() { return StrToFloatDotOrComma(Gettext()); }

// ------------------------------------------------------------ catalogue

Tvsk6DataGlas *TPmxDIVSKData::vsk6DataGlas() const {
    // Null before the item is bound to a root object, and callers also have to expect null for a
    // code without a lens. The search runs on each call, which is why a price calculation keeps
    // the result in TSurchargeBase.
    if (!fVsk6DesignerBaseObject) return nullptr;
    return fVsk6DesignerBaseObject->Vsk6Dataobject()->Glasliste().GlasObjectByEdvCode(fGlascode, 1);
}

namespace {
const Tvsk6DataAdresse *FirstAddress(const TVsk6DesignerBaseObject *aRoot) {
    // Maker code and maker name both come from the address at index 0; the callers handle a null
    // result.
    return aRoot ? aRoot->Vsk6Dataobject()->Adressliste().AdresseObjectByIndex(0) : nullptr;
}
} // namespace

QString TPmxDIVSKData::HerstellerCode() const {
    const Tvsk6DataAdresse *adresse = FirstAddress(fVsk6DesignerBaseObject);
    return adresse ? adresse->HerstellerCode() : QString();
}

QString TPmxDIVSKData::GetHerstellerName() const {
    const Tvsk6DataAdresse *adresse = FirstAddress(fVsk6DesignerBaseObject);
    return adresse ? adresse->Herstellername() : QString();
}

// A root object alone is not enough: without a maker code the item behaves as if it had no
// catalogue, and the field rows then show codes and placeholders.
bool TPmxDIVSKData::HasCatalogue() const { return fVsk6DesignerBaseObject && !HerstellerCode().isEmpty(); }

// ------------------------------------------------------------ prices

namespace {
// The price of a found row; a row whose price cannot be computed is no price.
template <class TRow> void PriceFromRow(const TRow *aRow, double &aPreis, bool &aOk) {
    // Without a row both outputs keep what the caller put there, so callers must preset them to 0
    // and false.
    if (!aRow) return;
    double preis = 0;
    aOk = aRow->GetPreis(preis, true) == prOK;
    aPreis = aOk ? preis : 0.0;
}
} // namespace

// An empty lens code is a valid price of 0, while a missing root object, lens or price row gives 0
// with aOk false. aBasis is filled only when a lookup is needed and stays with the caller, so that
// the surcharges that follow can reuse the lens and the price id.
void TPmxDIVSKData::LensPrice(std::optional<TSurchargeBase> &aBasis, double &aPreis, bool &aOk) {
    aPreis = 0;
    aOk = false;
    if (fGlascode.isEmpty()) {
        aOk = true;
        return;
    }
    if (!fVsk6DesignerBaseObject) return;
    if (!aBasis) aBasis = SurchargeBase();
    const Tvsk6DataGlas *glas = aBasis->Glas;
    if (!glas) return;
    const int id = aBasis->Id;
    const Tvsk6Durchmesser dm = Tvsk6Durchmesser::CreateAndEnsureDmRange(fDMSlash);
    Tvsk6DataGlasPreisListe &preise = glas->GlasPreisListe();
    const int cyl = PreisgruppeCylInt();
    Tvsk6DataGlasPreis *row = preise.GetGlaspreis(PreisgruppeSphInt(), cyl, dm, id, 0, true);
    // The second search no longer takes the sphere group and uses the cylinder group only to
    // choose between spherical and toric. With sphere group 2 and cylinder group 0, a missing
    // exact row leads to a search for a stSphaerisch row with the same diameter and price id.
    if (!row) row = preise.GetGlasPreisMitEinzelPreisgruppe(cyl == 0 ? stSphaerisch : stTorisch, dm, id, 0);
    PriceFromRow(row, aPreis, aOk);
}

void TPmxDIVSKData::GetGlasPreis(double &aPreis, bool &aOk) {
    std::optional<TSurchargeBase> basis;
    LensPrice(basis, aPreis, aOk);
}

double TPmxDIVSKData::GetGlasPreis() {
    // A price that cannot be found comes back as 0, just like a real price of 0; a caller that
    // must tell them apart needs the overload with aOk.
    double preis = 0;
    bool ok = false;
    GetGlasPreis(preis, ok);
    return preis;
}

TPmxDIVSKData::TSurchargeBase TPmxDIVSKData::SurchargeBase() {
    // Collects what stays the same for the lens and its surcharges within one calculation. Key is
    // left empty here, because ZuschlagPreis builds it when the first surcharge needs it. Without
    // a root object only Preisfeld is set.
    TSurchargeBase basis;
    basis.Preisfeld = IndexFromPmxVskATZPreis(fAnzeigetypZusatz);
    if (fVsk6DesignerBaseObject) {
        basis.Id = fVsk6DesignerBaseObject->Preiszuordnung()->PreisbezeichnungsIdFromAktivemPreis(basis.Preisfeld);
        basis.Glas = vsk6DataGlas();
    }
    return basis;
}

void TPmxDIVSKData::ZuschlagPreis(TSurchargeBase &aBasis, const QString &aCode, double &aPreis, bool &aOk) {
    aPreis = 0;
    // An empty code is a valid surcharge of 0, so unused slots do not count as failed prices.
    aOk = aCode.isEmpty();
    if (aOk || !fVsk6DesignerBaseObject) return;
    Tvsk6DataBeschichtung *besch =
        fVsk6DesignerBaseObject->Vsk6Dataobject()->Beschichtungsliste().BeschichtungsObjectByEdvCode(aCode, 1);
    if (!besch) return;
    Tvsk6DataBeschichtungspreisListe &preise = besch->BeschichtungsPreisListe();
    // The key depends on the lens and on this item's settings, not on the surcharge code, so it is
    // built once and reused for the other slots. A basis must therefore not be kept across a
    // change of the lens code, the power groups or the stored surcharge keys.
    if (!aBasis.Key)
        aBasis.Key = TvskxBeschichtungsPreisSf6Prop::create(MaterialOf(aBasis.Glas, fZuschlagmaterial), SphTor(),
                                                            EinMehrOf(aBasis.Glas, fZuschlagEinMehrstaerken), fGlascode);
    const TvskxBeschichtungsPreisSf6Prop &key = *aBasis.Key;
    Tvsk6DataBeschichtungspreis *row = preise.GetBeschichtungspreisEgalVerwenden(QString(), key, aBasis.Id, true);
    // A price specific to this lens goes before the general one, which is searched for only when
    // the first search finds nothing. If the key names no lens, the first search already was the
    // general one and is not repeated.
    if (!row && !key.SonderPreisGlasEDV.isEmpty()) {
        // The lens code is cleared in a copy, since the key in aBasis is still needed unchanged
        // for the remaining surcharges.
        TvskxBeschichtungsPreisSf6Prop allgemein = key;
        allgemein.SonderPreisGlasEDV.clear();
        row = preise.GetBeschichtungspreisEgalVerwenden(QString(), allgemein, aBasis.Id, true);
    }
    PriceFromRow(row, aPreis, aOk);
}

void TPmxDIVSKData::GetZuschlagPreis(const QString &aCode, double &aPreis, bool &aOk) {
    aPreis = 0;
    aOk = false;
    // With an empty code the price is 0 whatever the basis holds, so the lens and price id lookups
    // of SurchargeBase are spared.
    TSurchargeBase basis = aCode.isEmpty() ? TSurchargeBase{IndexFromPmxVskATZPreis(fAnzeigetypZusatz)}
                                           : SurchargeBase();
    ZuschlagPreis(basis, aCode, aPreis, aOk);
}

double TPmxDIVSKData::GetZuschlagPreis(const QString &aCode) {
    double preis = 0;
    bool ok = false;
    GetZuschlagPreis(aCode, preis, ok);
    return preis;
}

double TPmxDIVSKData::GlasUndZuschlagPreis() {
    double preis = 0;
    bool ok = false;
    std::optional<TSurchargeBase> basis;
    LensPrice(basis, preis, ok);
    // Outside a preview the background turns red while the lens price is missing, and the same
    // call takes the mark off once it is found. Surcharges do not influence it. An item without a
    // parent container counts as not in a preview.
    if (!(ParentContainer() && ParentContainer()->IsPreview())) {
        SetHilightBackground(!ok);
        if (!ok) SetHilightBackgroundColor(RGBToColor(255, 0, 0));
    }
    // Surcharges count when there is a lens price, when no lens is given, or when the lens has
    // neither a diameter nor powers, so that the item can show a surcharge alone. A lens with
    // diameter "65" but no price therefore gives 0, not a sum made up of surcharges only.
    const bool mitZuschlaegen = !doubZero(preis) || fGlascode.isEmpty() ||
                                (fDMSlash.isEmpty() && PreisgruppeSphInt() == 0 && PreisgruppeCylInt() == 0);
    if (!mitZuschlaegen) return preis;
    // LensPrice returns before filling the basis when there is no lens code or no root object.
    if (!basis) basis = SurchargeBase();
    for (int n = 1; n <= kZuschlagCount; ++n) {
        double zuschlag = 0;
        bool zuschlagOk = false;
        // The success flag is not evaluated here: a surcharge that cannot be priced enters the sum
        // as 0, and PreisOK is the method that reports it.
        ZuschlagPreis(*basis, fZuschlagcode[static_cast<size_t>(n - 1)], zuschlag, zuschlagOk);
        preis += CountedSurcharge(n, zuschlag);
    }
    return preis;
}

bool TPmxDIVSKData::PreisOK(QString &aFehlertext) {
    // Collects the failing parts by name, each followed by a blank: a missing lens price and a
    // failing second surcharge give "Glaspreis Option2 ". The surcharges are checked even when the
    // lens price fails, unlike in GlasUndZuschlagPreis.
    aFehlertext.clear();
    double preis = 0;
    bool ok = false;
    std::optional<TSurchargeBase> basis;
    LensPrice(basis, preis, ok);
    if (!ok) aFehlertext += QStringLiteral("Glaspreis ");
    for (int n = 1; n <= kZuschlagCount; ++n) {
        const QString &code = fZuschlagcode[static_cast<size_t>(n - 1)];
        if (code.isEmpty()) continue;
        if (!basis) basis = SurchargeBase();
        ZuschlagPreis(*basis, code, preis, ok);
        if (!ok) aFehlertext += QStringLiteral("Option") + QString::number(n) + QLatin1Char(' ');
    }
    return aFehlertext.isEmpty();
}

bool TPmxDIVSKData::PreisOK() {
    QString text;
    return PreisOK(text);
}

// ------------------------------------------------------------ formula

QStringList SplitDelimitedText(const QString &aText, QChar aDelimiter) {
    // Blanks separate tokens just as the delimiter does, so with '$' the text "a b$c" gives "a",
    // "b" and "c". Two delimiters in a row give an empty token between them.
    QStringList result;
    const QChar quote = QLatin1Char('"');
    const qsizetype n = aText.size();
    // The characters 1 to 32 count as blanks. Character 0 does not; outside quotes it ends the
    // splitting.
    const auto blank = [&](qsizetype i) { return i < n && aText[i].unicode() >= 1 && aText[i].unicode() <= 32; };
    qsizetype p = 0;
    while (blank(p)) ++p;
    while (p < n && aText[p].unicode() != 0) {
        QString token;
        if (aText[p] == quote) {
            // quoted: up to the closing quote, a doubled quote standing for one
            ++p;
            // Blanks and delimiters inside the quotes belong to the token. If the closing quote is
            // missing, the token runs to the end of the text.
            while (p < n) {
                if (aText[p] == quote) {
                    if (p + 1 < n && aText[p + 1] == quote) {
                        token += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                token += aText[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < n && aText[p].unicode() > 32 && aText[p] != aDelimiter) ++p;
            token = aText.mid(start, p - start);
        }
        result.append(token);
        while (blank(p)) ++p;
        if (p < n && aText[p] == aDelimiter) {
            // A delimiter as the very last character is followed by one more, empty token: "a$"
            // gives "a" and "".
            if (p + 1 >= n) result.append(QString());
            // Steps over the delimiter itself before the blanks behind it, so the outer loop
            // starts at the next token.
            do {
                ++p;
            } while (blank(p));
        }
    }
    return result;
}

double TPmxDIVSKData::VskFormelWert() {
    if (fVskFormel.isEmpty()) return 0;
    QString text = fVskFormel;
    // Putting a $ before each sign makes the split keep the sign with its name: "+A-B" becomes
    // "$+A$-B" and yields "", "+A" and "-B".
    text.replace(QLatin1Char('+'), QStringLiteral("$+"));
    text.replace(QLatin1Char('-'), QStringLiteral("$-"));
    double summe = 0;
    TPmxContainer *container = ParentContainer();
    for (const QString &token : SplitDelimitedText(text, QLatin1Char('$'))) {
        // Drops the empty token in front of the first $ and any name without a sign, such as the A
        // in "A+B".
        if (!token.startsWith(QLatin1Char('+')) && !token.startsWith(QLatin1Char('-'))) continue;
        const QString name = token.mid(1, 1000);
        TPmxDrawItem *item = container ? container->DrawItemByName(name) : nullptr;
        // The named item is updated first, because its shown text is what gets added. The scope
        // marks this item for that time, which stops items whose formulas name each other from
        // updating without end: when the chain returns to an item already being evaluated, the
        // other item's present text is used as it is.
        if (auto *data = jx_cast<TPmxDIVSKData>(item); data && !InFormulaEvaluation(this)) {
            const TVsk6FormulaScope scope(this);
            data->UpdateText();
        }
        // Any text item can be an operand, not only one with lens data; a name that leads to no
        // text item adds nothing.
        if (auto *textItem = jx_cast<TPmxDIText>(item)) {
            const double wert = StrToFloatDotOrComma(textItem->Gettext());
            summe += token.startsWith(QLatin1Char('+')) ? wert : -wert;
        }
    }
    return summe;
}

// ------------------------------------------------------------ text

QString TPmxDIVSKData::ComputedText() {
    // Two decimals apply as long as the item is not bound to a root object. Only the price type
    // uses the number.
    const int nachkommastellen =
        fVsk6DesignerBaseObject ? fVsk6DesignerBaseObject->EvskPreset()->Nachkommastellen() : 2;
    switch (fAnzeigetyp) {
    case PmxVskATName: {
        // The surcharge fields give names with a catalogue and plain codes without one, while
        // PmxVskATEDV below joins the stored codes. PrefixIfNotEmpty keeps empty slots from adding
        // blanks.
        QString text = GetStringField(QStringLiteral("Glas"));
        for (int n = 1; n <= kZuschlagCount; ++n)
            text += PrefixIfNotEmpty(QStringLiteral(" "), GetStringField(QStringLiteral("Zuschlag ") + QString::number(n)));
        return text;
    }
    case PmxVskATEDV: {
        QString text = fGlascode;
        for (const QString &code : fZuschlagcode) text += PrefixIfNotEmpty(QStringLiteral(" "), code);
        return text;
    }
    case PmxVskATGlasstaerke:
        switch (fAnzeigetypZusatz) {
        case PmxVskATZSph: return QString::number(PreisgruppeSphInt());
        case PmxVskATZCyl: return QString::number(PreisgruppeCylInt());
        case PmxVskATZSphCyl:
            return QString::number(PreisgruppeSphInt()) + QLatin1Char('/') + QString::number(PreisgruppeCylInt());
        default: return QString();
        }
    case PmxVskATDurchmesser: return fDMSlash;
    case PmxVskATLieferbereich: {
        if (fAnzeigetypZusatz < PmxVskATZNr1 || fAnzeigetypZusatz > PmxVskATZNr9) return QString();
        QStringList zeilen;
        if (const Tvsk6DataGlas *glas = vsk6DataGlas()) glas->WirkungsListe().WirkungsbereicheToStrings(zeilen);
        // The extras from PmxVskATZNr1 on run consecutively, so PmxVskATZNr3 picks index 2. A lens
        // with fewer lines gives an empty text.
        const int k = fAnzeigetypZusatz - PmxVskATZNr1;
        return k < zeilen.size() ? zeilen[k] : QString();
    }
    case PmxVskATGlasBeschreibung: return QString();
    case PmxVskATInformation: {
        const Tvsk6DataGlas *glas = vsk6DataGlas();
        if (!glas || fAnzeigetypZusatz < PmxVskATZInfozeile80 || fAnzeigetypZusatz > PmxVskATZInfozeile89)
            return QString();
        // Relies on the information field types and the info line extras running in the same
        // order: PmxVskATZInfozeile80 maps to iftIntern80, and the extra two places further on to
        // iftIntern80 + 2.
        const auto art = static_cast<Tvsk6InformationFieldType>(iftIntern80 + (fAnzeigetypZusatz - PmxVskATZInfozeile80));
        return glas->Info().GetInfotext(1, art);
    }
    case PmxVskATPreis: {
        QString text;
        // The formula value is added outside the multiplied price, so this item's multiplier does
        // not act on the other items' values.
        const double wert = GlasUndZuschlagPreisMalPreismultiplikator() + VskFormelWert();
        if (!(fNullAusblenden && doubZero(wert))) text = FloatToStrDecimals(nachkommastellen, false, false, wert);
        if (TPmxContainer *container = ParentContainer()) text = container->UpdateKommaSeperator(text);
        // Cleared only after the calculation, so hidden prices still update the items in the
        // formula and the background mark.
        if (fVSKPreisdatenAusblenden) text.clear();
        return text;
    }
    case PmxVskATPreisTyp:
        switch (fAnzeigetypZusatz) {
        case PmxVskATZListenEK: return QStringLiteral("Listen-EK");
        case PmxVskATZEmpfVK: return QStringLiteral("empf. VK");
        case PmxVskATZBonusEK: return QStringLiteral("Bonus-EK");
        case PmxVskATZBerechneterVK: return QStringLiteral("berechneter VK");
        case PmxVskATZBerechneterVKPlusHWL: return QStringLiteral("berechneter VK plus HWL");
        case PmxVskATZErtrag: return QStringLiteral("Ertrag");
        case PmxVskATZHWL: return QStringLiteral("HWL");
        default: return QString();
        }
    case PmxVskATPreisBezeichnung:
        if (!fVsk6DesignerBaseObject) return QString();
        return fVsk6DesignerBaseObject->EvskVorgaben()->PreisbezeichnungExt(
            fVsk6DesignerBaseObject->Preiszuordnung()->AktiverDesiPreis());
    }
    return QString();
}

void TPmxDIVSKData::UpdateText() {
    QString result;
    const bool preis = fAnzeigetyp == PmxVskATPreis;
    try {
        // If this throws, result is still empty, so the item is cleared and does not keep an
        // outdated text.
        result = ComputedText();
    } catch (...) {
        // The text computed so far is set before the error goes on.
        Settext(result);
        throw;
    }
    if (result.isEmpty()) {
        if (!(preis && fNullAusblenden)) result = QStringLiteral("??");
        if (preis && fVSKPreisdatenAusblenden) result.clear();
    }
    Settext(result);
}

void TPmxDIVSKData::VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &aContainer) {
    // Both members must be set before UpdateText, which reads them. They are kept, so a later
    // change of a field recomputes with the same root object and the same hiding of prices.
    fVsk6DesignerBaseObject = aContainer.RootObject();
    fVSKPreisdatenAusblenden = aContainer.VSKPreisdatenAusblenden();
    UpdateText();
}

// ------------------------------------------------------------ fields by name

template <class F> void TPmxDIVSKData::WithUpdateText(F aSet) {
    // Recomputes the text whether or not the setter succeeds. After a failed setter, an error of
    // the update is swallowed so that the setter's own error reaches the caller; after a
    // successful one, an error of the update goes on.
    try {
        aSet();
    } catch (...) {
        try {
            UpdateText();
        } catch (...) {
        }
        throw;
    }
    UpdateText();
}

void TPmxDIVSKData::SetStringField(const QString &aFieldName, const QString &Value) {
    WithUpdateText([&] { TPmxDIText::SetStringField(aFieldName, Value); });
}

void TPmxDIVSKData::SetBooleanField(const QString &aFieldName, bool Value) {
    WithUpdateText([&] { TPmxDIText::SetBooleanField(aFieldName, Value); });
}

namespace {
using D = TPmxDIVSKData;
using F = TPmxField<TPmxDIVSKData>;

// Only to be called once HasCatalogue has returned true, as the root object is dereferenced
// without a test.
Tvsk6Dataobject &Catalogue(const D &i) { return *i.Vsk6DesignerBaseObject()->Vsk6Dataobject(); }
// The catalogue when codes are shown as names.
const Tvsk6Dataobject *CatalogueOrNull(D &i) { return i.HasCatalogue() ? &Catalogue(i) : nullptr; }

// The value list without a catalogue: one variable placeholder.
template <class V> auto WithCatalogue(const char *aOhne, V aMit) {
    // The catalogue is tested when the values are asked for, not when the row is built, because
    // one table serves items with and without a catalogue.
    return [aOhne, aMit](D &i, TStringList &l) {
        if (i.HasCatalogue()) aMit(i, l);
        else l.Add(QString::fromUtf8(aOhne));
    };
}

TPmxFieldRow SurchargeNameRow(int n) {
    static const char *const names[] = {"Zuschlag 1", "Zuschlag 2", "Zuschlag 3", "Zuschlag 4", "Zuschlag 5"};
    return F(names[n - 1], FtString)
        .String(
            [n](D &i) {
                // Getter and setter switch between name and code by the same test: with a
                // catalogue the field holds names and the slot codes, without one the text is
                // passed through unchanged in both directions.
                const QString code = i.GetZuschlagCode(n);
                return i.HasCatalogue() ? Catalogue(i).Beschichtungsliste().BeschichtungsNameByEdvCode(code) : code;
            },
            [n](D &i, const QString &v) {
                i.SetZuschlagCode(n, i.HasCatalogue()
                                         ? Catalogue(i).Beschichtungsliste().BeschichtungsEdvCodeByName(v, 1, QString())
                                         : v);
            })
        .Values(WithCatalogue("Zuschlag Variable 1", [](D &i, TStringList &l) {
            TStringList namen;
            Catalogue(i).Beschichtungsliste().AlleBeschichtungsnamenToStrings(
                namen, false, kfRk7Sf6, kVsk6AlleMaterialien, kVsk6AlleBeschichtungsTypen, 0, false, false, QString(),
                false);
            l.AddStrings(namen);
        }));
}

TPmxFieldRow SurchargeCodeRow(int n) {
    static const char *const names[] = {"Zuschlag EDV 1", "Zuschlag EDV 2", "Zuschlag EDV 3", "Zuschlag EDV 4",
                                        "Zuschlag EDV 5"};
    return F(names[n - 1], FtString)
        .String(
            [n](D &i) {
                const QString code = i.GetZuschlagCode(n);
                // The suffix is added for display only, while the slot keeps the code as it is.
                return !code.isEmpty() && i.IsGlasOhneSphCylDm() ? code + NoLensPriceSuffix() : code;
            },
            [n](D &i, const QString &v) { i.SetZuschlagCode(n, v); })
        .Values(WithCatalogue("Zuschlag Variable 1", [](D &i, TStringList &l) {
            QStringList codes;
            Catalogue(i).Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(codes, false, kfRk7Sf6,
                                                                                 kVsk6AlleMaterialien);
            l.AddStrings(codes);
        }));
}

TPmxFieldRow SurchargeDeductRow(int n) {
    static const char *const names[] = {"Zuschlag abziehen 1", "Zuschlag abziehen 2", "Zuschlag abziehen 3",
                                        "Zuschlag abziehen 4", "Zuschlag abziehen 5"};
    return F(names[n - 1], FtBoolean)
        .Boolean([n](D &i) { return i.ZuschlagAbziehen(n); }, [n](D &i, bool v) { i.SetZuschlagAbziehen(n, v); });
}

void ExtraKindValues(D &i, TStringList &l) {
    // Both ends are included, which requires the extras of each group to follow one another in the
    // enumeration.
    const auto run = [&l](TPmxVSKDataAnzeigetypZusatz aVon, TPmxVSKDataAnzeigetypZusatz aBis) {
        for (int z = aVon; z <= aBis; ++z) l.Add(StringFromPmxVskATZ(static_cast<TPmxVSKDataAnzeigetypZusatz>(z)));
    };
    switch (i.AnzeigeTyp()) {
    case PmxVskATGlasstaerke: run(PmxVskATZSph, PmxVskATZSphCyl); break;
    case PmxVskATLieferbereich:
    case PmxVskATGlasBeschreibung: run(PmxVskATZNr1, PmxVskATZNr9); break;
    case PmxVskATInformation: run(PmxVskATZInfozeile80, PmxVskATZInfozeile89); break;
    case PmxVskATPreis:
    case PmxVskATPreisTyp: run(PmxVskATZPreis1, PmxVskATZPreis5); break;
    // Display types without an extra, such as PmxVskATName, raise here instead of giving an empty
    // list.
    default: throw Exception(kClass + QStringLiteral(".GetStringFieldVorgaben -> AnzeigeTyp nicht definiert"));
    }
}
} // namespace

const TPmxFieldTable &TPmxDIVSKData::Fields() {
    // Built once, on first use, and linked to the table of the base text item. It is shared by the
    // items of this class, so the row functions receive the item as a parameter and must not keep
    // state of their own.
    static const TPmxFieldTable table(&TPmxDIText::Fields(), {
        F("Anzeigetyp", FtString)
            .String([](D &i) { return StringFromPmxVskAT(i.fAnzeigetyp); },
                    [](D &i, const QString &v) {
                        i.fAnzeigetyp = PmxVskATFromString(v);
                        // Must follow the line above, since the extra is chosen by the new type.
                        // Whoever sets both fields by name has to set the type first, or this line
                        // replaces the extra again.
                        i.fAnzeigetypZusatz = ExtraForNewKind(i.fAnzeigetyp, i.fAnzeigetypZusatz);
                    })
            .Values([](D &, TStringList &l) {
                for (int t = 0; t < PmxVskATCount; ++t) l.Add(StringFromPmxVskAT(static_cast<TPmxVSKDataAnzeigetyp>(t)));
            }),
        F("Anzeigetyp Zusatz", FtString)
            .String([](D &i) { return StringFromPmxVskATZ(i.fAnzeigetypZusatz); },
                    [](D &i, const QString &v) { i.fAnzeigetypZusatz = PmxVskATZFromString(v); })
            .Values(ExtraKindValues),
        F("Null-Betrag ausblenden", FtBoolean)
            .Boolean([](D &i) { return i.fNullAusblenden; }, [](D &i, bool v) { i.fNullAusblenden = v; }),
        F("Preisgruppe Sph", FtString)
            .String([](D &i) { return i.fPreisgruppeSph; }, [](D &i, const QString &v) { i.fPreisgruppeSph = v; })
            .Values(WithCatalogue("Sph Variable 1",
                                  [](D &i, TStringList &l) {
                                   QStringList gruppen;
                                   if (const Tvsk6DataGlas *glas = i.vsk6DataGlas())
                                       glas->Preisgruppen().SphToStrings(gruppen, true);
                                   l.AddStrings(gruppen);
                                   // The empty entry offers a choice without a group. That differs
                                   // from "0", because IsGlasOhneSphCylDm tests for empty strings.
                                   l.Add(QString());
                               })),
        F("Preisgruppe Cyl", FtString)
            .String([](D &i) { return i.fPreisgruppeCyl; }, [](D &i, const QString &v) { i.fPreisgruppeCyl = v; })
            .Values(WithCatalogue("Cyl Variable 1",
                                  [](D &i, TStringList &l) {
                                   // These two groups are offered even when no lens is found.
                                   QStringList gruppen{QStringLiteral("0"), QStringLiteral("2")};
                                   if (const Tvsk6DataGlas *glas = i.vsk6DataGlas())
                                       glas->Preisgruppen().CylToStrings(gruppen, true);
                                   l.AddStrings(gruppen);
                                   l.Add(QString());
                               })),
        CatalogueLensRow<D>(CatalogueOrNull),
        CatalogueLensCodeRow<D>(CatalogueOrNull),
        CatalogueDiameterRow<D>(CatalogueOrNull, true),
        F("Zuschlag Material", FtString)
            .String([](D &i) { return vsk6MaterialNameFromTyp(i.Zuschlagmaterial()); },
                    [](D &i, const QString &v) {
                        // A name that matches none of the four materials gives emSilikat. The
                        // stored value shows an effect only while no lens is found, see
                        // Zuschlagmaterial.
                        Tvsk6Material material = emSilikat;
                        for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
                            if (SameTextAscii(v, vsk6MaterialNameFromTyp(m))) material = m;
                        i.fZuschlagmaterial = material;
                    })
            .Values([](D &, TStringList &l) {
                for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
                    l.Add(vsk6MaterialNameFromTyp(m));
            }),
        F("Zuschlag Ein-Mehrstärken", FtString)
            .String([](D &i) { return vsk6BeschichtungEinMehrNameFromTyp(i.ZuschlagEinMehrstaerken(), false); },
                    [](D &i, const QString &v) { i.fZuschlagEinMehrstaerken = vsk6BeschichtungEinMehrTypFromName(v); })
            .Values([](D &, TStringList &l) {
                for (Tvsk6BeschichtungEinMehr e : {bemEgal, bemEinstaerken, bemMehrstaerken})
                    l.Add(vsk6BeschichtungEinMehrNameFromTyp(e, false));
            }),
        SurchargeNameRow(1), SurchargeNameRow(2), SurchargeNameRow(3), SurchargeNameRow(4), SurchargeNameRow(5),
        SurchargeCodeRow(1), SurchargeCodeRow(2), SurchargeCodeRow(3), SurchargeCodeRow(4), SurchargeCodeRow(5),
        SurchargeDeductRow(1), SurchargeDeductRow(2), SurchargeDeductRow(3), SurchargeDeductRow(4), SurchargeDeductRow(5),
        F("Preismultiplikator", Ftfloat)
            .Float([](D &i) { return i.fPreismultiplikator; },
                   [](D &i, double v) {
                       i.fPreismultiplikator = v;
                       // A float field does not pass through the string and boolean setters that
                       // recompute the text, so its setter does it here.
                       i.UpdateText();
                   }),
        F("Formel VSK", FtString)
            .String([](D &i) { return i.fVskFormel; }, [](D &i, const QString &v) { i.fVskFormel = v; }),
        F("Steuercode", FtString)
            .String([](D &i) { return i.fSteuercode; }, [](D &i, const QString &v) { i.fSteuercode = v; }),
    });
    return table;
}

// ------------------------------------------------------------ record

void TPmxDIVSKData::WriteData(TWriter &Writer) {
    // The order and types of these calls are the record format, and ReadData has to follow them
    // step by step. A new field needs a higher kRecordVersion and a version test at the same place
    // in ReadData, or older documents would be read out of step.
    TPmxDIText::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    Writer.WriteInteger(qint32(CodeFromPmxVskAT(fAnzeigetyp)));
    Writer.WriteInteger(qint32(CodeFromPmxVskATZ(fAnzeigetypZusatz)));
    Writer.WriteString(fPreisgruppeSph);
    Writer.WriteString(fPreisgruppeCyl);
    Writer.WriteBoolean(fPreisZeigen);
    Writer.WriteBoolean(fNullAusblenden);
    Writer.WriteString(HerstellerCode());
    Writer.WriteString(fGlascode);
    Writer.WriteString(fDMSlash);
    // No count is written, so the number of slots is itself part of the format; the same holds for
    // the deduction flags below.
    for (const QString &code : fZuschlagcode) Writer.WriteString(code);
    // ReadData skips exactly these four strings, so the number must stay the same in both methods.
    for (int k = 0; k < 4; ++k) Writer.WriteString(QString());
    Writer.WriteInteger(qint32(vsk6MaterialIndexFromTyp(Zuschlagmaterial())));
    Writer.WriteInteger(qint32(vsk6BeschichtungEinMehrIndexFromTyp(ZuschlagEinMehrstaerken())));
    Writer.WriteFloat(fPreismultiplikator);
    Writer.WriteString(fVskFormel);
    for (bool abziehen : fZuschlagAbziehen) Writer.WriteBoolean(abziehen);
    Writer.WriteString(fSteuercode);
}

void TPmxDIVSKData::ReadData(TReader &Reader) {
    TPmxDIText::ReadData(Reader);
    // The version tells which fields follow, and members whose field is absent keep their present
    // values. A version 4 record, for example, holds the material but not the single or multi
    // strength key, the multiplier, the formula, the deduction flags or the Steuercode.
    const int version = Reader.ReadInteger();
    fAnzeigetyp = PmxVskATFromCode(Reader.ReadInteger());
    fAnzeigetypZusatz = PmxVskATZFromCode(Reader.ReadInteger());
    // price kinds of older documents: price field 1 (the HWL extra stays)
    if (fAnzeigetypZusatz >= PmxVskATZListenEK && fAnzeigetypZusatz <= PmxVskATZErtrag)
        fAnzeigetypZusatz = PmxVskATZPreis1;
    fPreisgruppeSph = Reader.ReadString();
    fPreisgruppeCyl = Reader.ReadString();
    fPreisZeigen = Reader.ReadBoolean();
    // This field stands in the middle of the record, so a version 2 record continues directly with
    // the maker code. Reading it regardless would shift what follows.
    if (version > 2) fNullAusblenden = Reader.ReadBoolean();
    Reader.ReadString(); // maker code, taken from the catalogue
    fGlascode = Reader.ReadString();
    fDMSlash = Reader.ReadString();
    for (QString &code : fZuschlagcode) code = Reader.ReadString();
    for (int k = 0; k < 4; ++k) Reader.ReadString();
    if (version > 1) {
        const int material = Reader.ReadInteger();
        // Up to version 3 the number distinguishes only two materials: 0 is emSilikat and anything
        // else emKunststoff. From version 4 it is an index, so a stored 2 means emKunststoff in
        // version 3 but goes through vsk6MaterialTypFromIndex in version 4.
        if (version <= 3) fZuschlagmaterial = material != 0 ? emKunststoff : emSilikat;
        else fZuschlagmaterial = vsk6MaterialTypFromIndex(material);
    }
    if (version > 4) fZuschlagEinMehrstaerken = vsk6BeschichtungEinMehrTypFromIndex(Reader.ReadInteger());
    if (version > 5) fPreismultiplikator = Reader.ReadFloat();
    if (version > 6) fVskFormel = Reader.ReadString();
    if (version > 7)
        for (bool &abziehen : fZuschlagAbziehen) abziehen = Reader.ReadBoolean();
    if (version > 8) fSteuercode = Reader.ReadString();
}
