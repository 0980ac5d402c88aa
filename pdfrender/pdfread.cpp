#include "pdfrender/pdfread.h"

#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfreach.h"
#include "pdfrender/pdfdecode.h"
#include "pdfrender/pdfwrite.h"
#include "pdfrender/popplerint.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Handle = QPDFObjectHandle;

// The image bytes a survey counts at most: far beyond any limit they grow.
constexpr qint64 kMostImageBytes = qint64(1) << 50;

// Page tree nodes deeper than this are left out (no real tree is more than
// a few levels deep).
constexpr int kMaxTreeDepth = 256;
// The most kids the walk of the page tree looks at: a tree whose nodes name
// nodes again may lead to more pages than any file holds.
constexpr qint64 kMostTreeKids = 4 * qint64(kPdfMaxPages);

// The page tree cannot be read.
class ETreeUnreadable : public std::runtime_error {
public:
    ETreeUnreadable() : std::runtime_error("page tree") {}
};

// qpdf holds a '#' of a name that two hex digits do not follow as a
// character 0: the names as qpdf means them hold that '#'. Whether a name
// holds a '#' then. (POPPLER.md)
bool NamesAsRead(QPDF &aPdf) {
    bool hash = false;
    RenamePdfNames(aPdf, [&hash](const std::string &aName) {
        if (aName.find_first_of(std::string_view("#\0", 2)) == std::string::npos) return std::string();
        hash = true;
        std::string meant = aName;
        std::replace(meant.begin(), meant.end(), '\0', '#');
        return meant == aName ? std::string() : meant;
    });
    return hash;
}

// Whether qpdf takes the dictionary for a node of the page tree (not a page).
bool IsNode(Handle aKid) { return aKid.isDictionary() && aKid.hasKey("/Kids"); }

// The node qpdf walks the page tree from: the catalog's /Pages, or where that
// names a node above it (/Parent), the topmost one. (POPPLER.md)
Handle TreeRoot(Handle aCatalog) {
    Handle pages = aCatalog.getKey("/Pages");
    std::set<QPDFObjGen> seen;
    while (pages.isDictionary() && pages.hasKey("/Parent") && seen.insert(pages.getObjGen()).second)
        pages = pages.getKey("/Parent");
    return pages;
}

// What pages take from the nodes above them where they hold none of their own. (POPPLER.md)
constexpr const char *kInherited[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};

// Whether Poppler takes a page's or node's value of an inherited key
// (PageAttrs): resources that are a dictionary, a turn that is an integer, a
// box of four numbers not all 0; else it keeps what the nodes above give. (POPPLER.md)
bool Counts(const std::string &aKey, Handle aValue) {
    if (aKey == "/Resources") return aValue.isDictionary();
    if (aKey == "/Rotate")
        return aValue.isInteger() && IsPopplerInt(aValue.getIntValue());
    if (!aValue.isArray() || aValue.getArrayNItems() != 4) return false;
    bool zero = true;
    for (int i = 0; i < 4; ++i) {
        Handle corner = aValue.getArrayItem(i);
        if (!corner.isNumber()) return false;
        zero = zero && corner.getNumericValue() == 0;
    }
    return !zero;
}

// A page where the walk of the page tree meets it, with what it takes from
// the nodes on its way there (by kInherited, the nearest that Counts; null
// where none holds it).
struct TTreePage {
    Handle Page;
    std::array<Handle, std::size(kInherited)> Inherited;
};

// The pages below aTop in the order Poppler's walk of the page tree meets
// them: a node is walked wherever a node names it, so that its pages come
// again there; a kid that is no dictionary, or whose object number is that
// of a node of the way down (a loop), is left out, as are nodes too deep. A
// page is a dictionary of /Type /Page or without /Kids. Whether it left a
// node out; raises ETreeUnreadable beyond kMostTreeKids.
// A node of the page tree as the walk reads it, once for each object: its
// kids that are dictionaries (with their object numbers, -1 for none, and
// whether each is a page), and what it gives its pages (null: what the
// nodes above it give).
struct TTreeNode {
    struct TKid {
        Handle Kid;
        int Number;
        bool Page;
    };
    std::vector<TKid> Kids;
    std::array<Handle, std::size(kInherited)> Own;
};

TTreeNode ReadNode(QPDF &aPdf, Handle aNode) {
    TTreeNode node;
    for (size_t i = 0; i < node.Own.size(); ++i) {
        node.Own[i] = Handle::newNull();
        Handle own = aNode.getKey(kInherited[i]);
        if (!Counts(kInherited[i], own)) continue;
        // what pages inherit and is no single value: one object for all of them
        if (!own.isIndirect() && !own.isScalar()) {
            own = aPdf.makeIndirectObject(own);
            aNode.replaceKey(kInherited[i], own);
        }
        node.Own[i] = own;
    }
    Handle kids = aNode.getKey("/Kids");
    for (int i = 0; kids.isArray() && i < kids.getArrayNItems(); ++i) {
        Handle kid = kids.getArrayItem(i);
        if (!kid.isDictionary()) continue;
        node.Kids.push_back({kid, kid.isIndirect() ? kid.getObjGen().getObj() : -1,
                             kid.getKey("/Type").isNameAndEquals("/Page") || !kid.hasKey("/Kids")});
    }
    return node;
}

std::vector<TTreePage> TreePages(QPDF &aPdf, Handle aTop, bool &aNodeLeftOut) {
    std::map<QPDFObjGen, TTreeNode> read;
    std::deque<TTreeNode> direct;
    const auto node = [&](Handle aNode) -> TTreeNode & {
        if (!aNode.isIndirect()) return direct.emplace_back(ReadNode(aPdf, aNode));
        const auto known = read.find(aNode.getObjGen());
        if (known != read.end()) return known->second;
        return read.emplace(aNode.getObjGen(), ReadNode(aPdf, aNode)).first->second;
    };
    struct TLevel {
        TTreeNode *Node;
        int Number;
        size_t Next;
        std::array<Handle, std::size(kInherited)> Inherited;
    };
    const auto level = [&](Handle aNode, const TLevel *aAbove) {
        TLevel made{&node(aNode), aNode.isIndirect() ? aNode.getObjGen().getObj() : -1, 0, {}};
        for (size_t i = 0; i < made.Inherited.size(); ++i)
            made.Inherited[i] = !made.Node->Own[i].isNull() ? made.Node->Own[i]
                                : aAbove                    ? aAbove->Inherited[i]
                                                            : Handle::newNull();
        return made;
    };
    std::vector<TTreePage> pages;
    std::vector<TLevel> path{level(aTop, nullptr)};
    qint64 looked = 0;
    while (!path.empty()) {
        TLevel &at = path.back();
        if (at.Next >= at.Node->Kids.size()) {
            path.pop_back();
            continue;
        }
        if (++looked > kMostTreeKids) throw ETreeUnreadable();
        const TTreeNode::TKid &kid = at.Node->Kids[at.Next++];
        // Poppler takes a node of the way down by its number alone
        if (kid.Number >= 0 && std::any_of(path.begin(), path.end(),
                                           [&](const TLevel &aLevel) { return aLevel.Number == kid.Number; })) {
            aNodeLeftOut = true;
        } else if (kid.Page) {
            pages.push_back({kid.Kid, at.Inherited});
        } else if (path.size() >= size_t(kMaxTreeDepth)) {
            aNodeLeftOut = true;
        } else {
            path.push_back(level(kid.Kid, &at));
        }
    }
    return pages;
}

// Makes the page tree flat (pdfrender/pdfread.h); the pages in order. Raises
// ETreeUnreadable where the tree cannot be walked, or only nodes left out
// lead to pages.
std::vector<Handle> FlattenPages(QPDF &aPdf) {
    Handle catalog = aPdf.getRoot();
    Handle top = TreeRoot(catalog);
    std::vector<TTreePage> found;
    try {
        bool nodeLeftOut = false;
        if (IsNode(top)) found = TreePages(aPdf, top, nodeLeftOut);
        // a tree of no pages but for the nodes left out leads nowhere
        if (found.empty() && nodeLeftOut) throw ETreeUnreadable();
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const ETreeUnreadable &) {
        throw;
    } catch (const std::exception &) {
        throw ETreeUnreadable();
    }
    // a page met again (or of no object of its own) is a copy of it as the
    // file holds it, made before any takes what it inherits
    std::vector<Handle> pages;
    std::set<QPDFObjGen> taken;
    for (TTreePage &page : found)
        pages.push_back(page.Page.isIndirect() && taken.insert(page.Page.getObjGen()).second
                            ? page.Page
                            : aPdf.makeIndirectObject(page.Page.shallowCopy()));
    Handle tree = aPdf.makeIndirectObject(Handle::newDictionary());
    for (size_t i = 0; i < pages.size(); ++i) {
        Handle page = pages[i];
        for (size_t k = 0; k < std::size(kInherited); ++k)
            if (!Counts(kInherited[k], page.getKey(kInherited[k])) && !found[i].Inherited[k].isNull())
                page.replaceKey(kInherited[k], found[i].Inherited[k]);
        page.replaceKey("/Type", Handle::newName("/Page"));
        page.replaceKey("/Parent", tree);
        page.removeKey("/Kids");
    }
    tree.replaceKey("/Type", Handle::newName("/Pages"));
    tree.replaceKey("/Kids", Handle::newArray(pages));
    tree.replaceKey("/Count", Handle::newInteger(qint64(pages.size())));
    catalog.replaceKey("/Pages", tree);
    aPdf.updateAllPagesCache();
    return pages;
}

std::string Compressed(const std::string &aData) {
    Pl_Buffer buffer("Inhalt");
    Pl_Flate flate("Inhalt", &buffer, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char *>(aData.data()), aData.size());
    flate.finish();
    const std::shared_ptr<Buffer> data = buffer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
}

// A content stream of aData, compressed.
Handle ContentStream(QPDF &aPdf, const std::string &aData) {
    Handle stream = Handle::newStream(&aPdf);
    stream.replaceStreamData(Compressed(aData), Handle::newName("/FlateDecode"), Handle::newNull());
    return stream;
}

// An inline image as qpdf's tokenizer finds it in content: where its
// operation begins (BI) and ends (after EI), its dictionary's tokens, its data.
struct TInline {
    size_t Begin, End;
    std::string Dictionary, Data;
};

// The inline images of content, and every name it uses. (POPPLER.md)
std::vector<TInline> InlineImages(const std::string &aData, std::set<std::string> &aNames) {
    Buffer buffer(reinterpret_cast<unsigned char *>(const_cast<char *>(aData.data())), aData.size());
    const auto input = std::make_shared<BufferInputSource>("Inhalt", &buffer, false);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    std::vector<TInline> images;
    const auto next = [&] { return tokenizer.readToken(input, "Inhalt", true); };
    const auto word = [](const QPDFTokenizer::Token &aToken, const char *aWord) {
        return aToken.getType() == QPDFTokenizer::tt_word && aToken.getValue() == aWord;
    };
    for (QPDFTokenizer::Token token = next(); token.getType() != QPDFTokenizer::tt_eof; token = next()) {
        if (token.getType() == QPDFTokenizer::tt_name) aNames.insert(token.getValue());
        if (!word(token, "BI")) continue;
        TInline image{size_t(input->getLastOffset()), 0, {}, {}};
        for (token = next(); token.getType() != QPDFTokenizer::tt_eof && !word(token, "ID"); token = next()) {
            if (token.getType() == QPDFTokenizer::tt_name) aNames.insert(token.getValue());
            image.Dictionary += token.getRawValue() + ' ';
        }
        // the one character after ID is read past, as every reader does
        char after = 0;
        if (token.getType() == QPDFTokenizer::tt_eof || input->read(&after, 1) != 1) break;
        tokenizer.expectInlineImage(input);
        const QPDFTokenizer::Token data = next();
        // no EI: the rest stays as it is
        if (data.getType() != QPDFTokenizer::tt_inline_image) break;
        if (!word(next(), "EI")) continue;
        image.End = size_t(input->tell());
        image.Data = data.getValue();
        images.push_back(std::move(image));
    }
    return images;
}

// The standard name of an abbreviated one; the name itself otherwise.
std::string Unabbreviated(const std::string &aName, const std::map<std::string, std::string> &aNames) {
    const auto found = aNames.find(aName);
    return found == aNames.end() ? aName : found->second;
}

const std::map<std::string, std::string> &DeviceSpaces() {
    static const std::map<std::string, std::string> names = {
        {"/G", "/DeviceGray"}, {"/RGB", "/DeviceRGB"}, {"/CMYK", "/DeviceCMYK"}, {"/I", "/Indexed"}};
    return names;
}

// An inline image's colour space as an image object's: a name looked up in
// the resources of its content, as Poppler looks it up, abbreviations
// written out; nothing for a name of neither kind. (POPPLER.md)
std::optional<Handle> ImageColorSpace(Handle aValue, Handle aColorSpaces) {
    if (aValue.isName()) {
        const std::string name = aValue.getName();
        if (aColorSpaces.isDictionary() && !aColorSpaces.getKey(name).isNull()) return aColorSpaces.getKey(name);
        const std::string device = Unabbreviated(name, DeviceSpaces());
        if (device == "/DeviceGray" || device == "/DeviceRGB" || device == "/DeviceCMYK")
            return Handle::newName(device);
        return std::nullopt;
    }
    if (!aValue.isArray()) return aValue;
    std::vector<Handle> items = aValue.getArrayAsVector();
    // the family, and an indexed space's base
    for (size_t i = 0; i < std::min<size_t>(items.size(), 2); ++i)
        if (items[i].isName()) items[i] = Handle::newName(Unabbreviated(items[i].getName(), DeviceSpaces()));
    return Handle::newArray(items);
}

// An inline image's filter as an image object's: abbreviations written out.
Handle ImageFilter(Handle aValue) {
    static const std::map<std::string, std::string> names = {
        {"/AHx", "/ASCIIHexDecode"}, {"/A85", "/ASCII85Decode"},   {"/LZW", "/LZWDecode"}, {"/Fl", "/FlateDecode"},
        {"/RL", "/RunLengthDecode"}, {"/CCF", "/CCITTFaxDecode"}, {"/DCT", "/DCTDecode"}};
    if (aValue.isName()) return Handle::newName(Unabbreviated(aValue.getName(), names));
    if (!aValue.isArray()) return aValue;
    std::vector<Handle> items = aValue.getArrayAsVector();
    for (Handle &item : items)
        if (item.isName()) item = Handle::newName(Unabbreviated(item.getName(), names));
    return Handle::newArray(items);
}

// The image object of an inline image, its colour space looked up in
// aColorSpaces; nothing where its dictionary cannot be read or its colour
// space not found there. (POPPLER.md)
std::optional<Handle> ImageObject(QPDF &aPdf, const TInline &aImage, Handle aColorSpaces) {
    Handle dictionary;
    try {
        dictionary = Handle::parse("<< " + aImage.Dictionary + ">>");
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!dictionary.isDictionary()) return std::nullopt;
    static const std::map<std::string, std::string> keys = {
        {"/BPC", "/BitsPerComponent"}, {"/CS", "/ColorSpace"}, {"/D", "/Decode"},      {"/DP", "/DecodeParms"},
        {"/F", "/Filter"},             {"/H", "/Height"},      {"/IM", "/ImageMask"}, {"/I", "/Interpolate"},
        {"/W", "/Width"},              {"/L", "/Length"}};
    Handle own = Handle::newDictionary();
    own.replaceKey("/Type", Handle::newName("/XObject"));
    own.replaceKey("/Subtype", Handle::newName("/Image"));
    Handle filter = Handle::newNull(), parameters = Handle::newNull();
    for (const std::string &key : dictionary.getKeys()) {
        const std::string name = Unabbreviated(key, keys);
        // Poppler takes the standard key before the abbreviated one
        if (name != key && dictionary.hasKey(name)) continue;
        Handle value = dictionary.getKey(key);
        if (name == "/Length") continue;
        if (name == "/Filter") {
            filter = ImageFilter(value);
        } else if (name == "/DecodeParms") {
            parameters = value;
        } else if (name == "/ColorSpace") {
            const std::optional<Handle> space = ImageColorSpace(value, aColorSpaces);
            if (!space) return std::nullopt;
            own.replaceKey(name, *space);
        } else {
            own.replaceKey(name, value);
        }
    }
    Handle image = Handle::newStream(&aPdf);
    for (const std::string &key : own.getKeys()) image.getDict().replaceKey(key, own.getKey(key));
    // the data as they stand, in the encoding the filters say; unfiltered, compressed
    if (filter.isNull())
        image.replaceStreamData(Compressed(aImage.Data), Handle::newName("/FlateDecode"), Handle::newNull());
    else
        image.replaceStreamData(aImage.Data, filter, parameters);
    return image;
}

// The /XObject dictionary of aOwner's resources (a page's dictionary, or a
// form's stream dictionary) that the images of its content go into: copies of
// its own, which others may share, or new ones.
Handle OwnXObjects(Handle aOwner) {
    Handle resources = aOwner.getKey("/Resources");
    resources = resources.isDictionary() ? resources.shallowCopy() : Handle::newDictionary();
    aOwner.replaceKey("/Resources", resources);
    Handle xobjects = resources.getKey("/XObject");
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : Handle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    return xobjects;
}

// ---- streams the screen decodes otherwise than qpdf
//
// The screen decodes each stream of the PDF as read with Poppler, the copy
// with qpdf, a printer with a reader of its own. Where they may part (data
// that break off, a filter qpdf does not decode, filters or parameters each
// reads its own way), a content stream and an image's data go in as Poppler
// decoded them.

// Takes the bytes qpdf decodes and compares them with Poppler's (when
// given), up to the most asked for (all when negative); stops qpdf once they
// differ or reach it.
class TAlike final : public Pipeline {
public:
    TAlike(TPopplerStream *aPoppler, qint64 aMost, QPDF *aOwner)
        : Pipeline("Vergleich", nullptr), fPoppler(aPoppler), fMost(aMost), fOwner(aOwner),
          fWarnings(aOwner ? aOwner->numWarnings() : 0) {}
    void write(unsigned char const *aData, size_t aLength) override {
        // what qpdf passes on after it was stopped
        if (fReached || !fSame) return;
        if (fMost >= 0) aLength = size_t(std::min<qint64>(qint64(aLength), fMost - fCount));
        for (size_t done = 0; fPoppler && done < aLength;) {
            const size_t chunk = std::min(aLength - done, kChunk);
            fBuffer.resize(std::max(fBuffer.size(), chunk));
            if (fPoppler->Read(fBuffer.data(), chunk) != chunk || std::memcmp(fBuffer.data(), aData + done, chunk)) {
                fSame = false;
                throw EStop();
            }
            done += chunk;
        }
        fCount += qint64(aLength);
        if (fMost >= 0 && fCount >= fMost) {
            fReached = true;
            fCleanAtReach = !fOwner || fOwner->numWarnings() == fWarnings;
            throw EStop();
        }
    }
    void finish() override {}
    // Whether every byte so far was alike; whether the most asked for were, with no warning of qpdf's before.
    bool Same() const { return fSame; }
    bool Reached() const { return fReached && fCleanAtReach; }
    bool Clean() const { return !fOwner || fOwner->numWarnings() == fWarnings; }

private:
    class EStop : public std::runtime_error {
    public:
        EStop() : std::runtime_error("verglichen") {}
    };
    static constexpr size_t kChunk = 1 << 16;
    TPopplerStream *const fPoppler;
    const qint64 fMost;
    QPDF *const fOwner;
    const size_t fWarnings;
    std::vector<unsigned char> fBuffer;
    qint64 fCount = 0;
    bool fSame = true, fReached = false, fCleanAtReach = false;
};

// Whether qpdf decodes the stream cleanly to the bytes Poppler decodes (any
// bytes without aPoppler), up to aMost of them (all when negative: then both
// end there).
bool ReadAlike(Handle aStream, TPopplerStream *aPoppler, qint64 aMost) {
    bool filterable = false;
    aStream.pipeStreamData(nullptr, &filterable, 0, qpdf_dl_specialized, true, false);
    if (!filterable) return false;
    TAlike alike(aPoppler, aMost, aStream.getOwningQPDF());
    bool done = false;
    try {
        done = aStream.pipeStreamData(&alike, nullptr, 0, qpdf_dl_specialized, false, false);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        done = false;
    }
    if (!alike.Same()) return false;
    if (aMost >= 0) return alike.Reached();
    unsigned char more = 0;
    return done && alike.Clean() && (!aPoppler || aPoppler->Read(&more, 1) == 0);
}

// Whether the dictionary names its filters as every reader reads them: none,
// a name, or an array of names, and nothing Poppler takes in their place. (POPPLER.md)
bool FiltersNamed(Handle aDictionary) {
    Handle filter = aDictionary.getKey("/Filter");
    if (filter.isNull()) return !aDictionary.hasKey("/F");
    if (filter.isArray()) {
        for (int i = 0; i < filter.getArrayNItems(); ++i)
            if (!filter.getArrayItem(i).isName()) return false;
        return aDictionary.getKey("/DecodeParms").isNull() ? !aDictionary.hasKey("/DP") : true;
    }
    return filter.isName() && (aDictionary.getKey("/DecodeParms").isNull() ? !aDictionary.hasKey("/DP") : true);
}

// Whether lossless filters' parameters are ones every reader takes alike:
// none, or a PNG or TIFF predictor of whole numbers of up to 32 colours of
// 1 to 16 bits, LZW's early change 0 or 1 (Poppler's StreamPredictor takes
// them all), in a dictionary for one filter, in an array for an array of
// them. (POPPLER.md)
bool PlainParameters(Handle aDictionary) {
    const auto plain = [](Handle aParameters) {
        if (aParameters.isNull()) return true;
        if (!aParameters.isDictionary()) return false;
        const auto in = [&](const char *aKey, std::initializer_list<long long> aValues) {
            Handle value = aParameters.getKey(aKey);
            return value.isNull() ||
                   (value.isInteger() &&
                    std::find(aValues.begin(), aValues.end(), value.getIntValue()) != aValues.end());
        };
        Handle colors = aParameters.getKey("/Colors"), columns = aParameters.getKey("/Columns");
        return in("/Predictor", {1, 2, 10, 11, 12, 13, 14, 15}) && in("/BitsPerComponent", {1, 2, 4, 8, 16}) &&
               in("/EarlyChange", {0, 1}) &&
               (colors.isNull() || (colors.isInteger() && colors.getIntValue() >= 1 && colors.getIntValue() <= 32)) &&
               (columns.isNull() ||
                (columns.isInteger() && columns.getIntValue() >= 1 && columns.getIntValue() <= (1 << 20)));
    };
    Handle filter = aDictionary.getKey("/Filter"), parameters = aDictionary.getKey("/DecodeParms");
    if (parameters.isNull()) return true;
    if (!filter.isArray()) return plain(parameters);
    if (!parameters.isArray() || parameters.getArrayNItems() != filter.getArrayNItems()) return false;
    for (int i = 0; i < parameters.getArrayNItems(); ++i)
        if (!plain(parameters.getArrayItem(i))) return false;
    return true;
}

// The parameters Poppler gives the last of a stream's filters (Stream::addFilters). (POPPLER.md)
Handle LastParameters(Handle aDictionary) {
    Handle filter = aDictionary.getKey("/Filter");
    if (filter.isNull()) filter = aDictionary.getKey("/F");
    Handle parameters = aDictionary.getKey("/DecodeParms");
    if (parameters.isNull()) parameters = aDictionary.getKey("/DP");
    if (filter.isArray())
        return parameters.isArray() ? parameters.getArrayItem(filter.getArrayNItems() - 1) : Handle::newNull();
    return parameters;
}

// Passes bytes on, counting them against the most that may be made; raises
// EPdfTooLarge beyond it.
class TBounded final : public Pipeline {
public:
    TBounded(Pipeline *aNext, qint64 &aLeft) : Pipeline("Umfang", aNext), fLeft(aLeft) {}
    void write(unsigned char const *aData, size_t aLength) override {
        fLeft -= qint64(aLength);
        if (fLeft < 0) throw EPdfTooLarge();
        getNext()->write(aData, aLength);
    }
    void finish() override { getNext()->finish(); }

private:
    qint64 &fLeft;
};

// Writes content streams and images' data that the screen may decode
// otherwise than qpdf or a printer as Poppler decodes them; together at most
// the most the PDF as read may hold (beyond it raises EPdfTooLarge). (POPPLER.md)
class TDecodedAsShown {
public:
    // aMaxImagePixels: images of more pixels, which the check does not let
    // be drawn, stay as they are (with none, those of more bytes than the
    // most the PDF as read may hold).
    TDecodedAsShown(QPDF &aPdf, qint64 aMaxBytes, qint64 aMaxImagePixels)
        : fPdf(aPdf), fMaxBytes(aMaxBytes), fMaxImagePixels(aMaxImagePixels), fLeft(aMaxBytes) {}

    // The content of the pages, and of every form, tiling pattern, Type 3
    // glyph and soft mask, that qpdf does not decode cleanly to what Poppler
    // decodes.
    void Contents(const std::vector<Handle> &aPages) {
        for (Handle page : aPages) {
            Handle contents = page.getKey("/Contents");
            if (contents.isStream()) fContents.insert(contents.getObjGen());
            for (int i = 0; contents.isArray() && i < contents.getArrayNItems(); ++i)
                if (contents.getArrayItem(i).isStream()) fContents.insert(contents.getArrayItem(i).getObjGen());
        }
        for (Handle object : fPdf.getAllObjects()) {
            if (object.isStream()) {
                Handle dictionary = object.getDict();
                Handle patternType = dictionary.getKey("/PatternType");
                if (dictionary.getKey("/Subtype").isNameAndEquals("/Form") ||
                    (patternType.isInteger() && patternType.getIntValue() == 1))
                    fContents.insert(object.getObjGen());
            }
            AddHeldContent(object.isStream() ? object.getDict() : object);
        }
        for (const QPDFObjGen &content : fContents)
            Guarded([&] {
                Handle stream = fPdf.getObjectByObjGen(content);
                TPopplerStream poppler(stream);
                if (Plain(stream, poppler.Filters()) && ReadAlike(stream, nullptr, -1)) return;
                if (!FiltersNamed(stream.getDict()) || !ReadAlike(stream, &poppler, -1))
                    WriteDecoded(stream, poppler, -1);
            });
    }

    // The data of every image (and its masks) that a reader could decode
    // otherwise than Poppler: lossless data that break off or end before
    // the rows Poppler reads, filters or parameters qpdf reads otherwise.
    // JPEG, JPEG 2000 and JBIG2 data stay as they are, as do CCITT data that
    // give every row; filters before them are decoded.
    void Images() {
        std::set<QPDFObjGen> images;
        for (Handle object : fPdf.getAllObjects()) {
            if (!object.isStream() || fContents.count(object.getObjGen())) continue;
            Handle dictionary = object.getDict();
            if (!dictionary.getKey("/Subtype").isNameAndEquals("/Image")) continue;
            images.insert(object.getObjGen());
            for (const char *mask : {"/SMask", "/Mask"})
                if (dictionary.getKey(mask).isStream() && !fContents.count(dictionary.getKey(mask).getObjGen()))
                    images.insert(dictionary.getKey(mask).getObjGen());
        }
        for (const QPDFObjGen &image : images) Guarded([&] { Image(fPdf.getObjectByObjGen(image)); });
    }

private:
    // A stream qpdf cannot give the data of stays as it is.
    static void Guarded(const std::function<void()> &aWork) {
        try {
            aWork();
        } catch (const std::bad_alloc &) {
            throw;
        } catch (const EPdfTooLarge &) {
            throw;
        } catch (const std::exception &) {
        }
    }

    // The glyphs of a Type 3 font and the group of a soft mask (drawn
    // whatever its subtype) anywhere in the object, as content. (POPPLER.md)
    void AddHeldContent(Handle aObject) {
        std::vector<Handle> items{aObject};
        while (!items.empty()) {
            Handle item = items.back();
            items.pop_back();
            if (item.isArray()) {
                for (const Handle &element : item.getArrayAsVector())
                    if (!element.isIndirect()) items.push_back(element);
                continue;
            }
            if (!item.isDictionary()) continue;
            if (item.getKey("/Subtype").isNameAndEquals("/Type3")) {
                Handle glyphs = item.getKey("/CharProcs");
                for (const std::string &key : glyphs.isDictionary() ? glyphs.getKeys() : std::set<std::string>())
                    if (glyphs.getKey(key).isStream()) fContents.insert(glyphs.getKey(key).getObjGen());
            }
            Handle mask = item.getKey("/S");
            if ((mask.isNameAndEquals("/Luminosity") || mask.isNameAndEquals("/Alpha")) && item.getKey("/G").isStream())
                fContents.insert(item.getKey("/G").getObjGen());
            for (const std::string &key : item.getKeys())
                if (!item.getKey(key).isIndirect()) items.push_back(item.getKey(key));
        }
    }

    void Image(Handle aImage) {
        TPopplerStream poppler(aImage);
        const std::vector<TPopplerFilter> &filters = poppler.Filters();
        const auto codec = [](TPopplerFilter aFilter) {
            return aFilter == TPopplerFilter::Dct || aFilter == TPopplerFilter::Jpx ||
                   aFilter == TPopplerFilter::Jbig2 || aFilter == TPopplerFilter::CcittFax;
        };
        const bool last = !filters.empty() && codec(filters.back());
        const bool earlier = std::any_of(filters.begin(), filters.end() - (last ? 1 : 0), codec);
        Handle dictionary = aImage.getDict();
        if (last && !earlier) {
            // CCITT data that end before every row are taken as the screen read them
            if (filters.back() == TPopplerFilter::CcittFax) {
                const std::optional<long long> bytes = Drawn(aImage);
                if (!bytes) return;
                if (!GivesAtLeast(poppler, *bytes)) return WriteDecoded(aImage, poppler, *bytes);
            }
            if (filters.size() > 1 || !dictionary.getKey("/Filter").isName() ||
                (!dictionary.getKey("/DecodeParms").isNull() && !dictionary.getKey("/DecodeParms").isDictionary()) ||
                (dictionary.getKey("/DecodeParms").isNull() && dictionary.hasKey("/DP")))
                WriteCodecData(aImage, filters.back());
            return;
        }
        const std::optional<long long> bytes = Drawn(aImage);
        if (!bytes) return;
        if (Plain(aImage, filters) && ReadAlike(aImage, nullptr, *bytes)) return;
        if (!FiltersNamed(dictionary) || earlier || !ReadAlike(aImage, &poppler, *bytes))
            WriteDecoded(aImage, poppler, *bytes);
    }

    // Whether the stream's data are of lossless filters every reader takes
    // alike with their parameters: where qpdf decodes such data cleanly they
    // are whole, and whole they decode alike in every reader (so Poppler's
    // decoders, slower than qpdf's, are not asked). (POPPLER.md)
    static bool Plain(Handle aStream, const std::vector<TPopplerFilter> &aFilters) {
        Handle dictionary = aStream.getDict();
        return FiltersNamed(dictionary) && PlainParameters(dictionary) &&
               std::all_of(aFilters.begin(), aFilters.end(), [](TPopplerFilter aFilter) {
                   return aFilter == TPopplerFilter::AsciiHex || aFilter == TPopplerFilter::Ascii85 ||
                          aFilter == TPopplerFilter::Lzw || aFilter == TPopplerFilter::RunLength ||
                          aFilter == TPopplerFilter::Flate;
               });
    }

    // The bytes Poppler reads of the image; nothing for one it draws nothing
    // of, or one beyond the bound, which stay as they are.
    std::optional<long long> Drawn(Handle aImage) const {
        const std::optional<TPopplerImage> image = PopplerImageBytes(aImage);
        if (!image || (fMaxImagePixels >= 0 ? image->Pixels > fMaxImagePixels : image->Bytes > fMaxBytes))
            return std::nullopt;
        return image->Bytes;
    }

    static bool GivesAtLeast(TPopplerStream &aPoppler, long long aBytes) {
        std::vector<unsigned char> buffer(1 << 16);
        aPoppler.Rewind();
        for (long long left = aBytes; left > 0;) {
            const size_t chunk = size_t(std::min<long long>(left, qint64(buffer.size())));
            if (aPoppler.Read(buffer.data(), chunk) != chunk) return false;
            left -= qint64(chunk);
        }
        return true;
    }

    // The stream's data as Poppler decodes them (aMost bytes, those it does
    // not give 0xFF, as Poppler reads missing image data; all when
    // negative), compressed. (POPPLER.md)
    void WriteDecoded(Handle aStream, TPopplerStream &aPoppler, qint64 aMost) {
        Pl_Buffer buffer("Daten");
        TBounded bounded(&buffer, fLeft);
        Pl_Flate flate("Daten", &bounded, Pl_Flate::a_deflate);
        std::vector<unsigned char> chunk(1 << 16);
        aPoppler.Rewind();
        qint64 written = 0;
        while (aMost < 0 || written < aMost) {
            const size_t wanted =
                aMost < 0 ? chunk.size() : size_t(std::min<qint64>(aMost - written, qint64(chunk.size())));
            const size_t read = aPoppler.Read(chunk.data(), wanted);
            if (read == 0) break;
            flate.write(chunk.data(), read);
            written += qint64(read);
        }
        std::fill(chunk.begin(), chunk.end(), 0xFF);
        for (; aMost >= 0 && written < aMost; written += qint64(chunk.size())) {
            const size_t missing = size_t(std::min<qint64>(aMost - written, qint64(chunk.size())));
            flate.write(chunk.data(), missing);
        }
        flate.finish();
        Replace(aStream, buffer.getBufferSharedPointer(), Handle::newName("/FlateDecode"), Handle::newNull());
    }

    // The data a JPEG, JPEG 2000, JBIG2 or CCITT image's last filter reads,
    // as Poppler's filters before it decode them, under that filter alone
    // with the parameters Poppler gives it. (POPPLER.md)
    void WriteCodecData(Handle aImage, TPopplerFilter aFilter) {
        static const std::map<TPopplerFilter, std::string> names = {{TPopplerFilter::Dct, "/DCTDecode"},
                                                                   {TPopplerFilter::Jpx, "/JPXDecode"},
                                                                   {TPopplerFilter::Jbig2, "/JBIG2Decode"},
                                                                   {TPopplerFilter::CcittFax, "/CCITTFaxDecode"}};
        Handle parameters = LastParameters(aImage.getDict());
        if (!parameters.isDictionary()) parameters = Handle::newNull();
        Pl_Buffer buffer("Daten");
        TBounded bounded(&buffer, fLeft);
        TPopplerStream before(aImage, true);
        std::vector<unsigned char> chunk(1 << 16);
        for (size_t read; (read = before.Read(chunk.data(), chunk.size())) > 0;) bounded.write(chunk.data(), read);
        bounded.finish();
        Replace(aImage, buffer.getBufferSharedPointer(), Handle::newName(names.at(aFilter)), parameters);
    }

    // New data in the encoding the filter says; nothing else in the
    // dictionary names a filter or a file the data would come from.
    static void Replace(Handle aStream, const std::shared_ptr<Buffer> &aData, Handle aFilter, Handle aParameters) {
        aStream.replaceStreamData(aData, aFilter, aParameters);
        Handle dictionary = aStream.getDict();
        for (const char *key : {"/F", "/FFilter", "/FDecodeParms", "/DP", "/DL"}) dictionary.removeKey(key);
    }

    QPDF &fPdf;
    const qint64 fMaxBytes, fMaxImagePixels;
    qint64 fLeft;
    std::set<QPDFObjGen> fContents;
};

// What the content of the page or forms is made into.
class TContentReader {
public:
    explicit TContentReader(QPDF &aPdf) : fPdf(aPdf) {}

    // Joins the page's content array into one stream. (POPPLER.md)
    void Join(Handle aPage) {
        Handle contents = aPage.getKey("/Contents");
        if (!contents.isArray()) return;
        std::vector<QPDFObjGen> parts;
        for (int i = 0; i < contents.getArrayNItems(); ++i) {
            Handle part = contents.getArrayItem(i);
            if (!part.isStream()) return;
            parts.push_back(part.getObjGen());
        }
        if (parts.size() == 1) {
            aPage.replaceKey("/Contents", contents.getArrayItem(0));
            return;
        }
        auto joined = fJoined.find(parts);
        if (joined == fJoined.end()) {
            std::string data;
            for (int i = 0; i < contents.getArrayNItems(); ++i) {
                if (i > 0) data += '\n';
                std::optional<std::string> part;
                PdfContentData(contents.getArrayItem(i), part);
                if (part) data += *part;
            }
            joined = fJoined.emplace(parts, ContentStream(fPdf, data)).first;
        }
        aPage.replaceKey("/Contents", joined->second);
    }

    // The inline images of the page's content and of every form its
    // resources name made image objects; aPageContents: the pages' content
    // streams (a form that is one of them stays as it is).
    void Externalize(Handle aPage, const std::set<QPDFObjGen> &aPageContents) {
        Handle contents = aPage.getKey("/Contents");
        if (contents.isStream())
            Externalize(aPage, contents, [&](const std::string &aData) {
                aPage.replaceKey("/Contents", ContentStream(fPdf, aData));
            });
        std::vector<Handle> resources{aPage.getKey("/Resources")};
        while (!resources.empty()) {
            Handle xobjects = resources.back().isDictionary() ? resources.back().getKey("/XObject") : Handle::newNull();
            resources.pop_back();
            if (!xobjects.isDictionary()) continue;
            for (const std::string &name : xobjects.getKeys()) {
                Handle form = xobjects.getKey(name);
                if (!form.isStream() || !form.getDict().getKey("/Subtype").isNameAndEquals("/Form") ||
                    !fForms.insert(form.getObjGen()).second)
                    continue;
                if (!aPageContents.count(form.getObjGen()))
                    Externalize(form.getDict(), form, [&](const std::string &aData) {
                        form.replaceStreamData(Compressed(aData), Handle::newName("/FlateDecode"), Handle::newNull());
                    });
                resources.push_back(form.getDict().getKey("/Resources"));
            }
        }
    }

    // Whether a name of an image made holds a '#' (read from #23).
    bool MadeNamesWithHash() const { return fNamesWithHash; }

private:
    // The inline images of aContent made image objects in aOwner's
    // resources; aReplace takes the content that draws them instead.
    void Externalize(Handle aOwner, Handle aContent, const std::function<void(const std::string &)> &aReplace) {
        std::optional<std::string> data;
        // content whose data breaks off stays as it is
        if (!PdfContentData(aContent, data) || !data || data->find("ID") == std::string::npos) return;
        std::set<std::string> names;
        const std::vector<TInline> images = InlineImages(*data, names);
        Handle resources = aOwner.getKey("/Resources");
        const Handle colorSpaces = resources.isDictionary() ? resources.getKey("/ColorSpace") : Handle::newNull();
        std::optional<Handle> xobjects;
        std::string made;
        size_t from = 0;
        int number = 0;
        for (const TInline &inlineImage : images) {
            const std::optional<Handle> image = ImageObject(fPdf, inlineImage, colorSpaces);
            if (!image) continue;
            if (!xobjects) xobjects = OwnXObjects(aOwner);
            // a name neither the content nor its resources use
            std::string name;
            do
                name = "/VskIn" + std::to_string(++number);
            while (names.count(name) || !xobjects->getKey(name).isNull());
            xobjects->replaceKey(name, *image);
            if (inlineImage.Dictionary.find('#') != std::string::npos) fNamesWithHash = true;
            made.append(*data, from, inlineImage.Begin - from);
            made += name + " Do";
            from = inlineImage.End;
        }
        if (!xobjects) return;
        made.append(*data, from, std::string::npos);
        aReplace(made);
    }

    QPDF &fPdf;
    std::map<std::vector<QPDFObjGen>, Handle> fJoined;
    std::set<QPDFObjGen> fForms;
    bool fNamesWithHash = false;
};

// The dictionaries of a resource dictionary that pages share (its fonts,
// images ...) made objects of their own: Poppler reads a page's resources
// anew for each page, and so reads a name of them only where it is used. (POPPLER.md)
void ShareResourceKinds(QPDF &aPdf, const std::vector<Handle> &aPages) {
    std::set<QPDFObjGen> met, shared;
    for (Handle page : aPages) {
        Handle resources = page.getKey("/Resources");
        if (resources.isIndirect() && resources.isDictionary() && !met.insert(resources.getObjGen()).second)
            shared.insert(resources.getObjGen());
    }
    for (const QPDFObjGen &object : shared) {
        Handle resources = aPdf.getObjectByObjGen(object);
        for (const std::string &key : resources.getKeys()) {
            Handle kind = resources.getKey(key);
            if (kind.isDictionary() && !kind.isIndirect()) resources.replaceKey(key, aPdf.makeIndirectObject(kind));
        }
    }
}

// Opens aBytes as qpdf reads them and does aWork on them: Done, or how that
// failed (a refusal in aRefusal, of aMaxBytes where they would grow beyond it).
TPmxPdfAnswer ReadPdf(QPDF &aPdf, QByteArrayView aBytes, qint64 aMaxBytes, QString &aRefusal,
                      const std::function<void()> &aWork) {
    aRefusal.clear();
    aPdf.setSuppressWarnings(true);
    try {
        aPdf.processMemoryFile("PDF", aBytes.data(), size_t(aBytes.size()), "");
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const QPDFExc &error) {
        return error.getErrorCode() == qpdf_e_password ? TPmxPdfAnswer::Locked : TPmxPdfAnswer::NotPdf;
    } catch (const std::exception &) {
        return TPmxPdfAnswer::NotPdf;
    }
    try {
        aWork();
        return aRefusal.isEmpty() ? TPmxPdfAnswer::Done : TPmxPdfAnswer::Refused;
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const EPdfNoRoom &) {
        throw;
    } catch (const EPdfTooLarge &) {
        aRefusal = QStringLiteral("das PDF würde beim Einlesen größer als %1 MB").arg((aMaxBytes + (1 << 20) - 1) >> 20);
    } catch (const ETreeUnreadable &) {
        aRefusal = QStringLiteral("der Seitenbaum des PDF ist fehlerhaft");
    } catch (const QPDFExc &error) {
        return error.getErrorCode() == qpdf_e_password ? TPmxPdfAnswer::Locked : TPmxPdfAnswer::NotPdf;
    } catch (const std::exception &) {
        return TPmxPdfAnswer::NotPdf;
    }
    return TPmxPdfAnswer::Refused;
}

} // namespace

TPmxPdfAnswer WritePdfAsRead(QByteArrayView aBytes, int aOutput, qint64 aMaxBytes, QString &aRefusal,
                             TPdfReadReach *aReach, qint64 aMaxImagePixels) {
    QPDF pdf;
    return ReadPdf(pdf, aBytes, aMaxBytes, aRefusal, [&] {
        bool namesWithHash = NamesAsRead(pdf);
        const std::vector<Handle> pages = FlattenPages(pdf);
        TDecodedAsShown decoded(pdf, aMaxBytes, aMaxImagePixels);
        decoded.Contents(pages);
        TContentReader reader(pdf);
        for (const Handle &page : pages) reader.Join(page);
        ShareResourceKinds(pdf, pages);
        std::set<QPDFObjGen> contents;
        for (Handle page : pages)
            if (page.getKey("/Contents").isStream()) contents.insert(page.getKey("/Contents").getObjGen());
        for (const Handle &page : pages) {
            try {
                reader.Externalize(page, contents);
            } catch (const std::bad_alloc &) {
                throw;
            } catch (const std::exception &) {
                // content qpdf cannot take apart stays as it is
            }
        }
        decoded.Images();
        if (aReach) CountPdfReach(pages, *aReach);
        namesWithHash = namesWithHash || reader.MadeNamesWithHash();
        QPDFWriter writer(pdf);
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setPreserveEncryption(false);
        writer.setDeterministicID(true);
        WritePdfWithQpdf(pdf, writer, aOutput, aMaxBytes, namesWithHash);
    });
}

TPmxPdfAnswer SurveyPdf(QByteArrayView aBytes, qint64 aMaxImagePixels, qint64 aMostContentBytes,
                        TPmxPdfWorkload &aWorkload, QString &aRefusal) {
    aWorkload = {};
    QPDF pdf;
    return ReadPdf(pdf, aBytes, MaxPdfReadSize(aBytes.size()), aRefusal, [&] {
        // the PDF's own, before the page tree made flat adds its node
        const qint64 objects = qint64(pdf.getObjectCount());
        NamesAsRead(pdf);
        const std::vector<Handle> pages = FlattenPages(pdf);
        if (pages.size() > size_t(kPdfMaxPages)) {
            aRefusal = QStringLiteral("das PDF hat mehr als %1 Seiten").arg(kPdfMaxPages);
            return;
        }
        TPdfReadReach reach;
        CountPdfReach(pages, reach, aMostContentBytes);
        aWorkload.Pages = qint64(pages.size());
        aWorkload.Objects = objects;
        for (const TPmxPdfReach &page : std::as_const(reach.Pages))
            aWorkload.ContentBytes = std::min(aWorkload.ContentBytes + page.ContentBytes, aMostContentBytes);
        // the images the check reads (TDecodedAsShown::Images), masks too
        for (Handle object : pdf.getAllObjects()) {
            if (!object.isStream() || !object.getDict().getKey("/Subtype").isNameAndEquals("/Image")) continue;
            const std::optional<TPopplerImage> image = PopplerImageBytes(object);
            if (image && (aMaxImagePixels < 0 || image->Pixels <= aMaxImagePixels))
                aWorkload.ImageBytes = std::min<qint64>(aWorkload.ImageBytes + image->Bytes, kMostImageBytes);
        }
    });
}
