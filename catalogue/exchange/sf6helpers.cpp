/*
 * Turns SF6 field values into catalogue data: prism or cylinder codes are recognised, price
 * designations named, numbered information rows merged into one text, and priorities mapped to
 * enum values. Results go straight into the object passed in.
 */
#include "catalogue/exchange/sf6helpers.h"

#include "catalogue/model/info.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/object.h"

#include <QRegularExpression>

bool IsPrismaCylinderCode(const QString &aCode) { return vsk6IsPrismaOderZylinderCode(aCode.trimmed()); }

void SetBezeichnungFromPreisfeldTyp(Tvsk6DataPreisbezeichnung &aPreisbezeichnung, Tvsk6PreisFeldTyp aTyp) {
    const QString text = vsk6PreisFeldTypNameFromTyp(aTyp);
    const auto *liste = jx_cast<Tvsk6DataPreisbezeichnungsliste>(aPreisbezeichnung.Parent());
    auto taken = [&](const QString &aName) {
        if (!liste) return false;
        for (int i = 0; i < liste->Count(); ++i) {
            const Tvsk6DataPreisbezeichnung *other = liste->PreisbezeichnungObjectByIndex(i);
            // Skips the designation itself, so naming it again does not count its own name as
            // taken.
            if (other != &aPreisbezeichnung && other->GetBezeichnung(1).compare(aName, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    QString name = text;
    // With "X" and "X (2)" taken, the result is "X (3)"; without a parent list the plain text
    // stays.
    for (int n = 2; taken(name); ++n) name = text + QStringLiteral(" (") + QString::number(n) + u')';
    aPreisbezeichnung.SetBezeichnung(1, name);
}

QStringList InfoZeilen(const QString &aText) {
    // Splitting an empty text would yield one empty row instead of none.
    if (aText.isEmpty()) return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return aText.split(breaks);
}

void SetInfoZeile(Tvsk6DataInfo &aInfo, Tvsk6InformationFieldType aTyp, int aZeilenNr, const QString &aZeile) {
    if (aZeilenNr < 1 || aZeilenNr > 999) return;
    QStringList zeilen = InfoZeilen(aInfo.GetInfotext(1, aTyp));
    while (zeilen.size() < aZeilenNr) zeilen.append(QString());
    // Row 3 written to a one-row text leaves row 2 empty, so rows may arrive in any order.
    zeilen[aZeilenNr - 1] = aZeile;
    aInfo.SetInfotext(1, aTyp, zeilen.join(QStringLiteral("\r\n")));
}

TvskxOrderOptionsSf6PrioEnum Sf6PrioFromPrioritaet(int aPrioritaet) {
    switch (aPrioritaet) {
    case 1: return oopTelFaxMuss;
    case 5: return oopTelFaxDFUEMuss;
    case 6: return oopDFUEMuss;
    case 8: return oopTelFaxDFUEKann;
    default: return oopNone;
    }
}
