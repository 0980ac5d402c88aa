/*
 * Checks the resolution a picture reaches where it is placed on pages, and the pixel width it gets
 * for reduced saving. Pictures go into the root's picture list, and bitmap items in pages, a
 * template and an object group refer to them by id. The list derives the dpi from the pixel width
 * and the width in centimetres of the items, so the items must stand in their containers before
 * the figures are asked for.
 */
#include "designer/picturelist.h"

#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"

#include "Pmx/classregistry.h"
#include "Pmx/pictureitems.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The raw pointer is taken before the move, because the container owns the item afterwards.
TPmxDIBitmap *AddBitmap(TPmxContainer &aContainer, int aPictureId, double aWidthCm, double aHeightCm) {
    auto item = std::make_unique<TPmxDIBitmap>();
    TPmxDIBitmap *bitmap = item.get();
    aContainer.AddDrawItemX(std::move(item), QStringLiteral("Bild"));
    bitmap->SetPictureListId(aPictureId);
    bitmap->Width().SetSimpleValue(aWidthCm);
    bitmap->Height().SetSimpleValue(aHeightCm);
    return bitmap;
}

TPmxPictureListItem *AddPicture(TVsk6DesiPictureList &aList, const QString &aName, int aWidth, int aHeight) {
    TPmxPictureListItem *entry = aList.NewPicture(aName);
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    entry->Bitmap().SetImage(image);
    return entry;
}

} // namespace

TEST(DesiPictureList, DpiOnPagesAndTheReducedWidth) {
    RegisterVsk6DesignerClasses();
    TVsk6DesignerBaseObject root;
    TVsk6DesiPictureList &pictures = *root.PictureListe();
    TPmxPictureListItem *foto = AddPicture(pictures, QStringLiteral("Foto"), 3000, 100);
    TPmxPictureListItem *logo = AddPicture(pictures, QStringLiteral("Logo"), 500, 100);
    TPmxPictureListItem *klein = AddPicture(pictures, QStringLiteral("Klein"), 240, 100);

    TPmxContainer *page = root.Seitenliste()->AddCont(std::make_unique<TVsk6DesiSeite>(), true);
    TPmxContainer *second = root.Seitenliste()->AddCont(std::make_unique<TVsk6DesiSeite>(), true);
    // 3000 px over 10 inches is 300 dpi, over 5 inches 600 dpi.
    AddBitmap(*page, foto->Id(), 25.4, 25.4);
    AddBitmap(*second, foto->Id(), 12.7, 12.7);
    // 240 px over 2 inches: 120 dpi, not above the limit.
    AddBitmap(*page, klein->Id(), 5.08, 5.08);
    // The logo at 500 dpi, but only on a template and in an object group.
    TPmxContainer *vorlage = root.SeitenVorlagenListe()->AddCont(std::make_unique<TVsk6DesiSeitenVorlage>(), true);
    AddBitmap(*vorlage, logo->Id(), 2.54, 2.54);
    TPmxContainer *gruppe = root.PmxObjektGruppeListe()->AddCont(std::make_unique<TVsk6DesiObjektGruppe>(), true);
    AddBitmap(*gruppe, logo->Id(), 2.54, 2.54);

    // Neither start value is a possible result, so an output left unwritten fails the test.
    int minDpi = -1, maxDpi = -1;
    pictures.MinMaxDpiFromPicturelistItem(foto, minDpi, maxDpi);
    EXPECT_EQ(minDpi, 300);
    EXPECT_EQ(maxDpi, 600);
    // With no item on a page the answer is 0, not the 500 dpi of the template.
    EXPECT_EQ(pictures.MinDpiFromPicturelistItem(logo), 0);
    EXPECT_EQ(pictures.MaxDpiFromPicturelistItem(logo), 0);
    EXPECT_EQ(pictures.MaxDpiFromPicturelistItem(klein), 120);

    // Foto is 10 inches wide at its largest, so 120 dpi needs 1200 px, which also covers the
    // 5-inch item. Logo has no page item and keeps its 500 px; Klein lies exactly at the limit and
    // keeps 240.
    pictures.SetWidthBeimReduziertenSpeichernToAllPictureListItem(120);
    EXPECT_EQ(foto->WidthBeimReduziertenSpeichern(), 1200);
    EXPECT_EQ(logo->WidthBeimReduziertenSpeichern(), 500);
    EXPECT_EQ(klein->WidthBeimReduziertenSpeichern(), 240);
}
