// Barcode and QR-code items: encoders, module fitting, records, and round
// trips through an independent decoder (zbarimg) at 300 dpi.

#include "pmxtestitems.h"

#include "Pmx/barcodeitem.h"
#include "Pmx/containerlist.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/fontsubstitutes.h"
#include "support/testutil.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zint.h>

#include <cmath>

namespace {

// Checks the barcode and QR items at three levels: module vectors from the encoders, bytes of the
// stored records, and pixels of the drawn item. The drawing tests share one path: an item is put
// into a container, Render paints it on a white image, and DarkBounds or IsDark measures the
// result in pixels. Encoder tests compare module vectors with those of zint and need no fixture.
// The round trips build on the same rendering at 300 dpi and pass the image to zbarimg, or to a
// small bar reader for the symbology zbar cannot read. Expected pixel sizes rest on cm * dpi /
// 2.54, rounded.
class BarcodeTest : public PmxTest {
protected:
    // The base fixture is set up first, then the barcode classes are registered, because the
    // records carry a class name ahead of the item's data. This runs before each test of the
    // fixture, so the registration is repeated within one process.
    void SetUp() override {
        PmxTest::SetUp();
        RegisterPmxBarcodeClasses();
    }
};

// The item drawn on a white image of the given resolution.
QImage Render(TPmxDrawItem &item, int dpi, int widthPx, int heightPx, double offsetX = 0, double offsetY = 0) {
    // RGB32 has no alpha channel, so pixels compare directly with opaque colours and the white
    // fill is a real background.
    QImage image(widthPx, heightPx, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage stores its resolution in dots per metre: 96 dpi becomes 3780 and 300 dpi becomes
    // 11811. It has to be set before the painter is opened, since the painter takes its device
    // metrics from the image.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    QPainter painter(&image);
    TCanvas canvas(painter);
    item.Draw(offsetX, offsetY, canvas, 1.0, PmxDtAll);
    // Ends the painting before the image is handed out, so no painter is still active on it when
    // the caller reads the pixels.
    painter.end();
    return image;
}

// The threshold separates the colours used in the tests: yellow (255, 255, 0) has a grey value of
// 215 and counts as light, the green (0, 128, 0) has 64 and counts as dark.
bool IsDark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Bounding box of the dark pixels (empty when there are none).
QRect DarkBounds(const QImage &image) {
    // Starts as a null rectangle, and united() with a null rectangle returns the other one. The
    // first dark pixel therefore sets the bounds without pulling in the origin.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsDark(image, x, y)) r = r.united(QRect(x, y, 1, 1));
    return r;
}

// Module row of a zint symbol (zint's own packing, as the encoder reads it).
std::vector<bool> ZintRow(int symbology, const QByteArray &data) {
    // The symbol belongs to this function and is deleted after its modules are copied into the
    // row. When zint reports an error the row stays empty, so size checks in the callers fail
    // instead of reading stale modules.
    zint_symbol *s = ZBarcode_Create();
    s->symbology = symbology;
    // The bytes are taken as they are, without conversion from UTF-8, and the length is passed
    // along, so control characters such as 0x1F reach the encoder unchanged.
    s->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
    std::vector<bool> row;
    // Codes below ZINT_ERROR are success or warnings, and the symbol is usable in both cases.
    // Modules are packed eight to a byte with the lowest bit first: module 10 is bit 2 of byte 1.
    if (rc < ZINT_ERROR)
        for (int i = 0; i < s->width; ++i) row.push_back(((s->encoded_data[0][i >> 3] >> (i & 7)) & 1) != 0);
    ZBarcode_Delete(s);
    return row;
}

// Expands a pattern of element widths into single modules, beginning with a bar and alternating.
// The widths 212222 give 11 0 11 00 11 00, which is eleven modules.
std::vector<bool> PatternModules(int value) {
    std::vector<bool> m;
    bool bar = true;
    for (char c : Code128Pattern(value)) {
        m.insert(m.end(), size_t(c - '0'), bar);
        bar = !bar;
    }
    return m;
}

// Returns an empty vector when the range runs past the end, so a row that is too short fails the
// comparison with a pattern instead of reading out of bounds.
std::vector<bool> Slice(const std::vector<bool> &v, size_t from, size_t count) {
    if (from + count > v.size()) return {};
    return std::vector<bool>(v.begin() + qsizetype(from), v.begin() + qsizetype(from + count));
}

}  // namespace

// ------------------------------------------------------------ the item's values

TEST_F(BarcodeTest, AngleSnapsToQuarterTurns) {
    TPmxDIBarcode b;
    // Each pair is the input and the snapped angle. The halfway points 45, 135, 225 and 315 belong
    // to 90, 90, 180 and 270, so 45 goes up while 135 goes down. Angles outside 0 to 360 are not
    // wrapped: -90 gives 0, not 270.
    const int table[][2] = {{0, 0},     {44, 0},    {45, 90},   {135, 90}, {136, 180}, {225, 180}, {226, 270},
                            {315, 270}, {316, 0},   {360, 0},   {361, 0},  {-90, 0},   {-1, 0},    {90, 90}};
    for (const auto &row : table) {
        b.SetTextAngel(row[0]);
        EXPECT_EQ(b.TextAngel(), row[1]) << row[0];
    }
}

TEST_F(BarcodeTest, NewItemsHaveTheirDefaults) {
    TPmxDIBarcode b;
    EXPECT_EQ(b.Name(), QStringLiteral("Barcode"));
    EXPECT_EQ(b.Gettext(), QStringLiteral("1234"));
    EXPECT_EQ(b.TextAngel(), 0);
    EXPECT_DOUBLE_EQ(b.Height().SimpleValue(), 0.5);
    EXPECT_EQ(b.BarcodeTyp(), TPmxBarcodeSymbology::btCode128A);
    TPmxDIQrCode q;
    // Unlike the barcode, a new QR item has the general name and not one of its own.
    EXPECT_EQ(q.Name(), QStringLiteral("DrawItem"));
    EXPECT_EQ(q.Lines().ToStringList(), QStringList{QStringLiteral("QR-Code")});
    EXPECT_EQ(q.ECLevelNr(), 3);
}

TEST_F(BarcodeTest, SymbologyTextsAndCodes) {
    EXPECT_EQ(TPmxDIBarcode::BarcodeTypTexts(),
              (QStringList{QStringLiteral("2-5-Interleaved (num)"), QStringLiteral("2-5-Matrix (num)"),
                           QStringLiteral("Code 128A"), QStringLiteral("Code 39"), QStringLiteral("UPCA (num)"),
                           QStringLiteral("UPC-S2 (num)")}));
    TPmxDIBarcode b;
    // The text is matched without regard to case. An unknown text returns false and leaves the
    // symbology as it was, which the EAN-13 attempt below checks.
    EXPECT_TRUE(b.SetBarcodeTypFromText(QStringLiteral("code 39")));
    EXPECT_EQ(b.BarcodeTyp(), TPmxBarcodeSymbology::btCode39);
    EXPECT_EQ(b.BarcodeTypText(), QStringLiteral("Code 39"));
    EXPECT_FALSE(b.SetBarcodeTypFromText(QStringLiteral("EAN-13")));
    EXPECT_EQ(b.BarcodeTyp(), TPmxBarcodeSymbology::btCode39);
    // Codes 1 to 6 are the stored numbers of the symbologies; 0, 9 and -1 stand for values outside
    // that range, which fall back to Code 128 A.
    const int codes[][2] = {{1, int(TPmxBarcodeSymbology::btInterleaved2of5)},
                            {2, int(TPmxBarcodeSymbology::btMatrix2of5)},
                            {3, int(TPmxBarcodeSymbology::btCode128A)},
                            {4, int(TPmxBarcodeSymbology::btCode39)},
                            {5, int(TPmxBarcodeSymbology::btUpcA)},
                            {6, int(TPmxBarcodeSymbology::btUpcSupplement2)},
                            {0, int(TPmxBarcodeSymbology::btCode128A)},
                            {9, int(TPmxBarcodeSymbology::btCode128A)},
                            {-1, int(TPmxBarcodeSymbology::btCode128A)}};
    for (const auto &row : codes) {
        EXPECT_EQ(int(TPmxDIBarcode::BarcodeTypFromCode(row[0])), row[1]) << row[0];
        // The way back is checked for the valid codes alone. The fallback cannot be reversed: code
        // 9 becomes Code 128 A, whose own code is 3.
        if (row[0] >= 1 && row[0] <= 6) {
            EXPECT_EQ(TPmxDIBarcode::BarcodeTypToCode(TPmxBarcodeSymbology(row[1])), row[0]);
        }
    }
}

TEST_F(BarcodeTest, QrLevelIsClampedAndTextFollowsLines) {
    TPmxDIQrCode q;
    q.SetECLevelNr(7);
    EXPECT_EQ(q.ECLevelNr(), 3);
    q.SetECLevelNr(-2);
    EXPECT_EQ(q.ECLevelNr(), 0);
    // Three line breaks make three lines, the last of them empty. Text() ends each line with a
    // break and so returns the input unchanged, while EncodedText() drops the trailing empty line
    // and the final break.
    q.SetText(QStringLiteral("Zeile 1\r\nZeile 2\r\n\r\n"));
    EXPECT_EQ(q.Lines().Count(), 3);
    EXPECT_EQ(q.Text(), QStringLiteral("Zeile 1\r\nZeile 2\r\n\r\n"));
    EXPECT_EQ(q.EncodedText(), QStringLiteral("Zeile 1\r\nZeile 2"));
    q.SetText(QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(q.EncodedText(), QString());
}

// ------------------------------------------------------------ records

TEST_F(BarcodeTest, BarcodeRecordTailAndSymbologyFallback) {
    TPmxContainer c;
    auto *b = Add<TPmxDIBarcode>(c, QStringLiteral("Barcode"), 1, 2, 5, 1);
    b->Settext(QStringLiteral("AB-12"));
    // 100 lies between 45 and 135 and is snapped to 90 when set, so the record below holds 90 (5A)
    // and not the value passed in.
    b->SetTextAngel(100);
    b->SetBarcodeTyp(TPmxBarcodeSymbology::btCode39);
    const QByteArray bytes = Bytes([&](TWriter &w) { b->WriteData(w); });
    // The qualified call bypasses virtual dispatch and writes the base part alone. Cutting that
    // prefix off leaves the barcode's own tail, so the expected bytes do not depend on the base
    // fields.
    const QByteArray head = Bytes([&](TWriter &w) { b->TPmxDrawItem::WriteData(w); });
    ASSERT_TRUE(bytes.startsWith(head));
    // After the leading integer come the text with its length 5, the angle 5A = 90 and the code 04
    // for Code 39. The order matters, since ReadData has to take the values in the same sequence.
    EXPECT_EQ(bytes.mid(head.size()), Hex("02 01 06 05 41 42 2D 31 32 02 5A 02 04"));

    TPmxContainer d;
    ASSERT_EQ(Load(d, Save(c)), 1);
    auto *r = jx_cast<TPmxDIBarcode>(d.DrawItemByName(QStringLiteral("Barcode")));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Gettext(), QStringLiteral("AB-12"));
    EXPECT_EQ(r->TextAngel(), 90);
    EXPECT_EQ(r->BarcodeTyp(), TPmxBarcodeSymbology::btCode39);
    EXPECT_DOUBLE_EQ(r->Width().SimpleValue(), 5);

    // A tail with the angle 200 and the unknown code 9: snapped and Code 128 A.
    QByteArray tail = head;
    // The angle 200 does not fit into a signed byte, so it is given in the two-byte form C8 00,
    // low byte first. It snaps to 180 on reading because it lies between 136 and 225.
    tail += Hex("02 01 06 01 58 03 C8 00 02 09");
    QBuffer buffer(&tail);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer, 1000);
    // The class name stands ahead of the data and has to be consumed here, because ReadData starts
    // behind it.
    ASSERT_EQ(reader.ReadString(), QStringLiteral("TPmxDIBarcode"));
    TPmxDIBarcode x;
    x.ReadData(reader);
    EXPECT_EQ(x.Gettext(), QStringLiteral("X"));
    EXPECT_EQ(x.TextAngel(), 180);
    EXPECT_EQ(x.BarcodeTyp(), TPmxBarcodeSymbology::btCode128A);
}

TEST_F(BarcodeTest, QrRecordTailAndCopy) {
    TPmxContainer c;
    auto *q = Add<TPmxDIQrCode>(c, QStringLiteral("QR"), 1, 1, 3, 3);
    // Three lines chosen for their storage forms: a plain ASCII line, an empty one and one with a
    // character outside ASCII.
    q->SetText(QStringLiteral("a\r\n\r\nÄ"));
    q->SetECLevelNr(1);
    const QByteArray bytes = Bytes([&](TWriter &w) { q->WriteData(w); });
    const QByteArray head = Bytes([&](TWriter &w) { q->TPmxDrawItem::WriteData(w); });
    // The lines stand between 01 and 00 as a list. "a" is written as a short string with a
    // one-byte length; the empty line and "Ä" use the form with a four-byte length and 16-bit
    // characters, C4 00 being U+00C4. The level 1 follows the list.
    EXPECT_EQ(bytes.mid(head.size()), Hex("02 01 01 06 01 61 12 00 00 00 00 12 01 00 00 00 C4 00 00 02 01"));

    // A stored level outside 0..3 reads clamped.
    QByteArray other = head + Hex("02 01 01 06 01 62 00 02 07");
    QBuffer buffer(&other);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer, 1000);
    // Skips the class name that precedes the data; its value is of no interest here.
    reader.ReadString();
    TPmxDIQrCode r;
    r.ReadData(reader);
    EXPECT_EQ(r.Lines().ToStringList(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(r.ECLevelNr(), 3);

    // Copies go through the record.
    TPmxDIQrCode copy;
    copy.Assign(q);
    EXPECT_EQ(copy.Lines().ToStringList(), q->Lines().ToStringList());
    EXPECT_EQ(copy.ECLevelNr(), 1);
}

// ------------------------------------------------------------ encoders

// Our Code 128 table against the patterns zint puts into set-B codes: every
// value as a data symbol (single characters) or a check symbol (pairs), the
// start and stop patterns, and start A with value 95 (unit separator).
TEST(Code128A, PatternTableAgreesWithZint) {
    // Marks the values 0 to 102 as they are met in a zint symbol, so the last loop can show that
    // none was left out. The start and stop patterns are compared at their fixed places instead.
    std::vector<bool> seen(107, false);
    for (int c = 32; c <= 126; ++c) {
        const auto row = ZintRow(BARCODE_CODE128B, QByteArray(1, char(c)));
        // Start, one character and check symbol take 11 modules each and the stop pattern 13,
        // which makes 46. The data symbol therefore begins at 11 and the stop at 33.
        ASSERT_EQ(row.size(), 46u) << c;
        EXPECT_EQ(Slice(row, 0, 11), PatternModules(104));
        EXPECT_EQ(Slice(row, 11, 11), PatternModules(c - 32)) << c;
        EXPECT_EQ(Slice(row, 33, 13), PatternModules(106));
        seen[size_t(c - 32)] = true;
    }
    // Printable characters reach only the values 0 to 94 in set B. The rest is provoked as a check
    // symbol, which is (104 + v1 + 2 * v2) mod 103. For 95 the search ends at v1 = 0 and v2 = 47,
    // the text " O": 104 + 94 = 198, and 198 - 103 = 95.
    for (int target = 95; target <= 102; ++target) {
        bool found = false;
        for (int v1 = 0; v1 <= 94 && !found; ++v1)
            for (int v2 = 0; v2 <= 94 && !found; ++v2)
                if ((104 + v1 + 2 * v2) % 103 == target) {
                    QByteArray text;
                    text.append(char(v1 + 32)).append(char(v2 + 32));
                    const auto row = ZintRow(BARCODE_CODE128B, text);
                    // Two characters make four symbols of 11 modules plus the stop of 13, so 57 in
                    // all; the check symbol is the fourth and begins at 33.
                    ASSERT_EQ(row.size(), 57u);
                    EXPECT_EQ(Slice(row, 33, 11), PatternModules(target)) << target;
                    found = seen[size_t(target)] = true;
                }
        EXPECT_TRUE(found) << target;
    }
    // Set A holds the control characters at their code plus 64, so 0x1F has the value 95. Set B
    // has no control characters below 32, so zint has to begin with start A, value 103.
    const auto rowA = ZintRow(BARCODE_CODE128, QByteArray(1, '\x1F'));
    EXPECT_EQ(Slice(rowA, 0, 11), PatternModules(103));
    EXPECT_EQ(Slice(rowA, 11, 11), PatternModules(95));
    // Our encoder builds exactly that symbol.
    EXPECT_EQ(EncodeCode128A(QByteArray(1, '\x1F')), rowA);
    for (int v = 0; v <= 102; ++v) EXPECT_TRUE(seen[size_t(v)]) << v;
}

TEST(Code128A, ModuleCountAndCharacterSet) {
    // Digits are not packed in pairs: six digits are six symbols, and with start and check symbol
    // that gives 8 * 11 + 13 = 101.
    EXPECT_EQ(EncodeCode128A("123456").size(), 101u);  // 11 per symbol + 13
    // An empty text is no error for this encoder: start, check and stop remain, 2 * 11 + 13 = 35.
    // In the table of the next test an empty Code 39 text raises.
    EXPECT_EQ(EncodeCode128A("").size(), 35u);
    EXPECT_EQ(EncodeCode128A(QByteArray("A\tB_", 4)).size(), 79u);
    // Set A has neither lower-case letters nor bytes above 127. Both raise instead of being
    // replaced.
    EXPECT_THROW(EncodeCode128A("abc"), EjxException);
    EXPECT_THROW(EncodeCode128A("\xC4"), EjxException);
}

TEST(LinearEncoders, UnencodableTextsRaise) {
    using S = TPmxBarcodeSymbology;
    // UPC-A takes 11 digits and adds the check digit, or 12 digits whose last one must be right.
    // For 01234567890 the digits at odd places sum to 20 and those at even places to 25; 3 * 20 +
    // 25 = 85, so only 5 completes it. Code 39 accepts lower-case letters.
    const struct {
        S symbology;
        const char *text;
        bool ok;
    } cases[] = {
        {S::btInterleaved2of5, "123456", true}, {S::btInterleaved2of5, "12A4", false},
        {S::btMatrix2of5, "123", true},         {S::btMatrix2of5, "1.3", false},
        {S::btCode39, "ABC-12", true},          {S::btCode39, "abc", true},
        {S::btCode39, "A#B", false},            {S::btUpcA, "01234567890", true},
        {S::btUpcA, "012345678905", true},      {S::btUpcA, "012345678901", false},
        {S::btUpcA, "0123456789+12", false},    {S::btUpcA, "1234567890123", false},
        {S::btUpcSupplement2, "12", true},      {S::btUpcSupplement2, "123", false},
        {S::btUpcSupplement2, "1A", false},     {S::btCode39, "", false},
    };
    for (const auto &c : cases) {
        if (c.ok)
            EXPECT_FALSE(EncodeLinearBarcode(c.symbology, c.text).empty()) << c.text;
        else
            EXPECT_THROW(EncodeLinearBarcode(c.symbology, c.text), EjxException) << c.text;
    }
    // Two digits of 7 modules, a start of 4 and a separator of 2 make 20. UPC-A has 12 digits of 7
    // modules plus guards of 3, 5 and 3, which is 95.
    EXPECT_EQ(EncodeLinearBarcode(S::btUpcSupplement2, "12").size(), 20u);
    EXPECT_EQ(EncodeLinearBarcode(S::btUpcA, "01234567890").size(), 95u);
}

// ------------------------------------------------------------ drawing

// Code 128 A of "1234" is 79 modules; the widest whole module that fits is used.
TEST_F(BarcodeTest, ModuleFitting) {
    TPmxContainer c;
    // Text and symbology are left at their defaults, "1234" in Code 128 A: 6 * 11 + 13 = 79
    // modules. Changing either default shifts the widths expected below.
    auto *b = Add<TPmxDIBarcode>(c, QStringLiteral("Barcode"), 0, 0, 5, 1);
    // 96 dpi: 5 cm are 189 pixels -> 2 pixels per module (3 would be 237).
    QRect r = DarkBounds(Render(*b, 96, 400, 60));
    // The code begins at the item's left edge and is not centred in the 31 pixels left over. The
    // bars fill the whole height: 1 cm is 38 pixels.
    EXPECT_EQ(r, QRect(0, 0, 158, 38));
    // 6.3 cm are 238 pixels -> 3 pixels per module.
    b->Width().SetSimpleValue(6.3);
    r = DarkBounds(Render(*b, 96, 400, 60));
    EXPECT_EQ(r.width(), 237);
    // Too narrow for one pixel per module: the code is squeezed into the item.
    b->Width().SetSimpleValue(2.0); // 76 pixels
    r = DarkBounds(Render(*b, 96, 400, 60));
    EXPECT_EQ(r.left(), 0);
    // 79 modules share 76 pixels, so the last bar may end in either of the last two columns,
    // depending on rounding.
    EXPECT_GE(r.right(), 74);
    EXPECT_LE(r.right(), 75);
    EXPECT_EQ(r.height(), 38);
    // Wide enough for 51 pixels per module: 50 are used.
    b->Width().SetSimpleValue(110);
    b->Height().SetSimpleValue(0.1);
    r = DarkBounds(Render(*b, 96, 4200, 10));
    EXPECT_EQ(r.width(), 79 * 50);
}

// 13 digits of Code 128 A are 178 modules: wider than a 4.2 cm item at 96 dpi
// and zoom 1 and below. The code still shows within the item, bars and spaces.
TEST_F(BarcodeTest, CodeTooLongForWholePixelsIsSqueezedIntoTheItem) {
    TPmxContainer c;
    auto *b = Add<TPmxDIBarcode>(c, QStringLiteral("Barcode"), 0, 0, 4.2, 1.4);
    b->Settext(QStringLiteral("4012345678901"));
    for (int dpi : {96, 48, 24}) { // zoom 1, 0.5 and 0.25 on the screen
        // The limits are taken from the same conversion the application uses, so they follow its
        // rounding at each resolution.
        const int w = CmToPixel(dpi, 4.2, 1);
        const int h = CmToPixel(dpi, 1.4, 1);
        const QImage image = Render(*b, dpi, 200, 100);
        const QRect r = DarkBounds(image);
        EXPECT_EQ(r.topLeft(), QPoint(0, 0)) << dpi;
        EXPECT_GE(r.right(), w - 2) << dpi;
        EXPECT_LE(r.right(), w - 1) << dpi;
        EXPECT_EQ(r.height(), h) << dpi;
        // Bars, not a block, at zoom 1 and 0.5.
        if (dpi < 48) continue;
        // Counts the changes between dark and light along the middle row. A code squeezed into a
        // solid block would have none.
        int changes = 0;
        for (int x = 1; x < w; ++x) changes += IsDark(image, x, h / 2) != IsDark(image, x - 1, h / 2);
        EXPECT_GT(changes, 10) << dpi;
    }
}

// At 90 degrees the length is measured against the height and the bars are as
// long as the item is wide; the code reads from the bottom up.
TEST_F(BarcodeTest, VerticalCodeUsesHeightForLength) {
    TPmxContainer c;
    // The sides are swapped against the horizontal tests: 5 cm of height carry the 79 modules at 2
    // pixels each, 158 in all, and the width of 1 cm gives bars 38 pixels long.
    auto *b = Add<TPmxDIBarcode>(c, QStringLiteral("Barcode"), 0, 0, 1, 5);
    b->SetTextAngel(90);
    const QImage up = Render(*b, 96, 60, 400);
    EXPECT_EQ(DarkBounds(up), QRect(0, 0, 38, 158));
    b->SetTextAngel(270);
    const QImage down = Render(*b, 96, 60, 400);
    EXPECT_EQ(DarkBounds(down), QRect(0, 0, 38, 158));
    // The two directions are mirror images of each other.
    for (int y = 0; y < 158; ++y) EXPECT_EQ(IsDark(up, 10, y), IsDark(down, 10, 157 - y)) << y;
    // The stop pattern ends with a bar: at 270 the code ends at the bottom, at 90 at the top.
    EXPECT_TRUE(IsDark(down, 10, 157));
    EXPECT_TRUE(IsDark(up, 10, 0));
}

TEST_F(BarcodeTest, UnencodableTextDrawsStripes) {
    TPmxContainer c;
    // 2.54 cm at 96 dpi are exactly 96 pixels, so the loop below covers the full width of the
    // item.
    auto *b = Add<TPmxDIBarcode>(c, QStringLiteral("Barcode"), 0, 0, 2.54, 1);
    b->SetBarcodeTyp(TPmxBarcodeSymbology::btInterleaved2of5);
    b->Settext(QStringLiteral("12AB"));
    const QImage image = Render(*b, 96, 120, 60);
    // Each even column is dark and each odd one light. Text that cannot be encoded thus stays
    // visible on the page and does not let an exception out of Draw.
    for (int x = 0; x < 96; ++x) EXPECT_EQ(IsDark(image, x, 10), x % 2 == 0) << x;
    EXPECT_TRUE(IsDark(image, 0, 0));
    EXPECT_TRUE(IsDark(image, 0, 37));
    EXPECT_FALSE(IsDark(image, 0, 38));  // the line leaves out its end pixel
    // An empty text draws nothing at all.
    b->Settext(QString());
    EXPECT_TRUE(DarkBounds(Render(*b, 96, 120, 60)).isEmpty());
}

TEST_F(BarcodeTest, QrSquareOfWholePixelModules) {
    TPmxContainer c;
    // 2.9104 cm are 110 pixels at 96 dpi; 20 bytes at level low make version 2 (25 modules).
    auto *q = Add<TPmxDIQrCode>(c, QStringLiteral("QR"), 0, 0, 2.9104, 5);
    // Version 1 holds 17 bytes at level low, so 20 bytes need version 2 with 25 modules a side.
    q->SetText(QStringLiteral("abcdefghijklmnopqrst"));
    q->SetECLevelNr(0);
    ASSERT_EQ(EncodeQrCode("abcdefghijklmnopqrst", TPmxQrEcLevel::qrLow).Size, 25);
    // 110 / 25 gives 4 whole pixels per module, so the square is 100 pixels wide. The remaining 10
    // stay empty at the right, and the extra height is not used.
    EXPECT_EQ(DarkBounds(Render(*q, 96, 200, 250)), QRect(0, 0, 100, 100));
    // Wider than high: the height gives the side.
    q->Width().SetSimpleValue(5);
    q->Height().SetSimpleValue(2.9104);
    EXPECT_EQ(DarkBounds(Render(*q, 96, 250, 200)), QRect(0, 0, 100, 100));
    // Offsets move the square; fewer pixels than modules draw nothing.
    EXPECT_EQ(DarkBounds(Render(*q, 96, 250, 200, -1, -0.5)).topLeft(), QPoint(38, 19));
    // 0.5 cm are 19 pixels, fewer than the 25 modules. Unlike the linear codes, the QR code is not
    // squeezed to fit.
    q->Height().SetSimpleValue(0.5);
    EXPECT_TRUE(DarkBounds(Render(*q, 96, 250, 200)).isEmpty());
    // Only empty lines: nothing but the highlight (not enabled outside a list).
    q->Height().SetSimpleValue(3);
    q->SetText(QStringLiteral("\r\n\r\n"));
    q->SetHilightBackground(true);
    EXPECT_TRUE(DarkBounds(Render(*q, 96, 250, 200)).isEmpty());
}

// In a list with highlighting on: the QR code draws its highlight, the barcode none.
TEST_F(BarcodeTest, HighlightOnlyForTheQrCode) {
    TPmxContainerList list;
    list.SetHilightBackgroundEnabled(true);
    // The list takes ownership of the container; the pointer returned is valid while the list
    // lives. The container has to be in the list, because the switch for highlighting is the
    // list's.
    TPmxContainer *c = list.AddCont(std::make_unique<TPmxContainer>(), true);
    auto *q = Add<TPmxDIQrCode>(*c, QStringLiteral("QR"), 0, 0, 3, 3);
    // Only an empty line, so there is no symbol to cover the highlight.
    q->SetText(QStringLiteral("\r\n"));
    q->SetHilightBackground(true);
    q->SetHilightBackgroundColor(RGBToColor(255, 255, 0));
    const QImage qr = Render(*q, 96, 200, 200);
    EXPECT_EQ(qr.pixel(0, 0), QColor(255, 255, 0).rgb());  // the hatched frame, no symbol
    // Yellow counts as light for DarkBounds, so an empty rectangle here shows that no symbol was
    // drawn, although the frame is there.
    EXPECT_EQ(DarkBounds(qr), QRect());
    auto *b = Add<TPmxDIBarcode>(*c, QStringLiteral("Barcode"), 0, 0, 5, 1);
    b->SetHilightBackground(true);
    b->SetHilightBackgroundColor(RGBToColor(255, 255, 0));
    const QImage bars = Render(*b, 96, 200, 60);
    // The item is 189 pixels wide and its bars end after 158, so column 188 lies inside the item
    // but beside the code. A highlight would show there.
    EXPECT_EQ(bars.pixel(188, 0), QColor(Qt::white).rgb());
    EXPECT_EQ(DarkBounds(bars).width(), 158);
}

TEST_F(BarcodeTest, QrTooLongDrawsNoContentMark) {
    TPmxContainer c;
    auto *q = Add<TPmxDIQrCode>(c, QStringLiteral("QR"), 0, 0, 3, 3);
    // Even the largest QR symbol, version 40 at level low, holds 2953 bytes, so 3000 characters
    // fit at no level. The item then shows a green mark in its corner instead of a symbol.
    q->SetText(QString(3000, QLatin1Char('x')));
    const QImage image = Render(*q, 96, 200, 200);
    EXPECT_EQ(image.pixel(0, 0), QColor(0, 128, 0).rgb());
}

// ------------------------------------------------------------ round trips through zbarimg

namespace {

struct Decoded {
    // Tells "zbarimg did not finish" from "zbarimg found nothing": in the second case ran is true
    // and the output is empty.
    bool ran = false;
    QByteArray output;
};

// Writes the image as PNG and reads it with zbarimg (raw bytes, no charset conversion).
Decoded ZbarRead(const QImage &image, const QStringList &config) {
    Decoded d;
    // Deleted with its contents on return. It has to outlive the process, which reads the image
    // from it.
    QTemporaryDir dir;
    if (!dir.isValid()) return d;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    if (!image.save(path, "PNG")) return d;
    QStringList args{QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("--nodbus")};
    for (const QString &c : config) args << QStringLiteral("-S") + c;
    args << path;
    QProcess p;
    p.start(QStringLiteral("zbarimg"), args);
    // False when the program could not be started or needs more than 60 seconds; ran then stays
    // false. The exit code is not looked at, so an image without a code still counts as a finished
    // run.
    if (!p.waitForFinished(60000)) return d;
    d.ran = true;
    // zbarimg puts a line feed behind each result, so trailing ones are removed. A carriage return
    // stays, so a line break wrongly encoded at the end of a text would still show up as a
    // difference.
    d.output = p.readAllStandardOutput();
    while (d.output.endsWith('\n')) d.output.chop(1);
    return d;
}

// Runs of equal pixels along a row, starting at the first dark pixel.
QList<int> DarkRuns(const QImage &image, int y) {
    QList<int> runs;
    int x = 0;
    while (x < image.width() && !IsDark(image, x, y)) ++x;
    int last = image.width() - 1;
    while (last >= x && !IsDark(image, last, y)) --last;
    while (x <= last) {
        const bool dark = IsDark(image, x, y);
        int n = 0;
        while (x <= last && IsDark(image, x, y) == dark) {
            ++n;
            ++x;
        }
        runs.append(n);
    }
    return runs;
}

// Matrix 2 of 5 read from the published element weights 1, 2, 4, 7 and
// parity (two wide elements of five; 4 + 7 stands for 0): a start pattern of
// six elements, per digit five elements and a narrow gap, a stop pattern of five.
QByteArray ReadMatrix2of5(const QImage &image, int y) {
    const QList<int> runs = DarkRuns(image, y);
    // Six start elements, six per digit and five for the stop give 6n + 11 runs; ten digits make
    // 71. The lower limit also keeps the searches below from running on an empty list.
    if (runs.size() < 11 || (runs.size() - 11) % 6 != 0) return QByteArray();
    const int narrow = *std::min_element(runs.begin(), runs.end());
    const int wide = *std::max_element(runs.begin(), runs.end());
    // Midway between the narrowest and the widest run, so the reading does not depend on the
    // number of pixels per module.
    const int threshold = (narrow + wide) / 2;
    const int weights[5] = {1, 2, 4, 7, 0};
    QByteArray digits;
    // Starts behind the six start elements and steps over the five elements of a digit and its
    // gap. The bound i + 5 leaves out the last five runs, so the stop pattern is not read as a
    // digit.
    for (qsizetype i = 6; i + 5 < runs.size(); i += 6) {
        int sum = 0;
        int wideCount = 0;
        for (int k = 0; k < 5; ++k)
            if (runs[i + k] > threshold) {
                sum += weights[k];
                ++wideCount;
            }
        // Exactly two wide elements are the parity rule. Wide elements at weights 2 and 7 give 9,
        // at 1 and the parity element 1, at 4 and 7 the sum 11, which stands for 0. Any other
        // number of wide elements voids the whole reading.
        if (wideCount != 2) return QByteArray();
        digits.append(char('0' + (sum == 11 ? 0 : sum)));
    }
    return digits;
}

}  // namespace

class BarcodeRoundTrip : public BarcodeTest {
protected:
    void SetUp() override {
        BarcodeTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing decoder is
        // reported as a failure and not silently skipped.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            << "zbarimg is missing (scripts/test installs zbar-tools)";
    }

    // A barcode item 1 cm from the image's edges at 300 dpi (the white border is the quiet zone).
    QImage RenderBarcode(TPmxBarcodeSymbology symbology, const QString &text, int angle = 0) {
        TPmxContainer c;
        auto *b = Add<TPmxDIBarcode>(c, QStringLiteral("Barcode"), 1, 1, 8, 2);
        // At quarter turns the code's length is measured against the height, so the sides are
        // swapped to give it the same 8 cm. At 180 degrees it still runs along the width.
        if (angle == 90 || angle == 270) {
            b->Width().SetSimpleValue(2);
            b->Height().SetSimpleValue(8);
        }
        b->SetBarcodeTyp(symbology);
        b->Settext(text);
        b->SetTextAngel(angle);
        return Render(*b, 300, 1300, 1300);
    }
};

TEST_F(BarcodeRoundTrip, EverySymbologyDecodes) {
    using S = TPmxBarcodeSymbology;
    // The expected text differs from the input where the encoder changes it: Code 39 turns "lens
    // 5" into capitals, and UPC-A gains the check digit 5. The config enables the UPC-A and
    // two-digit supplement readers for those cases alone.
    const struct {
        S symbology;
        QString text;
        QStringList config;
        QByteArray expected;
        int angle;
    } cases[] = {
        {S::btInterleaved2of5, QStringLiteral("12345678"), {}, "12345678", 0},
        {S::btCode128A, QStringLiteral("VSK-2024/A1"), {}, "VSK-2024/A1", 0},
        {S::btCode128A, QStringLiteral("GLAS\tNR 7"), {}, "GLAS\tNR 7", 0},
        {S::btCode128A, QStringLiteral("1234"), {}, "1234", 90},
        {S::btCode128A, QStringLiteral("PREIS 12,50"), {}, "PREIS 12,50", 180},
        {S::btCode39, QStringLiteral("ABC-123"), {}, "ABC-123", 0},
        {S::btCode39, QStringLiteral("lens 5"), {}, "LENS 5", 270},
        {S::btUpcA, QStringLiteral("01234567890"), {QStringLiteral("upca.enable=1")}, "012345678905", 0},
        {S::btUpcSupplement2, QStringLiteral("42"), {QStringLiteral("ean2.enable=1")}, "42", 0},
    };
    for (const auto &c : cases) {
        const QImage image = RenderBarcode(c.symbology, c.text, c.angle);
        // Looks at the image first, so an item that drew nothing is told apart from a code that
        // zbarimg could not read.
        ASSERT_FALSE(DarkBounds(image).isEmpty()) << c.text.toStdString();
        const Decoded d = ZbarRead(image, c.config);
        ASSERT_TRUE(d.ran);
        EXPECT_EQ(d.output, c.expected) << c.text.toStdString() << " at " << c.angle;
    }
}

// zbar has no Matrix 2 of 5 reader: the bars are read from the image by the
// published element weights instead.
TEST_F(BarcodeRoundTrip, Matrix2of5ReadFromTheBars) {
    // The text holds each digit from 0 to 9 once, so each pair of wide elements is read.
    const QImage image = RenderBarcode(TPmxBarcodeSymbology::btMatrix2of5, QStringLiteral("9081726354"));
    // Row 200 crosses the bars: at 300 dpi the item reaches from 1 cm, pixel 118, to 3 cm, pixel
    // 354.
    EXPECT_EQ(ReadMatrix2of5(image, 200), QByteArray("9081726354"));
    // zbar sees no code there.
    EXPECT_TRUE(ZbarRead(image, {}).output.isEmpty());
}

TEST_F(BarcodeRoundTrip, QrCodeDecodesAtEveryLevel) {
    // The umlauts and the euro sign are single bytes in Windows-1252 but several in UTF-8, so the
    // comparison would reveal the wrong encoding.
    const QString text = QStringLiteral("Gläser für 12,50 €\r\nZeile 2");
    for (int level = 0; level <= 3; ++level) {
        TPmxContainer c;
        auto *q = Add<TPmxDIQrCode>(c, QStringLiteral("QR"), 1, 1, 4, 4);
        q->SetText(text + QStringLiteral("\r\n"));
        q->SetECLevelNr(level);
        const QImage image = Render(*q, 300, 750, 750);
        // The binary setting makes zbarimg hand out the bytes as encoded, without guessing a
        // character set.
        const Decoded d = ZbarRead(image, {QStringLiteral("binary")});
        ASSERT_TRUE(d.ran);
        // Windows-1252 bytes in byte mode; the trailing line break is not encoded.
        EXPECT_EQ(d.output, StringToCp1252(text)) << level;
    }
    // A character outside Windows-1252 becomes "?".
    TPmxContainer c;
    auto *q = Add<TPmxDIQrCode>(c, QStringLiteral("QR"), 1, 1, 4, 4);
    q->SetText(QStringLiteral("α=1"));
    EXPECT_EQ(ZbarRead(Render(*q, 300, 750, 750), {QStringLiteral("binary")}).output, QByteArray("?=1"));
}

// ------------------------------------------------------------ fields by name

TEST_F(BarcodeTest, BarcodeFields) {
    TPmxDIBarcode b;
    TStringList names;
    b.GetFieldNames(names);
    ASSERT_EQ(names.Count(), 15);
    // The item's own fields come last, behind twelve others; the QR item's own fields start at the
    // same index.
    EXPECT_EQ(names[12], QStringLiteral("Text"));
    EXPECT_EQ(names[13], QStringLiteral("Winkel"));
    EXPECT_EQ(names[14], QStringLiteral("Barcode"));
    b.SetStringField(QStringLiteral("TEXT"), QStringLiteral("4711"));
    EXPECT_EQ(b.Gettext(), QStringLiteral("4711"));
    // Field names are matched without regard to case, and the value passes through the same
    // snapping as SetTextAngel: 200 becomes 180.
    b.SetIntegerField(QStringLiteral("winkel"), 200);
    EXPECT_EQ(b.GetIntegerField(QStringLiteral("Winkel")), 180);
    b.SetStringField(QStringLiteral("Barcode"), QStringLiteral("upca (NUM)"));
    EXPECT_EQ(b.BarcodeTyp(), TPmxBarcodeSymbology::btUpcA);
    // "QR" is no symbology text, so the assignment is ignored and UPC-A stays.
    b.SetStringField(QStringLiteral("Barcode"), QStringLiteral("QR"));
    EXPECT_EQ(b.GetStringField(QStringLiteral("Barcode")), QStringLiteral("UPCA (num)"));
    EXPECT_EQ(b.GetStandardFieldName(), QStringLiteral("Barcode"));
    // Names of the text item it answers for without having them.
    const struct {
        const char *name;
        TPmxFieldtype type;
    } types[] = {{"Text", FtString},         {"Winkel", FtInteger},          {"Barcode", FtString},
                 {"Farbe", FtColor},         {"Texthöhe", Ftfloat},          {"Texthöhe (Punkt)", Ftfloat},
                 {"Spacing", Ftfloat},       {"Font-Name", FtString},        {"Fontstyle", FtString},
                 {"Ausrichtung", FtString},  {"Auto.-Größe", FtBoolean},     {"Leerzeichen anhängen", FtBoolean},
                 {"Feste Texthöhe", FtBoolean}, {"Layer-Nr.", FtInteger},    {"Randfarbe", FtNone}};
    for (const auto &t : types) EXPECT_EQ(b.GetFieldNameType(QString::fromUtf8(t.name)), t.type) << t.name;
    // A type is reported for the font name although the barcode holds no such value; reading it
    // gives an empty string.
    EXPECT_TRUE(b.GetStringField(QStringLiteral("Font-Name")).isEmpty());
}

TEST_F(BarcodeTest, BarcodeValueLists) {
    TPmxDIBarcode b;
    for (const char *name : {"Barcode", "Font-Name", "Fontstyle", "Ausrichtung", "Datenfeld 1"})
        EXPECT_EQ(b.HasStringFieldVorgaben(QString::fromUtf8(name)), 2) << name;
    EXPECT_EQ(b.HasStringFieldVorgaben(QStringLiteral("Text")), 0);
    TStringList list;
    // The list is passed in again for each field and comes back with that field's values alone, so
    // earlier entries do not pile up.
    b.GetStringFieldVorgaben(QStringLiteral("Barcode"), list);
    // An empty entry precedes the symbology texts. The list of font names below has no such
    // addition.
    EXPECT_EQ(list.ToStringList(), QStringList{QString()} + TPmxDIBarcode::BarcodeTypTexts());
    b.GetStringFieldVorgaben(QStringLiteral("Fontstyle"), list);
    EXPECT_EQ(list.ToStringList(),
              (QStringList{QString(), QString(), QStringLiteral("Fett"), QStringLiteral("Kursiv"),
                           QStringLiteral("Fett-Kursiv"), QStringLiteral("Unterstrichen"),
                           QStringLiteral("Fett-Unterstrichen"), QStringLiteral("Kursiv-Unterstrichen")}));
    b.GetStringFieldVorgaben(QStringLiteral("Ausrichtung"), list);
    EXPECT_EQ(list.ToStringList(),
              (QStringList{QString(), QStringLiteral("Links"), QStringLiteral("Rechts"), QStringLiteral("Mitte")}));
    b.GetStringFieldVorgaben(QStringLiteral("Font-Name"), list);
    EXPECT_EQ(list.ToStringList(), FontFamilyNames());
}

TEST_F(BarcodeTest, QrFields) {
    TPmxDIQrCode q;
    TStringList names;
    q.GetFieldNames(names);
    ASSERT_EQ(names.Count(), 14);
    EXPECT_EQ(names[12], QStringLiteral("Textzeilen"));
    EXPECT_EQ(names[13], QStringLiteral("Fehlerkorrektur"));
    EXPECT_EQ(q.GetFieldNameType(QStringLiteral("textzeilen")), FtStrings);
    EXPECT_EQ(q.GetFieldNameType(QStringLiteral("Fehlerkorrektur")), FtInteger);
    // "Text" reports no type, yet it can be set and read below, so FtNone does not mean that a
    // name is refused.
    EXPECT_EQ(q.GetFieldNameType(QStringLiteral("Text")), FtNone);  // read and written, not listed
    q.SetIntegerField(QStringLiteral("FEHLERKORREKTUR"), 9);
    EXPECT_EQ(q.GetIntegerField(QStringLiteral("Fehlerkorrektur")), 3);
    q.SetStringField(QStringLiteral("Text"), QStringLiteral("a\r\nb"));
    // Reading returns each line with its break, so the text comes back two characters longer than
    // it was set.
    EXPECT_EQ(q.GetStringField(QStringLiteral("Text")), QStringLiteral("a\r\nb\r\n"));
    TStringList lines;
    q.GetStringLinesField(QStringLiteral("Textzeilen"), lines);
    EXPECT_EQ(lines.ToStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    lines.Add(QStringLiteral("c"));
    // Replaces the lines as a whole: two were there, the list passed in has three, and three
    // remain.
    q.SetStringLinesField(QStringLiteral("Textzeilen"), lines);
    EXPECT_EQ(q.Lines().Count(), 3);
}
