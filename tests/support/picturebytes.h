#pragma once
// Pictures for tests, built byte by byte: BMPs of any layout (rows short of
// what their header claims, run-length codes), a progressive JPEG of many
// scans, TIFFs of any fields, and a PDF whose image claims any size.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QString>

#include "pngbytes.h"

#include <zlib.h>

#include <cstring>
#include <utility>
#include <vector>

namespace picture_bytes {

inline QByteArray Le16(quint32 v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8 & 0xFF); }
inline QByteArray Le32(quint32 v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
inline QByteArray Be16(quint32 v) { return QByteArray(1, char(v >> 8 & 0xFF)) + char(v & 0xFF); }
inline QByteArray Be32(quint32 v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

// A BMP: file header, a 40-byte info header, the palette (4 bytes a colour),
// then the pixel bytes as given.
inline QByteArray Bmp(qint32 aWidth, qint32 aHeight, int aBits, quint32 aCompression, const QList<QRgb> &aPalette,
                      const QByteArray &aPixels) {
    QByteArray palette;
    for (QRgb c : aPalette) palette += QByteArray(1, char(qBlue(c))) + char(qGreen(c)) + char(qRed(c)) + char(0);
    const quint32 offset = quint32(14 + 40 + palette.size());
    return QByteArray("BM") + Le32(quint32(offset + aPixels.size())) + Le32(0) + Le32(offset) + Le32(40) +
           Le32(quint32(aWidth)) + Le32(quint32(aHeight)) + Le16(1) + Le16(quint32(aBits)) + Le32(aCompression) +
           Le32(quint32(aPixels.size())) + Le32(2835) + Le32(2835) + Le32(quint32(aPalette.size())) + Le32(0) + palette +
           aPixels;
}

// A BMP of 24 bits a pixel whose header claims aHeight rows of aWidth pixels
// but that holds only aRows of them (the bottom ones), each row grey of its number.
inline QByteArray ShortBmp(int aWidth, int aHeight, int aRows) {
    const int stride = (aWidth * 24 + 31) / 32 * 4;
    QByteArray rows;
    for (int y = 0; y < aRows; ++y) rows += QByteArray(aWidth * 3, char(y + 1)) + QByteArray(stride - aWidth * 3, '\0');
    return Bmp(aWidth, aHeight, 24, 0, {}, rows);
}

// The image as Qt writes it in the format; a JPEG progressive, of the quality
// (-1: Qt's default) and with optimized Huffman tables if asked.
inline QByteArray Encoded(const QImage &aImage, const char *aFormat, bool aProgressive = false, int aQuality = -1,
                          bool aOptimized = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, aFormat);
    writer.setProgressiveScanWrite(aProgressive);
    writer.setQuality(aQuality);
    writer.setOptimizedWrite(aOptimized);
    writer.write(aImage);
    return bytes;
}

// A progressive JPEG of the size (grey, so one component) with aScans scans:
// those Qt's writer makes, then refinements of the first coefficient of
// every block, each of a few bytes, up to aScans.
inline QByteArray ManyScanJpeg(int aWidth, int aHeight, int aScans) {
    QImage grey(aWidth, aHeight, QImage::Format_Grayscale8);
    grey.fill(128);
    QByteArray jpeg = Encoded(grey, "jpeg", true);
    const int written = int(jpeg.count("\xFF\xDA"));
    const QByteArray refinement = QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x10\x00\x00", 12);
    QByteArray scans;
    for (int i = written; i < aScans; ++i) scans += refinement;
    jpeg.insert(jpeg.lastIndexOf("\xFF\xD9"), scans);
    return jpeg;
}

// A picture of that size, grey or in colour, of a soft pattern with noise
// (the same for every call): the like of a photograph to Qt's JPEG writer.
inline QImage NoisePicture(int aWidth, int aHeight, bool aGrey) {
    QImage image(aWidth, aHeight, aGrey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < aHeight; ++y) {
        uchar *grey = image.scanLine(y);
        auto *rgb = reinterpret_cast<QRgb *>(grey);
        for (int x = 0; x < aWidth; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = int(seed >> 26);
            if (aGrey)
                grey[x] = uchar((x + y) % 192 + noise);
            else
                rgb[x] = qRgb((x * 3) % 192 + noise, y % 192, 90 + noise);
        }
    }
    return image;
}

// The JPEG with its frame changed to claim aWidth × aHeight pixels: its data
// then holds no more than the top of the picture, as if it were cut short.
inline QByteArray JpegClaiming(QByteArray aJpeg, int aWidth, int aHeight) {
    for (qsizetype at = 2; at + 9 <= aJpeg.size() && uchar(aJpeg[at]) == 0xFF;) {
        const uchar marker = uchar(aJpeg[at + 1]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            aJpeg.replace(at + 5, 4, Be16(quint32(aHeight)) + Be16(quint32(aWidth)));
            break;
        }
        at += 2 + (uchar(aJpeg[at + 2]) << 8 | uchar(aJpeg[at + 3]));
    }
    return aJpeg;
}

// The JPEG Qt writes of the noise picture of aSide × aSide pixels: about 14 KB
// at 280 in colour in sequential scans, at 220 grey and progressive.
inline QByteArray NoiseJpeg(int aSide, bool aGrey, bool aProgressive) {
    return Encoded(NoisePicture(aSide, aSide, aGrey), "jpeg", aProgressive);
}

// A field of a TIFF directory: tag, type (1 byte, 3 short, 4 long, 6, 8 and
// 9 their signed kinds, 16 and 17 the 8-byte ones, 11 float) and values (of a
// signed type as their bits; of an 8-byte type extended as its sign asks).
struct TiffField {
    quint16 Tag;
    quint16 Type;
    QList<quint32> Values;
};

// A little-endian TIFF: its header, aData from byte 8 on, then the directory
// of the fields (sorted as given) with their values that do not fit in place.
inline QByteArray TiffFile(const QList<TiffField> &aFields, const QByteArray &aData) {
    const quint32 directory = quint32(8 + aData.size());
    quint32 spill = directory + 2 + 12 * quint32(aFields.size()) + 4;
    QByteArray entries, spilled;
    for (const TiffField &f : aFields) {
        const int size = f.Type == 1 || f.Type == 6 ? 1 : f.Type == 3 || f.Type == 8 ? 2 : f.Type >= 16 ? 8 : 4;
        QByteArray values;
        for (quint32 v : f.Values) {
            if (size == 1) values += char(v);
            if (size == 2) values += Le16(v);
            if (size == 4) values += Le32(v);
            if (size == 8) values += Le32(v) + Le32(f.Type == 17 && qint32(v) < 0 ? 0xFFFFFFFFu : 0);
        }
        entries += Le16(f.Tag) + Le16(f.Type) + Le32(quint32(f.Values.size()));
        if (values.size() <= 4) {
            entries += values + QByteArray(4 - values.size(), '\0');
        } else {
            entries += Le32(spill + quint32(spilled.size()));
            spilled += values;
        }
    }
    return QByteArray("II*\0", 4) + Le32(directory) + aData + Le16(quint32(aFields.size())) + entries + Le32(0) +
           spilled;
}

// An uncompressed RGB TIFF of the image, 8 bits a sample, aRowsPerStrip rows a strip.
inline QByteArray Tiff(const QImage &aImage, int aRowsPerStrip) {
    const QImage rgb = aImage.convertToFormat(QImage::Format_RGB888);
    QByteArray data;
    QList<quint32> offsets, counts;
    for (int y = 0; y < rgb.height(); y += aRowsPerStrip) {
        offsets << quint32(8 + data.size());
        const int rows = std::min(aRowsPerStrip, rgb.height() - y);
        for (int r = 0; r < rows; ++r)
            data += QByteArray(reinterpret_cast<const char *>(rgb.constScanLine(y + r)), rgb.width() * 3);
        counts << quint32(rows * rgb.width() * 3);
    }
    return TiffFile({{256, 4, {quint32(rgb.width())}},
                     {257, 4, {quint32(rgb.height())}},
                     {258, 3, {8, 8, 8}},
                     {259, 3, {1}},
                     {262, 3, {2}},
                     {273, 4, offsets},
                     {277, 3, {3}},
                     {278, 4, {quint32(aRowsPerStrip)}},
                     {279, 4, counts},
                     {284, 3, {1}}},
                    data);
}

// An uncompressed RGBA TIFF of the image (read as not premultiplied), 8 or 16
// bits a sample (a byte's value times 257), its alpha associated (the colours
// stored premultiplied) or not (the colours under alpha 0 kept).
inline QByteArray AlphaTiff(const QImage &aImage, int aBits, bool aAssociated) {
    const QImage rgba = aImage.convertToFormat(QImage::Format_ARGB32);
    QByteArray data;
    for (int y = 0; y < rgba.height(); ++y)
        for (int x = 0; x < rgba.width(); ++x) {
            const QRgb pixel = rgba.pixel(x, y);
            const QRgb stored = aAssociated ? qPremultiply(pixel) : pixel;
            for (const int value : {qRed(stored), qGreen(stored), qBlue(stored), qAlpha(pixel)})
                data += aBits == 8 ? QByteArray(1, char(value)) : Le16(quint32(value) * 257);
        }
    const quint32 bits = quint32(aBits);
    return TiffFile({{256, 4, {quint32(rgba.width())}},
                     {257, 4, {quint32(rgba.height())}},
                     {258, 3, {bits, bits, bits, bits}},
                     {259, 3, {1}},
                     {262, 3, {2}},
                     {273, 4, {8}},
                     {277, 3, {4}},
                     {278, 4, {quint32(rgba.height())}},
                     {279, 4, {quint32(data.size())}},
                     {284, 3, {1}},
                     {338, 3, {aAssociated ? 1u : 2u}}},
                    data);
}

// aPart aTimes (at least once) over, deflated by zlib, without the whole in
// memory: an image of hundreds of megabytes costs what its rows cost.
inline QByteArray DeflatedRepeated(const QByteArray &aPart, qsizetype aTimes) {
    z_stream stream{};
    deflateInit(&stream, 9);
    QByteArray out, chunk(1 << 16, '\0');
    for (qsizetype i = 0; i < aTimes; ++i) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(aPart.constData()));
        stream.avail_in = uInt(aPart.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, i + 1 == aTimes ? Z_FINISH : Z_NO_FLUSH);
            out.append(chunk.constData(), chunk.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}
inline QByteArray Deflated(const QByteArray &aRaw) { return DeflatedRepeated(aRaw, 1); }

// How a TIFF stores its pixels: colour model (1 grey, 2 RGB, 3 palette, 5
// CMYK), values a pixel, bits a value, floating-point values, planes stored
// separately; the values beyond the colours are alpha, then unspecified.
struct TiffLayout {
    int Photometric = 2;
    int Samples = 3;
    int Bits = 8;
    bool Float = false;
    bool Separate = false;
};

// An uncompressed TIFF of the layout in one strip (one a plane when they are
// separate), its values a fixed noise: floats from 0 to 1.
inline QByteArray LayoutTiff(const TiffLayout &aLayout, int aWidth, int aHeight) {
    const TiffLayout &l = aLayout;
    quint32 seed = 7;
    const auto value = [&]() -> QByteArray {
        seed = seed * 1103515245u + 12345u;
        if (l.Float && l.Bits == 32) {
            const float f = float(seed >> 8) / float(1 << 24);
            QByteArray bytes(4, '\0');
            std::memcpy(bytes.data(), &f, 4);
            return bytes;
        }
        if (l.Float) return Le16(0x3000 + (seed >> 22)); // half floats from 0.125 to 1
        const quint32 bits = seed >> 8;
        if (l.Bits <= 8) return QByteArray(1, char(bits & ((1u << l.Bits) - 1)));
        return l.Bits == 16 ? Le16(bits) : Le32(bits * 2654435761u);
    };
    const qsizetype rowBytes = (qsizetype(aWidth) * (l.Separate ? 1 : l.Samples) * l.Bits + 7) / 8;
    QByteArray data;
    QList<quint32> offsets, counts;
    for (int plane = 0; plane < (l.Separate ? l.Samples : 1); ++plane) {
        offsets << quint32(8 + data.size());
        for (int y = 0; y < aHeight; ++y) {
            QByteArray row;
            if (l.Bits < 8) {
                row = QByteArray(rowBytes, '\0');
                for (qsizetype i = 0; i < rowBytes; ++i) row[i] = char(value()[0] * 37);
            } else {
                for (int x = 0; x < aWidth * (l.Separate ? 1 : l.Samples); ++x) row += value();
            }
            data += row;
        }
        counts << quint32(rowBytes * aHeight);
    }
    const int colors = l.Photometric == 2 ? 3 : l.Photometric == 5 ? 4 : 1;
    QList<TiffField> fields{{256, 4, {quint32(aWidth)}},
                            {257, 4, {quint32(aHeight)}},
                            {258, 3, QList<quint32>(l.Samples, quint32(l.Bits))},
                            {259, 3, {1}},
                            {262, 3, {quint32(l.Photometric)}},
                            {273, 4, offsets},
                            {277, 3, {quint32(l.Samples)}},
                            {278, 4, {quint32(aHeight)}},
                            {279, 4, counts},
                            {284, 3, {l.Separate ? 2u : 1u}}};
    if (l.Photometric == 3) {
        QList<quint32> map;
        for (int channel = 0; channel < 3; ++channel)
            for (int i = 0; i < (1 << l.Bits); ++i) map << quint32((i * 40503 + channel * 20000) & 0xFFFF);
        fields << TiffField{320, 3, map};
    }
    if (l.Samples > colors) {
        QList<quint32> extra(l.Samples - colors, 0);
        extra[0] = 2; // alpha, not premultiplied
        fields << TiffField{338, 3, extra};
    }
    fields << TiffField{339, 3, QList<quint32>(l.Samples, l.Float ? 3u : 1u)};
    return TiffFile(fields, data);
}


// A TIFF of the layout whose strips (of aRows rows, of each plane) all hold
// the same few bytes: Deflate-compressed letters. The fields of aTypes (tag and
// type) are stored in that type instead of short or long.
inline QByteArray ZeroStripTiff(const TiffLayout &aLayout, quint32 aWidth, quint32 aHeight, quint32 aRows,
                                const QList<std::pair<quint16, quint16>> &aTypes = {}) {
    const TiffLayout &l = aLayout;
    const qsizetype rowBytes = (qsizetype(aWidth) * (l.Separate ? 1 : l.Samples) * l.Bits + 7) / 8;
    const QByteArray strip = DeflatedLetters(rowBytes * aRows);
    const quint32 strips = (aHeight + aRows - 1) / aRows * quint32(l.Separate ? l.Samples : 1);
    QList<TiffField> fields{{256, 4, {aWidth}},
                            {257, 4, {aHeight}},
                            {258, 3, QList<quint32>(l.Samples, quint32(l.Bits))},
                            {259, 3, {8}},
                            {262, 3, {quint32(l.Photometric)}},
                            {273, 4, QList<quint32>(strips, 8)},
                            {277, 3, {quint32(l.Samples)}},
                            {278, 4, {aRows}},
                            {279, 4, QList<quint32>(strips, quint32(strip.size()))},
                            {284, 3, {l.Separate ? 2u : 1u}},
                            {339, 3, QList<quint32>(l.Samples, l.Float ? 3u : 1u)}};
    for (TiffField &f : fields)
        for (const auto &[tag, type] : aTypes)
            if (f.Tag == tag) f.Type = type;
    return TiffFile(fields, strip);
}

// A PDF of the objects (numbered from 1, the first the catalogue) with its
// cross-reference table.
inline QByteArray PdfOfObjects(const QList<QByteArray> &aObjects) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < aObjects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + aObjects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(aObjects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(aObjects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A PDF of one page of 200 × 200 points that draws an image aDraws times; the
// image claims aWidth × aHeight grey pixels and holds a few deflated bytes.
inline QByteArray PdfWithImage(int aWidth, int aHeight, int aDraws) {
    QByteArray content;
    for (int i = 0; i < aDraws; ++i) content += "q 100 0 0 100 0 0 cm /Im0 Do Q\n";
    const QByteArray image = Deflated(QByteArray(1000, '\0'));
    return PdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Im0 5 0 R >> >> "
         "/Contents 4 0 R >>",
         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
         "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(aWidth) + " /Height " +
             QByteArray::number(aHeight) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
             QByteArray::number(image.size()) + " >>\nstream\n" + image + "\nendstream"});
}

// A picture that the reader refuses: the name of its file, its bytes, the
// format found in them and why it is refused.
struct THostilePicture {
    QString File;
    QByteArray Bytes;
    QString Format;
    QString Why;
};

// Each kind of hostile picture, small: claims of sizes no memory holds, rows
// the bytes do not hold, more scans than a picture has, JPEGs of 14 KB
// claiming 12000 × 12000 pixels, TIFFs of layouts Qt's reader reads in part
// or not at all, a float TIFF of 8000 × 8000 pixels whose bits are signed
// shorts, a PDF drawing a huge image four times, bytes of no picture format
// and a PDF under the name of a PNG.
inline std::vector<THostilePicture> HostilePictures() {
    const QString damaged = QStringLiteral("die Bilddaten sind beschädigt");
    const QByteArray pngHeader = PngBe32(100000) + PngBe32(100000) + char(8) + char(6) + QByteArray(3, '\0');
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", pngHeader) + PngChunk("IEND", {});
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7) + Be16(65500) + Be16(65500) +
                            QByteArray("\x01\x01\x11\x00\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\xFF\xD9", 16);
    const QByteArray gif = QByteArray("GIF89a") + Le16(65535) + Le16(65535) + QByteArray(3, '\0') + "\x2C" +
                           QByteArray(4, '\0') + Le16(1) + Le16(1) + QByteArray("\0\2\2\x44\x01\0\x3B", 7);
    // an icon whose only entry claims 4 GB
    const QByteArray ico = Le16(0) + Le16(1) + Le16(1) + QByteArray("\x10\x10\0\0", 4) + Le16(1) + Le16(32) +
                           Le32(0xFFFFFFFFu) + Le32(22) + png;
    QByteArray tiff = Tiff(QImage(4, 4, QImage::Format_RGB32), 4);
    tiff.replace(tiff.indexOf(Le16(279) + Le16(4) + Le32(1)) + 8, 4, Le32(100000));
    return {
        {QStringLiteral("kurz.bmp"), ShortBmp(64, 64, 2), QStringLiteral("BMP"),
         damaged + QStringLiteral(" (die Bildzeilen reichen über das Ende der Daten hinaus)")},
        {QStringLiteral("riesig.png"), png, QStringLiteral("PNG"),
         QStringLiteral("das Bild ist mit 100000 × 100000 Pixeln zu groß")},
        {QStringLiteral("riesig.jpg"), jpeg, QStringLiteral("JPEG"),
         QStringLiteral("das Bild ist mit 65500 × 65500 Pixeln zu groß")},
        {QStringLiteral("riesig.gif"), gif, QStringLiteral("GIF"),
         QStringLiteral("das Bild ist mit 65535 × 65535 Pixeln zu groß")},
        {QStringLiteral("scans.jpg"), ManyScanJpeg(64, 64, 500), QStringLiteral("JPEG"),
         QStringLiteral("das JPEG hat 500 Scans, gelesen werden bei seiner Größe höchstens 100")},
        {QStringLiteral("abgeschnitten.jpg"), JpegClaiming(NoiseJpeg(280, false, false), 12000, 12000),
         QStringLiteral("JPEG"), damaged + QStringLiteral(" (die JPEG-Daten reichen nicht für 12000 × 12000 Pixel)")},
        {QStringLiteral("abgeschnitten-progressiv.jpg"), JpegClaiming(NoiseJpeg(220, true, true), 12000, 12000),
         QStringLiteral("JPEG"), damaged + QStringLiteral(" (die JPEG-Daten reichen nicht für 12000 × 12000 Pixel)")},
        {QStringLiteral("symbol.ico"), ico, QStringLiteral("ICO"),
         damaged + QStringLiteral(" (ein Symbol ist länger als die Daten)")},
        {QStringLiteral("streifen.tif"), tiff, QStringLiteral("TIFF"),
         damaged + QStringLiteral(" (ein TIFF-Streifen reicht über das Ende der Daten hinaus)")},
        {QStringLiteral("gleitkomma.tif"), LayoutTiff({1, 2, 32, true}, 37, 5), QStringLiteral("TIFF"),
         QStringLiteral("ein TIFF aus Graustufen mit 2 Werten je Pixel zu 32 Bit (Gleitkomma) wird nicht gelesen")},
        {QStringLiteral("ebenen.tif"), LayoutTiff({2, 3, 16, false, true}, 37, 5), QStringLiteral("TIFF"),
         QStringLiteral("ein TIFF aus RGB mit 3 Werten je Pixel zu 16 Bit in getrennten Ebenen wird nicht gelesen")},
        {QStringLiteral("gleitkomma-gross.tif"), ZeroStripTiff({2, 3, 32, true}, 8000, 8000, 8, {{258, 8}}),
         QStringLiteral("TIFF"), QStringLiteral("das Bild bräuchte zum Lesen 978 MB Arbeitsspeicher, erlaubt sind 640 MB")},
        {QStringLiteral("zeichnung.gif"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), QString(),
         QStringLiteral("kein Bild im Format BMP, JPEG, PNG, GIF, ICO oder TIFF")},
        {QStringLiteral("bild.png"), PdfWithImage(10, 10, 1), QStringLiteral("PDF"),
         QStringLiteral("die Daten sind ein PDF und kein Bild im Format BMP, JPEG, PNG, GIF, ICO oder TIFF")},
        {QStringLiteral("bild.pdf"), PdfWithImage(65500, 65500, 4), QStringLiteral("PDF"),
         QStringLiteral("das PDF zeichnet auf Seite 1 ein Bild von 65500 × 65500 Pixeln, erlaubt sind 150 Millionen "
                        "Pixel")},
    };
}

} // namespace picture_bytes
