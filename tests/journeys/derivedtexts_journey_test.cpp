// What a document stores of what its pages show is what its state gives,
// not what was drawn: the texts of price items, data fields and page
// variables follow a variable, the price mode, the presets' decimal
// separator and an SF6 import at once, whatever was open or printed around
// the change; a save writes one state in every member, the viewer's page
// extras with them, and the print shows the same. A page's "GV" and "SV"
// show that page's texts as "XX" on its board and in its print only.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/dialogs/pricedialogs.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/print/printtestutil.h" // the PDF printer and the PDF reading
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/types/durchmesser.h"
#include "designer/variables.h"
#include "designer/vskitems.h"
#include "foundation/ziparchive.h"
#include "Pmx/classregistry.h"
#include "Pmx/filer.h"
#include "support/modalanswerer.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

// What is around a change: nothing; the page open before it and still open;
// or after it the page opened, every window closed and every page printed
// (from the page list).
enum class TAround { Nothing, PageOpen, OpenedThenPrinted };

const char *AroundName(TAround aAround) {
    switch (aAround) {
    case TAround::Nothing: return "nothing open";
    case TAround::PageOpen: return "the page open";
    case TAround::OpenedThenPrinted: return "the page opened, closed, all printed after";
    }
    return "";
}

// The bytes a record holds a text as.
QByteArray Stored(const QString &aText) {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    TWriter writer(stream, 1024);
    writer.WriteString(aText);
    writer.FlushBuffer();
    return bytes;
}

class DerivedTextsJourney : public JourneyTest {
protected:
    DerivedTextsJourney() : printer(Path(QStringLiteral("drucker.pdf"))) { printTarget = &printer; }
    void SetUp() override {
        JourneyTest::SetUp();
        file = CopyExample(VskExamples::kDocumentFile);
        WriteCatalogue();
        StartWithDocument(file);
        // "Stand" shown through the object group and the template too; the
        // viewer's page extras written with every save.
        TVsk6DesignerBaseObject &root = context->Root();
        const QString stand = QString::number(root.VariablenListe()->VariableByVarName(QStringLiteral("Stand"))->Id());
        for (TPmxContainer *container :
             {root.PmxObjektGruppeListe()->ContObjectByIndex(0), root.SeitenVorlagenListe()->ContObjectByIndex(0)}) {
            auto text = std::make_unique<TPmxDIText>();
            text->SetDatenfeld1(stand);
            text->Top().SetSimpleValue(container == root.PmxObjektGruppeListe()->ContObjectByIndex(0) ? 1.2 : 25);
            text->Left().SetSimpleValue(2);
            container->AddDrawItemX(std::move(text), QStringLiteral("Stand"));
        }
        Action("MiBeimSpeichernVSK6ViewerZusaetzezufuegen")->trigger();
        Action("MiSpeichern")->trigger();
        ASSERT_FALSE(root.Modified());
        ASSERT_EQ(Messages(), QStringList());
        ASSERT_TRUE(QFile::copy(file, base));
    }

    // The example's catalogue with the lens price of sph 00 raised to 13.50.
    void WriteCatalogue() {
        Tvsk6Dataobject catalogue;
        VskExamples::FillCatalogue(catalogue);
        catalogue.Glasliste().GlasObjectByEdvCode(QStringLiteral("ABC"), 1)->GlasPreisListe()
            .GetGlaspreis(0, 0, Tvsk6Durchmesser::Create(QStringLiteral("65")), 1, 0, true)
            ->SetPreis(13.50);
        ASSERT_TRUE(TSf6Files::SaveDataobjectToSf6ZIP(catalogue, TSf6Files::TSaveOptionsRec::DocumentSave(catalogue),
                                                      catalogue13));
    }

    // The document as SetUp saved it, taken anew ("Nein" to a question).
    void Reload() {
        ASSERT_TRUE(QFile::remove(file) && QFile::copy(base, file));
        prompts.YesNoCancelAnswers = {int(mrNo)};
        Choose(Action("MiLaden"), file);
        prompts.YesNoCancelAsked.clear();
        ASSERT_FALSE(context->Root().Modified());
    }

    // Every page marked in the page list and printed; the texts of the
    // sheets when asked.
    QString PrintAll(bool aRead) {
        Click("SbInhalt");
        auto *list = NamedChild<QTableView>(*window, QStringLiteral("ListInhalt"));
        for (int row = 0; row < list->model()->rowCount(); ++row)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Click("SbDrucken");
        return aRead ? PageTexts(Path(QStringLiteral("drucker.pdf"))).join(QLatin1Char('\n')) : QString();
    }

    // The members of the saved file that hold what the pages show: the
    // pages, templates and groups, and the viewer's page extras.
    QMap<QString, QByteArray> SavedPageMembers() const {
        QMap<QString, QByteArray> members;
        TZipArchive zip;
        zip.Open(file, TZipMode::zmRead);
        for (int i = 0; i < zip.FileCount(); ++i)
            if (const QString name = zip.FileName(i);
                name == QLatin1String("Pages.dat") || name == QLatin1String("PagesTemplate.dat") ||
                name == QLatin1String("ObjectGroup.dat") || name.startsWith(QLatin1String("tempPage")))
                members.insert(name, zip.Read(i));
        return members;
    }

    const QString catalogue13 = Path(QStringLiteral("katalog13.zip"));
    const QString base = Path(QStringLiteral("basis.jxg"));
    QString file;
    TTestPrintOutput printer;
};

} // namespace

// Each source of the stored texts changed, with each of what may be around
// the change. The change counts at once; opening or printing a page changes
// nothing of what counts; a switch back (where there is one) is no change,
// whatever was around it; a save writes the new texts in every member that
// holds them and nowhere the old ones, the print shows them, and opening or
// printing after the save changes nothing.
TEST_F(DerivedTextsJourney, StoredTextsFollowTheDocumentWhateverWasOpenOrPrinted) {
    const auto priceListDefaults = [&](bool aComma) {
        return [=, this] {
            TModalAnswerer<TFormDesiPreislistenvorgabenDialog> answer([=](TFormDesiPreislistenvorgabenDialog &d) {
                (aComma ? d.RbComma : d.RbPoint)->setChecked(true);
                d.BtnOK->click();
            });
            Action("MiPreislistenvorgaben")->trigger();
            ASSERT_TRUE(answer.Shown());
        };
    };
    const QStringList ek = Strs({"12.50", "15.00", "20.50", "17.00"});
    const struct {
        const char *What;
        int Page; // a page that shows what changes
        std::function<void()> Change, Back;
        QStringList Old, New; // stored texts before and after the change
    } sources[] = {
        {"a variable, in a data field of a page, its object group and its template", 1,
         [&] {
             Click("SbVari");
             auto *list = NamedChild<QTableView>(*window, QStringLiteral("ListVariablen"));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualRect(list->model()->index(0, 0)).center());
             TModalAnswerer<TFormVariablenEigenschaften> answer([](TFormVariablenEigenschaften &d) {
                 d.EdWert->setText(QStringLiteral("Preise gültig ab 1. Juli 2026"));
                 d.BtnOK->click();
             });
             Click("SbAendern");
             ASSERT_TRUE(answer.Shown());
         },
         {},
         {QStringLiteral("Preise gültig ab 1. Januar 2026")},
         {QStringLiteral("Preise gültig ab 1. Juli 2026")}},
        {"the price mode VK", 0, [&] { Action("MiPreiseVK")->trigger(); }, [&] { Action("MiPreiseEK")->trigger(); }, ek,
         Strs({"25.00", "30.00", "41.00", "34.00"})},
        {"the presets' decimal comma", 0, priceListDefaults(true), priceListDefaults(false), ek,
         Strs({"12,50", "15,00", "20,50", "17,00"})},
        {"an SF6 import with a new lens price", 0, [&] { Choose(Action("MiImportSf6Datei"), catalogue13); }, {},
         Strs({"12.50", "20.50", "17.00"}), Strs({"13.50", "21.50", "18.00"})},
    };
    TVsk6DesignerBaseObject &root = context->Root();
    for (const auto &source : sources)
        for (const TAround around : {TAround::Nothing, TAround::PageOpen, TAround::OpenedThenPrinted}) {
            SCOPED_TRACE(testing::Message() << source.What << ", " << AroundName(around));
            Reload();
            if (around == TAround::PageOpen) { ASSERT_TRUE(OpenPage(source.Page)); }
            // What is around the change after it, once more: Modified stays
            // what it was, and a print shows the texts.
            const auto after = [&](const QStringList &aShown) {
                const bool modified = root.Modified();
                if (around == TAround::OpenedThenPrinted) {
                    ASSERT_TRUE(OpenPage(source.Page));
                    Action("MiAlleSchliessen")->trigger();
                    const QString printed = PrintAll(!aShown.isEmpty());
                    for (const QString &text : aShown) EXPECT_TRUE(printed.contains(text)) << text.toStdString();
                }
                EXPECT_EQ(root.Modified(), modified);
            };
            source.Change();
            EXPECT_TRUE(root.Modified());
            after(source.New);
            if (source.Back) {
                source.Back();
                EXPECT_FALSE(root.Modified()) << "switched back";
                after(source.Old);
                source.Change();
            }
            Action("MiSpeichern")->trigger();
            EXPECT_FALSE(root.Modified());
            const QMap<QString, QByteArray> saved = SavedPageMembers();
            ASSERT_TRUE(saved.contains(QStringLiteral("Pages.dat")));
            ASSERT_EQ(saved.keys().filter(QStringLiteral("tempPage")).size(), 2) << "the viewer's page extras";
            for (const QString &text : source.New)
                EXPECT_TRUE(saved[QStringLiteral("Pages.dat")].contains(Stored(text))) << text.toStdString();
            for (auto member = saved.begin(); member != saved.end(); ++member)
                for (const QString &text : source.Old)
                    EXPECT_FALSE(member.value().contains(Stored(text)))
                        << member.key().toStdString() << " " << text.toStdString();
            after({});
            EXPECT_FALSE(root.Modified());
            EXPECT_EQ(Messages(), QStringList());
            // The program's own state (the price mode) as at the start.
            if (source.Back) source.Back();
        }
}

// "GV" and "SV" show one page's texts as "XX", on its board and in its print:
// the object group that the first page shows through its template and the
// second page shows itself holds a price and a page variable, which the first
// page shows as "XX" and the second, its switches up, as the document gives
// them. Neither switch is a change: a save with them down writes the prices
// and page variables, and the document loaded again saves the same and
// counts as unchanged.
TEST_F(DerivedTextsJourney, XxSwitchesShowTheirPageOnlyAndChangeNothing) {
    TVsk6DesignerBaseObject &root = context->Root();
    TPmxContainer &group = *root.PmxObjektGruppeListe()->ContObjectByIndex(0);
    const TPmxDrawItem *shown = root.Seitenliste()->DesiSeiteFromIndex(1)->DrawItemByName(QStringLiteral("PreisSph00Y"));
    ASSERT_TRUE(shown);
    std::unique_ptr<TPersistent> made = CreateRegisteredObject(shown->ClassName());
    std::unique_ptr<TPmxDrawItem> price(static_cast<TPmxDrawItem *>(made.release()));
    price->Assign(shown);
    price->Left().SetSimpleValue(12);
    price->Top().SetSimpleValue(0.2);
    TPmxDrawItem *groupPrice = price.get();
    group.AddDrawItemX(std::move(price), QStringLiteral("GruppenPreis"));
    AddFreeTextVariable(group, QStringLiteral("Freitext"), 12, 1.2);
    for (int i : {0, 1})
        root.Seitenliste()->DesiSeiteFromIndex(i)->SeitenVariablen().SetFreiText(
            1, 1, i == 0 ? QStringLiteral("Frei eins") : QStringLiteral("Frei zwei"));
    Action("MiSpeichern")->trigger();
    ASSERT_FALSE(root.Modified());
    const QString groupPriceText = groupPrice->GetStringField(QStringLiteral("Text"));
    ASSERT_FALSE(groupPriceText.isEmpty());
    ASSERT_NE(groupPriceText, QStringLiteral("XX"));

    ASSERT_TRUE(OpenPage(1));
    ASSERT_TRUE(OpenPage(0));
    Click("SbGV");
    Click("SbSV");
    EXPECT_FALSE(root.Modified());
    // the page list asks first whether to print the page with "XX"
    notifier.QueueAnswer(mrYes);
    PrintAll(false);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(QString::fromUtf8("001 - 1 Einstärken: GV, SV")))
        << Messages()[0].toStdString();
    notifier.Clear();
    const QStringList printed = PageTexts(Path(QStringLiteral("drucker.pdf")));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("XX"))) << printed[0].toStdString();
    for (const QString &text : {groupPriceText, QStringLiteral("Frei eins"), QStringLiteral("12.50")})
        EXPECT_FALSE(printed[0].contains(text)) << text.toStdString();
    EXPECT_FALSE(printed[1].contains(QStringLiteral("XX"))) << printed[1].toStdString();
    EXPECT_EQ(printed[1].count(groupPriceText), 2) << "its own price and the group's";
    EXPECT_TRUE(printed[1].contains(QStringLiteral("Frei zwei")));
    EXPECT_FALSE(root.Modified());

    // Saved with the switches down: the file holds what the document gives.
    Action("MiSpeichern")->trigger();
    const QMap<QString, QByteArray> saved = SavedPageMembers();
    for (auto member = saved.begin(); member != saved.end(); ++member)
        EXPECT_FALSE(member.value().contains(Stored(QStringLiteral("XX")))) << member.key().toStdString();
    EXPECT_TRUE(saved[QStringLiteral("Pages.dat")].contains(Stored(QStringLiteral("12.50"))));
    for (const QString &text : {groupPriceText, QStringLiteral("Frei zwei")})
        EXPECT_TRUE(saved[QStringLiteral("ObjectGroup.dat")].contains(Stored(text))) << text.toStdString();
    prompts.YesNoCancelAnswers = {int(mrNo)};
    Choose(Action("MiLaden"), file);
    EXPECT_EQ(prompts.YesNoCancelAsked, QStringList()) << "unchanged, nothing to ask";
    EXPECT_FALSE(root.Modified());
    Action("MiSpeichern")->trigger();
    EXPECT_TRUE(SavedPageMembers() == saved) << "loaded again, it saves the same";
    EXPECT_EQ(Messages(), QStringList());
}
