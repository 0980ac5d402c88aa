#pragma once
// Bytes written and read through the filer, for the designer tests and fuzz targets.

#include "Pmx/filer.h"

#include <QBuffer>
#include <QByteArray>

// Bytes written by a function on a writer.
template <class F> QByteArray Bytes(F write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        TWriter w(buffer, 4096);
        write(w);
        w.FlushBuffer();
    }
    return bytes;
}

// The bytes read by a function on a reader.
template <class F> void Read(QByteArray bytes, F read) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer, 4096);
    read(r);
}
