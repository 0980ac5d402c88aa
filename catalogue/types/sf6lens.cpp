/*
 * Converts between SF6 text lines and data records, with a reader and a writer for the header and
 * for each of five record kinds. The header is a list of key and value lines driven by one table,
 * so both directions use the same keys and fields. The other lines are fixed-column: readers name
 * each start column and width, while writers append fields in order, so a changed width or a
 * skipped field shifts what follows. Some trailing fields depend on the target version. Price
 * lines also need the decimals setting and the file's version number before they can be read.
 */
#include "catalogue/types/sf6lens.h"

#include "catalogue/types/sf6line.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/convert.h"
#include "foundation/stringlist.h"

#include <QStringList>

#include <algorithm>

namespace {

// ---------------------------------------------------------------- header

enum class THeadForm { Text, Date, Int, PlusMinus, Decimals, PriceFieldType };

// One key of "Head.dat" and where its value lives; aIndex picks the price field.
struct THeadKey {
    const char *Key;
    THeadForm Form;
    // At most one of the three member pointers is set, matching Form. A Text key without a pointer
    // stands for a price field description, found through Index.
    QString TSf6DataHead::*Text = nullptr;
    TDateTime TSf6DataHead::*Date = nullptr;
    qint32 TSf6DataHead::*Int = nullptr;
    int Index = 0;
};

// These helpers fill THeadKey by position, so the nullptr placeholders must follow the order of
// its members.
constexpr THeadKey Text(const char *aKey, QString TSf6DataHead::*aField) { return {aKey, THeadForm::Text, aField}; }
constexpr THeadKey Date(const char *aKey, TDateTime TSf6DataHead::*aField) {
    return {aKey, THeadForm::Date, nullptr, aField};
}
constexpr THeadKey Int(const char *aKey, qint32 TSf6DataHead::*aField) {
    return {aKey, THeadForm::Int, nullptr, nullptr, aField};
}
// Leaves the member pointers null: the form, with the index where one is needed, is enough to find
// the target.
constexpr THeadKey Field(const char *aKey, THeadForm aForm, int aIndex = 0) {
    return {aKey, aForm, nullptr, nullptr, nullptr, aIndex};
}

using H = TSf6DataHead;
// In the order the writer adds them.
const THeadKey kHeadKeys[] = {
    Text("version", &H::Version),
    Text("Software-id", &H::SoftwareID),
    Text("comment", &H::Comment),
    Text("uid-manufacturer", &H::uidmanufacturer),
    Text("uid-postedit", &H::uidpostedit),
    Date("Valid-from", &H::GueltigAb),
    Date("Valid-until", &H::GueltigBis),
    Text("country", &H::Land),
    Text("language", &H::SprachVersion),
    Text("manufacturer-code", &H::HerstellerCode),
    Text("manufacturer-subcode", &H::HerstellerSubCode),
    Text("manufacturer-name", &H::Herstellername),
    Text("manufacturer-subname", &H::HerstellerSubname),
    Text("street", &H::Strasse),
    Text("zip-code", &H::PLZ),
    Text("city", &H::Ort),
    Text("po-box-zip-code", &H::PlzPf),
    Text("po-box-text", &H::Postfach),
    Text("phone", &H::TelefonZentrale),
    Text("fax", &H::FaxZentrale),
    Text("phone-order", &H::TelefonBestellannahme),
    Text("fax-order", &H::FaxBestellannahme),
    Text("mail", &H::HerstellerMailTo),
    Text("Url", &H::HerstellerUrl),
    Field("pricedefinition-cylinder", THeadForm::PlusMinus),
    Int("cylindergroup-base", &H::ZB),
    Int("cylindergroup-1", &H::ZG1),
    Int("cylindergroup-2", &H::ZG2),
    Int("prismgroup-1", &H::PG1),
    Int("prismgroup-2", &H::PG2),
    Int("prismgroup-3", &H::PG3),
    Int("prismgroup-4", &H::PG4),
    Int("prismgroup-5", &H::PG5),
    Text("currencydescription", &H::WaehrungVorKomma),
    Text("currencydescription-decimals", &H::WaehrungnachKomma),
    Field("pricefield-decimals", THeadForm::Decimals),
    Field("pricefield-01", THeadForm::PriceFieldType, 0),
    Field("pricefield-02", THeadForm::PriceFieldType, 1),
    Field("pricefield-03", THeadForm::PriceFieldType, 2),
    Field("pricefield-04", THeadForm::PriceFieldType, 3),
    Field("pricefield-05", THeadForm::PriceFieldType, 4),
    Field("pricefield-description-01", THeadForm::Text, 0),
    Field("pricefield-description-02", THeadForm::Text, 1),
    Field("pricefield-description-03", THeadForm::Text, 2),
    Field("pricefield-description-04", THeadForm::Text, 3),
    Field("pricefield-description-05", THeadForm::Text, 4),
    Int("characterset", &H::Zeichensatz),
    Text("printpricelist-filename-pdf", &H::XfdfPdfFilename),
    Text("printpricelist-filename-xfdf", &H::XfdfFilename),
};

// A header line holds its key in columns 1-30 and its value from column 31, up to 250 characters.
constexpr int kHeadKeyWidth = 30;
constexpr int kHeadValueWidth = 250;

// A template so that one lookup serves both the reader, which assigns through the reference, and
// the writer, which has a const head.
template <class Head>
auto &HeadText(Head &aHead, const THeadKey &aKey) {
    // "pricefield-description-03" has no member pointer and index 2, so it leads to
    // PreisfeldBezeichnung[2].
    return aKey.Text ? aHead.*aKey.Text : aHead.PreisfeldBezeichnung[aKey.Index];
}

// The inverse of HeadValue; a new form needs a case in both. The pointer that belongs to the form
// is used without a null test, so the table entry must have been built with the matching helper.
void SetHeadValue(TSf6DataHead &aHead, const THeadKey &aKey, const QString &aValue) {
    switch (aKey.Form) {
    case THeadForm::Text: HeadText(aHead, aKey) = aValue; break;
    case THeadForm::Date: aHead.*aKey.Date = CompactStrToDateTime(aValue); break;
    case THeadForm::Int: aHead.*aKey.Int = SafeStrToInt(aValue); break;
    // Only "-" switches to minus; an empty or unknown value counts as plus.
    case THeadForm::PlusMinus: aHead.PreisdefinitionCylinderPlus = aValue != u"-"; break;
    case THeadForm::Decimals: aHead.PriceFieldDecimals = vsk6PricefieldDecimalsTypFromIndex(SafeStrToInt(aValue)); break;
    case THeadForm::PriceFieldType:
        aHead.Preisfeldtyp[aKey.Index] = vsk6PreisFeldTypTypFromIndex(SafeStrToInt(aValue));
        break;
    }
}

// Gives the value part of a header line; the caller puts the padded key in front.
QString HeadValue(const TSf6DataHead &aHead, const THeadKey &aKey) {
    switch (aKey.Form) {
    case THeadForm::Text: return HeadText(aHead, aKey);
    case THeadForm::Date: {
        // Borrows the line writer so that header dates take the same form as the eight-column
        // dates in the records.
        TSf6LineWriter date(8);
        date.Date(aHead.*aKey.Date);
        return date.LineTrimmed();
    }
    case THeadForm::Int: return QString::number(aHead.*aKey.Int);
    case THeadForm::PlusMinus: return aHead.PreisdefinitionCylinderPlus ? QStringLiteral("+") : QStringLiteral("-");
    case THeadForm::Decimals: return IntToZeroStr(vsk6PricefieldDecimalsIndexFromTyp(aHead.PriceFieldDecimals), 1);
    // The price field type is written with a width of two, the decimals setting with one; both go
    // out as indexes, not as enum names.
    case THeadForm::PriceFieldType: return IntToZeroStr(vsk6PreisFeldTypIndexFromTyp(aHead.Preisfeldtyp[aKey.Index]), 2);
    }
    // Each declared form has returned by now; the function still needs a value for the path after
    // the switch.
    return QString();
}

// ---------------------------------------------------------------- power ranges

// Columns 1-35, alike in "LensRange.Dat" and "BaseCurve.Dat": code, diameter,
// sphere and cylinder ranges and the cylinder part of the power.
template <class Rec>
void ReadPowerColumns(const TSf6LineReader &r, Rec &aData) {
    // The numbers are start column and width, the third one the scale. With scale 100, 3.25 stands
    // in the line as 325. Sphere fields have five columns and cylinder fields four, as the writer
    // gives sphere values a sign.
    aData.EDVCode = r.Text(1, 6);
    aData.dm = r.Diameter(7, 5);
    aData.SphVon = r.Float(12, 5, 100);
    aData.SphBis = r.Float(17, 5, 100);
    aData.CylVon = r.Float(22, 4, 100);
    aData.CylBis = r.Float(26, 4, 100);
    aData.CylWirkVon = r.Int(30, 3);
    aData.CylWirkBis = r.Int(33, 3);
}

// Must fill exactly 35 columns, because both callers go on at column 36: 6 + 5 + 5 + 5 + 4 + 4 + 3
// + 3 = 35. The order of the calls is the column layout and has to match ReadPowerColumns.
void WritePowerColumns(TSf6LineWriter &w, const QString &aEDVCode, const Tvsk6Durchmesser &aDm, double aSphVon,
                       double aSphBis, double aCylVon, double aCylBis, int aCylWirkVon, int aCylWirkBis) {
    w.Text(aEDVCode, 6);
    w.Diameter(aDm);
    w.Signed(aSphVon, 100, 5);
    w.Signed(aSphBis, 100, 5);
    w.Scaled(aCylVon, 100, 4);
    w.Scaled(aCylBis, 100, 4);
    w.Number(aCylWirkVon, 3);
    w.Number(aCylWirkBis, 3);
}

// ---------------------------------------------------------------- lens geometry

bool IsBiTri(Tvsk6Einmehrstaerken aTyp) { return aTyp == emBifo || aTyp == emTrifo; }
// Bifocal, trifocal, progressive and office lenses; the geometry writer uses this for the two
// fields that apply to all of them.
bool IsMulti(Tvsk6Einmehrstaerken aTyp) { return IsBiTri(aTyp) || aTyp == emGleitsicht || aTyp == emOffice; }
// Office lenses are treated like progressive ones, so they keep the same geometry fields.
bool IsProg(Tvsk6Einmehrstaerken aTyp) { return aTyp == emGleitsicht || aTyp == emOffice; }

// Gives the five diameter columns of a geometry line. Two zeros or four tell the two "all
// diameters" groups apart, and an E in the fifth column marks the elliptical form. The fixed texts
// are filled to five characters because the caller appends them unpadded. The default stands for
// the round form written with two zeros.
QString GeoDiameterSf6Text(Tvsk6GeoDurchmesser aEigenschaft, const Tvsk6Durchmesser &aDm) {
    switch (aEigenschaft) {
    case gdAngegebenerDurchmesser: return aDm.AsSf6String();
    case gdAlleDezentriertenDurchmesserRund: return QStringLiteral("0000 ");
    case gdAlleZentrischenDurchmesserElliptisch: return QStringLiteral("00  E");
    case gdAlleDezentriertenDurchmesserElliptisch: return QStringLiteral("0000E");
    default: return QStringLiteral("00   ");
    }
}

// The positions of the price columns in the current and the old layout.
struct TPriceLayout {
    // DmWidth is the width of the diameter, which starts at column 7 in both layouts; the other
    // members are start columns.
    int DmWidth, Sph, Cyl, Lieferbereich, Preis;
};
constexpr TPriceLayout kPriceLayout{5, 12, 14, 16, 19};
// The diameter is one column narrower here, so each later field starts one column earlier: 7 + 4 =
// 11 for the sphere group instead of 7 + 5 = 12.
constexpr TPriceLayout kOldPriceLayout{4, 11, 13, 15, 18};
// Version 6.9.0 in the form Sf6FileVersionNumber gives: 6 * 1000000 + 9 * 1000 + 0.
constexpr qint64 kFirstCurrentPriceLayoutVersion = 6009000;

} // namespace

// ---------------------------------------------------------------- header

void Sf6StringsToDataHead(TSf6DataHead &aHead, const TStringList &aLines) {
    // Built once, on the first call, in the order of kHeadKeys, so an index into this list is also
    // the index of the table entry.
    static const QStringList keys = [] {
        QStringList list;
        for (const THeadKey &k : kHeadKeys) list.append(QLatin1String(k.Key));
        return list;
    }();
    // The head is not cleared first: a key absent from the lines leaves its field as the caller
    // passed it. If a key occurs twice, the later line wins, and a line with an unknown key is
    // passed over.
    for (int i = 0; i < aLines.Count(); ++i) {
        const TSf6LineReader line(aLines[i]);
        const QString key = line.Text(1, kHeadKeyWidth);
        for (qsizetype k = 0; k < keys.size(); ++k) {
            // The table keys carry no padding, so this test relies on Text returning the key
            // without the blanks that fill it to 30 columns.
            if (!SameTextAscii(key, keys[k])) continue;
            SetHeadValue(aHead, kHeadKeys[k], line.Text(kHeadKeyWidth + 1, kHeadValueWidth));
            break;
        }
    }
}

// Replaces the content of aLines with one line for each table entry, in table order. Keys with an
// empty value are written too, so reading the lines back also sets those fields.
void Sf6DataHeadToStrings(const TSf6DataHead &aHead, TStringList &aLines) {
    aLines.Clear();
    for (const THeadKey &k : kHeadKeys)
        aLines.Add(PadRightBlanks(QLatin1String(k.Key), kHeadKeyWidth) + HeadValue(aHead, k));
}

// ---------------------------------------------------------------- LensType.Dat

void Sf6LineToDataLensType(TSf6DataLensType &aData, const QString &aLine) {
    // Each start column is the previous start plus the previous width: the designation takes 40
    // columns from 7, so the first date begins at 47 and, at eight columns a date, the next at 55
    // and the following field at 63. Widening one field means moving all later ones here and in
    // the writer.
    const TSf6LineReader r(aLine);
    aData.EDVCode = r.Text(1, 6);
    aData.Bezeichnung = r.Text(7, 40);
    aData.LieferbarAb = r.Date(47);
    aData.LieferbarBis = r.Date(55);
    aData.EinMehrstaerken = r.Enum<Tvsk6Einmehrstaerken>(63, 1);
    aData.Ausgleich = r.Flag(64);
    aData.AusgleichKonditionGlas = r.Int(65, 3);
    aData.AusgleichKonditionBesch = r.Int(68, 3);
    aData.MarkeEco = r.Enum<Tvsk6MarkeEco>(71, 1);
    aData.Material = r.Enum<Tvsk6Material>(72, 1);
    // Four decimals are kept: an index of 1.5 stands in the line as 15000.
    aData.Brechungsindex = r.Float(73, 5, 10000);
    aData.dichte = r.Float(78, 3, 100);
    aData.abbe = r.Float(81, 4, 100);
    aData.asphaerisch = r.Enum<TVsk6Asphaerisch>(85, 1);
    aData.LentiGlas = r.Flag(86);
    aData.Entspiegelung = r.Enum<Tvsk6Entspiegelung>(87, 1);
    aData.Farbe = r.Enum<Tvsk6Farbe>(88, 1);
    aData.Phototrop = r.Flag(89);
    aData.Hart = r.Enum<TVsk6Hartschicht>(90, 1);
    aData.Clean = r.Enum<TVsk6Cleanschicht>(91, 1);
    aData.UV = r.Flag(92);
    aData.Verspiegelt = r.Flag(93);
    aData.MDM = r.Flag(94);
    aData.AbweichendeDM = r.Enum<Tvsk6AbweichendeDM>(95, 1);
    aData.AbweichendeDicke = r.Flag(96);
    aData.Versicherung = r.Flag(97);
    aData.PrismaInkl = r.Flag(98);
    aData.Filterkategorie = r.Int(99, 1);
    aData.StvEinschraenkung = r.Enum<Tvsk6Strasseneinschraenkung>(100, 1);
    // Scale 1: this field holds a whole number, unlike the next two, which hold hundredths.
    aData.UVKante = r.Float(101, 3, 1);
    aData.UVA = r.Float(104, 4, 100);
    aData.UVB = r.Float(108, 4, 100);
    aData.ErweiterteGarantie = r.Flag(112);
    aData.Einzelglasbestellung = r.Enum<Tvsk6Einzelglasbestellung>(113, 1);
    aData.TravelerService = r.Flag(114);
    aData.SortOrder = r.Int(115, 3);
    // Read with TextRaw, while the code and the designation use Text. The field ends at column
    // 132; the next one read starts at 137.
    aData.KurzBezeichnung = r.TextRaw(118, 15);
    // columns 133-136 are not read
    aData.FilterkategorieBelichtet = r.Int(137, 1);
    aData.OfficeGlasAddDeg = r.Enum<Tvsk6OfficeGlasAddDeg>(138, 1);
    aData.Polarisierend = r.Flag(139);
    aData.Kontraststeigernd = r.Flag(140);
    aData.HauptschnittInklAdd = r.Flag(141);
    // The writer fills column 142 only for versions from sf_6_10_1 and column 143 only from
    // sf_6_10_2, so lines for earlier versions carry nothing in them.
    aData.WellenfrontOptimierungInkl = r.Flag(142);
    aData.BlaulichtfilterInkl = r.Flag(143);
}

// Appends the fields in the column order Sf6LineToDataLensType reads. There is no column number to
// check against, so a field that is added, dropped or resized here must be matched in the reader.
void Sf6DataLensTypeToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const QString &aBezeichnung,
                           TDateTime aLieferbarAb, TDateTime aLieferbarBis, Tvsk6Einmehrstaerken aEinMehrstaerken,
                           bool aAusgleich, int aAusgleichKonditionGlas, int aAusgleichKonditionBesch,
                           Tvsk6MarkeEco aMarkeEco, Tvsk6Material aMaterial, double aBrechungsindex, double aDichte,
                           double aAbbe, TVsk6Asphaerisch aAsphaerisch, bool aLentiGlas,
                           Tvsk6Entspiegelung aEntspiegelung, Tvsk6Farbe aFarbe, bool aPhototrop,
                           TVsk6Hartschicht aHart, TVsk6Cleanschicht aClean, bool aUV, bool aVerspiegelt, bool aMDM,
                           Tvsk6AbweichendeDM aAbweichendeDM, bool aAbweichendeDicke, bool aVersicherung,
                           bool aPrismaInkl, int aFilterkategorie, Tvsk6Strasseneinschraenkung aStvEinschraenkung,
                           double aUVKante, double aUVA, double aUVB, bool aErweiterteGarantie,
                           Tvsk6Einzelglasbestellung aEinzelglasbestellung, bool aTravelerService, int aSortOrder,
                           const QString &aKurzBezeichnung, int aFilterkategorieBelichtet,
                           Tvsk6OfficeGlasAddDeg aOfficeGlasAddDeg, bool aPolarisierend, bool aKontraststeigernd,
                           bool aHauptschnittInklAdd, bool aWellenfrontOptimierungInkl, bool aBlaulichtfilterInkl,
                           QString &aLine) {
    // The width with all version-dependent flags: 141 columns for every version plus one for each
    // of the last two flags.
    TSf6LineWriter w(143);
    w.Text(aEDVCode, 6);
    w.Text(aBezeichnung, 40);
    w.Date(aLieferbarAb);
    w.Date(aLieferbarBis);
    w.Enum(aEinMehrstaerken, 1);
    w.Flag(aAusgleich);
    w.Number(aAusgleichKonditionGlas, 3);
    w.Number(aAusgleichKonditionBesch, 3);
    w.Enum(aMarkeEco, 1);
    w.Enum(aMaterial, 1);
    w.Scaled(aBrechungsindex, 10000, 5);
    w.Scaled(aDichte, 100, 3);
    w.Scaled(aAbbe, 100, 4);
    w.Enum(aAsphaerisch, 1);
    w.Flag(aLentiGlas);
    w.Enum(aEntspiegelung, 1);
    w.ColorKind(aFarbe);
    w.Flag(aPhototrop);
    // The digit for the hard coating is looked up with the target version, while neighbouring enum
    // columns are written without regard to it.
    w.Number(Sf6HartschichtIndexForVersion(aHart, aVersion), 1);
    w.Enum(aClean, 1);
    w.Flag(aUV);
    w.Flag(aVerspiegelt);
    w.Flag(aMDM);
    w.Enum(aAbweichendeDM, 1);
    w.Flag(aAbweichendeDicke);
    w.Flag(aVersicherung);
    w.Flag(aPrismaInkl);
    w.Number(aFilterkategorie, 1);
    w.Enum(aStvEinschraenkung, 1);
    w.Scaled(aUVKante, 1, 3);
    w.Scaled(aUVA, 100, 4);
    w.Scaled(aUVB, 100, 4);
    w.Flag(aErweiterteGarantie);
    w.Enum(aEinzelglasbestellung, 1);
    w.Flag(aTravelerService);
    w.Number(aSortOrder, 3);
    w.Text(aKurzBezeichnung, 15);
    // Fills columns 133-136, which the reader skips; without them the filter category would land
    // in column 133 instead of 137.
    w.Blanks(4);
    w.Number(aFilterkategorieBelichtet, 1);
    w.Enum(aOfficeGlasAddDeg, 1);
    w.Flag(aPolarisierend);
    w.Flag(aKontraststeigernd);
    w.Flag(aHauptschnittInklAdd);
    // The version-dependent flags come last, so leaving them out for an earlier version moves no
    // other column.
    if (Sf6VersionIsAtLeast(aVersion, sf_6_10_1)) w.Flag(aWellenfrontOptimierungInkl);
    if (Sf6VersionIsAtLeast(aVersion, sf_6_10_2)) w.Flag(aBlaulichtfilterInkl);
    aLine = w.Line();
}

// ---------------------------------------------------------------- LensRange.Dat

void Sf6LineToDataLensRange(TSf6DataLensRange &aData, const QString &aLine) {
    // After the shared 35 columns the fields go on at 36.
    const TSf6LineReader r(aLine);
    ReadPowerColumns(r, aData);
    aData.PrismaBis = r.Float(36, 4, 100);
    aData.AddVon = r.Float(40, 4, 100);
    aData.AddBis = r.Float(44, 4, 100);
    aData.AddStufe = r.Enum<Tvsk6WirkAddStufe>(48, 1);
    // The five codes follow one another in steps of six columns: 49, 55, 61, 67 and 73, ending at
    // 78. An unused code still takes its six columns.
    aData.SchichtCode1 = r.TextTrimmed(49, 6);
    aData.SchichtCode2 = r.TextTrimmed(55, 6);
    aData.SchichtCode3 = r.TextTrimmed(61, 6);
    aData.SchichtCode4 = r.TextTrimmed(67, 6);
    aData.SchichtCode5 = r.TextTrimmed(73, 6);
    aData.SchichtImPreis = r.Flag(79);
    aData.LieferbarAb = r.Date(80);
    aData.LieferbarBis = r.Date(88);
    aData.Lagerglas = r.Flag(96);
    aData.Lieferzeit = r.Int(97, 3);
    // column 100 is not read
    aData.Bonusfaehig = r.Flag(101);
    aData.DFUERabatt = r.Flag(102);
    aData.Onlinebestellung = r.Flag(103);
    aData.LieferbereichIndex = r.Int(104, 3);
    // Four columns wide, where the diameter at column 7 has five; the writer has its own call,
    // SmallestDiameter, for this narrower form.
    aData.KleinsterDM = r.Diameter(107, 4);
    aData.AbstufungZumKleinstenDM = r.Int(111, 2);
    aData.SphStufe = r.Enum<Tvsk6WirkAddStufe>(113, 1);
    aData.CylStufe = r.Enum<Tvsk6WirkAddStufe>(114, 1);
    // Columns 115-116 are written only for versions from sf_6_10_1.
    aData.KleinsteDezentration = r.Int(115, 2);
}

// The counterpart of Sf6LineToDataLensRange; the order of the calls gives the columns it reads.
void Sf6DataLensRangeToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const Tvsk6Durchmesser &aDm,
                            double aSphVon, double aSphBis, double aCylVon, double aCylBis, int aCylWirkVon,
                            int aCylWirkBis, double aPrismaBis, double aAddVon, double aAddBis,
                            Tvsk6WirkAddStufe aAddStufe, const QString &aSchichtCode1, const QString &aSchichtCode2,
                            const QString &aSchichtCode3, const QString &aSchichtCode4, const QString &aSchichtCode5,
                            bool aSchichtImPreis, TDateTime aLieferbarAb, TDateTime aLieferbarBis, bool aLagerglas,
                            int aLieferzeit, bool aBonusfaehig, bool aDFUERabatt, bool aOnlinebestellung,
                            int aLieferbereichIndex, const Tvsk6Durchmesser &aKleinsterDM,
                            int aAbstufungZumKleinstenDM, Tvsk6WirkAddStufe aSphStufe, Tvsk6WirkAddStufe aCylStufe,
                            int aKleinsteDezentration, QString &aLine) {
    // The full width: the shared 35 columns, 79 of its own up to column 114, and two for the field
    // that depends on the version.
    TSf6LineWriter w(116);
    WritePowerColumns(w, aEDVCode, aDm, aSphVon, aSphBis, aCylVon, aCylBis, aCylWirkVon, aCylWirkBis);
    w.Scaled(aPrismaBis, 100, 4);
    w.Scaled(aAddVon, 100, 4);
    w.Scaled(aAddBis, 100, 4);
    w.Enum(aAddStufe, 1);
    for (const QString *code : {&aSchichtCode1, &aSchichtCode2, &aSchichtCode3, &aSchichtCode4, &aSchichtCode5})
        w.Text(*code, 6);
    w.Flag(aSchichtImPreis);
    w.Date(aLieferbarAb);
    w.Date(aLieferbarBis);
    w.Flag(aLagerglas);
    w.Number(aLieferzeit, 3);
    // Keeps column 100 free, which the reader skips, so that the three flags stay in columns
    // 101-103.
    w.Blanks(1);
    w.Flag(aBonusfaehig);
    w.Flag(aDFUERabatt);
    w.Flag(aOnlinebestellung);
    w.Number(aLieferbereichIndex, 3);
    w.SmallestDiameter(aKleinsterDM);
    w.Number(aAbstufungZumKleinstenDM, 2);
    w.Enum(aSphStufe, 1);
    w.Enum(aCylStufe, 1);
    // The last field, so an earlier version simply ends at column 114 with all other positions
    // unchanged.
    if (Sf6VersionIsAtLeast(aVersion, sf_6_10_1)) w.Number(aKleinsteDezentration, 2);
    aLine = w.Line();
}

// ---------------------------------------------------------------- BaseCurve.Dat

void Sf6LineToDataBaseCurve(TSf6DataBaseCurve &aData, const QString &aLine) {
    // The power columns are shared with the range lines, so a change to ReadPowerColumns affects
    // both record kinds.
    const TSf6LineReader r(aLine);
    ReadPowerColumns(r, aData);
    aData.Basiskurve = r.IntScaled(36, 4, 100);
    // Columns 40-45 are filled only for versions from sf_6_10_2; before that the written fields
    // end with the base curve at column 39.
    aData.KleinsterDM = r.Diameter(40, 4);
    aData.AbstufungZumKleinstenDM = r.Int(44, 2);
}

void Sf6DataBaseCurveToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const Tvsk6Durchmesser &aDm,
                            double aSphVon, double aSphBis, double aCylVon, double aCylBis, int aCylWirkVon,
                            int aCylWirkBis, double aBasiskurve, const Tvsk6Durchmesser &aKleinsterDM,
                            int aAbstufungZumKleinstenDM, QString &aLine) {
    // The full width: 35 shared columns, 4 for the base curve, 4 for the smallest diameter and 2
    // for its step.
    TSf6LineWriter w(45);
    WritePowerColumns(w, aEDVCode, aDm, aSphVon, aSphBis, aCylVon, aCylBis, aCylWirkVon, aCylWirkBis);
    w.Scaled(aBasiskurve, 100, 4);
    // Both fields depend on the same version and are written together, as the second one's column
    // follows from the first.
    if (Sf6VersionIsAtLeast(aVersion, sf_6_10_2)) {
        w.SmallestDiameter(aKleinsterDM);
        w.Number(aAbstufungZumKleinstenDM, 2);
    }
    aLine = w.Line();
}

// ---------------------------------------------------------------- LensGeo.Dat

void Sf6LineToDataLensGeo(TSf6DataLensGeo &aData, const QString &aLine) {
    const TSf6LineReader r(aLine);
    aData.EDVCode = r.Text(1, 6);
    // The diameter columns are read twice: the first four show whether a group marker stands
    // there, and all five give the diameter with its elliptical flag. "0000E" thus gives the
    // marker "0000" and the flag from the fifth column. This undoes GeoDiameterSf6Text, with "00"
    // relying on Text dropping the blanks behind it.
    const QString dmKind = r.Text(7, 4);
    const Tvsk6Durchmesser dm = r.Diameter(7, 5);
    if (dmKind == u"00")
        aData.DurchmesserEigenschaft =
            dm.felliptisch ? gdAlleZentrischenDurchmesserElliptisch : gdAlleZentrischenDurchmesserRund;
    else if (dmKind == u"0000")
        aData.DurchmesserEigenschaft =
            dm.felliptisch ? gdAlleDezentriertenDurchmesserElliptisch : gdAlleDezentriertenDurchmesserRund;
    else
        aData.DurchmesserEigenschaft = gdAngegebenerDurchmesser;
    // The half axes belong to a stated diameter only; the writer leaves columns 22-29 blank for
    // the group markers.
    if (aData.DurchmesserEigenschaft == gdAngegebenerDurchmesser) {
        aData.dm = dm;
        aData.DmVerikaleHalbachse = r.Float(22, 4, 100);
        aData.DmHorizontaleHalbachse = r.Float(26, 4, 100);
    } else {
        // Resets the three fields so that a record used for several lines keeps nothing from the
        // line before.
        aData.dm = Tvsk6Durchmesser();
        aData.DmVerikaleHalbachse = 0;
        aData.DmHorizontaleHalbachse = 0;
    }
    // Ten blank columns mean that the geometry holds for the whole power range. A range with
    // digits, even 0 to 0, is not blank and so counts as a restriction. The two limits are read in
    // either case, so test this flag before using them.
    aData.WirkungKomplett = r.Text(12, 10).isEmpty();
    aData.WirkungSHvon = r.Float(12, 5, 100);
    aData.WirkungSHBis = r.Float(17, 5, 100);
    aData.Nahteiltyp = r.Enum<TvskXNahteiltyp>(30, 1);
    aData.VertAbstFernbezugspunkt = r.Float(31, 5, 100);
    aData.HoriAbstFernbezugspunkt = r.Float(36, 5, 100);
    aData.VertAbstTrennkante = r.Float(41, 5, 100);
    aData.HoriAbstTrennkante = r.Float(46, 5, 100);
    aData.VertAbstMittelpunktNahteil = r.Float(51, 5, 100);
    aData.UntererRadiusNahteil = r.Float(56, 4, 100);
    aData.ObererRadiusNahteil = r.Float(60, 4, 100);
    aData.BreiteNahteil = r.Float(64, 4, 100);
    aData.HoeheNahteil = r.Float(68, 4, 100);
    aData.HoeheZwischenteil = r.Float(72, 4, 100);
    aData.VertAbstZentrierKreuzFerne = r.Float(76, 4, 100);
    aData.Blickrichtung = r.Enum<Tvsk6Blickrichtung>(80, 1);
    aData.MaxVertAbstNahbezugspunkt = r.Float(81, 4, 100);
    aData.MinVertAbstNahbezugspunkt = r.Float(85, 4, 100);
    aData.MaxHoriAbstNahbezugspunkt = r.Float(89, 4, 100);
    aData.MinHoriAbstNahbezugspunkt = r.Float(93, 4, 100);
    aData.KleinsteDezentration = r.Int(97, 2);
    // Five columns, 99-103, so the last field starts at 104 and ends at 107.
    aData.MinHoriAbstFernbezugspunkt = r.Float(99, 5, 100);
    aData.MinVertAbstZentrierKreuzFerne = r.Float(104, 4, 100);
}

// The focal kind is only a parameter: it has no column in this line, but decides which geometry
// fields keep their value. Fields that do not apply are written as 0 rather than left out, so the
// columns stay the same for each kind. Such values are therefore lost when a line is written and
// read back.
void Sf6DataLensGeoToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, Tvsk6Einmehrstaerken aEinMehrstaerken,
                          Tvsk6GeoDurchmesser aDurchmesserEigenschaft, const Tvsk6Durchmesser &aDm,
                          bool aWirkungKomplett, double aWirkungSHvon, double aWirkungSHBis,
                          double aDmVerikaleHalbachse, double aDmHorizontaleHalbachse, TvskXNahteiltyp aNahteiltyp,
                          double aVertAbstFernbezugspunkt, double aHoriAbstFernbezugspunkt,
                          double aVertAbstTrennkante, double aHoriAbstTrennkante, double aVertAbstMittelpunktNahteil,
                          double aUntererRadiusNahteil, double aObererRadiusNahteil, double aBreiteNahteil,
                          double aHoeheNahteil, double aHoeheZwischenteil, double aVertAbstZentrierKreuzFerne,
                          Tvsk6Blickrichtung aBlickrichtung, double aMaxVertAbstNahbezugspunkt,
                          double aMinVertAbstNahbezugspunkt, double aMaxHoriAbstNahbezugspunkt,
                          double aMinHoriAbstNahbezugspunkt, int aKleinsteDezentration,
                          double aMinHoriAbstFernbezugspunkt, double aMinVertAbstZentrierKreuzFerne, QString &aLine) {
    // A bifocal or trifocal lens has biTri and multi set, a progressive or office lens multi and
    // prog. For any other kind all four are false, and the fields guarded by them become 0.
    const bool biTri = IsBiTri(aEinMehrstaerken);
    const bool multi = IsMulti(aEinMehrstaerken);
    const bool tri = aEinMehrstaerken == emTrifo;
    const bool prog = IsProg(aEinMehrstaerken);
    // A field of another focal kind is written as 0.
    auto only = [](bool aWritten, double aValue) { return aWritten ? aValue : 0.0; };

    // The full width: 29 columns up to the half axes, then 78 from the near segment type in column
    // 30 to column 107.
    TSf6LineWriter w(107);
    w.Text(aEDVCode, 6);
    // Appended as it stands, so the text has to be five characters long for the next field to
    // start at column 12.
    w.Append(GeoDiameterSf6Text(aDurchmesserEigenschaft, aDm));
    if (aWirkungKomplett) {
        // As wide as the two limits of five columns it replaces; the reader takes these blanks as
        // the mark for the whole range.
        w.Blanks(10);
    } else {
        w.Signed(aWirkungSHvon, 100, 5);
        w.Signed(aWirkungSHBis, 100, 5);
    }
    if (aDurchmesserEigenschaft == gdAngegebenerDurchmesser) {
        w.Scaled(aDmVerikaleHalbachse, 100, 4);
        w.Scaled(aDmHorizontaleHalbachse, 100, 4);
    } else {
        // Stands in for the two half axes of four columns each, so the segment type stays in
        // column 30.
        w.Blanks(8);
    }
    // For other kinds a value-initialised enum is written, which has the underlying value 0.
    w.Enum(biTri ? aNahteiltyp : TvskXNahteiltyp{}, 1);
    w.Signed(only(multi, aVertAbstFernbezugspunkt), 100, 5);
    w.Signed(only(multi, aHoriAbstFernbezugspunkt), 100, 5);
    w.Signed(only(biTri, aVertAbstTrennkante), 100, 5);
    w.Signed(only(biTri, aHoriAbstTrennkante), 100, 5);
    w.Signed(only(biTri, aVertAbstMittelpunktNahteil), 100, 5);
    w.Scaled(only(biTri, aUntererRadiusNahteil), 100, 4);
    w.Scaled(only(biTri, aObererRadiusNahteil), 100, 4);
    w.Scaled(only(biTri, aBreiteNahteil), 100, 4);
    w.Scaled(only(biTri, aHoeheNahteil), 100, 4);
    // The intermediate part is kept for trifocal lenses alone; a bifocal lens gets 0 here although
    // its other segment fields are written.
    w.Scaled(only(tri, aHoeheZwischenteil), 100, 4);
    w.Scaled(only(prog, aVertAbstZentrierKreuzFerne), 100, 4);
    w.Enum(prog ? aBlickrichtung : Tvsk6Blickrichtung{}, 1);
    w.Scaled(only(prog, aMaxVertAbstNahbezugspunkt), 100, 4);
    w.Scaled(only(prog, aMinVertAbstNahbezugspunkt), 100, 4);
    w.Scaled(only(prog, aMaxHoriAbstNahbezugspunkt), 100, 4);
    w.Scaled(only(prog, aMinHoriAbstNahbezugspunkt), 100, 4);
    // Written for each focal kind, unlike the fields around it.
    w.Number(aKleinsteDezentration, 2);
    w.Scaled(only(prog, aMinHoriAbstFernbezugspunkt), 100, 5);
    w.Scaled(only(prog, aMinVertAbstZentrierKreuzFerne), 100, 4);
    aLine = w.Line();
}

// ---------------------------------------------------------------- LensPrice.Dat

qint64 Sf6FileVersionNumber(const QString &aVersion) {
    const auto part = [](const QString &aText, qint64 aMax) -> qint64 {
        const QString text = aText.trimmed();
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        // Limits each part to its own digits: a minor part of 1000 becomes 999 instead of running
        // over into the major part, and a negative part becomes 0.
        if (ok) return std::clamp<qint64>(value, 0, aMax);
        // digits too many for 64 bits are still a number: the largest
        const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        // Reached when the conversion failed. Digits alone mean the number was too large and give
        // the limit; other text, such as "10b", gives 0. The test for empty text is needed because
        // all_of is true for an empty range.
        return digits ? aMax : 0;
    };
    // Using value() instead of an index gives an empty text for a missing part, which part() turns
    // into 0.
    const QStringList parts = aVersion.split(u'.');
    return part(parts.value(0), kSf6MaxMajorVersion) * 1000000 + part(parts.value(1), 999) * 1000 +
           part(parts.value(2), 999);
}

// Unlike the other readers it depends on two settings from outside the line: the decimals, which
// must be those the prices were written with, and the version number of the file in the form
// Sf6FileVersionNumber returns.
void Sf6LineToDataLensPrice(TSf6DataLensPrice &aData, const QString &aLine,
                            Tvsk6PricefieldDecimals aPriceFieldDecimals, qint64 aFileVersionNumber) {
    const double multiplier = vsk6PricefieldDecimalsDezimalmultiplikator(aPriceFieldDecimals);
    // Files from 6.9.0 on use the layout with five diameter columns. A version text that cannot be
    // read as a number gives 0 and so selects the old layout.
    const TPriceLayout &layout =
        aFileVersionNumber >= kFirstCurrentPriceLayoutVersion ? kPriceLayout : kOldPriceLayout;
    const TSf6LineReader r(aLine);
    // A record read line after line keeps its code while the code stays.
    if (const QStringView code = r.TextView(1, 6); QStringView(aData.EDVCode) != code) aData.EDVCode = code.toString();
    aData.dm = r.Diameter(7, layout.DmWidth);
    // Two digits could reach 99; larger groups are cut to 49 here and to 9 for the cylinder, so 73
    // becomes 49. There is no lower limit.
    aData.SphGruppe = qMin(r.Int(layout.Sph, 2), 49);
    aData.CylGruppe = qMin(r.Int(layout.Cyl, 2), 9);
    aData.LieferbereichIndex = r.Int(layout.Lieferbereich, 3);
    // Five prices of seven columns each: they start at 19, 26, 33, 40 and 47 in the current layout
    // and one column earlier in the old one.
    for (int i = 0; i < 5; ++i) aData.Preis[i] = r.Float(layout.Preis + 7 * i, 7, multiplier);
}

// Writes the current layout whatever the target version is; the version only decides on the dates
// at the end.
void Sf6DataLensPriceToLine(TVsk6Sf6Version aVersion, const QString &aEDVCode, const Tvsk6Durchmesser &aDm,
                            int aSphGruppe, int aCylGruppe, int aLieferbereichIndex, bool aPreis1Used,
                            double aPreis1, bool aPreis2Used, double aPreis2, bool aPreis3Used, double aPreis3,
                            bool aPreis4Used, double aPreis4, bool aPreis5Used, double aPreis5,
                            Tvsk6PricefieldDecimals aPriceFieldDecimals, TDateTime aLieferbarAb,
                            TDateTime aLieferbarBis, QString &aLine) {
    // Has to come from the same decimals setting the reader will use, otherwise the prices come
    // back scaled by a power of ten.
    const double multiplier = vsk6PricefieldDecimalsDezimalmultiplikator(aPriceFieldDecimals);
    // The full width: 18 columns up to the range index, 5 * 7 = 35 for the prices and 16 for the
    // two dates, 69 in all.
    TSf6LineWriter w(69);
    w.Text(aEDVCode, 6);
    w.Diameter(aDm);
    w.Number(aSphGruppe, 2);
    w.Number(aCylGruppe, 2);
    w.Number(aLieferbereichIndex, 3);
    // Each price goes with its own used flag, so its use is stated by the caller and not derived
    // from the amount here.
    w.Price(aPreis1Used, aPreis1, multiplier);
    w.Price(aPreis2Used, aPreis2, multiplier);
    w.Price(aPreis3Used, aPreis3, multiplier);
    w.Price(aPreis4Used, aPreis4, multiplier);
    w.Price(aPreis5Used, aPreis5, multiplier);
    // The dates take columns 54-69, behind the last column Sf6LineToDataLensPrice reads, so they
    // do not disturb it.
    if (Sf6VersionIsAtLeast(aVersion, sf_6_10_1)) {
        w.Date(aLieferbarAb);
        w.Date(aLieferbarBis);
    }
    // The other record writers return Line(); a price line is returned through LineTrimmed, so do
    // not count on a fixed length.
    aLine = w.LineTrimmed();
}
