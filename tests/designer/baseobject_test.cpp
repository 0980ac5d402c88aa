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
        EXPECT_EQ(list->ObjektList(), root.PmxObjektGruppeListe());
        EXPECT_EQ(list->PictureList(), root.PictureListe());
    }
    TStringList available;
    EXPECT_EQ(root.MissingFonts(available), QString());
}

TEST(DesignerBaseObject, AlternativeCatalogueRedirectsAndRestores) {
    TVsk6DesignerBaseObject root;
    Tvsk6Dataobject other;
    EXPECT_EQ(root.Vsk6Dataobject(), root.EigenesVsk6Dataobject());
    root.SetVsk6DataobjectAlternativ(&other);
    EXPECT_EQ(root.Vsk6Dataobject(), &other);
    root.SetVsk6DataobjectAlternativ(nullptr);
    EXPECT_EQ(root.Vsk6Dataobject(), root.EigenesVsk6Dataobject());
}

TEST(DesignerBaseObject, LanguageNumberIsClamped) {
    TVsk6DesignerBaseObject root;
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
