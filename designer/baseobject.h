#pragma once
// The root of the open price-list document: the catalogue, the three container
// lists, colours, variables, pictures, the price and print settings and the
// electronic price list. One per run, filled in place on every load; the
// application context owns it.

#include <QString>

#include <memory>
#include <vector>

class QBuffer;
class TPmxContainer;
class TPmxDrawItemSimpleList;
class TStringList;
class Tvsk6Dataobject;
class TCustomVsk6DesiPmxContainer;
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
    TVsk6DesignerBaseObject();
    ~TVsk6DesignerBaseObject();
    TVsk6DesignerBaseObject(const TVsk6DesignerBaseObject &) = delete;
    TVsk6DesignerBaseObject &operator=(const TVsk6DesignerBaseObject &) = delete;

    // The catalogue every price-list item reads: the alternative one when set.
    Tvsk6Dataobject *Vsk6Dataobject() const;
    // The document's own catalogue, whatever the alternative.
    Tvsk6Dataobject *EigenesVsk6Dataobject() const { return fVsk6Dataobject.get(); }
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
    TVsk6EvskHauptregisterListe *EvskHauptregisterListe() const { return fVsk6EvskHauptregisterListe.get(); }
    Tvsk6EvskVorgaben *EvskVorgaben() const { return fvsk6EvskVorgaben.get(); }
    Tvsk6EvskSeitenverknuepfung *EvskSeitenverknuepfung() const { return fEvskSeitenverknuepfung.get(); }
    // The non-empty calculation-preset members read at load.
    std::vector<std::unique_ptr<QBuffer>> &FormelvorgabenList() { return fFormelvorgabenList; }

    const QString &ActualjxgFilename() const { return fActualjxgFilename; }
    void SetActualjxgFilename(const QString &value) { fActualjxgFilename = value; }

    bool HilightBackgroundEnabled() const { return FHilightBackgroundEnabled; }
    void SetHilightBackgroundEnabled(bool value);
    bool ShowHiddenAsWatermark() const { return FShowHiddenAsWatermark; }
    void SetShowHiddenAsWatermark(bool value);
    bool AlternativePreiseVerwendet() const { return FAlternativePreiseVerwendet; }
    void SetAlternativePreiseVerwendet(bool value) { FAlternativePreiseVerwendet = value; }
    bool LowMemViewerVersion() const { return FLowMemViewerVersion; }
    void SetLowMemViewerVersion(bool value) { FLowMemViewerVersion = value; }
    // Clamped to 1..3.
    int GetAktiveSprachNr() const;
    int AktiveSprachNr() const { return GetAktiveSprachNr(); }
    void SetAktiveSprachNr(int value) { FAktiveSprachNr = value; }

    // ---- over all containers: pages, then templates, then object groups
    void AllPmxContainerToList(std::vector<TPmxContainer *> &aList) const;
    void AllDesiPmxContainerToList(std::vector<TCustomVsk6DesiPmxContainer *> &aList) const;
    void GetAllDrawItems(TPmxDrawItemSimpleList &aItems) const;
    void AllUsedFontsToStrings(TStringList &aStrings) const;
    void FillMissingFonts(const TStringList &aAvailableFonts, TStringList &aMissingFonts) const;
    // Sorted, without duplicates (case ignored), one per line.
    QString MissingFonts(const TStringList &aAvailableFonts) const;

private:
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
    std::unique_ptr<TVsk6EvskHauptregisterListe> fVsk6EvskHauptregisterListe;
    std::unique_ptr<Tvsk6EvskVorgaben> fvsk6EvskVorgaben;
    bool FLowMemViewerVersion = false;
    std::unique_ptr<Tvsk6EvskSeitenverknuepfung> fEvskSeitenverknuepfung;
    bool FAlternativePreiseVerwendet = false;
    std::vector<std::unique_ptr<QBuffer>> fFormelvorgabenList;
    bool FHilightBackgroundEnabled = false;
    int FAktiveSprachNr = 0;
    bool FShowHiddenAsWatermark = false;
    QString fActualjxgFilename;
};

// Registers the document's entry and container classes with the class registry
// (their names are written into document files). Safe to call more than once.
void RegisterVsk6DesignerClasses();
