/*
 * Keeps up to 1000 log lines in one list for the whole program, dropping the oldest as more
 * arrive.
 */
#include "Pmx/pmxlog.h"

namespace {
QStringList &Lines() {
    static QStringList lines;
    return lines;
}
constexpr qsizetype kMaxLines = 1000;
} // namespace

void PmxLog(const QString &line) {
    QStringList &lines = Lines();
    if (lines.size() >= kMaxLines) lines.removeFirst();
    lines.append(line);
}

QStringList PmxLogLines() { return Lines(); }

void PmxLogClear() { Lines().clear(); }
