#pragma once
// Small collections that travel with their owner in the catalogue XML (sets
// of codes, lists of ids, sets of numbers; their element names are set by the
// owner), and two small objects of the root: the designation presets and the
// XFDF file names.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/bezeichnung.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <set>

// The element names of a collection, set by its owner after creation.
class TVskxCollectionNames {
public:
    void SetXmlTagname(const QString &aTagname) { fXmlTagname = aTagname; }
    void SetXmlSubTagName(const QString &aTagname) { FXmlSubTagName = aTagname; }
    // Raise "... nicht gesetzt. Parent:" + the parent's class name when empty.
    const QString &XmlTagname(const TVskxNode &aOwner, const char *aClass) const;
    const QString &XmlSubTagName(const TVskxNode &aOwner, const char *aClass) const;
    // The member element name without check (empty when unset).
    const QString &SubTagName() const { return FXmlSubTagName; }

private:
    QString fXmlTagname;
    QString FXmlSubTagName;
};

// A set of strings compared with regard to case, listed in the order they were added.
class Tvsk6DataStringDictionary : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataStringDictionary, TCustomVskxObject)
public:
    explicit Tvsk6DataStringDictionary(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    void SetXmlTagname(const QString &aTagname) { fNames.SetXmlTagname(aTagname); }
    void SetXmlSubTagName(const QString &aTagname) { fNames.SetXmlSubTagName(aTagname); }
    QString XmlTagname() const override;

    int Count() const { return int(fOrder.size()); }
    void Clear();
    // Adding a present member changes nothing.
    void Add(const QString &aValue);
    void AddStrings(const QStringList &aStrings);
    void SetStrings(const QStringList &aStrings);
    bool Exists(const QString &aValue) const { return fDict.contains(aValue); }
    void Delete(const QString &aValue);
    QStringList ToStringArray() const { return fOrder; }

    void ClearData(bool InitData) override;
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    QSet<QString> fDict;
    QStringList fOrder;
    TVskxCollectionNames fNames;
};

// A list of integer ids (duplicates and order kept); the member element is "ID".
class Tvsk6DataIdList : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataIdList, TCustomVskxObject)
public:
    explicit Tvsk6DataIdList(const TVskxCreate &aCreate);

    void SetXmlTagname(const QString &aTagname) { fNames.SetXmlTagname(aTagname); }
    QString XmlTagname() const override;

    int Count() const { return int(fIds.size()); }
    QList<int> &IdList() { return fIds; }
    const QList<int> &IdList() const { return fIds; }
    QList<int> AsArray() const { return fIds; }
    void SetAsArray(const QList<int> &aIds) { fIds = aIds; }

    void ClearData(bool InitData) override;
    // Ids of 0 are not written.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    QList<int> fIds;
    TVskxCollectionNames fNames;
};

// A set of numbers, equal when exactly equal, listed in ascending order.
class Tvsk6DataFloatValueDictionary : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataFloatValueDictionary, TCustomVskxObject)
public:
    explicit Tvsk6DataFloatValueDictionary(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    void SetXmlTagname(const QString &aTagname) { fNames.SetXmlTagname(aTagname); }
    void SetXmlSubTagName(const QString &aTagname) { fNames.SetXmlSubTagName(aTagname); }
    QString XmlTagname() const override;

    int Count() const { return int(fDict.size()); }
    void Clear() { fDict.clear(); }
    // A value that is no number is not added.
    void Add(double aValue);
    void AddValues(const QList<double> &aValues);
    void SetValues(const QList<double> &aValueArray);
    void Delete(double aValue) { fDict.erase(aValue); }
    bool Exists(double aValue) const { return fDict.count(aValue) > 0; }
    QList<double> ToDoubleArray() const;
    // 15 significant digits, decimal comma.
    QStringList ToStringArray() const;

    void ClearData(bool InitData) override;
    // Every value, 0 included, ascending.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    std::set<double> fDict;
    TVskxCollectionNames fNames;
};

// A preset name and a language per designation number 1..10.
class Tvsk6DataBezeichnungsvorgaben : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataBezeichnungsvorgaben, TCustomVskxObject)
    VSKX_XML_TAGNAME("BezVorg")
public:
    explicit Tvsk6DataBezeichnungsvorgaben(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // Empty outside 1..10.
    QString GetBezeichnungsname(int aIndex) const;
    QString GetSprache(int aIndex) const;
    // Ignored outside 1..10.
    void SetBezeichnungsname(int aIndex, const QString &Value);
    void SetSprache(int aIndex, const QString &Value);
    // The name, " (", the language, ")".
    QString BezeichnungsnameSprache(int aIndex) const;
    // The ten texts of BezeichnungsnameSprache, in number order.
    void BezeichnungsnameSpracheToStrings(QStringList &aStrings) const;

    // Names "Bezeichnung 1" .. "Bezeichnung 10", languages empty.
    void ClearData(bool InitData) override;
    // BEZ01, LANG01, ..., BEZ10, LANG10, each left out when empty.
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    template <int N> friend struct TBezVorgFields;
    TBezeichnungData fBezeichnungsName;
    TBezeichnungData fSprache;
};

// The PDF form and the XFDF field-data file that belong to the catalogue.
class Tvsk6DataXFDF : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataXFDF, TCustomVskxObject)
    VSKX_XML_TAGNAME("XFDF")
public:
    explicit Tvsk6DataXFDF(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const QString &PdfFilename() const { return fPdfFilename; }
    void SetPdfFilename(const QString &aValue) { fPdfFilename = aValue; }
    const QString &XfdfFilename() const { return fXfdfFilename; }
    void SetXfdfFilename(const QString &aValue) { fXfdfFilename = aValue; }

    void ClearData(bool InitData) override;
    // "PDFFN", "XFDFFN", each left out when empty.
    const TVskxFieldTable &XmlFields() const override;

private:
    QString fPdfFilename;
    QString fXfdfFilename;
};
