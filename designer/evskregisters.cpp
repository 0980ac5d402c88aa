/*
 * Holds the register tree of the electronic price list: main registers own a list of
 * sub-registers, and a sub-register points at a designer page by its id. Pages are not stored here
 * but looked up through the root object, so the root has to be passed down the tree before page
 * names or page kinds can be read. Reading and writing follow a version number at the head of the
 * record, so that shorter old records still load. The page links are kept apart as tab-separated
 * text lines, and the main-register list turns them back into sub-registers by page id.
 */
#include "designer/evskregisters.h"

#include "designer/baseobject.h"
#include "designer/pages.h"

#include "Pmx/filer.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

namespace {
const QChar kTab = QLatin1Char('\t');
} // namespace

// ---------------------------------------------------------------------------
// TVsk6EvskUnterregister

QString TVsk6EvskUnterregister::GetBezeichnung(int aSprachIndex) const {
    // Callers count from 1, the array from 0, so language 3 reads element 2. The check has to come
    // first: index 0 would become -1 and then a huge size_t.
    CheckIndexRange(aSprachIndex, 1, 3, QStringLiteral("TVsk6EvskUnterregister.GetBezeichnung"));
    return fBezeichnung[static_cast<size_t>(aSprachIndex - 1)];
}

void TVsk6EvskUnterregister::SetBezeichnung(int aSprachIndex, const QString &Value) {
    CheckIndexRange(aSprachIndex, 1, 3, QStringLiteral("TVsk6EvskUnterregister.SetBezeichnung-aSprachindex"));
    fBezeichnung[static_cast<size_t>(aSprachIndex - 1)] = Value;
}

// Can still be empty, namely when caption 1 is empty too.
QString TVsk6EvskUnterregister::Bezeichnung123(int aSprachIndex) const {
    const QString result = GetBezeichnung(aSprachIndex);
    return result.isEmpty() ? fBezeichnung[0] : result;
}

// Works on the returned copy, so the stored caption keeps its line breaks. "Heizung\r\nKessel"
// gives "Heizung - Kessel"; a lone "\n" stays as it is.
QString TVsk6EvskUnterregister::BezeichnungOhneCr(int aSprachIndex) const {
    return GetBezeichnung(aSprachIndex).replace(QStringLiteral("\r\n"), QStringLiteral(" - "));
}

// Looked up anew on every call and never cached. The result is null without a root object, so
// callers must test it.
TPmxContainer *TVsk6EvskUnterregister::DesiSeite() const {
    return RootObject() ? RootObject()->Seitenliste()->ContObjectByID(fDesiSeiteId) : nullptr;
}

QString TVsk6EvskUnterregister::GetDesiSeiteName() const {
    const TPmxContainer *page = DesiSeite();
    return page ? page->ContainerName() : QString();
}

// Only the id is kept; the name is resolved again on each read. An unknown name leaves the
// previous id in place.
void TVsk6EvskUnterregister::SetDesiSeiteName(const QString &Value) {
    if (!RootObject()) return;
    if (const TPmxContainer *page = RootObject()->Seitenliste()->ContObjectByName(Value))
        fDesiSeiteId = page->ContainerId();
}

// The cast yields null both for a missing page and for a container of another class, so either
// case answers False.
bool TVsk6EvskUnterregister::IsBildschirmseite() const {
    const auto *page = dynamic_cast<const TVsk6DesiSeite *>(DesiSeite());
    return page && (page->RechtsLinks() == vsk6DesigBildschirmoptimiertRechts ||
                    page->RechtsLinks() == vsk6DesigBildschirmoptimiertLinks);
}

bool TVsk6EvskUnterregister::IsAufkleber() const {
    const auto *page = dynamic_cast<const TVsk6DesiSeite *>(DesiSeite());
    return page && page->RechtsLinks() == vsk6DesigAufkleber;
}

void TVsk6EvskUnterregister::ReadData(TReader &Reader) {
    TCustomVsk6DesiObject::ReadData(Reader);
    const qint32 version = Reader.ReadInteger();
    fBezeichnung[0] = Reader.ReadString();
    fDesiSeiteId = Reader.ReadInteger();
    // Captions 2 and 3 come after the page id, not beside caption 1, because a version 1 record
    // ends at the id. For such a record both keep the values they had before, which is empty in a
    // new object.
    if (version >= 2) {
        fBezeichnung[1] = Reader.ReadString();
        fBezeichnung[2] = Reader.ReadString();
    }
}

void TVsk6EvskUnterregister::WriteData(TWriter &Writer) {
    TCustomVsk6DesiObject::WriteData(Writer);
    // The order of the writes must match ReadData exactly, and a changed layout needs a higher
    // kVersion.
    Writer.WriteInteger(kVersion);
    Writer.WriteString(fBezeichnung[0]);
    Writer.WriteInteger(fDesiSeiteId);
    Writer.WriteString(fBezeichnung[1]);
    Writer.WriteString(fBezeichnung[2]);
}

// ---------------------------------------------------------------------------
// TVsk6EvskUnterregisterListe

void TVsk6EvskUnterregisterListe::AlleUnterregisterToList(std::vector<TVsk6EvskUnterregister *> &aList,
                                                          bool ClearList) const {
    // The main-register list passes False here to gather the entries of several registers in one
    // vector. The pointers stay owned by this list and are valid only while their entries exist.
    if (ClearList) aList.clear();
    for (int i = 0; i < Count(); ++i) aList.push_back(Entry(i));
}

// ---------------------------------------------------------------------------
// TVsk6EvskHauptregister

TVsk6EvskHauptregister::TVsk6EvskHauptregister()
    : fUnterregisterListe(std::make_unique<TVsk6EvskUnterregisterListe>()) {}

TVsk6EvskHauptregister::~TVsk6EvskHauptregister() = default;

// The sub-register list has a root pointer of its own, and its entries find their pages through
// theirs. The list therefore gets the new root first, then its entries.
void TVsk6EvskHauptregister::SetRootObject(TVsk6DesignerBaseObject *value) {
    TCustomVsk6DesiObject::SetRootObject(value);
    fUnterregisterListe->SetRootObject(value);
    fUnterregisterListe->SetRootObjectsToAllItems();
}

QString TVsk6EvskHauptregister::GetBezeichnung(TjxLanguageType aVieverLanguage) const {
    switch (aVieverLanguage) {
    case jxLtDe: return fBezeichnungDeutsch;
    case jxLtFr: return fBezeichnungFranzoesisch;
    case jxLtIt: return fBezeichnungItaliaenisch;
    default: return QString();
    }
}

void TVsk6EvskHauptregister::SetBezeichnung(TjxLanguageType aVieverLanguage, const QString &Value) {
    switch (aVieverLanguage) {
    case jxLtDe: fBezeichnungDeutsch = Value; break;
    case jxLtFr: fBezeichnungFranzoesisch = Value; break;
    case jxLtIt: fBezeichnungItaliaenisch = Value; break;
    default: break;
    }
}

// A language other than the three stored ones reads as empty and so also ends at the German
// caption.
QString TVsk6EvskHauptregister::Bezeichnung123(TjxLanguageType aVieverLanguage) const {
    const QString result = GetBezeichnung(aVieverLanguage);
    return result.isEmpty() ? fBezeichnungDeutsch : result;
}

bool TVsk6EvskHauptregister::GetEvskVariante(int aIndex) const {
    CheckIndexRange(aIndex, 1, 3, QStringLiteral("TVsk6EvskHauptregister.GetEvskVariante"));
    if (fEvskVariante[static_cast<size_t>(aIndex - 1)]) return true;
    // A register with no flag set counts as variant 1, so it belongs to at least one variant.
    // Flags 0,0,0 give True for 1 only; flags 0,1,0 give False for 1 and True for 2. Clearing flag
    // 1 alone thus has no visible effect while 2 and 3 are clear.
    return aIndex == 1 && !fEvskVariante[1] && !fEvskVariante[2];
}

void TVsk6EvskHauptregister::SetEvskVariante(int aIndex, bool Value) {
    CheckIndexRange(aIndex, 1, 3, QStringLiteral("TVsk6EvskHauptregister.SetEvskVariante"));
    fEvskVariante[static_cast<size_t>(aIndex - 1)] = Value;
}

void TVsk6EvskHauptregister::ReadData(TReader &Reader) {
    TCustomVsk6DesiObject::ReadData(Reader);
    const qint32 version = Reader.ReadInteger();
    fBezeichnungDeutsch = Reader.ReadString();
    if (version >= 2) {
        fBezeichnungFranzoesisch = Reader.ReadString();
        fBezeichnungItaliaenisch = Reader.ReadString();
    }
    // Each step adds the fields of one version. A version 3 record stops after this flag, so a new
    // object keeps colour group 1 and three clear variant flags, which GetEvskVariante reports as
    // variant 1.
    if (version >= 3) fInAlleSeitenAnzeigen = Reader.ReadInteger() > 0;
    if (version >= 4) fFarbgruppe = Reader.ReadInteger();
    if (version >= 5)
        for (bool &flag : fEvskVariante) flag = Reader.ReadBoolean();
    Reader.ReadString();
    fUnterregisterListe->ReadData(Reader);
}

void TVsk6EvskHauptregister::WriteData(TWriter &Writer) {
    TCustomVsk6DesiObject::WriteData(Writer);
    Writer.WriteInteger(kVersion);
    Writer.WriteString(fBezeichnungDeutsch);
    Writer.WriteString(fBezeichnungFranzoesisch);
    Writer.WriteString(fBezeichnungItaliaenisch);
    Writer.WriteInteger(static_cast<qint32>(BoolToInt(fInAlleSeitenAnzeigen)));
    Writer.WriteInteger(fFarbgruppe);
    // The raw flags are written, not the answers of GetEvskVariante, so a register without flags
    // stays without flags after loading.
    for (bool flag : fEvskVariante) Writer.WriteBoolean(flag);
    fUnterregisterListe->WriteData(Writer);
}

// ---------------------------------------------------------------------------
// TVsk6EvskHauptregisterListe

TVsk6EvskHauptregister *TVsk6EvskHauptregisterListe::HauptregisterObjectByName(
    const QString &aName, TjxLanguageType aVieverLanguage) const {
    // Without this test an empty name would match the first register that has no caption in the
    // language.
    if (aName.isEmpty()) return nullptr;
    // Compares the stored caption without the German fallback, so a name obtained through
    // Bezeichnung123 may not be found under French or Italian.
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Entry(i)->GetBezeichnung(aVieverLanguage), aName)) return Entry(i);
    return nullptr;
}

QString TVsk6EvskHauptregisterListe::HauptregisterNameByIndex(int aIndex, TjxLanguageType aVieverLanguage) const {
    const TVsk6EvskHauptregister *entry = Entry(aIndex);
    return entry ? entry->GetBezeichnung(aVieverLanguage) : QString();
}

QString TVsk6EvskHauptregisterListe::HauptregisterNameByIndex123(int aIndex,
                                                                 TjxLanguageType aVieverLanguage) const {
    const TVsk6EvskHauptregister *entry = Entry(aIndex);
    return entry ? entry->Bezeichnung123(aVieverLanguage) : QString();
}

void TVsk6EvskHauptregisterListe::AlleUnterregisterToList(std::vector<TVsk6EvskUnterregister *> &aList,
                                                          bool ausAllenSeiten) const {
    // Cleared once here; the inner calls must append, or only the last register's entries would
    // remain.
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (ausAllenSeiten || Entry(i)->InAlleSeitenAnzeigen())
            Entry(i)->UnterregisterListe()->AlleUnterregisterToList(aList, false);
}

// Searches all main registers, also those not shown on all pages. When several sub-registers open
// the same page, the first in list order wins.
TVsk6EvskUnterregister *TVsk6EvskHauptregisterListe::UnterregisterByDesiseitenId(qint32 aDesiSeiteId) const {
    std::vector<TVsk6EvskUnterregister *> all;
    AlleUnterregisterToList(all, true);
    for (TVsk6EvskUnterregister *entry : all)
        if (entry->DesiSeiteId() == aDesiSeiteId) return entry;
    return nullptr;
}

void TVsk6EvskHauptregisterListe::AlleSeitenVerknuepftenUnterregisterToList(
    qint32 aDesiSeiteId, std::vector<TVsk6EvskUnterregister *> &aList) const {
    aList.clear();
    if (!RootObject()) return;
    TStringList linked;
    RootObject()->EvskSeitenverknuepfung()->GetVerknuepfteSeiten(QString::number(aDesiSeiteId), linked);
    // A linked page that no sub-register opens is skipped, so the result can be shorter than the
    // link list.
    for (int i = 0; i < linked.Count(); ++i)
        if (TVsk6EvskUnterregister *entry = UnterregisterByDesiseitenId(SafeStrToInt(linked[i])))
            aList.push_back(entry);
}

bool TVsk6EvskHauptregisterListe::BildschirmoptimierteSeitenVorhanden() const {
    std::vector<TVsk6EvskUnterregister *> all;
    AlleUnterregisterToList(all, true);
    for (const TVsk6EvskUnterregister *entry : all)
        if (entry->IsBildschirmseite()) return true;
    return false;
}

// Registers outside the variant are left out, so a position in aStrings is not a register index:
// with registers 0 and 2 in the variant, string 1 belongs to register 2.
void TVsk6EvskHauptregisterListe::AddHauptregisterNamesToStrings(TStringList &aStrings, int aVariante) const {
    for (int i = 0; i < Count(); ++i)
        if (Entry(i)->GetEvskVariante(aVariante)) aStrings.Add(Entry(i)->Bezeichnung123(GlobalActiveLanguage));
}

void TVsk6EvskHauptregisterListe::FillHauptregisterNamesToStrings(TStringList &aStrings, int aVariante) const {
    aStrings.Clear();
    AddHauptregisterNamesToStrings(aStrings, aVariante);
}

// ---------------------------------------------------------------------------
// Tvsk6EvskSeitenverknuepfung

Tvsk6EvskSeitenverknuepfung::Tvsk6EvskSeitenverknuepfung() : fVerknuepfungsSl(std::make_unique<TStringList>()) {}

// Defined here because the header only forward-declares TStringList, and unique_ptr needs the
// complete type to delete it.
Tvsk6EvskSeitenverknuepfung::~Tvsk6EvskSeitenverknuepfung() = default;

void Tvsk6EvskSeitenverknuepfung::GetVerknuepfteSeiten(const QString &aSeitenId,
                                                       TStringList &aVerknuepfteSeiten) const {
    aVerknuepfteSeiten.Clear();
    for (int i = 0; i < fVerknuepfungsSl->Count(); ++i) {
        // A line "12<TAB>7<TAB>9" links page 12 to pages 7 and 9. Splitting gives at least one
        // field even for an empty line, so first() has an element to return.
        QStringList fields = (*fVerknuepfungsSl)[i].split(kTab);
        if (!SameTextAscii(fields.first(), aSeitenId)) continue;
        fields.removeFirst();
        aVerknuepfteSeiten.AddStrings(fields);
        return;
    }
}

void Tvsk6EvskSeitenverknuepfung::SetVerknuepfteSeiten(const QString &aSeitenId,
                                                       const TStringList &aVerknuepfteSeiten) {
    // Runs backwards so that a deletion does not shift the lines still to be checked.
    for (int i = fVerknuepfungsSl->Count() - 1; i >= 0; --i)
        if (SameTextAscii((*fVerknuepfungsSl)[i].section(kTab, 0, 0), aSeitenId)) fVerknuepfungsSl->Delete(i);
    // The new line goes to the end, so the page loses its old position. With no linked pages the
    // line holds just the id, which reads back as an empty list.
    QString line = aSeitenId;
    for (int i = 0; i < aVerknuepfteSeiten.Count(); ++i) line += kTab + aVerknuepfteSeiten[i];
    fVerknuepfungsSl->Add(line);
}
