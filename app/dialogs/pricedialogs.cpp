/*
 * Three modal settings dialogs for the designer (price assignment, cut marks, price-list defaults)
 * and the functions that open them on the document's root. Each dialog builds its widgets in the
 * constructor, fills them in LoadFrom and writes them back in StoreTo; its static Execute hands
 * the settings to EditModally. The Edit functions at the end go through EditSettings, which
 * compares the settings' saved text from before and after the dialog and raises a change only when
 * it differs. The dialogs themselves raise no change, so a caller that uses Execute directly has
 * to announce the edit itself.
 */
#include "app/dialogs/pricedialogs.h"
#include "app/core/logging.h"
#include "app/dialogs/dialoghelpers.h"

#include "app/core/appcontext.h"
#include "app/core/changes.h"
#include "app/pages/windowhelpers.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "designer/baseobject.h"
#include "designer/pricesettings.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The designer prices of the columns.
constexpr Tvsk6DesiPreis kColumnPrices[TFormPreiszuordnung::kPrices] = {dpEK, dpEkBonus, dpVk, dpVkInklVers,
                                                                         dpKalkVK};
// Prefixes of the combo boxes' object names; the constructor appends the field number, so the
// first field's box in the VK column is "CbVK1". The entries stand in the same order as
// kColumnPrices and kColumnTitles, since one index p picks from the three arrays: reordering one
// alone would put a price under the wrong title.
constexpr const char *kColumnNames[TFormPreiszuordnung::kPrices] = {"CbEK", "CbEKBonus", "CbVK", "CbVKVers",
                                                                     "CbKalkVK"};
constexpr const char *kColumnTitles[TFormPreiszuordnung::kPrices] = {"EK", "Bonus EK", "VK", "VK inkl. Vers.",
                                                                     "kalk. VK"};
// The kinds offered, in this order.
constexpr Tvsk6PreisFeldTyp kOfferedKinds[] = {
    pftNichtGefuellt,  pftListenEk,       pftEmpfVk, pftEmpfVkVers, pftEmpfVkChLevel1,
    pftEmpfVkChLevel2, pftBonusEk,        pftKalkVK, pftKalkMatPreis, pftKalkVkChLevel1,
    pftKalkVkChLevel2, pftHwl,            pftSonstigEk, pftSonstigVk, pftSonstigHwl,
};

} // namespace

// ---------------------------------------------------------------- price assignment

TFormPreiszuordnung::TFormPreiszuordnung(QWidget *aOwner) : QDialog(aOwner) {
    // Builds a grid with one row per price field and one column per designer price. Row 0 holds
    // the titles, column 0 the field number and column 1 the name, which is why fields sit at f +
    // 1 and prices at p + 2: the first field's "VK inkl. Vers." (f = 0, p = 3) lands in row 1,
    // column 5.
    setObjectName(QStringLiteral("FormPreiszuordnung"));
    setWindowTitle(QStringLiteral("Preiszuordnung"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 0, 1);
    for (int p = 0; p < kPrices; ++p) grid->addWidget(new QLabel(QString::fromUtf8(kColumnTitles[p]), this), 0, p + 2);
    // The item texts are built once and shared by the boxes. They must come from
    // vsk6PreisFeldTypNameFromTyp, because LoadFrom selects an item by that very text and StoreTo
    // turns the text back into a kind.
    QStringList texte;
    for (Tvsk6PreisFeldTyp typ : kOfferedKinds) texte << vsk6PreisFeldTypNameFromTyp(typ);
    for (int f = 0; f < kFields; ++f) {
        grid->addWidget(new QLabel(QString::number(f + 1), this), f + 1, 0);
        EdBezeichnung[f] = new QLineEdit(this);
        EdBezeichnung[f]->setObjectName(QStringLiteral("EdBezeichnung%1").arg(f + 1));
        grid->addWidget(EdBezeichnung[f], f + 1, 1);
        for (int p = 0; p < kPrices; ++p) {
            auto *box = new QComboBox(this);
            box->setObjectName(QString::fromLatin1(kColumnNames[p]) + QString::number(f + 1));
            // Filling an empty combo box makes its first item current, so until LoadFrom runs a
            // box shows the text of pftNichtGefuellt, the first of kOfferedKinds.
            box->addItems(texte);
            box->setMinimumContentsLength(14);
            CbPrice[f][p] = box;
            grid->addWidget(box, f + 1, p + 2);
        }
    }
    auto *typen = new QGroupBox(QStringLiteral("Verfügbare Preistypen in den Preisdaten"), this);
    LabPreistypen = new QLabel(typen);
    LabPreistypen->setObjectName(QStringLiteral("LabPreistypen"));
    // Lets the user mark the listed price types with the mouse and copy them; a QLabel's plain
    // text can't be selected by default.
    LabPreistypen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QVBoxLayout(typen))->addWidget(LabPreistypen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(typen);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
}

// Shows the assignment in the widgets. The settings count their fields from 1 and the widget
// arrays from 0, hence f + 1 in each call; StoreTo shifts the same way.
void TFormPreiszuordnung::LoadFrom(const Tvsk6DesiPreiszuordnung &aPreiszuordnung) {
    const TVsk6DesignerBaseObject *root = aPreiszuordnung.RootObject();
    // The available price types come from the data object behind the assignment's root. With no
    // root, or a root without a data object, the label is set to an empty text, so nothing from an
    // earlier load stays visible.
    LabPreistypen->setText(root && root->Vsk6Dataobject()
                               ? root->Vsk6Dataobject()->Preisbezeichnungsliste().PreisTypenToString()
                               : QString());
    for (int f = 0; f < kFields; ++f) {
        EdBezeichnung[f]->setText(aPreiszuordnung.GetPreisfeldName(f + 1));
        for (int p = 0; p < kPrices; ++p)
            SelectComboText(CbPrice[f][p],
                            vsk6PreisFeldTypNameFromTyp(aPreiszuordnung.GetPreisfeld(f + 1, kColumnPrices[p])),
                            TComboText::Exact);
    }
}

// Writes each field's name and its kinds back, whether edited or not. The kind is recovered from
// the text shown in the box, not from its index, so the order of kOfferedKinds may change freely,
// but each offered name must lead back to its own kind through vsk6PreisFeldTypTypFromName.
void TFormPreiszuordnung::StoreTo(Tvsk6DesiPreiszuordnung &aPreiszuordnung) const {
    for (int f = 0; f < kFields; ++f) {
        aPreiszuordnung.SetPreisfeldName(f + 1, EdBezeichnung[f]->text());
        for (int p = 0; p < kPrices; ++p)
            aPreiszuordnung.SetPreisfeld(f + 1, kColumnPrices[p],
                                         vsk6PreisFeldTypTypFromName(CbPrice[f][p]->currentText()));
    }
}

// The result matters to EditSettings: on false it returns at once, without comparing the settings.
bool TFormPreiszuordnung::Execute(Tvsk6DesiPreiszuordnung &aPreiszuordnung, QWidget *aOwner) {
    return EditModally<TFormPreiszuordnung>(aPreiszuordnung, aOwner);
}

// ---------------------------------------------------------------- cut marks

TFormSchnittmarkenEingabe::TFormSchnittmarkenEingabe(QWidget *aOwner) : QDialog(aOwner) {
    // Builds one column of seven widgets per version, with the captions in column 0 and the
    // version titles in row 0. The captions in zeilen and the widgets in spalte are matched by
    // position alone, so a new setting needs an entry at the same place in both and a higher bound
    // in both loops over z.
    setObjectName(QStringLiteral("FormSchnittmarkenEingabe"));
    setWindowTitle(QStringLiteral("Schnittmarken"));
    auto *grid = new QGridLayout;
    const QString zeilen[] = {
        QStringLiteral("Schnittmarken im Vordergrund"),
        QStringLiteral("Farbflächen über den Beschnitt hinausziehen"),
        QStringLiteral("Farbflächen durch Vergrößern hinausziehen"),
        QStringLiteral("Abstand Schnittmarke zum Beschnitt"),
        QStringLiteral("Länge der Schnittmarke"),
        QStringLiteral("Duchmesser Anlegekreuz"),
        QStringLiteral("Abstand Anlegekreuz"),
    };
    for (int z = 0; z < 7; ++z) grid->addWidget(new QLabel(zeilen[z], this), z + 1, 0);
    for (int v = 0; v < kVersions; ++v) {
        // The version number padded with zeros to two digits for the object names: v = 0 gives
        // "01" and thus "EdLaengeSchnittmarke01". The visible title on the next line uses the
        // plain number, "Version 1".
        const QString nr = QStringLiteral("%1").arg(v + 1, 2, 10, QLatin1Char('0'));
        grid->addWidget(new QLabel(QStringLiteral("Version %1").arg(v + 1), this), 0, v + 1);
        // Makes a check box without text, since its caption stands in column 0. It captures nr by
        // reference and is therefore defined anew for each version, within the loop.
        auto check = [&](const char *aName) {
            auto *box = new QCheckBox(this);
            box->setObjectName(QLatin1String(aName) + nr);
            return box;
        };
        ChkSchnittmarkenImVordergrund[v] = check("ChkSchnittmarkenImVordergrund");
        EdFarbflaechenueberhang[v] = NewNumberEdit(this, QStringLiteral("EdFarbflaechenueberhang") + nr, 4);
        ChkFarbflaechenueberhangDurchVergroessern[v] = check("ChkFarbflaechenueberhangDurchVergroessern");
        EdAbstandSchnittmarke[v] = NewNumberEdit(this, QStringLiteral("EdAbstandSchnittmarke") + nr, 4);
        EdLaengeSchnittmarke[v] = NewNumberEdit(this, QStringLiteral("EdLaengeSchnittmarke") + nr, 4);
        EdDurchmesserAnlegekreuz[v] = NewNumberEdit(this, QStringLiteral("EdDurchmesserAnlegekreuz") + nr, 4);
        EdAbstandAnlegekreuz[v] = NewNumberEdit(this, QStringLiteral("EdAbstandAnlegekreuz") + nr, 4);
        // The widgets of this version from top to bottom, in the order of zeilen: index 3,
        // EdAbstandSchnittmarke, goes to row 4 beside "Abstand Schnittmarke zum Beschnitt".
        const QWidget *spalte[] = {ChkSchnittmarkenImVordergrund[v], EdFarbflaechenueberhang[v],
                                   ChkFarbflaechenueberhangDurchVergroessern[v], EdAbstandSchnittmarke[v],
                                   EdLaengeSchnittmarke[v], EdDurchmesserAnlegekreuz[v], EdAbstandAnlegekreuz[v]};
        // The array holds pointers to const, while addWidget takes a mutable QWidget; the cast is
        // sound because the widgets were created non-const just above.
        for (int z = 0; z < 7; ++z) grid->addWidget(const_cast<QWidget *>(spalte[z]), z + 1, v + 1);
    }
    BtnStandardeinstellungen = new QPushButton(QStringLiteral("Standardeinstellungen"), this);
    BtnStandardeinstellungen->setObjectName(QStringLiteral("BtnStandardeinstellungen"));
    // With the dialog as the connection's context object, Qt drops the connection when the dialog
    // is destroyed, so the captured this is not used afterwards.
    connect(BtnStandardeinstellungen, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnStandardeinstellungenClick(); }));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QHBoxLayout *leiste = OkCancelRow(*this, BtnOK, BtnCancel);
    // Index 0 puts the defaults button at the left end of the row, ahead of what OkCancelRow
    // placed there.
    leiste->insertWidget(0, BtnStandardeinstellungen);
    layout->addLayout(leiste);
}

// Fills one column per version. The settings are addressed by version number from 1, the widget
// arrays from 0, so version 1 is shown by the widgets at index 0.
void TFormSchnittmarkenEingabe::LoadFrom(const Tvsk6DesiDruckeinstellungen &aDruck) {
    for (int v = 0; v < kVersions; ++v) {
        const int version = v + 1;
        ChkSchnittmarkenImVordergrund[v]->setChecked(aDruck.GetSchnittmarkenImVordergrund(version));
        EdFarbflaechenueberhang[v]->SetValue(aDruck.GetFarbflaechenUeberhang(version));
        ChkFarbflaechenueberhangDurchVergroessern[v]->setChecked(
            aDruck.GetFarbflaechenUeberhangDurchVergroessern(version));
        EdAbstandSchnittmarke[v]->SetValue(aDruck.GetAbstandSchnittmarkeZumBeschnitt(version));
        EdLaengeSchnittmarke[v]->SetValue(aDruck.GetLaengeSchnittmarke(version));
        EdDurchmesserAnlegekreuz[v]->SetValue(aDruck.GetDurchmesserAnlegekreuz(version));
        EdAbstandAnlegekreuz[v]->SetValue(aDruck.GetAbstandAnlegekreuz(version));
    }
}

// The counterpart of LoadFrom with the same shift between index and version. A setting added to
// one must be added to the other, or it would be shown but not kept, or overwritten with a value
// that was never loaded.
void TFormSchnittmarkenEingabe::StoreTo(Tvsk6DesiDruckeinstellungen &aDruck) const {
    for (int v = 0; v < kVersions; ++v) {
        const int version = v + 1;
        aDruck.SetSchnittmarkenImVordergrund(version, ChkSchnittmarkenImVordergrund[v]->isChecked());
        aDruck.SetFarbflaechenUeberhang(version, EdFarbflaechenueberhang[v]->value());
        aDruck.SetFarbflaechenUeberhangDurchVergroessern(version,
                                                          ChkFarbflaechenueberhangDurchVergroessern[v]->isChecked());
        aDruck.SetAbstandSchnittmarkeZumBeschnitt(version, EdAbstandSchnittmarke[v]->value());
        aDruck.SetLaengeSchnittmarke(version, EdLaengeSchnittmarke[v]->value());
        aDruck.SetDurchmesserAnlegekreuz(version, EdDurchmesserAnlegekreuz[v]->value());
        aDruck.SetAbstandAnlegekreuz(version, EdAbstandAnlegekreuz[v]->value());
    }
}

// Puts fixed values into the widgets of version 1 (index 0) and leaves the other columns as they
// are. The settings are untouched until StoreTo runs: the overhang 0.3 is at first only shown in
// the first column, and StoreTo then writes it for version 1.
void TFormSchnittmarkenEingabe::BtnStandardeinstellungenClick() {
    ChkSchnittmarkenImVordergrund[0]->setChecked(false);
    EdFarbflaechenueberhang[0]->SetValue(0.3);
    ChkFarbflaechenueberhangDurchVergroessern[0]->setChecked(false);
    EdAbstandSchnittmarke[0]->SetValue(0.5);
    EdLaengeSchnittmarke[0]->SetValue(1.0);
    EdDurchmesserAnlegekreuz[0]->SetValue(0.5);
    EdAbstandAnlegekreuz[0]->SetValue(1.0);
}

bool TFormSchnittmarkenEingabe::Execute(Tvsk6DesiDruckeinstellungen &aDruckeinstellungen, QWidget *aOwner) {
    return EditModally<TFormSchnittmarkenEingabe>(aDruckeinstellungen, aOwner);
}

// ---------------------------------------------------------------- price-list defaults

TFormDesiPreislistenvorgabenDialog::TFormDesiPreislistenvorgabenDialog(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormDesiPreislistenvorgabenDialog"));
    setWindowTitle(QStringLiteral("Preislistenvorgaben"));
    EdNachkommastellen = NewNumberEdit(this, QStringLiteral("EdNachkommastellen"), 0);
    EdNachkommastellenAbbeZahl = NewNumberEdit(this, QStringLiteral("EdNachkommastellenAbbeZahl"), 0);
    EdNachkommastellenDichte = NewNumberEdit(this, QStringLiteral("EdNachkommastellenDichte"), 0);
    EdNachkommastellenBrechungsindex = NewNumberEdit(this, QStringLiteral("EdNachkommastellenBrechungsindex"), 0);
    auto *separator = new QGroupBox(QStringLiteral("Separator"), this);
    separator->setObjectName(QStringLiteral("RgSeparator"));
    // Both radio buttons have the group box as parent, and Qt makes radio buttons of one parent
    // exclusive by default, so checking one clears the other without a QButtonGroup.
    RbPoint = new QRadioButton(QStringLiteral("Punkt"), separator);
    RbPoint->setObjectName(QStringLiteral("RbPoint"));
    RbComma = new QRadioButton(QStringLiteral("Komma"), separator);
    RbComma->setObjectName(QStringLiteral("RbComma"));
    auto *sepLayout = new QHBoxLayout(separator);
    sepLayout->addWidget(RbPoint);
    sepLayout->addWidget(RbComma);
    ChkDurchmesserreihenfolgeGrossNachKlein =
        new QCheckBox(QStringLiteral("Durchmesserreihenfolge -> gross nach klein"), this);
    ChkDurchmesserreihenfolgeGrossNachKlein->setObjectName(QStringLiteral("ChkDurchmesserreihenfolgeGrossNachKlein"));
    ChkPlusCylZeigen = new QCheckBox(QStringLiteral("Plus bei Zylinder zeigen"), this);
    ChkPlusCylZeigen->setObjectName(QStringLiteral("ChkPlusCylZeigen"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nachkommastellen Preise"), EdNachkommastellen);
    form->addRow(QStringLiteral("Nachkommastellen Abbe-Zahl"), EdNachkommastellenAbbeZahl);
    form->addRow(QStringLiteral("Nachkommastellen Dichtel"), EdNachkommastellenDichte);
    form->addRow(QStringLiteral("Nachkommastellen Brechungsindex"), EdNachkommastellenBrechungsindex);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(separator);
    layout->addWidget(ChkDurchmesserreihenfolgeGrossNachKlein);
    layout->addWidget(ChkPlusCylZeigen);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
}

// Shows the preset. The separator is a single flag in the preset but two radio buttons here: true
// checks RbComma, false RbPoint, and their exclusiveness clears the other one.
void TFormDesiPreislistenvorgabenDialog::LoadFrom(const Tvsk6DesignerPresetObject &aPreset) {
    EdNachkommastellen->SetValue(aPreset.Nachkommastellen());
    EdNachkommastellenAbbeZahl->SetValue(aPreset.NachkommastellenAbbeZahl());
    EdNachkommastellenDichte->SetValue(aPreset.NachkommastellenDichte());
    EdNachkommastellenBrechungsindex->SetValue(aPreset.NachkommastellenBrechungsindex());
    (aPreset.KommaSeparatorKommaStattPunkt() ? RbComma : RbPoint)->setChecked(true);
    ChkDurchmesserreihenfolgeGrossNachKlein->setChecked(aPreset.DurchmesserreihenfolgeGrossNachKlein());
    ChkPlusCylZeigen->setChecked(aPreset.PlusCylZeigen());
}

// Writes the preset back; the numbers of decimals are read as whole numbers through intvalue.
void TFormDesiPreislistenvorgabenDialog::StoreTo(Tvsk6DesignerPresetObject &aPreset) const {
    aPreset.SetNachkommastellen(EdNachkommastellen->intvalue());
    aPreset.SetNachkommastellenAbbeZahl(EdNachkommastellenAbbeZahl->intvalue());
    aPreset.SetNachkommastellenDichte(EdNachkommastellenDichte->intvalue());
    aPreset.SetNachkommastellenBrechungsindex(EdNachkommastellenBrechungsindex->intvalue());
    // RbComma alone decides the flag. RbPoint needs no reading, since LoadFrom has checked one of
    // the two and a click only moves the choice.
    aPreset.SetKommaSeparatorKommaStattPunkt(RbComma->isChecked());
    aPreset.SetDurchmesserreihenfolgeGrossNachKlein(ChkDurchmesserreihenfolgeGrossNachKlein->isChecked());
    aPreset.SetPlusCylZeigen(ChkPlusCylZeigen->isChecked());
}

bool TFormDesiPreislistenvorgabenDialog::Execute(Tvsk6DesignerPresetObject &aPreset, QWidget *aOwner) {
    return EditModally<TFormDesiPreislistenvorgabenDialog>(aPreset, aOwner);
}

// ---------------------------------------------------------------- after the dialogs

namespace {
// What the document file holds of the settings.
template <class T> QString Stored(const T &aSettings) {
    // Uses the settings' own saving code, so a comparison covers just what SaveToIniStrings
    // writes. A setting missing there could be edited without EditSettings noticing. It works for
    // any type with a const SaveToIniStrings.
    TStringList lines;
    aSettings.SaveToIniStrings(lines);
    return lines.Text();
}

// Runs the dialog D on the settings; on OK raises aKinds when OK changed what
// the file holds of them (an OK that changed nothing raises nothing, as
// Cancel). True on OK.
template <class D, class T>
bool EditSettings(TVsk6AppContext &aContext, T &aSettings, TVsk6ChangeKinds aKinds, QWidget *aOwner) {
    // Must be taken before the dialog runs, because Execute changes aSettings in place and the old
    // state can't be had afterwards.
    const QString before = Stored(aSettings);
    if (!D::Execute(aSettings, aOwner)) return false;
    // If the user renames a price field from "A" to "B" and the name is among the saved lines, the
    // texts differ and aKinds is raised. Typing "B" and then "A" again before OK leaves them
    // equal, and nothing is raised.
    if (Stored(aSettings) != before) aContext.Changes().Raise(aKinds);
    // True tells the caller that OK was pressed, not that something changed.
    return true;
}
} // namespace

// Edits the root's price assignment in place, so the root must have one. The dialog type is named
// explicitly, while the settings type is deduced from the argument.
bool EditPriceAssignment(TVsk6AppContext &aContext, QWidget *aOwner) {
    return EditSettings<TFormPreiszuordnung>(aContext, *aContext.Root().Preiszuordnung(), TVsk6Change::Prices, aOwner);
}

// Works on the root's preset object, not on the price assignment, yet raises the same Prices kind,
// so whatever follows Prices reacts to both dialogs.
bool EditPriceListDefaults(TVsk6AppContext &aContext, QWidget *aOwner) {
    return EditSettings<TFormDesiPreislistenvorgabenDialog>(aContext, *aContext.Root().EvskPreset(),
                                                           TVsk6Change::Prices, aOwner);
}

bool EditCutMarks(TVsk6AppContext &aContext, QWidget *aOwner) {
    // No view shows them; the document is changed.
    return EditSettings<TFormSchnittmarkenEingabe>(aContext, *aContext.Root().Druckeinstellungen(),
                                                  TVsk6Change::Edited, aOwner);
}
