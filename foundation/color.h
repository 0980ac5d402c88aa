#pragma once
// Colour values as stored in documents: red in the lowest byte, green in the
// next and blue in the third (0x00BBGGRR). The routines take the bytes as they
// stand; a value naming a system colour is not resolved first.

#include <QColor>
#include <QtGlobal>

using TColor = qint32;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;

TColor RGBToColor(quint8 red, quint8 green, quint8 blue);
quint8 ColorRed(TColor color);
quint8 ColorGreen(TColor color);
quint8 ColorBlue(TColor color);
// The colour's red, green and blue bytes as a Qt colour (opaque).
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor &color);

int LightenComponent(quint8 component, int percent);
int DarkenComponent(quint8 component, int percent);
TColor LightenColor(TColor color, int percent);
TColor DarkenColor(TColor color, int percent);
// Lighter for a positive, darker for a negative percent; 0 keeps the colour.
TColor ChangeBrightness(TColor color, int percent);
// White on dark backgrounds (relative luminance at most 0.5), black otherwise.
TColor ContrastTextColor(TColor background);
