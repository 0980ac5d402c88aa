// Translation framework: language conversions, lookup with overrides and
// fallback, override lines, additional source and the unit writer.

#include "foundation/language.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

namespace {

// A small table: XX, De, En, Es available (Es without any text), Fr not.
enum TestItem : int { tiEins, tiLeer, tiUmbruch, tiNurEnglisch, tiNirgends, tiLeerMarke, tiXxFallback };

// The position in this list is the item's ordinal, so the order must match TestItem, and the count
// the 7 in TestData.
const char *const TestNames[] = {"tiEins",        "tiLeer",     "tiUmbruch",   "tiNurEnglisch",
                                 "tiNirgends",    "tiLeerMarke", "tiXxFallback"};
// XX has a text for the last item only, which makes it the first fallback candidate there, ahead
// of English.
const char *const TestXX[] = {"", "", "", "", "", "", "xx-Text"};
// German covers the special cases: empty texts, a "#13" inside and at the end of a text, and the
// empty marker in lower case.
const char *const TestDe[] = {"Eins", "", "Zeile1#13Zeile2#13", "", "", "$leer$", ""};
const char *const TestEn[] = {"One", "$LEER$", "", "english only", "", "", "english"};
// German stands ahead of XX here, while XX comes first in type order. That lets the tests tell
// results in table order from results in type order.
const TjxLanguageType TestLanguages[] = {jxLtDe, jxLtXX, jxLtEn, jxLtEs};
// The text lists sit in slots by language type. Spanish is listed as available but its slot is
// null, so it counts as a language of the table while every one of its texts is missing.
const TjxLanguageTableData TestData = {
    "Test", "TestSub", TestLanguages, 4, TestNames, 7,
    {nullptr, TestXX, TestDe, TestEn, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};

class TTestTable : public TjxLanguageTable<TestItem> {
public:
    TTestTable() : TjxLanguageTable(TestData) {}
};

using B = TjxLanguageBaseClassObject;

// A table that overrides nothing but its sub-name.
class TBareTable : public TjxLanguageBaseObject {
public:
    // The other operations stay with the base class, which lets BaseOperationsMustBeOverridden
    // reach the versions that throw.
    QString TypeSubName() const override { return QStringLiteral("Bare"); }
};

} // namespace

TEST(Language, CodesNamesAndIds) {
    EXPECT_EQ(B::GetTypeFromLngCode(QStringLiteral("de")), jxLtDe);
    EXPECT_EQ(B::GetTypeFromLngCode(QStringLiteral("DE")), jxLtDe);
    EXPECT_EQ(B::GetTypeFromLngCode(QStringLiteral("De")), jxLtDe);
    EXPECT_EQ(B::GetTypeFromLngCode(QStringLiteral("xx")), jxLtXX);
    // Unknown codes give jxLtUnknown and no error. "Deu" is not shortened to "De", so the length
    // has to match too.
    for (const char *code : {"", "Deu", "Ge"})
        EXPECT_EQ(B::GetTypeFromLngCode(QString::fromLatin1(code)), jxLtUnknown) << code;
    // The reverse direction is strict: jxLtUnknown is a valid answer of the lookup by code but
    // raises an exception as input here.
    EXPECT_THROW_MSG(B::GetLngCodeFromType(jxLtUnknown), Exception,
                     QStringLiteral("TjxLanguageBaseClassObject.GetLngCodeFromType -> languageCode besteht nicht aus zwei "
                     "Zeichen ->   "));
    EXPECT_EQ(B::GetLngCodeFromType(jxLtCz), QStringLiteral("Cz"));

    // Ids are a numbering of their own and not the ordinals: XX has 100, German 1 and Greek 9.
    // Numbers without a language, such as 0 and 10, give jxLtUnknown.
    EXPECT_EQ(B::GetTypeFromLngId(100), jxLtXX);
    EXPECT_EQ(B::GetTypeFromLngId(0), jxLtUnknown);
    EXPECT_EQ(B::GetTypeFromLngId(10), jxLtUnknown);
    EXPECT_EQ(B::GetLngIdFromType(jxLtGr), 9);
    EXPECT_EQ(B::GetLngIdFromType(jxLtDe), 1);

    // Names are compared without regard to letter case, and an empty name matches no language.
    EXPECT_EQ(B::GetTypeFromLngName(QStringLiteral("deutsch")), jxLtDe);
    EXPECT_EQ(B::GetTypeFromLngName(QString()), jxLtUnknown);
    EXPECT_EQ(B::GetTypeFromLngName(QStringLiteral("Español")), jxLtEs);
    EXPECT_EQ(B::GetLngNameFromType(jxLtFr), QStringLiteral("Français"));

    // An ordinal outside the table is refused, never read.
    EXPECT_THROW_MSG(B::GetLngNameFromType(static_cast<TjxLanguageType>(11)), Exception,
                     QStringLiteral("TjxLanguageBaseClassObject.CheckLanguageTypeData -> jxLanguageTypeData nicht korrekt: 11"));
}

TEST(Language, SetsArraysAndNameLists) {
    // A set has no order of its own, so the result follows type order: German first although
    // English was listed first. The prefix goes before each code, the separator only between them.
    EXPECT_EQ(B::GetLngTypeSetAsString(TjxLanguageTypeSet{jxLtEn, jxLtDe}, QStringLiteral("jxLt"),
                                       QStringLiteral(", ")),
              QStringLiteral("jxLtDe, jxLtEn"));
    EXPECT_EQ(B::GetLngTypeSetAsString(TjxLanguageTypeSet{}, QStringLiteral("x"), QStringLiteral(",")), QString());
    // One unknown member makes the whole call fail; it is not skipped.
    EXPECT_THROW(B::GetLngTypeSetAsString(TjxLanguageTypeSet{jxLtUnknown, jxLtDe}, QString(), QString()), Exception);
    // An array, unlike a set, keeps its order and its duplicates.
    EXPECT_EQ(B::GetLngTypeArrayAsString({jxLtGr, jxLtDe, jxLtGr}, QString(), QStringLiteral("|")),
              QStringLiteral("Gr|De|Gr"));

    const TjxLanguageTypeArray array{jxLtGr, jxLtDe, jxLtGr, jxLtXX};
    // Four entries with Greek twice shrink to three, and the result is in type order, no longer in
    // array order.
    EXPECT_EQ(B::AvailableLanguageTypes(array), (TjxLanguageTypeArray{jxLtXX, jxLtDe, jxLtGr}));
    EXPECT_EQ(B::DifferentLanguagesCount(array), 3);
    EXPECT_EQ(B::DifferentLanguagesCount(TjxLanguageTypeSet{jxLtEn, jxLtIt}), 2);
    // Values above 15 do not fit the set.
    EXPECT_EQ(B::GetTypeSetFromArray({static_cast<TjxLanguageType>(16), jxLtDe}), TjxLanguageTypeSet{jxLtDe});

    TStringList names;
    // The old entry shows that the list is emptied before it is filled; otherwise ten names would
    // be counted below.
    names.Add(QStringLiteral("old"));
    B::LngNamesToStrings(names);
    // Without a selection XX is left out, so the nine names run from Deutsch to Greek.
    ASSERT_EQ(names.Count(), 9);
    EXPECT_EQ(names[0], QStringLiteral("Deutsch"));
    EXPECT_EQ(names[8], QStringLiteral("Greek"));
    // The set variant lists in type order and includes XX when asked to; the array variant below
    // keeps the caller's order and repeats Magyar.
    B::LngNamesToStrings(names, TjxLanguageTypeSet{jxLtHu, jxLtXX});
    EXPECT_EQ(names.ToStringList(), (QStringList{QStringLiteral("XX"), QStringLiteral("Magyar")}));
    B::LngNamesToStrings(names, TjxLanguageTypeArray{jxLtHu, jxLtXX, jxLtHu});
    EXPECT_EQ(names.ToStringList(),
              (QStringList{QStringLiteral("Magyar"), QStringLiteral("XX"), QStringLiteral("Magyar")}));
}

TEST(Language, LookupFallbackAndMarkers) {
    TTestTable t;
    // Lookups without a language argument use this global, so their expected texts here and in
    // later tests hold only while it is German.
    EXPECT_EQ(GlobalActiveLanguage, jxLtDe);
    EXPECT_EQ(t.LanguageItemValueFromType(tiEins), QStringLiteral("Eins"));
    EXPECT_EQ(t.LanguageItemValueFromType(jxLtEn, tiEins), QStringLiteral("One"));

    struct Case {
        TjxLanguageType lng;
        int item;
        // When this is off, a missing text stays empty and no other language is tried.
        bool fallback;
        // Switches the replacement of both markers, "#13" and "$LEER$", together.
        bool crReplace;
        const char *expected;
    } cases[] = {
        // Empty German: the first text in type order (XX, De, En, ...) wrapped in "*".
        {jxLtDe, tiNurEnglisch, true, true, "*english only*"},
        {jxLtDe, tiNurEnglisch, false, true, ""},
        {jxLtDe, tiXxFallback, true, true, "*xx-Text*"},
        {jxLtDe, tiNirgends, true, true, ""},
        // A language that is available without texts, and one that is not available.
        {jxLtEs, tiEins, true, true, "*Eins*"},
        {jxLtFr, tiEins, true, true, "*Eins*"},
        {jxLtFr, tiEins, false, true, ""},
        // "$LEER$" in any letter case empties the text only when markers are replaced;
        // a fallback "$LEER$" is wrapped first and stays.
        {jxLtDe, tiLeerMarke, true, true, ""},
        {jxLtDe, tiLeerMarke, true, false, "$leer$"},
        {jxLtEn, tiLeer, true, true, ""},
        {jxLtDe, tiLeer, true, true, "*$LEER$*"},
        // "#13" becomes CR LF.
        {jxLtDe, tiUmbruch, true, true, "Zeile1\r\nZeile2\r\n"},
        {jxLtDe, tiUmbruch, true, false, "Zeile1#13Zeile2#13"},
    };
    // The call takes overrides, marker replacement and fallback in that order, while the rows list
    // fallback before replacement. Swapping the two would still compile, as both are bool.
    for (const Case &c : cases)
        EXPECT_EQ(t.LanguageItemValueFromIndex(c.lng, c.item, true, c.crReplace, c.fallback),
                  QString::fromUtf8(c.expected))
            << c.lng << "/" << c.item;

    // With seven items the valid indexes are 0 to 6; the values just outside on both sides must be
    // refused, and the message gives the last valid index.
    EXPECT_THROW_MSG(t.LanguageItemValueFromIndex(jxLtDe, -1, true, true, true), Exception,
                     QStringLiteral("TjxLanguageBaseObject.LanguageItemValueFromIndex -> Index out of range -> Value:-1 Max:6"));
    EXPECT_THROW_MSG(t.LanguageItemValueFromIndex(jxLtDe, 7, true, true, true), Exception,
                     QStringLiteral("TjxLanguageBaseObject.LanguageItemValueFromIndex -> Index out of range -> Value:7 Max:6"));
    // This message carries a class name formed from the table's name "Test", not from its sub-name
    // "TestSub"; the checks above report under the base class.
    EXPECT_THROW_MSG(t.LanguageItemFromIndex(7), Exception,
                     QStringLiteral("TjxLanguageObjectTest.LanguageItemFromIndex -> Index out of range -> Value:7 Max:6"));
    EXPECT_THROW_MSG(t.LanguageItemNameFromIndex(-1), Exception,
                     QStringLiteral("TjxLanguageObjectTest.LanguageItemFromIndex -> Index out of range -> Value:-1 Max:6"));

    // Generated texts: a missing language gives an empty text or, when asked, an error.
    EXPECT_EQ(t.GetLanguageItemOriginalValueFromIndex(jxLtFr, 0), QString());
    // Unlike LanguageItemValueFromIndex, the lookup of generated texts answers a bad index with an
    // empty text.
    EXPECT_EQ(t.GetLanguageItemOriginalValueFromIndex(jxLtDe, 99), QString());
    EXPECT_THROW_MSG(t.GetLanguageItemOriginalValueFromIndex(jxLtUnknown, 0, true), Exception,
                     QStringLiteral("TjxLanguageObjectTest.GetLanguageItemOriginalValueFromIndex -> aLagtype unbekannt"));
    EXPECT_EQ(t.TypeSubName(), QStringLiteral("TestSub"));
    // Spanish is counted although it has no text, and the array keeps the order of TestLanguages.
    EXPECT_EQ(t.AvailableLanguageCount(), 4);
    EXPECT_EQ(t.AvailableLanguagesArray(), (TjxLanguageTypeArray{jxLtDe, jxLtXX, jxLtEn, jxLtEs}));
}

TEST(Language, SearchesByNameAndText) {
    TTestTable t;
    EXPECT_EQ(t.LanguageItemIndexFromItemName(QStringLiteral("TIUMBRUCH")), tiUmbruch);
    // A miss gives -1, which is no valid index, so callers can tell it from the first item.
    EXPECT_EQ(t.LanguageItemIndexFromItemName(QStringLiteral("gibtsnicht")), -1);
    EXPECT_EQ(t.LanguageItemFromItemName(QStringLiteral("gibtsnicht"), tiLeer), tiLeer);
    // Without a default argument a miss returns tiEins, the item with ordinal 0. Only the index
    // variant tells such a miss from a real hit on that item.
    EXPECT_EQ(t.LanguageItemFromItemName(QStringLiteral("gibtsnicht")), tiEins);
    EXPECT_EQ(t.LanguageTypeAsString(tiNirgends), QStringLiteral("tiNirgends"));
    EXPECT_EQ(t.LanguageItemValueFromItemName(jxLtDe, QStringLiteral("tieins"), true, true, true),
              QStringLiteral("Eins"));
    EXPECT_EQ(t.LanguageItemValueFromItemName(jxLtDe, QStringLiteral("x"), true, true, true), QString());

    // The text search ignores ASCII case and, with the fallback on, matches wrapped texts.
    EXPECT_EQ(t.LanguageItemIndexFromItemValue(jxLtDe, QStringLiteral("EINS"), true, true, true), tiEins);
    EXPECT_EQ(t.LanguageItemIndexFromItemValue(jxLtDe, QStringLiteral("*english only*"), true, true, true),
              tiNurEnglisch);
    // With the fallback off the German text of this item is empty, so the wrapped form does not
    // exist and nothing matches.
    EXPECT_EQ(t.LanguageItemIndexFromItemValue(jxLtDe, QStringLiteral("*english only*"), true, true, false), -1);
    EXPECT_EQ(t.LanguageItemNameFromItemValue(jxLtDe, QStringLiteral("*xx-text*"), true, true, true),
              QStringLiteral("tiXxFallback"));
    EXPECT_EQ(t.LanguageItemFromItemValue(jxLtDe, QStringLiteral("nichts"), true, true, true, tiLeer), tiLeer);

    TStringList missing;
    // The check looks at German alone, without the fallback, so tiXxFallback counts as missing.
    // tiLeerMarke does not: its text "$leer$" is not empty, even though it is shown as empty.
    EXPECT_FALSE(t.CheckLanguageValues(jxLtDe, &missing));
    EXPECT_EQ(missing.ToStringList(), (QStringList{QStringLiteral("tiLeer"), QStringLiteral("tiNurEnglisch"),
                                                   QStringLiteral("tiNirgends"), QStringLiteral("tiXxFallback")}));
    // The list is optional; with a null pointer the call still returns its verdict.
    EXPECT_FALSE(t.CheckLanguageValues(jxLtDe, nullptr));
}

// Overrides lie over the generated texts per language and item. Each step here changes the same
// table, so the order of the calls matters.
TEST(Language, Overrides) {
    TTestTable t;
    t.SetLanguageItemAlternativValueFromIndex(jxLtDe, tiEins, QStringLiteral("Uno"));
    EXPECT_EQ(t.LanguageItemValueFromType(tiEins), QStringLiteral("Uno"));
    // The third argument switches overrides off, and the generated text shows through while the
    // override stays stored.
    EXPECT_EQ(t.LanguageItemValueFromIndex(jxLtDe, tiEins, false, true, true), QStringLiteral("Eins"));
    EXPECT_TRUE(t.LanguageItemAlternativValueAvailable(jxLtDe, tiEins));
    // An override equal to the generated text in another letter case clears it.
    t.SetLanguageItemAlternativValueFromIndex(jxLtDe, tiEins, QStringLiteral("EINS"));
    EXPECT_EQ(t.LanguageItemAlternativValueFromIndex(jxLtDe, tiEins), QString());
    EXPECT_FALSE(t.LanguageItemAlternativValueAvailable(jxLtDe, tiEins));
    // An override of an empty German text beats the fallback.
    t.SetLanguageItemAlternativValueFromIndex(jxLtDe, tiNurEnglisch, QStringLiteral("nur#13deutsch"));
    // Overrides go through marker replacement as well: "#13" comes out as CR LF.
    EXPECT_EQ(t.LanguageItemValueFromType(tiNurEnglisch), QStringLiteral("nur\r\ndeutsch"));

    // Storing an override throws for a language outside the table or a bad index, whereas reading
    // one, as at the end of this test, returns an empty text.
    EXPECT_THROW_MSG(t.SetLanguageItemAlternativValueFromIndex(jxLtFr, 0, QStringLiteral("x")), Exception,
                     QStringLiteral("TjxLanguageBaseObject.SetLanguageItemAlternativValueFromIndex -> Sprache nicht unterstützt"));
    EXPECT_THROW_MSG(t.SetLanguageItemAlternativValueFromIndex(jxLtDe, 7, QStringLiteral("x")), Exception,
                     QStringLiteral("TjxLanguageBaseObject.SetLanguageItemAlternativValueFromIndex -> Index ausserhalb: 7"));
    EXPECT_EQ(t.LanguageItemAlternativValueFromIndex(jxLtFr, 0), QString());
    EXPECT_EQ(t.LanguageItemAlternativValueFromIndex(jxLtDe, 50), QString());
}

TEST(Language, OverrideLines) {
    TTestTable t;
    TStringList lines;
    // A line is a two-letter language code, the item name, "=" and the text: "DetiEins=Uno" sets
    // tiEins in German to "Uno". Only the first "=" separates, so "detiumbruch=A=B" yields the
    // text "A=B".
    lines.SetText(QStringLiteral("DetiEins=Uno\r\n"
                                 "detiumbruch=A=B\r\n"
                                 "EntiEins=Won\r\n"
                                 "FrtiEins=Un\r\n"        // language not in the table
                                 "DeUnbekannt=x\r\n"      // no such item
                                 "DetiNirgends\r\n"       // no "="
                                 "De=x\r\n"               // "=" as third character
                                 "EstiNirgends=nada\r\n"
                                 "EntiEins=One\r\n"));   // equal to the generated text: cleared again
    // Lines that do not fit are skipped without an error and the rest still load. Lines apply in
    // order, so the last one removes the "Won" that an earlier one stored.
    t.LoadAlternativValuesFromStrings(lines);
    EXPECT_EQ(t.LanguageItemAlternativValueFromIndex(jxLtDe, tiEins), QStringLiteral("Uno"));
    EXPECT_EQ(t.LanguageItemAlternativValueFromIndex(jxLtDe, tiUmbruch), QStringLiteral("A=B"));
    EXPECT_EQ(t.LanguageItemAlternativValueFromIndex(jxLtEn, tiEins), QString());
    // Spanish accepts an override although it has no generated texts, since being listed in the
    // table is enough.
    EXPECT_EQ(t.LanguageItemAlternativValueFromIndex(jxLtEs, tiNirgends), QStringLiteral("nada"));
    EXPECT_EQ(t.LanguageItemAlternativValueFromIndex(jxLtDe, tiNirgends), QString());

    // Saving appends, languages in the table's own order, items in item order.
    TStringList saved;
    saved.Add(QStringLiteral("vorher"));
    t.SaveAlternativValuesToStrings(saved);
    // Item names are written in the table's spelling: "detiumbruch" was loaded and "DetiUmbruch"
    // is saved. The cleared English override leaves no line.
    EXPECT_EQ(saved.ToStringList(), (QStringList{QStringLiteral("vorher"), QStringLiteral("DetiEins=Uno"),
                                                 QStringLiteral("DetiUmbruch=A=B"),
                                                 QStringLiteral("EstiNirgends=nada")}));

    // An empty text clears an override.
    TStringList clear;
    clear.Add(QStringLiteral("DetiEins="));
    t.LoadAlternativValuesFromStrings(clear);
    EXPECT_EQ(t.LanguageItemValueFromType(tiEins), QStringLiteral("Eins"));
}

TEST(Language, AdditionalSource) {
    TTestTable t;
    EXPECT_EQ(t.AdditionalLanguageLngType(), jxLtDe);
    // The reference gives access to the table's own list, so lines added here are the ones
    // AdditionalLanguageSourceData reads.
    TStringList &source = t.AdditionalLanguageSource();
    source.Add(QStringLiteral("=wert"));
    source.Add(QStringLiteral("mit blank=wert"));
    source.Add(QStringLiteral("name="));
    source.Add(QStringLiteral("ohne"));
    QString name, value;
    // Row by row: "=wert" has no name and gives two empty outputs; "mit blank=wert" is refused for
    // the blank but still returns both parts; "name=" is valid with an empty text; "ohne" has no
    // "=" and gives two empty outputs.
    struct Case {
        bool result;
        const char *name;
        const char *value;
    } cases[] = {{false, "", ""}, {false, "mit blank", "wert"}, {true, "name", ""}, {false, "", ""}};
    for (int i = 0; i < 4; ++i) {
        // Both outputs start as "x" to show that they are overwritten even when the result is
        // false.
        name = QStringLiteral("x");
        value = QStringLiteral("x");
        EXPECT_EQ(t.AdditionalLanguageSourceData(i, name, value), cases[i].result) << i;
        EXPECT_EQ(name, QString::fromUtf8(cases[i].name)) << i;
        EXPECT_EQ(value, QString::fromUtf8(cases[i].value)) << i;
    }
    // Four lines have the indexes 0 to 3. The "max" in this message is the count, not the last
    // valid index as in the item messages.
    EXPECT_THROW_MSG(t.AdditionalLanguageSourceData(4, name, value), Exception,
                     QStringLiteral("TjxLanguageBaseObject.AdditionalLanguageSourceData -> Index Out of Range:4 max:4"));
}

TEST(Language, BaseOperationsMustBeOverridden) {
    TBareTable t;
    // Each base operation throws with its own name in the message, so a table that forgets one is
    // told which one it needs.
    EXPECT_THROW_MSG(t.LanguageItemCount(), Exception,
                     QStringLiteral("TjxLanguageBaseObject.LanguageItemCount -> Function nicht überschrieben"));
    EXPECT_THROW_MSG(t.GetAvailableLanguagesArray(), Exception,
                     QStringLiteral("TjxLanguageBaseObject.GetAvailableLanguagesArray -> Function nicht überschrieben"));
    EXPECT_THROW_MSG(t.LanguageItemNameFromIndex(0), Exception,
                     QStringLiteral("TjxLanguageBaseObject.LanguageItemNameFromIndex -> Function nicht überschrieben"));
    EXPECT_THROW_MSG(t.GetLanguageItemOriginalValueFromIndex(jxLtDe, 0), Exception,
                     QStringLiteral("TjxLanguageBaseObject.GetLanguageItemOriginalValueFromIndex -> Function nicht überschrieben"));
}

namespace {
// Returns the generated unit as separate lines. With the default sub name the table uses its own.
QStringList UnitLines(const TjxLanguageBaseObject &t, const QString &sub = QString()) {
    TStringList out;
    t.CreateUnit(out, sub);
    return out.ToStringList();
}
} // namespace

TEST(Language, CreateUnitStructure) {
    TTestTable t;
    // This item has no generated German text, so its appearance in the unit proves that overrides
    // are written; the quotes test the escaping.
    t.SetLanguageItemAlternativValueFromIndex(jxLtDe, tiNirgends, QStringLiteral("sagt \"ja\""));
    t.AdditionalLanguageSource().Add(QStringLiteral("tiZusatz=Zusatztext"));
    // The blank makes this name invalid, so the line is left out and the unit has 7 + 1 = 8 items.
    t.AdditionalLanguageSource().Add(QStringLiteral("kein name=x"));
    const QStringList unit = UnitLines(t);
    // The joined text serves the checks that span two lines; checks on neighbouring lines use the
    // list.
    const QString text = unit.join(QLatin1Char('\n'));

    // The enumeration: items, then the valid additional items; no comma after the last.
    const qsizetype e = unit.indexOf(QStringLiteral("enum TjxLanguageItems_TestSub : int {"));
    // If the line is not found the index is -1; the assertion ends the test before the reads
    // relative to it.
    ASSERT_GE(e, 0);
    EXPECT_EQ(unit[e + 1], QStringLiteral("    tiEins,"));
    EXPECT_EQ(unit[e + 7], QStringLiteral("    tiXxFallback,"));
    EXPECT_EQ(unit[e + 8], QStringLiteral("    tiZusatz"));
    EXPECT_EQ(unit[e + 9], QStringLiteral("};"));
    EXPECT_TRUE(text.contains(QStringLiteral("class TjxLanguageObjectTestSub : public TjxLanguageBaseObject {")));
    EXPECT_TRUE(text.contains(QStringLiteral("TjxLanguageObjectTestSub *jxLanguageObjectTestSub = nullptr;")));

    // German: overrides written, markers kept, empty texts left out, delimiters escaped.
    EXPECT_TRUE(text.contains(QStringLiteral("    case tiUmbruch: return QStringLiteral(\n      \"Zeile1#13Zeile2#13\");")));
    EXPECT_TRUE(text.contains(QStringLiteral("    case tiNirgends: return QStringLiteral(\n      \"sagt \\\"ja\\\"\");")));
    // Cuts out the first German function, because the English one does contain a case for tiLeer
    // and a search in the whole text would find that.
    const qsizetype de1 = text.indexOf(QStringLiteral("static QString jxLangStrDe1("));
    const QString german = text.mid(de1, text.indexOf(QStringLiteral("static QString jxLangStrDe2(")) - de1);
    // The colon belongs to the search text: without it "case tiLeer" would also match "case
    // tiLeerMarke".
    EXPECT_FALSE(german.contains(QStringLiteral("case tiLeer: ")));
    EXPECT_TRUE(german.contains(QStringLiteral("case tiLeerMarke: ")));
    // German is the language of the additional source: a second part holds its items.
    EXPECT_TRUE(text.contains(QStringLiteral("static QString jxLangStrDe2(TjxLanguageItems_TestSub aItem)")));
    EXPECT_TRUE(text.contains(QStringLiteral("    case tiZusatz: return QStringLiteral(\n      \"Zusatztext\");")));
    // The second part is asked only when the first returns an empty text, so the order of the two
    // calls decides which one wins.
    EXPECT_TRUE(text.contains(QStringLiteral("    if (result.isEmpty()) result = jxLangStrDe2(aItem);")));
    // The additional items are German, so English gets no second part.
    EXPECT_FALSE(text.contains(QStringLiteral("jxLangStrEn2")));
    // A language without any text still writes its last item, with an empty text.
    const qsizetype es = unit.indexOf(QStringLiteral("static QString jxLangStrEs1(TjxLanguageItems_TestSub aItem)"));
    ASSERT_GE(es, 0);
    // Offset 3 skips the signature, the opening brace and the switch line.
    EXPECT_EQ(unit[es + 3], QStringLiteral("    case tiXxFallback: return QStringLiteral("));
    EXPECT_EQ(unit[es + 4], QStringLiteral("      \"\");"));
    EXPECT_EQ(unit[es + 5], QStringLiteral("    default: return QString();"));
    // Text functions come in type order; the language array in the table's order.
    EXPECT_LT(text.indexOf(QStringLiteral("jxLangStrXX1(")), text.indexOf(QStringLiteral("jxLangStrDe1(")));
    EXPECT_TRUE(text.contains(QStringLiteral("return TjxLanguageTypeArray{jxLtDe, jxLtXX, jxLtEn, jxLtEs};")));
    // The generated count includes tiZusatz: seven table items plus one.
    EXPECT_TRUE(text.contains(QStringLiteral("    return 8;")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"TjxLanguageObjectTestSub.LanguageItemFromIndex\"")));
    // A given sub-name replaces the table's own.
    EXPECT_TRUE(UnitLines(t, QStringLiteral("Anders")).join(QLatin1Char('\n')).contains(QStringLiteral("enum TjxLanguageItems_Anders")));
}

namespace {
// A one-item table whose German text is set through an override.
enum OneItem : int { oiText };
const char *const OneNames[] = {"oiText"};
const TjxLanguageType OneLanguages[] = {jxLtDe};
// The empty braces leave all text lists null, so the German text can come only from the override.
const TjxLanguageTableData OneData = {"One", "One", OneLanguages, 1, OneNames, 1, {}};
class TOneTable : public TjxLanguageTable<OneItem> {
public:
    TOneTable() : TjxLanguageTable(OneData) {}
};

// Sends one text through the unit writer and returns only the lines of its literal, from the line
// after the case label up to the default label.
QStringList LiteralLines(const QString &text) {
    TOneTable t;
    t.SetLanguageItemAlternativValueFromIndex(jxLtDe, oiText, text);
    const QStringList unit = UnitLines(t);
    const qsizetype c = unit.indexOf(QStringLiteral("    case oiText: return QStringLiteral("));
    QStringList lines;
    for (qsizetype i = c + 1; i < unit.size() && !unit[i].startsWith(QStringLiteral("    default")); ++i)
        lines.append(unit[i]);
    return lines;
}
} // namespace

TEST(Language, CreateUnitLiteralPieces) {
    const QString hundred(100, QLatin1Char('a'));
    // Exactly 100 characters still fit in one piece; the next check adds one more and gets a
    // second. A piece that is continued is indented by seven spaces, the last one by six, and the
    // compiler joins them again.
    EXPECT_EQ(LiteralLines(hundred), QStringList{QStringLiteral("      \"") + hundred + QStringLiteral("\");")});
    EXPECT_EQ(LiteralLines(hundred + QLatin1Char('b')),
              (QStringList{QStringLiteral("       \"") + hundred + QLatin1Char('"'), QStringLiteral("      \"b\");")}));
    // An escape is never cut in two: 99 letters and a quote make a piece of 99.
    const QString lines = LiteralLines(QString(99, QLatin1Char('a')) + QStringLiteral("\"b")).join(QLatin1Char('|'));
    // The escaped quote takes two characters, and 99 + 2 = 101 is over the limit, so the whole
    // escape moves to the next piece.
    EXPECT_EQ(lines, QStringLiteral("       \"") + QString(99, QLatin1Char('a')) + QStringLiteral("\"|      \"\\\"b\");"));
}

TEST(Language, CreateUnitSplitsParts) {
    // Texts of more than 40,000 characters in sum open a new part after the item.
    enum Big : int { b0, b1, b2 };
    static const char *const names[] = {"b0", "b1", "b2"};
    static const TjxLanguageType languages[] = {jxLtDe};
    static const TjxLanguageTableData data = {"Big", "Big", languages, 1, names, 3, {}};
    TjxLanguageTable<Big> t(data);
    // b0 and b1 add up to 30,000 + 10,001 = 40,001, one over the limit, so the first part closes
    // after b1. b2 alone has 40,001 and closes the second part as well.
    t.SetLanguageItemAlternativValueFromIndex(jxLtDe, b0, QString(30000, QLatin1Char('x')));
    t.SetLanguageItemAlternativValueFromIndex(jxLtDe, b1, QString(10001, QLatin1Char('y')));
    t.SetLanguageItemAlternativValueFromIndex(jxLtDe, b2, QString(40001, QLatin1Char('z')));
    const QString text = UnitLines(t).join(QLatin1Char('\n'));
    // The search text runs on to the opening brace, so it finds the definition of the function and
    // not a call of it.
    const qsizetype p2 = text.indexOf(QStringLiteral("jxLangStrDe2(TjxLanguageItems_Big aItem)\n{"));
    const qsizetype p3 = text.indexOf(QStringLiteral("jxLangStrDe3(TjxLanguageItems_Big aItem)\n{"));
    ASSERT_GT(p2, 0);
    ASSERT_GT(p3, p2);
    // The item that crosses the limit stays in the part it was added to: b1 comes before the
    // second function and b2 after its start.
    EXPECT_GT(p2, text.indexOf(QStringLiteral("case b1:")));
    EXPECT_LT(p2, text.indexOf(QStringLiteral("case b2:")));
    // The split after the last item leaves an empty last part.
    EXPECT_TRUE(text.mid(p3).startsWith(QStringLiteral(
        "jxLangStrDe3(TjxLanguageItems_Big aItem)\n{\n    switch (aItem) {\n    default: return QString();")));
    EXPECT_FALSE(text.contains(QStringLiteral("jxLangStrDe4(")));
}
