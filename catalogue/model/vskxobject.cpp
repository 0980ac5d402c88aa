/*
 * Gives catalogue objects and lists their shared behaviour: place in the tree, ids, XML, copying,
 * clipboard and error texts. Writing goes down the tree, each node putting its tags around its
 * fields or items. Reading first clears the node, then the reader passes each start tag to
 * XmlStartElement, which fills a field or hands the document to a child. Assign, clipboard and
 * file transfer all go through this same XML. Objects and lists also enter themselves in a
 * register of their parent object, which the error collection walks, and object ids are kept in
 * step with the root's dictionary.
 */
#include "catalogue/model/vskxobject.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/objectdictionary.h"
#include "catalogue/model/protokoll.h"
#include "catalogue/model/services.h"

#include "foundation/clipboard.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/systemerrors.h"
#include "foundation/zipfile.h"

#include <QBuffer>
#include <QFile>

namespace {

// Null gives False, so the walks up the tree can use this as their end condition.
bool IsObjectOrList(const TVskxNode *aNode) {
    return aNode && (aNode->IsCatalogueObject() || aNode->IsCatalogueList());
}

// Counts 1 as the direct parent. With 3, the parent and the grandparent are passed through and
// must be objects or lists, else the result is null; the node finally reached may be of any kind
// or null.
TVskxNode *StepBack(const TVskxNode &aFrom, int aStepBackCount, const char *aOperation) {
    if (aStepBackCount < 1) RaiseJxError(QString::fromLatin1(aOperation), QStringLiteral("aStepBackCount<1"));
    TVskxNode *node = aFrom.Parent();
    for (int i = 1; i < aStepBackCount; ++i) {
        if (!IsObjectOrList(node)) return nullptr;
        node = node->Parent();
    }
    return node;
}

TVskxNode *AncestorOfClass(const TVskxNode &aFrom, const TClassInfo &aClass) {
    // The walk starts at the parent, so aFrom itself is never the result. It ends at the first
    // node that is neither object nor list, even if that node's class would match.
    for (TVskxNode *node = aFrom.Parent(); IsObjectOrList(node); node = node->Parent())
        if (node->InheritsFrom(aClass)) return node;
    return nullptr;
}

void AppendErrorInfo(QStringList &aTarget, const QStringList &aTexts) { aTarget += aTexts; }

// Start tag, elements, end tag (objects and lists alike).
template <class N> void WriteElement(const N &aNode, TVskxXmlWriter &aWriter) {
    const QString tag = aNode.XmlTagname();
    aWriter.StartTag(tag);
    // Child fields call SaveToXmlStream of the child, which comes back here for objects and lists,
    // so elements nest to any depth.
    aNode.WriteXmlData(aWriter);
    aWriter.EndTag(tag);
}

template <class N> QByteArray XmlBytes(const N &aNode) {
    TVskxXmlWriter writer;
    aNode.SaveToXmlStream(writer);
    return writer.TakeData();
}

// Reads the clipboard's data of the node's format; False when there is none
// (also when the clipboard cannot be asked).
template <class N> bool Paste(N &aNode) {
    // The format name contains the class name, so data saved by another class is not found and the
    // node keeps its content. Only when the format is present does the load clear the node.
    const QString format = aNode.ClipboardFormatName();
    if (!ClipboardHasFormatName(format)) return false;
    aNode.LoadFromXMLStream(BytesFromClipboard(format));
    return true;
}

template <class T>
void RemoveFrom(std::vector<T *> &aRegister, const T *aItem) {
    // Compares addresses and keeps the order of the others; an item that is not entered is no
    // error.
    for (auto it = aRegister.begin(); it != aRegister.end(); ++it)
        if (*it == aItem) {
            aRegister.erase(it);
            return;
        }
}

// "ED" in upper case only: the edit date, minutes.
const TVskxField &EditDateField() {
    static const TVskxField field = [] {
        TVskxField f;
        f.Name = "ED";
        // Only Read is set, since WriteXmlData writes this element itself. The cast holds because
        // only TCustomVskxObject::XmlStartElement uses this field, always with itself as the node.
        f.Read = [](TVskxNode &n, const QString &t) {
            static_cast<TCustomVskxObject &>(n).SetEditDate(vskx_detail::ReadDate(TVskxDateForm::Minutes, t));
        };
        return f;
    }();
    return field;
}

// "OID" in upper case only.
const TVskxField &ObjectIdField() {
    static const TVskxField field = [] {
        TVskxField f;
        f.Name = "OID";
        f.Read = [](TVskxNode &n, const QString &t) { static_cast<TCustomVskxObject &>(n).SetObjectIdFromText(t); };
        return f;
    }();
    return field;
}

} // namespace

// ---------------------------------------------------------------- node

const TVskxFieldTable &TVskxNode::XmlFields() const {
    static const TVskxFieldTable none({});
    return none;
}

void TVskxNode::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    const TVskxField *field = XmlFields().Find(aElement);
    if (!field) return;
    if (field->Child) {
        // For a field made with VskxLazyChild this call creates the child, so an element in the
        // document is enough to bring it into being. A plain child that is null takes nothing
        // over.
        if (TVskxNode *child = field->Child(*this)) aReader.HandOver(*child);
    } else {
        aReader.ReadField(*this, *field);
    }
}

QString TVskxNode::LanguageText(TjxLanguageItems_Vsk6 aItem) {
    return jxLanguageObjectVsk6().LanguageItemValueFromType(aItem);
}

TDateTime vskx_detail::ReadDate(TVskxDateForm aForm, const QString &aText) {
    if (aForm != TVskxDateForm::Minutes) return CompactStrToDateTime(aText);
    // The common "yyyymmddhhnn" directly; any other text through the general reading.
    if (aText.size() == 12) {
        // Year, month, day, hour and minute. "202403151430" gives 2024, 3, 15, 14 and 30.
        int v[5] = {};
        static const int widths[5] = {4, 2, 2, 2, 2};
        qsizetype pos = 0;
        bool digits = true;
        // pos runs on across the groups. Their widths add up to 12, the length checked above, so
        // it cannot pass the end of the text.
        for (int k = 0; k < 5 && digits; ++k)
            for (int i = 0; i < widths[k]; ++i, ++pos) {
                const char16_t c = aText[pos].unicode();
                if (c < u'0' || c > u'9') {
                    // Ends both loops, since the outer one tests digits too; the text then goes to
                    // the general reading below.
                    digits = false;
                    break;
                }
                v[k] = v[k] * 10 + (c - u'0');
            }
        // Whole days plus a fraction of a day: 14:30 adds 870/1440, about 0.604.
        if (digits) return EncodeDate(v[0], v[1], v[2]) + EncodeTime(v[3], v[4], 0, 0);
    }
    return CompactMinutesStrToDateTime(aText);
}

// ---------------------------------------------------------------- object

TCustomVskxObject::TCustomVskxObject(const TVskxCreate &aCreate)
    : TVskxNode(aCreate.Root(), aCreate.Parent()), fEditDate(aCreate.fEditDate ? *aCreate.fEditDate : VskxNow()) {
    // Without a root there is no dictionary to draw an id from, so asking for an id requires one.
    if (aCreate.CreateObjectId()) {
        CheckNotNil(aCreate.Root(), QStringLiteral("TCustomVskxObject.create"), QStringLiteral("aRootvsk6Dataobject"));
        // The id is taken now, before the parts the derived constructor creates;
        // the factory registers it under the final class.
        TvskxObjectDictionary &dict = aCreate.Root()->ObjectDict();
        *aCreate.fReservedId = dict.NextObjectId();
        // Recorded at once, so that parts created next do not draw the same id.
        dict.SetLastObjectId(*aCreate.fReservedId);
    }
    // The register holds plain pointers and owns nothing. An object whose parent is a list is not
    // entered; it is reached through the list's items.
    if (TVskxNode *parent = aCreate.Parent(); parent && parent->IsCatalogueObject())
        static_cast<TCustomVskxObject *>(parent)->Children().Objects.push_back(this);
}

TCustomVskxObject::~TCustomVskxObject() {
    // Undoes the entries made at creation. Root and parent are both called here, so they must
    // outlive the object.
    if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) root->ObjectDict().Remove(this);
    if (TVskxNode *parent = Parent(); parent && parent->IsCatalogueObject()) {
        auto *owner = static_cast<TCustomVskxObject *>(parent);
        // Tests the member instead of calling Children(), which would create a register just to
        // search it.
        if (owner->fChildren) RemoveFrom(owner->fChildren->Objects, this);
    }
}

void TCustomVskxObject::AfterConstruction(qint64 aReservedId) {
    // 0 means that no id was reserved. The id is forced because SetObjectID otherwise does nothing
    // unless the root is loading.
    if (aReservedId != 0) SetObjectID(true, aReservedId);
    ClearData(false);
}

TCustomVskxObject::TChildren &TCustomVskxObject::Children() {
    // Made on first use, so an object without parts carries only a null pointer.
    if (!fChildren) fChildren = std::make_unique<TChildren>();
    return *fChildren;
}

const std::vector<TCustomVskxObject *> &TCustomVskxObject::ChildObjects() const {
    // A const caller must not create the register, so a shared empty one stands in for it.
    static const std::vector<TCustomVskxObject *> none;
    return fChildren ? fChildren->Objects : none;
}

const std::vector<TCustomVskxObjectList *> &TCustomVskxObject::ChildLists() const {
    static const std::vector<TCustomVskxObjectList *> none;
    return fChildren ? fChildren->Lists : none;
}

void TCustomVskxObject::SetObjectID(bool aForce, qint64 aObjectId) {
    if (aObjectId == 0) return;
    Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Outside a load an unforced id is silently ignored. This is why an object filled by Assign or
    // paste keeps its own id although the XML brings the source's OID.
    if (!root || !(aForce || root->IsLoading())) return;
    const qint64 previous = fVskxObjectID;
    // Set before the dictionary call, which is handed only the object and no separate id. If the
    // call raises, the former id is put back.
    fVskxObjectID = aObjectId;
    try {
        root->ObjectDict().AddOrUpdate(this);
    } catch (...) {
        fVskxObjectID = previous;
        throw;
    }
}

void TCustomVskxObject::SetObjectIdDictIsCallingObject(const TvskxObjectDictionary *aCaller, qint64 aObjectId) {
    const QString operation = QStringLiteral("TCustomVskxObject.SetObjectIdDictIsCallingObject");
    CheckNotNil(Rootvsk6Dataobject(), operation, QStringLiteral("Rootvsk6Dataobject"));
    if (aCaller != &Rootvsk6Dataobject()->ObjectDict())
        RaiseJxError(operation, QStringLiteral("Die Funktion darf nur von Rootvsk6Dataobject.ObjectDict aufgerufen werden"));
    // Sets the field alone, without AddOrUpdate, because the dictionary is the one making the
    // change.
    fVskxObjectID = aObjectId;
}

void TCustomVskxObject::SetObjectIdFromText(const QString &aText) {
    bool ok = false;
    // Strict, unlike the lenient integer fields: an empty or non-numeric OID raises, even when
    // SetObjectID would have ignored the value. A readable "0" is accepted and has no effect.
    const qint64 id = aText.toLongLong(&ok);
    if (!ok) throw EConvertError(QLatin1Char('\'') + aText + QStringLiteral("' ist kein gültiger Integerwert"));
    SetObjectID(false, id);
}

void TCustomVskxObject::WriteXmlData(TVskxXmlWriter &aWriter) const {
    // Both elements are written for every object, an OID of 0 included; the class's fields follow
    // in table order. A field without Write can be read but is not written.
    aWriter.Date("ED", fEditDate, TVskxDateForm::Minutes);
    aWriter.Int("OID", fVskxObjectID, false);
    for (const TVskxField &field : XmlFields().Fields())
        if (field.Write) field.Write(*this, aWriter, field);
}

void TCustomVskxObject::SaveToXmlStream(TVskxXmlWriter &aWriter) const { WriteElement(*this, aWriter); }

void TCustomVskxObject::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Tested before the class's table, so these two exact spellings always go to the base. Any
    // other spelling, such as "ed", is looked up in the table.
    if (aElement == u"ED") {
        aReader.ReadField(*this, EditDateField());
    } else if (aElement == u"OID") {
        aReader.ReadField(*this, ObjectIdField());
    } else {
        TVskxNode::XmlStartElement(aReader, aElement);
    }
}

void TCustomVskxObject::ClearForXmlLoad() {
    ClearData(false);
    for (const TVskxField &field : XmlFields().Fields())
        if (const auto child = field.ExistingChild ? field.ExistingChild : field.Child)
            if (TVskxNode *node = child(*this)) node->ClearForXmlLoad();
}

QString TCustomVskxObject::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // An empty aName falls back to the element name. With the name "X", protNeutral gives "X: ";
    // the other kinds put the word for the action before the colon.
    const QString name = aName.isEmpty() ? XmlTagname() : aName;
    switch (Action) {
    case protNeu: return name + QLatin1Char(' ') + LanguageText(vsk6Lng000_zugefuegt) + QStringLiteral(": ");
    case protAendern: return name + QLatin1Char(' ') + LanguageText(vsk6Lng000_geaendert) + QStringLiteral(": ");
    case ProtLoeschen: return name + QLatin1Char(' ') + LanguageText(vsk6Lng000_geloescht) + QStringLiteral(": ");
    case protNeutral: break;
    }
    return name + QStringLiteral(": ");
}

Tvsk6DataProtokoll *TCustomVskxObject::AddProtokoll(Tvsk6ProtokollKind Action, const QString &aZusatzText,
                                                    const QString &aBenutzer, TDateTime aDatum) {
    QString text = ProtokollText(Action, QString());
    if (!aZusatzText.isEmpty()) text += QLatin1Char(' ') + aZusatzText;
    // The entry is stored in the root's list under this object's id, so an object without a root
    // cannot log.
    CheckNotNil(Rootvsk6Dataobject(), QStringLiteral("TCustomVskxObject.AddProtokoll"),
                QStringLiteral("Rootvsk6Dataobject"));
    return Rootvsk6Dataobject()->ProtokollListe().AddProtokoll(ObjectID(), text, aBenutzer, aDatum);
}

void TCustomVskxObject::Assign(const TCustomVskxObject &aSource) {
    // The source must be of this class or derived from it.
    if (!aSource.InheritsFrom(ClassType()))
        RaiseJxError(QStringLiteral("TCustomVskxObject.Assign"),
                     QStringLiteral("Typen nicht kompatibel Self:") + ClassName() + QStringLiteral("  ") +
                         aSource.ClassName());
    // Copies just what the XML carries, the edit date included. The source is written out
    // completely before the load clears this object, so assigning an object to itself works.
    LoadFromXMLStream(aSource.SaveToXmlBytes());
}

void TCustomVskxObject::LoadFromXMLStream(const QByteArray &aStream) {
    // Fields may be left out of the XML when empty, so without clearing first their old values
    // would survive the load.
    ClearForXmlLoad();
    TVskxXmlReader reader(aStream);
    reader.ReadElement(*this);
}

QByteArray TCustomVskxObject::SaveToXmlBytes() const { return XmlBytes(*this); }

QString TCustomVskxObject::XmlAsString() const {
    TVskxXmlWriter writer;
    // Gives the inner elements only, without the object's own start and end tag, unlike
    // SaveToXmlBytes.
    WriteXmlData(writer);
    return QString::fromLatin1(writer.Data());
}

TVskxNode *TCustomVskxObject::ParentParent(int aStepBackCount) const {
    return StepBack(*this, aStepBackCount, "TCustomVskxObject.ParentParent");
}

TVskxNode *TCustomVskxObject::ParentFromClass(const TClassInfo &aClass) const {
    return AncestorOfClass(*this, aClass);
}

bool TCustomVskxObject::HasErrorInfo(QStringList &aErrorInfo) const {
    // The caller's list is replaced, not extended. The object's own texts come first, then those
    // of its child objects, then those of its child lists.
    aErrorInfo.clear();
    QStringList texts;
    FillErrorInfoToStrings(texts);
    AppendErrorInfo(aErrorInfo, texts);
    for (const TCustomVskxObject *child : ChildObjects()) {
        texts.clear();
        child->HasErrorInfo(texts);
        AppendErrorInfo(aErrorInfo, texts);
    }
    for (const TCustomVskxObjectList *list : ChildLists()) {
        // Needed here: the list's HasErrorInfo appends without clearing, so texts left from the
        // previous pass would be reported twice.
        texts.clear();
        list->HasErrorInfo(texts);
        AppendErrorInfo(aErrorInfo, texts);
    }
    return !aErrorInfo.isEmpty();
}

bool TCustomVskxObject::HasErrorInfo() const {
    QStringList texts;
    return HasErrorInfo(texts);
}

QStringList TCustomVskxObject::ErrorInfoAsStringArray() const {
    QStringList texts;
    HasErrorInfo(texts);
    return texts;
}

QString TCustomVskxObject::ClipboardFormatName() const { return QStringLiteral("Vsk6ObjectClipBrd") + ClassName(); }

void TCustomVskxObject::SaveToClipboard() const { BytesToClipboard(ClipboardFormatName(), SaveToXmlBytes()); }

bool TCustomVskxObject::LoadFromClipboard() { return Paste(*this); }

// ---------------------------------------------------------------- list

TCustomVskxObjectList::TCustomVskxObjectList(const TVskxCreate &aCreate)
    : TVskxNode(aCreate.Root(), aCreate.Parent()) {
    // Entered only with a parent object; as with objects, the register does not own the list.
    if (TVskxNode *parent = aCreate.Parent(); parent && parent->IsCatalogueObject())
        static_cast<TCustomVskxObject *>(parent)->Children().Lists.push_back(this);
}

TCustomVskxObjectList::~TCustomVskxObjectList() {
    // The cache goes first, as its keys are plain pointers to the items. The items are then freed
    // while the list is still whole, because an item's destructor asks its parent for its kind.
    fFastIndexOfDictionary.clear();
    fItems.clear();
    if (TVskxNode *parent = Parent(); parent && parent->IsCatalogueObject()) {
        auto *owner = static_cast<TCustomVskxObject *>(parent);
        if (owner->fChildren) RemoveFrom(owner->fChildren->Lists, this);
    }
}

TCustomVskxObject *TCustomVskxObjectList::Add(std::unique_ptr<TCustomVskxObject> aItem) {
    // The list takes ownership and the returned pointer is only borrowed. Appending shifts no
    // item, so cached positions stay right.
    fItems.push_back(std::move(aItem));
    return fItems.back().get();
}

TCustomVskxObject *TCustomVskxObjectList::Insert(int aIndex, std::unique_ptr<TCustomVskxObject> aItem) {
    // Count() itself is allowed and appends.
    CheckIndexRange(aIndex, 0, Count(), QStringLiteral("TCustomVskxObjectList.Insert"));
    return fItems.insert(fItems.begin() + aIndex, std::move(aItem))->get();
}

void TCustomVskxObjectList::ForgetPosition(const TCustomVskxObject *aItem) const {
    // Drops the entry of the removed item only. Those of the items behind it are now one too high
    // and are put right by FastIndexOf when next asked for.
    if (!fFastIndexOfDictionary.isEmpty()) fFastIndexOfDictionary.remove(aItem);
}

void TCustomVskxObjectList::Delete(int aIndex) {
    CheckIndexRange(aIndex, 0, Count() - 1, QStringLiteral("TCustomVskxObjectList.Delete"));
    // Held here so that the item is still alive for ForgetPosition and Notify; it is freed on
    // return, when the list no longer contains it.
    std::unique_ptr<TCustomVskxObject> item = std::move(fItems[size_t(aIndex)]);
    fItems.erase(fItems.begin() + aIndex);
    ForgetPosition(item.get());
    Notify(item.get(), TVskxListNotification::Deleted);
}

int TCustomVskxObjectList::Remove(const TCustomVskxObject *aItem) {
    const int index = FastIndexOf(aItem);
    // Delete frees the item, so aItem must not be used afterwards. The result is its former
    // position, or -1 if it was not in the list.
    if (index >= 0) Delete(index);
    return index;
}

std::unique_ptr<TCustomVskxObject> TCustomVskxObjectList::Extract(const TCustomVskxObject *aItem) {
    const int index = FastIndexOf(aItem);
    if (index < 0) return nullptr;
    // Ownership passes to the caller, and null means the item was not in the list. The item's
    // Parent() is not changed here.
    std::unique_ptr<TCustomVskxObject> item = std::move(fItems[size_t(index)]);
    fItems.erase(fItems.begin() + index);
    ForgetPosition(item.get());
    Notify(item.get(), TVskxListNotification::Extracted);
    return item;
}

void TCustomVskxObjectList::Move(int aCurIndex, int aNewIndex) {
    const QString operation = QStringLiteral("TCustomVskxObjectList.Move");
    CheckIndexRange(aCurIndex, 0, Count() - 1, operation);
    CheckIndexRange(aNewIndex, 0, Count() - 1, operation);
    if (aCurIndex == aNewIndex) return;
    std::unique_ptr<TCustomVskxObject> item = std::move(fItems[size_t(aCurIndex)]);
    // aNewIndex is the final position, counted after the removal. Move(0, 2) on A B C D first
    // leaves B C D, then gives B C A D.
    fItems.erase(fItems.begin() + aCurIndex);
    fItems.insert(fItems.begin() + aNewIndex, std::move(item));
}

void TCustomVskxObjectList::Exchange(int aIndex1, int aIndex2) {
    const QString operation = QStringLiteral("TCustomVskxObjectList.Exchange");
    CheckIndexRange(aIndex1, 0, Count() - 1, operation);
    CheckIndexRange(aIndex2, 0, Count() - 1, operation);
    std::swap(fItems[size_t(aIndex1)], fItems[size_t(aIndex2)]);
}

void TCustomVskxObjectList::WriteXmlData(TVskxXmlWriter &aWriter) const {
    // Written in list order, which reading restores because each item element appends a new item.
    for (const auto &item : fItems) item->SaveToXmlStream(aWriter);
}

void TCustomVskxObjectList::ClearData(bool InitData) {
    // Frees the items without calling Notify, unlike Delete.
    fFastIndexOfDictionary.clear();
    fItems.clear();
}

void TCustomVskxObjectList::SaveToXmlStream(TVskxXmlWriter &aWriter) const { WriteElement(*this, aWriter); }

void TCustomVskxObjectList::SFOldVersionKorrektur() {
    for (const auto &item : fItems) item->SFOldVersionKorrektur();
}

void TCustomVskxObjectList::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (SameTextAscii(aElement, ItemXmlTagname())) {
        // The new item joins the list before its content is read, and then receives the start tags
        // inside its element itself.
        aReader.HandOver(*XmlAddNewItem());
        return;
    }
    if (XmlFields().Find(aElement)) {
        TVskxNode::XmlStartElement(aReader, aElement);
        return;
    }
    // A list read as a document of its own takes its items wherever they stand.
    if (aReader.AtDocumentLevel()) aReader.Enter();
}

void TCustomVskxObjectList::AddObjectsFromVsk6ObjectList(const TCustomVskxObjectList &aVsk6ObjectList) {
    // Fixed before the loop: a list of 3 added to itself gets 3 copies, while a count asked anew
    // on each pass would grow with every copy and never be reached.
    const int n = aVsk6ObjectList.Count(); // the list may be this one
    for (int i = 0; i < n; ++i) AddNewItem()->Assign(*aVsk6ObjectList.vsk6Object(i));
}

void TCustomVskxObjectList::LoadFromXMLStream(const QByteArray &aStream) {
    // Reading only adds items, so the old ones must go first or both sets would remain.
    ClearData(false);
    TVskxXmlReader reader(aStream);
    reader.ReadDocument(*this);
}

QByteArray TCustomVskxObjectList::SaveToXmlBytes() const { return XmlBytes(*this); }

void TCustomVskxObjectList::SaveToXMLFile(const QString &aFilename) const {
    jxWriteFileWhole(aFilename, SaveToXmlBytes());
}

void TCustomVskxObjectList::LoadFromXMLFile(const QString &aFilename) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Die Datei \"") + aFilename +
                          QStringLiteral("\" kann nicht geöffnet werden: ") + FileErrorText(file));
    // The file is read completely before the list is cleared, and one that cannot be opened raises
    // above with the list unchanged.
    LoadFromXMLStream(file.readAll());
}

void TCustomVskxObjectList::SaveToXMLZIPFile(const QString &aFilename, const QString &aFilenameInZip) const {
    QByteArray bytes = SaveToXmlBytes();
    // The buffer works on bytes without copying it, so bytes must live until AddFile is done.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!TjxZipFile::AddFile(aFilename, buffer, aFilenameInZip))
        throw EInOutError(QStringLiteral("\"") + aFilenameInZip + QStringLiteral("\" kann nicht in \"") + aFilename +
                          QStringLiteral("\" geschrieben werden"));
}

bool TCustomVskxObjectList::LoadFromXMLZIPFile(const QString &aFilename, const QString &aFilenameInZip) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // A failed extraction returns before the load, so the list keeps its items; unlike
    // LoadFromXMLFile this does not raise.
    if (!TjxZipFile::ExtractFile(aFilename, aFilenameInZip, buffer)) return false;
    LoadFromXMLStream(buffer.data());
    return true;
}

TCustomVskxObject *TCustomVskxObjectList::ItemFromObjectId(qint64 aObjectId) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return nullptr;
    // Searches the root's whole dictionary, so the object found need not be in this list. One that
    // is not of the item class raises.
    TCustomVskxObject *object = root->ObjectDict().ObjectFromId(aObjectId);
    if (object && !object->InheritsFrom(ItemClass()))
        RaiseJxError(QStringLiteral("TCustomVskxObjectList.ItemFromObjectId"), QStringLiteral("Ungültiges Objekt zur ID"));
    return object;
}

int TCustomVskxObjectList::IndexFromObjectId(qint64 aObjectId) const {
    const TCustomVskxObject *object = ItemFromObjectId(aObjectId);
    // An object that exists elsewhere in the catalogue but not in this list also gives -1.
    return object ? FastIndexOf(object) : -1;
}

int TCustomVskxObjectList::FastIndexOf(const TCustomVskxObject *aObject) const {
    if (!aObject) return -1;
    const auto cached = fFastIndexOfDictionary.constFind(aObject);
    if (cached != fFastIndexOfDictionary.cend()) {
        const int index = *cached;
        // A cached position is only a hint and counts only if the item still stands there. With A
        // B C cached as 0, 1, 2, deleting A leaves C's 2 out of range; the entry is dropped and
        // the search finds and stores 1. This check lets Insert, Move and Exchange leave the cache
        // alone.
        if (InListRange(index) && fItems[size_t(index)].get() == aObject) return index;
        fFastIndexOfDictionary.remove(aObject);
    }
    for (int i = 0; i < Count(); ++i)
        if (fItems[size_t(i)].get() == aObject) {
            fFastIndexOfDictionary.insert(aObject, i);
            return i;
        }
    return -1;
}

TVskxNode *TCustomVskxObjectList::ParentParent(int aStepBackCount) const {
    return StepBack(*this, aStepBackCount, "TCustomVskxObjectList.ParentParent");
}

TVskxNode *TCustomVskxObjectList::ParentFromClass(const TClassInfo &aClass) const {
    return AncestorOfClass(*this, aClass);
}

bool TCustomVskxObjectList::HasErrorInfo(QStringList &aErrorInfo) const {
    // Appends to aErrorInfo without clearing it, and the result tells whether an item added
    // something, not whether aErrorInfo holds texts. The item's own call empties texts each time.
    bool any = false;
    QStringList texts;
    for (const auto &item : fItems)
        if (item->HasErrorInfo(texts)) {
            AppendErrorInfo(aErrorInfo, texts);
            any = true;
        }
    return any;
}

QString TCustomVskxObjectList::ClipboardFormatName() const {
    // The prefix differs from that of single objects, which keeps the two kinds of clipboard data
    // apart.
    return QStringLiteral("Vsk6ObjectListClipBrd") + ClassName();
}

void TCustomVskxObjectList::SaveToClipboard() const {
    BytesToClipboard(ClipboardFormatName(), SaveToXmlBytes());
}

bool TCustomVskxObjectList::LoadFromClipboard() { return Paste(*this); }

QString BoolAttributeStr(bool aValue, bool aAsJaNein, const QString &aLabel) {
    // In this form False has a word too and aLabel is ignored. Otherwise only True shows, as
    // aLabel, and False gives an empty text.
    if (aAsJaNein) return BoolToJaNein(aValue);
    return aValue ? aLabel : QString();
}
