#include "Pmx/pmxprocs.h"

#include "foundation/convert.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QProcessEnvironment>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int RoundToInt(double value, bool &ok) {
    ok = std::isfinite(value) && value >= std::numeric_limits<int>::min() - 0.5 &&
         value <= std::numeric_limits<int>::max() + 0.5;
    if (!ok) return 0;
    const double r = std::nearbyint(value);
    ok = r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max();
    return ok ? static_cast<int>(r) : 0;
}

int RoundPercent(double value) { return static_cast<int>(std::nearbyint(value)); }

int Red(TPmxColor c) { return c & 0xFF; }
int Green(TPmxColor c) { return (c >> 8) & 0xFF; }
int Blue(TPmxColor c) { return (c >> 16) & 0xFF; }
TPmxColor MakeColor(int r, int g, int b) { return static_cast<TPmxColor>(r | (g << 8) | (b << 16)); }
} // namespace

int CmToPixel(int pixelsPerInch, double cm, double zoom) {
    const double perCm = pixelsPerInch / 2.54;
    bool ok = false;
    int pixels = RoundToInt(perCm * cm * zoom, ok);
    if (!ok) return 0;
    if (pixels == 0 && !TightZero(cm)) pixels = 1;
    return pixels;
}

double PixelToCm(int pixelsPerInch, int pixels, double zoom) {
    const double perCm = pixelsPerInch / 2.54;
    if (!(perCm > 0) || !(zoom > 0)) return 0.0;
    const double cm = pixels / perCm / zoom;
    return std::isfinite(cm) ? cm : 0.0;
}

int CmToPixelX(const QPaintDevice &device, double cm, double zoom) { return CmToPixel(device.logicalDpiX(), cm, zoom); }
int CmToPixelY(const QPaintDevice &device, double cm, double zoom) { return CmToPixel(device.logicalDpiY(), cm, zoom); }
double PixelToCmX(const QPaintDevice &device, int pixels, double zoom) {
    return PixelToCm(device.logicalDpiX(), pixels, zoom);
}
double PixelToCmY(const QPaintDevice &device, int pixels, double zoom) {
    return PixelToCm(device.logicalDpiY(), pixels, zoom);
}

int CmToPixelX(const QPainter &painter, double cm, double zoom) {
    return painter.device() ? CmToPixelX(*painter.device(), cm, zoom) : 0;
}
int CmToPixelY(const QPainter &painter, double cm, double zoom) {
    return painter.device() ? CmToPixelY(*painter.device(), cm, zoom) : 0;
}
double PixelToCmX(const QPainter &painter, int pixels, double zoom) {
    return painter.device() ? PixelToCmX(*painter.device(), pixels, zoom) : 0.0;
}
double PixelToCmY(const QPainter &painter, int pixels, double zoom) {
    return painter.device() ? PixelToCmY(*painter.device(), pixels, zoom) : 0.0;
}

double StrToFloatDotOrComma(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.contains(QLatin1Char(' '))) return 0.0;
    return SafeStrToFloat(trimmed);
}

QString FloatToStrDot(double value) { return FloatToStrPoint(false, value); }

QString GetNthToken(const QString &text, const QString &separator, int n) { return StrToken(text, separator, n); }

void RGBToCMYK(int red, int green, int blue, int &cyan, int &magenta, int &yellow, int &black) {
    cyan = 100 - RoundPercent(red * 100.0 / 255.0);
    magenta = 100 - RoundPercent(green * 100.0 / 255.0);
    yellow = 100 - RoundPercent(blue * 100.0 / 255.0);
    black = std::min({cyan, magenta, yellow});
    cyan -= black;
    magenta -= black;
    yellow -= black;
}

void CMYKToRGB(int cyan, int magenta, int yellow, int black, int &red, int &green, int &blue) {
    // (C + K) x 2.55 taken exactly: in hundredths, 255 x (C + K) / 100.
    auto component = [](int percent) {
        const double scaled = static_cast<double>(percent) * 255.0 / 100.0;
        return std::clamp(255 - static_cast<int>(std::nearbyint(scaled)), 0, 255);
    };
    red = component(cyan + black);
    green = component(magenta + black);
    blue = component(yellow + black);
}

TPmxColor CMYKTintColor(TPmxColor color, int percent) {
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(Red(color), Green(color), Blue(color), c, m, y, k);
    c = c * percent / 100;
    m = m * percent / 100;
    y = y * percent / 100;
    k = k * percent / 100;
    int r = 0, g = 0, b = 0;
    CMYKToRGB(c, m, y, k, r, g, b);
    return MakeColor(r, g, b);
}

QString ColorToRGBCMYKText(TPmxColor color) {
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(Red(color), Green(color), Blue(color), c, m, y, k);
    return QStringLiteral("(R:%1 G:%2 B:%3)(c:%4 m:%5 y:%6 k:%7)")
        .arg(Red(color))
        .arg(Green(color))
        .arg(Blue(color))
        .arg(c)
        .arg(m)
        .arg(y)
        .arg(k);
}

bool IsGreyColor(TPmxColor color, int tolerance) {
    const int r = Red(color), g = Green(color), b = Blue(color);
    return std::abs(b - r) <= tolerance && std::abs(b - g) <= tolerance && color != 0;
}

bool RectsOverlap(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2) {
    const double r1 = x1 + w1, b1 = y1 + h1, r2 = x2 + w2, b2 = y2 + h2;
    if (x1 <= x2 && r2 <= r1 && y1 <= y2 && b2 <= b1) return true;
    if (x1 <= x2 && r2 <= r1 && y2 <= y1 && b1 <= b2) return true;
    if (x2 <= x1 && r1 <= r2 && y1 <= y2 && b2 <= b1) return true;
    if (((x1 <= x2 && x2 <= r1) || (x1 <= r2 && r2 <= r1)) && ((y2 <= y1 && y1 <= b2) || (y2 <= b1 && b1 <= b2)))
        return true;
    if (((y1 <= y2 && y2 <= b1) || (y1 <= b2 && b2 <= b1)) && ((x2 <= x1 && x1 <= r2) || (x2 <= r1 && r1 <= r2)))
        return true;
    return false;
}

bool BitmapsEqual(const QImage &bitmap1, const QImage &bitmap2) {
    if (bitmap1.width() != bitmap2.width() || bitmap1.height() != bitmap2.height()) return false;
    auto saved = [](const QImage &image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    return saved(bitmap1) == saved(bitmap2);
}

QString GetEnvVar(const QString &name) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.contains(name)) return env.value(name);
    for (const QString &key : env.keys())
        if (SameTextAscii(key, name)) return env.value(key);
    return QString();
}

QString GetTempDir() {
    const QString temp = GetEnvVar(QStringLiteral("TEMP"));
    if (!temp.isEmpty() && QFileInfo(temp).isDir()) return temp;
    return QDir::tempPath();
}
