#pragma once
// Anchor bookkeeping of a container: the anchors indexed from the anchored
// position to the positions it refers to and back, the root items of the
// anchor graph, which items show their anchors, and the marks of one item.

#include "Pmx/positiontypes.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TPmxContainer;
class TPmxDrawItem;
class TPmxDrawItemSimpleList;
class TPmxPosition;

// Which items show their anchors.
enum TPmxPositionAnchorVisibleDrawItemAmountEnum : quint8 { pavdNone = 0, pavdAll = 1, pavdSelected = 2 };

// How one item shows its anchors.
enum TPmxPositionAnchorVisibilityEnum : quint8 { prdvNone, prdvMajor, prdvMinor, prdvRoot };

class TPmxPositionAnchorData {
public:
    explicit TPmxPositionAnchorData(TPmxContainer *aParentContainer);
    TPmxPositionAnchorData(const TPmxPositionAnchorData &) = delete;
    TPmxPositionAnchorData &operator=(const TPmxPositionAnchorData &) = delete;

    // Empties the index, selection, roots and visibility (settings and snapshots stay).
    void Clear();
    // Builds both indexes from the items' anchors, then RefreshVisibility.
    void ReBuildOriginAndDestinationDict();
    // The index is built again when it is next needed (after loading, where
    // most containers never show their anchors).
    void Invalidate() { fStale = true; }
    // Raises when an item is not in the container (the ones before stay selected).
    void SetSelectedDrawItems(const QList<TPmxDrawItem *> &aSelectedDrawItems);
    void SetVisibility(TPmxPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount, bool aRootVisible,
                       int aVisibleDestinationDepth, int aVisibleOriginDepth);
    // Roots, then the visibility of every item.
    void RefreshVisibility();
    TPmxPositionAnchorVisibilityEnum DrawItemVisibility(const TPmxDrawItem *aDrawItem) const;
    TPmxAnchorHilight AnchorHilightData(TPmxDrawItem *aDrawItem) const;
    void TakeSnapShot();
    // Same keys in both indexes as in their snapshots, and the same lists.
    bool IsEqualToSnapshot() const;
    // The positions listed for a position in either index; uids without a
    // position (items removed since the last rebuild) are passed over.
    QList<TPmxPosition *> GetDestinationPositionsFromOriginPosition(const TPmxPosition *aPosition) const;
    QList<TPmxPosition *> GetOriginPositionsFromDestinationPosition(const TPmxPosition *aPosition) const;
    bool IsRoot(const TPmxDrawItem *aDrawItem) const;

    TPmxPositionAnchorVisibleDrawItemAmountEnum VisibleDrawItemAmount() const { return FVisibleDrawItemAmount; }
    void SetVisibleDrawItemAmount(TPmxPositionAnchorVisibleDrawItemAmountEnum value);
    bool RootVisible() const { return FRootVisible; }
    void SetRootVisible(bool value);
    int VisibleDestinationDepth() const { return FVisibleDestinationDepth; }
    void SetVisibleDestinationDepth(int value);
    int VisibleOriginDepth() const { return FVisibleOriginDepth; }
    void SetVisibleOriginDepth(int value);

private:
    // Positions by the number of their uid.
    using TUidIndex = QHash<quint64, QList<quint64>>;
    TPmxContainer &ParentContainer() const;
    void EnsureIndex() const {
        if (fStale) const_cast<TPmxPositionAnchorData *>(this)->ReBuildOriginAndDestinationDict();
    }
    QList<TPmxPosition *> PositionsOf(const TUidIndex &aIndex, const TPmxPosition *aPosition) const;
    // The items reached from the item along the index up to the depth.
    QList<TPmxDrawItem *> Search(TPmxDrawItem *aDrawItem, const TUidIndex &aIndex, int aDepth) const;
    // The selected items still in the container, in the order selected.
    QList<TPmxDrawItem *> SelectedItems() const;

    // Items are held by uid, so items removed since do not dangle.
    QStringList fDrawItemDictSelected;
    QSet<QString> fDrawItemDictRoot;
    TUidIndex fPositionOriginDestinationDict;
    TUidIndex fPositionDestinationOriginDict;
    QHash<QString, TPmxPositionAnchorVisibilityEnum> fDrawItemVisibilityDict;
    TPmxContainer *fParentContainer;
    TPmxPositionAnchorVisibleDrawItemAmountEnum FVisibleDrawItemAmount = pavdNone;
    bool FRootVisible = false;
    int FVisibleDestinationDepth = 0;
    int FVisibleOriginDepth = 0;
    TUidIndex fSnapshotOriginDestinationData;
    TUidIndex fSnapShotDestinationOriginData;
    bool fStale = false;
};
