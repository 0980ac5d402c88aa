#pragma once
// Documents name the classic office fonts. Where a font is not installed, the
// metric-compatible Liberation font takes its place, so that text measures the
// same on every machine. Called once at start-up (program, tests, benchmarks).

#include <QStringList>

void InstallFontSubstitutes();

// The fonts this computer can draw: the installed families, and the names
// drawn by an installed substitute ("Arial" by Liberation Sans).
QStringList AvailableFontNames();
