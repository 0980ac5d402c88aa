/*
 * Checks the binary value format that TWriter produces and TReader consumes: one kind byte, then a
 * payload whose layout depends on the kind. Fixed hex bytes pin the format from both sides, so a
 * writer and reader that erred alike would still fail. Written runs a writer over a memory buffer
 * and hands back the bytes, and ReadFrom runs a reader over given bytes. Both default to a 16-byte
 * buffer, so that even short sequences cross its edge. Later tests cover failing input, lists, the
 * stream position after a reader ends, and large data.
 */
#include "Pmx/filer.h"

#include "support/testutil.h"

#include <QBuffer>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {
// Literals are decoded as UTF-8, so umlauts and symbols in the cases become the intended
// characters.
QString S(const char *s) { return QString::fromUtf8(s); }

// Returns what the callback wrote. The default buffer of 16 bytes is small enough that a few
// values in a row have to be flushed in between.
QByteArray Written(const std::function<void(TWriter &)> &write, int bufferSize = 16) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the bytes are returned. Nothing here calls
        // FlushBuffer, so the tests rely on the destructor to pass on what is still buffered.
        TWriter w(buffer, bufferSize);
        write(w);
    }
    return bytes;
}

// Reads from the given bytes through the reader's smallest buffer, so that
// longer values cross buffer boundaries.
template <class F> auto ReadFrom(const QByteArray &bytes, F read, int bufferSize = 16) {
    // QBuffer takes a pointer to a non-const array, hence the copy. It has to outlive the reader,
    // and the result is returned by value because reader and buffer end here.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer, bufferSize);
    return read(r);
}
} // namespace

// The smallest signed size that holds the value is chosen, low byte first. 127 fits one byte, but
// 128 needs two, since 80 alone would read as -128. 40000 is above 32767, so it takes four bytes:
// 9C40 hex becomes 40 9C 00 00.
TEST(Filer, IntegerBytes) {
    const struct {
        qint64 value;
        const char *hex;
    } cases[] = {{0, "02 00"},         {127, "02 7F"},        {128, "03 80 00"},      {255, "03 FF 00"},
                 {-129, "03 7F FF"},   {40000, "04 40 9C 00 00"}, {-1, "02 FF"},     {-128, "02 80"},
                 {-32769, "04 FF 7F FF FF"}, {70000, "04 70 11 01 00"},
                 {Q_INT64_C(4294967296), "13 00 00 00 00 01 00 00 00"}};
    for (const auto &c : cases) {
        EXPECT_EQ(Written([&](TWriter &w) { w.WriteInteger(c.value); }), Hex(c.hex)) << c.value;
        EXPECT_EQ(ReadFrom(Hex(c.hex), [](TReader &r) { return r.ReadInt64(); }), c.value);
        // Values within 32 bits must give the same bytes when passed as qint32, and ReadInteger
        // must accept them. 4294967296 is left out because ReadInteger rejects the eight-byte
        // kind.
        if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
            EXPECT_EQ(Written([&](TWriter &w) { w.WriteInteger(static_cast<qint32>(c.value)); }), Hex(c.hex));
            EXPECT_EQ(ReadFrom(Hex(c.hex), [](TReader &r) { return r.ReadInteger(); }), c.value);
        }
    }
}

// ASCII text takes kind 06 with a one-byte length, or 0C with a four-byte length when too long for
// that: 300 is 12C hex, stored as 2C 01 00 00. Other text takes the shorter of UTF-8 (14, length
// in bytes) and UTF-16 (12, length in 16-bit units). "Höhe" is 5 bytes against 8, so UTF-8; "€" is
// 3 against 2, so UTF-16; "αβ" is 4 in both, and the tie goes to UTF-16. Empty text is kind 12
// with length 0.
TEST(Filer, StringBytes) {
    const QString s300(300, QLatin1Char('x'));
    const struct {
        QString value;
        QByteArray bytes;
    } cases[] = {{QString(), Hex("12 00 00 00 00")},
                 {S("abc"), Hex("06 03 61 62 63")},
                 {S("DrawItem"), Hex("06 08 44 72 61 77 49 74 65 6D")},
                 {S("Höhe"), Hex("14 05 00 00 00 48 C3 B6 68 65")},
                 {S("αβ"), Hex("12 02 00 00 00 B1 03 B2 03")},
                 {s300, Hex("0C 2C 01 00 00") + QByteArray(300, 'x')},
                 {S("€"), Hex("12 01 00 00 00 AC 20")},
                 {S("a😀"), Hex("14 05 00 00 00 61 F0 9F 98 80")}};
    for (const auto &c : cases) {
        EXPECT_EQ(Written([&](TWriter &w) { w.WriteString(c.value); }), c.bytes) << c.value.toStdString();
        EXPECT_EQ(ReadFrom(c.bytes, [](TReader &r) { return r.ReadString(); }), c.value);
    }
    // A lone surrogate stays UTF-16 so that it reads back unchanged.
    const QString lone = S("abc") + QChar(0xD800);
    EXPECT_EQ(Written([&](TWriter &w) { w.WriteString(lone); }).at(0), char(0x12));
    EXPECT_EQ(ReadFrom(Written([&](TWriter &w) { w.WriteString(lone); }), [](TReader &r) { return r.ReadString(); }),
              lone);
    // 8-bit kinds decode as Windows-1252.
    EXPECT_EQ(ReadFrom(Hex("06 03 C4 80 E9"), [](TReader &r) { return r.ReadString(); }), S("Ä€é"));
}

// Floats are stored as 80-bit extended: eight significand bytes, low byte first, then two bytes of
// sign and exponent with a bias of 16383. For 21 = 1.3125 * 2^4 the exponent is 16383 + 4 = 4003
// hex, and the top significand byte is 80 hex * 1.3125 = A8.
TEST(Filer, FloatBytes) {
    const struct {
        double value;
        const char *hex;
    } cases[] = {{1.0, "05 00 00 00 00 00 00 00 80 FF 3F"},  {0.5, "05 00 00 00 00 00 00 00 80 FE 3F"},
                 {21.0, "05 00 00 00 00 00 00 00 A8 03 40"}, {-1.5, "05 00 00 00 00 00 00 00 C0 FF BF"},
                 {0.0, "05 00 00 00 00 00 00 00 00 00 00"}};
    for (const auto &c : cases) {
        EXPECT_EQ(Written([&](TWriter &w) { w.WriteFloat(c.value); }), Hex(c.hex)) << c.value;
        EXPECT_EQ(ReadFrom(Hex(c.hex), [](TReader &r) { return r.ReadFloat(); }), c.value);
    }
}

TEST(Filer, ExtendedConversion) {
    // The fixed seed makes a failure repeatable. Random 64-bit patterns cover all exponents and
    // both signs, and also produce NaNs.
    std::mt19937_64 rng(42);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(rng());
        const double back = ExtendedToDouble(DoubleToExtended(d));
        // A NaN never equals itself, so it is only tested for being one. Everything else is
        // compared by bits, which also tells -0.0 from 0.0.
        if (std::isnan(d)) EXPECT_TRUE(std::isnan(back));
        else ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d)) << d;
    }
    // Values that random patterns hardly ever hit. The smallest subnormal matters because it
    // becomes a normal number in the wider exponent range and must turn subnormal again on the way
    // back.
    for (double d : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(), -0.0})
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(DoubleToExtended(d))), std::bit_cast<std::uint64_t>(d));

    // Builds an extended value from its parts in stored byte order, to reach values that no double
    // converts to.
    auto ext = [](std::uint64_t significand, unsigned exponent) {
        TExtended80 e{};
        for (int i = 0; i < 8; ++i) e[i] = std::uint8_t(significand >> (8 * i));
        e[8] = std::uint8_t(exponent);
        e[9] = std::uint8_t(exponent >> 8);
        return e;
    };
    // The extended format stores the leading 1 explicitly in bit 63. A double keeps 52 bits below
    // it, so bits 0 to 10 are rounded away and bit 10 alone is exactly half a unit.
    const std::uint64_t one = std::uint64_t(1) << 63;
    // 1 + 2^-53 is a tie: rounds to the even 1; 1 + 3*2^-54 rounds up.
    EXPECT_EQ(ExtendedToDouble(ext(one | (std::uint64_t(1) << 10), 16383)), 1.0);
    EXPECT_EQ(ExtendedToDouble(ext(one | (std::uint64_t(3) << 9), 16383)), 1.0 + std::ldexp(1.0, -52));
    // Just above the tie rounds up.
    EXPECT_EQ(ExtendedToDouble(ext(one | (std::uint64_t(1) << 10) | 1, 16383)), 1.0 + std::ldexp(1.0, -52));
    // Overflow beyond the double range gives infinity; underflow gives 0 or the smallest subnormal.
    EXPECT_TRUE(std::isinf(ExtendedToDouble(ext(one, 16383 + 2000))));
    // 2^-1100 is far below half of the smallest subnormal, 2^-1074, so it rounds to 0.
    EXPECT_EQ(ExtendedToDouble(ext(one, 16383 - 1100)), 0.0);
    // One bit above 2^-1075, the halfway point, is enough to round up. The lowest bit must
    // therefore still count after a long shift.
    EXPECT_EQ(ExtendedToDouble(ext(one | 1, 16383 - 1075)), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(ExtendedToDouble(ext(one, 16383 - 1075)), 0.0); // exactly half the smallest: ties to even
    // The only set fraction bit is one that narrowing drops. Without a check of the full
    // significand the result would be infinity instead of NaN.
    EXPECT_TRUE(std::isnan(ExtendedToDouble(ext(one | 1, 0x7FFF))));
}

TEST(Filer, OtherKinds) {
    // The kind byte is the whole value for a boolean: 09 is true, 08 is false.
    EXPECT_EQ(Written([](TWriter &w) { w.WriteBoolean(true); w.WriteBoolean(false); }), Hex("09 08"));
    // A date is kind 11 followed by an eight-byte double, low byte first.
    EXPECT_EQ(Written([](TWriter &w) { w.WriteDate(1.5); }), Hex("11 00 00 00 00 00 00 F8 3F"));
    EXPECT_EQ(ReadFrom(Hex("11 00 00 00 00 00 00 F8 3F"), [](TReader &r) { return r.ReadDate(); }), 1.5);
    // ReadFloat also takes integer kinds, here one byte and below eight bytes, and the plain
    // double of kind 15. ReadDate takes integers too: 10 27 is 2710 hex, 10000.
    EXPECT_EQ(ReadFrom(Hex("02 05"), [](TReader &r) { return r.ReadFloat(); }), 5.0);
    EXPECT_EQ(ReadFrom(Hex("15 00 00 00 00 00 00 F8 3F"), [](TReader &r) { return r.ReadFloat(); }), 1.5);
    EXPECT_EQ(ReadFrom(Hex("13 00 00 00 00 01 00 00 00"), [](TReader &r) { return r.ReadFloat(); }), 4294967296.0);
    EXPECT_EQ(ReadFrom(Hex("03 10 27"), [](TReader &r) { return r.ReadDate(); }), 10000.0);
}

TEST(Filer, WrongKindsAndTruncation) {
    // The two messages keep apart a value of the wrong kind and data that ends too early.
    const QString invalid = S("Ungültiger Eigenschaftswert");
    const QString readError = S("Stream-Lesefehler");
    EXPECT_THROW_MSG(ReadFrom(Hex("02 01"), [](TReader &r) { return r.ReadBoolean(); }), EReadError, invalid);
    EXPECT_THROW_MSG(ReadFrom(Hex("05 00 00 00 00 00 00 00 80 FF 3F"), [](TReader &r) { return r.ReadInteger(); }),
                     EReadError, invalid);
    // ReadInteger refuses the eight-byte kind rather than cutting the value: the low 32 bits of
    // 4294967296 are 0.
    EXPECT_THROW_MSG(ReadFrom(Hex("13 00 00 00 00 01 00 00 00"), [](TReader &r) { return r.ReadInteger(); }),
                     EReadError, invalid);
    EXPECT_THROW_MSG(ReadFrom(Hex("09"), [](TReader &r) { return r.ReadString(); }), EReadError, invalid);
    // A length and a letter follow just as in kind 06, but the kind byte alone decides.
    EXPECT_THROW_MSG(ReadFrom(Hex("07 01 41"), [](TReader &r) { return r.ReadString(); }), EReadError, invalid);
    EXPECT_THROW_MSG(ReadFrom(Hex("0F"), [](TReader &r) { return r.ReadFloat(); }), EReadError, invalid);
    // Truncated values and length fields beyond the data.
    EXPECT_THROW_MSG(ReadFrom(QByteArray(), [](TReader &r) { return r.ReadInteger(); }), EReadError, readError);
    // The kind promises four bytes and only two follow.
    EXPECT_THROW_MSG(ReadFrom(Hex("04 01 02"), [](TReader &r) { return r.ReadInteger(); }), EReadError, readError);
    EXPECT_THROW_MSG(ReadFrom(Hex("05 00 00 00"), [](TReader &r) { return r.ReadFloat(); }), EReadError, readError);
    EXPECT_THROW_MSG(ReadFrom(Hex("06 05 61"), [](TReader &r) { return r.ReadString(); }), EReadError, readError);
    // The length has all bits set, which is -1 if taken as signed and nearly 4 GB if not. Either
    // way the result must be a read error.
    EXPECT_THROW_MSG(ReadFrom(Hex("0C FF FF FF FF 61"), [](TReader &r) { return r.ReadString(); }), EReadError,
                     readError);
    // 7FFFFFFF units are twice as many bytes, which no longer fits a signed 32-bit count, while
    // only one unit follows.
    EXPECT_THROW_MSG(ReadFrom(Hex("12 FF FF FF 7F 61 00"), [](TReader &r) { return r.ReadString(); }), EReadError,
                     readError);
    EXPECT_THROW_MSG(ReadFrom(Hex("14 10 00 00 00 61"), [](TReader &r) { return r.ReadString(); }), EReadError,
                     readError);
    // Raw reads have no kind byte, but they fail in the same way when fewer bytes are left than
    // asked for.
    EXPECT_THROW_MSG(ReadFrom(Hex("61 62"), [](TReader &r) {
                         char b[3];
                         r.Read(b, 3);
                         return 0;
                     }),
                     EReadError, readError);
}

TEST(Filer, ListsAndCheckValue) {
    // EndOfList leaves the marker; CheckValue consumes it.
    ReadFrom(Hex("01 02 07 00 09"), [](TReader &r) {
        r.ReadListBegin();
        EXPECT_FALSE(r.EndOfList());
        EXPECT_EQ(r.ReadInteger(), 7);
        EXPECT_TRUE(r.EndOfList());
        // Asked twice, because looking for the end must not move the reader.
        EXPECT_TRUE(r.EndOfList());
        r.ReadListEnd();
        // The value behind the list reads correctly only if ReadListEnd took exactly the one
        // marker byte.
        EXPECT_TRUE(r.ReadBoolean());
        return 0;
    });
    // A mismatching CheckValue skips the whole value it met (a nested list too) before raising.
    ReadFrom(Hex("01 06 01 61 01 02 05 00 00 09"), [](TReader &r) {
        // ReadListEnd meets a list start here. It has to skip the text "a", the inner list holding
        // 5 and both end markers, so that the next byte is 09.
        EXPECT_THROW(r.ReadListEnd(), EReadError);
        EXPECT_TRUE(r.ReadBoolean());
        return 0;
    });
    ReadFrom(Hex("04 01 00 00 00 09"), [](TReader &r) {
        // The same holds for a mismatch in ReadBoolean: the kind byte and its four payload bytes
        // are skipped, and 09 comes next.
        EXPECT_THROW(r.ReadBoolean(), EReadError);
        EXPECT_TRUE(r.ReadBoolean());
        return 0;
    });
}

TEST(Filer, PositionsAndSequentialReaders) {
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(1);
        w.WriteString(S("zwei"));
        // The integer takes 2 bytes and the text 1 + 1 + 4, together 8. The position includes
        // bytes the writer still holds in its 16-byte buffer.
        EXPECT_EQ(w.Position(), 8);
        w.WriteFloat(3.0);
        // Raw bytes get neither kind nor length, so the reading side must know that there are 3.
        w.Write("raw", 3);
        w.WriteInteger(4);
    });
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    {
        // The buffer is larger than the whole stream, so the reader can fetch bytes beyond the two
        // values it returns. Its end must move the stream back over those.
        TReader r(buffer, 4096);
        EXPECT_EQ(r.ReadInteger(), 1);
        EXPECT_EQ(r.ReadString(), S("zwei"));
        EXPECT_EQ(r.Position(), 8);
    }
    EXPECT_EQ(buffer.pos(), 8); // a freed reader leaves the stream after its last value
    {
        // A second reader on the same stream continues at byte 8. It would start in the wrong
        // place if the first had left the stream where its buffering ended.
        TReader r(buffer, 4096);
        EXPECT_EQ(r.ReadFloat(), 3.0);
        char raw[3];
        r.Read(raw, 3);
        EXPECT_EQ(QByteArray(raw, 3), QByteArray("raw"));
        EXPECT_EQ(r.ReadInteger(), 4);
    }
    EXPECT_EQ(buffer.pos(), bytes.size());
}

TEST(Filer, LargeValuesAcrossSmallBuffers) {
    // The only character outside ASCII comes last, so the form can't be chosen from the start of
    // the text. UTF-8 needs 100002 bytes, UTF-16 200002.
    const QString big = QString(100000, QLatin1Char('a')) + S("ü");
    const QByteArray blob(70000, '\x5A');
    const QByteArray bytes = Written(
        [&](TWriter &w) {
            w.WriteString(big);
            w.Write(blob.constData(), blob.size());
            w.WriteString(QString(5000, QLatin1Char('b')));
            w.WriteString(QString(255, QLatin1Char('c'))); // a short text longer than the buffer
            w.WriteInteger(-5);
        },
        100);
    ReadFrom(
        bytes,
        [&](TReader &r) {
            EXPECT_EQ(r.ReadString(), big);
            // The contents may stay uninitialized because the read below fills every byte or
            // throws.
            QByteArray got(blob.size(), Qt::Uninitialized);
            r.Read(got.data(), got.size());
            EXPECT_EQ(got, blob);
            EXPECT_EQ(r.ReadString(), QString(5000, QLatin1Char('b')));
            EXPECT_EQ(r.ReadString(), QString(255, QLatin1Char('c')));
            EXPECT_EQ(r.ReadInteger(), -5);
            return 0;
        },
        100);
}

// A writer's buffer starts small and grows up to its size: the stream gets
// nothing before the buffer is full, and the same bytes whatever its size.
TEST(Filer, WriterBufferGrowsUpToItsSize) {
    // Gives the same sequence on each call, about 221,000 bytes. It mixes integers of three sizes,
    // short and long texts, and six raw blocks of 9000 bytes, which exceed the smallest buffer
    // tested.
    const auto write = [](TWriter &w) {
        for (int i = 0; i < 3000; ++i) {
            w.WriteInteger(i * 1000);
            w.WriteString(i % 7 ? S("Zeile") : S("Größe ") + QString(300, QLatin1Char('x')));
            if (i % 500 == 0) w.Write(QByteArray(9000, char(i)).constData(), 9000);
        }
    };
    const QByteArray expected = Written(write, 512);
    // The first two sizes are smaller than the output and must pass data on along the way; the
    // last holds all of it.
    for (const int size : {4096, 100000, 4000000}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Written is not used here, since the stream has to be looked at while the writer still
        // exists.
        TWriter w(buffer, size);
        write(w);
        // Held until the buffer is full, and no more than it holds.
        EXPECT_LE(expected.size() - bytes.size(), size) << size;
        // With room for the whole output, nothing may reach the stream before the explicit flush.
        if (size > expected.size()) { EXPECT_TRUE(bytes.isEmpty()) << size; }
        w.FlushBuffer();
        EXPECT_EQ(bytes, expected) << size;
    }
}

// Guards against repeated short texts sharing storage: each read must give the stored text, even
// after a caller has changed a string it got earlier.
TEST(Filer, RepeatedShortTextsStayIndependent) {
    const QByteArray bytes = Written([](TWriter &w) {
        for (int i = 0; i < 3; ++i) {
            w.WriteString(QStringLiteral("TPmxDIText"));
            w.WriteString(QStringLiteral("Höhe"));
        }
    });
    ReadFrom(bytes, [](TReader &r) {
        // One text is plain ASCII and the other UTF-8, so both forms are checked.
        QString first = r.ReadString();
        QString umlaut = r.ReadString();
        first[0] = QLatin1Char('X'); // a changed copy must not change later reads
        umlaut.append(QLatin1Char('!'));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(r.ReadString(), QStringLiteral("TPmxDIText"));
            EXPECT_EQ(r.ReadString(), QStringLiteral("Höhe"));
        }
        EXPECT_EQ(first, QStringLiteral("XPmxDIText"));
        // Without a given length, fromUtf16 runs up to the terminator, so a missing one would show
        // as extra characters.
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(first.utf16())), first); // null-terminated after detaching
        return 0;
    });
}
