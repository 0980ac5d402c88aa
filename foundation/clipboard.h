#pragma once
// Clipboard: plain text, string lists, images and private byte formats. A
// private format travels as QMimeData under its format name used as MIME
// type, so it stays apart from plain text. All go through the desktop's
// clipboard (foundation/desktop.h) and raise when there is none.

#include "foundation/stringlist.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

void TextToClipboard(const QString &aText);
// The list's text, each entry followed by CR LF.
void StringsToClipboard(const TStrings &aStrings);
// Replaces the entries by the clipboard's plain text split into lines.
void StringsFromClipboard(TStrings &aStrings);
// The clipboard's image; a null image when it holds none.
QImage ImageFromClipboard();
// False also when there is no clipboard.
bool ClipboardHasFormatName(const QString &aFormatName);
// The bytes replace the clipboard's content under the format.
void BytesToClipboard(const QString &aFormatName, const QByteArray &aBytes);
// The clipboard's data of the format; empty when it holds none.
QByteArray BytesFromClipboard(const QString &aFormatName);
// The stream's whole content (from position 0) under the format; the stream
// is left at position 0.
void CopyStreamToClipboard(const QString &aFormatName, QIODevice &aStream);
// When the clipboard holds the format: the stream is emptied, receives the
// data and is left at position 0; otherwise the stream stays as it is.
void CopyStreamFromClipboard(const QString &aFormatName, QIODevice &aStream);
