// Container-wide edits and queries: font substitution and its INI sections,
// data fields, extent, groups, number texts.

#include "pmxtestitems.h"

#include "foundation/fontsubstitutes.h"
#include "foundation/inifile.h"
#include "support/testutil.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Adds nothing to PmxTest but a suite name of its own. Each test builds its containers locally, so
// the tests do not depend on their order.
class ContainerEditsTest : public PmxTest {};

// Opened without text mode and decoded as Latin-1, so each byte becomes one character and CR LF
// stays visible to the comparison. A file that cannot be opened gives a null string, which shows
// up as a failed expectation.
QString ReadFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readAll());
}

}  // namespace

TEST_F(ContainerEditsTest, FontSubstitution) {
    TPmxContainer c;
    // The slot number is what joins a source to its replacement; slot 3 below gets a source only.
    c.SetFontErsatzQuelle(2, QStringLiteral("Arial"));
    c.SetFontErsatzErsetzenMit(2, QStringLiteral("Helvetica"));
    c.SetFontErsatzQuelle(3, QStringLiteral("Frutiger"));
    auto *item = Add(c, QStringLiteral("A"));
    // While substitution is off, the name comes back exactly as passed, in the caller's spelling.
    EXPECT_EQ(c.GetFontErsatz(QStringLiteral("arial")), QStringLiteral("arial"));  // off
    c.SetFontErsatzAktiv(true);
    EXPECT_EQ(c.GetFontErsatz(QStringLiteral("arial")), QStringLiteral("Helvetica"));
    // An item answers from its container's table, again without regard to case.
    EXPECT_EQ(item->GetFontErsatz(QStringLiteral("ARIAL")), QStringLiteral("Helvetica"));
    // The half-filled slot 3 still counts as a match, so the caller gets an empty name and not the
    // original one.
    EXPECT_EQ(c.GetFontErsatz(QStringLiteral("Frutiger")), QString());  // a pair with an empty replacement
    EXPECT_EQ(c.GetFontErsatz(QStringLiteral("Times")), QStringLiteral("Times"));
    // An item outside a container has no table to ask and returns its argument.
    TPmxTestShape loose;
    EXPECT_EQ(loose.GetFontErsatz(QStringLiteral("Arial")), QStringLiteral("Arial"));
}

TEST_F(ContainerEditsTest, FontSubstitutionInIniFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("font.ini"));
    TPmxContainer c;
    c.SetFontErsatzQuelle(1, QStringLiteral("Arial"));
    c.SetFontErsatzErsetzenMit(1, QStringLiteral("Liberation Sans"));
    // Slots 1 and 8 are the two ends of the range; slot 8 also shows a source whose replacement is
    // empty.
    c.SetFontErsatzQuelle(8, QStringLiteral("Zapf Dingbats"));
    // True writes the file, false further down reads it back.
    c.FontErsatzINI(path, true);
    // All eight keys are written in both sections, empty ones too. A blank line separates the
    // sections, but none follows the last.
    EXPECT_EQ(ReadFile(path),
              QStringLiteral("[VskFontErsatzQuelle]\r\n1=Arial\r\n2=\r\n3=\r\n4=\r\n5=\r\n6=\r\n7=\r\n8=Zapf Dingbats\r\n\r\n"
                             "[VskFontErsatzErsetzenMit]\r\n1=Liberation Sans\r\n2=\r\n3=\r\n4=\r\n5=\r\n6=\r\n7=\r\n8=\r\n"));
    TPmxContainer d;
    // Preset so that reading has to overwrite it: the file holds an empty value for key 5, and the
    // old name must not survive.
    d.SetFontErsatzErsetzenMit(5, QStringLiteral("old"));
    d.FontErsatzINI(path, false);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(d.FontErsatzQuelle(i), c.FontErsatzQuelle(i)) << i;
        EXPECT_EQ(d.FontErsatzErsetzenMit(i), c.FontErsatzErsetzenMit(i)) << i;
    }
    EXPECT_GE(d.AllFonts.IndexOf(QStringLiteral("Zapf Dingbats")), 0);  // sources read refresh the font list
    // A file without the sections leaves all sixteen names empty.
    const QString other = dir.filePath(QStringLiteral("other.ini"));
    // Creates a valid file that has only an unrelated section, so the following read finds neither
    // of its own.
    ProfileStringReadWrite(QStringLiteral("Andere"), QStringLiteral("1"), QString(), QStringLiteral("x"), other, true);
    d.FontErsatzINI(other, false);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(d.FontErsatzQuelle(i).isEmpty());
        EXPECT_TRUE(d.FontErsatzErsetzenMit(i).isEmpty());
    }
}

TEST_F(ContainerEditsTest, AllFontsHoldsScreenFontsAndSources) {
    TPmxContainer c;
    const QStringList families = FontFamilyNames();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_GE(c.AllFonts.IndexOf(families.first()), 0);
    // Makes sure the made-up name is not an installed font; otherwise the check after the refresh
    // would prove nothing.
    EXPECT_EQ(c.AllFonts.IndexOf(QStringLiteral("Meine Schrift")), -1);
    c.SetFontErsatzQuelle(4, QStringLiteral("Meine Schrift"));
    // The same name in another spelling has to collapse with slot 4 into one entry; the strict
    // comparison of neighbours below would fail on a pair that differs only in case.
    c.SetFontErsatzQuelle(5, QStringLiteral("MEINE SCHRIFT"));
    c.RefreshAllFonts();
    EXPECT_GE(c.AllFonts.IndexOf(QStringLiteral("meine schrift")), 0);
    EXPECT_EQ(c.AllFonts.Count(), c.AllFontsMitDok.Count());
    // Sorted without duplicates (without regard to case), one empty entry first.
    EXPECT_EQ(c.AllFonts[0], QString());
    for (int i = 1; i < c.AllFonts.Count(); ++i)
        EXPECT_LT(c.AllFonts[i - 1].compare(c.AllFonts[i], Qt::CaseInsensitive), 0) << i;
}

TEST_F(ContainerEditsTest, DataFieldsClearedAndListed) {
    TPmxContainer c;
    Add(c, QStringLiteral("A"))->SetDatenfeld1(QStringLiteral("Preis"));
    Add(c, QStringLiteral("B"))->SetDatenfeld1(QStringLiteral("PREIS"));
    Add(c, QStringLiteral("C"))->SetDatenfeld1(QStringLiteral("Name"));
    Add(c, QStringLiteral("D"));
    TStringList values;
    c.Datenfeld1DataToStrings(values);
    // Spellings that differ only in case give one entry, and the first one met is kept: "Preis"
    // from A, not "PREIS" from B.
    EXPECT_EQ(values.ToStringList(), (QStringList{QString(), QStringLiteral("Name"), QStringLiteral("Preis")}));
    // Matches without regard to case, so both A and B lose their field while C keeps "Name".
    c.ClearDatenfeld1ToAllItems(QStringLiteral("preis"));
    EXPECT_TRUE(c.DrawItemByName(QStringLiteral("A"))->Datenfeld1().isEmpty());
    EXPECT_TRUE(c.DrawItemByName(QStringLiteral("B"))->Datenfeld1().isEmpty());
    EXPECT_EQ(c.DrawItemByName(QStringLiteral("C"))->Datenfeld1(), QStringLiteral("Name"));
}

TEST_F(ContainerEditsTest, UsedExtent) {
    TPmxContainer c;
    EXPECT_EQ(c.MaxUsedXPosition(), 0.0);
    // Preset to -1 to show that both outputs are written even when there are no items.
    double left = -1, top = -1;
    c.MinUsedPosition(left, top, {});
    EXPECT_EQ(left, 0.0);
    EXPECT_EQ(top, 0.0);
    Add<TPmxTestText>(c, QStringLiteral("T"), 0.5, 0.5, 1, 1);
    Add(c, QStringLiteral("R1"), 2, 3, 4, 1);
    Add(c, QStringLiteral("R2"), 4, 1, 1, 5);
    // The largest right and bottom edges may come from different items: R1 ends at 2 + 4 = 6
    // across, R2 at 1 + 5 = 6 down.
    EXPECT_DOUBLE_EQ(c.MaxUsedXPosition(), 6);
    EXPECT_DOUBLE_EQ(c.MaxUsedYPosition(), 6);
    // The class list restricts which items count. The text at 0.5 drops out, leaving left 2 from
    // R1 and top 1 from R2.
    c.MinUsedPosition(left, top, {&TPmxTestShape::StaticClass()});
    EXPECT_DOUBLE_EQ(left, 2);
    EXPECT_DOUBLE_EQ(top, 1);
    EXPECT_DOUBLE_EQ(c.MinUsedxPosition({}), 0.5);
    // Naming a base class admits items of derived classes, so the text counts again. An empty
    // list, as above, means no restriction.
    EXPECT_DOUBLE_EQ(c.MinUsedyPosition({&TPmxDrawItem::StaticClass()}), 0.5);
    // No item is of this class, and the result is 0 as for an empty container.
    EXPECT_DOUBLE_EQ(c.MinUsedxPosition({&TPmxContainer::StaticClass()}), 0);
    // Everything left of and above 0 gives 0.
    TPmxContainer n;
    Add(n, QStringLiteral("N"), -5, -5, 1, 1);
    EXPECT_EQ(n.MaxUsedXPosition(), 0.0);
}

TEST_F(ContainerEditsTest, MoveAllMostTopLeft) {
    TPmxContainer c;
    c.MoveAllMostTopLeft();  // empty: nothing happens
    auto *a = Add(c, QStringLiteral("A"), 5, 3);
    auto *b = Add(c, QStringLiteral("B"), 8, 9);
    // Hidden by name (the entry "h" matches "H"). Like the item on the switched-off layer, it does
    // not count towards the top left corner but is shifted along with the rest.
    auto *hidden = Add(c, QStringLiteral("H"), 1, 1);
    auto *offLayer = Add(c, QStringLiteral("L"), 0, 0);
    offLayer->SetLayerNr(7);
    c.SetEnabledLayer(7, false);
    c.AusgeblendeteItems().Add(QStringLiteral("h"));
    b->SetFixedOnDesignboard(true);
    c.MoveAllMostTopLeft();
    // The visible corner is (5, 3) and goes to (0.1, 0.1), so everything shifts by (-4.9, -2.9). B
    // lands at 8 - 4.9 = 3.1 and 9 - 2.9 = 6.1, the hidden item at 1 - 4.9 = -3.9.
    EXPECT_TRUE(a->SamePosition(0.1, 0.1));
    EXPECT_TRUE(b->SamePosition(3.1, 6.1));  // fixed items move too
    EXPECT_TRUE(hidden->SamePosition(-3.9, -1.9));
    EXPECT_TRUE(offLayer->SamePosition(-4.9, -2.9));
    EXPECT_DOUBLE_EQ(a->Width().SimpleValue(), 1);
    // The container's switch is on and the item's own flag is still set after the move, although
    // the fixed item was shifted.
    EXPECT_TRUE(c.FixedondesignboardEnabled);
    EXPECT_TRUE(b->FixedOnDesignboard());
    // Only hidden items: nothing moves.
    TPmxContainer d;
    auto *only = Add(d, QStringLiteral("X"), 2, 2);
    d.AusgeblendeteItems().Add(QStringLiteral("X"));
    d.MoveAllMostTopLeft();
    EXPECT_TRUE(only->SamePosition(2, 2));
}

TEST_F(ContainerEditsTest, NextFreeGroupNumber) {
    TPmxContainer c;
    EXPECT_EQ(c.GetNextFreeGroupNr(), 0);
    // A negative number does not count as a used group, so the next free one is still 0.
    Add(c, QStringLiteral("N"))->SetGroupNr(-3);
    EXPECT_EQ(c.GetNextFreeGroupNr(), 0);
    Add(c, QStringLiteral("A"));
    Add(c, QStringLiteral("B"));
    EXPECT_EQ(c.GetNextFreeGroupNr(), 1);
    Add(c, QStringLiteral("C"))->SetGroupNr(4);
    // The result is one above the highest number in use; the gap from 1 to 3 is not filled.
    EXPECT_EQ(c.GetNextFreeGroupNr(), 5);
}

TEST_F(ContainerEditsTest, DecimalSeparatorOfNumberTexts) {
    TPmxContainer c;
    // Only the separator characters are exchanged, one for one. Grouping is not understood or
    // removed, so "1.234,5" ends up with two dots here, and with two commas once the switch is
    // set.
    EXPECT_EQ(c.UpdateKommaSeperator(QStringLiteral("1.234,5")), QStringLiteral("1.234.5"));
    c.SetKommaSeparatorKommaStattPunkt(true);
    EXPECT_EQ(c.UpdateKommaSeperator(QStringLiteral("1.234,5")), QStringLiteral("1,234,5"));
}
