#include "pdfrender/pdfclean.h"

#include "pdfrender/pdfwrite.h"
#include "pdfrender/popplerint.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Handle = QPDFObjectHandle;

// What an object is where it is found: it says which keys and values it may keep.
enum class Kind {
    Plain, // numbers, strings, names, booleans, null, and arrays of them
    Name,
    Resources, // built of the names content uses where it is drawn (TCleaner)
    ColorSpaceMap,
    Form,
    Image,
    ImageMask,
    Group,
    Font,
    FontArray,
    FontDescriptor,
    FontDescriptorMap,
    FontProgram,
    Encoding,
    EncodingDictionary,
    CMap,
    CIDSystemInfo,
    Style,
    CharProcs,
    GlyphProc,
    Data,
    DataOrName,
    Lookup,
    DecodeParms,
    DecodeParmsDictionary,
    ColorSpace,
    CalParams,
    Icc,
    DeviceNAttributes,
    Process,
    Function,
    Functions,
    FunctionOrArray,
    FunctionOrName,
    Transfer,
    ExtGState,
    GStateFont,
    SoftMask,
    SoftMaskDictionary,
    Pattern,
    Shading,
    Property,
    Dash, // a graphics state's /D
    Type, // a /Type: that of the kind whose dictionary holds it, whatever it says
};

struct TKey {
    std::string Name;
    Kind Value;
};

// The keys a dictionary of the kind keeps: those of plain values, and the
// others with the kind of their values. A stream keeps its own keys besides
// (/Length, /Filter, /DecodeParms, /DL).
const std::vector<TKey> &KeysOf(Kind aKind) {
    using K = Kind;
    struct TSchema {
        Kind Of;
        const char *Plain;
        std::vector<TKey> Others;
    };
    static const std::map<Kind, std::vector<TKey>> keys = [] {
        const TSchema schemas[] = {
            {K::Form,
             "/Subtype /FormType /BBox /Matrix",
             {{"/Type", K::Type}, {"/Resources", K::Resources}, {"/Group", K::Group}, {"/OC", K::Property}}},
            // Poppler looks a glyph's names up in resources of its own first
            {K::GlyphProc, "", {{"/Resources", K::Resources}}},
            {K::Image,
             "/Subtype /Width /Height /BitsPerComponent /Intent /ImageMask /Decode /Interpolate /SMaskInData "
             "/Matte /Name",
             {{"/Type", K::Type},
              {"/ColorSpace", K::ColorSpace},
              {"/Mask", K::ImageMask},
              {"/SMask", K::Image},
              {"/OC", K::Property}}},
            {K::Group, "/Type /S /I /K", {{"/CS", K::ColorSpace}}},
            {K::Font,
             "/Type /Subtype /BaseFont /Name /FirstChar /LastChar /Widths /DW /W /DW2 /W2 /FontBBox /FontMatrix",
             {{"/FontDescriptor", K::FontDescriptor},
              {"/Encoding", K::Encoding},
              {"/ToUnicode", K::CMap},
              {"/DescendantFonts", K::FontArray},
              {"/CIDSystemInfo", K::CIDSystemInfo},
              {"/CIDToGIDMap", K::DataOrName},
              {"/Resources", K::Resources},
              {"/CharProcs", K::CharProcs}}},
            {K::FontDescriptor,
             "/Type /FontName /FontFamily /FontStretch /FontWeight /Flags /FontBBox /ItalicAngle /Ascent /Descent "
             "/Leading /CapHeight /XHeight /StemV /StemH /AvgWidth /MaxWidth /MissingWidth /CharSet /Lang",
             {{"/FontFile", K::FontProgram},
              {"/FontFile2", K::FontProgram},
              {"/FontFile3", K::FontProgram},
              {"/Style", K::Style},
              {"/FD", K::FontDescriptorMap},
              {"/CIDSet", K::Data}}},
            {K::FontProgram, "/Length1 /Length2 /Length3 /Subtype", {}},
            {K::EncodingDictionary, "/Type /BaseEncoding /Differences", {}},
            {K::CMap, "/Type /CMapName /WMode", {{"/CIDSystemInfo", K::CIDSystemInfo}, {"/UseCMap", K::CMap}}},
            {K::CIDSystemInfo, "/Registry /Ordering /Supplement", {}},
            {K::Style, "/Panose", {}},
            {K::DecodeParmsDictionary,
             "/Predictor /Colors /BitsPerComponent /Columns /EarlyChange /K /EndOfLine /EncodedByteAlign /Rows "
             "/EndOfBlock /BlackIs1 /DamagedRowsBeforeError /ColorTransform",
             {{"/JBIG2Globals", K::Data}}},
            {K::CalParams, "/WhitePoint /BlackPoint /Gamma /Matrix /Range", {}},
            {K::Icc, "/N /Range", {{"/Alternate", K::ColorSpace}}},
            {K::DeviceNAttributes, "/Subtype", {{"/Colorants", K::ColorSpaceMap}, {"/Process", K::Process}}},
            {K::Process, "/Components", {{"/ColorSpace", K::ColorSpace}}},
            {K::Function,
             "/FunctionType /Domain /Range /Size /BitsPerSample /Order /Encode /Decode /C0 /C1 /N /Bounds",
             {{"/Functions", K::Functions}}},
            // a halftone only by its name: the screen draws none
            {K::ExtGState,
             "/Type /LW /LC /LJ /ML /RI /OP /op /OPM /FL /SM /SA /BM /CA /ca /AIS /TK /UseBlackPtComp /HTO",
             {{"/D", K::Dash},
              {"/HT", K::Name},
              {"/Font", K::GStateFont},
              {"/BG", K::Transfer},
              {"/BG2", K::Transfer},
              {"/UCR", K::Transfer},
              {"/UCR2", K::Transfer},
              {"/TR", K::Transfer},
              {"/TR2", K::Transfer},
              {"/SMask", K::SoftMask}}},
            {K::SoftMaskDictionary, "/Type /S /BC", {{"/G", K::Form}, {"/TR", K::Transfer}}},
            {K::Pattern,
             "/PatternType /PaintType /TilingType /BBox /XStep /YStep /Matrix",
             {{"/Type", K::Type},
              {"/Resources", K::Resources},
              {"/Shading", K::Shading},
              {"/ExtGState", K::ExtGState}}},
            {K::Shading,
             "/ShadingType /Background /BBox /AntiAlias /Coords /Domain /Extend /Matrix /BitsPerCoordinate "
             "/BitsPerComponent /BitsPerFlag /Decode /VerticesPerRow",
             {{"/ColorSpace", K::ColorSpace}, {"/Function", K::FunctionOrArray}}},
        };
        std::map<Kind, std::vector<TKey>> keys;
        for (const TSchema &schema : schemas) {
            std::vector<TKey> &kept = keys[schema.Of];
            std::istringstream plain(schema.Plain);
            for (std::string key; plain >> key;) kept.push_back({key, K::Plain});
            kept.insert(kept.end(), schema.Others.begin(), schema.Others.end());
        }
        return keys;
    }();
    static const std::vector<TKey> none;
    const auto found = keys.find(aKind);
    return found == keys.end() ? none : found->second;
}

// Whether Poppler draws an object of the kind as what it is, whatever else
// its dictionary holds: content, and images. (POPPLER.md)
bool DrawnAsItIs(Kind aKind) {
    switch (aKind) {
    case Kind::Form:
    case Kind::GlyphProc:
    case Kind::Pattern:
    case Kind::Image:
    case Kind::ImageMask: return true;
    default: return false;
    }
}

// The /Type a dictionary of the kind has.
const char *TypeOf(Kind aKind) { return aKind == Kind::Pattern ? "/Pattern" : "/XObject"; }

// The kind of the values of a map.
Kind EntryOf(Kind aMap) {
    switch (aMap) {
    case Kind::ColorSpaceMap: return Kind::ColorSpace;
    case Kind::CharProcs: return Kind::GlyphProc;
    case Kind::FontDescriptorMap: return Kind::FontDescriptor;
    default: return Kind::Plain;
    }
}

bool IsMap(Kind aKind) { return EntryOf(aKind) != Kind::Plain; }

// Values of /S that make a dictionary an action.
const std::set<std::string> &ActionTypes() {
    static const std::set<std::string> types = {
        "/GoTo",       "/GoToR",       "/GoToE",     "/GoTo3DView", "/Launch",          "/Thread",    "/URI",
        "/Sound",      "/Movie",       "/Hide",      "/Named",      "/SubmitForm",      "/ResetForm", "/ImportData",
        "/JavaScript", "/SetOCGState", "/Rendition", "/Trans",      "/RichMediaExecute"};
    return types;
}

// Types of the document's own parts, which drawing never uses.
const std::set<std::string> &DocumentTypes() {
    static const std::set<std::string> types = {
        "/Catalog",  "/Pages", "/Page",         "/Annot",      "/Action",         "/Filespec",   "/EmbeddedFile",
        "/Outlines", "/Sig",   "/DocTimeStamp", "/Collection", "/StructTreeRoot", "/StructElem", "/Metadata"};
    return types;
}

// Whether a kind's copy may depend on where it is drawn: content, and what
// holds content (a soft mask's group, a Type 3 font's glyphs).
bool DependsOnPlace(Kind aKind) {
    switch (aKind) {
    case Kind::Form:
    case Kind::Pattern:
    case Kind::GlyphProc:
    case Kind::CharProcs:
    case Kind::Font:
    case Kind::FontArray:
    case Kind::ExtGState:
    case Kind::GStateFont:
    case Kind::SoftMask:
    case Kind::SoftMaskDictionary: return true;
    default: return false;
    }
}

[[noreturn]] void Differs(const std::string &aWhy) { throw EPdfCopyDiffers(aWhy); }

// The most content streams drawn one inside another, and the most meanings
// one object is copied with; beyond them a page is refused. Poppler stops
// drawing at a depth of 100. (POPPLER.md)
constexpr size_t kMaxNesting = 64;
constexpr size_t kMaxMeanings = 16;
// The most operands Poppler keeps for an operator. (POPPLER.md)
constexpr size_t kMaxArgs = 33;

// ---- content read as Poppler's parser reads it
//
// qpdf's tokenizer splits the bytes; where its tokens and Poppler's lexer
// can differ (a word that Poppler starts to read as a number, a vertical tab
// Poppler takes for part of a token, a name escape it reads otherwise), the
// content is refused. On the tokens, Poppler's parser (arrays, dictionaries,
// references, the character after ID) and its interpreter (at most 33
// operands, inline images) are followed step by step.

// An object of content as Poppler's parser gives it. Gap: the null Poppler's
// parser holds in place of what it has not read after an ID.
enum class Obj : unsigned char { Int, Real, String, Name, Bool, Null, Ref, None, Array, Dict, Error, Cmd, Eof, Gap };

struct TItem {
    Obj Type = Obj::Eof;
    std::string Value; // a name (with its slash), a command, an integer's digits
    size_t Begin = 0, End = 0;
    std::vector<TItem> Items; // an array's

    bool Is(const char *aCommand) const { return Type == Obj::Cmd && Value == aCommand; }
    bool IsNumber() const { return Type == Obj::Int || Type == Obj::Real; }
};

bool IsHexDigit(char aChar) {
    return (aChar >= '0' && aChar <= '9') || (aChar >= 'a' && aChar <= 'f') || (aChar >= 'A' && aChar <= 'F');
}

std::optional<long long> IntegerValue(const TItem &aItem) {
    if (aItem.Type != Obj::Int) return std::nullopt;
    return std::strtoll(aItem.Value.c_str(), nullptr, 10);
}

class TLexer {
public:
    explicit TLexer(std::string_view aData)
        : fData(aData), fBuffer(reinterpret_cast<unsigned char *>(const_cast<char *>(aData.data())), aData.size()),
          fInput(std::make_shared<BufferInputSource>("Inhalt", &fBuffer, false)) {
        fTokenizer.allowEOF();
    }

    std::string_view Data() const { return fData; }
    size_t Position() const { return size_t(fInput->tell()); }
    void Seek(size_t aAt) {
        fInput->seek(qpdf_offset_t(aAt), SEEK_SET);
        fEnded = false;
    }
    // The one character after the last token, whatever it is.
    void SkipChar() {
        if (Position() < fData.size()) Seek(Position() + 1);
    }

    TItem Next() {
        TItem item;
        item.Begin = item.End = fData.size();
        if (fEnded) return item;
        const size_t from = Position();
        const QPDFTokenizer::Token token = fTokenizer.readToken(fInput, "Inhalt", true);
        const auto type = token.getType();
        if (type == QPDFTokenizer::tt_eof) {
            CheckGap(from, fData.size());
            fEnded = true;
            return item;
        }
        item.Begin = size_t(fInput->getLastOffset());
        item.End = Position();
        CheckGap(from, item.Begin);
        // Poppler reads a vertical tab right after a token as part of it, even
        // where nothing after is read (an operator it stops at)
        if (item.End < fData.size() && fData[item.End] == '\v')
            Differs("ein vertikaler Tabulator zwischen Zeichen");
        switch (type) {
        case QPDFTokenizer::tt_integer: {
            item.Value = token.getValue();
            errno = 0;
            const long long value = std::strtoll(item.Value.c_str(), nullptr, 10);
            item.Type = errno == 0 && IsPopplerInt(value) ? Obj::Int : Obj::Real;
            break;
        }
        case QPDFTokenizer::tt_real: item.Type = Obj::Real; break;
        case QPDFTokenizer::tt_string: item.Type = Obj::String; break;
        case QPDFTokenizer::tt_bool: item.Type = Obj::Bool; break;
        case QPDFTokenizer::tt_null: item.Type = Obj::Null; break;
        case QPDFTokenizer::tt_name:
            CheckName(token.getRawValue(), token.getValue());
            item.Type = Obj::Name;
            item.Value = token.getValue();
            break;
        case QPDFTokenizer::tt_array_open: item = Command(item, "["); break;
        case QPDFTokenizer::tt_array_close: item = Command(item, "]"); break;
        case QPDFTokenizer::tt_dict_open: item = Command(item, "<<"); break;
        case QPDFTokenizer::tt_dict_close: item = Command(item, ">>"); break;
        case QPDFTokenizer::tt_brace_open:
        case QPDFTokenizer::tt_brace_close: item.Type = Obj::Error; break;
        case QPDFTokenizer::tt_word: {
            const std::string &word = token.getValue();
            // Poppler reads a number up to its first other character, and a
            // command of at most 127 characters
            if (std::strchr("0123456789+-.", word[0]) || word.size() >= 128)
                Differs("ein Wort, das der Bildschirm anders liest");
            item = Command(item, word);
            break;
        }
        default: {
            // a stray ) or >, or a string or array cut off by the end, Poppler
            // reads as an error where qpdf does; any other does not compare
            const std::string &raw = token.getRawValue();
            if (raw == ")" || raw == ">" || item.End >= fData.size()) {
                item.Type = Obj::Error;
                break;
            }
            Differs("Zeichen, die der Bildschirm anders liest");
        }
        }
        return item;
    }

private:
    std::string_view fData;
    Buffer fBuffer;
    std::shared_ptr<BufferInputSource> fInput;
    QPDFTokenizer fTokenizer;
    bool fEnded = false;

    static TItem Command(TItem aItem, const std::string &aName) {
        aItem.Type = Obj::Cmd;
        aItem.Value = aName;
        return aItem;
    }

    // Between tokens, white space and comments; Poppler takes a vertical tab
    // for part of a token. (POPPLER.md)
    void CheckGap(size_t aFrom, size_t aTo) const {
        bool comment = false;
        for (size_t i = aFrom; i < aTo && i < fData.size(); ++i) {
            const char c = fData[i];
            if (comment)
                comment = c != '\r' && c != '\n';
            else if (c == '%')
                comment = true;
            else if (c == '\v')
                Differs("ein vertikaler Tabulator zwischen Zeichen");
        }
    }

    // A name's escapes as Poppler reads them: # and two hex digits, and no
    // character 0 (its names end there). (POPPLER.md)
    static void CheckName(const std::string &aRaw, const std::string &aValue) {
        for (size_t i = 1; i < aRaw.size(); ++i)
            if (aRaw[i] == '#' && !(i + 2 < aRaw.size() + 0 && IsHexDigit(aRaw[i + 1]) && IsHexDigit(aRaw[i + 2])))
                Differs("ein Name mit einem Zeichen #, das der Bildschirm anders liest");
        if (aValue.find('\0') != std::string::npos) Differs("ein Name mit dem Zeichen 0");
    }
};

// Poppler's Parser::getObj and shift on the lexer's tokens, step by step:
// two tokens held, the first and the one after it. As an ID moves to the
// front, the character after it is skipped and nothing is read behind it;
// the next object asked for then reads both anew, the first of them as it
// comes (an ID there skips nothing and stops nothing), and takes the first as
// an object whatever it is (a "]" or ">>" too). (POPPLER.md)
class TParser {
public:
    explicit TParser(TLexer &aLexer) : fLexer(aLexer), fFirst(aLexer.Next()), fSecond(aLexer.Next()) {}

    // Nothing read ahead of the last object taken (an ID): what follows is
    // read from the lexer's position.
    bool Idle() const { return fAfterId == 2; }

    TItem Object(int aDepth = 0) {
        if (fAfterId == 2) {
            fFirst = fLexer.Next();
            fSecond = fLexer.Next();
            fAfterId = 0;
        }
        if (aDepth > 400) Differs("zu tief verschachtelte Objekte");
        const size_t begin = fFirst.Begin;
        if (fFirst.Is("[")) {
            Shift();
            std::vector<TItem> items;
            while (!fFirst.Is("]") && fFirst.Type != Obj::Eof) items.push_back(Object(aDepth + 1));
            Shift();
            return {Obj::Array, {}, begin, fLastEnd, std::move(items)};
        }
        if (fFirst.Is("<<")) {
            Shift();
            std::vector<TItem> entries; // each key and its value
            while (!fFirst.Is(">>") && fFirst.Type != Obj::Eof) {
                // a key that is no name is skipped
                if (fFirst.Type != Obj::Name) {
                    Shift();
                    continue;
                }
                TItem key = Take();
                if (fFirst.Type == Obj::Eof || fFirst.Type == Obj::Error) break;
                entries.push_back(std::move(key));
                entries.push_back(Object(aDepth + 1));
            }
            // a dictionary followed by "stream" is an error and stays unread
            if (fSecond.Is("stream")) Differs("ein Datenstrom im Inhalt");
            Shift();
            return {Obj::Dict, {}, begin, fLastEnd, std::move(entries)};
        }
        if (fFirst.Type == Obj::Int) {
            TItem number = Take();
            if (fFirst.Type != Obj::Int || !fSecond.Is("R")) return number;
            const TItem generation = Take();
            Take();
            const bool valid = *IntegerValue(number) > 0 && *IntegerValue(generation) >= 0;
            return {valid ? Obj::Ref : Obj::None, {}, begin, fLastEnd, {}};
        }
        return Take();
    }

private:
    TLexer &fLexer;
    TItem fFirst, fSecond;
    // Poppler's inlineImg: 1 while an ID is first, 2 once it is taken (its
    // two places hold nothing read, Gap)
    int fAfterId = 0;
    size_t fLastEnd = 0;

    static TItem Gap() {
        TItem gap;
        gap.Type = Obj::Gap;
        return gap;
    }

    void Shift() {
        if (fFirst.Type != Obj::Eof && fFirst.Type != Obj::Gap) fLastEnd = fFirst.End;
        if (fAfterId > 0) {
            // a second shift past the ID (in a dictionary) reads on
            fAfterId = fAfterId < 2 ? fAfterId + 1 : 0;
        } else if (fSecond.Is("ID")) {
            fLexer.SkipChar();
            fAfterId = 1;
        }
        fFirst = std::move(fSecond);
        fSecond = fAfterId > 0 ? Gap() : fLexer.Next();
    }

    TItem Take() {
        TItem item = std::move(fFirst);
        Shift();
        return item;
    }
};

// An operator with its operands, as Poppler's interpreter executes it; an
// inline image (BI ... ID data EI) is one operation, "BI".
struct TOperation {
    size_t Begin = 0, End = 0;
    std::string Operator;                             // empty for operands left at the end
    std::vector<TItem> Args;                          // the first 33, which Poppler keeps
    std::vector<std::pair<std::string, TItem>> Image; // an inline image's dictionary
    // an inline image's data: from the character after the one skipped after
    // ID up to its EI (or the end); none where the content ends before ID
    std::optional<std::pair<size_t, size_t>> Data;
};

// ---- inline images
//
// Poppler reads BI's dictionary up to ID, skips one character, then as many
// bytes as drawing the image reads (all it needs, or none: an image whose
// dictionary it refuses, one clipped away or of no area is not read), then
// looks for the first "EI" from there; other readers end the data where
// their decoder ends, or by their size, or at an "EI" between white space.
// So an image goes into a copy only where every reader ends it at the first
// "EI" after its data: its data hold no "EI", and none reads beyond that one
// (a filter whose data end where their own structure says, one nobody knows,
// which reads nothing, or no filter and exactly the bytes its size gives,
// white space at most after them). Any other is refused. (The check writes
// the inline images of pages and forms as image objects: pdfrender/pdfread.h.)

// A value of the image's dictionary, as qpdf reads it; null for what cannot be compared.
Handle ImageValue(std::string_view aData, const TItem &aItem) {
    switch (aItem.Type) {
    case Obj::Int:
    case Obj::Real:
    case Obj::String:
    case Obj::Bool:
    case Obj::Null:
    case Obj::Array:
    case Obj::Dict: try { return Handle::parse(std::string(aData.substr(aItem.Begin, aItem.End - aItem.Begin)));
        } catch (const std::exception &) {
            return Handle::newNull();
        }
    case Obj::Name: return Handle::newName(aItem.Value);
    default: return Handle::newNull();
    }
}

// The components of a colour space (a name looked up in the resources by
// aLookup where it is no device's) as Poppler makes it; nothing where they
// are not known here. (POPPLER.md)
std::optional<int> SpaceComponents(Handle aSpace, const std::function<Handle(const std::string &)> &aLookup) {
    static const std::map<std::string, std::pair<int, const char *>> device = {
        {"/DeviceGray", {1, "/DefaultGray"}}, {"/G", {1, "/DefaultGray"}},
        {"/DeviceRGB", {3, "/DefaultRGB"}},   {"/RGB", {3, "/DefaultRGB"}},
        {"/DeviceCMYK", {4, "/DefaultCMYK"}}, {"/CMYK", {4, "/DefaultCMYK"}}};
    if (aSpace.isArray() && aSpace.getArrayNItems() == 1) aSpace = aSpace.getArrayItem(0);
    if (aSpace.isName()) {
        const auto found = device.find(aSpace.getName());
        // a default colour space in the resources takes the device's place
        if (found == device.end() || !aLookup(found->second.second).isNull()) return std::nullopt;
        return found->second.first;
    }
    if (!aSpace.isArray() || !aSpace.getArrayItem(0).isName()) return std::nullopt;
    const std::string family = aSpace.getArrayItem(0).getName();
    if (family == "/Indexed" || family == "/I" || family == "/CalGray" || family == "/Separation") return 1;
    if (family == "/CalRGB" || family == "/Lab") return 3;
    Handle second = aSpace.getArrayItem(1);
    if (family == "/DeviceN" && second.isArray()) return second.getArrayNItems();
    if (family == "/ICCBased" && second.isStream()) {
        Handle count = second.getDict().getKey("/N");
        if (count.isInteger() && (count.getIntValue() == 1 || count.getIntValue() == 3 || count.getIntValue() == 4))
            return int(count.getIntValue());
    }
    return std::nullopt;
}

class TInlineImage {
public:
    // aColorSpace looks a color space's name up in the resources.
    TInlineImage(std::string_view aData, const std::vector<std::pair<std::string, TItem>> &aDictionary,
                 std::function<Handle(const std::string &)> aColorSpace)
        : fData(aData), fColorSpace(std::move(aColorSpace)) {
        // Poppler's dictionary finds the last of equal keys, and sorts one of 32 entries or more
        std::set<std::string> keys;
        for (const auto &entry : aDictionary)
            if (!keys.insert(entry.first).second && aDictionary.size() >= 32)
                Differs("ein Bild im Inhalt mit doppelten Schlüsseln");
        for (const auto &entry : aDictionary) fEntries[entry.first] = &entry.second;
    }

    // Where the image's operation ends (after its EI), its data starting at
    // aStart; raises EPdfCopyDiffers where a reader could end it elsewhere. (POPPLER.md)
    size_t End(size_t aStart) {
        const size_t first = FindEI(aStart, fData.size());
        const size_t end = std::min(first + 2, fData.size());
        const auto upTo = [&](size_t aRead) {
            if (aRead > first - aStart) Differs("ein Bild im Inhalt, dessen Ende ein Leser anders fände");
        };
        const TItem *filter = Entry("Filter", "F");
        if (filter && filter->Type != Obj::Null) {
            std::vector<std::string> names;
            if (filter->Type == Obj::Name) {
                names.push_back(filter->Value);
            } else if (filter->Type == Obj::Array) {
                Handle array = ImageValue(fData, *filter);
                if (!array.isArray()) Differs("ein Bild im Inhalt mit unlesbaren Filtern");
                for (int i = 0; i < array.getArrayNItems(); ++i)
                    names.push_back(array.getArrayItem(i).isName() ? array.getArrayItem(i).getName() : std::string());
            } else if (filter->Type == Obj::Ref || filter->Type == Obj::None || filter->Type == Obj::Cmd ||
                       filter->Type == Obj::Error) {
                Differs("ein Bild im Inhalt mit unlesbaren Filtern");
            }
            if (!names.empty()) {
                // a filter Poppler does not know reads nothing
                for (const std::string &name : names)
                    if (!KnownFilter(name)) return end;
                upTo(Encoded(names.front(), aStart, fData.size()) - aStart);
                return end;
            }
        }
        const std::optional<long long> size = Size();
        if (!size) Differs("ein Bild im Inhalt, dessen Größe ein Leser anders liest");
        upTo(size_t(*size));
        for (size_t at = aStart + size_t(*size); at < first; ++at)
            if (!std::strchr(" \t\r\n\f", fData[at]) || fData[at] == '\0')
                Differs("ein Bild im Inhalt mit mehr Daten, als seine Größe angibt");
        return end;
    }

private:
    std::string_view fData;
    std::function<Handle(const std::string &)> fColorSpace;
    std::map<std::string, const TItem *> fEntries;

    const TItem *Entry(const char *aName, const char *aShort) const {
        for (const char *name : {aName, aShort}) {
            const auto found = fEntries.find(std::string("/") + name);
            if (found != fEntries.end() && found->second->Type != Obj::Null) return found->second;
        }
        return nullptr;
    }

    size_t FindEI(size_t aFrom, size_t aLimit) const {
        if (aFrom >= aLimit) return aLimit;
        const size_t at = fData.substr(0, aLimit).find("EI", aFrom);
        return at == std::string_view::npos ? aLimit : at;
    }

    static bool KnownFilter(const std::string &aName) {
        static const std::set<std::string> known = {"/ASCIIHexDecode", "/AHx", "/ASCII85Decode",   "/A85",
                                                    "/LZWDecode",      "/LZW", "/RunLengthDecode", "/RL",
                                                    "/CCITTFaxDecode", "/CCF", "/DCTDecode",       "/DCT",
                                                    "/FlateDecode",    "/Fl",  "/JBIG2Decode",     "/JPXDecode"};
        return known.count(aName) > 0;
    }

    // Where the encoded data of the first filter ends by its own structure:
    // its decoder reads no further. The end of the stream for those whose end
    // is not known here. (POPPLER.md)
    size_t Encoded(const std::string &aFilter, size_t aStart, size_t aLimit) const {
        const std::string_view data = fData.substr(0, aLimit);
        const auto after = [&](char aChar) {
            const size_t at = data.find(aChar, aStart);
            return at == std::string_view::npos ? aLimit : at + 1;
        };
        if (aFilter == "/ASCIIHexDecode" || aFilter == "/AHx") return after('>');
        if (aFilter == "/ASCII85Decode" || aFilter == "/A85") return after('~');
        if (aFilter == "/RunLengthDecode" || aFilter == "/RL") {
            for (size_t at = aStart; at < aLimit;) {
                const unsigned char length = static_cast<unsigned char>(data[at++]);
                if (length == 128) return at;
                at += length < 128 ? size_t(length) + 1 : 1;
            }
            return aLimit;
        }
        if (aFilter == "/FlateDecode" || aFilter == "/Fl") return FlateEnd(aStart, aLimit);
        if (aFilter == "/DCTDecode" || aFilter == "/DCT") return JpegEnd(aStart, aLimit);
        return aLimit;
    }

    // Where zlib finds the end of the compressed data (its checksum included,
    // beyond the bytes Poppler's decoder looks ahead). (POPPLER.md)
    size_t FlateEnd(size_t aStart, size_t aLimit) const {
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK) return aLimit;
        std::array<unsigned char, 16384> out;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(fData.data() + aStart));
        stream.avail_in = uInt(aLimit - aStart);
        int status = Z_OK;
        while (status == Z_OK) {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            status = inflate(&stream, Z_NO_FLUSH);
        }
        const size_t end = aStart + size_t(stream.total_in);
        inflateEnd(&stream);
        return status == Z_STREAM_END ? end : aLimit;
    }

    // Where a JPEG ends: Poppler looks for its start as its DCT stream does,
    // libjpeg reads its markers and no further than its end. (POPPLER.md)
    size_t JpegEnd(size_t aStart, size_t aLimit) const {
        const auto byte = [&](size_t aAt) { return static_cast<unsigned char>(fData[aAt]); };
        size_t at = aStart;
        // Poppler's search for FF D8, as it is written
        for (int c = 0;;) {
            if (at >= aLimit) return aLimit;
            if (!c) {
                c = byte(at++) == 0xFF ? 0xFF : 0;
            } else if (byte(at++) == 0xD8) {
                break;
            } else {
                c = 0;
            }
        }
        bool scan = false;
        for (;;) {
            if (scan) {
                // entropy-coded data up to the next marker
                while (at + 1 < aLimit && !(byte(at) == 0xFF && byte(at + 1) != 0 && byte(at + 1) != 0xFF &&
                                            !(byte(at + 1) >= 0xD0 && byte(at + 1) <= 0xD7)))
                    ++at;
            }
            // a marker: extraneous bytes and fill bytes before it are skipped
            while (at < aLimit && byte(at) != 0xFF) ++at;
            while (at < aLimit && byte(at) == 0xFF) ++at;
            if (at >= aLimit) return aLimit;
            const unsigned char marker = byte(at++);
            if (marker == 0xD9) return at;
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
            if (at + 2 > aLimit) return aLimit;
            const size_t length = size_t(byte(at)) << 8 | byte(at + 1);
            if (length < 2) return aLimit;
            at += length;
            if (at > aLimit) return aLimit;
            scan = marker == 0xDA;
        }
    }

    // The bytes an unfiltered image's data have by its width, height,
    // components and bits, beyond which no reader reads; nothing where its
    // dictionary does not say (or Poppler may take other components than it
    // says: a default colour space in the resources). (POPPLER.md)
    std::optional<long long> Size() const {
        const auto number = [&](const char *aName, const char *aShort) -> std::optional<double> {
            const TItem *item = Entry(aName, aShort);
            if (!item || !item->IsNumber()) return std::nullopt;
            return std::strtod(std::string(fData.substr(item->Begin, item->End - item->Begin)).c_str(), nullptr);
        };
        const std::optional<double> width = number("Width", "W"), height = number("Height", "H");
        if (!width || !height || *width < 1 || *height < 1 || *width > 1e7 || *height > 1e7) return std::nullopt;
        const long long w = (long long)*width, h = (long long)*height;
        const TItem *mask = Entry("ImageMask", "IM");
        if (mask && mask->Type != Obj::Bool) return std::nullopt;
        const bool isMask = mask && ImageValue(fData, *mask).getBoolValue();
        const TItem *bitsItem = Entry("BitsPerComponent", "BPC");
        std::optional<long long> bits = bitsItem ? IntegerValue(*bitsItem) : std::nullopt;
        if (!bits && isMask) bits = 1;
        if (!bits || (*bits != 1 && *bits != 2 && *bits != 4 && *bits != 8 && *bits != 16)) return std::nullopt;
        if (isMask) return *bits == 1 ? std::optional<long long>(Read(h, w, 1)) : std::nullopt;
        const TItem *space = Entry("ColorSpace", "CS");
        if (!space) return std::nullopt;
        Handle value = ImageValue(fData, *space);
        if (value.isName()) {
            Handle named = fColorSpace(value.getName());
            if (!named.isNull()) value = named;
        }
        const std::optional<int> components = SpaceComponents(value, fColorSpace);
        if (!components) return std::nullopt;
        return Read(h, w * *components, *bits);
    }

    // Bytes in rows of whole bytes (w and h at most 1e7, bits at most 16).
    static long long Bytes(long long aHeight, long long aValues, long long aBits) {
        return (aValues * aBits + 7) / 8 * aHeight;
    }
    // Poppler's count of the bytes it reads, which it makes in an int. (POPPLER.md)
    static long long Read(long long aHeight, long long aValues, long long aBits) {
        if (aValues * aBits + 7 > std::numeric_limits<int>::max() ||
            Bytes(aHeight, aValues, aBits) > std::numeric_limits<int>::max())
            Differs("ein Bild im Inhalt, dessen Größe der Bildschirm anders liest");
        return Bytes(aHeight, aValues, aBits);
    }
};

// The operations of content, as Poppler's interpreter reads them.
class TReader {
public:
    explicit TReader(std::string_view aData) : fLexer(aData), fParser(fLexer) {}

    // The next operation; false at the end. An inline image is read with InlineImage before the next.
    bool Next(TOperation &aOperation) {
        aOperation.Args.clear();
        aOperation.Operator.clear();
        aOperation.Image.clear();
        aOperation.Data.reset();
        bool any = false;
        for (;;) {
            TItem item = fParser.Object();
            if (item.Type == Obj::Eof) return any;
            if (!any) aOperation.Begin = item.Begin;
            any = true;
            aOperation.End = item.End;
            if (item.Type == Obj::Cmd) {
                aOperation.Operator = std::move(item.Value);
                return true;
            }
            // Poppler drops the operands beyond 33
            if (aOperation.Args.size() < kMaxArgs) aOperation.Args.push_back(std::move(item));
        }
    }

    // Reads the inline image of the BI operation; aColorSpace looks a color
    // space's name up. (POPPLER.md)
    void InlineImage(TOperation &aOperation, const std::function<Handle(const std::string &)> &aColorSpace) {
        const std::string_view data = fLexer.Data();
        for (;;) {
            TItem key = fParser.Object();
            if (key.Is("ID")) break;
            if (key.Type == Obj::Eof) {
                // no image: what follows BI is its dictionary
                aOperation.End = data.size();
                return;
            }
            if (key.Type != Obj::Name) continue;
            TItem value = fParser.Object();
            if (value.Type == Obj::Eof) {
                aOperation.End = data.size();
                return;
            }
            if (value.Type == Obj::Error) Differs("ein Bild im Inhalt mit unlesbarem Wörterbuch");
            aOperation.Image.emplace_back(key.Value, std::move(value));
        }
        if (!fParser.Idle()) Differs("ein Bild im Inhalt, das der Bildschirm anders liest");
        const size_t start = fLexer.Position();
        const size_t end = TInlineImage(data, aOperation.Image, aColorSpace).End(start);
        fLexer.Seek(end);
        aOperation.End = end;
        const bool ended = end >= start + 2 && data.substr(end - 2, 2) == "EI";
        aOperation.Data.emplace(start, ended ? end - 2 : end);
    }

private:
    TLexer fLexer;
    TParser fParser;
};

// ---- what Poppler's interpreter does with an operation

// What an operator does, as far as the walk is concerned.
enum class Op : unsigned char {
    Other,
    Inert,        // BX, EX, and ID or EI without an image: draw nothing
    BeginSection, // BDC, BMC
    EndSection,   // EMC
    Save,         // q
    Restore,      // Q
    RenderMode,   // Tr
    CharSpacing,  // Tc
    WordSpacing,  // Tw
    Scaling,      // Tz
    Show,         // Tj, TJ
    LineShow,     // ' and ": to the next line, then show
    Reposition,   // the text position no longer follows from the text shown before
    Paint,        // paints the current path
    XObject,      // Do
    Shading,      // sh
    Image,        // BI
    Mark,         // MP, DP
    Font,         // Tf
    GState,       // gs
    FillSpace,    // cs
    StrokeSpace,  // CS
    FillColor,    // scn
    StrokeColor,  // SCN
    FillDevice,   // g, rg, k
    StrokeDevice, // G, RG, K
    Dash,         // d
};

// The operand types Poppler checks.
enum class Arg : unsigned char { Num, Int, String, Name, Array, Props, Scn };

struct TOperator {
    int Count;              // the operands it takes; negative: at most as many
    std::vector<Arg> Types; // of each; for at most: of all
    Op Kind;
};

// Poppler's table of operators (Gfx::opTab). (POPPLER.md)
const TOperator *OperatorOf(const std::string &aName) {
    using A = Arg;
    static const std::vector<A> none, num1{A::Num}, num2{A::Num, A::Num}, num3{A::Num, A::Num, A::Num},
        num4{A::Num, A::Num, A::Num, A::Num}, num6{A::Num, A::Num, A::Num, A::Num, A::Num, A::Num};
    static const std::unordered_map<std::string, TOperator> operators = {
        {"\"", {3, {A::Num, A::Num, A::String}, Op::LineShow}},
        {"'", {1, {A::String}, Op::LineShow}},
        {"B", {0, none, Op::Paint}},
        {"B*", {0, none, Op::Paint}},
        {"BDC", {2, {A::Name, A::Props}, Op::BeginSection}},
        {"BI", {0, none, Op::Image}},
        {"BMC", {1, {A::Name}, Op::BeginSection}},
        {"BT", {0, none, Op::Reposition}},
        {"BX", {0, none, Op::Inert}},
        {"CS", {1, {A::Name}, Op::StrokeSpace}},
        {"DP", {2, {A::Name, A::Props}, Op::Mark}},
        {"Do", {1, {A::Name}, Op::XObject}},
        {"EI", {0, none, Op::Inert}},
        {"EMC", {0, none, Op::EndSection}},
        {"ET", {0, none, Op::Other}}, // the text position stays where it is
        {"EX", {0, none, Op::Inert}},
        {"F", {0, none, Op::Paint}},
        {"G", {1, num1, Op::StrokeDevice}},
        {"ID", {0, none, Op::Inert}},
        {"J", {1, {A::Int}, Op::Other}},
        {"K", {4, num4, Op::StrokeDevice}},
        {"M", {1, num1, Op::Other}},
        {"MP", {1, {A::Name}, Op::Mark}},
        {"Q", {0, none, Op::Restore}},
        {"RG", {3, num3, Op::StrokeDevice}},
        {"S", {0, none, Op::Paint}},
        {"SC", {-4, num1, Op::Other}},
        {"SCN", {-33, {A::Scn}, Op::StrokeColor}},
        {"T*", {0, none, Op::Reposition}},
        {"TD", {2, num2, Op::Reposition}},
        {"TJ", {1, {A::Array}, Op::Show}},
        {"TL", {1, num1, Op::Other}},
        {"Tc", {1, num1, Op::CharSpacing}},
        {"Td", {2, num2, Op::Reposition}},
        {"Tf", {2, {A::Name, A::Num}, Op::Font}},
        {"Tj", {1, {A::String}, Op::Show}},
        {"Tm", {6, num6, Op::Reposition}},
        {"Tr", {1, {A::Int}, Op::RenderMode}},
        {"Ts", {1, num1, Op::Other}},
        {"Tw", {1, num1, Op::WordSpacing}},
        {"Tz", {1, num1, Op::Scaling}},
        {"W", {0, none, Op::Other}},
        {"W*", {0, none, Op::Other}},
        {"b", {0, none, Op::Paint}},
        {"b*", {0, none, Op::Paint}},
        {"c", {6, num6, Op::Other}},
        {"cm", {6, num6, Op::Other}},
        {"cs", {1, {A::Name}, Op::FillSpace}},
        {"d", {2, {A::Array, A::Num}, Op::Dash}},
        {"d0", {2, num2, Op::Other}},
        {"d1", {6, num6, Op::Other}},
        {"f", {0, none, Op::Paint}},
        {"f*", {0, none, Op::Paint}},
        {"g", {1, num1, Op::FillDevice}},
        {"gs", {1, {A::Name}, Op::GState}},
        {"h", {0, none, Op::Other}},
        {"i", {1, num1, Op::Other}},
        {"j", {1, {A::Int}, Op::Other}},
        {"k", {4, num4, Op::FillDevice}},
        {"l", {2, num2, Op::Other}},
        {"m", {2, num2, Op::Other}},
        {"n", {0, none, Op::Other}},
        {"q", {0, none, Op::Save}},
        {"re", {4, num4, Op::Other}},
        {"rg", {3, num3, Op::FillDevice}},
        {"ri", {1, {A::Name}, Op::Other}},
        {"s", {0, none, Op::Paint}},
        {"sc", {-4, num1, Op::Other}},
        {"scn", {-33, {A::Scn}, Op::FillColor}},
        {"sh", {1, {A::Name}, Op::Shading}},
        {"v", {4, num4, Op::Other}},
        {"w", {1, num1, Op::Other}},
        {"y", {4, num4, Op::Other}},
    };
    const auto found = operators.find(aName);
    return found == operators.end() ? nullptr : &found->second;
}

bool Fits(const TItem &aItem, Arg aArg) {
    switch (aArg) {
    case Arg::Num: return aItem.IsNumber();
    case Arg::Int: return aItem.Type == Obj::Int;
    case Arg::String: return aItem.Type == Obj::String;
    case Arg::Name: return aItem.Type == Obj::Name;
    case Arg::Array: return aItem.Type == Obj::Array;
    case Arg::Props: return aItem.Type == Obj::Dict || aItem.Type == Obj::Name;
    case Arg::Scn: return aItem.IsNumber() || aItem.Type == Obj::Name;
    }
    return false;
}

// How Poppler's interpreter takes an operation: it runs it, skips it (an
// unknown operator, operands of other types), or stops the content there
// (too few operands).
enum class Run : unsigned char { Runs, Skipped, Aborts };

struct TExecution {
    Run State = Run::Skipped;
    Op Kind = Op::Other;             // when it runs
    const TItem *Operands = nullptr; // those it takes: the last it keeps
    size_t Count = 0;
};

TExecution Execution(const TOperation &aOperation) {
    TExecution execution;
    const TOperator *op = OperatorOf(aOperation.Operator);
    if (!op) return execution;
    const size_t given = aOperation.Args.size();
    if (op->Count >= 0) {
        const size_t count = size_t(op->Count);
        if (given < count) {
            execution.State = Run::Aborts;
            return execution;
        }
        execution.Operands = aOperation.Args.data() + (given - count);
        execution.Count = count;
        for (size_t i = 0; i < count; ++i)
            if (!Fits(execution.Operands[i], op->Types[i])) return execution;
    } else {
        if (given > size_t(-op->Count)) return execution;
        execution.Operands = aOperation.Args.data();
        execution.Count = given;
        for (size_t i = 0; i < given; ++i)
            if (!Fits(execution.Operands[i], op->Types[0])) return execution;
    }
    execution.State = Run::Runs;
    execution.Kind = op->Kind;
    return execution;
}

// ---- hidden marked content taken out of a content stream

// The kinds of names resources give.
enum class Category : unsigned char { Font, XObject, ExtGState, ColorSpace, Pattern, Shading, Properties };

const char *CategoryKey(Category aCategory) {
    switch (aCategory) {
    case Category::Font: return "/Font";
    case Category::XObject: return "/XObject";
    case Category::ExtGState: return "/ExtGState";
    case Category::ColorSpace: return "/ColorSpace";
    case Category::Pattern: return "/Pattern";
    case Category::Shading: return "/Shading";
    case Category::Properties: return "/Properties";
    }
    return "";
}

// The state Poppler draws content in where it uses something.
// A colour space as far as the operands of sc, scn and the like go: its
// components, or in a pattern space those of the space under it (0: none);
// none where they are not known here.
struct TSpace {
    std::optional<int> Components;
    bool Pattern = false;
};

struct TSite {
    bool Hidden = false; // optional content hidden there
    int Mode = 0;        // the text rendering mode
    // the font set and the patterns of fill and stroke, numbered by the
    // walk; 0: none; a font of kGlyphFont: the Type 3 font whose glyph this
    // is
    int Font = 0, FillPattern = 0, StrokePattern = 0;
    TPdfShownText Text; // the font's size and the rest of the text state
    TSpace Fill, Stroke; // the colour spaces, where known
    bool NoStroke = false; // the dash strokes nothing (StrokesNothing)
    // the fill colour as the operands of scn that set it anew in its space,
    // where known (TCleaner::GroupFill)
    std::optional<std::string> FillColor;
    bool MaskGroup = false; // the content is a soft mask's group
};

constexpr int kGlyphFont = -1;

// Whether Poppler strokes nothing with a dash of these entries (each a
// number as it takes it, any other 0): it makes one below 0 a 0
// (SplashOutputDev::updateLineDash) and strokes nothing where they add up
// to 0 (Splash::makeDashedPath), which other readers stroke solid. (POPPLER.md)
bool StrokesNothing(const std::vector<double> &aEntries) {
    return !aEntries.empty() &&
           std::all_of(aEntries.begin(), aEntries.end(), [](double aEntry) { return !(aEntry > 0); });
}

// Where a page's content starts: its colour spaces DeviceGray, filling black.
TSite PageSite() {
    TSite site;
    site.Fill.Components = site.Stroke.Components = 1;
    site.FillColor = "0";
    return site;
}

// The parts of the text state and the colour spaces content may take from
// what draws it.
enum : unsigned {
    kTextFont = 1, // the font, or that there is none
    kTextSize = 2,
    kTextCharSpace = 4,
    kTextWordSpace = 8,
    kTextScaling = 16,
    kFillSpace = 32,
    kStrokeSpace = 64,
    kNoStroke = 128, // the dash
    kFillPaint = 256, // the fill colour is painted with (which alone decides nothing of the copy)
    kFillColor = 512, // the fill colour, which the copy sets anew (TCleaner::GroupFill)
    kTextAll = 1023,
    // whether the content is a soft mask's group; never taken from what draws it
    kMaskGroup = 1024,
};

// What a name used by content comes to.
struct TUse {
    bool Found = false;    // Poppler finds something under the name
    int Id = 0;            // the font or pattern it sets
    double Size = 0;       // the size of the font a graphics state sets
    std::optional<bool> NoStroke; // whether the dash a graphics state sets strokes nothing; none: it sets none
    std::string Name;      // the name to write in its place (unparsed); empty: as it is
    bool ModeUsed = false; // what it draws depends on the text rendering mode
    unsigned TextUsed = 0; // ... and on these parts of the text state
};

// What painting at a place took from it.
struct TPainted {
    bool ModeUsed = false;
    unsigned TextUsed = 0;
};

// What the content filter asks of the walk around it.
class TContentUser {
public:
    virtual ~TContentUser() = default;
    // Whether the document has optional content: without it nothing hides.
    virtual bool Configured() const = 0;
    // Whether the section of the /OC properties name is hidden; aEntry the
    // name the copy has for a shown one's properties (unparsed), where it
    // has another. (POPPLER.md)
    virtual bool SectionHidden(const std::string &aName, std::string &aEntry) = 0;
    virtual TUse Use(Category aCategory, const std::string &aName, const TSite &aSite) = 0;
    // A color space by its name, for an inline image; null when there is none.
    virtual Handle ColorSpace(const std::string &aName) = 0;
    // Painting at aSite (aText: showing text with its font): whether the text
    // rendering mode decided what it draws, and the parts of the state there
    // that decided it besides. (POPPLER.md)
    virtual TPainted Paints(const TSite &aSite, bool aText) = 0;
    // The font of that number (TSite::Font) as Poppler makes it; null where
    // it makes none that reads.
    virtual std::shared_ptr<const TPdfShownFont> FontOf(int aFont) = 0;
};

// The marked-content section of an optional-content membership: Poppler asks
// for it by tags that begin with "OC". (POPPLER.md)
bool IsOptionalContentTag(const std::string &aName) { return aName.compare(0, 3, "/OC") == 0; }

// A number token's value as Poppler's lexer reads it: the digits of its
// integer part, then each fraction digit added at its scale (a minus sign
// among them skipped). (POPPLER.md)
double PopplerNumber(std::string_view aText) {
    size_t i = 0;
    bool negative = false;
    if (i < aText.size() && (aText[i] == '-' || aText[i] == '+')) negative = aText[i++] == '-';
    double value = 0;
    for (; i < aText.size() && aText[i] >= '0' && aText[i] <= '9'; ++i) value = value * 10 + (aText[i] - '0');
    if (i < aText.size() && aText[i] == '.') {
        double scale = 0.1;
        for (++i; i < aText.size(); ++i) {
            if (aText[i] == '-') continue;
            if (aText[i] < '0' || aText[i] > '9') break;
            value = value + scale * (aText[i] - '0');
            scale *= 0.1;
        }
    } else if (value == 0) {
        return 0; // an integer has no negative zero
    }
    return negative ? -value : value;
}

// A string token's bytes as Poppler's lexer reads them: a literal's escapes
// (an octal code of any value kept to 8 bits, a backslash before a line end
// joining the lines) and its line ends as they stand; a hex string's digits
// in pairs, white space skipped, a last digit alone followed by 0. (POPPLER.md)
std::string PopplerString(std::string_view aRaw) {
    std::string bytes;
    if (aRaw.empty()) return bytes;
    if (aRaw[0] == '<') {
        int value = 0, digits = 0;
        for (size_t i = 1; i < aRaw.size() && aRaw[i] != '>'; ++i) {
            const char c = aRaw[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0') continue;
            value <<= 4;
            if (c >= '0' && c <= '9')
                value += c - '0';
            else if (c >= 'A' && c <= 'F')
                value += c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                value += c - 'a' + 10;
            if (++digits == 2) {
                bytes += char(value);
                value = digits = 0;
            }
        }
        if (digits == 1) bytes += char(value << 4);
        return bytes;
    }
    int depth = 1;
    for (size_t i = 1; i < aRaw.size(); ++i) {
        char c = aRaw[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) break;
        } else if (c == '\\') {
            if (++i >= aRaw.size()) break;
            c = aRaw[i];
            switch (c) {
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            case 'b': c = '\b'; break;
            case 'f': c = '\f'; break;
            case '\r':
                if (i + 1 < aRaw.size() && aRaw[i + 1] == '\n') ++i;
                continue;
            case '\n': continue;
            default:
                if (c >= '0' && c <= '7') {
                    int code = c - '0';
                    for (int more = 0; more < 2 && i + 1 < aRaw.size() && aRaw[i + 1] >= '0' && aRaw[i + 1] <= '7';
                         ++more)
                        code = (code << 3) + (aRaw[++i] - '0');
                    c = char(code);
                }
                break;
            }
        }
        bytes += c;
    }
    return bytes;
}

// ---- content written as Poppler's interpreter runs it
//
// A copy holds no byte of the source's content as it stood: each operation
// Poppler runs is written from its reading, with exactly the operands it
// uses, each in a form every reader reads alike, then the operator; what it
// skips (an unknown operator, operands of other types or too many) is not
// written, nor what draws nothing (BX, EX, a stray ID or EI), and the content
// ends where Poppler stops. Readers read a number's whole part into 32 bits
// (Ghostscript wraps it beyond), so no number beyond is written: where
// Poppler takes one, the content is refused, or, for a colour, the value
// Poppler holds instead is written.

[[noreturn]] void Unwritable() { Differs("eine Zahl, die andere Leser anders lesen"); }

// A number token as written, after aOut: an integer by its digits without
// sign or zeros before them (0 for -0); a real by its digits as Poppler
// reads them (its sign, the whole part without leading zeros, the fraction
// without minus signs or trailing zeros, one digit at least), which Poppler
// reads back to the same value. False, writing nothing, beyond what readers
// read. (POPPLER.md)
bool AppendNumber(std::string &aOut, std::string_view aToken, Obj aType) {
    size_t i = 0;
    const bool negative = i < aToken.size() && aToken[i] == '-';
    if (i < aToken.size() && (aToken[i] == '-' || aToken[i] == '+')) ++i;
    while (i < aToken.size() && aToken[i] == '0') ++i;
    const size_t whole = i;
    while (i < aToken.size() && aToken[i] >= '0' && aToken[i] <= '9') ++i;
    // a whole part of nine digits at most lies within
    if (i - whole > 9 && !(std::fabs(PopplerNumber(aToken)) <= kPdfMaxWritten)) return false;
    if (aType == Obj::Int) {
        if (i == whole) {
            aOut += '0';
            return true;
        }
        if (negative) aOut += '-';
        aOut.append(aToken.substr(whole, i - whole));
        return true;
    }
    if (negative) aOut += '-';
    if (i == whole)
        aOut += '0';
    else
        aOut.append(aToken.substr(whole, i - whole));
    aOut += '.';
    const size_t point = aOut.size();
    size_t end = point;
    for (++i; i < aToken.size(); ++i) {
        if (aToken[i] < '0' || aToken[i] > '9') continue;
        aOut += aToken[i];
        if (aToken[i] != '0') end = aOut.size();
    }
    aOut.resize(std::max(end, point + 1), '0');
    return true;
}

// A colour component as written: Poppler holds it as an int of 16 fraction
// bits, where a value beyond the int becomes its least one (the processor's
// answer to a conversion out of range); that one, which every reader then
// reads alike, in its place. (POPPLER.md)
void AppendColor(std::string &aOut, std::string_view aToken, Obj aType) {
    const double scaled = PopplerNumber(aToken) * 65536;
    if (!(scaled >= -2147483648.0 && scaled < 2147483648.0))
        aOut += "-32768";
    else
        AppendNumber(aOut, aToken, aType);
}

// A string token as written after aOut: its bytes as Poppler reads them, in
// the form it stood in: hex digits, or a literal whose parentheses and
// backslashes are escaped and whose carriage returns (which other readers
// read as line feeds) are \r. (POPPLER.md)
void AppendString(std::string &aOut, std::string_view aToken) {
    static const char digits[] = "0123456789abcdef";
    const std::string bytes = PopplerString(aToken);
    if (!aToken.empty() && aToken[0] == '<') {
        aOut += '<';
        for (const char c : bytes) {
            aOut += digits[static_cast<unsigned char>(c) >> 4];
            aOut += digits[static_cast<unsigned char>(c) & 15];
        }
        aOut += '>';
        return;
    }
    aOut += '(';
    for (const char c : bytes) {
        if (c == '(' || c == ')' || c == '\\') {
            aOut += '\\';
            aOut += c;
        } else if (c == '\r') {
            aOut += "\\r";
        } else {
            aOut += c;
        }
    }
    aOut += ')';
}

// How an operator's numbers and arrays are written.
enum class Operands : unsigned char { Plain, Color, Join, Cap, Show, Dash };

Operands OperandsOf(const std::string &aOperator) {
    static const std::unordered_map<std::string, Operands> special = {
        {"g", Operands::Color},  {"G", Operands::Color},  {"rg", Operands::Color},  {"RG", Operands::Color},
        {"k", Operands::Color},  {"K", Operands::Color},  {"sc", Operands::Color},  {"SC", Operands::Color},
        {"scn", Operands::Color}, {"SCN", Operands::Color}, {"j", Operands::Join},   {"J", Operands::Cap},
        {"TJ", Operands::Show},  {"d", Operands::Dash}};
    const auto found = special.find(aOperator);
    return found == special.end() ? Operands::Plain : found->second;
}

// The names cs and CS take without resources: device spaces and Pattern.
bool DeviceSpaceName(const std::string &aName) {
    static const std::set<std::string> names = {"/DeviceGray", "/G",    "/DeviceRGB", "/RGB",
                                                "/DeviceCMYK", "/CMYK", "/Pattern"};
    return names.count(aName) > 0;
}

// A text object (BT to ET) as written, for its clip.
struct TTextObject {
    size_t Begin = 0;          // where its BT is written
    int Mode = 0;              // the mode at its BT
    std::vector<size_t> Modes; // where the mode of each Tr in it is written
    bool ClipMode = false;     // a mode that clips was set in it
    bool Clips = false;        // it showed glyphs in such a mode
    bool PlainAfter = false;   // ... and glyphs in another after such a mode was set
    bool Nested = false;       // it saved or restored the state or drew a form
};

struct TFiltered {
    std::string Content;     // as Poppler runs it
    bool ModeUsed = false;   // the text rendering mode it starts with decided it
    unsigned TextUsed = 0;   // the parts of the text state it starts with that decided it
    bool OpenHidden = false; // it ends inside a hidden section of its own
    // it ends where hidden text it could not measure left the text position: why
    std::optional<std::string> OpenMove;
};

// A content stream written as Poppler runs it (above), with its hidden
// marked-content sections painting nothing, as a viewer that hides them
// draws the rest: their paths end without painting (a clip still applies),
// their XObjects, shadings and inline images are left out, and the text they
// show only moves the text position: each show becomes a TJ of one number
// that moves it as far as Poppler moves it for the text (' and " go to the
// next line and " sets the spacing first), so that none of its codes is in
// the copy. Where that move cannot be known or written (a font whose codes
// cannot be read, a size or scaling of 0 with a move, a move beyond what
// readers read) the text is left out, and the content is refused where text
// or a form starts from where it ends. Text shown while there is no font
// (none set yet, or a name Poppler makes no font of), of which Poppler shows
// nothing and moves nothing, is left out, shown or hidden: a copy is drawn as
// a form, which inherits the font of what draws it, and no operator unsets a
// font. A text object in a mode that clips clips, in Poppler, to the glyphs
// it shows in such a mode, and not at all where it shows none; Ghostscript
// clips from where such a mode is set to all glyphs it shows after: an object
// that shows none is written in the modes that do not clip (the mode after
// it set again), and one that shows glyphs that do not clip after a mode
// that clips is refused. The names operations use are told to the user as
// they are met, in the state they are met in.
class TContentFilter {
public:
    TContentFilter(TContentUser &aUser, const TSite &aSite) : fUser(aUser), fInitialHidden(aSite.Hidden) {
        fState.Mode.Value = aSite.Mode;
        fState.Font = aSite.Font;
        fState.FillPattern = aSite.FillPattern;
        fState.StrokePattern = aSite.StrokePattern;
        fState.Text = aSite.Text;
        fState.Fill = aSite.Fill;
        fState.Stroke = aSite.Stroke;
        fState.NoStroke = aSite.NoStroke;
        fState.FillColor = aSite.FillColor;
    }

    TFiltered Filter(std::string_view aData) {
        fBytes = aData;
        fOut.reserve(aData.size());
        TReader reader(aData);
        TOperation operation;
        while (!fAborted && reader.Next(operation)) {
            if (operation.Operator == "BI")
                reader.InlineImage(operation, [this](const std::string &aName) { return fUser.ColorSpace(aName); });
            Take(operation);
        }
        TFiltered filtered;
        filtered.OpenHidden = fHiddenSections > 0;
        filtered.ModeUsed = fModeUsed;
        filtered.TextUsed = fTextUsed;
        filtered.OpenMove = fUnmeasured;
        filtered.Content = std::move(fOut);
        return filtered;
    }

private:
    struct TMode {
        int Value = 0;
        bool Inherited = true; // the one the content started with
    };
    struct TGraphics {
        TMode Mode;
        int Font = 0, FillPattern = 0, StrokePattern = 0;
        TSpace Fill, Stroke;
        TPdfShownText Text;
        bool NoStroke = false;
        std::optional<std::string> FillColor;
        unsigned Inherited = kTextAll; // the parts of the text state it started with
    };
    // A name written in place of an operand.
    struct TRename {
        const TItem *Operand;
        std::string Name;
    };

    TContentUser &fUser;
    const bool fInitialHidden;
    std::string_view fBytes;
    std::string fOut;
    bool fAborted = false, fModeUsed = false;
    unsigned fTextUsed = 0;
    std::vector<bool> fSections; // whether each section opened here is hidden itself
    int fHiddenSections = 0;
    std::vector<TGraphics> fSaved;
    TGraphics fState;
    std::optional<TTextObject> fTextObject;
    // the spaces g, rg and k set, and those cs and CS set by name, as the resources give them
    std::optional<TSpace> fDeviceSpaces[3];
    std::map<std::string, TSpace> fNamedSpaces;
    // hidden text left out since the text position was last set anew, whose move is not known: why
    std::optional<std::string> fUnmeasured;

    bool Hidden() const { return fInitialHidden || fHiddenSections > 0; }
    TSite Site() const {
        return {Hidden(),      fState.Mode.Value, fState.Font,     fState.FillPattern, fState.StrokePattern,
                fState.Text,   fState.Fill,       fState.Stroke,   fState.NoStroke,    fState.FillColor,
                false};
    }

    std::string_view Bytes(const TItem &aItem) const { return fBytes.substr(aItem.Begin, aItem.End - aItem.Begin); }
    double Number(const TItem &aItem) const { return PopplerNumber(Bytes(aItem)); }

    // ---- writing

    // A value in a form every reader reads alike. What another reader would
    // read otherwise (a reference, which names an object of the source, a
    // number beyond range, an operator or an error) refuses the content where
    // aStrict, else stands as null. Names in aRenames are written as it says.
    void Value(const TItem &aItem, bool aStrict, const std::map<std::string, std::string> *aRenames = nullptr) {
        switch (aItem.Type) {
        case Obj::Int:
        case Obj::Real:
            if (AppendNumber(fOut, Bytes(aItem), aItem.Type)) return;
            if (aStrict) Unwritable();
            fOut += "null";
            return;
        case Obj::String: AppendString(fOut, Bytes(aItem)); return;
        case Obj::Name: {
            if (aRenames && aRenames->count(aItem.Value))
                fOut += aRenames->at(aItem.Value);
            else
                AppendPdfName(fOut, aItem.Value);
            return;
        }
        case Obj::Bool: fOut += Bytes(aItem); return;
        case Obj::Null: fOut += "null"; return;
        case Obj::Array:
            fOut += '[';
            for (size_t i = 0; i < aItem.Items.size(); ++i) {
                if (i > 0) fOut += ' ';
                Value(aItem.Items[i], aStrict, aRenames);
            }
            fOut += ']';
            return;
        case Obj::Dict: {
            // each key once, with the value Poppler finds: the last of equal
            // keys, or either in one of 32 entries or more, which it sorts
            std::vector<std::pair<const TItem *, const TItem *>> entries;
            for (size_t i = 0; i + 1 < aItem.Items.size(); i += 2) {
                const auto same = std::find_if(entries.begin(), entries.end(), [&](const auto &aEntry) {
                    return aEntry.first->Value == aItem.Items[i].Value;
                });
                if (same == entries.end()) {
                    entries.emplace_back(&aItem.Items[i], &aItem.Items[i + 1]);
                    continue;
                }
                if (aStrict && aItem.Items.size() >= 64) Differs("ein Wörterbuch im Inhalt mit doppelten Schlüsseln");
                same->second = &aItem.Items[i + 1];
            }
            fOut += "<<";
            for (const auto &[key, value] : entries) {
                AppendPdfName(fOut, key->Value);
                fOut += ' ';
                Value(*value, aStrict, aRenames);
                fOut += ' ';
            }
            fOut += ">>";
            return;
        }
        default:
            if (aStrict) Differs("ein Objekt im Inhalt, das andere Leser anders lesen");
            fOut += "null";
            return;
        }
    }

    // An operand as the operator uses it.
    void Operand(Operands aHow, const TItem &aItem) {
        switch (aItem.Type) {
        case Obj::Int:
        case Obj::Real:
            if (aHow == Operands::Color) {
                AppendColor(fOut, Bytes(aItem), aItem.Type);
            } else if (aHow == Operands::Join) {
                // a line join Poppler does not know it draws bevelled
                const long long join = *IntegerValue(aItem);
                fOut += join == 0 || join == 1 ? char('0' + join) : '2';
            } else if (aHow == Operands::Cap) {
                // with a line cap it does not know it strokes no open path
                const long long cap = *IntegerValue(aItem);
                if (cap < 0 || cap > 2) Differs("ein Linienende, das andere Leser anders lesen");
                fOut += char('0' + cap);
            } else {
                Value(aItem, true);
            }
            return;
        case Obj::Array: {
            // TJ shows its strings and moves by its numbers, other items it
            // skips; d takes a number for each item, 0 for one that is none
            // or below 0; both fetch what a reference names
            fOut += '[';
            bool first = true;
            for (const TItem &item : aItem.Items) {
                if (item.Type == Obj::Ref) Differs("ein Verweis im Inhalt, dem der Bildschirm folgt");
                const bool taken = (item.IsNumber() && (aHow != Operands::Dash || Number(item) > 0)) ||
                                   (aHow == Operands::Show && item.Type == Obj::String);
                if (aHow == Operands::Show && !taken) continue;
                if (!first) fOut += ' ';
                first = false;
                if (taken)
                    Value(item, true);
                else
                    fOut += '0';
            }
            fOut += ']';
            return;
        }
        default: Value(aItem, true); return;
        }
    }

    // The operation as Poppler runs it: the operands it uses (in place of one
    // of them aRename's name), then the operator. (POPPLER.md)
    void Write(const TOperation &aOperation, const TExecution &aExecution,
               const std::optional<TRename> &aRename = std::nullopt,
               const std::map<std::string, std::string> &aImageRenames = {}) {
        if (aExecution.Kind == Op::Inert) return;
        if (aExecution.Kind == Op::Image) return WriteImage(aOperation, aImageRenames);
        const char *name = aOperation.Operator.c_str();
        const Operands how = aExecution.Count > 0 ? OperandsOf(aOperation.Operator) : Operands::Plain;
        for (size_t i = 0; i < aExecution.Count; ++i) {
            const TItem &operand = aExecution.Operands[i];
            if (aRename && aRename->Operand == &operand) {
                fOut += aRename->Name;
            } else if (operand.Type == Obj::Dict && IsOptionalContentTag(aExecution.Operands[0].Value)) {
                // properties of optional content Poppler does not look into:
                // shown, as they are without them
                name = aOperation.Operator == "BDC" ? "BMC" : "MP";
                continue;
            } else if (operand.Type == Obj::Dict) {
                // marked-content properties, which draw nothing
                Value(operand, false);
            } else {
                Operand(how, operand);
            }
            fOut += ' ';
        }
        fOut += name;
        fOut += '\n';
    }

    // An inline image: its dictionary (each key once, its colour spaces'
    // names as the copy names them), then exactly the bytes Poppler read up
    // to its EI. (POPPLER.md)
    void WriteImage(const TOperation &aOperation, const std::map<std::string, std::string> &aRenames) {
        // the content ends before its data: Poppler draws nothing
        if (!aOperation.Data) return;
        TItem dictionary;
        dictionary.Type = Obj::Dict;
        for (const auto &[key, value] : aOperation.Image) {
            TItem name;
            name.Type = Obj::Name;
            name.Value = key;
            dictionary.Items.push_back(std::move(name));
            dictionary.Items.push_back(value);
        }
        fOut += "BI ";
        const size_t from = fOut.size();
        Value(dictionary, true, &aRenames);
        // the dictionary's entries without its brackets
        fOut.erase(fOut.size() - 2);
        fOut.erase(from, 2);
        fOut += "ID ";
        const auto [begin, end] = *aOperation.Data;
        fOut.append(fBytes.substr(begin, end - begin));
        if (end < aOperation.End) fOut += "EI\n";
    }

    // ---- what Poppler does with an operation

    // Poppler draws nothing of the content from here on.
    void Abort() { fAborted = true; }

    void TookMode(bool aUsed) {
        if (aUsed && fState.Mode.Inherited) fModeUsed = true;
    }
    void TookText(unsigned aUsed) { fTextUsed |= aUsed & fState.Inherited; }
    void SetText(unsigned aPart, double &aValue, double aTo) {
        aValue = aTo;
        fState.Inherited &= ~aPart;
    }
    void SetNoStroke(bool aNoStroke) {
        fState.NoStroke = aNoStroke;
        fState.Inherited &= ~kNoStroke;
    }

    // Painting here (aText: text in its font): what the text rendering mode
    // decided, and where a pattern paints, the dash (its cell may be drawn
    // in the dash here: CheckPattern).
    void Paint(bool aText) {
        if (fState.FillPattern > 0 || fState.StrokePattern > 0) TookText(kNoStroke);
        const TPainted painted = fUser.Paints(Site(), aText);
        TookMode(painted.ModeUsed);
        TookText(painted.TextUsed);
    }

    // A path painted: where the dash strokes nothing, Poppler only fills
    // (if at all) what would be filled and stroked, written so. (POPPLER.md)
    void WritePaint(const std::string &aOperator) {
        static const std::map<std::string, std::string> filled = {{"S", "n"}, {"s", "n"},  {"B", "f"},
                                                                  {"B*", "f*"}, {"b", "f"}, {"b*", "f*"}};
        const auto stroked = filled.find(aOperator);
        if (stroked != filled.end()) TookText(kNoStroke);
        fOut += stroked != filled.end() && fState.NoStroke ? stroked->second : aOperator;
        fOut += '\n';
    }

    // Glyphs shown: where the dash strokes nothing, Poppler draws no
    // outline of them, which the copy cannot write otherwise. (POPPLER.md)
    void OutlinesGlyphs() {
        TookText(kNoStroke);
        if (!fState.NoStroke) return;
        TookMode(true);
        if (fState.Mode.Value % 4 == 1 || fState.Mode.Value % 4 == 2)
            Differs("umrissener Text mit einer Strichelung, die nichts zeichnet");
    }

    void Take(const TOperation &aOperation) {
        // operands left at the end do nothing
        if (aOperation.Operator.empty()) return;
        const TExecution execution = Execution(aOperation);
        if (execution.State == Run::Aborts) return Abort();
        if (execution.State == Run::Skipped) return;
        const Op kind = execution.Kind;
        const TItem *operands = execution.Operands;
        switch (kind) {
        case Op::BeginSection: {
            std::optional<TRename> rename = OpenSection(operands, execution.Count);
            if (!Hidden()) Write(aOperation, execution, rename);
            return;
        }
        case Op::EndSection:
            if (fSections.empty()) {
                // it ends a section of what draws this content
                if (Hidden()) Differs("ein Abschnitt endet außerhalb des Inhalts, der ihn beginnt");
                Write(aOperation, execution);
                return;
            }
            if (!Hidden()) Write(aOperation, execution);
            fHiddenSections -= fSections.back();
            fSections.pop_back();
            return;
        case Op::Save:
            fSaved.push_back(fState);
            if (fTextObject) fTextObject->Nested = true;
            break;
        case Op::Restore:
            if (fSaved.empty()) return Abort();
            fState = fSaved.back();
            fSaved.pop_back();
            if (fTextObject) fTextObject->Nested = true;
            break;
        case Op::RenderMode: {
            const long long mode = *IntegerValue(operands[0]);
            if (mode < 0 || mode > 7) Differs("eine Textdarstellung, die andere Leser anders lesen");
            fState.Mode = {int(mode), false};
            if (fTextObject) {
                fTextObject->Modes.push_back(fOut.size());
                fTextObject->ClipMode = fTextObject->ClipMode || mode >= 4;
            }
            break;
        }
        case Op::CharSpacing: SetText(kTextCharSpace, fState.Text.CharSpace, Number(operands[0])); break;
        case Op::WordSpacing: SetText(kTextWordSpace, fState.Text.WordSpace, Number(operands[0])); break;
        // Poppler keeps the scaling as a factor
        case Op::Scaling: SetText(kTextScaling, fState.Text.Scaling, 0.01 * Number(operands[0])); break;
        case Op::FillDevice:
            fState.FillPattern = 0;
            SetSpace(kFillSpace, DeviceSpace(aOperation.Operator));
            SetFill(FillColorOf(operands, execution.Count));
            break;
        case Op::StrokeDevice:
            fState.StrokePattern = 0;
            SetSpace(kStrokeSpace, DeviceSpace(aOperation.Operator));
            break;
        case Op::Dash: {
            std::vector<double> entries;
            for (const TItem &item : operands[0].Items) entries.push_back(item.IsNumber() ? Number(item) : 0);
            SetNoStroke(StrokesNothing(entries));
            break;
        }
        default: break;
        }
        if (!ColorTaken(aOperation, execution)) return;
        if (aOperation.Operator == "sc" || aOperation.Operator == "scn")
            SetFill(FillColorOf(operands, execution.Count));
        if (aOperation.Operator == "BT") BeginText();
        if (Hidden())
            TakeHidden(aOperation, execution);
        else
            TakeShown(aOperation, execution);
        if (aOperation.Operator == "ET") EndText();
    }

    // An operator with operands of other types is skipped, as Poppler does.
    // The name of the section's properties in the copy. (POPPLER.md)
    std::optional<TRename> OpenSection(const TItem *aOperands, size_t aCount) {
        bool hidden = false;
        std::string entry;
        if (!Hidden() && aCount == 2 && fUser.Configured() && IsOptionalContentTag(aOperands[0].Value) &&
            aOperands[1].Type == Obj::Name)
            hidden = fUser.SectionHidden(aOperands[1].Value, entry);
        fSections.push_back(hidden);
        fHiddenSections += hidden;
        if (entry.empty()) return std::nullopt;
        return TRename{&aOperands[1], entry};
    }

    // ---- colour spaces and the colours set in them

    void SetSpace(unsigned aPart, const TSpace &aSpace) {
        (aPart == kFillSpace ? fState.Fill : fState.Stroke) = aSpace;
        fState.Inherited &= ~aPart;
    }

    // The fill colour set anew, as scn sets it again where known.
    void SetFill(std::optional<std::string> aColor) {
        fState.FillColor = std::move(aColor);
        fState.Inherited &= ~(kFillPaint | kFillColor);
    }

    // The fill colour of these operands as scn sets it in the fill space, as
    // Write writes a colour: one number for each of the space's components,
    // where known; none in a pattern space.
    std::optional<std::string> FillColorOf(const TItem *aOperands, size_t aCount) const {
        const TSpace &space = fState.Fill;
        if (space.Pattern || !space.Components || size_t(*space.Components) != aCount) return std::nullopt;
        std::string color;
        for (size_t i = 0; i < aCount; ++i) {
            if (!aOperands[i].IsNumber()) return std::nullopt;
            if (i > 0) color += ' ';
            AppendColor(color, Bytes(aOperands[i]), aOperands[i].Type);
        }
        return color;
    }

    // The colour cs sets with the space: a device's initial colour where the
    // space is the device's, none where it is another (no name in the
    // resources, no default space in its place). (POPPLER.md)
    std::optional<std::string> InitialColor(const std::string &aName) {
        static const std::map<std::string, std::pair<const char *, const char *>> initial = {
            {"/DeviceGray", {"/DefaultGray", "0"}},   {"/G", {"/DefaultGray", "0"}},
            {"/DeviceRGB", {"/DefaultRGB", "0 0 0"}}, {"/RGB", {"/DefaultRGB", "0 0 0"}},
            {"/DeviceCMYK", {"/DefaultCMYK", "0 0 0 1"}}, {"/CMYK", {"/DefaultCMYK", "0 0 0 1"}}};
        const auto found = initial.find(aName);
        if (found == initial.end() || !fUser.ColorSpace(aName).isNull() ||
            !fUser.ColorSpace(found->second.first).isNull())
            return std::nullopt;
        return std::string(found->second.second);
    }

    // The space g, rg, k (and G, RG, K) set: the device's, or the default
    // space of the resources in its place where it has no more components. (POPPLER.md)
    TSpace DeviceSpace(const std::string &aOperator) {
        const size_t family =
            aOperator == "g" || aOperator == "G" ? 0 : (aOperator == "rg" || aOperator == "RG" ? 1 : 2);
        std::optional<TSpace> &known = fDeviceSpaces[family];
        if (known) return *known;
        const char *const defaults[] = {"/DefaultGray", "/DefaultRGB", "/DefaultCMYK"};
        const int components[] = {1, 3, 4};
        Handle space = fUser.ColorSpace(defaults[family]);
        known.emplace();
        known->Components = components[family];
        if (space.isNull()) return *known;
        const auto lookup = [this](const std::string &aName) { return fUser.ColorSpace(aName); };
        const std::optional<int> own = SpaceComponents(space, lookup);
        if (!own || *own <= components[family]) known->Components = own;
        return *known;
    }

    // The space cs or CS sets with the name (a device's or one of the resources).
    TSpace SpaceNamed(const std::string &aName) {
        const auto known = fNamedSpaces.find(aName);
        if (known != fNamedSpaces.end()) return known->second;
        return fNamedSpaces[aName] = NewSpaceNamed(aName);
    }
    TSpace NewSpaceNamed(const std::string &aName) {
        const auto lookup = [this](const std::string &aName) { return fUser.ColorSpace(aName); };
        Handle value = lookup(aName);
        if (value.isNull()) value = Handle::newName(aName);
        TSpace space;
        Handle family = value.isArray() && value.getArrayNItems() > 0 ? value.getArrayItem(0) : value;
        if (!family.isNameAndEquals("/Pattern")) {
            space.Components = SpaceComponents(value, lookup);
            return space;
        }
        space.Pattern = true;
        space.Components = 0;
        if (value.isArray() && value.getArrayNItems() > 1) {
            Handle under = value.getArrayItem(1);
            if (under.isName() && !lookup(under.getName()).isNull()) under = lookup(under.getName());
            space.Components = SpaceComponents(under, lookup);
        }
        return space;
    }

    // Whether Poppler sets a colour with the operands of sc, SC, scn or SCN:
    // as many numbers as the colour space has components (a pattern space
    // one), with scn and SCN in a pattern space a pattern's name, after as
    // many as the space under it has. Where the space is not known here they
    // go as they are. Names that scn takes for numbers leave a component
    // Poppler does not set: refused. (POPPLER.md)
    bool ColorTaken(const TOperation &aOperation, const TExecution &aExecution) {
        const std::string &name = aOperation.Operator;
        if (name != "sc" && name != "SC" && name != "scn" && name != "SCN") return true;
        const bool fill = name == "sc" || name == "scn";
        const TSpace &space = fill ? fState.Fill : fState.Stroke;
        // a space taken from what draws the content decides, where known there
        if (space.Components || space.Pattern) TookText(fill ? kFillSpace : kStrokeSpace);
        const size_t count = aExecution.Count;
        const TItem *operands = aExecution.Operands;
        if (count == 0) return false;
        if (name.size() == 2) return space.Pattern ? count == 1 : !space.Components || size_t(*space.Components) == count;
        const bool named = operands[count - 1].Type == Obj::Name;
        if (std::any_of(operands, operands + count - 1, [](const TItem &aItem) { return aItem.Type == Obj::Name; }))
            Differs("eine Farbe, die der Bildschirm nicht festlegt");
        if (space.Pattern) {
            if (count == 1) return named;
            return !space.Components || (*space.Components > 0 && size_t(*space.Components) == count - 1);
        }
        if (!space.Components) return true;
        if (size_t(*space.Components) != count) return false;
        if (named) Differs("eine Farbe, die der Bildschirm nicht festlegt");
        return true;
    }

    // ---- text objects and their clip

    void BeginText() {
        // a text object begun in another clips as one in Poppler
        if (fTextObject && fTextObject->ClipMode) Differs("Text, den andere Leser anders beschneiden");
        TookMode(true);
        fTextObject.emplace();
        fTextObject->Begin = fOut.size();
        fTextObject->Mode = fState.Mode.Value;
        fTextObject->ClipMode = fState.Mode.Value >= 4;
    }

    // Glyphs shown, in the mode they are shown in. (POPPLER.md)
    void ShowsGlyphs() {
        if (!fTextObject) return;
        if (fState.Mode.Value >= 4)
            fTextObject->Clips = true;
        else if (fTextObject->ClipMode)
            fTextObject->PlainAfter = true;
    }

    void EndText() {
        if (!fTextObject) return;
        const TTextObject object = std::move(*fTextObject);
        fTextObject.reset();
        if (!object.ClipMode) return;
        if (object.Nested || (object.Clips && object.PlainAfter))
            Differs("Text, den andere Leser anders beschneiden");
        if (object.Clips) return;
        // it clips nothing: the modes that do not clip in its place
        for (const size_t at : object.Modes) fOut[at] = char('0' + (fOut[at] - '0') % 4);
        if (fState.Mode.Value >= 4) fOut += std::to_string(fState.Mode.Value) + " Tr\n";
        if (object.Mode >= 4) fOut.insert(object.Begin, std::to_string(object.Mode % 4) + " Tr\n");
    }

    // The names the operation looks up, hidden or not: whether Poppler finds
    // what it runs with (else it runs as nothing, and is not written), and
    // the name to write in place of one. (POPPLER.md)
    bool Uses(const TOperation &aOperation, const TExecution &aExecution, std::optional<TRename> &aRename) {
        const Op kind = aExecution.Kind;
        const TItem *operands = aExecution.Operands;
        const auto use = [&](Category aCategory, const TItem &aName) {
            const TUse used = fUser.Use(aCategory, aName.Value, Site());
            TookMode(used.ModeUsed);
            TookText(used.TextUsed);
            if (kind == Op::Font) {
                // a name Poppler finds no font for unsets the font, not the size
                fState.Font = used.Id;
                SetText(kTextFont | kTextSize, fState.Text.Size, Number(operands[1]));
            }
            if (kind == Op::GState && used.Id) {
                fState.Font = used.Id;
                SetText(kTextFont | kTextSize, fState.Text.Size, used.Size);
            }
            if (kind == Op::GState && used.NoStroke) SetNoStroke(*used.NoStroke);
            if (kind == Op::FillColor && used.Id) fState.FillPattern = used.Id;
            if (kind == Op::StrokeColor && used.Id) fState.StrokePattern = used.Id;
            if (!used.Name.empty()) aRename = TRename{&aName, used.Name};
            return used.Found;
        };
        switch (kind) {
        // no font found leaves none set: nothing shows until the next
        case Op::Font: return use(Category::Font, operands[0]);
        case Op::GState: return use(Category::ExtGState, operands[0]);
        case Op::FillSpace:
        case Op::StrokeSpace: {
            // a name that names no colour space sets none
            const bool found = use(Category::ColorSpace, operands[0]) || DeviceSpaceName(operands[0].Value);
            if (!found) return false;
            (kind == Op::FillSpace ? fState.FillPattern : fState.StrokePattern) = 0;
            SetSpace(kind == Op::FillSpace ? kFillSpace : kStrokeSpace, SpaceNamed(operands[0].Value));
            if (kind == Op::FillSpace) SetFill(InitialColor(operands[0].Value));
            return true;
        }
        case Op::FillColor:
        case Op::StrokeColor:
            if (aOperation.Args.empty() || aOperation.Args.back().Type != Obj::Name) return true;
            use(Category::Pattern, aExecution.Operands[aExecution.Count - 1]);
            return true;
        case Op::XObject: {
            const bool found = use(Category::XObject, operands[0]);
            Paint(false);
            return found;
        }
        case Op::Shading: return use(Category::Shading, operands[0]);
        default: return true;
        }
    }

    // Whether there is a font: without one Poppler neither shows text nor
    // moves the line for ' and ".
    bool HasFont() {
        TookText(kTextFont);
        return fState.Font != 0;
    }

    // What follows starts where the text before it ends.
    void StartsThere() {
        if (fUnmeasured) Differs(*fUnmeasured);
    }

    // ' and " with a font: the next line, and with " the word and character
    // spacing its operands give; false without a font.
    bool NextLine(const TOperation &aOperation, const TItem *aOperands) {
        if (!HasFont()) return false;
        if (aOperation.Operator == "\"") {
            SetText(kTextWordSpace, fState.Text.WordSpace, Number(aOperands[0]));
            SetText(kTextCharSpace, fState.Text.CharSpace, Number(aOperands[1]));
        }
        fUnmeasured.reset();
        return true;
    }

    // Whether the shown text (a string, or TJ's array) holds a code. (POPPLER.md)
    bool HoldsCodes(const TItem &aShown) const {
        if (aShown.Type == Obj::String) return !PopplerString(Bytes(aShown)).empty();
        return std::any_of(aShown.Items.begin(), aShown.Items.end(), [&](const TItem &aItem) {
            return aItem.Type == Obj::String && !PopplerString(Bytes(aItem)).empty();
        });
    }

    void TakeShown(const TOperation &aOperation, const TExecution &aExecution) {
        const Op kind = aExecution.Kind;
        const TItem *operands = aExecution.Operands;
        // whether Poppler runs it: without a font it shows no text
        bool runs = true;
        switch (kind) {
        case Op::Show:
            runs = HasFont();
            if (runs) StartsThere();
            break;
        case Op::XObject:
            StartsThere();
            if (fTextObject) fTextObject->Nested = true;
            break;
        case Op::LineShow: runs = NextLine(aOperation, operands); break;
        case Op::Reposition: fUnmeasured.reset(); break;
        default: break;
        }
        std::optional<TRename> rename;
        std::map<std::string, std::string> imageRenames;
        runs = Uses(aOperation, aExecution, rename) && runs;
        switch (kind) {
        case Op::Image:
            imageRenames = ImageColorSpaces(aOperation);
            Paint(false);
            if (IsImageMask(aOperation)) TookText(kFillPaint);
            break;
        case Op::Paint:
            Paint(false);
            if (aOperation.Operator != "S" && aOperation.Operator != "s") TookText(kFillPaint);
            break;
        case Op::Show:
        case Op::LineShow:
            Paint(true);
            if (runs && HoldsCodes(operands[aExecution.Count - 1])) {
                ShowsGlyphs();
                OutlinesGlyphs();
                // in whatever mode: painted with the fill colour, as far as it goes
                TookText(kFillPaint);
            }
            break;
        default: break;
        }
        if (kind == Op::Paint) return WritePaint(aOperation.Operator);
        // no reader may show text Poppler does not show in a font of its own
        // or of the content around the copy, which a form inherits
        if (runs) Write(aOperation, aExecution, rename, imageRenames);
    }

    // Whether an inline image is a mask, painted in the fill colour, as far
    // as it goes: a key of its mask true.
    bool IsImageMask(const TOperation &aOperation) const {
        return std::any_of(aOperation.Image.begin(), aOperation.Image.end(), [&](const auto &aEntry) {
            return (aEntry.first == "/ImageMask" || aEntry.first == "/IM") && aEntry.second.Type == Obj::Bool &&
                   Bytes(aEntry.second) == "true";
        });
    }

    // The names of color spaces a shown inline image takes from the
    // resources, and the names the copy has for them.
    std::map<std::string, std::string> ImageColorSpaces(const TOperation &aOperation) {
        std::map<std::string, std::string> renames;
        for (const auto &entry : aOperation.Image) {
            if (entry.first != "/CS" && entry.first != "/ColorSpace") continue;
            std::vector<std::string> names;
            if (entry.second.Type == Obj::Name) names.push_back(entry.second.Value);
            if (entry.second.Type == Obj::Array)
                for (const TItem &item : entry.second.Items)
                    if (item.Type == Obj::Name) names.push_back(item.Value);
            for (const std::string &name : names) {
                const TUse used = fUser.Use(Category::ColorSpace, name, Site());
                if (!used.Name.empty()) renames[name] = used.Name;
            }
        }
        return renames;
    }

    void TakeHidden(const TOperation &aOperation, const TExecution &aExecution) {
        const Op kind = aExecution.Kind;
        switch (kind) {
        case Op::Paint: fOut += "n\n"; return;
        case Op::XObject:
            if (fTextObject) fTextObject->Nested = true;
            return;
        case Op::Shading:
        case Op::Image:
        case Op::Mark: return;
        case Op::Show:
        case Op::LineShow:
            fUser.Paints(Site(), true);
            HiddenText(aOperation, aExecution);
            return;
        case Op::Reposition: fUnmeasured.reset(); break;
        default: break;
        }
        std::optional<TRename> rename;
        if (Uses(aOperation, aExecution, rename)) Write(aOperation, aExecution, rename);
    }

    // Hidden text: the line it goes to and the spacing it sets, then the move
    // of the text position it makes, in the mode it is in (a move shows no
    // glyph, so adds nothing to a clip). (POPPLER.md)
    void HiddenText(const TOperation &aOperation, const TExecution &aExecution) {
        const TItem *operands = aExecution.Operands;
        const bool spacing = aOperation.Operator == "\"";
        if (aExecution.Kind == Op::LineShow) {
            if (!NextLine(aOperation, operands)) return;
            if (spacing) {
                Value(operands[0], true);
                fOut += " Tw\n";
                Value(operands[1], true);
                fOut += " Tc\n";
            }
            fOut += "T*\n";
        } else if (!HasFont()) {
            return;
        }
        std::string why;
        const std::optional<std::string> move = Move(operands[spacing ? 2 : 0], why);
        if (!move) {
            if (!fUnmeasured) fUnmeasured = why;
        } else {
            fOut += *move;
        }
    }

    // A TJ that moves the text position as far as showing aShown (a string,
    // or TJ's array of strings and numbers) with the font moves it, as
    // Gfx::opShowSpaceText and doShowText move it; empty where it stays.
    // None where the move is not known or cannot be written: aWhy says why. (POPPLER.md)
    std::optional<std::string> Move(const TItem &aShown, std::string &aWhy) {
        const std::shared_ptr<const TPdfShownFont> font = fUser.FontOf(fState.Font);
        if (!font) {
            aWhy = "verborgener Text in einer Schrift, die der Bildschirm nicht lesen kann";
            return std::nullopt;
        }
        const TPdfShownText &text = fState.Text;
        const bool vertical = font->Vertical();
        unsigned used = kTextFont | kTextSize;
        if (!vertical) used |= kTextScaling;
        double x = 0, y = 0;
        bool read = true;
        const auto show = [&](const TItem &aString) {
            const std::optional<TPdfShownMove> move = font->Move(PopplerString(Bytes(aString)), text);
            if (!move) {
                read = false;
                return;
            }
            x += move->X;
            y += move->Y;
            if (move->Codes) used |= kTextCharSpace;
            if (move->Spaces) used |= kTextWordSpace;
        };
        if (aShown.Type == Obj::String) {
            show(aShown);
        } else {
            for (const TItem &item : aShown.Items) {
                if (item.IsNumber()) {
                    if (vertical)
                        y += -Number(item) * 0.001 * text.Size;
                    else
                        x += -Number(item) * 0.001 * text.Size * text.Scaling;
                } else if (item.Type == Obj::String) {
                    show(item);
                }
            }
        }
        TookText(used);
        if (!read) {
            aWhy = "verborgener Text, dessen Zeichen die Schrift nicht liest";
            return std::nullopt;
        }
        // a TJ's number moves along the line only, by the size and scaling
        const double along = vertical ? y : x, across = vertical ? x : y;
        const double unit = vertical ? 0.001 * text.Size : 0.001 * text.Size * text.Scaling;
        if (along == 0 && across == 0) return std::string();
        const double number = -along / unit;
        if (across != 0 || !std::isfinite(number)) {
            aWhy = "verborgener Text, dessen Weg sich bei dieser Schriftgröße nicht nachbilden lässt";
            return std::nullopt;
        }
        const std::optional<std::string> written = PdfNumber(number);
        if (!written) {
            aWhy = "verborgener Text, dessen Weg andere Leser bei dieser Schriftgröße anders lesen";
            return std::nullopt;
        }
        return "[" + *written + "] TJ\n";
    }
};

// ---- the walk of what a page draws

// What is kept of an object at a place: its copy (none: not kept), and
// whether the text rendering mode and which parts of the text state where it
// is drawn decided it.
struct TMeaning;
struct TKept {
    std::optional<Handle> Value;
    bool ModeUsed = false;
    std::shared_ptr<const TMeaning> Meaning;
    unsigned TextUsed = 0;

    TKept() = default;
    TKept(std::optional<Handle> aValue, bool aModeUsed = false, std::shared_ptr<const TMeaning> aMeaning = nullptr)
        : Value(std::move(aValue)), ModeUsed(aModeUsed), Meaning(std::move(aMeaning)) {}

    // What a part of it took from the place.
    void Took(const TKept &aPart) {
        ModeUsed = ModeUsed || aPart.ModeUsed;
        TextUsed |= aPart.TextUsed;
    }
};

// An entry a copy needs in a resource dictionary of what draws it.
struct TRequirement {
    Category Of;
    std::string Name;  // looked up
    std::string Entry; // the name it has in the copy
    Handle Value;
};

// A copy of an object for one meaning: what it took from where it was made
// (the answers to lookups beyond its own resources, to which forms were being
// drawn, to the font and patterns it inherited; the text rendering mode and
// the parts of the text state that decided it) and the entries it needs in
// the resources around it.
struct TMeaning {
    bool Hidden = false;
    int Mode = 0;
    bool ModeUsed = false;
    unsigned TextUsed = 0;
    std::string Text; // those parts where it was made (TextKey)
    std::map<std::string, std::string> Answers;
    std::vector<TRequirement> Requirements;
    std::optional<Handle> Value;
};

class TCleaner : public TContentUser {
public:
    TCleaner(QPDF &aSource, std::function<bool(QPDFObjGen)> aVisible, TPdfShownFonts aFonts)
        : fSource(aSource), fVisible(std::move(aVisible)), fShownFonts(std::move(aFonts)) {
        Handle root = fSource.getTrailer().getKey("/Root");
        ReadOptionalContent(root);
        DenyDocument(root);
    }

    Handle CleanPage(Handle aForm, std::optional<std::string> aContent) {
        fFonts.clear();
        fPatterns.clear();
        fPage = aForm.getObjGen();
        fPageContent = std::move(aContent);
        const TKept kept = Keep(aForm, Kind::Form, PageSite());
        fPageContent.reset();
        if (!kept.Value) throw std::runtime_error("Seitenform nicht kopierbar");
        return *kept.Value;
    }

    // ---- what the content filter asks

    bool Configured() const override { return fHasConfiguration; }

    bool SectionHidden(const std::string &aName, std::string &aEntry) override {
        const TFound found = Lookup(Category::Properties, aName);
        if (!found.Value) return false; // Poppler shows a section it finds no properties for
        if (!Shown(*found.Value)) return true;
        const std::string entry = SetEntry(found.Node, Category::Properties, aName, Property(*found.Value));
        if (entry != aName) AppendPdfName(aEntry, entry);
        return false;
    }

    TUse Use(Category aCategory, const std::string &aName, const TSite &aSite) override {
        const TFound found = Lookup(aCategory, aName);
        if (!found.Value) return {};
        Handle value = *found.Value;
        TUse use;
        use.Found = true;
        TKept kept;
        switch (aCategory) {
        case Category::XObject:
            kept = XObject(value, aSite);
            // what Poppler finds but does not draw stops the lookup, drawing nothing
            if (!kept.Value) kept.Value = Empty();
            // an image mask paints in the fill colour, as far as it goes
            else if (IsImageMask(value)) kept.TextUsed |= kFillPaint;
            break;
        case Category::Font: {
            // a Type 3 font's glyphs as text shown with it draws them (Paints)
            TSite site = aSite;
            site.Hidden = false;
            site.Font = kGlyphFont;
            kept = Keep(value, Kind::Font, site);
            if (kept.Value) {
                fFonts.push_back({kept.Value, value, fWalks.size() - 1, IsType3(value),
                                  Identity(value) + "|" + Identity(*kept.Value)});
                use.Id = int(fFonts.size());
            }
            kept.ModeUsed = false;
            kept.TextUsed = 0;
            break;
        }
        case Category::ExtGState: {
            // its soft mask is drawn in the dash it sets
            TSite site = aSite;
            use.NoStroke = DashStrokesNothing(value);
            if (use.NoStroke) site.NoStroke = *use.NoStroke;
            kept = Keep(value, Kind::ExtGState, site);
            if (SetsFont(value)) {
                // text shown with it moves by its widths; its glyphs are not walked where it shows text
                Handle font = value.getKey("/Font");
                fFonts.push_back({std::nullopt, font.getArrayItem(0), fWalks.size() - 1, false,
                                  "g" + Identity(font.getArrayItem(0))});
                use.Id = int(fFonts.size());
                use.Size = font.getArrayItem(1).getNumericValue();
            }
            break;
        }
        case Category::ColorSpace: kept = Keep(value, Kind::ColorSpace, TSite{}); break;
        case Category::Pattern: {
            // a tiling pattern's cell as Poppler's raster backend draws it
            // mostly: in a state and resources of its own (Paints checks
            // that drawing it in the state around it would draw the same)
            const TFloor floor(*this);
            kept = Keep(value, Kind::Pattern, TSite{});
            if (kept.Value) {
                fPatterns.push_back({kept.Meaning, fWalks.size() - 1, Identity(value)});
                use.Id = int(fPatterns.size());
            }
            kept.ModeUsed = false;
            kept.TextUsed = 0;
            break;
        }
        case Category::Shading: kept = Keep(value, Kind::Shading, TSite{}); break;
        case Category::Properties: kept.Value = Property(value); break;
        }
        if (!kept.Value) {
            if (Shadowed(aCategory, aName, found.Node)) Differs("ein Name, den die Kopie an anderer Stelle fände");
            TUse unkept;
            unkept.Found = true;
            return unkept;
        }
        const std::string entry = SetEntry(found.Node, aCategory, aName, *kept.Value);
        if (entry != aName) AppendPdfName(use.Name, entry);
        use.ModeUsed = kept.ModeUsed;
        use.TextUsed = kept.TextUsed;
        return use;
    }

    Handle ColorSpace(const std::string &aName) override {
        const TFound found = Lookup(Category::ColorSpace, aName);
        return found.Value ? *found.Value : Handle::newNull();
    }

    TPainted Paints(const TSite &aSite, bool aText) override {
        TPainted painted;
        if (aText && aSite.Font == kGlyphFont) Differs("eine Glyphe einer Type-3-Schrift zeigt Text");
        if (aText && aSite.Font > 0) {
            const TFontUse font = fFonts[size_t(aSite.Font - 1)];
            if (font.Type3) {
                RecordFrom(font.Walk, "F", font.Identity);
                // its glyphs drawn here, in the state here; where the text is
                // hidden, only to see that they end no hidden section
                TSite site = aSite;
                site.Font = kGlyphFont;
                const TKept kept = Keep(font.Source, Kind::Font, site);
                if (!aSite.Hidden) {
                    if (!kept.Value || !Same(*kept.Value, *font.Copy))
                        Differs("eine Type-3-Schrift, die an zwei Stellen anders zeichnet");
                    painted.ModeUsed = kept.ModeUsed;
                    // glyphs whose copy sets the fill colour they inherit anew (GroupFill)
                    painted.TextUsed = kept.TextUsed & kFillColor;
                }
            }
        } else if (aText && fPatternDepth > 0) {
            // a pattern's cell showing text with no font of its own
            RecordFrom(SIZE_MAX, "F", "");
        }
        if (!aSite.Hidden)
            for (const int pattern : {aSite.FillPattern, aSite.StrokePattern})
                if (pattern > 0) CheckPattern(pattern, aSite, pattern == aSite.FillPattern ? "Pf" : "Ps");
        return painted;
    }

    std::shared_ptr<const TPdfShownFont> FontOf(int aFont) override {
        if (aFont <= 0 || !fShownFonts) return nullptr;
        return MadeFont(fFonts[size_t(aFont - 1)].Source);
    }

private:
    // The font Poppler makes of a font dictionary; null where it makes none
    // that reads, or none of what is no dictionary. (POPPLER.md)
    std::shared_ptr<const TPdfShownFont> MadeFont(Handle aSource) {
        if (!aSource.isDictionary()) return nullptr;
        const std::string identity = Identity(aSource);
        const auto made = fMadeFonts.find(identity);
        if (made != fMadeFonts.end()) return made->second;
        std::string text;
        if (!aSource.isIndirect()) AppendPdfObject(text, aSource, {});
        std::shared_ptr<const TPdfShownFont> font = fShownFonts(aSource.getObjGen(), text);
        fMadeFonts.emplace(identity, font);
        return font;
    }

    // A resource dictionary names are looked up in, and its copy: the names
    // its content and what that draws use.
    struct TNode {
        Handle Source;
        Handle Copy;
    };
    // A walk of an object: where its own resources and drawn forms begin, and
    // what it takes from around it so far.
    struct TWalk {
        size_t ChainBase, StackBase;
        std::map<std::string, std::string> Answers;
        std::vector<TRequirement> Requirements;
    };
    struct TFound {
        size_t Node = 0;
        std::optional<Handle> Value;
        std::string Identity;
    };
    struct TFontUse {
        std::optional<Handle> Copy;
        Handle Source;
        size_t Walk; // whose content set it
        bool Type3;
        std::string Identity;
    };
    struct TPatternUse {
        std::shared_ptr<const TMeaning> Meaning;
        size_t Walk;
        std::string Identity;
    };

    QPDF &fSource;
    const std::function<bool(QPDFObjGen)> fVisible;
    // the fonts Poppler makes, by the identity of their dictionaries
    const TPdfShownFonts fShownFonts;
    std::map<std::string, std::shared_ptr<const TPdfShownFont>> fMadeFonts;
    // Poppler's configuration of optional content: the groups it lists
    bool fHasConfiguration = false;
    std::set<QPDFObjGen> fListed;
    // the document's own parts, never kept
    std::set<QPDFObjGen> fDenied;
    std::map<std::pair<QPDFObjGen, int>, bool> fExpressions;
    std::map<QPDFObjGen, Handle> fProperties;
    Handle fEmpty;
    // copies by object (Identity), kind and meaning; what is being copied
    std::map<std::pair<std::string, Kind>, std::vector<std::shared_ptr<const TMeaning>>> fMeanings;
    std::set<std::pair<std::string, Kind>> fBuilding;
    // the walk: the resources names are looked up in, innermost last (below
    // fFloor none: a pattern's cell looks in its own); the walks; the forms
    // and patterns being drawn (Poppler's formsDrawing)
    std::vector<TNode> fChain;
    size_t fFloor = 0;
    int fPatternDepth = 0;
    std::deque<TWalk> fWalks;
    std::vector<int> fDrawing;
    std::vector<TFontUse> fFonts;
    std::vector<TPatternUse> fPatterns;
    int fDepth = 0;
    // the page's form, and its content decoded when the caller gave it
    QPDFObjGen fPage;
    std::optional<std::string> fPageContent;

    // A pattern's cell: its lookups end at its own resources. (POPPLER.md)
    struct TFloor {
        TCleaner &Cleaner;
        size_t Saved;
        explicit TFloor(TCleaner &aCleaner) : Cleaner(aCleaner), Saved(aCleaner.fFloor) {
            Cleaner.fFloor = Cleaner.fChain.size();
            ++Cleaner.fPatternDepth;
        }
        ~TFloor() {
            Cleaner.fFloor = Saved;
            --Cleaner.fPatternDepth;
        }
    };
    struct TNodeGuard {
        TCleaner &Cleaner;
        bool Pushed;
        TNodeGuard(TCleaner &aCleaner, Handle aResources) : Cleaner(aCleaner), Pushed(aResources.isDictionary()) {
            if (!Pushed) return;
            Handle copy = Handle::newDictionary();
            Handle procSet = aResources.getKey("/ProcSet");
            if (!procSet.isNull() && Cleaner.KeepPlain(procSet, 0)) copy.replaceKey("/ProcSet", procSet);
            Cleaner.fChain.push_back({aResources, copy});
        }
        ~TNodeGuard() {
            if (Pushed) Cleaner.fChain.pop_back();
        }
        Handle Copy() const { return Cleaner.fChain.back().Copy; }
    };
    struct TDrawingGuard {
        TCleaner &Cleaner;
        explicit TDrawingGuard(TCleaner &aCleaner, int aNumber) : Cleaner(aCleaner) {
            Cleaner.fDrawing.push_back(aNumber);
        }
        ~TDrawingGuard() { Cleaner.fDrawing.pop_back(); }
    };
    struct TWalkGuard {
        TCleaner &Cleaner;
        std::pair<std::string, Kind> Key;
        TWalkGuard(TCleaner &aCleaner, std::pair<std::string, Kind> aKey) : Cleaner(aCleaner), Key(std::move(aKey)) {
            if (Cleaner.fWalks.size() >= kMaxNesting) Differs("zu tief verschachtelter Inhalt");
            Cleaner.fWalks.push_back({Cleaner.fChain.size(), Cleaner.fDrawing.size(), {}, {}});
            Cleaner.fBuilding.insert(Key);
        }
        ~TWalkGuard() {
            Cleaner.fWalks.pop_back();
            Cleaner.fBuilding.erase(Key);
        }
    };
    struct TDepthGuard {
        TCleaner &Cleaner;
        explicit TDepthGuard(TCleaner &aCleaner) : Cleaner(aCleaner) {
            if (++Cleaner.fDepth > 300) {
                --Cleaner.fDepth;
                Differs("zu tief verschachtelte Objekte");
            }
        }
        ~TDepthGuard() { --Cleaner.fDepth; }
    };

    // As Poppler's catalog reads it: /OCProperties with /OCGs and /D, the
    // groups listed up to the first that is no indirect dictionary. (POPPLER.md)
    void ReadOptionalContent(Handle aRoot) {
        Handle properties = aRoot.isDictionary() ? aRoot.getKey("/OCProperties") : Handle::newNull();
        if (!properties.isDictionary()) return;
        Handle groups = properties.getKey("/OCGs");
        if (!groups.isArray() || !properties.getKey("/D").isDictionary()) return;
        fHasConfiguration = true;
        for (int i = 0; i < groups.getArrayNItems(); ++i) {
            Handle group = groups.getArrayItem(i);
            if (!group.isDictionary() || !group.isIndirect()) break;
            fListed.insert(group.getObjGen());
        }
    }

    void Deny(Handle aObject) {
        if (aObject.isIndirect()) fDenied.insert(aObject.getObjGen());
    }

    // The trailer's parts, the page tree and its pages, the catalog's own
    // parts and the document's attachments. Annotations, actions and file
    // specifications elsewhere are known by what they hold (Denied).
    void DenyDocument(Handle aRoot) {
        Handle trailer = fSource.getTrailer();
        for (const char *key : {"/Root", "/Info", "/Encrypt"}) Deny(trailer.getKey(key));
        if (!aRoot.isDictionary()) return;
        for (const std::string &key : aRoot.getKeys())
            if (key != "/Pages" && key != "/OCProperties") Deny(aRoot.getKey(key));
        std::vector<Handle> nodes{aRoot.getKey("/Pages")};
        std::set<QPDFObjGen> seen;
        while (!nodes.empty()) {
            Handle node = nodes.back();
            nodes.pop_back();
            if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second)) continue;
            Deny(node);
            Handle kids = node.getKey("/Kids");
            for (int i = 0; kids.isArray() && i < kids.getArrayNItems(); ++i) nodes.push_back(kids.getArrayItem(i));
        }
        Handle names = aRoot.getKey("/Names");
        if (names.isDictionary()) DenyNameTree(names.getKey("/EmbeddedFiles"));
    }

    void DenyNameTree(Handle aTree) {
        std::vector<Handle> nodes{aTree};
        std::set<QPDFObjGen> seen;
        while (!nodes.empty()) {
            Handle node = nodes.back();
            nodes.pop_back();
            if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second)) continue;
            Deny(node);
            Handle names = node.getKey("/Names");
            for (int i = 1; names.isArray() && i < names.getArrayNItems(); i += 2) {
                Deny(names.getArrayItem(i));
                DenyFileSpecification(names.getArrayItem(i));
            }
            Handle kids = node.getKey("/Kids");
            for (int i = 0; kids.isArray() && i < kids.getArrayNItems(); ++i) nodes.push_back(kids.getArrayItem(i));
        }
    }

    void DenyFileSpecification(Handle aSpecification) {
        if (!aSpecification.isDictionary()) return;
        Deny(aSpecification);
        for (const char *key : {"/EF", "/RF"}) {
            Handle files = aSpecification.getKey(key);
            Deny(files);
            if (files.isDictionary())
                for (const std::string &name : files.getKeys()) Deny(files.getKey(name));
        }
    }

    // Whether the object is a part of the document that drawing never uses,
    // or a stream whose data lies outside or whose filters are no names.
    // What Poppler draws as it is (DrawnAsItIs) only by what it is: the copy
    // takes only the keys of its kind.
    bool Denied(Handle aObject, Kind aKind = Kind::Plain) {
        if (aObject.isIndirect() && fDenied.count(aObject.getObjGen())) return true;
        if (DrawnAsItIs(aKind)) return false;
        Handle dictionary = aObject.isStream() ? aObject.getDict() : aObject;
        if (!dictionary.isDictionary()) return false;
        Handle type = dictionary.getKey("/Type");
        if (type.isName() && DocumentTypes().count(type.getName())) return true;
        Handle action = dictionary.getKey("/S");
        if (action.isName() && ActionTypes().count(action.getName())) return true;
        // annotations, file specifications, scripts
        for (const char *key : {"/Rect", "/EF", "/JS"})
            if (dictionary.hasKey(key)) return true;
        if (aObject.isStream()) {
            for (const char *key : {"/F", "/FFilter", "/FDecodeParms"})
                if (dictionary.hasKey(key)) return true;
            if (!KeepPlain(dictionary.getKey("/Filter"), 0)) return true;
        }
        return false;
    }

    // ---- optional content, as Poppler's default configuration shows it

    bool GroupOn(Handle aGroup) { return fVisible(aGroup.getObjGen()); }
    bool IsListed(Handle aObject) { return aObject.isIndirect() && fListed.count(aObject.getObjGen()); }

    // Whether content marked with the value (a name's value in /Properties, an
    // XObject's /OC, not resolved) is shown. (POPPLER.md)
    bool Shown(Handle aValue) {
        if (!fHasConfiguration || aValue.isNull()) return true;
        if (aValue.isIndirect()) return fVisible(aValue.getObjGen());
        if (!aValue.isDictionary() || !aValue.getKey("/Type").isNameAndEquals("/OCMD")) return true;
        Handle expression = aValue.getKey("/VE");
        if (expression.isArray()) return ExpressionShown(expression, 0);
        Handle groups = aValue.getKey("/OCGs");
        if (groups.isIndirect()) return !IsListed(groups) || GroupOn(groups);
        if (!groups.isArray()) return true;
        Handle policy = aValue.getKey("/P");
        const std::string name = policy.isName() ? policy.getName() : "/AnyOn";
        int on = 0, off = 0;
        for (int i = 0; i < groups.getArrayNItems(); ++i) {
            Handle group = groups.getArrayItem(i);
            if (IsListed(group)) ++(GroupOn(group) ? on : off);
        }
        if (name == "/AllOn") return off == 0;
        if (name == "/AllOff") return on == 0;
        if (name == "/AnyOff") return off > 0;
        if (name == "/AnyOn") return on > 0;
        return true;
    }

    bool ExpressionShown(Handle aExpression, int aRecursion) {
        if (aRecursion > 50) return true;
        if (IsListed(aExpression)) return GroupOn(aExpression);
        if (!aExpression.isIndirect()) return ExpressionValue(aExpression, aRecursion);
        // an expression that names another twice is asked once
        const auto key = std::make_pair(aExpression.getObjGen(), aRecursion);
        const auto known = fExpressions.find(key);
        if (known != fExpressions.end()) return known->second;
        const bool shown = ExpressionValue(aExpression, aRecursion);
        fExpressions.emplace(key, shown);
        return shown;
    }

    bool ExpressionValue(Handle aExpression, int aRecursion) {
        if (!aExpression.isArray() || aExpression.getArrayNItems() < 1) return true;
        Handle operation = aExpression.getArrayItem(0);
        const int count = aExpression.getArrayNItems();
        if (operation.isNameAndEquals("/Not"))
            return count == 2 ? !ExpressionShown(aExpression.getArrayItem(1), aRecursion + 1) : true;
        if (operation.isNameAndEquals("/And")) {
            for (int i = 1; i < count; ++i)
                if (!ExpressionShown(aExpression.getArrayItem(i), aRecursion + 1)) return false;
            return true;
        }
        if (operation.isNameAndEquals("/Or")) {
            for (int i = 1; i < count; ++i)
                if (ExpressionShown(aExpression.getArrayItem(i), aRecursion + 1)) return true;
            return false;
        }
        return true;
    }

    // A membership that shows what aShown says whatever the groups' states:
    // no group is on, none is off.
    static Handle FixedMembership(bool aShown) {
        Handle membership = Handle::newDictionary();
        membership.replaceKey("/Type", Handle::newName("/OCMD"));
        membership.replaceKey("/OCGs", Handle::newArray());
        membership.replaceKey("/P", Handle::newName(aShown ? "/AllOn" : "/AnyOn"));
        return membership;
    }

    // An optional-content group or membership, or a marked-content property
    // list: only what tells what it shows, and nothing a group says about its
    // use. One that cannot be kept stands for what it showed.
    Handle Property(Handle aValue) {
        std::set<QPDFObjGen> fits;
        if (aValue.isDictionary() && !Denied(aValue) && PropertyFits(aValue, fits, 0)) return PropertyCopy(aValue, 0);
        return FixedMembership(Shown(aValue));
    }

    // Whether the groups and expressions a membership names can be kept;
    // each object is asked once.
    bool PropertyFits(Handle aValue, std::set<QPDFObjGen> &aSeen, int aDepth) {
        if (aDepth > 60 || Denied(aValue)) return false;
        if (aValue.isIndirect() && !aSeen.insert(aValue.getObjGen()).second) return true;
        if (aValue.isArray()) {
            for (int i = 0; i < aValue.getArrayNItems(); ++i)
                if (!PropertyFits(aValue.getArrayItem(i), aSeen, aDepth + 1)) return false;
            return true;
        }
        if (!aValue.isDictionary() || !aValue.getKey("/Type").isNameAndEquals("/OCMD")) return !aValue.isStream();
        for (const char *key : {"/OCGs", "/VE"})
            if (!PropertyFits(aValue.getKey(key), aSeen, aDepth + 1)) return false;
        return true;
    }

    // The copy of what PropertyFits found fit; objects copied once, cycles kept.
    Handle PropertyCopy(Handle aValue, int aDepth) {
        if (aDepth > 60) return Handle::newNull();
        if (aValue.isIndirect()) {
            const auto copied = fProperties.find(aValue.getObjGen());
            if (copied != fProperties.end()) return copied->second;
        }
        Handle copy;
        if (aValue.isArray()) {
            copy = Handle::newArray();
        } else if (aValue.isDictionary()) {
            copy = Handle::newDictionary();
        } else {
            return KeepPlain(aValue, 0) ? aValue : Handle::newNull();
        }
        if (aValue.isIndirect()) {
            copy = fSource.makeIndirectObject(copy);
            fProperties.emplace(aValue.getObjGen(), copy);
        }
        if (aValue.isArray()) {
            for (int i = 0; i < aValue.getArrayNItems(); ++i)
                copy.appendItem(PropertyCopy(aValue.getArrayItem(i), aDepth + 1));
            return copy;
        }
        Handle type = aValue.getKey("/Type");
        std::set<std::string> kept, nested;
        if (type.isNameAndEquals("/OCMD")) {
            kept = {"/Type", "/P"};
            nested = {"/OCGs", "/VE"};
        } else if (type.isNameAndEquals("/OCG")) {
            kept = {"/Type", "/Name", "/Intent"};
        } else {
            kept = {"/MCID", "/ActualText", "/Alt", "/E", "/Lang"};
        }
        for (const std::string &key : aValue.getKeys()) {
            Handle value = aValue.getKey(key);
            if (nested.count(key))
                copy.replaceKey(key, PropertyCopy(value, aDepth + 1));
            else if (kept.count(key) && KeepPlain(value, 0))
                copy.replaceKey(key, value);
        }
        return copy;
    }

    // ---- names looked up as Poppler looks them up

    static std::string Identity(Handle aValue) {
        if (aValue.isIndirect()) return "R" + aValue.getObjGen().unparse(' ');
        return "D" + aValue.unparse();
    }

    static bool Same(Handle aOne, Handle aOther) {
        if (aOne.isIndirect() || aOther.isIndirect())
            return aOne.isIndirect() && aOther.isIndirect() && aOne.getObjGen() == aOther.getObjGen();
        return aOne.unparse() == aOther.unparse();
    }

    static std::string AnswerKey(Category aCategory, const std::string &aName) {
        return "L" + std::string(1, char('a' + int(aCategory))) + aName;
    }

    // Records an answer in the walks that took it from beyond their own
    // parts: those begun after aAfter (another walk's index) and within the
    // pattern cell the walk is in.
    void RecordFrom(size_t aAfter, const std::string &aKey, const std::string &aValue) {
        for (size_t w = fWalks.size(); w-- > 0;) {
            if (aAfter != SIZE_MAX && w <= aAfter) break;
            if (fWalks[w].ChainBase < fFloor) break;
            fWalks[w].Answers[aKey] = aValue;
        }
    }

    // The first resource dictionary, innermost first, whose category holds
    // the name (a null value is none; a font Poppler makes none of, where the
    // fonts it makes are known, is none), as GfxResources looks it up. (POPPLER.md)
    TFound Lookup(Category aCategory, const std::string &aName) {
        TFound found;
        for (size_t i = fChain.size(); i-- > fFloor;) {
            Handle category = fChain[i].Source.getKey(CategoryKey(aCategory));
            if (!category.isDictionary()) continue;
            Handle value = category.getKey(aName);
            if (value.isNull()) continue;
            if (aCategory == Category::Font && fShownFonts && !MadeFont(value)) continue;
            found.Node = i;
            found.Value = value;
            break;
        }
        if (found.Value)
            found.Identity =
                aCategory == Category::Properties ? (Shown(*found.Value) ? "S" : "H") : Identity(*found.Value);
        // the walks it looked beyond
        for (size_t w = fWalks.size(); w-- > 0;) {
            const TWalk &walk = fWalks[w];
            if ((found.Value && walk.ChainBase <= found.Node) || walk.ChainBase < fFloor) break;
            fWalks[w].Answers[AnswerKey(aCategory, aName)] = found.Identity;
        }
        return found;
    }

    // Whether a resource dictionary outside the one that holds the name holds it too.
    bool Shadowed(Category aCategory, const std::string &aName, size_t aNode) {
        for (size_t i = fFloor; i < aNode; ++i) {
            Handle category = fChain[i].Source.getKey(CategoryKey(aCategory));
            if (category.isDictionary() && !category.getKey(aName).isNull()) return true;
        }
        return false;
    }

    // Whether Poppler is drawing the form or pattern of that number already
    // (it then draws it no more). (POPPLER.md)
    bool Drawing(int aNumber) {
        const auto at = std::find(fDrawing.begin(), fDrawing.end(), aNumber);
        const size_t position = at == fDrawing.end() ? SIZE_MAX : size_t(at - fDrawing.begin());
        for (size_t w = fWalks.size(); w-- > 0;) {
            if (position != SIZE_MAX && fWalks[w].StackBase <= position) break;
            fWalks[w].Answers["S" + std::to_string(aNumber)] = position == SIZE_MAX ? "0" : "1";
        }
        return position != SIZE_MAX;
    }

    // Puts the value under the name in the copy of the resource dictionary;
    // where the name holds another value there already, under a name of its
    // own. The name it has.
    std::string SetEntry(size_t aNode, Category aCategory, const std::string &aName, Handle aValue,
                         const std::string &aEntry = std::string()) {
        std::string entry = aEntry;
        if (!entry.empty()) {
            PutEntry(fChain[aNode].Copy, aCategory, entry, aValue);
        } else {
            Handle category = CategoryOf(fChain[aNode].Copy, aCategory);
            for (int alias = 0;; ++alias) {
                entry = alias == 0 ? aName : aName + "." + std::to_string(alias);
                if (category.hasKey(entry)) {
                    if (Same(category.getKey(entry), aValue)) break;
                    continue;
                }
                if (alias > 0 && NameTaken(aCategory, entry)) continue;
                category.replaceKey(entry, aValue);
                break;
            }
        }
        for (size_t w = fWalks.size(); w-- > 0;) {
            if (fWalks[w].ChainBase <= aNode || fWalks[w].ChainBase < fFloor) break;
            fWalks[w].Requirements.push_back({aCategory, aName, entry, aValue});
        }
        return entry;
    }

    // The category's dictionary of a resource dictionary's copy, made where there is none.
    static Handle CategoryOf(Handle aCopy, Category aCategory) {
        const char *key = CategoryKey(aCategory);
        if (!aCopy.getKey(key).isDictionary()) aCopy.replaceKey(key, Handle::newDictionary());
        return aCopy.getKey(key);
    }

    // Puts the value under the entry of the category in a resource
    // dictionary's copy, where it holds no other there.
    static void PutEntry(Handle aCopy, Category aCategory, const std::string &aEntry, Handle aValue) {
        Handle category = CategoryOf(aCopy, aCategory);
        if (category.hasKey(aEntry) && !Same(category.getKey(aEntry), aValue))
            Differs("ein Name, der an zwei Stellen Verschiedenes bedeutet");
        category.replaceKey(aEntry, aValue);
    }

    bool NameTaken(Category aCategory, const std::string &aName) {
        for (const TNode &node : fChain)
            for (Handle dictionary : {node.Source, node.Copy}) {
                Handle category = dictionary.getKey(CategoryKey(aCategory));
                if (category.isDictionary() && category.hasKey(aName)) return true;
            }
        return false;
    }

    // A drawn pattern's cell, read in a state and resources of its own, must
    // draw the same read in the state and resources where it is drawn, as
    // Poppler draws it when its tiles are few or do not fit its box. (POPPLER.md)
    void CheckPattern(int aPattern, const TSite &aSite, const char *aKey) {
        const TPatternUse pattern = fPatterns[size_t(aPattern - 1)];
        RecordFrom(pattern.Walk, aKey, pattern.Identity);
        const TMeaning &cell = *pattern.Meaning;
        const auto differs = [] { Differs("ein Muster, das der Bildschirm je nach seiner Größe anders zeichnet"); };
        for (const auto &[key, value] : cell.Answers) {
            if (key[0] == 'L') {
                const Category category = Category(key[1] - 'a');
                const TFound found = Lookup(category, key.substr(2));
                if (found.Value && !(category == Category::Properties && found.Identity == "S")) differs();
            } else if (key == "F") {
                if (aSite.Font != 0) differs();
            } else if (key[0] == 'S') {
                if ((Drawing(std::stoi(key.substr(1))) ? "1" : "0") != value) differs();
            }
        }
        if (cell.ModeUsed && aSite.Mode != 0) differs();
        if (cell.TextUsed && TextKey(aSite, cell.TextUsed) != cell.Text) differs();
    }

    // ---- copies

    Handle Empty() {
        if (fEmpty.isInitialized()) return fEmpty;
        fEmpty = Handle::newStream(&fSource, std::string());
        Handle dictionary = fEmpty.getDict();
        dictionary.replaceKey("/Type", Handle::newName("/XObject"));
        dictionary.replaceKey("/Subtype", Handle::newName("/Form"));
        dictionary.replaceKey("/BBox", Handle::newArray(QPDFObjectHandle::Rectangle(0, 0, 0, 0)));
        return fEmpty;
    }

    bool Matches(const TMeaning &aMeaning, const TSite &aSite) {
        if (aMeaning.Hidden != aSite.Hidden || (aMeaning.ModeUsed && aMeaning.Mode != aSite.Mode)) return false;
        if (aMeaning.TextUsed && TextKey(aSite, aMeaning.TextUsed) != aMeaning.Text) return false;
        for (const auto &[key, value] : aMeaning.Answers) {
            std::string answer;
            if (key[0] == 'L') {
                answer = Lookup(Category(key[1] - 'a'), key.substr(2)).Identity;
            } else if (key[0] == 'S') {
                answer = Drawing(std::stoi(key.substr(1))) ? "1" : "0";
            } else if (key == "F") {
                answer = FontIdentity(aSite.Font);
            } else if (key == "Pf" || key == "Ps") {
                answer = PatternIdentity(key == "Pf" ? aSite.FillPattern : aSite.StrokePattern);
            }
            if (answer != value) return false;
        }
        return true;
    }

    std::string FontIdentity(int aFont) {
        if (aFont <= 0) return aFont == 0 ? "" : "-";
        const TFontUse &font = fFonts[size_t(aFont - 1)];
        RecordFrom(font.Walk, "F", font.Identity);
        return font.Identity;
    }

    // The parts aUsed of the text state at aSite, each value exactly.
    std::string TextKey(const TSite &aSite, unsigned aUsed) {
        std::string key = aUsed & kTextFont ? FontIdentity(aSite.Font) : std::string();
        const std::pair<unsigned, double> parts[] = {{kTextSize, aSite.Text.Size},
                                                     {kTextCharSpace, aSite.Text.CharSpace},
                                                     {kTextWordSpace, aSite.Text.WordSpace},
                                                     {kTextScaling, aSite.Text.Scaling}};
        for (const auto &[part, value] : parts) {
            if (!(aUsed & part)) continue;
            char text[40];
            std::snprintf(text, sizeof text, "|%a", value);
            key += text;
        }
        for (const auto &[part, space] : {std::pair{kFillSpace, &aSite.Fill}, std::pair{kStrokeSpace, &aSite.Stroke}})
            if (aUsed & part)
                key += "|c" + (space->Components ? std::to_string(*space->Components) : "-") + (space->Pattern ? "p" : "");
        if (aUsed & kNoStroke) key += aSite.NoStroke ? "|d0" : "|d";
        if (aUsed & kFillColor) key += "|f" + aSite.FillColor.value_or("-");
        if (aUsed & kMaskGroup) key += aSite.MaskGroup ? "|m" : "|g";
        return key;
    }

    std::string PatternIdentity(int aPattern) {
        if (aPattern <= 0) return "";
        return fPatterns[size_t(aPattern - 1)].Identity;
    }

    // A copy made elsewhere, used here: the entries it needs go into the
    // resources around it here.
    void Replay(const TMeaning &aMeaning) {
        for (const TRequirement &requirement : aMeaning.Requirements) {
            const TFound found = Lookup(requirement.Of, requirement.Name);
            if (!found.Value) Differs("ein Name, der an zwei Stellen Verschiedenes bedeutet");
            SetEntry(found.Node, requirement.Of, requirement.Name, requirement.Value, requirement.Entry);
        }
    }

    // The copy of the value as the kind where it is found, drawn at aSite.
    TKept Keep(Handle aValue, Kind aKind, TSite aSite) {
        if (aKind == Kind::Plain) return KeepPlain(aValue, 0) ? TKept{aValue} : TKept{};
        if (aKind == Kind::Name) return aValue.isName() ? TKept{aValue} : TKept{};
        if (Denied(aValue, aKind)) {
            // what Poppler draws is copied or the page refused, never left out
            if (DrawnAsItIs(aKind) && (aValue.isStream() || aValue.isDictionary()))
                Differs("ein Inhalt oder ein Bild, das zugleich ein Teil des Dokuments ist");
            return {};
        }
        if (aKind == Kind::Property) return {Property(aValue)};
        if (!DependsOnPlace(aKind) || !HoldsContent(aValue, aKind)) aSite = TSite{};
        const TDepthGuard depth(*this);
        // a pattern or Type 3 font given in place is copied as one of its own
        // is: its content walked apart, one copy for each meaning
        if (!aValue.isIndirect() && aKind != Kind::Pattern && !(aKind == Kind::Font && IsType3(aValue)))
            return Build(aValue, aKind, aSite);
        const auto key = std::make_pair(Identity(aValue), aKind);
        if (fBuilding.count(key)) Differs("ein Objekt, das sich selbst enthält");
        std::vector<std::shared_ptr<const TMeaning>> &meanings = fMeanings[key];
        for (const std::shared_ptr<const TMeaning> &meaning : meanings)
            if (Matches(*meaning, aSite)) {
                Replay(*meaning);
                return Kept(meaning);
            }
        if (meanings.size() >= kMaxMeanings) Differs("ein Inhalt, der an zu vielen Stellen Verschiedenes bedeutet");
        auto meaning = std::make_shared<TMeaning>();
        {
            const TWalkGuard walk(*this, key);
            TKept kept = Build(aValue, aKind, aSite);
            if (kept.Value && !kept.Value->isIndirect()) kept.Value = fSource.makeIndirectObject(*kept.Value);
            meaning->Hidden = aSite.Hidden;
            meaning->Mode = aSite.Mode;
            meaning->ModeUsed = kept.ModeUsed;
            meaning->TextUsed = kept.TextUsed;
            meaning->Text = TextKey(aSite, kept.TextUsed);
            meaning->Answers = std::move(fWalks.back().Answers);
            meaning->Requirements = std::move(fWalks.back().Requirements);
            meaning->Value = kept.Value;
        }
        fMeanings[key].push_back(meaning);
        return Kept(meaning);
    }

    static TKept Kept(const std::shared_ptr<const TMeaning> &aMeaning) {
        TKept kept(aMeaning->Value, aMeaning->ModeUsed, aMeaning);
        kept.TextUsed = aMeaning->TextUsed;
        return kept;
    }

    bool KeepPlain(Handle aValue, int aDepth) {
        if (aDepth > 100 || aValue.isDictionary() || aValue.isStream() || Denied(aValue)) return false;
        if (!aValue.isArray())
            return aValue.isNull() || aValue.isBool() || aValue.isInteger() || aValue.isReal() || aValue.isName() ||
                   aValue.isString();
        for (int i = 0; i < aValue.getArrayNItems(); ++i)
            if (!KeepPlain(aValue.getArrayItem(i), aDepth + 1)) return false;
        return true;
    }

    TKept Build(Handle &aValue, Kind aKind, const TSite &aSite) {
        switch (aKind) {
        case Kind::Form:
        case Kind::GlyphProc: return aValue.isStream() ? Content(aValue, aKind, aSite) : TKept{};
        case Kind::Pattern:
            if (aValue.isStream()) return Content(aValue, aKind, TSite{});
            return aValue.isDictionary() ? Dictionary(aValue, aKind, aSite) : TKept{};
        case Kind::Font: return aValue.isDictionary() ? Font(aValue, aSite) : TKept{};
        case Kind::Image:
        case Kind::FontProgram:
        case Kind::Data:
        case Kind::Icc: return aValue.isStream() ? Dictionary(aValue, aKind, aSite) : TKept{};
        case Kind::ImageMask:
            return aValue.isStream() ? Keep(aValue, Kind::Image, aSite) : Keep(aValue, Kind::Plain, aSite);
        case Kind::Encoding:
            if (aValue.isName()) return {aValue};
            return Keep(aValue, aValue.isStream() ? Kind::CMap : Kind::EncodingDictionary, aSite);
        case Kind::CMap:
            if (aValue.isName()) return {aValue};
            return aValue.isStream() ? Dictionary(aValue, aKind, aSite) : TKept{};
        case Kind::CIDSystemInfo:
            if (aValue.isArray()) return Array(aValue, {}, Kind::CIDSystemInfo, aSite);
            return aValue.isDictionary() ? Dictionary(aValue, aKind, aSite) : TKept{};
        case Kind::DataOrName: return aValue.isName() ? TKept{aValue} : Keep(aValue, Kind::Data, aSite);
        case Kind::Lookup: return aValue.isString() ? TKept{aValue} : Keep(aValue, Kind::Data, aSite);
        case Kind::DecodeParms:
            if (aValue.isArray()) return Array(aValue, {}, Kind::DecodeParms, aSite);
            return aValue.isNull() ? TKept{aValue} : Keep(aValue, Kind::DecodeParmsDictionary, aSite);
        case Kind::FontArray: return aValue.isArray() ? Array(aValue, {}, Kind::Font, aSite) : TKept{};
        case Kind::Functions: return aValue.isArray() ? Array(aValue, {}, Kind::Function, aSite) : TKept{};
        case Kind::Function:
            return aValue.isDictionary() || aValue.isStream() ? Dictionary(aValue, aKind, aSite) : TKept{};
        case Kind::FunctionOrArray:
            return aValue.isArray() ? Array(aValue, {}, Kind::Function, aSite) : Keep(aValue, Kind::Function, aSite);
        case Kind::FunctionOrName: return aValue.isName() ? TKept{aValue} : Keep(aValue, Kind::Function, aSite);
        // a name, a function, or one for each colour component, each of them a function or /Identity
        case Kind::Transfer:
            return aValue.isArray() ? Array(aValue, {}, Kind::FunctionOrName, aSite)
                                    : Keep(aValue, Kind::FunctionOrName, aSite);
        case Kind::GStateFont: return Array(aValue, {Kind::Font, Kind::Plain}, Kind::Plain, aSite, 2, 2);
        case Kind::Dash: {
            Handle dash = Dash(aValue);
            return dash.isNull() ? TKept{} : TKept{dash};
        }
        case Kind::SoftMask: return aValue.isName() ? TKept{aValue} : Keep(aValue, Kind::SoftMaskDictionary, aSite);
        case Kind::Shading:
            return aValue.isDictionary() || aValue.isStream() ? Dictionary(aValue, aKind, aSite) : TKept{};
        case Kind::ColorSpace: return ColorSpaceCopy(aValue, aSite);
        default:
            if (IsMap(aKind)) return aValue.isDictionary() ? Map(aValue, aKind, aSite) : TKept{};
            return aValue.isDictionary() || aValue.isStream() ? Dictionary(aValue, aKind, aSite) : TKept{};
        }
    }

    // A copy with the keys of the kind whose values are kept; a stream's
    // keeps its data (its own encoding, read when written).
    TKept Dictionary(Handle aObject, Kind aKind, const TSite &aSite, Handle aResources = Handle()) {
        TKept kept;
        Handle source = aObject.isStream() ? aObject.getDict() : aObject;
        Handle copy = aObject.isStream() ? aObject.copyStream() : Handle::newDictionary();
        Handle dictionary = aObject.isStream() ? copy.getDict() : copy;
        for (const std::string &key : dictionary.getKeys()) dictionary.removeKey(key);
        if (aObject.isStream()) {
            for (const char *key : {"/Length", "/Filter", "/DL"})
                if (source.hasKey(key)) dictionary.replaceKey(key, source.getKey(key));
            Handle parameters = source.getKey("/DecodeParms");
            if (!parameters.isNull()) {
                const TKept kept = Keep(parameters, Kind::DecodeParms, aSite);
                if (kept.Value) dictionary.replaceKey("/DecodeParms", *kept.Value);
            }
        }
        for (const TKey &key : KeysOf(aKind)) {
            if (!source.hasKey(key.Name)) continue;
            if (key.Value == Kind::Type) {
                dictionary.replaceKey(key.Name, Handle::newName(TypeOf(aKind)));
                continue;
            }
            if (key.Value == Kind::Resources) {
                if (aResources.isInitialized()) dictionary.replaceKey(key.Name, aResources);
                continue;
            }
            // a soft mask's group, drawn where the graphics state is set
            std::optional<TSite> group;
            if (aKind == Kind::SoftMaskDictionary && key.Name == "/G") {
                group = aSite;
                group->MaskGroup = true;
            }
            const TKept value = Keep(source.getKey(key.Name), key.Value, group ? *group : aSite);
            kept.Took(value);
            if (value.Value) dictionary.replaceKey(key.Name, *value.Value);
        }
        kept.Value = copy;
        return kept;
    }

    TKept Map(Handle aMap, Kind aKind, const TSite &aSite) {
        TKept kept{Handle::newDictionary()};
        const Kind entry = EntryOf(aKind);
        for (const std::string &key : aMap.getKeys()) {
            const TKept value = Keep(aMap.getKey(key), entry, aSite);
            kept.Took(value);
            if (value.Value) kept.Value->replaceKey(key, *value.Value);
        }
        return kept;
    }

    // A copy of an array of at least aMinimum and at most aMaximum elements of
    // the kinds given by position, the rest of aRest; an element that cannot
    // be kept becomes null.
    TKept Array(Handle aArray, const std::vector<Kind> &aKinds, Kind aRest, const TSite &aSite, int aMinimum = 0,
                int aMaximum = std::numeric_limits<int>::max()) {
        if (!aArray.isArray() || aArray.getArrayNItems() < aMinimum || aArray.getArrayNItems() > aMaximum) return {};
        TKept kept{Handle::newArray()};
        for (int i = 0; i < aArray.getArrayNItems(); ++i) {
            const TKept element =
                Keep(aArray.getArrayItem(i), size_t(i) < aKinds.size() ? aKinds[size_t(i)] : aRest, aSite);
            kept.Took(element);
            kept.Value->appendItem(element.Value ? *element.Value : Handle::newNull());
        }
        return kept;
    }

    TKept ColorSpaceCopy(Handle aValue, const TSite &aSite) {
        if (aValue.isName()) return {aValue};
        if (!aValue.isArray() || aValue.getArrayNItems() < 1 || !aValue.getArrayItem(0).isName()) return {};
        const std::string family = aValue.getArrayItem(0).getName();
        using K = Kind;
        if (family == "/CalGray" || family == "/CalRGB" || family == "/Lab")
            return Array(aValue, {K::Name, K::CalParams}, K::Plain, aSite, 2, 2);
        if (family == "/ICCBased") return Array(aValue, {K::Name, K::Icc}, K::Plain, aSite, 2, 2);
        if (family == "/Indexed" || family == "/I")
            return Array(aValue, {K::Name, K::ColorSpace, K::Plain, K::Lookup}, K::Plain, aSite, 4, 4);
        if (family == "/Separation")
            return Array(aValue, {K::Name, K::Plain, K::ColorSpace, K::FunctionOrArray}, K::Plain, aSite, 4, 4);
        if (family == "/DeviceN")
            return Array(aValue, {K::Name, K::Plain, K::ColorSpace, K::FunctionOrArray, K::DeviceNAttributes}, K::Plain,
                         aSite, 4, 5);
        if (family == "/Pattern") return Array(aValue, {K::Name, K::ColorSpace}, K::Plain, aSite, 1, 2);
        return KeepPlain(aValue, 0) ? TKept{aValue} : TKept{};
    }

    // Whether what a font or graphics state draws with can depend on where:
    // a Type 3 font's glyphs, a soft mask's group.
    static bool HoldsContent(Handle aValue, Kind aKind) {
        switch (aKind) {
        case Kind::Font: return IsType3(aValue);
        case Kind::FontArray: return false; // descendant fonts are no Type 3 fonts
        case Kind::ExtGState:
            return aValue.isDictionary() && (aValue.getKey("/SMask").isDictionary() || aValue.hasKey("/Font"));
        default: return true;
        }
    }

    static bool IsType3(Handle aFont) {
        return aFont.isDictionary() && aFont.getKey("/Subtype").isNameAndEquals("/Type3");
    }

    // The dash of a graphics state's /D as Poppler sets it (opSetExtGState):
    // an array and a number, each entry a number, any other 0, one below 0 a
    // 0; null where it sets none. (POPPLER.md)
    static Handle Dash(Handle aDash) {
        if (!aDash.isArray() || aDash.getArrayNItems() != 2) return Handle::newNull();
        Handle entries = aDash.getArrayItem(0), phase = aDash.getArrayItem(1);
        if (!entries.isArray() || !phase.isNumber()) return Handle::newNull();
        const auto number = [](Handle aNumber) {
            return aNumber.isInteger() ? Handle::newInteger(aNumber.getIntValue())
                                       : Handle::newReal(aNumber.getRealValue());
        };
        Handle taken = Handle::newArray();
        for (int i = 0; i < entries.getArrayNItems(); ++i) {
            Handle entry = entries.getArrayItem(i);
            taken.appendItem(entry.isNumber() && entry.getNumericValue() > 0 ? number(entry) : Handle::newInteger(0));
        }
        return Handle::newArray({taken, number(phase)});
    }

    // Whether the dash a graphics state sets strokes nothing; none where it sets none. (POPPLER.md)
    static std::optional<bool> DashStrokesNothing(Handle aState) {
        Handle dash = Dash(aState.isDictionary() ? aState.getKey("/D") : Handle::newNull());
        if (dash.isNull()) return std::nullopt;
        std::vector<double> entries;
        for (Handle entry : dash.getArrayItem(0).getArrayAsVector()) entries.push_back(entry.getNumericValue());
        return StrokesNothing(entries);
    }

    // Whether Poppler sets the font with the graphics state: [font size], the
    // font a dictionary by reference (one it cannot make sets none). (POPPLER.md)
    static bool SetsFont(Handle aState) {
        if (!aState.isDictionary()) return false;
        Handle font = aState.getKey("/Font");
        return font.isArray() && font.getArrayNItems() == 2 && font.getArrayItem(0).isIndirect() &&
               font.getArrayItem(0).isDictionary() && font.getArrayItem(1).isNumber();
    }

    // A font; a Type 3 font's glyphs drawn where it is drawn, taking names
    // from its resources first, and its copy holding what they take from
    // around it (TakeAlong). (POPPLER.md)
    TKept Font(Handle aFont, const TSite &aSite) {
        if (!IsType3(aFont)) return Dictionary(aFont, Kind::Font, aSite);
        const TNodeGuard node(*this, aFont.getKey("/Resources"));
        TKept kept = Dictionary(aFont, Kind::Font, aSite, node.Pushed ? node.Copy() : Handle());
        TakeAlong(*kept.Value);
        return kept;
    }

    // Poppler looks the names of a Type 3 font's glyphs and of a soft mask's
    // group up, beyond their own resources, where it draws them (in the
    // resources of the content that shows the text, that sets the graphics
    // state); Ghostscript in the page's, which in the output hold only the
    // copy of the page. The copy of the font or group (aDictionary, in the
    // walk of its own) holds in resources of its own every entry it takes
    // from around it, those of what it draws too; whether it took any.
    // (POPPLER.md)
    bool TakeAlong(Handle aDictionary) {
        const std::vector<TRequirement> &taken = fWalks.back().Requirements;
        if (taken.empty()) return false;
        Handle resources = aDictionary.getKey("/Resources");
        if (!resources.isDictionary()) {
            resources = Handle::newDictionary();
            aDictionary.replaceKey("/Resources", resources);
        }
        for (const TRequirement &requirement : taken)
            PutEntry(resources, requirement.Of, requirement.Entry, requirement.Value);
        return true;
    }

    // Content read as Poppler draws it at aSite: its names looked up in its
    // own resources, then in those of what draws it. (POPPLER.md)
    TKept Content(Handle aStream, Kind aKind, const TSite &aSite) {
        const bool page = aStream.getObjGen() == fPage && aKind == Kind::Form;
        const TNodeGuard node(*this, aStream.getDict().getKey("/Resources"));
        // a form's device colours take the default spaces of its resources
        for (const char *name : {"/DefaultGray", "/DefaultRGB", "/DefaultCMYK"}) Use(Category::ColorSpace, name, aSite);
        // the page's content as given, read once; any other decoded here
        std::optional<std::string> data;
        bool whole = true;
        if (page && fPageContent) {
            data = std::move(fPageContent);
            fPageContent.reset();
        } else {
            whole = PdfContentData(aStream, data);
        }
        // content qpdf cannot read, or whose data breaks off where something
        // may be hidden (Poppler's decoder may stop elsewhere), is not copied
        if (!data || (!whole && fHasConfiguration)) throw std::runtime_error("Inhalt nicht lesbar");
        // written from what the screen reads of it, also of data that breaks
        // off or of an unknown filter (nothing): no reader reads more or less
        TFiltered filtered = TContentFilter(*this, aSite).Filter(*data);
        // the decoded content is let go before its copy is made
        data.reset();
        if (filtered.OpenHidden && !page) Differs("ein Inhalt, der in einem verborgenen Abschnitt endet");
        // what draws it may show text from where it ends
        if (filtered.OpenMove && !page) Differs(*filtered.OpenMove);
        TKept kept = Dictionary(aStream, aKind, aSite, node.Pushed ? node.Copy() : Handle());
        if (aSite.MaskGroup && TakeAlong(kept.Value->getDict())) filtered.TextUsed |= kMaskGroup;
        if (aKind == Kind::Form) GroupFill(*kept.Value, aSite, filtered);
        kept.Value->replaceStreamData(filtered.Content, Handle::newNull(), Handle::newNull());
        kept.ModeUsed = filtered.ModeUsed;
        kept.TextUsed = filtered.TextUsed;
        return kept;
    }

    // A form whose group names a colour space Poppler draws in the colours it
    // inherits (the group's space is the one it blends in), where Ghostscript
    // sets the fill colour anew at its start (not the stroke colour, nor in a
    // soft mask's group). The copy of such a form that paints with the fill
    // colour it inherits sets it first, in the space it inherits, and depends
    // on where it is drawn; where that colour is not known here (a pattern,
    // the initial colour of a space other than a device's) the page is
    // refused. (POPPLER.md)
    static void GroupFill(Handle aCopy, const TSite &aSite, TFiltered &aFiltered) {
        Handle group = aCopy.getDict().getKey("/Group");
        if (!(aFiltered.TextUsed & kFillPaint) || !group.isDictionary() || group.getKey("/CS").isNull()) return;
        aFiltered.TextUsed |= kMaskGroup;
        if (aSite.MaskGroup) return;
        if (!aSite.FillColor)
            Differs("eine Transparenzgruppe mit eigenem Farbraum, die mit einer geerbten Füllfarbe malt, die sich in "
                    "der Kopie nicht neu setzen lässt");
        aFiltered.Content.insert(0, *aSite.FillColor + " scn\n");
        aFiltered.TextUsed |= kFillColor;
    }

    // Whether an image XObject is a mask, painted in the fill colour, as far
    // as it goes: a key of its mask true.
    static bool IsImageMask(Handle aValue) {
        if (!aValue.isStream()) return false;
        Handle dictionary = aValue.getDict();
        const auto isTrue = [&](const char *aKey) {
            Handle value = dictionary.getKey(aKey);
            return value.isBool() && value.getBoolValue();
        };
        return dictionary.getKey("/Subtype").isNameAndEquals("/Image") && (isTrue("/ImageMask") || isTrue("/IM"));
    }

    // An XObject drawn at aSite: none where Poppler draws nothing. (POPPLER.md)
    TKept XObject(Handle aValue, const TSite &aSite) {
        if (!aValue.isStream()) return {};
        Handle dictionary = aValue.getDict();
        const bool form = dictionary.getKey("/Subtype").isNameAndEquals("/Form");
        if (!form && !dictionary.getKey("/Subtype").isNameAndEquals("/Image")) return {};
        if (!Shown(dictionary.getKey("/OC"))) return {};
        if (!form) return Keep(aValue, Kind::Image, aSite);
        // a form Poppler is drawing already it does not draw again
        if (Drawing(aValue.getObjGen().getObj())) return {};
        const TDrawingGuard drawing(*this, aValue.getObjGen().getObj());
        return Keep(aValue, Kind::Form, aSite);
    }
};

} // namespace

struct TPdfFormCleaner::TState {
    TCleaner Cleaner;
};

TPdfFormCleaner::TPdfFormCleaner(QPDF &aSource, std::function<bool(QPDFObjGen)> aVisible, TPdfShownFonts aFonts)
    : fState(std::make_unique<TState>(TState{TCleaner(aSource, std::move(aVisible), std::move(aFonts))})) {}

TPdfFormCleaner::~TPdfFormCleaner() = default;

TPdfContentRead PipePdfContentData(QPDFObjectHandle aStream, Pipeline &aPipe) {
    try {
        bool attempted = false;
        // qpdf decodes broken data as far as it goes with no more than a warning
        QPDF *source = aStream.getOwningQPDF();
        const size_t warnings = source ? source->numWarnings() : 0;
        const bool done = aStream.pipeStreamData(&aPipe, &attempted, 0, qpdf_dl_specialized, false, false) &&
                          (!source || source->numWarnings() == warnings);
        Handle filter = aStream.getDict().getKey("/Filter");
        const bool filtered = filter.isName() || (filter.isArray() && filter.getArrayNItems() > 0);
        if (!attempted && filtered) return TPdfContentRead::UnknownFilter;
        return done ? TPdfContentRead::Whole : TPdfContentRead::BrokenOff;
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        return TPdfContentRead::GaveUp;
    }
}

bool PdfContentData(QPDFObjectHandle aStream, std::optional<std::string> &aData) {
    // decoded straight into the string: the content is held once
    aData.emplace();
    Pl_String decoded("Inhalt", nullptr, *aData);
    switch (PipePdfContentData(aStream, decoded)) {
    case TPdfContentRead::Whole: return true;
    case TPdfContentRead::BrokenOff: break;
    case TPdfContentRead::UnknownFilter: aData->clear(); break;
    case TPdfContentRead::GaveUp: aData.reset(); break;
    }
    return false;
}

void TPdfFormCleaner::Clean(QPDFObjectHandle &aForm, std::optional<std::string> aContent) {
    aForm = fState->Cleaner.CleanPage(aForm, std::move(aContent));
}

void CleanPageForm(QPDF &aSource, QPDFObjectHandle &aForm, const std::function<bool(QPDFObjGen)> &aVisible,
                   const TPdfShownFonts &aFonts) {
    TPdfFormCleaner(aSource, aVisible, aFonts).Clean(aForm);
}

namespace {

// Content alone: names are looked up in no resources; sections by their name.
class TBareContent : public TContentUser {
public:
    TBareContent(const std::function<bool(const std::string &)> &aHidden, const std::vector<TPdfNamedFont> &aFonts)
        : fHidden(aHidden), fFonts(aFonts) {}
    bool Configured() const override { return true; }
    bool SectionHidden(const std::string &aName, std::string &) override { return fHidden(aName); }
    TUse Use(Category aCategory, const std::string &aName, const TSite &) override {
        TUse use;
        const auto font = std::find_if(fFonts.begin(), fFonts.end(),
                                       [&](const TPdfNamedFont &aFont) { return aFont.Name == aName; });
        // a font Poppler makes none of sets none
        if (aCategory == Category::Font && font != fFonts.end() && font->Font) use.Id = int(font - fFonts.begin()) + 1;
        use.Found = use.Id > 0;
        return use;
    }
    Handle ColorSpace(const std::string &) override { return Handle::newNull(); }
    TPainted Paints(const TSite &, bool) override { return {}; }
    std::shared_ptr<const TPdfShownFont> FontOf(int aFont) override {
        return aFont > 0 ? fFonts[size_t(aFont - 1)].Font : nullptr;
    }

private:
    const std::function<bool(const std::string &)> &fHidden;
    const std::vector<TPdfNamedFont> &fFonts;
};

} // namespace

std::string FilterPdfContent(std::string_view aContent, const std::function<bool(const std::string &)> &aHidden,
                             const std::vector<TPdfNamedFont> &aFonts) {
    TBareContent user(aHidden, aFonts);
    TFiltered filtered = TContentFilter(user, PageSite()).Filter(aContent);
    return std::move(filtered.Content);
}

bool PdfContentRunsAsWritten(std::string_view aContent) {
    TReader reader(aContent);
    TOperation operation;
    size_t saved = 0;
    while (reader.Next(operation)) {
        if (operation.Operator == "BI") reader.InlineImage(operation, [](const std::string &) { return Handle::newNull(); });
        if (operation.Operator.empty()) return false;
        const TExecution execution = Execution(operation);
        if (execution.State != Run::Runs || execution.Count != operation.Args.size()) return false;
        if (execution.Kind == Op::Save) ++saved;
        if (execution.Kind == Op::Restore && saved-- == 0) return false;
    }
    return true;
}
