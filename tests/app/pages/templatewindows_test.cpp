// Templates and object groups: the list windows with their usage lists, the
// editor windows and the two properties dialogs.
#include "app/pages/templatewindows.h"

#include "pagesfixture.h"
#include "support/changerecorder.h"
#include "support/windowfit.h"

#include "app/core/logging.h"
#include "board/widgets/designboard.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/diobjektgruppe.h"
#include "support/modalanswerer.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace {

// Templates and groups are made directly in the root's lists, without a dialog, so a test can open
// its windows on entries that already exist.
class TemplateWindows : public PagesFixture {
protected:
    TVsk6DesiSeitenVorlage *AddTemplate(const QString &aName) {
        return root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(aName);
    }
    TVsk6DesiObjektGruppe *AddGroup(const QString &aName) {
        return root->PmxObjektGruppeListe()->ObjektGruppeEinfuegen(aName);
    }
    // Places an item on aOn that shows aGruppe. The link is the group's container id, not its
    // name. The container owns the item, and the returned pointer is borrowed from it.
    static TPmxDIObjektGruppe *ShowGroup(TCustomVsk6DesiPmxContainer *aOn, const TVsk6DesiObjektGruppe *aGruppe,
                                         const QString &aName) {
        auto item = std::make_unique<TPmxDIObjektGruppe>();
        TPmxDIObjektGruppe *og = item.get();
        aOn->AddDrawItemX(std::move(item), aName);
        og->SetObjektgruppeId(aGruppe->ContainerId());
        return og;
    }
    static void SelectAll(TFormDesiContainerList *aForm) { aForm->ListEntries->selectAll(); }
    // Names in list order, which lets a test compare the whole list in one step.
    static QStringList Names(const TCustomVsk6DesiPmxContainerList &aListe) {
        QStringList names;
        for (int i = 0; i < aListe.Count(); ++i) names << aListe.ContNameByIndex(i);
        return names;
    }
};

// The template's size as the page's: a side over 508 cm is refused on OK
// and the template keeps its size.
TEST_F(TemplateWindows, TemplateSizeNoPdfPageHoldsIsRefusedOnOk) {
    TVsk6DesiSeitenVorlage *pageTemplate = AddTemplate(QStringLiteral("Hinten"));
    pageTemplate->SetDrawDrawWidth(21);
    pageTemplate->SetDrawDrawHeight(29.7);
    bool stayedOpen = false;
    // Has to exist before Execute, which does not return until the dialog is closed; the function
    // runs while the dialog is open.
    TModalAnswerer<TFormSeitenvorlageEigenschaften> answer([&](TFormSeitenvorlageEigenschaften &d) {
        d.EdWidth->setText(QStringLiteral("2100"));
        d.BtnOK->click();
        // Noted between the two clicks: a refused OK must leave the dialog open, and the Cancel
        // after it is what lets Execute return.
        stayedOpen = d.isVisible();
        d.BtnCancel->click();
    });
    EXPECT_FALSE(TFormSeitenvorlageEigenschaften::Execute(*pageTemplate));
    EXPECT_TRUE(stayedOpen);
    // Stops here if the count is wrong, because the next check reads message 0.
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_TRUE(notifier.Messages()[0].Text.startsWith(QString::fromUtf8("Die Breite von 2100 cm ist zu groß.")))
        << notifier.Messages()[0].Text.toStdString();
    // The template still has its 21 cm, so the refused 2100 was not written before the check.
    EXPECT_EQ(pageTemplate->DrawDrawWidth(), 21);
}

TEST_F(TemplateWindows, TemplateSizeChoices) {
    TVsk6DesiSeitenVorlage *pageTemplate = AddTemplate(QStringLiteral("Hinten"));
    pageTemplate->SetDrawDrawWidth(21);
    pageTemplate->SetDrawDrawHeight(29.7);
    {
        // The block ends this answerer before the next one is set up for the second dialog.
        TModalAnswerer<TFormSeitenvorlageEigenschaften> answer([](TFormSeitenvorlageEigenschaften &d) {
            EXPECT_EQ(d.CbPageSize->currentText(), QStringLiteral("A4 (21cm * 29,7cm)"));
            EXPECT_FALSE(d.EdOffsetLeft->isEnabled());
            // Entry 2 turns 21 by 29.7 into 14.85 by 21, half the sheet. As activated is not
            // emitted for setCurrentIndex, it is sent by hand.
            d.CbPageSize->setCurrentIndex(2);
            Q_EMIT d.CbPageSize->activated(2);
            EXPECT_EQ(d.EdWidth->value(), 14.85);
            EXPECT_EQ(d.EdHeight->value(), 21);
            // Entry 0 stands for a size of one's own and brings no numbers, so the fields keep the
            // 14.85 by 21 filled in before.
            d.CbPageSize->setCurrentIndex(0);
            Q_EMIT d.CbPageSize->activated(0);
            EXPECT_EQ(d.EdWidth->value(), 14.85);
            d.EdName->setText(QStringLiteral("A5 hinten"));
            d.BtnOK->click();
        });
        ASSERT_TRUE(TFormSeitenvorlageEigenschaften::Execute(*pageTemplate));
    }
    EXPECT_EQ(pageTemplate->ContainerName(), QStringLiteral("A5 hinten"));
    EXPECT_EQ(pageTemplate->DrawDrawWidth(), 14.85);
    EXPECT_EQ(pageTemplate->DrawDrawHeight(), 21);

    // A size of no choice shows "Eigene Definition".
    pageTemplate->SetDrawDrawWidth(20);
    TModalAnswerer<TFormSeitenvorlageEigenschaften> answer([](TFormSeitenvorlageEigenschaften &d) {
        EXPECT_EQ(d.CbPageSize->currentIndex(), 0);
        EXPECT_EQ(d.CbPageSize->count(), 4);
        d.BtnCancel->click();
    });
    EXPECT_FALSE(TFormSeitenvorlageEigenschaften::Execute(*pageTemplate));
    // The expectations inside the function count only if it ran; this shows that the dialog did
    // appear.
    EXPECT_TRUE(answer.Shown());
}

TEST_F(TemplateWindows, DeletingKeepsUsedTemplatesAndSaysSoOnce) {
    for (const char *name : {"T1", "T2", "T3"}) AddTemplate(QLatin1String(name));
    // The page refers to its template by name, and that use is what protects T2 from being
    // deleted.
    AddPage(QStringLiteral("Seite"))->SetSeitenVorlagenName(QStringLiteral("T2"));
    TFormSeitenvorlagenListe *form = TFormSeitenvorlagenListe::Execute(context);
    ASSERT_NE(form, nullptr);
    // A second call gives back the window already open.
    EXPECT_EQ(TFormSeitenvorlagenListe::Execute(context), form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Seitenvorlagen"));

    form->ListEntries->setCurrentIndex(form->ListEntries->model()->index(1, 0));
    EXPECT_EQ(form->SelectedSeitenvorlageName(), QStringLiteral("T2"));
    // The three templates have the indexes 0 to 2; an index past the end gives null.
    EXPECT_EQ(form->SeitenvorlageFromIndex(3), nullptr);
    ASSERT_EQ(form->ListUsage->rowCount(), 1);
    EXPECT_EQ(form->ListUsage->item(0, 0)->text(), QStringLiteral("Seite"));

    SelectAll(form);
    EXPECT_EQ(form->MarkedEntries().size(), 3u);
    // The answer has to be queued before Loeschen, which asks its question through the notifier.
    notifier.QueueAnswer(mrYes);
    form->Loeschen();
    // T1 and T3 are gone although T2, marked along with them, had to stay: one used entry does not
    // stop the rest.
    EXPECT_EQ(Names(*root->SeitenVorlagenListe()), Strs({"T2"}));
    // The question and one closing text, whatever the number of entries that were kept.
    ASSERT_EQ(notifier.Messages().size(), 2);
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Sollen die markierten Seitenvorlagen gelöscht werden?"));
    EXPECT_EQ(notifier.Messages()[1].Text,
              QStringLiteral("Einige Seitenvorlagen werden in Seiten verwendet und konnten daher nicht gelöscht werden."));
}

TEST_F(TemplateWindows, UnusedGroupsAreMarkedAndCanBeDeleted) {
    TVsk6DesiObjektGruppe *g1 = AddGroup(QStringLiteral("G1"));
    TVsk6DesiObjektGruppe *g2 = AddGroup(QStringLiteral("G2"));
    TVsk6DesiObjektGruppe *g3 = AddGroup(QStringLiteral("G3"));
    TVsk6DesiSeite *seite = AddPage(QStringLiteral("Seite 12"));
    seite->SetSeitennummer(QStringLiteral("12"));
    ShowGroup(seite, g2, QStringLiteral("VSKObj1"));
    // G1 is used only inside G3, which itself is shown nowhere. That still counts as a use, so G3
    // alone is unused.
    ShowGroup(g3, g1, QStringLiteral("Innen"));
    TFormDesiObjektGruppenListe *form = TFormDesiObjektGruppenListe::Execute(context);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Objektliste"));
    Tvsk6DesigerHFButtonSet buttons;
    form->HfEnabledButtons(buttons);
    // Nothing is marked yet, so deleting is not offered; it becomes available once the button has
    // marked G3.
    EXPECT_FALSE(buttons.Contains(hfdbloeschen));

    QTest::mouseClick(form->BtnMarkUnused, Qt::LeftButton);
    std::vector<TCustomVsk6DesiPmxContainer *> unbenutzt{g3};
    EXPECT_EQ(form->MarkedEntries(), unbenutzt);
    form->HfEnabledButtons(buttons);
    EXPECT_TRUE(buttons.Contains(hfdbloeschen));

    // The usage rows of a group: kind, page number, name, the item showing it.
    form->ListEntries->setCurrentIndex(form->ListEntries->model()->index(1, 0));
    ASSERT_EQ(form->ListUsage->rowCount(), 1);
    QStringList row;
    for (int c = 0; c < 4; ++c) row << form->ListUsage->item(0, c)->text();
    EXPECT_EQ(row, Strs({"Seite", "12", "Seite 12", "VSKObj1"}));
    // Row 0 is G1, whose only user is the group G3; a group as the user has the kind "Object".
    form->ListEntries->setCurrentIndex(form->ListEntries->model()->index(0, 0));
    EXPECT_EQ(form->ListUsage->item(0, 0)->text(), QStringLiteral("Object"));
}

TEST_F(TemplateWindows, GroupUsageNamesTheLastItemShowingTheGroup) {
    TVsk6DesiObjektGruppe *gruppe = AddGroup(QStringLiteral("Logo"));
    TVsk6DesiObjektGruppe *andere = AddGroup(QStringLiteral("Rahmen"));
    TVsk6DesiSeitenVorlage *vorlage = AddTemplate(QStringLiteral("Hinten"));
    // Four items on one template, two for each group in turn. "Logo" has to give a single row that
    // names "Unten", its own last item, and not "Fremd2", the last item of all.
    ShowGroup(vorlage, gruppe, QStringLiteral("Oben"));
    ShowGroup(vorlage, andere, QStringLiteral("Fremd"));
    ShowGroup(vorlage, gruppe, QStringLiteral("Unten"));
    ShowGroup(vorlage, andere, QStringLiteral("Fremd2"));
    TFormDesiObjektGruppenListe *form = TFormDesiObjektGruppenListe::Execute(context);
    ASSERT_NE(form, nullptr);
    form->ListEntries->setCurrentIndex(form->ListEntries->model()->index(0, 0));
    ASSERT_EQ(form->SelectedObjektGruppe(), gruppe);
    ASSERT_EQ(form->ListUsage->rowCount(), 1);
    QStringList row;
    for (int c = 0; c < 4; ++c) row << form->ListUsage->item(0, c)->text();
    // A template has no page number, so the second cell is empty.
    EXPECT_EQ(row, Strs({"Seitenvorlage", "", "Hinten", "Unten"}));

    // A template of the usage list opens its template window.
    Q_EMIT form->ListUsage->cellDoubleClicked(0, 0);
    EXPECT_NE(TFormSeitenvorlage::FormSeitenvorlageFromVsk6Seitenvorlage(context, vorlage), nullptr);
}

// Showing an open list again brings it forward and changes nothing of the document.
TEST_F(TemplateWindows, ShowingAnOpenListAgainChangesNothingOfTheDocument) {
    ASSERT_NE(TFormSeitenvorlagenListe::Execute(context), nullptr);
    ASSERT_NE(TFormDesiObjektGruppenListe::Execute(context), nullptr);
    // Starts recording after both lists are open, so the changes raised by opening them are left
    // out.
    const TChangeRecorder raised(context.Changes());
    TFormSeitenvorlagenListe::Execute(context);
    TFormDesiObjektGruppenListe::Execute(context);
    // Changes of the kind Windows are masked out and any other kind fails. Raising nothing at all
    // is fine too, as the loop then has no rounds.
    for (const TVsk6ChangeKinds kinds : raised.Kinds) EXPECT_EQ(kinds & ~TVsk6ChangeKinds(TVsk6Change::Windows), {});
}

TEST_F(TemplateWindows, GroupBoardTakesTheSizeOfItsItems) {
    TVsk6DesiObjektGruppe *gruppe = AddGroup(QStringLiteral("G"));
    AddRect(gruppe, QStringLiteral("A"), 10, 1, 2.5, 1);
    AddRect(gruppe, QStringLiteral("B"), 0, 3, 1, 1);
    TFormDesiObjektGruppe *form = TFormDesiObjektGruppe::Execute(context, gruppe);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("G"));
    // The far edges decide: A reaches 10 + 2.5 = 12.5 to the right, and B reaches 3 + 1 = 4
    // downwards. The two sides may come from different items.
    EXPECT_DOUBLE_EQ(form->PMXDesignBoard1->Model().DrawDrawWidth(), 12.5);
    EXPECT_DOUBLE_EQ(form->PMXDesignBoard1->Model().DrawDrawHeight(), 4);
    EXPECT_EQ(TFormDesiObjektGruppe::Execute(context, gruppe), form);
    TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(context, gruppe);
    // Once closed, the window is no longer found for its group, with no need to run pending
    // deletions first.
    EXPECT_EQ(TFormDesiObjektGruppe::FormObjektgruppeFromVsk6objektgruppe(context, gruppe), nullptr);
}

TEST_F(TemplateWindows, NewEntryCancelledLeavesTheList) {
    // Takes the default name beforehand, so the dialog has to propose the next free one, "Neue
    // Seitenvorlage1".
    AddTemplate(QStringLiteral("Neue Seitenvorlage"));
    TFormSeitenvorlagenListe *form = TFormSeitenvorlagenListe::Execute(context);
    ASSERT_NE(form, nullptr);
    QString shown;
    {
        TModalAnswerer<TFormSeitenvorlageEigenschaften> cancel([&](TFormSeitenvorlageEigenschaften &d) {
            // Kept in an outer variable and checked after the dialog has closed.
            shown = d.EdName->text();
            d.BtnCancel->click();
        });
        form->Neu();
    }
    EXPECT_EQ(shown, QStringLiteral("Neue Seitenvorlage1"));
    // The new entry must not remain in the list when the dialog is cancelled.
    EXPECT_EQ(Names(*root->SeitenVorlagenListe()), Strs({"Neue Seitenvorlage"}));
    {
        // OK without a change accepts the proposed name.
        TModalAnswerer<TFormSeitenvorlageEigenschaften> ok(
            [](TFormSeitenvorlageEigenschaften &d) { d.BtnOK->click(); });
        form->Neu();
    }
    EXPECT_EQ(form->Filtered().size(), 2u);
    // Index 1 is the entry just made; its editor window has been opened by Neu.
    EXPECT_NE(TFormSeitenvorlage::FormSeitenvorlageFromVsk6Seitenvorlage(context, 
                  root->SeitenVorlagenListe()->SeitenVorlageFromIndex(1)),
              nullptr);
    // A template deleted elsewhere leaves the rows at the change of the pages.
    root->SeitenVorlagenListe()->DeleteByObject(root->SeitenVorlagenListe()->SeitenVorlageFromIndex(0));
    // This change is what makes the window rebuild its rows; two become one.
    context.Changes().Raise(TVsk6Change::Pages);
    EXPECT_EQ(form->Filtered().size(), 1u);
}

// "Ändern" in an editor opens the properties dialog on its entry, the editor
// its owner; on OK the editor's caption shows the new name and the window
// menu follows, on Cancel nothing is refreshed.
TEST_F(TemplateWindows, ChangingInAnEditorRetitlesIt) {
    bool ok = false;
    QWidget *owner = nullptr;
    // The properties dialog of either kind: its owner noted, on OK the name changed.
    const auto answer = [&](QDialog &d) {
        owner = d.parentWidget();
        auto *name = d.findChild<QLineEdit *>(QStringLiteral("EdName"));
        if (ok && name) name->setText(name->text() + QStringLiteral(" neu"));
        if (auto *button = d.findChild<QPushButton *>(QLatin1String(ok ? "BtnOK" : "BtnCancel"))) button->click();
    };
    TFormDesiContainerEditor *editors[] = {TFormSeitenvorlage::Execute(context, AddTemplate(QStringLiteral("V"))),
                                           TFormDesiObjektGruppe::Execute(context, AddGroup(QStringLiteral("G")))};
    for (TFormDesiContainerEditor *form : editors) {
        ASSERT_NE(form, nullptr);
        const QString alt = form->windowTitle();
        // The counter runs on through the test, so the checks compare with its value at the start
        // of this round.
        const int menus = main->FillWindowMenu;
        ok = false;
        // Reset for each editor, so the owner found by the previous one cannot satisfy the check.
        owner = nullptr;
        {
            // Limited to its block so that it is gone before the confirming answerer takes over.
            TModalAnswerer<QDialog> cancel(answer);
            form->Aendern();
        }
        EXPECT_EQ(owner, form);
        EXPECT_EQ(main->FillWindowMenu, menus) << "cancelled: nothing refreshed";
        ok = true;
        TModalAnswerer<QDialog> confirm(answer);
        form->Aendern();
        EXPECT_EQ(form->windowTitle(), alt + QStringLiteral(" neu"));
        // Compared with the value taken before the cancelled round, so this rise comes from the
        // confirmed one.
        EXPECT_GT(main->FillWindowMenu, menus);
    }
}

TEST_F(TemplateWindows, EachListKeepsItsNamesAndTexts) {
    // One row of expectations per list window, so a further kind of list can be tested by adding a
    // Case.
    struct Case {
        TFormDesiContainerList *Form;
        const char *ObjectName, *Caption, *MainColumn, *Button, *UsageTitle;
        int UsageColumns;
    };
    for (const Case &c : {Case{TFormSeitenvorlagenListe::Execute(context), "FormSeitenvorlagenListe", "Seitenvorlagen",
                               "Vorlagenname", "Unbenutzte Seitenvorlagen markieren",
                               "Verwendet in folgenden Seiten", 3},
                          Case{TFormDesiObjektGruppenListe::Execute(context), "FormDesiObjektGruppenListe", "Objektliste",
                               "Objektname", "Unbenutzte Objekte markieren",
                               "Enthalten in folgenden Seiten / Seitenvorlagen", 4}}) {
        ASSERT_NE(c.Form, nullptr);
        SCOPED_TRACE(c.ObjectName);
        // Cast down from a plain QObject, so Qt's meta-object system has to know the common base
        // class of both lists.
        EXPECT_EQ(qobject_cast<TFormDesiContainerList *>(static_cast<QObject *>(c.Form)), c.Form);
        EXPECT_EQ(c.Form->objectName(), QLatin1String(c.ObjectName));
        EXPECT_EQ(c.Form->windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(c.Form->ListEntries->model()->headerData(0, Qt::Horizontal).toString(), QLatin1String(c.MainColumn));
        EXPECT_EQ(c.Form->BtnMarkUnused->text(), QLatin1String(c.Button));
        EXPECT_EQ(c.Form->LabUsage->text(), QLatin1String(c.UsageTitle));
        EXPECT_EQ(c.Form->ListUsage->columnCount(), c.UsageColumns);
    }
}

// Every usage column is at least as wide as its title and its cells; the
// group list's "Typ" shows "Seitenvorlage" whole.
TEST_F(TemplateWindows, UsageColumnsShowTheirWholeTitlesAndCells) {
    TVsk6DesiObjektGruppe *group = AddGroup(QStringLiteral("Logo"));
    TVsk6DesiSeitenVorlage *pageTemplate = AddTemplate(QStringLiteral("Eine recht lange Vorlage für hinten"));
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite mit einem recht langen Namen"));
    // Gives the template list its usage row: a page is listed there through the template name it
    // holds.
    page->SetSeitenVorlagenName(pageTemplate->ContainerName());
    page->SetSeitennummerZusatz(QStringLiteral("Zusatz mit Überlänge"));
    ShowGroup(pageTemplate, group, QStringLiteral("Element mit langem Namen"));
    ShowGroup(page, group, QStringLiteral("Logo oben"));
    for (TFormDesiContainerList *form : std::initializer_list<TFormDesiContainerList *>{
             TFormSeitenvorlagenListe::Execute(context), TFormDesiObjektGruppenListe::Execute(context)}) {
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->windowTitle().toStdString());
        form->ListEntries->setCurrentIndex(form->ListEntries->model()->index(0, 0));
        QTableWidget *usage = form->ListUsage;
        // With no rows the width check would pass on the titles alone, so at least one is
        // required.
        ASSERT_GT(usage->rowCount(), 0);
        // An empty result means that no column is cut.
        EXPECT_EQ(CutColumns(*usage), QStringList());
        EXPECT_TRUE(usage->horizontalHeader()->stretchLastSection());
    }
    TFormDesiObjektGruppenListe *groups = TFormDesiObjektGruppenListe::Instance(context);
    // The group is shown once on the template and once on the page, which makes two rows, and
    // exactly one of them has the kind "Seitenvorlage".
    ASSERT_EQ(groups->ListUsage->rowCount(), 2);
    EXPECT_EQ(groups->ListUsage->findItems(QStringLiteral("Seitenvorlage"), Qt::MatchExactly).size(), 1);
}

// "Neu" and "Ändern" of both lists: OK raises the change of the pages in one
// delivery (Neu also opens the editor of the new entry), Cancel raises
// nothing and leaves the list as it was.
TEST_F(TemplateWindows, ListCommandsRaiseOnceOnOkAndNothingOnCancel) {
    AddTemplate(QStringLiteral("T"));
    AddGroup(QStringLiteral("G"));
    QList<TVsk6ChangeKinds> raised;
    // Declared after raised and therefore destroyed before it. The connection ends with this
    // object, so the function cannot run once the list it writes to is gone.
    QObject receiver;
    QObject::connect(&context.Changes(), &TVsk6Changes::Changed, &receiver,
                     [&](TVsk6ChangeKinds aKinds) { raised << aKinds; });
    // Makes the answering function for one outcome. The buttons are found by object name, so it
    // fits both properties dialogs.
    const auto answer = [](bool aOk) {
        return [aOk](QDialog &d) { d.findChild<QPushButton *>(QLatin1String(aOk ? "BtnOK" : "BtnCancel"))->click(); };
    };
    for (TFormDesiContainerList *form : std::initializer_list<TFormDesiContainerList *>{
             TFormSeitenvorlagenListe::Execute(context), TFormDesiObjektGruppenListe::Execute(context)}) {
        ASSERT_NE(form, nullptr);
        const auto commands = {std::pair<const char *, std::function<void()>>{"Neu", [form] { form->Neu(); }},
                               std::pair<const char *, std::function<void()>>{"Ändern", [form] { form->Aendern(); }}};
        for (const auto &[name, run] : commands) {
            // Cancel runs first, so it is checked on a list that this command has not yet changed.
            for (const bool ok : {false, true}) {
                SCOPED_TRACE(testing::Message() << form->windowTitle().toStdString() << " " << name
                                                << (ok ? " OK" : " Cancel"));
                // Ändern works on the current entry, so each run starts on the first row, whatever
                // the run before it left selected.
                form->ListEntries->setCurrentIndex(form->ListEntries->model()->index(0, 0));
                // Entries, deliveries and open editors carry over from one run to the next, so
                // each run is judged by the difference from these values.
                const int entries = form->List()->Count();
                const int deliveries = context.Changes().Deliveries();
                const int editors = int(MdiWindows<TFormDesiContainerEditor>(context).size());
                raised.clear();
                {
                    TModalAnswerer<QDialog> dialog(answer(ok));
                    // as a user's command: what it raises reaches the views when it ends
                    jxGuarded(lcApp(), form, run);
                    // Without this check a command that opened no dialog would look like a proper
                    // Cancel.
                    EXPECT_TRUE(dialog.Shown());
                }
                // Only Neu with OK adds an entry and an editor; Ändern with OK raises the change
                // but leaves both counts alone.
                const bool added = ok && QLatin1String(name) == QLatin1String("Neu");
                EXPECT_EQ(form->List()->Count(), entries + (added ? 1 : 0));
                EXPECT_EQ(int(MdiWindows<TFormDesiContainerEditor>(context).size()), editors + (added ? 1 : 0));
                EXPECT_EQ(context.Changes().Deliveries() - deliveries, ok ? 1 : 0);
                // Ends the test on a mismatch, because raised.first() needs an element.
                ASSERT_EQ(raised.isEmpty(), !ok);
                if (ok) { EXPECT_TRUE(raised.first().testFlag(TVsk6Change::Pages)) << raised.first().toInt(); }
            }
        }
    }
}

TEST_F(TemplateWindows, EditorsOpenLargeEnoughToWorkInInsideTheArea) {
    // The area is larger than the 800 by 600 expected of an editor, which leaves room for the
    // frame of the sub-window around it.
    main->Area.resize(900, 650);
    main->Area.show();
    const TFormDesiContainerEditor *editors[] = {TFormSeitenvorlage::Execute(context, AddTemplate(QStringLiteral("V"))),
                                                 TFormDesiObjektGruppe::Execute(context, AddGroup(QStringLiteral("G")))};
    for (const TFormDesiContainerEditor *form : editors) {
        ASSERT_NE(form->SubWindow(), nullptr);
        // This is the size of the form itself; the check after it takes the sub-window, whose
        // frame comes on top.
        EXPECT_EQ(form->size(), QSize(800, 600));
        EXPECT_EQ(WindowFitFaults(*form->SubWindow()), QStringList());
    }
}

} // namespace
