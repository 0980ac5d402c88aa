#pragma once
// Combination trees: which options (coatings, by code) may be ordered
// together with a lens, as a directed graph of nodes read from a start
// connector. Each node offers option codes of which between a minimum and a
// maximum must be chosen. Node-group templates hold a sub-graph ending in an
// end connector; a node group of a tree inserts its template there, the
// group's children following the template's end connector while the group is
// tested.
//
// Children are kept as GUIDs and resolved through the owning container on
// every access, so items can be written and read in any order. Walks that
// follow children refuse or cut off cycles.

#include "catalogue/model/templateguids.h"
#include "catalogue/model/vskxobject.h"

#include "catalogue/types/rk7ranges.h"

#include "foundation/serialdate.h"

#include <QHash>
#include <QPoint>
#include <QStringList>

#include <climits>
#include <memory>
#include <vector>

enum Tvsk7DataItemChainResult : quint8 { icrValid = 0, icrUnusedOptions = 1, icrError = 2 };

class Tvsk7DataCombinationCustomNodeContainer;
class Tvsk7DataCombinationNode;
class Tvsk7DataCombinationNodeGroupTemplate;
class Tvsk7DataCustomCombinationItem;

using Tvsk7DataCombinationItemSimpleList = std::vector<Tvsk7DataCustomCombinationItem *>;

class Tvsk7DataCustomCombinationItem : public TCustomVskxObject {
    JX_CLASS(Tvsk7DataCustomCombinationItem, TCustomVskxObject)
    VSKX_XML_TAGNAME("DCCI")
public:
    // Raises unless the parent is a node container; a new GUID.
    explicit Tvsk7DataCustomCombinationItem(const TVskxCreate &aCreate);

    const QString &ItemGuid() const { return FItemGuid; }
    void SetItemGuid(const QString &aValue) { FItemGuid = aValue; }
    QPoint DiagramPosition() const { return FDiagramPosition; }
    void SetDiagramPosition(QPoint aValue) { FDiagramPosition = aValue; }
    bool Collapsed() const { return fCollapsed; }
    void SetCollapsed(bool aValue) { fCollapsed = aValue; }
    Tvsk7DataCombinationCustomNodeContainer *Container() const;

    // --- children
    int ChildCount() const { return int(fChildGuids.size()); }
    const QStringList &ChildGuids() const { return fChildGuids; }
    // Raises outside 0..ChildCount-1 and for a GUID that does not resolve.
    Tvsk7DataCustomCombinationItem *Child(int aIndex) const { return Child(aIndex, true); }
    // With aRaiseOnError False an unresolved GUID gives nullptr.
    Tvsk7DataCustomCombinationItem *Child(int aIndex, bool aRaiseOnError) const;
    Tvsk7DataCustomCombinationItem *ChildFromGuid(const QString &aGuid) const;
    // When aOldGuid is a child and aNewGuid resolves in the container, the old
    // entry goes and aNewGuid is appended at the end.
    void ReplaceChildGuid(const QString &aOldGuid, const QString &aNewGuid);
    // Refuses (raises) an insertion that would make the graph cyclic.
    void AddChild(Tvsk7DataCustomCombinationItem *aItem);
    // Appends the GUID unless present (case ignored).
    void AddChildGuid(const QString &aGuid);
    // aItem is among all descendants.
    bool ContainsChild(const Tvsk7DataCustomCombinationItem *aItem) const;
    // The children; with aRecursiv each followed by its descendants.
    void AddChildrenToList(Tvsk7DataCombinationItemSimpleList &aList, bool aRecursiv) const;
    void AddChildGuidsToList(QStringList &aList, bool aRecursiv) const;
    void RemoveChild(const Tvsk7DataCustomCombinationItem *aItem);
    // Every occurrence.
    void RemoveChildGuid(const QString &aGuid);
    void RemoveAllChildren() { fChildGuids.clear(); }
    int ValidChildCount(const QStringList &aTestOptionCodes) const;
    bool ValidChildExists(const QStringList &aTestOptionCodes) const { return ValidChildCount(aTestOptionCodes) > 0; }

    // --- option codes and tests
    // The codes the item uses, appended; the base item's are its children's when asked.
    virtual void AddUsedOptionCodesToStrings(QStringList &aStrings, bool aAddFromChildren) const;
    // The same, sorted without duplicates, replacing the list.
    void UsedOptionCodesToStrings(QStringList &aStrings, bool aAddFromChildren) const;
    void RemoveUsedOptionCodesFromStrings(QStringList &aStrings, bool aRemoveFromChildren) const;
    virtual bool ItemIsValid(const QStringList &aTestOptionCodes) const { return true; }
    // aUntestedOptionCodes nullptr: all test codes are untested.
    virtual Tvsk7DataItemChainResult ItemChainIsValid(const QStringList &aTestOptionCodes,
                                                      const QStringList *aUntestedOptionCodes);
    // The child's result of the last chain test; icrError when none.
    Tvsk7DataItemChainResult LastItemChainResultFromChildGuid(const QString &aChildGuid) const;
    // Every child GUID resolves.
    virtual bool CheckConnectedItemGuids() const;
    // Own texts, then each child's.
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;

    // Children emptied, position 0, 0, not collapsed; the GUID stays.
    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;

protected:
    // The base chain test (steps 1-6), without the guard.
    Tvsk7DataItemChainResult BaseItemChainIsValid(const QStringList &aTestOptionCodes,
                                                  const QStringList *aUntestedOptionCodes);
    // Removes the item's own codes from the working list (each once).
    virtual void RemoveOwnCodes(QStringList &aCodes) const {}
    // Marks the item as being walked; False when it already is (a cycle).
    class TWalkGuard {
    public:
        explicit TWalkGuard(const Tvsk7DataCustomCombinationItem &aItem);
        ~TWalkGuard();
        bool Entered() const { return fEntered; }

    private:
        const Tvsk7DataCustomCombinationItem &fItem;
        bool fEntered;
    };

private:
    void AddChildrenToListRek(Tvsk7DataCombinationItemSimpleList &aList,
                              std::vector<const Tvsk7DataCustomCombinationItem *> &aPath) const;

    QStringList fChildGuids;
    QHash<QString, Tvsk7DataItemChainResult> fChildGuidLastItemChainResult;
    QPoint FDiagramPosition;
    QString FItemGuid;
    bool fCollapsed = false;
    mutable bool fWalking = false;
};

class Tvsk7DataCombinationNode : public Tvsk7DataCustomCombinationItem {
    JX_CLASS(Tvsk7DataCombinationNode, Tvsk7DataCustomCombinationItem)
    VSKX_XML_TAGNAME("CONO")
public:
    static constexpr int kNoMaximum = INT_MAX;
    explicit Tvsk7DataCombinationNode(const TVskxCreate &aCreate) : Tvsk7DataCustomCombinationItem(aCreate) {}

    void GetOptionCodes(QStringList &aCodes) const { aCodes = fOptioncodes; }
    QStringList GetOptionCodes() const { return fOptioncodes; }
    QStringList OptionCodes() const { return fOptioncodes; }
    void ClearOptionCodes() { fOptioncodes.clear(); }
    // Kept sorted, case ignored; a duplicate is ignored.
    void AddOptionCode(const QString &aCode);
    bool RemoveOptionCode(const QString &aCode);
    void SetOptionCodes(const QStringList &aCodes);
    QString OptionCode(int aIndex) const { return fOptioncodes.value(aIndex); }
    int OptionCodeCount() const { return int(fOptioncodes.size()); }
    // Long designation 1 of the coating with the code.
    QString OptionName(int aIndex) const;
    QString OptionCodeName(int aIndex, const QString &aSeparator) const;
    // A code present (case ignored) is replaced by the new one.
    void ChangeOptionCode(const QString &aOldCode, const QString &aNewCode);

    int MinSelection() const { return fMinSelection; }
    void SetMinSelection(int aValue) { fMinSelection = aValue; }
    int MaxSelection() const { return fMaxSelection; }
    void SetMaxSelection(int aValue) { fMaxSelection = aValue; }
    const QString &InternalDescription() const { return fInternalDescription; }
    void SetInternalDescription(const QString &aValue) { fInternalDescription = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }
    bool HasMinMaxError() const { return fMinSelection < 0 || fMaxSelection < 0; }

    void AddUsedOptionCodesToStrings(QStringList &aStrings, bool aAddFromChildren) const override;
    // fMinSelection <= number of test codes among the node's <= fMaxSelection.
    bool ItemIsValid(const QStringList &aTestOptionCodes) const override;
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;
    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;

protected:
    void RemoveOwnCodes(QStringList &aCodes) const override;

private:
    QStringList fOptioncodes;
    qint32 fMinSelection = 0;
    qint32 fMaxSelection = kNoMaximum;
    QString fInternalDescription;
    qint32 fId = 0;
};

class Tvsk7DataCombinationNodeGroup : public Tvsk7DataCustomCombinationItem {
    JX_CLASS(Tvsk7DataCombinationNodeGroup, Tvsk7DataCustomCombinationItem)
    VSKX_XML_TAGNAME("CONOG")
public:
    explicit Tvsk7DataCombinationNodeGroup(const TVskxCreate &aCreate) : Tvsk7DataCustomCombinationItem(aCreate) {}
    // Detaches its children from its template when the template still exists.
    ~Tvsk7DataCombinationNodeGroup() override;

    // nullptr for an empty GUID; a GUID that names no template raises.
    Tvsk7DataCombinationNodeGroupTemplate *Template() const;
    void SetTemplate(const Tvsk7DataCombinationNodeGroupTemplate *aTemplate);
    const QString &TemplateGuid() const { return FTemplateGuid; }
    void SetTemplateGuid(const QString &aValue) { FTemplateGuid = aValue; }
    QString TemplateName() const;
    // The GUID of the template of that name (case ignored), empty when none.
    void SetTemplateName(const QString &aValue);
    void ConnectChildConnectorToChildren() const;
    void DisconnectChildConnectorFromChildren() const;

    void AddUsedOptionCodesToStrings(QStringList &aStrings, bool aAddFromChildren) const override;
    bool ItemIsValid(const QStringList &aTestOptionCodes) const override;
    Tvsk7DataItemChainResult ItemChainIsValid(const QStringList &aTestOptionCodes,
                                              const QStringList *aUntestedOptionCodes) override;
    const TVskxFieldTable &XmlFields() const override;

private:
    // The template, or nullptr when the GUID is empty or names none.
    Tvsk7DataCombinationNodeGroupTemplate *TemplateOrNil() const;

    QString FTemplateGuid;
};

// The start connector of a container.
class Tvsk7DataCombinationNodeSimpleParent : public Tvsk7DataCustomCombinationItem {
    JX_CLASS(Tvsk7DataCombinationNodeSimpleParent, Tvsk7DataCustomCombinationItem)
    VSKX_XML_TAGNAME("CNSP")
public:
    explicit Tvsk7DataCombinationNodeSimpleParent(const TVskxCreate &aCreate)
        : Tvsk7DataCustomCombinationItem(aCreate) {}
};

// The end connector of a template.
class Tvsk7DataCombinationNodeSimpleChild : public Tvsk7DataCustomCombinationItem {
    JX_CLASS(Tvsk7DataCombinationNodeSimpleChild, Tvsk7DataCustomCombinationItem)
    VSKX_XML_TAGNAME("CNSC")
public:
    explicit Tvsk7DataCombinationNodeSimpleChild(const TVskxCreate &aCreate)
        : Tvsk7DataCustomCombinationItem(aCreate) {}
};

class Tvsk7DataCombinationCustomNodeContainer : public TCustomVskxObject {
    JX_CLASS(Tvsk7DataCombinationCustomNodeContainer, TCustomVskxObject)
    VSKX_XML_TAGNAME("CONOC")
public:
    explicit Tvsk7DataCombinationCustomNodeContainer(const TVskxCreate &aCreate);
    ~Tvsk7DataCombinationCustomNodeContainer() override;

    Tvsk7DataCombinationNodeSimpleParent &Parentconnector() const { return *FParentconnector; }
    Tvsk7DataCombinationNode *AddNode();
    // Its GUID leaves the children of every item and of the start connector; then it is freed.
    void RemoveNode(Tvsk7DataCustomCombinationItem *aNode);
    int ItemCount() const { return int(fCustomCombinationItems.size()); }
    // Raises outside the range.
    Tvsk7DataCustomCombinationItem *ItemFromIndex(int aIndex) const;
    int ItemIndexFromObject(const Tvsk7DataCustomCombinationItem *aItem) const;
    virtual Tvsk7DataCustomCombinationItem *ItemFromGuid(const QString &aGuid) const;
    // The start connector's codes with all its descendants.
    virtual void AddUsedOptionCodesToStrings(QStringList &aStrings) const;
    void UsedOptionCodesToStrings(QStringList &aStrings) const;
    Tvsk7DataItemChainResult ItemChainIsValid(const QStringList &aTestOptionCodes,
                                              const QStringList *aUntestedOptionCodes, bool aOnlyTestUsedOptions);
    bool ItemIsValid(const QStringList &aTestOptionCodes, bool aOnlyTestUsedOptions);
    virtual bool CheckConnectedItemGuids() const;
    // For every node of the container.
    void ChangeOptionCode(const QString &aOldCode, const QString &aNewCode);
    // Appends the nodes in item order, a node group's template's nodes in its
    // place; a template whose nodes are listed already is skipped. A node met
    // twice ("Node mehrfach verwendet: ") and any other item raise.
    void AddCombinationNodesToList(std::vector<Tvsk7DataCombinationNode *> &aList,
                                   std::vector<const Tvsk7DataCombinationNodeGroupTemplate *> &aTemplates) const;
    // New GUIDs for the start connector and every item; child references follow.
    void RecreateGuids();

    // Items deleted, start connector cleared.
    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

protected:
    template <class T> T *AddItem() {
        auto item = TCustomVskxObject::Create<T>(Rootvsk6Dataobject(), this, true);
        T *p = item.get();
        fCustomCombinationItems.push_back(std::move(item));
        return p;
    }

private:
    std::vector<std::unique_ptr<Tvsk7DataCustomCombinationItem>> fCustomCombinationItems;
    std::unique_ptr<Tvsk7DataCombinationNodeSimpleParent> FParentconnector;
};

class Tvsk7DataCombinationNodeGroupTemplate : public Tvsk7DataCombinationCustomNodeContainer {
    JX_CLASS(Tvsk7DataCombinationNodeGroupTemplate, Tvsk7DataCombinationCustomNodeContainer)
    VSKX_XML_TAGNAME("CONOGT")
public:
    // A new GUID, unique among the catalogue's templates.
    explicit Tvsk7DataCombinationNodeGroupTemplate(const TVskxCreate &aCreate);
    ~Tvsk7DataCombinationNodeGroupTemplate() override;

    Tvsk7DataCombinationNodeSimpleChild &Childconnector() const { return *FChildconnector; }
    const QString &TemplateName() const { return FTemplateName; }
    void SetTemplateName(const QString &aValue) { FTemplateName = aValue; }
    const QString &TemplateGuid() const { return FTemplateGuid.Guid(); }
    // Raises "Guid schon vorhanden" when another template has it (unless aIgnoreIfExists).
    void SetTemplateGuid(const QString &aGuid, bool aIgnoreIfExists = false);

    // The end connector, the container's items, then the attached external items.
    Tvsk7DataCustomCombinationItem *ItemFromGuid(const QString &aGuid) const override;
    void AddExternalChildToChildConnector(Tvsk7DataCustomCombinationItem *aItem);
    void ClearExternalChildren();
    bool CheckConnectedItemGuids() const override;

    // Name emptied, end connector cleared.
    void ClearData(bool InitData) override;
    const TVskxFieldTable &XmlFields() const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    std::unique_ptr<Tvsk7DataCombinationNodeSimpleChild> FChildconnector;
    Tvsk7DataCombinationItemSimpleList fExternalCombinationItems;
    QString FTemplateName;
    TVskxTemplateGuid FTemplateGuid;
};

class Tvsk7DataCombinationTreeList;

class Tvsk7DataCombinationTree : public Tvsk7DataCombinationCustomNodeContainer {
    JX_CLASS(Tvsk7DataCombinationTree, Tvsk7DataCombinationCustomNodeContainer)
    VSKX_XML_TAGNAME("COT")
public:
    // A new GUID.
    explicit Tvsk7DataCombinationTree(const TVskxCreate &aCreate);

    const QString &TreeGuid() const { return fTreeGuid; }
    // Without a tree list as parent, or when no tree of it has the GUID, the
    // tree takes it; otherwise a new GUID with aNewGuidIfUsed, else raises.
    // The tree's GUID.
    QString TryAssignTreeGuid(const QString &aTreeGuid, bool aNewGuidIfUsed);
    TDateTime ValidStart() const { return fValidStart; }
    void SetValidStart(TDateTime aValue) { fValidStart = aValue; }
    TDateTime ValidEnd() const { return fValidEnd; }
    void SetValidEnd(TDateTime aValue) { fValidEnd = aValue; }
    QString ValidStartStr() const;
    QString ValidEndStr() const;
    QString ValidStartEndStr(const QString &aSeparator = QStringLiteral(" - ")) const;
    const QString &InternalDescription() const { return fInternalDescription; }
    void SetInternalDescription(const QString &aValue) { fInternalDescription = aValue; }
    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }

    Tvsk7DataCombinationNodeGroup *AddNodeGroup();
    // The validity period as an RK7 record.
    TB2BCatalogDatePeriod valid() const;
    void Setvalid(const TB2BCatalogDatePeriod &aValue);
    bool ContainsNodeGroup(const Tvsk7DataCombinationNodeGroup *aGroup) const;
    // A node group of the tree uses the template.
    bool ContainsNodeGroupTemplate(const Tvsk7DataCombinationNodeGroupTemplate *aTemplate) const;
    Tvsk7DataCombinationTreeList *ParentCombinationTreeList() const;
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override;

    const TVskxFieldTable &XmlFields() const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    TDateTime fValidStart = 0;
    TDateTime fValidEnd = 0;
    QString fInternalDescription;
    qint32 fId = 0;
    QString fTreeGuid;
};

class Tvsk7DataCombinationNodeGroupTemplateList : public TVskxObjectList<Tvsk7DataCombinationNodeGroupTemplate> {
    JX_CLASS(Tvsk7DataCombinationNodeGroupTemplateList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("CONOGTL")
public:
    explicit Tvsk7DataCombinationNodeGroupTemplateList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk7DataCombinationNodeGroupTemplate *AddContainerTemplate() { return AddNew(); }
    Tvsk7DataCombinationNodeGroupTemplate *ContainerTemplateObjectByIndex(int aIndex) const {
        return ObjectByIndex(aIndex);
    }
    Tvsk7DataCombinationNodeGroupTemplate *ContainerTemplateObjectByGuid(const QString &aGuid) const;
    Tvsk7DataCombinationNodeGroupTemplate *ContainerTemplateObjectByTemplateName(const QString &aTemplateName) const;
    // Sorted, without duplicates.
    void TemplateNamesToStrings(QStringList &aStrings) const;
    bool CheckConnectedItemGuids() const;
    void ChangeOptionCode(const QString &aOldCode, const QString &aNewCode);
};

class Tvsk7DataCombinationTreeList : public TVskxObjectList<Tvsk7DataCombinationTree> {
    JX_CLASS(Tvsk7DataCombinationTreeList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("COTRL")
public:
    explicit Tvsk7DataCombinationTreeList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk7DataCombinationTree *AddCombinationTree() { return AddNew(); }
    Tvsk7DataCombinationTree *CombinationTreeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    Tvsk7DataCombinationTree *CombinationTreeObjectFromGuid(const QString &aGuid) const;
    // The first tree with the id; nullptr / empty when none.
    Tvsk7DataCombinationTree *CombinationTreeObjectFromId(int aId) const;
    QString CombinationTreeGuidFromId(int aId) const;
    // Emptied, then the nodes of every tree in list order.
    void FillCombinationNodesToList(std::vector<Tvsk7DataCombinationNode *> &aList) const;
    // Trees numbered 1, 2, ... in list order, then their nodes in collection order.
    void ReCreateIds();
    void ReCreateTreeIds();
    void ReCreateNodeIds();
    // By internal description (case ignored).
    Tvsk7DataCombinationTree *CombinationTreeObjectFromName(const QString &aname) const;
    QString CombinationTreeGuidFromName(const QString &aname) const;
    QString CombinationTreeNameFromGuid(const QString &aGuid) const;
    // Descriptions sorted, without duplicates.
    void TreeNamesToStrings(QStringList &aStrings) const;
    // The codes used by the trees with the GUIDs (unknown GUIDs skipped), sorted, without duplicates.
    void UsedOptionCodesToStrings(QStringList &aStrings, const QStringList &aCombinationTreeGuids) const;
    bool CheckConnectedItemGuids() const;
    void ChangeOptionCode(const QString &aOldCode, const QString &aNewCode);
    // The trees that use the template.
    void FillCombinationsToListFromCombinationTemplate(std::vector<Tvsk7DataCombinationTree *> &aList,
                                                       const Tvsk7DataCombinationNodeGroupTemplate *aTemplate) const;
};
