// The SF6 export: the seventeen tables of one address from the catalogue.

#include "catalogue/exchange/sf6files.h"
#include "catalogue/exchange/sf6helpers.h"
#include "catalogue/exchange/sf6prices.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/farbe.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/powerrange.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/codesubst.h"
#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/orderoptionranges.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/sf6lens.h"
#include "catalogue/types/sf6line.h"
#include "catalogue/types/sf6options.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"
#include "foundation/stringlist.h"

#include <map>
#include <vector>

namespace {

// The address's export-group update stays locked while the export runs,
// and is released on every path.
class TAvailabilityLock {
public:
    // The push here and the pop in the destructor form a pair. The lock is a local of
    // TSf6Export::Run, so it also ends when an exception leaves the export.
    explicit TAvailabilityLock(Tvsk6DataAdresse &aAdresse) : fAdresse(aAdresse) {
        fAdresse.PushLieferbareGlaeserMitExportgruppenupdateLocked(true);
    }
    ~TAvailabilityLock() { fAdresse.PopLieferbareGlaeserMitExportgruppenupdateLocked(); }
    // A copy would pop the lock a second time for a single push, so copying is ruled out.
    TAvailabilityLock(const TAvailabilityLock &) = delete;
    TAvailabilityLock &operator=(const TAvailabilityLock &) = delete;

private:
    Tvsk6DataAdresse &fAdresse;
};

// Pads to a fixed column width and, through the last argument, cuts longer text to it. "AB" with
// width 6 becomes "AB" plus four blanks, and "ABCDEFGH" becomes "ABCDEF". Without the cut, one
// long code would shift the columns behind it.
QString Padded(const QString &aText, int aWidth) { return aText.leftJustified(aWidth, u' ', true); }

// What the export loses to the format, as German texts naming the object,
// the member with the field's columns, and what was lost. The line writers
// report while a line is made; the losses are given out when the line goes
// into its member.
class TSf6ExportLosses : public TSf6LineLosses {
public:
    // With aOut as nullptr nothing is collected, and Lost, Added and Flush do nothing.
    TSf6ExportLosses(TSf6Files &aFiles, QStringList *aOut) : fFiles(aFiles), fOut(aOut) {}

    bool Wanted() const { return fOut != nullptr; }
    // Call it before the first line of a new object is made, since losses carry the name that is
    // set when they are given out. Losses still pending from the previous object are dropped, so
    // they cannot appear under the new name.
    void SetObject(const QString &aObject) {
        fObject = aObject;
        fPending.clear();
    }
    // Only collects, because the line writer that reports does not say which member its line goes
    // into. aColumn counts from 1, and 0 means that the loss has no place in a line.
    void Lost(int aColumn, int aWidth, const QString &aWhat) override {
        if (fOut) fPending.push_back({aColumn, aWidth, aWhat});
    }
    // The line went into the member; a line made by hand has its characters
    // outside Windows-1252 reported here.
    void Added(const TSf6Table &aTable, const QString &aLine, bool aMadeByHand) {
        if (!fOut) return;
        if (aMadeByHand) {
            QString lacking;
            int column = 0;
            // Gathers the characters that have no Windows-1252 byte into one report, placed at the
            // column of the first. For "AB→C→" the column is 3 and the text is "→→". The width
            // passed on is 0, so the report names a single column and no range.
            for (qsizetype i = 0; i < aLine.size(); ++i)
                if (Cp1252ByteOf(aLine[i].unicode()) < 0) {
                    if (lacking.isEmpty()) column = int(i) + 1;
                    lacking += aLine[i];
                }
            if (!lacking.isEmpty())
                Lost(column, 0, QStringLiteral("Zeichen außerhalb von Windows-1252 als \"?\" geschrieben: \"") +
                                    lacking + QLatin1Char('"'));
        }
        // Also needed for lines from the line writers: their losses were collected while the line
        // was made and are now tied to this member.
        Flush(aTable);
    }
    // The losses reported since the last line, for the member.
    void Flush(const TSf6Table &aTable) {
        // Besides Added, this is called directly where a helper has put several lines into the
        // table itself, or where a line was left out altogether. Losses not flushed there would
        // turn up under the member of the next line added.
        if (!fOut || fPending.empty()) return;
        const QString member = MemberName(aTable);
        for (const TPending &p : fPending) {
            QString where = member;
            if (p.Column > 0) {
                where += QStringLiteral(" Spalte ") + QString::number(p.Column);
                // The end column is inclusive: column 8 with width 6 gives "Spalte 8 bis 13".
                // Width 1 or 0 gives just "Spalte 8", and column 0 leaves the member name alone.
                if (p.Width > 1) where += QStringLiteral(" bis ") + QString::number(p.Column + p.Width - 1);
            }
            fOut->append(fObject + QStringLiteral(", ") + where + QStringLiteral(": ") + p.What);
        }
        fPending.clear();
    }

private:
    // A loss that waits for its member. Column and Width keep the meaning they have in Lost.
    struct TPending {
        int Column;
        int Width;
        QString What;
    };
    QString MemberName(const TSf6Table &aTable) const {
        // Finds the member by the address of the table, so the table must be one of fFiles itself
        // and not a copy. This relies on MemberNames and Table using the same index. An unknown
        // table gives an empty name.
        for (int i = 0; i < TSf6Files::MemberNames().size(); ++i)
            if (&fFiles.Table(i) == &aTable) return TSf6Files::MemberNames().at(i);
        return QString();
    }

    TSf6Files &fFiles;
    // Not owned. It is nullptr when the caller wants no report.
    QStringList *fOut;
    QString fObject;
    std::vector<TPending> fPending;
};

// One export run. The constructor settles the address, the five price fields and the decimals,
// then Run fills the tables in fFiles one object at a time. Most lines are made by a
// Sf6Data...ToLine writer and go through Add, so that the losses the writer reported are tied to
// the right member. The files, catalogue and options are held by reference and must outlive the
// object.
class TSf6Export {
public:
    // aOptions.DataAdresse is dereferenced in the initialiser list, so it must not be nullptr.
    // DataObjectToSf6Strings checks this before it builds the object.
    TSf6Export(TSf6Files &aFiles, Tvsk6Dataobject &aRoot, const TSf6Files::TSaveOptionsRec &aOptions,
               QStringList *aLosses)
        : fFiles(aFiles), fRoot(aRoot), fOptions(aOptions), fAdresse(*aOptions.DataAdresse),
          fVersion(aOptions.Vsk6Sf6Version), fLosses(aFiles, aLosses) {
        // The position in this array is the number of the price field in the file. An unused field
        // in the middle keeps its place and the later ones do not move up.
        const int ids[5] = {aOptions.PreisbezeichnungsIdPreis1, aOptions.PreisbezeichnungsIdPreis2,
                            aOptions.PreisbezeichnungsIdPreis3, aOptions.PreisbezeichnungsIdPreis4,
                            aOptions.PreisbezeichnungsIdPreis5};
        for (int i = 0; i < 5; ++i) {
            fPreisIds[i] = ids[i];
            // A field whose designation does not exist is written blank, as the head names it unfilled.
            fPreisUsed[i] = ids[i] > 0 && fRoot.Preisbezeichnungsliste().PreisbezeichnungObjectById(ids[i]);
        }
        fAdresseKey = fAdresse.AdresseEdvCodeSubcodeLand();
        fDecimals = fAdresse.PriceFieldDecimals();
        // Takes the five ids as they are, including those of unused fields. The list is what
        // OptionsPrices passes on to get the text of a price row.
        for (int id : fPreisIds) fPreisIdListe << id;
    }

    void Run() {
        // Declared before the loss scope, so it is released after it, once the work below has
        // ended.
        TAvailabilityLock lock(fAdresse);
        // Makes fLosses the current receiver for the line writers, which find it through
        // TSf6LineLossScope rather than through a parameter. If no report is wanted the receiver
        // is nullptr, and code that reports must test for that, as
        // AddOrderOptionsSf6ToOrderOptionsDat does.
        TSf6LineLossScope losses(fLosses.Wanted() ? &fLosses : nullptr);
        Head();
        // Has to come before the lens loop, which walks the list by index and writes
        // CustomSortOrderIdOptimized of each lens into its line.
        fRoot.Glasliste().DoSortCustomSortOrderIdOptimized(&fAdresse);
        for (int i = 0; i < fRoot.Glasliste().Count(); ++i) Glas(*fRoot.Glasliste().GlasObjectByIndex(i));
        for (int i = 0; i < fRoot.Beschichtungsliste().Count(); ++i)
            Beschichtung(*fRoot.Beschichtungsliste().BeschichtungsObjectByIndex(i));
        Combinations();
        CodeSubstitutions();
        OrderOptionsNames();
        // These lines come finished from the catalogue and replace the content of the table as a
        // block, without passing through Add.
        fFiles.pricelistChangesDat.SetLines(fRoot.PricelistChanges());
    }

private:
    // The code under which a product appears in the file, taken from the designation number of the
    // options with their fallback. It can differ from GetEDVCode(1), which the availability tests
    // use.
    QString Code(const Tvsk6DataProdukt &aProdukt) const {
        return aProdukt.EdvCode123(fOptions.BezeichnungsNr, fOptions.StufenweiseAbwaerts);
    }
    QString Name(const Tvsk6DataProdukt &aProdukt, TBezeichnungLangKurz aLangKurz) const {
        return aProdukt.Bezeichnung123(fOptions.BezeichnungsNr, aLangKurz, fOptions.StufenweiseAbwaerts);
    }
    // Products meant for other catalogue formats are left out of the export. Lenses and coatings
    // share this test.
    static bool ForSf6(const TvskxKatalogFormatVerwendung &aFormat) {
        return aFormat == kfRk7Sf6 || aFormat == kfSf6;
    }

    void Head() {
        // Changes the address in the catalogue, not just the file. It must come before
        // UidManufacturer is read back for the head below.
        fAdresse.SetUidManufacturer(fOptions.UidManufacturer);
        TSf6DataHead h;
        h.Version = Vsk6Sf6VersionStr(fVersion);
        h.SoftwareID = fOptions.SoftwareId;
        h.Comment = fAdresse.Kommentar();
        h.uidmanufacturer = fAdresse.UidManufacturer();
        h.GueltigAb = fAdresse.GueltigAb();
        h.GueltigBis = fAdresse.GueltigBis();
        h.Land = fAdresse.Land();
        h.SprachVersion = fAdresse.Sf6Sprachversion();
        h.HerstellerCode = fAdresse.HerstellerCode();
        h.HerstellerSubCode = fAdresse.HerstellerSubCode();
        // The internal name stands alone: the sub-name is then not filled and keeps its default.
        if (fOptions.InternerHerstellernameExportieren) {
            h.Herstellername = fAdresse.InternerHerstellerName();
        } else {
            h.Herstellername = fAdresse.Herstellername();
            h.HerstellerSubname = fAdresse.HerstellerSubname();
        }
        h.Herstellername1 = fAdresse.HerstellerName1();
        h.Herstellername2 = fAdresse.HerstellerName2();
        h.Strasse = fAdresse.Strasse();
        h.PLZ = fAdresse.PLZ();
        h.Ort = fAdresse.Ort();
        h.PlzPf = fAdresse.PlzPf();
        h.Postfach = fAdresse.Postfach();
        h.TelefonZentrale = fAdresse.TelefonZentrale();
        h.FaxZentrale = fAdresse.FaxZentrale();
        h.TelefonBestellannahme = fAdresse.TelefonBestellannahme();
        h.FaxBestellannahme = fAdresse.FaxBestellannahme();
        h.HerstellerMailTo = fAdresse.HerstellerMailTo();
        h.HerstellerUrl = fAdresse.HerstellerUrl();
        // Comes from the address list as a whole, not from the exported address.
        h.PreisdefinitionCylinderPlus = fRoot.Adressliste().PreisdefinitionCylinderPlus();
        const Tvsk6DataPrismenCylinder &pc = fRoot.PrismenCylinder();
        h.ZB = pc.ZB();
        h.ZG1 = pc.ZG1();
        h.ZG2 = pc.ZG2();
        h.PG1 = pc.PG1();
        h.PG2 = pc.PG2();
        h.PG3 = pc.PG3();
        h.PG4 = pc.PG4();
        h.PG5 = pc.PG5();
        h.Zeichensatz = 1;
        h.WaehrungVorKomma = fAdresse.WaehrungVK();
        h.WaehrungnachKomma = fAdresse.WaehrungNK();
        h.PriceFieldDecimals = fDecimals;
        for (int i = 0; i < 5; ++i) {
            // The lookup gives nullptr for an id without a designation. Such a field is marked as
            // not filled, which matches fPreisUsed being false for it in the price lines.
            const Tvsk6DataPreisbezeichnung *bez =
                fRoot.Preisbezeichnungsliste().PreisbezeichnungObjectById(fPreisIds[i]);
            if (bez) {
                h.Preisfeldtyp[i] = bez->Preisfeldtyp();
                // Only the two "other" price kinds carry their own text in the head. It is the
                // text of designation number 1, whatever BezeichnungsNr says.
                if (bez->Preisfeldtyp() == pftSonstigEk || bez->Preisfeldtyp() == pftSonstigVk)
                    h.PreisfeldBezeichnung[i] = bez->GetBezeichnung(1);
            } else {
                h.Preisfeldtyp[i] = pftNichtGefuellt;
            }
        }
        h.XfdfPdfFilename = fRoot.XFDF().PdfFilename();
        h.XfdfFilename = fRoot.XFDF().XfdfFilename();
        TStringList lines;
        Sf6DataHeadToStrings(h, lines);
        fFiles.HeadDat.SetLines(lines.ToStringList());
        fLosses.SetObject(QStringLiteral("Kopfdaten"));
        // The head is set as one block instead of line by line through Add, so its lines are
        // checked here afterwards, as if made by hand.
        for (const QString &line : fFiles.HeadDat.Lines()) fLosses.Added(fFiles.HeadDat, line, true);
    }

    // ------------------------------------------------------------ lenses

    void Glas(Tvsk6DataGlas &g) {
        // A lens that fails this or the next test leaves no line in any of the lens tables,
        // because everything about it is written further down in this method.
        if (!ForSf6(g.GueltigFuerKatalogFormat())) return;
        // Availability is looked up by the code of designation number 1, even when the file is
        // written with the codes of another number.
        if (!fAdresse.LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(g.GetEDVCode(1))) return;
        const QString code = Code(g);
        // Must precede the first line writer, since SetObject discards what is pending.
        fLosses.SetObject(QStringLiteral("Glas ") + code + QStringLiteral(" \"") + Name(g, blkLang) + QLatin1Char('"'));
        QString line;
        Sf6DataLensTypeToLine(fVersion, code, Name(g, blkLang), g.LieferbarAb(), g.LieferbarBis(),
                              g.EinMehrstaerken(), g.Ausgleich(), g.AusgleichKonditionGlas(),
                              g.AusgleichKonditionBesch(), g.MarkeEco(), g.Material(), g.BrechungsIndex(),
                              g.Dichte(), g.abbe(), g.Asphaerisch(), g.LentiGlas(), g.Entspiegelung(), g.Farbe(),
                              g.Phototrop(), g.Hart(), g.Clean(), g.UV(), g.Verspiegelt(), g.MDM(),
                              g.AbweichendeDM(), g.AbweichendeDicke(), g.Versicherung(), g.PrismaInkl(),
                              g.Filterkategorie(), g.StvEinschraenkung(), g.UVKante(), g.UVA(), g.UVB(),
                              g.ErweiterteGarantie(), g.Einzelglasbestellung(), g.TravelerService(),
                              g.CustomSortOrderIdOptimized(), Name(g, blkKurz), g.FilterkategorieBelichtet(),
                              g.OfficeGlasAddDeg(), g.Polarisierend(), g.Kontraststeigernd(),
                              g.HauptschnittInklAdd(), g.WellenfrontOptimierungInkl(), g.BlaulichtfilterInkl(),
                              line);
        Add(fFiles.LensTypeDat, line);
        for (int i = 0; i < g.WirkungsListe().Count(); ++i) {
            const Tvsk6DataGlasWirkung &w = *g.WirkungsListe().WirkungsObjectByIndex(i);
            // A lens may hold ranges for several addresses. Only those valid for the code, subcode
            // and country of the exported one are written.
            if (!w.IsAdresseCodeSubcodeGueltig(fAdresseKey)) continue;
            Sf6DataLensRangeToLine(fVersion, code, w.DM(), w.sphVon(), w.sphbis(), w.CylVonSF6(), w.CylBisSF6(),
                                   w.CylWirkVon(), w.CylWirkBis(), w.PrismaBis(), w.AddVon(), w.AddBis(),
                                   w.AddStufe(), w.getSchichtCode(1), w.getSchichtCode(2), w.getSchichtCode(3),
                                   w.getSchichtCode(4), w.getSchichtCode(5), w.SchichtImPreis(), w.LieferbarAb(),
                                   w.LieferbarBis(), w.Lagerglas(), w.Lieferzeit(), w.Rabattfaehig(),
                                   w.DFUERabatt(), w.Onlinebestellung(), w.LieferbereichIndex(), w.KleinsterDM(),
                                   w.AbstufungZumKleinstenDM(), w.SphStufe(), w.CylStufe(),
                                   w.KleinsteDezentration(), line);
            Add(fFiles.LensRangeDat, line);
        }
        for (int i = 0; i < g.GlasBasiskurvenListe().Count(); ++i) {
            const Tvsk6DataGlasBasiskurve &k = *g.GlasBasiskurvenListe().ObjectByIndex(i);
            // One base curve gives as many lines as it has ranges with a diameter. They differ in
            // their range fields and repeat the curve value.
            for (int r = 0; r < k.PowerRanges().Count(); ++r) {
                const TvskXDataPowerRange &p = *k.PowerRanges().ObjectByIndex(r);
                // A range without diameter has no base-curve line; the
                // catalogue must stay savable.
                if (!p.UseDiameter()) {
                    // Up to six significant digits with a decimal comma, as the report is German:
                    // 5.25 becomes "5,25".
                    const QString kurve = QString::number(k.Basiskurve(), 'g', 6).replace(u'.', u',');
                    fLosses.Lost(0, 0, QStringLiteral("Bereich der Basiskurve ") + kurve +
                                           QStringLiteral(" ohne Durchmesser wird nicht geschrieben"));
                    // No line follows for this range, so the loss is given out at once. Otherwise
                    // it would wait for the next line added, which may belong to the geometry
                    // table.
                    fLosses.Flush(fFiles.BaseCurveDat);
                    continue;
                }
                Sf6DataBaseCurveToLine(fVersion, code, p.Sf6Durchmesser(), p.Sf6SphVon(), p.Sf6SphBis(),
                                       p.Sf6CylVon(), p.Sf6CylBis(), p.Sf6CylWirkVon(), p.Sf6CylWirkBis(),
                                       k.Basiskurve(), p.Sf6KleinsterDM(), p.Sf6AbstufungZumKleinstenDM(), line);
                Add(fFiles.BaseCurveDat, line);
            }
        }
        for (int i = 0; i < g.GlasGeometrieListeSf6().Count(); ++i) {
            const Tvsk6DataGlasGeometrie &x = *g.GlasGeometrieListeSf6().ObjectByIndex(i);
            Sf6DataLensGeoToLine(fVersion, code, g.EinMehrstaerken(), x.DurchmesserEigenschaft(), x.DM(),
                                 x.WirkungKomplett(), x.WirkungSHvon(), x.WirkungSHBis(), x.DmVerikaleHalbachse(),
                                 x.DmHorizontaleHalbachse(), x.Nahteiltyp(), x.VertAbstFernbezugspunkt(),
                                 x.HoriAbstFernbezugspunkt(), x.VertAbstTrennkante(), x.HoriAbstTrennkante(),
                                 x.VertAbstMittelpunktNahteil(), x.UntererRadiusNahteil(), x.ObererRadiusNahteil(),
                                 x.BreiteNahteil(), x.HoeheNahteil(), x.HoeheZwischenteil(),
                                 x.VertAbstZentrierKreuzFerne(), x.Blickrichtung(), x.MaxVertAbstNahbezugspunkt(),
                                 x.MinVertAbstNahbezugspunkt(), x.MaxHoriAbstNahbezugspunkt(),
                                 x.MinHoriAbstNahbezugspunkt(), x.KleinsteDezentration(),
                                 x.MinHoriAbstFernbezugspunkt(), x.MinVertAbstZentrierKreuzFerne(), line);
            Add(fFiles.LensGeoDat, line);
        }
        LensPrices(g, code);
        // The product type is 0 for lenses here and 1 for coatings in Beschichtung. Productgroups
        // takes the same distinction as a character.
        Informations(g.Info(), 0, code);
        OrderOptions(g.OrderOptionsSf6(), 0, code);
        TSf6Files::AddTvsk6OrderOptionsRangesToOrderOptionsRangeDat(fVersion, 0, code, fFiles.OrderOptionsRangeDat,
                                                                    &g.OrderOptionRanges());
        // The call above adds its lines to the table directly, bypassing Add, so pending losses
        // have to be given out here.
        fLosses.Flush(fFiles.OrderOptionsRangeDat);
        Productgroups(g, u'0', code);
    }

    // Tries each combination of sphere group, cylinder group, diameter and delivery range, and
    // writes a line where the price access finds a row. A lens without groups, diameters or ranges
    // gets no price line.
    void LensPrices(Tvsk6DataGlas &g, const QString &aCode) {
        const Tvsk6DataPreisgruppen &gruppen = g.Preisgruppen();
        if (gruppen.SphMenge() == 0 || gruppen.CylMenge() == 0) return;
        Tvsk6DurchmesserArray durchmesser;
        g.WirkungsListe().GlasDurchmesserToArray(durchmesser, nullptr, 0, 0, 0, 0, false,
                                                 fOptions.PreiseFuerKleinereDurchmesserExportieren);
        QStringList bereichTexte;
        g.WirkungsListe().LieferbereichsIndexeToStrings(bereichTexte);
        if (durchmesser.isEmpty() || bereichTexte.isEmpty()) return;
        QList<int> bereiche;
        bereiche.reserve(bereichTexte.size());
        // The ranges arrive as texts but are needed as numbers for the price lookup. A text that
        // is not a number would become 0.
        for (const QString &text : bereichTexte) bereiche << text.toInt();
        // The first field whose designation exists decides whether a line is written.
        int ersteId = 0;
        // With ids {0, 7, 9, 0, 0} and designations for 7 and 9, ersteId becomes 7. The value 0
        // can serve as "not found yet" because fPreisUsed is true only for ids above 0.
        for (int i = 0; i < 5 && ersteId == 0; ++i)
            if (fPreisUsed[i]) ersteId = fPreisIds[i];
        if (ersteId == 0) return;
        TGlaspreisZugriff zugriff(fRoot, g);
        QString line;
        // Group numbers run from 0 to 50 for the sphere and 0 to 10 for the cylinder, both ends
        // included. Numbers the price groups do not define are skipped, so gaps are allowed.
        for (int sph = 0; sph <= 50; ++sph) {
            if (!gruppen.GetSph(sph)) continue;
            for (int cyl = 0; cyl <= 10; ++cyl) {
                if (!gruppen.GetCyl(cyl)) continue;
                for (const Tvsk6Durchmesser &dm : durchmesser) {
                    for (const int bereich : bereiche) {
                        // Only the leading price field is asked for a row. If it has none, no line
                        // is written, even if one of the other fields has a price for the same
                        // combination.
                        const Tvsk6DataGlasPreis *row = zugriff.Get(sph, cyl, dm, ersteId, bereich, true);
                        if (!row) continue;
                        // Unused fields stay 0. The matching fPreisUsed flag goes to the line
                        // writer along with the value, so a real price of 0 can be told from a
                        // field without a designation.
                        double preis[5] = {0, 0, 0, 0, 0};
                        for (int i = 0; i < 5; ++i)
                            if (fPreisUsed[i]) preis[i] = zugriff.Value(sph, cyl, dm, fPreisIds[i], bereich, true);
                        // Diameter and groups are taken from the row that was found, not from the
                        // loop variables; only the delivery range comes from the loop.
                        Sf6DataLensPriceToLine(fVersion, aCode, row->Durchmesser(), row->SphGruppe(),
                                               row->CylGruppe(), bereich, fPreisUsed[0], preis[0], fPreisUsed[1],
                                               preis[1], fPreisUsed[2], preis[2], fPreisUsed[3], preis[3],
                                               fPreisUsed[4], preis[4], fDecimals, 0, 0, line);
                        Add(fFiles.LensPriceDat, line);
                    }
                }
            }
        }
    }

    // For lines from a line writer. Its losses are already pending, so there is no search for
    // unwritable characters, which would report them twice.
    void Add(TSf6Table &aTable, const QString &aLine) {
        aTable.Add(aLine);
        fLosses.Added(aTable, aLine, false);
    }
    // For lines put together in this class. No writer has looked at their characters, so Added
    // searches them.
    void AddMadeByHand(TSf6Table &aTable, const QString &aLine) {
        aTable.Add(aLine);
        fLosses.Added(aTable, aLine, true);
    }

    void Informations(const Tvsk6DataInfo &aInfo, int aProduktTyp, const QString &aCode) {
        // The helper may add several lines for one product. Their losses are given out together
        // after the last one, which works because they share one object and one member.
        TSf6Files::AddInfotexteToInformationDat(fVersion, aProduktTyp, aCode, fOptions.ProduktInfoTypAb80Exportieren,
                                                fFiles.InformationDat, aInfo, fOptions.StufenweiseAbwaerts,
                                                fOptions.BezeichnungsNr);
        fLosses.Flush(fFiles.InformationDat);
    }

    void OrderOptions(const Tvsk6DataOrderOptionsSf6 &aOptions, int aProduktTyp, const QString &aCode) {
        TSf6Files::AddOrderOptionsSf6ToOrderOptionsDat(fVersion, aProduktTyp, aCode, fFiles.OrderOptionsDat,
                                                       aOptions);
        fLosses.Flush(fFiles.OrderOptionsDat);
    }

    void Productgroups(const Tvsk6DataProdukt &aProdukt, QChar aTyp, const QString &aCode) {
        QStringList namen;
        aProdukt.GetProduktgruppen(namen, fOptions.BezeichnungsNr, fOptions.StufenweiseAbwaerts, true);
        // A product that belongs to all groups gets no line at all. With four groups in the
        // catalogue, a product in two of them gives two lines and one in all four gives none. An
        // import therefore has to read a missing entry as "in every group".
        if (namen.size() == fRoot.ProduktgruppenListe().Count()) return;
        // The line is the type character, the code in six columns and then the group name: type 0
        // with code "AB12" gives "0AB12", two blanks and the name.
        for (const QString &name : namen) AddMadeByHand(fFiles.ProductgroupDat, aTyp + Padded(aCode, 6) + name);
    }

    // ------------------------------------------------------------ coatings

    void Beschichtung(Tvsk6DataBeschichtung &b) {
        if (!ForSf6(b.GueltigFuerKatalogFormat())) return;
        // As with lenses, the code of designation number 1 decides, not the exported code.
        if (!fAdresse.LieferbareBeschichtungenMitExportgruppenupdate().IsBeschichtungsEdvCodeLieferbar(b.GetEDVCode(1)))
            return;
        const QString code = Code(b);
        fLosses.SetObject(QStringLiteral("Beschichtung ") + code + QStringLiteral(" \"") + Name(b, blkLang) +
                          QLatin1Char('"'));
        // The coating as seen by this address: its materials, the price families and the lenses
        // with special prices. It is computed once and used for both the option line and the price
        // lines.
        const TBeschichtungSf6Sicht sicht = Sf6Sicht(b, &fAdresse);
        QString line;
        // Prism and cylinder codes get no option line and no colours. Their prices, texts, order
        // options and product groups are still written below.
        if (!IsPrismaCylinderCode(b.GetEDVCode(1))) {
            Sf6DataOptionsToLine(
                fVersion, code, Name(b, blkLang), b.LieferbarAb(), b.LieferbarBis(), b.MarkeEco(), sicht.Materialien,
                b.Entspiegelung(), b.Farbe(), b.Phototrop(), b.Hart(), b.Clean(), b.UV(), b.Verspiegelung(),
                b.Endrandung(), b.AbweichendeDurchmesser(), b.AbweichendeDicke(), b.AbweichendeDurchbiegung(),
                b.AbweichendeAddition(), b.AbweichendeForm(), b.WirkungAusserhalbLieferbereich(), b.Dezentration(),
                b.PrismatischerHoehenausgleich(), b.Mattieren(), b.BeschichtungEntfernen(), b.BiTorischeGlaeser(),
                b.AussenTorischeGlaeser(), b.GetBonusfaehig(), b.Versicherung(), b.StvEinschraenkung(),
                b.Filterkategorie(), b.UVKante(), b.UVA(), b.UVB(), b.sphVon(), b.sphbis(), b.DMVon(), b.DMBis(),
                b.CustomSortOrderId(), Name(b, blkKurz), b.FilterkategorieBelichtet(), b.Onlinebestellung(),
                b.Polarisierend(), b.Kontraststeigernd(), b.Wellenfrontoptimierung(),
                b.GruppenBezeichnung123(fOptions.BezeichnungsNr, fOptions.StufenweiseAbwaerts),
                b.Einzelglasbestellung(), b.Branding(), b.Blaulichtfilter(), line);
            Add(fFiles.OptionsDat, line);
            for (int i = 0; i < b.FarbListe().Count(); ++i) {
                const Tvsk6DataFarbe &f = *b.FarbListe().ObjectByIndex(i);
                // The writer takes the code of the colour first and the code of the coating it
                // belongs to second.
                Sf6DataoptionsColorToLine(
                    fVersion, f.EdvCode123(fOptions.BezeichnungsNr, fOptions.StufenweiseAbwaerts), code,
                    f.Bezeichnung123(fOptions.BezeichnungsNr, fOptions.StufenweiseAbwaerts), f.AbsorptionOben(),
                    f.AbsorptionUnten(), f.RGBOben(), f.RGBMitte(), f.RGBUnten(), f.StvEinschraenkung(),
                    f.Filterkategorie(), f.UVKante(), f.UVA(), f.UVB(), line);
                Add(fFiles.OptionsColorDat, line);
            }
        }
        OptionsPrices(b, code, sicht);
        Informations(b.Info(), 1, code);
        OrderOptions(b.OrderOptionsSf6(), 1, code);
        Productgroups(b, u'1', code);
    }

    // Writes two kinds of price lines: general ones, where materials with equal prices share a
    // line, and then one for each available lens with a special price. The line buffer is reused
    // throughout.
    void OptionsPrices(Tvsk6DataBeschichtung &b, const QString &aCode, const TBeschichtungSf6Sicht &aSicht) {
        TBeschichtungspreisZugriff zugriff(b);
        QString line;
        for (const TSf6Kindfamilie &familie : aSicht.Kindfamilien)
            for (Tvsk6BeschichtungSphTor st : familie.SphTorListe())
                for (Tvsk6BeschichtungEinMehr em : familie.EinMehrListe()) {
                    // Materials sharing one price row, by the row's text.
                    std::map<QString, Tvsk6MaterialSet> zeilen;
                    // Remembers the first material of each row text. It stands for its group when
                    // the prices are read, which is enough because the group was formed by equal
                    // text.
                    std::map<QString, Tvsk6Material> erstes;
                    for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
                        if (!aSicht.Materialien.Contains(m)) continue;
                        const TvskxBeschichtungsPreisSf6Prop key =
                            TvskxBeschichtungsPreisSf6Prop::create(m, st, em, {});
                        // If glass and plastic give the same text and polycarbonate another, two
                        // lines result: one for the first two materials and one for the third. The
                        // text covers the five price ids, so a difference in one of them that
                        // shows in the text keeps the materials apart.
                        const QString text = zugriff.ZeilenText(key, fPreisIdListe);
                        zeilen[text].Include(m);
                        // try_emplace leaves an existing entry alone, so the material that comes
                        // first in the fixed order of the loop is kept.
                        erstes.try_emplace(text, m);
                    }
                    // The map is sorted by text, so the lines of one family follow the order of
                    // the row texts and not that of the materials.
                    for (const auto &[text, materialien] : zeilen) {
                        const TvskxBeschichtungsPreisSf6Prop key =
                            TvskxBeschichtungsPreisSf6Prop::create(erstes[text], st, em, {});
                        PriceLine(zugriff, aCode, QString(), st, em, materialien, key, line);
                    }
                }
        for (const QString &glasCode : aSicht.SonderpreisGlasEdvCodes) {
            // The special price refers to the lens by its code of designation number 1. A code
            // without a lens in the catalogue is passed over.
            const Tvsk6DataGlas *g = fRoot.Glasliste().GlasObjectByEdvCode(glasCode, 1);
            if (!g) continue;
            const QString exportCode = Code(*g);
            // The general price lines above pass an empty lens code. A special price with an empty
            // code would therefore look like a price for all lenses.
            if (exportCode.isEmpty()) continue;
            if (!fAdresse.LieferbareGlaeserMitExportgruppenUpdate().IsGlasEdvCodeLieferbar(g->GetEDVCode(1))) continue;
            // The key uses the catalogue code, under which the price is stored, while the line
            // gets exportCode. Material, sphere or toric and single or multifocal are left open,
            // as the lens itself fixes them.
            const TvskxBeschichtungsPreisSf6Prop key =
                TvskxBeschichtungsPreisSf6Prop::create(emegal, bstEgal, bemEgal, glasCode);
            PriceLine(zugriff, aCode, exportCode, bstEgal, bemEgal,
                      Tvsk6MaterialSet{emSilikat, emKunststoff, emPolycarbonat, emTrivex}, key, line);
        }
    }

    void PriceLine(TBeschichtungspreisZugriff &aZugriff, const QString &aCode, const QString &aGlasCode,
                   Tvsk6BeschichtungSphTor aSt, Tvsk6BeschichtungEinMehr aEm, const Tvsk6MaterialSet &aMaterialien,
                   const TvskxBeschichtungsPreisSf6Prop &aKey, QString &aLine) {
        // There is no test for an existing price, unlike in LensPrices: the line is written even
        // if the values are all 0.
        double preis[5] = {0, 0, 0, 0, 0};
        for (int i = 0; i < 5; ++i)
            if (fPreisUsed[i]) preis[i] = aZugriff.Value(aKey, fPreisIds[i]);
        Sf6DataoptionsPriceToLine(fVersion, aCode, aGlasCode, aSt, aEm, aMaterialien, fDecimals, fPreisUsed[0],
                                  preis[0], fPreisUsed[1], preis[1], fPreisUsed[2], preis[2], fPreisUsed[3], preis[3],
                                  fPreisUsed[4], preis[4], aLine);
        Add(fFiles.OptionsPriceDat, aLine);
    }

    // ------------------------------------------------------------ catalogue-wide members

    void Combinations() {
        const Tvsk6DataKombinationsListe &liste = fRoot.KombinationsListe();
        const int nr = fOptions.BezeichnungsNr;
        const TBezeichnung123Order order = fOptions.StufenweiseAbwaerts;
        QString line;
        fLosses.SetObject(QStringLiteral("Kombinationen"));
        for (int i = 0; i < liste.Count(); ++i) {
            const Tvsk6DataSf6Kombination &k = *liste.KombinationObjectByIndex(i);
            // Combinations are filtered by address only. Whether the lens or coatings named in
            // them were exported is not looked at here.
            if (!k.IsAdresseCodeSubcodeGueltig(fAdresseKey, false)) continue;
            Sf6DataCombinationToLine(fVersion, k.GlasEDVCodeByBezeichnungsnummer123(nr, order), k.Lieferbarkeit(),
                                     k.BeschEDVCodeByBezeichnungsnummer123(1, nr, order),
                                     k.BeschEDVCodeByBezeichnungsnummer123(2, nr, order),
                                     k.BeschEDVCodeByBezeichnungsnummer123(3, nr, order),
                                     k.FarbEDVCodeByBezeichnungsnummer123(nr, order), line);
            Add(fFiles.CombinationDat, line);
        }
    }

    static QString Aktion(TVsk6CodeSubstAction aAktion) {
        // The remainder keeps the action to a single column: index 3 gives "3" and index 10 would
        // give "0".
        return QString::number(Vsk6EnumTable<TVsk6CodeSubstAction>().IndexFromTyp(aAktion) % 10);
    }

    // The three kinds share one layout of 26 columns: the kind, the old code in 6, the action in 1
    // and three places of 6 for new codes. The codes go in as the catalogue stores them, not
    // through Code.
    void CodeSubstitutions() {
        // Lenses and colours have one new code, so the other two places of 6 columns are filled
        // with blanks. Replacing "A1" by "B2" with action 1 gives "0A1    1B2    " followed by
        // these 12 blanks.
        const QString blanks(12, u' ');
        fLosses.SetObject(QStringLiteral("Code-Ersetzungen"));
        for (int i = 0; i < fRoot.CodeSubstGlasList().Count(); ++i) {
            const Tvsk6DataCodeSubstGlas &s = *fRoot.CodeSubstGlasList().ObjectByIndex(i);
            AddMadeByHand(fFiles.CodeSubstDat, u'0' + Padded(s.GlasEdvCodeAlt(), 6) + Aktion(s.Aktion()) +
                                    Padded(s.GlasEdvCodeNeu(), 6) + blanks);
        }
        for (int i = 0; i < fRoot.CodeSubstBeschList().Count(); ++i) {
            const Tvsk6DataCodeSubstBesch &s = *fRoot.CodeSubstBeschList().ObjectByIndex(i);
            // A coating can be replaced by up to three others. An empty code leaves six blanks, so
            // the places behind it do not move.
            AddMadeByHand(fFiles.CodeSubstDat, u'1' + Padded(s.BeschEdvCodeAlt(), 6) + Aktion(s.Aktion()) +
                                    Padded(s.BeschEdvCodeNeu1(), 6) + Padded(s.BeschEdvCodeNeu2(), 6) +
                                    Padded(s.BeschEdvCodeNeu3(), 6));
        }
        for (int i = 0; i < fRoot.CodeSubstFarbeList().Count(); ++i) {
            const Tvsk6DataCodeSubstFarbe &s = *fRoot.CodeSubstFarbeList().ObjectByIndex(i);
            AddMadeByHand(fFiles.CodeSubstDat, u'2' + Padded(s.FarbeEdvCodeAlt(), 6) + Aktion(s.Aktion()) +
                                    Padded(s.FarbeEdvCodeNeu(), 6) + blanks);
        }
    }

    // The text of the designation number, with the options' fallback.
    QString OptionName(TvskxOrderOptionsFeldTypEnum aTyp, TBezeichnungLangKurz aLangKurz) const {
        const Tvsk6DataOrderOptionsNames &namen = fRoot.OrderOptionsNames();
        // Numbers outside 1 to 10 are brought to the nearer end before the lookup.
        int nr = qBound(1, fOptions.BezeichnungsNr, 10);
        QString text = namen.GetHerstellerbezeichnung(aTyp, nr, aLangKurz);
        if (!text.isEmpty()) return text;
        // This order jumps straight from the chosen number to number 1, without trying those
        // between.
        if (fOptions.StufenweiseAbwaerts == TBezeichnung123Order::No1)
            return namen.GetHerstellerbezeichnung(aTyp, 1, aLangKurz);
        // The other orders go down one by one. Starting from 4 with a text only at 2, the loop
        // tries 3, finds 2 and stops. Starting from 1 it does not run, and the result stays empty.
        for (--nr; nr >= 1 && text.isEmpty(); --nr) text = namen.GetHerstellerbezeichnung(aTyp, nr, aLangKurz);
        return text;
    }

    void OrderOptionsNames() {
        QString line;
        fLosses.SetObject(QStringLiteral("Bestelloptionsnamen"));
        for (int t = 0; t < kOrderOptionsFeldTypCount; ++t) {
            // Relies on the enum values running from 0 to kOrderOptionsFeldTypCount - 1 without
            // gaps.
            const auto typ = TvskxOrderOptionsFeldTypEnum(t);
            Sf6DataOrderOptionsNamesToLine(fVersion, typ, OptionName(typ, blkKurz), OptionName(typ, blkLang), line);
            if (!line.isEmpty()) Add(fFiles.OrderOptionsNamesDat, line);
        }
    }

    TSf6Files &fFiles;
    Tvsk6Dataobject &fRoot;
    const TSf6Files::TSaveOptionsRec &fOptions;
    Tvsk6DataAdresse &fAdresse;
    TVsk6Sf6Version fVersion;
    QString fAdresseKey;
    Tvsk6PricefieldDecimals fDecimals = pfdTwoDecimals;
    // Index 0 to 4 is price field 1 to 5, the same in fPreisUsed and in the price arrays of the
    // line methods.
    int fPreisIds[5] = {0, 0, 0, 0, 0};
    QList<int> fPreisIdListe;
    bool fPreisUsed[5] = {false, false, false, false, false};
    TSf6ExportLosses fLosses;
};

} // namespace

void TSf6Files::DataObjectToSf6Strings(Tvsk6Dataobject &aRoot, const TSaveOptionsRec &aOptions,
                                       QStringList *aLosses) {
    // Checked before Clear, so a call without an address leaves the present content of the tables
    // as it was.
    if (!aOptions.DataAdresse)
        RaiseNil(QStringLiteral("TSf6Files.DataObjectToSf6Strings"), QStringLiteral("aSaveOptionsRec.DataAdresse"));
    // The export mostly appends to the tables, so lines from an earlier run would otherwise stay
    // in front of the new ones.
    Clear();
    TSf6Export(*this, aRoot, aOptions, aLosses).Run();
}

// Writes the texts of one product, one line of the table for each line of text. It does not give
// out losses itself; Informations does that after the call.
void TSf6Files::AddInfotexteToInformationDat(TVsk6Sf6Version aVersion, int aProduktTyp, const QString &aCode,
                                             bool aMitTypAb80, TSf6Table &aTable, const Tvsk6DataInfo &aInfo,
                                             TBezeichnung123Order aStufenweiseAbwaerts, int aBezeichnungsNr) {
    QString line;
    for (int t = 0; t <= iftIntern99; ++t) {
        const auto typ = Tvsk6InformationFieldType(t);
        // The internal types from 80 on are written only on request. The comparison relies on the
        // enum being in ascending order.
        if (!aMitTypAb80 && typ >= iftIntern80) continue;
        const QStringList zeilen = InfoZeilen(aInfo.InfoText123(aBezeichnungsNr, aStufenweiseAbwaerts, typ));
        // The file holds the position in the enum table, which need not equal the value of the
        // enum.
        const int sf6Code = Vsk6EnumTable<Tvsk6InformationFieldType>().IndexFromTyp(typ);
        for (int z = 0; z < zeilen.size(); ++z) {
            // Line numbers start at 1 again for each text type. A product type other than 1 counts
            // as a lens.
            Sf6DataInformationToLine(aVersion, aProduktTyp == 1, aCode, sf6Code, z + 1, zeilen[z], line);
            aTable.Add(line);
        }
    }
}

void TSf6Files::AddOrderOptionsSf6ToOrderOptionsDat(TVsk6Sf6Version aVersion, int aProduktTyp, const QString &aCode,
                                                    TSf6Table &aTable, const Tvsk6DataOrderOptionsSf6 &aOptions) {
    // Each of the four sets stands for one number in the file: 1, 5, 6 or 8. An option in both the
    // first and the last set gives two lines, one with 1 and one with 8, in that order.
    const std::pair<const TvskxOrderOptionsFeldTypSet *, int> kanaele[4] = {
        {&aOptions.OptionsTelFaxMuss(), 1},
        {&aOptions.OptionsTelFaxDFUEMuss(), 5},
        {&aOptions.OptionsDFUEMuss(), 6},
        {&aOptions.OptionsTelFaxDFUEKann(), 8}};
    QString line;
    for (int t = 0; t < kOrderOptionsFeldTypCount; ++t) {
        const auto typ = TvskxOrderOptionsFeldTypEnum(t);
        for (const auto &[set, prio] : kanaele) {
            if (!set->Contains(typ)) continue;
            Sf6DataOrderOptionsToLine(aVersion, aProduktTyp == 1, aCode, typ, prio, line);
            // A kind the version does not know gives an empty line, which belongs in no member.
            if (!line.isEmpty()) {
                // Goes to the table directly, so the caller has to flush the losses, as
                // OrderOptions does.
                aTable.Add(line);
            } else if (TSf6LineLosses *losses = TSf6LineLossScope::Current()) {
                // The receiver is nullptr when no report is wanted. Column and width are 0 because
                // no line exists to which the loss could point.
                losses->Lost(0, 0, QStringLiteral("Bestelloption ") +
                                       TvskxOrderOptionsFeldTyp::Sf6IndexStrNameFromTyp(typ, false) +
                                       QStringLiteral(" ist in SF6 ") + Vsk6Sf6VersionStr(aVersion) +
                                       QStringLiteral(" nicht vorgesehen und wird nicht geschrieben"));
            }
        }
    }
}

void TSf6Files::AddTvsk6OrderOptionsRangesToOrderOptionsRangeDat(
    TVsk6Sf6Version aVersion, int aProduktTyp, const QString &aCode, TSf6Table &aTable,
    const TvskxDataOrderOptionRangeAssignment *aOrderOptionRanges) {
    // A missing assignment is an error of the caller. A product without ranges passes an empty
    // assignment instead, which simply gives no lines.
    if (!aOrderOptionRanges)
        RaiseNil(QStringLiteral("AddTvsk6OrderOptionsRangesToOrderOptionsRangeDat"), QStringLiteral("aOrderOptionRanges"));
    QString line;
    for (const TvskxDataOrderOptionRange *range : aOrderOptionRanges->OrderOptionRangesToArray()) {
        // The line has room only for from, to and step as numbers, so ranges of another kind are
        // skipped, as are empty entries.
        if (!range || range->ValueKind() != TvskxDataOrderOptionRange::vkNumValue) continue;
        Sf6DataOrderOptionsRangeToLine(aVersion, aProduktTyp == 1, aCode, range->OrderOption(), range->NumValueFrom(),
                                       range->NumValueTo(), range->NumValueStep(), line);
        aTable.Add(line);
    }
}
