/*
 * Defines the logging category that the header only declares.
 */
#include "app/core/logging.h"

Q_LOGGING_CATEGORY(lcApp, "vsk.app")
