/*
 * Gives German messages for system and file errors. SystemErrorText translates an errno value
 * directly. FileErrorText has only a device to go by, and a QIODevice offers its error as text, so
 * it first looks that text up in a reverse table to regain the errno. If that fails it uses the
 * error kind a QFileDevice records, and as a last resort the device's own text.
 */
#include "foundation/systemerrors.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QHash>

#include <cerrno>
#include <cstring>

namespace {

// errno by the text Qt gives for it: the C library's text, and Qt's own
// texts for a few numbers, as written and as translated.
int ErrnoOfText(const QString &aText) {
    // Built once, at the first call, with the locale and translators in force at that moment.
    // Texts produced after a later language change may not be found; FileErrorText then falls back
    // to the error kind.
    static const QHash<QString, int> numbers = [] {
        QHash<QString, int> map;
        // Starts at 1 because 0 is no error and serves as the "not found" answer below. The texts
        // come in the encoding of the C locale, hence fromLocal8Bit. If two numbers share a text,
        // the higher one remains, as insert replaces.
        for (int code = 1; code < 256; ++code) map.insert(QString::fromLocal8Bit(std::strerror(code)).trimmed(), code);
        const std::pair<const char *, int> qtTexts[] = {{"Permission denied", EACCES},
                                                        {"Too many open files", EMFILE},
                                                        {"No such file or directory", ENOENT},
                                                        {"No space left on device", ENOSPC},
                                                        {"file to open is a directory", EISDIR}};
        // Entered after the C library's texts, so these numbers win where the wording is the same.
        for (const auto &[text, code] : qtTexts) {
            map.insert(QString::fromLatin1(text), code);
            // Without a matching translation translate returns the source text, and the insert
            // merely repeats the line before it.
            map.insert(QCoreApplication::translate("QIODevice", text).trimmed(), code);
        }
        return map;
    }();
    // Keys and the searched text are both trimmed, so surrounding blanks or a line break do not
    // prevent a match.
    return numbers.value(aText.trimmed(), 0);
}

// Names only the kind of operation that failed, not its cause, which is why FileErrorText asks for
// it after the errno lookup. Kinds without a case of their own, such as UnspecifiedError, get the
// general text.
QString FileKindText(QFileDevice::FileError aError) {
    switch (aError) {
    case QFileDevice::ReadError: return QStringLiteral("Lesefehler");
    case QFileDevice::WriteError: return QStringLiteral("Schreibfehler");
    case QFileDevice::FatalError: return QStringLiteral("schwerer Fehler des Dateisystems");
    case QFileDevice::ResourceError: return QStringLiteral("zu wenig Speicher oder Platz auf dem Datenträger");
    case QFileDevice::OpenError: return QStringLiteral("die Datei kann nicht geöffnet werden");
    case QFileDevice::AbortError: return QStringLiteral("Vorgang abgebrochen");
    case QFileDevice::TimeOutError: return QStringLiteral("Zeitüberschreitung");
    case QFileDevice::RemoveError: return QStringLiteral("die Datei kann nicht gelöscht werden");
    case QFileDevice::RenameError: return QStringLiteral("die Datei kann nicht umbenannt werden");
    case QFileDevice::PositionError: return QStringLiteral("Fehler beim Positionieren in der Datei");
    case QFileDevice::ResizeError: return QStringLiteral("die Größe der Datei kann nicht geändert werden");
    case QFileDevice::PermissionsError: return QStringLiteral("die Zugriffsrechte können nicht geändert werden");
    case QFileDevice::CopyError: return QStringLiteral("die Datei kann nicht kopiert werden");
    default: return QStringLiteral("unbekannter Fehler");
    }
}

} // namespace

// The labels must differ in value, so a name that shares its number with one listed here cannot be
// added as a further case.
QString SystemErrorText(int aErrno) {
    switch (aErrno) {
    case EPERM: return QStringLiteral("Vorgang nicht erlaubt");
    case ENOENT: return QStringLiteral("Datei oder Ordner nicht vorhanden");
    case EINTR: return QStringLiteral("Systemaufruf unterbrochen");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler");
    case ENXIO: return QStringLiteral("Gerät oder Adresse nicht vorhanden");
    case EBADF: return QStringLiteral("ungültiger Dateideskriptor");
    // On Linux EWOULDBLOCK is the same number and is covered by this case.
    case EAGAIN: return QStringLiteral("Ressource vorübergehend nicht verfügbar");
    case ENOMEM: return QStringLiteral("zu wenig Speicher");
    case EACCES: return QStringLiteral("keine Zugriffsberechtigung");
    case EBUSY: return QStringLiteral("Gerät oder Ressource belegt");
    case EEXIST: return QStringLiteral("Datei ist bereits vorhanden");
    // A rename cannot cross file systems; the file has to be copied and the original deleted
    // instead.
    case EXDEV: return QStringLiteral("Verschieben zwischen Dateisystemen nicht möglich");
    case ENODEV: return QStringLiteral("Gerät nicht vorhanden");
    // Arises for "a/b" when "a" is a plain file.
    case ENOTDIR: return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EISDIR: return QStringLiteral("es ist ein Ordner");
    case EINVAL: return QStringLiteral("ungültiges Argument");
    // The limit of the whole system, in contrast to EMFILE, which is the limit of this process.
    case ENFILE: return QStringLiteral("zu viele offene Dateien im System");
    case EMFILE: return QStringLiteral("zu viele offene Dateien");
    // Reported, for instance, when a program file is opened for writing while it is running.
    case ETXTBSY: return QStringLiteral("Programmdatei ist in Benutzung");
    case EFBIG: return QStringLiteral("Datei ist zu groß");
    case ENOSPC: return QStringLiteral("kein Platz mehr auf dem Datenträger");
    // Typical of pipes and sockets, which have no position to move to.
    case ESPIPE: return QStringLiteral("Positionieren nicht möglich");
    case EROFS: return QStringLiteral("Dateisystem ist schreibgeschützt");
    case EMLINK: return QStringLiteral("zu viele Verknüpfungen");
    case EPIPE: return QStringLiteral("Verbindung unterbrochen");
    case ENAMETOOLONG: return QStringLiteral("Dateiname ist zu lang");
    case ENOLCK: return QStringLiteral("keine Sperren verfügbar");
    case ENOSYS: return QStringLiteral("Funktion nicht verfügbar");
    case ENOTEMPTY: return QStringLiteral("Ordner ist nicht leer");
    case ELOOP: return QStringLiteral("zu viele Ebenen symbolischer Verknüpfungen");
    case EOVERFLOW: return QStringLiteral("Wert zu groß für den Datentyp");
    // On Linux EOPNOTSUPP has the same number and gets this text too.
    case ENOTSUP: return QStringLiteral("Vorgang wird nicht unterstützt");
    case ETIMEDOUT: return QStringLiteral("Zeitüberschreitung");
    case ECONNREFUSED: return QStringLiteral("Verbindung abgelehnt");
    case ECONNRESET: return QStringLiteral("Verbindung von der Gegenseite zurückgesetzt");
    case ENETUNREACH: return QStringLiteral("Netzwerk nicht erreichbar");
    case EHOSTUNREACH: return QStringLiteral("Rechner nicht erreichbar");
    case EHOSTDOWN: return QStringLiteral("Gegenstelle nicht erreichbar");
    // Known from network file systems, when the file behind an open handle no longer exists on the
    // server.
    case ESTALE: return QStringLiteral("veraltete Dateizugriffsnummer");
    case EDQUOT: return QStringLiteral("Speicherkontingent überschritten");
    case ECANCELED: return QStringLiteral("Vorgang abgebrochen");
    // A Linux number that not every platform defines.
    case ENOMEDIUM: return QStringLiteral("kein Datenträger vorhanden");
    // Keeps the number visible for values without a text: 0 gives "Systemfehler 0".
    default: return QStringLiteral("Systemfehler ") + QString::number(aErrno);
    }
}

QString FileErrorText(const QIODevice &aDevice) {
    // For a missing file the device's "No such file or directory" is found as ENOENT and comes
    // back as "Datei oder Ordner nicht vorhanden".
    if (const int code = ErrnoOfText(aDevice.errorString()); code != 0) return SystemErrorText(code);
    // Qt's own failures of a file come with their kind; any other text is the device's own
    const auto *file = qobject_cast<const QFileDevice *>(&aDevice);
    // The cast gives null for devices that are not files, such as a buffer or socket. NoError is
    // excluded because it would otherwise be reported as an unknown error.
    if (file && file->error() != QFileDevice::NoError) return FileKindText(file->error());
    // Passed on unchanged, so this text may be in another language than the rest.
    return aDevice.errorString();
}
