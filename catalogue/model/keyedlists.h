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

// The base of the collections: their element names are set by the owner
// after creation; reading or writing without them raises.
class TVskxKeyedCollection : public TCustomVskxObject {
    JX_CLASS(TVskxKeyedCollection, TCustomVskxObject)
public:
    void SetXmlTagname(const QString &aTagname) { fXmlTagname = aTagname; }
    // Raises "fXmlTagname nicht gesetzt. Parent:" + the parent's class name when unset.
    QString XmlTagname() const override;

protected:
    explicit TVskxKeyedCollection(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}
    void SetXmlSubTagName(const QString &aTagname) { FXmlSubTagName = aTagname; }
    // The member element name; raises "FXmlSubTagName nicht gesetzt. Parent:" + the parent's class name when unset.
    const QString &XmlSubTagName() const;
    // At a member element (case ignored): aAdd with its text unless empty; True.
    template <class Add> bool ReadMember(TVskxXmlReader &aReader, const QString &aElement, Add aAdd) {
        if (!SameTextAscii(aElement, XmlSubTagName())) return false;
        QString text;
        if (aReader.ReadText(text)) aAdd(text);
        return true;
    }

private:
    QString fXmlTagname;
    QString FXmlSubTagName;
};

// A set of strings compared with regard to case, listed in the order they were added.
class Tvsk6DataStringDictionary : public TVskxKeyedCollection {
    JX_CLASS(Tvsk6DataStringDictionary, TVskxKeyedCollection)
public:
    explicit Tvsk6DataStringDictionary(const TVskxCreate &aCreate) : TVskxKeyedCollection(aCreate) {}
    using TVskxKeyedCollection::SetXmlSubTagName;

    int Count() const { return int(fOrder.size()); }
    void Clear();
    // Adding a present member changes nothing.
    void Add(const QString &aValue);
    void AddStrings(const QStringList &aStrings);
    void SetStrings(const QStringList &aStrings);
    bool Exists(const QString &aValue) const { return fDict.contains(aValue); }
    void Delete(const QString &aValue);
    QStringList ToStringArray() const { return fOrder; }
    // The members sorted without regard to case; joined by the separator.
    QStringList ToSortedStringArray() const;
    QString AsString(const QString &aSeparator) const;

    void ClearData(bool InitData) override;
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    QSet<QString> fDict;
    QStringList fOrder;
};

// A list of integer ids (duplicates and order kept); the member element is "ID".
class Tvsk6DataIdList : public TVskxKeyedCollection {
    JX_CLASS(Tvsk6DataIdList, TVskxKeyedCollection)
public:
    explicit Tvsk6DataIdList(const TVskxCreate &aCreate);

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
};

// A set of numbers, equal when exactly equal, listed in ascending order.
class Tvsk6DataFloatValueDictionary : public TVskxKeyedCollection {
    JX_CLASS(Tvsk6DataFloatValueDictionary, TVskxKeyedCollection)
public:
    explicit Tvsk6DataFloatValueDictionary(const TVskxCreate &aCreate) : TVskxKeyedCollection(aCreate) {}
    using TVskxKeyedCollection::SetXmlSubTagName;

    int Count() const { return int(fDict.size()); }
    void Clear() { fDict.clear(); }
    // A value that is no number is not added.
    void Add(double aValue);
    void AddValues(const QList<double> &aValues);
    void SetValues(const QList<double> &aValueArray);
    // Each text read leniently ("," or "."; 0 for no number), then the set replaced by those numbers.
    void SetValues(const QStringList &aValueArray);
    void Delete(double aValue) { fDict.erase(aValue); }
    bool Exists(double aValue) const { return fDict.count(aValue) > 0; }
    QList<double> ToDoubleArray() const;
    // 15 significant digits, decimal comma.
    QStringList ToStringArray() const;
    // Those texts joined by the separator.
    QString AsString(const QString &aSeparator) const;

    void ClearData(bool InitData) override;
    // Every value, 0 included, ascending.
    void WriteXmlData(TVskxXmlWriter &aWriter) const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

private:
    std::set<double> fDict;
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
    // The number 1..10 whose name (or name with language) equals the text,
    // case ignored; 0 when none.
    int BezeichungsIdFromName(const QString &aName) const;
    bool BezeichungsnameExists(const QString &aName) const { return BezeichungsIdFromName(aName) > 0; }
    // 0 for an empty language; the first number with the language (case
    // ignored); else, when asked, the first number without language gets it.
    int BezeichungsIdFromSprache(const QString &aSprache, bool aNeuIfNotExists);
    int BezeichungsIdFromNameSprache(const QString &aNameSprache) const;
    // Element-wise conversions in array order.
    QList<int> BezeichungsIdsFromNames(const QStringList &aNames) const;
    QStringList BezeichungsNamesFromIds(const QList<int> &aIds) const;
    QList<int> BezeichungsIdsFromNameSprache(const QStringList &aNames) const;
    QStringList BezeichungsNameSpracheFromIds(const QList<int> &aIds) const;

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
