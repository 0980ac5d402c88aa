#pragma once
// Log lines of the drawing library (kept in memory, newest last).

#include <QString>
#include <QStringList>

void PmxLog(const QString &line);
QStringList PmxLogLines();
void PmxLogClear();
