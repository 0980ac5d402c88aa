#pragma once
// The logging category of the program's windows (app/), "vsk.app".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
