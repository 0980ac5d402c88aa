// The date edit: reading typed dates, keys and shortcuts, and the calendar popup.

#include "foundation/widgets/dateedit.h"

#include "controls_testutil.h"
#include "support/testutil.h"

#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// A fixed clock: 15 March 2026, 10:30.
class DateEditTest : public ::testing::Test {
protected:
    // Days are whole numbers and the time is the fraction, so 10:30 adds 0.4375. The clock reads
    // fNow through the fixture at each call, and the clock it replaces is kept for TearDown.
    void SetUp() override {
        fNow = EncodeDate(2026, 3, 15) + EncodeTime(10, 30, 0, 0);
        fPrevious = SetJxDateClock([this] { return fNow; });
    }
    // The test clock holds a pointer to this fixture, so it must be taken out before the fixture
    // is destroyed.
    void TearDown() override { SetJxDateClock(fPrevious); }

    static TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

    TDateTime fNow = 0;
    TjxClock fPrevious;
};

// Sends one single mouse event, so a whole click takes two calls, press and release. Qt reports
// the buttons still held after the event, which is why a release carries none while a press or a
// move carries the left one. The event is handled before the call returns.
void Click(QWidget &w, QPoint p, QEvent::Type type = QEvent::MouseButtonPress) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

QPoint CenterOf(const QRect &r) { return r.center(); }

} // namespace

// An expected 0 stands for text that gives no date, such as 31 February, month 13 or five digits.
// A missing year comes from the fixed clock: "1.2" is 1 February 2026. In a birthday edit a
// two-digit year later than the clock's falls in the last century, so 26 gives 2026 but 27 gives
// 1927; four digits are taken as they stand. Three digits differ by mode: "024" is the year 24 in
// a plain edit, while "030" is 1930 for a birthday.
TEST_F(DateEditTest, ReadsTypedForms) {
    struct Case {
        const char *text;
        bool birthday;
        TDateTime expected;
    } cases[] = {
        {"010224", false, D(2024, 2, 1)},
        {"01022024", false, D(2024, 2, 1)},
        {"1.2", false, D(2026, 2, 1)},
        {"1-2-2024", false, D(2024, 2, 1)},
        {"1/2/2024", false, D(2024, 2, 1)},
        {"31.02.2024", false, 0},
        {"1.13.2024", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"12345", false, 0},
        // Two-digit years typed with separators read as the six-digit form reads them.
        {"1.2.24", false, D(2024, 2, 1)},
        {"1.1.30", false, D(2030, 1, 1)},
        {"1.2.5", false, D(2005, 2, 1)},
        {"010200", false, D(2000, 2, 1)},
        {"1.2.00", false, D(2000, 2, 1)},
        {"1.2.024", false, D(24, 2, 1)},
        {"1.1.30", true, D(1930, 1, 1)},
        {"1.1.26", true, D(2026, 1, 1)},
        {"1.1.27", true, D(1927, 1, 1)},
        {"1.1.2030", true, D(2030, 1, 1)},
        // A birthday's two-digit year reads the same however it is typed.
        {"1.1.00", true, D(2000, 1, 1)},
        {"010100", true, D(2000, 1, 1)},
        {"010130", true, D(1930, 1, 1)},
        {"1.1.5", true, D(2005, 1, 1)},
        {"010126", true, D(2026, 1, 1)},
        {"1.1.030", true, D(1930, 1, 1)},
        {"010130", false, D(2030, 1, 1)},
    };
    // A new edit for each case keeps the birthday setting of one from reaching the next.
    for (const Case &c : cases) {
        TjxDateEdit edit;
        edit.SetIsBirthdayEdit(c.birthday);
        EXPECT_EQ(edit.TextToDate(QString::fromUtf8(c.text)), c.expected) << c.text << " birthday " << c.birthday;
    }

    TjxDateEdit edit;
    // The mask sets the order in which the parts are read, not the separator: dashes are accepted
    // under a mask with dots, while the output uses the dots.
    edit.SetDateMask(QStringLiteral("yyyy.mm.dd"));
    EXPECT_EQ(edit.TextToDate(QStringLiteral("2024-02-01")), D(2024, 2, 1));
    EXPECT_EQ(edit.DateToText(D(2024, 2, 1)), QStringLiteral("2024.02.01"));
}

TEST_F(DateEditTest, LeavingTheFieldShowsTheMask) {
    struct Case {
        const char *typed;
        const char *shown;
    } cases[] = {{"010224", "01.02.2024"}, {"1.2", "01.02.2026"}, {"1,2,24", "01.02.2024"}, {"31.02.2024", ""}};
    // The text has to stay exactly as typed until the focus leaves; only then is it read and
    // rewritten by the mask. Text that gives no date is cleared, as "31.02.2024" shows.
    for (const Case &c : cases) {
        TjxDateEdit edit;
        TypeText(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.typed));
        SendFocus(edit, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    {
        // "-" is the shortcut for the day before, so this form arrives pasted, not typed.
        TjxDateEdit edit;
        edit.setText(QStringLiteral("1-2-2024"));
        SendFocus(edit, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(edit.text(), QStringLiteral("01.02.2024"));
    }
    TjxDateEdit edit;
    edit.setText(QStringLiteral("1.2"));
    SendFocus(edit, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(edit.text(), QStringLiteral("1.2")); // another window got active: no exit
}

// Without modifiers a step is one day, with Shift seven (1 March less 7 is 23 February 2024), with
// Ctrl a month and with both a year. Up goes forward and Down goes back.
TEST_F(DateEditTest, ArrowKeysStepTheDate) {
    struct Case {
        TDateTime start;
        int key;
        Qt::KeyboardModifiers mods;
        TDateTime expected;
    } cases[] = {
        {D(2024, 3, 1), Qt::Key_Down, Qt::NoModifier, D(2024, 2, 29)},
        {D(2024, 3, 1), Qt::Key_Up, Qt::NoModifier, D(2024, 3, 2)},
        {D(2024, 3, 1), Qt::Key_Down, Qt::ShiftModifier, D(2024, 2, 23)},
        {D(2024, 1, 15), Qt::Key_Down, Qt::ControlModifier, D(2023, 12, 15)},
        {D(2024, 12, 15), Qt::Key_Up, Qt::ControlModifier, D(2025, 1, 15)},
        // A day the target month lacks becomes its last day.
        {D(2024, 1, 31), Qt::Key_Up, Qt::ControlModifier, D(2024, 2, 29)},
        {D(2024, 3, 31), Qt::Key_Down, Qt::ControlModifier, D(2024, 2, 29)},
        {D(2024, 2, 29), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, D(2025, 2, 28)},
        {D(2024, 2, 29), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, D(2023, 2, 28)},
    };
    // The start date goes in through SetDate, so the key meets a filled field; the empty field
    // behaves differently and has its own loop below.
    for (const Case &c : cases) {
        TjxDateEdit edit;
        edit.SetDate(c.start);
        PressKey(edit, c.key, c.mods);
        EXPECT_EQ(edit.Date(), c.expected) << edit.DateToText(c.start).toStdString() << " mods " << int(c.mods);
    }

    // An empty field takes the current date and time.
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // The key fills the field instead of stepping: Down gives the 15th, not the 14th. The text
        // shows the day alone, but LastDateSet keeps 10:30 as well, and the edit counts as
        // modified, as after typing.
        TjxDateEdit edit;
        PressKey(edit, Qt::Key_Down, mods);
        EXPECT_EQ(edit.text(), QStringLiteral("15.03.2026"));
        EXPECT_EQ(edit.LastDateSet(), fNow);
        EXPECT_TRUE(edit.isModified());
    }
}

// The letters count from the clock's 15 March 2026 and ignore the date in the field: H is that
// day, M and G one day after and before, Ü and V two days. Plus and minus step the field's own 10
// May 2024 instead. The cases hold both cases of each letter because both must work.
TEST_F(DateEditTest, LetterShortcuts) {
    struct Case {
        QChar key;
        TDateTime expected;
    } cases[] = {
        {u'H', D(2026, 3, 15)}, {u'h', D(2026, 3, 15)}, {u'M', D(2026, 3, 16)}, {u'm', D(2026, 3, 16)},
        {u'G', D(2026, 3, 14)}, {u'g', D(2026, 3, 14)}, {u'Ü', D(2026, 3, 17)}, {u'ü', D(2026, 3, 17)},
        {u'V', D(2026, 3, 13)}, {u'v', D(2026, 3, 13)}, {u'+', D(2024, 5, 11)}, {u'-', D(2024, 5, 9)},
    };
    for (const Case &c : cases) {
        TjxDateEdit edit;
        edit.SetDate(D(2024, 5, 10));
        TypeText(edit, QString(c.key));
        EXPECT_EQ(edit.Date(), c.expected) << QString(c.key).toStdString();
        EXPECT_EQ(edit.LastDateSet(), c.expected) << "today is taken without the time";
    }
    TjxDateEdit edit;
    // Characters that are no shortcut have to reach the text as they are.
    TypeText(edit, QStringLiteral("1x"));
    EXPECT_EQ(edit.text(), QStringLiteral("1x"));
}

TEST_F(DateEditTest, DateHelpers) {
    TjxDateEdit edit;
    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&changes] { ++changes; });
    // The text must change without a textChanged signal, so the counter stays at 0 here and the
    // one signal seen later belongs to IncMonth.
    edit.SetDateAndNoOnchange(D(2024, 1, 31));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(edit.text(), QStringLiteral("31.01.2024"));
    // 31 January plus a month becomes 29 February 2024, the last day there is. One signal in total
    // means the text is replaced in one go, not cleared first.
    edit.IncMonth();
    EXPECT_EQ(edit.text(), QStringLiteral("29.02.2024"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(edit.DateIsNull());
    // The value 0 is the empty date: it clears the text instead of showing a day.
    edit.SetDate(0);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_TRUE(edit.DateIsNull());

    edit.SetDateIfEmptyAndVisible(D(2024, 6, 1)); // hidden: nothing
    EXPECT_TRUE(edit.text().isEmpty());
    edit.show();
    // Now the edit is visible and empty, so the date is taken; the next call finds it filled and
    // must leave 1 June alone.
    edit.SetDateIfEmptyAndVisible(D(2024, 6, 1));
    EXPECT_EQ(edit.Date(), D(2024, 6, 1));
    edit.SetDateIfEmptyAndVisible(D(2024, 7, 1));
    EXPECT_EQ(edit.Date(), D(2024, 6, 1));

    // The check also changes the field: commas become dots, but the parts are not padded, so
    // "1,2,2024" turns into "1.2.2024" and not into the mask's form.
    edit.setText(QStringLiteral("1,2,2024"));
    EXPECT_TRUE(edit.DatumOK());
    EXPECT_EQ(edit.text(), QStringLiteral("1.2.2024"));
    edit.setText(QStringLiteral("31.02.2024"));
    EXPECT_FALSE(edit.DatumOK());
    edit.setText(QString());
    EXPECT_FALSE(edit.DatumOK());

    EXPECT_EQ(edit.m_DayTitles(0), QStringLiteral("Mo"));
    EXPECT_EQ(edit.m_DayTitles(6), QStringLiteral("So"));
    // Titles run from 0 for Monday to 6 for Sunday. Writing to 7 or -1 is ignored without an
    // error, and reading there gives an empty text.
    edit.Setm_DayTitles(7, QStringLiteral("X"));
    edit.Setm_DayTitles(-1, QStringLiteral("X"));
    EXPECT_EQ(edit.m_DayTitles(7), QString());
    edit.Setm_DayTitles(0, QStringLiteral("Mon"));
    EXPECT_EQ(edit.m_DayTitles(0), QStringLiteral("Mon"));
    EXPECT_EQ(edit.CancelStr(), QStringLiteral("Abbruch"));
    EXPECT_EQ(edit.DateMask(), QStringLiteral("dd.mm.yyyy"));
}

// The calendar button inside the edit's right edge, 2 pixels below its top
// and above its bottom, as wide as it is high; its glyph the button's size
// less 4 each way.
TEST_F(DateEditTest, ButtonSitsInsideTheRightEdge) {
    TjxDateEdit edit;
    edit.resize(120, 24);
    edit.show();
    // A height of 24 less 2 above and below leaves 20, which is also the width; 4 pixels stay free
    // on the right, so the left edge is at 96.
    EXPECT_EQ(edit.Button()->geometry(), QRect(120 - 20 - 4, 2, 20, 20));
    // The button's 20 plus the 4 beside it: typed text must not run under the button.
    EXPECT_EQ(edit.textMargins().right(), 24);
    // Tab has to pass from the edit to the next field without stopping at the button.
    EXPECT_FALSE(edit.Button()->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(edit.Glyph().size(), QSize(16, 16));
}

// At the default font's height, as the dialogs show it, the button shows
// its glyph whole and unscaled, a diamond as wide as it is high: the
// glyph's light grey box lies whole in the button.
TEST_F(DateEditTest, CalendarButtonShowsItsGlyphWholeAtTheDefaultFont) {
    TjxDateEdit edit;
    edit.resize(120, edit.sizeHint().height());
    edit.show();
    QApplication::processEvents();
    const QSize glyph = edit.Glyph().size();
    EXPECT_EQ(glyph.width(), glyph.height()) << "edit height " << edit.height();
    const QImage shown = edit.Button()->grab().toImage();
    QRect box;
    // Each pixel of exactly this grey widens the box, so it ends as the smallest rectangle around
    // all of them. A glyph that is cut off or scaled gives a size other than its own.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0)) box |= QRect(x, y, 1, 1);
    EXPECT_EQ(box.size(), glyph) << "button " << edit.Button()->width() << "x" << edit.Button()->height();
}

// Cells count from 1 and weeks begin on Monday, so a month starting on Sunday has its 1st in cell
// 7. Day d then sits in cell 7 + d - 1: the 18th in 24 and the 30th in 36. Cells outside the month
// hold two blanks, not an empty text.
TEST_F(DateEditTest, PopupGridForAMonthStartingOnSunday) {
    TjxDateEdit edit;
    edit.SetDate(D(2024, 9, 18)); // 1 September 2024 is a Sunday
    TfrmCalPop popup(&edit);
    EXPECT_EQ(popup.FirstDayIndex(), 7);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(popup.CellText(i), QStringLiteral("  ")) << i;
    EXPECT_EQ(popup.CellText(7), QStringLiteral("1"));
    EXPECT_EQ(popup.CellText(36), QStringLiteral("30"));
    EXPECT_EQ(popup.CellText(37), QStringLiteral("  "));
    EXPECT_EQ(popup.CurrentDateIndex(), 7 + 18 - 1);
    EXPECT_EQ(TfrmCalPop::DaysInMonth(2024, 2), 29);
    // 1900 divides by 100 but not by 400 and so is no leap year; 2000 divides by both and is one.
    EXPECT_EQ(TfrmCalPop::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(TfrmCalPop::DaysInMonth(2000, 2), 29);

    const int fw = popup.FontWidth(), fh = popup.FontHeight();
    EXPECT_GT(fw, 0);
    EXPECT_GT(fh, 0);
    EXPECT_EQ(popup.width(), 21 * fw + 8);
    // Points of the grid: cell centres, the grid's own edges do not count.
    EXPECT_EQ(popup.IndexAtPoint(CenterOf(popup.CellRect(7)).x(), CenterOf(popup.CellRect(7)).y()), 7);
    EXPECT_EQ(popup.IndexAtPoint(CenterOf(popup.CellRect(40)).x(), CenterOf(popup.CellRect(40)).y()), 40);
    // Points that hit no cell answer -1, never the nearest cell, so a caller has to check the
    // result before using it as an index.
    EXPECT_EQ(popup.IndexAtPoint(4, 3 * fh), -1);
    EXPECT_EQ(popup.IndexAtPoint(10, 2 * fh + 2), -1);
    EXPECT_EQ(popup.IndexAtPoint(10, fh), -1);
}

TEST_F(DateEditTest, PopupPresetButtons) {
    TjxDateEdit edit;
    edit.SetDatumsVorgaben({7, 14});
    TfrmCalPop popup(&edit);
    // Asserted, not just expected, because the lines below index into the list. Two presets give
    // two buttons, and the cancel button always comes last.
    ASSERT_EQ(popup.Buttons().size(), 3);
    EXPECT_EQ(popup.Buttons()[0]->text(), QStringLiteral("Heute + 7 Tage"));
    EXPECT_EQ(popup.Buttons()[1]->text(), QStringLiteral("Heute + 14 Tage"));
    EXPECT_EQ(popup.Buttons()[2]->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(popup.Buttons()[2], popup.CancelButton());
    // Object names count from 1 while the list counts from 0.
    EXPECT_EQ(popup.Buttons()[1]->objectName(), QStringLiteral("Button2"));
    const QRect first = popup.Buttons()[0]->geometry();
    // QRect's bottom() is the last row inside the rectangle, so + 1 gives the first free row and +
    // 4 the gap. The same sum places the next button.
    EXPECT_EQ(first, QRect(3, popup.GridRect().bottom() + 1 + 4, popup.width() - 6, 20));
    EXPECT_EQ(popup.Buttons()[1]->y(), first.bottom() + 1 + 4);
    EXPECT_EQ(popup.height(), popup.Buttons()[2]->geometry().bottom() + 1 + 29);
    // Today is the selected date of an empty field.
    EXPECT_EQ(popup.SelectedDate(), D(2026, 3, 15));

    // The answerer must exist before exec(), which returns only when the dialog closes; the click
    // happens while exec() is running.
    TModalAnswerer<TfrmCalPop> answer([](TfrmCalPop &p) { p.Buttons()[0]->click(); });
    EXPECT_EQ(popup.exec(), int(QDialog::Accepted));
    EXPECT_EQ(edit.text(), QStringLiteral("22.03.2026"));
    // 15 March plus 7 is the 22nd, and here the clock's 10:30 is kept, unlike with the letter
    // shortcuts, which drop the time.
    EXPECT_EQ(edit.LastDateSet(), fNow + 7);
}

// Paging by month carries surplus days over: from 31 January, February 2024 has two days too few,
// which gives 2 March, and paging back from 31 March ends there too. The edit's Ctrl arrows would
// stop at 29 February. End from 29 February gives 28 February 2025, and a year step that crosses a
// leap day still lands on the same date, as the two cases in March show.
TEST_F(DateEditTest, PopupKeysAndMouse) {
    struct Case {
        const char *what;
        TDateTime start;
        std::function<void(TfrmCalPop &)> act;
        const char *expected; // text of the edit afterwards
    } cases[] = {
        {"right, enter", D(2024, 2, 28),
         [](TfrmCalPop &p) {
             // The first step reaches 29 February, the second crosses into March, so moving past
             // the end of the month turns the page.
             PressKey(p, Qt::Key_Right);
             PressKey(p, Qt::Key_Right);
             PressKey(p, Qt::Key_Return);
         },
         "01.03.2024"},
        {"down, left", D(2024, 2, 28),
         [](TfrmCalPop &p) {
             // A week on from 28 February 2024 is 6 March, because of the leap day; one day back
             // gives the 5th.
             PressKey(p, Qt::Key_Down);
             PressKey(p, Qt::Key_Left);
             PressKey(p, Qt::Key_Enter);
         },
         "05.03.2024"},
        {"page down", D(2024, 1, 31), [](TfrmCalPop &p) { PressKey(p, Qt::Key_PageDown); PressKey(p, Qt::Key_Return); },
         "02.03.2024"},
        {"page up", D(2024, 3, 31), [](TfrmCalPop &p) { PressKey(p, Qt::Key_PageUp); PressKey(p, Qt::Key_Return); },
         "02.03.2024"},
        {"end from 29 February", D(2024, 2, 29), [](TfrmCalPop &p) { PressKey(p, Qt::Key_End); PressKey(p, Qt::Key_Return); },
         "28.02.2025"},
        {"end in March", D(2023, 3, 15), [](TfrmCalPop &p) { PressKey(p, Qt::Key_End); PressKey(p, Qt::Key_Return); },
         "15.03.2024"},
        {"home in March", D(2024, 3, 15), [](TfrmCalPop &p) { PressKey(p, Qt::Key_Home); PressKey(p, Qt::Key_Return); },
         "15.03.2023"},
        {"escape", D(2024, 2, 28), [](TfrmCalPop &p) { PressKey(p, Qt::Key_Right); PressKey(p, Qt::Key_Escape); },
         "28.02.2024"},
        {"cancel button", D(2024, 2, 28), [](TfrmCalPop &p) { PressKey(p, Qt::Key_Right); p.CancelButton()->click(); },
         "28.02.2024"},
        {"cancel bar", D(2024, 2, 28), [](TfrmCalPop &p) { Click(p, p.CancelBarRect().center()); }, "28.02.2024"},
        {"click a day", D(2024, 2, 28),
         [](TfrmCalPop &p) {
             // February 2024 begins on a Thursday: the 10th is cell 13.
             Click(p, p.CellRect(13).center());
             // The release takes the day and closes the popup; no Enter is needed.
             Click(p, p.CellRect(13).center(), QEvent::MouseButtonRelease);
         },
         "10.02.2024"},
        {"drag over days", D(2024, 2, 28),
         [](TfrmCalPop &p) {
             // The press picks the 10th, the move with the button held shifts the choice one row
             // down to the 17th, and the release takes that one.
             Click(p, p.CellRect(13).center());
             Click(p, p.CellRect(20).center(), QEvent::MouseMove);
             Click(p, p.CellRect(20).center(), QEvent::MouseButtonRelease);
         },
         "17.02.2024"},
        {"blank cell, then next month box", D(2024, 2, 28),
         [](TfrmCalPop &p) {
             Click(p, p.CellRect(1).center());
             Click(p, p.CellRect(1).center(), QEvent::MouseButtonRelease); // no drag: stays open
             // The month boxes act on the press alone. One month forward and two back leave 28
             // January, and Enter is needed to accept it.
             Click(p, p.NextMonthRect().center());
             Click(p, p.PrevMonthRect().center());
             Click(p, p.PrevMonthRect().center());
             PressKey(p, Qt::Key_Return);
         },
         "28.01.2024"},
    };
    for (const Case &c : cases) {
        TjxDateEdit edit;
        edit.SetDate(c.start);
        TModalAnswerer<TfrmCalPop> answer(c.act);
        // Returns only once the popup is closed, so the answerer has to be set up beforehand and
        // the text can be read right after.
        edit.OpenCalendar();
        // The cases that cancel expect the unchanged date, which would also hold if no popup had
        // opened; this check rules that out.
        EXPECT_TRUE(answer.Shown()) << c.what;
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(DateEditTest, F4OpensThePopupWithTheEditsTexts) {
    TjxDateEdit edit;
    edit.SetDate(D(2024, 2, 28));
    edit.Setm_DayTitles(0, QStringLiteral("Montag"));
    edit.SetDateMask(QStringLiteral("dd.mm.yy"));
    QString title, mask;
    // The values are copied out while the popup is open, since it exists only during the call.
    // Escape has to be last, because without it the popup would stay open and the key press would
    // not return.
    TModalAnswerer<TfrmCalPop> answer([&](TfrmCalPop &p) {
        title = p.m_DayTitles(0);
        mask = p.DateMask();
        PressKey(p, Qt::Key_Escape);
    });
    PressKey(edit, Qt::Key_F4);
    EXPECT_TRUE(answer.Shown());
    EXPECT_EQ(title, QStringLiteral("Montag"));
    EXPECT_EQ(mask, QStringLiteral("dd.mm.yy"));
}

TEST_F(DateEditTest, PopupOpensBelowOrAboveTheEdit) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    window.setGeometry(0, 0, screen.width(), screen.height());
    auto *edit = new TjxDateEdit(&window);
    edit->setGeometry(100, 50, 120, 24);
    window.show();
    {
        TfrmCalPop popup(edit);
        const QPoint origin = edit->mapToGlobal(QPoint(0, 0));
        // The popup gets its place when it is built, without being shown: one pixel right of the
        // edit's left edge and one below its height of 24.
        EXPECT_EQ(popup.pos(), QPoint(origin.x() + 1, origin.y() + 24 + 1));
    }
    // Close to the lower right corner there is room neither below nor to the right, so the popup
    // must go above the edit and be moved left until one pixel of the screen stays free beside it.
    edit->setGeometry(screen.width() - 50, screen.height() - 40, 40, 24);
    {
        TfrmCalPop popup(edit);
        const QPoint origin = edit->mapToGlobal(QPoint(0, 0));
        // The distance upwards is worked out from the font height, nine rows plus 108 pixels, not
        // read from popup.height().
        const int firstHeight = 9 * popup.FontHeight() + 108;
        EXPECT_EQ(popup.y(), origin.y() - firstHeight);
        EXPECT_EQ(popup.x(), screen.width() - popup.width() - 1);
    }
}

TEST_F(DateEditTest, PopupPaintsSundaysRedAndTheSelectedDaySunken) {
    TjxDateEdit edit;
    edit.SetDate(D(2024, 9, 18));
    edit.SetDatumsVorgaben({7});
    TfrmCalPop popup(&edit);
    popup.SetDateMask(edit.DateMask());
    const QImage image = popup.grab().toImage();
    // Saves the picture for a look by eye when the variable is set; the checks below do not depend
    // on it.
    if (const char *out = std::getenv("VSK_SAVE_POPUP")) image.save(QString::fromLocal8Bit(out));

    // Both loops include the last row and column, because QRect's bottom() and right() still lie
    // inside. A match adds 1 and a miss adds 0.
    const auto count = [&image](const QRect &r, const std::function<bool(QColor)> &match) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += match(image.pixelColor(x, y));
        return n;
    };
    // Wide limits instead of one exact red, so the smoothed edges of a digit count as well.
    const auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    const auto black = [](QColor c) { return c.rgb() == qRgb(0, 0, 0); };
    EXPECT_GT(count(popup.CellRect(7), reddish), 0);  // the 1st, a Sunday
    EXPECT_EQ(count(popup.CellRect(6), reddish), 0);  // blank cell
    EXPECT_EQ(count(popup.CellRect(9), reddish), 0);  // a Tuesday
    // The same Tuesday must hold dark pixels; without this, having no red would also be true of a
    // cell with no text at all.
    EXPECT_GT(count(popup.CellRect(9), [](QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; }), 0);
    const QRect selected = popup.CellRect(popup.CurrentDateIndex());
    // The sunken look is a dark grey left edge and a white right edge. The mask removes the alpha
    // byte, so only the colour is compared.
    EXPECT_EQ(image.pixel(selected.left(), selected.center().y()) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(image.pixel(selected.right(), selected.center().y()) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(count(popup.PrevMonthRect(), black), 20); // frame and arrow
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0u);
}
