// Work that is not saved is not lost: "Laden", a recent file and "Beenden"
// over a changed document ask whether to save it first, and each answer does
// what it says; what a user does on the example document either changes it
// (the question comes) or only shows it anew (it does not).
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/core/settings.h"
#include "app/evsk/evskconfig.h"
#include "app/evsk/evskdialogs.h"
#include "app/pages/lensselection.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagevariableframes.h"
#include "app/pages/pagewindow.h"
#include "app/dialogs/pricedialogs.h"
#include "board/widgets/designboard.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/listgd.h"
#include "foundation/widgets/numedit.h"
#include "support/modalanswerer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

QByteArray Bytes(const QString &aFile) {
    QFile f(aFile);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << aFile.toStdString();
    return f.readAll();
}

class UnsavedJourney : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        file = CopyExample(VskExamples::kDocumentFile);
        other = CopyExample(VskExamples::kDocumentFile, QStringLiteral("andere.jxg"));
        original = Bytes(file);
    }

    // The program with the example document, and "andere.jxg" the second of
    // its recent files, so that the first names the example.
    void StartWithExample() {
        StartWithDocument(other);
        Choose(Action("MiLaden"), file);
        ASSERT_TRUE(Action("MiVSKDesiFile2")->text().contains(other));
        notifier.Clear();
    }
    bool ShowsFile(const QString &aFile) const {
        return window->windowTitle().endsWith(QStringLiteral("    ") + aFile);
    }

    // A text item placed with the element button and a click on the first page.
    void PlaceText() {
        TFormDesiSeite *page = OpenPage(0);
        ASSERT_TRUE(page);
        NamedChild<QToolButton>(*window, QStringLiteral("SbNeuText"))->click();
        TPMXDesignBoard &board = *page->PMXDesignBoard1;
        const QPoint at(board.Model().CmToBoardX(3), board.Model().CmToBoardY(25));
        QTest::mouseClick(&board, Qt::LeftButton, {}, at);
    }
    bool HasPlacedText() const {
        const TVsk6DesiSeite *seite = context->Root().Seitenliste()->DesiSeiteFromIndex(0);
        return seite && seite->DrawItemByName(QStringLiteral("Text"));
    }
    static bool FileHasPlacedText(const QString &aFile) {
        TVsk6DesignerBaseObject saved;
        saved.LoadFromFile(aFile);
        return saved.Seitenliste()->DesiSeiteFromIndex(0)->DrawItemByName(QStringLiteral("Text"));
    }

    // After the work of a row, with no message shown: "Laden" of the example,
    // the question answered "Nein" where it comes; whether it came.
    void ExpectSaveQuestionOnLoad(bool aAsked) {
        QApplication::processEvents();
        EXPECT_EQ(Messages(), QStringList());
        prompts.YesNoCancelAsked.clear();
        prompts.YesNoCancelAnswers = {int(mrNo)};
        Choose(Action("MiLaden"), file);
        EXPECT_EQ(prompts.YesNoCancelAsked.size(), aAsked ? 1 : 0);
        EXPECT_TRUE(ShowsFile(file));
        notifier.Clear();
    }

    QString file, other;
    QByteArray original;
};

const char *AnswerName(int aAnswer) { return aAnswer == mrYes ? "Ja" : aAnswer == mrNo ? "Nein" : "Abbrechen"; }

} // namespace

// Each command over the example with a placed text, with each answer: "Ja"
// saves and goes on, "Nein" goes on without saving, "Abbrechen" leaves
// program, document and file as they were.
TEST_F(UnsavedJourney, ChangedDocumentAsksBeforeLoadRecentFileAndQuit) {
    const struct {
        const char *Command;
        // Runs the command; whether it went on (the other document loaded, the program ended).
        std::function<bool()> Run;
    } commands[] = {
        {"Laden",
         [&] {
             chooser.Answers = {other};
             Action("MiLaden")->trigger();
             return ShowsFile(other);
         }},
        {"zuletzt geöffnete Datei",
         [&] {
             Action("MiVSKDesiFile2")->trigger();
             return ShowsFile(other);
         }},
        {"Beenden", [&] { return window->close(); }},
    };
    for (const auto &command : commands)
        for (const int answer : {int(mrCancel), int(mrNo), int(mrYes)}) {
            SCOPED_TRACE(testing::Message() << command.Command << ", " << AnswerName(answer));
            ASSERT_TRUE(QFile::remove(file) && QFile::copy(QStringLiteral(VSK_EXAMPLES_DIR "/muster.jxg"), file));
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            StartWithExample();
            PlaceText();
            ASSERT_TRUE(HasPlacedText());
            prompts.YesNoCancelAnswers = {answer};
            chooser.Asked.clear();

            const bool wentOn = command.Run();
            EXPECT_EQ(prompts.YesNoCancelAsked,
                      QStringList{QString::fromUtf8("Die Änderungen an \"muster.jxg\" speichern?")});
            // The save question stands in place of the question of "Beenden".
            EXPECT_EQ(Messages(), QStringList());
            EXPECT_EQ(wentOn, answer != mrCancel);
            if (answer == mrCancel) {
                EXPECT_TRUE(ShowsFile(file));
                EXPECT_TRUE(HasPlacedText());
                EXPECT_TRUE(window->isVisible());
                // No file dialog after "Abbrechen".
                EXPECT_TRUE(chooser.Asked.isEmpty());
            }
            EXPECT_EQ(Bytes(file) == original, answer != mrYes);
            if (answer == mrYes) { EXPECT_TRUE(FileHasPlacedText(file)); }
            CloseProgram();
            prompts.YesNoCancelAsked.clear();
        }
}

// A recent file that is gone is said to be gone before any question: there
// is nothing to load, so the changed document is neither saved nor given up,
// and the next command still asks.
TEST_F(UnsavedJourney, RecentFileGoneIsReportedBeforeTheQuestion) {
    StartWithExample();
    PlaceText();
    ASSERT_TRUE(QFile::remove(other));
    prompts.YesNoCancelAnswers = {int(mrYes)};
    Action("MiVSKDesiFile2")->trigger();
    EXPECT_TRUE(prompts.YesNoCancelAsked.isEmpty());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Datei nicht vorhanden: ") + other});
    EXPECT_TRUE(ShowsFile(file));
    EXPECT_TRUE(HasPlacedText());
    EXPECT_TRUE(Bytes(file) == original) << "not saved";
    prompts.YesNoCancelAnswers = {int(mrCancel)};
    Action("MiLaden")->trigger();
    EXPECT_EQ(prompts.YesNoCancelAsked.size(), 1);
}

// An unchanged document: "Laden" asks nothing and "Beenden" keeps its own question.
TEST_F(UnsavedJourney, UnchangedDocumentIsReplacedOrEndedAsBefore) {
    StartWithExample();
    Choose(Action("MiLaden"), other);
    EXPECT_TRUE(ShowsFile(other));
    Action("MiVSKDesiFile2")->trigger();
    EXPECT_TRUE(ShowsFile(file));
    notifier.QueueAnswer(mrNo);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Möchten Sie wirklich das Programm beenden?")});
    EXPECT_TRUE(prompts.YesNoCancelAsked.isEmpty());
}

// A document never saved is "Unbenannt"; "Ja" asks for its name as
// "Speichern" does, and a save that is cancelled or fails stops the command.
TEST_F(UnsavedJourney, UnnamedDocumentIsSavedUnderTheNameChosenOrStays) {
    Start();
    context->Root().Seitenliste()->InsertNewPage(QStringLiteral("Neu"));
    context->Changes().Raise(TVsk6Change::Pages);
    const QString named = Path(QStringLiteral("neu.jxg"));
    const struct {
        const char *What;
        QStringList Chosen; // the answers of "Speichern unter"
        bool WentOn;
    } cases[] = {
        {"Speichern unter abgebrochen", {}, false},
        {"Ordner fehlt", {Path(QStringLiteral("fehlt/neu.jxg"))}, false},
        {"gespeichert", {named, other}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        prompts.YesNoCancelAsked.clear();
        prompts.YesNoCancelAnswers = {int(mrYes)};
        chooser.Asked.clear();
        chooser.Answers = c.Chosen;
        notifier.Clear();
        Action("MiLaden")->trigger();
        EXPECT_EQ(prompts.YesNoCancelAsked,
                  QStringList{QString::fromUtf8("Die Änderungen an \"Unbenannt\" speichern?")});
        ASSERT_FALSE(chooser.Asked.isEmpty());
        EXPECT_EQ(chooser.Asked.first().Title, QStringLiteral("Speichern unter"));
        EXPECT_EQ(ShowsFile(other), c.WentOn);
        // A failed save says why; a cancelled one says nothing.
        EXPECT_EQ(Messages().size(), c.Chosen.isEmpty() || c.WentOn ? 0 : 1);
    }
    TVsk6DesignerBaseObject saved;
    saved.LoadFromFile(named);
    EXPECT_EQ(saved.Seitenliste()->SeitenNameFromIndex(0), QStringLiteral("Neu"));
}

// What a user does on the example: what changes the document brings the
// question on the next "Laden" (answered "Nein": the example comes anew for
// the next row), what only selects or shows it anew does not.
TEST_F(UnsavedJourney, WhatChangesTheDocumentAndWhatOnlyShowsIt) {
    const QString katalog = CopyExample(VskExamples::kCatalogueFile);
    const QString png = Path(QStringLiteral("bild.png"));
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png, "PNG"));
    StartWithExample();
    TFormDesiSeite *page = nullptr;
    const auto openFirstPage = [&] {
        page = OpenPage(0);
        ASSERT_TRUE(page);
        ClickItem(*page, QStringLiteral("PreisSph00"));
    };
    const auto key = [&](int aKey, Qt::KeyboardModifiers aModifiers = {}) {
        QTest::keyClick(page->PMXDesignBoard1, Qt::Key(aKey), aModifiers);
    };
    // "Register / Einstellungen" open on its tab of that caption.
    const auto evskConfig = [&](const char *aTab) {
        Action("MiRegisterEinstellungen")->trigger();
        TFormEvskConfig *config = TFormEvskConfig::Instance(*context);
        EXPECT_NE(config, nullptr);
        for (int i = 0; config && i < config->PageControl1->count(); ++i)
            if (config->PageControl1->tabText(i) == QString::fromUtf8(aTab)) config->PageControl1->setCurrentIndex(i);
        return config;
    };
    const struct {
        const char *What;
        std::function<void()> Act;
        bool Changes;
    } cases[] = {
        {"Seite öffnen, Element anklicken", [&] { openFirstPage(); }, false},
        {"zweite Seite, Fenster wechseln",
         [&] {
             openFirstPage();
             ASSERT_TRUE(OpenPage(1));
             Click("SbInhalt");
         },
         false},
        {"Zoom", [&] { openFirstPage(), Click("SbZoomGroesser"); }, false},
        {"Preise VK, aktualisieren",
         [&] {
             openFirstPage();
             Action("MiPreiseVK")->trigger();
             Click("SbPreiseAktualisieren");
             Action("MiPreiseEK")->trigger();
         },
         false},
        {"IM", [&] { openFirstPage(), Click("SbIM"); }, false},
        {"Text gesetzt", [&] { PlaceText(); }, true},
        {"Pfeiltaste", [&] { openFirstPage(), key(Qt::Key_Right); }, true},
        // The price item sizes itself: its height follows its text.
        {"Umschalt+Pfeiltaste", [&] { openFirstPage(), key(Qt::Key_Down, Qt::ShiftModifier); }, false},
        {"Entf", [&] { openFirstPage(), key(Qt::Key_Delete); }, true},
        {"L getippt",
         [&] {
             openFirstPage();
             auto *edit = NamedChild<QLineEdit>(*window, QStringLiteral("EdHorizontal"));
             edit->selectAll();
             QTest::keyClicks(edit, QStringLiteral("2"));
         },
         true},
        {"Rück nach Verschieben",
         [&] {
             openFirstPage();
             key(Qt::Key_Right);
             Action("MiSpeichern")->trigger();
             Click("SbRueck");
         },
         true},
        {"Notiz",
         [&] {
             openFirstPage();
             page->MemoNotiz->setPlainText(QStringLiteral("neu"));
         },
         true},
        {"Element ausgeblendet",
         [&] {
             openFirstPage();
             auto *frame = page->findChild<TFrameSeitenVariablenAusgeblendeteElemente *>();
             page->PageControl->setCurrentWidget(frame);
             frame->LbAngezeigteElemente->setCurrentRow(0);
             frame->BtnAusgeblendeteElementeZufuegen->click();
         },
         true},
        {"Preiszusammensetzung, OK ohne Änderung",
         [&] {
             openFirstPage();
             TModalAnswerer<TFormGlasauswahl> ok([](TFormGlasauswahl &d) { d.BtnOK->click(); });
             Click("SbErweitert");
             EXPECT_TRUE(ok.Shown());
         },
         false},
        {"Preiszusammensetzung, Zuschlag abgezogen",
         [&] {
             openFirstPage();
             TModalAnswerer<TFormGlasauswahl> ok([](TFormGlasauswahl &d) {
                 d.ChkZuschlagAbziehen[0]->click();
                 d.BtnOK->click();
             });
             Click("SbErweitert");
             EXPECT_TRUE(ok.Shown());
         },
         true},
        {"Schnittmarken, OK ohne Änderung",
         [&] {
             TModalAnswerer<TFormSchnittmarkenEingabe> ok([](TFormSchnittmarkenEingabe &d) { d.BtnOK->click(); });
             Action("MiSchnittmarken")->trigger();
         },
         false},
        {"Schnittmarken, Länge geändert",
         [&] {
             TModalAnswerer<TFormSchnittmarkenEingabe> ok([](TFormSchnittmarkenEingabe &d) {
                 d.EdLaengeSchnittmarke[0]->SetValue(d.EdLaengeSchnittmarke[0]->value() + 0.5);
                 d.BtnOK->click();
             });
             Action("MiSchnittmarken")->trigger();
         },
         true},
        {"Preislistendaten zufügen",
         [&] {
             prompts.Passwords = {context->DesiIni().MergePassword()};
             Choose(Action("MiPreislistendatenZufuegen"), other);
         },
         true},
        // The catalogue taken over counts, though the document held the same.
        {"Import SF6", [&] { Choose(Action("MiImportSf6Datei"), katalog); }, true},
        {"Bild importiert",
         [&] {
             Click("SbBilder");
             Choose(NamedChild<QAction>(*window, QStringLiteral("MiBilderImportieren")), png);
         },
         true},
        {"Register / Einstellungen: Reiter, Hauptregister angeklickt",
         [&] {
             TFormEvskConfig *config = evskConfig("Speed-Schalter");
             config->PageControl1->setCurrentIndex(0);
             config = evskConfig("Register");
             config->ListHauptregister->SetItemindex(0);
             config->ListHauptregister->OnClick();
         },
         false},
        {"Register / Einstellungen: Hauptregister mit Neu",
         [&] {
             // The user clicks into the list of the active main window.
             TFormEvskConfig *config = evskConfig("Register");
             QApplication::setActiveWindow(window.get());
             config->ListHauptregister->setFocus(Qt::MouseFocusReason);
             TModalAnswerer<TFormDesiEvskHauptRegisterEingabe> ok([](TFormDesiEvskHauptRegisterEingabe &d) {
                 d.EdSprache1->setText(QStringLiteral("Einstärken"));
                 d.accept();
             });
             Click("SbNeu");
             EXPECT_TRUE(ok.Shown());
         },
         true},
        {"Register / Einstellungen: Preisbezeichnung getippt",
         [&] { QTest::keyClicks(evskConfig("Preisbezeichnungen")->EdPreisbezeichnung(dpKalkVK, 1), QStringLiteral("x")); },
         true},
        // The purchase price shares its stored label with the selling price,
        // whose label, empty, is what is saved.
        {"Register / Einstellungen: Preisbezeichnung EK getippt",
         [&] { QTest::keyClicks(evskConfig("Preisbezeichnungen")->EdPreisbezeichnung(dpEK, 1), QStringLiteral("x")); },
         false},
        {"gespeichert nach Pfeiltaste",
         [&] {
             openFirstPage();
             key(Qt::Key_Right);
             Action("MiSpeichern")->trigger();
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        c.Act();
        ExpectSaveQuestionOnLoad(c.Changes);
    }
}

// The page list's moves change the saved order of the pages, though the list
// tells no view of it: "Laden" asks. Its popup entries answered "Nein" or
// "Abbrechen", or "Ja" with no page marked, change nothing, whatever they
// tell the views: it does not.
TEST_F(UnsavedJourney, PageListMovesCountAndDeclinedPopupEntriesDoNot) {
    StartWithExample();
    const auto pageList = [&] {
        Click("SbInhalt");
        return NamedChild<QTableView>(*window, QStringLiteral("ListInhalt"));
    };
    // The row clicked, as a user marks its page.
    const auto clickRow = [&](int aRow) {
        QTableView *list = pageList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(aRow, 0)).center());
    };
    const auto onRow = [&](int aRow, const char *aButton) {
        return [=, this] {
            clickRow(aRow);
            NamedChild<QPushButton>(*window, QLatin1String(aButton))->click();
        };
    };
    // The entry with the first page marked or none, its question answered
    // aAnswer, its dialog "Abbrechen"; it asked.
    const auto popup = [&](const char *aEntry, bool aMarkFirst, int aAnswer) {
        return [=, this] {
            if (aMarkFirst) clickRow(0);
            else pageList();
            TModalAnswerer<TFormBtStringauswahl> choice([](TFormBtStringauswahl &d) { d.BtnCancel->click(); });
            TModalAnswerer<TFormDesiSeitenNummerieren> numbers([](TFormDesiSeitenNummerieren &d) { d.BtnCancel->click(); });
            TModalAnswerer<QColorDialog> color([](QColorDialog &d) { d.reject(); });
            notifier.QueueAnswer(aAnswer);
            NamedChild<QAction>(*window, QLatin1String(aEntry))->trigger();
            EXPECT_TRUE(choice.Shown() || numbers.Shown() || color.Shown() || !notifier.Messages().isEmpty());
            notifier.Clear();
        };
    };
    const auto declined = [&](const char *aEntry) { return popup(aEntry, true, mrNo); };
    const struct {
        const char *What;
        std::function<void()> Act;
        bool Changes;
    } cases[] = {
        {"erste Seite nach oben", onRow(0, "BtnUp"), false},
        {"o", onRow(1, "BtnUp"), true},
        {"u", onRow(0, "BtnDown"), true},
        {"abs",
         [&] {
             prompts.Numbers = {2};
             onRow(0, "BtnToIndex")();
         },
         true},
        {"ganz nach oben", onRow(1, "BtnToTop"), true},
        {"ganz nach unten", onRow(0, "BtnToBottom"), true},
        {"Druckbar zuweisen: Nein", declined("MiPrintable"), false},
        {"Nicht druckbar zuweisen: Nein", declined("MiNotPrintable"), false},
        {"Rechte Seite zuweisen: Nein", declined("MiRight"), false},
        {"Linke Seite zuweisen: Nein", declined("MiLeft"), false},
        {"Rechts Bildschirmoptimiert zuweisen: Nein", declined("MiScreenRight"), false},
        {"Links Bildschirmoptimiert zuweisen: Nein", declined("MiScreenLeft"), false},
        {"Aufkleber zuweisen: Nein", declined("MiSticker"), false},
        {"Kapitel zuweisen: Abbrechen", declined("MiAssignChapters"), false},
        {"Kapitel Zuweisung entfernen: Abbrechen", declined("MiRemoveChapters"), false},
        {"Seitenvorlage zuweisen: Abbrechen", declined("MiAssignTemplate"), false},
        {"Seiten nummerieren: Abbrechen", declined("MiNumberPages"), false},
        {"Seitenzusatz nummerieren: Abbrechen", declined("MiNumberSuffixes"), false},
        {"Markerfarbe zuweisen: Abbrechen", declined("MiMarkerColor"), false},
        {"Nicht druckbar zuweisen ohne markierte Seite: Ja", popup("MiNotPrintable", false, mrYes), false},
        {"Nicht druckbar zuweisen: Ja", popup("MiNotPrintable", true, mrYes), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        c.Act();
        ExpectSaveQuestionOnLoad(c.Changes);
    }
}
