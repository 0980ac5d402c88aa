#pragma once
// Fixture and helpers of the design-board tests: real drawing items on a board
// model, and a property window that records what the board tells it.

#include "board/boardmodel.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"
#include "foundation/stringlist.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A property window that keeps what it is given.
class TRecordingPropertiesLink : public TPmxPropertiesLink {
public:
    void setPmxDesignBordasOwner(TPmxDesignBoardModel *aBoard) override {
        Board = aBoard;
        if (aBoard) aBoard->SetPmxProperties(this);
        else Lines.Clear();
    }
    TPmxDesignBoardModel *aktivePMXDesignBoard() const override { return Board; }
    void RefreshProperties() override { ++Refreshes; }
    void SetLanguage() override { Calls.append(QStringLiteral("SetLanguage")); }
    void FillDrawItemNames(const TStringList &aNames, bool) override { ItemNames = aNames.ToStringList(); }
    void SetDrawItemName(const QString &aName) override { ShownName = aName; }
    QString SelectedPropertyLine() const override { return Selected >= 0 ? Lines[Selected] : QString(); }
    void SetPropertyLines(const TStringList &aLines) override {
        Lines.Assign(aLines);
        Selected = -1;
    }
    void SelectPropertyLine(int aIndex) override { Selected = aIndex; }
    void SetQuickselect(const QStringList &aNames, int aSelected) override {
        Quickselect = aNames;
        QuickselectIndex = aSelected;
    }
    void ShowWindow() override { Calls.append(QStringLiteral("ShowWindow")); }
    void FocusPropertyList() override { Calls.append(QStringLiteral("FocusPropertyList")); }
    void SelectStandardProperty() override { Calls.append(QStringLiteral("SelectStandardProperty")); }

    TPmxDesignBoardModel *Board = nullptr;
    int Refreshes = 0;
    QStringList Calls;
    QStringList ItemNames;
    QString ShownName;
    TStringList Lines;
    int Selected = -1;
    QStringList Quickselect;
    int QuickselectIndex = -1;
};

// An item that runs a callback whenever it is drawn.
class TBoardTestProbe : public TPmxDrawItem {
    JX_CLASS(TBoardTestProbe, TPmxDrawItem)
public:
    std::function<void()> OnDraw;
    void Draw(double, double, TCanvas &, double, TPmxDrawType) override {
        if (OnDraw) OnDraw();
    }
    void ChangeColorName(const QString &, const QString &) override {}
};

// A board at 254 dpi (100 px per cm at scale 1) with a 20 x 10 cm view.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterPmxClasses();
        board = std::make_unique<TPmxDesignBoardModel>();
        board->SetScreenSize(QSize(4000, 3000));
        board->SetDpi(254, 254);
        board->Resize(2000, 1000);
    }
    void TearDown() override {
        board.reset();
        ResetClassRegistry();
    }

    TPmxContainer &Page() { return *board->PmxContainer(); }

    template <class T = TPmxDIRectangle>
    T *Add(const QString &name, double left = 0, double top = 0, double width = 1, double height = 1) {
        return Add<T>(Page(), name, left, top, width, height);
    }
    template <class T = TPmxDIRectangle>
    static T *Add(TPmxContainer &c, const QString &name, double left, double top, double width, double height) {
        auto item = std::make_unique<T>();
        T *p = item.get();
        c.AddDrawItemX(std::move(item), name);
        p->Width().SetSimpleValue(width);
        p->Height().SetSimpleValue(height);
        p->Left().SetSimpleValue(left);
        p->Top().SetSimpleValue(top);
        return p;
    }
    TPmxDIText *AddText(const QString &name, const QString &text = QStringLiteral("Text")) {
        TPmxDIText *item = Add<TPmxDIText>(name, 0, 0, 3, 1);
        item->Settext(text);
        return item;
    }

    // The selected names in selection order.
    QStringList SelectedNames() const {
        QStringList names;
        for (const TPmxDrawItem *item : board->SelectedDrawItems()) names.append(item->Name());
        return names;
    }

    // The item names in z-order.
    QStringList Order() {
        QStringList names;
        for (const TPmxDrawItem *item : Page().Itemlist()) names.append(item->Name());
        return names;
    }
    // Selects the named items in the order given.
    void Select(const QStringList &names) {
        board->UnSelectAllDrawItems();
        for (const QString &name : names) board->AddToSelection(Page().DrawItemByName(name));
    }
    // Left and top of the named item.
    QPointF Pos(const QString &name) { return Page().DrawItemByName(name)->TopLeft(); }

    static QString Field(TjxLanguageItems_Pmx aItem) { return TPmxDrawItem::LanguageText(aItem); }
    // The uid of the item the side is anchored to (empty for a plain value).
    static QString AnchorTarget(TPmxDrawItem *aItem, TPmxPositionAnchorSideEnum aSide) {
        TPmxPosition &p = aItem->PositionByAnchorSide(aSide);
        for (int i = 0; i < p.SourceValueCount(); ++i)
            if (p.SourceValueItem(i)->ValueType() == vsDrawitem) return p.SourceValueItem(i)->DrawItemId();
        return QString();
    }

    std::unique_ptr<TPmxDesignBoardModel> board;
};
