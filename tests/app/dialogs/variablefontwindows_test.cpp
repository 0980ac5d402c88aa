// The variable list with its dialog, and the font list.
#include "app/dialogs/colordialogs.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/pages/pagewindow.h"

#include "pagesfixture.h"

#include "designer/colors.h"
#include "designer/variables.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"
#include "support/changerecorder.h"
#include "support/modalanswerer.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace {

class VariableWindows : public PagesFixture {
protected:
    // Bound while the fixture is constructed, which is before SetUp runs. The base class must
    // therefore have created root in its constructor already.
    TVsk6DesignerVariablenListe &variables = *root->VariablenListe();

    // The container takes over the item; the pointer returned is only borrowed and was fetched
    // before the move emptied owned.
    template <class T> static T *AddItem(TCustomVsk6DesiPmxContainer *aContainer, const QString &aName) {
        auto owned = std::make_unique<T>();
        T *item = owned.get();
        aContainer->AddDrawItemX(std::move(owned), aName);
        return item;
    }
};

TEST_F(VariableWindows, NewCancelledLeavesTheListAndOkSelectsIt) {
    TVsk6DesignerVariable *a = variables.NeueVariable();
    a->SetVarName(QStringLiteral("Firma"));
    a->SetWert(QStringLiteral("Optik"));
    TFormVariablenListe *form = TFormVariablenListe::Execute(context);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Variablen"));
    ASSERT_EQ(form->ListVariablen->rowCount(), 1);
    EXPECT_EQ(form->ListVariablen->item(0, 1)->text(), QStringLiteral("Optik"));

    // Cancelled: nothing changed, nothing announced.
    const TChangeRecorder raised(context.Changes());
    {
        // Neu() does not return until its dialog is closed, so the answerer has to exist before
        // the call. The block ends its life before the next answerer is created.
        TModalAnswerer<TFormVariablenEigenschaften> cancel(
            [](TFormVariablenEigenschaften &d) { d.BtnCancel->click(); });
        form->Neu();
        EXPECT_TRUE(cancel.Shown());
    }
    EXPECT_EQ(variables.Count(), 1);
    EXPECT_EQ(form->ListVariablen->rowCount(), 1);
    EXPECT_EQ(raised.Kinds, QList<TVsk6ChangeKinds>());

    TModalAnswerer<TFormVariablenEigenschaften> ok([](TFormVariablenEigenschaften &d) {
        d.EdName->setText(QStringLiteral("Ort"));
        d.BtnOK->click();
    });
    form->Neu();
    // The recorder has been listening since before the cancelled attempt, so the count of one
    // covers both calls.
    EXPECT_EQ(raised.Count(TVsk6Change::Variables), 1);
    ASSERT_EQ(variables.Count(), 2);
    EXPECT_EQ(form->SelectedVariable(), variables.VariableByIndex(1));
    // The new variable gets Id 2 in spite of the cancelled attempt before it.
    EXPECT_EQ(variables.VariableByIndex(1)->Id(), 2);

    notifier.QueueAnswer(mrYes);
    form->Loeschen();
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Möchten Sie die Variable wirklich entfernen?"));
    EXPECT_EQ(variables.Count(), 1);
}

TEST_F(VariableWindows, DialogWritesNameAndValueAndAChangeReachesOpenBoards) {
    // Without a variable the dialog reports false instead of opening; no answerer is waiting here
    // to close one.
    EXPECT_FALSE(TFormVariablenEigenschaften::Execute(nullptr));
    TVsk6DesignerVariable *v = variables.NeueVariable();
    v->SetVarName(QStringLiteral("Firma"));
    v->SetWert(QStringLiteral("alt"));
    TVsk6DesiSeite *page = AddPage(QStringLiteral("S"));
    auto *text = AddItem<TPmxDIText>(page, QStringLiteral("T"));
    // The text item is tied to the variable by its Id, written as text into the first data field.
    text->SetDatenfeld1(QString::number(v->Id()));
    text->SetText(QStringLiteral("alt"));
    // The page window has to be open before the variable changes, as the test is about boards that
    // are already shown.
    ASSERT_NE(TFormDesiSeite::Execute(context, page), nullptr);

    TFormVariablenListe *form = TFormVariablenListe::Execute(context);
    form->ListVariablen->selectRow(0);
    TModalAnswerer<TFormVariablenEigenschaften> answer([](TFormVariablenEigenschaften &d) {
        EXPECT_EQ(d.EdName->text(), QStringLiteral("Firma"));
        d.EdWert->setText(QStringLiteral("neu"));
        d.BtnOK->click();
    });
    form->Aendern();
    EXPECT_EQ(v->Wert(), QStringLiteral("neu"));
    EXPECT_EQ(form->ListVariablen->item(0, 1)->text(), QStringLiteral("neu"));
    // Nobody touched the text item: the new value came through the link in its data field.
    EXPECT_EQ(text->text(), QStringLiteral("neu"));
}

TEST_F(VariableWindows, FontListRowsArePrefixedByTheirContainer) {
    auto *pageTemplate = root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite1"));
    auto *t1 = AddItem<TPmxDIText>(pageTemplate, QStringLiteral("Titel"));
    t1->SetFontName(QStringLiteral("Liberation Serif"));
    t1->SetTextHightPT(12);
    // The rectangle has no font and must give no row: three items are added, two rows are
    // expected.
    AddRect(page, QStringLiteral("Rahmen"));
    auto *t2 = AddItem<TPmxDIStrings>(page, QStringLiteral("Zeilen"));
    // A fractional size next to a whole one checks both forms of the text: 9.5 is shown as "9.5"
    // and 12 as "12", without decimals.
    t2->SetTextHightPT(9.5);
    TFormDesiSchriftenliste *form = TFormDesiSchriftenliste::Execute(context);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Schriftenliste"));
    ASSERT_EQ(form->ListSchriften->rowCount(), 2);
    // Pages first, then templates.
    EXPECT_EQ(form->ListSchriften->item(0, 0)->text(), QStringLiteral("Seite1 Zeilen"));
    EXPECT_EQ(form->ListSchriften->item(0, 2)->text(), QStringLiteral("9.5"));
    EXPECT_EQ(form->ListSchriften->item(1, 0)->text(), QStringLiteral("Vorlage Titel"));
    EXPECT_EQ(form->ListSchriften->item(1, 1)->text(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(form->ListSchriften->item(1, 2)->text(), QStringLiteral("12"));
    // Rows() runs parallel to the table, so index 1 leads from the second row back to its item.
    EXPECT_EQ(form->Rows()[1].DrawItem, t1);
    // "Laden" refills.
    AddItem<TPmxDIText>(page, QStringLiteral("Neu"));
    // The item was added after the list had been filled. The click reads the document again, and
    // the two rows become three.
    form->BtnLaden->click();
    EXPECT_EQ(form->ListSchriften->rowCount(), 3);
    // A second call hands back the window that is already open.
    EXPECT_EQ(TFormDesiSchriftenliste::Execute(context), form);
}

TEST_F(VariableWindows, ListWindowsOpenWithEveryColumnShown) {
    main->Area.resize(900, 650);
    main->Area.show();
    // Braced initialisers are evaluated from left to right, so Execute opens each window before
    // Instance looks it up in the same pair.
    const std::pair<TFormJXMdiChildVorlage *, QTableWidget *> windows[] = {
        {TFormVariablenListe::Execute(context), TFormVariablenListe::Instance(context)->ListVariablen},
        {TFormDesiSchriftenliste::Execute(context), TFormDesiSchriftenliste::Instance(context)->ListSchriften},
        {TFormDesiFarbenListe::Execute(context), TFormDesiFarbenListe::Instance(context)->ListFarben},
    };
    for (const auto &[form, list] : windows) {
        ASSERT_NE(form->SubWindow(), nullptr);
        // A scroll range of 0 means that the columns together are no wider than the visible part
        // of the table.
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << form->objectName().toStdString();
    }
}

// The colour and variable lists: selecting a row refreshes the main window's
// buttons and enables change and delete; a double click changes the entry.
TEST_F(VariableWindows, ListWindowRowsRefreshTheButtonsAndChangeOnDoubleClick) {
    variables.NeueVariable()->SetVarName(QStringLiteral("Firma"));
    TVsk6DesignerFarbe *color = root->Farbenliste()->FarbeEinfuegen(QStringLiteral("Rot"));
    // The name the properties dialog shows, which it is cancelled on.
    QString changed;
    // One answer serves both kinds of dialog: the cast that succeeds tells which one is open. The
    // name is read before reject(), so nothing is stored and the lists stay as they are for the
    // next case.
    const auto answer = [&changed](QDialog &d) {
        if (auto *variable = qobject_cast<TFormVariablenEigenschaften *>(&d)) changed = variable->EdName->text();
        if (auto *color = qobject_cast<TFormFarbeigenschaften *>(&d)) changed = color->EdFarbname->text();
        d.reject();
    };
    struct Case {
        TFormJXMdiChildVorlage *Form;
        QTableWidget *List;
        QString Entry;
    };
    TFormVariablenListe *variableList = TFormVariablenListe::Execute(context);
    TFormDesiFarbenListe *colorList = TFormDesiFarbenListe::Execute(context);
    ASSERT_TRUE(variableList && colorList);
    const Case cases[] = {{variableList, variableList->ListVariablen, QStringLiteral("Firma")},
                          {colorList, colorList->ListFarben, color->Farbname()}};
    for (const Case &c : cases) {
        const std::string name = c.Form->objectName().toStdString();
        Tvsk6DesigerHFButtonSet buttons;
        // Opening a window may leave a row selected, so the state without a selection is set up
        // explicitly. Only "new" may then be enabled.
        c.List->clearSelection();
        c.Form->HfEnabledButtons(buttons);
        EXPECT_EQ(buttons, (Tvsk6DesigerHFButtonSet{hfdbNeu})) << name;
        // The count is compared with its own earlier value, as opening the windows may already
        // have refreshed the buttons.
        const int before = main->Buttons;
        c.List->selectRow(0);
        EXPECT_GT(main->Buttons, before) << name;
        c.Form->HfEnabledButtons(buttons);
        EXPECT_EQ(buttons, (Tvsk6DesigerHFButtonSet{hfdbNeu, hfdbAendern, hfdbloeschen})) << name;
        // Emptied for each case, so that a name left by the previous dialog cannot pass for this
        // one.
        changed.clear();
        TModalAnswerer<QDialog> properties(answer);
        // The signal is emitted directly, which runs the connected slots at once and needs no
        // mouse position. The dialog opened for row 0 must show that row's name.
        Q_EMIT c.List->cellDoubleClicked(0, 0);
        EXPECT_EQ(changed, c.Entry) << name;
    }
}

} // namespace
