/*
 * Supplies a fixed text built at compile time, needing QString but no widget header.
 */
#include <QString>

QString ProbeModelText() { return QStringLiteral("model"); }
