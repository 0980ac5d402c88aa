/*
 * Shows one position of an item in a modal dialog and writes it back only after OK. Execute builds
 * the form, LoadPosition fills both the plain value edit and the term frames, and SavePosition
 * rebuilds the position from whichever panel the radio buttons chose. Each frame edits one term
 * and converts between box indexes or texts and the term's enums. Number edits are paired with the
 * value and text they were loaded with, so an untouched number comes back with its full digits.
 * The container has to be set before terms are loaded, because setting it empties the name boxes.
 */
#include "board/widgets/positiondlg.h"

#include "board/widgets/designboard.h"
#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/position.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {
// The decimals for the value edit and for the fixed value in each term frame. A position may hold
// more digits than this, which is why the loaded value is kept beside the text.
constexpr int kPositionDecimals = 3;

// Shows the value in the number edit and remembers it with the text shown.
void LoadValue(TNumEdit &aEdit, double aValue, double &aLoaded, QString &aLoadedText) {
    // The text is read back after SetValue because EditedValue compares against the edit's own
    // formatting of the value, not against the value itself.
    aEdit.SetValue(aValue);
    aLoaded = aValue;
    aLoadedText = aEdit.text();
}

// The number edit's value; the full value it was loaded with while its text is unchanged.
double EditedValue(const TNumEdit &aEdit, double aLoaded, const QString &aLoadedText) {
    // The comparison is by text, so a number typed over and then typed back counts as unchanged
    // too. A loaded 1.23456 that the edit shows with three decimals is returned as 1.23456, not as
    // the shorter number on screen.
    return aEdit.text() == aLoadedText ? aLoaded : aEdit.value();
}

// An editable box also takes names that are not in its list; the others can only give one of their
// entries.
QComboBox *NewBox(QWidget *aParent, const char *aName, bool aEditable) {
    auto *box = new QComboBox(aParent);
    box->setObjectName(QLatin1String(aName));
    box->setEditable(aEditable);
    return box;
}
} // namespace

// ---------------------------------------------------------------- term frame

TFramePmxDialogPositionItem::TFramePmxDialogPositionItem(QWidget *aParent) : QWidget(aParent) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    CbPlusMinus = NewBox(this, "CbPlusMinus", false);
    // The order is fixed by CalcType and SetCalcType, which translate index 0 to plus and 1 to
    // minus.
    CbPlusMinus->addItems({QStringLiteral("plus"), QStringLiteral("minus")});
    CbTyp = NewBox(this, "CbTyp", false);
    // The order has to match two places: the index switches in SourceType and SetSourceType, and
    // ArrangeControls, which compares the index directly with the enum values.
    CbTyp->addItems({QStringLiteral("Fix"), QStringLiteral("Variable"), QStringLiteral("Element")});
    EdFixValue = new TNumEdit(this);
    EdFixValue->setObjectName(QStringLiteral("EdFixValue"));
    EdFixValue->SetDecimals(kPositionDecimals);
    CbVariable = NewBox(this, "CbVariable", true);
    CbDrawItem = NewBox(this, "CbDrawItem", true);
    CbDrawItem->setMinimumWidth(160);
    BtnSuchen = new QPushButton(QStringLiteral("..."), this);
    BtnSuchen->setObjectName(QStringLiteral("BtnSuchen"));
    BtnSuchen->setFixedWidth(28);
    CbDrawItemPosition = NewBox(this, "CbDrawItemPosition", false);
    // The side box is filled with language texts and read back by text in DrawItemAnchorSide, so
    // the order of its entries carries no meaning, unlike that of the sign and kind boxes.
    TStringList sides;
    TPmxPositionAnchorSideEnumHelper::LngStringsToList(
        TPmxPositionAnchorSideEnumSet{stLeft, stTop, stRight, stBottom, stHorizontalCenterBetweenLeftRight,
                                      stVerticalCenterBetweenTopBottom, stWidth, stHeight},
        sides);
    CbDrawItemPosition->addItems(sides.ToStringList());
    for (QWidget *w : {static_cast<QWidget *>(CbPlusMinus), static_cast<QWidget *>(CbTyp),
                       static_cast<QWidget *>(EdFixValue), static_cast<QWidget *>(CbVariable),
                       static_cast<QWidget *>(CbDrawItem), static_cast<QWidget *>(BtnSuchen),
                       static_cast<QWidget *>(CbDrawItemPosition)})
        layout->addWidget(w, 0, Qt::AlignTop);
    layout->addStretch(1);
    // Connected only after every control exists, because ArrangeControls touches all of them. The
    // signal also fires when code changes the index.
    connect(CbTyp, &QComboBox::currentIndexChanged, this,
            jxGuardedSlot(lcBoard(), this, [this] { ArrangeControls(); }));
    connect(BtnSuchen, &QPushButton::clicked, this, jxGuardedSlot(lcBoard(), this, [this] { ChooseDrawItem(); }));
    // Gives fLoadedText its first real content; before this it would not match the text in the
    // edit.
    Clear();
}

// Leaves a frame for which HasTerm is false, so a cleared frame adds no term when the position is
// saved.
void TFramePmxDialogPositionItem::Clear() {
    SetCalcType(ctPlus);
    SetSourceType(vsValue);
    LoadValue(*EdFixValue, 0, fLoadedValue, fLoadedText);
    // An empty box gets -1, Qt's index for no entry. The variable box is in that state right after
    // SetPmxContainer.
    for (QComboBox *box : {CbVariable, CbDrawItem, CbDrawItemPosition}) box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    ArrangeControls();
}

// At most one group of controls is visible. Hidden controls keep their contents, so switching the
// kind back and forth loses nothing that was entered.
void TFramePmxDialogPositionItem::ArrangeControls() {
    const int kind = CbTyp->currentIndex();
    EdFixValue->setVisible(kind == vsValue);
    CbVariable->setVisible(kind == vsVariable);
    for (QWidget *w : {static_cast<QWidget *>(CbDrawItem), static_cast<QWidget *>(BtnSuchen),
                       static_cast<QWidget *>(CbDrawItemPosition)})
        w->setVisible(kind == vsDrawitem);
    adjustSize();
}

TPmxPositionArithmeticEnum TFramePmxDialogPositionItem::CalcType() const {
    switch (CbPlusMinus->currentIndex()) {
    case 0: return ctPlus;
    case 1: return ctMinus;
    default:
        RaiseCaseNotHandled(QStringLiteral("TFramePmxDialogPositionItem.GetCalcType"),
                            QStringLiteral("CbPlusMinus.ItemIndex"));
    }
}

void TFramePmxDialogPositionItem::SetCalcType(TPmxPositionArithmeticEnum aValue) {
    switch (aValue) {
    case ctPlus: CbPlusMinus->setCurrentIndex(0); return;
    case ctMinus: CbPlusMinus->setCurrentIndex(1); return;
    }
    // Reached only by a value outside the two enumerators, since both cases return.
    RaiseCaseNotHandled(QStringLiteral("TFramePmxDialogPositionItem.SetCalcType"), QStringLiteral("Value"));
}

TPmxPositionSourceTypeEnum TFramePmxDialogPositionItem::SourceType() const {
    switch (CbTyp->currentIndex()) {
    case 0: return vsValue;
    case 1: return vsVariable;
    case 2: return vsDrawitem;
    default:
        RaiseCaseNotHandled(QStringLiteral("TFramePmxDialogPositionItem.GetSourceType"),
                            QStringLiteral("CbTyp.ItemIndex"));
    }
}

void TFramePmxDialogPositionItem::SetSourceType(TPmxPositionSourceTypeEnum aValue) {
    switch (aValue) {
    case vsValue: CbTyp->setCurrentIndex(0); break;
    case vsVariable: CbTyp->setCurrentIndex(1); break;
    case vsDrawitem: CbTyp->setCurrentIndex(2); break;
    default: RaiseCaseNotHandled(QStringLiteral("TFramePmxDialogPositionItem.SetSourceType"), QStringLiteral("Value"));
    }
    // Called directly because the box signals only a real change: setting vsValue while index 0 is
    // already current would otherwise arrange nothing.
    ArrangeControls();
}

TPmxPositionAnchorSideEnum TFramePmxDialogPositionItem::DrawItemAnchorSide() const {
    return TPmxPositionAnchorSideEnumHelper::TypeFromLngString(CbDrawItemPosition->currentText());
}

// Call this before loading a term, since clearing the boxes also drops the variable and item names
// shown in them. With nullptr both boxes stay empty.
void TFramePmxDialogPositionItem::SetPmxContainer(TPmxContainer *aContainer) {
    fPmxContainer = aContainer;
    CbVariable->clear();
    CbDrawItem->clear();
    if (!aContainer) return;
    TStringList names;
    aContainer->GetItemNames(names, false);
    CbDrawItem->addItems(names.ToStringList());
}

double TFramePmxDialogPositionItem::FixValue() const {
    return EditedValue(*EdFixValue, fLoadedValue, fLoadedText);
}

// A variable or item term counts even if its name is blank; only the fixed kind is judged by its
// number.
bool TFramePmxDialogPositionItem::HasTerm() const { return SourceType() != vsValue || !TightZero(FixValue()); }

// Fills the controls of all three kinds, not just the visible ones, so a change of kind shows
// whatever the term holds for the other kinds.
void TFramePmxDialogPositionItem::LoadFromSourceItem(const TPmxPositionSourceItem &aSourceItem) {
    Clear();
    SetCalcType(aSourceItem.CalcType());
    SetSourceType(aSourceItem.ValueType());
    LoadValue(*EdFixValue, aSourceItem.Value(), fLoadedValue, fLoadedText);
    ComboBoxSetText(aSourceItem.VariableName(), CbVariable, true);
    ComboBoxSetText(aSourceItem.DrawItemName(), CbDrawItem, true);
    ComboBoxSetText(TPmxPositionAnchorSideEnumHelper::LngStringFromType(aSourceItem.DrawItemAnchorSide()),
                    CbDrawItemPosition, true);
}

// Writes only the data of the chosen kind. If 5 is still in the hidden number edit while the kind
// is Variable, the variable name is saved and the 5 is not.
void TFramePmxDialogPositionItem::SaveToSourceItem(TPmxPositionSourceItem &aSourceItem) const {
    aSourceItem.Clear();
    aSourceItem.SetCalcType(CalcType());
    aSourceItem.SetValueType(SourceType());
    switch (SourceType()) {
    case vsValue: aSourceItem.SetValue(FixValue()); break;
    case vsVariable: aSourceItem.SetVariableName(ComboBoxGetText(CbVariable)); break;
    case vsDrawitem:
        // The term stores the item's id while the box shows its name, so the container has to
        // translate. Without a container the id is empty.
        aSourceItem.SetDrawItemId(fPmxContainer ? fPmxContainer->DrawItemIdFromName(ComboBoxGetText(CbDrawItem))
                                                : QString());
        aSourceItem.SetDrawItemAnchorSide(DrawItemAnchorSide());
        break;
    }
}

void TFramePmxDialogPositionItem::ChooseDrawItem() {
    if (!fPmxContainer) return;
    TStringList names;
    // The names are fetched again for each call, so the choice follows the container's present
    // items, not the box's earlier filling.
    fPmxContainer->GetItemNames(names, false);
    QString name = ComboBoxGetText(CbDrawItem);
    // Passing nullptr for the selected list asks for a single choice. On Cancel the box keeps its
    // text.
    if (PmxTextAuswahlLbExecute(QStringLiteral("Auswahl"), name, nullptr, names))
        ComboBoxSetText(name, CbDrawItem, true);
}

// ---------------------------------------------------------------- dialog

TFormPmxDialogPosition::TFormPmxDialogPosition(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPmxDialogPosition"));
    setWindowTitle(QStringLiteral("Position"));
    RgWert = new QGroupBox(QStringLiteral("Wert"), PanelClient);
    RgWert->setObjectName(QStringLiteral("RgWert"));
    RgWertButtons = new QButtonGroup(RgWert);
    auto *kinds = new QHBoxLayout(RgWert);
    // The order matters: FormelShown and ShowFormel take index 1 as the formula and index 0 as the
    // plain value.
    for (const char *caption : {"Individuell", "Formel"}) {
        auto *button = new QRadioButton(QString::fromLatin1(caption), RgWert);
        RgWertButtons->addButton(button);
        kinds->addWidget(button);
    }
    ClientLayout->addWidget(RgWert);

    PanelStack = new QStackedWidget(PanelClient);
    PanelWert = new QWidget(PanelStack);
    PanelWert->setObjectName(QStringLiteral("PanelWert"));
    auto *valueLayout = new QHBoxLayout(PanelWert);
    EdWert = new TNumEdit(PanelWert);
    EdWert->setObjectName(QStringLiteral("EdWert"));
    EdWert->SetDecimals(kPositionDecimals);
    valueLayout->addWidget(EdWert);
    valueLayout->addStretch(1);
    PanelPositionItems = new QWidget(PanelStack);
    PanelPositionItems->setObjectName(QStringLiteral("PanelPositionItems"));
    auto *frames = new QVBoxLayout(PanelPositionItems);
    for (int i = 0; i < kFrameCount; ++i) {
        // The parent widget owns the frames; the array only refers to them. The object names count
        // from 1, so index 0 is PositionItemFrame1.
        PositionItemFrames[size_t(i)] = new TFramePmxDialogPositionItem(PanelPositionItems);
        PositionItemFrames[size_t(i)]->setObjectName(QStringLiteral("PositionItemFrame") + QString::number(i + 1));
        frames->addWidget(PositionItemFrames[size_t(i)]);
    }
    frames->addStretch(1);
    PanelStack->addWidget(PanelWert);
    PanelStack->addWidget(PanelPositionItems);
    ClientLayout->addWidget(PanelStack, 1);
    // Switching the choice toggles two buttons, one off and one on. Reacting only to the checked
    // one shows the panel once.
    connect(RgWertButtons, &QButtonGroup::idToggled, this, jxGuardedSlot(lcBoard(), this, [this](int, bool checked) {
        if (checked) ShowPanel();
    }));
    // Must come last, since ShowPanel uses the stack, the value edit and the first frame.
    ShowFormel(false);
}

// Any index but 1, also that of no chosen button, counts as the plain value.
bool TFormPmxDialogPosition::FormelShown() const { return RadioGroupItemIndex(RgWertButtons) == 1; }

// ShowPanel is called as well because a button that is already checked does not toggle again.
void TFormPmxDialogPosition::ShowFormel(bool aFormel) {
    RadioGroupSetItemIndex(RgWertButtons, aFormel ? 1 : 0);
    ShowPanel();
}

void TFormPmxDialogPosition::ShowPanel() {
    const bool formel = FormelShown();
    PanelStack->setCurrentWidget(formel ? PanelPositionItems : PanelWert);
    if (formel)
        PositionItemFrames[0]->CbTyp->setFocus();
    else
        EdWert->setFocus();
}

void TFormPmxDialogPosition::SetPmxContainer(TPmxContainer *aContainer) {
    // Checked before anything is assigned, so a refused nullptr leaves the dialog and its frames
    // with the container they had.
    CheckNotNil(aContainer, QStringLiteral("TFormPmxDialogPosition.SetPmxContainer"), QStringLiteral("Value"));
    fPmxContainer = aContainer;
    for (TFramePmxDialogPositionItem *frame : PositionItemFrames) frame->SetPmxContainer(aContainer);
}

void TFormPmxDialogPosition::LoadPosition(TPmxPosition &aPosition) {
    // Solved first, so the frames show the terms a solve leaves, not some
    // from before an exchange of anchors and some from after; a term whose
    // value is read may still be taken out of the list while it is shown.
    if (TPmxDrawItem *item = aPosition.Parent()) item->AdjustAllPositions();
    // Held in a local variable up to the end of the method so that it spans the loop that reads
    // the terms.
    const auto reading = aPosition.ReadingTerms();
    // Has to precede the loop below, because it clears the name boxes of the frames. It raises for
    // a position without a container.
    SetPmxContainer(aPosition.ParentContainer());
    LoadValue(*EdWert, aPosition.SimpleValue(), fLoadedValue, fLoadedText);
    // With two terms, frames 1 and 2 are loaded and 3 and 4 cleared. With six, the first four are
    // loaded and SavePosition carries over the other two.
    for (int i = 0; i < kFrameCount; ++i) {
        if (i < aPosition.SourceValueCount())
            PositionItemFrames[size_t(i)]->LoadFromSourceItem(*aPosition.SourceValueItem(i));
        else
            PositionItemFrames[size_t(i)]->Clear();
    }
    // Both panels are filled by now; this only picks the one to start with, so the user can switch
    // to the other and find its data.
    ShowFormel(aPosition.IsCalcValue());
}

void TFormPmxDialogPosition::SavePosition(TPmxPosition &aPosition) const {
    const bool formel = FormelShown();
    // The terms the dialog cannot show stay as they were.
    std::vector<std::unique_ptr<TPmxPositionSourceItem>> kept;
    if (formel)
        for (int i = kFrameCount; i < aPosition.SourceValueCount(); ++i) {
            // Real copies are needed, because the position is cleared before the terms are added
            // again. Saving as a plain value makes no copies, so the extra terms are given up
            // along with the shown ones.
            kept.push_back(std::make_unique<TPmxPositionSourceItem>(&aPosition));
            kept.back()->Assign(*aPosition.SourceValueItem(i));
        }
    aPosition.Clear();
    // Written in formula mode too, so the plain value entered in the other panel is kept beside
    // the terms.
    aPosition.SetSimpleValue(EditedValue(*EdWert, fLoadedValue, fLoadedText));
    if (!formel) return;
    // Frames without a term leave no gap. With frames 1 and 3 filled and two kept terms, the
    // position ends up with four: frame 1, frame 3, then the two kept ones in their old order.
    for (TFramePmxDialogPositionItem *frame : PositionItemFrames)
        if (frame->HasTerm()) frame->SaveToSourceItem(*aPosition.CreateAddSourceValueItem());
    for (const auto &term : kept) aPosition.CreateAddAssignSourceValueItem(*term);
}

bool TFormPmxDialogPosition::Execute(QWidget *aOwner, TPmxPosition &aPosition,
                                     const std::function<void(const TFormPmxDialogPosition &)> &aSave) {
    TModalForm<TFormPmxDialogPosition> form(aOwner);
    form->LoadPosition(aPosition);
    // Anything but OK returns before SavePosition or aSave runs.
    if (form.Exec() != mrOk) return false;
    // With aSave, this method writes nothing itself; the callback has to call SavePosition on the
    // position it wants changed. The form lives only until this method returns, so the callback
    // must not keep the reference.
    if (aSave)
        aSave(*form);
    else
        form->SavePosition(aPosition);
    return true;
}
