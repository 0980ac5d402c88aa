#pragma once
// Record helpers for the designer tests: bytes written and read through the
// filer, and the document's object lists as records.

#include "designer/desiobject.h"

#include "Pmx/filer.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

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

// The list record as WriteData writes it.
inline QByteArray WrittenList(TCustomVsk6DesiObjectList &aList) {
    return Bytes([&](TWriter &w) { aList.WriteData(w); });
}

// Reads the record into the list as a document load does: the list's class
// name first, then ReadData.
inline void ReadListInto(TCustomVsk6DesiObjectList &aList, const QByteArray &aBytes) {
    Read(aBytes, [&](TReader &r) {
        EXPECT_EQ(r.ReadString(), aList.ClassName());
        aList.ReadData(r);
    });
}
