#pragma once
// A PDF page's form made fit to be copied into the program's output, in the
// PDF worker: only what its content can draw goes with it, nothing that
// reaches the document around it (catalog, pages, annotations, actions,
// scripts, forms, attachments), and the optional content the screen hides is
// taken out, so that the output shows what the screen shows in any reader.
// qpdf's headers need C++17 (see pdfrender/CMakeLists.txt).

#include <qpdf/QPDFObjGen.hh>

#include <functional>
#include <memory>

class QPDF;
class QPDFObjectHandle;

// Makes aForm, the form XObject qpdf made of a page of aSource
// (QPDFPageObjectHelper::getFormXObjectForPage(false)), fit to be copied into
// another PDF, in place (aSource is the job's own and thrown away):
//  - the resources of the form, and of every form, pattern, Type 3 font and
//    soft mask it reaches, keep only the categories content can use; every
//    dictionary it keeps keeps only the keys of its kind that drawing uses, so
//    nothing reaches the catalog, the page tree, annotations, actions,
//    scripts, interactive forms, file specifications or embedded files; a
//    stream with external data is not kept;
//  - optional content hidden by aVisible (whether content marked with the
//    group or membership dictionary of that object is shown) is taken out:
//    an XObject marked hidden is replaced by an empty form, and a hidden
//    marked-content section of a content stream paints nothing while its
//    graphics state and text positions keep their effect;
//  - content streams that use no hidden optional content keep their bytes.
// Shared objects stay shared; a page cleaned after another of the same source
// finds their objects cleaned alike. Raises (qpdf's or std exceptions) when a
// content stream that must be filtered cannot be read.
void CleanPageForm(QPDF &aSource, QPDFObjectHandle &aForm, const std::function<bool(QPDFObjGen)> &aVisible);

// CleanPageForm for the pages of one source one after another: what it
// learns of the document (its own parts, its optional content) and the
// objects it has cleaned are learnt once.
class TPdfFormCleaner {
public:
    TPdfFormCleaner(QPDF &aSource, std::function<bool(QPDFObjGen)> aVisible);
    ~TPdfFormCleaner();
    TPdfFormCleaner(const TPdfFormCleaner &) = delete;
    TPdfFormCleaner &operator=(const TPdfFormCleaner &) = delete;
    void Clean(QPDFObjectHandle &aForm);

private:
    struct TState;
    std::unique_ptr<TState> fState;
};
