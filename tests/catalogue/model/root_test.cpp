// The catalogue root: header and part order of the catalogue XML, reading
// parts in any order, ids on load, the newer-format question, ClearData, and
// saving and loading that never leave a damaged catalogue or file behind.
#include "catalogue_fixture.h"

#include "foundation/exceptions.h"
#include "foundation/zipfile.h"
#include "support/filesizelimit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

// The element names directly inside "JxVskData", in document order.
QStringList TopElements(const QByteArray &aXml) {
    // Depth is the number of elements open around the current tag, so a name is taken at depth 1,
    // directly inside the root. In <JxVskData><DAL><DA></DA></DAL></JxVskData> the opening tags
    // are met at depths 0, 1 and 2, and the result is just DAL.
    QStringList names;
    int depth = 0;
    // Group 1 holds the slash of an end tag and is empty for a start tag; group 2 holds the name.
    // The counting relies on written-out end tags, because <DAL/> does not match this pattern.
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z0-9]+)(?: [^>]*)?>"));
    for (auto it = tag.globalMatch(QString::fromLatin1(aXml)); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            if (depth == 1) names << m.captured(2);
            ++depth;
        } else {
            --depth;
        }
    }
    return names;
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty expected bytes also fails when the file is gone.
QByteArray ReadFile(const QString &aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held before. The ASSERT needs a function returning void and leaves just
// this helper, so the calling test goes on after a failed open. The file is closed on return, and
// a load can follow at once.
void WriteFile(const QString &aPath, const QByteArray &aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

// The members are built in the order they are declared and destroyed in reverse. The clock and the
// notifier are therefore in place before the root is made and still there while it is taken down;
// moving root above them would break this.
class Root : public ::testing::Test {
protected:
    Root() {
        // Saving raises without a program version, so every test that saves this root depends on
        // this line. The same text appears as the current editor in the question about newer
        // formats.
        root.SetProgrammVersion(QStringLiteral("6.0.0"));
        notifier.SetDefaultAnswer(mrOk);
    }

    TestClock clock;
    TjxRecordingNotifier notifier;
    TjxNotifierScope notifierScope{notifier};
    Tvsk6Dataobject root;
};

TEST_F(Root, NewRootWritesHeaderThenEveryPartInOrder) {
    QStringList progress;
    // The handler must be set before the save, as the texts are collected while the parts are
    // being written.
    root.SetOnVsk6Infostring([&](Tvsk6Dataobject *, const QString &aText) { progress << aText; });
    const QByteArray xml = root.SaveToXmlBytes();
    const QString text = QString::fromLatin1(xml);
    // The expected LOID is read from the dictionary after the save, so this also fails if writing
    // the catalogue used up further ids beyond the one in the header.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<JxVskData><PROGRAMMVERSION>6.0.0</PROGRAMMVERSION>"
                                               "<VSKFileFormat>1002</VSKFileFormat><PREFFORMAT>SF6</PREFFORMAT><LOID>%1</LOID>"
                                               "<BezVorg>")
                                    .arg(root.ObjectDict().LastObjectId())))
        << text.left(200).toStdString();
    // An unfilled root still writes all its part elements. After the four header values come 30
    // parts, from BezVorg to COTRL, and a part that is dropped, added or moved fails here.
    EXPECT_EQ(TopElements(xml),
              L({"PROGRAMMVERSION", "VSKFileFormat", "PREFFORMAT", "LOID", "BezVorg", "DPGL", "DEGL", "OOTI", "OOO",
                 "OORL", "DAL", "MAEIL", "COCOLI", "FOGRL", "LEGRL", "OPGRL", "GG7L", "DPBL", "GLL", "DBL", "KOL", "DVL",
                 "PC", "DFLG", "HKKBD", "HKKBSIMPLE", "LBBL", "PROT", "COSUBGL", "COSUBBL", "COSUBFL", "XFDF",
                 "CONOGTL", "COTRL"}));
    // Empty lists are written as a start tag and an end tag with nothing between them, not left
    // out.
    EXPECT_TRUE(text.contains(QStringLiteral("<DAL></DAL><MAEIL></MAEIL><COCOLI></COCOLI>"
                                             "<FOGRL></FOGRL><LEGRL></LEGRL><OPGRL></OPGRL><GG7L></GG7L><DPBL></DPBL><GLL></GLL>")));
    // Checks the seam between two parts: the last list inside OOTI is empty and OOO follows at
    // once.
    EXPECT_TRUE(text.contains(QStringLiteral("<OODNLI></OODNLI></OOTI><OOO>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<OOGS></OOGS><OORS></OORS><RPL></RPL></OOO><OORL></OORL><DAL></DAL>"
                                             "<MAEIL></MAEIL><COCOLI></COCOLI><FOGRL></FOGRL><LEGRL></LEGRL>"
                                             "<OPGRL></OPGRL><GG7L></GG7L><DPBL></DPBL><GLL></GLL>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<COSUBGL></COSUBGL><COSUBBL></COSUBBL><COSUBFL></COSUBFL><XFDF>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</XFDF><CONOGTL></CONOGTL><COTRL></COTRL></JxVskData>")));
    // There are fewer texts than parts: 23 for the 30 parts, then "Fertig" as the last. Some parts
    // are thus written without a text of their own.
    EXPECT_EQ(progress, L({"Bezeichnungsvorgaben werden geschrieben", "Produktgruppen werden geschrieben",
                           "Exportgruppen werden geschrieben", "OrderOptionNmes", "OrderOptionData",
                           "OrderOptionRanges", "Adressen werden geschrieben",
                           "Materialeigenschaften werden geschrieben", "Ländergruppen werden geschrieben",
                           "Focalgroups werden geschrieben", "Lensgroups werden geschrieben",
                           "OptionGroups werden geschrieben", "Glasgeometrien werden geschrieben",
                           "Preisbezeichnungen werden geschrieben",
                           "Glasdaten werden geschrieben", "Beschichtungen werden geschrieben",
                           "Kombinationen werden geschrieben", "Variablen werden geschrieben",
                           "PrismenZylinder werden geschrieben", "Formeln werden geschrieben",
                           "Lieferbereiche werden geschrieben", "Protokoll wird geschrieben",
                           "Code-Ersetzungstabellen werden geschrieben", "Fertig"}));
}

TEST_F(Root, SavedCatalogueLoadsBackToTheSameBytes) {
    FillCatalogue(root);
    const QByteArray first = root.SaveToXmlBytes();
    Tvsk6Dataobject copy;
    // The copy needs its own version because it is saved again below; loading does not supply the
    // one used for writing.
    copy.SetProgrammVersion(QStringLiteral("6.0.0"));
    QStringList progress;
    copy.SetOnVsk6Infostring([&](Tvsk6Dataobject *, const QString &aText) { progress << aText; });
    copy.LoadFromXMLStream(first);
    // This step is reported after all the parts have been read, so it has to be the last text.
    EXPECT_EQ(progress.last(), QStringLiteral("Daten ordnen"));
    // The LOID is left out of the comparison because objects made while reading first take fresh
    // ids, which moves the last id even when the content is equal. The rest must match byte for
    // byte.
    EXPECT_EQ(WithoutLoid(copy.SaveToXmlBytes()), WithoutLoid(first));
    EXPECT_EQ(copy.LoadedVskFileVersion(), 1002);
    EXPECT_EQ(copy.LoadedVskFileProgrammVersion(), QStringLiteral("6.0.0"));
    EXPECT_EQ(copy.Notizen(), L({"Notiz 1", "Notiz 2"}));
    EXPECT_TRUE(copy.HasMakerSpecificData());
    EXPECT_EQ(copy.Glasliste().Count(), 3);
    // The text holds an umlaut, an ampersand, angle brackets and a CR LF line break, so it comes
    // back unchanged only if escaping and line ends survive both writing and reading.
    EXPECT_EQ(copy.Glasliste().GlasObjectByIndex(0)->Info().GetInfotext(1, iftTechnischeProduktbeschreibung),
              QStringLiteral("Härte & <Glanz>\r\nZeile 2"));
    EXPECT_TRUE(progress.contains(QStringLiteral("Laden von Adressen...")));
    EXPECT_TRUE(progress.contains(QStringLiteral("Laden von Gläsern...")));
    EXPECT_TRUE(progress.contains(QStringLiteral("Stammdaten laden")));
    // No repaired ids and a consistent dictionary: the stored ids could be taken over without
    // clashing with those handed out during the load.
    EXPECT_FALSE(copy.ObjectDict().ErrorInfoCount()) << copy.ObjectDict().ErrorInfoAsStringCR().toStdString();
    QString report;
    EXPECT_TRUE(copy.ObjectDict().CheckIntegrity(report)) << report.toStdString();
}

TEST_F(Root, PartsInAnyOrderOrMissing) {
    // DAL stands before the LOID, BezVorg comes after both, a second DAL is hidden inside an
    // unknown element, and dvl is in lower case. There is no program version or file format at
    // all.
    const QByteArray xml = "<JxVskData><DAL><DA><EDV>ABC</EDV></DA></DAL><LOID>40</LOID>"
                           "<BezVorg><BEZ01>Deutsch</BEZ01></BezVorg><UNKNOWN><DAL><DA></DA></DAL></UNKNOWN>"
                           "<dvl><DV><Id>7</Id></DV></dvl></JxVskData>";
    // The root is filled first, so that the zero counts below show that old content was removed
    // and not merely that none was there.
    FillCatalogue(root);
    root.LoadFromXMLStream(xml);
    // A reader that looked into UNKNOWN would find the inner DAL and add its address, giving 2.
    EXPECT_EQ(root.Adressliste().Count(), 1); // the unknown element is skipped with its content
    EXPECT_EQ(root.Adressliste().AdresseObjectByIndex(0)->HerstellerCode(), QStringLiteral("ABC"));
    EXPECT_EQ(root.Bezeichnungsvorgaben().GetBezeichnungsname(1), QStringLiteral("Deutsch"));
    EXPECT_EQ(root.Variableliste().VariablenObjectByIndex(0)->Id(), 7); // element names ignore case
    // Missing parts keep their cleared state; the header values too.
    EXPECT_EQ(root.Preisbezeichnungsliste().Count(), 0);
    EXPECT_EQ(root.Glasliste().Count(), 0);
    EXPECT_TRUE(root.Notizen().isEmpty());
    // A load resets this flag when the file does not carry it, whereas ClearData(true) leaves it
    // as it was.
    EXPECT_FALSE(root.HasMakerSpecificData());
    EXPECT_EQ(root.XFDF().PdfFilename(), QString());
    EXPECT_EQ(root.PreferredKatalogFormat(), lkfSf6);
    // A file without VSKFileFormat gives version 0 and asks no question, because 0 is not newer
    // than the 1002 this root writes.
    EXPECT_EQ(root.LoadedVskFileVersion(), 0);
}

TEST_F(Root, IdsOnLoadFollowTheIdMechanism) {
    // Every object made while reading first takes the next id, then the one
    // stored in its "OID"; the last id therefore ends above the file's LOID
    // and above every id of the file, and never below the one held before.
    const QByteArray withLoid = "<JxVskData><LOID>500</LOID><DAL><DA><OID>300</OID></DA></DAL></JxVskData>";
    // The address first gets a fresh id and then 300 from its OID, while the LOID of 500 lifts the
    // counter, so the next id has to be above 500.
    root.LoadFromXMLStream(withLoid);
    const Tvsk6DataAdresse *adresse = root.Adressliste().AdresseObjectByIndex(0);
    EXPECT_EQ(adresse->ObjectID(), 300);
    // The lookup must follow the change of id; an entry left under the first, temporary id would
    // not be found at 300.
    EXPECT_EQ(root.ObjectDict().ObjectFromId(300), adresse);
    EXPECT_GT(root.ObjectDict().NextObjectId(), 500);
    for (const TCustomVskxObject *o : root.ObjectDict().ObjectsById()) EXPECT_LT(o->ObjectID(), root.ObjectDict().NextObjectId());

    // Loading works without a program version, which is needed just for saving.
    Tvsk6Dataobject noLoid;
    noLoid.LoadFromXMLStream("<JxVskData><DAL><DA><OID>300</OID></DA></DAL></JxVskData>");
    // With no LOID in the file, the stored OID of 300 alone must lift the counter, or a later
    // object could be given 300 again.
    EXPECT_GT(noLoid.ObjectDict().NextObjectId(), 300);

    Tvsk6Dataobject high;
    // The dictionary already stands at 5000, above the file's 500. The load must not lower it, as
    // ids up to 5000 may have been handed out.
    high.ObjectDict().SetLastObjectId(5000);
    high.LoadFromXMLStream(withLoid);
    EXPECT_GE(high.ObjectDict().LastObjectId(), 5000);
    EXPECT_EQ(high.Adressliste().AdresseObjectByIndex(0)->ObjectID(), 300);
}

// The first address keeps 300 and the second gets another id, so both stay in the list. The clash
// ends up as one entry in the error info instead of an exception.
TEST_F(Root, DuplicateIdsInAFileAreRepairedAndRecorded) {
    root.LoadFromXMLStream("<JxVskData><DAL><DA><OID>300</OID></DA><DA><OID>300</OID></DA></DAL></JxVskData>");
    ASSERT_EQ(root.Adressliste().Count(), 2);
    EXPECT_EQ(root.Adressliste().AdresseObjectByIndex(0)->ObjectID(), 300);
    EXPECT_NE(root.Adressliste().AdresseObjectByIndex(1)->ObjectID(), 300);
    EXPECT_EQ(root.ObjectDict().ErrorInfoCount(), 1);
    // The load gets past the duplicate without raising, yet raising is switched on again
    // afterwards, so a load must not leave the dictionary in its tolerant state.
    EXPECT_TRUE(root.ObjectDict().RaiseOnDuplicateObjectId());
    EXPECT_FALSE(root.IsLoading());
}

TEST_F(Root, NewerFormatAsksNamingButtonsAndVersions) {
    // Format 1003 is one above the 1002 this root writes, and that is enough to bring up the
    // question.
    const QByteArray xml = "<JxVskData><PROGRAMMVERSION>7.1</PROGRAMMVERSION><VSKFileFormat>1003</VSKFileFormat>"
                           "<DAL><DA><EDV>ABC</EDV></DA></DAL></JxVskData>";
    // The answer must be queued before the load, because the question is put and answered inside
    // it.
    notifier.QueueAnswer(mrOk);
    root.LoadFromXMLStream(xml);
    // ASSERT and not EXPECT, since first() must not be called on an empty list.
    ASSERT_EQ(notifier.Messages().size(), 1);
    const TjxMessage &question = notifier.Messages().first();
    EXPECT_EQ(question.Kind, TjxMessageKind::OkCancel);
    // The button captions are taken from the message itself, so the test holds whatever they are
    // called. What is fixed is that the text names the same buttons the question shows, along with
    // both versions, 7.1 and 6.0.0.
    EXPECT_EQ(question.Text,
              QStringLiteral("Sie haben eine VSK-Datei geöffnet, die mit einem neueren Editor (7.1) geschrieben wurde."
                             "\r\n\r\nWenn Sie mit Ihrem jetzigen Editor (6.0.0) diese Datei weiter bearbeiten droht "
                             "Datenverlust!\r\n\r\n  * Drücken Sie \"%1\", damit der Ladevorgang zuende geführt wird."
                             "\r\n  * Drücken Sie \"%2\", um den Ladevorgang abzubrechen.")
                  .arg(question.LngOk, question.LngCancel));
    EXPECT_EQ(root.Adressliste().Count(), 1); // OK: loaded completely

    // Filled again so that cancelling has something to empty: the old catalogue does not come
    // back, and the address in the file is not kept either.
    FillCatalogue(root);
    notifier.QueueAnswer(mrCancel);
    root.LoadFromXMLStream(xml);
    // Cancel: an empty catalogue with the standard price designations.
    EXPECT_EQ(root.Adressliste().Count(), 0);
    EXPECT_EQ(root.Glasliste().Count(), 0);
    ASSERT_EQ(root.Preisbezeichnungsliste().Count(), 2);
    EXPECT_EQ(root.Preisbezeichnungsliste().PreisbezeichnungIdsToArray(), QList<int>({1, 2}));
    // The format number stays that of the file whose load was cancelled, although its parts were
    // not kept.
    EXPECT_EQ(root.LoadedVskFileVersion(), 1003);
}

TEST_F(Root, ClearDataTrueNumbersWhatRemainsFrom1000) {
    FillCatalogue(root);
    // Set beforehand so that the check below can tell an untouched flag from one that clearing
    // resets.
    root.SetDataChanged(true);
    root.ClearData(true);
    EXPECT_EQ(root.Glasliste().Count(), 0);
    EXPECT_EQ(root.Adressliste().Count(), 0);
    EXPECT_EQ(root.Preisbezeichnungsliste().Count(), 2);
    EXPECT_TRUE(root.Notizen().isEmpty());
    EXPECT_TRUE(root.PricelistChanges().isEmpty());
    EXPECT_TRUE(root.DataChanged());          // not changed by clearing
    EXPECT_TRUE(root.HasMakerSpecificData()); // likewise
    const auto objects = root.ObjectDict().ObjectsById();
    // Without this the loop below would pass on an empty dictionary without checking a single id.
    ASSERT_FALSE(objects.empty());
    // The objects come in the order of their ids, so the test requires numbering without gaps:
    // index 0 has 1000, index 1 has 1001, and so on.
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->ObjectID(), qint64(1000 + i));
    // These objects outlive the clearing, and they must still be registered under their new
    // numbers. The two price designations are the standard ones.
    const QList<const TCustomVskxObject *> expected = {&root.Bezeichnungsvorgaben(), &root.XFDF(),
                                                       root.Preisbezeichnungsliste().Items(0),
                                                       root.Preisbezeichnungsliste().Items(1)};
    for (const TCustomVskxObject *o : expected)
        EXPECT_NE(std::find(objects.begin(), objects.end(), o), objects.end()) << o->ClassName().toStdString();
}

// The installed busy cursor is up while the catalogue is cleared: pushed
// before the first part is emptied, popped after the last.
TEST_F(Root, ClearDataShowsTheBusyCursorWhileItWorks) {
    // Notes the number of lenses at the moment of each call. That makes the order visible: a push
    // after the lenses were removed would read "push 0", and an early pop would show a number
    // above 0.
    class LensCountingCursor : public TVskxBusyCursor {
    public:
        explicit LensCountingCursor(Tvsk6Dataobject &aRoot) : fRoot(aRoot) {}
        void Push() override { Events << QStringLiteral("push %1").arg(fRoot.Glasliste().Count()); }
        void Pop() override { Events << QStringLiteral("pop %1").arg(fRoot.Glasliste().Count()); }
        QStringList Events;

    private:
        Tvsk6Dataobject &fRoot;
    };
    FillCatalogue(root);
    const int lenses = root.Glasliste().Count();
    // With no lenses to begin with, the push and the pop would both show 0 and the test could not
    // tell them apart.
    ASSERT_GT(lenses, 0);
    LensCountingCursor cursor(root);
    {
        // The cursor is installed for this block only; the later ClearData runs after the scope
        // has ended and must leave Events at its two entries.
        TVskxBusyCursorScope installed(cursor);
        root.ClearData(false);
    }
    EXPECT_EQ(cursor.Events, QStringList({QStringLiteral("push %1").arg(lenses), QStringLiteral("pop 0")}));
    root.ClearData(false); // none installed: nothing shown
    EXPECT_EQ(cursor.Events.size(), 2);
}

TEST_F(Root, SaveWithoutProgramVersionRaisesAndWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("katalog.xml"));
    FillCatalogue(root);
    // A good save first, so that there is a file whose bytes the refused save could damage.
    root.SaveToXMLFile(path);
    const QByteArray saved = ReadFile(path);
    root.SetProgrammVersion(QString());
    root.SetDataChanged(true);
    EXPECT_THROW_MSG(root.SaveToXMLFile(path), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6Dataobject.SaveToXmlStream\r\n\r\nProgrammversion wurde nicht gesetzt"
                                    "\r\n\r\n"));
    // The refusal comes before the existing file is touched, and the change mark stays because
    // nothing was saved.
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_TRUE(root.DataChanged());
    // Written straight to a writer, the same check must come before the first element, otherwise a
    // started document would be left in the writer.
    TVskxXmlWriter writer;
    EXPECT_THROW(root.SaveToXmlStream(writer), EjxException);
    EXPECT_TRUE(writer.Data().isEmpty());
}

TEST_F(Root, AFailedSaveLeavesThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("katalog.xml"));
    WriteFile(path, "alt");
    FillCatalogue(root);
    root.SetDataChanged(true);
    // The directory "fehlt" does not exist, so the file cannot be created there.
    const QString unwritable = dir.filePath(QStringLiteral("fehlt/katalog.xml"));
    EXPECT_THROW(root.SaveToXMLFile(unwritable), EInOutError);
    // nothing written, or the catalogue cut after a few bytes
    for (const rlim_t room : {rlim_t(0), rlim_t(64)}) {
        const TFileSizeLimit limit(room);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_THROW(root.SaveToXMLFile(path), EInOutError);
    }
    EXPECT_EQ(ReadFile(path), QByteArray("alt"));
    // Hidden entries are listed too, so a leftover temporary file would show up whatever its name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("katalog.xml")}); // no temporary file left behind
    EXPECT_TRUE(root.DataChanged());
    // After the failures the same root and path must still work: the failed saves may not leave
    // anything behind that blocks a later one.
    root.SaveToXMLFile(path);
    EXPECT_EQ(ReadFile(path), root.SaveToXmlBytes());
    EXPECT_FALSE(root.DataChanged());
}

TEST_F(Root, ADamagedFileGivesAClearErrorAndLeavesTheCatalogue) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("katalog.xml"));
    FillCatalogue(root);
    root.SaveToXMLFile(path);
    const QByteArray good = ReadFile(path);
    root.SetDataChanged(true);
    // Saving to bytes clears the change mark, which is why it is set again on the next line; the
    // loop expects it to be set when a load fails.
    const QByteArray before = root.SaveToXmlBytes();
    root.SetDataChanged(true);
    // The last id and the number of registered objects are kept because a load that breaks off has
    // already made objects, and these must leave no trace in the dictionary.
    const qint64 lastId = root.ObjectDict().LastObjectId();
    const int registered = root.ObjectDict().RegisteredObjects();

    const char *unvollstaendig = "Dokument endet in offenen Elementen <JxVskData>";
    const char *keinKatalog = "Die Datei enthält keine Katalogdaten (Element \"JxVskData\" fehlt).";
    // The bytes are cut or altered copies of a good save. Taking off 12 characters removes exactly
    // the closing </JxVskData>, so everything before it is complete and just the root stays open.
    // "<OID>" does not match inside "<LOID>", so the last two cases damage different values.
    const struct {
        QByteArray bytes;
        const char *message; // a part of the error's text
    } damaged[] = {
        {good.left(good.size() / 2), "XML-Dokument fehlerhaft"}, // cut inside a tag
        {good.left(good.indexOf("</DAL>")), unvollstaendig},
        {good.left(good.size() - 12), unvollstaendig},
        {QByteArray("<Katalog/>"), keinKatalog},
        {QByteArray(), keinKatalog},
        {QByteArray(good).replace("<LOID>", "<LOID>x"), "ist kein gültiger Integerwert"},
        {QByteArray(good).replace("<OID>", "<OID>?"), "ist kein gültiger Integerwert"},
    };
    for (const auto &d : damaged) {
        WriteFile(path, d.bytes);
        bool raised = false;
        // The error is caught by hand because just a part of its text is compared, and a missing
        // exception is reported by the flag after the block.
        try {
            root.LoadFromXMLFile(path);
        } catch (const Exception &e) {
            raised = true;
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(d.message))) << e.Message().toStdString();
        }
        EXPECT_TRUE(raised) << d.message;
        EXPECT_TRUE(root.DataChanged());
        EXPECT_EQ(root.ObjectDict().LastObjectId(), lastId);
        EXPECT_EQ(root.ObjectDict().RegisteredObjects(), registered);
        EXPECT_FALSE(root.IsLoading());
        // The whole catalogue is compared, LOID included, since a failed load may not move the
        // last id. This save clears the change mark, so it is set again for the next round.
        EXPECT_EQ(Latin1(root.SaveToXmlBytes()), Latin1(before));
        root.SetDataChanged(true);
    }
    // A file that is not there is a different error from a damaged one, but the catalogue stays
    // untouched in the same way.
    EXPECT_THROW(root.LoadFromXMLFile(dir.filePath(QStringLiteral("fehlt.xml"))), EInOutError);
    EXPECT_EQ(Latin1(root.SaveToXmlBytes()), Latin1(before));
}

TEST_F(Root, ZipMemberSavedAndLoaded) {
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("katalog.zip"));
    {
        // The archive starts with a foreign member, to show below that saving the catalogue leaves
        // other members alone.
        QByteArray bytes("anderes");
        QBuffer member(&bytes);
        member.open(QIODevice::ReadOnly);
        ASSERT_TRUE(TjxZipFile::AddFile(zip, member, QStringLiteral("anderes.txt")));
    }
    FillCatalogue(root);
    root.SaveToXMLZIPFile(zip);
    // If the second save added another member instead, the archive would hold the catalogue twice.
    root.SaveToXMLZIPFile(zip); // replaces the member
    Tvsk6Dataobject copy;
    copy.SetProgrammVersion(QStringLiteral("6.0.0"));
    EXPECT_TRUE(copy.LoadFromXMLZIPFile(zip));
    EXPECT_EQ(WithoutLoid(copy.SaveToXmlBytes()), WithoutLoid(root.SaveToXmlBytes()));
    QBuffer extracted;
    extracted.open(QIODevice::ReadWrite);
    // The foreign member is still there after two saves into the same archive.
    EXPECT_TRUE(TjxZipFile::ExtractFile(zip, QStringLiteral("anderes.txt"), extracted));

    const QString withoutMember = dir.filePath(QStringLiteral("leer.zip"));
    QByteArray bytes("x");
    QBuffer member(&bytes);
    member.open(QIODevice::ReadOnly);
    ASSERT_TRUE(TjxZipFile::AddFile(withoutMember, member, QStringLiteral("x.txt")));
    // An archive without the catalogue member gives false and no exception, and the copy keeps its
    // three lenses from the load before.
    EXPECT_FALSE(copy.LoadFromXMLZIPFile(withoutMember));
    EXPECT_EQ(copy.Glasliste().Count(), 3);
}

TEST_F(Root, ObjectsMadeOutsideThePartsStayRegisteredOverALoad) {
    // The row belongs to the root but sits in none of its parts, so reading new parts neither
    // frees nor replaces it.
    auto row = NewObject<TTestRow>(&root);
    const qint64 id = row->ObjectID();
    FillCatalogue(root);
    root.LoadFromXMLStream(root.SaveToXmlBytes());
    EXPECT_EQ(row->Rootvsk6Dataobject(), &root);
    // A load that swapped the dictionary without carrying such objects over would find nothing
    // here, and the row would later unregister from the wrong place.
    EXPECT_EQ(root.ObjectDict().ObjectFromId(row->ObjectID()), row.get());
    EXPECT_EQ(row->ObjectID(), id);
    row.reset(); // unregisters from the current dictionary
    EXPECT_EQ(root.ObjectDict().ObjectFromId(id), nullptr);
}

TEST_F(Root, LoadedObjectsBelongToTheirRoot) {
    FillCatalogue(root);
    Tvsk6Dataobject copy;
    copy.LoadFromXMLStream(root.SaveToXmlBytes());
    const Tvsk6DataAdresse *adresse = copy.Adressliste().AdresseObjectByIndex(0);
    // The root is checked at several depths, in the address and in a code set inside it, because a
    // nested object that still pointed to another root would look up its data there.
    EXPECT_EQ(adresse->Rootvsk6Dataobject(), &copy);
    EXPECT_EQ(adresse->LieferbareExportgruppen().Codes().Rootvsk6Dataobject(), &copy);
    EXPECT_EQ(copy.Adressliste().Parent(), &copy);
    // The back pointer of the info part must lead to the lens in the copy's own list.
    EXPECT_EQ(copy.Glasliste().GlasObjectByIndex(0)->Info().ParentGlas(), copy.Glasliste().GlasObjectByIndex(0));
    // The objects answer through their new root.
    EXPECT_TRUE(adresse->LieferbareExportgruppen().IsExportgruppeLieferbar(QStringLiteral("Inland")));
    EXPECT_EQ(copy.ObjectDict().ObjectFromId(adresse->ObjectID()), adresse);
}

TEST_F(Root, DataChangedIsClearedBySaveAndLoadWithoutNotification) {
    int notified = 0;
    root.SetOnVsk6Notify([&](Tvsk6Dataobject *, Tvsk6NotifyType) { ++notified; });
    root.SetDataChanged(true);
    // Setting the mark by hand does notify, which shows that the handler works before the silent
    // cases are tried.
    EXPECT_EQ(notified, 1);
    root.SaveToXmlBytes();
    EXPECT_FALSE(root.DataChanged());
    root.SetDataChanged(true);
    root.LoadFromXMLStream(root.SaveToXmlBytes());
    EXPECT_FALSE(root.DataChanged());
    // The two notifications come from the two calls that set the mark; the saves and the load
    // added none.
    EXPECT_EQ(notified, 2);
}

// The whole catalogue's changes count; saving and reading it do not.
TEST_F(Root, TheRevisionCountsTheCatalogueChangedAsAWhole) {
    FillCatalogue(root);
    Tvsk6Dataobject other;
    other.SetProgrammVersion(QStringLiteral("6.0.0"));
    // Taken before the table runs, so that the "read from XML" case does not mix a save into what
    // it measures.
    const QByteArray xml = root.SaveToXmlBytes();
    // The cases run in this order, each on the catalogue the one before has left. The last one
    // acts on a cleared catalogue without addresses and still has to count.
    const struct {
        const char *What;
        std::function<void()> Act;
        bool Counts;
    } cases[] = {
        {"saved", [&] { root.SaveToXmlBytes(); }, false},
        {"looked up", [&] { root.Glasliste().GlasObjectByIndex(0); }, false},
        {"marked unchanged", [&] { root.SetDataChanged(false); }, false},
        {"marked changed", [&] { root.SetDataChanged(true); }, true},
        {"read from XML", [&] { root.LoadFromXMLStream(xml); }, true},
        {"taken over", [&] { root.TakeOverCatalogue(other); }, true},
        {"cleared", [&] { root.ClearData(true); }, true},
        {"price designation removed", [&] { root.DeletePreisbezeichnungReferences(1); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const quint64 before = root.Revision();
        c.Act();
        // Just the fact of a change is compared, not by how much, so an action may raise the
        // revision more than once.
        EXPECT_EQ(root.Revision() != before, c.Counts);
    }
}

TEST_F(Root, RemovingAPriceDesignationClearsItsReferences) {
    FillCatalogue(root);
    Tvsk6DataAdresse *adresse = root.Adressliste().AdresseObjectByIndex(0);
    // The list becomes {2, 1, 2}. Removing designation 2 takes out both of its entries and the
    // rest moves up, leaving {1}: slot 1 then gives 1, and slots 2 and 3 give 0. Slots are counted
    // from 1.
    adresse->Rk7PreisbezeichnungIdArray() = {2, 1, 2};
    Tvsk6DataPreisbezeichnungsliste &liste = root.Preisbezeichnungsliste();
    EXPECT_EQ(liste.Remove(liste.PreisbezeichnungObjectById(2)), 1);
    EXPECT_EQ(adresse->GetSf6PreisbezeichnungsId(1), 1);
    EXPECT_EQ(adresse->GetSf6PreisbezeichnungsId(2), 0);
    EXPECT_EQ(adresse->GetSf6PreisbezeichnungsId(3), 0);
    EXPECT_EQ(adresse->Rk7PreisbezeichnungIdArray(), QList<int>({1}));
    // A new designation reusing the id inherits nothing.
    EXPECT_EQ(liste.AddPreisbezeichnung()->Id(), 2);
    EXPECT_EQ(adresse->GetSf6PreisbezeichnungsId(2), 0);
}

} // namespace
