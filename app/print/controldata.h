#pragma once
// The control-data export: one line per price-list element with a control
// code, linking it to the lens and option order codes of the ordering
// partner; sorted, each line once (case ignored), written in Windows-1252
// with CR LF.

#include "catalogue/types/enums.h"

#include <QString>
#include <QStringList>

class TPmxContainer;
class TPmxDrawItem;
class TStringList;
class TVsk6DesiSeitenListe;

class TDesiCorvellaXfdfFieldmapper {
public:
    // "L" lens ".D" diameter ".S" sph ".C" cyl [".l" extra], then ".O" code per surcharge code.
    static QString GlasEntry(const QString &aGlascode, const QString &aDmText, int aSph, int aCyl, int aExtraNr,
                             const QStringList &aZuschlagCodes);
    // Per surcharge code, joined by "+": "O" code [".G" lens] ".T" sph/toric
    // [".U" single/multifocal] ".M" material. Raises for values outside the tables.
    static QString OptionEntry(const QStringList &aZuschlagCodes, const QString &aGlascode, Tvsk6Material aMaterial,
                               Tvsk6BeschichtungEinMehr aEinMehrstaerken, Tvsk6BeschichtungSphTor aSphTor);
    // Control code, "=Y", control code, ".", entry.
    static QString ControlLine(const QString &aSteuercode, const QString &aEntry);
    // A list sorted without regard to case that keeps one of equal lines.
    static void PrepareList(TStringList &aStrings);
    // The line of a price-list element with a control code (others add nothing):
    // the option entry when it names no lens or a lens without sph group, cyl
    // group and diameter, else the lens entry.
    static void SteuerdatenFromDrawItem(TPmxDrawItem *aItem, TStringList &aStrings);
    // The direct items of the container in list order; raises without container.
    static void SteuerdatenToStringsFromPmxCont(TPmxContainer *aPmxContainer, TStringList &aStrings);
    // Prepares the list, then the containers of the page list in order.
    static void SteuerdatenToStringsFromSeitenliste(const TVsk6DesiSeitenListe &aSeitenliste, TStringList &aStrings);
    // The list's lines, each followed by CR LF, in Windows-1252, written
    // atomically: on an error the file is not touched. Raises on errors.
    static void SaveToFile(const TStringList &aStrings, const QString &aFileName);
};
