#include "foundation/widgets/eventguard.h"

#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QGuiApplication>

Q_LOGGING_CATEGORY(lcFoundationWidgets, "vsk.foundation.widgets")

void ShowHandlerError(const QString &aMessage) {
    try {
        jxNotifier().Dialog(QGuiApplication::applicationDisplayName(), aMessage, mbOK);
    } catch (...) {
        qCWarning(lcFoundationWidgets, "%s", qUtf8Printable(aMessage));
    }
}

void ShowHandlerError(const std::exception &aError) {
    if (const auto *e = dynamic_cast<const Exception *>(&aError))
        ShowHandlerError(e->Message());
    else
        ShowHandlerError(QString::fromUtf8(aError.what()));
}
