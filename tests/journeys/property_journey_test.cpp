// The docked property window and the tool panels with the example document:
// a click on a field line selects it and keeps the item, double click and
// Enter edit the field; the window shows the active board's selection and is
// empty without a board, also after a load closed every window; the tool
// panel and the field list follow a price refresh; font sizes read as a user
// reads them.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/dialogs/searchreplace.h"
#include "app/pages/pagewindow.h"
#include "board/widgets/designboard.h"
#include "board/widgets/iteminputdlgs.h"
#include "board/widgets/propertywindow.h"
#include "foundation/widgets/controls_testutil.h"

#include <QApplication>
#include <QComboBox>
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
        Start();
        // Focus moves only inside the active window, as on a desktop.
        QApplication::setActiveWindow(window.get());
        Choose(Action("MiLaden"), file);
        properties = Find<TFormPMXProperties>("PMXProperties");
        ASSERT_TRUE(properties);
    }

    template <class T> T *Find(const char *aName) const { return window->findChild<T *>(QLatin1String(aName)); }

    // A click on the middle of the item, as the user selects it.
    void ClickItem(TFormDesiSeite &aPage, const QString &aName) {
        // A desktop activates the main window again after a dialog.
        QApplication::setActiveWindow(window.get());
        TPmxDrawItem *item = aPage.Vsk6DesignerSeite()->DrawItemByName(aName);
        ASSERT_TRUE(item) << aName.toStdString();
        TPMXDesignBoard &board = *aPage.PMXDesignBoard1;
        const QPoint at(board.Model().CmToBoardX(item->Left().SimpleValue() + item->Width().SimpleValue() / 2),
                        board.Model().CmToBoardY(item->Top().SimpleValue() + item->Height().SimpleValue() / 2));
        QTest::mouseClick(&board, Qt::LeftButton, {}, at);
    }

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
