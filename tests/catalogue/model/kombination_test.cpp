// Combination rows and their list, the deliverable coatings and colours of a
// lens, the combination test, renames that reach combinations, and the
// listing of every possible combination.

// The tables of codes below read best as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "coatingfixture.h"

#include "catalogue/model/codepflege.h"
#include "catalogue/model/kombination.h"
#include "catalogue/pricing/codesubst.h"
#include "catalogue/pricing/combinationtree.h"

#include "foundation/exceptions.h"

#include <gtest/gtest.h>

namespace {

// Address keys have fixed columns: the manufacturer code fills the first six, padded with blanks,
// and the country the next two. "ABC   DE" is thus manufacturer ABC in country DE.
const QString kAdr = QStringLiteral("ABC   DE");
const QString kAdr2 = QStringLiteral("XYZ   AT");

// Runs the combination tests on a coating catalogue with two known addresses. Most tests create
// lenses and coatings, add rows through K() and compare either the text form from Rows() or the
// codes from Lieferbar().
class Combination : public CoatingCatalogue {
protected:
    // The addresses must exist in the catalogue because a row given the addresses it is valid for
    // stores the remaining ones as invalid. With two of them, naming one leaves exactly the other.
    void SetUp() override {
        CoatingCatalogue::SetUp();
        for (const QString &key : {kAdr, kAdr2}) {
            Tvsk6DataAdresse *a = root->Adressliste().AddAdresse();
            a->SetHerstellerCode(key.left(3).trimmed());
            a->SetLand(key.mid(6, 2));
            a->SetHerstellername(QStringLiteral("Hersteller ") + key.left(3));
        }
    }

    Tvsk6DataKombinationsListe &K() { return root->KombinationsListe(); }

    // A coating of the kind priced for plastic lenses.
    Tvsk6DataBeschichtung *Coat(const QString &aCode, Tvsk6BeschichtungsTyp aTyp = BtSonstiges,
                                Tvsk6Material aMaterial = emKunststoff) {
        // The type decides which property is set: btEt makes an anti-reflection coating, btFarbe a
        // colour coating, and other types leave both alone. The material entry makes the coating
        // fit lenses of that material, so emSilikat yields one that a plastic lens cannot take.
        Tvsk6DataBeschichtung *b = AddCoating(aCode);
        if (aTyp == btEt) b->SetEntspiegelung(eteinfachEt);
        if (aTyp == btFarbe) b->SetFarbe(faFilter);
        AddMatching(b, Tvsk6MaterialSet{aMaterial});
        return b;
    }

    // Returns the coating codes deliverable for a lens at kAdr. The optional lists receive the
    // refused codes, split by reason: combination rows, product groups, and system rules such as
    // an unsuitable material.
    QStringList Lieferbar(const QString &aGlas, QStringList *aKombi = nullptr, QStringList *aProdukt = nullptr,
                          QStringList *aSystem = nullptr) {
        QStringList result;
        K().LieferbareBeschichtungsEDV(aGlas, kAdr, &result, aKombi, aProdukt, aSystem, false, false);
        return result;
    }

    // Two product groups: the lenses in the first, which lacks the coating; no lens in the second.
    void ExcludeFromLensGroups(const QString &aBeschEdv) {
        // The coating is switched off only in the first group. Nothing is switched off for lenses
        // there, so they remain in it.
        root->ProduktgruppenListe().AddProduktgruppe()->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(
            aBeschEdv, false);
        Tvsk6DataProduktgruppe *ohne = root->ProduktgruppenListe().AddProduktgruppe();
        // Only lenses already in the catalogue are taken out of the second group. Call this after
        // adding the lenses, or a later one would belong to both groups and could still get the
        // coating through the second.
        for (int i = 0; i < root->Glasliste().Count(); ++i)
            ohne->LieferbareGlaeser().SetGlasEDVCodeLieferbar(root->Glasliste().Items(i)->GetEDVCode(1), false);
    }

    // Gives each row as lens|availability|coating 1|coating 2|coating 3|colour, in the list's
    // current order, so a comparison also checks the sorting. Availability 1 is koLieferbar and 2
    // is koNurLieferbar. Addresses are not part of the text and need their own checks.
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < K().Count(); ++i) {
            const Tvsk6DataSf6Kombination *r = K().Items(i);
            rows << QStringList{r->GlasEDVCode(), QString::number(r->Lieferbarkeit()), r->Besch1EDVCode(),
                                r->Besch2EDVCode(), r->Besch3EDVCode(), r->FarbeEdvCode()}
                        .join(QLatin1Char('|'));
        }
        return rows;
    }
};

// ---------------------------------------------------------------- rows

TEST_F(Combination, NewRowDefaultsAndXmlKeepsPresentEmptyCodesApartFromMissingOnes) {
    // A fresh row has wildcards everywhere, six asterisks for lens and coatings and three for the
    // colour, yet it is an exclusion. Adding it already marks the catalogue as changed.
    Tvsk6DataSf6Kombination *row = K().AddKombination();
    EXPECT_EQ(row->GlasEDVCode(), QStringLiteral("******"));
    EXPECT_EQ(row->Besch2EDVCode(), QStringLiteral("******"));
    EXPECT_EQ(row->FarbeEdvCode(), QStringLiteral("***"));
    EXPECT_EQ(row->Lieferbarkeit(), koNichtLieferbar);
    EXPECT_TRUE(root->DataChanged());

    // A missing element gives the wildcard, a present but empty one the empty code. The two mean
    // different things: a wildcard admits any coating in that position, an empty code none, so
    // loading must not merge them.
    row->LoadFromXMLStream("<KO><LB>1</LB><B1E>AR</B1E><B2E></B2E></KO>");
    EXPECT_EQ(row->Lieferbarkeit(), koLieferbar);
    EXPECT_EQ(row->GlasEDVCode(), QStringLiteral("******"));
    EXPECT_EQ(row->Besch1EDVCode(), QStringLiteral("AR"));
    EXPECT_EQ(row->Besch2EDVCode(), QString());
    EXPECT_EQ(row->Besch3EDVCode(), QStringLiteral("******"));

    // The last argument lists the addresses the row is valid for, while the row stores those it is
    // not valid for. Passing kAdr2 therefore leaves kAdr as the invalid one.
    row->SetData(QStringLiteral("L1"), koNurLieferbar, QStringLiteral("AR"), QString(), QString(), QStringLiteral("BRN"),
                 kAdr2 + QStringLiteral("\r\n"));
    EXPECT_EQ(row->UngueltigeAdressenEdvCodes(), QStringList{kAdr});
    const QString xml = Latin1(row->SaveToXmlBytes());
    EXPECT_TRUE(xml.contains(QStringLiteral("<LB>2</LB><GE>L1</GE><B1E>AR</B1E><B2E></B2E><B3E></B3E><FBE>BRN</FBE>"
                                            "<UAE>ABC   DE")))
        << xml.toStdString();
    // The sort key has fixed widths: 6 for the lens, 1 for the availability, 3 times 6 for the
    // coatings and 3 for the colour, 28 in all. Empty codes are filled with blanks so that later
    // columns keep their place.
    EXPECT_EQ(row->SortString(), QStringLiteral("L1    2AR    ") + QString(12, QLatin1Char(' ')) + QStringLiteral("BRN"));
    EXPECT_EQ(row->SortString().size(), 28);
    // Coating positions run from 1 to 3; any use of a fourth raises instead of returning an empty
    // code.
    EXPECT_THROW(row->GetBeschEdvCode(4), Exception);
}

TEST_F(Combination, GetKombiFindsTheCoatingsInAnyOrder) {
    // The coating sits in the first position here and is looked up in the second and third below,
    // also in lower case. Only the set of coatings counts, but the colour has to agree, so "D"
    // finds nothing.
    Tvsk6DataSf6Kombination *a = K().SetKombi("L1", "B", "", "", "C", koLieferbar);
    EXPECT_EQ(K().GetKombi("L1", "", "B", "", "C"), a);
    EXPECT_EQ(K().GetKombi("l1", "", "", "b", "c"), a);
    EXPECT_EQ(K().GetKombi("L1", "B", "", "", "D"), nullptr);
    // This names the same combination with the coating in another position and another
    // availability. DelKombi takes no availability, so a single call must leave no row of that
    // combination behind.
    K().SetKombi("L1", "", "B", "", "C", koNichtLieferbar);
    K().DelKombi("L1", "B", "", "", "C");
    EXPECT_EQ(K().Count(), 0);
}

TEST_F(Combination, MatchOkTable) {
    struct Case {
        QStringList RowCoatings;
        QString RowColor;
        QStringList Requested;
        QString Color;
        bool Match;
    };
    // The rules behind the table: each fixed code of the row must be requested, an empty position
    // admits no further coating, and a wildcard position admits one more. {"******", "******",
    // "HC"} thus takes HC with AR and X, but not AR alone. Repeated requests count once, and a
    // request may itself hold a wildcard, as "A*" for AR. A row colour of "***" accepts any colour
    // or none, while a named colour must be requested.
    const Case cases[] = {
        {{"AR", "", ""}, "***", {"AR"}, "", true},
        {{"AR", "", ""}, "***", {"AR", "HC"}, "", false},
        {{"AR", "", ""}, "***", {"A*"}, "BRN", true},
        {{"AR", "", ""}, "BRN", {"AR"}, "", false},
        {{"AR", "", ""}, "BRN", {"AR"}, "BRN", true},
        {{"AR", "HC", ""}, "***", {"HC", "AR", "AR"}, "", true},
        {{"", "", ""}, "***", {"AR"}, "", false},
        {{"", "", ""}, "***", {}, "", true},
        {{"******", "******", "HC"}, "***", {"HC", "AR", "X"}, "", true},
        {{"******", "******", "HC"}, "***", {"AR"}, "", false},
    };
    for (const Case &c : cases) {
        Tvsk6DataSf6Kombination *row =
            K().SetKombi("L1", c.RowCoatings[0], c.RowCoatings[1], c.RowCoatings[2], c.RowColor, koLieferbar);
        EXPECT_EQ(row->MatchOK(c.Requested, c.Color), c.Match)
            << c.RowCoatings.join(',').toStdString() << " / " << c.Requested.join(',').toStdString();
        // Several cases use the same coatings and colour, so the row is removed before the next
        // case creates its own.
        K().DelKombi(row);
    }
}

TEST_F(Combination, RowHelpers) {
    // Two of the three codes contain an asterisk, which gives the wildcard count of 2. Only HC is
    // a complete code, so it is also all that the tab string shows; "A*", "B*" and "***" are left
    // out.
    Tvsk6DataSf6Kombination *row = K().SetKombi("L1", "A*", "B*", "HC", "***", koLieferbar);
    EXPECT_EQ(row->FirstBeschEdvOhneWildcard(), QStringLiteral("HC"));
    EXPECT_EQ(row->BeschWildCardMenge(), 2);
    EXPECT_EQ(row->BeschEdvCodeToTabString(), QStringLiteral("HC"));
    // The tab string sorts the coatings, so AR comes before HC although set second. With a colour
    // the empty third coating keeps its column, so BRN stands in the fourth; without one the
    // trailing columns are dropped.
    row->SetData("L1", koLieferbar, "HC", "AR", "", "BRN", QString());
    EXPECT_EQ(row->BeschEdvCodeToTabString(), QStringLiteral("AR\tHC\t\tBRN"));
    row->SetFarbeEdvCode("***");
    EXPECT_EQ(row->BeschEdvCodeToTabString(), QStringLiteral("AR\tHC"));
    EXPECT_EQ(row->LeerEdvCount(), 1);
}

TEST_F(Combination, ListSortsItselfUnlessSuspendedAndTheScopeRestoresAfterAnError) {
    // Rows sort by lens without regard to case, then by availability. The exclusion therefore
    // comes before the allowing row of the same lens, although it was added last. Since rows take
    // effect in list order, this is what lets an allowing row lift an exclusion.
    K().SetKombi("L2", "", "", "", "***", koLieferbar);
    K().SetKombi("l1", "", "", "", "***", koLieferbar);
    K().SetKombi("L1", "", "", "", "***", koNichtLieferbar);
    EXPECT_EQ(K().Items(0)->Lieferbarkeit(), koNichtLieferbar);
    EXPECT_TRUE(SameTextAscii(K().Items(1)->GlasEDVCode(), "L1"));
    EXPECT_EQ(K().Items(2)->GlasEDVCode(), QStringLiteral("L2"));

    try {
        // While the scope suspends sorting, Items(0) stays the same row after its lens code
        // changes. With sorting on, the row would move to the end and the second access would
        // reach a different one.
        TKombiResortScope scope(&K(), false);
        K().Items(0)->SetGlasEDVCode("L9");
        EXPECT_EQ(K().Items(0)->GlasEDVCode(), QStringLiteral("L9"));
        throw Exception(QStringLiteral("x"));
    } catch (const Exception &) {
    }
    // The scope ends through the exception, and its destructor has to switch sorting on again. The
    // rows are then put in order as well, which moves L9 behind L2.
    EXPECT_TRUE(K().EnableResort());
    EXPECT_EQ(K().Items(2)->GlasEDVCode(), QStringLiteral("L9"));

    // The settings form a stack: each pop brings back what held before the matching push. After
    // the inner pop sorting is still off, because the outer push asked for that.
    K().PushEnableResort(false);
    K().PushEnableResort(true);
    K().PopEnableResort();
    EXPECT_FALSE(K().EnableResort());
    K().PopEnableResort();
    EXPECT_TRUE(K().EnableResort());
}

TEST_F(Combination, CatalogueKeepsRowsThroughSaveAndLoad) {
    // The two rows cover both extremes, one with named codes and an excluded address, the other
    // with nothing but wildcards.
    K().SetKombi("L1", "AR", "", "", "BRN", koNurLieferbar)->AdressGueltigkeit().AddUngueltigeAdressenEdvCode(kAdr2);
    K().SetKombi("******", "******", "******", "******", "***", koNichtLieferbar);
    const QByteArray bytes = root->SaveToXmlBytes();
    Tvsk6Dataobject copy;
    copy.SetProgrammVersion(QStringLiteral("6.0.0"));
    copy.LoadFromXMLStream(bytes);
    ASSERT_EQ(copy.KombinationsListe().Count(), 2);
    const Tvsk6DataSf6Kombination *row = copy.KombinationsListe().GetKombi("L1", "AR", "", "", "BRN");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Lieferbarkeit(), koNurLieferbar);
    EXPECT_FALSE(row->IsAdresseCodeSubcodeGueltig(kAdr2, false));
    EXPECT_TRUE(row->IsAdresseCodeSubcodeGueltig(kAdr, false));
    // Cuts out the combination section, so the byte comparison covers the rows alone and
    // differences elsewhere in the catalogue do not matter.
    const auto kol = [](const QByteArray &aXml) {
        const qsizetype from = aXml.indexOf("<KOL>");
        return aXml.mid(from, aXml.indexOf("</KOL>") - from);
    };
    EXPECT_EQ(kol(copy.SaveToXmlBytes()), kol(bytes));
}

// ---------------------------------------------------------------- renames and copies

TEST_F(Combination, RenamesAndRemovalsReachCombinationsProductGroupsAndTrees) {
    Tvsk6DataGlas *glas = AddLens("L1", emKunststoff);
    Tvsk6DataBeschichtung *ar = Coat("AR", btEt);
    Tvsk6DataBeschichtung *tint = Coat("T1", btFarbe);
    AddTint(tint, "BRN", "Braun");
    Tvsk6DataProduktgruppe *pg = root->ProduktgruppenListe().AddProduktgruppe();
    // The code AR is now held in four kinds of place: the coating itself, a product group's
    // exclusion, a tree node's options and the combination rows. A rename has to reach each of
    // them, or the old code would dangle there.
    pg->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar("AR", false);
    Tvsk7DataCombinationTree *tree = root->CombinationTreeList().AddCombinationTree();
    tree->AddNode()->SetOptionCodes({"AR", "HC"});
    K().SetKombi("L1", "AR", "", "", "BRN", koLieferbar);
    K().SetKombi("L1", "HC", "AR", "", "***", koLieferbar);
    K().SetKombi("L1", "abc", "", "", "***", koLieferbar); // no longer needed: same code, other case

    // Code 1 is the one other objects refer to, so setting it on lens, coating or tint also
    // updates the references to it.
    glas->SetEdvCode(1, "L1N");
    ar->SetEdvCode(1, "ARN");
    tint->FarbListe().Items(0)->SetEdvCode(1, "BRX");
    // "abc" stands before "ARN" because coating codes sort without regard to case too. AR is
    // replaced in the second position as well as the first, and HC stays although no such coating
    // is in this test's set-up.
    EXPECT_EQ(Rows(), Strs({"L1N|1|abc|||***", "L1N|1|ARN|||BRX", "L1N|1|HC|ARN||***"}));
    EXPECT_FALSE(pg->LieferbareBeschichtungen().IsBeschichtungsEdvCodeLieferbar("ARN"));
    EXPECT_EQ(static_cast<Tvsk7DataCombinationNode *>(tree->ItemFromIndex(0))->OptionCodes(), Strs({"ARN", "HC"}));

    K().ChangeGlasEDVCode("l1n", "L1N"); // case only: nothing
    // Removing a coating deletes each row that names it in any position, including the one that
    // also names HC. The product group and the lens remain.
    root->Beschichtungsliste().Remove(ar);
    EXPECT_EQ(Rows(), Strs({"L1N|1|abc|||***"}));
    root->Glasliste().Remove(glas);
    EXPECT_EQ(K().Count(), 0);
}

TEST_F(Combination, AddressKeyRenameReachesRowsPowerRangesAndTreeReferences) {
    Tvsk6DataGlas *glas = AddLens("L1", emKunststoff);
    Tvsk6DataSf6Kombination *row = K().SetKombi("L1", "", "", "", "***", koLieferbar);
    // The same address key is entered in three kinds of object: a combination row, a power range
    // of the lens, and the lens's reference to a combination tree.
    row->AdressGueltigkeit().AddUngueltigeAdressenEdvCode(kAdr);
    Tvsk6DataGlasWirkung *range = glas->WirkungsListe().AddWirkung();
    range->AdressGueltigkeit().AddUngueltigeAdressenEdvCode(kAdr);
    glas->CombinationTreeVorgabe().AddCombinationTree(QStringLiteral("G"))->AdressGueltigkeit().AddUngueltigeAdressenEdvCode(kAdr);
    const QString neu = QStringLiteral("NEU   DE");
    // The key change takes two calls, one on the combination list and one on the lens list.
    // Together they have to reach all three places; a caller that makes only one leaves old keys
    // behind.
    K().ChangeAdressenEdvCodes(kAdr, neu);
    root->Glasliste().ChangeAdressenEdvCodes(kAdr, neu);
    EXPECT_EQ(row->UngueltigeAdressenEdvCodes(), QStringList{neu});
    // This getter returns one text with a line break after each key, unlike the string list that
    // the row and the tree reference return.
    EXPECT_EQ(range->AdressGueltigkeit().UngueltigeAdressenEdvCodes(), neu + QStringLiteral("\r\n"));
    EXPECT_EQ(glas->CombinationTreeVorgabe().Items(0)->UngueltigeAdressenEdvCodes(), QStringList{neu});
    K().ChangeAdressenEdvCodes(neu, QStringLiteral("  ")); // an empty key changes nothing
    EXPECT_EQ(row->UngueltigeAdressenEdvCodes(), QStringList{neu});
}

TEST_F(Combination, CopiesForLensesAndCoatings) {
    Tvsk6DataGlas *a = AddLens("L1", emKunststoff);
    Tvsk6DataGlas *b = AddLens("L2", emKunststoff);
    Tvsk6DataBeschichtung *hc = Coat("HC");
    Tvsk6DataBeschichtung *hc2 = Coat("HC2");
    K().SetKombi("L1", "HC", "AR", "", "***", koLieferbar);
    // The copies build on each other. The first doubles the L1 row for L2, and the second then
    // copies both HC rows for HC2, so one row becomes four. The partner AR stays the same in each.
    b->AssignKombi(*a);
    hc2->AssignKombi(*hc);
    EXPECT_EQ(Rows(), Strs({"L1|1|HC|AR||***", "L1|1|HC2|AR||***", "L2|1|HC|AR||***", "L2|1|HC2|AR||***"}));

    Tvsk6Dataobject other;
    // A lens of another catalogue cannot serve as source: its rows belong to a different
    // combination list, so the call raises.
    std::unique_ptr<Tvsk6DataGlas> fremd = NewObject<Tvsk6DataGlas>(&other);
    EXPECT_THROW(b->AssignKombi(*fremd), Exception);
}

// ---------------------------------------------------------------- deliverable coatings and colours

TEST_F(Combination, RowsApplyInListOrderAndReasonsStayApart) {
    AddLens("L1", emKunststoff);
    Coat("AR", btEt);
    Coat("A2", btEt);
    Coat("HC");
    // MIN fits silicate lenses only. For the plastic lens L1 it is refused by the system, whatever
    // the combination rows say.
    Coat("MIN", BtSonstiges, emSilikat);
    // With no rows at all, every coating that fits the lens is deliverable. The codes come out
    // sorted, not in the order of creation.
    EXPECT_EQ(Lieferbar("L1"), Strs({"A2", "AR", "HC"}));

    // The first row shuts out everything and the second opens AR again. The exclusion sorts first
    // and the allowing row acts after it, so AR is left.
    K().SetKombi("L1", "******", "******", "******", "***", koNichtLieferbar);
    K().SetKombi("L1", "AR", "", "", "***", koLieferbar);
    QStringList kombi, produkt, system;
    EXPECT_EQ(Lieferbar("L1", &kombi, &produkt, &system), Strs({"AR"}));
    // A code is reported under the reason that applies to it: A2 and HC fail through the wildcard
    // exclusion, while MIN, already refused for its material, is not listed under the combinations
    // again.
    EXPECT_EQ(kombi, Strs({"A2", "HC"}));
    EXPECT_TRUE(produkt.isEmpty());
    EXPECT_TRUE(system.contains("MIN"));
    EXPECT_FALSE(kombi.contains("MIN"));

    K().ClearData(false);
    // With two wildcards beside it, "A*" shuts out any selection that contains a code starting
    // with A. A2 and AR go, HC stays.
    K().SetKombi("L1", "******", "******", "A*", "***", koNichtLieferbar);
    EXPECT_EQ(Lieferbar("L1"), Strs({"HC"}));

    // An unknown lens: only combination reasons.
    EXPECT_TRUE(Lieferbar("NIX", &kombi, &produkt, &system).isEmpty());
    // The lists are emptied on each call, so MIN from the earlier one is gone. For an unknown lens
    // there is no material to judge by, and even MIN now counts as a combination reason.
    EXPECT_TRUE(system.isEmpty());
    EXPECT_TRUE(kombi.contains("HC") && kombi.contains("MIN"));
}

TEST_F(Combination, AllowingRowWithProductGroupExcludedCoatingAddsNothing) {
    AddLens("L1", emKunststoff);
    Coat("AR", btEt);
    Coat("HC");
    // Has to follow AddLens, since the helper takes only existing lenses out of its second group.
    ExcludeFromLensGroups("HC");
    K().SetKombi("L1", "******", "******", "******", "***", koNichtLieferbar);
    // The allowing row names AR together with HC. HC is barred by the product group, so the pair
    // can never be ordered and the row must not lift the exclusion for AR either. HC is reported
    // as a product reason, AR as a combination reason.
    K().SetKombi("L1", "AR", "HC", "", "***", koLieferbar);
    QStringList kombi, produkt;
    EXPECT_TRUE(Lieferbar("L1", &kombi, &produkt).isEmpty());
    EXPECT_TRUE(produkt.contains("HC"));
    EXPECT_TRUE(kombi.contains("AR"));
}

TEST_F(Combination, ColorCoatingsAndColors) {
    AddLens("L1", emKunststoff);
    Coat("AR", btEt);
    Tvsk6DataBeschichtung *tint = Coat("T1", btFarbe);
    AddTint(tint, "BRN", "Braun");
    AddTint(tint, "GRN", "Grün");
    Tvsk6DataBeschichtung *tint2 = Coat("T2", btFarbe);
    AddTint(tint2, "BLU", "Blau");
    K().SetKombi("L1", "******", "******", "******", "***", koNichtLieferbar);
    // The row opens the pair AR and T1, so both codes become deliverable, although neither has a
    // row of its own.
    K().SetKombi("L1", "AR", "T1", "", "BRN", koLieferbar);
    QStringList result;
    // The last flag leaves colour coatings out of the result: T1 is missing here and appears in
    // the next call, where the flag is false.
    K().LieferbareBeschichtungsEDV("L1", kAdr, &result, nullptr, false, true);
    EXPECT_EQ(result, Strs({"AR"}));
    K().LieferbareBeschichtungsEDV("L1", kAdr, &result, nullptr, false, false);
    EXPECT_EQ(result, Strs({"AR", "T1"}));

    K().ClearData(false);
    QStringList farben, kombi;
    // With no rows and an empty coating name, the colours of all colour coatings are deliverable,
    // sorted by code across T1 and T2.
    K().LieferbareFarbEDV("L1", kAdr, farben, &kombi, nullptr, nullptr, QString());
    EXPECT_EQ(farben, Strs({"BLU", "BRN", "GRN"}));
    // The last argument is a coating's name, not its code. It narrows the result to that coating's
    // tints, and BLU, which belongs to T2, moves to the list of combination reasons.
    K().LieferbareFarbEDV("L1", kAdr, farben, &kombi, nullptr, nullptr, QStringLiteral("Besch T1"));
    EXPECT_EQ(farben, Strs({"BRN", "GRN"}));
    EXPECT_EQ(kombi, Strs({"BLU"}));
    // Wildcards in all coating positions bar the tint GRN with any coating, so it disappears while
    // BRN of the same coating stays.
    K().SetKombi("L1", "******", "******", "******", "GRN", koNichtLieferbar);
    K().LieferbareFarbEDV("L1", kAdr, farben, &kombi, nullptr, nullptr, QString());
    EXPECT_EQ(farben, Strs({"BLU", "BRN"}));
}

TEST_F(Combination, RowFiltersAndTheRootEntryPoint) {
    Tvsk6DataGlas *glas = AddLens("L1", emKunststoff);
    Coat("AR", btEt);
    Coat("HC");
    Tvsk6DataSf6Kombination *a = K().SetKombi("L*", "HC", "", "", "***", koLieferbar);
    Tvsk6DataSf6Kombination *b = K().SetKombi("L1", "AR", "", "", "***", koLieferbar);
    b->AdressGueltigkeit().AddUngueltigeAdressenEdvCode(kAdr);
    Tvsk6DataKombinationsListeSimple rows;
    // The lens filter matches wildcards in the row, so "L*" is found for L1. Row b is left out
    // because it is not valid for kAdr.
    K().FillKombiListFilterGlas("L1", kAdr, rows);
    EXPECT_EQ(rows, Tvsk6DataKombinationsListeSimple{a});
    // For the other address both rows are valid, but this variant skips rows whose lens code holds
    // a wildcard, which leaves b.
    K().FillKombiListFilterGlasOhneWildCard("L1", kAdr2, rows);
    EXPECT_EQ(rows, Tvsk6DataKombinationsListeSimple{b});
    // Here the wildcard is on the searching side: "H*" finds the row that names HC.
    K().FillKombiListFilterBesch("H*", kAdr, rows);
    EXPECT_EQ(rows, Tvsk6DataKombinationsListeSimple{a});

    Tvsk6DataBeschichtungSimpleList options;
    root->CombinationHelper().OptionsFromLensCodeToList(options, TvskxAdressCodeRec::createFromFixedString(kAdr), "L1");
    // AR is offered although its row is not valid for kAdr. No row excludes anything, and a
    // coating that fits needs no allowing row.
    EXPECT_TRUE(Codes(options).contains("AR") && Codes(options).contains("HC"));
    // With lkfRk7 preferred, the options come from the lens's combination trees instead of the
    // rows. AR is not in the tree and drops out; NIX is in it but has no coating in the catalogue,
    // so HC alone remains.
    root->SetPreferredKatalogFormat(lkfRk7);
    Tvsk7DataCombinationTree *tree = root->CombinationTreeList().AddCombinationTree();
    Tvsk7DataCombinationNode *node = tree->AddNode();
    node->SetOptionCodes({"HC", "NIX"});
    // The node has to be connected below the tree's start. Adding it to the tree alone gives it no
    // place on a path.
    tree->Parentconnector().AddChild(node);
    glas->CombinationTreeVorgabe().AddCombinationTree(tree);
    root->CombinationHelper().OptionsFromLensCodeToList(options, TvskxAdressCodeRec::createFromFixedString(kAdr), "L1");
    EXPECT_EQ(Codes(options), Strs({"HC"}));
}

// ---------------------------------------------------------------- the combination test

TEST_F(Combination, TestKombiReportsCoatingColorAndForcedErrors) {
    AddLens("L1", emKunststoff);
    Coat("AR", btEt);
    Coat("AR2", btEt);
    Coat("HC");
    Coat("CL");
    QStringList fehler, zwang;
    // Starts as true so that the check below proves the call resets it. The error lists are
    // outputs as well.
    bool farbFehler = true;
    EXPECT_EQ(K().TestKombi("L1", kAdr, nullptr, &fehler, &zwang, QString(), farbFehler, nullptr), 0);
    EXPECT_FALSE(farbFehler);
    EXPECT_TRUE(fehler.isEmpty() && zwang.isEmpty());

    // Two anti-reflection coatings may not be ordered together.
    QStringList two{"AR", "AR2"};
    // The result is the number of coatings at fault. Both AR and AR2 are named, since neither of
    // the two is more to blame than the other.
    EXPECT_EQ(K().TestKombi("L1", kAdr, &two, &fehler, nullptr, QString(), farbFehler, nullptr), 2);
    EXPECT_EQ(fehler, two);

    // An exclusion of AR with HC; each alone stays deliverable.
    K().SetKombi("L1", "AR", "HC", "", "***", koNichtLieferbar);
    QStringList pair{"HC", "AR"};
    // The selection is given as HC, AR while the row says AR, HC. The order plays no part, and the
    // errors come back sorted.
    EXPECT_EQ(K().TestKombi("L1", kAdr, &pair, &fehler, nullptr, QString(), farbFehler, nullptr), 2);
    EXPECT_EQ(fehler, Strs({"AR", "HC"}));
    QStringList single{"AR"};
    EXPECT_EQ(K().TestKombi("L1", kAdr, &single, &fehler, nullptr, QString(), farbFehler, nullptr), 0);
    // A later allowing row with the same coatings lifts it.
    K().SetKombi("L1", "AR", "HC", "", "***", koLieferbar);
    // Both rows exist side by side. The allowing one sorts behind the exclusion and so has the
    // last word on the pair.
    EXPECT_EQ(K().TestKombi("L1", kAdr, &pair, &fehler, nullptr, QString(), farbFehler, nullptr), 0);
    EXPECT_EQ(K().TestKombi("L1", "AR", "HC", "", "", "", "", "", kAdr), 0);
}

TEST_F(Combination, ForcedCompanions) {
    AddLens("L1", emKunststoff);
    Coat("AR", btEt);
    Coat("HC");
    Coat("CL");
    Tvsk6DataBeschichtung *old = Coat("OLD");
    // The delivery period ended in 2001, which takes OLD out of the proposals although a
    // koNurLieferbar row still names it.
    old->SetLieferbarBis(EncodeDate(2001, 1, 1));
    K().SetKombi("L1", "AR", "HC", "", "***", koNurLieferbar);
    K().SetKombi("L1", "AR", "OLD", "", "***", koNurLieferbar);
    // The colour list starts with a stray entry to show that the call empties it even when there
    // is no forced colour.
    QStringList fehler, zwang, farbZwang{"X"};
    bool farbFehler = false;
    QStringList cl{"CL"};
    // Under the koNurLieferbar rows the lens cannot be had with CL alone. The call fails, and
    // zwang names the coatings that would be needed.
    EXPECT_EQ(K().TestKombi("L1", kAdr, &cl, &fehler, &zwang, QString(), farbFehler, &farbZwang), 2);
    EXPECT_EQ(zwang, Strs({"AR", "HC"})); // OLD is outside its delivery period
    EXPECT_TRUE(farbZwang.isEmpty());
    // Selecting AR and HC satisfies the first row in full, so there is no error and zwang is
    // emptied, although the row with OLD is not met.
    QStringList ok{"AR", "HC"};
    EXPECT_EQ(K().TestKombi("L1", kAdr, &ok, &fehler, &zwang, QString(), farbFehler, nullptr), 0);
    EXPECT_TRUE(zwang.isEmpty());
}

TEST_F(Combination, ColorErrors) {
    AddLens("L1", emKunststoff);
    Tvsk6DataBeschichtung *tint = Coat("T1", btFarbe);
    AddTint(tint, "BRN", "Braun");
    AddTint(tint, "GRN", "Grün");
    K().SetKombi("L1", "******", "******", "******", "GRN", koNichtLieferbar);
    QStringList fehler;
    bool farbFehler = true;
    // A colour can be tested without any coating selected. The flag begins as true and must come
    // back false, as BRN is not excluded.
    EXPECT_EQ(K().TestKombi("L1", kAdr, nullptr, &fehler, nullptr, "BRN", farbFehler, nullptr), 0);
    EXPECT_FALSE(farbFehler);
    // The colour fault is reported through the flag, apart from the coating errors, so a caller
    // has to look at both.
    K().TestKombi("L1", kAdr, nullptr, &fehler, nullptr, "GRN", farbFehler, nullptr);
    EXPECT_TRUE(farbFehler);
}

// ---------------------------------------------------------------- row checks

TEST_F(Combination, RowChecksAgainstTheCatalogue) {
    Tvsk6DataGlas *glas = AddLens("L1", emKunststoff);
    // The lens itself is already anti-reflective, which is what makes the coating AR a system
    // exclusion in the check of the first row.
    glas->SetEntspiegelung(eteinfachEt);
    Coat("AR", btEt);
    Coat("HC");
    ExcludeFromLensGroups("HC");
    // One row collects four faults: XX is no known coating, ZZZ no known tint, AR is barred by the
    // system and HC by its product groups. Unknown codes are reported before the exclusions.
    Tvsk6DataSf6Kombination *a = K().SetKombi("L1", "AR", "HC", "XX", "ZZZ", koLieferbar);
    Tvsk6DataSf6Kombination *w = K().SetKombi("L*", "AR", "", "", "***", koLieferbar);
    Tvsk6DataSf6Kombination *e = K().SetKombi("", "", "", "", "***", koLieferbar);
    // Fills the error texts of all rows and must run before they are read; the getters below
    // return what was stored here.
    K().FillKombiErrorInfoToItems();
    QStringList texts;
    a->FillErrorInfoToStrings(texts);
    EXPECT_EQ(texts, Strs({"Zuschlagscode \"XX\" nicht in Preisliste vorhanden", "Farbe \"ZZZ\" nicht in Preisliste vorhanden",
                           "Eintrag ungültig wegen Systemausschluß (Entspiegelung) -> Glas:L1 -> Zuschlag:AR",
                           "Eintrag ungültig wegen Produktgruppenausschluss -> Glas:L1 -> Zuschlag:HC"}));
    // A row with a wildcard lens is not checked against single lenses. AR would be refused for L1,
    // but "L*" may stand for others, so no error is noted.
    EXPECT_FALSE(w->HasErrorInfo());
    EXPECT_EQ(e->KombiErrorInfoAsText(), QStringLiteral("Kein Glascode angegeben"));
    Tvsk6DataKombinationsListeSimple rows;
    // Two rows carry errors, the one with four faults and the one without a lens code. The
    // wildcard row is not among them.
    K().FillKombiListFilterFehler(kAdr, rows);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_THROW(K().FillKombiErrorInfoZwangszuschlagTest(rows), Exception);
}

// ---------------------------------------------------------------- code and name maintenance

TEST_F(Combination, NewLensFromTemplate) {
    Tvsk6DataGlas *vorlage = AddLens("V1", emKunststoff);
    vorlage->SetEdvCode(2, "V2");
    vorlage->SetBezeichnung(2, blkKurz, "kurz");
    K().SetKombi("V1", "HC", "", "", "***", koLieferbar);
    // The new lens takes properties such as the material from the template, but only the codes and
    // names given here. Code 2 and the short name stay empty, since copying them would create
    // duplicates. The rows of V1 are repeated for X1.
    Tvsk6DataGlas *neu = root->Glasliste().AddGlasMitVorlage(*vorlage, {"X1"}, {"N1"}, TKombinationenKopieren::ja,
                                                            TLieferbarkeitKopieren::nein);
    EXPECT_EQ(neu->GetEDVCode(1), QStringLiteral("X1"));
    EXPECT_EQ(neu->GetEDVCode(2), QString());
    EXPECT_EQ(neu->GetBezeichnung(1, blkLang), QStringLiteral("N1"));
    EXPECT_EQ(neu->GetBezeichnung(2, blkKurz), QString());
    EXPECT_EQ(neu->Material(), emKunststoff);
    EXPECT_EQ(Rows(), Strs({"V1|1|HC|||***", "X1|1|HC|||***"}));

    const int count = root->Glasliste().Count();
    // Expects the call to raise with the given text somewhere in the message; a call that goes
    // through is recorded as a failure. The count compared afterwards shows that none of the
    // refused calls left a lens behind.
    const auto raises = [&](const QStringList &aCodes, const QStringList &aNames, const char *aText) {
        try {
            root->Glasliste().AddGlasMitVorlage(*vorlage, aCodes, aNames, TKombinationenKopieren::nein,
                                                TLieferbarkeitKopieren::nein);
            ADD_FAILURE() << aText;
        } catch (const Exception &ex) {
            EXPECT_TRUE(ex.Message().contains(QString::fromUtf8(aText))) << ex.Message().toStdString();
        }
    };
    raises({}, {"N"}, "Keine neuen EDV-Codes angegeben");
    raises({"Y"}, {}, "Keine neuen Glasnamen angegeben");
    raises({""}, {"N"}, "Leerer EDV-Code angegeben");
    raises({"Y"}, {""}, "Leeren Glasnamen angegeben");
    // Codes are compared by their number: "V2" is given as code 2, and the template already has it
    // as code 2.
    raises({"Y", "V2"}, {"N"}, "Glascode schon voranden: V2");
    raises({"Y"}, {"N1"}, "Glasname schon voranden: N1");
    EXPECT_EQ(root->Glasliste().Count(), count);
    // V1 as a code 2 is free: only code 1 carries it.
    EXPECT_NE(root->Glasliste().AddGlasMitVorlage(*vorlage, {"Y", "V1"}, {"N2"}, TKombinationenKopieren::nein,
                                                  TLieferbarkeitKopieren::nein),
              nullptr);

    // A failure after the lens was appended removes it again and leaves the template's rows alone.
    Tvsk6Dataobject other;
    // The template belongs to another catalogue, so copying its combinations raises, but only once
    // the new lens is in the list. It carries the code V1 on purpose: a clean-up that deleted rows
    // by the template's code would take away the V1 row here.
    std::unique_ptr<Tvsk6DataGlas> fremd = NewObject<Tvsk6DataGlas>(&other);
    fremd->SetEdvCode(1, "V1");
    const int before = root->Glasliste().Count();
    EXPECT_THROW(root->Glasliste().AddGlasMitVorlage(*fremd, {"Z"}, {"NZ"}, TKombinationenKopieren::ja,
                                                     TLieferbarkeitKopieren::nein),
                 Exception);
    EXPECT_EQ(root->Glasliste().Count(), before);
    // The two rows are those of V1 and X1. The lenses made without copying combinations added
    // none.
    EXPECT_EQ(K().Count(), 2);
}

TEST_F(Combination, NewCoatingFromTemplateCarriesNoTints) {
    Tvsk6DataBeschichtung *vorlage = Coat("T1", btFarbe);
    AddTint(vorlage, "BRN", "Braun");
    K().SetKombi("L1", "T1", "AR", "", "***", koLieferbar);
    Tvsk6DataBeschichtung *neu = root->Beschichtungsliste().AddBeschichtungMitVorlage(
        *vorlage, {"T9"}, {"Neu"}, TKombinationenKopieren::ja, TLieferbarkeitKopieren::ja);
    // The tints stay with the template even though combinations and deliverability are copied,
    // while the row naming T1 is repeated with T9 in its place.
    EXPECT_EQ(neu->FarbListe().Count(), 0);
    EXPECT_EQ(neu->GetEDVCode(1), QStringLiteral("T9"));
    EXPECT_EQ(Rows(), Strs({"L1|1|T1|AR||***", "L1|1|T9|AR||***"}));
    // T8 is a free code, but the name "Neu" was taken by the coating just created, and that alone
    // refuses the call.
    EXPECT_THROW(root->Beschichtungsliste().AddBeschichtungMitVorlage(*vorlage, {"T8"}, {"Neu"},
                                                                     TKombinationenKopieren::nein,
                                                                     TLieferbarkeitKopieren::nein),
                 Exception);
}

TEST_F(Combination, ValidityOfNewCodesAndNamesSearchReplaceAndDictionary) {
    Tvsk6DataGlas *glas = AddLens("AB", emKunststoff);
    glas->SetBezeichnung(1, blkLang, "Goldrand GOLD");
    AddLens("L2", emKunststoff)->SetGlasDeaktiviert(true);
    Tvsk6DataGlasliste &liste = root->Glasliste();
    // Code 1 is mandatory, while further codes may stay empty. "ab " counts as taken by AB,
    // because case and trailing blanks are ignored, and numbers start at 1.
    EXPECT_FALSE(liste.NewLensCodeIsValid("", 1));
    EXPECT_TRUE(liste.NewLensCodeIsValid("", 2));
    EXPECT_FALSE(liste.NewLensCodeIsValid("ab ", 1));
    EXPECT_FALSE(liste.NewLensCodeIsValid("X", 0));
    EXPECT_TRUE(liste.NewLensCodeIsValid("X", 1));
    EXPECT_FALSE(liste.NewLensNameIsValid("", 1, blkLang));
    EXPECT_FALSE(liste.NewLensNameIsValid("goldrand gold", 1, blkLang));
    // Replacing ignores case and also works inside words: "Goldrand GOLD" becomes "Silberrand
    // Silber", with the replacement spelled as given.
    liste.SuchenErsetzen("gold", "Silber");
    EXPECT_EQ(glas->GetBezeichnung(1, blkLang), QStringLiteral("Silberrand Silber"));

    QStringList namen;
    liste.DeaktivierteGlasnamenToStrings(namen, 1);
    EXPECT_EQ(namen, Strs({"Glas L2"}));
    Tvsk6EdvCodeBezeichnungList dict;
    liste.FillEdvCodeBezeichnungList(dict);
    QStringList codes;
    // An empty search text returns all codes, the deactivated lens L2 included.
    dict.EdvCodesToStrings(codes, QString());
    EXPECT_EQ(codes, Strs({"AB", "L2"}));
    codes.clear();
    // The words are searched one by one and may sit inside a longer word: "silber" and "rand" are
    // both found in "Silberrand Silber".
    dict.EdvCodesToStrings(codes, "silber rand");
    EXPECT_EQ(codes, Strs({"AB"}));
    // The dictionary holds each code once. A second entry for AB raises instead of replacing the
    // name.
    EXPECT_THROW(dict.AddData("AB", "x"), Exception);
    EXPECT_TRUE(liste.DeleteFromGlasName("GLAS l2"));
    // The first call removed the lens, ignoring the case of its name, so the second finds nothing
    // and reports false.
    EXPECT_FALSE(liste.DeleteFromGlasName("GLAS l2"));
}

TEST_F(Combination, CoatingSearchByCodeAndNameLeavesItsSourceAlone) {
    Tvsk6DataBeschichtung *ar = AddCoating("AR", "Super Entspiegelung blau");
    Tvsk6DataBeschichtung *hc = AddCoating("HC", "Hartschicht");
    hc->SetEdvCode(2, "HARD-X");
    hc->SetBezeichnung(3, blkKurz, "Kratzfest plus");
    Tvsk6DataBeschichtung *uv = AddCoating("UVAR", "UV-Schutz");
    // The source runs against the order of creation, so a result that followed the catalogue's
    // order instead would be noticed.
    const Tvsk6DataBeschichtungSimpleList source{uv, hc, ar};
    struct Case {
        const char *search;
        Tvsk6DataBeschichtungSimpleList expected;
    };
    const Case cases[] = {
        {"", {uv, hc, ar}},                 // every coating, in the source's order
        {"uvar", {uv}},                     // code 1, case ignored
        {"VA", {uv}},                       // inside a code
        {"hard-x", {hc}},                   // a code of another number
        {"blau super", {ar}},               // all words of a name, any order
        {"blau hart", {}},                  // words spread over two coatings match neither
        {"PLUS kratz", {hc}},               // a short designation of another number
        {"AR UV", {}},                      // a code is searched for the whole text, not its words
        {"gibtsnicht", {}},
    };
    for (const Case &c : cases) {
        // The result list starts with ar in it. Searches without a hit must return it empty, which
        // shows that old content is dropped.
        Tvsk6DataBeschichtungSimpleList found{ar};
        FillListByCodeAndNameSearch(source, found, c.search);
        EXPECT_EQ(found, c.expected) << c.search;
    }
    EXPECT_EQ(source, (Tvsk6DataBeschichtungSimpleList{uv, hc, ar}));
    // Source and result are the same list here. The matches must be collected before the result is
    // emptied, or nothing would be left to search.
    Tvsk6DataBeschichtungSimpleList same = source;
    FillListByCodeAndNameSearch(same, same, "hard");
    EXPECT_EQ(same, (Tvsk6DataBeschichtungSimpleList{hc})) << "the source may be the result";

    Tvsk6EdvCodeBezeichnungList dict;
    // An entry that matches no coating, there only to show that filling the dictionary drops what
    // it held.
    dict.AddData("alt", "weg");
    Liste().FillEdvCodeBezeichnungList(dict);
    QStringList codes;
    dict.EdvCodesToStrings(codes);
    EXPECT_EQ(dict.Count(), Liste().Count()) << "emptied first";
    // The catalogue already has surcharges of its own, so only the last three codes are compared.
    EXPECT_EQ(codes.mid(codes.size() - 3), Strs({"AR", "HC", "UVAR"})) << "after the surcharges, in list order";
    EXPECT_EQ(dict.GetBezeichnungFromEdvCode("HC"), QStringLiteral("Hartschicht"));
    EXPECT_EQ(dict.GetBezeichnungFromEdvCode("hc"), QString()) << "codes compare exactly";
    // Given a search text, the method adds to the strings already present; callers that want the
    // matches alone must clear the list first.
    codes = Strs({"vorher"});
    dict.EdvCodesToStrings(codes, "schutz");
    EXPECT_EQ(codes, Strs({"vorher", "UVAR"})) << "the filtered form appends";
}

TEST_F(Combination, TintCodeSubstitutionsAsArray) {
    Tvsk6DataCodeSubstFarbeList &liste = root->CodeSubstFarbeList();
    EXPECT_TRUE(liste.AsArray().empty());
    Tvsk6DataCodeSubstFarbe *a = liste.AddCodeSubstFarbe();
    a->SetFarbeEdvCodeAlt("11");
    Tvsk6DataCodeSubstFarbe *b = liste.AddCodeSubstFarbe();
    b->SetFarbeEdvCodeAlt("12");
    b->SetAktion(csaProduktvorschlag);
    // The array holds pointers to the list's own objects in the order they were added, so the
    // comparison is by identity.
    EXPECT_EQ(liste.AsArray(), (std::vector<Tvsk6DataCodeSubstFarbe *>{a, b}));
}

// ---------------------------------------------------------------- rows from trees

TEST_F(Combination, RowsFromCombinationTreesPerAddress) {
    Tvsk6DataGlas *glas = AddLens("L1", emKunststoff);
    Coat("AR", btEt);
    Coat("HC");
    Coat("CL");
    // Start -> node (AR, HC, CL; one at most): every single option, no pair; the lens alone too.
    Tvsk7DataCombinationTree *tree = root->CombinationTreeList().AddCombinationTree();
    Tvsk7DataCombinationNode *node = tree->AddNode();
    // One node offers all three coatings. The limit of one selection is what rules out pairs, as
    // no second node follows it.
    node->SetOptionCodes({"AR", "HC", "CL"});
    node->SetMaxSelection(1);
    tree->Parentconnector().AddChild(node);
    // The address restriction sits on the lens's reference to the tree, not on the tree. The rows
    // created from it have to inherit the restriction.
    glas->CombinationTreeVorgabe().AddCombinationTree(tree)->AdressGueltigkeit().AddUngueltigeAdressenEdvCode(kAdr2);
    // This row does not come from the tree and must be gone afterwards: creating the rows replaces
    // those the lens had.
    K().SetKombi("L1", "X", "", "", "***", koLieferbar);
    glas->CreateSf6KombiFromRk7CombinationTree();
    // A wildcard exclusion closes the lens, and one koNurLieferbar row per option opens it again.
    // Their other positions are empty, not wildcards, which forbids a second coating. The
    // exclusion carries the lowest availability digit and sorts to the front.
    EXPECT_EQ(Rows(), Strs({"L1|0|******|******|******|***", "L1|2|AR|||", "L1|2|CL|||", "L1|2|HC|||"}));
    const Tvsk6DataSf6Kombination *ar = K().GetKombi("L1", "AR", "", "", "");
    EXPECT_TRUE(ar->IsAdresseCodeSubcodeGueltig(kAdr, false));
    EXPECT_FALSE(ar->IsAdresseCodeSubcodeGueltig(kAdr2, false));

    // A pair allowed: the single row becomes open for more, the refused partner an exclusion.
    node->SetMaxSelection(2);
    node->SetMinSelection(1);
    // The node is taken off the start and connected anew, with its changed limits; it remains part
    // of the tree in between.
    tree->Parentconnector().RemoveAllChildren();
    tree->Parentconnector().AddChild(node);
    glas->CreateSf6KombiFromRk7CombinationTree();
    EXPECT_TRUE(K().GetKombi("L1", "HC", "******", "******", "***") != nullptr);
    EXPECT_EQ(K().GetKombi("L1", "HC", "******", "******", "***")->Lieferbarkeit(), koLieferbar);
    // A row for HC with AR would be needed only if that partner were refused. Up to two selections
    // are allowed now, so the open row for HC already covers the pair.
    EXPECT_TRUE(K().GetKombi("L1", "HC", "AR", "******", "***") == nullptr);

    // An existing row only gains the address.
    Tvsk6DataSf6Kombination *row = K().SetKombiAndAdresse("L1", "HC", "******", "******", "***", koNichtLieferbar, kAdr2);
    EXPECT_EQ(row->Lieferbarkeit(), koLieferbar);
    EXPECT_TRUE(row->IsAdresseCodeSubcodeGueltig(kAdr2, false));
}

TEST_F(Combination, TreeReferenceByDescription) {
    Tvsk6DataGlas *glas = AddLens("L1", emKunststoff);
    Tvsk7DataCombinationTree *tree = root->CombinationTreeList().AddCombinationTree();
    tree->SetInternalDescription("Baum");
    Tvsk7CombinationTreeExt *ref = glas->CombinationTreeVorgabe().AddCombinationTree();
    // The description is matched without regard to case. One that fits no tree, such as "nix"
    // below, leaves the present link as it was.
    ref->SetcombinationTreeInternalDescription("baum");
    EXPECT_EQ(ref->combinationTree(), tree);
    ref->SetcombinationTreeInternalDescription("nix");
    EXPECT_EQ(ref->combinationTree(), tree);
    // No tree in the catalogue has this identifier, so the clean-up removes this reference and
    // keeps the one linked to an existing tree.
    glas->CombinationTreeVorgabe().AddCombinationTree(QStringLiteral("WEG"));
    glas->CombinationTreeVorgabe().DeletUnusedcombinationTreeGuids();
    EXPECT_EQ(glas->CombinationTreeVorgabe().Count(), 1);
    Tvsk6DataGlasSimpleList lenses;
    root->Glasliste().GlasObjectToListFromCombinationTreeVorgabe(lenses, tree);
    EXPECT_EQ(lenses, Tvsk6DataGlasSimpleList{glas});
    RemoveItems(lenses, {glas});
    EXPECT_TRUE(lenses.empty());
}

// ---------------------------------------------------------------- every possible combination

TEST_F(Combination, ListingOfEveryPossibleCombination) {
    AddLens("L1", emKunststoff);
    AddLens("L0", emSilikat); // no coating fits: only the lens alone
    Coat("AR", btEt);
    Coat("A2", btEt);
    Tvsk6DataBeschichtung *tint = Coat("T1", btFarbe);
    AddTint(tint, "BRN", "Braun");
    Coat("HC");
    Coat("CL");
    // This row bars A2 in any combination, so AR is the sole anti-reflection coating left to
    // choose.
    K().SetKombi("L1", "******", "******", "A2", "***", koNichtLieferbar);
    // HC and CL are barred as a pair only. Each remains possible alone, and the pair is still
    // tried and then rejected.
    K().SetKombi("L1", "HC", "CL", "******", "***", koNichtLieferbar);
    int events = 0, total = 0;
    root->SetOnFillAllPossibleKombiStatus(
        [&](Tvsk6Dataobject *, const QString &, int, int, int, int aGesamt, int, int) {
            ++events;
            total = aGesamt;
        });
    QStringList lines;
    root->FillAllPossibleKombiToStrings(kAdr, lines);
    // The columns are lens, anti-reflection coating, colour coating and two further coatings. The
    // last stays empty, since HC with CL is the one pair that would fill it. L1 yields 2 x 2 x 3 =
    // 12 lines and L0 one. The lenses follow the order of the lens list, so L1 comes before L0.
    EXPECT_EQ(lines, QStringList({"L1\t\t\t\t", "L1\t\t\tCL\t", "L1\t\t\tHC\t", "L1\t\tT1\t\t", "L1\t\tT1\tCL\t",
                                  "L1\t\tT1\tHC\t", "L1\tAR\t\t\t", "L1\tAR\t\tCL\t", "L1\tAR\t\tHC\t",
                                  "L1\tAR\tT1\t\t", "L1\tAR\tT1\tCL\t", "L1\tAR\tT1\tHC\t", "L0\t\t\t\t"}));
    // The total counts the combinations to be tried, not the lines produced: 17 tries give 13
    // lines, because the four with CL and HC together are rejected. A2 is not counted, as it is
    // ruled out beforehand.
    EXPECT_EQ(total, 2 * 2 * 4 + 1); // L1: {"",AR} x {"",T1} x {"",CL,HC,CL+HC}; L0: one line
    EXPECT_GT(events, total);
}

} // namespace
