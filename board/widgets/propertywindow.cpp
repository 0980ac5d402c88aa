/*
 * Shows the fields of the board's selected items as "name, tab, value" lines and opens a fitting
 * editor for the chosen one. The board pushes names, lines and selection into the window; the
 * window reads and writes fields through the board by the field name cut from the line.
 * LbPropertiesClick is the centre of editing: double click, Return and SelectStandardProperty lead
 * to it, and it picks the editor by field type. The buttons call board actions and then refresh
 * the position label. Without a board the handlers do no board work. A small dialog for renaming
 * the selected items completes it.
 */
#include "board/widgets/propertywindow.h"

#include "board/boardmodel.h"
#include "board/widgets/designboard.h"
#include "board/widgets/farbauswahl.h"
#include "board/widgets/iteminputdlgs.h"
#include "board/numbertext.h"
#include "board/widgets/positiondlg.h"

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/pdfpage.h"
#include "Pmx/picture.h"
#include "Pmx/position.h"
#include "foundation/clipboard.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/notifier.h"
#include "foundation/stringhelpers.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/modalform.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

// Read by ChooseColor: 1 opens TFormPmxFarbAuswahl, 2 the Qt colour dialog, and any other number
// opens nothing, so the colour stays. A set fCustomColorDialog takes precedence over it.
int PmxPropColorDialogMode = 2;

namespace {
// Also limits the letters in the colour file: indexes 0 to 15 are written as A to P.
constexpr int kCustomColorCount = 16;
const QColor kNavy(0, 0, 0x80);

QString Lng(TjxLanguageItems_Pmx aItem) { return TPmxDrawItem::LanguageText(aItem); }

// The field name of a list line: its text up to the first tab.
QString LineName(const QString &aLine) {
    const qsizetype tab = aLine.indexOf(QLatin1Char('\t'));
    return tab < 0 ? aLine : aLine.left(tab);
}

// The rest after the first tab, further tabs included: "a\tb\tc" gives "b\tc". A line without a
// tab is all name and has an empty value.
QString LineValue(const QString &aLine) {
    const qsizetype tab = aLine.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : aLine.mid(tab + 1);
}

// Draws a field line in two columns split at the end of the header's first section.
class TPropertyLineDelegate : public QStyledItemDelegate {
public:
    // The header is not owned. Its width is read at each paint, so the columns follow when the
    // user drags the divider.
    TPropertyLineDelegate(QHeaderView *aHeader, QObject *aParent) : QStyledItemDelegate(aParent), fHeader(aHeader) {}

    // Paints background, text and divider entirely by itself, so the selection colours do not
    // depend on the widget style.
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override {
        const bool selected = aOption.state & QStyle::State_Selected;
        const QRect r = aOption.rect;
        const QString line = aIndex.data(Qt::DisplayRole).toString();
        const int split = fHeader->sectionSize(0);
        // The painter is shared with the list's other lines, so pen and font are restored
        // afterwards.
        aPainter->save();
        aPainter->fillRect(r, selected ? kNavy : QColor(Qt::white));
        aPainter->setFont(aOption.font);
        aPainter->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        // A name longer than its column ends in "…"; the line's tooltip gives it whole.
        const QRect nameRect(r.left() + 2, r.top(), std::max(0, split - 2), r.height());
        // With a first section of 150 the name gets 148 pixels starting 2 from the left, and the
        // value starts at 153. The max calls keep widths from going negative when a column is very
        // narrow.
        aPainter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetrics(aOption.font).elidedText(LineName(line), Qt::ElideRight, nameRect.width()));
        aPainter->setPen(selected ? QColor(Qt::white) : kNavy);
        aPainter->drawText(QRect(r.left() + split + 3, r.top(), std::max(0, r.width() - split - 3), r.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, LineValue(line));
        aPainter->setPen(QColor(Qt::gray));
        aPainter->drawLine(r.left() + split, r.top(), r.left() + split, r.bottom());
        aPainter->restore();
    }

private:
    QHeaderView *fHeader;
};

QToolButton *SpeedButton(QWidget *aParent, const char *aName, const QString &aCaption) {
    auto *button = new QToolButton(aParent);
    button->setObjectName(QLatin1String(aName));
    button->setText(aCaption);
    button->setAutoRaise(true);
    return button;
}

// The custom colours of the standard colour dialog as "ColorA=%.8x" lines.
void LoadCustomColors(const QString &aFileName) {
    QFile file(aFileName);
    // A file that cannot be opened is not an error: the colour dialog keeps the custom colours it
    // already has.
    if (!file.open(QIODevice::ReadOnly)) return;
    for (const QString &line : SplitLines(QString::fromLatin1(file.readAll()))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Requires exactly one character between "Color" and "=", which puts the equals sign at
        // position 6 and makes the access to position 5 below valid. Other lines are skipped.
        if (eq != 6 || !line.startsWith(QLatin1String("Color"), Qt::CaseInsensitive)) continue;
        // The letter becomes the index, in either case: "ColorC" and "colorc" both give 2.
        // Characters outside A to P give an index that the range check below rejects.
        const int index = line.at(5).toUpper().unicode() - u'A';
        bool ok = false;
        // The value is hexadecimal: "ColorB=000000ff" sets custom colour 1 to the TColor 255. Text
        // that is not a hex number leaves ok false, and the line is ignored.
        const uint value = line.mid(eq + 1).trimmed().toUInt(&ok, 16);
        if (ok && index >= 0 && index < kCustomColorCount)
            QColorDialog::setCustomColor(index, ColorToQColor(static_cast<TColor>(value)));
    }
}

// Raises EjxFileWriteError; the previous file stays.
void SaveCustomColors(const QString &aFileName) {
    // The whole text is built first and handed over in one write, in the format LoadCustomColors
    // reads. The mask keeps the three colour bytes, so the first two of the eight digits are
    // always zeros.
    QByteArray text;
    for (int i = 0; i < kCustomColorCount; ++i)
        text += QStringLiteral("Color%1=%2\r\n")
                    .arg(QChar(u'A' + i))
                    .arg(QColorToColor(QColorDialog::customColor(i)) & 0xFFFFFF, 8, 16, QLatin1Char('0'))
                    .toLatin1();
    jxWriteFileWhole(aFileName, text);
}

// Loads the file into a picture object of the same kind; raises when it cannot be loaded.
class TLoadedPicture {
public:
    // Loading and storing are two steps, so a bad file raises here while the target is still
    // untouched. The target is kept by reference and must live until Store has run. For an object
    // of none of the three kinds nothing is loaded, and Store does nothing.
    TLoadedPicture(TObject &aTarget, const QString &aFileName) : fTarget(aTarget) {
        if (auto *raster = dynamic_cast<TPmxRasterPicture *>(&aTarget)) {
            // The new object takes over the target's format, so the file is loaded as the kind of
            // raster picture the field holds.
            fRaster = std::make_unique<TPmxRasterPicture>(raster->Format());
            fRaster->LoadFromFile(aFileName);
        } else if (dynamic_cast<TPmxMetafile *>(&aTarget)) {
            fMetafile = std::make_unique<TPmxMetafile>();
            fMetafile->LoadFromFile(aFileName);
        } else if (dynamic_cast<TPmxPdfDocument *>(&aTarget)) {
            fPdf = std::make_unique<TPmxPdfDocument>();
            fPdf->LoadFromFile(aFileName);
        }
    }
    // Puts the loaded picture into the target.
    void Store() {
        // The casts need no check: each pointer is set only after the constructor's dynamic_cast
        // found that very type.
        if (fRaster) static_cast<TPmxRasterPicture &>(fTarget).Assign(*fRaster);
        if (fMetafile) static_cast<TPmxMetafile &>(fTarget).Assign(*fMetafile);
        if (fPdf) static_cast<TPmxPdfDocument &>(fTarget).LoadFromBytes(fPdf->SaveToBytes());
    }

private:
    TObject &fTarget;
    std::unique_ptr<TPmxRasterPicture> fRaster;
    std::unique_ptr<TPmxMetafile> fMetafile;
    std::unique_ptr<TPmxPdfDocument> fPdf;
};
} // namespace

// ---------------------------------------------------------------- construction

TFormPMXProperties::TFormPMXProperties(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("FormPMXProperties"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    auto *panel = new QVBoxLayout(PanelButtons);
    panel->setContentsMargins(0, 0, 0, 0);
    CbDrawItemList = new QComboBox(PanelButtons);
    CbDrawItemList->setObjectName(QStringLiteral("CbDrawItemList"));
    // The blank entry stands for no item. FillDrawItemNames puts it back at the top after each
    // refill.
    CbDrawItemList->addItem(QString());
    panel->addWidget(CbDrawItemList);
    auto *row = new QHBoxLayout();
    panel->addLayout(row);
    LabPosition = new QLabel(QStringLiteral("Pos"), PanelButtons);
    LabPosition->setObjectName(QStringLiteral("LabPosition"));
    SbGanzHinten = SpeedButton(PanelButtons, "SbGanzHinten", QStringLiteral("- -"));
    SbEinsNachHinten = SpeedButton(PanelButtons, "SbEinsNachHinten", QStringLiteral("-"));
    SbEinsNachVorne = SpeedButton(PanelButtons, "SbEinsNachVorne", QStringLiteral("+"));
    SbGanzVorne = SpeedButton(PanelButtons, "SbGanzVorne", QStringLiteral("++"));
    SbNameSetzen = SpeedButton(PanelButtons, "SbNameSetzen", QStringLiteral("ändern"));
    SbMarkieren = SpeedButton(PanelButtons, "SbMarkieren", QStringLiteral("markieren"));
    SbNameKopieren = SpeedButton(PanelButtons, "SbNameKopieren", QStringLiteral("kopieren"));
    // Two rows: the order buttons, then the name buttons, each at its text's width.
    row->addWidget(LabPosition);
    for (QToolButton *b : {SbGanzHinten, SbEinsNachHinten, SbEinsNachVorne, SbGanzVorne}) row->addWidget(b);
    row->addStretch(1);
    auto *nameRow = new QHBoxLayout();
    panel->addLayout(nameRow);
    for (QToolButton *b : {SbNameSetzen, SbMarkieren, SbNameKopieren}) {
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        nameRow->addWidget(b);
    }
    nameRow->addStretch(1);
    layout->addWidget(PanelButtons);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    auto *fields = new QWidget(splitter);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->setSpacing(0);
    // No rows, just two columns: the model exists only to give the header its titles and sections.
    // The field lines live in the list widget below.
    fHeaderModel = new QStandardItemModel(0, 2, this);
    // A free-standing header above the list, not one belonging to it. Its first section sets the
    // column split that the line delegate paints.
    HeaderListbox = new QHeaderView(Qt::Horizontal, fields);
    HeaderListbox->setObjectName(QStringLiteral("HeaderListbox"));
    HeaderListbox->setModel(fHeaderModel);
    HeaderListbox->setSectionsClickable(false);
    HeaderListbox->setStretchLastSection(true);
    HeaderListbox->resizeSection(0, 150);
    fieldsLayout->addWidget(HeaderListbox);
    LbProperties = new QListWidget(fields);
    LbProperties->setObjectName(QStringLiteral("LbProperties"));
    LbProperties->setItemDelegate(new TPropertyLineDelegate(HeaderListbox, LbProperties));
    // The filter catches Return and Enter before the list handles them; the one on PanelButtons
    // below follows its resizing.
    LbProperties->installEventFilter(this);
    fieldsLayout->addWidget(LbProperties, 1);
    LbQuickselect = new QListWidget(splitter);
    LbQuickselect->setObjectName(QStringLiteral("LbQuickselect"));
    splitter->addWidget(fields);
    splitter->addWidget(LbQuickselect);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    PanelButtons->installEventFilter(this);

    // Wraps a member function as a guarded slot without arguments, so one handler can serve
    // signals with different parameters and also be called directly.
    auto guarded = [this](void (TFormPMXProperties::*aAction)()) {
        return jxGuardedSlot(lcBoard(), this, [this, aAction] { (this->*aAction)(); });
    };
    // The activated signal comes only from the user's choice. With a signal for every index
    // change, FillDrawItemNames and SetDrawItemName would send a selection back to the board that
    // is calling them.
    connect(CbDrawItemList, &QComboBox::activated, this, guarded(&TFormPMXProperties::CbDrawItemListChange));
    connect(LbQuickselect, &QListWidget::itemClicked, this, guarded(&TFormPMXProperties::LbQuickselectClick));
    connect(LbProperties, &QListWidget::itemDoubleClicked, this, guarded(&TFormPMXProperties::LbPropertiesClick));
    connect(SbEinsNachVorne, &QToolButton::clicked, this, guarded(&TFormPMXProperties::SbEinsNachVorneClick));
    connect(SbEinsNachHinten, &QToolButton::clicked, this, guarded(&TFormPMXProperties::SbEinsNachHintenClick));
    connect(SbGanzVorne, &QToolButton::clicked, this, guarded(&TFormPMXProperties::SbGanzVorneClick));
    connect(SbGanzHinten, &QToolButton::clicked, this, guarded(&TFormPMXProperties::SbGanzHintenClick));
    connect(SbNameSetzen, &QToolButton::clicked, this, guarded(&TFormPMXProperties::SbNameSetzenClick));
    connect(SbMarkieren, &QToolButton::clicked, this, guarded(&TFormPMXProperties::SbMarkierenClick));
    connect(SbNameKopieren, &QToolButton::clicked, this, guarded(&TFormPMXProperties::SbNameKopierenClick));
    // The list does not know this header, so it has to be repainted whenever the divider moves.
    connect(HeaderListbox, &QHeaderView::sectionResized, LbProperties->viewport(), qOverload<>(&QWidget::update));
    // Needs the buttons and the header model to exist, and has to run before the height below is
    // taken from the titled header.
    SetLanguage();
    // One line of titles (a scroll area's minimum would make it taller); the list takes the height.
    HeaderListbox->setFixedHeight(HeaderListbox->sizeHint().height());
}

TFormPMXProperties::~TFormPMXProperties() = default;

// ---------------------------------------------------------------- the board's calls

void TFormPMXProperties::setPmxDesignBordasOwner(TPmxDesignBoardModel *aBoard) {
    // Compared before the member is overwritten; afterwards the difference would be lost.
    const bool changed = aBoard != fPMXDesignBoard;
    fPMXDesignBoard = aBoard;
    if (aBoard) {
        // Registering notifies the window; a board that had it already does not.
        const bool registered = aBoard->PmxProperties() == this;
        aBoard->SetPmxProperties(this);
        // A window that served another board shows this board's items and fields.
        if (changed && registered) {
            aBoard->NotifyItemsAtMousePosChanged();
            aBoard->ShowInPropertyWindow(true);
        }
    } else {
        // Without a board nothing of the last one stays: no fields, no names to choose.
        SetPropertyLines(TStringList());
        SetQuickselect({}, -1);
        FillDrawItemNames(TStringList(), true);
    }
    RefreshProperties();
}

// Repaints the lines and renews the position label; it does not fetch new field values.
void TFormPMXProperties::RefreshProperties() {
    LbProperties->viewport()->update();
    ShowItemPosition();
}

void TFormPMXProperties::SetLanguage() {
    setWindowTitle(Lng(jxLng_cPmxLngPropEigenschaften));
    SbNameSetzen->setText(Lng(jxLng_cPmxLngPropNameSetzen));
    SbMarkieren->setText(Lng(jxLng_cPmxLngPropMarkieren));
    fHeaderModel->setHorizontalHeaderLabels({Lng(jxLng_cPmxLngPropEigenschaft), Lng(jxLng_cPmxLngPropWert)});
}

// The second parameter is unused. A name that was shown is chosen again if the new list still has
// it, otherwise the blank entry is.
void TFormPMXProperties::FillDrawItemNames(const TStringList &aNames, bool) {
    // Has to be remembered before clear, which empties the current text.
    const QString shown = CbDrawItemList->currentText();
    CbDrawItemList->clear();
    CbDrawItemList->addItems(aNames.ToStringList());
    CbDrawItemList->insertItem(0, QString());
    const int at = CbDrawItemList->findText(shown, Qt::MatchExactly);
    CbDrawItemList->setCurrentIndex(at >= 0 ? at : 0);
    ShowItemPosition();
}

// A name missing from the list leaves the box as it is; only the label is renewed.
void TFormPMXProperties::SetDrawItemName(const QString &aName) {
    const int at = CbDrawItemList->findText(aName, Qt::MatchExactly);
    if (at >= 0) CbDrawItemList->setCurrentIndex(at);
    ShowItemPosition();
}

QString TFormPMXProperties::SelectedPropertyLine() const {
    const QListWidgetItem *item = LbProperties->currentItem();
    // The current line can be unselected in Qt, so both are checked. The empty result makes
    // LbPropertiesClick do nothing.
    return item && item->isSelected() ? item->text() : QString();
}

// Updates the list in place where it can. With 12 lines shown and 12 new ones, only texts that
// differ are set, and current line and scroll position survive. With 13 new ones the list is
// rebuilt and the selection is gone until SelectPropertyLine sets it.
void TFormPMXProperties::SetPropertyLines(const TStringList &aLines) {
    const QStringList lines = aLines.ToStringList();
    // As many lines as shown: each keeps its place, so a click or double click on one goes on.
    if (LbProperties->count() != lines.size()) {
        LbProperties->clear();
        LbProperties->addItems(lines);
    }
    // The counts are equal at this point, either from the start or after the refill, so the index
    // is valid in both lists.
    for (int i = 0; i < LbProperties->count(); ++i) {
        QListWidgetItem *line = LbProperties->item(i);
        if (line->text() != lines.at(i)) line->setText(lines.at(i));
        line->setToolTip(LineName(line->text()));
    }
    ShowItemPosition();
}

// Any index outside the list, not just -1, takes the current line away.
void TFormPMXProperties::SelectPropertyLine(int aIndex) {
    if (aIndex >= 0 && aIndex < LbProperties->count())
        LbProperties->setCurrentRow(aIndex);
    else
        LbProperties->setCurrentRow(-1);
}

void TFormPMXProperties::SetQuickselect(const QStringList &aNames, int aSelected) {
    LbQuickselect->clear();
    LbQuickselect->addItems(aNames);
    LbQuickselect->setCurrentRow(aSelected >= 0 && aSelected < aNames.size() ? aSelected : -1);
}

void TFormPMXProperties::ShowWindow() {
    // A child widget cannot appear while its parent is hidden, so the parent is shown first.
    if (QWidget *parent = parentWidget(); parent && !parent->isVisible()) parent->show();
    show();
}

void TFormPMXProperties::FocusPropertyList() { LbProperties->setFocus(); }

// Opens the editor of the item's standard field as if its line had been double-clicked. Without a
// board, a selected item, a standard name or a matching line it does nothing.
void TFormPMXProperties::SelectStandardProperty() {
    if (!fPMXDesignBoard) return;
    TPmxDrawItem *item = fPMXDesignBoard->GetSelectedDrawitem();
    if (!item) return;
    const QString name = item->GetStandardFieldName();
    if (name.isEmpty()) return;
    int found = -1;
    // Names are compared without regard to case. The loop runs to the end, so of several matching
    // lines the last one is taken.
    for (int i = 0; i < LbProperties->count(); ++i)
        if (LineName(LbProperties->item(i)->text()).compare(name, Qt::CaseInsensitive) == 0) found = i;
    if (found < 0) return;
    // The line must be made current first, because LbPropertiesClick takes its field from the
    // selection, not from a parameter.
    LbProperties->setCurrentRow(found);
    LbPropertiesClick();
}

// ---------------------------------------------------------------- editing

void TFormPMXProperties::LbPropertiesClick() {
    // Line and field name are copies, so they stay usable when an edit makes the board replace the
    // list's lines. Each branch writes only after its editor was confirmed.
    const QString line = SelectedPropertyLine();
    if (!fPMXDesignBoard || line.isEmpty()) return;
    TPmxDesignBoardModel &board = *fPMXDesignBoard;
    const QString field = LineName(line);
    const TPmxFieldtype type = board.GetFieldNameTypeFromSelectedDrawItems(field);
    switch (type) {
    case FTCustom: board.DoCustomPropertydialog(field); return;
    // The dialog loads from this position, but the write goes to the positions EditPositionField
    // passes to the callback. If the board gives no position for the field, no dialog opens.
    case FTPosition:
        // Saved as the board's edit of the selected items, which tells whether it changed one.
        if (TPmxPosition *position = board.GetPositionField(field))
            TFormPmxDialogPosition::Execute(this, *position, [&](const TFormPmxDialogPosition &aDialog) {
                board.EditPositionField(field, [&](TPmxPosition &aShown) { aDialog.SavePosition(aShown); });
            });
        return;
    case FtBoolean: {
        bool value = board.GetBooleanField(field);
        if (TFormPMXBooleanEingabe::Execute(field, value)) board.SetBooleanField(field, value);
        return;
    }
    case FtString: EditStringField(field); return;
    case FtStrings: {
        TStringList lines;
        board.GetStringLinesField(field, lines);
        if (TFormPMXTextZeilenEingabe::Execute(field, lines)) board.SetStringLinesField(field, lines);
        return;
    }
    case Ftfloat: {
        const QString shown = PmxFloatText(board.GetFloatField(field));
        QString text = shown;
        // A value confirmed as shown keeps all its digits.
        if (!PmxTextEingabeExecute(field, text, 0) || text == shown) return;
        double value = 0;
        // Text that is not a number brings a message and ends the edit; the field keeps its value
        // and the input is not offered again.
        if (!PmxTryTextToFloat(text, value)) {
            MsgDlgLng(this, QString(), PmxInvalidFloatText(text), mbOK);
            return;
        }
        board.SetFloatField(field, value);
        return;
    }
    case FtInteger: {
        // Unlike a float, an integer is shown in full, so confirming the unchanged text writes
        // back the same number and needs no comparison.
        QString text = QString::number(board.GetIntegerField(field));
        if (!PmxTextEingabeExecute(field, text, 0)) return;
        int value = 0;
        if (!PmxTryTextToInteger(text, value)) {
            MsgDlgLng(this, QString(), PmxInvalidIntegerText(text), mbOK);
            return;
        }
        board.SetIntegerField(field, value);
        return;
    }
    case FtColor: {
        const TColor old = board.GetColorField(field);
        TColor color = old;
        // ChooseColor gives no result of its own, so an unchanged colour is taken as a cancel.
        // Picking the same colour again likewise writes nothing.
        ChooseColor(color);
        if (color == old) return;
        board.SetColorField(field, color);
        // With this switch on, a change of the field named by jxLng_cPmxDiColor also sets the
        // border colour field. The field is recognised by its name in the current language,
        // because that is how the lines name it.
        if (setRandfrabeGleichfuellfarbe && field.compare(Lng(jxLng_cPmxDiColor), Qt::CaseInsensitive) == 0)
            board.SetColorField(Lng(jxLng_cPmxDiBorderColor), color);
        return;
    }
    case FtBitmap:
    case FtJpeg:
    case FtPNG:
    case FtPdf:
    case FtMetafile: EditPictureField(field, type); return;
    // Leaves the switch to reach the error below, as does a type not listed; the other cases
    // return themselves.
    case FtNone: break;
    }
    RaiseCaseNotHandled(QStringLiteral("TFormPMXProperties.LbPropertiesClick"),
                        QStringLiteral("aPMXDesignBoard.GetFieldNameTypeFromSelectedDrawItems(stri)"));
}

// The board's answer about presets picks the editor: 1 gives an editable box with suggestions, 2
// the list with a filter, anything else the plain input. Requires a board, which LbPropertiesClick
// has checked.
void TFormPMXProperties::EditStringField(const QString &aFieldName) {
    TPmxDesignBoardModel &board = *fPMXDesignBoard;
    QString value = board.GetStringField(aFieldName);
    const int presets = board.HasStringFieldVorgaben(aFieldName);
    if (presets != 1 && presets != 2) {
        if (PmxTextEingabeExecute(aFieldName, value, 0)) board.SetStringField(aFieldName, value);
        return;
    }
    TStringList values;
    board.GetStringFieldVorgaben(aFieldName, values);
    // The board may change the value for the editor here, and again after OK before it is stored.
    // Both calls belong to the preset editors only; the plain input above stores the text as
    // typed.
    board.DrawItemStringfieldchangeValueBeforePropEd(aFieldName, value);
    const bool ok = presets == 1 ? PmxTextEingabeCBExecute(aFieldName, value, values, false)
                                 : PmxTextAuswahlLbExecute(aFieldName, value, nullptr, values);
    // On Cancel neither the second conversion nor the write takes place, so a value changed for
    // the editor never reaches the field.
    if (!ok) return;
    board.DrawItemStringfieldchangeValueAfterPropEd(aFieldName, value);
    board.SetStringField(aFieldName, value);
}

void TFormPMXProperties::EditPictureField(const QString &aFieldName, TPmxFieldtype aType) {
    TPmxDesignBoardModel &board = *fPMXDesignBoard;
    // A non-empty text in the field means there is a picture. Whatever the answer, the method ends
    // here, so choosing a new file takes another call once the field is empty.
    if (!board.GetStringField(aFieldName).isEmpty()) {
        // A picture is replaced by removing it first.
        const QString question = aType == FtPdf ? QStringLiteral("Soll die vorhandene PDF entfernt werden?")
                                                : QStringLiteral("Soll das vorhandene Bild entfernt werden?");
        if (MsgYesNoOwner(this, question) == mrYes) board.SetStringField(aFieldName, QString());
        return;
    }
    // the dialog offers the files of the field's kind (in either letter case, as a native dialog
    // may match them), and every file
    QStringList kinds;
    if (aType == FtPdf) kinds << QStringLiteral("PDF (*.pdf *.PDF)");
    if (aType == FtMetafile) kinds << QStringLiteral("WMF (*.wmf *.WMF)");
    // Only added beside a specific kind. For bitmap, JPEG and PNG fields the list stays empty, and
    // OpenFileDlg gets no filters.
    if (!kinds.isEmpty()) kinds << QStringLiteral("Alle Dateien (*)");
    QString fileName;
    if (OpenFileDlg(fileName, QString(), QStringLiteral("Öffnen"), kinds)) {
        // Fetched only after a file was chosen, so a cancelled dialog asks the board for nothing.
        // The default branch can stand for the metafile because LbPropertiesClick passes just
        // these five types.
        TObject *picture = nullptr;
        switch (aType) {
        case FtBitmap: picture = board.GetBitmapField(aFieldName); break;
        case FtJpeg: picture = board.GetJpegImageField(aFieldName); break;
        case FtPNG: picture = board.GetPngObjectField(aFieldName); break;
        case FtPdf: picture = board.GetPdfDocumentField(aFieldName); break;
        default: picture = board.GetMetafileField(aFieldName); break;
        }
        // Only a metafile brings up the question; the other kinds are always stored inside the
        // item. Answering with anything but yes puts the file name in the field instead.
        const bool internal =
            aType != FtMetafile || MsgYesNoOwner(this, QStringLiteral("Als internes Bild speichern?")) == mrYes;
        if (!internal) {
            board.SetStringField(aFieldName, fileName);
        } else if (picture) {
            // A file that cannot be loaded raises here and leaves the item's picture as it was.
            TLoadedPicture loaded(*picture, fileName);
            // The file is already loaded, so the edit itself only clears the text and puts the
            // picture in. Running both in one RunItemEdit keeps them a single edit, and the field
            // names are announced only if it reports success.
            if (board.RunItemEdit([&] {
                    board.SetStringField(aFieldName, QString());
                    loaded.Store();
                }))
                board.NotifyDrawItemFieldNamesChanged();
        }
    }
}

// Changes aColor only if a dialog delivers a colour. The caller compares it with the old one to
// see whether anything was chosen.
void TFormPMXProperties::ChooseColor(TColor &aColor) {
    if (fCustomColorDialog) {
        fCustomColorDialog(this, aColor);
        return;
    }
    if (PmxPropColorDialogMode == 1) {
        TFormPmxFarbAuswahl::Execute(customcolorFile2, customcolorFile, aColor);
        return;
    }
    if (PmxPropColorDialogMode == 2) ChooseColorWithDialog(aColor);
}

void TFormPMXProperties::ChooseColorWithDialog(TColor &aColor) {
    // Loaded before the dialog is built, so it opens with the stored custom colours. QColorDialog
    // keeps these for the whole application, not per dialog.
    if (!customcolorFile.isEmpty()) LoadCustomColors(customcolorFile);
    TModalForm<QColorDialog> dialog(ColorToQColor(aColor), this);
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.Exec() != QDialog::Accepted) return;
    // Taken over before the file is written, so a failed save cannot cost the user the chosen
    // colour.
    aColor = QColorToColor(dialog->selectedColor());
    // Without a file name the custom colours last only as long as the program runs. After a
    // cancelled dialog they are not written either.
    if (customcolorFile.isEmpty()) return;
    try {
        SaveCustomColors(customcolorFile);
    } catch (const Exception &e) {
        // the chosen color stands; the message says what was not kept
        LogCaughtException(lcBoard(), QStringLiteral("TFormPMXProperties.ChooseColorWithDialog"));
        MsgDlgLng(this, QString(), QStringLiteral("Die eigenen Farben konnten nicht gespeichert werden:\r\n") + e.Message(),
                  mbOK);
    }
}

QString TFormPMXProperties::ItemPositionText() const {
    if (!fPMXDesignBoard || !fPMXDesignBoard->PmxContainer()) return QStringLiteral("???");
    const QString name = CbDrawItemList->currentText();
    if (name.isEmpty()) return QString();
    const TPmxContainer &container = *fPMXDesignBoard->PmxContainer();
    return QString::number(container.DrawitemSortPosition(name) + 1) + QLatin1Char('/') +
           QString::number(container.DrawItemCount());
}

void TFormPMXProperties::ShowItemPosition() { LabPosition->setText(ItemPositionText()); }

// ---------------------------------------------------------------- buttons and lists

template <class F> void TFormPMXProperties::OnBoard(F aWork) {
    // The one check for a missing board that the button and list handlers share; the work is then
    // simply skipped.
    if (fPMXDesignBoard) aWork(*fPMXDesignBoard);
}

// Selects the item named in the box on the board. Also called by LbQuickselectClick, after it has
// put its own name there.
void TFormPMXProperties::CbDrawItemListChange() {
    OnBoard([&](TPmxDesignBoardModel &b) { b.SelectDrawItem(CbDrawItemList->currentText(), true, false, true); });
    ShowItemPosition();
}

void TFormPMXProperties::LbQuickselectClick() {
    const QListWidgetItem *item = LbQuickselect->currentItem();
    if (!item) return;
    ComboBoxSetText(item->text(), CbDrawItemList, false);
    // Setting the box from code does not send activated, so the handler is called by hand.
    CbDrawItemListChange();
}

// Runs one of the board's four order moves. The label is renewed afterwards because the move can
// change the shown item's place.
void TFormPMXProperties::ZOrder(void (TPmxDesignBoardModel::*aMove)()) {
    OnBoard([&](TPmxDesignBoardModel &b) { (b.*aMove)(); });
    ShowItemPosition();
}

void TFormPMXProperties::SbEinsNachVorneClick() { ZOrder(&TPmxDesignBoardModel::DrawItemAllToFrontStep); }
void TFormPMXProperties::SbEinsNachHintenClick() { ZOrder(&TPmxDesignBoardModel::DrawItemAllToBackStep); }
void TFormPMXProperties::SbGanzVorneClick() { ZOrder(&TPmxDesignBoardModel::DrawItemAllToFrontMost); }
void TFormPMXProperties::SbGanzHintenClick() { ZOrder(&TPmxDesignBoardModel::DrawItemAllToBackMost); }

void TFormPMXProperties::SbNameSetzenClick() {
    OnBoard([&](TPmxDesignBoardModel &b) { TFormPmxPropChangeNameDialog::Execute(this, b); });
}

void TFormPMXProperties::SbMarkierenClick() {
    // The typed text goes to the same board call as the choice in the list, but with false as its
    // second argument. Cancel leaves the selection alone.
    OnBoard([&](TPmxDesignBoardModel &b) {
        QString text;
        if (PmxTextEingabeExecute(QStringLiteral("Elemente mit diesem Begriff werden markiert"), text, 0))
            b.SelectDrawItem(text, false, false, true);
    });
}

// Needs no board, since it takes the name straight from the box.
void TFormPMXProperties::SbNameKopierenClick() { TextToClipboard(CbDrawItemList->currentText()); }

void TFormPMXProperties::keyPressEvent(QKeyEvent *aEvent) {
    // F12 closes the window and is used up here; other keys go on to the base class.
    if (aEvent->key() == Qt::Key_F12) {
        close();
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

// Watches two widgets: the field list for its keys and the button panel for its size. Only Return
// and Enter are swallowed; other events continue on their way.
bool TFormPMXProperties::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == LbProperties && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // This call comes from event delivery and not from a connected signal, so it needs the
            // guard that the slots get in the constructor. Returning true keeps the list from
            // handling the key as well.
            jxGuarded(lcBoard(), this, [this] { LbPropertiesClick(); });
            return true;
        }
    }
    // Fits the item box to the panel with 16 pixels to spare: a panel of 300 gives a box of 284.
    // Below 16 the width stays at 0.
    if (aWatched == PanelButtons && aEvent->type() == QEvent::Resize)
        CbDrawItemList->setFixedWidth(std::max(0, PanelButtons->width() - 16));
    return QWidget::eventFilter(aWatched, aEvent);
}

// ---------------------------------------------------------------- rename dialog

TFormPmxPropChangeNameDialog::TFormPmxPropChangeNameDialog(QWidget *aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormPmxPropChangeNameDialog"));
    setWindowTitle(QStringLiteral("Name ändern"));
    auto *layout = new QVBoxLayout(this);
    LabTName = new QLabel(QStringLiteral("Name"), this);
    LabTName->setObjectName(QStringLiteral("LabTName"));
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdName->setMinimumWidth(300);
    layout->addWidget(LabTName);
    layout->addWidget(EdName);
    RgChangeKind = new QGroupBox(QStringLiteral("Art der Änderung"), this);
    RgChangeKind->setObjectName(QStringLiteral("RgChangeKind"));
    RgChangeKindButtons = new QButtonGroup(RgChangeKind);
    auto *kinds = new QVBoxLayout(RgChangeKind);
    // The order fixes the indexes that ShowNameEdit and Execute use: 0 replaces the name, 1
    // appends to it, 2 takes the object name.
    for (const QString &caption : {QStringLiteral("Name ersetzen"), QStringLiteral("Name anhängen"),
                                   QStringLiteral("Objektname übernehmen (Nur bei Objekten)")}) {
        auto *button = new QRadioButton(caption, RgChangeKind);
        RgChangeKindButtons->addButton(button);
        kinds->addWidget(button);
    }
    layout->addWidget(RgChangeKind);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto *ok = new QPushButton(TPmxDrawItem::LanguageText(jxLng_cPmxLngOk), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(TPmxDrawItem::LanguageText(jxLng_cPmxLngAbbrechen), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The button's result becomes the return value of Exec, which Execute compares with mrOk.
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(RgChangeKindButtons, &QButtonGroup::idToggled, this,
            jxGuardedSlot(lcBoard(), this, [this] { ShowNameEdit(); }));
    // Preselects replacing, so a confirmed dialog has a choice to act on. ShowNameEdit is called
    // after it to set the visibility whether or not the selection sent a signal.
    RadioGroupSetItemIndex(RgChangeKindButtons, 0);
    ShowNameEdit();
}

void TFormPmxPropChangeNameDialog::ShowNameEdit() {
    const int kind = RadioGroupItemIndex(RgChangeKindButtons);
    // Taking over the object name needs no typed text, so edit and label disappear for index 2.
    // The text itself stays and is back when another kind is chosen.
    SetVisibleToControls(kind == 0 || kind == 1, {EdName, LabTName});
}

bool TFormPmxPropChangeNameDialog::Execute(QWidget *aOwner, TPmxDesignBoardModel &aBoard) {
    TModalForm<TFormPmxPropChangeNameDialog> form(aOwner);
    // Starts with the present name. The field is addressed by its name in the current language, as
    // elsewhere in this window.
    form->EdName->setText(aBoard.GetStringField(TPmxDrawItem::LanguageText(jxLng_cPmxDiItemName)));
    if (form.Exec() != mrOk) return false;
    // The typed text is used for kinds 0 and 1 only and passed on as it is, an empty one included.
    // If no button is chosen, the error is raised and no name changes.
    switch (RadioGroupItemIndex(form->RgChangeKindButtons)) {
    case 0: aBoard.SetItemNames(form->EdName->text()); break;
    case 1: aBoard.AddToItemNames(form->EdName->text()); break;
    case 2: aBoard.SetNamesToObjectname(); break;
    default:
        RaiseCaseNotHandled(QStringLiteral("TFormPmxPropChangeNameDialog.Execute"),
                            QStringLiteral("lFormPmxPropChangeNameDialog.RgChangeKind"));
    }
    return true;
}
