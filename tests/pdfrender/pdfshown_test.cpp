/*
 * Checks what TPdfShown reports about a PDF, namely the box and turn a page is shown with and
 * whether an object's content is visible. The box and visibility tests go through a table: a row's
 * fragments are built into a small PDF in memory, a new TPdfShown reads those bytes, and its
 * answers are compared with values written out in the row. The fixture keeps one Poppler document
 * open across the suite, so Poppler stays set up while the tests create their own TPdfShown
 * objects.
 */
#include "pdfrender/pdfdraw.h"
#include "pdfrender/pdfshown.h"
#include "support/pdfbytes.h"

#include <poppler-qt6.h>

#include <gtest/gtest.h>

namespace {

using pdf_bytes::BoxedPagePdf;
using pdf_bytes::OptionalContentPdf;

// Poppler set up, and its messages silenced, as in the PDF worker.
class PdfShown : public ::testing::Test {
protected:
    // The document is never drawn or queried. It is held because Poppler's global parameters live
    // only as long as a document does.
    static void SetUpTestSuite() { fPoppler = OpenPdfForDrawing(BoxedPagePdf("", "")); }
    static void TearDownTestSuite() { fPoppler.reset(); }

private:
    // Static because the suite hooks are static and GoogleTest makes a new fixture object for each
    // test.
    static inline std::unique_ptr<Poppler::Document> fPoppler;
};

// Tree goes into the page tree node and Page into the page itself, so a row can test inheritance;
// an empty string adds no entries. Box lists left, bottom, right, top and rotation.
struct TBoxCase {
    const char *Name;
    QByteArray Tree, Page;
    TPdfShownBox Box;
};

// The crop box is cut to the media box: [150 20 300 80] in a page 200 wide ends at 200. Rotation
// is brought into 0 to 270, so -90 gives 270 and 450 gives 90, while 45, no multiple of 90, counts
// as 0. The box stays in unturned page coordinates: 200 by 100 remains so at 90 degrees.
TEST_F(PdfShown, BoxIsTheCropBoxWithinTheMediaBoxAndTheTurnAsPopplerDrawsThem) {
    const TBoxCase cases[] = {
        {"Beschnitt", "", "/MediaBox [0 0 200 100] /CropBox [10 20 150 80]", {10, 20, 150, 80, 0}},
        {"Beschnitt zum Teil außerhalb", "", "/MediaBox [0 0 200 100] /CropBox [150 20 300 80]", {150, 20, 200, 80, 0}},
        // wider and higher than the media box: Poppler takes the media box's extent
        {"Beschnitt größer als das Medium", "", "/MediaBox [0 0 200 100] /CropBox [-50 -50 300 80]",
         {0, 0, 200, 100, 0}},
        {"vertauschte Ecken", "", "/MediaBox [200 100 0 0]", {0, 0, 200, 100, 0}},
        {"geerbt", "/MediaBox [0 0 300 400] /CropBox [10 10 290 390] /Rotate 90", "", {10, 10, 290, 390, 90}},
        {"eigener Rahmen vor geerbtem", "/MediaBox [0 0 300 400]", "/MediaBox [0 0 100 50]", {0, 0, 100, 50, 0}},
        {"gedreht 90", "", "/MediaBox [0 0 200 100] /Rotate 90", {0, 0, 200, 100, 90}},
        {"gedreht -90", "", "/MediaBox [0 0 200 100] /Rotate -90", {0, 0, 200, 100, 270}},
        {"gedreht 450", "", "/MediaBox [0 0 200 100] /Rotate 450", {0, 0, 200, 100, 90}},
        {"gedreht 180", "", "/MediaBox [0 0 200 100] /Rotate 180", {0, 0, 200, 100, 180}},
        {"gedreht 45", "", "/MediaBox [0 0 200 100] /Rotate 45", {0, 0, 200, 100, 0}},
        // no media box, or an empty one: Poppler draws a letter page
        {"leerer Medienrahmen", "", "/MediaBox [0 0 0 0]", {0, 0, 612, 792, 0}},
        {"kein Medienrahmen", "", "", {0, 0, 612, 792, 0}},
    };
    for (const TBoxCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray bytes = BoxedPagePdf(c.Tree, c.Page);
        const TPdfShown shown(bytes);
        ASSERT_TRUE(shown.Valid());
        ASSERT_EQ(shown.PageCount(), 1);
        const std::optional<TPdfShownBox> box = shown.Box(0);
        // Must be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(box);
        EXPECT_DOUBLE_EQ(box->Left, c.Box.Left);
        EXPECT_DOUBLE_EQ(box->Bottom, c.Box.Bottom);
        EXPECT_DOUBLE_EQ(box->Right, c.Box.Right);
        EXPECT_DOUBLE_EQ(box->Top, c.Box.Top);
        EXPECT_EQ(box->Rotation, c.Box.Rotation);
        // Page indexes start at 0, so 1 is the first index past this single page.
        EXPECT_FALSE(shown.Box(1));
        EXPECT_FALSE(shown.Box(-1));
    }
}

TEST_F(PdfShown, BytesThatAreNoPdfShowNothingAndHideNothing) {
    const QByteArray bytes = "kein PDF";
    const TPdfShown shown(bytes);
    EXPECT_FALSE(shown.Valid());
    EXPECT_EQ(shown.PageCount(), 0);
    EXPECT_FALSE(shown.Box(0));
    // With nothing readable to say an object is hidden, the answer falls to visible.
    EXPECT_TRUE(shown.Visible(1, 0));
}

// Configuration is the inside of the default configuration dictionary /D; Object is an object
// number, asked for with generation 0.
struct TVisibleCase {
    const char *Name;
    QByteArray Configuration;
    int Object;
    bool Visible;
};

// With A off and B on, object 14 tells the two rules apart: its expression, A or not B, is false,
// while its /OCGs entry, B alone, would show it.
TEST_F(PdfShown, VisibleAsTheDefaultConfigurationShowsGroupsAndMemberships) {
    // groups A, B, C are objects 6, 7, 8; the memberships over A and B follow
    const QList<QByteArray> memberships{
        "<< /Type /OCMD /OCGs [6 0 R 7 0 R] /P /AllOn >>",                 // 9
        "<< /Type /OCMD /OCGs [6 0 R 7 0 R] /P /AnyOn >>",                 // 10
        "<< /Type /OCMD /OCGs [6 0 R 7 0 R] /P /AnyOff >>",                // 11
        "<< /Type /OCMD /OCGs [6 0 R 7 0 R] /P /AllOff >>",                // 12
        "<< /Type /OCMD /VE [/And 7 0 R [/Not 6 0 R]] >>",                 // 13
        "<< /Type /OCMD /VE [/Or 6 0 R [/Not 7 0 R]] /OCGs [7 0 R] >>",    // 14: the expression rules
        "<< /Type /OCMD /OCGs 6 0 R >>",                                   // 15
        "<< /Type /OCMD /OCGs [6 0 R] >>",                                 // 16: any on by default
    };
    // Groups not listed keep the default base state, on, so B and C stay visible.
    const QByteArray aOff = "/OFF [6 0 R]";
    const QByteArray onlyB = "/BaseState /OFF /ON [7 0 R]";
    const TVisibleCase cases[] = {
        {"A aus", aOff, 6, false},
        {"B an", aOff, 7, true},
        {"C an", aOff, 8, true},
        {"alle an", aOff, 9, false},
        {"eine an", aOff, 10, true},
        {"eine aus", aOff, 11, true},
        {"alle aus", aOff, 12, false},
        {"B und nicht A", aOff, 13, true},
        {"A oder nicht B", aOff, 14, false},
        {"eine Gruppe", aOff, 15, false},
        {"ohne Regel", aOff, 16, false},
        {"Grundzustand aus, A", onlyB, 6, false},
        {"Grundzustand aus, B an", onlyB, 7, true},
        {"Grundzustand aus, C", onlyB, 8, false},
        {"Grundzustand aus, eine an", onlyB, 10, true},
        {"keine Gruppe: die Seite", aOff, 3, true},
        {"keine Gruppe: die Schrift", aOff, 5, true},
        {"kein Objekt", aOff, 99, true},
        // without a default configuration Poppler shows everything
        {"ohne Konfiguration", "", 6, true},
    };
    for (const TVisibleCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray bytes = OptionalContentPdf(c.Configuration, "", "", "", memberships);
        // An empty dictionary is not the same as none, so the whole /D entry is cut out. The
        // pattern must match the builder's spacing, two blanks included, or nothing is replaced.
        if (c.Configuration.isEmpty()) bytes.replace("/D <<  >>", "");
        const TPdfShown shown(bytes);
        ASSERT_TRUE(shown.Valid());
        EXPECT_EQ(shown.Visible(c.Object, 0), c.Visible);
        // asked again, from what it found
        EXPECT_EQ(shown.Visible(c.Object, 0), c.Visible);
    }
}

} // namespace
