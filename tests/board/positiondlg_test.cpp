// The position dialog: loading a plain value and terms into the four frames,
// saving them back (zero fixed terms left out, terms beyond the fourth kept),
// item terms by name, the case errors, and the dialog answered modally.

#include "boardtestutil.h"

#include "board/widgets/positiondlg.h"

#include "foundation/exceptions.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/numedit.h"
#include "support/modalanswerer.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace {

class PositionDialogTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        a = Add(QStringLiteral("A"), 1, 2, 3, 1);
        b = Add(QStringLiteral("B"), 5, 6, 1, 1);
    }
    TFramePmxDialogPositionItem &Frame(int i) { return *form.PositionItemFrames[size_t(i)]; }

    TPmxDIRectangle *a = nullptr;
    TPmxDIRectangle *b = nullptr;
    TFormPmxDialogPosition form;
};

TEST_F(PositionDialogTest, PlainValue) {
    a->Left().SetSimpleValue(1.23456789);
    form.LoadPosition(a->Left());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Position"));
    EXPECT_FALSE(form.FormelShown());
    EXPECT_EQ(form.PanelStack->currentWidget(), form.PanelWert);
    EXPECT_EQ(form.EdWert->text(), QStringLiteral("1.235"));
    EXPECT_EQ(form.PmxContainer(), &Page());
    EXPECT_EQ(Frame(0).CbDrawItem->count(), 2); // the container's item names
    // Confirmed as shown, the value keeps all its digits.
    form.SavePosition(a->Left());
    EXPECT_DOUBLE_EQ(a->Left().SimpleValue(), 1.23456789);

    // "Formel" with every frame at Fix 0 gives no terms and the typed value.
    form.ShowFormel(true);
    EXPECT_EQ(form.PanelStack->currentWidget(), form.PanelPositionItems);
    form.EdWert->setText(QStringLiteral("2,5"));
    form.SavePosition(a->Left());
    EXPECT_EQ(a->Left().SourceValueCount(), 0);
    EXPECT_DOUBLE_EQ(a->Left().SimpleValue(), 2.5);
}

TEST_F(PositionDialogTest, TermsRoundTrip) {
    TPmxPosition &left = a->Left();
    left.CreateAddSourceValueItem(b->Uid(), stRight);
    TPmxPositionSourceItem *variable = left.CreateAddSourceValueItem();
    variable->SetValueType(vsVariable);
    variable->SetCalcType(ctMinus);
    variable->SetVariableName(QStringLiteral("Abstand"));
    left.CreateAddSourceValueItem(0.25);
    form.LoadPosition(left);
    EXPECT_TRUE(form.FormelShown());

    EXPECT_EQ(Frame(0).SourceType(), vsDrawitem);
    EXPECT_EQ(Frame(0).CbDrawItem->currentText(), QStringLiteral("B"));
    EXPECT_EQ(Frame(0).CbDrawItemPosition->currentText(),
              TPmxPositionAnchorSideEnumHelper::LngStringFromType(stRight));
    EXPECT_TRUE(Frame(0).CbDrawItem->isVisibleTo(&Frame(0)));
    EXPECT_FALSE(Frame(0).EdFixValue->isVisibleTo(&Frame(0)));
    EXPECT_EQ(Frame(1).CalcType(), ctMinus);
    EXPECT_EQ(Frame(1).CbVariable->count(), 1); // no variables of its own
    EXPECT_EQ(Frame(1).CbVariable->currentText(), QStringLiteral("Abstand"));
    EXPECT_DOUBLE_EQ(Frame(2).FixValue(), 0.25);
    EXPECT_EQ(Frame(3).SourceType(), vsValue); // cleared
    EXPECT_EQ(Frame(3).CalcType(), ctPlus);

    form.SavePosition(left);
    ASSERT_EQ(left.SourceValueCount(), 3);
    EXPECT_EQ(left.SourceValueItem(0)->DrawItemId(), b->Uid());
    EXPECT_EQ(left.SourceValueItem(0)->DrawItemAnchorSide(), stRight);
    EXPECT_EQ(left.SourceValueItem(1)->VariableName(), QStringLiteral("Abstand"));
    EXPECT_EQ(left.SourceValueItem(1)->CalcType(), ctMinus);
    EXPECT_DOUBLE_EQ(left.SourceValueItem(2)->StoredValue(), 0.25);

    // A Fix term of value 0 is left out, a variable term is kept whatever its
    // value, an item no longer named gives an empty uid, an unknown side the left.
    Frame(2).EdFixValue->setText(QStringLiteral("0"));
    Frame(1).EdFixValue->setText(QStringLiteral("0"));
    Frame(0).CbDrawItem->setEditText(QString());
    form.SavePosition(left);
    ASSERT_EQ(left.SourceValueCount(), 2);
    EXPECT_EQ(left.SourceValueItem(0)->DrawItemId(), QString());
    EXPECT_EQ(left.SourceValueItem(1)->ValueType(), vsVariable);
}

// Reading X's left solves X, which exchanges the terms of both its sides (its
// left anchored to R's right, its right to L's left, L left of R, R's left to
// X's centre): the frames show one set of terms whole, as the position holds them.
TEST_F(PositionDialogTest, AnchorsExchangedWhileTheyAreLoadedAreShownAsThePositionHoldsThem) {
    TPmxDIRectangle *x = Add(QStringLiteral("X"), 4, 0, 2, 1);
    TPmxDIRectangle *r = Add(QStringLiteral("R"), 3, 2, 2, 1);
    TPmxDIRectangle *l = Add(QStringLiteral("L"), 1, 4, 1, 1);
    x->Left().CreateDrawItemConnection(r->Uid(), stRight, 0);
    x->Right().CreateDrawItemConnection(l->Uid(), stLeft, 0);
    r->Left().CreateDrawItemConnection(x->Uid(), stHorizontalCenterBetweenLeftRight, 0);
    form.LoadPosition(x->Left());
    const TPmxPosition &left = x->Left();
    ASSERT_GE(left.SourceValueCount(), 1);
    ASSERT_LE(left.SourceValueCount(), 4);
    int items = 0;
    for (int i = 0; i < left.SourceValueCount(); ++i) {
        SCOPED_TRACE(i);
        const TPmxPositionSourceItem &term = *left.SourceValueItem(i);
        EXPECT_EQ(Frame(i).SourceType(), term.ValueType());
        EXPECT_EQ(Frame(i).CalcType(), term.CalcType());
        if (term.ValueType() == vsDrawitem) {
            ++items;
            EXPECT_EQ(Frame(i).CbDrawItem->currentText(), term.DrawItemName());
            EXPECT_EQ(Frame(i).CbDrawItemPosition->currentText(),
                      TPmxPositionAnchorSideEnumHelper::LngStringFromType(term.DrawItemAnchorSide()));
        } else if (term.ValueType() == vsValue) {
            EXPECT_DOUBLE_EQ(Frame(i).FixValue(), term.StoredValue());
        }
    }
    EXPECT_EQ(items, 1);
}

TEST_F(PositionDialogTest, TermsBeyondTheFourthAreKept) {
    TPmxPosition &top = a->Top();
    for (int i = 1; i <= 6; ++i) top.CreateAddSourceValueItem(0.5 * i);
    form.LoadPosition(top);
    Frame(0).EdFixValue->setText(QStringLiteral("4"));
    form.SavePosition(top);
    QList<double> values;
    for (int i = 0; i < top.SourceValueCount(); ++i) values.append(top.SourceValueItem(i)->StoredValue());
    EXPECT_EQ(values, (QList<double>{4, 1, 1.5, 2, 2.5, 3}));
    // "Individuell" drops every term.
    form.ShowFormel(false);
    form.SavePosition(top);
    EXPECT_EQ(top.SourceValueCount(), 0);
}

TEST_F(PositionDialogTest, Errors) {
    TPmxDIRectangle loose;
    EXPECT_THROW(form.LoadPosition(loose.Left()), EjxArgumentNilException);
    Frame(0).CbPlusMinus->setCurrentIndex(-1);
    EXPECT_THROW(Frame(0).CalcType(), EjxException);
    Frame(0).CbTyp->setCurrentIndex(-1);
    EXPECT_THROW(Frame(0).SourceType(), EjxException);
    EXPECT_THROW(Frame(0).SetSourceType(static_cast<TPmxPositionSourceTypeEnum>(7)), EjxException);
    Frame(0).CbDrawItemPosition->setCurrentIndex(-1);
    EXPECT_EQ(Frame(0).DrawItemAnchorSide(), stLeft);
}

TEST_F(PositionDialogTest, ExecuteWithItemChoice) {
    TPmxPosition &left = a->Left();
    TModalAnswerer<TFormPmxDialogPosition> dialog([&](TFormPmxDialogPosition &d) {
        d.ShowFormel(true);
        TFramePmxDialogPositionItem &f = *d.PositionItemFrames[0];
        f.SetSourceType(vsDrawitem);
        TModalAnswerer<TFormPMXTextAuswahlLb> choice([](TFormPMXTextAuswahlLb &l) {
            l.EditFilter->setText(QStringLiteral("b"));
            l.LbAuswahl->setCurrentRow(0);
            l.BtnOK->click();
        });
        f.BtnSuchen->click();
        ComboBoxSetText(TPmxPositionAnchorSideEnumHelper::LngStringFromType(stBottom), f.CbDrawItemPosition, false);
        d.BtnOK->click();
    });
    EXPECT_TRUE(TFormPmxDialogPosition::Execute(nullptr, left));
    ASSERT_EQ(left.SourceValueCount(), 1);
    EXPECT_EQ(left.SourceValueItem(0)->DrawItemId(), b->Uid());
    EXPECT_EQ(left.SourceValueItem(0)->DrawItemAnchorSide(), stBottom);
    EXPECT_DOUBLE_EQ(left.SimpleValue(), 7.0); // B's bottom

    TModalAnswerer<TFormPmxDialogPosition> cancel([](TFormPmxDialogPosition &d) {
        d.ShowFormel(false);
        d.BtnCancel->click();
    });
    EXPECT_FALSE(TFormPmxDialogPosition::Execute(nullptr, left));
    EXPECT_EQ(left.SourceValueCount(), 1);
}

} // namespace
