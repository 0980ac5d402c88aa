#pragma once
// Starting programs and opening documents, folders and addresses. Programs are
// started with an argument list, never through a shell command line.

#include <QString>
#include <QStringList>

// With parameters: starts the program with them as separate arguments. Without
// parameters: opens the program, document, folder or address through the
// desktop. Raises EjxException when the combined length exceeds 1000
// characters or the start fails.
void jxWinExec(const QString &aProgram, const QStringList &aParameters);
// Opens the folder or file in the desktop's file browser; raises EjxException on failure.
void OpenInExplorer(const QString &aPath);
