/*
 * Runs the colour list dialog with its INI file as the lasting state: an edit of a slot or of the
 * tint is written first, and then the slots are read again and redrawn. Setup takes the files and
 * the current colour, LoadSlot turns a stored or fallback entry into the panels and texts of one
 * slot, and Pick ends the dialog with the colour of the clicked panel. The current colour in
 * lColor decides which panels look lowered and is what Execute hands back. Slot and tint changes
 * are stored as they are made, so Cancel does not undo them.
 */
#include "board/widgets/farbauswahl.h"

#include "board/widgets/designboard.h"
#include "board/widgets/iteminputdlgs.h"

#include "Pmx/drawitem.h"
#include "Pmx/pmxprocs.h"
#include "foundation/convert.h"
#include "foundation/inifile.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kWerte = QStringLiteral("FarbWerte");
const QString kBezeichnung = QStringLiteral("Farbbezeichnung");
const QString kAbstufung = QStringLiteral("Farbabstufung");
constexpr int kRowsPerColumn = 12;
constexpr int kDefaultGradation = 50;

// The TColor of the hexadecimal digits of a custom-colour line; 0 when they are no number.
TColor HexColor(const QString &aDigits) {
    bool ok = false;
    const qint64 value = TrimRightBlanks(aDigits).toLongLong(&ok, 16);
    // The number becomes the TColor as it stands, with no reordering of its bytes: the digits FF
    // give 255.
    return ok ? static_cast<TColor>(value) : clBlack;
}

// The lines of the custom-colour file; none when it cannot be read.
QStringList FallbackLines(const QString &aFileName) {
    if (aFileName.isEmpty()) return {};
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return SplitLines(QString::fromLatin1(file.readAll()));
}
} // namespace

// ---------------------------------------------------------------- panel

TPmxColorPanel::TPmxColorPanel(QWidget *aParent) : QFrame(aParent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    // The colour is shown as the Window background of the palette, which Qt fills in for a child
    // widget only with this switch on.
    setAutoFillBackground(true);
    setMinimumSize(28, 20);
    SetColor(clBlack);
}

// Keeps the TColor itself beside the palette entry, so that Pick and the comparison with lColor
// use the value that was set, not one converted back from a QColor.
void TPmxColorPanel::SetColor(TColor aColor) {
    fColor = aColor;
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorToQColor(aColor));
    setPalette(p);
}

void TPmxColorPanel::SetLowered(bool aLowered) { setFrameShadow(aLowered ? QFrame::Sunken : QFrame::Raised); }

// Reports on the press, not on the release. Buttons other than left and right do nothing.
void TPmxColorPanel::mousePressEvent(QMouseEvent *aEvent) {
    if (aEvent->button() == Qt::RightButton)
        Q_EMIT RightPressed();
    else if (aEvent->button() == Qt::LeftButton)
        Q_EMIT LeftClicked();
}

// ---------------------------------------------------------------- dialog

TFormPmxFarbAuswahl::TFormPmxFarbAuswahl(QWidget *aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormPmxFarbAuswahl"));
    setWindowTitle(QStringLiteral("Farbauswahl"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout();
    layout->addLayout(grid);
    constexpr int kColumns = 5;
    for (int column = 0; column < 2; ++column) {
        grid->addWidget(new QLabel(QStringLiteral("Farben"), this), 0, column * kColumns, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 0, column * kColumns + 2);
    }
    // The colour is read when the panel is clicked, not when it is connected, because each reload
    // can give the panels new colours.
    auto pickOn = [this](TPmxColorPanel *aPanel) {
        connect(aPanel, &TPmxColorPanel::LeftClicked, this,
                jxGuardedSlot(lcBoard(), this, [this, aPanel] { Pick(aPanel->Color()); }));
    };
    // Slots fill a block of twelve rows below the captions in row 0, then the block beside it:
    // slot 13 has i = 12 and lands in row 1, column 5, slot 24 in row 12, column 5.
    for (int i = 0; i < kSlotCount; ++i) {
        const int n = i + 1;
        const int row = 1 + i % kRowsPerColumn;
        const int column = (i / kRowsPerColumn) * kColumns;
        PanelFarbe[size_t(i)] = new TPmxColorPanel(this);
        PanelFarbe[size_t(i)]->setObjectName(QStringLiteral("PanelFarbe%1").arg(n));
        PanelFarbeP1[size_t(i)] = new TPmxColorPanel(this);
        PanelFarbeP1[size_t(i)]->setObjectName(QStringLiteral("PanelFarbe%1p1").arg(n));
        LabBezeichnung[size_t(i)] = new QLabel(this);
        LabBezeichnung[size_t(i)]->setObjectName(QStringLiteral("LabBezeichnung%1").arg(n));
        labFarbe[size_t(i)] = new QLabel(this);
        labFarbe[size_t(i)]->setObjectName(QStringLiteral("labFarbe%1").arg(n));
        BtnFarbeAendern[size_t(i)] = new QPushButton(QStringLiteral("..."), this);
        BtnFarbeAendern[size_t(i)]->setObjectName(QStringLiteral("BtnFarbeAendern%1").arg(n));
        BtnFarbeAendern[size_t(i)]->setFixedWidth(28);
        grid->addWidget(PanelFarbe[size_t(i)], row, column);
        grid->addWidget(PanelFarbeP1[size_t(i)], row, column + 1);
        grid->addWidget(LabBezeichnung[size_t(i)], row, column + 2);
        grid->addWidget(labFarbe[size_t(i)], row, column + 3);
        grid->addWidget(BtnFarbeAendern[size_t(i)], row, column + 4);
        pickOn(PanelFarbe[size_t(i)]);
        pickOn(PanelFarbeP1[size_t(i)]);
        // A right press offers the current colour for slot n with an empty name; the slot changes
        // only when the colour input is confirmed. The tint panels are not connected for this.
        connect(PanelFarbe[size_t(i)], &TPmxColorPanel::RightPressed, this,
                jxGuardedSlot(lcBoard(), this, [this, n] { changeColor(lColor, QString(), n); }));
        // The button starts the same input from what the slot shows at that moment, so either the
        // name or the colour can be edited alone.
        connect(BtnFarbeAendern[size_t(i)], &QPushButton::clicked, this, jxGuardedSlot(lcBoard(), this, [this, i, n] {
                    changeColor(PanelFarbe[size_t(i)]->Color(), LabBezeichnung[size_t(i)]->text(), n);
                }));
    }

    auto *bottom = new QHBoxLayout();
    layout->addLayout(bottom);
    PanelFarbeBlack = new TPmxColorPanel(this);
    PanelFarbeBlack->setObjectName(QStringLiteral("PanelFarbeBlack"));
    PanelFarbeBlack->SetColor(clBlack);
    PanelFarbewhite = new TPmxColorPanel(this);
    PanelFarbewhite->setObjectName(QStringLiteral("PanelFarbewhite"));
    PanelFarbewhite->SetColor(clWhite);
    pickOn(PanelFarbeBlack);
    pickOn(PanelFarbewhite);
    bottom->addWidget(PanelFarbeBlack);
    bottom->addWidget(PanelFarbewhite);
    bottom->addSpacing(20);
    EdFarbabstufung = new QSpinBox(this);
    EdFarbabstufung->setObjectName(QStringLiteral("EdFarbabstufung"));
    EdFarbabstufung->setRange(0, 100);
    // Set before valueChanged is connected below, so building the dialog neither writes a tint nor
    // reloads the slots.
    EdFarbabstufung->setValue(kDefaultGradation);
    bottom->addWidget(EdFarbabstufung);
    bottom->addWidget(new QLabel(QStringLiteral("%"), this));
    bottom->addStretch(1);
    BtnCancel = new QPushButton(TPmxDrawItem::LanguageText(jxLng_cPmxLngAbbrechen), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    bottom->addWidget(BtnCancel);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(EdFarbabstufung, &QSpinBox::valueChanged, this,
            jxGuardedSlot(lcBoard(), this, [this] { GradationChanged(); }));
}

QString TFormPmxFarbAuswahl::ReadIni(const QString &aSection, const QString &aKey) const {
    // LoadSlot takes an empty text as a missing entry, so without an INI file the slots come from
    // the custom-colour file.
    if (lIniFile.isEmpty()) return QString();
    return ProfileStringReadWrite(aSection, aKey, QString(), QString(), lIniFile, false);
}

void TFormPmxFarbAuswahl::WriteIni(const QString &aSection, const QString &aKey, const QString &aValue) const {
    // Without a file there is nowhere to keep the slots.
    if (lIniFile.isEmpty()) return;
    ProfileStringReadWrite(aSection, aKey, QString(), aValue, lIniFile, true);
}

void TFormPmxFarbAuswahl::Setup(const QString &aIniFile, const QString &aIniFile2, TColor aColor) {
    lIniFile = aIniFile;
    lIniFile2 = aIniFile2;
    lColor = aColor;
    LoadAllSlots();
    // Without an INI file the tint in the field stays, which is 50 in a new dialog.
    if (!lIniFile.isEmpty()) {
        const int gradation = SafeStrToInt(ReadIni(kAbstufung, QStringLiteral("1")));
        // QSpinBox emits valueChanged only when its value really changes, so a stored 50 in a new
        // dialog needs the direct call. A stored 80 reaches GradationChanged through the signal.
        if (gradation == EdFarbabstufung->value())
            GradationChanged();
        else
            EdFarbabstufung->setValue(gradation);
    }
}

void TFormPmxFarbAuswahl::LoadAllSlots() {
    // Read once for each reload and passed on, so the file is not opened again for each slot.
    const QStringList fallback = FallbackLines(lIniFile2);
    for (int n = 1; n <= kSlotCount; ++n) LoadSlot(n, fallback);
    PanelFarbeBlack->SetLowered(lColor == clBlack);
    PanelFarbewhite->SetLowered(lColor == clWhite);
}

// N must lie in 1 to kSlotCount: it indexes the arrays as N - 1 without a check.
void TFormPmxFarbAuswahl::LoadSlot(int N, const QStringList &aFallbackLines) {
    const size_t i = size_t(N - 1);
    const QString key = QString::number(N);
    const QString value = ReadIni(kWerte, key);
    TColor color = clBlack;
    // Line N of the fallback is used from behind its first '=', so "x=FF" yields the digits "FF".
    // A missing line, or one without '=', leaves no digits, and HexColor turns that into black.
    if (value.isEmpty()) {
        QString digits;
        if (aFallbackLines.size() >= N) {
            const QString &line = aFallbackLines[N - 1];
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            digits = eq < 0 ? QString() : line.mid(eq + 1);
        }
        color = HexColor(digits);
        LabBezeichnung[i]->clear();
    } else {
        LabBezeichnung[i]->setText(ReadIni(kBezeichnung, key));
        // The entry holds red, green and blue in decimal, as changeColor writes it: "255;128;0"
        // gives 255, 128 and 0. For a missing part parts.value returns an empty string instead of
        // reading past the list.
        const QStringList parts = value.split(QLatin1Char(';'));
        auto part = [&](int k) { return quint8(SafeStrToInt(parts.value(k))); };
        color = RGBToColor(part(0), part(1), part(2));
    }
    labFarbe[i]->setText(ColorToRGBCMYKText(color));
    PanelFarbe[i]->SetColor(color);
    PanelFarbeP1[i]->SetColor(CMYKTintColor(color, EdFarbabstufung->value()));
    // Compared only after both panels have their new colours. Several panels can be lowered
    // together when they show the same colour.
    PanelFarbe[i]->SetLowered(PanelFarbe[i]->Color() == lColor);
    PanelFarbeP1[i]->SetLowered(PanelFarbeP1[i]->Color() == lColor);
}

void TFormPmxFarbAuswahl::changeColor(TColor aColor, const QString &aName, int N) {
    QString name = aName;
    TColor color = aColor;
    // The input works on the local copies; on Cancel the file and the panels stay as they were.
    if (!PmxFarbAuswahl2Execute(name, color)) return;
    const QString key = QString::number(N);
    // Red, green and blue in the form that LoadSlot splits again. The reload below then shows what
    // the file holds; the dialog stays open and lColor is unchanged.
    WriteIni(kWerte, key,
             QStringLiteral("%1;%2;%3").arg(ColorRed(color)).arg(ColorGreen(color)).arg(ColorBlue(color)));
    WriteIni(kBezeichnung, key, name);
    LoadAllSlots();
}

// The file keeps the tint for the next Setup; the reload itself takes it from the spin box.
void TFormPmxFarbAuswahl::GradationChanged() {
    WriteIni(kAbstufung, QStringLiteral("1"), QString::number(EdFarbabstufung->value()));
    LoadAllSlots();
}

// lColor is set before the dialog ends because Execute reads it after the modal run.
void TFormPmxFarbAuswahl::Pick(TColor aColor) {
    lColor = aColor;
    done(mrOk);
}

bool TFormPmxFarbAuswahl::Execute(const QString &aIniFile, const QString &aIniFile2, TColor &aColor) {
    TModalForm<TFormPmxFarbAuswahl> form;
    form->Setup(aIniFile, aIniFile2, aColor);
    if (form.Exec() != mrOk) return false;
    aColor = form->CurrentColor();
    return true;
}
