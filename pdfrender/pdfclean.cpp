#include "pdfrender/pdfclean.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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
    Resources,
    FontMap,
    XObjectMap,
    ExtGStateMap,
    ColorSpaceMap,
    PatternMap,
    ShadingMap,
    PropertiesMap,
    XObject,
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
            {K::Resources,
             "/ProcSet",
             {{"/Font", K::FontMap},
              {"/XObject", K::XObjectMap},
              {"/ExtGState", K::ExtGStateMap},
              {"/ColorSpace", K::ColorSpaceMap},
              {"/Pattern", K::PatternMap},
              {"/Shading", K::ShadingMap},
              {"/Properties", K::PropertiesMap}}},
            {K::Form,
             "/Type /Subtype /FormType /BBox /Matrix",
             {{"/Resources", K::Resources}, {"/Group", K::Group}, {"/OC", K::Property}}},
            {K::Image,
             "/Type /Subtype /Width /Height /BitsPerComponent /Intent /ImageMask /Decode /Interpolate /SMaskInData "
             "/Matte /Name",
             {{"/ColorSpace", K::ColorSpace}, {"/Mask", K::ImageMask}, {"/SMask", K::Image}, {"/OC", K::Property}}},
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
             "/Type /LW /LC /LJ /ML /D /RI /OP /op /OPM /FL /SM /SA /BM /CA /ca /AIS /TK /UseBlackPtComp /HTO",
             {{"/HT", K::Name},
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
             "/Type /PatternType /PaintType /TilingType /BBox /XStep /YStep /Matrix",
             {{"/Resources", K::Resources}, {"/Shading", K::Shading}, {"/ExtGState", K::ExtGState}}},
            {K::Shading,
             "/ShadingType /Background /BBox /AntiAlias /Coords /Domain /Extend /Matrix /BitsPerCoordinate "
             "/BitsPerComponent /BitsPerFlag /Decode /VerticesPerRow",
             {{"/ColorSpace", K::ColorSpace}, {"/Function", K::FunctionOrArray}}},
        };
        std::map<Kind, std::vector<TKey>> keys;
        for (const TSchema &schema : schemas) {
            std::vector<TKey> &kept = keys[schema.Of];
            std::istringstream plain(schema.Plain);
            for (std::string key; plain >> key;)
                kept.push_back({key, K::Plain});
            kept.insert(kept.end(), schema.Others.begin(), schema.Others.end());
        }
        return keys;
    }();
    static const std::vector<TKey> none;
    const auto found = keys.find(aKind);
    return found == keys.end() ? none : found->second;
}

// The kind of the values of a map.
Kind EntryOf(Kind aMap) {
    switch (aMap) {
    case Kind::FontMap: return Kind::Font;
    case Kind::XObjectMap: return Kind::XObject;
    case Kind::ExtGStateMap: return Kind::ExtGState;
    case Kind::ColorSpaceMap: return Kind::ColorSpace;
    case Kind::PatternMap: return Kind::Pattern;
    case Kind::ShadingMap: return Kind::Shading;
    case Kind::PropertiesMap: return Kind::Property;
    case Kind::CharProcs: return Kind::GlyphProc;
    case Kind::FontDescriptorMap: return Kind::FontDescriptor;
    default: return Kind::Plain;
    }
}

bool IsMap(Kind aKind) { return EntryOf(aKind) != Kind::Plain; }

// Values of /S that make a dictionary an action.
const std::set<std::string> &ActionTypes() {
    static const std::set<std::string> types = {
        "/GoTo",       "/GoToR",     "/GoToE",       "/GoTo3DView", "/Launch",     "/Thread",
        "/URI",        "/Sound",     "/Movie",       "/Hide",       "/Named",      "/SubmitForm",
        "/ResetForm",  "/ImportData", "/JavaScript", "/SetOCGState", "/Rendition", "/Trans",
        "/RichMediaExecute"};
    return types;
}

// Types of the document's own parts, which drawing never uses.
const std::set<std::string> &DocumentTypes() {
    static const std::set<std::string> types = {
        "/Catalog", "/Pages", "/Page", "/Annot", "/Action", "/Filespec", "/EmbeddedFile",
        "/Outlines", "/Sig", "/DocTimeStamp", "/Collection", "/StructTreeRoot", "/StructElem", "/Metadata"};
    return types;
}

// The marked-content section of an optional-content membership: Poppler asks
// for it by tags that begin with "OC".
bool IsOptionalContentTag(const std::string &aName) { return aName.compare(0, 3, "/OC") == 0; }

// ---- content streams

// An operand, with its bytes in the stream; an array or dictionary is one.
struct TOperand {
    QPDFTokenizer::token_type_e Type;
    std::string Value; // of a name or an integer
    size_t Begin = 0, End = 0;
};

// What an operator does, as far as hidden content is concerned.
enum class Op {
    Other,
    BeginSection, // BDC, BMC
    EndSection,   // EMC
    Save,         // q
    Restore,      // Q
    RenderMode,   // Tr
    Show,         // Tj, TJ
    LineShow,     // ' and ": to the next line, then show
    Reposition,   // the text position no longer follows from the text shown before
    Paint,        // paints the current path
    Draw,         // XObjects, shadings, inline images, marked points
};

Op OperatorKind(const std::string &aOperator) {
    static const std::unordered_map<std::string, Op> kinds = {
        {"BDC", Op::BeginSection}, {"BMC", Op::BeginSection}, {"EMC", Op::EndSection}, {"q", Op::Save},
        {"Q", Op::Restore},        {"Tr", Op::RenderMode},    {"Tj", Op::Show},        {"TJ", Op::Show},
        {"'", Op::LineShow},       {"\"", Op::LineShow},      {"Td", Op::Reposition},  {"TD", Op::Reposition},
        {"Tm", Op::Reposition},    {"T*", Op::Reposition},    {"BT", Op::Reposition},  {"ET", Op::Reposition},
        {"S", Op::Paint},          {"s", Op::Paint},          {"f", Op::Paint},        {"F", Op::Paint},
        {"f*", Op::Paint},         {"B", Op::Paint},          {"B*", Op::Paint},       {"b", Op::Paint},
        {"b*", Op::Paint},         {"BI", Op::Draw},          {"Do", Op::Draw},        {"sh", Op::Draw},
        {"MP", Op::Draw},          {"DP", Op::Draw}};
    const auto found = kinds.find(aOperator);
    return found == kinds.end() ? Op::Other : found->second;
}

// An operator with its operands and their bytes.
struct TOperation {
    size_t Begin = 0, End = 0;
    std::string Operator; // empty for operands left at the end
    Op Kind = Op::Other;
    std::vector<TOperand> Operands;

    // The first of the last aCount operands, as Poppler takes them (of more
    // than 33 it keeps the first 33); null when fewer.
    const TOperand *Last(size_t aCount) const {
        const size_t kept = std::min<size_t>(Operands.size(), 33);
        return kept < aCount || aCount == 0 ? nullptr : &Operands[kept - aCount];
    }
};

// An integer operand's value, where it fits.
std::optional<int> IntegerOf(const TOperand &aOperand) {
    if (aOperand.Type != QPDFTokenizer::tt_integer) return std::nullopt;
    errno = 0;
    char *end = nullptr;
    const long value = std::strtol(aOperand.Value.c_str(), &end, 10);
    if (errno || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

bool IsNumber(const TOperand &aOperand) {
    return aOperand.Type == QPDFTokenizer::tt_integer || aOperand.Type == QPDFTokenizer::tt_real;
}

// Calls aOperation with each operation of a content stream, as Poppler's
// interpreter groups them; an inline image (BI ... ID data EI) is one
// operation, "BI".
void ForEachOperation(const std::shared_ptr<Buffer> &aData, const std::function<void(const TOperation &)> &aOperation) {
    auto input = std::make_shared<BufferInputSource>("Inhalt", aData.get(), false);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    TOperation current;
    int depth = 0; // of arrays and dictionaries
    bool open = false;
    for (;;) {
        const QPDFTokenizer::Token token = tokenizer.readToken(input, "Inhalt", true);
        const auto type = token.getType();
        if (type == QPDFTokenizer::tt_eof) break;
        const size_t begin = size_t(input->getLastOffset()), end = size_t(input->tell());
        if (!open) {
            current.Begin = begin;
            current.Operator.clear();
            current.Kind = Op::Other;
            current.Operands.clear();
            open = true;
        }
        if (type == QPDFTokenizer::tt_word && depth == 0) {
            if (token.getValue() == "BI") {
                current.Operator = "BI";
                continue; // its dictionary follows as operands, up to ID
            }
            current.Operator = token.getValue() == "ID" ? "BI" : token.getValue();
            if (token.getValue() == "ID") {
                // the data after the one character that ends ID, up to EI
                char ch;
                input->read(&ch, 1);
                tokenizer.expectInlineImage(input);
                tokenizer.readToken(input, "Inhalt", true);
                tokenizer.readToken(input, "Inhalt", true);
            }
            current.End = size_t(input->tell());
            current.Kind = OperatorKind(current.Operator);
            aOperation(current);
            open = false;
            continue;
        }
        const bool opens = type == QPDFTokenizer::tt_array_open || type == QPDFTokenizer::tt_dict_open;
        const bool closes = type == QPDFTokenizer::tt_array_close || type == QPDFTokenizer::tt_dict_close;
        if (depth == 0)
            current.Operands.push_back({type,
                                        type == QPDFTokenizer::tt_name || type == QPDFTokenizer::tt_integer
                                            ? token.getValue()
                                            : std::string(),
                                        begin, end});
        if (opens) ++depth;
        if (closes && depth > 0) --depth;
        current.Operands.back().End = end;
    }
    if (open) {
        current.End = size_t(input->tell());
        if (current.Operator == "BI") current.Operator.clear(); // no ID: no inline image
        current.Kind = OperatorKind(current.Operator);
        aOperation(current);
    }
}

// A content stream with its hidden marked-content sections painting nothing,
// as a viewer that hides them draws the rest: their paths end without
// painting (a clip still applies), their XObjects, shadings and inline images
// are left out, and what their text shows only moves the text position. That
// text is left out where nothing starts from where it ends, else shown
// invisibly, as empty text for text extraction, and the rendering mode set
// again before the next text shown. aHidden says whether the section of a
// /Properties name is hidden. Empty when nothing is hidden.
class TContentFilter {
public:
    explicit TContentFilter(const std::function<bool(const std::string &)> &aHidden) : fHidden(aHidden) {}

    std::optional<std::string> Filtered(const std::shared_ptr<Buffer> &aData) {
        fBytes = std::string_view(reinterpret_cast<const char *>(aData->getBuffer()), aData->getSize());
        fOut.reserve(fBytes.size());
        ForEachOperation(aData, [this](const TOperation &aOperation) { Take(aOperation); });
        if (!fAny) return std::nullopt;
        if (fReplaced.empty()) return std::move(fOut);
        // the hidden text shown after all, put in its place once
        std::string out;
        out.reserve(fOut.size());
        size_t from = 0;
        for (const TPending &replaced : fReplaced) {
            out.append(fOut, from, replaced.At - from);
            out += "/Span <</ActualText ()>> BDC 3 Tr ";
            out.append(fBytes.substr(replaced.Begin, replaced.End - replaced.Begin));
            out += " EMC\n";
            from = replaced.At + replaced.Length;
        }
        out.append(fOut, from, std::string::npos);
        return out;
    }

private:
    struct TMode {
        int Mode = 0;           // the text rendering mode set (a form starts from the one where it is drawn,
                                // taken as 0 here)
        bool Invisible = false; // 3 set in its place
    };
    // A hidden text show left out so far, whose advance later text may start from.
    struct TPending {
        size_t At, Length; // what stands for it in the output
        size_t Begin, End; // the operation
    };

    const std::function<bool(const std::string &)> &fHidden;
    std::string_view fBytes;
    std::string fOut;
    bool fAny = false;
    std::vector<bool> fSections; // whether each open section is hidden itself
    int fHiddenSections = 0;
    std::vector<TMode> fSaved;
    TMode fMode;
    std::vector<TPending> fPending;
    std::vector<TPending> fReplaced; // shown invisibly after all, in the order of the stream

    void Raw(size_t aBegin, size_t aEnd) { fOut.append(fBytes.substr(aBegin, aEnd - aBegin)); }
    void Line(const TOperation &aOperation) {
        Raw(aOperation.Begin, aOperation.End);
        fOut += '\n';
    }

    void Take(const TOperation &aOperation) {
        switch (aOperation.Kind) {
        case Op::BeginSection:
            OpenSection(aOperation);
            if (fHiddenSections == 0) Line(aOperation);
            return;
        case Op::EndSection: {
            const bool hidden = fHiddenSections > 0;
            if (!fSections.empty()) {
                fHiddenSections -= fSections.back();
                fSections.pop_back();
            }
            if (hidden)
                fAny = true;
            else
                Line(aOperation);
            return;
        }
        case Op::Save: fSaved.push_back(fMode); break;
        case Op::Restore:
            if (!fSaved.empty()) {
                fMode = fSaved.back();
                fSaved.pop_back();
            }
            break;
        case Op::RenderMode:
            if (const TOperand *mode = aOperation.Last(1))
                if (const std::optional<int> value = IntegerOf(*mode)) fMode = {*value, false};
            break;
        default: break;
        }
        if (fHiddenSections > 0)
            TakeHidden(aOperation);
        else
            TakeShown(aOperation);
    }

    // An operator with operands of other types is ignored, as Poppler does.
    void OpenSection(const TOperation &aOperation) {
        const bool properties = aOperation.Operator == "BDC";
        const TOperand *operands = aOperation.Last(properties ? 2 : 1);
        if (!operands || operands[0].Type != QPDFTokenizer::tt_name) return;
        bool hidden = false;
        if (properties) {
            const auto type = operands[1].Type;
            if (type != QPDFTokenizer::tt_name && type != QPDFTokenizer::tt_dict_open) return;
            hidden = IsOptionalContentTag(operands[0].Value) && type == QPDFTokenizer::tt_name &&
                     fHidden(operands[1].Value);
        }
        fSections.push_back(hidden);
        fHiddenSections += hidden;
        if (fHiddenSections > 0) fAny = true;
    }

    void TakeShown(const TOperation &aOperation) {
        const Op kind = aOperation.Kind;
        if (kind == Op::Show) {
            // it starts where the hidden text before it ends
            fReplaced.insert(fReplaced.end(), fPending.begin(), fPending.end());
            if (!fPending.empty()) fMode.Invisible = fMode.Mode != 3;
        }
        if (kind == Op::Show || kind == Op::LineShow || kind == Op::Reposition) fPending.clear();
        if ((kind == Op::Show || kind == Op::LineShow) && fMode.Invisible) {
            fOut += std::to_string(fMode.Mode) + " Tr\n";
            fMode.Invisible = false;
        }
        Line(aOperation);
    }

    void TakeHidden(const TOperation &aOperation) {
        fAny = true;
        switch (aOperation.Kind) {
        case Op::Paint: fOut += "n\n"; return;
        case Op::Draw: return;
        case Op::Show: fPending.push_back({fOut.size(), 0, aOperation.Begin, aOperation.End}); return;
        case Op::LineShow: {
            // the line moves, and with " word and character spacing change
            fPending.clear();
            const bool spaced = aOperation.Operator == "\"";
            const TOperand *operands = aOperation.Last(spaced ? 3 : 1);
            if (!operands || operands[spaced ? 2 : 0].Type != QPDFTokenizer::tt_string) return;
            const size_t at = fOut.size();
            if (spaced) {
                if (!IsNumber(operands[0]) || !IsNumber(operands[1])) return;
                Raw(operands[0].Begin, operands[0].End);
                fOut += " Tw ";
                Raw(operands[1].Begin, operands[1].End);
                fOut += " Tc ";
            }
            fOut += "T*\n";
            fPending.push_back({at, fOut.size() - at, aOperation.Begin, aOperation.End});
            return;
        }
        case Op::Reposition: fPending.clear(); break;
        default: break;
        }
        Line(aOperation);
    }
};

// Resources of the content being drawn and of the content that draws it, as
// Poppler looks names up: in its own first, then outwards.
struct TChain {
    Handle Properties;
    const TChain *Outer = nullptr;

    Handle Lookup(const std::string &aName) const {
        for (const TChain *chain = this; chain; chain = chain->Outer) {
            Handle properties = chain->Properties;
            if (properties.isDictionary() && properties.hasKey(aName)) {
                Handle value = properties.getKey(aName);
                if (!value.isNull()) return value;
            }
        }
        return Handle::newNull();
    }
};

Handle PropertiesOf(Handle aResources) {
    return aResources.isDictionary() ? aResources.getKey("/Properties") : Handle::newNull();
}

class TCleaner {
public:
    TCleaner(QPDF &aSource, std::function<bool(QPDFObjGen)> aVisible) : fSource(aSource), fVisible(std::move(aVisible)) {
        Handle root = fSource.getTrailer().getKey("/Root");
        ReadOptionalContent(root);
        DenyDocument(root);
    }

    void CleanForm(Handle &aForm) {
        const TChain outer;
        Keep(aForm, Kind::Form, outer);
    }

private:
    QPDF &fSource;
    const std::function<bool(QPDFObjGen)> fVisible;
    // Poppler's configuration of optional content: the groups it lists
    bool fHasConfiguration = false;
    std::set<QPDFObjGen> fListed;
    // the document's own parts, never kept
    std::set<QPDFObjGen> fDenied;
    // objects cleaned as a kind in this call, and whether they are kept
    std::map<std::pair<QPDFObjGen, Kind>, bool> fDone;
    std::set<QPDFObjGen> fFiltered;
    std::map<std::pair<QPDFObjGen, int>, bool> fExpressions;
    Handle fEmpty;
    int fDepth = 0;

    // As Poppler's catalog reads it: /OCProperties with /OCGs and /D, the
    // groups listed up to the first that is no indirect dictionary.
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
    bool Denied(Handle aObject) {
        if (aObject.isIndirect() && fDenied.count(aObject.getObjGen())) return true;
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
    // XObject's /OC, not resolved) is shown.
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

    // ---- what is kept

    bool Keep(Handle &aValue, Kind aKind, const TChain &aChain) {
        if (aKind == Kind::Plain) return KeepPlain(aValue, 0);
        if (aKind == Kind::Name) return aValue.isName();
        if (Denied(aValue) || fDepth > 1000) return false;
        // asked at each place: a hidden one becomes the empty form there
        if (aKind == Kind::XObject) return KeepXObject(aValue, aChain);
        std::pair<QPDFObjGen, Kind> done{QPDFObjGen(), aKind};
        if (aValue.isIndirect()) {
            done.first = aValue.getObjGen();
            const auto found = fDone.find(done);
            if (found != fDone.end()) return found->second;
            fDone[done] = true; // a cycle finds it kept
        }
        ++fDepth;
        const bool kept = KeepAs(aValue, aKind, aChain);
        --fDepth;
        if (aValue.isIndirect()) fDone[done] = kept;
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

    bool KeepAs(Handle &aValue, Kind aKind, const TChain &aChain) {
        switch (aKind) {
        case Kind::Form:
        case Kind::Pattern: {
            if (aKind == Kind::Form && !aValue.isStream()) return false;
            if (aKind == Kind::Pattern && !aValue.isStream()) return KeepDictionary(aValue, aKind, aChain);
            const TChain chain{PropertiesOf(aValue.getDict().getKey("/Resources")), &aChain};
            FilterContent(aValue, chain);
            return KeepDictionary(aValue, aKind, chain);
        }
        case Kind::GlyphProc:
            if (!aValue.isStream()) return false;
            FilterContent(aValue, aChain);
            return KeepDictionary(aValue, aKind, aChain);
        case Kind::Font: {
            if (!aValue.isDictionary()) return false;
            // a Type 3 font's glyphs look names up in its resources first
            const TChain chain{PropertiesOf(aValue.getKey("/Resources")), &aChain};
            return KeepDictionary(aValue, aKind, chain);
        }
        case Kind::Image:
        case Kind::FontProgram:
        case Kind::Data:
        case Kind::Icc: return aValue.isStream() && KeepDictionary(aValue, aKind, aChain);
        case Kind::ImageMask: return aValue.isStream() ? Keep(aValue, Kind::Image, aChain) : KeepPlain(aValue, 0);
        case Kind::Encoding:
            if (aValue.isName()) return true;
            return Keep(aValue, aValue.isStream() ? Kind::CMap : Kind::EncodingDictionary, aChain);
        case Kind::CMap: return aValue.isName() || (aValue.isStream() && KeepDictionary(aValue, aKind, aChain));
        case Kind::CIDSystemInfo:
            if (aValue.isArray()) return KeepArray(aValue, {}, Kind::CIDSystemInfo, aChain);
            return aValue.isDictionary() && KeepDictionary(aValue, aKind, aChain);
        case Kind::DataOrName: return aValue.isName() || Keep(aValue, Kind::Data, aChain);
        case Kind::Lookup: return aValue.isString() || Keep(aValue, Kind::Data, aChain);
        case Kind::DecodeParms:
            if (aValue.isArray()) return KeepArray(aValue, {}, Kind::DecodeParms, aChain);
            return aValue.isNull() || Keep(aValue, Kind::DecodeParmsDictionary, aChain);
        case Kind::FontArray: return aValue.isArray() && KeepArray(aValue, {}, Kind::Font, aChain);
        case Kind::Functions: return aValue.isArray() && KeepArray(aValue, {}, Kind::Function, aChain);
        case Kind::Function:
            return (aValue.isDictionary() || aValue.isStream()) && KeepDictionary(aValue, aKind, aChain);
        case Kind::FunctionOrArray:
            return aValue.isArray() ? KeepArray(aValue, {}, Kind::Function, aChain)
                                    : Keep(aValue, Kind::Function, aChain);
        case Kind::FunctionOrName: return aValue.isName() || Keep(aValue, Kind::Function, aChain);
        // a name, a function, or one for each colour component, each of them a function or /Identity
        case Kind::Transfer:
            return aValue.isArray() ? KeepArray(aValue, {}, Kind::FunctionOrName, aChain)
                                    : Keep(aValue, Kind::FunctionOrName, aChain);
        case Kind::GStateFont: return KeepArray(aValue, {Kind::Font, Kind::Plain}, Kind::Plain, aChain, 2, 2);
        case Kind::SoftMask: return aValue.isName() || Keep(aValue, Kind::SoftMaskDictionary, aChain);
        case Kind::Shading:
            return (aValue.isDictionary() || aValue.isStream()) && KeepDictionary(aValue, aKind, aChain);
        case Kind::ColorSpace: return KeepColorSpace(aValue, aChain);
        case Kind::Property: return KeepProperty(aValue);
        default:
            if (IsMap(aKind)) return aValue.isDictionary() && KeepMap(aValue, aKind, aChain);
            return (aValue.isDictionary() || aValue.isStream()) && KeepDictionary(aValue, aKind, aChain);
        }
    }

    // Keeps the keys of the kind whose values it keeps.
    bool KeepDictionary(Handle &aObject, Kind aKind, const TChain &aChain) {
        Handle dictionary = aObject.isStream() ? aObject.getDict() : aObject;
        std::set<std::string> kept;
        if (aObject.isStream()) {
            kept = {"/Length", "/Filter", "/DL"};
            Handle parameters = dictionary.getKey("/DecodeParms");
            if (!parameters.isNull() && Keep(parameters, Kind::DecodeParms, aChain)) kept.insert("/DecodeParms");
        }
        for (const TKey &key : KeysOf(aKind)) {
            if (!dictionary.hasKey(key.Name)) continue;
            Handle value = dictionary.getKey(key.Name);
            if (key.Value == Kind::Property) {
                // a membership that cannot be kept stands for what it showed
                const bool shown = Shown(value);
                if (!Keep(value, Kind::Property, aChain)) dictionary.replaceKey(key.Name, FixedMembership(shown));
            } else if (!Keep(value, key.Value, aChain)) {
                continue;
            }
            kept.insert(key.Name);
        }
        for (const std::string &key : dictionary.getKeys())
            if (!kept.count(key)) dictionary.removeKey(key);
        return true;
    }

    bool KeepMap(Handle &aMap, Kind aKind, const TChain &aChain) {
        const Kind entry = EntryOf(aKind);
        for (const std::string &key : aMap.getKeys()) {
            Handle value = aMap.getKey(key);
            if (entry == Kind::Property) {
                const bool shown = Shown(value);
                if (!Keep(value, entry, aChain)) aMap.replaceKey(key, FixedMembership(shown));
            } else if (entry == Kind::XObject) {
                const QPDFObjGen original = value.getObjGen();
                if (!Keep(value, entry, aChain))
                    aMap.removeKey(key);
                else if (value.getObjGen() != original)
                    aMap.replaceKey(key, value);
            } else if (!Keep(value, entry, aChain)) {
                aMap.removeKey(key);
            }
        }
        return true;
    }

    // Keeps an array of at least aMinimum and at most aMaximum elements of the
    // kinds given by position, the rest of aRest; an element that cannot be
    // kept becomes null. An object is refused before anything in it is
    // cleaned, so that nothing it reaches can have been kept through it.
    bool KeepArray(Handle &aArray, const std::vector<Kind> &aKinds, Kind aRest, const TChain &aChain,
                   int aMinimum = 0, int aMaximum = std::numeric_limits<int>::max()) {
        if (!aArray.isArray() || aArray.getArrayNItems() < aMinimum || aArray.getArrayNItems() > aMaximum) return false;
        for (int i = 0; i < aArray.getArrayNItems(); ++i) {
            Handle element = aArray.getArrayItem(i);
            if (!Keep(element, size_t(i) < aKinds.size() ? aKinds[size_t(i)] : aRest, aChain))
                aArray.setArrayItem(i, Handle::newNull());
        }
        return true;
    }

    bool KeepXObject(Handle &aValue, const TChain &aChain) {
        if (!aValue.isStream()) return false;
        Handle dictionary = aValue.getDict();
        const bool form = dictionary.getKey("/Subtype").isNameAndEquals("/Form");
        if (!form && !dictionary.getKey("/Subtype").isNameAndEquals("/Image")) return false;
        if (!Shown(dictionary.getKey("/OC"))) {
            aValue = Empty();
            return true;
        }
        return Keep(aValue, form ? Kind::Form : Kind::Image, aChain);
    }

    Handle Empty() {
        if (fEmpty.isInitialized()) return fEmpty;
        fEmpty = Handle::newStream(&fSource, std::string());
        Handle dictionary = fEmpty.getDict();
        dictionary.replaceKey("/Type", Handle::newName("/XObject"));
        dictionary.replaceKey("/Subtype", Handle::newName("/Form"));
        dictionary.replaceKey("/BBox", Handle::newArray(QPDFObjectHandle::Rectangle(0, 0, 0, 0)));
        return fEmpty;
    }

    bool KeepColorSpace(Handle &aValue, const TChain &aChain) {
        if (aValue.isName()) return true;
        if (!aValue.isArray() || aValue.getArrayNItems() < 1 || !aValue.getArrayItem(0).isName()) return false;
        const std::string family = aValue.getArrayItem(0).getName();
        using K = Kind;
        if (family == "/CalGray" || family == "/CalRGB" || family == "/Lab")
            return KeepArray(aValue, {K::Name, K::CalParams}, K::Plain, aChain, 2, 2);
        if (family == "/ICCBased") return KeepArray(aValue, {K::Name, K::Icc}, K::Plain, aChain, 2, 2);
        if (family == "/Indexed" || family == "/I")
            return KeepArray(aValue, {K::Name, K::ColorSpace, K::Plain, K::Lookup}, K::Plain, aChain, 4, 4);
        if (family == "/Separation")
            return KeepArray(aValue, {K::Name, K::Plain, K::ColorSpace, K::FunctionOrArray}, K::Plain, aChain, 4, 4);
        if (family == "/DeviceN")
            return KeepArray(aValue, {K::Name, K::Plain, K::ColorSpace, K::FunctionOrArray, K::DeviceNAttributes},
                             K::Plain, aChain, 4, 5);
        if (family == "/Pattern") return KeepArray(aValue, {K::Name, K::ColorSpace}, K::Plain, aChain, 1, 2);
        return KeepPlain(aValue, 0);
    }

    // An optional-content group or membership, or a marked-content property
    // list: only what tells what it shows, and nothing a group says about its
    // use; a membership whose groups cannot be kept is not kept.
    bool KeepProperty(Handle &aValue) {
        std::set<QPDFObjGen> fits, stripped;
        if (!aValue.isDictionary() || !PropertyFits(aValue, fits, 0)) return false;
        StripProperty(aValue, stripped, 0);
        return true;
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

    void StripProperty(Handle aValue, std::set<QPDFObjGen> &aSeen, int aDepth) {
        if (aDepth > 60 || (aValue.isIndirect() && !aSeen.insert(aValue.getObjGen()).second)) return;
        if (aValue.isArray()) {
            for (int i = 0; i < aValue.getArrayNItems(); ++i) StripProperty(aValue.getArrayItem(i), aSeen, aDepth + 1);
            return;
        }
        if (!aValue.isDictionary()) return;
        Handle type = aValue.getKey("/Type");
        std::set<std::string> kept;
        if (type.isNameAndEquals("/OCMD")) {
            kept = {"/Type", "/OCGs", "/P", "/VE"};
            for (const char *key : {"/OCGs", "/VE"}) StripProperty(aValue.getKey(key), aSeen, aDepth + 1);
        } else if (type.isNameAndEquals("/OCG")) {
            kept = {"/Type", "/Name", "/Intent"};
        } else {
            kept = {"/MCID", "/ActualText", "/Alt", "/E", "/Lang"};
        }
        for (const std::string &key : aValue.getKeys())
            if (!kept.count(key) || (key != "/OCGs" && key != "/VE" && !KeepPlain(aValue.getKey(key), 0)))
                aValue.removeKey(key);
    }

    // ---- hidden marked content taken out of a content stream

    void FilterContent(Handle &aStream, const TChain &aChain) {
        if (!fHasConfiguration || !aStream.isIndirect() || !fFiltered.insert(aStream.getObjGen()).second) return;
        const std::shared_ptr<Buffer> data = aStream.getStreamData(qpdf_dl_all);
        const std::string_view bytes(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
        if (bytes.find("BDC") == std::string_view::npos) return;
        const std::function<bool(const std::string &)> hidden = [&](const std::string &aName) {
            return !Shown(aChain.Lookup(aName));
        };
        std::optional<std::string> filtered = TContentFilter(hidden).Filtered(data);
        if (filtered) aStream.replaceStreamData(*filtered, Handle::newNull(), Handle::newNull());
    }
};

} // namespace

struct TPdfFormCleaner::TState {
    TCleaner Cleaner;
};

TPdfFormCleaner::TPdfFormCleaner(QPDF &aSource, std::function<bool(QPDFObjGen)> aVisible)
    : fState(std::make_unique<TState>(TState{TCleaner(aSource, std::move(aVisible))})) {}

TPdfFormCleaner::~TPdfFormCleaner() = default;

void TPdfFormCleaner::Clean(QPDFObjectHandle &aForm) { fState->Cleaner.CleanForm(aForm); }

void CleanPageForm(QPDF &aSource, QPDFObjectHandle &aForm, const std::function<bool(QPDFObjGen)> &aVisible) {
    TPdfFormCleaner(aSource, aVisible).Clean(aForm);
}
