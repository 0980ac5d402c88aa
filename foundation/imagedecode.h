#pragma once
// Raster pictures decoded from bytes within bounded memory. Before the bytes
// reach Qt's image reader, their headers are read here and the memory the
// reader would take is worked out from what they claim: the picture itself and
// what the decoder keeps besides it (a progressive JPEG's coefficients, a PNG's
// inflated texts and colour profile, the copies an icon is made of). A picture
// whose claims exceed the limit is refused before anything is allocated, and
// so is one whose PNG chunks claim more bytes than follow them.
//
// BMP, JPEG, PNG, GIF and ICO are read (an icon's first picture); other
// formats are refused.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <limits>

struct TImageDecodeLimit {
    // Pixels of the picture at most.
    qint64 Pixels = std::numeric_limits<qint64>::max();
    // Bytes the decode may take at most: room for print-quality scans.
    qint64 Bytes = qint64(640) << 20;
};

// What decoding would take, from the headers alone.
struct TImageDemand {
    // "BMP", "JPEG", "PNG", "GIF" or "ICO" from the bytes' signature; empty for none of them.
    QByteArray Format;
    QSize Size;
    qint64 Pixels = 0;
    // The memory the decoder would take, the picture included.
    qint64 Bytes = 0;
    // Why the bytes must not be decoded at all (German); empty when they may.
    QString Refusal;
};

struct TDecodedImage {
    QImage Image; // null when refused or not decodable
    QByteArray Format;
    QString Error; // why Image is null (German, to follow a colon)
};

// PNG texts and colour profile inflated together may take this much at most.
constexpr qint64 kPngInflatedLimit = qint64(16) << 20;

// The format the first bytes of a file show (as TImageDemand::Format); 32
// bytes are enough.
QByteArray ImageFormatOf(const QByteArray &aHead);

TImageDemand ImageDecodeDemand(const QByteArray &aBytes);

// Decodes the bytes unless their demand exceeds the limit. A valid aScaledSize
// decodes the picture scaled to it; aAutoTransform turns it as its EXIF data
// asks. Qt's own allocation limit is set to the limit's bytes for the decode
// and restored after it.
TDecodedImage DecodeImage(const QByteArray &aBytes, const TImageDecodeLimit &aLimit = {}, QSize aScaledSize = QSize(),
                          bool aAutoTransform = false);
