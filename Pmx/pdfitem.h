#pragma once
// The PDF page item: one page of a PDF document, of its own or of a picture-list entry.

#include "Pmx/pdfpage.h"
#include "Pmx/pictureitems.h"

class TPmxDIPdf : public TPmxCustomPicture {
    JX_CLASS(TPmxDIPdf, TPmxCustomPicture)
public:
    static constexpr int kRecordVersion = 1;

    TPmxDIPdf();
    ~TPmxDIPdf() override;

    // The page shown, from 1.
    int Page() const { return fPage; }
    void SetPage(int value) { fPage = value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    // The document shown: the entry's when the item shows one, else its own.
    TPmxPdfDocument &ShownDocument();
    TPmxPdfDocument &OwnPdfDocument() { return fPdfDocument; }
    // ---- fields by name: the picture field "PDF" (the own document), the
    // picture name, "Seite" (any value) and "Auto.-Größe"
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    // Size of the page shown; 1.0 without such a page.
    double PdfWidthCm();
    double PdfHeightCm();
    void clearLocalPdf() { fPdfDocument.Close(); }

    int AssignStreamSize() const override { return 100000; }
    int AssignBufferSize() const override { return 1000000; }
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    // Starts the render of the page at the size Draw will draw it.
    void PrepareDraw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    // With auto size, the size of the page shown, once it is known; without
    // it (no such page, the picture refused or not checked, the PDF worker
    // missing or not answering) the item keeps its stored size.
    void RefreshWidthFromContent(TCanvas &aCanvas) override;
    void RefreshHeighFromContent(TCanvas &aCanvas) override;
    // With auto size, a page number and PDF bytes shown: the extent is the
    // page's, known yet or not (the worker may tell it later, or never on
    // this machine), so the size drawing takes from it, whenever it does, is
    // no change; a stored size kept meanwhile counts as derived too.
    bool ExtentFollowsContent(bool) override;
    void SetPictureListId(int Value) override;
    // Page size in points × 10; 100 without such a page.
    int PictureWidthPx() override;
    int PictureHeightPx() override;

private:
    // The picture as messages name it: the entry's name or the item's, with " (PDF)".
    QString ShownName();
    // With auto size, the page shown when its size is known.
    bool SizingPage(TPmxPdfPage &aPage);
    TPmxPdfDocument fPdfDocument;
    int fPage = 1;
    // The page shown, from 0; -1 for a number no page has (a record may hold any).
    int PageIndex() const { return fPage > 0 ? fPage - 1 : -1; }
    bool FAutoSize = true;
};
