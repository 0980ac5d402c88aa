#include "catalogue/model/glaspreis.h"

#include "catalogue/model/glas.h"
#include "catalogue/model/produktliste.h"
#include "catalogue/model/vskxenumfields.h"

#include "foundation/exceptions.h"

Tvsk6DataGlasPreis::Tvsk6DataGlasPreis(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fLokaleFormel = NewPart<Tvsk6DataFormelLokalGlas>(aCreate.CreateObjectId());
}

Tvsk6DataGlasPreisListe *Tvsk6DataGlasPreis::ParentGlasPreisListe() const {
    return jx_cast<Tvsk6DataGlasPreisListe>(Parent());
}

Tvsk6DataGlas *Tvsk6DataGlasPreis::ParentGlas() const {
    const Tvsk6DataGlasPreisListe *liste = ParentGlasPreisListe();
    return liste ? liste->ParentGlas() : nullptr;
}

void Tvsk6DataGlasPreis::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fPreis = 0;
    fCylGruppe = 0;
    fSphGruppe = 0;
    fPreisBezeichnungsID = 0;
    fLokaleFormel->ClearData(false);
    FLieferbereichsindex = 0;
    FDurchmesser.Clear();
    FPreisquelle = pqtGlobaleFormel;
}

const TVskxFieldTable &Tvsk6DataGlasPreis::XmlFields() const {
    using P = Tvsk6DataGlasPreis;
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxInt<&P::fSphGruppe>("GSph"),
            VskxInt<&P::fCylGruppe>("GCyl"),
            VskxCustom(
                "GDM",
                [](TVskxNode &n, const QString &t) { static_cast<P &>(n).FDurchmesser = Tvsk6Durchmesser::CreateAndEnsureDmRange(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const P &>(n).FDurchmesser.AsString(), false);
                }),
            VskxInt<&P::FLieferbereichsindex>("LBI", true),
            VskxInt<&P::fPreisBezeichnungsID>("PBID", true),
            VskxFloat<&P::fPreis>("PR"),
            VskxEnum<&P::FPreisquelle>("PQ"),
            VskxChild<&P::fLokaleFormel>("DFGL"),
        });
    return table;
}

QString Tvsk6DataGlasPreis::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    QString text = TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Glaspreis) + QLatin1Char(' ') +
                                                                QString::number(fSphGruppe) + QLatin1Char('/') +
                                                                QString::number(fCylGruppe));
    if (const Tvsk6DataGlas *glas = ParentGlas())
        text += QStringLiteral("  ") + glas->GetBezeichnung(1, blkLang) + QLatin1Char('(') + glas->GetEDVCode(1) +
                QLatin1Char(')');
    return text;
}

Tvsk6DataGlas *Tvsk6DataGlasPreisListe::ParentGlas() const { return jx_cast<Tvsk6DataGlas>(Parent()); }

void Tvsk6DataGlasPreisListe::DeleteInvalidPreise() {
    const Tvsk6DataGlas *glas = ParentGlas();
    CheckNotNil(glas, QStringLiteral("Tvsk6DataGlasPreisListe.DeleteInvalidPreise"), QStringLiteral("ParentGlas"));
    for (int i = Count() - 1; i >= 0; --i)
        if (!glas->LensRangeProcs().GlasdurchmesserVorhanden(Items(i)->Durchmesser())) Delete(i);
}

void Tvsk6DataGlasPreisListe::ClearFixPreise(int aPreisbezeichnungsId) { VskxClearFixPreise(*this, aPreisbezeichnungsId); }

void Tvsk6DataGlasPreisListe::DeletePreisBezeichnung(int aPreisbezeichnungsId) {
    VskxDeletePreisBezeichnung(*this, aPreisbezeichnungsId);
}

void Tvsk6DataGlasPreisListe::WriteXmlData(TVskxXmlWriter &aWriter) const {
    const Tvsk6DataGlas *glas = ParentGlas();
    for (int i = 0; i < Count(); ++i)
        if (!glas || glas->LensRangeProcs().GlasdurchmesserVorhanden(Items(i)->Durchmesser()))
            Items(i)->SaveToXmlStream(aWriter);
}
