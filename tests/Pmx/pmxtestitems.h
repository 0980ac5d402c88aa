#pragma once
// Item kinds and helpers for the drawing-model tests.

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/filer.h"

#include <QBuffer>
#include <QByteArray>

#include <utility>

#include <gtest/gtest.h>

#include "containerbytes.h"

// A text-like kind with a tail of its own: it hides the items that refer to it
// while its text is empty (or "0" when zero values are hidden).
class TPmxTestText : public TPmxDrawItem {
    JX_CLASS(TPmxTestText, TPmxDrawItem)
public:
    TPmxTestText() { SetName(QStringLiteral("Text")); }
    QString Text;
    bool NullAusblenden = false;
    bool HidesReferencingItems() override {
        return Text.isEmpty() || (NullAusblenden && Text == QLatin1String("0"));
    }
    void WriteData(TWriter &Writer) override {
        TPmxDrawItem::WriteData(Writer);
        Writer.WriteInteger(qint32(1));
        Writer.WriteString(Text);
        Writer.WriteBoolean(NullAusblenden);
    }
    void ReadData(TReader &Reader) override {
        TPmxDrawItem::ReadData(Reader);
        Reader.ReadInteger();
        Text = Reader.ReadString();
        NullAusblenden = Reader.ReadBoolean();
    }
    void ChangeColorName(const QString &, const QString &) override {}
};

// A kind without tail.
class TPmxTestShape : public TPmxDrawItem {
    JX_CLASS(TPmxTestShape, TPmxDrawItem)
public:
    void ChangeColorName(const QString &, const QString &) override {}
};

// A kind that is never registered.
class TPmxTestUnregistered : public TPmxDrawItem {
    JX_CLASS(TPmxTestUnregistered, TPmxDrawItem)
public:
    void ChangeColorName(const QString &, const QString &) override {}
};

// A container record written value by value (id 42, GUID "GUID-5", free texts
// "frei1".."frei10" where the version has them); `items` writes the item records.
template <class F>
QByteArray ContainerRecord(int version, F items, const QString &name = QStringLiteral("Seite")) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter w(buffer, 4096);
    w.WriteString(QStringLiteral("PMXContainerBegin"));
    w.WriteListBegin();
    if (version >= 2) {
        w.WriteString(QStringLiteral("PMXContainerBegin2"));
        w.WriteInteger(qint32(version));
    }
    w.WriteString(name);
    if (version >= 3) w.WriteInteger(qint32(42));
    if (version >= 5) w.WriteString(QStringLiteral("GUID-5"));
    items(w);
    w.WriteString(QStringLiteral("PMXContainerEnd"));
    w.WriteListEnd();
    if (version >= 2) {
        w.WriteFloat(21.0);
        w.WriteFloat(29.7);
    }
    if (version >= 4)
        for (int i = 1; i <= 10; ++i) w.WriteString(QStringLiteral("frei%1").arg(i));
    w.FlushBuffer();
    return bytes;
}

// Registry with the container and the test kinds; fresh program-wide state.
class PmxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterClasses<TPmxContainer, TPmxDrawItem, TPmxTestText, TPmxTestShape>();
        ASSERT_EQ(TPmxDrawItem::LiveItemCount(), 0);
        TPmxDrawItem::ResetClassState();
    }
    void TearDown() override { ResetClassRegistry(); }

    template <class T = TPmxTestShape>
    static T *Add(TPmxContainer &c, const QString &name, double left = 0, double top = 0, double width = 1,
                  double height = 1) {
        auto item = std::make_unique<T>();
        T *p = item.get();
        c.AddDrawItemX(std::move(item), name);
        p->Width().SetSimpleValue(width);
        p->Height().SetSimpleValue(height);
        p->Left().SetSimpleValue(left);
        p->Top().SetSimpleValue(top);
        return p;
    }

    static QByteArray Save(TPmxContainer &c) { return ContainerBytes(c); }
    static int Load(TPmxContainer &c, QByteArray bytes) { return LoadContainerBytes(c, std::move(bytes)); }

    // Bytes written by a function on a writer.
    template <class F>
    static QByteArray Bytes(F write) {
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
};
