/*
 * Gives the tests small objects that clear, store and nest their data through the same bases as
 * the catalogue. A row covers the single value forms, and an owner holds a row, a list of rows and
 * a set of codes as parts, so that clearing and XML can be followed down a tree. Each field table
 * starts with the fields of its base and names the members that are written and read. NewObject
 * and NewList create such objects under a root, and TestClock fixes the time for as long as it
 * lives.
 */
#pragma once
// Small catalogue classes built on the bases the way every catalogue class is,
// for the tests of the bases.

#include "catalogue/model/dataobject.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/protokoll.h"
#include "catalogue/model/services.h"
#include "catalogue/model/vskxobject.h"

#include "support/testutil.h"

#include <QStringList>

// A row of every value form.
class TTestRow : public TCustomVskxObject {
    JX_CLASS(TTestRow, TCustomVskxObject)
    VSKX_XML_TAGNAME("TR")
public:
    explicit TTestRow(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    // The base clears its own fields first, then the row resets its own. Error is left out on
    // purpose of the table and of this method, so a text set by a test stays over a clear.
    void ClearData(bool InitData) override {
        TCustomVskxObject::ClearData(InitData);
        Name.clear();
        Num = 7; // a default that differs from 0
        Val = 0;
        Active = false;
        Day = 0;
        Big = 0;
    }
    // The table is built once, on the first call, and shared by all rows. It refers to members and
    // not to one object, which is what makes the sharing possible.
    const TVskxFieldTable &XmlFields() const override {
        static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                           {
                                               VskxText<&TTestRow::Name>("NAME", true),
                                               VskxInt<&TTestRow::Num>("NUM"),
                                               VskxFloat<&TTestRow::Val>("VAL", true),
                                               VskxBool<&TTestRow::Active>("ACT", TVskxBoolForm::Word),
                                               VskxDate<&TTestRow::Day>("DAY", TVskxDateForm::DateOnly),
                                               VskxInt<&TTestRow::Big>("BIG", true),
                                           });
        return table;
    }
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override {
        // An empty Error adds no line, so a row without a fault leaves the list as it was.
        if (!Error.isEmpty()) aErrorInfo.append(Error);
    }

    QString Name;
    int Num = 0;
    double Val = 0;
    bool Active = false;
    TDateTime Day = 0;
    qint64 Big = 0;
    QString Error; // not stored
};

// The same row under an element name of its own.
class TTestDerivedRow : public TTestRow {
    JX_CLASS(TTestDerivedRow, TTestRow)
    VSKX_XML_TAGNAME("TRD")
public:
    using TTestRow::TTestRow;
};

// Has no fields of its own; it serves where a test needs an object that is not a row.
class TTestOther : public TCustomVskxObject {
    JX_CLASS(TTestOther, TCustomVskxObject)
    VSKX_XML_TAGNAME("OTH")
public:
    explicit TTestOther(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}
};

class TTestRowList : public TVskxObjectList<TTestRow> {
    // The class named as parent here is TCustomVskxObjectList, not the template that stands
    // between the two in C++.
    JX_CLASS(TTestRowList, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("TRL")
public:
    explicit TTestRowList(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}
};

// An object with parts: a sub-object, a sub-list that ClearData(False) keeps
// (as some catalogue classes keep lists), and a set of codes.
class TTestOwner : public TCustomVskxObject {
    JX_CLASS(TTestOwner, TCustomVskxObject)
    VSKX_XML_TAGNAME("OWN")
public:
    // The parts are made here and stay for the owner's whole life; clearing empties them but does
    // not replace them, so references from Row, Rows and Codes remain valid.
    explicit TTestOwner(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
        fRow = NewPart<TTestRow>(true);
        fRows = NewList<TTestRowList>();
        fCodes = NewPart<Tvsk6DataStringDictionary>(true);
        // The code set is a general class without a fixed element name here, so it gets one. It
        // must be the same as in the field table below, "CODES".
        fCodes->SetXmlTagname(QStringLiteral("CODES"));
        fCodes->SetXmlSubTagName(QStringLiteral("C"));
    }
    // InitData is passed on to the parts. With false the title, the row and the codes are emptied
    // while the list keeps its rows; with true all four are cleared.
    void ClearData(bool InitData) override {
        TCustomVskxObject::ClearData(InitData);
        Title.clear();
        fRow->ClearData(InitData);
        fCodes->ClearData(InitData);
        if (InitData) fRows->ClearData(InitData); // kept otherwise
    }
    const TVskxFieldTable &XmlFields() const override {
        static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                           {
                                               VskxText<&TTestOwner::Title>("TITLE", true),
                                               VskxChild<&TTestOwner::fRow>("TR"),
                                               VskxChild<&TTestOwner::fRows>("TRL"),
                                               VskxChild<&TTestOwner::fCodes>("CODES"),
                                           });
        return table;
    }
    void FillErrorInfoToStrings(QStringList &aErrorInfo) const override {
        if (!Error.isEmpty()) aErrorInfo.append(Error);
    }

    TTestRow &Row() const { return *fRow; }
    TTestRowList &Rows() const { return *fRows; }
    Tvsk6DataStringDictionary &Codes() const { return *fCodes; }

    QString Title;
    QString Error;

private:
    std::unique_ptr<TTestRow> fRow;
    std::unique_ptr<TTestRowList> fRows;
    std::unique_ptr<Tvsk6DataStringDictionary> fCodes;
};

// A fixed clock for the edit dates: 15.01.2024 12:30:45.
inline TDateTime TestNow() { return EncodeDate(2024, 1, 15) + EncodeTime(12, 30, 45, 0); }

// The clock must be declared before the scope that refers to it: it is then built first and
// destroyed last.
struct TestClock {
    TVskxFixedClock clock{TestNow()};
    TVskxClockScope scope{clock};
};

// The root is passed for both of the first two arguments. With nullptr the object belongs to no
// catalogue.
template <class T> std::unique_ptr<T> NewObject(Tvsk6Dataobject *aRoot, bool aWithId = true) {
    return TCustomVskxObject::Create<T>(aRoot, aRoot, aWithId);
}

template <class T> std::unique_ptr<T> NewList(Tvsk6Dataobject *aRoot) {
    return TCustomVskxObjectList::Create<T>(aRoot, aRoot);
}

// Turns every byte into exactly one character, so no difference is lost and a failed comparison
// prints as text.
inline QString Latin1(const QByteArray &aBytes) { return QString::fromLatin1(aBytes); }
