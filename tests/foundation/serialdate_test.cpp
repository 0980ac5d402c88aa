/*
 * Pins down the serial date numbers, where whole days count from 30 December 1899 and the fraction
 * is the time of day, together with their German text forms. Most expected values are built with
 * EncodeDate and EncodeTime, so the first test, which checks those two against fixed numbers,
 * carries the others.
 */
#include "foundation/exceptions.h"
#include "foundation/serialdate.h"

#include "support/testutil.h"

TEST(SerialDate, EncodeDecode) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 1, 1), 45292);
    // 2023 is not a leap year, so the day is refused and not moved to 1 March.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    int y, m, d, h, n, s, ms;
    // The fraction 0.75 is 18 of 24 hours.
    DecodeDateTime(45292.75, y, m, d, h, n, s, ms);
    EXPECT_EQ(QList<int>({y, m, d, h, n, s, ms}), QList<int>({2024, 1, 1, 18, 0, 0, 0}));
    // Before the epoch the time of day still counts from midnight.
    DecodeDateTime(-1.25, y, m, d, h, n, s, ms);
    EXPECT_EQ(QList<int>({y, m, d, h}), QList<int>({1899, 12, 29, 6}));
    EXPECT_DOUBLE_EQ(ComposeDateTime(-1, 0.25), -1.25);
    // A time just below midnight rounds into the next day, not to 24:00.
    DecodeDateTime(45292.9999999999, y, m, d, h, n, s, ms);
    EXPECT_EQ(QList<int>({d, h, n}), QList<int>({2, 0, 0}));
    const QDateTime qdt(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_DOUBLE_EQ(QDateTimeToSerial(qdt), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
}

TEST(SerialDate, Format) {
    const double v = EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 3, 45);
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), v), QStringLiteral("05.03.2024 09:07:03"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("d.m.yy h:n"), v), QStringLiteral("5.3.24 9:7"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd, d. mmmm yyyy"), v), QStringLiteral("Dienstag, 5. März 2024"));
    // Right after hours, mm means minutes: 07 and not the month 03.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:mm"), v), QStringLiteral("09:07"));
    // The slash stands for the date separator, here a dot, and quoted text is copied as it is.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy/mm/dd 'Uhr' zzz"), v), QStringLiteral("2024.03.05 Uhr 045"));
}

TEST(SerialDate, GermanDates) {
    double v = 0;
    ASSERT_TRUE(TryStrToDateGerman(QStringLiteral("5.3.2024"), v));
    EXPECT_DOUBLE_EQ(v, EncodeDate(2024, 3, 5));
    // A year of two digits is taken as 2024.
    ASSERT_TRUE(TryStrToDateGerman(QStringLiteral("05.03.24"), v));
    EXPECT_DOUBLE_EQ(v, EncodeDate(2024, 3, 5));
    EXPECT_FALSE(TryStrToDateGerman(QStringLiteral("30.02.2024"), v));
    EXPECT_FALSE(TryStrToDateGerman(QStringLiteral("Montag"), v));
    // A fourth part makes the text invalid; it is not ignored.
    EXPECT_FALSE(TryStrToDateGerman(QStringLiteral("1.2.3.4"), v));
}
