// The item base: identity, names, record head, copying, hiding rule, uids.

#include "pmxtestitems.h"

#include "Pmx/textitem.h"
#include "Pmx/textplacing.h"
#include "foundation/exceptions.h"
#include "support/testutil.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <limits>

namespace {
// Tests draw items from creation to saving: defaults, names, the bytes of the stored record, old
// record versions, copying, hiding, drawing and uids. For old records WriteOldItem writes the
// values by hand, ContainerWith wraps them in a container record, and Load turns the bytes back
// into items whose getters are checked. Names, uids and anchors are resolved through the
// container, so an item outside one behaves differently in several tests. TPmxDrawItem also keeps
// static state, the live item count and the uid change dictionary; the pasting test clears the
// dictionary before each copying pass so that only that pass is recorded.
struct OldItem {
    int version = 8;
    QString className = QStringLiteral("TPmxDrawItem");
    QString name = QStringLiteral("Alt");
    QString uid = QStringLiteral("UID-ALT");
    bool fixed = true;
    double left = 1, top = 2, width = 3, height = 4;
    int connectPosition = 1;
    int connectPositionBuendig = 4;
};

// An item record of an older version, written value by value.
void WriteOldItem(TWriter &w, const OldItem &o) {
    // The record has no field tags, so a reader knows a value by its place alone. Each version
    // check here has to match the one in the reader; one value too many or too few shifts
    // everything after it.
    w.WriteString(o.className);
    w.WriteInteger(qint32(o.version));
    w.WriteString(o.name);
    if (o.version >= 6) w.WriteString(o.uid);
    if (o.version >= 2) w.WriteBoolean(o.fixed);
    // Up to version 6 only left, top, width and height are stored. From version 7 all eight
    // positions follow, each with a list of the terms it is calculated from.
    if (o.version <= 6) {
        for (double v : {o.left, o.top, o.width, o.height}) w.WriteFloat(v);
    } else {
        // With the defaults this gives 1, 2, 3, 4, then right 1 + 3 = 4, bottom 2 + 4 = 6 and the
        // centres 2.5 and 4. The order is the one RecordHeadBytes checks.
        const double values[8] = {o.left, o.top, o.width, o.height, o.left + o.width, o.top + o.height,
                                  o.left + o.width / 2, o.top + o.height / 2};
        for (int i = 0; i < 8; ++i) {
            w.WriteFloat(values[i]);
            w.WriteListBegin();
            if (i == 0) {  // left: a fixed term 1.5 (its value only from version 8)
                // A term is written as sign, kind, value, uid and side code. Version 7 leaves out
                // the value, so its term has four entries where version 8 has five.
                w.WriteInteger(qint32(0));
                w.WriteInteger(qint32(0));
                if (o.version > 7) w.WriteFloat(1.5);
                w.WriteString(QString());
                w.WriteInteger(qint32(0));
            }
            w.WriteListEnd();
        }
    }
    // The tail holds the layer, Datenfeld1, the connection target, position, flush position and
    // distance, the group and the hiding reference. Three of them came with versions 3, 4 and 5,
    // so a version 1 record ends with the distance 0.5.
    w.WriteInteger(qint32(7));
    w.WriteString(QStringLiteral("Feld"));
    w.WriteString(QString());
    w.WriteInteger(qint32(o.connectPosition));
    if (o.version >= 3) w.WriteInteger(qint32(o.connectPositionBuendig));
    w.WriteFloat(0.5);
    if (o.version >= 4) w.WriteInteger(qint32(3));
    if (o.version >= 5) w.WriteString(QStringLiteral("Bezug"));
}

QByteArray ContainerWith(const OldItem &o) {
    // The lambda holds o by reference, which is enough because the finished bytes are returned and
    // nothing of o is needed afterwards.
    return ContainerRecord(5, [&o](TWriter &w) { WriteOldItem(w, o); });
}
} // namespace

class DrawItemTest : public PmxTest {};

TEST_F(DrawItemTest, NewItemDefaults) {
    // This item never enters a container, so the values checked here come from construction alone.
    TPmxDrawItem item;
    EXPECT_EQ(item.Name(), QStringLiteral("DrawItem"));
    EXPECT_EQ(item.Uid().size(), 32);
    EXPECT_EQ(item.Left().SimpleValue(), 0.0);
    EXPECT_EQ(item.Top().SimpleValue(), 0.0);
    EXPECT_EQ(item.Width().SimpleValue(), 1.0);
    // Right and the centres are never set. They follow from left 0 and width 1: right is 0 + 1 = 1
    // and the horizontal centre 0 + 1 / 2 = 0.5.
    EXPECT_EQ(item.Right().SimpleValue(), 1.0);
    EXPECT_EQ(item.HorizontalCenter().SimpleValue(), 0.5);
    EXPECT_EQ(item.VerticalCenter().SimpleValue(), 0.5);
    EXPECT_EQ(item.LayerNr(), 0);
    EXPECT_EQ(item.ConnectPosition(), CpRight);
    EXPECT_EQ(item.ConnectPositionBuendig(), CpNone);
    EXPECT_FALSE(item.FixedOnDesignboard());
    // The count is shared by the whole process, so 1 also means that no item of an earlier test is
    // still alive.
    EXPECT_EQ(TPmxDrawItem::LiveItemCount(), 1);
    EXPECT_NE(item.Left().PositionUid(), item.Top().PositionUid());
    // An item has eight positions, and the value 8 names none of them. The call has to throw
    // instead of handing out some position.
    EXPECT_THROW(item.PositionByAnchorSide(static_cast<TPmxPositionAnchorSideEnum>(8)), EjxException);
    // The base class has no colours to rename, so calling this on a plain item throws. A concrete
    // kind has to override it, as TPlainItem does in the field tests.
    EXPECT_THROW(item.ChangeColorName(QStringLiteral("a"), QStringLiteral("b")), EAbstractError);
    // Only one item is alive, so an id 1000 above its own belongs to none and must be refused; the
    // next line shows that the real id passes without an exception.
    EXPECT_THROW(TPmxDrawItem::CheckDrawItemIsValid(item.TestId() + 1000), EjxException);
    TPmxDrawItem::CheckDrawItemIsValid(item.TestId());
}

TEST_F(DrawItemTest, NamesInTheContainer) {
    TPmxContainer c;
    TPmxDrawItem *a = Add(c, QStringLiteral("A"));
    TPmxDrawItem *b = Add(c, QStringLiteral("B"));
    // The whole message is compared, line breaks included, so a change to its wording or to the
    // method name in it breaks this test.
    EXPECT_THROW_MSG(b->SetName(QStringLiteral("A")), EjxException,
                     QStringLiteral("\r\n\r\nTPmxDrawItem.RegisterToNameDict\r\n\r\nDer Name \"A\" ist bereits von "
                                    "einem anderen DrawItem registriert\r\n\r\n"));
    EXPECT_EQ(c.DrawItemByName(QStringLiteral("A")), a);
    // Removing the item that failed to take the name leaves the holder registered.
    c.DeleteDrawItem(b);
    EXPECT_EQ(c.DrawItemByName(QStringLiteral("A")), a);

    // An empty name is not registered, so two unnamed items can share a container without a clash.
    // The dictionary keeps its single entry, A.
    TPmxDrawItem *e1 = Add(c, QString());
    TPmxDrawItem *e2 = Add(c, QString());
    EXPECT_TRUE(e1->Name().isEmpty());
    EXPECT_TRUE(e2->Name().isEmpty());
    EXPECT_EQ(c.DrawItemNameDict().size(), 1);

    TPmxDrawItem loose;
    // The flag decides what happens without a container: with true the call throws, with false it
    // returns quietly.
    EXPECT_THROW(loose.RegisterToNameDict(true), EjxException);
    loose.RegisterToNameDict(false);
    loose.SetParentContainer(nullptr);  // already without container: nothing
    // Taking an item out of its container this way throws, but the link is already cleared by
    // then: the next line finds no parent.
    EXPECT_THROW(e1->SetParentContainer(nullptr), EjxException);
    EXPECT_EQ(e1->ParentContainer(), nullptr);
}

TEST_F(DrawItemTest, RecordRoundTripTakesTheStoredUid) {
    TPmxContainer c;
    auto *x = Add<TPmxTestText>(c, QStringLiteral("X"), 1, 1, 2, 1);
    auto *t = Add<TPmxTestText>(c, QStringLiteral("T"), 0, 0, 1, 1);
    t->Text = QStringLiteral("Höhe");
    t->SetLayerNr(12);
    t->SetDatenfeld1(QStringLiteral("Preis"));
    t->SetGroupNr(4);
    t->SetAusblendenBezugsElement(QStringLiteral("X"));
    t->SetConnectDistance(0.25);
    t->SetFixedOnDesignboard(true);
    // The top position gets a term that refers to a variable by name. The record has no place for
    // that name, so after loading the term is still there but its VariableName is empty.
    TPmxPositionSourceItem *v = t->Top().CreateAddSourceValueItem();
    v->SetValueType(vsVariable);
    v->SetVariableName(QStringLiteral("Var"));
    // X reaches from 1 to 1 + 2 = 3, so T starts at 3 + 0.2 = 3.2. The loaded copy must arrive at
    // the same place through its anchor to X.
    t->Left().CreateDrawItemConnection(x->Uid(), stRight, 0.2);
    const QString uid = t->Uid();

    TPmxContainer d;
    const QByteArray saved = Save(c);
    ASSERT_EQ(Load(d, saved), 1);
    auto *u = jx_cast<TPmxTestText>(d.DrawItemByName(QStringLiteral("T")));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Uid(), uid);
    // UidOnLoad holds a stored uid only until it is taken over. The uid was free in the new
    // container, so the item already carries it and nothing is left waiting.
    EXPECT_TRUE(u->UidOnLoad().isEmpty());
    EXPECT_EQ(u->Text, QStringLiteral("Höhe"));
    EXPECT_EQ(u->LayerNr(), 12);
    EXPECT_EQ(u->Datenfeld1(), QStringLiteral("Preis"));
    EXPECT_EQ(u->GroupNr(), 4);
    EXPECT_EQ(u->AusblendenBezugsElement(), QStringLiteral("X"));
    EXPECT_EQ(u->ConnectDistance(), 0.25);
    EXPECT_TRUE(u->FixedOnDesignboard());
    EXPECT_DOUBLE_EQ(u->Left().SimpleValue(), 3.2);
    ASSERT_EQ(u->Top().SourceValueCount(), 1);
    EXPECT_TRUE(u->Top().SourceValueItem(0)->VariableName().isEmpty());
    EXPECT_DOUBLE_EQ(u->Top().SimpleValue(), 1.234);
    // Saving the loaded container must give the same bytes again, which also covers the fields
    // that are not compared one by one above.
    EXPECT_EQ(Save(d), saved);
}

TEST_F(DrawItemTest, RecordHeadBytes) {
    TPmxContainer c;
    TPmxDrawItem *frame = Add(c, QStringLiteral("Rahmen"), 1, 1, 4, 2);
    TPmxDrawItem *item = Add(c, QStringLiteral("Item"), 0, 0, 2, 1);
    // A connection with a distance creates two terms: term 0 is the anchor to the frame's right
    // edge, 1 + 4 = 5, and term 1 is the distance -0.5. Turning term 1 into a subtraction gives 5
    // - (-0.5) = 5.5.
    item->Left().CreateDrawItemConnection(frame->Uid(), stRight, -0.5);
    item->Left().SourceValueItem(1)->SetCalcType(ctMinus);
    // With distance 0 only the anchor term is created, so the expected bytes hold a single term
    // for this position. The frame's vertical centre is 1 + 2 / 2 = 2, which puts the item's top
    // at 2 - 0.5 = 1.5.
    item->VerticalCenter().CreateDrawItemConnection(frame->Uid(), stVerticalCenterBetweenTopBottom, 0);
    item->SetLayerNr(200);
    item->SetDatenfeld1(QStringLiteral("Feld"));
    item->SetConnectTo(QStringLiteral("Rahmen"));
    item->SetConnectPosition(CpBottom);
    item->SetConnectPositionBuendig(CpTop);
    item->SetConnectDistance(0.25);
    item->SetGroupNr(-3);
    item->SetAusblendenBezugsElement(QStringLiteral("Rahmen"));
    item->SetFixedOnDesignboard(true);

    // left = 5 + 0.5, vertical centre 2: width 2, height 1
    const QByteArray expected = Bytes([&](TWriter &w) {
        w.WriteString(QStringLiteral("TPmxTestShape"));
        w.WriteInteger(8);
        w.WriteString(QStringLiteral("Item"));
        w.WriteString(item->Uid());
        w.WriteBoolean(true);
        // A position without terms still writes the begin and end of its list, so each of the
        // eight positions has the same shape in the record.
        auto plain = [&w](double v) {
            w.WriteFloat(v);
            w.WriteListBegin();
            w.WriteListEnd();
        };
        // An anchor term stores the value it last had beside the uid and side it points to; a
        // fixed term stores its number with an empty uid and side code 0.
        auto term = [&w](int sign, int kind, double value, const QString &uid, int sideCode) {
            w.WriteInteger(sign);
            w.WriteInteger(kind);
            w.WriteFloat(value);
            w.WriteString(uid);
            w.WriteInteger(sideCode);
        };
        // The order is left, top, width, height, right, bottom, horizontal centre, vertical
        // centre. Right is 5.5 + 2 = 7.5 and the horizontal centre 5.5 + 1 = 6.5.
        w.WriteFloat(5.5);  // left
        w.WriteListBegin();
        term(0, 2, 5, frame->Uid(), 2);
        term(1, 0, -0.5, QString(), 0);
        w.WriteListEnd();
        plain(1.5);  // top
        plain(2);    // width
        plain(1);    // height
        plain(7.5);  // right
        plain(2.5);  // bottom
        plain(6.5);  // horizontal centre
        w.WriteFloat(2);  // vertical centre, on the frame's (stored code 4)
        w.WriteListBegin();
        term(0, 2, 2, frame->Uid(), 4);
        w.WriteListEnd();
        w.WriteInteger(200);
        w.WriteString(QStringLiteral("Feld"));
        w.WriteString(QStringLiteral("Rahmen"));
        // CpBottom is stored as 3 and CpTop as 2. These codes are part of the format, so the enum
        // values must not be renumbered without a mapping in the record code.
        w.WriteInteger(3);
        w.WriteInteger(2);
        w.WriteFloat(0.25);
        w.WriteInteger(-3);
        w.WriteString(QStringLiteral("Rahmen"));
    });
    EXPECT_EQ(Bytes([item](TWriter &w) { item->WriteData(w); }), expected);
}

TEST_F(DrawItemTest, OlderRecordVersions) {
    // The same item is written in each version from 1 to 8. A field that its version does not
    // store must come out with its default, for example group 0 before version 4.
    for (int version = 1; version <= 8; ++version) {
        SCOPED_TRACE(version);
        OldItem o;
        o.version = version;
        TPmxContainer c;
        ASSERT_EQ(Load(c, ContainerWith(o)), 1);
        ASSERT_EQ(c.DrawItemCount(), 1);
        TPmxDrawItem *item = c.DrawItemByIndex(0);
        EXPECT_EQ(item->Name(), QStringLiteral("Alt"));
        // Before version 6 the record holds no uid, so the item must have a different one from
        // UID-ALT.
        EXPECT_EQ(item->Uid() == QStringLiteral("UID-ALT"), version >= 6);
        EXPECT_EQ(item->FixedOnDesignboard(), version >= 2);
        // The stored flush position 4 reads as CpNone, which is also the result for versions 1 and
        // 2, where the field is absent.
        EXPECT_EQ(item->ConnectPositionBuendig(), CpNone);
        EXPECT_EQ(item->GroupNr(), version >= 4 ? 3 : 0);
        EXPECT_EQ(item->AusblendenBezugsElement(), version >= 5 ? QStringLiteral("Bezug") : QString());
        EXPECT_EQ(item->LayerNr(), 7);
        EXPECT_EQ(item->Datenfeld1(), QStringLiteral("Feld"));
        // Right, bottom and centres follow from the four plain values.
        EXPECT_DOUBLE_EQ(item->Right().StoredValue(), 4);
        EXPECT_DOUBLE_EQ(item->Bottom().StoredValue(), 6);
        EXPECT_DOUBLE_EQ(item->VerticalCenter().StoredValue(), 4);
        if (version >= 7) {
            ASSERT_EQ(item->Left().SourceValueCount(), 1);
            // A version 7 term carries no number, so its value is 0.0 after loading; version 8
            // delivers the 1.5 that was written.
            EXPECT_EQ(item->Left().SourceValueItem(0)->Value(), version == 7 ? 0.0 : 1.5);
        }
    }
    OldItem o;
    // A connection position of 7 is not rejected: it is read as CpLeft and the item still loads.
    o.connectPosition = 7;
    TPmxContainer c;
    Load(c, ContainerWith(o));
    EXPECT_EQ(c.DrawItemByIndex(0)->ConnectPosition(), CpLeft);
}

TEST_F(DrawItemTest, HidingRule) {
    TPmxContainer c;
    auto *text = Add<TPmxTestText>(c, QStringLiteral("Preis"));
    TPmxDrawItem *shape = Add(c, QStringLiteral("Rechteck"));
    TPmxDrawItem *item = Add(c, QStringLiteral("Item"));
    EXPECT_FALSE(item->AusgeblendetwegenBezugsElement());
    // The referenced text is still empty, and an empty text hides the items that refer to it.
    item->SetAusblendenBezugsElement(QStringLiteral("Preis"));
    EXPECT_TRUE(item->AusgeblendetwegenBezugsElement());
    // A text of "0" counts as content and shows the item. Only with NullAusblenden set on the text
    // does the zero hide it as well.
    text->Text = QStringLiteral("0");
    EXPECT_FALSE(item->AusgeblendetwegenBezugsElement());
    text->NullAusblenden = true;
    EXPECT_TRUE(item->AusgeblendetwegenBezugsElement());
    item->SetAusblendenBezugsElement(QStringLiteral("preis"));  // exact name only
    EXPECT_FALSE(item->AusgeblendetwegenBezugsElement());
    // A shape has no text to be empty, and a name that is not found has none either. In both cases
    // the item stays visible.
    item->SetAusblendenBezugsElement(shape->Name());
    EXPECT_FALSE(item->AusgeblendetwegenBezugsElement());
    item->SetAusblendenBezugsElement(QStringLiteral("Fehlt"));
    EXPECT_FALSE(item->AusgeblendetwegenBezugsElement());

    // Renaming follows references without regard to case.
    item->SetAusblendenBezugsElement(QStringLiteral("PREIS"));
    // The hiding check needs the exact name, but renaming does not: the reference PREIS belongs to
    // no other item, so it follows Preis to Betrag.
    EXPECT_EQ(c.ChangeDrawItemName(QStringLiteral("Preis"), QStringLiteral("Betrag")), QStringLiteral("Betrag"));
    EXPECT_EQ(item->AusblendenBezugsElement(), QStringLiteral("Betrag"));

    // Beside an item whose name differs only in case, only the references
    // to the renamed item follow.
    Add<TPmxTestText>(c, QStringLiteral("betrag"));
    TPmxDrawItem *other = Add(c, QStringLiteral("Anderes"));
    other->SetAusblendenBezugsElement(QStringLiteral("betrag"));
    // Betrag and betrag are two items here. Renaming the second must move the reference of Anderes
    // and leave the one of Item alone, because Betrag exactly names another item.
    EXPECT_EQ(c.ChangeDrawItemName(QStringLiteral("betrag"), QStringLiteral("Summe")), QStringLiteral("Summe"));
    EXPECT_EQ(other->AusblendenBezugsElement(), QStringLiteral("Summe"));
    EXPECT_EQ(item->AusblendenBezugsElement(), QStringLiteral("Betrag"));
}

TEST_F(DrawItemTest, GeometryHelpers) {
    TPmxContainer c;
    TPmxDrawItem *item = Add(c, QStringLiteral("A"), 1, 1, 2, 3);
    item->SetFixedOnDesignboard(true);
    // Scaling by 2 about the origin doubles place and size, from 1, 1, 2, 3 to 2, 2, 4, 6. Being
    // fixed does not prevent this, and the flag is still set afterwards.
    item->DoScaleBy(0, 0, 2);
    EXPECT_EQ(item->DrawRect(), QRectF(2, 2, 4, 6));
    EXPECT_TRUE(item->FixedOnDesignboard());
    item->SetFixedOnDesignboard(false);

    TPmxDrawItem *box = Add(c, QStringLiteral("B"), 0, 0, 2, 2);
    // The free space is shared evenly: (10 - 2) / 2 = 4 from the left and (4 - 2) / 2 = 1 from the
    // top.
    box->CenterItemInRect(QRectF(0, 0, 10, 4));
    EXPECT_TRUE(box->SamePosition(4, 1));
    box->Left().SetSimpleValue(1);
    box->Top().SetSimpleValue(1);
    // The box now reaches from 1 to 3 in both directions. The edge itself still belongs to it, but
    // 3.0001 does not.
    EXPECT_TRUE(box->PointInDrawRect(3, 3));
    EXPECT_FALSE(box->PointInDrawRect(3.0001, 3));
    EXPECT_EQ(box->TopRight(), QPointF(3, 1));

    TPmxDrawItem *copy = Add(c, QStringLiteral("C"));
    // The fixed term makes the width a calculated value, so the copy shows that AssignPosition
    // takes over the terms and not just the resulting numbers.
    box->Width().CreateAddSourceValueItem(2.0);
    copy->AssignPosition(*box);
    EXPECT_TRUE(copy->Width().IsCalcValue());
    EXPECT_EQ(copy->DrawRect(), box->DrawRect());

    // An empty list of types puts no restriction on the item. Otherwise a listed base class also
    // accepts its descendants, as the text in the next line shows.
    EXPECT_TRUE(item->IsType({}));
    EXPECT_TRUE(Add<TPmxTestText>(c, QStringLiteral("T"))->IsType({&TPmxDrawItem::StaticClass()}));
    EXPECT_FALSE(item->IsType({&TPmxTestText::StaticClass()}));
}

TEST_F(DrawItemTest, AssignCopiesThroughTheRecord) {
    TPmxContainer c;
    auto *source = Add<TPmxTestText>(c, QStringLiteral("Quelle"), 1, 2, 3, 4);
    source->Text = QStringLiteral("abc");
    source->Bottom().CreateAddSourceValueItem(7.0);
    TPmxTestText copy;
    copy.Top().CreateAddSourceValueItem(1.0);  // replaced, not added to
    copy.Assign(source);
    EXPECT_EQ(copy.Name(), QStringLiteral("Quelle"));
    EXPECT_EQ(copy.Text, QStringLiteral("abc"));
    // The copy belongs to no container, so the source's uid is only kept in UidOnLoad. It is
    // decided when the copy is added to a container whether it can be used.
    EXPECT_EQ(copy.UidOnLoad(), source->Uid());
    EXPECT_FALSE(copy.Top().IsCalcValue());
    EXPECT_EQ(copy.Bottom().SourceValueCount(), 1);
    TPmxTestShape other;
    // The record belongs to one class, so a shape refuses the record of a text instead of reading
    // it in part.
    EXPECT_THROW(other.Assign(source), EjxException);
    other.Assign(nullptr);  // nothing happens
}

TEST_F(DrawItemTest, FreeingAnItemDropsAnchorsToIt) {
    TPmxContainer c;
    TPmxDrawItem *a = Add(c, QStringLiteral("A"));
    TPmxDrawItem *b = Add(c, QStringLiteral("B"));
    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0.5);
    b->Top().CreateAddSourceValueItem(1.0);
    c.DeleteDrawItem(QStringLiteral("A"));
    // The connection consisted of an anchor and the distance 0.5. Both are gone, since a distance
    // without its anchor would place the item at 0.5; the independent term of the top stays.
    EXPECT_FALSE(b->Left().IsCalcValue());
    EXPECT_TRUE(b->Top().IsCalcValue());
    EXPECT_EQ(c.DrawItemCount(), 1);
    // One item is left with its eight positions, so those of the deleted item have left the
    // dictionary too.
    EXPECT_EQ(c.PositionDict().Count(), 8);
    EXPECT_EQ(TPmxDrawItem::LiveItemCount(), 1);
}

TEST_F(DrawItemTest, DrawsHighlightAndNoContent) {
    QImage image(100, 100, QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so the white check at the end needs this fill.
    image.fill(Qt::white);
    // 3780 dots per metre are 37.8 pixels per centimetre. The edges at 0.5 and 1.5 become 18.9 and
    // 56.7, rounded to 19 and 57. With zoom 2 and the offset 0.5 taken off first, they become 0
    // and 75.6, rounded to 76.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TPmxContainer c;
    TPmxDrawItem *item = Add(c, QStringLiteral("A"), 0.5, 0.5, 1, 1);
    EXPECT_EQ(item->DrawRectPx(canvas), TRect(19, 19, 57, 57));
    EXPECT_EQ(item->DrawRectPx(canvas, 2, 0.5, 0.5), TRect(0, 0, 76, 76));
    // filled whatever brush the item before it left, which it keeps
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = TBrushStyle::bsClear;
    item->DrawNoContent(0, 0, canvas, 1, PmxDtAll);
    EXPECT_EQ(canvas.Brush.Color, clWhite);
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsClear);
    item->SetHilightBackground(true);
    item->Draw(0, 0, canvas, 1, PmxDtAll);  // no list: the highlight is off
    // Painting has to be finished before the pixels are read. The green at 30, 30 comes from
    // DrawNoContent and must have survived the later Draw; 5, 5 lies outside the item.
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(DrawItemTest, UidsWhenPasting) {
    TPmxContainer page;
    TPmxDrawItem *a = Add(page, QStringLiteral("A"), 0, 0, 2, 1);
    TPmxDrawItem *outside = Add(page, QStringLiteral("O"), 0, 5, 2, 1);
    TPmxDrawItem *b = Add(page, QStringLiteral("B"), 5, 0, 1, 1);
    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0);
    // B hangs from two items, but only A is copied along with it. This second anchor is the one
    // that must be dropped after pasting.
    b->Top().CreateDrawItemConnection(outside->Uid(), stBottom, 0);
    EXPECT_EQ(page.DrawItemfromId(QString()), nullptr);

    // Copy A and B into a clipboard container, then paste them into the same page.
    TPmxContainer clip;
    TPmxDrawItem::ClearUIdChangeDict();
    for (TPmxDrawItem *item : {a, b}) {
        auto copy = std::make_unique<TPmxTestShape>();
        // Assign leaves A's uid waiting in UidOnLoad, and adding the copy to the clipboard settles
        // it. No item there uses the uid, so the copy takes it over.
        copy->Assign(item);
        clip.AddDrawItemX(std::move(copy), item->Name());
    }
    EXPECT_EQ(clip.DrawItemByName(QStringLiteral("A"))->Uid(), a->Uid());  // free there: stored uid taken

    TStringList names;
    TPmxDrawItem::ClearUIdChangeDict();
    page.CopyItemsFromContainer(clip, &names);
    EXPECT_EQ(names.ToStringList(), QStringList({QStringLiteral("A1"), QStringLiteral("B1")}));
    TPmxDrawItemSimpleList pasted{page.DrawItemByName(QStringLiteral("A1")), page.DrawItemByName(QStringLiteral("B1"))};
    EXPECT_NE(pasted[0]->Uid(), a->Uid());  // in use: fresh uid kept
    EXPECT_EQ(TPmxDrawItem::UidChangeDict().value(a->Uid()), pasted[0]->Uid());
    // The order matters. First B1's anchor is moved from A's old uid to that of A1; only then are
    // anchors to items outside the list removed. The other way round, the anchor to A would be
    // dropped as well.
    pasted.UpdateUidFromChangeDict();
    pasted.RemoveConnetionIfNotInList();
    EXPECT_EQ(pasted[1]->Left().SourceValueItem(0)->DrawItemId(), pasted[0]->Uid());
    EXPECT_FALSE(pasted[1]->Top().IsCalcValue());
    EXPECT_TRUE(b->Top().IsCalcValue());

    // New uids for all: anchors among the items stay.
    const QString oldUid = b->Uid();
    // Each anchor has to follow the new uid of its target. B still starts at A's right edge, 0 + 2
    // = 2, and A is found under its new uid.
    page.RenewDrawItemUids();
    EXPECT_NE(b->Uid(), oldUid);
    EXPECT_EQ(TPmxDrawItem::UidChangeDict().value(oldUid), b->Uid());
    EXPECT_EQ(b->Left().SourceValueItem(0)->DrawItemId(), a->Uid());
    EXPECT_EQ(page.DrawItemfromId(a->Uid()), a);
    EXPECT_DOUBLE_EQ(b->Left().SimpleValue(), 2);

    TPmxDrawItemDict dict;
    dict.AddDrawItem(a);
    // Adding the same item twice leaves one entry and raises no error.
    dict.AddDrawItem(a);
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_EQ(page.PositionFromId(a->Top().PositionUid()), &a->Top());
    EXPECT_EQ(page.PositionFromId(QStringLiteral("0123456789ABCDEF0123456789ABCDEF")), nullptr);
}

// The stable form of the positions keeps what the user set (a place, an
// extent, an anchor) and leaves out what the solver derives from it and
// what a text that sizes itself measures: the right edge of a right-aligned
// text stays its place.
TEST_F(DrawItemTest, StablePositionsKeepWhatTheUserSetOnly) {
    // Each case prepares A and B, records B, acts on one of them and records B again. In the first
    // hanging case A's right edge goes from 3 to 5 and B from 3.5 to 5.5, yet the record stays
    // equal because only the anchor is in it.
    const struct {
        const char *What;
        std::function<void(TPmxDrawItem &aA, TPmxDrawItem &aB)> Setup, Act;
        bool Changes;
    } cases[] = {
        {"moved", {}, [](auto &, auto &b) { b.Left().SetSimpleValue(5); }, true},
        {"widened", {}, [](auto &, auto &b) { b.Width().SetSimpleValue(4); }, true},
        {"right edge typed", {}, [](auto &, auto &b) { b.Right().SetSimpleValue(9); }, true},
        {"hanging from the other, which moved",
         [](auto &a, auto &b) { b.Left().CreateDrawItemConnection(a.Uid(), stRight, 0.5); },
         [](auto &a, auto &) { a.Left().SetSimpleValue(3); }, false},
        {"hanging from the other, widened",
         [](auto &a, auto &b) { b.Left().CreateDrawItemConnection(a.Uid(), stRight, 0.5); },
         [](auto &, auto &b) { b.Width().SetSimpleValue(4); }, true},
        {"hanging from the other, the distance changed",
         [](auto &a, auto &b) { b.Left().CreateDrawItemConnection(a.Uid(), stRight, 0.5); },
         [](auto &a, auto &b) { b.Left().CreateDrawItemConnection(a.Uid(), stRight, 0.7); }, true},
        {"its width the other's, moved", [](auto &a, auto &b) { b.Width().CreateDrawItemConnection(a.Uid(), stWidth, 0); },
         [](auto &, auto &b) { b.Left().SetSimpleValue(5); }, true},
        {"between the other's edges, the other widened",
         [](auto &a, auto &b) {
             // With both edges anchored, B's width is derived. Widening A from 2 to 6 moves B's
             // right edge from 3 to 7, but its two anchors are unchanged and so is the record.
             b.Left().CreateDrawItemConnection(a.Uid(), stLeft, 0);
             b.Right().CreateDrawItemConnection(a.Uid(), stRight, 0);
         },
         [](auto &a, auto &) { a.Width().SetSimpleValue(6); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TPmxContainer page;
        TPmxTestShape *a = Add(page, QStringLiteral("A"), 1, 1, 2, 2);
        TPmxTestShape *b = Add(page, QStringLiteral("B"), 6, 1, 2, 2);
        // Cases without preparation hold an empty std::function, and calling one would throw.
        if (c.Setup) c.Setup(*a, *b);
        const QByteArray before = StableRecord(*b);
        c.Act(*a, *b);
        EXPECT_EQ(StableRecord(*b) != before, c.Changes);
    }

    // A text sizing itself, measured anew, keeps its right edge; moved, it does not.
    TPmxContainer page;
    auto *text = Add<TPmxDIText>(page, QStringLiteral("T"), 2, 1, 17.25, 1);
    text->SetAutoSize(true);
    text->SetAlignment(TAlignment::taRightJustify);
    const QByteArray stored = StableRecord(*text);
    FitWidthToContent(*text, TAlignment::taRightJustify, 3.1);
    // Without this check the comparison below would also pass if the fit had changed nothing at
    // all.
    ASSERT_NE(text->Left().SimpleValue(), 2);
    EXPECT_EQ(StableRecord(*text), stored);
    text->MoveHorizontal(0.5);
    EXPECT_NE(StableRecord(*text), stored);

    // a place no integer of millionths holds (a pasted record may bring one) stands as it is
    QList<QByteArray> records;
    // 1e13 in millionths is 1e19, more than a 64-bit integer can hold, and infinity and NaN have
    // no integer form at all. Each must still give a record of its own.
    for (double place : {1e13, -1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        text->Left().SetSimpleValue(place);
        records << StableRecord(*text);
        // The record just added must be the only one of its kind in the list. Comparing bytes also
        // works for NaN, which is not equal to itself as a number.
        EXPECT_EQ(records.count(records.back()), 1) << place;
    }
}
