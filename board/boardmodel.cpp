// The board as a whole: construction, properties, the background board,
// notifications towards host and property window, focus and small queries.

#include "board/boardmodel.h"

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/filer.h"
#include "foundation/desktop.h"
#include "foundation/exceptions.h"

#include <QBuffer>

#include <cstring>
#include <utility>

// Connects one drawing with its host and its property window. The board works on the container
// fPmxContainer points to, and most queries fall back to a neutral value when there is none.
// Changes go out through optional host callbacks first and then to the property window, but only
// while that window has this board as its active one. Board and window point at each other, so
// whichever goes first has to clear the other's pointer. References to items are dropped before
// their container is changed or emptied.
Q_LOGGING_CATEGORY(lcBoardModel, "vsk.board.model")

namespace {
constexpr QSize kScreenFallback(1920, 1080);

// The desktop's screen size, until the widget tells the board its own screen.
QSize DesktopScreenSize() {
    // A size with a width or height of zero or less counts as empty and is replaced by the
    // fallback.
    const QSize size = jxDesktop().ScreenSize();
    return size.isEmpty() ? kScreenFallback : size;
}

// The field name of a property line: its text up to the first tab.
QString LineFieldName(const QString &aLine) {
    // "Width", tab, "12" gives "Width"; a line without a tab is returned whole.
    const qsizetype tab = aLine.indexOf(QLatin1Char('\t'));
    return tab < 0 ? aLine : aLine.left(tab);
}

// The file part of a name, without folders and drive (both separators count).
QString FilePart(const QString &aName) {
    // For C:\a/b.pmx the last separator is the slash at index 4, which leaves b.pmx. Without a
    // separator cut stays -1 and the whole name is returned; a name that ends in a separator gives
    // empty text.
    qsizetype cut = -1;
    for (QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) cut = std::max(cut, aName.lastIndexOf(c));
    return aName.mid(cut + 1);
}
} // namespace

// The board starts with a container of its own, held by fLocalPmxContainer for the board's whole
// life. fPmxContainer only points at the one in use and may later point at one from outside. With
// aFinishConstruction false, the caller has to call AfterConstruction itself.
TPmxDesignBoardModel::TPmxDesignBoardModel(bool aFinishConstruction)
    : fScreenSize(DesktopScreenSize()),
      fLocalPmxContainer(std::make_unique<TPmxContainer>()) {
    // Construction mode (counter -10) until AfterConstruction: bracket calls are ignored.
    fPmxContainer = fLocalPmxContainer.get();
    fScrollbarHor.Visible = fScrollbarVer.Visible = true;
    // A minimal image that exists before SetDpi, which writes the resolution into it.
    fCacheBmp = QImage(1, 1, QImage::Format_RGB32);
    // Passes the members their own start values, purely to bring them into the cache image.
    SetDpi(fDpiX, fDpiY);
    CacheBmpToScreensize();
    SetScale(1.0);
    SetDrawDrawWidth(10);
    SetDrawDrawHeight(10);
    SetIsPreview(false);
    if (aFinishConstruction) AfterConstruction();
}

TPmxDesignBoardModel::~TPmxDesignBoardModel() {
    try {
        // Takes the board out of the window's holder list, so that the window's destructor does
        // not write to a board that is gone.
        ReleasePmxProperties();
    } catch (...) {
        // A destructor must not throw; the window keeps its other state.
    }
}

TPmxPropertiesLink::~TPmxPropertiesLink() {
    // The reverse case, the window going first. The pointers are cleared directly, because
    // SetPmxProperties would remove entries from fHolders during the loop and send notifications.
    for (TPmxDesignBoardModel *board : fHolders) board->fPmxProperties = nullptr;
}

void TPmxDesignBoardModel::AfterConstruction() {
    // Only the construction value is reset, so a further call cannot disturb a refresh bracket
    // that is open.
    if (fRefreshCacheBmpUpdateCount == -10) fRefreshCacheBmpUpdateCount = 0;
}

void TPmxDesignBoardModel::SetDpi(int aDpiX, int aDpiY) {
    // Both values are refused if either is not positive; the former resolution then stays.
    if (aDpiX <= 0 || aDpiY <= 0) return;
    fDpiX = aDpiX;
    fDpiY = aDpiY;
    // The cache carries the board's resolution, so that every conversion on it agrees with the board.
    fCacheBmp.setDotsPerMeterX(qRound(fDpiX / 0.0254));
    // An inch is 0.0254 m, so 96 dpi gives 3779.5 and is stored as 3780 dots per metre.
    fCacheBmp.setDotsPerMeterY(qRound(fDpiY / 0.0254));
}

void TPmxDesignBoardModel::SetScreenSize(const QSize &aSize) {
    if (aSize.width() > 0 && aSize.height() > 0) fScreenSize = aSize;
}

// ---------------------------------------------------------------- properties

void TPmxDesignBoardModel::SetIsPreview(bool value) {
    fIsPreview = value;
    if (fPmxContainer) fPmxContainer->SetIsPreview(value);
    // The open hand appears only in a preview without scroller; every other combination resets the
    // board's cursor to the default.
    SetCursor(fIsPreview && !fShowScroller ? TPmxBoardCursor::HandOpen : TPmxBoardCursor::Default);
}

void TPmxDesignBoardModel::SetCursor(TPmxBoardCursor aCursor) {
    fCursor = aCursor;
    ApplyCursor();
}

void TPmxDesignBoardModel::SetScreenCursor(TPmxBoardCursor aCursor) {
    fScreenCursor = aCursor;
    ApplyCursor();
}

// Two cursors are kept: the screen cursor wins while it is not Default, and once it is set back
// the board's own cursor shows again. Without a surface the values are only remembered.
void TPmxDesignBoardModel::ApplyCursor() {
    if (fSurface) fSurface->SetBoardCursor(fScreenCursor != TPmxBoardCursor::Default ? fScreenCursor : fCursor);
}

void TPmxDesignBoardModel::SetShowRuler(bool value) {
    fShowRuler = value;
    RefreshCacheBmp();
}

void TPmxDesignBoardModel::SetShowHelplines(bool value) {
    fShowHelplines = value;
    RefreshCacheBmp();
}

double TPmxDesignBoardModel::DrawDrawWidth() const { return fPmxContainer ? fPmxContainer->DrawDrawWidth() : 1.0; }

double TPmxDesignBoardModel::DrawDrawHeight() const { return fPmxContainer ? fPmxContainer->DrawDrawHeight() : 1.0; }

void TPmxDesignBoardModel::SetDrawDrawWidth(double value) {
    if (!fPmxContainer) return;
    fPmxContainer->SetDrawDrawWidth(value);
    // Follows the container's new size and precedes the redraw.
    DrawsizeChanged();
    RefreshCacheBmp();
}

void TPmxDesignBoardModel::SetDrawDrawHeight(double value) {
    if (!fPmxContainer) return;
    fPmxContainer->SetDrawDrawHeight(value);
    DrawsizeChanged();
    RefreshCacheBmp();
}

QString TPmxDesignBoardModel::Boardname() const { return fPmxContainer ? fPmxContainer->ContainerName() : QString(); }

void TPmxDesignBoardModel::SetBoardname(const QString &value) {
    if (fPmxContainer) fPmxContainer->SetContainerName(value);
}

void TPmxDesignBoardModel::SetPmxContainer(TPmxContainer *value) {
    // Setting the same container again must not lose the item references below.
    if (value == fPmxContainer) return;
    fPmxContainer = value;
    // The references belong to items of the previous container and would mean nothing in the new
    // one.
    ClearItemReferences();
    // The host redraws; the new drawing's size is reachable at once.
    DrawsizeChanged();
}

// Only empties the references and tells nobody; ClearItemsAtMousePos is the variant that also
// updates the window.
void TPmxDesignBoardModel::ClearItemReferences() {
    fDragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem.Clear();
    fDrawItemDeleteWhenMouseUpNoMove.Clear();
    fDrawItemsAtMouseDownPos.clear();
    fDrawItemAtMouseDownPos.Clear();
}

void TPmxDesignBoardModel::ReleasePmxProperties() {
    // The pointer is cleared first, so if the window calls back while it is being released, this
    // board no longer counts as attached to it.
    TPmxPropertiesLink *old = std::exchange(fPmxProperties, nullptr);
    if (!old) return;
    old->fHolders.removeOne(this);
    // The old window would keep this board after it is gone.
    if (old->aktivePMXDesignBoard() == this) old->setPmxDesignBordasOwner(nullptr);
}

void TPmxDesignBoardModel::SetPmxProperties(TPmxPropertiesLink *value) {
    if (value == fPmxProperties) return;
    // Deregisters from the old window before registering with the new one, so the board stands in
    // one holder list at a time.
    ReleasePmxProperties();
    fPmxProperties = value;
    if (fPmxProperties) fPmxProperties->fHolders.append(this);
    NotifyItemsAtMousePosChanged();
    NotifyDrawItemNamesChanged();
}

TPmxPositionAnchorVisibleDrawItemAmountEnum TPmxDesignBoardModel::PositionAnchorVisibleDrawItems() const {
    return fPmxContainer ? fPmxContainer->PositionAnchorVisibleDrawItemAmount() : pavdNone;
}

// Common path of the anchor setters: nothing happens without a container, otherwise the change is
// followed by a redraw.
template <class F> void TPmxDesignBoardModel::ChangeAnchorDisplay(F aChange) {
    if (!fPmxContainer) return;
    aChange(fPmxContainer->PositionAnchorData());
    RefreshCacheBmp();
}

void TPmxDesignBoardModel::SetPositionAnchorVisibleDrawItems(TPmxPositionAnchorVisibleDrawItemAmountEnum value) {
    ChangeAnchorDisplay([&](TPmxPositionAnchorData &d) { d.SetVisibleDrawItemAmount(value); });
}

bool TPmxDesignBoardModel::RootVisible() const {
    return fPmxContainer && fPmxContainer->PositionAnchorData().RootVisible();
}

void TPmxDesignBoardModel::SetRootVisible(bool value) {
    ChangeAnchorDisplay([&](TPmxPositionAnchorData &d) { d.SetRootVisible(value); });
}

int TPmxDesignBoardModel::VisibleOriginDepth() const {
    return fPmxContainer ? fPmxContainer->PositionAnchorData().VisibleOriginDepth() : 0;
}

void TPmxDesignBoardModel::SetVisibleOriginDepth(int value) {
    ChangeAnchorDisplay([&](TPmxPositionAnchorData &d) { d.SetVisibleOriginDepth(value); });
}

int TPmxDesignBoardModel::VisibleDestinationDepth() const {
    return fPmxContainer ? fPmxContainer->PositionAnchorData().VisibleDestinationDepth() : 0;
}

void TPmxDesignBoardModel::SetVisibleDestinationDepth(int value) {
    ChangeAnchorDisplay([&](TPmxPositionAnchorData &d) { d.SetVisibleDestinationDepth(value); });
}

void TPmxDesignBoardModel::SetDesignBoardBackgroundIndexString(const QString &value) {
    // Only the file part is kept and passed to the host, so finding the folder is the host's task.
    // Empty text, or a path that ends in a separator, removes the background board.
    fDesignBoardBackgroundIndexString = FilePart(value);
    if (fDesignBoardBackgroundIndexString.isEmpty()) {
        fDesignBoardBackground.reset();
        return;
    }
    // Created on first use and reused afterwards; the host then loads the named drawing into the
    // same board.
    if (!fDesignBoardBackground) fDesignBoardBackground = std::make_unique<TPmxDesignBoardModel>();
    if (OnDesignbordBackgroundLoadFromfile)
        OnDesignbordBackgroundLoadFromfile(*this, *fDesignBoardBackground, fDesignBoardBackgroundIndexString);
}

// ---------------------------------------------------------------- notifications

void TPmxDesignBoardModel::NotifyDrawItemNamesChanged() {
    TStringList names;
    GetItemNames(names);
    DrawItemNamesChanged(names);
    // Names go out before fields, so the window has its item list before ShowFieldsIn picks a
    // name.
    NotifyDrawItemFieldNamesChanged();
}

// Several boards can hold the same window, which shows one at a time. This returns the window only
// to the board it is showing, so the others do not overwrite its content.
TPmxPropertiesLink *TPmxDesignBoardModel::ShowingPmxProperties() const {
    return fPmxProperties && fPmxProperties->aktivePMXDesignBoard() == this ? fPmxProperties : nullptr;
}

void TPmxDesignBoardModel::DrawItemNamesChanged(const TStringList &aNames) {
    if (OnDrawItemNamesChanged) OnDrawItemNamesChanged(*this, aNames);
    if (TPmxPropertiesLink *window = ShowingPmxProperties()) window->FillDrawItemNames(aNames, true);
}

void TPmxDesignBoardModel::NotifyDrawItemFieldNamesChanged() {
    // Nobody shows the list: only the change is announced.
    if (!OnDrawItemFieldNamesChanged && !ShowingPmxProperties()) {
        DoPropertyValueChanged();
        return;
    }
    TStringList fieldNames;
    // Worth avoiding when nobody listens, because it asks every selected item for every field.
    GetItemFieldNames(fieldNames);
    DrawItemFieldNamesChanged(fieldNames);
}

void TPmxDesignBoardModel::DrawItemFieldNamesChanged(const TStringList &aFieldNames) {
    if (OnDrawItemFieldNamesChanged) OnDrawItemFieldNamesChanged(*this, aFieldNames);
    DoPropertyValueChanged();
    if (TPmxPropertiesLink *window = ShowingPmxProperties()) ShowFieldsIn(*window, aFieldNames);
}

// Fills the window alone; unlike the Notify methods it does not send the host the changed lists.
void TPmxDesignBoardModel::ShowInPropertyWindow(bool aNames) {
    TPmxPropertiesLink *window = ShowingPmxProperties();
    if (!window) return;
    if (aNames) {
        TStringList names;
        GetItemNames(names);
        window->FillDrawItemNames(names, true);
    }
    TStringList fieldNames;
    GetItemFieldNames(fieldNames);
    ShowFieldsIn(*window, fieldNames);
}

void TPmxDesignBoardModel::ShowFieldsIn(TPmxPropertiesLink &aWindow, const TStringList &aFieldNames) {
    // Read before SetPropertyLines replaces the lines. Only the name is remembered, since the
    // value may have changed: a selected "Width" line with 10 is found again when it shows 12.
    const QString remembered = LineFieldName(aWindow.SelectedPropertyLine());
    aWindow.SetPropertyLines(aFieldNames);
    int selected = -1;
    if (!remembered.isEmpty())
        for (int i = 0; i < aFieldNames.Count() && selected < 0; ++i)
            if (LineFieldName(aFieldNames[i]).compare(remembered, Qt::CaseInsensitive) == 0) selected = i;
    // Stays -1 when nothing was selected or the new selection lacks that field.
    aWindow.SelectPropertyLine(selected);
    // The item-name box, and with it the position text, shows a single selected
    // item however it was selected, and no item without a selection.
    if (const TPmxDrawItem *single = GetSelectedDrawitem())
        aWindow.SetDrawItemName(single->Name());
    else if (SelectedCount() == 0)
        aWindow.SetDrawItemName(QString());
}

// An empty name means that no item is selected, as Clear passes it.
void TPmxDesignBoardModel::DrawItemSelected(const QString &aName) {
    if (OnDrawItemSelected) OnDrawItemSelected(*this, aName);
    DoPropertyValueChanged();
    if (TPmxPropertiesLink *window = ShowingPmxProperties()) window->SetDrawItemName(aName);
    RefreshPositionAnchorData(true);
}

void TPmxDesignBoardModel::NotifyItemsAtMousePosChanged() {
    TPmxPropertiesLink *window = ShowingPmxProperties();
    if (!window) return;
    const QList<TPmxDrawItem *> items = DrawItemsAtMouseDownPos();
    const TPmxDrawItem *current = DrawItemAtMouseDownPos();
    QStringList names;
    int selected = -1;
    for (const TPmxDrawItem *item : items) {
        // Taken before the append, so the size is the index this item is about to get: 2 for the
        // third. It stays -1 if the current item is not in the list.
        if (item == current) selected = static_cast<int>(names.size());
        names.append(item->Name());
    }
    window->SetQuickselect(names, selected);
}

void TPmxDesignBoardModel::ClearItemsAtMousePos() {
    fDrawItemsAtMouseDownPos.clear();
    fDrawItemAtMouseDownPos.Clear();
    NotifyItemsAtMousePosChanged();
}

// Each reference is resolved against the present container. Those that no longer lead to an item
// are left out, so the result may be shorter than the stored list.
QList<TPmxDrawItem *> TPmxDesignBoardModel::DrawItemsAtMouseDownPos() const {
    QList<TPmxDrawItem *> items;
    for (const TPmxItemRef &ref : fDrawItemsAtMouseDownPos)
        if (TPmxDrawItem *item = ref.Get(fPmxContainer)) items.append(item);
    return items;
}

// Stores references instead of pointers and does not inform the window; the caller does that with
// NotifyItemsAtMousePosChanged.
void TPmxDesignBoardModel::SetDrawItemsAtMouseDownPos(const QList<TPmxDrawItem *> &aItems, TPmxDrawItem *aCurrent) {
    fDrawItemsAtMouseDownPos.clear();
    for (TPmxDrawItem *item : aItems) fDrawItemsAtMouseDownPos.append(TPmxItemRef(item));
    fDrawItemAtMouseDownPos = TPmxItemRef(aCurrent);
}

void TPmxDesignBoardModel::INVALIDATEProperties() {
    NotifyDrawItemFieldNamesChanged();
    if (TPmxPropertiesLink *window = ShowingPmxProperties()) window->RefreshProperties();
    // The first call above already announced the change once; this second announcement follows the
    // window's refresh.
    DoPropertyValueChanged();
}

void TPmxDesignBoardModel::DoPropertyValueChanged() {
    if (OnPropertyValueChanged) OnPropertyValueChanged(*this);
}

namespace {

constexpr int kRecordBufferSize = 65'536;

// Compares what is written with bytes written before, without keeping it.
class TCompareStream : public QIODevice {
public:
    // Keeps a reference, so the expected bytes must outlive the stream. In Differs they are the
    // record's own fBytes.
    explicit TCompareStream(const QByteArray &aExpected) : fExpected(aExpected) {}
    // Whether everything written so far, and nothing more, was the expected bytes.
    bool Same() const { return !fDiffers && fAt == fExpected.size(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *aData, qint64 aLength) override {
        // The length is tested before memcmp so that it cannot read past the end: with 100 bytes
        // expected and 90 written, a block of 20 differs without being compared. After the first
        // difference nothing more is compared.
        if (!fDiffers)
            fDiffers = aLength > fExpected.size() - fAt || std::memcmp(fExpected.constData() + fAt, aData, size_t(aLength)) != 0;
        fAt += aLength;
        // Reports the full length even after a difference, so the writer does not take it for a
        // failed write. A record that is too short shows up only in Same, where fAt falls short of
        // the expected size.
        return aLength;
    }

private:
    const QByteArray &fExpected;
    qint64 fAt = 0;
    bool fDiffers = false;
};

// Used both for recording and for comparing, so both sides are written with the same settings and
// byte equality is meaningful.
void WriteStableRecord(TPmxContainer &aContainer, QIODevice &aStream) {
    aStream.open(QIODevice::WriteOnly);
    TWriter writer(aStream, kRecordBufferSize);
    // Must be set before the container writes, or it would not apply to the data.
    writer.SetStableLayoutOnly(true);
    aContainer.WriteContainerData(writer);
    // Without this the last bytes could still be in the writer's buffer when the result is judged.
    writer.FlushBuffer();
}

} // namespace

TPmxDesignBoardModel::TContainerRecord::TContainerRecord(TPmxContainer *aContainer) : fContainer(aContainer) {
    // Without a container the record stays empty; Differs handles that case by the pointer alone.
    if (!aContainer) return;
    QBuffer buffer(&fBytes);
    WriteStableRecord(*aContainer, buffer);
}

bool TPmxDesignBoardModel::TContainerRecord::Differs(TPmxContainer *aContainer) const {
    // Another container counts as different whatever it contains. Past this line both pointers are
    // equal, so a null here means there was no container then and there is none now.
    if (aContainer != fContainer) return true;
    if (!aContainer) return false;
    TCompareStream now(fBytes);
    WriteStableRecord(*aContainer, now);
    return !now.Same();
}

void TPmxDesignBoardModel::DrawItemsEdited() {
    if (OnDrawItemsEdited) OnDrawItemsEdited(*this);
}

void TPmxDesignBoardModel::DoShowProperty() {
    if (OnShowProperty) OnShowProperty(*this);
}

void TPmxDesignBoardModel::showProperties() {
    if (!fPmxProperties) return;
    // The host is told before the window appears, and the list is focused only after it has been
    // shown.
    DoShowProperty();
    fPmxProperties->ShowWindow();
    fPmxProperties->SetLanguage();
    fPmxProperties->FocusPropertyList();
}

// Value is passed by reference: the host may rewrite it, and without a callback it stays as it is.
// GetItemFieldNames calls this for each text field it lists.
void TPmxDesignBoardModel::DrawItemStringfieldchangeValueBeforePropEd(const QString &aFieldName, QString &Value) {
    if (OnDrawItemStringfieldchangeValueBeforePropEd) OnDrawItemStringfieldchangeValueBeforePropEd(*this, aFieldName, Value);
}

void TPmxDesignBoardModel::DrawItemStringfieldchangeValueAfterPropEd(const QString &aFieldName, QString &Value) {
    if (OnDrawItemStringfieldchangeValueAfterPropEd) OnDrawItemStringfieldchangeValueAfterPropEd(*this, aFieldName, Value);
}

void TPmxDesignBoardModel::DrawItemDataField1Changed(TPmxDrawItem *aPmxDrawItem) {
    if (OnDrawItemDataField1Changed) OnDrawItemDataField1Changed(*this, aPmxDrawItem);
}

void TPmxDesignBoardModel::DrawItemAdditionalStringFieldVorgaben(TPmxDrawItem *aPmxDrawItem, const QString &aFieldName,
                                                                 TStringList &aVorgaben) {
    if (OnDrawItemAdditionalStringFieldVorgaben)
        OnDrawItemAdditionalStringFieldVorgaben(*this, aPmxDrawItem, aFieldName, aVorgaben);
}

void TPmxDesignBoardModel::DoCustomPropertydialog(const QString &aFieldName) {
    TStringList items;
    DragFrameDrawItemListToStrings(items);
    bool isUsed = false;
    CustomPropertydialog(items, aFieldName, isUsed);
    // Reached both without a callback and when the callback leaves isUsed false, so a host has to
    // set it to avoid the exception.
    if (!isUsed) RaiseNotImplemented(QStringLiteral("TPMXDesignBoard.CustomPropertydialog"));
}

void TPmxDesignBoardModel::CustomPropertydialog(TStringList &aPMXItemList, const QString &aFieldName, bool &IsUsed) {
    if (!OnCustomPropertydialog) return;
    OnCustomPropertydialog(*this, aPMXItemList, aFieldName, IsUsed);
    RefreshCacheBmp();
}

// ---------------------------------------------------------------- focus

void TPmxDesignBoardModel::DoEnter() {
    // Has to come first: the notifications below reach the window only once it has this board as
    // its active one.
    if (fPmxProperties) fPmxProperties->setPmxDesignBordasOwner(this);
    ClearItemsAtMousePos();
    NotifyDrawItemNamesChanged();
    DoPropertyValueChanged();
    Paint();
}

void TPmxDesignBoardModel::DoExit() {
    // The window is released only if it still shows this board, since another board may have taken
    // it over already. With fPmxPropertiesExclusiv it stays with this board even without focus.
    if (fPmxProperties && !fPmxPropertiesExclusiv && fPmxProperties->aktivePMXDesignBoard() == this)
        fPmxProperties->setPmxDesignBordasOwner(nullptr);
    DoPropertyValueChanged();
    Paint();
}

// Lighter than DoEnter: it takes over the window and updates the scroll bars, but does not send
// the item names again.
void TPmxDesignBoardModel::FocusGained() {
    if (fPmxProperties) fPmxProperties->setPmxDesignBordasOwner(this);
    DoPropertyValueChanged();
    UpdateScrollbars();
    Paint();
}

void TPmxDesignBoardModel::FocusLost() { Paint(); }

// ---------------------------------------------------------------- queries

int TPmxDesignBoardModel::DrawItemCount() const { return fPmxContainer ? fPmxContainer->DrawItemCount() : 0; }

TPmxDrawItem *TPmxDesignBoardModel::Drawitembyname(const QString &ItemName) const {
    return fPmxContainer ? fPmxContainer->DrawItemByName(ItemName) : nullptr;
}

QList<TPmxDrawItem *> TPmxDesignBoardModel::DrawItemsAsArray() const {
    return fPmxContainer ? fPmxContainer->Itemlist().AsArray() : QList<TPmxDrawItem *>();
}

void TPmxDesignBoardModel::GetItemNames(TStringList &aItemnames) const {
    aItemnames.Clear();
    if (fPmxContainer) fPmxContainer->GetItemNames(aItemnames, false);
}

// With aOnlyVisiblLayerItems set, an item at that position counts only if its layer is enabled,
// and the search goes on past those on disabled layers.
bool TPmxDesignBoardModel::DrawitemExistsAtPos(double aleft, double atop, bool aOnlyVisiblLayerItems) const {
    if (!fPmxContainer) return false;
    for (TPmxDrawItem *item : fPmxContainer->Itemlist())
        if (item->SamePosition(aleft, atop) && (!aOnlyVisiblLayerItems || fPmxContainer->EnabledLayer(item->LayerNr())))
            return true;
    return false;
}

double TPmxDesignBoardModel::MinLeftItemPos(const QList<TClass> &aPmxItemTypesToCheck) const {
    return fPmxContainer ? fPmxContainer->MinUsedxPosition(aPmxItemTypesToCheck) : 0.0;
}

double TPmxDesignBoardModel::GetAutoHeightValue() {
    if (!fAutoHeight) return DrawDrawHeight();
    // Drawing measures the items whose size follows their content.
    RefreshCacheBmp(true);
    // Read after the redraw, so it uses the sizes just measured: a lowest position of 120 and an
    // added value of 5 give 125.
    return (fPmxContainer ? fPmxContainer->MaxUsedYPosition() : 0.0) + fAutoHeightAddValue;
}

void TPmxDesignBoardModel::SetDrawHeigthWidthToMaxItemPos() {
    if (!fPmxContainer) return;
    const double width = fPmxContainer->MaxUsedXPosition(), height = fPmxContainer->MaxUsedYPosition();
    // Drawn anew once, and only when the size changed.
    if (fPmxContainer->DrawDrawWidth() == width && fPmxContainer->DrawDrawHeight() == height) return;
    // Each of the two setters asks for a redraw of its own; the bracket joins them into one.
    InRefreshBracketWhenAsked([&] {
        SetDrawDrawWidth(width);
        SetDrawDrawHeight(height);
        UpdateScrollbars();
    });
}

bool TPmxDesignBoardModel::HiddenItemsAreSelectable() const {
    return fPmxContainer && fPmxContainer->ShowHiddenAsWatermark();
}

void TPmxDesignBoardModel::Clear() {
    // Goes before the container is emptied, so that no reference to a freed item is left in the
    // board.
    ClearItemReferences();
    // An empty container is not opened for editing, so clearing it again does not count as an
    // edit.
    if (fPmxContainer && fPmxContainer->DrawItemCount() > 0) EditItems([&] { fPmxContainer->Clear(); });
    fHilfslinienHorList.clear();
    fHilfslinienVerList.clear();
    // Nothing may still show the freed items.
    ClearItemsAtMousePos();
    // Reads the lists anew from the emptied container; the empty name after it then resets the
    // item shown as selected.
    NotifyDrawItemNamesChanged();
    DrawItemSelected(QString());
    RefreshCacheBmp();
}
