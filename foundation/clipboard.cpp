#include "foundation/clipboard.h"

#include "foundation/exceptions.h"
#include "foundation/ziparchive.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard &Clipboard() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) throw Exception(QStringLiteral("Zwischenablage nicht verfügbar"));
    return *clipboard;
}
} // namespace

void TextToClipboard(const QString &aText) { Clipboard().setText(aText); }

void StringsToClipboard(const TStrings &aStrings) { TextToClipboard(aStrings.Text()); }

void StringsFromClipboard(TStrings &aStrings) { aStrings.SetText(Clipboard().text()); }

bool ClipboardHasFormatName(const QString &aFormatName) {
    try {
        const QMimeData *data = Clipboard().mimeData();
        return data && data->hasFormat(aFormatName);
    } catch (...) {
        return false;
    }
}

void CopyStreamToClipboard(const QString &aFormatName, QIODevice &aStream) {
    aStream.seek(0);
    const QByteArray bytes = aStream.readAll();
    aStream.seek(0);
    auto *data = new QMimeData;
    data->setData(aFormatName, bytes);
    Clipboard().setMimeData(data); // the clipboard owns it
}

void CopyStreamFromClipboard(const QString &aFormatName, QIODevice &aStream) {
    const QMimeData *data = Clipboard().mimeData();
    if (!data || !data->hasFormat(aFormatName)) return;
    const QByteArray bytes = data->data(aFormatName);
    StreamClear(aStream);
    if (aStream.write(bytes) != bytes.size())
        throw EStreamError(QStringLiteral("CopyStreamFromClipboard -> Schreibfehler"));
    aStream.seek(0);
}
