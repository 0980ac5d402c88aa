// Catalogue queries on lenses: the lens filter and its lists, sorting and the
// SF6 sort numbers for an address, lens-type naming and material helpers,
// info-text rows, attribute texts and small overrides.

#include "lensfixture.h"

#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/orderoptionassignment.h"

#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

namespace {

// Adds three shortcuts to the lens fixture, so that a test can state a filter and compare the
// outcome as a plain list of lens codes.
class LensQueries : public LensCatalogue {
protected:
    // Walks the root's focal groups in list order and returns the first of the wanted kind, or
    // nullptr when the catalogue has none.
    TvskxDataFocalGroup *Focal(Tvsk6Einmehrstaerken aKind) {
        const TvskxDataFocalGroupList &groups = root->FocalGroupList();
        for (int i = 0; i < groups.Count(); ++i)
            if (groups.Items(i)->FocalType() == aKind) return groups.Items(i);
        return nullptr;
    }
    QStringList Codes(const Tvsk6DataGlasSimpleList &aList) { return GlasCodesAsArray(aList); }
    // Runs the filter over the catalogue's whole lens list and reduces the hits to their codes.
    // The order is kept, so an expectation checks membership and sequence together.
    QStringList Filtered(const Tvsk6DataGlasFilterRec &aFilter) {
        Tvsk6DataGlasSimpleList list;
        Glaeser().GlasObjectToList(list, aFilter);
        return Codes(list);
    }
};

// Three lenses differ only in their material property: A has none, B has one of kind emegal, C has
// the catalogue's first plastic one. Even a filter with nothing set therefore drops B.
TEST_F(LensQueries, ClearedFilterAdmitsAllButMaterialEgal) {
    Tvsk6DataGlas *ohne = AddLens(QStringLiteral("A"));
    Tvsk6DataGlas *egal = AddLens(QStringLiteral("B"));
    Tvsk6DataGlas *kunst = AddLens(QStringLiteral("C"));
    TvskxDataMaterialEigenschaftliste &materials = root->MaterialEigenschaftliste();
    egal->SetMaterialEigenschaft(materials.AddMaterialEigenschaft(emegal, 1.5, 0, 0));
    kunst->SetMaterialEigenschaft(materials.FirstMaterialEigenschaftFromVsk6Material(emKunststoff));
    Tvsk6DataGlasFilterRec filter;
    EXPECT_EQ(Filtered(filter), L({"A", "C"})); // without material property: silicate
    EXPECT_TRUE(ohne->GlasFilterIsValid(filter));
    // A counts as silicate here, so naming plastic leaves C alone.
    filter.Sf6Material = {emKunststoff};
    EXPECT_EQ(Filtered(filter), L({"C"}));
    // The same choice made by property object instead of by material kind.
    filter = Tvsk6DataGlasFilterRec::create(std::vector<const TvskxDataMaterialEigenschaft *>{kunst->MaterialEigenschaft()});
    EXPECT_EQ(Filtered(filter), L({"C"}));
    EXPECT_TRUE(kunst->ContainsMaterial({materials.FirstMaterialEigenschaftFromVsk6Material(emKunststoff)}));
    // The silicate fallback belongs to the filter. ContainsMaterial asks for property objects, and
    // A has none, so even the silicate property is not contained.
    EXPECT_FALSE(ohne->ContainsMaterial({materials.FirstMaterialEigenschaftFromVsk6Material(emSilikat)}));
}

// One criterion is tried at a time on the same three lenses, with Clear in between; without it the
// earlier criteria would go on narrowing the result.
TEST_F(LensQueries, FilterByFocalKindGroupsDateStockAndCodes) {
    Tvsk6DataGlas *a = AddLens(QStringLiteral("abc"));
    Tvsk6DataGlas *b = AddLens(QStringLiteral("B"));
    Tvsk6DataGlas *c = AddLens(QStringLiteral("C"));
    b->SetFocalGroup(Focal(emGleitsicht));
    c->SetFocalGroup(Focal(emOffice));
    // Lens a keeps the focal group it got from AddLens and passes as single vision, b passes as
    // progressive, and c falls out as an office lens.
    Tvsk6DataGlasFilterRec filter = Tvsk6DataGlasFilterRec::create({emEinstaerken, emGleitsicht}, {emSilikat});
    EXPECT_EQ(Filtered(filter), L({"abc", "B"}));
    filter.Rk7EinMehrstaerken = {Focal(emOffice)};
    EXPECT_EQ(Filtered(filter), QStringList()); // both tests must pass
    filter.Clear();
    filter.Rk7EinMehrstaerken = {Focal(emOffice)};
    EXPECT_EQ(Filtered(filter), L({"C"}));
    // One match in the given list is enough; the bifocal group does not have to fit.
    EXPECT_TRUE(c->ContainsEinMehrStaerken({Focal(emBifo), Focal(emOffice)}));

    // Lens groups compare as objects; ids of deleted groups count as none.
    TvskxDataLensGroupList &lensGroups = root->LensGroupList();
    TvskxDataLensGroup *g1 = lensGroups.AddLensGroup(QStringLiteral("Eins"), QString());
    TvskxDataLensGroup *g2 = lensGroups.AddLensGroup(QStringLiteral("Zwei"), QString());
    a->AddLensGroup(g1);
    b->AddLensGroup(g2);
    b->AddLensGroup(g1);
    // The groups come back in the order they were assigned, not in the order of the catalogue's
    // group list.
    EXPECT_EQ(b->LensGroupsAsArray(), (std::vector<TvskxDataLensGroup *>{g2, g1}));
    filter = Tvsk6DataGlasFilterRec::create(std::vector<const TvskxDataLensGroup *>{g2});
    EXPECT_EQ(Filtered(filter), L({"B"}));
    filter.Rk7LensGroups.clear();
    // With the list of wanted groups emptied, this flag admits lenses without a group: a has g1
    // and b has both, so C remains.
    filter.OhneRk7LensGroup = true;
    EXPECT_EQ(Filtered(filter), L({"C"}));
    // Deleting g1 leaves a without a valid group, so it now joins C. Lens b still has g2 and stays
    // out.
    lensGroups.Delete(lensGroups.FastIndexOf(g1));
    EXPECT_EQ(Filtered(filter), L({"abc", "C"}));

    filter.Clear();
    // The exclusion list ignores case: "ABC" removes the lens coded "abc".
    filter.OhneGlasEDV = L({"ABC"});
    EXPECT_EQ(Filtered(filter), L({"B", "C"}));
    filter.Clear();
    b->SetLieferbarBis(EncodeDate(2024, 1, 31));
    // One day after the last delivery day of b. The lenses without an end date stay in.
    filter.Lieferdatum = EncodeDate(2024, 2, 1);
    EXPECT_EQ(Filtered(filter), L({"abc", "C"}));
    filter.Clear();
    // A single stock range makes C a stock lens; the three filter kinds then have to split the
    // catalogue without overlap.
    AddRange(c, QStringLiteral("65"), -4, 4)->SetLagerglas(true);
    for (auto [kind, expected] : {std::pair{lgfAlleGlaeser, L({"abc", "B", "C"})},
                                  std::pair{lgfNurLagerGlaeser, L({"C"})},
                                  std::pair{lgfKeineLagerGlaeser, L({"abc", "B"})}}) {
        filter.LagerglasFilter = kind;
        EXPECT_EQ(Filtered(filter), expected) << int(kind);
    }
    filter.Clear();
    b->QuickIndex().Include(7);
    filter.QuickIndex.Include(7);
    // Sharing one number is enough: b carries 7 and not 9. Lenses with no numbers fail as soon as
    // the filter names some.
    filter.QuickIndex.Include(9);
    EXPECT_EQ(Filtered(filter), L({"B"}));
}

// Follows one search text through codes and designations, then narrows the places searched until
// the same text no longer hits.
TEST_F(LensQueries, FilterBySearchTextAndRefractiveIndex) {
    Tvsk6DataGlas *a = AddLens(QStringLiteral("X1"), QStringLiteral("CD-AB"));
    AddLens(QStringLiteral("ABCD"), QStringLiteral("Anderes"));
    a->SetBezeichnung(2, blkKurz, QStringLiteral("kurz zwei"));
    Tvsk6DataGlasFilterRec filter;
    // Each word is looked for on its own and in any order: "CD-AB" holds both in the designation
    // of X1, "ABCD" holds both in the other lens's code.
    filter.Suchbegriff = QStringLiteral("ab cd");
    EXPECT_EQ(Filtered(filter), L({"X1", "ABCD"}));
    // Unsplit, the text has to occur with its space, which neither lens has.
    filter.UseSpaceSeparatedFilterstring = false;
    EXPECT_EQ(Filtered(filter), QStringList());
    // Found in the second short designation and regardless of case.
    filter.Suchbegriff = QStringLiteral("ZWEI");
    EXPECT_EQ(Filtered(filter), L({"X1"}));

    // Only the code switch: no designation is searched, and only code 1.
    TVsk6SuchFilteroptionenBezeichnungCode options;
    options.EdvCode1 = true;
    filter.SetFromaSuchFilteroptionen(options);
    EXPECT_TRUE(filter.SucheInBezeichnungNr.IsEmpty());
    EXPECT_EQ(filter.SucheInGlasCodeNr, TBezeichnungsNrSet{1});
    // The search text is still "ZWEI", which X1 has in a designation, and designations are no
    // longer searched.
    EXPECT_EQ(Filtered(filter), QStringList());
    filter.Suchbegriff = QStringLiteral("bc");
    EXPECT_EQ(Filtered(filter), L({"ABCD"}));
    // An empty text counts as found even when both number sets leave nothing to search.
    EXPECT_TRUE(a->BezeichnungContainsSearchtext(QString(), true, {}, {}));

    options.EdvCode1 = false;
    options.Bezeichnung1 = true;
    filter = Tvsk6DataGlasFilterRec::create({emSilikat}, Tvsk6EinmehrstaerkenSet::All(), 0, QStringLiteral("cd"), options,
                                            true);
    // "cd" also occurs in the code ABCD, but with code 1 switched off only the first designation
    // counts, and "Anderes" does not contain it.
    EXPECT_EQ(Filtered(filter), L({"X1"}));
    a->SetSf6Material(emSilikat);
    a->SetSf6Brechungsindex(1.525);
    a->ReorgMaterialEigenschaften();
    filter = Tvsk6DataGlasFilterRec();
    // X1 was given this index above; the other lens was given none and drops out.
    filter.BrechungsIndex = 1.525;
    EXPECT_EQ(Filtered(filter), L({"X1"}));
}

// The codes and names are chosen so that catalogue order, code order and name order all differ,
// and so that a case-sensitive comparison would give a wrong sequence.
TEST_F(LensQueries, SortedListsAndDesignations) {
    Tvsk6DataGlas *b = AddLens(QStringLiteral("b2"), QStringLiteral("alpha"));
    Tvsk6DataGlas *a = AddLens(QStringLiteral("A1"), QStringLiteral("Gamma"));
    Tvsk6DataGlas *c = AddLens(QStringLiteral("C3"), QStringLiteral("Beta"));
    a->SetEdvCode(2, QStringLiteral("A-2"));
    Tvsk6DataGlasSimpleList list = Glaeser().AsArray();
    SortByGlasCode(list);
    // Sorted without regard to case: a plain character comparison would put "b2" behind "C3".
    EXPECT_EQ(list, (Tvsk6DataGlasSimpleList{a, b, c}));
    SortByBezeichnung(list);
    EXPECT_EQ(list, (Tvsk6DataGlasSimpleList{b, c, a}));
    Tvsk6DataGlasFilterRec filter;
    filter.Sortierung = soSortByCustomSortOrder;
    Glaeser().GlasObjectToList(list, filter);
    // Nobody set a custom order, so the lenses come back in the order they were added.
    EXPECT_EQ(list, (Tvsk6DataGlasSimpleList{b, a, c}));

    // The first lens dropped; every entry carries the lens it shows.
    filter.OhneGlasEDV = L({"B2"});
    filter.Sortierung = soSortByGlasCode;
    TStringList strings;
    Glaeser().GlasBezeichnungenToStrings(strings, filter, 2, blkLang, true, true, true);
    // An empty entry leads, followed by the two lenses left, sorted by code.
    ASSERT_EQ(strings.Count(), 3);
    EXPECT_EQ(strings[0], QString());
    // Code and designation number 2 are asked for. The lens has a second code but no second
    // designation, so nothing follows the tab.
    EXPECT_EQ(strings[1], QStringLiteral("A-2\t"));
    EXPECT_EQ(strings.Objects(1), a);
    EXPECT_EQ(strings.Objects(2), c);
    QStringList names;
    Glaeser().GlasBezeichnungenToStrings(names, true);
    // This variant adds the empty entry as well but keeps catalogue order.
    EXPECT_EQ(names, L({"", "alpha", "Gamma", "Beta"}));

    Tvsk6DataBeschichtungsliste &besch = root->Beschichtungsliste();
    Tvsk6DataBeschichtung *x = besch.AddBeschichtung();
    x->SetEdvCode(1, QStringLiteral("zz"));
    x->SetBezeichnung(1, blkLang, QStringLiteral("Aa"));
    Tvsk6DataBeschichtungSimpleList coatings = besch.AsArray();
    SortByCode(coatings);
    // By code the new coating comes last, by designation first, so a sort that used the wrong key
    // would show at once.
    EXPECT_EQ(coatings.back(), x);
    SortByBezeichnung(coatings);
    EXPECT_EQ(coatings.front(), x);
    const Tvsk6DataBeschichtungSimpleList before = coatings;
    // Source and target are the same list. Emptying the target before copying would lose the
    // content.
    Assign(coatings, coatings);
    EXPECT_EQ(coatings, before);
    Assign(coatings, Tvsk6DataBeschichtungSimpleList{x});
    EXPECT_EQ(coatings, Tvsk6DataBeschichtungSimpleList{x});
}

// Checks both ways of numbering: up to 999 deliverable lenses get consecutive numbers, while from
// 1000 on neighbours share numbers so that the values stay below 1000.
TEST_F(LensQueries, Sf6SortNumbersForAnAddress) {
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    // Must come before the loop, in which every new lens gets its own sort id.
    Glaeser().SetCustomSortOrderIdCanResort(false);
    // 1001 lenses less the two excluded below make 999, the most that the consecutive numbering
    // accepts.
    for (int i = 0; i < 1001; ++i)
        AddLens(QStringLiteral("L%1").arg(i), QStringLiteral("N%1").arg(i))->SetCustomSortOrderId(i);
    // Two lenses not deliverable there carry 0; the other 999 are numbered 0..998.
    adresse->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(L({"L3", "L1000"}), false);
    // A leftover number on an excluded lens, so that the 0 expected below proves a reset and not
    // just an untouched default.
    Glaeser().Items(1000)->SetCustomSortOrderIdOptimized(55);
    Glaeser().DoSortCustomSortOrderIdOptimized(adresse);
    EXPECT_EQ(Glaeser().Items(3)->CustomSortOrderIdOptimized(), 0);
    EXPECT_EQ(Glaeser().Items(1000)->CustomSortOrderIdOptimized(), 0);
    // Lens 3 is passed over, so the lenses 0, 1, 2 and 4 get 0, 1, 2 and 3. From there each number
    // is one less than the index, up to 998 for lens 999.
    EXPECT_EQ(Glaeser().Items(4)->CustomSortOrderIdOptimized(), 3);
    EXPECT_EQ(Glaeser().Items(999)->CustomSortOrderIdOptimized(), 998);

    const Tvsk6DataGlasSimpleList all = Glaeser().AsArray();
    // Each of the two static functions refuses a list of the other's size: 1001 lenses are too
    // many here, 999 too few below.
    EXPECT_THROW_MSG(Tvsk6DataGlasliste::DoSortCustomSortOrderIdOptimizedBis999Items(all), Exception,
                     QStringLiteral("Tvsk6DataGlasliste.DoSortCustomSortOrderIdOptimizedBis999Items -> "
                                    "Liste hat mehr als 999 Items"));
    const Tvsk6DataGlasSimpleList few(all.begin(), all.begin() + 999);
    EXPECT_THROW_MSG(Tvsk6DataGlasliste::DoSortCustomSortOrderIdOptimizedAb1000Items(few), Exception,
                     QStringLiteral("Tvsk6DataGlasliste.DoSortCustomSortOrderIdOptimizedAb1000Items -> "
                                    "Liste hat weniger als 1000 Items"));
    // Over 2000 lenses: pass after pass until every number is below 1000, neighbours sharing.
    for (int i = 1001; i < 2500; ++i)
        AddLens(QStringLiteral("L%1").arg(i), QStringLiteral("N%1").arg(i))->SetCustomSortOrderId(i);
    Tvsk6DataGlasliste::DoSortCustomSortOrderIdOptimizedAb1000Items(Glaeser().AsArray());
    int previous = 0;
    for (int i = 0; i < Glaeser().Count(); ++i) {
        const int n = Glaeser().Items(i)->CustomSortOrderIdOptimized();
        EXPECT_LT(n, 1000);
        EXPECT_GE(n, previous); // the export order is kept
        previous = n;
    }
    // Keeps the numbering from passing by squeezing the lenses into a few low values; the last one
    // must still lie well up in the range.
    EXPECT_GT(previous, 600);
}

// The address excludes nothing itself and takes its deliverable lenses from an export group, so
// the numbering has to look through the group.
TEST_F(LensQueries, Sf6SortNumbersForAnAddressOfExportGroups) {
    Tvsk6DataExportgruppe *gruppe = root->ExportgruppenListe().AddExportgruppe();
    gruppe->SetBezeichnung(QStringLiteral("Inland"));
    Tvsk6DataAdresse *adresse = root->Adressliste().AddAdresse();
    // The address refers to the group by name, so this text must equal the designation set above.
    adresse->LieferbareExportgruppen().SetExportgruppeLieferbar(QStringLiteral("Inland"), true);
    adresse->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    for (const char *code : {"A", "B", "C"}) AddLens(QString::fromLatin1(code));
    gruppe->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("A"), false);
    // Again a leftover value, on the lens the group excludes.
    Glaeser().Items(0)->SetCustomSortOrderIdOptimized(9);
    Glaeser().DoSortCustomSortOrderIdOptimized(adresse);
    std::vector<int> numbers;
    for (int i = 0; i < Glaeser().Count(); ++i) numbers.push_back(Glaeser().Items(i)->CustomSortOrderIdOptimized());
    // The first 0 means not deliverable, the second is the first number given out. A 0 alone
    // therefore does not tell the two apart.
    EXPECT_EQ(numbers, (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(adresse->LieferbareGlaeserMitExportgruppenupdateLocked()); // the lock is given back
}

// Names of lens types are put together from a focal group and a material property, and are also
// taken apart again. The test first settles the material list, then goes from pair to name and
// from name to pair.
TEST_F(LensQueries, LensTypeNamingAndMaterialHelpers) {
    TvskxDataMaterialEigenschaftliste &materials = root->MaterialEigenschaftliste();
    // A new catalogue holds the four materials with numbers 0 and ids.
    ASSERT_EQ(materials.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_GT(materials.Items(i)->Id(), 0);
    EXPECT_EQ(materials.Items(3)->Material(), emTrivex);
    TvskxDataMaterialEigenschaft *plastic = materials.AddMaterialEigenschaft(QStringLiteral("Plastic 1.6"), false,
                                                                            emKunststoff, 1.6, 42, 1.3);
    materials.AddMaterialEigenschaft(emKunststoff, 1.5, 0, 0);
    QStringList indexes;
    materials.AllOpticalIndexesToStrings(indexes);
    // Distinct values, ascending, with four decimals: the four initial materials all have index 0
    // and appear once.
    EXPECT_EQ(indexes, L({"0.0000", "1.5000", "1.6000"}));
    // The initial plastic entry wins over the two added later.
    EXPECT_EQ(materials.FirstMaterialEigenschaftFromVsk6Material(emKunststoff), materials.Items(1));
    EXPECT_EQ(materials.FirstMaterialEigenschaftFromVsk6Material(emegal), nullptr);
    EXPECT_EQ(materials.MaterialEigenschaftNameById(plastic->Id()), QStringLiteral("Plastic 1.6"));
    EXPECT_EQ(materials.MaterialEigenschaftNameById(999), QString());
    // There are three plastic properties by now, and the flag adds one entry to their names.
    EXPECT_EQ(materials.MaterialEigenschaftNamenAsArray({emKunststoff}, true).size(), 4);

    TvskxDataFocalGroup *progressive = Focal(emGleitsicht);
    progressive->SetBezeichnung(1, blkLang, QStringLiteral("Progressive"));
    TvskxMaterialEigenschaftFocalGroupHelper &helper = root->MaterialEigenschaftFocalGroupHelper();
    // The last argument decides which part comes first; the same constant is needed again to find
    // the pair by name.
    EXPECT_EQ(helper.ToName(progressive, plastic, gtnrMaterialEinMehr), QStringLiteral("Plastic 1.6 Progressive"));
    EXPECT_EQ(helper.ToName(progressive, plastic, gtnrEinMehrMaterial), QStringLiteral("Progressive Plastic 1.6"));
    // A name cannot be made from half a pair: a null part throws instead of giving a shortened
    // text.
    EXPECT_THROW(helper.ToName(progressive, nullptr, gtnrEinMehrMaterial), EjxArgumentNilException);
    // Looking up a name ignores case.
    EXPECT_EQ(helper.EinmehrstaerkenFromName(QStringLiteral("PROGRESSIVE plastic 1.6"), gtnrEinMehrMaterial), progressive);
    EXPECT_EQ(helper.MaterialFromName(QStringLiteral("progressive plastic 1.6"), gtnrEinMehrMaterial), plastic);
    EXPECT_EQ(helper.MaterialFromName(QStringLiteral("nichts"), gtnrEinMehrMaterial), nullptr);
    // Two equal names: focal groups outer, the first pair wins.
    Focal(emOffice)->SetBezeichnung(1, blkLang, QStringLiteral("Progressive"));
    TvskxDataFocalGroup *group = nullptr;
    TvskxDataMaterialEigenschaft *property = nullptr;
    helper.FromName(QStringLiteral("Progressive Plastic 1.6"), gtnrEinMehrMaterial, group, property);
    EXPECT_EQ(group, progressive);

    QStringList names{QStringLiteral("alt")};
    const std::vector<TvskxDataMaterialEigenschaft *> three{materials.Items(0), materials.Items(1), plastic};
    helper.ToStrings(names, {Focal(emBifo), progressive}, three, gtnrEinMehrMaterial, true);
    // Two groups times three materials make six. The old entry "alt" is gone, so the flag true
    // clears the list first.
    ASSERT_EQ(names.size(), 6);
    // Groups form the outer loop and materials the inner one, so index 2 is the first group with
    // the third material, and index 3 starts the second group.
    EXPECT_EQ(names[2], QStringLiteral("Bifo Plastic 1.6"));
    EXPECT_EQ(names[3], progressive->GetBezeichnung(1, blkLang) + QLatin1Char(' ') + materials.Items(0)->Bezeichnung());
    helper.ToStrings(names, {progressive}, {plastic}, gtnrMaterialEinMehr, false);
    // With false the one new name is appended to the six.
    EXPECT_EQ(names.size(), 7);
    std::vector<TvskxDataFocalGroup *> groups{progressive};
    std::vector<TvskxDataMaterialEigenschaft *> props{plastic};
    // Both vectors go in filled. An unknown name throws, and it must also leave them empty so that
    // no earlier pair is taken for a result.
    EXPECT_THROW(helper.ArrayFromName(QStringLiteral("x"), gtnrEinMehrMaterial, groups, props), EjxException);
    EXPECT_TRUE(groups.empty() && props.empty());
    EXPECT_EQ(root->FocalGroupList().AllFocalGroupsToArray().size(), 6u);
    EXPECT_EQ(root->FocalGroupList().FocalGroupNameById(progressive->Id(), 1, blkLang), QStringLiteral("Progressive"));
    EXPECT_EQ(root->FocalGroupList().FocalGroupNameById(99, 1, blkLang), QString());
}

// Rows are numbered from 1 to 999 inside one text. Writing pads and ends rows with CR LF, while
// reading accepts other line breaks too.
TEST_F(LensQueries, InfoTextRows) {
    Tvsk6DataInfo &info = AddLens(QStringLiteral("A"))->Info();
    const auto field = iftTechnischeProduktbeschreibung;
    info.SetInfotextRow(1, field, 3, QStringLiteral("drei"));
    // Writing row 3 into an empty text first creates the empty rows 1 and 2.
    EXPECT_EQ(info.GetInfotext(1, field), QStringLiteral("\r\n\r\ndrei\r\n"));
    // Just outside the range on both sides: such writes are ignored.
    for (int row : {0, 1000}) info.SetInfotextRow(1, field, row, QStringLiteral("x"));
    EXPECT_EQ(info.GetInfotext(1, field), QStringLiteral("\r\n\r\ndrei\r\n"));
    // An existing empty row is filled in place; the rows behind it do not move.
    info.SetInfotextRow(1, field, 1, QStringLiteral("eins"));
    EXPECT_EQ(info.GetInfotext(1, field), QStringLiteral("eins\r\n\r\ndrei\r\n"));
    info.SetInfotextRow(1, field, 999, QStringLiteral("letzte"));
    EXPECT_EQ(info.GetInfotextRow(1, field, 999), QStringLiteral("letzte"));
    info.SetInfotext(2, field, QStringLiteral("ganz\nzwei\rdrei"));
    // A lone LF and a lone CR both separate rows, so "zwei" is row 2 of three.
    EXPECT_EQ(info.GetInfotextRow(2, field, 2), QStringLiteral("zwei"));
    // Reading past the last row, or row 0 below, gives an empty text and no error.
    EXPECT_EQ(info.GetInfotextRow(2, field, 4), QString());
    EXPECT_EQ(info.GetInfotextRow(2, field, 0), QString());
    info.SetInfotext(3, field, QStringLiteral("ohne Umbruch"));
    EXPECT_EQ(info.GetInfotextRow(3, field, 1), QStringLiteral("ohne Umbruch"));
}

// The text functions take a flag: for yes/no attributes false gives the label or nothing and true
// gives the yes/no word, while for measures true adds the unit.
TEST_F(LensQueries, AttributeTextsMaterialTextAndSmallOverrides) {
    Tvsk6DataGlas *glas = AddLens(QStringLiteral("A"));
    EXPECT_EQ(glas->BlaulichtfilterInklStr(false), QString());
    glas->SetBlaulichtfilterInkl(true);
    EXPECT_EQ(glas->BlaulichtfilterInklStr(false), QStringLiteral("Blaulichtfilter inkl."));
    EXPECT_EQ(glas->BlaulichtfilterInklStr(true), QStringLiteral("Ja"));

    Tvsk6DataGlasGeometrie *geo = glas->GlasGeometrieListeSf6().AddGlasGeometrie();
    geo->SetMinHoriAbstFernbezugspunkt(2.5);
    geo->SetMinVertAbstZentrierKreuzFerne(14);
    // The distance is stored, but the text stays empty until the lens gets a focal group other
    // than single vision.
    EXPECT_EQ(geo->MinHoriAbstFernbezugspunktStr(true), QString()); // single vision
    glas->SetFocalGroup(Focal(emOffice));
    EXPECT_EQ(geo->MinHoriAbstFernbezugspunktStr(true), QStringLiteral("2.50mm"));
    EXPECT_EQ(geo->MinVertAbstZentrierKreuzFerneStr(false), QStringLiteral("14.00"));

    glas->SetSf6Material(emTrivex);
    // A blank text with these flags counts as success and keeps the material; with the flags
    // reversed below it fails and puts in the default given last.
    EXPECT_TRUE(glas->SetSf6MaterialStr(QStringLiteral("  "), true, false, emSilikat));
    EXPECT_EQ(glas->Sf6Material(), emTrivex);
    EXPECT_FALSE(glas->SetSf6MaterialStr(QStringLiteral(" "), false, true, emSilikat));
    EXPECT_EQ(glas->Sf6Material(), emSilikat);
    // Material names are recognised regardless of case.
    EXPECT_TRUE(glas->SetSf6MaterialStr(vsk6MaterialNameFromTyp(emKunststoff).toUpper(), false, false, emSilikat));
    EXPECT_EQ(glas->Sf6Material(), emKunststoff);
    // An unknown name differs from a blank one: it fails, and the default is not used, so plastic
    // stays.
    EXPECT_FALSE(glas->SetSf6MaterialStr(QStringLiteral("Holz"), true, true, emSilikat));
    EXPECT_EQ(glas->Sf6Material(), emKunststoff);

    // Copying power ranges from another lens, and from the lens itself.
    Tvsk6DataGlas *quelle = AddLens(QStringLiteral("Q"));
    AddRange(quelle, QStringLiteral("70"), -6, 6);
    AddRange(glas, QStringLiteral("65"), -2, 2);
    // With true the source's range is added to the lens's own, making two; with false below it
    // replaces them, leaving the source's -6 to 6.
    glas->AssignSf6Ranges(*quelle, true);
    ASSERT_EQ(glas->WirkungsListe().Count(), 2);
    glas->AssignSf6Ranges(*quelle, false);
    ASSERT_EQ(glas->WirkungsListe().Count(), 1);
    EXPECT_EQ(glas->WirkungsListe().Items(0)->sphVon(), -6);
    // Replacing a lens's ranges by its own: clearing before copying would leave none.
    glas->AssignSf6Ranges(*glas, false);
    EXPECT_EQ(glas->WirkungsListe().Count(), 1);

    TvskxDataOrderOptionAssignment &assignment = glas->OrderOptionsRK7();
    // One group id is enough for the assignment to count as filled, which makes the clearing below
    // a real check.
    assignment.GroupIds().AddOrderOptionGroupId();
    ASSERT_TRUE(assignment.ContainsData());
    assignment.ClearData(false);
    EXPECT_FALSE(assignment.ContainsData());
}

} // namespace
