/*
 * Stores lens geometries as objects with an id and keeps them in a list that assigns the ids and
 * finds entries by id, index or displayed name. Most values are independent numbers with plain
 * accessors; rules exist for the focal kind, which may not be office, and for the four fitting
 * flags, which switch each other. When a catalogue is read, the list creates a geometry with a
 * provisional id and the field table then fills it, including the stored id. Other catalogue
 * objects refer to a geometry by id, and 0 means that none is named.
 */
#pragma once
// The RK7 lens geometries of the catalogue ("GG7" in "GG7L"): fitting
// heights and the distances between the reference points of a lens. A lens
// names one standard geometry per centration; a lens range may name its own.

#include "catalogue/model/rk7groups.h"

#include "catalogue/types/enums.h"
#include "catalogue/types/kombilabels.h"

#include <QStringList>

#include <vector>

// Needed in advance because the geometry returns a pointer to its list, while the list is a
// template instance over the geometry and can only follow it.
class Tvsk7DataGlasGeometrieListe;

// The id comes from the base class. A new data field has to appear in four places: the accessors,
// the member with its initial value, ClearData and the table in XmlFields. Left out of the table
// it is not saved; left out of ClearData it outlives a clear.
class Tvsk7DataGlasGeometrie : public TVskxIdObject {
    JX_CLASS(Tvsk7DataGlasGeometrie, TVskxIdObject)
    VSKX_XML_TAGNAME("GG7")
public:
    // Passes the creation argument on; the starting state comes entirely from the member
    // initialisers below.
    explicit Tvsk7DataGlasGeometrie(const TVskxCreate &aCreate) : TVskxIdObject(aCreate) {}

    // Returns a reference to the member, so copy the text if it must outlast a rename, a clear or
    // the geometry itself.
    const QString &Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString &aValue) { fBezeichnung = aValue; }
    Tvsk6Einmehrstaerken EinMehrstaerken() const { return fEinMehrstaerken; }
    // emOffice raises and leaves the kind as it was.
    void SetEinMehrstaerken(Tvsk6Einmehrstaerken aValue);
    // The text comes from the kind each time and is not stored, so it cannot get out of step with
    // it. BezeichnungExt puts the same text in brackets.
    QString EinMehrstaerkenStr() const { return vsk6EinmehrstaerkenNameFromTyp(fEinMehrstaerken); }
    // Takes the route through the checked setter, so the name of the office kind raises just as
    // the enum value does.
    void SetEinMehrstaerkenStr(const QString &aValue) { SetEinMehrstaerken(vsk6EinmehrstaerkenTypFromName(aValue)); }
    double DiameterDiff() const { return fDiameterDiff; }
    void SetDiameterDiff(double aValue) { fDiameterDiff = aValue; }
    double DiameterTolerance() const { return fDiameterTolerance; }
    void SetDiameterTolerance(double aValue) { fDiameterTolerance = aValue; }
    Tvsk6Blickrichtung Blickrichtung() const { return fBlickrichtung; }
    void SetBlickrichtung(Tvsk6Blickrichtung aValue) { fBlickrichtung = aValue; }
    QString BlickrichtungStr() const { return vsk6BlickrichtungNameFromTyp(fBlickrichtung); }
    // Assigns the field directly, unlike the focal kind's text setter, because no direction is
    // refused.
    void SetBlickrichtungStr(const QString &aValue) { fBlickrichtung = vsk6BlickrichtungTypFromName(aValue); }

    // The flags are coupled: the bottom minimum off switches the other three
    // off; the top minimum or the bottom recommendation on switches the bottom
    // minimum on; the top recommendation on switches both bottom flags on.
    bool FittingMinimumBottomUsed() const { return fFittingMinimumBottomUsed; }
    // Use these four setters also inside the class when changing a single flag; writing a member
    // directly would skip the coupling.
    void SetFittingMinimumBottomUsed(bool aValue);
    bool FittingMinimumTopUsed() const { return fFittingMinimumTopUsed; }
    void SetFittingMinimumTopUsed(bool aValue);
    bool FittingRecomendedBottomUsed() const { return fFittingRecomendedBottomUsed; }
    void SetFittingRecomendedBottomUsed(bool aValue);
    bool FittingRecomendedTopUsed() const { return fFittingRecomendedTopUsed; }
    void SetFittingRecomendedTopUsed(bool aValue);
    // The four heights are independent of their flags. Setting one does not switch its flag on,
    // and a height is returned unchanged while its flag is off, so a reader has to ask the flag as
    // well.
    double FittingMinimumBottom() const { return fFittingMinimumBottom; }
    void SetFittingMinimumBottom(double aValue) { fFittingMinimumBottom = aValue; }
    double FittingMinimumTop() const { return fFittingMinimumTop; }
    void SetFittingMinimumTop(double aValue) { fFittingMinimumTop = aValue; }
    double FittingRecomendedBottom() const { return fFittingRecomendedBottom; }
    void SetFittingRecomendedBottom(double aValue) { fFittingRecomendedBottom = aValue; }
    double FittingRecomendedTop() const { return fFittingRecomendedTop; }
    void SetFittingRecomendedTop(double aValue) { fFittingRecomendedTop = aValue; }

    // These two distances alone decide IsDezentriert; there is no separate flag to keep in step
    // with them.
    double BgcToPrpIn() const { return fBgcToPrpIn; }
    void SetBgcToPrpIn(double aValue) { fBgcToPrpIn = aValue; }
    double BgcToPrpUp() const { return fBgcToPrpUp; }
    void SetBgcToPrpUp(double aValue) { fBgcToPrpUp = aValue; }

    // The flag is stored beside the numbers and has no effect on them: the accessors return the
    // bounds whether it is on or off, and setting a bound does not switch it on.
    bool PrpToLrpMmsUsed() const { return fPrpToLrpMmsUsed; }
    void SetPrpToLrpMmsUsed(bool aValue) { fPrpToLrpMmsUsed = aValue; }
    // Minimum, maximum and step are kept separately for the inward and the upward direction. The
    // setters do not compare them, so they can be set in any order.
    double PrpToLrpInMin() const { return fPrpToLrpInMin; }
    void SetPrpToLrpInMin(double aValue) { fPrpToLrpInMin = aValue; }
    double PrpToLrpInMax() const { return fPrpToLrpInMax; }
    void SetPrpToLrpInMax(double aValue) { fPrpToLrpInMax = aValue; }
    double PrpToLrpInStep() const { return fPrpToLrpInStep; }
    void SetPrpToLrpInStep(double aValue) { fPrpToLrpInStep = aValue; }
    double PrpToLrpUpMin() const { return fPrpToLrpUpMin; }
    void SetPrpToLrpUpMin(double aValue) { fPrpToLrpUpMin = aValue; }
    double PrpToLrpUpMax() const { return fPrpToLrpUpMax; }
    void SetPrpToLrpUpMax(double aValue) { fPrpToLrpUpMax = aValue; }
    double PrpToLrpUpStep() const { return fPrpToLrpUpStep; }
    void SetPrpToLrpUpStep(double aValue) { fPrpToLrpUpStep = aValue; }
    // A single inward and upward value held next to the bounds above. Neither is derived from the
    // other, so changing the bounds leaves this pair as it was.
    double PrpToLrpIn() const { return fPrpToLrpIn; }
    void SetPrpToLrpIn(double aValue) { fPrpToLrpIn = aValue; }
    double PrpToLrpUp() const { return fPrpToLrpUp; }
    void SetPrpToLrpUp(double aValue) { fPrpToLrpUp = aValue; }

    // Built like the PrpToLrp group with its flag, bounds and steps, but without a single pair of
    // values.
    bool PrpToDrpMmsUsed() const { return fPrpToDrpMmsUsed; }
    void SetPrpToDrpMmsUsed(bool aValue) { fPrpToDrpMmsUsed = aValue; }
    double PrpToDrpInMin() const { return fPrpToDrpInMin; }
    void SetPrpToDrpInMin(double aValue) { fPrpToDrpInMin = aValue; }
    double PrpToDrpInMax() const { return fPrpToDrpInMax; }
    void SetPrpToDrpInMax(double aValue) { fPrpToDrpInMax = aValue; }
    double PrpToDrpInStep() const { return fPrpToDrpInStep; }
    void SetPrpToDrpInStep(double aValue) { fPrpToDrpInStep = aValue; }
    double PrpToDrpUpMin() const { return fPrpToDrpUpMin; }
    void SetPrpToDrpUpMin(double aValue) { fPrpToDrpUpMin = aValue; }
    double PrpToDrpUpMax() const { return fPrpToDrpUpMax; }
    void SetPrpToDrpUpMax(double aValue) { fPrpToDrpUpMax = aValue; }
    double PrpToDrpUpStep() const { return fPrpToDrpUpStep; }
    void SetPrpToDrpUpStep(double aValue) { fPrpToDrpUpStep = aValue; }

    // The reverse case: a flag and one pair of values, with no bounds or steps.
    bool PrpToMeUsed() const { return fPrpToMeUsed; }
    void SetPrpToMeUsed(bool aValue) { fPrpToMeUsed = aValue; }
    double PrpToMeIn() const { return fPrpToMeIn; }
    void SetPrpToMeIn(double aValue) { fPrpToMeIn = aValue; }
    double PrpToMeUp() const { return fPrpToMeUp; }
    void SetPrpToMeUp(double aValue) { fPrpToMeUp = aValue; }

    // Has both the bounds and a single pair like PrpToLrp, but no flag, so the numbers themselves
    // cannot tell a distance of 0 from one that was not given.
    double PrpToNrpInMin() const { return fPrpToNrpInMin; }
    void SetPrpToNrpInMin(double aValue) { fPrpToNrpInMin = aValue; }
    double PrpToNrpInMax() const { return fPrpToNrpInMax; }
    void SetPrpToNrpInMax(double aValue) { fPrpToNrpInMax = aValue; }
    double PrpToNrpInStep() const { return fPrpToNrpInStep; }
    void SetPrpToNrpInStep(double aValue) { fPrpToNrpInStep = aValue; }
    double PrpToNrpUpMin() const { return fPrpToNrpUpMin; }
    void SetPrpToNrpUpMin(double aValue) { fPrpToNrpUpMin = aValue; }
    double PrpToNrpUpMax() const { return fPrpToNrpUpMax; }
    void SetPrpToNrpUpMax(double aValue) { fPrpToNrpUpMax = aValue; }
    double PrpToNrpUpStep() const { return fPrpToNrpUpStep; }
    void SetPrpToNrpUpStep(double aValue) { fPrpToNrpUpStep = aValue; }
    double PrpToNrpIn() const { return fPrpToNrpIn; }
    void SetPrpToNrpIn(double aValue) { fPrpToNrpIn = aValue; }
    double PrpToNrpUp() const { return fPrpToNrpUp; }
    void SetPrpToNrpUp(double aValue) { fPrpToNrpUp = aValue; }

    // This flag goes with DiameterDrc by name only; the setters of flag and diameter do not
    // influence each other. DiameterNrc has no flag of its own.
    bool DiameterDrcUsed() const { return fDiameterDrcUsed; }
    void SetDiameterDrcUsed(bool aValue) { fDiameterDrcUsed = aValue; }
    double DiameterDrc() const { return fDiameterDrc; }
    void SetDiameterDrc(double aValue) { fDiameterDrc = aValue; }
    double DiameterNrc() const { return fDiameterNrc; }
    void SetDiameterNrc(double aValue) { fDiameterNrc = aValue; }

    TvskXNahteiltyp NearPortionType() const { return fNearPortionType; }
    void SetNearPortionType(TvskXNahteiltyp aValue) { fNearPortionType = aValue; }
    // One stored value with three views: enum, display name and index. Name and index are
    // converted on each call, so all three agree whichever setter was used.
    QString NearPortionTypeStr() const { return vsk6NahteiltypNameFromTyp(fNearPortionType); }
    void SetNearPortionTypeStr(const QString &aValue) { fNearPortionType = vsk6NahteiltypTypFromName(aValue); }
    int NearPortionTypeIndex() const { return vsk6NahteiltypIndexFromTyp(fNearPortionType); }
    // This is how the "NPType" element is read. The index follows the conversion functions and
    // need not equal the enum's numeric value.
    void SetNearPortionTypeIndex(int aValue) { fNearPortionType = vsk6NahteiltypTypFromIndex(aValue); }
    // The sizes below are kept whatever the near portion type is; changing the type neither clears
    // nor converts them.
    double NearPortionRadiusTop() const { return fNearPortionRadiusTop; }
    void SetNearPortionRadiusTop(double aValue) { fNearPortionRadiusTop = aValue; }
    double NearPortionRadiusBottom() const { return fNearPortionRadiusBottom; }
    void SetNearPortionRadiusBottom(double aValue) { fNearPortionRadiusBottom = aValue; }
    double NearPortionWidth() const { return fNearPortionWidth; }
    void SetNearPortionWidth(double aValue) { fNearPortionWidth = aValue; }
    double NearPortionHeight() const { return fNearPortionHeight; }
    void SetNearPortionHeight(double aValue) { fNearPortionHeight = aValue; }
    double IntermediatePortionHeight() const { return fIntermediatePortionHeight; }
    void SetIntermediatePortionHeight(double aValue) { fIntermediatePortionHeight = aValue; }

    // A non-zero boxed-centre distance inward or upward.
    bool IsDezentriert() const;
    // Null or wrong parents are left to jx_cast; the method adds no check, so it is meant for
    // geometries that stand in their list.
    Tvsk7DataGlasGeometrieListe *ParentGlasgeometrieListe() const;
    // The name; with ja followed by " (", the focal kind's text and ")".
    QString BezeichnungExt(TAddEinmehrstaerkenString aAddEinmehrstaerkenStr) const;
    // "singlevision" ... "progressive"; office and unknown kinds raise.
    QString ActiveFocalTypeElementStr() const;
    // Where the lens uses the geometry: "Glasvorgabe zentriert",
    // "Glasvorgabe dezentriert", or the diameters of its ranges that name it.
    QString GlasverwendungStr(const Tvsk6DataGlas *aGlas) const;
    // Emptied, then every lens of the catalogue that uses the geometry.
    void FillGlasSimpleListFromUsedLenses(Tvsk6DataGlasSimpleList &aGlasSimpleList) const;

    // Also resets the id to 0, so an object that stays in its list afterwards needs a new one
    // before it can be found by id.
    void ClearData(bool InitData) override;
    // The reference points to one table shared by all geometries, which stays valid until the
    // program ends.
    const TVskxFieldTable &XmlFields() const override;
    // "Glasgeometrie" with "7 " and the name appended.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

protected:
    // Both overrides serve the base class's id handling and are protected because outside callers
    // have ParentGlasgeometrieListe with its exact type.
    TCustomVskxObjectList *ParentIdList() const override;
    QString ParentIdListName() const override;

private:
    // The initial values from here to the end of the class must match ClearData, which sets each
    // member again. If they drift apart, a reused object behaves differently from a new one.
    QString fBezeichnung;
    // Starts as single vision, a kind the setter accepts, so even an untouched geometry has a
    // valid element name and can be written.
    Tvsk6Einmehrstaerken fEinMehrstaerken = emEinstaerken;
    double fDiameterDiff = 0;
    double fDiameterTolerance = 0;
    Tvsk6Blickrichtung fBlickrichtung = brHauptblickrichtung;
    // All off is a valid starting point for the coupling: no flag is on without the bottom minimum
    // it needs.
    bool fFittingMinimumBottomUsed = false;
    bool fFittingMinimumTopUsed = false;
    bool fFittingRecomendedBottomUsed = false;
    bool fFittingRecomendedTopUsed = false;
    double fFittingMinimumBottom = 0;
    double fFittingMinimumTop = 0;
    double fFittingRecomendedBottom = 0;
    double fFittingRecomendedTop = 0;
    double fBgcToPrpIn = 0;
    double fBgcToPrpUp = 0;
    bool fPrpToLrpMmsUsed = false;
    double fPrpToLrpInMin = 0;
    double fPrpToLrpInMax = 0;
    double fPrpToLrpInStep = 0;
    double fPrpToLrpUpMin = 0;
    double fPrpToLrpUpMax = 0;
    double fPrpToLrpUpStep = 0;
    double fPrpToLrpIn = 0;
    double fPrpToLrpUp = 0;
    bool fPrpToDrpMmsUsed = false;
    double fPrpToDrpInMin = 0;
    double fPrpToDrpInMax = 0;
    double fPrpToDrpInStep = 0;
    double fPrpToDrpUpMin = 0;
    double fPrpToDrpUpMax = 0;
    double fPrpToDrpUpStep = 0;
    bool fPrpToMeUsed = false;
    double fPrpToMeIn = 0;
    double fPrpToMeUp = 0;
    double fPrpToNrpInMin = 0;
    double fPrpToNrpInMax = 0;
    double fPrpToNrpInStep = 0;
    double fPrpToNrpUpMin = 0;
    double fPrpToNrpUpMax = 0;
    double fPrpToNrpUpStep = 0;
    double fPrpToNrpIn = 0;
    double fPrpToNrpUp = 0;
    bool fDiameterDrcUsed = false;
    double fDiameterDrc = 0;
    double fDiameterNrc = 0;
    // As an enum without a "none" value in use here, it starts as ntCurved; zero sizes below do
    // not mean that the type is unset.
    TvskXNahteiltyp fNearPortionType = ntCurved;
    double fNearPortionRadiusTop = 0;
    double fNearPortionRadiusBottom = 0;
    double fNearPortionWidth = 0;
    double fNearPortionHeight = 0;
    double fIntermediatePortionHeight = 0;
};

using Tvsk7DataGlasGeometrieSimpleList = std::vector<Tvsk7DataGlasGeometrie *>;

// Adds the geometry's own names and the search by text to the generic id list. Lookups by id and
// index are passed on to the template, while searches by text run through the items in order.
class Tvsk7DataGlasGeometrieListe : public TVskxIdObjectList<Tvsk7DataGlasGeometrie> {
    JX_CLASS(Tvsk7DataGlasGeometrieListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("GG7L")
public:
    explicit Tvsk7DataGlasGeometrieListe(const TVskxCreate &aCreate) : TVskxIdObjectList(aCreate) {}

    // A new geometry with the next free id.
    Tvsk7DataGlasGeometrie *AddGlasGeometrie();
    Tvsk7DataGlasGeometrie *GlasGeometrieObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    // The argument is only searched for and not changed, so a pointer to a const geometry is
    // enough.
    int GlasGeometrieIndexByObject(const Tvsk7DataGlasGeometrie *aObject) const { return FastIndexOf(aObject); }
    // nullptr for 0 and for an id no geometry has.
    Tvsk7DataGlasGeometrie *GlasGeometrieObjectById(int aId) const { return aId == 0 ? nullptr : ObjectById(aId); }
    // The first geometry whose BezeichnungExt equals the text (case ignored).
    Tvsk7DataGlasGeometrie *GlasGeometrieObjectByBezeichnung(const QString &aBezeichnung,
                                                             TAddEinmehrstaerkenString aAddEinmehrstaerkenStr) const;
    // Returns 0 if no geometry has the text, the same value that GlasGeometrieObjectById answers
    // with nullptr, so the result can be passed on unchecked.
    int GlasGeometrieIdByBezeichnung(const QString &aBezeichnung,
                                     TAddEinmehrstaerkenString aAddEinmehrstaerkenStr) const;
    // Gives an empty text for an unknown id, so it does not show whether the id is missing or the
    // geometry simply has no name.
    QString GlasGeometrieBezeichnungById(int aId, TAddEinmehrstaerkenString aAddEinmehrstaerkenStr) const;
    // Emptied; an empty line and "Glasvorgabe" when asked; then the names of
    // the geometries whose focal kind is in the set (office stands for the
    // single-vision kinds and progressive).
    void BezeichnungToStrings(QStringList &aStrings, const Tvsk6EinmehrstaerkenSet &aEinMehrstaerkenSet,
                              TAddEinmehrstaerkenString aAddEinmehrstaerkenStr, TAddEmptyString aAddEmptyString,
                              TAddBezeichnungGlasvorgabe aAddBezeichnungGlasvorgabe) const;
    // The same names as an array.
    QStringList BezeichnungAsArray(const Tvsk6EinmehrstaerkenSet &aEinMehrstaerkenSet,
                                   TAddEinmehrstaerkenString aAddEinmehrstaerkenStr, TAddEmptyString aAddEmptyString,
                                   TAddBezeichnungGlasvorgabe aAddBezeichnungGlasvorgabe) const {
        // Starts with an empty list and leaves all the work to BezeichnungToStrings, so filter,
        // order and leading lines are the same in both forms.
        QStringList names;
        BezeichnungToStrings(names, aEinMehrstaerkenSet, aAddEinmehrstaerkenStr, aAddEmptyString,
                             aAddBezeichnungGlasvorgabe);
        return names;
    }

    // A geometry read from XML gets the next free id before its "ID" is read.
    TCustomVskxObject *XmlAddNewItem() override { return AddGlasGeometrie(); }
};

// The text a lens range shows for "no own geometry".
inline const QString kGlasvorgabe = QStringLiteral("Glasvorgabe");
