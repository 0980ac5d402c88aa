#pragma once
// The reserved words through which text items show the values the electronic
// price list fills in (name, address, customer number, premium-print data).
// Their ordinals index the reserved values of the variable list.

#include "foundation/stringlist.h"

#include <QString>

enum TVsk6DesignerVariableReservierteWoerterType : int {
    gdrwNichtDefiniert = 0,
    gdrwName,
    gdrwStrasse,
    gdrwPlz,
    gdrwOrt,
    gdrwKdNr,
    gdrwAnsprechpartner,
    gdrwTelefon,
    gdrwFax,
    gdrwEmail,
    gdrwUstId,
    gdrwPremiumdruckLieferadresseName,
    gdrwPremiumdruckLieferadresseStrasse,
    gdrwPremiumdruckLieferadressePlz,
    gdrwPremiumdruckLieferadresseOrt,
    gdrwPremiumdruckRechnungsadresseName,
    gdrwPremiumdruckRechnungsadresseStrasse,
    gdrwPremiumdruckRechnungsadressePlz,
    gdrwPremiumdruckRechnungsadresseOrt,
    gdrwPremiumdruckBestellmenge,
    gdrwPremiumdruckKapitel,
    gdrwPremiumdruckKapitelNr,
    gdrwPremiumdruckGutscheincode,
    gdrwPremiumdruckRechnungsbetrag,
    gdrwPremiumdruckRechnungsbetragAbzGutschrift,
    gdrwPremiumdruckBestelldatum,
    gdrwPremiumdruckPDFBestellung,
};

constexpr int kReservedWordCount = 27;

class TVsk6DesignerVariableReservierteWoerter {
public:
    // The display text; raises the case error for a value outside the table.
    static QString StringFromType(TVsk6DesignerVariableReservierteWoerterType aType);
    // The identifier stored in data fields; raises the case error outside the table.
    static QString IdFromType(TVsk6DesignerVariableReservierteWoerterType aType);
    // The enumeration value's name ("gdrwName"); raises the case error outside the table.
    static QString TypeNameFromType(TVsk6DesignerVariableReservierteWoerterType aType);
    // Display text compared without regard to case, the last match; gdrwNichtDefiniert when none.
    static TVsk6DesignerVariableReservierteWoerterType TypeFromString(const QString &aText);
    // Identifier compared without regard to case; gdrwNichtDefiniert when none.
    static TVsk6DesignerVariableReservierteWoerterType TypeFromId(const QString &aText);
    // The 27 display texts in table order (the first one empty).
    static void StringsToList(TStrings &aList);
};
