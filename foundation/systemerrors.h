#pragma once
// The system's reasons for a failed file operation, in German. The C library
// and Qt give them in English ("No such file or directory"); messages that a
// user reads take them from here.

#include <QString>

class QIODevice;

// The text of a system error number (errno); "Systemfehler <n>" for a number
// without a text of its own.
QString SystemErrorText(int aErrno);

// Why the last operation on the device failed: the system error that Qt's
// text names, otherwise the kind of a file's failure ("Lesefehler", ...);
// a text a device set without a kind of failure is its own and stays.
QString FileErrorText(const QIODevice &aDevice);
