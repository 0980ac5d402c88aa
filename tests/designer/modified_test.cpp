// Whether the document changed since it was loaded or saved comes from the
// document: its fingerprint of what a save writes, less the layout drawing
// derives, against the one of the last load or save.
#include "desitestutil.h"
#include "fuzz/document_seed.h"
#include "vskfixture.h"

#include "designer/colors.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/picturelist.h"
#include "designer/pricesettings.h"
#include "designer/variables.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"

#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "Pmx/shapeitems.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"
#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/dataobject.h"
#include "foundation/canvas.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>

namespace {

class ModifiedTest : public DesiTest {
protected:
    void SetUp() override {
        DesiTest::SetUp();
        TVsk6DesignerBaseObject made;
        document_seed::Fill(made, true);
        made.Seitenliste()->SeiteEinfuegen(QStringLiteral("Zweite"));
        made.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage 2"));
        made.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Fuss"));
        made.Farbenliste()->FarbeEinfuegen(QStringLiteral("Rot"));
        made.VariablenListe()->NeueVariable()->SetVarName(QStringLiteral("Ort"));
        made.SaveToFile(file, false);
        doc.LoadFromFile(file);
    }

    TVsk6DesiSeite &Page(int aIndex) const { return *doc.Seitenliste()->DesiSeiteFromIndex(aIndex); }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.jxg"));
    TVsk6DesignerBaseObject doc;
};

} // namespace

TEST_F(ModifiedTest, WhatLeavesTheSavedContentAsItWasIsNoChange) {
    const QByteArray loaded = doc.Fingerprint();
    EXPECT_EQ(loaded.size(), 32);
    EXPECT_FALSE(doc.Modified());
    const struct {
        const char *What;
        std::function<void()> Act;
    } cases[] = {
        {"nothing", [] {}},
        {"display switches", [&] {
             doc.SetHilightBackgroundEnabled(true);
             doc.SetShowHiddenAsWatermark(true);
             doc.SetAktiveSprachNr(2);
             doc.Preiszuordnung()->SetAktiverDesiPreis(dpVk);
         }},
        {"a page renamed and named back", [&] {
             Page(0).SetContainerName(QStringLiteral("Anders"));
             Page(0).SetContainerName(QStringLiteral("Seite"));
         }},
        {"a save", [&] { doc.SaveToFile(file, false); }},
        {"a save with the viewer's extras", [&] { doc.SaveToFile(file, true); }},
        {"a save elsewhere, loaded again", [&] {
             const QString other = dir.filePath(QStringLiteral("anders.jxg"));
             doc.SaveToFile(other, false);
             doc.LoadFromFile(other);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        c.Act();
        EXPECT_FALSE(doc.Modified());
        // Nothing the save stamps on its own: the content's fingerprint stays.
        EXPECT_EQ(doc.Fingerprint(), loaded);
    }
}

// Each kind of change of what is saved, on the document as loaded; a save
// makes it unchanged again.
TEST_F(ModifiedTest, EveryKindOfChangeOfTheSavedContentCountsUntilTheNextSave) {
    const QString sf6 = WriteSf6Archive(dir.filePath(QStringLiteral("katalog.zip")));
    const auto picture = [&] { return doc.PictureListe()->ItemByIndex(0); };
    const struct {
        const char *What;
        std::function<void()> Change;
    } cases[] = {
        {"page inserted", [&] { doc.Seitenliste()->InsertNewPage(QStringLiteral("Neu")); }},
        {"page deleted", [&] { doc.Seitenliste()->DeleteByObject(&Page(1)); }},
        {"page moved", [&] { doc.Seitenliste()->MoveCont(&Page(1), -1); }},
        {"page renamed", [&] { Page(0).SetContainerName(QStringLiteral("Umschlag")); }},
        {"template inserted", [&] { doc.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V3")); }},
        {"template deleted",
         [&] { doc.SeitenVorlagenListe()->DeleteByObject(doc.SeitenVorlagenListe()->ContObjectByIndex(1)); }},
        {"template moved",
         [&] { doc.SeitenVorlagenListe()->MoveContAbsolutIndex(doc.SeitenVorlagenListe()->ContObjectByIndex(1), 0); }},
        {"template renamed",
         [&] { doc.SeitenVorlagenListe()->ContObjectByIndex(1)->SetContainerName(QStringLiteral("Rueckseite")); }},
        {"group inserted", [&] { doc.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("G3")); }},
        {"group deleted",
         [&] { doc.PmxObjektGruppeListe()->DeleteByObject(doc.PmxObjektGruppeListe()->ContObjectByIndex(1)); }},
        {"group moved", [&] { doc.PmxObjektGruppeListe()->MoveCont(doc.PmxObjektGruppeListe()->ContObjectByIndex(1), -1); }},
        {"group renamed",
         [&] { doc.PmxObjektGruppeListe()->ContObjectByIndex(1)->SetContainerName(QStringLiteral("Seitenfuss")); }},
        {"color inserted", [&] { doc.Farbenliste()->FarbeEinfuegen(QStringLiteral("Blau")); }},
        {"color deleted", [&] { doc.Farbenliste()->DeleteByObject(doc.Farbenliste()->FarbeFromIndex(1)); }},
        {"color moved", [&] { doc.Farbenliste()->MoveItem(doc.Farbenliste()->FarbeFromIndex(1), -1); }},
        {"color renamed", [&] { doc.Farbenliste()->SetFarbname(1, QStringLiteral("Dunkelrot")); }},
        {"color changed", [&] { doc.Farbenliste()->FarbeFromIndex(1)->SetM(100); }},
        {"variable inserted", [&] { doc.VariablenListe()->NeueVariable()->SetVarName(QStringLiteral("Neu")); }},
        {"variable deleted", [&] { doc.VariablenListe()->DeleteVariable(doc.VariablenListe()->VariableByVarName(QStringLiteral("Ort"))); }},
        {"variable moved",
         [&] { doc.VariablenListe()->MoveItem(doc.VariablenListe()->VariableByVarName(QStringLiteral("Ort")), -1); }},
        {"variable renamed", [&] { doc.VariablenListe()->VariableByVarName(QStringLiteral("Ort"))->SetVarName(QStringLiteral("Stadt")); }},
        {"variable value", [&] { doc.VariablenListe()->SetWertByName(QStringLiteral("Ort"), QStringLiteral("Bonn")); }},
        {"picture inserted",
         [&] { doc.PictureListe()->NewPicture(QStringLiteral("Neu"))->Bitmap().LoadFromBytes(document_seed::Bmp(qRgb(9, 9, 9))); }},
        {"picture deleted", [&] { doc.PictureListe()->DeleteItem(picture()); }},
        {"picture renamed", [&] { picture()->SetPictureName(QStringLiteral("Marke")); }},
        {"page property", [&] { Page(0).SetDruckbar(!Page(0).Druckbar()); }},
        {"page notes", [&] { Page(0).SetNotizen(QStringLiteral("prüfen")); }},
        {"template property", [&] { doc.SeitenVorlagenListe()->ContObjectByIndex(0)->SetDrawDrawWidth(15); }},
        {"item text", [&] { jx_cast<TPmxDIText>(Page(0).DrawItemByName(QStringLiteral("Text")))->SetText(QStringLiteral("Preise")); }},
        {"item moved", [&] { Page(0).DrawItemByName(QStringLiteral("Bild"))->MoveHorizontal(0.5); }},
        {"item inserted", [&] { Add<TPmxDIRectangle>(Page(1), QStringLiteral("Rahmen")); }},
        {"price assignment", [&] { doc.Preiszuordnung()->SetPreisfeldName(1, QStringLiteral("Einkauf")); }},
        {"print settings", [&] { doc.Druckeinstellungen()->SetLaengeSchnittmarke(1, 0.7); }},
        {"electronic price list settings", [&] { doc.EvskVorgaben()->SetKalkulationsHinweise(QStringLiteral("neu")); }},
        {"electronic price list preset", [&] { doc.EvskPreset()->SetNachkommastellen(4); }},
        {"register", [&] { doc.EvskHauptregisterListe()->NeuesHauptregister(); }},
        {"catalogue imported", [&] {
             Tvsk6Dataobject imported;
             QStringList errors;
             ASSERT_TRUE(TSf6Files::LoadSf6ZIPToDataobject(imported, sf6, &errors)) << errors.join(u' ').toStdString();
             doc.OwnVsk6Dataobject()->TakeOverCatalogue(imported);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        doc.LoadFromFile(file);
        c.Change();
        EXPECT_TRUE(doc.Modified());
        doc.SaveToFile(dir.filePath(QStringLiteral("gespeichert.jxg")), false);
        EXPECT_FALSE(doc.Modified());
    }
}

// A PDF item's bytes count as what they are, also where edits and the
// fingerprint compare their digest: other bytes are a change, the same bytes
// loaded again are none.
TEST_F(ModifiedTest, APdfItemsBytesCountAsWhatTheyAre) {
    auto *pdf = Add<TPmxDIPdf>(Page(1), QStringLiteral("Datenblatt"));
    pdf->OwnPdfDocument().LoadFromBytes(QByteArray("%PDF-1.4 eins"));
    doc.SaveToFile(file, false);
    EXPECT_FALSE(doc.Modified());
    pdf->OwnPdfDocument().LoadFromBytes(QByteArray("%PDF-1.4 eins"));
    EXPECT_FALSE(doc.Modified());
    pdf->OwnPdfDocument().LoadFromBytes(QByteArray("%PDF-1.4 zwei"));
    EXPECT_TRUE(doc.Modified());
}

// Texts that size themselves, a multi-line text, a shown group and what is
// anchored to them, saved with widths and heights this machine does not
// measure: drawing every container sets them anew, which is no change;
// moving the right-aligned text is one.
TEST_F(ModifiedTest, LayoutDrawingDerivesIsNoChange) {
    TVsk6DesiSeite &page = Page(1);
    const auto text = [&](const char *aName, TAlignment aAlignment, double aLeft) {
        auto *item = Add<TPmxDIText>(page, QString::fromLatin1(aName));
        item->SetText(QStringLiteral("Einstärken ab 49,00 EUR"));
        item->SetAutoSize(true);
        item->SetAlignment(aAlignment);
        item->Left().SetSimpleValue(aLeft);
        item->Top().SetSimpleValue(aLeft);
        item->Width().SetSimpleValue(17.25);
        item->Height().SetSimpleValue(9.5);
        return item;
    };
    text("links", TAlignment::taLeftJustify, 1);
    TPmxDIText *right = text("rechts", TAlignment::taRightJustify, 2);
    text("mitte", TAlignment::taCenter, 3);
    // A text hanging from the right-aligned one's left side, a frame from its right.
    TPmxDIText *hanging = text("angehaengt", TAlignment::taRightJustify, 4);
    hanging->Right().CreateDrawItemConnection(right->Uid(), stLeft, -0.5);
    auto *frame = Add<TPmxDIRectangle>(page, QStringLiteral("Rahmen"));
    frame->Left().CreateDrawItemConnection(right->Uid(), stRight, 0.2);
    frame->Width().SetSimpleValue(3);
    auto *lines = Add<TPmxDIStrings>(page, QStringLiteral("Zeilen"));
    lines->Lines().Add(QStringLiteral("erste Zeile"));
    lines->Lines().Add(QStringLiteral("zweite"));
    lines->Width().SetSimpleValue(12.5);
    lines->Height().SetSimpleValue(0.25);
    TPmxContainer *group = doc.PmxObjektGruppeListe()->ContObjectByIndex(0);
    AddGruppenItem(page, *group)->Width().SetSimpleValue(0.125);
    doc.SaveToFile(file, false);
    doc.LoadFromFile(file);
    const double storedWidth = Page(1).DrawItemByName(QStringLiteral("rechts"))->Width().SimpleValue();

    QImage image(400, 400, QImage::Format_RGB32);
    const auto drawAll = [&] {
        QPainter painter(&image);
        TCanvas canvas(painter);
        std::vector<TPmxContainer *> containers;
        doc.AllPmxContainerToList(containers);
        for (TPmxContainer *container : containers) container->Draw(0, 0, canvas, 0.5, PmxDtAll, false);
    };
    drawAll();
    TPmxDrawItem *drawnRight = Page(1).DrawItemByName(QStringLiteral("rechts"));
    ASSERT_NE(drawnRight->Width().SimpleValue(), storedWidth) << "drawing measured the text";
    EXPECT_FALSE(doc.Modified());
    drawAll();
    EXPECT_FALSE(doc.Modified());

    drawnRight->MoveHorizontal(1);
    EXPECT_TRUE(doc.Modified());
}

// Items anchored in a ring (a frame and a self-sizing text, each below the
// other): saved, loaded and drawn again and again, the page shows the same
// after the first draw, the document counts as unchanged, and what it saves
// loads to the same page.
TEST_F(ModifiedTest, ARingOfAnchorsDrawsAndSavesTheSameEveryTime) {
    TVsk6DesiSeite &page = Page(1);
    auto *frame = Add<TPmxDIRectangle>(page, QStringLiteral("Rahmen"));
    frame->Width().SetSimpleValue(4);
    frame->Height().SetSimpleValue(2);
    frame->Top().SetSimpleValue(1);
    auto *text = Add<TPmxDIText>(page, QStringLiteral("Text"));
    text->SetText(QStringLiteral("Einstärken ab 49,00 EUR"));
    text->SetAutoSize(true);
    text->Top().CreateDrawItemConnection(frame->Uid(), stBottom, 0.5);
    frame->Top().CreateDrawItemConnection(text->Uid(), stBottom, 0.5);
    doc.SaveToFile(file, false);
    doc.LoadFromFile(file);

    QImage image(400, 400, QImage::Format_RGB32);
    const auto drawn = [&] {
        {
            QPainter painter(&image);
            TCanvas canvas(painter);
            Page(1).Draw(0, 0, canvas, 0.5, PmxDtAll, false);
        }
        QList<double> values;
        for (TPmxDrawItem *item : Page(1).Itemlist())
            for (auto side : kPmxAllSides) values.append(item->PositionByAnchorSide(side).SimpleValue());
        return values;
    };
    const QList<double> first = drawn();
    EXPECT_FALSE(doc.Modified());
    const QMap<QString, QByteArray> saved = doc.SavedMembers(false);
    for (int draw = 2; draw <= 4; ++draw) {
        EXPECT_EQ(drawn(), first) << "draw " << draw;
        EXPECT_FALSE(doc.Modified());
    }
    EXPECT_EQ(doc.SavedMembers(false), saved);
    doc.SaveToFile(file, false);
    doc.LoadFromFile(file);
    EXPECT_EQ(drawn(), first);
    EXPECT_FALSE(doc.Modified());
}

// A picture held as pixels (pasted, or resized by "Bildgröße ändern") is
// encoded once and keeps that encoding while its pixels stay: asked again, the
// fingerprint reads the same bytes. Each change of the pixels is a change, and
// a save writes what the fingerprint read: loaded again, the same fingerprint.
TEST_F(ModifiedTest, PicturesHeldAsPixelsKeepTheirEncodingUntilThePixelsChange) {
    const auto pixels = [](QRgb aColor, int aWidth = 4, int aHeight = 3) {
        QImage image(aWidth, aHeight, QImage::Format_RGB32);
        image.fill(aColor);
        return image;
    };
    Add<TPmxDIBitmap>(Page(1), QStringLiteral("Eingefuegt"))->OwnBitmap().SetImage(pixels(qRgb(10, 20, 30)));
    doc.PictureListe()->ItemByIndex(0)->SetBildBreite(6);
    const auto pasted = [&]() -> TPmxBitmap & {
        return jx_cast<TPmxDIBitmap>(Page(1).DrawItemByName(QStringLiteral("Eingefuegt")))->OwnBitmap();
    };
    const auto logo = [&] { return doc.PictureListe()->ItemByIndex(0); };
    ASSERT_TRUE(pasted().KeptBytes().isEmpty() && logo()->Bitmap().KeptBytes().isEmpty()) << "held as pixels";
    const QByteArray fingerprint = doc.Fingerprint();
    for (const TPmxBitmap *picture : {&pasted(), &logo()->Bitmap()}) {
        const QByteArray encoded = picture->SaveToBytes();
        EXPECT_FALSE(encoded.isEmpty());
        EXPECT_EQ(picture->SaveToBytes().constData(), encoded.constData()) << "encoded anew";
    }
    EXPECT_EQ(doc.Fingerprint(), fingerprint);

    const struct {
        const char *What;
        std::function<void()> Change;
    } cases[] = {
        {"pasted pixels replaced", [&] { pasted().SetImage(pixels(qRgb(40, 50, 60))); }},
        {"pasted picture resized", [&] { pasted().Resize(8, 6); }},
        {"pasted picture given another one's pixels and encoding",
         [&] {
             TPmxBitmap other;
             other.SetImage(pixels(qRgb(1, 1, 1), 5, 5));
             other.SaveToBytes();
             pasted().Assign(other);
         }},
        {"pasted picture loaded from bytes", [&] { pasted().LoadFromBytes(document_seed::Bmp(qRgb(7, 7, 7))); }},
        {"pasted pixels again", [&] { pasted().SetImage(pixels(qRgb(90, 90, 90))); }},
        {"picture list entry resized again", [&] { logo()->SetBildBreite(9); }},
        {"picture list entry emptied", [&] { logo()->Bitmap().Clear(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const QByteArray before = doc.Fingerprint();
        c.Change();
        const QByteArray changed = doc.Fingerprint();
        EXPECT_NE(changed, before);
        EXPECT_TRUE(doc.Modified());
        doc.SaveToFile(file, false);
        doc.LoadFromFile(file);
        EXPECT_EQ(doc.Fingerprint(), changed);
    }
}

// Asking for the fingerprint or whether the document changed leaves the font
// lists of the containers, which a save refreshes, their stored sizes and the
// pictures of the items as they were (Modified brings the derived texts up to
// date, nothing else).
TEST_F(ModifiedTest, AskingWhetherTheDocumentChangedChangesNothing) {
    // A font an item took after its container listed the fonts.
    jx_cast<TPmxDIText>(Page(0).DrawItemByName(QStringLiteral("Text")))->SetFontName(QStringLiteral("Neue Schrift"));
    const auto state = [&] {
        QStringList state;
        std::vector<TPmxContainer *> containers;
        doc.AllPmxContainerToList(containers);
        for (TPmxContainer *container : containers) {
            state << container->ContainerName() << container->AllFonts.Text() << container->AllFontsMitDok.Text()
                  << QString::number(container->TempContainerSize());
            for (TPmxDrawItem *item : container->Itemlist())
                if (auto *bitmap = jx_cast<TPmxDIBitmap>(item))
                    state << QString::number(bitmap->OwnBitmap().Image().cacheKey())
                          << QString::fromLatin1(bitmap->OwnBitmap().KeptBytes().toHex());
        }
        return state;
    };
    const QStringList before = state();
    doc.Fingerprint();
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(state(), before);
    // What a save does refresh: the lists compared were ones that change.
    doc.SaveToFile(file, false);
    EXPECT_NE(state(), before);
}

// The texts a save writes of what the pages show depend on the document
// alone. Two pages share a template and an object group, which show each
// page's page variables and a variable's data field: showing or printing one
// page (what it shows refreshed for it) changes nothing of what counts, and
// the shared containers are saved with the page variables of the last page
// in the list. The fingerprint reads the texts as they stand and changes
// nothing; Modified brings them up to date first. A variable changed counts
// until the save, whichever page is shown after it.
TEST_F(ModifiedTest, StoredDerivedTextsDependOnTheDocumentNotOnWhatWasShown) {
    TVsk6DesiSeitenVorlage &vorlage = *doc.SeitenVorlagenListe()->SeitenVorlageFromIndex(0);
    TPmxContainer &group = *doc.PmxObjektGruppeListe()->ContObjectByIndex(0);
    auto *onTemplate = Add<TDesiTestVskItem>(vorlage, QStringLiteral("Seitenvariable"));
    auto *onGroup = Add<TDesiTestVskItem>(group, QStringLiteral("Seitenvariable"));
    auto *field = Add<TPmxDIText>(group, QStringLiteral("Ort"));
    field->SetDatenfeld1(QString::number(doc.VariablenListe()->VariableByVarName(QStringLiteral("Ort"))->Id()));
    doc.VariablenListe()->SetWertByName(QStringLiteral("Ort"), QStringLiteral("Köln"));
    for (int i : {0, 1}) {
        Page(i).SetSeitenVorlage(&vorlage);
        AddGruppenItem(Page(i), group);
        Page(i).SeitenVariablen().SetFreiText(1, 1, i == 0 ? QStringLiteral("eins") : QStringLiteral("zwei"));
    }
    doc.SetUnmodified();
    const QByteArray fingerprint = doc.Fingerprint();
    const QMap<QString, QByteArray> saved = doc.SavedMembers(true);
    EXPECT_EQ(onTemplate->text(), QStringLiteral("zwei"));
    EXPECT_EQ(onGroup->text(), QStringLiteral("zwei"));
    EXPECT_EQ(field->text(), QStringLiteral("Köln"));

    Page(0).RefreshDisplay();
    EXPECT_EQ(onTemplate->text(), QStringLiteral("eins")) << "shown with the first page";
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.SavedMembers(true), saved);
    EXPECT_EQ(onTemplate->text(), QStringLiteral("zwei"));

    field->SetText(QStringLiteral("veraltet"));
    EXPECT_NE(doc.Fingerprint(), fingerprint);
    EXPECT_EQ(field->text(), QStringLiteral("veraltet")) << "the fingerprint changes nothing";
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(field->text(), QStringLiteral("Köln"));

    doc.VariablenListe()->SetWertByName(QStringLiteral("Ort"), QStringLiteral("Bonn"));
    EXPECT_TRUE(doc.Modified());
    Page(1).RefreshDisplay();
    EXPECT_TRUE(doc.Modified());
    doc.SaveToFile(file, true);
    EXPECT_EQ(field->text(), QStringLiteral("Bonn"));
    for (int i : {0, 1}) {
        Page(i).RefreshDisplay();
        EXPECT_FALSE(doc.Modified()) << i;
    }
}

// "GV" and "SV" show a page's price and page-variable texts as "XX" where the
// page is drawn or printed (RefreshDisplay), in its template and object group
// too, and only there: a second page showing them shows its own. Neither is a
// change, and a save writes the texts as the document gives them, whatever
// was drawn last; the document loaded again saves the same.
TEST_F(ModifiedTest, XxSwitchesShowAPageOnlyWhereItIsDrawn) {
    RegisterVsk6DesignerItemClasses();
    TVsk6DesiSeitenVorlage &vorlage = *doc.SeitenVorlagenListe()->SeitenVorlageFromIndex(0);
    TPmxContainer &group = *doc.PmxObjektGruppeListe()->ContObjectByIndex(0);
    auto *price = Add<TPmxDIVSKData>(group, QStringLiteral("Preis"));
    auto *variable = Add<TPmxDIVSKSeitenVariable>(vorlage, QStringLiteral("Seitenvariable"));
    variable->SetAnzeigeTyp(PmxVSKSVATFreitext);
    variable->SetAnzeigetypZusatz(PmxVSKSVATZFreitextS1Z1);
    for (int i : {0, 1}) {
        Page(i).SetSeitenVorlage(&vorlage);
        AddGruppenItem(Page(i), group);
        Page(i).SeitenVariablen().SetFreiText(1, 1, i == 0 ? QStringLiteral("eins") : QStringLiteral("zwei"));
    }
    doc.SetUnmodified();
    const QString priceText = price->text();
    ASSERT_NE(priceText, QStringLiteral("XX"));
    const QMap<QString, QByteArray> saved = doc.SavedMembers(false);

    Page(0).SetVSKTextMitXXFuellen(true);
    Page(0).SeitenVariablen().SetTextDataMitXXAnzeigen(true);
    EXPECT_FALSE(doc.Modified());
    // The items draw "XX"; their texts stay what the document gives.
    Page(0).RefreshDisplay();
    EXPECT_EQ(price->DisplayText(), QStringLiteral("XX"));
    EXPECT_EQ(variable->DisplayText(), QStringLiteral("XX"));
    EXPECT_EQ(price->text(), priceText);
    EXPECT_EQ(variable->text(), QStringLiteral("eins"));
    Page(1).RefreshDisplay();
    EXPECT_EQ(price->DisplayText(), priceText) << "the second page shows its group with its own switches";
    EXPECT_EQ(variable->DisplayText(), QStringLiteral("zwei"));
    for (int i : {1, 0}) {
        Page(i).RefreshDisplay();
        EXPECT_FALSE(doc.Modified()) << i;
        EXPECT_EQ(doc.SavedMembers(false), saved) << i;
    }
    Page(0).RefreshDisplay();
    doc.SaveToFile(file, false);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(price->text(), priceText);
    TVsk6DesignerBaseObject loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.SavedMembers(false), saved);
    EXPECT_FALSE(loaded.Seitenliste()->DesiSeiteFromIndex(0)->VSKTextMitXXFuellen());
}

// A document as it is made is unchanged until something is put into it.
TEST_F(ModifiedTest, ANewDocumentIsUnchangedUntilItIsFilled) {
    TVsk6DesignerBaseObject made;
    EXPECT_FALSE(made.Modified());
    made.Seitenliste()->InsertNewPage(QStringLiteral("Neu"));
    EXPECT_TRUE(made.Modified());
    made.SetUnmodified();
    EXPECT_FALSE(made.Modified());
}

// The texts a save writes of price items, data fields and page variables
// follow each thing they derive from, wherever the items stand among plain
// items: on pages, on their template, in an object group shown by a page and
// in a group shown by that group. Each change counts, shows in the item's
// text, and undone is no change; a plain text given a data field, a page
// added after the last or a page given another template count at once too.
class ModifiedDerivedTextsTest : public VskFixture {
protected:
    template <class T> static T *Add(TPmxContainer &aContainer, const QString &aName) {
        auto item = std::make_unique<T>();
        T *added = item.get();
        aContainer.AddDrawItemX(std::move(item), aName);
        return added;
    }
    static void AddPlain(TPmxContainer &aContainer) {
        Add<TPmxDIText>(aContainer, QStringLiteral("Text"))->SetText(QStringLiteral("fest"));
        Add<TPmxDIRectangle>(aContainer, QStringLiteral("Rahmen"));
    }
    TPmxDIVSKData *AddPrice(TPmxContainer &aContainer) {
        auto *price = Add<TPmxDIVSKData>(aContainer, QStringLiteral("Preis"));
        price->SetGlascode(QStringLiteral("GL1"));
        price->SetPreisgruppeSph(QStringLiteral("2"));
        price->SetPreisgruppeCyl(QStringLiteral("0"));
        price->SetDMSlash(QStringLiteral("65"));
        return price;
    }
    static TPmxDIVSKSeitenVariable *AddPageVariable(TPmxContainer &aContainer) {
        auto *variable = Add<TPmxDIVSKSeitenVariable>(aContainer, QStringLiteral("Seitenvariable"));
        variable->SetAnzeigeTyp(PmxVSKSVATFreitext);
        variable->SetAnzeigetypZusatz(PmxVSKSVATZFreitextS1Z1);
        return variable;
    }
    static void AddGroup(TPmxContainer &aContainer, const TPmxContainer &aGroup) {
        Add<TPmxDIObjektGruppe>(aContainer, QStringLiteral("OG"))->SetObjektgruppeId(aGroup.ContainerId());
    }
    TVsk6DesiSeite &Page(int aIndex) const { return *root.Seitenliste()->DesiSeiteFromIndex(aIndex); }
    QString OrtId() const {
        return QString::number(root.VariablenListe()->VariableByVarName(QStringLiteral("Ort"))->Id());
    }

    void SetUp() override {
        VskFixture::SetUp();
        root.VariablenListe()->NeueVariable()->SetVarName(QStringLiteral("Ort"));
        root.VariablenListe()->SetWertByName(QStringLiteral("Ort"), QStringLiteral("Köln"));
        TVsk6DesiObjektGruppe &inner = *root.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Innen"));
        AddPlain(inner);
        innerPrice = AddPrice(inner);
        innerVariable = AddPageVariable(inner);
        AddPlain(inner);
        TVsk6DesiObjektGruppe &outer = *root.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Aussen"));
        AddPlain(outer);
        groupField = Add<TPmxDIText>(outer, QStringLiteral("Ort"));
        groupField->SetDatenfeld1(OrtId());
        AddGroup(outer, inner);
        AddPlain(outer);
        vorlage = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
        AddPlain(*vorlage);
        templateVariable = AddPageVariable(*vorlage);
        AddPlain(*vorlage);
        for (const char *freitext : {"eins", "zwei"}) {
            TVsk6DesiSeite &page = *root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
            page.SetSeitenVorlage(vorlage);
            page.SeitenVariablen().SetFreiText(1, 1, QString::fromUtf8(freitext));
            AddPlain(page);
            pagePrice = AddPrice(page);
            AddGroup(page, outer);
            pageVariables.push_back(AddPageVariable(page));
            AddPlain(page);
        }
        root.SetUnmodified();
    }

    TPmxDIVSKData *innerPrice = nullptr;
    TPmxDIVSKData *pagePrice = nullptr;
    TPmxDIText *groupField = nullptr;
    TVsk6DesiSeitenVorlage *vorlage = nullptr;
    TPmxDIVSKSeitenVariable *templateVariable = nullptr;
    TPmxDIVSKSeitenVariable *innerVariable = nullptr;
    std::vector<TPmxDIVSKSeitenVariable *> pageVariables;
};

TEST_F(ModifiedDerivedTextsTest, EachThingATextDerivesFromCountsWhereverTheItemStands) {
    ASSERT_FALSE(root.Modified());
    ASSERT_EQ(groupField->text(), QStringLiteral("Köln"));
    ASSERT_EQ(templateVariable->text(), QStringLiteral("zwei")) << "the last page's";
    ASSERT_EQ(innerVariable->text(), QStringLiteral("zwei"));
    ASSERT_EQ(pageVariables[0]->text(), QStringLiteral("eins"));
    const auto price = [&](double aEk) { Fix(2, 0, QStringLiteral("65"), kEk, aEk); };
    const struct {
        const char *What;
        TPmxDIText *Shows;
        std::function<void()> Change, Undo;
    } cases[] = {
        {"a price", innerPrice, [&] { price(150); }, [&] { price(100); }},
        {"the price mode", pagePrice, [&] { root.Preiszuordnung()->SetAktiverDesiPreis(dpVk); },
         [&] { root.Preiszuordnung()->SetAktiverDesiPreis(dpEK); }},
        {"the separator", innerPrice, [&] { root.EvskPreset()->SetKommaSeparatorKommaStattPunkt(true); },
         [&] { root.EvskPreset()->SetKommaSeparatorKommaStattPunkt(false); }},
        {"a variable", groupField, [&] { root.VariablenListe()->SetWertByName(QStringLiteral("Ort"), QStringLiteral("Bonn")); },
         [&] { root.VariablenListe()->SetWertByName(QStringLiteral("Ort"), QStringLiteral("Köln")); }},
        {"a page's page variable", pageVariables[0],
         [&] { Page(0).SeitenVariablen().SetFreiText(1, 1, QStringLiteral("drei")); },
         [&] { Page(0).SeitenVariablen().SetFreiText(1, 1, QStringLiteral("eins")); }},
        {"the last page's page variable, in a group of a group", innerVariable,
         [&] { Page(1).SeitenVariablen().SetFreiText(1, 1, QStringLiteral("drei")); },
         [&] { Page(1).SeitenVariablen().SetFreiText(1, 1, QStringLiteral("zwei")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const QString before = c.Shows->text();
        c.Change();
        EXPECT_TRUE(root.Modified());
        EXPECT_NE(c.Shows->text(), before);
        c.Undo();
        EXPECT_FALSE(root.Modified());
        EXPECT_EQ(c.Shows->text(), before);
    }

    TPmxDIText *plain = jx_cast<TPmxDIText>(Page(0).DrawItemByName(QStringLiteral("Text")));
    plain->SetDatenfeld1(OrtId());
    EXPECT_TRUE(root.Modified());
    EXPECT_EQ(plain->text(), QStringLiteral("Köln")) << "a plain text given a data field";

    TVsk6DesiSeite &added = *root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Dritte"));
    added.SetSeitenVorlage(vorlage);
    added.SeitenVariablen().SetFreiText(1, 1, QStringLiteral("drei"));
    EXPECT_TRUE(root.Modified());
    EXPECT_EQ(templateVariable->text(), QStringLiteral("drei")) << "a page added after the last";

    root.SetUnmodified();
    added.SetSeitenVorlage(nullptr);
    EXPECT_TRUE(root.Modified());
    EXPECT_EQ(templateVariable->text(), QStringLiteral("zwei")) << "the last page's template changed";
}
