// The document file: members and their order, a save read back by an
// independent zip reader, round trips, backups, failed saves and loads that
// keep what was there, the merge and the members carried from file to file.
#include "designer/documentfile.h"

#include "desitestutil.h"
#include "fuzz/document_seed.h"
#include "support/filesizelimit.h"
#include "support/peakmemory.h"
#include "support/picturebytes.h"

#include "designer/colors.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/picturelist.h"
#include "designer/pricesettings.h"
#include "designer/progress.h"
#include "designer/variables.h"

#include "Pmx/diobjektgruppe.h"
#include "Pmx/picture.h"
#include "Pmx/pictureitems.h"
#include "Pmx/shapeitems.h"
#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/pricing/preisgruppen.h"
#include "foundation/exceptions.h"
#include "foundation/filelocker.h"
#include "foundation/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Windows-1252 decoding of the bytes 0x80..0x9F that differ from Latin-1, for
// reading members independently of the program's codec.
QString DecodeCp1252(const QByteArray &aBytes) {
    // Indexed by the byte minus 0x80, so 0x84 takes entry 4, U+201E. The five bytes the code page
    // leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the replacement character U+FFFD.
    static const char16_t k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString text;
    for (char c : aBytes) {
        // Where char is signed, a byte from 0x80 up is negative and would miss the range test
        // below. As an unsigned value 0xC4 lies above the table's range and becomes U+00C4, the
        // same as in Latin-1.
        const auto b = static_cast<unsigned char>(c);
        text += (b >= 0x80 && b < 0xA0) ? QChar(k80[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

// Info-ZIP's unzip on the file: member names in archive order, and one member's bytes.
QStringList UnzipNames(const QString &aFile) {
    QProcess p;
    // -Z1 prints one bare member name per line in the order of the archive's directory, which is
    // what lets the tests compare the order of members and not just their presence.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), aFile});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The output ends with a line break, which would otherwise leave an empty last name in the
    // list.
    return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray UnzipMember(const QString &aFile, const QString &aMember) {
    QProcess p;
    // -p sends the member's bytes to standard output without a heading or conversion, so binary
    // members can be compared byte for byte. QProcess collects the output while waitForFinished
    // runs, so it can be read in one go afterwards.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), aFile, aMember});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << aMember.toStdString();
    return p.readAllStandardOutput();
}

// Checks with EXPECT because ASSERT macros need a function returning void. A file that cannot be
// opened is recorded as a failure and gives empty bytes, and the calling test runs on.
QByteArray FileBytes(const QString &aFile) {
    QFile f(aFile);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << aFile.toStdString();
    return f.readAll();
}

// Replaces the whole content of the file. A failed ASSERT leaves just this function, with the
// failure recorded; the calling test goes on with its next statement.
void WriteBytes(const QString &aFile, const QByteArray &aBytes) {
    QFile f(aFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(aBytes), aBytes.size());
}

// Sets or clears the immutable flag (which stops root as well); false where
// the file system or the user cannot.
bool SetImmutable(const QString &aPath, bool aOn) {
    // Opening for reading is enough for the flag calls and works for a folder as well as for a
    // file. O_NONBLOCK keeps the open from waiting for a writer if the path names a FIFO.
    const int fd = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The flags are read, changed in one bit and written back, so the others the file carries stay
    // set. If reading them failed, ok is false and the value computed here is not written.
    flags = aOn ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// A BMP of the colour.
QByteArray BmpBytes(QRgb aColor, int aSize = 4) { return document_seed::Bmp(aColor, aSize, aSize); }

using TMembers = std::vector<std::pair<QString, QByteArray>>;

// The archive file rewritten with its members changed (our zip code only
// makes fixtures here).
void ChangeArchive(const QString &aFile, const std::function<void(TMembers &)> &aChange) {
    // Reads the members into memory, lets the callback edit the list and writes a new archive over
    // the file. The order of the list becomes the order in the archive, and members the callback
    // appends come last.
    TMembers members = document_seed::Members(aFile);
    aChange(members);
    WriteBytes(aFile, document_seed::Archive(members));
}

// Keeps the member's place and name and changes its bytes alone. If the archive has no member of
// that name the list stays as it is and no failure is reported, so the name must be one the save
// writes.
void ReplaceMember(TMembers &aMembers, const QString &aName, const QByteArray &aBytes) {
    for (auto &member : aMembers)
        if (member.first == aName) member.second = aBytes;
}

// Removes the entry itself, unlike replacing it with empty bytes: the tests tell a missing member
// from an empty one.
void DeleteMember(TMembers &aMembers, const QString &aName) {
    std::erase_if(aMembers, [&](const auto &m) { return m.first == aName; });
}

// The archive with one byte of the member's compressed data changed.
QByteArray CorruptMember(QByteArray aZip, const QByteArray &aName) {
    // Zip numbers are little-endian: the bytes 34 12 give 0x1234. The uchar casts keep bytes from
    // 0x80 up from being sign-extended into the upper bits.
    auto u16 = [&](qsizetype at) { return int(uchar(aZip[at])) | int(uchar(aZip[at + 1])) << 8; };
    // Walks from one local file header to the next, each 30 fixed bytes followed by name, extra
    // field and data. The central directory after the last member has another signature and ends
    // the loop. The walk depends on the compressed sizes standing in the local headers.
    for (qsizetype at = 0; at + 30 < aZip.size() && aZip.mid(at, 4) == "PK\x03\x04";) {
        const int nameLength = u16(at + 26);
        // The name length stands at offset 26 and the extra field's length at 28. For "Head.dat"
        // with 8 bytes and no extra field, the data begins 38 bytes after the header's start.
        const qsizetype data = at + 30 + nameLength + u16(at + 28);
        const qsizetype size = u16(at + 18) | qsizetype(u16(at + 20)) << 16;
        if (aZip.mid(at + 30, nameLength) == aName) {
            // XOR with a value other than zero is sure to change the byte. Headers and sizes stay
            // as they were, so the archive still opens and the damage shows when this member's
            // data is read.
            aZip[data + size / 2] = char(aZip[data + size / 2] ^ 0x5A);
            return aZip;
        }
        at = data + size;
    }
    // Reaching this point means the walk did not find the name. The failure is recorded without
    // stopping, and the unchanged bytes go back because the function must return something.
    ADD_FAILURE() << "no member " << aName.toStdString();
    return aZip;
}

// Stands in for the progress window while a TVsk6ProgressSinkScope has it installed. Texts keeps
// the messages in the order they came and Hidden counts the calls to hide, so a test can compare
// the whole course of a load or save.
class RecordingProgress : public TVsk6ProgressSink {
public:
    QStringList Texts;
    int Hidden = 0;
    void ShowInfoMessage(const QString &aInfo, const QString &aTitle, bool) override {
        // A message with a title is kept as "title|text", one without as the text alone, so one
        // string list shows both.
        Texts << (aTitle.isEmpty() ? aInfo : aTitle + QLatin1Char('|') + aInfo);
    }
    void HideInfoMessage() override { ++Hidden; }
};

// Adds a folder of its own for each test to the registered classes and recorded messages of
// DesiTest. Fill builds the document most checks start from, and DesignerMembers gives the names
// its archive must hold; the values set in the one are what the tests below expect literally.
class DocumentFileTest : public DesiTest {
protected:
    QString Path(const QString &aName) const { return dir.filePath(aName); }

    // Every entry of the folder but the given ones.
    QStringList OtherFiles(const QStringList &aKnown) const {
        // Hidden files are listed too, so a temporary file left behind under a name with a leading
        // dot is seen as well. Folders are not listed.
        QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &k : aKnown) files.removeAll(k);
        return files;
    }

    // A small document with something in every list and setting.
    static void Fill(TVsk6DesignerBaseObject &aDoc, bool aAdresse = true, const QString &aSuffix = QString()) {
        // The address decides whether the archive gets the catalogue's members, so tests that do
        // not need the catalogue pass false. aSuffix goes onto the names, so that the contents of
        // two filled documents can be told apart.
        if (aAdresse) {
            Tvsk6DataAdresse *adresse = aDoc.OwnVsk6Dataobject()->Adressliste().AddAdresse();
            adresse->SetHerstellerCode(QStringLiteral("ABC"));
            adresse->SetHerstellerSubCode(QStringLiteral("001"));
            adresse->SetLand(QStringLiteral("DE"));
            adresse->SetHerstellername(QStringLiteral("Muster"));
        }
        TPmxPictureListItem *bild = aDoc.PictureListe()->NewPicture(QStringLiteral("Logo") + aSuffix);
        bild->Bitmap().LoadFromBytes(BmpBytes(qRgb(10, 20, 30), 8));
        TVsk6DesignerFarbe *farbe = aDoc.Farbenliste()->FarbeEinfuegen(QStringLiteral("Hausfarbe") + aSuffix);
        farbe->SetC(10), farbe->SetM(20), farbe->SetY(30), farbe->SetK(40);
        TVsk6DesignerVariable *variable = aDoc.VariablenListe()->NeueVariable();
        variable->SetVarName(QStringLiteral("Firma") + aSuffix);
        variable->SetWert(QStringLiteral("Müller & Söhne"));

        // Group, template and page are made in this order because each later one refers to an
        // earlier one: the template and the page show the group by its container id, and the page
        // names its template.
        TVsk6DesiObjektGruppe *gruppe = aDoc.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Gruppe") + aSuffix);
        Add<TPmxDIRectangle>(*gruppe, QStringLiteral("Rahmen"));
        TVsk6DesiSeitenVorlage *vorlage =
            aDoc.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage") + aSuffix);
        AddGruppenItem(*vorlage, *gruppe);
        TVsk6DesiSeite *seite = aDoc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite 1") + aSuffix);
        // The page holds its template by name, while picture and group are held by id. A merge
        // therefore has to follow a renamed template as well as renumbered pictures and groups.
        seite->SetSeitenVorlagenName(vorlage->ContainerName());
        Add<TPmxDIText>(*seite, QStringLiteral("Titel"));
        Add<TPmxDIBitmap>(*seite, QStringLiteral("Bild"))->SetPictureListId(bild->Id());
        AddGruppenItem(*seite, *gruppe);
        // A second reference to the same picture, kept by the page itself and not by a draw item,
        // so that repointing ids is tested in both places.
        seite->SetBildTechnischeZeichnungId(bild->Id());
        seite->KapitelListe().Add(QStringLiteral("Kapitel A"));
        seite->SeitenVariablen().SetFreiText(1, 1, QStringLiteral("frei"));
        // 45000.5 has an exact binary form, so the tests can compare it with EXPECT_EQ after a
        // round trip.
        seite->SetBearbeitetAm(45000.5);
        aDoc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite 2") + aSuffix);

        aDoc.EvskHauptregisterListe()->NeuesHauptregister()->SetBezeichnung(jxLtDe, QStringLiteral("Gläser") + aSuffix);
        aDoc.Preiszuordnung()->SetPreisfeldName(1, QStringLiteral("Einkauf Ä"));
        aDoc.EvskPreset()->SetNachkommastellen(3);
        Tvsk6EvskVorgaben &vorgaben = *aDoc.EvskVorgaben();
        vorgaben.SetKalkulationsHinweise(QStringLiteral("abc"));
        // The last line has no line break here. Saving ends it with CR LF, so the text read back
        // is longer by those two characters.
        vorgaben.SetVersionsInfoFreierText(QStringLiteral("Zeile 1\r\nZeile 2"));
        vorgaben.SetBonusfaehigPrisma(true);
        vorgaben.SetUrlOnlineInfo(QStringLiteral("https://beispiel.de/info"));
        // Of the switch bitmaps just row 3, variant 2 is filled. The others stay empty and show
        // how an empty bitmap is saved and loaded.
        vorgaben.GetSpeedSchalterBitmap(3, 2).LoadFromBytes(BmpBytes(qRgb(200, 0, 0)));
        vorgaben.SplashBitmapVariante(1).LoadFromBytes(BmpBytes(qRgb(0, 200, 0)));
        aDoc.EvskSeitenverknuepfung()->DatenSl().Add(QStringLiteral("1\t2"));
    }

    // The designer's members in the order of a save (without SF6 members and
    // viewer extras).
    static QStringList DesignerMembers() {
        // The order counts, because the list is compared with the archive's directory as a whole.
        // A member added to the save needs its name at the matching place here.
        QStringList names{QStringLiteral("PictureList.dat"), QStringLiteral("ini.dat"), QStringLiteral("Color.dat"),
                          QStringLiteral("Variable.dat"), QStringLiteral("ObjectGroup.dat"),
                          QStringLiteral("PagesTemplate.dat"), QStringLiteral("Pages.dat"),
                          QStringLiteral("EvskRegister.dat"), QStringLiteral("EvskKalkulationshinweise.dat"),
                          QStringLiteral("EvskVersionsInfoFreierText.dat"), QStringLiteral("evskpreset.dat"),
                          QStringLiteral("EvskKonfig.dat"), QStringLiteral("EvskSeitenVerknuepfung.dat")};
        // Twelve switches with three variants give 36 names, switch by switch. With the 13 names
        // before and the three splash names after them the list has 52 entries.
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 3; ++j) names << TVsk6DesignerBaseObject::SpeedSchalterDateiname(i, j);
        names << QStringLiteral("splash.bmp") << QStringLiteral("splash2.bmp") << QStringLiteral("splash3.bmp");
        return names;
    }

    // Gives the names in list order, so one comparison checks number, order and names of the
    // pages.
    static QStringList PageNames(const TVsk6DesignerBaseObject &aDoc) {
        QStringList names;
        for (int i = 0; i < aDoc.Seitenliste()->Count(); ++i) names << aDoc.Seitenliste()->SeitenNameFromIndex(i);
        return names;
    }

    // Made anew with the fixture for each test and deleted with it. A file or folder left
    // immutable or without write permission would get in the way of that, so a test that takes
    // such rights away must give them back.
    QTemporaryDir dir;
};

} // namespace

// The first variant carries no number of its own; the second and third get "_2" and "_3" after the
// number of the switch.
TEST_F(DocumentFileTest, SpeedSwitchMemberNames) {
    EXPECT_EQ(TVsk6DesignerBaseObject::SpeedSchalterDateiname(3, 1), QStringLiteral("SpeedSchalter3.bmp"));
    EXPECT_EQ(TVsk6DesignerBaseObject::SpeedSchalterDateiname(3, 2), QStringLiteral("SpeedSchalter3_2.bmp"));
    EXPECT_EQ(TVsk6DesignerBaseObject::SpeedSchalterDateiname(12, 3), QStringLiteral("SpeedSchalter12_3.bmp"));
}

TEST_F(DocumentFileTest, MemberNamesAndOrder) {
    struct Case {
        bool adresse, viewer;
    };
    // Address and viewer members are independent of each other, so the four combinations are run.
    // Address members come first, then the reduced picture list, then the designer's members with
    // the single pages among them.
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "address " << c.adresse << " viewer " << c.viewer);
        TVsk6DesignerBaseObject doc;
        Fill(doc, c.adresse);
        const QString file = Path(QStringLiteral("order.jxg"));
        // The rounds share one file name. Without the removal, a save would find the archive of
        // the round before and make a backup of it.
        QFile::remove(file);
        doc.SaveToFile(file, c.viewer);

        QStringList expected;
        if (c.adresse) expected << TSf6Files::MemberNames();
        if (c.viewer) expected << QStringLiteral("PictureListRed.dat");
        QStringList designer = DesignerMembers();
        if (c.viewer) {
            const int after = designer.indexOf(QStringLiteral("Pages.dat")) + 1;
            // Runs backwards because the insertions go to the same index: with two pages the
            // second goes in first and the first then pushes it back, which leaves them in page
            // order right behind Pages.dat.
            for (int i = doc.Seitenliste()->Count() - 1; i >= 0; --i)
                designer.insert(after, QStringLiteral("tempPage") +
                                           QString::number(doc.Seitenliste()->ContObjectByIndex(i)->ContainerId()) +
                                           QStringLiteral(".dat"));
        }
        expected << designer;
        EXPECT_EQ(UnzipNames(file), expected);
    }
}

// The members by name are those of the saved archive: every name, the bytes
// as saved of each member without draw items; a record of draw items holds
// the layout drawing derives in its stable form, the same when loaded.
TEST_F(DocumentFileTest, SavedMembersAreThoseOfTheArchive) {
    // Picks out the members that contain draw items. These are compared with the members of a
    // reloaded document further down, the others directly with the bytes in the archive.
    const auto holdsItems = [](const QString &aName) {
        return aName == QLatin1String("Pages.dat") || aName == QLatin1String("PagesTemplate.dat") ||
               aName == QLatin1String("ObjectGroup.dat") || aName.startsWith(QLatin1String("tempPage"));
    };
    for (const bool viewer : {false, true}) {
        SCOPED_TRACE(viewer ? "with the viewer's members" : "without the viewer's members");
        TVsk6DesignerBaseObject doc;
        Fill(doc);
        const QString file = Path(QStringLiteral("members.jxg"));
        QFile archive(file);
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        // SaveToBytes gives the archive without the file handling of SaveToFile. It is called
        // before SavedMembers, so the comparison below also covers two saves of one document
        // following each other.
        archive.write(doc.SaveToBytes(viewer));
        archive.close();
        const QMap<QString, QByteArray> members = doc.SavedMembers(viewer);
        // A QMap hands out its keys sorted, while unzip lists them in archive order. The names are
        // therefore sorted before the comparison; the order itself is the subject of
        // MemberNamesAndOrder.
        EXPECT_EQ(members.keys(), [&] {
            QStringList names = UnzipNames(file);
            names.sort();
            return names;
        }());
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            if (!holdsItems(it.key())) { EXPECT_EQ(it.value(), UnzipMember(file, it.key())) << it.key().toStdString(); }
        // The loops compare what is there and would pass over an absent name, so the presence of
        // the page list is checked by itself.
        EXPECT_TRUE(members.contains(QStringLiteral("Pages.dat")));
        if (viewer) continue;
        TVsk6DesignerBaseObject back;
        back.LoadFromFile(file);
        // A member the reloaded document does not have gives empty bytes from value() below, which
        // differ from the saved record and so fail the comparison.
        const QMap<QString, QByteArray> loaded = back.SavedMembers(false);
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            if (holdsItems(it.key())) {
                EXPECT_EQ(loaded.value(it.key()), it.value()) << "loaded: " << it.key().toStdString();
            }
    }
}

TEST_F(DocumentFileTest, SavedMembersReadIndependently) {
    TVsk6DesignerBaseObject doc;
    Fill(doc);
    const QString file = Path(QStringLiteral("doc.jxg"));
    doc.SaveToFile(file, true);

    // text members: Windows-1252, no byte-order mark, CR LF after every line
    const QByteArray ini = UnzipMember(file, QStringLiteral("ini.dat"));
    // In Windows-1252 the umlaut is the single byte C4; UTF-8 would have written C3 84. The check
    // on raw bytes fails if the encoding of the file ever changes, even if the program could still
    // read its own output.
    EXPECT_TRUE(ini.contains("=Einkauf \xC4\r\n")) << ini.toStdString();
    EXPECT_TRUE(DecodeCp1252(ini).contains(QStringLiteral("Einkauf Ä")));
    EXPECT_EQ(UnzipMember(file, QStringLiteral("EvskKalkulationshinweise.dat")), QByteArray("abc\r\n"));
    EXPECT_EQ(UnzipMember(file, QStringLiteral("EvskVersionsInfoFreierText.dat")),
              QByteArray("Zeile 1\r\nZeile 2\r\n"));
    EXPECT_EQ(UnzipMember(file, QStringLiteral("EvskSeitenVerknuepfung.dat")), QByteArray("1\t2\r\n"));
    // Of this member only the line end and the absence of the UTF-8 byte-order mark are checked.
    // Its values are covered by the test that loads them again.
    const QByteArray konfig = UnzipMember(file, QStringLiteral("EvskKonfig.dat"));
    EXPECT_TRUE(konfig.endsWith("\r\n"));
    EXPECT_FALSE(konfig.startsWith("\xEF\xBB\xBF"));

    // binary list members: the list's class name first, one 0 byte after the record
    const QList<std::pair<const char *, const char *>> lists{
        {"PictureList.dat", "TVsk6DesiPictureList"},     {"PictureListRed.dat", "TVsk6DesiPictureList"},
        {"Color.dat", "TVsk6DesignerFarbenliste"},        {"Variable.dat", "TVsk6DesignerVariablenListe"},
        {"ObjectGroup.dat", "TVsk6DesiObjektGruppeListe"}, {"PagesTemplate.dat", "TVsk6DesiSeitenVorlagenListe"},
        {"Pages.dat", "TVsk6DesiSeitenListe"},            {"EvskRegister.dat", "TVsk6EvskHauptregisterListe"}};
    for (const auto &[member, className] : lists) {
        SCOPED_TRACE(member);
        const QByteArray bytes = UnzipMember(file, QString::fromLatin1(member));
        // Reads just the class name from the start of the record. The bytes behind it need not be
        // consumed, since the trailing zero byte is checked directly.
        Read(bytes, [cls = className](TReader &r) { EXPECT_EQ(r.ReadString(), QString::fromLatin1(cls)); });
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes.back(), '\0');
    }
    // one page alone: its container record without class name or trailing byte
    TVsk6DesiSeite *seite = doc.Seitenliste()->DesiSeiteFromIndex(0);
    // The member's name is built from the page's container id. The expected bytes come from
    // writing the same page again, so the comparison shows that nothing stands before or after the
    // container record.
    const QByteArray tempPage = UnzipMember(file, Vsk6DocumentFile::TempPageFileName(seite->ContainerId()));
    EXPECT_EQ(tempPage, Bytes([&](TWriter &w) { seite->WriteContainerData(w); }));

    // bitmaps: the loaded bytes as they were; an empty bitmap an empty member
    EXPECT_EQ(UnzipMember(file, QStringLiteral("SpeedSchalter3_2.bmp")), BmpBytes(qRgb(200, 0, 0)));
    EXPECT_EQ(UnzipMember(file, QStringLiteral("splash.bmp")), BmpBytes(qRgb(0, 200, 0)));
    EXPECT_TRUE(UnzipMember(file, QStringLiteral("SpeedSchalter3.bmp")).isEmpty());
    // The archive format permits two members of one name, and reading by name would not show a
    // second one.
    EXPECT_EQ(UnzipNames(file).count(QStringLiteral("EvskKonfig.dat")), 1);
}

// Saves a filled document and loads it into a fresh one, then compares the values Fill set.
// Besides the values it checks the links between the loaded parts, since pages, lists and settings
// must refer to the loading document and to its own lists.
TEST_F(DocumentFileTest, EveryListAndSettingReadsBack) {
    TVsk6DesignerBaseObject doc;
    Fill(doc);
    const QString file = Path(QStringLiteral("doc.jxg"));
    RecordingProgress progress;
    {
        TVsk6ProgressSinkScope scope(progress);
        doc.SaveToFile(file, false);
    }
    // The first entry has a title and so the form "title|text"; the messages that follow replace
    // the text alone.
    EXPECT_EQ(progress.Texts, Strs({"Bitte warten...|Speichern", "Bilder speichern", "Seiten speichern"}));
    EXPECT_EQ(progress.Hidden, 1);

    TVsk6DesignerBaseObject back;
    // Set before loading, so that the check further down can tell a value that was left alone from
    // one the load has reset.
    back.Preiszuordnung()->SetAktiverDesiPreis(dpEK);
    // Just the texts are cleared. Hidden goes on counting, so the load's one call brings it from 1
    // to 2.
    progress.Texts.clear();
    {
        TVsk6ProgressSinkScope scope(progress);
        back.LoadFromFile(file);
    }
    EXPECT_EQ(progress.Texts, Strs({"Bitte warten...|Laden", "SF6-Daten laden", "Bilder laden", "Seiten laden"}));
    EXPECT_EQ(progress.Hidden, 2);
    EXPECT_EQ(back.ActualjxgFilename(), file);

    ASSERT_EQ(back.OwnVsk6Dataobject()->Adressliste().Count(), 1);
    EXPECT_EQ(back.OwnVsk6Dataobject()->Adressliste().FirstAdresseObject()->HerstellerCode(), QStringLiteral("ABC"));
    // Fill set this flag on the EvskVorgaben and not on the catalogue. Finding it in the
    // catalogue's object shows that the load carries it over, and the cylinder flag, which was not
    // set, stays false.
    EXPECT_TRUE(back.OwnVsk6Dataobject()->PrismenCylinder().PrismaIsBonusfaehig());
    EXPECT_FALSE(back.OwnVsk6Dataobject()->PrismenCylinder().CylinderIsBonusfaehig());

    ASSERT_EQ(back.PictureListe()->Count(), 1);
    EXPECT_EQ(back.PictureListe()->ItemByIndex(0)->Bitmap().SaveToBytes(), BmpBytes(qRgb(10, 20, 30), 8));
    ASSERT_EQ(back.Farbenliste()->Count(), 1);
    const TVsk6DesignerFarbe &farbe = *back.Farbenliste()->FarbeFromIndex(0);
    EXPECT_EQ(farbe.Farbname(), QStringLiteral("Hausfarbe"));
    EXPECT_EQ(QList<int>({farbe.C(), farbe.M(), farbe.Y(), farbe.K()}), QList<int>({10, 20, 30, 40}));
    EXPECT_EQ(back.VariablenListe()->GetWertByName(QStringLiteral("Firma")), QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(back.PmxObjektGruppeListe()->ObjektGruppeName(0), QStringLiteral("Gruppe"));
    EXPECT_EQ(back.SeitenVorlagenListe()->SeitenVorlageName(0), QStringLiteral("Vorlage"));
    EXPECT_EQ(PageNames(back), Strs({"Seite 1", "Seite 2"}));
    TVsk6DesiSeite *seite = back.Seitenliste()->DesiSeiteFromIndex(0);
    // The file holds the template's name; after loading, the page must point to the object in this
    // document's own template list. The checks that follow do the same for the root and the lists
    // the pages draw from.
    EXPECT_EQ(seite->SeitenVorlage(), back.SeitenVorlagenListe()->SeitenVorlageFromIndex(0));
    EXPECT_EQ(seite->RootObject(), &back);
    EXPECT_EQ(back.Seitenliste()->PictureList(), back.PictureListe());
    EXPECT_EQ(back.Seitenliste()->ObjektList(), back.PmxObjektGruppeListe());
    EXPECT_EQ(seite->KapitelListe().Text(), QStringLiteral("Kapitel A\r\n"));
    EXPECT_EQ(seite->SeitenVariablen().GetFreiText(1, 1), QStringLiteral("frei"));
    EXPECT_EQ(back.EvskHauptregisterListe()->HauptregisterNameByIndex(0, jxLtDe), QStringLiteral("Gläser"));
    EXPECT_EQ(back.EvskHauptregisterListe()->HauptregisterObjectByIndex(0)->RootObject(), &back);

    EXPECT_EQ(back.Preiszuordnung()->PreisfeldName(1), QStringLiteral("Einkauf Ä"));
    // the active price is no part of the file
    EXPECT_EQ(back.Preiszuordnung()->AktiverDesiPreis(), dpEK);
    EXPECT_EQ(back.Preiszuordnung()->RootObject(), &back);
    EXPECT_EQ(back.Druckeinstellungen()->RootObject(), &back);
    EXPECT_EQ(back.EvskPreset()->Nachkommastellen(), 3);
    const Tvsk6EvskVorgaben &vorgaben = *back.EvskVorgaben();
    // The text was set as "abc". The line end the save added is now part of the value, so the
    // expectation differs from what Fill wrote.
    EXPECT_EQ(vorgaben.KalkulationsHinweise(), QStringLiteral("abc\r\n"));
    EXPECT_EQ(vorgaben.VersionsInfoFreierText(), QStringLiteral("Zeile 1\r\nZeile 2\r\n"));
    EXPECT_EQ(vorgaben.UrlOnlineInfo(), QStringLiteral("https://beispiel.de/info"));
    EXPECT_EQ(vorgaben.GetSpeedSchalterBitmap(3, 2).SaveToBytes(), BmpBytes(qRgb(200, 0, 0)));
    // The bytes alone could be kept without being decoded. The width of 4, the default size of
    // BmpBytes, shows that the bitmap was really read.
    EXPECT_EQ(vorgaben.GetSpeedSchalterBitmap(3, 2).Width(), 4);
    EXPECT_TRUE(vorgaben.GetSpeedSchalterBitmap(3, 1).Empty());
    EXPECT_EQ(vorgaben.SplashBitmapVariante(1).SaveToBytes(), BmpBytes(qRgb(0, 200, 0)));
    EXPECT_EQ(back.EvskSeitenverknuepfung()->DatenSl().Text(), QStringLiteral("1\t2\r\n"));
    EXPECT_TRUE(notifier.Messages().isEmpty());
}

TEST_F(DocumentFileTest, WithoutAddressTheCatalogueIsEmptyAfterLoading) {
    TVsk6DesignerBaseObject doc;
    Fill(doc, false);
    const QString file = Path(QStringLiteral("doc.jxg"));
    doc.SaveToFile(file, false);
    // With no address there are no catalogue members, so the archive begins with the first of the
    // designer's own.
    EXPECT_EQ(UnzipNames(file).first(), QStringLiteral("PictureList.dat"));
    TVsk6DesignerBaseObject back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.OwnVsk6Dataobject()->Adressliste().Count(), 0);
    EXPECT_EQ(PageNames(back), Strs({"Seite 1", "Seite 2"}));
}

TEST_F(DocumentFileTest, CatalogueWithContentButNoAddressIsNotSaved) {
    TVsk6DesignerBaseObject doc;
    Fill(doc, false);
    // A coating without an address is content that the archive has no way to leave out unnoticed,
    // so the save must refuse instead of writing a file without the catalogue.
    doc.OwnVsk6Dataobject()->Beschichtungsliste().AddBeschichtung();
    const QString file = Path(QStringLiteral("doc.jxg"));
    // The old content need not be an archive. It is there to show that the refused save neither
    // touched the file nor left a backup or temporary beside it.
    WriteBytes(file, "vorher");
    try {
        doc.SaveToFile(file, false);
        FAIL() << "saved";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("keine Herstelleradresse"))) << e.Message().toStdString();
    }
    EXPECT_EQ(FileBytes(file), QByteArray("vorher"));
    EXPECT_EQ(OtherFiles({QStringLiteral("doc.jxg")}), QStringList());
}

// Loads with the request for the reduced list from three files: one without that member, one with
// it and one where it is empty. Just the second gives the reduced list; in the others the full
// list takes its place.
TEST_F(DocumentFileTest, ReducedPictureListIsReadWhenAskedAndFallsBack) {
    TVsk6DesignerBaseObject doc;
    Fill(doc, false);
    const QString ohne = Path(QStringLiteral("ohne.jxg"));
    const QString mit = Path(QStringLiteral("mit.jxg"));
    const QString leer = Path(QStringLiteral("leer.jxg"));
    doc.SaveToFile(ohne, false);
    doc.SaveToFile(mit, true);
    doc.SaveToFile(leer, true);
    // an empty reduced list counts as none
    ChangeArchive(leer, [&](TMembers &zip) { ReplaceMember(zip, QStringLiteral("PictureListRed.dat"), QByteArray()); });
    // the reduced list names its picture apart, to tell which one was read
    ChangeArchive(mit, [&](TMembers &zip) {
        // Builds a valid member by hand: the list record followed by the single zero byte that
        // list members end with. The picture name "Klein" occurs nowhere in the full list.
        TVsk6DesiPictureList reduziert;
        reduziert.NewPicture(QStringLiteral("Klein"));
        QByteArray bytes = Bytes([&](TWriter &w) { reduziert.WriteListData(w, true); });
        bytes.append('\0');
        ReplaceMember(zip, QStringLiteral("PictureListRed.dat"), bytes);
    });
    for (const auto &[file, expected] : {std::pair{ohne, "Logo"}, std::pair{mit, "Klein"}, std::pair{leer, "Logo"}}) {
        TVsk6DesignerBaseObject back;
        back.LoadFromFile(file, true);
        ASSERT_EQ(back.PictureListe()->Count(), 1);
        EXPECT_EQ(back.PictureListe()->ItemByIndex(0)->PictureName(), QString::fromLatin1(expected));
    }
}

TEST_F(DocumentFileTest, BackupNamesAreUnique) {
    const QString file = Path(QStringLiteral("doc.jxg"));
    const QDateTime zeit(QDate(2024, 3, 7), QTime(14, 25, 9));
    // The stamp has twelve digits: the date, then hour 14 and second 09. The minute 25 is no part
    // of it, so equal stamps are possible and the counter has to keep the names apart.
    const QString base = file + QStringLiteral(".bak2024030714") + QStringLiteral("09");
    EXPECT_EQ(Vsk6DocumentFile::BackupFileName(file, zeit), base);
    // An existing file is what makes a name taken. With the base name there the next is "_1", and
    // with that one there too it is "_2".
    WriteBytes(base, "1");
    EXPECT_EQ(Vsk6DocumentFile::BackupFileName(file, zeit), base + QStringLiteral("_1"));
    WriteBytes(base + QStringLiteral("_1"), "2");
    EXPECT_EQ(Vsk6DocumentFile::BackupFileName(file, zeit), base + QStringLiteral("_2"));
}

// Every name the file system takes can be saved, and saved again with a
// backup, also twice in one second (the backup's "_1"); the temporary and
// the backup shorten the name only where the whole would not fit.
TEST_F(DocumentFileTest, NamesUpToTheLongestTheFileSystemTakesAreSavedAgainAndAgain) {
    QStringList names;
    // The numbers are lengths of the whole name in bytes, four of which are the ending ".jxg".
    // They lie around the points where a 16 or 18 byte addition passes the limit of 255.
    for (int bytes : {238, 239, 240, 244, 245, 250, 255})
        names << QString(bytes - 4, QLatin1Char('p')) + QStringLiteral(".jxg");
    names << QString(125, QChar(u'ü')) + QStringLiteral(".jxg"); // 254 bytes
    // One fixed time for the saves below gives them the same stamp, so the second backup needs the
    // "_1" whatever the clock does meanwhile.
    const QDateTime zeit = QDateTime::currentDateTime();
    for (const QString &name : names) {
        const qsizetype bytes = QFile::encodeName(name).size();
        SCOPED_TRACE(bytes);
        const QString file = Path(name);
        // The first call makes the file, the second backs up "0" and the third backs up "1", the
        // latter with "_1". That leaves "2" in the file and two backups.
        for (int i = 0; i < 3; ++i)
            ASSERT_NO_THROW(Vsk6DocumentFile::ReplaceFileSafely(file, QByteArray::number(i), zeit));
        EXPECT_EQ(FileBytes(file), QByteArray("2"));
        const QStringList backups = OtherFiles({name});
        ASSERT_EQ(backups.size(), 2) << backups.join(QLatin1Char(' ')).toStdString();
        for (const QString &backup : backups) {
            // ".bak" and the stamp, and "_1" for the second in the same second
            const qsizetype suffix = backup.endsWith(QStringLiteral("_1")) ? 18 : 16;
            EXPECT_LE(QFile::encodeName(backup).size(), 255);
            // The tilde marks a shortened name. With 239 bytes the first backup has 239 + 16 = 255
            // and keeps the whole name, while the second would have 257 and is shortened. With 240
            // bytes both are.
            EXPECT_EQ(backup.contains(QLatin1Char('~')), bytes + suffix > 255) << backup.toStdString();
            QFile::remove(Path(backup));
        }
        QFile::remove(file);
    }
}

// The new version is handed on, locked, before it takes the file's place.
TEST_F(DocumentFileTest, TheNewVersionIsHandedOnLockedBeforeItReplacesTheFile) {
    const QString file = Path(QStringLiteral("doc.jxg"));
    WriteBytes(file, "alt");
    int calls = 0;
    Vsk6DocumentFile::ReplaceFileSafely(file, "neu", QDateTime::currentDateTime(), true, [&](int aDescriptor) {
        ++calls;
        // At the time of the call the old content must still be under the file's name, so a
        // failure up to here costs nothing.
        EXPECT_EQ(FileBytes(file), QByteArray("alt"));
        // Opening through /proc gives a new open file description for the same file. That matters
        // for flock: a duplicated descriptor would share the lock and could take it again, while
        // this one is refused even within the same process.
        const int other = ::open(QStringLiteral("/proc/self/fd/%1").arg(aDescriptor).toLatin1().constData(), O_RDONLY);
        EXPECT_GE(other, 0);
        // LOCK_NB makes the attempt return at once instead of waiting for a lock that this same
        // thread holds.
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FileBytes(file), QByteArray("neu"));
}

TEST_F(DocumentFileTest, EverySaveKeepsThePreviousVersion) {
    const QString file = Path(QStringLiteral("doc.jxg"));
    TVsk6DesignerBaseObject doc;
    Fill(doc, false);
    QList<QByteArray> versions;
    for (int i = 0; i < 3; ++i) {
        // The document grows by a page before each save, so the three versions differ in their
        // bytes and a backup can be matched to the save it came from.
        doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Neu"));
        doc.SaveToFile(file, false);
        versions << FileBytes(file);
    }
    // three saves within a few seconds: two backups, none overwritten
    QStringList backups = OtherFiles({QStringLiteral("doc.jxg")});
    // The first save has no previous version to keep, so three saves leave two backups. The newest
    // version is the file itself and is not looked for among them.
    ASSERT_EQ(backups.size(), 2) << backups.join(QLatin1Char(' ')).toStdString();
    QList<QByteArray> kept;
    for (const QString &b : backups) {
        EXPECT_TRUE(b.startsWith(QStringLiteral("doc.jxg.bak"))) << b.toStdString();
        kept << FileBytes(Path(b));
    }
    EXPECT_TRUE(kept.contains(versions[0]));
    EXPECT_TRUE(kept.contains(versions[1]));
}

TEST_F(DocumentFileTest, FullDiskLeavesThePreviousFileAsItWas) {
    const QString file = Path(QStringLiteral("doc.jxg"));
    TVsk6DesignerBaseObject klein;
    // An empty document gives a small but valid file, whose size becomes the limit for the much
    // larger save.
    klein.SaveToFile(file, false);
    const QByteArray before = FileBytes(file);

    TVsk6DesignerBaseObject gross;
    Fill(gross);
    for (int i = 0; i < 50; ++i) gross.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    struct sigaction signalBefore {};
    // Going over the file size limit raises SIGXFSZ, which ends a process by default. The handler
    // and the limit belong to the whole process, so their state is noted here and compared once
    // the limit is gone.
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &signalBefore), 0);
    rlimit limitBefore{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limitBefore), 0);
    QString message;
    {
        // the disk takes no more than the previous file's size: the write fails half way
        const TFileSizeLimit limit(static_cast<rlim_t>(before.size()));
        ASSERT_TRUE(limit.IsSet());
        try {
            gross.SaveToFile(file, true);
        } catch (const EInOutError &e) {
            // Just this exception type is caught, so an error of another kind fails the test. If
            // the save goes through, the message stays empty and the check on its text fails.
            message = e.Message();
        }
    }
    // later tests write with the signal and the limit as before
    struct sigaction signalAfter {};
    // The limit object has left its scope by now. If it did not restore both settings, later
    // writes in this process would fail for reasons hard to trace back to here.
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &signalAfter), 0);
    EXPECT_EQ(signalAfter.sa_handler, signalBefore.sa_handler);
    rlimit limitAfter{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limitAfter), 0);
    EXPECT_EQ(limitAfter.rlim_cur, limitBefore.rlim_cur);
    EXPECT_TRUE(message.contains(QStringLiteral("wurde nicht gespeichert"))) << message.toStdString();
    // Three things hold after the failed save: the file has its old bytes, no temporary or backup
    // lies beside it, and the document still counts as changed, so the user is asked to save it.
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(OtherFiles({QStringLiteral("doc.jxg")}), QStringList());
    // what was not saved still counts as a change
    EXPECT_TRUE(gross.Modified());
}

TEST_F(DocumentFileTest, ReadOnlyFolderOrFileLeavesThePreviousFileAsItWas) {
    const QString sub = Path(QStringLiteral("nurlesen"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString file = sub + QStringLiteral("/doc.jxg");
    TVsk6DesignerBaseObject doc;
    Fill(doc);
    doc.SaveToFile(file, false);
    const QByteArray before = FileBytes(file);
    // Makes the document differ from the file, so that a save that went through in spite of the
    // block would show in the bytes.
    doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Neu"));
    // a folder where nothing can be made (immutable, or without write permission
    // for a user other than root), for the file and a new one, which has no
    // previous version to speak of; then a file that may not be changed
    const QString fresh = sub + QStringLiteral("/neu.jxg");
    struct Case {
        const char *what;
        QString path;
        QString target;
        QString message;
    };
    // The middle of the message for a file that exists already. The case of the new file expects a
    // sentence without the part about the previous version.
    const QString kept = QStringLiteral("\" wurde nicht gespeichert; die bisherige Fassung ist unverändert. ");
    for (const Case &c :
         {Case{"folder", sub, file, QStringLiteral("Die Datei \"") + file + kept + QStringLiteral("Im Ordner")},
          Case{"folder, new file", sub, fresh,
               QStringLiteral("Die Datei \"") + fresh + QStringLiteral("\" wurde nicht gespeichert. Im Ordner")},
          Case{"file", file, file,
               QStringLiteral("Die Datei \"") + file + kept + QStringLiteral("Die Datei ist schreibgeschützt")}}) {
        SCOPED_TRACE(c.what);
        // The immutable flag stops root as well but needs special rights and a file system that
        // supports it. For the folder, taking away write permission is the second choice; it has
        // no effect on root.
        const bool immutable = SetImmutable(c.path, true);
        if (!immutable && c.path == sub) QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Without the flag there is no second choice for the file, and none for the folder when
        // running as root. The permissions are put back before the skip, because GTEST_SKIP leaves
        // the test at once and the folder must be deletable.
        if (!immutable && (c.path == file || getuid() == 0)) {
            QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "no way to make the " << c.what << " unchangeable here";
        }
        QString message;
        try {
            doc.SaveToFile(c.target, false);
        } catch (const EInOutError &e) {
            message = e.Message();
        }
        // Undone before the checks, since the next case needs the folder in its normal state and
        // so does the removal of the temporary folder.
        SetImmutable(c.path, false);
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
        EXPECT_EQ(FileBytes(file), before);
        // Holds in the new file's case too: neither the target nor a temporary file may appear.
        EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.jxg")});
    }
}

// A folder or a FIFO of the file's name is no previous version: the save
// says it was not saved and why, and leaves it as it was.
TEST_F(DocumentFileTest, SavingOntoAFolderOrAFifoNamesNoPreviousVersion) {
    TVsk6DesignerBaseObject doc;
    Fill(doc);
    const QString folder = Path(QStringLiteral("ordner.jxg"));
    const QString fifo = Path(QStringLiteral("fifo.jxg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The FIFO has no reader, so a save that simply opened it for writing would wait for one. The
    // target therefore has to be recognised by its kind before it is opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &target : {folder, fifo}) {
        SCOPED_TRACE(target.toStdString());
        QString message;
        try {
            doc.SaveToFile(target, false);
        } catch (const EInOutError &e) {
            message = e.Message();
        }
        // The whole text is compared, so the part about a previous version cannot be in it. The
        // path appears twice, once for what was not saved and once in the reason.
        EXPECT_EQ(message, QStringLiteral("Die Datei \"") + target + QStringLiteral("\" wurde nicht gespeichert. \"") +
                               target + QStringLiteral("\" ist keine Datei."));
    }
    // A folder could have been replaced by a file or have received the temporary file inside; both
    // are ruled out here. The listing below needs QDir::System, because a FIFO is not among the
    // regular files.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
    // nothing beside them, no temporary and no backup
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name),
              QStringList({QStringLiteral("fifo.jxg"), QStringLiteral("ordner.jxg")}));
}

namespace {
// Name of the environment variable through which the parent test hands the document's path to its
// child process.
const char *const kChildDocument = "VSK_DAMAGED_PICTURE_DOCUMENT";
// Both the fixture's file name and the name of the entry in the picture list, so the child can
// find the picture by it.
const QString kDamagedPicture = QStringLiteral("claims-1.7gb-text.png");
} // namespace

// Runs in a child process of ADamagedPictureLoadsInLittleMemory: loads the
// document named in the environment (once before, so that the code's first
// use counts before the measurement) and prints how far the resident memory
// rose, what became of the damaged picture and what the load reported.
TEST_F(DocumentFileTest, DISABLED_LoadDocumentOfTheParent) {
    // The DISABLED_ prefix keeps the test out of normal runs, and the parent asks for it by its
    // full name. Started without the variable it stops here.
    const char *file = std::getenv(kChildDocument);
    ASSERT_TRUE(file);
    const QString path = QString::fromLocal8Bit(file);
    TVsk6DesignerBaseObject().LoadFromFile(path);
    // The first load has reported the damaged picture already. Without clearing, the warning would
    // be counted twice.
    notifier.Clear();
    TVsk6DesignerBaseObject doc;
    const qint64 rise = PeakRiseKb([&] { doc.LoadFromFile(path); });
    const TPmxPictureListItem *bild = doc.PictureListe()->ObjectByName(kDamagedPicture);
    ASSERT_TRUE(bild);
    // The original fixture is compared with what the loaded entry would save. This shows that a
    // picture which could not be decoded keeps its bytes unchanged.
    const QByteArray fixture = FileBytes(TestDataPath(QStringLiteral("pictures/") + kDamagedPicture));
    // The parent reads this line with a regular expression, so names, order and number formats
    // must match there. The flags are printed as 0 or 1.
    std::printf("rise-kb=%lld damaged=%d kept=%d pictures=%lld warnings=%lld\n", static_cast<long long>(rise),
                int(bild->PictureDamaged()), int(bild->PngObject().SaveToBytes() == fixture),
                static_cast<long long>(doc.PictureListe()->Count()),
                static_cast<long long>(notifier.Messages().size()));
    for (const TjxMessage &message : notifier.Messages()) std::printf("warning: %s\n", qPrintable(message.Text));
}

// A picture whose PNG text chunk claims 1.7 GB in 469 bytes is refused before
// anything is allocated: the document loads in little memory, and the picture
// is reported and kept as any damaged one.
TEST_F(DocumentFileTest, ADamagedPictureLoadsInLittleMemory) {
    TVsk6DesignerBaseObject doc;
    Fill(doc);
    TPmxPictureListItem *bild = doc.PictureListe()->NewPicture(kDamagedPicture);
    bild->SetPictureType(ptpng);
    // The load reports failure, yet the entry keeps the bytes. The document saved below therefore
    // carries the damaged picture, and the child meets it as a real load would.
    EXPECT_FALSE(
        bild->PngObject().LoadFromBytes(FileBytes(TestDataPath(QStringLiteral("pictures/") + kDamagedPicture))));
    const QString file = Path(QStringLiteral("bild.jxg"));
    doc.SaveToFile(file, false);

    // Measuring in a process of its own keeps the memory peaks of earlier tests out of the result.
    const QString out = RunChildTest(QStringLiteral("DocumentFileTest.DISABLED_LoadDocumentOfTheParent"),
                                     {{QString::fromLatin1(kChildDocument), file}});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("rise-kb=(-?\\d+) damaged=(\\d) kept=(\\d) pictures=(\\d+) warnings=(\\d+)"))
            .match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    // before, libpng filled a buffer of the 1.7 GB claimed
    EXPECT_LT(m.captured(1).toLongLong(), 64 * 1024) << out.toStdString();
    EXPECT_EQ(m.captured(2), QStringLiteral("1"));
    EXPECT_EQ(m.captured(3), QStringLiteral("1"));
    // Two pictures: the one Fill adds and the damaged one. The damaged entry must stay in the
    // list, and just one warning may come for it.
    EXPECT_EQ(m.captured(4), QStringLiteral("2"));
    EXPECT_EQ(m.captured(5), QStringLiteral("1"));
    EXPECT_TRUE(out.contains(QStringLiteral("Folgende Bilder konnten nicht gelesen werden.")) &&
                out.contains(kDamagedPicture + QStringLiteral(" (PNG)")))
        << out.toStdString();
}

namespace {
const char *const kChildPictures = "VSK_PICTURES_DOCUMENT";

// Sets the entry's picture of its type to the bytes, kept without being decoded.
void KeepPictureBytes(TPmxPictureListItem &aEntry, const QByteArray &aBytes) {
    // A budget of zero bytes applies as long as this object lives. LoadFromBytes then finds no
    // memory to decode with and keeps the bytes alone, so the parent process does not spend the
    // memory the test is about.
    const TPmxPictureBudget nothing(0);
    // The entry has a separate holder for each kind of picture, and its type says which one is
    // saved. The type must therefore be set before this function is called.
    switch (aEntry.PictureType()) {
    case ptBitmap: aEntry.Bitmap().LoadFromBytes(aBytes); break;
    case ptJpeg: aEntry.JpegImage().LoadFromBytes(aBytes); break;
    case ptpng: aEntry.PngObject().LoadFromBytes(aBytes); break;
    case ptpdf: aEntry.PdfDocument().LoadFromBytes(aBytes); break;
    case ptMetafile: aEntry.Metafile().LoadFromBytes(aBytes); break;
    }
}

// What the child reported. Decoded keeps its -1 if the output could not be read, a value the
// pattern for the child's number cannot produce.
struct TChildLoad {
    qint64 RiseKb = -1;
    int Decoded = -1;
    QStringList Warnings;
};

// Saves the document, loads it in a child process (DISABLED_LoadPicturesOfTheParent)
// and gives what the child saw.
TChildLoad LoadInChild(TVsk6DesignerBaseObject &aDoc, const QString &aFile) {
    aDoc.SaveToFile(aFile, false);
    const QString out = RunChildTest(QStringLiteral("DocumentFileTest.DISABLED_LoadPicturesOfTheParent"),
                                     {{QString::fromLatin1(kChildPictures), aFile}});
    TChildLoad load;
    // Must fit the line printed by DISABLED_LoadPicturesOfTheParent. If it is not found, the
    // child's whole output goes into the failure message.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rise-kb=(-?\\d+) decoded=(\\d+)")).match(out);
    EXPECT_TRUE(m.hasMatch()) << out.toStdString();
    if (!m.hasMatch()) return load;
    load.RiseKb = m.captured(1).toLongLong();
    load.Decoded = m.captured(2).toInt();
    for (const QString &line : out.split(u'\n'))
        if (line.startsWith(QStringLiteral("warning: "))) load.Warnings << line.mid(9);
    return load;
}
} // namespace

// Runs in a child process of the tests below: loads the document named in the
// environment and prints how far the resident memory rose, how many of its
// pictures were decoded and the lines of the load's warning.
TEST_F(DocumentFileTest, DISABLED_LoadPicturesOfTheParent) {
    const char *file = std::getenv(kChildPictures);
    ASSERT_TRUE(file);
    const QString path = QString::fromLocal8Bit(file);
    TVsk6DesignerBaseObject().LoadFromFile(path); // once before, so that the code's first use counts before
    notifier.Clear();
    TVsk6DesignerBaseObject doc;
    const qint64 rise = PeakRiseKb([&] { doc.LoadFromFile(path); });
    int decoded = 0;
    // Adds 1 for each picture that is not damaged. A picture refused for lack of budget counts as
    // damaged here, which is how the tests tell decoded from refused.
    for (int i = 0; i < doc.PictureListe()->Count(); ++i) decoded += !doc.PictureListe()->ItemByIndex(i)->PictureDamaged();
    std::printf("rise-kb=%lld decoded=%d\n", static_cast<long long>(rise), decoded);
    // The first line of a message is its heading; the lines after it name one picture each, and
    // those alone are printed.
    for (const TjxMessage &message : notifier.Messages())
        for (const QString &line : message.Text.split(QStringLiteral("\r\n")).mid(1))
            std::printf("warning: %s\n", qPrintable(line));
}

// Every hostile picture in a document is refused before anything is
// allocated: the document loads in little memory, each picture reported with
// the format found in its bytes and why.
TEST_F(DocumentFileTest, HostilePicturesLoadRefusedInLittleMemory) {
    TVsk6DesignerBaseObject doc;
    QStringList expected;
    for (const auto &p : picture_bytes::HostilePictures()) {
        TPmxPictureListItem *entry = doc.PictureListe()->NewPicture(p.File);
        // The type follows from the file name, although the bytes may be of another format. This
        // is why the warning names the format found in the bytes.
        entry->SetPictureType(PictureTypeFromFileName(p.File));
        KeepPictureBytes(*entry, p.Bytes);
        // Builds the expected line "name (format): reason". Where the table gives no format, the
        // name of the entry's type is expected in the brackets.
        expected << p.File + QStringLiteral(" (") + (p.Format.isEmpty() ? entry->PictureTypeName() : p.Format) +
                        QStringLiteral("): ") + p.Why;
    }
    const TChildLoad load = LoadInChild(doc, Path(QStringLiteral("feindlich.jxg")));
    // In kilobytes, so the bound is 64 MB.
    EXPECT_LT(load.RiseKb, 64 * 1024);
    EXPECT_EQ(load.Decoded, 0);
    // Compares the complete list, so the warnings must come in the order of the picture list, with
    // none missing and none added.
    EXPECT_EQ(load.Warnings, expected);
}

// Six pictures (GIF, PNG, progressive JPEG, ICO, BMP, a float TIFF whose bits
// are signed shorts), each within the limit of one picture, share the budget
// of the load: the first is decoded, the others are refused unread and
// reported; the load stays well under 1 GB.
TEST_F(DocumentFileTest, PicturesOfOneLoadShareOneBudget) {
    using namespace picture_bytes;
    // 12000 by 12000 pixels at 8 bits with colour type 6 take four bytes a pixel, 576 million
    // bytes in all. One such picture fits the 768 MB of the load, two do not. The JPEG below has
    // 12000 / 8 = 1500 blocks along each side, and its 1500 * 1500 / 8 = 281250 data bytes give
    // one bit for each.
    const QByteArray pngHeader = PngBe32(12000) + PngBe32(12000) + char(8) + char(6) + QByteArray(3, '\0');
    // with a bit of data for each of its 1500 x 1500 blocks
    QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xC2\x00\x0B\x08", 7) + Be16(12000) + Be16(12000) +
                      QByteArray("\x01\x01\x11\x00\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x10", 14) +
                      QByteArray(1500 * 1500 / 8, '\x55') + "\xFF\xD9";
    // An icon's bitmap header states twice the height, for image and mask together: 16000 stands
    // for 8000 rows. The 40 bytes are the header alone, with no pixels behind it, because the
    // demand is worked out from the stated size.
    const QByteArray iconBitmap = Le32(40) + Le32(8000) + Le32(16000) + Le16(1) + Le16(32) + QByteArray(24, '\0');
    const struct {
        const char *file;
        TPmxPictureListItemPictureType type;
        QByteArray bytes;
    } pictures[] = {
        {"schirm.gif", ptBitmap,
         QByteArray("GIF89a") + Le16(12000) + Le16(12000) + QByteArray(3, '\0') + "\x2C" + QByteArray(4, '\0') +
             Le16(1) + Le16(1) + QByteArray("\0\2\2\x44\x01\0\x3B", 7)},
        {"gross.png", ptpng,
         QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", pngHeader) + PngChunk("IEND", {})},
        {"gross.jpg", ptJpeg, jpeg},
        {"symbol.ico", ptBitmap,
         Le16(0) + Le16(1) + Le16(1) + QByteArray(4, '\0') + Le16(1) + Le16(32) + Le32(40) + Le32(22) + iconBitmap},
        {"lauflaenge.bmp", ptBitmap, Bmp(12000, 12000, 8, 1, {qRgb(0, 0, 0)}, QByteArray("\0\1", 2))},
        {"gleitkomma.tif", ptBitmap, ZeroStripTiff({2, 3, 32, true}, 6000, 6000, 8, {{258, 8}})},
    };
    TVsk6DesignerBaseObject doc;
    for (const auto &p : pictures) {
        // Makes sure that none of the pictures is refused for its own size. Otherwise the load
        // could refuse them without the shared budget playing a part, and the test would prove
        // nothing about it.
        ASSERT_LE(ImageDecodeDemand(p.bytes).Bytes, kPmxPictureDecodeLimit.Bytes) << p.file;
        ASSERT_LE(ImageDecodeDemand(p.bytes).Pixels, kPmxMaxPicturePixels) << p.file;
        TPmxPictureListItem *entry = doc.PictureListe()->NewPicture(QString::fromLatin1(p.file));
        entry->SetPictureType(p.type);
        KeepPictureBytes(*entry, p.bytes);
    }
    // The budget belongs to one load, so the order of the list decides: the GIF comes first and is
    // decoded, and what it leaves is too little for the five others.
    const TChildLoad load = LoadInChild(doc, Path(QStringLiteral("fuenf.jxg")));
    EXPECT_LT(load.RiseKb, 1024 * 1024);
    EXPECT_EQ(load.Decoded, 1);
    ASSERT_EQ(load.Warnings.size(), 5) << load.Warnings.join(u'|').toStdString();
    // GIF is missing from the formats, since that picture must not be reported. The megabyte
    // figures are matched as plain numbers, so a changed estimate for one picture does not break
    // the test, but the total of 768 MB is fixed.
    const QRegularExpression budget(QStringLiteral(
        "^\\S+ \\((PNG|JPEG|ICO|BMP|TIFF)\\): das Bild bräuchte zum Lesen \\d+ MB Arbeitsspeicher; von den 768 MB für alle "
        "zusammen geladenen Bilder sind nur noch \\d+ MB frei$"));
    for (const QString &line : load.Warnings) EXPECT_TRUE(budget.match(line).hasMatch()) << line.toStdString();
}

TEST_F(DocumentFileTest, FailedLoadLeavesTheOpenDocumentAsItWas) {
    TVsk6DesignerBaseObject quelle;
    // The source differs from the open document in names, decimal places and price field name, so
    // whatever a failed load took over by mistake would show.
    Fill(quelle, true, QStringLiteral(" neu"));
    quelle.EvskPreset()->SetNachkommastellen(4);
    quelle.Preiszuordnung()->SetPreisfeldName(1, QStringLiteral("neu"));
    const QString gut = Path(QStringLiteral("gut.jxg"));
    quelle.SaveToFile(gut, false);
    const QByteArray gutBytes = FileBytes(gut);

    TVsk6DesignerBaseObject offen;
    Fill(offen);
    const QString offenDatei = Path(QStringLiteral("offen.jxg"));
    offen.SaveToFile(offenDatei, false);
    // Loading what was just saved gives the open document its file name and brings its texts into
    // the form they have after a load, with the closing CR LF. The checks in the loop expect both.
    offen.LoadFromFile(offenDatei);

    // a member that is a damaged record, missing, or names a class never registered
    QByteArray pages = UnzipMember(gut, QStringLiteral("Pages.dat"));
    QByteArray fremd = pages;
    // The length byte 0x0e in front stands for the 14 characters of the name, so longer class
    // names that begin alike are not hit. The replacement has the same length, which leaves the
    // rest of the record readable; 16 is the two leading bytes plus the name.
    fremd.replace("\x06\x0eTVsk6DesiSeite", 16, "\x06\x0eTVsk6DesiSeitX", 16);
    // If the pattern no longer occurred in the record, the bytes would be unchanged and the case
    // would load without an error.
    ASSERT_NE(fremd, pages);
    struct Case {
        const char *what;
        std::function<void(const QString &)> damage;
        const char *says; // part of the German message
    };
    const char *noZip = "die Datei ist kein Zip-Archiv";
    // Each case spoils a fresh copy of the good file in its own way and names a part of the
    // message expected for it. The messages distinguish a file that is no archive, a member that
    // is missing and a member that cannot be read.
    const QList<Case> cases{
        {"truncated file", [&](const QString &f) { WriteBytes(f, gutBytes.left(gutBytes.size() / 2)); }, noZip},
        {"end cut off", [&](const QString &f) { WriteBytes(f, gutBytes.chopped(1)); }, noZip},
        {"empty file", [&](const QString &f) { WriteBytes(f, QByteArray()); }, noZip},
        {"no zip at all", [&](const QString &f) { WriteBytes(f, "kein Archiv"); }, noZip},
        {"damaged record",
         [&](const QString &f) {
             ChangeArchive(f, [&](TMembers &z) { ReplaceMember(z, QStringLiteral("Pages.dat"), pages.left(60)); });
         },
         "\"Pages.dat\""},
        {"missing member",
         [&](const QString &f) { ChangeArchive(f, [&](TMembers &z) { DeleteMember(z, QStringLiteral("Color.dat")); }); },
         "ist unvollständig: der Bestandteil \"Color.dat\" fehlt."},
        // the catalogue's prices hang on its head
        {"catalogue without head",
         [&](const QString &f) { ChangeArchive(f, [&](TMembers &z) { DeleteMember(z, QStringLiteral("Head.dat")); }); },
         "ist unvollständig: der Bestandteil \"Head.dat\" fehlt."},
        {"unregistered class",
         [&](const QString &f) { ChangeArchive(f, [&](TMembers &z) { ReplaceMember(z, QStringLiteral("Pages.dat"), fremd); }); },
         "\"Pages.dat\""},
        {"damaged SF6 member", [&](const QString &f) { WriteBytes(f, CorruptMember(gutBytes, "Head.dat")); },
         "Head.dat -> Daten fehlerhaft"},
        {"damaged text member", [&](const QString &f) { WriteBytes(f, CorruptMember(gutBytes, "ini.dat")); },
         "\"ini.dat\""},
    };
    // Loaded, or merged into the open document.
    for (const Case &c : cases)
        for (const bool merge : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(merge ? "merge" : "load");
            const QString file = Path(QStringLiteral("kaputt.jxg"));
            // Starts from the good bytes each time, so the damage of one case does not carry over
            // into the next.
            WriteBytes(file, gutBytes);
            c.damage(file);
            QString message;
            // Counts the calls of the function that announces that the document's content is about
            // to be replaced. Windows showing the document rely on it coming just when the load
            // will go through.
            int replaced = 0;
            try {
                if (merge)
                    offen.LoadAndAddFromFile(file, [&] { ++replaced; });
                else
                    offen.LoadFromFile(file, false, QString(), false, [&] { ++replaced; });
            } catch (const Exception &e) {
                message = e.Message();
            }
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
            // The path must appear exactly once: left out, the user does not know which file is
            // meant, and twice would mean that an inner error was wrapped together with its own
            // path.
            EXPECT_EQ(message.count(file), 1) << message.toStdString();
            EXPECT_EQ(EnglishLibraryText(message), QString()) << message.toStdString();
            // Nothing was taken over: what shows the document is not told to go.
            EXPECT_EQ(replaced, 0);
            // One value from each kind of content is compared: file name, pages, colours,
            // pictures, texts, registers, catalogue and settings. A load that replaced its parts
            // one by one would leave some of them changed when a later member fails.
            EXPECT_EQ(offen.ActualjxgFilename(), offenDatei);
            EXPECT_EQ(PageNames(offen), Strs({"Seite 1", "Seite 2"}));
            EXPECT_EQ(offen.Farbenliste()->GetFarbname(0), QStringLiteral("Hausfarbe"));
            EXPECT_EQ(offen.PictureListe()->ItemByIndex(0)->PictureName(), QStringLiteral("Logo"));
            EXPECT_EQ(offen.EvskVorgaben()->KalkulationsHinweise(), QStringLiteral("abc\r\n"));
            EXPECT_EQ(offen.EvskHauptregisterListe()->HauptregisterNameByIndex(0, jxLtDe), QStringLiteral("Gläser"));
            EXPECT_EQ(offen.OwnVsk6Dataobject()->Adressliste().Count(), 1);
            EXPECT_EQ(offen.EvskPreset()->Nachkommastellen(), 3);
            EXPECT_EQ(offen.Preiszuordnung()->PreisfeldName(1), QStringLiteral("Einkauf Ä"));
            QFile::remove(file);
        }
    // and saving it again writes what it had
    offen.SaveToFile(offenDatei, false);
    TVsk6DesignerBaseObject wieder;
    // A list and not a single string, so the number of calls is checked too. The document has no
    // pages at that time, so the one call adds one empty string.
    QStringList replaced;
    wieder.LoadFromFile(offenDatei, false, QString(), false, [&] { replaced << PageNames(wieder).join(u','); });
    // told once, while the document still held its former (empty) content
    EXPECT_EQ(replaced, QStringList{QString()});
    EXPECT_EQ(PageNames(wieder), Strs({"Seite 1", "Seite 2"}));
}

// The document locks no file: the program's lock has one owner above it.
TEST_F(DocumentFileTest, LoadAndSaveLeaveTheFileUnlocked) {
    TVsk6DesignerBaseObject doc;
    Fill(doc, false);
    const QString a = Path(QStringLiteral("a.jxg"));
    doc.SaveToFile(a, false);
    // Load and save follow each other on the same file, so a lock left over from the first would
    // already disturb the second.
    doc.LoadFromFile(a);
    doc.SaveToFile(a, false);
    EXPECT_FALSE(FileInUse(a));
    EXPECT_EQ(doc.ActualjxgFilename(), a);
}

TEST_F(DocumentFileTest, MergeIntoItself) {
    TVsk6DesignerBaseObject doc;
    Fill(doc, false);
    // a "Neu-" page exists already: its twin gets the star
    doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Neu-Seite 1"));
    const QString file = Path(QStringLiteral("doc.jxg"));
    doc.SaveToFile(file, false);
    doc.LoadFromFile(file);
    // Ids and references of the original content are noted before the merge, to show later that
    // the incoming content was renumbered and not the content already there.
    QList<int> ids;
    for (int i = 0; i < doc.Seitenliste()->Count(); ++i) ids << doc.Seitenliste()->ContObjectByIndex(i)->ContainerId();
    const int bildId = doc.PictureListe()->ItemByIndex(0)->Id();
    const int gruppenId = doc.PmxObjektGruppeListe()->ContObjectByIndex(0)->ContainerId();

    QStringList pagesWhenTold;
    doc.LoadAndAddFromFile(file, [&] { pagesWhenTold << PageNames(doc).join(u','); });

    // told once, when the file was read and before its content came in
    EXPECT_EQ(pagesWhenTold, QStringList{QStringLiteral("Seite 1,Seite 2,Neu-Seite 1")});
    // The incoming "Seite 1" becomes "Neu-Seite 1", which is taken, and so gets the star. "Seite
    // 2" becomes "Neu-Seite 2", and the incoming "Neu-Seite 1" gets the prefix a second time. The
    // former pages stay in front with their names.
    EXPECT_EQ(PageNames(doc), Strs({"Seite 1", "Seite 2", "Neu-Seite 1", "Neu-Seite 1*", "Neu-Seite 2",
                                    "Neu-Neu-Seite 1"}));
    EXPECT_EQ(doc.Farbenliste()->GetFarbname(1), QStringLiteral("Neu-Hausfarbe"));
    EXPECT_EQ(doc.PmxObjektGruppeListe()->ObjektGruppeName(1), QStringLiteral("Neu-Gruppe"));
    EXPECT_EQ(doc.SeitenVorlagenListe()->SeitenVorlageName(1), QStringLiteral("Neu-Vorlage"));
    ASSERT_EQ(doc.PictureListe()->Count(), 2);
    EXPECT_EQ(doc.PictureListe()->ItemByIndex(1)->PictureName(), QStringLiteral("Neu-Logo"));
    // variables and registers stay
    EXPECT_EQ(doc.VariablenListe()->Count(), 1);
    EXPECT_EQ(doc.EvskHauptregisterListe()->Count(), 1);

    // new ids, references repointed
    QSet<int> seen;
    // A set drops duplicates, so equal sizes mean that no two pages share a container id.
    for (int i = 0; i < doc.Seitenliste()->Count(); ++i)
        seen.insert(doc.Seitenliste()->ContObjectByIndex(i)->ContainerId());
    EXPECT_EQ(seen.size(), doc.Seitenliste()->Count());
    const int neuesBild = doc.PictureListe()->ItemByIndex(1)->Id();
    const int neueGruppe = doc.PmxObjektGruppeListe()->ContObjectByIndex(1)->ContainerId();
    EXPECT_NE(neuesBild, bildId);
    EXPECT_NE(neueGruppe, gruppenId);
    EXPECT_NE(doc.SeitenVorlagenListe()->ContObjectByIndex(1)->ContainerId(),
              doc.SeitenVorlagenListe()->ContObjectByIndex(0)->ContainerId());

    // The page that was renamed twice, by prefix and star, is followed here: its template, picture
    // and group must be the merged copies and not the originals of the same content.
    TVsk6DesiSeite *merged = doc.Seitenliste()->DesiSeiteFromName(QStringLiteral("Neu-Seite 1*"));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->SeitenVorlage(), doc.SeitenVorlagenListe()->SeitenVorlageFromName(QStringLiteral("Neu-Vorlage")));
    EXPECT_EQ(merged->RootObject(), &doc);
    EXPECT_EQ(merged->SeitenVariablen().GetFreiText(1, 1), QStringLiteral("frei"));
    EXPECT_EQ(merged->KapitelListe().Text(), QStringLiteral("Kapitel A\r\n"));
    EXPECT_EQ(merged->BearbeitetAm(), 45000.5);
    // Here the picture id is a property of the page, in the next line one of a draw item. Both
    // must point to the new picture.
    EXPECT_EQ(merged->BildTechnischeZeichnungId(), neuesBild);
    EXPECT_EQ(jx_cast<TPmxDIBitmap>(merged->DrawItemByName(QStringLiteral("Bild")))->PictureListId(), neuesBild);
    EXPECT_EQ(jx_cast<TPmxDIObjektGruppe>(merged->DrawItemByName(QStringLiteral("OG")))->ObjektgruppeId(), neueGruppe);
    auto *vorlage = doc.SeitenVorlagenListe()->SeitenVorlageFromName(QStringLiteral("Neu-Vorlage"));
    EXPECT_EQ(jx_cast<TPmxDIObjektGruppe>(vorlage->DrawItemByName(QStringLiteral("OG")))->ObjektgruppeId(), neueGruppe);
    // the original page keeps its references
    TVsk6DesiSeite *original = doc.Seitenliste()->DesiSeiteFromIndex(0);
    // The repointing may touch the incoming pages alone, so the first page must still have its own
    // id and the old picture.
    EXPECT_EQ(original->ContainerId(), ids[0]);
    EXPECT_EQ(jx_cast<TPmxDIBitmap>(original->DrawItemByName(QStringLiteral("Bild")))->PictureListId(), bildId);
    // the merge names the document nowhere
    EXPECT_EQ(doc.ActualjxgFilename(), file);
}

// Runs the two renaming steps of a merge by themselves. The prefix comes first, because it is the
// prefixed names that can clash with the open document, and the second step then adds the star.
TEST_F(DocumentFileTest, MergeRenamesRegistersAndWritesTheProtocol) {
    TVsk6DesignerBaseObject offen, geladen;
    Fill(offen, false);
    Fill(geladen, false);
    // Both names are what the prefix will make of the loaded document's colour and register, so
    // exactly these two clash.
    offen.Farbenliste()->FarbeEinfuegen(QStringLiteral("Neu-Hausfarbe"));
    offen.EvskHauptregisterListe()->NeuesHauptregister()->SetBezeichnung(jxLtDe, QStringLiteral("Neu-Gläser"));
    geladen.AddPraefixToNames(QStringLiteral("Neu-"), offen);
    TStringList protokoll;
    geladen.RenameDoubleNamesExistingInSource(offen, protokoll);
    // The protocol gives the name that was found twice, before the star is added. Names that
    // became unique through the prefix have no line.
    EXPECT_EQ(protokoll.ToStringList(), Strs({"Farbname: Neu-Hausfarbe", "Hauptregister: Neu-Gläser"}));
    TVsk6EvskHauptregister *reg = geladen.EvskHauptregisterListe()->HauptregisterObjectByIndex(0);
    EXPECT_EQ(reg->GetBezeichnung(jxLtDe), QStringLiteral("Neu-Gläser*"));
    // No French name was set, so the prefix stands alone. It clashes with nothing in the open
    // document and gets no star.
    EXPECT_EQ(reg->GetBezeichnung(jxLtFr), QStringLiteral("Neu-"));
    EXPECT_EQ(geladen.Farbenliste()->GetFarbname(0), QStringLiteral("Neu-Hausfarbe*"));
}

TEST_F(DocumentFileTest, CarriedMembersAndFontsSurviveASave) {
    TVsk6DesignerBaseObject doc;
    Fill(doc, false);
    const QString file = Path(QStringLiteral("doc.jxg"));
    doc.SaveToFile(file, false);
    // another tool adds fonts, the calculation presets and a font replacement
    QMap<QString, QByteArray> extra;
    for (int n = 1; n <= 20; ++n) extra.insert(QString::number(n) + QStringLiteral(".cfn"), "font " + QByteArray::number(n));
    extra.insert(QStringLiteral("vsk6viewerhkkb_KundeA.dat"), "preset A");
    extra.insert(QStringLiteral("vsk6viewerhkkb_KundeF.dat"), "preset F");
    extra.insert(QStringLiteral("fontersatz.dat"), "Arial=Liberation Sans\r\n");
    ChangeArchive(file, [&](TMembers &members) {
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) members.emplace_back(it.key(), it.value());
    });

    TVsk6DesignerBaseObject back;
    back.LoadFromFile(file);
    // The two preset members are also offered as a list after loading, the one ending in A first.
    ASSERT_EQ(back.FormelvorgabenList().size(), 2u);
    EXPECT_EQ(back.FormelvorgabenList()[0]->data(), QByteArray("preset A"));
    back.SaveToFile(file, false);
    const QStringList names = UnzipNames(file);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_TRUE(names.contains(it.key()));
        EXPECT_EQ(UnzipMember(file, it.key()), it.value());
    }
    // The map put the fonts into the archive sorted as text, where "9.cfn" comes after "20.cfn".
    // Finding 20 at the very end shows that the save writes them by number and behind the other
    // members.
    EXPECT_EQ(names.last(), QStringLiteral("20.cfn"));
    // nothing was written into the folder but the file and its backup
    const QStringList others = OtherFiles({QStringLiteral("doc.jxg")});
    ASSERT_EQ(others.size(), 1);
    EXPECT_TRUE(others.first().startsWith(QStringLiteral("doc.jxg.bak")));

    // The replacement table is read from the archive by a call of its own. Its one line becomes
    // entry 1 of the page's table, with the part after the equals sign as the new font.
    back.LoadFontErsatzZuordnung(file);
    EXPECT_EQ(back.Seitenliste()->ContObjectByIndex(0)->FontErsatzErsetzenMit(1), QStringLiteral("Liberation Sans"));
}

TEST_F(DocumentFileTest, FontOperations) {
    TVsk6DesignerBaseObject doc;
    const QString quelle = Path(QStringLiteral("quelle.jxg"));
    const QString ziel = Path(QStringLiteral("ziel.jxg"));
    doc.SaveToFile(quelle, false);
    doc.SaveToFile(ziel, false);
    ChangeArchive(quelle, [](TMembers &members) {
        members.emplace_back(QStringLiteral("3.cfn"), "drei");
        members.emplace_back(QStringLiteral("17.cfn"), "siebzehn");
    });
    // Noted before copying, so the check can show that the fonts were added behind the old members
    // and nothing else moved.
    const QStringList zielVorher = UnzipNames(ziel);

    // A missing target gives false; it is not created by the call.
    EXPECT_FALSE(TVsk6DesignerBaseObject::CopyFontFilesInZip(quelle, Path(QStringLiteral("fehlt.jxg"))));
    EXPECT_TRUE(TVsk6DesignerBaseObject::CopyFontFilesInZip(quelle, ziel));
    EXPECT_EQ(UnzipNames(ziel), zielVorher + Strs({"3.cfn", "17.cfn"}));
    EXPECT_EQ(UnzipMember(ziel, QStringLiteral("17.cfn")), QByteArray("siebzehn"));

    // extracting keeps files that are there; bytes that are no font are not registered
    const QString fonts = Path(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    WriteBytes(fonts + QStringLiteral("/3.cfn"), "alt");
    // The result is false as soon as one font was not written, but the others are still extracted:
    // 3.cfn keeps its old bytes and 17.cfn is new.
    EXPECT_FALSE(TVsk6DesignerBaseObject::UnzipFontFiles(quelle, fonts)); // 3.cfn was there
    EXPECT_EQ(FileBytes(fonts + QStringLiteral("/3.cfn")), QByteArray("alt"));
    EXPECT_EQ(FileBytes(fonts + QStringLiteral("/17.cfn")), QByteArray("siebzehn"));
    // Succeeds although the members hold no usable font data; it is the missing file in the next
    // line that gives false.
    EXPECT_TRUE(TVsk6DesignerBaseObject::LoadFontRessourceFromFile(quelle));
    EXPECT_FALSE(TVsk6DesignerBaseObject::LoadFontRessourceFromFile(ziel + QStringLiteral(".fehlt")));
}

TEST_F(DocumentFileTest, SavingThroughALinkReplacesTheFileItNames) {
    TVsk6DesignerBaseObject doc;
    Fill(doc, false);
    const QString echt = Path(QStringLiteral("echt.jxg"));
    const QString link = Path(QStringLiteral("link.jxg"));
    doc.SaveToFile(echt, false);
    ASSERT_TRUE(QFile::link(echt, link));
    // The page makes the second save differ from the first, so the number of pages tells which
    // file received it.
    doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Neu"));
    doc.SaveToFile(link, false);
    // Replacing works by putting a new file in the place of the old. Done at the link's own path,
    // that would turn the link into a file and leave the real one with its two pages; with the
    // link followed, the real file has three.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    TVsk6DesignerBaseObject back;
    back.LoadFromFile(echt);
    EXPECT_EQ(back.Seitenliste()->Count(), 3);
}

TEST_F(DocumentFileTest, AlternativeSf6ArchiveSuppliesTheCatalogue) {
    TVsk6DesignerBaseObject doc;
    Fill(doc);
    const QString file = Path(QStringLiteral("doc.jxg"));
    doc.SaveToFile(file, false);
    // A second catalogue with another manufacturer code, so the code found after loading tells
    // which source the address came from.
    Tvsk6Dataobject anderer;
    Tvsk6DataAdresse *adresse = anderer.Adressliste().AddAdresse();
    adresse->SetHerstellerCode(QStringLiteral("XYZ"));
    adresse->SetLand(QStringLiteral("CH"));
    const QString sf6 = Path(QStringLiteral("anderer.zip"));
    TSf6Files::SaveDataobjectToSf6ZIP(anderer, TSf6Files::TSaveOptionsRec::DocumentSave(anderer), sf6);

    struct Case {
        QString alt;
        bool nurPreise;
        const char *code;
        bool alternativ;
    };
    // The whole catalogue from the other archive gives its address. With prices alone the
    // document's own address stays, but the flag still says that alternative prices are used. A
    // missing archive is no error: the document's catalogue is loaded and the flag is false.
    for (const Case &c : {Case{sf6, false, "XYZ", true}, Case{sf6, true, "ABC", true},
                          Case{Path(QStringLiteral("fehlt.zip")), false, "ABC", false}}) {
        SCOPED_TRACE(c.alt.toStdString() + (c.nurPreise ? " prices" : ""));
        TVsk6DesignerBaseObject back;
        back.LoadFromFile(file, false, c.alt, c.nurPreise);
        ASSERT_EQ(back.OwnVsk6Dataobject()->Adressliste().Count(), 1);
        EXPECT_EQ(back.OwnVsk6Dataobject()->Adressliste().FirstAdresseObject()->HerstellerCode(),
                  QString::fromLatin1(c.code));
        EXPECT_EQ(back.AlternativePreiseVerwendet(), c.alternativ);
        // Pages come from the document in each case, since the other archive supplies nothing but
        // catalogue data.
        EXPECT_EQ(back.Seitenliste()->Count(), 2);
    }
}
