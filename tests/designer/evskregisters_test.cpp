/*
 * Exercises the two-level register tree, in which a list of main registers holds sub-registers
 * that each point to a page by id. Records are checked as raw bytes: helpers write them by hand
 * with a TWriter, and the lists under test read them back through ReadData. The fixture supplies a
 * root object that owns the page list, the register list and the page links, so names and page
 * kinds can be resolved through it. The remaining tests cover captions with their fallbacks,
 * look-up, collecting sub-registers into vectors, and the text lines that link one page to others.
 */
#include "designer/evskregisters.h"

#include "designer/baseobject.h"
#include "designer/pages.h"

#include "Pmx/classregistry.h"
#include "Pmx/filer.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include "../support/testutil.h"
#include "designer_testutil.h"

#include <functional>

namespace {

// Another kind of list entry, with no part of its own.
class TTestFremdEintrag : public TCustomVsk6DesiObject {
    // The name given here is the one the refusal test writes into a record and expects to find
    // quoted in the error text.
    JX_CLASS(TTestFremdEintrag, TCustomVsk6DesiObject)
};

// Stands where the class name of the next entry would otherwise be, so a reader can tell the end
// of the entries from another entry. WriteListEnd still has to follow it.
const QString kListEnd = QStringLiteral("PMXContainerListEnd");

QByteArray Written(TVsk6EvskHauptregisterListe &aList) { return WrittenList(aList); }

// Takes the class name off the stream before calling ReadData, which expects to start at the
// version number behind that name. Calling ReadData on the untouched bytes would leave it one
// value out of step.
void ReadInto(TVsk6EvskHauptregisterListe &aList, const QByteArray &aBytes) {
    Read(aBytes, [&](TReader &r) {
        EXPECT_EQ(r.ReadString(), QStringLiteral("TVsk6EvskHauptregisterListe"));
        aList.ReadData(r);
    });
}

// A list record with one entry whose own part aEntry writes.
QByteArray ListRecord(const QString &aListClass, const QString &aEntryClass,
                      const std::function<void(TWriter &)> &aEntry) {
    // The integer after the entry's class name belongs to the frame; aEntry starts behind it. A
    // main register of record version 3 therefore begins with its name, then 1 from here, then 3
    // from the callback. An empty callback gives an entry of just name and frame integer.
    return Bytes([&](TWriter &w) {
        w.WriteString(aListClass);
        w.WriteInteger(qint32(1));
        w.WriteListBegin();
        w.WriteString(aEntryClass);
        w.WriteInteger(qint32(1));
        aEntry(w);
        w.WriteString(kListEnd);
        w.WriteListEnd();
    });
}

// A sub-register list record with one sub-register of record version 1.
void WriteSubListVersion1(TWriter &w) {
    w.WriteString(QStringLiteral("TVsk6EvskUnterregisterListe"));
    w.WriteInteger(qint32(1));
    w.WriteListBegin();
    w.WriteString(QStringLiteral("TVsk6EvskUnterregister"));
    // The first 1 is the frame integer of the entry, the second the record version. Version 1 ends
    // after caption 1 and the page id, whereas version 2 has captions 2 and 3 behind the id.
    w.WriteInteger(qint32(1));
    w.WriteInteger(qint32(1));
    w.WriteString(QStringLiteral("Gläser"));
    w.WriteInteger(qint32(42));
    w.WriteString(kListEnd);
    w.WriteListEnd();
}

// GoogleTest builds a new fixture for each test, so registers, pages and links added to root in
// one test never reach the next. The classes are registered in SetUp, before a test body reads a
// record that names them.
struct Fixture : ::testing::Test {
    void SetUp() override { RegisterVsk6DesignerClasses(); }
    TVsk6DesignerBaseObject root;
    TVsk6EvskHauptregisterListe &Liste() { return *root.EvskHauptregisterListe(); }

    TVsk6DesiSeite *Seite(const QString &aName, TVsk6DesignerRechtsLinks aArt) {
        // The page list takes ownership through the unique_ptr, and the returned pointer is only
        // borrowed. The cast relies on AddCont handing back the very page passed in.
        auto *page = static_cast<TVsk6DesiSeite *>(
            root.Seitenliste()->AddCont(std::make_unique<TVsk6DesiSeite>(), true));
        page->SetContainerName(aName);
        page->SetRechtsLinks(aArt);
        return page;
    }
};

using EvskRegisters = Fixture;

} // namespace

TEST_F(EvskRegisters, RecordRoundTripsWithSubRegisters) {
    TVsk6EvskHauptregister *main = Liste().NeuesHauptregister();
    main->SetBezeichnung(jxLtDe, QStringLiteral("Einstärken"));
    main->SetBezeichnung(jxLtFr, QStringLiteral("Unifocaux"));
    main->SetBezeichnung(jxLtIt, QStringLiteral("Monofocali"));
    main->SetInAlleSeitenAnzeigen(true);
    main->SetFarbgruppe(7);
    // A fresh register belongs to variant 1. Choosing variant 3 clears that flag, which is why the
    // record below holds false, false, true and not true, false, true.
    main->SetEvskVariante(3, true);
    TVsk6EvskUnterregister *sub = main->UnterregisterListe()->NeuesUnterregister();
    sub->SetBezeichnung(1, QStringLiteral("Kunststoff"));
    sub->SetBezeichnung(3, QStringLiteral("Plastica"));
    sub->SetDesiSeiteId(12);

    const QByteArray bytes = Written(Liste());
    TVsk6EvskHauptregisterListe read;
    // The root is set before reading so that entries created deep inside the record can reach it;
    // the check on the sub-register's RootObject depends on this.
    read.SetRootObject(&root);
    ReadInto(read, bytes);
    ASSERT_EQ(read.Count(), 1);
    const TVsk6EvskHauptregister *r = read.HauptregisterObjectByIndex(0);
    EXPECT_EQ(r->Bezeichnung(jxLtFr), QStringLiteral("Unifocaux"));
    EXPECT_EQ(r->Bezeichnung(jxLtIt), QStringLiteral("Monofocali"));
    EXPECT_TRUE(r->InAlleSeitenAnzeigen());
    EXPECT_EQ(r->Farbgruppe(), 7);
    EXPECT_FALSE(r->EvskVariante(1));
    EXPECT_TRUE(r->EvskVariante(3));
    ASSERT_EQ(r->UnterregisterListe()->Count(), 1);
    const TVsk6EvskUnterregister *s = r->UnterregisterListe()->UnterregisterObjectByIndex(0);
    EXPECT_EQ(s->Bezeichnung(3), QStringLiteral("Plastica"));
    EXPECT_EQ(s->DesiSeiteId(), 12);
    EXPECT_EQ(s->RootObject(), &root);
    // Writing the read list again also covers values not compared one by one, such as the German
    // caption or caption 1 of the sub-register.
    EXPECT_EQ(Written(read), bytes);

    // The layout: main part version 5, then the sub-register list record.
    const QByteArray expected = Bytes([](TWriter &w) {
        w.WriteString(QStringLiteral("TVsk6EvskHauptregisterListe"));
        w.WriteInteger(qint32(1));
        w.WriteListBegin();
        w.WriteString(QStringLiteral("TVsk6EvskHauptregister"));
        w.WriteInteger(qint32(1));
        w.WriteInteger(qint32(5));
        w.WriteString(QStringLiteral("Einstärken"));
        w.WriteString(QStringLiteral("Unifocaux"));
        w.WriteString(QStringLiteral("Monofocali"));
        // The show-on-all-pages switch is stored as an integer although its accessor is a bool,
        // while the three variant flags further down are real booleans, in the order 1, 2, 3.
        w.WriteInteger(qint32(1));
        w.WriteInteger(qint32(7));
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteString(QStringLiteral("TVsk6EvskUnterregisterListe"));
        w.WriteInteger(qint32(1));
        w.WriteListBegin();
        w.WriteString(QStringLiteral("TVsk6EvskUnterregister"));
        w.WriteInteger(qint32(1));
        // Record version 2 keeps the order of version 1, caption 1 and then page id, and appends
        // captions 2 and 3. Caption 2 was not set but still takes its place as an empty string, as
        // the fields are told apart by position alone.
        w.WriteInteger(qint32(2));
        w.WriteString(QStringLiteral("Kunststoff"));
        w.WriteInteger(qint32(12));
        w.WriteString(QString());
        w.WriteString(QStringLiteral("Plastica"));
        w.WriteString(kListEnd);
        w.WriteListEnd();
        w.WriteString(kListEnd);
        w.WriteListEnd();
    });
    EXPECT_EQ(bytes, expected);
}

TEST_F(EvskRegisters, OlderMainRecordsReadThroughTheirVersionGates) {
    // Each version adds one group of fields behind those of the version before: 2 the French and
    // Italian captions, 3 the all-pages switch, 4 the colour group, 5 the variant flags. The bools
    // say which groups a record carries, so version 3 has captions and switch but neither group
    // nor flags.
    struct Case {
        qint32 version;
        bool fremd, alleSeiten, gruppe, varianten;
    };
    for (const Case c : {Case{1, false, false, false, false}, Case{2, true, false, false, false},
                         Case{3, true, true, false, false}, Case{4, true, true, true, false},
                         Case{5, true, true, true, true}}) {
        SCOPED_TRACE(c.version);
        const QByteArray bytes = ListRecord(
            QStringLiteral("TVsk6EvskHauptregisterListe"), QStringLiteral("TVsk6EvskHauptregister"), [&](TWriter &w) {
                w.WriteInteger(c.version);
                w.WriteString(QStringLiteral("Gleitsicht"));
                if (c.fremd) {
                    w.WriteString(QStringLiteral("Progressifs"));
                    w.WriteString(QStringLiteral("Progressivi"));
                }
                // Writes 3 instead of 1 to show that a nonzero number, not just 1, reads as true.
                if (c.alleSeiten) w.WriteInteger(qint32(3));
                if (c.gruppe) w.WriteInteger(qint32(4));
                if (c.varianten) {
                    w.WriteBoolean(false);
                    w.WriteBoolean(true);
                    w.WriteBoolean(false);
                }
                // The sub-register list follows the main part in every version. If a gate read one
                // field too many or too few, this nested record would be read from the wrong
                // position.
                WriteSubListVersion1(w);
            });
        TVsk6EvskHauptregisterListe list;
        ReadInto(list, bytes);
        ASSERT_EQ(list.Count(), 1);
        const TVsk6EvskHauptregister *r = list.HauptregisterObjectByIndex(0);
        EXPECT_EQ(r->Bezeichnung(jxLtDe), QStringLiteral("Gleitsicht"));
        EXPECT_EQ(r->Bezeichnung(jxLtFr), c.fremd ? QStringLiteral("Progressifs") : QString());
        EXPECT_EQ(r->Bezeichnung(jxLtIt), c.fremd ? QStringLiteral("Progressivi") : QString());
        EXPECT_EQ(r->InAlleSeitenAnzeigen(), c.alleSeiten);
        // Records before version 4 have no colour group, and the register then reports group 1,
        // not 0.
        EXPECT_EQ(r->Farbgruppe(), c.gruppe ? 4 : 1);
        // Without variant flags the register belongs to variant 1 only.
        EXPECT_EQ(r->EvskVariante(1), !c.varianten);
        EXPECT_EQ(r->EvskVariante(2), c.varianten);
        // The version-1 sub-register keeps empty captions 2 and 3.
        ASSERT_EQ(r->UnterregisterListe()->Count(), 1);
        const TVsk6EvskUnterregister *s = r->UnterregisterListe()->UnterregisterObjectByIndex(0);
        EXPECT_EQ(s->Bezeichnung(1), QStringLiteral("Gläser"));
        EXPECT_EQ(s->DesiSeiteId(), 42);
        EXPECT_EQ(s->Bezeichnung(2), QString());
        // Bezeichnung returns the stored text for the number asked, even if empty, whereas
        // Bezeichnung123 falls back to caption 1.
        EXPECT_EQ(s->Bezeichnung123(2), QStringLiteral("Gläser"));
    }
}

TEST_F(EvskRegisters, AnEntryOfAnotherClassIsRefusedAndTheListKept) {
    // The class has to be registered, so that the refusal comes from its not being a list entry
    // and not from an unknown class name.
    RegisterClasses<TTestFremdEintrag>();
    Liste().NeuesHauptregister()->SetBezeichnung(jxLtDe, QStringLiteral("bleibt"));
    const QByteArray bytes = ListRecord(QStringLiteral("TVsk6EvskHauptregisterListe"),
                                        QStringLiteral("TTestFremdEintrag"), [](TWriter &) {});
    Read(bytes, [&](TReader &r) {
        r.ReadString();
        // The target already holds one register. A refused record must leave that entry in place,
        // so the list may not be emptied before the entry's class has been accepted.
        EXPECT_THROW_MSG(Liste().ReadData(r), EReadError,
                         QStringLiteral("TCustomVsk6DesiObjectList.ReadData: TTestFremdEintrag ist kein Listeneintrag."));
    });
    ASSERT_EQ(Liste().Count(), 1);
    EXPECT_EQ(Liste().HauptregisterNameByIndex(0, jxLtDe), QStringLiteral("bleibt"));
}

TEST_F(EvskRegisters, CaptionsByLanguageAndVariants) {
    TVsk6EvskHauptregister *r = Liste().NeuesHauptregister();
    r->SetBezeichnung(jxLtDe, QStringLiteral("Sonnenschutz"));
    // Only German, French and Italian captions are stored; setting an English one does nothing and
    // raises no error.
    r->SetBezeichnung(jxLtEn, QStringLiteral("ignored"));
    EXPECT_EQ(r->Bezeichnung(jxLtEn), QString());
    EXPECT_EQ(r->Bezeichnung(jxLtFr), QString());
    EXPECT_EQ(r->Bezeichnung123(jxLtFr), QStringLiteral("Sonnenschutz"));
    EXPECT_EQ(Liste().HauptregisterNameByIndex(0, jxLtFr), QString());
    EXPECT_EQ(Liste().HauptregisterNameByIndex123(0, jxLtFr), QStringLiteral("Sonnenschutz"));
    // Index 1 lies past the single entry and gives an empty text instead of an exception.
    EXPECT_EQ(Liste().HauptregisterNameByIndex123(1, jxLtDe), QString());

    // Switching variant 2 on takes the register out of variant 1. The flags run from 1 to 3, so 4
    // throws.
    r->SetEvskVariante(2, true);
    EXPECT_FALSE(r->EvskVariante(1));
    EXPECT_TRUE(r->EvskVariante(2));
    EXPECT_THROW(r->SetEvskVariante(4, true), EjxArgumentOutOfRangeException);

    TVsk6EvskHauptregister *second = Liste().NeuesHauptregister();
    second->SetBezeichnung(jxLtDe, QStringLiteral("Filter"));
    TStringList names;
    names.Add(QStringLiteral("alt"));
    // Fill replaces what the string list held, so "alt" disappears, and takes the registers of
    // variant 1. That is only the second one, because the first was moved to variant 2.
    Liste().FillHauptregisterNamesToStrings(names, 1);
    EXPECT_EQ(names.Text(), QStringLiteral("Filter\r\n"));
    // Add keeps the existing lines and appends the match for variant 2, which puts the first
    // register behind the second.
    Liste().AddHauptregisterNamesToStrings(names, 2);
    EXPECT_EQ(names.Text(), QStringLiteral("Filter\r\nSonnenschutz\r\n"));
}

TEST_F(EvskRegisters, LookUpByNameIgnoresCaseButNotAnEmptyName) {
    TVsk6EvskHauptregister *unnamed = Liste().NeuesHauptregister();
    TVsk6EvskHauptregister *named = Liste().NeuesHauptregister();
    named->SetBezeichnung(jxLtIt, QStringLiteral("Lenti"));
    // The unnamed register has an empty German caption, so a plain comparison would find it. An
    // empty search name has to give null instead.
    EXPECT_EQ(Liste().HauptregisterObjectByName(QString(), jxLtDe), nullptr);
    EXPECT_EQ(Liste().HauptregisterObjectByName(QStringLiteral("LENTI"), jxLtIt), named);
    // The search looks at the caption of the requested language alone and does not fall back:
    // "Lenti" exists only in Italian.
    EXPECT_EQ(Liste().HauptregisterObjectByName(QStringLiteral("Lenti"), jxLtDe), nullptr);
    EXPECT_EQ(Liste().HauptregisterIndexByObject(named), 1);
    EXPECT_TRUE(Liste().RegisterObjectLoeschen(unnamed));
    // The result tells whether the register was in the list, so a second removal reports false.
    // The entries behind it move up, which takes the named one from index 1 to 0.
    EXPECT_FALSE(Liste().RegisterObjectLoeschen(unnamed));
    EXPECT_EQ(Liste().HauptregisterIndexByObject(named), 0);
    EXPECT_EQ(Liste().HauptregisterObjectByIndex(1), nullptr);
}

TEST_F(EvskRegisters, SubRegistersOfAllPagesOrOfEveryMainRegister) {
    TVsk6EvskHauptregister *local = Liste().NeuesHauptregister();
    TVsk6EvskHauptregister *global = Liste().NeuesHauptregister();
    global->SetInAlleSeitenAnzeigen(true);
    TVsk6EvskUnterregister *a = local->UnterregisterListe()->NeuesUnterregister();
    TVsk6EvskUnterregister *b = global->UnterregisterListe()->NeuesUnterregister();
    TVsk6EvskUnterregister *c = global->UnterregisterListe()->NeuesUnterregister();
    a->SetDesiSeiteId(5);
    c->SetDesiSeiteId(5);
    EXPECT_EQ(c->RootObject(), &root);

    // The vector starts with an entry in it to show that the call on the main list replaces the
    // contents. With false, only sub-registers of main registers shown on all pages are collected;
    // with true, those of every main register, in list order.
    std::vector<TVsk6EvskUnterregister *> list{a};
    Liste().AlleUnterregisterToList(list, false);
    EXPECT_EQ(list, (std::vector<TVsk6EvskUnterregister *>{b, c}));
    Liste().AlleUnterregisterToList(list, true);
    EXPECT_EQ(list, (std::vector<TVsk6EvskUnterregister *>{a, b, c}));
    // Both a and c open page 5; the search runs in list order and returns the first, a.
    EXPECT_EQ(Liste().UnterregisterByDesiseitenId(5), a);
    EXPECT_EQ(Liste().UnterregisterByDesiseitenId(6), nullptr);

    // On a sub-register list the false argument makes the call append: its two entries join the
    // three already present, giving 5.
    global->UnterregisterListe()->AlleUnterregisterToList(list, false);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_TRUE(global->UnterregisterListe()->RegisterObjectLoeschen(b));
    EXPECT_EQ(global->UnterregisterListe()->UnterregisterIndexByObject(c), 0);
}

TEST_F(EvskRegisters, SubRegisterCaptions) {
    TVsk6EvskUnterregister *s = Liste().NeuesHauptregister()->UnterregisterListe()->NeuesUnterregister();
    s->SetBezeichnung(1, QStringLiteral("Gleitsicht\r\nKunststoff"));
    // A line break inside a caption becomes " - ", which gives a one-line text.
    EXPECT_EQ(s->BezeichnungOhneCr(1), QStringLiteral("Gleitsicht - Kunststoff"));
    EXPECT_THROW_MSG(s->GetBezeichnung(4), EjxArgumentOutOfRangeException,
                     QStringLiteral("TVsk6EvskUnterregister.GetBezeichnung -> Index out of Range \r\n\r\n Index:4 "
                                    "MinValue:1 MaxValue:3"));
    EXPECT_THROW_MSG(s->SetBezeichnung(0, QString()), EjxArgumentOutOfRangeException,
                     QStringLiteral("TVsk6EvskUnterregister.SetBezeichnung-aSprachindex -> Index out of Range "
                                    "\r\n\r\n Index:0 MinValue:1 MaxValue:3"));
}

TEST_F(EvskRegisters, PagesOpenedBySubRegisters) {
    TVsk6DesiSeite *druck = Seite(QStringLiteral("Inhalt"), vsk6DesigLinks);
    TVsk6DesiSeite *bildschirm = Seite(QStringLiteral("Start"), vsk6DesigBildschirmoptimiertLinks);
    TVsk6DesiSeite *aufkleber = Seite(QStringLiteral("Etikett"), vsk6DesigAufkleber);
    TVsk6EvskUnterregisterListe *subs = Liste().NeuesHauptregister()->UnterregisterListe();
    TVsk6EvskUnterregister *s = subs->NeuesUnterregister();

    // The name is matched without regard to case and only the page's id is kept. Reading the name
    // back looks the page up again, so it comes out in the page's own spelling.
    s->SetDesiSeiteName(QStringLiteral("start"));
    EXPECT_EQ(s->DesiSeiteId(), bildschirm->ContainerId());
    EXPECT_EQ(s->DesiSeiteName(), QStringLiteral("Start"));
    EXPECT_TRUE(s->IsBildschirmseite());
    EXPECT_FALSE(s->IsAufkleber());
    EXPECT_TRUE(Liste().BildschirmoptimierteSeitenVorhanden());

    // A name that matches no page leaves the previous id untouched.
    s->SetDesiSeiteName(QStringLiteral("fehlt"));
    EXPECT_EQ(s->DesiSeiteId(), bildschirm->ContainerId());
    s->SetDesiSeiteId(aufkleber->ContainerId());
    EXPECT_TRUE(s->IsAufkleber());
    // The answer depends on the pages that sub-registers open, not on the pages that exist:
    // "Start" is still in the page list, but nothing points to it any longer.
    EXPECT_FALSE(Liste().BildschirmoptimierteSeitenVorhanden());
    s->SetDesiSeiteId(druck->ContainerId());
    EXPECT_FALSE(s->IsBildschirmseite());
    // An id is stored without a check. If no page has it, the name is empty and the page-kind
    // queries answer false.
    s->SetDesiSeiteId(999);
    EXPECT_EQ(s->DesiSeiteName(), QString());
    EXPECT_FALSE(s->IsAufkleber());

    // Without a root there is no page list to search, so setting a name leaves the id at 0.
    TVsk6EvskUnterregister loose;
    loose.SetDesiSeiteName(QStringLiteral("Start"));
    EXPECT_EQ(loose.DesiSeiteId(), 0);
    EXPECT_EQ(loose.DesiSeiteName(), QString());
}

TEST_F(EvskRegisters, PageLinkLinesSetTwice) {
    Tvsk6EvskSeitenverknuepfung &links = *root.EvskSeitenverknuepfung();
    // A link line holds the page first and then its linked pages, separated by tabs: "7\t9\t12"
    // links page 7 to 9 and 12.
    links.DatenSl().Add(QStringLiteral("3\t4"));
    TStringList linked(QStringList{QStringLiteral("9"), QStringLiteral("12")});
    links.SetVerknuepfteSeiten(QStringLiteral("7"), linked);
    links.DatenSl().Add(QStringLiteral("8"));
    EXPECT_EQ(links.DatenSl().Text(), QStringLiteral("3\t4\r\n7\t9\t12\r\n8\r\n"));
    linked.Delete(0);
    // Setting links for a page that already has a line drops that line and appends the new one, so
    // page 7 moves behind page 8 instead of keeping its place.
    links.SetVerknuepfteSeiten(QStringLiteral("7"), linked);
    EXPECT_EQ(links.DatenSl().Text(), QStringLiteral("3\t4\r\n8\r\n7\t12\r\n"));
    // An empty list leaves a line with the page alone.
    links.SetVerknuepfteSeiten(QStringLiteral("8"), TStringList());
    EXPECT_EQ(links.DatenSl().Text(), QStringLiteral("3\t4\r\n7\t12\r\n8\r\n"));

    TStringList result(QStringList{QStringLiteral("alt")});
    links.GetVerknuepfteSeiten(QStringLiteral("7"), result);
    EXPECT_EQ(result.Text(), QStringLiteral("12\r\n"));
    // A page without a line empties the result too, so no links from an earlier call remain. A
    // line holding only the page gives the same empty result.
    links.GetVerknuepfteSeiten(QStringLiteral("5"), result);
    EXPECT_EQ(result.Count(), 0);
    links.GetVerknuepfteSeiten(QStringLiteral("8"), result);
    EXPECT_EQ(result.Count(), 0);
}

TEST_F(EvskRegisters, SubRegistersOfLinkedPagesInLinkOrder) {
    TVsk6EvskUnterregisterListe *subs = Liste().NeuesHauptregister()->UnterregisterListe();
    TVsk6EvskUnterregister *zwoelf = subs->NeuesUnterregister();
    TVsk6EvskUnterregister *neun = subs->NeuesUnterregister();
    zwoelf->SetDesiSeiteId(12);
    neun->SetDesiSeiteId(9);
    // Page 3 has no sub-register and is passed over. The result follows the order of the link
    // line, 9 before 12, although the sub-registers were created the other way round.
    root.EvskSeitenverknuepfung()->SetVerknuepfteSeiten(
        QStringLiteral("7"), TStringList(QStringList{QStringLiteral("9"), QStringLiteral("3"), QStringLiteral("12")}));
    std::vector<TVsk6EvskUnterregister *> list{zwoelf};
    Liste().AlleSeitenVerknuepftenUnterregisterToList(7, list);
    EXPECT_EQ(list, (std::vector<TVsk6EvskUnterregister *>{neun, zwoelf}));
    // Links work in one direction: page 7 names page 9, but page 9 has no line of its own, so the
    // vector is emptied.
    Liste().AlleSeitenVerknuepftenUnterregisterToList(9, list);
    EXPECT_TRUE(list.empty());
}
