#pragma once
// Key and focus events of the edit controls, seen the way the controls' rules
// are written: a key either types a character (printable, backspace, or a
// Ctrl+letter control character) or is a plain key press (arrows, Delete,
// Enter, Escape, function keys); a control is entered and left when the focus
// moves between controls, not when its window is deactivated or a popup opens.

#include <QChar>

class QFocusEvent;
class QKeyEvent;

constexpr char16_t kBackspaceChar = 0x08;

struct TTypedChar {
    bool IsChar = false;
    QChar Char;
};

// The character the key types, if any.
TTypedChar TypedChar(const QKeyEvent &aEvent);

class TjxEnterExit {
public:
    // True when the focus arrives from another control (or at the first
    // activation), false when the window merely gets active again.
    bool IsEnter(const QFocusEvent &aEvent);
    // True when the focus moves to another control.
    bool IsExit(const QFocusEvent &aEvent);

private:
    bool fSuspended = false;
};
