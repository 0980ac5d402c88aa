// The PDF worker's copy follows Poppler's reading and drawing by hand
// (pdfrender/POPPLER.md): it holds for the Poppler it was checked against,
// which the build configures, compiles against and runs with, at the places
// the notes name.

// the core library's version, which the Qt binding's header defines too
#include <poppler-config.h>
namespace {
constexpr char kCoreHeaders[] = POPPLER_VERSION;
}
#include <Lexer.h>
#include <Stream.h>
#undef POPPLER_VERSION

#include "pdfrender/popplerint.h"

#include <poppler-version.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

TEST(PopplerVersion, IsTheOneTheCopyFollows) {
    const struct {
        const char *Where;
        QString Version;
    } found[] = {
        {"configured (pkg-config poppler)", QStringLiteral(VSK_POPPLER_CONFIGURED)},
        {"configured (pkg-config poppler-qt6)", QStringLiteral(VSK_POPPLER_QT6_CONFIGURED)},
        {"compiled against (poppler-config.h)", QString::fromLatin1(kCoreHeaders)},
        {"run (libpoppler-qt6)", Poppler::Version::string()},
    };
    for (const auto &f : found)
        EXPECT_EQ(f.Version.toStdString(), VSK_POPPLER_CHECKED)
            << "Poppler " << f.Version.toStdString() << ", " << f.Where << ", is not " VSK_POPPLER_CHECKED
            << ", the version the PDF worker's copy follows by hand: what it copies may differ from what the "
               "screen shows. Re-check every place pdfrender/POPPLER.md lists against this Poppler's sources, "
               "then name it there.";
}

// The integers the copy takes for ints are those Poppler's lexer reads as
// ints, up to the limits of int and no further.
TEST(PopplerLexer, ReadsAsIntsTheIntegersTheCopyTakesForInts) {
    for (const char *text : {"2147483639", "2147483640", "2147483647", "2147483648", "-2147483647", "-2147483648",
                             "-2147483649", "+2147483647", "0002147483647"}) {
        SCOPED_TRACE(text);
        const std::string bytes = std::string(text) + ' ';
        Lexer lexer(nullptr, new MemStream(bytes.data(), 0, Goffset(bytes.size()), Object(objNull)));
        const Object read = lexer.getObj();
        ASSERT_TRUE(read.isInt() || read.isInt64());
        EXPECT_EQ(read.isInt(), IsPopplerInt(std::strtoll(text, nullptr, 10)));
    }
}

// Each rule of the notes begins with its places in the code, up to its first
// colon: files of pdfrender/ and names in them. Each file is there, and each
// name (each part of a member with its class) a word of the files the rule
// names, else of one file of pdfrender/.
TEST(PopplerNotes, NameWhatTheCodeHolds) {
    const QString folder = QStringLiteral(VSK_SOURCE_DIR "/pdfrender/");
    QFile notes(folder + QStringLiteral("POPPLER.md"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    // a rule: a line "- " and the indented lines that follow it
    QStringList rules;
    bool inRule = false;
    for (const QString &line : QString::fromUtf8(notes.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("- "))) {
            rules << line.mid(2);
            inRule = true;
        } else if (inRule && line.startsWith(QStringLiteral("  "))) {
            rules.last() += u' ' + line.trimmed();
        } else {
            inRule = false;
        }
    }
    QHash<QString, QString> sources;
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
        QFile source(folder + file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << file.toStdString();
        sources.insert(file, QString::fromUtf8(source.readAll()));
    }
    const QRegularExpression quoted(QStringLiteral("`([^`]*)`"));
    const QRegularExpression fileName(QStringLiteral("^[a-z0-9_]+\\.(cpp|h)$"));
    const QRegularExpression codeName(QStringLiteral("^[A-Za-z_]\\w*(::[A-Za-z_]\\w*)*$"));
    int names = 0;
    for (const QString &rule : std::as_const(rules)) {
        SCOPED_TRACE(rule.toStdString());
        const qsizetype colon = rule.indexOf(QStringLiteral(": "));
        ASSERT_GT(colon, 0);
        QStringList files, inRuleNames;
        for (auto match = quoted.globalMatch(rule.left(colon)); match.hasNext();) {
            const QString place = match.next().captured(1);
            if (fileName.match(place).hasMatch()) {
                EXPECT_TRUE(sources.contains(place)) << place.toStdString();
                files << place;
            } else {
                EXPECT_TRUE(codeName.match(place).hasMatch()) << "neither a file nor a name: " << place.toStdString();
                inRuleNames << place;
            }
        }
        EXPECT_FALSE(inRuleNames.isEmpty());
        const QStringList searched = files.isEmpty() ? sources.keys() : files;
        for (const QString &name : std::as_const(inRuleNames)) {
            const bool found = std::any_of(searched.begin(), searched.end(), [&](const QString &aFile) {
                const QString text = sources.value(aFile);
                const QStringList parts = name.split(QStringLiteral("::"));
                return std::all_of(parts.begin(), parts.end(), [&](const QString &aPart) {
                    return text.contains(QRegularExpression(QStringLiteral("\\b") + aPart + QStringLiteral("\\b")));
                });
            });
            EXPECT_TRUE(found) << name.toStdString() << " is in none of " << searched.join(u' ').toStdString();
            ++names;
        }
    }
    EXPECT_GT(names, 40);
}

} // namespace
