#include "catalogue/pricing/formellokal.h"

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
