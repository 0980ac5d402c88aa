#pragma once
// A container's record as bytes and back, for tests.

#include "Pmx/container.h"

#include <QBuffer>
#include <QByteArray>

inline QByteArray ContainerBytes(TPmxContainer &c) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    c.SaveToStream(buffer);
    return bytes;
}

// Loads the bytes into the container; LoadFromStream's result.
inline int LoadContainerBytes(TPmxContainer &c, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return c.LoadFromStream(buffer, false);
}
