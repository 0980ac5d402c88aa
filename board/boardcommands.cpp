// The board's item commands: adding, copying, deleting, renaming, z-order,
// fixing, scaling and the content commands over all items.

#include "board/boardmodel.h"

#include "Pmx/container.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/drawitem.h"
#include "Pmx/pictureitems.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"
#include "foundation/clipboard.h"
#include "foundation/convert.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>

// Turns the board's commands into changes on the container that holds its items. A typical command
// checks the container or the selection, takes its own copy of the item list and makes the whole
// change inside EditItems, so that many items count as one edit. Where stacking matters, the list
// is taken in container order instead of selection order. Small templates hold a shared course and
// take the varying step as a function. This one lends a canvas on the cache bitmap for as long as
// the step runs, which text measuring needs.
template <class F> void TPmxDesignBoardModel::OnCacheCanvas(F aWork) {
    QPainter painter(&fCacheBmp);
    TCanvas canvas(painter);
    aWork(canvas);
}

// ---------------------------------------------------------------- adding

TPmxDrawItem *TPmxDesignBoardModel::AddDrawItem(std::unique_ptr<TPmxDrawItem> aPmxDrawItem) {
    // The method takes over the item: without a container it is destroyed on return and the caller
    // gets null.
    if (!aPmxDrawItem || !fPmxContainer) return nullptr;
    // The plain pointer has to be fetched before the move below empties the unique_ptr.
    TPmxDrawItem *item = aPmxDrawItem.get();
    const QString name = fPmxContainer->GetNextFreeDrawItemName(item->Name());
    EditItems([&] { fPmxContainer->AddDrawItemX(std::move(aPmxDrawItem), name); });
    return item;
}

TPmxDrawItem *TPmxDesignBoardModel::addDrawitemAtMousePos(std::unique_ptr<TPmxDrawItem> aPmxDrawItem) {
    // The check is needed here as well, because the position is set before AddDrawItem gets to
    // test the pointer.
    if (!aPmxDrawItem) return nullptr;
    // The top-left corner goes to the point where the mouse button was pressed, in centimetres,
    // not to where the pointer is now.
    aPmxDrawItem->Left().SetSimpleValue(fGesture.MouseDownPosCmX);
    aPmxDrawItem->Top().SetSimpleValue(fGesture.MouseDownPosCmY);
    return AddDrawItem(std::move(aPmxDrawItem));
}

// Adds one text item per entry, stacked downwards from aTopleft, and returns the rectangle they
// cover. If the lists differ in length, the shorter one repeats its last entry: texts A, B with
// fields F1, F2, F3 give A/F1, B/F2 and B/F3. Without a container, or with both lists empty, the
// rectangle is empty and lies at aTopleft.
QRectF TPmxDesignBoardModel::addMultipleDrawItemText(TPmxDIText *aDrawItemTemplate, const QPointF &aTopleft,
                                                     const QStringList &aTextArray,
                                                     const QStringList &aDatenfeld1Array) {
    double right = aTopleft.x();
    double bottom = aTopleft.y();
    if (!fPmxContainer) return QRectF(aTopleft, aTopleft);
    const qsizetype n = std::max(aTextArray.size(), aDatenfeld1Array.size());
    // Needs a list with at least one entry, which is why both uses below test for an empty list
    // first.
    auto pick = [](const QStringList &list, qsizetype i) { return list[std::min(i, list.size() - 1)]; };
    EditItems([&] {
        OnCacheCanvas([&](TCanvas &canvas) {
            for (qsizetype i = 0; i < n; ++i) {
                auto created = std::make_unique<TPmxDIText>();
                TPmxDIText *item = created.get();
                // The template is copied before the name and position are set, so neither of these
                // comes from it.
                if (aDrawItemTemplate) item->Assign(aDrawItemTemplate);
                fPmxContainer->AddDrawItemX(std::move(created),
                                            fPmxContainer->GetNextFreeDrawItemName(QStringLiteral("Text")));
                item->Left().SetSimpleValue(aTopleft.x());
                item->Top().SetSimpleValue(bottom);
                // An empty list leaves this content as it came from the template.
                if (!aTextArray.isEmpty()) item->Settext(pick(aTextArray, i));
                if (!aDatenfeld1Array.isEmpty()) item->SetDatenfeld1(pick(aDatenfeld1Array, i));
                // Measured once, so that its size follows its content.
                item->RefreshSizeFromContent(canvas);
                // The lower edge reached so far is the next item's top: from 1.0, heights of 0.4
                // and 0.5 put the second item at 1.4 and end at 1.9. Taking the maximum keeps the
                // stack from ever moving upwards.
                bottom = std::max(bottom, item->Bottom().SimpleValue());
                right = std::max(right, item->Right().SimpleValue());
            }
        });
    });
    return QRectF(QPointF(aTopleft.x(), aTopleft.y()), QPointF(right, bottom));
}

// Makes one text item of each clipboard line, one below the other from the top-left origin, and
// selects them all afterwards.
void TPmxDesignBoardModel::AblageTextAlsTextelementEinfuegen() {
    if (!fPmxContainer) return;
    TStringList lines;
    StringsFromClipboard(lines);
    InRefreshBracketWhenAsked([&] {
        TStringList names;
        const auto add = [&] {
            double y = 0;
            for (int i = 0; i < lines.Count(); ++i) {
                auto created = std::make_unique<TPmxDIText>();
                TPmxDIText *item = created.get();
                item->Left().SetSimpleValue(0);
                item->Top().SetSimpleValue(y);
                item->Settext(lines[i]);
                const QString name = fPmxContainer->GetNextFreeDrawItemName(item->Name());
                // The names are collected as the container returns them, because the selection
                // below goes by name.
                names.Add(fPmxContainer->AddDrawItemX(std::move(created), name));
                y = item->Top().SimpleValue() + item->Height().SimpleValue();
            }
        };
        // Without any lines no edit is made, but the selection is still set, to an empty list of
        // names.
        if (lines.Count() > 0) EditItems(add);
        SelectDrawItems(names);
    });
}

void TPmxDesignBoardModel::AblageBitmapEinfuegen() {
    if (!fPmxContainer) return;
    // The clipboard may hold no picture. In that case the method ends before an item is created.
    const QImage image = ImageFromClipboard();
    if (image.isNull()) return;
    auto created = std::make_unique<TPmxDIBitmap>();
    TPmxDIBitmap *item = created.get();
    item->Left().SetSimpleValue(0);
    item->Top().SetSimpleValue(0);
    item->OwnBitmap().SetImage(image);
    // The clipboard's pixels at 96 pixels per inch.
    item->Width().SetSimpleValue(image.width() / 96.0 * 2.54);
    // A picture 192 pixels high becomes 192 / 96 x 2.54 = 5.08 cm.
    item->Height().SetSimpleValue(image.height() / 96.0 * 2.54);
    EditItems([&] {
        const QString name =
            fPmxContainer->AddDrawItemX(std::move(created), fPmxContainer->GetNextFreeDrawItemName(item->Name()));
        // Selects the new picture by the name that AddDrawItemX returned.
        SelectDrawItem(name, true, false, false);
    });
}

void TPmxDesignBoardModel::CopyFromContainer(TPmxContainer &aPmxContainer) {
    if (!fPmxContainer) return;
    EditItems([&] {
        TStringList names;
        // The container fills in the names of the copies, and these become the new selection.
        fPmxContainer->CopyItemsFromContainer(aPmxContainer, &names);
        SelectDrawItems(names);
    });
}

void TPmxDesignBoardModel::CopySelectedDrawitemsToContainer(TPmxContainer &aPmxContainer) {
    // This board's own container does not change, so no edit is opened. The items go over in the
    // order of the item list, and the names of the copies are not asked for.
    aPmxContainer.CopyItems(SelectedDrawItemsOrderByItemList(), nullptr);
}

// ---------------------------------------------------------------- deleting

void TPmxDesignBoardModel::ItemsDeleted() {
    // Everything that could still point to a deleted item is cleared before the first notice goes
    // out, so that a listener does not come across one. The empty name then reports that no item
    // is selected.
    Selection().Clear();
    fFirstSelectedDrawitem.Clear();
    ClearItemsAtMousePos();
    NotifyDrawItemNamesChanged();
    DrawItemSelected(QString());
    NotifyDrawItemFieldNamesChanged();
    RefreshCacheBmp();
}

void TPmxDesignBoardModel::DeleteSelectedItems() {
    // The loop needs a list of its own, since the selection is emptied as part of the same edit.
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty() || !fPmxContainer) return;
    EditItems([&] {
        for (TPmxDrawItem *item : items) fPmxContainer->DeleteDrawItem(item);
        ItemsDeleted();
    });
}

void TPmxDesignBoardModel::DeleteAllItems() {
    // With nothing to delete, the selection and the displays are still reset, but no edit is made.
    if (!fPmxContainer || fPmxContainer->DrawItemCount() == 0) return ItemsDeleted();
    EditItems([&] {
        fPmxContainer->Clear();
        ItemsDeleted();
    });
}

// ---------------------------------------------------------------- names

template <class F> void TPmxDesignBoardModel::RenameSelectedItems(F aNewName) {
    // Shared course of the rename commands: aNewName is asked for each selected item, and an empty
    // answer leaves that item's name as it is.
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty() || !fPmxContainer) return;
    EditItems([&] {
        // Renaming goes through the container, so that every reference by name follows.
        for (TPmxDrawItem *item : items) {
            const QString name = aNewName(item);
            if (!name.isEmpty()) fPmxContainer->ChangeDrawItemName(item->Name(), name);
        }
        // The selection holds the items themselves: it stands under the new names as it is.
        RefreshPositionAnchorData(false);
        // The drag frames and the name lists are brought up to date once, after all items have
        // been renamed.
        ShowDragFrames();
        NotifyDrawItemNamesChanged();
    });
}

// Every selected item is given the same wish, so an empty aName renames nothing.
void TPmxDesignBoardModel::SetItemNames(const QString &aName) {
    RenameSelectedItems([&](TPmxDrawItem *) { return aName; });
}

// The previous selection is replaced, and all items stay selected afterwards.
void TPmxDesignBoardModel::SetAllItemNames(const QString &aName) {
    SelectAllDrawItems();
    SetItemNames(aName);
}

void TPmxDesignBoardModel::AddToItemNames(const QString &aName) {
    // The check has to come first, because the next line reads the first entry of the selection.
    if (Selection().IsEmpty()) return;
    fFirstSelectedDrawitem = TPmxItemRef(Selection().At(0));
    // The suffix goes after each item's own name: Text1 with _a becomes Text1_a.
    RenameSelectedItems([&](TPmxDrawItem *item) { return item->Name() + aName; });
}

// Only object groups take a new name here. For any other item the function returns an empty
// string, which means no change.
void TPmxDesignBoardModel::SetNamesToObjectname() {
    RenameSelectedItems([](TPmxDrawItem *item) {
        const auto *group = jx_cast<TPmxDIObjektGruppe>(item);
        return group ? group->ObjektGruppeName() : QString();
    });
}

// ---------------------------------------------------------------- z-order

template <class F> void TPmxDesignBoardModel::MoveInZOrder(const QString &aName, F aMove) {
    // aMove is a pointer to one of the container's four z-order methods, so the named variants
    // below differ only in the method they pass.
    if (!fPmxContainer) return;
    EditItems([&] { (fPmxContainer->*aMove)(aName); });
}

void TPmxDesignBoardModel::DrawItemToFrontMost(const QString &aName) {
    MoveInZOrder(aName, &TPmxContainer::DrawItemToFrontMost);
}

void TPmxDesignBoardModel::DrawItemToBackMost(const QString &aName) {
    MoveInZOrder(aName, &TPmxContainer::DrawItemToBackMost);
}

void TPmxDesignBoardModel::DrawItemToFrontStep(const QString &aName) {
    MoveInZOrder(aName, &TPmxContainer::DrawItemToFrontStep);
}

void TPmxDesignBoardModel::DrawItemToBackStep(const QString &aName) {
    MoveInZOrder(aName, &TPmxContainer::DrawItemToBackStep);
}

// The moves of several items are one edit: the container's record is written
// before and after all of them.
void TPmxDesignBoardModel::DrawItemAllToFrontMost() {
    if (!fPmxContainer) return;
    // Runs from the lowest item to the highest, each going to the very front, so the selected
    // items keep their order. A B C D with A and C selected becomes B C D A and then B D A C.
    const QList<TPmxDrawItem *> items = SelectedDrawItemsOrderByItemList();
    EditItems([&] {
        for (TPmxDrawItem *item : items) fPmxContainer->DrawItemToFrontMost(item->Name());
    });
}

void TPmxDesignBoardModel::DrawItemAllToBackMost() {
    if (!fPmxContainer) return;
    const QList<TPmxDrawItem *> items = SelectedDrawItemsOrderByItemList();
    EditItems([&] {
        // Runs backwards for the same reason: A B C D with B and D selected becomes D A B C and
        // then B D A C.
        for (qsizetype i = items.size() - 1; i >= 0; --i) fPmxContainer->DrawItemToBackMost(items[i]->Name());
    });
}

void TPmxDesignBoardModel::DrawItemAllToFrontStep() {
    if (!fPmxContainer) return;
    // The order as it was: of a run of selected items only the highest moves.
    const QList<TPmxDrawItem *> order = ContainerItems();
    EditItems([&] {
        // In A B C D with B and C selected, only C has an unselected neighbour above it and moves.
        // The loop stops one short of the end, so that j + 1 exists and the frontmost item stays
        // put.
        for (qsizetype j = 0; j + 1 < order.size(); ++j)
            if (IsSelected(order[j]) && !IsSelected(order[j + 1])) fPmxContainer->DrawItemToFrontStep(order[j]->Name());
    });
}

void TPmxDesignBoardModel::DrawItemAllToBackStep() {
    if (!fPmxContainer) return;
    const QList<TPmxDrawItem *> order = ContainerItems();
    EditItems([&] {
        // The mirror image: the loop runs down from the top, and only the lowest of a run moves.
        // It ends at 1, so that j - 1 exists and the rearmost item stays put.
        for (qsizetype j = order.size() - 1; j >= 1; --j)
            if (IsSelected(order[j]) && !IsSelected(order[j - 1])) fPmxContainer->DrawItemToBackStep(order[j]->Name());
    });
}

// ---------------------------------------------------------------- fixing and scaling

void TPmxDesignBoardModel::FixUnfixSelectedItems(bool aFixItems) {
    // Fixing also affects centring, since ItemToAjust prefers a fixed item as the reference.
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    EditItems([&] {
        for (TPmxDrawItem *item : items) item->SetFixedOnDesignboard(aFixItems);
    });
}

void TPmxDesignBoardModel::FixDrawItems(bool AlleItems, bool afixed) {
    // AlleItems chooses between the whole container and the selection. An empty list makes no
    // edit.
    const QList<TPmxDrawItem *> items = AlleItems ? ContainerItems() : Selection().Items();
    if (!items.isEmpty())
        EditItems([&] {
            for (TPmxDrawItem *item : items) item->SetFixedOnDesignboard(afixed);
        });
}

void TPmxDesignBoardModel::DoScaleBySelectedItems(double Value) {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    // About the true top-left corner of the selection, wherever it lies.
    double x0 = std::numeric_limits<double>::infinity();
    // The corner is worked out before any item is scaled, and all of them get the same one. Left
    // edges of 2 and 5 give x0 = 2 for both.
    double y0 = std::numeric_limits<double>::infinity();
    for (TPmxDrawItem *item : items) {
        x0 = std::min(x0, item->Left().SimpleValue());
        y0 = std::min(y0, item->Top().SimpleValue());
    }
    EditItems([&] {
        for (TPmxDrawItem *item : items) item->DoScaleBy(x0, y0, Value);
    });
}

void TPmxDesignBoardModel::DoScaleHextheightBySelectedItems(double Value) {
    // The field is addressed by its language text, so reading and writing have to use the same
    // string.
    const QString field = TPmxDrawItem::LanguageText(jxLng_cPmxDiTextHeight);
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    EditItems([&] {
        // The value is a factor, not a new height: 0.4 with a factor of 1.5 becomes 0.6.
        for (TPmxDrawItem *item : items) item->SetFloatField(field, Value * item->GetFloatField(field));
    });
}

// Works on whatever list the caller passes. The overload below passes the selection, and the
// stretch methods are built the same way.
void TPmxDesignBoardModel::ChangeTextspacing(const QList<TPmxDrawItem *> &aDrawItems, double aValue) {
    if (fPmxContainer && !aDrawItems.isEmpty())
        EditItems([&] { fPmxContainer->ChangeTextspacing(aDrawItems, aValue); });
}

void TPmxDesignBoardModel::ChangeTextspacing(double aValue) { ChangeTextspacing(Selection().Items(), aValue); }

void TPmxDesignBoardModel::ChangeTextStretch(const QList<TPmxDrawItem *> &aDrawItems, double aValue) {
    if (fPmxContainer && !aDrawItems.isEmpty())
        EditItems([&] { fPmxContainer->ChangeTextStretch(aDrawItems, aValue); });
}

void TPmxDesignBoardModel::ChangeTextStretch(double aValue) { ChangeTextStretch(Selection().Items(), aValue); }

// ---------------------------------------------------------------- content of all items

void TPmxDesignBoardModel::FillEmptyText() {
    // Looks at every item of the container, selected or not, but fills only text items whose text
    // is empty.
    EditItems([&] {
        for (TPmxDrawItem *item : ContainerItems())
            if (auto *text = jx_cast<TPmxDIText>(item); text && text->Gettext().isEmpty())
                text->Settext(QStringLiteral("??"));
    });
}

void TPmxDesignBoardModel::FillEmptyStringsTemp() {
    EditItems([&] {
        for (TPmxDrawItem *item : ContainerItems()) {
            // Covers strings items too: one without any lines gets a single line.
            if (auto *text = jx_cast<TPmxDIText>(item)) text->FillEmptyString(QStringLiteral("??"));
            else if (auto *strings = jx_cast<TPmxDIStrings>(item); strings && strings->Lines().IsEmpty())
                strings->Lines().Add(QStringLiteral("Zeile 1"));
        }
    });
}

TStringList TPmxDesignBoardModel::AvailableFonts() const {
    TStringList fonts;
    // The list is sorted and free of duplicates before the fonts go in, as its users look names up
    // with Find. Without a container it stays empty.
    fonts.SetSorted(true);
    fonts.SetDuplicates(TDuplicates::dupIgnore);
    if (fPmxContainer) fonts.AddStrings(fPmxContainer->AllFonts);
    return fonts;
}

QList<TPmxDrawItem *> TPmxDesignBoardModel::ItemsWithUnavailableFont(const TStringList &aFonts) const {
    QList<TPmxDrawItem *> items;
    int index = 0;
    for (TPmxDrawItem *item : ContainerItems()) {
        // Only text and strings items are asked for a font, and other kinds are skipped. An item
        // with an empty font name is not reported.
        QString font;
        if (auto *text = jx_cast<TPmxDIText>(item)) font = text->GetFontName();
        else if (auto *strings = jx_cast<TPmxDIStrings>(item)) font = strings->GetFontName();
        else continue;
        if (!font.isEmpty() && !aFonts.Find(font, index)) items.append(item);
    }
    return items;
}

void TPmxDesignBoardModel::NichtVerfuegbareSchriftErsetzen() {
    const TStringList fonts = AvailableFonts();
    int index = 0;
    // The replacement font has to be available itself, so it is checked before any item is
    // changed. The switch to Arial stays in fStandardFont after the call.
    if (!fonts.Find(fStandardFont, index)) fStandardFont = QStringLiteral("Arial");
    EditItems([&] {
        for (TPmxDrawItem *item : ItemsWithUnavailableFont(fonts)) {
            if (auto *text = jx_cast<TPmxDIText>(item)) text->SetFontName(fStandardFont);
            else if (auto *strings = jx_cast<TPmxDIStrings>(item)) strings->SetFontName(fStandardFont);
        }
    });
}

void TPmxDesignBoardModel::NichtVerfuegbareSchriftMarkieren() {
    // Only selects the items concerned and changes none of them, so no edit is opened.
    TStringList names;
    for (TPmxDrawItem *item : ItemsWithUnavailableFont(AvailableFonts())) names.Add(item->Name());
    InRefreshBracket([&] { SelectDrawItems(names); });
}

void TPmxDesignBoardModel::CleardataInAllDataItems() {
    EditItems([&] {
        for (TPmxDrawItem *item : ContainerItems()) item->clearDatenfeldData();
    });
}

void TPmxDesignBoardModel::SetDatenfeldPlusSuffixInAllDataItems(const QString &Suffix) {
    const QString field = TPmxDrawItem::LanguageText(jxLng_cPmxDiText);
    EditItems([&] {
        // Each item's text becomes its own name with the suffix: an item named Preis with the
        // suffix _x shows Preis_x.
        for (TPmxDrawItem *item : ContainerItems()) item->SetStringField(field, item->Name() + Suffix);
    });
}

void TPmxDesignBoardModel::ChangeStringFieldDataInAllItems(const QString &aFieldName, const QString &OldValue,
                                                           const QString &NewValue) {
    // The field's type is tested first, so only string fields are read and compared. The old value
    // has to match as a whole, not as a part of the text.
    EditItems([&] {
        for (TPmxDrawItem *item : ContainerItems())
            if (item->GetFieldNameType(aFieldName) == FtString &&
                SameTextAscii(item->GetStringField(aFieldName), OldValue))
                item->SetStringField(aFieldName, NewValue);
    });
}

void TPmxDesignBoardModel::AssignDPIToAllBitmaps(int adpi) {
    // A resolution of zero or less is ignored, and no edit is made.
    if (adpi <= 0) return;
    EditItems([&] {
        for (TPmxDrawItem *item : ContainerItems())
            if (auto *bitmap = jx_cast<TPmxDIBitmap>(item)) bitmap->SetDPI(adpi);
    });
}
