#pragma once
// One drawing (a page, a page template or an object group): an owned list of
// drawing items in z-order, findable by name and uid, with layer switches,
// hidden items, page size, cut-mark settings, font substitutions and free
// texts, saved and loaded as the container record.

#include "Pmx/anchordata.h"
#include "Pmx/drawitem.h"
#include "Pmx/simpletypes.h"
#include "foundation/object.h"
#include "foundation/stringlist.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <bitset>
#include <memory>
#include <vector>

class QIODevice;
class TReader;
class TWriter;
class TPmxPosition;
class TPmxContainer;
class TPmxDataObj;
class TPmxContainerList;
class TPmxPictureList;
struct TPmxCreateTableItemsVorgabe;

// position uid -> position: the eight positions of every item of the
// container. Entering and leaving only mark it; it is built from the items
// when it is next asked (loading registers tens of thousands of positions that
// are rarely looked up).
class TPmxPositionDict {
public:
    explicit TPmxPositionDict(const TPmxContainer &aOwner) : fOwner(aOwner) {}
    void AddPosition(TPmxPosition *aPosition);
    void RemovePosition(const TPmxPosition *aPosition);
    TPmxPosition *PositionFromId(const QString &aUid) const;
    TPmxPosition *PositionFromUidNumber(quint64 aUidNumber) const;
    int Count() const;
    void Clear() { Invalidate(); }
    void Invalidate() {
        if (fStale) return;
        fStale = true;
        fDict.clear();
    }

private:
    void Build() const;

    const TPmxContainer &fOwner;
    mutable QHash<quint64, TPmxPosition *> fDict;
    mutable bool fStale = true;
};

// item uid -> item
class TPmxDrawItemDict {
public:
    // Stores or replaces the item under its uid.
    void AddDrawItem(TPmxDrawItem *aDrawItem);
    // Stores the item under the uid unless the uid is taken; whether it did.
    bool AddIfFree(const QString &aUid, TPmxDrawItem *aDrawItem);
    void RemoveDrawItem(TPmxDrawItem *aDrawItem);
    void RemoveDrawItem(const QString &aUid) {
        fDict.remove(aUid);
        PmxAnchorsChanged();
    }
    TPmxDrawItem *DrawItemFromId(const QString &aUid) const { return fDict.value(aUid, nullptr); }
    bool Contains(const QString &aUid) const { return fDict.contains(aUid); }
    int Count() const { return static_cast<int>(fDict.size()); }
    void Clear() {
        fDict.clear();
        PmxAnchorsChanged();
    }
    void Reserve(qsizetype n) { fDict.reserve(n); }
    void ToSimpleList(TPmxDrawItemSimpleList &aList) const;

private:
    QHash<QString, TPmxDrawItem *> fDict;
};

// The first broken anchor of an item.
struct TPositionSourceItemErrorRec {
    QString TargetDrawItemId;
    QString ParentName;
    TPmxPositionAnchorSideEnum side = stLeft;

    static TPositionSourceItemErrorRec Create(const QString &aTargetDrawItemId, const QString &aParentName,
                                              TPmxPositionAnchorSideEnum aSide) {
        return {aTargetDrawItemId, aParentName, aSide};
    }
};

// The query and the replacement of TexteigenschaftenErsetzen (text height in points).
struct TPmxTextersetzenData {
    bool QTextinhaltChk = false;
    QString QTextinhalt;
    bool QTextInhaltAuchTeilbereich = false;
    bool QTextgroesseChk = false;
    double QTextgroesse = 0.0;
    bool QFontChk = false;
    QString QFont;
    bool QFontStyleChk = false;
    QString QFontstyle;
    bool ZTextinhaltChk = false;
    QString ZTextinhalt;
    bool ZTextgroesseChk = false;
    double ZTextgroesse = 0.0;
    bool ZFontChk = false;
    QString ZFont;
    bool ZFontStyleChk = false;
    QString ZFontstyle;
    bool StripLeerzeichen = false;
};

class TPmxContainer : public TPersistent {
    JX_CLASS(TPmxContainer, TPersistent)
public:
    static constexpr int kRecordVersion = 5;
    static constexpr int kLayerCount = 256;
    static constexpr int kFontErsatzCount = 8;
    static constexpr int kFreiDefDatenCount = 10;

    TPmxContainer();
    ~TPmxContainer() override;
    TPmxContainer(const TPmxContainer &) = delete;
    TPmxContainer &operator=(const TPmxContainer &) = delete;

    // ---- construction and copying
    void Clear();
    // Empties the list without freeing the items; the caller takes them over
    // (without container).
    std::vector<std::unique_ptr<TPmxDrawItem>> ClearNoDestroy();
    virtual void Assign(const TPersistent *Source);
    void CopyItemsFromContainer(TPmxContainer &aPmxContainer, TStringList *EinfuegeNamen);
    // The same for the given items of any container.
    void CopyItems(const QList<TPmxDrawItem *> &aItems, TStringList *EinfuegeNamen);

    // ---- items and names
    int DrawItemCount() const { return static_cast<int>(fItemlist.size()); }
    // The items in z-order (index 0 drawn first).
    TPmxDrawItemSimpleList Itemlist() const;
    // Takes the item over under a free variant of the name; returns the name used.
    virtual QString AddDrawItemX(std::unique_ptr<TPmxDrawItem> aPmxDrawItem, const QString &ItemName);
    TPmxDrawItem *DrawItemByName(const QString &ItemName) const;
    // Raises the list's index error outside the list.
    TPmxDrawItem *DrawItemByIndex(int aIndex) const;
    int IndexOfDrawItem(const TPmxDrawItem *aDrawItem) const;
    QString DrawItemIdFromName(const QString &aname) const;
    QString DrawItemNameFromId(const QString &aId) const;
    // z-order index of the item of that name (exact match first, then without regard to case); -1 when none.
    int DrawitemSortPosition(const QString &aDrawitemName) const;
    QString GetNextFreeDrawItemName(const QString &aname);
    QString ChangeDrawItemName(const QString &aOldName, const QString &aNewName);
    void DeleteDrawItem(const QString &DrawItemName);
    void DeleteDrawItem(TPmxDrawItem *aPmxDrawItem);
    void DeleteDrawItemAtListPos(int aListPos);
    // The item leaves the dictionaries and the list; the caller takes it over (without container).
    std::unique_ptr<TPmxDrawItem> DeleteDrawItemNoDestroy(const QString &DrawItemName);
    // The names in z-order with the items as objects; with the flag, each
    // object-group item is followed by the names of the group it shows, and the
    // background container's names come last.
    void GetItemNames(TStringList &aItemnames, bool aUseItemNamesFromObjektgruppe = false) const;
    void ItemNamesToStrings(TStringList &aItemnames, bool aSorted) const;
    // The field names of the named item; empty when there is none.
    void GetDrawItemFieldNames(const QString &aItemName, TStringList &aItemFieldnames) const;

    // ---- z-order
    void DrawItemToFrontMost(const QString &aname);
    void DrawItemToBackMost(const QString &aname);
    void DrawItemToFrontStep(const QString &aname);
    void DrawItemToBackStep(const QString &aname);

    // ---- hit tests (cm, edges included)
    TPmxDrawItem *DrawItemAtPos(double x, double y, bool aOnlyLayerEnabled, bool aExcludeHiddenItems);
    QList<TPmxDrawItem *> DrawItemsAtPos(double x, double y, bool aOnlyLayerEnabled, bool aExcludeHiddenItems);
    QList<TPmxDrawItem *> GetItemNamesImBereich(double aLeft, double aTop, double awidth, double aHeight,
                                                bool aNurAktiveLayer, bool aExcludeHiddenItems);

    // ---- layers and hidden items
    bool EnabledLayer(int aIndex) const;
    void SetEnabledLayer(int aIndex, bool aenable);
    void EnableLayer(int Nr, bool enable) { SetEnabledLayer(Nr, enable); }
    void AssignLayer(const TPmxContainer &aPmxContainer);
    TStringList &AusgeblendeteItems() { return fAusgeblendeteItems; }
    const TStringList &AusgeblendeteItems() const { return fAusgeblendeteItems; }
    // The item's name in the list of hidden names, the exact name first; a name
    // that differs only in case counts unless it is exactly another item's.
    bool ItemIstAusgeblendet(const TPmxDrawItem *aPmxDrawItem) const;
    // Whether a reference by name means the item named aName: the same text,
    // or the same without regard to case while no item has exactly that name.
    bool NameRefersTo(const QString &aReference, const QString &aName) const;
    // The parent list's switches; False for a container outside a list.
    bool HilightBackgroundEnabled() const;
    bool ShowHiddenAsWatermark() const;

    // ---- colour names (the document overrides these with its colour list)
    virtual void FillFarbnamen(TStringList &aStrings, bool aAddEmptyLine) {}
    virtual TColor ColorRGBFromFarbname(const QString &aFarbname) { return 0; }
    virtual void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName);
    // Every "." becomes "," while KommaSeparatorKommaStattPunkt is on, else every "," becomes ".".
    QString UpdateKommaSeperator(const QString &aText) const;

    // ---- properties
    const QString &ContainerName() const { return fContainerName; }
    void SetContainerName(const QString &value) { fContainerName = value; }
    int ContainerId() const { return fContainerId; }
    void SetContainerId(int value) { fContainerId = value; }
    const QString &ContainerGUID() const { return fContainerGUID; }
    void SetContainerGUID(const QString &value) { fContainerGUID = value; }
    double scale() const { return fScale; }
    void SetScale(double value) { fScale = value; }
    bool IsPreview() const { return FIsPreview; }
    void SetIsPreview(bool value) { FIsPreview = value; }
    double DrawDrawWidth() const;
    void SetDrawDrawWidth(double value);
    double DrawDrawHeight() const;
    void SetDrawDrawHeight(double value);
    bool SchnittmarkeErweitern() const { return FSchnittmarkeErweitern; }
    void SetSchnittmarkeErweitern(bool value) { FSchnittmarkeErweitern = value; }
    double SchnittmarkenueberhangWert() const { return fSchnittmarkenueberhangWert; }
    void SetSchnittmarkenueberhangWert(double value) { fSchnittmarkenueberhangWert = value; }
    TSchnittmarkenueberhangSet Schnittmarkenueberhang() const { return fSchnittmarkenueberhang; }
    void SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet value) { fSchnittmarkenueberhang = value; }
    // Index 1..8; empty outside, writes outside ignored.
    QString FontErsatzQuelle(int aIndex) const;
    void SetFontErsatzQuelle(int aIndex, const QString &value);
    QString FontErsatzErsetzenMit(int aIndex) const;
    void SetFontErsatzErsetzenMit(int aIndex, const QString &value);
    bool FontErsatzAktiv() const { return FFontersatzAktiv; }
    void SetFontErsatzAktiv(bool value) { FFontersatzAktiv = value; }
    TPmxContainer *BackgroundConatiner1() const { return FBackgroundConatiner1; }
    void SetBackgroundConatiner1(TPmxContainer *value) { FBackgroundConatiner1 = value; }
    bool UseBackgroundcontainerSize() const { return FUseBackgroundcontainerSize; }
    void SetUseBackgroundcontainerSize(bool value) { FUseBackgroundcontainerSize = value; }
    // Index 1..10; empty outside, writes outside ignored.
    QString FreiDefDaten(int aIndex) const;
    void SetFreiDefDaten(int aIndex, const QString &value);
    bool Markiert() const { return FMarkiert; }
    void SetMarkiert(bool value) { FMarkiert = value; }
    int TempContainerSize() const { return fTempContainerSize; }
    bool KommaSeparatorKommaStattPunkt() const { return fKommaSeparatorKommaStattPunkt; }
    void SetKommaSeparatorKommaStattPunkt(bool value) { fKommaSeparatorKommaStattPunkt = value; }
    bool UnvisibleLayerRed() const { return FUnvisibleLayerRed; }
    void SetUnvisibleLayerRed(bool value) { FUnvisibleLayerRed = value; }
    bool IsLoading() const { return fIsLoading; }
    // While set, positions are not recomputed from their terms (a container being filled).
    void SetIsLoading(bool value) { fIsLoading = value; }
    bool FixedondesignboardEnabled = true;

    // ---- persistence
    virtual void WriteContainerData(TWriter &Writer);
    // Reads the record after "PMXContainerBegin". On any error the container
    // keeps what it held before and the error is raised.
    virtual void ReadContainerData(TReader &Reader);
    // The same for a record that is one of a list's: the bytes after it are
    // the records after it, no room is reserved for them.
    void ReadContainerDataInList(TReader &Reader);
    void SaveToFile(const QString &aFilename, const QString &DateiBezeichnung);
    // 1 when a record was read, 0 when the file holds no container record.
    int LoadFromFile(const QString &aFilename, QString &DateiBezeichnung);
    void SaveToStream(QIODevice &aStream);
    // 100 for an empty stream (the container is emptied), else 1.
    int LoadFromStream(QIODevice &aStream, bool aReadFirstStringAsDummy);
    static QString CreateGuid();

    // ---- container-wide edits and queries
    // The screen's fonts plus the substitution sources (sorted, no duplicates,
    // without regard to case).
    TStringList AllFonts;
    // AllFonts plus the fonts the items use.
    TStringList AllFontsMitDok;
    void RefreshAllFonts();
    // The replacement of the first source equal to the font (without regard to
    // case) while substitution is on; otherwise the font itself.
    QString GetFontErsatz(const QString &aFont) const;
    // Writes or reads the eight pairs under "VskFontErsatzQuelle" and
    // "VskFontErsatzErsetzenMit", keys "1".."8".
    void FontErsatzINI(const QString &ainiName, bool dowrite);
    // The items' fonts that are not in AllFonts.
    void FontKontrolle(TStringList &aStrings);
    QString FontKontrolleFehlerstring();
    void AllUsedFonts(TStringList &aStrings);
    // The "Farbe" and "Randfarbe" colours as six hexadecimal digits (blue, green, red).
    void AllUsedColorsToStrings(TStringList &aStrings);
    void ChangeColors(TColor sourcecolor, TColor destcolor);
    // "Text" of every item whose data field equals aDatenfeld1 (every item
    // with a data field when aDatenfeld1 is empty).
    void SetTextToDatenfeld1ToAllItems(const QString &aDatenfeld1, const QString &NewText);
    void SetStringsToDatenfeld1ToAllItems(const QString &aDatenfeld1, const TStringList &aStrings);
    // Fills the items that have a data field from the data source's detail part.
    void FillDataFromPmxDataObj(TPmxDataObj &aPmxDataObj);
    void ClearDatenfeld1ToAllItems(const QString &aDatenfeldwert);
    void Datenfeld1DataToStrings(TStringList &aStrings) const;
    void ChangeTextspacing(const QList<TPmxDrawItem *> &aSelectedDrawItems, double Multiplikator);
    void ChangeTextStretch(const QList<TPmxDrawItem *> &aSelectedDrawItems, double Multiplikator);
    // Search and replace on the text items; the number of items changed.
    int TexteigenschaftenErsetzen(const TPmxTextersetzenData &PmxTextersetzenData);
    // The same on the multi-line items (their content is not searched).
    int TexteigenschaftenErsetzenStrings(const TPmxTextersetzenData &PmxTextersetzenData);
    // Over the items of the classes (all kinds when none is given).
    void MinUsedPosition(double &aLeft, double &aTop, const QList<TClass> &aPmxItemTypesToCheck);
    double MinUsedxPosition(const QList<TClass> &aPmxItemTypesToCheck);
    double MinUsedyPosition(const QList<TClass> &aPmxItemTypesToCheck);
    // Moves every item so that the top-left-most shown item sits at (0.1, 0.1).
    void MoveAllMostTopLeft();
    int GetNextFreeGroupNr() const;
    // Bitmap items of more than maxdpi pixels per inch are reduced to it.
    void SetMaxBitmapDpi(int maxdpi);
    // The largest resolution of the picture items showing that picture-list entry; 0 when none.
    int GetMaxDpiFromPictureListId(int aPictureListId);

    // ---- positions
    void AdjustPositionsFromAllItems();
    // Cuts every ring of anchors among the items at one anchored position,
    // chosen from the anchors and the z-order alone (positionsolver.cpp).
    void UpdateAnchorRingCuts() {
        if (fAnchorRingCutsRevision != PmxAnchorRevision()) CutAnchorRings();
    }
    void MoveItems(const QList<TPmxDrawItem *> &aItems, double aHorizontal, double aVertical);
    void MoveItems(double aHorizontal, double aVertical);
    void SetFrameFixValues(const TPmxPositionEditValues &aValues, const QList<TPmxDrawItem *> &aDrawItems);
    void RemoveCalcWithDrawItem(const QString &aDrawItemUidToRemoveFromCalc);
    void RemoveCalcWithDrawItem(const TPmxDrawItem *aDrawItemToRemoveFromCalc);
    void ConvertConnectData();

    // ---- dictionaries and uids
    TPmxPosition *PositionFromId(const QString &aUid) const { return fPositionDict.PositionFromId(aUid); }
    TPmxDrawItem *DrawItemfromId(const QString &aUid) const;
    void ClearAllDicts();
    void RebuildDict();
    void RemoveDrawItemFromAllDict(TPmxDrawItem *aDrawItem);
    void RenewDrawItemUids();
    TPmxPositionDict &PositionDict() { return fPositionDict; }
    TPmxDrawItemDict &DrawItemDict() { return fDrawItemDict; }
    const QHash<QString, TPmxDrawItem *> &DrawItemNameDict() const { return fDrawItemNameDict; }
    QHash<QString, TPositionSourceItemErrorRec> &DrawItemUidError() { return fDrawItemUidError; }

    // ---- the list the container sits in, and the document's lists
    TPmxContainerList *ParentPmxContainerList() const { return FParentPmxContainerList; }
    void SetParentPmxContainerList(TPmxContainerList *value) { FParentPmxContainerList = value; }
    // The parent list's references while the container sits in a list, else its own.
    TPmxPictureList *PictureList() const;
    void SetPictureList(TPmxPictureList *value) { FPictureList = value; }
    TPmxContainerList *ObjektList() const;
    void SetObjektList(TPmxContainerList *value) { fObjektList = value; }

    // ---- anchor display
    TPmxPositionAnchorData &PositionAnchorData() const { return *fPositionAnchorData; }
    TPmxPositionAnchorVisibleDrawItemAmountEnum PositionAnchorVisibleDrawItemAmount() const;
    void SetPositionAnchorVisibleDrawItemAmount(TPmxPositionAnchorVisibleDrawItemAmountEnum value);
    void SetPositionAnchorVisibility(TPmxPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                                     bool aRootVisible, int aVisibleDestinationDepth, int aVisibleOriginDepth);
    TPmxAnchorHilight AnchorHilightData(TPmxDrawItem *aDrawItem) const;
    // The items, in z-order, with an anchor to an unknown item.
    QList<TPmxDrawItem *> DrawItemsWithConnectionErrorsToArray();

    // ---- connection commands (the item lists are sorted in place)
    void ConnectItemsHorizontal(TPmxDrawItemSimpleList &aItems, TPmxPositionAnchorSideEnum aConnectSide,
                                TPmxPositionAnchorSideEnumSet aAnchors);
    void ConnectItemsVertical(TPmxDrawItemSimpleList &aItems, TPmxPositionAnchorSideEnum aConnectSide,
                              TPmxPositionAnchorSideEnumSet aAnchors, double adistancefactor);
    void ConnectItemsSameSide(TPmxDrawItemSimpleList &aItems, TPmxPositionAnchorSideEnum aConnectSide,
                              bool aDoSortBySide);
    void ConnectTextToItem(TPmxDrawItem *aTextItem, TPmxDrawItem *aParentItem,
                           TPmxPositionAnchorSideEnum aConnectSideHorizontal,
                           TPmxPositionAnchorSideEnum aConnectSideVertical);
    void MoveConnectionToOpposit(const QList<TPmxDrawItem *> &aItems, TPmxPositionAnchorSideEnum aOldConnectSide);
    // Rectangles "Tabelle_<n>_<column>_<row>" anchored to their neighbours, and
    // optionally a text in each.
    void CreateTableItems(const TPmxCreateTableItemsVorgabe &aVorgabe);
    // Small fixed gaps after texts become a text space.
    void ReorgFixAbstandToLeerzeichen();

    // ---- drawing
    // Page coordinates (offsetX, OffsetY) land on pixel 0; with aClipRegion the
    // drawing is clipped left of the page's bleed edge.
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType,
              bool aClipRegion);
    // The page inside crop marks and register crosses (lengths in cm).
    void DrawMitSchnittmarke(double aoffsetX, double aOffsetY, TCanvas &aCanvas, double aScale,
                             TPmxDrawType aPmxDrawType, double aSchnittmarkenabstand, double aSchnittmarkenlaenge,
                             double aLegekreuzAbstand, double aLegekreuzDM, bool aSchnittmarkenImVordergrund,
                             double aFarbFlaechenUeberhangWert, bool aFarbFlaechenUeberhangDurchVergroessern);
    void RefreshDrawItemSize(TCanvas &aCanvas);
    // True while the container is being drawn (an object group showing it again
    // draws the no-content mark instead).
    bool IsDrawing() const { return fDrawingDepth > 0; }

    // ---- extent and object groups
    // The largest right (bottom) of the items; 0 without items.
    double MaxUsedXPosition();
    double MaxUsedYPosition();
    bool CangePmxObjektGruppeIdInPmxDrawItem(int aOldId, int aNewId);
    // Picture items of every kind that show entry aOldId show aNewId; False.
    bool CangePictureListItemIdInPmxDrawItem(int aOldId, int aNewId);
    // Object-group items take the group their stored GUID names (the ids may
    // have been renumbered since they were written).
    void RepairObjektgruppeReferences();

private:
    // What the container held before a record is read into it.
    struct SavedContent;
    void ReadContainerRecord(TReader &Reader, qint64 start);
    void RestoreContent(SavedContent &saved);
    // Enters every anchor of the items to an unknown item in the broken-anchor
    // dictionary and logs the items that hold one.
    void RecordBrokenAnchors(const std::vector<TPmxDrawItem *> &aItems);
    // Whether every item term of the item names an item of the container.
    bool AnchorsFound(TPmxDrawItem &aItem) const;

    friend class TPmxDrawItem;
    int IndexOfNamePreferExact(const QString &aname) const;
    void MoveDrawItem(int from, int to);
    void FreeAllItems();
    void NameDictRemoved(const QString &aName);

    std::vector<std::unique_ptr<TPmxDrawItem>> fItemlist;
    TPmxPositionDict fPositionDict{*this};
    TPmxDrawItemDict fDrawItemDict;
    QHash<QString, TPmxDrawItem *> fDrawItemNameDict;
    // Per base name, every numbered variant below this number is taken (valid
    // until a name leaves the dictionary).
    QHash<QString, int> fFreeNameHint;
    QHash<QString, TPositionSourceItemErrorRec> fDrawItemUidError;
    QString fContainerName;
    int fContainerId = 0;
    QString fContainerGUID;
    double fScale = 1.0;
    std::bitset<kLayerCount> FEnabledLayer;
    bool FIsPreview = false;
    double FDrawDrawWidth = 0.0;
    double FDrawDrawheight = 0.0;
    bool FSchnittmarkeErweitern = false;
    double fSchnittmarkenueberhangWert = 0.0;
    std::array<QString, kFontErsatzCount> FFontErsatzQuelle;
    std::array<QString, kFontErsatzCount> FFontErsatzErsetzenMit;
    bool FFontersatzAktiv = false;
    TPmxContainer *FBackgroundConatiner1 = nullptr;
    std::array<QString, kFreiDefDatenCount> fFreiDefDaten;
    bool FMarkiert = false;
    TStringList fAusgeblendeteItems;
    bool FUseBackgroundcontainerSize = false;
    TSchnittmarkenueberhangSet fSchnittmarkenueberhang = TSchnittmarkenueberhangSet::All();
    int fTempContainerSize = 0;
    bool fKommaSeparatorKommaStattPunkt = false;
    bool FUnvisibleLayerRed = false;
    bool fIsLoading = false;
    // read as one record of a list (ReadContainerDataInList)
    bool fReadingInList = false;
    quint64 fAnchorRingCutsRevision = 0;
    bool fHasAnchorRingCuts = false;
    TPmxPictureList *FPictureList = nullptr;
    TPmxContainerList *fObjektList = nullptr;
    TPmxContainerList *FParentPmxContainerList = nullptr;
    std::unique_ptr<TPmxPositionAnchorData> fPositionAnchorData;
    int fDrawingDepth = 0;
    void CollectItemNames(TStringList &aItemnames, bool aUseItemNamesFromObjektgruppe,
                          QList<const TPmxContainer *> &aPath) const;
    void SetEnabledLayerGuarded(int aIndex, bool aenable, QList<const TPmxContainer *> &aPath);
    void AssignLayerGuarded(const std::bitset<kLayerCount> &aLayers, QList<const TPmxContainer *> &aPath);
    void DrawItems(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType);
    // Bleed and the shown groups' layers of the items, as DrawItems draws them.
    void SetUpDrawItems();
    // PrepareDraw of the items DrawItems will draw, set up as it draws them.
    void PrepareDrawItems(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType);
    void CutAnchorRings();
    bool WalkAnchors(const std::vector<TPmxPosition *> &aStarts, bool aCut);
};
