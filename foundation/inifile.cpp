/*
 * Keeps an INI file as a list of text lines and answers reads and writes by searching that list,
 * so untouched lines survive a rewrite. Reading and writing share one lookup, from section header
 * to section end to key line. Changes stay in memory until UpdateFile joins the lines and encodes
 * them in the encoding found on loading. A cache on top compares file stamps to decide whether the
 * file must be parsed again.
 */
#include "foundation/inifile.h"

#include "foundation/convert.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

namespace {

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// True for a header line "[name]"; name receives the section name.
bool IsHeader(const QString &line, QString &name) {
    const QString t = line.trimmed();
    if (t.size() < 2 || t.front() != QLatin1Char('[')) return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    // Text after the first closing bracket is ignored: "[ Main ] x" yields "Main". A line with no
    // closing bracket is no header and counts as a key line.
    name = t.mid(1, close - 1).trimmed();
    return true;
}

bool IsHeader(const QString &line) {
    QString name;
    return IsHeader(line, name);
}

bool IsComment(const QString &line) {
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char(';'));
}

QString KeyOf(const QString &line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return (eq < 0 ? line : line.left(eq)).trimmed();
}

QString ValueOf(const QString &line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return QString();
    QString v = line.mid(eq + 1).trimmed();
    // The length check keeps a value that is a single quote character from being treated as a
    // pair.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

TjxIniFile::TjxIniFile(const QString &aFileName) : fFileName(aFileName) {
    QFile file(aFileName);
    // A file that cannot be opened leaves no lines and Windows-1252 as the encoding.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    int bom = 0;
    const TTextEncoding detected = DetectByteOrderMark(bytes, bom);
    fEncoding = detected == TTextEncoding::Default ? TTextEncoding::Ansi : detected;
    fLines = SplitLines(DecodeText(bytes.mid(bom), fEncoding));
}

int TjxIniFile::SectionLine(const QString &aSection) const {
    QString name;
    // The first match wins, so keys in a later section of the same name are not found.
    for (int i = 0; i < fLines.size(); ++i)
        if (IsHeader(fLines[i], name) && SameName(name, aSection)) return i;
    return -1;
}

int TjxIniFile::SectionEnd(int h) const {
    int i = h + 1;
    while (i < fLines.size() && !IsHeader(fLines[i])) ++i;
    return i;
}

int TjxIniFile::KeyLine(const QString &aSection, const QString &aKey) const {
    const int h = SectionLine(aSection);
    if (h < 0) return -1;
    const int end = SectionEnd(h);
    for (int i = h + 1; i < end; ++i)
        if (!IsComment(fLines[i]) && SameName(KeyOf(fLines[i]), aKey.trimmed())) return i;
    return -1;
}

QString TjxIniFile::ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const {
    const int i = KeyLine(aSection, aKey);
    return i < 0 ? aDefault : ValueOf(fLines[i]);
}

void TjxIniFile::WriteString(const QString &aSection, const QString &aKey, const QString &aValue) {
    // Checked before anything changes, since a break inside a line would be read back as several
    // lines.
    if (aValue.contains(QLatin1Char('\r')) || aValue.contains(QLatin1Char('\n')) ||
        aKey.contains(QLatin1Char('\r')) || aKey.contains(QLatin1Char('\n')) ||
        aSection.contains(QLatin1Char('\r')) || aSection.contains(QLatin1Char('\n')))
        RaiseJxError(QStringLiteral("TjxIniFile.WriteString"),
                     QStringLiteral("Zeilenumbruch kann nicht gespeichert werden -> ") + aSection +
                         QStringLiteral(" / ") + aKey);
    const QString line = aKey.trimmed() + QLatin1Char('=') + aValue;
    const int existing = KeyLine(aSection, aKey);
    if (existing >= 0) {
        fLines[existing] = line;
        return;
    }
    const int h = SectionLine(aSection);
    if (h < 0) {
        if (!fLines.isEmpty() && !fLines.back().trimmed().isEmpty()) fLines.append(QString());
        fLines.append(QLatin1Char('[') + aSection + QLatin1Char(']'));
        fLines.append(line);
        return;
    }
    // With the header at 4, a key at 5, blanks at 6 and 7 and the next header at 8, the new line
    // goes in at 6. The bound h + 1 keeps it below its own header.
    int at = SectionEnd(h);
    while (at > h + 1 && fLines[at - 1].trimmed().isEmpty()) --at; // before trailing blank lines
    fLines.insert(at, line);
}

void TjxIniFile::UpdateFile() {
    const QString folder = QFileInfo(fFileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Verzeichnis kann nicht angelegt werden: ") + folder);
    QString text;
    for (const QString &line : fLines) text += line + QStringLiteral("\r\n");
    // Texts Windows-1252 cannot hold turn the file into UTF-8 rather than being lost.
    bool ansiOk = true;
    if (fEncoding == TTextEncoding::Ansi) StringToCp1252(text, &ansiOk);
    // The switch stays in force for later calls on this object.
    if (!ansiOk) fEncoding = TTextEncoding::UTF8;
    jxWriteFileWhole(fFileName, TextEncodingPreamble(fEncoding) + EncodeText(text, fEncoding));
}

TjxFileStamp TjxFileStamp::Of(const QString &aFileName) {
    struct stat st {};
    // Any failure of stat, not just a missing file, gives the stamp with Exists false.
    if (aFileName.isEmpty() || ::stat(QFile::encodeName(aFileName).constData(), &st) != 0) return {};
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

TjxIniFileCache::TjxIniFileCache(const QString &aFileName, std::chrono::nanoseconds aSettle)
    : fFileName(aFileName), fSettle(aSettle) {}

const TjxIniFile &TjxIniFileCache::File() {
    // The stamp is taken before the read: a write meanwhile changes the next one.
    const TjxFileStamp stamp = TjxFileStamp::Of(fFileName);
    if (fFile && fSettled && stamp == fStamp) return *fFile;
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // This destroys the previous object, so a reference returned earlier is valid only until a
    // call that reads again.
    fFile = std::make_unique<TjxIniFile>(fFileName);
    ++fReads;
    fStamp = stamp;
    // With a settle time of 2 s, a file changed 0.5 s ago is read again on the next call, while
    // one changed 3 s ago is kept until its stamp differs. A time in the future gives a negative
    // age and counts as unsettled.
    fSettled = !stamp.Exists || now - std::max(stamp.Modified, stamp.Changed) >= qint64(fSettle.count());
    return *fFile;
}

QString ProfileStringReadWrite(const QString &aSection, const QString &aKey, const QString &aDefault,
                               const QString &aValue, const QString &aFileName, bool aWrite) {
    TjxIniFile ini(aFileName);
    if (!aWrite) return ini.ReadString(aSection, aKey, aDefault);
    // The file was loaded first, so its other lines are written back too; aDefault plays no part
    // here.
    ini.WriteString(aSection, aKey, aValue);
    ini.UpdateFile();
    return aValue;
}
