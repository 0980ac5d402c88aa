#include "catalogue/model/beschichtungspreis.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/produktliste.h"
#include "catalogue/model/vskxenumfields.h"

#include "foundation/exceptions.h"

Tvsk6DataBeschichtungspreis::Tvsk6DataBeschichtungspreis(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fLokaleFormel = NewPart<Tvsk6DataFormelLokalBeschichtung>(aCreate.CreateObjectId());
}

void Tvsk6DataBeschichtungspreis::CheckRK7MatchingGuid(const QString &aValue) {
    if (SameTextAscii(aValue, MatchingGuidRK7Auto()))
        RaiseJxError(QStringLiteral("Tvsk6DataBeschichtungspreis.SetRK7MatchingGuid"),
                     QStringLiteral("Einem Beschichtungspreis darf niemals MatchingGuidRK7Auto zugewiesen werden"));
}

void Tvsk6DataBeschichtungspreis::SetRK7MatchingGuid(const QString &aValue) {
    CheckRK7MatchingGuid(aValue);
    fRK7MatchingGuid = aValue;
}

Tvsk6Material Tvsk6DataBeschichtungspreis::GetSf6Material() const {
    if (!fSf6SonderPreisGlasEDV.isEmpty())
        if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
            if (const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(fSf6SonderPreisGlasEDV, 1))
                return glas->Material();
    return fSf6Material;
}

Tvsk6BeschichtungEinMehr Tvsk6DataBeschichtungspreis::GetSf6Mehrstaerken() const {
    return fSf6SonderPreisGlasEDV.isEmpty() ? fSf6Mehrstaerken : bemEgal;
}

Tvsk6DataBeschichtungspreisListe *Tvsk6DataBeschichtungspreis::ParentBeschichtungsPreisliste() const {
    return jx_cast<Tvsk6DataBeschichtungspreisListe>(Parent());
}

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungspreis::ParentBeschichtung() const {
    const Tvsk6DataBeschichtungspreisListe *liste = ParentBeschichtungsPreisliste();
    return liste ? liste->ParentBeschichtung() : nullptr;
}

TvskxBeschichtungsPreisSf6Prop Tvsk6DataBeschichtungspreis::Sf6PreisSf6Prop() const {
    return TvskxBeschichtungsPreisSf6Prop::create(GetSf6Material(), fSf6SphaerischTorisch, GetSf6Mehrstaerken(),
                                                  fSf6SonderPreisGlasEDV);
}

QString Tvsk6DataBeschichtungspreis::DictString(const QString &aRK7MatchingGuid,
                                                const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId) {
    const QString id = QString::number(aPreisbezeichnungsId);
    if (!aRK7MatchingGuid.isEmpty()) return id + QLatin1Char('A') + aRK7MatchingGuid;
    return id + QLatin1Char('B') + aKey.DictStríng();
}

bool Tvsk6DataBeschichtungspreis::IsMatch(const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey,
                                          int aPreisbezeichnungsId) const {
    if (fPreisBezeichnungsID != aPreisbezeichnungsId) return false;
    if (!aRK7MatchingGuid.isEmpty()) return SameTextAscii(fRK7MatchingGuid, aRK7MatchingGuid);
    if (!aKey.SonderPreisGlasEDV.isEmpty()) return SameTextAscii(aKey.SonderPreisGlasEDV, fSf6SonderPreisGlasEDV);
    return fSf6SonderPreisGlasEDV.isEmpty() && fSf6SphaerischTorisch == aKey.SphTor &&
           GetSf6Material() == aKey.Material && GetSf6Mehrstaerken() == aKey.EinMehr;
}

void Tvsk6DataBeschichtungspreis::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fSf6SphaerischTorisch = bstEgal;
    fSf6Material = emegal;
    fSf6Mehrstaerken = bemEgal;
    fSf6SonderPreisGlasEDV.clear();
    fPreisBezeichnungsID = 0;
    fLokaleFormel->ClearData(false);
    FPreisquelle = pqtGlobaleFormel;
    fPreis = 0;
    fGlasBonusfaehig = true;
}

const TVskxFieldTable &Tvsk6DataBeschichtungspreis::XmlFields() const {
    using P = Tvsk6DataBeschichtungspreis;
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxCustom(
                "MGUID",
                [](TVskxNode &n, const QString &t) {
                    if (SameTextAscii(t, MatchingGuidRK7Auto()))
                        RaiseJxError(QStringLiteral("Tvsk6DataBeschichtungspreis.SetRK7MatchingGuid"),
                                     QStringLiteral("Dem Beschichtungspreis wurde MatchingGuidRK7Auto zugewiesen. "
                                                    "Darf nicht passieren"));
                    static_cast<P &>(n).fRK7MatchingGuid = t;
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const P &>(n).fRK7MatchingGuid, true);
                }),
            VskxText<&P::fSf6SonderPreisGlasEDV>("Edv", true),
            VskxEnum<&P::fSf6SphaerischTorisch>("ST"),
            VskxCustom(
                "MAT",
                [](TVskxNode &n, const QString &t) {
                    static_cast<P &>(n).fSf6Material = Tvsk6MaterialHelper::TypeFromIndexStr(t);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, Tvsk6MaterialHelper::IndexFromType(static_cast<const P &>(n).GetSf6Material()), false);
                }),
            VskxCustom(
                "EM",
                [](TVskxNode &n, const QString &t) {
                    static_cast<P &>(n).fSf6Mehrstaerken = Vsk6EnumTable<Tvsk6BeschichtungEinMehr>().TypFromIndex(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name,
                          Vsk6EnumTable<Tvsk6BeschichtungEinMehr>().IndexFromTyp(static_cast<const P &>(n).GetSf6Mehrstaerken()),
                          false);
                }),
            VskxInt<&P::fPreisBezeichnungsID>("PBID"),
            VskxEnum<&P::FPreisquelle>("PQ"),
            VskxFloat<&P::fPreis>("PR"),
            VskxChild<&P::fLokaleFormel>("DFBL"),
        });
    return table;
}

QString Tvsk6DataBeschichtungspreis::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    QString text = TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Beschichtungspreis) + QLatin1Char(' '));
    if (const Tvsk6DataBeschichtung *besch = ParentBeschichtung())
        text += QStringLiteral("  ") + besch->GetBezeichnung(1, blkLang) + QLatin1Char('(') + besch->GetEDVCode(1) +
                QLatin1Char(')');
    return text;
}

// ---------------------------------------------------------------- list

Tvsk6DataBeschichtung *Tvsk6DataBeschichtungspreisListe::ParentBeschichtung() const {
    return jx_cast<Tvsk6DataBeschichtung>(Parent());
}

Tvsk6DataBeschichtungspreis *Tvsk6DataBeschichtungspreisListe::GetBeschichtungspreis(
    const QString &aRK7MatchingGuid, const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId,
    bool NeuAnlegen) {
    if (aPreisbezeichnungsId == 0) return nullptr;
    if (aKey.Material == emegal && aRK7MatchingGuid.isEmpty() && aKey.SonderPreisGlasEDV.isEmpty()) return nullptr;
    const QString key = Tvsk6DataBeschichtungspreis::DictString(aRK7MatchingGuid, aKey, aPreisbezeichnungsId);
    const auto cached = fBeschichtungspreisDict.constFind(key);
    if (cached != fBeschichtungspreisDict.constEnd()) {
        if (InListRange(*cached) && Items(*cached)->IsMatch(aRK7MatchingGuid, aKey, aPreisbezeichnungsId))
            return Items(*cached);
        fBeschichtungspreisDict.remove(key);
    }
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsMatch(aRK7MatchingGuid, aKey, aPreisbezeichnungsId)) {
            fBeschichtungspreisDict.insert(key, i);
            return Items(i);
        }
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!NeuAnlegen || !ParentBeschichtung() || !root ||
        !root->Preisbezeichnungsliste().PreisbezeichnungObjectById(aPreisbezeichnungsId))
        return nullptr;
    // Refused before the row exists, so that no half-made row stays.
    Tvsk6DataBeschichtungspreis::CheckRK7MatchingGuid(aRK7MatchingGuid);
    Tvsk6DataBeschichtungspreis *preis = AddBeschichtungspreis();
    preis->SetRK7MatchingGuid(aRK7MatchingGuid);
    preis->SetPreisBezeichnungsID(aPreisbezeichnungsId);
    preis->SetSf6SphaerischTorisch(aKey.SphTor);
    preis->SetSf6Mehrstaerken(aKey.EinMehr);
    preis->SetSf6Material(aKey.Material);
    preis->SetSf6SonderPreisGlasEDV(aKey.SonderPreisGlasEDV);
    fBeschichtungspreisDict.insert(key, Count() - 1);
    return preis;
}

Tvsk6DataBeschichtungspreis *Tvsk6DataBeschichtungspreisListe::GetSf6BeschichtungsSonderpreis(
    const QString &aSonderPreisGlasEDV, int aPreisbezeichnungsId, bool NeuAnlegen) {
    return GetBeschichtungspreis(QString(),
                                 TvskxBeschichtungsPreisSf6Prop::create(emegal, bstEgal, bemEgal, aSonderPreisGlasEDV),
                                 aPreisbezeichnungsId, NeuAnlegen);
}

bool Tvsk6DataBeschichtungspreisListe::AddPreiseFromBeschichtungspreisliste(
    const Tvsk6DataBeschichtungspreisListe &SourceBeschichtungspreisListe) {
    for (int i = 0; i < SourceBeschichtungspreisListe.Count(); ++i) {
        const Tvsk6DataBeschichtungspreis *quelle = SourceBeschichtungspreisListe.Items(i);
        if (Tvsk6DataBeschichtungspreis *ziel = GetBeschichtungspreis(
                quelle->RK7MatchingGuid(), quelle->Sf6PreisSf6Prop(), quelle->PreisBezeichnungsID(), true))
            if (ziel != quelle) ziel->Assign(*quelle);
    }
    return true;
}

void Tvsk6DataBeschichtungspreisListe::DeletePreisBezeichnung(int aPreisbezeichnungsId) {
    VskxDeletePreisBezeichnung(*this, aPreisbezeichnungsId);
}

void Tvsk6DataBeschichtungspreisListe::ClearFixPreise(int aPreisbezeichnungsId) { VskxClearFixPreise(*this, aPreisbezeichnungsId); }
