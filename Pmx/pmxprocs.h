#pragma once
// Free routines of the drawing library: centimetres and device pixels, number
// texts independent of the locale, tokens, RGB/CMYK colours, rectangle
// overlap, bitmap comparison and the temporary folder.

#include "foundation/color.h"

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

class QImage;
class TCanvas;

// The drawing library's logging category, "vsk.pmx".
Q_DECLARE_LOGGING_CATEGORY(lcPmx)

// The line break of the library's messages.
inline const QString kPmxCrLf = QStringLiteral("\r\n");
// The marker that ends a stored list of containers or pictures.
inline const QString kPmxListEnd = QStringLiteral("PMXContainerListEnd");

// One centimetre is (pixels per inch / 2.54) pixels. Rounds half to even; a
// length that is not zero never gives 0 pixels; any error gives 0.
int CmToPixel(int pixelsPerInch, double cm, double zoom);
// pixels / (pixels per inch / 2.54) / zoom; 0 when the resolution or zoom is
// not above 0, or on any error.
double PixelToCm(int pixelsPerInch, int pixels, double zoom);
// With the canvas's horizontal (X) or vertical (Y) resolution.
int CmToPixelX(const TCanvas &canvas, double cm, double zoom);
int CmToPixelY(const TCanvas &canvas, double cm, double zoom);
double PixelToCmX(const TCanvas &canvas, int pixels, double zoom);
double PixelToCmY(const TCanvas &canvas, int pixels, double zoom);

// "1.5" and "1,5" both give 1.5; an empty text or no number gives 0.
double StrToFloatDotOrComma(const QString &text);
// General format with 15 significant digits and a decimal point.
QString FloatToStrDot(double value);
// A font size in points as a user reads it: rounded to two decimals, without
// trailing zeros ("12.64", "10.5", "14"), with the given decimal separator.
QString PmxFontSizeText(double points, QChar decimalSeparator);

// The n-th part (from 1) of the text split at the separator; empty when there is none.
QString GetNthToken(const QString &text, const QString &separator, int n);

// Percent values of cyan, magenta, yellow and black.
void RGBToCMYK(int red, int green, int blue, int &cyan, int &magenta, int &yellow, int &black);
// Each component is kept within 0..255.
void CMYKToRGB(int cyan, int magenta, int yellow, int black, int &red, int &green, int &blue);
TColor CMYKTintColor(TColor color, int percent);
// "(R:255 G:0 B:0)(c:0 m:100 y:100 k:0)"
QString ColorToRGBCMYKText(TColor color);
// Blue compared with red and with green within the tolerance; black is never grey.
bool IsGreyColor(TColor color, int tolerance);

// Whether rectangle B lies in or crosses rectangle A, edges included (A lying
// strictly inside B is False).
bool RectsOverlap(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2);

// Same size and the same bytes in the bitmap file format.
bool BitmapsEqual(const QImage &bitmap1, const QImage &bitmap2);

// The variable's value, its name compared without regard to case; empty when there is none.
QString GetEnvVar(const QString &name);
// The folder named by TEMP when it exists, else the system's temporary folder.
QString GetTempDir();

// Character-wise text output: a text drawn one character at a time, its width
// spread to the width the whole text takes. A height is that of the font's
// cell; widths come from the reference-font engine (referencefont.h) as for
// scaled text, so they are the same on every device.
double TextWidthCm(TCanvas &canvas, const QString &text, double zoom, double stretch, double heightCm);
// Pixel offsets of the characters (the first is 0).
QList<int> CalcCharPositions(TCanvas &canvas, const QString &text, double zoom, double stretch, double heightCm);
void TextOutCharwise(TCanvas &canvas, const QString &text, double zoom, double stretch, double yCm, double xCm,
                     double heightCm);
// Spreads a pixel difference over positions[first..last], one pixel per gap
// and walk, each gap from the first on widening (or narrowing) until it is used up.
void SpreadPixelDifference(QList<int> &positions, int first, int last, int difference);
