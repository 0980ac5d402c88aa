#pragma once
// TvskxObjectDictionary: the object ids of one catalogue root. It hands out
// new ids (last id + 1), maps ids to objects and objects to ids, and keeps ids
// unique: outside a load a duplicate raises, during a load (duplicate switch
// off) the later object gets a new id and the repair is recorded.
//
// The object -> id side lives in the objects themselves (the id each object
// is registered under), the id -> object side in one table that also keeps
// the class each id is registered with. The class of an id is kept while the
// id is registered (and after Clear), not for every id ever handed out.

#include "catalogue/model/objectidtable.h"
#include "foundation/object.h"

#include <QHash>
#include <QString>

#include <vector>

class TCustomVskxObject;

class TvskxObjectDictionary {
public:
    enum TErrorInfoKind : unsigned char {
        eikAddOrUpdate = 0, // a duplicate id was replaced while registering
        eikRemove = 1,      // an unregistration did not remove what it should
    };

    class TErrorInfoRec {
    public:
        static TErrorInfoRec create(TErrorInfoKind aKind, qint64 aObjectId, const QString &aErrorString);
        void SetData(TErrorInfoKind aKind, qint64 aObjectId, const QString &aErrorString);
        TErrorInfoKind Kind() const { return fKind; }
        qint64 ObjectID() const { return FObjectID; }
        const QString &ErrorString() const { return fErrorString; }

    private:
        TErrorInfoKind fKind = eikAddOrUpdate;
        qint64 FObjectID = 0;
        QString fErrorString;
    };

    TvskxObjectDictionary() = default;
    // Never throws: objects still registered or a broken integrity are logged
    // (and asserted in debug builds); see CheckFreed.
    ~TvskxObjectDictionary();
    TvskxObjectDictionary(const TvskxObjectDictionary &) = delete;
    TvskxObjectDictionary &operator=(const TvskxObjectDictionary &) = delete;

    qint64 NextObjectId() const { return fLastObjectID + 1; }
    qint64 LastObjectId() const { return fLastObjectID; }
    // Raises the last id to aLastObjectId; never lowers it.
    void SetLastObjectId(qint64 aLastObjectId) {
        if (aLastObjectId > fLastObjectID) fLastObjectID = aLastObjectId;
    }

    bool RaiseOnDuplicateObjectId() const { return FRaiseOnDuplicateObjectId; }
    void SetRaiseOnDuplicateObjectId(bool aValue) { FRaiseOnDuplicateObjectId = aValue; }

    // Registers aObject under its current ObjectID (nothing for id 0).
    void AddOrUpdate(TCustomVskxObject *aObject);
    // Room for aCount more objects with new ids, so that registering them takes no memory.
    void Reserve(qsizetype aCount) { fIdObjectDict.ReserveRun(NextObjectId(), aCount); }
    // Unregisters aObject. Never throws (objects call it while they are freed).
    void Remove(TCustomVskxObject *aObject) noexcept;

    bool Exists(const TCustomVskxObject *aObject) const;
    bool ObjectFromId(qint64 aId, TCustomVskxObject *&aObject) const;
    TCustomVskxObject *ObjectFromId(qint64 aId) const;
    // The object registered under aId when it is a T, else nullptr.
    template <class T> T *ObjectFromIdAs(qint64 aId) const { return jx_cast<T>(ObjectFromId(aId)); }

    int RegisteredObjects() const { return int(fIdObjectDict.size()); }
    // RegisteredObjects, raising when the two sides hold different numbers.
    int Count() const;
    int IdUsedPercent() const;
    int IdRemainPercent() const { return 100 - IdUsedPercent(); }

    void AddErrorInfo(TErrorInfoKind aKind, qint64 aObjectId, const QString &aErrorString);
    int ErrorInfoCount() const { return int(fErrorInfoArray.size()); }
    const std::vector<TErrorInfoRec> &ErrorInfoArray() const { return fErrorInfoArray; }
    void ClearErrorInfo() { fErrorInfoArray.clear(); }
    // The texts of the first aLineCount records, each followed by CR LF.
    QString ErrorInfoAsStringCR(int aLineCount) const;
    QString ErrorInfoAsStringCR() const;

    // True when both sides hold the same number of entries; otherwise False and the report.
    bool CheckIntegrity(QString &aErrorInfo) const;
    // Puts a failing report on the clipboard and raises it.
    void CheckIntegrity() const;
    bool CheckIntegrityForObjectId(qint64 aObjectId) const;
    bool CheckIntegrityObject(const TCustomVskxObject *aObject) const;
    // True when no object is registered any more and the integrity holds;
    // otherwise False and the text the destructor logs.
    bool CheckFreed(QString &aErrorInfo) const;

    // CheckIntegrity (raising), then forgets every registration; the last id becomes 0.
    void Clear();
    // Every registered object, in ascending id order, gets a temporary id above
    // all ids in use and then the ids 1000, 1001, ...; the next id is then
    // 11001 + their number. The error records are removed.
    void ReNumObjectIds();

    // The registered objects in ascending id order.
    std::vector<TCustomVskxObject *> ObjectsById() const;

private:
    void SetIdToObject(TCustomVskxObject *aObject, qint64 aId);
    QString ClassNameOfId(qint64 aId) const;

    TObjectIdTable fIdObjectDict;
    // The classes of the ids forgotten by Clear, for the records of objects freed afterwards.
    QHash<qint64, const TClassInfo *> fClearedClasses;
    int fObjectCount = 0; // objects that hold a registered id (the object -> id side)
    qint64 fLastObjectID = 0;
    std::vector<TErrorInfoRec> fErrorInfoArray;
    bool FRaiseOnDuplicateObjectId = true;
};
