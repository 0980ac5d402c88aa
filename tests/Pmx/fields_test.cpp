// Field access by name: the base's fields, value lists and display texts.

#include "Pmx/lineitem.h"
#include "Pmx/shapeitems.h"
#include "foundation/notifier.h"

#include "itemtestutil.h"

namespace {
// A kind with the base's fields only.
class TPlainItem : public TPmxDrawItem {
    JX_CLASS(TPlainItem, TPmxDrawItem)
public:
    // The base class throws EAbstractError here, so a kind without colours needs this empty body
    // to let a colour change pass over it.
    void ChangeColorName(const QString &, const QString &) override {}
};

using FieldsTest = PmxItemTest;

// The order counts, because the test compares the whole list. Elementname and the connection
// fields are left out on purpose of the comparison: they can be used by name but are not listed.
const QStringList kBaseNames = {
    QStringLiteral("Fixiert"),          QStringLiteral("Rahmen links"),      QStringLiteral("Rahmen oben"),
    QStringLiteral("Rahmen rechts"),    QStringLiteral("Rahmen unten"),      QStringLiteral("Rahmen Breite"),
    QStringLiteral("Rahmen Höhe"),      QStringLiteral("Rahmen Mitte Hor."), QStringLiteral("Rahmen Mitte Vert."),
    QStringLiteral("Layer-Nr."),        QStringLiteral("Datenfeld 1"),       QStringLiteral("Ausblenden Bezugselement"),
};

TEST_F(FieldsTest, BaseFieldListAndTypes) {
    TPlainItem item;
    TStringList names;
    // The old entry shows that GetFieldNames replaces the contents of the list instead of adding
    // to them.
    names.Add(QStringLiteral("alt"));
    item.GetFieldNames(names);
    EXPECT_EQ(names.ToStringList(), kBaseNames);
    // Elementname has a type and can be read and written, yet HasFieldname denies it. It answers
    // for the listed names only, though without regard to case.
    EXPECT_FALSE(item.HasFieldname(QStringLiteral("Elementname")));
    EXPECT_TRUE(item.HasFieldname(QStringLiteral("RAHMEN LINKS")));

    const struct {
        const char *name;
        TPmxFieldtype type;
    } types[] = {
        {"Rahmen links", FTPosition},   {"rahmen mitte vert.", FTPosition}, {"Verbindungsabstand", Ftfloat},
        {"Elementname", FtString},      {"Datenfeld 1", FtString},          {"Verbinden mit", FtString},
        {"Verbindungsposition", FtString}, {"Verbindung bündig", FtString}, {"Ausblenden Bezugselement", FtString},
        {"Layer-Nr.", FtInteger},       {"Fixiert", FtBoolean},             {"Farbe", FtNone},
        {"", FtNone},
    };
    // The names contain umlauts and are plain char literals, so they have to be decoded as UTF-8
    // before the lookup.
    for (const auto &t : types) EXPECT_EQ(item.GetFieldNameType(QString::fromUtf8(t.name)), t.type) << t.name;
}

TEST_F(FieldsTest, BaseValuesByName) {
    TPmxContainer c;
    TPlainItem *item = Add<TPlainItem>(c, 2.5, 1, 3, 2);
    item->SetName(QStringLiteral("Feld"));

    // names without regard to case; Elementname is readable and writable
    EXPECT_EQ(item->GetFloatField(QStringLiteral("RAHMEN LINKS")), 2.5);
    // The right edge is never set: it is left 2.5 plus width 3.
    EXPECT_EQ(item->GetFloatField(QStringLiteral("Rahmen rechts")), 5.5);
    EXPECT_EQ(item->GetStringField(QStringLiteral("Elementname")), QStringLiteral("Feld"));
    // Writing the name by field must also renew the container's registration; the lookup under the
    // new name proves it.
    item->SetStringField(QStringLiteral("elementname"), QStringLiteral("Neu"));
    EXPECT_EQ(c.DrawItemByName(QStringLiteral("Neu")), item);

    // frame names write through the solver: the right edge follows the left
    item->SetFloatField(QStringLiteral("Rahmen links"), 4.0);
    EXPECT_EQ(item->Right().SimpleValue(), 7.0);

    item->SetStringField(QStringLiteral("Datenfeld 1"), QStringLiteral("Preis"));
    item->SetStringField(QStringLiteral("Ausblenden Bezugselement"), QStringLiteral("Text"));
    EXPECT_EQ(item->Datenfeld1(), QStringLiteral("Preis"));
    EXPECT_EQ(item->GetStringField(QStringLiteral("Ausblenden Bezugselement")), QStringLiteral("Text"));

    item->SetBooleanField(QStringLiteral("Fixiert"), true);
    EXPECT_TRUE(item->GetBooleanField(QStringLiteral("Fixiert")));
    // The container's switch overrides the item's own flag: while it is off, the field reads false
    // although the item was set to fixed.
    c.FixedondesignboardEnabled = false;
    EXPECT_FALSE(item->GetBooleanField(QStringLiteral("Fixiert")));
    c.FixedondesignboardEnabled = true;
    item->SetBooleanField(QStringLiteral("Fixiert"), false);

    // the old connect distance has a type but no value
    item->SetConnectDistance(3);
    EXPECT_EQ(item->GetFloatField(QStringLiteral("Verbindungsabstand")), 0.0);
    // Writing this field is ignored without an error. The distance stays at the 3 set through the
    // setter.
    item->SetFloatField(QStringLiteral("Verbindungsabstand"), 9);
    EXPECT_EQ(item->ConnectDistance(), 3.0);

    // Unknown names do not throw. Each getter returns a neutral value of its type: white, 0, an
    // empty string or a null pointer, so a caller must check the type first to tell them from real
    // values.
    EXPECT_EQ(item->GetColorField(QStringLiteral("Farbe")), clWhite);
    EXPECT_EQ(item->GetIntegerField(QStringLiteral("Unbekannt")), 0);
    EXPECT_EQ(item->GetStandardFieldName(), QString());
    EXPECT_EQ(item->BitmapField(QStringLiteral("Bild")), nullptr);

    TStringList fieldNames;
    fieldNames.Add(QStringLiteral("alt"));
    c.GetDrawItemFieldNames(QStringLiteral("Neu"), fieldNames);
    EXPECT_EQ(fieldNames.Count(), 12);
    // For an item that does not exist the list is emptied. The twelve names of the call before
    // must not remain.
    c.GetDrawItemFieldNames(QStringLiteral("Fehlt"), fieldNames);
    EXPECT_EQ(fieldNames.Count(), 0);
}

TEST_F(FieldsTest, LayerAcceptsOnlyItsRange) {
    TPlainItem item;
    item.SetIntegerField(QStringLiteral("Layer-Nr."), 255);
    EXPECT_EQ(item.LayerNr(), 255);
    // A value out of range throws before anything is stored, so the layer is still 255 after both
    // attempts. 300 must not be cut down to fit a byte, where it would become 300 - 256 = 44.
    EXPECT_THROW_MSG(item.SetIntegerField(QStringLiteral("Layer-Nr."), 300), EjxArgumentOutOfRangeException,
                     QStringLiteral("TPmxDrawItem.SetIntegerField -> Wertebereich ausserhalb: 300"));
    EXPECT_THROW(item.SetIntegerField(QStringLiteral("Layer-Nr."), -1), EjxArgumentOutOfRangeException);
    EXPECT_EQ(item.LayerNr(), 255);
}

TEST_F(FieldsTest, PropertyStrings) {
    TPmxContainer c;
    TPmxDIRectangle *r = Add<TPmxDIRectangle>(c, 2.5, 0, 1, 1);
    r->SetLayerNr(12);
    r->SetColor(clRed);
    r->SetFixedOnDesignboard(true);
    // Three decimals show that the display text does not round to two places: 0.125 becomes 0,125,
    // with a decimal comma.
    r->SetBorderWidth(0.125);
    EXPECT_EQ(r->FieldValueAsPropertyString(QStringLiteral("Fixiert")), QStringLiteral("Ja"));
    EXPECT_EQ(r->FieldValueAsPropertyString(QStringLiteral("Layer-Nr.")), QStringLiteral("12"));
    EXPECT_EQ(r->FieldValueAsPropertyString(QStringLiteral("Rahmen links")), QStringLiteral("2,5"));
    EXPECT_EQ(r->FieldValueAsPropertyString(QStringLiteral("Randbreite")), QStringLiteral("0,125"));
    // The colour is shown twice. Red 255, 0, 0 in CMYK is no cyan, full magenta and yellow and no
    // black, in percent.
    EXPECT_EQ(r->FieldValueAsPropertyString(QStringLiteral("Farbe")),
              QStringLiteral("(R:255 G:0 B:0)(c:0 m:100 y:100 k:0)"));
    // The border position was never set, so this is the text of its default.
    EXPECT_EQ(r->FieldValueAsPropertyString(QStringLiteral("Randposition")), QStringLiteral("zentriert"));
    EXPECT_EQ(r->FieldValueAsPropertyString(QStringLiteral("Unbekannt")), QString());
    r->SetFixedOnDesignboard(false);
    EXPECT_EQ(r->FieldValueAsPropertyString(QStringLiteral("Fixiert")), QStringLiteral("Nein"));
}

TEST_F(FieldsTest, ValueLists) {
    TPmxContainer c;
    TPmxDILine *line = Add<TPmxDILine>(c, 0, 0, 1, 1);
    line->SetName(QStringLiteral("b-Linie"));
    Add<TPmxDIRectangle>(c, 0, 0, 1, 1)->SetName(QStringLiteral("Zelle"));
    Add<TPmxDICircle>(c, 0, 0, 1, 1)->SetName(QStringLiteral("a-Kreis"));

    TStringList list;
    // The same list is used for each call, so the expected values also prove that old entries are
    // removed first.
    const auto values = [&](const char *name) {
        line->GetStringFieldVorgaben(QString::fromUtf8(name), list);
        return list.ToStringList();
    };
    // The flush choices lie across the side of the connection: at the right edge an item can line
    // up with top or bottom, at the top with left or right. Without a connection only "keine"
    // remains beside the empty entry.
    line->SetConnectPosition(CpRight);
    EXPECT_EQ(values("Verbindung bündig"), (Texts({"", "keine", "Oben", "Unten"})));
    line->SetConnectPosition(CpTop);
    EXPECT_EQ(values("Verbindung bündig"), (Texts({"", "keine", "Links", "Rechts"})));
    line->SetConnectPosition(CpNone);
    EXPECT_EQ(values("Verbindung bündig"), (Texts({"", "keine"})));
    EXPECT_EQ(values("Verbindungsposition"), (Texts({"", "Links", "Rechts", "Oben", "Unten"})));
    // The line itself is missing, since it cannot be connected to itself. The names are sorted
    // without regard to case: by character code Zelle would come before a-Kreis.
    EXPECT_EQ(values("Verbinden mit"), (Texts({"a-Kreis", "Zelle"})));
    EXPECT_EQ(values("Datenfeld 1"), Texts({""}));
    EXPECT_EQ(values("Unbekannt"), Texts({""}));

    for (const char *name : {"Datenfeld 1", "Verbinden mit", "Ausblenden Bezugselement", "Verbindungsposition",
                             "Verbindung bündig"})
        EXPECT_EQ(line->HasStringFieldVorgaben(QString::fromUtf8(name)), 2) << name;
    EXPECT_EQ(line->HasStringFieldVorgaben(QStringLiteral("Layer-Nr.")), 0);
}

TEST_F(FieldsTest, PositionFieldTakesTerms) {
    TPmxContainer c;
    TPlainItem *anchor = Add<TPlainItem>(c, 0, 0, 4, 1);
    TPlainItem *item = Add<TPlainItem>(c, 1, 2, 1, 1);
    TPlainItem *source = Add<TPlainItem>(c, 0, 0, 1, 1);
    // The anchor is 4 wide, so this width is calculated as 4 + 0.5 = 4.5. It is made of terms,
    // which lets the test tell a copy of the terms from a copy of the number.
    source->Width().CreateDrawItemConnection(anchor->Uid(), stWidth, 0.5);

    // A text field has no position behind it, so the result is null. For a frame name the item's
    // own position is returned, not a copy.
    EXPECT_EQ(item->GetPositionField(QStringLiteral("Verbinden mit")), nullptr);
    EXPECT_EQ(item->GetPositionField(QStringLiteral("rahmen breite")), &item->Width());
    item->SetPositionField(QStringLiteral("Rahmen Breite"), source->Width());
    ASSERT_EQ(item->Width().SourceValueCount(), source->Width().SourceValueCount());
    // The terms must be new objects that belong to the item but point to the same anchor. Sharing
    // them would tie the two items together.
    EXPECT_NE(item->Width().SourceValueItem(0), source->Width().SourceValueItem(0));
    EXPECT_EQ(item->Width().SourceValueItem(0)->DrawItemId(), anchor->Uid());
    EXPECT_EQ(item->Width().SimpleValue(), 4.5);
    // The new width passes through the solver: left 1 + 4.5 = 5.5.
    EXPECT_EQ(item->Right().SimpleValue(), 5.5);
}

TEST_F(FieldsTest, CustomPropertyDialogOnlyForFrameNames) {
    TjxRecordingNotifier notifier;
    // While the scope lives, messages go to the recording notifier. It is declared first and so
    // outlives the scope that refers to it.
    TjxNotifierScope scope(notifier);
    TPlainItem item;
    bool used = false;
    item.customPropertydialog(QStringLiteral("Rahmen oben"), {&item, &item}, used);
    EXPECT_TRUE(used);
    ASSERT_EQ(notifier.Messages().size(), 1);
    // The 2 at the end is the number of items passed in; the same item given twice counts twice.
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("CustomPropertyDialog Rahmen oben  2"));
    // The flag is reset so that the second call has to set it itself. It does so for an ordinary
    // field as well, but sends no further message.
    used = false;
    item.customPropertydialog(QStringLiteral("Datenfeld 1"), {}, used);
    EXPECT_TRUE(used);
    EXPECT_EQ(notifier.Messages().size(), 1);
}
} // namespace

namespace {
TEST_F(FieldsTest, ContainerCommaRule) {
    TPmxContainer c;
    // This is a plain exchange of characters, not number formatting. By default each comma becomes
    // a point, with the switch set each point becomes a comma, and thousands separators are not
    // treated apart.
    EXPECT_EQ(c.UpdateKommaSeperator(QStringLiteral("1.234,5")), QStringLiteral("1.234.5"));
    c.SetKommaSeparatorKommaStattPunkt(true);
    EXPECT_EQ(c.UpdateKommaSeperator(QStringLiteral("1.234,5")), QStringLiteral("1,234,5"));
}
} // namespace
