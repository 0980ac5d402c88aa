#pragma once
// What the screen shows of a PDF's pages, as Poppler's raster backend draws
// them: the part of each page it draws, and which optional content it shows.
// Printing and PDF output copy pages with qpdf (pdfrender/pdfcompose.h) and
// ask this so that they show what the screen shows.

#include <QByteArrayView>

#include <memory>
#include <optional>
#include <unordered_map>

class PDFDoc;

struct TPdfShownBox {
    double Left = 0, Bottom = 0, Right = 0, Top = 0;
    int Rotation = 0;
};

class TPdfShown {
public:
    // The bytes outlive it. Poppler's global parameters must be set up (a
    // Poppler::Document is open).
    explicit TPdfShown(QByteArrayView aBytes);
    ~TPdfShown();
    TPdfShown(const TPdfShown &) = delete;
    TPdfShown &operator=(const TPdfShown &) = delete;

    bool Valid() const;
    int PageCount() const;
    // The page's (0-based) crop box within its media box in default user
    // space, and its rotation (0, 90, 180 or 270), as Poppler draws the page
    // (its defaults for a missing or empty media box included); nothing when
    // there is no such page.
    std::optional<TPdfShownBox> Box(int aPage) const;
    // Whether the document has optional content Poppler reads (a
    // configuration that may hide some).
    bool HasOptionalContent() const;
    // Whether content marked with the optional-content group or membership
    // dictionary of that object is shown by the document's default
    // configuration, as the screen draws it; true for an object that is neither.
    bool Visible(int aNumber, int aGeneration) const;

private:
    std::unique_ptr<PDFDoc> fDocument;
    // Poppler evaluates a membership dictionary anew each time it is asked
    mutable std::unordered_map<qint64, bool> fVisible;
};
