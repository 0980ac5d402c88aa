/*
 * Checks the table that ties each order option kind to an SF6 index, a display name and an RK7
 * name, together with the conversions between them. Some kinds exist on one side only, so
 * conversions either throw or return an empty text, depending on a flag or on the function. Loops
 * over the whole enumeration check the index round trip and the group membership, while selected
 * rows pin down exact texts. Sets and the required/optional pair build on the same kinds.
 */
#include "catalogue/types/orderoptionfields.h"

#include "foundation/exceptions.h"
#include "sf6golden.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

using T = TvskxOrderOptionsFeldTyp;
using E = TvskxOrderOptionsFeldTypEnum;


// Builds the full exception text: place and message are each enclosed by two line breaks. The
// checks compare the complete text, so a changed break fails just like a changed word.
QString JxMessage(const QString &where, const QString &text) {
    const QString crlf = QStringLiteral("\r\n");
    return crlf + crlf + where + crlf + crlf + text + crlf + crlf;
}

TEST(TvskxOrderOptionsFeldTyp, TableRows) {
    struct Case {
        E typ;
        // The stored index, which is not the enumerator's ordinal. Kinds known to RK7 alone have
        // numbers from 2000 upwards.
        int index;
        // An empty rk7 means there is no RK7 name. The lookup below passes false, so such kinds
        // return an empty text here and do not throw.
        const char16_t *name, *rk7;
    };
    // Rows of the kinds' table, one of each kind of text source and RK7 entry.
    const Case cases[] = {
        {ooftNichtgefuellt, 0, u"Nicht gefüllt", u""},
        {ooftHSAKorrektur, 10, u"HSA-Korrektur", u"BACK_VERTEX_DISTANCE"},
        {ooftEinschleifPD, 21, u"Einschleif PD", u""},
        {ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR, 2000, u"MONOCUOLAR_CENTRATION_DISTANCE_FAR",
         u"MONOCUOLAR_CENTRATION_DISTANCE_FAR"},
        {ooftEinzelPD, 22, u"Einzel PD", u"INTERPUPILLARY_DISTANCE"},
        {ooftBASE_CURVE_MORE_CURVED, 2011, u"BASE_CURVE_MORE_CURVED", u"BASE_CURVE_MORE_CURVED"},
        {ooftEinschleifhoehe, 53, u"Einschleifhöhe", u"FITTING_HEIGHT"},
        {ooftGeburtsdatum, 83, u"Geburtsdatum", u"BIRTHDATE"},
        {ooftDominatesAuge, 103, u"dominates Auge", u"DOMINANT_EYE"},
        {ooftProgressionslaengeFrameFitWert, 111, u"Progressionslänge (Framefit-Wert)",
         u"PROGRESSION_LENGTH_FRAMEFIT"},
        {ooftBRANDING_POSITION_CARTESIAN, 2031, u"BRANDING_POSITION_CARTESIAN", u"BRANDING_POSITION_CARTESIAN"},
        {ooftBranding, 199, u"Banding", u"BRANDING"},
        {ooftGravurtext, 200, u"Gravurtext", u"ENGRAVING_TEXT"},
        {ooftDesignzahlNaehe, 223, u"Designzahl Naehe", u"APPLIANCE_WEIGHT_NEAR_PERCENT"},
        {ooftnvb, 270, u"NVB", u"NEAR_VISION_BEHAVIOUR"},
        {ooftBodyheight, 280, u"Körpergrösse", u"BODYHEIGHT"},
        {ooftATORIC_OPTIMISATION, 330, u"ATORIC_OPTIMISATION", u"ATORIC_OPTIMISATION"},
        {ooftFeld900, 900, u"ooftFeld900", u""},
        {ooftFeld949, 949, u"ooftFeld949", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.typ));
        EXPECT_EQ(T::IndexFromTyp(c.typ), c.index);
        EXPECT_EQ(T::TypFromIndex(c.index), c.typ);
        EXPECT_EQ(T::NameFromTyp(c.typ), S(c.name));
        EXPECT_EQ(T::RK7NameFromTyp(c.typ, false), S(c.rk7));
    }
    // Every kind comes back from its index; the free fields are ordinal + 809.
    for (int i = 0; i < kOrderOptionsFeldTypCount; ++i) EXPECT_EQ(T::TypFromIndex(T::IndexFromTyp(E(i))), E(i));
    // The free fields sit in one unbroken block: ooftFeld900 has ordinal 900 - 809 = 91 and
    // ooftFeld949 has 140. Inserting a kind before or inside the block shifts these ordinals and
    // breaks the rule.
    for (int i = ooftFeld900; i <= ooftFeld949; ++i) EXPECT_EQ(T::IndexFromTyp(E(i)), i + 809);
}

TEST(TvskxOrderOptionsFeldTyp, UnknownAndOldIndexes) {
    // Index 82 is accepted on reading but never written: it becomes ooftGravurtext, whose own
    // index is 200. Going from index to kind and back is therefore not the identity for 82.
    EXPECT_EQ(T::TypFromIndex(82), ooftGravurtext);
    EXPECT_EQ(T::IndexFromTyp(T::TypFromIndex(82)), 200);
    // Unknown numbers from outside fall back to the unfilled kind and do not throw, including gaps
    // between known indexes such as 84.
    for (int index : {84, 999, -1, 1999, 2002})
        EXPECT_EQ(T::TypFromIndex(index), ooftNichtgefuellt) << index;
    // The opposite direction is strict. Ordinal 141 comes directly after ooftFeld949 and has no
    // table row, so the lookup throws.
    EXPECT_THROW_MSG(T::IndexFromTyp(E(141)), EjxException,
                     JxMessage(QStringLiteral("TvskxOrderOptionsFeldTyp.IndexFromTyp"),
                               QStringLiteral("Case-Item nicht berücksichtigt -> aTyp")));
    EXPECT_THROW(T::NameFromTyp(E(200)), EjxException);
}

// Two groups of kinds: those of RK7 only, which have no SF6 index, and those
// without an RK7 counterpart (among them the free fields 900 to 949).
TEST(TvskxOrderOptionsFeldTyp, Groups) {
    // These kinds do have a number from IndexFromTyp, but it does not count as an SF6 index.
    const TvskxOrderOptionsFeldTypSet rk7Only{
        ooftMONOCUOLAR_CENTRATION_DISTANCE_FAR, ooftMONOCUOLAR_CENTRATION_DISTANCE_NEAR, ooftBASE_CURVE_FLAT,
        ooftBASE_CURVE_MORE_CURVED,           ooftCOLOR_NAME,                          ooftREMARK,
        ooftBRANDING_POSITION_POLAR,          ooftBRANDING_POSITION_CARTESIAN};
    TvskxOrderOptionsFeldTypSet noRk7{ooftEinschleifPD,     ooftFassungsvorneigungGradmm,
                                      ooftBasiskurveFlachSteil, ooftPraeferenz,
                                      ooftProgressionslaengeNahFernpunkte, ooftBrandingPosition,
                                      ooftGravurBitmap,     ooftGravurposition,
                                      ooftRefraktionsabstandFerne, ooftDesignwert};
    for (int i = ooftFeld900; i <= ooftFeld949; ++i) noRk7.Include(E(i));
    for (int i = 0; i < kOrderOptionsFeldTypCount; ++i) {
        SCOPED_TRACE(i);
        // Both predicates are tested for each ordinal, so a newly added kind fails here until it
        // is placed in the right set. ooftNichtgefuellt is in neither set: it counts as having
        // both sides, although its RK7 name is empty.
        EXPECT_EQ(T::HasSf6Index(E(i)), !rk7Only.Contains(E(i)));
        EXPECT_EQ(T::HasRK7Counterpart(E(i)), !noRk7.Contains(E(i)));
    }
}

TEST(TvskxOrderOptionsFeldTyp, IndexAndRk7Texts) {
    EXPECT_EQ(T::Sf6IndexStrFromTyp(ooftHSAKorrektur, true), QStringLiteral("10"));
    // The index is padded to three digits only in the combined text; on its own it stays "10".
    EXPECT_EQ(T::Sf6IndexStrNameFromTyp(ooftHSAKorrektur, true), QStringLiteral("010: HSA-Korrektur"));
    EXPECT_EQ(T::Sf6IndexStrNameFromTyp(ooftNichtgefuellt, true), S(u"000: Nicht gefüllt"));
    EXPECT_EQ(T::Sf6IndexStrNameFromTyp(ooftFeld900, true), QStringLiteral("900: ooftFeld900"));

    // With false, a kind lacking an SF6 index gives an empty text, and the combined form drops its
    // name as well. With true, the same kind throws, and the message quotes its internal number,
    // here 2020.
    EXPECT_EQ(T::Sf6IndexStrFromTyp(ooftCOLOR_NAME, false), QString());
    EXPECT_EQ(T::Sf6IndexStrNameFromTyp(ooftCOLOR_NAME, false), QString());
    EXPECT_THROW_MSG(T::Sf6IndexStrFromTyp(ooftCOLOR_NAME, true), EjxException,
                     JxMessage(QStringLiteral("TvskxOrderOptionsFeldTyp.Sf6IndexStrFromTyp"),
                               QStringLiteral("SF6-OrderOption Vorraussetzung: Index:2020")));
    EXPECT_THROW_MSG(T::Sf6IndexStrNameFromTyp(ooftREMARK, true), EjxException,
                     JxMessage(QStringLiteral("TvskxOrderOptionsFeldTyp.Sf6IndexStrNameFromTyp"),
                               QStringLiteral("SF6-OrderOption Vorraussetzung: Index:2025")));

    EXPECT_EQ(T::RK7NameFromTyp(ooftEinzelPD, true), QStringLiteral("INTERPUPILLARY_DISTANCE"));
    // Two kinds share this RK7 name, so a kind cannot be recovered from the name alone.
    EXPECT_EQ(T::RK7NameFromTyp(ooftNormalPD, true), QStringLiteral("INTERPUPILLARY_DISTANCE"));
    EXPECT_EQ(T::RK7NameFromTyp(ooftNichtgefuellt, true), QString());
    EXPECT_EQ(T::RK7NameFromTyp(ooftPraeferenz, false), QString());
    EXPECT_EQ(AsSchemaString(T::B2BCatalogOrderOptionsFromTyp(ooftEinzelPD)), QStringLiteral("INTERPUPILLARY_DISTANCE"));
    EXPECT_EQ(AsSchemaString(T::B2BCatalogOrderOptionsFromTyp(ooftREMARK)), T::RK7NameFromTyp(ooftREMARK, true));
    // No kind filled in is no order option, not a refusal.
    EXPECT_EQ(T::B2BCatalogOrderOptionsFromTyp(ooftNichtgefuellt), oropNONE);
    for (int i = 0; i < kOrderOptionsFeldTypCount; ++i) {
        SCOPED_TRACE(i);
        // Kinds without a counterpart are skipped because the conversion throws for them, as the
        // next check shows. ooftNichtgefuellt does run through, so the schema text of oropNONE has
        // to be empty.
        if (!T::HasRK7Counterpart(E(i))) continue;
        EXPECT_EQ(AsSchemaString(T::B2BCatalogOrderOptionsFromTyp(E(i))), T::RK7NameFromTyp(E(i), true));
    }
    EXPECT_THROW_MSG(T::B2BCatalogOrderOptionsFromTyp(ooftPraeferenz), EjxException,
                     JxMessage(QStringLiteral("TvskxOrderOptionsFeldTyp.B2BCatalogOrderOptionsFromTyp"),
                               QStringLiteral("SF6-Orderoption nicht in RK7 verfügbar")));
    EXPECT_THROW_MSG(T::RK7NameFromTyp(ooftPraeferenz, true), EjxException,
                     JxMessage(QStringLiteral("TvskxOrderOptionsFeldTyp.RK7NameFromTyp"),
                               QStringLiteral("RK7-OrderOption Vorraussetzung: Index:100")));
}

TEST(TvskxOrderOptionsFeldTyp, SetsAndArrays) {
    const TvskxOrderOptionsFeldTypSet set{ooftMittendicke, ooftRanddicke};
    // The set was written with Mittendicke first, yet Randdicke comes out first: output follows
    // the order of the set and not that of the initializer.
    EXPECT_EQ(T::SetToCommaText(set), QStringLiteral("Randdicke, Mittendicke"));
    EXPECT_EQ(T::SetToCommaText({}), QString());
    EXPECT_EQ(T::SetToNameArray(set), (QStringList{QStringLiteral("Randdicke"), QStringLiteral("Mittendicke")}));
    EXPECT_EQ(T::SetToArray(set), (TvskxOrderOptionsFeldTypArray{ooftRanddicke, ooftMittendicke}));
    EXPECT_EQ(T::SetToString({ooftFeld949, ooftAZG}, QStringLiteral("|")), QStringLiteral("AZG|ooftFeld949"));
    // An array keeps its own order, duplicates included.
    EXPECT_EQ(T::ArrayToString({ooftMittendicke, ooftRanddicke, ooftMittendicke}, QStringLiteral("/")),
              QStringLiteral("Mittendicke/Randdicke/Mittendicke"));
}

TEST(Tvsk6OrderOptionsFeldTypSf6MussKannRec, Operations) {
    Tvsk6OrderOptionsFeldTypSf6MussKannRec a{{ooftNichtgefuellt, ooftAZG}, {ooftNichtgefuellt, ooftInset}};
    const Tvsk6OrderOptionsFeldTypSf6MussKannRec b{{ooftFeld900}, {ooftAZG}};
    // Required joins required and optional joins optional, with no balancing between them. ooftAZG
    // is required in a and optional in b, so the sum holds it in both sets.
    const Tvsk6OrderOptionsFeldTypSf6MussKannRec sum = a + b;
    EXPECT_EQ(sum.Muss, (TvskxOrderOptionsFeldTypSet{ooftNichtgefuellt, ooftAZG, ooftFeld900}));
    EXPECT_EQ(sum.Kann, (TvskxOrderOptionsFeldTypSet{ooftNichtgefuellt, ooftInset, ooftAZG}));
    // The union leaves out ooftFeld900, which shows that the addition above did not alter a.
    EXPECT_EQ(a.MussKann(), (TvskxOrderOptionsFeldTypSet{ooftNichtgefuellt, ooftAZG, ooftInset}));
    // Takes the unfilled kind out of both sets at once and leaves the other members in place.
    a.RemoveooftNichtgefuellt();
    EXPECT_EQ(a.Muss, TvskxOrderOptionsFeldTypSet{ooftAZG});
    EXPECT_EQ(a.Kann, TvskxOrderOptionsFeldTypSet{ooftInset});
    a.Clear();
    EXPECT_TRUE(a.Muss.IsEmpty() && a.Kann.IsEmpty());
}

} // namespace
