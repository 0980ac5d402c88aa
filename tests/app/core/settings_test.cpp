// Settings storage: sections, histories, positions, the fallback file and the
// proxy password's cipher.
#include "app/core/securestring.h"
#include "app/core/settings.h"
#include "foundation/exceptions.h"
#include "foundation/inifile.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/testutil.h"

#include <QFile>
#include <QRect>
#include <QTemporaryDir>

#include <functional>

namespace {

// Checks the settings classes on real ini files in a temporary directory that lasts for one test.
// The fixture gives two paths: the user file, which takes the writes, and the system file, which
// the settings objects get as a fallback to read from. A test writes through one method and reads
// back through another, through a second object or from the bytes on disk, so the stored format is
// held fixed along with the value. A test that fills the system file does so with TjxIniFile and
// calls UpdateFile before the settings object is asked. The password cipher is also checked by
// itself, without a file.
class SettingsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and QTemporaryDir deletes its folder when
    // destroyed, so no setting passes from one test to the next.
    QTemporaryDir dir;
    // The fixture does not create the folders in this path, so the first write through a settings
    // object has to make them.
    QString User() const { return dir.filePath(QStringLiteral("user/jaxtern/vsk6Designer/vsk6Designer.ini")); }
    QString System() const { return dir.filePath(QStringLiteral("etc/vsk6Designer.ini")); }
    // The file is opened without QIODevice::Text and decoded as Latin-1, so \r\n stays visible to
    // the caller. A file that cannot be opened gives an empty string, the same as an empty file.
    QString ReadRaw(const QString &file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(SettingsTest, SectionNames) {
    // Separators at either end are dropped and inner ones become an underscore, for backslash and
    // slash alike: positions/splitter/ becomes positions_splitter.
    const std::pair<const char *, const char *> cases[] = {
        {"FileHistory\\", "FileHistory"},
        {"positions\\window\\", "positions_window"},
        {"positions/splitter/", "positions_splitter"},
        {"\\Software\\JAXTERN\\VskDesigner\\", "Software_JAXTERN_VskDesigner"},
        {"", ""},
    };
    for (const auto &[path, section] : cases)
        EXPECT_EQ(TVsk6CustomINI::SectionFromKeyPath(QString::fromLatin1(path)), QString::fromLatin1(section)) << path;
}

TEST_F(SettingsTest, HistoryMovesTheSameNameFirstInItsNewSpellingAndKeepsTen) {
    Tvsk6DesiINI ini(User(), {System()});
    // Added oldest first, and each addition goes to slot 1, so c:/a.jxg has been pushed down to
    // slot 4 once the other three are in. Slots count from 1.
    for (const char *name : {"c:/a.jxg", "/x/3.jxg", "/x/2.jxg", "/x/1.jxg"})
        ini.AddFileHistory(vskFhJxg, QString::fromLatin1(name));
    EXPECT_EQ(ini.GetFileHistory(vskFhJxg, 4), QStringLiteral("c:/a.jxg"));
    // This differs from slot 4 in case only. The entry must move to slot 1 with the new spelling
    // and leave four entries, not five.
    ini.AddFileHistory(vskFhJxg, QStringLiteral("C:/A.jxg"));
    QStringList list;
    ini.FilehistoyToStrings(vskFhJxg, list);
    EXPECT_EQ(list, QStringList({QStringLiteral("C:/A.jxg"), QStringLiteral("/x/1.jxg"), QStringLiteral("/x/2.jxg"),
                                 QStringLiteral("/x/3.jxg")}));
    // Reads the bytes themselves: the slot number is written with three digits after the kind's
    // prefix, lines end in \r\n, and slot 1 comes directly below the section header.
    EXPECT_TRUE(ReadRaw(User()).contains(QStringLiteral("[FileHistory]\r\njxg001=C:/A.jxg\r\n")));

    // Ten new names fill all the slots, so the four earlier entries drop out and /n/1.jxg, the
    // oldest of the ten, ends up in slot 10.
    for (int i = 1; i <= 10; ++i) ini.AddFileHistory(vskFhJxg, QStringLiteral("/n/%1.jxg").arg(i));
    ini.FilehistoyToStrings(vskFhJxg, list);
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), QStringLiteral("/n/10.jxg"));
    EXPECT_EQ(list.last(), QStringLiteral("/n/1.jxg"));
}

TEST_F(SettingsTest, FolderHistoryIsDistinctIgnoringCaseAndRootKeepsItsSeparator) {
    Tvsk6DesiINI ini(User(), {});
    // The newest name comes last here, so its folder /HOME/X leads the list and /home/x is dropped
    // as the same folder. The folder of /y.jxg is the root, which must come out as "/" and not as
    // an empty text.
    for (const char *name : {"/y.jxg", "/home/x/b.jxg", "/HOME/X/a.jxg"}) ini.AddFileHistory(vskFhJxg, QString::fromLatin1(name));
    QStringList dirs;
    ini.DirHistoyToStrings(vskFhJxg, dirs);
    EXPECT_EQ(dirs, QStringList({QStringLiteral("/HOME/X"), QStringLiteral("/")}));
}

TEST_F(SettingsTest, FallbackIsReadUntilTheUserFileHasTheValue) {
    TjxIniFile system(System());
    // TjxIniFile takes the section name as it stands in the file, while the settings object below
    // is given the key path and turns it into that name.
    system.WriteString(QStringLiteral("positions_listheader"), QStringLiteral("Seitenliste1"), QStringLiteral("sys"));
    system.UpdateFile();
    Tvsk6DesiINI ini(User(), {System()});
    // The key is asked for in lower case but stored with a capital S, so the look-up in the
    // fallback must ignore case.
    EXPECT_EQ(ini.ReadValue(QStringLiteral("positions\\listheader\\"), QStringLiteral("seitenliste1")),
              QStringLiteral("sys"));
    ini.WriteValue(QStringLiteral("positions\\listheader\\"), QStringLiteral("Seitenliste1"), QStringLiteral("mine"));
    EXPECT_EQ(ini.ReadValue(QStringLiteral("positions\\listheader\\"), QStringLiteral("Seitenliste1")),
              QStringLiteral("mine"));
    // A new reader of the system file still finds the old value, which shows that WriteValue
    // changed the user file alone.
    EXPECT_EQ(TjxIniFile(System()).ReadString(QStringLiteral("positions_listheader"), QStringLiteral("Seitenliste1"),
                                              QString()),
              QStringLiteral("sys"));
}

// Reads keep the files as read while they are unchanged; what this object,
// another object or another program writes is read at the next look, also
// in the fallback.
TEST_F(SettingsTest, ReadsSeeEveryWriteToTheFiles) {
    const QString section = QStringLiteral("positions\\listheader\\");
    const QString key = QStringLiteral("Seitenliste1");
    Tvsk6DesiINI ini(User(), {System()});
    Tvsk6DesiINI other(User(), {System()});
    // Neither file exists yet; a missing value reads as an empty string and raises nothing.
    EXPECT_EQ(ini.ReadValue(section, key), QString());
    ini.WriteValue(section, key, QStringLiteral("eins"));
    EXPECT_EQ(ini.ReadValue(section, key), QStringLiteral("eins"));
    EXPECT_EQ(other.ReadValue(section, key), QStringLiteral("eins"));
    other.WriteValue(section, key, QStringLiteral("zwei"));
    EXPECT_EQ(ini.ReadValue(section, key), QStringLiteral("zwei"));
    // Another program writes the file in place, as long as before.
    QFile user(User());
    // "drei" has as many letters as "zwei", so comparing file sizes alone would not reveal this
    // change.
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("[positions_listheader]\r\nSeitenliste1=drei\r\n");
    user.close();
    EXPECT_EQ(ini.ReadValue(section, key), QStringLiteral("drei"));
    // With the user file gone, values kept from the last read must be dropped too. There is no
    // system file yet, so the result is empty.
    ASSERT_TRUE(QFile::remove(User()));
    EXPECT_EQ(ini.ReadValue(section, key), QString());
    // The earlier looks found no fallback file. That absence must not be remembered, or the value
    // written here would stay unseen.
    TjxIniFile system(System());
    system.WriteString(QStringLiteral("positions_listheader"), key, QStringLiteral("sys"));
    system.UpdateFile();
    EXPECT_EQ(ini.ReadValue(section, key), QStringLiteral("sys"));
}

// On a full disk the settings file stays as it was; the failure is raised
// once, later ones are logged until a write succeeds again.
TEST_F(SettingsTest, AFailedWriteKeepsTheFileAndIsReportedOnce) {
    Tvsk6DesiINI ini(User(), {System()});
    // These two writes succeed and give the state that must still be there after the failures.
    ini.AddFileHistory(vskFhJxg, QStringLiteral("/a/erste.jxg"));
    ini.SetProxy_Password(QStringLiteral("geheim"));
    const QString before = ReadRaw(User());
    const TLogCapture log;
    QStringList raised;
    {
        // A limit of 0 bytes makes writing fail as a full disk would. The block ends the limit, so
        // the later write of vierte.jxg can succeed.
        const TFileSizeLimit limit(0);
        ASSERT_TRUE(limit.IsSet());
        // The first name raises; the second fails in silence towards the caller, so the list of
        // raised messages ends with one entry.
        for (const QString &name : {QStringLiteral("/a/zweite.jxg"), QStringLiteral("/a/dritte.jxg")}) {
            try {
                ini.AddFileHistory(vskFhJxg, name);
            } catch (const EInOutError &e) {
                raised << e.Message();
            }
        }
        // A write to another section is still part of the same run of failures, so it must not
        // raise either.
        EXPECT_NO_THROW(ini.WriteValue(QStringLiteral("positions\\listheader\\"), QStringLiteral("Liste"),
                                       QStringLiteral("1;2")));
    }
    // The old content must survive whole: a file cut short or emptied by the failed write would
    // show here.
    EXPECT_EQ(ReadRaw(User()), before);
    ASSERT_EQ(raised.size(), 1);
    EXPECT_TRUE(raised[0].contains(User())) << raised[0].toStdString();
    EXPECT_EQ(log.With(QStringLiteral("vsk.app: Einstellungen ")).size(), 1) << log.Lines().join(QLatin1Char('|')).toStdString();
    // The names that could not be written are not kept in memory either: slot 1 is still the first
    // name and slot 2 reads as empty.
    EXPECT_EQ(ini.FileHistories(vskFhJxg, 2), QStringList({QStringLiteral("/a/erste.jxg"), QString()}));
    EXPECT_EQ(ini.Proxy_Password(), QStringLiteral("geheim"));

    // written again: a later failure is raised again
    ini.AddFileHistory(vskFhJxg, QStringLiteral("/a/vierte.jxg"));
    // Set only after the write of vierte.jxg has gone through, because that success is what makes
    // the next failure raise again.
    const TFileSizeLimit limit(0);
    EXPECT_THROW(ini.AddFileHistory(vskFhJxg, QStringLiteral("/a/fuenfte.jxg")), EInOutError);
}

// A history is read in one look at each file, also while a file just
// written is read again at every look.
TEST_F(SettingsTest, HistoriesLookAtTheFileOnce) {
    Tvsk6DesiINI ini(User(), {System()});
    for (const char *name : {"/x/a.jxg", "/y/b.jxg", "/x/c.jxg"}) ini.AddFileHistory(vskFhJxg, QString::fromLatin1(name));
    // Reads once before the counting begins, just after the writes, when the file may still have
    // to be read again at each look.
    ini.FileHistories(vskFhJxg, 1);
    const QString c = QStringLiteral("/x/c.jxg"), b = QStringLiteral("/y/b.jxg"), a = QStringLiteral("/x/a.jxg");
    QStringList list;
    // The steps run in this order on the same history. Adding comes last because it changes the
    // order c, b, a that the first three expect.
    const std::pair<const char *, std::function<void()>> looks[] = {
        {"entries", [&] { EXPECT_EQ(ini.FileHistories(vskFhJxg, 5), QStringList({c, b, a, QString(), QString()})); }},
        {"list",
         [&] {
             // FileHistories fills up to the requested count with empty strings; this list holds
             // the entries in use only.
             ini.FilehistoyToStrings(vskFhJxg, list);
             EXPECT_EQ(list, QStringList({c, b, a}));
         }},
        {"folders",
         [&] {
             // c and a share the folder /x, so it appears once, at the place of the newer one.
             ini.DirHistoyToStrings(vskFhJxg, list);
             EXPECT_EQ(list, QStringList({QStringLiteral("/x"), QStringLiteral("/y")}));
         }},
        {"add", [&] { ini.AddFileHistory(vskFhJxg, b); }},
    };
    for (const auto &[what, look] : looks) {
        const int reads = ini.FileReads();
        look();
        // The difference counts the reads made by this step alone. Zero passes as well, since kept
        // content may serve the call.
        EXPECT_LE(ini.FileReads() - reads, 1) << what;
    }
    // Adding b again moves it from slot 2 to slot 1 and pushes c down; there is still no fourth
    // entry.
    EXPECT_EQ(ini.FileHistories(vskFhJxg, 4), QStringList({b, c, a, QString()}));
}

TEST_F(SettingsTest, WindowPositionsAreClampedToTheScreen) {
    // Supplies what the stored text lacks: a size that is missing or 0 becomes 300 x 200. A
    // missing position becomes 0/0, not 1/2.
    const QRect current(1, 2, 300, 200);
    const QSize screen(1920, 1080);
    // The stored text is left/top/width/height. The position is held between 0 and the screen size
    // less 10, so 5000/5000 on 1920 x 1080 becomes 1910/1070 while 800 x 600 stays. With sizeOnly
    // the stored position is ignored and the current 1/2 kept.
    struct Case {
        const char *stored;
        bool sizeOnly;
        QRect expected;
    } cases[] = {
        {"5000/5000/800/600", false, QRect(1910, 1070, 800, 600)},
        {"-5/-7/0/0", false, QRect(0, 0, 300, 200)},
        {"10/20", false, QRect(10, 20, 300, 200)},
        {"10/20/640/480", true, QRect(1, 2, 640, 480)},
        {"", false, QRect(0, 0, 300, 200)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVsk6CustomINI::ClampedWindowRect(QString::fromLatin1(c.stored), current, screen, c.sizeOnly, true),
                  c.expected)
            << c.stored;
}

TEST_F(SettingsTest, SharedFileHistoryNamesAndUnknownKind) {
    // The value name is the kind's own prefix and the slot number padded to three digits, so 4
    // gives 004 and 10 gives 010.
    EXPECT_EQ(Tvsk6INI::GetValueNameFromFileHistory(vskFhSf6, 4), QStringLiteral("Sf6004"));
    EXPECT_EQ(Tvsk6INI::GetValueNameFromFileHistory(vskFhCsvImportExportCodesubstFarbe, 10),
              QStringLiteral("CSVEXPCodeSubstColor010"));
    // 20 lies outside the known kinds; it must raise instead of giving a name under which entries
    // would be stored.
    EXPECT_THROW(Tvsk6INI::GetValueNameFromFileHistory(Tvsk6fileHistory(20), 1), EjxException);
    Tvsk6INI edit(dir.filePath(QStringLiteral("edit.ini")), {});
    // edit.ini does not exist yet, so this value and the next are the defaults.
    EXPECT_EQ(edit.Language(), jxLtDe);
    EXPECT_EQ(edit.SuchFilteroptionenBezeichnungCode(), 0x01010101u);
    edit.SetSuchFilteroptionenBezeichnungCode(0x01000001u);
    EXPECT_EQ(edit.SuchFilteroptionenBezeichnungCode(), 0x01000001u);
    EXPECT_TRUE(Tvsk6INI::LoadLast({QStringLiteral("prog"), QStringLiteral("x"), QStringLiteral("LoadLast")}));
    EXPECT_FALSE(Tvsk6INI::LoadLast({QStringLiteral("loadlast")}));
}

// Each pair is checked in both directions. If the cipher's output changed, passwords already
// stored in settings files could no longer be read.
TEST(SecureString, FixedVectorsBothWays) {
    const std::pair<QString, QString> vectors[] = {
        {QStringLiteral("abc"), QStringLiteral("HYVL")},
        {QStringLiteral("Passwort123"), QStringLiteral("LHC1tW2BUKSBvqs=")},
        {QStringLiteral("Grüße"), QStringLiteral("O+0cPsE=")},
        {QString(), QString()},
    };
    for (const auto &[plain, cipher] : vectors) {
        EXPECT_EQ(SecureEncryptString(plain, QStringLiteral("QK804")), cipher) << plain.toStdString();
        EXPECT_EQ(SecureDecryptString(cipher, QStringLiteral("QK804")), plain);
    }
    // The passphrase must take part in the result: the same text under another passphrase gives a
    // different cipher text.
    EXPECT_NE(SecureEncryptString(QStringLiteral("abc"), QStringLiteral("QK805")), QStringLiteral("HYVL"));
    // This character has no single-byte form. It must raise, because a "?" put in its place would
    // be enciphered and the password lost unnoticed; the message shows the text before and after
    // conversion.
    EXPECT_THROW_MSG(SecureEncryptString(QStringLiteral("a\u4e00"), QStringLiteral("QK804")), Exception,
                     QStringLiteral("jxStringToRawByte -> Konvertierungsfehler:a\u4e00  -  a?"));
}

TEST_F(SettingsTest, ProxyPasswordStoredEncipheredWithThePassphraseSetting) {
    Tvsk6DesiINI ini(User(), {});
    EXPECT_EQ(ini.ProxyPassphrase(), QStringLiteral("QK804"));
    EXPECT_EQ(ini.MergePassword(), QStringLiteral("Kugelbahn"));
    ini.SetProxy_Password(QStringLiteral("abc"));
    // ReadValue returns the stored text as it is, and that must be the cipher text, not the
    // password.
    EXPECT_EQ(ini.ReadValue(QStringLiteral("Proxy\\"), QStringLiteral("Password")), QStringLiteral("HYVL"));
    EXPECT_EQ(ini.Proxy_Password(), QStringLiteral("abc"));
    // The passphrase is looked up when the password is read, and changing it does not encipher the
    // stored text anew. The password therefore comes back as something else, without an exception.
    ini.WriteValue(QStringLiteral("Security\\"), QStringLiteral("ProxyPassphrase"), QStringLiteral("other"));
    EXPECT_NE(ini.Proxy_Password(), QStringLiteral("abc"));
}

} // namespace

namespace {

TEST_F(SettingsTest, MakerMapsReplaceByKeyOrNameAndStopAtTheFirstGap) {
    Tvsk6INI edit(dir.filePath(QStringLiteral("edit.ini")), {});
    // The code takes three characters in the entry, directly followed by the file name: AB is
    // filled up with a space and XYZW is cut to XYZ.
    edit.AddHerstellerKuerzelSf4Filename(QStringLiteral("AB"), QStringLiteral("a.sf4"));
    edit.AddHerstellerKuerzelSf4Filename(QStringLiteral("XYZW"), QStringLiteral("x.sf4"));
    // Equal to AB when case is ignored, so it replaces slot 1 where it stands, with the new
    // spelling, and XYZ stays in slot 2.
    edit.AddHerstellerKuerzelSf4Filename(QStringLiteral("ab"), QStringLiteral("b.sf4"));
    EXPECT_EQ(edit.GetFileHistory(vskFhSf4AdressFilename, 1), QStringLiteral("ab b.sf4"));
    EXPECT_EQ(edit.GetFileHistory(vskFhSf4AdressFilename, 2), QStringLiteral("XYZx.sf4"));
    EXPECT_EQ(edit.Sf4FilenameFromHerstellerKuerzel(QStringLiteral("AB")), QStringLiteral("b.sf4"));
    EXPECT_EQ(edit.HerstellerKuerzelFromSf4Filename(QStringLiteral("X.SF4")), QStringLiteral("XYZ"));
    EXPECT_EQ(edit.Sf4FilenameFromHerstellerKuerzel(QStringLiteral("QQ")), QString());

    edit.AddHerstellerCodeSubCodeSf6DirName(QStringLiteral("ABC001"), QStringLiteral("/daten/abc"));
    edit.AddHerstellerCodeSubCodeSf6DirName(QStringLiteral("DEF"), QStringLiteral("/daten/def"));
    // Here the folder is the match, again ignoring case: slot 1 changes its code from ABC001 to
    // GHI instead of a third entry being added.
    edit.AddHerstellerCodeSubCodeSf6DirName(QStringLiteral("GHI"), QStringLiteral("/DATEN/ABC"));
    EXPECT_EQ(edit.GetFileHistory(vskFhSf6AdressFilename, 1), QStringLiteral("GHI=/DATEN/ABC"));
    // Spaces after the code do not matter in the look-up.
    EXPECT_EQ(edit.Sf6DirNameFromHerstellerCodeSubCode(QStringLiteral("DEF   ")), QStringLiteral("/daten/def"));
    EXPECT_EQ(edit.HerstellerCodeSubCodeFromSf6DirName(QStringLiteral("/daten/def")), QStringLiteral("DEF"));
    // A path to a file is stored as its folder; in the next call the separator at the end is
    // dropped.
    edit.AddHerstellerCodeSubCodeHtmlExportDirName(QStringLiteral("ABC"), QStringLiteral("/web/abc/index.html"));
    EXPECT_EQ(edit.HtmlExportDirNameFromHerstellerCodeSubCode(QStringLiteral("ABC")), QStringLiteral("/web/abc"));
    edit.AddHerstellerCodeSubCodeKavurDirName(QStringLiteral("ABC"), QStringLiteral("/kavur/abc/"));
    EXPECT_EQ(edit.KavurDirNameFromHerstellerCodeSubCode(QStringLiteral("ABC")), QStringLiteral("/kavur/abc"));
    // A gap ends the search.
    edit.SetFileHistory(vskFhRk7AdressFilename, 2, QStringLiteral("ABC=/rk7"));
    // Slot 2 was filled directly while slot 1 is empty, so the search stops at slot 1 and never
    // reaches the matching entry.
    EXPECT_EQ(edit.Rk7DirNameFromHerstellerCodeSubCode(QStringLiteral("ABC")), QString());
}

} // namespace
