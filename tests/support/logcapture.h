#pragma once
// Records what is logged while the scope lasts, each line as
// "category: message", in place of the output.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

class TLogCapture {
public:
    TLogCapture() : fOuter(Current()) {
        Current() = this;
        fPrevious = qInstallMessageHandler(&Record);
    }
    ~TLogCapture() {
        qInstallMessageHandler(fPrevious);
        Current() = fOuter;
    }
    TLogCapture(const TLogCapture &) = delete;
    TLogCapture &operator=(const TLogCapture &) = delete;

    const QStringList &Lines() const { return fLines; }
    // The lines that hold the text.
    QStringList With(const QString &aText) const { return fLines.filter(aText); }
    void Clear() { fLines.clear(); }

private:
    static TLogCapture *&Current() {
        static TLogCapture *current = nullptr;
        return current;
    }
    static void Record(QtMsgType, const QMessageLogContext &aContext, const QString &aMessage) {
        if (TLogCapture *capture = Current())
            capture->fLines << QString::fromLatin1(aContext.category) + QStringLiteral(": ") + aMessage;
    }

    TLogCapture *fOuter;
    QtMessageHandler fPrevious = nullptr;
    QStringList fLines;
};
