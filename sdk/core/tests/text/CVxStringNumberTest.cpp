/*
 * Checks number formatting and parsing on CVxString, and parsing on CVxStringRef slices, with the
 * same kinds of edge values in both directions. Most tests are tables: formatting rows hold a
 * finished string beside its expected UTF-16 text, while parsing rows hold a text, a callable, and
 * the expected value and success flag. Two helpers walk those tables with non-fatal checks, so one
 * bad row does not hide the rest. The round-trip test joins both halves by formatting random
 * doubles and parsing them back. No test depends on state left by another.
 */
#include "CVxString.h"
#include "CVxStringRef.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace {

// The text is formatted while the initializer list is being built, so expectTexts only compares
// finished strings.
struct FormatCase {
    CVxString text;
    const char16_t* expected;
};

void expectTexts(const std::initializer_list<FormatCase>& cases)
{
    for (const FormatCase& c : cases)
        EXPECT_EQ(textOf(c.text), c.expected);
}

// Formatting

TEST(CVxStringNumber, IntegersInEveryBase)
{
    // A negative value in a base other than 10 is written as its 64-bit two's complement: -255 in
    // base 16 is 2^64 - 255, hence ffffffffffffff01. Base 10 keeps the minus sign. UINT_MAX stays
    // at eight digits because unsigned widening adds only zeros.
    expectTexts({
        { CVxString::number(255, 16), u"ff" },
        { CVxString::number(-255, 16), u"ffffffffffffff01" },
        { CVxString::number(-255), u"-255" },
        { CVxString::number(-1, 16), u"ffffffffffffffff" },
        { CVxString::number(INT_MIN), u"-2147483648" },
        { CVxString::number(LLONG_MIN), u"-9223372036854775808" },
        { CVxString::number(LLONG_MIN, 2), u"1000000000000000000000000000000000000000000000000000000000000000" },
        { CVxString::number(0), u"0" },
        { CVxString::number(35, 36), u"z" },
        { CVxString::number(5, 2), u"101" },
        { CVxString::number(UINT_MAX, 16), u"ffffffff" },
        { CVxString::number(ULLONG_MAX), u"18446744073709551615" },
        { CVxString::number(ULLONG_MAX, 36), u"3w5e11264sgsf" },
    });
}

TEST(CVxStringNumber, BasesOutsideTwoToThirtySixGiveWhatTheByteArrayGives)
{
    // No expected text is spelled out here; the byte array's result is the reference, both for
    // being null and for content. A change to how either class treats such bases must be made in
    // both.
    for (const int base : { 0, 1, 37, -10 }) {
        EXPECT_EQ(CVxString::number(7, base).isNull(), CVxByteArray::number(7LL, base).isNull()) << base;
        EXPECT_EQ(CVxString::number(7ULL, base).isNull(), CVxByteArray::number(7ULL, base).isNull()) << base;
        EXPECT_EQ(textOf(CVxString::number(-7, base)), textOf(CVxString::fromLatin1(CVxByteArray::number(-7LL, base))))
            << base;
    }
}

TEST(CVxStringNumber, SetNumWidensWithTheSignOfItsType)
{
    CVxString s = makeString(u"old");
    // setNum returns the string itself, which allows the chained calls below. The short is
    // sign-extended to 64 bits first, so -1 gives sixteen f digits rather than four.
    EXPECT_EQ(&s.setNum(short(-1), 16), &s);
    EXPECT_EQ(textOf(s), u"ffffffffffffffff");
    // The unsigned short widens with zeros and stays ffff. In base 8, the 64 set bits of -1 split
    // into one leading bit and 21 groups of three, so a 1 is followed by 21 sevens.
    expectTexts({
        { CVxString().setNum(static_cast<unsigned short>(65535), 16), u"ffff" },
        { CVxString().setNum(-42), u"-42" },
        { CVxString().setNum(3000000000u), u"3000000000" },
        { CVxString().setNum(-1LL, 8), u"1777777777777777777777" },
        { CVxString().setNum(10ULL, 2), u"1010" },
        { CVxString().setNum(0.1f), u"0.1" },
        { CVxString().setNum(2.5, 'f', 3), u"2.500" },
    });
}

TEST(CVxStringNumber, FloatingPointFormsAndPrecision)
{
    // A precision of -1 gives the same six significant digits as the default: 3.14159265 becomes
    // 3.14159. The sign of negative zero is kept, and infinities are spelled out whatever the
    // format.
    expectTexts({
        { CVxString::number(1.0, 'f', 2), u"1.00" },
        { CVxString::number(0.1, 'g', 17), u"0.10000000000000001" },
        { CVxString::number(1234.5, 'e', 2), u"1.23e+03" },
        { CVxString::number(1234.5, 'E', 2), u"1.23E+03" },
        { CVxString::number(0.00001), u"1e-05" },
        { CVxString::number(1e-5, 'G', 6), u"1E-05" },
        { CVxString::number(123456789.0), u"1.23457e+08" },
        { CVxString::number(3.14159265, 'g', -1), u"3.14159" },
        { CVxString::number(2.5, 'f', 0), u"2" }, // the runtime library rounds to even
        { CVxString::number(-0.0), u"-0" },
        { CVxString::number(HUGE_VAL), u"inf" },
        { CVxString::number(-HUGE_VAL, 'f', 2), u"-inf" },
    });
}

TEST(CVxStringNumber, LongFixedTextIsCutAt127Characters)
{
    char full[256];
    // The double nearest to 1e200 lies just below it and has 200 integer digits; the point and six
    // decimals make 207, well past the cut.
    ASSERT_EQ(std::snprintf(full, sizeof full, "%.6f", 1e200), 207);
    const CVxString text = CVxString::number(1e200, 'f', 6);
    // Fatal on a mismatch, because the checks below read units up to index 127.
    ASSERT_EQ(text.size(), 127);
    EXPECT_EQ(textOf(text), std::u16string(full, full + 127));
    // The cut text must still be followed by a terminating zero.
    EXPECT_EQ(text.utf16()[127], 0);
}

TEST(CVxStringNumber, RandomDoublesSurviveTheRoundTripAtPrecision17)
{
    // A fixed seed makes each run test the same values, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over the whole exponent range, subnormals included, which a
        // uniform distribution over values would hardly reach. Infinities and NaNs are skipped
        // below; a NaN would never compare equal to itself.
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x))
            continue;
        // Seventeen significant digits identify a double uniquely. 'g' writes up to 17 of them,
        // and 'e' writes one before the point plus 17 after it.
        for (char format : { 'g', 'e' }) {
            const CVxString text = CVxString::number(x, format, 17);
            bool ok = false;
            const double back = text.toDouble(&ok);
            ASSERT_TRUE(ok) << testing::PrintToString(textOf(text));
            ASSERT_EQ(back, x) << testing::PrintToString(textOf(text));
        }
    }
}

// Parsing

struct StringParseCase {
    // One long double column serves all the parsers. With a 64-bit significand it holds even
    // 18446744073709551615 exactly; where long double is narrower, neighbouring large integers can
    // compare equal.
    const char16_t* text;
    std::function<long double(const CVxString&, bool*)> parse;
    long double expected;
    bool ok;
};

void expectParses(const std::initializer_list<StringParseCase>& cases)
{
    for (const StringParseCase& c : cases) {
        const CVxString text = makeString(c.text);
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(textOf(text)));
        // Starts as the opposite of the expected flag, so a parser that never writes it fails the
        // row.
        bool ok = !c.ok;
        EXPECT_EQ(c.parse(text, &ok), c.expected);
        EXPECT_EQ(ok, c.ok);
        // Parsing must leave the source string unchanged.
        EXPECT_EQ(textOf(text), c.text);
    }
}

// These wrappers fix the base and give all parsers one signature, so that a table row can store
// any of them.
const auto toInt = [](const CVxString& s, bool* ok) { return s.toInt(ok); };
const auto toIntBase0 = [](const CVxString& s, bool* ok) { return s.toInt(ok, 0); };
const auto toLong = [](const CVxString& s, bool* ok) { return s.toLong(ok); };
const auto toShort = [](const CVxString& s, bool* ok) { return s.toShort(ok); };
const auto toUShort = [](const CVxString& s, bool* ok) { return s.toUShort(ok); };
const auto toUInt = [](const CVxString& s, bool* ok) { return s.toUInt(ok); };
const auto toULong = [](const CVxString& s, bool* ok) { return s.toULong(ok); };
const auto toLongLong = [](const CVxString& s, bool* ok) { return s.toLongLong(ok); };
const auto toULongLong16 = [](const CVxString& s, bool* ok) { return s.toULongLong(ok, 16); };
const auto toDouble = [](const CVxString& s, bool* ok) { return s.toDouble(ok); };
const auto toFloat = [](const CVxString& s, bool* ok) { return s.toFloat(ok); };

TEST(CVxStringParse, IntegersAndTheirRanges)
{
    // Failures give 0, not a clamped or wrapped value, and "-1" is refused by the unsigned
    // parsers. The toLong and toULong rows demand 32-bit limits whatever the platform's width of
    // long. Base 0 takes the base from the prefix, so 017 is 1 * 8 + 7 = 15. The literal with \xa0
    // is split because a hex escape would otherwise swallow the digits 42.
    expectParses({
        { u" 42 ", toInt, 42, true },
        { u"\t+7\n", toInt, 7, true },
        { u"\xa0"
          u"42\x85",
            toInt, 42, true },
        { u"42x", toInt, 0, false },
        { u"0x1F", toIntBase0, 31, true },
        { u"017", toIntBase0, 15, true },
        { u"0x1F", toInt, 0, false },
        { u"2147483648", toInt, 0, false },
        { u"-2147483648", toInt, INT_MIN, true },
        { u"2147483648", toLong, 0, false },
        { u"2147483648", toLongLong, 2147483648.0L, true },
        { u"9223372036854775808", toLongLong, 0, false },
        { u"-32768", toShort, -32768, true },
        { u"32768", toShort, 0, false },
        { u"65535", toUShort, 65535, true },
        { u"65536", toUShort, 0, false },
        { u"-1", toUShort, 0, false },
        { u"4294967295", toUInt, 4294967295.0L, true },
        { u"-1", toUInt, 0, false },
        { u"4294967296", toULong, 0, false },
        { u"ffffffffffffffff", toULongLong16, 18446744073709551615.0L, true },
        { u" -1", toULongLong16, 0, false },
    });
}

TEST(CVxStringParse, UnitsOutsideLatin1AreNoDigits)
{
    // U+0661 is a digit in Unicode but not to these parsers. U+0135 has the low byte of '5', so
    // narrowing would turn the third text into 15. U+2003 is not skipped as leading space, unlike
    // U+00A0.
    expectParses({
        { u"\x0661", toInt, 0, false },
        // U+0132 would read as '2' if it were cut to its low byte.
        { u"4\x0132", toInt, 0, false },
        { u"1\x0135", toDouble, 0, false },
        { u"\x2003"
          u"5",
            toInt, 0, false },
    });
}

TEST(CVxStringParse, FloatingPoint)
{
    // Overflow and underflow to zero both fail with 0. 1e39 fits a double but exceeds the float
    // maximum of about 3.4e38, so toFloat refuses it.
    expectParses({
        { u"1.5", toDouble, 1.5, true },
        { u"  -2.5e3 ", toDouble, -2500, true },
        { u"0x1p3", toDouble, 8, true },
        { u"1.5abc", toDouble, 0, false },
        { u"1e400", toDouble, 0, false },
        { u"1e-400", toDouble, 0, false },
        { u"   ", toDouble, 0, false },
        { u"1e39", toFloat, 0, false },
        { u"-3.5", toFloat, -3.5, true },
    });
    bool ok = false;
    // A spelled-out infinity succeeds, while a finite text that overflows fails, so an infinite
    // result alone cannot be taken as an error.
    EXPECT_TRUE(std::isinf(makeString(u"inf").toFloat(&ok)));
    EXPECT_TRUE(ok);
    // 1e-310 is below the smallest normal double but still representable as a subnormal, so it
    // counts as a success.
    EXPECT_GT(makeString(u"1e-310").toDouble(&ok), 0.0);
    EXPECT_TRUE(ok);
}

// Texts on both sides of the 64 bytes a parse keeps on the stack, whole strings and slices.
TEST(CVxStringParse, LongTextsParseAsShortOnes)
{
    // With "-42" appended, the lengths run 63, 64, 65, 66, 67 and 203; with "4x" they are one
    // less. Both sets therefore cross the boundary, whether or not a terminator takes up one of
    // the 64 bytes.
    for (const int spaces : { 60, 61, 62, 63, 64, 200 }) {
        SCOPED_TRACE(spaces);
        const CVxString number = CVxString(spaces, CVxChar(' ')) + makeString(u"-42");
        // The bad character comes last, so a parser that dropped the tail of a long text would
        // wrongly accept the 4.
        const CVxString junk = CVxString(spaces, CVxChar(' ')) + makeString(u"4x");
        const CVxStringRef slice(&number, 0, number.size());
        bool ok = false;
        EXPECT_EQ(number.toInt(&ok), -42);
        EXPECT_TRUE(ok);
        EXPECT_EQ(number.toDouble(&ok), -42.0);
        EXPECT_TRUE(ok);
        EXPECT_EQ(slice.toLongLong(&ok), -42);
        EXPECT_TRUE(ok);
        EXPECT_EQ(slice.toFloat(&ok), -42.0f);
        EXPECT_TRUE(ok);
        EXPECT_EQ(junk.toInt(&ok), 0);
        EXPECT_FALSE(ok);
        EXPECT_EQ(junk.toDouble(&ok), 0.0);
        EXPECT_FALSE(ok);
    }
}

TEST(CVxStringParse, EmptyAndNullFailEveryParser)
{
    for (const CVxString& text : { CVxString(), makeString(u"") }) {
        // The first element names its std::function type to fix the list's element type. The
        // others are braced so that they take no part in deduction; bare lambdas would each deduce
        // a different type.
        for (const auto& parse : { std::function<long double(const CVxString&, bool*)>(toInt), { toUInt }, { toShort },
                 { toUShort }, { toLongLong }, { toULongLong16 }, { toDouble }, { toFloat } }) {
            // Starts true, so each parser has to clear it.
            bool ok = true;
            EXPECT_EQ(parse(text, &ok), 0);
            EXPECT_FALSE(ok);
        }
    }
}

TEST(CVxStringParse, OkMayBeNull)
{
    // Without a flag, a failed parse shows only as zero, which looks the same as a parsed 0.
    EXPECT_EQ(makeString(u"12").toInt(), 12);
    EXPECT_EQ(makeString(u"x").toDouble(), 0.0);
}

TEST(CVxStringRefParse, SlicesParseOnlyTheirUnits)
{
    // The units around each slice would change the result if they were read: (2, 2) is "12", and
    // taking in the following 3 would give 0x123. The slice (1, 4) is "b123" and fails on its
    // first unit, while (5, 4) is " 4.5", whose leading space is skipped.
    const CVxString text = makeString(u"ab123 4.5|");
    bool ok = false;
    EXPECT_EQ(CVxStringRef(&text, 2, 3).toInt(&ok), 123);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CVxStringRef(&text, 2, 2).toUInt(&ok, 16), 0x12u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CVxStringRef(&text, 1, 4).toLongLong(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CVxStringRef(&text, 5, 4).toDouble(&ok), 4.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CVxStringRef(&text, 6, 3).toFloat(&ok), 4.5f);
    EXPECT_TRUE(ok);
    // A default-constructed reference fails with zero, just as a null string does.
    EXPECT_EQ(CVxStringRef().toInt(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CVxStringRef().toDouble(&ok), 0.0);
    EXPECT_FALSE(ok);
}

} // namespace
