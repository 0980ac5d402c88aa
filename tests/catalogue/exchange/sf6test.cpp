/*
 * Moves SF6 archives between disk, memory and the catalogue model for the exchange tests. Fixture
 * folders become member maps, maps become zip bytes, and those bytes are imported into a fresh
 * root and exported again. The result can be taken apart with the project's own zip class or by a
 * Python script in a separate process, so a mistake shared by the project's writer and reader can
 * still show. Problems are recorded as non-fatal gtest failures, so a helper still returns its
 * value and the calling test runs on.
 */
#include "sf6test.h"

#include "foundation/cp1252.h"
#include "foundation/ziparchive.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QMap<QString, QByteArray> FixtureMembers(const QString &aName) {
    QMap<QString, QByteArray> members;
    const QDir dir(TestDataPath(QStringLiteral("sf6/") + aName));
    for (const QString &file : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(file));
        if (f.open(QIODevice::ReadOnly)) members.insert(file, f.readAll());
    }
    // A missing folder lists no files, so this expectation is what reveals a misspelled fixture
    // name.
    EXPECT_FALSE(members.isEmpty()) << aName.toStdString();
    return members;
}

QByteArray ZipOf(const QMap<QString, QByteArray> &aMembers) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TZipArchive zip;
    zip.Open(&buffer, TZipMode::zmWrite);
    // QMap iterates by key, so members enter the archive sorted by name, whatever order they were
    // inserted in.
    for (auto it = aMembers.begin(); it != aMembers.end(); ++it) zip.Add(it.value(), it.key());
    // A zip's central directory stands at its end, so the archive is closed before the bytes are
    // taken from the buffer.
    zip.Close();
    return buffer.data();
}

QMap<QString, QByteArray> MembersOf(const QByteArray &aZip) {
    QByteArray bytes = aZip;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TZipArchive zip;
    zip.Open(&buffer, TZipMode::zmRead);
    QMap<QString, QByteArray> members;
    for (int i = 0; i < zip.FileCount(); ++i) members.insert(zip.FileName(i), zip.Read(i));
    zip.Close();
    return members;
}

std::unique_ptr<Tvsk6Dataobject> NewRoot() {
    auto root = std::make_unique<Tvsk6Dataobject>();
    root->SetProgrammVersion(QStringLiteral("6.0.0.1"));
    root->ClearData(true);
    return root;
}

void Import(Tvsk6Dataobject &aRoot, const QByteArray &aZip) {
    QByteArray bytes = aZip;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList errors;
    const bool ok = TSf6Files::LoadSf6ZIPStreamToDataobject(aRoot, buffer, &errors);
    EXPECT_TRUE(ok) << errors.join(u'\n').toStdString();
}

QByteArray Export(Tvsk6Dataobject &aRoot) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_TRUE(TSf6Files::SaveDataobjectToSf6ZIPStream(aRoot, TSf6Files::TSaveOptionsRec::DocumentSave(aRoot),
                                                        buffer));
    return buffer.data();
}

QByteArray RoundTrip(const QByteArray &aZip) {
    auto root = NewRoot();
    Import(*root, aZip);
    return Export(*root);
}

TIndependentRead ReadIndependently(const QByteArray &aZip) {
    TIndependentRead result;
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("archive.zip"));
    QFile file(zipPath);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write the archive";
        return result;
    }
    file.write(aZip);
    file.close();
    const QString outDir = dir.filePath(QStringLiteral("members"));
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(VSK_SF6_ZIPCHECK), zipPath, outDir});
    python.waitForFinished(60000);
    const QString out = QString::fromUtf8(python.readAllStandardOutput());
    // The script's verdict is its exit code; its error output becomes the failure text.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    result.NamesAndMethods = out.split(u'\n', Qt::SkipEmptyParts);
    const QDir members(outDir);
    for (const QString &name : members.entryList(QDir::Files)) {
        QFile f(members.filePath(name));
        if (f.open(QIODevice::ReadOnly)) result.Members.insert(name, f.readAll());
    }
    return result;
}

QStringList LinesOf(const QByteArray &aMember) {
    QStringList lines = Cp1252ToString(aMember).split(QStringLiteral("\r\n"));
    // A text that ends with CR LF splits into one empty piece too many: "a\r\nb\r\n" gives "a",
    // "b" and "". Dropping one piece leaves a genuine blank last line in place.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
