#pragma once
// Code substitutions: a manufacturer renames the ordering codes of lenses,
// coatings and tints from one catalogue edition to the next, or proposes a
// successor product. The root owns one list of each kind; a coating code may
// be replaced by up to three codes.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/enums.h"

#include <vector>

// 31 December 9999: valid without end.
inline constexpr TDateTime kCodeSubstGueltigBisDefault = 2958465.0;

class Tvsk6DataCodeSubstGlas : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataCodeSubstGlas, TCustomVskxObject)
    VSKX_XML_TAGNAME("COSUBG")
public:
    explicit Tvsk6DataCodeSubstGlas(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const QString &GlasEdvCodeNeu() const { return fGlasEdvCodeNeu; }
    void SetGlasEdvCodeNeu(const QString &aValue) { fGlasEdvCodeNeu = aValue; }
    const QString &GlasEdvCodeAlt() const { return fGlasEdvCodeAlt; }
    void SetGlasEdvCodeAlt(const QString &aValue) { fGlasEdvCodeAlt = aValue; }
    TVsk6CodeSubstAction Aktion() const { return fAktion; }
    void SetAktion(TVsk6CodeSubstAction aValue) { fAktion = aValue; }
    TDateTime GueltigBis() const { return fGueltigBis; }
    void SetGueltigBis(TDateTime aValue) { fGueltigBis = aValue; }
    const QString &Bemerkung() const { return fBemerkung; }
    void SetBemerkung(const QString &aValue) { fBemerkung = aValue; }

    // Long designation 1 of the root's lens with the old or new code (empty
    // when none); writing stores the code of the lens with that long
    // designation 1 (empty when none).
    QString GlasNameAlt() const;
    QString GlasNameNeu() const;
    void SetGlasNameAlt(const QString &aValue);
    void SetGlasNameNeu(const QString &aValue);

    // Codes and remark empty, code replacement, valid until 31.12.9999.
    void ClearData(bool InitData) override;
    // "AKT" (always), "CA", "CN", "GB" (yyyymmdd), "BEM"; texts left out when empty.
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString fGlasEdvCodeNeu;
    QString fGlasEdvCodeAlt;
    TVsk6CodeSubstAction fAktion = csaCodeErsetzen;
    TDateTime fGueltigBis = kCodeSubstGueltigBisDefault;
    QString fBemerkung;
};

class Tvsk6DataCodeSubstBesch : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataCodeSubstBesch, TCustomVskxObject)
    VSKX_XML_TAGNAME("COSUBB")
public:
    explicit Tvsk6DataCodeSubstBesch(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const QString &BeschEdvCodeNeu1() const { return fBeschEdvCodeNeu1; }
    void SetBeschEdvCodeNeu1(const QString &aValue) { fBeschEdvCodeNeu1 = aValue; }
    const QString &BeschEdvCodeNeu2() const { return fBeschEdvCodeNeu2; }
    void SetBeschEdvCodeNeu2(const QString &aValue) { fBeschEdvCodeNeu2 = aValue; }
    const QString &BeschEdvCodeNeu3() const { return fBeschEdvCodeNeu3; }
    void SetBeschEdvCodeNeu3(const QString &aValue) { fBeschEdvCodeNeu3 = aValue; }
    const QString &BeschEdvCodeAlt() const { return fBeschEdvCodeAlt; }
    void SetBeschEdvCodeAlt(const QString &aValue) { fBeschEdvCodeAlt = aValue; }
    TVsk6CodeSubstAction Aktion() const { return fAktion; }
    void SetAktion(TVsk6CodeSubstAction aValue) { fAktion = aValue; }
    const QString &Bemerkung() const { return fBemerkung; }
    void SetBemerkung(const QString &aValue) { fBemerkung = aValue; }
    TDateTime GueltigBis() const { return fGueltigBis; }
    void SetGueltigBis(TDateTime aValue) { fGueltigBis = aValue; }

    // One of the three new codes equals the text, case ignored.
    bool MatchBeschCodeNeu(const QString &aCode) const;
    // The second or third new code is filled: no single new code carries the substitution.
    bool Rk7Error() const { return !fBeschEdvCodeNeu2.isEmpty() || !fBeschEdvCodeNeu3.isEmpty(); }
    // Long designation 1 of the root's coating with the code; empty when none.
    QString BeschNameAlt() const;
    QString BeschNameNeu1() const;
    QString BeschNameNeu2() const;
    QString BeschNameNeu3() const;

    void ClearData(bool InitData) override;
    // "AKT" (always), "CA", "CN1", "CN2", "CN3", "GB", "BEM".
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString fBeschEdvCodeNeu1;
    QString fBeschEdvCodeNeu2;
    QString fBeschEdvCodeNeu3;
    QString fBeschEdvCodeAlt;
    TVsk6CodeSubstAction fAktion = csaCodeErsetzen;
    QString fBemerkung;
    TDateTime fGueltigBis = kCodeSubstGueltigBisDefault;
};

class Tvsk6DataCodeSubstFarbe : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataCodeSubstFarbe, TCustomVskxObject)
    VSKX_XML_TAGNAME("COSUBF")
public:
    explicit Tvsk6DataCodeSubstFarbe(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const QString &FarbeEdvCodeNeu() const { return fFarbeEdvCodeNeu; }
    void SetFarbeEdvCodeNeu(const QString &aValue) { fFarbeEdvCodeNeu = aValue; }
    const QString &FarbeEdvCodeAlt() const { return fFarbeEdvCodeAlt; }
    void SetFarbeEdvCodeAlt(const QString &aValue) { fFarbeEdvCodeAlt = aValue; }
    TVsk6CodeSubstAction Aktion() const { return fAktion; }
    void SetAktion(TVsk6CodeSubstAction aValue) { fAktion = aValue; }
    const QString &Bemerkung() const { return fBemerkung; }
    void SetBemerkung(const QString &aValue) { fBemerkung = aValue; }
    // Designation 1 of the catalogue's tint with the old or new code (empty when none).
    QString FarbeNameAlt() const;
    QString FarbeNameNeu() const;
    // Tint names cannot be written: both raise "Funktion nicht vollständig implementiert".
    void SetFarbeNameAlt(const QString &aValue);
    void SetFarbeNameNeu(const QString &aValue);

    void ClearData(bool InitData) override;
    // "AKT" (always), "CA", "CN", "BEM".
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString fFarbeEdvCodeNeu;
    QString fFarbeEdvCodeAlt;
    TVsk6CodeSubstAction fAktion = csaCodeErsetzen;
    QString fBemerkung;
};

class Tvsk6DataCodeSubstGlasList : public TVskxObjectList<Tvsk6DataCodeSubstGlas> {
    JX_CLASS(Tvsk6DataCodeSubstGlasList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("COSUBGL")
public:
    explicit Tvsk6DataCodeSubstGlasList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataCodeSubstGlas *AddCodeSubstGlas() { return AddNew(); }
    Tvsk6DataCodeSubstGlas *CodeSubstGlasObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int CodeSubstGlasIndexByObject(const Tvsk6DataCodeSubstGlas *aObject) const { return FastIndexOf(aObject); }
    // Emptied, then the old code of every item with the action, in list order.
    void AllOldCodesToStrings(QStringList &aStrings, TVsk6CodeSubstAction aAction) const;
    // The new code of the first item whose old code equals the text (case
    // ignored), whatever its action; empty when none.
    QString GetCodeSubst(const QString &aOldEdv) const;
    // The items whose new code equals the text (case ignored); all items.
    std::vector<Tvsk6DataCodeSubstGlas *> AsArray(const QString &aGlasCodeNeu) const;
    std::vector<Tvsk6DataCodeSubstGlas *> AsArray() const;
};

class Tvsk6DataCodeSubstBeschList : public TVskxObjectList<Tvsk6DataCodeSubstBesch> {
    JX_CLASS(Tvsk6DataCodeSubstBeschList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("COSUBBL")
public:
    explicit Tvsk6DataCodeSubstBeschList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataCodeSubstBesch *AddCodeSubstBesch() { return AddNew(); }
    Tvsk6DataCodeSubstBesch *CodeSubstBeschObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int CodeSubstBeschIndexByObject(const Tvsk6DataCodeSubstBesch *aObject) const { return FastIndexOf(aObject); }
    void AllOldCodesToStrings(QStringList &aStrings, TVsk6CodeSubstAction aAction) const;
    // The first new code of the first item with the old code.
    QString GetCodeSubst(const QString &aOldEdv) const;
    // The first item with the old code (case ignored); nullptr when none.
    Tvsk6DataCodeSubstBesch *CodeSubstBeschObjectByEdv(const QString &aOldEdv) const;
    // The items one of whose new codes equals the text; all items.
    std::vector<Tvsk6DataCodeSubstBesch *> AsArray(const QString &aBeschCodeNeu) const;
    std::vector<Tvsk6DataCodeSubstBesch *> AsArray() const;
};

class Tvsk6DataCodeSubstFarbeList : public TVskxObjectList<Tvsk6DataCodeSubstFarbe> {
    JX_CLASS(Tvsk6DataCodeSubstFarbeList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("COSUBFL")
public:
    explicit Tvsk6DataCodeSubstFarbeList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataCodeSubstFarbe *AddCodeSubstFarbe() { return AddNew(); }
    Tvsk6DataCodeSubstFarbe *CodeSubstFarbeObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int CodeSubstFarbeIndexByObject(const Tvsk6DataCodeSubstFarbe *aObject) const { return FastIndexOf(aObject); }
    void AllOldCodesToStrings(QStringList &aStrings, TVsk6CodeSubstAction aAction) const;
    QString GetCodeSubst(const QString &aOldEdv) const;
    // All items, in list order.
    std::vector<Tvsk6DataCodeSubstFarbe *> AsArray() const;
};
