// The control-data lines and the export file.

#include "printtestutil.h"

#include "app/print/controldata.h"

#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/filesizelimit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Mapper = TDesiCorvellaXfdfFieldmapper;

namespace {
// Checks the control-data text from single entries up to the exported bytes. GlasEntry and
// OptionEntry build the part after the key, ControlLine puts the key in front, and PrepareList
// must set up a list before lines are added and SaveToFile writes it. The codes here mix blanks
// with a padded Y, so the expected texts show that blanks are skipped and the rest trimmed.
const QStringList kXY = {QStringLiteral("X"), QString(), QStringLiteral(" Y "), QString(), QString()};
} // namespace

// The key appears twice, as K1=YK1. A last number of 0 leaves out its part, while 7 gives l7; a 0
// before it is still written, as C0.
TEST(ControlData, LensEntries) {
    EXPECT_EQ(Mapper::ControlLine(QStringLiteral("K1"),
                                  Mapper::GlasEntry(QStringLiteral(" ABC "), QStringLiteral("65   "), 3, 0, 0, kXY)),
              QStringLiteral("K1=YK1.LABC.D65.S3.C0.OX.OY"));
    EXPECT_EQ(Mapper::GlasEntry(QStringLiteral("ABC"), QStringLiteral("70"), 12, 4, 7, {}),
              QStringLiteral("LABC.D70.S12.C4.l7"));
}

// Each code left gets a group of its own with the same T and M parts, joined by a plus sign.
TEST(ControlData, OptionEntries) {
    EXPECT_EQ(Mapper::ControlLine(QStringLiteral("K2"),
                                  Mapper::OptionEntry(kXY, QString(), emKunststoff, bemEgal, bstSphaerisch)),
              QStringLiteral("K2=YK2.OX.T1.M2+OY.T1.M2"));
    // bemEgal leaves out the U part; the other two values give U1 and U2.
    struct Case {
        Tvsk6Material material;
        Tvsk6BeschichtungEinMehr einMehr;
        Tvsk6BeschichtungSphTor sphTor;
        const char *expected;
    } cases[] = {{emSilikat, bemEinstaerken, bstTorisch, "OX.GABC.T2.U1.M1"},
                 {emPolycarbonat, bemMehrstaerken, bstSphaerisch, "OX.GABC.T1.U2.M4"},
                 {emTrivex, bemEgal, bstTorisch, "OX.GABC.T2.M8"}};
    for (const Case &c : cases)
        EXPECT_EQ(Mapper::OptionEntry({QStringLiteral("X")}, QStringLiteral(" ABC"), c.material, c.einMehr, c.sphTor),
                  QString::fromLatin1(c.expected));
}

TEST(ControlData, InvalidOptionValuesRaise) {
    const QStringList codes{QStringLiteral("X")};
    // Returns an empty text when nothing was raised, so a missing exception fails the comparison
    // too.
    const auto message = [&](auto call) {
        try {
            call();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { Mapper::OptionEntry(codes, {}, emegal, bemEgal, bstSphaerisch); }),
              QStringLiteral("TDesiCorvellaXfdfFieldmapper.OptionEntry -> aMeaterial ungueltig"));
    EXPECT_EQ(message([&] { Mapper::OptionEntry(codes, {}, emSilikat, bemEgal, bstEgal); }),
              QStringLiteral("TDesiCorvellaXfdfFieldmapper.OptionEntry -> aSphTor ungueltig"));
    EXPECT_EQ(message([&] {
                  // bemEgal is accepted, so a bad value has to be forced by a cast.
                  Mapper::OptionEntry(codes, {}, emSilikat, static_cast<Tvsk6BeschichtungEinMehr>(7), bstTorisch);
              }),
              QStringLiteral("TDesiCorvellaXfdfFieldmapper.OptionEntry -> aEinMehrstaerken ungueltig"));
}

TEST(ControlData, FileIsSortedOnceEachInWindows1252) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("steuer.txt"));
    TStringList lines;
    // Five lines go in and three come out: the k1 line and the repeated K1 count as duplicates,
    // and the spelling added first stays. Ä sorts before K although its byte, C4, is the higher
    // one.
    Mapper::PrepareList(lines);
    lines.Add(QStringLiteral("K2=YK2.OX.T1.M2+OY.T1.M2"));
    lines.Add(QStringLiteral("K1=YK1.LABC.D65.S3.C0.OX.OY"));
    lines.Add(QStringLiteral("k1=yk1.labc.d65.s3.c0.ox.oy"));
    lines.Add(QStringLiteral("Ä=YÄ.OX.T1.M2"));
    lines.Add(QStringLiteral("K1=YK1.LABC.D65.S3.C0.OX.OY"));
    Mapper::SaveToFile(lines, name);
    EXPECT_EQ(FileBytes(name),
              QByteArray("\xC4=Y\xC4.OX.T1.M2\r\nK1=YK1.LABC.D65.S3.C0.OX.OY\r\nK2=YK2.OX.T1.M2+OY.T1.M2\r\n"));
}

TEST(ControlData, UnwritableTextLeavesTheFileAlone) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("steuer.txt"));
    {
        // The inner block closes the file, so its bytes are on disk before the export runs.
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt\r\n");
    }
    TStringList lines;
    Mapper::PrepareList(lines);
    lines.Add(QStringLiteral("K\u20AC=YK.OX"));
    // Windows-1252 has the euro sign, as byte 80, but not this character; one such line fails the
    // whole export.
    lines.Add(QStringLiteral("K\u4E00=YK.OX"));
    EXPECT_THROW(Mapper::SaveToFile(lines, name), Exception);
    EXPECT_EQ(FileBytes(name), QByteArray("alt\r\n"));
    EXPECT_THROW(Mapper::SaveToFile(lines, dir.filePath(QStringLiteral("fehlt/steuer.txt"))), Exception);

    // On a full disk the previous export stays, and the error says so.
    lines.Delete(lines.IndexOf(QStringLiteral("K\u4E00=YK.OX")));
    // Only the euro line is left, so this failure comes from the size limit and not from the
    // encoding.
    const QString message = ErrorUnderSizeLimit(0, [&] { Mapper::SaveToFile(lines, name); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Exportdatei kann nicht geschrieben werden:\r\n") + name))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("unverändert"))) << message.toStdString();
    EXPECT_EQ(FileBytes(name), QByteArray("alt\r\n"));
    // The same list now replaces the old file.
    Mapper::SaveToFile(lines, name);
    EXPECT_EQ(FileBytes(name), QByteArray("K\x80=YK.OX\r\n"));
}
