// Price-list items on printed pages and in the control-data export: the
// document with one lens priced 12.50 (EK) at sph group 2, cyl group 0, 65 mm.

#include "printtestutil.h"

#include "app/print/controldata.h"
#include "app/print/printengine.h"

#include "Pmx/diobjektgruppe.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/valueroutines.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"
#include "foundation/stringlist.h"

#include <QImage>

// Checks what happens to price items on their way out of the designer: as text in a PDF, as a
// marked gap on a printed sheet and as lines of a control file. SetUp fills the document's
// catalogue with one lens and its price and then builds the engine; a test adds pages, puts items
// on them with AddPrice and calls the engine. File names and refusals come from the shared output
// object, messages land in the notifier, and the tests read the result back from disk. An item
// finds its price through its codes, so these must match SetUp's values.
class PricedPagesTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        RegisterVsk6DesignerItemClasses();
        Tvsk6Dataobject &k = *root->Vsk6Dataobject();
        k.ClearData(true);
        k.Adressliste().AddAdresse()->SetHerstellerCode(QStringLiteral("ABC"));
        Tvsk6DataGlas *glas = k.Glasliste().AddGlas();
        glas->SetEdvCode(1, QStringLiteral("GL1"));
        // Groups 2 and 0 are switched on here and come back as the first two arguments of
        // GetGlaspreis below; the diameter 65 likewise has to agree between the range, the price
        // and the item.
        glas->Preisgruppen().SetSph(2, true);
        glas->Preisgruppen().SetCyl(0, true);
        Tvsk6DataGlasWirkung *range = glas->WirkungsListe().AddWirkung();
        range->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("65")));
        range->SetSphVonBis(-6, 6);
        range->SetCylVonBisSf6(0, 2);
        glas->GlasPreisListe()
            .GetGlaspreis(2, 0, Tvsk6Durchmesser::Create(QStringLiteral("65")), 1, 0, true)
            ->SetPreis(12.5);
        Tvsk6DesiPreiszuordnung &z = *root->Preiszuordnung();
        // Both calls name dpEK: it is first tied to the list field and then made the active price,
        // the one the items are to show.
        z.SetPreisfeld(1, dpEK, pftListenEk);
        z.SetAktiverDesiPreis(dpEK);
        engine = std::make_unique<TVsk6PrintEngine>(*output, *output);
    }
    void TearDown() override {
        // The engine was built on *output, so it goes before the base fixture is torn down.
        engine.reset();
        PrintTest::TearDown();
    }

    static TPmxDIVSKData *AddPrice(TPmxContainer &aContainer, const QString &aSteuercode, const QString &aGlas,
                                   const QString &aSph, const QString &aCyl, const QString &aDm, double aTop = 1) {
        auto item = std::make_unique<TPmxDIVSKData>();
        // Taken before the move: the container owns the item afterwards, and the returned pointer
        // is good as long as the container keeps it.
        TPmxDIVSKData *p = item.get();
        p->SetSteuercode(aSteuercode);
        p->SetGlascode(aGlas);
        p->SetPreisgruppeSph(aSph);
        p->SetPreisgruppeCyl(aCyl);
        p->SetDMSlash(aDm);
        aContainer.AddDrawItemX(std::move(item), QStringLiteral("Preis"));
        p->SetFontName(QStringLiteral("Arial"));
        p->SetTextHightPT(14);
        p->Width().SetSimpleValue(3);
        p->Height().SetSimpleValue(0.8);
        p->Left().SetSimpleValue(0.5);
        p->Top().SetSimpleValue(aTop);
        return p;
    }
    // Fills places 1 and 3 and leaves 2 empty; the export is expected to pass over the gap, giving
    // OX.OY with nothing between.
    static void Surcharges(TPmxDIVSKData *aItem) {
        aItem->SetZuschlagCode(1, QStringLiteral("X"));
        aItem->SetZuschlagCode(3, QStringLiteral("Y"));
    }

    std::unique_ptr<TVsk6PrintEngine> engine;
};

TEST_F(PricedPagesTest, PdfHoldsThePriceAsText) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    AddPrice(*page, QString(), QStringLiteral("GL1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("65"));
    const QString pdf = dir.filePath(QStringLiteral("preis.pdf"));
    output->saveName = pdf;
    engine->DruckAktuelleSeiteToPDF(0, page);
    const QStringList texts = PageTexts(pdf);
    ASSERT_EQ(texts.size(), 1);
    // The price was set as 12.5, so this also checks the two decimals.
    EXPECT_TRUE(texts.first().contains(QStringLiteral("12.50"))) << texts.first().toStdString();
}

TEST_F(PricedPagesTest, MissingPriceKeepsItsRedMark) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    // SetUp enters no lens GL9, so the lookup fails although groups and diameter are those of the
    // priced lens.
    TPmxDIVSKData *missing = AddPrice(*page, QString(), QStringLiteral("GL9"), QStringLiteral("2"), QStringLiteral("0"),
                                      QStringLiteral("65"));
    // The switch of the missing-price mark, apart from the editor's marks.
    root->Seitenliste()->SetHilightBackgroundEnabled(true);
    engine->SbDruckClick({}, page, nullptr, nullptr);
    // Asked after the print, so the job must not have switched the item's mark off.
    EXPECT_TRUE(missing->HilightBackground());
    const auto document = LoadPdf(PrinterPdf());
    ASSERT_TRUE(document);
    // At 600 dpi a line one point wide covers about 8 pixels, so its middle keeps the full colour.
    // An edge half blended with white, about (255, 127, 127), would fail the limit of 100 below.
    const QImage sheet = document->page(0)->renderToImage(600, 600);
    bool red = false;
    for (int y = 0; y < sheet.height() && !red; ++y)
        for (int x = 0; x < sheet.width() && !red; ++x) {
            const QRgb p = sheet.pixel(x, y);
            red = qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100;
        }
    EXPECT_TRUE(red);
}

TEST_F(PricedPagesTest, ExportWritesTheDirectItemsOfPagesOnce) {
    TVsk6DesiSeite *first = AddPage(QStringLiteral("Seite 1"));
    TVsk6DesiSeite *second = AddPage(QStringLiteral("Seite 2"));
    // Created first but on the second page; its line is still expected after K1's.
    TPmxDIVSKData *k2 = AddPrice(*second, QStringLiteral("K2"), QString(), QString(), QString(), QString());
    Surcharges(k2);
    k2->SetZuschlagmaterial(emKunststoff);
    k2->SetZuschlagEinMehrstaerken(bemEgal);
    Surcharges(AddPrice(*first, QStringLiteral("K1"), QStringLiteral("ABC"), QStringLiteral("3"), QStringLiteral("0"),
                        QStringLiteral("65")));
    // The same entry as on the first page: the two K1 items must give one line.
    Surcharges(AddPrice(*second, QStringLiteral("K1"), QStringLiteral("ABC"), QStringLiteral("3"), QStringLiteral("0"),
                        QStringLiteral("65")));
    // Without a control code the item has no key and must leave no line.
    AddPrice(*first, QString(), QStringLiteral("ABC"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("65"));
    // Templates and object groups are not exported.
    TVsk6DesiSeitenVorlage *vorlage = root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V"));
    AddPrice(*vorlage, QStringLiteral("K8"), QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("0"),
             QStringLiteral("65"));
    TVsk6DesiObjektGruppe *gruppe = root->PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("G"));
    AddPrice(*gruppe, QStringLiteral("K9"), QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("0"),
             QStringLiteral("65"));

    const QString name = dir.filePath(QStringLiteral("steuer.txt"));
    output->saveName = name;
    engine->ExportControlData(root->Seitenliste());
    EXPECT_EQ(output->saveTitles, QStringList{QStringLiteral("Exportdatei")});
    EXPECT_TRUE(notifier.Messages().isEmpty());
    // K1's line strings together code, lens, diameter, both groups and the surcharges, straight
    // from the item: no price exists for ABC in group 3. K2 has no lens, so its line goes from the
    // code to the surcharges, with T1.M2 behind each and a plus between them. Compared as bytes,
    // so the CRLF after the last line counts too.
    EXPECT_EQ(FileBytes(name), QByteArray("K1=YK1.LABC.D65.S3.C0.OX.OY\r\nK2=YK2.OX.T1.M2+OY.T1.M2\r\n"));
}

TEST_F(PricedPagesTest, ExportErrorWritesNoFile) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite 1"));
    AddPrice(*page, QStringLiteral("K1"), QStringLiteral("ABC"), QStringLiteral("3"), QStringLiteral("0"),
             QStringLiteral("65"));
    // K1 alone could be exported; K3's surcharges with the material emegal make the whole export
    // fail, so not even K1's line may reach the disk.
    TPmxDIVSKData *egal = AddPrice(*page, QStringLiteral("K3"), QString(), QString(), QString(), QString());
    Surcharges(egal);
    egal->SetZuschlagmaterial(emegal);
    const QString name = dir.filePath(QStringLiteral("steuer.txt"));
    output->saveName = name;
    engine->ExportControlData(root->Seitenliste());
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages().first().Text,
              QStringLiteral("TDesiCorvellaXfdfFieldmapper.OptionEntry -> aMeaterial ungueltig"));
    EXPECT_FALSE(QFile::exists(name));

    output->saveOk = false;
    // With a valid material the export no longer fails on K3, so the missing file is now due to
    // the declined save dialog.
    egal->SetZuschlagmaterial(emSilikat);
    engine->ExportControlData(root->Seitenliste());
    EXPECT_FALSE(QFile::exists(name));

    TStringList lines;
    // A null container is answered with an exception, not with an empty list.
    EXPECT_THROW(TDesiCorvellaXfdfFieldmapper::SteuerdatenToStringsFromPmxCont(nullptr, lines), Exception);
}
