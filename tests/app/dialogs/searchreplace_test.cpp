// Search and replace over pages, templates and object groups.
#include "app/dialogs/searchreplace.h"
#include "app/pages/pagewindow.h"

#include "pagesfixture.h"
#include "support/changerecorder.h"

#include "designer/colors.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/lineitem.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

namespace {

// Opens the search window on a document with one page and one page template, to which the tests
// add their items. They then call the window's search and replace methods directly, read the
// outcome from the result table and the items, and answer questions through the notifier.
class SearchReplace : public PagesFixture {
protected:
    // The base SetUp has to come first, as root and context are used right after it. If the window
    // does not open, the fatal failure here keeps the test body from running with a null form.
    void SetUp() override {
        PagesFixture::SetUp();
        seite = AddPage(QStringLiteral("Seite1"));
        vorlage = root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage1"));
        form = TFormSucheErsetzen::Execute(context);
        ASSERT_NE(form, nullptr);
    }
    // Creates an item, hands it over to the container and returns a plain pointer for the test's
    // use. The container owns the item, so the pointer must not be deleted and is good only as
    // long as the item stays in there.
    template <class T> T *Add(TCustomVsk6DesiPmxContainer *aContainer, const QString &aName) {
        auto owned = std::make_unique<T>();
        T *item = owned.get();
        aContainer->AddDrawItemX(std::move(owned), aName);
        return item;
    }
    // Reads one column of the result table from top to bottom. Each row must have an item in that
    // column, since the pointer is used unchecked. The tests read column 0 for the kind of
    // container, 2 for the item's name and 3 for the found value.
    QStringList Spalte(int aSpalte) const {
        QStringList texte;
        for (int r = 0; r < form->ListResults->rowCount(); ++r) texte << form->ListResults->item(r, aSpalte)->text();
        return texte;
    }

    // None of these pointers owns its object. The tests that close the window assign form anew.
    TVsk6DesiSeite *seite = nullptr;
    TVsk6DesiSeitenVorlage *vorlage = nullptr;
    TFormSucheErsetzen *form = nullptr;
};

// Follows one search from the bounds to the marked replacement. The items are created in the order
// A, B, C with B on the template, so the expected order A, C, B shows that the results go by
// container, pages before templates.
TEST_F(SearchReplace, LineWidthsFoundInRangeAndOnlyTheMarkedRowsChanged) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Suchen - Ersetzen"));
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("Liniendicke"));
    EXPECT_EQ(form->PageControl1->count(), 7);
    TPmxDrawItem *a = Add<TPmxDILine>(seite, QStringLiteral("A"));
    TPmxDrawItem *b = Add<TPmxDILine>(vorlage, QStringLiteral("B"));
    TPmxDrawItem *c = Add<TPmxDILine>(seite, QStringLiteral("C"));
    TPmxDrawItem *d = Add<TPmxDILine>(seite, QStringLiteral("D"));
    AddRect(seite, QStringLiteral("R")); // no line width
    const QString feld = QStringLiteral("Liniendicke");
    for (TPmxDrawItem *item : {a, b, c}) item->SetFloatField(feld, 0.1);
    // Outside the range searched below, so D must appear in no row and keep its width.
    d->SetFloatField(feld, 0.2);
    form->EdLineWidthFrom->setText(QStringLiteral("0.1"));
    // Both bounds are equal, so the search finds the 0.1 items just if both ends count as part of
    // the range.
    form->EdLineWidthTo->setText(QStringLiteral("0.1"));
    form->SearchLineWidths();
    EXPECT_EQ(Spalte(0), (QStringList{QStringLiteral("Seite"), QStringLiteral("Seite"), QStringLiteral("Vorlage")}));
    EXPECT_EQ(Spalte(2), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(Spalte(3), (QStringList{QStringLiteral("0.1"), QStringLiteral("0.1"), QStringLiteral("0.1")}));
    // Row indices count from 0: rows 1 and 2 are C and B, while A in row 0 stays unmarked and
    // keeps 0.1.
    form->Mark({1, 2});
    form->EdLineWidthNew->SetValue(0.3);
    // Queued beforehand, because the question is asked inside ReplaceLineWidths and needs its
    // answer there.
    notifier.QueueAnswer(mrYes);
    form->ReplaceLineWidths();
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Soll die Liniendicke zugewiesen werden?"));
    EXPECT_DOUBLE_EQ(a->GetFloatField(feld), 0.1);
    EXPECT_DOUBLE_EQ(c->GetFloatField(feld), 0.3);
    EXPECT_DOUBLE_EQ(b->GetFloatField(feld), 0.3);
    EXPECT_DOUBLE_EQ(d->GetFloatField(feld), 0.2);
    // The replacement updates the value column of the changed rows in place; the unmarked row goes
    // on showing its width.
    EXPECT_EQ(Spalte(3), (QStringList{QStringLiteral("0.1"), QStringLiteral("geändert"), QStringLiteral("geändert")}));
    // A change of the bounds clears the results.
    form->EdLineWidthFrom->setText(QStringLiteral("0"));
    EXPECT_TRUE(form->Results().empty());
}

// A replacement declined changes no item and raises nothing.
TEST_F(SearchReplace, ReplacementsDeclinedRaiseNothing) {
    TPmxDrawItem *line = Add<TPmxDILine>(seite, QStringLiteral("L"));
    line->SetFloatField(QStringLiteral("Liniendicke"), 0.1);
    // The search text first: a change of it clears the results.
    form->EdSearchText->setText(QStringLiteral("x"));
    form->EdLineWidthFrom->setText(QStringLiteral("0.1"));
    form->EdLineWidthTo->setText(QStringLiteral("0.1"));
    form->SearchLineWidths();
    form->EdLineWidthNew->SetValue(0.3);
    form->CbReplaceColor->setCurrentText(QStringLiteral("Blau"));
    // This one row from the line width search serves all four replacements below. The search text
    // is filled because an empty one is refused with a notice before any question is asked.
    ASSERT_EQ(form->Results().size(), 1u);
    // Pointers to member functions, so that one loop can run the same check on each replacement of
    // the same form.
    const std::pair<const char *, void (TFormSucheErsetzen::*)()> replacements[] = {
        {"Liniendicke", &TFormSucheErsetzen::ReplaceLineWidths},
        {"Text", &TFormSucheErsetzen::ReplaceTexts},
        {"Farben", &TFormSucheErsetzen::ReplaceColors},
        {"Schriftgröße", &TFormSucheErsetzen::ReplaceFontSizes},
    };
    for (const auto &[what, replace] : replacements) {
        SCOPED_TRACE(what);
        form->Mark({0});
        notifier.QueueAnswer(mrNo);
        // Created anew in each pass, so its list starts empty and holds what this replacement
        // raised.
        const TChangeRecorder raised(context.Changes());
        (form->*replace)();
        // The kind shows that the question was really reached and declined, and that the run did
        // not end earlier in a notice.
        EXPECT_EQ(notifier.Messages().last().Kind, TjxMessageKind::YesNo);
        EXPECT_EQ(raised.Kinds, QList<TVsk6ChangeKinds>());
        EXPECT_DOUBLE_EQ(line->GetFloatField(QStringLiteral("Liniendicke")), 0.1);
    }
}

// Results found but none marked: each replacement says so in a notice and
// asks nothing, changes nothing; after "alle markieren" it asks and replaces.
TEST_F(SearchReplace, ReplacementWithoutAMarkedRowSaysSoInPlaceOfTheQuestion) {
    // The document holds one fitting item for each replacement: a line of width 0.1, a text of 12
    // points containing EK, and a rectangle coloured Rot.
    root->Farbenliste()->FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    root->Farbenliste()->FarbeEinfuegen(QStringLiteral("Blau"))->SetColor(clBlue);
    TPmxDrawItem *line = Add<TPmxDILine>(seite, QStringLiteral("L"));
    line->SetFloatField(QStringLiteral("Liniendicke"), 0.1);
    auto *text = Add<TPmxDIText>(vorlage, QStringLiteral("T"));
    text->SetText(QStringLiteral("Preis EK"));
    text->SetTextHightPT(12);
    TPmxDrawItem *rect = AddRect(seite, QStringLiteral("R"));
    rect->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Rot"));
    // Search fills the result list and enters the new value, Replace is the method under test, and
    // Replaced tells from the item itself whether the value arrived. Question is compared as
    // UTF-8.
    const struct {
        const char *What;
        std::function<void()> Search;
        void (TFormSucheErsetzen::*Replace)();
        const char *Question;
        std::function<bool()> Replaced;
    } rows[] = {
        {"Liniendicke",
         [&] {
             // The bounds go in before the search, since changing them later would clear the
             // results.
             form->EdLineWidthFrom->setText(QStringLiteral("0.1"));
             form->EdLineWidthTo->setText(QStringLiteral("0.1"));
             form->SearchLineWidths();
             form->EdLineWidthNew->SetValue(0.3);
         },
         &TFormSucheErsetzen::ReplaceLineWidths, "Soll die Liniendicke zugewiesen werden?",
         [&] { return line->GetFloatField(QStringLiteral("Liniendicke")) == 0.3; }},
        {"Text",
         [&] {
             // Lower case on purpose: the text holds EK, and the search has to find it regardless
             // of case.
             form->EdSearchText->setText(QStringLiteral("ek"));
             form->SearchTexts();
             form->EdReplaceText->setText(QStringLiteral("VK"));
         },
         &TFormSucheErsetzen::ReplaceTexts, "Sollen der Text ersetzt werden?",
         [&] { return text->text() == QStringLiteral("Preis VK"); }},
        {"Farben",
         [&] {
             // Index 5 is the sixth of the seven tabs. The colours joined the document after the
             // window was opened, so the tab is switched before names are picked from its combo
             // boxes.
             form->PageControl1->setCurrentIndex(5);
             form->CbSearchColor->setCurrentText(QStringLiteral("Rot"));
             form->CbReplaceColor->setCurrentText(QStringLiteral("Blau"));
             form->SearchColors();
         },
         &TFormSucheErsetzen::ReplaceColors, "Sollen die Farben ersetzt werden?",
         [&] { return rect->GetStringField(QStringLiteral("Farbname")) == QStringLiteral("Blau"); }},
        {"Schriftgröße",
         [&] {
             form->SearchFontSize(QStringLiteral("12"));
             // Must follow the search, because SearchFontSize puts the size searched for, here 12,
             // into this field.
             form->EdFontSizeNew->SetValue(14);
         },
         &TFormSucheErsetzen::ReplaceFontSizes, "Soll die Schriftgröße zugewiesen werden?",
         [&] { return text->TextHightPT() == 14; }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.What);
        row.Search();
        ASSERT_EQ(form->Results().size(), 1u);
        // Clears the messages so that index 0 and the count of 1 below refer to this replacement
        // alone.
        notifier.Clear();
        {
            // The block limits the recorder to the attempt without a mark; the later replacement
            // is meant to change something and is not recorded.
            const TChangeRecorder raised(context.Changes());
            (form->*row.Replace)();
            // No answer is queued for this attempt, as a notice needs none. Exactly one message
            // also means that no question follows the notice.
            ASSERT_EQ(notifier.Messages().size(), 1);
            EXPECT_EQ(notifier.Messages()[0].Kind, TjxMessageKind::Info);
            EXPECT_EQ(notifier.Messages()[0].Title, QStringLiteral("Information"));
            EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Es ist kein Eintrag markiert."));
            EXPECT_EQ(raised.Kinds, QList<TVsk6ChangeKinds>());
            EXPECT_FALSE(row.Replaced());
        }
        // Marks through the button rather than Mark, so the click handler is covered too.
        form->BtnMarkAll->click();
        notifier.Clear();
        notifier.QueueAnswer(mrYes);
        (form->*row.Replace)();
        ASSERT_EQ(notifier.Messages().size(), 1);
        EXPECT_EQ(notifier.Messages()[0].Kind, TjxMessageKind::YesNo);
        EXPECT_EQ(notifier.Messages()[0].Text, QString::fromUtf8(row.Question));
        // Read from the item and not from the table, so a row that merely claims to be changed
        // would not pass.
        EXPECT_TRUE(row.Replaced());
    }
}

// The first text holds the search word twice in different case, EK and ek. Both must become VK, so
// the replacement has to go on after its first hit and ignore case as the search does.
TEST_F(SearchReplace, TextsFoundIgnoringCaseAndEveryOccurrenceReplaced) {
    auto *text = Add<TPmxDIText>(seite, QStringLiteral("T"));
    text->SetText(QStringLiteral("Preis EK und ek"));
    auto *andere = Add<TPmxDIText>(seite, QStringLiteral("U"));
    andere->SetText(QStringLiteral("Rabatt"));
    auto *zeilen = Add<TPmxDIStrings>(vorlage, QStringLiteral("Z"));
    // Emptied first, so that the item holds exactly the two lines added here.
    zeilen->Lines().Clear();
    zeilen->Lines().Add(QStringLiteral("erste Zeile"));
    zeilen->Lines().Add(QStringLiteral("Preis EK"));
    form->EdSearchText->setText(QStringLiteral("ek"));
    form->SearchTexts();
    EXPECT_EQ(Spalte(2), (QStringList{QStringLiteral("T"), QStringLiteral("Z")}));
    // For an item of several lines the value column shows the line with the hit, not the whole
    // text: "Preis EK" without "erste Zeile".
    EXPECT_EQ(Spalte(3), (QStringList{QStringLiteral("Preis EK und ek"), QStringLiteral("Preis EK")}));
    form->EdReplaceText->setText(QStringLiteral("VK"));
    // The marks are the table's own selection, so selectAll has the same effect as naming both
    // rows with Mark.
    form->ListResults->selectAll();
    notifier.QueueAnswer(mrYes);
    form->ReplaceTexts();
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Sollen der Text ersetzt werden?"));
    EXPECT_EQ(text->text(), QStringLiteral("Preis VK und VK"));
    // Just the line with the hit is rewritten; the other line and their order stay.
    EXPECT_EQ(zeilen->Lines().ToStringList(), (QStringList{QStringLiteral("erste Zeile"), QStringLiteral("Preis VK")}));
    EXPECT_EQ(andere->text(), QStringLiteral("Rabatt"));
    // An empty search text finds every text item; its replacement is refused
    // with a notice, no question, and nothing changes.
    form->EdSearchText->clear();
    form->SearchTexts();
    // The three text items T, U and Z, including U, which the search for ek had passed over.
    ASSERT_EQ(form->Results().size(), 3u);
    form->ListResults->selectAll();
    notifier.Clear();
    form->ReplaceTexts();
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Kind, TjxMessageKind::Info);
    EXPECT_EQ(notifier.Messages()[0].Text, QStringLiteral("Es ist kein Suchtext eingegeben."));
    EXPECT_EQ(text->text(), QStringLiteral("Preis VK und VK"));
    // The row keeps the found text as its value and is not flagged as changed either.
    EXPECT_EQ(form->Results()[0].Wert, QStringLiteral("Preis VK und VK"));
}

// Two price items with the same lens code, one on a page and one in an object group. The single
// result shows that this search leaves object groups out.
TEST_F(SearchReplace, FaultyPricesListedWithTheirErrorText) {
    RegisterVsk6DesignerItemClasses();
    auto *preis = Add<TPmxDIVSKData>(seite, QStringLiteral("P"));
    preis->SetGlascode(QStringLiteral("L1"));
    auto *gruppe = root->PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("G"));
    Add<TPmxDIVSKData>(gruppe, QStringLiteral("Q"))->SetGlascode(QStringLiteral("L1"));
    form->SearchFaultyPrices();
    ASSERT_EQ(form->Results().size(), 1u); // pages only
    EXPECT_EQ(form->Results()[0].DrawItem, preis);
    // The lens has no price for the item's groups.
    EXPECT_EQ(form->Results()[0].Wert, QStringLiteral("Glaspreis "));
}

// Covers fonts and font sizes on a page and a template, neither opened in a window by this test.
// The sizes 12 and 9 keep the two items apart while they share the font name.
TEST_F(SearchReplace, FontReplacedOnPagesWithoutAnOpenWindowAndFontSizes) {
    auto *t1 = Add<TPmxDIText>(seite, QStringLiteral("T1"));
    t1->SetFontName(QStringLiteral("Liberation Serif"));
    t1->SetTextHightPT(12);
    auto *t2 = Add<TPmxDIText>(vorlage, QStringLiteral("T2"));
    t2->SetFontName(QStringLiteral("Liberation Serif"));
    t2->SetTextHightPT(9);
    // Called explicitly, since the items were added after the window had been opened.
    form->FillFontLists();
    ASSERT_FALSE(form->LbUsedFonts->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly).isEmpty());
    // Spelled in lower case, so that finding both items shows the font name is compared without
    // regard to case.
    form->SearchFont(QStringLiteral("liberation serif"));
    EXPECT_EQ(form->Results().size(), 2u);
    form->FillFontSizes();
    ASSERT_EQ(form->LbUsedFontSizes->count(), 2);
    form->SearchFontSize(QStringLiteral("12"));
    ASSERT_EQ(form->Results().size(), 1u);
    // The search copies its size into the field for the new size, so a new value has to be entered
    // after searching.
    EXPECT_EQ(form->EdFontSizeNew->value(), 12);
    // The search leaves its row unmarked, so this attempt ends in the notice; the same call
    // succeeds once the row is marked.
    form->ReplaceFontSizes();
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Es ist kein Eintrag markiert."));
    form->Mark({0});
    form->EdFontSizeNew->SetValue(14);
    notifier.QueueAnswer(mrYes);
    form->ReplaceFontSizes();
    EXPECT_DOUBLE_EQ(t1->TextHightPT(), 14);
    EXPECT_DOUBLE_EQ(t2->TextHightPT(), 9);
    // Unlike the line widths, the size column keeps the old value in front of the note.
    EXPECT_EQ(Spalte(3), QStringList{QStringLiteral("12 -> geändert")});

    // The list was checked above to contain this name, so first() has an element to return.
    form->LbUsedFonts->setCurrentItem(
        form->LbUsedFonts->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly).first());
    // Replaced by an installed font other than the used one, whichever this machine has.
    QListWidgetItem *ersatz = nullptr;
    // Ends at the first font with another name; ersatz stays null if there is none.
    for (int i = 0; i < form->LbScreenFonts->count() && !ersatz; ++i)
        if (form->LbScreenFonts->item(i)->text() != QStringLiteral("Liberation Serif")) ersatz = form->LbScreenFonts->item(i);
    // Skipping leaves the test here, after the checks of searching and font sizes have run.
    if (!ersatz) GTEST_SKIP() << "no installed font besides Liberation Serif to replace it with";
    // Copied before the replacement, so the comparison does not depend on the list item still
    // existing afterwards.
    const QString neu = ersatz->text();
    form->LbScreenFonts->setCurrentItem(ersatz);
    // Works from the fonts selected in the two lists, not from the results: the result list held
    // just T1 by now, yet T2 on the template gets the new font as well. No answer is queued for
    // it.
    form->ReplaceFont();
    EXPECT_EQ(t1->FontName(), neu);
    EXPECT_EQ(t2->FontName(), neu);
}

// A family of several foundries: listed once by its plain name, not missing
// where the document names it so, and written so by the replacement.
TEST_F(SearchReplace, FontListsNameAFamilyOfSeveralFoundriesOnce) {
    // An empty name means that this machine has no such family, and the test is skipped.
    const QString family = FamilyOfSeveralFoundries();
    if (family.isEmpty()) GTEST_SKIP() << "no installed font family comes from several foundries";
    auto *benannt = Add<TPmxDIText>(seite, QStringLiteral("T1"));
    benannt->SetFontName(family);
    auto *ersetzt = Add<TPmxDIText>(vorlage, QStringLiteral("T2"));
    // A name taken to be absent on the machine, so that the list of missing fonts has exactly one
    // entry to show.
    ersetzt->SetFontName(QStringLiteral("Nicht Installiert"));
    form->FillFontLists();
    QStringList bildschirm;
    for (int i = 0; i < form->LbScreenFonts->count(); ++i) bildschirm << form->LbScreenFonts->item(i)->text();
    ASSERT_EQ(bildschirm.count(family), 1);
    // Qt writes a family of several foundries as the name followed by the foundry in square
    // brackets. The list must not carry these forms beside the plain name.
    for (const QString &name : bildschirm)
        EXPECT_FALSE(name.startsWith(family + QStringLiteral(" ["))) << name.toStdString();
    QStringList fehlend;
    for (int i = 0; i < form->LbMissingFonts->count(); ++i) fehlend << form->LbMissingFonts->item(i)->text();
    // Comparing the whole list also shows that the plain family name used by the first item is not
    // taken for a missing font.
    ASSERT_EQ(fehlend, QStringList{QStringLiteral("Nicht Installiert")});

    form->LbUsedFonts->setCurrentItem(
        form->LbUsedFonts->findItems(QStringLiteral("Nicht Installiert"), Qt::MatchExactly).first());
    // The name was checked to occur exactly once, so first() is the one entry.
    form->LbScreenFonts->setCurrentItem(form->LbScreenFonts->findItems(family, Qt::MatchExactly).first());
    form->ReplaceFont();
    EXPECT_EQ(ersetzt->FontName(), family);
}

// The item on the page uses Rot for both its colour and its border colour, the one on the template
// for its colour alone. An item yields one row however many of its colour names match, and a
// replacement on that row changes both names.
TEST_F(SearchReplace, ColorNamesFoundAndReplacedOnTheMarkedRowsAndOpeningAPage) {
    TVsk6DesignerFarbenliste &farben = *root->Farbenliste();
    farben.FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    farben.FarbeEinfuegen(QStringLiteral("Blau"))->SetColor(clBlue);
    TPmxDrawItem *a = AddRect(seite, QStringLiteral("A"));
    TPmxDrawItem *b = AddRect(vorlage, QStringLiteral("B"));
    a->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Rot"));
    a->SetStringField(QStringLiteral("Randfarbname"), QStringLiteral("Rot"));
    b->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Rot"));
    form->PageControl1->setCurrentIndex(5);
    // The two colours entered above have to be offered by now; setCurrentText would otherwise find
    // nothing to select.
    ASSERT_EQ(form->CbSearchColor->count(), 2);
    form->CbSearchColor->setCurrentText(QStringLiteral("Rot"));
    form->CbReplaceColor->setCurrentText(QStringLiteral("Blau"));
    form->SearchColors();
    EXPECT_EQ(Spalte(3), (QStringList{QStringLiteral("Farbe: Rot / Randfarbe: Rot"), QStringLiteral("Farbe: Rot")}));
    // Row 0 is A, as pages come before templates. B has the same colour name but is not marked, so
    // it must keep Rot.
    form->Mark({0});
    notifier.QueueAnswer(mrYes);
    form->ReplaceColors();
    EXPECT_EQ(a->GetStringField(QStringLiteral("Farbname")), QStringLiteral("Blau"));
    EXPECT_EQ(a->GetStringField(QStringLiteral("Randfarbname")), QStringLiteral("Blau"));
    EXPECT_EQ(b->GetStringField(QStringLiteral("Farbname")), QStringLiteral("Rot"));

    // The row leads back to the page holding A, and that page must have a window afterwards.
    form->OpenResult(0);
    TFormDesiSeite *fenster = TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(context, seite);
    ASSERT_NE(fenster, nullptr);
}

TEST_F(SearchReplace, ColorNamesAssignedFromColorValues) {
    root->Farbenliste()->FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    TPmxDrawItem *a = AddRect(seite, QStringLiteral("A"));
    // The colour value is set and the name emptied after it, so the name Rot can only be derived
    // by matching the value with the colour list.
    a->SetColorField(QStringLiteral("Farbe"), clRed);
    a->SetStringField(QStringLiteral("Farbname"), QString());
    // Answers the question at the start; the last message is then the closing notice.
    notifier.QueueAnswer(mrYes);
    form->AssignColorNames();
    EXPECT_EQ(a->GetStringField(QStringLiteral("Farbname")), QStringLiteral("Rot"));
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Fertig"));
    // A null container raises an exception instead of giving an empty type name.
    EXPECT_THROW(TFormSucheErsetzen::SeitenTypNameFromContainer(nullptr), Exception);
}

TEST_F(SearchReplace, OpensAtItsOwnSize) {
    form->SubWindow()->close();
    // Lets the closed window's deletion take place before a new one is requested. The pointer from
    // SetUp must not be used between here and the assignment below.
    ProcessDeletes();
    // Larger than the expected 620 by 505, so the area does not force the window into a smaller
    // size.
    main->Area.resize(900, 650);
    main->Area.show();
    form = TFormSucheErsetzen::Execute(context);
    ASSERT_NE(form->SubWindow(), nullptr);
    EXPECT_EQ(form->size(), QSize(620, 505));
}

// At the opening size, with more results than fit (a vertical scroll bar), the
// found values are seen without scrolling sideways: the "Wert" column starts
// inside the list's visible part with room for its text.
TEST_F(SearchReplace, FoundValuesVisibleAtTheOpeningSize) {
    form->SubWindow()->close();
    ProcessDeletes();
    // Forty texts from "Preis 0,00 EUR" to "Preis 39,00 EUR", enough rows to make the vertical
    // scroll bar take its share of the width.
    for (int i = 0; i < 40; ++i)
        Add<TPmxDIText>(seite, QStringLiteral("Text%1").arg(i))->SetText(QStringLiteral("Preis %1,00 EUR").arg(i));
    main->Area.resize(900, 650);
    main->Area.show();
    form = TFormSucheErsetzen::Execute(context);
    form->EdSearchText->setText(QStringLiteral("preis"));
    form->SearchTexts();
    // Lets pending layout work finish before positions and scroll bars are measured.
    QApplication::processEvents();
    ASSERT_EQ(form->size(), QSize(620, 505));
    ASSERT_EQ(form->Results().size(), 40u);
    const QTableWidget &list = *form->ListResults;
    // Ties the fixed column number 3 used below to its heading.
    ASSERT_EQ(list.horizontalHeaderItem(3)->text(), QStringLiteral("Wert"));
    EXPECT_TRUE(list.verticalScrollBar()->isVisible());
    // Position of the column's left edge relative to the visible part; it would be negative if the
    // column were scrolled off to the left.
    const int left = list.columnViewportPosition(3);
    EXPECT_GE(left, 0);
    // Asks for at least 150 pixels between the column's start and the right edge of the visible
    // part, which already excludes the scroll bar.
    EXPECT_LE(left + 150, list.viewport()->width()) << "Wert starts at " << left;
    // A maximum of 0 means there is nothing to scroll sideways, so the columns together fit the
    // visible width.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

} // namespace
