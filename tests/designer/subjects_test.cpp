// What a board showing a container draws: the container, its template and the
// object groups shown through either, each once also where groups show each
// other, and the colors, variables and pictures their items refer to; and
// how sets of subjects meet.

#include "desitestutil.h"

#include "designer/reservedwords.h"
#include "designer/subjects.h"

#include "Pmx/pictureitems.h"
#include "Pmx/shapeitems.h"

using SubjectsTest = DesiTest;

// The expected walk goes from the page to its template, on to the group "Kopf", from there to
// "Logo" and back to "Kopf", where it has to stop. Each container adds itself and what its items
// refer to.
TEST_F(SubjectsTest, APageDrawsItsTemplateTheGroupsShownAndWhatTheirItemsReferTo) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiObjektGruppeListe &groups = *root.PmxObjektGruppeListe();
    TVsk6DesiObjektGruppe *head = groups.ObjektGruppeEinfuegen(QStringLiteral("Kopf"));
    TVsk6DesiObjektGruppe *logo = groups.ObjektGruppeEinfuegen(QStringLiteral("Logo"));
    TVsk6DesiObjektGruppe *unused = groups.ObjektGruppeEinfuegen(QStringLiteral("Frei"));
    // Two groups that show each other: each is walked once.
    AddGruppenItem(*head, *logo);
    AddGruppenItem(*logo, *head);
    Add<TPmxDIText>(*logo, QStringLiteral("Firma"))->SetColorname(QStringLiteral("Firmenblau"));
    // This color occurs only in the group that nothing shows, so finding it among the drawn
    // subjects would mean that the walk took in every group of the root.
    Add<TPmxDIText>(*unused, QStringLiteral("Frei"))->SetColorname(QStringLiteral("Grün"));
    TVsk6DesiSeitenVorlage *pageTemplate = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("V"));
    // "Kopf" is reached only through the template and "Logo" only through "Kopf". The page has no
    // group item itself, so the cases below depend on the walk following both steps.
    AddGruppenItem(*pageTemplate, *head);
    Add<TPmxDIPng>(*pageTemplate, QStringLiteral("Bild"))->SetPictureListId(7);

    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
    page->SetSeitenVorlage(pageTemplate);
    auto *box = Add<TPmxDIRectangle>(*page, QStringLiteral("Kasten"));
    box->SetBorderColorName(QStringLiteral("Rot"));
    // A data field holds a text, which is either the number of a variable, as "5" here, or the
    // identifier of a reserved word, as in the next item. Only the number counts as a variable;
    // the identifier must not turn up as variable 0.
    Add<TPmxDIText>(*page, QStringLiteral("Stand"))->SetDatenfeld1(QStringLiteral("5"));
    Add<TPmxDIText>(*page, QStringLiteral("Name"))
        ->SetDatenfeld1(TVsk6DesignerVariableReservierteWoerter::IdFromType(gdrwName));
    TVsk6DesiSeite *other = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Andere"));

    const TVsk6Subjects drawn = DrawnSubjects(*page);
    // Each row builds its own set of subjects and says whether it shares one with the page. A
    // shared subject is enough: picture 8 is not drawn but variable 5 is, so the two together
    // still meet. The empty set meets nothing.
    const struct {
        const char *What;
        TVsk6Subjects Subject;
        bool Drawn;
    } cases[] = {
        {"the page", TVsk6Subjects().Container(page), true},
        {"its template", TVsk6Subjects().Container(pageTemplate), true},
        {"the group the template shows", TVsk6Subjects().Container(head), true},
        {"the group that group shows", TVsk6Subjects().Container(logo), true},
        {"a group nothing shows", TVsk6Subjects().Container(unused), false},
        {"another page", TVsk6Subjects().Container(other), false},
        {"a color of an item in a group, other case", TVsk6Subjects().Color(QStringLiteral("FIRMENBLAU")), true},
        {"a border color", TVsk6Subjects().Color(QStringLiteral("rot")), true},
        {"a color of a group nothing shows", TVsk6Subjects().Color(QStringLiteral("Grün")), false},
        {"the variable of a data field", TVsk6Subjects().Variable(5), true},
        {"another variable", TVsk6Subjects().Variable(6), false},
        {"a reserved word is no variable", TVsk6Subjects().Variable(0), false},
        {"the picture of the template", TVsk6Subjects().Picture(7), true},
        {"another picture", TVsk6Subjects().Picture(8), false},
        {"one of several", TVsk6Subjects().Picture(8).Variable(5), true},
        {"nothing", TVsk6Subjects(), false},
    };
    // Both directions are checked, because the answer must not depend on which of the two sets is
    // asked.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(drawn.Intersects(c.Subject), c.Drawn);
        EXPECT_EQ(c.Subject.Intersects(drawn), c.Drawn);
    }
    // The second page has no template and no items, so it must take over nothing from the first,
    // although both belong to the same root.
    EXPECT_FALSE(DrawnSubjects(*other).Intersects(TVsk6Subjects().Container(pageTemplate).Color(QStringLiteral("Rot"))));
}

TEST_F(SubjectsTest, SubjectsUniteAndAContainerOfNoneIsNoSubject) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
    // A null container adds no subject, so a caller may pass one on without testing it first.
    EXPECT_TRUE(TVsk6Subjects().Container(nullptr).IsEmpty());
    TVsk6Subjects subjects;
    subjects |= TVsk6Subjects().Color(QStringLiteral("Rot"));
    subjects |= TVsk6Subjects().Container(page);
    EXPECT_FALSE(subjects.IsEmpty());
    // Equality depends neither on the order in which subjects were added nor on the case of color
    // names: color then container equals container then color, and "Rot" equals "ROT".
    EXPECT_EQ(subjects, TVsk6Subjects().Container(page).Color(QStringLiteral("ROT")));
    EXPECT_TRUE(subjects.Intersects(TVsk6Subjects().Container(page)));
}

// A page naming many colors, each several times: every one is drawn, none
// that is not, also past the first few.
TEST_F(SubjectsTest, EveryColorOfAPageOfManyIsDrawn) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
    constexpr int kColors = 40;
    // Three rounds of 40 names make 120 items but only 40 different colors. Going through all the
    // names before repeating one keeps equal names far apart, so repeats are not simply
    // neighbours.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < kColors; ++i)
            Add<TPmxDIText>(*page, QStringLiteral("T"))->SetColorname(QStringLiteral("Farbe %1").arg(i));
    // The page is a subject of its own drawing and belongs in the expected set. The calls to Color
    // below change this set in place, and their upper-case names must equal the mixed-case ones of
    // the items.
    TVsk6Subjects expected = TVsk6Subjects().Container(page);
    for (int i = 0; i < kColors; ++i) expected.Color(QStringLiteral("FARBE %1").arg(i));
    // Equality catches both errors at once, a color that was lost and one that was added without
    // being on the page.
    EXPECT_EQ(DrawnSubjects(*page), expected);
}
