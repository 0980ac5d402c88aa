// The data-access records: lookups, name arrays, the JSON form with its key
// order, and the producers on the catalogue.

#include "lensfixture.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataaccess.h"
#include "catalogue/model/farbe.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/powerrange.h"

#include "catalogue/types/rk7enumprocs.h"

#include "foundation/exceptions.h"

#include <QJsonArray>

namespace {

using DataAccess = LensCatalogue;

// Parses a UTF-8 literal with the same function the reading tests exercise. The top level must be
// a JSON object: an array such as [1] raises EConvertError instead of giving an empty object.
QJsonObject Json(const char *aText) { return VskxJsonParseObject(QByteArray(aText)); }

} // namespace

// Compares the written bytes with literal texts, which pins key order, escaping and number format
// at once. Comparing parsed QJsonObjects would not do, because Qt keeps their keys sorted and the
// order would be lost.
TEST_F(DataAccess, JsonKeepsTheKeyOrderAndWritesEveryValueAsText) {
    TvskxDataAccessLenses lenses;
    // The quotes in the name must come out escaped, and the group id 7 as the text "7", not as a
    // JSON number.
    lenses.AddData(TvskxDataAccessLens::Create(QStringLiteral("Glas \"1\""), QStringLiteral("A1"), emKunststoff, 7));
    EXPECT_EQ(lenses.CreateJsonObject().ToJson(),
              QByteArray(R"({"lenses":[{"lensName":"Glas \"1\"","lensCode":"A1","materialType":"PLASTIC","focalgroupId":"7"}]})"));

    TvskxDataAccessAdresses adressen;
    adressen.AddData(TvskxDataAccessAdress::Create(QStringLiteral("Hersteller - Süd"),
                                                   TvskxAdressCodeRec::create(QStringLiteral("ABC"), QStringLiteral("1"),
                                                                              QStringLiteral("DE"))));
    EXPECT_EQ(adressen.CreateJsonObject().ToJson(),
              QStringLiteral(R"({"catalogs":[{"code":"ABC","subCode":"1","country":"DE","name":"Hersteller - Süd"}]})")
                  .toUtf8());
    // The joined code is a different form from the three JSON keys: ABC, 1 and DE give one string
    // with two blanks between the sub code and the country.
    EXPECT_EQ(adressen.AdressCodesAsStringArray(), QStringList{QStringLiteral("ABC1  DE")});

    TvskxDataAccessMaterialProperties props;
    // The index is written with four decimals, so 1.59 becomes "1.5900".
    props.AddData(TvskxDataAccessMaterialProperty::Create(3, QStringLiteral("PC 1.59"), emPolycarbonat,
                                                          QStringLiteral("Polycarbonat"), 1.59));
    EXPECT_EQ(props.CreateJsonObject().ToJson(),
              QByteArray(R"({"materialProperties":[{"id":"3","materialPropertyName":"PC 1.59",)"
                         R"("materialType":"POLYCARBONATE","materialTypeName":"Polycarbonat","opticalIndex":"1.5900"}]})"));

    TvskxDataAccessMaterialFocalGroups groups;
    // The argument order of Create is not the key order of the JSON: the group name "GS" is the
    // fifth argument but the second key, so a new field has to be placed in both orders.
    groups.AddData(TvskxDataAccessMaterialFocalGroup::Create(5, emGleitsicht, emSilikat, QStringLiteral("Silikat"),
                                                             QStringLiteral("GS"), QStringLiteral("Silikat GS")));
    EXPECT_EQ(groups.CreateJsonObject().ToJson(),
              QByteArray(R"({"materialFocalGroups":[{"focalGroupId":"5","focalGroupName":"GS","focalType":"PROGRESSIVE",)"
                         R"("materialType":"GLASS","materialName":"Silikat","materialFocalGroupName":"Silikat GS"}]})"));

    TvskxDataAccessMaterialFocalTypes types;
    types.AddData(TvskxDataAccessMaterialFocalType::Create(emOffice, QStringLiteral("Office"), emTrivex,
                                                           QStringLiteral("Trivex"), QStringLiteral("Trivex Office")));
    EXPECT_EQ(types.CreateJsonObject().ToJson(),
              QByteArray(R"({"materialFocalTypes":[{"focalType":"OFFICE","focalName":"Office","materialType":"TRIVEX",)"
                         R"("materialName":"Trivex","materialFocalName":"Trivex Office"}]})"));

    TvskxDataAccessFocalGroups focalGroups;
    focalGroups.AddData(TvskxDataAccessFocalGroup::Create(2, QStringLiteral("EVX"), emEinstaerkenExtended));
    EXPECT_EQ(focalGroups.CreateJsonObject().ToJson(),
              QByteArray(R"({"focalGroups":[{"id":"2","name":"EVX","focalType":"SINGLEVISIONEXTENDED"}]})"));
    TvskxDataAccessFocalTypes focalTypes;
    focalTypes.AddData(TvskxDataAccessFocalType::Create(emBifo, QStringLiteral("Bifo")));
    EXPECT_EQ(focalTypes.CreateJsonObject().ToJson(), QByteArray(R"({"focalTypes":[{"focalType":"BIFOCALS","name":"Bifo"}]})"));

    TvskxDataAccessOptions options;
    // The "no value" texts differ in case: the missing anti-reflex layer is written as "NONE", the
    // colour 0 as "None". Readers of the JSON see exactly these spellings.
    options.AddData(QStringLiteral("Tönung"), TvskxDataAccessOption::Create(QStringLiteral("Braun"), QStringLiteral("BR"),
                                                                            etkeine, Tvsk6Farbe(0), hasSuperHart));
    EXPECT_EQ(options.CreateJsonObject().ToJson(),
              QStringLiteral(R"({"optionGroups":[{"groupName":"Tönung","options":[{"optionName":"Braun","optionCode":"BR",)"
                             R"("antireflex":"NONE","color":"None","hard":"SUPER"}]}]})")
                  .toUtf8());

    // Each form reads back to the same JSON.
    TvskxDataAccessOptions optionsBack;
    // Goes through the text and the parser, not straight from object to object, so that the reader
    // is tested on what the writer really emits.
    optionsBack.LoadFromJsonObject(VskxJsonParseObject(options.CreateJsonObject().ToJson()));
    EXPECT_EQ(optionsBack.CreateJsonObject().ToJson(), options.CreateJsonObject().ToJson());
    TvskxDataAccessMaterialFocalGroups groupsBack;
    groupsBack.LoadFromJsonObject(VskxJsonParseObject(groups.CreateJsonObject().ToJson()));
    EXPECT_EQ(groupsBack.CreateJsonObject().ToJson(), groups.CreateJsonObject().ToJson());
    TvskxDataAccessAdresses adressenBack;
    adressenBack.LoadFromJsonObject(VskxJsonParseObject(adressen.CreateJsonObject().ToJson()));
    EXPECT_EQ(adressenBack.CreateJsonObject().ToJson(), adressen.CreateJsonObject().ToJson());
    // The comparison is between texts: 1.59 goes out as "1.5900", is read and must give "1.5900"
    // again. It shows that the text form is stable, not that a double survives bit for bit.
    TvskxDataAccessMaterialProperties propsBack;
    propsBack.LoadFromJsonObject(VskxJsonParseObject(props.CreateJsonObject().ToJson()));
    EXPECT_EQ(propsBack.CreateJsonObject().ToJson(), props.CreateJsonObject().ToJson());
}

// Separates input that is tolerated (a wrong container, foreign array elements, an unreadable
// number, unknown enum texts) from input that raises EConvertError (a missing lens key, a value
// that is no text).
TEST_F(DataAccess, JsonReadingOfBadInput) {
    TvskxDataAccessLenses lenses;
    // A default record goes in first, so the count of 0 after the next load shows that loading
    // empties the list even when "lenses" is no array.
    lenses.AddData(TvskxDataAccessLens());
    lenses.LoadFromJsonObject(Json(R"({"lenses":"x"})"));
    EXPECT_EQ(lenses.DataCount(), 0);
    // The elements 1 and "y" are no objects and are skipped, which leaves one lens. Its group id
    // "abc" is no number and reads as 0 without an error.
    lenses.LoadFromJsonObject(Json(
        R"({"lenses":[1,{"lensName":"N","lensCode":"C","materialType":"TRIVEX","focalgroupId":"abc"},"y"]})"));
    ASSERT_EQ(lenses.DataCount(), 1);
    EXPECT_EQ(lenses.Data[0].FocalgroupId, 0);
    EXPECT_EQ(lenses.Data[0].MaterialType, emTrivex);
    // A missing key or a value that is no text raises.
    EXPECT_THROW_MSG(lenses.LoadFromJsonObject(Json(R"({"lenses":[{"lensName":"N"}]})")), EConvertError,
                     QStringLiteral("JSON-Wert nicht gefunden: lensCode"));
    // A JSON number is not turned into text: lensCode 1 raises although the key is there, matching
    // the writer, which puts even ids in quotes.
    EXPECT_THROW_MSG(lenses.LoadFromJsonObject(Json(
                         R"({"lenses":[{"lensName":"N","lensCode":1,"materialType":"GLASS","focalgroupId":"1"}]})")),
                     EConvertError, QStringLiteral("JSON-Wert ist kein Text: lensCode"));
    EXPECT_THROW(VskxJsonParseObject("[1]"), EConvertError);
    // An unknown colour reads as the filter colour; a group without options keeps its name.
    TvskxDataAccessOptions options;
    options.LoadFromJsonObject(Json(R"({"optionGroups":[{"groupName":"G","options":[{"optionName":"O","optionCode":"C",)"
                                    R"("antireflex":"none","color":"RED","hard":"NONE"}]},{"groupName":"Leer"}]})"));
    ASSERT_EQ(options.DataCount(), 2);
    EXPECT_EQ(options.OptionGroupData[0].OptionsData[0].Color,
              Tvsk6RK7EnumProcs::Vsk6FarbeFromcolorEnum(cotFILTER));
    EXPECT_EQ(options.OptionGroupData[0].OptionsData[0].Antireflex, etkeine) << "case matters: the first value";
    // The second group has no "options" key. Unlike a missing lens key this does not raise; the
    // group is kept with no entries.
    EXPECT_EQ(options.OptionGroupData[1].GroupName, QStringLiteral("Leer"));
    EXPECT_EQ(options.OptionGroupData[1].DataCount(), 0);
}

// Works on four options that differ in anti-reflex layer, colour and hard coating. The four flags
// of the queries stand, in this order, for anti-reflex, colour, hard coating and options with none
// of these.
TEST_F(DataAccess, OptionCategoriesGroupsAndLookups) {
    // Derives the code from the name, so "Braun" gets the code "Braun-C" and a lookup that
    // returned the name by mistake would show.
    const auto option = [](const char *aName, Tvsk6Entspiegelung aEt, Tvsk6Farbe aFarbe, TVsk6Hartschicht aHart) {
        return TvskxDataAccessOption::Create(QLatin1String(aName), QLatin1String(aName) + QStringLiteral("-C"), aEt,
                                             aFarbe, aHart);
    };
    const Tvsk6Farbe farbig = Tvsk6RK7EnumProcs::Vsk6FarbeFromcolorEnum(cotCOLOR);
    TvskxDataAccessOptions options;
    options.AddData(QStringLiteral("Entspiegelung"), option("ETFarbe", eteinfachEt, farbig, hasNein));
    options.AddData(QStringLiteral("entspiegelung"), option("Hart", etkeine, Tvsk6Farbe(0), hasHart));
    options.AddData(QStringLiteral("Farbe"), option("Braun", etkeine, farbig, hasHart));
    options.AddData(QStringLiteral("Sonst"), option("Sonst", etkeine, Tvsk6Farbe(0), hasNein));
    // Four calls make three groups, because group names are compared without regard to case:
    // "entspiegelung" joins "Entspiegelung", and the first spelling stays.
    ASSERT_EQ(options.DataCount(), 3);
    EXPECT_EQ(options.OptionGroupData[0].DataCount(), 2);
    // Anti-reflex wins over colour.
    EXPECT_FALSE(options.OptionGroupData[0].OptionsData[0].OptionMatch(false, true, false, false));
    EXPECT_TRUE(options.OptionGroupData[0].OptionsData[0].OptionMatch(true, false, false, false));
    // Colour and hard coating are asked for. ETFarbe has a colour but counts as anti-reflex and
    // drops out, Sonst has neither, so Hart and Braun remain in the order they were added.
    EXPECT_EQ(options.OptionNamesAsStringArray(false, true, true, false),
              QStringList({QStringLiteral("Hart"), QStringLiteral("Braun")}));
    // The group name restricts the search before the flags do: Braun has a hard coating too, but
    // sits in another group.
    EXPECT_EQ(options.OptionNamesAsStringArray(QStringLiteral("ENTSPIEGELUNG"), false, false, true, false),
              QStringList{QStringLiteral("Hart")});
    EXPECT_EQ(options.OptionNamesAsStringArray().size(), 4);
    // A group is listed as soon as one of its options matches. Entspiegelung stays because of
    // Hart, although ETFarbe is excluded by the first flag.
    EXPECT_EQ(options.GroupNamesAsStringArray(false, true, true, true),
              QStringList({QStringLiteral("Entspiegelung"), QStringLiteral("Farbe"), QStringLiteral("Sonst")}));
    EXPECT_EQ(options.OptionCodeByOptionName(QStringLiteral("braun")), QStringLiteral("Braun-C"));
    // The record is filled beforehand to show that a failed lookup returns false and leaves the
    // caller's record as it was.
    TvskxDataAccessOption found = option("bleibt", etkeine, Tvsk6Farbe(0), hasNein);
    EXPECT_FALSE(options.DataRecFromOptionCode(QStringLiteral("X"), found));
    EXPECT_EQ(found.OptionName, QStringLiteral("bleibt"));

    TvskxDataAccessMaterialProperties props;
    // The indices go in unsorted and with a duplicate. 1.6, 1.5, 1.5 must come back as "1.5000",
    // "1.6000": sorted, without repeats and with four decimals.
    for (double index : {1.6, 1.5, 1.5})
        props.AddData(TvskxDataAccessMaterialProperty::Create(1, QString(), emKunststoff, QStringLiteral("Kunststoff"), index));
    EXPECT_EQ(props.OpticalIndexAsStringArray(), QStringList({QStringLiteral("1.5000"), QStringLiteral("1.6000")}));
    EXPECT_EQ(props.MaterialTypeNamesAsStringArray(), QStringList{QStringLiteral("Kunststoff")});

    TvskxDataAccessMaterialFocalTypes types;
    types.AddData(TvskxDataAccessMaterialFocalType::Create(emBifo, QStringLiteral("Bifo"), emSilikat,
                                                           QStringLiteral("Silikat"), QStringLiteral("Silikat Bifo")));
    // The material name differs from the first record's in case only, so the name list below shows
    // it once, in the first spelling.
    types.AddData(TvskxDataAccessMaterialFocalType::Create(emGleitsicht, QStringLiteral("GS"), emSilikat,
                                                           QStringLiteral("SILIKAT"), QStringLiteral("Silikat GS")));
    EXPECT_EQ(types.MaterialNamesAsStringArray(), QStringList{QStringLiteral("Silikat")});
    // An unknown material name gives emegal and does not raise, so callers have to expect that
    // value.
    EXPECT_EQ(types.MaterialTypeFromName(QStringLiteral("Trivex")), emegal);
    EXPECT_EQ(types.FocalTypeFromName(QStringLiteral("gs")), emGleitsicht);
    TvskxDataAccessMaterialFocalType rec;
    // Both names must match, again without regard to case. The material alone would fit both
    // records; "GS" picks the second.
    EXPECT_TRUE(types.DataRecFromName(QStringLiteral("silikat"), QStringLiteral("GS"), rec));
    EXPECT_EQ(rec.MaterialFocalTypeName, QStringLiteral("Silikat GS"));
}

// Fills a small catalogue and runs the producers on it. The result records are reused from call to
// call, so each producer has to replace the earlier content, not append to it.
TEST_F(DataAccess, LensesOfTheCatalogue) {
    TvskxDataMaterialEigenschaftliste &props = root->MaterialEigenschaftliste();
    // Removes the properties already there. The later counts, three properties and twelve material
    // pairs, hold only if the three added here are the whole list.
    props.ClearData(false);
    TvskxDataMaterialEigenschaft *k15 = props.AddMaterialEigenschaft(emKunststoff, 1.5, 58, 1.3);
    TvskxDataMaterialEigenschaft *k16 = props.AddMaterialEigenschaft(emKunststoff, 1.6, 42, 1.3);
    TvskxDataMaterialEigenschaft *s15 = props.AddMaterialEigenschaft(emSilikat, 1.5, 58, 2.5);
    // The property carries material and index together, so aProp decides both of these filters,
    // while aGroup decides the focal group filter.
    const auto lens = [&](const char *aCode, const char *aName, TvskxDataMaterialEigenschaft *aProp, int aGroup) {
        Tvsk6DataGlas *g = AddLens(QLatin1String(aCode), QLatin1String(aName));
        g->SetMaterialEigenschaft(aProp);
        g->SetFocalGroupId(aGroup);
        return g;
    };
    // The lenses are added out of order and in mixed case. The expected alpha, Beta, zeta shows
    // sorting without regard to case; a plain character comparison would put Beta first.
    lens("Z1", "zeta", k15, 1);
    lens("B1", "Beta", k15, 1);
    lens("A1", "alpha", k16, 5);
    lens("S1", "Silikat", s15, 1);
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    adresse->SetHerstellerCode(QStringLiteral("ABC"));
    adresse->SetHerstellername(QStringLiteral("Hersteller"));
    // Marks B1 as not deliverable for this address alone; queries with another key or an empty one
    // still return it.
    adresse->LieferbareGlaeserLokal().SetEdvCodeLieferbar(QStringLiteral("B1"), false);

    TvskxDataAccessLenses result;
    const Tvsk6MaterialSet kunststoff{emKunststoff};
    // An empty address key, group 0 and index 0 each switch their filter off, so just the material
    // counts and S1 is left out.
    Glaeser().AsDataAccessLenses(TvskxAdressCodeRec(), kunststoff, 0, 0, result);
    EXPECT_EQ(result.LensNamesAsStringArray(),
              QStringList({QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("zeta")}));
    // Group 1 and index 1.5 leave Z1 and B1, and the address then removes B1. A1 fails on both
    // group 5 and index 1.6.
    Glaeser().AsDataAccessLenses(adresse->AdressCodeRec(), kunststoff, 1, 1.5, result);
    EXPECT_EQ(result.LensNamesAsStringArray(), QStringList{QStringLiteral("zeta")}) << "B1 is not deliverable there";
    // A key no address has does not filter by deliverability.
    Glaeser().AsDataAccessLenses(TvskxAdressCodeRec::create(QStringLiteral("XYZ"), QString(), QString()), kunststoff, 1,
                                 1.5, result);
    EXPECT_EQ(result.LensNamesAsStringArray(), QStringList({QStringLiteral("Beta"), QStringLiteral("zeta")}));
    // This overload takes focal types instead of a group id. Z1, B1 and S1 fit, since both
    // materials are allowed and no address is given; A1 is out by its index 1.6.
    Glaeser().AsDataAccessLenses(TvskxAdressCodeRec(), Tvsk6MaterialSet{emKunststoff, emSilikat},
                                 Tvsk6EinmehrstaerkenSet{root->FocalGroupList().Items(0)->FocalType()}, 1.5, result);
    EXPECT_EQ(result.DataCount(), 3);
    EXPECT_EQ(result.LensCodeByLensName(QStringLiteral("SILIKAT")), QStringLiteral("S1"));
    EXPECT_EQ(Glaeser().AsDataAccessLens(QStringLiteral("A1")).FocalgroupId, 5);
    // An unknown code gives a record with an empty code, not an exception, so an empty LensCode is
    // the sign of "not found".
    EXPECT_EQ(Glaeser().AsDataAccessLens(QStringLiteral("nix")).LensCode, QString());

    TvskxDataAccessMaterialProperties mp;
    props.asDataAccessMaterialProperties(Tvsk6MaterialSet{emSilikat}, mp);
    ASSERT_EQ(mp.DataCount(), 1);
    EXPECT_EQ(mp.Data[0].MaterialTypeName, vsk6MaterialNameFromTyp(emSilikat));
    // Without a material set the three properties come back. A count of 4 would mean the silicate
    // entry of the previous call had been kept.
    props.asDataAccessMaterialProperties(mp);
    EXPECT_EQ(mp.DataCount(), 3);

    TvskxDataAccessAdresses adressen;
    root->Adressliste().asDataAccessAdresses(adressen);
    ASSERT_EQ(adressen.DataCount(), 1);
    EXPECT_EQ(adressen.Data[0].AdressCode.AdressCode(), QStringLiteral("ABC"));

    // Material / focal pairs: the materials of the properties with the focal kinds of the groups.
    TvskxDataAccessMaterialFocalTypes types;
    root->MaterialFocalGroupHelper().AsDataAccessMaterialFocalTypes(gtnrEinMehrMaterial, types);
    // Two materials times six focal kinds. Plastic has two properties (1.5 and 1.6) but counts
    // once.
    EXPECT_EQ(types.DataCount(), 12);
    // In this order the focal kind is the outer loop, so entry 1 is still the first kind with the
    // second material, and the focal name stands first in the text.
    EXPECT_EQ(types.Data[1].MaterialFocalTypeName,
              vsk6EinmehrstaerkenNameFromTyp(emEinstaerken) + QLatin1Char(' ') + vsk6MaterialNameFromTyp(emKunststoff));
    root->MaterialFocalGroupHelper().AsDataAccessMaterialFocalTypes(gtnrMaterialEinMehr, types);
    // With the material as the outer loop, entry 1 is the same material with the next focal kind.
    EXPECT_EQ(types.Data[1].FocalType, emEinstaerkenExtended);
    // An order the method does not know raises; it does not fall back to one of the two known
    // orders.
    EXPECT_THROW(root->MaterialFocalGroupHelper().AsDataAccessMaterialFocalTypes(TVsk6GlastypNameReihenfolge(7), types),
                 EjxException);
    TvskxDataAccessMaterialFocalGroups groups;
    root->MaterialFocalGroupHelper().AsDataAccessMaterialFocalGroups(gtnrMaterialEinMehr, groups);
    EXPECT_EQ(groups.DataCount(), 12);
    // Entries 0 to 5 hold the six groups of the first material, so index 6 is where plastic
    // begins.
    EXPECT_EQ(groups.Data[6].MaterialType, emKunststoff);
    TvskxDataAccessFocalTypes focalTypes;
    root->FocalGroupList().AsDataAccessFocalTypes(focalTypes);
    EXPECT_EQ(focalTypes.DataCount(), 6);
    EXPECT_EQ(focalTypes.FocaltypeNameFromType(emOffice), vsk6EinmehrstaerkenNameFromTyp(emOffice));
}

// Turns two coatings into options, one without tints and one with two, then prunes lens codes from
// price-group matchings that name a lens not in the catalogue.
TEST_F(DataAccess, CoatingOptionsAndStaleMatchingCodes) {
    Tvsk6DataBeschichtung *et = root->Beschichtungsliste().AddBeschichtung();
    et->SetEdvCode(1, QStringLiteral("ET"));
    et->SetBezeichnung(1, blkLang, QStringLiteral("Super-ET"));
    et->SetGruppenBezeichnung(1, QStringLiteral("Entspiegelung"));
    et->SetEntspiegelung(etSuperET);
    // This coating gets no group name, so its long name "Tönungen" serves as the name of the
    // option group.
    Tvsk6DataBeschichtung *toen = root->Beschichtungsliste().AddBeschichtung();
    toen->SetEdvCode(1, QStringLiteral("TOE"));
    toen->SetBezeichnung(1, blkLang, QStringLiteral("Tönungen"));
    toen->SetFarbe(Tvsk6RK7EnumProcs::Vsk6FarbeFromcolorEnum(cotCOLOR));
    // A coating with tints yields one option per tint in place of one for itself. The codes are
    // the first two letters, "Br" and "Gr".
    for (const char *name : {"Braun", "Grau"}) {
        Tvsk6DataFarbe *f = toen->FarbListe().AddFarbe();
        f->SetBezeichnung(1, QLatin1String(name));
        f->SetEdvCode(1, QLatin1String(name).left(2));
    }
    TvskxDataAccessOptions options;
    asDataAccessOptions({et, toen}, options);
    ASSERT_EQ(options.DataCount(), 2);
    EXPECT_EQ(options.OptionGroupData[0].GroupName, QStringLiteral("Entspiegelung"));
    EXPECT_EQ(options.OptionGroupData[0].OptionsData[0].Antireflex, etSuperET);
    EXPECT_EQ(options.OptionGroupData[1].GroupName, QStringLiteral("Tönungen"));
    EXPECT_EQ(options.OptionNamesAsStringArray(QStringLiteral("Tönungen")),
              QStringList({QStringLiteral("Braun"), QStringLiteral("Grau")}));
    EXPECT_EQ(options.OptionGroupData[1].OptionsData[1].OptionCode, QStringLiteral("Gr"));
    // The tint was given no colour kind of its own here; the option takes the one of its coating.
    EXPECT_EQ(options.OptionGroupData[1].OptionsData[1].Color, toen->Farbe());

    // Lenses A and B must exist before the pruning below, which checks the codes against the
    // lenses of the catalogue.
    AddLens(QStringLiteral("A"));
    AddLens(QStringLiteral("B"));
    TvskXDataOptionPriceGroupMatching *m = et->OptionPriceGroupMatchingListe().AddMatching();
    m->Lenscodes().SetStrings({QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("B")});
    TvskXDataOptionPriceGroupMatching *ok = et->OptionPriceGroupMatchingListe().AddMatching();
    ok->Lenscodes().SetStrings({QStringLiteral("B"), QStringLiteral("A")});
    // Removes X from the first matching and keeps the order of the rest. The second has no stale
    // code and must keep B before A, so pruning may not sort.
    et->OptionPriceGroupMatchingListe().DeleteNotExistingLensCodes();
    EXPECT_EQ(m->Lenscodes().ToStringArray(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(ok->Lenscodes().ToStringArray(), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(m->PowerRanges().ParentBeschichtung(), et);
    EXPECT_EQ(Glaeser().Items(0)->WirkungsListe().Count(), 0);
}
