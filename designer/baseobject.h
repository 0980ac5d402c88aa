#pragma once
// The root of the open price-list document: the catalogue, the three container
// lists, colours, variables, pictures, the price and print settings and the
// electronic price list. One per run, filled in place on every load; the
// application context owns it.

#include "foundation/filewrite.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QBuffer;
class TZipArchive;
class TPmxContainer;
class TPmxDrawItemSimpleList;
class TStringList;
class Tvsk6Dataobject;
class TCustomVsk6DesiPmxContainer;
class TCustomVsk6DesiPmxContainerList;
class Tvsk6DesignerPresetObject;
class TVsk6DesiSeitenVorlagenListe;
class TVsk6DesiSeitenListe;
class TVsk6DesiObjektGruppeListe;
class TVsk6DesignerFarbenliste;
class TVsk6DesignerVariablenListe;
class TVsk6DesiPictureList;
class Tvsk6DesiPreiszuordnung;
class Tvsk6DesiDruckeinstellungen;
class TVsk6EvskHauptregisterListe;
class Tvsk6EvskVorgaben;
class Tvsk6EvskSeitenverknuepfung;

class TVsk6DesignerBaseObject {
public:
    // The members of a document file that this program reads but does not
    // make: carried from the loaded file into every save.
    struct TCarriedMember {
        QString Name;
        QByteArray Data;
    };

    TVsk6DesignerBaseObject();
    ~TVsk6DesignerBaseObject();
    TVsk6DesignerBaseObject(const TVsk6DesignerBaseObject &) = delete;
    TVsk6DesignerBaseObject &operator=(const TVsk6DesignerBaseObject &) = delete;

    // The catalogue every price-list item reads: the alternative one when set.
    Tvsk6Dataobject *Vsk6Dataobject() const;
    // The document's own catalogue, whatever the alternative.
    Tvsk6Dataobject *OwnVsk6Dataobject() const { return fVsk6Dataobject.get(); }
    Tvsk6Dataobject *Vsk6DataobjectAlternativ() const { return fVsk6DataobjectAlternativ; }
    // Not owned; nullptr restores the document's own catalogue.
    void SetVsk6DataobjectAlternativ(Tvsk6Dataobject *value) { fVsk6DataobjectAlternativ = value; }

    Tvsk6DesignerPresetObject *EvskPreset() const { return fEvskPreset.get(); }
    TVsk6DesiSeitenVorlagenListe *SeitenVorlagenListe() const { return fSeitenVorlagenListe.get(); }
    TVsk6DesiSeitenListe *Seitenliste() const { return fSeitenliste.get(); }
    TVsk6DesiObjektGruppeListe *PmxObjektGruppeListe() const { return fPmxObjektGruppeListe.get(); }
    TVsk6DesignerFarbenliste *Farbenliste() const { return fFarbenliste.get(); }
    TVsk6DesignerVariablenListe *VariablenListe() const { return fVariablenListe.get(); }
    TVsk6DesiPictureList *PictureListe() const { return fPictureListe.get(); }
    Tvsk6DesiPreiszuordnung *Preiszuordnung() const { return fPreiszuordnung.get(); }
    Tvsk6DesiDruckeinstellungen *Druckeinstellungen() const { return fDruckeinstellungen.get(); }
    TVsk6EvskHauptregisterListe *EvskHauptregisterListe() const { return fEvskHauptregisterListe.get(); }
    Tvsk6EvskVorgaben *EvskVorgaben() const { return fEvskVorgaben.get(); }
    Tvsk6EvskSeitenverknuepfung *EvskSeitenverknuepfung() const { return fEvskSeitenverknuepfung.get(); }
    // The non-empty calculation-preset members read at load, each named by
    // its member (objectName); every save writes them again.
    std::vector<std::unique_ptr<QBuffer>> &FormelvorgabenList() { return fFormelvorgabenList; }

    const QString &ActualjxgFilename() const { return fActualjxgFilename; }
    void SetActualjxgFilename(const QString &value) { fActualjxgFilename = value; }

    bool HilightBackgroundEnabled() const { return fHilightBackgroundEnabled; }
    void SetHilightBackgroundEnabled(bool value);
    bool ShowHiddenAsWatermark() const { return fShowHiddenAsWatermark; }
    void SetShowHiddenAsWatermark(bool value);
    bool AlternativePreiseVerwendet() const { return fAlternativePreiseVerwendet; }
    void SetAlternativePreiseVerwendet(bool value) { fAlternativePreiseVerwendet = value; }
    bool LowMemViewerVersion() const { return fLowMemViewerVersion; }
    void SetLowMemViewerVersion(bool value) { fLowMemViewerVersion = value; }
    // Clamped to 1..3.
    int GetAktiveSprachNr() const;
    int AktiveSprachNr() const { return GetAktiveSprachNr(); }
    void SetAktiveSprachNr(int value) { fAktiveSprachNr = value; }

    // ---- over all containers: pages, then templates, then object groups
    void AllPmxContainerToList(std::vector<TPmxContainer *> &aList) const;
    void AllDesiPmxContainerToList(std::vector<TCustomVsk6DesiPmxContainer *> &aList) const;
    void GetAllDrawItems(TPmxDrawItemSimpleList &aItems) const;
    void AllUsedFontsToStrings(TStringList &aStrings) const;
    void FillMissingFonts(const TStringList &aAvailableFonts, TStringList &aMissingFonts) const;
    // Sorted, without duplicates (case ignored), one per line.
    QString MissingFonts(const TStringList &aAvailableFonts) const;

    // Brings the derived texts of every page, template and object group up to
    // date from the document as it is (::RefreshDerivedTexts, containers.h):
    // the prices under the price mode and the presets' decimal separator, the
    // data fields, the page variables (a template or object group that
    // several pages show takes those of the last of them in the page list),
    // none shown as "XX" (a page's "GV" and "SV" show its texts so only where
    // it is drawn). A save, SavedMembers, Modified and SetUnmodified run it
    // first: what a save writes depends on the document alone, never on what
    // was drawn or printed before nor on a page's display switches.
    void RefreshDerivedTexts();

    // ---- the document file (documentfile.cpp)
    // Reads the whole file into a document apart and takes it over only when
    // every member was read; on an error this document and its name stay as
    // they were and the exception carries the reason. Locking the file is the
    // caller's. The lists are taken over as objects: pointers to them do not
    // outlive a load; aBeforeTakeOver (when given) runs once every member was
    // read, just before the document takes the new content over, so that
    // what still shows the old content can go. The document loaded is
    // unmodified. Always 0.
    int LoadFromFile(const QString &aFilename, bool aReduzierteDpi = false, const QString &aAltSf6File = QString(),
                     bool aAltSf6FileOnlyProceLoad = false, const std::function<void()> &aBeforeTakeOver = {});
    // Writes a new archive next to the file and puts it in place only when it
    // is complete; the previous version is kept under a backup name of its
    // own. On an error the previous file stays and the exception carries the
    // reason. aBeforeReplace receives the new version's descriptor, locked,
    // before it takes the file's place (ReplaceFileSafely). The document
    // saved is unmodified. Always 0.
    int SaveToFile(const QString &aFilename, bool avskViewerZusaetzeSpeichern,
                   const TjxBeforeReplace &aBeforeReplace = {});
    // The file's content as SaveToFile writes it (its derived texts brought
    // up to date first), with the fonts the file
    // aFontsFrom holds (none for an empty name); aFingerprint (when given)
    // receives the Fingerprint of what was written.
    QByteArray SaveToBytes(bool avskViewerZusaetzeSpeichern, const QString &aFontsFrom = QString(),
                           QByteArray *aFingerprint = nullptr);
    // The members a save writes (without the fonts), by name, each as the
    // Fingerprint reads it (the layout drawing derives in its stable form),
    // the catalogue's too: what two saved states are compared by. The
    // derived texts are brought up to date first, as by a save.
    QMap<QString, QByteArray> SavedMembers(bool avskViewerZusaetzeSpeichern);

    // ---- changed since it was loaded, saved or started
    // A digest (SHA-256) of what a save writes, less what is no change of the
    // user's: the layout drawing derives (the width of a text that sizes
    // itself, marked by the items as they write), the viewer's extras and
    // the previous version's fonts; and less the catalogue, which counts by
    // its revision. Computed anew on every call, of the texts as they stand:
    // it changes nothing.
    QByteArray Fingerprint();
    // Whether what a save would write differs from what it was when the
    // document was made, loaded, saved, or set unmodified: its derived texts
    // brought up to date (RefreshDerivedTexts), then its Fingerprint, or its
    // catalogue's revision (Tvsk6Dataobject::Revision). A load and a save of
    // the file set it so.
    bool Modified();
    // The document as it is counts as unchanged (a new document, the start
    // of the program); its derived texts are brought up to date first.
    void SetUnmodified();
    // Merges pictures, colors, object groups, templates and pages of another
    // document file. The file is read whole into a document apart first: on
    // an error this document stays as it was and the exception carries the
    // reason. aBeforeMerge (when given) runs once the file was read, just
    // before this document takes its content in. Always 0.
    int LoadAndAddFromFile(const QString &aFilename, const std::function<void()> &aBeforeMerge = {});
    // The merge steps, applied to the document that is merged in.
    void AddPraefixToNames(const QString &aPraefix, const TVsk6DesignerBaseObject &aBaseObjectWithExistingNames);
    void RenameDoubleNamesExistingInSource(const TVsk6DesignerBaseObject &aSource, TStringList &aProtokoll);
    void ChangeIdExistingInSource(const TVsk6DesignerBaseObject &aSource);
    // "SpeedSchalter" + i, "_" + j for j > 1, ".bmp".
    static QString SpeedSchalterDateiname(int i, int j);
    // Extracts the font members "1.cfn" to "20.cfn" into the folder; files
    // there are not overwritten. False when one was not extracted.
    static bool UnzipFontFiles(const QString &aJxgFilename, const QString &aDestDir);
    // Copies the font members of the source archive into the destination
    // archive, zip to zip; False, and nothing done, when either file is missing.
    static bool CopyFontFilesInZip(const QString &aSourceZipFilename, const QString &aDestZipFilename);
    // Registers the document's font members with this program's font
    // database; True when one of them could not be registered.
    static bool LoadFontRessourceFromFile(const QString &aFilename);
    // Hands the "fontersatz.dat" lines to the template, page and object-group lists.
    void LoadFontErsatzZuordnung(const QString &aFilename);

private:
    class TMemberSink;
    // Every member of a save, in archive order: the catalogue's SF6 members,
    // the pictures, lists and settings, then what is carried from the
    // loaded file; the viewer's extras only where the sink archives.
    void WriteMembers(TMemberSink &aSink, bool aViewerExtras);
    // Exchanges every list, the formula presets, the carried members and the
    // preset, price and print settings with those of aOther and wires each
    // side to its own root again.
    void SwapContent(TVsk6DesignerBaseObject &aOther);
    // Points every list at this document (root, object groups, pictures, the
    // display switches) and their entries at their list.
    void WireLists();
    // The pages, the templates and the object groups, in this order.
    std::array<TCustomVsk6DesiPmxContainerList *, 3> ContainerLists() const;

    std::unique_ptr<Tvsk6Dataobject> fVsk6Dataobject;
    Tvsk6Dataobject *fVsk6DataobjectAlternativ = nullptr;
    std::unique_ptr<Tvsk6DesignerPresetObject> fEvskPreset;
    std::unique_ptr<TVsk6DesiSeitenVorlagenListe> fSeitenVorlagenListe;
    std::unique_ptr<TVsk6DesiSeitenListe> fSeitenliste;
    std::unique_ptr<TVsk6DesiObjektGruppeListe> fPmxObjektGruppeListe;
    std::unique_ptr<TVsk6DesignerFarbenliste> fFarbenliste;
    std::unique_ptr<TVsk6DesignerVariablenListe> fVariablenListe;
    std::unique_ptr<TVsk6DesiPictureList> fPictureListe;
    std::unique_ptr<Tvsk6DesiPreiszuordnung> fPreiszuordnung;
    std::unique_ptr<Tvsk6DesiDruckeinstellungen> fDruckeinstellungen;
    std::unique_ptr<TVsk6EvskHauptregisterListe> fEvskHauptregisterListe;
    std::unique_ptr<Tvsk6EvskVorgaben> fEvskVorgaben;
    bool fLowMemViewerVersion = false;
    std::unique_ptr<Tvsk6EvskSeitenverknuepfung> fEvskSeitenverknuepfung;
    bool fAlternativePreiseVerwendet = false;
    std::vector<std::unique_ptr<QBuffer>> fFormelvorgabenList;
    bool fHilightBackgroundEnabled = false;
    int fAktiveSprachNr = 0;
    bool fShowHiddenAsWatermark = false;
    QString fActualjxgFilename;
    // "fontersatz.dat" as loaded; written again by every save
    std::vector<TCarriedMember> fCarriedMembers;
    // The Fingerprint of the last load or save, or of SetUnmodified; empty
    // for a document as it was made, which Modified compares with a new one.
    QByteArray fSavedFingerprint;
    // The catalogue's revision then.
    quint64 fSavedCatalogueRevision = 0;
};

// Registers the document's entry and container classes with the class registry
// (their names are written into document files). Safe to call more than once.
void RegisterVsk6DesignerClasses();
