#pragma once
// Runs the work of a Qt event handler or slot so that no exception escapes into
// Qt: an error is shown to the user through the current notifier and the
// program goes on.

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <utility>

// The logging category of the foundation's widgets, "vsk.foundation.widgets".
Q_DECLARE_LOGGING_CATEGORY(lcFoundationWidgets)

// Shows the message of an error caught in an event handler.
void ShowHandlerError(const QString &aMessage);
void ShowHandlerError(const std::exception &aError);

template <class F>
void jxGuarded(F &&aWork) noexcept {
    try {
        std::forward<F>(aWork)();
    } catch (const std::exception &e) {
        ShowHandlerError(e);
    } catch (...) {
        ShowHandlerError(QStringLiteral("Unbekannter Fehler"));
    }
}
