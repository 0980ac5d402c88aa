#include "catalogue/model/beschichtung.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"

Tvsk6DataBeschichtung::Tvsk6DataBeschichtung(const TVskxCreate &aCreate) : Tvsk6DataProdukt(aCreate) {
    const bool ids = aCreate.CreateObjectId();
    fOrderOptionsSf6 = NewPart<Tvsk6DataOrderOptionsSf6>(ids);
    fOrderOptionsRK7 = NewPart<TvskxDataOrderOptionAssignment>(ids);
    fOrderOptionRanges = NewPart<TvskxDataOrderOptionRangeAssignment>(ids);
    fOrderOptions = std::make_unique<Tvsk6DataOrderOptionsSf6Rk7>(fOrderOptionsSf6.get(), fOrderOptionsRK7.get(),
                                                                 fOrderOptionRanges.get());
}

Tvsk6DataBeschichtungsliste *Tvsk6DataBeschichtung::ParentBeschichtungsliste() const {
    return jx_cast<Tvsk6DataBeschichtungsliste>(Parent());
}

Tvsk6DataLieferbareCodes &Tvsk6DataBeschichtung::LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const {
    return aGruppe.LieferbareBeschichtungen();
}

Tvsk6DataLieferbareCodes &Tvsk6DataBeschichtung::LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const {
    return aAdresse.LieferbareBeschichtungenLokal();
}

const TVskxFieldTable &Tvsk6DataBeschichtung::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VSKX_BEZ_FIELDS(&Tvsk6DataBeschichtung::fEDVCode, "EDV"),
                                           VSKX_BEZ_LK_FIELDS(&Tvsk6DataBeschichtung::fBezeichnung, blkLang, "B"),
                                           VSKX_BEZ_LK_FIELDS(&Tvsk6DataBeschichtung::fBezeichnung, blkKurz, "KB"),
                                           VskxChild<&Tvsk6DataBeschichtung::fInfo>("DINFO"),
                                           VskxChild<&Tvsk6DataBeschichtung::fOrderOptionsSf6>("OROP"),
                                           VskxChild<&Tvsk6DataBeschichtung::fOrderOptionsRK7>("OOIDS"),
                                       });
    return table;
}

QString Tvsk6DataBeschichtung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("Beschichtung ") + GetBezeichnung(1, blkLang) +
                                                        QLatin1Char('(') + GetEDVCode(1) + QLatin1Char(')'));
}

// ---------------------------------------------------------------- list

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungsliste::BeschichtungsObjectByEdvCode(const QString &aEdvCode,
                                                                                 int aBezeichnungsNr) const {
    const QString code = TrimRightBlanks(aEdvCode);
    if (code.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetEDVCode(aBezeichnungsNr), code)) return Items(i);
    return nullptr;
}

void Tvsk6DataBeschichtungsliste::AlleBeschichtungsEdvCodesToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataBeschichtungsliste::BeschichtungsEdvCodesFromNamen(const QStringList &aBeschichtungsnamen,
                                                                 QStringList &aEdvCodes) const {
    aEdvCodes.clear();
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aBeschichtungsnamen, Items(i)->GetBezeichnung(1, blkLang)))
            aEdvCodes.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataBeschichtungsliste::BeschichtungsnamenFromEdvCodes(const QStringList &aEdvCodes,
                                                                 QStringList &aBeschichtungsnamen) const {
    QStringList names;
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aEdvCodes, Items(i)->GetEDVCode(1))) names.append(Items(i)->GetBezeichnung(1, blkLang));
    aBeschichtungsnamen = names;
}
