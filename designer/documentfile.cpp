// Load, save and merge of the document file, and its font members.
#include "designer/documentfile.h"

#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/picturelist.h"
#include "designer/pricesettings.h"
#include "designer/progress.h"
#include "designer/variables.h"

#include "Pmx/filer.h"
#include "Pmx/picture.h"
#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/preisgruppen.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/sha256.h"
#include "foundation/stringhelpers.h"
#include "foundation/stringlist.h"
#include "foundation/systemerrors.h"
#include "foundation/textencoding.h"
#include "foundation/ziparchive.h"
#include "foundation/zipfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>

#include <unistd.h>

namespace {

const QString kProgressTitle = QStringLiteral("Bitte warten...");

// These names are the contract between LoadFromFile and WriteMembers, so changing one cuts off the
// documents already saved. Members read with TMemberReader::List must be present, or the load
// stops with an error; those read with Lines or Bytes may be absent. PictureListRed.dat is
// optional too, because LoadFromFile falls back to PictureList.dat.
const QString kPictureListRed = QStringLiteral("PictureListRed.dat");
const QString kPictureList = QStringLiteral("PictureList.dat");
const QString kIni = QStringLiteral("ini.dat");
const QString kColor = QStringLiteral("Color.dat");
const QString kVariable = QStringLiteral("Variable.dat");
const QString kObjectGroup = QStringLiteral("ObjectGroup.dat");
const QString kPagesTemplate = QStringLiteral("PagesTemplate.dat");
const QString kPages = QStringLiteral("Pages.dat");
const QString kEvskRegister = QStringLiteral("EvskRegister.dat");
const QString kKalkulationshinweise = QStringLiteral("EvskKalkulationshinweise.dat");
const QString kVersionsInfo = QStringLiteral("EvskVersionsInfoFreierText.dat");
const QString kEvskPreset = QStringLiteral("evskpreset.dat");
const QString kEvskKonfig = QStringLiteral("EvskKonfig.dat");
const QString kSeitenVerknuepfung = QStringLiteral("EvskSeitenVerknuepfung.dat");

// Working sizes of the picture members' streams and the reader's and
// writer's buffers. A list member's stream grows as its record is written
// (enlarging it first changed none of its bytes).
constexpr qsizetype kPictureExtraSize = 10'000;
// A picture list's estimate counts raw pixels; the stream is not enlarged beyond this.
constexpr qsizetype kPictureWorkingSizeMax = 64 * 1024 * 1024;
constexpr int kWriteBufferSize = 200'000;
constexpr int kPictureWriteBufferSize = 4'000'000;
// A fingerprint alone grows its streams as they fill, through a small buffer.
constexpr int kFingerprintBufferSize = 16'384;
constexpr int kReadBufferSize = 200'000;

void ReportProgress(const QString &aText) { ShowInfoMessage(aText, QString(), true); }

// A binary member: the record in a stream enlarged to the working size first,
// with one 0 byte after it unless aWithoutEndByte; the layout drawing derives
// in it is marked in aLayout when given.
QByteArray BinaryMember(qsizetype aWorkingSize, int aBufferSize, const std::function<void(TWriter &)> &aWrite,
                        std::vector<TDerivedLayout> *aLayout = nullptr, bool aWithoutEndByte = false) {
    // reserve sets the capacity, not the length: the record still begins at byte 0 and the member
    // is as long as what was written, however large the estimate was.
    QByteArray bytes;
    bytes.reserve(aWorkingSize);
    {
        // The stream writes into bytes through a pointer and the writer holds back up to
        // aBufferSize bytes, so the flush and the end of this block must come before the end byte
        // is appended. Otherwise the 0 could land in front of the record's tail.
        QBuffer stream(&bytes);
        stream.open(QIODevice::WriteOnly);
        TWriter writer(stream, aBufferSize);
        writer.SetDerivedLayoutMarks(aLayout);
        aWrite(writer);
        writer.FlushBuffer();
    }
    // A record of 300 bytes gives a member of 301. TFingerprint::AddRecord imitates this byte, so
    // a change here needs the same change there.
    if (!aWithoutEndByte) bytes.append('\0');
    return bytes;
}

// A text member: the lines in Windows-1252, each ended by CR LF.
QByteArray TextMember(const TStringList &aLines) { return EncodeText(aLines.Text(), TTextEncoding::Ansi); }

// The text as lines: "abc" is one line, read back as "abc" + CR LF.
QByteArray TextMemberAsLines(const QString &aText) {
    TStringList lines;
    lines.SetText(aText);
    return TextMember(lines);
}

QString Quoted(const QString &aText) { return QLatin1Char('"') + aText + QLatin1Char('"'); }

// Reads the members of one open document archive.
class TMemberReader {
public:
    TMemberReader(TZipArchive &aZip, const QString &aFilename) : fZip(aZip), fFilename(aFilename) {}

    // The member's bytes; empty when it is absent.
    QByteArray Bytes(const QString &aName) const {
        // An absent member and an empty one look alike to the caller. LoadFromFile relies on that
        // and skips the formula presets and the font substitution list with one isEmpty test.
        const int index = fZip.IndexOf(aName);
        if (index < 0) return QByteArray();
        try {
            return fZip.Read(index);
        } catch (const Exception &e) {
            throw DamagedError(aName, e);
        }
    }

    // Whether the member is present and not empty, from its header without reading it.
    bool HasContent(const QString &aName) const {
        // LoadFromFile decides with this between the reduced and the full picture list, so a
        // reduced list of length 0 counts as missing and the full one is read.
        const int index = fZip.IndexOf(aName);
        return index >= 0 && fZip.FileInfo(index).UncompressedSize > 0;
    }

    // The member's lines (a byte-order mark honoured, else Windows-1252); none when absent.
    void Lines(const QString &aName, TStringList &aLines) const {
        // Cleared first, so lines left from an earlier use of aLines cannot pass for the member's
        // content.
        aLines.Clear();
        try {
            TjxZipFile::ExtractFile(fZip, aName, aLines, TTextEncoding::Default);
        } catch (const Exception &e) {
            throw DamagedError(aName, e);
        }
    }

    // A binary list member: the list's class name is skipped, then aRead reads the record.
    void List(const QString &aName, const std::function<void(TReader &)> &aRead) const {
        // The test stands outside the try block: a missing member gets its own message and is not
        // wrapped a second time as a damaged one.
        if (fZip.IndexOf(aName) < 0)
            throw EReadError(QStringLiteral("Die Datei ") + Quoted(fFilename) +
                             QStringLiteral(" ist unvollständig: der Bestandteil ") + Quoted(aName) +
                             QStringLiteral(" fehlt."));
        // The stream reads from this array in place, so bytes must be declared before the stream
        // and outlive it.
        QByteArray bytes = Bytes(aName);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        try {
            TReader reader(stream, kReadBufferSize);
            // The class name is read and dropped, not compared. Without this step aRead would take
            // the name for the start of the record, since the lists' ReadData expects it to be
            // consumed already.
            reader.ReadString();
            aRead(reader);
        } catch (const Exception &e) {
            // Whatever the list's own reading code raises as an Exception leaves as an EReadError
            // that names both the member and the document, with the original message at its end.
            throw DamagedError(aName, e);
        }
    }

private:
    EReadError DamagedError(const QString &aName, const Exception &e) const {
        return EReadError(QStringLiteral("Der Bestandteil ") + Quoted(aName) + QStringLiteral(" der Datei ") +
                          Quoted(fFilename) + QStringLiteral(" kann nicht gelesen werden: ") + e.Message());
    }

    // Held by reference: the archive must stay open while members are read. LoadFromFile closes it
    // only after its last call to the reader.
    TZipArchive &fZip;
    QString fFilename;
};

// A catalogue that would be lost because the SF6 export needs an address.
bool CatalogueWithoutAddress(Tvsk6Dataobject &aKatalog) {
    // WriteMembers leaves out the whole catalogue when there is no address. With 0 addresses and 3
    // glasses a save would drop the glasses, so SaveToFile refuses it. With 0 addresses, 0 glasses
    // and 0 coatings nothing would be lost, the answer is false, and the file is written without
    // catalogue members.
    return aKatalog.Adressliste().Count() == 0 &&
           (aKatalog.Glasliste().Count() > 0 || aKatalog.Beschichtungsliste().Count() > 0);
}

// Reads errno at the moment of the call, so it must come directly after the failed system call,
// before anything else that could set errno.
QString ErrnoText() { return SystemErrorText(errno); }

// The font members of an archive file, in number order; none when the file
// is missing or no archive.
std::vector<TVsk6DesignerBaseObject::TCarriedMember> FontMember(const QString &aFilename) {
    std::vector<TVsk6DesignerBaseObject::TCarriedMember> fonts;
    if (!QFileInfo(aFilename).isFile()) return fonts;
    try {
        TZipArchive zip;
        zip.Open(aFilename, TZipMode::zmRead);
        // Each number is tried, so a gap does not end the search: an archive with 1.cfn and 3.cfn
        // gives two entries under those names. The fonts are taken all or none, because a member
        // that cannot be read clears those collected before it.
        for (int n = 1; n <= Vsk6DocumentFile::kFontCount; ++n) {
            const QString name = Vsk6DocumentFile::FontFileName(n);
            const int index = zip.IndexOf(name);
            if (index >= 0) fonts.push_back({name, zip.Read(index)});
        }
    } catch (const EZipException &) {
        // a damaged previous version gives no fonts; it is kept as the backup
        fonts.clear();
    }
    return fonts;
}

const std::array<TjxLanguageType, 3> kRegisterLanguages{jxLtDe, jxLtFr, jxLtIt};

// A member's bytes in their stable form, part by part: each stretch of
// layout drawing derives replaced by what stands for it.
template <class F> void StableParts(const QByteArray &aBytes, const std::vector<TDerivedLayout> &aLayout, F aPart) {
    // The ranges must be in ascending order, must not overlap and must lie within aBytes, as each
    // slice runs from the end of the previous range to the beginning of the next. For 100 bytes
    // with one range from 40 to 60 and a stable form of 4 bytes, the parts are 40, 4 and 40 bytes
    // long. Without ranges the whole member is a single part.
    qint64 at = 0;
    for (const TDerivedLayout &derived : aLayout) {
        aPart(QByteArrayView(aBytes).sliced(at, derived.Begin - at));
        aPart(QByteArrayView(derived.Stable));
        // End is exclusive: the next unchanged stretch starts exactly at that byte.
        at = derived.End;
    }
    aPart(QByteArrayView(aBytes).sliced(at));
}

// The digest of the document's content members: each member's name, its
// bytes with the derived layout marked in them replaced by its stable form,
// and the number of those bytes.
class TFingerprint {
public:
    void Add(const QString &aName, const QByteArray &aBytes, const std::vector<TDerivedLayout> &aLayout) {
        // Name, content and size go into the digest in this order, and AddRecord must keep to the
        // same one. The size comes last because the length of the stable form is known only after
        // all parts have passed.
        fHash.Add(aName.toUtf8());
        qint64 size = 0;
        StableParts(aBytes, aLayout, [&](QByteArrayView aPart) {
            fHash.Add(aPart);
            size += aPart.size();
        });
        // Counts the stable bytes, not those of the member: in the case of 100 bytes with 20
        // replaced by 4 it is 84. A change in derived layout alone therefore leaves the digest as
        // it was.
        AddSize(size);
    }
    // A binary member (BinaryMember) written straight into the digest in
    // its stable form: the same digest, without the member's bytes.
    void AddRecord(const QString &aName, const std::function<void(TWriter &)> &aWrite) {
        // This must give exactly what Add gives for the same record. SaveToFile keeps a
        // fingerprint made by Add beside the archive, while Modified compares it with one made
        // here. If the two ways differed by a single byte, every document would count as modified
        // right after saving.
        fHash.Add(aName.toUtf8());
        // Shares fHash with the fingerprint, so the record goes straight into the running digest
        // between the name and the size.
        THashStream stream(fHash);
        stream.open(QIODevice::WriteOnly);
        {
            TWriter writer(stream, kFingerprintBufferSize);
            // Set before aWrite runs, so that the writer puts out the stable forms itself. There
            // are no marks to replace afterwards as there are in Add.
            writer.SetStableLayoutOnly(true);
            aWrite(writer);
            writer.FlushBuffer();
        }
        // The empty literal consists of its terminating 0, so this writes the one end byte that
        // BinaryMember appends. The writer is flushed and gone by then, which puts the byte behind
        // the record.
        stream.write("", 1);
        // The position of a random-access QIODevice advances with each write, so it equals the
        // number of bytes hashed: 301 for a record of 300. If THashStream were made sequential,
        // pos would stay 0 and the digests would no longer match those of Add.
        AddSize(stream.pos());
    }
    QByteArray Result() { return fHash.Result(); }

private:
    // Bytes written into the digest.
    class THashStream : public QIODevice {
    public:
        explicit THashStream(TjxSha256 &aHash) : fHash(aHash) {}

    protected:
        qint64 readData(char *, qint64) override { return -1; }
        // Reports the full length as written; QIODevice advances its position by this value, and
        // AddRecord takes the size from there.
        qint64 writeData(const char *aData, qint64 aLength) override {
            fHash.Add(QByteArrayView(aData, aLength));
            return aLength;
        }

    private:
        TjxSha256 &fHash;
    };

    // Hashes the 8 bytes of the number as they lie in memory, so the digest depends on the
    // machine's byte order.
    void AddSize(qint64 aSize) { fHash.Add(QByteArrayView(reinterpret_cast<const char *>(&aSize), sizeof aSize)); }

    TjxSha256 fHash;
};

} // namespace

// Where the members go: the archive of a save, the fingerprint, or both; or
// by name in their stable form, the catalogue's with them (SavedMembers).
class TVsk6DesignerBaseObject::TMemberSink {
public:
    // None of the targets is owned, and a null pointer switches one off. SaveToBytes gives an
    // archive and, on request, a fingerprint; Fingerprint gives only a fingerprint; SavedMembers
    // gives only the map.
    TMemberSink(TZipArchive *aZip, TFingerprint *aFingerprint, QMap<QString, QByteArray> *aMembers = nullptr)
        : fZip(aZip), fFingerprint(aFingerprint), fMembers(aMembers) {}
    // Whether the members that are no content of the document are written.
    bool Archives() const { return fZip || fMembers; }
    // A member of the document's content.
    void Add(const QString &aName, const QByteArray &aBytes, const std::vector<TDerivedLayout> &aLayout = {}) {
        // The archive receives the bytes as they were written, derived layout included. Only the
        // fingerprint and the map see the stable form.
        if (fZip) fZip->Add(aBytes, aName);
        if (fFingerprint) fFingerprint->Add(aName, aBytes, aLayout);
        if (fMembers) {
            QByteArray stable;
            StableParts(aBytes, aLayout, [&stable](QByteArrayView aPart) { stable.append(aPart); });
            fMembers->insert(aName, stable);
        }
    }
    // A binary member (BinaryMember): for the fingerprint alone, written
    // into it in its stable form.
    void AddRecord(const QString &aName, qsizetype aWorkingSize, int aBufferSize,
                   const std::function<void(TWriter &)> &aWrite) {
        // With the fingerprint as the only target no member is built in memory. Modified profits
        // from this, as it would otherwise have to assemble the full picture list just to hash it.
        if (!fZip && !fMembers) {
            if (fFingerprint) fFingerprint->AddRecord(aName, aWrite);
            return;
        }
        // marked only where the stable form is read
        std::vector<TDerivedLayout> layout;
        // For an archive alone no marks are collected and layout stays empty. That does no harm,
        // because Add looks at the layout only for the fingerprint and the map.
        const QByteArray bytes =
            BinaryMember(aWorkingSize, aBufferSize, aWrite, fFingerprint || fMembers ? &layout : nullptr);
        Add(aName, bytes, layout);
    }
    // A member the fingerprint leaves out (the viewer's extras, the previous
    // version's fonts, the catalogue's).
    void AddBeside(const QString &aName, const QByteArray &aBytes) {
        // The fingerprint is deliberately not touched: what goes in here can differ from one run
        // to the next without making the document count as modified.
        if (fZip) fZip->Add(aBytes, aName);
        if (fMembers) fMembers->insert(aName, aBytes);
    }

private:
    TZipArchive *fZip;
    TFingerprint *fFingerprint;
    QMap<QString, QByteArray> *fMembers;
};

// ---------------------------------------------------------------------------
// names and the safe replacement of a file

namespace Vsk6DocumentFile {

QString FontFileName(int aNr) { return QString::number(aNr) + QStringLiteral(".cfn"); }

// The index is zero-based and turned into a letter: 0 gives the name ending in KundeA.dat, 2 the
// one ending in KundeC.dat. Only 0 to 25 give letters.
QString FormulaPresetFileName(int aIndex) {
    return QStringLiteral("vsk6viewerhkkb_Kunde") + QChar(u'A' + aIndex) + QStringLiteral(".dat");
}

QString FontSubstitutionFileName() { return QStringLiteral("fontersatz.dat"); }

QString TempPageFileName(int aContainerId) {
    return QStringLiteral("tempPage") + QString::number(aContainerId) + QStringLiteral(".dat");
}

QString BackupFileName(const QString &aFilename, const QDateTime &aTime) {
    const QString suffix = QStringLiteral(".bak") + aTime.toString(QStringLiteral("yyyyMMddhhss"));
    QString name = jxNameWithSuffix(aFilename, suffix);
    // QFileInfo::exists follows a link and is false for one whose target is gone, so isSymLink is
    // asked as well. A taken name is followed by the same name with _1, then _2 and so on. The
    // answer holds only for this moment; ReplaceFileSafely copes with a name taken in between.
    for (int n = 1; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = jxNameWithSuffix(aFilename, suffix + QLatin1Char('_') + QString::number(n));
    return name;
}

QString ReplaceFileSafely(const QString &aFilename, const QByteArray &aBytes, const QDateTime &aTime,
                          bool aMakeBackup, const TjxBeforeReplace &aBeforeReplace) {
    // Determined before the try block, so that the error text can already say whether a previous
    // version exists if the replacement cannot even be set up.
    bool existed = TjxFileReplacement::HasPreviousVersion(aFilename);
    QString backup;
    bool movedAway = false; // the previous file moved away (no hard link possible)
    QByteArray targetPath;
    try {
        // a link is followed: the file it names is replaced, the link stays
        TjxFileReplacement replacement(aFilename);
        existed = replacement.TargetExisted();
        replacement.Device().write(aBytes);
        // The new content is complete before the previous file is touched. An error up to this
        // point finds backup empty, so there is nothing to undo.
        replacement.Finish();
        // The last step before anything changes in the directory: a callback that throws here
        // prevents the replacement while the previous file still has its name. An EInOutError gets
        // the message below, other exceptions pass through as they are.
        if (aBeforeReplace) aBeforeReplace(replacement.Descriptor());

        const QString target = replacement.Target();
        // Declared outside the try block and set before the backup is made, because the handler
        // needs this path to move the previous file back.
        targetPath = QFile::encodeName(target);
        if (replacement.TargetExisted() && aMakeBackup) {
            // Another process may take the name between BackupFileName and link. Attempts 0 to 99
            // then go on to a new name, and attempt 100 gives up with the error.
            for (int attempt = 0;; ++attempt) {
                backup = BackupFileName(target, aTime);
                const QByteArray backupPath = QFile::encodeName(backup);
                // A hard link gives the previous content a second name while the first one stays
                // valid, so the document does not vanish from its place before MoveIntoPlace.
                if (::link(targetPath.constData(), backupPath.constData()) == 0) break;
                if (errno == EEXIST && attempt < 100) continue; // taken meanwhile: the next name
                // The way out where link fails for another reason, such as a file system without
                // hard links. It is not tried on EEXIST, because rename would overwrite the file
                // that holds the name. Until MoveIntoPlace has run there is no file under the
                // target name, hence movedAway.
                if (errno != EEXIST && ::rename(targetPath.constData(), backupPath.constData()) == 0) {
                    movedAway = true;
                    break;
                }
                // Taken first, since building the strings below could change errno.
                const QString reason = ErrnoText();
                const QString missing = backup;
                // The name may belong to a file this call did not create. If it stayed set, the
                // handler would unlink that file.
                backup.clear(); // nothing to take back
                throw EInOutError(QStringLiteral("Die Sicherungskopie ") + Quoted(missing) +
                                  QStringLiteral(" kann nicht angelegt werden: ") + reason);
            }
        }
        // Still inside the try block, so that a failed move also takes the backup back.
        replacement.MoveIntoPlace();
    } catch (const EInOutError &e) {
        // Restores the state before the call: a previous file that was moved away gets its old
        // name again, while a hard link is only a spare name and is removed. backup is empty when
        // none was made.
        if (!backup.isEmpty()) {
            const QByteArray backupPath = QFile::encodeName(backup);
            if (movedAway) ::rename(backupPath.constData(), targetPath.constData());
            else ::unlink(backupPath.constData());
        }
        throw EInOutError(QStringLiteral("Die Datei ") + Quoted(aFilename) + QStringLiteral(" wurde nicht gespeichert") +
                          (existed ? QStringLiteral("; die bisherige Fassung ist unverändert. ") : QStringLiteral(". ")) +
                          e.Message());
    }
    // Empty when there was no previous file or no backup was asked for.
    return backup;
}

} // namespace Vsk6DocumentFile

using namespace Vsk6DocumentFile;

// ---------------------------------------------------------------------------
// names

QString TVsk6DesignerBaseObject::SpeedSchalterDateiname(int i, int j) {
    // Both numbers count from 1: i runs to kSpeedSchalterCount, j to kSprachenCount. The arrays in
    // LoadFromFile are zero-based, hence the i - 1 and j - 1 there.
    return Tvsk6EvskVorgaben::SpeedschalterIniString(i, j) + QStringLiteral(".bmp");
}

// ---------------------------------------------------------------------------
// taking a document over

void TVsk6DesignerBaseObject::SwapContent(TVsk6DesignerBaseObject &aOther) {
    // Exchanges the parts and copies nothing; what this document held goes to aOther and ends with
    // it. The catalogue, fEvskVorgaben and fEvskSeitenverknuepfung are not exchanged, and
    // LoadFromFile fills them in place afterwards. A new content member has to be added here, or a
    // load will silently keep the old one.
    std::swap(fPictureListe, aOther.fPictureListe);
    std::swap(fFarbenliste, aOther.fFarbenliste);
    std::swap(fVariablenListe, aOther.fVariablenListe);
    std::swap(fPmxObjektGruppeListe, aOther.fPmxObjektGruppeListe);
    std::swap(fSeitenVorlagenListe, aOther.fSeitenVorlagenListe);
    std::swap(fSeitenliste, aOther.fSeitenliste);
    std::swap(fEvskHauptregisterListe, aOther.fEvskHauptregisterListe);
    std::swap(fFormelvorgabenList, aOther.fFormelvorgabenList);
    std::swap(fCarriedMembers, aOther.fCarriedMembers);
    std::swap(fEvskPreset, aOther.fEvskPreset);
    std::swap(fPreiszuordnung, aOther.fPreiszuordnung);
    std::swap(fDruckeinstellungen, aOther.fDruckeinstellungen);
    // Runs for both documents, since after the exchange each of them holds lists that were set up
    // for the other.
    WireLists();
    aOther.WireLists();
}

// ---------------------------------------------------------------------------
// loading

int TVsk6DesignerBaseObject::LoadFromFile(const QString &aFilename, bool aReduzierteDpi, const QString &aAltSf6File,
                                           bool aAltSf6FileOnlyProceLoad, const std::function<void()> &aBeforeTakeOver) {
    TZipArchive zip;
    try {
        zip.Open(aFilename, TZipMode::zmRead);
    } catch (const EZipException &e) {
        throw EReadError(QStringLiteral("Die Datei ") + Quoted(aFilename) +
                         QStringLiteral(" kann nicht als Preislisten-Dokument gelesen werden: ") + e.Cause());
    }
    const TVsk6ProgressScope progress(QStringLiteral("Laden"), kProgressTitle);
    // pictures that cannot be decoded are reported once, and only when the load succeeds
    const TPmxPictureLoadReport pictureReport;
    const TMemberReader reader(zip, aFilename);

    // everything is read into a document apart
    TVsk6DesignerBaseObject loaded;
    // These three settings are not part of what SwapContent exchanges: this document keeps its own
    // values, and loaded only borrows them while it is being filled.
    loaded.SetHilightBackgroundEnabled(fHilightBackgroundEnabled);
    loaded.SetShowHiddenAsWatermark(fShowHiddenAsWatermark);
    loaded.SetAktiveSprachNr(fAktiveSprachNr);
    // the active price is not stored in the file: it stays
    loaded.Preiszuordnung()->SetAktiverDesiPreis(fPreiszuordnung->AktiverDesiPreis());
    loaded.VariablenListe()->PresetEvskVariablen();

    ReportProgress(QStringLiteral("SF6-Daten laden"));
    Tvsk6Dataobject &catalogue = *loaded.OwnVsk6Dataobject();
    catalogue.SetProgrammVersion(fVsk6Dataobject->ProgrammVersion());
    catalogue.SetOnVsk6Infostring(fVsk6Dataobject->OnVsk6Infostring());
    QStringList sf6Errors;
    bool sf6Read = false;
    // A named file that does not exist is no error: the document's own catalogue is read, and
    // fAlternativePreiseVerwendet becomes false.
    const bool alternative = !aAltSf6File.isEmpty() && QFileInfo::exists(aAltSf6File);
    if (alternative) {
        // With aAltSf6FileOnlyProceLoad the call gets both sources, this archive and the
        // alternative file; without it the catalogue comes from the alternative file and the
        // archive's catalogue members are not consulted.
        sf6Read = aAltSf6FileOnlyProceLoad
                      ? TSf6Files::LoadSf6ZIPAltPriceToDataobject(catalogue, zip, &sf6Errors, aAltSf6File)
                      : TSf6Files::LoadSf6ZIPToDataobject(catalogue, aAltSf6File, &sf6Errors);
        if (sf6Read) catalogue.Preisbezeichnungsliste().SetVkPreiseToImportVKPreise();
    } else if (std::none_of(TSf6Files::MemberNames().begin(), TSf6Files::MemberNames().end(),
                            [&](const QString &aName) { return zip.IndexOf(aName) >= 0; })) {
        // a document saved without catalogue: the catalogue stays empty
        sf6Read = true;
    } else if (const QString missing = TSf6Files::MissingSf6Member(zip); !missing.isEmpty()) {
        // catalogue members without their head: the catalogue would come without its prices
        throw EReadError(QStringLiteral("Die Datei ") + Quoted(aFilename) +
                         QStringLiteral(" ist unvollständig: der Bestandteil ") + Quoted(missing) +
                         QStringLiteral(" fehlt."));
    } else {
        TSf6Files sf6;
        try {
            sf6.LoadSf6StringsFromZip(zip);
        } catch (const Exception &e) {
            sf6Errors.append(e.Message());
        }
        // An error collected while the strings were being read ends the evaluation here, so a
        // half-read set of tables is not turned into a catalogue.
        sf6Read = sf6Errors.isEmpty() && sf6.Sf6StringsToDataobject(catalogue, &sf6Errors);
    }
    if (!sf6Read)
        throw EReadError(QStringLiteral("Der Katalog der Datei ") + Quoted(aFilename) +
                         QStringLiteral(" kann nicht gelesen werden: ") + sf6Errors.join(QStringLiteral("; ")));

    for (int i = 0; i < kFormelvorgabenCount; ++i) {
        const QString name = FormulaPresetFileName(i);
        const QByteArray bytes = reader.Bytes(name);
        if (bytes.isEmpty()) continue;
        auto stream = std::make_unique<QBuffer>();
        // The object name is the only record of which preset this is: WriteMembers uses it as the
        // member name and skips streams without one. Presets that are absent are not kept as gaps,
        // so the position in the list does not tell the letter.
        stream->setObjectName(name);
        // Must come before open, because QBuffer refuses setData while it is open.
        stream->setData(bytes);
        stream->open(QIODevice::ReadWrite);
        loaded.fFormelvorgabenList.push_back(std::move(stream));
    }

    TStringList presetLines, iniLines;
    reader.Lines(kEvskPreset, presetLines);
    reader.Lines(kIni, iniLines);
    loaded.EvskPreset()->LoadFromIniStrings(presetLines);
    // ini.dat holds the lines of both the price assignment and the print settings, so each object
    // is given the whole list.
    loaded.Preiszuordnung()->LoadFromIniStrings(iniLines);
    loaded.Druckeinstellungen()->LoadFromIniStrings(iniLines);

    ReportProgress(QStringLiteral("Bilder laden"));
    const bool reduced = aReduzierteDpi && reader.HasContent(kPictureListRed);
    reader.List(reduced ? kPictureListRed : kPictureList, [&](TReader &r) { loaded.PictureListe()->ReadListData(r); });
    reader.List(kColor, [&](TReader &r) { loaded.Farbenliste()->ReadData(r); });
    reader.List(kVariable, [&](TReader &r) { loaded.VariablenListe()->ReadData(r); });

    ReportProgress(QStringLiteral("Seiten laden"));
    // groups first: templates and pages find them, pages find their template by name
    reader.List(kObjectGroup, [&](TReader &r) { loaded.PmxObjektGruppeListe()->ReadContainerListData(r, true); });
    reader.List(kPagesTemplate, [&](TReader &r) { loaded.SeitenVorlagenListe()->ReadContainerListData(r, true); });
    reader.List(kPages, [&](TReader &r) { loaded.Seitenliste()->ReadContainerListData(r, true); });
    reader.List(kEvskRegister, [&](TReader &r) { loaded.EvskHauptregisterListe()->ReadData(r); });

    // The objects these lines and images belong to are not exchanged by SwapContent. Their content
    // waits in local variables, so that a member that cannot be read still leaves this document as
    // it was.
    TStringList calculationNotes, versionInfo, configLines, pageLinks;
    reader.Lines(kKalkulationshinweise, calculationNotes);
    reader.Lines(kVersionsInfo, versionInfo);
    reader.Lines(kEvskKonfig, configLines);
    reader.Lines(kSeitenVerknuepfung, pageLinks);

    std::array<std::array<QByteArray, kSprachenCount>, kSpeedSchalterCount> speedButtons;
    for (int i = 1; i <= kSpeedSchalterCount; ++i)
        for (int j = 1; j <= kSprachenCount; ++j) speedButtons[i - 1][j - 1] = reader.Bytes(SpeedSchalterDateiname(i, j));
    std::array<QByteArray, kSplashCount> splash;
    for (int v = 1; v <= kSplashCount; ++v) splash[v - 1] = reader.Bytes(Tvsk6EvskVorgaben::SplashBitmapFilename(v));
    // The list is not interpreted here. Its bytes are carried along and written back by
    // WriteMembers, so that saving does not lose it.
    const QByteArray fontSubstitutes = reader.Bytes(FontSubstitutionFileName());
    if (!fontSubstitutes.isEmpty()) loaded.fCarriedMembers.push_back({FontSubstitutionFileName(), fontSubstitutes});
    // All content is in memory by now, so the file is no longer held open when aBeforeTakeOver and
    // the rest run.
    zip.Close();

    // every member was read: the document takes it over
    if (aBeforeTakeOver) aBeforeTakeOver();
    // The first change to this document. An exception before this line, one from aBeforeTakeOver
    // included, leaves it untouched.
    SwapContent(loaded);
    fVsk6Dataobject->TakeOverCatalogue(catalogue);
    fEvskVorgaben->SetKalkulationsHinweise(calculationNotes.Text());
    fEvskVorgaben->SetVersionsInfoFreierText(versionInfo.Text());
    fEvskVorgaben->LoadFromIniStrings(configLines);
    // The two flags come from configLines, so they can be passed on only after LoadFromIniStrings;
    // earlier they would be those of the document before.
    fVsk6Dataobject->PrismenCylinder().SetPrismaIsBonusfaehig(fEvskVorgaben->BonusfaehigPrisma());
    fVsk6Dataobject->PrismenCylinder().SetCylinderIsBonusfaehig(fEvskVorgaben->BonusfaehigCylinder());
    fEvskSeitenverknuepfung->DatenSl().Clear();
    fEvskSeitenverknuepfung->DatenSl().AddStrings(pageLinks);
    // Images whose member was absent are passed on as well, with empty bytes, instead of being
    // skipped.
    for (int i = 1; i <= kSpeedSchalterCount; ++i)
        for (int j = 1; j <= kSprachenCount; ++j)
            fEvskVorgaben->GetSpeedSchalterBitmap(i, j).LoadFromBytes(speedButtons[i - 1][j - 1]);
    for (int v = 1; v <= kSplashCount; ++v) fEvskVorgaben->SplashBitmapVariante(v).LoadFromBytes(splash[v - 1]);
    fAlternativePreiseVerwendet = alternative;
    fActualjxgFilename = aFilename;
    // The document as loaded is unchanged, normalised as this program reads it.
    SetUnmodified();
    // Failures leave as exceptions; 0 is the only value returned, as in SaveToFile and
    // LoadAndAddFromFile.
    return 0;
}

// ---------------------------------------------------------------------------
// saving

int TVsk6DesignerBaseObject::SaveToFile(const QString &aFilename, bool avskViewerZusaetzeSpeichern,
                                        const TjxBeforeReplace &aBeforeReplace) {
    const TVsk6ProgressScope progress(QStringLiteral("Speichern"), kProgressTitle);
    if (CatalogueWithoutAddress(*fVsk6Dataobject))
        throw EjxException(QStringLiteral("Die Datei ") + Quoted(aFilename) +
                           QStringLiteral(" wurde nicht gespeichert: der Katalog enthält Gläser oder Beschichtungen, "
                                          "aber keine Herstelleradresse, und kann ohne sie nicht gespeichert werden. "
                                          "Bitte eine Herstelleradresse anlegen."));
    QByteArray fingerprint;
    // The fonts come from the file about to be replaced, so a save under a new name has none to
    // carry over. The fingerprint is made from the same bytes as the archive and thus describes
    // exactly what is written.
    const QByteArray archive = SaveToBytes(avskViewerZusaetzeSpeichern, aFilename, &fingerprint);
    ReplaceFileSafely(aFilename, archive, QDateTime::currentDateTime(), true, aBeforeReplace);
    // What was written is the document unchanged.
    fSavedFingerprint = fingerprint;
    // Reached only when the file is in place. If ReplaceFileSafely throws, the old fingerprint and
    // revision stay and Modified goes on reporting the unsaved changes.
    fSavedCatalogueRevision = fVsk6Dataobject->Revision();
    return 0;
}

QByteArray TVsk6DesignerBaseObject::SaveToBytes(bool avskViewerZusaetzeSpeichern, const QString &aFontsFrom,
                                                QByteArray *aFingerprint) {
    // the previous version's fonts, read before anything is written
    const std::vector<TCarriedMember> fonts = FontMember(aFontsFrom);
    // Fingerprint does not refresh these texts itself, so whoever makes or compares a fingerprint
    // of this document does it first. Without it the same content could give two digests.
    RefreshDerivedTexts();

    QByteArray archive;
    {
        QBuffer stream(&archive);
        TZipArchive zip;
        zip.Open(&stream, TZipMode::zmWrite);
        TFingerprint fingerprint;
        TMemberSink sink(&zip, aFingerprint ? &fingerprint : nullptr);
        WriteMembers(sink, avskViewerZusaetzeSpeichern);
        // Added beside the content, so the fonts do not enter the fingerprint.
        for (const TCarriedMember &font : fonts) sink.AddBeside(font.Name, font.Data);
        // Must come before the archive bytes are used, as closing a ZIP archive writes its
        // directory at the end.
        zip.Close();
        if (aFingerprint) *aFingerprint = fingerprint.Result();
    }
    return archive;
}

QMap<QString, QByteArray> TVsk6DesignerBaseObject::SavedMembers(bool avskViewerZusaetzeSpeichern) {
    RefreshDerivedTexts();
    QMap<QString, QByteArray> members;
    // Without an archive but with a map, Archives is true: the catalogue is included and progress
    // is shown as in a save. The previous version's fonts are not included, because SaveToBytes
    // adds those itself.
    TMemberSink sink(nullptr, nullptr, &members);
    WriteMembers(sink, avskViewerZusaetzeSpeichern);
    return members;
}

QByteArray TVsk6DesignerBaseObject::Fingerprint() {
    TFingerprint fingerprint;
    TMemberSink sink(nullptr, &fingerprint);
    // Viewer extras would be left out of the digest anyway, and with no archive or map the
    // catalogue tables and the progress messages are skipped too.
    WriteMembers(sink, false);
    return fingerprint.Result();
}

bool TVsk6DesignerBaseObject::Modified() {
    // The cheap test comes first: a changed catalogue revision settles the answer without hashing
    // a single member.
    if (fVsk6Dataobject->Revision() != fSavedCatalogueRevision) return true;
    // Never loaded, saved or set unmodified: compared with a new document.
    if (fSavedFingerprint.isEmpty()) fSavedFingerprint = TVsk6DesignerBaseObject().Fingerprint();
    RefreshDerivedTexts();
    // Compares content, not a flag: an edit that is taken back completely gives the same digest
    // again, and the document counts as unmodified.
    return Fingerprint() != fSavedFingerprint;
}

void TVsk6DesignerBaseObject::SetUnmodified() {
    // The refresh must come first, because Modified refreshes before it compares; otherwise that
    // refresh alone could make the document look changed.
    RefreshDerivedTexts();
    fSavedFingerprint = Fingerprint();
    fSavedCatalogueRevision = fVsk6Dataobject->Revision();
}

void TVsk6DesignerBaseObject::WriteMembers(TMemberSink &aSink, bool aViewerExtras) {
    // What goes through Add or AddRecord, and its order, must not depend on archives or
    // aViewerExtras. SaveToFile may take its fingerprint with extras and Modified takes one
    // without, and the two have to be equal for the same content. Members that are only sometimes
    // written therefore go through AddBeside.
    const bool archives = aSink.Archives();
    // The catalogue counts by its revision (Modified): its members take a
    // second and more to make for a large one.
    Tvsk6Dataobject &catalogue = *fVsk6Dataobject;
    if (archives && catalogue.Adressliste().Count() > 0) {
        TSf6Files sf6;
        // The tables are numbered like MemberNames, so table i is stored under name i. Without an
        // address this block is skipped, and LoadFromFile accepts an archive that has none of
        // these members.
        sf6.DataObjectToSf6Strings(catalogue, TSf6Files::TSaveOptionsRec::DocumentSave(catalogue));
        for (int i = 0; i < TSf6Files::MemberNames().size(); ++i)
            aSink.AddBeside(TSf6Files::MemberNames()[i], sf6.Table(i).Encoded());
    }

    if (archives) ReportProgress(QStringLiteral("Bilder speichern"));
    // An estimate of 500,000 bytes reserves 510,000; one of 100,000,000 is cut to 67,108,864 and
    // reserves 67,118,864. For a fingerprint alone nothing is reserved, because AddRecord builds
    // no member then.
    const qsizetype pictureSize =
        archives ? std::min<qsizetype>(fPictureListe->NeedFileSize(), kPictureWorkingSizeMax) + kPictureExtraSize : 0;
    if (aViewerExtras && archives) {
        // The width is set on the pictures beforehand, since WriteListData is told only that it
        // should write the reduced form.
        fPictureListe->SetWidthBeimReduziertenSpeichernToAllPictureListItem(120);
        aSink.AddBeside(kPictureListRed, BinaryMember(pictureSize, kWriteBufferSize, [&](TWriter &w) {
                                             fPictureListe->WriteListData(w, true);
                                         }));
    }
    aSink.AddRecord(kPictureList, pictureSize, kPictureWriteBufferSize,
                    [&](TWriter &w) { fPictureListe->WriteListData(w, false); });

    TStringList ini;
    // Both objects write into the same list, so neither may remove the other's lines; LoadFromFile
    // hands the joint list back to both.
    fPreiszuordnung->SaveToIniStrings(ini);
    fDruckeinstellungen->SaveToIniStrings(ini);
    aSink.Add(kIni, TextMember(ini));

    // Working size 0: these streams grow as they are written. On the way to a fingerprint alone,
    // both sizes are ignored.
    const auto list = [&](const std::function<void(TWriter &)> &aWrite, const QString &aName) {
        aSink.AddRecord(aName, 0, kWriteBufferSize, aWrite);
    };
    list([&](TWriter &w) { fFarbenliste->WriteData(w); }, kColor);
    list([&](TWriter &w) { fVariablenListe->WriteData(w); }, kVariable);

    if (archives) ReportProgress(QStringLiteral("Seiten speichern"));
    list([&](TWriter &w) { fPmxObjektGruppeListe->WriteContainerListData(w, nullptr); }, kObjectGroup);
    list([&](TWriter &w) { fSeitenVorlagenListe->WriteContainerListData(w, nullptr); }, kPagesTemplate);
    list([&](TWriter &w) { fSeitenliste->WriteContainerListData(w, nullptr); }, kPages);
    if (aViewerExtras && archives)
        for (int i = 0; i < fSeitenliste->Count(); ++i) {
            TPmxContainer *page = fSeitenliste->ContObjectByIndex(i);
            // One member per page, named by its container id: id 12 gives tempPage12.dat. Unlike
            // the list members it has no 0 byte at the end. LoadFromFile does not read these, the
            // pages come from Pages.dat.
            aSink.AddBeside(TempPageFileName(page->ContainerId()),
                            BinaryMember(
                                0, kWriteBufferSize, [&](TWriter &w) { page->WriteContainerData(w); }, nullptr, true));
        }

    list([&](TWriter &w) { fEvskHauptregisterListe->WriteData(w); }, kEvskRegister);
    aSink.Add(kKalkulationshinweise, TextMemberAsLines(fEvskVorgaben->KalkulationsHinweise()));
    aSink.Add(kVersionsInfo, TextMemberAsLines(fEvskVorgaben->VersionsInfoFreierText()));
    TStringList preset;
    fEvskPreset->SaveToIniStrings(preset);
    aSink.Add(kEvskPreset, TextMember(preset));
    TStringList settings;
    fEvskVorgaben->SaveToIniStrings(settings);
    aSink.Add(kEvskKonfig, TextMember(settings));
    aSink.Add(kSeitenVerknuepfung, TextMember(fEvskSeitenverknuepfung->DatenSl()));
    for (int i = 1; i <= kSpeedSchalterCount; ++i)
        for (int j = 1; j <= kSprachenCount; ++j)
            aSink.Add(SpeedSchalterDateiname(i, j), fEvskVorgaben->GetSpeedSchalterBitmap(i, j).SaveToBytes());
    for (int v = 1; v <= kSplashCount; ++v)
        aSink.Add(Tvsk6EvskVorgaben::SplashBitmapFilename(v), fEvskVorgaben->SplashBitmapVariante(v).SaveToBytes());

    // what this program reads but does not make
    for (const auto &stream : fFormelvorgabenList)
        if (!stream->objectName().isEmpty()) aSink.Add(stream->objectName(), stream->data());
    // Carried members count as content and go into the fingerprint. The order of the list is the
    // order in the digest, so it must stay stable between load and save.
    for (const TCarriedMember &member : fCarriedMembers) aSink.Add(member.Name, member.Data);
}

// ---------------------------------------------------------------------------
// merging

namespace {

// Prefixes the name while the same kind in aVorhanden has it (case ignored).
template <class TNameOf, class TSetName, class TExists>
void PrefixNames(int aCount, const QString &aPraefix, TNameOf aNameOf, TSetName aSetName, TExists aExists) {
    // Each name is tested and prefixed once, so the new name may be taken as well. If the other
    // document has both Logo and Neu-Logo, an incoming Logo becomes Neu-Logo here, and
    // RenameDoubleNamesExistingInSource then makes it Neu-Logo*.
    for (int i = 0; i < aCount; ++i)
        if (aExists(aNameOf(i))) aSetName(i, aPraefix + aNameOf(i));
}

// Appends "*" while the name is taken, with one protocol line per step.
template <class TNameOf, class TSetName, class TExists>
void AppendStars(int aCount, const QString &aProtokollText, TStringList &aProtokoll, TNameOf aNameOf, TSetName aSetName,
                 TExists aExists) {
    // With Logo and Logo* taken, Logo becomes Logo* and then Logo**, and the protocol gets one
    // line for Logo and one for Logo*. The loop ends because the name grows with each step while
    // the other document has a finite number of names.
    for (int i = 0; i < aCount; ++i)
        while (aExists(aNameOf(i))) {
            aProtokoll.Add(aProtokollText + aNameOf(i));
            aSetName(i, aNameOf(i) + QLatin1Char('*'));
        }
}

// Calls aVisit(count, name of, set name, exists in aOther) for pictures,
// colours, variables, object groups, templates and pages, in this order.
template <class TVisit>
void VisitNames(TVsk6DesignerBaseObject &aDoc, const TVsk6DesignerBaseObject &aOther, TVisit aVisit) {
    // Names are compared within one kind only: a picture and a colour may both be called Logo.
    // aDoc is the one that gets renamed, aOther is only asked. The lambdas have a different type
    // for each kind, which is why the callers' visitors take them as auto, and they refer to the
    // local lists, so a visitor must not keep them.
    TVsk6DesiPictureList &bilder = *aDoc.PictureListe();
    aVisit(
        QStringLiteral("Picturename: "), bilder.Count(), [&](int i) { return bilder.ItemByIndex(i)->PictureName(); },
        [&](int i, const QString &n) { bilder.ItemByIndex(i)->SetPictureName(n); },
        [&](const QString &n) { return aOther.PictureListe()->ObjectByName(n) != nullptr; });
    TVsk6DesignerFarbenliste &farben = *aDoc.Farbenliste();
    aVisit(
        QStringLiteral("Farbname: "), farben.Count(), [&](int i) { return farben.GetFarbname(i); },
        [&](int i, const QString &n) { farben.FarbeFromIndex(i)->SetFarbname(n); },
        [&](const QString &n) { return aOther.Farbenliste()->IndexFromFarbname(n) >= 0; });
    TVsk6DesignerVariablenListe &variablen = *aDoc.VariablenListe();
    aVisit(
        QStringLiteral("Variable: "), variablen.Count(), [&](int i) { return variablen.GetVarName(i); },
        [&](int i, const QString &n) { variablen.SetVarName(i, n); },
        [&](const QString &n) { return aOther.VariablenListe()->VariableByVarName(n) != nullptr; });
    const auto container = [&](const QString &aText, TPmxContainerList &aList, const TPmxContainerList &aOtherList) {
        aVisit(
            aText, aList.Count(), [&](int i) { return aList.ContObjectByIndex(i)->ContainerName(); },
            [&](int i, const QString &n) { aList.ContObjectByIndex(i)->SetContainerName(n); },
            [&](const QString &n) { return aOtherList.ContObjectByName(n) != nullptr; });
    };
    container(QStringLiteral("Objektgruppe: "), *aDoc.PmxObjektGruppeListe(), *aOther.PmxObjektGruppeListe());
    container(QStringLiteral("SeitenVorlagen: "), *aDoc.SeitenVorlagenListe(), *aOther.SeitenVorlagenListe());
    container(QStringLiteral("Seite: "), *aDoc.Seitenliste(), *aOther.Seitenliste());
}

// Gives every container whose id the other list uses the next new id; aNeu
// receives each change.
void RenumberClashingIds(TPmxContainerList &aList, const TPmxContainerList &aOther,
                         const std::function<void(int aAlt, int aNeu)> &aNeu = {}) {
    // Starting from the larger value keeps new ids clear of both lists. If the lists give 6 and 4
    // as their next free ids, the first clash gets 6 and the second 7. Since a new id matches no
    // old one, a reference that has been repointed is not caught again by a later change.
    int next = std::max(aList.NextFreeContainerId(), aOther.NextFreeContainerId());
    for (int i = 0; i < aList.Count(); ++i) {
        TPmxContainer *c = aList.ContObjectByIndex(i);
        // An id the other list does not use stays as it is, and so do the references to it.
        if (!aOther.ContObjectByID(c->ContainerId())) continue;
        const int alt = c->ContainerId();
        c->SetContainerId(next);
        if (aNeu) aNeu(alt, next);
        ++next;
    }
}

} // namespace

void TVsk6DesignerBaseObject::AddPraefixToNames(const QString &aPraefix,
                                                const TVsk6DesignerBaseObject &aBaseObjectWithExistingNames) {
    VisitNames(*this, aBaseObjectWithExistingNames,
               [&](const QString &, int aCount, auto aNameOf, auto aSetName, auto aExists) {
                   PrefixNames(aCount, aPraefix, aNameOf, aSetName, aExists);
               });
    // Unlike the names above, main register names get the prefix without a test for a clash, in
    // each of the three languages.
    for (int i = 0; i < fEvskHauptregisterListe->Count(); ++i) {
        TVsk6EvskHauptregister *reg = fEvskHauptregisterListe->HauptregisterObjectByIndex(i);
        for (TjxLanguageType sprache : kRegisterLanguages)
            reg->SetBezeichnung(sprache, aPraefix + reg->GetBezeichnung(sprache));
    }
}

void TVsk6DesignerBaseObject::RenameDoubleNamesExistingInSource(const TVsk6DesignerBaseObject &aSource,
                                                               TStringList &aProtokoll) {
    VisitNames(*this, aSource,
               [&](const QString &aText, int aCount, auto aNameOf, auto aSetName, auto aExists) {
                   AppendStars(aCount, aText, aProtokoll, aNameOf, aSetName, aExists);
               });
    // Each language is compared for itself: a German name clashes only with German names and gets
    // its star alone. Empty names are passed over, so a register without a name in one language
    // does not end up called *.
    for (int i = 0; i < fEvskHauptregisterListe->Count(); ++i) {
        TVsk6EvskHauptregister *reg = fEvskHauptregisterListe->HauptregisterObjectByIndex(i);
        for (TjxLanguageType sprache : kRegisterLanguages)
            while (!reg->GetBezeichnung(sprache).isEmpty() &&
                   aSource.EvskHauptregisterListe()->HauptregisterObjectByName(reg->GetBezeichnung(sprache), sprache)) {
                aProtokoll.Add(QStringLiteral("Hauptregister: ") + reg->GetBezeichnung(sprache));
                reg->SetBezeichnung(sprache, reg->GetBezeichnung(sprache) + QLatin1Char('*'));
            }
    }
}

void TVsk6DesignerBaseObject::ChangeIdExistingInSource(const TVsk6DesignerBaseObject &aSource) {
    // The counter is ahead of both documents, so a new picture id clashes with neither and cannot
    // be mistaken for an old id still to be replaced.
    int next = std::max(fPictureListe->NextFreeId(), aSource.PictureListe()->NextFreeId());
    for (int i = 0; i < fPictureListe->Count(); ++i) {
        TPmxPictureListItem *bild = fPictureListe->ItemByIndex(i);
        if (!aSource.PictureListe()->ObjectById(bild->Id())) continue;
        const int alt = bild->Id();
        bild->SetId(next);
        // The id is also stored wherever a picture is shown. Groups, templates and pages have to
        // be repointed along with the picture, or their draw items would show the picture of the
        // same id in the receiving document after a merge.
        for (TCustomVsk6DesiPmxContainerList *list : ContainerLists())
            list->CangePictureListItemIdInPmxDrawItem(alt, next);
        // a page's technical drawing names its picture by id as well
        for (int k = 0; k < fSeitenliste->Count(); ++k)
            if (TVsk6DesiSeite *seite = fSeitenliste->DesiSeiteFromIndex(k); seite->BildTechnischeZeichnungId() == alt)
                seite->SetBildTechnischeZeichnungId(next);
        ++next;
    }
    // groups shown inside groups are repointed too
    RenumberClashingIds(*fPmxObjektGruppeListe, *aSource.PmxObjektGruppeListe(), [&](int aAlt, int aNeu) {
        for (TCustomVsk6DesiPmxContainerList *list : ContainerLists())
            list->CangePmxObjektGruppeIdInPmxDrawItem(aAlt, aNeu);
    });
    // No references to repoint here: pages find their template by name, so only the ids themselves
    // change.
    RenumberClashingIds(*fSeitenVorlagenListe, *aSource.SeitenVorlagenListe());
    RenumberClashingIds(*fSeitenliste, *aSource.Seitenliste());
}

int TVsk6DesignerBaseObject::LoadAndAddFromFile(const QString &aFilename, const std::function<void()> &aBeforeMerge) {
    TVsk6DesignerBaseObject loaded;
    // Read into a document of its own, so an unreadable file leaves this one untouched.
    loaded.LoadFromFile(aFilename);
    // Names and ids are settled while the two documents are still apart. The prefix comes first,
    // then stars for names still taken, then new ids. After the copying below, the test for a
    // clash would find the incoming entries themselves.
    loaded.AddPraefixToNames(QStringLiteral("Neu-"), *this);
    TStringList protocol;
    loaded.RenameDoubleNamesExistingInSource(*this, protocol);
    loaded.ChangeIdExistingInSource(*this);

    // the other document was read: this one takes its content in
    if (aBeforeMerge) aBeforeMerge();
    // Pictures, colours, groups, templates and pages are copied in the same sequence as
    // LoadFromFile reads them, so what a page refers to is there before the page. The rest of
    // loaded, such as its variables and its catalogue, is dropped with it.
    for (int i = 0; i < loaded.PictureListe()->Count(); ++i) {
        auto picture = std::make_unique<TPmxPictureListItem>();
        picture->Assign(loaded.PictureListe()->ItemByIndex(i));
        fPictureListe->AddItem(std::move(picture));
    }
    for (int i = 0; i < loaded.Farbenliste()->Count(); ++i)
        fFarbenliste->FarbeEinfuegen(*loaded.Farbenliste()->FarbeFromIndex(i));
    for (int i = 0; i < loaded.PmxObjektGruppeListe()->Count(); ++i) {
        TVsk6DesiObjektGruppe *source = loaded.PmxObjektGruppeListe()->ObjektGruppeFromIndex(i);
        // The group is first created under its name, which the renaming above has made free in
        // this document, and then filled by Assign. Templates and pages follow the same pattern.
        fPmxObjektGruppeListe->ObjektGruppeEinfuegen(source->ContainerName())->Assign(source);
    }
    for (int i = 0; i < loaded.SeitenVorlagenListe()->Count(); ++i) {
        TVsk6DesiSeitenVorlage *source = loaded.SeitenVorlagenListe()->SeitenVorlageFromIndex(i);
        fSeitenVorlagenListe->SeitenVorlageEinfuegen(source->ContainerName())->Assign(source);
    }
    for (int i = 0; i < loaded.Seitenliste()->Count(); ++i) {
        TVsk6DesiSeite *source = loaded.Seitenliste()->DesiSeiteFromIndex(i);
        TVsk6DesiSeite *page = fSeitenliste->SeiteEinfuegen(source->ContainerName());
        page->Assign(source);
        // what the page copy leaves out
        page->SeitenVariablen().Assign(source->SeitenVariablen());
        page->KapitelListe().Clear();
        page->KapitelListe().AddStrings(source->KapitelListe());
        page->SetBearbeitetAm(source->BearbeitetAm());
    }
    return 0;
}

// ---------------------------------------------------------------------------
// fonts

bool TVsk6DesignerBaseObject::UnzipFontFiles(const QString &aJxgFilename, const QString &aDestDir) {
    QStringList names;
    for (int n = 1; n <= kFontCount; ++n) names.append(FontFileName(n));
    TZipArchive zip;
    // An unreadable archive throws here, whereas FontMember answers it with an empty list.
    zip.Open(aJxgFilename, TZipMode::zmRead);
    QStringList vorhanden;
    // Only fonts that are present are asked for, so an archive with a few of the possible numbers
    // is no error. NoOverwrite keeps a file of the same name that is already in aDestDir.
    for (const QString &name : names)
        if (zip.IndexOf(name) >= 0) vorhanden.append(name);
    return TjxZipFile::ExtractFiles(zip, vorhanden, aDestDir, TjxZipOverwriteMode::NoOverwrite, nullptr, nullptr);
}

bool TVsk6DesignerBaseObject::CopyFontFilesInZip(const QString &aSourceZipFilename,
                                                 const QString &aDestZipFilename) {
    if (!QFileInfo(aSourceZipFilename).isFile() || !QFileInfo(aDestZipFilename).isFile()) return false;
    const std::vector<TCarriedMember> fonts = FontMember(aSourceZipFilename);
    // Nothing to copy counts as success, and the destination file is not rewritten.
    if (fonts.empty()) return true;
    // the destination's members, its fonts replaced by the source's, into a new archive
    QByteArray archive;
    {
        TZipArchive destination;
        destination.Open(aDestZipFilename, TZipMode::zmRead);
        QBuffer stream(&archive);
        TZipArchive zip;
        zip.Open(&stream, TZipMode::zmWrite);
        for (int i = 0; i < destination.FileCount(); ++i) {
            const QString name = destination.FileName(i);
            // Compared without regard to ASCII case, so 1.CFN in the destination gives way to
            // 1.cfn and the result does not hold both. A destination font with no counterpart
            // stays: source 1 and 2 with destination 2 and 3 gives 3 from the destination and 1
            // and 2 from the source.
            if (std::none_of(fonts.begin(), fonts.end(), [&](const auto &f) { return SameTextAscii(f.Name, name); }))
                zip.Add(destination.Read(i), name);
        }
        for (const TCarriedMember &font : fonts) zip.Add(font.Data, font.Name);
        zip.Close();
    }
    // Both archives have left their block, so the destination is closed before it is replaced.
    // This replacement leaves no backup behind; if it fails, an EInOutError leaves the function.
    ReplaceFileSafely(aDestZipFilename, archive, QDateTime::currentDateTime(), false);
    return true;
}

bool TVsk6DesignerBaseObject::LoadFontRessourceFromFile(const QString &aFilename) {
    // The result tells of failure, not success: true when at least one font was refused by Qt. A
    // file without fonts gives false, and one refused font does not keep the following ones from
    // being registered.
    bool failed = false;
    for (const TCarriedMember &font : FontMember(aFilename))
        if (QFontDatabase::addApplicationFontFromData(font.Data) < 0) failed = true;
    return failed;
}

void TVsk6DesignerBaseObject::LoadFontErsatzZuordnung(const QString &aFilename) {
    TStringList zeilen;
    // Reads the list from the named file, not from fCarriedMembers, so the lines applied are those
    // of aFilename even if this document carries others.
    TjxZipFile::ExtractFile(aFilename, FontSubstitutionFileName(), zeilen);
    for (TCustomVsk6DesiPmxContainerList *list : ContainerLists()) list->SetFontersatzToPages(zeilen);
}
