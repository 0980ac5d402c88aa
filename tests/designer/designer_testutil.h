#pragma once
// The document's object lists as records, for the designer tests.

#include "designer/desiobject.h"

#include "Pmx/filer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include "recordbytes.h"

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
