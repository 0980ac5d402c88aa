// Automatic pages and the page properties dialog, run through Execute and
// answered from inside their exec().
#include "app/dialogs/pagepropertydialogs.h"

#include "pagesfixture.h"

#include "designer/picturelist.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/dateedit.h"
#include "foundation/widgets/numedit.h"
#include "support/modalanswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <tuple>

namespace {

// Runs the two page dialogs through Execute, with a function that fills in the fields and clicks
// OK while the dialog waits, and then checks the pages of the fixture's project. The helpers
// supply lenses for the automatic pages and select them in the dialog's list. The page properties
// tests first set up a page, open the dialog on it and compare the page afterwards, above all for
// values that must not change. Answers to questions are queued on the notifier before the click
// that leads to them, and its messages are read back to check the wording.
class PageDialogs : public PagesFixture {
protected:
    // Adds a lens to the project's catalogue with one power entry for each diameter. This has to
    // happen before the dialog is opened, as the dialog offers what the catalogue holds.
    void AddLens(const QString &aCode, const QString &aName, std::initializer_list<const char *> aDiameters) {
        Tvsk6DataGlas *lens = root->Vsk6Dataobject()->Glasliste().AddGlas();
        lens->SetEdvCode(1, aCode);
        lens->SetBezeichnung(1, blkLang, aName);
        for (const char *dm : aDiameters) {
            Tvsk6DataGlasWirkung *w = lens->WirkungsListe().AddWirkung();
            // "60/65" is a single diameter made of two numbers, not two entries.
            w->SetDM(Tvsk6Durchmesser::Create(QLatin1String(dm)));
            // All entries get the same range, so the diameters of a lens differ in nothing else.
            w->SetSphVonBis(-6, 6);
        }
    }
    static void Select(TFormSeitenAutomatischEinfuegen &aForm, const QString &aText) {
        // Looks for the full text, so "Glas A" cannot match a longer designation. The assertion
        // leaves this helper only; the calling test goes on.
        const QList<QListWidgetItem *> found = aForm.LbGlasliste->findItems(aText, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << aText.toStdString();
        // Adds to the selection and does not replace it, so two calls select two lenses.
        found.first()->setSelected(true);
    }
};

TEST_F(PageDialogs, AutomaticPagesFromTwoDesignationsWithAPrefix) {
    AddLens(QStringLiteral("A1"), QStringLiteral("Glas A"), {"50", "55", "60/65"});
    AddLens(QStringLiteral("B1"), QStringLiteral("Glas B"), {"50", "55"});
    root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    TModalAnswerer<TFormSeitenAutomatischEinfuegen> answer([&](TFormSeitenAutomatischEinfuegen &form) {
        // Two lenses were added above; the third designation is one the fixture's catalogue has
        // from the start.
        EXPECT_EQ(form.LbGlasliste->count(), 3);
        EXPECT_EQ(form.CbMaterial->count(), 5);
        EXPECT_EQ(form.CbEinMehr->count(), 7);
        // An empty entry, then the coatings sorted (the catalogue's own prism and cylinder ones too).
        EXPECT_EQ(form.CbSurcharge[7][1]->itemText(0), QString());
        EXPECT_EQ(form.CbSurcharge[7][1]->itemText(1), QStringLiteral("Entspiegelung"));
        // The last slot offers as many coatings as the first, so the boxes were all filled from
        // the same list.
        EXPECT_EQ(form.CbSurcharge[7][1]->count(), form.CbSurcharge[0][0]->count());
        Select(form, QStringLiteral("Glas A"));
        Select(form, QStringLiteral("Glas B"));
        form.EdPrafix->setText(QStringLiteral("EL "));
        // The box indexes count from 0, first the slot and then the coating: these two choices are
        // the first and second coating of slot 1.
        form.CbSurcharge[0][0]->setCurrentText(QStringLiteral("Hartschicht"));
        form.CbSurcharge[0][1]->setCurrentText(QStringLiteral("Entspiegelung"));
        // Asks for the designation to be put into free text 1, 1 of each page, which is checked
        // below.
        form.ChkGlasnameNachFreifeldS1Z1->setChecked(true);
        form.CbSeitenvorlagen->setCurrentText(QStringLiteral("Vorlage"));
        notifier.QueueAnswer(mrYes);
        form.BtnOK->click();
    });
    ASSERT_TRUE(TFormSeitenAutomatischEinfuegen::Execute(context));
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Sollen die Seiten erzeugt werden?"));

    TVsk6DesiSeitenListe &pages = *root->Seitenliste();
    ASSERT_EQ(pages.Count(), 2);
    // Each selected designation gives one page, named with the prefix. One diameter is chosen for
    // the page: 60/65 out of the three of Glas A and 50 out of the two of Glas B.
    const std::pair<const char *, const char *> expected[] = {{"EL Glas A", "60/65"}, {"EL Glas B", "50"}};
    for (int p = 0; p < 2; ++p) {
        TVsk6DesiSeite *page = pages.DesiSeiteFromIndex(p);
        EXPECT_EQ(page->ContainerName(), QString::fromUtf8(expected[p].first));
        EXPECT_EQ(page->RechtsLinks(), vsk6DesigBildschirmoptimiertRechts);
        EXPECT_EQ(page->SeitenVorlagenName(), QStringLiteral("Vorlage"));
        const TVsk6DesignerSeitenVariablenObject &sv = page->SeitenVariablen();
        // mid(3) cuts off "EL ", as the free text takes the designation without the prefix.
        EXPECT_EQ(sv.GetFreiText(1, 1), QString::fromUtf8(expected[p].first).mid(3));
        // A page has eight lens slots, and every one gets the same lens code and the same
        // diameter.
        for (int slot = 1; slot <= 8; ++slot) {
            EXPECT_EQ(sv.GetGlasEDV(slot), p == 0 ? QStringLiteral("A1") : QStringLiteral("B1")) << slot;
            EXPECT_EQ(sv.GetGlasDurchmesserStr(slot), QString::fromUtf8(expected[p].second)) << slot;
        }
        EXPECT_EQ(sv.GetGlasTitel(2, 1), QStringLiteral("HC"));
        EXPECT_EQ(sv.GetGlasTitel(3, 1), QStringLiteral("ET"));
        // The arguments are the coating's number and then the slot, the other way round from the
        // boxes in the dialog.
        EXPECT_EQ(sv.GetGlasZuschlagEdv(1, 1), QStringLiteral("HC"));
        EXPECT_EQ(sv.GetGlasZuschlagEdv(2, 1), QStringLiteral("ET"));
        // No coating was chosen for slot 2, so it must stay empty although its lens is the same.
        EXPECT_EQ(sv.GetGlasZuschlagEdv(1, 2), QString());
    }
}

TEST_F(PageDialogs, AutomaticPagesWithoutSelectionAskAndCreateNothingAndCopyKeepsIdAndName) {
    {
        // No keeps the dialog open, Yes closes it with OK.
        TModalAnswerer<TFormSeitenAutomatischEinfuegen> empty([&](TFormSeitenAutomatischEinfuegen &form) {
            notifier.QueueAnswer(mrNo);
            form.BtnOK->click();
            EXPECT_TRUE(form.isVisible());
            notifier.QueueAnswer(mrYes);
            form.BtnOK->click();
        });
        // Execute reports success even though no page is made: the result tells that the dialog
        // was confirmed, not that there are new pages.
        EXPECT_TRUE(TFormSeitenAutomatischEinfuegen::Execute(context));
    }
    EXPECT_EQ(root->Seitenliste()->Count(), 0);

    TVsk6DesiSeite *source = AddPage(QStringLiteral("Muster"));
    // A named item on the source page, by which the copied content can be recognised later.
    AddRect(source, QStringLiteral("Rahmen"));
    TModalAnswerer<TFormSeitenAutomatischEinfuegen> copy([&](TFormSeitenAutomatischEinfuegen &form) {
        form.CbInhaltKopierenVon->setCurrentText(QStringLiteral("Muster"));
        // This designation comes from the fixture's catalogue, as this test adds no lens of its
        // own.
        Select(form, QString::fromUtf8("Einstärken 1.5"));
        notifier.QueueAnswer(mrYes);
        form.BtnOK->click();
    });
    ASSERT_TRUE(TFormSeitenAutomatischEinfuegen::Execute(context));
    ASSERT_EQ(root->Seitenliste()->Count(), 2);
    TVsk6DesiSeite *created = root->Seitenliste()->DesiSeiteFromIndex(1);
    // The content is copied, but the name comes from the lens and not from the source page, and
    // the new page needs an id of its own so that the two can be told apart.
    EXPECT_EQ(created->ContainerName(), QString::fromUtf8("Einstärken 1.5"));
    EXPECT_NE(created->ContainerId(), source->ContainerId());
    EXPECT_NE(created->DrawItemByName(QStringLiteral("Rahmen")), nullptr);
    EXPECT_EQ(created->SeitenVariablen().GetGlasDurchmesserStr(1), QStringLiteral("65"));
}

TEST_F(PageDialogs, PagePropertiesUnchangedKeepEverything) {
    TVsk6DesiPictureList &pictures = *root->PictureListe();
    TPmxPictureListItem *picture = pictures.NewPicture(QStringLiteral("Zeichnung"));
    root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V1"));
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite"));
    page->SetDruckName(QStringLiteral("Druck"));
    page->SetSeitennummer(QStringLiteral("7"));
    page->SetSeitennummerZusatz(QStringLiteral("a"));
    page->SetRechtsLinks(vsk6DesigBildschirmoptimiertLinks);
    page->SetDruckbar(false);
    // The field shows three decimals, 21.000. If OK wrote the shown text back, the page would
    // shrink to 21.0, so an untouched field must leave the stored value alone.
    page->SetDrawDrawWidth(21.00049);
    page->SetDrawDrawHeight(29.7);
    page->SetBildTechnischeZeichnungId(picture->Id());
    page->KapitelListe().Add(QStringLiteral("K1"));
    page->KapitelListe().Add(QStringLiteral("K2"));
    page->SetInfoFarbe(0x123456);
    // The fraction .75 would be lost if the value were rebuilt from a whole day, so an untouched
    // date must keep it.
    page->SetBearbeitetAm(46000.75);
    {
        TModalAnswerer<TFormSeitenEigenschaften> unchanged([](TFormSeitenEigenschaften &form) {
            EXPECT_TRUE(form.RbScreenLeft->isChecked());
            // For a page of this screen kind the choice of a page size is disabled.
            EXPECT_FALSE(form.CbSeitenGroesse->isEnabled());
            EXPECT_EQ(form.EdSeitenbreite->text(), QStringLiteral("21.000"));
            form.BtnOK->click();
        });
        ASSERT_TRUE(TFormSeitenEigenschaften::Execute(context, *page));
    }
    EXPECT_EQ(page->ContainerName(), QStringLiteral("Seite"));
    EXPECT_EQ(page->DruckName(), QStringLiteral("Druck"));
    EXPECT_EQ(page->Seitennummer(), QStringLiteral("7"));
    EXPECT_EQ(page->SeitennummerZusatz(), QStringLiteral("a"));
    EXPECT_EQ(page->RechtsLinks(), vsk6DesigBildschirmoptimiertLinks);
    EXPECT_FALSE(page->Druckbar());
    EXPECT_EQ(page->SeitenVorlagenName(), QString());
    // Compared with the full value from above, not with the 21.000 that the dialog showed.
    EXPECT_DOUBLE_EQ(page->DrawDrawWidth(), 21.00049);
    EXPECT_DOUBLE_EQ(page->DrawDrawHeight(), 29.7);
    EXPECT_EQ(page->BildTechnischeZeichnungId(), picture->Id());
    EXPECT_EQ(page->KapitelListe().ToStringList(), QStringList({QStringLiteral("K1"), QStringLiteral("K2")}));
    EXPECT_EQ(page->InfoFarbe(), 0x123456);
    EXPECT_DOUBLE_EQ(page->BearbeitetAm(), 46000.75);

    // Changes: the sticker kind, a template, a cleared drawing gives id 0.
    TModalAnswerer<TFormSeitenEigenschaften> changed([](TFormSeitenEigenschaften &form) {
        form.RbSticker->setChecked(true);
        form.CbSeitenVorlage->setCurrentText(QStringLiteral("V1"));
        // Entry 0 is the empty one, meaning no drawing; the page must then drop the old picture's
        // id.
        form.CbBildTechnischeZeichnung->setCurrentIndex(0);
        form.EdSeitenbreite->SetValue(20);
        form.BtnOK->click();
    });
    ASSERT_TRUE(TFormSeitenEigenschaften::Execute(context, *page));
    EXPECT_EQ(page->RechtsLinks(), vsk6DesigAufkleber);
    EXPECT_EQ(page->SeitenVorlagenName(), QStringLiteral("V1"));
    EXPECT_EQ(page->BildTechnischeZeichnungId(), 0);
}

// OK with a side the user entered that no page can have (beyond 508 cm, no
// number, 0 cm or less): the message names the sides with what is wrong and
// the rules broken, the dialog stays open with the values as typed, the
// first such field focused; a size the page had already is no entry and
// passes, and so do 508 cm and a side just above 0.
TEST_F(PageDialogs, PageSizeNoPageCanHaveIsRefusedOnOk) {
    // The rules are appended to the sentence about the sides. Each is given once even when both
    // sides break it, as with 600 and 1000,5.
    const QString tooLong = QString::fromUtf8(
        "\r\nEine Seite kann höchstens 508 cm breit und 508 cm hoch sein: größere Seiten lassen sich weder drucken "
        "noch als PDF ausgeben.");
    // When both rules are broken this one comes first: 0 x 600 gives the sentence, then this text,
    // then the limit of 508 cm.
    const QString tooShort = QString::fromUtf8("\r\nEine Seite muss breiter und höher als 0 cm sein.");
    const struct {
        // The height is 30 before every case, so the width alone decides what the page had
        // already.
        double storedWidth;
        // Left as shown is not the same as typing the shown value: a stored width of 600 passes as
        // long as nobody enters it. The comma in "1000,5" is read as a decimal sign.
        const char *width, *height; // typed; nullptr: left as shown
        QString refusal;            // empty: accepted
        double width_, height_;     // the page afterwards
    } cases[] = {
        {20, "2520.000", nullptr, QString::fromUtf8("Die Breite von 2520.000 cm ist zu groß.") + tooLong, 20, 30},
        {20, nullptr, "508.001", QString::fromUtf8("Die Höhe von 508.001 cm ist zu groß.") + tooLong, 20, 30},
        {20, "600", "1000,5",
         QString::fromUtf8("Die Breite von 600 cm und die Höhe von 1000,5 cm sind zu groß.") + tooLong, 20, 30},
        {20, "", "-", QStringLiteral("Die Breite und die Höhe fehlen.") + tooShort, 20, 30},
        {20, "0", "600", QString::fromUtf8("Die Breite von 0 cm ist zu klein, die Höhe von 600 cm ist zu groß.") +
                             tooShort + tooLong,
         20, 30},
        {20, "508", "508", QString(), 508, 508},
        {20, "0,001", nullptr, QString(), 0.001, 30},
        {600, nullptr, "28", QString(), 600, 28},
        {0, nullptr, "28", QString(), 0, 28},
    };
    for (const auto &c : cases) {
        // The texts may be nullptr. testing::Message prints a null pointer as (null), whereas a
        // plain stream must not be given one.
        SCOPED_TRACE(testing::Message() << c.storedWidth << ": " << c.width << " x " << c.height);
        TVsk6DesiSeite *page = root->Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
        page->SetDrawDrawWidth(c.storedWidth);
        page->SetDrawDrawHeight(30);
        // The notifier is shared by all cases, so older messages are removed to let the check
        // below see those of this case alone.
        notifier.Clear();
        bool stayedOpen = false;
        QString widthAfter, heightAfter;
        TModalAnswerer<TFormSeitenEigenschaften> answer([&](TFormSeitenEigenschaften &form) {
            if (c.width) form.EdSeitenbreite->setText(QLatin1String(c.width));
            if (c.height) form.EdSeitenHoehe->setText(QLatin1String(c.height));
            // Read back after setting, so the comparison is with what the field really holds, also
            // where nothing was typed.
            widthAfter = form.EdSeitenbreite->text();
            heightAfter = form.EdSeitenHoehe->text();
            form.BtnOK->click();
            // A click on OK is handled before it returns, so a dialog still visible here has
            // refused the values.
            stayedOpen = form.isVisible();
            if (stayedOpen) {
                EXPECT_EQ(form.EdSeitenbreite->text(), widthAfter);
                EXPECT_EQ(form.EdSeitenHoehe->text(), heightAfter);
                // Where both sides are wrong the focus goes to the width. In the refused cases a
                // width that was typed is also wrong, so looking at c.width is enough.
                EXPECT_EQ(form.focusWidget(), c.width ? form.EdSeitenbreite : form.EdSeitenHoehe);
                // A refused dialog must be closed by the test, or Execute would never return.
                // Cancel also makes it return false, as expected below.
                form.BtnCancel->click();
            }
        });
        EXPECT_EQ(TFormSeitenEigenschaften::Execute(context, *page), c.refusal.isEmpty());
        EXPECT_EQ(stayedOpen, !c.refusal.isEmpty());
        QStringList messages;
        for (const TjxMessage &m : notifier.Messages()) messages << m.Text;
        // One message in all, even when both sides are wrong, and none when the size is accepted.
        EXPECT_EQ(messages, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        // A refused size leaves the page at 20 x 30; nothing is stored for one side while the
        // other is wrong.
        EXPECT_DOUBLE_EQ(page->DrawDrawWidth(), c.width_);
        EXPECT_DOUBLE_EQ(page->DrawDrawHeight(), c.height_);
    }
}

// A page with a template has the template's size: "Breite" and "Höhe" show
// it read-only beside a note that says so, also for a template chosen in the
// dialog, and OK leaves the page at its template's size. Without a template
// the fields are the page's own again, with what they showed before.
TEST_F(PageDialogs, PageWithATemplateShowsTheTemplatesSize) {
    TVsk6DesiSeitenVorlagenListe &templates = *root->SeitenVorlagenListe();
    // Two templates of different size, so that changing from one to the other must change both
    // fields.
    for (const auto &[name, width, height] : {std::tuple{"A4", 21.0, 29.7}, std::tuple{"A5", 14.85, 21.0}}) {
        TVsk6DesiSeitenVorlage *vorlage = templates.SeitenVorlageEinfuegen(QLatin1String(name));
        vorlage->SetDrawDrawWidth(width);
        vorlage->SetDrawDrawHeight(height);
    }
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite"));
    // Differs from both templates in both sides, so the fields show at once whose size they have.
    page->SetDrawDrawWidth(20);
    page->SetDrawDrawHeight(30);
    // the fields' texts, "read-only" when they are, and "note" when it shows
    const auto shown = [](const TFormSeitenEigenschaften &aForm) {
        QStringList seen{aForm.EdSeitenbreite->text(), aForm.EdSeitenHoehe->text()};
        // The mark needs both fields to be read-only; if just one were, it would be missing and
        // the comparison would fail.
        if (aForm.EdSeitenbreite->isReadOnly() && aForm.EdSeitenHoehe->isReadOnly()) seen << QStringLiteral("read-only");
        // isHidden asks for the label's own state, so the answer does not depend on whether the
        // dialog around it is shown.
        if (!aForm.LabTemplateSize->isHidden()) seen << QStringLiteral("note");
        return seen;
    };
    // Opens the dialog on the page, lets the given function check and edit it, and then confirms.
    // Each run starts from what the run before stored in the page.
    const auto run = [&](const std::function<void(TFormSeitenEigenschaften &)> &aAnswer) {
        TModalAnswerer<TFormSeitenEigenschaften> answer([&](TFormSeitenEigenschaften &form) {
            aAnswer(form);
            form.BtnOK->click();
        });
        ASSERT_TRUE(TFormSeitenEigenschaften::Execute(context, *page));
    };
    const QStringList own{QStringLiteral("20.000"), QStringLiteral("30.000")};
    const QStringList a4{QStringLiteral("21.000"), QStringLiteral("29.700"), QStringLiteral("read-only"),
                         QStringLiteral("note")};
    const QStringList a5{QStringLiteral("14.850"), QStringLiteral("21.000"), QStringLiteral("read-only"),
                         QStringLiteral("note")};

    // a page of its own size: a template chosen shows its size, none gives back what was typed
    run([&](TFormSeitenEigenschaften &form) {
        EXPECT_EQ(shown(form), own);
        // Typed before a template is chosen. The text has to be kept aside while the fields show a
        // template's size.
        form.EdSeitenbreite->setText(QStringLiteral("22"));
        form.CbSeitenVorlage->setCurrentText(QStringLiteral("A5"));
        // The template's size replaces 22 and 30.000 as soon as it is chosen, before OK.
        EXPECT_EQ(shown(form), a5);
        form.CbSeitenVorlage->setCurrentText(QStringLiteral("A4"));
        EXPECT_EQ(shown(form), a4);
        // The empty entry stands for no template; it is looked up by its text, so its place in the
        // list does not matter.
        form.CbSeitenVorlage->setCurrentIndex(form.CbSeitenVorlage->findText(QString()));
        // The width returns as the typed "22" and not as "22.000": the text itself was kept,
        // through two templates.
        EXPECT_EQ(shown(form), QStringList({QStringLiteral("22"), QStringLiteral("30.000")}));
        form.CbSeitenVorlage->setCurrentText(QStringLiteral("A4"));
    });
    EXPECT_EQ(page->SeitenVorlagenName(), QStringLiteral("A4"));
    // The page takes 21 from the template; the 22 typed earlier must not be stored.
    EXPECT_DOUBLE_EQ(page->DrawDrawWidth(), 21);
    EXPECT_DOUBLE_EQ(page->DrawDrawHeight(), 29.7);

    // a page with its template: its size shown so; without the template the page keeps it, then takes what is typed
    run([&](TFormSeitenEigenschaften &form) {
        EXPECT_EQ(shown(form), a4);
        form.CbSeitenVorlage->setCurrentIndex(form.CbSeitenVorlage->findText(QString()));
        // The first two entries are the size without the marks: the numbers stay, but the fields
        // can be edited again and the note is gone.
        EXPECT_EQ(shown(form), a4.mid(0, 2));
    });
    EXPECT_EQ(page->SeitenVorlagenName(), QString());
    // The size the template gave is now the page's own; it does not go back to the 20 x 30 from
    // before the template.
    EXPECT_DOUBLE_EQ(page->DrawDrawWidth(), 21);
    EXPECT_DOUBLE_EQ(page->DrawDrawHeight(), 29.7);
    // Without a template the typed height counts again. With one, the field would be read-only and
    // the template's 29.7 would stay.
    run([&](TFormSeitenEigenschaften &form) { form.EdSeitenHoehe->setText(QStringLiteral("28")); });
    EXPECT_DOUBLE_EQ(page->DrawDrawHeight(), 28);
}

} // namespace
