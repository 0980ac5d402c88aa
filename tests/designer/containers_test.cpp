// The designer containers and their lists: naming and look-ups of object
// groups and templates, the list records, the clipboard formats, where groups
// and templates are used, the refresh walks over items and nested groups, and
// the conversion of text items into price-list items.

#include "desitestutil.h"

#include "designer/picturelist.h"
#include "designer/pricesettings.h"
#include "designer/reservedwords.h"
#include "designer/variables.h"

#include "Pmx/pictureitems.h"
#include "foundation/clipboard.h"
#include "support/logcapture.h"

using DesiContainerTest = DesiTest;

TEST_F(DesiContainerTest, ObjectGroupNamingAndLookups) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiObjektGruppeListe &list = *root.PmxObjektGruppeListe();
    TVsk6DesiObjektGruppe *g = list.ObjektGruppeEinfuegen(QStringLiteral("Gruppe"));
    TVsk6DesiObjektGruppe *g1 = list.ObjektGruppeEinfuegen(QStringLiteral("Gruppe"));
    // Names are made unique without regard to case, keeping the spelling asked for: GRUPPE meets
    // Gruppe, GRUPPE1 meets Gruppe1, so GRUPPE2 is the first free one.
    TVsk6DesiObjektGruppe *g2 = list.ObjektGruppeEinfuegen(QStringLiteral("GRUPPE"));
    EXPECT_EQ(g->ContainerName(), QStringLiteral("Gruppe"));
    EXPECT_EQ(g1->ContainerName(), QStringLiteral("Gruppe1"));
    EXPECT_EQ(g2->ContainerName(), QStringLiteral("GRUPPE2"));
    EXPECT_EQ(g2->RootObject(), &root);
    EXPECT_EQ(g2->PictureList(), root.PictureListe());

    EXPECT_EQ(list.ObjektGruppeFromName(QStringLiteral("gruppe1")), g1);
    EXPECT_EQ(list.ObjektGruppeFromIndex(2), g2);
    EXPECT_EQ(list.ObjektGruppeFromIndex(3), nullptr);
    EXPECT_EQ(list.ObjektGruppeIdFromName(QStringLiteral("Gruppe1")), g1->ContainerId());
    // An unknown name gives id 0, and an unknown id or an index out of range gives an empty name,
    // so these look-ups report a miss by value and not by an exception.
    EXPECT_EQ(list.ObjektGruppeIdFromName(QStringLiteral("Unbekannt")), 0);
    EXPECT_EQ(list.ObjektGruppeNameFromID(g2->ContainerId()), QStringLiteral("GRUPPE2"));
    EXPECT_EQ(list.ObjektGruppeNameFromID(99), QString());
    EXPECT_EQ(list.ObjektGruppeName(5), QString());
    // By id the last group wins.
    g2->SetContainerId(g1->ContainerId());
    EXPECT_EQ(list.ObjektGruppeFromID(g1->ContainerId()), g2);
    EXPECT_EQ(list.ObjektGruppeFromID(99), nullptr);

    TStringList names;
    list.ObjektGruppeNamenToStrings(names);
    EXPECT_EQ(names.ToStringList(), Strs({"Gruppe", "Gruppe1", "GRUPPE2"}));
    std::vector<TVsk6DesiObjektGruppe *> found;
    // The filter matches anywhere in the name: pe1 is part of Gruppe1 only.
    list.FillToObjektGruppeListeSimple(found, QStringLiteral("pe1"));
    EXPECT_EQ(found, std::vector<TVsk6DesiObjektGruppe *>({g1}));
    // An empty filter lets every group through. The result is 3 and not 4, so the vector is
    // emptied first and g1 from the call before does not stay in it.
    list.FillToObjektGruppeListeSimple(found, QString());
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(DesiContainerTest, NewTemplateMeasures20By30AndNamesList) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenVorlagenListe &list = *root.SeitenVorlagenListe();
    TVsk6DesiSeitenVorlage *v = list.SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    list.SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    EXPECT_DOUBLE_EQ(v->DrawDrawWidth(), 20.0);
    EXPECT_DOUBLE_EQ(v->DrawDrawHeight(), 30.0);
    EXPECT_EQ(v->RootObject(), &root);
    EXPECT_EQ(list.SeitenVorlageFromName(QStringLiteral("VORLAGE")), v);
    EXPECT_EQ(list.SeitenVorlageName(1), QStringLiteral("Vorlage1"));
    EXPECT_EQ(list.SeitenVorlageName(-1), QString());
    TStringList names;
    list.VorlagenNamenToStrings(names, true);
    EXPECT_EQ(names.ToStringList(), Strs({"", "Vorlage", "Vorlage1"}));
    std::vector<TVsk6DesiSeitenVorlage *> found;
    // Case makes no difference to this filter: GE1 is found at the end of Vorlage1, while Vorlage
    // has no 1 to match.
    list.FillToSeitenVorlagenListeSimple(found, QStringLiteral("GE1"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->ContainerName(), QStringLiteral("Vorlage1"));
}

TEST_F(DesiContainerTest, ListRecordsEndWithOneAndReadersGiveTheRoot) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiObjektGruppe *g = root.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Logo"));
    Add<TDesiTestVskItem>(*g, QStringLiteral("Preis"));
    root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Hinten"));

    // Group record: the container record, then Integer 1; list record: then Integer 1 again.
    const QByteArray groups =
        Bytes([&](TWriter &w) { root.PmxObjektGruppeListe()->WriteContainerListData(w, nullptr); });
    // A tag byte 06, the length 0x13 = 19, the 19 letters, a zero byte and Integer 1 make 1 + 1 +
    // 19 + 1 + 2 = 24 bytes. The length is passed explicitly because a plain C string would end at
    // the zero byte and drop the Integer.
    const QByteArray listEnd = QByteArray("\x06\x13PMXContainerListEnd\x00\x02\x01", 24);
    EXPECT_TRUE(groups.endsWith(Hex("02 01") + listEnd)) << groups.right(30).toHex(' ').toStdString();
    const QByteArray templates =
        Bytes([&](TWriter &w) { root.SeitenVorlagenListe()->WriteContainerListData(w, nullptr); });
    EXPECT_TRUE(templates.endsWith(listEnd));

    TVsk6DesignerBaseObject other;
    // Reading into another document has to bind the containers to that document: the root checked
    // below is other, while the ids and names come from the record.
    CopyList(*root.PmxObjektGruppeListe(), *other.PmxObjektGruppeListe());
    CopyList(*root.SeitenVorlagenListe(), *other.SeitenVorlagenListe());
    TVsk6DesiObjektGruppe *read = other.PmxObjektGruppeListe()->ObjektGruppeFromName(QStringLiteral("Logo"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->RootObject(), &other);
    EXPECT_EQ(read->ContainerId(), g->ContainerId());
    ASSERT_EQ(read->DrawItemCount(), 1);
    auto *item = static_cast<TDesiTestVskItem *>(read->DrawItemByIndex(0));
    EXPECT_EQ(item->Root, &other) << "an item read into a designer container is refreshed with the root";
    TVsk6DesiSeitenVorlage *vorlage = other.SeitenVorlagenListe()->SeitenVorlageFromIndex(0);
    ASSERT_NE(vorlage, nullptr);
    EXPECT_EQ(vorlage->ContainerName(), QStringLiteral("Hinten"));
    EXPECT_EQ(vorlage->RootObject(), &other);
}

TEST_F(DesiContainerTest, ClipboardFormatsAndPagesThroughTheClipboard) {
    TVsk6DesignerBaseObject root;
    EXPECT_EQ(root.PmxObjektGruppeListe()->ClipBoardFormatName(), QStringLiteral("ClipTVsk6DesiObjektGruppeListe"));
    EXPECT_EQ(root.SeitenVorlagenListe()->ClipBoardFormatName(), QStringLiteral("ClipTVsk6DesiSeitenVorlagenListe"));
    EXPECT_EQ(root.Seitenliste()->ClipBoardFormatName(), QStringLiteral("ClipTVsk6DesiSeitenListe"));

    TVsk6DesiSeitenListe &pages = *root.Seitenliste();
    pages.SeiteEinfuegen(QStringLiteral("Eins"));
    TVsk6DesiSeite *zwei = pages.SeiteEinfuegen(QStringLiteral("Zwei"));
    zwei->SetSeitennummer(QStringLiteral("12"));
    zwei->SetMarkiert(true);
    QList<TPmxContainer *> marked;
    pages.MarkierteContainerToList(marked);
    EXPECT_EQ(marked, QList<TPmxContainer *>({zwei}));
    // Only the marked page goes to the clipboard, under the format name of the page list, so the
    // group list finds nothing it can paste.
    pages.SaveToClipBoard(&marked);
    EXPECT_TRUE(pages.IsClipboardAvaliable());
    EXPECT_FALSE(root.PmxObjektGruppeListe()->IsClipboardAvaliable());

    // Pasting appends to the pages already there: one marked page turns 2 into 3, and the copy
    // sits at index 2. Zwei is still in the list with the id from the record, so the copy cannot
    // keep it and gets 3.
    pages.LoadFromClipBoard();
    ASSERT_EQ(pages.Count(), 3);
    TVsk6DesiSeite *pasted = pages.DesiSeiteFromIndex(2);
    EXPECT_EQ(pasted->Seitennummer(), QStringLiteral("12"));
    EXPECT_EQ(pasted->RootObject(), &root);
    EXPECT_EQ(pasted->ContainerId(), 3) << "a pasted page whose id is taken gets a fresh one";
}

TEST_F(DesiContainerTest, UsedInPagesSearchesPagesTemplatesAndGroups) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiObjektGruppeListe &groups = *root.PmxObjektGruppeListe();
    TVsk6DesiObjektGruppe *inner = groups.ObjektGruppeEinfuegen(QStringLiteral("Innen"));
    TVsk6DesiObjektGruppe *outer = groups.ObjektGruppeEinfuegen(QStringLiteral("Aussen"));
    TVsk6DesiObjektGruppe *unused = groups.ObjektGruppeEinfuegen(QStringLiteral("Frei"));
    AddGruppenItem(*outer, *inner);
    EXPECT_TRUE(outer->ContainsObjectgruppeByName(QStringLiteral("INNEN")));
    // Being shown by another group is enough to count as used, even if no page shows that group;
    // outer itself is shown nowhere yet.
    EXPECT_TRUE(inner->UsedInPages());
    EXPECT_FALSE(outer->UsedInPages());
    EXPECT_FALSE(unused->UsedInPages());

    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    AddGruppenItem(*page, *outer);
    // The vector is seeded with a container that does not show outer, so it can remain in the
    // result only if the call leaves existing entries alone.
    std::vector<TCustomVsk6DesiPmxContainer *> where{inner};
    outer->FillSeitenlisteWhereObjectGruppeIsUsed(where);
    EXPECT_EQ(where, std::vector<TCustomVsk6DesiPmxContainer *>({inner, page})) << "appended, not cleared";

    TVsk6DesiSeitenVorlage *vorlage = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V"));
    EXPECT_FALSE(vorlage->UsedInPages());
    // The template is called V; the page is given v, so the name is matched without regard to
    // case.
    page->SetSeitenVorlagenName(QStringLiteral("v"));
    EXPECT_TRUE(vorlage->UsedInPages());
    std::vector<TVsk6DesiSeite *> pages;
    vorlage->FillSeitenlisteWhereSeitenvorlageIsUsed(pages);
    EXPECT_EQ(pages, std::vector<TVsk6DesiSeite *>({page}));
}

TEST_F(DesiContainerTest, SwitchesReachNestedGroupsAndStopAtCycles) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiObjektGruppeListe &groups = *root.PmxObjektGruppeListe();
    TVsk6DesiObjektGruppe *inner = groups.ObjektGruppeEinfuegen(QStringLiteral("Innen"));
    TVsk6DesiObjektGruppe *outer = groups.ObjektGruppeEinfuegen(QStringLiteral("Aussen"));
    auto *deep = Add<TDesiTestVskItem>(*inner, QStringLiteral("Tief"));
    AddGruppenItem(*outer, *inner);
    AddGruppenItem(*inner, *outer); // the groups show each other
    TVsk6DesiSeitenVorlage *page = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("S"));
    auto *top = Add<TDesiTestVskItem>(*page, QStringLiteral("Oben"));
    AddGruppenItem(*page, *outer);
    EXPECT_EQ(top->Refreshes, 1) << "added items are refreshed";
    EXPECT_EQ(top->Root, &root);

    // The switch is passed down through the object group items: template, outer, inner, deep. As
    // inner shows outer again, a walk without a guard against containers it has already visited
    // would not come to an end.
    page->SetVSKPreisdatenAusblenden(true);
    EXPECT_TRUE(top->PreisdatenAusblenden);
    EXPECT_TRUE(deep->PreisdatenAusblenden);
    EXPECT_TRUE(inner->VSKPreisdatenAusblenden());

    root.EvskPreset()->SetKommaSeparatorKommaStattPunkt(true);
    page->VSKElementeAktualisieren();
    EXPECT_TRUE(page->KommaSeparatorKommaStattPunkt()) << "taken from the document's preset";
    // One refresh comes from adding the item and one from VSKElementeAktualisieren, so the third
    // falls to the setters in between.
    EXPECT_EQ(top->Refreshes, 3);

    // "GV" reaches the items as the container is drawn; a group shows the
    // switch of what it is drawn for, not one of its own.
    page->SetVSKTextMitXXFuellen(true);
    // -1 is what the test item holds until a drawing hands it 0 or 1, so it tells a switch that
    // was not passed on from one that is off.
    EXPECT_EQ(top->XX, -1) << "the switch alone is stored";
    // Drawing hands the switch of the container that is drawn down to nested groups, so deep gets
    // 1 although outer's own switch stays off. Drawing outer by itself then gives deep 0: the last
    // drawing decides.
    page->RefreshDisplay();
    EXPECT_EQ(top->XX, 1);
    EXPECT_EQ(deep->XX, 1);
    EXPECT_FALSE(outer->VSKTextMitXXFuellen());
    outer->RefreshDisplay();
    EXPECT_EQ(deep->XX, 0);
}

// Plain items of a price-list item's base class, before and after it, do not
// hide it from the refreshes; no item is no price-list item.
TEST_F(DesiContainerTest, RefreshesFindPriceItemsBesidePlainItemsOfTheirBaseClass) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenVorlage *page = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("S"));
    Add<TPmxDIText>(*page, QStringLiteral("Vorher"));
    auto *price = Add<TDesiTestVskItem>(*page, QStringLiteral("Preis"));
    Add<TPmxDIText>(*page, QStringLiteral("Nachher"));
    page->VSKElementeAktualisieren();
    EXPECT_EQ(price->Refreshes, 2);
    page->SetVSKTextMitXXFuellen(true);
    page->RefreshDisplay();
    EXPECT_EQ(price->XX, 1);
    EXPECT_EQ(price->Refreshes, 3);
    // Null is treated as an item that is not a price item: no exception, and no refresh of the
    // others, as the unchanged count shows.
    EXPECT_NO_THROW(page->VSKElementAktualisieren(nullptr));
    EXPECT_EQ(price->Refreshes, 3);
}

TEST_F(DesiContainerTest, PageVariablesReachDesignerGroupsDeeplyOtherContainersOneLevel) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiObjektGruppeListe &groups = *root.PmxObjektGruppeListe();
    TVsk6DesiObjektGruppe *desiGroup = groups.ObjektGruppeEinfuegen(QStringLiteral("Desi"));
    auto *inDesi = Add<TDesiTestVskItem>(*desiGroup, QStringLiteral("A"));
    // A container of the base class among the groups, not a designer group. Page variables reach
    // its own items but go no further down from it, which is why belowPlain is hung below it.
    TPmxContainer *plain = groups.AddCont(std::make_unique<TPmxContainer>(), true);
    auto *inPlain = Add<TDesiTestVskItem>(*plain, QStringLiteral("B"));
    TVsk6DesiObjektGruppe *belowPlain = groups.ObjektGruppeEinfuegen(QStringLiteral("Darunter"));
    auto *deep = Add<TDesiTestVskItem>(*belowPlain, QStringLiteral("C"));
    AddGruppenItem(*plain, *belowPlain);

    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    auto *onPage = Add<TDesiTestVskItem>(*page, QStringLiteral("D"));
    AddGruppenItem(*page, *desiGroup);
    AddGruppenItem(*page, *plain);

    TVsk6DesignerSeitenVariablenObject vars(&root);
    vars.SetFreiText(1, 1, QStringLiteral("frei"));
    vars.AusgeblendeteItems()->Add(QStringLiteral("X"));
    // A missing object raises before anything changes.
    page->AusgeblendeteItems().Add(QStringLiteral("vorher"));
    EXPECT_THROW_MSG(page->SeitenVariablenAktualisieren(nullptr), EjxArgumentNilException,
                     QStringLiteral("TCustomVsk6DesiPmxContainer.SeitenVariablenAktualisieren\r\n\r\n"
                                    "aVsk6DesignerSeitenVariablenObject = NIL"));
    EXPECT_EQ(page->AusgeblendeteItems().ToStringList(), Strs({"vorher"}));

    page->SeitenVariablenAktualisieren(&vars);
    EXPECT_EQ(page->AusgeblendeteItems().ToStringList(), Strs({"X"}));
    EXPECT_EQ(desiGroup->AusgeblendeteItems().ToStringList(), Strs({"X"}));
    EXPECT_EQ(onPage->text(), QStringLiteral("frei"));
    EXPECT_EQ(inDesi->text(), QStringLiteral("frei"));
    EXPECT_EQ(inPlain->text(), QStringLiteral("frei"));
    EXPECT_NE(deep->text(), QStringLiteral("frei")) << "no deeper than the other container's own items";
    // The names of hidden items go to the page and to the designer group but not to the plain
    // container, although its own items did take the free text.
    EXPECT_TRUE(plain->AusgeblendeteItems().IsEmpty());
}

TEST_F(DesiContainerTest, ColorNamesWithoutDocumentAndPicturesByPage) {
    TVsk6DesiObjektGruppe lose;
    TStringList names;
    names.Add(QStringLiteral("alt"));
    // A container without a root has no palette to read. The old entry is dropped and, with true,
    // one empty name remains; a colour look-up gives 0.
    lose.FillFarbnamen(names, true);
    EXPECT_EQ(names.ToStringList(), Strs({""}));
    EXPECT_EQ(lose.ColorRGBFromFarbname(QStringLiteral("Rot")), 0);

    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenListe &pages = *root.Seitenliste();
    TVsk6DesiSeite *a = pages.SeiteEinfuegen(QStringLiteral("A"));
    TVsk6DesiSeite *b = pages.SeiteEinfuegen(QStringLiteral("B"));
    pages.SeiteEinfuegen(QStringLiteral("C"));
    // b gets two items with picture 4 but may appear only once in the result. The list passed in
    // already holds a, which also shows the picture and must not be added twice.
    for (TVsk6DesiSeite *page : {a, b, b}) Add<TPmxDIJpeg>(*page, QStringLiteral("Bild"))->SetPictureListId(4);
    Add<TPmxDIJpeg>(*a, QStringLiteral("Anderes"))->SetPictureListId(5);
    QList<TPmxContainer *> used{a};
    pages.SeitenMitVerwendetenPictureListIdToList(used, 4, false);
    EXPECT_EQ(used, QList<TPmxContainer *>({a, b}));
    // True empties the list first, so b from the call before is gone and only a, which shows
    // picture 5, is left.
    pages.SeitenMitVerwendetenPictureListIdToList(used, 5, true);
    EXPECT_EQ(used, QList<TPmxContainer *>({a}));
}

namespace {
// Stands in for the price-list data item, registered under its name.
class TDesiTestVskData : public TPmxDIText {
    JX_CLASS(TDesiTestVskData, TPmxDIText)
};
// Describes the test class under the name that the conversion looks up, with TPmxDIText as parent
// and a factory for new objects. The description is a function-local static, so it is built at the
// first call and stays valid until the program ends.
const TClassInfo &VskDataStandIn() {
    static const TClassInfo info("TPmxDIVSKData", &TPmxDIText::StaticClass(),
                                 []() -> TObject * { return new TDesiTestVskData(); });
    return info;
}
} // namespace

TEST_F(DesiContainerTest, ConvertsOnlyExactTextItemsAndRaisesWithoutTheDataItemClass) {
    TVsk6DesiSeitenVorlage page;
    auto *text = Add<TPmxDIText>(page, QStringLiteral("Preis"));
    text->SetText(QStringLiteral("12,50"));
    text->SetFontName(QStringLiteral("Liberation Serif"));
    text->SetTextHightPT(14);
    text->SetAlignment(TAlignment::taCenter);
    text->SetFontStyle(3);
    text->SetTextAngel(90);
    text->SetNachkommastellenAusblenden(2);
    text->SetZahlAufschlag(1.5);
    text->SetDatenfeld1(QStringLiteral("7"));
    text->SetLayerNr(3);
    text->Left().SetSimpleValue(2.0);
    text->Top().SetSimpleValue(3.0);
    auto *vsk = Add<TDesiTestVskItem>(page, QStringLiteral("Vsk"));
    auto *derived = Add<TDesiTestDerivedText>(page, QStringLiteral("Abgeleitet"));
    Add<TPmxDIText>(page, QStringLiteral("VSKPreis")); // the plain proposal is taken
    QList<TPmxDrawItem *> selection{text, vsk, derived};

    // A missing class must be noticed before anything is changed: after the exception the
    // selection still has its three items and Preis is still on the page. This call therefore has
    // to come before RegisterClass below.
    EXPECT_THROW_MSG(page.ReplaceTextItemsWithVskItems(selection), EjxException,
                     QStringLiteral("\r\n\r\nTCustomVsk6DesiPmxContainer.ReplaceTextItemWithVskItem\r\n\r\n"
                                    "Die Klasse TPmxDIVSKData ist nicht registriert.\r\n\r\n"));
    EXPECT_EQ(selection.size(), 3);
    EXPECT_EQ(page.DrawItemByName(QStringLiteral("Preis")), text);

    RegisterClass(VskDataStandIn());
    // Only the item whose class is exactly TPmxDIText is converted. vsk and derived stay in the
    // selection, and text is taken out of it, so the selection keeps no pointer to the item that
    // was replaced.
    page.ReplaceTextItemsWithVskItems(selection);
    EXPECT_EQ(selection, QList<TPmxDrawItem *>({vsk, derived}));
    EXPECT_EQ(page.DrawItemByName(QStringLiteral("Preis")), nullptr);
    // The new name is VSK plus the old one, and because the plain item above already has VSKPreis,
    // a 1 is added.
    auto *converted = jx_cast<TDesiTestVskData>(page.DrawItemByName(QStringLiteral("VSKPreis1")));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->FontName(), QStringLiteral("Liberation Serif"));
    EXPECT_DOUBLE_EQ(converted->TextHightPT(), 14);
    EXPECT_EQ(converted->Alignment(), TAlignment::taCenter);
    EXPECT_EQ(converted->FontStyle(), 3);
    EXPECT_EQ(converted->TextAngel(), 90);
    EXPECT_EQ(converted->NachkommastellenAusblenden(), 2);
    EXPECT_DOUBLE_EQ(converted->ZahlAufschlag(), 1.5);
    EXPECT_DOUBLE_EQ(converted->Left().GetSimpleValue(), 2.0);
    EXPECT_DOUBLE_EQ(converted->Top().GetSimpleValue(), 3.0);
    // Kept as specified: the text, data field and layer are not carried over.
    EXPECT_NE(converted->text(), QStringLiteral("12,50"));
    EXPECT_EQ(converted->Datenfeld1(), QString());
    EXPECT_EQ(converted->LayerNr(), 0);
    EXPECT_FALSE(page.ReplaceTextItemWithVskItem(derived));
}

TEST_F(DesiContainerTest, DataFieldsTakeVariablesThroughTheTemplateAndNestedGroups) {
    TVsk6DesignerBaseObject root;
    root.VariablenListe()->PresetEvskVariablen();
    root.VariablenListe()->SetEvskVariablen(gdrwPlz, QStringLiteral("12345"));
    TVsk6DesignerVariable *var = root.VariablenListe()->NeueVariable();
    var->SetWert(QStringLiteral("Wert eins"));
    TVsk6DesiObjektGruppe *inner = root.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Innen"));
    TVsk6DesiObjektGruppe *outer = root.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Aussen"));
    auto *deep = Add<TPmxDIText>(*inner, QStringLiteral("Tief"));
    // A data field can name a preset variable, as EVSKPLZ does here, or hold the id of a variable
    // as a number, as the template item does below.
    deep->SetDatenfeld1(QStringLiteral("EVSKPLZ"));
    AddGruppenItem(*outer, *inner);
    TVsk6DesiSeitenVorlage *vorlage = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V"));
    auto *fromTemplate = Add<TPmxDIText>(*vorlage, QStringLiteral("Vorlage"));
    fromTemplate->SetDatenfeld1(QString::number(var->Id()));
    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    // The page reaches the two filled texts by different ways: over its template to fromTemplate,
    // and over outer and inner to deep. The one call on the page has to follow both.
    page->SetSeitenVorlage(vorlage);
    AddGruppenItem(*page, *outer);
    auto *plain = Add<TPmxDIText>(*page, QStringLiteral("Ohne"));
    // An item without a data field keeps its text, while one whose field leads to no variable
    // loses it. Both items start with a text so that the two cases can be told apart.
    plain->SetText(QStringLiteral("bleibt"));
    auto *unknown = Add<TPmxDIText>(*page, QStringLiteral("Unbekannt"));
    unknown->SetText(QStringLiteral("alt"));
    unknown->SetDatenfeld1(QStringLiteral("999"));

    page->Datenfeld1Aktualisieren();
    EXPECT_EQ(deep->text(), QStringLiteral("12345"));
    EXPECT_EQ(fromTemplate->text(), QStringLiteral("Wert eins"));
    EXPECT_EQ(plain->text(), QStringLiteral("bleibt"));
    EXPECT_EQ(unknown->text(), QString()) << "a variable id without a variable gives an empty text";
}

// What a board or a print showing a page brings up to date, one path for
// both: the price items, the data fields and the page variables of the page,
// its template and the object groups shown through them, each container once
// (also groups that show each other); what the page does not show stays. An
// item whose refresh fails is logged, and the others go on.
TEST_F(DesiContainerTest, RefreshDisplayTakesEveryContainerThePageShowsOnce) {
    TVsk6DesignerBaseObject root;
    TVsk6DesignerVariable *variable = root.VariablenListe()->NeueVariable();
    variable->SetWert(QStringLiteral("neu"));
    TVsk6DesiObjektGruppeListe &groups = *root.PmxObjektGruppeListe();
    TVsk6DesiObjektGruppe *inner = groups.ObjektGruppeEinfuegen(QStringLiteral("Innen"));
    TVsk6DesiObjektGruppe *outer = groups.ObjektGruppeEinfuegen(QStringLiteral("Aussen"));
    TVsk6DesiObjektGruppe *apart = groups.ObjektGruppeEinfuegen(QStringLiteral("Abseits"));
    // The way from the page is template, outer, inner and back to outer, so outer is met twice but
    // may be refreshed only once. apart is shown by nothing and stays unchanged.
    AddGruppenItem(*outer, *inner);
    AddGruppenItem(*inner, *outer);
    TVsk6DesiSeitenVorlage *vorlage = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V"));
    AddGruppenItem(*vorlage, *outer);
    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    page->SetSeitenVorlage(vorlage);
    page->SeitenVariablen().SetFreiText(1, 1, QStringLiteral("frei"));
    struct TShown {
        TCustomVsk6DesiPmxContainer *Container;
        TDesiTestVskItem *Price = nullptr;
        TPmxDIText *Field = nullptr;
    };
    // First on the page: the others come after it.
    auto *broken = Add<TDesiTestVskItem>(*page, QStringLiteral("Kaputt"));
    std::vector<TShown> containers = {{page}, {vorlage}, {outer}, {inner}, {apart}};
    for (TShown &c : containers) {
        c.Price = Add<TDesiTestVskItem>(*c.Container, QStringLiteral("Preis"));
        c.Field = Add<TPmxDIText>(*c.Container, QStringLiteral("Feld"));
        c.Field->SetDatenfeld1(QString::number(variable->Id()));
        c.Price->SetText(QStringLiteral("alt"));
        c.Field->SetText(QStringLiteral("alt"));
        // Adding the item has already refreshed it, so counting starts anew here; a 1 at the end
        // then means exactly one refresh by RefreshDisplay.
        c.Price->Refreshes = 0;
    }
    // Set only after the item is in the page, since adding an item refreshes it too and would run
    // into the failure before the log is captured.
    broken->ThrowOnRefresh = true;

    TLogCapture log;
    EXPECT_NO_THROW(page->RefreshDisplay());
    for (const TShown &c : containers) {
        SCOPED_TRACE(c.Container->ContainerName().toStdString());
        const bool shown = c.Container != apart;
        EXPECT_EQ(c.Price->Refreshes, shown ? 1 : 0);
        // An update shows as a change from alt: price items turn to the page's free text, data
        // fields to the value of the variable.
        EXPECT_EQ(c.Price->text(), shown ? QStringLiteral("frei") : QStringLiteral("alt"));
        EXPECT_EQ(c.Field->text(), shown ? QStringLiteral("neu") : QStringLiteral("alt"));
    }
    // One line for the one failing item. The price item added to the page after it has passed the
    // checks above, so the walk went on behind the failure.
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines()[0].startsWith(QStringLiteral("vsk.designer: TCustomVsk6DesiPmxContainer.RefreshOwnPriceItems S")))
        << log.Lines()[0].toStdString();
    EXPECT_TRUE(log.Lines()[0].contains(QStringLiteral("Preis kaputt")));
}

TEST_F(DesiContainerTest, ListRecordWithoutItsTrailingIntegerKeepsThePreviousContainers) {
    TVsk6DesignerBaseObject root;
    root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Neu"));
    QByteArray bytes = Bytes([&](TWriter &w) { root.SeitenVorlagenListe()->WriteContainerListData(w, nullptr); });
    // The Integer is two bytes, 02 and 01, so the record is complete up to its very last value and
    // the failure comes as late as it can.
    bytes.chop(2); // the list's own Integer 1
    TVsk6DesignerBaseObject other;
    other.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Alt"));
    EXPECT_ANY_THROW(Read(bytes, [&](TReader &r) {
        // The leading string of the list record is taken off first; ReadContainerListData starts
        // with the reader behind it.
        r.ReadString();
        other.SeitenVorlagenListe()->ReadContainerListData(r, true);
    }));
    // Alt survives because the containers being read do not take its place before the whole record
    // has been read.
    ASSERT_EQ(other.SeitenVorlagenListe()->Count(), 1);
    EXPECT_EQ(other.SeitenVorlagenListe()->SeitenVorlageName(0), QStringLiteral("Alt"));
}

TEST_F(DesiContainerTest, PagesNeverKeepAFreedTemplate) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenVorlagenListe &vorlagen = *root.SeitenVorlagenListe();
    TVsk6DesiSeitenVorlage *hinten = vorlagen.SeitenVorlageEinfuegen(QStringLiteral("Hinten"));
    TVsk6DesiSeite *seite = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    seite->SetSeitenVorlage(hinten);

    // Replaced by a read: the page takes the template of the same name that was read.
    TVsk6DesignerBaseObject source;
    source.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("HINTEN"));
    // The read replaces hinten, so that pointer must not be used from here on. The page is moved
    // to the new template by name, Hinten to HINTEN, without regard to case.
    CopyList(*source.SeitenVorlagenListe(), vorlagen);
    ASSERT_EQ(vorlagen.Count(), 1);
    EXPECT_EQ(seite->SeitenVorlage(), vorlagen.SeitenVorlageFromIndex(0));

    // Deleting leaves no template of that name to move to, so the page loses both the pointer and
    // the name.
    vorlagen.DeleteByObject(vorlagen.SeitenVorlageFromIndex(0));
    EXPECT_EQ(seite->SeitenVorlage(), nullptr);
    EXPECT_EQ(seite->SeitenVorlagenName(), QString());

    seite->SetSeitenVorlage(vorlagen.SeitenVorlageEinfuegen(QStringLiteral("Neu")));
    // Clearing the whole list has to release the pages just as deleting a single template does;
    // otherwise the page would point to a freed object.
    vorlagen.Clear();
    EXPECT_EQ(seite->SeitenVorlage(), nullptr);
}
