/*
 * Maps each reserved word between its ordinal, its enumerator name, its display text and its
 * identifier through one constant table. Conversions from a type go through a range-checked lookup
 * that raises for a value outside the table, while searches by text or identifier scan the table
 * and fall back to gdrwNichtDefiniert. The ordinal is the table index, so the enumeration, the
 * rows and kReservedWordCount have to change together.
 */
#include "designer/reservedwords.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {

struct TReservedWord {
    const char *TypeName;
    const char *Text;
    const char *Id;
};

// Row order must equal the enumeration order, since the type is used directly as the index:
// gdrwOrt is 4 and its row is the fifth. Rows beyond kReservedWordCount fail to compile, but
// missing ones would be filled with null pointers.
constexpr TReservedWord kWords[kReservedWordCount] = {
    {"gdrwNichtDefiniert", "", ""},
    {"gdrwName", "el. Preisliste - Name", "evskName"},
    {"gdrwStrasse", "el. Preisliste - Strasse", "evskStrasse"},
    {"gdrwPlz", "el. Preisliste - Plz", "evskPlz"},
    {"gdrwOrt", "el. Preisliste - Ort", "evskOrt"},
    {"gdrwKdNr", "el. Preisliste - KdNR", "evskKdNR"},
    {"gdrwAnsprechpartner", "el. Preisliste - Ansprechpartner", "evskAnsprechpartner"},
    {"gdrwTelefon", "el. Preisliste - Telefon", "evskTelefon"},
    {"gdrwFax", "el. Preisliste - Fax", "evskFax"},
    {"gdrwEmail", "el. Preisliste - E-Mail", "evskEMail"},
    {"gdrwUstId", "el. Preisliste - Ust.-Id", "evskUstId"},
    {"gdrwPremiumdruckLieferadresseName", "el. Preisliste - Premiumdruck Lieferadresse Name",
     "evskPremiumdruckLieferadresseName"},
    {"gdrwPremiumdruckLieferadresseStrasse", "el. Preisliste - Premiumdruck Lieferadresse Strasse",
     "evskPremiumdruckLieferadresseStrasse"},
    {"gdrwPremiumdruckLieferadressePlz", "el. Preisliste - Premiumdruck Lieferadresse Plz",
     "evskPremiumdruckLieferadressePlz"},
    {"gdrwPremiumdruckLieferadresseOrt", "el. Preisliste - Premiumdruck Lieferadresse Ort",
     "evskPremiumdruckLieferadresseOrt"},
    {"gdrwPremiumdruckRechnungsadresseName", "el. Preisliste - Premiumdruck Rechnungsadresse Name",
     "evskPremiumdruckRechnungsadresseName"},
    {"gdrwPremiumdruckRechnungsadresseStrasse", "el. Preisliste - Premiumdruck Rechnungsadresse Strasse",
     "evskPremiumdruckRechnungsadresseStrasse"},
    {"gdrwPremiumdruckRechnungsadressePlz", "el. Preisliste - Premiumdruck Rechnungsadresse Plz",
     "evskPremiumdruckRechnungsadressePlz"},
    {"gdrwPremiumdruckRechnungsadresseOrt", "el. Preisliste - Premiumdruck Rechnungsadresse Ort",
     "evskPremiumdruckRechnungsadresseOrt"},
    {"gdrwPremiumdruckBestellmenge", "el. Preisliste - Premiumdruck Bestellmenge", "evskPremiumdruckBestellmenge"},
    {"gdrwPremiumdruckKapitel", "el. Preisliste - Premiumdruck Kapitel", "evskPremiumdruckKapitel"},
    {"gdrwPremiumdruckKapitelNr", "el. Preisliste - Premiumdruck Kapitelnummer", "evskPremiumdruckKapitelNR"},
    {"gdrwPremiumdruckGutscheincode", "el. Preisliste - Premiumdruck Gutscheincode",
     "evskPremiumdruckGutscheincode"},
    {"gdrwPremiumdruckRechnungsbetrag", "el. Preisliste - Premiumdruck Rechnungsbetrag",
     "evskPremiumdruckRechnungsbetrag"},
    {"gdrwPremiumdruckRechnungsbetragAbzGutschrift", "el. Preisliste - Premiumdruck Rechnungsbetrag abz. Gutschrift",
     "evskPremiumdruckRechnungsbetragAbzGutschrift"},
    {"gdrwPremiumdruckBestelldatum", "el. Preisliste - Premiumdruck Bestelldatum", "evskPremiumdruckBestelldatum"},
    {"gdrwPremiumdruckPDFBestellung", "el. Preisliste - PDF-Bestellung", "evskPremiumdruckPdfBestellung"},
};

// aWhere is the name of the calling method and only goes into the location text of the error.
const TReservedWord &WordOf(TVsk6DesignerVariableReservierteWoerterType aType, const char *aWhere) {
    const int index = static_cast<int>(aType);
    // An enumeration variable can hold a number that has no enumerator, for example after a cast
    // from int, so both ends are checked before indexing.
    if (index < 0 || index >= kReservedWordCount)
        RaiseCaseNotHandled(QStringLiteral("TVsk6DesignerVariableReservierteWoerter.") + QLatin1String(aWhere),
                            QStringLiteral("aType"));
    return kWords[index];
}

} // namespace

QString TVsk6DesignerVariableReservierteWoerter::StringFromType(TVsk6DesignerVariableReservierteWoerterType aType) {
    return QString::fromUtf8(WordOf(aType, "StringFromType").Text);
}

QString TVsk6DesignerVariableReservierteWoerter::IdFromType(TVsk6DesignerVariableReservierteWoerterType aType) {
    return QString::fromUtf8(WordOf(aType, "IdFromType").Id);
}

QString TVsk6DesignerVariableReservierteWoerter::TypeNameFromType(TVsk6DesignerVariableReservierteWoerterType aType) {
    return QString::fromUtf8(WordOf(aType, "TypeNameFromType").TypeName);
}

TVsk6DesignerVariableReservierteWoerterType
TVsk6DesignerVariableReservierteWoerter::TypeFromString(const QString &aText) {
    int result = gdrwNichtDefiniert;
    // The loop has no early exit, which is what makes the highest matching ordinal win. An empty
    // text matches row 0 and so gives gdrwNichtDefiniert, like an unknown one.
    for (int i = 0; i < kReservedWordCount; ++i)
        if (SameTextAscii(aText, QString::fromUtf8(kWords[i].Text))) result = i;
    return static_cast<TVsk6DesignerVariableReservierteWoerterType>(result);
}

TVsk6DesignerVariableReservierteWoerterType TVsk6DesignerVariableReservierteWoerter::TypeFromId(const QString &aText) {
    // An empty identifier matches row 0 at once and gives the same result as an unknown one.
    // Callers use that result to tell a variable id such as "12" from a reserved word.
    for (int i = 0; i < kReservedWordCount; ++i)
        if (SameTextAscii(aText, QLatin1String(kWords[i].Id)))
            return static_cast<TVsk6DesignerVariableReservierteWoerterType>(i);
    return gdrwNichtDefiniert;
}

void TVsk6DesignerVariableReservierteWoerter::StringsToList(TStrings &aList) {
    aList.BeginUpdate();
    // Clearing first keeps the position of a text in an unsorted list equal to its ordinal, so a
    // selected index can be cast back to the type.
    aList.Clear();
    for (const TReservedWord &word : kWords) aList.Add(QString::fromUtf8(word.Text));
    aList.EndUpdate();
}
