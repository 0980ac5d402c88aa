#include "pdfrender/pdfread.h"

#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfreach.h"
#include "pdfrender/pdfwrite.h"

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
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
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

// Whether qpdf takes the dictionary for a node of the page tree (not a page).
bool IsNode(Handle aKid) { return aKid.isDictionary() && aKid.hasKey("/Kids"); }

// The node qpdf walks the page tree from: the catalog's /Pages, or where that
// names a node above it (/Parent), the topmost one.
Handle TreeRoot(Handle aCatalog) {
    Handle pages = aCatalog.getKey("/Pages");
    std::set<QPDFObjGen> seen;
    while (pages.isDictionary() && pages.hasKey("/Parent") && seen.insert(pages.getObjGen()).second)
        pages = pages.getKey("/Parent");
    return pages;
}

// What pages take from the nodes above them where they hold none of their own.
constexpr const char *kInherited[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};

// Whether Poppler takes a page's or node's value of an inherited key
// (PageAttrs): resources that are a dictionary, a turn that is an integer, a
// box of four numbers not all 0; else it keeps what the nodes above give.
bool Counts(const std::string &aKey, Handle aValue) {
    if (aKey == "/Resources") return aValue.isDictionary();
    if (aKey == "/Rotate")
        return aValue.isInteger() && aValue.getIntValue() >= std::numeric_limits<int>::min() &&
               aValue.getIntValue() <= std::numeric_limits<int>::max();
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

// The inline images of content, and every name it uses.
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
// written out; nothing for a name of neither kind.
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
// space not found there.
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
    Handle image = Handle::newStream(&aPdf);
    Handle own = image.getDict();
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

// What the content of the page or forms is made into.
class TContentReader {
public:
    explicit TContentReader(QPDF &aPdf) : fPdf(aPdf) {}

    // Joins the page's content array into one stream.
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
};

// The dictionaries of a resource dictionary that pages share (its fonts,
// images ...) made objects of their own: Poppler reads a page's resources
// anew for each page, and so reads a name of them only where it is used.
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

} // namespace

TPmxPdfAnswer WritePdfAsRead(QByteArrayView aBytes, int aOutput, qint64 aMaxBytes, QString &aRefusal,
                             TPdfReadReach *aReach) {
    aRefusal.clear();
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    try {
        pdf.processMemoryFile("PDF", aBytes.data(), size_t(aBytes.size()), "");
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const QPDFExc &error) {
        return error.getErrorCode() == qpdf_e_password ? TPmxPdfAnswer::Locked : TPmxPdfAnswer::NotPdf;
    } catch (const std::exception &) {
        return TPmxPdfAnswer::NotPdf;
    }
    try {
        const std::vector<Handle> pages = FlattenPages(pdf);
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
        if (aReach) CountPdfReach(pages, *aReach);
        QPDFWriter writer(pdf);
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setPreserveEncryption(false);
        writer.setDeterministicID(true);
        WritePdfWithQpdf(writer, aOutput, aMaxBytes);
        return TPmxPdfAnswer::Done;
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
