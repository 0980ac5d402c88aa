// The menu entries that open a dialog, as the user runs them on the example
// document with its first page open and a price item selected: OK raises the
// change of what the dialog changed in one delivery, Cancel raises nothing,
// and so does an OK that changed nothing where the entry tells.
// Which entries open a dialog is found by running every entry of the menus;
// an entry that opens one without a row below fails the test by its name.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/pages/pagewindow.h"
#include "app/print/printtestutil.h"
#include "support/changekinds.h"
#include "support/modalanswerer.h"

#include "foundation/widgets/numedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDialog>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Watches for modal windows while it lives: notes the class of each one shown
// and closes it as Cancel does.
class TModalWatch {
public:
    TModalWatch() {
        fTimer.setInterval(0);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            Shown << QString::fromLatin1(modal->metaObject()->className());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        fTimer.start();
    }
    QStringList Shown;

private:
    QTimer fTimer;
};

// An entry by its object name; one the program makes when its menu opens
// (the connect and table menus) by its menu's title and its caption.
QString EntryName(const QAction &aEntry) {
    if (aEntry.objectName().startsWith(QLatin1String("Mi"))) return aEntry.objectName();
    QString menu;
    for (QObject *object : aEntry.associatedObjects())
        if (auto *container = qobject_cast<QMenu *>(object)) menu = container->menuAction()->text();
    return menu + QStringLiteral(" > ") + aEntry.text();
}

// Clicks the dialog's OK or Cancel button.
void Answer(QDialog &aDialog, bool aOk) {
    auto *button = aDialog.findChild<QPushButton *>(QLatin1String(aOk ? "BtnOK" : "BtnCancel"));
    ASSERT_NE(button, nullptr) << aDialog.metaObject()->className();
    button->click();
}

class DialogEntriesJourney : public JourneyTest {
protected:
    DialogEntriesJourney() : printer(Path(QStringLiteral("drucker.pdf"))) {
        // The print dialog is the print target's, a service scripted here as
        // the file chooser is: cancelled.
        printer.dialogOk = false;
        printTarget = &printer;
    }
    void SetUp() override {
        JourneyTest::SetUp();
        StartWithDocument(CopyExample(VskExamples::kDocumentFile));
    }

    // As each entry finds the program: the first page's window active (opened
    // anew where an entry closed it), its price item selected.
    void Prepare() {
        QCoreApplication::processEvents();
        TVsk6DesiSeite *first = context->Root().Seitenliste()->DesiSeiteFromIndex(0);
        TFormDesiSeite *page = TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(*context, first);
        if (page)
            window->MdiArea()->setActiveSubWindow(page->SubWindow());
        else
            page = OpenPage(0);
        ASSERT_NE(page, nullptr);
        ClickItem(*page, QStringLiteral("PreisSph00"));
        QCoreApplication::processEvents();
    }

    // Every entry of the menus with its menu, in menu order; the menus told
    // they open, as the user opens them, so that their entries are enabled by
    // their rules.
    QList<QAction *> Entries() const {
        QList<QAction *> entries;
        std::function<void(QMenu &)> collect = [&](QMenu &aMenu) {
            Q_EMIT aMenu.aboutToShow();
            for (QAction *action : aMenu.actions()) {
                if (QMenu *sub = action->menu())
                    collect(*sub);
                else if (!action->isSeparator() && !action->objectName().isEmpty())
                    entries << action;
            }
        };
        for (QAction *top : window->menuBar()->actions())
            if (QMenu *menu = top->menu()) collect(*menu);
        return entries;
    }

    TTestPrintOutput printer;
};

TEST_F(DialogEntriesJourney, EveryDialogEntryRaisesOnceOnOkAndNothingOnCancel) {
    struct TRow {
        const char *Dialog;
        TVsk6ChangeKinds RaisedOnOk; // OK as the dialog opens
        // A change made in the dialog before OK, and what OK raises then.
        std::function<void(QDialog &)> Change = {};
        TVsk6ChangeKinds RaisedOnChange = {};
    };
    const auto numberUp = [](const char *aEdit) {
        return [aEdit](QDialog &aDialog) {
            auto *edit = aDialog.findChild<TNumEdit *>(QLatin1String(aEdit));
            ASSERT_NE(edit, nullptr) << aEdit;
            edit->SetValue(edit->value() + 1);
        };
    };
    // By entry: the dialog it opens and the change OK raises (nothing where
    // OK as the dialog opens leaves every item as it was; the settings
    // dialogs and the price composition raise only what a change in them
    // changed).
    const QMap<QString, TRow> rows{
        {QStringLiteral("MiSchnittmarken"),
         {"TFormSchnittmarkenEingabe", {}, numberUp("EdLaengeSchnittmarke01"), TVsk6Change::Edited}},
        {QStringLiteral("MiPreislistenvorgaben"),
         {"TFormDesiPreislistenvorgabenDialog", {}, numberUp("EdNachkommastellen"), TVsk6Change::Prices}},
        {QStringLiteral("MiPreiszuordnung"),
         {"TFormPreiszuordnung", {},
          [](QDialog &aDialog) { aDialog.findChild<QLineEdit *>(QStringLiteral("EdBezeichnung3"))->setText(QStringLiteral("Neu")); },
          TVsk6Change::Prices}},
        // The selected price item's lens choice: the board's edit of its page.
        {QStringLiteral("MiPreiszusammensetzung"),
         {"TFormGlasauswahl", {},
          [](QDialog &aDialog) { aDialog.findChild<QCheckBox *>(QStringLiteral("ChkZuschlagAbziehen1"))->click(); },
          TVsk6Change::Edited}},
        // The list command of the page window: its page's properties.
        {QStringLiteral("MiAendern"),
         {"TFormSeitenEigenschaften", TVsk6Change::Pages | TVsk6Change::Appearance}},
        // The board's menus under "Ausrichten": their commands edit the
        // board's items and announce its selection.
        {QStringLiteral("Tabelle > Tabelle erzeugen"),
         {"TFormPmxDialogTabellenvorgaben", TVsk6Change::Selection | TVsk6Change::Edited}},
        // No side checked, and the price item anchored to nothing: no item changes.
        {QStringLiteral("Verbinden > Fix-Werte für Rahmen setzen"), {"TFormPmxDialogFrameFixValues", {}}},
    };

    // Which entries open a dialog: each entry run once, its dialog cancelled.
    QMap<QString, QString> opened;
    int run = 0;
    Prepare();
    for (QAction *entry : Entries()) {
        if (!entry->isEnabled() || !entry->isVisible()) continue;
        const QString name = EntryName(*entry);
        {
            TModalWatch watch;
            entry->trigger();
            if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
            QCoreApplication::processEvents();
            if (!watch.Shown.isEmpty()) opened[name] = watch.Shown.join(QLatin1Char(' '));
        }
        ++run;
        ASSERT_TRUE(window->isVisible()) << name.toStdString() << " closed the main window";
        Prepare();
    }
    EXPECT_GT(run, 60);
    QStringList missing, stale;
    for (auto it = opened.cbegin(); it != opened.cend(); ++it)
        if (!rows.contains(it.key())) missing << it.key() + QStringLiteral(" (") + it.value() + u')';
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (opened.value(it.key()) != QLatin1String(it->Dialog)) stale << it.key();
    EXPECT_EQ(missing, QStringList()) << "entries that open a dialog without a row";
    EXPECT_EQ(stale, QStringList()) << "rows whose entry did not open its dialog";

    // Each row: Cancel raises nothing, OK raises its change once (or nothing),
    // and OK after the row's change in the dialog that change's.
    QList<TVsk6ChangeKinds> raised;
    QObject receiver;
    QObject::connect(&context->Changes(), &TVsk6Changes::Changed, &receiver,
                     [&](TVsk6ChangeKinds aKinds) { raised << aKinds; });
    enum TAnswer { kCancel, kOk, kChangedOk };
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        for (const TAnswer answer : {kCancel, kOk, kChangedOk}) {
            if (answer == kChangedOk && !it->Change) continue;
            const bool ok = answer != kCancel;
            SCOPED_TRACE(it.key().toStdString() + (answer == kCancel ? " Cancel" : answer == kOk ? " OK" : " changed, OK"));
            Prepare();
            QAction *entry = nullptr;
            for (QAction *each : Entries())
                if (EntryName(*each) == it.key()) entry = each;
            ASSERT_TRUE(entry && entry->isEnabled());
            raised.clear();
            const int deliveries = context->Changes().Deliveries();
            {
                TModalAnswerer<QDialog> answered([&, ok](QDialog &aDialog) {
                    if (answer == kChangedOk) it->Change(aDialog);
                    Answer(aDialog, ok);
                });
                entry->trigger();
                EXPECT_TRUE(answered.Shown());
            }
            const TVsk6ChangeKinds expected =
                answer == kCancel ? TVsk6ChangeKinds() : answer == kOk ? it->RaisedOnOk : it->RaisedOnChange;
            if (!expected) {
                EXPECT_EQ(raised, QList<TVsk6ChangeKinds>());
                EXPECT_EQ(context->Changes().Deliveries(), deliveries);
                continue;
            }
            // The command's change comes first, raised once, and reaches the
            // views in one delivery; they may follow it with the selection.
            EXPECT_EQ(raised.value(0), expected) << testing::PrintToString(raised);
            EXPECT_EQ(raised.count(expected), 1) << testing::PrintToString(raised);
            EXPECT_EQ(context->Changes().Deliveries(), deliveries + 1);
        }
    }
}

} // namespace
