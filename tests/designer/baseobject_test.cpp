/*
 * Checks how the root object of a designer document ties its parts together. The page, template
 * and object group lists point back to the root and share one group list and one picture list.
 * Tests build a fresh root on the stack, act through its setters and read the effect back from the
 * root or from its lists, including the order in which a walk over the containers returns them.
 */
#include "designer/baseobject.h"

#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/picturelist.h"

#include "catalogue/model/dataobject.h"
#include "foundation/stringlist.h"

#include <gtest/gtest.h>

TEST(DesignerBaseObject, WiresItsListsToTheGroupListAndThePictureList) {
    TVsk6DesignerBaseObject root;
    for (TCustomVsk6DesiPmxContainerList *list :
         std::initializer_list<TCustomVsk6DesiPmxContainerList *>{root.Seitenliste(), root.SeitenVorlagenListe(),
                                                                   root.PmxObjektGruppeListe()}) {
        EXPECT_EQ(list->RootObject(), &root);
        // The group list is in this loop too, so its own ObjektList() has to be itself: groups can
        // show other groups of the same list.
        EXPECT_EQ(list->ObjektList(), root.PmxObjektGruppeListe());
        EXPECT_EQ(list->PictureList(), root.PictureListe());
    }
    TStringList available;
    EXPECT_EQ(root.MissingFonts(available), QString());
}

TEST(DesignerBaseObject, AlternativeCatalogueRedirectsAndRestores) {
    TVsk6DesignerBaseObject root;
    Tvsk6Dataobject other;
    EXPECT_EQ(root.Vsk6Dataobject(), root.OwnVsk6Dataobject());
    root.SetVsk6DataobjectAlternativ(&other);
    EXPECT_EQ(root.Vsk6Dataobject(), &other);
    // Null switches back to the root's own data object. It also lets go of the local object, which
    // is destroyed before root because it is declared after it.
    root.SetVsk6DataobjectAlternativ(nullptr);
    EXPECT_EQ(root.Vsk6Dataobject(), root.OwnVsk6Dataobject());
}

TEST(DesignerBaseObject, LanguageNumberIsClamped) {
    TVsk6DesignerBaseObject root;
    // The number reads back within 1 to 3: 0 and -4 come back as 1, 7 comes back as 3, and 2 is
    // unchanged.
    for (auto [stored, read] : {std::pair{0, 1}, {-4, 1}, {2, 2}, {7, 3}}) {
        root.SetAktiveSprachNr(stored);
        EXPECT_EQ(root.AktiveSprachNr(), read) << stored;
    }
}

TEST(DesignerBaseObject, SwitchesReachAllThreeContainerLists) {
    TVsk6DesignerBaseObject root;
    root.SetShowHiddenAsWatermark(true);
    root.SetHilightBackgroundEnabled(true);
    for (TPmxContainerList *list : std::initializer_list<TPmxContainerList *>{
             root.Seitenliste(), root.SeitenVorlagenListe(), root.PmxObjektGruppeListe()}) {
        EXPECT_TRUE(list->ShowHiddenAsWatermark());
        EXPECT_TRUE(list->HilightBackgroundEnabled());
    }
}

TEST(DesignerBaseObject, AllContainersPagesFirstGroupsLast) {
    RegisterVsk6DesignerClasses();
    TVsk6DesignerBaseObject root;
    auto add = [](TPmxContainerList *list, std::unique_ptr<TPmxContainer> c, const char *name) {
        list->AddCont(std::move(c), true)->SetContainerName(QString::fromLatin1(name));
    };
    // The lists are filled in turns, so the order checked below can only come from the walk:
    // pages, then templates, then groups, each in list order.
    add(root.PmxObjektGruppeListe(), std::make_unique<TVsk6DesiObjektGruppe>(), "G1");
    add(root.Seitenliste(), std::make_unique<TVsk6DesiSeite>(), "S1");
    add(root.SeitenVorlagenListe(), std::make_unique<TVsk6DesiSeitenVorlage>(), "V1");
    add(root.PmxObjektGruppeListe(), std::make_unique<TVsk6DesiObjektGruppe>(), "G2");
    add(root.Seitenliste(), std::make_unique<TVsk6DesiSeite>(), "S2");
    add(root.PmxObjektGruppeListe(), std::make_unique<TVsk6DesiObjektGruppe>(), "G3");
    std::vector<TPmxContainer *> all;
    root.AllPmxContainerToList(all);
    QStringList names;
    for (TPmxContainer *c : all) names.append(c->ContainerName());
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("S1,S2,V1,G1,G2,G3"));
    std::vector<TCustomVsk6DesiPmxContainer *> desi;
    root.AllDesiPmxContainerToList(desi);
    EXPECT_EQ(desi.size(), 6u);
}
