/*
 * Compares a drawing with a stored control image and tells a test whether they agree within a
 * tolerance. Both images are first made opaque on white, then each pixel of the drawing looks for
 * a near colour in the control image around the same place. The pixels that find none are counted
 * and held against the allowed number. A failed check leaves the drawing in the output directory,
 * with a picture of the differences when the sizes agree.
 */
#include "support/rendercheck.h"

#include "support/testutil.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#ifndef VSK_RENDER_OUTPUT_DIR
// A relative path, so without a definition from the build the output lands under the working
// directory of the test.
#define VSK_RENDER_OUTPUT_DIR "render-check"
#endif

namespace {
// The limit holds for each channel alone, not for their sum: with channel 8, a grey off by 8 in
// all three still matches. Alpha is not compared.
bool Near(QRgb a, QRgb b, int channel) {
    return std::abs(qRed(a) - qRed(b)) <= channel && std::abs(qGreen(a) - qGreen(b)) <= channel &&
           std::abs(qBlue(a) - qBlue(b)) <= channel;
}

// Opaque 32-bit pixels: transparent parts of a control image stand on white.
QImage Flattened(const QImage &image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int a = qAlpha(p);
            // Blends with white, the 127 rounding to nearest: black at alpha 128 gives (0 + 255 *
            // 127 + 127) / 255 = 127.
            auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            flat.setPixel(x, y, qRgb(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p))));
        }
    return flat;
}
} // namespace

QString ControlImagePath(const QString &name) { return TestDataPath(QStringLiteral("render/") + name + QStringLiteral(".png")); }

QString RenderCheckOutputDir() { return QStringLiteral(VSK_RENDER_OUTPUT_DIR); }

// Returns -1 for different sizes, leaving diff untouched.
qint64 CountDifferentPixels(const QImage &actualImage, const QImage &controlImage, const TRenderTolerance &tolerance,
                            QImage *diff) {
    if (actualImage.size() != controlImage.size()) return -1;
    const QImage actual = Flattened(actualImage);
    const QImage control = Flattened(controlImage);
    const int w = actual.width(), h = actual.height();
    if (diff) {
        *diff = QImage(actual.size(), QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Squeezes the control image into light greys from 191 to 254, so that the red
                // marks stand out on it.
                const int g = 191 + qGray(control.pixel(x, y)) / 4;
                diff->setPixel(x, y, qRgb(g, g, g));
            }
    }
    qint64 count = 0;
    const int s = std::max(tolerance.Shift, 0);
    for (int y = 0; y < h; ++y) {
        // Reading the row as QRgb relies on Flattened, which returns 32-bit pixels in both of its
        // branches.
        const QRgb *row = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            bool found = false;
            // With Shift 1 this searches the 3 × 3 pixels around (x, y), cut off at the edges: 2 ×
            // 2 in a corner. The first match ends both loops.
            for (int cy = std::max(0, y - s); cy <= std::min(h - 1, y + s) && !found; ++cy) {
                const QRgb *controlRow = reinterpret_cast<const QRgb *>(control.constScanLine(cy));
                for (int cx = std::max(0, x - s); cx <= std::min(w - 1, x + s) && !found; ++cx)
                    found = Near(row[x], controlRow[cx], tolerance.Channel);
            }
            if (found) continue;
            ++count;
            if (diff) diff->setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    return count;
}

::testing::AssertionResult MatchesControlImage(const QImage &actual, const QString &name,
                                               const TRenderTolerance &tolerance) {
    // Results of an earlier run go first, even before the null check, so that a picture found
    // there afterwards belongs to this run.
    const QString outDir = RenderCheckOutputDir();
    QDir().mkpath(outDir);
    const QString actualPath = outDir + QLatin1Char('/') + name + QStringLiteral(".png");
    const QString diffPath = outDir + QLatin1Char('/') + name + QStringLiteral(".diff.png");
    QFile::remove(actualPath);
    QFile::remove(diffPath);
    if (actual.isNull()) return ::testing::AssertionFailure() << "no drawing to check for " << name.toStdString();

    const QImage control(ControlImagePath(name));
    if (control.isNull()) {
        actual.save(actualPath);
        return ::testing::AssertionFailure()
               << "no control image " << ControlImagePath(name).toStdString() << "; the drawing is in "
               << actualPath.toStdString() << ": check it by eye and copy it there";
    }
    QImage diff;
    const qint64 different = CountDifferentPixels(actual, control, tolerance, &diff);
    // Has to come before the comparison with tolerance.Pixels, which -1 would pass.
    if (different < 0) {
        actual.save(actualPath);
        return ::testing::AssertionFailure()
               << name.toStdString() << ": drawing " << actual.width() << " x " << actual.height()
               << ", control " << control.width() << " x " << control.height() << "; drawing in "
               << actualPath.toStdString();
    }
    // VSK_RENDER_VERBOSE=1 shows the count of every check (to set a tolerance).
    if (qEnvironmentVariableIsSet("VSK_RENDER_VERBOSE"))
        std::cout << name.toStdString() << ": " << different << " of " << qint64(actual.width()) * actual.height()
                  << " pixels differ\n";
    // The limit itself still passes; with Pixels 0 every pixel must find its match. A passing
    // check saves no picture.
    if (different <= tolerance.Pixels)
        return ::testing::AssertionSuccess() << name.toStdString() << ": " << different << " pixels differ";
    actual.save(actualPath);
    diff.save(diffPath);
    return ::testing::AssertionFailure() << name.toStdString() << ": " << different << " pixels differ (at most "
                                         << tolerance.Pixels << " allowed); drawing " << actualPath.toStdString()
                                         << ", differences " << diffPath.toStdString();
}
