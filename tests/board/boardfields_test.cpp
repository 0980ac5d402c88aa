// Item fields across the selection.

#include "boardtestutil.h"

#include "Pmx/position.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"

// Checks how the board reads and writes one named field across the selected items, and what it
// reports to its host. A test builds a selection, then calls a getter or setter for the value's
// type with a field name. Number and text getters merge the values of the selection, while colour
// and position getters take one item's value. Setters write into the selected items and then
// announce the change once. The texts list keeps what SelectTexts created, in selection order, so
// that later steps can reach the items by index.
class BoardFieldsTest : public BoardTest {
protected:
    // Appends to texts without clearing it, so the indexes match the names only for the first call
    // in a test. The new items become the whole selection. Names pass through fromLatin1, so keep
    // them to ASCII.
    void SelectTexts(std::initializer_list<const char *> names) {
        QList<TPmxDrawItem *> items;
        for (const char *name : names) {
            TPmxDIText *text = AddText(QString::fromLatin1(name));
            texts.append(text);
            items.append(text);
        }
        board->SetDragFrameDrawItemList(items);
    }
    QList<TPmxDIText *> texts;
};

TEST_F(BoardFieldsTest, MergedNumbers) {
    const QString height = Field(jxLng_cPmxDiTextHeight);
    const QString layer = Field(jxLng_cPmxDiLayerNr);
    SelectTexts({"T1", "T2", "T3"});
    // The second row has equal ends and a different middle: comparing only the first and last item
    // would give 0.5 instead of the expected 0. So 0 stands both for differing values and for a
    // missing one.
    const struct {
        double heights[3];
        double merged;
    } floats[] = {
        {{0.5, 0.5, 0.5}, 0.5},
        {{0.5, 0.6, 0.5}, 0},
        // A zero breaks the comparison chain: the last value stands (display only).
        {{5, 0, 7}, 7},
        {{0, 0, 3}, 3},
    };
    for (const auto &c : floats) {
        // A text whose row holds a zero is still given 0.5, but it is left out of the selection
        // built below, so that height never reaches the merge.
        for (int i = 0; i < 3; ++i) {
            // TextHight 0 cannot be set on a text; a zero is what an item without the field gives.
            texts[i]->SetTextHight(c.heights[i] == 0 ? 0.5 : c.heights[i]);
        }
        QList<TPmxDrawItem *> items;
        // A rectangle takes the place of each zero: {5, 0, 7} selects T1, a rectangle and T3. The
        // rectangles stay on the page from row to row, and only the list handed over decides what
        // is merged.
        for (int i = 0; i < 3; ++i)
            items.append(c.heights[i] == 0 ? static_cast<TPmxDrawItem *>(Add(QStringLiteral("R"))) : texts[i]);
        board->SetDragFrameDrawItemList(items);
        EXPECT_NEAR(board->GetFloatField(height), c.merged, 1e-6)
            << c.heights[0] << " " << c.heights[1] << " " << c.heights[2];
    }

    // A layer of 0 can be set on a text directly, so no rectangle is needed here. {5, 0, 7} again
    // gives 7, the same chain rule as for the heights.
    const struct {
        int layers[3];
        int merged;
    } ints[] = {{{4, 4, 4}, 4}, {{4, 5, 4}, 0}, {{5, 0, 7}, 7}};
    // The last height row, {0, 0, 3}, left two rectangles and T3 selected. The three texts must be
    // selected again before their layers are merged.
    board->SetDragFrameDrawItemList(QList<TPmxDrawItem *>{texts[0], texts[1], texts[2]});
    for (const auto &c : ints) {
        for (int i = 0; i < 3; ++i) texts[i]->SetLayerNr(static_cast<quint8>(c.layers[i]));
        EXPECT_EQ(board->GetIntegerField(layer), c.merged);
    }
}

TEST_F(BoardFieldsTest, MergedTexts) {
    const QString font = Field(jxLng_cPmxDiFontName);
    const QString text = Field(jxLng_cPmxDiText);
    SelectTexts({"T1", "T2"});
    texts[0]->SetFontName(QStringLiteral("Arial"));
    texts[1]->SetFontName(QStringLiteral("ARIAL"));
    // Equal without regard to case: the last item's value.
    EXPECT_EQ(board->GetStringField(font), texts[1]->FontName());
    // The two texts really differ, so both the plain getter and the property string have to come
    // back empty.
    texts[0]->Settext(QStringLiteral("Einstärken"));
    texts[1]->Settext(QStringLiteral("Gleitsicht"));
    EXPECT_EQ(board->GetStringField(text), QString());
    EXPECT_EQ(board->GetFieldValueAsPropertyString(text), QString());
    texts[1]->Settext(QString());
    EXPECT_EQ(board->GetStringField(text), QString()); // the empty text was visited last
    // Differs from the first text only in the case of its first letter. The merged result is
    // therefore the last item's spelling, with the small e.
    texts[1]->Settext(QStringLiteral("einstärken"));
    EXPECT_EQ(board->GetFieldValueAsPropertyString(text), QStringLiteral("einstärken"));
}

TEST_F(BoardFieldsTest, EmptySelection) {
    EXPECT_EQ(board->GetStringField(Field(jxLng_cPmxDiText)), QString());
    EXPECT_EQ(board->GetFloatField(Field(jxLng_cPmxDiTextHeight)), 0.0);
    EXPECT_EQ(board->GetIntegerField(Field(jxLng_cPmxDiLayerNr)), 0);
    // The neutral colour is white, not 0, which would be black. The other getters fall back to an
    // empty text, zero, false or nullptr.
    EXPECT_EQ(board->GetColorField(Field(jxLng_cPmxDiColor)), clWhite);
    EXPECT_FALSE(board->GetBooleanField(Field(jxLng_cPmxDiFixedOnDesignBoard)));
    EXPECT_EQ(board->GetBitmapField(Field(jxLng_cPmxDiBitmap)), nullptr);
    EXPECT_EQ(board->GetPositionField(Field(jxLng_cPmxDiFrameLeft)), nullptr);
    EXPECT_EQ(board->HasStringFieldVorgaben(Field(jxLng_cPmxDiDatafield1)), 0);
    // The type is looked up on the selected items, so even a known field name has no type while
    // nothing is selected.
    EXPECT_EQ(board->GetFieldNameTypeFromSelectedDrawItems(Field(jxLng_cPmxDiText)), FtNone);
    TStringList list;
    board->GetItemFieldNames(list);
    EXPECT_EQ(list.Count(), 0);
    int notified = 0;
    board->OnDrawItemFieldNamesChanged = [&](TPmxDesignBoardModel &, const TStringList &) { ++notified; };
    // Taken just before the write, so that the comparison at the end covers this one setter call
    // and no earlier drawing.
    const int redraws = board->RefreshCacheBmpCount();
    // Nothing written: nothing shown anew.
    board->SetStringField(Field(jxLng_cPmxDiText), QStringLiteral("x"));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(board->RefreshCacheBmpCount(), redraws);
}

TEST_F(BoardFieldsTest, LastItemGettersAndTypes) {
    TPmxDIRectangle *r = Add(QStringLiteral("R"));
    SelectTexts({"T1"});
    texts[0]->SetColor(0x102030);
    r->SetColor(0x405060);
    // The rectangle is last, so its colour is the one returned. Unlike numbers and texts, two
    // different colours do not merge into a neutral value.
    board->SetDragFrameDrawItemList(QList<TPmxDrawItem *>{texts[0], r});
    EXPECT_EQ(board->GetColorField(Field(jxLng_cPmxDiColor)), 0x405060);
    // The same two items in reverse order now give the text's colour. This order also serves the
    // checks below: the rectangle is first, and the position getter must return the address of its
    // own Left, not a copy or the text's.
    board->SetDragFrameDrawItemList(QList<TPmxDrawItem *>{r, texts[0]});
    EXPECT_EQ(board->GetColorField(Field(jxLng_cPmxDiColor)), 0x102030);
    // The first type other than none.
    EXPECT_EQ(board->GetFieldNameTypeFromSelectedDrawItems(Field(jxLng_cPmxDiFontName)), FtString);
    EXPECT_EQ(board->GetFieldNameTypeFromSelectedDrawItems(QStringLiteral("Unbekannt")), FtNone);
    // The first selected item's frame position.
    EXPECT_EQ(board->GetPositionField(Field(jxLng_cPmxDiFrameLeft)), &r->Left());
}

TEST_F(BoardFieldsTest, FieldListOfTheSelection) {
    SelectTexts({"T"});
    TPmxDIRectangle *r = Add(QStringLiteral("R"), 1.5, 2, 3, 1);
    // Adds to the selection instead of replacing it, so the list is built from a text and a
    // rectangle, which share some fields and differ in others.
    board->AddToSelection(r);
    QStringList before;
    // Called while GetItemFieldNames builds its lines. It records the names it is asked about and
    // replaces the font name's value through the reference, which has to show up in the finished
    // line.
    board->OnDrawItemStringfieldchangeValueBeforePropEd = [&](TPmxDesignBoardModel &, const QString &name,
                                                               QString &value) {
        before.append(name);
        if (SameTextAscii(name, Field(jxLng_cPmxDiFontName))) value = QStringLiteral("(Schrift)");
    };
    TStringList lines;
    board->GetItemFieldNames(lines);
    const QStringList all = lines.ToStringList();
    // Sorted by name, each shared field once, with the merged value.
    for (int i = 1; i < lines.Count(); ++i) EXPECT_LE(lines.CompareStrings(lines[i - 1], lines[i]), 0) << i;
    const QString left = Field(jxLng_cPmxDiFrameLeft);
    // Each line is name, tab, value. filter() looks for substrings, so the tab keeps longer names
    // that begin with the same words from being counted. Both items have a left position, yet one
    // line is expected.
    EXPECT_EQ(all.filter(left + QLatin1Char('\t')).size(), 1);
    EXPECT_TRUE(all.contains(Field(jxLng_cPmxDiFontName) + QStringLiteral("\t(Schrift)")));
    // contains() compares whole lines, so this asks for a line that ends right after the tab: a
    // field with an empty value is still listed.
    EXPECT_TRUE(all.contains(Field(jxLng_cPmxDiDatafield1) + QLatin1Char('\t')));
    // The host sees every text field, and only those.
    for (const QString &name : before)
        EXPECT_EQ(board->GetFieldNameTypeFromSelectedDrawItems(name), FtString) << name.toStdString();
    // The loop above would also pass if the handler had never been called. This check rules that
    // out.
    EXPECT_TRUE(before.contains(Field(jxLng_cPmxDiFontName)));
}

TEST_F(BoardFieldsTest, ChoiceValuesOfTheSelection) {
    SelectTexts({"T1", "T2"});
    QList<TPmxDrawItem *> asked;
    // Adds both values for each selected item, so with two texts each value is offered twice. The
    // counts below show that duplicates are merged into one.
    board->OnDrawItemAdditionalStringFieldVorgaben = [&](TPmxDesignBoardModel &, TPmxDrawItem *item, const QString &,
                                                         TStringList &values) {
        asked.append(item);
        values.Add(QStringLiteral("Links"));
        values.Add(QStringLiteral("Zusatz"));
    };
    TStringList values;
    // An old entry put in beforehand shows that the call empties the list before filling it.
    values.Add(QStringLiteral("alt"));
    board->GetStringFieldVorgaben(Field(jxLng_cPmxDiAlignment), values);
    EXPECT_EQ(asked, (QList<TPmxDrawItem *>{texts[0], texts[1]}));
    EXPECT_FALSE(values.ToStringList().contains(QStringLiteral("alt")));
    EXPECT_EQ(values.ToStringList().count(QStringLiteral("Links")), 1);
    EXPECT_TRUE(values.ToStringList().contains(QStringLiteral("Zusatz")));
    EXPECT_EQ(board->HasStringFieldVorgaben(Field(jxLng_cPmxDiAlignment)),
              texts[1]->HasStringFieldVorgaben(Field(jxLng_cPmxDiAlignment)));
}

TEST_F(BoardFieldsTest, WritingIntoEverySelectedItem) {
    SelectTexts({"T1", "T2", "T3"});
    // Added after the selection was made, so it is on the page but not selected. Its data field
    // must stay empty below.
    Add(QStringLiteral("R"));
    QList<TPmxDrawItem *> changed;
    board->OnDrawItemDataField1Changed = [&](TPmxDesignBoardModel &, TPmxDrawItem *item) { changed.append(item); };
    int notified = 0;
    board->OnDrawItemFieldNamesChanged = [&](TPmxDesignBoardModel &, const TStringList &) { ++notified; };

    // The field name is in capitals here and must still reach Datenfeld1 of each text. The item
    // event comes once per text in selection order, but the field names are announced once for the
    // whole call.
    board->SetStringField(QStringLiteral("DATENFELD 1"), QStringLiteral("Preis"));
    EXPECT_EQ(changed, (QList<TPmxDrawItem *>{texts[0], texts[1], texts[2]}));
    EXPECT_EQ(notified, 1);
    for (TPmxDIText *t : texts) EXPECT_EQ(t->Datenfeld1(), QStringLiteral("Preis"));
    EXPECT_EQ(board->Drawitembyname(QStringLiteral("R"))->Datenfeld1(), QString());

    // Emptied so that the next check shows that writing another text field does not raise the data
    // field event.
    changed.clear();
    board->SetStringField(Field(jxLng_cPmxDiText), QStringLiteral("Gleitsicht"));
    EXPECT_TRUE(changed.isEmpty());
    board->SetFloatField(Field(jxLng_cPmxDiTextHeight), 0.8);
    board->SetBooleanField(Field(jxLng_cPmxDiFixedOnDesignBoard), true);
    board->SetColorField(Field(jxLng_cPmxDiColor), 0x0000FF);
    for (TPmxDIText *t : texts) {
        EXPECT_EQ(t->text(), QStringLiteral("Gleitsicht"));
        EXPECT_NEAR(t->TextHight(), 0.8, 1e-9);
        EXPECT_TRUE(t->FixedOnDesignboard());
        EXPECT_EQ(t->Color(), 0x0000FF);
    }
    // An item that refuses the value raises; what was set before stays and is shown.
    notified = 0;
    // 300 does not fit into the quint8 that SetLayerNr is given elsewhere in this test. Cut to
    // eight bits it would become 44, so the value has to be refused before any such narrowing. The
    // announcement must come even though the call leaves by an exception.
    EXPECT_THROW(board->SetIntegerField(Field(jxLng_cPmxDiLayerNr), 300), EjxArgumentOutOfRangeException);
    EXPECT_EQ(notified, 1);
}

TEST_F(BoardFieldsTest, TextSizeFollowsTheNewTextAtOnce) {
    SelectTexts({"T"});
    texts[0]->SetAutoSize(true);
    board->SetStringField(Field(jxLng_cPmxDiText), QStringLiteral("kurz"));
    const double shortWidth = texts[0]->Width().SimpleValue();
    board->RefreshCacheBmpBeginUpdate(); // no redraw measures it
    board->SetStringField(Field(jxLng_cPmxDiText), QStringLiteral("ein viel längerer Text"));
    // The new text has 22 characters against 4 in "kurz". Asking only for more than double the
    // width leaves room for differences between fonts.
    EXPECT_GT(texts[0]->Width().SimpleValue(), shortWidth * 2);
    board->RefreshCacheBmpEndUpdate(false);
}

TEST_F(BoardFieldsTest, PositionFieldTakesValueAndTerms) {
    TPmxDrawItem *anchor = Add(QStringLiteral("Anker"), 4, 0);
    SelectTexts({"T1", "T2"});
    TPmxDrawItem *model = Add(QStringLiteral("Vorlage"), 0, 3);
    // Ties the template's left edge to the right edge of the anchor by its Uid. The template is
    // not selected; it only supplies the position that is written.
    model->Left().CreateAddSourceValueItem(anchor->Uid(), stRight);
    board->SetPositionField(Field(jxLng_cPmxDiFrameLeft), model->Left());
    for (TPmxDIText *t : texts) {
        // Each text must take over the source term itself, exactly once, and not just a number.
        // The 5.0 is the anchor's right edge, left 4 plus a width of 1, while the template was
        // created at left 0.
        EXPECT_EQ(t->Left().SourceValueCount(), 1);
        EXPECT_DOUBLE_EQ(t->Left().SimpleValue(), 5.0);
    }
}
