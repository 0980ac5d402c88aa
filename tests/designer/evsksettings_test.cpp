/*
 * Checks how the settings object turns its values into name=value lines and back. Static key
 * builders supply the names, SaveToIniStrings writes the lines, and LoadFromIniStrings reads them,
 * with defaults for absent keys and tolerance for malformed values. A fresh object and one loaded
 * from empty lines differ in several settings, so the two states are tested apart. Further tests
 * cover index ranges, the transfer of layer switches to a container, label fallback through the
 * root object, and bitmaps kept as copies.
 */
#include "designer/evsksettings.h"

#include "designer/baseobject.h"

#include "Pmx/container.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include "../support/testutil.h"

#include <QFile>

namespace {

using V = Tvsk6EvskVorgaben;

// Saves into an empty list, so two settings objects can be compared by the text of their lines.
TStringList Saved(const V &aVorgaben) {
    TStringList lines;
    aVorgaben.SaveToIniStrings(lines);
    return lines;
}

TStringList Lines(std::initializer_list<const char *> aLines) {
    TStringList lines;
    // The literals are decoded as UTF-8 because some of them contain umlauts.
    for (const char *line : aLines) lines.Add(QString::fromUtf8(line));
    return lines;
}

} // namespace

TEST(EvskSettings, KeyBuilders) {
    // The numbering is irregular and has to stay so, because the keys must match in saved lines. A
    // layer's screen key omits the language for number 1 (Layer3Enabled) and adds it from 2 on
    // (Layer3Sp2EvskEnabled), while the print key always carries it (Layer3Sp1DruckEnabled). Speed
    // switches likewise add a suffix only from 2 on. The price kinds dpEK and dpVk map to the same
    // key.
    const std::pair<QString, const char *> cases[] = {
        {V::LayerEnabledIniString(3, 1, true), "Layer3Enabled"},
        {V::LayerEnabledIniString(3, 2, true), "Layer3Sp2EvskEnabled"},
        {V::LayerEnabledIniString(3, 1, false), "Layer3Sp1DruckEnabled"},
        {V::LayerEnabledIniString(3, 2, false), "Layer3Sp2DruckEnabled"},
        {V::LayerLayerFuerPreisVisibleIniString(16, dpKalkVK90), "LayerFuerPreisVisible_16_VkKal90Visible"},
        {V::LayerLayerFuerPreisVisibleIniString(0, dpEkBonus), "LayerFuerPreisVisible_0_EKBOVisible"},
        {V::SpeedschalterIniString(4, 1), "SpeedSchalter4"},
        {V::SpeedschalterIniString(4, 2), "SpeedSchalter4_2"},
        {V::SpeedschalterIniString(12, 3), "SpeedSchalter12_3"},
        {V::RegisterColorIniString(V::rcBackground1, 1), "RegisterFarbe1HintergrundGruppe1"},
        {V::RegisterColorIniString(V::rcHighlightedText, 10), "RegisterFarbeHervorgehobenSchriftGruppe10"},
        {V::RegisterColorIniString(V::rcTitleBar, 7), "TitelleisteFarbe7"},
        {V::PreisbezeichnungIniStr(2, dpEK), "PreisbezeichnungSprache2ListenEK"},
        {V::PreisbezeichnungIniStr(2, dpVk), "PreisbezeichnungSprache2ListenEK"},
        {V::PreisbezeichnungIniStr(3, dpVkInklVers), "PreisbezeichnungSprache3EmpfVkInklVers"},
        {V::PreisbezeichnungIniStr(1, dpKalkVK115), "PreisbezeichnungSprache1KalkVk115"},
        {V::SplashBitmapFilename(1), "splash.bmp"},
        {V::SplashBitmapFilename(3), "splash3.bmp"},
    };
    for (const auto &[key, expected] : cases) EXPECT_EQ(key, QString::fromUtf8(expected));
    // The cast makes a price kind that no case handles; such a value must raise an error and not
    // yield a key that nothing else uses.
    EXPECT_THROW_MSG(V::PreisbezeichnungIniStr(1, static_cast<Tvsk6DesiPreis>(11)), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6EvskVorgaben.PreisbezeichnungIniStr\r\n\r\nCase-Item nicht "
                                    "berücksichtigt -> aDesiPreis\r\n\r\n"));
    EXPECT_THROW(V::LayerLayerFuerPreisVisibleIniString(1, static_cast<Tvsk6DesiPreis>(200)), EjxException);
    // Splash variants run from 1 to 3, and this message also quotes the rejected number.
    EXPECT_THROW_MSG(V::SplashBitmapFilename(4), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6EvskVorgaben.SplashBitmapFilename\r\n\r\nCase-Item nicht "
                                    "berücksichtigt -> aVariante -> 4\r\n\r\n"));
}

TEST(EvskSettings, FreshObjectSavesTheWholeKeyTable) {
    QFile file(TestDataPath(QStringLiteral("designer/EvskKonfig_neu.dat")));
    // Opened without text mode, so the \r\n line ends stay as they are and can be compared with
    // those Text() produces. The bytes are decoded as Latin-1.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const V vorgaben;
    // The line already in the list must be gone after saving, since the whole text is compared
    // with the file.
    TStringList saved = Lines({"Alt=1"});
    vorgaben.SaveToIniStrings(saved);
    EXPECT_EQ(saved.Text(), QString::fromLatin1(file.readAll()));
    EXPECT_EQ(saved.Values(QStringLiteral("Sprache1")), QStringLiteral("1"));
    EXPECT_EQ(saved.Values(QStringLiteral("EvskVariante1")), QStringLiteral("Standardvariante"));
    // An empty variant name writes no line at all, not a key with an empty value.
    EXPECT_LT(saved.IndexOfName(QStringLiteral("EvskVariante2")), 0);
    // A fresh object has the overview off; a member without the key turns it on.
    EXPECT_FALSE(vorgaben.SeiteUebersichtAnzeigen());
}

TEST(EvskSettings, EmptyMemberGivesTheLoadDefaults) {
    V vorgaben;
    // Values other than the defaults are set first, so the checks below show which of them loading
    // resets and which it leaves alone.
    vorgaben.SetSprache(1, jxLtIt);
    vorgaben.SetKalkulationsSchemaEinfacheKalkulationEnabled(true);
    vorgaben.SetLayerEnabled(5, 2, true, false);
    vorgaben.SetLayerFuerPreisVisible(16, dpKalkVK115, false);
    vorgaben.SetRegisterFarbe2Schrift(3, 0x123456);
    vorgaben.SetTitelleisteFarbe(3, 0x654321);
    vorgaben.SetEvskVariante(2, QStringLiteral("Premium"));
    vorgaben.DruckKapitel().Add(QStringLiteral("alt"));
    vorgaben.LoadFromIniStrings(TStringList());

    // With no language keys, the three slots become unknown, whereas a fresh object saves Sprache1
    // as 1.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(vorgaben.Sprache(i), jxLtUnknown);
    EXPECT_TRUE(vorgaben.SeiteUebersichtAnzeigen());
    EXPECT_TRUE(vorgaben.KalkulationsSchemaFormelToolEnabled());
    EXPECT_FALSE(vorgaben.KalkulationsSchemaEinfacheKalkulationEnabled());
    // Layers run from 0 to 16. Absent keys mean enabled, for screen and print in each of the three
    // languages as well as for each price kind, so the two switches turned off above are on again.
    for (int layer = 0; layer <= 16; ++layer) {
        for (int n = 1; n <= 3; ++n)
            for (bool evsk : {false, true}) EXPECT_TRUE(vorgaben.GetLayerEnabled(layer, n, evsk));
        for (int p = 0; p < vsk6DesiPreisCount; ++p)
            EXPECT_TRUE(vorgaben.GetLayerFuerPreisVisible(layer, static_cast<Tvsk6DesiPreis>(p)));
    }
    // Register colours keep their value when the key is absent; the title bar gets 0.
    EXPECT_EQ(vorgaben.GetRegisterFarbe2Schrift(3), 0x123456);
    EXPECT_EQ(vorgaben.GetTitelleisteFarbe(3), 0);
    EXPECT_EQ(vorgaben.EvskVariante(1), QStringLiteral("Standardvariante"));
    EXPECT_EQ(vorgaben.EvskVariante(2), QString());
    EXPECT_EQ(vorgaben.DruckKapitel().Count(), 0);
    // The array leaves out variants without a name, so only the default name given to variant 1
    // remains.
    EXPECT_EQ(vorgaben.EvskVarianteToStringArray(), QStringList{QStringLiteral("Standardvariante")});
    // The count is 1 even though the three language slots are unknown.
    EXPECT_EQ(vorgaben.SpracheCount(), 1);
}

TEST(EvskSettings, CalculationSchemeRules) {
    struct Case {
        const char *einfach, *formel, *level12, *schweiz;
        bool eEinfach, eFormel, eLevel12, eSchweiz;
    };
    // At most one scheme stays on, and the later column wins: Swiss formula tool over level 12,
    // level 12 over formula tool, formula tool over simple. In the first row the formula value is
    // empty and defaults to on, which beats the simple scheme; an explicit 0 in the second row
    // lets the simple one through. In the last row "x" is neither empty nor true, so no scheme is
    // on.
    const Case cases[] = {
        {"1", "", "", "", false, true, false, false},
        {"1", "0", "", "", true, false, false, false},
        {"1", "1", "1", "", false, false, true, false},
        {"1", "1", "1", "1", false, false, false, true},
        {"0", "1", "", "1", false, false, false, true},
        {"", "x", "", "", false, false, false, false},
    };
    for (const Case &c : cases) {
        // Puts the four cells into the failure message, for example "1/0//", to identify the row.
        SCOPED_TRACE(std::string(c.einfach) + "/" + c.formel + "/" + c.level12 + "/" + c.schweiz);
        TStringList lines;
        lines.SetValues(QStringLiteral("KalkulationsSchemaEinfacheKalkulationEnabled"), QString::fromUtf8(c.einfach));
        lines.SetValues(QStringLiteral("KalkulationsSchemaFormeltoolEnabled"), QString::fromUtf8(c.formel));
        lines.SetValues(QStringLiteral("KalkulationsSchemaSchweizLevel12Enabled"), QString::fromUtf8(c.level12));
        lines.SetValues(QStringLiteral("KalkulationsSchemaFormelToolSchweizEnabled"), QString::fromUtf8(c.schweiz));
        V vorgaben;
        vorgaben.LoadFromIniStrings(lines);
        EXPECT_EQ(vorgaben.KalkulationsSchemaEinfacheKalkulationEnabled(), c.eEinfach);
        EXPECT_EQ(vorgaben.KalkulationsSchemaFormelToolEnabled(), c.eFormel);
        EXPECT_EQ(vorgaben.KalkulationsSchemaSchweizLevel12Enabled(), c.eLevel12);
        EXPECT_EQ(vorgaben.KalkulationsSchemaFormelToolSchweizEnabled(), c.eSchweiz);
    }
}

TEST(EvskSettings, SettingsRoundTripThroughTheKeys) {
    V vorgaben;
    vorgaben.SetUrlOnlineInfo(QStringLiteral("https://example.org/info"));
    vorgaben.SetEvskUpdateType(EutDirect);
    vorgaben.SetJXgVersion(17);
    vorgaben.SetSeiteUebersichtAnzeigen(false);
    // The language is given by name but saved as a number: slot 2 is expected as "4" and loads as
    // Italian.
    vorgaben.SetSpracheStr(2, QStringLiteral("Italiano"));
    vorgaben.SetEvskVariante(3, QStringLiteral("Schweiz"));
    vorgaben.SetKalkulationsSchemaFormelToolSchweizSupersimpleEnabled(true);
    vorgaben.SetBonusfaehigCylinder(true);
    // The enabled flag is kept per variant, which puts _2 into its key, while the register id
    // below has one value per switch.
    vorgaben.SetSpeedSchalterEnabled(4, 2, true);
    vorgaben.SetSpeedSchalterRegisterId(12, 8);
    // The third argument selects screen (true) or print (false), the fourth is the value. These
    // two calls set opposite values for the same layer and language, so a mix-up of the keys would
    // show.
    vorgaben.SetLayerEnabled(3, 1, true, false);
    vorgaben.SetLayerEnabled(3, 1, false, true);
    vorgaben.SetLayerFuerPreisVisible(16, dpKalkVK90, false);
    vorgaben.SetLayerHinweisText(16, QStringLiteral("Preise"));
    // The date is held as a day number and saved as year, month and day without separators, so
    // 46023 becomes 20260101.
    vorgaben.SetVersionsInfoGueltigAb(46023.0);
    vorgaben.SetVersionsInfoHinweisAbgelaufenePreisliste(true);
    // Sticker positions are saved with three decimals and a point, 1.25 as "1.250". The bonus
    // value gets two, so 12.346 is rounded to "12.35".
    vorgaben.SetAufkleberPosLinks(10, 1.25);
    vorgaben.SetAufkleberPosOben(1, 20.5);
    vorgaben.SetSplashBitmapVerwenden(true);
    vorgaben.SetKalkulationStandardwerteCH_Bonus(12.346);
    // Colours are saved as decimal numbers: 0x00FF00 becomes 65280.
    vorgaben.SetSplashProgressbarColor(0x00FF00);
    vorgaben.SetRegisterFarbeAusgewaehltSchrift(10, 0x0000FF);
    vorgaben.SetPreisbezeichnung(3, dpKalkVK, QStringLiteral("Ihr Preis"));

    const TStringList saved = Saved(vorgaben);
    // The first element is spelled as a std::pair so that the type of the bare braces after it can
    // be deduced.
    for (auto [key, value] : {std::pair{"EvskUpdateType", "1"}, {"Sprache2", "4"}, {"EvskVariante3", "Schweiz"},
                              {"SpeedSchalter4_2Enabled", "1"}, {"SpeedSchalter12RegisterId", "8"},
                              {"Layer3Enabled", "0"}, {"Layer3Sp1DruckEnabled", "1"},
                              {"LayerFuerPreisVisible_16_VkKal90Visible", "0"}, {"LayerHinweisText16", "Preise"},
                              {"VersionsInfoGueltigAb", "20260101"}, {"AufkleberPosLinks10", "1.250"},
                              {"AufkleberPosOben1", "20.500"}, {"SplashLogoVerwenden", "1"},
                              {"KalkulationStandardwerteCH_Bonus", "12.35"}, {"SplashProgressbarColor", "65280"},
                              {"PreisbezeichnungSprache3KalkVk", "Ihr Preis"}})
        EXPECT_EQ(saved.Values(QString::fromUtf8(key)), QString::fromUtf8(value)) << key;
    // The end date was not set, and an unset date writes no line.
    EXPECT_LT(saved.IndexOfName(QStringLiteral("VersionsInfoGueltigBis")), 0);

    V read;
    read.LoadFromIniStrings(saved);
    // Compares saved text and not the values themselves, since the bonus was already rounded on
    // the first save; 12.35 then stays the same on the second.
    EXPECT_EQ(Saved(read).Text(), saved.Text());
    EXPECT_EQ(read.EvskUpdateType(), EutDirect);
    EXPECT_FALSE(read.SeiteUebersichtAnzeigen());
    EXPECT_EQ(read.Sprache(2), jxLtIt);
    EXPECT_EQ(read.VerfuegbareSprachen(), (TjxLanguageTypeArray{jxLtDe, jxLtFr, jxLtIt}));
    EXPECT_FALSE(read.GetLayerEnabled(3, 1, true));
    EXPECT_DOUBLE_EQ(read.GetAufkleberPosOben(1), 20.5);
    EXPECT_DOUBLE_EQ(read.VersionsInfoGueltigAb(), 46023.0);
    // Variant 2 has no name and is skipped, so positions in this array do not match variant
    // numbers.
    EXPECT_EQ(read.EvskVarianteToStringArray(),
              (QStringList{QStringLiteral("Standardvariante"), QStringLiteral("Schweiz")}));
}

TEST(EvskSettings, LenientValuesOnLoading) {
    V vorgaben;
    // One line for each kind of odd value: a decimal comma, text where a number belongs, words for
    // yes and no, an empty colour, codes outside the known ones, and a key in the wrong case.
    vorgaben.LoadFromIniStrings(Lines({"AufkleberPosLinks2=3,5", "KalkulationStandardwerteCH_Bonus=abc",
                                       "BonusfaehigPrisma=Ja", "BonusfaehigCylinder=1", "JXgVersion=zwölf",
                                       "SeiteUebersichtAnzeigen=0", "Layer7Sp3DruckEnabled=nein",
                                       "RegisterFarbe1HintergrundGruppe4=", "Sprache3=77", "EvskUpdateType=-1",
                                       "VersionsInfoGueltigBis=20251231", "splashlogoverwenden=2"}));
    EXPECT_DOUBLE_EQ(vorgaben.GetAufkleberPosLinks(2), 3.5);
    // Text that is not a number gives 0 here, as it does for the integer JXgVersion, instead of
    // raising an error.
    EXPECT_DOUBLE_EQ(vorgaben.KalkulationStandardwerteCH_Bonus(), 0.0);
    EXPECT_TRUE(vorgaben.BonusfaehigPrisma());
    EXPECT_TRUE(vorgaben.BonusfaehigCylinder());
    EXPECT_EQ(vorgaben.JXgVersion(), 0);
    EXPECT_FALSE(vorgaben.SeiteUebersichtAnzeigen());
    EXPECT_FALSE(vorgaben.GetLayerEnabled(7, 3, false));
    // The key is present but empty, so the colour a fresh object starts with remains.
    EXPECT_EQ(vorgaben.GetRegisterFarbe1Hintergrund(4), 0xC08000);
    // 77 is no known language and becomes unknown, while the update type -1 becomes EutDirect.
    EXPECT_EQ(vorgaben.Sprache(3), jxLtUnknown);
    EXPECT_EQ(vorgaben.EvskUpdateType(), EutDirect);
    EXPECT_DOUBLE_EQ(vorgaben.VersionsInfoGueltigBis(), 46022.0);
    // Key names are matched without regard to case, and a nonzero number such as 2 counts as true.
    EXPECT_TRUE(vorgaben.SplashBitmapVerwenden());
}

TEST(EvskSettings, PriceLabelsOfEkAndVkShareOneKey) {
    V vorgaben;
    vorgaben.SetPreisbezeichnung(1, dpEK, QStringLiteral("Listenpreis"));
    vorgaben.SetPreisbezeichnung(1, dpVk, QStringLiteral("UVP"));
    vorgaben.SetPreisbezeichnung(2, dpEK, QStringLiteral("Prix catalogue"));
    const TStringList saved = Saved(vorgaben);
    // Both labels go to one key and dpVk is the one that remains, so "UVP" replaces "Listenpreis".
    EXPECT_EQ(saved.Values(QStringLiteral("PreisbezeichnungSprache1ListenEK")), QStringLiteral("UVP"));
    // An empty dpVk label removes the shared key.
    EXPECT_LT(saved.IndexOfName(QStringLiteral("PreisbezeichnungSprache2ListenEK")), 0);

    V read;
    read.LoadFromIniStrings(saved);
    // On loading, the single key fills both price kinds, so the separate dpEK label does not
    // survive a round trip.
    EXPECT_EQ(read.GetPreisbezeichnung(1, dpEK), QStringLiteral("UVP"));
    EXPECT_EQ(read.GetPreisbezeichnung(1, dpVk), QStringLiteral("UVP"));
    EXPECT_EQ(read.GetPreisbezeichnung(2, dpEK), QString());
}

TEST(EvskSettings, PriceLabelFallsBackToThePriceText) {
    TVsk6DesignerBaseObject root;
    V &vorgaben = *root.EvskVorgaben();
    vorgaben.SetPreisbezeichnung(1, dpKalkVK, QStringLiteral("Mein VK"));
    // Without a language number the label of the root's active language is used, which is 1 until
    // it is changed. Price kinds without a label of their own give their built-in text.
    EXPECT_EQ(vorgaben.PreisbezeichnungExt(dpKalkVK), QStringLiteral("Mein VK"));
    EXPECT_EQ(vorgaben.PreisbezeichnungExt(dpEK), QStringLiteral("Listen-EK"));
    EXPECT_EQ(vorgaben.PreisbezeichnungExt(2, dpVkInklVers), QStringLiteral("UVP inkl. Vers"));
    // "Mein VK" was stored for language 1 only. With language 2 active there is no label, and the
    // built-in text appears; the lookup does not try language 1.
    root.SetAktiveSprachNr(2);
    EXPECT_EQ(vorgaben.PreisbezeichnungExt(dpKalkVK), QStringLiteral("kalk. VK"));
}

TEST(EvskSettings, PrintChaptersStopAtTheFirstGap) {
    V vorgaben;
    vorgaben.DruckKapitel().AddStrings(QStringList{QStringLiteral("Einstärken"), QStringLiteral("Gleitsicht")});
    const TStringList saved = Saved(vorgaben);
    // Chapter keys count from 1 with four digits.
    EXPECT_EQ(saved.Values(QStringLiteral("Druckkapitel0001")), QStringLiteral("Einstärken"));
    EXPECT_EQ(saved.Values(QStringLiteral("Druckkapitel0002")), QStringLiteral("Gleitsicht"));

    // Loading replaces the list and reads the numbers in sequence until one is missing. Without
    // 0002, the chapter under 0003 is never reached.
    vorgaben.LoadFromIniStrings(Lines({"Druckkapitel0001=Filter", "Druckkapitel0003=Sonne"}));
    EXPECT_EQ(vorgaben.DruckKapitel().Text(), QStringLiteral("Filter\r\n"));
    // An empty value ends the sequence just as a missing key does.
    vorgaben.LoadFromIniStrings(Lines({"Druckkapitel0001=Filter", "Druckkapitel0002=", "Druckkapitel0003=Sonne"}));
    EXPECT_EQ(vorgaben.DruckKapitel().Count(), 1);
}

TEST(EvskSettings, RangeErrors) {
    V vorgaben;
    const QString ausserhalb = QStringLiteral("Tvsk6EvskVorgaben.");
    // Two error styles exist side by side and callers may catch either: an Exception with a German
    // text, or EjxArgumentOutOfRangeException with the permitted range. The valid ranges here are
    // 1 to 10 for colour groups, 1 to 3 for languages and 0 to 16 for layers.
    EXPECT_THROW_MSG(vorgaben.GetRegisterFarbe1Hintergrund(11), Exception,
                     ausserhalb + QStringLiteral("GetRegisterFarbe1Hintergrund -> Wertebereich ausserhalb: 11"));
    EXPECT_THROW_MSG(vorgaben.SetTitelleisteFarbe(0, 0), Exception,
                     ausserhalb + QStringLiteral("SetTitelleisteFarbe -> Wertebereich ausserhalb: 0"));
    EXPECT_THROW_MSG(vorgaben.GetSprache(4), Exception,
                     ausserhalb + QStringLiteral("GetSprache -> Index ausserhalb:4"));
    EXPECT_THROW_MSG(vorgaben.SetSprache(0, jxLtDe), Exception,
                     ausserhalb + QStringLiteral("SetSprache -> Index ausserhalb:0"));
    EXPECT_THROW_MSG(vorgaben.GetLayerEnabled(17, 1, true), Exception,
                     ausserhalb + QStringLiteral("GetLayerEnabled -> aIndex ausserhalb:17"));
    // Layer 0 is valid, so the error has to come from the language number, and the message names
    // that argument.
    EXPECT_THROW_MSG(vorgaben.SetLayerEnabled(0, 4, true, true), Exception,
                     ausserhalb + QStringLiteral("SetLayerEnabled -> aSprachNr ausserhalb:4"));
    EXPECT_THROW_MSG(vorgaben.SetLayerHinweisText(-1, QString()), Exception,
                     ausserhalb + QStringLiteral("SetLayerHinweisText -> aIndex ausserhalb:-1"));
    // With two indexes to check, the text after the method name tells which one failed: switch 1
    // is valid here, and variant 4 is not.
    EXPECT_THROW_MSG(vorgaben.GetSpeedSchalterEnabled(1, 4), EjxArgumentOutOfRangeException,
                     ausserhalb + QStringLiteral("GetSpeedSchalterEnabled-Variante -> Index out of Range \r\n\r\n "
                                                "Index:4 MinValue:1 MaxValue:3"));
    EXPECT_THROW_MSG(vorgaben.GetSpeedSchalterBitmap(13, 1), EjxArgumentOutOfRangeException,
                     ausserhalb + QStringLiteral("GetSpeedSchalterBitmap -> Index out of Range \r\n\r\n Index:13 "
                                                "MinValue:1 MaxValue:12"));
    EXPECT_THROW_MSG(vorgaben.GetSpeedSchalterBitmap(1, 0), EjxArgumentOutOfRangeException,
                     ausserhalb + QStringLiteral("GetSpeedSchalterBitmap-Sprachindex -> Index out of Range \r\n\r\n "
                                                "Index:0 MinValue:1 MaxValue:3"));
    EXPECT_THROW(vorgaben.GetLayerFuerPreisVisible(17, dpEK), EjxArgumentOutOfRangeException);
    EXPECT_THROW(vorgaben.SetEvskVariante(4, QString()), EjxArgumentOutOfRangeException);
    EXPECT_THROW(vorgaben.GetPreisbezeichnung(0, dpEK), EjxArgumentOutOfRangeException);
    // The splash bitmap accessor throws EjxException, as the filename builder does for an unknown
    // variant.
    EXPECT_THROW(vorgaben.SplashBitmapVariante(0), EjxException);
    // Stickers outside 1..10 read 0 and are not stored.
    vorgaben.SetAufkleberPosLinks(11, 4.0);
    EXPECT_DOUBLE_EQ(vorgaben.GetAufkleberPosLinks(11), 0.0);
}

TEST(EvskSettings, LayersToTheContainerLeaveHigherLayers) {
    V vorgaben;
    // Three switches are off, but only two concern the call below: layer 2 for print in language
    // 2, and layer 5 for dpVk. Layer 9 is off for the screen in language 1 and must have no
    // effect.
    vorgaben.SetLayerEnabled(2, 2, false, false);
    vorgaben.SetLayerFuerPreisVisible(5, dpVk, false);
    vorgaben.SetLayerEnabled(9, 1, true, false);
    TPmxContainer container;
    // The alternating start pattern gives the container layers of both states, so a layer that was
    // not written can be told from one that was.
    for (int layer = 0; layer < TPmxContainer::kLayerCount; ++layer) container.EnableLayer(layer, layer % 2 == 0);
    vorgaben.SetLayerToDesignBoard(container, 2, false, dpVk);
    for (int layer = 0; layer <= 16; ++layer)
        EXPECT_EQ(container.EnabledLayer(layer), layer != 2 && layer != 5) << layer;
    for (int layer = 17; layer < TPmxContainer::kLayerCount; ++layer)
        EXPECT_EQ(container.EnabledLayer(layer), layer % 2 == 0) << layer;
}

TEST(EvskSettings, BitmapsAreOwnedCopies) {
    V vorgaben;
    TPmxBitmap bitmap;
    // The placeholder is 100 wide, which is the width looked for after the source has been
    // cleared.
    bitmap.SetPlaceholder();
    vorgaben.SetSpeedSchalterBitmap(12, 3, bitmap);
    // Clearing the source must not change the stored bitmap, so the setter has to copy the picture
    // and not merely refer to the caller's object.
    bitmap.Clear();
    EXPECT_EQ(vorgaben.GetSpeedSchalterBitmap(12, 3).Width(), 100);
    EXPECT_TRUE(vorgaben.GetSpeedSchalterBitmap(1, 1).Empty());
    EXPECT_TRUE(vorgaben.SplashBitmapVariante(2).Empty());
}
