/*
 * Shows one page of a PDF taken either from the item's own document or from a picture-list entry,
 * and stores and reloads the item's settings. Sizing, preparing and drawing all pick the document
 * through ShownDocument and the page through PageIndex, so they agree on what is shown.
 * PrepareDraw and Draw compute the same rectangle. Draw then splits: a painter belonging to a
 * running PDF output goes to that output, any other gets the page or the no-content mark. A
 * picture-list id above zero closes the item's own document.
 */
#include "Pmx/pdfitem.h"

#include "Pmx/filer.h"
#include "Pmx/pdfoutput.h"
#include "Pmx/pdfworkers.h"
#include "foundation/convert.h"

TPmxDIPdf::TPmxDIPdf() {
    SetName(QStringLiteral("PDF"));
    SetKeepProportion(false);
}

TPmxDIPdf::~TPmxDIPdf() = default;

TPmxPdfDocument &TPmxDIPdf::ShownDocument() {
    TPmxPictureListItem *entry = PictureListEntry();
    return entry ? entry->PdfDocument() : fPdfDocument;
}

double TPmxDIPdf::PdfWidthCm() { return PdfDocumentPageWidthCm(&ShownDocument(), PageIndex()); }

double TPmxDIPdf::PdfHeightCm() { return PdfDocumentPageHeightCm(&ShownDocument(), PageIndex()); }

int TPmxDIPdf::PictureWidthPx() {
    TPmxPdfPage page;
    if (!PdfDocumentPage(&ShownDocument(), PageIndex(), page)) return 100;
    // A page 595.28 pt wide gives 5952.8, so 5953.
    return static_cast<int>(RoundHalfEven(page.SizePt.width() * 10));
}

int TPmxDIPdf::PictureHeightPx() {
    TPmxPdfPage page;
    if (!PdfDocumentPage(&ShownDocument(), PageIndex(), page)) return 100;
    return static_cast<int>(RoundHalfEven(page.SizePt.height() * 10));
}

void TPmxDIPdf::SetPictureListId(int Value) {
    TPmxCustomPicture::SetPictureListId(Value);
    // An id of zero or below leaves the own document alone, which lets ReadData load the bytes
    // first and set the id afterwards.
    if (Value > 0) clearLocalPdf();
}

bool TPmxDIPdf::SizingPage(TPmxPdfPage &aPage) {
    // Without auto size the page is not even asked for and aPage stays untouched.
    return FAutoSize && PdfDocumentPage(&ShownDocument(), PageIndex(), aPage);
}

// Of the item alone, never of what the worker found or whether it answered
// yet: a size taken from the page late is no change.
bool TPmxDIPdf::ExtentFollowsContent(bool) { return FAutoSize && fPage > 0 && ShownDocument().HasBytes(); }

void TPmxDIPdf::RefreshWidthFromContent(TCanvas &aCanvas) {
    TPmxCustomPicture::RefreshWidthFromContent(aCanvas);
    TPmxPdfPage page;
    // The inherited refresh has already run, so without a page size its result stands.
    if (!SizingPage(page)) return;
    if (Width().IsCalcValue()) Width().ClearCalcValues();
    Width().SetSimpleValue(PdfPageWidthCm(page));
}

void TPmxDIPdf::RefreshHeighFromContent(TCanvas &aCanvas) {
    TPmxCustomPicture::RefreshHeighFromContent(aCanvas);
    TPmxPdfPage page;
    if (!SizingPage(page)) return;
    if (Height().IsCalcValue()) Height().ClearCalcValues();
    Height().SetSimpleValue(PdfPageHeightCm(page));
}

void TPmxDIPdf::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    // ReadData takes the fields back in exactly this order; a change here needs the same change
    // there.
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    // The own document can be loaded through OwnPdfDocument after the id was set, so it is closed
    // again here; writing can therefore change the item.
    if (PictureListId() > 0) clearLocalPdf();
    // the bytes as loaded, also those that could not be opened
    WritePictureBytes(Writer, fPdfDocument.SaveToBytes(), fPdfDocument.BytesDigest());
    Writer.WriteInteger(static_cast<qint32>(PictureListId()));
    Writer.WriteBoolean(KeepProportion());
    Writer.WriteInteger(static_cast<qint32>(fPage));
    Writer.WriteBoolean(FAutoSize);
}

void TPmxDIPdf::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    Reader.ReadInteger();
    const QByteArray bytes = ReadPictureBytes(Reader);
    // An empty record closes the document, so a reused item does not keep its earlier PDF.
    if (bytes.isEmpty())
        fPdfDocument.Close();
    else
        fPdfDocument.LoadFromBytesReported(bytes, Name() + QStringLiteral(" (PDF)"));
    SetPictureListId(Reader.ReadInteger());
    SetKeepProportion(Reader.ReadBoolean());
    fPage = Reader.ReadInteger();
    FAutoSize = Reader.ReadBoolean();
}

void TPmxDIPdf::PrepareDraw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    // The same filter as in Draw, so a pass that shows no page starts no render.
    if (PmxDrawType != PmxDtAll && PmxDrawType != PmxDtOnlyColor) return;
    CheckPictureChanged();
    const TPmxPdfDocument &shown = ShownDocument();
    if (PdfDocumentHasPage(&shown, PageIndex()))
        shown.PrepareDrawPage(aCanvas.Painter(), PageIndex(), QRectF(PictureRect(aCanvas, scale, offsetX, OffsetY).ToQRect()));
}

QString TPmxDIPdf::ShownName() {
    TPmxPictureListItem *entry = PictureListEntry();
    return (entry ? entry->PictureName() : Name()) + QStringLiteral(" (PDF)");
}

void TPmxDIPdf::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) {
    TPmxCustomPicture::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    if (PmxDrawType != PmxDtAll && PmxDrawType != PmxDtOnlyColor) return;
    CheckPictureChanged();
    const TRect rect = PictureRect(aCanvas, scale, offsetX, OffsetY);
    TPmxPdfDocument &shown = ShownDocument();
    const bool hasPage = PdfDocumentHasPage(&shown, PageIndex());
    // In printing and PDF output the worker places the page; a picture it
    // cannot place is left out, named before anything is written, never
    // replaced by the mark unasked.
    if (TPmxPdfOutput *output = TPmxPdfOutput::For(aCanvas.Painter())) {
        // True for bytes present in a document that is not active. A page number beyond the end of
        // an active document gives False and ends at the mark instead.
        const bool left = !hasPage && shown.HasBytes() && !shown.Active();
        if (hasPage || left) output->Shows(this);
        if (hasPage)
            shown.DrawPage(aCanvas.Painter(), PageIndex(), QRectF(rect.ToQRect()), ShownName());
        else if (left)
            output->Leave(ShownName(), shown.LoadError());
        else
            DrawNoContent(aCanvas, rect);
        return;
    }
    // The draw may refuse the document, so hasPage is out of date afterwards and the page is asked
    // for again below. A failed draw with a working worker leaves no mark.
    const bool drawn = hasPage && shown.DrawPage(aCanvas.Painter(), PageIndex(), QRectF(rect.ToQRect()));
    // a render beyond the worker's limits refuses the document, as a damaged one
    if (const QString why = shown.TakeDrawRefusal(); !why.isEmpty()) TPmxPictureLoadReport::AddWhileDrawing(ShownName(), why);
    // no page, or none drawn while the worker is broken: not available
    if (!PdfDocumentHasPage(&shown, PageIndex()) || (!drawn && !PdfWorkerBroken().isEmpty()))
        DrawNoContent(aCanvas, rect);
}
