// What the tool panels and the property window show of the selected item
// after each kind of change to the example document: an SF6 import (refused
// and taken), "Preise aktualisieren" and the price mode, the price-assignment
// and price-list-defaults dialogs, a paste, and a load (the colour fields).
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/dialogs/pricedialogs.h"
#include "app/pages/pagewindow.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/colors.h"
#include "designer/pricesettings.h"
#include "foundation/widgets/controls_testutil.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/pmxprocs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ChangeJourney : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        file = CopyExample(VskExamples::kDocumentFile);
        Start();
        QApplication::setActiveWindow(window.get());
        Choose(Action("MiLaden"), file);
        properties = Find<TFormPMXProperties>("PMXProperties");
        ASSERT_TRUE(properties);
        page = OpenPage(0);
        ASSERT_TRUE(page);
    }

    template <class T> T *Find(const char *aName) const { return NamedChild<T>(*window, QLatin1String(aName)); }
    QString Text(const char *aControl) const {
        if (auto *box = window->findChild<QComboBox *>(QLatin1String(aControl))) return box->currentText();
        return Find<QLineEdit>(aControl)->text();
    }
    TPmxDesignBoardModel &Board() const { return page->PMXDesignBoard1->Model(); }
    TPmxDrawItem *Item(const char *aName) const {
        return page->Vsk6DesignerSeite()->DrawItemByName(QLatin1String(aName));
    }

    // A click on the middle of the item, as the user selects it.
    void ClickItem(const char *aName) {
        QApplication::setActiveWindow(window.get());
        TPmxDrawItem *item = Item(aName);
        ASSERT_TRUE(item) << aName;
        const QPoint at(Board().CmToBoardX(item->Left().SimpleValue() + item->Width().SimpleValue() / 2),
                        Board().CmToBoardY(item->Top().SimpleValue() + item->Height().SimpleValue() / 2));
        QTest::mouseClick(page->PMXDesignBoard1, Qt::LeftButton, {}, at);
    }
    // The property window's value of the field.
    QString Line(const QString &aField) const {
        for (int i = 0; i < properties->LbProperties->count(); ++i) {
            const QString line = properties->LbProperties->item(i)->text();
            if (line.section(QLatin1Char('\t'), 0, 0) == aField) return line.section(QLatin1Char('\t'), 1);
        }
        return QStringLiteral("(none)");
    }

    // What the panels and the property window show of the selected item.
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
                Line(QStringLiteral("Text")),
                Line(QStringLiteral("Rahmen Breite")),
                properties->CbDrawItemList->currentText(),
                properties->LabPosition->text()};
    }
    // What they show of the item when it is selected afresh: another item first.
    TShown ShownAfresh(const char *aName) {
        ClickItem(aName == std::string("Titel") ? "PreisSph00" : "Titel");
        ClickItem(aName);
        return Shown();
    }
    // The item's width as the panels write numbers.
    QString Width(const char *aName) const { return PmxFloatText(Item(aName)->Width().SimpleValue()); }

    QString file;
    TFormPMXProperties *properties = nullptr;
    TFormDesiSeite *page = nullptr;
};

} // namespace

// Refused or taken, an import leaves the selected item's lens and surcharge in their boxes.
TEST_F(ChangeJourney, Sf6ImportKeepsTheSelectedItemsLensInThePanel) {
    const QString katalog = CopyExample(VskExamples::kCatalogueFile);
    const QString damaged = Path(QStringLiteral("kaputt.zip"));
    {
        QFile in(katalog), out(damaged);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.readAll().left(600));
    }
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

// A load fills the colour fields with the loaded document's colours.
TEST_F(ChangeJourney, LoadShowsTheDocumentsColors) {
    const auto field = [this] { return Find<QFrame>("PanelFarbe1")->toolTip(); };
    ASSERT_EQ(field(), QString());
    context->Root().Farbenliste()->FarbeEinfuegen(QStringLiteral("Rot"))->SetColor(0x0000FF);
    const QString colored = Path(QStringLiteral("farbig.jxg"));
    Choose(Action("MiSpeichernUnter"), colored);
    Choose(Action("MiLaden"), file);
    EXPECT_EQ(field(), QString());
    Choose(Action("MiLaden"), colored);
    EXPECT_EQ(field(), QStringLiteral("Rot"));
    EXPECT_EQ(Messages(), QStringList());
}
