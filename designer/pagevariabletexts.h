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

using TPageVariables = TVsk6DesignerSeitenVariablenObject;

// The text of a page-variable item, as the page variables give it ("SV"
// showing it as "XX" is the item's, TPmxDIVSKSeitenVariable::SetShownAsXX).
QString GetTextData(const TPageVariables &aSv, TPmxVSKSeitenvariableAnzeigetyp aAnzeigetyp,
                    TPmxVSKSeitenvariableAnzeigetypZusatz aZusatz, int aInfozeilennummer,
                    TPmxVSKSeitenvariableAnzeigetypPreiskombination aPreiskombination);

// ---- lens slot i (1..40)
// The catalogue lens with the slot's code; nullptr when none.
Tvsk6DataGlas *SlotLens(const TPageVariables &aSv, int i);
QString GetGlasName(const TPageVariables &aSv, int i);
// The slot's code := the code of the lens with that long designation (empty when none).
void SetGlasName(TPageVariables &aSv, int i, const QString &aName);
// Surcharge n (1..5) of the slot by coating name.
QString GetGlasZuschlagName(const TPageVariables &aSv, int aZuschlag, int i);
void SetGlasZuschlagName(TPageVariables &aSv, int aZuschlag, int i, const QString &aName);
// The slot lens's information text for an information extra; empty without lens.
QString GetGlasInfotext(const TPageVariables &aSv, int i, TPmxVSKSeitenvariableAnzeigetypZusatz aZusatz);
// The lens's n-th diameter (1..8) as the page texts count them: the slot's
// round/elliptic merging, no smaller diameters, from the largest when the
// preset says so; cleared when none.
Tvsk6Durchmesser LensDiameterNr(const TPageVariables &aSv, const Tvsk6DataGlas &aGlas, int i, int n);

// ---- surcharge slot j (1..40)
QString GetZuschlagName(const TPageVariables &aSv, int j);
void SetZuschlagName(TPageVariables &aSv, int j, const QString &aName);
QString GetZuschlagInfotext(const TPageVariables &aSv, int j, TPmxVSKSeitenvariableAnzeigetypZusatz aZusatz);

// ---- catalogue look-ups
QString ZuschlagEdvFromName(const TPageVariables &aSv, const QString &aName);
QString ZuschlagNameFromEdv(const TPageVariables &aSv, const QString &aCode);
// The price designation serving price field n under the active price; 0 when none.
int PreisbezeichnungIdFromPreisfeld(const TPageVariables &aSv, int aPreisfeld);
