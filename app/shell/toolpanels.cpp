// The editing tool panels of the main window: filled from the active board's
// selection and written back to it, the element factory, the selection-type
// filter, alignment, colours, layers and zoom.
#include "app/core/appcontext.h"
#include "app/shell/colorpanel.h"
#include "app/shell/mainwindow.h"
#include "board/boardtypes.h"
#include "board/widgets/designboard.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/pricing/preisgruppen.h"
#include "designer/baseobject.h"
#include "designer/colours.h"
#include "designer/containers.h"
#include "designer/evsksettings.h"
#include "foundation/color.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/position.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include <cmath>

namespace {

const QString kFett = QStringLiteral("Fett");
const QString kKursiv = QStringLiteral("Kursiv");
const QString kUnterstrichen = QStringLiteral("Unterstrichen");
const QString kFettKursiv = QStringLiteral("Fett-Kursiv");
const QString kFettUnterstrichen = QStringLiteral("Fett-Unterstrichen");
const QString kKursivUnterstrichen = QStringLiteral("Kursiv-Unterstrichen");
const QString kFettKursivUnterstrichen = QStringLiteral("Fett-Kursiv-Unterstrichen");

bool OneOf(const QString &aValue, std::initializer_list<QString> aNames) {
    for (const QString &name : aNames)
        if (aValue.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

const char *const kRandFields[] = {"Rand sichtbar links", "Rand sichtbar rechts", "Rand sichtbar oben",
                                   "Rand sichtbar unten"};

// Selects the entry equal to the value, appending it first when missing.
void SelectEntry(QComboBox *aBox, const QString &aValue) {
    int index = -1;
    for (int i = 0; i < aBox->count() && index < 0; ++i)
        if (aBox->itemText(i).compare(aValue, Qt::CaseInsensitive) == 0) index = i;
    if (index < 0) {
        aBox->addItem(aValue);
        index = aBox->count() - 1;
    }
    aBox->setCurrentIndex(index);
}

} // namespace

QString Vsk6FontStyleFromButtons(bool aFett, bool aKursiv, bool aUnterstrichen) {
    const int n = int(aFett) + int(aKursiv) + int(aUnterstrichen);
    if (n == 3) return kFettKursivUnterstrichen;
    if (n == 2) return !aUnterstrichen ? kFettKursiv : (!aKursiv ? kFettUnterstrichen : kKursivUnterstrichen);
    if (n == 1) return aFett ? kFett : (aKursiv ? kKursiv : kUnterstrichen);
    return QString();
}

void Vsk6FontStyleToButtons(const QString &aStyle, bool &aFett, bool &aKursiv, bool &aUnterstrichen) {
    aFett = OneOf(aStyle, {kFett, kFettKursiv, kFettUnterstrichen, kFettKursivUnterstrichen});
    aKursiv = OneOf(aStyle, {kKursiv, kFettKursiv, kKursivUnterstrichen, kFettKursivUnterstrichen});
    aUnterstrichen = OneOf(aStyle, {kUnterstrichen, kKursivUnterstrichen, kFettUnterstrichen, kFettKursivUnterstrichen});
}

// ---------------------------------------------------------------- filling and writing back

void TFormVsk6DesignerHF::GetValuesFromDesignBoard(TPmxDesignBoardModel *aBoard) {
    if (!aBoard) {
        for (QLineEdit *edit : {EdHorizontal, EdVertikal, EdBreite, EdHoehe, EdLinienbreite, EdSchriftgroesse, EdText,
                                EdSteuercode})
            edit->clear();
        CbSchrift->setCurrentIndex(-1);
        CbSchrift->setEditText(QString());
        for (QCheckBox *box : CbRand) box->setChecked(true);
        return;
    }
    IsGetEditValues = true;
    struct TReset {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{IsGetEditValues};
    const auto number = [&](QLineEdit *aEdit, const QString &aField) {
        if (aEdit != PropertyValueSetSender) aEdit->setText(PmxFloatText(aBoard->GetFloatField(aField)));
    };
    const auto text = [&](QLineEdit *aEdit, const QString &aField) {
        if (aEdit != PropertyValueSetSender) aEdit->setText(aBoard->GetStringField(aField));
    };
    number(EdHorizontal, SbPosL->isChecked() ? QStringLiteral("Rahmen links") : QStringLiteral("Rahmen rechts"));
    number(EdVertikal, SbPosO->isChecked() ? QStringLiteral("Rahmen oben") : QStringLiteral("Rahmen unten"));
    number(EdBreite, QStringLiteral("Rahmen Breite"));
    number(EdHoehe, QStringLiteral("Rahmen Höhe"));
    number(EdLinienbreite, QStringLiteral("Liniendicke"));
    text(EdText, QStringLiteral("Text"));
    text(EdSteuercode, QStringLiteral("Steuercode"));
    if (CbSchrift != PropertyValueSetSender) CbSchrift->setEditText(aBoard->GetStringField(QStringLiteral("Font-Name")));
    if (EdSchriftgroesse != PropertyValueSetSender) {
        // Points as a user reads them; centimetres as the other lengths.
        if (SbFontPt->isChecked())
            EdSchriftgroesse->setText(
                PmxFontSizeText(aBoard->GetFloatField(QStringLiteral("Texthöhe (Punkt)")), QLatin1Char(',')));
        else
            number(EdSchriftgroesse, QStringLiteral("Texthöhe"));
    }
    if (PropertyValueSetSender != SbFett && PropertyValueSetSender != SbKursiv &&
        PropertyValueSetSender != SbUnterstrichen) {
        bool f = false, k = false, u = false;
        Vsk6FontStyleToButtons(aBoard->GetStringField(QStringLiteral("Fontstyle")), f, k, u);
        SbFett->setChecked(f);
        SbKursiv->setChecked(k);
        SbUnterstrichen->setChecked(u);
    }
    const QString alignment = aBoard->GetStringField(QStringLiteral("Ausrichtung"));
    SbAlignL->setChecked(alignment.compare(QStringLiteral("Links"), Qt::CaseInsensitive) == 0);
    SbAlignZ->setChecked(alignment.compare(QStringLiteral("Mitte"), Qt::CaseInsensitive) == 0);
    SbAlignR->setChecked(alignment.compare(QStringLiteral("Rechts"), Qt::CaseInsensitive) == 0);
    if (PropertyValueSetSender != CbDurchmesser && PropertyValueSetSender != CbSph && PropertyValueSetSender != CbCyl)
        FillGlasWerteCombos();
    const std::pair<QComboBox *, QString> boxes[] = {
        {CbGlas, QStringLiteral("Glas")},
        {CbDurchmesser, QStringLiteral("Durchmesser")},
        {CbSph, QStringLiteral("Preisgruppe Sph")},
        {CbCyl, QStringLiteral("Preisgruppe Cyl")},
        {CbZuschlag[0], QStringLiteral("Zuschlag 1")},
        {CbZuschlag[1], QStringLiteral("Zuschlag 2")},
        {CbZuschlag[2], QStringLiteral("Zuschlag 3")},
        {CbZuschlag[3], QStringLiteral("Zuschlag 4")},
        {CbZuschlag[4], QStringLiteral("Zuschlag 5")},
    };
    for (const auto &[box, field] : boxes)
        if (box != PropertyValueSetSender) SelectEntry(box, aBoard->GetStringField(field));
    for (int i = 0; i < 4; ++i)
        if (CbRand[i] != PropertyValueSetSender)
            CbRand[i]->setChecked(aBoard->GetBooleanField(QString::fromUtf8(kRandFields[i])));
    IsGetEditValues = false;
    SetZoomValue();
}

void TFormVsk6DesignerHF::PropertyValueChange(QObject *aSender) {
    TPMXDesignBoard *widget = ActualDesignBoard();
    if (!widget || IsGetEditValues) return;
    TPmxDesignBoardModel &board = widget->Model();
    PropertyValueSetSender = aSender;
    struct TReset {
        QObject *&Sender;
        ~TReset() { Sender = nullptr; }
    } reset{PropertyValueSetSender};
    const auto number = [](QLineEdit *aEdit) { return SafeStrToFloat(aEdit->text()); };
    if (aSender == EdHorizontal)
        board.SetFloatField(SbPosL->isChecked() ? QStringLiteral("Rahmen links") : QStringLiteral("Rahmen rechts"),
                            number(EdHorizontal));
    else if (aSender == EdVertikal)
        board.SetFloatField(SbPosO->isChecked() ? QStringLiteral("Rahmen oben") : QStringLiteral("Rahmen unten"),
                            number(EdVertikal));
    else if (aSender == EdBreite)
        board.SetFloatField(QStringLiteral("Rahmen Breite"), number(EdBreite));
    else if (aSender == EdHoehe)
        board.SetFloatField(QStringLiteral("Rahmen Höhe"), number(EdHoehe));
    else if (aSender == EdLinienbreite)
        board.SetFloatField(QStringLiteral("Liniendicke"), number(EdLinienbreite));
    else if (aSender == EdText)
        board.SetStringField(QStringLiteral("Text"), EdText->text());
    else if (aSender == EdSteuercode)
        board.SetStringField(QStringLiteral("Steuercode"), EdSteuercode->text());
    else if (aSender == CbSchrift)
        board.SetStringField(QStringLiteral("Font-Name"), CbSchrift->currentText());
    else if (aSender == EdSchriftgroesse)
        board.SetFloatField(SbFontPt->isChecked() ? QStringLiteral("Texthöhe (Punkt)") : QStringLiteral("Texthöhe"),
                            number(EdSchriftgroesse));
    else if (aSender == SbFett || aSender == SbKursiv || aSender == SbUnterstrichen)
        board.SetStringField(QStringLiteral("Fontstyle"), Vsk6FontStyleFromButtons(SbFett->isChecked(), SbKursiv->isChecked(),
                                                                                    SbUnterstrichen->isChecked()));
    else if (aSender == SbAlignL)
        board.SetStringField(QStringLiteral("Ausrichtung"), QStringLiteral("Links"));
    else if (aSender == SbAlignZ)
        board.SetStringField(QStringLiteral("Ausrichtung"), QStringLiteral("Mitte"));
    else if (aSender == SbAlignR)
        board.SetStringField(QStringLiteral("Ausrichtung"), QStringLiteral("Rechts"));
    else if (aSender == CbGlas || aSender == CbDurchmesser || aSender == CbSph || aSender == CbCyl) {
        auto *box = static_cast<QComboBox *>(aSender);
        const QString field = aSender == CbGlas          ? QStringLiteral("Glas")
                              : aSender == CbDurchmesser ? QStringLiteral("Durchmesser")
                              : aSender == CbSph         ? QStringLiteral("Preisgruppe Sph")
                                                         : QStringLiteral("Preisgruppe Cyl");
        if (!box->currentText().isEmpty()) board.SetStringField(field, box->currentText());
    } else {
        for (int i = 0; i < 5; ++i)
            if (aSender == CbZuschlag[i])
                board.SetStringField(QStringLiteral("Zuschlag %1").arg(i + 1), CbZuschlag[i]->currentText());
        for (int i = 0; i < 4; ++i)
            if (aSender == CbRand[i]) board.SetBooleanField(QString::fromUtf8(kRandFields[i]), CbRand[i]->isChecked());
    }
    // The variable and font-template boxes write nothing.
    GetValuesFromDesignBoard(&board);
}

// ---------------------------------------------------------------- element factory and selection types

std::unique_ptr<TPmxDrawItem> TFormVsk6DesignerHF::GetNewDrawItem(TPmxDesignBoardModel &aBoard) {
    const char *className = nullptr;
    for (const TElementButton &element : ElementButtons)
        if (element.Button->isChecked()) className = element.ClassName;
    std::unique_ptr<TPmxDrawItem> item;
    if (className) {
        const QString name = QString::fromLatin1(className);
        if (name == QStringLiteral("THilfslinieHor"))
            item = std::make_unique<THilfslinieHor>();
        else if (name == QStringLiteral("THilfslinieVer"))
            item = std::make_unique<THilfslinieVer>();
        else {
            std::unique_ptr<TPersistent> object = CreateRegisteredObject(name);
            if (auto *drawItem = dynamic_cast<TPmxDrawItem *>(object.get())) {
                object.release();
                item.reset(drawItem);
            }
        }
        // Price-list items take the document through their container.
        auto *vsk = dynamic_cast<TVsk6DesiVskItem *>(item.get());
        auto *container = dynamic_cast<TCustomVsk6DesiPmxContainer *>(aBoard.PmxContainer());
        if (vsk && container) vsk->VSKElementAktualisieren(*container);
    }
    SbDef->setChecked(true);
    return item;
}

void TFormVsk6DesignerHF::SbMarkierenClick(QAbstractButton *aSender) {
    if (aSender == SbMarkAlle) {
        SbMarkAlle->setChecked(true);
        for (const TElementButton &mark : MarkButtons) mark.Button->setChecked(false);
    } else if (aSender) {
        SbMarkAlle->setChecked(false);
    }
    TPMXDesignBoard *board = ActualDesignBoard();
    if (!board) return;
    TPmxDrawItemSetClass &set = board->Model().SelectableDrawItemTypes();
    set.Clear();
    if (SbMarkAlle->isChecked()) {
        set.AddAllToSet();
        return;
    }
    for (const TElementButton &mark : MarkButtons)
        if (mark.Button->isChecked())
            if (TClass cls = GetClass(QString::fromLatin1(mark.ClassName))) set.AddClass(*cls);
}

// ---------------------------------------------------------------- zoom

void TFormVsk6DesignerHF::ZoomBy(double aFactor) {
    TPMXDesignBoard *board = ActualDesignBoard();
    if (!board) return;
    // 0: back to 100 %.
    board->Model().SetScale(aFactor == 0.0 ? 1.0 : board->Model().Scale() * aFactor);
    SetZoomValue();
}

void TFormVsk6DesignerHF::SetZoomValue() {
    TPMXDesignBoard *board = ActualDesignBoard();
    if (!board) return;
    fZoomBox->setEditText(QString::number(qint64(std::nearbyint(board->Model().Scale() * 100))) + QLatin1Char('%'));
}

// "Prop" pressed: its toggle shows the panel and the splitter's handle.
void TFormVsk6DesignerHF::ShowPropertyPanel() { fActions->Button(TVsk6ActionId::PropertyPanel)->setChecked(true); }

void TFormVsk6DesignerHF::DoMouseZoomUp() {
    fActions->Button(TVsk6ActionId::ZoomMouse)->setChecked(false);
    if (TPMXDesignBoard *board = ActualDesignBoard()) board->Model().SetBereichZoom(false);
    SetZoomValue();
}

// ---------------------------------------------------------------- colours

void TFormVsk6DesignerHF::FillColorPanels() {
    TVsk6DesignerFarbenliste &farben = *fContext.Root().Farbenliste();
    for (int i = 0; i < 23; ++i) {
        auto *panel = static_cast<TVsk6ColorPanel *>(PanelFarbe[i]);
        const bool exists = i < farben.Count();
        panel->SetColor(exists ? ColorToQColor(farben.getColor(i)) : QColor(Qt::white));
        panel->setToolTip(exists ? farben.GetFarbname(i) : QString());
    }
}

void TFormVsk6DesignerHF::PanelFarbeMouseDown(int aPanel, Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers) {
    TPMXDesignBoard *widget = ActualDesignBoard();
    if (!widget || (aButton != Qt::LeftButton && aButton != Qt::RightButton)) return;
    TPmxDesignBoardModel &board = widget->Model();
    const auto *panel = static_cast<TVsk6ColorPanel *>(PanelFarbe[aPanel]);
    const bool border = aButton == Qt::RightButton;
    const QString nameField = border ? QStringLiteral("Randfarbname") : QStringLiteral("Farbname");
    const QString colorField = border ? QStringLiteral("Randfarbe") : QStringLiteral("Farbe");
    if (aModifiers.testFlag(Qt::ShiftModifier) || aPanel >= 23) {
        board.SetStringField(nameField, QString());
        board.SetColorField(colorField, QColorToColor(panel->Color()));
    } else {
        board.SetStringField(nameField, panel->toolTip());
    }
    GetValuesFromDesignBoard(&board);
}

// ---------------------------------------------------------------- display switches and layers

void TFormVsk6DesignerHF::UpdateDesignboardProperties() {
    UpdateWindowlist();
    for (const QPointer<QMdiSubWindow> &window : std::as_const(fWindowlist))
        if (TPMXDesignBoard *board = DesignBoardOfChild(window->widget())) UpdateDesignboardProperties(board->Model());
}

void TFormVsk6DesignerHF::UpdateDesignboardProperties(TPmxDesignBoardModel &aBoard) {
    aBoard.SetShowRuler(SbLineal->isChecked());
    aBoard.SetShowHelplines(SbSicht->isChecked());
    aBoard.SetAnHilfslinieAusrichten(SbAnHilfslin->isChecked());
    const TPmxPositionAnchorVisibleDrawItemAmountEnum amount =
        SbVerbMarkiert->isChecked() ? pavdSelected : (SbVerbAus->isChecked() ? pavdNone : pavdAll);
    const int origin = SbQuelleAlle->isChecked() ? 1000 : (SbQuelle1->isChecked() ? 1 : 0);
    const int destination = SbZielAlle->isChecked() ? 1000 : (SbZiel1->isChecked() ? 1 : 0);
    aBoard.SetPositionAnchorVisibility(amount, SbLetztes->isChecked(), destination, origin);
    aBoard.SetClipRegion(!SbRand->isChecked());
    SetEnableLayerToDesignboard(aBoard, true);
}

void TFormVsk6DesignerHF::SetEnableLayerToPmxContainer(TPmxContainer &aContainer) {
    for (int i = 0; i < 17; ++i) aContainer.SetEnabledLayer(i, SbL[i]->isChecked());
    aContainer.SetUnvisibleLayerRed(SbLRot->isChecked());
}

void TFormVsk6DesignerHF::SetEnableLayerToDesignboard(TPmxDesignBoardModel &aBoard, bool aWithBackground) {
    if (TPmxContainer *container = aBoard.PmxContainer()) SetEnableLayerToPmxContainer(*container);
    if (aWithBackground)
        if (TPmxDesignBoardModel *background = aBoard.DesignBoardBackground())
            SetEnableLayerToDesignboard(*background, false);
    aBoard.RefreshCacheBmp();
}

QToolButton *TFormVsk6DesignerHF::SbLayer(int aIndex) const {
    if (aIndex < 0 || aIndex > 16)
        throw Exception(QStringLiteral("TFormVsk6DesignerHF.SbLayer -> aIndex ausserhalb:") + QString::number(aIndex));
    return SbL[aIndex];
}

void TFormVsk6DesignerHF::UpdateLayerHinweistext() {
    const Tvsk6EvskVorgaben &vorgaben = *fContext.Root().EvskVorgaben();
    for (int i = 0; i < 17; ++i) SbL[i]->setToolTip(vorgaben.GetLayerHinweisText(i));
    for (int i = 0; i < 3; ++i) {
        SbSp[i]->setToolTip(vorgaben.GetSpracheStr(i + 1));
        SbDr[i]->setToolTip(QStringLiteral("Druckvorgabe %1").arg(i + 1));
    }
}

void TFormVsk6DesignerHF::SbLayerPresetSpracheClick(QObject *aSender) {
    int number = 0;
    bool evsk = false;
    for (int i = 0; i < 3; ++i) {
        if (aSender == SbSp[i]) number = i + 1, evsk = true;
        if (aSender == SbDr[i]) number = i + 1, evsk = false;
    }
    if (number == 0)
        throw Exception(QStringLiteral("TFormVsk6DesignerHF.SbLayerPresetSpracheClick -> Undefinierter Schalter"));
    const Tvsk6EvskVorgaben &vorgaben = *fContext.Root().EvskVorgaben();
    for (int i = 0; i < 17; ++i) SbL[i]->setChecked(vorgaben.GetLayerEnabled(i, number, evsk));
    UpdateDesignboardProperties();
}

// ---------------------------------------------------------------- lens and surcharge boxes

void TFormVsk6DesignerHF::FillGlasWerteCombos() {
    const Tvsk6Dataobject *katalog = fContext.Root().Vsk6Dataobject();
    const Tvsk6DataGlas *glas =
        katalog && !CbGlas->currentText().isEmpty() ? katalog->Glasliste().GlasObjectByName(CbGlas->currentText(), 1, blkLang)
                                                    : nullptr;
    QStringList durchmesser, sph, cyl;
    if (glas) {
        glas->GlasDruchmesserToStrings(durchmesser, nullptr, false, false);
        glas->Preisgruppen().SphToStrings(sph, true);
        glas->Preisgruppen().CylToStrings(cyl, true);
    }
    const std::pair<QComboBox *, QStringList *> boxes[] = {{CbDurchmesser, &durchmesser}, {CbSph, &sph}, {CbCyl, &cyl}};
    for (const auto &[box, items] : boxes) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(*items);
        box->setCurrentIndex(-1);
    }
}

void TFormVsk6DesignerHF::FillGlasCombo() {
    QStringList names;
    if (const Tvsk6Dataobject *katalog = fContext.Root().Vsk6Dataobject())
        katalog->Glasliste().GlasBezeichnungenToStrings(names, false);
    const QSignalBlocker blocker(CbGlas);
    CbGlas->clear();
    CbGlas->addItems(names);
    CbGlas->setCurrentIndex(-1);
}

void TFormVsk6DesignerHF::FillZuschlagCombos() {
    TStringList names;
    if (const Tvsk6Dataobject *katalog = fContext.Root().Vsk6Dataobject())
        katalog->Beschichtungsliste().AlleBeschichtungsnamenToStrings(
            names, true, kfRk7Sf6, {emSilikat, emKunststoff, emPolycarbonat, emTrivex}, Tvsk6BeschichtungsTypSet::All(),
            0, true, false, QString(), false);
    QStringList items;
    for (int i = 0; i < names.Count(); ++i) items.append(names[i]);
    if (items.isEmpty() || !items.first().isEmpty()) items.prepend(QString());
    for (QComboBox *box : CbZuschlag) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(-1);
    }
}
