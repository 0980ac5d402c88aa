/*
 * Lets an item stand for a whole container of the document's object-group list. The item holds an
 * id, and sizing, drawing, colour changes and crop-mark settings look the container up by it
 * through the parent container. A GUID from the record can correct that id once a list is
 * reachable. Because a group may itself hold group items, references can form loops, so searching,
 * drawing and renaming each keep track of the containers they are already in. The container
 * methods at the end measure the content and update the references of the items it holds.
 */
#include "Pmx/diobjektgruppe.h"

#include "Pmx/container.h"
#include "Pmx/containerlist.h"
#include "Pmx/fieldtable.h"
#include "Pmx/filer.h"
#include "foundation/convert.h"
#include "foundation/stringlist.h"

#include <QSet>

#include <algorithm>

TPmxDIObjektGruppe::TPmxDIObjektGruppe() { SetName(QStringLiteral("Objekt")); }

TPmxContainerList *TPmxDIObjektGruppe::PmxContainerList() const {
    return ParentContainer() ? ParentContainer()->ObjektList() : nullptr;
}

TPmxContainer *TPmxDIObjektGruppe::PmxContainer() const {
    if (fObjektgruppeId <= 0) return nullptr;
    // The container is looked up on each call and no pointer to it is kept, so a group that has
    // left the list gives null here.
    TPmxContainerList *list = PmxContainerList();
    return list ? list->ContObjectByID(fObjektgruppeId) : nullptr;
}

void TPmxDIObjektGruppe::SetObjektgruppeId(int value) {
    fObjektgruppeId = value;
    // A GUID left in place would let the next RepairObjektgruppeReference turn the new id back to
    // the container named in the record.
    fObjektgruppeGuidOnLoad.clear();
    RefreshSize();
}

QString TPmxDIObjektGruppe::ObjektGruppeName() const {
    TPmxContainerList *list = PmxContainerList();
    return list ? list->ContNameById(fObjektgruppeId) : QString();
}

void TPmxDIObjektGruppe::SetObjektGruppeName(const QString &value) {
    fObjektgruppeId = 0;
    TPmxContainerList *list = PmxContainerList();
    const TPmxContainer *container = list ? list->ContObjectByName(value) : nullptr;
    SetObjektgruppeId(container ? container->ContainerId() : 0);
}

QString TPmxDIObjektGruppe::ObjektgruppeGuId() const {
    if (const TPmxContainer *container = PmxContainer()) return container->ContainerGUID();
    // An item that cannot reach a list yet hands on the record's GUID, so writing it again does
    // not lose the reference. With a list but no matching container the result is empty.
    return PmxContainerList() ? QString() : fObjektgruppeGuidOnLoad;
}

namespace {
// Whether the group shown by the item leads back to `first`; every container
// is entered once, so other cycles end the search as well.
bool LeadsTo(const TPmxDIObjektGruppe &aItem, const TPmxContainer *first, QSet<const TPmxContainer *> &entered,
             TStringList &names) {
    const TPmxContainer *shown = aItem.PmxContainer();
    if (!shown || entered.contains(shown)) return false;
    entered.insert(shown);
    for (int i = 0; i < shown->DrawItemCount(); ++i) {
        const auto *group = jx_cast<TPmxDIObjektGruppe>(shown->DrawItemByIndex(i));
        if (!group) continue;
        // This test comes before the name is added, so the item that closes the loop adds no name.
        // If the item shows A, A holds an item showing B, and B one showing A, the result is True
        // with the names A and B.
        if (group->PmxContainer() == first) return true;
        names.Add(group->ObjektGruppeName());
        if (LeadsTo(*group, first, entered, names)) return true;
    }
    return false;
}
} // namespace

bool TPmxDIObjektGruppe::ObjektgruppeRecursionVorhanden(TStringList &aRecursionsliste) {
    aRecursionsliste.Add(ObjektGruppeName());
    const TPmxContainer *first = PmxContainer();
    if (!first) return false;
    QSet<const TPmxContainer *> entered;
    return LeadsTo(*this, first, entered, aRecursionsliste);
}

void TPmxDIObjektGruppe::ClearObjektgruppeRecursion() {
    TStringList names;
    if (ObjektgruppeRecursionVorhanden(names)) SetObjektGruppeName(QString());
}

void TPmxDIObjektGruppe::RepairObjektgruppeReference() {
    if (!fObjektgruppeGuidOnLoad.isEmpty()) {
        TPmxContainerList *list = PmxContainerList();
        // The GUID is kept, so a later call can still repair the reference once the item has a
        // list.
        if (!list) return;
        const TPmxContainer *shown = PmxContainer();
        // The GUID outranks the id: with id 3 and the GUID of container 5, the id becomes 5. If no
        // container has that GUID, the id stays. The field is set directly because
        // SetObjektgruppeId would discard the GUID.
        if (!shown || !SameTextAscii(shown->ContainerGUID(), fObjektgruppeGuidOnLoad))
            if (const TPmxContainer *byGuid = list->ContObjectByGUID(fObjektgruppeGuidOnLoad))
                fObjektgruppeId = byGuid->ContainerId();
    }
    RefreshSize();
}

const TPmxFieldTable &TPmxDIObjektGruppe::Fields() {
    using G = TPmxDIObjektGruppe;
    static const TPmxFieldTable table(
        &TPmxDrawItem::Fields(),
        {TPmxField<G>(jxLng_cPmxDiObjektname, FtString)
             .String([](G &i) { return i.ObjektGruppeName(); }, [](G &i, const QString &v) { i.SetObjektGruppeName(v); })
             .Values([](G &i, TStringList &l) {
                 // without an object-group list there is nothing to offer
                 TPmxContainerList *list = i.PmxContainerList();
                 if (!list) return;
                 list->ContNamesToStrings(l, false);
                 // The blank entry follows the names, as ContNamesToStrings is told not to insert
                 // one.
                 l.Add(QString());
             })});
    return table;
}

void TPmxDIObjektGruppe::SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet value) {
    TPmxDrawItem::SetSchnittmarkenueberhang(value);
    // The container belongs to the list and not to this item, so the setting also reaches other
    // items that show the same group.
    if (TPmxContainer *container = PmxContainer()) container->SetSchnittmarkenueberhang(value);
}

void TPmxDIObjektGruppe::SetSchnittmarkenueberhangWert(double value) {
    TPmxDrawItem::SetSchnittmarkenueberhangWert(value);
    if (TPmxContainer *container = PmxContainer()) container->SetSchnittmarkenueberhangWert(value);
}

void TPmxDIObjektGruppe::SetSchnittmarkeErweitern(bool value) {
    TPmxDrawItem::SetSchnittmarkeErweitern(value);
    if (TPmxContainer *container = PmxContainer()) container->SetSchnittmarkeErweitern(value);
}

void TPmxDIObjektGruppe::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    const int version = Reader.ReadInteger();
    fObjektgruppeId = Reader.ReadInteger();
    // Records below version 2 end with the id; reading a GUID from them would consume the data
    // that follows.
    fObjektgruppeGuidOnLoad = version >= 2 ? Reader.ReadString() : QString();
    // Outside a container the repair waits until the item is in one.
    RepairObjektgruppeReference();
}

void TPmxDIObjektGruppe::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(static_cast<qint32>(kTailVersion));
    Writer.WriteInteger(fObjektgruppeId);
    // While a group is shown, this is the GUID of that container and not the loaded one, so the id
    // and GUID in the record belong together.
    Writer.WriteString(ObjektgruppeGuId());
}

void TPmxDIObjektGruppe::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale,
                              TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    if (PmxDrawType == PmxDtAusgeblendet) return;
    // This can change the id, so it must run before the container is looked up. The change
    // outlasts the drawing and goes into the next record written.
    ClearObjektgruppeRecursion();
    // Taking Left and Top off the offsets moves the content to the item's place: with offsetX 0
    // and Left 5, an inner item at 2 appears at 7.
    TPmxContainer *container = PmxContainer();
    // A group that is being drawn already (shown again through a chain of
    // groups) is never entered a second time.
    if (container && !container->IsDrawing())
        container->Draw(offsetX - Left().SimpleValue(), OffsetY - Top().SimpleValue(), aCanvas, scale, PmxDrawType,
                        true);
    else
        DrawNoContent(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
}

void TPmxDIObjektGruppe::SetExtent(TPmxPosition &aExtent, double aValue) {
    // The content decides the extent, so a calculated value is dropped before the plain one is
    // set.
    if (aExtent.IsCalcValue()) aExtent.ClearCalcValues();
    aExtent.SetSimpleValue(std::max(0.0, aValue));
    // While its container loads, the other positions of the axis follow here.
    if (ParentContainer() && ParentContainer()->IsLoading()) AdjustPositions(aExtent);
}

void TPmxDIObjektGruppe::RefreshWidth() {
    TPmxDrawItem::RefreshWidth();
    // Runs after the base class so that the content's extent replaces its result; without a shown
    // container the base result stands.
    if (TPmxContainer *container = PmxContainer()) SetExtent(Width(), container->MaxUsedXPosition());
}

void TPmxDIObjektGruppe::RefreshHeight() {
    TPmxDrawItem::RefreshHeight();
    if (TPmxContainer *container = PmxContainer()) SetExtent(Height(), container->MaxUsedYPosition());
}

void TPmxDIObjektGruppe::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    // Groups in a chain that leads back are renamed once.
    static QSet<const TPmxContainer *> renaming;
    TPmxContainer *container = PmxContainer();
    // The set is shared by all group items, because a loop passes through different items and it
    // is the container that recurs.
    if (!container || renaming.contains(container)) return;
    renaming.insert(container);
    try {
        container->ChangeColorName(aOldColorName, aNewColorName);
    } catch (...) {
        // A container left in the set after a failure would be skipped by every later renaming.
        renaming.remove(container);
        throw;
    }
    renaming.remove(container);
}

// ------------------------------------------------------------ container operations on object groups

double TPmxContainer::MaxUsedXPosition() {
    // Starting at 0 gives an empty container the width 0 and ignores items that end left of the
    // origin: right edges of 4, 12.5 and -1 give 12.5.
    double result = 0.0;
    for (const auto &item : fItemlist) result = std::max(result, item->Right().SimpleValue());
    return result;
}

double TPmxContainer::MaxUsedYPosition() {
    double result = 0.0;
    for (const auto &item : fItemlist) result = std::max(result, item->Bottom().SimpleValue());
    return result;
}

bool TPmxContainer::CangePmxObjektGruppeIdInPmxDrawItem(int aOldId, int aNewId) {
    // SetObjektgruppeId also drops the loaded GUID, so a later repair cannot undo the new id, and
    // it refreshes the item's size.
    for (const auto &item : fItemlist)
        if (auto *group = jx_cast<TPmxDIObjektGruppe>(item.get()); group && group->ObjektgruppeId() == aOldId)
            group->SetObjektgruppeId(aNewId);
    return false;
}

void TPmxContainer::RepairObjektgruppeReferences() {
    // Without a list no id can be checked, and the items keep their GUIDs for a later call.
    if (!ObjektList()) return;
    for (const auto &item : fItemlist)
        if (auto *group = jx_cast<TPmxDIObjektGruppe>(item.get())) group->RepairObjektgruppeReference();
}
