/*
 * Reads PDFs held in memory through qpdf and hands back plain Qt values for tests to compare. Each
 * call parses the bytes anew into its own QPDF, so no state passes between calls. Damage becomes
 * text lines in the full check, while in the two lookups a qpdf exception reaches the caller.
 */
#include "support/qpdfcheck.h"

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {

class TNoCallbacks : public QPDFObjectHandle::ParserCallbacks {
public:
    void handleObject(QPDFObjectHandle) override {}
    void handleEOF() override {}
};

void Open(QPDF &aPdf, const QByteArray &aBytes) {
    // Keeps warnings off the error stream; they still collect in the QPDF, where getWarnings()
    // finds them.
    aPdf.setSuppressWarnings(true);
    // qpdf reads from this buffer without copying it, so aBytes must outlive aPdf.
    aPdf.processMemoryFile("PDF", aBytes.constData(), size_t(aBytes.size()));
}

} // namespace

QStringList QpdfCheck(const QByteArray &aPdf) {
    QStringList said;
    // Declared outside the try so that warnings gathered before an exception can still be read
    // below.
    QPDF pdf;
    try {
        Open(pdf, aPdf);
        Pl_Discard discard;
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&discard);
        writer.setDecodeLevel(qpdf_dl_all);
        writer.write();
        TNoCallbacks nothing;
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) page.parseContents(&nothing);
    } catch (const std::exception &e) {
        said << QString::fromStdString(e.what());
    }
    for (const QPDFExc &warning : pdf.getWarnings()) said << QString::fromStdString(warning.what());
    return said;
}

QList<QSize> PageImageSizes(const QByteArray &aPdf) {
    QList<QSize> sizes;
    QPDF pdf;
    Open(pdf, aPdf);
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages())
        page.forEachImage(true, [&](QPDFObjectHandle &aImage, QPDFObjectHandle &, const std::string &) {
            QPDFObjectHandle dictionary = aImage.getDict();
            sizes << QSize(int(dictionary.getKey("/Width").getIntValueAsInt()),
                           int(dictionary.getKey("/Height").getIntValueAsInt()));
        });
    return sizes;
}

QString CatalogVersion(const QByteArray &aPdf) {
    QPDF pdf;
    Open(pdf, aPdf);
    QPDFObjectHandle version = pdf.getRoot().getKey("/Version");
    // Names carry their slash: "/1.7" gives "1.7".
    return version.isName() ? QString::fromStdString(version.getName().substr(1)) : QString();
}
