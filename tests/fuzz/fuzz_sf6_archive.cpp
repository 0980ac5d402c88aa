// Imports arbitrary bytes as an SF6 archive (zip) into a catalogue and, as a
// second road past the zip's checksums, the bytes split at NUL into the
// seventeen members. A damaged archive or member must give False with a
// message and leave the catalogue as it was, never crash or hang; what the
// members import is exported, and the export must import again.
#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/services.h"

#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// An import replaces the whole catalogue, so it is read into a bare root (its
// parts made, none of the defaults that clearing makes): that takes a
// fraction of the time of an empty catalogue, and leaves nothing behind.
struct TBareRoot : Tvsk6Dataobject {
    TBareRoot() { SetProgrammVersion(QStringLiteral("fuzz")); }
};

QByteArray Exported(Tvsk6Dataobject &aRoot) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TSf6Files::SaveDataobjectToSf6ZIPStream(aRoot, TSf6Files::TSaveOptionsRec::DocumentSave(aRoot), buffer);
    return buffer.data();
}

// The export of an imported catalogue must import again.
void CheckExport(Tvsk6Dataobject &aRoot) {
    QByteArray bytes = Exported(aRoot);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBareRoot again;
    QStringList errors;
    if (!TSf6Files::LoadSf6ZIPStreamToDataobject(again, buffer, &errors)) std::abort();
}

// A failed import names its error and leaves the catalogue as it was (the
// clock is fixed, so the change stamps are the same).
void CheckFailure(bool aOk, const QStringList &aErrors, Tvsk6Dataobject &aRoot) {
    if (aOk) return;
    if (aErrors.size() != 1 || aErrors[0].isEmpty()) std::abort();
    static const QByteArray bare = TBareRoot().SaveToXmlBytes();
    if (aRoot.SaveToXmlBytes() != bare) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TVskxFixedClock fixedClock(45306.5);
    static TVskxClockScope clock(fixedClock);
    static TjxRecordingNotifier notifier;
    static TjxNotifierScope notifierScope(notifier);
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The bytes as a zip archive.
    {
        TBareRoot root;
        QByteArray bytes = input;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QStringList errors;
        const bool ok = TSf6Files::LoadSf6ZIPStreamToDataobject(root, buffer, &errors);
        CheckFailure(ok, errors, root);
    }
    // The bytes as the members.
    {
        TBareRoot members;
        const QList<QByteArray> parts = input.split('\0');
        TSf6Files files;
        for (int i = 0; i < parts.size() && i < TSf6Files::MemberNames().size(); ++i) files.Table(i).SetEncoded(parts[i]);
        QStringList errors;
        const bool ok = files.Sf6StringsToDataobject(members, &errors);
        CheckFailure(ok, errors, members);
        if (ok) CheckExport(members);
    }
    notifier.Clear();
    return 0;
}
