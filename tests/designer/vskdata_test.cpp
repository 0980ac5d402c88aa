// The price-list data item: its text per display type over a small
// catalogue, the price paths and the red mark, formulas, the price check,
// fields by name and the record of every version.

#include "vskfixture.h"

#include "designer/evsksettings.h"
#include "designer/formulascope.h"
#include "designer/variables.h"

#include "catalogue/model/info.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// The subclass adds nothing of its own. It only gives these tests their suite name, while the
// catalogue, the page and the helpers come from the fixture.
class VskData : public VskFixture {};

// One row of the table test: setup changes a fresh item that shows 100.00, then the loop updates
// it and compares the rest. The last two members have defaults, so a row names them only where it
// checks them.
struct TextCase {
    const char *name;
    // Gets the fixture as well as the item, since some rows change the preset, the lens or the
    // price assignment and leave the item alone.
    std::function<void(VskData &, TPmxDIVSKData &)> setup;
    const char *text;
    // Expected HilightBackground after the update. It follows the price lookup and not the text,
    // so a row can expect an empty text and still be red.
    bool red;
    // GetZuschlag1Preis .. GetZuschlag5Preis where the case checks them.
    std::optional<std::array<double, TPmxDIVSKData::kZuschlagCount>> surcharges = std::nullopt;
    // What the item draws where it is not its text.
    const char *shown = nullptr;
};

// Builds a setup step that switches the display type and then its extra. The lambda copies both
// values, so it stays valid in the table after this function has returned. Rows that need further
// changes call the step at once with (f, i) and go on.
std::function<void(VskData &, TPmxDIVSKData &)> Typ(TPmxVSKDataAnzeigetyp t, TPmxVSKDataAnzeigetypZusatz z) {
    return [t, z](VskData &, TPmxDIVSKData &i) {
        i.SetAnzeigeTyp(t);
        i.SetAnzeigetypZusatz(z);
    };
}

// All rows run in one test body on the same page and root. Whatever a row changes outside its item
// therefore has to be put back by SetUp, or it leaks into the rows after it.
TEST_F(VskData, UpdateTextPerDisplayType) {
    using T = TPmxDIVSKData;
    // Rows that set no display type rely on the defaults, the price from price field 1. The
    // one-line rows use the fixture's numbers: cyl group 2 costs 120 and diameter 70 costs 90, sph
    // group 4 is marked on the lens but has no price row, and group 3 is not marked at all.
    const TextCase cases[] = {
        {"lens price", [](VskData &, T &) {}, "100.00", false},
        {"toric group", [](VskData &, T &i) { i.SetPreisgruppeCyl(QStringLiteral("2")); }, "120.00", false},
        {"second diameter", [](VskData &, T &i) { i.SetDMSlash(QStringLiteral("70")); }, "90.00", false},
        {"row missing (created empty)", [](VskData &, T &i) { i.SetPreisgruppeSph(QStringLiteral("4")); }, "0.00", true},
        {"group the lens lacks", [](VskData &, T &i) { i.SetPreisgruppeSph(QStringLiteral("3")); }, "0.00", true},
        {"lens missing", [](VskData &, T &i) { i.SetGlascode(QStringLiteral("NOPE")); }, "0.00", true},
        {"lens missing, surcharge only",
         [](VskData &, T &i) {
             // With both groups and the diameter emptied, the unknown lens no longer holds back
             // the surcharge: 0 + 10 gives 10.00. The mark stays, because a lens code is set and
             // cannot be found.
             i.SetGlascode(QStringLiteral("NOPE"));
             i.SetPreisgruppeSph(QString());
             i.SetPreisgruppeCyl(QString());
             i.SetDMSlash(QString());
             i.SetZuschlagCode(1, QStringLiteral("HC"));
         },
         "10.00", true},
        {"without lens", [](VskData &, T &i) {
             // An empty lens code is not a missing lens. The base is 0 without a mark and the
             // surcharge alone makes 20.50, although groups and diameter are still set.
             i.SetGlascode(QString());
             i.SetZuschlagCode(2, QStringLiteral("AR"));
         }, "20.50", false},
        {"two surcharges", [](VskData &, T &i) {
             // 100 + 10 + 20.5 = 130.50. Slot 2 is left empty between the two codes to show that a
             // gap does not end the sum.
             i.SetZuschlagCode(1, QStringLiteral("HC"));
             i.SetZuschlagCode(3, QStringLiteral("AR"));
         }, "130.50", false, {{10, 0, 20.5, 0, 0}}},
        {"surcharge subtracted", [](VskData &, T &i) {
             // The slot getters return the price with its sign applied, so slot 2 reads -20.5 and
             // the text is 100 + 10 - 20.5 = 89.50.
             i.SetZuschlagCode(1, QStringLiteral("HC"));
             i.SetZuschlagCode(2, QStringLiteral("AR"));
             i.SetZuschlagAbziehen(2, true);
         }, "89.50", false, {{10, -20.5, 0, 0, 0}}},
        {"every slot, the odd ones subtracted", [](VskData &, T &i) {
             // Slots count from 1 and the array from 0, hence n - 1. Slots 1, 3 and 5 are
             // subtracted: 100 - 10 + 20.5 - 20.5 + 10 - 20.5 = 79.50. A code that is repeated
             // counts once for each slot holding it.
             const char *codes[] = {"HC", "AR", "AR", "HC", "AR"};
             for (int n = 1; n <= T::kZuschlagCount; ++n) {
                 i.SetZuschlagCode(n, QString::fromLatin1(codes[n - 1]));
                 i.SetZuschlagAbziehen(n, n % 2 == 1);
             }
         }, "79.50", false, {{-10, 20.5, -20.5, 10, -20.5}}},
        {"subtracting an empty slot", [](VskData &, T &i) {
             // The subtract flag of slot 3 has nothing to negate, as that slot holds no code. Only
             // slot 4 counts: 100 + 10.
             i.SetZuschlagCode(4, QStringLiteral("HC"));
             i.SetZuschlagAbziehen(3, true);
         }, "110.00", false, {{0, 0, 0, 10, 0}}},
        {"surcharge not in the catalogue", [](VskData &, T &i) {
             // An unknown surcharge counts as 0 and does not mark the item, unlike an unknown
             // lens. PreisOK is the call that reports it.
             i.SetZuschlagCode(5, QStringLiteral("NIX"));
             i.SetZuschlagAbziehen(5, true);
         }, "100.00", false, {{0, 0, 0, 0, 0}}},
        {"no surcharge on a missing lens price", [](VskData &, T &i) {
             // The slot still reports its own -10, but the total stays 0.00 and does not become
             // -10.00: without a lens price the surcharges are left out of the sum.
             i.SetPreisgruppeSph(QStringLiteral("4"));
             i.SetZuschlagCode(1, QStringLiteral("HC"));
             i.SetZuschlagAbziehen(1, true);
         }, "0.00", true, {{-10, 0, 0, 0, 0}}},
        {"multiplier", [](VskData &, T &i) { i.SetPreismultiplikator(1.5); }, "150.00", false},
        {"selling price mode", [](VskData &f, T &) { f.root.Preiszuordnung()->SetAktiverDesiPreis(dpVk); }, "200.00", false},
        {"price field without designation", [](VskData &, T &i) { i.SetAnzeigetypZusatz(PmxVskATZPreis2); }, "0.00", true},
        {"three decimals", [](VskData &f, T &) { f.root.EvskPreset()->SetNachkommastellen(3); }, "100.000", false},
        {"decimal comma", [](VskData &f, T &) {
             // The separator is changed in the root's preset, so the page refreshes its price
             // elements before the item's own update. SetUp sets the page back to the point for
             // the next row.
             f.root.EvskPreset()->SetKommaSeparatorKommaStattPunkt(true);
             f.seite.VSKElementeAktualisieren();
         }, "100,00", false},
        {"zero hidden", [](VskData &, T &i) {
             // The missing row gives a price of 0, which is then hidden. Hiding acts on the text
             // alone, so the red mark remains.
             i.SetPreisgruppeSph(QStringLiteral("4"));
             i.SetVskNullAusblenden(true);
         }, "", true},
        {"zero hidden leaves prices", [](VskData &, T &i) { i.SetVskNullAusblenden(true); }, "100.00", false},
        {"price data hidden", [](VskData &, T &i) { i.SetVSKPreisdatenAusblenden(true); }, "", false},
        // "XX" is drawn in place of the text; the text is the price, and the price is checked.
        {"XX", [](VskData &, T &i) { i.SetVSKTextMitXXFuellen(true); }, "100.00", false, std::nullopt, "XX"},
        {"XX on a missing price", [](VskData &, T &i) {
             i.SetPreisgruppeSph(QStringLiteral("4"));
             i.SetVSKTextMitXXFuellen(true);
         }, "0.00", true, std::nullopt, "XX"},
        {"name", [](VskData &f, T &i) {
             // Lens and surcharge names are joined with one blank each; the empty slot 2 adds no
             // blank of its own.
             Typ(PmxVskATName, PmxVskATZNone)(f, i);
             i.SetZuschlagCode(1, QStringLiteral("HC"));
             i.SetZuschlagCode(3, QStringLiteral("AR"));
         }, "Glas Eins Hartschicht Entspiegelung", false},
        {"codes", [](VskData &f, T &i) {
             Typ(PmxVskATEDV, PmxVskATZNone)(f, i);
             i.SetZuschlagCode(2, QStringLiteral("AR"));
         }, "GL1 AR", false},
        {"sph group", Typ(PmxVskATGlasstaerke, PmxVskATZSph), "2", false},
        {"sph/cyl group", Typ(PmxVskATGlasstaerke, PmxVskATZSphCyl), "2/0", false},
        {"diameter", Typ(PmxVskATDurchmesser, PmxVskATZNone), "65", false},
        {"delivery range beyond the lines", Typ(PmxVskATLieferbereich, PmxVskATZNr3), "??", false},
        {"description", Typ(PmxVskATGlasBeschreibung, PmxVskATZNr1), "??", false},
        {"information line", [](VskData &f, T &i) {
             // Goes through the fixture's lens pointer, which SetUp has renewed for this row. The
             // item finds the line through the extra with the same number, 81.
             f.glas->Info().SetInfotext(1, iftIntern81, QStringLiteral("Hartes Glas"));
             Typ(PmxVskATInformation, PmxVskATZInfozeile81)(f, i);
         }, "Hartes Glas", false},
        {"price kind word", Typ(PmxVskATPreisTyp, PmxVskATZHWL), "HWL", false},
        {"price kind with a price extra", Typ(PmxVskATPreisTyp, PmxVskATZPreis1), "??", false},
        {"price label", [](VskData &f, T &i) {
             // Stored for the root's active language and for dpEK, the price kind that SetUp makes
             // active, which is the pair the item looks up here.
             f.root.EvskVorgaben()->SetPreisbezeichnung(f.root.AktiveSprachNr(), dpEK, QStringLiteral("Unser EK"));
             Typ(PmxVskATPreisBezeichnung, PmxVskATZNone)(f, i);
         }, "Unser EK", false},
        {"XX on a name", [](VskData &f, T &i) {
             Typ(PmxVskATName, PmxVskATZNone)(f, i);
             i.SetVSKTextMitXXFuellen(true);
         }, "Glas Eins", false, std::nullopt, "XX"},
        {"XX on hidden price data", [](VskData &, T &i) {
             // With both switches on, the text is empty because price data is hidden, yet XX is
             // still drawn.
             i.SetVSKPreisdatenAusblenden(true);
             i.SetVSKTextMitXXFuellen(true);
         }, "", false, std::nullopt, "XX"},
        {"price data hidden leaves names", [](VskData &f, T &i) {
             Typ(PmxVskATDurchmesser, PmxVskATZNone)(f, i);
             i.SetVSKPreisdatenAusblenden(true);
         }, "65", false},
    };
    for (const TextCase &c : cases) {
        // Runs on top of the call googletest makes before the test body, so each row gets a fresh
        // catalogue, price assignment and preset. It must come before Item and setup, since it
        // clears the catalogue and replaces the lens pointer they work with.
        SetUp();
        // The page owns this item. The loop's last step deletes it again, so that the next row's
        // item, which gets the same name P, is alone on the page.
        TPmxDIVSKData *item = Item();
        c.setup(*this, *item);
        // One update after all of the row's changes, so that no row depends on a setter refreshing
        // the text by itself.
        item->UpdateText();
        EXPECT_EQ(item->Gettext(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(item->GetStringField(QStringLiteral("Text")), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(item->DisplayText(), QString::fromUtf8(c.shown ? c.shown : c.text)) << c.name;
        EXPECT_EQ(item->HilightBackground(), c.red) << c.name;
        if (c.red) { EXPECT_EQ(item->HilightBackgroundColor(), RGBToColor(255, 0, 0)) << c.name; }
        if (c.surcharges) {
            // The doubles are compared exactly. That works because 10, 20.5 and their negatives
            // have exact binary values, which a price such as 0.1 does not.
            const std::array<double, T::kZuschlagCount> prices = {
                item->GetZuschlag1Preis(), item->GetZuschlag2Preis(), item->GetZuschlag3Preis(),
                item->GetZuschlag4Preis(), item->GetZuschlag5Preis()};
            EXPECT_EQ(prices, *c.surcharges) << c.name;
        }
        while (seite.DrawItemCount() > 0) seite.DeleteDrawItemAtListPos(0);
    }
}

// Compares with the list's own line instead of a literal, so the format of a range may change
// without touching this test. Nr2 counts from 1 and maps to zeilen[1]; the size is asserted first
// because that index would otherwise be out of range.
TEST_F(VskData, DeliveryRangeLinesComeFromThePowerList) {
    QStringList zeilen;
    glas->WirkungsListe().WirkungsbereicheToStrings(zeilen);
    ASSERT_EQ(zeilen.size(), 2);
    TPmxDIVSKData *item = Item();
    item->SetAnzeigeTyp(PmxVskATLieferbereich);
    item->SetAnzeigetypZusatz(PmxVskATZNr2);
    item->UpdateText();
    EXPECT_EQ(item->Gettext(), zeilen[1]);
}

TEST_F(VskData, NewItemAndItemWithoutDocument) {
    // Lives on the stack and is not added to a page, so it has no document. Without a lens code
    // that is no fault: the price is 0 and nothing is marked.
    TPmxDIVSKData item;
    EXPECT_EQ(item.Gettext(), QStringLiteral("0.00"));
    EXPECT_EQ(item.Name(), QStringLiteral("VSK-Daten"));
    EXPECT_EQ(item.Alignment(), TAlignment::taRightJustify);
    item.UpdateText();
    EXPECT_EQ(item.Gettext(), QStringLiteral("0.00"));
    EXPECT_FALSE(item.HilightBackground());
    // with a lens code but no document: no price, marked red
    item.SetGlascode(QStringLiteral("GL1"));
    item.UpdateText();
    EXPECT_TRUE(item.HilightBackground());
    // a preview container marks nothing
    TVsk6DesiSeite preview;
    // The flag is set before the item is added. On an ordinary page the same unknown code NOPE
    // turns an item red, as the table's missing lens row shows.
    preview.SetIsPreview(true);
    preview.SetRootObject(&root);
    auto owned = std::make_unique<TPmxDIVSKData>();
    TPmxDIVSKData *p = owned.get();
    p->SetGlascode(QStringLiteral("NOPE"));
    preview.AddDrawItemX(std::move(owned), QStringLiteral("P"));
    EXPECT_FALSE(p->HilightBackground());
}

// Showing a price may add the missing row of valid keys to the catalogue.
TEST_F(VskData, LookingUpAPriceAddsAnEmptyRowForValidKeys) {
    // The count is taken before Item is called, which is sound because the row for 2/0 at diameter
    // 65 exists already and its lookup adds none. Group 4 is marked on the lens but has no row, so
    // it adds one; group 3 is refused and adds none.
    const int before = glas->GlasPreisListe().Count();
    TPmxDIVSKData *item = Item();
    item->SetPreisgruppeSph(QStringLiteral("4"));
    item->UpdateText();
    EXPECT_EQ(glas->GlasPreisListe().Count(), before + 1);
    item->SetPreisgruppeSph(QStringLiteral("3")); // a group the lens does not mark
    item->UpdateText();
    EXPECT_EQ(glas->GlasPreisListe().Count(), before + 1);
}

// Two coatings priced by different rules. ST has a spherical and a toric row, and the item's cyl
// group chooses: group 0 gives 5, group 2 gives 8. SP has a general row of 15 and a special one of
// 7 for GL1, which wins as long as the item holds that lens.
TEST_F(VskData, SurchargePricesBySf6KeyWithSpecialPriceFirst) {
    AddSphTorCoating(QStringLiteral("ST"), 5, 8);
    Tvsk6DataBeschichtung *sp = AddCoating(QStringLiteral("SP"), QStringLiteral("Sonder"), 15);
    sp->OptionPriceGroupMatchingListe().AddMatching()->Lenscodes().Add(QStringLiteral("GL1"));
    // AddCoating made only the general row, so the last argument asks for the special row to be
    // created before its price is set.
    sp->BeschichtungsPreisListe().GetSf6BeschichtungsSonderpreis(QStringLiteral("GL1"), kEk, true)->SetPreis(7);
    TPmxDIVSKData *item = Item();
    EXPECT_DOUBLE_EQ(item->GetZuschlagPreis(QStringLiteral("ST")), 5);
    EXPECT_DOUBLE_EQ(item->GetZuschlagPreis(QStringLiteral("SP")), 7);
    item->SetPreisgruppeCyl(QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(item->GetZuschlagPreis(QStringLiteral("ST")), 8);
    // another lens has no special price: the general row
    item->SetGlascode(QString());
    EXPECT_DOUBLE_EQ(item->GetZuschlagPreis(QStringLiteral("SP")), 15);
}

TEST_F(VskData, UnknownExtraOnAPriceItemRaisesAfterSettingItsText) {
    TPmxDIVSKData *item = Item();
    item->SetGlascode(QString());
    // This extra belongs to the strength display, not to a price. The setter accepts the pair; the
    // error comes only when UpdateText turns the extra into a price field index.
    item->SetAnzeigetypZusatz(PmxVskATZSph);
    EXPECT_THROW_MSG(item->UpdateText(), Exception, QString::fromUtf8("IndexFromPmxVskATZPreis -> Ungültiger Type"));
    // The failed update leaves an empty text, so not even the 0.00 of a new item stands there as
    // if it were a price.
    EXPECT_EQ(item->Gettext(), QString());
}

TEST_F(VskData, PreisOKNamesWhatIsMissing) {
    TPmxDIVSKData *item = Item();
    item->SetZuschlagCode(1, QStringLiteral("HC"));
    QString text;
    EXPECT_TRUE(item->PreisOK(text));
    EXPECT_EQ(text, QString());
    item->SetGlascode(QStringLiteral("NOPE"));
    item->SetZuschlagCode(2, QStringLiteral("NIX"));
    EXPECT_FALSE(item->PreisOK(text));
    // Each missing part adds its name and a blank, so the result ends in a blank. A surcharge is
    // named by its slot number, and slot 1 is absent because HC has a price.
    EXPECT_EQ(text, QStringLiteral("Glaspreis Option2 "));
}

TEST_F(VskData, FormulasAddOtherItemsAndTerminate) {
    TPmxDIVSKData *a = Item(QStringLiteral("A"));
    TPmxDIVSKData *b = Item(QStringLiteral("B"));
    // Without a lens B starts from 0, so its text is the formula alone: 0 + 100 + 100. A name
    // given twice counts twice.
    b->SetGlascode(QString());
    b->SetVskFormel(QStringLiteral("+A+A"));
    b->UpdateText();
    EXPECT_EQ(b->Gettext(), QStringLiteral("200.00"));
    // each adds the other: both end, with finite values
    a->SetVskFormel(QStringLiteral("+B"));
    // Now A reads B and B reads A, which would recurse without end if evaluation did not stop
    // somewhere. The checks ask only for finite values, not for particular ones.
    b->SetVskFormel(QStringLiteral("-A"));
    a->UpdateText();
    b->UpdateText();
    EXPECT_TRUE(std::isfinite(a->TextAsFloat()));
    EXPECT_TRUE(std::isfinite(b->TextAsFloat()));
    // The state that says an item is being evaluated must be cleared once the updates have
    // returned, also after a circular formula.
    EXPECT_FALSE(InFormulaEvaluation(a));
    EXPECT_FALSE(InFormulaEvaluation(b));
    // a plain text with a decimal comma; unknown and unsigned tokens add nothing
    auto t = std::make_unique<TPmxDIText>();
    t->SetText(QStringLiteral("12,5"));
    seite.AddDrawItemX(std::move(t), QStringLiteral("T"));
    // Only +T counts, giving 0 + 12.5: Nix names no item and the second T has no sign. The comma
    // in the text is read as a decimal sign although the page writes a point.
    b->SetVskFormel(QStringLiteral("+T +Nix T"));
    b->UpdateText();
    EXPECT_EQ(b->Gettext(), QStringLiteral("12.50"));
}

// A formula that adds a data field's text takes the variable's value in one
// refresh, and a second refresh leaves every text as it is; a data field on a
// price item has the last word.
TEST_F(VskData, OneRefreshGivesTheFormulaTheDataFieldItReads) {
    TVsk6DesignerVariable *variable = root.VariablenListe()->NeueVariable();
    variable->SetWert(QStringLiteral("5"));
    auto field = std::make_unique<TPmxDIText>();
    // A stale text that tells the order apart: a formula reading it would give 101.00, so 105.00
    // proves that the field took the variable's 5 first.
    field->SetText(QStringLiteral("1"));
    // A data field refers to its variable by the id, written as a string.
    field->SetDatenfeld1(QString::number(variable->Id()));
    seite.AddDrawItemX(std::move(field), QStringLiteral("Feld"));
    TPmxDIVSKData *price = Item(QStringLiteral("Preis"));
    price->SetVskFormel(QStringLiteral("+Feld"));
    TPmxDIVSKData *shown = Item(QStringLiteral("Gezeigt"));
    // This item has a lens price of 100 as well, but the data field replaces it with the
    // variable's text, to which no decimals are added.
    shown->SetDatenfeld1(QString::number(variable->Id()));
    // The second pass catches a text that builds on its own earlier value: the price has to stay
    // 105.00 and not grow.
    for (int pass = 1; pass <= 2; ++pass) {
        seite.RefreshDisplay();
        EXPECT_EQ(price->Gettext(), QStringLiteral("105.00")) << pass;
        EXPECT_EQ(shown->Gettext(), QStringLiteral("5")) << pass;
    }
}

TEST_F(VskData, FormulaNamesEndAtBlanksAndDashes) {
    // A decoy worth 100.00, which F would show if the formula matched the whole name.
    Item(QStringLiteral("Preis A"));
    auto t = std::make_unique<TPmxDIText>();
    t->SetText(QStringLiteral("7"));
    seite.AddDrawItemX(std::move(t), QStringLiteral("Preis"));
    auto x = std::make_unique<TPmxDIText>();
    x->SetText(QStringLiteral("5"));
    seite.AddDrawItemX(std::move(x), QStringLiteral("X-1"));
    TPmxDIVSKData *f = Item(QStringLiteral("F"));
    f->SetGlascode(QString());
    // Splits into +Preis and A. The A has no sign and adds nothing, so 7.00 is left.
    f->SetVskFormel(QStringLiteral("+Preis A"));
    f->UpdateText();
    EXPECT_EQ(f->Gettext(), QStringLiteral("7.00")); // "Preis", not "Preis A"
    // Read as +X and -1, neither of which names an item. The item X-1 with its text 5 is therefore
    // out of a formula's reach.
    f->SetVskFormel(QStringLiteral("+X-1"));
    f->UpdateText();
    EXPECT_EQ(f->Gettext(), QStringLiteral("0.00"));
    // Blanks split just as the given delimiter does, and a delimiter at either end yields an empty
    // entry. A quote that follows other characters in a token does not hold it together.
    EXPECT_EQ(SplitDelimitedText(QStringLiteral("$+a b$-\"c d\"$"), QLatin1Char('$')),
              (QStringList{QString(), QStringLiteral("+a"), QStringLiteral("b"), QStringLiteral("-\"c"),
                           QStringLiteral("d\""), QString()}));
    // A quote at the start of a token does hold it together: the $ inside is kept and the quotes
    // are dropped.
    EXPECT_EQ(SplitDelimitedText(QStringLiteral("\"x$y\"$z"), QLatin1Char('$')),
              (QStringList{QStringLiteral("x$y"), QStringLiteral("z")}));
}

TEST_F(VskData, FieldsByName) {
    TPmxDIVSKData *item = Item();
    item->SetAnzeigetypZusatz(PmxVskATZPreis3);
    // Field names ignore case. Setting the type by name also moves the extra from Preis3 back to
    // Preis1 and refreshes the text without a call to UpdateText.
    item->SetStringField(QStringLiteral("anzeigetyp"), QStringLiteral("Preis"));
    EXPECT_EQ(item->AnzeigetypZusatz(), PmxVskATZPreis1);
    EXPECT_EQ(item->Gettext(), QStringLiteral("100.00"));
    // The extra is treated per type: Durchmesser leaves it alone, while Bezeichnung below sets it
    // to none.
    item->SetStringField(QStringLiteral("Anzeigetyp"), QStringLiteral("Durchmesser"));
    EXPECT_EQ(item->AnzeigetypZusatz(), PmxVskATZPreis1);
    EXPECT_EQ(item->Gettext(), QStringLiteral("65"));
    item->SetStringField(QStringLiteral("Anzeigetyp"), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(item->AnzeigetypZusatz(), PmxVskATZNone);

    // names with the catalogue, codes without
    EXPECT_EQ(item->GetStringField(QStringLiteral("Glas")), QStringLiteral("Glas Eins"));
    // The name is translated to its code through the catalogue. A name the catalogue lacks, like
    // Unbekannt below, empties the code and is not stored as one.
    item->SetStringField(QStringLiteral("Zuschlag 2"), QStringLiteral("Entspiegelung"));
    EXPECT_EQ(item->GetZuschlagCode(2), QStringLiteral("AR"));
    item->SetStringField(QStringLiteral("Glas"), QStringLiteral("Unbekannt"));
    EXPECT_EQ(item->Glascode(), QString());
    EXPECT_EQ(item->Gettext(), QStringLiteral(" Entspiegelung")); // no lens name
    TPmxDIVSKData ohne;
    ohne.SetStringField(QStringLiteral("Glas"), QStringLiteral("GL9"));
    EXPECT_EQ(ohne.Glascode(), QStringLiteral("GL9"));
    EXPECT_EQ(ohne.GetStringField(QStringLiteral("Glas")), QStringLiteral("GL9"));

    // the multiplier recomputes; other float fields do not
    item->SetAnzeigeTyp(PmxVskATPreis);
    item->SetAnzeigetypZusatz(PmxVskATZPreis1);
    item->SetGlascode(QStringLiteral("GL1"));
    // Removes the surcharge set by name above, so that the multiplier has only the lens price to
    // work on: 100 * 2.
    item->SetZuschlagCode(2, QString());
    item->SetFloatField(QStringLiteral("Preismultiplikator"), 2);
    EXPECT_EQ(item->Gettext(), QStringLiteral("200.00"));
    item->SetBooleanField(QStringLiteral("Zuschlag abziehen 1"), true);
    EXPECT_TRUE(item->ZuschlagAbziehen(1));
    EXPECT_EQ(item->GetFieldNameType(QStringLiteral("Null-Betrag ausblenden")), FtBoolean);
    EXPECT_EQ(item->GetFieldNameType(QStringLiteral("Preismultiplikator")), Ftfloat);

    TStringList names, textNames;
    item->GetFieldNames(names);
    TPmxDIText().GetFieldNames(textNames);
    // The price item's fields follow those of the text item, so positions are counted from
    // textNames.Count(). A new field in the text item shifts nothing here, but a new one in the
    // price item changes the 28 and, if it comes early, the index 9.
    ASSERT_EQ(names.Count(), textNames.Count() + 28);
    EXPECT_EQ(names[textNames.Count()], QStringLiteral("Anzeigetyp"));
    EXPECT_EQ(names[textNames.Count() + 9], QString::fromUtf8("Zuschlag Ein-Mehrstärken"));
    EXPECT_EQ(names[names.Count() - 1], QStringLiteral("Steuercode"));
}

TEST_F(VskData, SurchargeCodeDecorationNeverBecomesData) {
    TPmxDIVSKData *item = Item();
    // The lens code stays GL1. Emptying both groups and the diameter is what puts the item in the
    // state where a surcharge code reads with the addition.
    item->SetPreisgruppeSph(QString());
    item->SetPreisgruppeCyl(QString());
    item->SetDMSlash(QString());
    ASSERT_TRUE(item->IsGlasOhneSphCylDm());
    item->SetZuschlagCode(1, QStringLiteral("HC"));
    const QString shown = item->GetStringField(QStringLiteral("Zuschlag EDV 1"));
    EXPECT_EQ(shown, QStringLiteral("HC (Ohne Glaspreis)"));
    // written back as read: the code stays the raw code
    item->SetStringField(QStringLiteral("Zuschlag EDV 1"), shown);
    EXPECT_EQ(item->GetZuschlagCode(1), QStringLiteral("HC"));
    // The direct setter cuts the addition off as well. Stored as it is, the decorated text would
    // no longer equal the code AR in the catalogue.
    item->SetZuschlagCode(2, QStringLiteral("AR (Ohne Glaspreis)"));
    // Empty slots are left out, so two codes give two entries although the item has five slots.
    EXPECT_EQ(item->ZuschlagCodeToArray(), (QStringList{QStringLiteral("HC"), QStringLiteral("AR")}));
    // Slots run from 1 to 5; a number past the end gives an empty string and no error.
    EXPECT_EQ(item->GetZuschlagCode(6), QString());
}

TEST_F(VskData, ValueLists) {
    TPmxDIVSKData *item = Item();
    TStringList list;
    // The list opens and closes with an empty entry and pads the groups to two digits, although
    // the item was given its own group as 2.
    item->GetStringFieldVorgaben(QStringLiteral("Preisgruppe Sph"), list);
    EXPECT_EQ(list.Text(), QStringLiteral("\r\n00\r\n02\r\n04\r\n\r\n"));
    // The same list is passed again and holds 6 entries, not 5 + 6, so a call replaces what was
    // there.
    item->GetStringFieldVorgaben(QStringLiteral("Anzeigetyp Zusatz"), list);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list[1], QStringLiteral("Preis 1"));
    // The name display has no extras to offer, and asking for them raises instead of handing back
    // an empty list.
    item->SetAnzeigeTyp(PmxVskATName);
    EXPECT_THROW_MSG(item->GetStringFieldVorgaben(QStringLiteral("Anzeigetyp Zusatz"), list), Exception,
                     QStringLiteral("TPmxDIVSKData.GetStringFieldVorgaben -> AnzeigeTyp nicht definiert"));
    item->GetStringFieldVorgaben(QStringLiteral("GlasEDV"), list);
    EXPECT_EQ(list.Text(), QStringLiteral("\r\nGL1\r\n"));
    TPmxDIVSKData ohne;
    ohne.GetStringFieldVorgaben(QStringLiteral("Zuschlag 1"), list);
    EXPECT_EQ(list.Text(), QStringLiteral("\r\nZuschlag Variable 1\r\n"));
    EXPECT_EQ(item->HasStringFieldVorgaben(QStringLiteral("Zuschlag EDV 5")), 2);
    EXPECT_EQ(item->HasStringFieldVorgaben(QStringLiteral("Steuercode")), 0);
}

TEST_F(VskData, RecordRoundTripAndRegistry) {
    TPmxDIVSKData *item = Item();
    item->SetAnzeigetypZusatz(PmxVskATZPreis4);
    item->SetPreisZeigen(false);
    item->SetVskNullAusblenden(true);
    // A different code in each slot reveals a swapped or dropped slot. None of them is in the
    // catalogue, and they must still come back unchanged.
    for (int n = 1; n <= 5; ++n) item->SetZuschlagCode(n, QStringLiteral("Z%1").arg(n));
    item->SetZuschlagAbziehen(4, true);
    item->SetPreismultiplikator(1.25);
    item->SetVskFormel(QStringLiteral("+A-B"));
    item->SetSteuercode(QStringLiteral("ST-9"));
    item->SetZuschlagmaterial(emTrivex); // the lens's material is written
    // Like the material, this value does not come back as set: the copy is expected to read
    // bemEinstaerken.
    item->SetZuschlagEinMehrstaerken(bemMehrstaerken);

    auto copy = RoundTrip(*item);
    EXPECT_EQ(copy->AnzeigeTyp(), PmxVskATPreis);
    EXPECT_EQ(copy->AnzeigetypZusatz(), PmxVskATZPreis4);
    EXPECT_EQ(copy->PreisgruppeSph(), QStringLiteral("2"));
    EXPECT_EQ(copy->PreisgruppeCyl(), QStringLiteral("0"));
    EXPECT_FALSE(copy->PreisZeigen());
    EXPECT_TRUE(copy->VskNullAusblenden());
    EXPECT_EQ(copy->Glascode(), QStringLiteral("GL1"));
    EXPECT_EQ(copy->DMSlash(), QStringLiteral("65"));
    EXPECT_EQ(copy->ZuschlagCodeToArray().join(QLatin1Char(',')), QStringLiteral("Z1,Z2,Z3,Z4,Z5"));
    EXPECT_TRUE(copy->ZuschlagAbziehen(4));
    EXPECT_FALSE(copy->ZuschlagAbziehen(1));
    EXPECT_DOUBLE_EQ(copy->Preismultiplikator(), 1.25);
    EXPECT_EQ(copy->VskFormel(), QStringLiteral("+A-B"));
    EXPECT_EQ(copy->Steuercode(), QStringLiteral("ST-9"));
    EXPECT_EQ(copy->Zuschlagmaterial(), emSilikat);
    EXPECT_EQ(copy->ZuschlagEinMehrstaerken(), bemEinstaerken);
    EXPECT_EQ(copy->Gettext(), item->Gettext());

    // the board and the containers create the item by its stored name
    std::unique_ptr<TPersistent> created = CreateRegisteredObject(QStringLiteral("tpmxdivskdata"));
    // The name was passed in lower case, so the lookup ignores case. The assertion ends the test
    // here because the next line dereferences the object.
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->Is<TPmxDIVSKData>());
    for (const char *name : {"TPmxDIVSKSeitenVariable", "TPmxDIVSKRangeView", "TPmxDIVSKRangeBar",
                             "TPmxDIVSKSeitenVariableRangeBar"})
        EXPECT_TRUE(GetClass(QString::fromLatin1(name))) << name;
}

// A record of the given version: the text item's record, then the fields of that version.
QByteArray OldRecord(int aVersion, int aExtraCode, int aMaterial) {
    TPmxDIText text;
    return Bytes([&](TWriter &w) {
        text.WriteData(w);
        // The order from here on is the record's layout. The fields carry no names, so one that is
        // moved or left out makes the reader misread those after it.
        w.WriteInteger(qint32(aVersion));
        w.WriteInteger(qint32(10)); // price
        w.WriteInteger(qint32(aExtraCode));
        w.WriteString(QStringLiteral("04"));
        w.WriteString(QStringLiteral("02"));
        w.WriteBoolean(true);
        // Present from version 3 on. The cases for versions 1 and 2 expect VskNullAusblenden to be
        // false, since their records have no value for it.
        if (aVersion > 2) w.WriteBoolean(true);
        w.WriteString(QStringLiteral("ABC"));
        w.WriteString(QStringLiteral("GLX"));
        w.WriteString(QStringLiteral("70"));
        // Nine strings are written although the item has five slots. The reader has to take all
        // nine, or it would meet a string where the material stands.
        for (int k = 0; k < 9; ++k) w.WriteString(k == 0 ? QStringLiteral("HC") : QString());
        // A version 1 record ends before this field, so aMaterial has no effect there and the case
        // expects emSilikat.
        if (aVersion > 1) w.WriteInteger(qint32(aMaterial));
    });
}

TEST_F(VskData, OlderRecords) {
    // The first three members are fed to OldRecord, the others are what the item must hold after
    // reading. Old extra codes are translated: 11 and 13 both become price field 1, and 32 becomes
    // price field 2.
    struct Case {
        int version;
        int extraCode;
        int material;
        TPmxVSKDataAnzeigetypZusatz extra;
        Tvsk6Material zuschlagmaterial;
        bool nullAusblenden;
    } cases[] = {
        {3, 13, 1, PmxVskATZPreis1, emKunststoff, true}, // Bonus EK becomes price field 1
        {3, 15, 0, PmxVskATZHWL, emSilikat, true},       // HWL stays
        {2, 11, 7, PmxVskATZPreis1, emKunststoff, false},
        {1, 32, 0, PmxVskATZPreis2, emSilikat, false},
    };
    for (const Case &c : cases) {
        // A new item for each record, so that the defaults checked last cannot be left over from
        // another version.
        TPmxDIVSKData item(TCreateToRead{});
        Read(OldRecord(c.version, c.extraCode, c.material), [&](TReader &r) {
            // Takes off the class name that opens the text item's record; ReadData expects to
            // start behind it.
            r.ReadString();
            item.ReadData(r);
        });
        EXPECT_EQ(item.AnzeigetypZusatz(), c.extra) << c.version;
        EXPECT_EQ(item.Zuschlagmaterial(), c.zuschlagmaterial) << c.version;
        EXPECT_EQ(item.VskNullAusblenden(), c.nullAusblenden) << c.version;
        EXPECT_EQ(item.Glascode(), QStringLiteral("GLX"));
        EXPECT_EQ(item.GetZuschlagCode(1), QStringLiteral("HC"));
        // what the version does not hold keeps the defaults
        EXPECT_EQ(item.ZuschlagEinMehrstaerken(), bemEgal);
        EXPECT_DOUBLE_EQ(item.Preismultiplikator(), 1.0);
        EXPECT_EQ(item.VskFormel(), QString());
        EXPECT_FALSE(item.ZuschlagAbziehen(1));
        EXPECT_EQ(item.Steuercode(), QString());
    }
}

} // namespace

namespace {

// A plain text item converted by the page becomes a price item that refreshes at once.
TEST_F(VskData, TextItemConvertedByThePageBecomesAPriceItem) {
    auto text = std::make_unique<TPmxDIText>();
    // Kept because the page takes ownership on adding, and the conversion needs the item itself.
    TPmxDIText *t = text.get();
    t->SetText(QStringLiteral("12,50"));
    seite.AddDrawItemX(std::move(text), QStringLiteral("Preis"));
    ASSERT_TRUE(seite.ReplaceTextItemWithVskItem(t));
    // The replacement has a new name, VSK followed by the old one. The old text 12,50 is not
    // carried over as a price: the new item works out its own.
    auto *item = jx_cast<TPmxDIVSKData>(seite.DrawItemByName(QStringLiteral("VSKPreis")));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Vsk6DesignerBaseObject(), &root);
    EXPECT_EQ(item->Gettext(), QStringLiteral("0.00")); // no lens: a valid price of nothing
    EXPECT_FALSE(item->HilightBackground());
}

} // namespace
