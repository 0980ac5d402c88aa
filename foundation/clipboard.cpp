#include "foundation/clipboard.h"

#include "foundation/desktop.h"
#include "foundation/exceptions.h"
#include "foundation/ziparchive.h"

#include <QMimeData>

namespace {
// The desktop's clipboard; raises when there is none.
TjxDesktop &Clipboard() {
    TjxDesktop &desktop = jxDesktop();
    if (!desktop.HasClipboard()) throw Exception(QStringLiteral("Zwischenablage nicht verfügbar"));
    return desktop;
}
} // namespace

void TextToClipboard(const QString &aText) {
    auto data = std::make_unique<QMimeData>();
    data->setText(aText);
    Clipboard().SetClipboardData(std::move(data));
}

void StringsToClipboard(const TStrings &aStrings) { TextToClipboard(aStrings.Text()); }

void StringsFromClipboard(TStrings &aStrings) {
    const QMimeData *data = Clipboard().ClipboardData();
    aStrings.SetText(data ? data->text() : QString());
}

QImage ImageFromClipboard() {
    const QMimeData *data = Clipboard().ClipboardData();
    return data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
}

bool ClipboardHasFormatName(const QString &aFormatName) {
    try {
        const QMimeData *data = Clipboard().ClipboardData();
        return data && data->hasFormat(aFormatName);
    } catch (...) {
        return false;
    }
}

void BytesToClipboard(const QString &aFormatName, const QByteArray &aBytes) {
    auto data = std::make_unique<QMimeData>();
    data->setData(aFormatName, aBytes);
    Clipboard().SetClipboardData(std::move(data));
}

QByteArray BytesFromClipboard(const QString &aFormatName) {
    const QMimeData *data = Clipboard().ClipboardData();
    return data && data->hasFormat(aFormatName) ? data->data(aFormatName) : QByteArray();
}

void CopyStreamToClipboard(const QString &aFormatName, QIODevice &aStream) {
    aStream.seek(0);
    const QByteArray bytes = aStream.readAll();
    aStream.seek(0);
    BytesToClipboard(aFormatName, bytes);
}

void CopyStreamFromClipboard(const QString &aFormatName, QIODevice &aStream) {
    const QMimeData *data = Clipboard().ClipboardData();
    if (!data || !data->hasFormat(aFormatName)) return;
    const QByteArray bytes = data->data(aFormatName);
    StreamClear(aStream);
    if (aStream.write(bytes) != bytes.size())
        throw EStreamError(QStringLiteral("CopyStreamFromClipboard -> Schreibfehler"));
    aStream.seek(0);
}
