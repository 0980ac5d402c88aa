// The window helpers: choosing a text in a combo box.

#include "app/pages/windowhelpers.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {
// Runs a table of cases against SelectComboText, each on a fresh box of alpha, beta and delta, and
// compares the item list, the current text and the number of index signals. Items flattens the box
// in order, so one joined string shows both whether an entry was added and where.
QStringList Items(const QComboBox &aBox) {
    QStringList items;
    for (int i = 0; i < aBox.count(); ++i) items << aBox.itemText(i);
    return items;
}
} // namespace

TEST(SelectComboText, FindsOrAddsTheTextByTheMatchWithoutSignalling) {
    // Sorted puts charlie before delta, where IgnoreCase appends it; only Exact adds Beta beside
    // beta.
    const struct {
        TComboText match;
        const char *text;
        const char *items;   // afterwards, separated by '|'
        const char *current; // afterwards
    } cases[] = {
        {TComboText::IgnoreCase, "BETA", "alpha|beta|delta", "beta"},
        {TComboText::IgnoreCase, "charlie", "alpha|beta|delta|charlie", "charlie"},
        {TComboText::Sorted, "Beta", "alpha|beta|delta", "beta"},
        {TComboText::Sorted, "gamma", "alpha|beta|delta|gamma", "gamma"},
        {TComboText::Sorted, "charlie", "alpha|beta|charlie|delta", "charlie"},
        {TComboText::Exact, "beta", "alpha|beta|delta", "beta"},
        {TComboText::Exact, "Beta", "alpha|beta|delta|Beta", "Beta"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QComboBox box;
        box.addItems({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("delta")});
        int changes = 0;
        // Connected after addItems, since filling an empty box makes its first item current and
        // would already count as a change.
        QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&] { ++changes; });
        SelectComboText(&box, QString::fromUtf8(c.text), c.match);
        EXPECT_EQ(Items(box).join(QLatin1Char('|')), QString::fromUtf8(c.items));
        EXPECT_EQ(box.currentText(), QString::fromUtf8(c.current));
        EXPECT_EQ(changes, 0);
    }
}
