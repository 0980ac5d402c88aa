/*
 * Reads picture fixtures, paints through a TCanvas onto in-memory images and judges the resulting
 * pixels. PictureTest ties this to a container and its picture list: Add fills the container,
 * Render paints its items onto a white image, and the save and load helpers take containers and
 * lists through byte arrays. The class registry is refilled for each test, and a recording
 * notifier stays in scope until the container has been cleared.
 */
#pragma once
// Helpers for the picture tests: fixtures, rendering onto images of a given
// resolution, pixel checks and record round trips.

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "Pmx/picturelist.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/pmxregister.h"
#include "foundation/canvas.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

#include "containerbytes.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <utility>

inline QByteArray Fixture(const QString &name) {
    QFile file(TestDataPath(QStringLiteral("pictures/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Centimetres as pixels at 96 dpi.
inline int Px(double cm) { return CmToPixel(96, cm, 1.0); }

inline QString FixturePath(const QString &name) { return TestDataPath(QStringLiteral("pictures/") + name); }

// A white image whose logical resolution is dpi.
inline QImage WhiteImage(int width, int height, int dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage keeps its resolution in dots per metre. 96 dpi gives 3779.53, and adding 0.5 before
    // the cut rounds it to 3780.
    const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

// Draws through a canvas onto an image.
template <class F>
QImage Paint(QImage image, F draw) {
    QPainter painter(&image);
    TCanvas canvas(painter);
    draw(canvas);
    // Painting has to end before the image is moved out to the caller, because the painter still
    // refers to it.
    painter.end();
    return image;
}

// The tolerance holds for each channel separately and is inclusive: against a red of 255 the
// default accepts 215 but not 214.
inline bool NearColor(QRgb pixel, QColor expected, int tolerance = 40) {
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

inline bool AllWhite(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterPmxClasses();
        TPmxDrawItem::ResetClassState();
        fScope = std::make_unique<TjxNotifierScope>(fNotifier);
        fContainer.SetPictureList(&fList);
    }
    void TearDown() override {
        // What a test left posted (a refusal shown when the event loop runs)
        // reaches its own notifier, not the next test's.
        QCoreApplication::processEvents();
        // The items go while the notifier scope and the class registry are still in place.
        fContainer.Clear();
        fScope.reset();
        ResetClassRegistry();
    }

    template <class T>
    T *Add(double left, double top, double width, double height, const QString &name = QString()) {
        auto item = std::make_unique<T>();
        T *p = item.get();
        // The container takes the item over here, so p is fetched beforehand and is valid only
        // while the container keeps the item.
        fContainer.AddDrawItemX(std::move(item), name.isEmpty() ? p->Name() : name);
        p->Width().SetSimpleValue(width);
        p->Height().SetSimpleValue(height);
        p->Left().SetSimpleValue(left);
        p->Top().SetSimpleValue(top);
        return p;
    }

    static QByteArray SaveContainer(TPmxContainer &c) { return ContainerBytes(c); }
    static void LoadContainer(TPmxContainer &c, QByteArray bytes) { LoadContainerBytes(c, std::move(bytes)); }
    static QByteArray SaveList(TPmxPictureList &list, bool reduced = false) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter writer(buffer, 4096);
        list.WriteListData(writer, reduced);
        // The writer collects up to 4096 bytes itself; without the flush the end of the record
        // could be missing from the result.
        writer.FlushBuffer();
        return bytes;
    }
    static void LoadList(TPmxPictureList &list, QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader reader(buffer, 4096);
        // The leading string of the record is consumed here, so that ReadListData starts right
        // behind it.
        reader.ReadString();
        list.ReadListData(reader);
    }

    // The container drawn item by item onto a white image.
    QImage Render(int width, int height, int dpi, TPmxDrawType type = PmxDtAll, double scale = 1.0) {
        return Paint(WhiteImage(width, height, dpi), [&](TCanvas &canvas) {
            for (TPmxDrawItem *item : fContainer.Itemlist()) item->Draw(0, 0, canvas, scale, type);
        });
    }

    TjxRecordingNotifier fNotifier;
    std::unique_ptr<TjxNotifierScope> fScope;
    // Declared before fContainer, which holds a pointer to it: members are destroyed in reverse
    // order, so the list outlives the container.
    TPmxPictureList fList;
    TPmxContainer fContainer;
};
