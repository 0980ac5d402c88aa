// The page-variable frames: hidden items with their filter, lens and
// surcharge slots writing at once into the page variables, the input frame.
#include "app/pages/pagevariableframes.h"

#include "pagesfixture.h"

#include "foundation/exceptions.h"
#include "foundation/widgets/numedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Row texts in the order shown, so a comparison also checks the order of the rows.
QStringList Texts(const QListWidget *aList) {
    QStringList texts;
    for (int i = 0; i < aList->count(); ++i) texts << aList->item(i)->text();
    return texts;
}

// Acts as a user choosing an entry. QComboBox does not emit activated for setCurrentIndex, so the
// signal is sent by hand afterwards. A text that is not in the box fails the assertion, but that
// leaves this helper alone and the calling test runs on.
void Choose(QComboBox *aCombo, const QString &aText) {
    const int index = aCombo->findText(aText);
    ASSERT_GE(index, 0) << aText.toStdString();
    aCombo->setCurrentIndex(index);
    Q_EMIT aCombo->activated(index);
}

// The page holds three rectangles before a frame sees it; the lists are expected to show them in
// this order of insertion.
class PageVariableFrames : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        page = AddPage(QStringLiteral("Seite"));
        for (const char *name : {"Rahmen", "Preis", "Logo"}) AddRect(page, QLatin1String(name));
    }
    TVsk6DesignerSeitenVariablenObject &Vars() { return page->SeitenVariablen(); }
    TVsk6DesiSeite *page = nullptr;
};

TEST_F(PageVariableFrames, HiddenItemsMoveBetweenTheListsAndFilter) {
    TFrameSeitenVariablenAusgeblendeteElemente frame;
    // Asking for the page before one is set throws instead of returning null, and the message
    // names the class and the getter.
    EXPECT_THROW_MSG(frame.Vsk6DesiSeite(), Exception,
                     QStringLiteral("TFrameSeitenVariablenAusgeblendeteElemente.GetVsk6DesiSeite -> FVsk6DesiSeite = NIL"));
    frame.SetVsk6DesiSeite(page);
    EXPECT_EQ(Texts(frame.LbAngezeigteElemente), Strs({"Rahmen", "Preis", "Logo"}));

    // Row 1 is "Preis". The button moves the selected row to the other list and writes the name
    // into the page variables in the same step, with no separate save.
    frame.LbAngezeigteElemente->item(1)->setSelected(true);
    QTest::mouseClick(frame.BtnAusgeblendeteElementeZufuegen, Qt::LeftButton);
    EXPECT_EQ(Texts(frame.LbAngezeigteElemente), Strs({"Rahmen", "Logo"}));
    EXPECT_EQ(Texts(frame.LbAusgeblendeteElemente), Strs({"Preis"}));
    EXPECT_EQ(Vars().AusgeblendeteItems()->Text().trimmed(), QStringLiteral("Preis"));

    // A filter matching nothing empties both lists; clearing it restores them.
    frame.EdFilter->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(Texts(frame.LbAngezeigteElemente).isEmpty());
    EXPECT_TRUE(Texts(frame.LbAusgeblendeteElemente).isEmpty());
    // "r" is found anywhere in a name and in either case: "Rahmen" matches by its capital, "Preis"
    // by its second letter, and "Logo" drops out. The filter works on both lists together.
    frame.EdFilter->setText(QStringLiteral("r"));
    EXPECT_EQ(Texts(frame.LbAngezeigteElemente), Strs({"Rahmen"}));
    EXPECT_EQ(Texts(frame.LbAusgeblendeteElemente), Strs({"Preis"}));
    frame.EdFilter->clear();
    EXPECT_EQ(Texts(frame.LbAngezeigteElemente), Strs({"Rahmen", "Logo"}));

    // A deleted item leaves the right list at the next rescan but stays hidden in the page.
    page->DeleteDrawItem(QStringLiteral("Preis"));
    // The frame does not have to notice the deletion by itself; the lists are read after this
    // explicit rescan. The name stays stored, so the list of the frame and the list of the page
    // may differ.
    frame.RescanAlleElemente();
    EXPECT_TRUE(Texts(frame.LbAusgeblendeteElemente).isEmpty());
    EXPECT_EQ(Vars().AusgeblendeteItems()->Count(), 1);

    // "<" shows a hidden item again.
    Vars().AusgeblendeteItems()->Add(QStringLiteral("Logo"));
    // "Logo" was added directly to the page variables, past the frame, so a rescan has to bring it
    // into the hidden list.
    frame.RescanAlleElemente();
    // Row 0 is "Logo", because the stored name "Preis" has no item any more and therefore no row.
    frame.LbAusgeblendeteElemente->item(0)->setSelected(true);
    QTest::mouseClick(frame.BtnAusgeblendeteElementeEntfernen, Qt::LeftButton);
    EXPECT_EQ(Texts(frame.LbAngezeigteElemente), Strs({"Rahmen", "Logo"}));
    // Showing "Logo" again takes out that one name; the stored name without an item is kept.
    EXPECT_EQ(Vars().AusgeblendeteItems()->Text().trimmed(), QStringLiteral("Preis"));
}

TEST_F(PageVariableFrames, LensSlotWritesEveryChangeAtOnce) {
    TFrameSeitenvariablenGlas frame;
    frame.SetVsk6DesignerSeitenVariablenObject(&Vars());
    // The page variables are set but the slot index is still 0. Slots count from 1, so loading has
    // to be refused.
    EXPECT_THROW_MSG(frame.DataToEdit(), Exception, QStringLiteral("TFrameSeitenvariablenGlas.DataToEdit -> GlasIndex=0"));
    frame.SetGlasIndex(3);
    // A stored number of 0 is shown as "1" after loading, yet stays 0 in the page variables until
    // an edit of the slot writes it.
    Vars().SetGlasPreiszuordnungsNr(3, 0);
    int reports = 0;
    frame.SetOnDataChange([&](QObject *) { ++reports; });
    // The handler is already connected here, so a report caused by merely filling the controls
    // would be counted.
    frame.DataToEdit();
    EXPECT_EQ(frame.CbPreiszuordnungsNr->currentText(), QStringLiteral("1"));
    EXPECT_EQ(reports, 0);

    // Typing a code selects the name but stores nothing.
    QTest::keyClicks(frame.EdGlasEdv, QStringLiteral("L1"));
    EXPECT_EQ(frame.CbGlas->currentText(), QStringLiteral("Einstärken 1.5"));
    EXPECT_EQ(Vars().GetGlasEDV(3), QString());
    EXPECT_EQ(Vars().GetGlasPreiszuordnungsNr(3), 0);

    // Another edit of the slot stores the lens, number 1 and the title.
    QTest::keyClicks(frame.EdTitel[0], QStringLiteral("Titel"));
    EXPECT_EQ(Vars().GetGlasEDV(3), QStringLiteral("L1"));
    EXPECT_EQ(Vars().GetGlasPreiszuordnungsNr(3), 1);
    EXPECT_EQ(Vars().GetGlasTitel(1, 3), QStringLiteral("Titel"));
    EXPECT_GT(reports, 0);

    // Choosing the lens refills the diameters; a surcharge name writes its code.
    Choose(frame.CbGlas, QStringLiteral("Einstärken 1.5"));
    // The two diameters of the fixture's lens, 65 and 70, and one further entry.
    EXPECT_EQ(frame.CbDurchmesser->count(), 3);
    Choose(frame.CbDurchmesser, QStringLiteral("70"));
    // CbZuschlag[1] is surcharge 2 of the lens slot, read back below as GetGlasZuschlagEdv(2, 3):
    // the surcharge number comes first, the slot second.
    Choose(frame.CbZuschlag[1], QStringLiteral("Entspiegelung"));
    EXPECT_EQ(frame.EdZuschlagEdv[1]->text(), QStringLiteral("ET"));
    Choose(frame.CbPreiszuordnungsNr, QStringLiteral("4"));
    EXPECT_EQ(Vars().GetGlasDurchmesserStr(3), QStringLiteral("70"));
    EXPECT_EQ(Vars().GetGlasZuschlagEdv(2, 3), QStringLiteral("ET"));
    EXPECT_EQ(Vars().GetGlasPreiszuordnungsNr(3), 4);
    // Slot 3 of the surcharges keeps its own number.
    EXPECT_EQ(Vars().GetZuschlagPreiszuordnungsNr(3), 0);

    // "löschen" empties the slot and sets the multiplier to 1.
    Vars().SetGlasPreismultiplikator(3, 2.5);
    QTest::mouseClick(frame.BtnLoeschen, Qt::LeftButton);
    EXPECT_EQ(Vars().GetGlasEDV(3), QString());
    EXPECT_EQ(Vars().GetGlasZuschlagEdv(2, 3), QString());
    EXPECT_EQ(Vars().GetGlasTitel(1, 3), QString());
    EXPECT_EQ(Vars().GetGlasDurchmesserStr(3), QString());
    EXPECT_EQ(Vars().GetGlasPreismultiplikator(3), 1.0);
    // The number falls back from the chosen 4 to 1, not to the 0 the slot held at the start.
    EXPECT_EQ(Vars().GetGlasPreiszuordnungsNr(3), 1);
}

// Neither code is in the catalogue, so the lens box comes up blank. An edit of a title writes the
// slot, and writing the blank box back with it would lose the stored codes; they have to stay as
// they were.
TEST_F(PageVariableFrames, CodesTheCatalogueDoesNotKnowSurviveOtherEdits) {
    Vars().SetGlasEDV(2, QStringLiteral("ALT"));
    Vars().SetGlasZuschlagEdv(4, 2, QStringLiteral("Z-ALT"));
    TFrameSeitenvariablenGlas frame;
    frame.SetVsk6DesignerSeitenVariablenObject(&Vars());
    frame.SetGlasIndex(2);
    frame.DataToEdit();
    EXPECT_EQ(frame.CbGlas->currentText(), QString());
    // EdTitel[4] is title 5, an edit that has nothing to do with the lens or the surcharge.
    QTest::keyClicks(frame.EdTitel[4], QStringLiteral("x"));
    EXPECT_EQ(Vars().GetGlasTitel(5, 2), QStringLiteral("x"));
    EXPECT_EQ(Vars().GetGlasEDV(2), QStringLiteral("ALT"));
    EXPECT_EQ(Vars().GetGlasZuschlagEdv(4, 2), QStringLiteral("Z-ALT"));
}

TEST_F(PageVariableFrames, SurchargeSlot) {
    TFrameSeitenvariablenZuschlag frame;
    EXPECT_THROW_MSG(frame.DataToEdit(), Exception,
                     QStringLiteral("TFrameSeitenvariablenZuschlag.DataToEdit -> Vsk6DesignerSeitenVariablenObject = NIL"));
    frame.SetZuschlagIndex(5);
    Vars().SetZuschlagEdv(5, QStringLiteral("HC"));
    QObject *sender = nullptr;
    frame.SetOnDataChange([&](QObject *aSender) { sender = aSender; });
    // The order differs from the lens test: index and handler are set first, and handing over the
    // page variables then loads the controls without a call of DataToEdit. This loading must not
    // report either, so sender stays null.
    frame.SetVsk6DesignerSeitenVariablenObject(&Vars());
    EXPECT_EQ(frame.CbZuschlag->currentText(), QStringLiteral("Hartschicht"));
    EXPECT_EQ(sender, nullptr);

    // Emptied first, otherwise the typed "ET" would be added to the "HC" already there.
    frame.EdZuschlagEdvCode->clear();
    // Unlike the lens code, a typed surcharge code is stored at once, and the report passes the
    // edit itself as its sender.
    QTest::keyClicks(frame.EdZuschlagEdvCode, QStringLiteral("ET"));
    EXPECT_EQ(frame.CbZuschlag->currentText(), QStringLiteral("Entspiegelung"));
    EXPECT_EQ(Vars().GetZuschlagEdv(5), QStringLiteral("ET"));
    EXPECT_EQ(sender, frame.EdZuschlagEdvCode);
    // The material stays what it was while its text is unchanged.
    EXPECT_EQ(Vars().GetZuschlagMaterial(5), emegal);

    // Choose does not open the list, so the drop-down handler is called directly before the
    // choice, as it is for the material below.
    frame.CbZuschlagDropDown();
    Choose(frame.CbZuschlag, QStringLiteral("Hartschicht"));
    EXPECT_EQ(frame.EdZuschlagEdvCode->text(), QStringLiteral("HC"));
    EXPECT_EQ(Vars().GetZuschlagEdv(5), QStringLiteral("HC"));
    frame.CbMaterialDropDown();
    Choose(frame.CbMaterial, vsk6MaterialNameFromTyp(emKunststoff));
    EXPECT_EQ(Vars().GetZuschlagMaterial(5), emKunststoff);
    EXPECT_EQ(Vars().GetZuschlagPreiszuordnungsNr(5), 1);
}

TEST_F(PageVariableFrames, InputFrameLoadsAndWritesFreeTextsAndLimits) {
    // Texts and codes are stored before the frame gets its page, so what the controls show
    // afterwards can only come from loading.
    Vars().SetFreiText(2, 3, QStringLiteral("alt"));
    Vars().SetGlasEDV(30, QStringLiteral("L1"));
    Vars().SetZuschlagEdv(28, QStringLiteral("ET"));
    TFrameSeitenVariablenEingabe frame;
    int reports = 0;
    // Starts at the frame's own address as a mark: if it is unchanged after loading, no sender has
    // been passed.
    QObject *last = &frame;
    frame.SetOnDataChange([&](QObject *aSender) {
        ++reports;
        last = aSender;
    });
    frame.SetVsk6DesiSeite(page);
    // Loading changes nothing: nothing to report.
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(last, &frame);
    EXPECT_EQ(frame.PageControl->count(), 4);
    // Labels and object names count from 1, the frame arrays from 0. FrameGlasArray[29] is lens
    // slot 30 and FrameZuschlag[27] is surcharge 28.
    EXPECT_EQ(frame.findChild<QLabel *>(QStringLiteral("LabelGlasArray30"))->text(), QStringLiteral("Glas30"));
    EXPECT_EQ(frame.FrameGlasArray[29]->CbGlas->currentText(), QStringLiteral("Einstärken 1.5"));
    EXPECT_EQ(frame.FrameZuschlag[27]->CbZuschlag->currentText(), QStringLiteral("Entspiegelung"));
    // Found by object name: S2Z3 matches the two arguments of GetFreiText(2, 3). Renaming the
    // edits would make this lookup return null.
    auto *edit = frame.findChild<QLineEdit *>(QStringLiteral("EdFreiteTextS2Z3"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("alt"));

    QTest::keyClicks(edit, QStringLiteral("!"));
    EXPECT_EQ(Vars().GetFreiText(2, 3), QStringLiteral("alt!"));
    EXPECT_EQ(last, edit);
    frame.EdLieferbereichsbalkenMax->setText(QString());
    QTest::keyClicks(frame.EdLieferbereichsbalkenMax, QStringLiteral("4.5"));
    EXPECT_EQ(Vars().LieferbereichsbalkenMax(), 4.5);
    QTest::keyClicks(frame.FrameGlasArray[0]->EdTitel[10], QStringLiteral("T11"));
    EXPECT_EQ(Vars().GetGlasTitel(11, 1), QStringLiteral("T11"));
    // For a lens slot the sender is the slot's frame, not the title edit that was typed in; a free
    // text passes its own edit.
    EXPECT_EQ(last, frame.FrameGlasArray[0]);

    // A control that leaves the page variables as they were reports nothing:
    // "löschen" on a lens slot reports once, and on the emptied slot no more.
    TFrameSeitenvariablenGlas &slot = *frame.FrameGlasArray[29];
    // Counting starts anew here. The first click changes the slot and gives a single report; the
    // second finds it already empty and adds none.
    reports = 0;
    QTest::mouseClick(slot.BtnLoeschen, Qt::LeftButton);
    EXPECT_EQ(Vars().GetGlasEDV(30), QString());
    EXPECT_EQ(reports, 1);
    QTest::mouseClick(slot.BtnLoeschen, Qt::LeftButton);
    EXPECT_EQ(reports, 1);
}

} // namespace
