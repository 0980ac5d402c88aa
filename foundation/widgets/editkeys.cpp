/*
 * Reduces Qt key and focus events to what edit controls ask, keeping between focus events just
 * whether the last focus loss was a window or popup change.
 */
#include "foundation/widgets/editkeys.h"

#include <QFocusEvent>
#include <QKeyEvent>

TTypedChar TypedChar(const QKeyEvent &aEvent) {
    const int key = aEvent.key();
    const Qt::KeyboardModifiers mods = aEvent.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (ctrl && !alt) {
        // Letters count from 1: Ctrl+A gives 1, Ctrl+C 3, Ctrl+Z 26.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return {true, QChar(char16_t(key - Qt::Key_A + 1))};
        return {};
    }
    if (alt) return {};
    if (key == Qt::Key_Backspace) return {true, QChar(kBackspaceChar)};
    const QString text = aEvent.text();
    if (text.size() != 1 || !text[0].isPrint()) return {};
    return {true, text[0]};
}

namespace {
bool WindowOrPopupChange(const QFocusEvent &aEvent) {
    return aEvent.reason() == Qt::ActiveWindowFocusReason || aEvent.reason() == Qt::PopupFocusReason;
}
} // namespace

bool TjxEnterExit::IsEnter(const QFocusEvent &aEvent) {
    const bool wasSuspended = fSuspended;
    // Cleared on each arrival, so one suspension excuses one return at most.
    fSuspended = false;
    return !(WindowOrPopupChange(aEvent) && wasSuspended);
}

bool TjxEnterExit::IsExit(const QFocusEvent &aEvent) {
    fSuspended = WindowOrPopupChange(aEvent);
    return !fSuspended;
}
