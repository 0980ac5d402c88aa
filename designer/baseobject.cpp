/*
 * Builds, wires and takes down the parts of the document, and walks over its containers. The
 * constructor creates every part first and then lets WireLists hand out the root and the shared
 * lists by plain pointer, so the parts must exist before they are wired. The display switches are
 * stored here and passed on to the three container lists. The walks go through ContainerLists, and
 * the font and derived-text methods build on them.
 */
#include "designer/baseobject.h"

#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "designer/pricesettings.h"
#include "designer/variables.h"

#include "Pmx/classregistry.h"
#include "Pmx/drawitem.h"
#include "catalogue/model/dataobject.h"
#include "foundation/stringhelpers.h"
#include "foundation/stringlist.h"

#include <QBuffer>

#include <algorithm>
#include <initializer_list>

namespace {

// Needs a root whose object groups and pictures already exist. It has to run again when one of
// these lists is exchanged, since the pointers handed over here would still name the old one. The
// entries get their root last, once the list itself is set up.
void WireContainerList(TCustomVsk6DesiPmxContainerList &aList, TVsk6DesignerBaseObject &aRoot) {
    aList.SetRootObject(&aRoot);
    aList.SetObjektList(aRoot.PmxObjektGruppeListe());
    aList.SetPictureList(aRoot.PictureListe());
    aList.SetHilightBackgroundEnabled(aRoot.HilightBackgroundEnabled());
    aList.SetShowHiddenAsWatermark(aRoot.ShowHiddenAsWatermark());
    aList.SetRootObjectsToAllItems();
}

} // namespace

TVsk6DesignerBaseObject::TVsk6DesignerBaseObject() {
    fEvskPreset = std::make_unique<Tvsk6DesignerPresetObject>();
    fPreiszuordnung = std::make_unique<Tvsk6DesiPreiszuordnung>();
    fDruckeinstellungen = std::make_unique<Tvsk6DesiDruckeinstellungen>();
    fEvskHauptregisterListe = std::make_unique<TVsk6EvskHauptregisterListe>();
    fEvskVorgaben = std::make_unique<Tvsk6EvskVorgaben>();
    fEvskVorgaben->SetRootObject(this);
    fFarbenliste = std::make_unique<TVsk6DesignerFarbenliste>();
    fVariablenListe = std::make_unique<TVsk6DesignerVariablenListe>();
    fPictureListe = std::make_unique<TVsk6DesiPictureList>();
    fPmxObjektGruppeListe = std::make_unique<TVsk6DesiObjektGruppeListe>();
    fSeitenVorlagenListe = std::make_unique<TVsk6DesiSeitenVorlagenListe>();
    fSeitenliste = std::make_unique<TVsk6DesiSeitenListe>();
    fEvskSeitenverknuepfung = std::make_unique<Tvsk6EvskSeitenverknuepfung>();
    fEvskSeitenverknuepfung->SetRootObject(this);
    fVsk6Dataobject = std::make_unique<Tvsk6Dataobject>();
    // The starting revision of the new catalogue, against which later changes to it are told.
    fSavedCatalogueRevision = fVsk6Dataobject->Revision();
    WireLists();
}

void TVsk6DesignerBaseObject::WireLists() {
    fPreiszuordnung->SetRootObject(this);
    fDruckeinstellungen->SetRootObject(this);
    fPictureListe->SetRootObject(this);
    // fEvskVorgaben and fEvskSeitenverknuepfung are not wired here; they get their root in the
    // constructor.
    for (TCustomVsk6DesiObjectList *list : std::initializer_list<TCustomVsk6DesiObjectList *>{
             fFarbenliste.get(), fVariablenListe.get(), fEvskHauptregisterListe.get()}) {
        list->SetRootObject(this);
        list->SetRootObjectsToAllItems();
    }
    for (TCustomVsk6DesiPmxContainerList *list : ContainerLists()) WireContainerList(*list, *this);
}

TVsk6DesignerBaseObject::~TVsk6DesignerBaseObject() {
    // The order is deliberate: left to themselves, the members would go in reverse order of
    // declaration, and the picture list would be destroyed before the containers that were given
    // it. The own catalogue outlasts every list. A getter returns nullptr from the moment its part
    // is reset.
    fEvskSeitenverknuepfung.reset();
    fSeitenliste.reset();
    fSeitenVorlagenListe.reset();
    fPmxObjektGruppeListe.reset();
    fVariablenListe.reset();
    fPictureListe.reset();
    fPreiszuordnung.reset();
    fDruckeinstellungen.reset();
    fEvskHauptregisterListe.reset();
    fEvskVorgaben.reset();
    fFarbenliste.reset();
    fEvskPreset.reset();
    fVsk6Dataobject.reset();
    fFormelvorgabenList.clear();
}

Tvsk6Dataobject *TVsk6DesignerBaseObject::Vsk6Dataobject() const {
    return fVsk6DataobjectAlternativ ? fVsk6DataobjectAlternativ : fVsk6Dataobject.get();
}

// The setter stores any number and the limit applies on reading: the initial 0 reads as 1, and 7
// reads as 3.
int TVsk6DesignerBaseObject::GetAktiveSprachNr() const { return std::clamp(fAktiveSprachNr, 1, 3); }

std::array<TCustomVsk6DesiPmxContainerList *, 3> TVsk6DesignerBaseObject::ContainerLists() const {
    // Read anew on each call, so the walks also see lists that were exchanged since.
    return {fSeitenliste.get(), fSeitenVorlagenListe.get(), fPmxObjektGruppeListe.get()};
}

void TVsk6DesignerBaseObject::SetHilightBackgroundEnabled(bool value) {
    // Stored as well as passed on, because WireContainerList reads it from here for lists wired
    // later.
    fHilightBackgroundEnabled = value;
    for (TCustomVsk6DesiPmxContainerList *list : ContainerLists()) list->SetHilightBackgroundEnabled(value);
}

void TVsk6DesignerBaseObject::SetShowHiddenAsWatermark(bool value) {
    fShowHiddenAsWatermark = value;
    for (TCustomVsk6DesiPmxContainerList *list : ContainerLists()) list->SetShowHiddenAsWatermark(value);
}

void TVsk6DesignerBaseObject::RefreshDerivedTexts() {
    std::vector<TCustomVsk6DesiPmxContainer *> containers;
    AllDesiPmxContainerToList(containers);
    std::vector<TVsk6DesiSeite *> pages;
    // The pages are handed over twice, among all containers and once more by themselves in
    // page-list order. The call below needs its leading colons, since the plain name would find
    // this method.
    for (int i = 0; i < fSeitenliste->Count(); ++i) pages.push_back(fSeitenliste->DesiSeiteFromIndex(i));
    ::RefreshDerivedTexts(containers, pages);
}

// The pointers stay owned by their lists and hold only as long as the entries do.
void TVsk6DesignerBaseObject::AllPmxContainerToList(std::vector<TPmxContainer *> &aList) const {
    aList.clear();
    for (const TCustomVsk6DesiPmxContainerList *list : ContainerLists())
        for (int i = 0; i < list->Count(); ++i) aList.push_back(list->ContObjectByIndex(i));
}

void TVsk6DesignerBaseObject::AllDesiPmxContainerToList(std::vector<TCustomVsk6DesiPmxContainer *> &aList) const {
    std::vector<TPmxContainer *> all;
    AllPmxContainerToList(all);
    aList.clear();
    // Containers of another class are left out, so an index here need not match one from
    // AllPmxContainerToList.
    for (TPmxContainer *c : all)
        if (auto *desi = dynamic_cast<TCustomVsk6DesiPmxContainer *>(c)) aList.push_back(desi);
}

void TVsk6DesignerBaseObject::GetAllDrawItems(TPmxDrawItemSimpleList &aItems) const {
    aItems.clear();
    TPmxDrawItemSimpleList part;
    for (const TCustomVsk6DesiPmxContainerList *list : ContainerLists()) {
        // The same buffer serves all three lists, so each call must replace its content; otherwise
        // the items of the pages would be appended again with the templates.
        list->GetAllDrawItems(part);
        aItems.append(part);
    }
}

void TVsk6DesignerBaseObject::AllUsedFontsToStrings(TStringList &aStrings) const {
    std::vector<TPmxContainer *> all;
    AllPmxContainerToList(all);
    aStrings.BeginUpdate();
    aStrings.Clear();
    for (TPmxContainer *c : all) {
        TStringList fonts;
        c->AllUsedFonts(fonts);
        // Whether a font used by several containers appears once or repeatedly depends on how the
        // caller set up aStrings.
        aStrings.AddStrings(fonts);
    }
    aStrings.EndUpdate();
}

void TVsk6DesignerBaseObject::FillMissingFonts(const TStringList &aAvailableFonts, TStringList &aMissingFonts) const {
    AllUsedFontsToStrings(aMissingFonts);
    for (int i = 0; i < aAvailableFonts.Count(); ++i) {
        // Removes one entry for each available font, so aMissingFonts should be a list that
        // refuses duplicates, such as the one MissingFonts passes. Used fonts Arial and Symbol
        // with Arial available leave Symbol.
        const int index = aMissingFonts.IndexOf(aAvailableFonts[i]);
        if (index >= 0) aMissingFonts.Delete(index);
    }
}

QString TVsk6DesignerBaseObject::MissingFonts(const TStringList &aAvailableFonts) const {
    std::unique_ptr<TStringList> missing = CreateSortedStringListNoDup();
    FillMissingFonts(aAvailableFonts, *missing);
    QStringList lines;
    for (int i = 0; i < missing->Count(); ++i)
        if (!(*missing)[i].isEmpty()) lines.append((*missing)[i]);
    return lines.join(QLatin1Char('\n'));
}

// A new entry class that documents are to store needs its place in this list.
void RegisterVsk6DesignerClasses() {
    RegisterClasses<TVsk6EvskHauptregister, TVsk6EvskUnterregister, TVsk6DesignerFarbe, TVsk6DesignerVariable,
                    TVsk6DesiObjektGruppe, TVsk6DesiSeite, TVsk6DesiSeitenVorlage>();
}
