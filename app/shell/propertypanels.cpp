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
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {

const char *const kBorderFields[] = {"Rand sichtbar links", "Rand sichtbar rechts", "Rand sichtbar oben",
                                     "Rand sichtbar unten"};

// The widest length the position panel shows whole: PmxFloatText's six
// significant digits of a length down to a tenth of a millimetre, with the
// sign. Smaller lengths are rounding remains or a line width in centimetres;
// their box scrolls.
const QString kWidestLength = QStringLiteral("-0,0000000");

// The number of the field into the edit, unless it is the one being edited.
void ShowNumber(TPmxDesignBoardModel &aBoard, QLineEdit *aEdit, const QString &aField, const QObject *aSkip) {
    if (aEdit != aSkip) aEdit->setText(PmxFloatText(aBoard.GetFloatField(aField)));
}

void ShowText(TPmxDesignBoardModel &aBoard, QLineEdit *aEdit, const QString &aField, const QObject *aSkip) {
    if (aEdit != aSkip) aEdit->setText(aBoard.GetStringField(aField));
}

double Number(const QLineEdit *aEdit) { return SafeStrToFloat(aEdit->text()); }

// The box filled anew with the items, nothing chosen.
void Refill(QComboBox *aBox, const QStringList &aItems) {
    const QSignalBlocker blocker(aBox);
    aBox->clear();
    aBox->addItems(aItems);
    aBox->setCurrentIndex(-1);
}

} // namespace

// The style codes of the text items: bold 1, italic 2, underlined 4.
QString Vsk6FontStyleFromButtons(bool aFett, bool aKursiv, bool aUnterstrichen) {
    return TPmxDIText::FontStyleText(int(aFett) | (int(aKursiv) << 1) | (int(aUnterstrichen) << 2));
}

void Vsk6FontStyleToButtons(const QString &aStyle, bool &aFett, bool &aKursiv, bool &aUnterstrichen) {
    const int code = std::max(TPmxDIText::FontStyleCodeFromText(aStyle), 0);
    aFett = code & 1;
    aKursiv = code & 2;
    aUnterstrichen = code & 4;
}

TVsk6PropertyPanel::TVsk6PropertyPanel(QWidget *aParent, const QString &aName)
    : TVsk6ToolPanel(aParent, aName, Qt::Horizontal) {}

// ---------------------------------------------------------------- position and size

TVsk6PositionPanel::TVsk6PositionPanel(QWidget *aParent)
    : TVsk6PropertyPanel(aParent, QStringLiteral("PanelPositionsProperties")) {
    SbPosL = AddButton(QStringLiteral("SbPosL"), QStringLiteral("L"), QStringLiteral("horizontale Position links"));
    SbPosR = AddButton(QStringLiteral("SbPosR"), QStringLiteral("R"), QStringLiteral("horizontale Position rechts"));
    Group({SbPosL, SbPosR});
    SbPosL->setChecked(true);
    EdHorizontal = AddValueEdit(QStringLiteral("EdHorizontal"), QString(), kWidestLength);
    SbPosO = AddButton(QStringLiteral("SbPosO"), QStringLiteral("O"), QStringLiteral("vertikale Position oben"));
    SbPosU = AddButton(QStringLiteral("SbPosU"), QStringLiteral("U"), QStringLiteral("vertikale Position unten"));
    EdVertikal = AddValueEdit(QStringLiteral("EdVertikal"), QString(), kWidestLength);
    EdBreite = AddValueEdit(QStringLiteral("EdBreite"), QStringLiteral("B"), kWidestLength);
    EdHoehe = AddValueEdit(QStringLiteral("EdHoehe"), QStringLiteral("H"), kWidestLength);
    EdLinienbreite = AddValueEdit(QStringLiteral("EdLinienbreite"), QStringLiteral("Linie"), kWidestLength);
    SbLinePt = AddButton(QStringLiteral("SbLinePt"), QStringLiteral("pt"));
    SbLineCm = AddButton(QStringLiteral("SbLineCm"), QStringLiteral("cm"));
    // One group of four: neither "O" nor "U" is down at start.
    Group({SbPosO, SbPosU, SbLinePt, SbLineCm});
    SbLinePt->setChecked(true);
    const char *const randNames[] = {"CbRandLinks", "CbRandRechts", "CbRandOben", "CbRandUnten"};
    const char *const randCaptions[] = {"Rand l", "r", "o", "u"};
    for (int i = 0; i < 4; ++i) {
        CbRand[i] = NamedControl<QCheckBox>(this, QLatin1String(randNames[i]), QLatin1String(randCaptions[i]));
        CbRand[i]->setChecked(true);
        AddWidget(CbRand[i]);
    }
    for (QLineEdit *edit : {EdHorizontal, EdVertikal, EdBreite, EdHoehe, EdLinienbreite})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT Edited(edit); });
    for (QCheckBox *box : CbRand) connect(box, &QCheckBox::clicked, this, [this, box] { Q_EMIT Edited(box); });
    for (QToolButton *b : {SbPosL, SbPosR, SbPosO, SbPosU, SbLinePt, SbLineCm})
        connect(b, &QToolButton::clicked, this, &TVsk6PropertyPanel::UnitChanged);
}

void TVsk6PositionPanel::Clear() {
    for (const auto &entry : Edits()) entry.first->clear();
    for (QCheckBox *box : CbRand) box->setChecked(true);
}

std::array<std::pair<QLineEdit *, QString>, 5> TVsk6PositionPanel::Edits() const {
    return {{
        {EdHorizontal, SbPosL->isChecked() ? QStringLiteral("Rahmen links") : QStringLiteral("Rahmen rechts")},
        {EdVertikal, SbPosO->isChecked() ? QStringLiteral("Rahmen oben") : QStringLiteral("Rahmen unten")},
        {EdBreite, QStringLiteral("Rahmen Breite")},
        {EdHoehe, QStringLiteral("Rahmen Höhe")},
        {EdLinienbreite, QStringLiteral("Liniendicke")},
    }};
}

void TVsk6PositionPanel::ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) {
    for (const auto &[edit, field] : Edits()) ShowNumber(aBoard, edit, field, aSkip);
    for (int i = 0; i < 4; ++i)
        if (CbRand[i] != aSkip) CbRand[i]->setChecked(aBoard.GetBooleanField(QString::fromUtf8(kBorderFields[i])));
}

bool TVsk6PositionPanel::WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) {
    for (const auto &[edit, field] : Edits())
        if (aSender == edit) {
            aBoard.SetFloatField(field, Number(edit));
            return true;
        }
    for (int i = 0; i < 4; ++i)
        if (aSender == CbRand[i]) {
            aBoard.SetBooleanField(QString::fromUtf8(kBorderFields[i]), CbRand[i]->isChecked());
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
        if (fFilled) return;
        fFilled = true;
        sizeHint();
        const QString text = currentText();
        addItems(FontFamilyNames());
        setCurrentIndex(-1);
        setEditText(text);
    }

private:
    bool fFilled = false;
};

} // namespace

TVsk6FontPanel::TVsk6FontPanel(QWidget *aParent)
    : TVsk6PropertyPanel(aParent, QStringLiteral("PanelSchriftProperties")) {
    CbSchrift = AddCombo(QStringLiteral("CbSchrift"), QString(), 170, true, new TFontFamilyComboBox(this));
    EdSchriftgroesse = AddEdit(QStringLiteral("EdSchriftgroesse"), QString(), 58);
    SbFontPt = AddButton(QStringLiteral("SbFontPt"), QStringLiteral("pt"));
    SbFontCm = AddButton(QStringLiteral("SbFontCm"), QStringLiteral("cm"));
    Group({SbFontPt, SbFontCm});
    SbFontPt->setChecked(true);
    SbFett = AddButton(QStringLiteral("SbFett"), QStringLiteral("F"), QStringLiteral("Fett"), true);
    SbKursiv = AddButton(QStringLiteral("SbKursiv"), QStringLiteral("K"), QStringLiteral("Kursiv"), true);
    SbUnterstrichen =
        AddButton(QStringLiteral("SbUnterstrichen"), QStringLiteral("U"), QStringLiteral("Unterstrichen"), true);
    SbAlignL = AddButton(QStringLiteral("SbAlignL"), QStringLiteral("L"), QStringLiteral("Links"), true);
    SbAlignZ = AddButton(QStringLiteral("SbAlignZ"), QStringLiteral("Z"), QStringLiteral("Mitte"), true);
    SbAlignR = AddButton(QStringLiteral("SbAlignR"), QStringLiteral("R"), QStringLiteral("Rechts"), true);
    EdText = AddEdit(QStringLiteral("EdText"), QStringLiteral("Text"), 220);
    CbSchriftvorlage = AddCombo(QStringLiteral("CbSchriftvorlage"), QString(), 100, false);
    CbVariable = AddCombo(QStringLiteral("CbVariable"), QString(), 125, false);
    CbVariable->addItem(QStringLiteral("Seitennummer"));

    for (QLineEdit *edit : {EdSchriftgroesse, EdText})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT Edited(edit); });
    for (QComboBox *box : {CbSchriftvorlage, CbVariable})
        connect(box, &QComboBox::activated, this, [this, box] { Q_EMIT Edited(box); });
    connect(CbSchrift, &QComboBox::textActivated, this, [this] { Q_EMIT Edited(CbSchrift); });
    for (QToolButton *b : {SbFett, SbKursiv, SbUnterstrichen, SbAlignL, SbAlignZ, SbAlignR})
        connect(b, &QToolButton::clicked, this, [this, b] { Q_EMIT Edited(b); });
    for (QToolButton *b : {SbFontPt, SbFontCm})
        connect(b, &QToolButton::clicked, this, &TVsk6PropertyPanel::UnitChanged);
}

void TVsk6FontPanel::Clear() {
    EdSchriftgroesse->clear();
    EdText->clear();
    CbSchrift->setCurrentIndex(-1);
    CbSchrift->setEditText(QString());
}

void TVsk6FontPanel::ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) {
    ShowText(aBoard, EdText, QStringLiteral("Text"), aSkip);
    if (CbSchrift != aSkip) CbSchrift->setEditText(aBoard.GetStringField(QStringLiteral("Font-Name")));
    if (EdSchriftgroesse != aSkip) {
        // Points as a user reads them; centimetres as the other lengths.
        if (SbFontPt->isChecked())
            EdSchriftgroesse->setText(
                PmxFontSizeText(aBoard.GetFloatField(QStringLiteral("Texthöhe (Punkt)")), QLatin1Char(',')));
        else
            ShowNumber(aBoard, EdSchriftgroesse, QStringLiteral("Texthöhe"), aSkip);
    }
    if (aSkip != SbFett && aSkip != SbKursiv && aSkip != SbUnterstrichen) {
        bool f = false, k = false, u = false;
        Vsk6FontStyleToButtons(aBoard.GetStringField(QStringLiteral("Fontstyle")), f, k, u);
        SbFett->setChecked(f);
        SbKursiv->setChecked(k);
        SbUnterstrichen->setChecked(u);
    }
    TAlignment alignment{};
    const bool named = TPmxDIText::AlignmentFromText(aBoard.GetStringField(QStringLiteral("Ausrichtung")), alignment);
    for (const auto &[button, value] : Alignments()) button->setChecked(named && alignment == value);
}

bool TVsk6FontPanel::WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) {
    if (aSender == EdText)
        aBoard.SetStringField(QStringLiteral("Text"), EdText->text());
    else if (aSender == CbSchrift)
        aBoard.SetStringField(QStringLiteral("Font-Name"), CbSchrift->currentText());
    else if (aSender == EdSchriftgroesse)
        aBoard.SetFloatField(SbFontPt->isChecked() ? QStringLiteral("Texthöhe (Punkt)") : QStringLiteral("Texthöhe"),
                             Number(EdSchriftgroesse));
    else if (aSender == SbFett || aSender == SbKursiv || aSender == SbUnterstrichen)
        aBoard.SetStringField(QStringLiteral("Fontstyle"), Vsk6FontStyleFromButtons(SbFett->isChecked(),
                                                                                    SbKursiv->isChecked(),
                                                                                    SbUnterstrichen->isChecked()));
    else {
        for (const auto &[button, value] : Alignments())
            if (aSender == button) {
                aBoard.SetStringField(QStringLiteral("Ausrichtung"), TPmxDIText::AlignmentText(value));
                return true;
            }
        return aSender == CbSchriftvorlage || aSender == CbVariable;
    }
    return true;
}

std::array<std::pair<QToolButton *, TAlignment>, 3> TVsk6FontPanel::Alignments() const {
    return {{{SbAlignL, TAlignment::taLeftJustify},
             {SbAlignZ, TAlignment::taCenter},
             {SbAlignR, TAlignment::taRightJustify}}};
}

// ---------------------------------------------------------------- price-list items

TVsk6PriceListPanel::TVsk6PriceListPanel(QWidget *aParent, TVsk6DesignerBaseObject &aRoot)
    : TVsk6PropertyPanel(aParent, QStringLiteral("PanelButtonsVSK")), fRoot(aRoot) {
    EdSteuercode = AddEdit(QStringLiteral("EdSteuercode"), QStringLiteral("Steuercode"), 44);
    CbGlas = AddCombo(QStringLiteral("CbGlas"), QStringLiteral("Glas"), 115, false);
    CbDurchmesser = AddCombo(QStringLiteral("CbDurchmesser"), QStringLiteral("DM"), 50, false);
    CbSph = AddCombo(QStringLiteral("CbSph"), QStringLiteral("Sph"), 45, false);
    CbCyl = AddCombo(QStringLiteral("CbCyl"), QStringLiteral("Cyl"), 45, false);
    for (int i = 0; i < 5; ++i)
        CbZuschlag[i] = AddCombo(QStringLiteral("CbZuschlag%1").arg(i + 1),
                                 i == 0 ? QStringLiteral("Zuschl.") : QString(), 62, false);
    connect(EdSteuercode, &QLineEdit::textEdited, this, [this] { Q_EMIT Edited(EdSteuercode); });
    for (const auto &entry : Boxes()) {
        QComboBox *box = entry.first;
        connect(box, &QComboBox::activated, this, [this, box] { Q_EMIT Edited(box); });
    }
}

std::array<std::pair<QComboBox *, QString>, 9> TVsk6PriceListPanel::Boxes() const {
    return {{
        {CbGlas, QStringLiteral("Glas")},
        {CbDurchmesser, QStringLiteral("Durchmesser")},
        {CbSph, QStringLiteral("Preisgruppe Sph")},
        {CbCyl, QStringLiteral("Preisgruppe Cyl")},
        {CbZuschlag[0], QStringLiteral("Zuschlag 1")},
        {CbZuschlag[1], QStringLiteral("Zuschlag 2")},
        {CbZuschlag[2], QStringLiteral("Zuschlag 3")},
        {CbZuschlag[3], QStringLiteral("Zuschlag 4")},
        {CbZuschlag[4], QStringLiteral("Zuschlag 5")},
    }};
}

void TVsk6PriceListPanel::Clear() { EdSteuercode->clear(); }

void TVsk6PriceListPanel::ShowValues(TPmxDesignBoardModel &aBoard, const QObject *aSkip) {
    ShowText(aBoard, EdSteuercode, QStringLiteral("Steuercode"), aSkip);
    for (const auto &[box, field] : Boxes()) {
        if (box != aSkip) ComboBoxSetText(aBoard.GetStringField(field), box, true);
        // The lens shown gives the diameters and groups to choose from.
        if (box == CbGlas && aSkip != CbDurchmesser && aSkip != CbSph && aSkip != CbCyl) FillGlasWerteCombos();
    }
}

bool TVsk6PriceListPanel::WriteValue(TPmxDesignBoardModel &aBoard, const QObject *aSender) {
    if (aSender == EdSteuercode) {
        aBoard.SetStringField(QStringLiteral("Steuercode"), EdSteuercode->text());
        return true;
    }
    for (const auto &[box, field] : Boxes())
        if (aSender == box) {
            // An empty lens, diameter or group is not written; an empty surcharge is.
            const bool surcharge = std::ranges::find(CbZuschlag, box) != CbZuschlag.end();
            if (surcharge || !box->currentText().isEmpty()) aBoard.SetStringField(field, box->currentText());
            return true;
        }
    return false;
}

void TVsk6PriceListPanel::FillGlasWerteCombos() {
    const Tvsk6Dataobject *katalog = fRoot.Vsk6Dataobject();
    const Tvsk6DataGlas *glas = katalog && !CbGlas->currentText().isEmpty()
                                    ? katalog->Glasliste().GlasObjectByName(CbGlas->currentText(), 1, blkLang)
                                    : nullptr;
    QStringList durchmesser, sph, cyl;
    if (glas) {
        glas->GlasDruchmesserToStrings(durchmesser, nullptr, false, false);
        glas->Preisgruppen().SphToStrings(sph, true);
        glas->Preisgruppen().CylToStrings(cyl, true);
    }
    Refill(CbDurchmesser, durchmesser);
    Refill(CbSph, sph);
    Refill(CbCyl, cyl);
}

void TVsk6PriceListPanel::FillGlasCombo() {
    const Tvsk6Dataobject *katalog = fRoot.Vsk6Dataobject();
    QStringList names;
    if (katalog) katalog->Glasliste().GlasBezeichnungenToStrings(names, false);
    Refill(CbGlas, names);
}

void TVsk6PriceListPanel::FillZuschlagCombos() {
    const Tvsk6Dataobject *katalog = fRoot.Vsk6Dataobject();
    TStringList names;
    if (katalog)
        katalog->Beschichtungsliste().AlleBeschichtungsnamenToStrings(
            names, true, kfRk7Sf6, {emSilikat, emKunststoff, emPolycarbonat, emTrivex}, Tvsk6BeschichtungsTypSet::All(),
            0, true, false, QString(), false);
    QStringList items;
    for (int i = 0; i < names.Count(); ++i) items.append(names[i]);
    if (items.isEmpty() || !items.first().isEmpty()) items.prepend(QString());
    for (QComboBox *box : CbZuschlag) Refill(box, items);
}
