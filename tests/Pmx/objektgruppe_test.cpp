// Object-group items (showing a group, sizing, the record with its GUID
// repair, cycles of groups) and action fields.

#include "pagetestitems.h"

#include "foundation/convert.h"
#include "support/testutil.h"

// Fixture with two container lists: one holds the object groups, the other the pages whose items
// show them. The tests build both in memory, draw into images or save to bytes, and check what the
// items did.
class GroupTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The group list is its own object list, so an item inside a group can show another group.
        // That nesting is what the cycle tests are built on. The pages look their groups up in the
        // same list.
        groups.SetObjektList(&groups);
        pages.SetObjektList(&groups);
        page = AddPage(pages, QStringLiteral("Seite 1"));
    }
    // The box starts at (1, 1) and is 2 wide and 3 high, so the group reaches to 1 + 2 = 3 and 1 +
    // 3 = 4. Items showing such a group are therefore expected to be 3 × 4 cm. The empty strip of
    // 1 cm at left and top shows whether an offset was applied.
    TPmxContainer *Group(const QString &name) {
        TPmxContainer *group = AddPage(groups, name);
        auto *box = Add<TPmxTestBox>(*group, QStringLiteral("Inhalt"), 1, 1, 2, 3);
        box->Color = RGBToColor(0, 0, 255);
        return group;
    }
    // A null group gives id 0, the value for "no group". No width or height is passed, because the
    // item takes its size from the group. Fill the group before calling this if the size matters
    // to the test.
    static TPmxDIObjektGruppe *Show(TPmxContainer &c, TPmxContainer *group, double left = 0, double top = 0) {
        auto *item = Add<TPmxDIObjektGruppe>(c, QStringLiteral("Objekt"), left, top);
        item->SetObjektgruppeId(group ? group->ContainerId() : 0);
        return item;
    }
    static QByteArray SaveContainer(TPmxContainer &c) { return Save(c); }

    // Declared before the pages and so destroyed after them: the groups outlive the items on the
    // pages that refer to them.
    TPmxContainerList groups;
    TPmxContainerList pages;
    TPmxContainer *page = nullptr;
};

TEST_F(GroupTest, NewItemShowsNothing) {
    auto *item = Add<TPmxDIObjektGruppe>(*page, QStringLiteral("Objekt"), 0, 0, 1, 1);
    EXPECT_EQ(item->Name(), QStringLiteral("Objekt"));
    EXPECT_EQ(item->ObjektgruppeId(), 0);
    EXPECT_EQ(item->PmxContainer(), nullptr);
    EXPECT_EQ(item->PmxContainerList(), &groups);
    EXPECT_EQ(item->ObjektgruppeGuId(), QString());
    // 254 / 2 = 127 dpi, which is 127 / 2.54 = 50 pixels per cm. The item of 1 × 1 cm covers
    // pixels 0 to 49, and the image of 60 pixels leaves a white margin to check its end.
    TestImage img(60, 60, 254 / 2);
    {
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    }
    // An item without a group is drawn as a green mark over its whole area, from its first pixel
    // to its last.
    EXPECT_EQ(img.Pixel(0, 0), kGreen);
    EXPECT_EQ(img.Pixel(49, 49), kGreen);
    EXPECT_EQ(img.Pixel(50, 50), kWhite);
}

TEST_F(GroupTest, NameSelectsTheGroupAndItsSize) {
    TPmxContainer *a = Group(QStringLiteral("Logo"));
    auto *item = Add<TPmxDIObjektGruppe>(*page, QStringLiteral("Objekt"), 5, 5);
    // The name is matched without regard to case. The item keeps the id and not the text typed
    // here, so the name read back below is the group's own spelling.
    item->SetObjektGruppeName(QStringLiteral("LOGO"));
    EXPECT_EQ(item->ObjektgruppeId(), a->ContainerId());
    EXPECT_EQ(item->PmxContainer(), a);
    EXPECT_EQ(item->ObjektGruppeName(), QStringLiteral("Logo"));
    EXPECT_EQ(item->ObjektgruppeGuId(), a->ContainerGUID());
    // The size comes from the outer edges of the group's box, 1 + 2 = 3 and 1 + 3 = 4. The right
    // edge follows from the item's own left: 5 + 3 = 8.
    EXPECT_DOUBLE_EQ(item->Width().SimpleValue(), 3.0);
    EXPECT_DOUBLE_EQ(item->Height().SimpleValue(), 4.0);
    EXPECT_DOUBLE_EQ(item->Right().SimpleValue(), 8.0);
    // A name the list does not hold clears the reference instead of leaving the former group in
    // place.
    item->SetObjektGruppeName(QStringLiteral("fehlt"));
    EXPECT_EQ(item->ObjektgruppeId(), 0);

    // Renumbered groups: the items follow.
    item->SetObjektgruppeId(a->ContainerId());
    // The call goes to the page list, which hands the change down to the items on its pages. It
    // replaces the old id by the new one in the references; the group itself is not renumbered
    // here.
    pages.CangePmxObjektGruppeIdInPmxDrawItem(a->ContainerId(), 9);
    EXPECT_EQ(item->ObjektgruppeId(), 9);
}

TEST_F(GroupTest, DrawsTheGroupAtItsPositionWithThePagesSettings) {
    TPmxContainer *a = Group(QStringLiteral("Logo"));
    // An item on layer 4 in the group's empty corner. It tells whether the page's layer switch
    // reaches the group's content, and its place shows the red placeholder without the blue box in
    // the way.
    auto *hiddenInGroup = Add<TPmxTestBox>(*a, QStringLiteral("versteckt"), 0, 0, 1, 1);
    hiddenInGroup->SetLayerNr(4);
    TPmxDIObjektGruppe *item = Show(*page, a, 2, 1);
    // Switched after the item got its group, because the change travels through the items at this
    // moment. The drawing below relies on it.
    page->SetEnabledLayer(4, false);
    // Chosen to equal the item's right edge, 2 + 3 = 5. The height of 10 stays clear of its lower
    // edge, 1 + 4 = 5, so that the right side is the one that meets the page's border.
    page->SetDrawDrawWidth(5);
    page->SetDrawDrawHeight(10);
    page->SetSchnittmarkeErweitern(true);
    page->SetSchnittmarkenueberhangWert(0.2);
    page->SetUnvisibleLayerRed(true);
    EXPECT_FALSE(a->EnabledLayer(4)); // passed on when the page's switch changes
    TestImage img(300, 300, 254 / 2); // 50 pixels per cm
    {
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    }
    auto *box = static_cast<TPmxTestBox *>(a->DrawItemByName(QStringLiteral("Inhalt")));
    ASSERT_EQ(box->Calls.size(), 1);
    // The group is drawn with the item's position as a negative offset: an item at (2, 1) gives
    // (-2, -1). The box at (1, 1) in the group thus lands at (3, 2) cm on the page.
    EXPECT_DOUBLE_EQ(box->Calls[0].offsetX, -2.0);
    EXPECT_DOUBLE_EQ(box->Calls[0].offsetY, -1.0);
    // Corners of the shifted box: it starts at 3 × 50 = 150 and 2 × 50 = 100 and ends before 5 ×
    // 50 = 250 both ways, so 249 is its last pixel.
    EXPECT_EQ(img.Pixel(150, 100), kBlue);
    EXPECT_EQ(img.Pixel(249, 249), kBlue);
    EXPECT_EQ(img.Pixel(148, 100), kWhite);
    EXPECT_TRUE(hiddenInGroup->Calls.isEmpty());
    EXPECT_TRUE(a->UnvisibleLayerRed());
    // The hidden item sits at the group's origin, which is the item's position on the page: 2 × 50
    // = 100 and 1 × 50 = 50. Its own drawing was not called, as checked above, so the red comes
    // from the container.
    EXPECT_EQ(img.Pixel(100, 50), kRed); // its red placeholder
    // The item touches the page's right edge: the group bleeds on that side.
    EXPECT_DOUBLE_EQ(item->Right().SimpleValue(), 5.0);
    // One bit alone is set, for the right side. Left (2), top (1) and bottom (5 of 10) lie inside
    // the page and get no bleed.
    EXPECT_EQ(a->Schnittmarkenueberhang().AsByte(), 4);
    EXPECT_TRUE(a->SchnittmarkeErweitern());
    EXPECT_EQ(a->SchnittmarkenueberhangWert(), 0.2);
}

TEST_F(GroupTest, RecordTailAndRoundTrip) {
    TPmxContainer *a = Group(QStringLiteral("Logo"));
    TPmxDIObjektGruppe *item = Show(*page, a);
    const QByteArray bytes = Bytes([&](TWriter &w) { item->WriteData(w); });
    // The id and the length of the GUID are each put in as a single byte, which fits the small ids
    // of this fixture. The GUID follows as Latin-1 text.
    const QByteArray tail = Hex("02 02 02") + QByteArray(1, char(a->ContainerId())) + Hex("06") +
                            QByteArray(1, char(a->ContainerGUID().size())) + a->ContainerGUID().toLatin1();
    EXPECT_TRUE(bytes.endsWith(tail));

    const QByteArray record = SaveContainer(*page);
    // The copy is added to the page list before loading, so the item read can find its group
    // through that list's object list.
    TPmxContainer *copy = AddPage(pages, QStringLiteral("Kopie"));
    ASSERT_EQ(Load(*copy, record), 1);
    auto *read = jx_cast<TPmxDIObjektGruppe>(copy->DrawItemByName(QStringLiteral("Objekt")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PmxContainer(), a);
    // Saving what was read must give the same bytes again, so neither the id nor the GUID may
    // change on the way.
    EXPECT_EQ(Save(*copy), record);
}

TEST_F(GroupTest, TheGuidWinsOverAStaleId) {
    TPmxContainer *a = Group(QStringLiteral("A"));
    TPmxContainer *b = Group(QStringLiteral("B"));
    // Builds a record whose id and GUID may contradict each other, which setting the group through
    // the item would not give. An item without a group is written, and its bytes for id 0 and the
    // empty GUID are replaced by the wanted pair. If the pattern no longer matches, the
    // replacement does nothing and the item read shows no group, so a change of the record format
    // has to be followed here.
    auto record = [&](int id, const QString &guid) {
        return ContainerRecord(5, [&](TWriter &w) {
            TPmxDIObjektGruppe item;
            item.WriteData(w); // id 0 and no GUID, then patched below
        }).replace(Hex("02 02 02 00 12 00 00 00 00"),
                   Hex("02 02 02") + QByteArray(1, char(id)) + Hex("06") + QByteArray(1, char(guid.size())) +
                       guid.toLatin1());
    };
    TPmxContainer *target = AddPage(pages, QStringLiteral("Ziel"));
    // The id names A and the GUID names B. B must win, since an id can be given anew while the
    // GUID stays with its group.
    ASSERT_EQ(Load(*target, record(a->ContainerId(), b->ContainerGUID())), 1);
    auto *item = jx_cast<TPmxDIObjektGruppe>(target->DrawItemByIndex(0));
    EXPECT_EQ(item->PmxContainer(), b);
    // The item was written without a group and so without this size. The width of 3 is taken from
    // the group once it is found, and the right edge is 0 + 3.
    EXPECT_DOUBLE_EQ(item->Width().SimpleValue(), 3.0);
    EXPECT_DOUBLE_EQ(item->Right().SimpleValue(), 3.0);

    // A GUID that nobody has falls back on the id. The same container is loaded again, and the
    // item is fetched anew instead of using the pointer from the first load.
    ASSERT_EQ(Load(*target, record(a->ContainerId(), QStringLiteral("unbekannt"))), 1);
    EXPECT_EQ(jx_cast<TPmxDIObjektGruppe>(target->DrawItemByIndex(0))->PmxContainer(), a);

    // Without a list the GUID read is kept and written again.
    TPmxContainer standalone;
    ASSERT_EQ(Load(standalone, record(a->ContainerId(), b->ContainerGUID())), 1);
    EXPECT_TRUE(Save(standalone).contains(b->ContainerGUID().toLatin1()));
}

TEST_F(GroupTest, RenumberedGroupsAreFoundByTheirGuid) {
    // Two groups with the same id 1; a third group and a page show the second
    // one by that id and its GUID.
    TPmxContainerList source;
    source.SetObjektList(&source);
    AddPage(source, QStringLiteral("A"));
    TPmxContainer *b = AddPage(source, QStringLiteral("B"));
    TPmxContainer *c = AddPage(source, QStringLiteral("C"));
    Add<TPmxTestBox>(*b, QStringLiteral("Inhalt"), 0, 0, 4, 2);
    TPmxContainerList sourcePages;
    sourcePages.SetObjektList(&source);
    TPmxContainer *sourcePage = AddPage(sourcePages, QStringLiteral("Seite"));
    // Both references are made while B still has id 2. The records are altered afterwards as
    // bytes, so the lists themselves stay consistent.
    for (TPmxContainer *shows : {c, sourcePage}) Show(*shows, b);
    const QByteArray guid = b->ContainerGUID().toLatin1();
    const QByteArray byIdTwo = Hex("02 02 02 02 06") + QByteArray(1, char(guid.size())) + guid;
    const QByteArray byIdOne = Hex("02 02 02 01 06") + QByteArray(1, char(guid.size())) + guid;
    QByteArray groupRecord = SaveList(source);
    // In B's own record the id stands right behind the name, so B is found by its name and changed
    // from id 2 to 1, which A already has. The next line makes the item inside C refer to that
    // same id.
    groupRecord.replace(Hex("06 01") + "B" + Hex("02 02"), Hex("06 01") + "B" + Hex("02 01"));
    groupRecord.replace(byIdTwo, byIdOne);
    QByteArray pageRecord = SaveList(sourcePages);
    // Makes sure the page's record holds the expected bytes; otherwise the replacement would
    // change nothing and the test would prove nothing.
    ASSERT_TRUE(pageRecord.contains(byIdTwo));
    pageRecord.replace(byIdTwo, byIdOne);

    TPmxContainerList newGroups;
    newGroups.SetObjektList(&newGroups);
    LoadList(newGroups, groupRecord, true);
    ASSERT_EQ(notifier.Messages().size(), 1); // "Doppelte ID1"
    TPmxContainer *newB = newGroups.ContObjectByName(QStringLiteral("B"));
    // A and C hold 1 and 3, so the second group with id 1 becomes 4, above the ids in use.
    EXPECT_EQ(newB->ContainerId(), 4);
    auto *inC = jx_cast<TPmxDIObjektGruppe>(newGroups.ContObjectByName(QStringLiteral("C"))->DrawItemByIndex(0));
    // The record of this item says id 1, which now belongs to A. Only the GUID still leads to B.
    EXPECT_EQ(inC->PmxContainer(), newB);

    TPmxContainerList newPages;
    newPages.SetObjektList(&newGroups);
    // Loaded after the groups, because the references on the page are looked up in the new group
    // list, where B already has its new id.
    LoadList(newPages, pageRecord, true);
    auto *onPage = jx_cast<TPmxDIObjektGruppe>(newPages.ContObjectByIndex(0)->DrawItemByIndex(0));
    EXPECT_EQ(onPage->PmxContainer(), newB);
    // The width of B's box, 0 + 4. It confirms that the size was taken from B, since A is empty.
    EXPECT_DOUBLE_EQ(onPage->Width().SimpleValue(), 4.0);
}

TEST_F(GroupTest, PastedCopiesOfAGroupKeepTheirOwnReferences) {
    TPmxContainer *logo = Group(QStringLiteral("Logo"));
    LoadList(groups, SaveList(groups), false); // a copy pasted beside it
    TPmxContainer *copy = groups.ContObjectByName(QStringLiteral("Logo (1)"));
    ASSERT_NE(copy, nullptr);
    // The original still has the GUID in this list, so the copy must get one of its own. Otherwise
    // references to the copy and to the original could not be told apart. Case is ignored in the
    // comparison.
    EXPECT_FALSE(SameTextAscii(copy->ContainerGUID(), logo->ContainerGUID()));
    Show(*page, copy);

    // Groups and page pasted into another document whose groups hold those ids:
    // the page finds the copy by its GUID, not the original.
    TPmxContainerList otherGroups;
    otherGroups.SetObjektList(&otherGroups);
    // Three groups take up the low ids, so both pasted groups collide with them and have to be
    // renumbered.
    for (const char *name : {"eins", "zwei", "drei"}) AddPage(otherGroups, QString::fromLatin1(name));
    LoadList(otherGroups, SaveList(groups), false);
    TPmxContainerList otherPages;
    otherPages.SetObjektList(&otherGroups);
    // The page is pasted after the groups. Its item still carries the copy's old id, which means a
    // different group in this list.
    LoadList(otherPages, SaveList(pages), false);
    auto *item = jx_cast<TPmxDIObjektGruppe>(otherPages.ContObjectByIndex(0)->DrawItemByIndex(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ObjektGruppeName(), QStringLiteral("Logo (1)"));
    // A GUID no other container of the list has is kept.
    EXPECT_NE(otherGroups.ContObjectByGUID(logo->ContainerGUID()), nullptr);
}

TEST_F(GroupTest, GroupShowingItselfAgainIsCleared) {
    TPmxContainer *a = Group(QStringLiteral("A"));
    TPmxContainer *b = Group(QStringLiteral("B"));
    // A shows B and B shows A, so the chain from the page's item leads back to the group it
    // started with. That return is what the check below reports, with the name of the group in the
    // list.
    Show(*a, b);
    Show(*b, a);
    TPmxDIObjektGruppe *item = Show(*page, a);
    TStringList names;
    EXPECT_TRUE(item->ObjektgruppeRecursionVorhanden(names));
    EXPECT_EQ(names[0], QStringLiteral("A"));
    TestImage img(300, 300, 254 / 2);
    {
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    }
    // Drawing itself clears the reference, so a document with such a cycle is changed by being
    // shown.
    EXPECT_EQ(item->ObjektgruppeId(), 0);
    // The no-content mark keeps the size the group had.
    EXPECT_EQ(img.Pixel(0, 0), kGreen);
    // The mark is still 3 × 4 cm, that is 150 × 200 pixels, so its last pixel is (149, 199).
    EXPECT_EQ(img.Pixel(149, 199), kGreen);
    EXPECT_EQ(img.Pixel(150, 200), kWhite);
}

TEST_F(GroupTest, SameGroupTwiceIsNoCycle) {
    TPmxContainer *a = Group(QStringLiteral("A"));
    TPmxContainer *b = Group(QStringLiteral("B"));
    // B appears twice side by side, at 0 and at 4 cm. A cycle check that remembered each group it
    // had seen, instead of the groups on the current path, would wrongly report the second one.
    Show(*a, b, 0, 0);
    Show(*a, b, 4, 0);
    TPmxDIObjektGruppe *item = Show(*page, a);
    TStringList names;
    EXPECT_FALSE(item->ObjektgruppeRecursionVorhanden(names));
    TestImage img(500, 300, 254 / 2);
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    EXPECT_EQ(item->PmxContainer(), a);
    // Two calls: B's content is really drawn for each of the two items, and neither was cleared.
    EXPECT_EQ(static_cast<TPmxTestBox *>(b->DrawItemByName(QStringLiteral("Inhalt")))->Calls.size(), 2);
}

TEST_F(GroupTest, CyclesElsewhereInTheChainEnd) {
    // A shows B; B and C show each other.
    TPmxContainer *a = Group(QStringLiteral("A"));
    TPmxContainer *b = Group(QStringLiteral("B"));
    TPmxContainer *c = Group(QStringLiteral("C"));
    TPmxDIObjektGruppe *aShowsB = Show(*a, b);
    Show(*b, c);
    Show(*c, b);
    TPmxDIObjektGruppe *item = Show(*page, a);
    TStringList names;
    // The check asks whether the chain returns to the item's own group. From A it runs through B
    // and C and back to B but never to A, so the answer is no, and the walk still has to end.
    EXPECT_FALSE(item->ObjektgruppeRecursionVorhanden(names));

    // Layers, names and colour names pass through the groups once.
    page->SetEnabledLayer(9, false);
    EXPECT_FALSE(c->EnabledLayer(9));
    TStringList all;
    page->GetItemNames(all, true);
    // The page's item gives one name, then A, B and C give a box and an item each: 1 + 3 × 2 = 7.
    // C's item leads to B, which was already visited, so nothing follows it.
    EXPECT_EQ(all.ToStringList(), Strs({"Objekt", "Inhalt", "Objekt", "Inhalt", "Objekt", "Inhalt", "Objekt"}));
    page->ChangeColorName(QStringLiteral("Rot"), QStringLiteral("Blau"));
    // C is the deepest group of the chain, so a renaming that arrives there has passed through A
    // and B as well.
    EXPECT_GE(static_cast<TPmxTestBox *>(c->DrawItemByName(QStringLiteral("Inhalt")))->ColorRenames, 1);

    TestImage img(300, 300, 254 / 2);
    {
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    }
    // The page keeps A; A's item that leads into the cycle is cleared and
    // shows the no-content mark, over A's box.
    EXPECT_EQ(item->PmxContainer(), a);
    EXPECT_EQ(aShowsB->ObjektgruppeId(), 0);
    // The point (1.5, 1.5) cm lies inside A's blue box. Green shows there because the item was
    // added after the box and is drawn over it.
    EXPECT_EQ(img.Pixel(75, 75), kGreen);
}

TEST_F(GroupTest, BackgroundChainsLeadingBackAreDrawnOnce) {
    TPmxContainer first, second;
    auto *one = Add<TPmxTestBox>(first, QStringLiteral("eins"), 0, 0, 1, 1);
    auto *two = Add<TPmxTestBox>(second, QStringLiteral("zwei"), 0, 0, 1, 1);
    // Each container is the background of the other. Drawing and collecting names must both stop
    // on coming back to a container already visited, or they would recurse without end.
    first.SetBackgroundConatiner1(&second);
    second.SetBackgroundConatiner1(&first);
    TestImage img(50, 50, 96);
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    first.Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    EXPECT_EQ(one->Calls.size(), 1);
    EXPECT_EQ(two->Calls.size(), 1);
    TStringList names;
    first.GetItemNames(names, true);
    // The container's own items come first, those of its background after them.
    EXPECT_EQ(names.ToStringList(), Strs({"eins", "zwei"}));
}

TEST_F(GroupTest, HiddenGroupDrawsOnlyItsWatermark) {
    TPmxContainer *a = Group(QStringLiteral("A"));
    TPmxDIObjektGruppe *item = Show(*page, a);
    // Items are hidden by name in the page's list, while the watermark switch belongs to the list
    // of pages. The group's box must then receive no drawing call at all.
    page->AusgeblendeteItems().Add(item->Name());
    pages.SetShowHiddenAsWatermark(true);
    TestImage img(300, 300, 254 / 2);
    QPainter painter(&img.image);
    TCanvas canvas(painter);
    page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
    EXPECT_TRUE(static_cast<TPmxTestBox *>(a->DrawItemByName(QStringLiteral("Inhalt")))->Calls.isEmpty());
}

// ------------------------------------------------------------ action fields

TEST_F(GroupTest, ActionFieldFrames) {
    auto *action = Add<TPmxDIAction>(*page, QStringLiteral("Action"), 1, 1, 2, 1);
    EXPECT_EQ(action->Name(), QStringLiteral("Action"));
    action->SetActionName(QStringLiteral("Öffnen"));
    const QByteArray bytes = Bytes([&](TWriter &w) { action->WriteData(w); });
    // The text is stored as UTF-8 behind a length of four bytes, lowest first. The length counts
    // bytes: six letters give 7, because Ö takes two. The literal is split after \x96, since the
    // following f would otherwise be read as part of the hex number.
    EXPECT_TRUE(bytes.endsWith(Hex("02 01 14 07 00 00 00") + QByteArray("\xC3\x96" "ffnen")));
    TPmxContainer *copy = AddPage(pages, QStringLiteral("Kopie"));
    ASSERT_EQ(Load(*copy, Save(*page)), 1);
    EXPECT_EQ(jx_cast<TPmxDIAction>(copy->DrawItemByIndex(0))->ActionName(), QStringLiteral("Öffnen"));

    // Paints the page anew for each pair of settings, so the images below differ by these two
    // switches alone.
    auto draw = [&](bool preview, bool highlight) {
        page->SetIsPreview(preview);
        action->SetShowActionRect(highlight);
        TestImage img(200, 120, 254 / 2);
        QPainter painter(&img.image);
        TCanvas canvas(painter);
        page->Draw(0, 0, canvas, 1.0, PmxDtAll, true);
        // Painting is ended by hand because the return value is prepared before the local painter
        // is destroyed, and the image should not be handed over while still being painted.
        painter.end();
        return img;
    };
    const TestImage plain = draw(false, true);
    // Outside the preview the frame is black although highlighting is on. It is one pixel wide and
    // runs from (50, 50) to (150, 100): the item covers 1 to 3 cm across and 1 to 2 cm down. The
    // pixels just inside it stay white.
    EXPECT_EQ(plain.Pixel(50, 50), 0u);
    EXPECT_EQ(plain.Pixel(150, 100), 0u);
    EXPECT_EQ(plain.Pixel(149, 99), kWhite);
    EXPECT_EQ(plain.Pixel(100, 51), kWhite);
    EXPECT_EQ(plain.Pixel(100, 75), kWhite);
    // In the preview the field is invisible unless it is highlighted.
    const TestImage hidden = draw(true, false);
    EXPECT_EQ(hidden.Pixel(50, 50), kWhite);
    const TestImage highlighted = draw(true, true);
    // The red frame is three pixels wide, centred on the edge at 50: rows 49 to 51 are red and 52
    // is white again.
    EXPECT_EQ(highlighted.Pixel(100, 49), kRed);
    EXPECT_EQ(highlighted.Pixel(100, 51), kRed);
    EXPECT_EQ(highlighted.Pixel(100, 52), kWhite);
}

TEST_F(GroupTest, FieldsByName) {
    Group(QStringLiteral("Logo"));
    TPmxContainer *b = Group(QStringLiteral("Fuß"));
    auto *item = Add<TPmxDIObjektGruppe>(*page, QStringLiteral("Objekt"));
    TStringList names;
    item->GetFieldNames(names);
    // The item's own field comes after the ones it shares with other items, so it is looked for at
    // the end of the list.
    EXPECT_EQ(names[names.Count() - 1], QStringLiteral("Objektname"));
    EXPECT_EQ(item->GetFieldNameType(QStringLiteral("OBJEKTNAME")), FtString);
    EXPECT_EQ(item->HasStringFieldVorgaben(QStringLiteral("Objektname")), 2);
    TStringList values;
    item->GetStringFieldVorgaben(QStringLiteral("Objektname"), values);
    // The names of the groups in list order, followed by an empty entry.
    EXPECT_EQ(values.ToStringList(), Strs({"Logo", "Fuß", ""}));
    // Field name and group name are both matched without regard to case. Reading the field gives
    // the group's own spelling back.
    item->SetStringField(QStringLiteral("objektname"), QStringLiteral("FUß"));
    EXPECT_EQ(item->PmxContainer(), b);
    EXPECT_EQ(item->GetStringField(QStringLiteral("Objektname")), QStringLiteral("Fuß"));

    auto *action = Add<TPmxDIAction>(*page, QStringLiteral("Action"));
    action->SetStringField(QStringLiteral("Aktionsbezeichnung"), QStringLiteral("Seite 2"));
    EXPECT_EQ(action->ActionName(), QStringLiteral("Seite 2"));
    EXPECT_EQ(action->GetStringField(QStringLiteral("aktionsbezeichnung")), QStringLiteral("Seite 2"));
    EXPECT_EQ(action->GetFieldNameType(QStringLiteral("Aktionsbezeichnung")), FtString);
    action->GetFieldNames(names);
    EXPECT_EQ(names[names.Count() - 1], QStringLiteral("Aktionsbezeichnung"));
}
