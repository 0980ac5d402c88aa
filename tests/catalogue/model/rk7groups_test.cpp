// Material properties, country groups, focal groups, lens and option groups
// and the naming helpers.

#include "lensfixture.h"

#include "foundation/exceptions.h"

using Groups = LensCatalogue;

// Groups is just an alias of LensCatalogue, so every test here works on the root that fixture
// provides.
TEST_F(Groups, AFreshCatalogueHasSixFocalGroups) {
    const TvskxDataFocalGroupList &groups = root->FocalGroupList();
    ASSERT_EQ(groups.Count(), 6);
    // The ids follow this order, not the number written for the kind: emEinstaerkenExtended has id
    // 2 but is saved as FT 5.
    const Tvsk6Einmehrstaerken kinds[] = {emEinstaerken, emEinstaerkenExtended, emBifo,
                                          emTrifo,       emGleitsicht,          emOffice};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(groups.Items(i)->Id(), i + 1);
        EXPECT_EQ(groups.Items(i)->FocalType(), kinds[i]);
        EXPECT_EQ(groups.Items(i)->GetBezeichnung(1, blkLang), vsk6EinmehrstaerkenNameFromTyp(kinds[i]));
        EXPECT_EQ(groups.Items(i)->GetBezeichnung(1, blkKurz), vsk6EinmehrstaerkenNameFromTyp(kinds[i]));
    }
    EXPECT_EQ(groups.EinMehrstaerkenFromFocalGroupBezeichnung(QStringLiteral("gleitsicht"), 1, blkLang), emGleitsicht);
    EXPECT_EQ(root->LensGroupList().Count(), 0);
    EXPECT_EQ(root->OptionGroupList().Count(), 0);
    // Cleared without InitData (before a read) the list is empty.
    root->FocalGroupList().ClearData(false);
    EXPECT_EQ(root->FocalGroupList().Count(), 0);
}

TEST_F(Groups, FocalGroupXml) {
    TvskxDataFocalGroupList &groups = root->FocalGroupList();
    TvskxDataFocalGroup *group = groups.Items(1);
    const QByteArray xml = group->SaveToXmlBytes();
    EXPECT_TRUE(xml.contains("<ID>2</ID><BEZL01>Einst&#228;rken erweitert</BEZL01>"
                             "<BEZK01>Einst&#228;rken erweitert</BEZK01><FT>5</FT>"));
    // The kind is written even when its number is 0.
    EXPECT_TRUE(groups.Items(0)->SaveToXmlBytes().contains("<FT>0</FT>"));
    // The new group first gets the next id, 7. Reading then overwrites it with the 2 from the XML,
    // although Items(1) already has that id: a read does not keep ids unique.
    TvskxDataFocalGroup *read = groups.AddFocalGroup();
    EXPECT_EQ(read->Id(), 7);
    read->LoadFromXMLStream(xml);
    EXPECT_EQ(read->Id(), 2);
    EXPECT_EQ(read->FocalType(), emEinstaerkenExtended);
    EXPECT_EQ(read->GetBezeichnung(1, blkLang), QStringLiteral("Einstärken erweitert"));
    // The XML holds the full 20 characters as short designation too; reading shortens them to 15,
    // while the long designation stays as it was.
    EXPECT_EQ(read->GetBezeichnung(1, blkKurz), QStringLiteral("Einstärken erw."));
    // "Bifo" is taken regardless of case, so a counter is added, but the caller's spelling is
    // kept.
    EXPECT_EQ(groups.FocalGroupBezeichnungGetValidName(QStringLiteral("bifo"), 1, blkLang), QStringLiteral("bifo (1)"));
}

TEST_F(Groups, MaterialPropertiesAreMatchedAndNamedUniquely) {
    TvskxDataMaterialEigenschaftliste &liste = root->MaterialEigenschaftliste();
    liste.ClearData(false); // without the four defaults of a new catalogue
    TvskxDataMaterialEigenschaft *a = liste.AddMaterialEigenschaft(emKunststoff, 1.5, 58, 1.32);
    TvskxDataMaterialEigenschaft *b = liste.AddMaterialEigenschaft(emKunststoff, 1.5, 58, 1.32);
    // Without a given name the list builds one from the material and the three values, and a
    // repeated name gets a counter.
    EXPECT_EQ(a->Bezeichnung(), QStringLiteral("Kunststoff I:1.5 A:58 G:1.32"));
    EXPECT_EQ(b->Bezeichnung(), QStringLiteral("Kunststoff I:1.5 A:58 G:1.32 (1)"));
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(b->Id(), 2);
    // Entries a and b have equal data; the first one in the list is returned.
    EXPECT_EQ(liste.MaterialEigenschaftObjectByData(emKunststoff, 1.5, 58, 1.32, false), a);
    // Values are compared with a small tolerance: a relative difference of 1e-13 counts as equal,
    // while 1.5000001, about 7e-8 away, does not.
    EXPECT_EQ(liste.MaterialEigenschaftObjectByData(emKunststoff, 1.5 * (1 + 1e-13), 58, 1.32, false), a);
    EXPECT_EQ(liste.MaterialEigenschaftObjectByData(emKunststoff, 1.5000001, 58, 1.32, false), nullptr);
    EXPECT_EQ(liste.MaterialEigenschaftObjectByData(emSilikat, 1.5, 58, 1.32, false), nullptr);
    // With true a missing entry is created, where false returned nullptr above.
    TvskxDataMaterialEigenschaft *c = liste.MaterialEigenschaftObjectByData(emSilikat, 1.7, 35, 3.2, true);
    EXPECT_EQ(c->Id(), 3);
    // A name passed explicitly gets no counter here: one differing only in case throws, and the
    // list still has three entries afterwards.
    EXPECT_THROW_MSG(liste.AddMaterialEigenschaft(QStringLiteral("KUNSTSTOFF I:1.5 A:58 G:1.32"), false, emTrivex, 1, 1, 1),
                     EjxException,
                     QStringLiteral("\r\n\r\nTvskxDataMaterialEigenschaftliste.AddMaterialEigenschaft\r\n\r\n"
                                    "Bezeichnung schon vorhanden\r\n\r\n"));
    EXPECT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.MaterialEigenschaftIdsByEigenschaft({emKunststoff, emSilikat}), (QList<int>{1, 2, 3}));
    // The optional index narrows the result further; only entry 3 has 1.7.
    EXPECT_EQ(liste.MaterialEigenschaftIdsByEigenschaft({emKunststoff, emSilikat}, 1.7), QList<int>{3});
    QStringList names;
    // Three entries give four names, since true puts one extra entry in front of them.
    liste.MaterialEigenschaftNamenToStrings(names, true);
    EXPECT_EQ(names.size(), 4);
    EXPECT_EQ(names[1], c->Bezeichnung()); // Silikat before Kunststoff
    EXPECT_EQ(a->opticalIndexStr(), QStringLiteral("1.5000"));
    // The setter removes spaces, inner ones included, and accepts a decimal comma: " 4 2,5 "
    // becomes 42.5.
    a->SetabbeStr(QStringLiteral(" 4 2,5 "));
    EXPECT_EQ(a->abbe(), 42.5);

    // Read without id: CheckIds gives the next free ones.
    TvskxDataMaterialEigenschaft *read = liste.AddMaterialEigenschaft();
    // The read leaves the id at 0 until CheckIds runs; 1 to 3 are in use, so it then becomes 4.
    read->LoadFromXMLStream("<MAEI><ID>0</ID><MAT>4</MAT><OPIN>1,53</OPIN></MAEI>");
    EXPECT_EQ(read->Id(), 0);
    EXPECT_EQ(read->Material(), emTrivex);
    liste.CheckIds();
    EXPECT_EQ(read->Id(), 4);
    // This entry was created directly and not added through the list, and CreateNewId throws for
    // it.
    auto frei = TCustomVskxObject::Create<TvskxDataMaterialEigenschaft>(root.get(), root.get(), true);
    EXPECT_THROW(frei->CreateNewId(), EjxArgumentNilException);
}

TEST_F(Groups, CountryGroups) {
    TvskxDataCountryGroupList &liste = root->CountryGroupList();
    TvskxDataCountryGroup *dach = liste.AddCountryGroup(QStringLiteral("DACH"), L({"DE", "AT", "CH"}));
    TvskxDataCountryGroup *nord = liste.AddCountryGroup(QStringLiteral("Nord"), L({"DK", "DE"}));
    liste.CheckIds();
    // The result follows the order of the request, so Nord with id 2 comes first. Unknown names
    // are skipped, as are unknown ids in the reverse direction.
    EXPECT_EQ(liste.CountryGroupIdsFromNames(L({"nord", "unbekannt", "DACH"})), (QList<int>{2, 1}));
    EXPECT_EQ(liste.CountryGroupNamesFromIds({2, 9, 1}), (L({"Nord", "DACH"})));
    EXPECT_FALSE(dach->CountryGroupIdIsUsed());
    QStringList codes;
    // All groups' codes are merged and sorted; DE is in both groups but appears once.
    // CountryCodesStr below keeps the group's own order instead.
    liste.AllCountryCodesToStrings(codes);
    EXPECT_EQ(codes, (L({"AT", "CH", "DE", "DK"})));
    EXPECT_EQ(nord->CountryCodesStr(), QStringLiteral("DK, DE"));
    const QByteArray xml = dach->SaveToXmlBytes();
    EXPECT_TRUE(xml.contains("<BEZ>DACH</BEZ><ID>1</ID><COCO>"));
    EXPECT_TRUE(xml.contains("<CODE>AT</CODE>"));
    TvskxDataCountryGroup *copy = liste.AddCountryGroup();
    copy->Assign(*dach);
    EXPECT_EQ(copy->CountryCodesArray(), dach->CountryCodesArray());
}

TEST_F(Groups, LensGroupXmlWritesTheFlagAlways) {
    TvskxDataLensGroup *group = root->LensGroupList().AddLensGroup();
    group->SetBezeichnung(1, blkLang, QStringLiteral("Premium"));
    const QByteArray xml = group->SaveToXmlBytes();
    // The empty short designation is left out, whereas the IV flag is written even when it is 0.
    EXPECT_TRUE(xml.endsWith("<ID>1</ID><BEZL01>Premium</BEZL01><IV>0</IV></LEGR>"));
    EXPECT_EQ(root->LensGroupList().LensGroupIdByName(QStringLiteral("PREMIUM"), 1, blkLang), 1);
    EXPECT_EQ(root->LensGroupList().LensGroupBezeichnungGetValidName(QStringLiteral("Premium"), 1, blkLang),
              QStringLiteral("Premium (1)"));
    TStringList names;
    // In a sorted list the extra entry "Mitte" lands in its alphabetical place. "Z" is missing
    // from the result because filling clears the list first.
    names.SetSorted(true);
    names.Add(QStringLiteral("Z"));
    root->LensGroupList().AddLensGroup(QStringLiteral("Alpha"), QString());
    root->LensGroupList().LensGroupNamesToStrings(names, 1, blkLang, QStringLiteral("Mitte"));
    EXPECT_EQ(names.ToStringList(), (L({"Alpha", "Mitte", "Premium"})));
    TvskxDataOptionGroup *option = root->OptionGroupList().AddOptionGroup();
    EXPECT_TRUE(option->BezeichnungIsEmpty());
    // Option groups count their ids separately from the lens groups added above.
    EXPECT_EQ(option->Id(), 1);
}

TEST_F(Groups, NamingHelpers) {
    TvskxMaterialFocalGroupHelper &helper = root->MaterialFocalGroupHelper();
    const TvskxDataFocalGroup *bifo = root->FocalGroupList().Items(2);
    // The last argument decides which part comes first in the name. FromName has to be given the
    // same order as the text it reads, but ignores case.
    EXPECT_EQ(helper.ToName(bifo, emKunststoff, gtnrMaterialEinMehr), QStringLiteral("Kunststoff Bifo"));
    // Both start with values that differ from the expected result, so the checks prove that
    // FromName has set them.
    TvskxDataFocalGroup *group = nullptr;
    Tvsk6Material material = emegal;
    helper.FromName(QStringLiteral("bifo kunststoff"), gtnrEinMehrMaterial, group, material);
    EXPECT_EQ(group, bifo);
    EXPECT_EQ(material, emKunststoff);
    EXPECT_EQ(helper.EinmehrstaerkenFromName(QStringLiteral("nichts"), gtnrEinMehrMaterial), nullptr);
    EXPECT_THROW(helper.ToName(nullptr, emKunststoff, gtnrMaterialEinMehr), EjxArgumentNilException);
    root->MaterialEigenschaftliste().ClearData(false);
    root->MaterialEigenschaftliste().AddMaterialEigenschaft(emKunststoff, 1.5, 58, 1.32);
    root->MaterialEigenschaftliste().AddMaterialEigenschaft(emSilikat, 1.5, 58, 2.5);
    QStringList names;
    helper.ToStrings(names, gtnrMaterialEinMehr);
    // Two materials times six focal groups make 12 names. With the material first, each material
    // runs through all six groups, so the second one starts at index 6. Silikat precedes
    // Kunststoff although it was added later.
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.front(), QStringLiteral("Silikat Einstärken"));
    EXPECT_EQ(names[6], QStringLiteral("Kunststoff Einstärken"));
    helper.ToStrings(names, gtnrEinMehrMaterial);
    // With the focal group first, the materials alternate within each group, so index 1 is still
    // the first group.
    EXPECT_EQ(names[1], QStringLiteral("Einstärken Kunststoff"));
    root->MaterialEigenschaftFocalGroupHelper().ToStrings(names, gtnrEinMehrMaterial);
    EXPECT_EQ(names.size(), 12);
    // This helper names material properties and starts with the one added first, unlike the
    // material helper with its Silikat before Kunststoff.
    EXPECT_EQ(names.front(), QStringLiteral("Einstärken Kunststoff I:1.5 A:58 G:1.32"));
    // The vector starts filled to show that a failed lookup empties it before the exception leaves
    // the call.
    std::vector<TvskxDataFocalGroup *> groups{group};
    Tvsk6MaterialSet set{emSilikat};
    EXPECT_THROW(helper.ArraySetFromName(QStringLiteral("x"), gtnrEinMehrMaterial, groups, set), Exception);
    EXPECT_TRUE(groups.empty());
}

TEST_F(Groups, CatalogueLoadGivesIdsAndDefaults) {
    // Lenses read before the focal groups, groups without ids, a lens whose
    // material property must be found from its SF6 values.
    const QByteArray xml = "<JxVskData><VSKFileFormat>1002</VSKFileFormat>"
                           "<GLL><GL><EDV1>A</EDV1><EM>3</EM><MAT>2</MAT><BR>1.5</BR><AB>58</AB><DI>1.32</DI></GL></GLL>"
                           "<LEGRL><LEGR><BEZL01>X</BEZL01></LEGR><LEGR><ID>5</ID></LEGR></LEGRL>"
                           "<COCOLI><COGR><BEZ>C</BEZ></COGR></COCOLI></JxVskData>";
    Tvsk6Dataobject loaded;
    loaded.LoadFromXMLStream(xml);
    // The XML contains no focal groups, so the load itself supplies the six defaults.
    ASSERT_EQ(loaded.FocalGroupList().Count(), 6);
    const Tvsk6DataGlas *glas = loaded.Glasliste().Items(0);
    EXPECT_EQ(glas->EinMehrstaerken(), emGleitsicht);
    EXPECT_EQ(glas->Material(), emKunststoff);
    EXPECT_EQ(glas->BrechungsIndex(), 1.5);
    // The single property was made from the lens's own values: MAT 2, BR 1.5, AB 58 and DI 1.32.
    // The defaults of a new catalogue are not kept.
    EXPECT_EQ(loaded.MaterialEigenschaftliste().Count(), 1);
    // The group without an id gets the lowest free one, 1, and not 6 after the 5 that was read.
    EXPECT_EQ(loaded.LensGroupList().Items(0)->Id(), 1);
    EXPECT_EQ(loaded.LensGroupList().Items(1)->Id(), 5);
    EXPECT_EQ(loaded.CountryGroupList().Items(0)->Id(), 1);
}
