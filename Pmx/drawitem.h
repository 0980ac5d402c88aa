#pragma once
// Base of every drawing item: identity (serial number, uid, name), the eight
// anchored positions, the container it sits in, layer, data field, old connect
// data, group, cut-mark state, hiding rule and highlight; the common head of
// the item record and copying through that record.

#include "Pmx/pmxprocs.h"
#include "Pmx/position.h"
#include "Pmx/simpletypes.h"
#include "foundation/canvas.h"
#include "foundation/languagetables.h"
#include "foundation/object.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <initializer_list>
#include <memory>

class TPmxContainer;
class TPmxDrawItemSimpleList;
struct TPmxFieldTable;
class TReader;
class TStringList;
class TWriter;

// The values set by the fixed-distance dialog of the design board.
struct TPmxPositionEditValues {
    bool SetValues = true;
    bool AddValues = false;
    bool Left = false;
    double LeftValue = 0;
    bool Top = false;
    double TopValue = 0;
    bool Right = false;
    double RightValue = 0;
    bool Bottom = false;
    double BottomValue = 0;
    bool HorizontalCenter = false;
    double HorizontalCenterValue = 0;
    bool VerticalCenter = false;
    double VerticalCenterValue = 0;

    void Clear() { *this = TPmxPositionEditValues(); }
};

class TPmxDrawItem : public TPersistent {
    JX_CLASS(TPmxDrawItem, TPersistent)
public:
    // Record version written by WriteData.
    static constexpr int kRecordVersion = 8;

    TPmxDrawItem();
    ~TPmxDrawItem() override;
    TPmxDrawItem(const TPmxDrawItem &) = delete;
    TPmxDrawItem &operator=(const TPmxDrawItem &) = delete;

    // ---- identity
    // Made on first use: an item read from a record takes the stored uid
    // instead, and no uid is made for it.
    const QString &Uid() const { return fUid.isEmpty() ? MakeUid() : fUid; }
    const QString &UidOnLoad() const { return fUidOnLoad; }
    qint64 TestId() const { return fTestId; }
    const QString &Name() const { return FName; }
    // Leaves the container's name dictionary, stores the name, enters it again.
    void SetName(const QString &aName);
    void RegisterToNameDict(bool aRaiseIfNil);
    void RemoveFromNameDict(bool aRaiseIfNil);
    TPmxContainer *ParentContainer() const { return fParentContainer; }
    void SetParentContainer(TPmxContainer *aParentContainer);
    bool ParentContainerNotUsed() const { return fParentContainerNotUsed; }
    void SetParentContainerNotUsed(bool value) { fParentContainerNotUsed = value; }

    // ---- program-wide bookkeeping of live items
    static int LiveItemCount();
    // Raises "Object nicht gültig: " when the serial number is not live.
    static void CheckDrawItemIsValid(qint64 aTestId);
    static bool IsLiveTestId(qint64 aTestId);
    // The uid change dictionary: old uid -> the uid that replaced it.
    static const QHash<QString, QString> &UidChangeDict();
    static void ClearUIdChangeDict();
    static void ReserveUidChangeDict(qsizetype n);
    // Resets the serial numbers and the uid change dictionary (tests only; no item may be alive).
    static void ResetClassState();
    // A new item of the class (a drawing-item class that can be created), made
    // to have its record read into it (TClassInfo::CreateToRead): a kind with a
    // constructor taking TCreateToRead leaves out the set-up that reading replaces.
    static std::unique_ptr<TPmxDrawItem> CreateToRead(const TClassInfo &aClass);

    // ---- positions
    TPmxPosition &Left() { return FLeft; }
    TPmxPosition &Top() { return FTop; }
    TPmxPosition &Right() { return fRight; }
    TPmxPosition &Bottom() { return fBottom; }
    TPmxPosition &Width() { return FWidth; }
    TPmxPosition &Height() { return FHeight; }
    TPmxPosition &HorizontalCenter() { return fHorizontalCenter; }
    TPmxPosition &VerticalCenter() { return fVerticalCenter; }
    TPmxPosition &PositionByAnchorSide(TPmxPositionAnchorSideEnum aAnchorSide);
    // left, top, left + width, top + height
    QRectF DrawRect();
    QPointF TopLeft();
    QPointF TopRight();
    QPointF BottomRight();
    QPointF BottomLeft();
    // Where the item shows (cm): its rectangle, unless it paints elsewhere (a
    // turned text). Hit tests and the board's frames follow it.
    virtual QRectF PaintedRect() { return DrawRect(); }
    // Whether the point lies in the painted rectangle, edges included.
    bool PointInDrawRect(double aX, double aY);
    bool SamePosition(double aLeft, double aTop);
    void AssignPosition(TPmxDrawItem &aDrawItem);
    void CenterItemHorizontalInRect(const QRectF &aRect);
    void CenterItemVerticalInRect(const QRectF &aRect);
    void CenterItemInRect(const QRectF &aRect);
    void CenterItemHorizontalInItem(TPmxDrawItem &aItem);
    void CenterItemVerticalInItem(TPmxDrawItem &aItem);
    void CenterItemInItem(TPmxDrawItem &aItem);

    // ---- solver
    void AdjustPositions(TPmxPosition &aPositionToKeep);
    void AdjustPositionsLeftTop();
    void AdjustAllPositions();
    bool HasAnchor(TPmxPositionAnchorSideEnumSet aAnchorSideSet) const;
    bool HasAnchor() const;
    bool HasHorizontalAnchor() const { return HasAnchor(kPmxHorizontalSides); }
    bool HasVerticalAnchor() const { return HasAnchor(kPmxVerticalSides); }
    bool HasAnchorInSameDirection(const TPmxPosition &aPosition) const;
    int AnchorCount(TPmxPositionAnchorSideEnumSet aAnchorSideSet) const;
    int AnchorCount() const;
    int HorizontalAnchorCount() const { return AnchorCount(kPmxHorizontalSides); }
    int VerticalAnchorCount() const { return AnchorCount(kPmxVerticalSides); }
    bool CanChangePositionValue(TPmxPositionAnchorSideEnum aAnchorSide);
    bool AddToWidthExt(double aValue);
    bool AddToHeightExt(double aValue);
    void MoveHorizontal(double aValue);
    void MoveVertical(double aValue);
    TPmxPositionAnchorSideData PositionAnchorSideData(bool aDoRecalc);
    bool CheckPositions();
    void SetFrameFixValues(const TPmxPositionEditValues &aValues);
    bool AdjustPositionsInProgress() const { return fAdjustPositionsInProgress; }
    // The read (see TPmxPosition) in which an axis was last solved for a read.
    quint64 AxisSolvedInRead(bool aHorizontal) const { return fAxisSolvedInRead[aHorizontal ? 0 : 1]; }
    void SetAxisSolvedInRead(bool aHorizontal, quint64 aRead) { fAxisSolvedInRead[aHorizontal ? 0 : 1] = aRead; }
    // Its anchors changed, or it entered a container: notes the anchor
    // revision (PmxAnchorRevision) at which it did.
    void AnchorsChanged();
    quint64 AnchorsChangedRevision() const { return fAnchorsChangedRevision; }

    // ---- anchors to other items
    void RemoveCalcFromPosition(TPmxPositionAnchorSideEnum aSide);
    void RemoveCalcFromPosition();
    void RemoveCalcFromPosition(TPmxPositionAnchorSideEnumSet aSideSet);
    void RemoveCalcFromPositionWithDrawItem(const QString &aDrawItemUidToRemoveFromCalc);
    void RemoveCalcFromPositionWithDrawItem(const TPmxDrawItem *aDrawItemToRemoveFromCalc);
    // Turns the old connect data into anchors. Returns False (and leaves the
    // item without anchor) when the connect target is not in the container.
    bool ConvertConnectData();

    // ---- dictionaries and uids
    bool ParentContainerIsNil(bool aRaiseIfNil, const QString &aRaiseFunctionname) const;
    void RegisterToDict(bool aRaiseIfNil);
    void RemoveFromDict(bool aRaiseIfNil);
    void CreateUid();
    bool ChangeUid(const QString &aNewUid, TPmxContainer *aParentContainer);
    void UpdateUidFromChangeDict();
    TPmxDrawItem *DrawItemFromUid(const QString &aUid) const;
    QString DrawItemNameFromUid(const QString &aUid) const;

    // ---- fields
    bool GetFixedOnDesignboard() const;
    bool FixedOnDesignboard() const { return GetFixedOnDesignboard(); }
    virtual void SetFixedOnDesignboard(bool afixed);
    quint8 LayerNr() const { return FLayerNr; }
    void SetLayerNr(quint8 value) { FLayerNr = value; }
    QString Datenfeld1() const { return GetDatenfeld1(); }
    const QString &ConnectTo() const { return FConnectTo; }
    void SetConnectTo(const QString &value) { FConnectTo = value; }
    TPmxConnectPosition ConnectPosition() const { return FConnectPosition; }
    void SetConnectPosition(TPmxConnectPosition value) { FConnectPosition = value; }
    TPmxConnectPosition ConnectPositionBuendig() const { return FConnectPositionBuendig; }
    void SetConnectPositionBuendig(TPmxConnectPosition value) { FConnectPositionBuendig = value; }
    double ConnectDistance() const { return FConnectDistance; }
    void SetConnectDistance(double value) { FConnectDistance = value; }
    int GroupNr() const { return fGroupNr; }
    void SetGroupNr(int value) { fGroupNr = value; }
    const QString &AusblendenBezugsElement() const { return fAusblendenBezugsElement; }
    void SetAusblendenBezugsElement(const QString &value) { fAusblendenBezugsElement = value; }
    bool HilightBackground() const { return fHilightBackground; }
    void SetHilightBackground(bool value) { fHilightBackground = value; }
    TColor HilightBackgroundColor() const { return fHilightBackgroundColor; }
    void SetHilightBackgroundColor(TColor value) { fHilightBackgroundColor = value; }
    TSchnittmarkenueberhangSet Schnittmarkenueberhang() const { return GetSchnittmarkenueberhang(); }
    double SchnittmarkenueberhangWert() const { return GetSchnittmarkenueberhangWert(); }
    bool SchnittmarkeErweitern() const { return GetSchnittmarkeErweitern(); }
    void clearDatenfeldData();
    // The container's font substitution of the name; the name itself without a container.
    QString GetFontErsatz(const QString &aFont) const;
    // True when the array is empty or the item is of one of the classes (or derived).
    bool IsType(std::initializer_list<TClass> aItemTypes) const;

    // ---- drawing
    // The item rectangle in device pixels at the scale, shifted by the offsets (cm).
    TRect DrawRectPx(const TCanvas &aCanvas, double aScale, double aOffsetCmX, double aOffsetCmY);
    TRect DrawRectPx(const TCanvas &aCanvas, double aScale) { return DrawRectPx(aCanvas, aScale, 0.0, 0.0); }
    TRect DrawRectPx(const TCanvas &aCanvas) { return DrawRectPx(aCanvas, 1.0, 0.0, 0.0); }
    void DrawBackgroundRectangle(double offsetX, double OffsetY, TCanvas &aCanvas, double scale,
                                 TBrushStyle aBrushStyle, TColor aColor);
    void DrawNoContent(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType);
    // A green frame and fill; pen and brush are restored afterwards.
    static void DrawNoContent(TCanvas &aCanvas, const TRect &aRect);

    // The text of a drawing-library language item in the current language.
    static QString LanguageText(TjxLanguageItems_Pmx aItem);

    // ---- anchor marks
    // One line per pen style, from the side inwards (a centre: a band around it).
    void DrawConncetionSide(TCanvas &aCanvas, const TRect &aRect, TPmxPositionAnchorSideEnum aAnchorSide,
                            const QList<TPenStyle> &aPenArray);
    void DrawConncetionSide(TCanvas &aCanvas, double aScale, double aOffsetX, double aOffsetY,
                            TPmxPositionAnchorSideEnum aAnchorSide, const QList<TPenStyle> &aPenArray);
    void DrawConncetionHilight(TCanvas &aCanvas, const TPmxAnchorHilight &aConncetionHilightData, double aScale,
                               double aOffsetY, double aoffsetX);
    // Red lines along the sides whose anchors refer to unknown items.
    void DrawConncetionError(TCanvas &aCanvas, double aScale, double aOffsetY, double aoffsetX);
    TPmxPositionAnchorSideEnumSet PositionSourceItemSideErrors();

    // ---- connection commands
    // Moves the anchor of a side to the opposite side (value and terms, with
    // referred sides flipped and fixed values negated).
    void MoveConnectionToOpposit(TPmxPositionAnchorSideEnum aOldConnectSide);
    void AssignSides(TPmxDrawItem &aSource);
    // One entry per item term in side and term order; null for unknown uids.
    QList<TPmxDrawItem *> GetAllConnectionItems(bool aRecurse);
    void AddConnectionItemsToList(TPmxDrawItemSimpleList &aList, bool aRecurse);

    // ---- virtual operations
    // Copies the source through its record (same class only).
    virtual void Assign(const TPersistent *Source);
    virtual TSchnittmarkenueberhangSet GetSchnittmarkenueberhang() const { return fSchnittmarkenueberhang; }
    virtual void SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet value) { fSchnittmarkenueberhang = value; }
    virtual double GetSchnittmarkenueberhangWert() const { return fSchnittmarkenueberhangWert; }
    virtual void SetSchnittmarkenueberhangWert(double value) { fSchnittmarkenueberhangWert = value; }
    virtual bool GetSchnittmarkeErweitern() const { return FSchnittmarkeErweitern; }
    virtual void SetSchnittmarkeErweitern(bool value) { FSchnittmarkeErweitern = value; }
    virtual QString GetDatenfeld1() const { return FDatenFeld1; }
    virtual void SetDatenfeld1(const QString &value) { FDatenFeld1 = value; }
    virtual void ClearContent() {}
    virtual int AssignStreamSize() const { return 10000; }
    virtual int AssignBufferSize() const { return 1000; }
    // Reads the record after its class name.
    virtual void ReadData(TReader &Reader);
    virtual void ReadPositionData(TReader &Reader, TPmxPosition &aPosition, int aVersion);
    // Writes the record, class name first.
    virtual void WriteData(TWriter &Writer);
    virtual bool AusgeblendetwegenBezugsElement();
    // The base draws the highlight background only.
    virtual void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType);
    // Starts, without waiting, slow work that the same Draw will need (a PDF
    // page's render): a container asks all its items first, so that such
    // work of several items runs side by side.
    virtual void PrepareDraw(double, double, TCanvas &, double, TPmxDrawType) {}
    virtual void DoScaleBy(double relPointX, double RelPointy, double Value);
    virtual void RefreshSize();
    virtual void RefreshWidth() {}
    virtual void RefreshHeight() {}
    virtual void RefreshSizeFromContent(TCanvas &aCanvas);
    virtual void RefreshWidthFromContent(TCanvas &aCanvas) { RefreshWidth(); }
    virtual void RefreshHeighFromContent(TCanvas &aCanvas) { RefreshHeight(); }
    // Whether the next measure gives the item its content's width (a text
    // that sizes itself). Such an item takes no width from outside (the frame
    // width written, a resize): measuring would undo it and, holding the
    // right edge or centre of its text, move the item instead.
    virtual bool WidthFollowsContent() { return false; }
    // Whether drawing sets the extent of the axis (the width for
    // aHorizontal, else the height) from the content: a text that sizes
    // itself, a shown object group, a PDF page at its own size. What drawing
    // derives is no change of the document (WriteData marks it).
    virtual bool ExtentFollowsContent(bool aHorizontal) { return aHorizontal && WidthFollowsContent(); }
    // The side that stays where it is when the width follows the content
    // without anchors: the left, or the right edge or centre of a text
    // aligned there.
    virtual TPmxPositionAnchorSideEnum SideKeptByContentWidth() { return stLeft; }
    virtual void ChangeAssignedDrawItemName(const QString &aOldName, const QString &aNewName);
    // Every concrete kind renames its colour names; the base raises EAbstractError.
    virtual void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName);

    // True for a text item that makes the items referring to it by
    // AusblendenBezugsElement hidden (its text is empty, or it hides zero
    // values and shows one). Only text kinds answer True.
    virtual bool HidesReferencingItems() { return false; }

    void WritePositionData(TWriter &Writer, TPmxPosition &aPosition);

    // ---- fields by name
    // Field names are texts of the drawing-library language table, compared
    // without regard to case. Each kind answers for its own names through its
    // field table (fieldtable.h) and leaves all others to the kinds it derives
    // from; names not handled give the neutral value.
    // The table of the item's kind: a kind with fields of its own returns its Fields().
    virtual const TPmxFieldTable &FieldTable() const { return Fields(); }
    // The base item's fields.
    static const TPmxFieldTable &Fields();
    virtual void GetFieldNames(TStringList &aFieldnames);
    virtual TPmxFieldtype GetFieldNameType(const QString &aFieldName);
    virtual QString GetStringField(const QString &aFieldName);
    // The text field of that language item, found without comparing names
    // (walks that read one field of many items); empty when the kind has none.
    QString StringFieldOf(TjxLanguageItems_Pmx aField);
    virtual void SetStringField(const QString &aFieldName, const QString &Value);
    virtual double GetFloatField(const QString &aFieldName);
    virtual void SetFloatField(const QString &aFieldName, double Value);
    virtual int GetIntegerField(const QString &aFieldName);
    // "Layer-Nr." accepts 0..255 and raises outside.
    virtual void SetIntegerField(const QString &aFieldName, int Value);
    virtual TColor GetColorField(const QString &aFieldName);
    virtual void SetColorField(const QString &aFieldName, TColor Value);
    virtual bool GetBooleanField(const QString &aFieldName);
    virtual void SetBooleanField(const QString &aFieldName, bool Value);
    virtual void GetStringLinesField(const QString &aFieldName, TStringList &Value);
    virtual void SetStringLinesField(const QString &aFieldName, const TStringList &Value);
    // The picture object of a picture field; null for other kinds.
    virtual TObject *BitmapField(const QString &aFieldName);
    virtual TObject *MetafileField(const QString &aFieldName);
    virtual TObject *JpegImageField(const QString &aFieldName);
    virtual TObject *PngObjectField(const QString &aFieldName);
    virtual TObject *PdfDocumentField(const QString &aFieldName);
    // Non-zero when the property window offers the value list of GetStringFieldVorgaben.
    virtual int HasStringFieldVorgaben(const QString &aFieldName);
    virtual void GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben);
    // The value as the property window shows it.
    virtual QString FieldValueAsPropertyString(const QString &aFieldName);
    virtual void customPropertydialog(const QString &aFieldName, const QList<TPmxDrawItem *> &aSelectedItems,
                                      bool &IsUsed);
    // The field that a data field fills in for this kind.
    virtual QString GetStandardFieldName();
    bool HasFieldname(const QString &aFieldName);
    // The position of a frame name; null for other names.
    TPmxPosition *GetPositionField(const QString &aFieldName);
    // The frame position takes value and terms of Value; other names: nothing.
    void SetPositionField(const QString &aFieldName, TPmxPosition &Value);
    // Whether the name is the language text of the item (without regard to case).
    static bool IsFieldName(const QString &aFieldName, TjxLanguageItems_Pmx aItem);

private:
    friend class TPmxContainer;
    const QString &MakeUid() const;
    // Forgets the container without touching its dictionaries (the container
    // is dropping all its items at once).
    void DetachFromContainer() { fParentContainer = nullptr; }
    // SetParentContainer; with aTakeFreeName a name already taken in the
    // container is replaced by its next free variant.
    void EnterContainer(TPmxContainer *aParentContainer, bool aTakeFreeName);
    // Enters the item in its container's dictionaries (the item dictionary
    // only with the flag).
    void EnterDicts(bool aItemDict, bool aTakeFreeName);
    void EnterNameDictUnderFreeName();

    // The positions as the user set them, less what the solver and drawing
    // derive: the stable form of the derived layout WriteData marks.
    QByteArray StablePositionData();
    void WriteStableAxis(TWriter &aWriter, bool aHorizontal);

    // solver steps
    void RecalcPositionsFromOuter1(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d, TPmxPosition &c);
    void RecalcPositionsFromOuter2(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d, TPmxPosition &c);
    void RecalcPositionsFromDifference(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d, TPmxPosition &c);
    void RecalcPositionsFromCenter(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d, TPmxPosition &c);
    void RecalcPositionsWithTwoCalcValues(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d, TPmxPosition &c);
    static void ReduceCalcValuesToTwo(TPmxPosition &p1, TPmxPosition &p2, TPmxPosition &p3, TPmxPosition &p4);
    static void RecalcPositionsFromOuter1Outer2(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                TPmxPosition &c);
    static void RecalcPositionsFromOuter1Center(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                TPmxPosition &c);
    static void RecalcPositionsFromOuter1Difference(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                    TPmxPosition &c);
    static void RecalcPositionsFromOuter2Center(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                TPmxPosition &c);
    static void RecalcPositionsFromOuter2Difference(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                    TPmxPosition &c);
    static void RecalcPositionsFromDifferenceCenter(TPmxPosition &o1, TPmxPosition &o2, TPmxPosition &d,
                                                    TPmxPosition &c);
    bool AddToExtent(TPmxPosition &aExtent, TPmxPosition &aNear, TPmxPositionAnchorSideEnum aExtentSide,
                     TPmxPositionAnchorSideEnum aNearSide, double aValue);

    // First, on the line of the class: a refresh of the derived texts reads
    // it of every item (RefreshDerivedTexts).
    QString FDatenFeld1;
    mutable QString fUid;
    QString fUidOnLoad;
    qint64 fTestId = 0;
    QString FName;
    bool FFixedOnDesignboard = false;
    TPmxPosition FLeft{this, stLeft, 0.0};
    TPmxPosition FWidth{this, stWidth, 1.0};
    TPmxPosition fRight{this, stRight, 1.0};
    TPmxPosition fHorizontalCenter{this, stHorizontalCenterBetweenLeftRight, 0.5};
    TPmxPosition FTop{this, stTop, 0.0};
    TPmxPosition FHeight{this, stHeight, 1.0};
    TPmxPosition fBottom{this, stBottom, 1.0};
    TPmxPosition fVerticalCenter{this, stVerticalCenterBetweenTopBottom, 0.5};
    TPmxContainer *fParentContainer = nullptr;
    quint8 FLayerNr = 0;
    QString FConnectTo;
    TPmxConnectPosition FConnectPosition = CpRight;
    TPmxConnectPosition FConnectPositionBuendig = CpNone;
    double FConnectDistance = 0.0;
    int fGroupNr = 0;
    TSchnittmarkenueberhangSet fSchnittmarkenueberhang;
    double fSchnittmarkenueberhangWert = 0.0;
    QString fAusblendenBezugsElement;
    bool FSchnittmarkeErweitern = false;
    bool fHilightBackground = false;
    TColor fHilightBackgroundColor = 0;
    bool fParentContainerNotUsed = false;
    bool fAdjustPositionsInProgress = false;
    quint64 fAxisSolvedInRead[2] = {0, 0};
    quint64 fAnchorsChangedRevision = 0;
};

// A list of items that does not own them.
class TPmxDrawItemSimpleList : public QList<TPmxDrawItem *> {
public:
    using QList<TPmxDrawItem *>::QList;
    QList<TPmxDrawItem *> AsArray() const { return *this; }
    void AddItems(const QList<TPmxDrawItem *> &aItems) { append(aItems); }
    // Maps the anchors of every item through the uid change dictionary.
    void UpdateUidFromChangeDict();
    // Drops every anchor whose item is not in this list.
    void RemoveConnetionIfNotInList();
    // By the value of the side (read through the solver); equal values in no set order.
    void SortBySideAscending(TPmxPositionAnchorSideEnum aSide);
    void SortBySideDescending(TPmxPositionAnchorSideEnum aSide);
    // Not supported: raises.
    [[noreturn]] void Assign(const TPmxDrawItemSimpleList &aSource);
};
