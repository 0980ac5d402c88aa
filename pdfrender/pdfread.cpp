#include "pdfrender/pdfread.h"

#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfwrite.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <functional>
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

// Page tree nodes deeper than this are left out (qpdf walks the tree
// recursively; no real tree is more than a few levels deep).
constexpr int kMaxTreeDepth = 256;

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

// Leaves out of the tree below aTop what qpdf's walk cannot take, as Poppler
// leaves it out: a kid that is no dictionary, a node named before (a loop,
// or a node that two nodes name: the first one met keeps it), and nodes too
// deep. A node that is no object of its own becomes one (qpdf tells nodes
// apart by their numbers). Whether it left a node out.
bool PruneTree(QPDF &aPdf, Handle aTop) {
    bool nodeLeftOut = false;
    std::set<QPDFObjGen> met{aTop.getObjGen()};
    // the nodes to walk, with their depth
    std::vector<std::pair<Handle, int>> nodes{{aTop, 0}};
    while (!nodes.empty()) {
        auto [node, depth] = nodes.back();
        nodes.pop_back();
        Handle kids = node.getKey("/Kids");
        std::vector<Handle> kept;
        bool changed = !kids.isArray();
        for (int i = 0; kids.isArray() && i < kids.getArrayNItems(); ++i) {
            Handle kid = kids.getArrayItem(i);
            if (!kid.isDictionary()) {
                changed = true;
                continue;
            }
            if (IsNode(kid)) {
                if (!kid.isIndirect()) {
                    kid = aPdf.makeIndirectObject(kid);
                    changed = true;
                }
                if (depth + 1 >= kMaxTreeDepth || !met.insert(kid.getObjGen()).second) {
                    changed = nodeLeftOut = true;
                    continue;
                }
                nodes.push_back({kid, depth + 1});
            }
            kept.push_back(kid);
        }
        if (changed) node.replaceKey("/Kids", Handle::newArray(kept));
    }
    return nodeLeftOut;
}

// Makes the page tree flat (pdfrender/pdfread.h); the pages in order. Raises
// ETreeUnreadable where qpdf cannot walk it, or only nodes it leaves out lead
// to pages.
std::vector<Handle> FlattenPages(QPDF &aPdf) {
    Handle catalog = aPdf.getRoot();
    Handle top = TreeRoot(catalog);
    std::vector<Handle> pages;
    try {
        if (IsNode(top)) {
            if (!top.isIndirect()) top = aPdf.makeIndirectObject(top);
            catalog.replaceKey("/Pages", top);
            const bool nodeLeftOut = PruneTree(aPdf, top);
            QPDFPageDocumentHelper(aPdf).pushInheritedAttributesToPage();
            pages = aPdf.getAllPages();
            // a tree of no pages but for the nodes left out leads nowhere
            if (pages.empty() && nodeLeftOut) throw ETreeUnreadable();
        }
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        throw ETreeUnreadable();
    }
    Handle tree = aPdf.makeIndirectObject(Handle::newDictionary());
    tree.replaceKey("/Type", Handle::newName("/Pages"));
    tree.replaceKey("/Kids", Handle::newArray(pages));
    tree.replaceKey("/Count", Handle::newInteger(qint64(pages.size())));
    for (Handle &page : pages) {
        page.replaceKey("/Type", Handle::newName("/Page"));
        page.replaceKey("/Parent", tree);
    }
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

} // namespace

TPmxPdfAnswer WritePdfAsRead(QByteArrayView aBytes, int aOutput, qint64 aMaxBytes, QString &aRefusal) {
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
