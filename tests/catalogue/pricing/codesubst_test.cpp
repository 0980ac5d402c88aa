// Code substitutions of lenses, coatings and tints: look-ups, names and XML.
#include "catalogue/model/catalogue_fixture.h"
#include "xmltext.h"

#include "catalogue/pricing/codesubst.h"

#include "foundation/exceptions.h"

namespace {

// Checks how replacement entries for lens, coating and tint codes are found, named and turned into
// XML. The entries hang in three lists of one catalogue root, so a test first fills the lists,
// then asks either the list (code to code) or the entry (code to name). Names are resolved against
// the lenses, coatings and tints in the same root, which is why the names test adds those first.
// The lists hand out plain pointers that the tests do not delete.
class CodeSubst : public ::testing::Test {
protected:
    // Appends to the root's lens list, so the order of the calls fixes both the index of an entry
    // and which one wins when two share an old code.
    Tvsk6DataCodeSubstGlas *AddGlasSubst(const char *aAlt, const char *aNeu, TVsk6CodeSubstAction aAktion) {
        Tvsk6DataCodeSubstGlas *s = root.CodeSubstGlasList().AddCodeSubstGlas();
        s->SetGlasEdvCodeAlt(QString::fromLatin1(aAlt));
        s->SetGlasEdvCodeNeu(QString::fromLatin1(aNeu));
        s->SetAktion(aAktion);
        return s;
    }

    // Declared ahead of the root, so it is constructed before the root and destroyed after it.
    TestClock clock;
    Tvsk6Dataobject root;
};

TEST_F(CodeSubst, LookUps) {
    // The three entries overlap on purpose: a and b share an old code up to case, a and c share a
    // new code up to case.
    Tvsk6DataCodeSubstGlas *a = AddGlasSubst("ALT", "NEU1", csaProduktvorschlag);
    Tvsk6DataCodeSubstGlas *b = AddGlasSubst("alt", "NEU2", csaCodeErsetzen);
    Tvsk6DataCodeSubstGlas *c = AddGlasSubst("X", "neu1", csaCodeErsetzen);
    const Tvsk6DataCodeSubstGlasList &glas = root.CodeSubstGlasList();
    // "Alt" matches both a and b and yields NEU1, because a was added first. "ALT " with its
    // trailing blank yields nothing, so codes are not trimmed before they are compared.
    const struct {
        const char *alt;
        const char *neu;
    } cases[] = {{"ALT", "NEU1"}, {"Alt", "NEU1"}, {"x", "neu1"}, {"ALT ", ""}, {"", ""}};
    // The first substitution with the old code, whatever its action.
    for (const auto &c : cases)
        EXPECT_EQ(glas.GetCodeSubst(QString::fromLatin1(c.alt)), QString::fromLatin1(c.neu)) << c.alt;
    // The filter looks at the new code, not the old one: Neu1 matches NEU1 of a and neu1 of c,
    // returned in list order.
    EXPECT_EQ(glas.AsArray(QStringLiteral("Neu1")), std::vector<Tvsk6DataCodeSubstGlas *>({a, c}));
    EXPECT_EQ(glas.AsArray().size(), 3u);
    // Starts with an entry of its own to show that the call replaces the contents. The action
    // filter then drops a, which leaves the old codes of b and c in their stored spelling.
    QStringList codes{QStringLiteral("vorher")};
    glas.AllOldCodesToStrings(codes, csaCodeErsetzen);
    EXPECT_EQ(codes, L({"alt", "X"}));
    // Valid indexes are 0 to 2 here. Both neighbours of that range give a null pointer instead of
    // an exception.
    EXPECT_EQ(glas.CodeSubstGlasObjectByIndex(-1), nullptr);
    EXPECT_EQ(glas.CodeSubstGlasObjectByIndex(3), nullptr);
    EXPECT_EQ(glas.CodeSubstGlasIndexByObject(b), 1);

    // A coating code replaced by A and B (the second new code empty).
    Tvsk6DataCodeSubstBesch *besch = root.CodeSubstBeschList().AddCodeSubstBesch();
    besch->SetBeschEdvCodeAlt(QStringLiteral("OLD"));
    besch->SetBeschEdvCodeNeu1(QStringLiteral("A"));
    besch->SetBeschEdvCodeNeu3(QStringLiteral("B"));
    Tvsk6DataCodeSubstBesch *single = root.CodeSubstBeschList().AddCodeSubstBesch();
    single->SetBeschEdvCodeAlt(QStringLiteral("OLD2"));
    single->SetBeschEdvCodeNeu1(QStringLiteral("C"));
    single->SetAktion(csaProduktvorschlag);
    const Tvsk6DataCodeSubstBeschList &beschList = root.CodeSubstBeschList();
    // Just the first new code is returned, although B is stored as well. A caller that needs the
    // further codes has to read the entry itself.
    EXPECT_EQ(beschList.GetCodeSubst(QStringLiteral("old")), QStringLiteral("A"));
    EXPECT_EQ(beschList.CodeSubstBeschObjectByEdv(QStringLiteral("old2")), single);
    EXPECT_EQ(beschList.CodeSubstBeschObjectByEdv(QStringLiteral("none")), nullptr);
    // Unlike the look-up above, this filter also covers the later slots: B sits in the third one.
    EXPECT_EQ(beschList.AsArray(QStringLiteral("b")), std::vector<Tvsk6DataCodeSubstBesch *>({besch}));
    // The two entries differ in the number of new codes and in their action, so this pair alone
    // does not tell which of the two decides the result.
    EXPECT_TRUE(besch->Rk7Error());
    EXPECT_FALSE(single->Rk7Error());
    // The list still holds alt and X from the lens call and is replaced again.
    beschList.AllOldCodesToStrings(codes, csaProduktvorschlag);
    EXPECT_EQ(codes, L({"OLD2"}));

    Tvsk6DataCodeSubstFarbe *farbe = root.CodeSubstFarbeList().AddCodeSubstFarbe();
    farbe->SetFarbeEdvCodeAlt(QStringLiteral("11"));
    farbe->SetFarbeEdvCodeNeu(QStringLiteral("12"));
    EXPECT_EQ(root.CodeSubstFarbeList().GetCodeSubst(QStringLiteral("11")), QStringLiteral("12"));
    // The look-up runs from old to new only. Here 12 occurs solely as a new code, so the answer is
    // empty.
    EXPECT_EQ(root.CodeSubstFarbeList().GetCodeSubst(QStringLiteral("12")), QString());
    // Tint names can be read through the entry but not set: both setters throw, while the lens
    // name setters translate the name into a code.
    EXPECT_THROW(farbe->SetFarbeNameAlt(QStringLiteral("Braun")), EjxException);
    EXPECT_THROW(farbe->SetFarbeNameNeu(QStringLiteral("Grau")), EjxException);
}

TEST_F(CodeSubst, NamesThroughTheCataloguesLists) {
    AddGlas(root, QStringLiteral("G1"), QStringLiteral("Einstärke alt"));
    AddGlas(root, QStringLiteral("G2"), QStringLiteral("Einstärke neu"));
    // The tint belongs to the colour list of coating B1, yet the substitution further down finds
    // it by its code alone.
    Tvsk6DataFarbe *braun =
        AddBeschichtung(root, QStringLiteral("B1"), QStringLiteral("Super ET"))->FarbListe().AddFarbe();
    braun->SetEdvCode(1, QStringLiteral("11"));
    braun->SetBezeichnung(1, QStringLiteral("Braun 85%"));
    // The code g1 still leads to lens G1, as case is ignored, while G9 belongs to no lens and so
    // has an empty name.
    Tvsk6DataCodeSubstGlas *s = AddGlasSubst("g1", "G9", csaCodeErsetzen);
    EXPECT_EQ(s->GlasNameAlt(), QString::fromUtf8("Einstärke alt"));
    EXPECT_EQ(s->GlasNameNeu(), QString());
    // Setting a name works backwards: the lens with that name is looked up without regard to case,
    // and its code G2 replaces G9.
    s->SetGlasNameNeu(QString::fromUtf8("einstärke NEU"));
    EXPECT_EQ(s->GlasEdvCodeNeu(), QStringLiteral("G2"));
    // A name without a lens clears the code. The earlier g1 is not kept.
    s->SetGlasNameAlt(QStringLiteral("unbekannt"));
    EXPECT_EQ(s->GlasEdvCodeAlt(), QString());
    Tvsk6DataCodeSubstBesch *b = root.CodeSubstBeschList().AddCodeSubstBesch();
    b->SetBeschEdvCodeNeu2(QStringLiteral("B1"));
    EXPECT_EQ(b->BeschNameNeu2(), QStringLiteral("Super ET"));
    EXPECT_EQ(b->BeschNameNeu1(), QString());
    Tvsk6DataCodeSubstFarbe *f = root.CodeSubstFarbeList().AddCodeSubstFarbe();
    f->SetFarbeEdvCodeAlt(QStringLiteral("11"));
    f->SetFarbeEdvCodeNeu(QStringLiteral("12"));
    EXPECT_EQ(f->FarbeNameAlt(), QStringLiteral("Braun 85%"));
    EXPECT_EQ(f->FarbeNameNeu(), QString());
}

TEST_F(CodeSubst, XmlOfTheThreeKinds) {
    Tvsk6DataCodeSubstGlas *g = root.CodeSubstGlasList().AddCodeSubstGlas();
    // A fresh lens entry already carries an action and an end date, and empty codes are left out.
    // The fresh tint entry below writes no end date.
    EXPECT_EQ(Elements(g->SaveToXmlBytes()), QStringLiteral("<COSUBG><AKT>1</AKT><GB>99991231</GB></COSUBG>"));
    Tvsk6DataCodeSubstFarbe *f = root.CodeSubstFarbeList().AddCodeSubstFarbe();
    EXPECT_EQ(Elements(f->SaveToXmlBytes()), QStringLiteral("<COSUBF><AKT>1</AKT></COSUBF>"));
    Tvsk6DataCodeSubstBesch *b = root.CodeSubstBeschList().AddCodeSubstBesch();
    b->SetBeschEdvCodeAlt(QStringLiteral("Ä1"));
    b->SetBeschEdvCodeNeu2(QStringLiteral("N2"));
    b->SetAktion(csaProduktvorschlag);
    b->SetGueltigBis(EncodeDate(2025, 6, 30));
    b->SetBemerkung(QStringLiteral("ersetzt <alt>"));
    // Ä becomes the decimal reference 196 and the angle brackets become entities, so the bytes
    // stay plain ASCII. The unset first new code leaves no CN1 element.
    EXPECT_EQ(Elements(b->SaveToXmlBytes()),
              QStringLiteral("<COSUBB><AKT>2</AKT><CA>&#196;1</CA><CN2>N2</CN2><GB>20250630</GB>"
                             "<BEM>ersetzt &lt;alt&gt;</BEM></COSUBB>"));

    Tvsk6Dataobject copy;
    // Reads into a separate root, so the values checked below can come from nowhere but the XML.
    copy.CodeSubstBeschList().LoadFromXMLStream(root.CodeSubstBeschList().SaveToXmlBytes());
    ASSERT_EQ(copy.CodeSubstBeschList().Count(), 1);
    const Tvsk6DataCodeSubstBesch *read = copy.CodeSubstBeschList().Items(0);
    EXPECT_EQ(read->BeschEdvCodeAlt(), QString::fromUtf8("Ä1"));
    EXPECT_EQ(read->Aktion(), csaProduktvorschlag);
    EXPECT_DOUBLE_EQ(read->GueltigBis(), EncodeDate(2025, 6, 30));
    // Element names ignore case; an unknown action index gives code replacement.
    g->LoadFromXMLStream("<COSUBG><akt>7</akt><ca>A</ca><cn>N</cn><gb>01.02.2026</gb></COSUBG>");
    EXPECT_EQ(g->Aktion(), csaCodeErsetzen);
    EXPECT_EQ(g->GlasEdvCodeNeu(), QStringLiteral("N"));
    // The date is accepted in dotted day-first form too, not just in the eight-digit form that is
    // written.
    EXPECT_DOUBLE_EQ(g->GueltigBis(), EncodeDate(2026, 2, 1));
    g->ClearData(false);
    // Clearing brings back the day number of 31.12.9999, the end date a fresh entry writes as
    // 99991231.
    EXPECT_DOUBLE_EQ(g->GueltigBis(), 2958465.0);
    EXPECT_EQ(g->GlasEdvCodeAlt(), QString());
}

} // namespace
