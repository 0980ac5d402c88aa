#include "foundation/color.h"

#include <algorithm>
#include <limits>

namespace {
quint8 ClampByte(int value) { return quint8(std::clamp(value, 0, 255)); }
int ClampInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

TColor RGBToColor(quint8 red, quint8 green, quint8 blue) { return red + green * 256 + blue * 65536; }

quint8 ColorRed(TColor color) { return quint8(color & 0xFF); }
quint8 ColorGreen(TColor color) { return quint8((color >> 8) & 0xFF); }
quint8 ColorBlue(TColor color) { return quint8((color >> 16) & 0xFF); }

QColor ColorToQColor(TColor color) { return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)); }

TColor QColorToColor(const QColor &color) {
    return RGBToColor(quint8(color.red()), quint8(color.green()), quint8(color.blue()));
}

// Computed in 64 bits so that no percent overflows.
int LightenComponent(quint8 component, int percent) {
    return ClampInt(component + (qint64(255 - component) * percent) / 100);
}

int DarkenComponent(quint8 component, int percent) { return ClampInt(component - (qint64(component) * percent) / 100); }

// A percent outside 0..99 can push a component out of the byte; it is clamped.
TColor LightenColor(TColor color, int percent) {
    if (percent > 99) return clWhite;
    return RGBToColor(ClampByte(LightenComponent(ColorRed(color), percent)),
                      ClampByte(LightenComponent(ColorGreen(color), percent)),
                      ClampByte(LightenComponent(ColorBlue(color), percent)));
}

TColor DarkenColor(TColor color, int percent) {
    if (percent > 99) return clBlack;
    return RGBToColor(ClampByte(DarkenComponent(ColorRed(color), percent)),
                      ClampByte(DarkenComponent(ColorGreen(color), percent)),
                      ClampByte(DarkenComponent(ColorBlue(color), percent)));
}

TColor ChangeBrightness(TColor color, int percent) {
    if (percent == 0) return color;
    if (percent > 0) return LightenColor(color, percent);
    // -INT_MIN does not exist; any percent below -99 gives black anyway.
    return DarkenColor(color, percent < -100 ? 100 : -percent);
}

TColor ContrastTextColor(TColor background) {
    const double luminance =
        (0.2126 * ColorRed(background) + 0.7152 * ColorGreen(background) + 0.0722 * ColorBlue(background)) / 255.0;
    return luminance <= 0.5 ? clWhite : clBlack;
}
