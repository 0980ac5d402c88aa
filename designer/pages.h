#pragma once
// Pages and the page list.

#include "designer/containers.h"
#include "foundation/color.h"
#include "foundation/serialdate.h"

#include <QString>

#include <memory>
#include <vector>

class TPmxBitmap;
class TVsk6DesignerSeitenVariablenObject;

// The side kind of a page, stored by code (0, 1, 2, 22, 3).
enum TVsk6DesignerRechtsLinks : quint8 {
    vsk6DesigRechts,
    vsk6DesigLinks,
    vsk6DesigBildschirmoptimiertRechts,
    vsk6DesigBildschirmoptimiertLinks,
    vsk6DesigAufkleber
};

int Vsk6DesignerRechtsLinksToCode(TVsk6DesignerRechtsLinks aValue);
// A code not in the table gives vsk6DesigRechts.
TVsk6DesignerRechtsLinks Vsk6DesignerRechtsLinksFromCode(int aCode);

class TVsk6DesiSeite : public TCustomVsk6DesiPmxContainer {
    JX_CLASS(TVsk6DesiSeite, TCustomVsk6DesiPmxContainer)
public:
    static constexpr int kPageRecordVersion = 11;
    static constexpr TColor kInfoFarbeStandard = 0xFFFFFF;

    TVsk6DesiSeite();
    ~TVsk6DesiSeite() override;

    // Hands the root to the page variables as well.
    void SetRootObject(TVsk6DesignerBaseObject *value) override;

    // The container copy, then the page's fields and its template by name;
    // page variables, chapters and edit date are not copied. A source that
    // is no page raises before anything changes.
    void Assign(const TPersistent *Source) override;

    // ---- properties (number and suffix are copied into the page variables)
    const QString &Seitennummer() const { return fSeitennummer; }
    void SetSeitennummer(const QString &value);
    const QString &SeitennummerZusatz() const { return fSeitennummerZusatz; }
    void SetSeitennummerZusatz(const QString &value);
    TVsk6DesignerRechtsLinks RechtsLinks() const { return fRechtsLinks; }
    void SetRechtsLinks(TVsk6DesignerRechtsLinks value) { fRechtsLinks = value; }
    bool Druckbar() const { return fDruckbar; }
    void SetDruckbar(bool value) { fDruckbar = value; }
    const QString &DruckName() const { return fDruckName; }
    void SetDruckName(const QString &value) { fDruckName = value; }
    const QString &Notizen() const { return fNotizen; }
    void SetNotizen(const QString &value) { fNotizen = value; }
    TColor InfoFarbe() const { return fInfoFarbe; }
    void SetInfoFarbe(TColor value) { fInfoFarbe = value; }
    TDateTime BearbeitetAm() const { return fBearbeitetAm; }
    void SetBearbeitetAm(TDateTime value) { fBearbeitetAm = value; }
    int BildTechnischeZeichnungId() const { return fBildTechnischeZeichnungId; }
    void SetBildTechnischeZeichnungId(int value) { fBildTechnischeZeichnungId = value; }

    // ---- the template: the first background container, whose size the page takes
    TVsk6DesiSeitenVorlage *SeitenVorlage() const;
    void SetSeitenVorlage(TVsk6DesiSeitenVorlage *value);
    QString SeitenVorlagenName() const;
    // Only with a root: the document's template of that name, none when no template has it.
    void SetSeitenVorlagenName(const QString &value);
    void SeitenVorlagenToStrings(TStringList &aStrings, bool aInsertBlank) const;

    // ---- chapters
    TStringList &KapitelListe() { return *fKapitelliste; }
    const TStringList &KapitelListe() const { return *fKapitelliste; }
    // The sorted union of both, duplicates (case ignored) dropped.
    void KapitelnamenZufuegen(const TStringList &aSlKapitel);
    // Each given name is removed once.
    void KapitelnamenEntfernen(const TStringList &aSlKapitel);

    // ---- texts for the page list
    QString RechtsLinksListViewStr() const;
    QString DruckbarStr() const;
    QString DrucknameOderContainername() const;
    // The document picture used as technical drawing; nullptr without root or picture.
    TPmxBitmap *BildTechnischeZeichnung() const;
    QString BildTechnischeZeichnungName() const;

    // ---- page variables
    TVsk6DesignerSeitenVariablenObject &SeitenVariablen() { return *fSeitenVariablen; }
    const TVsk6DesignerSeitenVariablenObject &SeitenVariablen() const { return *fSeitenVariablen; }
    // Applies them to the page and its template (SeitenVariablenAktualisieren
    // with aGathered); an error is logged, never raised.
    void SeitenVariablenAktualisierenLokal(const TVsk6DerivingItems *aGathered = nullptr);

    // ---- code substitution of the price-list data items (needs the root)
    void GlasEdvCodeErsetzen();
    void BeschEdvCodeErsetzen();

    // ---- the page record (version 11 written, 1..11 read)
    void WriteContainerData(TWriter &Writer) override;
    void ReadContainerData(TReader &Reader) override;

private:
    QString fSeitennummer;
    TVsk6DesignerRechtsLinks fRechtsLinks = vsk6DesigRechts;
    int fBildTechnischeZeichnungId = 0;
    std::unique_ptr<TVsk6DesignerSeitenVariablenObject> fSeitenVariablen;
    bool fDruckbar = true;
    std::unique_ptr<TStringList> fKapitelliste;
    QString fSeitennummerZusatz;
    QString fNotizen;
    TColor fInfoFarbe = kInfoFarbeStandard;
    TDateTime fBearbeitetAm = 0;
    QString fDruckName;
};

// The longest side a page or page template may have, in cm: what a PDF page
// can hold (14,400 points, 200 inches). Printing and "PDF-Erzeugen" both write PDF.
inline constexpr double kVsk6MaxPageSideCm = 508.0;

// Whether a side of aCm may be a page's or page template's: longer than 0 cm
// (a page without area prints nothing and turns on the paper) and at most
// kVsk6MaxPageSideCm; not a number is too short. Every size the user sets is held to it.
enum class TVsk6PageSide { Fits, TooShort, TooLong };
constexpr TVsk6PageSide Vsk6PageSide(double aCm) {
    if (!(aCm > 0)) return TVsk6PageSide::TooShort;
    return aCm > kVsk6MaxPageSideCm ? TVsk6PageSide::TooLong : TVsk6PageSide::Fits;
}

// Sheet text of the page at aIndex of the list: the three-digit sheet
// (aIndex + 2) div 2, then " - 1" for even and " - 2" for odd places.
QString BlattTextFromIndex(int aIndex);

class TVsk6DesiSeitenListe : public TCustomVsk6DesiPmxContainerList {
    JX_CLASS(TVsk6DesiSeitenListe, TCustomVsk6DesiPmxContainerList)
public:
    QString ClipBoardFormatName() const override { return QStringLiteral("ClipTVsk6DesiSeitenListe"); }
    // The designer list's read; pages read with id 0 get fresh ids.
    void ReadContainerListData(TReader &Reader, bool aVorhandeneSeitenEntfernen) override;

    TVsk6DesiSeite *SeiteEinfuegen(const QString &aVorgabe);
    // The size of a page the user makes, unless it takes one from another
    // page or a template.
    static constexpr double kNewPageWidth = 20.0;
    static constexpr double kNewPageHeight = 30.0;
    // A new page (SeiteEinfuegen) of 20 x 30 cm, as the page list's "Neu" makes it.
    TVsk6DesiSeite *InsertNewPage(const QString &aVorgabe);
    TVsk6DesiSeite *DesiSeiteFromIndex(int aIndex) const;
    TVsk6DesiSeite *DesiSeiteFromName(const QString &aName) const;
    // The first page with that id; nullptr when none.
    TVsk6DesiSeite *DesiSeiteFromId(int aID) const;
    QString SeitenNameFromIndex(int aIndex) const;
    QString SeitenNameFromId(int aID) const;
    QString SeitenNumerFromIndex(int aIndex) const;
    QString SeitenNummerZusatzFromIndex(int aIndex) const;
    // -1 when there is no such page.
    int SeitenIdFromName(const QString &aName) const;
    void SeitenNamenToStrings(TStringList &aStrings, bool aInsertBlank) const;

    void SeitenToList(std::vector<TVsk6DesiSeite *> &aList, bool aDruckseiten, bool aBildschirmseiten,
                      bool aAufkleber) const;
    void SeitenToListCheckSeitenVorlage(std::vector<TVsk6DesiSeite *> &aList, const QString &aSeitenVorlageName) const;

    // ---- chapters
    // Sorted, each once (case ignored).
    void LoadAlleKapitelToStrings(TStringList &aStrings) const;
    // More than one distinct chapter name on all pages together.
    bool KapitelVorhanden() const;
    // The pages carrying one of the names (case ignored).
    void KapitelSeitenToList(std::vector<TVsk6DesiSeite *> &aList, const TStringList &aKapitel) const;

    // ---- notes
    void NotizenAufAllenSeitenLoeschen();
    void AlleNotienToStrings(TStringList &aStrings) const;
    QString AlleNotienToString() const;
};
