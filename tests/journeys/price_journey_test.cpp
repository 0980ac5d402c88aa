// A price-list item on a page of the example document: the page list opens
// the page, the element button "VSK" and a click on the board place the item,
// the tool panel chooses lens, diameter, groups and surcharge and the item's
// text follows, the price mode switches the prices, and the item keeps its
// choice through a save and a load.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/pages/pagewindow.h"
#include "board/widgets/designboard.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class PriceJourney : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        file = CopyExample(VskExamples::kDocumentFile);
        Start();
        Choose(Action("MiLaden"), file);
    }

    template <class T> T *Find(const char *aName) const { return window->findChild<T *>(QLatin1String(aName)); }

    // The page list from the tool button "Inhalt".
    QTableView *PageList() {
        auto *inhalt = Find<QToolButton>("SbInhalt");
        EXPECT_TRUE(inhalt->isEnabled());
        inhalt->click();
        return Find<QTableView>("ListInhalt");
    }

    // Chooses the entry in the tool panel's box as the user does.
    void Pick(const char *aBox, const QString &aText) {
        auto *box = Find<QComboBox>(aBox);
        ASSERT_TRUE(box) << aBox;
        const int index = box->findText(aText);
        ASSERT_GE(index, 0) << aBox << " has no " << aText.toStdString();
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }

    void ClickBoard(TPMXDesignBoard &aBoard, double aLeftCm, double aTopCm) {
        const QPoint at(aBoard.Model().CmToBoardX(aLeftCm), aBoard.Model().CmToBoardY(aTopCm));
        QTest::mouseClick(&aBoard, Qt::LeftButton, {}, at);
    }

    static TPmxDIVSKData *Price(TCustomVsk6DesiPmxContainer &aSeite, const QString &aName) {
        return dynamic_cast<TPmxDIVSKData *>(aSeite.DrawItemByName(aName));
    }

    QString file;
};

} // namespace

TEST_F(PriceJourney, PageListOpensThePageWithEkPrices) {
    QTableView *list = PageList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("001 - 1"));
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("001 - 2"));

    TFormDesiSeite *page = OpenPage(0);
    ASSERT_TRUE(page);
    TVsk6DesiSeite &seite = *page->Vsk6DesignerSeite();
    EXPECT_EQ(seite.ContainerName(), QString::fromUtf8("Einstärken"));
    EXPECT_EQ(Price(seite, QStringLiteral("PreisSph00"))->text(), QStringLiteral("12.50"));
    EXPECT_EQ(Price(seite, QStringLiteral("PreisSph03"))->text(), QStringLiteral("15.00"));
    EXPECT_EQ(Price(seite, QStringLiteral("PreisSph00X"))->text(), QStringLiteral("20.50"));
    EXPECT_EQ(Messages(), QStringList());
}

TEST_F(PriceJourney, PlacedItemFollowsLensSurchargeGroupAndPriceMode) {
    TFormDesiSeite *page = OpenPage(0);
    ASSERT_TRUE(page);
    TVsk6DesiSeite &seite = *page->Vsk6DesignerSeite();
    const int before = seite.DrawItemCount();

    Find<QToolButton>("SbNeuVsk")->click();
    ClickBoard(*page->PMXDesignBoard1, 5, 12);
    ASSERT_EQ(seite.DrawItemCount(), before + 1);
    auto *item = dynamic_cast<TPmxDIVSKData *>(seite.Itemlist().back());
    ASSERT_TRUE(item) << seite.Itemlist().back()->ClassName().toStdString();
    EXPECT_NEAR(item->Left().SimpleValue(), 5, 0.25);
    EXPECT_NEAR(item->Top().SimpleValue(), 12, 0.25);
    EXPECT_TRUE(Find<QToolButton>("SbDef")->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("0.00"));
    EXPECT_EQ(item->Alignment(), TAlignment::taRightJustify);

    Pick("CbGlas", QString::fromUtf8("Einstärken 1.5"));
    Pick("CbDurchmesser", QStringLiteral("65"));
    Pick("CbSph", QStringLiteral("00"));
    Pick("CbCyl", QStringLiteral("00"));
    EXPECT_EQ(item->Glascode(), QStringLiteral("ABC"));
    EXPECT_EQ(item->text(), QStringLiteral("12.50"));
    const QStringList surcharges = [&] {
        QStringList texts;
        auto *box = Find<QComboBox>("CbZuschlag1");
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }();
    const QStringList x = surcharges.filter(QStringLiteral("Hartschicht"));
    ASSERT_EQ(x.size(), 1) << surcharges.join(u'|').toStdString();
    Pick("CbZuschlag1", x.first());
    EXPECT_EQ(item->GetZuschlagCode(1), QStringLiteral("X"));
    EXPECT_EQ(item->text(), QStringLiteral("20.50"));
    Pick("CbSph", QStringLiteral("03"));
    EXPECT_EQ(item->text(), QStringLiteral("23.00"));
    EXPECT_EQ(Messages(), QStringList());

    // Selling prices: the lens 30.00 and the surcharge 16.00.
    Action("MiPreiseVK")->trigger();
    EXPECT_TRUE(Action("MiPreiseVK")->isChecked());
    EXPECT_FALSE(Action("MiPreiseEK")->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("46.00"));
    EXPECT_EQ(Price(seite, QStringLiteral("PreisSph00"))->text(), QStringLiteral("25.00"));
    Action("MiPreiseEK")->trigger();
    EXPECT_EQ(item->text(), QStringLiteral("23.00"));
    EXPECT_EQ(Price(seite, QStringLiteral("PreisSph00"))->text(), QStringLiteral("12.50"));

    // Saved and loaded again: the item keeps lens, groups and surcharge.
    const QString name = item->Name();
    Find<QToolButton>("SbVskDateiSpeichern")->click();
    Choose(Action("MiLaden"), file);
    EXPECT_EQ(Messages(), QStringList());
    TVsk6DesiSeite *geladen = context->Root().Seitenliste()->DesiSeiteFromIndex(0);
    TPmxDIVSKData *wieder = Price(*geladen, name);
    ASSERT_TRUE(wieder);
    geladen->VSKElementeAktualisieren();
    EXPECT_EQ(wieder->text(), QStringLiteral("23.00"));

    // The price mode belongs to the program, not the document; the prices a
    // save would write changed with it, no page open: "Laden" asks.
    Action("MiPreiseVK")->trigger();
    prompts.YesNoCancelAnswers = {int(mrNo)};
    Choose(Action("MiLaden"), file);
    EXPECT_EQ(prompts.YesNoCancelAsked.size(), 1);
    EXPECT_TRUE(Action("MiPreiseVK")->isChecked());
    TFormDesiSeite *again = OpenPage(0);
    ASSERT_TRUE(again);
    EXPECT_EQ(Price(*again->Vsk6DesignerSeite(), QStringLiteral("PreisSph00"))->text(), QStringLiteral("25.00"));
}
