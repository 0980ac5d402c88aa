/*
 * Converts between the fixed-column lines of the SF6 option members and the records of
 * sf6options.h, with readers alone for product groups and code substitutions. A reader picks its
 * fields by column number through TSf6LineReader. A writer takes loose values instead of a record
 * and appends them through TSf6LineWriter, so its calls must stand in column order and fill
 * exactly the widths the reader counts. A changed width or position therefore has to be changed on
 * both sides. The readers take no version: the length of the line decides, since columns it lacks
 * read as blank.
 */
#include "catalogue/types/sf6options.h"

#include "catalogue/types/sf6line.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/exceptions.h"

namespace {

// Shared by the reader and the writer of Information.Dat so that both count the same width: after
// a 12-column prefix the text fills columns 13 to 262.
constexpr int kInfoZeileWidth = 250;
// A combination line ending before this column stands for every colour.
constexpr int kCombinationColorColumn = 26;
// Three characters, as wide as the colour field, so a short combination line that is read and
// written again carries this mark in columns 26 to 28.
const QString kAlleFarben = QStringLiteral("***");

// The product column and the code (columns 1-7).
template <class Rec>
void ReadProduktCode(const TSf6LineReader &aLine, Rec &aData) {
    // A template because the records share these two member names but no base type. Int keeps the
    // digit itself, and a blank column gives 0, the value for a lens.
    aData.ProduktTypGlasBesch = aLine.Int(1, 1);
    aData.EDVCode = aLine.Text(2, 6);
}

// Fills exactly 7 columns, padding a short code, so that the next field starts at column 8, where
// the readers expect it.
void WriteProduktCode(TSf6LineWriter &aLine, bool aIsBeschichtung, const QString &aEDVCode) {
    aLine.Flag(aIsBeschichtung);
    aLine.Text(aEDVCode, 6);
}

// The field kind's SF6 index, read from and written into 4 columns.
TvskxOrderOptionsFeldTypEnum FeldTyp(const TSf6LineReader &aLine, int aColumn) {
    // Blank or unreadable columns arrive here as index 0, and TypFromIndex decides which kind that
    // gives.
    return TvskxOrderOptionsFeldTyp::TypFromIndex(aLine.Int(aColumn, 4));
}

// Counterpart of FeldTyp; the four columns must match the width read there, or the fields behind
// it shift.
void WriteFeldTyp(TSf6LineWriter &aLine, TvskxOrderOptionsFeldTypEnum aFeldTyp) {
    aLine.Number(TvskxOrderOptionsFeldTyp::IndexFromTyp(aFeldTyp), 4);
}

// The position in the list is the price field's number. An unused price still takes its 7 columns,
// so with only price 2 used the line gets 7 blanks first and price 2 stays in its place.
void WritePrices(TSf6LineWriter &aLine, double aMultiplier, std::initializer_list<std::pair<bool, double>> aPrices) {
    for (const auto &[used, price] : aPrices) aLine.Price(used, price, aMultiplier);
}

} // namespace

// Counts from 1, so 0 raises just as 4 does. A coating that is not set is no error: its stored
// empty text is returned.
QString TSf6DataCombination::EDVCodeSchicht(int aIndex) const {
    switch (aIndex) {
    case 1: return EdvCodeSchicht1;
    case 2: return EdvCodeSchicht2;
    case 3: return EdvCodeSchicht3;
    }
    throw Exception(QStringLiteral("TSf6DataCombination.EdvCodeSchicht -> Index ausserhalb (%1)").arg(aIndex));
}

// Answers the version question alone. The default branch also accepts kinds that have no SF6
// index, which is why Sf6DataOrderOptionsToLine asks HasSf6Index as well.
bool Sf6OrderOptionsFeldTypErlaubt(TVsk6Sf6Version aVersion, TvskxOrderOptionsFeldTypEnum aFeldTyp) {
    switch (aFeldTyp) {
    case ooftPupillendurchmesser:
    case ooftBeleuchtungsstaerke:
    case ooftnvb: return Sf6VersionIsAtLeast(aVersion, sf_6_10_3);
    default: return true;
    }
}

// ---------------------------------------------------------------- Options.Dat

void Sf6LineToDataOptions(TSf6DataOptions &aData, const QString &aLine) {
    // Each start column is the previous start plus the previous width: 7 + 40 = 47, 47 + 8 = 55,
    // 55 + 8 = 63. Every member of the record is assigned, so a reused record keeps nothing from
    // an earlier line.
    const TSf6LineReader r(aLine);
    // Leading blanks are dropped too in this member; the other readers here use Text, which
    // removes trailing ones alone.
    aData.EDVCode = r.TextTrimmed(1, 6);
    aData.Bezeichnung = r.TextTrimmed(7, 40);
    aData.LieferbarAb = r.Date(47);
    aData.LieferbarBis = r.Date(55);
    aData.MarkeEco = r.Enum<Tvsk6MarkeEco>(63, 1);
    aData.MaterialSet = r.MaterialSet(64);
    aData.Entspiegelung = r.Enum<Tvsk6Entspiegelung>(68, 1);
    // One column holds a single digit, so a composite colour kind that was written as its base
    // kind comes back as that base kind.
    aData.Farbe = r.Enum<Tvsk6Farbe>(69, 1);
    aData.Phototrop = r.Flag(70);
    aData.Hart = r.Enum<TVsk6Hartschicht>(71, 1);
    aData.Clean = r.Enum<TVsk6Cleanschicht>(72, 1);
    aData.UV = r.Flag(73);
    aData.Verspiegelung = r.Flag(74);
    aData.Endrandung = r.Enum<Tvsk6Endrandung>(75, 1);
    aData.AbweichendeDurchmesser = r.Enum<Tvsk6AbweichenderDurchmesser>(76, 1);
    aData.AbweichendeDicke = r.Enum<Tvsk6AbweichendeDicke>(77, 1);
    aData.AbweichendeDurchbiegung = r.Flag(78);
    aData.AbweichendeAddition = r.Flag(79);
    aData.AbweichendeForm = r.Enum<Tvsk6AbweichendeForm>(80, 1);
    aData.WirkungAusserhalbLieferbereich = r.Flag(81);
    aData.Dezentration = r.Flag(82);
    aData.PrismatischerHoehenausgleich = r.Flag(83);
    aData.Mattieren = r.Flag(84);
    aData.BeschichtungEntfernen = r.Flag(85);
    aData.BiTorischeGlaeser = r.Flag(86);
    aData.AussenTorischeGlaeser = r.Flag(87);
    aData.Bonusfaehig = r.Enum<Tvsk6OptionBonusfaehig>(88, 1);
    aData.Versicherung = r.Flag(89);
    aData.StvEinschraenkung = r.Enum<Tvsk6Strasseneinschraenkung>(90, 1);
    aData.Filterkategorie = r.Int(91, 1);
    aData.UVKante = r.Float(92, 3, 1);
    // Stored in tenths: "3805" reads as 380.5.
    aData.UVA = r.Float(95, 4, 10);
    aData.UVB = r.Float(99, 4, 10);
    // Stored in hundredths with the sign in the first column: "-0625" reads as -6.25.
    aData.SphVon = r.Float(103, 5, 100);
    aData.SphBis = r.Float(108, 5, 100);
    aData.DMVon = r.Int(113, 2);
    aData.DMBis = r.Int(115, 2);
    aData.SortOrder = r.Int(117, 3);
    // Taken as read, so padding stays: a three-letter name comes back with 12 blanks behind it if
    // the line goes on. Trim before comparing.
    aData.KurzBezeichnung = r.TextRaw(120, 15);
    aData.FilterkategorieBelichtet = r.Int(135, 1);
    aData.Onlinebestellung = r.Flag(136);
    aData.Polarisierend = r.Flag(137);
    aData.Kontraststeigernd = r.Flag(138);
    // Lines written for versions before 6.10.1 end at column 138, so from here on their fields
    // read as false, empty text or the enumeration's default.
    aData.Wellenfrontoptimierung = r.Flag(139);
    aData.Gruppenbezeichnung = r.TextRaw(140, 40);
    aData.Einzelglasbestellung = r.Enum<Tvsk6EinzelglasbestellungOptions>(180, 1);
    aData.Branding = r.Flag(181);
    aData.Blaulichtfilter = r.Flag(182);
}

void Sf6DataOptionsToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const QString &aBezeichnung,
                          TDateTime aLieferbarAb, TDateTime aLieferbarBis, Tvsk6MarkeEco aMarkeEco,
                          const Tvsk6MaterialSet &aMaterialSet, Tvsk6Entspiegelung aEntspiegelung, Tvsk6Farbe aFarbe,
                          bool aPhototrop, TVsk6Hartschicht aHart, TVsk6Cleanschicht aClean, bool aUV,
                          bool aVerspiegelung, Tvsk6Endrandung aEndrandung,
                          Tvsk6AbweichenderDurchmesser aAbweichendeDurchmesser,
                          Tvsk6AbweichendeDicke aAbweichendeDicke, bool aAbweichendeDurchbiegung,
                          bool aAbweichendeAddition, Tvsk6AbweichendeForm aAbweichendeForm,
                          bool aWirkungAusserhalbLieferbereich, bool aDezentration,
                          bool aPrismatischerHoehenausgleich, bool aMattieren, bool aBeschichtungEntfernen,
                          bool aBiTorischeGlaeser, bool aAussenTorischeGlaeser, Tvsk6OptionBonusfaehig aBonusfaehig,
                          bool aVersicherung, Tvsk6Strasseneinschraenkung aStvEinschraenkung, int aFilterkategorie,
                          double aUVKante, double aUVA, double aUVB, double aSphVon, double aSphBis, int aDMVon,
                          int aDMBis, int aSortOrder, const QString &aKurzBezeichnung, int aFilterkategorieBelichtet,
                          bool aOnlinebestellung, bool aPolarisierend, bool aKontraststeigernd,
                          bool aWellenfrontoptimierung, const QString &aGruppenbezeichnung,
                          Tvsk6EinzelglasbestellungOptions aEinzelglasbestellung, bool aBranding,
                          bool aBlaulichtfilter, QString &aLine) {
    // 182 is the full length, reached from version 6.10.2 on; it only reserves memory and neither
    // pads nor limits the line.
    TSf6LineWriter w(182);
    w.Text(aEDVCode, 6);
    w.Text(aBezeichnung, 40);
    w.Date(aLieferbarAb);
    w.Date(aLieferbarBis);
    w.Enum(aMarkeEco, 1);
    w.MaterialSet(aMaterialSet);
    w.Enum(aEntspiegelung, 1);
    w.ColorKind(aFarbe);
    w.Flag(aPhototrop);
    // The index comes from the version rule instead of Enum, so the digit written for a hard coat
    // depends on aVersion, while the reader interprets it without knowing the version.
    w.Number(Sf6HartschichtIndexForVersion(aHart, aVersion), 1);
    w.Enum(aClean, 1);
    w.Flag(aUV);
    w.Flag(aVerspiegelung);
    w.Enum(aEndrandung, 1);
    w.Enum(aAbweichendeDurchmesser, 1);
    w.Enum(aAbweichendeDicke, 1);
    w.Flag(aAbweichendeDurchbiegung);
    w.Flag(aAbweichendeAddition);
    w.Enum(aAbweichendeForm, 1);
    // Columns 81 to 87; the order in this list is the column order.
    for (bool flag : {aWirkungAusserhalbLieferbereich, aDezentration, aPrismatischerHoehenausgleich, aMattieren,
                      aBeschichtungEntfernen, aBiTorischeGlaeser, aAussenTorischeGlaeser})
        w.Flag(flag);
    w.Enum(aBonusfaehig, 1);
    w.Flag(aVersicherung);
    w.Enum(aStvEinschraenkung, 1);
    w.Number(aFilterkategorie, 1);
    // Whole numbers only, with halves rounded to even: 400.5 is written as 400.
    w.Scaled(aUVKante, 1, 3);
    w.Scaled(aUVA, 10, 4);
    w.Scaled(aUVB, 10, 4);
    // The sign takes one of the 5 columns, leaving four digits: -6.25 becomes -625 and is written
    // as "-0625". The magnitude has to stay below 100.
    w.Signed(aSphVon, 100, 5);
    w.Signed(aSphBis, 100, 5);
    w.Number(aDMVon, 2);
    w.Number(aDMBis, 2);
    w.Number(aSortOrder, 3);
    w.Text(aKurzBezeichnung, 15);
    w.Number(aFilterkategorieBelichtet, 1);
    w.Flag(aOnlinebestellung);
    w.Flag(aPolarisierend);
    w.Flag(aKontraststeigernd);
    // Columns 139 to 180. Optional columns can only be left off at the end of the line, because a
    // gap would move everything behind it.
    if (Sf6VersionIsAtLeast(aVersion, sf_6_10_1)) {
        w.Flag(aWellenfrontoptimierung);
        w.Text(aGruppenbezeichnung, 40);
        w.Enum(aEinzelglasbestellung, 1);
    }
    // Columns 181 and 182 directly follow the block above, so a version that passes this test must
    // pass the previous one too.
    if (Sf6VersionIsAtLeast(aVersion, sf_6_10_2)) {
        w.Flag(aBranding);
        w.Flag(aBlaulichtfilter);
    }
    aLine = w.Line();
}

// ---------------------------------------------------------------- OptionsColor.Dat

void Sf6LineToDataoptionsColor(TSf6DataoptionsColor &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    aData.EDVCodeColor = r.Text(1, 3);
    aData.EDVCodeSchicht = r.Text(4, 6);
    aData.Bezeichnung = r.Text(10, 40);
    aData.AbsorptionOben = r.Int(50, 2);
    aData.AbsorptionUnten = r.Int(52, 2);
    // Each colour takes 9 columns, three per component, hence the starts 54, 63 and 72 and the
    // next field at 81.
    aData.rgboben = r.Color(54);
    aData.RGBMitte = r.Color(63);
    aData.rgbunten = r.Color(72);
    aData.StvEinschraenkung = r.Enum<Tvsk6Strasseneinschraenkung>(81, 1);
    aData.Filterkategorie = r.Int(82, 1);
    aData.UVKante = r.Float(83, 3, 1);
    aData.UVA = r.Float(86, 4, 10);
    aData.UVB = r.Float(90, 4, 10);
}

void Sf6DataoptionsColorToLine(TVsk6Sf6Version aVersion, const QString &aEDVCodeColor,
                               const QString &aEDVCodeSchicht, const QString &aBezeichnung, int aAbsorptionOben,
                               int aAbsorptionUnten, TColor aRgbOben, TColor aRgbMitte, TColor aRgbUnten,
                               Tvsk6Strasseneinschraenkung aStvEinschraenkung, int aFilterkategorie, double aUVKante,
                               double aUVA, double aUVB, QString &aLine) {
    TSf6LineWriter w(93);
    w.Text(aEDVCodeColor, 3);
    w.Text(aEDVCodeSchicht, 6);
    w.Text(aBezeichnung, 40);
    // Two digits hold 0 to 99 per cent; of a longer number only the last two digits would be kept.
    w.Number(aAbsorptionOben, 2);
    w.Number(aAbsorptionUnten, 2);
    w.Color(aRgbOben);
    w.Color(aRgbMitte);
    w.Color(aRgbUnten);
    w.Enum(aStvEinschraenkung, 1);
    w.Number(aFilterkategorie, 1);
    w.Scaled(aUVKante, 1, 3);
    w.Scaled(aUVA, 10, 4);
    w.Scaled(aUVB, 10, 4);
    aLine = w.Line();
}

// ---------------------------------------------------------------- OptionsPrice.Dat

void Sf6LineToDataoptionsPrice(TSf6DataoptionsPrice &aData, const QString &aLine,
                               Tvsk6PricefieldDecimals aPriceFieldDecimals) {
    // The line does not say how many decimals its prices have, so the caller must pass the same
    // setting the line was written with. With a multiplier of 100, "0001250" reads as 12.5.
    const double multiplier = vsk6PricefieldDecimalsDezimalmultiplikator(aPriceFieldDecimals);
    const TSf6LineReader r(aLine);
    aData.EDVCodeSchicht = r.Text(1, 6);
    aData.EDVCodeGlas = r.Text(7, 6);
    aData.SphTor = r.Enum<Tvsk6BeschichtungSphTor>(13, 1);
    aData.EinMehr = r.Enum<Tvsk6BeschichtungEinMehr>(14, 1);
    aData.MaterialSet = r.MaterialSet(15);
    // The five fields start at columns 19, 26, 33, 40 and 47. A blank or absent field gives 0, so
    // an unused price cannot be told from a price of zero after reading.
    for (int i = 0; i < 5; ++i) aData.Preis[i] = r.Float(19 + 7 * i, 7, multiplier);
}

void Sf6DataoptionsPriceToLine(TVsk6Sf6Version aVersion, const QString &aEDVCodeSchicht,
                               const QString &aEDVCodeGlas, Tvsk6BeschichtungSphTor aSphTor,
                               Tvsk6BeschichtungEinMehr aEinMehr, const Tvsk6MaterialSet &aMaterialSet,
                               Tvsk6PricefieldDecimals aPriceFieldDecimals, bool aPreis1Used, double aPreis1,
                               bool aPreis2Used, double aPreis2, bool aPreis3Used, double aPreis3, bool aPreis4Used,
                               double aPreis4, bool aPreis5Used, double aPreis5, QString &aLine) {
    const double multiplier = vsk6PricefieldDecimalsDezimalmultiplikator(aPriceFieldDecimals);
    TSf6LineWriter w(53);
    w.Text(aEDVCodeSchicht, 6);
    w.Text(aEDVCodeGlas, 6);
    w.Enum(aSphTor, 1);
    w.Enum(aEinMehr, 1);
    w.MaterialSet(aMaterialSet);
    WritePrices(w, multiplier,
                {{aPreis1Used, aPreis1}, {aPreis2Used, aPreis2}, {aPreis3Used, aPreis3}, {aPreis4Used, aPreis4},
                 {aPreis5Used, aPreis5}});
    // Trimming drops unused prices at the end: with price 1 alone the line stops at column 25. The
    // reader takes the absent columns as blank, so nothing is lost.
    aLine = w.LineTrimmed();
}

// ---------------------------------------------------------------- Combination.Dat

void Sf6LineToDataCombination(TSf6DataCombination &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    aData.EDVCode = r.Text(1, 6);
    aData.Lieferbarkeit = r.Enum<Tvsk6Lieferbarkeit>(7, 1);
    aData.EdvCodeSchicht1 = r.Text(8, 6);
    aData.EdvCodeSchicht2 = r.Text(14, 6);
    aData.EdvCodeSchicht3 = r.Text(20, 6);
    // Length decides, not content: a line of 25 columns means every colour, while one of 28
    // columns with a blank colour field gives an empty code.
    aData.EdvCodeFarbe = r.HasColumn(kCombinationColorColumn) ? r.Text(26, 3) : kAlleFarben;
}

void Sf6DataCombinationToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, Tvsk6Lieferbarkeit aLieferbarkeit,
                              const QString &aEdvCodeSchicht1, const QString &aEdvCodeSchicht2,
                              const QString &aEdvCodeSchicht3, const QString &aEdvCodeFarbe, QString &aLine) {
    TSf6LineWriter w(28);
    w.Text(aEDVCode, 6);
    w.Enum(aLieferbarkeit, 1);
    w.Text(aEdvCodeSchicht1, 6);
    w.Text(aEdvCodeSchicht2, 6);
    w.Text(aEdvCodeSchicht3, 6);
    w.Text(aEdvCodeFarbe, 3);
    // Not trimmed on purpose of the reader's length test: an empty colour code keeps its three
    // blanks here and reads back as empty, where a trimmed line would read as every colour.
    aLine = w.Line();
}

// ---------------------------------------------------------------- Information.Dat

void Sf6LineToDataInformation(TSf6DataInformation &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    ReadProduktCode(r, aData);
    aData.InfotypNr = r.Enum<Tvsk6InformationFieldType>(8, 2);
    aData.ZeilenNr = r.Int(10, 3);
    // Leading blanks survive, so indentation of the text is kept, as are trailing blanks present
    // in the line.
    aData.InfoZeile = r.TextRaw(13, kInfoZeileWidth);
}

void Sf6DataInformationToLine(TVsk6Sf6Version aVersion, bool aIsBeschichtung, const QString &aEDVCode,
                              int aInfotypNr, int aZeilenNr, const QString &aInfoZeile, QString &aLine) {
    TSf6LineWriter w(12 + kInfoZeileWidth);
    WriteProduktCode(w, aIsBeschichtung, aEDVCode);
    // The caller passes the type's stored index, not the enumeration value; the reader turns that
    // index back into the enumeration.
    w.Number(aInfotypNr, 2);
    w.Number(aZeilenNr, 3);
    w.Text(aInfoZeile, kInfoZeileWidth);
    // With an empty text the line ends after the line number, at column 12.
    aLine = w.LineTrimmed();
}

// ---------------------------------------------------------------- OrderOptions.Dat

void Sf6LineToDataOrderOptions(TSf6DataOrderOptions &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    ReadProduktCode(r, aData);
    aData.FeldTyp = FeldTyp(r, 8);
    aData.Prioritaet = r.Int(12, 1);
}

void Sf6DataOrderOptionsToLine(TVsk6Sf6Version aVersion, bool aIsBeschichtung, const QString &aEDVCode,
                               TvskxOrderOptionsFeldTypEnum aFeldTyp, int aPrioritaet, QString &aLine) {
    // Cleared before the check so that a refused field kind leaves an empty line and not the
    // string's former content. Callers have to test for empty before adding the line to a member.
    aLine.clear();
    if (!Sf6OrderOptionsFeldTypErlaubt(aVersion, aFeldTyp) || !TvskxOrderOptionsFeldTyp::HasSf6Index(aFeldTyp))
        return;
    TSf6LineWriter w(12);
    WriteProduktCode(w, aIsBeschichtung, aEDVCode);
    WriteFeldTyp(w, aFeldTyp);
    w.Number(aPrioritaet, 1);
    aLine = w.Line();
}

// ---------------------------------------------------------------- OrderOptionsRange.Dat

void Sf6LineToDataOrderOptionsRange(TSf6DataOrderOptionsRange &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    ReadProduktCode(r, aData);
    aData.FeldTyp = FeldTyp(r, 8);
    // Three fields of 8 columns in hundredths, starting at 12, 20 and 28: "-0000250" reads as
    // -2.5.
    aData.Min = r.Float(12, 8, 100);
    aData.Max = r.Float(20, 8, 100);
    aData.Stufe = r.Float(28, 8, 100);
}

void Sf6DataOrderOptionsRangeToLine(TVsk6Sf6Version aVersion, bool aIsBeschichtung, const QString &aEDVCode,
                                    TvskxOrderOptionsFeldTypEnum aFeldTyp, double aMin, double aMax, double aStufe,
                                    QString &aLine) {
    TSf6LineWriter w(35);
    WriteProduktCode(w, aIsBeschichtung, aEDVCode);
    WriteFeldTyp(w, aFeldTyp);
    // One column for the sign and seven digits, so magnitudes reach up to 99999.99.
    w.Signed(aMin, 100, 8);
    w.Signed(aMax, 100, 8);
    w.Signed(aStufe, 100, 8);
    aLine = w.Line();
}

// ---------------------------------------------------------------- OrderOptionsNames.Dat

void Sf6LineToDataOrderOptionsNames(TSf6DataOrderOptionsNames &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    // These lines carry no product code, so the field kind starts at column 1 and the names apply
    // to the kind, not to a single product.
    aData.FeldTyp = FeldTyp(r, 1);
    aData.HerstellerBezeichnungKurz = r.Text(5, 15);
    aData.HerstellerBezeichnungLang = r.Text(20, 40);
}

void Sf6DataOrderOptionsNamesToLine(TVsk6Sf6Version aVersion, TvskxOrderOptionsFeldTypEnum aFeldTyp,
                                    const QString &aHerstellerBezeichnungKurz,
                                    const QString &aHerstellerBezeichnungLang, QString &aLine) {
    TSf6LineWriter w(59);
    WriteFeldTyp(w, aFeldTyp);
    // The short name comes before the long one in the line, the reverse of their order in the
    // record.
    w.Text(aHerstellerBezeichnungKurz, 15);
    w.Text(aHerstellerBezeichnungLang, 40);
    aLine = w.Line();
}

// ---------------------------------------------------------------- read only

void Sf6LineToDataProductgroup(TSf6DataProductgroup &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    ReadProduktCode(r, aData);
    aData.ProduktgruppenName = r.Text(8, 30);
}

void Sf6LineToDataCodeSubst(TSf6DataCodeSubst &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    // ReadProduktCode does not fit because the code goes into EdvAlt. The column is read as a
    // number, since a flag would merge 2, a colour, with 1, a coating.
    aData.ProduktTypGlasBesch = r.Int(1, 1);
    aData.EdvAlt = r.Text(2, 6);
    aData.Aktion = r.Enum<TVsk6CodeSubstAction>(8, 1);
    // Replacement codes that are absent or blank come back as empty texts.
    aData.EdvNeu1 = r.Text(9, 6);
    aData.EdvNeu2 = r.Text(15, 6);
    aData.EdvNeu3 = r.Text(21, 6);
}
