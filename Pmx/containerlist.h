#pragma once
// An ordered, owning list of containers (the pages, page templates or object
// groups of a document): numbered by id, found by index, name, id and GUID,
// saved and loaded as the container-list record, and copied to and from the
// clipboard in that record.

#include "Pmx/drawitem.h"
#include "foundation/object.h"
#include "foundation/stringlist.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TPmxContainer;
class TPmxPictureList;
class TReader;
class TWriter;

class TPmxContainerList : public TPersistent {
    JX_CLASS(TPmxContainerList, TPersistent)
public:
    static constexpr int kRecordVersion = 1;

    TPmxContainerList() = default;
    ~TPmxContainerList() override;
    TPmxContainerList(const TPmxContainerList &) = delete;
    TPmxContainerList &operator=(const TPmxContainerList &) = delete;

    // Frees all containers.
    void Clear();
    int Count() const { return static_cast<int>(fItems.size()); }
    int ContIndexByObject(const TPmxContainer *aobject) const;
    // Takes the container over: next free id, a new GUID and this list as its
    // parent (derived lists decide by createContainerId); returns it.
    virtual TPmxContainer *AddCont(std::unique_ptr<TPmxContainer> aPmxContainer, bool createContainerId);
    int NextFreeContainerId() const;
    // Frees the container; nothing when it is not in the list.
    void DeleteByObject(TPmxContainer *aPmxContainer);

    TPmxContainer *ContObjectByIndex(int aIndex) const;
    QString ContNameByIndex(int aIndex) const;
    // The last container of that name (without regard to case).
    TPmxContainer *ContObjectByName(const QString &aname) const;
    int ContIdByName(const QString &aname) const;
    TPmxContainer *ContObjectByID(int aId) const;
    QString ContNameById(int aId) const;
    TPmxContainer *ContObjectByGUID(const QString &aGUId) const;
    void ContNamesToStrings(TStrings &aStrings, bool aInsertBlank) const;
    // aVorgabe, or aVorgabe followed by the smallest number that gives a free name.
    QString NextFreeContainerName(const QString &aVorgabe) const;
    void MoveCont(TPmxContainer *aPmxContainer, int aDelta);
    void MoveContAbsolutIndex(TPmxContainer *aPmxContainer, int aNewIndex);
    // Containers with id 0 get ids above the largest one.
    void UnbenutzteIdVerteilen();
    // Each id that occurs again after an earlier container with it.
    void DoppelteIdToStrings(TStrings &aStrings) const;

    virtual void PmxContainerGeladen(TPmxContainer *aPmxContainer) {}
    virtual QString ClipBoardFormatName() const { return QStringLiteral("TPMXDesignBoardSeitenliste"); }
    // The marked containers (all when null) on the clipboard as a list record.
    void SaveToClipBoard(const QList<TPmxContainer *> *aMarkierteSeiten);
    // Appends the containers of the clipboard's list record (of this list class).
    void LoadFromClipBoard();
    bool IsClipboardAvaliable() const;

    virtual void WriteContainerListData(TWriter &Writer, const QList<TPmxContainer *> *aMarkierteSeiten);
    // Reads the record after its class name; clears the list first or appends.
    virtual void ReadContainerListData(TReader &Reader, bool aVorhandeneSeitenEntfernen);
    // What a derived list writes after the base record; read before the
    // containers are taken over, so a failure there keeps the previous ones.
    virtual void ReadContainerListTail(TReader &Reader) {}
    // Called while the containers are still alive, before the list frees them
    // (deleted, cleared, or replaced by a read); not from the destructor.
    virtual void ContainersFreeing(const std::vector<TPmxContainer *> &aContainers) {}

    void GetAllDrawItems(TPmxDrawItemSimpleList &aItems) const;
    void MarkierungAlleEntfernen();
    // "source=replacement" lines to the font substitution pairs of every container.
    void SetFontersatzToPages(const TStrings &aSlFontersatz);
    bool CangePmxObjektGruppeIdInPmxDrawItem(int aOldId, int aNewId);
    bool CangePictureListItemIdInPmxDrawItem(int aOldId, int aNewId);

    TPmxPictureList *PictureList() const { return FPictureList; }
    void SetPictureList(TPmxPictureList *value) { FPictureList = value; }
    TPmxContainerList *ObjektList() const { return fObjektList; }
    void SetObjektList(TPmxContainerList *value) { fObjektList = value; }
    bool HilightBackgroundEnabled() const { return FHilightBackgroundEnabled; }
    void SetHilightBackgroundEnabled(bool value) { FHilightBackgroundEnabled = value; }
    bool ShowHiddenAsWatermark() const { return FShowHiddenAsWatermark; }
    void SetShowHiddenAsWatermark(bool value) { FShowHiddenAsWatermark = value; }

private:
    // The appended container's id and name must not clash with the others'.
    void MakeAppendedUnique(TPmxContainer *aContainer);

    std::vector<std::unique_ptr<TPmxContainer>> fItems;
    TPmxPictureList *FPictureList = nullptr;
    TPmxContainerList *fObjektList = nullptr;
    bool FHilightBackgroundEnabled = false;
    bool FShowHiddenAsWatermark = false;
};
