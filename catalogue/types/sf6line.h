#pragma once
// The field forms shared by every SF6 member line: fixed columns counted from
// 1, texts padded with blanks, zero-filled and signed numbers, scaled numbers
// rounded half to even, one-column flags, "yyyymmdd" dates, enumerations by
// their stored index and the five-character diameter. Reading never raises:
// what cannot be parsed reads as 0, false, an empty text or the enumeration's
// default, and columns beyond the end of a line read as blank.

#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"
#include "foundation/color.h"
#include "foundation/serialdate.h"

#include <QString>
#include <QStringView>

class TSf6LineReader {
public:
    explicit TSf6LineReader(QStringView aLine) : fLine(aLine) {}

    // The columns of a field; shorter (or empty) where the line ends first.
    QStringView Field(int aColumn, int aWidth) const { return fLine.mid(aColumn - 1, aWidth); }
    // True when the line reaches the column.
    bool HasColumn(int aColumn) const { return fLine.size() >= aColumn; }

    // Trailing blanks removed.
    QString Text(int aColumn, int aWidth) const { return TextView(aColumn, aWidth).toString(); }
    QStringView TextView(int aColumn, int aWidth) const;
    // Exactly as read.
    QString TextRaw(int aColumn, int aWidth) const { return Field(aColumn, aWidth).toString(); }
    // Blanks removed on both sides.
    QString TextTrimmed(int aColumn, int aWidth) const;
    int Int(int aColumn, int aWidth) const;
    // A real number divided by the factor.
    double Float(int aColumn, int aWidth, double aFactor) const;
    // An integer divided by the factor.
    double IntScaled(int aColumn, int aWidth, double aFactor) const { return Int(aColumn, aWidth) / aFactor; }
    // True when the column's integer value is above 0.
    bool Flag(int aColumn) const { return Int(aColumn, 1) > 0; }
    TDateTime Date(int aColumn) const;
    template <class E>
    E Enum(int aColumn, int aWidth) const {
        return Vsk6EnumTable<E>().TypFromIndex(Int(aColumn, aWidth));
    }
    // The SF6 diameter form of aWidth (5, or 4 without the elliptic mark).
    Tvsk6Durchmesser Diameter(int aColumn, int aWidth) const;
    // Four columns, one flag per material ("1" true).
    Tvsk6MaterialSet MaterialSet(int aColumn) const;
    // Red, green and blue in three columns each.
    TColor Color(int aColumn) const;

private:
    QStringView fLine;
};

// Receives what the line writers of its thread lose while it is installed
// (TSf6LineLossScope): a text longer than its field, characters of a text
// that Windows-1252 lacks (written as "?"), a number with more digits than
// its field.
class TSf6LineLosses {
public:
    virtual ~TSf6LineLosses() = default;
    // aColumn: the field's first column (from 1); aWhat: what was lost, in German.
    virtual void Lost(int aColumn, int aWidth, const QString &aWhat) = 0;
};

class TSf6LineLossScope {
public:
    explicit TSf6LineLossScope(TSf6LineLosses *aLosses);
    ~TSf6LineLossScope();
    TSf6LineLossScope(const TSf6LineLossScope &) = delete;
    // The receiver installed in this thread, nullptr for none.
    static TSf6LineLosses *Current();
    TSf6LineLossScope &operator=(const TSf6LineLossScope &) = delete;

private:
    TSf6LineLosses *fPrevious;
};

class TSf6LineWriter {
public:
    explicit TSf6LineWriter(int aLength) { fLine.reserve(aLength); }

    // Padded with blanks, a longer text cut.
    void Text(const QString &aText, int aWidth);
    // Zero-filled, the last digits of a longer number, "-" in place of the first digit of a negative one.
    void Number(qint64 aValue, int aWidth);
    // The value times the factor, rounded half to even.
    void Scaled(double aValue, double aFactor, int aWidth) { Number(ScaledValue(aValue, aFactor), aWidth); }
    // As Scaled, then the first column replaced by the sign.
    void Signed(double aValue, double aFactor, int aWidth);
    void Flag(bool aValue) { fLine.append(aValue ? u'1' : u'0'); }
    // "yyyymmdd", or 8 blanks for no date.
    void Date(TDateTime aValue);
    template <class E>
    void Enum(E aValue, int aWidth) {
        Number(Vsk6EnumTable<E>().IndexFromTyp(aValue), aWidth);
    }
    // The lens's color kind in one column; a kind whose code has two digits is
    // written as its base kind.
    void ColorKind(Tvsk6Farbe aValue);
    void Diameter(const Tvsk6Durchmesser &aValue) { fLine.append(aValue.AsSf6String()); }
    // The first four characters of the diameter form.
    void SmallestDiameter(const Tvsk6Durchmesser &aValue);
    void MaterialSet(const Tvsk6MaterialSet &aValue);
    void Color(TColor aValue);
    // 7 columns of a price field: the scaled price, or blanks when unused.
    void Price(bool aUsed, double aPrice, double aMultiplier);
    void Blanks(int aCount);
    // Columns formatted by the caller.
    void Append(const QString &aColumns) { fLine.append(aColumns); }

    QString Line() const { return fLine; }
    // The line with its trailing blanks removed.
    QString LineTrimmed() const;

    static qint64 ScaledValue(double aValue, double aFactor);

private:
    QString fLine;
};

// The one-column colour code: composite kinds (stored codes 11 to 23) give
// the code of their base kind.
int Sf6FarbeIndex(Tvsk6Farbe aValue);
