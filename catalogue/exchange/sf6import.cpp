// The SF6 import: the seventeen tables into a catalogue built apart, taken
// over by the caller's root only when every step ran.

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
#include "catalogue/model/objectpool.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/codesubst.h"
#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/lieferbereich.h"
#include "catalogue/pricing/orderoptionranges.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/sf6lens.h"
#include "catalogue/types/sf6options.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <QHash>
#include <QSet>

#include <array>
#include <memory>
#include <utility>

namespace {

// The memory of this many lens price lines read goes back to the system at once.
constexpr qsizetype kReleaseLines = 1 << 16;

// The key a product is found by: trailing blanks cut, ASCII letters in lower
// case (as the lists compare codes).
QString CodeKey(const QString &aCode) { return AsciiCaseKey(TrimRightBlanks(aCode)); }

// Code 1 -> the first product of the list with it.
template <class T, class L> QHash<QString, T *> CodeIndex(const L &aListe) {
    // Building the hash once spares the later tables a walk through the list for each line. The
    // values are plain pointers into the list, so the index holds only while the list keeps these
    // products, and a product added later is missing from it.
    QHash<QString, T *> index;
    // One slot per product up front, so the inserts need not rehash; equal codes merely leave some
    // slots unused.
    index.reserve(aListe.Count());
    // Backwards, so that the first of equal codes stays.
    for (int i = aListe.Count() - 1; i >= 0; --i) index.insert(CodeKey(aListe.Items(i)->GetEDVCode(1)), aListe.Items(i));
    // A product with an empty code 1 is stored under the empty key, but ByCode refuses that key
    // and so never returns it.
    return index;
}

// Gives nullptr for a code that is empty or blank and for one the index does not hold. Callers
// take that as "skip this line", not as an error.
template <class T> T *ByCode(const QHash<QString, T *> &aIndex, const QString &aCode) {
    const QString key = CodeKey(aCode);
    return key.isEmpty() ? nullptr : aIndex.value(key);
}

// One import run over one set of tables. The steps hand results on through the members: Head fills
// fHead, fFileVersion and fAdresse, and the two hashes are filled once their product lists are
// complete. Later steps rely on these without checking, so the object is meant for a single Run in
// the order given there.
class TSf6Import {
public:
    // Both references are kept, not copied, so the files and the root must outlive the import
    // object.
    TSf6Import(TSf6Files &aFiles, Tvsk6Dataobject &aRoot) : fFiles(aFiles), fRoot(aRoot) {}

    // The order of the calls carries dependencies. Head comes first because Preisbezeichnungen
    // uses its price kinds and its address. The designations must stand before the two price
    // steps, which ask which of them are filled. Products are read before the tables that attach
    // something to them, as a line whose product is not found is dropped.
    void Run() {
        // Step 1: no re-sorting while the lines come in.
        fRoot.Glasliste().SetCustomSortOrderIdCanResort(false);
        fRoot.Beschichtungsliste().SetCustomSortOrderIdCanResort(false);
        fRoot.ClearData(true);
        Progress(QStringLiteral("Head.dat"));
        Head();
        Preisbezeichnungen();
        Progress(QStringLiteral("LensType.Dat"));
        LensTypes();
        // Taken after the last lens is added and before LensRanges, the first step that calls
        // Glas(). Any earlier and the lookups would miss lenses, so their lines would be skipped
        // without a message.
        fGlaeser = CodeIndex<Tvsk6DataGlas>(fRoot.Glasliste());
        Progress(QStringLiteral("LensRange.Dat"));
        LensRanges();
        BaseCurves();
        LensGeos();
        Progress(QStringLiteral("LensPrice.Dat"));
        LensPrices();
        Progress(QStringLiteral("Options.Dat"));
        Options();
        // The same for the coatings: Options adds them, and OptionsPrices is the first step that
        // looks them up. Until here Beschichtung() finds nothing.
        fBeschichtungen = CodeIndex<Tvsk6DataBeschichtung>(fRoot.Beschichtungsliste());
        OptionsPrices();
        Combinations();
        OptionsColors();
        Progress(QStringLiteral("Information.Dat"));
        Informations();
        OrderOptions();
        Productgroups();
        CodeSubstitutions();
        OrderOptionsNames();
        OrderOptionsRanges();
        // These lines go into the catalogue as they are, without being split into fields.
        fRoot.PricelistChanges() = fFiles.pricelistChangesDat.Lines();
        // Step 21.
        fRoot.Glasliste().SetCustomSortOrderIdCanResort(true);
        // Re-sorting is allowed again before the lens list is sorted explicitly, and both come
        // after the last table, so that no line is read into a list that is being re-ordered.
        fRoot.Beschichtungsliste().SetCustomSortOrderIdCanResort(true);
        fRoot.Glasliste().DoSortCustomSortOrderId();
        // Step 22.
        fRoot.Preisbezeichnungsliste().DeleteNichtVerwendetePreisbezeichnungen();
        // From here on no table is read. The reorganisation works on the finished lists and needs
        // the prices, ranges and material sets that the steps above have stored.
        Progress(QStringLiteral("Daten ordnen"));
        fRoot.Glasliste().ReorgSF6Data();
        // The lines of a coating may mix the kind families; each keeps its prices.
        fRoot.Beschichtungsliste().ReorgToRK7OptionPriceGroupMatching(true);
    }

private:
    // Goes through the info handler of the root being filled. Sf6StringsToDataobject gives that
    // root the caller's handler before Run, which is how the messages reach the caller.
    void Progress(const QString &aMember) { fRoot.Vsk6InfoString(QStringLiteral("SF6-Import: ") + aMember); }

    // The products by code 1, as the lists find them; the lists take no
    // products after they are read.
    Tvsk6DataGlas *Glas(const QString &aCode) const { return ByCode(fGlaeser, aCode); }
    // Works like Glas() on the coatings' hash: case of ASCII letters and trailing blanks do not
    // matter, and nullptr means there is no such coating.
    Tvsk6DataBeschichtung *Beschichtung(const QString &aCode) const { return ByCode(fBeschichtungen, aCode); }
    // Product type 0 means a lens and 1 a coating, the numbering the tables use in
    // ProduktTypGlasBesch. Another number gives nullptr, which Informations treats like an unknown
    // code.
    Tvsk6DataProdukt *Produkt(int aProduktTyp, const QString &aCode) const {
        if (aProduktTyp == 0) return Glas(aCode);
        if (aProduktTyp == 1) return Beschichtung(aCode);
        return nullptr;
    }
    // Per price id 1..5 (index 0 unused) whether its designation exists with a filled kind.
    std::array<bool, 6> GefuellteIds() const {
        // The braces set all six entries to false, so an id without a designation, and the unused
        // index 0, stay false. With only ids 1 and 3 filled the result is false, true, false,
        // true, false, false.
        std::array<bool, 6> gefuellt{};
        for (int id = 1; id <= 5; ++id) {
            const Tvsk6DataPreisbezeichnung *bez = fRoot.Preisbezeichnungsliste().PreisbezeichnungObjectById(id);
            gefuellt[id] = bez && bez->Preisfeldtyp() != pftNichtGefuellt;
        }
        // This is a snapshot. The price steps take it once before their loops, which is enough
        // because neither of them changes a designation's kind.
        return gefuellt;
    }

    // Spreads the head over the new address, the address list, the prism and cylinder settings and
    // the XFDF names. fHead stays filled afterwards, since later steps still read the price kinds,
    // the currency texts and the number of price decimals from it.
    void Head() {
        Sf6StringsToDataHead(fHead, TStringList(fFiles.HeadDat.Lines()));
        // Kept because the layout of a lens price line is read with the file version; LensPrices
        // passes it to the line parser.
        fFileVersion = Sf6FileVersionNumber(fHead.Version);
        Tvsk6DataAdresse *a = fRoot.Adressliste().AddAdresse();
        a->SetKommentar(fHead.Comment);
        a->SetGueltigAb(fHead.GueltigAb);
        a->SetGueltigBis(fHead.GueltigBis);
        a->SetLand(fHead.Land);
        a->SetUidManufacturer(fHead.uidmanufacturer);
        // The language belongs to the root's designation defaults, not to the address. It is set
        // for language number 1, the number under which this import stores its texts.
        fRoot.Bezeichnungsvorgaben().SetSprache(1, fHead.SprachVersion);
        a->SetHerstellerCode(fHead.HerstellerCode);
        a->SetHerstellerSubCode(fHead.HerstellerSubCode);
        a->SetHerstellername(fHead.Herstellername);
        a->SetHerstellerSubname(fHead.HerstellerSubname);
        a->SetHerstellerName1(fHead.Herstellername1);
        a->SetHerstellerName2(fHead.Herstellername2);
        a->SetStrasse(fHead.Strasse);
        a->SetPLZ(fHead.PLZ);
        a->SetOrt(fHead.Ort);
        a->SetPlzPf(fHead.PlzPf);
        a->SetPostfach(fHead.Postfach);
        a->SetTelefonZentrale(fHead.TelefonZentrale);
        a->SetFaxZentrale(fHead.FaxZentrale);
        a->SetTelefonBestellannahme(fHead.TelefonBestellannahme);
        a->SetFaxBestellannahme(fHead.FaxBestellannahme);
        a->SetHerstellerMailTo(fHead.HerstellerMailTo);
        a->SetHerstellerUrl(fHead.HerstellerUrl);
        // This setting sits on the address list itself, unlike the values around it, which go to
        // the single address.
        fRoot.Adressliste().SetPreisdefinitionCylinderPlus(fHead.PreisdefinitionCylinderPlus);
        Tvsk6DataPrismenCylinder &pc = fRoot.PrismenCylinder();
        pc.SetZB(fHead.ZB);
        pc.SetZG1(fHead.ZG1);
        pc.SetZG2(fHead.ZG2);
        pc.SetPG1(fHead.PG1);
        pc.SetPG2(fHead.PG2);
        pc.SetPG3(fHead.PG3);
        pc.SetPG4(fHead.PG4);
        pc.SetPG5(fHead.PG5);
        a->SetWaehrungVK(fHead.WaehrungVorKomma);
        a->SetWaehrungNK(fHead.WaehrungnachKomma);
        a->SetPriceFieldDecimals(fHead.PriceFieldDecimals);
        fRoot.XFDF().SetPdfFilename(fHead.XfdfPdfFilename);
        fRoot.XFDF().SetXfdfFilename(fHead.XfdfFilename);
        // Remembered for Preisbezeichnungen, which links the price fields to this address. The
        // address was made by the list; this is just a pointer to it.
        fAdresse = a;
    }

    // Makes one designation for each of the head's five price fields, including fields of the kind
    // pftNichtGefuellt. The empty ones are needed for the numbering: position in the head,
    // designation id and price column must agree. Unused designations are removed at the end of
    // Run, after the prices are in.
    void Preisbezeichnungen() {
        Tvsk6DataPreisbezeichnungsliste &liste = fRoot.Preisbezeichnungsliste();
        liste.ClearData(false);
        for (int i = 0; i < 5; ++i) {
            Tvsk6DataPreisbezeichnung *bez = liste.AddPreisbezeichnung();
            // The head counts its fields from 0 and the designations count from 1, so field 0
            // belongs to id 1 and field 4 to id 5.
            const Tvsk6PreisFeldTyp typ = fHead.Preisfeldtyp[i];
            bez->SetPreisfeldtyp(typ);
            bez->SetWaehrungVK(fHead.WaehrungVorKomma);
            bez->SetWaehrungNK(fHead.WaehrungnachKomma);
            // The two "Sonstig" kinds take their name from the file. Other kinds are named after
            // the kind, and the helper keeps such names distinct: if two fields have the same
            // kind, the first gets the plain text and the second the text with " (2)".
            if (typ == pftSonstigEk || typ == pftSonstigVk)
                bez->SetBezeichnung(1, fHead.PreisfeldBezeichnung[i]);
            else
                SetBezeichnungFromPreisfeldTyp(*bez, typ);
        }
        // Price field i of the address points to designation i. This counts on the designations
        // having received the ids 1 to 5 in the order they were added; GefuellteIds and the price
        // steps count on the same.
        for (int i = 1; i <= 5; ++i) fAdresse->SetSf6PreisbezeichnungsId(i, i);
    }

    // Makes a lens of each line without looking for an equal code. If two lines share a code, both
    // lenses exist, but CodeIndex keeps the first, so ranges, prices and the other details looked
    // up by code go to that one.
    void LensTypes() {
        for (const QString &line : fFiles.LensTypeDat.Lines()) {
            TSf6DataLensType d;
            Sf6LineToDataLensType(d, line);
            Tvsk6DataGlas *g = fRoot.Glasliste().AddGlas();
            // Stands before the setters, so that clearing cannot undo values read from the line.
            g->ClearData(true);
            g->SetEdvCode(1, d.EDVCode);
            g->SetBezeichnung(1, blkLang, d.Bezeichnung);
            g->SetBezeichnung(1, blkKurz, d.KurzBezeichnung);
            // Just stored here. Run has switched re-sorting off and sorts the lens list by this
            // number once after the tables are read.
            g->SetCustomSortOrderId(d.SortOrder);
            g->SetFocalGroupFromEinmehrstaerkenForImportUsage(d.EinMehrstaerken);
            g->SetSf6Material(d.Material);
            g->SetSf6Brechungsindex(d.Brechungsindex);
            g->SetSf6Dichte(d.dichte);
            g->Setsf6abbe(d.abbe);
            g->SetLieferbarAb(d.LieferbarAb);
            g->SetLieferbarBis(d.LieferbarBis);
            g->SetAusgleich(d.Ausgleich);
            g->SetAusgleichKonditionGlas(d.AusgleichKonditionGlas);
            g->SetAusgleichKonditionBesch(d.AusgleichKonditionBesch);
            g->SetMarkeEco(d.MarkeEco);
            g->SetAsphaerisch(d.asphaerisch);
            g->SetLentiGlas(d.LentiGlas);
            g->SetHauptschnittInklAdd(d.HauptschnittInklAdd);
            g->SetWellenfrontOptimierungInkl(d.WellenfrontOptimierungInkl);
            g->SetBlaulichtfilterInkl(d.BlaulichtfilterInkl);
            g->SetEntspiegelung(d.Entspiegelung);
            g->SetFarbe(d.Farbe);
            g->SetPhototrop(d.Phototrop);
            g->SetHart(d.Hart);
            g->SetClean(d.Clean);
            g->SetUV(d.UV);
            g->SetVerspiegelt(d.Verspiegelt);
            g->SetMDM(d.MDM);
            g->SetAbweichendeDM(d.AbweichendeDM);
            g->SetAbweichendeDicke(d.AbweichendeDicke);
            g->SetVersicherung(d.Versicherung);
            g->SetPrismaInkl(d.PrismaInkl);
            g->SetFilterkategorie(d.Filterkategorie);
            g->SetStvEinschraenkung(d.StvEinschraenkung);
            g->SetUVKante(d.UVKante);
            g->SetUVA(d.UVA);
            g->SetUVB(d.UVB);
            g->SetErweiterteGarantie(d.ErweiterteGarantie);
            g->SetEinzelglasbestellung(d.Einzelglasbestellung);
            g->SetTravelerService(d.TravelerService);
            g->SetFilterkategorieBelichtet(d.FilterkategorieBelichtet);
            g->SetOfficeGlasAddDeg(d.OfficeGlasAddDeg);
            g->SetPolarisierend(d.Polarisierend);
            g->SetKontraststeigernd(d.Kontraststeigernd);
        }
    }

    // Adds one power range to the lens per line, so a lens may get many. The table has numbers but
    // no names for the delivery ranges, so the names are made here as well.
    void LensRanges() {
        Tvsk6DataLieferbereichsbezeichnungsliste &bereiche = fRoot.LieferbereichsListe();
        for (const QString &line : fFiles.LensRangeDat.Lines()) {
            TSf6DataLensRange d;
            Sf6LineToDataLensRange(d, line);
            // Fills the delivery range list up to the index of the line. If the next free id is 1
            // and the line has index 3, the ids 1, 2 and 3 are made; the next free id is then 4
            // and the loop ends. An index below the next free id makes nothing. The loop ends
            // because SetId uses up the id it just asked for, so that call must stay inside it.
            for (int id = bereiche.NextFreeId(); d.LieferbereichIndex >= id; id = bereiche.NextFreeId()) {
                Tvsk6DataLieferbereichsbezeichnung *bereich = bereiche.AddLieferbereichsbezeichnung();
                bereich->SetId(id);
                bereich->SetBezeichnung(QStringLiteral("Lieferbereich ") + QString::number(id));
            }
            // Looked up after the delivery ranges are filled up, so the index of a line with an
            // unknown lens still gets its designation.
            Tvsk6DataGlas *g = Glas(d.EDVCode);
            if (!g) continue;
            Tvsk6DataGlasWirkung *w = g->WirkungsListe().AddWirkung();
            w->SetDM(d.dm);
            w->SetSphVonBis(d.SphVon, d.SphBis);
            w->SetCylVonBisSf6(d.CylVon, d.CylBis);
            w->SetAddVonBis(d.AddVon, d.AddBis);
            w->SetRabattfaehig(d.Bonusfaehig);
            w->SetCylWirkVon(d.CylWirkVon);
            w->SetCylWirkBis(d.CylWirkBis);
            w->SetPrismaBis(d.PrismaBis);
            w->SetAddStufe(d.AddStufe);
            const QString schicht[5] = {d.SchichtCode1, d.SchichtCode2, d.SchichtCode3, d.SchichtCode4,
                                        d.SchichtCode5};
            // The array starts at 0 and the layer codes at 1: schicht[0] becomes code 1 and
            // schicht[4] code 5. Empty codes are passed on too, so the positions do not shift.
            for (int i = 0; i < 5; ++i) w->SetSchichtCode(i + 1, schicht[i]);
            w->SetSchichtImPreis(d.SchichtImPreis);
            w->SetLieferbarAb(d.LieferbarAb);
            w->SetLieferbarBis(d.LieferbarBis);
            w->SetLagerglas(d.Lagerglas);
            w->SetLieferzeit(d.Lieferzeit);
            w->SetDFUERabatt(d.DFUERabatt);
            w->SetOnlinebestellung(d.Onlinebestellung);
            w->SetLieferbereichIndex(d.LieferbereichIndex);
            w->SetKleinsterDM(d.KleinsterDM);
            w->SetAbstufungZumKleinstenDM(d.AbstufungZumKleinstenDM);
            w->SetSphStufe(d.SphStufe);
            w->SetCylStufe(d.CylStufe);
            w->SetKleinsteDezentration(d.KleinsteDezentration);
        }
    }

    // Each line appends one base curve to its lens, without comparing it with those already there.
    // Lines of unknown lenses are skipped.
    void BaseCurves() {
        for (const QString &line : fFiles.BaseCurveDat.Lines()) {
            TSf6DataBaseCurve d;
            Sf6LineToDataBaseCurve(d, line);
            Tvsk6DataGlas *g = Glas(d.EDVCode);
            if (!g) continue;
            Tvsk6DataGlasBasiskurve *k = g->GlasBasiskurvenListe().AddBasiskurve();
            k->SetBasiskurve(d.Basiskurve);
            // The limits go over in one call by position, lower before upper for each pair, so the
            // order of the arguments must match the declaration exactly.
            k->SetSf6Import(d.dm, d.SphVon, d.SphBis, d.CylVon, d.CylBis, d.CylWirkVon, d.CylWirkBis, d.KleinsterDM,
                            d.AbstufungZumKleinstenDM);
        }
    }

    // Appends one geometry record per line to the lens's SF6 geometry list. A lens with several
    // diameters can so have several records, and their order follows the table.
    void LensGeos() {
        for (const QString &line : fFiles.LensGeoDat.Lines()) {
            TSf6DataLensGeo d;
            Sf6LineToDataLensGeo(d, line);
            Tvsk6DataGlas *g = Glas(d.EDVCode);
            if (!g) continue;
            Tvsk6DataGlasGeometrie *x = g->GlasGeometrieListeSf6().AddGlasGeometrie();
            x->SetDurchmesserEigenschaft(d.DurchmesserEigenschaft);
            x->SetDM(d.dm);
            x->SetDmVerikaleHalbachse(d.DmVerikaleHalbachse);
            x->SetDmHorizontaleHalbachse(d.DmHorizontaleHalbachse);
            x->SetWirkungKomplett(d.WirkungKomplett);
            x->SetWirkungSHvon(d.WirkungSHvon);
            x->SetWirkungSHBis(d.WirkungSHBis);
            x->SetVertAbstFernbezugspunkt(d.VertAbstFernbezugspunkt);
            x->SetHoriAbstFernbezugspunkt(d.HoriAbstFernbezugspunkt);
            x->SetNahteiltyp(d.Nahteiltyp);
            x->SetVertAbstTrennkante(d.VertAbstTrennkante);
            x->SetHoriAbstTrennkante(d.HoriAbstTrennkante);
            x->SetVertAbstMittelpunktNahteil(d.VertAbstMittelpunktNahteil);
            x->SetUntererRadiusNahteil(d.UntererRadiusNahteil);
            x->SetObererRadiusNahteil(d.ObererRadiusNahteil);
            x->SetBreiteNahteil(d.BreiteNahteil);
            x->SetHoeheNahteil(d.HoeheNahteil);
            x->SetHoeheZwischenteil(d.HoeheZwischenteil);
            x->SetVertAbstZentrierKreuzFerne(d.VertAbstZentrierKreuzFerne);
            x->SetBlickrichtung(d.Blickrichtung);
            x->SetMinVertAbstNahbezugspunkt(d.MinVertAbstNahbezugspunkt);
            x->SetMaxVertAbstNahbezugspunkt(d.MaxVertAbstNahbezugspunkt);
            x->SetMinHoriAbstNahbezugspunkt(d.MinHoriAbstNahbezugspunkt);
            x->SetMaxHoriAbstNahbezugspunkt(d.MaxHoriAbstNahbezugspunkt);
            x->SetKleinsteDezentration(d.KleinsteDezentration);
            x->SetMinHoriAbstFernbezugspunkt(d.MinHoriAbstFernbezugspunkt);
            x->SetMinVertAbstZentrierKreuzFerne(d.MinVertAbstZentrierKreuzFerne);
        }
    }

    // Goes through the price lines with one accessor that is moved from lens to lens. Needs the
    // head for the decimals and the version, the designations for the filled price fields and the
    // lens index for the codes.
    void LensPrices() {
        const std::array<bool, 6> gefuellt = GefuellteIds();
        // The lines of one lens stand together (the member is sorted), so one
        // lens's rows are indexed and made at a time; a lens met again is
        // indexed anew from its rows. Each line is given up once read, and
        // the memory of the lines read goes back to the system now and then:
        // a large member would otherwise stay beside its rows.
        QStringList lines = fFiles.LensPriceDat.TakeLines();
        // Lives outside the loop because it serves many lines. It stays null until the first line
        // with a known lens.
        std::unique_ptr<TGlaspreisZugriff> zugriff;
        Tvsk6DataGlas *g = nullptr;
        QString code;
        // Reused for every line, unlike the records of the other steps, so the parser has to set
        // or reset each field; one it left alone would still carry the value of the line before.
        TSf6DataLensPrice d;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // as_const picks the read-only access of the list, which does not check whether the
            // list has to detach.
            Sf6LineToDataLensPrice(d, std::as_const(lines)[i], fHead.PriceFieldDecimals, fFileVersion);
            // Only the text is dropped. The list keeps its length, so i and lines.size() stay
            // right; removing the entry instead would shift the rest.
            lines[i] = QString();
            // The count starts at 0, so with kReleaseLines at 65536 this is first true at i =
            // 65535, after 65536 lines, and next at i = 131071.
            if (i % kReleaseLines == kReleaseLines - 1) ReleaseFreedMemory();
            // For the codes A, A, B, B, A with B unknown: the first A makes the accessor and the
            // second reuses it. Each B is looked up, gives null and is skipped, while the accessor
            // stays on A. The last A is found again and passed to SetGlas. The comparison is exact
            // although the lookup ignores case, so "a1" after "A1" merely costs another lookup of
            // the same lens.
            if (!g || d.EDVCode != code) {
                code = d.EDVCode;
                g = Glas(code);
                if (g && zugriff)
                    zugriff->SetGlas(*g);
                else if (g)
                    zugriff = std::make_unique<TGlaspreisZugriff>(fRoot, *g);
            }
            // Past this line zugriff is not null either: g gets a value only in the block above,
            // and there a lens that is found either uses the accessor or makes it.
            if (!g) continue;
            // The line's sphere and cylinder groups are entered at the lens before the price is
            // stored under the same two groups.
            g->Preisgruppen().SetSph(d.SphGruppe, true);
            g->Preisgruppen().SetCyl(d.CylGruppe, true);
            zugriff->SetPrices(d.SphGruppe, d.CylGruppe, d.dm, d.LieferbereichIndex, gefuellt, d.Preis);
        }
        // No further SetGlas follows the last lens, so its rows are asked for here. The accessor
        // is null when the table is empty or names no known lens.
        if (zugriff) zugriff->MakeRows();
    }

    // Makes a coating of each line, except for the surcharge codes. As with the lenses, equal
    // codes are not merged, and the first one is found by the later steps.
    void Options() {
        for (const QString &line : fFiles.OptionsDat.Lines()) {
            TSf6DataOptions d;
            Sf6LineToDataOptions(d, line);
            // The prism and cylinder surcharges are no coatings. As none is made for them,
            // OptionsPrices finds nothing under these codes and skips their price lines too.
            if (IsPrismaCylinderCode(d.EDVCode)) continue;
            Tvsk6DataBeschichtung *b = fRoot.Beschichtungsliste().AddBeschichtung();
            b->SetEdvCode(1, d.EDVCode);
            b->SetBezeichnung(1, blkLang, d.Bezeichnung);
            b->SetBezeichnung(1, blkKurz, d.KurzBezeichnung);
            b->SetGruppenBezeichnung(1, d.Gruppenbezeichnung);
            b->SetCustomSortOrderId(d.SortOrder);
            // Must be set before OptionsPrices, which reads this set to see whether the coating
            // names a material and may then replace it.
            b->SetSf6ImportMaterialSet(d.MaterialSet);
            b->SetsphVon(d.SphVon);
            b->Setsphbis(d.SphBis);
            b->SetDMVon(d.DMVon);
            b->SetDMBis(d.DMBis);
            b->SetLieferbarAb(d.LieferbarAb);
            b->SetLieferbarBis(d.LieferbarBis);
            b->SetMarkeEco(d.MarkeEco);
            b->SetEntspiegelung(d.Entspiegelung);
            b->SetFarbe(d.Farbe);
            b->SetPhototrop(d.Phototrop);
            b->SetHart(d.Hart);
            b->SetClean(d.Clean);
            b->SetUV(d.UV);
            b->SetVerspiegelung(d.Verspiegelung);
            b->SetEndrandung(d.Endrandung);
            b->SetAbweichendeDurchmesser(d.AbweichendeDurchmesser);
            b->SetAbweichendeDicke(d.AbweichendeDicke);
            b->SetAbweichendeDurchbiegung(d.AbweichendeDurchbiegung);
            b->SetAbweichendeAddition(d.AbweichendeAddition);
            b->SetAbweichendeForm(d.AbweichendeForm);
            b->SetWirkungAusserhalbLieferbereich(d.WirkungAusserhalbLieferbereich);
            b->SetDezentration(d.Dezentration);
            b->SetPrismatischerHoehenausgleich(d.PrismatischerHoehenausgleich);
            b->SetMattieren(d.Mattieren);
            b->SetBeschichtungEntfernen(d.BeschichtungEntfernen);
            b->SetBiTorischeGlaeser(d.BiTorischeGlaeser);
            b->SetAussenTorischeGlaeser(d.AussenTorischeGlaeser);
            b->SetBonusfaehig(d.Bonusfaehig);
            b->SetVersicherung(d.Versicherung);
            b->SetStvEinschraenkung(d.StvEinschraenkung);
            b->SetFilterkategorie(d.Filterkategorie);
            b->SetUVKante(d.UVKante);
            b->SetUVA(d.UVA);
            b->SetUVB(d.UVB);
            b->SetFilterkategorieBelichtet(d.FilterkategorieBelichtet);
            b->SetOnlinebestellung(d.Onlinebestellung);
            b->SetPolarisierend(d.Polarisierend);
            b->SetKontraststeigernd(d.Kontraststeigernd);
            b->SetWellenfrontoptimierung(d.Wellenfrontoptimierung);
            b->SetBlaulichtfilter(d.Blaulichtfilter);
            b->SetEinzelglasbestellung(d.Einzelglasbestellung);
        }
    }

    // Turns each line into price rows, one per filled price field and material. A line for the
    // materials emSilikat and emKunststoff with ids 1 and 2 filled gives up to four rows. Lines
    // with a lens code are special prices for that lens; the others are general prices.
    void OptionsPrices() {
        const std::array<bool, 6> gefuellt = GefuellteIds();
        for (const QString &line : fFiles.OptionsPriceDat.Lines()) {
            TSf6DataoptionsPrice d;
            Sf6LineToDataoptionsPrice(d, line, fHead.PriceFieldDecimals);
            Tvsk6DataBeschichtung *b = Beschichtung(d.EDVCodeSchicht);
            if (!b) continue;
            // A special price just has its lens code noted at the coating. The two flags below
            // describe the general prices, so a special line must not touch them.
            if (!d.EDVCodeGlas.isEmpty()) {
                b->AddSf6ImportSonderpreisGlasEdvCodes(d.EDVCodeGlas);
            } else {
                b->SetSf6ImportSpHTorEgal(d.SphTor == bstEgal);
                b->SetSf6ImportEinMehrEgal(d.EinMehr == bemEgal);
            }
            // A general price line without any material flag stands for
            // every material (its prices would otherwise be lost). When the
            // coating names no material either, the reorganisation makes the
            // matchings of these materials, which carry the prices into the
            // catalogue XML and the export.
            Tvsk6MaterialSet materials = d.MaterialSet;
            // Holds only for a set made up of emegal alone. A set with emegal and emSilikat is
            // taken as it stands, and so is a special price line, whatever its materials.
            if (d.EDVCodeGlas.isEmpty() && materials == Tvsk6MaterialSet{emegal}) {
                materials = kVsk6AlleMaterialien;
                // The star is the intersection: it is empty when the coating's set has none of the
                // real materials. A coating that does name some keeps its own set, even though the
                // prices are stored for each material.
                if ((b->Sf6ImportMaterialSet() * kVsk6AlleMaterialien).IsEmpty())
                    b->SetSf6ImportMaterialSet(kVsk6AlleMaterialien);
            }
            for (int id = 1; id <= 5; ++id) {
                // A price field without a filled designation gets no row, whatever the line holds
                // in that column.
                if (!gefuellt[id]) continue;
                for (Tvsk6Material m : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
                    if (!materials.Contains(m)) continue;
                    // Material, both kinds and the lens code together identify the row. The lens
                    // code is empty for a general line, which keeps general and special prices of
                    // the same material apart.
                    const TvskxBeschichtungsPreisSf6Prop key =
                        TvskxBeschichtungsPreisSf6Prop::create(m, d.SphTor, d.EinMehr, d.EDVCodeGlas);
                    if (Tvsk6DataBeschichtungspreis *row =
                            b->BeschichtungsPreisListe().GetBeschichtungspreis(QString(), key, id, true))
                        row->SetPreis(d.Preis[id - 1]);
                }
            }
        }
    }

    // Passes the codes on as text and does not look up the products, so a combination is handed to
    // the list even when one of its codes matches no lens or coating.
    void Combinations() {
        Tvsk6DataKombinationsListe &liste = fRoot.KombinationsListe();
        // Needs a name: the variable lives to the end of the function and so covers the whole
        // loop, while an unnamed temporary would be gone before the first line.
        TKombiResortScope resort(&liste, false);
        for (const QString &line : fFiles.CombinationDat.Lines()) {
            TSf6DataCombination d;
            Sf6LineToDataCombination(d, line);
            liste.SetKombi(d.EDVCode, d.EdvCodeSchicht1, d.EdvCodeSchicht2, d.EdvCodeSchicht3, d.EdvCodeFarbe,
                           d.Lieferbarkeit);
        }
    }

    // Colours belong to a coating, so the same colour code under two coatings makes two separate
    // entries. Lines whose coating is unknown are dropped.
    void OptionsColors() {
        for (const QString &line : fFiles.OptionsColorDat.Lines()) {
            TSf6DataoptionsColor d;
            Sf6LineToDataoptionsColor(d, line);
            Tvsk6DataBeschichtung *b = Beschichtung(d.EDVCodeSchicht);
            if (!b) continue;
            Tvsk6DataFarbe *f = b->FarbListe().AddFarbe();
            f->SetEdvCode(1, d.EDVCodeColor);
            f->SetBezeichnung(1, d.Bezeichnung);
            f->SetAbsorptionOben(d.AbsorptionOben);
            f->SetAbsorptionUnten(d.AbsorptionUnten);
            f->SetRGBOben(d.rgboben);
            f->SetRGBMitte(d.RGBMitte);
            f->SetRGBUnten(d.rgbunten);
            f->SetStvEinschraenkung(d.StvEinschraenkung);
            f->SetFilterkategorie(d.Filterkategorie);
            f->SetUVKante(d.UVKante);
            f->SetUVA(d.UVA);
            f->SetUVB(d.UVB);
        }
    }

    void Informations() {
        for (const QString &line : fFiles.InformationDat.Lines()) {
            TSf6DataInformation d;
            Sf6LineToDataInformation(d, line);
            Tvsk6DataProdukt *p = Produkt(d.ProduktTypGlasBesch, d.EDVCode);
            if (!p) continue;
            // The row number decides the place, so the lines of a text may come in any order. If
            // row 3 comes first, rows 1 and 2 are made empty and can be filled later; a repeated
            // number replaces the earlier row.
            SetInfoZeile(p->Info(), d.InfotypNr, d.ZeilenNr, d.InfoZeile);
        }
    }

    void OrderOptions() {
        for (const QString &line : fFiles.OrderOptionsDat.Lines()) {
            TSf6DataOrderOptions d;
            Sf6LineToDataOrderOptions(d, line);
            const TvskxOrderOptionsSf6PrioEnum prio = Sf6PrioFromPrioritaet(d.Prioritaet);
            // Numbers without a channel set are skipped, so the product keeps the setting it had.
            // Number 5 goes on as phone, fax and online mandatory, whereas 7 ends here.
            if (prio == oopNone) continue;
            if (d.ProduktTypGlasBesch == 0) {
                if (Tvsk6DataGlas *g = Glas(d.EDVCode)) g->OrderOptionsSf6().SetOrderOptionPrio(d.FeldTyp, prio);
            } else if (d.ProduktTypGlasBesch == 1) {
                if (Tvsk6DataBeschichtung *b = Beschichtung(d.EDVCode))
                    b->OrderOptionsSf6().SetOrderOptionPrio(d.FeldTyp, prio);
            }
        }
    }

    // Decides per product group what can be delivered. A code is available in the groups that name
    // it; a code given without a group, or not mentioned at all, is available in every group. With
    // lenses A, B, C and D and the lines A in G1, B in G2 and C without group, G1 offers A, C and
    // D, and G2 offers B, C and D.
    void Productgroups() {
        QStringList alleGlaeser;
        fRoot.Glasliste().AlleGlasEdvCodesToStrings(alleGlaeser);
        QStringList alleBeschichtungen;
        for (int i = 0; i < fRoot.Beschichtungsliste().Count(); ++i)
            alleBeschichtungen.append(fRoot.Beschichtungsliste().BeschichtungsObjectByIndex(i)->GetEDVCode(1));
        // Codes that no line assigns to a group, and codes of lines without group.
        QSet<QString> restGlaeser(alleGlaeser.begin(), alleGlaeser.end());
        // Both rest sets start with every code and lose those that a line assigns to a group. The
        // full lists stay untouched beside them, as each new group needs them.
        QSet<QString> restBeschichtungen(alleBeschichtungen.begin(), alleBeschichtungen.end());
        QStringList ohneGruppeGlaeser;
        QStringList ohneGruppeBeschichtungen;
        Tvsk6DataProduktgruppenliste &gruppen = fRoot.ProduktgruppenListe();
        for (const QString &line : fFiles.ProductgroupDat.Lines()) {
            TSf6DataProductgroup d;
            Sf6LineToDataProductgroup(d, line);
            // Must come before the flag below, which would otherwise count any number other than 0
            // as a coating.
            if (d.ProduktTypGlasBesch != 0 && d.ProduktTypGlasBesch != 1) continue;
            const bool glas = d.ProduktTypGlasBesch == 0;
            if (d.ProduktgruppenName.isEmpty()) {
                (glas ? ohneGruppeGlaeser : ohneGruppeBeschichtungen).append(d.EDVCode);
                // No group is looked up or made for an empty name. The code waits in its list
                // until the groups are known.
                continue;
            }
            Tvsk6DataProduktgruppe *gruppe = gruppen.ProduktgruppeObjectByName(d.ProduktgruppenName, 1);
            if (!gruppe) {
                gruppe = gruppen.AddProduktgruppe();
                gruppe->SetBezeichnung(1, d.ProduktgruppenName);
                // A new group starts with nothing available, so that just the assigned codes are
                // switched on. This happens once, when the group is made; doing it for each line
                // would wipe the earlier assignments.
                gruppe->LieferbareGlaeser().SetAlleLieferbar(false, alleGlaeser);
                gruppe->LieferbareBeschichtungen().SetAlleLieferbar(false, alleBeschichtungen);
            }
            if (glas) {
                restGlaeser.remove(d.EDVCode);
                gruppe->LieferbareGlaeser().SetEdvCodeLieferbar(d.EDVCode, true);
            } else {
                restBeschichtungen.remove(d.EDVCode);
                gruppe->LieferbareBeschichtungen().SetEdvCodeLieferbar(d.EDVCode, true);
            }
        }
        // Can be worked out only now, since any line up to the last may still take a code out of
        // the rest set.
        const QStringList glaeser = QStringList(restGlaeser.begin(), restGlaeser.end()) + ohneGruppeGlaeser;
        const QStringList beschichtungen =
            QStringList(restBeschichtungen.begin(), restBeschichtungen.end()) + ohneGruppeBeschichtungen;
        // A second pass is needed because a group may first appear in the last line and must get
        // the common codes as well. Without any group the loop does nothing.
        for (int i = 0; i < gruppen.Count(); ++i) {
            Tvsk6DataProduktgruppe *gruppe = gruppen.ProduktgruppeObjectByIndex(i);
            gruppe->LieferbareGlaeser().SetEdvCodeLieferbar(glaeser, true);
            gruppe->LieferbareBeschichtungen().SetEdvCodeLieferbar(beschichtungen, true);
        }
    }

    // Records which old code is replaced by what, in separate lists for lenses (0), coatings (1)
    // and colours (2). The codes are not looked up, so an old code need not belong to a product in
    // the catalogue.
    void CodeSubstitutions() {
        for (const QString &line : fFiles.CodeSubstDat.Lines()) {
            TSf6DataCodeSubst d;
            Sf6LineToDataCodeSubst(d, line);
            switch (d.ProduktTypGlasBesch) {
            case 0: {
                Tvsk6DataCodeSubstGlas *s = fRoot.CodeSubstGlasList().AddCodeSubstGlas();
                s->SetGlasEdvCodeAlt(d.EdvAlt);
                s->SetAktion(d.Aktion);
                s->SetGlasEdvCodeNeu(d.EdvNeu1);
                break;
            }
            case 1: {
                Tvsk6DataCodeSubstBesch *s = fRoot.CodeSubstBeschList().AddCodeSubstBesch();
                s->SetBeschEdvCodeAlt(d.EdvAlt);
                s->SetAktion(d.Aktion);
                // Up to three codes can replace one coating, whereas lenses and colours take just
                // EdvNeu1.
                s->SetBeschEdvCodeNeu1(d.EdvNeu1);
                s->SetBeschEdvCodeNeu2(d.EdvNeu2);
                s->SetBeschEdvCodeNeu3(d.EdvNeu3);
                break;
            }
            case 2: {
                Tvsk6DataCodeSubstFarbe *s = fRoot.CodeSubstFarbeList().AddCodeSubstFarbe();
                s->SetFarbeEdvCodeAlt(d.EdvAlt);
                s->SetAktion(d.Aktion);
                s->SetFarbeEdvCodeNeu(d.EdvNeu1);
                break;
            }
            // Lines with another product type are ignored, as in the other tables with this field.
            default:
                break;
            }
        }
    }

    // Sets the manufacturer's short and long name of an ordering field for language 1. The names
    // belong to the catalogue as a whole, so no product is looked up.
    void OrderOptionsNames() {
        for (const QString &line : fFiles.OrderOptionsNamesDat.Lines()) {
            TSf6DataOrderOptionsNames d;
            Sf6LineToDataOrderOptionsNames(d, line);
            fRoot.OrderOptionsNames().SetHerstellerbezeichnung(d.FeldTyp, 1, blkKurz, d.HerstellerBezeichnungKurz);
            fRoot.OrderOptionsNames().SetHerstellerbezeichnung(d.FeldTyp, 1, blkLang, d.HerstellerBezeichnungLang);
        }
    }

    // The root's list hands out the range object, and the product gets a pointer to it. Changing a
    // range through one product therefore changes the object the root gave out, not a private
    // copy.
    void OrderOptionsRanges() {
        for (const QString &line : fFiles.OrderOptionsRangeDat.Lines()) {
            TSf6DataOrderOptionsRange d;
            Sf6LineToDataOrderOptionsRange(d, line);
            TvskxDataOrderOptionRange *range = fRoot.OrderOptionRanges().GetOrAddOrderOptionRange(
                d.FeldTyp, QStringLiteral("SF6Import"), d.Min, d.Max, d.Stufe);
            // Without a range there is nothing to attach, so the line is skipped before the
            // product is looked up.
            if (!range) continue;
            if (d.ProduktTypGlasBesch == 0) {
                if (Tvsk6DataGlas *g = Glas(d.EDVCode)) g->OrderOptionRanges().AddOrderOptionRange(range);
            } else if (d.ProduktTypGlasBesch == 1) {
                if (Tvsk6DataBeschichtung *b = Beschichtung(d.EDVCode))
                    b->OrderOptionRanges().AddOrderOptionRange(range);
            }
        }
    }

    TSf6Files &fFiles;
    Tvsk6Dataobject &fRoot;
    // Both hashes are empty until Run fills them, and lookups before that give nullptr.
    QHash<QString, Tvsk6DataGlas *> fGlaeser;
    QHash<QString, Tvsk6DataBeschichtung *> fBeschichtungen;
    TSf6DataHead fHead;
    // Stays 0 until Head has run.
    qint64 fFileVersion = 0;
    // Null until Head has run; Preisbezeichnungen uses it without a check.
    Tvsk6DataAdresse *fAdresse = nullptr;
};

} // namespace

// Returns false when a step throws an Exception, adding its message to aErrors if the caller
// passed a list. Up to the takeover aRoot is only read, so after a failure the caller still has
// its former catalogue.
bool TSf6Files::Sf6StringsToDataobject(Tvsk6Dataobject &aRoot, QStringList *aErrors) {
    auto fresh = std::make_unique<Tvsk6Dataobject>();
    // The program version and the info handler come from the caller's root. They must be set
    // before Run, as its steps send progress messages through the new root.
    fresh->SetProgrammVersion(aRoot.ProgrammVersion());
    fresh->SetOnVsk6Infostring(aRoot.OnVsk6Infostring());
    try {
        // The import object is a temporary and is gone at the end of this statement, so its
        // pointers into the new catalogue do not outlive the run.
        TSf6Import(*this, *fresh).Run();
    } catch (const Exception &e) {
        // Only Exception is handled here. Something else, such as std::bad_alloc, goes on to the
        // caller; the unique_ptr still frees the half-built catalogue.
        if (aErrors) aErrors->append(e.Message());
        return false;
    }
    // Outside the try block and reached only after Run has returned normally, so a partly read
    // catalogue never gets here.
    aRoot.TakeOverCatalogue(*fresh);
    fresh.reset(); // the former catalogue
    return true;
}
