/*
 * Builds small modal input dialogs on one base form, which supplies the client area and the OK and
 * Cancel buttons. The execute functions follow one path: create a form, fill it from the caller's
 * variables, run it, and read it back only after OK, so a cancelled dialog leaves those variables
 * as they were. In between the forms look after themselves: the list choice refilters its rows,
 * the colour input keeps RGB, CMYK and preview in step, and the table form hides its font fields.
 * The load and save methods of a form mirror each other and must use the same order of controls
 * and record fields.
 */
#include "board/widgets/iteminputdlgs.h"

#include "board/widgets/designboard.h"
#include "Pmx/connections.h"
#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/stringhelpers.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {
QString Lng(TjxLanguageItems_Pmx aItem) { return TPmxDrawItem::LanguageText(aItem); }
} // namespace

// ---------------------------------------------------------------- base

TFormPmxDialogBaseTemplate::TFormPmxDialogBaseTemplate(QWidget *aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    auto *layout = new QVBoxLayout(this);
    PanelClient = Named(new QWidget(this), "PanelClient");
    // Derived forms put their controls into this layout with PanelClient as parent, which keeps
    // them above the button row.
    ClientLayout = new QVBoxLayout(PanelClient);
    ClientLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PanelClient, 1);
    PanelButtons = Named(new QFrame(this), "PanelButtons");
    auto *buttons = new QHBoxLayout(PanelButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    BtnOK = Named(new QPushButton(Lng(jxLng_cPmxLngOk), PanelButtons), "BtnOK");
    // The default button is the one Enter presses.
    BtnOK->setDefault(true);
    BtnCancel = Named(new QPushButton(Lng(jxLng_cPmxLngAbbrechen), PanelButtons), "BtnCancel");
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addWidget(PanelButtons);
    // Both buttons end the dialog directly with their modal result and check no input; the execute
    // functions compare that result with mrOk.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // A title for forms that set none: derived constructors and execute functions run later and
    // can replace it.
    setWindowTitle(Lng(jxLng_cPmxLngEingabe));
}

// ---------------------------------------------------------------- single line

TFormPMXTextEingabe::TFormPMXTextEingabe(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPMXTextEingabe"));
    Label1 = Named(new QLabel(PanelClient), "Label1");
    EditText = Named(new QLineEdit(PanelClient), "EditText");
    EditText->setMinimumWidth(300);
    ClientLayout->addWidget(Label1);
    ClientLayout->addWidget(EditText);
}

bool PmxTextEingabeExecute(const QString &aLabel, QString &aText, int aNumberType) {
    TModalForm<TFormPMXTextEingabe> form;
    form->numbertype = aNumberType;
    form->Label1->setText(aLabel);
    form->EditText->setText(aText);
    // With the old text selected, the first typed character replaces it.
    form->EditText->selectAll();
    if (form.Exec() != mrOk) return false;
    aText = form->EditText->text();
    return true;
}

// ---------------------------------------------------------------- combo box

TFormPMXTextEingabeCB::TFormPMXTextEingabeCB(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPMXTextEingabeCB"));
    Label1 = Named(new QLabel(PanelClient), "Label1");
    ComboBox1 = Named(new QComboBox(PanelClient), "ComboBox1");
    ComboBox1->setMinimumWidth(300);
    ComboBox1->setMaxVisibleItems(20);
    ClientLayout->addWidget(Label1);
    ClientLayout->addWidget(ComboBox1);
}

// With aFixed the user can only choose one of aValues; otherwise the values are suggestions and
// other text can be typed.
bool PmxTextEingabeCBExecute(const QString &aLabel, QString &aText, const TStringList &aValues, bool aFixed) {
    TModalForm<TFormPMXTextEingabeCB> form;
    QComboBox *box = form->ComboBox1;
    // Has to come before setEditText, which does nothing on a box that is not editable.
    box->setEditable(!aFixed);
    box->addItems(aValues.ToStringList());
    if (aFixed) {
        // A text that is not among the values starts on the first of them, and an empty list on
        // none. With the values A and B, the text C selects A, and OK returns A even if the user
        // touched nothing.
        const int at = aValues.IndexOf(aText);
        box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
    } else {
        box->setEditText(aText);
    }
    form->Label1->setText(aLabel);
    if (form.Exec() != mrOk) return false;
    // A fixed box with no current item returns an empty text.
    aText = aFixed ? (box->currentIndex() >= 0 ? box->currentText() : QString()) : box->currentText();
    return true;
}

// ---------------------------------------------------------------- list choice

TFormPMXTextAuswahlLb::TFormPMXTextAuswahlLb(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPMXTextAuswahlLb"));
    EditFilter = Named(new QLineEdit(PanelClient), "EditFilter");
    LbAuswahl = Named(new QListWidget(PanelClient), "LbAuswahl");
    LbAuswahl->setMinimumSize(300, 300);
    ClientLayout->addWidget(EditFilter);
    ClientLayout->addWidget(LbAuswahl, 1);
    // Both settings are made before PmxTextAuswahlLbExecute adds the values, so these go in sorted
    // and a repeated value is kept once.
    slValues.SetSorted(true);
    slValues.SetDuplicates(TDuplicates::dupIgnore);
    // OK needs a selected row. From here on the selection handler and FillList switch the button.
    BtnOK->setEnabled(false);
    connect(EditFilter, &QLineEdit::textChanged, this, jxGuardedSlot(lcBoard(), this, [this] { FillList(); }));
    connect(LbAuswahl, &QListWidget::itemSelectionChanged, this,
            jxGuardedSlot(lcBoard(), this, [this] { BtnOK->setEnabled(!LbAuswahl->selectedItems().isEmpty()); }));
    connect(LbAuswahl, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });
}

// Rebuilds the visible rows from slValues, which stays complete, so shortening the filter brings
// rows back. Runs on each change of the filter text.
void TFormPMXTextAuswahlLb::FillList() {
    TStringList shown;
    FilterStrings(slValues, shown, EditFilter->text());
    LbAuswahl->clear();
    LbAuswahl->addItems(shown.ToStringList());
    // Clearing the list dropped the selection. StartText is the text the dialog was opened with
    // and does not follow later clicks, so it is this text that is looked for, not a row chosen
    // since.
    ListBoxSetText(StartText, LbAuswahl, false);
    // The start text may have been filtered out, so the button is matched to the refilled list
    // here.
    BtnOK->setEnabled(!LbAuswahl->selectedItems().isEmpty());
}

bool PmxTextAuswahlLbExecute(const QString &aCaption, QString &aText, TStringList *aSelected,
                             const TStringList &aValues) {
    TModalForm<TFormPMXTextAuswahlLb> form;
    form->setWindowTitle(aCaption);
    // Passing aSelected is what allows several rows to be chosen; with null the list takes a
    // single one.
    form->LbAuswahl->setSelectionMode(aSelected ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    form->slValues.AddStrings(aValues);
    form->StartText = aText;
    // The filter text has not changed yet, so no signal has filled the list. The call must follow
    // the values and StartText, as it reads both.
    form->FillList();
    if (form.Exec() != mrOk) return false;
    aText = ListBoxGetText(form->LbAuswahl);
    if (aSelected) ListBoxSelectedToStrings(form->LbAuswahl, *aSelected);
    return true;
}

// ---------------------------------------------------------------- lines

TFormPMXTextZeilenEingabe::TFormPMXTextZeilenEingabe(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPMXTextZeilenEingabe"));
    MemoTextZeilen = Named(new QPlainTextEdit(PanelClient), "MemoTextZeilen");
    MemoTextZeilen->setMinimumSize(400, 250);
    // Without wrapping, a long entry stays on one line and cannot be mistaken for two.
    MemoTextZeilen->setLineWrapMode(QPlainTextEdit::NoWrap);
    ClientLayout->addWidget(MemoTextZeilen, 1);
}

bool TFormPMXTextZeilenEingabe::Execute(const QString &aTitle, TStringList &aLines) {
    TModalForm<TFormPMXTextZeilenEingabe> form;
    form->setWindowTitle(aTitle);
    // Entries are shown one to a line; an entry that itself holds a line feed takes up two lines
    // of the editor.
    form->MemoTextZeilen->setPlainText(aLines.ToStringList().join(QLatin1Char('\n')));
    if (form.Exec() != mrOk) return false;
    aLines.SetText(form->MemoTextZeilen->toPlainText());
    return true;
}

// ---------------------------------------------------------------- yes/no

TFormPMXBooleanEingabe::TFormPMXBooleanEingabe(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPMXBooleanEingabe"));
    CheckBox1 = Named(new QCheckBox(PanelClient), "CheckBox1");
    ClientLayout->addWidget(CheckBox1);
}

bool TFormPMXBooleanEingabe::Execute(const QString &aTitle, bool &aValue) {
    TModalForm<TFormPMXBooleanEingabe> form;
    // The title becomes the caption of the box itself, and a tick stands for true.
    form->CheckBox1->setText(aTitle);
    form->CheckBox1->setChecked(aValue);
    if (form.Exec() != mrOk) return false;
    aValue = form->CheckBox1->isChecked();
    return true;
}

// ---------------------------------------------------------------- colour input

TFormPmxFarbAuswahl2::TFormPmxFarbAuswahl2(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPmxFarbAuswahl2"));
    setWindowTitle(QStringLiteral("Farbauswahl"));
    auto *grid = new QGridLayout();
    ClientLayout->addLayout(grid);
    EdFarbNAme = Named(new QLineEdit(PanelClient), "EdFarbNAme");
    grid->addWidget(new QLabel(QStringLiteral("Name"), PanelClient), 0, 0);
    grid->addWidget(EdFarbNAme, 0, 1, 1, 3);
    // Puts a caption into aColumn and its field into the column after it: EdC, with row 1 and
    // column 2, has its label in column 2 and its spin box in column 3. The range keeps RGB parts
    // within 0 to 255 and CMYK parts within 0 to 100.
    auto spin = [&](const char *aName, const char *aCaption, int aMax, int aRow, int aColumn) {
        auto *edit = Named(new QSpinBox(PanelClient), aName);
        edit->setRange(0, aMax);
        grid->addWidget(new QLabel(QString::fromLatin1(aCaption), PanelClient), aRow, aColumn);
        grid->addWidget(edit, aRow, aColumn + 1);
        return edit;
    };
    EdR = spin("EdR", "R", 255, 1, 0);
    EdG = spin("EdG", "G", 255, 2, 0);
    EdB = spin("EdB", "B", 255, 3, 0);
    EdC = spin("EdC", "C", 100, 1, 2);
    EdM = spin("EdM", "M", 100, 2, 2);
    EdY = spin("EdY", "Y", 100, 3, 2);
    EdK = spin("EdK", "K", 100, 4, 2);
    // Created before the handlers are connected, because ShowPreview paints this panel.
    PanelFarbe = Named(new QFrame(PanelClient), "PanelFarbe");
    PanelFarbe->setMinimumSize(60, 40);
    PanelFarbe->setFrameShape(QFrame::Panel);
    PanelFarbe->setAutoFillBackground(true);
    grid->addWidget(PanelFarbe, 4, 0, 1, 2);
    // valueChanged also fires when the code itself calls setValue. The handlers therefore return
    // at once while isset is true; otherwise the RGB and CMYK fields would keep setting each other
    // off.
    for (QSpinBox *edit : {EdR, EdG, EdB})
        connect(edit, &QSpinBox::valueChanged, this, jxGuardedSlot(lcBoard(), this, [this] { RGBChanged(); }));
    for (QSpinBox *edit : {EdC, EdM, EdY, EdK}) {
        connect(edit, &QSpinBox::valueChanged, this, jxGuardedSlot(lcBoard(), this, [this] { CMYKChanged(); }));
        // The colour is kept as RGB: leaving shows the C, M, Y, K of what is kept.
        connect(edit, &QSpinBox::editingFinished, this, jxGuardedSlot(lcBoard(), this, [this] { FillCMYK(); }));
    }
}

// The edits are child widgets and are deleted later, by the QWidget destructor, so their signals
// could still arrive once this part of the form is gone. disconnect(this) cuts the links to this
// form and leaves other receivers connected.
TFormPmxFarbAuswahl2::~TFormPmxFarbAuswahl2() {
    // Closing a shown dialog takes the focus from an edit: not into this half-destroyed form.
    for (QSpinBox *edit : {EdR, EdG, EdB, EdC, EdM, EdY, EdK}) edit->disconnect(this);
}

// While the three parts are set one by one, isset holds RGBChanged back, so no mix of the old and
// the new colour is converted. The call at the end does the work once, also for black in a new
// form, where the fields are already 0 and emit nothing.
void TFormPmxFarbAuswahl2::SetColor(TColor aColor) {
    isset = true;
    EdR->setValue(ColorRed(aColor));
    EdG->setValue(ColorGreen(aColor));
    EdB->setValue(ColorBlue(aColor));
    isset = false;
    RGBChanged();
}

void TFormPmxFarbAuswahl2::RGBChanged() {
    if (isset) return;
    FillCMYK();
    ShowPreview(EdR->value(), EdG->value(), EdB->value());
}

// Derives C, M, Y and K from the RGB fields. Without isset each setValue would start CMYKChanged,
// which would write rounded values back into RGB: a percent field has 101 steps, an RGB field 256.
void TFormPmxFarbAuswahl2::FillCMYK() {
    if (isset) return;
    isset = true;
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(EdR->value(), EdG->value(), EdB->value(), c, m, y, k);
    EdC->setValue(c);
    EdM->setValue(m);
    EdY->setValue(y);
    EdK->setValue(k);
    isset = false;
}

// The way back from CMYK to RGB. The four CMYK fields stay as typed, because converting back on
// each change could alter the field being edited; FillCMYK does that when editing is finished.
void TFormPmxFarbAuswahl2::CMYKChanged() {
    if (isset) return;
    isset = true;
    int r = 0, g = 0, b = 0;
    CMYKToRGB(EdC->value(), EdM->value(), EdY->value(), EdK->value(), r, g, b);
    EdR->setValue(r);
    EdG->setValue(g);
    EdB->setValue(b);
    // Called directly, since isset keeps RGBChanged from doing it.
    ShowPreview(r, g, b);
    isset = false;
}

// Besides painting the panel this sets fPreviewColor, the colour the dialog returns. A change of
// colour that does not end here would be lost on OK.
void TFormPmxFarbAuswahl2::ShowPreview(int aRed, int aGreen, int aBlue) {
    fPreviewColor = RGBToColor(quint8(aRed), quint8(aGreen), quint8(aBlue));
    QPalette p = PanelFarbe->palette();
    p.setColor(QPalette::Window, ColorToQColor(fPreviewColor));
    PanelFarbe->setPalette(p);
}

bool PmxFarbAuswahl2Execute(QString &aName, TColor &aColor) {
    TModalForm<TFormPmxFarbAuswahl2> form;
    form->EdFarbNAme->setText(aName);
    // This sets the preview colour as well, so OK without any edit returns the red, green and blue
    // of the given colour.
    form->SetColor(aColor);
    if (form.Exec() != mrOk) return false;
    aName = form->EdFarbNAme->text();
    aColor = form->PreviewColor();
    return true;
}

// ---------------------------------------------------------------- table defaults

namespace {
// The position is the button index that LoadVorgabe and SaveVorgabe use: 0 left, 1 centre, 2
// right.
const char *const kAlignments[] = {"Links", "Mittig", "Rechts"};

TNumEdit *NumberEdit(QWidget *aParent, const char *aName, int aDecimals) {
    auto *edit = Named(new TNumEdit(aParent), aName);
    edit->SetDecimals(aDecimals);
    return edit;
}
} // namespace

TFormPmxDialogTabellenvorgaben::TFormPmxDialogTabellenvorgaben(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPmxDialogTabellenvorgaben"));
    setWindowTitle(QStringLiteral("Tabellenvorgaben"));
    auto *form = new QFormLayout();
    ClientLayout->addLayout(form);
    // Counts take no decimals, sizes in centimetres take two.
    EdSpaltenAnzahl = NumberEdit(PanelClient, "EdSpaltenAnzahl", 0);
    EdSpaltenBreite = NumberEdit(PanelClient, "EdSpaltenBreite", 2);
    EdZeilenAnzahl = NumberEdit(PanelClient, "EdZeilenAnzahl", 0);
    EdZeilenHoehe = NumberEdit(PanelClient, "EdZeilenHoehe", 2);
    form->addRow(QStringLiteral("Spalten"), EdSpaltenAnzahl);
    form->addRow(QStringLiteral("Spaltenbreite (cm)"), EdSpaltenBreite);
    form->addRow(QStringLiteral("Zeilen"), EdZeilenAnzahl);
    form->addRow(QStringLiteral("Zeilenhöhe (cm)"), EdZeilenHoehe);
    ChkTextelementeErzeugen = Named(new QCheckBox(QStringLiteral("Textelemente erzeugen"), PanelClient),
                                    "ChkTextelementeErzeugen");
    form->addRow(ChkTextelementeErzeugen);
    LabFontname = Named(new QLabel(QStringLiteral("Schrift"), PanelClient), "LabFontname");
    CbFontname = Named(new QComboBox(PanelClient), "CbFontname");
    CbFontname->setEditable(true);
    form->addRow(LabFontname, CbFontname);
    LabFontSize = Named(new QLabel(QStringLiteral("Schriftgröße"), PanelClient), "LabFontSize");
    CbFontSize = Named(new QComboBox(PanelClient), "CbFontSize");
    CbFontSize->setEditable(true);
    // Offers the sizes 3 to 50; the box is editable, so others can be typed.
    for (int size = 3; size <= 50; ++size) CbFontSize->addItem(QString::number(size));
    form->addRow(LabFontSize, CbFontSize);
    RgAusrichtung = Named(new QGroupBox(QStringLiteral("Ausrichtung"), PanelClient), "RgAusrichtung");
    RgAusrichtungButtons = new QButtonGroup(RgAusrichtung);
    auto *alignments = new QHBoxLayout(RgAusrichtung);
    for (const char *caption : kAlignments) {
        auto *button = new QRadioButton(QString::fromLatin1(caption), RgAusrichtung);
        RgAusrichtungButtons->addButton(button);
        alignments->addWidget(button);
    }
    form->addRow(RgAusrichtung);
    connect(ChkTextelementeErzeugen, &QCheckBox::toggled, this,
            jxGuardedSlot(lcBoard(), this, [this] { ShowFontControls(); }));
}

void TFormPmxDialogTabellenvorgaben::ShowFontControls() {
    SetVisibleToControls(ChkTextelementeErzeugen->isChecked(),
                         {LabFontname, CbFontname, LabFontSize, CbFontSize, RgAusrichtung});
}

void TFormPmxDialogTabellenvorgaben::LoadVorgabe(const TPmxCreateTableItemsVorgabe &aVorgabe,
                                                 TPmxContainer &aContainer) {
    // The list is filled before the font name is set, because adding items to an empty combo box
    // makes the first one current.
    CbFontname->clear();
    CbFontname->addItems(aContainer.AllFontsMitDok.ToStringList());
    EdSpaltenAnzahl->SetValue(aVorgabe.ColCount);
    EdSpaltenBreite->SetValue(aVorgabe.ColWidth);
    EdZeilenAnzahl->SetValue(aVorgabe.RowCount);
    EdZeilenHoehe->SetValue(aVorgabe.RowHeight);
    ChkTextelementeErzeugen->setChecked(aVorgabe.CreateTextItems);
    ComboBoxSetText(aVorgabe.Fontname, CbFontname, true);
    ComboBoxSetText(FormatFloatGeneral(aVorgabe.FontSize, 15, 0, QLatin1Char(',')), CbFontSize, true);
    // An alignment other than centre or right selects the left button, matching the default case
    // in SaveVorgabe.
    int alignment = 0;
    if (aVorgabe.Alignnent == TAlignment::taCenter) alignment = 1;
    else if (aVorgabe.Alignnent == TAlignment::taRightJustify) alignment = 2;
    RadioGroupSetItemIndex(RgAusrichtungButtons, alignment);
    // toggled is emitted only on a change. In a new form the box is off, so loading
    // CreateTextItems as false sends no signal, and without this call the font fields would stay
    // visible.
    ShowFontControls();
}

// Writes all the fields shown in the form back to the record, including the font settings while
// they are hidden: hidden controls keep their values.
void TFormPmxDialogTabellenvorgaben::SaveVorgabe(TPmxCreateTableItemsVorgabe &aVorgabe) const {
    aVorgabe.ColCount = EdSpaltenAnzahl->intvalue();
    aVorgabe.RowCount = EdZeilenAnzahl->intvalue();
    aVorgabe.ColWidth = EdSpaltenBreite->value();
    aVorgabe.RowHeight = EdZeilenHoehe->value();
    aVorgabe.CreateTextItems = ChkTextelementeErzeugen->isChecked();
    aVorgabe.Fontname = ComboBoxGetText(CbFontname);
    bool ok = false;
    // The size can be typed freely, so it may be no number at all: an empty field or a word gives
    // 10.
    const int size = ComboBoxGetText(CbFontSize).toInt(&ok, 10);
    aVorgabe.FontSize = ok ? size : 10;
    switch (RadioGroupItemIndex(RgAusrichtungButtons)) {
    case 1: aVorgabe.Alignnent = TAlignment::taCenter; break;
    case 2: aVorgabe.Alignnent = TAlignment::taRightJustify; break;
    default: aVorgabe.Alignnent = TAlignment::taLeftJustify; break;
    }
}

bool TFormPmxDialogTabellenvorgaben::Execute(QWidget *aOwner, TPmxCreateTableItemsVorgabe &aVorgabe,
                                             TPmxContainer &aContainer) {
    TModalForm<TFormPmxDialogTabellenvorgaben> form(aOwner);
    form->LoadVorgabe(aVorgabe, aContainer);
    if (form.Exec() != mrOk) return false;
    // Reached only after OK, so on Cancel the record keeps its old defaults.
    form->SaveVorgabe(aVorgabe);
    return true;
}

// ---------------------------------------------------------------- fixed frame values

namespace {
// Entry i must name the same side as entry i of FixFields, since the form pairs them by index
// alone: 4 is the horizontal centre in both.
const char *const kFixSides[6] = {"Links", "Oben", "Rechts", "Unten", "Horizontal Mitte", "Vertikal Mitte"};

// The six switches and values of the record in dialog order.
template <class V> auto FixFields(V &aValues) {
    return std::array<std::pair<decltype(&aValues.Left), decltype(&aValues.LeftValue)>, 6>{{
        {&aValues.Left, &aValues.LeftValue},
        {&aValues.Top, &aValues.TopValue},
        {&aValues.Right, &aValues.RightValue},
        {&aValues.Bottom, &aValues.BottomValue},
        {&aValues.HorizontalCenter, &aValues.HorizontalCenterValue},
        {&aValues.VerticalCenter, &aValues.VerticalCenterValue},
    }};
}
} // namespace

TFormPmxDialogFrameFixValues::TFormPmxDialogFrameFixValues(QWidget *aOwner) : TFormPmxDialogBaseTemplate(aOwner) {
    setObjectName(QStringLiteral("FormPmxDialogFrameFixValues"));
    setWindowTitle(QStringLiteral("Fixwerte setzen"));
    auto *kinds = new QHBoxLayout();
    // Radio buttons with the same parent exclude each other in Qt, so these two need no button
    // group.
    RbZuweisen = Named(new QRadioButton(QStringLiteral("Zuweisen"), PanelClient), "RbZuweisen");
    RbAddieren = Named(new QRadioButton(QStringLiteral("Addieren"), PanelClient), "RbAddieren");
    kinds->addWidget(RbZuweisen);
    kinds->addWidget(RbAddieren);
    ClientLayout->addLayout(kinds);
    auto *grid = new QGridLayout();
    ClientLayout->addLayout(grid);
    for (int i = 0; i < 6; ++i) {
        ChkSide[i] = new QCheckBox(QString::fromLatin1(kFixSides[i]), PanelClient);
        // The blank is removed from the caption to form the object name: "Horizontal Mitte" gives
        // ChkHorizontalMitte and, below, EdHorizontalMitte.
        ChkSide[i]->setObjectName(QStringLiteral("Chk") + QString::fromLatin1(kFixSides[i]).remove(QLatin1Char(' ')));
        EdSide[i] = new TNumEdit(PanelClient);
        EdSide[i]->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(kFixSides[i]).remove(QLatin1Char(' ')));
        EdSide[i]->SetDecimals(2);
        grid->addWidget(ChkSide[i], i, 0);
        grid->addWidget(EdSide[i], i, 1);
        QCheckBox *check = ChkSide[i];
        // Typing a value switches its side on. textEdited is emitted for input by the user but not
        // for text set by code, so loading a value leaves the box as the record has it.
        connect(EdSide[i], &QLineEdit::textEdited, check, [check] { check->setChecked(true); });
    }
}

void TFormPmxDialogFrameFixValues::LoadValues(const TPmxPositionEditValues &aValues) {
    // The order matters if both flags are set: the second call wins and Addieren is on. With both
    // flags off a new form shows neither button chosen, and SaveValues then returns both as false.
    RbZuweisen->setChecked(aValues.SetValues);
    RbAddieren->setChecked(aValues.AddValues);
    const auto fields = FixFields(aValues);
    for (int i = 0; i < 6; ++i) {
        ChkSide[i]->setChecked(*fields[size_t(i)].first);
        EdSide[i]->SetValue(*fields[size_t(i)].second);
    }
}

// The counterpart of LoadValues. The number of a side is stored even when its box is off; the
// switch beside it in the record tells the two cases apart.
void TFormPmxDialogFrameFixValues::SaveValues(TPmxPositionEditValues &aValues) const {
    aValues.SetValues = RbZuweisen->isChecked();
    aValues.AddValues = RbAddieren->isChecked();
    // Only the pointers in fields are const, not what they point to: the loop writes through them
    // into aValues.
    const auto fields = FixFields(aValues);
    for (int i = 0; i < 6; ++i) {
        *fields[size_t(i)].first = ChkSide[i]->isChecked();
        *fields[size_t(i)].second = EdSide[i]->value();
    }
}

bool TFormPmxDialogFrameFixValues::Execute(QWidget *aOwner, TPmxPositionEditValues &aValues) {
    TModalForm<TFormPmxDialogFrameFixValues> form(aOwner);
    form->LoadValues(aValues);
    if (form.Exec() != mrOk) return false;
    form->SaveValues(aValues);
    return true;
}
