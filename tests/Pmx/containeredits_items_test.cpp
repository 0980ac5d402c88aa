// Container-wide edits across the drawing kinds: fonts, colours, data fields,
// text spacing and stretch, search and replace of text properties.

#include "itemtestutil.h"

#include "Pmx/barcodeitem.h"
#include "Pmx/dataobj.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "Pmx/picturelist.h"
#include "Pmx/lineitem.h"
#include "Pmx/shapeitems.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"

#include <cmath>

namespace {

// Texts "<name>!" and the two lines "<name> 1", "<name> 2", all from the detail part.
class TTestDataObj : public TPmxDataObj {
public:
    QString GetString(const QString &DataName, TPmxDobDataType aPmxDobDT) override {
        // Other parts get an empty string, so a text filled from the wrong part would be noticed.
        return aPmxDobDT == PmxDobDtDetail ? DataName + QStringLiteral("!") : QString();
    }
    void FillStrings(const QString &DataName, TStrings &aStrings, TPmxDobDataType aPmxDobDT) override {
        // Cleared before the part is checked: a request for another part empties the list instead
        // of leaving old lines.
        aStrings.Clear();
        if (aPmxDobDT != PmxDobDtDetail) return;
        aStrings.Add(DataName + QStringLiteral(" 1"));
        aStrings.Add(DataName + QStringLiteral(" 2"));
    }
    // "Foto" gives a 10 x 20 pixel picture; other names leave the picture alone.
    void FillBitmap(const QString &DataName, QImage &Bitmap, TPmxDobDataType aPmxDobDT) override {
        // Returns without touching the image. BitmapsFilledFromDataSource relies on this to tell
        // "nothing supplied" from "new picture".
        if (DataName != QLatin1String("Foto") || aPmxDobDT != PmxDobDtDetail) return;
        Bitmap = QImage(10, 20, QImage::Format_RGB32);
        Bitmap.fill(Qt::red);
    }
};

// A white picture encoded as a BMP file in memory. Tests load these bytes and can later compare
// them with what the item has kept.
QByteArray BmpBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

class ContainerEditsItemsTest : public PmxItemTest {
protected:
    template <class T>
    static T *AddNamed(TPmxContainer &c, const QString &name, double left = 0, double top = 0) {
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // From then on the container owns the item, so the pointer must not be used after the
        // container is gone.
        auto item = std::make_unique<T>();
        T *p = item.get();
        c.AddDrawItemX(std::move(item), name);
        p->Left().SetSimpleValue(left);
        p->Top().SetSimpleValue(top);
        return p;
    }
};

}  // namespace

// Depends on the machine: Liberation Sans has to be installed and Frutiger must not be.
TEST_F(ContainerEditsItemsTest, FontsOfTheItems) {
    TPmxContainer c;
    auto *a = AddNamed<TPmxDIText>(c, QStringLiteral("A"));
    a->SetFontName(QStringLiteral("Frutiger"));
    AddNamed<TPmxDIText>(c, QStringLiteral("B"))->SetFontName(QStringLiteral("Liberation Sans"));
    AddNamed<TPmxDIStrings>(c, QStringLiteral("S"))->SetFontName(QStringLiteral("frutiger"));
    AddNamed<TPmxDIRectangle>(c, QStringLiteral("R"));
    AddNamed<TPmxDIBarcode>(c, QStringLiteral("C"));
    // Setting a font name doesn't touch the list; RefreshAllFonts has to be called first.
    EXPECT_EQ(c.AllFontsMitDok.IndexOf(QStringLiteral("Frutiger")), -1);
    c.RefreshAllFonts();
    EXPECT_GE(c.AllFontsMitDok.IndexOf(QStringLiteral("Frutiger")), 0);
    // AllFontsMitDok takes in the fonts used by the document, AllFonts does not. That is how a
    // missing font can be told from an installed one.
    EXPECT_EQ(c.AllFonts.IndexOf(QStringLiteral("Frutiger")), -1);

    TStringList missing;
    c.FontKontrolle(missing);
    // A and S use the same font in different spellings. It is reported once, as A, the first item,
    // writes it.
    EXPECT_EQ(missing.ToStringList(), QStringList{QStringLiteral("Frutiger")});
    EXPECT_EQ(c.FontKontrolleFehlerstring(), QStringLiteral("Frutiger\r\n"));
    a->SetFontName(QStringLiteral("Liberation Sans"));
    // With A on an installed font, S is the one left, so its own lower-case spelling appears.
    EXPECT_EQ(c.FontKontrolleFehlerstring(), QStringLiteral("frutiger\r\n"));

    // Kinds whose "Font-Name" is a string field; the barcode answers with an empty one.
    TStringList used;
    c.AllUsedFonts(used);
    // A and B share one entry, and the rectangle adds none. The order ignores case: by plain
    // character codes the capital L would come before the small f.
    EXPECT_EQ(used.ToStringList(),
              (QStringList{QString(), QStringLiteral("frutiger"), QStringLiteral("Liberation Sans")}));
}

// A family of several foundries is installed under its plain name.
TEST_F(ContainerEditsItemsTest, FamilyOfSeveralFoundriesIsNotMissing) {
    // Qt can list such a family as "Name [Foundry]", so a plain comparison with the installed
    // names would call it missing.
    const QString family = FamilyOfSeveralFoundries();
    if (family.isEmpty()) GTEST_SKIP() << "no installed font family comes from several foundries";
    TPmxContainer c;
    AddNamed<TPmxDIText>(c, QStringLiteral("A"))->SetFontName(family);
    c.RefreshAllFonts();
    EXPECT_GE(c.AllFonts.IndexOf(family), 0);
    EXPECT_EQ(c.FontKontrolleFehlerstring(), QString());
}

TEST_F(ContainerEditsItemsTest, ColorsCollectedAndChanged) {
    TPmxContainer c;
    auto *r = AddNamed<TPmxDIRectangle>(c, QStringLiteral("R"));
    r->SetColor(RGBToColor(255, 0, 0));
    r->SetBorderColor(clBlack);
    TStringList colors;
    c.AllUsedColorsToStrings(colors);
    // The hex text has blue first and red last, as a TColor holds them: pure red becomes 0000FF,
    // and 0x12, 0x34, 0x56 below becomes 563412. The list is sorted and holds each colour once.
    EXPECT_EQ(colors.ToStringList(), (QStringList{QStringLiteral("000000"), QStringLiteral("0000FF")}));
    // The barcode types "Farbe" as a colour and reads it as the base does: white.
    AddNamed<TPmxDIBarcode>(c, QStringLiteral("B"));

    auto *t = AddNamed<TPmxDIText>(c, QStringLiteral("T"));
    t->SetColor(RGBToColor(0x12, 0x34, 0x56));
    c.AllUsedColorsToStrings(colors);
    EXPECT_EQ(colors.ToStringList(), (QStringList{QStringLiteral("000000"), QStringLiteral("0000FF"),
                                                  QStringLiteral("563412"), QStringLiteral("FFFFFF")}));

    // Every field of the old colour changes, whichever field it is, so the border turns blue while
    // the red filling stays.
    c.ChangeColors(clBlack, RGBToColor(0, 0, 255));
    EXPECT_EQ(r->BorderColor(), RGBToColor(0, 0, 255));
    EXPECT_EQ(r->Color(), RGBToColor(255, 0, 0));
    c.ChangeColors(RGBToColor(0x12, 0x34, 0x56), clWhite);
    EXPECT_EQ(t->Color(), clWhite);

    // Lines and triangles take part through the same fields.
    TPmxContainer k;
    auto *line = AddNamed<TPmxDILine>(k, QStringLiteral("L"));
    line->SetColor(RGBToColor(1, 2, 3));
    auto *triangle = AddNamed<TPmxDIVSKTriangle>(k, QStringLiteral("D"));
    triangle->SetColor(RGBToColor(1, 2, 3));
    triangle->SetBorderColor(RGBToColor(0xAB, 0, 0));
    // The list still holds the colours of the first container; the call replaces them instead of
    // adding to them.
    k.AllUsedColorsToStrings(colors);
    EXPECT_EQ(colors.ToStringList(), (QStringList{QStringLiteral("0000AB"), QStringLiteral("030201")}));
    k.ChangeColors(RGBToColor(1, 2, 3), clBlack);
    EXPECT_EQ(line->Color(), clBlack);
    EXPECT_EQ(triangle->Color(), clBlack);
    // A colour that isn't searched for stays, even on an item whose other colour has just been
    // changed.
    EXPECT_EQ(triangle->BorderColor(), RGBToColor(0xAB, 0, 0));
}

TEST_F(ContainerEditsItemsTest, DataFieldsFillText) {
    TPmxContainer c;
    auto *withField = AddNamed<TPmxDIText>(c, QStringLiteral("A"));
    withField->SetDatenfeld1(QStringLiteral("Preis"));
    auto *other = AddNamed<TPmxDIText>(c, QStringLiteral("B"));
    other->SetDatenfeld1(QStringLiteral("Name"));
    auto *without = AddNamed<TPmxDIText>(c, QStringLiteral("C"));
    auto *barcode = AddNamed<TPmxDIBarcode>(c, QStringLiteral("D"));
    // Three spellings of one field name, "Preis", "PREIS" and "preis", show that names are matched
    // without regard to case.
    barcode->SetDatenfeld1(QStringLiteral("PREIS"));
    auto *qr = AddNamed<TPmxDIQrCode>(c, QStringLiteral("Q"));
    qr->SetDatenfeld1(QStringLiteral("Code"));
    auto *lines = AddNamed<TPmxDIStrings>(c, QStringLiteral("S"));
    lines->SetDatenfeld1(QStringLiteral("preis"));

    c.SetTextToDatenfeld1ToAllItems(QStringLiteral("preis"), QStringLiteral("12,50"));
    EXPECT_EQ(withField->Gettext(), QStringLiteral("12,50"));
    EXPECT_EQ(barcode->Gettext(), QStringLiteral("12,50"));
    // "Text" is what a new text item contains, so this one was not touched.
    EXPECT_EQ(other->Gettext(), QStringLiteral("Text"));
    // An empty field name stands for every item that has a data field. The item without one still
    // keeps its text.
    c.SetTextToDatenfeld1ToAllItems(QString(), QStringLiteral("Hallo"));
    EXPECT_EQ(withField->Gettext(), QStringLiteral("Hallo"));
    EXPECT_EQ(other->Gettext(), QStringLiteral("Hallo"));
    EXPECT_EQ(barcode->Gettext(), QStringLiteral("Hallo"));
    // The QR code holds lines, so a single text becomes its one line.
    EXPECT_EQ(qr->Lines().ToStringList(), QStringList{QStringLiteral("Hallo")});
    EXPECT_EQ(without->Gettext(), QStringLiteral("Text"));

    TStringList values;
    values.Add(QStringLiteral("Zeile 1"));
    values.Add(QStringLiteral("Zeile 2"));
    c.SetStringsToDatenfeld1ToAllItems(QStringLiteral("Preis"), values);
    EXPECT_EQ(lines->Lines().ToStringList(), values.ToStringList());
    // The line version reaches the QR code too, replacing the "Hallo" set before.
    c.SetStringsToDatenfeld1ToAllItems(QStringLiteral("Code"), values);
    EXPECT_EQ(qr->Lines().ToStringList(), values.ToStringList());
}

TEST_F(ContainerEditsItemsTest, SpacingAndStretchOfSelectedTexts) {
    TPmxContainer c;
    auto *t = AddNamed<TPmxDIText>(c, QStringLiteral("T"));
    auto *s = AddNamed<TPmxDIStrings>(c, QStringLiteral("S"));
    auto *r = AddNamed<TPmxDIRectangle>(c, QStringLiteral("R"));
    auto *notSelected = AddNamed<TPmxDIText>(c, QStringLiteral("U"));
    t->SetSpacing(1.5);
    s->SetStretch(2);
    // The number is a factor, not a new value: 1.5 * 2 = 3 for the text and the default 1 * 2 = 2
    // for the lines. The rectangle has no spacing and is passed over.
    c.ChangeTextspacing({t, s, r}, 2);
    c.ChangeTextStretch({t, s, r}, 0.5);
    EXPECT_DOUBLE_EQ(t->Spacing(), 3);
    EXPECT_DOUBLE_EQ(s->Spacing(), 2);
    EXPECT_DOUBLE_EQ(t->Stretch(), 0.5);
    // 2 * 0.5 = 1, while the text goes from its default 1 to 0.5.
    EXPECT_DOUBLE_EQ(s->Stretch(), 1);
    EXPECT_DOUBLE_EQ(notSelected->Spacing(), 1);
}

TEST_F(ContainerEditsItemsTest, TextPropertiesSearchAndReplace) {
    // A whole-text search ignores case and trailing blanks, and an empty search finds an empty
    // text. A partial search finds "Preis" in "Listen-Preis" but not in "Listenpreis", replaces
    // the first hit alone, keeps the rest with its blanks, and finds nothing when the search is
    // empty.
    const struct {
        const char *text;
        const char *search;
        bool part;
        int matches;
        const char *after;
    } cases[] = {
        {"preis   ", "Preis", false, 1, "Betrag"},
        {"Preis", "PREIS", false, 1, "Betrag"},
        {"Listenpreis", "Preis", false, 0, "Listenpreis"},
        {"Listenpreis", "Preis", true, 0, "Listenpreis"},
        {"Listen-Preis", "Preis", true, 1, "Listen-Betrag"},
        {"Preis Preis ", "Preis", true, 1, "Betrag Preis "},
        {"Preis", "", true, 0, "Preis"},
        {"", "", false, 1, "Betrag"},
    };
    for (const auto &k : cases) {
        // A new container for each row, so no replaced text can carry over into the next count.
        TPmxContainer c;
        auto *t = AddNamed<TPmxDIText>(c, QStringLiteral("T"));
        t->Settext(QString::fromUtf8(k.text));
        // Must not show up in the count: this call deals with single texts, and the line items
        // have TexteigenschaftenErsetzenStrings.
        AddNamed<TPmxDIStrings>(c, QStringLiteral("S"));
        // The fields with Q describe what to look for, those with Z what to set. Each counts only
        // if its Chk flag is on.
        TPmxTextersetzenData d;
        d.QTextinhaltChk = true;
        d.QTextinhalt = QString::fromUtf8(k.search);
        d.QTextInhaltAuchTeilbereich = k.part;
        d.ZTextinhaltChk = true;
        d.ZTextinhalt = QStringLiteral("Betrag");
        EXPECT_EQ(c.TexteigenschaftenErsetzen(d), k.matches) << k.text << " / " << k.search;
        EXPECT_EQ(t->Gettext(), QString::fromUtf8(k.after)) << k.text << " / " << k.search;
    }
}

TEST_F(ContainerEditsItemsTest, HeightFontAndStyleQueries) {
    TPmxContainer c;
    auto *a = AddNamed<TPmxDIText>(c, QStringLiteral("A"), 1, 5);
    auto *b = AddNamed<TPmxDIText>(c, QStringLiteral("B"), 1, 8);
    a->SetTextHightPT(10);
    b->SetTextHightPT(12);
    a->SetFontStyle(1);
    a->SetFixedOnDesignboard(true);
    // Noted before the change, because the size replacement moves the item.
    const double middle = a->Top().SimpleValue() + a->TextHight() / 2;

    TPmxTextersetzenData d;
    d.QTextgroesseChk = true;
    d.QTextgroesse = 10;
    // Neither item was given a font, so this has to match the default, again without regard to
    // case.
    d.QFontChk = true;
    d.QFont = QStringLiteral("ARIAL");
    d.QFontStyleChk = true;
    // Style names stand for numbers: "fett" matches the 1 set above, and "Kursiv" below sets 2.
    d.QFontstyle = QStringLiteral("fett");
    d.ZTextgroesseChk = true;
    d.ZTextgroesse = 20;
    // All conditions must hold together. B fails on its 12 points and its style, which leaves A.
    EXPECT_EQ(c.TexteigenschaftenErsetzen(d), 1);
    EXPECT_DOUBLE_EQ(a->TextHightPT(), 20);
    EXPECT_NEAR(a->Top().SimpleValue() + a->TextHight() / 2, middle, 1e-9);  // keeps its vertical middle
    // At twice the height, keeping the middle means the top goes up by half the old height. Being
    // fixed on the design board does not prevent this.
    EXPECT_LT(a->Top().SimpleValue(), 5);
    EXPECT_TRUE(a->FixedOnDesignboard());
    EXPECT_EQ(c.TexteigenschaftenErsetzen(d), 0);  // no item of 10 points is left

    // The font and style conditions of the first run stay on. A still meets them, because that run
    // changed nothing but its size.
    d.QTextgroesse = 20;
    d.ZTextgroesseChk = false;
    d.ZFontChk = true;
    d.ZFont = QStringLiteral("Liberation Serif");
    d.ZFontStyleChk = true;
    d.ZFontstyle = QStringLiteral("Kursiv");
    EXPECT_EQ(c.TexteigenschaftenErsetzen(d), 1);
    EXPECT_EQ(a->FontName(), QStringLiteral("Liberation Serif"));
    // The new style replaces the old one; added to it, the value would be 3.
    EXPECT_EQ(a->FontStyle(), 2);
    EXPECT_DOUBLE_EQ(b->TextHightPT(), 12);
    EXPECT_DOUBLE_EQ(b->Top().SimpleValue(), 8);

    // The multi-line items: the content is never searched, the height query is not applied.
    auto *s = AddNamed<TPmxDIStrings>(c, QStringLiteral("S"), 0, 0);
    TPmxTextersetzenData m;
    m.QTextinhaltChk = true;
    m.ZFontChk = true;
    m.ZFont = QStringLiteral("Liberation Mono");
    // With the content condition on, the line items can't match, not even with an empty search
    // text, and their font stays as it is.
    EXPECT_EQ(c.TexteigenschaftenErsetzenStrings(m), 0);
    EXPECT_NE(s->GetFontName(), QStringLiteral("Liberation Mono"));
    m.QTextinhaltChk = false;
    m.QTextgroesseChk = true;
    // No item has 99 points. The match below shows that this condition is passed over, while the
    // font condition decides.
    m.QTextgroesse = 99;
    m.QFontChk = true;
    m.QFont = s->GetFontName();
    EXPECT_EQ(c.TexteigenschaftenErsetzenStrings(m), 1);
    EXPECT_EQ(s->GetFontName(), QStringLiteral("Liberation Mono"));
}

TEST_F(ContainerEditsItemsTest, FillFromDataSource) {
    TPmxContainer c;
    auto *text = AddNamed<TPmxDIText>(c, QStringLiteral("T"));
    text->SetDatenfeld1(QStringLiteral("Preis"));
    auto *plain = AddNamed<TPmxDIText>(c, QStringLiteral("U"));
    auto *strings = AddNamed<TPmxDIStrings>(c, QStringLiteral("S"));
    strings->SetDatenfeld1(QStringLiteral("Hinweis"));
    auto *barcode = AddNamed<TPmxDIBarcode>(c, QStringLiteral("B"));
    barcode->SetDatenfeld1(QStringLiteral("Code"));
    TTestDataObj data;
    c.FillDataFromPmxDataObj(data);
    EXPECT_EQ(text->Gettext(), QStringLiteral("Preis!"));
    EXPECT_EQ(plain->Gettext(), QStringLiteral("Text"));
    EXPECT_EQ(strings->Lines().ToStringList(), (QStringList{QStringLiteral("Hinweis 1"), QStringLiteral("Hinweis 2")}));
    // The barcode has a data field and the source would answer "Code!", yet it keeps its default
    // content. SetTextToDatenfeld1ToAllItems, by contrast, does reach barcodes.
    EXPECT_EQ(barcode->Gettext(), QStringLiteral("1234"));  // only texts, bitmaps and line lists are filled
}

TEST_F(ContainerEditsItemsTest, BitmapsFilledFromDataSource) {
    TPmxContainer c;
    auto *filled = AddNamed<TPmxDIBitmap>(c, QStringLiteral("A"));
    filled->SetDatenfeld1(QStringLiteral("Foto"));
    auto *kept = AddNamed<TPmxDIBitmap>(c, QStringLiteral("B"));
    kept->SetDatenfeld1(QStringLiteral("Anderes"));
    // Kept for the comparison at the end: equal bytes mean that the picture was neither replaced
    // nor encoded again.
    const QByteArray stored = BmpBytes(4, 4);
    ASSERT_TRUE(kept->OwnBitmap().LoadFromBytes(stored));
    TTestDataObj data;
    c.FillDataFromPmxDataObj(data);
    EXPECT_EQ(filled->Bitmap().Width(), 10);
    EXPECT_EQ(filled->Bitmap().Height(), 20);
    // A picture the source leaves alone keeps the bytes it was loaded from.
    EXPECT_EQ(kept->OwnBitmap().KeptBytes(), stored);
}

TEST_F(ContainerEditsItemsTest, PictureResolutions) {
    // Declared before the container that points to it, so the list is destroyed last.
    TPmxPictureList pictures;
    TPmxContainer c;
    c.SetPictureList(&pictures);
    TPmxPictureListItem *entry = pictures.NewPicture(QStringLiteral("Logo"));
    entry->SetId(3);
    ASSERT_TRUE(entry->Bitmap().LoadFromBytes(BmpBytes(300, 100)));
    auto *inch = AddNamed<TPmxDIBitmap>(c, QStringLiteral("A"));
    inch->SetPictureListId(3);
    inch->Width().SetSimpleValue(2.54);
    inch->Height().SetSimpleValue(2.54);
    auto *twoInches = AddNamed<TPmxDIBitmap>(c, QStringLiteral("B"));
    twoInches->SetPictureListId(3);
    twoInches->Width().SetSimpleValue(5.08);
    twoInches->Height().SetSimpleValue(5.08);
    auto *own = AddNamed<TPmxDIBitmap>(c, QStringLiteral("C"));
    ASSERT_TRUE(own->OwnBitmap().LoadFromBytes(BmpBytes(600, 300)));
    own->Width().SetSimpleValue(2.54);
    own->Height().SetSimpleValue(1.27);
    // A shows 300 pixels on 2.54 cm, one inch, which is 300 dpi across and 100 down. B spreads the
    // same picture over two inches, so 150. The highest value counts.
    EXPECT_EQ(c.GetMaxDpiFromPictureListId(3), 300);
    // The own picture has 600 pixels on one inch and 300 on half an inch, so 600 dpi both ways.
    EXPECT_EQ(c.GetMaxDpiFromPictureListId(0), 600);  // the items showing their own picture
    // No item shows picture 7, so the answer is 0 and not an error.
    EXPECT_EQ(c.GetMaxDpiFromPictureListId(7), 0);

    c.SetMaxBitmapDpi(400);
    EXPECT_EQ(own->GetDPI(), 400);
    // One inch wide at 400 dpi leaves 400 of the 600 pixels.
    EXPECT_EQ(own->OwnBitmap().Width(), 400);
    EXPECT_EQ(entry->Bitmap().Width(), 300);  // pictures of the list are not resampled here
    c.SetMaxBitmapDpi(500);
    // The limit works downwards only. A higher one neither enlarges the picture nor brings back
    // the pixels already dropped.
    EXPECT_EQ(own->OwnBitmap().Width(), 400);
}

TEST_F(ContainerEditsItemsTest, PictureIdsRepointedInEveryKind) {
    TPmxContainer c;
    // All five kinds are handled through their common base, which holds the picture id.
    const QList<TPmxCustomPicture *> shown = {
        AddNamed<TPmxDIBitmap>(c, QStringLiteral("B")), AddNamed<TPmxDIMetafile>(c, QStringLiteral("M")),
        AddNamed<TPmxDIJpeg>(c, QStringLiteral("J")), AddNamed<TPmxDIPng>(c, QStringLiteral("P")),
        AddNamed<TPmxDIPdf>(c, QStringLiteral("D"))};
    for (TPmxCustomPicture *item : shown) item->SetPictureListId(3);
    auto *other = AddNamed<TPmxDIPng>(c, QStringLiteral("O"));
    other->SetPictureListId(4);
    // The result is false although the ids change, so it can't be read as a sign that something
    // was repointed.
    EXPECT_FALSE(c.CangePictureListItemIdInPmxDrawItem(3, 9));
    for (TPmxCustomPicture *item : shown) EXPECT_EQ(item->PictureListId(), 9) << item->Name().toStdString();
    EXPECT_EQ(other->PictureListId(), 4);
}
