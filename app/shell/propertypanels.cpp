/*
 * Builds the position, font and price-list panels and carries values between their controls and
 * the selected items of a board. ShowValues reads the board's fields into the controls and spares
 * the one passed as aSkip; WriteValue stores the control that sent an edit and answers whether it
 * belongs to the panel. What the user enters leaves as Edited, while the side and unit buttons
 * raise UnitChanged and write nothing themselves. The price-list panel also fills its choice lists
 * from the catalogue, and there the order matters: the lens shown decides which diameters and
 * price groups can be chosen.
 */
#include "app/shell/propertypanels.h"

#include "board/boardmodel.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/pricing/preisgruppen.h"
#include "designer/baseobject.h"
#include "foundation/convert.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/position.h"
#include "Pmx/textitem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// The frame's sides: the check box (object name, caption) and its field.
const struct {
    // The row's index is also the box's index in fCbRand, so the order here ties each box to its
    // field. Name and Caption are read as Latin-1 and have to stay plain ASCII; Field is read as
    // UTF-8.
    const char *Name, *Caption, *Field;
} kBorderBoxes[] = {
    {"CbRandLinks", "Rand l", "Rand sichtbar links"},
    {"CbRandRechts", "r", "Rand sichtbar rechts"},
    {"CbRandOben", "o", "Rand sichtbar oben"},
    {"CbRandUnten", "u", "Rand sichtbar unten"},
};

// The widest length the position panel shows whole: PmxFloatText's six
// significant digits of a length down to a tenth of a millimetre, with the
// sign. Smaller lengths are rounding remains or a line width in centimetres;
// their box scrolls.
const QString kWidestLength = QStringLiteral("-0,0000000");

double Number(const QLineEdit *aEdit) { return SafeStrToFloat(aEdit->text()); }

// The number of the field into the edit. The edit being typed in keeps its
// text, unless the selected items all have another number than the one typed:
// they did not take it (a width that follows the content), and it shows theirs.
// (Items that differ give 0: one of them took the number.)
void ShowNumber(TPmxDesignBoardModel &aBoard, QLineEdit *aEdit, const QString &aField, const QObject *aSkip) {
    const double value = aBoard.GetFloatField(aField);
    // The texts are compared, not the numbers, so an input that means the same stays as typed:
    // "05" over a field of 5 gives equal texts and keeps its leading zero. With 5 typed and 7 in
    // the items, the edit changes to 7.
    const QString shown = PmxFloatText(value);
    if (aEdit != aSkip || (value != 0.0 && PmxFloatText(Number(aEdit)) != shown)) aEdit->setText(shown);
}

// Unlike ShowNumber this leaves the edit being typed in alone whatever the items hold.
void ShowText(TPmxDesignBoardModel &aBoard, QLineEdit *aEdit, const QString &aField, const QObject *aSkip) {
    if (aEdit != aSkip) aEdit->setText(aBoard.GetStringField(aField));
}

} // namespace

// The style codes of the text items: bold 1, italic 2, underlined 4.
QString Vsk6FontStyleFromButtons(bool aBold, bool aItalic, bool aUnderlined) {
    // A true bool counts as 1, so the shifts give the bits 1, 2 and 4: bold and underlined
    // together make 1 + 4 = 5.
    return TPmxDIText::FontStyleText(int(aBold) | (int(aItalic) << 1) | (int(aUnderlined) << 2));
}

void Vsk6FontStyleToButtons(const QString &aStyle, bool &aBold, bool &aItalic, bool &aUnderlined) {
    // A negative code becomes 0, which is no style. Without this a -1 has every bit set and would
    // press all three buttons.
    const int code = std::max(TPmxDIText::FontStyleCodeFromText(aStyle), 0);
    // Each bit is tested by itself: code 6 gives not bold, italic and underlined.
    aBold = code & 1;
    aItalic = code & 2;
    aUnderlined = code & 4;
}

TVsk6PropertyPanel::TVsk6PropertyPanel(QWidget *aParent, const QString &aName)
    : TVsk6ToolPanel(aParent, aName, Qt::Horizontal) {}

// Labels are found through their buddy, so a label without one, or with one outside FieldControls,
// keeps its state. A control a derived panel leaves out of FieldControls is not switched either.
void TVsk6PropertyPanel::EnableFields(bool aEnabled) {
    const std::vector<QWidget *> controls = FieldControls();
    for (QWidget *control : controls) control->setEnabled(aEnabled);
    // A field's label looks as its field does.
    for (QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (std::ranges::find(controls, label->buddy()) != controls.end()) label->setEnabled(aEnabled);
}

// ---------------------------------------------------------------- position and size

TVsk6PositionPanel::TVsk6PositionPanel(QWidget *aParent)
    : TVsk6PropertyPanel(aParent, QStringLiteral("PanelPositionsProperties")) {
    fSbPosL = AddButton(QStringLiteral("SbPosL"), QStringLiteral("L"), QStringLiteral("horizontale Position links"));
    fSbPosR = AddButton(QStringLiteral("SbPosR"), QStringLiteral("R"), QStringLiteral("horizontale Position rechts"));
    Group({fSbPosL, fSbPosR});
    // Edits looks at this button alone to choose between the left and the right edge, so its state
    // at start decides which field the box shows first.
    fSbPosL->setChecked(true);
    fEdHorizontal = AddValueEdit(QStringLiteral("EdHorizontal"), QString(), kWidestLength);
    fSbPosO = AddButton(QStringLiteral("SbPosO"), QStringLiteral("O"), QStringLiteral("vertikale Position oben"));
    fSbPosU = AddButton(QStringLiteral("SbPosU"), QStringLiteral("U"), QStringLiteral("vertikale Position unten"));
    fEdVertikal = AddValueEdit(QStringLiteral("EdVertikal"), QString(), kWidestLength);
    fEdBreite = AddValueEdit(QStringLiteral("EdBreite"), QStringLiteral("B"), kWidestLength);
    fEdHoehe = AddValueEdit(QStringLiteral("EdHoehe"), QStringLiteral("H"), kWidestLength);
    fEdLinienbreite = AddValueEdit(QStringLiteral("EdLinienbreite"), QStringLiteral("Linie"), kWidestLength);
    fSbLinePt = AddButton(QStringLiteral("SbLinePt"), QStringLiteral("pt"));
    fSbLineCm = AddButton(QStringLiteral("SbLineCm"), QStringLiteral("cm"));
    // The vertical box sets the lower edge until "O" is pressed: "U" is down
    // at start, as "L" is for the horizontal one.
    Group({fSbPosO, fSbPosU});
    fSbPosU->setChecked(true);
    Group({fSbLinePt, fSbLineCm});
    fSbLinePt->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        fCbRand[i] =
            NamedControl<QCheckBox>(this, QLatin1String(kBorderBoxes[i].Name), QLatin1String(kBorderBoxes[i].Caption));
        // The same state Clear gives the boxes when there is no selection to show.
        fCbRand[i]->setChecked(true);
        AddWidget(fCbRand[i]);
    }
    // textEdited comes from typing only, not from setText. With textChanged each refresh by
    // ShowValues would come back as an edit and be written to the items.
    for (QLineEdit *edit : {fEdHorizontal, fEdVertikal, fEdBreite, fEdHoehe, fEdLinienbreite})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT Edited(edit); });
    // clicked is not raised by setChecked either, so showing the frame's sides writes nothing.
    for (QCheckBox *box : fCbRand) connect(box, &QCheckBox::clicked, this, [this, box] { Q_EMIT Edited(box); });
    // These buttons carry no value of an item. The receiver of UnitChanged has to have the values
    // shown again, as a box may now stand for another field.
    for (QToolButton *b : {fSbPosL, fSbPosR, fSbPosO, fSbPosU, fSbLinePt, fSbLineCm})
        connect(b, &QToolButton::clicked, this, &TVsk6PropertyPanel::UnitChanged);
}

void TVsk6PositionPanel::Clear() {
    for (const auto &entry : Edits()) entry.first->clear();
    for (QCheckBox *box : fCbRand) box->setChecked(true);
}

// The side and unit buttons count as field controls, so they are switched together with the edits
// they belong to.
std::vector<QWidget *> TVsk6PositionPanel::FieldControls() const {
    std::vector<QWidget *> controls{fSbPosL, fSbPosR, fSbPosO, fSbPosU, fSbLinePt, fSbLineCm};
    for (const auto &entry : Edits()) controls.push_back(entry.first);
    controls.insert(controls.end(), fCbRand.begin(), fCbRand.end());
    return controls;
}

// The pairs are made anew at each call because the buttons choose the field: with "R" and "U" down
// the first two edits stand for "Rahmen rechts" and "Rahmen unten". Showing and writing both go
// through this list, so an edit is written to the field it was read from as long as the buttons
// stay as they are.
std::array<std::pair<QLineEdit *, QString>, 5> TVsk6PositionPanel::Edits() const {
    return {{
        {fEdHorizontal, fSbPosL->isChecked() ? QStringLiteral("Rahmen links") : QStringLiteral("Rahmen rechts")},
        {fEdVertikal, fSbPosO->isChecked() ? QStringLiteral("Rahmen oben") : QStringLiteral("Rahmen unten")},
        {fEdBreite, QStringLiteral("Rahmen Breite")},
        {fEdHoehe, QStringLiteral("Rahmen Höhe")},
        {fEdLinienbreite, QStringLiteral("Liniendicke")},
    }};
}

// An edit passed as aSkip still goes through ShowNumber, which may correct it; a check box passed
// as aSkip is left out altogether.
void TVsk6PositionPanel::ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) {
    for (const auto &[edit, field] : Edits()) ShowNumber(aBoard, edit, field, aSkip);
    for (int i = 0; i < 4; ++i)
        if (fCbRand[i] != aSkip)
            fCbRand[i]->setChecked(aBoard.GetBooleanField(QString::fromUtf8(kBorderBoxes[i].Field)));
}

// Answers false for a sender of another panel and then leaves the board untouched, so a caller can
// try the panels one after another.
bool TVsk6PositionPanel::WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) {
    for (const auto &[edit, field] : Edits())
        if (aSender == edit) {
            aBoard.SetFloatField(field, Number(edit));
            return true;
        }
    // The box already has its new state when clicked arrives, so isChecked is the value to store.
    for (int i = 0; i < 4; ++i)
        if (aSender == fCbRand[i]) {
            aBoard.SetBooleanField(QString::fromUtf8(kBorderBoxes[i].Field), fCbRand[i]->isChecked());
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- font and text

namespace {

// The font box lists the screen's font families from its first showing on. A
// box measures all its entries for its size hint, though this one's width is
// fixed: it is measured while empty and filled afterwards.
class TFontFamilyComboBox : public TVsk6PanelComboBox {
public:
    using TVsk6PanelComboBox::TVsk6PanelComboBox;

protected:
    void showEvent(QShowEvent *aEvent) override {
        TVsk6PanelComboBox::showEvent(aEvent);
        // A widget gets a show event each time it is shown again; the flag keeps the families from
        // being added twice.
        if (fFilled) return;
        fFilled = true;
        // The result is not needed: the call is made for the measuring itself, which has to happen
        // before addItems.
        sizeHint();
        // Adding entries to an empty box selects the first one and puts its name into the edit
        // field. The text shown before is therefore kept here and put back at the end, else the
        // panel would show a font the items don't have.
        const QString text = currentText();
        addItems(FontFamilyNames());
        // Has to come before setEditText, since giving up the current entry empties the edit
        // field.
        setCurrentIndex(-1);
        setEditText(text);
    }

private:
    bool fFilled = false;
};

} // namespace

TVsk6FontPanel::TVsk6FontPanel(QWidget *aParent)
    : TVsk6PropertyPanel(aParent, QStringLiteral("PanelSchriftProperties")) {
    // The box is editable, so it can show a font name that is not among its entries, and also one
    // set before the list is filled.
    fCbSchrift = AddCombo(QStringLiteral("CbSchrift"), QString(), 170, true, new TFontFamilyComboBox(this));
    fEdSchriftgroesse = AddEdit(QStringLiteral("EdSchriftgroesse"), QString(), 58);
    fSbFontPt = AddButton(QStringLiteral("SbFontPt"), QStringLiteral("pt"));
    fSbFontCm = AddButton(QStringLiteral("SbFontCm"), QStringLiteral("cm"));
    Group({fSbFontPt, fSbFontCm});
    // Points at first: ShowValues and WriteValue both ask this button which of the two height
    // fields the size edit stands for.
    fSbFontPt->setChecked(true);
    fSbFett = AddButton(QStringLiteral("SbFett"), QStringLiteral("F"), QStringLiteral("Fett"), true);
    fSbKursiv = AddButton(QStringLiteral("SbKursiv"), QStringLiteral("K"), QStringLiteral("Kursiv"), true);
    fSbUnterstrichen =
        AddButton(QStringLiteral("SbUnterstrichen"), QStringLiteral("U"), QStringLiteral("Unterstrichen"), true);
    // The alignment buttons are not put into a Group: ShowValues presses the one that matches the
    // field and lifts the other two.
    fSbAlignL = AddButton(QStringLiteral("SbAlignL"), QStringLiteral("L"), QStringLiteral("Links"), true);
    fSbAlignZ = AddButton(QStringLiteral("SbAlignZ"), QStringLiteral("Z"), QStringLiteral("Mitte"), true);
    fSbAlignR = AddButton(QStringLiteral("SbAlignR"), QStringLiteral("R"), QStringLiteral("Rechts"), true);
    fEdText = AddEdit(QStringLiteral("EdText"), QStringLiteral("Text"), 220);
    fCbSchriftvorlage = AddCombo(QStringLiteral("CbSchriftvorlage"), QString(), 100, false);
    fCbVariable = AddCombo(QStringLiteral("CbVariable"), QString(), 125, false);
    fCbVariable->addItem(QStringLiteral("Seitennummer"));

    for (QLineEdit *edit : {fEdSchriftgroesse, fEdText})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT Edited(edit); });
    // activated is raised by the user's choice only, even when the same entry is chosen again, and
    // not by setCurrentIndex.
    for (QComboBox *box : {fCbSchriftvorlage, fCbVariable})
        connect(box, &QComboBox::activated, this, [this, box] { Q_EMIT Edited(box); });
    connect(fCbSchrift, &QComboBox::textActivated, this, [this] { Q_EMIT Edited(fCbSchrift); });
    for (QToolButton *b : {fSbFett, fSbKursiv, fSbUnterstrichen, fSbAlignL, fSbAlignZ, fSbAlignR})
        connect(b, &QToolButton::clicked, this, [this, b] { Q_EMIT Edited(b); });
    for (QToolButton *b : {fSbFontPt, fSbFontCm})
        connect(b, &QToolButton::clicked, this, &TVsk6PropertyPanel::UnitChanged);
}

void TVsk6FontPanel::Clear() {
    fEdSchriftgroesse->clear();
    fEdText->clear();
    // The index goes first and the text after it: a font name typed or set without an entry has no
    // index to reset, so it needs the second call.
    fCbSchrift->setCurrentIndex(-1);
    fCbSchrift->setEditText(QString());
    EnableStyleButtons(false, false);
}

// Without a selected item of the field its buttons are up: they show no item's value.
void TVsk6FontPanel::EnableStyleButtons(bool aStyle, bool aAlignment) {
    // An enabled button keeps its state here; ShowValues sets it afterwards from the field.
    const auto enable = [](QToolButton *aButton, bool aEnabled) {
        aButton->setEnabled(aEnabled);
        if (!aEnabled) aButton->setChecked(false);
    };
    for (QToolButton *button : {fSbFett, fSbKursiv, fSbUnterstrichen}) enable(button, aStyle);
    for (const auto &entry : Alignments()) enable(entry.first, aAlignment);
}

// The style and alignment buttons are in the list, so EnableFields(true) enables them for any
// selection. ShowValues has to follow it to disable them again where no selected item has the
// field.
std::vector<QWidget *> TVsk6FontPanel::FieldControls() const {
    return {fCbSchrift, fEdSchriftgroesse, fSbFontPt,  fSbFontCm, fSbFett,          fSbKursiv,  fSbUnterstrichen,
            fSbAlignL,  fSbAlignZ,         fSbAlignR, fEdText,   fCbSchriftvorlage, fCbVariable};
}

void TVsk6FontPanel::ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) {
    ShowText(aBoard, fEdText, QStringLiteral("Text"), aSkip);
    if (fCbSchrift != aSkip) fCbSchrift->setEditText(aBoard.GetStringField(QStringLiteral("Font-Name")));
    // The size being typed keeps its text in both units, so that "1" on the way to "12" is not
    // reformatted under the cursor.
    if (fEdSchriftgroesse != aSkip) {
        // Points as a user reads them; centimetres as the other lengths.
        if (fSbFontPt->isChecked())
            fEdSchriftgroesse->setText(
                PmxFontSizeText(aBoard.GetFloatField(QStringLiteral("Texthöhe (Punkt)")), QLatin1Char(',')));
        else
            ShowNumber(aBoard, fEdSchriftgroesse, QStringLiteral("Texthöhe"), aSkip);
    }
    // The style and alignment buttons only for a selection with a text item.
    const QString styleField = QStringLiteral("Fontstyle");
    const QString alignmentField = QStringLiteral("Ausrichtung");
    const bool styled = aBoard.GetFieldNameTypeFromSelectedDrawItems(styleField) != FtNone;
    const bool aligned = aBoard.GetFieldNameTypeFromSelectedDrawItems(alignmentField) != FtNone;
    EnableStyleButtons(styled, aligned);
    // The three style buttons share one field and are written together, so a click on one of them
    // spares all three.
    if (styled && aSkip != fSbFett && aSkip != fSbKursiv && aSkip != fSbUnterstrichen) {
        bool bold = false, italic = false, underlined = false;
        Vsk6FontStyleToButtons(aBoard.GetStringField(styleField), bold, italic, underlined);
        fSbFett->setChecked(bold);
        fSbKursiv->setChecked(italic);
        fSbUnterstrichen->setChecked(underlined);
    }
    TAlignment alignment{};
    // A text that names no alignment makes this false, and all three buttons go up. Without the
    // flag the initial value of alignment would press a button by chance.
    const bool named = aligned && TPmxDIText::AlignmentFromText(aBoard.GetStringField(alignmentField), alignment);
    // No button is spared here, not even the one just clicked: this loop is what lifts the
    // alignment pressed before.
    for (const auto &[button, value] : Alignments()) button->setChecked(named && alignment == value);
}

// A click on one style button writes the state of all three: with "F" down and "K" just pressed
// the code is 1 + 2 = 3, so the bold style survives.
bool TVsk6FontPanel::WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) {
    if (aSender == fEdText)
        aBoard.SetStringField(QStringLiteral("Text"), fEdText->text());
    else if (aSender == fCbSchrift)
        aBoard.SetStringField(QStringLiteral("Font-Name"), fCbSchrift->currentText());
    else if (aSender == fEdSchriftgroesse)
        aBoard.SetFloatField(fSbFontPt->isChecked() ? QStringLiteral("Texthöhe (Punkt)") : QStringLiteral("Texthöhe"),
                             Number(fEdSchriftgroesse));
    else if (aSender == fSbFett || aSender == fSbKursiv || aSender == fSbUnterstrichen)
        aBoard.SetStringField(QStringLiteral("Fontstyle"), Vsk6FontStyleFromButtons(fSbFett->isChecked(),
                                                                                    fSbKursiv->isChecked(),
                                                                                    fSbUnterstrichen->isChecked()));
    else {
        for (const auto &[button, value] : Alignments())
            if (aSender == button) {
                aBoard.SetStringField(QStringLiteral("Ausrichtung"), TPmxDIText::AlignmentText(value));
                return true;
            }
        return aSender == fCbSchriftvorlage || aSender == fCbVariable;
    }
    return true;
}

// The one table for enabling, showing and writing the alignment; a new alignment button has to be
// added here to take part in all three.
std::array<std::pair<QToolButton *, TAlignment>, 3> TVsk6FontPanel::Alignments() const {
    return {{{fSbAlignL, TAlignment::taLeftJustify},
             {fSbAlignZ, TAlignment::taCenter},
             {fSbAlignR, TAlignment::taRightJustify}}};
}

// ---------------------------------------------------------------- price-list items

namespace {

using C = TVsk6PriceListChoices;

// The price-list item's fields in the panel, in the order of the controls:
// field, object name, label, width, choices, whether an empty text is written.
constexpr TVsk6PriceListField kPriceListFields[] = {
    {"Steuercode", "EdSteuercode", "Steuercode", 44, C::None, true},
    {"Glas", "CbGlas", "Glas", 115, C::Lenses, false},
    {"Durchmesser", "CbDurchmesser", "DM", 50, C::LensDiameters, false},
    {"Preisgruppe Sph", "CbSph", "Sph", 45, C::LensSphGroups, false},
    {"Preisgruppe Cyl", "CbCyl", "Cyl", 45, C::LensCylGroups, false},
    // The surcharge boxes take the row's free room at the default window width.
    {"Zuschlag 1", "CbZuschlag1", "Zuschl.", 78, C::Coatings, true},
    {"Zuschlag 2", "CbZuschlag2", nullptr, 78, C::Coatings, true},
    {"Zuschlag 3", "CbZuschlag3", nullptr, 78, C::Coatings, true},
    {"Zuschlag 4", "CbZuschlag4", nullptr, 78, C::Coatings, true},
    {"Zuschlag 5", "CbZuschlag5", nullptr, 78, C::Coatings, true},
};

// One lens box, and the boxes of its values after it: showing a lens refills them.
constexpr bool LensBoxFirst(std::span<const TVsk6PriceListField> aRows) {
    // Evaluated at compile time. It fails for a box of lens values before the lens box, and also
    // for no lens box or a second one.
    int lensBoxes = 0;
    for (const TVsk6PriceListField &row : aRows) {
        if (row.Choices == C::Lenses) ++lensBoxes;
        if (Vsk6DependsOnLens(row.Choices) && lensBoxes == 0) return false;
    }
    return lensBoxes == 1;
}
// ShowValues walks the rows in this order and refills the value boxes right after the lens. A
// value box placed earlier would be filled first and then emptied by that refill.
static_assert(LensBoxFirst(kPriceListFields), "the lens box comes once, before the boxes of its values");

// nullptr: empty.
QString Utf8(const char *aText) { return aText ? QString::fromUtf8(aText) : QString(); }

// Only for the two kinds of control the constructor makes: what is not a combo box is taken for a
// line edit without a check.
QString TextOf(const QWidget *aControl) {
    if (const auto *box = qobject_cast<const QComboBox *>(aControl)) return box->currentText();
    return static_cast<const QLineEdit *>(aControl)->text();
}

} // namespace

TVsk6PriceListPanel::TVsk6PriceListPanel(QWidget *aParent, TVsk6DesignerBaseObject &aRoot)
    : TVsk6PropertyPanel(aParent, QStringLiteral("PanelButtonsVSK")), fRoot(aRoot) {
    // Each row adds exactly one control, so fControls[i] belongs to Fields()[i]. The other methods
    // rely on these equal indexes.
    for (const TVsk6PriceListField &row : Fields()) {
        if (row.Choices == C::None) {
            QLineEdit *edit = AddEdit(Utf8(row.Name), Utf8(row.Caption), row.Width);
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT Edited(edit); });
            fControls.push_back(edit);
            continue;
        }
        QComboBox *box = AddCombo(Utf8(row.Name), Utf8(row.Caption), row.Width, false);
        connect(box, &QComboBox::activated, this, [this, box] { Q_EMIT Edited(box); });
        // Coating names are longer than their box: its tip tells the chosen one whole.
        if (row.Choices == C::Coatings) connect(box, &QComboBox::currentTextChanged, box, &QWidget::setToolTip);
        // FillGlasWerteCombos reads the lens name from this box; the check on the table above
        // makes sure that it is set, and set once.
        if (row.Choices == C::Lenses) fLensBox = box;
        fControls.push_back(box);
    }
}

std::span<const TVsk6PriceListField> TVsk6PriceListPanel::Fields() { return kPriceListFields; }

// The index -1 empties a box but keeps its entries, so the lenses and coatings need not be read
// from the catalogue again. The lens has to be cleared before the last call, which then finds no
// name and empties the diameters and groups.
void TVsk6PriceListPanel::Clear() {
    for (QWidget *control : fControls) {
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->clear();
        else
            static_cast<QComboBox *>(control)->setCurrentIndex(-1);
    }
    // No lens shown: no diameters or groups to choose from.
    FillGlasWerteCombos();
}

std::vector<QWidget *> TVsk6PriceListPanel::FieldControls() const { return fControls; }

void TVsk6PriceListPanel::ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) {
    // A null aSkip or a control of another panel is not found, and the index below is computed
    // only when one was.
    const auto skipped = std::ranges::find(fControls, aSkip);
    // While the user picks a diameter or price group the lens stays the same. Refilling would drop
    // the pick, and since that box is spared nothing would put it back.
    const bool choosingLensValue =
        skipped != fControls.end() && Vsk6DependsOnLens(Fields()[std::size_t(skipped - fControls.begin())].Choices);
    // Runs upwards on purpose: the lens is row 1, its refill empties rows 2 to 4, and these get
    // the items' values in the steps that follow.
    for (std::size_t i = 0; i < fControls.size(); ++i) {
        const TVsk6PriceListField &row = Fields()[i];
        QWidget *control = fControls[i];
        // The refill below stands outside this condition: when the user has just chosen a lens its
        // box is spared, but the diameters and groups must still change to the new lens.
        if (control != aSkip) {
            const QString value = aBoard.GetStringField(Utf8(row.Field));
            if (auto *box = qobject_cast<QComboBox *>(control))
                ComboBoxSetText(value, box, true);
            else
                static_cast<QLineEdit *>(control)->setText(value);
        }
        // The lens shown gives the diameters and groups to choose from.
        if (row.Choices == C::Lenses && !choosingLensValue) FillGlasWerteCombos();
    }
}

bool TVsk6PriceListPanel::WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) {
    for (std::size_t i = 0; i < fControls.size(); ++i)
        if (aSender == fControls[i]) {
            const TVsk6PriceListField &row = Fields()[i];
            const QString text = TextOf(fControls[i]);
            // An emptied surcharge is stored as an empty text, while an empty lens, diameter or
            // group leaves the items as they are. The sender counts as handled either way.
            if (row.WritesEmpty || !text.isEmpty()) aBoard.SetStringField(Utf8(row.Field), text);
            return true;
        }
    return false;
}

// Fills every box of the given kind, so one call serves all five surcharge boxes. The current
// choice is lost; the values have to be shown again afterwards.
void TVsk6PriceListPanel::Refill(TVsk6PriceListChoices aChoices, const QStringList &aEntries) {
    for (std::size_t i = 0; i < fControls.size(); ++i) {
        if (Fields()[i].Choices != aChoices) continue;
        auto *box = static_cast<QComboBox *>(fControls[i]);
        // Holds back the box's signals until the end of this round. That also silences the
        // connection that keeps the tip of a coating box current, so the tip is reset by hand
        // below.
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(aEntries);
        // Undoes the selection of the first entry that addItems makes in an empty box; otherwise a
        // value would show that no item has.
        box->setCurrentIndex(-1);
        box->setToolTip(QString());
    }
}

// Takes the lens from the box, not from the board, so it has to run after the lens box shows its
// new value.
void TVsk6PriceListPanel::FillGlasWerteCombos() {
    const Tvsk6Dataobject *catalogue = fRoot.Vsk6Dataobject();
    const QString lensName = fLensBox->currentText();
    // Stays null without a catalogue, without a name or when the name is not found. The three
    // lists are then empty, and the refills below clear the boxes of the lens shown before.
    const Tvsk6DataGlas *lens =
        catalogue && !lensName.isEmpty() ? catalogue->Glasliste().GlasObjectByName(lensName, 1, blkLang) : nullptr;
    QStringList diameters, sph, cyl;
    if (lens) {
        lens->GlasDruchmesserToStrings(diameters, nullptr, false, false);
        lens->Preisgruppen().SphToStrings(sph, true);
        lens->Preisgruppen().CylToStrings(cyl, true);
    }
    Refill(C::LensDiameters, diameters);
    Refill(C::LensSphGroups, sph);
    Refill(C::LensCylGroups, cyl);
}

// Without a catalogue the box is left empty. The diameters and groups are not touched here; they
// follow when ShowValues next runs.
void TVsk6PriceListPanel::FillGlasCombo() {
    const Tvsk6Dataobject *catalogue = fRoot.Vsk6Dataobject();
    QStringList names;
    if (catalogue) catalogue->Glasliste().GlasBezeichnungenToStrings(names, false);
    Refill(C::Lenses, names);
}

void TVsk6PriceListPanel::FillZuschlagCombos() {
    const Tvsk6Dataobject *catalogue = fRoot.Vsk6Dataobject();
    TStringList names;
    if (catalogue)
        catalogue->Beschichtungsliste().AlleBeschichtungsnamenToStrings(
            names, true, kfRk7Sf6, {emSilikat, emKunststoff, emPolycarbonat, emTrivex}, Tvsk6BeschichtungsTypSet::All(),
            0, true, false, QString(), false);
    QStringList entries;
    for (int i = 0; i < names.Count(); ++i) entries.append(names[i]);
    // The list has to begin with an empty entry, through which the user takes a surcharge away
    // again. The names "A", "B" become "", "A", "B"; a list that already starts with an empty one
    // stays as it is, and without a catalogue the empty entry is the only one. isEmpty is asked
    // first because first() needs an entry.
    if (entries.isEmpty() || !entries.first().isEmpty()) entries.prepend(QString());
    Refill(C::Coatings, entries);
}
