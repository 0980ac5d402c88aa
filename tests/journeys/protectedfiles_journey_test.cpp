// Files the user may not change, met through the main window as an ordinary
// user: every command that would replace one refuses, names the file, says
// that it is write-protected and leaves it as it was, with nothing beside it;
// once the user may change the file, the same command writes it.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/print/printtestutil.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

class ProtectedFilesJourney : public JourneyTest {
protected:
    ProtectedFilesJourney() : printer(Path(QStringLiteral("drucker.pdf"))) { printTarget = &printer; }

    QStringList FilesBeside(const QString &aFile) const {
        return QDir(QFileInfo(aFile).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    TTestPrintOutput printer;
};

} // namespace

TEST_F(ProtectedFilesJourney, EveryCommandLeavesAFileTheUserMayNotChange) {
    const QString first = CopyExample(VskExamples::kDocumentFile);
    // the document of the load that writes the settings, which this user may read
    const QString document = CopyExample(VskExamples::kDocumentFile, QStringLiteral("lesbar.jxg"));
    ASSERT_TRUE(QFile::setPermissions(document, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
    StartWithDocument(first);
    ASSERT_EQ(Messages(), QStringList());
    // the settings, which every load and save writes, stay the user's to change but in their own case
    ASSERT_TRUE(QFile::setPermissions(IniFile(), QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(IniFile()).absolutePath(), QFileDevice::Permissions(0x7777)));

    const QString other = Path(QStringLiteral("anderes.jxg"));
    const QString pdf = Path(QStringLiteral("seite.pdf"));
    const QString printed = Path(QStringLiteral("drucker.pdf"));
    const QString exported = Path(QStringLiteral("steuer.txt"));
    const QString kept = QStringLiteral("\r\nDie bisherige Fassung ist unverändert.");
    const QString says = TWriteProtectedFile::Says();
    const auto notSaved = [&](const QString &aFile, const char *aVerb) {
        return QStringLiteral("Die Datei \"") + aFile + QStringLiteral("\" wurde nicht ") + QLatin1String(aVerb) +
               QStringLiteral("; die bisherige Fassung ist unverändert. ") + says;
    };
    struct Case {
        const char *command;
        QString file;
        QByteArray bytes; // null: the file as it is
        bool otherUser;
        std::function<void()> run;
        QString message;
    };
    const auto check = [&](const Case &c) {
        SCOPED_TRACE(c.command);
        notifier.Clear();
        const TWriteProtectedFile file(dir.path(), c.file, c.bytes, c.otherUser);
        const QStringList beside = FilesBeside(c.file);
        {
            const TUnprivilegedScope unprivileged;
            c.run();
        }
        EXPECT_EQ(Messages(), QStringList{c.message});
        EXPECT_TRUE(file.Unchanged());
        EXPECT_EQ(FilesBeside(c.file), beside);

        // the protection alone stood in the way
        notifier.Clear();
        file.Release();
        {
            const TUnprivilegedScope unprivileged;
            c.run();
        }
        EXPECT_EQ(Messages(), QStringList());
        EXPECT_FALSE(file.Unchanged());
    };

    // Another user's settings file, written by a load for its recent files
    // (first: a page list that closes writes them too, and only logs a failure).
    check({"Einstellungen", IniFile(), QByteArray(), true, [&] { Choose(Action("MiLaden"), document); },
           notSaved(IniFile(), "geschrieben")});

    ASSERT_NE(OpenPage(0), nullptr);
    const Case cases[] = {
        {"Speichern", document, QByteArray(), false, [&] { Action("MiSpeichern")->trigger(); },
         notSaved(document, "gespeichert")},
        {"Speichern unter", other, "anderes Dokument", false, [&] { Choose(Action("MiSpeichernUnter"), other); },
         notSaved(other, "gespeichert")},
        {"PDF-Erzeugen", pdf, "%PDF alt", false, [&] { Choose(Action("MiPdfErzeugen"), pdf); },
         QStringLiteral("Die PDF-Datei kann nicht geschrieben werden:\r\n") + pdf + QStringLiteral("\r\n") + says + kept},
        {"Druck in eine Datei", printed, "%PDF alt", false, [&] { Click("SbDrucken"); },
         QStringLiteral("Der Druck konnte nicht gestartet werden:\r\nDie Datei kann nicht geschrieben werden:\r\n") +
             printed + QStringLiteral("\r\n") + says + kept},
        {"XFDF - Inhaltsverknüpfung", exported, "K9=alt\r\n", false,
         [&] { Choose(Action("MiXfdfInhaltsverknuepfung"), exported); },
         QStringLiteral("Die Exportdatei kann nicht geschrieben werden:\r\n") + exported + QStringLiteral("\r\n") +
             says + kept},
    };
    for (const Case &c : cases) check(c);
}
