// The page variables: defaults, index errors, the record of version 12 and
// the older versions 1 to 11, copying, hidden items.

#include "desitestutil.h"

namespace {
using TSV = TVsk6DesignerSeitenVariablenObject;

// The suffix appears only for a non-zero b: Tagged("T", 40, 11) gives "T40-11", Tagged("E", 11)
// gives "E11". The tests spell out their expected strings in this form, so a change here breaks
// them.
QString Tagged(const char *what, int a, int b = 0) {
    QString s = QString::fromLatin1(what) + QString::number(a);
    if (b) s += QLatin1Char('-') + QString::number(b);
    return s;
}

// Every field set from the tag, so that two tags give different records.
void FillAll(TSV &sv, const QString &tag) {
    // Only the strings carry the tag. Numbers, diameters and flags follow from the slot index, so
    // two tags write the same ones; a test that must tell old from new by a number needs a source
    // with other values, as OldRecord is.
    for (int i = 1; i <= TSV::kGlasCount; ++i) {
        // Runs through 1 to 5. Slot 8 gets 8 % 5 + 1 = 4, which the 3 of OldRecord has to replace.
        sv.SetGlasPreiszuordnungsNr(i, i % 5 + 1);
        // The setter takes the title before the slot, the text names the slot first: title 11 of
        // slot 40 is "aT40-11".
        for (int t = 1; t <= TSV::kGlasTitelCount; ++t) sv.SetGlasTitel(t, i, tag + Tagged("T", i, t));
        sv.SetGlasEDV(i, tag + Tagged("E", i));
        sv.SetGlasDurchmesser(i, Tvsk6Durchmesser::Create(50 + i, 0, false));
        // Two diameters and the flag, so slot 40 reads as "80/85E"; the main diameter above has
        // one value and no flag.
        sv.SetGlasDurchmesserAlternativ(i, Tvsk6Durchmesser::Create(40 + i, 45 + i, true));
        for (int n = 1; n <= TSV::kGlasZuschlagCount; ++n) sv.SetGlasZuschlagEdv(n, i, tag + Tagged("GZ", i, n));
        sv.SetGlasDurchmesserVorgabeRundElliptischZusammenfassen(i, i % 2 == 0);
        // Eighths are exact in binary floating point, and no slot lands on the default 1.0: slot
        // 10 gets 2.25, slot 11 gets 2.375, slot 40 gets 6.0.
        sv.SetGlasPreismultiplikator(i, 1.0 + i / 8.0);
    }
    for (int j = 1; j <= TSV::kZuschlagCount; ++j) {
        sv.SetZuschlagPreiszuordnungsNr(j, j % 6);
        sv.SetZuschlagEdv(j, tag + Tagged("Z", j));
        // Slot 38 gets 38 % 5 = 3, which the round trip test expects as emPolycarbonat, so the
        // order of the enum matters here.
        sv.SetZuschlagMaterial(j, static_cast<Tvsk6Material>(j % 5));
        for (int t = 1; t <= TSV::kZuschlagTitelCount; ++t) sv.SetZuschlagTitel(t, j, tag + Tagged("ZT", j, t));
    }
    for (int s = 1; s <= TSV::kFreeTextColumns; ++s)
        for (int z = 1; z <= TSV::kFreeTextRows; ++z) sv.SetFreiText(s, z, tag + Tagged("F", s, z));
    sv.SetDurchmesserVorgabeRundElliptischZusammenfassen(true);
    sv.SetDurchmesserVorgabeTextNurRund(tag + QStringLiteral("rund"));
    sv.SetDurchmesserVorgabeTextNurElliptisch(tag + QStringLiteral("ell"));
    sv.SetDurchmesserVorgabeTextRundElliptisch(tag + QStringLiteral("beides"));
    sv.SetLieferbereichsbalkenMin(-8.25);
    sv.SetLieferbereichsbalkenMax(6.5);
    sv.SetZuschlagPreismultiplikatorAlle(1.19);
    // Without the Clear, names from an earlier fill would stay and the list would no longer hold
    // exactly two. Zeta goes in first on purpose: the tests expect Alpha first when they read the
    // list back.
    sv.AusgeblendeteItems()->Clear();
    sv.AusgeblendeteItems()->Add(tag + QStringLiteral("Zeta"));
    sv.AusgeblendeteItems()->Add(tag + QStringLiteral("Alpha"));
}

// Serves as the equality check of these tests: two objects count as equal when WriteData gives the
// same bytes. Anything WriteData leaves out needs an expectation of its own.
QByteArray Record(const TSV &sv) {
    return Bytes([&](TWriter &w) { sv.WriteData(w); });
}
} // namespace

using PageVariablesTest = DesiTest;

TEST_F(PageVariablesTest, DefaultsAndIndexErrors) {
    TSV sv(nullptr);
    // The first and the last slot, the two ends of the valid range.
    for (int i : {1, 40}) {
        EXPECT_EQ(sv.GetGlasPreiszuordnungsNr(i), 1);
        EXPECT_DOUBLE_EQ(sv.GetGlasPreismultiplikator(i), 1.0);
        EXPECT_EQ(sv.GetZuschlagPreiszuordnungsNr(i), 0);
        EXPECT_EQ(sv.GetZuschlagMaterial(i), emegal);
    }
    EXPECT_DOUBLE_EQ(sv.ZuschlagPreismultiplikatorAlle(), 1.0);
    EXPECT_DOUBLE_EQ(sv.LieferbereichsbalkenMin(), 0.0);
    // The last column and the last row, so the largest valid pair of indexes is shown to work
    // before the pairs beyond it are shown to fail.
    sv.SetFreiText(5, 10, QStringLiteral("unten rechts"));
    EXPECT_EQ(sv.GetFreiText(5, 10), QStringLiteral("unten rechts"));
    sv.SetGlasDurchmesserStr(3, QStringLiteral("65/70E"));
    EXPECT_EQ(sv.GetGlasDurchmesserStr(3), QStringLiteral("65/70E"));
    EXPECT_EQ(sv.GetGlasDurchmesserAlternativStr(3), QString());

    // The calls are wrapped in lambdas so that each runs, and throws, inside the macro below.
    // Indexes count from 1, so 0 fails like 41. Where a method takes a title or surcharge number,
    // the message carries it as part of the method name: title 7 with slot 0 reports
    // "GetGlasTitel7", and the impossible title 12 reports "GetGlasTitel12".
    const struct {
        std::function<void()> call;
        const char *message;
    } cases[] = {
        {[&] { sv.GetFreiText(6, 1); }, "TVsk6DesignerSeitenVariablenObject.GetFreiText -> Index ausserhalb"},
        {[&] { sv.GetFreiText(1, 0); }, "TVsk6DesignerSeitenVariablenObject.GetFreiText -> Index ausserhalb"},
        {[&] { sv.GetGlasEDV(41); }, "TVsk6DesignerSeitenVariablenObject.GetGlasEDV -> Index ausserhalb"},
        {[&] { sv.SetZuschlagEdv(0, QString()); },
         "TVsk6DesignerSeitenVariablenObject.SetZuschlagEdv -> Index ausserhalb"},
        {[&] { sv.GetGlasTitel(7, 0); }, "TVsk6DesignerSeitenVariablenObject.GetGlasTitel7 -> Index ausserhalb"},
        {[&] { sv.GetGlasTitel(12, 1); }, "TVsk6DesignerSeitenVariablenObject.GetGlasTitel12 -> Index ausserhalb"},
        {[&] { sv.SetGlasZuschlagEdv(2, 41, QString()); },
         "TVsk6DesignerSeitenVariablenObject.SetGlasZuschlagEdv2 -> Index ausserhalb"},
        {[&] { sv.GetZuschlagTitel(3, 1); },
         "TVsk6DesignerSeitenVariablenObject.GetZuschlagTitel3 -> Index ausserhalb"},
        {[&] { sv.Vsk6DesignerBaseObject(); },
         "TVsk6DesignerSeitenVariablenObject.GetVsk6DesignerBaseObject -> FVsk6DesignerBaseObject = NIL"},
    };
    for (const auto &c : cases) EXPECT_THROW_MSG(c.call(), Exception, QString::fromLatin1(c.message));
}

TEST_F(PageVariablesTest, Version12RoundTripRestoresEverySlot) {
    TSV source(nullptr);
    FillAll(source, QStringLiteral("a"));
    const QByteArray bytes = Record(source);
    TSV read(nullptr);
    // Filled with another tag, so that a string ReadData fails to restore stays "b..." and makes
    // the two records differ.
    FillAll(read, QStringLiteral("b"));
    Read(bytes, [&](TReader &r) { read.ReadData(r); });
    // Covers the whole record at once; the single values below name the last slots, so that a
    // shifted index shows up in readable form.
    EXPECT_EQ(Record(read), bytes);
    EXPECT_EQ(read.GetGlasTitel(11, 40), QStringLiteral("aT40-11"));
    EXPECT_EQ(read.GetGlasDurchmesserAlternativStr(40), QStringLiteral("80/85E"));
    EXPECT_TRUE(read.GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(40));
    // 1.0 + 40 / 8.0.
    EXPECT_DOUBLE_EQ(read.GetGlasPreismultiplikator(40), 6.0);
    EXPECT_EQ(read.GetZuschlagTitel(2, 40), QStringLiteral("aZT40-2"));
    EXPECT_EQ(read.GetZuschlagMaterial(38), emPolycarbonat);
    EXPECT_EQ(read.GetFreiText(5, 10), QStringLiteral("aF5-10"));
    EXPECT_DOUBLE_EQ(read.LieferbereichsbalkenMin(), -8.25);
    // Reading has to replace the list: with the "b" names kept there would be four entries. The
    // order is alphabetical, although FillAll added Zeta first.
    EXPECT_EQ(read.AusgeblendeteItems()->ToStringList(), Strs({"aAlpha", "aZeta"}));
}

TEST_F(PageVariablesTest, Version11HasSixTitlesPerLens) {
    TSV source(nullptr);
    FillAll(source, QStringLiteral("a"));
    // Written by hand, because WriteData gives version 12 only. The values have no names in the
    // stream, so the order of these calls is the format; moving one makes ReadData take a value
    // for its neighbour.
    const QByteArray v11 = Bytes([&](TWriter &w) {
        w.WriteInteger(qint32(11));
        for (int i = 1; i <= 40; ++i) {
            w.WriteInteger(qint32(source.GetGlasPreiszuordnungsNr(i)));
            for (int t = 1; t <= 6; ++t) w.WriteString(source.GetGlasTitel(t, i));
            w.WriteString(source.GetGlasEDV(i));
            w.WriteString(source.GetGlasDurchmesser(i).AsSf6String());
            w.WriteString(source.GetGlasDurchmesserAlternativ(i).AsSf6String());
            for (int n = 1; n <= 5; ++n) w.WriteString(source.GetGlasZuschlagEdv(n, i));
            w.WriteFloat(source.GetGlasPreismultiplikator(i));
            // The flag travels as an integer here. Even slots write 7, and the comparison of the
            // records at the end needs that 7 to come back as true, so a reader testing for 1
            // would fail.
            w.WriteInteger(qint32(source.GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(i) ? 7 : 0));
        }
        for (int j = 1; j <= 40; ++j) {
            w.WriteInteger(qint32(source.GetZuschlagPreiszuordnungsNr(j)));
            w.WriteString(source.GetZuschlagEdv(j));
            // The record holds the index from vsk6MaterialIndexFromTyp, not the value of the enum.
            w.WriteInteger(qint32(vsk6MaterialIndexFromTyp(source.GetZuschlagMaterial(j))));
            w.WriteString(source.GetZuschlagTitel(1, j));
            w.WriteString(source.GetZuschlagTitel(2, j));
        }
        for (int s = 1; s <= 5; ++s)
            for (int z = 1; z <= 10; ++z) w.WriteString(source.GetFreiText(s, z));
        w.WriteBoolean(true);
        w.WriteString(source.DurchmesserVorgabeTextNurRund());
        w.WriteString(source.DurchmesserVorgabeTextNurElliptisch());
        w.WriteString(source.DurchmesserVorgabeTextRundElliptisch());
        w.WriteFloat(source.LieferbereichsbalkenMin());
        w.WriteFloat(source.LieferbereichsbalkenMax());
        w.WriteFloat(source.ZuschlagPreismultiplikatorAlle());
        w.WriteListBegin();
        // The names stand in the order the list keeps them, which is also how the source lists
        // them.
        w.WriteString(QStringLiteral("aAlpha"));
        w.WriteString(QStringLiteral("aZeta"));
        w.WriteListEnd();
    });
    TSV read(nullptr);
    FillAll(read, QStringLiteral("b"));
    Read(v11, [&](TReader &r) { read.ReadData(r); });
    // Titles 7..11 keep their values; with them set as in the source, the records agree.
    EXPECT_EQ(read.GetGlasTitel(6, 40), QStringLiteral("aT40-6"));
    EXPECT_EQ(read.GetGlasTitel(7, 1), QStringLiteral("bT1-7"));
    for (int i = 1; i <= 40; ++i)
        for (int t = 7; t <= 11; ++t) read.SetGlasTitel(t, i, source.GetGlasTitel(t, i));
    // After the titles are levelled, a difference can come only from a field the version 11 branch
    // read wrongly or not at all.
    EXPECT_EQ(Record(read), Record(source));
}

namespace {
// A record of the versions 1 to 10 as their step table lays it out, values tagged "n".
QByteArray OldRecord(int v) {
    // Each version appends its step to the layout before it, so apart from the version number a
    // record of version 4 begins with all of version 3. That is why the steps are separate
    // conditions in ascending order, and why late fields of a slot stand far from its early ones.
    return Bytes([v](TWriter &w) {
        w.WriteInteger(qint32(v));
        // A lens block of this age has four titles and neither flag nor price factor; those follow
        // as blocks of their own in steps 6, 8 and 10.
        auto glas = [&](int i) {
            w.WriteInteger(qint32(3));
            for (int t = 1; t <= 4; ++t) w.WriteString(Tagged("nT", i, t));
            w.WriteString(Tagged("nE", i));
            // Padded with blanks to five characters; it has to read back as "60".
            w.WriteString(QStringLiteral("60   "));
            // The same five characters hold two diameters and the E, read back as "55/60E".
            w.WriteString(QStringLiteral("5560E"));
            for (int n = 1; n <= 5; ++n) w.WriteString(Tagged("nGZ", i, n));
        };
        auto zuschlag = [&](int j) {
            w.WriteInteger(qint32(4));
            w.WriteString(Tagged("nZ", j));
            // A material index, expected back as emKunststoff.
            w.WriteInteger(qint32(2));
            w.WriteString(Tagged("nZT1-", j));
            w.WriteString(Tagged("nZT2-", j));
        };
        for (int i = 1; i <= 8; ++i) glas(i);
        for (int j = 1; j <= 9; ++j) zuschlag(j);
        for (int s = 1; s <= 5; ++s)
            for (int z = 1; z <= 10; ++z) w.WriteString(Tagged("nF", s, z));
        if (v >= 2)
            for (int j = 10; j <= 14; ++j) zuschlag(j);
        if (v >= 3) {
            w.WriteBoolean(false);
            w.WriteString(QStringLiteral("nrund"));
            w.WriteString(QStringLiteral("nell"));
            w.WriteString(QStringLiteral("nbeides"));
        }
        if (v >= 4) {
            w.WriteListBegin();
            // Out of order on purpose: the reader has to end up with nAlpha first.
            w.WriteString(QStringLiteral("nZeta"));
            w.WriteString(QStringLiteral("nAlpha"));
            w.WriteListEnd();
        }
        if (v >= 5) {
            w.WriteFloat(-2.0);
            w.WriteFloat(4.0);
        }
        // The reverse of FillAll, where even slots are true: slot 1 is false until this step is
        // read and true afterwards. Slots 9 and 10, added one step later, get no flag in these
        // records.
        if (v >= 6)
            for (int i = 1; i <= 8; ++i) w.WriteInteger(qint32(i % 2 == 0 ? 0 : 1));
        if (v >= 7) {
            glas(9);
            glas(10);
        }
        // Ten factors, not eight, since step 7 has brought lens slots 9 and 10.
        if (v >= 8)
            for (int i = 1; i <= 10; ++i) w.WriteFloat(0.5);
        if (v >= 9) w.WriteFloat(0.75);
        if (v >= 10) {
            for (int i = 1; i <= 10; ++i) {
                w.WriteString(Tagged("nT5-", i));
                w.WriteString(Tagged("nT6-", i));
            }
            for (int j = 15; j <= 28; ++j) zuschlag(j);
        }
    });
}
} // namespace

TEST_F(PageVariablesTest, OlderVersionsFillTheirStepsAndKeepTheRest) {
    for (int v = 1; v <= 10; ++v) {
        SCOPED_TRACE(v);
        TSV sv(nullptr);
        // The "a" values make a skipped step visible: whatever version v does not contain must
        // still read "a..." afterwards, and whatever it contains must read "n...".
        FillAll(sv, QStringLiteral("a"));
        Read(OldRecord(v), [&](TReader &r) { sv.ReadData(r); });
        // Every version: lens slots 1..8 with titles 1..4, surcharges 1..9, free texts.
        EXPECT_EQ(sv.GetGlasTitel(4, 8), QStringLiteral("nT8-4"));
        EXPECT_EQ(sv.GetGlasTitel(5, 8), v >= 10 ? QStringLiteral("nT5-8") : QStringLiteral("aT8-5"));
        EXPECT_EQ(sv.GetGlasTitel(6, 1), v >= 10 ? QStringLiteral("nT6-1") : QStringLiteral("aT1-6"));
        EXPECT_EQ(sv.GetGlasPreiszuordnungsNr(8), 3);
        EXPECT_EQ(sv.GetGlasDurchmesserStr(8), QStringLiteral("60"));
        EXPECT_EQ(sv.GetGlasDurchmesserAlternativStr(8), QStringLiteral("55/60E"));
        EXPECT_EQ(sv.GetGlasZuschlagEdv(5, 8), QStringLiteral("nGZ8-5"));
        EXPECT_EQ(sv.GetZuschlagEdv(9), QStringLiteral("nZ9"));
        EXPECT_EQ(sv.GetZuschlagMaterial(9), emKunststoff);
        EXPECT_EQ(sv.GetFreiText(5, 10), QStringLiteral("nF5-10"));
        EXPECT_EQ(sv.GetZuschlagEdv(14), v >= 2 ? QStringLiteral("nZ14") : QStringLiteral("aZ14"));
        // FillAll sets true and step 3 writes false, so the value is true only for versions 1 and
        // 2.
        EXPECT_EQ(sv.DurchmesserVorgabeRundElliptischZusammenfassen(), v < 3);
        EXPECT_EQ(sv.DurchmesserVorgabeTextRundElliptisch(),
                  v >= 3 ? QStringLiteral("nbeides") : QStringLiteral("abeides"));
        EXPECT_EQ(sv.AusgeblendeteItems()->ToStringList(),
                  v >= 4 ? Strs({"nAlpha", "nZeta"}) : Strs({"aAlpha", "aZeta"}));
        EXPECT_DOUBLE_EQ(sv.LieferbereichsbalkenMax(), v >= 5 ? 4.0 : 6.5);
        EXPECT_EQ(sv.GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(1), v >= 6);
        EXPECT_EQ(sv.GetGlasEDV(10), v >= 7 ? QStringLiteral("nE10") : QStringLiteral("aE10"));
        // 2.25 is 1.0 + 10 / 8.0 from FillAll, kept until step 8 brings 0.5.
        EXPECT_DOUBLE_EQ(sv.GetGlasPreismultiplikator(10), v >= 8 ? 0.5 : 2.25);
        EXPECT_DOUBLE_EQ(sv.ZuschlagPreismultiplikatorAlle(), v >= 9 ? 0.75 : 1.19);
        EXPECT_EQ(sv.GetZuschlagEdv(28), v >= 10 ? QStringLiteral("nZ28") : QStringLiteral("aZ28"));
        // Never in an old version.
        EXPECT_EQ(sv.GetGlasEDV(11), QStringLiteral("aE11"));
        EXPECT_EQ(sv.GetGlasTitel(5, 11), QStringLiteral("aT11-5"));
        EXPECT_EQ(sv.GetZuschlagEdv(29), QStringLiteral("aZ29"));
        EXPECT_DOUBLE_EQ(sv.GetGlasPreismultiplikator(11), 2.375);
    }
}

TEST_F(PageVariablesTest, BadRecordLeavesTheObjectAsItWas) {
    TSV sv(nullptr);
    FillAll(sv, QStringLiteral("a"));
    const QByteArray before = Record(sv);
    QByteArray truncated = OldRecord(10);
    // The cut falls at the very end, in the surcharge blocks of step 10, so nearly all of the
    // record reads well before the error. The object may therefore take over values only once the
    // whole record has been read.
    truncated.chop(20);
    EXPECT_THROW(Read(truncated, [&](TReader &r) { sv.ReadData(r); }), EReadError);
    EXPECT_EQ(Record(sv), before);
    // One above the highest known version, with nothing after the number: the version has to be
    // rejected before any field is read, or the end of the data would raise EReadError instead.
    EXPECT_THROW_MSG(Read(Bytes([](TWriter &w) { w.WriteInteger(qint32(13)); }), [&](TReader &r) { sv.ReadData(r); }),
                     EjxException,
                     QStringLiteral("\r\n\r\nTVsk6DesignerSeitenVariablenObject.ReadData\r\n\r\n"
                                    "Unbekannte Datensatzversion 13\r\n\r\n"));
    EXPECT_EQ(Record(sv), before);
}

TEST_F(PageVariablesTest, AssignCopiesTheRecordNotTheDocumentOrPageNumber) {
    TVsk6DesignerBaseObject root;
    TSV source(nullptr);
    FillAll(source, QStringLiteral("a"));
    source.SetTextDataMitXXAnzeigen(true);
    source.SetSeitennummer(QStringLiteral("7"));
    // The target has a document and the source has none, so an Assign that copied the pointer
    // would leave nullptr here. The root is declared first and so outlives the target that points
    // to it.
    TSV target(&root);
    target.SetSeitennummer(QStringLiteral("3"));
    target.Assign(source);
    EXPECT_EQ(Record(target), Record(source));
    // Checked apart from the record, as the flag has to be copied too.
    EXPECT_TRUE(target.TextDataMitXXAnzeigen());
    EXPECT_EQ(target.Seitennummer(), QStringLiteral("3"));
    EXPECT_EQ(target.Vsk6DesignerBaseObject(), &root);
}

TEST_F(PageVariablesTest, PagePropertiesFromTheirExtras) {
    TVsk6DesiSeite page;
    page.SetSeitennummer(QStringLiteral("12"));
    page.SetSeitennummerZusatz(QStringLiteral("b"));
    // The numbers are set on the page and read through its variables, which shows that the page
    // passes them on.
    const TSV &sv = page.SeitenVariablen();
    EXPECT_EQ(sv.SeitenEigenschaftenFromAnzeigetypZusatz(PmxVSKSVATZSeitenEigenschaftSeitennummer), QStringLiteral("12"));
    EXPECT_EQ(sv.SeitenEigenschaftenFromAnzeigetypZusatz(PmxVSKSVATZSeitenEigenschaftSeitennummerZusatz),
              QStringLiteral("b"));
    // An undefined extra gives an empty text and raises nothing.
    EXPECT_EQ(sv.SeitenEigenschaftenFromAnzeigetypZusatz(PmxVSKSVATZNichtDefiniert), QString());
}

TEST_F(PageVariablesTest, HidingAndShowingItemsByName) {
    TVsk6DesiSeitenVorlage c;
    auto *b = Add<TPmxDIText>(c, QStringLiteral("B"));
    auto *a = Add<TPmxDIText>(c, QStringLiteral("A"));
    TSV sv(nullptr);
    // b is passed twice and before a; the list keeps one entry per name, in alphabetical order.
    sv.ElementeAusblenden({b, a, b});
    EXPECT_EQ(sv.AusgeblendeteItems()->ToStringList(), Strs({"A", "B"}));
    // One call is enough to show B again, because the duplicate was never stored.
    sv.ElementeEinblenden({b});
    EXPECT_EQ(sv.AusgeblendeteItems()->ToStringList(), Strs({"A"}));
}
