#include "app/pages/formvorlagen.h"

#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/mainwindowlink.h"
#include "app/pages/fensterhilfen.h"
#include "app/pages/formdesiseite.h"
#include "board/widgets/designboard.h"
#include "board/widgets/propertywindow.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "foundation/convert.h"
#include "foundation/notifier.h"
#include "foundation/programstate.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"
#include "foundation/widgets/numedit.h"
#include "Pmx/diobjektgruppe.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

TFormSeitenvorlagenListe *gVorlagenListe = nullptr;
TFormDesiObjektGruppenListe *gGruppenListe = nullptr;
const bool kReset = RegisterProgramStateReset([] {
    gVorlagenListe = nullptr;
    gGruppenListe = nullptr;
});

TVsk6DesignerBaseObject *Dokument() { return Vsk6AppExists() ? &Vsk6App().Root() : nullptr; }

template <class T> std::vector<TCustomVsk6DesiPmxContainer *> AlsContainer(const std::vector<T *> &aListe) {
    return {aListe.begin(), aListe.end()};
}

void FensterMenue() {
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->FillFensterMenueButtons();
}

QPushButton *Knopf(const QString &aText, const char *aName, QWidget *aParent) {
    auto *b = new QPushButton(aText, aParent);
    b->setObjectName(QLatin1String(aName));
    return b;
}

} // namespace

// ---------------------------------------------------------------- model

void TContainerNamenModel::SetEintraege(std::vector<TCustomVsk6DesiPmxContainer *> aEintraege) {
    beginResetModel();
    fEintraege = std::move(aEintraege);
    endResetModel();
}

TCustomVsk6DesiPmxContainer *TContainerNamenModel::Eintrag(int aRow) const {
    return aRow >= 0 && aRow < int(fEintraege.size()) ? fEintraege[aRow] : nullptr;
}

void TContainerNamenModel::Repaint() {
    if (!fEintraege.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

int TContainerNamenModel::rowCount(const QModelIndex &aParent) const {
    return aParent.isValid() ? 0 : int(fEintraege.size());
}

int TContainerNamenModel::columnCount(const QModelIndex &aParent) const { return aParent.isValid() ? 0 : 1; }

QVariant TContainerNamenModel::data(const QModelIndex &aIndex, int aRole) const {
    if (aRole != Qt::DisplayRole) return {};
    const TCustomVsk6DesiPmxContainer *eintrag = Eintrag(aIndex.row());
    return eintrag ? QVariant(eintrag->ContainerName()) : QVariant();
}

QVariant TContainerNamenModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    return aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection == 0 ? QVariant(fTitel) : QVariant();
}

// ---------------------------------------------------------------- list windows

TFormDesiContainerListe::TFormDesiContainerListe(const TArt &aArt, QWidget *aParent)
    : TFormJXMdiChildVorlage(aParent), fArt(aArt) {
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(QStringLiteral("EdFilter"));
    EdFilter->setClearButtonEnabled(true);
    BtnUnbenutzteMarkieren = Knopf(aArt.Knopf, "BtnUnbenutzteMarkieren", this);
    auto *leiste = new QHBoxLayout;
    leiste->addWidget(BtnUnbenutzteMarkieren);
    leiste->addStretch();
    leiste->addWidget(new QLabel(QStringLiteral("Filter"), this));
    leiste->addWidget(EdFilter);

    fModel = new TContainerNamenModel(aArt.Hauptspalte, this);
    ListEintraege = new QTableView(this);
    ListEintraege->setObjectName(QStringLiteral("ListEintraege"));
    ListEintraege->setModel(fModel);
    ListEintraege->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListEintraege->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListEintraege->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListEintraege->verticalHeader()->hide();
    ListEintraege->horizontalHeader()->setStretchLastSection(true);

    auto *unten = new QWidget(this);
    auto *untenLayout = new QVBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    LabVerwendung = new QLabel(aArt.Verwendungstitel, unten);
    ListVerwendung = new QTableWidget(0, int(aArt.Verwendungsspalten.size()), unten);
    ListVerwendung->setObjectName(QStringLiteral("ListVerwendung"));
    ListVerwendung->setHorizontalHeaderLabels(aArt.Verwendungsspalten);
    for (int i = 0; i < aArt.Verwendungsbreiten.size(); ++i) ListVerwendung->setColumnWidth(i, aArt.Verwendungsbreiten[i]);
    ListVerwendung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVerwendung->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVerwendung->verticalHeader()->hide();
    untenLayout->addWidget(LabVerwendung);
    untenLayout->addWidget(ListVerwendung);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(ListEintraege);
    splitter->addWidget(unten);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(leiste);
    layout->addWidget(splitter, 1);

    EigenschaftenDialog = nullptr;
    connect(EdFilter, &QLineEdit::textChanged, this, [this] { jxGuarded([this] { Filter(); }); });
    connect(BtnUnbenutzteMarkieren, &QPushButton::clicked, this, [this] { jxGuarded([this] { UnbenutzteMarkieren(); }); });
    connect(ListEintraege->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });
    connect(ListEintraege->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { jxGuarded([this] { ListEintraegeClick(); }); });
    connect(ListEintraege, &QTableView::doubleClicked, this, [this](const QModelIndex &aIndex) {
        jxGuarded([this, aIndex] {
            if (TCustomVsk6DesiPmxContainer *eintrag = fModel->Eintrag(aIndex.row())) EditorOeffnen(*eintrag);
        });
    });
    connect(ListVerwendung, &QTableWidget::cellDoubleClicked, this, [this](int aRow) {
        jxGuarded([this, aRow] {
            if (aRow >= 0 && aRow < int(fVerwendungen.size())) VerwendungOeffnen(*fVerwendungen[aRow]);
        });
    });
}

TFormDesiContainerListe::~TFormDesiContainerListe() = default;

void TFormDesiContainerListe::Filter() {
    if (TCustomVsk6DesiPmxContainerList *liste = Liste()) liste->MarkierungAlleEntfernen();
    fSyncing = true;
    fModel->SetEintraege(Liste() ? FilterEintraege(EdFilter->text()) : std::vector<TCustomVsk6DesiPmxContainer *>());
    ListEintraege->selectionModel()->clear();
    fSyncing = false;
    ListEintraegeClick();
}

void TFormDesiContainerListe::SelectionChanged() {
    if (fSyncing) return;
    const QItemSelectionModel *selection = ListEintraege->selectionModel();
    for (int row = 0; row < fModel->rowCount(); ++row)
        fModel->Eintrag(row)->SetMarkiert(selection->isRowSelected(row, QModelIndex()));
}

TCustomVsk6DesiPmxContainer *TFormDesiContainerListe::SelectedEintrag() const {
    return fModel->Eintrag(ListEintraege->selectionModel()->currentIndex().row());
}

QString TFormDesiContainerListe::SelectedEintragName() const {
    const TCustomVsk6DesiPmxContainer *eintrag = SelectedEintrag();
    return eintrag ? eintrag->ContainerName() : QString();
}

TCustomVsk6DesiPmxContainer *TFormDesiContainerListe::EintragFromIndex(int aIndex) const { return fModel->Eintrag(aIndex); }

std::vector<TCustomVsk6DesiPmxContainer *> TFormDesiContainerListe::MarkierteEintraege() const {
    std::vector<TCustomVsk6DesiPmxContainer *> eintraege;
    for (TCustomVsk6DesiPmxContainer *eintrag : fModel->Eintraege())
        if (eintrag->Markiert()) eintraege.push_back(eintrag);
    return eintraege;
}

bool TFormDesiContainerListe::UnbenutzteMarkiert() const {
    const auto eintraege = MarkierteEintraege();
    return std::any_of(eintraege.begin(), eintraege.end(), [this](auto *e) { return !Benutzt(*e); });
}

void TFormDesiContainerListe::UnbenutzteMarkieren() {
    QItemSelection selection;
    for (int row = 0; row < fModel->rowCount(); ++row) {
        TCustomVsk6DesiPmxContainer *eintrag = fModel->Eintrag(row);
        const bool unbenutzt = !Benutzt(*eintrag);
        eintrag->SetMarkiert(unbenutzt);
        if (unbenutzt) selection.select(fModel->index(row, 0), fModel->index(row, 0));
    }
    fSyncing = true;
    ListEintraege->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fSyncing = false;
    fModel->Repaint();
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->SetButtonsFromActiveForm();
}

void TFormDesiContainerListe::ListEintraegeClick() {
    FillVerwendung();
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->SetButtonsFromActiveForm();
}

void TFormDesiContainerListe::FillVerwendung() {
    fVerwendungen.clear();
    std::vector<QStringList> zellen;
    if (TCustomVsk6DesiPmxContainer *eintrag = SelectedEintrag()) Verwendung(*eintrag, fVerwendungen, zellen);
    ListVerwendung->setRowCount(int(zellen.size()));
    for (int row = 0; row < int(zellen.size()); ++row)
        for (int col = 0; col < zellen[row].size(); ++col)
            ListVerwendung->setItem(row, col, new QTableWidgetItem(zellen[row][col]));
}

void TFormDesiContainerListe::VerwendungOeffnen(TCustomVsk6DesiPmxContainer &aContainer) {
    if (auto *seite = jx_cast<TVsk6DesiSeite>(&aContainer)) TFormDesiSeite::Execute(seite);
}

void TFormDesiContainerListe::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = {hfdbNeu};
    if (SelectedEintrag()) {
        aButtons.Include(hfdbAendern);
        aButtons.Include(hfdbcopy);
    }
    if (UnbenutzteMarkiert()) aButtons.Include(hfdbloeschen);
    if (Liste() && Liste()->IsClipboardAvaliable()) aButtons.Include(hfdbPaste);
}

void TFormDesiContainerListe::Neu() {
    TCustomVsk6DesiPmxContainerList *liste = Liste();
    if (!liste) return;
    TCustomVsk6DesiPmxContainer *eintrag = NeuerEintrag(fArt.Vorschlag);
    if (EigenschaftenDialog(this, *eintrag)) {
        EditorOeffnen(*eintrag);
        Filter();
    } else {
        liste->DeleteByObject(eintrag);
        Filter();
    }
}

void TFormDesiContainerListe::Aendern() {
    TCustomVsk6DesiPmxContainer *eintrag = SelectedEintrag();
    if (!eintrag) return;
    EigenschaftenDialog(this, *eintrag);
    fModel->Repaint();
    EditorenAktualisieren();
}

void TFormDesiContainerListe::Loeschen() {
    TCustomVsk6DesiPmxContainerList *liste = Liste();
    const auto eintraege = MarkierteEintraege();
    if (!liste || MsgYesNoOwner(this, fArt.Loeschfrage) != mrYes) return;
    const TVsk6BusyScope busy(this);
    bool behalten = false;
    for (TCustomVsk6DesiPmxContainer *eintrag : eintraege) {
        if (Benutzt(*eintrag)) {
            behalten = true;
            continue;
        }
        EditorSchliessen(*eintrag);
        liste->DeleteByObject(eintrag);
    }
    Filter();
    TFormDesiSeite::RefreshAll();
    if (behalten) MsgInfoOwner(this, fArt.Behaltenmeldung);
}

void TFormDesiContainerListe::SaveToClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *liste = Liste()) MarkierteInZwischenablage(*liste);
}

void TFormDesiContainerListe::LoadFromClipBoard() {
    if (TCustomVsk6DesiPmxContainerList *liste = Liste()) {
        liste->LoadFromClipBoard();
        Filter();
    }
}

// ---- templates

TFormSeitenvorlagenListe::TFormSeitenvorlagenListe(QWidget *aParent)
    : TFormDesiContainerListe(
          {QStringLiteral("Vorlagenname"), QStringLiteral("Verwendet in folgenden Seiten"),
           {QStringLiteral("Name"), QStringLiteral("Seite"), QStringLiteral("Seitennummer Zusatz")},
           {100, 100, 100},
           QStringLiteral("Unbenutzte Seitenvorlagen markieren"),
           QStringLiteral("Neue Seitenvorlage"),
           QStringLiteral("Sollen die markierten Seitenvorlagen gelöscht werden?"),
           QStringLiteral("Einige Seitenvorlagen werden in Seiten verwendet und konnten daher nicht gelöscht werden.")},
          aParent) {
    setObjectName(QStringLiteral("FormSeitenvorlagenListe"));
    setWindowTitle(QStringLiteral("Seitenvorlagen"));
    ListEintraege->setColumnWidth(0, 300);
    EigenschaftenDialog = [](QWidget *aOwner, TCustomVsk6DesiPmxContainer &aEintrag) {
        auto *vorlage = jx_cast<TVsk6DesiSeitenVorlage>(&aEintrag);
        return vorlage && TFormSeitenvorlageEigenschaften::Execute(*vorlage, aOwner);
    };
    Filter();
}

TFormSeitenvorlagenListe::~TFormSeitenvorlagenListe() {
    if (gVorlagenListe == this) gVorlagenListe = nullptr;
}

TFormSeitenvorlagenListe *TFormSeitenvorlagenListe::Instance() { return gVorlagenListe; }

TFormSeitenvorlagenListe *TFormSeitenvorlagenListe::Execute() { return EinzigesFensterZeigen(gVorlagenListe); }

void TFormSeitenvorlagenListe::InvalidateForm() {
    if (gVorlagenListe) gVorlagenListe->ListEintraege->viewport()->update();
}

TCustomVsk6DesiPmxContainerList *TFormSeitenvorlagenListe::Liste() const {
    return Dokument() ? Dokument()->SeitenVorlagenListe() : nullptr;
}

TVsk6DesiSeitenVorlage *TFormSeitenvorlagenListe::SelectedSeitenvorlage() const {
    return jx_cast<TVsk6DesiSeitenVorlage>(SelectedEintrag());
}

TVsk6DesiSeitenVorlage *TFormSeitenvorlagenListe::SeitenvorlageFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiSeitenVorlage>(EintragFromIndex(aIndex));
}

std::vector<TCustomVsk6DesiPmxContainer *> TFormSeitenvorlagenListe::FilterEintraege(const QString &aFilter) const {
    std::vector<TVsk6DesiSeitenVorlage *> vorlagen;
    Dokument()->SeitenVorlagenListe()->FillToSeitenVorlagenListeSimple(vorlagen, aFilter);
    return AlsContainer(vorlagen);
}

TCustomVsk6DesiPmxContainer *TFormSeitenvorlagenListe::NeuerEintrag(const QString &aVorschlag) {
    return Dokument()->SeitenVorlagenListe()->SeitenVorlageEinfuegen(aVorschlag);
}

bool TFormSeitenvorlagenListe::Benutzt(const TCustomVsk6DesiPmxContainer &aEintrag) const {
    const auto *vorlage = jx_cast<const TVsk6DesiSeitenVorlage>(&aEintrag);
    return vorlage && vorlage->UsedInPages();
}

void TFormSeitenvorlagenListe::Verwendung(TCustomVsk6DesiPmxContainer &aEintrag,
                                          std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                                          std::vector<QStringList> &aZellen) const {
    auto *vorlage = jx_cast<TVsk6DesiSeitenVorlage>(&aEintrag);
    if (!vorlage) return;
    std::vector<TVsk6DesiSeite *> seiten;
    vorlage->FillSeitenlisteWhereSeitenvorlageIsUsed(seiten);
    for (TVsk6DesiSeite *seite : seiten) {
        aContainer.push_back(seite);
        aZellen.push_back({seite->ContainerName(), seite->Seitennummer(), seite->SeitennummerZusatz()});
    }
}

void TFormSeitenvorlagenListe::EditorOeffnen(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormSeitenvorlage::Execute(jx_cast<TVsk6DesiSeitenVorlage>(&aEintrag));
}

void TFormSeitenvorlagenListe::EditorSchliessen(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormSeitenvorlage::CloseFormFromVsk6Seitenvorlage(jx_cast<TVsk6DesiSeitenVorlage>(&aEintrag));
}

void TFormSeitenvorlagenListe::EditorenAktualisieren() { TFormSeitenvorlage::RefreshAll(); }

// ---- object groups

TFormDesiObjektGruppenListe::TFormDesiObjektGruppenListe(QWidget *aParent)
    : TFormDesiContainerListe(
          {QStringLiteral("Objektname"), QStringLiteral("Enthalten in folgenden Seiten / Seitenvorlagen"),
           {QStringLiteral("Typ"), QStringLiteral("Seite"), QStringLiteral("Name"), QStringLiteral("Element-Name")},
           {80, 80, 200, 80},
           QStringLiteral("Unbenutzte Objekte markieren"),
           QStringLiteral("Objekt-Gruppe"),
           QStringLiteral("Sollen die markierten Objekte gelöscht werden?"),
           QStringLiteral("Einige Objekte werden in Seiten verwendet und konnten daher nicht gelöscht werden.")},
          aParent) {
    setObjectName(QStringLiteral("FormDesiObjektGruppenListe"));
    setWindowTitle(QStringLiteral("Objektliste"));
    ListEintraege->setColumnWidth(0, 250);
    EigenschaftenDialog = [](QWidget *aOwner, TCustomVsk6DesiPmxContainer &aEintrag) {
        auto *gruppe = jx_cast<TVsk6DesiObjektGruppe>(&aEintrag);
        return gruppe && TFormDesiObjektGruppeEigenschaften::Execute(*gruppe, aOwner);
    };
    Filter();
}

TFormDesiObjektGruppenListe::~TFormDesiObjektGruppenListe() {
    if (gGruppenListe == this) gGruppenListe = nullptr;
}

TFormDesiObjektGruppenListe *TFormDesiObjektGruppenListe::Instance() { return gGruppenListe; }

TFormDesiObjektGruppenListe *TFormDesiObjektGruppenListe::Execute() {
    TFormDesiObjektGruppenListe *form = EinzigesFensterZeigen(gGruppenListe);
    if (form) FensterMenue();
    return form;
}

void TFormDesiObjektGruppenListe::InvalidateForm() {
    if (gGruppenListe) gGruppenListe->ListEintraege->viewport()->update();
}

TCustomVsk6DesiPmxContainerList *TFormDesiObjektGruppenListe::Liste() const {
    return Dokument() ? Dokument()->PmxObjektGruppeListe() : nullptr;
}

TVsk6DesiObjektGruppe *TFormDesiObjektGruppenListe::SelectedObjektGruppe() const {
    return jx_cast<TVsk6DesiObjektGruppe>(SelectedEintrag());
}

TVsk6DesiObjektGruppe *TFormDesiObjektGruppenListe::ObjektGruppeFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiObjektGruppe>(EintragFromIndex(aIndex));
}

std::vector<TCustomVsk6DesiPmxContainer *> TFormDesiObjektGruppenListe::FilterEintraege(const QString &aFilter) const {
    std::vector<TVsk6DesiObjektGruppe *> gruppen;
    Dokument()->PmxObjektGruppeListe()->FillToObjektGruppeListeSimple(gruppen, aFilter);
    return AlsContainer(gruppen);
}

TCustomVsk6DesiPmxContainer *TFormDesiObjektGruppenListe::NeuerEintrag(const QString &aVorschlag) {
    return Dokument()->PmxObjektGruppeListe()->ObjektGruppeEinfuegen(aVorschlag);
}

bool TFormDesiObjektGruppenListe::Benutzt(const TCustomVsk6DesiPmxContainer &aEintrag) const {
    const auto *gruppe = jx_cast<const TVsk6DesiObjektGruppe>(&aEintrag);
    return gruppe && gruppe->UsedInPages();
}

void TFormDesiObjektGruppenListe::Verwendung(TCustomVsk6DesiPmxContainer &aEintrag,
                                             std::vector<TCustomVsk6DesiPmxContainer *> &aContainer,
                                             std::vector<QStringList> &aZellen) const {
    auto *gruppe = jx_cast<TVsk6DesiObjektGruppe>(&aEintrag);
    if (!gruppe) return;
    std::vector<TCustomVsk6DesiPmxContainer *> container;
    gruppe->FillSeitenlisteWhereObjectGruppeIsUsed(container);
    for (TCustomVsk6DesiPmxContainer *c : container) {
        const auto *seite = jx_cast<TVsk6DesiSeite>(c);
        const QString typ = seite                                   ? QStringLiteral("Seite")
                            : jx_cast<TVsk6DesiSeitenVorlage>(c) ? QStringLiteral("Seitenvorlage")
                                                                    : QStringLiteral("Object");
        QString element = QStringLiteral("XXX");
        for (TPmxDrawItem *item : c->Itemlist())
            if (auto *og = jx_cast<TPmxDIObjektGruppe>(item);
                og && og->ObjektGruppeName().compare(gruppe->ContainerName(), Qt::CaseInsensitive) == 0)
                element = og->Name();
        aContainer.push_back(c);
        aZellen.push_back({typ, seite ? seite->Seitennummer() : QString(), c->ContainerName(), element});
    }
}

void TFormDesiObjektGruppenListe::EditorOeffnen(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormDesiObjektGruppe::Execute(jx_cast<TVsk6DesiObjektGruppe>(&aEintrag));
}

void TFormDesiObjektGruppenListe::EditorSchliessen(TCustomVsk6DesiPmxContainer &aEintrag) {
    TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(jx_cast<TVsk6DesiObjektGruppe>(&aEintrag));
}

void TFormDesiObjektGruppenListe::EditorenAktualisieren() { TFormDesiObjektGruppe::RefreshAll(); }

void TFormDesiObjektGruppenListe::VerwendungOeffnen(TCustomVsk6DesiPmxContainer &aContainer) {
    if (auto *vorlage = jx_cast<TVsk6DesiSeitenVorlage>(&aContainer))
        TFormSeitenvorlage::Execute(vorlage);
    else if (auto *gruppe = jx_cast<TVsk6DesiObjektGruppe>(&aContainer))
        TFormDesiObjektGruppe::Execute(gruppe);
    else
        TFormDesiContainerListe::VerwendungOeffnen(aContainer);
}

// ---------------------------------------------------------------- editor windows

TFormDesiContainerEditor::TFormDesiContainerEditor(QWidget *aParent) : TFormJXMdiChildVorlage(aParent) {
    PMXDesignBoard1 = new TPMXDesignBoard(this);
    PMXDesignBoard1->setObjectName(QStringLiteral("PMXDesignBoard1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PMXDesignBoard1);
    TPmxDesignBoardModel &model = PMXDesignBoard1->Model();
    model.SetShowRuler(true);
    model.SetScale(1);
    BindDesignBoard(*PMXDesignBoard1);
}

TFormDesiContainerEditor::~TFormDesiContainerEditor() { Detach(); }

void TFormDesiContainerEditor::Detach() {
    PMXDesignBoard1->Model().SetPmxContainer(nullptr);
    fEintrag = nullptr;
}

void TFormDesiContainerEditor::closeEvent(QCloseEvent *aEvent) {
    Detach();
    TFormJXMdiChildVorlage::closeEvent(aEvent);
}

void TFormDesiContainerEditor::SetEintrag(TCustomVsk6DesiPmxContainer *aEintrag) {
    fEintrag = aEintrag;
    PMXDesignBoard1->Model().SetPmxContainer(aEintrag);
}

void TFormDesiContainerEditor::SetCaption() {
    if (fEintrag) setWindowTitle(fEintrag->ContainerName());
}

template <class F> F *TFormDesiContainerEditor::FensterVon(const TCustomVsk6DesiPmxContainer *aEintrag) {
    for (F *form : MdiFenster<F>())
        if (aEintrag && form->fEintrag == aEintrag) return form;
    return nullptr;
}

template <class F> F *TFormDesiContainerEditor::Oeffnen(TCustomVsk6DesiPmxContainer *aEintrag, bool &aNeu) {
    TVsk6MainWindowLink *main = Vsk6MainWindow();
    aNeu = false;
    if (!aEintrag || !main || !main->MdiArea()) return nullptr;
    F *form = FensterVon<F>(aEintrag);
    if (!form) {
        form = new F;
        aNeu = true;
    }
    if (TFormPMXProperties *properties = main->PMXProperties()) form->PMXDesignBoard1->Model().SetPmxProperties(properties);
    return form;
}

// ---- template editor

TFormSeitenvorlage::TFormSeitenvorlage(QWidget *aParent) : TFormDesiContainerEditor(aParent) {
    setObjectName(QStringLiteral("FormSeitenvorlage"));
    setWindowTitle(QStringLiteral("Seitenvorlage"));
}

TVsk6DesiSeitenVorlage *TFormSeitenvorlage::FVsk6DesignerSeitenVorlage() const {
    return jx_cast<TVsk6DesiSeitenVorlage>(fEintrag);
}

TFormSeitenvorlage *TFormSeitenvorlage::Execute(TVsk6DesiSeitenVorlage *aVorlage) {
    bool neu = false;
    TFormSeitenvorlage *form = Oeffnen<TFormSeitenvorlage>(aVorlage, neu);
    if (!form) return nullptr;
    form->SetEintrag(aVorlage);
    TPmxDesignBoardModel &board = form->PMXDesignBoard1->Model();
    board.RefreshCacheBmp();
    board.DesignboardAjust();
    form->SetCaption();
    ImBereichZeigen(*form, neu);
    FensterMenue();
    return form;
}

TFormSeitenvorlage *TFormSeitenvorlage::FormSeitenvorlageFromVsk6Seitenvorlage(const TVsk6DesiSeitenVorlage *aVorlage) {
    return FensterVon<TFormSeitenvorlage>(aVorlage);
}

void TFormSeitenvorlage::CloseFormFromVsk6Seitenvorlage(const TVsk6DesiSeitenVorlage *aVorlage) {
    if (TFormSeitenvorlage *form = FormSeitenvorlageFromVsk6Seitenvorlage(aVorlage)) {
        form->Detach();
        if (QMdiSubWindow *sub = form->SubWindow()) sub->close();
    }
}

void TFormSeitenvorlage::RefreshAll() {
    for (TFormSeitenvorlage *form : MdiFenster<TFormSeitenvorlage>())
        if (form->fEintrag) {
            form->PMXDesignBoard1->Model().RefreshCacheBmp();
            form->SetCaption();
        }
    FensterMenue();
}

void TFormSeitenvorlage::Aendern() {
    TVsk6DesiSeitenVorlage *vorlage = FVsk6DesignerSeitenVorlage();
    if (!vorlage || !TFormSeitenvorlageEigenschaften::Execute(*vorlage, this)) return;
    RefreshAll();
    TFormSeitenvorlagenListe::InvalidateForm();
}

// ---- object-group editor

TFormDesiObjektGruppe::TFormDesiObjektGruppe(QWidget *aParent) : TFormDesiContainerEditor(aParent) {
    setObjectName(QStringLiteral("FormDesiObjektGruppe"));
    PMXDesignBoard1->Model().OnPropertyValueChanged = [this](TPmxDesignBoardModel &) {
        jxGuarded([this] { PropertyValueChanged(); });
    };
}

TVsk6DesiObjektGruppe *TFormDesiObjektGruppe::ObjektGruppe() const { return jx_cast<TVsk6DesiObjektGruppe>(fEintrag); }

void TFormDesiObjektGruppe::PropertyValueChanged() {
    TPmxDesignBoardModel &board = PMXDesignBoard1->Model();
    board.SetDrawHeigthWidthToMaxItemPos();
    if (TVsk6MainWindowLink *main = Vsk6MainWindow()) main->GetValuesFromDesignBoard(&board);
}

TFormDesiObjektGruppe *TFormDesiObjektGruppe::Execute(TVsk6DesiObjektGruppe *aGruppe) {
    bool neu = false;
    TFormDesiObjektGruppe *form = Oeffnen<TFormDesiObjektGruppe>(aGruppe, neu);
    if (!form) return nullptr;
    form->SetEintrag(aGruppe);
    form->PropertyValueChanged();
    form->PMXDesignBoard1->Model().RefreshCacheBmp();
    form->SetCaption();
    ImBereichZeigen(*form, neu);
    form->setFocus();
    FensterMenue();
    return form;
}

TFormDesiObjektGruppe *TFormDesiObjektGruppe::FormObjektgruppeFromVsk6objektgruppe(const TVsk6DesiObjektGruppe *aGruppe) {
    return FensterVon<TFormDesiObjektGruppe>(aGruppe);
}

void TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(const TVsk6DesiObjektGruppe *aGruppe) {
    if (TFormDesiObjektGruppe *form = FormObjektgruppeFromVsk6objektgruppe(aGruppe)) {
        form->Detach();
        if (QMdiSubWindow *sub = form->SubWindow()) sub->close();
    }
}

void TFormDesiObjektGruppe::RefreshAll() {
    for (TFormDesiObjektGruppe *form : MdiFenster<TFormDesiObjektGruppe>())
        if (form->fEintrag) form->SetCaption();
    FensterMenue();
}

void TFormDesiObjektGruppe::Aendern() {
    TVsk6DesiObjektGruppe *gruppe = ObjektGruppe();
    if (!gruppe || !TFormDesiObjektGruppeEigenschaften::Execute(*gruppe, this)) return;
    RefreshAll();
    TFormDesiObjektGruppenListe::InvalidateForm();
}

// ---------------------------------------------------------------- properties dialogs

TFormSeitenvorlageEigenschaften::TFormSeitenvorlageEigenschaften(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormSeitenvorlageEigenschaften"));
    setWindowTitle(QStringLiteral("Seitenvorlage Eigenschaften"));
    EdBezeichnung = new QLineEdit(this);
    EdBezeichnung->setObjectName(QStringLiteral("EdBezeichnung"));
    CbSeitengroesse = new QComboBox(this);
    CbSeitengroesse->setObjectName(QStringLiteral("CbSeitengroesse"));
    auto zahl = [this](const char *aName) {
        auto *edit = new TNumEdit(this);
        edit->setObjectName(QLatin1String(aName));
        edit->SetDecimals(3);
        return edit;
    };
    EdHoehe = zahl("EdHoehe");
    EdBreite = zahl("EdBreite");
    EdOffsetLinks = zahl("EdOffsetLinks");
    EdOffsetOben = zahl("EdOffsetOben");
    EdOffsetLinks->setEnabled(false);
    EdOffsetOben->setEnabled(false);

    auto *groesse = new QGroupBox(QStringLiteral("Seitengröße"), this);
    auto *groesseLayout = new QFormLayout(groesse);
    groesseLayout->addRow(CbSeitengroesse);
    groesseLayout->addRow(QStringLiteral("Höhe"), EdHoehe);
    groesseLayout->addRow(QStringLiteral("Breite"), EdBreite);
    auto *offset = new QGroupBox(QStringLiteral("Offset"), this);
    auto *offsetLayout = new QFormLayout(offset);
    offsetLayout->addRow(QStringLiteral("Links"), EdOffsetLinks);
    offsetLayout->addRow(QStringLiteral("Oben"), EdOffsetOben);
    auto *name = new QFormLayout;
    name->addRow(QStringLiteral("Bezeichnung"), EdBezeichnung);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(groesse);
    layout->addWidget(offset);
    layout->addLayout(OkAbbrechenLeiste(*this, BtnOK, BtnCancel));
    connect(CbSeitengroesse, &QComboBox::activated, this, [this] { jxGuarded([this] { CbSeitengroesseChange(); }); });
}

void TFormSeitenvorlageEigenschaften::LoadFrom(const TVsk6DesiSeitenVorlage &aVorlage) {
    CbSeitengroesse->clear();
    CbSeitengroesse->addItems({QStringLiteral("Eigene Definition"), QStringLiteral("A4 (21cm * 29,7cm)"),
                               QStringLiteral("A5 (14,85cm * 21cm)"), QStringLiteral("A6 (10,5cm * 14,85cm)")});
    EdBezeichnung->setText(aVorlage.ContainerName());
    EdBreite->SetValue(aVorlage.DrawDrawWidth());
    EdHoehe->SetValue(aVorlage.DrawDrawHeight());
    int auswahl = 0;
    for (int i = 1; i < CbSeitengroesse->count() && auswahl == 0; ++i) {
        const QString text = CbSeitengroesse->itemText(i);
        const int auf = int(text.indexOf(QLatin1Char('(')));
        const QStringList seiten = text.mid(auf + 1, text.indexOf(QLatin1Char(')')) - auf - 1).split(QLatin1Char('*'));
        auto wert = [](QString s) { return SafeStrToFloat(s.remove(QLatin1String("cm")).trimmed()); };
        if (std::abs(wert(seiten.value(0)) - aVorlage.DrawDrawWidth()) < 1e-11 &&
            std::abs(wert(seiten.value(1)) - aVorlage.DrawDrawHeight()) < 1e-11)
            auswahl = i;
    }
    CbSeitengroesse->setCurrentIndex(auswahl);
}

void TFormSeitenvorlageEigenschaften::CbSeitengroesseChange() {
    const QString text = CbSeitengroesse->currentText();
    const int auf = int(text.indexOf(QLatin1Char('(')));
    const int zu = int(text.indexOf(QLatin1Char(')')));
    if (auf < 0 || zu < auf) return;
    const QStringList seiten = text.mid(auf + 1, zu - auf - 1).split(QLatin1Char('*'));
    auto zahl = [](const QString &s) {
        QString nur;
        for (QChar c : s)
            if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.')) nur += c;
        return nur;
    };
    const QString breite = zahl(seiten.value(0));
    const QString hoehe = zahl(seiten.value(1));
    if (breite.isEmpty() || hoehe.isEmpty()) return;
    EdBreite->SetValue(SafeStrToFloat(breite));
    EdHoehe->SetValue(SafeStrToFloat(hoehe));
}

void TFormSeitenvorlageEigenschaften::StoreTo(TVsk6DesiSeitenVorlage &aVorlage) const {
    aVorlage.SetContainerName(EdBezeichnung->text());
    aVorlage.SetDrawDrawWidth(EdBreite->value());
    aVorlage.SetDrawDrawHeight(EdHoehe->value());
}

bool TFormSeitenvorlageEigenschaften::Execute(TVsk6DesiSeitenVorlage &aVorlage, QWidget *aOwner) {
    TModalForm<TFormSeitenvorlageEigenschaften> form(aOwner);
    form->LoadFrom(aVorlage);
    if (form.Exec() != QDialog::Accepted) return false;
    form->StoreTo(aVorlage);
    return true;
}

TFormDesiObjektGruppeEigenschaften::TFormDesiObjektGruppeEigenschaften(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormDesiObjektGruppeEigenschaften"));
    setWindowTitle(QStringLiteral("Eigenschaften Objektgruppe"));
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdName->setMinimumWidth(250);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), EdName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkAbbrechenLeiste(*this, BtnOK, BtnCancel));
}

void TFormDesiObjektGruppeEigenschaften::LoadFrom(const TVsk6DesiObjektGruppe &aGruppe) {
    EdName->setText(aGruppe.ContainerName());
}

void TFormDesiObjektGruppeEigenschaften::StoreTo(TVsk6DesiObjektGruppe &aGruppe) const {
    aGruppe.SetContainerName(EdName->text());
}

bool TFormDesiObjektGruppeEigenschaften::Execute(TVsk6DesiObjektGruppe &aGruppe, QWidget *aOwner) {
    TModalForm<TFormDesiObjektGruppeEigenschaften> form(aOwner);
    form->LoadFrom(aGruppe);
    if (form.Exec() != QDialog::Accepted) return false;
    form->StoreTo(aGruppe);
    return true;
}
