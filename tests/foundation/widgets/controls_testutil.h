#pragma once
// Driving edits and modal dialogs headless: typed keys, focus changes, and
// the answerer of modal dialogs (support/modalanswerer.h).

#include "support/modalanswerer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QStringList>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <initializer_list>

// A list of texts from UTF-8 literals.
inline QStringList Lst(std::initializer_list<const char *> aTexts) {
    QStringList list;
    for (const char *t : aTexts) list.append(QString::fromUtf8(t));
    return list;
}

// Sends a key press (and release) to the widget.
inline void PressKey(QWidget &aWidget, int aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier,
                     const QString &aText = QString()) {
    QKeyEvent press(QEvent::KeyPress, aKey, aModifiers, aText);
    QApplication::sendEvent(&aWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, aKey, aModifiers, aText);
    QApplication::sendEvent(&aWidget, &release);
}

// Qt key code of a character as a German keyboard types it.
inline int KeyOfChar(QChar aChar) {
    const char16_t c = aChar.toUpper().unicode();
    if (c >= u'0' && c <= u'9') return Qt::Key_0 + (c - u'0');
    if (c >= u'A' && c <= u'Z') return Qt::Key_A + (c - u'A');
    switch (c) {
    case u'.': return Qt::Key_Period;
    case u',': return Qt::Key_Comma;
    case u'+': return Qt::Key_Plus;
    case u'-': return Qt::Key_Minus;
    case u' ': return Qt::Key_Space;
    case u'Ü': return Qt::Key_Udiaeresis;
    default: return Qt::Key_unknown;
    }
}

// Types the characters one by one.
inline void TypeText(QWidget &aWidget, const QString &aText) {
    for (QChar c : aText) PressKey(aWidget, KeyOfChar(c), Qt::NoModifier, QString(c));
}

inline void SendFocus(QWidget &aWidget, QEvent::Type aType, Qt::FocusReason aReason) {
    QFocusEvent event(aType, aReason);
    QApplication::sendEvent(&aWidget, &event);
}
