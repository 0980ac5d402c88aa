/*
 * Checks three settings objects of the designer that are kept as "key=value" lines: the assignment
 * of price types to five named fields, the print settings in three versions, and the preset for
 * number formats. The tests fill an object, save it to a string list, load such a list into
 * another object and compare. The assignment also has an active price, which decides the price
 * type a field yields when only its number or name is given. Through the root's data object that
 * type leads on to a price designation. Loading replaces the earlier state in all three, so a
 * missing key resets its value and does not keep the old one.
 */
#include "designer/pricesettings.h"

#include "designer/baseobject.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/preisbezeichnung.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

// A member's lines as read from its text.
TStringList IniText(const char *aText) {
    TStringList strings;
    strings.SetText(QString::fromUtf8(aText));
    return strings;
}

} // namespace

TEST(DesignerPriceSettings, FreshObjectsSaveTheseTexts) {
    // "ini.dat": the price assignment, then the print settings
    TStringList ini;
    Tvsk6DesiPreiszuordnung().SaveToIniStrings(ini);
    // Saving appends to the list without clearing it, so both objects can share one list and their
    // order of saving is the order of the lines.
    Tvsk6DesiDruckeinstellungen().SaveToIniStrings(ini);
    QString expected;
    // The field number is the outer loop: EK1, BonusEK1, VK1, VKInklVers1, KalkVK1, then EK2 and
    // so on. The fresh object has no field names, and so no name lines appear among these.
    for (int n = 1; n <= 5; ++n)
        for (const char *stem : {"EK", "BonusEK", "VK", "VKInklVers", "KalkVK"})
            expected += QStringLiteral("Preiszuordnung%1%2=0\r\n").arg(QLatin1String(stem)).arg(n);
    // Version 1 has keys without a suffix, and all seven keys of a version come before those of
    // the next.
    for (const char *suffix : {"", "2", "3"})
        for (const char *key : {"SmSchnittmarkenImVordergrund", "SmLaengeSchnittmarke",
                                "SmAbstandSchnittmarkeZumBeschnitt", "SmDurchmesserAnlegekreuz",
                                "SmFarbflaechenUeberhang", "SmFarbflaechenUeberhangVG", "SmAbstandAnlegekreuz"})
            expected += QLatin1String(key) + QLatin1String(suffix) + QStringLiteral("=0\r\n");
    EXPECT_EQ(ini.Text(), expected);

    TStringList preset;
    Tvsk6DesignerPresetObject().SaveToIniStrings(preset);
    EXPECT_EQ(preset.Text(), QStringLiteral("DurchmesserreihenfolgeGrossNachKlein=0\r\n"
                                            "KommaSeparatorKommaStattPunkt=0\r\n"
                                            "Nachkommastellen=2\r\n"
                                            "NachkommastellenAbbeZahl=2\r\n"
                                            "NachkommastellenDichte=2\r\n"
                                            "NachkommastellenBrechungsindex=2\r\n"
                                            "PlusCylZeigen=0\r\n"));
}

TEST(DesignerPriceSettings, NewAssignmentAndItsFieldRange) {
    Tvsk6DesiPreiszuordnung p;
    EXPECT_EQ(p.AktiverDesiPreis(), dpKalkVK);
    // The fields run from 1 to 5. The loop also asks for 0 and 6, which answer like an unassigned
    // field and raise nothing.
    for (int field = 0; field <= 6; ++field)
        for (int price = dpEK; price <= dpKalkVK; ++price)
            EXPECT_EQ(p.Preisfeld(field, static_cast<Tvsk6DesiPreis>(price)), pftNichtGefuellt);
    // Writing to a field outside 1 to 5 raises no error either. The name given to field 6 is
    // dropped, and the count stays 0.
    p.SetPreisfeld(0, dpEK, pftListenEk);
    p.SetPreisfeld(6, dpEK, pftListenEk);
    p.SetPreisfeldName(6, QStringLiteral("Sechs"));
    // the levels beyond dpKalkVK carry no assignment
    p.SetPreisfeld(1, dpKalkVK90, pftKalkVK);
    EXPECT_EQ(p.Preisfeld(1, dpKalkVK90), pftNichtGefuellt);
    EXPECT_EQ(p.PreisfeldFromAktivemPreis(0), pftNichtGefuellt);
    EXPECT_EQ(p.PreisfeldFromAktivemPreis(6), pftNichtGefuellt);
    EXPECT_EQ(p.PreisfeldName(6), QString());
    EXPECT_EQ(p.PreisfeldCount(), 0);
}

// Choosing a 90, 105 or 115 level does two things: the active price becomes the plain dpVk or
// dpKalkVK, and field 1 receives the matching types for both of them. For example, dpVk90 makes
// dpVk active and sets field 1 to pftEmpfVkChLevel1 for dpVk and pftKalkVkChLevel1 for dpKalkVK.
// The level itself cannot be read back from the active price.
TEST(DesignerPriceSettings, PriceLevelsMapToTheirModeAndSetField1) {
    struct Row {
        Tvsk6DesiPreis Set;
        Tvsk6DesiPreis Active;
        Tvsk6PreisFeldTyp Vk;
        Tvsk6PreisFeldTyp KalkVk;
    };
    const Row rows[] = {
        {dpVk90, dpVk, pftEmpfVkChLevel1, pftKalkVkChLevel1},
        {dpVk105, dpVk, pftEmpfVk, pftKalkVK},
        {dpVk115, dpVk, pftEmpfVkChLevel2, pftKalkVkChLevel2},
        {dpKalkVK90, dpKalkVK, pftEmpfVkChLevel1, pftKalkVkChLevel1},
        {dpKalkVK105, dpKalkVK, pftEmpfVk, pftKalkVK},
        {dpKalkVK115, dpKalkVK, pftEmpfVkChLevel2, pftKalkVkChLevel2},
    };
    for (const Row &r : rows) {
        // A new object for each row, as the types written to field 1 by one level would otherwise
        // still be there for the next.
        Tvsk6DesiPreiszuordnung p;
        p.SetAktiverDesiPreis(r.Set);
        EXPECT_EQ(p.AktiverDesiPreis(), r.Active) << r.Set;
        EXPECT_EQ(p.Preisfeld(1, dpVk), r.Vk) << r.Set;
        EXPECT_EQ(p.Preisfeld(1, dpKalkVK), r.KalkVk) << r.Set;
        // Only field 1 is filled by a level; field 2 stands for the fields that must stay as they
        // were.
        EXPECT_EQ(p.Preisfeld(2, dpVk), pftNichtGefuellt);
    }
    Tvsk6DesiPreiszuordnung p;
    p.SetPreisfeld(1, dpEkBonus, pftBonusEk);
    // A price without levels only changes the active price: the bonus type set before stays in
    // field 1, and dpVk there is still unassigned.
    p.SetAktiverDesiPreis(dpEkBonus);
    EXPECT_EQ(p.AktiverDesiPreis(), dpEkBonus);
    EXPECT_EQ(p.PreisfeldFromAktivemPreis(1), pftBonusEk);
    EXPECT_EQ(p.Preisfeld(1, dpVk), pftNichtGefuellt);
}

TEST(DesignerPriceSettings, FieldNames) {
    Tvsk6DesiPreiszuordnung p;
    p.SetPreisfeldName(1, QStringLiteral("Netto"));
    p.SetPreisfeldName(3, QStringLiteral("Brutto"));
    p.SetPreisfeldName(5, QStringLiteral("netto"));
    p.SetPreisfeld(5, dpKalkVK, pftKalkMatPreis);
    // Three fields have names but only field 5 has a price type, so names alone do not count.
    EXPECT_EQ(p.PreisfeldCount(), 1);
    // Names compare without regard to case, and the last match wins: "Netto" in field 1 and
    // "netto" in field 5 both fit, and the answer is 5. An unknown name gives 0, which is no valid
    // field.
    EXPECT_EQ(p.PreisfeldIndexFromPreisfeldName(QStringLiteral("NETTO")), 5);
    EXPECT_EQ(p.PreisfeldIndexFromPreisfeldName(QStringLiteral("Brutto")), 3);
    EXPECT_EQ(p.PreisfeldIndexFromPreisfeldName(QStringLiteral("Mitte")), 0);
    // The name leads to field 5, and the active price is still the initial dpKalkVK, for which
    // that field holds a type. An unknown name ends as unassigned.
    EXPECT_EQ(p.PreisfeldFromAktivemPreis(QStringLiteral("Netto")), pftKalkMatPreis);
    EXPECT_EQ(p.PreisfeldFromAktivemPreis(QStringLiteral("Mitte")), pftNichtGefuellt);
    TStringList names;
    names.Add(QStringLiteral("alt"));
    // The list is cleared first, so "alt" disappears. Unnamed fields 2 and 4 are skipped, which
    // means that a position in the list is not a field number.
    p.PreisfeldnamenToStrings(names);
    EXPECT_EQ(names.ToStringList(),
              QStringList({QStringLiteral("Netto"), QStringLiteral("Brutto"), QStringLiteral("netto")}));

    // an empty name writes no key
    TStringList ini;
    p.SaveToIniStrings(ini);
    EXPECT_EQ(ini.IndexOfName(QStringLiteral("PreiszuordnungName2")), -1);
    EXPECT_EQ(ini.Values(QStringLiteral("PreiszuordnungName3")), QStringLiteral("Brutto"));
    // Price types are stored as the number of their enumerator, here 51 for pftKalkMatPreis.
    // Renumbering the enumeration would change the meaning of saved settings.
    EXPECT_EQ(ini.Values(QStringLiteral("PreiszuordnungKalkVK5")), QStringLiteral("51"));
}

TEST(DesignerPriceSettings, AssignmentReadsBackAndMissingOrUnknownValuesClear) {
    Tvsk6DesiPreiszuordnung source;
    source.SetPreisfeldName(2, QStringLiteral("Liste"));
    source.SetPreisfeld(2, dpEK, pftListenEk);
    source.SetPreisfeld(2, dpVkInklVers, pftEmpfVkVers);
    source.SetPreisfeld(4, dpEkBonus, pftEvskBasispreis);
    source.SetPreisfeld(4, dpVk90, pftEmpfVkChLevel1);
    TStringList ini;
    source.SaveToIniStrings(ini);

    // The target starts with values of its own, to show that loading replaces them. The name of
    // field 1 goes because the source wrote no key for it, its price type because the source wrote
    // 0.
    Tvsk6DesiPreiszuordnung read;
    read.SetPreisfeldName(1, QStringLiteral("weg"));
    read.SetPreisfeld(1, dpEK, pftHwl);
    read.LoadFromIniStrings(ini);
    EXPECT_EQ(read.PreisfeldName(1), QString());
    EXPECT_EQ(read.Preisfeld(1, dpEK), pftNichtGefuellt);
    EXPECT_EQ(read.PreisfeldName(2), QStringLiteral("Liste"));
    EXPECT_EQ(read.Preisfeld(2, dpEK), pftListenEk);
    EXPECT_EQ(read.Preisfeld(2, dpVkInklVers), pftEmpfVkVers);
    EXPECT_EQ(read.Preisfeld(4, dpEkBonus), pftEvskBasispreis);
    EXPECT_EQ(read.Preisfeld(4, dpVk90), pftNichtGefuellt); // not stored

    // 77 is no known price type and is read as unassigned, while 25 is pftEmpfVkChLevel1. The name
    // of field 2 is cleared because this text has no key for it.
    read.LoadFromIniStrings(IniText("PreiszuordnungEK2=77\r\nPreiszuordnungVK2=25\r\n"));
    EXPECT_EQ(read.Preisfeld(2, dpEK), pftNichtGefuellt);
    EXPECT_EQ(read.Preisfeld(2, dpVk), pftEmpfVkChLevel1);
    EXPECT_EQ(read.PreisfeldName(2), QString());
}

TEST(DesignerPriceSettings, PriceDesignationOfTheActivePrice) {
    // An assignment built on its own, without a root or field names, answers 0 and does not fail.
    Tvsk6DesiPreiszuordnung detached;
    EXPECT_EQ(detached.PreisbezeichnungsIdFromAktivemPreis(QStringLiteral("Netto")), 0);

    TVsk6DesignerBaseObject root;
    Tvsk6DesiPreiszuordnung &p = *root.Preiszuordnung();
    Tvsk6DataPreisbezeichnungsliste &list = root.Vsk6Dataobject()->Preisbezeichnungsliste();
    // One entry of another type comes first, then two of the wanted type. The search must pass
    // over the first and stop at the second, whose id is the expected result.
    list.AddPreisbezeichnung()->SetPreisfeldtyp(pftHwl);
    Tvsk6DataPreisbezeichnung *first = list.AddPreisbezeichnung();
    first->SetPreisfeldtyp(pftKalkMatPreis);
    list.AddPreisbezeichnung()->SetPreisfeldtyp(pftKalkMatPreis);
    p.SetPreisfeldName(1, QStringLiteral("Netto"));
    p.SetPreisfeld(1, dpVk, pftKalkMatPreis);
    p.SetAktiverDesiPreis(dpVk);
    // The steps are: name to field 1, field 1 and the active dpVk to pftKalkMatPreis, then that
    // type to the first designation carrying it. The case of the name does not matter.
    EXPECT_EQ(p.PreisbezeichnungsIdFromAktivemPreis(QStringLiteral("netto")), first->Id());
    // Field 1 has no type for dpEkBonus, so the same name now yields 0.
    p.SetAktiverDesiPreis(dpEkBonus);
    EXPECT_EQ(p.PreisbezeichnungsIdFromAktivemPreis(QStringLiteral("netto")), 0);
}

TEST(DesignerPriceSettings, PrintSettingsPerVersion) {
    Tvsk6DesiDruckeinstellungen d;
    EXPECT_EQ(Tvsk6DesiDruckeinstellungen::VersionSuffix(1), QString());
    EXPECT_EQ(Tvsk6DesiDruckeinstellungen::VersionSuffix(3), QStringLiteral("3"));
    // Each version has its own values: 0.5 in version 2 leaves version 1 at 0.0.
    d.SetLaengeSchnittmarke(2, 0.5);
    d.SetFarbflaechenUeberhangDurchVergroessern(3, true);
    EXPECT_EQ(d.GetLaengeSchnittmarke(1), 0.0);
    EXPECT_EQ(d.GetLaengeSchnittmarke(2), 0.5);
    EXPECT_TRUE(d.GetFarbflaechenUeberhangDurchVergroessern(3));
    // Unlike the price fields, a version outside 1 to 3 raises an exception, in the getter as in
    // the setter below. The text is compared exactly, including the space before the first line
    // break.
    EXPECT_THROW_MSG(d.GetLaengeSchnittmarke(4), EjxArgumentOutOfRangeException,
                     QStringLiteral("Tvsk6DesiDruckeinstellungen.GetLaengeSchnittmarke -> Index out of Range \r\n"
                                    "\r\n Index:4 MinValue:1 MaxValue:3"));
    EXPECT_THROW(d.SetAbstandAnlegekreuz(0, 1.0), EjxArgumentOutOfRangeException);

    // lengths read with a comma or a point and are written with a point;
    // Booleans are integers above 0
    d.LoadFromIniStrings(IniText("SmLaengeSchnittmarke=0,35\r\n"
                                 "SmLaengeSchnittmarke2=0.35\r\n"
                                 "SmDurchmesserAnlegekreuz3=1,5\r\n"
                                 "SmAbstandAnlegekreuz=kurz\r\n"
                                 "SmSchnittmarkenImVordergrund=1\r\n"
                                 "SmSchnittmarkenImVordergrund2=ja\r\n"
                                 "SmSchnittmarkenImVordergrund3=2\r\n"
                                 "SmFarbflaechenUeberhangVG=-1\r\n"));
    // The value with a comma and the one with a point give the same number. "kurz" is no number
    // and becomes 0.0; "ja" is no integer and becomes false; 2 is true and -1 false.
    EXPECT_EQ(d.GetLaengeSchnittmarke(1), 0.35);
    EXPECT_EQ(d.GetLaengeSchnittmarke(2), 0.35);
    EXPECT_EQ(d.GetDurchmesserAnlegekreuz(3), 1.5);
    EXPECT_EQ(d.GetAbstandAnlegekreuz(1), 0.0);
    EXPECT_TRUE(d.GetSchnittmarkenImVordergrund(1));
    EXPECT_FALSE(d.GetSchnittmarkenImVordergrund(2));
    EXPECT_TRUE(d.GetSchnittmarkenImVordergrund(3));
    EXPECT_FALSE(d.GetFarbflaechenUeberhangDurchVergroessern(1));
    EXPECT_FALSE(d.GetFarbflaechenUeberhangDurchVergroessern(3)); // absent keys clear
    TStringList ini;
    d.SaveToIniStrings(ini);
    // What is written back is in one form whatever was read: "0,35" becomes "0.35", and the 2 read
    // as true becomes 1.
    EXPECT_EQ(ini.Values(QStringLiteral("SmLaengeSchnittmarke")), QStringLiteral("0.35"));
    EXPECT_EQ(ini.Values(QStringLiteral("SmDurchmesserAnlegekreuz3")), QStringLiteral("1.5"));
    EXPECT_EQ(ini.Values(QStringLiteral("SmSchnittmarkenImVordergrund3")), QStringLiteral("1"));
}

TEST(DesignerPriceSettings, PresetReadsOnlyTheKeysItHolds) {
    Tvsk6DesignerPresetObject preset;
    preset.LoadFromIniStrings(TStringList());
    EXPECT_FALSE(preset.DurchmesserreihenfolgeGrossNachKlein());
    EXPECT_FALSE(preset.KommaSeparatorKommaStattPunkt());
    EXPECT_EQ(preset.Nachkommastellen(), 2);
    EXPECT_EQ(preset.NachkommastellenAbbeZahl(), 2);
    EXPECT_EQ(preset.NachkommastellenDichte(), 2);
    EXPECT_EQ(preset.NachkommastellenBrechungsindex(), 2);
    // A missing key loads as true here, although a fresh preset saves PlusCylZeigen=0. The state
    // after construction and the state after loading an empty list are therefore not the same.
    EXPECT_TRUE(preset.PlusCylZeigen());

    // only "NachkommastellenDichte": the prices keep their 2 decimal places
    preset.SetNachkommastellen(5);
    preset.LoadFromIniStrings(IniText("NachkommastellenDichte=3"));
    EXPECT_EQ(preset.NachkommastellenDichte(), 3);
    EXPECT_EQ(preset.Nachkommastellen(), 2);
    EXPECT_EQ(preset.NachkommastellenAbbeZahl(), 2);
    EXPECT_TRUE(preset.PlusCylZeigen());

    preset.LoadFromIniStrings(IniText("Nachkommastellen=0\r\n"
                                      "PlusCylZeigen=0\r\n"
                                      "KommaSeparatorKommaStattPunkt=1\r\n"
                                      "DurchmesserreihenfolgeGrossNachKlein=1\r\n"));
    EXPECT_EQ(preset.Nachkommastellen(), 0);
    EXPECT_FALSE(preset.PlusCylZeigen());
    EXPECT_TRUE(preset.KommaSeparatorKommaStattPunkt());
    EXPECT_TRUE(preset.DurchmesserreihenfolgeGrossNachKlein());

    // The 0 for PlusCylZeigen has to be written out, since leaving the key away would read back as
    // true.
    TStringList saved;
    preset.SaveToIniStrings(saved);
    Tvsk6DesignerPresetObject read;
    read.LoadFromIniStrings(saved);
    EXPECT_EQ(read.Nachkommastellen(), 0);
    EXPECT_EQ(read.NachkommastellenDichte(), 2);
    EXPECT_FALSE(read.PlusCylZeigen());
    EXPECT_TRUE(read.KommaSeparatorKommaStattPunkt());

    // The whole text is converted, not a single number. With the comma chosen, "1.5" changes and
    // "2,25" stays; with the point chosen, it is the other way round.
    EXPECT_EQ(read.UpdateKommaseparator(QStringLiteral("1.5 / 2,25")), QStringLiteral("1,5 / 2,25"));
    read.SetKommaSeparatorKommaStattPunkt(false);
    EXPECT_EQ(read.UpdateKommaseparator(QStringLiteral("1.5 / 2,25")), QStringLiteral("1.5 / 2.25"));
}

TEST(DesignerPriceSettings, RootWiresTheSettingsObjects) {
    TVsk6DesignerBaseObject root;
    // The addresses are compared: each settings object must refer to the very root that holds it.
    EXPECT_EQ(root.Preiszuordnung()->RootObject(), &root);
    EXPECT_EQ(root.Druckeinstellungen()->RootObject(), &root);
    EXPECT_EQ(root.Preiszuordnung()->AktiverDesiPreis(), dpKalkVK);
}
