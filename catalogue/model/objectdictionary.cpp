/*
 * Keeps a two-way registration between objects and their numeric ids. The table leads from an id
 * to the object and its class, while each object carries in fDictObjectId the id under which it is
 * registered, 0 meaning not registered. AddOrUpdate and Remove change both sides together with a
 * separate object count, and the integrity checks compare these three. Id conflicts and failed
 * removals are collected as error texts unless duplicates are set to raise. The dictionary does
 * not delete objects, so they must be removed, or Clear called, before it is destroyed.
 */
#include "catalogue/model/objectdictionary.h"

#include "catalogue/model/services.h"
#include "catalogue/model/vskxobject.h"

#include "foundation/clipboard.h"
#include "foundation/exceptions.h"

#include <algorithm>
#include <limits>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

TvskxObjectDictionary::TErrorInfoRec TvskxObjectDictionary::TErrorInfoRec::create(TErrorInfoKind aKind,
                                                                                  qint64 aObjectId,
                                                                                  const QString &aErrorString) {
    TErrorInfoRec r;
    r.SetData(aKind, aObjectId, aErrorString);
    return r;
}

void TvskxObjectDictionary::TErrorInfoRec::SetData(TErrorInfoKind aKind, qint64 aObjectId,
                                                   const QString &aErrorString) {
    fKind = aKind;
    FObjectID = aObjectId;
    fErrorString = aErrorString;
}

TvskxObjectDictionary::~TvskxObjectDictionary() {
    QString report;
    // Objects still registered, or counts that differ, are logged. The assertion stops debug
    // builds only; otherwise destruction goes on after the warning.
    if (!CheckFreed(report)) {
        qCWarning(lcCatalogue, "TvskxObjectDictionary.Destroy: %s", qPrintable(report));
        Q_ASSERT_X(false, "TvskxObjectDictionary.Destroy", qPrintable(report));
    }
}

QString TvskxObjectDictionary::ClassNameOfId(qint64 aId) const {
    const TObjectIdTable::TEntry it = fIdObjectDict.Find(aId);
    // Uses the class noted at registration, not the object itself. After Clear the table is empty,
    // and the name comes from fClearedClasses; an id unknown to both gives an empty string.
    if (it.Object && it.Class) return it.Class->Name();
    const TClassInfo *former = fClearedClasses.value(aId);
    return former ? former->Name() : QString();
}

void TvskxObjectDictionary::SetIdToObject(TCustomVskxObject *aObject, qint64 aId) {
    CheckNotNil(aObject, QStringLiteral("TvskxObjectDictionary.GetIdFromObject"), QStringLiteral("aObject"));
    aObject->SetObjectIdDictIsCallingObject(this, aId);
}

// Registers an object under its current id or moves it there. If id 5 becomes 9, entry 5 must
// belong to the object, 9 is checked for another owner, then 5 is removed and 9 inserted, with the
// count unchanged.
void TvskxObjectDictionary::AddOrUpdate(TCustomVskxObject *aObject) {
    CheckNotNil(aObject, QStringLiteral("TvskxObjectDictionary.GetIdFromObject"), QStringLiteral("aObject"));
    qint64 id = aObject->ObjectID();
    // An object without an id is not registered at all, and no error is reported.
    if (id == 0) return;
    const qint64 oldId = aObject->fDictObjectId;
    if (oldId != 0) {
        if (oldId == id) return;
        // Without this test the move would remove the entry of a different object under the old
        // id.
        if (fIdObjectDict.Find(oldId).Object != aObject)
            RaiseJxError(QStringLiteral("TvskxObjectDictionary.AddOrUpdate (1)"), QStringLiteral("lObject <> aObject"));
    }
    // The duplicate check comes before any change, so a raise leaves the
    // registration as it was. A new object (most often) has an id above all
    // registered: no look-up.
    const TObjectIdTable::TEntry existing =
        id > fIdObjectDict.MaxKey() ? TObjectIdTable::TEntry{0, nullptr, nullptr} : fIdObjectDict.Find(id);
    if (existing.Object && existing.Object != aObject) {
        const QString existingClass = existing.Class ? existing.Class->Name() : QString();
        if (FRaiseOnDuplicateObjectId)
            RaiseJxError(QStringLiteral("TvskxObjectDictionary.AddOrUpdate (2)"),
                         QStringLiteral("Object Id vorhadnen: ") + QString::number(id) + kCrLf + kCrLf +
                             QStringLiteral("vorhandenes Object:") + existingClass + kCrLf +
                             QStringLiteral("neues Object:") + aObject->ClassName());
        // Without raising, the newcomer gives way: it gets a fresh id, the registered object keeps
        // its own, and the conflict is noted under the new id.
        const qint64 newId = NextObjectId();
        SetIdToObject(aObject, newId);
        AddErrorInfo(eikAddOrUpdate, newId,
                     aObject->ClassName() + QStringLiteral(" - ObjektId ") + QString::number(id) +
                         QStringLiteral(" gibt es schon. vorhandenes Object:") + existingClass +
                         QStringLiteral(" - Neue ID ") + QString::number(newId) + QStringLiteral(" zugewiesen"));
        id = newId;
    }
    // The id is free now (a duplicate took a new id) unless the table already
    // held aObject under it, which only a broken registration leaves.
    const bool free = existing.Object != aObject;
    // A move takes out the old entry and keeps the count; only a first registration raises it.
    if (oldId != 0)
        fIdObjectDict.Remove(oldId);
    else
        ++fObjectCount;
    if (free)
        fIdObjectDict.InsertNew(id, aObject, &aObject->ClassType());
    else
        fIdObjectDict.Insert(id, aObject, &aObject->ClassType());
    aObject->fDictObjectId = id;
    SetLastObjectId(id);
}

// Undoes a registration and must not throw, so exceptions are caught and logged. An object that
// never had an id or a registration is passed over silently.
void TvskxObjectDictionary::Remove(TCustomVskxObject *aObject) noexcept {
    if (!aObject) return;
    const qint64 id = aObject->ObjectID();
    const qint64 registered = aObject->fDictObjectId;
    if (id == 0 && registered == 0) return;
    try {
        const auto className = [&] {
            const QString name = ClassNameOfId(registered != 0 ? registered : id);
            return name.isEmpty() ? aObject->ClassName() : name;
        };
        if (id == 0) {
            // Ids are never set back to 0: a registered object without id is a broken dictionary.
            qCWarning(lcCatalogue, "TvskxObjectDictionary.Remove: fIdObjectDict.ContainsKey(aObject)");
            Q_ASSERT_X(false, "TvskxObjectDictionary.Remove", "fIdObjectDict.ContainsKey(aObject)");
        }
        bool idRemoved = false;
        // Both ids are tried because they may differ. With 7 and 7 the first round removes the
        // entry and the second finds nothing, but idRemoved stays true. With 7 registered and id
        // 9, entry 7 goes and an error is noted for 9.
        for (qint64 key : {registered, id}) {
            if (key == 0) continue;
            if (fIdObjectDict.Find(key).Object == aObject) {
                fIdObjectDict.Remove(key);
                idRemoved = idRemoved || key == id;
            }
        }
        // Depends on the mark in the object, not on the table. After Clear the mark is 0, so
        // removing such an object changes no count and leaves error entries.
        const bool objectRemoved = registered != 0;
        if (objectRemoved) {
            aObject->fDictObjectId = 0;
            --fObjectCount;
        }
        if (id != 0 && !idRemoved)
            AddErrorInfo(eikRemove, id,
                         QStringLiteral("Objekt (") + className() + QStringLiteral(") > ObjektId (") +
                             QString::number(id) + QStringLiteral(") konnten nicht entfernt werden"));
        if (!objectRemoved)
            AddErrorInfo(eikRemove, id,
                         QStringLiteral("Objekt (") + className() + QStringLiteral(") > Objekt (") +
                             QString::number(id) + QStringLiteral(") konnten nicht entfernt werden"));
    } catch (...) {
        qCWarning(lcCatalogue, "TvskxObjectDictionary.Remove: out of memory");
    }
}

bool TvskxObjectDictionary::Exists(const TCustomVskxObject *aObject) const {
    // Reads only the mark in the object, without a look-up. CheckIntegrityObject also compares it
    // with the table.
    return aObject && aObject->fDictObjectId != 0;
}

bool TvskxObjectDictionary::ObjectFromId(qint64 aId, TCustomVskxObject *&aObject) const {
    // An unknown id sets aObject to null, so the caller's previous pointer does not survive a
    // failed search.
    aObject = fIdObjectDict.Find(aId).Object;
    return aObject != nullptr;
}

TCustomVskxObject *TvskxObjectDictionary::ObjectFromId(qint64 aId) const {
    TCustomVskxObject *object = nullptr;
    ObjectFromId(aId, object);
    return object;
}

int TvskxObjectDictionary::Count() const {
    // The count is kept apart from the table on purpose: a difference shows that one side was
    // changed without the other, and it raises instead of returning a doubtful number.
    if (fObjectCount != int(fIdObjectDict.size()))
        RaiseJxError(QStringLiteral("TvskxObjectDictionary.Count"),
                     QStringLiteral("fObjectIdDict.Count(") + QString::number(fObjectCount) +
                         QStringLiteral(")<>fIdObjectDict.Count(") + QString::number(fIdObjectDict.size()) +
                         QLatin1Char(')'));
    return fObjectCount;
}

int TvskxObjectDictionary::IdUsedPercent() const {
    // Multiplying by 100 first would overflow 64 bits for large ids, hence the 128-bit step. An id
    // of 2^62 gives 50; fractions are cut off.
    return int(static_cast<__int128>(fLastObjectID) * 100 / std::numeric_limits<qint64>::max());
}

void TvskxObjectDictionary::AddErrorInfo(TErrorInfoKind aKind, qint64 aObjectId, const QString &aErrorString) {
    fErrorInfoArray.push_back(TErrorInfoRec::create(aKind, aObjectId, aErrorString));
}

QString TvskxObjectDictionary::ErrorInfoAsStringCR(int aLineCount) const {
    QString text;
    // Limits the request to the entries present. Zero or a negative count gives an empty text.
    const int n = std::min(aLineCount, ErrorInfoCount());
    for (int i = 0; i < n; ++i) text += fErrorInfoArray[size_t(i)].ErrorString() + kCrLf;
    return text;
}

QString TvskxObjectDictionary::ErrorInfoAsStringCR() const { return ErrorInfoAsStringCR(ErrorInfoCount()); }

bool TvskxObjectDictionary::CheckIntegrityForObjectId(qint64 aObjectId) const {
    const TObjectIdTable::TEntry it = fIdObjectDict.Find(aObjectId);
    return it.Object && CheckIntegrityObject(it.Object);
}

bool TvskxObjectDictionary::CheckIntegrityObject(const TCustomVskxObject *aObject) const {
    if (!aObject || aObject->fDictObjectId == 0) return false;
    // The registration is intact when the object's mark leads back to the same object in the
    // table.
    return fIdObjectDict.Find(aObject->fDictObjectId).Object == aObject;
}

// Equal counts end the check at once; single entries are examined only when the counts differ. An
// entry is then listed if its object's mark does not lead back to it, as when entry 12 holds an
// object marked 0.
bool TvskxObjectDictionary::CheckIntegrity(QString &aErrorInfo) const {
    aErrorInfo.clear();
    const int n = fObjectCount;
    const int m = int(fIdObjectDict.size());
    if (n == m) return true;
    aErrorInfo = QStringLiteral("fObjectIdDict.Count<>fIdObjectDict.Count") + kCrLf + kCrLf +
                 QStringLiteral("fObjectIdDict.Count = ") + QString::number(n) + kCrLf +
                 QStringLiteral("fIdObjectDict.Count = ") + QString::number(m) + kCrLf + kCrLf;
    if (m > 0) {
        aErrorInfo += QStringLiteral("Fehlerhafte ObjectIds:") + kCrLf;
        std::vector<qint64> ids;
        fIdObjectDict.ForEach([&](const TObjectIdTable::TEntry &e) { ids.push_back(e.Key); });
        // Sorted so that the report does not depend on the order inside the table.
        std::sort(ids.begin(), ids.end());
        for (qint64 id : ids)
            if (!CheckIntegrityForObjectId(id)) aErrorInfo += QString::number(id) + ClassNameOfId(id) + kCrLf;
    }
    return false;
}

void TvskxObjectDictionary::CheckIntegrity() const {
    QString report;
    if (CheckIntegrity(report)) return;
    // The report is put on the clipboard before the exception, so the full text is at hand even if
    // the message is closed.
    TextToClipboard(report);
    RaiseJxError(QStringLiteral("TvskxObjectDictionary.CheckIntegrity"), report);
}

bool TvskxObjectDictionary::CheckFreed(QString &aErrorInfo) const {
    // A broken registration is reported first. The message about objects not freed appears only
    // when the counts agree.
    if (!CheckIntegrity(aErrorInfo)) return false;
    if (fIdObjectDict.isEmpty()) return true;
    aErrorInfo = QStringLiteral("Nicht alle Objecte wurden korrekt frei gegeben.");
    return false;
}

void TvskxObjectDictionary::Clear() {
    // Raises before anything is changed if the counts differ.
    CheckIntegrity();
    fIdObjectDict.ForEach([&](const TObjectIdTable::TEntry &e) {
        // The objects live on and keep their ids, so their marks must be reset; otherwise they
        // would still count as registered. Their classes are remembered for ClassNameOfId.
        e.Object->fDictObjectId = 0;
        fClearedClasses.insert(e.Key, e.Class);
    });
    fIdObjectDict.clear();
    fObjectCount = 0;
    fLastObjectID = 0;
    fErrorInfoArray.clear();
}

std::vector<TCustomVskxObject *> TvskxObjectDictionary::ObjectsById() const {
    std::vector<std::pair<qint64, TCustomVskxObject *>> entries;
    entries.reserve(size_t(fIdObjectDict.size()));
    fIdObjectDict.ForEach([&](const TObjectIdTable::TEntry &e) { entries.emplace_back(e.Key, e.Object); });
    // Ascending ids give a fixed order, on which ReNumObjectIds relies for the highest id and for
    // keeping the sequence.
    std::sort(entries.begin(), entries.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TCustomVskxObject *> objects;
    objects.reserve(entries.size());
    for (const auto &e : entries) objects.push_back(e.second);
    return objects;
}

void TvskxObjectDictionary::ReNumObjectIds() {
    const std::vector<TCustomVskxObject *> objects = ObjectsById();
    const qint64 n = qint64(objects.size());
    const qint64 max = objects.empty() ? 0 : objects.back()->fDictObjectId;
    // The first pass moves all objects above the highest id in use, so that the second cannot meet
    // an id still taken. Ids 5, 1000, 1001 become 1001001 to 1001003 and then 1000 to 1002;
    // directly, 5 would have collided with 1000.
    for (qint64 i = 0; i < n; ++i) objects[size_t(i)]->SetObjectID(true, max + 1000000 + i);
    for (qint64 i = 0; i < n; ++i) objects[size_t(i)]->SetObjectID(true, 1000 + i);
    // The temporary ids are gone: new ids above the renumbered ones are known to be free again.
    fIdObjectDict.TrimMaxKey();
    // Leaves a gap above the renumbered ids: with three objects the highest is 1002 and the last
    // id is set to 11003.
    fLastObjectID = 1000 + n + 10000;
    // The collected error texts name ids from before the renumbering and would now point to the
    // wrong objects.
    fErrorInfoArray.clear();
}
