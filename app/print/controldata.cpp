/*
 * Turns the price-list elements of a page list into control lines and writes them to a file. The
 * page list is walked container by container and item by item; each element's data becomes either
 * an option entry or a lens entry, which is then prefixed with its control code. The string list
 * passed down by the caller is the only state, and saving it is a separate last step. The
 * container and item methods only add to that list, so a caller that starts there has to prepare
 * it first.
 */
#include "app/print/controldata.h"

#include "Pmx/container.h"
#include "designer/pages.h"
#include "designer/vskdata.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/stringlist.h"

namespace {
const QString kClassName = QStringLiteral("TDesiCorvellaXfdfFieldmapper.");

// Marked noreturn so that the default branches of the switches need no break or fallback value.
[[noreturn]] void Raise(const QString &aMethode, const QString &aText) {
    throw Exception(kClassName + aMethode + QStringLiteral(" -> ") + aText);
}
} // namespace

QString TDesiCorvellaXfdfFieldmapper::GlasEntry(const QString &aGlascode, const QString &aDmText, int aSph, int aCyl,
                                                int aExtraNr, const QStringList &aZuschlagCodes) {
    // Codes "A", "" and " B " with lens "12", diameter "65", sph 2, cyl 0 and extra 0 give
    // "L12.D65.S2.C0.OA.OB".
    QString entry = QStringLiteral("L") + aGlascode.trimmed() + QStringLiteral(".D") + aDmText.trimmed() +
                    QStringLiteral(".S") + QString::number(aSph) + QStringLiteral(".C") + QString::number(aCyl);
    // Zero stands for no extra number and leaves the part out.
    if (aExtraNr != 0) entry += QStringLiteral(".l") + QString::number(aExtraNr);
    for (const QString &code : aZuschlagCodes)
        if (!code.trimmed().isEmpty()) entry += QStringLiteral(".O") + code.trimmed();
    return entry;
}

QString TDesiCorvellaXfdfFieldmapper::OptionEntry(const QStringList &aZuschlagCodes, const QString &aGlascode,
                                                  Tvsk6Material aMaterial, Tvsk6BeschichtungEinMehr aEinMehrstaerken,
                                                  Tvsk6BeschichtungSphTor aSphTor) {
    // The three enum values are translated before the loop, so an invalid one raises even when
    // there is no surcharge code.
    QString sphTor;
    switch (aSphTor) {
    case bstSphaerisch: sphTor = QStringLiteral("1"); break;
    case bstTorisch: sphTor = QStringLiteral("2"); break;
    default: Raise(QStringLiteral("OptionEntry"), QStringLiteral("aSphTor ungueltig"));
    }
    QString einMehr;
    switch (aEinMehrstaerken) {
    // Stays empty, which drops the ".U" part below.
    case bemEgal: break;
    case bemEinstaerken: einMehr = QStringLiteral("1"); break;
    case bemMehrstaerken: einMehr = QStringLiteral("2"); break;
    default: Raise(QStringLiteral("OptionEntry"), QStringLiteral("aEinMehrstaerken ungueltig"));
    }
    QString material;
    switch (aMaterial) {
    case emSilikat: material = QStringLiteral("1"); break;
    case emKunststoff: material = QStringLiteral("2"); break;
    case emPolycarbonat: material = QStringLiteral("4"); break;
    case emTrivex: material = QStringLiteral("8"); break;
    default: Raise(QStringLiteral("OptionEntry"), QStringLiteral("aMeaterial ungueltig"));
    }
    const QString glas = aGlascode.trimmed();
    QStringList entries;
    for (const QString &code : aZuschlagCodes) {
        if (code.trimmed().isEmpty()) continue;
        QString entry = QStringLiteral("O") + code.trimmed();
        if (!glas.isEmpty()) entry += QStringLiteral(".G") + glas;
        entry += QStringLiteral(".T") + sphTor;
        if (!einMehr.isEmpty()) entry += QStringLiteral(".U") + einMehr;
        entry += QStringLiteral(".M") + material;
        entries << entry;
    }
    // Codes "A" and "B" without a lens, toric, bemEgal and polycarbonate give "OA.T2.M4+OB.T2.M4".
    // Without a usable code the result is empty.
    return entries.join(QLatin1Char('+'));
}

// Code "7" with entry "OA.T2.M4" gives "7=Y7.OA.T2.M4".
QString TDesiCorvellaXfdfFieldmapper::ControlLine(const QString &aSteuercode, const QString &aEntry) {
    return aSteuercode + QStringLiteral("=Y") + aSteuercode + QLatin1Char('.') + aEntry;
}

void TDesiCorvellaXfdfFieldmapper::PrepareList(TStringList &aStrings) {
    // Emptied first, so the rules set below hold for every line added later.
    aStrings.Clear();
    aStrings.SetCaseSensitive(false);
    aStrings.SetDuplicates(TDuplicates::dupIgnore);
    aStrings.SetSorted(true);
}

void TDesiCorvellaXfdfFieldmapper::SaveToFile(const TStringList &aStrings, const QString &aFileName) {
    bool ok = true;
    // Converted completely in memory, so an unmappable character raises before the file is
    // touched.
    const QByteArray bytes = StringToCp1252(aStrings.Text(), &ok);
    if (!ok)
        throw Exception(QStringLiteral("Die Steuerdaten enthalten Zeichen, die in Windows-1252 nicht vorkommen; "
                                       "die Datei wurde nicht geschrieben:\r\n") +
                        aFileName);
    try {
        jxWriteFileWhole(aFileName, bytes);
    } catch (const EjxFileWriteError &e) {
        throw Exception(QStringLiteral("Die Exportdatei kann nicht geschrieben werden:\r\n") + aFileName +
                        QStringLiteral("\r\n") + e.Details());
    }
}

void TDesiCorvellaXfdfFieldmapper::SteuerdatenFromDrawItem(TPmxDrawItem *aItem, TStringList &aStrings) {
    const auto *data = jx_cast<TPmxDIVSKData>(aItem);
    if (!data || data->Steuercode().isEmpty()) return;
    QStringList codes;
    // Slots count from 1; blank ones are passed on and skipped by the entry builders.
    for (int nr = 1; nr <= 5; ++nr) codes << data->GetZuschlagCode(nr);
    const QString glas = data->Glascode();
    // Material and sph/toric matter only on the option path. A lens entry from here never has an
    // ".l" part, as the extra number is 0.
    const QString entry =
        glas.trimmed().isEmpty() || data->IsGlasOhneSphCylDm()
            ? OptionEntry(codes, glas, data->Zuschlagmaterial(), data->ZuschlagEinMehrstaerken(), data->SphTor())
            : GlasEntry(glas, data->DmSf6String(), data->PreisgruppeSphInt(), data->PreisgruppeCylInt(), 0, codes);
    aStrings.Add(ControlLine(data->Steuercode(), entry));
}

void TDesiCorvellaXfdfFieldmapper::SteuerdatenToStringsFromPmxCont(TPmxContainer *aPmxContainer,
                                                                   TStringList &aStrings) {
    // A missing container ends the whole run; lines added before it stay in the list.
    if (!aPmxContainer) Raise(QStringLiteral("SteuerdatenToStringsFromPmxCont"), QStringLiteral("aPmxContainer = NIL"));
    for (int i = 0; i < aPmxContainer->DrawItemCount(); ++i)
        SteuerdatenFromDrawItem(aPmxContainer->DrawItemByIndex(i), aStrings);
}

void TDesiCorvellaXfdfFieldmapper::SteuerdatenToStringsFromSeitenliste(const TVsk6DesiSeitenListe &aSeitenliste,
                                                                       TStringList &aStrings) {
    // Once, ahead of the loop: preparing clears the list and would drop the lines of earlier
    // pages.
    PrepareList(aStrings);
    for (int i = 0; i < aSeitenliste.Count(); ++i)
        SteuerdatenToStringsFromPmxCont(aSeitenliste.ContObjectByIndex(i), aStrings);
}
