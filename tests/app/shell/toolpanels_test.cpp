// Tool panels on a board with one selected text item: numbers, styles,
// alignment, element factory, colors, layers and zoom.
#include "shellfixture.h"

#include "app/shell/boardpanels.h"
#include "app/shell/colorpanel.h"
#include "app/shell/propertypanels.h"
#include "app/shell/toolpanel.h"

#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/evsksettings.h"
#include "designer/pages.h"
#include "designer/vskdata.h"
#include "foundation/color.h"
#include "Pmx/lineitem.h"
#include "Pmx/position.h"
#include "Pmx/shapeitems.h"
#include "foundation/exceptions.h"
#include "support/testutil.h"
#include "support/windowfit.h"
#include "Pmx/textitem.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class ToolPanelTest : public ShellTest {
protected:
    void SetUp() override {
        MakeWindow();
        page = OpenPage(QStringLiteral("Seite"));
        auto text = std::make_unique<TPmxDIText>();
        item = text.get();
        Board().AddDrawItem(std::move(text));
        auto shape = std::make_unique<TPmxDIRectangle>();
        rectangle = shape.get();
        Board().AddDrawItem(std::move(shape));
        Select(item);
    }
    void Select(TPmxDrawItem *aItem) {
        Board().UnSelectAllDrawItems();
        Board().AddToSelection(aItem);
        context->Changes().Raise(TVsk6Change::Selection);
    }
    TPmxDesignBoardModel &Board() const { return page->DesignBoard()->Model(); }
    void Type(const char *aEdit, const QString &aText) {
        auto *edit = Find<QLineEdit>(aEdit);
        edit->setText(aText);
        Q_EMIT edit->textEdited(aText);
    }
    // The text chosen in the box as a user chooses it, added first when missing.
    void Choose(const char *aBox, const QString &aText) {
        auto *box = Find<QComboBox>(aBox);
        if (!aText.isEmpty() && box->findText(aText) < 0) box->addItem(aText);
        box->setCurrentIndex(box->findText(aText));
        Q_EMIT box->activated(box->currentIndex());
    }
    // Typed into the edit or chosen in the box of that name.
    void Enter(const char *aControl, const QString &aText) {
        if (qobject_cast<QLineEdit *>(NamedChild<QWidget>(*window, QLatin1String(aControl))))
            Type(aControl, aText);
        else
            Choose(aControl, aText);
    }
    // The box's entries and, after a slash, its text.
    std::string Entries(const char *aBox) const {
        const auto *box = Find<QComboBox>(aBox);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts.join(QLatin1Char('|')).toStdString() + " / " + box->currentText().toStdString();
    }
    // A new price item on the board, selected.
    TPmxDIVSKData *SelectNewPriceItem() {
        auto made = std::make_unique<TPmxDIVSKData>();
        TPmxDIVSKData *price = made.get();
        Board().AddDrawItem(std::move(made));
        Select(price);
        return price;
    }
    void ImportCatalogue() {
        chooser.Answers = {WriteSf6Archive(Path(QStringLiteral("katalog.zip")))};
        Find<QAction>("MiImportSf6Datei")->trigger();
        ASSERT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    }
    TTestPageWindow *page = nullptr;
    TPmxDIText *item = nullptr;
    TPmxDIRectangle *rectangle = nullptr;
};

TEST_F(ToolPanelTest, NumbersAreParsedLeniently) {
    Select(rectangle);
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("1,5"), 1.5}, {QStringLiteral(" 1.5 "), 1.5}, {QStringLiteral("2"), 2.0},
        {QStringLiteral("0,25"), 0.25}};
    for (const auto &[text, value] : cases) {
        Type("EdBreite", text);
        EXPECT_DOUBLE_EQ(Board().GetFloatField(QStringLiteral("Rahmen Breite")), value) << text.toStdString();
        // The refill skips the box being typed in.
        EXPECT_EQ(Find<QLineEdit>("EdBreite")->text(), text);
    }
    Type("EdHoehe", QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(Board().GetFloatField(QStringLiteral("Rahmen Höhe")), 0.0);
    context->Changes().Raise(TVsk6Change::Selection);
    EXPECT_EQ(Find<QLineEdit>("EdBreite")->text(), QStringLiteral("0,25"));
}

TEST_F(ToolPanelTest, HorizontalBoxEditsTheChosenEdge) {
    Type("EdHorizontal", QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(Board().GetFloatField(QStringLiteral("Rahmen links")), 3.0);
    Find<QToolButton>("SbPosR")->click();
    EXPECT_EQ(Find<QLineEdit>("EdHorizontal")->text(),
              PmxFloatText(Board().GetFloatField(QStringLiteral("Rahmen rechts"))));
    Type("EdHorizontal", QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(Board().GetFloatField(QStringLiteral("Rahmen rechts")), 10.0);
}

// Each edit of the position panel writes its field; the vertical edge is the
// lower one until "O" is pressed. A border box writes its side.
TEST_F(ToolPanelTest, PositionEditsAndBorderBoxesWriteTheirFields) {
    Select(rectangle);
    const struct {
        const char *Button, *Edit, *Field;
        double Value;
    } cases[] = {{nullptr, "EdVertikal", "Rahmen unten", 9},  {"SbPosO", "EdVertikal", "Rahmen oben", 2},
                 {nullptr, "EdBreite", "Rahmen Breite", 4},   {nullptr, "EdHoehe", "Rahmen Höhe", 3}};
    for (const auto &c : cases) {
        if (c.Button) Find<QToolButton>(c.Button)->click();
        Type(c.Edit, QString::number(c.Value));
        EXPECT_DOUBLE_EQ(Board().GetFloatField(QString::fromUtf8(c.Field)), c.Value) << c.Edit << " " << c.Field;
    }
    auto line = std::make_unique<TPmxDILine>();
    TPmxDILine *made = line.get();
    Board().AddDrawItem(std::move(line));
    Select(made);
    Type("EdLinienbreite", QStringLiteral("0,5"));
    EXPECT_DOUBLE_EQ(made->GetFloatField(QStringLiteral("Liniendicke")), 0.5);
    Select(rectangle);
    auto *oben = Find<QCheckBox>("CbRandOben");
    ASSERT_TRUE(Board().GetBooleanField(QStringLiteral("Rand sichtbar oben")));
    oben->click();
    EXPECT_FALSE(Board().GetBooleanField(QStringLiteral("Rand sichtbar oben")));
    EXPECT_TRUE(Board().GetBooleanField(QStringLiteral("Rand sichtbar unten")));
}

// The edge each position box sets is shown by its pressed button: "L" and
// "U" at start; "O" and "U" take turns, and the line-width unit leaves them.
TEST_F(ToolPanelTest, ThePressedButtonShowsTheEdgeEachPositionBoxSets) {
    Select(rectangle);
    const auto pressed = [this] {
        QString shown;
        for (const char *name : {"SbPosL", "SbPosR", "SbPosO", "SbPosU", "SbLinePt", "SbLineCm"})
            if (Find<QToolButton>(name)->isChecked()) shown += QLatin1String(name).mid(2) + QLatin1Char(' ');
        return shown.trimmed();
    };
    const struct {
        const char *Button, *Pressed, *Field;
    } steps[] = {{nullptr, "PosL PosU LinePt", "Rahmen unten"},
                 {"SbPosO", "PosL PosO LinePt", "Rahmen oben"},
                 {"SbLineCm", "PosL PosO LineCm", "Rahmen oben"},
                 {"SbPosU", "PosL PosU LineCm", "Rahmen unten"},
                 {"SbLinePt", "PosL PosU LinePt", "Rahmen unten"}};
    double value = 1;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Button ? step.Button : "start");
        if (step.Button) Find<QToolButton>(step.Button)->click();
        EXPECT_EQ(pressed(), QLatin1String(step.Pressed));
        Type("EdVertikal", QString::number(++value));
        EXPECT_DOUBLE_EQ(Board().GetFloatField(QString::fromUtf8(step.Field)), value);
    }
}

// Several items selected: a position box shows what the board's field access
// merges, their common value or, where they differ, 0 (the property window
// shows such a field empty); what is typed goes into every selected item.
TEST_F(ToolPanelTest, SeveralSelectedItemsShowTheMergedValueAndAllTakeWhatIsTyped) {
    auto made = std::make_unique<TPmxDIRectangle>();
    TPmxDIRectangle *other = made.get();
    Board().AddDrawItem(std::move(made));
    const struct {
        const char *Button, *Edit, *Field;
        double First, Second;
        const char *Shown;
    } cases[] = {{"SbPosR", "EdHorizontal", "Rahmen rechts", 3.1, 7.1, "0"},
                 {"SbPosR", "EdHorizontal", "Rahmen rechts", 3.1, 3.1, "3,1"},
                 {"SbPosU", "EdVertikal", "Rahmen unten", 2, 5, "0"},
                 {nullptr, "EdBreite", "Rahmen Breite", 1.5, 2.5, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.First) + " " + std::to_string(c.Second));
        const QString field = QString::fromUtf8(c.Field);
        rectangle->SetFloatField(field, c.First);
        other->SetFloatField(field, c.Second);
        Board().UnSelectAllDrawItems();
        Board().AddToSelection(rectangle);
        Board().AddToSelection(other);
        context->Changes().Raise(TVsk6Change::Selection);
        if (c.Button) Find<QToolButton>(c.Button)->click();
        EXPECT_EQ(Find<QLineEdit>(c.Edit)->text(), QLatin1String(c.Shown));
        Type(c.Edit, QStringLiteral("4,2"));
        EXPECT_DOUBLE_EQ(rectangle->GetFloatField(field), 4.2);
        EXPECT_DOUBLE_EQ(other->GetFloatField(field), 4.2);
    }
}

// The number boxes of the position panel show each length down to a tenth of
// a millimetre whole: with the cursor at its end the text starts where it
// starts in a wide box.
TEST_F(ToolPanelTest, NumberBoxesShowTheirValuesWhole) {
    window->show();
    QApplication::processEvents();
    const auto start = [](QLineEdit &aEdit, const QString &aText) {
        aEdit.setText(aText);
        aEdit.setCursorPosition(int(aText.size()));
        aEdit.grab();
        aEdit.setCursorPosition(0);
        return aEdit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    for (const char *name : {"EdHorizontal", "EdVertikal", "EdBreite", "EdHoehe", "EdLinienbreite"}) {
        auto *edit = Find<QLineEdit>(name);
        QLineEdit wide(edit->parentWidget());
        wide.resize(400, edit->height());
        for (const char *value : {"0,866221", "-0,866221", "-12,3457", "123457", "-0,0352778", "-99999,9"}) {
            const QString text = QLatin1String(value);
            EXPECT_EQ(start(*edit, text), start(wide, text)) << name << " " << value;
        }
    }
}

TEST(FontStyle, ButtonsAndStyleNamesBothWays) {
    struct Case {
        bool f, k, u;
        const char *style;
    } cases[] = {
        {false, false, false, ""},
        {true, false, false, "Fett"},
        {false, true, false, "Kursiv"},
        {false, false, true, "Unterstrichen"},
        {true, true, false, "Fett-Kursiv"},
        {true, false, true, "Fett-Unterstrichen"},
        {false, true, true, "Kursiv-Unterstrichen"},
        {true, true, true, "Fett-Kursiv-Unterstrichen"},
    };
    for (const Case &c : cases) {
        const QString style = QString::fromUtf8(c.style);
        EXPECT_EQ(Vsk6FontStyleFromButtons(c.f, c.k, c.u), style);
        bool f = !c.f, k = !c.k, u = !c.u;
        Vsk6FontStyleToButtons(style.toUpper(), f, k, u);
        EXPECT_EQ(std::tuple(f, k, u), std::tuple(c.f, c.k, c.u)) << c.style;
    }
}

TEST_F(ToolPanelTest, StyleAndAlignmentButtonsWriteTheItem) {
    Find<QToolButton>("SbFett")->click();
    Find<QToolButton>("SbUnterstrichen")->click();
    EXPECT_EQ(Board().GetStringField(QStringLiteral("Fontstyle")), QStringLiteral("Fett-Unterstrichen"));
    Find<QToolButton>("SbKursiv")->click();
    EXPECT_EQ(Board().GetStringField(QStringLiteral("Fontstyle")), QStringLiteral("Fett-Kursiv-Unterstrichen"));
    context->Changes().Raise(TVsk6Change::Selection);
    for (const char *name : {"SbFett", "SbKursiv", "SbUnterstrichen"}) EXPECT_TRUE(Find<QToolButton>(name)->isChecked());
    for (const char *name : {"SbFett", "SbKursiv", "SbUnterstrichen"}) Find<QToolButton>(name)->click();
    EXPECT_EQ(Board().GetStringField(QStringLiteral("Fontstyle")), QString());

    const std::pair<const char *, const char *> alignments[] = {
        {"SbAlignZ", "Mitte"}, {"SbAlignR", "Rechts"}, {"SbAlignL", "Links"}};
    for (const auto &[button, value] : alignments) {
        Find<QToolButton>(button)->click();
        EXPECT_EQ(Board().GetStringField(QStringLiteral("Ausrichtung")), QString::fromUtf8(value));
        EXPECT_TRUE(Find<QToolButton>(button)->isChecked()) << button;
    }
}

// The font box lists a family of several foundries once and writes its plain
// name into the item, as documents name it.
TEST_F(ToolPanelTest, FontBoxWritesThePlainFamilyName) {
    const QString family = FamilyOfSeveralFoundries();
    if (family.isEmpty()) GTEST_SKIP() << "no installed font family comes from several foundries";
    window->show();
    QApplication::processEvents();
    auto *box = Find<QComboBox>("CbSchrift");
    const int index = box->findText(family, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0);
    for (int i = 0; i < box->count(); ++i)
        EXPECT_FALSE(box->itemText(i).startsWith(family + QStringLiteral(" ["))) << box->itemText(i).toStdString();
    // Chosen in the opened list.
    box->showPopup();
    QAbstractItemView *list = box->view();
    const QModelIndex entry = list->model()->index(index, box->modelColumn());
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    EXPECT_EQ(box->currentText(), family);
    EXPECT_EQ(item->FontName(), family);
}

// The price-list boxes write the price item's field; an empty lens, diameter
// or group leaves the item's as it is, an empty surcharge clears it, and so
// does an empty control code. Every control of the panel has its case.
TEST_F(ToolPanelTest, PriceListBoxesWriteThePriceItem) {
    TPmxDIVSKData *price = SelectNewPriceItem();
    const struct {
        const char *Box, *Field;
        bool Cleared;
    } cases[] = {{"EdSteuercode", "Steuercode", true},
                 {"CbGlas", "Glas", false},
                 {"CbDurchmesser", "Durchmesser", false},
                 {"CbSph", "Preisgruppe Sph", false},
                 {"CbCyl", "Preisgruppe Cyl", false},
                 {"CbZuschlag1", "Zuschlag 1", true},
                 {"CbZuschlag2", "Zuschlag 2", true},
                 {"CbZuschlag3", "Zuschlag 3", true},
                 {"CbZuschlag4", "Zuschlag 4", true},
                 {"CbZuschlag5", "Zuschlag 5", true}};
    QStringList named;
    for (const auto &c : cases) {
        const QString field = QString::fromUtf8(c.Field);
        Enter(c.Box, QStringLiteral("65"));
        EXPECT_EQ(price->GetStringField(field), QStringLiteral("65")) << c.Box;
        Enter(c.Box, QString());
        EXPECT_EQ(price->GetStringField(field), c.Cleared ? QString() : QStringLiteral("65")) << c.Box;
        named << QLatin1String(c.Box);
    }
    for (const TVsk6PriceListField &row : TVsk6PriceListPanel::Fields())
        EXPECT_TRUE(named.contains(QLatin1String(row.Name))) << row.Name << " has no case";
}

// Selecting a price item lists the diameters and groups of its lens, also
// when the panel showed another item's (none) before.
TEST_F(ToolPanelTest, SelectedPriceItemListsTheValuesOfItsLens) {
    ImportCatalogue();
    TPmxDIVSKData *price = SelectNewPriceItem();
    Board().SetStringField(QStringLiteral("Glas"), QString::fromUtf8("Einstärken 1.5 Kunststoff"));
    Board().SetStringField(QStringLiteral("Durchmesser"), QStringLiteral("70"));
    Board().SetStringField(QStringLiteral("Preisgruppe Sph"), QStringLiteral("03"));
    Select(item);
    Select(price);
    EXPECT_EQ(Find<QComboBox>("CbGlas")->currentText(), QString::fromUtf8("Einstärken 1.5 Kunststoff"));
    EXPECT_EQ(Entries("CbDurchmesser"), "65|70 / 70");
    EXPECT_EQ(Entries("CbSph"), "01|02|03 / 03");
}

// Every field of the price-list panel is a text field of the price item, by its exact name.
// At the default window size the surcharge boxes take the price-list row's
// free room (one pixel more each would cut the row), and each box's tip
// tells its chosen coating whole: chosen, shown for a selected item, chosen
// empty, and after the boxes are filled anew.
TEST_F(ToolPanelTest, SurchargeBoxesFillTheRowAndTipTheWholeName) {
    QApplication::processEvents();
    const auto *row = Find<QWidget>("PanelButtonsVSK");
    ASSERT_EQ(window->width(), 1280);
    EXPECT_LE(row->sizeHint().width(), row->width()) << "the row is cut";
    EXPECT_LT(row->width() - row->sizeHint().width(), 5) << "room left beside the surcharge boxes";

    const QString longName = QString::fromUtf8("Prisma über 2,0 cm/m Kunststoff");
    const auto tips = [this] {
        QStringList texts;
        for (const char *name : {"CbZuschlag1", "CbZuschlag2", "CbZuschlag3", "CbZuschlag4", "CbZuschlag5"})
            texts << Find<QComboBox>(name)->toolTip();
        return texts.join(QLatin1Char('|')).toStdString();
    };
    TPmxDIVSKData *price = SelectNewPriceItem();
    Choose("CbZuschlag1", longName);
    EXPECT_EQ(price->GetStringField(QStringLiteral("Zuschlag 1")), longName);
    EXPECT_EQ(tips(), longName.toStdString() + "||||");
    Select(item);
    price->SetStringField(QStringLiteral("Zuschlag 3"), QStringLiteral("Hartschicht"));
    Select(price);
    EXPECT_EQ(tips(), longName.toStdString() + "||Hartschicht||");
    Choose("CbZuschlag1", QString());
    EXPECT_EQ(tips(), "||Hartschicht||");
    // Filled anew with the catalogue's coatings, then showing the item again.
    ImportCatalogue();
    for (const char *name : {"CbZuschlag1", "CbZuschlag2", "CbZuschlag3", "CbZuschlag4", "CbZuschlag5"})
        EXPECT_EQ(Find<QComboBox>(name)->toolTip(), Find<QComboBox>(name)->currentText()) << name;
}

TEST(PriceListPanelTable, EveryFieldIsATextFieldOfThePriceItem) {
    TPmxDIVSKData price;
    TStringList names;
    price.GetFieldNames(names);
    QStringList fields;
    for (int i = 0; i < names.Count(); ++i) fields << names[i];
    for (const TVsk6PriceListField &row : TVsk6PriceListPanel::Fields()) {
        const QString field = QString::fromUtf8(row.Field);
        EXPECT_TRUE(fields.contains(field)) << row.Field;
        EXPECT_EQ(price.GetFieldNameType(field), FtString) << row.Field;
    }
}

// Choosing a lens refills the diameter and group boxes with its values (the
// item's own value added where they lack it); choosing one of them keeps
// their entries.
TEST_F(ToolPanelTest, ChoosingALensRefillsItsDiametersAndGroups) {
    ImportCatalogue();
    TPmxDIVSKData *price = SelectNewPriceItem();
    Choose("CbGlas", QString::fromUtf8("Einstärken 1.5 Kunststoff"));
    EXPECT_EQ(price->GetStringField(QStringLiteral("Glas")), QString::fromUtf8("Einstärken 1.5 Kunststoff"));
    EXPECT_EQ(Entries("CbDurchmesser"), "65|70| / ");
    EXPECT_EQ(Entries("CbSph"), "01|02|00 / 00");
    EXPECT_EQ(Entries("CbCyl"), "00|01 / 00");
    Choose("CbDurchmesser", QStringLiteral("70"));
    Choose("CbSph", QStringLiteral("02"));
    EXPECT_EQ(Entries("CbDurchmesser"), "65|70| / 70");
    EXPECT_EQ(Entries("CbSph"), "01|02|00 / 02");
    // The other lens has no sph groups of its own.
    Choose("CbGlas", QString::fromUtf8("Gleitsicht 1.6 Kunststoff"));
    EXPECT_EQ(Entries("CbDurchmesser"), "65|70 / 70");
    EXPECT_EQ(Entries("CbSph"), "02 / 02");
}

TEST_F(ToolPanelTest, ElementButtonMakesTheItemAndReturnsToThePointer) {
    EXPECT_EQ(window->GetNewDrawItem(Board()), nullptr);
    Find<QToolButton>("SbNeuKreis")->click();
    std::unique_ptr<TPmxDrawItem> made = window->GetNewDrawItem(Board());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), QStringLiteral("TPmxDICircle"));
    EXPECT_TRUE(Find<QToolButton>("SbDef")->isChecked());
    Find<QToolButton>("SbNeuHilfslinieVer")->click();
    made = window->GetNewDrawItem(Board());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), QStringLiteral("THilfslinieVer"));
}

TEST_F(ToolPanelTest, SelectionTypesFilterTheBoard) {
    Find<QToolButton>("SbMarkText")->click();
    EXPECT_FALSE(Find<QToolButton>("SbMarkAlle")->isChecked());
    TPmxDrawItemSetClass &set = Board().SelectableDrawItemTypes();
    EXPECT_FALSE(set.AllSelected());
    EXPECT_TRUE(set.ClassIsInSet(*item));
    EXPECT_FALSE(set.ClassIsInSet(*rectangle));
    Find<QToolButton>("SbMarkAlle")->click();
    EXPECT_FALSE(Find<QToolButton>("SbMarkText")->isChecked());
    EXPECT_TRUE(set.AllSelected());
}

TEST_F(ToolPanelTest, ZoomSteps) {
    struct Step {
        const char *button;
        const char *shown;
    } steps[] = {{"SbZoom100", "100%"}, {"SbZoomGroesser", "130%"}, {"SbZoomGroesser", "169%"},
                 {"SbZoomKleiner", "130%"}, {"SbZoom100", "100%"}, {"SbZoomKleiner", "77%"}};
    for (const Step &s : steps) {
        Find<QToolButton>(s.button)->click();
        EXPECT_EQ(Find<QComboBox>("CbZoom")->currentText(), QString::fromLatin1(s.shown)) << s.button;
    }
    auto *zoom = Find<QComboBox>("CbZoom");
    Q_EMIT zoom->textActivated(QStringLiteral("25,5 %"));
    EXPECT_DOUBLE_EQ(Board().Scale(), 0.255);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("26%"));
    Find<QToolButton>("SbZoomMaus")->click();
    EXPECT_TRUE(Board().BereichZoom());
    window->DoMouseZoomUp();
    EXPECT_FALSE(Board().BereichZoom());
    EXPECT_FALSE(Find<QToolButton>("SbZoomMaus")->isChecked());
}

// A zoom typed into the box and confirmed with Enter is set within the
// board's range, 1 % to 4000 %; one that is no zoom (0, below, no number) is
// refused. Either way the box then shows the zoom in force, and so it does
// when the box is left after typing, which takes the zoom typed.
TEST_F(ToolPanelTest, TypedZoomIsTakenWithinTheBoardsRangeOrRefused) {
    auto *zoom = Find<QComboBox>("CbZoom");
    Find<QToolButton>("SbZoom100")->click();
    const struct {
        const char *typed;
        double scale; // in force afterwards
        const char *shown;
    } cases[] = {
        {"200", 2.0, "200%"},  {"5000", 40.0, "4000%"}, {"0", 40.0, "4000%"},  {"75 %", 0.75, "75%"},
        {"Zoom", 0.75, "75%"}, {"-50", 0.75, "75%"},    {"0,5", 0.01, "1%"},   {"", 0.01, "1%"},
    };
    for (const auto &c : cases) {
        zoom->lineEdit()->selectAll();
        QTest::keyClicks(zoom->lineEdit(), QLatin1String(c.typed));
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(Board().Scale(), c.scale) << c.typed;
        EXPECT_EQ(zoom->currentText(), QLatin1String(c.shown)) << c.typed;
    }

    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 60000));
    zoom->lineEdit()->setFocus();
    ASSERT_TRUE(zoom->lineEdit()->hasFocus());
    zoom->lineEdit()->selectAll();
    QTest::keyClicks(zoom->lineEdit(), QStringLiteral("150"));
    page->DesignBoard()->setFocus();
    EXPECT_DOUBLE_EQ(Board().Scale(), 1.5);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("150%"));
}

TEST_F(ToolPanelTest, ColorPanels) {
    Select(rectangle);
    TVsk6DesignerFarbenliste &farben = *context->Root().Farbenliste();
    farben.FarbeEinfuegen(QStringLiteral("Blau"))->SetColor(0xFF0000);
    context->Changes().Raise(TVsk6Change::Colors);
    auto *blue = Find<QFrame>("PanelFarbe1");
    EXPECT_EQ(blue->toolTip(), QStringLiteral("Blau"));
    // Left: follows the named colour; right with Shift: the value, no name.
    window->PanelFarbeMouseDown(0, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Board().GetStringField(QStringLiteral("Farbname")), QStringLiteral("Blau"));
    Board().SetStringField(QStringLiteral("Randfarbname"), QStringLiteral("Blau"));
    window->PanelFarbeMouseDown(0, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(Board().GetStringField(QStringLiteral("Randfarbname")), QString());
    EXPECT_EQ(Board().GetColorField(QStringLiteral("Randfarbe")), TColor(0xFF0000));
    window->PanelFarbeMouseDown(23, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Board().GetColorField(QStringLiteral("Farbe")), clBlack);
    EXPECT_EQ(Board().GetStringField(QStringLiteral("Farbname")), QString());
}

// An edit in a panel, a colour field (two fields written), a command on the
// board and a paste each reach the views once and redraw the board once,
// though the board announces its items or selection on the way; a command
// that changes no item (one item aligned) draws nothing.
TEST_F(ToolPanelTest, EditsAndBoardCommandsReachTheViewsOnce) {
    Select(rectangle);
    const struct {
        const char *What;
        std::function<void()> Act;
        int Redraws = 1;
    } cases[] = {
        {"EdBreite", [&] { Type("EdBreite", QStringLiteral("3")); }},
        {"CbRandOben", [&] { Find<QCheckBox>("CbRandOben")->click(); }},
        {"PanelFarbe with Shift",
         [&] { QTest::mouseClick(Find<QWidget>("PanelFarbe1"), Qt::RightButton, Qt::ShiftModifier); }},
        {"SbAjustLeft", [&] { Find<QToolButton>("SbAjustLeft")->click(); }, 0},
        {"SbPaste",
         [&] {
             Find<QToolButton>("SbCopy")->click();
             Find<QToolButton>("SbPaste")->click();
         }},
    };
    for (const auto &c : cases) {
        const int deliveries = context->Changes().Deliveries();
        const int redraws = Board().RefreshCacheBmpCount();
        c.Act();
        EXPECT_EQ(context->Changes().Deliveries() - deliveries, 1) << c.What;
        EXPECT_EQ(Board().RefreshCacheBmpCount() - redraws, c.Redraws) << c.What;
    }
    EXPECT_DOUBLE_EQ(Board().GetFloatField(QStringLiteral("Rahmen Breite")), 3.0);
    EXPECT_FALSE(Board().GetBooleanField(QStringLiteral("Rand sichtbar oben")));
    EXPECT_EQ(Board().PmxContainer()->DrawItemCount(), 3);
}

// "Fehlerhaftes auswählen" selects the active board's first item whose
// position refers to an item that is gone, in one delivery, and leaves the
// other board alone, though it holds such an item too.
TEST_F(ToolPanelTest, SelectFaultySelectsTheItemWithABrokenAnchorOnTheActiveBoard) {
    rectangle->Left().CreateDrawItemConnection(QStringLiteral("fehlt"), stRight, 0.5);
    TTestPageWindow *other = OpenPage(QStringLiteral("Seite 2"));
    auto made = std::make_unique<TPmxDIRectangle>();
    TPmxDIRectangle *broken = made.get();
    TPmxDesignBoardModel &otherBoard = other->DesignBoard()->Model();
    otherBoard.AddDrawItem(std::move(made));
    otherBoard.AddDrawItem(std::make_unique<TPmxDIText>());
    broken->Top().CreateDrawItemConnection(QStringLiteral("fehlt"), stBottom, 0.5);
    otherBoard.UnSelectAllDrawItems();
    context->Changes().Raise(TVsk6Change::Selection);
    const int deliveries = context->Changes().Deliveries();
    const int firstDrawn = Board().RefreshCacheBmpCount();
    Find<QToolButton>("SbFehlerhaft")->click();
    EXPECT_EQ(otherBoard.SelectedDrawItems(), QList<TPmxDrawItem *>{broken});
    EXPECT_EQ(context->Changes().Deliveries() - deliveries, 1);
    EXPECT_EQ(Board().RefreshCacheBmpCount(), firstDrawn) << "the board of the other window";
    EXPECT_FALSE(Board().IsSelected(rectangle));
}

TEST_F(ToolPanelTest, LayerButtonsAndPresetsReachEveryBoard) {
    TTestPageWindow *second = OpenPage(QStringLiteral("Seite 2"));
    Find<QToolButton>("SbL3")->click();
    for (TTestPageWindow *p : {page, second}) EXPECT_FALSE(p->DesignBoard()->Model().PmxContainer()->EnabledLayer(3));
    Find<QToolButton>("SbLayerAlle")->click();
    EXPECT_TRUE(second->DesignBoard()->Model().PmxContainer()->EnabledLayer(3));
    Find<QToolButton>("SbDr2")->click();
    auto *layers = Find<TVsk6LayerPanel>("PanelLayer");
    const Tvsk6EvskVorgaben &vorgaben = *context->Root().EvskVorgaben();
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(layers->SbLayer(i)->isChecked(), vorgaben.GetLayerEnabled(i, 2, false)) << i;
        for (TTestPageWindow *p : {page, second})
            EXPECT_EQ(p->DesignBoard()->Model().PmxContainer()->EnabledLayer(i), vorgaben.GetLayerEnabled(i, 2, false));
    }
    EXPECT_THROW_MSG(layers->SbLayer(17), Exception, QStringLiteral("TFormVsk6DesignerHF.SbLayer -> aIndex ausserhalb:17"));
    EXPECT_THROW_MSG(layers->SbLayerPresetSpracheClick(nullptr), Exception,
                     QStringLiteral("TFormVsk6DesignerHF.SbLayerPresetSpracheClick -> Undefinierter Schalter"));
    Find<QToolButton>("SbRand")->click();
    EXPECT_TRUE(Board().ClipRegion());
}

} // namespace

namespace {

TEST_F(ToolPanelTest, AlignmentButtonsAndMenuEntriesShareTheDispatcher) {
    Board().UnSelectAllDrawItems();
    auto second = std::make_unique<TPmxDIRectangle>();
    TPmxDIRectangle *other = second.get();
    Board().AddDrawItem(std::move(second));
    Board().AddToSelection(rectangle);
    Select(rectangle);
    Type("EdHorizontal", QStringLiteral("2"));
    Select(other);
    Type("EdHorizontal", QStringLiteral("5"));
    Board().AddToSelection(rectangle);
    const auto left = [&](TPmxDrawItem *aItem) {
        Board().UnSelectAllDrawItems();
        Board().AddToSelection(aItem);
        return Board().GetFloatField(QStringLiteral("Rahmen links"));
    };
    const auto reselect = [&] {
        Board().UnSelectAllDrawItems();
        Board().AddToSelection(rectangle);
        Board().AddToSelection(other);
    };
    // A cancelled number leaves the items alone; a given one is used.
    reselect();
    Find<QToolButton>("SbSetDistanceHorizontal")->click();
    EXPECT_DOUBLE_EQ(left(other), 5.0);
    prompts.Numbers = {3.5};
    reselect();
    Find<QAction>("MiAusrichtenAbstandHorizontalSetzen")->trigger();
    EXPECT_DOUBLE_EQ(left(other), 5.5);
    EXPECT_DOUBLE_EQ(left(rectangle), 2.0);
    reselect();
    Find<QToolButton>("SbAjustLeft")->click();
    EXPECT_DOUBLE_EQ(left(other), left(rectangle));
    EXPECT_TRUE(prompts.Numbers.isEmpty());
}

// A frame that is more than a plain line: a darker top row over the base style's frame.
class TTopRowStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement aElement, const QStyleOption *aOption, QPainter *aPainter,
                       const QWidget *aWidget) const override {
        QProxyStyle::drawPrimitive(aElement, aOption, aPainter, aWidget);
        if (aElement == PE_Frame) aPainter->fillRect(aOption->rect.left(), aOption->rect.top(), 3, 1, Qt::darkBlue);
    }
};

// A panel's frame has the pixels the style's own frame has, drawn as four
// edges where the style draws a plain line, else by the style; so has a
// colour field's, over its colour; for every style and palette met.
TEST(ToolPanelFrame, PaintsThePixelsOfTheStylesFrame) {
    TTopRowStyle topRow;
    QPalette green = QApplication::palette();
    green.setColor(QPalette::Window, Qt::darkGreen);
    green.setColor(QPalette::WindowText, Qt::yellow);
    const QSize sizes[] = {{1280, 26}, {60, 650}, {7, 5}, {12, 4}};
    for (QStyle *style : {QApplication::style(), static_cast<QStyle *>(&topRow)})
        for (const QPalette &palette : {QApplication::palette(), green}) {
            const auto prepare = [&](QWidget &aWidget) {
                aWidget.setStyle(style);
                aWidget.setPalette(palette);
            };
            for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
                for (const QSize &size : sizes) {
                    TVsk6ToolPanel panel(nullptr, QStringLiteral("Panel"), orientation);
                    prepare(panel);
                    panel.resize(size);
                    const QImage painted = panel.grab().toImage();
                    QFrame frame;
                    frame.setFrameShape(QFrame::StyledPanel);
                    prepare(frame);
                    frame.resize(panel.size());
                    EXPECT_EQ(painted, frame.grab().toImage()) << size.width() << "x" << size.height();
                }
            TVsk6ColorsPanel colors(nullptr);
            auto *field = NamedChild<TVsk6ColorPanel>(colors, QStringLiteral("PanelFarbeSchwarz"));
            prepare(*field);
            QFrame frame;
            frame.setFrameShape(QFrame::Box);
            prepare(frame);
            QPalette filled = frame.palette();
            filled.setColor(QPalette::Window, field->Color());
            frame.setPalette(filled);
            frame.setAutoFillBackground(true);
            frame.resize(field->size());
            EXPECT_EQ(field->grab().toImage().convertToFormat(QImage::Format_ARGB32),
                      frame.grab().toImage().convertToFormat(QImage::Format_ARGB32));
        }
}

// A tool button of a panel is its caption's advance and ten pixels wide, at
// most as wide as a plain tool button with that caption, and as high.
QSize CompactHint(QWidget &aPanel, const QString &aCaption) {
    QToolButton plain(&aPanel);
    plain.setText(aCaption);
    plain.setAutoRaise(true);
    return {std::min(plain.sizeHint().width(), plain.fontMetrics().horizontalAdvance(aCaption) + 10),
            plain.sizeHint().height()};
}

TEST(ToolPanelButton, CaptionsAdvanceAndTenPixelsWide) {
    TVsk6ToolPanel panel(nullptr, QStringLiteral("Panel"), Qt::Horizontal);
    const char *const captions[] = {"Neu", "SV", "=V", "K", "Einfügen", "|←", "↔", "−", "中文", "ق",
                                    "x ", "Ta&belle", "a\tb", "zwei\nZeilen", ""};
    for (const char *caption : captions) {
        const QString text = QString::fromUtf8(caption);
        EXPECT_EQ(panel.AddButton(QStringLiteral("Sb"), text)->sizeHint(), CompactHint(panel, text)) << caption;
    }
}

// The row's controls grouped by line, in their order: "A B | C D".
QString Lines(const TVsk6ToolPanel &aRow) {
    QList<const QWidget *> controls;
    for (const QWidget *w : aRow.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) controls << w;
    std::sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QString lines;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        if (i > 0) lines += controls[i]->y() != controls[i - 1]->y() ? QStringLiteral(" | ") : QStringLiteral(" ");
        lines += controls[i]->objectName();
    }
    return lines;
}

// A row as wide as its controls places them as a box layout would; a
// narrower one goes on in a new line at its start (a spacer there left
// out, a label kept with its control), as high as its lines, no control
// narrowed or over another.
TEST(ToolPanelRow, GoesOnInANewLineWhereItIsTooNarrow) {
    QWidget host;
    auto *hostLayout = new QVBoxLayout(&host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new TVsk6ToolPanel(&host, QStringLiteral("Row"), Qt::Horizontal);
    hostLayout->addWidget(row);
    hostLayout->addStretch();
    // Buttons, edits and a label of known widths: 50 50, a spacer of 4, 60,
    // the label 20 and its edit 40, 30; the buttons lower than the edits.
    row->AddButton(QStringLiteral("A"), QStringLiteral("Eins"))->setFixedWidth(50);
    row->AddButton(QStringLiteral("B"), QStringLiteral("Zwei"))->setFixedWidth(50);
    row->AddSpacing(4);
    row->AddEdit(QStringLiteral("C"), QString(), 60);
    QLineEdit *named = row->AddEdit(QStringLiteral("D"), QStringLiteral("Text"), 40);
    row->AddButton(QStringLiteral("E"), QStringLiteral("Drei"))->setFixedWidth(30);
    for (auto *label : row->findChildren<QLabel *>())
        if (label->buddy() == named) {
            label->setObjectName(QStringLiteral("L"));
            label->setFixedWidth(20);
        }
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                            QStringLiteral("L"), QStringLiteral("D"), QStringLiteral("E")};
    host.resize(row->sizeHint().width(), 300);
    host.show();
    QApplication::processEvents();
    ASSERT_NE(NamedChild<QWidget>(*row, QStringLiteral("A"))->height(),
              NamedChild<QWidget>(*row, QStringLiteral("C"))->height());

    // The same sizes in a box layout with a stretch after them.
    QFrame box;
    box.setFrameShape(QFrame::StyledPanel);
    auto *boxLayout = new QHBoxLayout(&box);
    boxLayout->setContentsMargins(2, 1, 2, 1);
    boxLayout->setSpacing(1);
    for (const QString &name : names) {
        if (name == QLatin1String("C")) boxLayout->addSpacing(4);
        auto *widget = new QWidget(&box);
        widget->setObjectName(name);
        widget->setFixedSize(NamedChild<QWidget>(*row, name)->size());
        boxLayout->addWidget(widget);
    }
    boxLayout->addStretch();
    box.resize(row->size());
    box.show();
    QApplication::processEvents();
    for (const QString &name : names)
        EXPECT_EQ(NamedChild<QWidget>(*row, name)->geometry(), NamedChild<QWidget>(box, name)->geometry())
            << name.toStdString();

    // One line holds 259 pixels of controls, spaced.
    const int full = row->width();
    const struct {
        int Width;
        const char *Lines;
    } rows[] = {
        {full, "A B C L D E"},
        {full - 1, "A B C L D | E"},
        // The label would fit after "C", its edit not.
        {full - 59, "A B C | L D E"},
        // "C" does not fit after "B" and the spacer: it starts the next line.
        {full - 94, "A B | C L D E"},
        // Not even the spacer fits after "B": "C" starts the next line without it.
        {full - 156, "A B | C | L D E"},
        // as wide as "C" and a little
        {full - 194, "A | B | C | L D | E"},
    };
    for (const auto &r : rows) {
        host.resize(r.Width, 300);
        QApplication::processEvents();
        const QString lines = Lines(*row);
        EXPECT_EQ(lines, QLatin1String(r.Lines)) << r.Width;
        EXPECT_EQ(OverlappingControls(*row), QStringList()) << r.Width;
        int bottom = 0;
        for (const QString &name : names) {
            const QWidget *control = NamedChild<QWidget>(*row, name);
            EXPECT_EQ(control->size(), NamedChild<QWidget>(box, name)->size()) << name.toStdString();
            EXPECT_TRUE(row->contentsRect().contains(control->geometry())) << name.toStdString() << " at " << r.Width;
            bottom = std::max(bottom, control->geometry().bottom());
        }
        for (const QString &line : lines.split(QStringLiteral(" | ")))
            EXPECT_EQ(NamedChild<QWidget>(*row, line.left(1))->x(), row->contentsRect().left() + 2)
                << line.toStdString() << " at " << r.Width;
        EXPECT_EQ(row->contentsRect().bottom() - bottom, 1) << "the row is as high as its lines at " << r.Width;
    }
}

// A column in its scroll area scrolls where the area is too low for it, and
// the area is then wider by its scroll bar; high enough, it needs no bar.
TEST(ToolPanelColumn, ScrollsWhereTooLowAndWidensByItsBar) {
    QWidget host;
    auto *hostLayout = new QHBoxLayout(&host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    auto *column = new TVsk6ToolPanel(&host, QStringLiteral("Column"), Qt::Vertical);
    for (int i = 0; i < 12; ++i) column->AddButton(QStringLiteral("Sb%1").arg(i), QStringLiteral("L%1").arg(i));
    QScrollArea *area = Vsk6ScrollingColumn(*column);
    hostLayout->addWidget(area);
    hostLayout->addStretch();
    EXPECT_EQ(area->objectName(), QStringLiteral("ScrollColumn"));
    EXPECT_EQ(area->widget(), column);
    const QSize whole = column->sizeHint();
    for (const int height : {whole.height() + 50, whole.height() / 2, whole.height()}) {
        host.resize(300, height);
        host.show();
        // the bar shown by one layout widens the area in the next
        QApplication::processEvents();
        QApplication::processEvents();
        const bool scrolls = height < whole.height();
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), scrolls) << height;
        EXPECT_EQ(area->width(), whole.width() + (scrolls ? area->verticalScrollBar()->width() : 0)) << height;
        EXPECT_EQ(area->viewport()->width(), whole.width()) << height;
        EXPECT_EQ(UnreachableControls(host), QStringList()) << height;
    }
}

// Tool buttons ten pixels higher than the base style's.
class TTallButtonStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType aType, const QStyleOption *aOption, const QSize &aSize,
                           const QWidget *aWidget) const override {
        const QSize size = QProxyStyle::sizeFromContents(aType, aOption, aSize, aWidget);
        return aType == CT_ToolButton ? size + QSize(0, 10) : size;
    }
};

// A button measured once is measured anew for a new font or style.
TEST(ToolPanelButton, MeasuredAnewForANewFontOrStyle) {
    TTallButtonStyle tall;
    TVsk6ToolPanel panel(nullptr, QStringLiteral("Panel"), Qt::Horizontal);
    const QString caption = QStringLiteral("Einfügen");
    QToolButton *button = panel.AddButton(QStringLiteral("Sb"), caption);
    const QSize before = button->sizeHint();
    QFont large = panel.font();
    large.setPointSizeF(large.pointSizeF() * 2);
    panel.setFont(large);
    EXPECT_EQ(button->sizeHint(), CompactHint(panel, caption));
    EXPECT_GT(button->sizeHint().width(), before.width());
    const QSize measured = button->sizeHint();
    button->setStyle(&tall);
    EXPECT_EQ(button->sizeHint(), measured + QSize(0, 10));
}

TEST_F(ShellTest, EveryPanelButtonIsSizedByItsCaption) {
    MakeWindow();
    int checked = 0;
    for (auto *panel : window->findChildren<TVsk6ToolPanel *>())
        for (QToolButton *button : panel->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_EQ(button->sizeHint(), CompactHint(*panel, button->text())) << button->objectName().toStdString();
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

// Shown, every box of a panel keeps its fixed width and is as high as a
// plain box of its kind measured after the showing: the zoom box, the font
// panel's and each box of the price-list panel's table.
TEST_F(ShellTest, PanelBoxesKeepTheirSizeWhenShown) {
    MakeWindow();
    window->show();
    QApplication::processEvents();
    QStringList checked;
    for (auto *panel : window->findChildren<TVsk6ToolPanel *>())
        for (QComboBox *box : panel->findChildren<QComboBox *>(QString(), Qt::FindDirectChildrenOnly)) {
            QComboBox plain(panel);
            plain.setEditable(box->isEditable());
            plain.addItems({QStringLiteral("1"), QStringLiteral("2")});
            plain.show();
            EXPECT_EQ(box->size(), QSize(box->minimumWidth(), plain.sizeHint().height()))
                << box->objectName().toStdString();
            EXPECT_EQ(box->minimumWidth(), box->maximumWidth()) << box->objectName().toStdString();
            checked << box->objectName();
        }
    QStringList boxes{QStringLiteral("CbZoom"), QStringLiteral("CbSchrift"), QStringLiteral("CbSchriftvorlage"),
                      QStringLiteral("CbVariable")};
    for (const TVsk6PriceListField &row : TVsk6PriceListPanel::Fields())
        if (row.Choices != TVsk6PriceListChoices::None) boxes << QString::fromUtf8(row.Name);
    checked.sort();
    boxes.sort();
    EXPECT_EQ(checked, boxes);
}

} // namespace
