#pragma once
// Stream data as the screen decodes them, in the PDF worker: read with
// Poppler's own stream classes (the filters Poppler makes of a stream's
// dictionary) out of a stream qpdf holds, so that the PDF the worker's check
// writes (pdfrender/pdfread.h) holds what the screen read where another
// reader would decode the stream otherwise. Poppler's global parameters need
// not be set up.
// qpdf's headers need C++17 (see pdfrender/CMakeLists.txt).

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// A filter as Poppler makes it of a name (Other: a name it does not know,
// an entry that is no name, a filter of its own).
enum class TPopplerFilter { AsciiHex, Ascii85, Lzw, RunLength, Flate, CcittFax, Dct, Jbig2, Jpx, Other };

// A stream's data as Poppler decodes them, from their start.
class TPopplerStream {
public:
    // aStream's raw data through the filters Poppler makes of its
    // dictionary; with aBeforeLast only through those before the last one.
    explicit TPopplerStream(QPDFObjectHandle aStream, bool aBeforeLast = false);
    ~TPopplerStream();
    TPopplerStream(const TPopplerStream &) = delete;
    TPopplerStream &operator=(const TPopplerStream &) = delete;

    // Every filter Poppler makes, in the order it decodes them.
    const std::vector<TPopplerFilter> &Filters() const;
    // Up to aCount bytes from where the last read ended, fewer only at the end.
    size_t Read(unsigned char *aInto, size_t aCount);
    // Reads from the start again.
    void Rewind();

private:
    struct TState;
    std::unique_ptr<TState> fState;
};

// What Poppler reads of an image's data to draw it: its pixels, and its
// bytes, its rows, each of its width times its components times its bits,
// rounded up to whole bytes (Gfx::doImage, ImageStream; an image mask of one
// bit).
struct TPopplerImage {
    long long Pixels = 0;
    long long Bytes = 0;
};
// That of an image whose size, bits and colours its dictionary gives (its
// data in no JPEG or JPEG 2000 filter, which tells them itself), its colour
// space read as an image object's (no name of resources); nothing where
// Poppler draws no image of the dictionary.
std::optional<TPopplerImage> PopplerImageBytes(QPDFObjectHandle aImage);
