#pragma once
// The fonts of this computer as the program lists and names them. Documents
// name the classic office fonts: where one is not installed, the
// metric-compatible Liberation font takes its place, so that text measures
// the same on every machine (InstallFontSubstitutes, called once at start-up
// by the program, the tests and the benchmarks).

#include <QStringList>

void InstallFontSubstitutes();

// The installed font families, each once by its plain name, in the order Qt
// gives them. Every list of families the program shows takes them from here:
// items and documents name a family without its foundry.
QStringList FontFamilyNames();

// The families of a list as Qt gives them, where a family of several
// foundries comes once per foundry ("C059 [urw]", "C059 [UKWN]"): each family
// once, without the foundry, at its first place.
QStringList PlainFontFamilies(const QStringList &aFamilies);

// The fonts this computer can draw: the installed families, and the names
// drawn by an installed substitute ("Arial" by Liberation Sans).
QStringList AvailableFontNames();
