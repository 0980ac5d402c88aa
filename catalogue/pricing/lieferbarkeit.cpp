/*
 * Keeps which lenses, coatings and export groups are deliverable, as a set of codes held in one
 * string dictionary per object. The sense of that set differs: for lenses and coatings it holds
 * the codes that are excluded, so an empty set means everything is deliverable, while for export
 * groups it holds the ids that are included, so an empty set means none. Setters change the
 * dictionary, and queries combine it with the lists of the catalogue root, which also translate
 * between names and codes. Lens and coating queries put up with a missing root, whereas most
 * export group operations throw.
 */
#include "catalogue/pricing/lieferbarkeit.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/gruppen.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <QSet>

#include <unordered_set>

// ---------------------------------------------------------------- common part

Tvsk6DataLieferbarkeitSet::Tvsk6DataLieferbarkeitSet(const TVskxCreate &aCreate, const char *aXmlTagname,
                                                     const char *aXmlSubTagName)
    : TCustomVskxObject(aCreate) {
    // The subclasses supply the XML tag names, so different kinds of set share this storage and
    // still have their own elements in the file.
    fCodes = NewPart<Tvsk6DataStringDictionary>(aCreate.CreateObjectId());
    fCodes->SetXmlTagname(QString::fromLatin1(aXmlTagname));
    fCodes->SetXmlSubTagName(QString::fromLatin1(aXmlSubTagName));
}

void Tvsk6DataLieferbarkeitSet::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fCodes->ClearData(InitData);
}

// ---------------------------------------------------------------- code sets

void Tvsk6DataLieferbareCodes::SetEdvCodeLieferbar(const QString &aEdv, bool aLieferbar) {
    // An empty code is dropped, so objects without a code cannot leave an entry that would affect
    // each other.
    if (aEdv.isEmpty()) return;
    // Stored means not deliverable: setting "A1" to false adds it, setting it to true deletes it.
    // A code without an entry is therefore deliverable, which also holds for lenses and coatings
    // added to the catalogue later.
    if (aLieferbar)
        Codes().Delete(aEdv);
    else
        Codes().Add(aEdv);
}

void Tvsk6DataLieferbareCodes::SetEdvCodeLieferbar(const QStringList &aEdvs, bool aLieferbar) {
    for (const QString &code : aEdvs) SetEdvCodeLieferbar(code, aLieferbar);
}

// Clearing first also drops codes that are no longer in the catalogue. For true the empty set is
// already the answer and aAlleEdvCodes is not read; for false the set ends up with just the
// non-empty codes given.
void Tvsk6DataLieferbareCodes::SetAlleLieferbar(bool aLieferbar, const QStringList &aAlleEdvCodes) {
    Codes().Clear();
    if (!aLieferbar) SetEdvCodeLieferbar(aAlleEdvCodes, false);
}

// Moves an exclusion from the old code to the new one: with "A1" excluded, changing it to "B2"
// leaves "B2" excluded. If the old code is deliverable nothing happens, and the new code keeps the
// state it has. A change in case alone leaves the stored spelling, and an empty new code removes
// the exclusion.
void Tvsk6DataLieferbareCodes::ChangeEdvCode(const QString &aAltEdv, const QString &aNeuEdv) {
    if (SameTextAscii(aAltEdv, aNeuEdv) || !Codes().Exists(aAltEdv)) return;
    Codes().Delete(aAltEdv);
    if (!aNeuEdv.isEmpty()) Codes().Add(aNeuEdv);
}

// ---------------------------------------------------------------- lenses

void Tvsk6DataLieferbareGlaeser::SetGlasNamenLieferbar(const QStringList &aGlasnamen, bool aLieferbar) {
    // Names are known to the catalogue alone, so without a root there is nothing to resolve and
    // the set stays as it is.
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    QStringList codes;
    root->Glasliste().GlasEdvCodesFromGlasnamen(aGlasnamen, codes);
    SetGlasEDVCodeLieferbar(codes, aLieferbar);
}

// The catalogue is read just for the exclusion, since making everything deliverable needs no
// codes. The exclusion covers the lenses present at the time of the call.
void Tvsk6DataLieferbareGlaeser::SetAlleGlaeserLieferbar(bool aLieferbar) {
    QStringList codes;
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject(); root && !aLieferbar)
        root->Glasliste().AlleGlasEdvCodesToStrings(codes);
    SetAlleLieferbar(aLieferbar, codes);
}

// The two cases treat aStrings differently: deliverable codes are appended, so a caller can
// collect over several sets, while excluded codes replace the contents. The excluded codes come
// straight from the dictionary and can include some that no lens has any more. Deliverable codes
// follow the catalogue order and repeat when lenses share a code. Without a root aStrings is left
// untouched.
void Tvsk6DataLieferbareGlaeser::LieferbarGlasEdvCodesToStrings(QStringList &aStrings, bool aLieferbar) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    if (!aLieferbar) {
        aStrings = Codes().ToStringArray();
        return;
    }
    const Tvsk6DataGlasliste &glaeser = root->Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i) {
        const QString code = glaeser.Items(i)->GetEDVCode(1);
        if (IsGlasEdvCodeLieferbar(code)) aStrings.append(code);
    }
}

// Lenses may share a code, so the codes are made unique before they are turned into names.
void Tvsk6DataLieferbareGlaeser::LieferbarGlasnamenToStrings(QStringList &aStrings, bool aLieferbar) const {
    aStrings.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    QStringList codes;
    LieferbarGlasEdvCodesToStrings(codes, aLieferbar);
    root->Glasliste().GlasnamenFromEdvCodes(SortedNoDup(codes), aStrings, blkLang, true);
}

QString Tvsk6DataLieferbareGlaeser::LieferbarGlasnamen(bool aLieferbar) const {
    QStringList names;
    LieferbarGlasnamenToStrings(names, aLieferbar);
    return LinesToText(names);
}

// Comparing the test with aLieferbar splits the catalogue: each lens lands in the list for true or
// in the one for false, not in both. Unlike the excluded codes, the false list cannot contain
// anything without a lens.
void Tvsk6DataLieferbareGlaeser::LieferbarGlaseserToList(Tvsk6DataGlasSimpleList &aList, bool aLieferbar) const {
    aList.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataGlasliste &glaeser = root->Glasliste();
    for (int i = 0; i < glaeser.Count(); ++i)
        if (IsGlasEdvCodeLieferbar(glaeser.Items(i)->GetEDVCode(1)) == aLieferbar) aList.push_back(glaeser.Items(i));
}

void Tvsk6DataLieferbareGlaeser::LieferbarGlaseserToList(Tvsk6DataGlasSimpleList &aList,
                                                         const Tvsk6DataGlasSimpleList *aGlaeser,
                                                         bool aLieferbar) const {
    // No list given means the whole catalogue; an empty list is a real restriction and gives an
    // empty result.
    if (!aGlaeser) {
        LieferbarGlaseserToList(aList, aLieferbar);
        return;
    }
    Tvsk6DataGlasSimpleList result;
    // The order and repetitions of the given list are kept, null entries are skipped, and the
    // lenses need not belong to the root's list.
    for (Tvsk6DataGlas *glas : *aGlaeser)
        if (glas && IsGlasEdvCodeLieferbar(glas->GetEDVCode(1)) == aLieferbar) result.push_back(glas);
    aList = std::move(result); // aGlaeser may be aList itself
}

void Tvsk6DataLieferbareGlaeser::SetGlasEDVCodeLieferbar(const Tvsk6DataGlasSimpleList &aGlasArray, bool aLieferbar) {
    for (const Tvsk6DataGlas *glas : aGlasArray)
        if (glas) SetGlasEDVCodeLieferbar(glas->GetEDVCode(1), aLieferbar);
}

bool Tvsk6DataLieferbareGlaeser::IsGlasLieferbar(const Tvsk6DataGlas *aGlas) const {
    return aGlas && IsGlasEdvCodeLieferbar(aGlas->GetEDVCode(1));
}

QStringList Tvsk6DataLieferbareGlaeser::LieferbarGlasEdvCodesAsArray(bool aLieferbar) const {
    QStringList codes;
    LieferbarGlasEdvCodesToStrings(codes, aLieferbar);
    return codes;
}

// The result keeps the order, spelling and repetitions of aPresetCodes. With "AB1" and "C2"
// deliverable, the presets "c2", "X", "ab1" give "c2", "ab1".
QStringList Tvsk6DataLieferbareGlaeser::LieferbarGlasEdvCodesAsArray(const QStringList &aPresetCodes,
                                                                    bool aLieferbar) const {
    const QStringList codes = LieferbarGlasEdvCodesAsArray(aLieferbar);
    // Keys folded for ASCII case make the comparison ignore case, and the hash set avoids
    // searching all codes again for each preset.
    QSet<QString> keys;
    for (const QString &code : codes) keys.insert(AsciiCaseKey(code));
    QStringList result;
    for (const QString &code : aPresetCodes)
        if (keys.contains(AsciiCaseKey(code))) result.append(code);
    return result;
}

Tvsk6DataGlasSimpleList Tvsk6DataLieferbareGlaeser::LieferbarGlaseserAsArray(bool aLieferbar) const {
    Tvsk6DataGlasSimpleList list;
    LieferbarGlaseserToList(list, aLieferbar);
    return list;
}

// ---------------------------------------------------------------- coatings

void Tvsk6DataLieferbareBeschichtungen::SetBeschichtungsNamenLieferbar(const QStringList &aBeschichtungsnamen,
                                                                       bool aLieferbar) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    QStringList codes;
    root->Beschichtungsliste().BeschichtungsEdvCodesFromNamen(aBeschichtungsnamen, codes);
    SetBeschichtungsEDVCodeLieferbar(codes, aLieferbar);
}

void Tvsk6DataLieferbareBeschichtungen::SetAlleBeschichtungenLieferbar(bool aLieferbar) {
    QStringList codes;
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject(); root && !aLieferbar)
        root->Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(codes);
    SetAlleLieferbar(aLieferbar, codes);
}

// Here both cases replace aStrings, unlike the lens version, so a caller collecting over several
// sets needs a separate list per call. The excluded codes need no root; for the deliverable ones a
// missing root leaves aStrings untouched.
void Tvsk6DataLieferbareBeschichtungen::LieferbarBeschichtungsEdvCodesToStrings(QStringList &aStrings,
                                                                                bool aLieferbar) const {
    if (!aLieferbar) {
        aStrings = Codes().ToStringArray();
        return;
    }
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    QStringList all;
    root->Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(all);
    // What remains is sorted and unique: a catalogue with B, A, B, C and C excluded gives A, B.
    all = SortedNoDup(all);
    all.removeIf([&](const QString &code) { return Codes().Exists(code); });
    aStrings = all;
}

void Tvsk6DataLieferbareBeschichtungen::LieferbarBeschichtungsNamenToStrings(QStringList &aStrings,
                                                                             bool aLieferbar) const {
    aStrings.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    QStringList codes;
    LieferbarBeschichtungsEdvCodesToStrings(codes, aLieferbar);
    root->Beschichtungsliste().BeschichtungsnamenFromEdvCodes(SortedNoDup(codes), aStrings);
}

QString Tvsk6DataLieferbareBeschichtungen::LieferbarBeschichtungsNamen(bool aLieferbar) const {
    QStringList names;
    LieferbarBeschichtungsNamenToStrings(names, aLieferbar);
    return LinesToText(names);
}

// Coatings come in catalogue order, as pointers to the root's objects, and are judged by their
// first code.
void Tvsk6DataLieferbareBeschichtungen::LieferbarBeschichtungToList(Tvsk6DataBeschichtungSimpleList &aList,
                                                                    bool aLieferbar) const {
    aList.clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return;
    const Tvsk6DataBeschichtungsliste &liste = root->Beschichtungsliste();
    for (int i = 0; i < liste.Count(); ++i)
        if (IsBeschichtungsEdvCodeLieferbar(liste.Items(i)->GetEDVCode(1)) == aLieferbar)
            aList.push_back(liste.Items(i));
}

void Tvsk6DataLieferbareBeschichtungen::SetBeschichtungsEDVCodeLieferbar(
    const Tvsk6DataBeschichtungSimpleList &aBeschichtungsArray, bool aLieferbar) {
    for (const Tvsk6DataBeschichtung *besch : aBeschichtungsArray)
        if (besch) SetBeschichtungsEDVCodeLieferbar(besch->GetEDVCode(1), aLieferbar);
}

bool Tvsk6DataLieferbareBeschichtungen::IsBeschichtungLieferbar(const Tvsk6DataBeschichtung *aBeschichtung) const {
    return aBeschichtung && IsBeschichtungsEdvCodeLieferbar(aBeschichtung->GetEDVCode(1));
}

// The given list acts as a filter on the catalogue, so the result has catalogue order, not the
// order of aVorgabeList: a given list of the third and first coating returns the first, then the
// third. Coatings outside the root's list do not appear.
void Tvsk6DataLieferbareBeschichtungen::LieferbarBeschichtungToList(
    Tvsk6DataBeschichtungSimpleList &aList, const Tvsk6DataBeschichtungSimpleList *aVorgabeList, bool aLieferbar) const {
    if (!aVorgabeList) {
        LieferbarBeschichtungToList(aList, aLieferbar);
        return;
    }
    // Membership goes by object identity, not by code, so another coating object with the same
    // code does not count.
    const std::unordered_set<const Tvsk6DataBeschichtung *> vorgabe(aVorgabeList->begin(), aVorgabeList->end());
    Tvsk6DataBeschichtungSimpleList result; // aVorgabeList may be aList itself
    LieferbarBeschichtungToList(result, aLieferbar);
    std::erase_if(result, [&](const Tvsk6DataBeschichtung *b) { return !vorgabe.contains(b); });
    aList = std::move(result);
}

Tvsk6DataBeschichtungSimpleList Tvsk6DataLieferbareBeschichtungen::LieferbarBeschichtungenAsArray(bool aLieferbar) const {
    Tvsk6DataBeschichtungSimpleList list;
    LieferbarBeschichtungToList(list, aLieferbar);
    return list;
}

// ---------------------------------------------------------------- export groups

void Tvsk6DataLieferbareExportgruppen::CheckRoot(const char *aOperation) const {
    // Group names and ids can be matched only through the root, so the operations that call this
    // stop with an exception naming themselves instead of returning a result that looks valid.
    if (!Rootvsk6Dataobject())
        throw Exception(QStringLiteral("Tvsk6DataLieferbareExportgruppen.") + QLatin1String(aOperation) +
                        QStringLiteral(" -> Rootvsk6Dataobject = NIL"));
}

// A plain query, so a missing root or an unknown name answers false here instead of throwing.
bool Tvsk6DataLieferbareExportgruppen::IsExportgruppeLieferbar(const QString &aExportgruppe) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return false;
    const Tvsk6DataExportgruppe *gruppe = root->ExportgruppenListe().ExportgruppeObjectByName(aExportgruppe);
    return gruppe && IsExportgruppeIdLieferbar(gruppe->IdStr());
}

void Tvsk6DataLieferbareExportgruppen::SetExportgruppeLieferbar(const QString &aExportgruppe, bool aLieferbar) {
    CheckRoot("SetExportgruppeLieferbar");
    const Tvsk6DataExportgruppe *gruppe =
        Rootvsk6Dataobject()->ExportgruppenListe().ExportgruppeObjectByName(aExportgruppe);
    // Unknown names are skipped without an error, so one stale name does not stop the list
    // overload.
    if (!gruppe) return;
    // The reverse of the lens and coating sets: deliverable means stored. The id is stored rather
    // than the name, so renaming a group does not lose the entry.
    if (aLieferbar)
        Codes().Add(gruppe->IdStr());
    else
        Codes().Delete(gruppe->IdStr());
}

// The root is checked per name, so an empty list does not throw even without a root.
void Tvsk6DataLieferbareExportgruppen::SetExportgruppeLieferbar(const QStringList &aExportgruppen, bool aLieferbar) {
    for (const QString &name : aExportgruppen) SetExportgruppeLieferbar(name, aLieferbar);
}

// For true the stored ids are returned as they are, including those whose group no longer exists.
// For false the stored ids are taken out of the full list: groups 1, 2, 3 with 2 stored give 1, 3.
void Tvsk6DataLieferbareExportgruppen::LieferbarExportgruppenIdToStrings(QStringList &aStrings,
                                                                         bool aLieferbar) const {
    CheckRoot("LieferbarExportgruppenIdToStrings");
    aStrings.clear();
    if (aLieferbar) {
        aStrings = Codes().ToStringArray();
        return;
    }
    const Tvsk6DataExportgruppenliste &gruppen = Rootvsk6Dataobject()->ExportgruppenListe();
    for (int i = 0; i < gruppen.Count(); ++i) aStrings.append(gruppen.Items(i)->IdStr());
    for (const QString &id : Codes().ToStringArray()) aStrings.removeOne(id);
}

void Tvsk6DataLieferbareExportgruppen::LieferbarExportgruppenToStrings(QStringList &aStrings,
                                                                       bool aLieferbar) const {
    CheckRoot("LieferbarExportgruppenToStrings");
    QStringList ids;
    LieferbarExportgruppenIdToStrings(ids, aLieferbar);
    aStrings.clear();
    const Tvsk6DataExportgruppenliste &gruppen = Rootvsk6Dataobject()->ExportgruppenListe();
    // Looping over the groups puts the names in list order and drops ids that have no group.
    for (int i = 0; i < gruppen.Count(); ++i)
        if (ids.contains(gruppen.Items(i)->IdStr())) aStrings.append(gruppen.Items(i)->Bezeichnung());
}

// The final line break is removed here so that the overload with aTrenner does not turn it into a
// trailing separator.
QString Tvsk6DataLieferbareExportgruppen::LieferbarExportgruppen(bool aLieferbar) const {
    QStringList names;
    LieferbarExportgruppenToStrings(names, aLieferbar);
    return TrimTrailingLineBreaks(LinesToText(names));
}

QString Tvsk6DataLieferbareExportgruppen::LieferbarExportgruppen(bool aLieferbar, const QString &aTrenner) const {
    return ReplaceLineBreaks(LieferbarExportgruppen(aLieferbar), aTrenner);
}

// The codes are written into this object's own element, after its base data. Reading depends on
// that order, because both parts can bring "ED" and "OID" tags.
void Tvsk6DataLieferbareExportgruppen::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    Codes().WriteXmlData(aWriter);
}

// Tells the two parts apart by order: the first "ED" and the first "OID" belong to this object,
// and a repeated one goes to the dictionary, as does any other element. For ED, OID, ED, OID the
// first pair is handled here and the second by Codes().
void Tvsk6DataLieferbareExportgruppen::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (aElement == u"ED" && !fOwnEditDateRead) {
        fOwnEditDateRead = true;
        TCustomVskxObject::XmlStartElement(aReader, aElement);
    } else if (aElement == u"OID" && !fOwnObjectIdRead) {
        fOwnObjectIdRead = true;
        TCustomVskxObject::XmlStartElement(aReader, aElement);
    } else {
        Codes().XmlStartElement(aReader, aElement);
    }
}

// The flags apply to one element, so they are reset at its end; otherwise the next read into this
// object would pass its own "ED" and "OID" to the dictionary.
void Tvsk6DataLieferbareExportgruppen::XmlEndElement(TVskxXmlReader &aReader) {
    fOwnEditDateRead = false;
    fOwnObjectIdRead = false;
    Tvsk6DataLieferbarkeitSet::XmlEndElement(aReader);
}

// Resetting the flags here as well lets a cleared object be read afresh even when an earlier read
// did not reach XmlEndElement.
void Tvsk6DataLieferbareExportgruppen::ClearData(bool InitData) {
    Tvsk6DataLieferbarkeitSet::ClearData(InitData);
    fOwnEditDateRead = false;
    fOwnObjectIdRead = false;
}
