/*
 * Checks the address key record and two conversions for catalogue formats. The key tests move a
 * record between three separate fields and one fixed-width string in both directions, and cover
 * which input is refused and how keys compare. The format tests turn enum values into codes, texts
 * and XML strings and back; one family has a strict mode that throws and a lenient one that falls
 * back to a default, the other always falls back when reading. Expected error texts go through one
 * helper, and no state is shared between the tests.
 */
#include "catalogue/types/adresscode.h"

#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

// Rebuilds the full message of an error raised with an operation and a text: each part is framed
// by double line breaks. The comparisons are made on the whole message, so a change to that layout
// has to be repeated here.
QString JxError(const char *where, const QString &text) {
    return QStringLiteral("\r\n\r\n") + QString::fromLatin1(where) + QStringLiteral("\r\n\r\n") + text +
           QStringLiteral("\r\n\r\n");
}

TEST(TvskxAdressCodeRec, FixedKey) {
    struct Case {
        const char16_t *key;
        const char16_t *code, *sub, *land;
    };
    // The key is cut by position into three characters of code, three of sub code and the rest as
    // country, then each cell is trimmed. "ABCDEFGH" thus gives ABC, DEF and GH. Tabs are trimmed
    // like blanks, a ninth character extends the country to DEU, and an empty key empties all
    // fields.
    const Case cases[] = {
        {u"ABC1  DE", u"ABC", u"1", u"DE"},
        {u"A  B  CH", u"A", u"B", u"CH"},
        {u"ABCDEFGH", u"ABC", u"DEF", u"GH"},
        {u"      DE", u"", u"", u"DE"},
        {u"AB\t1\t DE", u"AB", u"1", u"DE"}, // a three-character country cell holding "DE"
        {u"ABC1  DEU", u"ABC", u"1", u"DEU"},
        {u"", u"", u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        // The record starts with X, Y and Z so that an empty cell has to overwrite something; with
        // a fresh record a field left untouched would go unnoticed.
        TvskxAdressCodeRec rec = TvskxAdressCodeRec::create(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"));
        rec.SetAsFixedString(QString::fromUtf16(c.key));
        EXPECT_EQ(rec.AdressCode(), QString::fromUtf16(c.code));
        EXPECT_EQ(rec.AdressSubCode(), QString::fromUtf16(c.sub));
        EXPECT_EQ(rec.Land(), QString::fromUtf16(c.land));
        // Every key the writer makes reads back.
        EXPECT_TRUE(TvskxAdressCodeRec::createFromFixedString(rec.AsFixedString()).IsSame(rec));
    }
    // Code and sub code are padded to three characters each, the country to two. A two-letter
    // country gives eight characters, DEU gives nine, and an empty record gives eight blanks.
    EXPECT_EQ(TvskxAdressCodeRec::create(QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("DE")).AsFixedString(),
              QStringLiteral("ABC1  DE"));
    EXPECT_EQ(TvskxAdressCodeRec::create(QStringLiteral("A"), QString(), QStringLiteral("DEU")).AsFixedString(),
              QStringLiteral("A     DEU"));
    EXPECT_EQ(TvskxAdressCodeRec().AsFixedString(), QStringLiteral("        "));
    EXPECT_TRUE(TvskxAdressCodeRec::createFromFixedString(QString()).IsEmpty());

    // Lengths 0, 8 and 9 are accepted above; these lie outside them, although the message mentions
    // only 8.
    for (int length : {1, 7, 10}) {
        TvskxAdressCodeRec rec = TvskxAdressCodeRec::create(QStringLiteral("X"), QString(), QString());
        EXPECT_THROW_MSG(rec.SetAsFixedString(QString(length, QLatin1Char('A'))), EjxException,
                         JxError("TvskxAdressCodeRec.SetAsFixedString",
                                 QStringLiteral("String muss 8 Zeichen sein: 8<>") + QString::number(length)));
        // The length is checked before anything is stored, so a refused key leaves the old code in
        // place.
        EXPECT_EQ(rec.AdressCode(), QStringLiteral("X"));
    }
}

TEST(TvskxAdressCodeRec, FieldLengthAndComparison) {
    EXPECT_THROW_MSG(TvskxAdressCodeRec::create(QStringLiteral("ABCD"), QStringLiteral("1"), QStringLiteral("DE")),
                     EjxException, JxError("TvskxAdressCodeRec.CheckDataLength", QStringLiteral("fAdressCode.Length>3: ABCD")));
    TvskxAdressCodeRec rec = TvskxAdressCodeRec::create(QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("DE"));
    // The limit of three characters holds for the setters as well as for create, and the message
    // names the field that broke it.
    EXPECT_THROW_MSG(rec.SetAdressSubCode(QStringLiteral("1234")), EjxException,
                     JxError("TvskxAdressCodeRec.CheckDataLength", QStringLiteral("fAdressSubCode.Length>3: 1234")));
    EXPECT_THROW_MSG(rec.SetLand(QStringLiteral("DEUT")), EjxException,
                     JxError("TvskxAdressCodeRec.CheckDataLength", QStringLiteral("fLand.Length>3: DEUT")));
    // A refused text is not stored.
    EXPECT_EQ(rec.AsFixedString(), QStringLiteral("ABC1  DE"));

    // Letter case is ignored in comparisons, but a trailing blank counts: "AB" and "ab " differ.
    // IsEmpty is just as strict, so a country of one blank is not empty. Only reading a fixed key
    // trims.
    const TvskxAdressCodeRec lower = TvskxAdressCodeRec::create(QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("de"));
    EXPECT_TRUE(lower.IsSame(rec));
    EXPECT_FALSE(lower.IsSame(TvskxAdressCodeRec::create(QStringLiteral("abc"), QStringLiteral("2"), QStringLiteral("de"))));
    EXPECT_FALSE(TvskxAdressCodeRec::create(QStringLiteral("AB"), QString(), QString())
                     .IsSame(TvskxAdressCodeRec::create(QStringLiteral("ab "), QString(), QString())));
    EXPECT_FALSE(TvskxAdressCodeRec::create(QString(), QString(), QStringLiteral(" ")).IsEmpty());
    rec.Clear();
    EXPECT_TRUE(rec.IsEmpty());
    EXPECT_TRUE(TvskxAdressCodeRec::Cleared().IsEmpty());
}

TEST(TvskxKatalogFormatVerwendung, Conversions) {
    struct Case {
        TvskxKatalogFormatVerwendungEnum value;
        int code;
        const char16_t *text, *ext;
    };
    // Codes run from 0 to 2 and belong to fixed texts. Reading a text back ignores letter case,
    // which the loop proves by lower-casing it first.
    const Case cases[] = {{kfRk7Sf6, 0, u"SF6/RK7", u"Für SF6 und RK7 verfügbar"},
                          {kfSf6, 1, u"SF6", u"Nur für SF6 verfügbar"},
                          {kfRk7, 2, u"RK7", u"Nur für RK7 verfügbar"}};
    for (const Case &c : cases) {
        const TvskxKatalogFormatVerwendung v = c.value;
        EXPECT_EQ(v.AsInteger(), c.code);
        EXPECT_EQ(TvskxKatalogFormatVerwendung::EnumFromInteger(c.code, true), c.value);
        EXPECT_EQ(v.AsString(), QString::fromUtf16(c.text));
        EXPECT_EQ(TvskxKatalogFormatVerwendung::EnumFromString(QString::fromUtf16(c.text).toLower(), true), c.value);
        EXPECT_EQ(v.AsExtString(), QString::fromUtf16(c.ext));
        EXPECT_TRUE(v == c.value);
    }
    EXPECT_EQ(TvskxKatalogFormatVerwendung::EnumFromString(QStringLiteral("sf6"), false), kfSf6);
    // The second argument selects the strict mode. With false an unknown text or code becomes
    // kfRk7Sf6, the value for both formats; with true the same input throws.
    EXPECT_EQ(TvskxKatalogFormatVerwendung::EnumFromString(QStringLiteral("XYZ"), false), kfRk7Sf6);
    EXPECT_THROW_MSG(TvskxKatalogFormatVerwendung::EnumFromString(QStringLiteral("XYZ"), true), EjxException,
                     JxError("TvskxKatalogFormatVerwendung.EnumFromString", QStringLiteral("aValue not valid")));
    EXPECT_EQ(TvskxKatalogFormatVerwendung::EnumFromInteger(3, false), kfRk7Sf6);
    EXPECT_THROW_MSG(TvskxKatalogFormatVerwendung::EnumFromInteger(-1, true), EjxException,
                     JxError("TvskxKatalogFormatVerwendung.EnumFromInteger", QStringLiteral("aIntValue not valid")));

    const auto outside = static_cast<TvskxKatalogFormatVerwendungEnum>(5);
    // Converting a value outside the enum throws in each of the three directions instead of
    // returning a default.
    EXPECT_THROW_MSG(TvskxKatalogFormatVerwendung::EnumAsInteger(outside), EjxException,
                     JxError("TvskxKatalogFormatVerwendung.EnumAsInteger", QStringLiteral("Ungueltiger Type")));
    EXPECT_THROW(TvskxKatalogFormatVerwendung::EnumAsString(outside), EjxException);
    EXPECT_THROW_MSG(TvskxKatalogFormatVerwendung(outside).AsExtString(), EjxException,
                     JxError("TvskxKatalogFormatVerwendung.AsExtString",
                             QStringLiteral("Case-Item nicht berücksichtigt -> Value")));

    TvskxKatalogFormatVerwendung v = kfRk7;
    EXPECT_TRUE(v != kfSf6);
    // Clear sets the same value that the lenient conversions fall back to.
    v.Clear();
    EXPECT_EQ(v.fValue, kfRk7Sf6);

    TStringList list;
    list.Add(QStringLiteral("alt"));
    int changes = 0;
    // The handler is attached after "alt" was added, so the count covers FillStrings alone.
    // Exactly one notification for clearing and three new texts means the refill is reported as a
    // single change.
    list.OnChange = [&changes] { ++changes; };
    TvskxKatalogFormatVerwendung::FillStrings(list);
    EXPECT_EQ(list.ToStringList(), TvskxKatalogFormatVerwendung::asStringArray());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(TvskxKatalogFormatVerwendung::asStringArray(),
              QStringList({QStringLiteral("SF6/RK7"), QStringLiteral("SF6"), QStringLiteral("RK7")}));
}

TEST(TvskxPreferredKatalogFormatHelper, XmlStrings) {
    EXPECT_EQ(TvskxPreferredKatalogFormatHelper::XMLStringFromType(lkfSf6), QStringLiteral("SF6"));
    EXPECT_EQ(TvskxPreferredKatalogFormatHelper::XMLStringFromType(lkfRk7), QStringLiteral("RK7"));
    EXPECT_EQ(TvskxPreferredKatalogFormatHelper::TypeFromXMLString(QStringLiteral("SF6")), lkfSf6);
    // Unlike the conversion above, this one compares exactly: only "SF6" in capitals gives lkfSf6.
    // Any other text tried here, the empty one included, ends as lkfRk7 without an error.
    EXPECT_EQ(TvskxPreferredKatalogFormatHelper::TypeFromXMLString(QStringLiteral("sf6")), lkfRk7);
    EXPECT_EQ(TvskxPreferredKatalogFormatHelper::TypeFromXMLString(QString()), lkfRk7);
    EXPECT_THROW(TvskxPreferredKatalogFormatHelper::XMLStringFromType(static_cast<TvskxPreferredKatalogFormatEnum>(2)),
                 EjxException);
    TvskxPreferredKatalogFormatHelper h;
    // A new helper starts with lkfRk7, the same value an unknown XML text gives.
    EXPECT_EQ(h.Value, lkfRk7);
    h.FromXMLString(QStringLiteral("SF6"));
    EXPECT_EQ(h.Value, lkfSf6);
    EXPECT_EQ(h.AsXMLString(), QStringLiteral("SF6"));
}

} // namespace
