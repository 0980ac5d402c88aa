// Pages and the page list: side codes, the page record of version 11 and the
// older versions, templates by name, copying, chapters, notes, look-ups, the
// code substitution of price-list items and the page-variable refresh.

#include "desitestutil.h"

#include "designer/picturelist.h"

#include "Pmx/picture.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/pricing/codesubst.h"

#include <QLoggingCategory>

namespace {
using TSV = TVsk6DesignerSeitenVariablenObject;

// A page record of the version: a container record ("Gelesen", id 42), then
// the page's fields as far as the version has them.
QByteArray PageRecord(int v, const QString &vorlage, int sideCode = 22) {
    // The container id 42 differs from the page's own id 77 below, so a test can tell which one
    // won. A version 1 record has no page id, and the page keeps 42.
    TPmxContainer c;
    c.SetContainerName(QStringLiteral("Gelesen"));
    c.SetContainerId(42);
    // Each version only appends to the one before, so the thresholds must stay in ascending order
    // and the writes in this sequence. For v = 3 the record holds the container data, version,
    // "N", side code, 77 and 5, then stops.
    return Bytes([&](TWriter &w) {
        c.WriteContainerData(w);
        w.WriteInteger(qint32(v));
        w.WriteString(QStringLiteral("N"));
        w.WriteInteger(qint32(sideCode));
        if (v >= 2) w.WriteInteger(qint32(77));
        if (v >= 3) w.WriteInteger(qint32(5));
        if (v >= 4) w.WriteString(vorlage);
        if (v >= 5) {
            // The page variables are embedded as a complete record of their own, written by a
            // temporary object that belongs to no document.
            TSV sv(nullptr);
            sv.SetFreiText(1, 1, QStringLiteral("pv"));
            sv.WriteData(w);
        }
        // A new page is printable, so false is the value that shows the field was really read.
        if (v >= 6) w.WriteBoolean(false);
        if (v >= 7) {
            w.WriteListBegin();
            // The names are deliberately not in alphabetical order, which shows that loading keeps
            // the stored order instead of sorting.
            w.WriteString(QStringLiteral("K2"));
            w.WriteString(QStringLiteral("K1"));
            w.WriteListEnd();
        }
        if (v >= 8) w.WriteString(QStringLiteral("Z"));
        if (v >= 9) {
            w.WriteInteger(qint32(0x123456));
            w.WriteString(QStringLiteral("Notiz"));
        }
        if (v >= 10) w.WriteDate(45000.5);
        if (v >= 11) w.WriteString(QStringLiteral("Druck"));
    });
}

// The bytes are taken by value because QBuffer needs a modifiable array that outlives it. The
// result of LoadFromStream is passed on so that callers can check it.
int LoadPage(TVsk6DesiSeite &page, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return page.LoadFromStream(buffer, false);
}

QStringList Chapters(const TVsk6DesiSeite &page) { return page.KapitelListe().ToStringList(); }

// Replaces the chapters rather than adding to them, so one page can be reused for several cases in
// a row.
void SetChapters(TVsk6DesiSeite &page, const QStringList &names) {
    page.KapitelListe().Clear();
    page.KapitelListe().AddStrings(names);
}
} // namespace

using PageTest = DesiTest;

TEST_F(PageTest, SideKindsCodesAndShortTexts) {
    // The stored codes do not run on from row to row: BL is 22 while the sticker after it is 3.
    // They therefore have to be checked in both directions, value to code and code to value.
    const struct {
        TVsk6DesignerRechtsLinks value;
        int code;
        const char *text;
    } rows[] = {{vsk6DesigRechts, 0, "R"},
                {vsk6DesigLinks, 1, "L"},
                {vsk6DesigBildschirmoptimiertRechts, 2, "BR"},
                {vsk6DesigBildschirmoptimiertLinks, 22, "BL"},
                {vsk6DesigAufkleber, 3, "A"}};
    TVsk6DesiSeite page;
    EXPECT_EQ(page.RechtsLinks(), vsk6DesigRechts);
    for (const auto &row : rows) {
        EXPECT_EQ(Vsk6DesignerRechtsLinksToCode(row.value), row.code);
        EXPECT_EQ(Vsk6DesignerRechtsLinksFromCode(row.code), row.value);
        page.SetRechtsLinks(row.value);
        EXPECT_EQ(page.RechtsLinksListViewStr(), QString::fromLatin1(row.text));
    }
    // Codes without a side kind fall back to the right-hand page instead of raising. The samples
    // are a negative number, one above the low codes 0 to 3, and 21, the direct neighbour of the
    // valid 22.
    for (int unknown : {5, -1, 21}) EXPECT_EQ(Vsk6DesignerRechtsLinksFromCode(unknown), vsk6DesigRechts);
    // The cast gets round the fallback in the code conversion. The setter accepts the value
    // without complaint, and the error appears only when the short text is requested.
    page.SetRechtsLinks(static_cast<TVsk6DesignerRechtsLinks>(9));
    EXPECT_THROW_MSG(page.RechtsLinksListViewStr(), Exception,
                     QStringLiteral("TVsk6DesiSeite.RechtsLinksListViewStr -> RechtsLinks ungueltig"));

    TVsk6DesignerBaseObject root;
    TVsk6DesiSeite *read = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    // A version 1 record ends with the side code, so the template name passed here is not written
    // at all. The unknown code 5 takes the same fallback when it comes from a stream; the second
    // load then overwrites it with 22.
    LoadPage(*read, PageRecord(1, QString(), 5));
    EXPECT_EQ(read->RechtsLinks(), vsk6DesigRechts);
    LoadPage(*read, PageRecord(1, QString(), 22));
    EXPECT_EQ(read->RechtsLinks(), vsk6DesigBildschirmoptimiertLinks);
}

TEST_F(PageTest, Version11RoundTripThroughThePageList) {
    TVsk6DesignerBaseObject root;
    root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Hinten"));
    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Titel"));
    // From here on the page gets values that differ from those of a new page, so a field lost on
    // the way shows up in the comparisons below.
    page->SetSeitennummer(QStringLiteral("4"));
    page->SetSeitennummerZusatz(QStringLiteral("a"));
    page->SetRechtsLinks(vsk6DesigAufkleber);
    page->SetBildTechnischeZeichnungId(6);
    // The template is set by name and in another case than it was created with; the look-up
    // ignores case.
    page->SetSeitenVorlagenName(QStringLiteral("hinten"));
    page->SeitenVariablen().SetGlasEDV(40, QStringLiteral("EDV40"));
    page->SetDruckbar(false);
    SetChapters(*page, Strs({"Zweites", "Erstes"}));
    page->SetInfoFarbe(0x00FF00);
    page->SetNotizen(QStringLiteral("Notiz\r\nzweite Zeile"));
    // A quarter of a day has an exact binary form, so the date and time can come back without
    // rounding.
    page->SetBearbeitetAm(45123.25);
    page->SetDruckName(QStringLiteral("Druckname"));

    TVsk6DesignerBaseObject other;
    // The target document needs a template of this name of its own before the copy. The page must
    // end up with this object, not with the template of the source document, and the third
    // spelling shows again that case does not matter.
    TVsk6DesiSeitenVorlage *hinten = other.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("HINTEN"));
    CopyList(*root.Seitenliste(), *other.Seitenliste());
    TVsk6DesiSeite *read = other.Seitenliste()->DesiSeiteFromIndex(0);
    ASSERT_NE(read, nullptr);
    // The copied page, and further down its page variables, must point to the document they were
    // read into. A reference left on the source document would dangle once that one is gone.
    EXPECT_EQ(read->RootObject(), &other);
    EXPECT_EQ(read->ContainerName(), QStringLiteral("Titel"));
    EXPECT_EQ(read->ContainerId(), page->ContainerId());
    EXPECT_EQ(read->Seitennummer(), QStringLiteral("4"));
    EXPECT_EQ(read->SeitennummerZusatz(), QStringLiteral("a"));
    // The page number and its addition exist twice, in the page and in its page variables. Both
    // places have to agree after loading.
    EXPECT_EQ(read->SeitenVariablen().Seitennummer(), QStringLiteral("4"));
    EXPECT_EQ(read->SeitenVariablen().SeitennummerZusatz(), QStringLiteral("a"));
    EXPECT_EQ(read->RechtsLinks(), vsk6DesigAufkleber);
    EXPECT_EQ(read->BildTechnischeZeichnungId(), 6);
    EXPECT_EQ(read->SeitenVorlage(), hinten);
    EXPECT_TRUE(read->UseBackgroundcontainerSize());
    EXPECT_DOUBLE_EQ(read->DrawDrawWidth(), 20.0) << "the page takes the template's size";
    EXPECT_EQ(read->SeitenVariablen().GetGlasEDV(40), QStringLiteral("EDV40"));
    EXPECT_EQ(read->SeitenVariablen().Vsk6DesignerBaseObject(), &other);
    EXPECT_FALSE(read->Druckbar());
    EXPECT_EQ(Chapters(*read), Strs({"Zweites", "Erstes"}));
    EXPECT_EQ(read->InfoFarbe(), 0x00FF00);
    EXPECT_EQ(read->Notizen(), QStringLiteral("Notiz\r\nzweite Zeile"));
    EXPECT_DOUBLE_EQ(read->BearbeitetAm(), 45123.25);
    EXPECT_EQ(read->DruckName(), QStringLiteral("Druckname"));
    // Only the lengths are compared. The two documents spell the template name differently,
    // "Hinten" and "HINTEN", but with the same number of letters, so the sizes can agree where the
    // bytes need not.
    EXPECT_EQ(Bytes([&](TWriter &w) { read->WriteContainerData(w); }).size(),
              Bytes([&](TWriter &w) { page->WriteContainerData(w); }).size());
}

// Loads one record of each version into a page that already has contents. Fields the version has
// must take the record's value, and the others must keep what the page had before.
TEST_F(PageTest, OlderPageVersionsFillTheirFieldsAndKeepTheRest) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenVorlage *hinten = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Hinten"));
    for (int v = 1; v <= 11; ++v) {
        SCOPED_TRACE(v);
        // A new page for each version, so that nothing read in an earlier round can pass for a
        // value that was kept.
        TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Alt"));
        // These presets differ from the values in PageRecord: 9 against 5, "altpv" against "pv".
        // Template, printable flag and info colour are not preset, so for versions without them
        // the checks below expect the values of a new page: no template, true and 0xFFFFFF.
        page->SetBildTechnischeZeichnungId(9);
        page->SeitenVariablen().SetFreiText(1, 1, QStringLiteral("altpv"));
        SetChapters(*page, Strs({"alt"}));
        page->SetSeitennummerZusatz(QStringLiteral("altZ"));
        page->SetNotizen(QStringLiteral("altN"));
        page->SetBearbeitetAm(1.0);
        page->SetDruckName(QStringLiteral("altD"));
        ASSERT_EQ(LoadPage(*page, PageRecord(v, QStringLiteral("hinten"))), 1);
        EXPECT_EQ(page->ContainerName(), QStringLiteral("Gelesen"));
        EXPECT_EQ(page->Seitennummer(), QStringLiteral("N"));
        EXPECT_EQ(page->RechtsLinks(), vsk6DesigBildschirmoptimiertLinks);
        // The container record brings 42 first, and the page's own id replaces it from version 2
        // on. The later field wins, so the order of reading matters here.
        EXPECT_EQ(page->ContainerId(), v >= 2 ? 77 : 42);
        EXPECT_EQ(page->BildTechnischeZeichnungId(), v >= 3 ? 5 : 9);
        EXPECT_EQ(page->SeitenVorlage(), v >= 4 ? hinten : nullptr);
        EXPECT_EQ(page->SeitenVariablen().GetFreiText(1, 1), v >= 5 ? QStringLiteral("pv") : QStringLiteral("altpv"));
        EXPECT_EQ(page->Druckbar(), v < 6);
        EXPECT_EQ(Chapters(*page), v >= 7 ? Strs({"K2", "K1"}) : Strs({"alt"}));
        EXPECT_EQ(page->SeitennummerZusatz(), v >= 8 ? QStringLiteral("Z") : QStringLiteral("altZ"));
        EXPECT_EQ(page->InfoFarbe(), v >= 9 ? 0x123456 : 0xFFFFFF);
        EXPECT_EQ(page->Notizen(), v >= 9 ? QStringLiteral("Notiz") : QStringLiteral("altN"));
        EXPECT_DOUBLE_EQ(page->BearbeitetAm(), v >= 10 ? 45000.5 : 1.0);
        EXPECT_EQ(page->DruckName(), v >= 11 ? QStringLiteral("Druck") : QStringLiteral("altD"));
    }
    // A template name the document does not know gives no template.
    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Fremd"));
    // The page starts with a valid template, so the null pointer afterwards proves that the load
    // removed it and did not just leave an empty field alone.
    page->SetSeitenVorlage(hinten);
    LoadPage(*page, PageRecord(4, QStringLiteral("Unbekannt")));
    EXPECT_EQ(page->SeitenVorlage(), nullptr);
    // PageRecord adds nothing beyond version 11, so this record differs from a readable one only
    // in its version number. A higher version than the known ones raises instead of being read in
    // part.
    EXPECT_THROW(LoadPage(*page, PageRecord(12, QString())), EjxException);
}

TEST_F(PageTest, PagesReadWithIdZeroGetTheNextIdAndLookups) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenListe &pages = *root.Seitenliste();
    // The ids leave gaps on purpose: the next id must follow the highest one, 7 + 1 = 8, and not
    // the number of pages.
    pages.SeiteEinfuegen(QStringLiteral("A"))->SetContainerId(3);
    pages.SeiteEinfuegen(QStringLiteral("B"))->SetContainerId(7);
    TVsk6DesignerBaseObject source;
    source.Seitenliste()->SeiteEinfuegen(QStringLiteral("C"))->SetContainerId(0);
    // With false the pages already in the target list stay and the new one is appended, hence the
    // count of 3 below.
    CopyList(*source.Seitenliste(), pages, false);
    ASSERT_EQ(pages.Count(), 3);
    EXPECT_EQ(pages.DesiSeiteFromIndex(2)->ContainerId(), 8);

    // Names are found regardless of case. A miss is reported differently by each look-up: -1 for
    // an id, a null pointer for a page, an empty string for a name.
    EXPECT_EQ(pages.SeitenIdFromName(QStringLiteral("b")), 7);
    EXPECT_EQ(pages.SeitenIdFromName(QStringLiteral("Unbekannt")), -1);
    EXPECT_EQ(pages.DesiSeiteFromId(99), nullptr);
    EXPECT_EQ(pages.SeitenNameFromId(7), QStringLiteral("B"));
    EXPECT_EQ(pages.SeitenNameFromId(99), QString());
    pages.DesiSeiteFromIndex(0)->SetSeitennummer(QStringLiteral("1"));
    EXPECT_EQ(pages.SeitenNumerFromIndex(0), QStringLiteral("1"));
    // With three pages the valid indexes are 0 to 2. An index one past the end and a negative one
    // both give an empty string rather than an error.
    EXPECT_EQ(pages.SeitenNumerFromIndex(3), QString());
    EXPECT_EQ(pages.SeitenNummerZusatzFromIndex(-1), QString());
    TStringList names;
    // The flag true puts an empty entry in front of the page names.
    pages.SeitenNamenToStrings(names, true);
    EXPECT_EQ(names.ToStringList(), Strs({"", "A", "B", "C"}));

    pages.DesiSeiteFromIndex(0)->SetRechtsLinks(vsk6DesigLinks);
    pages.DesiSeiteFromIndex(1)->SetRechtsLinks(vsk6DesigBildschirmoptimiertLinks);
    pages.DesiSeiteFromIndex(2)->SetRechtsLinks(vsk6DesigAufkleber);
    std::vector<TVsk6DesiSeite *> list;
    // The lambda refers to the list itself, so each call sees what the latest SeitenToList left
    // there.
    auto namesOf = [&] {
        QStringList n;
        for (TVsk6DesiSeite *p : list) n << p->ContainerName();
        return n;
    };
    // The first flag selects plain left pages only: B is left as well, but screen-optimised, and
    // stays out.
    pages.SeitenToList(list, true, false, false);
    EXPECT_EQ(namesOf(), Strs({"A"}));
    // The list still holds A from the call before. It is missing from the result, so SeitenToList
    // replaces the contents and does not append.
    pages.SeitenToList(list, false, true, true);
    EXPECT_EQ(namesOf(), Strs({"B", "C"}));
}

TEST_F(PageTest, AssignCopiesPageFieldsButNotVariablesChaptersOrDate) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenVorlage *hinten = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Hinten"));
    TVsk6DesiSeite *source = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Quelle"));
    source->SetSeitennummer(QStringLiteral("9"));
    source->SetRechtsLinks(vsk6DesigLinks);
    source->SetNotizen(QStringLiteral("Notiz"));
    source->SetSeitenVorlage(hinten);
    source->SetDruckbar(false);
    source->SetDruckName(QStringLiteral("D"));
    source->SetInfoFarbe(0x0000FF);
    source->SetBearbeitetAm(45000);
    SetChapters(*source, Strs({"K"}));
    source->SeitenVariablen().SetFreiText(1, 1, QStringLiteral("pv"));
    // A drawing item makes visible that Assign also copies the contents of the page, not just its
    // fields.
    Add<TPmxDIText>(*source, QStringLiteral("Text"));

    TVsk6DesiSeite *copy = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Kopie"));
    copy->Assign(source);
    // The name is copied too, so the list now holds two pages called "Quelle".
    EXPECT_EQ(copy->ContainerName(), QStringLiteral("Quelle"));
    EXPECT_EQ(copy->DrawItemCount(), 1);
    EXPECT_EQ(copy->Seitennummer(), QStringLiteral("9"));
    // Although the page variables as a whole are not copied, the page number inside them follows
    // the number of the page.
    EXPECT_EQ(copy->SeitenVariablen().Seitennummer(), QStringLiteral("9"));
    EXPECT_EQ(copy->RechtsLinks(), vsk6DesigLinks);
    EXPECT_EQ(copy->Notizen(), QStringLiteral("Notiz"));
    EXPECT_EQ(copy->SeitenVorlage(), hinten);
    EXPECT_FALSE(copy->Druckbar());
    EXPECT_EQ(copy->DruckName(), QStringLiteral("D"));
    EXPECT_EQ(copy->InfoFarbe(), 0x0000FF);
    // Kept as specified: page variables, chapters and edit date stay.
    EXPECT_EQ(copy->SeitenVariablen().GetFreiText(1, 1), QString());
    EXPECT_TRUE(copy->KapitelListe().IsEmpty());
    EXPECT_DOUBLE_EQ(copy->BearbeitetAm(), 0.0);

    // A source that is no page raises before anything changes.
    TVsk6DesiSeite *other = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Anders"));
    // A template is a container but not a page, so the type has to be checked before the inherited
    // part is copied. The unchanged name below shows that order.
    EXPECT_THROW(other->Assign(hinten), EjxException);
    EXPECT_EQ(other->ContainerName(), QStringLiteral("Anders"));
}

TEST_F(PageTest, Chapters) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenListe &pages = *root.Seitenliste();
    TVsk6DesiSeite *a = pages.SeiteEinfuegen(QStringLiteral("A"));
    TVsk6DesiSeite *b = pages.SeiteEinfuegen(QStringLiteral("B"));
    TVsk6DesiSeite *c = pages.SeiteEinfuegen(QStringLiteral("C"));
    // Chapters count as present only when the pages carry at least two different names, ignoring
    // case. One name on one page is not enough, nor is "Gleitsicht" on one and "GLEITSICHT" on the
    // other.
    const struct {
        QStringList a, b;
        bool vorhanden;
    } rows[] = {{{}, {}, false},
                {Strs({"Gleitsicht"}), {}, false},
                {Strs({"Gleitsicht"}), Strs({"GLEITSICHT"}), false},
                {Strs({"Gleitsicht"}), Strs({"Einstärken"}), true}};
    for (const auto &row : rows) {
        SetChapters(*a, row.a);
        SetChapters(*b, row.b);
        EXPECT_EQ(pages.KapitelVorhanden(), row.vorhanden) << row.a.join(u',').toStdString() << " / "
                                                           << row.b.join(u',').toStdString();
    }

    SetChapters(*a, Strs({"Zeta", "alpha"}));
    // "ALPHA" is already there as "alpha" and is not added again; the existing spelling stays.
    // Adding also sorts the list, so "Zeta", which came first, ends up last.
    a->KapitelnamenZufuegen(TStringList(Strs({"Beta", "ALPHA"})));
    EXPECT_EQ(Chapters(*a), Strs({"alpha", "Beta", "Zeta"}));
    // Removing ignores case as well, and a name the page does not have is passed over.
    a->KapitelnamenEntfernen(TStringList(Strs({"beta", "fehlt"})));
    EXPECT_EQ(Chapters(*a), Strs({"alpha", "Zeta"}));

    SetChapters(*c, Strs({"zeta", "Omega"}));
    TStringList alle;
    // Page B still has "Einstärken" from the last row of the table, which is why it appears here.
    // "Zeta" of A and "zeta" of C merge into one entry in the spelling of the first page, and the
    // result is sorted.
    pages.LoadAlleKapitelToStrings(alle);
    EXPECT_EQ(alle.ToStringList(), Strs({"alpha", "Einstärken", "Omega", "Zeta"}));
    std::vector<TVsk6DesiSeite *> found;
    pages.KapitelSeitenToList(found, TStringList(Strs({"ZETA"})));
    EXPECT_EQ(found, std::vector<TVsk6DesiSeite *>({a, c}));
    // The vector still holds A and C at this point. An empty selection matches no page and must
    // also clear the earlier result.
    pages.KapitelSeitenToList(found, TStringList());
    EXPECT_TRUE(found.empty());
}

TEST_F(PageTest, NotesExportAndClear) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenListe &pages = *root.Seitenliste();
    TVsk6DesiSeite *a = pages.SeiteEinfuegen(QStringLiteral("Titel"));
    a->SetSeitennummer(QStringLiteral("3"));
    a->SetSeitennummerZusatz(QStringLiteral("b"));
    a->SetNotizen(QStringLiteral(" Preise prüfen "));
    // A note of nothing but spaces and line breaks counts as empty, so this page gets no entry in
    // the export.
    pages.SeiteEinfuegen(QStringLiteral("Leer"))->SetNotizen(QStringLiteral(" \r\n "));
    // One entry is a single string with line breaks inside, not several list lines. The spaces
    // around the note text are kept, although blanks alone do not count as a note.
    const QString entry = QString(56, QLatin1Char('*')) + QStringLiteral("\r\n3    b    Titel\r\n") +
                          QString(56, QLatin1Char('-')) + QStringLiteral("\r\n Preise prüfen \r\n");
    TStringList lines;
    pages.AlleNotienToStrings(lines);
    EXPECT_EQ(lines.ToStringList(), QStringList({entry}));
    // The joined string ends each entry with a further line break, so the text closes with two in
    // a row.
    EXPECT_EQ(pages.AlleNotienToString(), entry + QStringLiteral("\r\n"));
    pages.NotizenAufAllenSeitenLoeschen();
    EXPECT_EQ(pages.AlleNotienToString(), QString());
    // Without a print name the page falls back to its container name; once set, the print name
    // takes precedence.
    EXPECT_EQ(a->DrucknameOderContainername(), QStringLiteral("Titel"));
    a->SetDruckName(QStringLiteral("Druck"));
    EXPECT_EQ(a->DrucknameOderContainername(), QStringLiteral("Druck"));
    EXPECT_EQ(a->DruckbarStr(), QStringLiteral("Druckbar"));
    a->SetDruckbar(false);
    EXPECT_EQ(a->DruckbarStr(), QString());
}

TEST_F(PageTest, OutdatedCodesAreSubstitutedAndFurtherSurchargesFillFreeSlots) {
    TVsk6DesignerBaseObject root;
    Tvsk6Dataobject &katalog = *root.Vsk6Dataobject();
    Tvsk6DataCodeSubstBesch *besch = katalog.CodeSubstBeschList().AddCodeSubstBesch();
    // One outdated surcharge code can turn into up to three new ones. The first takes the place of
    // the old code, and the others need free slots on the same item.
    besch->SetBeschEdvCodeAlt(QStringLiteral("ALT"));
    besch->SetBeschEdvCodeNeu1(QStringLiteral("N1"));
    besch->SetBeschEdvCodeNeu2(QStringLiteral("N2"));
    besch->SetBeschEdvCodeNeu3(QStringLiteral("N3"));
    Tvsk6DataCodeSubstGlas *glas = katalog.CodeSubstGlasList().AddCodeSubstGlas();
    glas->SetGlasEdvCodeAlt(QStringLiteral("G1"));
    glas->SetGlasEdvCodeNeu(QStringLiteral("G2"));

    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    auto *free = Add<TDesiTestVskItem>(*page, QStringLiteral("Frei"));
    // The old code is in lower case and is still found. Slot 0 becomes N1, and N2 and N3 go into
    // the empty slots 1 and 2.
    free->Zuschlag = {QStringLiteral("alt"), {}, {}, {}, {}};
    free->Glas = QStringLiteral("g1");
    auto *full = Add<TDesiTestVskItem>(*page, QStringLiteral("Voll"));
    // Only slot 3 is free here. N1 replaces ALT in slot 1, N2 goes to slot 3, and N3 is dropped
    // because no slot is left; X, Y and Z are not overwritten.
    full->Zuschlag = {QStringLiteral("X"), QStringLiteral("ALT"), QStringLiteral("Y"), {}, QStringLiteral("Z")};
    // There is no substitution for this glass code, so it must come through unchanged.
    full->Glas = QStringLiteral("G9");

    page->BeschEdvCodeErsetzen();
    EXPECT_EQ(free->Zuschlag, (std::array<QString, 5>{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"),
                                                      QString(), QString()}));
    EXPECT_EQ(full->Zuschlag, (std::array<QString, 5>{QStringLiteral("X"), QStringLiteral("N1"), QStringLiteral("Y"),
                                                      QStringLiteral("N2"), QStringLiteral("Z")}));
    page->GlasEdvCodeErsetzen();
    EXPECT_EQ(free->Glas, QStringLiteral("G2"));
    EXPECT_EQ(full->Glas, QStringLiteral("G9"));

    // A page outside any document has no catalogue to take substitutions from, and the call raises
    // instead of silently doing nothing.
    TVsk6DesiSeite lose;
    EXPECT_THROW(lose.BeschEdvCodeErsetzen(), EjxArgumentNilException);
}

namespace {
// Qt takes a plain function pointer as message handler, which cannot capture anything, so the
// messages are collected in a variable at namespace level.
QStringList gLogged;
void RecordMessage(QtMsgType, const QMessageLogContext &context, const QString &message) {
    gLogged << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
}
} // namespace

TEST_F(PageTest, PageVariableRefreshReachesTheTemplateAndLogsErrors) {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeitenVorlage *hinten = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Hinten"));
    auto *onTemplate = Add<TDesiTestVskItem>(*hinten, QStringLiteral("V"));
    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
    // The refresh finds the template through this link. The free text is set on the page alone,
    // yet the item on the template has to show it too.
    page->SetSeitenVorlage(hinten);
    auto *onPage = Add<TDesiTestVskItem>(*page, QStringLiteral("P"));
    page->SeitenVariablen().SetFreiText(1, 1, QStringLiteral("frei"));
    page->SeitenVariablenAktualisierenLokal();
    EXPECT_EQ(onPage->text(), QStringLiteral("frei"));
    EXPECT_EQ(onTemplate->text(), QStringLiteral("frei"));

    // From now on the item raises during the refresh. The page must catch that and log it, so the
    // caller sees no exception.
    onPage->ThrowOnSeitenVariablen = true;
    gLogged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&RecordMessage);
    EXPECT_NO_THROW(page->SeitenVariablenAktualisierenLokal());
    // The previous handler is put back before the checks, because a failing ASSERT leaves the
    // function at once and would otherwise leave RecordMessage installed for later tests.
    qInstallMessageHandler(previous);
    // This has to be an ASSERT: the checks below access the first entry, which would not exist if
    // nothing had been logged.
    ASSERT_EQ(gLogged.size(), 1);
    EXPECT_TRUE(
        gLogged[0].startsWith(QStringLiteral("vsk.designer: TVsk6DesiSeite.SeitenVariablenAktualisierenLokal")));
    EXPECT_TRUE(gLogged[0].contains(QStringLiteral("Seitenvariable kaputt")));
}

TEST_F(PageTest, TechnicalDrawingIsTheDocumentPictureOfItsId) {
    // A page without a document has no picture list. Unlike the code substitution, this look-up
    // answers with a null pointer and an empty name.
    TVsk6DesiSeite lose;
    lose.SetBildTechnischeZeichnungId(1);
    EXPECT_EQ(lose.BildTechnischeZeichnung(), nullptr);
    EXPECT_EQ(lose.BildTechnischeZeichnungName(), QString());

    TVsk6DesignerBaseObject root;
    TPmxPictureListItem *bild = root.PictureListe()->NewPicture(QStringLiteral("Schnitt"));
    TVsk6DesiSeite *page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    page->SetBildTechnischeZeichnungId(bild->Id());
    // The addresses are compared, not the images: the page hands out the bitmap held by the list's
    // picture and makes no copy, so the pointer is valid only as long as that picture exists.
    EXPECT_EQ(page->BildTechnischeZeichnung(), &bild->Bitmap());
    EXPECT_EQ(page->BildTechnischeZeichnungName(), QStringLiteral("Schnitt"));
    // The list holds a single picture, so the next higher id belongs to none. The page accepts
    // such an id, and the look-up simply finds nothing.
    page->SetBildTechnischeZeichnungId(bild->Id() + 1);
    EXPECT_EQ(page->BildTechnischeZeichnung(), nullptr);
}
