#pragma once
// What the screen shows of a PDF's pages, as Poppler's raster backend draws
// them: the part of each page it draws, which optional content it shows, and
// how far the text its fonts show moves.
// Printing and PDF output copy pages with qpdf (pdfrender/pdfcompose.h) and
// ask this so that they show what the screen shows.

#include <qpdf/QPDFObjGen.hh>

#include <QByteArrayView>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class GfxFont;
class PDFDoc;

struct TPdfShownBox {
    double Left = 0, Bottom = 0, Right = 0, Top = 0;
    int Rotation = 0;
};

// The text state Poppler measures shown text in (GfxState): the font size,
// character and word spacing, and the horizontal scaling as a factor (Tz / 100).
struct TPdfShownText {
    double Size = 0, CharSpace = 0, WordSpace = 0, Scaling = 1;
};

// How far a string shown moves the text position, in text space.
struct TPdfShownMove {
    double X = 0, Y = 0;
    bool Codes = false;  // it has codes: the character spacing counts
    bool Spaces = false; // it has single-byte codes 32: the word spacing counts
};

// A font as Poppler makes it for text shown with it (GfxFont): what its
// codes advance, whatever the output device draws of them.
class TPdfShownFont {
public:
    explicit TPdfShownFont(std::unique_ptr<GfxFont> aFont);
    ~TPdfShownFont();
    TPdfShownFont(const TPdfShownFont &) = delete;
    TPdfShownFont &operator=(const TPdfShownFont &) = delete;

    // Whether it writes top to bottom (a CMap of writing mode 1).
    bool Vertical() const;
    // The move of aCodes shown in aText as Gfx::doShowText makes it, code by
    // code (each code's width times the size, plus the character spacing,
    // plus the word spacing after a single-byte code 32; horizontally all
    // times the scaling); nothing where the font reads no code of them.
    std::optional<TPdfShownMove> Move(std::string_view aCodes, const TPdfShownText &aText) const;

private:
    std::unique_ptr<GfxFont> fFont;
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
    // The font Poppler makes of a font dictionary: the object of that number
    // (aDictionary empty), or aDictionary, a dictionary's text whose
    // references name objects of the document. Null where Poppler makes none
    // that reads (no dictionary, or a font it finds broken).
    std::shared_ptr<const TPdfShownFont> Font(QPDFObjGen aObject, const std::string &aDictionary) const;

private:
    std::unique_ptr<PDFDoc> fDocument;
    // Poppler evaluates a membership dictionary anew each time it is asked
    mutable std::unordered_map<qint64, bool> fVisible;
};
