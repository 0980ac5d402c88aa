// The number edit: key filter, formatting, steps, range and colour.

#include "foundation/widgets/numedit.h"

#include "controls_testutil.h"
#include "support/testutil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWheelEvent>

namespace {

// A length of 0 means a bare caret at start. With a selection the caret ends up behind it, and the
// next key typed replaces the selected text.
void SetCaret(TNumEdit &edit, int start, int length) {
    if (length > 0)
        edit.setSelection(start, length);
    else
        edit.setCursorPosition(start);
}

// Sends a vertical wheel turn straight to the widget, whatever the mouse position. Qt reports 120
// for one notch of a usual wheel, so -240 is two notches down.
void SendWheel(QWidget &w, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButtons buttons = Qt::NoButton) {
    const QPointF pos(5, 5);
    QWheelEvent event(pos, w.mapToGlobal(pos), QPoint(), QPoint(0, delta), buttons, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

} // namespace

TEST(NumEdit, KeyFilter) {
    // One key typed at a given caret or selection. An expected text equal to the start text means
    // that the filter swallowed the key.
    struct Case {
        const char *text;
        int decimals;
        int selStart;
        int selLength;
        QChar key;
        const char *expected; // text after the key
    } cases[] = {
        {"1.25", 2, 4, 0, u'3', "1.25"},   // decimals full behind the caret
        {"1.25", 2, 0, 0, u'3', "31.25"},  // before the point: accepted
        {"1,25", 2, 4, 0, u'3', "1,25"},   // a comma limits wherever the caret stands
        {"1,25", 2, 0, 0, u'3', "1,25"},
        {"1.2", 2, 3, 0, u'5', "1.25"},
        {"12", 0, 2, 0, u'.', "12"},       // no separator without decimals
        {"12", 0, 2, 0, u',', "12"},
        {"12", 2, 2, 0, u',', "12,"},
        {"12.5", 2, 4, 0, u',', "12.5"},   // a second separator
        {"12.5", 2, 2, 1, u',', "12,5"},   // replacing the selected point
        {"-3", 0, 0, 0, u'-', "-3"},       // a second sign
        {"-3", 0, 0, 1, u'+', "+3"},       // replacing the selected sign
        {"3", 0, 1, 0, u'-', "3-"},        // a sign anywhere when there is none
        {"3", 0, 1, 0, u'a', "3"},
        {"3", 0, 1, 0, u' ', "3"},
        {"", 0, 0, 0, u'7', "7"},
    };
    for (const Case &c : cases) {
        TNumEdit edit;
        // The decimals come before the text, because SetDecimals rewrites the text already there:
        // "1,25" would lose its comma before the key arrives.
        edit.SetDecimals(c.decimals);
        // Text set by code is not filtered, so cases may start from forms such as a comma that
        // typing would have to pass key by key.
        edit.setText(QString::fromUtf8(c.text));
        SetCaret(edit, c.selStart, c.selLength);
        TypeText(edit, QString(c.key));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected))
            << c.text << " key " << QString(c.key).toStdString() << " at " << c.selStart;
    }
}

TEST(NumEdit, BackspaceAndNavigationPassButClipboardShortcutsDoNot) {
    TNumEdit edit;
    edit.setText(QStringLiteral("123"));
    edit.setCursorPosition(3);
    // Backspace and Delete carry control characters as their text. They are neither digits, signs
    // nor separators, yet the filter has to let them through.
    PressKey(edit, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    PressKey(edit, Qt::Key_Home);
    EXPECT_EQ(edit.cursorPosition(), 0);
    PressKey(edit, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    // Home put the caret before the 1, so Delete takes that and leaves "2".
    EXPECT_EQ(edit.text(), QStringLiteral("2"));

    // This replaces the clipboard content of the running application, so later tests must not
    // count on an earlier one.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    edit.setCursorPosition(1);
    PressKey(edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
    edit.selectAll();
    // Everything is selected, so a cut that got through would leave the field empty.
    PressKey(edit, Qt::Key_X, Qt::ControlModifier, QString(QChar(0x18)));
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
}

// Ctrl+A selects the value as in a text edit, so that what is typed next
// replaces it, wherever the caret stood.
TEST(NumEdit, CtrlASelectsTheValueAndTypingReplacesIt) {
    TNumEdit edit;
    edit.SetDecimals(3);
    edit.SetValue(20);
    // With the caret in front and nothing selected, typing 25 would give "2520.000"; the selection
    // is what makes it "25".
    edit.setCursorPosition(0);
    PressKey(edit, Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("20.000"));
    TypeText(edit, QStringLiteral("25"));
    // Typed text stays as it is; the three decimals return only when the field is left.
    EXPECT_EQ(edit.text(), QStringLiteral("25"));
}

TEST(NumEdit, LeavingFormatsWithDecimalsAndSign) {
    // Leaving turns the comma into a point and fills up the decimals. The plus appears for values
    // above 0 only: 1.5 becomes "+1.50", but 0 stays "0.00". An empty field is written as 0.
    struct Case {
        const char *text;
        bool plus;
        const char *expected;
    } cases[] = {
        {"1,5", false, "1.50"}, {"1,5", true, "+1.50"}, {"0", true, "0.00"},
        {"-2", true, "-2.00"},  {"", false, "0.00"},
    };
    for (const Case &c : cases) {
        TNumEdit edit;
        edit.SetDecimals(2);
        edit.SetPlusZeigen(c.plus);
        edit.setText(QString::fromUtf8(c.text));
        // The Tab reason makes this a real exit; a change of the active window would not format.
        SendFocus(edit, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(NumEdit, WindowSwitchIsNeitherEnterNorExit) {
    TNumEdit edit;
    edit.SetDecimals(1);
    edit.setText(QStringLiteral("2,5"));
    SendFocus(edit, QEvent::FocusIn, Qt::TabFocusReason);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("2,5"));

    // Drops the selection made on entering, so that a new one at the window's return would be
    // noticed below.
    edit.setCursorPosition(1);
    SendFocus(edit, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(edit.text(), QStringLiteral("2,5"));
    SendFocus(edit, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(edit.hasSelectedText());

    // A real exit formats the text and also ends the entered state. The same window activation
    // that did nothing above therefore counts as entering the next time and selects everything.
    SendFocus(edit, QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(edit.text(), QStringLiteral("2.5"));
    // The first activation of a window enters its focused control.
    SendFocus(edit, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("2.5"));
}

TEST(NumEdit, ArrowKeysStepAndClamp) {
    // The result is clamped to the range: 9.5 + 1 gives 10.5 and ends at 10. Shift takes the
    // larger step, 2 + 5 = 7. Minimum and maximum both 0 mean no range, so 0 - 1 is really -1.
    struct Case {
        const char *text;
        double min, max;
        int key;
        Qt::KeyboardModifiers mods;
        const char *expected;
    } cases[] = {
        {"9.5", 0, 10, Qt::Key_Up, Qt::NoModifier, "10.0"},
        {"0.5", 0, 10, Qt::Key_Down, Qt::NoModifier, "0.0"},
        {"2", 0, 10, Qt::Key_Up, Qt::ShiftModifier, "7.0"},
        {"8", 0, 10, Qt::Key_Down, Qt::ShiftModifier, "3.0"},
        // No range set: the steps are not clamped and nothing is reset to 0.
        {"5", 0, 0, Qt::Key_Up, Qt::NoModifier, "6.0"},
        {"0", 0, 0, Qt::Key_Down, Qt::NoModifier, "-1.0"},
    };
    for (const Case &c : cases) {
        TNumEdit edit;
        edit.SetDecimals(1);
        edit.SetMinMaxValue(c.min, c.max);
        edit.SetWheelValue(1);
        edit.SetWheelValueShift(5);
        edit.setText(QString::fromUtf8(c.text));
        PressKey(edit, c.key, c.mods);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected)) << c.text;
    }
}

// Without a step set, the arrow keys change neither the value nor its text.
TEST(NumEdit, UpWithDefaultsKeepsTheValue) {
    TNumEdit edit;
    edit.setText(QStringLiteral("5"));
    PressKey(edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    PressKey(edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
}

TEST(NumEdit, WheelStepsWhenFocused) {
    QWidget window;
    auto *edit = new TNumEdit(&window);
    auto *other = new TNumEdit(&window);
    other->move(0, 40);
    window.show();
    // The wheel works only in the focused field, and a widget has the focus only in an active
    // window, hence the shown and activated window. The fields belong to it and are deleted with
    // it.
    QApplication::setActiveWindow(&window);
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());

    edit->SetDecimals(1);
    edit->SetMinMaxValue(0, 10);
    edit->SetWheelValue(0.5);
    edit->SetWheelValueShift(2);
    edit->setText(QStringLiteral("3"));
    // Two notches of 0.5 each: 3 - 1 = 2.0. From 0.5 the same turn would reach -0.5 and stops at
    // the minimum.
    SendWheel(*edit, -240);
    EXPECT_EQ(edit->text(), QStringLiteral("2.0"));
    edit->setText(QStringLiteral("0.5"));
    SendWheel(*edit, -240);
    EXPECT_EQ(edit->text(), QStringLiteral("0.0"));
    edit->setText(QStringLiteral("9"));
    // The Shift step is 2, so 9 goes to 11 and is held at 10.
    SendWheel(*edit, 120, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("10.0"));
    edit->setText(QStringLiteral("1"));
    // A held left button selects the Shift step as well: 1 + 2 = 3.0, where the plain step would
    // give 1.5.
    SendWheel(*edit, 120, Qt::NoModifier, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("3.0"));

    // A field without the focus lets the wheel pass.
    other->setText(QStringLiteral("4"));
    other->SetMinMaxValue(0, 10);
    other->SetWheelValue(1);
    SendWheel(*other, 120);
    // Neither stepped nor reformatted, although range and step are set.
    EXPECT_EQ(other->text(), QStringLiteral("4"));
}

TEST(NumEdit, RangeStepsAndColor) {
    const QColor normal(Qt::white), error(Qt::red);
    TNumEdit edit;
    edit.SetMinMaxValue(0, 10);
    edit.SetNormalfarbe(normal);
    edit.SetFehlerfarbe(error);

    edit.SetAchtelschritte(true);
    // 2.875 * 8 = 23 is whole and therefore an eighth step; 2.9 * 8 = 23.2 is not.
    edit.setText(QStringLiteral("2.875"));
    EXPECT_TRUE(edit.IsValueInRange());
    edit.setText(QStringLiteral("2,9"));
    EXPECT_FALSE(edit.IsValueInRange());
    EXPECT_EQ(edit.BackgroundColor(), normal); // eighth steps do not colour

    // Quarter and eighth steps exclude each other: switching one on switches the other off, in
    // both directions.
    edit.SetVirtelschritte(true);
    EXPECT_FALSE(edit.Achtelschritte());
    edit.setText(QStringLiteral("2.75"));
    EXPECT_TRUE(edit.IsValueInRange());
    EXPECT_EQ(edit.BackgroundColor(), normal);
    // 2.875 * 4 = 11.5 is no quarter step, and unlike a missed eighth step this does colour the
    // field.
    edit.setText(QStringLiteral("2.875"));
    EXPECT_FALSE(edit.IsValueInRange());
    EXPECT_EQ(edit.BackgroundColor(), error);
    edit.setText(QStringLiteral("-2.75"));
    EXPECT_FALSE(edit.IsValueInRange()); // below the minimum
    EXPECT_EQ(edit.BackgroundColor(), error);

    edit.SetAchtelschritte(true);
    EXPECT_FALSE(edit.Virtelschritte());
    edit.setText(QStringLiteral("11"));
    EXPECT_EQ(edit.BackgroundColor(), error);
    // Changing the limit colours the field again at once, without a change of the text: 11 is
    // inside 0 to 20.
    edit.Setmaxvalue(20);
    EXPECT_EQ(edit.BackgroundColor(), normal);
    edit.setText(QStringLiteral("x"));
    EXPECT_TRUE(edit.IsValueInRange()); // no number counts as 0
}

// The handler is called once for each change to a value outside 1 to 5, so 7 and 0.5 are reported
// and 4 is not. The maximum comes before the minimum in its parameters.
TEST(NumEdit, ErrorEventOnChangesOutsideTheRange) {
    TNumEdit edit;
    edit.SetMinMaxValue(1, 5);
    QList<double> reported;
    edit.OnNumEditError = [&](TNumEdit *sender, double maxvalue, double minvalue, double &value) {
        EXPECT_EQ(sender, &edit);
        EXPECT_EQ(maxvalue, 5);
        EXPECT_EQ(minvalue, 1);
        reported.append(value);
        value = 3; // not used
    };
    edit.setText(QStringLiteral("7"));
    edit.setText(QStringLiteral("4"));
    edit.setText(QStringLiteral("0,5"));
    EXPECT_EQ(reported, (QList<double>{7, 0.5}));
    // The rejected value stays in the field as typed, comma included; it is neither clamped nor
    // replaced by the 3 the handler wrote.
    EXPECT_EQ(edit.text(), QStringLiteral("0,5"));
}

TEST(NumEdit, ValuesAndDecimals) {
    TNumEdit edit;
    edit.setText(QStringLiteral("1,5"));
    // Changing the decimals rewrites the present text at once, without leaving the field.
    edit.SetDecimals(2);
    EXPECT_EQ(edit.text(), QStringLiteral("1.50"));
    EXPECT_DOUBLE_EQ(edit.value(), 1.5);
    edit.SetDecimals(0);
    EXPECT_EQ(edit.text(), QStringLiteral("2")); // 1.5 rounds to 2 in the text

    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond the int range
    // stop at its ends, and text that is no number gives 0. The smallest int is written as a
    // difference because 2147483648 does not fit an int literal.
    struct Case {
        const char *text;
        int expected;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"1e20", 2147483647}, {"-1e20", -2147483647 - 1}, {"x", 0}};
    for (const Case &c : cases) {
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit.intvalue(), c.expected) << c.text;
        EXPECT_EQ(edit.Longintvalue(), c.expected) << c.text;
    }

    edit.SetPlusZeigen(true);
    edit.SetDecimals(1);
    // The set value is shown through the same format: rounded to one decimal and with its sign,
    // 1.24 becomes "+1.2".
    edit.SetValue(1.24);
    EXPECT_EQ(edit.text(), QStringLiteral("+1.2"));
    // The alignment also holds a vertical part, so it is masked before the comparison.
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}
