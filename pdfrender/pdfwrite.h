#pragma once
// What a job of the PDF worker writes with qpdf into the memory file it
// makes (pdfrender/pdfread.h, pdfrender/pdfcompose.h), and how it fails.

#include <QtGlobal>

#include <stdexcept>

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

// Writes the PDF aWriter writes (set up by the caller, no output set yet)
// into the file aOutput from its start, at most aMaxBytes (none when
// negative). Raises EPdfNoRoom when a write into the file fails,
// EPdfTooLarge beyond the bound; what qpdf cannot write of the PDF raises as
// qpdf does.
void WritePdfWithQpdf(QPDFWriter &aWriter, int aOutput, qint64 aMaxBytes = -1);
