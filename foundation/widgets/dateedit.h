#pragma once
// The date field: an edit that shows a date in a fixed mask ("dd.mm.yyyy"),
// reads short typed forms, steps the date with the arrow keys and letter
// shortcuts, and opens a calendar popup from a small button at its right edge
// or with F4.

#include "foundation/widgets/editkeys.h"
#include "foundation/serialdate.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QToolButton>

#include <array>
#include <functional>

class QPushButton;
class TCanvas;
class TjxDateEdit;

// The clock of the date controls ("now" as a serial date and time). Tests set a
// fixed one; nullptr restores the system clock. Returns the clock it replaces.
using TjxClock = std::function<TDateTime()>;
TjxClock SetJxDateClock(TjxClock aClock);
TDateTime jxDateNow();
TDateTime jxDateToday();

class TjxDateButton : public QToolButton {
    Q_OBJECT

public:
    explicit TjxDateButton(TjxDateEdit *aEdit);
    // Opens the calendar popup of the edit.
    void Click();

private:
    TjxDateEdit *fEdit;
};

class TjxDateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TjxDateEdit(QWidget *aParent = nullptr);

    // The date read from the text (0 for none); writing shows it in the mask
    // (0 gives an empty text) and marks the edit modified.
    TDateTime Date() const { return TextToDate(text()); }
    void SetDate(TDateTime aValue);
    const QString &DateMask() const { return FDateMask; }
    void SetDateMask(const QString &aValue) { FDateMask = aValue; }
    const QString &CancelStr() const { return FCancelStr; }
    void SetCancelStr(const QString &aValue) { FCancelStr = aValue; }
    bool IsBirthdayEdit() const { return FIsBirthdayEdit; }
    void SetIsBirthdayEdit(bool aValue) { FIsBirthdayEdit = aValue; }
    // Weekday titles, Monday first; only indices 0..6.
    QString m_DayTitles(int aIndex) const;
    void Setm_DayTitles(int aIndex, const QString &aValue);
    // Day offsets of the popup's preset buttons (today + N days).
    const QList<int> &DatumsVorgaben() const { return FDatumsVorgaben; }
    void SetDatumsVorgaben(const QList<int> &aValue) { FDatumsVorgaben = aValue; }
    // The last date written through SetDate.
    TDateTime LastDateSet() const { return FDate; }

    TDateTime TextToDate(const QString &aText) const;
    QString DateToText(TDateTime aValue) const;
    // Whether the text is a German date; a "," is turned into "." first.
    bool DatumOK();
    void OpenCalendar();
    // One calendar month on; a day the target month lacks becomes its last day.
    void IncMonth();
    void SetDateIfEmptyAndVisible(TDateTime aDate);
    bool DateIsNull() const;
    // Sets the date without raising the change signals.
    void SetDateAndNoOnchange(TDateTime aDate);

    TjxDateButton *Button() const { return FButton; }
    const QPixmap &Glyph() const { return bmMemory; }

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    void focusInEvent(QFocusEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void StepDate(bool aForward, Qt::KeyboardModifiers aModifiers);
    bool HandleShortcut(QChar aChar);
    void DoExit();
    void PlaceButton();

    TjxDateButton *FButton;
    QPixmap bmMemory;
    TDateTime FDate = 0;
    QString FDateMask;
    std::array<QString, 7> Fm_DayTitles;
    QString FCancelStr;
    QList<int> FDatumsVorgaben;
    bool FIsBirthdayEdit = false;
    TjxEnterExit fEnterExit;
};

// The calendar popup of a date edit: a borderless modal window with the
// selected date as title, weekday titles, a 6 x 7 day grid (Sundays red),
// arrow boxes for the previous and next month, preset buttons and "Abbruch".
class TfrmCalPop : public QDialog {
    Q_OBJECT

public:
    explicit TfrmCalPop(TjxDateEdit *AOwner);

    QString m_DayTitles(int aIndex) const;
    void Setm_DayTitles(int aIndex, const QString &aValue);
    const QString &CancelStr() const { return FCancelStr; }
    void SetCancelStr(const QString &aValue) { FCancelStr = aValue; }
    const QString &DateMask() const { return FDateMask; }
    void SetDateMask(const QString &aValue) { FDateMask = aValue; }

    TDateTime SelectedDate() const { return m_CurrentDateSelected; }
    int CurrentDateIndex() const { return m_CurrentDateIndex; }
    // Cell text of grid index 1..42: a day number or two blanks.
    const QString &CellText(int aIndex) const { return m_DateArray[aIndex - 1]; }
    const QList<QPushButton *> &Buttons() const { return fButtonArray; }
    QPushButton *CancelButton() const { return fButtonCancel; }
    int FontWidth() const { return m_FontWidth; }
    int FontHeight() const { return m_FontHeight; }

    // Layout in client coordinates (right and bottom just outside).
    QRect GridRect() const;
    QRect CellRect(int aIndex) const;
    QRect PrevMonthRect() const;
    QRect NextMonthRect() const;
    QRect CancelBarRect() const;
    // Grid index of the point, or -1 outside the grid.
    int IndexAtPoint(int X, int Y) const;

    // Weekday of the shown month's first day, Monday = 1 .. Sunday = 7.
    int FirstDayIndex() const;
    static int DaysInMonth(int aYear, int aMonth);

    void FormCancel();

public Q_SLOTS:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseMoveEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void paintEvent(QPaintEvent *aEvent) override;

private:
    void FillDateArray();
    void MoveSelection(int aDays);
    void SelectIndex(int aIndex);
    void TakeDate();
    void AddButton(const QString &aCaption, int aTageAbstand);
    void CreateButtons();
    void SpeedButtonClick(QPushButton *aButton);
    bool HoldsDay(int aIndex) const;
    // The selected day bold in a sunken cell; the day selected before plain again.
    void HighlightDay(TCanvas &aCanvas, int aIndex);
    // The frame, title, weekdays, days and month boxes.
    void PaintCalendar();

    TjxDateEdit *ctlParent;
    TDateTime m_CurrentDateSelected = 0;
    int m_FontWidth = 0;
    int m_FontHeight = 0;
    std::array<QString, 42> m_DateArray;
    int m_CurrentDateIndex = 0;
    int m_PreviousDateIndex = 0;
    bool m_MouseDown = false;
    int m_CurrentDay = 0, m_CurrentYear = 0, m_CurrentMonth = 0;
    int m_PreviousDay = 0, m_PreviousYear = 0, m_PreviousMonth = 0;
    std::array<QString, 7> Fm_DayTitles;
    QString FCancelStr;
    QString FDateMask;
    QList<QPushButton *> fButtonArray;
    QHash<QPushButton *, int> fDictSBTageAbstand;
    QPushButton *fButtonCancel = nullptr;
    // Paint errors already logged.
    QSet<QString> fLoggedPaintErrors;
};
