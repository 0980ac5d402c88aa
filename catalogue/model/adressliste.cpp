/*
 * Finds the manufacturer addresses of a catalogue by key, name or combined name, lists their texts
 * and proposes unused sub-names and subcodes. The look-ups walk the list from the front and return
 * the first match, so among duplicates the earlier address wins. The conversions between key and
 * name build on these look-ups and give an empty text for an unknown entry. The NextFree methods
 * repeat a look-up with new candidates until nothing is found.
 */
#include "catalogue/model/adressliste.h"

#include "foundation/stringlist.h"

#include <QScopeGuard>

#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {
// One separator for building and for comparing: AdresseObjectByNameSubname finds a text taken from
// HerstellernameSubnameToStrings because both join with it.
const QString kNameTrenner = QStringLiteral(" - ");
}

void Tvsk6DataAdressliste::ClearData(bool InitData) {
    TVskxObjectList::ClearData(InitData);
    fPreisdefinitionCylinderPlus = true;
}

QString Tvsk6DataAdressliste::FirstAdresseCodeSubcodeLand() const {
    const Tvsk6DataAdresse *adresse = FirstAdresseObject();
    return adresse ? adresse->AdresseEdvCodeSubcodeLand() : QString();
}

Tvsk6DataAdresse *Tvsk6DataAdressliste::AdresseObjectByEdvCode(const QString &aEdvCode, const QString &aEdvSubCode,
                                                               const QString &aLand) const {
    // Trailing blanks are cut from these two arguments, not from the stored values and not from
    // aLand. A fixed-width subcode "12 " thus finds an address stored with "12".
    const QString code = TrimRightBlanks(aEdvCode);
    const QString subcode = TrimRightBlanks(aEdvSubCode);
    for (int i = 0; i < Count(); ++i) {
        Tvsk6DataAdresse *adresse = Items(i);
        if (SameTextAscii(adresse->HerstellerCode(), code) && SameTextAscii(adresse->HerstellerSubCode(), subcode) &&
            SameTextAscii(adresse->Land(), aLand))
            return adresse;
    }
    return nullptr;
}

Tvsk6DataAdresse *Tvsk6DataAdressliste::AdresseObjectByEdvCodeSubcodeLand(const QString &aEdvCodeSubcodeLand,
                                                                          const QString &aTrenner) const {
    if (!aTrenner.isEmpty())
        return AdresseObjectByEdvCode(StrToken(aEdvCodeSubcodeLand, aTrenner, 1),
                                      StrToken(aEdvCodeSubcodeLand, aTrenner, 2),
                                      StrToken(aEdvCodeSubcodeLand, aTrenner, 3));
    // "ABC12 DE" splits into "ABC", "12 " and "DE"; AdresseObjectByEdvCode cuts the blank. mid
    // past the end gives an empty text, so a short key such as "ABC" searches for an empty subcode
    // and country instead of failing.
    return AdresseObjectByEdvCode(aEdvCodeSubcodeLand.mid(0, 3), aEdvCodeSubcodeLand.mid(3, 3),
                                  aEdvCodeSubcodeLand.mid(6, 2));
}

Tvsk6DataAdresse *Tvsk6DataAdressliste::AdresseObjectByAdressCode(const TvskxAdressCodeRec &aAdressCode) const {
    // An empty key finds nothing, even if the list holds an address whose key is empty too.
    if (aAdressCode.IsEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->AdressCodeRec().IsSame(aAdressCode)) return Items(i);
    return nullptr;
}

void Tvsk6DataAdressliste::HerstellernameKombiniertToStrings(THerstellernameKombiType aHerstellernameKombiType,
                                                             const TExportgruppeTypeSet &aExportgruppeZeigen,
                                                             TStringList &aStrings) const {
    aStrings.BeginUpdate();
    // The guard runs EndUpdate also when building a name or adding an entry throws, so the update
    // bracket is closed on every way out.
    const auto endUpdate = qScopeGuard([&] { aStrings.EndUpdate(); });
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        aStrings.AddObject(Items(i)->HerstellerNameKombiniert(aHerstellernameKombiType, aExportgruppeZeigen, kNameTrenner),
                           Items(i));
}

void Tvsk6DataAdressliste::HerstellernameKombiniertToStrings(THerstellernameKombiType aHerstellernameKombiType,
                                                             TStringList &aStrings) const {
    HerstellernameKombiniertToStrings(aHerstellernameKombiType, TExportgruppeTypeSet(), aStrings);
}

QStringList Tvsk6DataAdressliste::HerstellernameKombiniertAsArray(THerstellernameKombiType aHerstellernameKombiType,
                                                                  const TExportgruppeTypeSet &aExportgruppeZeigen) const {
    QStringList names;
    for (int i = 0; i < Count(); ++i)
        names.append(Items(i)->HerstellerNameKombiniert(aHerstellernameKombiType, aExportgruppeZeigen, kNameTrenner));
    return names;
}

Tvsk6DataAdresse *Tvsk6DataAdressliste::AdresseObjectByHerstellernameKombiniert(
    THerstellernameKombiType aHerstellernameKombiType, const QString &aHerstellerNameKombiniert) const {
    // The names compared here are built without export groups, so a text from a list filled with
    // export groups may not be found.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->HerstellerNameKombiniert(aHerstellernameKombiType, kNameTrenner),
                          aHerstellerNameKombiniert))
            return Items(i);
    return nullptr;
}

Tvsk6DataAdresse *Tvsk6DataAdressliste::AdresseObjectByNameSubname(const QString &aHerstellerNameSubname) const {
    // The joined text can be ambiguous: "A" with "B - C" and "A - B" with "C" both read "A - B -
    // C", and the first in the list is returned. The overload with two arguments compares the
    // parts separately and avoids this.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->HerstellerNameSubName(kNameTrenner), aHerstellerNameSubname)) return Items(i);
    return nullptr;
}

Tvsk6DataAdresse *Tvsk6DataAdressliste::AdresseObjectByNameSubname(const QString &aHerstellerName,
                                                                   const QString &aHerstellerSubName) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->Herstellername(), aHerstellerName) &&
            SameTextAscii(Items(i)->HerstellerSubname(), aHerstellerSubName))
            return Items(i);
    return nullptr;
}

QString Tvsk6DataAdressliste::AdresseEdvCodeSubCodeLandByNameSubname(const QString &aNameSubname) const {
    const Tvsk6DataAdresse *adresse = AdresseObjectByNameSubname(aNameSubname);
    return adresse ? adresse->AdresseEdvCodeSubcodeLand() : QString();
}

void Tvsk6DataAdressliste::AdresseEdvCodeSubCodeLandByNameSubname(QStringList &aEdvCodeSubcodeLand,
                                                                  const QStringList &aNameSubname) const {
    // The result runs parallel to the input: three names give three entries. It is emptied before
    // the input is read, so the two arguments must be different lists.
    aEdvCodeSubcodeLand.clear();
    for (const QString &name : aNameSubname) aEdvCodeSubcodeLand.append(AdresseEdvCodeSubCodeLandByNameSubname(name));
}

QString Tvsk6DataAdressliste::HerstellerNameSubnameByEdvCodeSubCodeLand(const QString &aEdvCodeSubcodeLand) const {
    const Tvsk6DataAdresse *adresse = AdresseObjectByEdvCodeSubcodeLand(aEdvCodeSubcodeLand);
    return adresse ? adresse->HerstellerNameSubName(kNameTrenner) : QString();
}

void Tvsk6DataAdressliste::HerstellerNameSubnameByEdvCodeSubCodeLand(QStringList &aNameSubname,
                                                                     const QStringList &aEdvCodeSubcodeLand) const {
    // Emptied before the keys are read, so here too the two arguments must be different lists.
    aNameSubname.clear();
    for (const QString &key : aEdvCodeSubcodeLand) aNameSubname.append(HerstellerNameSubnameByEdvCodeSubCodeLand(key));
}

void Tvsk6DataAdressliste::HerstellernameSubnameToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->HerstellerNameSubName(kNameTrenner));
}

void Tvsk6DataAdressliste::AdresseEdvCodeSubCodeLandToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->AdresseEdvCodeSubcodeLand());
}

QString Tvsk6DataAdressliste::NextFreeSubname(const QString &aHerstellername,
                                              const QString &aHerstellerSubname) const {
    QString candidate = aHerstellerSubname;
    // The number is put behind the given sub-name, not behind the last candidate: with "Nord" and
    // "Nord(1)" taken the result is "Nord(2)". Each taken candidate belongs to another address, so
    // at most Count() + 1 look-ups are needed.
    for (int n = 1; AdresseObjectByNameSubname(aHerstellername, candidate); ++n)
        candidate = aHerstellerSubname + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    return candidate;
}

QString Tvsk6DataAdressliste::NextFreeSubcode(const QString &aHerstellerCode, const QString &aHerstellerSubCode,
                                              const QString &aLand) const {
    QString candidate = aHerstellerSubCode;
    for (int n = 1; AdresseObjectByEdvCode(aHerstellerCode, candidate, aLand); ++n) {
        candidate = aHerstellerSubCode + QString::number(n);
        // Checked before the candidate is looked up: "A" can run up to "A99", then "A100" raises.
        // A taken subcode of three characters raises at the first try. A subcode that is free from
        // the start is returned without a length check.
        if (candidate.size() > 3)
            RaiseJxError(QStringLiteral("Tvsk6DataAdressliste.NextFreeSubcode"),
                         QStringLiteral("Nicht mehr als 3 Zeichen für Subcode möglich: ") + candidate);
    }
    return candidate;
}

void Tvsk6DataAdressliste::PushLieferbareGlaeserMitExportgruppenupdateLocked(const QString &aAdresseEdvCodeSubcodeLand,
                                                                            bool aValue) {
    // Push and Pop each look the address up anew, so both need the same key and the address must
    // keep it in between; otherwise Pop misses the address that was pushed.
    if (Tvsk6DataAdresse *adresse = AdresseObjectByEdvCodeSubcodeLand(aAdresseEdvCodeSubcodeLand))
        adresse->PushLieferbareGlaeserMitExportgruppenupdateLocked(aValue);
}

void Tvsk6DataAdressliste::PopLieferbareGlaeserMitExportgruppenupdateLocked(const QString &aAdresseEdvCodeSubcodeLand) {
    if (Tvsk6DataAdresse *adresse = AdresseObjectByEdvCodeSubcodeLand(aAdresseEdvCodeSubcodeLand))
        adresse->PopLieferbareGlaeserMitExportgruppenupdateLocked();
}
