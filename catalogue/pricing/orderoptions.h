#pragma once
// The SF6 side of the order options: the four ordering channels of one lens
// or coating (Tvsk6DataOrderOptionsSf6, an option in at most one of them),
// the old per-option value ranges still read from older files, the
// catalogue-wide option names (free-field titles, the manufacturer's long and
// short name of every option kind, names that differ per product), and the
// per-option assignment lists that collect the products using each option.
// Including it gives every order-option part of a lens or coating: the RK7
// assignment, the range assignment and the view over the three.

#include "catalogue/model/vskxobject.h"
#include "catalogue/pricing/orderoptionassignment.h"
#include "catalogue/pricing/orderoptionranges.h"

#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/orderoptionfields.h"

#include <array>
#include <vector>

class Tvsk6DataOrderOptionsNames;
class Tvsk6DataOrderOptionsSf6;

// The old value range of every option kind of one product ("OORA"). Written
// never; read from older files and turned into shared ranges after a load.
class Tvsk6DataOrderOptionsRangeSf6Deprecated : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataOrderOptionsRangeSf6Deprecated, TCustomVskxObject)
    VSKX_XML_TAGNAME("OORA")
public:
    explicit Tvsk6DataOrderOptionsRangeSf6Deprecated(const TVskxCreate &aCreate);

    // By option kind; a value outside the enumeration raises the case error.
    bool GetUseRange(TvskxOrderOptionsFeldTypEnum aTyp) const { return Range(aTyp).UseRange; }
    void SetUseRange(TvskxOrderOptionsFeldTypEnum aTyp, bool aValue) { Range(aTyp).UseRange = aValue; }
    double GetMinValue(TvskxOrderOptionsFeldTypEnum aTyp) const { return Range(aTyp).MinValue; }
    void SetMinValue(TvskxOrderOptionsFeldTypEnum aTyp, double aValue) { Range(aTyp).MinValue = aValue; }
    double GetMaxValue(TvskxOrderOptionsFeldTypEnum aTyp) const { return Range(aTyp).MaxValue; }
    void SetMaxValue(TvskxOrderOptionsFeldTypEnum aTyp, double aValue) { Range(aTyp).MaxValue = aValue; }
    double GetStufeValue(TvskxOrderOptionsFeldTypEnum aTyp) const { return Range(aTyp).StufeValue; }
    void SetStufeValue(TvskxOrderOptionsFeldTypEnum aTyp, double aValue) { Range(aTyp).StufeValue = aValue; }
    // Two decimals; empty while the range is off.
    QString GetMinValueStr(TvskxOrderOptionsFeldTypEnum aTyp) const;
    QString GetMaxValueStr(TvskxOrderOptionsFeldTypEnum aTyp) const;
    QString GetStufeValueStr(TvskxOrderOptionsFeldTypEnum aTyp) const;
    // Read leniently; the range flag is not touched.
    void SetMinValueStr(TvskxOrderOptionsFeldTypEnum aTyp, const QString &aValue);
    void SetMaxValueStr(TvskxOrderOptionsFeldTypEnum aTyp, const QString &aValue);
    void SetStufeValueStr(TvskxOrderOptionsFeldTypEnum aTyp, const QString &aValue);
    // True when some option kind has its range on.
    bool AnyRangeUsed() const;
    // The values of a field's range: minimum, then by steps up to the maximum
    // (the maximum alone for step 0); empty when the range is not in use.
    void FillRangeToDoubleArray(TvskxOrderOptionsFeldTypEnum aIndex, QList<double> &aArray) const;
    // Emptied, then those values with aDecimals decimals.
    void FillRangeToStrings(TvskxOrderOptionsFeldTypEnum aIndex, QStringList &aStrings, int aDecimals) const;
    // Use flag, minimum, maximum and step of the field taken from aSource
    // (nothing when the field is not among the owning options' used ones).
    void AssignValues(const Tvsk6DataOrderOptionsRangeSf6Deprecated *aSource, TvskxOrderOptionsFeldTypEnum aIndex);
    void AssignValues(const Tvsk6DataOrderOptionsRangeSf6Deprecated *aSource,
                      const QList<TvskxOrderOptionsFeldTypEnum> &aIndexArray, bool aClearData);
    Tvsk6DataOrderOptionsSf6 *ParentOrderOptionsSf6() const { return fParentOrderOptionsSf6; }

    // Every range off, every value 0.
    void ClearData(bool InitData) override;
    // For every kind with its range on, ascending: "URANG", "MINV", "MAXV",
    // "STUV", each followed by the kind's SF6 index.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    struct TRange {
        bool UseRange = false;
        double MinValue = 0;
        double MaxValue = 0;
        double StufeValue = 0;
    };
    TRange &Range(TvskxOrderOptionsFeldTypEnum aTyp);
    const TRange &Range(TvskxOrderOptionsFeldTypEnum aTyp) const;
    QString ValueStr(TvskxOrderOptionsFeldTypEnum aTyp, double aValue) const;

    std::array<TRange, kOrderOptionsFeldTypCount> fRanges{};
    Tvsk6DataOrderOptionsSf6 *fParentOrderOptionsSf6 = nullptr;
};

// The four ordering channels of one lens or coating ("OROP"). Every writer
// keeps an option kind in at most one channel.
class Tvsk6DataOrderOptionsSf6 : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataOrderOptionsSf6, TCustomVskxObject)
    VSKX_XML_TAGNAME("OROP")
public:
    explicit Tvsk6DataOrderOptionsSf6(const TVskxCreate &aCreate);

    const TvskxOrderOptionsFeldTypSet &OptionsTelFaxMuss() const { return fOptions[oopTelFaxMuss]; }
    const TvskxOrderOptionsFeldTypSet &OptionsTelFaxDFUEMuss() const { return fOptions[oopTelFaxDFUEMuss]; }
    const TvskxOrderOptionsFeldTypSet &OptionsDFUEMuss() const { return fOptions[oopDFUEMuss]; }
    const TvskxOrderOptionsFeldTypSet &OptionsTelFaxDFUEKann() const { return fOptions[oopTelFaxDFUEKann]; }
    // Each stores the set and takes its members out of the other three.
    void SetOptionsTelFaxMuss(const TvskxOrderOptionsFeldTypSet &aValue) { SetOptions(oopTelFaxMuss, aValue); }
    void SetOptionsTelFaxDFUEMuss(const TvskxOrderOptionsFeldTypSet &aValue) { SetOptions(oopTelFaxDFUEMuss, aValue); }
    void SetOptionsDFUEMuss(const TvskxOrderOptionsFeldTypSet &aValue) { SetOptions(oopDFUEMuss, aValue); }
    void SetOptionsTelFaxDFUEKann(const TvskxOrderOptionsFeldTypSet &aValue) { SetOptions(oopTelFaxDFUEKann, aValue); }
    // The three mandatory channels together; all four together.
    TvskxOrderOptionsFeldTypSet OptionsMuss() const;
    TvskxOrderOptionsFeldTypSet OptionsVerwendet() const;

    // The channels as text (lines ended by CR LF) or as lines, through the catalogue's names.
    QString OptionsTelFaxMussStr() const;
    QString OptionsTelFaxDFUEMussStr() const;
    QString OptionsDFUEMussStr() const;
    QString OptionsTelFaxDFUEKannStr() const;
    void OptionsTelFaxMussToStrings(QStringList &aStrings) const;
    void OptionsTelFaxDFUEMussToStrings(QStringList &aStrings) const;
    void OptionsDFUEMussToStrings(QStringList &aStrings) const;
    void OptionsTelFaxDFUEKannToStrings(QStringList &aStrings) const;

    Tvsk6DataOrderOptionsRangeSf6Deprecated &OrderOptionsRangeDeprecated() const {
        return *fOrderOptionsRangeSf6Deprecated;
    }
    // The root's names; raises without root.
    Tvsk6DataOrderOptionsNames &OrderOptionsNames() const;

    // The channel of the option (the first set holding it, in channel order), oopNone for none.
    TvskxOrderOptionsSf6PrioEnum GetOrderOptionPrio(TvskxOrderOptionsFeldTypEnum aOrderOption) const;
    // Takes the option out of every channel, then into the channel of the value
    // (oopNone: out only); a value outside the channels raises the case error.
    void SetOrderOptionPrio(TvskxOrderOptionsFeldTypEnum aOrderOption, TvskxOrderOptionsSf6PrioEnum Value);
    void RemoveOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption);

    // The four sets emptied, the old ranges cleared.
    void ClearData(bool InitData) override;
    // "MUTE", "KADU", "MUDU", "MUTEDU": one element per option of the
    // channel, ascending, holding its SF6 index. An element naming an unknown
    // index is ignored; "MUTEDU" leaves an option that an earlier "MUTE" put
    // into the telephone/fax channel there. "OORA" hands over to the old ranges.
    const TVskxFieldTable &XmlFields() const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    template <TvskxOrderOptionsSf6PrioEnum P> friend struct TOrderOptionsSf6Fields;
    void SetOptions(TvskxOrderOptionsSf6PrioEnum aPrio, const TvskxOrderOptionsFeldTypSet &aValue);
    // An option read from a channel element.
    void ReadOption(TvskxOrderOptionsSf6PrioEnum aPrio, const QString &aText);
    void ChannelToStrings(TvskxOrderOptionsSf6PrioEnum aPrio, QStringList &aStrings) const;
    QString ChannelStr(TvskxOrderOptionsSf6PrioEnum aPrio) const;

    // By channel; slot 0 (oopNone) stays empty.
    std::array<TvskxOrderOptionsFeldTypSet, oopTelFaxDFUEKann + 1> fOptions{};
    std::unique_ptr<Tvsk6DataOrderOptionsRangeSf6Deprecated> fOrderOptionsRangeSf6Deprecated;
};

// One product code with a designation number ("BID").
class TvskxDataCodeBezeichnungsId : public TCustomVskxObject {
    JX_CLASS(TvskxDataCodeBezeichnungsId, TCustomVskxObject)
    VSKX_XML_TAGNAME("BID")
public:
    explicit TvskxDataCodeBezeichnungsId(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const QString &Code() const { return fCode; }
    void SetCode(const QString &aValue) { fCode = aValue; }
    int BezeichnungsId() const { return fBezeichnungsId; }
    void SetBezeichnungsId(int aValue) { fBezeichnungsId = aValue; }

    void ClearData(bool InitData) override;
    // "CO" (also when empty), "ID".
    const TVskxFieldTable &XmlFields() const override;

private:
    QString fCode;
    qint32 fBezeichnungsId = 0;
};

// Product codes with designation numbers; the owner sets the element name.
class TvskxDataCodeBezeichnungsIdList : public TVskxObjectList<TvskxDataCodeBezeichnungsId> {
    JX_CLASS(TvskxDataCodeBezeichnungsIdList, TCustomVskxObjectList)
public:
    explicit TvskxDataCodeBezeichnungsIdList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    void SetXmlTagname(const QString &aTagname) { fXmlTagname = aTagname; }
    // Raises "fXmlTagname nicht gesetzt. Parent:" + the parent's class name when unset.
    QString XmlTagname() const override;

    TvskxDataCodeBezeichnungsId *AddCodeBezeichnungsId() { return AddNew(); }
    // Raises for a number outside 1..10 or an empty code; nothing is added then.
    TvskxDataCodeBezeichnungsId *AddCodeBezeichnungsId(const QString &aCode, int aBezeichnungsId);

private:
    QString fXmlTagname;
};

// A manufacturer name of an option kind that holds for some products only ("OODN").
class TvskxDataOrderOptionsDifferingNameList;

class TvskxDataOrderOptionsDifferingName : public TCustomVskxObject {
    JX_CLASS(TvskxDataOrderOptionsDifferingName, TCustomVskxObject)
    VSKX_XML_TAGNAME("OODN")
public:
    explicit TvskxDataOrderOptionsDifferingName(const TVskxCreate &aCreate);

    int Id() const { return fId; }
    // Stores the value, then CheckId.
    void SetId(int aValue);
    // A new id (CreateNewId) when the id is 0 or below.
    void CheckId();
    // The parent list's NextFreeId; raises when the parent is no such list.
    void CreateNewId();
    QString IdStr() const { return QString::number(fId); }
    TvskxDataOrderOptionsDifferingNameList *ParentOrderOptionsDifferingNameList() const;

    TvskxOrderOptionsFeldTypEnum OrderOptionsFeldTyp() const { return fOrderOptionsFeldTyp; }
    void SetOrderOptionsFeldTyp(TvskxOrderOptionsFeldTypEnum aValue) { fOrderOptionsFeldTyp = aValue; }
    const TBezeichnungDataLangKurzSimple &Herstellerbezeichnung() const { return fHerstellerbezeichnung; }
    void SetHerstellerbezeichnung(const TBezeichnungDataLangKurzSimple &aValue) { fHerstellerbezeichnung = aValue; }
    QString GetHerstellerbezeichnung(TBezeichnungLangKurz aLangKurz) const;
    void SetHerstellerbezeichnung(TBezeichnungLangKurz aLangKurz, const QString &aValue);
    // The lens codes ("CBG") and the coating codes ("CBZ") that use this name.
    TvskxDataCodeBezeichnungsIdList &GlasZuordnung() const { return *fGlasZuordnung; }
    TvskxDataCodeBezeichnungsIdList &ZuschlagsZuordnung() const { return *fZuschlagsZuordnung; }

    // Id 0, no option kind, both texts empty; the code lists keep their entries.
    void ClearData(bool InitData) override;
    // "ID" (read as it stands), "OO", "BK", "BL" (both also when empty), "CBG", "CBZ".
    const TVskxFieldTable &XmlFields() const override;

private:
    qint32 fId = 0;
    TvskxOrderOptionsFeldTypEnum fOrderOptionsFeldTyp = ooftNichtgefuellt;
    TBezeichnungDataLangKurzSimple fHerstellerbezeichnung;
    std::unique_ptr<TvskxDataCodeBezeichnungsIdList> fGlasZuordnung;
    std::unique_ptr<TvskxDataCodeBezeichnungsIdList> fZuschlagsZuordnung;
};

using TvskxDataOrderOptionsDifferingNameSimpleList = std::vector<TvskxDataOrderOptionsDifferingName *>;

class TvskxDataOrderOptionsDifferingNameList : public TVskxObjectList<TvskxDataOrderOptionsDifferingName> {
    JX_CLASS(TvskxDataOrderOptionsDifferingNameList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("OODNLI")
public:
    explicit TvskxDataOrderOptionsDifferingNameList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    // A new name with the id NextFreeId (and the kind and texts given).
    TvskxDataOrderOptionsDifferingName *AddDifferingName();
    TvskxDataOrderOptionsDifferingName *AddDifferingName(TvskxOrderOptionsFeldTypEnum aOrderOptionsFeldTyp,
                                                         const QString &aBezeichnungLang,
                                                         const QString &aBezeichnungKurz);
    TvskxDataOrderOptionsDifferingName *AddDifferingName(TvskxOrderOptionsFeldTypEnum aOrderOptionsFeldTyp,
                                                         const TBezeichnungDataLangKurzSimple &aBezeichnung);

    TvskxDataOrderOptionsDifferingName *DifferingNameObjectByIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    int DifferingNameIndexByObject(const TvskxDataOrderOptionsDifferingName *aObject) const {
        return FastIndexOf(aObject);
    }
    // The first name whose long or short text equals aBezeichnung, case ignored.
    TvskxDataOrderOptionsDifferingName *DifferingNameObjectByName(const QString &aBezeichnung,
                                                                  TBezeichnungLangKurz aLangKurz) const;
    TvskxDataOrderOptionsDifferingName *DifferingNameObjectById(int aId) const;
    // -1 when absent.
    int DifferingNameIdByName(const QString &aBezeichnung, TBezeichnungLangKurz aLangKurz) const;
    // Emptied, an empty line first when asked, then the long or short text of every name in list order.
    void DifferingNamesToStrings(QStringList &aStrings, bool aMitLeerstring, TBezeichnungLangKurz aLangKurz) const;
    QString DifferingNamesAsString(bool aMitLeerstring, TBezeichnungLangKurz aLangKurz) const;
    // Emptied, then the names of the option kind in list order.
    void FillSimpleList(TvskxDataOrderOptionsDifferingNameSimpleList &aList,
                        TvskxOrderOptionsFeldTypEnum aOrderOptionsFeldTyp) const;

    // The largest id (negative ids ignored, 0 for none) + 1.
    int NextFreeId() const;
    void CheckIds();
};

// The catalogue's option names ("OOTI"): the titles of the free fields
// 900..949, the manufacturer's name of every option kind by designation
// number, and the names that differ per product.
class Tvsk6DataOrderOptionsNames : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataOrderOptionsNames, TCustomVskxObject)
    VSKX_XML_TAGNAME("OOTI")
public:
    explicit Tvsk6DataOrderOptionsNames(const TVskxCreate &aCreate);

    // For ooftFeld900 .. ooftFeld949; other kinds read empty and write nothing.
    QString GetTitelnameAb900(TvskxOrderOptionsFeldTypEnum aIndex) const;
    void SetTitelnameAb900(TvskxOrderOptionsFeldTypEnum aIndex, const QString &Value);
    // A number outside 1..10 reads empty and writes nothing.
    QString GetHerstellerbezeichnung(TvskxOrderOptionsFeldTypEnum aTyp, int aBezeichnungsIndex,
                                     TBezeichnungLangKurz aLangKurz) const;
    void SetHerstellerbezeichnung(TvskxOrderOptionsFeldTypEnum aTyp, int aBezeichnungsIndex,
                                  TBezeichnungLangKurz aLangKurz, const QString &Value);
    // Both texts of the number empty (a blank counts as filled); True outside 1..10.
    bool HerstellerbezeichnungIsEmpty(TvskxOrderOptionsFeldTypEnum aTyp, int aBezeichnungsIndex) const;
    bool HerstellerbezeichnungIsEmpty(TvskxOrderOptionsFeldTypEnum aTyp) const;
    TvskxDataOrderOptionsDifferingNameList &OrderOptionsDifferingNameList() const {
        return *fOrderOptionsDifferingNameList;
    }

    // The display lines of a channel set, ascending: a free field's title (none
    // without title), "010: HSA-Korrektur" for the others. The RK7-only kinds,
    // which have no SF6 line, are left out.
    void Sf6OptionsToStrings(QStringList &aStrings, const TvskxOrderOptionsFeldTypSet &aOptions) const;
    // Those lines, each ended by CR LF.
    QString Sf6OptionsToString(const TvskxOrderOptionsFeldTypSet &aOptions) const;
    // The set of the kinds whose display line is among the lines (case
    // ignored); RK7-only kinds and free fields without title are never included.
    TvskxOrderOptionsFeldTypSet StringsToOptionsSf6(const QStringList &aStrings) const;

    // Titles, names and differing names emptied.
    void ClearData(bool InitData) override;
    // "TITEL900".."TITEL949" (left out when empty); "HBKU" + index + "-" +
    // number for every non-empty short name, then "HBLA" likewise for the
    // long names; then "OODNLI".
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    static constexpr int kTitelCount = ooftFeld949 - ooftFeld900 + 1;

    std::array<QString, kTitelCount> fTitelnameAb900;
    std::array<TBezeichnungDataLangKurz, kOrderOptionsFeldTypCount> fHerstellerbezeichnung;
    std::unique_ptr<TvskxDataOrderOptionsDifferingNameList> fOrderOptionsDifferingNameList;
};

// One product that uses an option: its code, its long designation 1 and the channel.
struct Tvsk6DataOrderOptionsSf6ZuweisungRec {
    QString code;
    QString GlasZuschlagBezeichnung;
    TvskxOrderOptionsSf6PrioEnum Prio = oopNone;
    friend bool operator==(const Tvsk6DataOrderOptionsSf6ZuweisungRec &,
                           const Tvsk6DataOrderOptionsSf6ZuweisungRec &) = default;
};

// For every option kind the products that use it.
struct Tvsk6DataOrderOptionsSf6ZuweisungRecData {
    std::array<std::vector<Tvsk6DataOrderOptionsSf6ZuweisungRec>, kOrderOptionsFeldTypCount> OrderOptionZuweisungArray;

    void Clear();
    // Emptied, then for every product in order and every option kind it uses
    // a record appended to that kind's array.
    template <class List> void Fill(const List &aProducts) {
        Clear();
        for (int i = 0; i < aProducts.Count(); ++i) {
            const auto *product = aProducts.Items(i);
            const Tvsk6DataOrderOptionsSf6 &options = product->OrderOptionsSf6();
            for (TvskxOrderOptionsFeldTypEnum typ : options.OptionsVerwendet().Members())
                OrderOptionZuweisungArray[typ].push_back(
                    {product->GetEDVCode(1), product->GetBezeichnung(1, blkLang), options.GetOrderOptionPrio(typ)});
        }
    }
};
