/*
 * Builds and runs the settings window of the document's Evsk part. The constructor creates the
 * tabs and then fills them in one go from the settings object reached through the root. There is
 * no OK step: an edit is written to that object at once and a change is raised, while the shared
 * flag fLoading keeps the filling itself from counting as an edit. The two register lists keep no
 * copy of their data but ask for it through callbacks, so they must be refreshed after the
 * registers change. ActiveList remembers which of the two the new, edit and delete commands are
 * meant for.
 */
#include "app/evsk/evskconfig.h"

#include "app/core/appcontext.h"
#include "app/core/logging.h"
#include "app/core/mainwindowlink.h"
#include "app/dialogs/dialoghelpers.h"
#include "app/evsk/evskdialogs.h"
#include "app/evsk/evskframes.h"
#include "app/pages/windowhelpers.h"
#include "designer/baseobject.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/pages.h"
#include "foundation/exceptions.h"
#include "foundation/language.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/dateedit.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/listgd.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Suffix of the price edits and their labels, in the order of the designer prices.
struct TPriceEdit {
    // Last part of the edit's object name, behind the language number: language 2 and "BonusEk"
    // give "EdPreisbezeichnungSprache2BonusEk".
    const char *Suffix;
    const char *Label;
};
// The position in this table is cast to Tvsk6DesiPreis when a text is stored, so the entries must
// keep the order of that type. A surplus entry does not compile, but a missing one would leave
// null pointers at the end without any message.
constexpr TPriceEdit kPriceEdits[vsk6DesiPreisCount] = {
    {"ListenEk", "Listen EK"},
    {"BonusEk", "Bonus EK"},
    {"EmpfVK", "Empf VK"},
    {"EmpfVKInklVersicherung", "Empf VK inl. Versicherung"},
    {"EmpfVK90", "Empf VK CH 90"},
    {"EmpfVK105", "Empf VK CH 105"},
    {"EmpfVK115", "Empf VK CH 115"},
    {"KalkVK", "Kalk. VK"},
    {"KalkVK90", "Kalk. VK CH 90"},
    {"KalkVK105", "Kalk. VK CH 105"},
    {"KalkVK115", "Kalk. VK CH 115"},
};

// Short column titles of the layer tab, in the same price order as kPriceEdits. Entry 0 becomes
// the label "LblLayerPreis1".
const char *const kLayerPriceTitles[vsk6DesiPreisCount] = {"EK",     "EK BO",     "VK",         "VK VER",
                                                           "VK 90",  "VK 105",    "VK 115",     "VK Kal",
                                                           "VK Kal 90", "VK Kal 105", "VK Kal 115"};

} // namespace

// Brings an open window of this context to the front instead of making a second one. Only when
// none is open does the main window decide: with an MDI area the base class creates the window,
// otherwise it becomes a top-level window here.
TFormEvskConfig *TFormEvskConfig::Execute(TVsk6AppContext &aContext) {
    if (TFormEvskConfig *open = Instance(aContext)) {
        // A window inside the MDI area has to be restored and activated through its sub-window;
        // showing the inner widget alone would not bring it forward.
        if (QMdiSubWindow *sub = open->SubWindow()) {
            sub->showNormal();
            if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        } else {
            open->show();
            open->raise();
        }
        return open;
    }
    if (TVsk6MainWindowLink *main = aContext.MainWindow(); main && main->MdiArea())
        return TVsk6SingleWindow::Execute(aContext);
    // Without a main window it is a window of its own.
    auto *form = new TFormEvskConfig(aContext);
    aContext.Windows().Add(*form);
    // This window has no parent that would delete it, so closing it has to free it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

TFormEvskConfig::TFormEvskConfig(TVsk6AppContext &aContext, QWidget *aOwner)
    : TVsk6SingleWindow(aContext, aOwner) {
    setObjectName(QStringLiteral("FormEvskConfig"));
    setWindowTitle(QStringLiteral("Evsk"));
    resize(1250, 720);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    PageControl1->addTab(CreateTabKalkulation(), QStringLiteral("Kalkulations-Schema"));
    PageControl1->addTab(CreateTabPreisbezeichnungen(), QStringLiteral("Preisbezeichnungen"));
    PageControl1->addTab(CreateTabVorgaben(), QStringLiteral("Vorgaben"));
    PageControl1->addTab(CreateTabDruckKapitel(), QStringLiteral("Druck-Kapitel"));
    FrameEvskRegisterfarben1 = new TFrameEvskRegisterfarben(aContext, PageControl1);
    PageControl1->addTab(FrameEvskRegisterfarben1, QStringLiteral("Registerfarben"));
    PageControl1->addTab(CreateTabRegister(), QStringLiteral("Register"));
    FrameEvskSpeedschalter1 = new TFrameEvskSpeedschalter(aContext, PageControl1);
    PageControl1->addTab(FrameEvskSpeedschalter1, QStringLiteral("Speed-Schalter"));
    PageControl1->addTab(CreateTabLayer(), QStringLiteral("Layer"));
    PageControl1->addTab(CreateTabSplash(), QStringLiteral("Splash-Logo"));
    FrameSeitenverknuepfung1 = new TFrameSeitenverknuepfung(aContext, PageControl1);
    PageControl1->addTab(FrameSeitenverknuepfung1, QStringLiteral("Seitenverknüpfung"));
    PageControl1->addTab(CreateTabVersionsInfo(), QStringLiteral("VersionsInfo"));
    PageControl1->addTab(CreateTabAufkleber(), QStringLiteral("Aufkleber"));

    // Must come after the last tab, because the load reaches into widgets and frames of nearly the
    // whole window. It also gives the layer columns their final widths and positions.
    LoadFromIni();
    PageControl1->setCurrentIndex(0);
}

TFormEvskConfig::~TFormEvskConfig() = default;

// Fetched from the root on each call. The settings object must exist, since the pointer is
// dereferenced without a test.
Tvsk6EvskVorgaben &TFormEvskConfig::Vorgaben() const { return *Context().Root().EvskVorgaben(); }

TVsk6EvskHauptregisterListe &TFormEvskConfig::Hauptregister() const {
    return *Context().Root().EvskHauptregisterListe();
}

// ---------------------------------------------------------------- tabs

QWidget *TFormEvskConfig::CreateTabKalkulation() {
    auto *tab = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(tab);
    // Makes one scheme check box and connects it. It listens to clicked, which Qt does not emit
    // for setChecked: the handler can therefore switch the other boxes off, and the load can set
    // them, without calling the handler again. The connected lambda takes the box pointer by value
    // because the local variable is gone by the time of the click.
    const auto scheme = [&](const char *aText, const char *aName) {
        auto *check = Named(new QCheckBox(QString::fromUtf8(aText), tab), QLatin1String(aName));
        layout->addWidget(check);
        connect(check, &QCheckBox::clicked, this,
                jxGuardedSlot(lcApp(), this, [this, check] { ChkKalkSchemaClick(check); }));
        return check;
    };
    ChkKalkSchemaEinfacheKalkulation = scheme("Einfache Kalkulation", "ChkKalkSchemaEinfacheKalkulation");
    ChkKalkSchemaSchweizLevel12 = scheme("Schweiz Level 1/2", "ChkKalkSchemaSchweizLevel12");
    ChkKalkSchemaFormeltool = scheme("Formeltool", "ChkKalkSchemaFormeltool");
    ChkKalkSchemaSchweizEinfach = scheme("Schweiz einfach", "ChkKalkSchemaSchweizEinfach");
    ChkKalkSchemaSchweizEinfachSupersimple = scheme("Schweiz einfach (2)", "ChkKalkSchemaSchweizEinfachSupersimple");
    // Shares the handler with the five schemes above but is independent of them;
    // ChkKalkSchemaClick treats it on its own.
    ChkKalkSchemaEmpfVkAnzeigen = scheme("empf. VK anzeigen", "ChkKalkSchemaEmpfVkAnzeigen");
    auto *bonus = new QGroupBox(QStringLiteral("Bonusfähig"), tab);
    auto *bonusLayout = new QHBoxLayout(bonus);
    ChkBonusfaehigPrisma = Named(new QCheckBox(QStringLiteral("Prisma"), bonus), QStringLiteral("ChkBonusfaehigPrisma"));
    ChkBonusfaehigCylinder =
        Named(new QCheckBox(QStringLiteral("Cylinder"), bonus), QStringLiteral("ChkBonusfaehigCylinder"));
    bonusLayout->addWidget(ChkBonusfaehigPrisma);
    bonusLayout->addWidget(ChkBonusfaehigCylinder);
    bonusLayout->addStretch(1);
    layout->addWidget(bonus);
    // Unlike clicked, toggled is also emitted when the load sets the box. The test of fLoading in
    // WriteSetting is what keeps that from being stored as an edit.
    connect(ChkBonusfaehigPrisma, &QCheckBox::toggled, this, jxGuardedSlot(lcApp(), this, [this](bool aOn) {
        WriteSetting([aOn](Tvsk6EvskVorgaben &v) { v.SetBonusfaehigPrisma(aOn); });
    }));
    connect(ChkBonusfaehigCylinder, &QCheckBox::toggled, this, jxGuardedSlot(lcApp(), this, [this](bool aOn) {
        WriteSetting([aOn](Tvsk6EvskVorgaben &v) { v.SetBonusfaehigCylinder(aOn); });
    }));
    layout->addWidget(new QLabel(QStringLiteral("Kalkulationshinweis"), tab));
    MemoKalkulationshinweise = Named(new QPlainTextEdit(tab), QStringLiteral("MemoKalkulationshinweise"));
    layout->addWidget(MemoKalkulationshinweise, 1);
    // Stores the whole text on every change of it, so nothing has to be collected when the window
    // closes.
    connect(MemoKalkulationshinweise, &QPlainTextEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] {
        WriteSetting([this](Tvsk6EvskVorgaben &v) { v.SetKalkulationsHinweise(MemoKalkulationshinweise->toPlainText()); });
    }));
    return tab;
}

QWidget *TFormEvskConfig::CreateTabPreisbezeichnungen() {
    auto *tab = new QWidget(PageControl1);
    auto *grid = new QGridLayout(tab);
    // Row 0 holds the language headings and column 0 the price labels, so price p in language s
    // sits in row p + 1, column s. Price 0 in language 2 is at row 1, column 2.
    for (int s = 1; s <= 3; ++s) grid->addWidget(new QLabel(QStringLiteral("Sprache %1").arg(s), tab), 0, s);
    for (int p = 0; p < vsk6DesiPreisCount; ++p) {
        grid->addWidget(new QLabel(QString::fromUtf8(kPriceEdits[p].Label), tab), p + 1, 0);
        for (int s = 1; s <= 3; ++s) {
            auto *edit = Named(new QLineEdit(tab), QStringLiteral("EdPreisbezeichnungSprache%1%2")
                                                       .arg(s)
                                                       .arg(QLatin1String(kPriceEdits[p].Suffix)));
            grid->addWidget(edit, p + 1, s);
            // Languages count from 1 in names and settings but from 0 in the array: language 2,
            // price 0 is kept at [1][0]. EdPreisbezeichnung does the same conversion when reading.
            fPreisbezeichnung[size_t(s - 1)][size_t(p)] = edit;
            connect(edit, &QLineEdit::textChanged, this,
                    jxGuardedSlot(lcApp(), this, [this, s, p](const QString &aText) {
                        WriteSetting([&](Tvsk6EvskVorgaben &v) { v.SetPreisbezeichnung(s, Tvsk6DesiPreis(p), aText); });
                    }));
        }
    }
    // The row below the last price takes up the spare height, so the edits stay together at the
    // top.
    grid->setRowStretch(vsk6DesiPreisCount + 1, 1);
    return tab;
}

QWidget *TFormEvskConfig::CreateTabVorgaben() {
    auto *tab = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(tab);
    auto *form = new QFormLayout;
    EdVorgabenUrlOnlineInfo = Named(new QLineEdit(tab), QStringLiteral("EdVorgabenUrlOnlineInfo"));
    form->addRow(QStringLiteral("URL Onlineinfo"), EdVorgabenUrlOnlineInfo);
    connect(EdVorgabenUrlOnlineInfo, &QLineEdit::textChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { EdVorgabenChange(EdVorgabenUrlOnlineInfo); }));
    // Object names and the settings count the languages from 1, the array from 0. The box pointer
    // is passed on as the sender, by which EdVorgabenChange finds the language number again.
    for (int i = 0; i < 3; ++i) {
        QComboBox *box = Named(new QComboBox(tab), QStringLiteral("CbSprache%1").arg(i + 1));
        CbSprache[size_t(i)] = box;
        form->addRow(QStringLiteral("Sprache %1").arg(i + 1), box);
        // Clearing and refilling the box during the load also changes its index. Those signals are
        // stopped by fLoading in EdVorgabenChange.
        connect(box, &QComboBox::currentIndexChanged, this,
                jxGuardedSlot(lcApp(), this, [this, box] { EdVorgabenChange(box); }));
    }
    for (int i = 0; i < 3; ++i) {
        QLineEdit *edit = Named(new QLineEdit(tab), QStringLiteral("EdEvskVariante%1").arg(i + 1));
        EdEvskVariante[size_t(i)] = edit;
        form->addRow(QStringLiteral("Variante %1").arg(i + 1), edit);
        connect(edit, &QLineEdit::textChanged, this,
                jxGuardedSlot(lcApp(), this, [this, edit] { EdVorgabenChange(edit); }));
    }
    ChkSeiteUebersichtAnzeigen = Named(new QCheckBox(QStringLiteral("Seite Uebersicht anzeigen"), tab),
                                       QStringLiteral("ChkSeiteUebersichtAnzeigen"));
    form->addRow(QString(), ChkSeiteUebersichtAnzeigen);
    connect(ChkSeiteUebersichtAnzeigen, &QCheckBox::toggled, this,
            jxGuardedSlot(lcApp(), this, [this] { EdVorgabenChange(ChkSeiteUebersichtAnzeigen); }));
    layout->addLayout(form);

    auto *update = new QGroupBox(QStringLiteral("Onlineupdate"), tab);
    auto *updateForm = new QFormLayout(update);
    // Both radio buttons have the group box as parent, and that makes them exclude each other in
    // Qt. A button with another parent would no longer take part.
    RbUpdatetypInstallationsprogramm =
        Named(new QRadioButton(QStringLiteral("Update mit einem Installationsprogramm"), update),
              QStringLiteral("RbUpdatetypInstallationsprogramm"));
    RbUpdatetypStillesUpdate =
        Named(new QRadioButton(QStringLiteral("Stilles Update"), update), QStringLiteral("RbUpdatetypStillesUpdate"));
    updateForm->addRow(QString(), RbUpdatetypInstallationsprogramm);
    updateForm->addRow(QString(), RbUpdatetypStillesUpdate);
    EdVorgabenUrlUpdateDatei = Named(new QLineEdit(update), QStringLiteral("EdVorgabenUrlUpdateDatei"));
    updateForm->addRow(QStringLiteral("URL Update-Datei"), EdVorgabenUrlUpdateDatei);
    // Left empty here: the example texts and the caption of the name field depend on the update
    // type and are set by RbUpdatetypClick, which the load calls once at its end.
    LblBeispielUrlUpdateDatei = Named(new QLabel(update), QStringLiteral("LblBeispielUrlUpdateDatei"));
    updateForm->addRow(QString(), LblBeispielUrlUpdateDatei);
    LblNameUpdateDatei = Named(new QLabel(QStringLiteral("Name Update-Datei"), update), QStringLiteral("LblNameUpdateDatei"));
    EdVorgabenNameUpdatedatei = Named(new QLineEdit(update), QStringLiteral("EdVorgabenNameUpdatedatei"));
    updateForm->addRow(LblNameUpdateDatei, EdVorgabenNameUpdatedatei);
    LblBeispielNameUpdateDatei = Named(new QLabel(update), QStringLiteral("LblBeispielNameUpdateDatei"));
    updateForm->addRow(QString(), LblBeispielNameUpdateDatei);
    auto *version = new QHBoxLayout;
    EdVorgabenJXgVersion = Named(new TNumEdit(update), QStringLiteral("EdVorgabenJXgVersion"));
    // Set up before textChanged is connected further down, so that preparing the field cannot be
    // taken for an input.
    EdVorgabenJXgVersion->SetDecimals(0);
    EdVorgabenJXgVersion->setFixedWidth(80);
    BtnIncJXGVersion = NamedControl<QPushButton>(update, "BtnIncJXGVersion", "+");
    BtnIncJXGVersion->setFixedWidth(30);
    version->addWidget(EdVorgabenJXgVersion);
    version->addWidget(BtnIncJXGVersion);
    version->addStretch(1);
    updateForm->addRow(QStringLiteral("JXG-Version"), version);
    layout->addWidget(update);
    layout->addStretch(1);

    connect(EdVorgabenUrlUpdateDatei, &QLineEdit::textChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { EdVorgabenChange(EdVorgabenUrlUpdateDatei); }));
    connect(EdVorgabenNameUpdatedatei, &QLineEdit::textChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { EdVorgabenChange(EdVorgabenNameUpdatedatei); }));
    connect(EdVorgabenJXgVersion, &QLineEdit::textChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { EdVorgabenChange(EdVorgabenJXgVersion); }));
    // Connected to clicked and not to toggled, because a switch toggles both buttons and would run
    // the handler twice.
    connect(RbUpdatetypInstallationsprogramm, &QRadioButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { RbUpdatetypClick(RbUpdatetypInstallationsprogramm); }));
    connect(RbUpdatetypStillesUpdate, &QRadioButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { RbUpdatetypClick(RbUpdatetypStillesUpdate); }));
    connect(BtnIncJXGVersion, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnIncJXGVersionClick(); }));
    return tab;
}

QWidget *TFormEvskConfig::CreateTabDruckKapitel() {
    auto *tab = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(QStringLiteral("Folgende Kapitel werden im Viewer angezeigt"), tab));
    LbDruckKapitel = Named(new QListWidget(tab), QStringLiteral("LbDruckKapitel"));
    // Several chapters can be marked at once; the remove button takes all marked ones together.
    LbDruckKapitel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(LbDruckKapitel, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *add = NamedControl<QPushButton>(tab, "BtnDruckkaptielZufuegen", "zufügen");
    QPushButton *remove = NamedControl<QPushButton>(tab, "BtnDruckkaptielEntfernen", "entfernen");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { BtnDruckkaptielZufuegenClick(); }));
    connect(remove, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnDruckkaptielEntfernenClick(); }));
    return tab;
}

QWidget *TFormEvskConfig::CreateTabRegister() {
    auto *tab = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(QStringLiteral("Hauptregister"), tab));
    auto *mainRow = new QHBoxLayout;
    ListHauptregister = Named(new TjxListGd(tab), QStringLiteral("ListHauptregister"));
    mainRow->addWidget(ListHauptregister, 1);
    auto *mainButtons = new QVBoxLayout;
    QPushButton *mainUp = NamedControl<QPushButton>(tab, "BtnHauptregisterOben", "o");
    QPushButton *mainDown = NamedControl<QPushButton>(tab, "BtnHauptregisterUnten", "u");
    // The two arrow buttons are local and reached only through their connections. Their object
    // names still allow them to be found from outside.
    for (QPushButton *b : {mainUp, mainDown}) {
        b->setFixedWidth(30);
        mainButtons->addWidget(b);
    }
    mainButtons->addStretch(1);
    mainRow->addLayout(mainButtons);
    layout->addLayout(mainRow, 1);

    layout->addWidget(new QLabel(QStringLiteral("Unterregister"), tab));
    auto *subRow = new QHBoxLayout;
    ListUnterRegister = Named(new TjxListGd(tab), QStringLiteral("ListUnterRegister"));
    subRow->addWidget(ListUnterRegister, 1);
    auto *subButtons = new QVBoxLayout;
    QPushButton *insertPages = NamedControl<QPushButton>(tab, "BtnSeitenEinfuegen", "Seiten einfügen");
    QPushButton *subUp = NamedControl<QPushButton>(tab, "BtnUnterregisterOben", "o");
    QPushButton *subDown = NamedControl<QPushButton>(tab, "BtnUnterregisterUnten", "u");
    QPushButton *removeAll = NamedControl<QPushButton>(tab, "BtnAlleSeitenEntfernen", "Alle Seiten entfernen");
    QPushButton *insertLinked = NamedControl<QPushButton>(tab, "BtnVerknSeitenEinfuegen", "Verkn. Seiten einfügen");
    for (QPushButton *b : {insertPages, subUp, subDown, removeAll, insertLinked}) subButtons->addWidget(b);
    subButtons->addStretch(1);
    subRow->addLayout(subButtons);
    layout->addLayout(subRow, 1);

    // Both lists must stay in the order of the registers, because a row number is used directly as
    // the register index, for the cells, the selection and the moving up and down.
    ListHauptregister->SetSortEnabled(false);
    ListUnterRegister->SetSortEnabled(false);
    // Column numbers start at 1 here but at 0 in OnGetItemData. Heading 3, "Sprache 1", therefore
    // stands over data column 2. Both callbacks have to be changed together when a column is
    // added.
    ListHauptregister->OnGetColNames = [](int aIndex, QString &aCaption, int &aWidth, Qt::Alignment &) {
        static const char *const names[] = {"Sortierung", "Farbgruppe", "Sprache 1",  "Sprache 2",
                                            "Sprache 3",  "Variante 1", "Variante 2", "Variante 3"};
        static const int widths[] = {50, 50, 200, 200, 200, 100, 100, 100};
        // Any other number leaves caption and width as the list passed them in; without this test
        // the tables would be read out of bounds.
        if (aIndex < 1 || aIndex > 8) return;
        aCaption = QLatin1String(names[aIndex - 1]);
        aWidth = widths[aIndex - 1];
    };
    ColumnsFitTitles(*ListHauptregister);
    ListHauptregister->OnGetItemCount = [this](int &aCount) { aCount = Hauptregister().Count(); };
    ListHauptregister->OnGetItemData = [this](QString &aText, TjxListDataType &aType, int aCol, int aRow) {
        const TVsk6EvskHauptregister *reg = Hauptregister().HauptregisterObjectByIndex(aRow);
        // Set before the null test, so that the type of the column is reported even for a row
        // without a register.
        aType = aCol <= 1 ? cdtInteger : cdtString;
        if (!reg) return;
        switch (aCol) {
        case 0: aText = QString::number(aRow + 1); break;
        case 1: aText = QString::number(reg->Farbgruppe()); break;
        case 2: aText = reg->Bezeichnung(jxLtDe); break;
        case 3: aText = reg->Bezeichnung(jxLtFr); break;
        case 4: aText = reg->Bezeichnung(jxLtIt); break;
        // Columns 5 to 7 become variants 1 to 3 by subtracting 4, which makes column 6 show
        // variant 2.
        default: aText = reg->EvskVariante(aCol - 4) ? QStringLiteral("Ja") : QStringLiteral("Nein"); break;
        }
    };
    ListUnterRegister->OnGetColNames = [](int aIndex, QString &aCaption, int &aWidth, Qt::Alignment &) {
        static const char *const names[] = {"Sortierung", "Sprache 1", "Sprache 2", "Sprache 3", "Seite"};
        if (aIndex < 1 || aIndex > 5) return;
        aCaption = QLatin1String(names[aIndex - 1]);
        aWidth = aIndex == 1 ? 50 : 200;
    };
    ColumnsFitTitles(*ListUnterRegister);
    // Depends on the selection in the upper list. With no main register selected the lower list is
    // empty.
    ListUnterRegister->OnGetItemCount = [this](int &aCount) {
        const TVsk6EvskHauptregister *reg = SelectedHauptregister();
        aCount = reg ? reg->UnterregisterListe()->Count() : 0;
    };
    ListUnterRegister->OnGetItemData = [this](QString &aText, TjxListDataType &aType, int aCol, int aRow) {
        aType = aCol == 0 ? cdtInteger : cdtString;
        const TVsk6EvskHauptregister *mainRegister = SelectedHauptregister();
        const TVsk6EvskUnterregister *reg =
            mainRegister ? mainRegister->UnterregisterListe()->UnterregisterObjectByIndex(aRow) : nullptr;
        if (!reg) return;
        // Here the column number serves as the language number: columns 1 to 3 ask for languages 1
        // to 3. The line breaks of the texts are left out for the one-line row, and the last
        // column names the linked page.
        if (aCol == 0)
            aText = QString::number(aRow + 1);
        else if (aCol <= 3)
            aText = reg->BezeichnungOhneCr(aCol);
        else
            aText = reg->DesiSeiteName();
    };
    // The lower list shows the children of the register clicked here, so it has to ask again for
    // its count and cells. The raised change is a selection only, not an edit of the document.
    ListHauptregister->OnClick = jxGuardedSlot(lcApp(), this, [this] {
        ActiveList = ListHauptregister;
        ListUnterRegister->ItemCount();
        ListUnterRegister->Invalidate();
        RaiseChange(TVsk6Change::Selection);
    });
    ListUnterRegister->OnClick = [this] { ActiveList = ListUnterRegister; };
    ListHauptregister->OnDblClick = jxGuardedSlot(lcApp(), this, [this] { ChangeHauptregister(); });
    ListUnterRegister->OnDblClick = jxGuardedSlot(lcApp(), this, [this] { ChangeUnterregister(); });
    // Focus can also arrive by keyboard, without a click. The filter then sets ActiveList, so that
    // the commands work on the list the user has moved to.
    ListHauptregister->installEventFilter(this);
    ListUnterRegister->installEventFilter(this);

    // The first argument chooses the list, the second the direction: -1 moves towards the top, +1
    // towards the end.
    connect(mainUp, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnVerschiebenClick(true, -1); }));
    connect(mainDown, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnVerschiebenClick(true, +1); }));
    connect(subUp, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnVerschiebenClick(false, -1); }));
    connect(subDown, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnVerschiebenClick(false, +1); }));
    connect(insertPages, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnSeitenEinfuegenClick(); }));
    connect(removeAll, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnAlleSeitenEntfernenClick(); }));
    connect(insertLinked, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnVerknSeitenEinfuegenClick(); }));
    // LoadFromIni does not touch the register lists, so they get their first content here, once
    // all callbacks are in place.
    RefreshRegisterLists();
    return tab;
}

QWidget *TFormEvskConfig::CreateTabLayer() {
    auto *tab = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(QStringLiteral("Sichtbare Layer"), tab));
    auto *forLanguage = Named(new QLabel(QStringLiteral("Für Sprache"), tab), QStringLiteral("LblFuerSprache"));
    layout->addWidget(forLanguage);
    // The titles scroll sideways with the columns below them.
    fLayerHeader = new QWidget;
    auto *titles = new QHBoxLayout(fLayerHeader);
    titles->setSpacing(0);
    // Makes the title of the next column. The number of titles so far is the column number, so the
    // order of the calls fixes the columns: three languages, three print columns, then the prices.
    // The first price title finds six titles before it and becomes column 6. The width must be
    // asked for before the label is appended.
    const auto title = [&](const QString &aText) {
        auto *label = new QLabel(aText, fLayerHeader);
        label->setFixedWidth(TFrameLayerDetailEinstellung::DefaultColumnWidth(int(fLayerTitles.size())));
        titles->addWidget(label);
        fLayerTitles.push_back(label);
        return label;
    };
    // The texts "EVSK 1" to "EVSK 3" are placeholders until UpdateLayerColumnTitles puts the
    // language names in their place.
    for (int i = 0; i < 3; ++i)
        LblLayerEvsk[size_t(i)] =
            Named(title(QStringLiteral("EVSK %1").arg(i + 1)), QStringLiteral("LblLayerEvsk%1").arg(i + 1));
    for (int i = 0; i < 3; ++i)
        LblLayerDruck[size_t(i)] =
            Named(title(QStringLiteral("Druck %1").arg(i + 1)), QStringLiteral("LblLayerDruck%1").arg(i + 1));
    for (size_t p = 0; p < std::size(kLayerPriceTitles); ++p)
        Named(title(QLatin1String(kLayerPriceTitles[p])), QStringLiteral("LblLayerPreis%1").arg(p + 1));
    // Not made through the lambda and so not in fLayerTitles: FitLayerColumns leaves its width
    // alone and it takes the remaining space.
    titles->addWidget(new QLabel(QStringLiteral("Hinweistext"), fLayerHeader), 1);
    fLayerHeaderScroll = new QScrollArea(tab);
    fLayerHeaderScroll->setFrameShape(QFrame::NoFrame);
    // The header shows no bars of its own; it is moved along by the bar of the columns below.
    fLayerHeaderScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fLayerHeaderScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fLayerHeaderScroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(fLayerHeaderScroll);

    fLayerScroll = Named(new QScrollArea(tab), QStringLiteral("ScrollBoxLayer"));
    fLayerContent = new QWidget(fLayerScroll);
    // The frames are children without a layout. FitLayerColumns sizes and stacks them, so a frame
    // added here must also be in the array that it walks through.
    for (int n = 0; n < Tvsk6EvskVorgaben::kLayerCount; ++n) {
        auto *frame = new TFrameLayerDetailEinstellung(fLayerContent);
        frame->setObjectName(QStringLiteral("FrameLayerDetailEinstellung_%1").arg(n));
        // Settings and layer number have to be known before LoadFromIni calls LoadData on the
        // frame.
        frame->SetEvskVorgaben(&Vorgaben());
        frame->SetLayerIndex(n);
        // The frame writes its values itself and reports what kind of change it was; the window
        // only passes that on.
        connect(frame, &TFrameLayerDetailEinstellung::Saved, this,
                jxGuardedSlot(lcApp(), this, [this](TVsk6ChangeKinds aKinds) { RaiseChange(aKinds); }));
        FrameLayerDetailEinstellung[size_t(n)] = frame;
    }
    fLayerScroll->setWidget(fLayerContent);
    layout->addWidget(fLayerScroll, 1);
    // Sized to their titles by the load that ends the constructor.
    fLayerHeaderScroll->setWidget(fLayerHeader);
    // One offset for titles and columns, whichever of the two scrolls.
    connect(fLayerScroll->horizontalScrollBar(), &QScrollBar::valueChanged, fLayerHeaderScroll->horizontalScrollBar(),
            &QScrollBar::setValue);
    // The two connections form a circle but not an endless one: a scroll bar emits valueChanged
    // only when its value really differs, so the echo stops after one round.
    connect(fLayerHeaderScroll->horizontalScrollBar(), &QScrollBar::valueChanged, fLayerScroll->horizontalScrollBar(),
            &QScrollBar::setValue);
    return tab;
}

void TFormEvskConfig::FitLayerColumns() {
    // Each column as wide as its title with a gap, at least as wide as its check box needs.
    for (int c = 0; c < int(fLayerTitles.size()); ++c) {
        QLabel *label = fLayerTitles[size_t(c)];
        // A title 60 pixels wide needs 68 with its gap; the column takes this or its default
        // width, whichever is larger. The same width goes to the title and to the frames, which
        // keeps them in line.
        const int width = std::max(TFrameLayerDetailEinstellung::DefaultColumnWidth(c),
                                   label->fontMetrics().horizontalAdvance(label->text()) + 8);
        label->setFixedWidth(width);
        for (TFrameLayerDetailEinstellung *frame : FrameLayerDetailEinstellung) frame->SetColumnWidth(c, width);
    }
    // Stacks the frames with a gap of 4: if the first is 30 high, the second starts at 4 + 30 + 4
    // = 38. The size has to be adjusted before the height is read, because the columns have just
    // been given new widths.
    int top = 4;
    for (TFrameLayerDetailEinstellung *frame : FrameLayerDetailEinstellung) {
        frame->adjustSize();
        frame->move(0, top);
        top += frame->height() + 4;
    }
    // All frames got the same column widths, so the first one's width stands for the rest. The
    // height in top already includes the last gap.
    fLayerContent->resize(FrameLayerDetailEinstellung[0]->width(), top);
    // Set in by the frame and wider by the frame and the vertical scroll bar, so
    // that the titles start over their columns and scroll as far as they do.
    const int frame = fLayerScroll->frameWidth();
    fLayerHeader->layout()->setContentsMargins(frame, 0, 0, 0);
    // For a content 1000 wide, a frame of 1 and a scroll bar of 16 this gives 1018. The height
    // comes from the size hint, which must be read after the titles have their widths and texts.
    fLayerHeader->resize(fLayerContent->width() + 2 * frame + fLayerScroll->verticalScrollBar()->sizeHint().width(),
                         fLayerHeader->sizeHint().height());
    // The header area is exactly as high as the titles; since its vertical bar is switched off, a
    // smaller height would cut them off.
    fLayerHeaderScroll->setFixedHeight(fLayerHeader->height());
}

QWidget *TFormEvskConfig::CreateTabSplash() {
    auto *tab = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(tab);
    ChkSplashLogoVerwenden = Named(new QCheckBox(QStringLiteral("Splash-Logo verwenden"), tab),
                                   QStringLiteral("ChkSplashLogoVerwenden"));
    layout->addWidget(ChkSplashLogoVerwenden);
    // Reacts to clicks of the user only; setting the box during the load does not emit clicked.
    connect(ChkSplashLogoVerwenden, &QCheckBox::clicked, this, jxGuardedSlot(lcApp(), this, [this](bool aOn) {
        WriteSetting([aOn](Tvsk6EvskVorgaben &v) { v.SetSplashBitmapVerwenden(aOn); });
    }));
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("Farbe Fortschrittsbalken"), tab));
    // Not a progress display but a colour sample: it stands fixed at 60 of 100, so that both the
    // filled and the empty part can be seen in the chosen colour setting.
    PbColor = Named(new QProgressBar(tab), QStringLiteral("PbColor"));
    PbColor->setRange(0, 100);
    PbColor->setValue(60);
    PbColor->setTextVisible(false);
    PbColor->setFixedWidth(200);
    colorRow->addWidget(PbColor);
    QPushButton *change = NamedControl<QPushButton>(tab, "BtnFarbeAendern", "Farbe ändern");
    colorRow->addWidget(change);
    colorRow->addStretch(1);
    layout->addLayout(colorRow);
    connect(change, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { BtnFarbeAendernClick(); }));
    auto *variants = Named(new QTabWidget(tab), QStringLiteral("PageControlSplash"));
    // Variants count from 1 in the names, captions and settings, while the array of preview labels
    // counts from 0. The buttons keep v by value for their handlers.
    for (int v = 1; v <= 3; ++v) {
        auto *page = new QWidget(variants);
        auto *pageLayout = new QVBoxLayout(page);
        auto *image = Named(new QLabel(page), QStringLiteral("ImageSplashVariante%1").arg(v));
        image->setMinimumSize(300, 200);
        image->setAlignment(Qt::AlignCenter);
        image->setFrameShape(QFrame::StyledPanel);
        ImageSplashVariante[size_t(v - 1)] = image;
        pageLayout->addWidget(image, 1);
        auto *buttons = new QHBoxLayout;
        QPushButton *loadButton = NamedControl<QPushButton>(page, QStringLiteral("BtnSplashLadenVariante%1").arg(v),
                                                            QStringLiteral("Laden Variante %1").arg(v));
        QPushButton *removeButton =
            NamedControl<QPushButton>(page, QStringLiteral("BtnSplashEntfernenVariante%1").arg(v),
                                      QStringLiteral("Entfernen Variante %1").arg(v));
        buttons->addWidget(loadButton);
        buttons->addWidget(removeButton);
        buttons->addStretch(1);
        pageLayout->addLayout(buttons);
        variants->addTab(page, QStringLiteral("Variante %1").arg(v));
        connect(loadButton, &QPushButton::clicked, this,
                jxGuardedSlot(lcApp(), this, [this, v] { BtnSplashLadenClick(v); }));
        connect(removeButton, &QPushButton::clicked, this,
                jxGuardedSlot(lcApp(), this, [this, v] { BtnSplashEntfernenVarianteClick(v); }));
    }
    layout->addWidget(variants, 1);
    return tab;
}

QWidget *TFormEvskConfig::CreateTabVersionsInfo() {
    auto *tab = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(QStringLiteral("Freier Text"), tab));
    MemoVersionsinfoFreierText = Named(new QPlainTextEdit(tab), QStringLiteral("MemoVersionsinfoFreierText"));
    layout->addWidget(MemoVersionsinfoFreierText, 1);
    auto *form = new QFormLayout;
    EdVersionsinfoGueltigAb = Named(new TjxDateEdit(tab), QStringLiteral("EdVersionsinfoGueltigAb"));
    EdVersionsinfoGueltigBis = Named(new TjxDateEdit(tab), QStringLiteral("EdVersionsinfoGueltigBis"));
    EdVersionsinfoGueltigAb->setFixedWidth(120);
    EdVersionsinfoGueltigBis->setFixedWidth(120);
    form->addRow(QStringLiteral("Gültig Ab"), EdVersionsinfoGueltigAb);
    form->addRow(QStringLiteral("Gültig bis"), EdVersionsinfoGueltigBis);
    ChkHinweisAbgelaufenePreisliste = Named(new QCheckBox(QStringLiteral("Hinweis abgelaufene Preisliste"), tab),
                                            QStringLiteral("ChkHinweisAbgelaufenePreisliste"));
    form->addRow(QString(), ChkHinweisAbgelaufenePreisliste);
    layout->addLayout(form);
    connect(MemoVersionsinfoFreierText, &QPlainTextEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] {
        WriteSetting([this](Tvsk6EvskVorgaben &v) { v.SetVersionsInfoFreierText(MemoVersionsinfoFreierText->toPlainText()); });
    }));
    // Runs on each change of the text, not only when the input is finished, and stores whatever
    // date the field yields at that moment. The second date works the same way.
    connect(EdVersionsinfoGueltigAb, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] {
        WriteSetting([this](Tvsk6EvskVorgaben &v) { v.SetVersionsInfoGueltigAb(EdVersionsinfoGueltigAb->Date()); });
    }));
    connect(EdVersionsinfoGueltigBis, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] {
        WriteSetting([this](Tvsk6EvskVorgaben &v) { v.SetVersionsInfoGueltigBis(EdVersionsinfoGueltigBis->Date()); });
    }));
    connect(ChkHinweisAbgelaufenePreisliste, &QCheckBox::toggled, this, jxGuardedSlot(lcApp(), this, [this](bool aOn) {
        WriteSetting([aOn](Tvsk6EvskVorgaben &v) { v.SetVersionsInfoHinweisAbgelaufenePreisliste(aOn); });
    }));
    return tab;
}

QWidget *TFormEvskConfig::CreateTabAufkleber() {
    auto *tab = new QWidget(PageControl1);
    auto *outer = new QVBoxLayout(tab);
    outer->addWidget(new QLabel(QStringLiteral("Positionen"), tab));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nummer"), tab), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Links"), tab), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Oben"), tab), 0, 2);
    // Row 0 holds the headings, so position i can use its own number as the row. k selects the
    // coordinate and, plus 1, the column: i = 3 with k = 1 is "EdAkOben3" in row 3, column 2,
    // stored in element 2 of the array.
    for (int i = 1; i <= Tvsk6EvskVorgaben::kAufkleberCount; ++i) {
        grid->addWidget(new QLabel(QString::number(i), tab), i, 0);
        for (int k = 0; k < 2; ++k) {
            auto *edit = Named(new TNumEdit(tab), (k == 0 ? QStringLiteral("EdAkLinks%1") : QStringLiteral("EdAkOben%1")).arg(i));
            edit->SetDecimals(3);
            edit->setFixedWidth(90);
            grid->addWidget(edit, i, k + 1);
            (k == 0 ? EdAkLinks : EdAkOben)[size_t(i - 1)] = edit;
            connect(edit, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this, edit, i, k] {
                // All captures are by value: the inner function is run at once by WriteSetting,
                // but the outer one only when the user types, after the loops are done.
                WriteSetting([edit, i, k](Tvsk6EvskVorgaben &v) {
                    if (k == 0)
                        v.SetAufkleberPosLinks(i, edit->value());
                    else
                        v.SetAufkleberPosOben(i, edit->value());
                });
            }));
        }
    }
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);
    outer->addStretch(1);
    return tab;
}

// ---------------------------------------------------------------- loading

void TFormEvskConfig::LoadFromIni() {
    Tvsk6EvskVorgaben &v = Vorgaben();
    // The widgets are already connected, so the calls below emit their change signals. While the
    // flag is set, WriteSetting and EdVorgabenChange ignore them; otherwise opening the window
    // would mark the document as edited and write half-loaded values back.
    fLoading = true;
    EdVorgabenUrlOnlineInfo->setText(v.UrlOnlineInfo());
    // The two fields below serve both update types, and the settings keep a separate pair of
    // values for each. The stored type decides which pair is shown.
    if (v.EvskUpdateType() == EutDirect) {
        RbUpdatetypStillesUpdate->setChecked(true);
        EdVorgabenUrlUpdateDatei->setText(v.UrljxgUpdateDatei());
        EdVorgabenNameUpdatedatei->setText(v.UrljxgUpdateVersionDatei());
    } else {
        RbUpdatetypInstallationsprogramm->setChecked(true);
        EdVorgabenUrlUpdateDatei->setText(v.UrlUpdateDatei());
        EdVorgabenNameUpdatedatei->setText(v.NameUpdateDatei());
    }
    EdVorgabenJXgVersion->SetValue(v.JXgVersion());
    ChkSeiteUebersichtAnzeigen->setChecked(v.SeiteUebersichtAnzeigen());
    TStringList names;
    TjxLanguageBaseClassObject::LngNamesToStrings(names);
    for (int i = 0; i < 3; ++i) {
        QComboBox *box = CbSprache[size_t(i)];
        box->clear();
        // An empty first entry lets the user leave a language unset. It is added after the
        // clearing and before the names, so it is at the top in all three boxes.
        box->addItem(QString());
        box->addItems(names.ToStringList());
        SelectComboText(box, v.GetSpracheStr(i + 1), TComboText::Exact);
        EdEvskVariante[size_t(i)]->setText(v.GetEvskVariante(i + 1));
    }
    // setChecked does not emit clicked, so the mutual exclusion of ChkKalkSchemaClick does not run
    // here and the boxes show the stored flags as they are.
    ChkKalkSchemaEinfacheKalkulation->setChecked(v.KalkulationsSchemaEinfacheKalkulationEnabled());
    ChkKalkSchemaSchweizLevel12->setChecked(v.KalkulationsSchemaSchweizLevel12Enabled());
    ChkKalkSchemaFormeltool->setChecked(v.KalkulationsSchemaFormelToolEnabled());
    ChkKalkSchemaSchweizEinfach->setChecked(v.KalkulationsSchemaFormelToolSchweizEnabled());
    ChkKalkSchemaSchweizEinfachSupersimple->setChecked(v.KalkulationsSchemaFormelToolSchweizSupersimpleEnabled());
    ChkKalkSchemaEmpfVkAnzeigen->setChecked(v.KalkulationsSchemaEmpfVkAnzeigen());
    ChkBonusfaehigPrisma->setChecked(v.BonusfaehigPrisma());
    ChkBonusfaehigCylinder->setChecked(v.BonusfaehigCylinder());
    for (TFrameLayerDetailEinstellung *frame : FrameLayerDetailEinstellung) frame->LoadData();
    FrameEvskSpeedschalter1->LoadFromIni();
    for (int i = 0; i < 3; ++i) ShowEvskPicture(ImageSplashVariante[size_t(i)], v.SplashBitmapVariante(i + 1));
    ChkSplashLogoVerwenden->setChecked(v.SplashBitmapVerwenden());
    MemoKalkulationshinweise->setPlainText(v.KalkulationsHinweise());
    MemoVersionsinfoFreierText->setPlainText(v.VersionsInfoFreierText());
    EdVersionsinfoGueltigAb->SetDate(v.VersionsInfoGueltigAb());
    EdVersionsinfoGueltigBis->SetDate(v.VersionsInfoGueltigBis());
    ChkHinweisAbgelaufenePreisliste->setChecked(v.VersionsInfoHinweisAbgelaufenePreisliste());
    for (int i = 1; i <= Tvsk6EvskVorgaben::kAufkleberCount; ++i) {
        EdAkLinks[size_t(i - 1)]->SetValue(v.GetAufkleberPosLinks(i));
        EdAkOben[size_t(i - 1)]->SetValue(v.GetAufkleberPosOben(i));
    }
    FrameEvskRegisterfarben1->Load();
    // The colour is copied into the field first, because ShowProgressbarColor paints from the
    // field and not from the settings.
    fProgressbarColor = v.SplashProgressbarColor();
    ShowProgressbarColor();
    LbDruckKapitel->clear();
    LbDruckKapitel->addItems(v.DruckKapitel().ToStringList());
    for (int s = 1; s <= 3; ++s)
        for (int p = 0; p < vsk6DesiPreisCount; ++p)
            EdPreisbezeichnung(Tvsk6DesiPreis(p), s)->setText(v.GetPreisbezeichnung(s, Tvsk6DesiPreis(p)));
    // Called without a sender, this only sets the captions and examples for the loaded update type
    // and writes nothing. It must come after the radio buttons have been set.
    RbUpdatetypClick(nullptr);
    // False keeps the titles of the print columns. The call also fits the columns, which needs the
    // language names just loaded.
    UpdateLayerColumnTitles(false);
    fLoading = false;
}

QLineEdit *TFormEvskConfig::EdPreisbezeichnung(Tvsk6DesiPreis aDesiPreis, int aSpracheNr) const {
    // (the price kind is unsigned: none lies below 0)
    if (aSpracheNr < 1 || aSpracheNr > 3 || int(aDesiPreis) >= vsk6DesiPreisCount)
        RaiseCaseNotHandled(QStringLiteral("TFormEvskConfig.EdPreisbezeichnung"), QStringLiteral("aDesiPreis - aSpracheNr"));
    return fPreisbezeichnung[size_t(aSpracheNr - 1)][size_t(aDesiPreis)];
}

void TFormEvskConfig::ShowProgressbarColor() {
    // Changes a copy of the bar's present palette, so that its other colours remain. Highlight is
    // the role used for the filled part.
    QPalette palette = PbColor->palette();
    palette.setColor(QPalette::Highlight, ColorToQColor(fProgressbarColor));
    PbColor->setPalette(palette);
}

// The language names head the first three columns. A language changed by the user also clears the
// print titles; the load leaves them. Since a column is at least as wide as its title, the fitting
// has to follow whenever a text changes. An emptied title falls back to the default width or 8
// pixels, whichever is larger.
void TFormEvskConfig::UpdateLayerColumnTitles(bool aClearPrintTitles) {
    for (int i = 0; i < 3; ++i) LblLayerEvsk[size_t(i)]->setText(Vorgaben().GetSpracheStr(i + 1));
    if (aClearPrintTitles)
        for (QLabel *label : LblLayerDruck) label->setText(QString());
    FitLayerColumns();
}

// ---------------------------------------------------------------- handlers

void TFormEvskConfig::WriteSetting(const std::function<void(Tvsk6EvskVorgaben &)> &aWrite) {
    // Common way for simple settings: nothing while loading, otherwise write first and raise
    // afterwards, so that whoever reacts to the change already reads the new value.
    if (fLoading) return;
    aWrite(Vorgaben());
    RaiseChange(TVsk6Change::Edited);
}

// One handler for the fields of the defaults tab. It finds the setting by comparing the sender
// with the widgets: single fields in the chain, the three variants and languages in the loop
// behind it. A new field needs a branch here as well as its connection, because an unknown sender
// changes nothing and raises nothing.
void TFormEvskConfig::EdVorgabenChange(QObject *aSender) {
    if (fLoading) return;
    Tvsk6EvskVorgaben &v = Vorgaben();
    TVsk6ChangeKinds changed = TVsk6Change::Edited;
    if (aSender == EdVorgabenUrlOnlineInfo) {
        v.SetUrlOnlineInfo(EdVorgabenUrlOnlineInfo->text());
    } else if (aSender == RbUpdatetypInstallationsprogramm || aSender == RbUpdatetypStillesUpdate) {
        // A click on the button already checked changes nothing.
        const Tvsk6EvskUpdateType type = RbUpdatetypStillesUpdate->isChecked() ? EutDirect : EutSetup;
        if (type == v.EvskUpdateType()) return;
        v.SetEvskUpdateType(type);
    } else if (aSender == EdVorgabenUrlUpdateDatei) {
        // The text is stored for both update types, whichever is active. Switching the type
        // afterwards therefore leaves the visible text valid without reloading the field.
        v.SetUrlUpdateDatei(EdVorgabenUrlUpdateDatei->text());
        v.SetUrljxgUpdateDatei(EdVorgabenUrlUpdateDatei->text());
    } else if (aSender == EdVorgabenNameUpdatedatei) {
        v.SetNameUpdateDatei(EdVorgabenNameUpdatedatei->text());
        v.SetUrljxgUpdateVersionDatei(EdVorgabenNameUpdatedatei->text());
    } else if (aSender == EdVorgabenJXgVersion) {
        v.SetJXgVersion(EdVorgabenJXgVersion->intvalue());
    } else if (aSender == ChkSeiteUebersichtAnzeigen) {
        v.SetSeiteUebersichtAnzeigen(ChkSeiteUebersichtAnzeigen->isChecked());
    } else {
        // Not one of the single fields. The loop below may still recognise the sender and set the
        // kind of change; if it does not, nothing is raised.
        changed = {};
    }
    for (int i = 0; i < 3; ++i) {
        if (aSender == EdEvskVariante[size_t(i)]) {
            v.SetEvskVariante(i + 1, EdEvskVariante[size_t(i)]->text());
            changed = TVsk6Change::Edited;
        }
        if (aSender == CbSprache[size_t(i)]) {
            v.SetSpracheStr(i + 1, CbSprache[size_t(i)]->currentText());
            // The layer tab uses the language names as column titles and has to follow at once.
            // This happens before the change is raised, so the window is consistent when others
            // react.
            UpdateLayerColumnTitles(true);
            changed = TVsk6Change::Languages;
        }
    }
    if (changed) RaiseChange(changed);
}

void TFormEvskConfig::RbUpdatetypClick(QObject *aSender) {
    // Goes by the checked button and not by the sender, so that the load can call it with null
    // just to set the texts.
    if (RbUpdatetypInstallationsprogramm->isChecked()) {
        LblBeispielUrlUpdateDatei->setText(QStringLiteral("Beispiel: https://www.example.com/evsk/setupevsk.zip"));
        LblNameUpdateDatei->setText(QStringLiteral("Name Update-Datei"));
        LblBeispielNameUpdateDatei->setText(QStringLiteral("Beispiel: setupevsk.exe"));
    } else {
        LblBeispielUrlUpdateDatei->setText(QStringLiteral("Beispiel: https://www.example.com/evsk/vsk6viewer.zip"));
        LblNameUpdateDatei->setText(QStringLiteral("Name Versions-Datei"));
        LblBeispielNameUpdateDatei->setText(QStringLiteral("Beispiel: https://www.example.com/evsk/vsk6viewer.ver"));
    }
    // Only a real click is passed on to be stored; EdVorgabenChange then drops it if the type is
    // the same as before.
    if (aSender) EdVorgabenChange(aSender);
}

// Only the field is changed, from 7 to 8 for instance; storing is left to the field's textChanged
// connection.
void TFormEvskConfig::BtnIncJXGVersionClick() { EdVorgabenJXgVersion->SetValue(EdVorgabenJXgVersion->intvalue() + 1); }

void TFormEvskConfig::ChkKalkSchemaClick(QCheckBox *aSender) {
    if (fLoading) return;
    Tvsk6EvskVorgaben &v = Vorgaben();
    // Showing this price is an addition to a scheme and not a scheme itself, so it must not switch
    // the others off.
    if (aSender == ChkKalkSchemaEmpfVkAnzeigen) {
        v.SetKalkulationsSchemaEmpfVkAnzeigen(aSender->isChecked());
        RaiseChange(TVsk6Change::Edited);
        return;
    }
    QCheckBox *const schemes[] = {ChkKalkSchemaEinfacheKalkulation, ChkKalkSchemaSchweizLevel12, ChkKalkSchemaFormeltool,
                                  ChkKalkSchemaSchweizEinfach, ChkKalkSchemaSchweizEinfachSupersimple};
    // Checking one scheme clears the other four: with Schweiz Level 1/2 on, a click on Formeltool
    // leaves only Formeltool. Unchecking clears nothing else, so having no scheme at all is
    // allowed, which radio buttons would not permit.
    if (aSender->isChecked())
        for (QCheckBox *other : schemes)
            if (other != aSender) other->setChecked(false);
    // All five flags are written each time, since the click may have cleared boxes other than the
    // clicked one. Writing must follow the clearing above.
    v.SetKalkulationsSchemaEinfacheKalkulationEnabled(ChkKalkSchemaEinfacheKalkulation->isChecked());
    v.SetKalkulationsSchemaSchweizLevel12Enabled(ChkKalkSchemaSchweizLevel12->isChecked());
    v.SetKalkulationsSchemaFormelToolEnabled(ChkKalkSchemaFormeltool->isChecked());
    v.SetKalkulationsSchemaFormelToolSchweizEnabled(ChkKalkSchemaSchweizEinfach->isChecked());
    v.SetKalkulationsSchemaFormelToolSchweizSupersimpleEnabled(ChkKalkSchemaSchweizEinfachSupersimple->isChecked());
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnFarbeAendernClick() {
    // The dialog works on a copy, so a cancel leaves both field and setting untouched.
    TColor color = fProgressbarColor;
    if (!ChooseEvskColor(this, color)) return;
    fProgressbarColor = color;
    Vorgaben().SetSplashProgressbarColor(color);
    ShowProgressbarColor();
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnSplashLadenClick(int aVariante) {
    // A reference to the bitmap in the settings itself: the loaded picture lands there directly
    // and no setter call follows. After a cancelled or failed load neither preview nor document is
    // reported as changed.
    TPmxBitmap &bitmap = Vorgaben().SplashBitmapVariante(aVariante);
    if (!LoadEvskBitmapFromChosenFile(Context(), this, bitmap)) return;
    ShowEvskPicture(ImageSplashVariante[size_t(aVariante - 1)], bitmap);
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnSplashEntfernenVarianteClick(int aVariante) {
    TPmxBitmap &bitmap = Vorgaben().SplashBitmapVariante(aVariante);
    // Has to be asked before the clearing. Removing from a variant without a picture then raises
    // no change.
    const bool hadPicture = !bitmap.Empty();
    bitmap.Clear();
    ShowEvskPicture(ImageSplashVariante[size_t(aVariante - 1)], bitmap);
    if (hadPicture) RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnDruckkaptielZufuegenClick() {
    TStringList chapters;
    Context().Root().Seitenliste()->LoadAlleKapitelToStrings(chapters);
    TModalForm<TFormBtStringauswahl> form(this);
    form->setWindowTitle(QStringLiteral("Kapitel auswählen"));
    form->LbStrings->addItems(chapters.ToStringList());
    form->LbStrings->setSelectionMode(QAbstractItemView::ExtendedSelection);
    form->BtnOK->setText(QStringLiteral("OK"));
    form->BtnCancel->setText(QStringLiteral("Abbrechen"));
    if (form.Exec() != QDialog::Accepted) return;
    // Merges the chosen chapters with those already listed. Sorting and ignoring of duplicates are
    // set before the first Add, so they apply to both sources: chosen A and C with B and C present
    // give A, B, C.
    TStringList kapitel;
    kapitel.SetSorted(true);
    kapitel.SetDuplicates(TDuplicates::dupIgnore);
    for (int row = 0; row < form->LbStrings->count(); ++row)
        if (form->LbStrings->item(row)->isSelected()) kapitel.Add(form->LbStrings->item(row)->text());
    for (int row = 0; row < LbDruckKapitel->count(); ++row) kapitel.Add(LbDruckKapitel->item(row)->text());
    LbDruckKapitel->clear();
    LbDruckKapitel->addItems(kapitel.ToStringList());
    // A new list is built from the plain strings, so the sorting and duplicate rules of the local
    // list do not go along with it.
    Vorgaben().DruckKapitel().Assign(TStringList(kapitel.ToStringList()));
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnDruckkaptielEntfernenClick() {
    if (MsgYesNoOwner(this, QStringLiteral("Sollen die ausgewählten Kapitel entfernt werden?")) != mrYes) return;
    // Taken before the deletion, because deleting an item also removes it from the widget and from
    // its selection. The rows still there afterwards are the chapters to keep.
    const QList<QListWidgetItem *> removed = LbDruckKapitel->selectedItems();
    qDeleteAll(removed);
    QStringList rest;
    for (int row = 0; row < LbDruckKapitel->count(); ++row) rest.append(LbDruckKapitel->item(row)->text());
    Vorgaben().DruckKapitel().Assign(TStringList(rest));
    // Only the number of entries is asked for here; the pointers in the list are no longer valid
    // after qDeleteAll.
    if (!removed.isEmpty()) RaiseChange(TVsk6Change::Edited);
}

// ---------------------------------------------------------------- protocol

void TFormEvskConfig::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    TFormJXMdiChildVorlage::HfEnabledButtons(aButtons);
    // Replaces what the base class has put in. The set is fixed and does not depend on the
    // selection or the current tab, so the commands themselves have to cope with nothing being
    // selected.
    aButtons = {hfdbSpeichern, hfdbNeu, hfdbAendern, hfdbloeschen, hfdbcopy, hfdbPaste};
}

void TFormEvskConfig::Neu() {
    TFormJXMdiChildVorlage::Neu();
    jxGuarded(lcApp(), this, [this] {
        // Goes by ActiveList and not by the current focus, which a click on a button may already
        // have taken away from the list. If neither list is the active one, nothing happens.
        // Changing and deleting choose in the same way.
        if (ActiveList == ListHauptregister) NewHauptregister();
        if (ActiveList == ListUnterRegister) NewUnterregister();
    });
}

void TFormEvskConfig::Aendern() {
    TFormJXMdiChildVorlage::Aendern();
    jxGuarded(lcApp(), this, [this] {
        if (ActiveList == ListHauptregister) ChangeHauptregister();
        if (ActiveList == ListUnterRegister) ChangeUnterregister();
    });
}

void TFormEvskConfig::Loeschen() {
    TFormJXMdiChildVorlage::Loeschen();
    jxGuarded(lcApp(), this, [this] {
        if (ActiveList == ListHauptregister) DeleteHauptregister();
        if (ActiveList == ListUnterRegister) DeleteUnterregister();
    });
}

// Only notes which list receives the focus. The event is then handed to the base class, so the
// lists still get it as usual.
bool TFormEvskConfig::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aEvent->type() == QEvent::FocusIn) {
        if (aWatched == ListHauptregister) ActiveList = ListHauptregister;
        if (aWatched == ListUnterRegister) ActiveList = ListUnterRegister;
    }
    return TFormJXMdiChildVorlage::eventFilter(aWatched, aEvent);
}

// ---------------------------------------------------------------- registers

TVsk6EvskHauptregister *TFormEvskConfig::SelectedHauptregister() {
    // The list's row is the register index, since sorting is off. Callers must be ready for null
    // when nothing is selected.
    return Hauptregister().HauptregisterObjectByIndex(ListHauptregister->Itemindex());
}

TVsk6EvskUnterregister *TFormEvskConfig::SelectedUnterregister() {
    TVsk6EvskHauptregister *mainRegister = SelectedHauptregister();
    // Without a main register there is no lower list to look in, so the result is null. A non-null
    // result therefore proves that a main register is selected, which DeleteUnterregister and
    // BtnVerschiebenClick rely on.
    return mainRegister
               ? mainRegister->UnterregisterListe()->UnterregisterObjectByIndex(ListUnterRegister->Itemindex())
               : nullptr;
}

void TFormEvskConfig::RefreshRegisterLists() {
    // Both counts are asked for again before the repaint, the upper list first, because the lower
    // one depends on its selection.
    ListHauptregister->ItemCount();
    ListHauptregister->Invalidate();
    ListUnterRegister->ItemCount();
    ListUnterRegister->Invalidate();
}

// Serves both new and change: null stands for a new register and lets the dialog start with the
// default values. The dialog edits a copy in w, and the register is written only after OK.
void TFormEvskConfig::EditHauptregister(TVsk6EvskHauptregister *aRegister) {
    TFormDesiEvskHauptRegisterEingabe::TValues w;
    if (aRegister)
        w = {aRegister->Bezeichnung(jxLtDe),     aRegister->Bezeichnung(jxLtFr), aRegister->Bezeichnung(jxLtIt),
             aRegister->InAlleSeitenAnzeigen(), aRegister->Farbgruppe(),       aRegister->EvskVariante(1),
             aRegister->EvskVariante(2),        aRegister->EvskVariante(3)};
    if (!TFormDesiEvskHauptRegisterEingabe::Execute(w)) return;
    // Created only now, after the dialog was accepted, so a cancelled input leaves nothing behind
    // that would have to be removed.
    if (!aRegister) aRegister = Hauptregister().NeuesHauptregister();
    aRegister->SetBezeichnung(jxLtDe, w.Sprache1);
    aRegister->SetBezeichnung(jxLtFr, w.Sprache2);
    aRegister->SetBezeichnung(jxLtIt, w.Sprache3);
    aRegister->SetInAlleSeitenAnzeigen(w.InAlleSeitenAnzeigen);
    aRegister->SetFarbgruppe(w.Farbgruppe);
    aRegister->SetEvskVariante(1, w.Variante1);
    aRegister->SetEvskVariante(2, w.Variante2);
    aRegister->SetEvskVariante(3, w.Variante3);
    RefreshRegisterLists();
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::NewHauptregister() { EditHauptregister(nullptr); }

void TFormEvskConfig::ChangeHauptregister() {
    if (TVsk6EvskHauptregister *reg = SelectedHauptregister()) EditHauptregister(reg);
}

// Only an explicit Yes counts; any other answer keeps the register.
bool TFormEvskConfig::ConfirmDelete(const QString &aBezeichnung) {
    return MsgYesNoOwner(this, QStringLiteral("Soll \"") + aBezeichnung +
                                   QStringLiteral("\" wirklich gelöscht werden?")) == mrYes;
}

void TFormEvskConfig::DeleteHauptregister() {
    TVsk6EvskHauptregister *reg = SelectedHauptregister();
    // The test for null must stand before the question, which uses the register's German text.
    if (!reg || !ConfirmDelete(reg->Bezeichnung(jxLtDe))) return;
    Hauptregister().RegisterObjectLoeschen(reg);
    RefreshRegisterLists();
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::NewUnterregister() {
    TVsk6EvskHauptregister *mainRegister = SelectedHauptregister();
    if (!mainRegister) return;
    TVsk6EvskUnterregisterListe &list = *mainRegister->UnterregisterListe();
    // Unlike a main register, this one is created before the dialog, because the dialog edits the
    // object itself. After a cancel it is therefore deleted again. The lists are refreshed in both
    // cases, but a change is raised only after OK.
    TVsk6EvskUnterregister *reg = list.NeuesUnterregister();
    const bool accepted = TFormDesiEvskUnterRegisterEingabe::Execute(Context(), *reg);
    if (!accepted) list.RegisterObjectLoeschen(reg);
    RefreshRegisterLists();
    if (accepted) RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::ChangeUnterregister() {
    TVsk6EvskUnterregister *reg = SelectedUnterregister();
    if (!reg || !TFormDesiEvskUnterRegisterEingabe::Execute(Context(), *reg)) return;
    RefreshRegisterLists();
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::DeleteUnterregister() {
    TVsk6EvskHauptregister *mainRegister = SelectedHauptregister();
    TVsk6EvskUnterregister *reg = SelectedUnterregister();
    // Testing reg is enough: SelectedUnterregister returns null when there is no main register, so
    // mainRegister is set below.
    if (!reg || !ConfirmDelete(reg->Bezeichnung(1))) return;
    mainRegister->UnterregisterListe()->RegisterObjectLoeschen(reg);
    RefreshRegisterLists();
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnVerschiebenClick(bool aMainRegister, int aDelta) {
    // The first one up or the last one down stays where it is.
    bool moved = false;
    if (aMainRegister) {
        TVsk6EvskHauptregister *reg = SelectedHauptregister();
        if (!reg) return;
        TVsk6EvskHauptregisterListe &list = Hauptregister();
        // The position is remembered so that a move that had no effect can be told from a real
        // one; only the latter marks the document as edited.
        const int from = list.HauptregisterIndexByObject(reg);
        list.MoveItem(reg, aDelta);
        // The selection follows the register and not the row: moved up from index 2, it is
        // selected at index 1. A second click then moves the same register on, and the lower list
        // keeps showing its children.
        ListHauptregister->SetItemindex(list.HauptregisterIndexByObject(reg));
        moved = list.HauptregisterIndexByObject(reg) != from;
    } else {
        TVsk6EvskHauptregister *mainRegister = SelectedHauptregister();
        TVsk6EvskUnterregister *reg = SelectedUnterregister();
        if (!reg) return;
        TVsk6EvskUnterregisterListe &list = *mainRegister->UnterregisterListe();
        const int from = list.UnterregisterIndexByObject(reg);
        list.MoveItem(reg, aDelta);
        ListUnterRegister->SetItemindex(list.UnterregisterIndexByObject(reg));
        moved = list.UnterregisterIndexByObject(reg) != from;
    }
    RefreshRegisterLists();
    if (moved) RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnSeitenEinfuegenClick() {
    TVsk6EvskHauptregister *mainRegister = SelectedHauptregister();
    if (!mainRegister) return;
    TStringList names;
    if (!TFormSeitennamenAuswaehlen::Execute(Context(), names)) return;
    TVsk6DesiSeitenListe &pages = *Context().Root().Seitenliste();
    for (int i = 0; i < names.Count(); ++i) {
        TVsk6EvskUnterregister *reg = mainRegister->UnterregisterListe()->NeuesUnterregister();
        // The chosen page name does two things: it becomes the caption in the first language, and
        // it is looked up to get the id by which the register refers to its page.
        reg->SetBezeichnung(1, names[i]);
        reg->SetDesiSeiteId(pages.SeitenIdFromName(names[i]));
    }
    RefreshRegisterLists();
    if (names.Count() > 0) RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnAlleSeitenEntfernenClick() {
    TVsk6EvskHauptregister *mainRegister = SelectedHauptregister();
    if (!mainRegister) return;
    if (MsgYesNoOwner(this, QStringLiteral("Sollen alle Unterregister zum aktuellen Hauptregister entfernt werden?")) !=
        mrYes)
        return;
    mainRegister->UnterregisterListe()->Clear();
    RefreshRegisterLists();
    RaiseChange(TVsk6Change::Edited);
}

void TFormEvskConfig::BtnVerknSeitenEinfuegenClick() {
    if (MsgYesNoOwner(this, QStringLiteral("Möchten Sie wirklich die verknüpften Seiten einfügen?")) != mrYes) return;
    TVsk6EvskHauptregister *mainRegister = SelectedHauptregister();
    if (!mainRegister) return;
    TVsk6EvskUnterregisterListe &list = *mainRegister->UnterregisterListe();
    const int before = list.Count();
    // Ids of the pages already registered, held as text because the link lists deliver text as
    // well. The list is not extended below, so only direct links are followed: with pages 5 and 7
    // present and 5 linked to 7 and 9, page 9 is added and 7 skipped, and the links of 9 are not
    // looked at.
    QStringList present;
    for (int i = 0; i < list.Count(); ++i)
        present.append(QString::number(list.UnterregisterObjectByIndex(i)->DesiSeiteId()));
    TVsk6DesiSeitenListe &pages = *Context().Root().Seitenliste();
    for (const QString &id : std::as_const(present)) {
        TStringList links;
        Context().Root().EvskSeitenverknuepfung()->GetVerknuepfteSeiten(id, links);
        for (int k = 0; k < links.Count(); ++k) {
            if (present.contains(links[k])) continue;
            TVsk6DesiSeite *page = pages.DesiSeiteFromId(links[k].toInt());
            // A link whose id no longer leads to a page is passed over.
            if (!page) continue;
            QString caption = page->ContainerName();
            // Drops a leading "B-" in either case from the caption: "B-Prisma" becomes "Prisma".
            // The page itself keeps its name, and the register refers to it by id.
            if (caption.startsWith(QStringLiteral("B-"), Qt::CaseInsensitive)) caption = caption.mid(2);
            TVsk6EvskUnterregister *reg = list.NeuesUnterregister();
            reg->SetDesiSeiteId(page->ContainerId());
            reg->SetBezeichnung(1, caption);
        }
    }
    RefreshRegisterLists();
    // Comparing the counts shows whether anything was inserted, so a run that found no further
    // pages does not mark the document as edited.
    if (list.Count() != before) RaiseChange(TVsk6Change::Edited);
}
