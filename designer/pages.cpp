/*
 * Implements the designer's page with its versioned record, and the queries of the page list over
 * those pages. A page passes its root, number and number suffix on to its own page-variable
 * object, so these are changed through their setters and not through the fields alone. The
 * template is stored and copied by name and looked up in the root's template list, so without a
 * root the name is ignored. Chapter names are merged through sorted lists without duplicates, and
 * the code substitutions compare the items' codes with the root's catalogue. The list functions
 * hand out plain pointers to pages that the list keeps.
 */
#include "designer/pages.h"

#include "designer/baseobject.h"
#include "designer/pagevariables.h"
#include "designer/picturelist.h"

#include "Pmx/filer.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/pricing/codesubst.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"

#include <algorithm>

namespace {
struct SideRow {
    TVsk6DesignerRechtsLinks value;
    int code;
    const char *kurz;
};
// The codes are what page records contain, so existing ones must not change. They do not follow
// the enumeration: vsk6DesigBildschirmoptimiertLinks has ordinal 3 but code 22, while code 3
// stands for vsk6DesigAufkleber with ordinal 4. A cast between the two would therefore swap page
// kinds.
constexpr SideRow kSides[] = {{vsk6DesigRechts, 0, "R"},
                              {vsk6DesigLinks, 1, "L"},
                              {vsk6DesigBildschirmoptimiertRechts, 2, "BR"},
                              {vsk6DesigBildschirmoptimiertLinks, 22, "BL"},
                              {vsk6DesigAufkleber, 3, "A"}};

// Gives nullptr for a value outside the table; the callers decide what that means: the stored code
// falls back to 0, the list text raises.
const SideRow *SideRowOf(TVsk6DesignerRechtsLinks aValue) {
    for (const SideRow &row : kSides)
        if (row.value == aValue) return &row;
    return nullptr;
}

const QString CRLF = QStringLiteral("\r\n");

// The names of the list in a sorted list without duplicates (case ignored).
std::unique_ptr<TStringList> SortedNoDup(const QStringList &aNames) {
    std::unique_ptr<TStringList> sorted = CreateSortedStringListNoDup();
    sorted->AddStrings(aNames);
    return sorted;
}

// Takes a list made by SortedNoDup, since Find relies on the sort order; the comparison ignores
// case as that list does.
bool Contains(const TStringList &aSorted, const QString &aText) {
    int index = 0;
    return aSorted.Find(aText, index);
}
} // namespace

// A value outside the table is written as 0, the code of vsk6DesigRechts, which is also what
// reading an unknown code gives.
int Vsk6DesignerRechtsLinksToCode(TVsk6DesignerRechtsLinks aValue) {
    const SideRow *row = SideRowOf(aValue);
    return row ? row->code : 0;
}

TVsk6DesignerRechtsLinks Vsk6DesignerRechtsLinksFromCode(int aCode) {
    for (const SideRow &row : kSides)
        if (row.code == aCode) return row.value;
    return vsk6DesigRechts;
}

// ------------------------------------------------------------ TVsk6DesiSeite

TVsk6DesiSeite::TVsk6DesiSeite()
    : fSeitenVariablen(std::make_unique<TVsk6DesignerSeitenVariablenObject>(RootObject())),
      fKapitelliste(std::make_unique<TStringList>()) {}

// Defined here because the header only forward-declares the page-variable class, and the
// unique_ptr needs the complete type to delete it.
TVsk6DesiSeite::~TVsk6DesiSeite() = default;

// The constructor creates the page variables with the root the page has at that moment, so a root
// set later must be passed on here or they would keep the earlier one.
void TVsk6DesiSeite::SetRootObject(TVsk6DesignerBaseObject *value) {
    TCustomVsk6DesiPmxContainer::SetRootObject(value);
    fSeitenVariablen->SetVsk6DesignerBaseObject(value);
}

void TVsk6DesiSeite::Assign(const TPersistent *Source) {
    CheckClassTypeStrict(Source, TVsk6DesiSeite::StaticClass(), QStringLiteral("TPmxContainer.Assign"));
    TCustomVsk6DesiPmxContainer::Assign(Source);
    // The static_cast is valid only because the strict class check has already passed.
    const auto &source = *static_cast<const TVsk6DesiSeite *>(Source);
    if (&source == this) return;
    // Number and suffix go through their setters so that this page's variables follow, although
    // the variables themselves are not copied.
    SetSeitennummer(source.fSeitennummer);
    fRechtsLinks = source.fRechtsLinks;
    fBildTechnischeZeichnungId = source.fBildTechnischeZeichnungId;
    fDruckbar = source.fDruckbar;
    SetSeitennummerZusatz(source.fSeitennummerZusatz);
    fNotizen = source.fNotizen;
    fInfoFarbe = source.fInfoFarbe;
    fDruckName = source.fDruckName;
    // The name is copied instead of the pointer because the source may belong to another document:
    // the template is looked up again in this page's own root, and a name missing there leaves the
    // page without a template.
    SetSeitenVorlagenName(source.SeitenVorlagenName());
}

void TVsk6DesiSeite::SetSeitennummer(const QString &value) {
    fSeitennummer = value;
    fSeitenVariablen->SetSeitennummer(value);
}

void TVsk6DesiSeite::SetSeitennummerZusatz(const QString &value) {
    fSeitennummerZusatz = value;
    fSeitenVariablen->SetSeitennummerZusatz(value);
}

TVsk6DesiSeitenVorlage *TVsk6DesiSeite::SeitenVorlage() const {
    return jx_cast<TVsk6DesiSeitenVorlage>(BackgroundConatiner1());
}

// The size flag is turned on with every call, also when value is null and the page loses its
// template.
void TVsk6DesiSeite::SetSeitenVorlage(TVsk6DesiSeitenVorlage *value) {
    SetBackgroundConatiner1(value);
    SetUseBackgroundcontainerSize(true);
}

QString TVsk6DesiSeite::SeitenVorlagenName() const {
    const TVsk6DesiSeitenVorlage *vorlage = SeitenVorlage();
    return vorlage ? vorlage->ContainerName() : QString();
}

void TVsk6DesiSeite::SetSeitenVorlagenName(const QString &value) {
    if (RootObject()) SetSeitenVorlage(RootObject()->SeitenVorlagenListe()->SeitenVorlageFromName(value));
}

void TVsk6DesiSeite::SeitenVorlagenToStrings(TStringList &aStrings, bool aInsertBlank) const {
    if (RootObject())
        RootObject()->SeitenVorlagenListe()->VorlagenNamenToStrings(aStrings, aInsertBlank);
    else
        aStrings.Clear();
}

// Both lists are copied before the chapter list is cleared, so aSlKapitel may even be the page's
// own list. For example, A and B joined with b and C give three entries, because B and b count as
// one.
void TVsk6DesiSeite::KapitelnamenZufuegen(const TStringList &aSlKapitel) {
    QStringList alle = fKapitelliste->ToStringList();
    alle += aSlKapitel.ToStringList();
    const std::unique_ptr<TStringList> sorted = SortedNoDup(alle);
    fKapitelliste->BeginUpdate();
    fKapitelliste->Clear();
    fKapitelliste->AddStrings(*sorted);
    fKapitelliste->EndUpdate();
}

// Names the page does not have are skipped. aSlKapitel must not be the page's own list, since each
// deletion would shift the entries still to be visited.
void TVsk6DesiSeite::KapitelnamenEntfernen(const TStringList &aSlKapitel) {
    for (int i = 0; i < aSlKapitel.Count(); ++i) {
        const int index = fKapitelliste->IndexOf(aSlKapitel[i]);
        if (index >= 0) fKapitelliste->Delete(index);
    }
}

// Unlike the stored code, the display text has no fallback: a side kind outside the table raises.
QString TVsk6DesiSeite::RechtsLinksListViewStr() const {
    const SideRow *row = SideRowOf(fRechtsLinks);
    if (!row) throw Exception(QStringLiteral("TVsk6DesiSeite.RechtsLinksListViewStr -> RechtsLinks ungueltig"));
    return QString::fromLatin1(row->kurz);
}

QString TVsk6DesiSeite::DruckbarStr() const { return fDruckbar ? QStringLiteral("Druckbar") : QString(); }

QString TVsk6DesiSeite::DrucknameOderContainername() const {
    return fDruckName.isEmpty() ? ContainerName() : fDruckName;
}

// The bitmap remains part of the picture list's item, so the caller must neither delete it nor
// keep the pointer after the picture is gone.
TPmxBitmap *TVsk6DesiSeite::BildTechnischeZeichnung() const {
    if (!RootObject()) return nullptr;
    TPmxPictureListItem *bild = RootObject()->PictureListe()->ObjectById(fBildTechnischeZeichnungId);
    return bild ? &bild->Bitmap() : nullptr;
}

QString TVsk6DesiSeite::BildTechnischeZeichnungName() const {
    if (!RootObject()) return QString();
    const TPmxPictureListItem *bild = RootObject()->PictureListe()->ObjectById(fBildTechnischeZeichnungId);
    return bild ? bild->PictureName() : QString();
}

void TVsk6DesiSeite::SeitenVariablenAktualisierenLokal(const TVsk6DerivingItems *aGathered) {
    try {
        // The page comes first, then its template, both with this page's variables. An error in
        // the page's own update therefore skips the template as well, since one try block covers
        // both.
        SeitenVariablenAktualisieren(fSeitenVariablen.get(), aGathered);
        if (TVsk6DesiSeitenVorlage *vorlage = SeitenVorlage())
            vorlage->SeitenVariablenAktualisieren(fSeitenVariablen.get(), aGathered);
    } catch (...) {
        // The page must always draw: the error is logged and the page goes on.
        LogCaughtException(lcVskDesigner(),
                           QStringLiteral("TVsk6DesiSeite.SeitenVariablenAktualisierenLokal ") + ContainerName());
    }
}

void TVsk6DesiSeite::GlasEdvCodeErsetzen() {
    CheckNotNil(RootObject(), QStringLiteral("TVsk6DesiSeite.GlasEdvCodeErsetzen"), QStringLiteral("RootObject"));
    const Tvsk6Dataobject &katalog = *RootObject()->Vsk6Dataobject();
    QStringList codes;
    katalog.Glasliste().AlleGlasEdvCodesToStrings(codes);
    // Sorted once, so that each item's code can be searched for instead of walking the whole
    // catalogue list.
    const std::unique_ptr<TStringList> bekannt = SortedNoDup(codes);
    for (TPmxDrawItem *item : Itemlist()) {
        auto *vsk = dynamic_cast<TVsk6DesiVskCodes *>(item);
        // A code the catalogue still knows stays as it is, even if the substitution list has an
        // entry for it. Items that carry no such codes are passed over.
        if (!vsk || Contains(*bekannt, vsk->Glascode())) continue;
        const QString neu = katalog.CodeSubstGlasList().GetCodeSubst(vsk->Glascode());
        // An empty answer means there is no substitute; the unknown code is then kept and not
        // erased.
        if (!neu.isEmpty()) vsk->SetGlascode(neu);
    }
}

// Works like GlasEdvCodeErsetzen on the five surcharge slots, with the difference that one old
// code can turn into up to three new ones.
void TVsk6DesiSeite::BeschEdvCodeErsetzen() {
    CheckNotNil(RootObject(), QStringLiteral("TVsk6DesiSeite.BeschEdvCodeErsetzen"), QStringLiteral("RootObject"));
    const Tvsk6Dataobject &katalog = *RootObject()->Vsk6Dataobject();
    QStringList codes;
    katalog.Beschichtungsliste().AlleBeschichtungsEdvCodesToStrings(codes, false, kfRk7Sf6, kVsk6AlleMaterialien,
                                                                    kVsk6AlleBeschichtungsTypen);
    const std::unique_ptr<TStringList> bekannt = SortedNoDup(codes);
    constexpr int kSlots = 5;
    for (TPmxDrawItem *item : Itemlist()) {
        auto *vsk = dynamic_cast<TVsk6DesiVskCodes *>(item);
        if (!vsk) continue;
        // The first empty slot takes a further new code; nothing when all are filled.
        auto inFreienSlot = [vsk](const QString &aCode) {
            if (aCode.isEmpty()) return;
            for (int n = 1; n <= kSlots; ++n)
                if (vsk->GetZuschlagCode(n).isEmpty()) {
                    vsk->SetZuschlagCode(n, aCode);
                    return;
                }
        };
        // With slots A, B and three empty ones, where A is known and B becomes X, Y and Z, X lands
        // in slot 2, Y in slot 3 and Z in slot 4. The loop then reaches slots 3 and 4 and checks
        // the new codes too, so an unknown one there is substituted in turn.
        for (int n = 1; n <= kSlots; ++n) {
            const QString code = vsk->GetZuschlagCode(n);
            if (code.isEmpty() || Contains(*bekannt, code)) continue;
            const Tvsk6DataCodeSubstBesch *subst = katalog.CodeSubstBeschList().CodeSubstBeschObjectByEdv(code);
            if (!subst) continue;
            // The first new code has to overwrite the old one before the others are placed,
            // because the search for a free slot tests the current contents. If the first new code
            // is empty, slot n becomes free and may take the second.
            vsk->SetZuschlagCode(n, subst->BeschEdvCodeNeu1());
            inFreienSlot(subst->BeschEdvCodeNeu2());
            inFreienSlot(subst->BeschEdvCodeNeu3());
        }
    }
}

// The order of the writes is the record format and must match ReadContainerData exactly. A new
// field belongs at the end, together with a higher kPageRecordVersion and a version test in the
// reader.
void TVsk6DesiSeite::WriteContainerData(TWriter &Writer) {
    TCustomVsk6DesiPmxContainer::WriteContainerData(Writer);
    Writer.WriteInteger(qint32(kPageRecordVersion));
    Writer.WriteString(fSeitennummer);
    Writer.WriteInteger(qint32(Vsk6DesignerRechtsLinksToCode(fRechtsLinks)));
    Writer.WriteInteger(qint32(ContainerId()));
    Writer.WriteInteger(qint32(fBildTechnischeZeichnungId));
    // The template goes out by name, empty when the page has none; reading resolves it again.
    Writer.WriteString(SeitenVorlagenName());
    fSeitenVariablen->WriteData(Writer);
    Writer.WriteBoolean(fDruckbar);
    // The list markers take the place of a count: the reader collects names until the end of the
    // list.
    Writer.WriteListBegin();
    for (int i = 0; i < fKapitelliste->Count(); ++i) Writer.WriteString((*fKapitelliste)[i]);
    Writer.WriteListEnd();
    Writer.WriteString(fSeitennummerZusatz);
    Writer.WriteInteger(qint32(fInfoFarbe));
    Writer.WriteString(fNotizen);
    Writer.WriteDate(fBearbeitetAm);
    Writer.WriteString(fDruckName);
}

// Each version test names the record version that brought the field; for an older record the page
// keeps its present value. A version 8 record, for instance, ends after the number suffix, so
// colour, notes, edit date and print name stay unchanged.
void TVsk6DesiSeite::ReadContainerData(TReader &Reader) {
    TCustomVsk6DesiPmxContainer::ReadContainerData(Reader);
    const int version = Reader.ReadInteger();
    // A higher version cannot be read in part, as nothing tells how long its unknown fields are.
    // The base class part has already been read when this raises.
    if (version < 1 || version > kPageRecordVersion)
        RaiseJxError(QStringLiteral("TVsk6DesiSeite.ReadContainerData"),
                     QStringLiteral("Unbekannte Datensatzversion ") + QString::number(version));
    // The page's part is read into copies and taken over at the end.
    const QString nummer = Reader.ReadString();
    const TVsk6DesignerRechtsLinks rechtsLinks = Vsk6DesignerRechtsLinksFromCode(Reader.ReadInteger());
    const int id = version >= 2 ? Reader.ReadInteger() : ContainerId();
    const int bildId = version >= 3 ? Reader.ReadInteger() : fBildTechnischeZeichnungId;
    const bool mitVorlage = version >= 4;
    const QString vorlage = mitVorlage ? Reader.ReadString() : QString();
    // The temporary object starts as a copy of the present variables, so that taking it over below
    // changes nothing for records before version 5.
    TVsk6DesignerSeitenVariablenObject variablen(RootObject());
    variablen.Assign(*fSeitenVariablen);
    if (version >= 5) variablen.ReadData(Reader);
    const bool druckbar = version >= 6 ? Reader.ReadBoolean() : fDruckbar;
    TStringList kapitel;
    if (version >= 7) {
        Reader.ReadListBegin();
        while (!Reader.EndOfList()) kapitel.Add(Reader.ReadString());
        Reader.ReadListEnd();
    } else {
        kapitel.Assign(*fKapitelliste);
    }
    const QString zusatz = version >= 8 ? Reader.ReadString() : fSeitennummerZusatz;
    // Colour and notes both arrived with version 9 and must be read in this order.
    const TColor infoFarbe = version >= 9 ? TColor(Reader.ReadInteger()) : fInfoFarbe;
    const QString notizen = version >= 9 ? Reader.ReadString() : fNotizen;
    const TDateTime bearbeitetAm = version >= 10 ? Reader.ReadDate() : fBearbeitetAm;
    const QString druckName = version >= 11 ? Reader.ReadString() : fDruckName;

    SetSeitennummer(nummer);
    fRechtsLinks = rechtsLinks;
    SetContainerId(id);
    fBildTechnischeZeichnungId = bildId;
    // The name is looked up immediately, so the root's templates have to be loaded before the
    // pages. Records before version 4 contain no name and leave the template alone.
    if (mitVorlage) SetSeitenVorlagenName(vorlage);
    fSeitenVariablen->Assign(variablen);
    fDruckbar = druckbar;
    fKapitelliste->Assign(kapitel);
    SetSeitennummerZusatz(zusatz);
    fInfoFarbe = infoFarbe;
    fNotizen = notizen;
    fBearbeitetAm = bearbeitetAm;
    fDruckName = druckName;
}

// ------------------------------------------------------------ TVsk6DesiSeitenListe

QString BlattTextFromIndex(int aIndex) {
    // Two consecutive places share one sheet: index 0 gives "001 - 1", index 1 gives "001 - 2" and
    // index 2 gives "002 - 1". The integer division drops the half that odd places produce.
    return IntToZeroStr((aIndex + 2) / 2, 3) + (aIndex % 2 == 0 ? QStringLiteral(" - 1") : QStringLiteral(" - 2"));
}

void TVsk6DesiSeitenListe::ReadContainerListData(TReader &Reader, bool aVorhandeneSeitenEntfernen) {
    TCustomVsk6DesiPmxContainerList::ReadContainerListData(Reader, aVorhandeneSeitenEntfernen);
    // Runs after the whole list has been read, so that fresh ids are handed out when the stored
    // ids of all pages are present.
    UnbenutzteIdVerteilen();
}

TVsk6DesiSeite *TVsk6DesiSeitenListe::SeiteEinfuegen(const QString &aVorgabe) {
    // The list takes over ownership of the new page; the returned pointer is only for further
    // setup.
    return InsertWithName(std::make_unique<TVsk6DesiSeite>(), aVorgabe);
}

TVsk6DesiSeite *TVsk6DesiSeitenListe::InsertNewPage(const QString &aVorgabe) {
    TVsk6DesiSeite *seite = SeiteEinfuegen(aVorgabe);
    seite->SetDrawDrawWidth(kNewPageWidth);
    seite->SetDrawDrawHeight(kNewPageHeight);
    return seite;
}

TVsk6DesiSeite *TVsk6DesiSeitenListe::DesiSeiteFromIndex(int aIndex) const {
    return jx_cast<TVsk6DesiSeite>(ContObjectByIndex(aIndex));
}

TVsk6DesiSeite *TVsk6DesiSeitenListe::DesiSeiteFromName(const QString &aName) const {
    return jx_cast<TVsk6DesiSeite>(ContObjectByName(aName));
}

TVsk6DesiSeite *TVsk6DesiSeitenListe::DesiSeiteFromId(int aID) const {
    return jx_cast<TVsk6DesiSeite>(ContObjectByID(aID));
}

QString TVsk6DesiSeitenListe::SeitenNameFromIndex(int aIndex) const { return ContNameByIndex(aIndex); }

QString TVsk6DesiSeitenListe::SeitenNameFromId(int aID) const {
    const TVsk6DesiSeite *seite = DesiSeiteFromId(aID);
    return seite ? seite->ContainerName() : QString();
}

QString TVsk6DesiSeitenListe::SeitenNumerFromIndex(int aIndex) const {
    const TVsk6DesiSeite *seite = DesiSeiteFromIndex(aIndex);
    return seite ? seite->Seitennummer() : QString();
}

QString TVsk6DesiSeitenListe::SeitenNummerZusatzFromIndex(int aIndex) const {
    const TVsk6DesiSeite *seite = DesiSeiteFromIndex(aIndex);
    return seite ? seite->SeitennummerZusatz() : QString();
}

// Page ids and -1 share the result type, so callers must test for -1 before using it as an id.
int TVsk6DesiSeitenListe::SeitenIdFromName(const QString &aName) const {
    const TVsk6DesiSeite *seite = DesiSeiteFromName(aName);
    return seite ? seite->ContainerId() : -1;
}

void TVsk6DesiSeitenListe::SeitenNamenToStrings(TStringList &aStrings, bool aInsertBlank) const {
    ContNamesToStrings(aStrings, aInsertBlank);
}

// Replaces the contents of aList and keeps the page order. Right and left pages share one switch,
// for print as for screen, and a page whose side kind is none of the five is left out whatever the
// switches say.
void TVsk6DesiSeitenListe::SeitenToList(std::vector<TVsk6DesiSeite *> &aList, bool aDruckseiten,
                                        bool aBildschirmseiten, bool aAufkleber) const {
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        TVsk6DesiSeite *seite = DesiSeiteFromIndex(i);
        if (!seite) continue;
        switch (seite->RechtsLinks()) {
        case vsk6DesigRechts:
        case vsk6DesigLinks:
            if (aDruckseiten) aList.push_back(seite);
            break;
        case vsk6DesigBildschirmoptimiertRechts:
        case vsk6DesigBildschirmoptimiertLinks:
            if (aBildschirmseiten) aList.push_back(seite);
            break;
        case vsk6DesigAufkleber:
            if (aAufkleber) aList.push_back(seite);
            break;
        }
    }
}

// A page without a template reports an empty name, so an empty aSeitenVorlageName collects exactly
// those pages.
void TVsk6DesiSeitenListe::SeitenToListCheckSeitenVorlage(std::vector<TVsk6DesiSeite *> &aList,
                                                          const QString &aSeitenVorlageName) const {
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (TVsk6DesiSeite *seite = DesiSeiteFromIndex(i);
            seite && SameTextAscii(seite->SeitenVorlagenName(), aSeitenVorlageName))
            aList.push_back(seite);
}

void TVsk6DesiSeitenListe::LoadAlleKapitelToStrings(TStringList &aStrings) const {
    QStringList alle;
    for (int i = 0; i < Count(); ++i)
        if (const TVsk6DesiSeite *seite = DesiSeiteFromIndex(i)) alle += seite->KapitelListe().ToStringList();
    // The result is complete before aStrings is touched, and its former contents are then
    // replaced, not extended.
    const std::unique_ptr<TStringList> sorted = SortedNoDup(alle);
    aStrings.BeginUpdate();
    aStrings.Clear();
    aStrings.AddStrings(*sorted);
    aStrings.EndUpdate();
}

bool TVsk6DesiSeitenListe::KapitelVorhanden() const {
    TStringList kapitel;
    LoadAlleKapitelToStrings(kapitel);
    // A single chapter, even if every page carries it, counts as none, since there is nothing to
    // choose between.
    return kapitel.Count() > 1;
}

void TVsk6DesiSeitenListe::KapitelSeitenToList(std::vector<TVsk6DesiSeite *> &aList,
                                               const TStringList &aKapitel) const {
    aList.clear();
    // Sorted because Contains needs it; with no names given, no page matches and aList ends up
    // empty.
    const std::unique_ptr<TStringList> gesucht = SortedNoDup(aKapitel.ToStringList());
    for (int i = 0; i < Count(); ++i) {
        TVsk6DesiSeite *seite = DesiSeiteFromIndex(i);
        if (!seite) continue;
        const QStringList kapitel = seite->KapitelListe().ToStringList();
        // Stops at the first matching chapter, so a page carrying several of the wanted names is
        // still listed once.
        if (std::any_of(kapitel.begin(), kapitel.end(), [&](const QString &k) { return Contains(*gesucht, k); }))
            aList.push_back(seite);
    }
}

void TVsk6DesiSeitenListe::NotizenAufAllenSeitenLoeschen() {
    for (int i = 0; i < Count(); ++i)
        if (TVsk6DesiSeite *seite = DesiSeiteFromIndex(i)) seite->SetNotizen(QString());
}

// Makes one entry per page with notes, each a block of several lines, so the count of aStrings is
// the number of such pages and not of text lines.
void TVsk6DesiSeitenListe::AlleNotienToStrings(TStringList &aStrings) const {
    const QString sterne(56, QLatin1Char('*'));
    const QString striche(56, QLatin1Char('-'));
    const QString abstand(4, QLatin1Char(' '));
    aStrings.BeginUpdate();
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i) {
        const TVsk6DesiSeite *seite = DesiSeiteFromIndex(i);
        // Notes made only of white space count as empty, but notes that are listed keep their own
        // spacing.
        if (!seite || seite->Notizen().trimmed().isEmpty()) continue;
        // The block is a row of stars, a heading with number, suffix and page name four spaces
        // apart, a row of dashes and then the notes. A page without a suffix keeps both gaps,
        // which puts eight spaces before its name.
        aStrings.Add(sterne + CRLF + seite->Seitennummer() + abstand + seite->SeitennummerZusatz() + abstand +
                     seite->ContainerName() + CRLF + striche + CRLF + seite->Notizen() + CRLF);
    }
    aStrings.EndUpdate();
}

QString TVsk6DesiSeitenListe::AlleNotienToString() const {
    TStringList eintraege;
    AlleNotienToStrings(eintraege);
    return eintraege.Text();
}
