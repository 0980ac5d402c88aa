/*
 * Models option combinations as a graph: containers own items, and an item links to its children
 * by GUID, resolved through its container on every access. A check starts at the container's
 * parent connector and follows each path downwards, while nodes take their own codes out of the
 * list of codes still untested; a path is valid when its items accept the selection and nothing is
 * left at its end. A node group stands for a shared template, whose child connector is linked to
 * the group's children for the length of a walk. Trees and templates are containers, kept in lists
 * that search them by GUID or name.
 */
#include "catalogue/pricing/combinationtree.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/services.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>

namespace {

const QString kItemCreate = QStringLiteral("Tvsk7DataCustomCombinationItem.create");

// Each entry of aRemove taken out of aList once (case ignored).
void RemoveEachOnce(QStringList &aList, const QStringList &aRemove) {
    // One entry in aRemove takes out one occurrence, so repeated codes survive in part: A, A, B
    // without \"a\" leaves A, B.
    for (const QString &code : aRemove) RemoveOneTextAscii(aList, code);
}

// The entries without duplicates, only those in aKeep when given.
QStringList DistinctKeeping(const QStringList &aCodes, const QStringList *aKeep) {
    // Order and spelling of the first occurrence are kept: a, B, A becomes a, B. A null aKeep
    // means no filter, whereas an empty list behind it filters out everything.
    QStringList result;
    for (const QString &code : aCodes) {
        if (ContainsTextAscii(result, code)) continue;
        if (aKeep && !ContainsTextAscii(*aKeep, code)) continue;
        result.append(code);
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------- item

Tvsk7DataCustomCombinationItem::Tvsk7DataCustomCombinationItem(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate), FItemGuid(NewGuidIdent()) {
    // Child links are resolved through the parent, so an item under any other kind of parent could
    // never find its children. It is therefore refused at creation.
    if (!jx_cast<Tvsk7DataCombinationCustomNodeContainer>(aCreate.Parent()))
        RaiseJxError(kItemCreate, QStringLiteral("Parent muss vom Type Tvsk7DataCombinationCustomNodeContainer sein"));
}

// Gives nullptr when the parent is missing or no container; ChildFromGuid turns that into an
// error.
Tvsk7DataCombinationCustomNodeContainer *Tvsk7DataCustomCombinationItem::Container() const {
    return jx_cast<Tvsk7DataCombinationCustomNodeContainer>(Parent());
}

// fEntered is worked out before the flag is set, so it tells whether this guard was the first on
// the item. The flag belongs to the item and is shared by the different walks that use the guard,
// not just by recursive calls of one method.
Tvsk7DataCustomCombinationItem::TWalkGuard::TWalkGuard(const Tvsk7DataCustomCombinationItem &aItem)
    : fItem(aItem), fEntered(!aItem.fWalking) {
    fItem.fWalking = true;
}

Tvsk7DataCustomCombinationItem::TWalkGuard::~TWalkGuard() {
    // A guard that found the flag already set must leave it alone, since the outer walk is still
    // running. Clearing in the destructor also resets the flag when a walk ends with an exception.
    if (fEntered) fItem.fWalking = false;
}

// An index outside the range raises whatever aRaiseOnError says; the flag concerns just a GUID
// that leads to no item. Callers that pass false must be ready for nullptr.
Tvsk7DataCustomCombinationItem *Tvsk7DataCustomCombinationItem::Child(int aIndex, bool aRaiseOnError) const {
    if (aIndex < 0 || aIndex >= ChildCount())
        RaiseIndexOutOfRange(aIndex, QStringLiteral("Tvsk7DataCustomCombinationItem.Child"), QStringLiteral("aIndex"));
    const QString &guid = fChildGuids[aIndex];
    Tvsk7DataCustomCombinationItem *result = ChildFromGuid(guid);
    if (!result && aRaiseOnError)
        RaiseNil(QStringLiteral("Tvsk7DataCustomCombinationItem.Child"),
                 QStringLiteral("lChildGuid: ") + guid + QStringLiteral(" | result"));
    return result;
}

// The lookup runs on each call and nothing is cached, so a removed item is never returned from an
// old pointer, but each access costs a search through the container.
Tvsk7DataCustomCombinationItem *Tvsk7DataCustomCombinationItem::ChildFromGuid(const QString &aGuid) const {
    CheckNotNil(Parent(), QStringLiteral("Tvsk7DataCustomCombinationItem.ChildFromGuid"), QStringLiteral("parent"));
    Tvsk7DataCombinationCustomNodeContainer *container = Container();
    if (!container)
        RaiseJxError(QStringLiteral("Tvsk7DataCustomCombinationItem.ChildFromGuid"),
                     QStringLiteral("Parent <> Tvsk7DataCombinationCustomNodeContainer"));
    return container->ItemFromGuid(aGuid);
}

// Refuses a link that would close a cycle. With A above B and B above C, calling C.AddChild(A)
// raises, because A already contains C.
void Tvsk7DataCustomCombinationItem::AddChild(Tvsk7DataCustomCombinationItem *aItem) {
    CheckNotNil(aItem, QStringLiteral("Tvsk7DataCustomCombinationItem.AddChild"), QStringLiteral("aItem"));
    if (aItem == this || aItem->ContainsChild(this))
        RaiseJxError(QStringLiteral("Tvsk7DataCustomCombinationItem.AddChild"),
                     QStringLiteral("Recursives einfuegen von aItem"));
    AddChildGuid(aItem->ItemGuid());
}

void Tvsk7DataCustomCombinationItem::AddChildGuid(const QString &aGuid) {
    // Adding a GUID twice has no effect, case ignored. The cycle check is in AddChild alone, so
    // links added here, as when reading XML, can form a cycle; this is why the walks below protect
    // themselves.
    if (!ContainsTextAscii(fChildGuids, aGuid)) fChildGuids.append(aGuid);
}

bool Tvsk7DataCustomCombinationItem::ContainsChild(const Tvsk7DataCustomCombinationItem *aItem) const {
    // Breadth-first over all descendants, each visited once (cycles end).
    std::vector<const Tvsk7DataCustomCombinationItem *> todo{this};
    // Items are marked when they are put on the list, not when they are taken off, so one reached
    // over two branches is expanded once.
    QSet<const Tvsk7DataCustomCombinationItem *> seen{this};
    while (!todo.empty()) {
        // The last entry is taken, so the newest branch is followed first. The order has no
        // influence on the answer.
        const Tvsk7DataCustomCombinationItem *item = todo.back();
        todo.pop_back();
        for (int i = 0; i < item->ChildCount(); ++i) {
            const Tvsk7DataCustomCombinationItem *child = item->Child(i, false);
            // Links that do not resolve are passed over here rather than raised, so the search
            // also works on a partly loaded container.
            if (!child) continue;
            // The comparison comes before the seen test. An item can thus be found as its own
            // descendant when a cycle leads back to it, although it is marked from the start.
            if (child == aItem) return true;
            if (!seen.contains(child)) {
                seen.insert(child);
                todo.push_back(child);
            }
        }
    }
    return false;
}

// Appends the descendants depth first, parent before child. aPath holds the items from the start
// down to this one, and its first entry is the start itself.
void Tvsk7DataCustomCombinationItem::AddChildrenToListRek(
    Tvsk7DataCombinationItemSimpleList &aList, std::vector<const Tvsk7DataCustomCombinationItem *> &aPath) const {
    for (int i = 0; i < ChildCount(); ++i) {
        Tvsk7DataCustomCombinationItem *child = Child(i);
        // Coming back to the start is treated as an error in the data, unlike a cycle further
        // down, which is just cut off.
        if (child == aPath.front())
            RaiseJxError(QStringLiteral("Tvsk7DataCustomCombinationItem.AddChildrenToList"),
                         QStringLiteral("rekursiver Aufruf"));
        // A cycle that does not pass through the start is cut off.
        if (std::find(aPath.begin(), aPath.end(), child) != aPath.end()) continue;
        // Only the current path is checked, so an item with two parents is listed once per path:
        // if A has the children B and C and both have D, the list is B, D, C, D.
        aList.push_back(child);
        aPath.push_back(child);
        child->AddChildrenToListRek(aList, aPath);
        // Taken off again so that the next sibling sees its own ancestors only; otherwise a shared
        // descendant would be mistaken for a cycle.
        aPath.pop_back();
    }
}

// Appends to aList without clearing it. A child GUID that cannot be resolved raises, and entries
// added until then remain in the list.
void Tvsk7DataCustomCombinationItem::AddChildrenToList(Tvsk7DataCombinationItemSimpleList &aList,
                                                       bool aRecursiv) const {
    if (!aRecursiv) {
        for (int i = 0; i < ChildCount(); ++i) aList.push_back(Child(i));
        return;
    }
    // The starting item must be on the path before the recursion begins, since the recursion reads
    // the first entry without checking for an empty path.
    std::vector<const Tvsk7DataCustomCombinationItem *> path{this};
    AddChildrenToListRek(aList, path);
}

void Tvsk7DataCustomCombinationItem::AddChildGuidsToList(QStringList &aList, bool aRecursiv) const {
    Tvsk7DataCombinationItemSimpleList items;
    AddChildrenToList(items, aRecursiv);
    for (const Tvsk7DataCustomCombinationItem *item : items) aList.append(item->ItemGuid());
}

// Removes the link only; the item itself stays in its container. RemoveNode on the container does
// both.
void Tvsk7DataCustomCombinationItem::RemoveChild(const Tvsk7DataCustomCombinationItem *aItem) {
    CheckNotNil(aItem, QStringLiteral("Tvsk7DataCustomCombinationItem.RemoveChild"), QStringLiteral("aItem"));
    RemoveChildGuid(aItem->ItemGuid());
}

// Works on the GUID alone, so a link can also be removed when its item no longer exists.
void Tvsk7DataCustomCombinationItem::RemoveChildGuid(const QString &aGuid) { RemoveAllTextAscii(fChildGuids, aGuid); }

// Tests each direct child for itself and not the chain below it, so a counted child may still have
// no valid path. A link that does not resolve raises.
int Tvsk7DataCustomCombinationItem::ValidChildCount(const QStringList &aTestOptionCodes) const {
    int count = 0;
    for (int i = 0; i < ChildCount(); ++i)
        if (Child(i)->ItemIsValid(aTestOptionCodes)) ++count;
    return count;
}

// A plain item has no codes of its own and just passes the call on; nodes and groups add theirs in
// their overrides. The guard ends cycles but is released after each visit, so an item with two
// parents adds its codes twice.
void Tvsk7DataCustomCombinationItem::AddUsedOptionCodesToStrings(QStringList &aStrings, bool aAddFromChildren) const {
    if (!aAddFromChildren) return;
    TWalkGuard guard(*this);
    if (!guard.Entered()) return;
    for (int i = 0; i < ChildCount(); ++i)
        if (const Tvsk7DataCustomCombinationItem *child = Child(i, false))
            child->AddUsedOptionCodesToStrings(aStrings, true);
}

void Tvsk7DataCustomCombinationItem::UsedOptionCodesToStrings(QStringList &aStrings, bool aAddFromChildren) const {
    // Collected in a separate list first, so that the caller's former content is replaced and does
    // not get mixed into the sorted result.
    QStringList codes;
    AddUsedOptionCodesToStrings(codes, aAddFromChildren);
    aStrings = SortedNoDup(codes);
}

void Tvsk7DataCustomCombinationItem::RemoveUsedOptionCodesFromStrings(QStringList &aStrings,
                                                                      bool aRemoveFromChildren) const {
    QStringList codes;
    // The codes are taken unsorted and with their repetitions. A code used at two places therefore
    // takes two occurrences out of aStrings, if there are as many.
    AddUsedOptionCodesToStrings(codes, aRemoveFromChildren);
    RemoveEachOnce(aStrings, codes);
}

// aTestOptionCodes stays the full selection on the whole path, while the untested list shrinks
// from item to item. Example: node P with code A above node Q with code B. For A, B the list is B
// after P and empty after Q, so the chain is valid; for A, B, C the C is left at Q and the result
// is icrUnusedOptions.
Tvsk7DataItemChainResult Tvsk7DataCustomCombinationItem::BaseItemChainIsValid(const QStringList &aTestOptionCodes,
                                                                              const QStringList *aUntestedOptionCodes) {
    fChildGuidLastItemChainResult.clear();
    // A null list means that nothing has been used up yet. The copy matters: siblings must each
    // start from the same remainder, so the caller's list may not be changed.
    QStringList working = aUntestedOptionCodes ? *aUntestedOptionCodes : aTestOptionCodes;
    RemoveOwnCodes(working);
    Tvsk7DataItemChainResult result = icrError;
    // An item without children ends the path, and only here is it decided whether codes were left
    // over. With children the result stays icrError until one of them does better.
    if (ChildCount() == 0) result = working.isEmpty() ? icrValid : icrUnusedOptions;
    // The loop goes on after a valid child, so that a result is recorded for each child and can be
    // asked for through LastItemChainResultFromChildGuid.
    for (int i = 0; i < ChildCount(); ++i) {
        Tvsk7DataCustomCombinationItem *child = Child(i);
        const Tvsk7DataItemChainResult childResult = child->ItemChainIsValid(aTestOptionCodes, &working);
        // Stored in upper case because the map compares keys exactly, while GUIDs are compared
        // without regard to case elsewhere.
        fChildGuidLastItemChainResult.insert(child->ItemGuid().toUpper(), childResult);
        switch (childResult) {
        case icrValid:
            result = icrValid;
            break;
        case icrUnusedOptions:
            // The best child wins: valid beats unused options, which beats error. One valid branch
            // is enough, in whatever order the children come.
            if (result != icrValid) result = icrUnusedOptions;
            break;
        case icrError:
            break;
        default:
            RaiseJxError(QStringLiteral("Tvsk7DataCustomCombinationItem.ItemChainIsValid"),
                         QStringLiteral("Ungültiger Parameter (1)"));
        }
    }
    // Tested last on purpose: an item that fails itself overrides any child result, yet the
    // children's results have been recorded by then.
    if (!ItemIsValid(aTestOptionCodes)) result = icrError;
    return result;
}

Tvsk7DataItemChainResult Tvsk7DataCustomCombinationItem::ItemChainIsValid(const QStringList &aTestOptionCodes,
                                                                          const QStringList *aUntestedOptionCodes) {
    // A path that comes back to an item being tested leads nowhere.
    TWalkGuard guard(*this);
    // Returning here leaves the recorded child results of the running outer test untouched, since
    // BaseItemChainIsValid would clear them first.
    if (!guard.Entered()) return icrError;
    return BaseItemChainIsValid(aTestOptionCodes, aUntestedOptionCodes);
}

Tvsk7DataItemChainResult Tvsk7DataCustomCombinationItem::LastItemChainResultFromChildGuid(
    const QString &aChildGuid) const {
    // Refers to the latest chain test of this item. A GUID that was not tested, or any GUID before
    // the first test, gives icrError.
    return fChildGuidLastItemChainResult.value(aChildGuid.toUpper(), icrError);
}

bool Tvsk7DataCustomCombinationItem::CheckConnectedItemGuids() const {
    // Looks at the direct links only; the container asks each of its items in turn, which covers
    // the deeper levels.
    for (int i = 0; i < ChildCount(); ++i)
        if (!Child(i, false)) return false;
    return true;
}

// Adds no message of its own, but carries the walk to the children; overrides put their messages
// in front of it.
void Tvsk7DataCustomCombinationItem::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    TWalkGuard guard(*this);
    if (!guard.Entered()) return;
    for (int i = 0; i < ChildCount(); ++i)
        if (const Tvsk7DataCustomCombinationItem *child = Child(i, false)) child->FillErrorInfoToStrings(aErrorInfo);
}

// FItemGuid is kept, because other items may link to this one by it. Only the outgoing links are
// dropped.
void Tvsk7DataCustomCombinationItem::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fChildGuids.clear();
    fChildGuidLastItemChainResult.clear();
    FDiagramPosition = QPoint(0, 0);
    fCollapsed = false;
}

const TVskxFieldTable &Tvsk7DataCustomCombinationItem::XmlFields() const {
    using I = Tvsk7DataCustomCombinationItem;
    // CGUID occurs once per child, and reading adds each as a bare GUID without resolving it, as
    // the child's own element may come later in the XML. IGUID replaces the GUID given at
    // creation, which is what makes these links fit after loading.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxText<&I::FItemGuid>("IGUID"),
            VskxCustom(
                "POSX", [](TVskxNode &n, const QString &t) { static_cast<I &>(n).FDiagramPosition.setX(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, static_cast<const I &>(n).FDiagramPosition.x(), false);
                }),
            VskxCustom(
                "POSY", [](TVskxNode &n, const QString &t) { static_cast<I &>(n).FDiagramPosition.setY(SafeStrToInt(t)); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, static_cast<const I &>(n).FDiagramPosition.y(), false);
                }),
            VskxCustom(
                "CLPSD", [](TVskxNode &n, const QString &t) { static_cast<I &>(n).fCollapsed = StrToBooleanExt(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Bool(f.Name, static_cast<const I &>(n).fCollapsed, false, TVskxBoolForm::Digit);
                }),
            VskxCustom(
                "CGUID", [](TVskxNode &n, const QString &t) { static_cast<I &>(n).AddChildGuid(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Child is called with false so that one broken link does not abort the saving
                    // of the whole catalogue; the link is dropped from the XML with a warning.
                    const I &item = static_cast<const I &>(n);
                    for (int i = 0; i < item.ChildCount(); ++i) {
                        // A child that does not resolve is left out, so a damaged catalogue can be saved.
                        if (const I *child = item.Child(i, false))
                            w.Text(f.Name, child->ItemGuid(), false);
                        else
                            qCWarning(lcCatalogue,
                                      "Tvsk7DataCustomCombinationItem: child GUID %s of item %s not found, not written",
                                      qPrintable(item.fChildGuids[i]), qPrintable(item.FItemGuid));
                    }
                }),
        });
    return table;
}

// ---------------------------------------------------------------- node

void Tvsk7DataCombinationNode::AddOptionCode(const QString &aCode) {
    if (ContainsTextAscii(fOptioncodes, aCode)) return;
    // The binary search relies on the list being sorted without regard to case, so codes must
    // enter through this method. Adding b to A, C gives A, b, C.
    auto pos = std::lower_bound(fOptioncodes.begin(), fOptioncodes.end(), aCode,
                                [](const QString &a, const QString &b) { return CompareTextAscii(a, b) < 0; });
    fOptioncodes.insert(pos, aCode);
}

bool Tvsk7DataCombinationNode::RemoveOptionCode(const QString &aCode) {
    const int i = IndexOfTextAscii(fOptioncodes, aCode);
    // The return value tells ChangeOptionCode whether the old code was there at all.
    if (i < 0) return false;
    fOptioncodes.removeAt(i);
    return true;
}

void Tvsk7DataCombinationNode::SetOptionCodes(const QStringList &aCodes) {
    fOptioncodes.clear();
    // Codes are added one by one so that they end up sorted and without duplicates, whatever the
    // order of aCodes.
    for (const QString &code : aCodes) AddOptionCode(code);
}

// An item without a root gives an empty name.
QString Tvsk7DataCombinationNode::OptionName(int aIndex) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Beschichtungsliste().BeschichtungsNameByEdvCode(OptionCode(aIndex)) : QString();
}

QString Tvsk7DataCombinationNode::OptionCodeName(int aIndex, const QString &aSeparator) const {
    // The separator is written even when no name is found, so the text then ends with it.
    return OptionCode(aIndex) + aSeparator + OptionName(aIndex);
}

void Tvsk7DataCombinationNode::ChangeOptionCode(const QString &aOldCode, const QString &aNewCode) {
    // The new code is added only if the old one was present, so nodes that do not use it stay
    // unchanged. Removing and adding keeps the list sorted; if the new code is already there, the
    // two merge: A, B with A changed to B leaves B.
    if (RemoveOptionCode(aOldCode)) AddOptionCode(aNewCode);
}

void Tvsk7DataCombinationNode::AddUsedOptionCodesToStrings(QStringList &aStrings, bool aAddFromChildren) const {
    // The own codes are added before the base class asks its guard. In a cycle they are therefore
    // added once more on the return to this node, and the walk stops there.
    aStrings.append(fOptioncodes);
    Tvsk7DataCustomCombinationItem::AddUsedOptionCodesToStrings(aStrings, aAddFromChildren);
}

// Counts how many of the selected codes belong to this node; both limits are included. With codes
// A, B, C and limits 1 to 2, the selection A, C, X counts 2 and is valid, while X alone counts 0
// and is not.
bool Tvsk7DataCombinationNode::ItemIsValid(const QStringList &aTestOptionCodes) const {
    int count = 0;
    // A code listed twice in the selection would count twice, which is why the container passes on
    // a list without duplicates.
    for (const QString &code : aTestOptionCodes)
        if (ContainsTextAscii(fOptioncodes, code)) ++count;
    return fMinSelection <= count && count <= fMaxSelection;
}

// The node uses up its codes on the untested list, whether or not the selection keeps its limits;
// ItemIsValid judges that separately.
void Tvsk7DataCombinationNode::RemoveOwnCodes(QStringList &aCodes) const { RemoveEachOnce(aCodes, fOptioncodes); }

void Tvsk7DataCombinationNode::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    if (HasMinMaxError()) aErrorInfo.append(QStringLiteral("Min oder Max im Node ist fehlerhaft"));
    Tvsk7DataCustomCombinationItem::FillErrorInfoToStrings(aErrorInfo);
}

// Back to no codes and limits from 0 to no maximum, so a cleared node accepts any selection.
void Tvsk7DataCombinationNode::ClearData(bool InitData) {
    Tvsk7DataCustomCombinationItem::ClearData(InitData);
    fOptioncodes.clear();
    fMinSelection = 0;
    fMaxSelection = kNoMaximum;
    fInternalDescription.clear();
    fId = 0;
}

const TVskxFieldTable &Tvsk7DataCombinationNode::XmlFields() const {
    using N = Tvsk7DataCombinationNode;
    static const TVskxFieldTable table(
        Tvsk7DataCustomCombinationItem::XmlFields(),
        {
            VskxInt<&N::fMinSelection>("MIN"),
            VskxCustom(
                "MAX", [](TVskxNode &n, const QString &t) { static_cast<N &>(n).fMaxSelection = SafeStrToInt(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    const N &node = static_cast<const N &>(n);
                    // No maximum is expressed by leaving out the element. When MAX is missing on
                    // reading, the default of the cleared node stays in force.
                    if (node.fMaxSelection != kNoMaximum) w.Int(f.Name, node.fMaxSelection, false);
                }),
            VskxInt<&N::fId>("ID"),
            VskxText<&N::fInternalDescription>("INDE", true),
            VskxCustom(
                "OC", [](TVskxNode &n, const QString &t) { static_cast<N &>(n).AddOptionCode(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // One OC element per code; on reading, each goes through AddOptionCode, so the
                    // order in the XML does not matter.
                    for (const QString &code : static_cast<const N &>(n).fOptioncodes) w.Text(f.Name, code, false);
                }),
        });
    return table;
}

// ---------------------------------------------------------------- node group

Tvsk7DataCombinationNodeGroup::~Tvsk7DataCombinationNodeGroup() {
    // The template may still hold plain pointers to this group's children, so they are taken out
    // before the group goes. An exception must not leave a destructor, as that would end the
    // program, hence the empty handler.
    try {
        DisconnectChildConnectorFromChildren();
    } catch (...) {
    }
}

// The lenient lookup: an empty GUID, a missing root and an unknown GUID all give nullptr. Used
// where a missing template must not stop the work, as in the destructor.
Tvsk7DataCombinationNodeGroupTemplate *Tvsk7DataCombinationNodeGroup::TemplateOrNil() const {
    if (FTemplateGuid.isEmpty()) return nullptr;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->CombinationNodeContainerTemplates().ContainerTemplateObjectByGuid(FTemplateGuid) : nullptr;
}

// The strict lookup: an empty GUID means that no template is assigned and gives nullptr, but a
// GUID without a template raises. Callers need to handle both outcomes.
Tvsk7DataCombinationNodeGroupTemplate *Tvsk7DataCombinationNodeGroup::Template() const {
    if (FTemplateGuid.isEmpty()) return nullptr;
    Tvsk7DataCombinationNodeGroupTemplate *result = TemplateOrNil();
    if (!result)
        RaiseJxError(QStringLiteral("Tvsk7DataCombinationNodeGroup.GetTemplate"),
                     QStringLiteral("Template zur Guid nicht gefunden: GUID=") + FTemplateGuid);
    return result;
}

void Tvsk7DataCombinationNodeGroup::SetTemplate(const Tvsk7DataCombinationNodeGroupTemplate *aTemplate) {
    // Only the GUID is stored, so the template is looked up anew on each use and must be in the
    // root's list by then.
    FTemplateGuid = aTemplate ? aTemplate->TemplateGuid() : QString();
}

QString Tvsk7DataCombinationNodeGroup::TemplateName() const {
    const Tvsk7DataCombinationNodeGroupTemplate *t = Template();
    return t ? t->TemplateName() : QString();
}

// A name that matches no template removes the present assignment instead of raising.
void Tvsk7DataCombinationNodeGroup::SetTemplateName(const QString &aValue) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const Tvsk7DataCombinationNodeGroupTemplate *t =
        root ? root->CombinationNodeContainerTemplates().ContainerTemplateObjectByTemplateName(aValue) : nullptr;
    FTemplateGuid = t ? t->TemplateGuid() : QString();
}

void Tvsk7DataCombinationNodeGroup::ConnectChildConnectorToChildren() const {
    Tvsk7DataCombinationNodeGroupTemplate *t = Template();
    if (!t) return;
    // Several groups can share one template, which has a single set of external children. Those of
    // the group that used it before must go first, or paths would run on into another part of the
    // tree.
    t->ClearExternalChildren();
    for (int i = 0; i < ChildCount(); ++i)
        if (Tvsk7DataCustomCombinationItem *child = Child(i, false)) t->AddExternalChildToChildConnector(child);
}

void Tvsk7DataCombinationNodeGroup::DisconnectChildConnectorFromChildren() const {
    if (Tvsk7DataCombinationNodeGroupTemplate *t = TemplateOrNil()) t->ClearExternalChildren();
}

// Walks the children first and the template afterwards. Once connected, the template's walk can
// continue into the same children through its child connector, so codes may be repeated;
// UsedOptionCodesToStrings removes the duplicates.
void Tvsk7DataCombinationNodeGroup::AddUsedOptionCodesToStrings(QStringList &aStrings, bool aAddFromChildren) const {
    TWalkGuard guard(*this);
    if (!guard.Entered()) return;
    if (aAddFromChildren)
        for (int i = 0; i < ChildCount(); ++i)
            if (const Tvsk7DataCustomCombinationItem *child = Child(i, false))
                child->AddUsedOptionCodesToStrings(aStrings, true);
    if (Tvsk7DataCombinationNodeGroupTemplate *t = Template()) {
        ConnectChildConnectorToChildren();
        t->AddUsedOptionCodesToStrings(aStrings);
    }
}

bool Tvsk7DataCombinationNodeGroup::ItemIsValid(const QStringList &aTestOptionCodes) const {
    Tvsk7DataCombinationNodeGroupTemplate *t = Template();
    if (!t) return false;
    // The template is judged on its own, without what follows the group in the tree. With no
    // external children, its child connector is the end of the path.
    t->ClearExternalChildren();
    // With true, codes that the template does not use are ignored: for a template that knows A and
    // B, the selection A, X is tested as A alone, and X does not count as unused.
    return t->ItemIsValid(aTestOptionCodes, true);
}

Tvsk7DataItemChainResult Tvsk7DataCombinationNodeGroup::ItemChainIsValid(const QStringList &aTestOptionCodes,
                                                                         const QStringList *aUntestedOptionCodes) {
    TWalkGuard guard(*this);
    if (!guard.Entered()) return icrError;
    // Called for its side effect of recording a result per child; the return value is dropped, as
    // the answer comes from the chain through the template below.
    BaseItemChainIsValid(aTestOptionCodes, aUntestedOptionCodes);
    Tvsk7DataCombinationNodeGroupTemplate *t = Template();
    if (!t) return icrError;
    // Must follow the call above, because that one reaches ItemIsValid, which clears the
    // template's external children.
    ConnectChildConnectorToChildren();
    struct TDetach {
        Tvsk7DataCombinationNodeGroupTemplate &Template;
        // The shared template has to be released on every way out, also when the chain test
        // raises; otherwise it would keep pointers to items of this tree.
        ~TDetach() { Template.ClearExternalChildren(); }
    } detach{*t};
    // Goes straight to the connector with the untested list as received. Template nodes use up
    // their codes on the way, and the rest travels on through the child connector into the group's
    // children.
    return t->Parentconnector().ItemChainIsValid(aTestOptionCodes, aUntestedOptionCodes);
}

const TVskxFieldTable &Tvsk7DataCombinationNodeGroup::XmlFields() const {
    static const TVskxFieldTable table(Tvsk7DataCustomCombinationItem::XmlFields(),
                                       {VskxText<&Tvsk7DataCombinationNodeGroup::FTemplateGuid>("TGUID")});
    return table;
}

// ---------------------------------------------------------------- container

Tvsk7DataCombinationCustomNodeContainer::Tvsk7DataCombinationCustomNodeContainer(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    // The parent connector is the entry point of the walks and is not part of
    // fCustomCombinationItems, so it has no index and is not included in ItemCount.
    FParentconnector = NewPart<Tvsk7DataCombinationNodeSimpleParent>(true);
}

Tvsk7DataCombinationCustomNodeContainer::~Tvsk7DataCombinationCustomNodeContainer() = default;

Tvsk7DataCombinationNode *Tvsk7DataCombinationCustomNodeContainer::AddNode() {
    return AddItem<Tvsk7DataCombinationNode>();
}

void Tvsk7DataCombinationCustomNodeContainer::RemoveNode(Tvsk7DataCustomCombinationItem *aNode) {
    if (!aNode) return;
    // The links go first, from the connector and from the items, so that no child GUID in them
    // points to a removed node. The node's own children stay in the container but may no longer be
    // reachable.
    const QString guid = aNode->ItemGuid();
    FParentconnector->RemoveChildGuid(guid);
    for (const auto &item : fCustomCombinationItems) item->RemoveChildGuid(guid);
    auto it = std::find_if(fCustomCombinationItems.begin(), fCustomCombinationItems.end(),
                           [&](const auto &p) { return p.get() == aNode; });
    // An item that is not in the list, such as the parent connector, loses its incoming links but
    // is not destroyed.
    if (it != fCustomCombinationItems.end()) fCustomCombinationItems.erase(it);
}

Tvsk7DataCustomCombinationItem *Tvsk7DataCombinationCustomNodeContainer::ItemFromIndex(int aIndex) const {
    if (aIndex < 0 || aIndex >= ItemCount())
        RaiseIndexOutOfRange(aIndex, QStringLiteral("Tvsk7DataCombinationCustomNodeContainer.ItemFromIndex"),
                             QStringLiteral("aIndex"));
    return fCustomCombinationItems[size_t(aIndex)].get();
}

// Compares addresses, not GUIDs. The parent connector is not in the list and gives -1, as an
// unknown item does.
int Tvsk7DataCombinationCustomNodeContainer::ItemIndexFromObject(const Tvsk7DataCustomCombinationItem *aItem) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (fCustomCombinationItems[size_t(i)].get() == aItem) return i;
    return -1;
}

Tvsk7DataCustomCombinationItem *Tvsk7DataCombinationCustomNodeContainer::ItemFromGuid(const QString &aGuid) const {
    // The connector is included because it is a valid link target, although it is missing from the
    // item list. The search is linear and the first match wins.
    if (SameTextAscii(FParentconnector->ItemGuid(), aGuid)) return FParentconnector.get();
    for (const auto &item : fCustomCombinationItems)
        if (SameTextAscii(item->ItemGuid(), aGuid)) return item.get();
    return nullptr;
}

void Tvsk7DataCombinationCustomNodeContainer::AddUsedOptionCodesToStrings(QStringList &aStrings) const {
    // Starts at the parent connector, so codes of items to which no path leads are left out.
    FParentconnector->AddUsedOptionCodesToStrings(aStrings, true);
}

void Tvsk7DataCombinationCustomNodeContainer::UsedOptionCodesToStrings(QStringList &aStrings) const {
    QStringList codes;
    AddUsedOptionCodesToStrings(codes);
    aStrings = SortedNoDup(codes);
}

// Prepares the lists before the walk. In a tree that uses A and B, the selection A, X is tested as
// A. X stays among the untested codes and gives at best icrUnusedOptions, unless
// aOnlyTestUsedOptions is true, in which case it is dropped and the result can be icrValid.
Tvsk7DataItemChainResult Tvsk7DataCombinationCustomNodeContainer::ItemChainIsValid(
    const QStringList &aTestOptionCodes, const QStringList *aUntestedOptionCodes, bool aOnlyTestUsedOptions) {
    QStringList used;
    UsedOptionCodesToStrings(used);
    // Duplicates must go because nodes count the selected codes against their limits. Dropping
    // unknown codes changes no count, since no node on a path contains them.
    const QStringList test = DistinctKeeping(aTestOptionCodes, &used);
    const QStringList untested =
        DistinctKeeping(aUntestedOptionCodes ? *aUntestedOptionCodes : aTestOptionCodes, aOnlyTestUsedOptions ? &used : nullptr);
    return FParentconnector->ItemChainIsValid(test, &untested);
}

bool Tvsk7DataCombinationCustomNodeContainer::ItemIsValid(const QStringList &aTestOptionCodes,
                                                          bool aOnlyTestUsedOptions) {
    // Leftover codes count as not valid here; a caller that has to tell them from a real error
    // needs ItemChainIsValid.
    return ItemChainIsValid(aTestOptionCodes, nullptr, aOnlyTestUsedOptions) == icrValid;
}

// Checks all items, including those that cannot be reached from the parent connector.
bool Tvsk7DataCombinationCustomNodeContainer::CheckConnectedItemGuids() const {
    if (!FParentconnector->CheckConnectedItemGuids()) return false;
    for (const auto &item : fCustomCombinationItems)
        if (!item->CheckConnectedItemGuids()) return false;
    return true;
}

void Tvsk7DataCombinationCustomNodeContainer::ChangeOptionCode(const QString &aOldCode, const QString &aNewCode) {
    // Only nodes carry codes. A group is passed over, since its codes belong to the template and
    // are changed through the template list.
    for (const auto &item : fCustomCombinationItems)
        if (auto *node = jx_cast<Tvsk7DataCombinationNode>(item.get())) node->ChangeOptionCode(aOldCode, aNewCode);
}

void Tvsk7DataCombinationCustomNodeContainer::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // Destroys the items, so pointers to them become invalid. The connector survives and loses its
    // links, which would otherwise lead to items that no longer exist.
    fCustomCombinationItems.clear();
    if (FParentconnector) FParentconnector->ClearData(InitData);
}

const TVskxFieldTable &Tvsk7DataCombinationCustomNodeContainer::XmlFields() const {
    using C = Tvsk7DataCombinationCustomNodeContainer;
    // The start connector, then the items; read through XmlStartElement.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxCustom("CNSP", nullptr,
                       [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &) {
                           // Reading has no handler for this field, since the parts are whole
                           // elements of their own and are taken up in XmlStartElement.
                           const C &c = static_cast<const C &>(n);
                           c.FParentconnector->SaveToXmlStream(w);
                           for (const auto &item : c.fCustomCombinationItems) item->SaveToXmlStream(w);
                       }),
        });
    return table;
}

void Tvsk7DataCombinationCustomNodeContainer::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (SameTextAscii(aElement, Tvsk7DataCombinationNodeSimpleParent::StaticXmlTagname())) {
        // The connector already exists and is filled in place, whereas a node element creates a
        // new node. Unknown tags go on to the base class.
        aReader.HandOver(*FParentconnector);
    } else if (SameTextAscii(aElement, Tvsk7DataCombinationNode::StaticXmlTagname())) {
        aReader.HandOver(*AddNode());
    } else if (SameTextAscii(aElement, Tvsk7DataCustomCombinationItem::StaticXmlTagname())) {
        RaiseJxError(QStringLiteral("Tvsk7DataCombinationCustomNodeContainer.xmlScanline"),
                     QStringLiteral("DCCI ist eine Abstracte Klasse und darf nicht aufgerufen werden"));
    } else {
        TCustomVskxObject::XmlStartElement(aReader, aElement);
    }
}

// ---------------------------------------------------------------- template

Tvsk7DataCombinationNodeGroupTemplate::Tvsk7DataCombinationNodeGroupTemplate(const TVskxCreate &aCreate)
    : Tvsk7DataCombinationCustomNodeContainer(aCreate),
      FTemplateGuid(aCreate.Root() ? &aCreate.Root()->TemplateGuids() : nullptr) {
    FChildconnector = NewPart<Tvsk7DataCombinationNodeSimpleChild>(true);
    // The GUID must be unique among the templates of the root, as groups find their template by it
    // alone. New ones are drawn until one is free; without a root there is nothing to compare
    // with.
    QString guid = NewGuidIdent();
    while (aCreate.Root() && aCreate.Root()->TemplateGuids().TemplateGuidExists(guid)) guid = NewGuidIdent();
    FTemplateGuid.SetGuid(guid, false, QStringLiteral("Tvsk7DataCombinationNodeGroupTemplate.create"));
}

Tvsk7DataCombinationNodeGroupTemplate::~Tvsk7DataCombinationNodeGroupTemplate() = default;

void Tvsk7DataCombinationNodeGroupTemplate::SetTemplateGuid(const QString &aGuid, bool aIgnoreIfExists) {
    FTemplateGuid.SetGuid(aGuid, aIgnoreIfExists, QStringLiteral("Tvsk7DataCombinationNodeGroupTemplate.SetTemplateGuid"));
}

// Extends the lookup of the container by the child connector and the linked external items, in
// that order: own parts are found before foreign ones.
Tvsk7DataCustomCombinationItem *Tvsk7DataCombinationNodeGroupTemplate::ItemFromGuid(const QString &aGuid) const {
    if (SameTextAscii(FChildconnector->ItemGuid(), aGuid)) return FChildconnector.get();
    if (Tvsk7DataCustomCombinationItem *item = Tvsk7DataCombinationCustomNodeContainer::ItemFromGuid(aGuid))
        return item;
    // Without this step the child connector could not resolve its links, since the external items
    // belong to a tree and not to this template.
    for (Tvsk7DataCustomCombinationItem *item : fExternalCombinationItems)
        if (SameTextAscii(item->ItemGuid(), aGuid)) return item;
    return nullptr;
}

void Tvsk7DataCombinationNodeGroupTemplate::AddExternalChildToChildConnector(Tvsk7DataCustomCombinationItem *aItem) {
    if (!aItem) return;
    // The pointer and the GUID link belong together: the connector stores the GUID, and
    // ItemFromGuid needs the pointer to resolve it. The template does not own the item.
    if (std::find(fExternalCombinationItems.begin(), fExternalCombinationItems.end(), aItem) ==
        fExternalCombinationItems.end())
        fExternalCombinationItems.push_back(aItem);
    FChildconnector->AddChildGuid(aItem->ItemGuid());
}

void Tvsk7DataCombinationNodeGroupTemplate::ClearExternalChildren() {
    // Both halves must be cleared in one go. A GUID left in the connector would no longer resolve,
    // and Child would raise on it in the next walk.
    fExternalCombinationItems.clear();
    FChildconnector->RemoveAllChildren();
}

bool Tvsk7DataCombinationNodeGroupTemplate::CheckConnectedItemGuids() const {
    return Tvsk7DataCombinationCustomNodeContainer::CheckConnectedItemGuids() &&
           FChildconnector->CheckConnectedItemGuids();
}

// The template GUID is kept, so groups that refer to this template still find it. External items
// are only forgotten, not deleted, as they are not owned here.
void Tvsk7DataCombinationNodeGroupTemplate::ClearData(bool InitData) {
    Tvsk7DataCombinationCustomNodeContainer::ClearData(InitData);
    FTemplateName.clear();
    fExternalCombinationItems.clear();
    if (FChildconnector) FChildconnector->ClearData(InitData);
}

const TVskxFieldTable &Tvsk7DataCombinationNodeGroupTemplate::XmlFields() const {
    using T = Tvsk7DataCombinationNodeGroupTemplate;
    static const TVskxFieldTable table(
        Tvsk7DataCombinationCustomNodeContainer::XmlFields(),
        {
            VskxCustom(
                "TG",
                [](TVskxNode &n, const QString &t) {
                    // A GUID another template already has: this one keeps its own.
                    static_cast<T &>(n).SetTemplateGuid(t, true);
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    // Always the GUID in force, which can differ from the one last read if that
                    // was already taken.
                    w.Text(f.Name, static_cast<const T &>(n).TemplateGuid(), false);
                }),
            VskxText<&T::FTemplateName>("TN"),
            VskxCustom("CNSC", nullptr,
                       [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &) {
                           T &t = const_cast<T &>(static_cast<const T &>(n));
                           // Links to external children belong to a tree's walk and must not be
                           // saved with the template. Removing them changes the object, hence the
                           // cast away from const.
                           t.ClearExternalChildren();
                           t.FChildconnector->SaveToXmlStream(w);
                       }),
        });
    return table;
}

void Tvsk7DataCombinationNodeGroupTemplate::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // The child connector is known to templates only, so its tag is handled before the tags that
    // trees and templates have in common.
    if (SameTextAscii(aElement, Tvsk7DataCombinationNodeSimpleChild::StaticXmlTagname()))
        aReader.HandOver(*FChildconnector);
    else
        Tvsk7DataCombinationCustomNodeContainer::XmlStartElement(aReader, aElement);
}

// ---------------------------------------------------------------- tree

Tvsk7DataCombinationTree::Tvsk7DataCombinationTree(const TVskxCreate &aCreate)
    : Tvsk7DataCombinationCustomNodeContainer(aCreate), fTreeGuid(NewGuidIdent()) {}

// Gives nullptr for a tree that does not sit in a tree list; its GUID is then not checked against
// others.
Tvsk7DataCombinationTreeList *Tvsk7DataCombinationTree::ParentCombinationTreeList() const {
    return jx_cast<Tvsk7DataCombinationTreeList>(Parent());
}

// Returns the GUID that the tree has afterwards, which need not be the one asked for: if another
// tree of the list holds it, the tree gets a new one or the call raises, depending on
// aNewGuidIfUsed.
QString Tvsk7DataCombinationTree::TryAssignTreeGuid(const QString &aTreeGuid, bool aNewGuidIfUsed) {
    const Tvsk7DataCombinationTreeList *list = ParentCombinationTreeList();
    const Tvsk7DataCombinationTree *other = list ? list->CombinationTreeObjectFromGuid(aTreeGuid) : nullptr;
    // Finding the tree itself is no conflict, so assigning its present GUID again is allowed.
    if (!other || other == this) {
        fTreeGuid = aTreeGuid;
    } else if (aNewGuidIfUsed) {
        // The tree's own new GUID names the tree itself.
        QString guid;
        // list cannot be null in this branch, because other was found through it.
        do guid = NewGuidIdent();
        while (list->CombinationTreeObjectFromGuid(guid));
        fTreeGuid = guid;
    } else {
        RaiseJxError(QStringLiteral("Tvsk7DataCombinationTree.TryAssignTreeGuid"),
                     QStringLiteral("aTreeGuid wird schon verwendet"));
    }
    return fTreeGuid;
}

// A value below 1 stands for no date and gives an empty text.
QString Tvsk7DataCombinationTree::ValidStartStr() const { return fValidStart < 1 ? QString() : DateToStrOrEmpty(fValidStart); }

QString Tvsk7DataCombinationTree::ValidEndStr() const { return fValidEnd < 1 ? QString() : DateToStrOrEmpty(fValidEnd); }

QString Tvsk7DataCombinationTree::ValidStartEndStr(const QString &aSeparator) const {
    const QString start = ValidStartStr(), end = ValidEndStr();
    if (!start.isEmpty() && !end.isEmpty()) return start + aSeparator + end;
    // At most one of the two is filled here, so the sum is that one or empty, and no separator is
    // left hanging.
    return start + end;
}

Tvsk7DataCombinationNodeGroup *Tvsk7DataCombinationTree::AddNodeGroup() {
    return AddItem<Tvsk7DataCombinationNodeGroup>();
}

bool Tvsk7DataCombinationTree::ContainsNodeGroup(const Tvsk7DataCombinationNodeGroup *aGroup) const {
    // Tests for this very object by address; a group of another tree that uses the same template
    // does not count.
    return aGroup && ItemIndexFromObject(aGroup) >= 0;
}

bool Tvsk7DataCombinationTree::ContainsNodeGroupTemplate(const Tvsk7DataCombinationNodeGroupTemplate *aTemplate) const {
    if (!aTemplate) return false;
    for (int i = 0; i < ItemCount(); ++i)
        if (auto *group = jx_cast<Tvsk7DataCombinationNodeGroup>(ItemFromIndex(i)))
            if (SameTextAscii(group->TemplateGuid(), aTemplate->TemplateGuid())) return true;
    return false;
}

void Tvsk7DataCombinationTree::FillErrorInfoToStrings(QStringList &aErrorInfo) const {
    // Starts from each item instead of the parent connector, so that errors in unreachable items
    // are reported too.
    for (int i = 0; i < ItemCount(); ++i) ItemFromIndex(i)->FillErrorInfoToStrings(aErrorInfo);
}

const TVskxFieldTable &Tvsk7DataCombinationTree::XmlFields() const {
    using T = Tvsk7DataCombinationTree;
    // TRGUID is read with true: if another tree of the list already has the GUID, this tree gets a
    // fresh one and loading goes on. References by the old GUID then lead to the other tree.
    static const TVskxFieldTable table(
        Tvsk7DataCombinationCustomNodeContainer::XmlFields(),
        {
            VskxCustom(
                "TRGUID", [](TVskxNode &n, const QString &t) { static_cast<T &>(n).TryAssignTreeGuid(t, true); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const T &>(n).fTreeGuid, false);
                }),
            VskxCustom(
                "VS", [](TVskxNode &n, const QString &t) { static_cast<T &>(n).fValidStart = StrToDateFlexible(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Date(f.Name, static_cast<const T &>(n).fValidStart, TVskxDateForm::DateOnly);
                }),
            VskxCustom(
                "VE", [](TVskxNode &n, const QString &t) { static_cast<T &>(n).fValidEnd = StrToDateFlexible(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Date(f.Name, static_cast<const T &>(n).fValidEnd, TVskxDateForm::DateOnly);
                }),
            VskxText<&T::fInternalDescription>("INDES", true),
            VskxInt<&T::fId>("ID"),
        });
    return table;
}

void Tvsk7DataCombinationTree::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Trees accept group elements here, while a template passes that tag on to the base handling.
    if (SameTextAscii(aElement, Tvsk7DataCombinationNodeGroup::StaticXmlTagname()))
        aReader.HandOver(*AddNodeGroup());
    else
        Tvsk7DataCombinationCustomNodeContainer::XmlStartElement(aReader, aElement);
}

// ---------------------------------------------------------------- lists

Tvsk7DataCombinationNodeGroupTemplate *Tvsk7DataCombinationNodeGroupTemplateList::ContainerTemplateObjectByGuid(
    const QString &aGuid) const {
    // Groups store just this GUID, so this scan runs on each template lookup.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->TemplateGuid(), aGuid)) return Items(i);
    return nullptr;
}

Tvsk7DataCombinationNodeGroupTemplate *Tvsk7DataCombinationNodeGroupTemplateList::ContainerTemplateObjectByTemplateName(
    const QString &aTemplateName) const {
    // Names are not forced to be unique here; with equal names the first template in the list is
    // taken.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->TemplateName(), aTemplateName)) return Items(i);
    return nullptr;
}

void Tvsk7DataCombinationNodeGroupTemplateList::TemplateNamesToStrings(QStringList &aStrings) const {
    // Gathered separately and then assigned, so the former content of aStrings is replaced and
    // equal names appear once.
    QStringList names;
    for (int i = 0; i < Count(); ++i) names.append(Items(i)->TemplateName());
    aStrings = SortedNoDup(names);
}

bool Tvsk7DataCombinationNodeGroupTemplateList::CheckConnectedItemGuids() const {
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->CheckConnectedItemGuids()) return false;
    return true;
}

void Tvsk7DataCombinationNodeGroupTemplateList::ChangeOptionCode(const QString &aOldCode, const QString &aNewCode) {
    // Covers the codes that groups reach through their templates. The tree list changes the trees'
    // own nodes only, so a full change of a code needs both calls.
    for (int i = 0; i < Count(); ++i) Items(i)->ChangeOptionCode(aOldCode, aNewCode);
}

Tvsk7DataCombinationTree *Tvsk7DataCombinationTreeList::CombinationTreeObjectFromGuid(const QString &aGuid) const {
    // TryAssignTreeGuid uses this search to keep tree GUIDs unique within the list.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->TreeGuid(), aGuid)) return Items(i);
    return nullptr;
}

Tvsk7DataCombinationTree *Tvsk7DataCombinationTreeList::CombinationTreeObjectFromName(const QString &aname) const {
    // The name of a tree is its internal description, which nothing here keeps unique; the first
    // match counts.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->InternalDescription(), aname)) return Items(i);
    return nullptr;
}

QString Tvsk7DataCombinationTreeList::CombinationTreeGuidFromName(const QString &aname) const {
    const Tvsk7DataCombinationTree *tree = CombinationTreeObjectFromName(aname);
    // An empty result can mean that no tree was found; the reverse lookup below also gives an
    // empty text for a tree without a description.
    return tree ? tree->TreeGuid() : QString();
}

QString Tvsk7DataCombinationTreeList::CombinationTreeNameFromGuid(const QString &aGuid) const {
    const Tvsk7DataCombinationTree *tree = CombinationTreeObjectFromGuid(aGuid);
    return tree ? tree->InternalDescription() : QString();
}

void Tvsk7DataCombinationTreeList::TreeNamesToStrings(QStringList &aStrings) const {
    QStringList names;
    for (int i = 0; i < Count(); ++i) names.append(Items(i)->InternalDescription());
    aStrings = SortedNoDup(names);
}

// Merges the codes of several trees into one sorted list without duplicates. GUIDs that match no
// tree are skipped silently, so the result may cover fewer trees than were asked for.
void Tvsk7DataCombinationTreeList::UsedOptionCodesToStrings(QStringList &aStrings,
                                                            const QStringList &aCombinationTreeGuids) const {
    QStringList codes;
    for (const QString &guid : aCombinationTreeGuids)
        if (const Tvsk7DataCombinationTree *tree = CombinationTreeObjectFromGuid(guid))
            tree->AddUsedOptionCodesToStrings(codes);
    aStrings = SortedNoDup(codes);
}

bool Tvsk7DataCombinationTreeList::CheckConnectedItemGuids() const {
    // Stops at the first tree with a broken link, so the result tells that there is one but not
    // where.
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->CheckConnectedItemGuids()) return false;
    return true;
}

void Tvsk7DataCombinationTreeList::ChangeOptionCode(const QString &aOldCode, const QString &aNewCode) {
    // Reaches the nodes held directly by the trees; codes inside templates are not touched.
    for (int i = 0; i < Count(); ++i) Items(i)->ChangeOptionCode(aOldCode, aNewCode);
}

void Tvsk7DataCombinationTreeList::FillCombinationsToListFromCombinationTemplate(
    std::vector<Tvsk7DataCombinationTree *> &aList, const Tvsk7DataCombinationNodeGroupTemplate *aTemplate) const {
    // The list is emptied even when nothing matches. A null template is contained in no tree and
    // therefore gives an empty list.
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ContainsNodeGroupTemplate(aTemplate)) aList.push_back(Items(i));
}
