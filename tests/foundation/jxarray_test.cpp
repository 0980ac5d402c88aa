/*
 * Checks a two-key array template with integer, double and pointer cells, a set of static
 * procedures that sort, format and join arrays, and a list of string/value pairs. Numeric cells
 * that were never written read as zero, and the sums build on that; pointer cells have no zero, so
 * the same reads raise an exception. Integer arithmetic is expected to wrap on overflow, and
 * division has its own rounding and error rules. Each test builds its own containers, so no state
 * passes from one to another.
 */
#include "foundation/jxarray.h"

#include "support/testutil.h"

#include <cmath>
#include <limits>

namespace {
class TItem : public TObject {
    JX_CLASS(TItem, TObject)
};
const QString kZeroUnsupported = QStringLiteral("TjxArrayBase<TDataValue>.ZeroValue - Unsupported type");
} // namespace

TEST(JxArray, IntegerCellsAndSums) {
    TjxArray<qint32, qint32, qint32> array;
    EXPECT_EQ(array.GetValue(0, 0), 0);
    EXPECT_EQ(array.GetValue(-5, -100000), 0);
    array.AddValueToArray(2, 3, 5);
    // A missing cell counts as 0, so two additions give 0 + 5 + 5 = 10.
    array.AddValueToArray(2, 3, 5);
    EXPECT_EQ(array.Value(2, 3), 10);
    EXPECT_EQ(array.GetValue(3, 2), 0);

    array.SetValue(1, 3, 4);
    array.SetValue(2, 3, 6);
    // Row -1 is a real key holding 100, yet it stays out of the sums below unless it is listed.
    array.SetValue(-1, 3, 100);
    EXPECT_EQ(array.CalcSum({1, 2}, {3}), 10);
    // A key listed twice counts twice: 4 + 6 + 4 = 14. Column 7 has no cells and adds nothing.
    EXPECT_EQ(array.CalcSum({1, 2, 1}, {3, 7}), 14);
    EXPECT_EQ(array.CalcSum({}, {1}), 0);
    EXPECT_EQ(array.CalcSum({-1}, {}), 0);

    array.SetValue(0, 0, std::numeric_limits<qint32>::max());
    array.AddValueToArray(0, 0, 1);
    EXPECT_EQ(array.GetValue(0, 0), std::numeric_limits<qint32>::min());

    array.Clear();
    EXPECT_EQ(array.GetValue(2, 3), 0);
}

TEST(JxArray, ArithmeticByKind) {
    const TjxArray<qint32, qint32, qint32> ints;
    // The divisor is rounded first, ties going to the even neighbour, and the quotient is then cut
    // toward zero. Dividing by 2.5 directly would give 2.8 and so 2, not 3.
    EXPECT_EQ(ints.DivValues(7, 2.5), 3);  // 2.5 rounds to 2
    EXPECT_EQ(ints.DivValues(7, 3.5), 1);  // 3.5 rounds to 4
    EXPECT_EQ(ints.DivValues(-7, 2), -3);
    EXPECT_EQ(ints.DivValues(-7, 1.5), -3);
    // The true quotient, 2147483648, does not fit in 32 bits; the result must wrap instead of
    // trapping.
    EXPECT_EQ(ints.DivValues(std::numeric_limits<qint32>::min(), -1), std::numeric_limits<qint32>::min());
    EXPECT_EQ(ints.DivValues(5, 1e30), 0);
    // The zero check applies to the rounded divisor: 0.5 ties to 0.
    EXPECT_THROW_MSG(ints.DivValues(7, 0.5), EDivByZero, QStringLiteral("Division durch Null"));
    EXPECT_THROW(ints.DivValues(7, 0), EDivByZero);
    EXPECT_THROW(ints.DivValues(7, std::nan("")), Exception);

    const TjxArray<qint32, qint32, double> doubles;
    EXPECT_EQ(doubles.ZeroValue(), 0.0);
    EXPECT_EQ(doubles.DivValues(7.0, 2), 3.5);
    // Double cells keep the divisor unrounded, so 0.5 is valid here.
    EXPECT_EQ(doubles.DivValues(7.0, 0.5), 14.0);
    EXPECT_EQ(doubles.AddValue(0.25, 0.5), 0.75);
    EXPECT_THROW(doubles.DivValues(7.0, 0.0), EDivByZero);

    const TjxArray<qint32, qint32, qint64> longs;
    // The sum has to be formed in 64 bits; 32-bit addition would wrap to a negative number.
    EXPECT_EQ(longs.AddValue(std::numeric_limits<qint32>::max(), 1), qint64(1) << 31);
    EXPECT_EQ(longs.DivValues(qint64(1) << 40, 2.5), qint64(1) << 39);
    EXPECT_EQ(longs.DivValues(std::numeric_limits<qint64>::min(), -1), std::numeric_limits<qint64>::min());
    EXPECT_EQ(longs.AddValue(std::numeric_limits<qint64>::max(), 1), std::numeric_limits<qint64>::min());
}

TEST(JxArray, ObjectCellsMustBeSetBeforeReading) {
    TItem item;
    TjxArray<qint32, qint32, TItem *> grid;
    grid.SetValue(1, 2, &item);
    EXPECT_EQ(grid.GetValue(1, 2), &item);
    EXPECT_THROW_MSG(grid.GetValue(2, 1), Exception, kZeroUnsupported);
    // Cell (1, 2) is filled, but the sum still asks for a zero value and so fails.
    EXPECT_THROW_MSG(grid.CalcSum({1}, {2}), Exception, kZeroUnsupported);
    EXPECT_THROW_MSG(grid.AddValue(&item, &item), Exception,
                     QStringLiteral("TjxArrayBase<TDataValue>.AddValue - Unsupported type"));
    EXPECT_THROW_MSG(grid.DivValues(&item, 2), Exception,
                     QStringLiteral("TjxArrayBase<TDataValue>.DivValues Unsupported type"));
    // Handlers are tried in order: an EjxException lands in the first one and fails the test,
    // another Exception ends in the empty one.
    try {
        grid.GetValue(0, 0);
    } catch (const EjxException &) {
        ADD_FAILURE() << "the general error class, not EjxException";
    } catch (const Exception &) {
    }
}

TEST(JxArray, ArrayProcedures) {
    // 1e-13 stands ahead of 0.0, so a comparison with a tolerance could leave the two unsorted.
    QList<double> values = {3.0, -1.5, 1e-13, 0.0, 2.0, 1e20};
    TjxArrayProc::SortDouble(values);
    EXPECT_EQ(values, (QList<double>{-1.5, 0.0, 1e-13, 2.0, 3.0, 1e20}));

    QStringList texts = {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("Ä"), QStringLiteral("a"),
                         QStringLiteral("z")};
    TjxArrayProc::Sort(texts);
    // "A" and "a" may come out in either order, hence the check on upper case. "Ä" sorts after
    // "z", not beside "A".
    EXPECT_EQ(texts[0].toUpper(), QStringLiteral("A"));
    EXPECT_EQ(texts[1].toUpper(), QStringLiteral("A"));
    EXPECT_EQ(texts.mid(2), (QStringList{QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("Ä")}));

    // 0.1 + 0.2 is slightly more than 0.3 as a double and prints as 0,3. Exponents have four
    // digits and no plus sign.
    EXPECT_EQ(TjxArrayProc::DoubleArrayToStrings({0.0, 1.5, -2.0, 0.1 + 0.2, 1e-6, 1.5e20, 123456789012345.0}),
              (QStringList{QStringLiteral("0"), QStringLiteral("1,5"), QStringLiteral("-2"),
                           QStringLiteral("0,3"), QStringLiteral("1E-0006"), QStringLiteral("1,5E0020"),
                           QStringLiteral("123456789012345")}));
    EXPECT_TRUE(TjxArrayProc::DoubleArrayToStrings({}).isEmpty());

    const QString sep = QStringLiteral(";");
    EXPECT_EQ(TjxArrayProc::JoinStrings({}, sep), QString());
    EXPECT_EQ(TjxArrayProc::JoinStrings({QStringLiteral("a")}, sep), QStringLiteral("a"));
    EXPECT_EQ(TjxArrayProc::JoinStrings({QStringLiteral("a"), QString(), QStringLiteral("b")}, sep),
              QStringLiteral("a;;b"));
}

TEST(JxArray, StringValuePairList) {
    TjxStringIntegerPairList list;
    list.AddPair(QStringLiteral("b"), 1);
    list.AddPair(QStringLiteral("a"), 2);
    list.AddPair(QStringLiteral("C"), 3);
    // A new list sorts descending. Letter case is ignored: by character code "C" would come last,
    // not first.
    EXPECT_FALSE(list.SortdirectionAscending());
    list.Sort();
    EXPECT_EQ(list.StringItem(0), QStringLiteral("C"));
    EXPECT_EQ(list.StringItem(1), QStringLiteral("b"));
    EXPECT_EQ(list.StringItem(2), QStringLiteral("a"));
    EXPECT_EQ(list.ValueItem(2), 2);

    // Changing the direction sorts at once, without a call to Sort.
    list.SetSortdirectionAscending(true);
    EXPECT_EQ(list.StringItem(0), QStringLiteral("a"));
    EXPECT_EQ(list.StringItem(2), QStringLiteral("C"));
    // Setting the same direction again does not sort.
    list.SetStringItem(0, QStringLiteral("z"));
    list.SetSortdirectionAscending(true);
    EXPECT_EQ(list.StringItem(0), QStringLiteral("z"));
    // Replacing a text leaves the value of its pair alone, so "z" still carries the 2 of "a".
    EXPECT_EQ(list.ValueItem(0), 2);
    list.SetValueItem(0, 9);
    EXPECT_EQ(list.StringItem(0), QStringLiteral("z"));
    EXPECT_EQ(list.ValueItem(0), 9);

    EXPECT_THROW(list.StringItem(3), EArgumentOutOfRangeException);
    EXPECT_THROW(list.SetValueItem(-1, 0), EArgumentOutOfRangeException);
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
