/*
 * Keeps the texts in the designer's drawing containers (pages, object groups, page templates) up
 * to date and manages the lists of groups and templates. RefreshDisplay collects the containers
 * shown, and RefreshDerivedTexts then runs page variables, data fields, price items and the data
 * fields again over them, using an index of just the items that can change. Containers reach the
 * document through the root object, which the container list hands to the designer containers it
 * adds or reads. Object groups lead from one container into another, so the refreshes that follow
 * them carry busy flags against loops.
 */
#include "designer/containers.h"

#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/picturelist.h"
#include "designer/pricesettings.h"
#include "designer/subjects.h"
#include "designer/variables.h"

#include "Pmx/classregistry.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/filer.h"
#include "Pmx/pictureitems.h"
#include "Pmx/textitem.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <functional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcVskDesigner, "vsk.designer")

namespace {
const QString kContainer = QStringLiteral("TCustomVsk6DesiPmxContainer");
const QString kVskDataClass = QStringLiteral("TPmxDIVSKData");

// ---- helpers

// The container an object-group item shows, nullptr when none.
TPmxContainer *GroupContainer(TPmxDrawItem *aItem) {
    auto *gruppe = jx_cast<TPmxDIObjektGruppe>(aItem);
    return gruppe ? gruppe->PmxContainer() : nullptr;
}

TCustomVsk6DesiPmxContainer *DesiGroupContainer(TPmxDrawItem *aItem) {
    return jx_cast<TCustomVsk6DesiPmxContainer>(GroupContainer(aItem));
}

// What the refreshes look for in an item's class (bits).
enum TItemKind : unsigned { kPlainItem = 0, kPriceListItem = 1, kGroupItem = 2 };

// The kind of the item's class. A failing cross-cast searches the item's
// whole class tree, so each class is looked at once.
unsigned KindOf(const TPmxDrawItem &aItem) {
    // The classes seen so far are kept per thread, so no lock is needed. The key is the address of
    // the type_info; a class with two such objects would merely be entered twice with the same
    // kind.
    thread_local std::vector<std::pair<const std::type_info *, unsigned>> known;
    const std::type_info *type = &typeid(aItem);
    for (const auto &[knownType, kind] : known)
        if (knownType == type) return kind;
    // The kinds are bits and can combine: an item that is both a price-list item and a group gets
    // 1 | 2 = 3.
    const unsigned kind = (dynamic_cast<const TVsk6DesiVskItem *>(&aItem) ? kPriceListItem : kPlainItem) |
                          (aItem.Is<TPmxDIObjektGruppe>() ? kGroupItem : kPlainItem);
    known.emplace_back(type, kind);
    return kind;
}

// The price-list side of an item, nullptr for the plain drawing items that
// fill most pages.
TVsk6DesiVskItem *VskItem(TPmxDrawItem *aItem) {
    // The bit is tested first, so the dynamic_cast runs only for classes where it is known to
    // succeed. A null item gives nullptr.
    return aItem && (KindOf(*aItem) & kPriceListItem) ? dynamic_cast<TVsk6DesiVskItem *>(aItem) : nullptr;
}

// The items a step walks: those aGathered holds of the container, else all
// of them (kept in aAll).
std::span<TPmxDrawItem *const> StepItems(const TPmxContainer &aContainer, const TVsk6DerivingItems *aGathered,
                                         TPmxDrawItemSimpleList &aAll) {
    // A container that was not gathered has no range, and the walk then falls back to its full
    // list.
    if (aGathered)
        if (const std::span<TPmxDrawItem *const> *items = aGathered->Of(aContainer)) return *items;
    // The span returned points into aAll, so the caller has to keep that list alive for the whole
    // walk.
    aAll = aContainer.Itemlist();
    return {aAll.constData(), size_t(aAll.size())};
}

// Whether a step of RefreshDerivedTexts may change the item or reach through
// it (TVsk6DerivingItems).
bool DerivesText(TPmxDrawItem *aItem) {
    // This test has to cover whatever the gathered steps act on: price-list items, groups as the
    // way into their containers, and items with a data field. An item it rejects is not seen by
    // those steps, so a new step that touches other items needs a wider test here.
    return KindOf(*aItem) != kPlainItem || !aItem->Datenfeld1().isEmpty();
}

// Runs the step for every item of the container (StepItems); an error is
// logged under the container's name (once per text in aLogged), and the next
// item goes on.
template <class F>
void EachItemLogged(TPmxContainer &aContainer, const TVsk6DerivingItems *aGathered, const char *aStep,
                    QSet<QString> &aLogged, F aItemStep) {
    TPmxDrawItemSimpleList all;
    for (TPmxDrawItem *item : StepItems(aContainer, aGathered, all)) {
        try {
            aItemStep(item);
        } catch (...) {
            LogCaughtException(lcVskDesigner(),
                               kContainer + QLatin1Char('.') + QLatin1String(aStep) + QLatin1Char(' ') +
                                   aContainer.ContainerName(),
                               &aLogged);
        }
    }
}

// The designer containers of ShownContainers, in its order.
std::vector<TCustomVsk6DesiPmxContainer *> ShownDesignerContainers(TCustomVsk6DesiPmxContainer &aContainer) {
    std::vector<TCustomVsk6DesiPmxContainer *> shown;
    for (TPmxContainer *container : ShownContainers(aContainer))
        if (auto *desi = jx_cast<TCustomVsk6DesiPmxContainer>(container)) shown.push_back(desi);
    return shown;
}

// Page-variable items of the container take the page variables; object groups
// are followed only with aTiefer (designer containers then apply the whole
// operation themselves, others this step for their own items).
void ApplyPageVariablesToItems(TPmxContainer &aContainer, TVsk6DesignerSeitenVariablenObject &aSeitenVariablen,
                               bool aTiefer, const TVsk6DerivingItems *aGathered) {
    TPmxDrawItemSimpleList all;
    for (TPmxDrawItem *item : StepItems(aContainer, aGathered, all)) {
        // A price-list item takes the variables itself and is then done; just the other items are
        // looked at as groups.
        if (auto *vsk = VskItem(item)) {
            vsk->SeitenVariablenAktualisieren(aSeitenVariablen);
            continue;
        }
        if (!aTiefer) continue;
        TPmxContainer *gruppe = GroupContainer(item);
        // A designer group goes through its own method, which also takes over the hidden items and
        // holds the busy flag. Any other container has no such flag, so it is entered with aTiefer
        // false: its own items are served, its groups are not followed, and the recursion ends
        // there.
        if (auto *desi = jx_cast<TCustomVsk6DesiPmxContainer>(gruppe))
            desi->SeitenVariablenAktualisieren(&aSeitenVariablen, aGathered);
        else if (gruppe)
            ApplyPageVariablesToItems(*gruppe, aSeitenVariablen, false, aGathered);
    }
}
} // namespace

// ------------------------------------------------------------ TVsk6DerivingItems

TVsk6DerivingItems::TVsk6DerivingItems(const std::vector<TCustomVsk6DesiPmxContainer *> &aContainers) {
    constexpr int kPrefetchAhead = 8;
    // The items of each container form one run in fItems. The first pass only notes where the runs
    // end, because fItems may move in memory while it grows; the spans are cut once it is
    // complete. With 3 items from the first container and 2 from the second, ends holds 3 and 5,
    // and the spans start at 0 and 3 with lengths 3 and 2.
    std::vector<size_t> ends;
    ends.reserve(aContainers.size());
    for (TCustomVsk6DesiPmxContainer *container : aContainers) {
        const int count = container->DrawItemCount();
        for (int i = 0; i < count; ++i) {
            // the items lie apart in memory: the next ones are fetched while this one is looked at
            if (i + kPrefetchAhead < count) __builtin_prefetch(container->DrawItemByIndex(i + kPrefetchAhead));
            if (TPmxDrawItem *item = container->DrawItemByIndex(i); DerivesText(item)) fItems.push_back(item);
        }
        // A container without matching items gets an end too, and so an empty range instead of
        // none. RefreshDerivedTexts depends on this when it dereferences the result of Of.
        ends.push_back(fItems.size());
    }
    fRanges.reserve(aContainers.size());
    const std::span<TPmxDrawItem *const> all(fItems);
    for (size_t c = 0, begin = 0; c < aContainers.size(); begin = ends[c++])
        fRanges.push_back({aContainers[c], all.subspan(begin, ends[c] - begin)});
    // Sorted by address for the binary search in Of, which must use the same order. std::less
    // orders unrelated pointers consistently, which a plain < does not guarantee.
    std::sort(fRanges.begin(), fRanges.end(), [](const TRange &a, const TRange &b) {
        return std::less<const TPmxContainer *>()(a.Container, b.Container);
    });
}

// nullptr means that the container was not gathered, which is not the same as an empty range:
// StepItems then walks all items. The pointer returned leads into fRanges and lives no longer than
// this object.
const std::span<TPmxDrawItem *const> *TVsk6DerivingItems::Of(const TPmxContainer &aContainer) const {
    const auto range = std::lower_bound(fRanges.begin(), fRanges.end(), &aContainer,
                                        [](const TRange &r, const TPmxContainer *c) {
                                            return std::less<const TPmxContainer *>()(r.Container, c);
                                        });
    // lower_bound may stop at the next higher address, so the hit still has to be compared with
    // the container asked for.
    return range != fRanges.end() && range->Container == &aContainer ? &range->Items : nullptr;
}

// ------------------------------------------------------------ TCustomVsk6DesiPmxContainer

void TCustomVsk6DesiPmxContainer::SetRootObject(TVsk6DesignerBaseObject *value) {
    fRootObject = value;
    // The root object and the picture list are switched before the items are told, so
    // DocumentChanged runs with the container already on the new document. A null value detaches
    // the container from both.
    SetPictureList(value ? value->PictureListe() : nullptr);
    for (TPmxDrawItem *item : Itemlist())
        if (auto *vsk = VskItem(item)) vsk->DocumentChanged(value);
}

QString TCustomVsk6DesiPmxContainer::AddDrawItemX(std::unique_ptr<TPmxDrawItem> aPmxDrawItem,
                                                  const QString &ItemName) {
    // The plain pointer is taken before the move, since aPmxDrawItem is empty afterwards. The item
    // is refreshed only after the base class has added it.
    TPmxDrawItem *item = aPmxDrawItem.get();
    const QString used = TPmxContainer::AddDrawItemX(std::move(aPmxDrawItem), ItemName);
    VSKElementAktualisieren(item);
    return used;
}

// A group passes the price-hiding flag on to its container, whose setter refreshes that
// container's items in turn, so the call works its way down through nested groups.
void TCustomVsk6DesiPmxContainer::VSKElementAktualisieren(TPmxDrawItem *aItem) {
    if (auto *vsk = VskItem(aItem))
        vsk->VSKElementAktualisieren(*this);
    else if (TCustomVsk6DesiPmxContainer *gruppe = DesiGroupContainer(aItem))
        gruppe->SetVSKPreisdatenAusblenden(fVSKPreisdatenAusblenden);
}

void TCustomVsk6DesiPmxContainer::RefreshDisplay() {
    std::vector<TVsk6DesiSeite *> page;
    TVsk6ShownAsXX asXX{.Prices = fVSKTextMitXXFuellen};
    // Only a page brings page variables. For another container the page list stays empty, so that
    // step is left out and PageVariables keeps its default.
    if (auto *seite = jx_cast<TVsk6DesiSeite>(this)) {
        page.push_back(seite);
        asXX.PageVariables = seite->SeitenVariablen().TextDataMitXXAnzeigen();
    }
    RefreshDerivedTexts(ShownDesignerContainers(*this), page, asXX);
}

// Writes the value of the variable named by the data field into a text item. Without a document
// there is nowhere to look the variable up, and without a data field the text is the item's own;
// in both cases it stays as it is.
void TCustomVsk6DesiPmxContainer::RefreshDataField(TPmxDrawItem *aItem) {
    if (!fRootObject || !aItem || aItem->Datenfeld1().isEmpty()) return;
    if (auto *text = jx_cast<TPmxDIText>(aItem))
        text->SetText(fRootObject->VariablenListe()->WertByIdOderEvskVariable(text->Datenfeld1()));
}

void TCustomVsk6DesiPmxContainer::RefreshOwnDataFields(QSet<QString> &aLogged, const TVsk6DerivingItems *aGathered) {
    if (!fRootObject) return;
    EachItemLogged(*this, aGathered, "RefreshOwnDataFields", aLogged,
                   [&](TPmxDrawItem *aItem) { RefreshDataField(aItem); });
}

void TCustomVsk6DesiPmxContainer::RefreshOwnPriceItems(QSet<QString> &aLogged, const TVsk6DerivingItems *aGathered) {
    // The separator setting comes from the document's price settings and is applied before the
    // first item is refreshed.
    if (fRootObject) SetKommaSeparatorKommaStattPunkt(fRootObject->EvskPreset()->KommaSeparatorKommaStattPunkt());
    EachItemLogged(*this, aGathered, "RefreshOwnPriceItems", aLogged, [&](TPmxDrawItem *aItem) {
        if (auto *vsk = VskItem(aItem)) vsk->VSKElementAktualisieren(*this);
    });
}

void RefreshDerivedTexts(const std::vector<TCustomVsk6DesiPmxContainer *> &aContainers,
                         const std::vector<TVsk6DesiSeite *> &aPages, const TVsk6ShownAsXX &aShownAsXX) {
    // Built once and used by all the steps below, so the full item lists are walked a single time.
    // It holds plain item pointers, so items must not be deleted while the steps run.
    const TVsk6DerivingItems gathered(aContainers);
    // Each of these containers was gathered just above, so Of returns a range here, though perhaps
    // an empty one. The XX display is set before the refresh steps so that they already find it.
    for (TCustomVsk6DesiPmxContainer *container : aContainers)
        for (TPmxDrawItem *item : *gathered.Of(*container))
            if (TVsk6DesiVskItem *vsk = VskItem(item)) vsk->SetShownAsXX(aShownAsXX);
    for (TVsk6DesiSeite *page : aPages) page->SeitenVariablenAktualisierenLokal(&gathered);
    // One set serves all containers and all three runs, so an error that recurs with the same text
    // is logged once for the whole refresh.
    QSet<QString> logged;
    // Each step finishes for all containers before the next begins, so a price item finds the data
    // fields refreshed in the other containers as well. The data fields run once more at the end,
    // so that their texts reflect the state after the price refresh.
    for (TCustomVsk6DesiPmxContainer *container : aContainers) container->RefreshOwnDataFields(logged, &gathered);
    for (TCustomVsk6DesiPmxContainer *container : aContainers) container->RefreshOwnPriceItems(logged, &gathered);
    for (TCustomVsk6DesiPmxContainer *container : aContainers) container->RefreshOwnDataFields(logged, &gathered);
}

void TCustomVsk6DesiPmxContainer::VSKElementeAktualisieren() {
    // A group can lead back to this container by way of SetVSKPreisdatenAusblenden; the second
    // entry then ends here. The rollback resets the flag even when an item throws.
    if (fBusy.vsk) return;
    const QScopedValueRollback<bool> busy(fBusy.vsk, true);
    if (fRootObject) SetKommaSeparatorKommaStattPunkt(fRootObject->EvskPreset()->KommaSeparatorKommaStattPunkt());
    // Unlike RefreshOwnPriceItems, this follows groups and catches nothing: an exception from one
    // item ends the loop and reaches the caller.
    for (TPmxDrawItem *item : Itemlist()) VSKElementAktualisieren(item);
}

// Refreshes even when the value has not changed, because VSKElementAktualisieren uses this call to
// carry the refresh into a group.
void TCustomVsk6DesiPmxContainer::SetVSKPreisdatenAusblenden(bool value) {
    fVSKPreisdatenAusblenden = value;
    VSKElementeAktualisieren();
}

// Refreshes the data fields alone. No gathered items are passed, so each container walks its whole
// item list.
void TCustomVsk6DesiPmxContainer::Datenfeld1Aktualisieren() {
    QSet<QString> logged;
    for (TCustomVsk6DesiPmxContainer *container : ShownDesignerContainers(*this))
        container->RefreshOwnDataFields(logged);
}

void TCustomVsk6DesiPmxContainer::SeitenVariablenAktualisieren(
    TVsk6DesignerSeitenVariablenObject *aVsk6DesignerSeitenVariablenObject, const TVsk6DerivingItems *aGathered) {
    // The texts for the error are built only when something is missing. The order of the checks
    // matters, as the second one reaches through the pointer the first has tested.
    if (!aVsk6DesignerSeitenVariablenObject || !aVsk6DesignerSeitenVariablenObject->AusgeblendeteItems()) {
        const QString where = kContainer + QStringLiteral(".SeitenVariablenAktualisieren");
        CheckNotNil(aVsk6DesignerSeitenVariablenObject, where, QStringLiteral("aVsk6DesignerSeitenVariablenObject"));
        CheckNotNil(aVsk6DesignerSeitenVariablenObject->AusgeblendeteItems(), where,
                    QStringLiteral("aVsk6DesignerSeitenVariablenObject.AusgeblendeteItems"));
    }
    // Ends the loop when nested groups lead back to a container that is still taking its page
    // variables.
    if (fBusy.seitenvariablen) return;
    const QScopedValueRollback<bool> busy(fBusy.seitenvariablen, true);
    // The hidden items are taken over first, so the container already has the new list when its
    // items and groups get the variables.
    AusgeblendeteItems().Assign(*aVsk6DesignerSeitenVariablenObject->AusgeblendeteItems());
    ApplyPageVariablesToItems(*this, *aVsk6DesignerSeitenVariablenObject, true, aGathered);
}

void TCustomVsk6DesiPmxContainer::FillFarbnamen(TStringList &aStrings, bool aAddEmptyLine) {
    aStrings.BeginUpdate();
    // BeginUpdate needs its EndUpdate on the error path too, so the update is closed there before
    // the exception goes on.
    try {
        aStrings.Clear();
        if (fRootObject) fRootObject->Farbenliste()->AlleFarbnamenToStrings(aStrings);
        // AlleFarbnamenToStrings clears the strings it is given, so the empty line can only be
        // added after it.
        if (aAddEmptyLine) aStrings.Add(QString());
    } catch (...) {
        aStrings.EndUpdate();
        throw;
    }
    aStrings.EndUpdate();
}

TColor TCustomVsk6DesiPmxContainer::ColorRGBFromFarbname(const QString &aFarbname) {
    return fRootObject ? static_cast<TColor>(fRootObject->Farbenliste()->ColorFromFarbname(aFarbname)) : TColor(0);
}

// Looks just at the groups placed directly in this container; a group inside another group is not
// searched for. Names are compared without regard to case.
bool TCustomVsk6DesiPmxContainer::ContainsObjectgruppeByName(const QString &aObjectgruppenName) const {
    for (TPmxDrawItem *item : Itemlist())
        if (auto *gruppe = jx_cast<TPmxDIObjektGruppe>(item);
            gruppe && SameTextAscii(gruppe->ObjektGruppeName(), aObjectgruppenName))
            return true;
    return false;
}

void TCustomVsk6DesiPmxContainer::ReplaceTextItemsWithVskItems(QList<TPmxDrawItem *> &aDrawItemList) {
    // Runs from the end, so removing an entry does not move those still to be visited. A replaced
    // text item has been deleted by then, so its pointer has to leave the list.
    for (qsizetype i = aDrawItemList.size() - 1; i >= 0; --i)
        if (auto *text = jx_cast<TPmxDIText>(aDrawItemList[i]); text && ReplaceTextItemWithVskItem(text))
            aDrawItemList.removeAt(i);
}

bool TCustomVsk6DesiPmxContainer::ReplaceTextItemWithVskItem(TPmxDIText *aPmxDiText) {
    // The class has to be TPmxDIText itself. A derived item, such as one that is already a price
    // item, is also a text item but is left alone. The item must also lie in this container,
    // because it is deleted from it below.
    if (!aPmxDiText || !SameTextAscii(aPmxDiText->ClassName(), TPmxDIText::StaticClass().Name()) ||
        IndexOfDrawItem(aPmxDiText) < 0)
        return false;
    // The new item is created before the old one is touched, so a class that is not registered
    // raises the error with the text item still in place.
    std::unique_ptr<TPersistent> created = CreateRegisteredObject(kVskDataClass);
    if (!created || !created->Is<TPmxDIText>())
        RaiseJxError(kContainer + QStringLiteral(".ReplaceTextItemWithVskItem"),
                     QStringLiteral("Die Klasse ") + kVskDataClass + QStringLiteral(" ist nicht registriert."));
    // Ownership moves from created to vsk; the static cast rests on the Is check above.
    std::unique_ptr<TPmxDIText> vsk(static_cast<TPmxDIText *>(created.release()));
    TPmxDIText &text = *aPmxDiText;
    // Only what is listed here carries over. Any other property starts with the new item's
    // default, so a text property that should survive the change has to be added to this list.
    vsk->AssignSides(text);
    vsk->SetTextHight(text.TextHight());
    vsk->SetTextHightPT(text.TextHightPT());
    vsk->SetSpacing(text.Spacing());
    vsk->SetFixedTextHight(text.FixedTextHight());
    vsk->SetAutoSize(text.AutoSize());
    vsk->SetAlignment(text.Alignment());
    vsk->SetFontStyle(text.FontStyle());
    vsk->SetFontName(text.FontName());
    vsk->SetTextAngel(text.TextAngel());
    vsk->SetTextAddSpace(text.TextAddSpace());
    vsk->SetColor(text.Color());
    vsk->SetColorname(text.Colorname());
    vsk->SetNullAusblenden(text.NullAusblenden());
    vsk->SetNachkommastellenAusblenden(text.NachkommastellenAusblenden());
    vsk->SetZahlAufschlag(text.ZahlAufschlag());
    // text refers to the item about to be deleted, so the name is built beforehand: "Summe"
    // becomes "VSKSumme". After DeleteDrawItem neither text nor aPmxDiText may be used.
    const QString name = QStringLiteral("VSK") + text.Name();
    DeleteDrawItem(aPmxDiText);
    // Going through AddDrawItemX also refreshes the new item at once.
    AddDrawItemX(std::move(vsk), name);
    return true;
}

// ------------------------------------------------------------ TCustomVsk6DesiPmxContainerList

TPmxContainer *TCustomVsk6DesiPmxContainerList::AddCont(std::unique_ptr<TPmxContainer> aPmxContainer,
                                                        bool createContainerId) {
    // The parameter is empty after the move, so the pointer returned by the base class is used
    // from here on.
    TPmxContainer *container = TPmxContainerList::AddCont(std::move(aPmxContainer), createContainerId);
    if (auto *desi = jx_cast<TCustomVsk6DesiPmxContainer>(container)) desi->SetRootObject(fRootObject);
    return container;
}

void TCustomVsk6DesiPmxContainerList::WriteContainerListData(TWriter &Writer,
                                                             const QList<TPmxContainer *> *aMarkierteSeiten) {
    TPmxContainerList::WriteContainerListData(Writer, aMarkierteSeiten);
    // This closing integer is the counterpart of the one ReadContainerListTail reads; the two have
    // to change together.
    Writer.WriteInteger(qint32(1));
}

void TCustomVsk6DesiPmxContainerList::ReadContainerListData(TReader &Reader, bool aVorhandeneSeitenEntfernen) {
    TPmxContainerList::ReadContainerListData(Reader, aVorhandeneSeitenEntfernen);
    // Reading creates the containers without the document, so it is handed to them once they are
    // all in the list.
    SetRootObjectsToAllItems();
}

// The value is not used, but it has to be read, or the next read from the stream would start on
// it.
void TCustomVsk6DesiPmxContainerList::ReadContainerListTail(TReader &Reader) { Reader.ReadInteger(); }

void TCustomVsk6DesiPmxContainerList::SetRootObjectsToAllItems() {
    for (int i = 0; i < Count(); ++i)
        if (auto *desi = jx_cast<TCustomVsk6DesiPmxContainer>(ContObjectByIndex(i))) desi->SetRootObject(fRootObject);
}

void TCustomVsk6DesiPmxContainerList::MarkierteContainerToList(QList<TPmxContainer *> &aMarkierteList) const {
    aMarkierteList.clear();
    for (int i = 0; i < Count(); ++i)
        if (ContObjectByIndex(i)->Markiert()) aMarkierteList.append(ContObjectByIndex(i));
}

void TCustomVsk6DesiPmxContainerList::SeitenMitVerwendetenPictureListIdToList(QList<TPmxContainer *> &aList,
                                                                            int aPictureListId, bool aClear) const {
    // Without aClear the hits are added to what the list already holds, so several pictures can be
    // collected over several calls. The contains test keeps a container from being entered twice,
    // and the first matching picture is enough to enter it.
    if (aClear) aList.clear();
    for (int i = 0; i < Count(); ++i) {
        TPmxContainer *container = ContObjectByIndex(i);
        if (aList.contains(container)) continue;
        for (TPmxDrawItem *item : container->Itemlist())
            if (auto *picture = jx_cast<TPmxCustomPicture>(item);
                picture && picture->PictureListId() == aPictureListId) {
                aList.append(container);
                break;
            }
    }
}

// ------------------------------------------------------------ object groups

void TVsk6DesiObjektGruppe::WriteContainerData(TWriter &Writer) {
    TCustomVsk6DesiPmxContainer::WriteContainerData(Writer);
    // Written after the base data, where ReadContainerData expects it.
    Writer.WriteInteger(qint32(kGroupRecordVersion));
}

void TVsk6DesiObjektGruppe::ReadContainerData(TReader &Reader) {
    TCustomVsk6DesiPmxContainer::ReadContainerData(Reader);
    // The record version is read only to move past it.
    Reader.ReadInteger();
}

// Adds to aSeitenliste without clearing it. The match goes by group name, so two groups of the
// same name would not be told apart.
void TVsk6DesiObjektGruppe::FillSeitenlisteWhereObjectGruppeIsUsed(
    std::vector<TCustomVsk6DesiPmxContainer *> &aSeitenliste) const {
    if (!RootObject()) return;
    std::vector<TCustomVsk6DesiPmxContainer *> alle;
    RootObject()->AllDesiPmxContainerToList(alle);
    for (TCustomVsk6DesiPmxContainer *container : alle)
        if (container->ContainsObjectgruppeByName(ContainerName())) aSeitenliste.push_back(container);
}

// Without a document the list stays empty and the answer is false.
bool TVsk6DesiObjektGruppe::UsedInPages() const {
    std::vector<TCustomVsk6DesiPmxContainer *> liste;
    FillSeitenlisteWhereObjectGruppeIsUsed(liste);
    return !liste.empty();
}

TVsk6DesiObjektGruppe *TVsk6DesiObjektGruppeListe::ObjektGruppeEinfuegen(const QString &aVorgabe) {
    return InsertWithName(std::make_unique<TVsk6DesiObjektGruppe>(), aVorgabe);
}

TVsk6DesiObjektGruppe *TVsk6DesiObjektGruppeListe::ObjektGruppeFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiObjektGruppe>(ContObjectByIndex(aIndex));
}

TVsk6DesiObjektGruppe *TVsk6DesiObjektGruppeListe::ObjektGruppeFromName(const QString &aName) const {
    return jx_cast<TVsk6DesiObjektGruppe>(ContObjectByName(aName));
}

TVsk6DesiObjektGruppe *TVsk6DesiObjektGruppeListe::ObjektGruppeFromID(int aID) const {
    // Searched from the end, so of two groups with the same ID the later one is found.
    for (int i = Count() - 1; i >= 0; --i)
        if (ContObjectByIndex(i)->ContainerId() == aID) return jx_cast<TVsk6DesiObjektGruppe>(ContObjectByIndex(i));
    return nullptr;
}

int TVsk6DesiObjektGruppeListe::ObjektGruppeIdFromName(const QString &aName) const { return ContIdByName(aName); }

QString TVsk6DesiObjektGruppeListe::ObjektGruppeNameFromID(int aID) const {
    const TVsk6DesiObjektGruppe *gruppe = ObjektGruppeFromID(aID);
    return gruppe ? gruppe->ContainerName() : QString();
}

QString TVsk6DesiObjektGruppeListe::ObjektGruppeName(int aIndex) const { return ContNameByIndex(aIndex); }

void TVsk6DesiObjektGruppeListe::ObjektGruppeNamenToStrings(TStringList &aStrings) const {
    ContNamesToStrings(aStrings, false);
}

void TVsk6DesiObjektGruppeListe::FillToObjektGruppeListeSimple(
    std::vector<TVsk6DesiObjektGruppe *> &aObjektGruppeListeSimple, const QString &aSuchbegriff) const {
    FillBySearchTerm(aObjektGruppeListeSimple, aSuchbegriff);
}

// ------------------------------------------------------------ page templates

void TVsk6DesiSeitenVorlage::FillSeitenlisteWhereSeitenvorlageIsUsed(
    std::vector<TVsk6DesiSeite *> &aSeitenliste) const {
    // Cleared before the document is tested, so without a document the caller gets an empty list
    // and not its old contents.
    aSeitenliste.clear();
    if (RootObject()) RootObject()->Seitenliste()->SeitenToListCheckSeitenVorlage(aSeitenliste, ContainerName());
}

bool TVsk6DesiSeitenVorlage::UsedInPages() const {
    std::vector<TVsk6DesiSeite *> liste;
    FillSeitenlisteWhereSeitenvorlageIsUsed(liste);
    return !liste.empty();
}

TVsk6DesiSeitenVorlage *TVsk6DesiSeitenVorlagenListe::SeitenVorlageEinfuegen(const QString &aVorgabe) {
    // The template gets its size before the list takes ownership, so it is inserted with its final
    // measures.
    auto vorlage = std::make_unique<TVsk6DesiSeitenVorlage>();
    vorlage->SetDrawDrawWidth(kNewTemplateWidth);
    vorlage->SetDrawDrawHeight(kNewTemplateHeight);
    return InsertWithName(std::move(vorlage), aVorgabe);
}

TVsk6DesiSeitenVorlage *TVsk6DesiSeitenVorlagenListe::SeitenVorlageFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiSeitenVorlage>(ContObjectByIndex(aIndex));
}

TVsk6DesiSeitenVorlage *TVsk6DesiSeitenVorlagenListe::SeitenVorlageFromName(const QString &aName) const {
    return jx_cast<TVsk6DesiSeitenVorlage>(ContObjectByName(aName));
}

QString TVsk6DesiSeitenVorlagenListe::SeitenVorlageName(int aIndex) const { return ContNameByIndex(aIndex); }

void TVsk6DesiSeitenVorlagenListe::VorlagenNamenToStrings(TStringList &aStrings, bool aInsertBlank) const {
    ContNamesToStrings(aStrings, aInsertBlank);
}

void TVsk6DesiSeitenVorlagenListe::FillToSeitenVorlagenListeSimple(
    std::vector<TVsk6DesiSeitenVorlage *> &aSeitenVorlagenListeSimple, const QString &aSuchbegriff) const {
    FillBySearchTerm(aSeitenVorlagenListeSimple, aSuchbegriff);
}

// Moves the pages off the templates in aContainers. A page points to its template as its
// background, and that pointer would dangle once the template is gone. Each affected page gets a
// remaining template of the same name, or none.
void TVsk6DesiSeitenVorlagenListe::ContainersFreeing(const std::vector<TPmxContainer *> &aContainers) {
    TVsk6DesignerBaseObject *root = RootObject();
    if (!root || !root->Seitenliste()) return;
    auto freed = [&](const TPmxContainer *c) { return std::find(aContainers.begin(), aContainers.end(), c) != aContainers.end(); };
    TVsk6DesiSeitenListe &seiten = *root->Seitenliste();
    for (int i = 0; i < seiten.Count(); ++i) {
        auto *seite = jx_cast<TVsk6DesiSeite>(seiten.ContObjectByIndex(i));
        // A page without a template has a null background, which is not among the containers being
        // freed, so it is passed over.
        if (!seite || !freed(seite->BackgroundConatiner1())) continue;
        // The name is read while the old template still exists.
        const QString name = seite->BackgroundConatiner1()->ContainerName();
        TVsk6DesiSeitenVorlage *ersatz = nullptr;
        // The containers being freed may still stand in this list, so they are ruled out before
        // the names are compared. If one of two templates named "Basis" is freed, its pages move
        // to the other; with several left, the first one is taken.
        for (int j = 0; j < Count() && !ersatz; ++j) {
            TPmxContainer *c = ContObjectByIndex(j);
            if (!freed(c) && SameTextAscii(c->ContainerName(), name)) ersatz = jx_cast<TVsk6DesiSeitenVorlage>(c);
        }
        // A null ersatz takes the template off the page.
        seite->SetSeitenVorlage(ersatz);
    }
}
