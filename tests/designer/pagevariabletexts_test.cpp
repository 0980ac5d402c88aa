// The texts of the page variables over the small catalogue: lens slots with
// names, prices (alternative diameter, surcharge combinations, factor),
// groups, diameters and power ranges; surcharge slots; free texts and page
// properties.

#include "vskfixture.h"

#include "designer/pagevariables.h"
#include "designer/pagevariabletexts.h"

#include "catalogue/model/info.h"
#include "foundation/exceptions.h"

#include <functional>

namespace {

using TSV = TVsk6DesignerSeitenVariablenObject;

class PageVariableTexts : public VskFixture {
public:
    // Also called by TextsPerTypeAndExtra before each of its cases, so it has to bring everything
    // a case may change back to the same start, not merely fill a new object.
    void SetUp() override {
        VskFixture::SetUp();
        // The member sv lives through the whole test, so its slots are emptied by assigning a
        // fresh object. Assign leaves the page number alone, which is why that is set again at the
        // end.
        const TSV frisch(&root);
        sv.Assign(frisch);
        sv.SetTextDataMitXXAnzeigen(false);
        // The last argument is the price: C3, C4 and C5 cost 3, 4 and 5. With the lens at 100.00
        // and HC at 10.00, surcharges 1, 3 and 5 give 100 + 10 + 3 + 5 = 118.00.
        AddCoating(QStringLiteral("C3"), QStringLiteral("Drei"), 3);
        AddCoating(QStringLiteral("C4"), QStringLiteral("Vier"), 4);
        AddCoating(QStringLiteral("C5"), QStringLiteral("Fünf"), 5);
        sv.SetGlasEDV(1, QStringLiteral("GL1"));
        sv.SetGlasDurchmesserStr(1, QStringLiteral("65"));
        // The position is the surcharge number the cases refer to: number 2 is AR, number 3 is C3.
        // Another order changes the expected names and the price of combination 135.
        const char *codes[] = {"HC", "AR", "C3", "C4", "C5"};
        for (int n = 1; n <= 5; ++n) sv.SetGlasZuschlagEdv(n, 1, QString::fromLatin1(codes[n - 1]));
        // Surcharge slot 1 is independent of the first surcharge of lens slot 1, though both hold
        // HC.
        sv.SetZuschlagEdv(1, QStringLiteral("HC"));
        // The default of a surcharge slot is 0, that of a lens slot 1, so only this one needs
        // setting.
        sv.SetZuschlagPreiszuordnungsNr(1, 1);
        sv.SetZuschlagMaterial(1, emSilikat);
        sv.SetFreiText(5, 9, QStringLiteral("unten rechts"));
        sv.SetSeitennummer(QStringLiteral("12"));
    }
    QString Text(TPmxVSKSeitenvariableAnzeigetyp aTyp, TPmxVSKSeitenvariableAnzeigetypZusatz aZusatz,
                 TPmxVSKSeitenvariableAnzeigetypPreiskombination aKombination = PmxVSKSVATPKGlasOhneZuschlaege,
                 int aZeile = 1) {
        return GetTextData(sv, aTyp, aZusatz, aZeile, aKombination);
    }

    // The root belongs to the base class, so it is built before sv and destroyed after it, and the
    // pointer stays valid for the life of sv.
    TSV sv{&root};
};

struct Case {
    const char *name;
    // Gets the fixture as an argument, since the table is built once and the change must act on
    // the state SetUp has just restored.
    std::function<void(PageVariableTexts &)> setup;
    TPmxVSKSeitenvariableAnzeigetyp typ;
    TPmxVSKSeitenvariableAnzeigetypZusatz zusatz;
    TPmxVSKSeitenvariableAnzeigetypPreiskombination kombination;
    // UTF-8, because one expected text contains "Ø".
    const char *text;
};

TEST_F(PageVariableTexts, TextsPerTypeAndExtra) {
    const auto nichts = [](PageVariableTexts &) {};
    const auto ohne = PmxVSKSVATPKGlasOhneZuschlaege;
    // A row changes the common start only through its setup. All five surcharges bring the lens
    // from 100.00 to 142.50, but a base price of 0.00 stays 0.00 even with all of them. Groups,
    // diameters and ranges the lens lacks give an empty text, and so does an empty slot, whereas a
    // surcharge code without a coating gives "0.00".
    const Case cases[] = {
        {"undefined extra", nichts, PmxVSKSVATGlas1, PmxVSKSVATZNichtDefiniert, ohne, "SV-Daten"},
        // "SV" shows the item as "XX" where its page is drawn; the text stays.
        {"SV down", [](PageVariableTexts &f) { f.sv.SetTextDataMitXXAnzeigen(true); }, PmxVSKSVATGlas1,
         PmxVSKSVATZGlasName, ohne, "Glas Eins"},
        {"lens name", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasName, ohne, "Glas Eins"},
        {"code 123", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasEDV123, ohne, "GL1"},
        {"code 456 of a short code", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasEDV456, ohne, ""},
        {"surcharge name 2", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasZuschlagname2, ohne, "Entspiegelung"},
        {"surcharge code 3", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasZuschlagEdv3, ohne, "C3"},
        {"price without surcharges", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasPreisS2C1, ohne, "100.00"},
        {"price with all surcharges", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasPreisS2C1,
         PmxVSKSVATPKGlasAlleZuschlaege, "142.50"},
        {"price with surcharges 1, 3 and 5", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasPreisS2C1,
         PmxVSKSVATPKGlasZuschlag135, "118.00"},
        {"toric price", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasPreisS2C2, ohne, "120.00"},
        {"zero price without surcharges", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasPreisS1C1,
         PmxVSKSVATPKGlasAlleZuschlaege, "0.00"},
        {"alternative diameter", [](PageVariableTexts &f) {
             // With 60 as main and 70 as alternative diameter the price is 90.00, against 100.00
             // for the 65 set in SetUp.
             f.sv.SetGlasDurchmesserStr(1, QStringLiteral("60"));
             f.sv.SetGlasDurchmesserAlternativStr(1, QStringLiteral("70"));
         }, PmxVSKSVATGlas1, PmxVSKSVATZGlasPreisS2C1, ohne, "90.00"},
        {"factor and comma", [](PageVariableTexts &f) {
             // 100.00 times 2 is 200.00, and the preset turns the point into a comma.
             f.sv.SetGlasPreismultiplikator(1, 2);
             f.root.EvskPreset()->SetKommaSeparatorKommaStattPunkt(true);
         }, PmxVSKSVATGlas1, PmxVSKSVATZGlasPreisS2C1, ohne, "200,00"},
        {"selling price field", [](PageVariableTexts &f) {
             // Two steps are needed: price field 2 is given its meaning in the document, then the
             // lens slot is pointed from field 1 to field 2.
             f.root.Preiszuordnung()->SetPreisfeld(2, dpEK, pftEmpfVk);
             f.sv.SetGlasPreiszuordnungsNr(1, 2);
         }, PmxVSKSVATGlas1, PmxVSKSVATZGlasPreisS2C1, ohne, "200.00"},
        {"sph group 2", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasSphS2, ohne, "2"},
        {"sph group beyond", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasSphS4, ohne, ""},
        {"cyl group 2", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasCylC2, ohne, "2"},
        {"diameter 1", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesser1, ohne, "65"},
        {"diameter 1 largest first", [](PageVariableTexts &f) {
             // The order of the preset decides which diameter counts as number 1: 65 by default,
             // 70 with the largest first.
             f.root.EvskPreset()->SetDurchmesserreihenfolgeGrossNachKlein(true);
         }, PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesser1, ohne, "70"},
        {"diameter 3 missing", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesser3, ohne, ""},
        {"sph from of diameter 2", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesserSphVon2, ohne, "-4.00"},
        {"sph to of diameter 2", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesserSphBis2, ohne, "+3.50"},
        {"cyl to without plus", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesserCylBis1, ohne, "2.00"},
        {"cyl to with plus", [](PageVariableTexts &f) { f.root.EvskPreset()->SetPlusCylZeigen(true); },
         PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesserCylBis1, ohne, "+2.00"},
        {"sph to with comma", [](PageVariableTexts &f) {
             f.root.EvskPreset()->SetKommaSeparatorKommaStattPunkt(true);
         }, PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesserSphBis1, ohne, "+6,00"},
        {"diameter range of a missing diameter", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasDurchmesserAddBis3, ohne, ""},
        {"power range 1", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasWirkungSphVonBis1, ohne, "-6.00 bis +6.00"},
        {"power range not converted", [](PageVariableTexts &f) {
             // The same preset as in the comma case above, yet the power range texts keep their
             // point.
             f.root.EvskPreset()->SetKommaSeparatorKommaStattPunkt(true);
         }, PmxVSKSVATGlas1, PmxVSKSVATZGlasWirkungSphBis2, ohne, "+3.50"},
        {"power range diameter", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasWirkungDM2, ohne, "Ø70"},
        {"power range beyond", nichts, PmxVSKSVATGlas1, PmxVSKSVATZGlasWirkungSphVon3, ohne, ""},
        {"information line 2", [](PageVariableTexts &f) {
             f.glas->Info().SetInfotext(1, iftIntern80, QStringLiteral("eins\r\nzwei"));
         }, PmxVSKSVATGlas1, PmxVSKSVATZInfozeileIntern80, ohne, "eins"},
        {"UV-A without decimals", [](PageVariableTexts &f) { f.glas->SetUVA(98.6); }, PmxVSKSVATGlas1,
         PmxVSKSVATZGlasEigenschaftUVA, ohne, "99"},
        {"empty slot", nichts, PmxVSKSVATGlas2, PmxVSKSVATZGlasPreisS2C1, ohne, ""},
        {"surcharge name", nichts, PmxVSKSVATZuschlag1, PmxVSKSVATZZuschlagName, ohne, "Hartschicht"},
        {"surcharge price", nichts, PmxVSKSVATZuschlag1, PmxVSKSVATZZuschlagPreis, ohne, "10.00"},
        {"surcharge price for all times 1.5", [](PageVariableTexts &f) { f.sv.SetZuschlagPreismultiplikatorAlle(1.5); },
         PmxVSKSVATZuschlag1, PmxVSKSVATZZuschlagPreis, ohne, "15.00"},
        {"surcharge sph and toric differ", [](PageVariableTexts &f) {
             // A surcharge has one price text, so prices of 5 and 8 for spherical and toric lenses
             // give "0.00"; the next case has 6 for both and gives "6.00".
             f.AddSphTorCoating(QStringLiteral("ST"), 5, 8);
             f.sv.SetZuschlagEdv(1, QStringLiteral("ST"));
         }, PmxVSKSVATZuschlag1, PmxVSKSVATZZuschlagPreis, ohne, "0.00"},
        {"surcharge sph and toric equal", [](PageVariableTexts &f) {
             f.AddSphTorCoating(QStringLiteral("ST"), 6, 6);
             f.sv.SetZuschlagEdv(1, QStringLiteral("ST"));
         }, PmxVSKSVATZuschlag1, PmxVSKSVATZZuschlagPreis, ohne, "6.00"},
        {"missing coating", [](PageVariableTexts &f) { f.sv.SetZuschlagEdv(1, QStringLiteral("NIX")); },
         PmxVSKSVATZuschlag1, PmxVSKSVATZZuschlagPreis, ohne, "0.00"},
        {"free text", nichts, PmxVSKSVATFreitext, PmxVSKSVATZFreitextS5Z9, ohne, "unten rechts"},
        {"page number", nichts, PmxVSKSVATSeitenEigenschaften, PmxVSKSVATZSeitenEigenschaftSeitennummer, ohne, "12"},
    };
    for (const Case &c : cases) {
        // Undoes the previous case. Without it the comma of "factor and comma" would still apply
        // in the next row, which expects "200.00". It has to run before the setup of the case, or
        // it would wipe that out.
        SetUp();
        c.setup(*this);
        EXPECT_EQ(GetTextData(sv, c.typ, c.zusatz, 1, c.kombination), QString::fromUtf8(c.text)) << c.name;
    }
    // Set again, because the SetUp calls of the later cases have started afresh since the row that
    // used it.
    glas->Info().SetInfotext(1, iftIntern80, QStringLiteral("eins\r\nzwei"));
    EXPECT_EQ(Text(PmxVSKSVATGlas1, PmxVSKSVATZInfozeileIntern80, PmxVSKSVATPKGlasOhneZuschlaege, 2),
              QStringLiteral("zwei"));
}

TEST_F(PageVariableTexts, NamesAndCodes) {
    // Slot 3 is empty after SetUp, so the code can only come from looking up the name in the
    // catalogue.
    SetGlasName(sv, 3, QStringLiteral("Glas Eins"));
    EXPECT_EQ(sv.GetGlasEDV(3), QStringLiteral("GL1"));
    // The surcharge number comes first, then the lens slot.
    SetGlasZuschlagName(sv, 2, 3, QStringLiteral("Hartschicht"));
    EXPECT_EQ(sv.GetGlasZuschlagEdv(2, 3), QStringLiteral("HC"));
    EXPECT_EQ(GetGlasZuschlagName(sv, 2, 3), QStringLiteral("Hartschicht"));
    SetZuschlagName(sv, 4, QStringLiteral("Entspiegelung"));
    EXPECT_EQ(sv.GetZuschlagEdv(4), QStringLiteral("AR"));
    // A name without a match empties the code; the AR set just before must not remain.
    SetZuschlagName(sv, 4, QStringLiteral("Unbekannt"));
    EXPECT_EQ(sv.GetZuschlagEdv(4), QString());
    EXPECT_EQ(PreisbezeichnungIdFromPreisfeld(sv, 1), kEk);
    // A price field without an assignment gives 0 and raises nothing.
    EXPECT_EQ(PreisbezeichnungIdFromPreisfeld(sv, 6), 0);
}

TEST_F(PageVariableTexts, WithoutDocumentTheCatalogueTextsRaise) {
    TSV ohne(nullptr);
    ohne.SetGlasEDV(1, QStringLiteral("GL1"));
    // The code is stored in the slot itself and needs no document; the name has to be looked up
    // through it, so only the second call raises.
    EXPECT_EQ(GetTextData(ohne, PmxVSKSVATGlas1, PmxVSKSVATZGlasEDV, 1, PmxVSKSVATPKGlasAlleZuschlaege),
              QStringLiteral("GL1"));
    EXPECT_THROW_MSG(GetTextData(ohne, PmxVSKSVATGlas1, PmxVSKSVATZGlasName, 1, PmxVSKSVATPKGlasAlleZuschlaege),
                     Exception,
                     QStringLiteral("TVsk6DesignerSeitenVariablenObject.GetVsk6DesignerBaseObject -> "
                                    "FVsk6DesignerBaseObject = NIL"));
}

} // namespace
