/*
 * Keeps an ordered list of polymorphic objects that share one root object, and streams them. The
 * list owns its items, so pointers it hands out die with Clear, DeleteItem or a successful
 * ReadData. Each record starts with a class name, which the reading side consumes before it calls
 * ReadData: the list does so for its items, and the caller must do so for the list itself.
 */
#include "designer/desiobject.h"

#include "Pmx/classregistry.h"
#include "Pmx/filer.h"
#include "foundation/exceptions.h"
#include "foundation/convert.h"

#include <algorithm>

namespace {
const QString kListEnd = QStringLiteral("PMXContainerListEnd");
constexpr qint32 kBaseVersion = 1;
} // namespace

// Reads past the version without checking it; the class name before it is already consumed.
void TCustomVsk6DesiObject::ReadData(TReader &Reader) { Reader.ReadInteger(); }

void TCustomVsk6DesiObject::WriteData(TWriter &Writer) {
    Writer.WriteString(ClassName());
    Writer.WriteInteger(kBaseVersion);
}

TCustomVsk6DesiObjectList::~TCustomVsk6DesiObjectList() = default;

void TCustomVsk6DesiObjectList::Clear() { fItems.clear(); }

TCustomVsk6DesiObject *TCustomVsk6DesiObjectList::Item(int aIndex) const {
    return aIndex >= 0 && aIndex < Count() ? fItems[static_cast<size_t>(aIndex)].get() : nullptr;
}

int TCustomVsk6DesiObjectList::IndexOfItem(const TCustomVsk6DesiObject *aObject) const {
    const auto it = std::find_if(fItems.begin(), fItems.end(), [&](const auto &p) { return p.get() == aObject; });
    return it == fItems.end() ? -1 : static_cast<int>(it - fItems.begin());
}

void TCustomVsk6DesiObjectList::MoveItem(TCustomVsk6DesiObject *aVsk6DesiObject, int aDelta) {
    const int from = IndexOfItem(aVsk6DesiObject);
    if (from < 0) return;
    // The target is the final index, counted after the removal: with 4 items, moving index 1 by 2
    // gives 3, the end of the remaining three. Larger steps stop at either end.
    const int to = std::clamp(from + aDelta, 0, Count() - 1);
    auto item = std::move(fItems[static_cast<size_t>(from)]);
    fItems.erase(fItems.begin() + from);
    fItems.insert(fItems.begin() + to, std::move(item));
}

void TCustomVsk6DesiObjectList::SetRootObjectsToAllItems() {
    for (const auto &item : fItems) item->SetRootObject(fRootObject);
}

TCustomVsk6DesiObject *TCustomVsk6DesiObjectList::AddItem(std::unique_ptr<TCustomVsk6DesiObject> aItem) {
    aItem->SetRootObject(fRootObject);
    fItems.push_back(std::move(aItem));
    return fItems.back().get();
}

void TCustomVsk6DesiObjectList::DeleteItem(const TCustomVsk6DesiObject *aItem) {
    const int index = IndexOfItem(aItem);
    if (index >= 0) fItems.erase(fItems.begin() + index);
}

void TCustomVsk6DesiObjectList::ReadData(TReader &Reader) {
    // Items collect here first, so an exception midway leaves the present list untouched.
    std::vector<std::unique_ptr<TCustomVsk6DesiObject>> items;
    Reader.ReadInteger();
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        const QString className = Reader.ReadString();
        if (SameTextAscii(className, kListEnd)) break;
        TClass cls = GetClass(className);
        if (!cls) RaiseClassNotRegistered(className);
        // The static_cast below relies on this check.
        if (!cls->CanCreate() || !cls->InheritsFrom(ItemClass()))
            throw EReadError(QStringLiteral("TCustomVsk6DesiObjectList.ReadData: ") + className +
                             QStringLiteral(" ist kein Listeneintrag."));
        std::unique_ptr<TCustomVsk6DesiObject> item(static_cast<TCustomVsk6DesiObject *>(cls->Create()));
        // The root is set before reading so that an item's ReadData can already use it.
        item->SetRootObject(fRootObject);
        item->ReadData(Reader);
        items.push_back(std::move(item));
    }
    Reader.ReadListEnd();
    fItems = std::move(items);
    SetRootObjectsToAllItems();
}

void TCustomVsk6DesiObjectList::WriteData(TWriter &Writer) {
    Writer.WriteString(ClassName());
    Writer.WriteInteger(kBaseVersion);
    Writer.WriteListBegin();
    for (const auto &item : fItems) item->WriteData(Writer);
    // Stands where the next class name would, so ReadData stops on it.
    Writer.WriteString(kListEnd);
    Writer.WriteListEnd();
}
