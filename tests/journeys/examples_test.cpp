// The checked-in example files: what they show when loaded, and that the
// generator still writes the same. Zip member dates and the random item uids
// differ from run to run, so the catalogue archive is compared member by
// member and the document by what it shows.
#include "examples/examplecontent.h"

#include "journeyutil.h"

#include "app/print/controldata.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/pricing/codesubst.h"
#include "designer/colors.h"
#include "designer/picturelist.h"
#include "designer/variables.h"
#include "foundation/stringlist.h"
#include "foundation/ziparchive.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// VSK_EXAMPLES_DIR has to be a string literal, because it is joined to the slash at compile time.
QString Example(const char *aName) { return QStringLiteral(VSK_EXAMPLES_DIR "/") + QLatin1String(aName); }

// A file that cannot be opened gives an empty array, just as an empty file does. Comparing two
// results therefore does not prove that the file exists; the test that uses this also checks the
// folder's listing.
QByteArray FileBytes(const QString &aFile) {
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Maps each member's name to its content. The map is sorted by name, so neither the order of the
// members in the archive nor their dates take part in a comparison; if a name occurred twice, the
// later member would win.
QMap<QString, QByteArray> Members(const QString &aZip) {
    TZipArchive zip;
    zip.Open(aZip, TZipMode::zmRead);
    QMap<QString, QByteArray> members;
    for (int i = 0; i < zip.FileCount(); ++i) members.insert(zip.FileName(i), zip.Read(i));
    return members;
}

// What "XFDF - Inhaltsverknüpfung" writes of the document.
QStringList ControlLines(const TVsk6DesignerBaseObject &aDoc) {
    TStringList lines;
    // The mapper fills its own list type, which is then converted so that it compares directly
    // with Strs().
    TDesiCorvellaXfdfFieldmapper::SteuerdatenToStringsFromSeitenliste(*aDoc.Seitenliste(), lines);
    return lines.ToStringList();
}

// The document's colours, pictures (with where they are shown), variables and
// the cut marks of print version 1, one line each.
QStringList Resources(const TVsk6DesignerBaseObject &aDoc) {
    QStringList lines;
    const TVsk6DesignerFarbenliste &farben = *aDoc.Farbenliste();
    for (int i = 0; i < farben.Count(); ++i)
        lines << QStringLiteral("Farbe ") + farben.GetFarbname(i) + QStringLiteral(": ") +
                     farben.FarbeFromIndex(i)->FarbWerteString();
    const TVsk6DesiPictureList &bilder = *aDoc.PictureListe();
    for (int i = 0; i < bilder.Count(); ++i) {
        const TPmxPictureListItem &bild = *bilder.ItemByIndex(i);
        QList<TPmxContainer *> shownOn;
        // The pages are looked up by the picture's id, not by its index i in the list. A picture
        // without a page still gets its line, with nothing after "auf".
        aDoc.Seitenliste()->SeitenMitVerwendetenPictureListIdToList(shownOn, bild.Id(), true);
        QStringList pages;
        for (const TPmxContainer *page : shownOn) pages << page->ContainerName();
        // The id goes in alone and the four texts in one call. One call fills its place markers in
        // a single pass, so a percent sign in a picture's name is not taken for a marker. For the
        // example this gives "Bild 1 Logo: PNG 48*24, auf Veredelungen".
        lines << QStringLiteral("Bild %1 %2: %3 %4, auf %5")
                     .arg(bild.Id())
                     .arg(bild.PictureName(), bild.PictureTypeName(), bild.SizeAsString(), pages.join(u','));
    }
    const TVsk6DesignerVariablenListe &variablen = *aDoc.VariablenListe();
    for (int i = 0; i < variablen.Count(); ++i)
        lines << QStringLiteral("Variable %1 %2: %3")
                     .arg(variablen.VariableByIndex(i)->Id())
                     .arg(variablen.GetVarName(i), variablen.GetWert(i));
    const Tvsk6DesiDruckeinstellungen &druck = *aDoc.Druckeinstellungen();
    // The 1 in each call is the print version. The last two markers become empty when their flag
    // is off, so a line that ends at "Überhang 0.2" also says that both flags are off.
    lines << QStringLiteral("Schnittmarken 1: Länge %1, Abstand %2, Kreuz %3 im Abstand %4, Überhang %5%6%7")
                 .arg(druck.GetLaengeSchnittmarke(1))
                 .arg(druck.GetAbstandSchnittmarkeZumBeschnitt(1))
                 .arg(druck.GetDurchmesserAnlegekreuz(1))
                 .arg(druck.GetAbstandAnlegekreuz(1))
                 .arg(druck.GetFarbflaechenUeberhang(1))
                 .arg(druck.GetFarbflaechenUeberhangDurchVergroessern(1) ? QStringLiteral(" durch Vergrößern") : QString())
                 .arg(druck.GetSchnittmarkenImVordergrund(1) ? QStringLiteral(", im Vordergrund") : QString());
    return lines;
}

// The size of each page and template, one line each.
QStringList Sizes(const TVsk6DesignerBaseObject &aDoc) {
    QStringList lines;
    // Appends to the list above by reference, so pages and templates share one format. Numbers are
    // printed without trailing zeros: a width of 21.0 reads "21", a height of 29.7 reads "29.7".
    const auto line = [&](const QString &aKind, const TPmxContainer &aContainer) {
        lines << QStringLiteral("%1 %2: %3 x %4 cm")
                     .arg(aKind, aContainer.ContainerName())
                     .arg(aContainer.DrawDrawWidth())
                     .arg(aContainer.DrawDrawHeight());
    };
    for (int i = 0; i < aDoc.Seitenliste()->Count(); ++i)
        line(QStringLiteral("Seite"), *aDoc.Seitenliste()->ContObjectByIndex(i));
    for (int i = 0; i < aDoc.SeitenVorlagenListe()->Count(); ++i)
        line(QStringLiteral("Vorlage"), *aDoc.SeitenVorlagenListe()->ContObjectByIndex(i));
    return lines;
}

// Gives the tests their suite name and adds nothing else. The base class registers the document's
// classes before each test and resets the registry after it; the documents are locals of the test
// bodies, so they are gone by then.
class ExamplesTest : public JourneyModelTest {};

} // namespace

// Loads the checked-in document once and checks it from several sides: the price items' link to
// their document, the visible text, the control data, the resources and the sizes. The price mode
// has to be set before the text is taken.
TEST_F(ExamplesTest, DocumentShowsPagesTemplateGroupAndPrices) {
    TVsk6DesignerBaseObject doc;
    doc.LoadFromFile(Example(VskExamples::kDocumentFile));
    // The items follow the lists from the document the load read into.
    TPmxDrawItemSimpleList items;
    doc.GetAllDrawItems(items);
    int priceItems = 0;
    for (TPmxDrawItem *item : items)
        if (auto *p = dynamic_cast<TPmxDIVSKData *>(item)) {
            // Each price item must point at this very document object, not at another one met
            // during the load.
            EXPECT_EQ(p->Vsk6DesignerBaseObject(), &doc) << p->Name().toStdString();
            ++priceItems;
        }
    // Without the count, a document with no price items at all would pass the loop above
    // unnoticed.
    EXPECT_EQ(priceItems, 4);
    doc.Preiszuordnung()->SetAktiverDesiPreis(dpEK); // as the program starts
    // Shown() refreshes the texts before reading them, so the prices follow the mode set just
    // above. The surcharges can be read from the differences: PreisSph00X is 12.50 + 8.00 = 20.50
    // and PreisSph00Y is 12.50 + 4.50 = 17.00. Items that are neither text nor group, such as
    // "Logo", show their name only.
    EXPECT_EQ(Shown(doc), Strs({"Seite Einstärken (Vorlage Standardseite)",
                                "  Titel: Einstärken 1.5",
                                "  Zeile1: sph 00",
                                "  PreisSph00: 12.50",
                                "  Zeile2: sph 03",
                                "  PreisSph03: 15.00",
                                "  Zeile3: sph 00 mit Hartschicht",
                                "  PreisSph00X: 20.50",
                                "Seite Veredelungen",
                                "  Kopf: Gruppe Kopfzeile",
                                "  Titel: Mit Entspiegelung",
                                "  PreisSph00Y: 17.00",
                                "  Logo",
                                "  Stand: Preise gültig ab 1. Januar 2026",
                                "Vorlage Standardseite",
                                "  Kopf: Gruppe Kopfzeile",
                                "  Fuss: Alle Preise in EUR",
                                "Gruppe Kopfzeile",
                                "  Rahmen",
                                "  Firma: Musterglas Preisliste"}));
    // The item "sph 00 mit Hartschicht" carries the control code.
    EXPECT_EQ(ControlLines(doc), Strs({"K1=YK1.LABC.D65.S0.C0.OX"}));

    // A colour, a picture and a variable, each used on a page; cut marks for version 1.
    EXPECT_EQ(Resources(doc), Strs({"Farbe Firmenblau: R:0 G:51 B:204   C:100 M:60 Y:0 K:20",
                                    "Bild 1 Logo: PNG 48*24, auf Veredelungen",
                                    "Variable 1 Stand: Preise gültig ab 1. Januar 2026",
                                    "Schnittmarken 1: Länge 0.5, Abstand 0.3, Kreuz 0.4 im Abstand 0.5, Überhang 0.2"}));
    // The cast gives null both when page 0 has no item of that name and when the item is no text,
    // so the check below has to stop the test before the pointer is used.
    auto *titel = dynamic_cast<TPmxDIText *>(doc.Seitenliste()->DesiSeiteFromIndex(0)->DrawItemByName(QStringLiteral("Titel")));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->Colorname(), QStringLiteral("Firmenblau"));
    // The name alone would not show that the item takes on the colour, so its actual colour is
    // compared with the list's entry; the values of that entry are checked with the resources
    // above.
    EXPECT_EQ(titel->Color(), doc.Farbenliste()->ColorFromFarbname(QStringLiteral("Firmenblau")));
    // A4: the pages print on the paper of most printers as they are.
    EXPECT_EQ(Sizes(doc), Strs({"Seite Einstärken: 21 x 29.7 cm", "Seite Veredelungen: 21 x 29.7 cm",
                                "Vorlage Standardseite: 21 x 29.7 cm"}));
    // Tiny: the document stays small.
    EXPECT_LT(doc.PictureListe()->ItemByIndex(0)->PngObject().SaveToBytes().size(), 400);
}

// Loads the catalogue archive by itself, without a document. The counts are asserted before
// Items(0) is read, so an empty list ends the test instead of being indexed.
TEST_F(ExamplesTest, CatalogueHoldsLensCoatingsAndSubstitution) {
    Tvsk6Dataobject katalog;
    katalog.SetProgrammVersion(QStringLiteral("6.0.0.1"));
    QStringList errors;
    ASSERT_TRUE(TSf6Files::LoadSf6ZIPToDataobject(katalog, Example(VskExamples::kCatalogueFile), &errors))
        << errors.join(u'\n').toStdString();
    ASSERT_EQ(katalog.Glasliste().Count(), 1);
    EXPECT_EQ(katalog.Glasliste().Items(0)->GetEDVCode(1), QStringLiteral("ABC"));
    EXPECT_EQ(katalog.Glasliste().Items(0)->GetBezeichnung(1, blkLang), QString::fromUtf8("Einstärken 1.5"));
    // The codes are collected first and then searched, because the list holds more than the
    // catalogue's own coatings and neither its length nor its order is fixed here.
    QStringList coatings;
    for (int i = 0; i < katalog.Beschichtungsliste().Count(); ++i)
        coatings << katalog.Beschichtungsliste().Items(i)->GetEDVCode(1);
    // The import adds the standard surcharges beside the catalogue's own.
    EXPECT_TRUE(coatings.contains(QStringLiteral("X")) && coatings.contains(QStringLiteral("Y"))) << coatings.join(u' ').toStdString();
    ASSERT_EQ(katalog.CodeSubstGlasList().Count(), 1);
    EXPECT_EQ(katalog.CodeSubstGlasList().Items(0)->GlasEdvCodeAlt(), QStringLiteral("OLD"));
    // The old code leads to "ABC", the code of the one lens checked above, so the substitution
    // ends at a lens that the catalogue really holds.
    EXPECT_EQ(katalog.CodeSubstGlasList().Items(0)->GlasEdvCodeNeu(), QStringLiteral("ABC"));
}

// Runs the generator into an empty folder and compares the result with the checked-in files. A
// failure here means that either the generator or the examples changed without the other.
TEST_F(ExamplesTest, GeneratorWritesWhatIsCheckedIn) {
    QTemporaryDir dir;
    VskExamples::WriteExamples(dir.path());
    const QString freshCatalogue = dir.filePath(QLatin1String(VskExamples::kCatalogueFile));
    EXPECT_EQ(Members(freshCatalogue), Members(Example(VskExamples::kCatalogueFile)))
        << "examples/ is stale: run vsk_examples examples";

    TVsk6DesignerBaseObject fresh, checkedIn;
    fresh.LoadFromFile(dir.filePath(QLatin1String(VskExamples::kDocumentFile)));
    checkedIn.LoadFromFile(Example(VskExamples::kDocumentFile));
    EXPECT_EQ(Shown(fresh), Shown(checkedIn)) << "examples/ is stale: run vsk_examples examples";
    // This one stops the test: equal resource lines mean equally many pictures, and the loop below
    // uses the count of one document to index both.
    ASSERT_EQ(Resources(fresh), Resources(checkedIn)) << "examples/ is stale: run vsk_examples examples";
    EXPECT_EQ(Sizes(fresh), Sizes(checkedIn)) << "examples/ is stale: run vsk_examples examples";
    // The resource lines give only a picture's name, type and size, so the pixels are compared
    // here.
    for (int i = 0; i < fresh.PictureListe()->Count(); ++i)
        EXPECT_EQ(fresh.PictureListe()->ItemByIndex(i)->PngObject().Image(),
                  checkedIn.PictureListe()->ItemByIndex(i)->PngObject().Image())
            << "examples/ is stale: run vsk_examples examples";
    EXPECT_EQ(ControlLines(fresh), ControlLines(checkedIn)) << "examples/ is stale: run vsk_examples examples";
    const auto freshMembers = Members(dir.filePath(QLatin1String(VskExamples::kDocumentFile)));
    const auto checkedInMembers = Members(Example(VskExamples::kDocumentFile));
    // A member missing from one archive would read as empty below, so the names are compared
    // first.
    EXPECT_EQ(freshMembers.keys(), checkedInMembers.keys());
    // Only the members named by MemberNames() are compared byte for byte; the document's other
    // members hold what differs from run to run.
    for (const QString &name : TSf6Files::MemberNames())
        EXPECT_EQ(freshMembers.value(name), checkedInMembers.value(name)) << name.toStdString();
}

// Written over the files there, each is replaced whole and no backup stays
// beside it; a write that fails leaves its file as it was, and the catalogue
// written before it stays written.
TEST_F(ExamplesTest, GeneratorReplacesEachFileWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QLatin1String(VskExamples::kCatalogueFile));
    const QString document = dir.filePath(QLatin1String(VskExamples::kDocumentFile));
    // In name order, as the sorted folder listings below return them.
    const QStringList both = {QLatin1String(VskExamples::kCatalogueFile), QLatin1String(VskExamples::kDocumentFile)};
    VskExamples::WriteExamples(dir.path());
    // The second run finds the files of the first in place, so it is the one that replaces.
    VskExamples::WriteExamples(dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), both);
    TVsk6DesignerBaseObject written;
    written.LoadFromFile(document);
    EXPECT_EQ(written.Seitenliste()->Count(), 2);

    const qint64 catalogueSize = QFileInfo(catalogue).size();
    // The first limit below works only if the document is the larger file; otherwise both would
    // fit and no write would fail.
    ASSERT_LT(catalogueSize, QFileInfo(document).size());
    // room for the catalogue but not the document, then for neither
    for (const rlim_t limit : {rlim_t(catalogueSize), rlim_t(0)}) {
        SCOPED_TRACE(limit);
        // Read anew in each round, because the first round replaces the catalogue and its new
        // bytes are what the second must keep.
        const QByteArray catalogueBefore = FileBytes(catalogue), documentBefore = FileBytes(document);
        const QString message = ErrorUnderSizeLimit(limit, [&] { VskExamples::WriteExamples(dir.path()); });
        // The message must name the file that failed. With limit 0 that is the catalogue, since it
        // is written first.
        EXPECT_TRUE(message.contains(limit == 0 ? catalogue : document)) << message.toStdString();
        // Not checked in the first round: there the catalogue is written again, and new member
        // dates may change its bytes though its members stay equal.
        if (limit == 0) { EXPECT_EQ(FileBytes(catalogue), catalogueBefore); }
        EXPECT_EQ(Members(catalogue), Members(Example(VskExamples::kCatalogueFile)));
        EXPECT_EQ(FileBytes(document), documentBefore);
        // Hidden files are listed too, so a leftover partial file would show up here after the
        // failed write.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), both);
    }
}
