// The docked property window and the tool panels with the example document:
// a click on a field line selects it and keeps the item, double click and
// Enter edit the field; the window shows the active board's selection and is
// empty without a board, also after a load closed every window; the tool
// panel and the field list follow a price refresh; font sizes read as a user
// reads them. What they show of the selected item after each kind of change:
// an SF6 import (refused and taken), "Preise aktualisieren" and the price
// mode, the price-assignment and price-list-defaults dialogs, a paste, and a
// load (the colour fields).
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/dialogs/pricedialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/pages/pagewindow.h"
#include "app/shell/propertypanels.h"
#include "board/widgets/designboard.h"
#include "board/widgets/iteminputdlgs.h"
#include "board/widgets/propertywindow.h"
#include "designer/colors.h"
#include "designer/pricesettings.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/pmxprocs.h"
#include "support/modalanswerer.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class PropertyJourney : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        file = CopyExample(VskExamples::kDocumentFile);
        StartWithDocument(file);
        properties = Find<TFormPMXProperties>("PMXProperties");
        ASSERT_TRUE(properties);
    }

    template <class T> T *Find(const char *aName) const { return window->findChild<T *>(QLatin1String(aName)); }

    QListWidget *Lines() const { return properties->LbProperties; }
    int RowOf(const QString &aField) const {
        for (int i = 0; i < Lines()->count(); ++i)
            if (Lines()->item(i)->text().section(QLatin1Char('\t'), 0, 0) == aField) return i;
        return -1;
    }
    QString LineOf(const QString &aField) const {
        const int row = RowOf(aField);
        return row < 0 ? QString() : Lines()->item(row)->text();
    }
    // A click on the field's line, as the user chooses it.
    void ClickLine(const QString &aField) {
        const int row = RowOf(aField);
        ASSERT_GE(row, 0) << aField.toStdString();
        Lines()->scrollToItem(Lines()->item(row));
        QTest::mouseClick(Lines()->viewport(), Qt::LeftButton, {},
                          Lines()->visualItemRect(Lines()->item(row)).center());
    }
    QString Position() const { return properties->LabPosition->text(); }
    QString ChosenName() const { return properties->CbDrawItemList->currentText(); }
    // The window shows nothing to choose or edit.
    void ExpectEmpty(const char *aWhen) const {
        EXPECT_EQ(properties->aktivePMXDesignBoard(), nullptr) << aWhen;
        EXPECT_EQ(Lines()->count(), 0) << aWhen;
        EXPECT_EQ(properties->LbQuickselect->count(), 0) << aWhen;
        EXPECT_EQ(properties->CbDrawItemList->count(), 1) << aWhen;
        EXPECT_EQ(ChosenName(), QString()) << aWhen;
        EXPECT_EQ(Position(), QStringLiteral("???")) << aWhen;
    }

    QString file;
    TFormPMXProperties *properties = nullptr;
};

// The first page open: what the panels and the property window show of its
// selected item after a change, and when it is selected afresh.
class ChangeJourney : public PropertyJourney {
protected:
    void SetUp() override {
        PropertyJourney::SetUp();
        page = OpenPage(0);
        ASSERT_TRUE(page);
    }

    QString Text(const char *aControl) const {
        if (auto *box = Find<QComboBox>(aControl)) return box->currentText();
        return Find<QLineEdit>(aControl)->text();
    }
    TPmxDesignBoardModel &Board() const { return page->PMXDesignBoard1->Model(); }
    TPmxDrawItem *Item(const char *aName) const {
        return page->Vsk6DesignerSeite()->DrawItemByName(QLatin1String(aName));
    }
    void ClickItem(const char *aName) { JourneyTest::ClickItem(*page, QLatin1String(aName)); }
    // The property window's value of the field.
    QString Value(const QString &aField) const { return LineOf(aField).section(QLatin1Char('\t'), 1); }

    struct TShown {
        QString Text, Breite, Glas, Zuschlag, LineText, LineBreite, Name, Position;
        bool operator==(const TShown &) const = default;
        friend std::ostream &operator<<(std::ostream &aOut, const TShown &aShown) {
            for (const QString &s : {aShown.Text, aShown.Breite, aShown.Glas, aShown.Zuschlag, aShown.LineText,
                                     aShown.LineBreite, aShown.Name, aShown.Position})
                aOut << '"' << s.toStdString() << "\" ";
            return aOut;
        }
    };
    TShown Shown() const {
        return {Text("EdText"),
                Text("EdBreite"),
                Text("CbGlas"),
                Text("CbZuschlag1"),
                Value(QStringLiteral("Text")),
                Value(QStringLiteral("Rahmen Breite")),
                ChosenName(),
                Position()};
    }
    // What they show of the item when it is selected afresh: another item first.
    TShown ShownAfresh(const char *aName) {
        ClickItem(aName == std::string("Titel") ? "PreisSph00" : "Titel");
        ClickItem(aName);
        return Shown();
    }
    // The item's width as the panels write numbers.
    QString Width(const char *aName) const { return PmxFloatText(Item(aName)->Width().SimpleValue()); }

    TFormDesiSeite *page = nullptr;
};

} // namespace

TEST_F(PropertyJourney, AClickOnAFieldLineSelectsItAndTheValueIsEditedInPlace) {
    TFormDesiSeite *page = OpenPage(0);
    ASSERT_TRUE(page);
    TVsk6DesiSeite &seite = *page->Vsk6DesignerSeite();
    struct Case {
        const char *item, *position, *field, *typed;
        bool enter; // Enter on the line, else a double click
    };
    const Case cases[] = {
        {"PreisSph00", "3/7", "Präfix", "ab ", false}, // a price item
        {"Titel", "1/7", "Text", "Gleitsicht", true},  // a text item
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const QString name = QString::fromUtf8(c.item), field = QString::fromUtf8(c.field);
        ClickItem(*page, name);
        const int lines = Lines()->count();
        ASSERT_GT(lines, 0);
        EXPECT_EQ(ChosenName(), name);
        EXPECT_EQ(Position(), QLatin1String(c.position));

        ClickLine(field);
        EXPECT_EQ(QApplication::focusWidget(), Lines());
        EXPECT_EQ(properties->aktivePMXDesignBoard(), &page->PMXDesignBoard1->Model());
        EXPECT_EQ(Lines()->count(), lines);
        EXPECT_TRUE(properties->SelectedPropertyLine().startsWith(field + QLatin1Char('\t')));
        EXPECT_EQ(ChosenName(), name);
        EXPECT_EQ(Position(), QLatin1String(c.position));

        TModalAnswerer<TFormPMXTextEingabe> answer([&](TFormPMXTextEingabe &d) {
            d.EditText->setText(QString::fromUtf8(c.typed));
            d.BtnOK->click();
        });
        if (c.enter)
            QTest::keyClick(Lines(), Qt::Key_Return);
        else
            QTest::mouseDClick(Lines()->viewport(), Qt::LeftButton, {},
                               Lines()->visualItemRect(Lines()->currentItem()).center());
        EXPECT_TRUE(answer.Shown());
        EXPECT_EQ(seite.DrawItemByName(name)->GetStringField(field), QString::fromUtf8(c.typed));
        // The list still shows the item, the edited line selected with its new value.
        EXPECT_EQ(Lines()->count(), lines);
        EXPECT_EQ(properties->SelectedPropertyLine(), field + QLatin1Char('\t') + QString::fromUtf8(c.typed));
        EXPECT_EQ(Position(), QLatin1String(c.position));
    }
    EXPECT_EQ(Messages(), QStringList());
}

TEST_F(PropertyJourney, TheWindowShowsTheActiveBoardAndIsEmptyWithoutOne) {
    TFormDesiSeite *first = OpenPage(0);
    ASSERT_TRUE(first);
    ClickItem(*first, QStringLiteral("PreisSph00"));
    const QString line = LineOf(QStringLiteral("Text"));
    EXPECT_EQ(line, QStringLiteral("Text\t12.50"));

    // The focus in the tool panel leaves the window as it is.
    QTest::mouseClick(Find<QLineEdit>("EdText"), Qt::LeftButton);
    EXPECT_EQ(LineOf(QStringLiteral("Text")), line);
    EXPECT_EQ(Position(), QStringLiteral("3/7"));

    // The page list is active: no board.
    Find<QToolButton>("SbInhalt")->click();
    ExpectEmpty("page list");

    // The second page: its board's items, nothing selected there yet.
    TFormDesiSeite *second = OpenPage(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(properties->aktivePMXDesignBoard(), &second->PMXDesignBoard1->Model());
    EXPECT_EQ(properties->CbDrawItemList->count(), second->Vsk6DesignerSeite()->DrawItemCount() + 1);
    EXPECT_EQ(Lines()->count(), 0);
    EXPECT_EQ(Position(), QString());

    // Back to the first page through its tab: its selection again.
    auto *tabs = Find<QTabBar>("TabFensterliste");
    int tab = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == first->windowTitle()) tab = i;
    ASSERT_GE(tab, 0);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    EXPECT_EQ(window->MdiArea()->activeSubWindow()->widget(), first);
    EXPECT_EQ(properties->aktivePMXDesignBoard(), &first->PMXDesignBoard1->Model());
    EXPECT_EQ(LineOf(QStringLiteral("Text")), line);
    EXPECT_EQ(ChosenName(), QStringLiteral("PreisSph00"));
    EXPECT_EQ(Position(), QStringLiteral("3/7"));

    // A load closes every window: nothing of the freed pages stays, and the
    // window's lists, buttons and name box reach nothing.
    ClickLine(QStringLiteral("Text"));
    Choose(Action("MiLaden"), file);
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
    ExpectEmpty("after loading");
    QTest::mouseDClick(Lines()->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QTest::keyClick(Lines(), Qt::Key_Return);
    for (QToolButton *b : {properties->SbGanzVorne, properties->SbGanzHinten, properties->SbEinsNachVorne,
                           properties->SbEinsNachHinten})
        b->click();
    Q_EMIT properties->CbDrawItemList->activated(0);
    ExpectEmpty("after using it");
    EXPECT_EQ(Messages(), QStringList());
}

TEST_F(PropertyJourney, ThePanelAndTheFieldListFollowThePriceMode) {
    TFormDesiSeite *page = OpenPage(0);
    ASSERT_TRUE(page);
    ClickItem(*page, QStringLiteral("PreisSph00"));
    ClickLine(QStringLiteral("Text"));
    auto *edText = Find<QLineEdit>("EdText");
    const struct {
        const char *entry, *price;
    } modes[] = {{"MiPreiseVK", "25.00"}, {"MiPreiseEK", "12.50"}, {"MiPreiseVK", "25.00"}};
    for (const auto &m : modes) {
        Action(m.entry)->trigger();
        const QString price = QLatin1String(m.price);
        EXPECT_EQ(page->Vsk6DesignerSeite()->DrawItemByName(QStringLiteral("PreisSph00"))->GetStringField(
                      QStringLiteral("Text")),
                  price)
            << m.entry;
        EXPECT_EQ(edText->text(), price) << m.entry;
        EXPECT_EQ(properties->SelectedPropertyLine(), QStringLiteral("Text\t") + price) << m.entry;
        EXPECT_EQ(Position(), QStringLiteral("3/7")) << m.entry;
    }
    EXPECT_EQ(Messages(), QStringList());
}

TEST_F(PropertyJourney, FontSizesShowTwoDecimalsAndKeepTheirValue) {
    TFormDesiSeite *page = OpenPage(0);
    ASSERT_TRUE(page);
    auto *titel = dynamic_cast<TPmxDIText *>(page->Vsk6DesignerSeite()->DrawItemByName(QStringLiteral("Titel")));
    ASSERT_TRUE(titel);
    const double stored = titel->TextHightPT();
    ASSERT_NE(stored, 12.64);
    ASSERT_NEAR(stored, 12.6406, 1e-4);

    // The tool panel in points, and in centimetres as the other lengths.
    ClickItem(*page, QStringLiteral("Titel"));
    EXPECT_EQ(Find<QLineEdit>("EdSchriftgroesse")->text(), QStringLiteral("12,64"));
    Find<QToolButton>("SbFontCm")->click();
    EXPECT_EQ(Find<QLineEdit>("EdSchriftgroesse")->text(), QStringLiteral("0,5"));
    Find<QToolButton>("SbFontPt")->click();
    EXPECT_EQ(Find<QLineEdit>("EdSchriftgroesse")->text(), QStringLiteral("12,64"));

    // The font list ("Schrift"): every text of the example at 0.5 cm.
    Find<QToolButton>("SbSchrift")->click();
    auto *fonts = Find<QTableWidget>("ListSchriften");
    ASSERT_TRUE(fonts);
    ASSERT_GT(fonts->rowCount(), 0);
    for (int row = 0; row < fonts->rowCount(); ++row)
        EXPECT_EQ(fonts->item(row, 2)->text(), QStringLiteral("12.64")) << fonts->item(row, 0)->text().toStdString();

    // "Suchen - Ersetzen", tab "Schriftgröße": one size, and choosing it finds every text.
    Action("MiSuchenErsetzen")->trigger();
    auto *search = window->findChild<TFormSucheErsetzen *>();
    ASSERT_TRUE(search);
    search->BtnFontSizesSearch->click();
    ASSERT_EQ(search->LbUsedFontSizes->count(), 1);
    QListWidgetItem *size = search->LbUsedFontSizes->item(0);
    EXPECT_EQ(size->text(), QStringLiteral("12.64"));
    Q_EMIT search->LbUsedFontSizes->itemClicked(size);
    EXPECT_EQ(int(search->Results().size()), fonts->rowCount());

    EXPECT_EQ(titel->TextHightPT(), stored);
    EXPECT_EQ(Messages(), QStringList());
}

// Refused or taken, an import leaves the selected item's lens and surcharge in their boxes.
TEST_F(ChangeJourney, Sf6ImportKeepsTheSelectedItemsLensInThePanel) {
    const QString katalog = CopyExample(VskExamples::kCatalogueFile);
    const QString damaged = CutCopy(katalog, QStringLiteral("kaputt.zip"), 600);
    ClickItem("PreisSph00X");
    const TShown before = Shown();
    ASSERT_EQ(before.Glas, QString::fromUtf8("Einstärken 1.5"));
    ASSERT_FALSE(before.Zuschlag.isEmpty());

    Choose(Action("MiImportSf6Datei"), damaged);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Shown(), before) << "refused";
    Choose(Action("MiImportSf6Datei"), katalog);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Shown(), before) << "imported";
    EXPECT_EQ(ShownAfresh("PreisSph00X"), before);
}

// A price refresh, the price mode and the price dialogs change the texts:
// the panels and the property window show the new text and the width the
// item has with it, as when the item is selected afresh.
TEST_F(ChangeJourney, PriceChangesShowTheNewTextAndItsWidth) {
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *text;
    };
    const Case cases[] = {
        {"VK", [&] { Action("MiPreiseVK")->trigger(); }, "41.00"},
        {"Preise aktualisieren",
         [&] {
             context->Root().EvskPreset()->SetNachkommastellen(1);
             Find<QToolButton>("SbPreiseAktualisieren")->click();
         },
         "41.0"},
        {"Preislistenvorgaben",
         [&] {
             TModalAnswerer<TFormDesiPreislistenvorgabenDialog> answer([](TFormDesiPreislistenvorgabenDialog &d) {
                 d.EdNachkommastellen->SetValue(3);
                 d.BtnOK->click();
             });
             Action("MiPreislistenvorgaben")->trigger();
             EXPECT_TRUE(answer.Shown());
         },
         "41.000"},
        {"Preiszuordnung",
         [&] {
             TModalAnswerer<TFormPreiszuordnung> answer([](TFormPreiszuordnung &d) {
                 // VK shows the purchase price.
                 d.CbPrice[0][2]->setCurrentIndex(d.CbPrice[0][0]->currentIndex());
                 d.BtnOK->click();
             });
             Action("MiPreiszuordnung")->trigger();
             EXPECT_TRUE(answer.Shown());
         },
         "20.500"},
    };
    ClickItem("PreisSph00X");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ASSERT_EQ(Item("PreisSph00X")->GetStringField(QStringLiteral("Text")), QLatin1String(c.text));
        const TShown shown = Shown();
        EXPECT_EQ(shown.Text, QLatin1String(c.text));
        EXPECT_EQ(shown.LineText, QLatin1String(c.text));
        EXPECT_EQ(shown.Breite, Width("PreisSph00X"));
        EXPECT_EQ(shown.LineBreite, shown.Breite);
        EXPECT_EQ(shown.Name, QStringLiteral("PreisSph00X"));
        EXPECT_EQ(ShownAfresh("PreisSph00X"), shown);
    }
    EXPECT_EQ(Messages(), QStringList());
}

// A width typed into "B" for a right-aligned price that sizes itself: the
// price stays in its column (its right edge where it was), "B" and the
// property window show the width it has, Shift with an arrow key does not
// widen it either, and "Rück" takes back the move made before, as after any
// other edit.
TEST_F(ChangeJourney, TypedWidthOfAPriceThatSizesItselfKeepsItInItsColumn) {
    ClickItem("PreisSph00");
    auto *price = dynamic_cast<TPmxDIText *>(Item("PreisSph00"));
    ASSERT_TRUE(price);
    ASSERT_EQ(price->Alignment(), TAlignment::taRightJustify);
    ASSERT_TRUE(price->AutoSize());
    const double right = price->Right().SimpleValue();
    const double width = price->Width().SimpleValue();
    QTest::keyClick(page->PMXDesignBoard1, Qt::Key_Right);
    const double moved = price->Right().SimpleValue();
    ASSERT_NEAR(moved, right + TPmxDesignBoardModel::kKeyStep, 1e-9);

    auto *breite = Find<QLineEdit>("EdBreite");
    breite->selectAll();
    QTest::keyClicks(breite, QStringLiteral("3"));
    EXPECT_NEAR(price->Right().SimpleValue(), moved, 1e-9);
    EXPECT_NEAR(price->Width().SimpleValue(), width, 1e-9);
    EXPECT_EQ(breite->text(), Width("PreisSph00"));
    EXPECT_EQ(Shown().LineBreite, Width("PreisSph00"));
    // Nor does Shift with an arrow key widen it.
    QTest::keyClick(page->PMXDesignBoard1, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(price->Right().SimpleValue(), moved, 1e-9);
    EXPECT_NEAR(price->Width().SimpleValue(), width, 1e-9);

    // The undo list keeps thousandths of a centimetre.
    Click("SbRueck");
    EXPECT_NEAR(price->Right().SimpleValue(), right, 0.0005);
    EXPECT_NEAR(price->Width().SimpleValue(), width, 1e-9);
    EXPECT_EQ(Messages(), QStringList());
}

// "Einfügen": the pasted item is selected, and the item-name box and the
// counter show it.
TEST_F(ChangeJourney, PasteShowsThePastedItemInThePropertyWindow) {
    ClickItem("PreisSph00");
    ASSERT_EQ(Shown().Position, QStringLiteral("3/7"));
    Click("SbCopy");
    Click("SbPaste");
    const TPmxDrawItem *pasted = Board().GetSelectedDrawitem();
    ASSERT_TRUE(pasted);
    EXPECT_NE(pasted, Item("PreisSph00"));
    const TShown shown = Shown();
    EXPECT_EQ(shown.Name, pasted->Name());
    EXPECT_EQ(shown.Position, QStringLiteral("8/8"));
    EXPECT_EQ(shown.Text, QStringLiteral("12.50"));
    EXPECT_EQ(shown.Glas, QString::fromUtf8("Einstärken 1.5"));
    EXPECT_EQ(Messages(), QStringList());
}

// Without a board the price-list panel shows nothing, neither the last item's
// values nor its lens's diameters and groups.
TEST_F(ChangeJourney, LoadEmptiesThePriceListPanel) {
    ClickItem("PreisSph00X");
    ASSERT_EQ(Text("CbGlas"), QString::fromUtf8("Einstärken 1.5"));
    ASSERT_GT(Find<QComboBox>("CbSph")->count(), 0);
    Choose(Action("MiLaden"), file);
    for (const TVsk6PriceListField &row : TVsk6PriceListPanel::Fields()) {
        EXPECT_EQ(Text(row.Name), QString()) << row.Name;
        if (Vsk6DependsOnLens(row.Choices)) { EXPECT_EQ(Find<QComboBox>(row.Name)->count(), 0) << row.Name; }
    }
    EXPECT_EQ(Messages(), QStringList());
}

// A load fills the colour fields with the loaded document's colours.
TEST_F(ChangeJourney, LoadShowsTheDocumentsColors) {
    const auto fields = [this] {
        return Find<QFrame>("PanelFarbe1")->toolTip() + QLatin1Char('|') + Find<QFrame>("PanelFarbe2")->toolTip();
    };
    ASSERT_EQ(fields(), QStringLiteral("Firmenblau|"));
    context->Root().Farbenliste()->FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(0x0000FF);
    const QString colored = Path(QStringLiteral("farbig.jxg"));
    Choose(Action("MiSpeichernUnter"), colored);
    Choose(Action("MiLaden"), file);
    EXPECT_EQ(fields(), QStringLiteral("Firmenblau|"));
    Choose(Action("MiLaden"), colored);
    EXPECT_EQ(fields(), QStringLiteral("Firmenblau|Rot"));
    EXPECT_EQ(Messages(), QStringList());
}

// The style and alignment buttons show a selected text item's style and
// alignment; without one (nothing selected, a window without a board
// active) they are up and disabled.
TEST_F(ChangeJourney, StyleAndAlignmentButtonsAreUpAndDisabledWithoutASelectedTextItem) {
    const char *buttons[] = {"SbFett", "SbKursiv", "SbUnterstrichen", "SbAlignL", "SbAlignZ", "SbAlignR"};
    const auto downAndEnabled = [&] {
        QStringList down;
        for (const char *name : buttons) {
            const QToolButton *button = Find<QToolButton>(name);
            down << QLatin1String(name) + (button->isChecked() ? QStringLiteral(" down") : QStringLiteral(" up")) +
                        (button->isEnabled() ? QString() : QStringLiteral(" disabled"));
        }
        return down.join(QStringLiteral(", ")).toStdString();
    };
    const std::string titelShown = "SbFett down, SbKursiv up, SbUnterstrichen up, SbAlignL down, SbAlignZ up, SbAlignR up";
    const std::string none = "SbFett up disabled, SbKursiv up disabled, SbUnterstrichen up disabled, "
                             "SbAlignL up disabled, SbAlignZ up disabled, SbAlignR up disabled";
    ClickItem("Titel");
    Click("SbFett");
    Click("SbAlignL");
    ASSERT_EQ(downAndEnabled(), titelShown);

    const std::pair<const char *, std::function<void()>> cases[] = {
        {"nothing selected",
         [&] {
             QTest::mouseClick(page->PMXDesignBoard1, Qt::LeftButton, {},
                               QPoint(Board().CmToBoardX(15), Board().CmToBoardY(15)));
         }},
        {"search window", [&] { Action("MiSuchenErsetzen")->trigger(); }},
    };
    for (const auto &[what, leave] : cases) {
        leave();
        ASSERT_EQ(Board().SelectedCount() == 0, std::string(what) == "nothing selected") << what;
        EXPECT_EQ(downAndEnabled(), none) << what;
        // The item selected again: its values.
        window->MdiArea()->setActiveSubWindow(page->SubWindow());
        ClickItem("Titel");
        EXPECT_EQ(downAndEnabled(), titelShown) << what;
    }
    EXPECT_EQ(Messages(), QStringList());
}
