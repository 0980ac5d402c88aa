#pragma once
// The process id a test's script notes in a file ("echo $$ > file"): the
// shell makes the file before it writes the number, so the file's being
// there says nothing; the number is read once its line is whole.

#include <QFile>
#include <QTest>

#include <sys/types.h>

// The process id in aFile once its line (ending in a line break) is there,
// events handled meanwhile; 0 when it does not come within a minute.
inline pid_t WrittenPid(const QString &aFile) {
    pid_t pid = 0;
    const bool written = QTest::qWaitFor(
        [&] {
            QFile file(aFile);
            const QByteArray line = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            pid = line.endsWith('\n') ? pid_t(line.trimmed().toInt()) : 0;
            return pid > 0;
        },
        60000);
    return written ? pid : 0;
}
