/*
 * A right-aligned line edit for numbers, whose text is the only store of the value: value parses
 * it on each call and SetValue writes it back formatted. Keys are filtered by AcceptsChar, while
 * arrow keys and the wheel go through StepBy. Every change of text, typed or set by code, reaches
 * Change, which reports a value outside the bounds and recolours the background. Out-of-range text
 * is thus marked but not refused; only stepping pulls the value back to a bound.
 */
#include "foundation/widgets/numedit.h"

#include "foundation/convert.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/editkeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <cmath>
#include <limits>

TEdRight::TEdRight(QWidget *aParent) : QLineEdit(aParent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

TNumEdit::TNumEdit(QWidget *aParent) : TEdRight(aParent) {
    // Both colours start as the palette's base colour, so an invalid value looks no different
    // until SetFehlerfarbe sets another one.
    FFehlerfarbe = palette().color(QPalette::Base);
    FNormalfarbe = FFehlerfarbe;
    connect(this, &QLineEdit::textChanged, this, jxGuardedSlot(lcFoundationWidgets(), this, [this] { Change(); }));
}

double TNumEdit::value() const { return SafeStrToFloat(text()); }

void TNumEdit::SetValue(double aValue) { setText(FloatToStrDecimals(fDecimals, FplusZeigen, false, aValue)); }

int TNumEdit::intvalue() const {
    const double v = RoundHalfEven(value());
    // Written as a negated comparison so that NaN is caught too and gives the smallest int.
    // Casting NaN or a value outside the int range would be undefined.
    if (!(v >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

void TNumEdit::Setmaxvalue(double aValue) {
    fmaxvalue = aValue;
    UpdateColor();
}

void TNumEdit::Setminvalue(double aValue) {
    fminvalue = aValue;
    UpdateColor();
}

void TNumEdit::SetMinMaxValue(double aMinvalue, double aMaxValue) {
    Setminvalue(aMinvalue);
    Setmaxvalue(aMaxValue);
}

namespace {

// True when the fraction of the value is one of the steps of 1 / aParts.
bool FractionOnGrid(double aValue, int aParts) {
    // The sign is dropped, so -1.25 is tested as 0.25. With 4 parts, 2.75 leaves 0.75 and matches
    // 3 / 4. doubZero does the comparison because fractions in a double are rarely exact.
    const double fraction = std::fabs(aValue - std::trunc(aValue));
    for (int i = 0; i < aParts; ++i)
        if (doubZero(fraction - double(i) / aParts)) return true;
    return false;
}

} // namespace

bool TNumEdit::IsValueInRange() const {
    const double v = value();
    if (v < fminvalue || v > fmaxvalue) return false;
    if (FVirtelschritte && !FractionOnGrid(v, 4)) return false;
    if (FAchtelschritte && !FractionOnGrid(v, 8)) return false;
    return true;
}

void TNumEdit::SetDecimals(int aValue) {
    fDecimals = aValue;
    // Writes the current value again so that the text shows the new number of decimals. The value
    // is read back from the text, so digits dropped here are lost.
    jxGuarded(lcFoundationWidgets(), this, [this] { SetValue(value()); });
}

// Switching on quarter steps switches off eighth steps and the other way round; switching one off
// leaves the other alone.
void TNumEdit::SetVirtelschritte(bool aValue) {
    FVirtelschritte = aValue;
    if (aValue) FAchtelschritte = false;
}

void TNumEdit::SetAchtelschritte(bool aValue) {
    FAchtelschritte = aValue;
    if (aValue) FVirtelschritte = false;
}

void TNumEdit::SetFehlerfarbe(const QColor &aValue) {
    FFehlerfarbe = aValue;
    UpdateColor();
}

void TNumEdit::SetNormalfarbe(const QColor &aValue) {
    FNormalfarbe = aValue;
    UpdateColor();
}

QColor TNumEdit::BackgroundColor() const { return palette().color(QPalette::Base); }

void TNumEdit::Change() {
    const double v = value();
    if (v > fmaxvalue || v < fminvalue) DoNumEditError(v);
    UpdateColor();
}

void TNumEdit::DoNumEditError(double aValue) {
    if (OnNumEditError) OnNumEditError(this, fmaxvalue, fminvalue, aValue);
}

void TNumEdit::UpdateColor() {
    const double v = value();
    bool invalid = v < fminvalue || v > fmaxvalue;
    // A multiple of a quarter becomes whole when multiplied by 4: 1.25 gives 5 and passes, 1.3
    // gives 5.2 and is marked.
    if (FVirtelschritte && !doubZero(v * 4 - std::trunc(v * 4))) invalid = true;
    QPalette p = palette();
    p.setColor(QPalette::Base, invalid ? FFehlerfarbe : FNormalfarbe);
    setPalette(p);
}

bool TNumEdit::RangeUnset() const { return fminvalue == 0 && fmaxvalue == 0; }

// The step is written first and the value read back, so the bound is compared with the formatted
// number. With bounds 0 and 10, a step of 3 from 9 writes 12 and then 10; the 12 passes through
// Change, so OnNumEditError can be called on the way. Only the bound in the direction of travel is
// applied.
void TNumEdit::StepBy(double aDelta, bool aUpward) {
    SetValue(value() + aDelta);
    if (RangeUnset()) return;
    if (aUpward) {
        if (value() > fmaxvalue) SetValue(fmaxvalue);
    } else {
        if (value() < fminvalue) SetValue(fminvalue);
    }
}

bool TNumEdit::AcceptsChar(QChar aChar) const {
    static const QString allowed = QStringLiteral("1234567890.,+-");
    if (aChar == QChar(kBackspaceChar)) return true;
    if (!allowed.contains(aChar)) return false;

    const QString t = text();
    // Where the character would go in: the start of the selection it replaces, or else the cursor.
    const int selStart = hasSelectedText() ? int(selectionStart()) : cursorPosition();
    const int selLength = int(selectedText().size());
    const bool isSeparator = aChar == QLatin1Char('.') || aChar == QLatin1Char(',');

    if (isSeparator) {
        if (fDecimals == 0) return false;
        int sepPos = int(t.indexOf(QLatin1Char('.')));
        if (sepPos < 0) sepPos = int(t.indexOf(QLatin1Char(',')));
        // A second separator is allowed only when the selection covers the present one, as typing
        // then replaces it. In "12.5" that holds for the selected "2.".
        if (sepPos >= 0 && !(sepPos >= selStart && sepPos < selStart + selLength)) return false;
    }
    if (aChar == QLatin1Char('+') || aChar == QLatin1Char('-')) {
        // A leading sign blocks another one unless the selection starts at 0 and so replaces it.
        if (!t.isEmpty() && (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) &&
            !(selStart == 0 && selLength > 0))
            return false;
    }
    if (aChar.isDigit() || isSeparator) {
        // Digits after the separator up to the next one (or the end).
        const auto decimalsAfter = [&t](QChar sep) {
            const qsizetype first = t.indexOf(sep);
            qsizetype next = t.indexOf(sep, first + 1);
            if (next < 0) next = t.size();
            return int(next - first - 1);
        };
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        // With two decimals, "3.25" still takes a digit in front of the point but none behind it.
        if (point >= 0 && selStart >= point + 1 && decimalsAfter(QLatin1Char('.')) >= fDecimals) return false;
        if (t.contains(QLatin1Char(',')) && decimalsAfter(QLatin1Char(',')) >= fDecimals) return false;
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent *aEvent) {
    // Lives outside the lambda because a return in there leaves only the lambda; the base class
    // must not see a key already used or refused.
    bool handled = false;
    jxGuarded(lcFoundationWidgets(), this, [&] {
        if (aEvent->key() == Qt::Key_Up || aEvent->key() == Qt::Key_Down) {
            const double step = (aEvent->modifiers() & Qt::ShiftModifier) ? fWheelValueShift : fWheelValue;
            const bool up = aEvent->key() == Qt::Key_Up;
            StepBy(up ? step : -step, up);
            aEvent->accept();
            handled = true;
            return;
        }
        // Ctrl+A selects the value as in every edit; no other control character is typed
        if (aEvent->matches(QKeySequence::SelectAll)) return;
        const TTypedChar typed = TypedChar(*aEvent);
        if (typed.IsChar && !AcceptsChar(typed.Char)) {
            aEvent->accept();
            handled = true;
        }
    });
    if (!handled) QLineEdit::keyPressEvent(aEvent);
}

void TNumEdit::wheelEvent(QWheelEvent *aEvent) {
    // Without the focus, scrolling over the field leaves the value alone.
    if (!hasFocus() || aEvent->angleDelta().y() == 0) {
        QLineEdit::wheelEvent(aEvent);
        return;
    }
    jxGuarded(lcFoundationWidgets(), this, [&] {
        const bool shift = (aEvent->modifiers() & Qt::ShiftModifier) || (aEvent->buttons() & Qt::LeftButton);
        const double step = shift ? fWheelValueShift : fWheelValue;
        const int delta = aEvent->angleDelta().y();
        // One wheel notch is 120 units: 240 moves two steps, and 60 from a finer wheel moves half
        // a step.
        StepBy(delta / 120.0 * step, delta > 0);
    });
    aEvent->accept();
}

void TNumEdit::focusInEvent(QFocusEvent *aEvent) {
    QLineEdit::focusInEvent(aEvent);
    if (fEnterExit.IsEnter(*aEvent)) selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent *aEvent) {
    if (fEnterExit.IsExit(*aEvent))
        jxGuarded(lcFoundationWidgets(), this,
                  [this] { setText(FloatToStrDecimals(fDecimals, FplusZeigen, false, SafeStrToFloat(text()))); });
    QLineEdit::focusOutEvent(aEvent);
}
