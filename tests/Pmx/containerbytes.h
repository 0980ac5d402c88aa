#pragma once
// A container's record as bytes and back, for tests.

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/filer.h"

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

// The item's record as the document's fingerprint reads it.
inline QByteArray StableRecord(TPmxDrawItem &aItem) {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    TWriter writer(stream, 512);
    writer.SetStableLayoutOnly(true);
    aItem.WriteData(writer);
    writer.FlushBuffer();
    return bytes;
}
