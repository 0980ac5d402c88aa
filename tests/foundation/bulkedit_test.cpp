/*
 * Fills bulk-edit records with a set change flag and a value, then checks what Clear leaves
 * behind: white for a colour, false for a boolean, zero for numbers and dates.
 */
#include "foundation/bulkedit.h"

#include "support/testutil.h"

TEST(BulkEdit, ClearResetsFlagAndValue) {
    // Starting from true keeps a Clear without effect from passing.
    TjxBulkEditDataColor color{true, 0x123456};
    color.Clear();
    EXPECT_FALSE(color.DoChange);
    EXPECT_EQ(color.Value, clWhite);

    TjxBulkEditDataBoolean flag{true, true};
    flag.Clear();
    EXPECT_FALSE(flag.DoChange);
    EXPECT_FALSE(flag.Value);
    TjxBulkEditDataInteger number{true, 5};
    number.Clear();
    EXPECT_FALSE(number.DoChange);
    EXPECT_EQ(number.Value, 0);
    TjxBulkEditDataDouble real{true, 2.5};
    real.Clear();
    EXPECT_EQ(real.Value, 0.0);
    TjxBulkEditDataDateTime date{true, 45000.5};
    date.Clear();
    EXPECT_FALSE(date.DoChange);
    EXPECT_EQ(date.Value, 0.0);
}
