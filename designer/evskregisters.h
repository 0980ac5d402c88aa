#pragma once
// Registers of the electronic price list and its page links.
//
// Main-register part (after the entry header), version 5: Integer 5; String
// German, French, Italian caption; Integer all-pages flag; Integer colour
// group; Boolean variant 1, 2, 3; then the sub-register list record.
// Sub-register part, version 2: Integer 2; String caption 1; Integer page id;
// String caption 2; String caption 3.

#include "designer/desiobject.h"

#include "foundation/language.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class TPmxContainer;
class TStringList;

// A list whose entries are all of one class; reading refuses any other.
template <class TEntry>
class TVsk6EvskTypedList : public TCustomVsk6DesiObjectList {
public:
    // nullptr outside the list.
    TEntry *Entry(int aIndex) const { return static_cast<TEntry *>(Item(aIndex)); }
    // Removes and frees the entry; True when it was in the list.
    bool RegisterObjectLoeschen(TEntry *aEntry) {
        if (IndexOfItem(aEntry) < 0) return false;
        DeleteItem(aEntry);
        return true;
    }
    const TClassInfo &ItemClass() const override { return TEntry::StaticClass(); }

protected:
    TEntry *NewEntry() { return static_cast<TEntry *>(AddItem(std::make_unique<TEntry>())); }
};

class TVsk6EvskUnterregister : public TCustomVsk6DesiObject {
    JX_CLASS(TVsk6EvskUnterregister, TCustomVsk6DesiObject)
public:
    static constexpr qint32 kVersion = 2;

    // Caption of the electronic-price-list language 1 to 3.
    QString GetBezeichnung(int aSprachIndex) const;
    void SetBezeichnung(int aSprachIndex, const QString &Value);
    QString Bezeichnung(int aSprachIndex) const { return GetBezeichnung(aSprachIndex); }
    // The caption, or caption 1 when it is empty.
    QString Bezeichnung123(int aSprachIndex) const;
    // CR LF replaced by " - ".
    QString BezeichnungOhneCr(int aSprachIndex) const;

    qint32 DesiSeiteId() const { return fDesiSeiteId; }
    void SetDesiSeiteId(qint32 value) { fDesiSeiteId = value; }
    // The name of the page with DesiSeiteId; empty without root or page.
    QString GetDesiSeiteName() const;
    QString DesiSeiteName() const { return GetDesiSeiteName(); }
    // Takes over the id of the page of that name; nothing when there is none.
    void SetDesiSeiteName(const QString &Value);
    // The opened page is a screen page (right or left).
    bool IsBildschirmseite() const;
    bool IsAufkleber() const;

    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    TPmxContainer *DesiSeite() const;

    std::array<QString, 3> fBezeichnung;
    qint32 fDesiSeiteId = 0;
};

class TVsk6EvskUnterregisterListe : public TVsk6EvskTypedList<TVsk6EvskUnterregister> {
    JX_CLASS(TVsk6EvskUnterregisterListe, TCustomVsk6DesiObjectList)
public:
    TVsk6EvskUnterregister *NeuesUnterregister() { return NewEntry(); }
    TVsk6EvskUnterregister *UnterregisterObjectByIndex(int aIndex) const { return Entry(aIndex); }
    int UnterregisterIndexByObject(const TVsk6EvskUnterregister *aObject) const { return IndexOfItem(aObject); }
    // Appends all sub-registers in order, clearing the list first when asked.
    void AlleUnterregisterToList(std::vector<TVsk6EvskUnterregister *> &aList, bool ClearList) const;
};

class TVsk6EvskHauptregister : public TCustomVsk6DesiObject {
    JX_CLASS(TVsk6EvskHauptregister, TCustomVsk6DesiObject)
public:
    static constexpr qint32 kVersion = 5;

    TVsk6EvskHauptregister();
    ~TVsk6EvskHauptregister() override;
    void SetRootObject(TVsk6DesignerBaseObject *value) override;

    // German, French or Italian caption; other languages read empty and are
    // not stored.
    QString GetBezeichnung(TjxLanguageType aVieverLanguage) const;
    void SetBezeichnung(TjxLanguageType aVieverLanguage, const QString &Value);
    QString Bezeichnung(TjxLanguageType aVieverLanguage) const { return GetBezeichnung(aVieverLanguage); }
    // The caption, or the German one when it is empty.
    QString Bezeichnung123(TjxLanguageType aVieverLanguage) const;

    // Membership in variant 1 to 3; variant 1 also when no flag is set.
    bool GetEvskVariante(int aIndex) const;
    void SetEvskVariante(int aIndex, bool Value);
    bool EvskVariante(int aIndex) const { return GetEvskVariante(aIndex); }

    qint32 Farbgruppe() const { return fFarbgruppe; }
    void SetFarbgruppe(qint32 value) { fFarbgruppe = value; }
    bool InAlleSeitenAnzeigen() const { return fInAlleSeitenAnzeigen; }
    void SetInAlleSeitenAnzeigen(bool value) { fInAlleSeitenAnzeigen = value; }

    TVsk6EvskUnterregisterListe *UnterregisterListe() const { return fUnterregisterListe.get(); }

    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    std::unique_ptr<TVsk6EvskUnterregisterListe> fUnterregisterListe;
    QString fBezeichnungDeutsch;
    QString fBezeichnungFranzoesisch;
    QString fBezeichnungItaliaenisch;
    bool fInAlleSeitenAnzeigen = false;
    qint32 fFarbgruppe = 1;
    std::array<bool, 3> fEvskVariante{};
};

class TVsk6EvskHauptregisterListe : public TVsk6EvskTypedList<TVsk6EvskHauptregister> {
    JX_CLASS(TVsk6EvskHauptregisterListe, TCustomVsk6DesiObjectList)
public:
    TVsk6EvskHauptregister *NeuesHauptregister() { return NewEntry(); }
    TVsk6EvskHauptregister *HauptregisterObjectByIndex(int aIndex) const { return Entry(aIndex); }
    int HauptregisterIndexByObject(const TVsk6EvskHauptregister *aObject) const { return IndexOfItem(aObject); }
    // The first whose caption in that language equals the name (case ignored);
    // nullptr for an empty name.
    TVsk6EvskHauptregister *HauptregisterObjectByName(const QString &aName, TjxLanguageType aVieverLanguage) const;
    // Empty for a bad index.
    QString HauptregisterNameByIndex(int aIndex, TjxLanguageType aVieverLanguage) const;
    QString HauptregisterNameByIndex123(int aIndex, TjxLanguageType aVieverLanguage) const;

    // The sub-registers of the main registers shown on all pages, or of all
    // main registers with ausAllenSeiten; the list is cleared first.
    void AlleUnterregisterToList(std::vector<TVsk6EvskUnterregister *> &aList, bool ausAllenSeiten) const;
    TVsk6EvskUnterregister *UnterregisterByDesiseitenId(qint32 aDesiSeiteId) const;
    // The sub-registers that open the pages linked to the page, in link order.
    void AlleSeitenVerknuepftenUnterregisterToList(qint32 aDesiSeiteId,
                                                   std::vector<TVsk6EvskUnterregister *> &aList) const;
    bool BildschirmoptimierteSeitenVorhanden() const;

    // The captions (current language, German fallback) of the main registers
    // of the variant, in list order.
    void AddHauptregisterNamesToStrings(TStringList &aStrings, int aVariante) const;
    void FillHauptregisterNamesToStrings(TStringList &aStrings, int aVariante) const;
};

// Page links: one line per page, its id, then a TAB and the id of each linked page.
class Tvsk6EvskSeitenverknuepfung {
public:
    Tvsk6EvskSeitenverknuepfung();
    ~Tvsk6EvskSeitenverknuepfung();
    Tvsk6EvskSeitenverknuepfung(const Tvsk6EvskSeitenverknuepfung &) = delete;
    Tvsk6EvskSeitenverknuepfung &operator=(const Tvsk6EvskSeitenverknuepfung &) = delete;

    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { fRootObject = value; }

    TStringList &DatenSl() const { return *fVerknuepfungsSl; }
    // The linked ids of the first line of that page; empty without one.
    void GetVerknuepfteSeiten(const QString &aSeitenId, TStringList &aVerknuepfteSeiten) const;
    // Replaces every line of the page by one appended line.
    void SetVerknuepfteSeiten(const QString &aSeitenId, const TStringList &aVerknuepfteSeiten);

private:
    std::unique_ptr<TStringList> fVerknuepfungsSl;
    TVsk6DesignerBaseObject *fRootObject = nullptr;
};
