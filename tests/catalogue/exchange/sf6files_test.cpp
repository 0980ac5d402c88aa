// The SF6 archive: tables, members, encodings, the alternative prices and
// the file-name helpers.

#include "sf6test.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/types/sf6lens.h"
#include "foundation/exceptions.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"
#include "foundation/ziparchive.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

// TSf6Table keeps its lines sorted and unique by default, comparing without regard to case. From
// b2, A1, a1, B1, c, b1 the lines a1 and b1 are dropped because A1 and B1 came before them.
TEST(Sf6Table, SortsAndDropsDuplicatesIgnoringCase) {
    TSf6Table table;
    for (const char *line : {"b2", "A1", "a1", "B1", "c", "b1"}) table.Add(QString::fromLatin1(line));
    // Of lines equal but for case the first one added stays.
    EXPECT_EQ(table.Lines(), L({"A1", "B1", "b2", "c"}));
    // Adding after Lines() has been read must put the table in order again: a0 comes before A1,
    // since case is ignored and 0 sorts before 1.
    table.Add(QStringLiteral("a0"));
    EXPECT_EQ(table.Lines().first(), QStringLiteral("a0"));

    // With false the table neither sorts nor drops lines, so the second z stays. Tables whose line
    // order carries meaning depend on this.
    TSf6Table plain(false);
    for (const char *line : {"z", "a", "z"}) plain.Add(QString::fromLatin1(line));
    EXPECT_EQ(plain.Lines(), L({"z", "a", "z"}));
}

// The line order is QString's order ignoring case, also where letters meet
// signs between "Z" and "a", umlauts, lengths and characters outside the BMP.
TEST(Sf6Table, LineOrderIsQStringsOrderIgnoringCase) {
    // The signs [, _ and ` lie between Z and a, so their place depends on whether letters are
    // folded to upper or to lower case. A comparison folding the wrong way would put _ on the
    // other side of a. The empty string checks the shortest input, and the last two words take two
    // UTF-16 units per character.
    const QStringList words = {QString(),           QStringLiteral("a"),        QStringLiteral("A"),
                               QStringLiteral("_"),  QStringLiteral("["),        QStringLiteral("`"),
                               QStringLiteral("ab"), QStringLiteral("aB_"),      QStringLiteral("AB1"),
                               QStringLiteral("z"),  QStringLiteral("Ä"),        QStringLiteral("ä"),
                               QStringLiteral("äb"), QStringLiteral("ÄB"),       QStringLiteral("ß"),
                               QStringLiteral("€"),  QStringLiteral("a\u00e9"), QStringLiteral("A\u00c9x"),
                               QStringLiteral("\U0001D400"), QStringLiteral("\U0001D41A")};
    // Both functions promise no more than a negative, zero or positive result, so the signs are
    // compared and not the values. The 20 words give 400 pairs, covering both directions and each
    // word against itself.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const QString &a : words)
        for (const QString &b : words)
            EXPECT_EQ(sign(TSf6Table::CompareLines(a, b)), sign(QString::compare(a, b, Qt::CaseInsensitive)))
                << qPrintable(a) << " / " << qPrintable(b);
}

// The sort through prefix keys gives the plain stable sort's order: lines
// equal but for case keep their order, lines alike in their first 24
// characters, umlauts and characters outside the BMP included.
TEST(Sf6Table, SortIsTheStableSortByLineOrder) {
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    std::mt19937 random(11);
    const QStringList parts = {QStringLiteral("GL0001"), QStringLiteral("gl0001"), QStringLiteral("65   "),
                               QStringLiteral("6570E"),  QStringLiteral("0102"),   QStringLiteral("000"),
                               QStringLiteral("Ä"),      QStringLiteral("ä"),      QStringLiteral("_"),
                               QStringLiteral("\U0001D400"), QStringLiteral("z"), QString()};
    // Round 0 draws from the first six parts, which are plain ASCII. Round 1 draws from all
    // twelve, adding umlauts, a character outside the BMP and the empty part, so that lines also
    // differ widely in length.
    for (int round = 0; round < 2; ++round) {
        QStringList lines;
        for (int i = 0; i < 400; ++i) {
            QString line;
            // Six parts of three to six characters make lines of 18 to 36 characters in round 0.
            // Few parts to choose from means that many lines begin alike, which forces the sort to
            // look beyond its prefix key.
            for (int k = 0; k < 6; ++k) line += parts[random() % (round == 0 ? 6 : parts.size())];
            lines << line;
        }
        QStringList expected = lines;
        // The stable sort is the yardstick. Since QStringList compares with case, the check below
        // also notices two lines that are equal but for case and have changed places.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const QString &a, const QString &b) { return TSf6Table::CompareLines(a, b) < 0; });
        TSf6Table::SortLines(lines);
        EXPECT_EQ(lines, expected);
    }
    // Lines grouped by their codes in ascending order (each code's lines are
    // sorted on their own), and the same with one group out of place; a
    // sorted table drops what std::unique drops after the stable sort.
    const QStringList codes = {QStringLiteral("AB0001"), QStringLiteral("ab0001"), QStringLiteral("ab0002"),
                               QStringLiteral("GL0001"), QStringLiteral("\u00c4B0001"), QStringLiteral("\u00e4b0002")};
    // The first two codes are equal but for case, so their groups belong together and may not be
    // sorted as separate blocks. In ascending order the remaining codes follow with no step back.
    for (const bool inOrder : {true, false}) {
        QStringList lines;
        for (int c = 0; c < codes.size(); ++c) {
            // Out of order, the list is rotated by three: the groups start at GL0001, run through
            // the two umlaut codes and then step back to AB0001. A sort that trusted the grouping
            // without checking it would leave that step in the result.
            const QString &code = codes[inOrder ? c : (c + 3) % codes.size()];
            for (int i = 0; i < 60; ++i) {
                QString line = code;
                for (int k = 0; k < 4; ++k) line += parts[random() % parts.size()];
                lines << line;
                // now and then a line equal to the one before but for case
                if (i % 10 == 0) lines << line.toLower();
            }
        }
        QStringList expected = lines;
        const auto byText = [](const QString &a, const QString &b) { return TSf6Table::CompareLines(a, b) < 0; };
        std::stable_sort(expected.begin(), expected.end(), byText);
        QStringList sorted = lines;
        TSf6Table::SortLines(sorted);
        EXPECT_EQ(sorted, expected) << inOrder;
        // std::unique compares neighbours, so it has to follow the sort. It keeps the first of
        // each run, which after a stable sort is the line added first, the same one the table
        // keeps.
        expected.erase(std::unique(expected.begin(), expected.end(),
                                   [](const QString &a, const QString &b) { return TSf6Table::CompareLines(a, b) == 0; }),
                       expected.end());
        TSf6Table table;
        table.SetLines(lines);
        EXPECT_EQ(table.Lines(), expected) << inOrder;
        // Makes sure the input did hold duplicates. Without them the comparison above would say
        // nothing about dropping lines.
        EXPECT_LT(expected.size(), lines.size());
    }
}

TEST(Sf6Table, WritesWindows1252WithCrLfAndReadsEveryEncoding) {
    TSf6Table table;
    table.Add(QStringLiteral("\u00e4\u20ac"));
    // The omega line stays second although "?x" would sort before the umlaut line: the order comes
    // from the Unicode text, and the replacement happens when the bytes are written. The euro sign
    // has a place in Windows-1252, byte 80 hex.
    table.Add(QStringLiteral("\u03a9x"));
    // Characters Windows-1252 lacks become "?".
    EXPECT_EQ(table.Encoded(), QByteArray("\xe4\x80\r\n?x\r\n"));

    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // CR LF, LF and CR each end a line, also when mixed, and a sorted table drops empty lines. A
    // byte order mark selects UTF-8 or UTF-16; without one the bytes are read as Windows-1252. The
    // UTF-16 case gives its length of 8 because a plain char pointer would end at the first zero
    // byte. One literal is split in two so that the letter b is not read as part of the hex
    // escape.
    const Case cases[] = {
        {QByteArray("b\r\na\nc\rd"), L({"a", "b", "c", "d"})},
        {QByteArray("a\r\n\r\nb\r\n"), L({"a", "b"})},
        {QByteArray("\xef\xbb\xbf\xc3\xa4\r\n"), {QStringLiteral("\u00e4")}},
        {QByteArray("\xef\xbb\xbf" "b\r\n\r\na\rc\n"), L({"a", "b", "c"})},
        {QByteArray("\xff\xfe\xe4\x00\r\x00\n\x00", 8), {QStringLiteral("\u00e4")}},
        {QByteArray("\xfc"), {QStringLiteral("\u00fc")}},
    };
    for (const Case &c : cases) {
        TSf6Table read;
        read.SetEncoded(c.bytes);
        EXPECT_EQ(read.Lines(), c.lines) << c.bytes.toHex().toStdString();
    }
    // The change notes keep empty lines and their order.
    TSf6Table notes(false);
    notes.SetEncoded(QByteArray("b\r\n\r\na\r\n"));
    EXPECT_EQ(notes.Lines(), L({"b", "", "a"}));
    // Read from the left: CR LF ends an empty line, CR ends b, CR LF ends another empty line and
    // CR ends a. The line end after the last text adds no further empty line.
    notes.SetEncoded(QByteArray("\r\nb\r\r\na\r"));
    EXPECT_EQ(notes.Lines(), L({"", "b", "", "a"}));
    // LF followed by CR counts as two line ends, unlike CR LF, so an empty line follows the text.
    notes.SetEncoded(QByteArray("\n\xe4\x80\n\r"));
    EXPECT_EQ(notes.Lines(), QStringList({QString(), QStringLiteral("\u00e4\u20ac"), QString()}));
    // The mark is removed before the lines are split, otherwise the first line would not be empty.
    // The last line has no line end and is still kept.
    notes.SetEncoded(QByteArray("\xef\xbb\xbf\r\nb\r\r\n\xc3\xa4"));
    EXPECT_EQ(notes.Lines(), QStringList({QString(), QStringLiteral("b"), QString(), QStringLiteral("\u00e4")}));
}

TEST(Sf6Archive, WritesSeventeenMembersInFixedOrder) {
    // The export needs an address and raises without one, so the otherwise empty catalogue gets
    // one.
    auto root = NewRoot();
    root->Adressliste().AddAdresse();
    const TIndependentRead read = ReadIndependently(Export(*root));
    QStringList expected;
    // The number after the name is the ZIP compression method, and 8 stands for deflate. Comparing
    // whole lists checks the names, their order and the method in one step.
    for (const QString &name : TSf6Files::MemberNames()) expected << name + QStringLiteral(" 8");
    EXPECT_EQ(read.NamesAndMethods, expected);
    EXPECT_EQ(LinesOf(read.Members.value(QStringLiteral("Head.dat"))).size(), 49);
    EXPECT_EQ(LinesOf(read.Members.value(QStringLiteral("OrderOptionsNames.Dat"))).size(), 141);
    // A catalogue without lenses still writes the member, with no content. The head and the order
    // option names have their full number of lines even here.
    EXPECT_TRUE(read.Members.value(QStringLiteral("LensType.Dat")).isEmpty());
}

TEST(Sf6Archive, WritingReplacesMembersOfTheSameName) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        TZipArchive zip;
        zip.Open(&buffer, TZipMode::zmWrite);
        // The old member differs in case from Head.dat. It has to be found without regard to case,
        // or the archive would end up with two heads.
        zip.Add(QByteArray("old"), QStringLiteral("HEAD.DAT"));
        zip.Add(QByteArray("document"), QStringLiteral("page.xml"));
        TSf6Files files;
        files.HeadDat.Add(QStringLiteral("new"));
        files.SaveSf6StringsToZip(zip);
        // The buffer is looked at after Close, because a ZIP archive ends with its directory and
        // cannot be read before that is written.
        zip.Close();
    }
    const QMap<QString, QByteArray> members = MembersOf(buffer.data());
    // The 17 SF6 members and page.xml. HEAD.DAT has given way to Head.dat, while a foreign member
    // is left as it was.
    EXPECT_EQ(members.size(), 18);
    EXPECT_FALSE(members.contains(QStringLiteral("HEAD.DAT")));
    EXPECT_EQ(members.value(QStringLiteral("Head.dat")), QByteArray("new\r\n"));
    EXPECT_EQ(members.value(QStringLiteral("page.xml")), QByteArray("document"));
}

TEST(Sf6Archive, ReadsBaseCurveAliasAndDropsDuplicateLines) {
    QMap<QString, QByteArray> members = FixtureMembers(QStringLiteral("basic"));
    const QByteArray curves = members.take(QStringLiteral("BaseCurve.Dat"));
    // The curves are stored under the other accepted member name and doubled in lower case. The
    // copies are equal but for case, so the table keeps the first spelling and its lines match the
    // original member.
    members.insert(QStringLiteral("LensBaseCurves.Dat"), curves + curves.toLower());
    members.remove(QStringLiteral("Combination.Dat"));
    QByteArray zipBytes = ZipOf(members);
    QBuffer buffer(&zipBytes);
    buffer.open(QIODevice::ReadOnly);
    TZipArchive zip;
    zip.Open(&buffer, TZipMode::zmRead);
    TSf6Files files;
    files.LoadSf6StringsFromZip(zip);
    EXPECT_EQ(files.BaseCurveDat.Lines(), LinesOf(curves));
    // Every table of a missing member stays empty.
    EXPECT_EQ(files.CombinationDat.Count(), 0);
}

TEST(Sf6Archive, AlternativePricesReplaceOnlyFieldKindsAndPriceMembers) {
    TSf6Files empty;
    TZipArchive none;
    // The archive passed here was not opened. The expected error is the one about the loading
    // order, so an empty main list is noticed before the archive matters.
    EXPECT_THROW_MSG(empty.LoadSf6StringsFromAltPreisZip(none), EjxException,
                     QStringLiteral("\r\n\r\nTSf6Files.LoadSf6StringsFromAltPreisZip\r\n\r\n"
                                    "Alternativpreise müssen NACH der Hauptpreisliste geladen werden\r\n\r\n"));

    const QMap<QString, QByteArray> main = FixtureMembers(QStringLiteral("basic"));
    QMap<QString, QByteArray> alt;
    TSf6DataHead altHead;
    // The third field is not filled. Further down this is why the catalogue has no designation
    // with id 3, while id 1 takes the kind of the first field.
    altHead.Preisfeldtyp = {pftEmpfVk, pftListenEk, pftNichtGefuellt, pftBonusEk, pftHwl};
    altHead.Herstellername = QStringLiteral("Anderer Name");
    TStringList altHeadLines;
    Sf6DataHeadToStrings(altHead, altHeadLines);
    alt.insert(QStringLiteral("Head.dat"), altHeadLines.Text().toLatin1());
    alt.insert(QStringLiteral("LensPrice.Dat"), QByteArray("GL100165   0100000000099\r\n"));

    QTemporaryDir dir;
    const QString mainName = dir.filePath(QStringLiteral("main.zip"));
    const QString altName = dir.filePath(QStringLiteral("alt.zip"));
    // Each QFile goes out of scope at the end of its pass, which writes and closes it before the
    // archives are opened.
    for (const auto &[name, members] : {std::pair{mainName, main}, std::pair{altName, alt}}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ZipOf(members));
    }
    TZipArchive mainZip;
    mainZip.Open(mainName, TZipMode::zmRead);
    TZipArchive altZip;
    altZip.Open(altName, TZipMode::zmRead);
    TSf6Files files;
    files.LoadSf6StringsFromZip(mainZip);
    // The main list has to be loaded first. After that the field kinds come from the alternative
    // head, but the manufacturer name stays that of the main list.
    files.LoadSf6StringsFromAltPreisZip(altZip);
    TSf6DataHead head;
    Sf6StringsToDataHead(head, TStringList(files.HeadDat.Lines()));
    EXPECT_EQ(head.Preisfeldtyp, altHead.Preisfeldtyp);
    EXPECT_EQ(head.Herstellername, QStringLiteral("Testhersteller"));
    EXPECT_EQ(files.LensPriceDat.Lines(), L({"GL100165   0100000000099"}));
    // The alternative archive has no OptionsPrice.Dat. The table is emptied and does not keep the
    // main list's prices, so the two price lists do not mix.
    EXPECT_EQ(files.OptionsPriceDat.Count(), 0);
    EXPECT_EQ(files.LensTypeDat.Lines(), LinesOf(main.value(QStringLiteral("LensType.Dat"))));

    // The class function: prices of the alternative archive in the catalogue.
    auto root = NewRoot();
    QStringList errors;
    ASSERT_TRUE(TSf6Files::LoadSf6ZIPAltPriceToDataobject(*root, mainName, &errors, altName));
    EXPECT_EQ(root->Preisbezeichnungsliste().PreisbezeichnungObjectById(1)->Preisfeldtyp(), pftEmpfVk);
    EXPECT_EQ(root->Preisbezeichnungsliste().PreisbezeichnungObjectById(3), nullptr);
    errors.clear();
    // With the main archive present and the alternative one missing, the load fails and the
    // message names the alternative file.
    EXPECT_FALSE(TSf6Files::LoadSf6ZIPAltPriceToDataobject(*root, mainName, &errors, altName + u'x'));
    EXPECT_EQ(errors, QStringList({QStringLiteral("Datei nicht gefunden: ") + altName + u'x'}));

    // over an archive already open, which stays open for the caller
    auto fromOpen = NewRoot();
    TZipArchive offen;
    offen.Open(mainName, TZipMode::zmRead);
    errors.clear();
    ASSERT_TRUE(TSf6Files::LoadSf6ZIPAltPriceToDataobject(*fromOpen, offen, &errors, altName));
    EXPECT_EQ(fromOpen->Preisbezeichnungsliste().PreisbezeichnungObjectById(1)->Preisfeldtyp(), pftEmpfVk);
    EXPECT_EQ(fromOpen->Preisbezeichnungsliste().PreisbezeichnungObjectById(3), nullptr);
    // Reading a member after the load shows that the function did not close an archive the caller
    // had opened.
    EXPECT_FALSE(offen.Read(offen.IndexOf(TSf6Files::MemberNames()[0])).isEmpty());
}

TEST(Sf6Archive, MissingOrDamagedArchiveLeavesTheCatalogue) {
    auto root = NewRoot();
    Import(*root, ZipOf(FixtureMembers(QStringLiteral("basic"))));
    const QByteArray before = root->SaveToXmlBytes();

    QStringList errors;
    EXPECT_FALSE(TSf6Files::LoadSf6ZIPToDataobject(*root, QStringLiteral("/nonexistent/x.zip"), &errors));
    EXPECT_EQ(errors, QStringList({QStringLiteral("Datei nicht gefunden: /nonexistent/x.zip")}));
    // The error list is optional: with nullptr the failure is reported through the return value
    // alone.
    EXPECT_FALSE(TSf6Files::LoadSf6ZIPToDataobject(*root, QStringLiteral("/nonexistent/x.zip"), nullptr));

    QByteArray damaged = ZipOf(FixtureMembers(QStringLiteral("basic")));
    // XOR with a value other than zero is certain to change the byte, whatever it was. The archive
    // keeps its length, so this damage differs from a truncated file.
    damaged[damaged.size() / 3] = char(damaged[damaged.size() / 3] ^ 0x55);
    QTemporaryDir dir;
    // The second case starts with the signature of a ZIP entry but has no directory, so a check of
    // the first bytes alone would accept it.
    for (const QByteArray &bytes : {damaged, QByteArray("PK\x03\x04 no archive")}) {
        const QString name = dir.filePath(QStringLiteral("damaged.zip"));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closed by hand because f is still in scope when the archive is loaded, and buffered
        // bytes might not be in the file yet.
        f.close();
        errors.clear();
        EXPECT_FALSE(TSf6Files::LoadSf6ZIPToDataobject(*root, name, &errors));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Das SF6-Archiv ist beschädigt"))) << errors[0].toStdString();
        EXPECT_EQ(EnglishLibraryText(errors[0]), QString()) << errors[0].toStdString();
        EXPECT_EQ(root->SaveToXmlBytes(), before);
    }
}

TEST(Sf6Archive, ArchiveWithoutHeadIsRefusedAndLeavesTheCatalogue) {
    auto root = NewRoot();
    Import(*root, ZipOf(FixtureMembers(QStringLiteral("basic"))));
    const QByteArray before = root->SaveToXmlBytes();

    QMap<QString, QByteArray> headless = FixtureMembers(QStringLiteral("basic"));
    headless.remove(QStringLiteral("Head.dat"));
    // The whole catalogue, one folder down.
    const QMap<QString, QByteArray> basicMembers = FixtureMembers(QStringLiteral("basic"));
    QMap<QString, QByteArray> inFolder;
    for (auto it = basicMembers.begin(); it != basicMembers.end(); ++it)
        inFolder.insert(QStringLiteral("katalog/") + it.key(), it.value());
    // Four ways to have no head at the top level: a foreign file, a catalogue lacking just the
    // head, a whole catalogue inside a folder, and an archive without members.
    const QMap<QString, QByteArray> cases[] = {
        {{QStringLiteral("liesmich.txt"), QByteArray("kein Katalog\r\n")}},
        headless,
        inFolder,
        {},
    };
    // The part of the message shared by both ways of loading. A file is introduced by its name, a
    // stream by "Das Archiv", since it has no name to show.
    const QString refusal = QStringLiteral(
        " enthält keine SF6-Daten: der Bestandteil \"Head.dat\" fehlt. Die SF6-Dateien müssen in der obersten Ebene "
        "des Archivs liegen, nicht in einem Unterordner.");
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("katalog.zip"));
    for (const QMap<QString, QByteArray> &members : cases) {
        SCOPED_TRACE(members.keys().join(u' ').toStdString());
        QByteArray bytes = ZipOf(members);
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QStringList errors;
        EXPECT_FALSE(TSf6Files::LoadSf6ZIPToDataobject(*root, name, &errors));
        EXPECT_EQ(errors, QStringList{QStringLiteral("Die Datei \"") + name + QLatin1Char('"') + refusal});
        EXPECT_EQ(root->SaveToXmlBytes(), before);

        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        errors.clear();
        EXPECT_FALSE(TSf6Files::LoadSf6ZIPStreamToDataobject(*root, stream, &errors));
        EXPECT_EQ(errors, QStringList{QStringLiteral("Das Archiv") + refusal});
        EXPECT_EQ(root->SaveToXmlBytes(), before);
    }

    // The head alone is a catalogue: its address without lenses or coatings.
    Import(*root, ZipOf({{QStringLiteral("HEAD.DAT"), basicMembers.value(QStringLiteral("Head.dat"))}}));
    // HEAD.DAT is found in capitals too. The root still held the basic catalogue, so a lens count
    // of 0 also shows that an import replaces the old content and does not add to it.
    EXPECT_EQ(root->Adressliste().Count(), 1);
    EXPECT_EQ(root->Glasliste().Count(), 0);
}

// Month and day are padded to two digits, so 5 March 2024 becomes 20240305. An extra part goes
// before the .zip ending, and an empty one leaves no dot behind. Going back, the first three parts
// are returned, while a name not built this way comes back unchanged.
TEST(Sf6Archive, FileNameHelpers) {
    EXPECT_EQ(TSf6Files::ZipFileName(QStringLiteral("TST"), QStringLiteral("01"), QStringLiteral("Deutsch"),
                                     QStringLiteral("DE"), EncodeDate(2024, 3, 5), 7, QString()),
              QStringLiteral("TST-01-Deutsch-DE-20240305-7.zip"));
    EXPECT_EQ(TSf6Files::ZipFileName(QStringLiteral("TST"), QStringLiteral("01"), QStringLiteral("Deutsch"),
                                     QStringLiteral("DE"), EncodeDate(2024, 3, 5), 7, QStringLiteral("alt")),
              QStringLiteral("TST-01-Deutsch-DE-20240305-7.alt.zip"));
    EXPECT_EQ(TSf6Files::GetHerstellerCodeSubCodeLandPartFromFileName(
                  QStringLiteral("TST-01-Deutsch-DE-20240305-7.zip")),
              QStringLiteral("TST-01-Deutsch"));
    EXPECT_EQ(TSf6Files::GetHerstellerCodeSubCodeLandPartFromFileName(QStringLiteral("archiv.zip")),
              QStringLiteral("archiv.zip"));
}

} // namespace
