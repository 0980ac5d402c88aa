// The program's text tables: counts, languages, and a spread of items checked
// against their exact texts (first, last, umlauts, quotes, odd spellings).

#include "foundation/languagetables.h"
#include "foundation/stringlist.h"
#include "support/testutil.h"

namespace {

// One expected row. The strings are plain UTF-8 literals, so umlauts and the euro sign can be
// typed as they read and are decoded when compared.
struct Spot {
    int ordinal;
    const char *name;
    const char *german;  // the German text as a lookup with the fallback on gives it
};

// Takes the base class, so one helper serves the different tables. Each row is checked twice,
// ordinal to name and ordinal to German text, and EXPECT_EQ lets the remaining rows run after a
// mismatch.
void CheckSpots(const TjxLanguageBaseObject &table, std::initializer_list<Spot> spots) {
    for (const Spot &s : spots) {
        // The name check anchors the row: if an item is inserted or moved, the names stop matching
        // their ordinals, which separates a shifted table from a changed text.
        EXPECT_EQ(table.LanguageItemNameFromIndex(s.ordinal), QString::fromUtf8(s.name)) << s.ordinal;
        // With the fallback on, an item without a German text can still yield something, namely
        // another language's text wrapped in "*". Expected values such as "*W*" therefore mean
        // that the German text is absent.
        EXPECT_EQ(table.LanguageItemValueFromIndex(jxLtDe, s.ordinal, true, true, true), QString::fromUtf8(s.german))
            << s.name;
    }
}

// Counts the items that have a German text of their own. It reads the original values rather than
// the fallback lookup, because borrowed text would hide the gaps being counted.
int GermanTextCount(const TjxLanguageBaseObject &table) {
    int n = 0;
    for (int i = 0; i < table.LanguageItemCount(); ++i)
        if (!table.LanguageItemOriginalValueFromIndex(jxLtDe, i).isEmpty()) ++n;
    return n;
}

} // namespace

TEST(LanguageTables, ShapeOfEveryTable) {
    // One expected table outline. The table is held by address, so each accessor has to return a
    // reference to an object that outlives the loop below.
    struct Shape {
        const TjxLanguageBaseObject *table;
        const char *sub;
        int items;
        int german;
        TjxLanguageTypeArray languages;
    };
    const TjxLanguageTypeArray all{jxLtXX, jxLtDe, jxLtEn, jxLtFr, jxLtIt, jxLtHu, jxLtEs, jxLtNl, jxLtCz, jxLtGr};
    // Drops the last of the ten entries, which is jxLtGr. This relies on Greek staying at the end
    // of the list above.
    const TjxLanguageTypeArray noGreek = all.mid(0, 9);
    // The sub-name is not a unique key: three rows expect "Vsk6Edit". Tell them apart by their
    // item counts, 372, 215 and 2.
    const Shape shapes[] = {
        {&jxLanguageObjectStandard(), "Standard", 46, 46, all},
        {&jxLanguageObjectPmx(), "Pmx", 125, 125, noGreek},
        {&jxLanguageObjectVsk6(), "Vsk6Edit", 372, 354, all},
        {&jxLanguageObjectRk7(), "Vsk6Edit", 215, 210, all},
        {&jxLanguageObjectVsk6Viewer(), "Vsk6Viewer", 153, 153, noGreek},
        {&jxLanguageObjectDateTimeTools(), "DateTimeTools", 21, 21,
         {jxLtXX, jxLtDe, jxLtEn, jxLtFr, jxLtHu, jxLtIt, jxLtGr}},
        {&jxLanguageObjectVsk6Edit(), "Vsk6Edit", 2, 0, all},
    };
    for (const Shape &s : shapes) {
        EXPECT_EQ(s.table->TypeSubName(), QString::fromUtf8(s.sub));
        EXPECT_EQ(s.table->LanguageItemCount(), s.items) << s.sub;
        // The gap between the two counts can be traced to items. For 372 against 354, the 18 are
        // the 15 Zeichensatz keys plus ordinals 0, 150 and 371; for 215 against 210, the 5 are
        // ordinals 0, 60, 62, 71 and 214.
        EXPECT_EQ(GermanTextCount(*s.table), s.german) << s.sub;
        // The comparison is sensitive to order as well as content. The date table lists Hungarian
        // before Italian, the reverse of the common list, and that order also decides how its
        // overrides are written out.
        EXPECT_EQ(s.table->AvailableLanguagesArray(), s.languages) << s.sub;
    }
}

TEST(LanguageTables, Standard) {
    const auto &t = jxLanguageObjectStandard();
    // Texts are expected exactly as stored, odd spellings included, so correcting "Markierunge"
    // here without changing the table makes the row fail.
    CheckSpots(t, {{0, "jxLng_BtnJa", "&Ja"},
                   {3, "jxLng_BtnAbbrechen", "&Abbrechen"},
                   {9, "jxLng_Bestaetigung", "Bestätigung"},
                   {11, "jxLng_Aendern", "Ändern"},
                   {13, "jxLng_Schliessen", "Schliessen"},
                   {21, "jxLng_Einfuegen", "einfügen"},
                   {23, "jxLng_MarkierungEntfernen", "Markierunge entfernen"},
                   {31, "jxLng_RechtsUndLinks", "rechts und links"},
                   {40, "jxLng_So", "So"},
                   {45, "jxLng_Dateiname", "Dateiname"}});
    // Without a language argument the lookup gives the German text. The caption item and the plain
    // word are separate items, differing only in the "&".
    EXPECT_EQ(t.LanguageItemValueFromType(jxLng_ja), QStringLiteral("Ja"));
    EXPECT_EQ(t.LanguageItemValueFromType(jxLng_BtnJa), QStringLiteral("&Ja"));
    // The jxLtXX text is stored apart from the German one: for this same item it has no "&". The
    // enumerator doubles as the ordinal, here 0.
    EXPECT_EQ(t.LanguageItemOriginalValueFromIndex(jxLtXX, jxLng_BtnJa), QStringLiteral("Ja"));
    // No Spanish text: the German one wrapped in "*", or nothing without the fallback.
    EXPECT_EQ(t.LanguageItemValueFromType(jxLtEs, jxLng_Information), QStringLiteral("*Information*"));
    // QString() compares equal to any empty string, so this checks that no text comes back, not
    // that the result is null.
    EXPECT_EQ(t.LanguageItemValueFromType(jxLtEs, jxLng_Information, false), QString());
    EXPECT_EQ(BoolToJaNein(true), QStringLiteral("Ja"));
    EXPECT_EQ(BoolToJaNein(false), QStringLiteral("Nein"));
}

TEST(LanguageTables, DrawingLibrary) {
    const auto &t = jxLanguageObjectPmx();
    CheckSpots(t, {{0, "jxLng_cPmxDiItemName", "Elementname"},
                   {7, "jxLng_cPmxDiFrameHeight", "Rahmen Höhe"},
                   {22, "jxLng_cPmxDiConnectPositionBuendig", "Verbindung bündig"},
                   {40, "jxLng_cPmxDiTextHeightPoint", "Texthöhe (Punkt)"},
                   {46, "jxLng_cPmxDiAngel", "Winkel"},
                   {56, "jxLng_cPmxDiAutosize", "Auto.-Größe"},
                   {58, "jxLng_cPmxDiMaxZeichenProZeile", "Max. Zeiche pro Zeile"},
                   {62, "jxLng_cPmxDiPraefix", "Präfix"},
                   {78, "jxLng_cPmxDiKeepProportion", "Proportionen beibehalten"},
                   {83, "jxLng_cPmxDiBarcode_Code_2_5_interleaved", "2-5-Interleaved (num)"},
                   {101, "jxLng_cPmxDiVSKDTrianglePosbottomLeft", "unten-links"},
                   {119, "jxLng_cPmxLngDlgBandhoeheTitel", "Bandhöhe"},
                   {120, "jxLng_cPmxLngDlgBandhoeheBandhoehe", "Bandhöhe"},
                   {122, "jxLng_cPmxLngDlgBandhoeheHinweis",
                    "Wenn diese Option ausgewählt ist, dann wird die Bandhöhe beim Ausdruck immer am untersten "
                    "Zeichenelement angepasst. Hinzu wird der Wert \"Zusatzhöhe\" addiert."},
                   {124, "jxLng_cPmxLngDlgBandhoeheHinweisZusatzhoehe", "Die Eingabe für die Höhe ist nicht korrekt."}});
    // The name is given in capitals to show that the lookup from name to item ignores case.
    EXPECT_EQ(t.LanguageItemFromItemName(QStringLiteral("JXLNG_CPMXDIWIDTH")), jxLng_cPmxDiWidth);
    EXPECT_EQ(t.LanguageItemValueFromType(jxLng_cPmxDiWidth), QStringLiteral("Breite"));
    EXPECT_EQ(t.LanguageItemOriginalValueFromIndex(jxLtXX, 0), QStringLiteral("Elementname"));
    // With 125 items the valid ordinals are 0 to 124, so 125 is the first one rejected. The
    // message reports the highest valid ordinal, not the count.
    EXPECT_THROW_MSG(t.LanguageItemFromIndex(125), Exception,
                     QStringLiteral("TjxLanguageObjectPmx.LanguageItemFromIndex -> Index out of range -> Value:125 Max:124"));
    // Ordinal 0 is valid, so it is the language that gets refused: this table has no Greek. The
    // message is matched literally, including its spelling.
    EXPECT_THROW_MSG(t.GetLanguageItemOriginalValueFromIndex(jxLtGr, 0, true), Exception,
                     QStringLiteral("TjxLanguageObjectPmx.GetLanguageItemOriginalValueFromIndex -> aLagtype unbekannt"));
}

TEST(LanguageTables, CatalogueModel) {
    const auto &t = jxLanguageObjectVsk6();
    // Ordinals 0 and 150 show borrowed text in "*". Ordinal 371 stays empty even with the fallback
    // on, so the marks appear only when some text was found.
    CheckSpots(t, {{0, "vsk6Lng999_998A_ErsterEintrag", "*first entry*"},
                   {1, "vsk6Lng000_abweichendeAddition", "abweichende Addition"},
                   {9, "vsk6Lng000_aduGroesser", "größerer Durchmesser"},
                   {53, "vsk6Lng000_boAugendrehpunktAbstandBStrich", "Augendrehpunktabstand b'"},
                   {61, "vsk6Lng000_boBoxHoehe", "Boxhoehe"},
                   {62, "vsk6Lng000_boBranding", "Banding"},
                   {123, "vsk6Lng000_boZylinderAchse", "Zylinder-Achse (Graduellfarben,Polarisierend)"},
                   {142, "vsk6Lng000_DFueRabatt", "DFÜ-Rabatt"},
                   {150, "vsk6Lng000_EgalKuerzel", "*W*"},
                   {167, "vsk6Lng000_Filter", "Filter < 15%"},
                   {178, "vsk6Lng000_GeometriefuerAlleDeZentriertenDMElliptisch",
                    "Geom. für alle dezentrierten Ø (elliptisch)"},
                   {194, "vsk6Lng000_vsk6KombiBezeichnungKeinGlas", "[keine Glas]"},
                   {240, "vsk6Lng000_LadenVonBezeichnungsvorgaben", "Laden vom Bezeichnungsvorgaben..."},
                   {341, "vsk6Lng000_Vericherunginkl", "Vericherung inkl."},
                   {349, "vsk6Lng000_WirkungausserhalbdesLieferbereichs", "Wirkung ausserhalb des Lieferbereichs"},
                   {370, "vsk6Lng000_MussPerTelFaxDfue", "Muss per TelFaxDFÜ"},
                   {371, "vsk6Lng999_999A_LetzterEintrag", ""}});
    // The same item gives "*W*" with the fallback on; getting nothing here proves that the W is
    // not a German text.
    EXPECT_EQ(t.LanguageItemValueFromType(vsk6Lng000_EgalKuerzel, false), QString());
    // The Zeichensatz keys in their stored order; no language holds a text for them.
    const char *const sets[] = {"1", "10", "11", "13", "14", "15", "16", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The suffixes are sorted as text, not as numbers, so "10" comes before "2": ordinal 351 is
    // Zeichensatz10 and ordinal 357 is Zeichensatz2.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(t.LanguageItemNameFromIndex(350 + i), QStringLiteral("vsk6Lng000_Zeichensatz") + QLatin1String(sets[i]));
        EXPECT_EQ(t.LanguageItemValueFromIndex(jxLtDe, 350 + i, true, true, true), QString());
    }
    EXPECT_EQ(t.LanguageItemFromItemName(QStringLiteral("vsk6lng000_silikat")), vsk6Lng000_Silikat);
    // Pins the enumerator to a fixed number. The enum and the table must stay in step, since an
    // enumerator added ahead of this one would shift it and every later lookup by type.
    EXPECT_EQ(static_cast<int>(vsk6Lng000_Silikat), 320);
    // The reverse direction, from a German text back to its item; the next line pins the ordinal
    // that the result stands for.
    EXPECT_EQ(t.LanguageItemFromItemValue(jxLtDe, QStringLiteral("Nein"), true, true, true), vsk6Lng000_adiNein);
    EXPECT_EQ(static_cast<int>(vsk6Lng000_adiNein), 6);
    // These four short forms have German texts of their own, so they come back without the "*"
    // that marks the EgalKuerzel item.
    EXPECT_EQ(t.LanguageItemValueFromType(vsk6Lng000_KunststoffKuerzel), QStringLiteral("K"));
    EXPECT_EQ(t.LanguageItemValueFromType(vsk6Lng000_PolycarbonatKuerzel), QStringLiteral("P"));
    EXPECT_EQ(t.LanguageItemValueFromType(vsk6Lng000_SilikatKuerzel), QStringLiteral("S"));
    EXPECT_EQ(t.LanguageItemValueFromType(vsk6Lng000_TrivexKuerzel), QStringLiteral("T"));
    // Errors name the table's class.
    EXPECT_THROW_MSG(t.LanguageItemFromIndex(372), Exception,
                     QStringLiteral("TjxLanguageObjectVsk6.LanguageItemFromIndex -> Index out of range -> Value:372 Max:371"));
}

// Instead of listing 203 regular items, the test checks a naming rule on them: the German text is
// the item name without "Rk7Lng_" and a short group prefix. The twelve irregular items are checked
// by exact text afterwards.
TEST(LanguageTables, B2BCatalogue) {
    const auto &t = jxLanguageObjectRk7();
    // Every German text is the item's identifier, apart from twelve items.
    const QStringList prefixes = {
        QStringLiteral("ar"),  QStringLiteral("bsal"), QStringLiteral("brfo"), QStringLiteral("br"),
        QStringLiteral("clt"), QStringLiteral("cot"),  QStringLiteral("ct"),   QStringLiteral("dfl"),
        QStringLiteral("ft"),  QStringLiteral("gd"),   QStringLiteral("ht"),   QStringLiteral("it"),
        QStringLiteral("mat"), QStringLiteral("mt"),   QStringLiteral("npt"),  QStringLiteral("oca"),
        QStringLiteral("orop"), QStringLiteral("ost"), QStringLiteral("pt"),   QStringLiteral("plf"),
        QStringLiteral("rs"),  QStringLiteral("edt"),  QStringLiteral("slofo"), QStringLiteral("slo"),
        QStringLiteral("sot"), QStringLiteral("sdt"),  QStringLiteral("sdi"),  QStringLiteral("stt"),
        QStringLiteral("trt"), QStringLiteral("topo"), QStringLiteral("tret"), QStringLiteral("otp"),
        QStringLiteral("pcc"), QStringLiteral("rc")};
    // Five of these have no German text (0, 60, 62, 71, 214); the other seven have one that
    // differs from the identifier. An ordinal added here skips the rule, so it also needs a row in
    // the spot list below.
    const QList<int> exceptions = {0, 19, 41, 42, 43, 44, 45, 46, 60, 62, 71, 214};
    for (int i = 0; i < t.LanguageItemCount(); ++i) {
        if (exceptions.contains(i)) continue;
        const QString name = t.LanguageItemNameFromIndex(i);
        const QString text = t.LanguageItemValueFromIndex(jxLtDe, i, true, true, true);
        // An ASSERT rather than an EXPECT, because the cut at position 7 on the next line makes
        // sense only when the name starts with these seven characters.
        ASSERT_TRUE(name.startsWith(QStringLiteral("Rk7Lng_"))) << i;
        const QString rest = name.mid(7);
        bool matched = false;
        // Trying every prefix makes their order irrelevant, although some begin with others. For
        // "slofoSAME_AS_LENS" with the text "SAME_AS_LENS", "slo" plus the text does not match but
        // "slofo" plus the text does.
        for (const QString &p : prefixes) matched = matched || rest == p + text;
        EXPECT_TRUE(matched) << i << " " << name.toStdString() << " " << text.toStdString();
    }
    // Covers all twelve exceptions plus some regular items. The rs texts are strings, so leading
    // zeros as in "0500" must survive.
    CheckSpots(t, {{0, "Rk7Lng_ErsterEintrag", "*first entry*"},
                   {1, "Rk7Lng_arNONE", "NONE"},
                   {19, "Rk7Lng_cotNone", "NoneXX"},
                   {41, "Rk7Lng_ftSINGLEVISION", "Einstärken"},
                   {42, "Rk7Lng_ftSINGLEVISIONEXTENDED", "Einstärken erweitert"},
                   {43, "Rk7Lng_ftBIFOCALS", "Bifocal"},
                   {44, "Rk7Lng_ftTRIFOCALS", "Trifocal"},
                   {45, "Rk7Lng_ftPROGRESSIVE", "Gleitsicht"},
                   {46, "Rk7Lng_ftOFFICE", "Office"},
                   {60, "Rk7Lng_matPLASTIC", ""},
                   {62, "Rk7Lng_matTRIVEX", ""},
                   {71, "Rk7Lng_ocaSUGGESTION", ""},
                   {72, "Rk7Lng_oropBACK_VERTEX_DISTANCE", "BACK_VERTEX_DISTANCE"},
                   {76, "Rk7Lng_oropMONOCUOLAR_CENTRATION_DISTANCE_FAR", "MONOCUOLAR_CENTRATION_DISTANCE_FAR"},
                   {77, "Rk7Lng_oropMONOCUOLAR_CENTRATION_DISTANCE_NEAR", "MONOCUOLAR_CENTRATION_DISTANCE_NEAR"},
                   {145, "Rk7Lng_oropINSURANCE_DURATION", "INSURANCE_DURATION"},
                   {164, "Rk7Lng_rs1000", "1000"},
                   {165, "Rk7Lng_rs0500", "0500"},
                   {168, "Rk7Lng_rs0010", "0010"},
                   {176, "Rk7Lng_slofoSAME_AS_LENS", "SAME_AS_LENS"},
                   {213, "Rk7Lng_rcNO_REFUND", "NO_REFUND"},
                   {214, "Rk7Lng_LetzterEintrag", ""}});
    // These six languages store a text for the first item, yet the German lookup above yields
    // "*first entry*", so the fallback does not borrow from any of them.
    for (TjxLanguageType lng : {jxLtFr, jxLtIt, jxLtHu, jxLtEs, jxLtNl, jxLtCz})
        EXPECT_EQ(t.LanguageItemOriginalValueFromIndex(lng, 0), QStringLiteral("erster Eintrag")) << lng;
}

TEST(LanguageTables, ViewerAndDatePeriods) {
    const auto &v = jxLanguageObjectVsk6Viewer();
    CheckSpots(v, {{0, "vsk6VL_HF_ElektronischePreisliste", "elektronische Preisliste"},
                   {14, "vsk6Vl_HF_ListenEK", "Listen-EK"},
                   {15, "vsk6Vl_HF_empfVK", "UVP"},
                   {16, "vsk6Vl_HF_BonusEK", "Bonus EK"},
                   {17, "vsk6Vl_HF_KalkVK", "kalk. VK"},
                   {19, "vsk6Vl_HF_EmpfVK90", "empf. VK 90"},
                   {20, "vsk6Vl_HF_EmpfVK105", "empf. VK 105"},
                   {21, "vsk6Vl_HF_EmpfVK115", "empf. VK 115"},
                   {22, "vsk6Vl_HF_KalkVK90", "kalk. VK 90"},
                   {23, "vsk6Vl_HF_KalkVK105", "kalk. VK 105"},
                   {24, "vsk6Vl_HF_KalkVK115", "kalk. VK 115"},
                   {61, "vsk6Vl_PS_TsPreiseEUR", "Preise €"},
                   {102, "vsk6Vl_KALKE_Rundungsvorgaben", "Rundungsvorgaben (auch gültig für die erweiterte Kalkulation)"},
                   {135, "vsk6Vl_CorvellaUeb_LabTUebersichtInfo",
                    "Sie gelangen zu jederzeit auf diese Seite, wenn Sie den Menüpunkt \"Ansicht\" -> \"Übersicht\" "
                    "anklicken."},
                   {144, "vsk6Vl_CorvellaUeb_LabUebersichtPreisekalkulieren05",
                    "Drücken Sie folgenden Schalter zum zur Kalkulation zu springen"},
                   {152, "vsk6Vl_CorvellaUeb_BtnPreisseitenDrucken", "Preislistendruck / Druckvorgaben"}});
    // This variant returns the plain ordinal instead of an enumerator, so it is compared with a
    // number.
    EXPECT_EQ(v.LanguageItemIndexFromItemName(QStringLiteral("vsk6Vl_HF_Datei")), 3);

    const auto &d = jxLanguageObjectDateTimeTools();
    CheckSpots(d, {{0, "jxLng_jxdtpNichtDefiniert", "Kein definierter Zeitraum"},
                   {3, "jxLng_jxdtpDayNextNext", "Übermorgen"},
                   {13, "jxLng_jxdtpMonthNextNext", "Übernaechster Monat"},
                   {14, "jxLng_jxdtpMonthBefore", "Letzer Monat"},
                   {20, "jxLng_jxdtpYearBeforeBefore", "Vorletztes Jahr"}});
    // Spanish is not among this table's languages at all, yet the lookup still falls back to the
    // marked German text instead of throwing.
    EXPECT_EQ(d.LanguageItemValueFromType(jxLtEs, jxLng_jxdtpDayThis), QStringLiteral("*Heute*"));
    // Override lines of the date table come in its own language order.
    TjxLanguageObjectDateTimeTools own;
    // Overrides change the table, so they go into a local object and leave the shared one, which
    // other tests read, as it was. They are set as Greek, Italian, Hungarian on purpose, an order
    // that differs from the expected output.
    own.SetLanguageItemAlternativValueFromIndex(jxLtGr, 0, QStringLiteral("g"));
    own.SetLanguageItemAlternativValueFromIndex(jxLtIt, 0, QStringLiteral("i"));
    own.SetLanguageItemAlternativValueFromIndex(jxLtHu, 0, QStringLiteral("h"));
    TStringList lines;
    own.SaveAlternativValuesToStrings(lines);
    // Each line is a two-letter language code, the item name, "=" and the override. The order Hu,
    // It, Gr follows the table's own language list, not the order of the calls. Items without an
    // override produce no line.
    EXPECT_EQ(lines.ToStringList(), (QStringList{QStringLiteral("HujxLng_jxdtpNichtDefiniert=h"),
                                                 QStringLiteral("ItjxLng_jxdtpNichtDefiniert=i"),
                                                 QStringLiteral("GrjxLng_jxdtpNichtDefiniert=g")}));
}

TEST(LanguageTables, SiblingEditorTable) {
    // This table holds just a first and a last entry and no German text, so only the names are
    // checked. They resemble the end markers of the 372-item table but lack the "A" after 998 and
    // 999.
    const auto &t = jxLanguageObjectVsk6Edit();
    EXPECT_EQ(t.LanguageItemNameFromIndex(0), QStringLiteral("vsk6Lng999_998_ErsterEintrag"));
    EXPECT_EQ(t.LanguageItemNameFromIndex(1), QStringLiteral("vsk6Lng999_999_LetzterEintrag"));
}
