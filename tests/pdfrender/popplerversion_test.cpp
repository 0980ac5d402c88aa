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

#include <qpdf/DLL.h>
#include <qpdf/qpdf-c.h>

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

// The notes' rules, each with the places it begins with, up to its first
// colon: files of pdfrender/ and names in them (a member with its class);
// a rule that names no file is of pdfclean.cpp.
struct TRule {
    QString Text;
    QStringList Files, Names;
};

QList<TRule> Rules() {
    QFile notes(QStringLiteral(VSK_SOURCE_DIR "/pdfrender/POPPLER.md"));
    if (!notes.open(QIODevice::ReadOnly)) return {};
    // a rule: a line "- " and the indented lines that follow it
    QStringList texts;
    bool inRule = false;
    for (const QString &line : QString::fromUtf8(notes.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("- "))) {
            texts << line.mid(2);
            inRule = true;
        } else if (inRule && line.startsWith(QStringLiteral("  "))) {
            texts.last() += u' ' + line.trimmed();
        } else {
            inRule = false;
        }
    }
    const QRegularExpression quoted(QStringLiteral("`([^`]*)`"));
    const QRegularExpression fileName(QStringLiteral("^[a-z0-9_]+\\.(cpp|h)$"));
    QList<TRule> rules;
    for (const QString &text : std::as_const(texts)) {
        TRule rule{text, {}, {}};
        for (auto match = quoted.globalMatch(text.left(std::max<qsizetype>(0, text.indexOf(QStringLiteral(": ")))));
             match.hasNext();) {
            const QString place = match.next().captured(1);
            (fileName.match(place).hasMatch() ? rule.Files : rule.Names) << place;
        }
        if (rule.Files.isEmpty()) rule.Files << QStringLiteral("pdfclean.cpp");
        rules << rule;
    }
    return rules;
}

// The sources of pdfrender/ by their names.
QHash<QString, QString> Sources() {
    const QString folder = QStringLiteral(VSK_SOURCE_DIR "/pdfrender/");
    QHash<QString, QString> sources;
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
        QFile source(folder + file);
        if (source.open(QIODevice::ReadOnly)) sources.insert(file, QString::fromUtf8(source.readAll()));
    }
    return sources;
}

// Each rule of the notes names its places: each file is there, and each
// name (each part of a member with its class) a word of one of the files it
// names.
TEST(PopplerNotes, NameWhatTheCodeHolds) {
    const QList<TRule> rules = Rules();
    const QHash<QString, QString> sources = Sources();
    ASSERT_GT(rules.size(), 40);
    const QRegularExpression codeName(QStringLiteral("^[A-Za-z_]\\w*(::[A-Za-z_]\\w*)*$"));
    int names = 0;
    for (const TRule &rule : rules) {
        SCOPED_TRACE(rule.Text.toStdString());
        EXPECT_FALSE(rule.Names.isEmpty());
        for (const QString &file : rule.Files) EXPECT_TRUE(sources.contains(file)) << file.toStdString();
        for (const QString &name : rule.Names) {
            EXPECT_TRUE(codeName.match(name).hasMatch()) << "neither a file nor a name: " << name.toStdString();
            const QStringList parts = name.split(QStringLiteral("::"));
            const bool found = std::any_of(rule.Files.begin(), rule.Files.end(), [&](const QString &aFile) {
                const QString text = sources.value(aFile);
                return std::all_of(parts.begin(), parts.end(), [&](const QString &aPart) {
                    return text.contains(QRegularExpression(QStringLiteral("\\b") + aPart + QStringLiteral("\\b")));
                });
            });
            EXPECT_TRUE(found) << name.toStdString() << " is in none of " << rule.Files.join(u' ').toStdString();
            ++names;
        }
    }
    EXPECT_GT(names, 40);
}

// A declaration whose comment says "(POPPLER.md)" follows Poppler or qpdf by
// hand: a rule of its file names it (its class, or itself).
TEST(PopplerNotes, ListEveryPlaceTheCodeMarks) {
    const QList<TRule> rules = Rules();
    const QHash<QString, QString> sources = Sources();
    const QRegularExpression kind(QStringLiteral("^\\s*(?:class|struct|enum(?:\\s+class)?)\\s+(\\w+)"));
    const QRegularExpression last(QStringLiteral("(\\w+)\\s*$"));
    int marked = 0;
    for (auto source = sources.begin(); source != sources.end(); ++source) {
        const QStringList lines = source.value().split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].contains(QStringLiteral("(POPPLER.md)"))) continue;
            const std::string where = source.key().toStdString() + ":" + std::to_string(i + 1);
            ++marked;
            EXPECT_TRUE(lines[i].trimmed().startsWith(QStringLiteral("//"))) << where << ": no comment";
            // the declaration after the comment
            qsizetype at = i;
            while (at < lines.size() && lines[at].trimmed().startsWith(QStringLiteral("//"))) ++at;
            if (at < lines.size() && lines[at].trimmed().startsWith(QStringLiteral("template"))) ++at;
            ASSERT_LT(at, lines.size()) << where;
            QString name = kind.match(lines[at]).captured(1);
            if (name.isEmpty()) {
                const QString line = lines[at];
                qsizetype end = line.size();
                for (const QChar stop : {u'(', u'=', u'[', u';', u'{'})
                    if (const qsizetype found = line.indexOf(stop); found >= 0) end = std::min(end, found);
                name = last.match(line.left(end)).captured(1);
            }
            const bool listed = std::any_of(rules.begin(), rules.end(), [&](const TRule &aRule) {
                return aRule.Files.contains(source.key()) &&
                       std::any_of(aRule.Names.begin(), aRule.Names.end(), [&](const QString &aName) {
                           return aName.split(QStringLiteral("::")).contains(name);
                       });
            });
            EXPECT_TRUE(listed) << where << ": " << name.toStdString()
                                << " follows Poppler or qpdf by hand, and no rule of pdfrender/POPPLER.md names it";
        }
    }
    EXPECT_GT(marked, 50);
}

// qpdf's reading and writing (pdfrender/POPPLER.md) is that of the version
// the build configures, compiles against and runs with.
TEST(QpdfVersion, IsTheOneTheCopyFollows) {
    const struct {
        const char *Where;
        std::string Version;
    } found[] = {
        {"configured (pkg-config libqpdf)", VSK_QPDF_CONFIGURED},
        {"compiled against (qpdf/DLL.h)", QPDF_VERSION},
        {"run (libqpdf)", qpdf_get_qpdf_version()},
    };
    for (const auto &f : found)
        EXPECT_EQ(f.Version, VSK_QPDF_CHECKED)
            << "qpdf " << f.Version << ", " << f.Where << ", is not " VSK_QPDF_CHECKED
            << ", the version the PDF worker's check and copy rely on: what they write may differ from what the "
               "screen shows. Re-check every place pdfrender/POPPLER.md lists of qpdf against this qpdf's sources, "
               "then name it there.";
}

} // namespace
