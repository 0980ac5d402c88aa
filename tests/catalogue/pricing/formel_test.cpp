// Formula steps, rounding, ranges and variables.
#include "catalogue/model/catalogue_fixture.h"

#include "catalogue/pricing/formel.h"

#include "foundation/exceptions.h"

namespace {

// Checks price formulas, the ranges that decide where a formula applies, and the variables that
// supply numbers to it. A formula applies its five steps in order, each to the result of the one
// before, then adds a surcharge, rounds and adds a second surcharge. A variable step stores an id
// and fetches the value from the root's variable list at calculation time. The fixture puts one
// variable with the value 20 into that list, and the expected results depend on it.
class Formula : public ::testing::Test {
protected:
    Formula() {
        // The first variable of an empty list receives the id 1, which the tests below use as a
        // plain number.
        Tvsk6DataVariable *v = root.Variableliste().AddVariable(); // id 1
        v->SetBezeichnung(QStringLiteral("Aufschlag"));
        v->SetWert(20);
    }
    // The vector owns the formulas through pointers. When it grows, the pointers move but the
    // objects stay, so a reference from an earlier call is still valid after a later one.
    Tvsk6DataFormelCalc &NewFormel() {
        formeln.push_back(NewObject<Tvsk6DataFormelCalc>(&root));
        return *formeln.back();
    }

    TestClock clock;
    Tvsk6Dataobject root;
    // Declared after the root, so the formulas created with a pointer to that root are destroyed
    // first.
    std::vector<std::unique_ptr<Tvsk6DataFormelCalc>> formeln;
};

TEST_F(Formula, Steps) {
    // The variable column holds an id, not a value. Rows with id 1 work with 20: 3 times 20 gives
    // 60. Percentages refer to the incoming value, so minus 100 percent turns 80 into 0. An
    // unknown id counts as 0, which wipes out a product but leaves a sum alone.
    const struct {
        Tvsk6Formeltyp typ;
        int variable;
        double wert;
        double in;
        double out;
    } cases[] = {
        {ftnone, 0, 5, 100, 100},
        {ftPlusWert, 0, 5, 100, 105},
        {ftPlusWertProzent, 0, 10, 100, 110},
        {ftMinusWert, 0, 5, 100, 95},
        {ftMinusWertProzent, 0, 100, 80, 0},
        {ftMalWert, 0, 1.5, 100, 150},
        {ftPlusVariabele, 1, 0, 100, 120},
        {ftPlusVariabeleProzent, 1, 0, 100, 120},
        {ftMinusVariabele, 1, 0, 100, 80},
        {ftMinusVariabeleProzent, 1, 0, 100, 80},
        {ftMalVariabele, 1, 0, 3, 60},
        {ftMalVariabele, 9, 0, 3, 0},     // no variable with the id: 0
        {ftPlusVariabele, 9, 0, 3, 3},
        {Tvsk6Formeltyp(42), 0, 5, 7, 7}, // any other kind leaves the value
    };
    // One formula serves the whole table, because kind, variable and value are passed in and
    // nothing is set on the object.
    Tvsk6DataFormelCalc &f = NewFormel();
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(f.CalculateSingel(c.typ, c.variable, c.wert, c.in), c.out) << c.typ;
}

TEST_F(Formula, StepsInOrderThenRounding) {
    Tvsk6DataFormelCalc &f = NewFormel();
    EXPECT_DOUBLE_EQ(f.calculate(123.456), 123.456); // all steps none, no rounding
    f.SetFormeltyp(1, ftPlusWertProzent);
    f.SetWert(1, 10);
    f.SetFormeltyp(2, ftPlusWertProzent);
    f.SetWert(2, 10);
    // The second 10 percent applies to the result of the first: 100 becomes 110 and then 121, not
    // 120.
    EXPECT_DOUBLE_EQ(f.calculate(100), 121);
    Tvsk6DataFormelCalc &r = NewFormel();
    r.SetRunden(fru050);
    r.SetAufschlagVorRundung(0.2);
    r.SetAufschlagNachRundung(1);
    // 10.1 plus 0.2 is 10.3, which rounds to 10.5, and adding 1 gives 11.5. Without the first
    // surcharge 10.1 would round down to 10.
    EXPECT_DOUBLE_EQ(r.calculate(10.1), 11.5);
    r.SetAufschlagVorRundung(0);
    r.SetAufschlagNachRundung(0);
    EXPECT_DOUBLE_EQ(r.calculate(10.25), 10.5); // halves go up
    r.SetRunden(fru1000);
    // This setting rounds to full tens, and 15 lies exactly halfway.
    EXPECT_DOUBLE_EQ(r.calculate(15), 20);
    // Steps are numbered from 1 to 5.
    EXPECT_THROW(r.SetFormeltyp(6, ftnone), EjxArgumentOutOfRangeException);
}

TEST_F(Formula, Hint) {
    Tvsk6DataFormelCalc &f = NewFormel();
    QString hint;
    f.Hint(hint);
    // Steps without a kind leave no line, but the rounding line appears even when nothing is
    // rounded.
    EXPECT_EQ(hint, QStringLiteral("keine Rundung\r\n"));
    f.SetFormeltyp(1, ftPlusWertProzent);
    f.SetWert(1, 12.5);
    f.SetFormeltyp(3, ftMalVariabele);
    f.SetVariabele(3, 1);
    f.SetFormeltyp(4, ftMinusVariabeleProzent);
    f.SetVariabele(4, 1);
    f.SetFormeltyp(5, ftMinusWert);
    f.SetWert(5, 2);
    f.SetRunden(fru005);
    f.Hint(hint);
    // The unused second step leaves no gap. Step values are written with a decimal point, the
    // rounding unit with a comma, and a variable step shows the current value followed by the
    // name. The text of the earlier call has been replaced.
    EXPECT_EQ(hint, QStringLiteral("plus 12.5%\r\nmal 20 (Aufschlag)\r\nminus 20% (Aufschlag)\r\nminus 2\r\n"
                                   "runden: 0,05\r\n"));
    f.SetRunden(fru1000);
    f.Hint(hint);
    EXPECT_TRUE(hint.endsWith(QStringLiteral("runden: 10,00\r\n")));
    EXPECT_EQ(f.ProtokollText(protNeu, QString()), QStringLiteral("Formel  zugefügt: "));
}

TEST_F(Formula, XmlLeavesOutZerosAndResetsOnLoad) {
    Tvsk6DataFormelCalc &f = NewFormel();
    f.SetFormeltyp(1, ftMalVariabele);
    f.SetVariabele(1, 70000); // above 16 bits
    f.SetFormeltyp(3, ftMinusWert);
    f.SetWert(3, 2.5);
    f.SetRunden(fru100);
    f.SetAufschlagVorRundung(0.25);
    // The step number is part of the element name. Step 1 has no VAL1 because its value is zero,
    // and step 2 is missing altogether. The object id is filled in at run time, since it is not
    // known in advance.
    EXPECT_EQ(f.XmlAsString(), QStringLiteral("<ED>202401151230</ED><OID>%1</OID><FI1>10</FI1><VAR1>70000</VAR1>"
                                              "<FI3>3</FI3><VAL3>2.5</VAL3><FRT>4</FRT><AVR>0.25</AVR>")
                                   .arg(f.ObjectID()));
    Tvsk6DataFormelCalc &g = NewFormel();
    // These two settings do not occur in the XML below. They must be gone after loading, which
    // shows that the formula is cleared first.
    g.SetFormeltyp(3, ftMalWert);
    g.SetAufschlagNachRundung(9);
    // Unknown indexes and an unreadable number fall back to none or zero instead of making the
    // load fail, and element names ignore their case.
    g.LoadFromXMLStream("<DFOC><FI1>99</FI1><fi2>1</fi2><VAL2>x</VAL2><FRT>12</FRT></DFOC>");
    EXPECT_EQ(g.Formeltyp(1), ftnone); // unknown stored index
    EXPECT_EQ(g.Formeltyp(2), ftPlusWert);
    EXPECT_EQ(g.Wert(2), 0);            // unreadable number
    EXPECT_EQ(g.Formeltyp(3), ftnone);  // absent: cleared before reading
    EXPECT_EQ(g.AufschlagNachRundung(), 0);
    EXPECT_EQ(g.Runden(), fru000);
    g.Assign(f);
    EXPECT_EQ(g.Variabele(1), 70000);
    // Variable 70000 does not exist, so the product is 0 and the third step makes it -2.5, before
    // surcharge and rounding. The copy must follow the same path.
    EXPECT_DOUBLE_EQ(g.calculate(8), f.calculate(8));
}

TEST_F(Formula, RangeAcceptance) {
    auto bereich = NewObject<Tvsk6DataFormelBereich>(&root);
    const Tvsk6Durchmesser dm = Tvsk6Durchmesser::Create(65, 0, false);
    const Tvsk6Durchmesser dmE = Tvsk6Durchmesser::Create(65, 0, true);
    EXPECT_TRUE(bereich->CanUseFormelCalcGlas(dm, 0, 0, 0));
    // The largest accepted values 99, 25 and 50 match DMB, CylB and SphB in the XML of an
    // untouched range further down. Upper limits are inclusive.
    EXPECT_TRUE(bereich->CanUseFormelCalcGlas(Tvsk6Durchmesser::Create(99, 0, true), 25, 50, 1000000));
    // A default-constructed diameter passes as well.
    EXPECT_TRUE(bereich->CanUseFormelCalcGlas(Tvsk6Durchmesser(), 25, 50, 1000000));
    EXPECT_FALSE(bereich->CanUseFormelCalcGlas(dm, 0, 0, -0.01));
    EXPECT_FALSE(bereich->CanUseFormelCalcGlas(dm, 0, -1, 10));
    EXPECT_FALSE(bereich->CanUseFormelCalcGlas(dm, 25.5, 0, 10));
    // For coatings the price is the sole criterion. Half a unit above the upper limit is refused,
    // the limit itself is accepted.
    EXPECT_FALSE(bereich->CanUseFormelCalcBesch(1000000.5));
    EXPECT_TRUE(bereich->CanUseFormelCalcBesch(1000000));
    bereich->SetDMVonBis(60, 70);
    EXPECT_FALSE(bereich->CanUseFormelCalcGlas(Tvsk6Durchmesser::Create(71, 0, false), 0, 0, 1));
    // The second measure of 75 lies above the limit of 70 and does not matter here.
    EXPECT_TRUE(bereich->CanUseFormelCalcGlas(Tvsk6Durchmesser::Create(70, 75, false), 0, 0, 1));
    // 0 admits both shapes, 1 just elliptic, 2 just round, and the unlisted value 3 neither. The
    // diameter 65 lies within 60 to 70, so the shape alone decides.
    const struct {
        int elliptisch;
        bool rund;
        bool elliptic;
    } shapes[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const auto &s : shapes) {
        bereich->SetElliptisch(s.elliptisch);
        EXPECT_EQ(bereich->CanUseFormelCalcGlas(dm, 0, 0, 1), s.rund) << s.elliptisch;
        EXPECT_EQ(bereich->CanUseFormelCalcGlas(dmE, 0, 0, 1), s.elliptic) << s.elliptisch;
    }
}

TEST_F(Formula, RangeXmlAndList) {
    auto liste = NewList<Tvsk6DataFormelBereichListe>(&root);
    Tvsk6DataFormelBereich *b = liste->AddFormelCalc();
    b->SetQuellePreisVonBis(10, 20.5);
    b->Formel().SetFormeltyp(2, ftPlusWert);
    b->Formel().SetWert(2, 3);
    // Limits are written even when they are 0, whereas the nested formula leaves its zeros out.
    // That formula also has an object id of its own.
    EXPECT_EQ(b->XmlAsString(),
              QStringLiteral("<ED>202401151230</ED><OID>%1</OID><QPRV>10</QPRV><QPRB>20.5</QPRB><SphV>0</SphV>"
                             "<SphB>50</SphB><CylV>0</CylV><CylB>25</CylB><DMV>0</DMV><DMB>99</DMB><EL>0</EL>"
                             "<DFOC><ED>202401151230</ED><OID>%2</OID><FI2>1</FI2><VAL2>3</VAL2></DFOC>")
                  .arg(b->ObjectID())
                  .arg(b->Formel().ObjectID()));
    auto copy = NewList<Tvsk6DataFormelBereichListe>(&root);
    copy->LoadFromXMLStream(liste->SaveToXmlBytes());
    ASSERT_EQ(copy->Count(), 1);
    EXPECT_DOUBLE_EQ(copy->FormelCalcObjectByIndex(0)->QuellePreisBis(), 20.5);
    // The loaded step adds 3 to 1, so the nested formula came along with the range.
    EXPECT_DOUBLE_EQ(copy->FormelCalcObjectByIndex(0)->Formel().calculate(1), 4);
    EXPECT_EQ(copy->FormelCalcObjectByIndex(1), nullptr);
    QString hint;
    b->Hint(hint);
    // The hint is that of the formula alone; the price limits set above do not appear.
    EXPECT_EQ(hint, QStringLiteral("plus 3\r\nkeine Rundung\r\n"));
    b->ClearData(false);
    // Clearing the range clears the formula inside it too.
    EXPECT_EQ(b->Formel().Formeltyp(2), ftnone);
    EXPECT_EQ(b->ProtokollText(ProtLoeschen, QString()), QStringLiteral("Formelbereich  gelöscht: "));
}

TEST_F(Formula, Variables) {
    Tvsk6DataVariableliste &liste = root.Variableliste();
    // The fixture has already added a variable, so the list must be emptied before the first free
    // id can be 1.
    liste.ClearData(false);
    EXPECT_EQ(liste.NextFreeId(), 1);
    liste.AddVariable()->SetId(3);
    liste.AddVariable()->SetId(7);
    // The next id is one above the highest, so 3 and 7 lead to 8 although lower numbers are free.
    EXPECT_EQ(liste.NextFreeId(), 8);
    Tvsk6DataVariable *zero = liste.AddVariable();
    EXPECT_EQ(zero->Id(), 8);
    zero->SetId(0);
    zero->SetBezeichnung(QStringLiteral("Null"));
    // An entry with the id 0 does exist now, but 0 stands for no variable and finds nothing.
    EXPECT_EQ(liste.VariablenObjectById(0), nullptr);
    liste.VariablenObjectById(3)->SetBezeichnung(QStringLiteral("Fracht"));
    liste.VariablenObjectById(3)->SetWert(4.5);
    EXPECT_EQ(liste.VariablenIdByName(QStringLiteral("FRACHT")), 3);
    EXPECT_TRUE(liste.VariablenNameExists(QStringLiteral("fracht")));
    // Variable 7 has no name, yet an empty name does not find it.
    EXPECT_EQ(liste.VariablenObjectByName(QString()), nullptr);
    EXPECT_EQ(liste.VariablenNameByID(7), QString());
    EXPECT_DOUBLE_EQ(liste.VariablenWertByID(3), 4.5);
    EXPECT_DOUBLE_EQ(liste.VariablenWertByID(99), 0);
    QStringList names;
    // The last argument lists names to leave out, one per line and without regard to case, which
    // removes "Null". The flag puts an empty entry in front; the empty entry at the end belongs to
    // variable 7.
    liste.VariablenNamenToStrings(names, true, QStringLiteral("null\r\nX"));
    EXPECT_EQ(names, L({"", "Fracht", ""}));
    EXPECT_EQ(liste.VariablenObjectById(3)->ProtokollText(protNeu, QString()),
              QStringLiteral("Variable zugefügt: Fracht (Wert:4.5)"));
    // XML: "Id" always, the read "Id" replaces the fresh one.
    EXPECT_EQ(liste.VariablenObjectById(3)->XmlAsString(),
              QStringLiteral("<ED>202401151230</ED><OID>%1</OID><Id>3</Id><Bez>Fracht</Bez><W>4.5</W>")
                  .arg(liste.VariablenObjectById(3)->ObjectID()));
    auto copy = NewList<Tvsk6DataVariableliste>(&root);
    copy->LoadFromXMLStream(liste.SaveToXmlBytes());
    EXPECT_EQ(copy->VariablenObjectByIndex(0)->Id(), 3);
    EXPECT_EQ(copy->VariablenObjectByIndex(1)->Id(), 7);
    // Even the stored 0 replaces the id that the new variable was given.
    EXPECT_EQ(copy->VariablenObjectByIndex(2)->Id(), 0);
}

} // namespace
