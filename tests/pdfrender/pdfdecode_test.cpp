// Stream data as Poppler decodes them (TPopplerStream): the raw data of
// a stream through the filters Poppler makes of its dictionary, converted
// with every stream it reaches.

#include "pdfrender/pdfdecode.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Handle = QPDFObjectHandle;

// A stream whose dictionary reaches other streams (masks, a colour profile,
// a form's resources and what they reach in turn) reads its own data through
// its own filters, however many streams its dictionary holds.
TEST(PdfDecode, AStreamWhoseDictionaryReachesOtherStreamsReadsItsOwnData) {
    QPDF pdf;
    pdf.emptyPDF();
    Handle mask = Handle::newStream(&pdf, std::string("m"));
    Handle profile = Handle::newStream(&pdf, std::string("p"));
    profile.getDict().replaceKey("/N", Handle::newInteger(1));
    // an image with a soft mask, in a form's resources: three streams deep
    Handle masked = Handle::newStream(&pdf, std::string("i"));
    masked.getDict().replaceKey("/SMask", mask);
    Handle resources = Handle::parse("<< /XObject << >> >>");
    resources.getKey("/XObject").replaceKey("/Im0", masked);
    const struct {
        const char *Name;
        const char *Key;
        Handle Value;
    } cases[] = {
        {"weiche Maske", "/SMask", mask},
        {"Maske", "/Mask", mask},
        {"ICC-Farbraum", "/ColorSpace", Handle::newArray(std::vector<Handle>{Handle::newName("/ICCBased"), profile})},
        {"Ressourcen einer Form", "/Resources", resources},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Handle stream = Handle::newStream(&pdf, std::string("616263>"));
        stream.getDict().replaceKey("/Filter", Handle::newName("/ASCIIHexDecode"));
        stream.getDict().replaceKey(c.Key, c.Value);
        TPopplerStream poppler(stream);
        EXPECT_EQ(poppler.Filters(), std::vector<TPopplerFilter>{TPopplerFilter::AsciiHex});
        unsigned char read[8] = {};
        ASSERT_EQ(poppler.Read(read, sizeof read), 3U);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(read), 3), "abc");
    }
}

} // namespace
