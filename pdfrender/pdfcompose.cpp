#include "pdfrender/pdfcompose.h"

#include "pdfrender/pdfclean.h"
#include "pdfrender/pdfshown.h"

#include <qpdf/Buffer.hh>
#include <qpdf/JSON.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Count.hh>
#include <qpdf/Pl_Discard.hh>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <deque>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Rect = QPDFObjectHandle::Rectangle;
using Matrix = QPDFObjectHandle::Matrix;

// The form of a page in the unit square, under this name in the extracted page's resources.
const std::string kFormName = "/P";

void Open(QPDF &aPdf, const char *aDescription, QByteArrayView aBytes) {
    aPdf.setSuppressWarnings(true);
    aPdf.processMemoryFile(aDescription, aBytes.data(), size_t(aBytes.size()));
}

// Maps the box, turned clockwise by aRotation, onto the unit square. (POPPLER.md)
Matrix UnitSquare(const Rect &aBox, int aRotation) {
    const double w = aBox.urx - aBox.llx, h = aBox.ury - aBox.lly;
    const double x0 = aBox.llx, y0 = aBox.lly;
    switch (aRotation) {
    case 90: return Matrix(0, -1 / w, 1 / h, 0, -y0 / h, 1 + x0 / w);
    case 180: return Matrix(-1 / w, 0, 0, -1 / h, 1 + x0 / w, 1 + y0 / h);
    case 270: return Matrix(0, 1 / w, -1 / h, 0, 1 + y0 / h, -x0 / w);
    default: return Matrix(1 / w, 0, 0, 1 / h, -x0 / w, -y0 / h);
    }
}

// A number made here as every reader reads it back, so that a page's form
// fills its place exactly; a page of numbers readers read otherwise is
// refused.
std::string Number(double aValue) {
    const std::optional<std::string> text = PdfNumber(aValue);
    if (!text) throw EPdfCopyDiffers("eine Zahl, die andere Leser anders lesen");
    return *text;
}

QPDFObjectHandle Numbers(std::initializer_list<double> aValues) {
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    for (const double value : aValues) array.appendItem(QPDFObjectHandle::newReal(Number(value)));
    return array;
}
QPDFObjectHandle Numbers(const Rect &aBox) { return Numbers({aBox.llx, aBox.lly, aBox.urx, aBox.ury}); }
QPDFObjectHandle Numbers(const Matrix &aMatrix) {
    return Numbers({aMatrix.a, aMatrix.b, aMatrix.c, aMatrix.d, aMatrix.e, aMatrix.f});
}

// Whether a stream holds no data, read as it is without holding it. (POPPLER.md)
bool Empty(QPDFObjectHandle aStream) {
    Pl_Discard discard;
    Pl_Count count("Länge", &discard);
    aStream.pipeStreamData(&count, 0, qpdf_dl_none);
    return count.getCount() == 0;
}

// Writes the PDF into the file from its start: its streams keep their own
// encoding, only those without one are compressed, but for empty ones (qpdf
// would write no data under /FlateDecode, which is no Flate data). (POPPLER.md)
void Write(QPDF &aPdf, int aOutput, const std::string &aMinimumVersion) {
    for (QPDFObjectHandle object : aPdf.getAllObjects())
        if (object.isStream() && !object.getDict().hasKey("/Filter") && Empty(object)) object.setFilterOnWrite(false);
    QPDFWriter writer(aPdf);
    writer.setCompressStreams(true);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setSuppressOriginalObjectIDs(true);
    writer.setDeterministicID(true);
    if (!aMinimumVersion.empty()) writer.setMinimumPDFVersion(aMinimumVersion);
    WritePdfWithQpdf(aPdf, writer, aOutput);
}

std::string Later(const std::string &aOne, const std::string &aOther) {
    const auto parts = [](const std::string &aVersion) {
        int major = 0, minor = 0;
        std::sscanf(aVersion.c_str(), "%d.%d", &major, &minor);
        return std::pair(major, minor);
    };
    return parts(aOne) < parts(aOther) ? aOther : aOne;
}

// A stream's data decoded; nothing when its filter is one qpdf does not know.
std::optional<std::string> Decoded(QPDFObjectHandle aStream) {
    Pl_Buffer decoded("decoded");
    bool filtered = false;
    aStream.pipeStreamData(&decoded, &filtered, 0, qpdf_dl_generalized, true);
    const std::unique_ptr<Buffer> data(decoded.getBuffer());
    if (!filtered && aStream.getDict().hasKey("/Filter")) return std::nullopt;
    return std::string(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
}

// The decoded bytes of an image that may be a marker, whatever its encoding;
// empty for any other.
QByteArray MarkerRgb(QPDFObjectHandle &aImage) {
    QPDFObjectHandle dictionary = aImage.getDict();
    const auto isInteger = [&](const char *aKey, long long aValue) {
        QPDFObjectHandle value = dictionary.getKey(aKey);
        return value.isInteger() && value.getIntValue() == aValue;
    };
    if (!isInteger("/Width", kPdfMarkerPixels) || !isInteger("/Height", 1)) return QByteArray();
    // a marker's data is a few bytes; anything larger is no marker, and is not decoded
    if (aImage.getRawStreamData()->getSize() > 1024) return QByteArray();
    const std::optional<std::string> data = Decoded(aImage);
    return data ? QByteArray(data->data(), qsizetype(data->size())) : QByteArray();
}

// A form that draws the page, as the screen shows it: its content (one
// stream that decodes cleanly keeps its bytes and encoding, one that does not
// gives what the screen reads of it, aWhole false: Poppler's decoder may stop
// elsewhere; one that is no stream, or of a filter qpdf does not know, leaves
// the form empty, as Poppler draws nothing of it; an array of streams raises
// EPdfCopyDiffers: the check joins them), its resources, its transparency
// group, the box shown mapped onto the unit square. aContent takes the
// content decoded, read once here for the cleaner too (TPdfFormCleaner::Clean). (POPPLER.md)
QPDFObjectHandle PageForm(QPDF &aSource, QPDFObjectHandle aPage, const TPdfShownBox &aBox, bool &aWhole,
                          std::string &aContent) {
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&aSource);
    QPDFObjectHandle contents = aPage.getKey("/Contents");
    aWhole = true;
    aContent.clear();
    if (contents.isArray() && contents.getArrayNItems() > 0) throw EPdfCopyDiffers("Inhalt aus mehreren Strömen");
    if (contents.isStream()) {
        std::optional<std::string> read;
        aWhole = PdfContentData(contents, read);
        if (!read) throw std::runtime_error("Inhalt nicht lesbar");
        aContent = std::move(*read);
    }
    if (contents.isStream() && aWhole) {
        QPDFObjectHandle dictionary = contents.getDict();
        form.replaceStreamData(contents.getRawStreamData(), dictionary.getKey("/Filter"),
                               dictionary.getKey("/DecodeParms"));
    } else {
        // what the screen reads of it, so that no reader reads more or less
        form.replaceStreamData(aContent, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    }
    QPDFObjectHandle dictionary = form.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    QPDFObjectHandle resources = aPage.getKey("/Resources");
    if (resources.isDictionary()) dictionary.replaceKey("/Resources", resources);
    QPDFObjectHandle group = aPage.getKey("/Group");
    if (group.isDictionary()) dictionary.replaceKey("/Group", group);
    const Rect box(aBox.Left, aBox.Bottom, aBox.Right, aBox.Top);
    dictionary.replaceKey("/BBox", Numbers(box));
    dictionary.replaceKey("/Matrix", Numbers(UnitSquare(box, aBox.Rotation)));
    return form;
}

// An empty page, for a page that could not be copied.
QPDFObjectHandle EmptyPage(QPDF &aOutput) {
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(Rect(0, 0, 1, 1)));
    page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&aOutput, std::string()));
    return aOutput.makeIndirectObject(page);
}

// A page of the shown size drawing the form filling it. (POPPLER.md)
QPDFObjectHandle FormPage(QPDF &aOutput, QPDFObjectHandle aForm, const TPdfShownBox &aBox) {
    const double w = aBox.Right - aBox.Left, h = aBox.Top - aBox.Bottom;
    const double shownW = aBox.Rotation % 180 ? h : w, shownH = aBox.Rotation % 180 ? w : h;
    QPDFObjectHandle content = QPDFObjectHandle::newStream(
        &aOutput, "q " + Number(shownW) + " 0 0 " + Number(shownH) + " 0 0 cm " + kFormName + " Do Q\n");
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey(kFormName, aForm);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", Numbers(Rect(0, 0, shownW, shownH)));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", content);
    return aOutput.makeIndirectObject(page);
}

// A form that draws aForm (a page's, in the unit square) from the graphics
// state a page starts with, whatever the output's drawing left at the place
// it stands: a page's content counts on black, lines one point wide and the
// rest of the defaults, the text state's included, as the screen draws it on
// its own. The clip and the place stay those of the output. No operator
// unsets a font: the copy shows no text before it sets one (pdfclean.h). (POPPLER.md)
QPDFObjectHandle FromDefaults(QPDF &aOutput, QPDFObjectHandle aForm) {
    QPDFObjectHandle defaults = QPDFObjectHandle::parse(
        "<< /Type /ExtGState /CA 1 /ca 1 /BM /Normal /SMask /None /AIS false /OP false /op false /OPM 0 /SA false "
        "/TK true >>");
    QPDFObjectHandle states = QPDFObjectHandle::newDictionary();
    states.replaceKey("/D", defaults);
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey(kFormName, aForm);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/ExtGState", states);
    resources.replaceKey("/XObject", xobjects);
    QPDFObjectHandle form = QPDFObjectHandle::newStream(
        &aOutput, "q /D gs 0 g 0 G 1 w 0 J 0 j 10 M [] 0 d /RelativeColorimetric ri 1 i "
                  "0 Tc 0 Tw 100 Tz 0 TL 0 Tr 0 Ts " +
                      kFormName + " Do Q\n");
    QPDFObjectHandle dictionary = form.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dictionary.replaceKey("/BBox", QPDFObjectHandle::newArray(Rect(0, 0, 1, 1)));
    dictionary.replaceKey("/Resources", resources);
    return form;
}

// Where the last cross-reference section of the PDF begins, as its
// "startxref" in its last kilobyte says (where readers look for it); nothing
// when it says none.
std::optional<qint64> LastXref(QByteArrayView aPdf) {
    const QByteArrayView tail = aPdf.sliced(std::max<qsizetype>(0, aPdf.size() - 1024));
    const qsizetype keyword = tail.lastIndexOf(QByteArrayView("startxref"));
    if (keyword < 0) return std::nullopt;
    qsizetype at = keyword + 9;
    while (at < tail.size() && std::isspace(static_cast<unsigned char>(tail[at]))) ++at;
    qint64 offset = 0;
    const qsizetype first = at;
    for (; at < tail.size() && tail[at] >= '0' && tail[at] <= '9' && at - first < 15; ++at)
        offset = offset * 10 + (tail[at] - '0');
    if (at == first || offset >= aPdf.size()) return std::nullopt;
    return offset;
}

// An incremental update of a PDF (its base) written into a file: objects
// that follow the base's bytes, their cross-reference section (a classic
// table, as the program's PDF writer writes its own) and a trailer that leads
// to the base's. The objects of another PDF (aMade) that what is written
// refers to are written too, numbered from the base's /Size on; the base's
// objects are referred to as they are.
class TUpdate {
public:
    TUpdate(QPDF &aBase, qint64 aBaseLength, bool aBaseEndsLine, QPDF &aMade, int aOutput)
        : fBase(aBase), fMade(aMade), fBaseLength(aBaseLength), fOutput(aOutput) {
        QPDFObjectHandle size = aBase.getTrailer().getKey("/Size");
        fNext = size.isInteger() ? int(std::clamp<long long>(size.getIntValue(), 0, 1 << 30)) : 0;
        // beyond the highest number its cross-reference table knows, whatever /Size says
        const std::map<QPDFObjGen, QPDFXRefEntry> known = aBase.getXRefTable();
        if (!known.empty()) fNext = std::max(fNext, known.rbegin()->first.getObj() + 1);
        if (!aBaseEndsLine) Emit("\n");
    }

    // Writes aContent (a stream or a dictionary) as the object aAs.
    void Put(QPDFObjGen aAs, QPDFObjectHandle aContent) {
        fOffsets[aAs.getObj()] = {aAs.getGen(), fBaseLength + fWritten};
        std::string text = std::to_string(aAs.getObj()) + ' ' + std::to_string(aAs.getGen()) + " obj\n";
        if (!aContent.isStream()) {
            Direct(aContent.shallowCopy(), text);
            Emit(text + "\nendobj\n");
            return;
        }
        // the stream's own data, encoded as it is; its length as it is written
        const std::shared_ptr<Buffer> data = aContent.getRawStreamData();
        QPDFObjectHandle dictionary = aContent.getDict();
        text += "<<";
        for (const std::string &key : dictionary.getKeys()) {
            if (key == "/Length") continue;
            text += ' ';
            AppendPdfName(text, key);
            text += ' ';
            Direct(dictionary.getKey(key), text);
        }
        text += " /Length " + std::to_string(data->getSize()) + " >>\nstream\n";
        Emit(text);
        Emit(std::string_view(reinterpret_cast<const char *>(data->getBuffer()), data->getSize()));
        Emit("\nendstream\nendobj\n");
    }

    // Writes the new objects referred to, the cross-reference section and
    // the trailer: the base's, its /Size grown, leading to the base's last
    // section (aPrev).
    void Finish(qint64 aPrev) {
        while (!fPending.empty()) {
            QPDFObjectHandle object = fPending.front();
            fPending.pop_front();
            Put(QPDFObjGen(fNumbers.at(object.getObjGen()), 0), object);
        }
        const qint64 xref = fBaseLength + fWritten;
        std::string text = "xref\n";
        for (auto run = fOffsets.begin(); run != fOffsets.end();) {
            auto end = std::next(run);
            while (end != fOffsets.end() && end->first == std::prev(end)->first + 1) ++end;
            text += std::to_string(run->first) + ' ' + std::to_string(std::distance(run, end)) + '\n';
            for (; run != end; ++run) {
                char entry[24];
                std::snprintf(entry, sizeof entry, "%010lld %05d n\r\n", static_cast<long long>(run->second.second),
                              run->second.first);
                text += entry;
            }
        }
        QPDFObjectHandle trailer = fBase.getTrailer();
        const int size = std::max(fNext, fOffsets.empty() ? 0 : fOffsets.rbegin()->first + 1);
        text += "trailer\n<< /Size " + std::to_string(size);
        for (const char *key : {"/Root", "/Info", "/ID"}) {
            QPDFObjectHandle value = trailer.getKey(key);
            if (value.isNull()) continue;
            text += std::string(" ") + key + ' ';
            Direct(value, text);
        }
        text += " /Prev " + std::to_string(aPrev) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        Emit(text);
        Flush();
    }

private:
    // An object as it stands in another: one of its own named by its number
    // in the output.
    void Direct(QPDFObjectHandle aObject, std::string &aText) {
        AppendPdfObject(aText, aObject, [this](QPDFObjectHandle aHeld) {
            QPDFObjGen object = aHeld.getObjGen();
            if (aHeld.getOwningQPDF() == &fMade) {
                auto [number, added] = fNumbers.try_emplace(object, fNext);
                if (added) {
                    ++fNext;
                    fPending.push_back(aHeld);
                }
                object = QPDFObjGen(number->second, 0);
            }
            return std::to_string(object.getObj()) + ' ' + std::to_string(object.getGen()) + " R";
        });
    }

    void Emit(std::string_view aBytes) {
        fWritten += qint64(aBytes.size());
        if (fBuffer.size() + aBytes.size() > kBuffer) Flush();
        if (aBytes.size() >= kBuffer) {
            Write(aBytes);
            return;
        }
        fBuffer.append(aBytes);
    }
    void Flush() {
        Write(fBuffer);
        fBuffer.clear();
    }
    void Write(std::string_view aBytes) {
        if (!WritePdfFile(fOutput, QByteArrayView(aBytes.data(), qsizetype(aBytes.size())))) throw EPdfNoRoom();
    }

    static constexpr size_t kBuffer = 1 << 20;
    QPDF &fBase;
    QPDF &fMade;
    const qint64 fBaseLength;
    const int fOutput;
    int fNext = 0;
    qint64 fWritten = 0;
    std::string fBuffer;
    // each object written: its generation and where it begins in the whole
    std::map<int, std::pair<int, qint64>> fOffsets;
    // the new objects referred to, by their numbers in the update
    std::map<QPDFObjGen, int> fNumbers;
    std::deque<QPDFObjectHandle> fPending;
};

} // namespace

QString ExtractPdfPages(QByteArrayView aBytes, const QList<qint32> &aPages, int aOutput,
                        QList<TPmxPdfPageRefusal> &aRefusals, qint64 &aObjects, QStringList *aReasons) {
    aRefusals = QList<TPmxPdfPageRefusal>(aPages.size(), TPmxPdfPageRefusal::None);
    if (aReasons) *aReasons = QStringList(aPages.size());
    aObjects = 0;
    try {
        // what the screen shows of the pages: their boxes and the layers drawn
        const TPdfShown shown(aBytes);
        if (!shown.Valid()) return QStringLiteral("die Daten sind kein lesbares PDF-Dokument");
        QPDF source;
        Open(source, "PDF", aBytes);
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
        TPdfFormCleaner cleaner(
            source, [&shown](QPDFObjGen aObject) { return shown.Visible(aObject.getObj(), aObject.getGen()); },
            [&shown](QPDFObjGen aObject, const std::string &aDictionary) { return shown.Font(aObject, aDictionary); });
        QPDF output;
        output.setSuppressWarnings(true);
        output.emptyPDF();
        QPDFPageDocumentHelper made(output);
        for (qsizetype i = 0; i < aPages.size(); ++i) {
            const int number = aPages[i];
            const std::optional<TPdfShownBox> box = shown.Box(number);
            TPmxPdfPageRefusal &why = aRefusals[i];
            if (!box || number >= int(pages.size()))
                why = TPmxPdfPageRefusal::NoSuchPage;
            else if (!(box->Right - box->Left > 0 && box->Top - box->Bottom > 0 &&
                       std::isfinite(box->Right - box->Left) && std::isfinite(box->Top - box->Bottom)))
                why = TPmxPdfPageRefusal::NoArea;
            if (why != TPmxPdfPageRefusal::None) {
                made.addPage(QPDFPageObjectHelper(EmptyPage(output)), false);
                continue;
            }
            try {
                bool whole = true;
                std::string content;
                QPDFObjectHandle form = PageForm(source, pages[size_t(number)].getObjectHandle(), *box, whole, content);
                // what the screen hides may lie where its decoder and qpdf's part
                if (!whole && shown.HasOptionalContent()) throw std::runtime_error("Inhalt nicht lesbar");
                // the content as decoded above: read once
                cleaner.Clean(form, std::move(content));
                // through one object map: what pages share is copied once
                made.addPage(QPDFPageObjectHelper(FormPage(output, output.copyForeignObject(form), *box)), false);
            } catch (const std::bad_alloc &) {
                throw;
            } catch (const EPdfCopyDiffers &aDiffers) {
                why = TPmxPdfPageRefusal::NotAsShown;
                if (aReasons) (*aReasons)[i] = QString::fromUtf8(aDiffers.what());
                made.addPage(QPDFPageObjectHelper(EmptyPage(output)), false);
            } catch (const std::exception &) {
                why = TPmxPdfPageRefusal::Unreadable;
                made.addPage(QPDFPageObjectHelper(EmptyPage(output)), false);
            }
        }
        aObjects = qint64(output.getObjectCount());
        Write(output, aOutput, source.getPDFVersion());
        return QString();
    } catch (const std::bad_alloc &) {
        throw; // the job's memory ran out: it ends as such
    } catch (const EPdfNoRoom &) {
        throw;
    } catch (const std::exception &) {
        return QStringLiteral("die Seiten des PDF können nicht übernommen werden");
    }
}

QString ComposePdf(QByteArrayView aBase, const QList<QByteArrayView> &aPieces, const QList<TPmxPdfPlace> &aPlaces,
                   quint64 aNonce, int aOutput, QList<qint32> &aPlaced, qint32 &aStrays, QList<bool> &aUntaken) {
    aPlaced = QList<qint32>(aPlaces.size(), 0);
    aStrays = 0;
    aUntaken = QList<bool>(aPieces.size(), false);
    // what failed is named by the step it failed in
    enum class Step { Base, Pieces, Write } step = Step::Base;
    try {
        QPDF base;
        Open(base, "Ausgabe", aBase);
        const std::optional<qint64> prev = LastXref(aBase);
        if (!prev) throw std::runtime_error("no cross-reference section");
        // what is made goes into a PDF of its own: making an object in the
        // base would have qpdf read every object of it first
        QPDF made;
        made.setSuppressWarnings(true);
        made.emptyPDF();
        QPDFObjectHandle root = base.getTrailer().getKey("/Root");
        QPDFObjectHandle declared = root.isDictionary() ? root.getKey("/Version") : QPDFObjectHandle::newNull();
        const std::string own =
            declared.isName() ? Later(base.getPDFVersion(), declared.getName().substr(1)) : base.getPDFVersion();
        std::string version = own;
        // an empty form for a place left empty
        std::optional<QPDFObjectHandle> empty;
        const auto emptyForm = [&] {
            if (!empty) {
                empty = QPDFObjectHandle::newStream(&made, std::string());
                empty->getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
                empty->getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
                empty->getDict().replaceKey("/BBox", QPDFObjectHandle::newArray(Rect(0, 0, 1, 1)));
            }
            return *empty;
        };
        // the pieces' pages, each read once; their forms copied into the output as places take them
        std::vector<std::unique_ptr<QPDF>> sources(size_t(aPieces.size()));
        std::vector<std::vector<QPDFPageObjectHelper>> pages(size_t(aPieces.size()));
        std::map<std::pair<int, int>, QPDFObjectHandle> copied;
        const auto formOf = [&](const TPmxPdfPlace &aPlace) -> QPDFObjectHandle {
            if (aPlace.Piece < 0 || aPlace.Piece >= aPieces.size() || aUntaken[aPlace.Piece]) return emptyForm();
            const auto key = std::make_pair(int(aPlace.Piece), int(aPlace.Page));
            if (const auto found = copied.find(key); found != copied.end()) return found->second;
            try {
                std::unique_ptr<QPDF> &source = sources[size_t(aPlace.Piece)];
                if (!source) {
                    source = std::make_unique<QPDF>();
                    Open(*source, "Seiten", aPieces[aPlace.Piece]);
                    pages[size_t(aPlace.Piece)] = QPDFPageDocumentHelper(*source).getAllPages();
                    version = Later(version, source->getPDFVersion());
                }
                std::vector<QPDFPageObjectHelper> &of = pages[size_t(aPlace.Piece)];
                if (size_t(aPlace.Page) >= of.size()) throw std::runtime_error("no such page");
                QPDFObjectHandle form = of[size_t(aPlace.Page)]
                                            .getObjectHandle()
                                            .getKeyIfDict("/Resources")
                                            .getKeyIfDict("/XObject")
                                            .getKeyIfDict(kFormName);
                // a page not copied is empty: its place stays empty
                QPDFObjectHandle result =
                    form.isStream() ? FromDefaults(made, made.copyForeignObject(form)) : emptyForm();
                copied.emplace(key, result);
                return result;
            } catch (const std::bad_alloc &) {
                throw;
            } catch (const std::exception &) {
                // the piece is named; the others are still taken, so that each that cannot be is named
                aUntaken[aPlace.Piece] = true;
                return emptyForm();
            }
        };
        // every marker of the output, wherever a page's resources or its forms' name it
        struct TPlace {
            QPDFObjGen Image;
            quint32 Number;
        };
        std::vector<TPlace> places;
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(base).getAllPages()) {
            page.forEachImage(true, [&](QPDFObjectHandle &aImage, QPDFObjectHandle &, const std::string &) {
                const QByteArray rgb = MarkerRgb(aImage);
                if (rgb.isEmpty()) return;
                if (const std::optional<quint32> number = PdfMarkerNumber(rgb, aNonce))
                    places.push_back({aImage.getObjGen(), *number});
            });
        }
        // the pages copied, read as places take them: each marker's image
        // becomes the form of its place, wherever it is named
        step = Step::Pieces;
        std::map<QPDFObjGen, QPDFObjectHandle> replaced;
        for (const TPlace &place : places) {
            if (place.Number >= quint32(aPlaces.size())) {
                ++aStrays;
                continue;
            }
            if (replaced.find(place.Image) == replaced.end())
                replaced.emplace(place.Image, formOf(aPlaces[qsizetype(place.Number)]));
            ++aPlaced[qsizetype(place.Number)];
        }
        if (aUntaken.contains(true)) return QStringLiteral("ein übernommenes PDF ist unvollständig");
        step = Step::Write;
        const bool endsLine = !aBase.isEmpty() && (aBase.back() == '\n' || aBase.back() == '\r');
        TUpdate update(base, aBase.size(), endsLine, made, aOutput);
        for (const auto &[image, form] : replaced) update.Put(image, form);
        // the header stays: a later version of the copies is the catalog's
        if (version != own && root.isIndirect() && root.isDictionary()) {
            QPDFObjectHandle catalog = root.shallowCopy();
            catalog.replaceKey("/Version", QPDFObjectHandle::newName("/" + version));
            update.Put(root.getObjGen(), catalog);
        }
        update.Finish(*prev);
        return QString();
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const EPdfNoRoom &) {
        throw;
    } catch (const std::exception &) {
        if (step == Step::Base) return QStringLiteral("die geschriebenen Seiten sind kein lesbares PDF");
        if (step == Step::Pieces) return QStringLiteral("ein übernommenes PDF ist unvollständig");
        return QStringLiteral("die Ausgabe kann nicht geschrieben werden");
    }
}
