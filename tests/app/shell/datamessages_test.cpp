// Bad files through the main window's menus: an archive without SF6 data is
// refused and changes nothing, every reason reaches the user in German, and
// the message form stays within the main window.
#include "shellfixture.h"
#include "support/testutil.h"

#include "catalogue/model/dataobject.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"
#include "foundation/widgets/messagedlg.h"
#include "foundation/ziparchive.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file; comparing two
// results shows a difference in content, not why a file could not be read.
QByteArray FileBytes(const QString &aFile) {
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts keep the order of the box, so comparing two lists also notices entries that were
// reordered, added or dropped.
QStringList Entries(const QComboBox *aBox) {
    QStringList texts;
    for (int i = 0; i < aBox->count(); ++i) texts << aBox->itemText(i);
    return texts;
}

// Fixture for tests that need an open, saved document with real prices. OpenDocumentWithCatalogue
// runs first in such a test: it creates the window and context and fills priceItem and document,
// which the test then compares against.
class DataMessagesTest : public ShellTest {
protected:
    // The price items read back, as the program reads them.
    DataMessagesTest() { RegisterVsk6DesignerItemClasses(); }
    // A document with the test catalogue and a page with a price item, saved.
    void OpenDocumentWithCatalogue() {
        MakeWindowWith(&realDocfile);
        // The answer is queued before the menu action is triggered, because the action asks the
        // chooser for its file while it runs. The same order holds for each menu call below.
        chooser.Answers = {WriteSf6Archive(Path(QStringLiteral("katalog.zip")))};
        Find<QAction>("MiImportSf6Datei")->trigger();
        context->Root().Preiszuordnung()->SetPreisfeld(1, dpEK, pftListenEk);
        TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
        auto item = std::make_unique<TPmxDIVSKData>();
        item->SetGlascode(QStringLiteral("GL1001"));
        item->SetDmSf6String(QStringLiteral("65   "));
        item->SetPreisgruppeSph(QStringLiteral("1"));
        item->SetPreisgruppeCyl(QStringLiteral("0"));
        // The pointer is taken before the move: afterwards the page owns the item and the local
        // unique_ptr is empty.
        priceItem = item.get();
        seite->AddDrawItemX(std::move(item), QStringLiteral("Preis"));
        document = Path(QStringLiteral("preisliste.jxg"));
        chooser.Answers = {document};
        Find<QAction>("MiSpeichernUnter")->trigger();
        // ASSERT macros need a function returning void, so this helper hands its results over
        // through members instead of a return value.
        ASSERT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'|').toStdString();
        seite->VSKElementeAktualisieren();
        // A price other than 0.00 shows that the catalogue really priced the item. Otherwise a
        // later "price unchanged" check would also pass with no catalogue at all.
        ASSERT_NE(priceItem->Gettext(), QStringLiteral("0.00"));
    }
    // Packs a map of member name to content; a key such as "katalog/Head.dat" puts the member in a
    // folder. The archive is closed before its path is returned, so the menu action reads a
    // finished file.
    QString WriteZip(const QString &aName, const QMap<QString, QByteArray> &aMembers) {
        TZipArchive zip;
        zip.Open(Path(aName), TZipMode::zmWrite);
        for (auto it = aMembers.begin(); it != aMembers.end(); ++it) zip.Add(it.value(), it.key());
        zip.Close();
        return Path(aName);
    }

    // Not owned: the page holds the item, so the pointer is good only as long as the page keeps
    // it.
    TPmxDIVSKData *priceItem = nullptr;
    // Full path of the saved document, null until OpenDocumentWithCatalogue has chosen it.
    QString document;
};

// An archive without SF6 data, one whose SF6 files lie in a folder, and one
// whose catalogue would hold no lens: each is refused in German and leaves the
// catalogue, the lens boxes, the price items and the saved file as they were.
TEST_F(DataMessagesTest, ArchivesWithoutUsableCatalogueAreRefusedAndChangeNothing) {
    OpenDocumentWithCatalogue();
    Tvsk6Dataobject &katalog = *context->Root().OwnVsk6Dataobject();
    katalog.SetProgrammVersion(QStringLiteral("6.0.0")); // for its XML form
    // An item of a lens code the catalogue's substitution replaces (GL0999 -> GL1001).
    auto old = std::make_unique<TPmxDIVSKData>();
    TPmxDIVSKData *oldItem = old.get();
    oldItem->SetGlascode(QStringLiteral("GL0999"));
    // Added after the import, so the item still has GL0999. A refused import that ran the
    // substitution all the same would turn it into GL1001, which the loop checks.
    context->Root().Seitenliste()->DesiSeiteFromIndex(0)->AddDrawItemX(std::move(old), QStringLiteral("Alt"));
    // The state is recorded once, before the loop. Each case is compared with this first state, so
    // a change left by an earlier refusal shows up in the later ones too.
    const QByteArray catalogue = katalog.SaveToXmlBytes();
    const bool changed = katalog.DataChanged();
    const QStringList lenses = Entries(Find<QComboBox>("CbGlas"));
    const QStringList surcharges = Entries(Find<QComboBox>("CbZuschlag1"));
    // Two empty lists would compare equal, so the lens box must have entries for the comparison to
    // mean anything.
    ASSERT_FALSE(lenses.isEmpty());
    const QString price = priceItem->Gettext();
    const QByteArray saved = FileBytes(document);
    const QString caption = window->windowTitle();

    QMap<QString, QByteArray> sf6;
    const QDir basic(TestDataPath(QStringLiteral("sf6/basic")));
    for (const QString &name : basic.entryList(QDir::Files)) sf6.insert(name, FileBytes(basic.filePath(name)));
    QMap<QString, QByteArray> inFolder;
    // The same contents as the usable catalogue with only the names changed, for example
    // "Head.dat" to "katalog/Head.dat". The refusal can therefore come only from where the files
    // lie.
    for (auto it = sf6.begin(); it != sf6.end(); ++it) inFolder.insert(QStringLiteral("katalog/") + it.key(), it.value());
    // Starts with the quotation mark that closes the file name; the loop puts "Die Datei \"" and
    // the path in front.
    const QString noSf6 = QStringLiteral("\" enthält keine SF6-Daten: der Bestandteil \"Head.dat\" fehlt. Die "
                                         "SF6-Dateien müssen in der obersten Ebene des Archivs liegen, nicht in "
                                         "einem Unterordner.");
    // The cases reach two different checks: the first two archives lack a top-level Head.dat,
    // while the third has one and is refused only because it brings no lenses.
    const struct {
        const char *file;
        QMap<QString, QByteArray> members;
        QString says; // after the file's name
    } cases[] = {
        {"nur-text.zip", {{QStringLiteral("liesmich.txt"), "Hallo\r\n"}}, noSf6},
        {"im-ordner.zip", inFolder, noSf6},
        {"nur-kopf.zip", {{QStringLiteral("Head.dat"), sf6.value(QStringLiteral("Head.dat"))}},
         QStringLiteral("\" enthält keine Gläser. Ein Katalog ohne Gläser wird nicht übernommen; der bisherige "
                        "Katalog bleibt erhalten.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Drops the previous case's message, so the list compared below must hold exactly one
        // text, the one for this archive.
        notifier.Clear();
        const QString zip = WriteZip(QLatin1String(c.file), c.members);
        chooser.Answers = {zip};
        Find<QAction>("MiImportSf6Datei")->trigger();
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Die Datei \"") + zip + c.says});
        EXPECT_EQ(katalog.SaveToXmlBytes(), catalogue);
        EXPECT_EQ(katalog.DataChanged(), changed);
        EXPECT_EQ(Entries(Find<QComboBox>("CbGlas")), lenses);
        EXPECT_EQ(Entries(Find<QComboBox>("CbZuschlag1")), surcharges);
        EXPECT_EQ(oldItem->Glascode(), QStringLiteral("GL0999"));
        // The items are refreshed against the catalogue as it is now before the price is read;
        // otherwise a text from before the import could hide a damaged catalogue.
        context->Root().Seitenliste()->DesiSeiteFromIndex(0)->VSKElementeAktualisieren();
        EXPECT_EQ(priceItem->Gettext(), price);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(FileBytes(document), saved);
        EXPECT_TRUE(window->isEnabled());
    }

    // A save afterwards still writes the catalogue with its lenses.
    notifier.Clear();
    Find<QAction>("MiSpeichern")->trigger();
    ASSERT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'|').toStdString();
    TZipArchive written;
    written.Open(document, TZipMode::zmRead);
    ASSERT_GE(written.IndexOf(QStringLiteral("Head.dat")), 0);
    // Fatal on purpose: the index is passed to Read next, and a negative one means the member is
    // not there.
    ASSERT_GE(written.IndexOf(QStringLiteral("LensType.Dat")), 0);
    EXPECT_FALSE(written.Read(written.IndexOf(QStringLiteral("LensType.Dat"))).isEmpty());
    EXPECT_FALSE(written.Read(written.IndexOf(QStringLiteral("LensPrice.Dat"))).isEmpty());
}

// Each reason reaches the user in German and names the file once; a refused
// document, loaded or merged, leaves the open one and its windows. A document
// that is merged closes them and adds its pages.
TEST_F(DataMessagesTest, BadDocumentsAndArchivesAreReportedInGerman) {
    OpenDocumentWithCatalogue();
    const QByteArray good = FileBytes(document);
    QByteArray damagedZip = FileBytes(WriteSf6Archive(Path(QStringLiteral("sf6.zip"))));
    // A zip archive ends with its end-of-central-directory record, 22 bytes long without an
    // archive comment. Cutting 30 bytes removes it while the data at the front stays intact.
    damagedZip.chop(30);
    // QPointer becomes null when the window is deleted, so the test can tell a window left open by
    // a refusal from one closed by the merge.
    const QPointer<TTestPageWindow> pageWindow =
        new TTestPageWindow(*context, context->Root().Seitenliste()->DesiSeiteFromIndex(0));
    pageWindow->ShowInMdiArea(*window->MdiArea());
    // The text in says is only the end of the expected message, since the path comes before it.
    // File names must differ between cases: mkdir fails on a folder that already exists.
    const struct {
        const char *menu;
        const char *file;
        QByteArray bytes; // a folder when null
        const char *says;
    } cases[] = {
        {"MiLaden", "halb.jxg", good.left(good.size() / 2), "die Datei ist kein Zip-Archiv"},
        {"MiLaden", "leer.jxg", QByteArray(""), "die Datei ist kein Zip-Archiv"},
        {"MiLaden", "text.jxg", "Dies ist ein umbenannter Text.\r\n", "die Datei ist kein Zip-Archiv"},
        {"MiLaden", "ordner.jxg", QByteArray(), ": es ist ein Ordner."},
        {"MiImportSf6Datei", "kaputt.zip", damagedZip, "die Datei ist kein Zip-Archiv"},
        {"MiImportSf6Datei", "ordner.zip", QByteArray(), "kann nicht geladen werden: es ist ein Ordner."},
        {"MiPreislistendatenZufuegen", "halb-zufuegen.jxg", good.left(good.size() / 2),
         "die Datei ist kein Zip-Archiv"},
        {"MiPreislistendatenZufuegen", "leer-zufuegen.jxg", QByteArray(""), "die Datei ist kein Zip-Archiv"},
        {"MiPreislistendatenZufuegen", "ordner-zufuegen.jxg", QByteArray(), ": es ist ein Ordner."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        notifier.Clear();
        // isNull, not isEmpty: QByteArray("") is empty but not null and gives a file of zero
        // length, while QByteArray() is null and gives a folder.
        if (c.bytes.isNull())
            ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(c.file)));
        else
            WriteFile(QLatin1String(c.file), c.bytes);
        chooser.Answers = {Path(QLatin1String(c.file))};
        prompts.Passwords = {QStringLiteral("Kugelbahn")}; // asked by the merge only
        Find<QAction>(c.menu)->trigger();
        // Fatal, because first() on the next line needs a non-empty list.
        ASSERT_EQ(MessageTexts().size(), 1);
        const QString message = MessageTexts().first();
        // The path must appear exactly once: a reason that names the file itself, wrapped in a
        // message that names it again, would count 2.
        EXPECT_EQ(message.count(Path(QLatin1String(c.file))), 1) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_EQ(EnglishLibraryText(message), QString()) << message.toStdString();
        EXPECT_EQ(window->Documents().FileName(), document);
        EXPECT_EQ(context->Root().Seitenliste()->Count(), 1);
        EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
        // Fatal, because the next line dereferences the pointer. It then checks that the window
        // still shows the page now in the document, not one that was replaced.
        ASSERT_TRUE(pageWindow);
        EXPECT_EQ(pageWindow->DesiSeite(), context->Root().Seitenliste()->DesiSeiteFromIndex(0));
    }

    notifier.Clear();
    // The open document is merged into itself. Its saved version has one page, so the count goes
    // from 1 to 2.
    chooser.Answers = {document};
    prompts.Passwords = {QStringLiteral("Kugelbahn")};
    Find<QAction>("MiPreislistendatenZufuegen")->trigger();
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'|').toStdString();
    EXPECT_EQ(context->Root().Seitenliste()->Count(), 2);
    EXPECT_FALSE(pageWindow);
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(window->Documents().FileName(), document);
}

TEST_F(DataMessagesTest, MessageFormWrapsALongPathWithinTheMainWindow) {
    MakeWindowWith(&realDocfile);
    window->resize(560, 700);
    QString folder = dir.path();
    // Each level adds 47 characters including the slash, 282 for the six. The added part has no
    // spaces, so wrapping at spaces alone could not fit it into the window.
    for (int i = 0; i < 6; ++i) folder += QStringLiteral("/ein-recht-langer-ordnername-fuer-preislisten-%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/umbenannter-text.jxg");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Archiv\r\n");
    text.close();

    chooser.Answers = {file};
    Find<QAction>("MiLaden")->trigger();
    ASSERT_EQ(notifier.Messages().size(), 1);
    const TjxMessage &message = notifier.Messages().first();
    EXPECT_EQ(EnglishLibraryText(message.Text), QString()) << message.Text.toStdString();

    // The message form as the notifier builds it for the main window.
    TFormJXMessageDlg form(window.get());
    form.LabInfo->setText(message.Text);
    form.SetButtons(message.Buttons);
    // Text and buttons are set before the form is sized, and pending events are processed after
    // show, so that the geometry measured below is the final one.
    form.Doresize();
    form.show();
    QApplication::processEvents();
    EXPECT_LE(form.frameGeometry().width(), window->frameGeometry().width());
    // With the window 560 wide the limit is min(520, 642) = 520, so the window sets the bound
    // here, not the fixed maximum.
    EXPECT_LE(form.width(), std::min(window->width() - 40, 14 + 600 + 28));
    const QString shown = form.LabInfo->text();
    // Two line breaks mean at least three lines, so the path really was broken up and not merely
    // cut off at the edge.
    EXPECT_GE(shown.count(u'\n'), 2) << shown.toStdString();
    QString joined = shown;
    // Line breaks and spaces are removed from the shown text, and spaces from a copy of the path,
    // before comparing. Wherever the form broke the line, every other character of the path must
    // still be there in order.
    EXPECT_TRUE(joined.remove(u'\n').remove(u' ').contains(QString(file).remove(u' ')));
}

} // namespace
