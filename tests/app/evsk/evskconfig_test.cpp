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
#include "foundation/color.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/dateedit.h"
#include "foundation/widgets/listgd.h"
#include "foundation/widgets/numedit.h"
#include "support/windowfit.h"

#include <QAbstractButton>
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
#include <vector>

namespace {

// Offers two ways to the configuration window. Most tests use Form(), which builds a window of
// their own on first use; tests that need it placed in the main area open it with Execute. The
// edit helpers further down work on the window in shown, which the test has to set first. They
// only build functions, and nothing happens in the window until such a function is called.
class EvskConfigTest : public EvskTest {
protected:
    // Built on first use, so a test can fill the document first and then see what the window loads
    // from it. Later calls return the same window.
    TFormEvskConfig &Form() {
        if (!form) form = std::make_unique<TFormEvskConfig>(*context);
        return *form;
    }
    // Gives null if no child of that type has the name. It also creates the window if that has not
    // happened yet.
    template <class T> T *Find(const char *aName) { return Form().findChild<T *>(QLatin1String(aName)); }
    Tvsk6EvskVorgaben &Vorgaben() { return *context->Root().EvskVorgaben(); }
    TVsk6EvskHauptregisterListe &Haupt() { return *context->Root().EvskHauptregisterListe(); }
    // Reads what the list box shows, not what the document stores; the tests compare the two
    // separately.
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
        // The returned function runs later, inside the open dialog, so it keeps its own copy of
        // the names. It relies on the chooser listing the pages in the order of the document's
        // page list, since the index of a page is used as the row to mark.
        return [this, aNames](TFormSeitennamenAuswaehlen &aChooser) {
            TVsk6DesiSeitenListe &pages = *context->Root().Seitenliste();
            for (int row = 0; row < pages.Count(); ++row)
                if (aNames.contains(pages.SeitenNameFromIndex(row))) aChooser.SetMarked(row, true);
            aChooser.accept();
        };
    }

    // The edits of a table, each made as the user makes it: a click, a text
    // typed, a question or a dialog answered (counted in questions), in the
    // window shown.
    using TEdit = std::function<void()>;
    // The button is fixed when the edit is built. Press instead looks its button up by name when
    // the edit runs.
    static TEdit Click(QAbstractButton *aButton) {
        return [aButton] { aButton->click(); };
    }
    // The first button of that name: of the first color group, of speed switch 1.
    TEdit Press(const char *aName) const {
        // Searches in shown at the moment of the edit, so shown must be set by then. Where several
        // children share a name, findChild returns the first. A failed ASSERT leaves only this
        // function, not the test that called it.
        return [this, aName] {
            auto *b = shown->findChild<QPushButton *>(QLatin1String(aName));
            ASSERT_NE(b, nullptr) << aName;
            b->click();
        };
    }
    static TEdit Type(QWidget *aEdit, const char *aText) {
        // The keys go to the edit's cursor and add to the text that is there. "V" typed into
        // "Standardvariante" thus gives "StandardvarianteV"; to overwrite a text, select it first.
        return [aEdit, aText] { QTest::keyClicks(aEdit, QLatin1String(aText)); };
    }
    TEdit Answered(int aAnswer, TEdit aEdit) {
        return [this, aAnswer, aEdit] {
            // The answer must be waiting before the edit asks. Counting it in questions lets the
            // table test tell expected questions from additional messages.
            notifier.QueueAnswer(aAnswer);
            ++questions;
            aEdit();
        };
    }
    template <class D> static TEdit Dialog(std::function<void(D &)> aAnswer, TEdit aEdit) {
        return [aAnswer, aEdit] {
            // The answerer is created before the edit, because the edit blocks while its dialog is
            // open. The check afterwards catches an edit that opened no such dialog, which would
            // otherwise look like one that changes nothing.
            TModalAnswerer<D> answerer(aAnswer);
            aEdit();
            EXPECT_TRUE(answerer.Shown());
        };
    }
    // Works with any dialog, since reject belongs to the common base class and is called through a
    // reference to it.
    static TEdit Cancelled(TEdit aEdit) { return Dialog(std::function<void(QDialog &)>(&QDialog::reject), aEdit); }
    static TEdit Accepted(TEdit aEdit) { return Dialog(std::function<void(QDialog &)>(&QDialog::accept), aEdit); }
    // The color 10, 20, 30 chosen, then OK or Cancel.
    static TEdit Color(bool aOk, TEdit aEdit) {
        return Dialog(std::function<void(QColorDialog &)>([aOk](QColorDialog &d) {
                          // The color is set in both cases. With Cancel this proves that a color
                          // picked in the dialog is dropped and not merely left unchosen.
                          d.setCurrentColor(QColor(10, 20, 30));
                          aOk ? d.accept() : d.reject();
                      }),
                      aEdit);
    }
    static TEdit MainRegisterNamed(const char *aName, TEdit aEdit) {
        return Dialog(std::function<void(TFormDesiEvskHauptRegisterEingabe &)>([aName](auto &d) {
                          // The names come as UTF-8 literals with umlauts, so they must not be
                          // read as Latin-1.
                          d.EdSprache1->setText(QString::fromUtf8(aName));
                          d.accept();
                      }),
                      aEdit);
    }
    static TEdit SubRegisterNamed(const char *aName, TEdit aEdit) {
        return Dialog(std::function<void(TFormDesiEvskUnterRegisterEingabe &)>([aName](auto &d) {
                          d.MemoSprache1->setPlainText(QString::fromUtf8(aName));
                          d.accept();
                      }),
                      aEdit);
    }
    TEdit PagesChosen(const char *aPage, TEdit aEdit) {
        return Dialog(ChoosePages({QString::fromUtf8(aPage)}), aEdit);
    }
    // Every chapter offered chosen.
    static TEdit ChaptersChosen(TEdit aEdit) {
        return Dialog(std::function<void(TFormBtStringauswahl &)>([](TFormBtStringauswahl &d) {
                          d.LbStrings->selectAll();
                          d.accept();
                      }),
                      aEdit);
    }
    TEdit FileChosen(const QString &aFile, TEdit aEdit) {
        return [this, aFile, aEdit] {
            // The answer for the file dialog is laid out before the edit opens it. The rows for a
            // cancelled loading press the button without this step.
            chooser.Answers = {aFile};
            aEdit();
        };
    }
    static TEdit OnList(TjxListGd *aList, int aRow) {
        return [aList, aRow] {
            // Selecting the row from code is followed by the list's click handler, called by hand,
            // so that the window reacts as it does to a mouse click.
            aList->SetItemindex(aRow);
            aList->OnClick();
        };
    }
    // The window's list commands (Neu, Aendern, Loeschen) on that list.
    TEdit WithList(TjxListGd *aList, TEdit aEdit) const {
        return [this, aList, aEdit] {
            // ActiveList decides which list Neu, Aendern and Loeschen work on. It is not put back
            // afterwards, and later edits that call these commands directly rely on the list set
            // here or by a click in between.
            shown->ActiveList = aList;
            aEdit();
        };
    }
    static TEdit Steps(std::initializer_list<TEdit> aSteps) {
        // The steps are copied into a vector, because the array behind an initializer list is gone
        // once the expression that built it ends, long before the edit runs.
        return [all = std::vector<TEdit>(aSteps)] {
            for (const TEdit &step : all) step();
        };
    }

    std::unique_ptr<TFormEvskConfig> form;
    // Borrowed: the window opened by Execute. It stays null in tests that use Form(), and Press
    // and WithList must not be run then.
    TFormEvskConfig *shown = nullptr;
    // Number of answers queued through Answered since the last reset.
    int questions = 0;
};

TEST(EvskSheetText, CountsSheetsOfTwoSides) {
    const std::pair<int, const char *> cases[] = {{0, "001 - 1"}, {1, "001 - 2"}, {2, "002 - 1"},
                                                  {3, "002 - 2"}, {1997, "999 - 2"}};
    // Two rows make one sheet: the sheet is row / 2 + 1 with three digits, the side row % 2 + 1.
    // Row 1997 gives 998 + 1 = 999 and side 2.
    for (const auto &[row, text] : cases) EXPECT_EQ(BlattTextFromIndex(row), QLatin1String(text)) << row;
}

TEST_F(EvskConfigTest, CalculationSchemesExcludeEachOtherAndMayAllBeOff) {
    // Starts with the simple calculation as the only one of these two that is on, so that the
    // click on the formula tool has something to switch off.
    Vorgaben().SetKalkulationsSchemaFormelToolEnabled(false);
    Vorgaben().SetKalkulationsSchemaEinfacheKalkulationEnabled(true);
    Form().ChkKalkSchemaEmpfVkAnzeigen->click();
    EXPECT_TRUE(Vorgaben().KalkulationsSchemaEmpfVkAnzeigen());

    // One click has to do two things in the document: switch the new scheme on and the old one
    // off. The box of the old scheme must follow.
    Form().ChkKalkSchemaFormeltool->click();
    EXPECT_FALSE(Form().ChkKalkSchemaEinfacheKalkulation->isChecked());
    EXPECT_TRUE(Vorgaben().KalkulationsSchemaFormelToolEnabled());
    EXPECT_FALSE(Vorgaben().KalkulationsSchemaEinfacheKalkulationEnabled());
    EXPECT_TRUE(Form().ChkKalkSchemaEmpfVkAnzeigen->isChecked()) << "the display box is no scheme";

    // The second click on the same box switches it off. No other scheme may take its place, which
    // plain radio button behaviour would not allow.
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
    // The two addresses differ on purpose. Editing the address box writes both of them, so if
    // loading wrote anything, the second would be overwritten with the first.
    Vorgaben().SetUrljxgUpdateDatei(QStringLiteral("https://a.example/vsk6viewer.zip"));
    Vorgaben().SetJXgVersion(7);
    Vorgaben().SetPreisbezeichnung(2, dpKalkVK90, QStringLiteral("Calc 90"));
    Vorgaben().SetAufkleberPosOben(10, 1.25);
    Form();
    EXPECT_EQ(Vorgaben().UrljxgUpdateDatei(), QStringLiteral("https://a.example/vsk6viewer.zip"));
    EXPECT_EQ(Find<QLineEdit>("EdPreisbezeichnungSprache2KalkVK90")->text(), QStringLiteral("Calc 90"));
    // Positions are shown with three decimals, 1.25 as "1.250", while the document keeps the
    // number.
    EXPECT_EQ(Find<QLineEdit>("EdAkOben10")->text(), QStringLiteral("1.250"));

    // Setting the text stands for typing: there is no OK button, and the document must have the
    // new address right after this line, in both places.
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
    // The lookup by price kind and language must give the same edit as the lookup by name.
    // Languages count from 1 to 3 here, and 4 is refused with an exception.
    EXPECT_EQ(Form().EdPreisbezeichnung(dpKalkVK115, 1)->objectName(), QStringLiteral("EdPreisbezeichnungSprache1KalkVK115"));
    EXPECT_THROW(Form().EdPreisbezeichnung(dpEK, 4), EjxException);
}

TEST_F(EvskConfigTest, ChaptersMergeSortedWithoutDuplicatesAndCancelKeepsThem) {
    // Each page brings one chapter. "Gleitsicht" is also in the print list already, and that list
    // is not sorted to begin with, so sorting and removal of duplicates can both be seen.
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
    // After Cancel even the unsorted order is still there: the list may be sorted only when
    // something is really added.
    EXPECT_EQ(Kapitel(), QStringList({QStringLiteral("Zubehör"), QStringLiteral("Gleitsicht")}));
    EXPECT_EQ(Vorgaben().DruckKapitel().Count(), 2);

    QString title;
    TModalAnswerer<TFormBtStringauswahl> choose([&](TFormBtStringauswahl &d) {
        title = d.windowTitle();
        // Selects what is offered except "Arbeitsplatz", which shows that only chosen chapters are
        // taken over and not those of all pages.
        for (int i = 0; i < d.LbStrings->count(); ++i)
            if (d.LbStrings->item(i)->text() != QStringLiteral("Arbeitsplatz")) d.LbStrings->item(i)->setSelected(true);
        d.accept();
    });
    Form().BtnDruckkaptielZufuegenClick();
    EXPECT_EQ(title, QStringLiteral("Kapitel auswählen"));
    // "Einstärken" is new, "Gleitsicht" appears once although both the list and a page have it,
    // and the old entry "Zubehör" now comes last.
    const QStringList merged{QStringLiteral("Einstärken"), QStringLiteral("Gleitsicht"), QStringLiteral("Zubehör")};
    EXPECT_EQ(Kapitel(), merged);
    EXPECT_EQ(Vorgaben().DruckKapitel().ToStringList(), merged);

    // Row 1 is "Gleitsicht" in the sorted list; the other two must remain in their order.
    Form().LbDruckKapitel->item(1)->setSelected(true);
    notifier.QueueAnswer(mrYes);
    Form().BtnDruckkaptielEntfernenClick();
    EXPECT_EQ(Vorgaben().DruckKapitel().ToStringList(),
              QStringList({QStringLiteral("Einstärken"), QStringLiteral("Zubehör")}));
}

TEST_F(EvskConfigTest, LinkedPagesAreAddedWithoutTheirPrefix) {
    TVsk6DesiSeite *druck = Seite(QStringLiteral("Druck 1"));
    TVsk6DesiSeite *schirm = Seite(QStringLiteral("b-Schirm 1"), 2);
    // The name consists of the prefix alone, so taking the prefix off leaves an empty caption. The
    // page must be added all the same.
    TVsk6DesiSeite *zweite = Seite(QStringLiteral("B-"), 3);
    TVsk6EvskHauptregister *reg = Haupt().NeuesHauptregister();
    // The commands for sub-registers work on the selected main register, so it has to be selected
    // first.
    Form().ListHauptregister->SetItemindex(0);

    // Sub-registers that link no pages add nothing.
    notifier.SetDefaultAnswer(mrYes);
    Form().BtnVerknSeitenEinfuegenClick();
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 0);
    // No page has been linked to this id, so there is nothing to add and the single sub-register
    // stays alone.
    reg->UnterregisterListe()->NeuesUnterregister()->SetDesiSeiteId(-5);
    Form().BtnVerknSeitenEinfuegenClick();
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 1);
    reg->UnterregisterListe()->Clear();

    {
        // Pages chosen by hand keep their full name, "b-Schirm 1" included. Only pages that come
        // in through a link lose the prefix.
        TModalAnswerer<TFormSeitennamenAuswaehlen> pages(
            ChoosePages({QStringLiteral("Druck 1"), QStringLiteral("b-Schirm 1")}));
        Form().BtnSeitenEinfuegenClick();
    }
    EXPECT_EQ(UnterCaptions(*reg), QStringList({QStringLiteral("Druck 1"), QStringLiteral("b-Schirm 1")}));
    TStringList links;
    links.Add(QString::number(schirm->ContainerId()));
    links.Add(QString::number(zweite->ContainerId()));
    // Links are stored under the id of the page they start from, and all ids are passed as text.
    // The print page now leads to both screen pages.
    context->Root().EvskSeitenverknuepfung()->SetVerknuepfteSeiten(QString::number(druck->ContainerId()), links);

    notifier.Clear();
    // With "No" the question is asked once and the two sub-registers stay as they are.
    notifier.QueueAnswer(mrNo);
    Form().BtnVerknSeitenEinfuegenClick();
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Möchten Sie wirklich die verknüpften Seiten einfügen?"));
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 2);

    Form().BtnVerknSeitenEinfuegenClick();
    // Of the two linked pages only one is added: the other already has a sub-register. The new
    // entry's caption is empty because "B-" is all prefix.
    EXPECT_EQ(UnterCaptions(*reg), QStringList({QStringLiteral("Druck 1"), QStringLiteral("b-Schirm 1"), QString()}))
        << "the linked screen page is already there";
    EXPECT_EQ(reg->UnterregisterListe()->UnterregisterObjectByIndex(2)->DesiSeiteId(), zweite->ContainerId());

    context->Root().EvskSeitenverknuepfung()->SetVerknuepfteSeiten(QString::number(zweite->ContainerId()), TStringList(QStringList{QString::number(schirm->ContainerId())}));
    // Emptied so that the first screen page is no longer present and can be added through its
    // link. The prefix is then seen to be removed in lower case too: "b-Schirm 1" becomes "Schirm
    // 1".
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
        // Neu() acts on the active list; with the main registers active it opens their dialog,
        // further down with the sub-registers active the other one.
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
    // The cell text is fetched through the callback that supplies the list's data, so the window
    // need not be painted. Text and type are handed back in the first two arguments.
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
    // Cancel must leave no half-made sub-register behind in the document.
    EXPECT_EQ(reg->UnterregisterListe()->Count(), 0);
    {
        TModalAnswerer<TFormDesiEvskUnterRegisterEingabe> dialog([](TFormDesiEvskUnterRegisterEingabe &d) {
            // A caption of two lines. It is put on one line with " - " where breaks do not fit,
            // while the question before deletion shows it with its line break as "\r\n".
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
    // The first argument, false, goes with the list of sub-registers, and -1 moves one place up.
    // At the top there is no place to go, so the selection has to stay at 0.
    Form().BtnVerschiebenClick(false, -1);
    EXPECT_EQ(Form().ListUnterRegister->Itemindex(), 0);
    notifier.Clear();
    notifier.QueueAnswer(mrYes);
    Form().Loeschen();
    // Checked before the first message is read, as the access by index needs one to be there.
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
    // The arrays count from 0 and the document from 1, so index 1 belongs to language 2.
    EXPECT_EQ(Form().LblLayerEvsk[1]->text(), Vorgaben().GetSpracheStr(2));
    EXPECT_EQ(Form().LblLayerDruck[1]->text(), QStringLiteral("Druck 2"));
    EXPECT_EQ(link->HinweistextUpdates, 0) << "loading changes no language";
    const QString francais = QStringLiteral("Français");
    // The name must be in the box, otherwise choosing it by text in the next line would select
    // nothing and the checks after it would fail for a misleading reason.
    ASSERT_GE(Form().CbSprache[1]->findText(francais), 0);
    Form().CbSprache[1]->setCurrentText(francais);
    EXPECT_EQ(Vorgaben().GetSprache(2), jxLtFr);
    EXPECT_EQ(Find<QLabel>("LblLayerEvsk2")->text(), francais);
    EXPECT_EQ(Find<QLabel>("LblLayerDruck2")->text(), QString());
    // One change of language updates the hint texts once, counted from the 0 checked after
    // loading.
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
    // Moving to another tab marks the window: the second Execute must return it with this tab
    // still shown, not reset to the first, and the area must still hold one window.
    first->PageControl1->setCurrentIndex(5);
    EXPECT_EQ(TFormEvskConfig::Execute(*context), first);
    EXPECT_EQ(first->PageControl1->currentIndex(), 5);
    EXPECT_EQ(link->Area.subWindowList().size(), 1);
    Tvsk6DesigerHFButtonSet buttons;
    first->HfEnabledButtons(buttons);
    // 0x3F has the six lowest bits set, so the window enables six buttons.
    EXPECT_EQ(buttons.Bits(), 0x3F);

    first->SubWindow()->close();
    // Closing only schedules the deletion, and no event loop runs here to carry it out. Without
    // sending these events the old window would still exist when Instance is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFormEvskConfig::Instance(*context), nullptr);
}

TEST_F(EvskConfigTest, SplashPictureLoadsRemovesAndKeepsOnBadFile) {
    chooser.Answers = {WritePicture(QStringLiteral("splash.png"), 40, 20)};
    // The handler is called directly with the number of the variant; the document then holds the
    // picture, recognised by its width of 40.
    Form().BtnSplashLadenClick(2);
    EXPECT_EQ(Vorgaben().SplashBitmapVariante(2).Width(), 40);

    QFile bad(Path(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();
    chooser.Answers = {bad.fileName()};
    // Called directly and not through a click, so the exception reaches the test. The picture
    // loaded before must survive the failed attempt, so the file has to be read before the old
    // picture is replaced.
    EXPECT_THROW(Form().BtnSplashLadenClick(2), EReadError);
    EXPECT_EQ(Vorgaben().SplashBitmapVariante(2).Width(), 40);

    Form().BtnSplashEntfernenVarianteClick(2);
    EXPECT_TRUE(Vorgaben().SplashBitmapVariante(2).Empty());

    TModalAnswerer<QColorDialog> color([](QColorDialog &d) {
        d.setCurrentColor(QColor(0, 128, 192));
        d.accept();
    });
    Form().BtnFarbeAendernClick();
    // The color value holds blue in the highest of its three bytes and red in the lowest: 192, 128
    // and 0 for blue, green and red give C0, 80 and 00.
    EXPECT_EQ(Vorgaben().SplashProgressbarColor(), TColor(0xC08000));
}

// What the edits of the window store, as text: a flag "1" or "0", a picture
// by its size ("" for none), the main registers with their sub-registers
// (caption = page).
QString Stored(bool aValue) { return aValue ? QStringLiteral("1") : QStringLiteral("0"); }
// Whole numbers and enum values have to be cast to double by the caller, since an int would fit
// the bool and the double version equally well. QString::number writes six significant digits
// here, so 1971210 becomes "1.97121e+06"; an expected text for large numbers should therefore be
// made with this function as well.
QString Stored(double aValue) { return QString::number(aValue); }
QString Stored(const TPmxBitmap &aPicture) {
    return aPicture.Empty() ? QString() : QStringLiteral("%1x%2").arg(aPicture.Width()).arg(aPicture.Height());
}
// Main registers are separated by "; ", and their sub-registers stand in brackets. A sub-register
// with neither caption nor page leaves just "=", so one main register with such an entry reads
// "Mehrstärken (=)".
QString Stored(const TVsk6EvskHauptregisterListe &aRegisters) {
    QStringList mains;
    for (int m = 0; m < aRegisters.Count(); ++m) {
        const TVsk6EvskHauptregister &main = *aRegisters.HauptregisterObjectByIndex(m);
        QStringList subs;
        for (int u = 0; u < main.UnterregisterListe()->Count(); ++u) {
            const TVsk6EvskUnterregister &sub = *main.UnterregisterListe()->UnterregisterObjectByIndex(u);
            subs << sub.Bezeichnung(1) + QLatin1Char('=') + sub.DesiSeiteName();
        }
        mains << main.Bezeichnung(jxLtDe) + QStringLiteral(" (") + subs.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return mains.join(QStringLiteral("; "));
}

// A stored text of the table: a UTF-8 literal or a text worked out.
struct TStoredText {
    // Both constructors are implicit, so a row of the table can give a plain literal or a QString.
    // Literals are read as UTF-8 because of the umlauts.
    TStoredText(const char *aText) : Text(QString::fromUtf8(aText)) {}
    TStoredText(QString aText) : Text(std::move(aText)) {}
    QString Text;
};

// Each edit in the window stores what it says at once, and changes the
// document once, with the kind the views need (the languages and the layers'
// hint texts name the layers); a cancelled dialog, a question answered "Nein",
// an edit that changes nothing and moving about in the window store nothing.
TEST_F(EvskConfigTest, EachEditStoresItsValueAndChangesTheDocumentOnce) {
    // The two pages are what the chooser dialogs and the links in the table work with. The link
    // row expects "1\t2\r\n", that is page 1 followed by the page 2 linked to it.
    Seite(QStringLiteral("Seite A"))->KapitelListe().Add(QStringLiteral("Gleitsicht"));
    Seite(QStringLiteral("B-Schirm"), 2);
    const QString png = WritePicture(QStringLiteral("bild.png"), 30, 20);
    link->Area.resize(1000, 700);
    link->Area.show();
    // Both names mean the same window: w is used in the table, shown by the edits that look up a
    // button or set the active list.
    TFormEvskConfig *w = shown = TFormEvskConfig::Execute(*context);
    ASSERT_TRUE(w);
    TFrameSeitenverknuepfung &links = *w->FrameSeitenverknuepfung1;
    TFrameEvskSpeedschalterDetail &speed = *w->FrameEvskSpeedschalter1->Detail(1);
    TFrameLayerDetailEinstellung &layer = *w->FrameLayerDetailEinstellung[3];
    const Tvsk6EvskVorgaben &v = Vorgaben();
    QComboBox *sprache = w->CbSprache[1];
    // Picks an entry other than the current one, as choosing the same language again would raise
    // no change.
    const int otherLanguage = sprache->currentIndex() == 1 ? 2 : 1;

    // What the document holds after the edit, as text (Stored above).
    using TRead = std::function<QString()>;
    // The read functions are called after each edit, not when the table is built, so they always
    // give the current state of the document.
    const TRead registers = [this] { return Stored(Haupt()); };
    const TRead chapters = [&v] { return v.DruckKapitel().Text(); };
    const TRead pageLinks = [this] { return context->Root().EvskSeitenverknuepfung()->DatenSl().Text(); };
    const TRead updateType = [&v] { return Stored(double(v.EvskUpdateType())); };
    const TRead speedPicture = [&v] { return Stored(v.GetSpeedSchalterBitmap(1, 2)); };
    const TRead splash = [&v] { return Stored(v.SplashBitmapVariante(3)); };
    const TRead progressColor = [&v] { return Stored(double(v.SplashProgressbarColor())); };
    const TRead selectedTextColor = [&v] { return Stored(double(v.GetRegisterFarbeAusgewaehltSchrift(1))); };
    const TRead firstBackground = [&v] { return Stored(double(v.GetRegisterFarbe1Hintergrund(1))); };

    using C = TVsk6Change;
    const TVsk6ChangeKinds none;
    // Built with the same conversion as the values read, so both sides are rounded alike. The
    // color 10, 20, 30 is the one the Color helper chooses.
    const QString chosenColor = Stored(double(RGBToColor(10, 20, 30)));
    // Kept before any edit runs, because the cancelled color dialog must leave exactly this value.
    const QString firstBackgroundBefore = firstBackground();
    // The rows run in order on one window and one document, and each starts from what the rows
    // before it left. "Kapitel entfernen" needs the chapter added earlier, and "Hauptregister neu"
    // needs the active list set by the cancelled row before it. Moving, removing or inserting a
    // row can therefore change what later rows must expect. Widgets named directly in a row are
    // fetched while the table is built; those given by name are searched when the row runs.
    const struct {
        // Names the row in the output when one of its checks fails.
        const char *What;
        // May consist of several steps, but must still lead to at most one delivered change.
        TEdit Edit;
        // Empty for an edit that must not raise anything. Selecting a row in the list of main
        // registers raises a kind too, yet stores nothing.
        TVsk6ChangeKinds Raised;
        TRead Read; // nullptr: nothing the window edits is read
        // The whole text expected after the edit, also for rows that change nothing: they repeat
        // the text of the row before. Moving the first of two sub-registers down turns "(=, Seite
        // A=Seite A)" into "(Seite A=Seite A, =)".
        TStoredText Stored;
    } cases[] = {
        {"Reiter durchgeblättert",
         [w] {
             // Goes through the tabs once, so handlers that run when a tab is shown are covered as
             // well: they must not write to the document.
             for (int i = 0; i < w->PageControl1->count(); ++i) w->PageControl1->setCurrentIndex(i);
         },
         none, nullptr, ""},
        {"Quellseite angeklickt, Seitenarten gefiltert",
         Steps({OnList(links.ListQuelle, 1), Click(links.ChkDruckseiten), Click(links.ChkDruckseiten),
                OnList(links.ListQuelle, 0)}),
         none, pageLinks, ""},
        {"Schema Formeltool", Click(w->ChkKalkSchemaFormeltool), C::Edited,
         [&v] { return Stored(v.KalkulationsSchemaFormelToolEnabled()); }, "0"},
        {"empf. VK anzeigen", Click(w->ChkKalkSchemaEmpfVkAnzeigen), C::Edited,
         [&v] { return Stored(v.KalkulationsSchemaEmpfVkAnzeigen()); }, "1"},
        {"Bonusfähig Prisma", Click(w->ChkBonusfaehigPrisma), C::Edited, [&v] { return Stored(v.BonusfaehigPrisma()); },
         "1"},
        {"Kalkulationshinweis getippt", Type(w->MemoKalkulationshinweise, "a"), C::Edited,
         [&v] { return v.KalkulationsHinweise(); }, "a"},
        {"Preisbezeichnung getippt", Type(w->EdPreisbezeichnung(dpKalkVK90, 2), "a"), C::Edited,
         [&v] { return v.GetPreisbezeichnung(2, dpKalkVK90); }, "a"},
        {"URL Onlineinfo getippt", Type(w->EdVorgabenUrlOnlineInfo, "h"), C::Edited, [&v] { return v.UrlOnlineInfo(); },
         "h"},
        {"Sprache 2 gewählt", [=] { sprache->setCurrentIndex(otherLanguage); }, C::Languages,
         [&v] { return v.GetSpracheStr(2); }, sprache->itemText(otherLanguage)},
        {"Variante 1 getippt", Type(w->EdEvskVariante[0], "V"), C::Edited, [&v] { return v.GetEvskVariante(1); },
         "StandardvarianteV"},
        {"Seite Uebersicht anzeigen", Click(w->ChkSeiteUebersichtAnzeigen), C::Edited,
         [&v] { return Stored(v.SeiteUebersichtAnzeigen()); }, "1"},
        {"Stilles Update", Click(w->RbUpdatetypStillesUpdate), C::Edited, updateType, "1"},
        {"Stilles Update noch einmal", Click(w->RbUpdatetypStillesUpdate), none, updateType, "1"},
        {"URL Update-Datei getippt", Type(w->EdVorgabenUrlUpdateDatei, "h"), C::Edited,
         [&v] { return v.UrlUpdateDatei(); }, "h"},
        {"Name Update-Datei getippt", Type(w->EdVorgabenNameUpdatedatei, "n"), C::Edited,
         [&v] { return v.NameUpdateDatei(); }, "n"},
        {"JXG-Version +", Click(w->BtnIncJXGVersion), C::Edited, [&v] { return Stored(double(v.JXgVersion())); }, "1"},
        {"Kapitel zufügen abgebrochen", Cancelled(Press("BtnDruckkaptielZufuegen")), none, chapters, ""},
        {"Kapitel zufügen", ChaptersChosen(Press("BtnDruckkaptielZufuegen")), C::Edited, chapters, "Gleitsicht\r\n"},
        {"Kapitel entfernen verneint",
         Steps({[w] { w->LbDruckKapitel->item(0)->setSelected(true); },
                Answered(mrNo, Press("BtnDruckkaptielEntfernen"))}),
         none, chapters, "Gleitsicht\r\n"},
        {"Kapitel entfernen", Answered(mrYes, Press("BtnDruckkaptielEntfernen")), C::Edited, chapters, ""},
        {"Registerfarbe abgebrochen", Color(false, Press("BtnFarbe1HG")), none, firstBackground, firstBackgroundBefore},
        {"Registerfarbe gewählt", Color(true, Press("BtnFarbeAGSchrift")), C::Edited, selectedTextColor, chosenColor},
        {"Hauptregister neu abgebrochen", WithList(w->ListHauptregister, Cancelled([w] { w->Neu(); })), none, registers,
         ""},
        {"Hauptregister neu", MainRegisterNamed("Einstärken", [w] { w->Neu(); }), C::Edited, registers,
         "Einstärken ()"},
        {"Hauptregister angeklickt", OnList(w->ListHauptregister, 0), C::Selection, registers, "Einstärken ()"},
        {"einziges Hauptregister nach oben", Press("BtnHauptregisterOben"), none, registers, "Einstärken ()"},
        {"Hauptregister geändert", MainRegisterNamed("Mehrstärken", [w] { w->Aendern(); }), C::Edited, registers,
         "Mehrstärken ()"},
        {"Unterregister neu abgebrochen", WithList(w->ListUnterRegister, Cancelled([w] { w->Neu(); })), none, registers,
         "Mehrstärken ()"},
        {"Unterregister neu", Accepted([w] { w->Neu(); }), C::Edited, registers, "Mehrstärken (=)"},
        {"Seiten einfügen abgebrochen", Cancelled(Press("BtnSeitenEinfuegen")), none, registers, "Mehrstärken (=)"},
        {"Seiten einfügen", PagesChosen("Seite A", Press("BtnSeitenEinfuegen")), C::Edited, registers,
         "Mehrstärken (=, Seite A=Seite A)"},
        {"erstes Unterregister angeklickt und nach oben",
         Steps({OnList(w->ListUnterRegister, 0), Press("BtnUnterregisterOben")}), none, registers,
          "Mehrstärken (=, Seite A=Seite A)"},
        {"Unterregister nach unten", Press("BtnUnterregisterUnten"), C::Edited, registers,
         "Mehrstärken (Seite A=Seite A, =)"},
        {"Unterregister geändert", SubRegisterNamed("Kunststoff", [w] { w->Aendern(); }), C::Edited, registers,
         "Mehrstärken (Seite A=Seite A, Kunststoff=)"},
        {"Unterregister löschen verneint", Answered(mrNo, [w] { w->Loeschen(); }), none, registers,
         "Mehrstärken (Seite A=Seite A, Kunststoff=)"},
        {"Unterregister gelöscht", Answered(mrYes, [w] { w->Loeschen(); }), C::Edited, registers,
         "Mehrstärken (Seite A=Seite A)"},
        {"Verkn. Seiten einfügen ohne Verknüpfung", Answered(mrYes, Press("BtnVerknSeitenEinfuegen")), none, registers,
         "Mehrstärken (Seite A=Seite A)"},
        {"Seite verknüpfen abgebrochen", Cancelled(Click(links.BtnSeiteZufuegen)), none, pageLinks, ""},
        {"Seite verknüpft", PagesChosen("B-Schirm", Click(links.BtnSeiteZufuegen)), C::Edited, pageLinks, "1\t2\r\n"},
        {"Verkn. Seiten eingefügt", Answered(mrYes, Press("BtnVerknSeitenEinfuegen")), C::Edited, registers,
         "Mehrstärken (Seite A=Seite A, Schirm=B-Schirm)"},
        {"Alle Seiten entfernen verneint", Answered(mrNo, Press("BtnAlleSeitenEntfernen")), none, registers,
         "Mehrstärken (Seite A=Seite A, Schirm=B-Schirm)"},
        {"Alle Seiten entfernt", Answered(mrYes, Press("BtnAlleSeitenEntfernen")), C::Edited, registers,
         "Mehrstärken ()"},
        {"Hauptregister gelöscht", WithList(w->ListHauptregister, Answered(mrYes, [w] { w->Loeschen(); })), C::Edited,
         registers, ""},
        {"Verknüpfung entfernen verneint",
         Steps({[&links] { links.ListZugeordneteSeiten->SetItemindex(0); },
                Answered(mrNo, Click(links.BtnSeiteEntfernen))}),
         none, pageLinks, "1\t2\r\n"},
        {"Verknüpfung entfernt", Answered(mrYes, Click(links.BtnSeiteEntfernen)), C::Edited, pageLinks, "1\r\n"},
        {"Autoverknüpfung verneint", Answered(mrNo, Click(links.BtnAuftoverknuepfung)), none, pageLinks, "1\r\n"},
        {"Autoverknüpfung", Answered(mrYes, Click(links.BtnAuftoverknuepfung)), C::Edited, pageLinks, ""},
        {"Speed-Schalter Variante", Click(speed.ChkSpeedSchalterVarianteEnabled[1]), C::Edited,
         [&v] { return Stored(v.GetSpeedSchalterEnabled(1, 2)); }, "1"},
        {"Register-ID getippt", Type(speed.EdRegisterId, "3"), C::Edited,
         [&v] { return Stored(double(v.GetSpeedSchalterRegisterId(1))); }, "3"},
        {"Speed-Bild laden abgebrochen", Press("BtnBildLadenSprache2"), none, speedPicture, ""},
        {"Speed-Bild geladen", FileChosen(png, Press("BtnBildLadenSprache2")), C::Edited, speedPicture, "30x20"},
        {"Speed-Bild entfernt", Press("BtnBildEntfernenSprache2"), C::Edited, speedPicture, ""},
        {"Speed-Bild entfernt, keins da", Press("BtnBildEntfernenSprache2"), none, speedPicture, ""},
        {"Layer für Preis", Click(layer.ChkPreis[2]), C::Edited,
         [&v] { return Stored(v.GetLayerFuerPreisVisible(3, Tvsk6DesiPreis(2))); }, "0"},
        {"Layer sichtbar in Sprache", Click(layer.ChkSichtbarSpracheEvsk[1]), C::Edited,
         [&v] { return Stored(v.GetLayerEnabled(3, 2, true)); }, "0"},
        {"Layer-Hinweis getippt", Type(layer.EdLayerHinweisText, "H"), C::Languages,
         [&v] { return v.GetLayerHinweisText(3); }, "H"},
        {"Splash-Logo verwenden", Click(w->ChkSplashLogoVerwenden), C::Edited,
         [&v] { return Stored(v.SplashBitmapVerwenden()); }, "1"},
        {"Fortschrittsfarbe abgebrochen", Color(false, Press("BtnFarbeAendern")), none, progressColor, "0"},
        {"Fortschrittsfarbe gewählt", Color(true, Press("BtnFarbeAendern")), C::Edited, progressColor, chosenColor},
        {"Splash laden abgebrochen", Press("BtnSplashLadenVariante3"), none, splash, ""},
        {"Splash geladen", FileChosen(png, Press("BtnSplashLadenVariante3")), C::Edited, splash, "30x20"},
        {"Splash entfernt", Press("BtnSplashEntfernenVariante3"), C::Edited, splash, ""},
        {"Splash entfernt, keins da", Press("BtnSplashEntfernenVariante3"), none, splash, ""},
        {"Freier Text getippt", Type(w->MemoVersionsinfoFreierText, "F"), C::Edited,
         [&v] { return v.VersionsInfoFreierText(); }, "F"},
        {"Gültig ab gewählt", [w] { w->EdVersionsinfoGueltigAb->SetDate(46000); }, C::Edited,
         [&v] { return Stored(v.VersionsInfoGueltigAb()); }, "46000"},
        {"Gültig bis gewählt", [w] { w->EdVersionsinfoGueltigBis->SetDate(46400); }, C::Edited,
         [&v] { return Stored(v.VersionsInfoGueltigBis()); }, "46400"},
        {"Hinweis abgelaufene Preisliste", Click(w->ChkHinweisAbgelaufenePreisliste), C::Edited,
         [&v] { return Stored(v.VersionsInfoHinweisAbgelaufenePreisliste()); }, "1"},
        {"Aufkleber oben getippt", Steps({[w] { w->EdAkOben[9]->selectAll(); }, Type(w->EdAkOben[9], "5")}), C::Edited,
         [&v] { return Stored(v.GetAufkleberPosOben(10)); }, "5"},
    };
    TVsk6ChangeKinds raised;
    int deliveries = 0;
    // Kinds are collected and deliveries counted separately. One edit that raised the right kind
    // twice would look correct in raised alone, and only the count shows it.
    QObject::connect(&context->Changes(), &TVsk6Changes::Changed, w, [&](TVsk6ChangeKinds aKinds) {
        raised |= aKinds;
        ++deliveries;
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // Resets the modified flag, so that the check at the end of the round tells what this edit
        // did and not an earlier one.
        context->Root().SetUnmodified();
        raised = {};
        deliveries = 0;
        notifier.Clear();
        questions = 0;
        c.Edit();
        // Lets pending events run before the checks, so that a change delivered later than the
        // edit itself is still counted for its own row.
        QCoreApplication::processEvents();
        // Compared as standard strings, which the test framework prints as readable text if they
        // differ.
        if (c.Read) { EXPECT_EQ(c.Read().toStdString(), c.Stored.Text.toStdString()); }
        EXPECT_EQ(raised, c.Raised);
        // A row with a kind expects exactly one delivery, a row without one expects none.
        EXPECT_EQ(deliveries, c.Raised ? 1 : 0);
        // A kind of the document raised exactly when the document changed.
        EXPECT_EQ(context->Root().Modified(), bool(c.Raised & ~TVsk6ChangeKinds(C::Selection)));
        // The question asked, no error shown.
        EXPECT_EQ(notifier.Messages().size(), questions);
    }
}

namespace {
// Global because a Qt message handler is a plain function pointer and cannot carry a reference to
// the test's data. It has to be emptied before each use.
QStringList gAppWarnings;
void RecordAppWarning(QtMsgType aType, const QMessageLogContext &aContext, const QString &aMessage) {
    // Keeps only warnings of the category "vsk.app"; other messages arriving meanwhile are
    // dropped, so they cannot disturb the comparison.
    if (aType == QtWarningMsg && qstrcmp(aContext.category, "vsk.app") == 0) gAppWarnings << aMessage;
}
} // namespace

// Out of memory and a throw of no exception class while the picture is chosen:
// the click ends in a German message and a log line, the loop goes on.
TEST_F(EvskConfigTest, SplashButtonErrorsOfAnyKindAreShownAndLoggedAndStayInTheWindow) {
    QPushButton *laden = Find<QPushButton>("BtnSplashLadenVariante1");
    ASSERT_NE(laden, nullptr);
    const struct {
        // Runs in place of the file choice, so the error starts deep inside the handler of the
        // button.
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
        // Installed just around the event loop and put back right after it, so that messages of
        // other parts of the test run go where they normally go.
        const QtMessageHandler previous = qInstallMessageHandler(&RecordAppWarning);
        // The click is queued and not made directly, so the handler runs from the event loop as
        // with a real user. An exception that escaped from it would come out of processEvents in
        // the next line.
        QMetaObject::invokeMethod(laden, &QPushButton::click, Qt::QueuedConnection);
        EXPECT_NO_THROW(QCoreApplication::processEvents());
        qInstallMessageHandler(previous);
        // Stops before the first message is read by index if there is none.
        ASSERT_EQ(notifier.Messages().size(), 1) << c.Shown.toStdString();
        EXPECT_EQ(notifier.Messages()[0].Text, c.Shown);
        EXPECT_EQ(gAppWarnings, QStringList{c.Logged});
        // The failed choice must leave the picture of this variant unset.
        EXPECT_TRUE(Vorgaben().SplashBitmapVariante(1).Empty());
    }
}

TEST_F(EvskConfigTest, PageAndRegisterListColumnsShowTheirWholeTitles) {
    // The chooser is built but never shown; its list can still tell its column widths.
    TFormSeitennamenAuswaehlen chooser(*context);
    const TjxListGd *lists[] = {Form().ListHauptregister, Form().ListUnterRegister,
                                Form().FrameSeitenverknuepfung1->ListQuelle,
                                Form().FrameSeitenverknuepfung1->ListZugeordneteSeiten, chooser.ListSeiten};
    for (const TjxListGd *list : lists) {
        QFont bold = list->font();
        // The titles are measured in bold, which takes more room than the normal font of the list.
        bold.setBold(true);
        const TjxListHeaderLayout &header = list->Header();
        ASSERT_GT(header.ColCount(), 4) << list->objectName().toStdString();
        // Data columns count from 1 up to and including ColCount().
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
    // The size is set before the window opens, because the window takes its own size from the area
    // at that moment.
    link->Area.resize(800, 600);
    link->Area.show();
    TFormEvskConfig *form = TFormEvskConfig::Execute(*context);
    ASSERT_TRUE(form);
    ASSERT_NE(form->SubWindow(), nullptr);
    EXPECT_EQ(form->SubWindow()->size(), link->Area.viewport()->size());
    EXPECT_EQ(WindowFitFaults(*form->SubWindow()), QStringList());
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    const QTabBar *tabs = form->PageControl1->tabBar();
    // The first tab being current does not mean it can be seen: with more tabs than fit, the bar
    // can be scrolled. The tab's rectangle must lie fully inside the bar.
    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(0)));
}

// From the left to the right edge of a widget on the screen.
std::pair<int, int> ScreenColumns(const QWidget *aWidget) {
    // Screen coordinates make widgets with different parents comparable, such as a title above a
    // scroll area and a box inside it. The right value is the first column after the widget.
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
    // The parent of the scroll area is taken as the tab page. It must be the current one, so that
    // its widgets are laid out and visible before their positions are compared.
    form->PageControl1->setCurrentWidget(scroll->parentWidget());
    QCoreApplication::processEvents();
    QScrollBar *bar = scroll->horizontalScrollBar();
    // If everything fitted, the scrolling steps below would move nothing and the comparison would
    // prove little.
    ASSERT_GT(bar->maximum(), 0) << "the columns are wider than the window";
    // Each column's title and its check box in the first and the last row.
    const TFrameLayerDetailEinstellung &erste = *form->FrameLayerDetailEinstellung[0];
    // The first and the last row are compared, so a column that drifts from row to row would be
    // noticed as well.
    const TFrameLayerDetailEinstellung &letzte = *form->FrameLayerDetailEinstellung[16];
    std::vector<std::pair<const QLabel *, std::array<const QCheckBox *, 2>>> columns;
    // Three languages give six columns, one for the price list and one for print each; the columns
    // for the prices follow below.
    for (size_t i = 0; i < 3; ++i) {
        columns.push_back({form->LblLayerEvsk[i], {erste.ChkSichtbarSpracheEvsk[i], letzte.ChkSichtbarSpracheEvsk[i]}});
        columns.push_back(
            {form->LblLayerDruck[i], {erste.ChkSichtbarSpracheDruck[i], letzte.ChkSichtbarSpracheDruck[i]}});
    }
    for (size_t p = 0; p < size_t(vsk6DesiPreisCount); ++p)
        columns.push_back({form->findChild<QLabel *>(QStringLiteral("LblLayerPreis%1").arg(p + 1)),
                           {erste.ChkPreis[p], letzte.ChkPreis[p]}});
    // Events are processed first, so that layouts and titles that follow the scroll bar have
    // settled. Left and right edges must both agree, which also catches a title of a different
    // width. A missing title leaves only this function.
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
    // The option describing the bar is filled by hand, because the bar's own method for it is
    // protected. The style needs range, position and page step to work out where the handle lies.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    option.state |= QStyle::State_Horizontal;
    // The middle of the handle in the bar's own coordinates. Pressing beside it would page the bar
    // instead of dragging.
    const QPoint handle =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
    const int before = bar->value();
    QTest::mousePress(bar, Qt::LeftButton, {}, handle);
    // Moving by 60 pixels with the button held drags the handle; the check after the release makes
    // sure that it was really caught.
    QTest::mouseMove(bar, handle + QPoint(60, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, handle + QPoint(60, 0));
    EXPECT_GT(bar->value(), before) << "dragged to the right";
    expectAligned("handle dragged");
    const QPoint inRows = scroll->viewport()->rect().center();
    // An angle of -120 is one notch of a usual wheel, here on the horizontal axis and towards the
    // right. The event goes straight to the viewport, where the rows lie.
    QWheelEvent wheel(inRows, scroll->viewport()->mapToGlobal(inRows), QPoint(), QPoint(-120, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll->viewport(), &wheel);
    expectAligned("wheel");
    bar->setValue(bar->maximum());
    expectAligned("at the end");
    // Every title readable, also after the longest language name was chosen.
    EXPECT_EQ(CutCaptions(*scroll->parentWidget()), QStringList());
    QComboBox *sprache = form->CbSprache[1];
    // Looks for the name with the most characters; of several equally long ones the first is kept.
    // It is the hardest case for a title that has to fit its column.
    int longest = 0;
    for (int i = 0; i < sprache->count(); ++i)
        if (sprache->itemText(i).size() > sprache->itemText(longest).size()) longest = i;
    sprache->setCurrentIndex(longest);
    EXPECT_EQ(form->LblLayerEvsk[1]->text(), sprache->itemText(longest));
    // The new name must not widen the title beyond its column or push the titles after it aside.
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
    // Climbs from the frame to the tab widget and makes the ancestor current that is one of its
    // pages. This works however deeply the frame is nested in the page.
    for (QWidget *w = rahmen; w && w != form->PageControl1; w = w->parentWidget())
        if (form->PageControl1->indexOf(w) >= 0) form->PageControl1->setCurrentWidget(w);
    QCoreApplication::processEvents();
    auto *scroll = rahmen->findChild<QScrollArea *>();
    QList<QScrollArea *> flaechen = rahmen->findChildren<QScrollArea *>();
    // The frame may hold more than one scroll area. The one wanted is the one that lets the user
    // scroll sideways, so areas with the horizontal bar switched off are passed over.
    for (QScrollArea *f : flaechen)
        if (f->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) scroll = f;
    ASSERT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the rows are wider than the window";
    QList<const QLabel *> titel;
    for (const QLabel *l : rahmen->findChildren<QLabel *>())
        if (l->text().startsWith(QLatin1String("Bild Sprache "))) titel << l;
    // The titles are found by their text and used by position below, so exactly three must exist,
    // and they must come in the order of the languages.
    ASSERT_EQ(titel.size(), 3);
    // The two ends of the scroll range are enough to see whether the titles move along with the
    // columns.
    for (int wert : {0, scroll->horizontalScrollBar()->maximum()}) {
        scroll->horizontalScrollBar()->setValue(wert);
        QCoreApplication::processEvents();
        for (int s = 0; s < 3; ++s) {
            // The name is shared by the pictures of the different switches, and the first one
            // found stands for its column.
            const QWidget *bild =
                rahmen->findChild<QWidget *>(QStringLiteral("ImageSpeedSchalterSprache%1").arg(s + 1));
            ASSERT_NE(bild, nullptr);
            // The title must be as wide as the holder around the picture; the picture itself only
            // has to start at the same left edge, since its width is not compared.
            EXPECT_EQ(ScreenColumns(titel[s]), ScreenColumns(bild->parentWidget()))
                << "scrolled to " << wert << ", language " << s + 1;
            EXPECT_EQ(bild->mapToGlobal(QPoint()).x(), titel[s]->mapToGlobal(QPoint()).x());
        }
    }
}

// The five colours of a colour group, the title bar's the last, with their
// buttons, lie in the window without scrolling sideways.
TEST_F(EvskConfigTest, RegisterColoursShowEveryColumnWithoutScrollingSideways) {
    link->Area.resize(800, 600);
    link->Area.show();
    TFormEvskConfig *form = TFormEvskConfig::Execute(*context);
    ASSERT_TRUE(form);
    form->PageControl1->setCurrentWidget(form->FrameEvskRegisterfarben1);
    QCoreApplication::processEvents();
    auto *scroll = form->FrameEvskRegisterfarben1->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // A range of 0 means that nothing lies outside the view sideways. The checks below confirm it
    // for the single controls, also for any that the range alone would not reveal.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    auto *group = form->FrameEvskRegisterfarben1->findChild<TFrameRegisterfarbe *>(QStringLiteral("FrameRegisterFarbe_1"));
    ASSERT_NE(group, nullptr);
    // Brought to screen coordinates, as the controls below are measured there and sit at different
    // depths inside the group.
    const QRect viewport(scroll->viewport()->mapToGlobal(QPoint()), scroll->viewport()->size());
    QList<QWidget *> controls = {group->PanelTitelleisteFarbe};
    for (QPushButton *button : group->findChildren<QPushButton *>()) controls << button;
    // The panel of the title bar and nine buttons. The count guards against a loop that passes
    // because it found too few controls.
    ASSERT_EQ(controls.size(), 10);
    for (const QWidget *control : controls) {
        const int left = control->mapToGlobal(QPoint()).x();
        EXPECT_GE(left, viewport.left()) << control->objectName().toStdString();
        // QRect::right() is the last column that still belongs to the rectangle, hence the - 1. A
        // control at 100 with a width of 50 ends at 149.
        EXPECT_LE(left + control->width() - 1, viewport.right()) << control->objectName().toStdString();
    }
}

} // namespace
