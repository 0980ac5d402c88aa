#pragma once
// Record helpers for the document's object lists.

#include "designer/desiobject.h"

#include "Pmx/filer.h"

#include <QBuffer>

#include <gtest/gtest.h>

// The list record as WriteData writes it.
inline QByteArray WrittenList(TCustomVsk6DesiObjectList &aList) {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    {
        TWriter writer(stream, 4096);
        aList.WriteData(writer);
        writer.FlushBuffer();
    }
    return bytes;
}

// Reads the record into the list as a document load does: the list's class
// name first, then ReadData.
inline void ReadListInto(TCustomVsk6DesiObjectList &aList, const QByteArray &aBytes) {
    QBuffer stream;
    stream.setData(aBytes);
    stream.open(QIODevice::ReadOnly);
    TReader reader(stream, 4096);
    EXPECT_EQ(reader.ReadString(), aList.ClassName());
    aList.ReadData(reader);
}
