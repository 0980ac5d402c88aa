// The item input dialogs, each answered by test code: OK and Cancel, the
// combo and list choices, lines, yes/no, the colour input with RGB and CMYK,
// the table defaults and the fixed frame values, also as the board opens them.

#include "boardtestutil.h"

#include "board/widgets/designboard.h"
#include "board/widgets/iteminputdlgs.h"

#include "Pmx/connections.h"
#include "foundation/widgets/controls_testutil.h"
#include "foundation/widgets/numedit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Drives each input dialog as a user would and checks what comes back to the caller: the result,
// the changed variable and the texts shown. The execute calls block until the dialog closes, so a
// modal answerer is set up first; its lambda reads the controls, changes them and clicks a button,
// and the values it captured are checked after the call. Where no modal run is needed, a form is
// built directly, loaded, edited and read. The last test goes through the board widget, whose
// commands open the dialogs and apply their values to the page's items.
TStringList Values(std::initializer_list<const char *> aTexts) { return TStringList(Lst(aTexts)); }

// Collects the rows in the order the list shows them, so a comparison covers sorting and filtering
// as well as content.
QStringList Shown(const QListWidget &aList) {
    QStringList texts;
    for (int i = 0; i < aList.count(); ++i) texts.append(aList.item(i)->text());
    return texts;
}

TEST(ItemInputDialogs, TextInput) {
    QString text = QStringLiteral("alt");
    QString caption, label, ok, cancel;
    {
        TModalAnswerer<TFormPMXTextEingabe> a([&](TFormPMXTextEingabe &d) {
            caption = d.windowTitle();
            label = d.Label1->text();
            ok = d.BtnOK->text();
            cancel = d.BtnCancel->text();
            EXPECT_EQ(d.EditText->text(), QStringLiteral("alt"));
            // The third argument of the execute call arrives unchanged in the form's numbertype.
            EXPECT_EQ(d.numbertype, 2);
            d.EditText->setText(QStringLiteral("neu"));
            d.BtnOK->click();
        });
        EXPECT_TRUE(PmxTextEingabeExecute(QStringLiteral("Name"), text, 2));
    }
    EXPECT_EQ(text, QStringLiteral("neu"));
    EXPECT_EQ(caption, QStringLiteral("Eingabe"));
    EXPECT_EQ(label, QStringLiteral("Name"));
    EXPECT_EQ(ok, QStringLiteral("OK"));
    EXPECT_EQ(cancel, QStringLiteral("Abbrechen"));
    // This answerer lives to the end of the test. The first one sits in its own block so that it
    // is gone before this one is made.
    TModalAnswerer<TFormPMXTextEingabe> a([](TFormPMXTextEingabe &d) {
        d.EditText->setText(QStringLiteral("verworfen"));
        d.BtnCancel->click();
    });
    EXPECT_FALSE(PmxTextEingabeExecute(QStringLiteral("Name"), text, 0));
    EXPECT_EQ(text, QStringLiteral("neu"));
}

TEST(ItemInputDialogs, ComboInput) {
    const TStringList values = Values({"Rot", "Grün", "Blau"});
    struct Case {
        bool fixed;
        const char *start;
        const char *shown; // what the box shows at first
        bool cancel;
        const char *result;
    };
    // The rows pair a free and a fixed box with OK and Cancel. In the last row the box already
    // shows Rot, but Cancel still has to hand back Gelb, which is not in the list at all.
    const Case cases[] = {
        {false, "Gelb", "Gelb", false, "Gelb"},   // suggestions: the text stays editable
        {false, "Gelb", "Gelb", true, "Gelb"},    // Cancel leaves the text
        {true, "blau", "Blau", false, "Blau"},    // the list's own search ignores case
        {true, "Gelb", "Rot", false, "Rot"},      // not found: the first entry
        {true, "Gelb", "Rot", true, "Gelb"},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.start);
        QString shown;
        bool editable = false;
        // Made anew in each round, so every execute call meets just one answerer, carrying that
        // row's choice of button.
        TModalAnswerer<TFormPMXTextEingabeCB> a([&](TFormPMXTextEingabeCB &d) {
            shown = d.ComboBox1->currentText();
            editable = d.ComboBox1->isEditable();
            (c.cancel ? d.BtnCancel : d.BtnOK)->click();
        });
        EXPECT_EQ(PmxTextEingabeCBExecute(QStringLiteral("Farbe"), text, values, c.fixed), !c.cancel);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.start;
        EXPECT_EQ(editable, !c.fixed);
        // For a fixed box the result has the list's spelling, not the caller's: blau comes back as
        // Blau.
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.start << c.fixed << c.cancel;
    }
    // A fixed choice from an empty list gives an empty text.
    QString text = QStringLiteral("Gelb");
    TModalAnswerer<TFormPMXTextEingabeCB> a([](TFormPMXTextEingabeCB &d) { d.BtnOK->click(); });
    EXPECT_TRUE(PmxTextEingabeCBExecute(QStringLiteral("Farbe"), text, TStringList(), true));
    EXPECT_EQ(text, QString());
}

TEST(ItemInputDialogs, ListChoiceWithFilter) {
    // The values are unsorted, hold ab twice and mix letter cases, so sorting, removal of
    // duplicates and the filter each leave a visible trace.
    const TStringList values = Values({"xabc", "ab", "ABC-1", "ab", "Zeta"});
    QString text = QStringLiteral("fehlt");
    QStringList all, filtered;
    bool okBefore = true, okAfter = false;
    QString caption;
    {
        TModalAnswerer<TFormPMXTextAuswahlLb> a([&](TFormPMXTextAuswahlLb &d) {
            caption = d.windowTitle();
            all = Shown(*d.LbAuswahl);
            // The filter finds the text anywhere in an entry and ignores case: abc keeps ABC-1 and
            // xabc but drops ab and Zeta.
            d.EditFilter->setText(QStringLiteral("abc"));
            filtered = Shown(*d.LbAuswahl);
            // The start text fehlt is not in the list, so nothing is selected yet and OK has to be
            // off.
            okBefore = d.BtnOK->isEnabled();
            // Rows count within the filtered list: row 1 is xabc here, while in the full list it
            // would be ABC-1.
            d.LbAuswahl->setCurrentRow(1);
            okAfter = d.BtnOK->isEnabled();
            d.BtnOK->click();
        });
        EXPECT_TRUE(PmxTextAuswahlLbExecute(QStringLiteral("Auswahl"), text, nullptr, values));
    }
    EXPECT_EQ(caption, QStringLiteral("Auswahl"));
    EXPECT_EQ(all, Lst({"ab", "ABC-1", "xabc", "Zeta"})); // sorted, each once
    EXPECT_EQ(filtered, Lst({"ABC-1", "xabc"}));
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(text, QStringLiteral("xabc"));

    // The start text is selected (letter case ignored); a double click confirms.
    text = QStringLiteral("zeta");
    {
        TModalAnswerer<TFormPMXTextAuswahlLb> a([&](TFormPMXTextAuswahlLb &d) {
            okBefore = d.BtnOK->isEnabled();
            // The signal is emitted directly in place of a real double click. It needs a current
            // item, which is there because the start text was found.
            Q_EMIT d.LbAuswahl->itemDoubleClicked(d.LbAuswahl->currentItem());
        });
        EXPECT_TRUE(PmxTextAuswahlLbExecute(QStringLiteral("Auswahl"), text, nullptr, values));
    }
    EXPECT_TRUE(okBefore);
    EXPECT_EQ(text, QStringLiteral("Zeta"));

    // With a list of selected entries several can be chosen.
    TStringList selected;
    TModalAnswerer<TFormPMXTextAuswahlLb> a([&](TFormPMXTextAuswahlLb &d) {
        EXPECT_EQ(d.LbAuswahl->selectionMode(), QAbstractItemView::ExtendedSelection);
        // setSelected adds to the selection, whereas setCurrentRow could replace it. The start
        // entry in row 3 therefore stays selected beside rows 0 and 2.
        d.LbAuswahl->item(0)->setSelected(true);
        d.LbAuswahl->item(2)->setSelected(true);
        d.BtnOK->click();
    });
    EXPECT_TRUE(PmxTextAuswahlLbExecute(QStringLiteral("Auswahl"), text, &selected, values));
    EXPECT_EQ(selected.ToStringList(), Lst({"ab", "xabc", "Zeta"})); // Zeta was the start text
}

TEST(ItemInputDialogs, LinesAndYesNo) {
    TStringList lines = Values({"Zeile 1", "Zeile 2"});
    QString memo, caption;
    {
        TModalAnswerer<TFormPMXTextZeilenEingabe> a([&](TFormPMXTextZeilenEingabe &d) {
            memo = d.MemoTextZeilen->toPlainText();
            caption = d.windowTitle();
            // Each line break starts a new entry, so the two old lines are replaced by three.
            d.MemoTextZeilen->setPlainText(QStringLiteral("eins\nzwei\ndrei"));
            d.BtnOK->click();
        });
        EXPECT_TRUE(TFormPMXTextZeilenEingabe::Execute(QStringLiteral("Text"), lines));
    }
    EXPECT_EQ(memo, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(caption, QStringLiteral("Text"));
    EXPECT_EQ(lines.ToStringList(), Lst({"eins", "zwei", "drei"}));

    bool value = false;
    QString box;
    {
        TModalAnswerer<TFormPMXBooleanEingabe> a([&](TFormPMXBooleanEingabe &d) {
            box = d.CheckBox1->text();
            caption = d.windowTitle();
            d.CheckBox1->setChecked(true);
            d.BtnOK->click();
        });
        EXPECT_TRUE(TFormPMXBooleanEingabe::Execute(QStringLiteral("Fixiert"), value));
    }
    EXPECT_TRUE(value);
    // The caller's text labels the check box here and the window keeps a general title; the lines
    // dialog above uses that text as its title.
    EXPECT_EQ(box, QStringLiteral("Fixiert"));
    EXPECT_EQ(caption, QStringLiteral("Eingabe"));
    TModalAnswerer<TFormPMXBooleanEingabe> a([](TFormPMXBooleanEingabe &d) {
        d.CheckBox1->setChecked(false);
        d.BtnCancel->click();
    });
    EXPECT_FALSE(TFormPMXBooleanEingabe::Execute(QStringLiteral("Fixiert"), value));
    // The box was unticked before Cancel, so false here would mean that the edit had leaked out.
    EXPECT_TRUE(value);
}

TEST(ItemInputDialogs, ColorInputRgbAndCmyk) {
    QString name = QStringLiteral("Signal");
    TColor color = RGBToColor(255, 0, 0);
    // -1 lies outside the range of the fields, so a value the lambda failed to read cannot pass
    // for a real one.
    int c = -1, mm = -1, y = -1, k = -1;
    QColor preview;
    {
        TModalAnswerer<TFormPmxFarbAuswahl2> a([&](TFormPmxFarbAuswahl2 &d) {
            c = d.EdC->value();
            mm = d.EdM->value();
            y = d.EdY->value();
            k = d.EdK->value();
            // Full black ink gives black whatever the other inks say, so C 0, M 100 and Y 100 can
            // stay as they are.
            d.EdK->setValue(100);
            // Read before OK is clicked: the preview has to follow the edit at once.
            preview = d.PanelFarbe->palette().color(QPalette::Window);
            d.EdFarbNAme->setText(QStringLiteral("Schwarz"));
            d.BtnOK->click();
        });
        EXPECT_TRUE(PmxFarbAuswahl2Execute(name, color));
    }
    EXPECT_EQ((QList<int>{c, mm, y, k}), (QList<int>{0, 100, 100, 0}));
    EXPECT_EQ(preview, QColor(Qt::black));
    EXPECT_EQ(color, clBlack);
    EXPECT_EQ(name, QStringLiteral("Schwarz"));

    // The edits keep their ranges; a change of RGB gives CMYK and the preview.
    TFormPmxFarbAuswahl2 form;
    form.SetColor(RGBToColor(0, 128, 255));
    // QSpinBox limits setValue to its range, so 300 ends as 255 without an error.
    form.EdR->setValue(300);
    EXPECT_EQ(form.EdR->value(), 255);
    form.EdC->setValue(150);
    EXPECT_EQ(form.EdC->value(), 100);
    form.EdC->setValue(0);
    form.EdM->setValue(0);
    form.EdY->setValue(0);
    form.EdK->setValue(0);
    // No ink at all is white. The green field must read 255 too, which shows that edits of CMYK
    // reach the RGB fields.
    EXPECT_EQ(form.PreviewColor(), clWhite);
    EXPECT_EQ(form.EdG->value(), 255);
    EXPECT_FALSE(form.isset);

    TModalAnswerer<TFormPmxFarbAuswahl2> a([](TFormPmxFarbAuswahl2 &d) {
        d.EdR->setValue(12);
        d.BtnCancel->click();
    });
    EXPECT_FALSE(PmxFarbAuswahl2Execute(name, color));
    EXPECT_EQ(color, clBlack);
}

TEST(ItemInputDialogs, ColorInputKeepsTypedRgbAndShowsTheKeptCmykOnLeaving) {
    // The colour is kept as RGB: a typed R stays; typed C, M, Y, K show the
    // values of the kept colour once the field is left.
    TFormPmxFarbAuswahl2 form;
    form.SetColor(clWhite);
    // Focus moves only within a shown and active window, and the test depends on fields being
    // entered and left.
    form.show();
    QApplication::setActiveWindow(&form);
    // Goes through key events, unlike setValue, so the field passes through each partial number.
    // selectAll makes the first key replace the old value instead of adding to it.
    const auto type = [&](QSpinBox *aEdit, const char *aText) {
        aEdit->setFocus(Qt::MouseFocusReason);
        aEdit->selectAll();
        QTest::keyClicks(aEdit, QLatin1String(aText));
    };
    const auto cmyk = [&] {
        return QList<int>{form.EdC->value(), form.EdM->value(), form.EdY->value(), form.EdK->value()};
    };
    type(form.EdR, "200");
    QTest::keyClick(form.EdR, Qt::Key_Tab);
    EXPECT_EQ(form.EdR->value(), 200);
    // Red 200 lacks 55 of 255, which is 21.6 percent and shows as 22. Turning 22 percent back into
    // RGB would give about 199, so the typed 200 survives only because RGB is what is kept.
    EXPECT_EQ(cmyk(), (QList<int>{22, 0, 0, 0}));
    EXPECT_EQ(form.PreviewColor(), RGBToColor(200, 255, 255));

    form.SetColor(clWhite);
    for (QSpinBox *edit : {form.EdC, form.EdM, form.EdY}) {
        type(edit, "50");
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->value(), 50); // while typing
        // Tab takes the focus away, and this is the moment when the field may change from the
        // typed number to that of the kept colour.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Half of 255 is 127.5, and the fraction is cut off. Each of the three inks lowers one channel
    // to 127.
    EXPECT_EQ(form.PreviewColor(), RGBToColor(127, 127, 127));
    // Equal channels are pure grey: the three typed 50s turn into black alone, as 128 of 255
    // missing is 50 percent.
    EXPECT_EQ(cmyk(), (QList<int>{0, 0, 0, 50}));
    EXPECT_FALSE(form.isset);
}

// GoogleTest wants one fixture class per suite, so the tests that need the board's setup cannot
// share the ItemInputDialogs name, which is used with plain TEST.
class TableDialogTest : public BoardTest {};

TEST_F(TableDialogTest, TableDefaults) {
    // Filled before LoadVorgabe, which is handed this page together with the defaults.
    Page().AllFontsMitDok = Values({"Arial", "Dokumentschrift"});
    TFormPmxDialogTabellenvorgaben form;
    TPmxCreateTableItemsVorgabe v = TPmxDesignBoardModel::DefaultTableItemsVorgabe();
    v.Fontname = QStringLiteral("Dokumentschrift");
    v.Alignnent = TAlignment::taRightJustify;
    form.LoadVorgabe(v, Page());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tabellenvorgaben"));
    EXPECT_EQ(form.EdSpaltenAnzahl->intvalue(), 3);
    EXPECT_DOUBLE_EQ(form.EdZeilenHoehe->value(), 0.5);
    EXPECT_EQ(form.CbFontname->currentText(), QStringLiteral("Dokumentschrift"));
    EXPECT_EQ(form.CbFontSize->currentText(), QStringLiteral("12"));
    EXPECT_EQ(form.CbFontSize->count(), 48); // 3 to 50
    EXPECT_EQ(form.RgAusrichtungButtons->checkedButton()->text(), QStringLiteral("Rechts"));
    // The font controls follow "Textelemente erzeugen".
    EXPECT_TRUE(form.CbFontname->isHidden());
    form.ChkTextelementeErzeugen->setChecked(true);
    EXPECT_FALSE(form.CbFontname->isHidden());
    EXPECT_FALSE(form.RgAusrichtung->isHidden());

    struct Case {
        const char *size;
        double stored;
    };
    // Only a whole number is taken over: 14 stays 14, while 12.5 and an empty text both give 10,
    // neither rounded nor left at the 12 shown before.
    for (const Case &c : {Case{"12.5", 10}, Case{"14", 14}, Case{"", 10}}) {
        form.CbFontSize->setEditText(QString::fromUtf8(c.size));
        TPmxCreateTableItemsVorgabe out;
        form.SaveVorgabe(out);
        EXPECT_DOUBLE_EQ(out.FontSize, c.stored) << c.size;
    }
    form.EdSpaltenAnzahl->setText(QStringLiteral("5"));
    // The field takes a decimal comma, so 1,25 is saved as 1.25.
    form.EdSpaltenBreite->setText(QStringLiteral("1,25"));
    // This name is not among the page's fonts; the box has to accept typed text as well.
    form.CbFontname->setEditText(QStringLiteral("Eigene"));
    form.RgAusrichtungButtons->buttons()[1]->setChecked(true);
    TPmxCreateTableItemsVorgabe out;
    form.SaveVorgabe(out);
    EXPECT_EQ(out.ColCount, 5);
    // The row count was not touched, so it shows that a loaded default passes through the form
    // unchanged.
    EXPECT_EQ(out.RowCount, 4);
    EXPECT_DOUBLE_EQ(out.ColWidth, 1.25);
    EXPECT_TRUE(out.CreateTextItems);
    EXPECT_EQ(out.Fontname, QStringLiteral("Eigene"));
    EXPECT_EQ(out.Alignnent, TAlignment::taCenter);
}

TEST(ItemInputDialogs, FixedFrameValues) {
    TFormPmxDialogFrameFixValues form;
    TPmxPositionEditValues values;
    values.Clear();
    values.Right = true;
    values.RightValue = 2.5;
    form.LoadValues(values);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Fixwerte setzen"));
    EXPECT_TRUE(form.RbZuweisen->isChecked());
    // The arrays run Left, Top, Right from index 0, so index 2 is the side loaded with 2.5.
    EXPECT_TRUE(form.ChkSide[2]->isChecked());
    EXPECT_FALSE(form.ChkSide[1]->isChecked());
    // Typing in Oben ticks Oben.
    form.EdSide[1]->selectAll();
    TypeText(*form.EdSide[1], QStringLiteral("1,5"));
    EXPECT_TRUE(form.ChkSide[1]->isChecked());
    EXPECT_EQ(form.ChkSide[1]->text(), QStringLiteral("Oben"));
    form.RbAddieren->setChecked(true);
    TPmxPositionEditValues out;
    form.SaveValues(out);
    // The two modes exclude each other: choosing to add has to clear the assignment that was on
    // after loading.
    EXPECT_FALSE(out.SetValues);
    EXPECT_TRUE(out.AddValues);
    EXPECT_TRUE(out.Top);
    EXPECT_DOUBLE_EQ(out.TopValue, 1.5);
    // Right was neither typed nor clicked, so its tick and 2.5 come straight from the loaded
    // values.
    EXPECT_TRUE(out.Right);
    EXPECT_DOUBLE_EQ(out.RightValue, 2.5);
    EXPECT_FALSE(out.Left);
}

// The board widget opens both dialogs for its commands.
TEST_F(TableDialogTest, BoardCommandsOpenTheDialogs) {
    // The whole widget is needed, not just a model, because the widget is what opens the dialogs
    // for the model's commands.
    TPMXDesignBoard widget;
    TPmxDesignBoardModel &m = widget.Model();
    TPmxDIRectangle *anchor = Add(*m.PmxContainer(), QStringLiteral("Anker"), 5, 1, 1, 1);
    TPmxDIRectangle *r = Add(*m.PmxContainer(), QStringLiteral("R"), 1, 1, 2, 1);
    // The left side now hangs on the anchor's left at 5 with a distance of 0.5, which puts it at
    // 5.5 before the command.
    r->Left().CreateConnection(anchor->Uid(), stLeft, 0.5); // the fixed distance is what the dialog sets
    // Selected before the command so that the new distance is applied to R and not to the anchor.
    m.SelectDrawItem(QStringLiteral("R"), true, true, true);
    {
        TModalAnswerer<TFormPmxDialogFrameFixValues> a([](TFormPmxDialogFrameFixValues &d) {
            d.ChkSide[0]->setChecked(true);
            d.EdSide[0]->setText(QStringLiteral("3"));
            d.BtnOK->click();
        });
        m.SetFrameFixValues();
        // Makes sure that the dialog really opened; otherwise a command that did nothing would be
        // noticed only through the position.
        EXPECT_TRUE(a.Shown());
    }
    // The anchor's 5 plus the new distance 3. Adding 3 to the old 0.5 would give 8.5, so this also
    // proves that the value is assigned.
    EXPECT_DOUBLE_EQ(r->Left().SimpleValue(), 8.0);
    {
        TModalAnswerer<TFormPmxDialogTabellenvorgaben> a([](TFormPmxDialogTabellenvorgaben &d) {
            d.EdSpaltenAnzahl->setText(QStringLiteral("2"));
            d.EdZeilenAnzahl->setText(QStringLiteral("2"));
            d.BtnOK->click();
        });
        m.CreateTableItems();
    }
    // The anchor and R, plus one item for each cell of the 2 by 2 table.
    EXPECT_EQ(m.DrawItemCount(), 2 + 4);
    TModalAnswerer<TFormPmxDialogTabellenvorgaben> a([](TFormPmxDialogTabellenvorgaben &d) { d.BtnCancel->click(); });
    m.CreateTableItems();
    EXPECT_EQ(m.DrawItemCount(), 6);
}

} // namespace
