#pragma once
// The key of a manufacturer address (code, sub-code, country; fixed text
// "ABC1  DE"), and the catalogue formats a lens or coating is offered in.

#include "catalogue/types/enumrecord.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TStringList;

// Each text is at most 3 characters; a longer one is refused with an error.
class TvskxAdressCodeRec {
public:
    static TvskxAdressCodeRec create(const QString &aAdressCode, const QString &aAdressSubCode, const QString &aLand);
    static TvskxAdressCodeRec createFromFixedString(const QString &aValue);
    static TvskxAdressCodeRec Cleared() { return TvskxAdressCodeRec(); }

    QString AdressCode() const;
    void SetAdressCode(const QString &aValue);
    QString AdressSubCode() const;
    void SetAdressSubCode(const QString &aValue);
    QString Land() const;
    void SetLand(const QString &aValue);

    void Clear();
    bool IsEmpty() const;
    // Code, sub-code and country equal, case folded for A-Z.
    bool IsSame(const TvskxAdressCodeRec &aValue) const;

    // Code and sub-code padded to 3, country to 2 ("ABC1  DE"); a three-letter
    // country makes the key 9 characters long.
    QString AsFixedString() const;
    // Reads 8 characters as 3/3/2 and 9 as 3/3/3, each without trailing white
    // space; an empty text clears; other lengths raise.
    void SetAsFixedString(const QString &aValue);

private:
    QString fAdressCode;
    QString fAdressSubCode;
    QString fLand;
};

// For which catalogue format a lens or coating is offered.
enum TvskxKatalogFormatVerwendungEnum : quint8 { kfRk7Sf6, kfSf6, kfRk7 };

struct TvskxKatalogFormatVerwendung : TVskEnumRecord<TvskxKatalogFormatVerwendungEnum, kfRk7Sf6> {
    using TVskEnumRecord::TVskEnumRecord;

    int AsInteger() const { return EnumAsInteger(fValue); }
    QString AsString() const { return EnumAsString(fValue); }
    // "Für SF6 und RK7 verfügbar", "Nur für SF6 verfügbar", "Nur für RK7 verfügbar".
    QString AsExtString() const;

    static int EnumAsInteger(TvskxKatalogFormatVerwendungEnum aEnumValue);
    // An unknown integer raises when asked, else gives the default.
    static TvskxKatalogFormatVerwendungEnum EnumFromInteger(int aIntValue, bool aRaiseOnError);
    // "SF6/RK7", "SF6", "RK7".
    static QString EnumAsString(TvskxKatalogFormatVerwendungEnum aEnumValue);
    // Case folded for A-Z; an unknown text raises when asked, else gives the default.
    static TvskxKatalogFormatVerwendungEnum EnumFromString(const QString &aValue, bool aRaiseOnError);
    // Clears the list and adds the three texts.
    static void FillStrings(TStringList &aStrings);
    static QStringList asStringArray();
};

// The catalogue's preferred format, stored in its XML.
enum TvskxPreferredKatalogFormatEnum : quint8 { lkfSf6, lkfRk7 };

struct TvskxPreferredKatalogFormatHelper {
    TvskxPreferredKatalogFormatEnum Value = lkfRk7;

    static constexpr TvskxPreferredKatalogFormatEnum DefaultType = lkfRk7;
    // "SF6" or "RK7".
    static QString XMLStringFromType(TvskxPreferredKatalogFormatEnum aValue);
    // Exact, case-sensitive match; the default for any other text.
    static TvskxPreferredKatalogFormatEnum TypeFromXMLString(const QString &aValue);

    QString AsXMLString() const { return XMLStringFromType(Value); }
    void FromXMLString(const QString &aValue) { Value = TypeFromXMLString(aValue); }
};
