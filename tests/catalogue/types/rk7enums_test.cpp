/*
 * Checks how the RK7 enums turn into schema texts and back. AsSchemaString gives the text of a
 * value, and FromSchemaString and the helpers' TypeFromSchemaString look a text up again. The two
 * directions treat bad input differently: an unknown text quietly gives the default of the enum,
 * while a value outside the table raises. The order options are checked for writing only.
 */
#include "catalogue/types/rk7enums.h"

#include "foundation/exceptions.h"

#include "rk7testutil.h"

#include <set>

namespace {

// count is one more than the last ordinal. The callers pass the last constant plus one, so a value
// appended behind that constant is covered only once the call is changed.
template <typename E>
void ExpectEveryValueRoundTrips(int count) {
    std::set<QString> seen;
    for (int i = 0; i < count; ++i) {
        const E value = E(i);
        const QString text = AsSchemaString(value);
        // insert reports false for a text seen before. Two values with the same text could not be
        // told apart when reading.
        EXPECT_TRUE(seen.insert(text).second) << text.toStdString();
        // Starts from the default, so for every other value the comparison passes only if the text
        // was really recognised.
        E back = TB2BCatalogEnumHelper<E>::DefaultType();
        FromSchemaString(back, text);
        EXPECT_EQ(back, value) << text.toStdString();
    }
}

TEST(Rk7Enums, EveryValueRoundTrips) {
    ExpectEveryValueRoundTrips<TB2BCatalogAntireflexTypesEnum>(arBACK + 1);
    ExpectEveryValueRoundTrips<TB2BCatalogColorTypesEnum>(cotSAMPLE_GRADIENT + 1);
    ExpectEveryValueRoundTrips<TB2BCatalogFocalTypesEnum>(ftOFFICE + 1);
    ExpectEveryValueRoundTrips<TB2BCatalogHardTypesEnum>(htSUPER + 1);
    ExpectEveryValueRoundTrips<TB2BCatalogMaterialsEnum>(matTRIVEX + 1);
    ExpectEveryValueRoundTrips<TB2BCatalogRefractionStepEnum>(rs0010 + 1);
}

TEST(Rk7Enums, SchemaStringsAndDefaults) {
    EXPECT_EQ(AsSchemaString(cotNone), QStringLiteral("None"));
    EXPECT_EQ(AsSchemaString(cotINDIVIDUAL_GRADIENT_TRIPLE), QStringLiteral("INDIVIDUAL_GRADIENT_TRIPLE"));
    EXPECT_EQ(AsSchemaString(ftSINGLEVISIONEXTENDED), QStringLiteral("SINGLEVISIONEXTENDED"));
    EXPECT_EQ(AsSchemaString(matPOLYCARBONATE), QStringLiteral("POLYCARBONATE"));
    EXPECT_EQ(AsSchemaString(htNORMAL), QStringLiteral("NORMAL"));
    EXPECT_EQ(AsSchemaString(arMULTIPLE), QStringLiteral("MULTIPLE"));
    // The place in this array is the ordinal, from rs1000 at 0 to rs0010 at 4. A new step needs
    // its text here as well, or the loop runs past the end.
    const char *steps[] = {"1.0", "0.5", "0.25", "0.125", "0.01"};
    for (int i = 0; i <= rs0010; ++i)
        EXPECT_EQ(AsSchemaString(TB2BCatalogRefractionStepEnum(i)), QLatin1StringView(steps[i]));

    EXPECT_EQ(TB2BCatalogAntireflexTypesEnumHelper::DefaultType(), arNONE);
    // Colour falls back to cotFILTER and not to cotNone, so an unknown colour text reads as a
    // filter, not as no colour.
    EXPECT_EQ(TB2BCatalogColorTypesEnumHelper::DefaultType(), cotFILTER);
    EXPECT_EQ(TB2BCatalogFocalTypesEnumHelper::DefaultType(), ftSINGLEVISION);
    EXPECT_EQ(TB2BCatalogHardTypesEnumHelper::DefaultType(), htNONE);
    EXPECT_EQ(TB2BCatalogMaterialsEnumHelper::DefaultType(), matGLASS);
    EXPECT_EQ(TB2BCatalogRefractionStepEnumHelper::DefaultType(), rs1000);
}

TEST(Rk7Enums, UnknownTextsGiveTheDefault) {
    using Color = TB2BCatalogColorTypesEnumHelper;
    using Material = TB2BCatalogMaterialsEnumHelper;
    using Step = TB2BCatalogRefractionStepEnumHelper;
    EXPECT_EQ(Color::TypeFromSchemaString(QStringLiteral("None")), cotNone);
    // The lookup is case-sensitive: only the spelling None gives cotNone, and both other spellings
    // end at the default.
    EXPECT_EQ(Color::TypeFromSchemaString(QStringLiteral("NONE")), cotFILTER);
    EXPECT_EQ(Color::TypeFromSchemaString(QStringLiteral("none")), cotFILTER);
    // arNONE and htNONE are the defaults too, so these two lines would hold even for an unknown
    // text. SUPER below needs a real match.
    EXPECT_EQ(TB2BCatalogAntireflexTypesEnumHelper::TypeFromSchemaString(QStringLiteral("NONE")), arNONE);
    EXPECT_EQ(TB2BCatalogHardTypesEnumHelper::TypeFromSchemaString(QStringLiteral("NONE")), htNONE);
    EXPECT_EQ(TB2BCatalogHardTypesEnumHelper::TypeFromSchemaString(QStringLiteral("SUPER")), htSUPER);
    for (const char *t : {"glass", " GLASS", "", "GLASS "})
        EXPECT_EQ(Material::TypeFromSchemaString(QLatin1StringView(t)), matGLASS) << t;
    EXPECT_EQ(Material::TypeFromSchemaString(QStringLiteral("TRIVEX")), matTRIVEX);
    EXPECT_EQ(Step::TypeFromSchemaString(QStringLiteral("0.25")), rs0250);
    // Steps are matched as text, not as numbers: 0.250 equals 0.25 in value but still gives the
    // default rs1000.
    for (const char *t : {"0,25", ".25", "0.250", "1"})
        EXPECT_EQ(Step::TypeFromSchemaString(QLatin1StringView(t)), rs1000) << t;
    EXPECT_EQ(TB2BCatalogFocalTypesEnumHelper::TypeFromSchemaString(QStringLiteral("progressive")), ftSINGLEVISION);
}

TEST(Rk7Enums, OrderOptionsAreWriteOnly) {
    // A null and an empty QString compare equal, so this says only that there is no text.
    EXPECT_EQ(AsSchemaString(oropNONE), QString());
    EXPECT_EQ(AsSchemaString(TB2BCatalogOrderOptionsEnum(5)), QStringLiteral("MONOCUOLAR_CENTRATION_DISTANCE_FAR"));
    EXPECT_EQ(AsSchemaString(oropBACK_VERTEX_DISTANCE), QStringLiteral("BACK_VERTEX_DISTANCE"));
    EXPECT_EQ(AsSchemaString(oropINSURANCE_DURATION), QStringLiteral("INSURANCE_DURATION"));
    // Pins the ordinal, which the test for values outside the table relies on when it takes 81 as
    // the next one.
    EXPECT_EQ(oropATORIC_OPTIMISATION, 80);
    EXPECT_EQ(AsSchemaString(oropATORIC_OPTIMISATION), QStringLiteral("ATORIC_OPTIMISATION"));
    EXPECT_EQ(AsSchemaString(oropADDITION2), QStringLiteral("ADDITION2"));
}

TEST(Rk7Enums, ValueOutsideTheTableRaises) {
    const QString text = QStringLiteral("Case-Item nicht berücksichtigt -> aValue");
    // The message names the helper of the enum concerned, so each helper is expected to raise
    // under its own name.
    EXPECT_THROW_MSG(AsSchemaString(TB2BCatalogMaterialsEnum(4)), EjxException,
                     JxMessage(QStringLiteral("TB2BCatalogMaterialsEnumHelper.SchemaStringFromType"), text));
    EXPECT_THROW_MSG(AsSchemaString(TB2BCatalogOrderOptionsEnum(81)), EjxException,
                     JxMessage(QStringLiteral("TB2BCatalogOrderOptionsEnumHelper.SchemaStringFromType"), text));
    EXPECT_THROW(AsSchemaString(TB2BCatalogColorTypesEnum(255)), EjxException);
}

} // namespace
