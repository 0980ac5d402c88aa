#pragma once
// Price assignment (with the program-wide price mode), print settings of the
// three print versions, and the number preset of the price-list items. Each is
// stored as "name=value" lines: the first two in "ini.dat", the preset in
// "evskpreset.dat".

#include "designer/fieldkinds.h"

#include "catalogue/types/enums.h"

#include <QString>

#include <array>

class TStringList;
class TVsk6DesignerBaseObject;

class Tvsk6DesignerPresetObject {
public:
    bool DurchmesserreihenfolgeGrossNachKlein() const { return fDurchmesserreihenfolgeGrossNachKlein; }
    void SetDurchmesserreihenfolgeGrossNachKlein(bool value) { fDurchmesserreihenfolgeGrossNachKlein = value; }
    bool KommaSeparatorKommaStattPunkt() const { return fKommaSeparatorKommaStattPunkt; }
    void SetKommaSeparatorKommaStattPunkt(bool value) { fKommaSeparatorKommaStattPunkt = value; }
    int Nachkommastellen() const { return fNachkommastellen; }
    void SetNachkommastellen(int value) { fNachkommastellen = value; }
    int NachkommastellenAbbeZahl() const { return fNachkommastellenAbbeZahl; }
    void SetNachkommastellenAbbeZahl(int value) { fNachkommastellenAbbeZahl = value; }
    int NachkommastellenDichte() const { return fNachkommastellenDichte; }
    void SetNachkommastellenDichte(int value) { fNachkommastellenDichte = value; }
    int NachkommastellenBrechungsindex() const { return fNachkommastellenBrechungsindex; }
    void SetNachkommastellenBrechungsindex(int value) { fNachkommastellenBrechungsindex = value; }
    bool PlusCylZeigen() const { return fPlusCylZeigen; }
    void SetPlusCylZeigen(bool value) { fPlusCylZeigen = value; }

    // Absent keys give: no comma, ascending diameters, 2 decimals each and
    // plus cylinder shown.
    void LoadFromIniStrings(const TStringList &aStrings);
    void SaveToIniStrings(TStringList &aStrings) const;
    // The number text with the decimal separator of the preset.
    QString UpdateKommaseparator(const QString &aText) const;

private:
    bool fDurchmesserreihenfolgeGrossNachKlein = false;
    bool fKommaSeparatorKommaStattPunkt = false;
    int fNachkommastellen = 2;
    int fNachkommastellenAbbeZahl = 2;
    int fNachkommastellenDichte = 2;
    int fNachkommastellenBrechungsindex = 2;
    bool fPlusCylZeigen = false;
};

class Tvsk6DesiPreiszuordnung {
public:
    static constexpr int kPreisfeldMax = 5;
    // The designer prices that carry an assignment: dpEK .. dpKalkVK.
    static constexpr int kZugeordneteDesiPreise = dpKalkVK + 1;

    Tvsk6DesiPreiszuordnung();

    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { fRootObject = value; }

    Tvsk6DesiPreis AktiverDesiPreis() const { return fAktiverDesiPreis; }
    // The recommended and calculated levels 90, 105 and 115 become dpVk or
    // dpKalkVK, and field 1 takes the level's price kinds.
    void SetAktiverDesiPreis(Tvsk6DesiPreis Value);

    static bool IsValidPreisfeld(int aIndex) { return aIndex >= 1 && aIndex <= kPreisfeldMax; }
    // pftNichtGefuellt for a field outside 1..5 or a price beyond dpKalkVK.
    Tvsk6PreisFeldTyp GetPreisfeld(int aIndex, Tvsk6DesiPreis aDesiPreis) const;
    Tvsk6PreisFeldTyp Preisfeld(int aIndex, Tvsk6DesiPreis aDesiPreis) const { return GetPreisfeld(aIndex, aDesiPreis); }
    // Ignored for a field outside 1..5 or a price beyond dpKalkVK.
    void SetPreisfeld(int aIndex, Tvsk6DesiPreis aDesiPreis, Tvsk6PreisFeldTyp Value);
    QString GetPreisfeldName(int aIndex) const;
    QString PreisfeldName(int aIndex) const { return GetPreisfeldName(aIndex); }
    void SetPreisfeldName(int aIndex, const QString &Value);

    Tvsk6PreisFeldTyp PreisfeldFromAktivemPreis(int aIndex) const;
    // The last field (1..5) with that name, case ignored; 0 when none.
    int PreisfeldIndexFromPreisfeldName(const QString &aPreisfeldname) const;
    Tvsk6PreisFeldTyp PreisfeldFromAktivemPreis(const QString &aPreisfeldname) const;
    // The first price designation of the catalogue with the field's kind for
    // the active price; 0 without a root.
    int PreisbezeichnungsIdFromAktivemPreis(int aIndex) const;
    int PreisbezeichnungsIdFromAktivemPreis(const QString &aPreisfeldname) const;
    // The leading fields with a name.
    int PreisfeldCount() const;
    void PreisfeldnamenToStrings(TStringList &aStrings) const;

    void LoadFromIniStrings(const TStringList &aStrings);
    void SaveToIniStrings(TStringList &aStrings) const;

private:
    static bool IsAssignedPrice(Tvsk6DesiPreis aDesiPreis) { return aDesiPreis <= dpKalkVK; }

    TVsk6DesignerBaseObject *fRootObject = nullptr;
    Tvsk6DesiPreis fAktiverDesiPreis = dpKalkVK;
    std::array<std::array<Tvsk6PreisFeldTyp, kZugeordneteDesiPreise>, kPreisfeldMax> fPreisfeld{};
    std::array<QString, kPreisfeldMax> fPreisfeldName;
};

class Tvsk6DesiDruckeinstellungen {
public:
    static constexpr int kVersionMax = 3;

    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { fRootObject = value; }

    // Every accessor raises the index-range error for a version outside 1..3.
    bool GetSchnittmarkenImVordergrund(int aVersion) const;
    void SetSchnittmarkenImVordergrund(int aVersion, bool Value);
    double GetLaengeSchnittmarke(int aVersion) const;
    void SetLaengeSchnittmarke(int aVersion, double Value);
    double GetAbstandSchnittmarkeZumBeschnitt(int aVersion) const;
    void SetAbstandSchnittmarkeZumBeschnitt(int aVersion, double Value);
    double GetDurchmesserAnlegekreuz(int aVersion) const;
    void SetDurchmesserAnlegekreuz(int aVersion, double Value);
    double GetFarbflaechenUeberhang(int aVersion) const;
    void SetFarbflaechenUeberhang(int aVersion, double Value);
    bool GetFarbflaechenUeberhangDurchVergroessern(int aVersion) const;
    void SetFarbflaechenUeberhangDurchVergroessern(int aVersion, bool Value);
    double GetAbstandAnlegekreuz(int aVersion) const;
    void SetAbstandAnlegekreuz(int aVersion, double Value);

    // The key suffix of a print version: empty for 1, else the number.
    static QString VersionSuffix(int aVersion);

    void LoadFromIniStrings(const TStringList &aStrings);
    void SaveToIniStrings(TStringList &aStrings) const;

private:
    template <class T>
    using PerVersion = std::array<T, kVersionMax>;
    // Calls aVisit(key without suffix, value) for the seven values of a
    // version (index 0..2), in the stored order.
    template <class Self, class Visit>
    static void VisitVersion(Self &aSelf, int aIndex, Visit aVisit);

    PerVersion<bool> fSchnittmarkenImVordergrund{};
    PerVersion<double> fLaengeSchnittmarke{};
    PerVersion<double> fAbstandSchnittmarkeZumBeschnitt{};
    PerVersion<double> fDurchmesserAnlegekreuz{};
    PerVersion<double> fFarbflaechenUeberhang{};
    PerVersion<bool> fFarbflaechenUeberhangDurchVergroessern{};
    PerVersion<double> fAbstandAnlegekreuz{};
    TVsk6DesignerBaseObject *fRootObject = nullptr;
};
