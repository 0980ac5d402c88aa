#include "app/dialogs/picturewindows.h"
#include "app/dialogs/dialoghelpers.h"

#include "app/core/appcontext.h"
#include "app/core/changes.h"
#include "app/core/logging.h"
#include "app/core/mainwindowlink.h"
#include "app/core/services.h"
#include "app/pages/windowhelpers.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "foundation/debuglog.h"
#include "foundation/desktop.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/imagedecode.h"
#include "foundation/notifier.h"
#include "foundation/serialdate.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/dateedit.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/modalform.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSize>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

const QString kPictureFileFilter = QStringLiteral(
    "Alle (*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.ico;*.emf;*.wmf;*.tif;*.tiff,*.pdf)|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.ico;"
    "*.emf;*.wmf;*.tif;*.tiff;*.pdf|GIF-Bild (*.gif)|*.gif|JPEG-Grafikdatei (*.jpg)|*.jpg|JPEG-Grafikdatei "
    "(*.jpeg)|*.jpeg|Portable Network Graphics (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|Symbole (*.ico)|*.ico|"
    "Erweiterte Metadateien (*.emf)|*.emf|Metadateien (*.wmf)|*.wmf|TIFF-Grafiken (*.tif)|*.tif|TIFF-Grafiken "
    "(*.tiff)|*.tiff|Pdf|*.pdf");

namespace {

// Metafiles travel on the clipboard in their own bytes under these types.
const QString kMimeEmf = QStringLiteral("image/x-emf");
const QString kMimeWmf = QStringLiteral("image/x-wmf");

// The pages, object groups and templates whose items show the picture.
QList<TPmxContainer *> ContainersUsingPicture(const TVsk6DesignerBaseObject &root, int aPictureListId) {
    QList<TPmxContainer *> verwendet;
    root.Seitenliste()->SeitenMitVerwendetenPictureListIdToList(verwendet, aPictureListId, true);
    root.PmxObjektGruppeListe()->SeitenMitVerwendetenPictureListIdToList(verwendet, aPictureListId, false);
    root.SeitenVorlagenListe()->SeitenMitVerwendetenPictureListIdToList(verwendet, aPictureListId, false);
    return verwendet;
}

// The first page of the entry's PDF, if it has one.
bool HasPdfPage(const TPmxPictureListItem &aEintrag) {
    const TPmxPdfDocument &pdf = aEintrag.PdfDocument();
    return pdf.Active() && pdf.PageCount() >= 1;
}

// The first page of the entry's PDF stretched into the rectangle. A render
// beyond the PDF worker's limits refuses it, reported once.
void DrawPdfPage(QPainter &aPainter, const TPmxPictureListItem &aEintrag, const QRect &aRect) {
    if (!HasPdfPage(aEintrag)) return;
    const TPmxPdfDocument &pdf = aEintrag.PdfDocument();
    pdf.DrawPage(aPainter, 0, QRectF(aRect));
    if (const QString why = pdf.TakeDrawRefusal(); !why.isEmpty())
        TPmxPictureLoadReport::AddWhileDrawing(aEintrag.PictureName() + QStringLiteral(" (PDF)"), why);
}

// The entry's picture of its kind stretched into the rectangle.
void DrawEntry(QPainter &aPainter, const TPmxPictureListItem &aEintrag, const QRect &aRect) {
    switch (aEintrag.PictureType()) {
    case ptBitmap: aEintrag.Bitmap().StretchDraw(aPainter, aRect); break;
    case ptMetafile: aEintrag.Metafile().StretchDraw(aPainter, aRect); break;
    case ptJpeg: aEintrag.JpegImage().StretchDraw(aPainter, aRect); break;
    case ptpng: aEintrag.PngObject().StretchDraw(aPainter, aRect); break;
    case ptpdf: DrawPdfPage(aPainter, aEintrag, aRect); break;
    }
}

// The size a preview shows the entry at without fitting it: a picture's own
// pixels, a PDF's first page at zoom 1 (96 dpi); at least 1 × 1.
QSize PreviewSize(const TPmxPictureListItem &aEintrag) {
    QSize size(aEintrag.Width(), aEintrag.Height());
    if (aEintrag.PictureType() == ptpdf) {
        const QSizeF pt = HasPdfPage(aEintrag) ? aEintrag.PdfDocument().PageSizePt(0) : QSizeF();
        size = QSize(int(std::nearbyint(pt.width() * 96.0 / 72.0)), int(std::nearbyint(pt.height() * 96.0 / 72.0)));
    }
    return size.expandedTo(QSize(1, 1));
}

// The own size fitted into the room, keeping its aspect; at least 1 × 1.
QSize FittedSize(const QSize &aOwn, const QSize &aRoom) {
    return aOwn.expandedTo(QSize(1, 1)).scaled(aRoom.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The picture of the kind copied from one entry into another.
void CopyPictureOfKind(const TPmxPictureListItem &aQuelle, TPmxPictureListItem &aZiel, TPmxPictureListItemPictureType aArt) {
    switch (aArt) {
    case ptBitmap: aZiel.Bitmap().Assign(aQuelle.Bitmap()); break;
    case ptMetafile: aZiel.Metafile().Assign(aQuelle.Metafile()); break;
    case ptJpeg: aZiel.JpegImage().Assign(aQuelle.JpegImage()); break;
    case ptpng: aZiel.PngObject().Assign(aQuelle.PngObject()); break;
    case ptpdf: aZiel.PdfDocument().LoadFromBytes(aQuelle.PdfDocument().SaveToBytes()); break;
    }
}

// The clipboard's picture: the first picture format whose bytes it offers,
// read through the bounded reader (a refused one raises, naming why); else its
// image (one this program put there); none without either.
std::optional<QImage> ClipboardPicture(const QMimeData &aData) {
    for (const QString &format : aData.formats()) {
        if (!format.startsWith(QStringLiteral("image/"))) continue;
        const QByteArray bytes = aData.data(format);
        if (ImageFormatOf(bytes.left(32)).isEmpty()) continue;
        TDecodedImage decoded = DecodeImage(bytes, kPmxPictureDecodeLimit);
        if (decoded.Image.isNull())
            throw Exception(QStringLiteral("Das Bild in der Zwischenablage (%1) kann nicht gelesen werden: %2.")
                                .arg(QString::fromLatin1(decoded.Format), decoded.Error));
        return std::move(decoded.Image);
    }
    if (aData.hasImage()) return qvariant_cast<QImage>(aData.imageData());
    return std::nullopt;
}

} // namespace

void TPicturePreview::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (OnPaint)
        jxGuardedLogOnly(lcApp(), QStringLiteral("TBildVorschau.paintEvent"), [&] { OnPaint(painter, rect()); });
}

// ---------------------------------------------------------------- picture properties

TFormDesiBildEigenschaften::TFormDesiBildEigenschaften(TVsk6AppContext &aContext, QWidget *aOwner)
    : QDialog(aOwner), fContext(aContext), fWorking(std::make_unique<TPmxPictureListItem>()) {
    setObjectName(QStringLiteral("FormDesiBildEigenschaften"));
    setWindowTitle(QStringLiteral("Bildeigenschaften"));
    resize(640, 480);
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdDate = new TjxDateEdit(this);
    EdDate->setObjectName(QStringLiteral("EdDate"));
    PaintBox1 = new TPicturePreview;
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->OnPaint = [this](QPainter &aPainter, const QRect &aRect) { DrawEntry(aPainter, *fWorking, aRect); };
    fPreviewArea = new QScrollArea(this);
    fPreviewArea->setWidget(PaintBox1);
    fPreviewArea->installEventFilter(this);
    ShowWorkingPicture();
    BtnBildLaden = NamedControl<QPushButton>(this, "BtnBildLaden", "Bild laden");
    BtnBildEinfuegen = NamedControl<QPushButton>(this, "BtnBildEinfuegen", "Bild einfügen");
    BtnBildKopieren = NamedControl<QPushButton>(this, "BtnBildKopieren", "Bild kopieren");
    connect(BtnBildLaden, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] {
                QString datei;
                if (!fContext.FileChooser().OpenFile(
                        this, {QStringLiteral("Bild laden"), kPictureFileFilter, QString()}, datei))
                    return;
                LoadPictureFile(datei);
            }));
    connect(BtnBildEinfuegen, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { PastePicture(); }));
    connect(BtnBildKopieren, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), this, [this] { CopyPicture(); }));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Bildname"), EdName);
    form->addRow(QStringLiteral("Datum"), EdDate);
    auto *knoepfe = new QHBoxLayout;
    for (QPushButton *b : {BtnBildLaden, BtnBildEinfuegen, BtnBildKopieren}) knoepfe->addWidget(b);
    knoepfe->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(knoepfe);
    layout->addWidget(fPreviewArea, 1);
    layout->addLayout(OkCancelRow(*this, BtnOK, BtnCancel));
}

TFormDesiBildEigenschaften::~TFormDesiBildEigenschaften() = default;

void TFormDesiBildEigenschaften::LoadFrom(const TPmxPictureListItem &aEintrag) {
    EdName->setText(aEintrag.PictureName());
    fKind = aEintrag.PictureType();
    fDate = aEintrag.Datum();
    EdDate->SetDate(std::floor(fDate));
    fDateShown = EdDate->Date();
    CopyPictureOfKind(aEintrag, *fWorking, fKind);
    ShowWorkingPicture();
}

void TFormDesiBildEigenschaften::ShowWorkingPicture() {
    fWorking->SetPictureType(fKind);
    // a PDF page is shown whole, fitted into the room without scroll bars
    const QSize own = PreviewSize(*fWorking);
    PaintBox1->resize(fKind == ptpdf ? FittedSize(own, fPreviewArea->maximumViewportSize()) : own);
    PaintBox1->update();
}

bool TFormDesiBildEigenschaften::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == fPreviewArea && aEvent->type() == QEvent::Resize)
        jxGuarded(lcApp(), this, [this] { ShowWorkingPicture(); });
    return QDialog::eventFilter(aWatched, aEvent);
}

void TFormDesiBildEigenschaften::StoreTo(TPmxPictureListItem &aEintrag) const {
    aEintrag.SetPictureName(EdName->text());
    aEintrag.SetPictureType(fKind);
    aEintrag.SetDatum(EdDate->Date() == fDateShown ? fDate : EdDate->Date());
    CopyPictureOfKind(*fWorking, aEintrag, fKind);
}

void TFormDesiBildEigenschaften::LoadPictureFile(const QString &aFileName) {
    fLoadRefused = true;
    fWorking->LoadFromFile(aFileName);
    fLoadRefused = false;
    fKind = fWorking->PictureType();
    ShowWorkingPicture();
}

void TFormDesiBildEigenschaften::PastePicture() {
    jxGuarded(lcApp(), this, [this] {
        const QMimeData *daten = jxDesktop().HasClipboard() ? jxDesktop().ClipboardData() : nullptr;
        const QString metaTyp = !daten                         ? QString()
                                : daten->hasFormat(kMimeEmf) ? kMimeEmf
                                : daten->hasFormat(kMimeWmf) ? kMimeWmf
                                                             : QString();
        if (!metaTyp.isEmpty()) {
            if (!fWorking->Metafile().LoadFromBytes(daten->data(metaTyp)))
                throw Exception(QStringLiteral("Das Metafile in der Zwischenablage ist beschädigt."));
            fKind = ptMetafile;
        } else if (const std::optional<QImage> bild = daten ? ClipboardPicture(*daten) : std::nullopt) {
            fWorking->Bitmap().SetImage(*bild);
            fKind = ptBitmap;
        } else {
            MsgNoticeOwner(this, QStringLiteral("Kein Bild in der Zwischenablage"));
        }
    });
    ShowWorkingPicture();
}

void TFormDesiBildEigenschaften::CopyPicture() {
    jxGuarded(lcApp(), this, [this] {
        if (!jxDesktop().HasClipboard())
            throw Exception(QStringLiteral("Keine Zwischenablage vorhanden."));
        auto daten = std::make_unique<QMimeData>();
        switch (fKind) {
        case ptBitmap: daten->setImageData(fWorking->Bitmap().Image()); break;
        case ptJpeg: daten->setImageData(fWorking->JpegImage().Image()); break;
        case ptpng: daten->setImageData(fWorking->PngObject().Image()); break;
        case ptMetafile:
            daten->setData(fWorking->Metafile().Kind() == TMetafileKind::Emf ? kMimeEmf : kMimeWmf,
                           fWorking->Metafile().SaveToBytes());
            break;
        case ptpdf: return;
        }
        jxDesktop().SetClipboardData(std::move(daten));
    });
}

bool TFormDesiBildEigenschaften::Execute(TVsk6AppContext &aContext, TPmxPictureListItem &aEintrag, QWidget *aOwner) {
    TModalForm<TFormDesiBildEigenschaften> form(aContext, aOwner);
    form->LoadFrom(aEintrag);
    if (form.Exec() != mrOk || form->NothingToTake()) return false;
    form->StoreTo(aEintrag);
    return true;
}

// ---------------------------------------------------------------- picture list

TFormBilderListe::TFormBilderListe(TVsk6AppContext &aContext, QWidget *aParent)
    : TVsk6SingleWindow(aContext, aParent) {
    setObjectName(QStringLiteral("FormBilderListe"));
    setWindowTitle(QStringLiteral("Bilderliste"));
    // Wide enough for the lists and the preview.
    resize(780, 500);
    EdFilter = new QLineEdit(this);
    EdFilter->setObjectName(QStringLiteral("EdFilter"));
    EdFilter->setClearButtonEnabled(true);
    ListBilder = NewRowList(this, QStringLiteral("ListBilder"),
                         {QStringLiteral("Bildname"), QStringLiteral("Größe"), QStringLiteral("Typ"), QStringLiteral("Datum")},
                         {200, 120, 70, 80});
    PaintBox1 = new TPicturePreview;
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->OnPaint = [this](QPainter &aPainter, const QRect &aRect) {
        if (const TPmxPictureListItem *picture = SelectedPicture()) DrawEntry(aPainter, *picture, aRect);
    };
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidget(PaintBox1);
    ScrollBox1->viewport()->installEventFilter(this);
    ChkFitToWindow = new QCheckBox(QStringLiteral("Auf Fenstergröße anpassen"), this);
    ChkFitToWindow->setObjectName(QStringLiteral("ChkFitToWindow"));
    ListSeitenListe = NewRowList(this, QStringLiteral("ListSeitenListe"),
                              {QStringLiteral("Typ"), QStringLiteral("Seite"), QStringLiteral("Seitenname"),
                               QStringLiteral("DPI")},
                              {80, 80, 200, 80});

    auto *lists = new QWidget(this);
    auto *listsLayout = new QVBoxLayout(lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Filter"), lists));
    filter->addWidget(EdFilter);
    listsLayout->addLayout(filter);
    listsLayout->addWidget(ListBilder, 2);
    listsLayout->addWidget(ListSeitenListe, 1);
    auto *preview = new QWidget(this);
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(ChkFitToWindow);
    previewLayout->addWidget(ScrollBox1, 1);
    fSplitter = new QSplitter(this);
    fSplitter->addWidget(lists);
    fSplitter->addWidget(preview);
    // The lists get room for their name and size columns, the preview the rest.
    fSplitter->setSizes({360, 300});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(fSplitter);

    PopupVsk6DesiMdiChild->addSeparator();
    MiBildgroesseAendern = PopupVsk6DesiMdiChild->addAction(QStringLiteral("Bildgröße ändern"));
    MiBildgroesseAendern->setObjectName(QStringLiteral("MiBildgroesseAendern"));
    PopupVsk6DesiMdiChild->addSeparator();
    MiInDateiSpeichern = PopupVsk6DesiMdiChild->addAction(QStringLiteral("In Datei speichern"));
    MiInDateiSpeichern->setObjectName(QStringLiteral("MiInDateiSpeichern"));
    PopupVsk6DesiMdiChild->addSeparator();
    MiBilderImportieren = PopupVsk6DesiMdiChild->addAction(QStringLiteral("Bilder importieren"));
    MiBilderImportieren->setObjectName(QStringLiteral("MiBilderImportieren"));
    connect(MiBildgroesseAendern, &QAction::triggered, this,
            jxGuardedSlot(lcApp(), this, [this] { ChangePictureSize(); }));
    connect(MiInDateiSpeichern, &QAction::triggered, this, jxGuardedSlot(lcApp(), this, [this] { SaveToFile(); }));
    connect(MiBilderImportieren, &QAction::triggered, this,
            jxGuardedSlot(lcApp(), this, [this] {
                QStringList files;
                // Cancelled: nothing imported, nothing shown anew.
                if (!Context().FileChooser().OpenFiles(
                        this, {QStringLiteral("Bilder laden"), kPictureFileFilter, QString()}, files) ||
                    files.isEmpty())
                    return;
                ImportPictures(files);
            }));
    connect(EdFilter, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { Filter(); }));
    connect(ListBilder, &QTableWidget::itemSelectionChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { ListBilderClick(); }));
    connect(ListBilder, &QTableWidget::cellDoubleClicked, this, jxGuardedSlot(lcApp(), this, [this] { Aendern(); }));
    connect(ChkFitToWindow, &QCheckBox::toggled, this, jxGuardedSlot(lcApp(), this, [this] { FitPreview(); }));
    connect(ListSeitenListe, &QTableWidget::cellDoubleClicked, this,
            jxGuardedSlot(lcApp(), this, [this](int aRow) { OpenUsage(aRow); }));
    Filter();
}

TFormBilderListe::~TFormBilderListe() = default;

TVsk6DesiPictureList &TFormBilderListe::Pictures() const { return *Context().Root().PictureListe(); }

bool TFormBilderListe::EditPicture(TPmxPictureListItem &aPicture) {
    return TFormDesiBildEigenschaften::Execute(Context(), aPicture, this);
}

TFormBilderListe *TFormBilderListe::Execute(TVsk6AppContext &aContext) {
    return TVsk6SingleWindow::Execute(aContext);
}

TPmxPictureListItem *TFormBilderListe::SelectedPicture() const {
    const int row = SelectedRow(*ListBilder);
    return row >= 0 && row < fFiltered.size() ? fFiltered.at(row) : nullptr;
}

void TFormBilderListe::Filter() {
    Pictures().FillItemsToList(EdFilter->text(), fFiltered);
    {
        const QSignalBlocker blocker(ListBilder);
        ListBilder->setRowCount(int(fFiltered.size()));
        ListBilder->setCurrentItem(nullptr);
        ListBilder->clearSelection();
    }
    Repaint();
    ListBilderClick();
}

void TFormBilderListe::Repaint() {
    for (int i = 0; i < fFiltered.size(); ++i) {
        const TPmxPictureListItem *picture = fFiltered.at(i);
        const QString cells[] = {picture->PictureName(), picture->SizeAsString(), picture->PictureTypeName(),
                                 picture->Datum() == 0 ? QString() : FormatDateTime(QStringLiteral("yyyymmdd"), picture->Datum())};
        for (int c = 0; c < 4; ++c) {
            if (QTableWidgetItem *item = ListBilder->item(i, c)) item->setText(cells[c]);
            else ListBilder->setItem(i, c, new QTableWidgetItem(cells[c]));
        }
    }
    // Rows added or changed while the list is open: the columns fit them at once
    // (before the first showing, the showing fits them).
    if (fColumnsFitted) FitColumns();
    PaintBox1->update();
}

void TFormBilderListe::FollowChange(TVsk6ChangeKinds aKinds) {
    TVsk6SingleWindow<TFormBilderListe>::FollowChange(aKinds);
    if (!Context().Changes().Scope().Unscoped().testFlag(TVsk6Change::Appearance)) return;
    Repaint();
    FitPreview();
}

void TFormBilderListe::FitPreview() {
    const TPmxPictureListItem *picture = SelectedPicture();
    // without a picture no empty frame is left standing
    PaintBox1->setVisible(picture != nullptr);
    if (picture) {
        const QSize own = PreviewSize(*picture);
        if (ChkFitToWindow->isChecked()) {
            // as wide as the window shows it, as high as that makes it
            PaintBox1->resize(FittedSize(own, QSize(ScrollBox1->viewport()->width() - 5, QWIDGETSIZE_MAX)));
        } else {
            PaintBox1->resize(own);
        }
    }
    PaintBox1->update();
}

void TFormBilderListe::ListBilderClick() {
    FitPreview();
    FillUsageList();
    RaiseChange(TVsk6Change::Selection);
}

void TFormBilderListe::PictureChanged(const TPmxPictureListItem &aPicture) {
    Repaint();
    FitPreview();
    FillUsageList();
    RaiseChange(TVsk6Change::Drawing, TVsk6Subjects().Picture(aPicture.Id()));
}

void TFormBilderListe::FillUsageList() {
    const TPmxPictureListItem *picture = SelectedPicture();
    fUsage = picture ? ContainersUsingPicture(Context().Root(), picture->Id()) : QList<TPmxContainer *>();
    ListSeitenListe->clearSelection();
    ListSeitenListe->setRowCount(int(fUsage.size()));
    for (int i = 0; i < fUsage.size(); ++i) {
        TPmxContainer *c = fUsage.at(i);
        const auto *page = dynamic_cast<TVsk6DesiSeite *>(c);
        const QString kind = page                                         ? QStringLiteral("Seite")
                             : dynamic_cast<TVsk6DesiObjektGruppe *>(c) ? QStringLiteral("Objekt")
                                                                        : QStringLiteral("Seitenvorlage");
        const int dpi = c->GetMaxDpiFromPictureListId(picture->Id());
        const QString cells[] = {kind, page ? page->Seitennummer() : QString(), c->ContainerName(),
                                 dpi > 0 ? QString::number(dpi) : QStringLiteral("Unbekannt")};
        for (int col = 0; col < 4; ++col) ListSeitenListe->setItem(i, col, new QTableWidgetItem(cells[col]));
    }
    ColumnsFitContents(*ListSeitenListe);
}

void TFormBilderListe::OpenUsage(int aRow) {
    if (aRow < 0 || aRow >= fUsage.size()) return;
    TPmxContainer *c = fUsage.at(aRow);
    // The container may have gone since the list was filled.
    std::vector<TPmxContainer *> containers;
    Context().Root().AllPmxContainerToList(containers);
    if (std::find(containers.begin(), containers.end(), c) == containers.end()) {
        FillUsageList();
        return;
    }
    if (auto *page = dynamic_cast<TVsk6DesiSeite *>(c)) TFormDesiSeite::Execute(Context(), page);
    else if (auto *gruppe = dynamic_cast<TVsk6DesiObjektGruppe *>(c)) TFormDesiObjektGruppe::Execute(Context(), gruppe);
    else if (auto *vorlage = dynamic_cast<TVsk6DesiSeitenVorlage *>(c)) TFormSeitenvorlage::Execute(Context(), vorlage);
}

bool TFormBilderListe::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == ScrollBox1->viewport() && aEvent->type() == QEvent::Resize && ChkFitToWindow->isChecked() &&
        !fFitting) {
        // Refitting may bring scroll bars and with them another resize: that one is left alone.
        const QScopedValueRollback<bool> fitting(fFitting, true);
        jxGuarded(lcApp(), this, [this] { FitPreview(); });
    }
    return TFormJXMdiChildVorlage::eventFilter(aWatched, aEvent);
}

void TFormBilderListe::showEvent(QShowEvent *aEvent) {
    TVsk6SingleWindow::showEvent(aEvent);
    if (std::exchange(fColumnsFitted, true)) return;
    jxGuarded(lcApp(), this, [this] { FitColumns(); });
}

void TFormBilderListe::FitColumns() {
    // The preview keeps this much of the window.
    constexpr int kLeastPreviewWidth = 200;
    QHeaderView *header = ListBilder->horizontalHeader();
    header->setStretchLastSection(false);
    ColumnsFitContents(*ListBilder);
    const int columns =
        header->length() + 2 * ListBilder->frameWidth() + ListBilder->verticalScrollBar()->sizeHint().width();
    header->setStretchLastSection(true);
    const QList<int> sizes = fSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int lists = std::clamp(columns, sizes.value(0), std::max(sizes.value(0), total - kLeastPreviewWidth));
    fSplitter->setSizes({lists, total - lists});
}

void TFormBilderListe::HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) {
    aButtons = ListWindowButtons(SelectedPicture() != nullptr);
}

void TFormBilderListe::Neu() {
    TVsk6DesiPictureList &pictures = Pictures();
    TPmxPictureListItem *picture = pictures.NewPicture(QStringLiteral("Bild"));
    picture->SetDatum(QDateTimeToSerial(Context().Clock().Now()));
    if (!EditPicture(*picture)) {
        // Not yet a row: the list is as it was.
        pictures.DeleteItem(picture);
        return;
    }
    Filter();
    // the new picture selected, with its preview and usage, when the filter shows it
    if (const qsizetype row = fFiltered.indexOf(picture); row >= 0) ListBilder->selectRow(int(row));
    RaiseChange(TVsk6Change::Edited);
}

void TFormBilderListe::Aendern() {
    TPmxPictureListItem *picture = SelectedPicture();
    if (!picture || !EditPicture(*picture)) return;
    PictureChanged(*picture);
}

void TFormBilderListe::Loeschen() {
    TPmxPictureListItem *picture = SelectedPicture();
    if (!picture) return;
    // A picture that items show stays, as used templates and object groups do: no question for it.
    if (!ContainersUsingPicture(Context().Root(), picture->Id()).isEmpty()) {
        MsgNoticeOwner(this, QStringLiteral("Das Bild \"") + picture->PictureName() +
                                 QStringLiteral("\" wird in Seiten, Seitenvorlagen oder Objekten verwendet und kann "
                                                "daher nicht gelöscht werden."));
        return;
    }
    if (MsgYesNoOwner(this, QStringLiteral("Soll das Bild \"") + picture->PictureName() +
                                QStringLiteral("\" wirklich gelöscht werden?")) != mrYes)
        return;
    const int id = picture->Id();
    Pictures().DeleteItem(picture);
    Filter();
    RaiseChange(TVsk6Change::Edited, TVsk6Subjects().Picture(id));
}

void TFormBilderListe::ChangePictureSize() {
    TPmxPictureListItem *picture = SelectedPicture();
    if (!picture) return;
    double newWidth = picture->Width();
    if (!Context().Prompts().Number(this, QStringLiteral("Bildbreite"), newWidth, 0)) return;
    const QSize before(picture->Bitmap().Width(), picture->Bitmap().Height());
    picture->SetBildBreite(int(std::nearbyint(newWidth)));
    // Only a bitmap picture is resized and shown so: another picture, or a
    // width the bitmap has, changes nothing.
    if (picture->PictureType() != ptBitmap ||
        QSize(picture->Bitmap().Width(), picture->Bitmap().Height()) == before)
        return;
    PictureChanged(*picture);
}

void TFormBilderListe::SaveToFile() {
    const TPmxPictureListItem *picture = SelectedPicture();
    if (!picture) {
        MsgNoticeOwner(this, QStringLiteral("Kein Bild ausgewählt"));
        return;
    }
    QString fileName;
    QString filter;
    QByteArray bytes;
    switch (picture->PictureType()) {
    case ptBitmap: fileName = QStringLiteral("*.bmp"), filter = QStringLiteral("Bitmaps|*.bmp"), bytes = picture->Bitmap().SaveToBytes(); break;
    case ptMetafile:
        fileName = QStringLiteral("*.wmf"), filter = QStringLiteral("Metadateien|*.wmf;*.emf"), bytes = picture->Metafile().SaveToBytes();
        break;
    case ptJpeg: fileName = QStringLiteral("*.jpg"), filter = QStringLiteral("JPEG|*.jpg"), bytes = picture->JpegImage().SaveToBytes(); break;
    case ptpng: fileName = QStringLiteral("*.png"), filter = QStringLiteral("PNG|*.png"), bytes = picture->PngObject().SaveToBytes(); break;
    case ptpdf: fileName = QStringLiteral("*.Pdf"), filter = QStringLiteral("Pdf|*.pdf"), bytes = picture->PdfDocument().SaveToBytes(); break;
    default:
        throw Exception(QStringLiteral("TFormBilderListe.MiInDateiSpeichernClick -> lBild.PictureType nicht definiert"));
    }
    if (!Context().FileChooser().SaveFile(this, {QStringLiteral("Bild speichern"), filter, fileName.mid(2)}, fileName))
        return;
    jxWriteFileWhole(fileName, bytes);
}

void TFormBilderListe::ImportPictures(const QStringList &aFiles) {
    TVsk6DesiPictureList &pictures = Pictures();
    const int before = pictures.Count();
    // the pictures of one import share one budget
    const TPmxPictureBudget budget;
    for (int i = 0; i < aFiles.size(); ++i) {
        TPmxPictureListItem *picture = pictures.NewPicture(QStringLiteral("Bild"));
        picture->SetDatum(QDateTimeToSerial(Context().Clock().Now()));
        try {
            picture->LoadFromFile(aFiles.at(i));
        } catch (...) {
            LogCaughtException(lcApp(), QStringLiteral("TFormBilderListe.ImportPictures \"") + aFiles.at(i) +
                                            QLatin1Char('"'));
            pictures.DeleteItem(picture);
            MsgErrorOwner(this, QStringLiteral("Fehler bei Bild Nr.: %1/%2\r\n").arg(i + 1).arg(aFiles.size()) +
                                    jxCaughtMessage());
        }
    }
    Filter();
    if (pictures.Count() != before) RaiseChange(TVsk6Change::Edited);
}
