/*
 * Keeps the data of one price designation and links it to the catalogue's XML and log texts. The
 * numbered names are reached through an index check, while the field table binds XML names
 * directly to the members, so reading and writing through it bypass the setters. ClearData sets
 * the values that hold until the XML or a setter replaces them.
 */
#include "catalogue/pricing/preisbezeichnung.h"

#include "catalogue/model/vskxbezfields.h"

#include "foundation/convert.h"

QString Tvsk6DataPreisbezeichnung::GetBezeichnung(int aIndex) const {
    // The check must come first because Value is indexed directly; index 0 or 11 gives an empty
    // string without touching it.
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnung.Value[aIndex] : QString();
}

void Tvsk6DataPreisbezeichnung::SetBezeichnung(int aIndex, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnung.Value[aIndex] = Value;
}

QString Tvsk6DataPreisbezeichnung::PreisfeldtypString() const { return vsk6PreisFeldTypNameFromTyp(fPreisfeldtyp); }

void Tvsk6DataPreisbezeichnung::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fBezeichnung.Clear();
    fWaehrungNK.clear();
    fWaehrungVK.clear();
    FBeschreibung.clear();
    fId = 0;
    fPreisfeldtyp = pftListenEk;
    fInklMwSt = true;
    // Must be emptied here because reading "MCG" only appends: ids 3 and 5 read onto a leftover 7
    // would give 7, 3, 5.
    fmatchingCountyGroupIds.clear();
}

const TVskxFieldTable &Tvsk6DataPreisbezeichnung::XmlFields() const {
    // Built once, on the first call, and shared by all objects, so the lambdas work on the node
    // they are handed.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxInt<&Tvsk6DataPreisbezeichnung::fId>("ID"),
            VskxCustom(
                "PFT",
                [](TVskxNode &n, const QString &t) {
                    // The kind is stored as an index; this conversion and the one in the writer
                    // must stay inverse, or a saved kind is read back as another.
                    static_cast<Tvsk6DataPreisbezeichnung &>(n).fPreisfeldtyp =
                        vsk6PreisFeldTypTypFromIndex(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name,
                          vsk6PreisFeldTypIndexFromTyp(static_cast<const Tvsk6DataPreisbezeichnung &>(n).fPreisfeldtyp),
                          false);
                }),
            // "BEZ" (also read as "Bez") is designation 1 once more.
            VskxBezeichnung<&Tvsk6DataPreisbezeichnung::fBezeichnung, 1>("BEZ"),
            VSKX_BEZ_FIELDS_00(&Tvsk6DataPreisbezeichnung::fBezeichnung, "BEZ"),
            VskxText<&Tvsk6DataPreisbezeichnung::fWaehrungVK>("WVK", true),
            VskxText<&Tvsk6DataPreisbezeichnung::fWaehrungNK>("WNK", true),
            VskxText<&Tvsk6DataPreisbezeichnung::FBeschreibung>("BE", true),
            VskxBool<&Tvsk6DataPreisbezeichnung::fInklMwSt>("IMWST", TVskxBoolForm::Word),
            VskxCustom(
                "MCG",
                [](TVskxNode &n, const QString &t) {
                    static_cast<Tvsk6DataPreisbezeichnung &>(n).fmatchingCountyGroupIds.append(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    for (int id : static_cast<const Tvsk6DataPreisbezeichnung &>(n).fmatchingCountyGroupIds)
                        w.Int(f.Name, id, false);
                }),
        });
    return table;
}

QString Tvsk6DataPreisbezeichnung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Preisbezeichnung)) +
           fBezeichnung.Value[1];
}
