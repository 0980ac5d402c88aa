/*
 * Prices lenses and coatings from a list purchase price, the object's rates and its minutes per
 * work position. The properties are first turned into a list of position numbers, which is
 * filtered by place (consultation or workshop); the object's own minutes for these positions are
 * then summed and written into the record, and Preisteile derives the material, consultation and
 * workshop prices from them. The position table is shared and constant, while fAwOwnData holds one
 * minute value per table row. The Swiss variant at the end uses neither table nor positions: it
 * works with calculation factors and fixed times for single-vision and multifocal lenses.
 */
#include "catalogue/types/hkkbsimple.h"

#include "catalogue/types/hkkbtable.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/convert.h"
#include "foundation/stringlist.h"

#include <QHash>

namespace {

struct Table {
    std::vector<Tvsk6HkkbSimpleAwDataRec> Rows;
    // Holds subscripts into Rows, so the rows must stay in the order of the constant data;
    // fAwOwnData uses the same subscripts.
    QHash<int, int> Index;  // position number -> first row

    Table() {
        Rows.reserve(vsk6HkkbSimpleDataCount);
        for (int i = 0; i < vsk6HkkbSimpleDataCount; ++i) {
            const char *const *cells = vsk6HkkbSimpleData[i];
            Tvsk6HkkbSimpleAwDataRec row;
            row.PosNr = SafeStrToInt(QLatin1String(cells[hscPosNr]));
            row.Bezeichnung = QString::fromUtf8(cells[hscBezeichnung]);
            // The first character of the cell decides the place. An empty cell yields a null
            // character, which matches neither B nor W.
            row.Ort = QChar::fromLatin1(cells[hscOrt][0]);
            row.AwMin = SafeStrToInt(QLatin1String(cells[hscAwMin]));
            row.AwMittel = SafeStrToInt(QLatin1String(cells[hscAwMittel]));
            row.AwMax = SafeStrToInt(QLatin1String(cells[hscAwMax]));
            // For a repeated number the first row wins; a plain insert would let the last one
            // replace it.
            if (!Index.contains(row.PosNr)) Index.insert(row.PosNr, i);
            Rows.push_back(std::move(row));
        }
    }
};

const Table &TheTable() {
    // Built once on the first call and constant afterwards, so the references into it stay valid
    // while the program runs.
    static const Table table;
    return table;
}

using Row = Tvsk6HkkbSimpleAwDataRec;

template <class T>
T Field(int aIndex, T Row::*aField, T aOutside = T()) {
    return HkkbRowField(TheTable().Rows, aIndex, aField, aOutside);
}

bool IsPlace(QChar aOrt, char aUpper) { return aOrt.toUpper() == QLatin1Char(aUpper); }

// The prism workshop position by the prism's band.
int PrismaPosition(double aPrisma) {
    // The limits lie 0.01 above the band ends, so a prism of exactly 3.00 still belongs to the
    // lower band: 3.00 gives 37100, 3.25 gives 37110. There is no lower limit here; the callers
    // ask for a position only above 0.01.
    if (aPrisma < 3.01) return 37100;
    if (aPrisma < 6.01) return 37110;
    if (aPrisma < 10.01) return 37120;
    if (aPrisma < 15.01) return 37130;
    return 37140;
}

// The higher-cylinder workshop position by the cylinder's band.
int CylinderPosition(double aZylinder) {
    // Same scheme as for the prism: 6.00 gives 37200, 6.25 gives 37210 and 8.25 gives 37220. From
    // which cylinder on a position is due is decided by the callers.
    if (aZylinder < 6.01) return 37200;
    if (aZylinder < 8.01) return 37210;
    return 37220;
}

// Keeps the positions of the wanted places, in their order.
QList<int> ByPlace(QList<int> aPositionen, Tvsk6HkkbSimpleOrte aOrte) {
    // With both places wanted the list passes unfiltered, including a position the table does not
    // know; with one place such a position drops out because its place is blank.
    if (aOrte.Beratung && aOrte.Werkstatt) return aPositionen;
    QList<int> result;
    for (int position : aPositionen) {
        const QChar ort = Tvsk6DataHkkbSimple::AwDataOrtFromPosNr(position);
        if ((aOrte.Beratung && IsPlace(ort, 'B')) || (aOrte.Werkstatt && IsPlace(ort, 'W'))) result.append(position);
    }
    return result;
}

} // namespace

// fAwOwnData must have its full length before Clear runs, since Clear fills the existing elements
// and adds none.
Tvsk6DataHkkbSimple::Tvsk6DataHkkbSimple() : fAwOwnData(AwDataCount()) { Clear(); }

void Tvsk6DataHkkbSimple::Clear() {
    FMaterialGemeinkosten = 0;
    FStundenSatzBeratung = 0;
    FMwStSatz = 0;
    FRisikoWerkstatt = 0;
    FRisikoBeratung = 0;
    FStundenSatzWerkstatt = 0;
    FGewinn = 0;
    // Passing on 100 per cent is the neutral setting: the whole bonus then lowers the material
    // base in Preisteile.
    FBonusweitergabeProz = 100;
    FBonus = 0;
    fRundung = fru000;
    fAufschlagNachRundung = 0;
    fAufschlagVorRundung = 0;
    // With all minutes at 0 the labour parts of a price are 0 until SetDefaultWerte or a setter
    // supplies times.
    std::fill(fAwOwnData.begin(), fAwOwnData.end(), 0);
}

// Loads a usable set of rates and takes the middle time of each table row as own time, which
// overwrites times set before. FBonusweitergabeProz is not written and keeps its value, 100 after
// Clear.
void Tvsk6DataHkkbSimple::SetDefaultWerte() {
    FStundenSatzBeratung = 60;
    FStundenSatzWerkstatt = 50;
    FRisikoBeratung = 20;
    FRisikoWerkstatt = 10;
    FMaterialGemeinkosten = 40.3;
    FGewinn = 10;
    FMwStSatz = 19;
    FBonus = 10;
    fRundung = fru000;
    fAufschlagNachRundung = 0;
    fAufschlagVorRundung = 0;
    for (int i = 0; i < AwDataCount(); ++i) fAwOwnData[i] = AwDataAwMittelFromIndex(i);
}

void Tvsk6DataHkkbSimple::Assign(const Tvsk6DataHkkbSimple &avsk6DataHkkbSimple) { *this = avsk6DataHkkbSimple; }

int Tvsk6DataHkkbSimple::AwDataCount() { return vsk6HkkbSimpleDataCount; }

int Tvsk6DataHkkbSimple::AwDataIndexFromPosNr(int aPosNr) { return TheTable().Index.value(aPosNr, -1); }

int Tvsk6DataHkkbSimple::AwDataPosNrFromIndex(int aIndex) { return Field(aIndex, &Row::PosNr); }

QString Tvsk6DataHkkbSimple::AwDataPosNrFromIndexStr(int aIndex) { return FormatPosNr(AwDataPosNrFromIndex(aIndex)); }

QString Tvsk6DataHkkbSimple::AwDataBezeichnungFromIndex(int aIndex) { return Field(aIndex, &Row::Bezeichnung); }

// The blank handed on for an index outside the table is neither B nor W, so ByPlace drops an
// unknown position and AwDataKostenFromIndex applies a rate of 0.
QChar Tvsk6DataHkkbSimple::AwDataOrtFromIndex(int aIndex) { return Field(aIndex, &Row::Ort, QChar(u' ')); }

int Tvsk6DataHkkbSimple::AwDataAwMinFromIndex(int aIndex) { return Field(aIndex, &Row::AwMin); }

int Tvsk6DataHkkbSimple::AwDataAwMittelFromIndex(int aIndex) { return Field(aIndex, &Row::AwMittel); }

int Tvsk6DataHkkbSimple::AwDataAwMaxFromIndex(int aIndex) { return Field(aIndex, &Row::AwMax); }

int Tvsk6DataHkkbSimple::GetAwDataOwnValueByIndex(int aIndex) const {
    // An unknown position number arrives here as index -1 and reads as 0 minutes, so it adds
    // nothing to a sum.
    return aIndex >= 0 && aIndex < AwDataCount() ? fAwOwnData[aIndex] : 0;
}

void Tvsk6DataHkkbSimple::SetAwDataOwnValueByIndex(int aIndex, int aValue) {
    if (aIndex >= 0 && aIndex < AwDataCount()) fAwOwnData[aIndex] = aValue;
}

QString Tvsk6DataHkkbSimple::AwDataBezeichnungFromPosNr(int aPosNr) { return AwDataBezeichnungFromIndex(AwDataIndexFromPosNr(aPosNr)); }

QChar Tvsk6DataHkkbSimple::AwDataOrtFromPosNr(int aPosNr) { return AwDataOrtFromIndex(AwDataIndexFromPosNr(aPosNr)); }

int Tvsk6DataHkkbSimple::AwDataAwMinFromPosNr(int aPosNr) { return AwDataAwMinFromIndex(AwDataIndexFromPosNr(aPosNr)); }

int Tvsk6DataHkkbSimple::AwDataAwMittelFromPosNr(int aPosNr) { return AwDataAwMittelFromIndex(AwDataIndexFromPosNr(aPosNr)); }

int Tvsk6DataHkkbSimple::AwDataAwMaxFromPosNr(int aPosNr) { return AwDataAwMaxFromIndex(AwDataIndexFromPosNr(aPosNr)); }

int Tvsk6DataHkkbSimple::GetAwDataOwnValueByPosNr(int aPosNr) const {
    return GetAwDataOwnValueByIndex(AwDataIndexFromPosNr(aPosNr));
}

void Tvsk6DataHkkbSimple::SetAwDataOwnValueByPosNr(int aPosNr, int aValue) {
    SetAwDataOwnValueByIndex(AwDataIndexFromPosNr(aPosNr), aValue);
}

void Tvsk6DataHkkbSimple::AwDataBezeichnungToStrings(TStringList &aStrings) {
    QStringList texts;
    texts.reserve(AwDataCount());
    for (const Tvsk6HkkbSimpleAwDataRec &row : TheTable().Rows) texts.append(row.Bezeichnung);
    // The texts are appended without clearing the list first; a list index equals the table index
    // only when the list was empty before.
    aStrings.AddStrings(texts);
}

QString Tvsk6DataHkkbSimple::FormatPosNr(int aPosNr) {
    // Padding to five digits puts the point behind the second digit for short numbers too: 100
    // becomes "00.100", 37100 becomes "37.100".
    QString text = IntToZeroStr(aPosNr, 5);
    text.insert(2, QLatin1Char('.'));
    return text;
}

double Tvsk6DataHkkbSimple::AwDataKostenFromIndex(int aIndex) const {
    const QChar ort = AwDataOrtFromIndex(aIndex);
    const double satz = IsPlace(ort, 'B') ? FStundenSatzBeratung : IsPlace(ort, 'W') ? FStundenSatzWerkstatt : 0.0;
    // The own value is in minutes and the rate per hour: 12 minutes at a rate of 50 cost 10. Risk,
    // profit and VAT are not included.
    return GetAwDataOwnValueByIndex(aIndex) * satz / 60;
}

// With a bonus of 10 per cent a price of 80 becomes 72.
double Tvsk6DataHkkbSimple::PreisAbzBonus(double aPreis) const { return (100 - FBonus) * aPreis / 100; }

QList<int> Tvsk6DataHkkbSimple::GetAwPositionenGlas(const Tvsk6HkkbSimpleGlasPositionen &aGlas,
                                                    Tvsk6HkkbSimpleOrte aOrte) {
    // These two positions apply to every lens. One position for the lens type follows, then two
    // for the sphere band, then prism and cylinder where due. A single-vision lens that is neither
    // eco nor aspheric, with Sph 9, Cyl 5 and no prism, yields 100, 200, 31150, 36200, 36250,
    // 37200.
    QList<int> p = {100, 200};
    // Sph and Cyl are expected as amounts without sign, since they are compared as they come and a
    // negative value would land in the lowest band.
    const bool hoch = aGlas.Sph >= 8.01;
    // Eco is tested first and decides alone with the multifocal flag; whether the lens is aspheric
    // has no influence then.
    if (aGlas.IsEco) {
        if (aGlas.IsMehrstaerken) p.append(hoch ? 30550 : 30500);
        else p.append(hoch ? 30150 : 30100);
    } else if (aGlas.IsMehrstaerken) {
        if (aGlas.IsAsphaerisch) p.append(hoch ? 33350 : 33300);
        else p.append(hoch ? 33150 : 33100);
    } else if (aGlas.IsAsphaerisch) {
        p.append(hoch ? 31350 : 31300);
    } else {
        p.append(hoch ? 31150 : 31100);
    }

    // The sphere band is independent of the lens type. The limits again include the band end: 8.00
    // gives 36100 and 36150, 8.25 gives 36200 and 36250.
    if (aGlas.Sph < 4.01) p.append({36000, 36050});
    else if (aGlas.Sph < 8.01) p.append({36100, 36150});
    else if (aGlas.Sph < 10.01) p.append({36200, 36250});
    else if (aGlas.Sph < 20.01) p.append({36300, 36350});
    else p.append({36400, 36450});

    if (aGlas.Prisma > 0.01) p.append(PrismaPosition(aGlas.Prisma));
    if (aGlas.Cyl > 4.01) p.append(CylinderPosition(aGlas.Cyl));
    return ByPlace(p, aOrte);
}

QList<int> Tvsk6DataHkkbSimple::GetAwPositionenBeschichtung(const Tvsk6HkkbSimpleBeschichtungPositionen &aBeschichtung,
                                                            Tvsk6HkkbSimpleOrte aOrte) {
    const Tvsk6HkkbSimpleBeschichtungPositionen &b = aBeschichtung;
    QList<int> p;
    // The order of this table is the order of the positions in the result. Flags are independent
    // of each other, so a coating can collect several positions, or none at all.
    const std::pair<bool, int> flags[] = {
        {b.EtHardFilter, 34100},
        {b.Color, 34210},
        {b.ColorVerlauf, 34220},
        {b.Phototrop, 34230},
        {b.GroessererDurchmesser, 34500},
        {b.OptimierterDurchmesser, 34550},
        {b.AbwDicke, 34600},
        {b.Dickenreduzierung, 34650},
        {b.AbwDurchbiegung, 34700},
        {b.BiGlaeser, 34750},
        {b.SlabOff, 34800},
        {b.UnterschZylinderFerneNaehe, 34810},
        {b.AbwAddition, 34820},
        {b.Zylinder > 4, 34450},
    };
    for (const auto &[flag, position] : flags)
        if (flag) p.append(position);
    // A prism brings two positions, the general one and the one of its band: a prism of 5 adds
    // 34400 and 37110.
    if (b.Prisma > 0.01) p.append({34400, PrismaPosition(b.Prisma)});
    // A second position for SlabOff, in addition to 34800 from the table above.
    if (b.SlabOff) p.append(37150);
    if (b.Zylinder > 3.99) p.append(CylinderPosition(b.Zylinder));
    return ByPlace(p, aOrte);
}

// Looks up the object's own minutes for the positions. The three lists of the result run parallel:
// entry i of each belongs to the same position, so an unknown position still gets an entry, with 0
// minutes and an empty text.
Tvsk6HkkbSimpleAwZeiten Tvsk6DataHkkbSimple::ZeitenVon(const QList<int> &aPositionen) const {
    Tvsk6HkkbSimpleAwZeiten z;
    z.AwPositionen = aPositionen;
    for (int position : aPositionen) {
        const int minuten = GetAwDataOwnValueByPosNr(position);
        z.AwZeit.append(minuten);
        z.AwBezeichnung.append(AwDataBezeichnungFromPosNr(position));
        z.Summe += minuten;
    }
    return z;
}

Tvsk6HkkbSimpleAwZeiten Tvsk6DataHkkbSimple::GetAwPositionenZeitenGlas(const Tvsk6HkkbSimpleGlasPositionen &aGlas,
                                                                      Tvsk6HkkbSimpleOrte aOrte) const {
    return ZeitenVon(GetAwPositionenGlas(aGlas, aOrte));
}

Tvsk6HkkbSimpleAwZeiten Tvsk6DataHkkbSimple::GetAwPositionenZeitenBeschichtung(
    const Tvsk6HkkbSimpleBeschichtungPositionen &aBeschichtung, Tvsk6HkkbSimpleOrte aOrte) const {
    return ZeitenVon(GetAwPositionenBeschichtung(aBeschichtung, aOrte));
}

int Tvsk6DataHkkbSimple::GetAwZeitenGlas(const Tvsk6HkkbSimpleGlasPositionen &aGlas, Tvsk6HkkbSimpleOrte aOrte) const {
    return GetAwPositionenZeitenGlas(aGlas, aOrte).Summe;
}

int Tvsk6DataHkkbSimple::GetAwZeitenBeschichtung(const Tvsk6HkkbSimpleBeschichtungPositionen &aBeschichtung,
                                                 Tvsk6HkkbSimpleOrte aOrte) const {
    return GetAwPositionenZeitenBeschichtung(aBeschichtung, aOrte).Summe;
}

// Steps 3 to 8 of a price, once the minutes are in the record.
void Tvsk6DataHkkbSimple::Preisteile(double aListenEk, bool aIsBonusfaehig, Tvsk6DataHkkbSimpleDatarec &ldata) const {
    // Expects the minutes of both places in the record already. The amounts are left unrounded.
    ldata.Ek = aListenEk;
    ldata.EkBonus = aIsBonusfaehig ? ldata.Ek * (100 - FBonus) / 100 : ldata.Ek;
    // The part of the bonus that is passed on lowers the base of the material price. With Ek 100
    // and a bonus of 10, EkBonus is 90; passing on 100 per cent gives 90 here, 50 per cent gives
    // 95, and 0 per cent leaves 100.
    ldata.EkWGBonus = ldata.Ek - (ldata.Ek - ldata.EkBonus) * FBonusweitergabeProz / 100;
    // The material carries the consultation risk.
    ldata.VkMaterial = (1 + FMaterialGemeinkosten / 100) * ldata.EkWGBonus * (1 + FRisikoBeratung / 100);
    // Minutes become hours through the division by 60, and each place carries its own risk: 30
    // consultation minutes at a rate of 60 with 20 per cent risk give 36.
    ldata.VkBeratung = ldata.MinutenBeratung * FStundenSatzBeratung / 60 * (1 + FRisikoBeratung / 100);
    ldata.VkWerkstatt = ldata.MinutenWerkstatt * FStundenSatzWerkstatt / 60 * (1 + FRisikoWerkstatt / 100);
    // VAT goes in before the profit fields are derived, so the plain Vk fields contain VAT without
    // profit and the MitGewinn fields contain both. The 36 from the example become 42.84 at 19 per
    // cent and 47.124 with 10 per cent profit.
    const double mwst = (100 + FMwStSatz) / 100;
    ldata.VkMaterial *= mwst;
    ldata.VkBeratung *= mwst;
    ldata.VkWerkstatt *= mwst;
    const double gewinn = 1 + FGewinn / 100;
    ldata.VkMaterialMitGewinn = ldata.VkMaterial * gewinn;
    ldata.VkBeratungMitGewinn = ldata.VkBeratung * gewinn;
    ldata.VkWerkstattMitGewinn = ldata.VkWerkstatt * gewinn;
}

namespace {

// Consultation and workshop stay apart in the record because Preisteile charges them at different
// rates and risks.
void MinutesIntoRecord(const Tvsk6HkkbSimpleAwZeiten &aBeratung, const Tvsk6HkkbSimpleAwZeiten &aWerkstatt,
                      Tvsk6DataHkkbSimpleDatarec &ldata) {
    ldata.MinutenBeratung = aBeratung.Summe;
    ldata.AwPosNrEinzelBeratung = aBeratung.AwPositionen;
    ldata.AwZeitEinzelBeratung = aBeratung.AwZeit;
    ldata.AwBezeichnungBeratung = aBeratung.AwBezeichnung;
    ldata.MinutenWerkstatt = aWerkstatt.Summe;
    ldata.AwPosNrEinzelWerkstatt = aWerkstatt.AwPositionen;
    ldata.AwZeitEinzelWerkstatt = aWerkstatt.AwZeit;
    ldata.AwBezeichnungWerkstatt = aWerkstatt.AwBezeichnung;
}

// The two filters split one position list into separate lists per place; a position whose place is
// neither B nor W appears in none of them.
constexpr Tvsk6HkkbSimpleOrte kNurBeratung{.Beratung = true, .Werkstatt = false};
constexpr Tvsk6HkkbSimpleOrte kNurWerkstatt{.Beratung = false, .Werkstatt = true};

} // namespace

bool Tvsk6DataHkkbSimple::GetHkkbSimplePreisGlas(double aListenEk,
                                                 const Tvsk6DataHkkbSimpleGlasEigenschaftenRec &aGlasEigenschaftenRec,
                                                 Tvsk6DataHkkbSimpleGlasdatarec &ldata) const {
    // A zero price leaves nothing of an earlier call in the record.
    ldata.Clear();
    // A zero price counts as success: the caller gets true and a cleared record, without any
    // labour charged.
    if (doubZero(aListenEk)) return true;
    const Tvsk6DataHkkbSimpleGlasEigenschaftenRec &g = aGlasEigenschaftenRec;
    // The prism is fixed at 0, so no prism position enters a lens price here.
    const Tvsk6HkkbSimpleGlasPositionen glas{.Sph = g.sph,
                                             .Cyl = g.cyl,
                                             .Prisma = 0,
                                             .IsMehrstaerken = g.IsMehrstaerken,
                                             .IsAsphaerisch = g.IsAsphaerisch,
                                             .IsEco = g.IsEco};
    MinutesIntoRecord(GetAwPositionenZeitenGlas(glas, kNurBeratung), GetAwPositionenZeitenGlas(glas, kNurWerkstatt),
                     ldata);
    // Must follow MinutesIntoRecord, whose minutes it multiplies.
    Preisteile(aListenEk, g.IsBonusfaehig, ldata);
    return true;
}

bool Tvsk6DataHkkbSimple::GetHkkbSimplePreisBeschichtung(
    double aListenEk, const Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec &aZuschlagEigenschaftenRec,
    Tvsk6DataHkkbSimpleZuschlagDatarec &ldata) const {
    ldata.Clear();
    // As for lenses, a zero price ends with true and the cleared record.
    if (doubZero(aListenEk)) return true;
    const Tvsk6DataHkkbSimpleZuschlagEigenschaftenRec &z = aZuschlagEigenschaftenRec;
    const Tvsk6Farbe f = z.Farbe;
    // Turns the properties into position flags. Anti-reflection, hard coating and filter tint
    // share one flag, so several of them together still give position 34100 once. The colour is a
    // single value, hence at most one of filter, Color and ColorVerlauf comes from it.
    const Tvsk6HkkbSimpleBeschichtungPositionen b{
        .EtHardFilter = z.Entspiegelung != etkeine || z.Hart || f == faFilter,
        .Color = f == faFarbe,
        .ColorVerlauf = f == faEinfachVerlauf || f == faZweifachVerlauf || f == faDreifachVerlauf ||
                        f == facotINDIVIDUAL_GRADIENT_SINGLE || f == facotINDIVIDUAL_GRADIENT_DOUBLE ||
                        f == facotINDIVIDUAL_GRADIENT_TRIPLE || f == facotSAMPLE_GRADIENT,
        .Phototrop = z.Phototrop,
        .GroessererDurchmesser = z.AbweichendeDurchmesser == aduGroesser,
        .OptimierterDurchmesser = z.AbweichendeDurchmesser == aduOptimiert,
        .AbwDicke = z.AbweichendeDicke == adiAbweichendeDicke,
        .Dickenreduzierung = z.AbweichendeDicke == adiDickenreduktion,
        .AbwDurchbiegung = z.AbweichendeDurchbiegung,
        .BiGlaeser = z.BiTorischeGlaeser,
        .SlabOff = z.PrismatischerHoehenausgleich,
        .UnterschZylinderFerneNaehe = false,
        .AbwAddition = z.AbweichendeAddition,
        .Prisma = z.Prisma,
        .Zylinder = z.HoehererZylinder,
    };
    MinutesIntoRecord(GetAwPositionenZeitenBeschichtung(b, kNurBeratung),
                     GetAwPositionenZeitenBeschichtung(b, kNurWerkstatt), ldata);
    Preisteile(aListenEk, z.IsBonusfaehig, ldata);
    return true;
}

// ---------------------------------------------------------------- Swiss variant

void TVsk6DataFormelSimpleBasisdatenCH::Clear() {
    *this = TVsk6DataFormelSimpleBasisdatenCH();
    // Has to come after the reset above, which would otherwise overwrite it with the member's
    // default.
    fRundung = fru100;
}

double TVsk6DataFormelSimpleBasisdatenCH::CalcPreis(double aEk, bool IsMultifocal, bool aRunden,
                                                    bool aGlasIstBonusfaehig) const {
    // The bonus reduces the base for the factor, whereas the risk is taken on the full price. With
    // aEk 100, a bonus of 10, a factor of 2 and a risk of 5, the base is 90 * 2 + 5 = 185.
    double basis = aGlasIstBonusfaehig ? aEk * (1 - FBonus / 100) : aEk;
    // The risk surcharge is taken on the purchase price.
    basis = basis * fCalcIndexGlas + aEk * fRisikozuschlag / 100;
    const double kommission = 1 + fKreditkartenkommission / 100;
    const double mwst = 1 + FMwStSatz / 100;
    const double material = basis * kommission * mwst;
    const double beratungMinuten = IsMultifocal ? fZeitaufwandMFBeratung : fZeitaufwandSvBeratung;
    const double montageMinuten = IsMultifocal ? fZeitaufwandMFMontage : fZeitaufwandSvMontage;
    const double beratung = fPSK / 60 * beratungMinuten * kommission * mwst;
    // The risk surcharge applies to the assembly time, not to the consultation time.
    const double montage = fPSK / 60 * montageMinuten * (1 + fRisikozuschlag / 100) * kommission * mwst;
    // fAufschlag is added last, so neither commission nor VAT is charged on it, but it is part of
    // the amount that gets rounded.
    const double result = material + beratung + montage + fAufschlag;
    return aRunden ? vsk6FormelRunden(fRundung, result, 0, 0) : result;
}

double TVsk6DataFormelSimpleBasisdatenCH::CalcPreisZuschlag(double aEk) const {
    // Factor and risk both apply to the full purchase price; bonus, working time and fAufschlag
    // play no part. With aEk 100, factor 2, risk 5, commission 3 and VAT 8 the result before
    // rounding is 205 * 1.03 * 1.08 = 228.042.
    const double preis = (100 + fKreditkartenkommission) / 100 * (fRisikozuschlag / 100 + fCalcIndexZuschlag) * aEk *
                         (100 + FMwStSatz) / 100;
    // Rounding is unconditional here, while CalcPreis leaves it to its caller.
    return vsk6FormelRunden(fRundung, preis, 0, 0);
}
