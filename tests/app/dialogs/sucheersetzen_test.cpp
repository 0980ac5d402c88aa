// Search and replace over pages, templates and object groups.
#include "app/dialogs/sucheersetzen.h"
#include "app/pages/formdesiseite.h"

#include "pagesfixture.h"

#include "designer/colours.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/lineitem.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Each test starts from one page, one page template and the search window opened on them. The
// three pointers are only borrowed, so a test must not delete what they point to.
class SucheErsetzen : public PagesFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because AddPage and root are used right after it.
        PagesFixture::SetUp();
        seite = AddPage(QStringLiteral("Seite1"));
        vorlage = root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage1"));
        form = TFormSucheErsetzen::Execute();
        // A fatal failure in SetUp keeps the test body from running, so the tests use form without
        // checking it again.
        ASSERT_NE(form, nullptr);
    }
    // The raw pointer is taken before the move, as owned is null afterwards. Pages, templates and
    // object groups can all be passed, since the parameter is their common container type.
    template <class T> T *Add(TCustomVsk6DesiPmxContainer *aContainer, const QString &aName) {
        auto owned = std::make_unique<T>();
        T *item = owned.get();
        aContainer->AddDrawItemX(std::move(owned), aName);
        return item;
    }
    // Reads one column of the result table from top to bottom. Each row must hold an item in that
    // column, as the text is read through the pointer without a check. The tests use column 0 for
    // the kind of container, 2 for the item's name and 3 for the value found.
    QStringList Spalte(int aSpalte) const {
        QStringList texte;
        for (int r = 0; r < form->ListErgebnisse->rowCount(); ++r) texte << form->ListErgebnisse->item(r, aSpalte)->text();
        return texte;
    }

    TVsk6DesiSeite *seite = nullptr;
    TVsk6DesiSeitenVorlage *vorlage = nullptr;
    TFormSucheErsetzen *form = nullptr;
};

TEST_F(SucheErsetzen, LineWidthsFoundInRangeAndOnlyTheMarkedRowsChanged) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Suchen - Ersetzen"));
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("Liniendicke"));
    EXPECT_EQ(form->PageControl1->count(), 7);
    // B is added between A and C but lies on the template. The expected order A, C, B therefore
    // shows that results are grouped by container, pages first, and not listed in the order of
    // creation.
    TPmxDrawItem *a = Add<TPmxDILine>(seite, QStringLiteral("A"));
    TPmxDrawItem *b = Add<TPmxDILine>(vorlage, QStringLiteral("B"));
    TPmxDrawItem *c = Add<TPmxDILine>(seite, QStringLiteral("C"));
    TPmxDrawItem *d = Add<TPmxDILine>(seite, QStringLiteral("D"));
    AddRect(seite, QStringLiteral("R")); // no line width
    const QString feld = QStringLiteral("Liniendicke");
    for (TPmxDrawItem *item : {a, b, c}) item->SetFloatField(feld, 0.1);
    d->SetFloatField(feld, 0.2);
    // Both bounds are 0.1 and the items with 0.1 are still expected, so the range includes its
    // ends. D with 0.2 falls outside.
    form->EdLiniendickeVon->setText(QStringLiteral("0.1"));
    form->EdLiniendickeBis->setText(QStringLiteral("0.1"));
    form->LiniendickeSuchen();
    EXPECT_EQ(Spalte(0), (QStringList{QStringLiteral("Seite"), QStringLiteral("Seite"), QStringLiteral("Vorlage")}));
    EXPECT_EQ(Spalte(2), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(Spalte(3), (QStringList{QStringLiteral("0.1"), QStringLiteral("0.1"), QStringLiteral("0.1")}));
    // Rows 1 and 2 are C and B. Row 0, item A, was found too but stays unmarked and must keep 0.1.
    form->Markieren({1, 2});
    form->EdLiniendickeNeu->SetValue(0.3);
    // The answer is queued before the call, because the replacement asks its question while it
    // runs.
    notifier.QueueAnswer(mrYes);
    form->LiniendickeErsetzen();
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Soll die Liniendicke zugewiesen werden?"));
    EXPECT_DOUBLE_EQ(a->GetFloatField(feld), 0.1);
    EXPECT_DOUBLE_EQ(c->GetFloatField(feld), 0.3);
    EXPECT_DOUBLE_EQ(b->GetFloatField(feld), 0.3);
    EXPECT_DOUBLE_EQ(d->GetFloatField(feld), 0.2);
    // The rows stay in the list after the replacement; only the value column of the changed ones
    // turns into "geändert".
    EXPECT_EQ(Spalte(3), (QStringList{QStringLiteral("0.1"), QStringLiteral("geändert"), QStringLiteral("geändert")}));
    // A change of the bounds clears the results.
    form->EdLiniendickeVon->setText(QStringLiteral("0"));
    EXPECT_TRUE(form->Ergebnisse().empty());
}

TEST_F(SucheErsetzen, TextsFoundIgnoringCaseAndEveryOccurrenceReplaced) {
    auto *text = Add<TPmxDIText>(seite, QStringLiteral("T"));
    text->SetText(QStringLiteral("Preis EK und ek"));
    auto *andere = Add<TPmxDIText>(seite, QStringLiteral("U"));
    andere->SetText(QStringLiteral("Rabatt"));
    auto *zeilen = Add<TPmxDIStrings>(vorlage, QStringLiteral("Z"));
    // Emptied first, so that the item holds exactly the two lines added here, whatever a new item
    // starts with.
    zeilen->Lines().Clear();
    zeilen->Lines().Add(QStringLiteral("erste Zeile"));
    zeilen->Lines().Add(QStringLiteral("Preis EK"));
    form->EdSuchtext->setText(QStringLiteral("ek"));
    form->TextSuchen();
    EXPECT_EQ(Spalte(2), (QStringList{QStringLiteral("T"), QStringLiteral("Z")}));
    // For an item of several lines the value is the line that matched, "Preis EK", and not the
    // whole text.
    EXPECT_EQ(Spalte(3), (QStringList{QStringLiteral("Preis EK und ek"), QStringLiteral("Preis EK")}));
    form->EdErsetzentext->setText(QStringLiteral("VK"));
    form->ListErgebnisse->selectAll();
    notifier.QueueAnswer(mrYes);
    form->TextErsetzen();
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Sollen der Text ersetzt werden?"));
    // Both spellings are replaced in one go: "EK" and "ek" each become "VK", while the rest of the
    // text keeps its case.
    EXPECT_EQ(text->text(), QStringLiteral("Preis VK und VK"));
    EXPECT_EQ(zeilen->Lines().ToStringList(), (QStringList{QStringLiteral("erste Zeile"), QStringLiteral("Preis VK")}));
    EXPECT_EQ(andere->text(), QStringLiteral("Rabatt"));
    // No answers "No": nothing changes.
    form->TextSuchen();
    // The search text is still "ek", and the replaced texts now contain only "VK", so the same
    // search comes back empty.
    EXPECT_TRUE(form->Ergebnisse().empty());
}

TEST_F(SucheErsetzen, FaultyPricesListedWithTheirErrorText) {
    RegisterVsk6DesignerItemClasses();
    auto *preis = Add<TPmxDIVSKData>(seite, QStringLiteral("P"));
    preis->SetGlascode(QStringLiteral("L1"));
    // The group's item gets the same glass code as the one on the page. It would turn up as a
    // second result if groups were searched.
    auto *gruppe = root->PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("G"));
    Add<TPmxDIVSKData>(gruppe, QStringLiteral("Q"))->SetGlascode(QStringLiteral("L1"));
    form->FehlerhaftePreiseSuchen();
    ASSERT_EQ(form->Ergebnisse().size(), 1u); // pages only
    EXPECT_EQ(form->Ergebnisse()[0].DrawItem, preis);
    QString fehler;
    // The expected value is taken from PreisOK itself, so the test holds whether or not a price is
    // found: "0.00" for a good price, otherwise the error text.
    const bool ok = preis->PreisOK(fehler);
    EXPECT_EQ(form->Ergebnisse()[0].Wert, ok ? QStringLiteral("0.00") : fehler);
    EXPECT_FALSE(form->Ergebnisse()[0].Wert.isEmpty());
}

TEST_F(SucheErsetzen, FontReplacedOnPagesWithoutAnOpenWindowAndFontSizes) {
    auto *t1 = Add<TPmxDIText>(seite, QStringLiteral("T1"));
    t1->SetFontName(QStringLiteral("Liberation Serif"));
    t1->SetTextHightPT(12);
    auto *t2 = Add<TPmxDIText>(vorlage, QStringLiteral("T2"));
    t2->SetFontName(QStringLiteral("Liberation Serif"));
    t2->SetTextHightPT(9);
    form->SchriftenSuchen();
    ASSERT_FALSE(form->LbVerwendeteSchriften->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly).isEmpty());
    // Written in lower case on purpose: the search by font name must still find both items, one on
    // the page and one on the template.
    form->SchriftSuchen(QStringLiteral("liberation serif"));
    EXPECT_EQ(form->Ergebnisse().size(), 2u);
    form->LbVerwendeteSchriften->setCurrentItem(
        form->LbVerwendeteSchriften->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly).first());
    const QList<QListWidgetItem *> sans = form->LbSchriften->findItems(QStringLiteral("Liberation Sans"), Qt::MatchExactly);
    // The replacement font must be offered on the machine that runs the test. Without this check
    // first() would be called on an empty list.
    ASSERT_FALSE(sans.isEmpty());
    form->LbSchriften->setCurrentItem(sans.first());
    // No row is marked and no answer queued here, unlike with the sizes below; the two selected
    // list entries, old font and new font, are enough.
    form->SchriftErsetzen();
    EXPECT_EQ(t1->FontName(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(t2->FontName(), QStringLiteral("Liberation Sans"));

    form->SchriftgroessenSuchen();
    // Two items with 12 and 9 points give two different sizes.
    ASSERT_EQ(form->LbVerwendeteSchriftgroessen->count(), 2);
    form->SchriftgroesseSuchen(QStringLiteral("12"));
    ASSERT_EQ(form->Ergebnisse().size(), 1u);
    // Searching for a size also puts it into the edit for the new size, as the starting value.
    EXPECT_EQ(form->EdSchriftgroesseNeu->value(), 12);
    // Nothing is marked yet, so this call must end with the message and change no size.
    form->SchriftgroesseErsetzen();
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Es ist kein Eintrag markiert."));
    form->Markieren({0});
    form->EdSchriftgroesseNeu->SetValue(14);
    notifier.QueueAnswer(mrYes);
    form->SchriftgroesseErsetzen();
    EXPECT_DOUBLE_EQ(t1->TextHightPT(), 14);
    EXPECT_DOUBLE_EQ(t2->TextHightPT(), 9);
    // The value column keeps the old size in front of the mark, unlike the line widths, which show
    // "geändert" alone.
    EXPECT_EQ(Spalte(3), QStringList{QStringLiteral("12 -> geändert")});
}

TEST_F(SucheErsetzen, ColourNamesFoundAndReplacedOnTheMarkedRowsAndOpeningAPage) {
    TVsk6DesignerFarbenliste &farben = *root->Farbenliste();
    farben.FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    farben.FarbeEinfuegen(QStringLiteral("Blau"))->SetColor(clBlue);
    TPmxDrawItem *a = AddRect(seite, QStringLiteral("A"));
    TPmxDrawItem *b = AddRect(vorlage, QStringLiteral("B"));
    a->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Rot"));
    a->SetStringField(QStringLiteral("Randfarbname"), QStringLiteral("Rot"));
    b->SetStringField(QStringLiteral("Farbname"), QStringLiteral("Rot"));
    // The colours were added after SetUp had opened the window. The boxes are read only after the
    // change to this tab, and must then offer exactly the two colours.
    form->PageControl1->setCurrentIndex(5);
    ASSERT_EQ(form->CbSuchfarbe->count(), 2);
    form->CbSuchfarbe->setCurrentText(QStringLiteral("Rot"));
    form->CbErsetzfarbe->setCurrentText(QStringLiteral("Blau"));
    form->FarbenSuchen();
    // An item gives one row even if both its colour names match; the matches are joined with " /
    // ". B uses the colour only for its area and has one part.
    EXPECT_EQ(Spalte(3), (QStringList{QStringLiteral("Farbe: Rot / Randfarbe: Rot"), QStringLiteral("Farbe: Rot")}));
    form->Markieren({0});
    notifier.QueueAnswer(mrYes);
    form->FarbenErsetzen();
    EXPECT_EQ(a->GetStringField(QStringLiteral("Farbname")), QStringLiteral("Blau"));
    EXPECT_EQ(a->GetStringField(QStringLiteral("Randfarbname")), QStringLiteral("Blau"));
    EXPECT_EQ(b->GetStringField(QStringLiteral("Farbname")), QStringLiteral("Rot"));

    // Row 0 is item A, so the window opened must be that of its page.
    form->ErgebnisOeffnen(0);
    TFormDesiSeite *fenster = TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(seite);
    ASSERT_NE(fenster, nullptr);
}

TEST_F(SucheErsetzen, ColourNamesAssignedFromColourValues) {
    root->Farbenliste()->FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(clRed);
    TPmxDrawItem *a = AddRect(seite, QStringLiteral("A"));
    a->SetColorField(QStringLiteral("Farbe"), clRed);
    // The name is emptied while the colour value stays red, so the name can only come back by
    // looking up the value in the colour list.
    a->SetStringField(QStringLiteral("Farbname"), QString());
    notifier.QueueAnswer(mrYes);
    form->FarbnamenZuweisen();
    EXPECT_EQ(a->GetStringField(QStringLiteral("Farbname")), QStringLiteral("Rot"));
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Fertig"));
    EXPECT_THROW(TFormSucheErsetzen::SeitenTypNameFromContainer(nullptr), Exception);
}

} // namespace
