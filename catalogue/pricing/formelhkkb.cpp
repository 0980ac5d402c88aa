/*
 * Prices a lens or coating row by the craft-cost scheme. From the row it finds the sibling rows
 * with the list purchase, bonus purchase and recommended selling prices, turns the lens or coating
 * into the calculators' plain codes, and passes both on with the stored rates and work-unit times.
 * The getters for a single figure run that same calculation in full on each call. Rates and times
 * are kept as XML; times still at their default are left out, so an object must be cleared before
 * it is loaded. The simplified scheme at the end only holds and stores the data of its calculator.
 */
#include "catalogue/pricing/formelhkkb.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/preisbezeichnungsliste.h"

#include "foundation/convert.h"

namespace {

// The ids of the three prices the formula reads.
struct TPriceIds {
    // The order of these fields matters: PriceIdsOf fills the struct by position.
    int ListenEk = 0;
    int BonusEk = 0;
    int EmpfVk = 0;
};

// The ids are looked up by field type for each calculation, so the scheme does not depend on how a
// catalogue numbers its price designations.
TPriceIds PriceIdsOf(const Tvsk6Dataobject &aRoot) {
    const Tvsk6DataPreisbezeichnungsliste &list = aRoot.Preisbezeichnungsliste();
    return {list.PreisbezeichnungIdByPreisFeldtyp(pftListenEk), list.PreisbezeichnungIdByPreisFeldtyp(pftBonusEk),
            list.PreisbezeichnungIdByPreisFeldtyp(pftEmpfVk)};
}

// The purchase prices from the three rows: list and bonus purchase must
// exist and compute; the recommended selling price is 0 when missing.
template <class P>
bool ReadPrices(const P *aListPurchase, const P *aBonusPurchase, const P *aRecommended, bool aRecommendedOnlyOk,
                Tvsk6HkkbPreise &aPrices) {
    if (!aListPurchase || !aBonusPurchase) return false;
    // When the bonus purchase fails after this line has succeeded, aPrices is left partly filled,
    // so it must not be used after a false result.
    if (aListPurchase->GetPreis(aPrices.ListenEk, false) != prOK) return false;
    if (aBonusPurchase->GetPreis(aPrices.BonusEk, false) != prOK) return false;
    aPrices.EmpfVk = 0;
    // A missing recommended row leaves the 0 set above. If the row exists but does not compute,
    // aRecommendedOnlyOk decides: coatings pass true and get 0 again, lenses pass false and keep
    // whatever GetPreis left in the field. In neither case does the calculation stop.
    if (aRecommended && aRecommended->GetPreis(aPrices.EmpfVk, false) != prOK && aRecommendedOnlyOk) aPrices.EmpfVk = 0;
    return true;
}

} // namespace

// The list of times is created here and dereferenced without a check elsewhere, so it must exist
// for the whole life of the object. The rates start from the initialisers in the class, not from
// Clear.
Tvsk6DataFormelHKKB::Tvsk6DataFormelHKKB(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate), faw3ZeitvorgabenListe(std::make_unique<Tvsk6HkkbAw3Werte>()) {}

// The mapping cannot be reversed, because fru100, fru200 and fru500 all give 3. Saving therefore
// uses the index of the rounding type and not this code.
int Tvsk6DataFormelHKKB::RundungsCode(Tvsk6FormelRundenTyp aRunden) {
    switch (aRunden) {
    case fru010: return 1;
    case fru050: return 2;
    case fru100:
    case fru200:
    case fru500: return 3;
    default: return 0;
    }
}

// The result is a copy, so a setter called later does not change a set already handed out. The
// work-unit times are not in it; the calculators get them as a separate argument.
Tvsk6HkkbSaetze Tvsk6DataFormelHKKB::Saetze() const {
    Tvsk6HkkbSaetze s;
    s.MGK = fMGK;
    s.Gewinn = fGewinn;
    s.MwSt = fMwSt;
    s.AW3Beratung = fAW3Beratung;
    s.AW3Werkstatt = fAW3Werkstatt;
    s.Risikogruppe1 = fRisikogruppe1;
    s.Risikogruppe2 = fRisikogruppe2;
    s.Risikogruppe3 = fRisikogruppe3;
    s.RisikogruppeHwl = fRisikogruppeHwl;
    s.Bonusweitergabe = fBonusweitergabe;
    s.Preisgewichtung = 100;
    s.Rundung = RundungsCode(fRunden);
    return s;
}

// The designation of the given row plays no part: two rows of one lens with the same groups,
// diameter and delivery range give the same result, even if one holds a purchase and the other a
// selling price. The row must hang below both a lens and a catalogue root, otherwise the result is
// false.
bool Tvsk6DataFormelHKKB::CalcGlasMaterialHwlPreis(const Tvsk6DataGlasPreis *aGlaspreis,
                                                   vsk6hkkbGlasdatarec &aData) const {
    if (!aGlaspreis) return false;
    Tvsk6Dataobject *root = aGlaspreis->Rootvsk6Dataobject();
    Tvsk6DataGlas *lens = aGlaspreis->ParentGlas();
    if (!root || !lens) return false;
    const TPriceIds ids = PriceIdsOf(*root);
    Tvsk6DataGlasPreisListe &list = lens->GlasPreisListe();
    // The three lookups differ only in the price designation. All other parts of the key come from
    // the given row, so that the prices belong to the same lens step.
    const auto row = [&](int aId) {
        return list.GetGlaspreis(aGlaspreis->SphGruppe(), aGlaspreis->CylGruppe(), aGlaspreis->Durchmesser(), aId,
                                 aGlaspreis->Lieferbereichsindex(), false);
    };
    Tvsk6HkkbPreise prices;
    if (!ReadPrices(row(ids.ListenEk), row(ids.BonusEk), row(ids.EmpfVk), false, prices)) return false;

    Tvsk6HkkbGlasEigenschaften e;
    // Office lenses are calculated as progressive ones, and a focus kind not listed here counts as
    // single vision.
    switch (lens->EinMehrstaerken()) {
    case emBifo: e.FokusGruppe = vsk6HkkbFokusBifokal; break;
    case emTrifo: e.FokusGruppe = vsk6HkkbFokusTrifokal; break;
    case emGleitsicht:
    case emOffice: e.FokusGruppe = vsk6HkkbFokusGleitsicht; break;
    default: e.FokusGruppe = vsk6HkkbFokusEinstaerken; break;
    }
    const Tvsk6Material material = lens->Material();
    // emegal is put with emSilikat on the mineral side; the other materials count as not mineral.
    e.Mineral = material == emegal || material == emSilikat;
    e.Index = lens->BrechungsIndex();
    e.Asphaerisch = lens->Asphaerisch() == aspAsphaerisch || lens->Asphaerisch() == aspDoppelAsphaerisch;
    e.Lenti = lens->LentiGlas();
    e.Marke = lens->MarkeEco() == mgMarke;
    e.SphGruppe = aGlaspreis->SphGruppe();
    e.CylGruppe = aGlaspreis->CylGruppe();
    // aData is written only here, after all the checks, so a false result leaves the caller's
    // record as it was.
    aData = vsk6HkkbCalcGlas(e, prices, Saetze(), *faw3ZeitvorgabenListe);
    return true;
}

// A result of 0 can also mean that the row could not be calculated. A caller that has to tell the
// two apart must use CalcGlasMaterialHwlPreis and its return value.
double Tvsk6DataFormelHKKB::CalcGlasMaterialPreis(const Tvsk6DataGlasPreis *aGlaspreis) const {
    vsk6hkkbGlasdatarec data;
    return CalcGlasMaterialHwlPreis(aGlaspreis, data) ? data.MPVKMaretialpreisGewichtet : 0;
}

// Material price and craft fee come from one record, so a caller that needs both saves the second
// run by calling CalcGlasMaterialHwlPreis itself.
double Tvsk6DataFormelHKKB::CalcGlasHwlPreis(const Tvsk6DataGlasPreis *aGlaspreis) const {
    vsk6hkkbGlasdatarec data;
    return CalcGlasMaterialHwlPreis(aGlaspreis, data) ? data.HWLPreis : 0;
}

// Works like the lens calculation, but the sibling rows are found by the coating key (material,
// spherical or toric, focus kind, special lens) in place of groups and diameter.
bool Tvsk6DataFormelHKKB::CalcBeschichtungMaterialHwlPreis(const Tvsk6DataBeschichtungspreis *aBeschichtungspreis,
                                                           vsk6hkkbZuschlagDatarec &aData) const {
    if (!aBeschichtungspreis) return false;
    Tvsk6Dataobject *root = aBeschichtungspreis->Rootvsk6Dataobject();
    Tvsk6DataBeschichtung *coating = aBeschichtungspreis->ParentBeschichtung();
    if (!root || !coating) return false;
    const TPriceIds ids = PriceIdsOf(*root);
    const TvskxBeschichtungsPreisSf6Prop key = aBeschichtungspreis->Sf6PreisSf6Prop();
    Tvsk6DataBeschichtungspreisListe &list = coating->BeschichtungsPreisListe();
    // The empty first argument asks for a row without a price group matching; the key and the
    // coating are those of the given row, and only the designation changes.
    const auto row = [&](int aId) { return list.GetBeschichtungspreis(QString(), key, aId, false); };
    Tvsk6HkkbPreise prices;
    if (!ReadPrices(row(ids.ListenEk), row(ids.BonusEk), row(ids.EmpfVk), true, prices)) return false;

    Tvsk6HkkbZuschlagEigenschaften z;
    z.Code = coating->GetEDVCode(1);
    // These codes are the calculator's own and do not follow the enum's values, so a new kind
    // needs its own case here or it is calculated as 0, without antireflection.
    switch (coating->Entspiegelung()) {
    case eteinfachEt: z.Entspiegelung = 2; break;
    case etMehrfachEt: z.Entspiegelung = 5; break;
    case etSuperET: z.Entspiegelung = 8; break;
    case etRueckseitigeET: z.Entspiegelung = 9; break;
    default: z.Entspiegelung = 0; break;
    }
    z.AbwAddition = coating->AbweichendeAddition();
    z.UnterschiedZylinder = false;
    z.SlabOff = coating->PrismatischerHoehenausgleich();
    z.BiTorisch = coating->BiTorischeGlaeser();
    z.Mattieren = coating->Mattieren();
    z.Dezentration = coating->Dezentration();
    z.AbwDurchbiegung = coating->AbweichendeDurchbiegung();
    // A changed thickness gives 1, a thickness reduction 2, anything else 0.
    z.Dicke = coating->AbweichendeDicke() == adiAbweichendeDicke  ? 1
              : coating->AbweichendeDicke() == adiDickenreduktion ? 2
                                                                   : 0;
    switch (coating->AbweichendeDurchmesser()) {
    case aduKleiner: z.Durchmesser = 1; break;
    case aduGroesser: z.Durchmesser = 2; break;
    case aduOptimiert: z.Durchmesser = 3; break;
    default: z.Durchmesser = 0; break;
    }
    z.Phototrop = coating->Phototrop();
    z.UV = coating->UV();
    z.Clean = coating->Clean() != clsNein;
    z.Hart = coating->Hart() != hasNein;
    // The colour codes have a gap at 3 and must not be computed from the enum. Kinds without a
    // case give 0.
    switch (coating->Farbe()) {
    case faFilter: z.Farbe = 1; break;
    case faFarbe: z.Farbe = 2; break;
    case faEinfachVerlauf: z.Farbe = 4; break;
    case faZweifachVerlauf: z.Farbe = 5; break;
    case faDreifachVerlauf: z.Farbe = 6; break;
    default: z.Farbe = 0; break;
    }
    z.Verspiegelung = coating->Verspiegelung();
    aData = vsk6HkkbCalcZuschlag(z, prices, Saetze(), *faw3ZeitvorgabenListe);
    return true;
}

// As with lenses, 0 stands both for a price of 0 and for a row that could not be calculated.
double Tvsk6DataFormelHKKB::CalcBeschichtungMaterialPreis(const Tvsk6DataBeschichtungspreis *aBeschichtungspreis) const {
    vsk6hkkbZuschlagDatarec data;
    return CalcBeschichtungMaterialHwlPreis(aBeschichtungspreis, data) ? data.MPVKMaretialpreisGewichtet : 0;
}

double Tvsk6DataFormelHKKB::CalcBeschichtungHwlPreis(const Tvsk6DataBeschichtungspreis *aBeschichtungspreis) const {
    vsk6hkkbZuschlagDatarec data;
    return CalcBeschichtungMaterialHwlPreis(aBeschichtungspreis, data) ? data.HWLPreis : 0;
}

// The values repeat the initialisers in the class, because the constructor does not call this
// method. A default changed in one place must be changed in the other, or a new object and a
// cleared one would differ.
void Tvsk6DataFormelHKKB::Clear() {
    fPreisgewichtung = 100;
    fRisikogruppe2 = 15;
    fRisikogruppe3 = 20;
    fRisikogruppe1 = 10;
    fMGK = 43.3;
    fRunden = fru000;
    fMwSt = 19;
    fAW3Werkstatt = 30;
    fRisikogruppeHwl = 10;
    fGewinn = 8;
    fAW3Beratung = 50;
    fBonusweitergabe = 100;
    faw3ZeitvorgabenListe->Clear();
}

void Tvsk6DataFormelHKKB::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    Clear();
}

// The rates and the rounding are handed to the writer whatever their value, while the times are
// filtered below. The element names must match those in XmlStartElement.
void Tvsk6DataFormelHKKB::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    aWriter.Float("MGK", fMGK, false);
    aWriter.Float("RGR1", fRisikogruppe1, false);
    aWriter.Float("RGR2", fRisikogruppe2, false);
    aWriter.Float("RGR3", fRisikogruppe3, false);
    aWriter.Float("RGRHwl", fRisikogruppeHwl, false);
    aWriter.Float("AW3B", fAW3Beratung, false);
    aWriter.Float("AW3W", fAW3Werkstatt, false);
    aWriter.Float("GEW", fGewinn, false);
    aWriter.Float("MwSt", fMwSt, false);
    aWriter.Float("BWG", fBonusweitergabe, false);
    aWriter.Float("PGW", fPreisgewichtung, false);
    aWriter.Int("RUN", vsk6FormelRundenTypIndexFromTyp(fRunden), false);
    // Only times the user has changed are written, each under its position number and not its
    // index. If one of them differs from its default, a single AW3 element results, and the rest
    // come back through Clear.
    for (int i = 0; i < Tvsk6HkkbAw3Werte::Count(); ++i)
        if (!faw3ZeitvorgabenListe->ZeitvorgabeIsOriginal(i))
            aWriter.FloatAttr("AW3", "PosNr", Tvsk6HkkbAw3Werte::PosNr(i),
                              faw3ZeitvorgabenListe->GetZeitvorgabeFromIndex(i));
}

void Tvsk6DataFormelHKKB::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    struct TFeld {
        const char *Name;
        double Tvsk6DataFormelHKKB::*Wert;
    };
    // Each entry ties an element name to the member it fills, so a new rate needs one line here
    // and one in WriteXmlData. The table is shared by all objects; the member pointer is applied
    // to the current one.
    static const TFeld felder[] = {
        {"MGK", &Tvsk6DataFormelHKKB::fMGK},           {"RGR1", &Tvsk6DataFormelHKKB::fRisikogruppe1},
        {"RGR2", &Tvsk6DataFormelHKKB::fRisikogruppe2}, {"RGR3", &Tvsk6DataFormelHKKB::fRisikogruppe3},
        {"RGRHwl", &Tvsk6DataFormelHKKB::fRisikogruppeHwl}, {"AW3B", &Tvsk6DataFormelHKKB::fAW3Beratung},
        {"AW3W", &Tvsk6DataFormelHKKB::fAW3Werkstatt}, {"GEW", &Tvsk6DataFormelHKKB::fGewinn},
        {"MwSt", &Tvsk6DataFormelHKKB::fMwSt},         {"BWG", &Tvsk6DataFormelHKKB::fBonusweitergabe},
        {"PGW", &Tvsk6DataFormelHKKB::fPreisgewichtung},
    };
    // The names are compared without regard to case. An element without readable text leaves its
    // rate unchanged, yet counts as handled and does not reach the base class.
    for (const TFeld &feld : felder)
        if (SameTextAscii(aElement, QLatin1String(feld.Name))) {
            QString text;
            if (aReader.ReadText(text)) this->*feld.Wert = VskxStrToFloat(text);
            return;
        }
    if (SameTextAscii(aElement, QStringLiteral("RUN"))) {
        QString text;
        if (aReader.ReadText(text)) fRunden = vsk6FormelRundenTypTypFromIndex(SafeStrToInt(text));
        return;
    }
    // The position number is taken while the reader still stands on the start element. The text is
    // read before the attribute is tested, so it is consumed even when PosNr is absent and the
    // time is dropped.
    if (SameTextAscii(aElement, QStringLiteral("AW3"))) {
        const QString posNr = aReader.CurAttribute(QStringLiteral("PosNr"));
        QString text;
        if (aReader.ReadText(text) && !posNr.isNull()) faw3ZeitvorgabenListe->SetZeitvorgabe(posNr, VskxStrToFloat(text));
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

// The given name is replaced by the fixed text HKKB, since the object has no name of its own to
// show.
QString Tvsk6DataFormelHKKB::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("HKKB"));
}

// ---------------------------------------------------------------- simplified scheme

Tvsk6DataFormelHkkbSimple::Tvsk6DataFormelHkkbSimple(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate), fvsk6DataHkkbSimple(std::make_unique<Tvsk6DataHkkbSimple>()),
      fHkkbSimpleCh(std::make_unique<TVsk6DataFormelSimpleBasisdatenCH>()) {}

// The order counts: the calculator's own Clear runs first, and the loop then sets the times over
// whatever it left.
void Tvsk6DataFormelHkkbSimple::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fvsk6DataHkkbSimple->Clear();
    // A time not written reads back as the position's minimum.
    for (int i = 0; i < Tvsk6DataHkkbSimple::AwDataCount(); ++i)
        fvsk6DataHkkbSimple->SetAwDataOwnValueByIndex(i, Tvsk6DataHkkbSimple::AwDataAwMinFromIndex(i));
}

void Tvsk6DataFormelHkkbSimple::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    const Tvsk6DataHkkbSimple &h = *fvsk6DataHkkbSimple;
    aWriter.Float("MGK", h.MaterialGemeinkosten(), false);
    aWriter.Float("RIBER", h.RisikoBeratung(), false);
    aWriter.Float("RIWER", h.RisikoWerkstatt(), false);
    aWriter.Float("MwStSatz", h.MwStSatz(), false);
    aWriter.Float("BONUS", h.Bonus(), false);
    aWriter.Float("STDBER", h.StundenSatzBeratung(), false);
    aWriter.Float("STDWER", h.StundenSatzWerkstatt(), false);
    aWriter.Float("GEW", h.Gewinn(), false);
    aWriter.Float("BWG", h.BonusweitergabeProz(), false);
    aWriter.Int("ROUND", vsk6FormelRundenTypIndexFromTyp(h.Rundung()), false);
    // A time equal to the minimum of its position is left out. With a minimum of 5, say, an own
    // time of 5 writes nothing and 7 writes one AW element; ClearData restores the 5 before
    // loading.
    for (int i = 0; i < Tvsk6DataHkkbSimple::AwDataCount(); ++i)
        if (h.GetAwDataOwnValueByIndex(i) != Tvsk6DataHkkbSimple::AwDataAwMinFromIndex(i))
            aWriter.FloatAttr("AW", "PosNr", QString::number(Tvsk6DataHkkbSimple::AwDataPosNrFromIndex(i)),
                              h.GetAwDataOwnValueByIndex(i));
}

void Tvsk6DataFormelHkkbSimple::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    Tvsk6DataHkkbSimple &h = *fvsk6DataHkkbSimple;
    struct TFeld {
        const char *Name;
        void (Tvsk6DataHkkbSimple::*Set)(double);
    };
    // Here the table holds setters and not members, because the values belong to the calculator
    // object and are reached only through its interface.
    static const TFeld felder[] = {
        {"MGK", &Tvsk6DataHkkbSimple::SetMaterialGemeinkosten}, {"RIBER", &Tvsk6DataHkkbSimple::SetRisikoBeratung},
        {"RIWER", &Tvsk6DataHkkbSimple::SetRisikoWerkstatt},    {"MwStSatz", &Tvsk6DataHkkbSimple::SetMwStSatz},
        {"BONUS", &Tvsk6DataHkkbSimple::SetBonus},              {"STDBER", &Tvsk6DataHkkbSimple::SetStundenSatzBeratung},
        {"STDWER", &Tvsk6DataHkkbSimple::SetStundenSatzWerkstatt}, {"GEW", &Tvsk6DataHkkbSimple::SetGewinn},
        {"BWG", &Tvsk6DataHkkbSimple::SetBonusweitergabeProz},
    };
    for (const TFeld &feld : felder)
        if (SameTextAscii(aElement, QLatin1String(feld.Name))) {
            QString text;
            if (aReader.ReadText(text)) (h.*feld.Set)(VskxStrToFloat(text));
            return;
        }
    if (SameTextAscii(aElement, QStringLiteral("ROUND"))) {
        QString text;
        if (aReader.ReadText(text)) h.SetRundung(vsk6FormelRundenTypTypFromIndex(SafeStrToInt(text)));
        return;
    }
    // An AW element without PosNr has its text read and is then ignored, as there is no position
    // to give it to.
    if (SameTextAscii(aElement, QStringLiteral("AW"))) {
        const QString posNr = aReader.CurAttribute(QStringLiteral("PosNr"));
        QString text;
        if (aReader.ReadText(text) && !posNr.isNull())
            h.SetAwDataOwnValueByPosNr(SafeStrToInt(posNr), SafeStrToInt(text));
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}
