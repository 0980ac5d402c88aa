#include "pdfrender/pdfdecode.h"

#include "pdfrender/popplerint.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjGen.hh>

// Poppler's Object.h before the headers of its parts
#include <Object.h>
#include <Array.h>
#include <Dict.h>
#include <GfxState.h>
#include <Page.h>
#include <Stream.h>
#include <goo/GooString.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>

namespace {

using Handle = QPDFObjectHandle;

// Objects nested deeper than this are read as null.
constexpr int kMaxDepth = 100;

// qpdf's objects made Poppler's, as Poppler reads them written out by qpdf:
// references resolved (one to an object on the way down is null), a
// stream's raw data held as long as the converter lives. (POPPLER.md)
class TConverter {
public:
    Object Convert(Handle aObject, int aDepth = 0) {
        if (aDepth > kMaxDepth) return Object(objNull);
        const bool indirect = aObject.isIndirect();
        if (indirect && !fOpen.insert(aObject.getObjGen()).second) return Object(objNull);
        Object made = Direct(aObject, aDepth);
        if (indirect) fOpen.erase(aObject.getObjGen());
        return made;
    }

    // A stream of Poppler's own over the stream's raw data, its dictionary converted.
    Stream *RawStream(Handle aStream, int aDepth = 0) {
        // converting the dictionary adds the data of every stream it reaches
        // to fData: nothing of fData is held while it runs
        Object dictionary = Convert(aStream.getDict(), aDepth + 1);
        const std::shared_ptr<Buffer> data = aStream.getRawStreamData();
        fData.push_back(data);
        static const char kEmpty[1] = {0};
        const char *bytes = data->getSize() ? reinterpret_cast<const char *>(data->getBuffer()) : kEmpty;
        return new MemStream(bytes, 0, Goffset(data->getSize()), std::move(dictionary));
    }

private:
    Object Direct(Handle aObject, int aDepth) {
        if (aObject.isBool()) return Object(aObject.getBoolValue());
        if (aObject.isInteger()) {
            const long long value = aObject.getIntValue();
            if (IsPopplerInt(value)) return Object(int(value));
            return Object(value);
        }
        if (aObject.isReal()) return Object(aObject.getNumericValue());
        if (aObject.isName()) return Object(objName, aObject.getName().c_str() + 1);
        if (aObject.isString()) {
            const std::string value = aObject.getStringValue();
            return Object(new GooString(value.data(), value.size()));
        }
        if (aObject.isArray()) {
            auto *array = new Array(static_cast<XRef *>(nullptr));
            for (const Handle &item : aObject.getArrayAsVector()) array->add(Convert(item, aDepth + 1));
            return Object(array);
        }
        if (aObject.isDictionary()) {
            auto *dictionary = new Dict(static_cast<XRef *>(nullptr));
            for (const std::string &key : aObject.getKeys())
                dictionary->add(key.c_str() + 1, Convert(aObject.getKey(key), aDepth + 1));
            return Object(dictionary);
        }
        if (aObject.isStream()) return Object(RawStream(aObject, aDepth));
        return Object(objNull);
    }

    std::vector<std::shared_ptr<Buffer>> fData;
    std::set<QPDFObjGen> fOpen;
};

TPopplerFilter FilterOf(StreamKind aKind) {
    switch (aKind) {
    case strASCIIHex: return TPopplerFilter::AsciiHex;
    case strASCII85: return TPopplerFilter::Ascii85;
    case strLZW: return TPopplerFilter::Lzw;
    case strRunLength: return TPopplerFilter::RunLength;
    case strFlate: return TPopplerFilter::Flate;
    case strCCITTFax: return TPopplerFilter::CcittFax;
    case strDCT: return TPopplerFilter::Dct;
    case strJBIG2: return TPopplerFilter::Jbig2;
    case strJPX: return TPopplerFilter::Jpx;
    default: return TPopplerFilter::Other;
    }
}

} // namespace

struct TPopplerStream::TState {
    TConverter Converter;
    Object Holder; // the last filter, which owns those before it and the raw data
    Stream *Reading = nullptr;
    bool Started = false;
    std::vector<TPopplerFilter> Filters;
};

TPopplerStream::TPopplerStream(QPDFObjectHandle aStream, bool aBeforeLast) : fState(std::make_unique<TState>()) {
    Stream *raw = fState->Converter.RawStream(aStream);
    // as Poppler's parser makes a stream of an object (Parser::makeStream)
    Stream *decoded = raw->addFilters(raw->getDict());
    fState->Holder = Object(decoded);
    for (Stream *at = decoded; at && at != raw; at = at->getNextStream())
        fState->Filters.insert(fState->Filters.begin(), FilterOf(at->getKind()));
    fState->Reading = aBeforeLast && decoded != raw ? decoded->getNextStream() : decoded;
}

TPopplerStream::~TPopplerStream() = default;

const std::vector<TPopplerFilter> &TPopplerStream::Filters() const { return fState->Filters; }

size_t TPopplerStream::Read(unsigned char *aInto, size_t aCount) {
    if (!fState->Started) Rewind();
    size_t done = 0;
    while (done < aCount) {
        const int chunk = int(std::min<size_t>(aCount - done, 1 << 20));
        const int read = fState->Reading->doGetChars(chunk, aInto + done);
        if (read <= 0) break;
        done += size_t(read);
    }
    return done;
}

void TPopplerStream::Rewind() {
    fState->Reading->reset();
    fState->Started = true;
}

std::optional<TPopplerImage> PopplerImageBytes(QPDFObjectHandle aImage) {
    TConverter converter;
    Object dictionary = converter.Convert(aImage.getDict());
    if (!dictionary.isDict()) return std::nullopt;
    // a key, or where it is missing its short form (Gfx::doImage)
    const auto look = [&](const char *aKey, const char *aShort) {
        Object value = dictionary.dictLookup(aKey);
        return value.isNull() ? dictionary.dictLookup(aShort) : std::move(value);
    };
    const auto side = [](const Object &aValue) -> long long {
        if (aValue.isInt()) return aValue.getInt();
        // a real is cut to an int; beyond one Poppler draws nothing
        if (aValue.isReal() && aValue.getReal() > INT_MIN && aValue.getReal() < INT_MAX) return (int)aValue.getReal();
        return 0;
    };
    const long long width = side(look("Width", "W")), height = side(look("Height", "H"));
    if (width < 1 || height < 1) return std::nullopt;
    bool mask = false;
    if (const Object imageMask = look("ImageMask", "IM"); imageMask.isBool())
        mask = imageMask.getBool();
    else if (!imageMask.isNull())
        return std::nullopt;
    const Object bitsObject = look("BitsPerComponent", "BPC");
    if (!bitsObject.isInt() && !mask) return std::nullopt;
    const int bits = bitsObject.isInt() ? bitsObject.getInt() : 1;
    int components = 1;
    if (mask) {
        if (bits != 1) return std::nullopt;
    } else {
        Object space = look("ColorSpace", "CS");
        if (space.isNull()) return std::nullopt;
        // in a state of the page's own, as doImage parses it (a profile to draw ICC colours into)
        const PDFRectangle box(0, 0, 1, 1);
        GfxState state(72, 72, &box, 0, false);
        GfxColorSpace *colorSpace = GfxColorSpace::parse(nullptr, &space, nullptr, &state);
        if (!colorSpace) return std::nullopt;
        Object decode = look("Decode", "D");
        const GfxImageColorMap colorMap(bits, &decode, colorSpace);
        if (!colorMap.isOk()) return std::nullopt;
        components = colorMap.getNumPixelComps();
    }
    // ImageStream reads no line of more values or bits than an int holds
    if (components <= 0 || bits <= 0 || width > INT_MAX / components) return std::nullopt;
    const long long values = width * components;
    if (values > (INT_MAX - 7) / bits) return std::nullopt;
    return TPopplerImage{width * height, height * ((values * bits + 7) / 8)};
}
