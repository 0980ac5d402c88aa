#pragma once
// A PDF page's form made fit to be copied into the program's output, in the
// PDF worker: only what its content draws goes with it, nothing that reaches
// the document around it (catalog, pages, annotations, actions, scripts,
// forms, attachments), and the optional content the screen hides is taken
// out, so that the output shows what the screen shows in any reader.
// qpdf's headers need C++17 (see pdfrender/CMakeLists.txt).

#include "pdfrender/pdfshown.h"

#include <qpdf/QPDFObjGen.hh>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Pipeline;
class QPDF;
class QPDFObjectHandle;

// Raised where content cannot be copied so that it draws as the screen draws
// it, in any document: Poppler reads it in more than one way or otherwise
// than qpdf (tokens its lexer reads otherwise), a reader could end an inline
// image elsewhere, or what it shows depends on where it is drawn in a way one
// copy cannot keep apart. The page is refused, not guessed at.
class EPdfCopyDiffers : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Cleans the page forms of one source one after another. Each form is walked
// as Poppler draws it: every content stream is read as Poppler's parser reads
// it, and every form, tiling pattern, Type 3 glyph and soft mask it draws is
// walked at the place and in the state it is drawn there (the resources names
// are looked up in, walking outward; the text rendering mode; the forms being
// drawn). What is drawn becomes a new object per object and meaning; the
// source's objects are never changed:
//  - a resource dictionary keeps the names its content and the content drawn
//    from it use (a form, pattern or glyph without its own resources takes
//    them from where it is drawn), each value a copy that keeps only the keys
//    of its kind that drawing uses (one table, KeysOf), so nothing reaches the
//    catalog, the page tree, annotations, actions, scripts, interactive forms,
//    file specifications or embedded files; what Poppler draws as it is (a
//    form, pattern, glyph or image) goes in whatever else its dictionary holds
//    (its /Type that of its kind), and one that is a part of the document
//    itself raises EPdfCopyDiffers;
//  - optional content hidden by aVisible (whether content marked with the
//    group or membership dictionary of that object is shown) is taken out:
//    an XObject marked hidden is replaced by an empty form, and a hidden
//    marked-content section of a content stream paints nothing while its
//    graphics state and text positions keep their effect: text it shows
//    becomes the move of the text position that showing it makes, as aFonts
//    measures it (none of its codes goes into the copy);
//  - text shown while there is no font (none set yet, or a name for which
//    Poppler makes no font: none found, or one aFonts says it cannot make,
//    where a font further out is looked up as Poppler looks it up), which the
//    screen does not show, is left out: a copy is drawn as a form, which
//    inherits the font of the content around it;
//  - a content stream drawn with several meanings (its sections' names
//    looked up in other /Properties, another text rendering mode or text
//    state it starts with) gets a copy for each; what does not depend on the place (an
//    image, a font) is one copy for every page;
//  - a form whose transparency group names a colour space, which Poppler
//    draws in the fill colour it inherits where Ghostscript sets the colour
//    anew, and which paints with that colour, sets it first in its copy (a
//    copy for each colour; one that cannot be written raises
//    EPdfCopyDiffers); a Type 3 font's and a soft mask's group's copy holds
//    in resources of its own what it takes from around it, as Ghostscript
//    looks their names up in the page's resources;
//  - every content stream is written as Poppler runs it, in any document:
//    each operation it runs with exactly the operands it uses, each in a
//    form every reader reads alike, nothing it skips, and nothing after
//    where it stops; an inline image keeps the bytes Poppler read. Content a
//    reader could read otherwise so written (a number beyond what readers
//    read, a text object another reader clips otherwise) is refused.
// The font Poppler makes of a font dictionary of the source: an object by its
// number (aDictionary empty) or a dictionary by its text (TPdfShown::Font).
using TPdfShownFonts = std::function<std::shared_ptr<const TPdfShownFont>(QPDFObjGen, const std::string &aDictionary)>;

class TPdfFormCleaner {
public:
    // Without aFonts, text a hidden section shows is measured by no font, and
    // every font dictionary counts as one Poppler makes.
    TPdfFormCleaner(QPDF &aSource, std::function<bool(QPDFObjGen)> aVisible, TPdfShownFonts aFonts = {});
    ~TPdfFormCleaner();
    TPdfFormCleaner(const TPdfFormCleaner &) = delete;
    TPdfFormCleaner &operator=(const TPdfFormCleaner &) = delete;

    // Replaces aForm, the form of a page (made in aSource, its content one
    // stream), by its cleaned copy. aContent, when given, is the form's
    // content decoded whole (PdfContentData), which is then not decoded
    // again. Raises EPdfCopyDiffers (above), or qpdf's
    // or std exceptions when content that must be read cannot be (qpdf cannot
    // read it, or its data break off where something may be hidden); the
    // cleaner stays usable for the next page. Content whose data break off
    // elsewhere goes in as what the screen reads of it.
    void Clean(QPDFObjectHandle &aForm, std::optional<std::string> aContent = std::nullopt);

private:
    struct TState;
    std::unique_ptr<TState> fState;
};

// The decoded data of a content stream as qpdf decodes it, held once: False
// where it cannot decode it whole (aData then what comes before the data
// break off, empty for a filter it does not know, nothing where qpdf gave up).
bool PdfContentData(QPDFObjectHandle aStream, std::optional<std::string> &aData);

// How far qpdf decodes a content stream (PdfContentData).
enum class TPdfContentRead { Whole, BrokenOff, UnknownFilter, GaveUp };
// Pipes the data of a content stream into aPipe as PdfContentData decodes
// them (with a filter qpdf does not know: as they are), without holding them;
// what the pipe raises ends the reading (GaveUp).
TPdfContentRead PipePdfContentData(QPDFObjectHandle aStream, Pipeline &aPipe);

// TPdfFormCleaner for one form.
void CleanPageForm(QPDF &aSource, QPDFObjectHandle &aForm, const std::function<bool(QPDFObjGen)> &aVisible,
                   const TPdfShownFonts &aFonts = {});

// A font's name in content, and the font Poppler makes of it.
struct TPdfNamedFont {
    std::string Name;
    std::shared_ptr<const TPdfShownFont> Font;
};

// The content filter alone, for tests and fuzzing: aContent read as Poppler
// reads the content of a page whose resources hold the fonts aFonts names
// (a font null: one Poppler cannot make, which sets none) and nothing else, with the marked-content
// sections of tags beginning with "OC" whose properties name aHidden says is
// hidden taken out as CleanPageForm takes them out, written as Poppler runs
// it. Raises EPdfCopyDiffers as the cleaner does.
std::string FilterPdfContent(std::string_view aContent, const std::function<bool(const std::string &)> &aHidden,
                             const std::vector<TPdfNamedFont> &aFonts = {});

// Whether Poppler runs every operation of aContent as it stands: each with
// exactly the operands it is given (none left over, skipped for their type
// or too many, none too few), no unknown operator, no Q without its q, so
// that it reads to the end; as FilterPdfContent writes content.
bool PdfContentRunsAsWritten(std::string_view aContent);
