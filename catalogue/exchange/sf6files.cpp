/*
 * Moves a lens catalogue between a Tvsk6Dataobject and a zip archive of line-based text members.
 * Loading decodes each member into its TSf6Table, optionally swaps in prices from a second
 * archive, and only then converts the tables into the data object; saving fills the tables from
 * the data object, encodes them and adds them to the archive. A table marked as sorted puts its
 * lines in order and drops duplicates lazily, when they are next read. Member names and tables are
 * paired by index, so their order must match. Loading reports absent files, a missing head member
 * and zip errors as text and false, while saving lets exceptions through.
 */
#include "catalogue/exchange/sf6files.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/objectpool.h"
#include "catalogue/types/sf6lens.h"
#include "foundation/convert.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/serialdate.h"
#include "foundation/stringlist.h"
#include "foundation/ziparchive.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- TSf6Table

int TSf6Table::CompareLines(const QString &aLineA, const QString &aLineB) {
    // QString::compare ignoring case, with ASCII folded here: lines are
    // sorted by the hundred thousand.
    const qsizetype n = std::min(aLineA.size(), aLineB.size());
    const char16_t *a = reinterpret_cast<const char16_t *>(aLineA.constData());
    const char16_t *b = reinterpret_cast<const char16_t *>(aLineB.constData());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i];
        char16_t y = b[i];
        if (x == y) continue;
        // Everything before i is identical, so comparing only the rest gives the same result as
        // comparing the whole lines. Qt does the folding here, so "Ä" and "ä" count as equal.
        if (x >= 0x80 || y >= 0x80)
            return QStringView(aLineA).mid(i).compare(QStringView(aLineB).mid(i), Qt::CaseInsensitive);
        // Folding must go to lower case, as in MakeLineKey, or keys and full comparisons would
        // disagree. '_' (95) lies between 'Z' (90) and 'a' (97): folded down, 'Z' becomes 122 and
        // sorts after it; folded up, letters would sort before it.
        if (x >= u'A' && x <= u'Z') x += 32;
        if (y >= u'A' && y <= u'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    // One line is a prefix of the other, apart from case, so the shorter one comes first: "ab"
    // before "ABC".
    return aLineA.size() == aLineB.size() ? 0 : (aLineA.size() < aLineB.size() ? -1 : 1);
}

// Appending never sorts. A sorted table is only marked dirty, so filling it with many lines costs
// one sort at the next Lines() or TakeLines() instead of one for each line.
void TSf6Table::Add(const QString &aLine) {
    fLines.append(aLine);
    if (fSorted) fDirty = true;
}

void TSf6Table::Clear() {
    fLines.clear();
    fDirty = false;
}

// Takes any order and duplicates. In a sorted table the lines are checked on the next read; in an
// unsorted one fDirty stays false, so order and repeated lines are kept as given.
void TSf6Table::SetLines(QStringList aLines) {
    fLines = std::move(aLines);
    fDirty = fSorted;
}

// Although const, this may reorder and shorten fLines on the first read after a change, so two
// threads must not call it together on a dirty table. The reference shows the table's own list and
// follows later changes.
const QStringList &TSf6Table::Lines() const {
    if (fDirty) Normalise();
    return fLines;
}

// Hands the list over without copying the lines and leaves the table empty and not dirty, ready to
// be filled again.
QStringList TSf6Table::TakeLines() {
    if (fDirty) Normalise();
    return std::exchange(fLines, QStringList());
}

namespace {

// The first 24 characters of a line as three words, ASCII folded to lower
// case, so that most comparisons of a sort need not look at the strings.
// From a character outside ASCII on, the key holds 0xFF bytes, so lines that
// differ only there tie and are compared whole. False when a character
// outside ASCII folds into ASCII (the key could then misorder).
struct TLineKey {
    quint64 Word[3];
    // Place of the line in the unsorted list. It breaks ties between equal lines and later fetches
    // the string, since only the keys are moved while sorting.
    qsizetype Index;
};

bool MakeLineKey(const QString &aLine, qsizetype aIndex, TLineKey &aKey) {
    // Unused bytes stay zero, so a line that ends early sorts before a longer one with the same
    // start, as in CompareLines.
    unsigned char bytes[24] = {};
    const qsizetype n = std::min<qsizetype>(aLine.size(), 24);
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = aLine.at(i).unicode();
        if (c >= 0x80) {
            // Such a character is the Kelvin sign, which folds to 'k'. An 0xFF byte would put it
            // after every ASCII letter, while CompareLines treats it as equal to 'k'.
            if (QChar::toCaseFolded(c) < 0x80) return false;
            // 0xFF is above every ASCII byte, which matches the full comparison, where a character
            // that folds outside ASCII follows all ASCII ones. The remaining bytes are filled as
            // well, so that text after this character cannot decide the order.
            std::fill(bytes + i, bytes + 24, 0xFF);
            break;
        }
        if (c >= u'A' && c <= u'Z') c += 32;
        bytes[i] = static_cast<unsigned char>(c);
    }
    for (int w = 0; w < 3; ++w) {
        quint64 word = 0;
        // The first character lands in the highest byte, so comparing words as numbers equals
        // comparing characters from the left. "AB" gives 0x6162000000000000.
        for (int b = 0; b < 8; ++b) word = word << 8 | bytes[w * 8 + b];
        aKey.Word[w] = word;
    }
    aKey.Index = aIndex;
    return true;
}

// Sorts stably by TSf6Table::CompareLines; with aUnique a line equal to the
// one before it is dropped.
void SortLinesOf(QStringList &aLines, bool aUnique) {
    const auto byText = [](const QString &a, const QString &b) { return TSf6Table::CompareLines(a, b) < 0; };
    const auto same = [](const QString &a, const QString &b) { return TSf6Table::CompareLines(a, b) == 0; };
    std::vector<TLineKey> keys(size_t(aLines.size()));
    for (qsizetype i = 0; i < aLines.size(); ++i)
        if (!MakeLineKey(aLines[i], i, keys[size_t(i)])) {
            // A single line without a usable key sends the whole list down this slower path.
            // Nothing has been moved out of aLines yet, so it is still complete.
            std::stable_sort(aLines.begin(), aLines.end(), byText);
            if (aUnique) aLines.erase(std::unique(aLines.begin(), aLines.end(), same), aLines.end());
            return;
        }
    const auto sameWords = [](const TLineKey &a, const TLineKey &b) {
        return a.Word[0] == b.Word[0] && a.Word[1] == b.Word[1] && a.Word[2] == b.Word[2];
    };
    // Equal lines are ordered by their place, so the sort needs no buffer
    // and still keeps the first of equal lines first.
    const auto less = [&](const TLineKey &a, const TLineKey &b) {
        for (int w = 0; w < 3; ++w)
            if (a.Word[w] != b.Word[w]) return a.Word[w] < b.Word[w];
        // Reached only when all three words tie: the lines are equal, differ after 24 characters,
        // or hold a character outside ASCII earlier on. std::as_const avoids the check for a
        // shared list that the non-const operator[] makes on every access.
        const int order = TSf6Table::CompareLines(std::as_const(aLines)[a.Index], std::as_const(aLines)[b.Index]);
        return order != 0 ? order < 0 : a.Index < b.Index;
    };
    // Members hold their lines product by product: when the first six
    // characters (the code) never fall from one line to the next, each run of
    // one code is sorted on its own, in far fewer steps.
    const auto code = [](const TLineKey &k) { return k.Word[0] >> 16; };
    // Sorting run by run gives the same result as a full sort, because the code is the leading
    // part of the key: with codes 000001, 000001, 000002, no line of the second run can belong
    // before one of the first.
    if (std::is_sorted(keys.begin(), keys.end(), [&](const TLineKey &a, const TLineKey &b) { return code(a) < code(b); })) {
        for (auto first = keys.begin(); first != keys.end();) {
            // The search starts at first, which matches its own code, so last is always beyond
            // first and the loop advances.
            const auto last =
                std::find_if(first, keys.end(), [&](const TLineKey &k) { return code(k) != code(*first); });
            std::sort(first, last, less);
            first = last;
        }
    } else {
        std::sort(keys.begin(), keys.end(), less);
    }
    QStringList sorted;
    sorted.reserve(aLines.size());
    const TLineKey *kept = nullptr;
    for (const TLineKey &key : keys) {
        // Equal lines have equal keys.
        if (aUnique && kept && sameWords(*kept, key) && same(sorted.last(), aLines[key.Index])) continue;
        // Each index occurs in one key only, so a string is not read again from aLines after it
        // has been moved.
        sorted.append(std::move(aLines[key.Index]));
        kept = &key;
    }
    aLines = std::move(sorted);
}

} // namespace

void TSf6Table::SortLines(QStringList &aLines) { SortLinesOf(aLines, false); }

// Brings a sorted table into strictly ascending order without duplicates. Lines that differ only
// in ASCII case count as duplicates: of "A1" and "a1", the one added first stays.
void TSf6Table::Normalise() const {
    fDirty = false;
    // Members written by an export are sorted already.
    const auto unordered = std::adjacent_find(fLines.begin(), fLines.end(), [](const QString &a, const QString &b) {
        // Equal neighbours must also count as unordered, or a list in order but with duplicates
        // would skip the clean-up. When no such pair exists, one linear pass replaces the sort.
        return CompareLines(a, b) >= 0;
    });
    if (unordered == fLines.end()) return;
    // Stable, so that of equal lines the first one added stays.
    SortLinesOf(fLines, true);
}

// Writes Windows-1252 without a byte order mark, ending every line, the last one included, with CR
// LF. It reads through Lines(), so a sorted table is written in order and without duplicates.
QByteArray TSf6Table::Encoded() const {
    const QStringList &lines = Lines();
    qsizetype size = 0;
    // Each UTF-16 unit becomes exactly one byte and the line end takes two, so the reserved size
    // is the final size.
    for (const QString &line : lines) size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        for (const QChar ch : line) {
            const char16_t c = ch.unicode();
            if (c < 0x80) {
                bytes.append(char(c));
            } else {
                const int b = Cp1252ByteOf(c);
                // A negative value means that the code page has no byte for the character; '?'
                // takes its place, so this text does not survive a save and reload.
                bytes.append(b < 0 ? '?' : char(b));
            }
        }
        bytes.append("\r\n", 2);
    }
    return bytes;
}

namespace {
// Calls aLine(start, length) for every line of the bytes, as SplitLines cuts
// text: lines end at CR LF, CR or LF, and text after the last end is a line
// of its own. The ends are found with memchr; the next LF is looked for
// again only once it is passed (lines ended by CR alone scan the rest once).
template <class F> void ForEachLine(const char *aData, qsizetype aSize, F aLine) {
    qsizetype start = 0;
    qsizetype lfAt = -1;
    while (start < aSize) {
        // lfAt is the next LF at or after start, or aSize when none is left. For "a\r\nb" it is
        // first 2; after the first line start is 3, so the search runs again and yields 4, the
        // size.
        if (lfAt < start) {
            const auto *lf = static_cast<const char *>(std::memchr(aData + start, '\n', size_t(aSize - start)));
            lfAt = lf ? lf - aData : aSize;
        }
        // Only the stretch before the next LF is searched, so a CR found here is the earliest line
        // end.
        const auto *cr = static_cast<const char *>(std::memchr(aData + start, '\r', size_t(lfAt - start)));
        const qsizetype end = cr ? cr - aData : lfAt;
        aLine(start, end - start);
        // CR LF is skipped as one end, otherwise an empty line would appear between the two. The
        // bound is tested before the next byte is read, as the CR may be the last one.
        start = end + (cr && end + 1 < aSize && aData[end + 1] == '\n' ? 2 : 1);
    }
}
} // namespace

// Replaces the table's content with the decoded bytes. With a byte order mark the text is decoded
// by the encoding it names, after cutting off the mark; otherwise it is read as Windows-1252. An
// unsorted table keeps empty lines, so their positions are preserved.
void TSf6Table::SetEncoded(const QByteArray &aBytes) {
    int bomLength = 0;
    const TTextEncoding encoding = DetectByteOrderMark(aBytes, bomLength);
    QStringList lines;
    // A sorted table leaves out empty lines.
    if (encoding == TTextEncoding::Default) {
        // Windows-1252 keeps CR and LF as they are: each line is decoded on its own.
        const char *data = aBytes.constData();
        // Counting LF gives enough room for files with LF or CR LF ends, plus a last line without
        // one. With lone CRs the list simply grows.
        lines.reserve(qsizetype(std::count(aBytes.begin(), aBytes.end(), '\n')) + 1);
        ForEachLine(data, aBytes.size(), [&](qsizetype aStart, qsizetype aLength) {
            if (!fSorted || aLength > 0) lines.append(Cp1252ToString(data + aStart, aLength));
        });
    } else {
        lines = SplitLines(DecodeText(aBytes.mid(bomLength), encoding));
        if (fSorted) lines.removeIf([](const QString &aLine) { return aLine.isEmpty(); });
    }
    SetLines(std::move(lines));
}

// ---------------------------------------------------------------- options

TSf6Files::TSaveOptionsRec TSf6Files::TSaveOptionsRec::Create(
    Tvsk6DataAdresse *aDataAdresse, bool aInternerHerstellernameExportieren, int aBezeichnungsNr,
    TBezeichnung123Order aStufenweiseAbwaerts, int aPreisbezeichnungsIdPreis1, int aPreisbezeichnungsIdPreis2,
    int aPreisbezeichnungsIdPreis3, int aPreisbezeichnungsIdPreis4, int aPreisbezeichnungsIdPreis5,
    const QString &aSoftwareId, const QString &aUidManufacturer, bool aProduktInfoTypAb80Exportieren,
    bool aPreiseFuerKleinereDurchmesserExportieren, TVsk6Sf6Version aVsk6Sf6Version, TTextEncoding aEncoding) {
    TSaveOptionsRec r;
    r.DataAdresse = aDataAdresse;
    r.InternerHerstellernameExportieren = aInternerHerstellernameExportieren;
    r.BezeichnungsNr = aBezeichnungsNr;
    r.StufenweiseAbwaerts = aStufenweiseAbwaerts;
    r.PreisbezeichnungsIdPreis1 = aPreisbezeichnungsIdPreis1;
    r.PreisbezeichnungsIdPreis2 = aPreisbezeichnungsIdPreis2;
    r.PreisbezeichnungsIdPreis3 = aPreisbezeichnungsIdPreis3;
    r.PreisbezeichnungsIdPreis4 = aPreisbezeichnungsIdPreis4;
    r.PreisbezeichnungsIdPreis5 = aPreisbezeichnungsIdPreis5;
    r.SoftwareId = aSoftwareId;
    r.UidManufacturer = aUidManufacturer;
    r.ProduktInfoTypAb80Exportieren = aProduktInfoTypAb80Exportieren;
    r.PreiseFuerKleinereDurchmesserExportieren = aPreiseFuerKleinereDurchmesserExportieren;
    r.Vsk6Sf6Version = aVsk6Sf6Version;
    r.Encoding = aEncoding;
    return r;
}

// Options for saving a whole document: the first address, or null and an empty manufacturer id
// when the list is empty, with price ids 1 to 5 in their own slots. The address pointer comes from
// aRoot's list, so the options should not outlive it.
TSf6Files::TSaveOptionsRec TSf6Files::TSaveOptionsRec::DocumentSave(Tvsk6Dataobject &aRoot) {
    Tvsk6DataAdresse *adresse = aRoot.Adressliste().Count() > 0 ? aRoot.Adressliste().FirstAdresseObject() : nullptr;
    return Create(adresse, false, 1, TBezeichnung123Order::No1, 1, 2, 3, 4, 5, QString(),
                  adresse ? adresse->UidManufacturer() : QString(), true, false, sf_6_10_2, TTextEncoding::Ansi);
}

// ---------------------------------------------------------------- members

namespace {
// A new member needs this count, kMemberTables and MemberNames() changed together. An entry left
// out of the table array would become a null member pointer without a compile error.
constexpr int kMemberCount = 17;
// Archive order; the table of each.
constexpr std::array<TSf6Table TSf6Files::*, kMemberCount> kMemberTables{
    &TSf6Files::HeadDat,          &TSf6Files::LensTypeDat,        &TSf6Files::LensGeoDat,
    &TSf6Files::LensPriceDat,     &TSf6Files::OptionsDat,         &TSf6Files::OptionsColorDat,
    &TSf6Files::OptionsPriceDat,  &TSf6Files::CombinationDat,     &TSf6Files::LensRangeDat,
    &TSf6Files::BaseCurveDat,     &TSf6Files::InformationDat,     &TSf6Files::OrderOptionsDat,
    &TSf6Files::ProductgroupDat,  &TSf6Files::CodeSubstDat,       &TSf6Files::OrderOptionsNamesDat,
    &TSf6Files::OrderOptionsRangeDat, &TSf6Files::pricelistChangesDat};
// Index of BaseCurve.Dat in the archive order, the one member that is also looked up under a
// second name.
constexpr int kBaseCurveMember = 9;

const QString &BaseCurveAliasName() {
    static const QString name = QStringLiteral("LensBaseCurves.Dat");
    return name;
}

// The member's bytes; false when the archive lacks it.
bool ReadMember(TZipArchive &aZipFile, const QString &aName, TSf6Table &aTable) {
    const int index = aZipFile.IndexOf(aName);
    if (index < 0) return false;
    aTable.SetEncoded(aZipFile.Read(index));
    return true;
}
} // namespace

const QStringList &TSf6Files::MemberNames() {
    static const QStringList names{
        QStringLiteral("Head.dat"),         QStringLiteral("LensType.Dat"),         QStringLiteral("LensGeo.Dat"),
        QStringLiteral("LensPrice.Dat"),    QStringLiteral("Options.Dat"),          QStringLiteral("OptionsColor.Dat"),
        QStringLiteral("OptionsPrice.Dat"), QStringLiteral("Combination.Dat"),      QStringLiteral("LensRange.Dat"),
        QStringLiteral("BaseCurve.Dat"),    QStringLiteral("Information.Dat"),      QStringLiteral("OrderOptions.Dat"),
        QStringLiteral("Productgroup.Dat"), QStringLiteral("CodeSubstitution.Dat"), QStringLiteral("OrderOptionsNames.Dat"),
        QStringLiteral("OrderOptionsRange.Dat"), QStringLiteral("Pricelistchanges.Dat")};
    return names;
}

TSf6Table &TSf6Files::Table(int aMemberIndex) {
    CheckIndexRange(aMemberIndex, 0, kMemberCount - 1, QStringLiteral("TSf6Files.Table"));
    return this->*kMemberTables[aMemberIndex];
}

const TSf6Table &TSf6Files::Table(int aMemberIndex) const {
    CheckIndexRange(aMemberIndex, 0, kMemberCount - 1, QStringLiteral("TSf6Files.Table"));
    return this->*kMemberTables[aMemberIndex];
}

void TSf6Files::Clear() {
    for (auto table : kMemberTables) (this->*table).Clear();
}

// Starts from empty tables, so a member absent from the archive ends up empty instead of keeping
// lines of an earlier load. Absence is no error here; LoadFromZip checks for the head member
// beforehand.
void TSf6Files::LoadSf6StringsFromZip(TZipArchive &aZipFile) {
    Clear();
    for (int i = 0; i < kMemberCount; ++i) {
        const bool found = ReadMember(aZipFile, MemberNames()[i], Table(i));
        if (!found && i == kBaseCurveMember) ReadMember(aZipFile, BaseCurveAliasName(), Table(i));
    }
}

// Returns the name of the missing member, or an empty string when the archive can be loaded. Only
// the head member is required.
QString TSf6Files::MissingSf6Member(const TZipArchive &aZipFile) {
    const QString &head = MemberNames()[0];
    return aZipFile.IndexOf(head) >= 0 ? QString() : head;
}

// Replaces the prices of an already loaded main list with those of a second archive. All other
// tables stay, and of the second head only Preisfeldtyp is taken over, so that the head describes
// the prices now in the tables.
void TSf6Files::LoadSf6StringsFromAltPreisZip(TZipArchive &aZipFile) {
    if (HeadDat.IsEmpty())
        RaiseJxError(QStringLiteral("TSf6Files.LoadSf6StringsFromAltPreisZip"),
                     QStringLiteral("Alternativpreise müssen NACH der Hauptpreisliste geladen werden"));
    TStringList mainLines(HeadDat.Lines());
    TSf6DataHead mainHead;
    Sf6StringsToDataHead(mainHead, mainLines);
    TSf6Table altHeadTable;
    ReadMember(aZipFile, MemberNames()[0], altHeadTable);
    TSf6DataHead altHead;
    Sf6StringsToDataHead(altHead, TStringList(altHeadTable.Lines()));
    mainHead.Preisfeldtyp = altHead.Preisfeldtyp;
    TStringList written;
    Sf6DataHeadToStrings(mainHead, written);
    HeadDat.SetLines(written.ToStringList());
    // Cleared before reading because ReadMember leaves a table alone when its member is absent;
    // otherwise main prices would remain and mix with the alternative ones.
    LensPriceDat.Clear();
    OptionsPriceDat.Clear();
    ReadMember(aZipFile, MemberNames()[3], LensPriceDat);
    ReadMember(aZipFile, MemberNames()[6], OptionsPriceDat);
}

void TSf6Files::SaveSf6StringsToZip(TZipArchive &aZipFile) const {
    for (int i = 0; i < kMemberCount; ++i) {
        const QString &name = MemberNames()[i];
        // The name is looked up again after each deletion, as an archive may hold it more than
        // once and indices can shift. Afterwards exactly one entry of that name is added.
        for (int index = aZipFile.IndexOf(name); index >= 0; index = aZipFile.IndexOf(name)) aZipFile.Delete(index);
        aZipFile.Add(Table(i).Encoded(), name);
    }
}

// ---------------------------------------------------------------- class functions

namespace {
QString MissingFileText(const QString &aFileName) { return QStringLiteral("Datei nicht gefunden: ") + aFileName; }

QString DamagedText(const EZipException &aError) {
    return QStringLiteral("Das SF6-Archiv ist beschädigt und kann nicht gelesen werden: ") + aError.Message();
}

QString NoSf6DataText(const TZipArchive &aZipFile, const QString &aMissing) {
    const QString archive = aZipFile.ArchiveName().isEmpty()
                                ? QStringLiteral("Das Archiv")
                                : QStringLiteral("Die Datei \"") + aZipFile.ArchiveName() + QLatin1Char('"');
    return archive + QStringLiteral(" enthält keine SF6-Daten: der Bestandteil \"") + aMissing +
           QStringLiteral("\" fehlt. Die SF6-Dateien müssen in der obersten Ebene des Archivs liegen, nicht in "
                          "einem Unterordner.");
}

void AddError(QStringList *aErrors, const QString &aText) {
    if (aErrors) aErrors->append(aText);
}
} // namespace

// Shared end of all load paths. aRoot is not touched until every needed member has been read, so a
// missing head or a damaged archive leaves it as it was. With aZipOffenLassen the main archive
// stays open for the caller.
bool TSf6Files::LoadFromZip(Tvsk6Dataobject &aRoot, TZipArchive &aZipFile, TZipArchive *aAltZipFile,
                            QStringList *aErrors, bool aZipOffenLassen) {
    if (const QString missing = MissingSf6Member(aZipFile); !missing.isEmpty()) {
        AddError(aErrors, NoSf6DataText(aZipFile, missing));
        return false;
    }
    bool ok = false;
    {
        // The inner block destroys the tables before ReleaseFreedMemory() runs; while they lived,
        // their memory could not be given back.
        TSf6Files files;
        try {
            files.LoadSf6StringsFromZip(aZipFile);
            if (!aZipOffenLassen) aZipFile.Close();
            if (aAltZipFile) {
                // Must follow the main load, which clears all tables and provides the head that
                // this step rewrites.
                files.LoadSf6StringsFromAltPreisZip(*aAltZipFile);
                aAltZipFile->Close();
            }
        } catch (const EZipException &e) {
            AddError(aErrors, DamagedText(e));
            return false;
        }
        ok = files.Sf6StringsToDataobject(aRoot, aErrors);
    }
    // The members' lines are gone: what a large import took for them goes back to the system.
    if (aRoot.ObjectDict().RegisteredObjects() >= kReleaseFreedMemoryObjects) ReleaseFreedMemory();
    return ok;
}

bool TSf6Files::LoadSf6ZIPToDataobject(Tvsk6Dataobject &aRoot, const QString &aZipFileName, QStringList *aErrors) {
    if (!QFileInfo::exists(aZipFileName)) {
        AddError(aErrors, MissingFileText(aZipFileName));
        return false;
    }
    TZipArchive zip;
    try {
        zip.Open(aZipFileName, TZipMode::zmRead);
    } catch (const EZipException &e) {
        AddError(aErrors, DamagedText(e));
        return false;
    }
    return LoadFromZip(aRoot, zip, nullptr, aErrors);
}

bool TSf6Files::LoadSf6ZIPStreamToDataobject(Tvsk6Dataobject &aRoot, QIODevice &aZipStream, QStringList *aErrors) {
    TZipArchive zip;
    try {
        zip.Open(&aZipStream, TZipMode::zmRead);
    } catch (const EZipException &e) {
        AddError(aErrors, DamagedText(e));
        return false;
    }
    return LoadFromZip(aRoot, zip, nullptr, aErrors);
}

bool TSf6Files::LoadSf6ZIPAltPriceToDataobject(Tvsk6Dataobject &aRoot, const QString &aZipFileName,
                                               QStringList *aErrors, const QString &aAltPreisZipFileName) {
    // Both names are checked before anything is opened, so a missing price file is reported
    // without reading the main archive.
    for (const QString &name : {aZipFileName, aAltPreisZipFileName})
        if (!QFileInfo::exists(name)) {
            AddError(aErrors, MissingFileText(name));
            return false;
        }
    TZipArchive zip;
    try {
        zip.Open(aZipFileName, TZipMode::zmRead);
    } catch (const EZipException &e) {
        AddError(aErrors, DamagedText(e));
        return false;
    }
    return LoadAltPriceFromZip(aRoot, zip, aErrors, aAltPreisZipFileName, false);
}

bool TSf6Files::LoadSf6ZIPAltPriceToDataobject(Tvsk6Dataobject &aRoot, TZipArchive &aZipFile, QStringList *aErrors,
                                               const QString &aAltPreisZipFileName) {
    // The archive belongs to the caller, so true keeps it open after loading; the overload taking
    // a file name passes false for its own.
    return LoadAltPriceFromZip(aRoot, aZipFile, aErrors, aAltPreisZipFileName, true);
}

bool TSf6Files::LoadAltPriceFromZip(Tvsk6Dataobject &aRoot, TZipArchive &aZipFile, QStringList *aErrors,
                                    const QString &aAltPreisZipFileName, bool aZipOffenLassen) {
    // Repeated here because the overload with an open archive arrives without having checked the
    // price file.
    if (!QFileInfo::exists(aAltPreisZipFileName)) {
        AddError(aErrors, MissingFileText(aAltPreisZipFileName));
        return false;
    }
    TZipArchive altZip;
    try {
        altZip.Open(aAltPreisZipFileName, TZipMode::zmRead);
    } catch (const EZipException &e) {
        AddError(aErrors, DamagedText(e));
        return false;
    }
    return LoadFromZip(aRoot, aZipFile, &altZip, aErrors, aZipOffenLassen);
}

namespace {
// Exports into an archive opened for writing and closes it; on an error the
// archive is discarded, so that its file or stream keeps its old content.
void WriteArchive(TZipArchive &aZipFile, Tvsk6Dataobject &aRoot, const TSf6Files::TSaveOptionsRec &aOptions) {
    try {
        TSf6Files::SaveDataobjectToSf6ZIP(aRoot, aOptions, aZipFile);
    } catch (...) {
        aZipFile.Discard();
        // The exception goes on to the caller, so the save functions signal failure by throwing
        // and otherwise return true.
        throw;
    }
    aZipFile.Close();
}
} // namespace

bool TSf6Files::SaveDataobjectToSf6ZIPStream(Tvsk6Dataobject &aRoot, const TSaveOptionsRec &aOptions,
                                             QIODevice &aStream) {
    TZipArchive zip;
    zip.Open(&aStream, TZipMode::zmWrite);
    WriteArchive(zip, aRoot, aOptions);
    return true;
}

bool TSf6Files::SaveDataobjectToSf6ZIP(Tvsk6Dataobject &aRoot, const TSaveOptionsRec &aOptions,
                                       const QString &aZipFileName) {
    TZipArchive zip;
    zip.Open(aZipFileName, TZipMode::zmWrite);
    WriteArchive(zip, aRoot, aOptions);
    return true;
}

// Neither closes nor discards aZipFile: the caller decides, as WriteArchive does. Members of the
// same name already in the archive are replaced.
bool TSf6Files::SaveDataobjectToSf6ZIP(Tvsk6Dataobject &aRoot, const TSaveOptionsRec &aOptions,
                                       TZipArchive &aZipFile) {
    TSf6Files files;
    files.DataObjectToSf6Strings(aRoot, aOptions);
    files.SaveSf6StringsToZip(aZipFile);
    return true;
}

QString TSf6Files::ZipFileName(const Tvsk6DataAdresse &aAdresse, int aVersion, const QString &aSuffix) {
    return ZipFileName(aAdresse.HerstellerCode(), aAdresse.HerstellerSubCode(), aAdresse.Sf6Sprachversion(),
                       aAdresse.Land(), aAdresse.GueltigAb(), aVersion, aSuffix);
}

QString TSf6Files::ZipFileName(const QString &aCode, const QString &aSubCode, const QString &aLanguage,
                               const QString &aCountry, double aDate, int aVersion, const QString &aSuffix) {
    const QString date = SerialToQDate(aDate).toString(QStringLiteral("yyyyMMdd"));
    // Code "ABC", sub code "1", language "DE", country "AT" and version 2 give ABC-1-DE-AT-, the
    // eight-digit date, then -2. An empty part still keeps its hyphen, so the positions of the
    // parts do not shift.
    QString name = QStringList{aCode, aSubCode, aLanguage, aCountry, date, QString::number(aVersion)}.join(u'-');
    if (!aSuffix.isEmpty()) name += u'.' + aSuffix;
    return name + QStringLiteral(".zip");
}

// Returns what stands before the third hyphen: "ABC-1-DE-AT-..." gives "ABC-1-DE". A name with
// fewer than three hyphens comes back whole. Hyphens in a directory path would be counted too, so
// pass the bare file name.
QString TSf6Files::GetHerstellerCodeSubCodeLandPartFromFileName(const QString &aFileName) {
    int found = 0;
    for (int i = 0; i < aFileName.size(); ++i)
        if (aFileName[i] == u'-' && ++found == 3) return aFileName.left(i);
    return aFileName;
}
