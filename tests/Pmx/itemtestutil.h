#pragma once
// Helpers for the tests of the drawing kinds: the registered drawing library,
// a container with a colour list, rendering into images of a given resolution
// and looking at the pixels drawn.

#include "Pmx/classregistry.h"
#include "Pmx/metafilecache.h"
#include "Pmx/scaledtext.h"
#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/filer.h"
#include "Pmx/pmxregister.h"
#include "foundation/canvas.h"
#include "foundation/stringlist.h"

#include "pmxtestitems.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <initializer_list>
#include <memory>

// A container with two named colours, "Rot" and "Blau".
class TColorListContainer : public TPmxContainer {
    JX_CLASS(TColorListContainer, TPmxContainer)
public:
    void FillFarbnamen(TStringList &aStrings, bool aAddEmptyLine) override {
        if (aAddEmptyLine) aStrings.Add(QString());
        aStrings.Add(QStringLiteral("Rot"));
        aStrings.Add(QStringLiteral("Blau"));
    }
    TColor ColorRGBFromFarbname(const QString &aFarbname) override {
        if (aFarbname == QLatin1String("Rot")) return clRed;
        if (aFarbname == QLatin1String("Blau")) return clBlue;
        return clBlack;
    }
};

// The registered drawing library (in place of the test kinds) and fresh
// program-wide item state.
class PmxItemTest : public PmxTest {
protected:
    void SetUp() override {
        PmxTest::SetUp();
        ResetClassRegistry();
        RegisterPmxClasses();
    }

public:
    using PmxTest::Bytes;
    using PmxTest::Load;
    using PmxTest::Save;

    // An item of the kind under its own default name, placed in the container.
    template <class T>
    static T *Add(TPmxContainer &c, double left, double top, double width, double height) {
        auto item = std::make_unique<T>();
        T *p = item.get();
        c.AddDrawItemX(std::move(item), p->Name());
        p->Width().SetSimpleValue(width);
        p->Height().SetSimpleValue(height);
        p->Left().SetSimpleValue(left);
        p->Top().SetSimpleValue(top);
        return p;
    }

    // The container saved and read back into a new one.
    template <class C = TPmxContainer>
    static std::unique_ptr<C> RoundTrip(TPmxContainer &c) {
        auto copy = std::make_unique<C>();
        Load(*copy, Save(c));
        return copy;
    }

    // An item record of the kind read into a new item (the class name is dropped).
    template <class T>
    static std::unique_ptr<T> ReadItem(QByteArray bytes) {
        auto item = std::make_unique<T>();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader r(buffer, 4096);
        r.ReadString();
        item->ReadData(r);
        return item;
    }

    // An item record read into an existing item; returns the string value that
    // follows the record (a marker the test wrote after it), so a reader that
    // takes too much or too little shows.
    static QString ReadRecordInto(TPmxDrawItem &item, QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader r(buffer, 4096);
        r.ReadString();
        item.ReadData(r);
        return r.ReadString();
    }
};

// With fresh program-wide state of the scaled text and its recordings.
class PmxTextItemTest : public PmxItemTest {
protected:
    void SetUp() override {
        PmxItemTest::SetUp();
        ResetScaledText();
    }
    void TearDown() override {
        ResetScaledText();
        PmxItemTest::TearDown();
    }
    static void ResetScaledText() {
        TPmxScaledTextCustom::ResetClassState();
        TjxManagedMetaFile::ResetCache();
    }
};

// A white image of the size at the resolution (dots per inch).
inline QImage WhiteImage(int width, int height, int dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// The image of a drawing made on a canvas.
inline QImage Render(int width, int height, int dpi, const std::function<void(TCanvas &)> &draw) {
    QImage image = WhiteImage(width, height, dpi);
    QPainter painter(&image);
    TCanvas canvas(painter);
    draw(canvas);
    painter.end();
    return image;
}

// Bounding box of the pixels that satisfy the test; empty when none does.
inline QRect PixelBounds(const QImage &image, const std::function<bool(QRgb)> &test) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (test(line[x])) box |= QRect(x, y, 1, 1);
    }
    return box;
}

inline QRect ColorBounds(const QImage &image, QRgb color) {
    return PixelBounds(image, [color](QRgb p) { return (p & 0xFFFFFF) == (color & 0xFFFFFF); });
}

inline QRect InkBounds(const QImage &image) {
    return PixelBounds(image, [](QRgb p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
}

inline int CountColor(const QImage &image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++n;
    return n;
}

inline QStringList ToQStringList(const TStringList &list) { return list.ToStringList(); }

// A string list from UTF-8 literals.
inline QStringList Texts(std::initializer_list<const char *> texts) {
    QStringList list;
    for (const char *t : texts) list.append(QString::fromUtf8(t));
    return list;
}
