#pragma once
// Helpers shared by the RK7 record tests.

#include "catalogue/types/rk7record.h"
#include "catalogue/types/rk7simpletypes.h"

#include "support/testutil.h"

#include <QBuffer>

// The message of RaiseJxError: where and text, each between blank lines.
inline QString JxMessage(const QString &where, const QString &text) {
    const QString crlf = QStringLiteral("\r\n");
    return crlf + crlf + where + crlf + crlf + text + crlf + crlf;
}

// What the writer puts into a fresh stream.
template <typename F>
QByteArray Written(F &&write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data();
}

// The test runner's program-wide reset starts every test with the recorder
// raising and empty.
using Rk7Test = ::testing::Test;

// Writes the record, reads it back into a cleared record and expects an equal
// record that writes the same bytes. Returns the bytes.
template <typename R, typename W>
QByteArray ExpectRoundTrip(const R &aRecord, const QString &aElementName, W &&aWrite) {
    const QByteArray xml = Written([&](QIODevice &s) { aWrite(aRecord, s); });
    R back;
    back.Clear();
    ReadRk7Record(xml, aElementName, back);
    EXPECT_TRUE(back == aRecord) << xml.toStdString();
    EXPECT_EQ(Written([&](QIODevice &s) { aWrite(back, s); }), xml);
    return xml;
}

// A range record with the two bounds.
template <typename R>
R Rk7Range(double from, double to) {
    R r;
    r.fromValue = from;
    r.toValue = to;
    return r;
}
