#pragma once
// What a job of the PDF worker writes with qpdf into the memory file it
// makes (pdfrender/pdfread.h, pdfrender/pdfcompose.h), and how it fails.

#include <QtGlobal>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

class QPDF;
class QPDFObjectHandle;
class QPDFWriter;

// The system gave no room to write what a job made (a descriptor, a stream,
// a write into the file failed): the system's failure, never the bytes'.
class EPdfNoRoom : public std::runtime_error {
public:
    EPdfNoRoom() : std::runtime_error("no room to write") {}
};

// What was written would pass the bound it was given: the bytes' fault.
class EPdfTooLarge : public std::runtime_error {
public:
    EPdfTooLarge() : std::runtime_error("too large") {}
};

// The largest magnitude of a number written: readers read a number's whole
// part into 32 bits (Ghostscript wraps it beyond).
constexpr double kPdfMaxWritten = 2147483647;

// A number made by the worker (a move, a box, a matrix) as PDF text: no
// exponent, as few digits as read back to the same value; none beyond
// kPdfMaxWritten.
std::optional<std::string> PdfNumber(double aValue);

// Appends the name (qpdf's, with its slash) to aOut as every reader reads
// it: a # and two hex digits for each character that is no regular one, and
// for '#' and for the character 0 qpdf holds for a stray '#' (as #23). qpdf's
// own writing of a name (unparse, QPDFWriter) leaves a '#' as it stands, and
// writes its character 0 as '#': readers take '#' and two hex digits for the
// character they give, and Poppler '#', one hex digit and whatever follows.
void AppendPdfName(std::string &aOut, const std::string &aName);

// Appends the object to aOut as PDF text, its names as AppendPdfName writes
// them; an object of its own (aObject itself too) as aReference gives it,
// none given: its number, generation and R.
void AppendPdfObject(std::string &aOut, QPDFObjectHandle aObject,
                     const std::function<std::string(QPDFObjectHandle)> &aReference);

// Calls aRenamed with every name of aPdf's trailer and of the objects it
// reaches, which qpdf's writer writes (the keys of dictionaries too), and
// puts the name it gives in its place (an empty one: the name stays); a
// dictionary that holds the new key already keeps its own value under it.
void RenamePdfNames(QPDF &aPdf, const std::function<std::string(const std::string &)> &aRenamed);

// Writes aPdf with aWriter (set up by the caller for aPdf, no output set yet)
// into the file aOutput from its start, at most aMaxBytes (none when
// negative):
//  - every '#' of a name written #23, as AppendPdfName writes it (aPdf's
//    names are changed so; they hold no character 0 of a stray '#', which
//    qpdf writes as '#'); with aNamesWithHash false the caller knows that no
//    name holds one, and none is looked at;
//  - its trailer giving the count of objects (/Size) whatever aPdf's gives:
//    qpdf's writer writes it only where the trailer names it, and readers
//    repair a file without it each their own way.
// Raises EPdfNoRoom when a write into the file fails, EPdfTooLarge beyond the
// bound; what qpdf cannot write of the PDF raises as qpdf does.
void WritePdfWithQpdf(QPDF &aPdf, QPDFWriter &aWriter, int aOutput, qint64 aMaxBytes = -1,
                      bool aNamesWithHash = true);
