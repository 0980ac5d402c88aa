#include "pdfrender/pdfshown.h"

#include <Catalog.h>
#include <OptionalContent.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>

TPdfShown::TPdfShown(QByteArrayView aBytes)
    // the document takes the stream; the bytes stay the caller's
    : fDocument(std::make_unique<PDFDoc>(
          new MemStream(aBytes.data(), 0, Goffset(aBytes.size()), Object(objNull)))) {}

TPdfShown::~TPdfShown() = default;

bool TPdfShown::Valid() const { return fDocument->isOk(); }

int TPdfShown::PageCount() const { return Valid() ? fDocument->getNumPages() : 0; }

std::optional<TPdfShownBox> TPdfShown::Box(int aPage) const {
    if (aPage < 0 || aPage >= PageCount()) return std::nullopt;
    Page *page = fDocument->getPage(aPage + 1);
    if (!page) return std::nullopt;
    const PDFRectangle *crop = page->getCropBox();
    // Poppler keeps any turn in 0..359 and draws those that are no quarter turn unturned
    const int rotate = page->getRotate();
    return TPdfShownBox{crop->x1, crop->y1, crop->x2, crop->y2, rotate % 90 == 0 ? rotate : 0};
}

bool TPdfShown::HasOptionalContent() const { return Valid() && fDocument->getCatalog()->getOptContentConfig(); }

bool TPdfShown::Visible(int aNumber, int aGeneration) const {
    if (!Valid()) return true;
    OCGs *groups = fDocument->getCatalog()->getOptContentConfig();
    if (!groups) return true;
    const qint64 key = qint64(aNumber) << 32 | quint32(aGeneration);
    if (const auto known = fVisible.find(key); known != fVisible.end()) return known->second;
    const Object reference(Ref{aNumber, aGeneration});
    const bool visible = groups->optContentIsVisible(&reference);
    fVisible.emplace(key, visible);
    return visible;
}
