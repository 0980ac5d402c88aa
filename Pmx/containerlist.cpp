/*
 * Keeps the containers of a document in order, owns them, and finds them by position, name, id or
 * GUID. The same record serves storage and clipboard: writing emits the class name, a version and
 * the marked containers, and reading expects the class name to be consumed already. A container
 * gets a provisional id and GUID on joining the list, and reading its data may replace them.
 * Clashes are therefore settled in steps after reading: first names and GUIDs of appended
 * containers, then missing and duplicate ids, and last the references of object-group items, which
 * depend on final ids.
 */
#include "Pmx/containerlist.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "Pmx/picture.h"
#include "Pmx/pmxprocs.h"
#include "foundation/clipboard.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QBuffer>
#include <QSet>

#include <algorithm>

namespace {
constexpr int kClipboardBufferSize = 3000;

// The containers a list owns, as handed to ContainersFreeing.
std::vector<TPmxContainer *> Pointers(const std::vector<std::unique_ptr<TPmxContainer>> &aItems) {
    // These are borrowed pointers, valid only as long as the passed list keeps its containers.
    std::vector<TPmxContainer *> pointers;
    pointers.reserve(aItems.size());
    for (const auto &container : aItems) pointers.push_back(container.get());
    return pointers;
}
} // namespace

TPmxContainerList::~TPmxContainerList() { Clear(); }

// ContainersFreeing is told about all containers while they still exist, and only then are they
// destroyed, from the back. An empty list sends no such message.
void TPmxContainerList::Clear() {
    if (fItems.empty()) return;
    ContainersFreeing(Pointers(fItems));
    while (!fItems.empty()) fItems.pop_back();
}

int TPmxContainerList::ContIndexByObject(const TPmxContainer *aobject) const {
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == aobject) return static_cast<int>(i);
    return -1;
}

// Takes ownership and returns a borrowed pointer. The id and GUID the container brings along are
// overwritten, so a caller that wants stored ones must set them afterwards, as reading does.
TPmxContainer *TPmxContainerList::AddCont(std::unique_ptr<TPmxContainer> aPmxContainer, bool) {
    CheckNotNil(aPmxContainer.get(), QStringLiteral("TPmxContainerList.AddCont"), QStringLiteral("aPmxContainer"));
    TPmxContainer *container = aPmxContainer.get();
    fItems.push_back(std::move(aPmxContainer));
    // The container is already in the list, so its own former id counts in the maximum: beside ids
    // 1 and 4, a new one with 0 gets 5.
    container->SetContainerId(NextFreeContainerId());
    container->SetContainerGUID(TPmxContainer::CreateGuid());
    container->SetParentPmxContainerList(this);
    return container;
}

// Gaps are not filled, so the id of a removed container from the middle is not given out again. An
// empty list gives 1; 0 is never returned and stands for "no id".
int TPmxContainerList::NextFreeContainerId() const {
    int largest = 0;
    for (const auto &container : fItems) largest = std::max(largest, container->ContainerId());
    return largest + 1;
}

void TPmxContainerList::DeleteByObject(TPmxContainer *aPmxContainer) {
    const int index = ContIndexByObject(aPmxContainer);
    if (index < 0) return;
    ContainersFreeing({aPmxContainer});
    // The container leaves the list before it is destroyed at the end of the method, so nothing
    // running in its destructor finds it there. The caller's pointer is dangling afterwards.
    std::unique_ptr<TPmxContainer> container = std::move(fItems[static_cast<size_t>(index)]);
    fItems.erase(fItems.begin() + index);
}

TPmxContainer *TPmxContainerList::ContObjectByIndex(int aIndex) const {
    return aIndex >= 0 && aIndex < Count() ? fItems[static_cast<size_t>(aIndex)].get() : nullptr;
}

QString TPmxContainerList::ContNameByIndex(int aIndex) const {
    const TPmxContainer *container = ContObjectByIndex(aIndex);
    return container ? container->ContainerName() : QString();
}

TPmxContainer *TPmxContainerList::ContObjectByName(const QString &aname) const {
    // The search runs from the back, so among equal names the last container wins; the searches by
    // id and GUID return the first.
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
        if (SameTextAscii((*it)->ContainerName(), aname)) return it->get();
    return nullptr;
}

// Returns 0 when the name is unknown, the same value a container without an id has.
int TPmxContainerList::ContIdByName(const QString &aname) const {
    const TPmxContainer *container = ContObjectByName(aname);
    return container ? container->ContainerId() : 0;
}

TPmxContainer *TPmxContainerList::ContObjectByID(int aId) const {
    for (const auto &container : fItems)
        if (container->ContainerId() == aId) return container.get();
    return nullptr;
}

QString TPmxContainerList::ContNameById(int aId) const {
    const TPmxContainer *container = ContObjectByID(aId);
    return container ? container->ContainerName() : QString();
}

TPmxContainer *TPmxContainerList::ContObjectByGUID(const QString &aGUId) const {
    for (const auto &container : fItems)
        if (SameTextAscii(container->ContainerGUID(), aGUId)) return container.get();
    return nullptr;
}

void TPmxContainerList::ContNamesToStrings(TStrings &aStrings, bool aInsertBlank) const {
    aStrings.BeginUpdate();
    try {
        aStrings.Clear();
        // The blank entry shifts the rest by one, so index i of the strings then belongs to
        // container i - 1.
        if (aInsertBlank) aStrings.Add(QString());
        for (const auto &container : fItems) aStrings.Add(container->ContainerName());
    } catch (...) {
        aStrings.EndUpdate();
        throw;
    }
    aStrings.EndUpdate();
}

QString TPmxContainerList::NextFreeContainerName(const QString &aVorgabe) const {
    // One pass: whether aVorgabe is taken, and which numbers 1..n+1 follow it
    // in a name (one of them is free). A number is taken when a name equals
    // aVorgabe + QString::number(i), case ignored as SameTextAscii ignores it.
    const qsizetype n = qsizetype(fItems.size());
    const qsizetype prefix = aVorgabe.size();
    bool vorgabeTaken = false;
    // Index 0 stays unused, and n + 1 is the highest number needed. With "Seite" and "Seite1" in
    // the list, n is 2 and the free name is "Seite2".
    std::vector<bool> numberTaken(size_t(n) + 2, false);
    for (const auto &c : fItems) {
        const QString &name = c->ContainerName();
        if (name.size() < prefix || CompareTextAscii(name.left(prefix), aVorgabe) != 0) continue;
        if (name.size() == prefix) {
            vorgabeTaken = true;
            continue;
        }
        const QStringView digits = QStringView(name).mid(prefix);
        // QString::number gives no sign and no leading zero; longer numbers exceed n + 1.
        if (digits.front() == u'0' || digits.size() > 10) continue;
        // Ten digits at most get here, which a 64-bit value holds without overflow.
        qint64 value = 0;
        bool allDigits = true;
        for (QChar ch : digits) {
            if (ch < u'0' || ch > u'9') {
                allDigits = false;
                break;
            }
            value = value * 10 + (ch.unicode() - u'0');
        }
        if (allDigits && value <= n + 1) numberTaken[size_t(value)] = true;
    }
    if (!vorgabeTaken) return aVorgabe;
    // The loop has no bound of its own: n names can occupy at most n of the numbers 1 to n + 1, so
    // it stops within the vector.
    for (qsizetype i = 1;; ++i)
        if (!numberTaken[size_t(i)]) return aVorgabe + QString::number(i);
}

void TPmxContainerList::MoveCont(TPmxContainer *aPmxContainer, int aDelta) {
    const int index = ContIndexByObject(aPmxContainer);
    if (index < 0) return;
    // The sum is formed in 64 bits so that a huge delta cannot overflow before clamping. Position
    // 5 with a delta of -10 ends at 0.
    MoveContAbsolutIndex(aPmxContainer, static_cast<int>(std::clamp<qint64>(qint64(index) + aDelta, 0, Count() - 1)));
}

void TPmxContainerList::MoveContAbsolutIndex(TPmxContainer *aPmxContainer, int aNewIndex) {
    const int index = ContIndexByObject(aPmxContainer);
    if (index < 0) return;
    const int target = std::clamp(aNewIndex, 0, Count() - 1);
    if (target == index) return;
    std::unique_ptr<TPmxContainer> container = std::move(fItems[static_cast<size_t>(index)]);
    fItems.erase(fItems.begin() + index);
    // The target is the final position, because the insertion happens after the removal: in A, B,
    // C, moving A to 2 gives B, C, A.
    fItems.insert(fItems.begin() + target, std::move(container));
}

// Only containers with id 0 receive a number, counting up from above the highest id: 3, 0, 0
// becomes 3, 4, 5.
void TPmxContainerList::UnbenutzteIdVerteilen() {
    int next = 1;
    for (const auto &container : fItems) next = std::max(next, container->ContainerId() + 1);
    for (const auto &container : fItems)
        if (container->ContainerId() == 0) container->SetContainerId(next++);
}

// Each repetition adds an entry, so three containers with id 7 give "7" twice.
// ReadContainerListData relies on this: one entry stands for one container to be renumbered.
void TPmxContainerList::DoppelteIdToStrings(TStrings &aStrings) const {
    aStrings.Clear();
    QSet<int> seen;
    seen.reserve(qsizetype(fItems.size()));
    for (const auto &container : fItems) {
        const int id = container->ContainerId();
        if (seen.contains(id))
            aStrings.Add(QString::number(id));
        else
            seen.insert(id);
    }
}

// ------------------------------------------------------------ clipboard

void TPmxContainerList::SaveToClipBoard(const QList<TPmxContainer *> *aMarkierteSeiten) {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    {
        // The inner block ends the writer before the stream is copied; the flush brings its
        // buffered rest into the stream.
        TWriter writer(stream, kClipboardBufferSize);
        WriteContainerListData(writer, aMarkierteSeiten);
        writer.FlushBuffer();
    }
    CopyStreamToClipboard(ClipBoardFormatName(), stream);
}

void TPmxContainerList::LoadFromClipBoard() {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    CopyStreamFromClipboard(ClipBoardFormatName(), stream);
    // The copying may leave the position at the end of the data, and the reader has to start at
    // the first byte.
    stream.seek(0);
    TReader reader(stream, kClipboardBufferSize);
    // This takes the class name that WriteContainerListData put first. Any other name leaves the
    // list untouched; with the right one the pages are appended to the existing ones.
    if (SameTextAscii(reader.ReadString(), ClassName())) ReadContainerListData(reader, false);
}

bool TPmxContainerList::IsClipboardAvaliable() const { return ClipboardHasFormatName(ClipBoardFormatName()); }

// ------------------------------------------------------------ the list record

void TPmxContainerList::WriteContainerListData(TWriter &Writer, const QList<TPmxContainer *> *aMarkierteSeiten) {
    // ReadContainerListData must follow this order exactly; the class name is taken by its caller.
    // The string kPmxListEnd closes the containers and is read where another class name would
    // stand.
    Writer.WriteString(ClassName());
    Writer.WriteInteger(static_cast<qint32>(kRecordVersion));
    Writer.WriteListBegin();
    for (const auto &container : fItems) {
        // A null selection writes all containers, an empty one writes none. They are written in
        // list order, not in the order of the selection.
        if (aMarkierteSeiten && !aMarkierteSeiten->contains(container.get())) continue;
        Writer.WriteString(container->ClassName());
        container->WriteContainerData(Writer);
    }
    Writer.WriteString(kPmxListEnd);
    Writer.WriteListEnd();
}

// Changes only the newly appended container and never those already present. An equal id becomes
// 0, which UnbenutzteIdVerteilen later replaces by a free one.
void TPmxContainerList::MakeAppendedUnique(TPmxContainer *aContainer) {
    auto nameTaken = [this](const QString &name) {
        return std::any_of(fItems.begin(), fItems.end(),
                           [&](const auto &c) { return SameTextAscii(c->ContainerName(), name); });
    };
    auto guidTaken = [this, aContainer](const QString &guid) {
        return std::any_of(fItems.begin(), fItems.end(), [&](const auto &c) {
            return c.get() != aContainer && SameTextAscii(c->ContainerGUID(), guid);
        });
    };
    for (const auto &other : fItems) {
        if (other.get() == aContainer) continue;
        if (other->ContainerId() == aContainer->ContainerId()) aContainer->SetContainerId(0);
        if (SameTextAscii(other->ContainerName(), aContainer->ContainerName())) {
            const QString base = aContainer->ContainerName();
            // "Seite" becomes "Seite (1)", or "Seite (2)" if that exists too. The candidate is
            // checked against the whole list, so the new name cannot clash with a container met
            // later in the outer loop.
            for (int n = 1;; ++n) {
                const QString candidate = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
                if (!nameTaken(candidate)) {
                    aContainer->SetContainerName(candidate);
                    break;
                }
            }
        }
    }
    // A copy pasted beside its original is a container of its own: object-group
    // items and links that find containers by GUID must not take one for the other.
    while (guidTaken(aContainer->ContainerGUID())) aContainer->SetContainerGUID(TPmxContainer::CreateGuid());
}

void TPmxContainerList::ReadContainerListData(TReader &Reader, bool aVorhandeneSeitenEntfernen) {
    const QString where = QStringLiteral("TPmxContainerList.ReadContainerListData");
    const TPmxPictureLoadReport pictureReport; // undecodable pictures of all pages: one warning
    // The pages read are taken over only when the whole record has been read:
    // replaced pages stay aside until then, and a failure removes every page
    // read so far and puts them back.
    std::vector<std::unique_ptr<TPmxContainer>> previous;
    if (aVorhandeneSeitenEntfernen) previous.swap(fItems);
    // Marks where the read pages begin: 0 when replacing, the former count when appending. The
    // rollback cuts the list back to this length.
    const size_t kept = fItems.size();
    try {
        // The version is read to move past it; its value does not influence the reading.
        Reader.ReadInteger();
        Reader.ReadListBegin();
        while (!Reader.EndOfList()) {
            const QString className = Reader.ReadString();
            if (SameTextAscii(className, kPmxListEnd)) break;
            Reader.ReadString(); // "PMXContainerBegin"
            TClass cls = GetClass(className);
            if (!cls) RaiseClassNotRegistered(className);
            // The static_cast below is valid only because of this check for the base class.
            if (!cls->CanCreate() || !cls->InheritsFrom(TPmxContainer::StaticClass()))
                throw EReadError(where + QStringLiteral(": ") + className + QStringLiteral(" ist kein Container."));
            TPmxContainer *container =
                AddCont(std::unique_ptr<TPmxContainer>(static_cast<TPmxContainer *>(cls->Create())), false);
            // The container joined the list before its data is read, so the rollback also removes
            // one whose data breaks off halfway.
            container->ReadContainerDataInList(Reader);
            // Done before PmxContainerGeladen, so that call already sees the final name and GUID.
            // When all pages are replaced, the stored names and GUIDs stay as they are.
            if (!aVorhandeneSeitenEntfernen) MakeAppendedUnique(container);
            PmxContainerGeladen(container);
        }
        Reader.ReadListEnd();
        ReadContainerListTail(Reader);
    } catch (...) {
        while (fItems.size() > kept) fItems.pop_back();
        if (aVorhandeneSeitenEntfernen) fItems.swap(previous);
        throw;
    }
    if (!previous.empty()) {
        // The replaced pages are announced and destroyed only after the whole record was read;
        // until here they could still be put back.
        ContainersFreeing(Pointers(previous));
        previous.clear();
    }
    // Missing ids are filled before duplicates are looked for, otherwise several containers with 0
    // would be reported as duplicates.
    UnbenutzteIdVerteilen();

    TStringList duplicates;
    DoppelteIdToStrings(duplicates);
    if (duplicates.Count() > 0) {
        QString text = QStringLiteral("Doppelte ID");
        for (int i = 0; i < duplicates.Count(); ++i) text += duplicates[i] + kPmxCrLf;
        MsgError(text);
    }
    // Running from the back, the first container with an id keeps it. For 7, 7, 7 the last becomes
    // 8 and the middle one 9; each renumbering uses up one entry of the list.
    for (auto it = fItems.rbegin(); it != fItems.rend() && duplicates.Count() > 0; ++it) {
        const int index = duplicates.IndexOf(QString::number((*it)->ContainerId()));
        if (index < 0) continue;
        (*it)->SetContainerId(NextFreeContainerId());
        duplicates.Delete(index);
    }
    // Only now are the ids final that object-group items refer to.
    for (const auto &container : fItems) container->RepairObjektgruppeReferences();
}

// ------------------------------------------------------------ over all containers

void TPmxContainerList::GetAllDrawItems(TPmxDrawItemSimpleList &aItems) const {
    aItems.clear();
    for (const auto &container : fItems) aItems.append(container->Itemlist());
}

void TPmxContainerList::MarkierungAlleEntfernen() {
    for (const auto &container : fItems) container->SetMarkiert(false);
}

// Each entry has the form "source=replacement" and fills the slot with the same position, counted
// from 1. An empty list switches the substitution off but leaves the slots as they are.
void TPmxContainerList::SetFontersatzToPages(const TStrings &aSlFontersatz) {
    for (const auto &container : fItems) {
        container->SetFontErsatzAktiv(aSlFontersatz.Count() > 0);
        for (int i = 0; i < aSlFontersatz.Count(); ++i) {
            container->SetFontErsatzQuelle(i + 1, GetNthToken(aSlFontersatz[i], QStringLiteral("="), 1));
            container->SetFontErsatzErsetzenMit(i + 1, GetNthToken(aSlFontersatz[i], QStringLiteral("="), 2));
        }
    }
}

// The result is true whether or not an item used the old id.
bool TPmxContainerList::CangePmxObjektGruppeIdInPmxDrawItem(int aOldId, int aNewId) {
    for (const auto &container : fItems) container->CangePmxObjektGruppeIdInPmxDrawItem(aOldId, aNewId);
    return true;
}

bool TPmxContainerList::CangePictureListItemIdInPmxDrawItem(int aOldId, int aNewId) {
    for (const auto &container : fItems) container->CangePictureListItemIdInPmxDrawItem(aOldId, aNewId);
    return true;
}
