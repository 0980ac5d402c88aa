#include "catalogue/pricing/formellokal.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"

#include "foundation/convert.h"

void Tvsk6DataFormelZuweisung::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fZuweisungsliste.clear();
}

void Tvsk6DataFormelZuweisung::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    for (const QString &entry : fZuweisungsliste) aWriter.Text("FZUE", entry, true);
}

void Tvsk6DataFormelZuweisung::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (SameTextAscii(aElement, QStringLiteral("FZUE"))) {
        QString text;
        if (aReader.ReadText(text)) fZuweisungsliste.append(text);
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString Tvsk6DataFormelZuweisung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Formelzuweisung) + QLatin1Char(' '));
}

Tvsk6DataFormelLokalGlas::Tvsk6DataFormelLokalGlas(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fFormel = NewPart<Tvsk6DataFormelCalc>(aCreate.CreateObjectId());
}

void Tvsk6DataFormelLokalGlas::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fQuelleCyl = -1;
    fQuelleSph = -1;
    fQuelleGlasEDV.clear();
    fQuellePreisBezeichnungsID = -1;
    fQuelleLieferbereichsindex = -1;
    fQuelleDM.Clear();
    fFormel->ClearData(InitData);
}

const TVskxFieldTable &Tvsk6DataFormelLokalGlas::XmlFields() const {
    using F = Tvsk6DataFormelLokalGlas;
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxText<&F::fQuelleGlasEDV>("QGEdv", true),
            VskxInt<&F::fQuelleSph>("QSph"),
            VskxInt<&F::fQuelleCyl>("QCyl"),
            VskxInt<&F::fQuellePreisBezeichnungsID>("QPBID"),
            VskxInt<&F::fQuelleLieferbereichsindex>("QLBI"),
            VskxCustom(
                "QDM", [](TVskxNode &n, const QString &t) { static_cast<F &>(n).fQuelleDM = Tvsk6Durchmesser::CreateAndEnsureDmRange(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const F &>(n).fQuelleDM.AsString(), false);
                }),
            VskxChild<&F::fFormel>("DFOC"),
        });
    return table;
}

QString Tvsk6DataFormelLokalGlas::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_lokaleFormelGlas) + QLatin1Char(' ')) +
           fQuelleGlasEDV;
}

Tvsk6DataFormelLokalBeschichtung::Tvsk6DataFormelLokalBeschichtung(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    fFormel = NewPart<Tvsk6DataFormelCalc>(aCreate.CreateObjectId());
}

Tvsk6DataBeschichtungspreis *Tvsk6DataFormelLokalBeschichtung::ParentBeschichtungsPreis() const {
    return jx_cast<Tvsk6DataBeschichtungspreis>(Parent());
}

QString Tvsk6DataFormelLokalBeschichtung::QBeschichtungEDV() const {
    if (!fQuelleBeschichtungEDV.isEmpty()) return fQuelleBeschichtungEDV;
    const Tvsk6DataBeschichtungspreis *preis = ParentBeschichtungsPreis();
    const Tvsk6DataBeschichtung *besch = preis ? preis->ParentBeschichtung() : nullptr;
    return besch ? besch->GetEDVCode(1) : QString();
}

void Tvsk6DataFormelLokalBeschichtung::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fFormel->ClearData(InitData);
    fQuelleBeschichtungEDV.clear();
    fQuellePreisBezeichnungsID = 0;
    fQuelleRK7MatchingGuid.clear();
    fQuelleSonderpreisGlasCode.clear();
    fQuelleSphTor = fQuelleEinMehrstaerken = fQuelleMaterial = 0;
}

const TVskxFieldTable &Tvsk6DataFormelLokalBeschichtung::XmlFields() const {
    using F = Tvsk6DataFormelLokalBeschichtung;
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxText<&F::fQuelleBeschichtungEDV>("QEdv", true),
                                           VskxText<&F::fQuelleRK7MatchingGuid>("QMGUID", true),
                                           VskxInt<&F::fQuelleSphTor>("QSphTor"),
                                           VskxInt<&F::fQuelleEinMehrstaerken>("QEM"),
                                           VskxInt<&F::fQuelleMaterial>("QMat"),
                                           VskxInt<&F::fQuellePreisBezeichnungsID>("QPBID"),
                                           VskxText<&F::fQuelleSonderpreisGlasCode>("QSP", true),
                                           VskxChild<&F::fFormel>("DFOC"),
                                       });
    return table;
}

QString Tvsk6DataFormelLokalBeschichtung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_lokaleFormelBeschichtung) + QLatin1Char(' ')) +
           QBeschichtungEDV();
}
