#include "catalogue/pricing/combinationtreeext.h"

#include "catalogue/model/vskxstrings.h"

Tvsk6DataAdressGueltigkeitHelper Tvsk7CombinationTreeExt::AdressGueltigkeit() const {
    return Tvsk6DataAdressGueltigkeitHelper(Rootvsk6Dataobject(),
                                            const_cast<QStringList *>(&fUngueltigeAdressenEdvCodes));
}

void Tvsk7CombinationTreeExt::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fUngueltigeAdressenEdvCodes.clear();
}

const TVskxFieldTable &Tvsk7CombinationTreeExt::XmlFields() const {
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxText<&Tvsk7CombinationTreeExt::fcombinationTreeGuid>("CTGUID"),
            VskxCustom(
                "UAE",
                [](TVskxNode &n, const QString &t) {
                    static_cast<Tvsk7CombinationTreeExt &>(n).AdressGueltigkeit().SetUngueltigeAdressenEdvCodes(t);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, LinesToText(static_cast<const Tvsk7CombinationTreeExt &>(n).fUngueltigeAdressenEdvCodes),
                           false);
                }),
        });
    return table;
}
