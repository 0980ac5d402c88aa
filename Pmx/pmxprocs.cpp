/*
 * Does the drawing library's small calculations, keeping no state between calls. Lengths pass
 * through CmToPixel and PixelToCm, to which the canvas variants add the resolution; colours go
 * from RGB to CMYK percents and back. The character-wise text routines build on each other:
 * TextWidthCm gives the whole text's width, CalcCharPositions spreads the characters over it, and
 * TextOutCharwise draws them there.
 */
#include "Pmx/pmxprocs.h"

#include "Pmx/referencefont.h"
#include "foundation/canvas.h"
#include "foundation/convert.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>

#include <algorithm>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcPmx, "vsk.pmx")

namespace {
// The first test refuses infinities, NaN and values far out of range; the second refuses a value
// that only rounding carries past the end, such as 2147483647.5, which becomes 2147483648.
int RoundToInt(double value, bool &ok) {
    ok = std::isfinite(value) && value >= std::numeric_limits<int>::min() - 0.5 &&
         value <= std::numeric_limits<int>::max() + 0.5;
    if (!ok) return 0;
    const double r = std::nearbyint(value);
    ok = r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max();
    return ok ? static_cast<int>(r) : 0;
}

int RoundPercent(double value) { return static_cast<int>(std::nearbyint(value)); }

int Red(TColor c) { return ColorRed(c); }
int Green(TColor c) { return ColorGreen(c); }
int Blue(TColor c) { return ColorBlue(c); }
} // namespace

int CmToPixel(int pixelsPerInch, double cm, double zoom) {
    const double perCm = pixelsPerInch / 2.54;
    bool ok = false;
    int pixels = RoundToInt(perCm * cm * zoom, ok);
    if (!ok) return 0;
    // A length that rounds away still shows: 0.01 cm at 96 pixels per inch is 0.38 pixels, which
    // rounds to 0 and is raised to 1.
    if (pixels == 0 && !TightZero(cm)) pixels = 1;
    return pixels;
}

double PixelToCm(int pixelsPerInch, int pixels, double zoom) {
    const double perCm = pixelsPerInch / 2.54;
    if (!(perCm > 0) || !(zoom > 0)) return 0.0;
    const double cm = pixels / perCm / zoom;
    return std::isfinite(cm) ? cm : 0.0;
}

int CmToPixelX(const TCanvas &canvas, double cm, double zoom) { return CmToPixel(canvas.DpiX(), cm, zoom); }
int CmToPixelY(const TCanvas &canvas, double cm, double zoom) { return CmToPixel(canvas.DpiY(), cm, zoom); }
double PixelToCmX(const TCanvas &canvas, int pixels, double zoom) { return PixelToCm(canvas.DpiX(), pixels, zoom); }
double PixelToCmY(const TCanvas &canvas, int pixels, double zoom) { return PixelToCm(canvas.DpiY(), pixels, zoom); }

double StrToFloatDotOrComma(const QString &text) {
    const QString trimmed = text.trimmed();
    // Blanks are accepted at the ends only; one inside the text, as in "1 234", makes the result
    // 0.
    if (trimmed.contains(QLatin1Char(' '))) return 0.0;
    return SafeStrToFloat(trimmed);
}

QString FloatToStrDot(double value) { return FloatToStrPoint(false, value); }

QString PmxFontSizeText(double points, QChar decimalSeparator) {
    // The loop below needs the decimals to be there: "10.00" loses its zeros up to the point and
    // ends as "10", while a bare "10" would shrink to "1".
    QString text = FloatToStrDecimals(2, false, false, points);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), decimalSeparator);
}

QString GetNthToken(const QString &text, const QString &separator, int n) { return StrToken(text, separator, n); }

void RGBToCMYK(int red, int green, int blue, int &cyan, int &magenta, int &yellow, int &black) {
    cyan = 100 - RoundPercent(red * 100.0 / 255.0);
    magenta = 100 - RoundPercent(green * 100.0 / 255.0);
    yellow = 100 - RoundPercent(blue * 100.0 / 255.0);
    // The share common to all three becomes black, so at least one of them ends at 0. Red 128,
    // green 64, blue 0 gives 50, 75 and 100 percent, black 50, and in the end 0, 25, 50 and 50.
    black = std::min({cyan, magenta, yellow});
    cyan -= black;
    magenta -= black;
    yellow -= black;
}

void CMYKToRGB(int cyan, int magenta, int yellow, int black, int &red, int &green, int &blue) {
    // 255 - (C + K) x 2.55 rounded half to even, exactly: (C + K) x 255 / 100 in
    // 64-bit integers, so no sum or product overflows.
    auto component = [black](int percent) {
        const qint64 scaled = (qint64(percent) + black) * 255;
        qint64 quotient = scaled / 100;
        qint64 remainder = scaled % 100;
        // Division truncates towards zero, so a negative sum is first moved to the lower quotient:
        // -255 gives -2 remainder -55, turned into -3 remainder 45. The half test below then works
        // for both signs.
        if (remainder < 0) {
            remainder += 100;
            --quotient;
        }
        // A tie goes to the even quotient. C + K of 50 gives 127 remainder 50, hence 128 and a
        // component of 127, so a red of 128 turned into percent comes back as 127.
        if (remainder > 50 || (remainder == 50 && (quotient & 1) != 0)) ++quotient;
        return static_cast<int>(std::clamp<qint64>(255 - quotient, 0, 255));
    };
    red = component(cyan);
    green = component(magenta);
    blue = component(yellow);
}

TColor CMYKTintColor(TColor color, int percent) {
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(Red(color), Green(color), Blue(color), c, m, y, k);
    c = c * percent / 100;
    m = m * percent / 100;
    y = y * percent / 100;
    k = k * percent / 100;
    int r = 0, g = 0, b = 0;
    CMYKToRGB(c, m, y, k, r, g, b);
    return RGBToColor(static_cast<quint8>(r), static_cast<quint8>(g), static_cast<quint8>(b));
}

QString ColorToRGBCMYKText(TColor color) {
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

bool IsGreyColor(TColor color, int tolerance) {
    const int r = Red(color), g = Green(color), b = Blue(color);
    // Red and green are not compared with each other and may lie twice the tolerance apart: at 5,
    // red 105, green 95 and blue 100 pass.
    return std::abs(b - r) <= tolerance && std::abs(b - g) <= tolerance && color != 0;
}

// Expects widths and heights of 0 or more. The first three tests find B inside A and bars that
// cross; the last two find partial overlaps, as when A at 0,0 and B at 5,5 are both 10 by 10.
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

// ------------------------------------------------------------ character-wise text

namespace {
// The canvas font at a height in pixels (the height of its cell, as the classic
// canvas's font height counts), measured by the reference-font engine like
// every scaled text: the same widths on every device.
class TCharwiseFont {
public:
    TCharwiseFont(const TFont &font, int cellHeight)
        : fFont(TReferenceFont::For(font)), fFactor(fFont.Height() > 0 ? double(cellHeight) / fFont.Height() : 0.0) {}
    int Width(QStringView text) const { return fFont.ScaledTextWidth(text, fFactor); }
    // The em in pixels of a font of that cell height.
    int EmPixels() const { return std::max(1, int(RoundHalfEven(kReferenceEm * fFactor))); }

private:
    // Must stay declared before fFactor, whose initializer reads fFont.Height(). The font is
    // referred to, not owned.
    const TReferenceFont &fFont;
    double fFactor;
};
} // namespace

double TextWidthCm(TCanvas &canvas, const QString &text, double zoom, double stretch, double heightCm) {
    const TCharwiseFont font(canvas.Font, CmToPixelX(canvas, heightCm, 1.0));
    return PixelToCmX(canvas, font.Width(text), 1.0) * stretch * zoom;
}

void SpreadPixelDifference(QList<int> &positions, int first, int last, int difference) {
    if (first > last || first < 0 || last >= positions.size() || difference == 0) return;
    // The walks in closed form: after w full walks and r pixels of the next,
    // gap j (from 0) has gained w * (j + 1) + min(j + 1, r).
    const qint64 gaps = qint64(last) - first + 1;
    const qint64 sign = difference > 0 ? 1 : -1;
    const qint64 amount = sign * qint64(difference);
    // Positions 0, 10, 20, 30 with first 1, last 3 and difference 5 make 3 gaps, 1 full walk and 2
    // pixels left over, so the gains are 2, 4 and 5 and the result is 0, 12, 24, 35.
    const qint64 walks = amount / gaps;
    const qint64 rest = amount % gaps;
    for (qint64 j = 0; j < gaps; ++j) {
        int &p = positions[qsizetype(first + j)];
        const qint64 moved = p + sign * (walks * (j + 1) + std::min(j + 1, rest));
        p = int(std::clamp<qint64>(moved, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

QList<int> CalcCharPositions(TCanvas &canvas, const QString &text, double zoom, double stretch, double heightCm) {
    const int length = static_cast<int>(text.size());
    QList<int> positions(length, 0);
    if (length == 0) return positions;
    const TCharwiseFont font(canvas.Font, CmToPixelY(canvas, heightCm, zoom));
    int sum = 0;
    for (int k = 0; k < length; ++k) {
        const int width = font.Width(QStringView(text).mid(k, 1));
        if (k + 1 < length) positions[k + 1] = positions[k] + width;
        sum += width;
    }
    if (length >= 2) {
        // The whole text sets the target. Three characters of 10 pixels in a text of 27 differ by
        // -3, which moves 0, 10, 20 to 0, 8, 17, so the last one ends at 27. A single character
        // has no gap to change.
        const int total = CmToPixelX(canvas, TextWidthCm(canvas, text, zoom, stretch, heightCm), 1.0);
        SpreadPixelDifference(positions, 1, length - 1, total - sum);
    }
    return positions;
}

void TextOutCharwise(TCanvas &canvas, const QString &text, double zoom, double stretch, double yCm, double xCm,
                     double heightCm) {
    if (text.isEmpty()) return;
    // Taken first, while the canvas font is still the caller's; the lines below change font, pen
    // and brush and do not put them back.
    const QList<int> positions = CalcCharPositions(canvas, text, zoom, stretch, heightCm);
    const int x0 = CmToPixelX(canvas, xCm, zoom);
    const int y0 = CmToPixelY(canvas, yCm, zoom);
    canvas.Font.setPixelSize(TCharwiseFont(canvas.Font, CmToPixelY(canvas, heightCm * zoom, 1.0)).EmPixels());
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Style = TBrushStyle::bsClear;
    for (int k = 0; k < positions.size(); ++k) canvas.TextOut(x0 + positions[k], y0, text.mid(k, 1));
}
