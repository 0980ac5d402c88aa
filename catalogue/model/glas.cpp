#include "catalogue/model/glas.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"

Tvsk6DataGlas::Tvsk6DataGlas(const TVskxCreate &aCreate) : Tvsk6DataProdukt(aCreate) {
    const bool ids = aCreate.CreateObjectId();
    fOrderOptionsSf6 = NewPart<Tvsk6DataOrderOptionsSf6>(ids);
    fOrderOptionsRK7 = NewPart<TvskxDataOrderOptionAssignment>(ids);
    fOrderOptionRanges = NewPart<TvskxDataOrderOptionRangeAssignment>(ids);
    fOrderOptions = std::make_unique<Tvsk6DataOrderOptionsSf6Rk7>(fOrderOptionsSf6.get(), fOrderOptionsRK7.get(),
                                                                 fOrderOptionRanges.get());
}

Tvsk6DataGlasliste *Tvsk6DataGlas::ParentGlasliste() const { return jx_cast<Tvsk6DataGlasliste>(Parent()); }

Tvsk6DataLieferbareCodes &Tvsk6DataGlas::LieferbarkeitIn(const Tvsk6DataLieferbarkeitsGruppe &aGruppe) const {
    return aGruppe.LieferbareGlaeser();
}

Tvsk6DataLieferbareCodes &Tvsk6DataGlas::LieferbarkeitIn(const Tvsk6DataAdresse &aAdresse) const {
    return aAdresse.LieferbareGlaeserLokal();
}

const TVskxFieldTable &Tvsk6DataGlas::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VSKX_BEZ_FIELDS(&Tvsk6DataGlas::fEDVCode, "EDV"),
                                           VSKX_BEZ_LK_FIELDS(&Tvsk6DataGlas::fBezeichnung, blkLang, "B"),
                                           VSKX_BEZ_LK_FIELDS(&Tvsk6DataGlas::fBezeichnung, blkKurz, "KB"),
                                           VskxChild<&Tvsk6DataGlas::fInfo>("DINFO"),
                                           VskxChild<&Tvsk6DataGlas::fOrderOptionsSf6>("OROP"),
                                           VskxChild<&Tvsk6DataGlas::fOrderOptionsRK7>("OOIDS"),
                                       });
    return table;
}

QString Tvsk6DataGlas::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("Glas ") + GetBezeichnung(1, blkLang) +
                                                        QLatin1Char('(') + GetEDVCode(1) + QLatin1Char(')'));
}

// ---------------------------------------------------------------- list

Tvsk6DataGlas *Tvsk6DataGlasliste::GlasObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const {
    const QString code = TrimRightBlanks(aEdvCode);
    if (code.isEmpty()) return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetEDVCode(aBezeichnungsNr), code)) return Items(i);
    return nullptr;
}

void Tvsk6DataGlasliste::AlleGlasEdvCodesToStrings(QStringList &aStrings) const {
    aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataGlasliste::GlasEdvCodesFromGlasnamen(const QStringList &aGlasnamen, QStringList &aEdvCodes) const {
    aEdvCodes.clear();
    for (int i = 0; i < Count(); ++i)
        if (ContainsTextAscii(aGlasnamen, Items(i)->GetBezeichnung(1, blkLang))) aEdvCodes.append(Items(i)->GetEDVCode(1));
}

void Tvsk6DataGlasliste::GlasnamenFromEdvCodes(const QStringList &aEdvCodes, QStringList &aGlasnamen,
                                               TBezeichnungLangKurz aLangKurz, bool aSorted) const {
    QStringList names;
    if (aSorted) {
        for (int i = 0; i < Count(); ++i)
            if (ContainsTextAscii(aEdvCodes, Items(i)->GetEDVCode(1))) names.append(Items(i)->GetBezeichnung(1, aLangKurz));
    } else {
        for (const QString &code : aEdvCodes) {
            const Tvsk6DataGlas *glas = GlasObjectByEdvCode(code, 1);
            names.append(glas ? glas->GetBezeichnung(1, aLangKurz) : QString());
        }
    }
    aGlasnamen = names;
}
