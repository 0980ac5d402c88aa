#include "pdfrender/pdfcompose.h"

#include "pdfprotocol/protocol.h"

#include <qpdf/Buffer.hh>
#include <qpdf/JSON.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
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

Rect Normalised(const Rect &aRect) {
    return Rect(std::min(aRect.llx, aRect.urx), std::min(aRect.lly, aRect.ury), std::max(aRect.llx, aRect.urx),
                std::max(aRect.lly, aRect.ury));
}

// What the page shows: its crop box within its media box.
Rect ShownBox(QPDFPageObjectHelper &aPage) {
    const Rect media = Normalised(aPage.getMediaBox().getArrayAsRectangle());
    const Rect crop = Normalised(aPage.getCropBox().getArrayAsRectangle());
    return Rect(std::max(media.llx, crop.llx), std::max(media.lly, crop.lly), std::min(media.urx, crop.urx),
                std::min(media.ury, crop.ury));
}

// The page's turn: 0, 90, 180 or 270 degrees clockwise.
int Rotation(QPDFPageObjectHelper &aPage) {
    QPDFObjectHandle rotate = aPage.getAttribute("/Rotate", false);
    if (!rotate.isInteger()) return 0;
    const long long degrees = ((rotate.getIntValue() % 360) + 360) % 360;
    return degrees % 90 == 0 ? int(degrees) : 0;
}

// Maps the box, turned clockwise by aRotation, onto the unit square.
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

std::string Number(double aValue) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", aValue);
    return text;
}

// Writes the PDF into the file from its start; empty when done, else why not.
QString Write(QPDF &aPdf, int aOutput, const std::string &aMinimumVersion) {
    const int file = dup(aOutput);
    FILE *stream = file >= 0 ? fdopen(file, "wb") : nullptr;
    if (!stream) {
        if (file >= 0) close(file);
        return QStringLiteral("die Ausgabe kann nicht geschrieben werden");
    }
    QPDFWriter writer(aPdf);
    writer.setOutputFile("Ausgabe", stream, false);
    // streams keep their own encoding; only those without one are compressed
    writer.setCompressStreams(true);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setSuppressOriginalObjectIDs(true);
    writer.setDeterministicID(true);
    if (!aMinimumVersion.empty()) writer.setMinimumPDFVersion(aMinimumVersion);
    writer.write();
    const bool written = std::fflush(stream) == 0 && !std::ferror(stream);
    std::fclose(stream);
    return written ? QString() : QStringLiteral("die Ausgabe kann nicht geschrieben werden");
}

std::string Later(const std::string &aOne, const std::string &aOther) {
    const auto parts = [](const std::string &aVersion) {
        int major = 0, minor = 0;
        std::sscanf(aVersion.c_str(), "%d.%d", &major, &minor);
        return std::pair(major, minor);
    };
    return parts(aOne) < parts(aOther) ? aOther : aOne;
}

// The RGB bytes of an image that may be a marker; empty for any other.
QByteArray MarkerRgb(QPDFObjectHandle &aImage) {
    QPDFObjectHandle dictionary = aImage.getDict();
    const auto isInteger = [&](const char *aKey, long long aValue) {
        QPDFObjectHandle value = dictionary.getKey(aKey);
        return value.isInteger() && value.getIntValue() == aValue;
    };
    if (!isInteger("/Width", kPdfMarkerPixels) || !isInteger("/Height", 1) || !isInteger("/BitsPerComponent", 8) ||
        !dictionary.getKey("/ColorSpace").isNameAndEquals("/DeviceRGB"))
        return QByteArray();
    // a marker's data is a few bytes; anything larger is no marker, and is not decoded
    if (aImage.getRawStreamData()->getSize() > 1024) return QByteArray();
    const std::shared_ptr<Buffer> data = aImage.getStreamData(qpdf_dl_generalized);
    return QByteArray(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
}

} // namespace

QString ExtractPdfPage(QByteArrayView aBytes, int aPage, int aOutput) {
    try {
        QPDF source;
        Open(source, "PDF", aBytes);
        QPDFPageDocumentHelper document(source);
        std::vector<QPDFPageObjectHelper> pages = document.getAllPages();
        if (aPage < 0 || size_t(aPage) >= pages.size())
            return QStringLiteral("das PDF hat keine Seite %1").arg(aPage + 1);
        QPDFPageObjectHelper &page = pages[size_t(aPage)];
        const Rect box = ShownBox(page);
        const double w = box.urx - box.llx, h = box.ury - box.lly;
        if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)))
            return QStringLiteral("die Seite %1 des PDF hat keine Fläche").arg(aPage + 1);
        const int rotation = Rotation(page);
        // only what the page draws goes with it, not what other pages share with it
        document.pushInheritedAttributesToPage();
        page.removeUnreferencedResources();
        QPDFObjectHandle form = page.getFormXObjectForPage(false);
        QPDFObjectHandle dictionary = form.getDict();
        dictionary.replaceKey("/BBox", QPDFObjectHandle::newArray(box));
        dictionary.replaceKey("/Matrix", QPDFObjectHandle::newArray(UnitSquare(box, rotation)));

        QPDF output;
        output.emptyPDF();
        QPDFObjectHandle copied = output.copyForeignObject(form);
        const double shownW = rotation % 180 ? h : w, shownH = rotation % 180 ? w : h;
        QPDFObjectHandle content = QPDFObjectHandle::newStream(
            &output, "q " + Number(shownW) + " 0 0 " + Number(shownH) + " 0 0 cm " + kFormName + " Do Q\n");
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        xobjects.replaceKey(kFormName, copied);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
        QPDFObjectHandle pageDictionary = QPDFObjectHandle::newDictionary();
        pageDictionary.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        pageDictionary.replaceKey("/MediaBox", QPDFObjectHandle::newArray(Rect(0, 0, shownW, shownH)));
        pageDictionary.replaceKey("/Resources", resources);
        pageDictionary.replaceKey("/Contents", content);
        QPDFPageDocumentHelper(output).addPage(QPDFPageObjectHelper(output.makeIndirectObject(pageDictionary)),
                                               false);
        return Write(output, aOutput, source.getPDFVersion());
    } catch (const std::bad_alloc &) {
        throw; // the job's memory ran out: it ends as such
    } catch (const std::exception &) {
        return QStringLiteral("die Seite %1 des PDF kann nicht übernommen werden").arg(aPage + 1);
    }
}

QString ComposePdf(QByteArrayView aBase, const QList<QByteArrayView> &aPieces, quint32 aNonce, int aOutput) {
    try {
        QPDF base;
        Open(base, "Ausgabe", aBase);
        std::string version = base.getPDFVersion();
        // the forms of the pieces, copied into the output; an empty form for a place left empty
        QPDFObjectHandle empty = QPDFObjectHandle::newStream(&base, std::string());
        empty.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        empty.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        empty.getDict().replaceKey("/BBox", QPDFObjectHandle::newArray(Rect(0, 0, 1, 1)));
        std::vector<std::unique_ptr<QPDF>> sources;
        std::vector<QPDFObjectHandle> forms(size_t(aPieces.size()), empty);
        for (qsizetype i = 0; i < aPieces.size(); ++i) {
            if (aPieces[i].isEmpty()) continue;
            auto source = std::make_unique<QPDF>();
            Open(*source, "Seite", aPieces[i]);
            std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*source).getAllPages();
            QPDFObjectHandle form =
                pages.empty() ? QPDFObjectHandle() : pages.front().getObjectHandle().getKeyIfDict("/Resources")
                                                         .getKeyIfDict("/XObject")
                                                         .getKeyIfDict(kFormName);
            if (!form.isStream()) return QStringLiteral("ein übernommenes PDF ist unvollständig");
            forms[size_t(i)] = base.copyForeignObject(form);
            version = Later(version, source->getPDFVersion());
            sources.push_back(std::move(source));
        }
        // every marker on the pages, wherever a page's resources name it
        struct TPlace {
            QPDFObjectHandle XObjects;
            std::string Key;
            QPDFObjectHandle Form;
        };
        std::vector<TPlace> places;
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(base).getAllPages()) {
            page.forEachImage(false, [&](QPDFObjectHandle &aImage, QPDFObjectHandle &aXObjects,
                                         const std::string &aKey) {
                const QByteArray rgb = MarkerRgb(aImage);
                if (rgb.isEmpty()) return;
                const std::optional<quint32> number = PdfMarkerNumber(rgb, aNonce);
                if (!number) return;
                places.push_back({aXObjects, aKey, *number < forms.size() ? forms[*number] : empty});
            });
        }
        for (TPlace &place : places) place.XObjects.replaceKey(place.Key, place.Form);
        return Write(base, aOutput, version);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        return QStringLiteral("die Ausgabe kann nicht zusammengesetzt werden");
    }
}
