#pragma once
// What the page variables show: the texts of the page-variable items and the
// look-ups of names, codes, prices, diameters and information texts in the
// document's catalogue. Every operation that needs the catalogue, the price
// assignment or the preset reads the page variables' document first and so
// raises without one.

#include "designer/fieldkinds.h"

#include "catalogue/types/durchmesser.h"

#include <QString>

class TVsk6DesignerSeitenVariablenObject;
class Tvsk6DataGlas;

using TSeitenVariablen = TVsk6DesignerSeitenVariablenObject;

// The text of a page-variable item.
QString GetTextData(const TSeitenVariablen &aSv, TPmxVSKSeitenvariableAnzeigetyp aAnzeigetyp,
                    TPmxVSKSeitenvariableAnzeigetypZusatz aZusatz, int aInfozeilennummer,
                    TPmxVSKSeitenvariableAnzeigetypPreiskombination aPreiskombination);

// ---- lens slot i (1..40)
// The catalogue lens with the slot's code; nullptr when none.
Tvsk6DataGlas *SeitenVariablenGlas(const TSeitenVariablen &aSv, int i);
QString GetGlasName(const TSeitenVariablen &aSv, int i);
// The slot's code := the code of the lens with that long designation (empty when none).
void SetGlasName(TSeitenVariablen &aSv, int i, const QString &aName);
// Surcharge n (1..5) of the slot by coating name.
QString GetGlasZuschlagName(const TSeitenVariablen &aSv, int aZuschlag, int i);
void SetGlasZuschlagName(TSeitenVariablen &aSv, int aZuschlag, int i, const QString &aName);
// The slot lens's information text for an information extra; empty without lens.
QString GetGlasInfotext(const TSeitenVariablen &aSv, int i, TPmxVSKSeitenvariableAnzeigetypZusatz aZusatz);
// The lens's n-th diameter (1..8) as the page texts count them: the slot's
// round/elliptic merging, no smaller diameters, from the largest when the
// preset says so; cleared when none.
Tvsk6Durchmesser GlasDurchmesserNr(const TSeitenVariablen &aSv, const Tvsk6DataGlas &aGlas, int i, int n);

// ---- surcharge slot j (1..40)
QString GetZuschlagName(const TSeitenVariablen &aSv, int j);
void SetZuschlagName(TSeitenVariablen &aSv, int j, const QString &aName);
QString GetZuschlagInfotext(const TSeitenVariablen &aSv, int j, TPmxVSKSeitenvariableAnzeigetypZusatz aZusatz);

// ---- catalogue look-ups
QString ZuschlagEdvFromName(const TSeitenVariablen &aSv, const QString &aName);
QString ZuschlagNameFromEdv(const TSeitenVariablen &aSv, const QString &aCode);
// The price designation serving price field n under the active price; 0 when none.
int PreisbezeichnungIdFromPreisfeld(const TSeitenVariablen &aSv, int aPreisfeld);
