#pragma once
// The bases of every catalogue class: TCustomVskxObject (one catalogue
// object) and TCustomVskxObjectList (an owning list of them).
//
// A catalogue object has a root (Tvsk6Dataobject, may be null for a
// free-standing object) and a parent (the list or object that created it),
// both not owned; a 64-bit object id registered in the root's dictionary (0 =
// none); an edit date; and registers of the objects and lists created with it
// as parent (for the error report).
//
// How to write a catalogue class:
//
//   class Tvsk6DataFoo : public TCustomVskxObject {
//       JX_CLASS(Tvsk6DataFoo, TCustomVskxObject)   // the class name is data
//       VSKX_XML_TAGNAME("FOO")                      // the element name
//   public:
//       // Objects are made only by the factory: TCustomVskxObject::Create<Tvsk6DataFoo>(root, parent, withId).
//       explicit Tvsk6DataFoo(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
//           // owned sub-objects and sub-lists, in the order that decides their ids
//           fBar = NewPart<Tvsk6DataBar>(true);
//           fBarList = NewList<Tvsk6DataBarListe>();
//       }
//       void ClearData(bool InitData) override {      // the class defaults; base first
//           TCustomVskxObject::ClearData(InitData);
//           fName.clear();
//           fBarList->ClearData(InitData);
//       }
//       const TVskxFieldTable &XmlFields() const override {   // the elements after "ED" and "OID", in order
//           static const TVskxFieldTable table(TCustomVskxObject::XmlFields(), {
//               VskxText<&Tvsk6DataFoo::fName>("NAME", true),
//               VskxChild<&Tvsk6DataFoo::fBar>("BAR"),
//               VskxChild<&Tvsk6DataFoo::fBarList>("BARL"),
//           });
//           return table;
//       }
//   private:
//       QString fName;
//       std::unique_ptr<Tvsk6DataBar> fBar;
//       std::unique_ptr<Tvsk6DataBarListe> fBarList;
//   };
//
//   class Tvsk6DataFooListe : public TVskxObjectList<Tvsk6DataFoo> {   // items with ids
//       JX_CLASS(Tvsk6DataFooListe, TCustomVskxObjectList)
//       VSKX_XML_TAGNAME("FOOL")
//   public:
//       // Lists are made by TCustomVskxObjectList::Create<Tvsk6DataFooListe>(root, parent).
//       explicit Tvsk6DataFooListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}
//   };
//
// A class whose objects never have an id passes aCreate.WithoutObjectId() to
// its base. Objects with a root must be freed before the root.
// The factory constructs the object (the base reserves its id first, so the
// object's id comes before those of the parts its constructor creates),
// registers the reserved id under the final class name, then calls
// ClearData(False). Reading and writing follow from the field table; a class
// overrides WriteXmlData or XmlStartElement only for elements the table cannot
// describe (calling the base first). ClearForXmlLoad resets every child of the
// table before XML is read into an existing object (Assign, paste), so lists
// that ClearData(False) keeps are refilled, not appended to.

#include "catalogue/model/vskxfields.h"
#include "catalogue/model/vskxnode.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class TCustomVskxObjectList;
class Tvsk6DataProtokoll;
class TvskxObjectDictionary;

// What happened to an item taken out of a list.
enum class TVskxListNotification : unsigned char { Deleted, Extracted };

// Kinds of change-log entries.
enum Tvsk6ProtokollKind : unsigned char { protNeutral = 0, protNeu = 1, protAendern = 2, ProtLoeschen = 3 };

// The arguments of a catalogue constructor; only the factories make them.
class TVskxCreate {
public:
    Tvsk6Dataobject *Root() const { return fRoot; }
    TVskxNode *Parent() const { return fParent; }
    bool CreateObjectId() const { return fCreateObjectId; }
    // The same arguments without an object id (for classes whose objects never have one).
    TVskxCreate WithoutObjectId() const {
        TVskxCreate c = *this;
        c.fCreateObjectId = false;
        return c;
    }

private:
    TVskxCreate(Tvsk6Dataobject *aRoot, TVskxNode *aParent, bool aCreateObjectId, qint64 *aReservedId,
                const TDateTime *aEditDate = nullptr)
        : fRoot(aRoot), fParent(aParent), fCreateObjectId(aCreateObjectId), fReservedId(aReservedId),
          fEditDate(aEditDate) {}
    friend class TCustomVskxObject;
    friend class TCustomVskxObjectList;

    Tvsk6Dataobject *fRoot;
    TVskxNode *fParent;
    bool fCreateObjectId;
    qint64 *fReservedId;
    const TDateTime *fEditDate; // nullptr: the clock's time
};

class TCustomVskxObject : public TVskxNode {
    JX_CLASS(TCustomVskxObject, TVskxNode)
public:
    // Constructs a T (constructor T(const TVskxCreate &, aArgs...)), registers
    // its id when asked (the root must exist then) and clears it.
    template <class T, class... A>
    static std::unique_ptr<T> Create(Tvsk6Dataobject *aRoot, TVskxNode *aParent, bool aCreateObjectId,
                                     A &&...aArgs) {
        qint64 reserved = 0;
        std::unique_ptr<T> object(
            new T(TVskxCreate(aRoot, aParent, aCreateObjectId, &reserved), std::forward<A>(aArgs)...));
        object->AfterConstruction(reserved);
        return object;
    }
    // The same for objects made together in bulk: each takes aEditDate in
    // place of reading the clock, in the memory of one T that T::NewMany
    // gave (it goes back when the constructor fails).
    template <class T>
    static std::unique_ptr<T> CreateMadeAt(TDateTime aEditDate, void *aMemory, Tvsk6Dataobject *aRoot,
                                           TVskxNode *aParent, bool aCreateObjectId) {
        qint64 reserved = 0;
        T *made = nullptr;
        try {
            made = ::new (aMemory) T(TVskxCreate(aRoot, aParent, aCreateObjectId, &reserved, &aEditDate));
        } catch (...) {
            T::FreeMany(&aMemory, 1);
            throw;
        }
        std::unique_ptr<T> object(made);
        object->AfterConstruction(reserved);
        return object;
    }

    ~TCustomVskxObject() override;
    bool IsCatalogueObject() const final { return true; }

    qint64 ObjectID() const { return fVskxObjectID; }
    TDateTime EditDate() const { return fEditDate; }
    void SetEditDate(TDateTime aValue) { fEditDate = aValue; }

    // --- the catalogue slots
    // "ED", "OID", then the fields of XmlFields in order.
    virtual void WriteXmlData(TVskxXmlWriter &aWriter) const;
    // The text of a change-log entry about this object (name: XmlTagname when empty).
    virtual QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const;
    // Resets every field to the class default; InitData also creates default content.
    virtual void ClearData(bool InitData) {}
    virtual void SaveToXmlStream(TVskxXmlWriter &aWriter) const;
    // Appends a change-log entry about this object to the root's log (the root must exist).
    virtual Tvsk6DataProtokoll *AddProtokoll(Tvsk6ProtokollKind Action, const QString &aZusatzText,
                                             const QString &aBenutzer = QString(), TDateTime aDatum = 0);
    // Repairs data of older versions after a load.
    virtual void SFOldVersionKorrektur() {}
    // Adds this object's own error texts.
    virtual void FillErrorInfoToStrings(QStringList &aErrorInfo) const {}

    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    // ClearData(False), then ClearForXmlLoad of every child of the field table.
    void ClearForXmlLoad() override;

    // --- copying and persistence
    // A copy of aSource through its XML; aSource must be of this class or derived from it.
    void Assign(const TCustomVskxObject &aSource);
    // Clears (ClearForXmlLoad) and reads the document when its first element is this class's.
    void LoadFromXMLStream(const QByteArray &aStream);
    QByteArray SaveToXmlBytes() const;
    // The elements without the object's own start and end tag.
    QString XmlAsString() const;

    // --- the tree
    // The ancestor aStepBackCount levels up (1: Parent); raises below 1.
    TVskxNode *ParentParent(int aStepBackCount) const;
    // The nearest ancestor of class aClass (or derived), walking up through lists and objects only.
    TVskxNode *ParentFromClass(const TClassInfo &aClass) const;
    template <class T> T *ParentFromClass() const { return static_cast<T *>(ParentFromClass(T::StaticClass())); }

    // Own texts, then those of the child objects, then those of the child lists' items.
    bool HasErrorInfo(QStringList &aErrorInfo) const;
    bool HasErrorInfo() const;
    QStringList ErrorInfoAsStringArray() const;

    // --- ids
    // Sets the id without registering; only the root's dictionary may call it.
    void SetObjectIdDictIsCallingObject(const TvskxObjectDictionary *aCaller, qint64 aObjectId);
    // An "OID" text: taken only while the root loads (a text that is no integer raises).
    void SetObjectIdFromText(const QString &aText);

    // --- clipboard: "Vsk6ObjectClipBrd" + class name, the payload is SaveToXmlStream
    QString ClipboardFormatName() const;
    void SaveToClipboard() const;
    // False, and nothing changed, when the clipboard holds no data of this class.
    bool LoadFromClipboard();

    // The registers of the objects and lists created with this object as parent, in creation order.
    const std::vector<TCustomVskxObject *> &ChildObjects() const;
    const std::vector<TCustomVskxObjectList *> &ChildLists() const;
    bool HasChildren() const { return fChildren && (!fChildren->Objects.empty() || !fChildren->Lists.empty()); }

protected:
    explicit TCustomVskxObject(const TVskxCreate &aCreate);

    // An owned sub-object with this object as parent.
    template <class T, class... A> std::unique_ptr<T> NewPart(bool aCreateObjectId, A &&...aArgs) {
        return Create<T>(Rootvsk6Dataobject(), this, aCreateObjectId, std::forward<A>(aArgs)...);
    }
    // An owned sub-list with this object as parent.
    template <class L, class... A> std::unique_ptr<L> NewList(A &&...aArgs);

private:
    friend class TvskxObjectDictionary;
    friend class TCustomVskxObjectList;
    struct TChildren {
        std::vector<TCustomVskxObject *> Objects;
        std::vector<TCustomVskxObjectList *> Lists;
    };
    void AfterConstruction(qint64 aReservedId);
    // Taken only with a root, and only when forced or while the root loads.
    void SetObjectID(bool aForce, qint64 aObjectId);
    TChildren &Children();

    TDateTime fEditDate;
    qint64 fVskxObjectID = 0;
    qint64 fDictObjectId = 0; // the id the root's dictionary holds this object under (0: none)
    std::unique_ptr<TChildren> fChildren;
};

class TCustomVskxObjectList : public TVskxNode {
    JX_CLASS(TCustomVskxObjectList, TVskxNode)
public:
    template <class L, class... A>
    static std::unique_ptr<L> Create(Tvsk6Dataobject *aRoot, TVskxNode *aParent, A &&...aArgs) {
        return std::unique_ptr<L>(new L(TVskxCreate(aRoot, aParent, false, nullptr), std::forward<A>(aArgs)...));
    }

    ~TCustomVskxObjectList() override;
    bool IsCatalogueList() const final { return true; }

    int Count() const { return int(fItems.size()); }
    bool InListRange(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }
    // The item at aIndex, without range check.
    TCustomVskxObject *vsk6Object(int aIndex) const { return fItems[size_t(aIndex)].get(); }

    // --- the owning list
    TCustomVskxObject *Add(std::unique_ptr<TCustomVskxObject> aItem);
    TCustomVskxObject *Insert(int aIndex, std::unique_ptr<TCustomVskxObject> aItem);
    void Delete(int aIndex);
    // Frees aItem; its former position, or -1 when it is no item.
    int Remove(const TCustomVskxObject *aItem);
    // Takes aItem out without freeing it; nullptr when it is no item.
    std::unique_ptr<TCustomVskxObject> Extract(const TCustomVskxObject *aItem);
    void Move(int aCurIndex, int aNewIndex);
    void Exchange(int aIndex1, int aIndex2);
    // Stable sort; aLess compares two items.
    template <class Less> void Sort(Less aLess) {
        std::stable_sort(fItems.begin(), fItems.end(),
                         [&](const auto &a, const auto &b) { return aLess(a.get(), b.get()); });
    }

    // --- the catalogue slots
    // A new item of the list's item class with a new object id, appended.
    virtual TCustomVskxObject *AddNewItem() = 0;
    // The element name of the items and their class.
    virtual QString ItemXmlTagname() const = 0;
    virtual const TClassInfo &ItemClass() const = 0;
    // Every item's SaveToXmlStream in list order.
    virtual void WriteXmlData(TVskxXmlWriter &aWriter) const;
    // Frees all items.
    virtual void ClearData(bool InitData);
    // No "ED" or "OID" of its own.
    virtual void SaveToXmlStream(TVskxXmlWriter &aWriter) const;
    virtual void SFOldVersionKorrektur();

    // An item start tag creates an item (XmlAddNewItem) and hands it the document.
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    // The item an item start tag creates; AddNewItem unless a list says otherwise.
    virtual TCustomVskxObject *XmlAddNewItem() { return AddNewItem(); }
    void ClearForXmlLoad() override { ClearData(false); }

    // --- copying and persistence
    // For each item of aVsk6ObjectList: AddNewItem, then Assign.
    void AddObjectsFromVsk6ObjectList(const TCustomVskxObjectList &aVsk6ObjectList);
    // ClearData(False), then an item for every item start tag of the document.
    void LoadFromXMLStream(const QByteArray &aStream);
    QByteArray SaveToXmlBytes() const;
    // Written atomically: the old file stays as it was when writing fails.
    void SaveToXMLFile(const QString &aFilename) const;
    void LoadFromXMLFile(const QString &aFilename);
    // Adds (replaces) the member aFilenameInZip.
    void SaveToXMLZIPFile(const QString &aFilename, const QString &aFilenameInZip) const;
    // False, and the list unchanged, when the member cannot be extracted.
    bool LoadFromXMLZIPFile(const QString &aFilename, const QString &aFilenameInZip);

    // --- ids and positions
    // The object registered under aObjectId in the root (not necessarily an item here);
    // nullptr without root or id; raises for an object of another class.
    TCustomVskxObject *ItemFromObjectId(qint64 aObjectId) const;
    int IndexFromObjectId(qint64 aObjectId) const;
    qint64 ObjectIdFromItem(const TCustomVskxObject *aItem) const { return aItem->ObjectID(); }
    qint64 ObjectIdFromIndex(int aIndex) const { return vsk6Object(aIndex)->ObjectID(); }
    // The position of aObject through a cache of positions; -1 when it is no item.
    int FastIndexOf(const TCustomVskxObject *aObject) const;
    bool FastContainsObject(const TCustomVskxObject *aObject) const { return FastIndexOf(aObject) >= 0; }
    template <class T> void FastSetInValidObjectToNil(T *&aObj) const {
        if (aObj && !FastContainsObject(aObj)) aObj = nullptr;
    }

    TVskxNode *ParentParent(int aStepBackCount) const;
    TVskxNode *ParentFromClass(const TClassInfo &aClass) const;
    template <class T> T *ParentFromClass() const { return static_cast<T *>(ParentFromClass(T::StaticClass())); }
    // Appends the texts of every item that has any (aErrorInfo is not emptied first).
    bool HasErrorInfo(QStringList &aErrorInfo) const;

    // --- clipboard: "Vsk6ObjectListClipBrd" + class name
    QString ClipboardFormatName() const;
    void SaveToClipboard() const;
    bool LoadFromClipboard();

protected:
    explicit TCustomVskxObjectList(const TVskxCreate &aCreate);
    // Room for aCount items without growing.
    void ReserveItems(int aCount) { fItems.reserve(size_t(std::max(aCount, 0))); }
    // Called by Delete and Extract once the item is out of the list (still
    // alive); not by ClearData or the destructor.
    virtual void Notify(const TCustomVskxObject *aItem, TVskxListNotification aAction) {}

private:
    void ForgetPosition(const TCustomVskxObject *aItem) const;

    std::vector<std::unique_ptr<TCustomVskxObject>> fItems;
    mutable QHash<const TCustomVskxObject *, int> fFastIndexOfDictionary;
};

// A list of items of class T (each with its own id). A derived list declares
// JX_CLASS(Name, TCustomVskxObjectList) and VSKX_XML_TAGNAME.
template <class T>
class TVskxObjectList : public TCustomVskxObjectList {
public:
    T *Items(int aIndex) const { return static_cast<T *>(vsk6Object(aIndex)); }
    // The item at aIndex, nullptr outside the list.
    T *ObjectByIndex(int aIndex) const { return InListRange(aIndex) ? Items(aIndex) : nullptr; }
    T *AddNew() { return static_cast<T *>(AddNewItem()); }

    TCustomVskxObject *AddNewItem() override {
        return Add(TCustomVskxObject::Create<T>(Rootvsk6Dataobject(), this, true));
    }
    QString ItemXmlTagname() const override { return T::StaticXmlTagname(); }
    const TClassInfo &ItemClass() const override { return T::StaticClass(); }

protected:
    explicit TVskxObjectList(const TVskxCreate &aCreate) : TCustomVskxObjectList(aCreate) {}
};

template <class L, class... A> std::unique_ptr<L> TCustomVskxObject::NewList(A &&...aArgs) {
    return TCustomVskxObjectList::Create<L>(Rootvsk6Dataobject(), this, std::forward<A>(aArgs)...);
}

// The attribute text of a Boolean: the word for yes or no with aAsJaNein,
// otherwise aLabel for True and an empty text for False.
QString BoolAttributeStr(bool aValue, bool aAsJaNein, const QString &aLabel);
