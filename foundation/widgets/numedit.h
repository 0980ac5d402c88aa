#pragma once
// One-line edits for numbers. TEdRight shows its text right-aligned; TNumEdit
// filters the typed keys (Ctrl+A selects the value, as in every edit), formats
// its value with a fixed number of decimals
// (point as separator), colours an invalid value and steps the value with the
// arrow keys and the mouse wheel.

#include "foundation/widgets/editkeys.h"

#include <QColor>
#include <QLineEdit>

#include <functional>

class TEdRight : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdRight(QWidget *aParent = nullptr);
};

class TNumEdit;

// Called when a change leaves the range; a value written back is not used.
using TNumEditError = std::function<void(TNumEdit *Sender, double maxvalue, double minvalue, double &value)>;

class TNumEdit : public TEdRight {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *aParent = nullptr);

    // The text as a number (0 when it is none); writing formats the text.
    double value() const;
    virtual void SetValue(double aValue);
    // The value rounded to the nearest integer, halves to the even one.
    int intvalue() const;
    int Longintvalue() const { return intvalue(); }

    double maxvalue() const { return fmaxvalue; }
    void Setmaxvalue(double aValue);
    double minvalue() const { return fminvalue; }
    void Setminvalue(double aValue);
    void SetMinMaxValue(double aMinvalue, double aMaxValue);
    bool IsValueInRange() const;

    int Decimals() const { return fDecimals; }
    void SetDecimals(int aValue);
    bool PlusZeigen() const { return FplusZeigen; }
    void SetPlusZeigen(bool aValue) { FplusZeigen = aValue; }
    // Only multiples of 0.25 (Virtelschritte) or of 0.125 (Achtelschritte) are
    // valid; switching one on switches the other off.
    bool Virtelschritte() const { return FVirtelschritte; }
    void SetVirtelschritte(bool aValue);
    bool Achtelschritte() const { return FAchtelschritte; }
    void SetAchtelschritte(bool aValue);
    const QString &FehlerMessage() const { return FFehlerMessage; }
    void SetFehlerMessage(const QString &aValue) { FFehlerMessage = aValue; }
    // Step of the arrow keys and of one wheel notch, without and with Shift.
    double WheelValue() const { return fWheelValue; }
    void SetWheelValue(double aValue) { fWheelValue = aValue; }
    double WheelValueShift() const { return fWheelValueShift; }
    void SetWheelValueShift(double aValue) { fWheelValueShift = aValue; }
    const QColor &Fehlerfarbe() const { return FFehlerfarbe; }
    void SetFehlerfarbe(const QColor &aValue);
    const QColor &Normalfarbe() const { return FNormalfarbe; }
    void SetNormalfarbe(const QColor &aValue);
    // The background colour currently shown.
    QColor BackgroundColor() const;

    TNumEditError OnNumEditError;

    // True when the typed character would be accepted at the current caret and
    // selection (the key filter).
    bool AcceptsChar(QChar aChar) const;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    void wheelEvent(QWheelEvent *aEvent) override;
    void focusInEvent(QFocusEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;

private:
    void Change();
    void DoNumEditError(double aValue);
    void UpdateColor();
    // No range set yet (both bounds 0): steps are not clamped.
    bool RangeUnset() const;
    // Adds aDelta and clamps at the bound in the direction of the step.
    void StepBy(double aDelta, bool aUpward);

    double fmaxvalue = 0;
    double fminvalue = 0;
    int fDecimals = 0;
    bool FplusZeigen = false;
    bool FVirtelschritte = false;
    bool FAchtelschritte = false;
    QString FFehlerMessage;
    double fWheelValue = 0;
    double fWheelValueShift = 0;
    QColor FFehlerfarbe;
    QColor FNormalfarbe;
    TjxEnterExit fEnterExit;
};
