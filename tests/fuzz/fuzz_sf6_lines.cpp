// Feeds every line of the input to every SF6 line reader. Nothing raises; each
// record written back through its writer gives a line of the member's width
// that reads and writes again to the same line.
//
// The first byte chooses the export version (bits 0-1), the price decimals
// (bit 2), the old price layout (bit 3), UTF-8 instead of Windows-1252 (bit 4)
// and the lens's focal kind (bits 5-7, modulo 6); the input's length modulo 32
// chooses the price fields in use.
#include "catalogue/types/sf6lens.h"
#include "catalogue/types/sf6options.h"
#include "foundation/convert.h"
#include "foundation/cp1252.h"
#include "foundation/stringlist.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Settings taken once from the input's first byte and its length, then handed unchanged to both
// line functions. Every write and re-read in a round trip must use the same settings, or a correct
// line would count as a mismatch.
struct TParams {
    TVsk6Sf6Version Version;
    Tvsk6PricefieldDecimals Decimals;
    // Goes only to the lens price reader, and only for its first read of the raw input line.
    int FileVersion;
    Tvsk6Einmehrstaerken Focal;
    // Bit i: price field i + 1 is used.
    unsigned PricesUsed;

    // Counts fields from 0, like the Preis arrays it is paired with. An input of 5 bytes gives
    // PricesUsed 5, binary 101, so Used(0) and Used(2) are true and Used(1) is false.
    bool Used(int aField) const { return (PricesUsed >> aField) & 1u; }
};

// The layout in which the price lines written here are read back. It is also the layout for the
// first read unless bit 3 of the first byte asks for 6008001.
constexpr int kCurrentFileVersion = 6010003;

// Ends the process with abort, which the fuzzer records as a failing input. The line is printed
// first because one input is tried with many members, and the raw bytes alone don't tell which
// line and reader failed.
void Check(bool aOk, const char *aWhat, const QString &aLine) {
    if (aOk) return;
    std::fprintf(stderr, "%s: \"%s\"\n", aWhat, aLine.toUtf8().constData());
    std::abort();
}

// Reads the line, writes the record, and checks the written line: its
// width, and that reading and writing it again gives it unchanged. A
// geometry row settles only after one more pass: a given but empty
// diameter is written as "all diameters".
template <class Rec>
void RoundTrip(const char *aMember, const QString &aLine, int aMinLength, int aMaxLength,
               const std::function<void(Rec &, const QString &, bool)> &aRead,
               const std::function<QString(const Rec &)> &aWrite, int aPasses = 0) {
    Rec record;
    // The flag true marks the raw input line and false, further down, a line our own writer made.
    // Only the lens price reader looks at it; the others leave the parameter unnamed.
    aRead(record, aLine, true);
    QString written = aWrite(record);
    // With aPasses 0 the single pass compares at once. With aPasses 1, pass 0 only checks the
    // width and takes the rewritten line as the new start, and pass 1 compares.
    for (int pass = 0; pass <= aPasses; ++pass) {
        // A minimum of 0 marks a member whose writer may give no line, so there is nothing to read
        // back. For a fixed-width member an empty line goes on to the width check and aborts
        // there.
        if (written.isEmpty() && aMinLength == 0) return;
        Check(written.size() >= aMinLength && written.size() <= aMaxLength, aMember, written);
        // A fresh record for each pass: a value kept from the previous read could hide a field
        // that the written line fails to carry.
        Rec again;
        aRead(again, written, false);
        const QString rewritten = aWrite(again);
        // Lines are compared, not records, so a first write may still normalise what the raw line
        // held. The width of the last rewritten line needs no check of its own, since it must
        // equal one already checked.
        if (pass == aPasses) Check(rewritten == written, aMember, written);
        written = rewritten;
    }
}

// Picks the line width for an export version; versions before sf_6_10_1 get a696. The newest is
// tested first because sf_6_10_2 is also at least sf_6_10_1 and would otherwise get a6101.
// Width(v, 141, 142, 143) gives 143 for sf_6_10_2 and 142 for sf_6_10_1.
int Width(TVsk6Sf6Version aVersion, int a696, int a6101, int a6102) {
    if (Sf6VersionIsAtLeast(aVersion, sf_6_10_2)) return a6102;
    return Sf6VersionIsAtLeast(aVersion, sf_6_10_1) ? a6101 : a696;
}

// Gives the same line to each lens reader in turn, whichever member it may resemble. Each round
// trip starts from its own record, so their order doesn't matter.
void LensLines(const TParams &p, const QString &line) {
    const TVsk6Sf6Version v = p.Version;
    const int typeWidth = Width(v, 141, 142, 143);
    // Passing the same width as minimum and maximum demands exactly that length, so a field added
    // to or dropped from the writer shows up here even if it reads back well.
    RoundTrip<TSf6DataLensType>(
        "LensType", line, typeWidth, typeWidth,
        [](TSf6DataLensType &r, const QString &l, bool) { Sf6LineToDataLensType(r, l); },
        [v](const TSf6DataLensType &r) {
            QString out;
            Sf6DataLensTypeToLine(v, r.EDVCode, r.Bezeichnung, r.LieferbarAb, r.LieferbarBis, r.EinMehrstaerken,
                                  r.Ausgleich, r.AusgleichKonditionGlas, r.AusgleichKonditionBesch, r.MarkeEco,
                                  r.Material, r.Brechungsindex, r.dichte, r.abbe, r.asphaerisch, r.LentiGlas,
                                  r.Entspiegelung, r.Farbe, r.Phototrop, r.Hart, r.Clean, r.UV, r.Verspiegelt, r.MDM,
                                  r.AbweichendeDM, r.AbweichendeDicke, r.Versicherung, r.PrismaInkl, r.Filterkategorie,
                                  r.StvEinschraenkung, r.UVKante, r.UVA, r.UVB, r.ErweiterteGarantie,
                                  r.Einzelglasbestellung, r.TravelerService, r.SortOrder, r.KurzBezeichnung,
                                  r.FilterkategorieBelichtet, r.OfficeGlasAddDeg, r.Polarisierend,
                                  r.Kontraststeigernd, r.HauptschnittInklAdd, r.WellenfrontOptimierungInkl,
                                  r.BlaulichtfilterInkl, out);
            return out;
        });

    const int rangeWidth = Width(v, 114, 116, 116);
    RoundTrip<TSf6DataLensRange>(
        "LensRange", line, rangeWidth, rangeWidth,
        [](TSf6DataLensRange &r, const QString &l, bool) { Sf6LineToDataLensRange(r, l); },
        [v](const TSf6DataLensRange &r) {
            QString out;
            Sf6DataLensRangeToLine(v, r.EDVCode, r.dm, r.SphVon, r.SphBis, r.CylVon, r.CylBis, r.CylWirkVon,
                                   r.CylWirkBis, r.PrismaBis, r.AddVon, r.AddBis, r.AddStufe, r.SchichtCode1,
                                   r.SchichtCode2, r.SchichtCode3, r.SchichtCode4, r.SchichtCode5, r.SchichtImPreis,
                                   r.LieferbarAb, r.LieferbarBis, r.Lagerglas, r.Lieferzeit, r.Bonusfaehig,
                                   r.DFUERabatt, r.Onlinebestellung, r.LieferbereichIndex, r.KleinsterDM,
                                   r.AbstufungZumKleinstenDM, r.SphStufe, r.CylStufe, r.KleinsteDezentration, out);
            return out;
        });

    // Only the last version widens this line, from 39 to 45 characters.
    const int curveWidth = Width(v, 39, 39, 45);
    RoundTrip<TSf6DataBaseCurve>(
        "BaseCurve", line, curveWidth, curveWidth,
        [](TSf6DataBaseCurve &r, const QString &l, bool) { Sf6LineToDataBaseCurve(r, l); },
        [v](const TSf6DataBaseCurve &r) {
            QString out;
            Sf6DataBaseCurveToLine(v, r.EDVCode, r.dm, r.SphVon, r.SphBis, r.CylVon, r.CylBis, r.CylWirkVon,
                                   r.CylWirkBis, r.Basiskurve, r.KleinsterDM, r.AbstufungZumKleinstenDM, out);
            return out;
        });

    // The writer needs the focal kind, but it is taken from the input's settings and not from the
    // geometry record. It stays the same for all passes, so the lines remain comparable.
    const Tvsk6Einmehrstaerken focal = p.Focal;
    RoundTrip<TSf6DataLensGeo>(
        "LensGeo", line, 107, 107, [](TSf6DataLensGeo &r, const QString &l, bool) { Sf6LineToDataLensGeo(r, l); },
        [v, focal](const TSf6DataLensGeo &r) {
            QString out;
            Sf6DataLensGeoToLine(v, r.EDVCode, focal, r.DurchmesserEigenschaft, r.dm, r.WirkungKomplett,
                                 r.WirkungSHvon, r.WirkungSHBis, r.DmVerikaleHalbachse, r.DmHorizontaleHalbachse,
                                 r.Nahteiltyp, r.VertAbstFernbezugspunkt, r.HoriAbstFernbezugspunkt,
                                 r.VertAbstTrennkante, r.HoriAbstTrennkante, r.VertAbstMittelpunktNahteil,
                                 r.UntererRadiusNahteil, r.ObererRadiusNahteil, r.BreiteNahteil, r.HoeheNahteil,
                                 r.HoeheZwischenteil, r.VertAbstZentrierKreuzFerne, r.Blickrichtung,
                                 r.MaxVertAbstNahbezugspunkt, r.MinVertAbstNahbezugspunkt,
                                 r.MaxHoriAbstNahbezugspunkt, r.MinHoriAbstNahbezugspunkt, r.KleinsteDezentration,
                                 r.MinHoriAbstFernbezugspunkt, r.MinVertAbstZentrierKreuzFerne, out);
            return out;
        },
        1);

    const Tvsk6PricefieldDecimals decimals = p.Decimals;
    const int fileVersion = p.FileVersion;
    // The width is only an upper limit here, 53 or 69 by version, and the minimum of 0 also
    // accepts a record that gives no line.
    RoundTrip<TSf6DataLensPrice>(
        "LensPrice", line, 0, Width(v, 53, 69, 69),
        [decimals, fileVersion](TSf6DataLensPrice &r, const QString &l, bool aOriginal) {
            // The writer is given no file version, so its lines are read in the current layout.
            // With bit 3 set, the raw line is read as 6008001 and the written one as 6010003.
            Sf6LineToDataLensPrice(r, l, decimals, aOriginal ? fileVersion : kCurrentFileVersion);
        },
        [v, decimals, p](const TSf6DataLensPrice &r) {
            QString out;
            // Each price goes with its in-use flag, Used(0) with Preis[0]. The flags come from the
            // settings and not from the record, so both writes treat the same fields as used.
            Sf6DataLensPriceToLine(v, r.EDVCode, r.dm, r.SphGruppe, r.CylGruppe, r.LieferbereichIndex, p.Used(0),
                                   r.Preis[0], p.Used(1), r.Preis[1], p.Used(2), r.Preis[2], p.Used(3), r.Preis[3],
                                   p.Used(4), r.Preis[4], decimals, 0, 0, out);
            return out;
        });
}

// Does for the option members what LensLines does for the lens members, and ends with two readers
// that are only run, not written back.
void OptionLines(const TParams &p, const QString &line) {
    const TVsk6Sf6Version v = p.Version;
    const int optionsWidth = Width(v, 138, 180, 182);
    RoundTrip<TSf6DataOptions>(
        "Options", line, optionsWidth, optionsWidth,
        [](TSf6DataOptions &r, const QString &l, bool) { Sf6LineToDataOptions(r, l); },
        [v](const TSf6DataOptions &r) {
            QString out;
            Sf6DataOptionsToLine(v, r.EDVCode, r.Bezeichnung, r.LieferbarAb, r.LieferbarBis, r.MarkeEco,
                                 r.MaterialSet, r.Entspiegelung, r.Farbe, r.Phototrop, r.Hart, r.Clean, r.UV,
                                 r.Verspiegelung, r.Endrandung, r.AbweichendeDurchmesser, r.AbweichendeDicke,
                                 r.AbweichendeDurchbiegung, r.AbweichendeAddition, r.AbweichendeForm,
                                 r.WirkungAusserhalbLieferbereich, r.Dezentration, r.PrismatischerHoehenausgleich,
                                 r.Mattieren, r.BeschichtungEntfernen, r.BiTorischeGlaeser, r.AussenTorischeGlaeser,
                                 r.Bonusfaehig, r.Versicherung, r.StvEinschraenkung, r.Filterkategorie, r.UVKante,
                                 r.UVA, r.UVB, r.SphVon, r.SphBis, r.DMVon, r.DMBis, r.SortOrder, r.KurzBezeichnung,
                                 r.FilterkategorieBelichtet, r.Onlinebestellung, r.Polarisierend,
                                 r.Kontraststeigernd, r.Wellenfrontoptimierung, r.Gruppenbezeichnung,
                                 r.Einzelglasbestellung, r.Branding, r.Blaulichtfilter, out);
            return out;
        });

    RoundTrip<TSf6DataoptionsColor>(
        "OptionsColor", line, 93, 93,
        [](TSf6DataoptionsColor &r, const QString &l, bool) { Sf6LineToDataoptionsColor(r, l); },
        [v](const TSf6DataoptionsColor &r) {
            QString out;
            Sf6DataoptionsColorToLine(v, r.EDVCodeColor, r.EDVCodeSchicht, r.Bezeichnung, r.AbsorptionOben,
                                      r.AbsorptionUnten, r.rgboben, r.RGBMitte, r.rgbunten, r.StvEinschraenkung,
                                      r.Filterkategorie, r.UVKante, r.UVA, r.UVB, out);
            return out;
        });

    const Tvsk6PricefieldDecimals decimals = p.Decimals;
    // Reader and writer must get the same decimals setting, or a price would change its value
    // between the two lines. Unlike the lens price, this reader takes no file version.
    RoundTrip<TSf6DataoptionsPrice>(
        "OptionsPrice", line, 0, 53,
        [decimals](TSf6DataoptionsPrice &r, const QString &l, bool) { Sf6LineToDataoptionsPrice(r, l, decimals); },
        [v, decimals, p](const TSf6DataoptionsPrice &r) {
            QString out;
            Sf6DataoptionsPriceToLine(v, r.EDVCodeSchicht, r.EDVCodeGlas, r.SphTor, r.EinMehr, r.MaterialSet,
                                      decimals, p.Used(0), r.Preis[0], p.Used(1), r.Preis[1], p.Used(2), r.Preis[2],
                                      p.Used(3), r.Preis[3], p.Used(4), r.Preis[4], out);
            return out;
        });

    RoundTrip<TSf6DataCombination>(
        "Combination", line, 28, 28,
        [](TSf6DataCombination &r, const QString &l, bool) { Sf6LineToDataCombination(r, l); },
        [v](const TSf6DataCombination &r) {
            QString out;
            // The coating codes are reached through a call that is numbered from 1 here, while the
            // Preis arrays start at 0.
            Sf6DataCombinationToLine(v, r.EDVCode, r.Lieferbarkeit, r.EDVCodeSchicht(1), r.EDVCodeSchicht(2),
                                     r.EDVCodeSchicht(3), r.EdvCodeFarbe, out);
            return out;
        });

    RoundTrip<TSf6DataInformation>(
        "Information", line, 0, 262,
        [](TSf6DataInformation &r, const QString &l, bool) { Sf6LineToDataInformation(r, l); },
        [v](const TSf6DataInformation &r) {
            QString out;
            // The product type is reduced to whether it is 1, so different other values are
            // written alike. The information type is turned from its number into the index the
            // writer expects.
            Sf6DataInformationToLine(v, r.ProduktTypGlasBesch == 1, r.EDVCode,
                                     vsk6InformationFieldTypeIndexFromTyp(r.InfotypNr), r.ZeilenNr, r.InfoZeile, out);
            return out;
        });

    // An order option the version does not know gives no line at all.
    RoundTrip<TSf6DataOrderOptions>(
        "OrderOptions", line, 0, 12,
        [](TSf6DataOrderOptions &r, const QString &l, bool) { Sf6LineToDataOrderOptions(r, l); },
        [v](const TSf6DataOrderOptions &r) {
            QString out;
            Sf6DataOrderOptionsToLine(v, r.ProduktTypGlasBesch == 1, r.EDVCode, r.FeldTyp, r.Prioritaet, out);
            // RoundTrip would accept any length from 0 to 12 here. This check narrows that to
            // nothing or the full 12 characters, so a line cut short doesn't pass.
            Check(out.isEmpty() || out.size() == 12, "OrderOptions width", out);
            return out;
        });

    RoundTrip<TSf6DataOrderOptionsRange>(
        "OrderOptionsRange", line, 35, 35,
        [](TSf6DataOrderOptionsRange &r, const QString &l, bool) { Sf6LineToDataOrderOptionsRange(r, l); },
        [v](const TSf6DataOrderOptionsRange &r) {
            QString out;
            Sf6DataOrderOptionsRangeToLine(v, r.ProduktTypGlasBesch == 1, r.EDVCode, r.FeldTyp, r.Min, r.Max,
                                           r.Stufe, out);
            return out;
        });

    RoundTrip<TSf6DataOrderOptionsNames>(
        "OrderOptionsNames", line, 59, 59,
        [](TSf6DataOrderOptionsNames &r, const QString &l, bool) { Sf6LineToDataOrderOptionsNames(r, l); },
        [v](const TSf6DataOrderOptionsNames &r) {
            QString out;
            Sf6DataOrderOptionsNamesToLine(v, r.FeldTyp, r.HerstellerBezeichnungKurz, r.HerstellerBezeichnungLang,
                                           out);
            return out;
        });

    // These two members are only read, so the one thing tested is that the reader copes with the
    // line. Nothing here catches exceptions, so one that is raised ends the run as a failure.
    TSf6DataProductgroup group;
    Sf6LineToDataProductgroup(group, line);
    TSf6DataCodeSubst subst;
    Sf6LineToDataCodeSubst(subst, line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // An empty input has no first byte to take the settings from.
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    // Three bits give 0 to 7, and modulo 6 folds 6 and 7 onto 0 and 1. The first byte counts
    // towards the size: 38 bytes give 38 % 32 = 6, binary 110, so price fields 2 and 3 are used.
    const TParams params{static_cast<TVsk6Sf6Version>(flags & 3), (flags & 4) ? pfdNoDeceimals : pfdTwoDecimals,
                         (flags & 8) ? 6008001 : kCurrentFileVersion,
                         static_cast<Tvsk6Einmehrstaerken>((flags >> 5) % 6), unsigned(size % 32)};
    const char *text = reinterpret_cast<const char *>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    // The UTF-8 road can bring in characters that Windows-1252 lacks. Invalid sequences become
    // replacement characters and don't stop the run.
    const QString input = (flags & 16) ? QString::fromUtf8(text, length) : Cp1252ToString(text, length);
    // Enough lines for every member, few enough to stay fast.
    const QStringList lines = SplitLines(input).mid(0, 32);

    for (const QString &line : lines) {
        LensLines(params, line);
        OptionLines(params, line);
    }

    // The header reads every line; what it writes reads back to the same lines
    // from the second pass on (a value holding a time on no valid day is
    // written as that time's day, 30 Dec 1899, which reads as no date).
    TSf6DataHead head;
    // Unlike the line readers, the header takes all lines together as one list, after the same cut
    // to 32.
    Sf6StringsToDataHead(head, TStringList(lines));
    TStringList written;
    // Pass 0 writes what the input gave, pass 1 writes what was read from that, and pass 2 must
    // repeat the lines of pass 1.
    for (int pass = 0; pass < 3; ++pass) {
        TStringList rewritten;
        Sf6DataHeadToStrings(head, rewritten);
        // The header has 49 lines however many the input had, so even an empty input must give
        // them all.
        Check(rewritten.Count() == 49, "Head count", rewritten.Text());
        if (pass == 2) Check(rewritten.ToStringList() == written.ToStringList(), "Head", rewritten.Text());
        // Reset before reading, so that a value missing from the written lines can't survive from
        // the pass before.
        head = TSf6DataHead();
        Sf6StringsToDataHead(head, rewritten);
        written.Assign(rewritten);
    }
    return 0;
}
