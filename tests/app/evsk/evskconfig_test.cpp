// The configuration window of the electronic price list: immediate writes,
// the exclusive calculation schemes, chapters, the register tab with its
// dialogs, the language relabelling and the singleton.

#include "evskfixture.h"

#include "app/evsk/evskconfig.h"
#include "app/evsk/evskdialogs.h"
#include "app/evsk/evskframes.h"
#include "app/pages/pagelistwindow.h"
#include "designer/baseobject.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/pages.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/dateedit.h"
#include "foundation/widgets/listgd.h"
#include "foundation/widgets/numedit.h"
#include "support/windowfit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <new>
#include <utility>

namespace {

class EvskConfigTest : public EvskTest {
protected:
    TFormEvskConfig &Form() {
        if (!form) form = std::make_unique<TFormEvskConfig>(*context);
        return *form;
    }
    template <class T> T *Find(const char *aName) { return Form().findChild<T *>(QLatin1String(aName)); }
    Tvsk6EvskVorgaben &Vorgaben() { return *context->Root().EvskVorgaben(); }
    TVsk6EvskHauptregisterListe &Haupt() { return *context->Root().EvskHauptregisterListe(); }
    QStringList Kapitel() {
        QStringList shown;
        for (int i = 0; i < Form().LbDruckKapitel->count(); ++i) shown << Form().LbDruckKapitel->item(i)->text();
        return shown;
    }
    QStringList UnterCaptions(const TVsk6EvskHauptregister &aReg) {
        QStringList captions;
        for (int i = 0; i < aReg.UnterregisterListe()->Count(); ++i)
            captions << aReg.UnterregisterListe()->UnterregisterObjectByIndex(i)->Bezeichnung(1);
        return captions;
    }
    // Marks the chooser rows of the named pages and presses OK.
    std::function<void(TFormSeitennamenAuswaehlen &)> ChoosePages(QStringList aNames) {
        return [this, aNames](TFormSeitennamenAuswaehlen &aChooser) {
            TVsk6DesiSeitenListe &pages = *context->Root().Seitenliste();
            for (int row = 0; row < pages.Count(); ++row)
                if (aNames.contains(pages.SeitenNameFromIndex(row))) aChooser.SetMarked(row, true);
            aChooser.accept();
        };
    }

    std::unique_ptr<TFormEvskConfig> form;
};

TEST(EvskSheetText, CountsSheetsOfTwoSides) {
    const std::pair<int, const char *> cases[] = {{0, "001 - 1"}, {1, "001 - 2"}, {2, "002 - 1"},
                                                  {3, "002 - 2"}, {1997, "999 - 2"}};
    for (const auto &[row, text] : cases) EXPECT_EQ(BlattTextFromIndex(row), QLatin1String(text)) << row;
}

TEST_F(EvskConfigTest, CalculationSchemesExcludeEachOtherAndMayAllBeOff) {
    Vorgaben().SetKalkulationsSchemaFormelToolEnabled(false);
    Vorgaben().SetKalkulationsSchemaEinfacheKalkulationEnabled(true);
    Form().ChkKalkSchemaEmpfVkAnzeigen->click();
    EXPECT_TRUE(Vorgaben().KalkulationsSchemaEmpfVkAnzeigen());

    Form().ChkKalkSchemaFormeltool->click();
    EXPECT_FALSE(Form().ChkKalkSchemaEinfacheKalkulation->isChecked());
    EXPECT_TRUE(Vorgaben().KalkulationsSchemaFormelToolEnabled());
    EXPECT_FALSE(Vorgaben().KalkulationsSchemaEinfacheKalkulationEnabled());
    EXPECT_TRUE(Form().ChkKalkSchemaEmpfVkAnzeigen->isChecked()) << "the display box is no scheme";

    Form().ChkKalkSchemaFormeltool->click();
    EXPECT_FALSE(Vorgaben().KalkulationsSchemaEinfacheKalkulationEnabled());
    EXPECT_FALSE(Vorgaben().KalkulationsSchemaSchweizLevel12Enabled());
    EXPECT_FALSE(Vorgaben().KalkulationsSchemaFormelToolEnabled());
    EXPECT_FALSE(Vorgaben().KalkulationsSchemaFormelToolSchweizEnabled());
    EXPECT_FALSE(Vorgaben().KalkulationsSchemaFormelToolSchweizSupersimpleEnabled());
    EXPECT_TRUE(Vorgaben().KalkulationsSchemaEmpfVkAnzeigen());
}

TEST_F(EvskConfigTest, LoadingWritesNothingAndEditsWriteAtOnce) {
    Vorgaben().SetUrlUpdateDatei(QStringLiteral("https://a.example/setupevsk.zip"));
    Vorgaben().SetUrljxgUpdateDatei(QStringLiteral("https://a.example/vsk6viewer.zip"));
    Vorgaben().SetJXgVersion(7);
    Vorgaben().SetPreisbezeichnung(2, dpKalkVK90, QStringLiteral("Calc 90"));
    Vorgaben().SetAufkleberPosOben(10, 1.25);
    Form();
    EXPECT_EQ(Vorgaben().UrljxgUpdateDatei(), QStringLiteral("https://a.example/vsk6viewer.zip"));
    EXPECT_EQ(Find<QLineEdit>("EdPreisbezeichnungSprache2KalkVK90")->text(), QStringLiteral("Calc 90"));
    EXPECT_EQ(Find<QLineEdit>("EdAkOben10")->text(), QStringLiteral("1.250"));

    Form().EdVorgabenUrlUpdateDatei->setText(QStringLiteral("https://b.example/u.zip"));
    EXPECT_EQ(Vorgaben().UrlUpdateDatei(), QStringLiteral("https://b.example/u.zip"));
    EXPECT_EQ(Vorgaben().UrljxgUpdateDatei(), QStringLiteral("https://b.example/u.zip"));
    Form().BtnIncJXGVersion->click();
    EXPECT_EQ(Vorgaben().JXgVersion(), 8);
    Form().RbUpdatetypStillesUpdate->click();
    EXPECT_EQ(Vorgaben().EvskUpdateType(), EutDirect);
    EXPECT_EQ(Form().LblNameUpdateDatei->text(), QStringLiteral("Name Versions-Datei"));
    Find<QLineEdit>("EdPreisbezeichnungSprache3ListenEk")->setText(QStringLiteral("Prix"));
    EXPECT_EQ(Vorgaben().GetPreisbezeichnung(3, dpEK), QStringLiteral("Prix"));
    Find<QLineEdit>("EdAkLinks4")->setText(QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(Vorgaben().GetAufkleberPosLinks(4), 2.5);
    EXPECT_EQ(Form().EdPreisbezeichnung(dpKalkVK115, 1)->objectName(), QStringLiteral("EdPreisbezeichnungSprache1KalkVK115"));
    EXPECT_THROW(Form().EdPreisbezeichnung(dpEK, 4), EjxException);
}

TEST_F(EvskConfigTest, ChaptersMergeSortedWithoutDuplicatesAndCancelKeepsThem) {
    Seite(QStringLiteral("P1"))->KapitelListe().Add(QStringLiteral("Gleitsicht"));
    Seite(QStringLiteral("P2"))->KapitelListe().Add(QStringLiteral("Einstärken"));
    Seite(QStringLiteral("P3"))->KapitelListe().Add(QStringLiteral("Arbeitsplatz"));
    Vorgaben().DruckKapitel().Add(QStringLiteral("Zubehör"));
    Vorgaben().DruckKapitel().Add(QStringLiteral("Gleitsicht"));
    Form();
    {
        TModalAnswerer<QDialog> cancel([](QDialog &d) { d.reject(); });
        Form().BtnDruckkaptielZufuegenClick();
        EXPECT_TRUE(cancel.Shown());
    }
    EXPECT_EQ(Kapitel(), QStringList({QStringLiteral("Zubehör"), QStringLiteral("Gleitsicht")}));
    EXPECT_EQ(Vorgaben().DruckKapitel().Count(), 2);

    QString title;
    TModalAnswerer<TFormBtStringauswahl> choose([&](TFormBtStringauswahl &d) {
        title = d.windowTitle();
        for (int i = 0; i < d.LbStrings->count(); ++i)
            if (d.LbStrings->item(i)->text() != QStringLiteral("Arbeitsplatz")) d.LbStrings->item(i)->setSelected(true);
        d.accept();
    });
    Form().BtnDruckkaptielZufuegenClick();
    EXPECT_EQ(title, QStringLiteral("Kapitel auswählen"));
    const QStringList merged{QStringLiteral("Einstärken"), QStringLiteral("Gleitsicht"), QStringLiteral("Zubehör")};
    EXPECT_EQ(Kapitel(), merged);
    EXPECT_EQ(Vorgaben().DruckKapitel().ToStringList(), merged);

    Form().LbDruckKapitel->item(1)->setSelected(true);
    notifier.QueueAnswer(mrYes);
    Form().BtnDruckkaptielEntfernenClick();
    EXPECT_EQ(Vorgaben().DruckKapitel().ToStringList(),
              QStringList({QStringLiteral("Einstärken"), QStringLiteral("Zubehör")}));
}

TEST_F(EvskConfigTest, LinkedPagesAreAddedWithoutTheirPrefix) {
    TVsk6DesiSeite *druck = Seite(QStringLiteral("Druck 1"));
    TVsk6DesiSeite *schirm = Seite(QStringLiteral("b-Schirm 1"), 2);
    TVsk6DesiSeite *zweite = Seite(QStringLiteral("B-"), 3);
    TVsk6EvskHauptregister *reg = Haupt().NeuesHauptregister();
    Form().ListHauptregister->SetItemindex(0);

    // Sub-registers that link no pages add nothing.
    notifier.SetDefaultAnswer(mrYes);
    Form().BtnVerknSeitenEinfuegenClick();
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 0);
    reg->UnterregisterListe()->NeuesUnterregister()->SetDesiSeiteId(-5);
    Form().BtnVerknSeitenEinfuegenClick();
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 1);
    reg->UnterregisterListe()->Clear();

    {
        TModalAnswerer<TFormSeitennamenAuswaehlen> pages(
            ChoosePages({QStringLiteral("Druck 1"), QStringLiteral("b-Schirm 1")}));
        Form().BtnSeitenEinfuegenClick();
    }
    EXPECT_EQ(UnterCaptions(*reg), QStringList({QStringLiteral("Druck 1"), QStringLiteral("b-Schirm 1")}));
    TStringList links;
    links.Add(QString::number(schirm->ContainerId()));
    links.Add(QString::number(zweite->ContainerId()));
    context->Root().EvskSeitenverknuepfung()->SetVerknuepfteSeiten(QString::number(druck->ContainerId()), links);

    notifier.Clear();
    notifier.QueueAnswer(mrNo);
    Form().BtnVerknSeitenEinfuegenClick();
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Möchten Sie wirklich die verknüpften Seiten einfügen?"));
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 2);

    Form().BtnVerknSeitenEinfuegenClick();
    EXPECT_EQ(UnterCaptions(*reg), QStringList({QStringLiteral("Druck 1"), QStringLiteral("b-Schirm 1"), QString()}))
        << "the linked screen page is already there";
    EXPECT_EQ(reg->UnterregisterListe()->UnterregisterObjectByIndex(2)->DesiSeiteId(), zweite->ContainerId());

    context->Root().EvskSeitenverknuepfung()->SetVerknuepfteSeiten(QString::number(zweite->ContainerId()), TStringList(QStringList{QString::number(schirm->ContainerId())}));
    reg->UnterregisterListe()->Clear();
    reg->UnterregisterListe()->NeuesUnterregister()->SetDesiSeiteId(zweite->ContainerId());
    Form().BtnVerknSeitenEinfuegenClick();
    EXPECT_EQ(UnterCaptions(*reg), QStringList({QString(), QStringLiteral("Schirm 1")}));
}

TEST_F(EvskConfigTest, RegisterCommandsOnTheSelectedLists) {
    Seite(QStringLiteral("Seite A"));
    // New main register through the dialog.
    {
        TModalAnswerer<TFormDesiEvskHauptRegisterEingabe> dialog([](TFormDesiEvskHauptRegisterEingabe &d) {
            EXPECT_EQ(d.CbFarbgruppe->count(), 10);
            EXPECT_TRUE(d.ChkEvskVariante3->isChecked());
            d.EdSprache1->setText(QStringLiteral("Einstärken"));
            d.EdSprache2->setText(QStringLiteral("Unifocaux"));
            d.CbFarbgruppe->setCurrentText(QStringLiteral("4"));
            d.ChkEvskVariante2->setChecked(false);
            d.accept();
        });
        Form().ActiveList = Form().ListHauptregister;
        Form().Neu();
    }
    ASSERT_EQ(Haupt().Count(), 1);
    TVsk6EvskHauptregister *reg = Haupt().HauptregisterObjectByIndex(0);
    EXPECT_EQ(reg->Bezeichnung(jxLtFr), QStringLiteral("Unifocaux"));
    EXPECT_EQ(reg->Farbgruppe(), 4);
    EXPECT_FALSE(reg->GetEvskVariante(2));
    QString cell;
    TjxListDataType type = cdtString;
    Form().ListHauptregister->OnGetItemData(cell, type, 6, 0);
    EXPECT_EQ(cell, QStringLiteral("Nein"));

    // New sub-register: Cancel removes it again, OK keeps it.
    Form().ListHauptregister->SetItemindex(0);
    Form().ActiveList = Form().ListUnterRegister;
    {
        TModalAnswerer<QDialog> cancel([](QDialog &d) { d.reject(); });
        Form().Neu();
        EXPECT_TRUE(cancel.Shown());
    }
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 0);
    {
        TModalAnswerer<TFormDesiEvskUnterRegisterEingabe> dialog([](TFormDesiEvskUnterRegisterEingabe &d) {
            d.MemoSprache1->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
            d.CbDesiSeite->setCurrentText(QStringLiteral("Seite A"));
            d.accept();
        });
        Form().Neu();
    }
    ASSERT_EQ(reg->UnterregisterListe()->Count(), 1);
    EXPECT_EQ(reg->UnterregisterListe()->UnterregisterObjectByIndex(0)->BezeichnungOhneCr(1),
              QStringLiteral("Zeile 1 - Zeile 2"));
    EXPECT_EQ(reg->UnterregisterListe()->UnterregisterObjectByIndex(0)->DesiSeiteName(), QStringLiteral("Seite A"));

    // Moving the first up keeps it first; deleting the only one leaves none.
    Form().ListUnterRegister->ItemCount();
    Form().ListUnterRegister->SetItemindex(0);
    Form().BtnVerschiebenClick(false, -1);
    EXPECT_EQ(Form().ListUnterRegister->Itemindex(), 0);
    notifier.Clear();
    notifier.QueueAnswer(mrYes);
    Form().Loeschen();
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Soll \"Zeile 1\r\nZeile 2\" wirklich gelöscht werden?"));
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 0);
    EXPECT_EQ(Form().ListUnterRegister->ItemCount(), 0);

    // Deleting the main register asks with its German caption.
    Form().ActiveList = Form().ListHauptregister;
    notifier.Clear();
    notifier.QueueAnswer(mrNo);
    Form().Loeschen();
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Soll \"Einstärken\" wirklich gelöscht werden?"));
    EXPECT_EQ(Haupt().Count(), 1);
}

TEST_F(EvskConfigTest, LanguageChangeRelabelsLayerColumnsAndMainHints) {
    EXPECT_EQ(Form().LblLayerEvsk[1]->text(), Vorgaben().GetSpracheStr(2));
    EXPECT_EQ(Form().LblLayerDruck[1]->text(), QStringLiteral("Druck 2"));
    EXPECT_EQ(link->HinweistextUpdates, 0) << "loading changes no language";
    const QString francais = QStringLiteral("Français");
    ASSERT_GE(Form().CbSprache[1]->findText(francais), 0);
    Form().CbSprache[1]->setCurrentText(francais);
    EXPECT_EQ(Vorgaben().GetSprache(2), jxLtFr);
    EXPECT_EQ(Find<QLabel>("LblLayerEvsk2")->text(), francais);
    EXPECT_EQ(Find<QLabel>("LblLayerDruck2")->text(), QString());
    EXPECT_EQ(link->HinweistextUpdates, 1);
    EXPECT_EQ(Form().CbSprache[0]->itemText(0), QString());
}

TEST_F(EvskConfigTest, ExecuteBringsTheOpenWindow) {
    TFormEvskConfig *first = TFormEvskConfig::Execute(*context);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Evsk"));
    EXPECT_EQ(first->PageControl1->count(), 12);
    EXPECT_EQ(first->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(first->findChild<TFrameLayerDetailEinstellung *>(QStringLiteral("FrameLayerDetailEinstellung_16")));
    first->PageControl1->setCurrentIndex(5);
    EXPECT_EQ(TFormEvskConfig::Execute(*context), first);
    EXPECT_EQ(first->PageControl1->currentIndex(), 5);
    EXPECT_EQ(link->Area.subWindowList().size(), 1);
    Tvsk6DesigerHFButtonSet buttons;
    first->HfEnabledButtons(buttons);
    EXPECT_EQ(buttons.Bits(), 0x3F);

    first->SubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFormEvskConfig::Instance(*context), nullptr);
}

TEST_F(EvskConfigTest, SplashPictureLoadsRemovesAndKeepsOnBadFile) {
    chooser.Answers = {WritePicture(QStringLiteral("splash.png"), 40, 20)};
    Form().BtnSplashLadenClick(2);
    EXPECT_EQ(Vorgaben().SplashBitmapVariante(2).Width(), 40);

    QFile bad(Path(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();
    chooser.Answers = {bad.fileName()};
    EXPECT_THROW(Form().BtnSplashLadenClick(2), EReadError);
    EXPECT_EQ(Vorgaben().SplashBitmapVariante(2).Width(), 40);

    Form().BtnSplashEntfernenVarianteClick(2);
    EXPECT_TRUE(Vorgaben().SplashBitmapVariante(2).Empty());

    TModalAnswerer<QColorDialog> color([](QColorDialog &d) {
        d.setCurrentColor(QColor(0, 128, 192));
        d.accept();
    });
    Form().BtnFarbeAendernClick();
    EXPECT_EQ(Vorgaben().SplashProgressbarColor(), TColor(0xC08000));
}

// Each edit in the window changes the document, once and with the kind the
// views need (the languages and the layers' hint texts name the layers); a
// cancelled dialog, a question answered "Nein", an edit that changes nothing
// and moving about in the window do not.
TEST_F(EvskConfigTest, EditsChangeTheDocumentOnceAndCancelOrNavigationDoNot) {
    Seite(QStringLiteral("Seite A"))->KapitelListe().Add(QStringLiteral("Gleitsicht"));
    Seite(QStringLiteral("B-Schirm"), 2);
    const QString png = WritePicture(QStringLiteral("bild.png"), 30, 20);
    link->Area.resize(1000, 700);
    link->Area.show();
    TFormEvskConfig *w = TFormEvskConfig::Execute(*context);
    ASSERT_TRUE(w);
    TFrameSeitenverknuepfung &links = *w->FrameSeitenverknuepfung1;
    TFrameEvskSpeedschalterDetail &speed = *w->FrameEvskSpeedschalter1->Detail(1);
    // The first button of that name: of the first colour group, of speed switch 1.
    const auto button = [w](const char *aName) {
        auto *b = w->findChild<QPushButton *>(QLatin1String(aName));
        EXPECT_NE(b, nullptr) << aName;
        return b;
    };
    const auto type = [](QWidget *aEdit, const char *aText) { QTest::keyClicks(aEdit, QLatin1String(aText)); };
    int questions = 0;
    const auto answered = [&](int aAnswer, const std::function<void()> &aAct) {
        notifier.QueueAnswer(aAnswer);
        ++questions;
        aAct();
    };
    const auto color = [](bool aOk) {
        return [aOk](QColorDialog &d) {
            d.setCurrentColor(QColor(10, 20, 30));
            aOk ? d.accept() : d.reject();
        };
    };
    const auto withDialog = []<class D>(std::function<void(D &)> aAnswer, const std::function<void()> &aAct) {
        TModalAnswerer<D> answerer(std::move(aAnswer));
        aAct();
        EXPECT_TRUE(answerer.Shown());
    };
    // The main register's dialog, its first language's name typed, OK.
    const auto mainRegisterNamed = [](const char *aName) {
        return std::function<void(TFormDesiEvskHauptRegisterEingabe &)>([aName](TFormDesiEvskHauptRegisterEingabe &d) {
            d.EdSprache1->setText(QString::fromUtf8(aName));
            d.accept();
        });
    };
    const auto reject = [](QDialog &d) { d.reject(); };
    const auto accept = [](QDialog &d) { d.accept(); };
    const auto onList = [](TjxListGd *aList, int aRow) {
        aList->SetItemindex(aRow);
        aList->OnClick();
    };
    QComboBox *sprache = w->CbSprache[1];
    const int otherLanguage = sprache->currentIndex() == 1 ? 2 : 1;
    using C = TVsk6Change;
    const TVsk6ChangeKinds none;
    const struct {
        const char *What;
        std::function<void()> Act;
        TVsk6ChangeKinds Raised;
    } cases[] = {
        {"Reiter durchgeblättert",
         [&] {
             for (int i = 0; i < w->PageControl1->count(); ++i) w->PageControl1->setCurrentIndex(i);
         },
         none},
        {"Quellseite angeklickt, Seitenarten gefiltert",
         [&] {
             onList(links.ListQuelle, 1);
             links.ChkDruckseiten->click();
             links.ChkDruckseiten->click();
             onList(links.ListQuelle, 0);
         },
         none},
        {"Schema Formeltool", [&] { w->ChkKalkSchemaFormeltool->click(); }, C::Edited},
        {"empf. VK anzeigen", [&] { w->ChkKalkSchemaEmpfVkAnzeigen->click(); }, C::Edited},
        {"Bonusfähig Prisma", [&] { w->ChkBonusfaehigPrisma->click(); }, C::Edited},
        {"Kalkulationshinweis getippt", [&] { type(w->MemoKalkulationshinweise, "a"); }, C::Edited},
        {"Preisbezeichnung getippt", [&] { type(w->EdPreisbezeichnung(dpKalkVK90, 2), "a"); }, C::Edited},
        {"URL Onlineinfo getippt", [&] { type(w->EdVorgabenUrlOnlineInfo, "h"); }, C::Edited},
        {"Sprache 2 gewählt", [&] { sprache->setCurrentIndex(otherLanguage); }, C::Languages},
        {"Variante 1 getippt", [&] { type(w->EdEvskVariante[0], "V"); }, C::Edited},
        {"Seite Uebersicht anzeigen", [&] { w->ChkSeiteUebersichtAnzeigen->click(); }, C::Edited},
        {"Stilles Update", [&] { w->RbUpdatetypStillesUpdate->click(); }, C::Edited},
        {"Stilles Update noch einmal", [&] { w->RbUpdatetypStillesUpdate->click(); }, none},
        {"URL Update-Datei getippt", [&] { type(w->EdVorgabenUrlUpdateDatei, "h"); }, C::Edited},
        {"Name Update-Datei getippt", [&] { type(w->EdVorgabenNameUpdatedatei, "n"); }, C::Edited},
        {"JXG-Version +", [&] { w->BtnIncJXGVersion->click(); }, C::Edited},
        {"Kapitel zufügen abgebrochen",
         [&] { withDialog(std::function<void(QDialog &)>(reject), [&] { button("BtnDruckkaptielZufuegen")->click(); }); },
         none},
        {"Kapitel zufügen",
         [&] {
             withDialog(std::function<void(TFormBtStringauswahl &)>([](TFormBtStringauswahl &d) {
                            d.LbStrings->selectAll();
                            d.accept();
                        }),
                        [&] { button("BtnDruckkaptielZufuegen")->click(); });
         },
         C::Edited},
        {"Kapitel entfernen verneint",
         [&] {
             w->LbDruckKapitel->item(0)->setSelected(true);
             answered(mrNo, [&] { button("BtnDruckkaptielEntfernen")->click(); });
         },
         none},
        {"Kapitel entfernen", [&] { answered(mrYes, [&] { button("BtnDruckkaptielEntfernen")->click(); }); },
         C::Edited},
        {"Registerfarbe abgebrochen",
         [&] {
             withDialog(std::function<void(QColorDialog &)>(color(false)), [&] { button("BtnFarbe1HG")->click(); });
         },
         none},
        {"Registerfarbe gewählt",
         [&] {
             withDialog(std::function<void(QColorDialog &)>(color(true)),
                        [&] { button("BtnFarbeAGSchrift")->click(); });
         },
         C::Edited},
        {"Hauptregister neu abgebrochen",
         [&] {
             w->ActiveList = w->ListHauptregister;
             withDialog(std::function<void(QDialog &)>(reject), [&] { w->Neu(); });
         },
         none},
        {"Hauptregister neu", [&] { withDialog(mainRegisterNamed("Einstärken"), [&] { w->Neu(); }); }, C::Edited},
        {"Hauptregister angeklickt", [&] { onList(w->ListHauptregister, 0); }, C::Selection},
        {"einziges Hauptregister nach oben", [&] { button("BtnHauptregisterOben")->click(); }, none},
        {"Hauptregister geändert", [&] { withDialog(mainRegisterNamed("Mehrstärken"), [&] { w->Aendern(); }); },
         C::Edited},
        {"Unterregister neu abgebrochen",
         [&] {
             w->ActiveList = w->ListUnterRegister;
             withDialog(std::function<void(QDialog &)>(reject), [&] { w->Neu(); });
         },
         none},
        {"Unterregister neu", [&] { withDialog(std::function<void(QDialog &)>(accept), [&] { w->Neu(); }); },
         C::Edited},
        {"Seiten einfügen abgebrochen",
         [&] { withDialog(std::function<void(QDialog &)>(reject), [&] { button("BtnSeitenEinfuegen")->click(); }); },
         none},
        {"Seiten einfügen",
         [&] {
             withDialog(ChoosePages({QStringLiteral("Seite A")}), [&] { button("BtnSeitenEinfuegen")->click(); });
         },
         C::Edited},
        {"erstes Unterregister angeklickt und nach oben",
         [&] {
             onList(w->ListUnterRegister, 0);
             button("BtnUnterregisterOben")->click();
         },
         none},
        {"Unterregister nach unten", [&] { button("BtnUnterregisterUnten")->click(); }, C::Edited},
        {"Unterregister geändert",
         [&] {
             withDialog(std::function<void(TFormDesiEvskUnterRegisterEingabe &)>(
                            [](TFormDesiEvskUnterRegisterEingabe &d) {
                                d.MemoSprache1->setPlainText(QStringLiteral("Kunststoff"));
                                d.accept();
                            }),
                        [&] { w->Aendern(); });
         },
         C::Edited},
        {"Unterregister löschen verneint", [&] { answered(mrNo, [&] { w->Loeschen(); }); }, none},
        {"Unterregister gelöscht", [&] { answered(mrYes, [&] { w->Loeschen(); }); }, C::Edited},
        {"Verkn. Seiten einfügen ohne Verknüpfung",
         [&] { answered(mrYes, [&] { button("BtnVerknSeitenEinfuegen")->click(); }); }, none},
        {"Seite verknüpfen abgebrochen",
         [&] { withDialog(std::function<void(QDialog &)>(reject), [&] { links.BtnSeiteZufuegen->click(); }); },
         none},
        {"Seite verknüpft",
         [&] { withDialog(ChoosePages({QStringLiteral("B-Schirm")}), [&] { links.BtnSeiteZufuegen->click(); }); },
         C::Edited},
        {"Verkn. Seiten eingefügt",
         [&] { answered(mrYes, [&] { button("BtnVerknSeitenEinfuegen")->click(); }); }, C::Edited},
        {"Alle Seiten entfernen verneint", [&] { answered(mrNo, [&] { button("BtnAlleSeitenEntfernen")->click(); }); },
         none},
        {"Alle Seiten entfernt", [&] { answered(mrYes, [&] { button("BtnAlleSeitenEntfernen")->click(); }); },
         C::Edited},
        {"Hauptregister gelöscht",
         [&] {
             w->ActiveList = w->ListHauptregister;
             answered(mrYes, [&] { w->Loeschen(); });
         },
         C::Edited},
        {"Verknüpfung entfernen verneint",
         [&] {
             links.ListZugeordneteSeiten->SetItemindex(0);
             answered(mrNo, [&] { links.BtnSeiteEntfernen->click(); });
         },
         none},
        {"Verknüpfung entfernt", [&] { answered(mrYes, [&] { links.BtnSeiteEntfernen->click(); }); }, C::Edited},
        {"Autoverknüpfung verneint", [&] { answered(mrNo, [&] { links.BtnAuftoverknuepfung->click(); }); }, none},
        {"Autoverknüpfung", [&] { answered(mrYes, [&] { links.BtnAuftoverknuepfung->click(); }); }, C::Edited},
        {"Speed-Schalter Variante", [&] { speed.ChkSpeedSchalterVarianteEnabled[1]->click(); }, C::Edited},
        {"Register-ID getippt", [&] { type(speed.EdRegisterId, "3"); }, C::Edited},
        {"Speed-Bild laden abgebrochen", [&] { button("BtnBildLadenSprache2")->click(); }, none},
        {"Speed-Bild geladen",
         [&] {
             chooser.Answers = {png};
             button("BtnBildLadenSprache2")->click();
         },
         C::Edited},
        {"Speed-Bild entfernt", [&] { button("BtnBildEntfernenSprache2")->click(); }, C::Edited},
        {"Speed-Bild entfernt, keins da", [&] { button("BtnBildEntfernenSprache2")->click(); }, none},
        {"Layer für Preis", [&] { w->FrameLayerDetailEinstellung[3]->ChkPreis[2]->click(); }, C::Edited},
        {"Layer sichtbar in Sprache", [&] { w->FrameLayerDetailEinstellung[3]->ChkSichtbarSpracheEvsk[1]->click(); },
         C::Edited},
        {"Layer-Hinweis getippt", [&] { type(w->FrameLayerDetailEinstellung[3]->EdLayerHinweisText, "H"); },
         C::Languages},
        {"Splash-Logo verwenden", [&] { w->ChkSplashLogoVerwenden->click(); }, C::Edited},
        {"Fortschrittsfarbe abgebrochen",
         [&] {
             withDialog(std::function<void(QColorDialog &)>(color(false)), [&] { button("BtnFarbeAendern")->click(); });
         },
         none},
        {"Fortschrittsfarbe gewählt",
         [&] {
             withDialog(std::function<void(QColorDialog &)>(color(true)), [&] { button("BtnFarbeAendern")->click(); });
         },
         C::Edited},
        {"Splash laden abgebrochen", [&] { button("BtnSplashLadenVariante3")->click(); }, none},
        {"Splash geladen",
         [&] {
             chooser.Answers = {png};
             button("BtnSplashLadenVariante3")->click();
         },
         C::Edited},
        {"Splash entfernt", [&] { button("BtnSplashEntfernenVariante3")->click(); }, C::Edited},
        {"Splash entfernt, keins da", [&] { button("BtnSplashEntfernenVariante3")->click(); }, none},
        {"Freier Text getippt", [&] { type(w->MemoVersionsinfoFreierText, "F"); }, C::Edited},
        {"Gültig ab gewählt", [&] { w->EdVersionsinfoGueltigAb->SetDate(46000); }, C::Edited},
        {"Gültig bis gewählt", [&] { w->EdVersionsinfoGueltigBis->SetDate(46400); }, C::Edited},
        {"Hinweis abgelaufene Preisliste", [&] { w->ChkHinweisAbgelaufenePreisliste->click(); }, C::Edited},
        {"Aufkleber oben getippt",
         [&] {
             w->EdAkOben[9]->selectAll();
             type(w->EdAkOben[9], "5");
         },
         C::Edited},
    };
    TVsk6ChangeKinds raised;
    int deliveries = 0;
    QObject::connect(&context->Changes(), &TVsk6Changes::Changed, w, [&](TVsk6ChangeKinds aKinds) {
        raised |= aKinds;
        ++deliveries;
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        context->Root().SetUnmodified();
        raised = {};
        deliveries = 0;
        notifier.Clear();
        questions = 0;
        c.Act();
        QCoreApplication::processEvents();
        EXPECT_EQ(raised, c.Raised);
        EXPECT_EQ(deliveries, c.Raised ? 1 : 0);
        // A kind of the document raised exactly when the document changed.
        EXPECT_EQ(context->Root().Modified(), bool(c.Raised & ~TVsk6ChangeKinds(C::Selection)));
        // The question asked, no error shown.
        EXPECT_EQ(notifier.Messages().size(), questions);
    }
    // The rows did what they say.
    EXPECT_TRUE(Vorgaben().GetPreisbezeichnung(2, dpKalkVK90).endsWith(QLatin1Char('a')));
    EXPECT_EQ(Vorgaben().GetSpracheStr(2), sprache->itemText(otherLanguage));
    EXPECT_EQ(Vorgaben().DruckKapitel().Count(), 0);
    EXPECT_EQ(Haupt().Count(), 0);
    EXPECT_EQ(Vorgaben().GetLayerHinweisText(3), QStringLiteral("H"));
    EXPECT_TRUE(Vorgaben().GetSpeedSchalterBitmap(1, 2).Empty());
    EXPECT_TRUE(Vorgaben().SplashBitmapVariante(3).Empty());
    EXPECT_DOUBLE_EQ(Vorgaben().GetAufkleberPosOben(10), 5);
}

namespace {
QStringList gAppWarnings;
void RecordAppWarning(QtMsgType aType, const QMessageLogContext &aContext, const QString &aMessage) {
    if (aType == QtWarningMsg && qstrcmp(aContext.category, "vsk.app") == 0) gAppWarnings << aMessage;
}
} // namespace

// Out of memory and a throw of no exception class while the picture is chosen:
// the click ends in a German message and a log line, the loop goes on.
TEST_F(EvskConfigTest, SplashButtonErrorsOfAnyKindAreShownAndLoggedAndStayInTheWindow) {
    QPushButton *laden = Find<QPushButton>("BtnSplashLadenVariante1");
    ASSERT_NE(laden, nullptr);
    const struct {
        std::function<void()> Raise;
        QString Shown;
        QString Logged;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, QStringLiteral("Zu wenig Arbeitsspeicher"),
         QStringLiteral("TFormEvskConfig: std::bad_alloc")},
        {[] { throw 42; }, QStringLiteral("Unbekannter Fehler"), QStringLiteral("TFormEvskConfig: unbekannter Fehler")},
    };
    for (const auto &c : cases) {
        notifier.Clear();
        gAppWarnings.clear();
        chooser.OnOpen = c.Raise;
        const QtMessageHandler previous = qInstallMessageHandler(&RecordAppWarning);
        QMetaObject::invokeMethod(laden, &QPushButton::click, Qt::QueuedConnection);
        EXPECT_NO_THROW(QCoreApplication::processEvents());
        qInstallMessageHandler(previous);
        ASSERT_EQ(notifier.Messages().size(), 1) << c.Shown.toStdString();
        EXPECT_EQ(notifier.Messages()[0].Text, c.Shown);
        EXPECT_EQ(gAppWarnings, QStringList{c.Logged});
        EXPECT_TRUE(Vorgaben().SplashBitmapVariante(1).Empty());
    }
}

TEST_F(EvskConfigTest, PageAndRegisterListColumnsShowTheirWholeTitles) {
    TFormSeitennamenAuswaehlen chooser(*context);
    const TjxListGd *lists[] = {Form().ListHauptregister, Form().ListUnterRegister,
                                Form().FrameSeitenverknuepfung1->ListQuelle,
                                Form().FrameSeitenverknuepfung1->ListZugeordneteSeiten, chooser.ListSeiten};
    for (const TjxListGd *list : lists) {
        QFont bold = list->font();
        bold.setBold(true);
        const TjxListHeaderLayout &header = list->Header();
        ASSERT_GT(header.ColCount(), 4) << list->objectName().toStdString();
        for (int i = 1; i <= header.ColCount(); ++i) {
            QString caption;
            int width = 0;
            Qt::Alignment align;
            list->OnGetColNames(i, caption, width, align);
            // The header keeps 10 pixels beside the title.
            EXPECT_GE(header.GetColWidthFromDataIndex(i), QFontMetrics(bold).horizontalAdvance(caption) + 10)
                << list->objectName().toStdString() << " " << caption.toStdString();
        }
    }
    // The widths the lists ask for stay where the titles fit.
    EXPECT_EQ(Form().ListHauptregister->Header().GetColWidthFromDataIndex(3), 200);
}

TEST_F(EvskConfigTest, OpensInsideAndAsLargeAsTheAreaWithTheFirstTabShown) {
    link->Area.resize(800, 600);
    link->Area.show();
    TFormEvskConfig *form = TFormEvskConfig::Execute(*context);
    ASSERT_TRUE(form);
    ASSERT_NE(form->SubWindow(), nullptr);
    EXPECT_EQ(form->SubWindow()->size(), link->Area.viewport()->size());
    EXPECT_EQ(WindowFitFaults(*form->SubWindow()), QStringList());
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    const QTabBar *tabs = form->PageControl1->tabBar();
    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(0)));
}

// From the left to the right edge of a widget on the screen.
std::pair<int, int> ScreenColumns(const QWidget *aWidget) {
    const int left = aWidget->mapToGlobal(QPoint()).x();
    return {left, left + aWidget->width()};
}

TEST_F(EvskConfigTest, LayerTitlesStayOverTheirColumnsAndReadableWhenScrolledSideways) {
    link->Area.resize(800, 600);
    link->Area.show();
    TFormEvskConfig *form = TFormEvskConfig::Execute(*context);
    ASSERT_TRUE(form);
    auto *scroll = form->findChild<QScrollArea *>(QStringLiteral("ScrollBoxLayer"));
    ASSERT_NE(scroll, nullptr);
    form->PageControl1->setCurrentWidget(scroll->parentWidget());
    QCoreApplication::processEvents();
    QScrollBar *bar = scroll->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the columns are wider than the window";
    // Each column's title and its check box in the first and the last row.
    const TFrameLayerDetailEinstellung &erste = *form->FrameLayerDetailEinstellung[0];
    const TFrameLayerDetailEinstellung &letzte = *form->FrameLayerDetailEinstellung[16];
    std::vector<std::pair<const QLabel *, std::array<const QCheckBox *, 2>>> columns;
    for (size_t i = 0; i < 3; ++i) {
        columns.push_back({form->LblLayerEvsk[i], {erste.ChkSichtbarSpracheEvsk[i], letzte.ChkSichtbarSpracheEvsk[i]}});
        columns.push_back(
            {form->LblLayerDruck[i], {erste.ChkSichtbarSpracheDruck[i], letzte.ChkSichtbarSpracheDruck[i]}});
    }
    for (size_t p = 0; p < size_t(vsk6DesiPreisCount); ++p)
        columns.push_back({form->findChild<QLabel *>(QStringLiteral("LblLayerPreis%1").arg(p + 1)),
                           {erste.ChkPreis[p], letzte.ChkPreis[p]}});
    const auto expectAligned = [&](const char *aHow) {
        QCoreApplication::processEvents();
        for (const auto &[titel, boxes] : columns) {
            ASSERT_NE(titel, nullptr);
            for (const QCheckBox *box : boxes) {
                EXPECT_EQ(ScreenColumns(titel), ScreenColumns(box)) << aHow << ", column " << titel->text().toStdString();
            }
        }
    };
    expectAligned("at the start");
    // The ways a user scrolls: the bar's arrow, its handle dragged, the wheel over the rows, to the end.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    expectAligned("one step");
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    option.state |= QStyle::State_Horizontal;
    const QPoint handle =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
    const int before = bar->value();
    QTest::mousePress(bar, Qt::LeftButton, {}, handle);
    QTest::mouseMove(bar, handle + QPoint(60, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, handle + QPoint(60, 0));
    EXPECT_GT(bar->value(), before) << "dragged to the right";
    expectAligned("handle dragged");
    const QPoint inRows = scroll->viewport()->rect().center();
    QWheelEvent wheel(inRows, scroll->viewport()->mapToGlobal(inRows), QPoint(), QPoint(-120, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll->viewport(), &wheel);
    expectAligned("wheel");
    bar->setValue(bar->maximum());
    expectAligned("at the end");
    // Every title readable, also after the longest language name was chosen.
    EXPECT_EQ(CutCaptions(*scroll->parentWidget()), QStringList());
    QComboBox *sprache = form->CbSprache[1];
    int longest = 0;
    for (int i = 0; i < sprache->count(); ++i)
        if (sprache->itemText(i).size() > sprache->itemText(longest).size()) longest = i;
    sprache->setCurrentIndex(longest);
    EXPECT_EQ(form->LblLayerEvsk[1]->text(), sprache->itemText(longest));
    expectAligned("after a long language name");
    EXPECT_EQ(CutCaptions(*scroll->parentWidget()), QStringList());
}

TEST_F(EvskConfigTest, SpeedSwitchTitlesStayOverTheirColumnsWhenScrolledSideways) {
    link->Area.resize(800, 600);
    link->Area.show();
    TFormEvskConfig *form = TFormEvskConfig::Execute(*context);
    ASSERT_TRUE(form);
    auto *rahmen = form->findChild<QWidget *>(QStringLiteral("FrameEvskSpeedschalter1"));
    ASSERT_NE(rahmen, nullptr);
    for (QWidget *w = rahmen; w && w != form->PageControl1; w = w->parentWidget())
        if (form->PageControl1->indexOf(w) >= 0) form->PageControl1->setCurrentWidget(w);
    QCoreApplication::processEvents();
    auto *scroll = rahmen->findChild<QScrollArea *>();
    QList<QScrollArea *> flaechen = rahmen->findChildren<QScrollArea *>();
    for (QScrollArea *f : flaechen)
        if (f->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) scroll = f;
    ASSERT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the rows are wider than the window";
    QList<const QLabel *> titel;
    for (const QLabel *l : rahmen->findChildren<QLabel *>())
        if (l->text().startsWith(QLatin1String("Bild Sprache "))) titel << l;
    ASSERT_EQ(titel.size(), 3);
    for (int wert : {0, scroll->horizontalScrollBar()->maximum()}) {
        scroll->horizontalScrollBar()->setValue(wert);
        QCoreApplication::processEvents();
        for (int s = 0; s < 3; ++s) {
            const QWidget *bild =
                rahmen->findChild<QWidget *>(QStringLiteral("ImageSpeedSchalterSprache%1").arg(s + 1));
            ASSERT_NE(bild, nullptr);
            EXPECT_EQ(ScreenColumns(titel[s]), ScreenColumns(bild->parentWidget()))
                << "scrolled to " << wert << ", language " << s + 1;
            EXPECT_EQ(bild->mapToGlobal(QPoint()).x(), titel[s]->mapToGlobal(QPoint()).x());
        }
    }
}

} // namespace
