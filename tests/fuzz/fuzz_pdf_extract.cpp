// Reads arbitrary bytes as the PDF worker's check reads them (WritePdfAsRead)
// and copies the pages of what it wrote as the worker copies them for
// printing and PDF output (ExtractPdfPages: qpdf reads them, every page asked
// is cleaned and written), in this process. Whatever the bytes, nothing
// crashes and the sanitizers report nothing; qpdf reads the PDF as read
// without a warning, its page tree flat, Poppler reads as many pages in it
// as qpdf, and qpdf decodes the content of its pages and forms whole to what
// Poppler decodes; when the copy is done, it is a PDF qpdf reads back
// without a warning with one page for each page asked, and none of the
// document's own parts travel with them: the source's catalog and page tree,
// annotations, actions, scripts, forms, embedded files, metadata.
// The walk that counts the images of the pages as read counts the same when
// it is given only the names each page's drawing uses of its resources.
#include "pdfrender/pdfcheck.h"
#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfcompose.h"
#include "pdfrender/pdfdecode.h"
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfread.h"
#include "pdfrender/pdfshown.h"
#include "support/memoryfile.h"

#include <poppler-qt6.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// An input's work stays bounded: a few pages of a few kilobytes (qpdf and
// the cleaner take time and memory in proportion, and the worker's own
// limits, which bound it in the program, are not here).
constexpr size_t kMaxInput = 16 * 1024;
constexpr int kMaxPages = 3;
// The most pixels of images the walk that counts them lets a page draw.
constexpr qint64 kWalkPixels = 16;

[[noreturn]] void Fail(const char *aWhat) {
    std::fprintf(stderr, "fuzz_pdf_extract: %s\n", aWhat);
    std::abort();
}

// Keys only the document around its pages has: none of them is drawn with.
const std::set<std::string> &DocumentKeys() {
    static const std::set<std::string> keys = {
        "/AA",         "/AcroForm", "/Annots", "/Dests",      "/EF",       "/EmbeddedFiles",  "/JS",
        "/JavaScript", "/Metadata", "/Names",  "/OpenAction", "/Outlines", "/StructTreeRoot", "/URI"};
    return keys;
}

const std::set<std::string> &DocumentTypes() {
    static const std::set<std::string> types = {"/Annot",    "/Action", "/Filespec",       "/EmbeddedFile", "/Metadata",
                                                "/Outlines", "/Sig",    "/StructTreeRoot", "/StructElem"};
    return types;
}

// Values of /S that make a dictionary an action.
const std::set<std::string> &ActionTypes() {
    static const std::set<std::string> types = {
        "/GoTo",        "/GoToR",     "/GoToE", "/Launch",     "/Thread",          "/URI",        "/Sound",
        "/Movie",       "/Hide",      "/Named", "/SubmitForm", "/ResetForm",       "/ImportData", "/JavaScript",
        "/SetOCGState", "/Rendition", "/Trans", "/GoTo3DView", "/RichMediaExecute"};
    return types;
}

// What a dictionary is where it is found: the keys of a map of resources
// (fonts, forms, glyphs by name ...) are names the source chose, of any
// spelling; those of any other dictionary are the PDF's own.
enum class Place { Plain, Resources, Map };

// Checks an object of the copy and all it reaches, each object once a place.
void CheckObject(QPDFObjectHandle aObject, Place aPlace, int aDepth, std::set<std::pair<QPDFObjGen, Place>> &aSeen) {
    if (aDepth > 500 || (aObject.isIndirect() && !aSeen.insert({aObject.getObjGen(), aPlace}).second)) return;
    if (aObject.isArray()) {
        for (int i = 0; i < aObject.getArrayNItems(); ++i)
            CheckObject(aObject.getArrayItem(i), Place::Plain, aDepth + 1, aSeen);
        return;
    }
    QPDFObjectHandle dictionary = aObject.isStream() ? aObject.getDict() : aObject;
    if (!dictionary.isDictionary()) return;
    if (aPlace == Place::Plain) {
        QPDFObjectHandle type = dictionary.getKey("/Type"), action = dictionary.getKey("/S");
        if (type.isName() && DocumentTypes().count(type.getName())) Fail("a part of the document travels");
        if (action.isName() && ActionTypes().count(action.getName())) Fail("an action travels");
    }
    for (const std::string &key : dictionary.getKeys()) {
        if (aPlace == Place::Plain && DocumentKeys().count(key))
            Fail(("a key of the document travels: " + key).c_str());
        const Place place = aPlace == Place::Resources                                   ? Place::Map
                            : aPlace == Place::Map                                       ? Place::Plain
                            : key == "/Resources"                                        ? Place::Resources
                            : key == "/CharProcs" || key == "/Colorants" || key == "/FD" ? Place::Map
                                                                                         : Place::Plain;
        CheckObject(dictionary.getKey(key), place, aDepth + 1, aSeen);
    }
}

// The copy: a PDF of one page a page asked, under a catalog and page tree of
// its own, and nothing of the document around the source's pages.
void CheckCopy(const std::string &aCopy, size_t aPages) {
    QPDF copy;
    copy.setSuppressWarnings(true);
    try {
        copy.processMemoryFile("Kopie", aCopy.data(), aCopy.size());
    } catch (const std::exception &) {
        Fail("the copy is no PDF");
    }
    // qpdf reads it as written: every object, nothing repaired
    for (QPDFObjectHandle object : copy.getAllObjects()) object.getTypeCode();
    if (copy.anyWarnings()) Fail("the copy reads with warnings");
    QPDFObjectHandle trailer = copy.getTrailer();
    for (const char *key : {"/Info", "/Encrypt"})
        if (trailer.hasKey(key)) Fail("the trailer has a part of the document");
    QPDFObjectHandle root = trailer.getKey("/Root");
    for (const std::string &key : root.getKeys())
        if (key != "/Type" && key != "/Pages") Fail("the catalog has a part of the document");
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(copy).getAllPages();
    if (pages.size() != aPages) Fail("the copy has not one page a page asked");
    std::set<QPDFObjGen> own{root.getObjGen(), root.getKey("/Pages").getObjGen()};
    for (const QPDFPageObjectHelper &page : pages) own.insert(page.getObjectHandle().getObjGen());
    for (QPDFObjectHandle object : copy.getAllObjects()) {
        QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
        if (dictionary.isDictionary() && !own.count(object.getObjGen())) {
            QPDFObjectHandle type = dictionary.getKey("/Type");
            for (const char *part : {"/Catalog", "/Pages", "/Page"})
                if (type.isNameAndEquals(part)) Fail("a catalog, page tree or page of the source travels");
        }
    }
    std::set<std::pair<QPDFObjGen, Place>> seen;
    CheckObject(trailer, Place::Plain, 0, seen);
}

// The PDF as read: its pages right under the root of its page tree, as many
// as Poppler reads in it.
void CheckRead(const QByteArray &aRead) {
    QPDF read;
    read.setSuppressWarnings(true);
    try {
        read.processMemoryFile("Gelesen", aRead.constData(), size_t(aRead.size()));
    } catch (const std::exception &) {
        Fail("the PDF as read is no PDF");
    }
    // qpdf reads it as written, nothing repaired
    for (QPDFObjectHandle object : read.getAllObjects()) object.getTypeCode();
    if (read.anyWarnings()) Fail("the PDF as read reads with warnings");
    QPDFObjectHandle root = read.getRoot().getKey("/Pages");
    QPDFObjectHandle kids = root.getKey("/Kids");
    if (!kids.isArray() || root.getKey("/Count").getIntValue() != kids.getArrayNItems())
        Fail("the page tree as read has no kids or a count of others");
    for (int i = 0; i < kids.getArrayNItems(); ++i) {
        QPDFObjectHandle page = kids.getArrayItem(i);
        if (!page.isDictionary() || !page.getKey("/Type").isNameAndEquals("/Page") ||
            page.getKey("/Parent").getObjGen() != root.getObjGen())
            Fail("the page tree as read is not flat");
    }
    const TPdfShown shown(aRead);
    if (shown.Valid() && shown.PageCount() != kids.getArrayNItems()) Fail("Poppler reads other pages than qpdf");
    // the content of pages and forms: qpdf decodes it whole to what Poppler decodes
    std::vector<QPDFObjectHandle> contents;
    for (int i = 0; i < kids.getArrayNItems(); ++i) {
        QPDFObjectHandle content = kids.getArrayItem(i).getKey("/Contents");
        if (content.isStream()) contents.push_back(content);
    }
    for (QPDFObjectHandle object : read.getAllObjects())
        if (object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
            contents.push_back(object);
    for (QPDFObjectHandle content : contents) {
        std::optional<std::string> data;
        if (!PdfContentData(content, data) || !data) Fail("qpdf does not decode content of the PDF as read whole");
        TPopplerStream poppler(content);
        std::string decoded(data->size() + 1, '\0');
        decoded.resize(poppler.Read(reinterpret_cast<unsigned char *>(decoded.data()), decoded.size()));
        if (decoded != *data) Fail("qpdf and Poppler decode content of the PDF as read apart");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Poppler's global parameters live as long as a document of its own, as in the worker
    static const std::unique_ptr<Poppler::Document> poppler = OpenPdfForDrawing(
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] "
        "/Count 1 >> endobj\n3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >> endobj\ntrailer << "
        "/Root 1 0 R >>\n%%EOF\n");
    if (!poppler) Fail("Poppler is not set up");
    if (size > kMaxInput) return 0;
    const QByteArray source(reinterpret_cast<const char *>(data), qsizetype(size));

    // the PDF as the check reads it, which the worker copies pages out of
    const int readFile = memfd_create("gelesen", MFD_CLOEXEC);
    if (readFile < 0) Fail("no memory file");
    QString refusal;
    TPdfReadReach reach;
    const TPmxPdfAnswer answer = WritePdfAsRead(source, readFile, MaxPdfReadSize(source.size()), refusal, &reach);
    const std::optional<QByteArray> asRead = MemoryFileContent(readFile);
    close(readFile);
    if (answer != TPmxPdfAnswer::Done) return 0;
    if (!asRead) Fail("the PDF as read cannot be read");
    const QByteArray &bytes = *asRead;
    CheckRead(bytes);
    // images of more than a few pixels are refused, so that the walk's count shows
    if (PdfDrawRefusal(bytes, kWalkPixels, reach.Names) != PdfDrawRefusal(bytes, kWalkPixels))
        Fail("the image walk counts otherwise with the names each page uses");

    // every page up to a few, and the first once more (what pages share is written once)
    QList<qint32> pages;
    int count = 0;
    {
        const TPdfShown shown(bytes);
        count = shown.PageCount();
        for (int i = 0; i < std::min(count, kMaxPages); ++i) pages << i;
    }
    if (!pages.isEmpty()) pages << 0;
    // no such page (a few bytes may hold many pages: a node of the page tree
    // named twice gives its pages twice)
    pages << count + 7;

    const int file = memfd_create("kopie", MFD_CLOEXEC);
    if (file < 0) Fail("no memory file");
    QList<TPmxPdfPageRefusal> refusals;
    qint64 objects = 0;
    const QString why = ExtractPdfPages(bytes, pages, file, refusals, objects);
    if (refusals.size() != pages.size()) Fail("not one answer a page asked");
    if (why.isEmpty() && refusals.back() != TPmxPdfPageRefusal::NoSuchPage)
        Fail("a page beyond the document is copied");
    std::string copy;
    if (why.isEmpty()) {
        const std::optional<QByteArray> read = MemoryFileContent(file);
        if (!read) Fail("the copy cannot be read");
        copy = read->toStdString();
    }
    close(file);
    if (why.isEmpty()) CheckCopy(copy, size_t(pages.size()));
    return 0;
}
