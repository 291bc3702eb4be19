#include "CVxVariant.h"

#include "CVxMatrix4x4.h"
#include "CVxSettingsMap.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::string utf8TextOf(const CVxString& string)
{
    return bytesOf(string.toUtf8());
}

bool sameElements(const CVxMatrix4x4& a, const CVxMatrix4x4& b)
{
    return std::memcmp(a.constData(), b.constData(), 16 * sizeof(float)) == 0 && a.flags() == b.flags();
}

bool sameVector(const SVxVector4& a, const SVxVector4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool sameColor(const SVxColor& a, const SVxColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

CVxMatrix4x4 translation()
{
    CVxMatrix4x4 matrix;
    matrix.translate(1, 2, 3);
    return matrix;
}

int anchor;

const SVxRect kRect { 1, 2, 3, 4 };
const SVxVector4 kVector { 0.5f, -1.5f, 2.0f, 8.0f };
const SVxColor kColor { 0.25f, 0.5f, 0.75f, 1.0f };

// The types that no number, text or truth value comes from.
std::vector<CVxVariant> unconvertibleVariants()
{
    return { CVxVariant(), CVxVariant(static_cast<void*>(&anchor)), CVxVariant(translation()), CVxVariant(kRect),
        CVxVariant(kVector), CVxVariant(kColor) };
}

// One of each type, for the copy and move tests.
std::vector<CVxVariant> oneOfEachType()
{
    std::vector<CVxVariant> variants = unconvertibleVariants();
    for (const CVxVariant& v : { CVxVariant(true), CVxVariant(-3), CVxVariant(3u), CVxVariant(-4LL), CVxVariant(4ULL),
             CVxVariant(1.5f), CVxVariant(2.5), CVxVariant(CVxString("text")), CVxVariant(CVxByteArray("bytes")) })
        variants.push_back(v);
    return variants;
}

// Everything a reader can get out of a variant, for comparing two of them.
void expectSameContents(const CVxVariant& actual, const CVxVariant& expected)
{
    EXPECT_EQ(actual.type(), expected.type());
    EXPECT_EQ(actual.toBool(), expected.toBool());
    EXPECT_EQ(actual.toLongLong(), expected.toLongLong());
    EXPECT_EQ(actual.toULongLong(), expected.toULongLong());
    EXPECT_EQ(actual.toDouble(), expected.toDouble());
    EXPECT_EQ(utf8TextOf(actual.toString()), utf8TextOf(expected.toString()));
    EXPECT_EQ(bytesOf(actual.toByteArray()), bytesOf(expected.toByteArray()));
    EXPECT_EQ(actual.toPointer(), expected.toPointer());
    EXPECT_TRUE(sameElements(actual.toMatrix4x4(), expected.toMatrix4x4()));
    EXPECT_TRUE(sameVector(actual.toVector4(), expected.toVector4()));
    EXPECT_TRUE(sameColor(actual.toColor(), expected.toColor()));
}

template <class T> struct Conversion {
    CVxVariant source;
    T expected;
    bool ok;
};

// ok starts opposite to the expectation, so a conversion that forgets to set it shows.
template <class T>
void expectConversions(T (CVxVariant::*convert)(bool*) const, const std::vector<Conversion<T>>& cases)
{
    for (size_t row = 0; row < cases.size(); ++row) {
        const Conversion<T>& c = cases[row];
        bool ok = !c.ok;
        EXPECT_EQ((c.source.*convert)(&ok), c.expected) << "row " << row;
        EXPECT_EQ(ok, c.ok) << "row " << row;
        EXPECT_EQ((c.source.*convert)(nullptr), c.expected) << "row " << row;
    }
}

// --- Types and construction ----------------------------------------------------------------------

static_assert(!std::is_constructible_v<CVxVariant, const char*>, "a text literal must not become a Bool");

TEST(CVxVariant, EachConstructorGivesItsTypeCode)
{
    struct Case {
        CVxVariant variant;
        int code;
    };
    const Case cases[] = {
        { CVxVariant(), -1 },
        { CVxVariant(false), 0 },
        { CVxVariant(7), 1 },
        { CVxVariant(short(7)), 1 },
        { CVxVariant('a'), 1 },
        { CVxVariant(7u), 2 },
        { CVxVariant(7LL), 3 },
        { CVxVariant(std::int64_t(7)), 3 },
        { CVxVariant(7ULL), 4 },
        { CVxVariant(std::size_t(7)), 4 },
        { CVxVariant(7.0f), 5 },
        { CVxVariant(7.0), 6 },
        { CVxVariant(static_cast<void*>(nullptr)), 7 },
        { CVxVariant(CVxString()), 8 },
        { CVxVariant(CVxLatin1String("latin")), 8 },
        { CVxVariant(CVxByteArray()), 9 },
        { CVxVariant(CVxMatrix4x4()), 10 },
        { CVxVariant(kRect), 11 },
        { CVxVariant(kVector), 12 },
        { CVxVariant(kColor), 13 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(int(c.variant.type()), c.code);
        EXPECT_EQ(c.variant.isValid(), c.code != -1) << c.code;
    }
    EXPECT_EQ(int(CVxVariant::Color), 13);
    EXPECT_EQ(int(CVxVariant::Invalid), -1);
}

// --- Truth values --------------------------------------------------------------------------------

TEST(CVxVariant, ToBool)
{
    struct Case {
        CVxVariant source;
        bool expected;
    };
    const Case cases[] = {
        { CVxVariant(true), true },
        { CVxVariant(false), false },
        { CVxVariant(0), false },
        { CVxVariant(-1), true },
        { CVxVariant(0u), false },
        { CVxVariant(1LL << 32), true }, // zero low bits, but not zero
        { CVxVariant(0ULL), false },
        { CVxVariant(0.0f), false },
        { CVxVariant(-0.0f), false },
        { CVxVariant(0.25f), true },
        { CVxVariant(std::nanf("")), true },
        { CVxVariant(0.0), false },
        { CVxVariant(1e-300), true },
        { CVxVariant(std::nan("")), true },
        { CVxVariant(CVxString("FALSE")), false },
        { CVxVariant(CVxString("False")), false },
        { CVxVariant(CVxString("0")), false },
        { CVxVariant(CVxString("")), false },
        { CVxVariant(CVxString()), false },
        { CVxVariant(CVxString(" 0")), true },
        { CVxVariant(CVxString("0 ")), true },
        { CVxVariant(CVxString("00")), true },
        { CVxVariant(CVxString("off")), true },
        { CVxVariant(CVxString("no")), true },
        { CVxVariant(CVxString("falsey")), true },
        { CVxVariant(CVxString("true")), true },
        { CVxVariant(CVxByteArray("FALSE")), false },
        { CVxVariant(CVxByteArray("0")), false },
        { CVxVariant(CVxByteArray("")), false },
        { CVxVariant(CVxByteArray()), false },
        { CVxVariant(CVxByteArray(" 0")), true },
        { CVxVariant(CVxByteArray("off")), true },
        { CVxVariant(CVxByteArray("1")), true },
    };
    for (size_t row = 0; row < std::size(cases); ++row)
        EXPECT_EQ(cases[row].source.toBool(), cases[row].expected) << "row " << row;
}

// --- Integers ------------------------------------------------------------------------------------

TEST(CVxVariant, ToInt)
{
    expectConversions<int>(&CVxVariant::toInt,
        {
            { CVxVariant(true), 1, true },
            { CVxVariant(false), 0, true },
            { CVxVariant(-7), -7, true },
            { CVxVariant(4294967295u), -1, true },
            { CVxVariant(0x100000005LL), 5, true },
            { CVxVariant(-1LL), -1, true },
            { CVxVariant(0xFFFFFFFF80000000ULL), INT_MIN, true },
            { CVxVariant(2.5), 3, true },
            { CVxVariant(-2.5), -2, true },
            { CVxVariant(-2.6), -3, true },
            { CVxVariant(2.5f), 3, true },
            { CVxVariant(-2.5f), -2, true },
            // Rounded in float: 0.49999997f + 0.5f is 1.0f, while the same sum in double stays below 1.
            { CVxVariant(0.49999997f), 1, true },
            { CVxVariant(double(0.49999997f)), 0, true },
            // floor(x + 0.5), not the nearest integer: the sum rounds up to 1.
            { CVxVariant(0.49999999999999994), 1, true },
            { CVxVariant(CVxString(" 12 ")), 12, true },
            { CVxVariant(CVxString("12x")), 0, false },
            { CVxVariant(CVxString("-2147483648")), INT_MIN, true },
            { CVxVariant(CVxString("2147483648")), 0, false },
            { CVxVariant(CVxString("0x10")), 0, false },
            { CVxVariant(CVxString("2.5")), 0, false },
            { CVxVariant(CVxString("")), 0, false },
            { CVxVariant(CVxByteArray("42")), 42, true },
            { CVxVariant(CVxByteArray("4x")), 0, false },
            { CVxVariant(CVxByteArray("7\0 9", 4)), 7, true },
        });
}

TEST(CVxVariant, ToUIntKeepsTheLowBits)
{
    expectConversions<unsigned int>(&CVxVariant::toUInt,
        {
            { CVxVariant(true), 1u, true },
            { CVxVariant(-1), 4294967295u, true },
            { CVxVariant(-2), 4294967294u, true },
            { CVxVariant(0x1FFFFFFFFLL), 4294967295u, true },
            { CVxVariant((1ULL << 32) + 3), 3u, true },
            { CVxVariant(2.5), 3u, true },
            { CVxVariant(2.5f), 3u, true },
            { CVxVariant(-1.0), 4294967295u, true },
            { CVxVariant(4294967303.0), 7u, true },
            { CVxVariant(CVxString("4294967295")), 4294967295u, true },
            { CVxVariant(CVxString("4294967296")), 0u, false },
            { CVxVariant(CVxString("-1")), 0u, false },
            { CVxVariant(CVxByteArray(" 17 ")), 17u, true },
        });
}

TEST(CVxVariant, ToLongLongExtendsBySignedness)
{
    expectConversions<long long>(&CVxVariant::toLongLong,
        {
            { CVxVariant(true), 1, true },
            { CVxVariant(-1), -1, true },
            { CVxVariant(4294967295u), 4294967295LL, true },
            { CVxVariant(LLONG_MIN), LLONG_MIN, true },
            { CVxVariant(ULLONG_MAX), -1, true },
            { CVxVariant(2.5f), 3, true },
            { CVxVariant(-2.5), -2, true },
            { CVxVariant(-4294967296.5), -4294967296LL, true },
            { CVxVariant(CVxString("9223372036854775807")), LLONG_MAX, true },
            { CVxVariant(CVxString("9223372036854775808")), 0, false },
            { CVxVariant(CVxByteArray("-5")), -5, true },
        });
}

TEST(CVxVariant, ToULongLong)
{
    expectConversions<unsigned long long>(&CVxVariant::toULongLong,
        {
            { CVxVariant(true), 1ULL, true },
            { CVxVariant(-1), ULLONG_MAX, true },
            { CVxVariant(4294967295u), 4294967295ULL, true },
            { CVxVariant(-2LL), ULLONG_MAX - 1, true },
            { CVxVariant(ULLONG_MAX), ULLONG_MAX, true },
            { CVxVariant(2.5f), 3ULL, true },
            { CVxVariant(9223372036854774784.0), 9223372036854774784ULL, true },
            // From 2^63 up the value passes the signed conversion less 2^63.
            { CVxVariant(9223372036854775808.0), 9223372036854775808ULL, true },
            { CVxVariant(18446744073709549568.0), 18446744073709549568ULL, true },
            { CVxVariant(18446742974197923840.0f), 18446742974197923840ULL, true },
            { CVxVariant(CVxString("18446744073709551615")), ULLONG_MAX, true },
            { CVxVariant(CVxString("-1")), 0ULL, false },
            { CVxVariant(CVxByteArray("18446744073709551616")), 0ULL, false },
        });
}

// The range is not checked, but values outside it must not reach the undefined conversions.
TEST(CVxVariant, FloatingValuesOutsideTheRangeGiveTheIndefiniteInteger)
{
    const double values[] = { std::nan(""), 1e300, -1e300, HUGE_VAL, -HUGE_VAL, 9.3e18, -9.3e18 };
    for (double value : values) {
        bool ok = false;
        EXPECT_EQ(CVxVariant(value).toLongLong(&ok), LLONG_MIN) << value;
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(CVxVariant(std::nanf("")).toInt(), 0);
    EXPECT_EQ(CVxVariant(1e300).toUInt(), 0u);
    EXPECT_EQ(CVxVariant(-1e300).toULongLong(), 1ULL << 63);
}

// --- Floating point ------------------------------------------------------------------------------

TEST(CVxVariant, ToFloat)
{
    expectConversions<float>(&CVxVariant::toFloat,
        {
            { CVxVariant(true), 1.0f, true },
            { CVxVariant(16777217), 16777216.0f, true },
            { CVxVariant(4294967295u), 4294967296.0f, true },
            { CVxVariant(-3LL), -3.0f, true },
            { CVxVariant(ULLONG_MAX), 18446744073709551616.0f, true },
            { CVxVariant(0.1f), 0.1f, true },
            { CVxVariant(0.1), 0.1f, true },
            { CVxVariant(CVxString("1.5")), 1.5f, true },
            { CVxVariant(CVxString("1e39")), 0.0f, false },
            { CVxVariant(CVxString("x")), 0.0f, false },
            { CVxVariant(CVxByteArray(" 2.25 ")), 2.25f, true },
        });
}

TEST(CVxVariant, ToDouble)
{
    expectConversions<double>(&CVxVariant::toDouble,
        {
            { CVxVariant(false), 0.0, true },
            { CVxVariant(-5), -5.0, true },
            { CVxVariant(4294967295u), 4294967295.0, true },
            { CVxVariant(-3LL), -3.0, true },
            { CVxVariant(ULLONG_MAX), 18446744073709551616.0, true },
            { CVxVariant(0.1f), double(0.1f), true },
            { CVxVariant(1.0 / 3), 1.0 / 3, true },
            { CVxVariant(CVxString("2.5")), 2.5, true },
            { CVxVariant(CVxString("abc")), 0.0, false },
            { CVxVariant(CVxByteArray("1e3")), 1000.0, true },
        });
}

TEST(CVxVariant, UnconvertibleTypesGiveZeroAndClearOk)
{
    for (const CVxVariant& variant : unconvertibleVariants()) {
        SCOPED_TRACE(int(variant.type()));
        EXPECT_FALSE(variant.toBool());
        expectConversions<int>(&CVxVariant::toInt, { { variant, 0, false } });
        expectConversions<unsigned int>(&CVxVariant::toUInt, { { variant, 0u, false } });
        expectConversions<long long>(&CVxVariant::toLongLong, { { variant, 0, false } });
        expectConversions<unsigned long long>(&CVxVariant::toULongLong, { { variant, 0ULL, false } });
        expectConversions<float>(&CVxVariant::toFloat, { { variant, 0.0f, false } });
        expectConversions<double>(&CVxVariant::toDouble, { { variant, 0.0, false } });
        EXPECT_TRUE(variant.toString().isNull());
        EXPECT_TRUE(variant.toByteArray().isNull());
    }
}

// --- Text ----------------------------------------------------------------------------------------

TEST(CVxVariant, NumbersAsText)
{
    struct Case {
        CVxVariant source;
        const char* text;
    };
    const Case cases[] = {
        { CVxVariant(true), "true" },
        { CVxVariant(false), "false" },
        { CVxVariant(-5), "-5" },
        { CVxVariant(4294967295u), "4294967295" },
        { CVxVariant(LLONG_MIN), "-9223372036854775808" },
        { CVxVariant(ULLONG_MAX), "18446744073709551615" },
        { CVxVariant(1.0 / 3), "0.333333" },
        { CVxVariant(123456789.0), "1.23457e+08" },
        { CVxVariant(1e-5), "1e-05" },
        { CVxVariant(-0.5), "-0.5" },
        // Widened to double first, but six digits hide the float's error.
        { CVxVariant(0.1f), "0.1" },
        { CVxVariant(1e7f), "1e+07" },
        { CVxVariant(CVxString("\xC3\xA9t\xC3\xA9")), "\xC3\xA9t\xC3\xA9" },
        { CVxVariant(CVxByteArray("\xC3\xA9t\xC3\xA9")), "\xC3\xA9t\xC3\xA9" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8TextOf(c.source.toString()), c.text);
        EXPECT_EQ(bytesOf(c.source.toByteArray()), c.text);
    }
}

TEST(CVxVariant, ByteArrayTextStopsAtTheFirstZeroByte)
{
    const CVxByteArray bytes("a\0b", 3);
    const CVxVariant variant(bytes);
    EXPECT_EQ(utf8TextOf(variant.toString()), "a");
    EXPECT_EQ(bytesOf(variant.toByteArray()), std::string("a\0b", 3));
    // Bytes that are not UTF-8 become replacement characters in the text only.
    const CVxVariant latin1(CVxByteArray("\xFF"));
    EXPECT_EQ(utf8TextOf(latin1.toString()), "\xEF\xBF\xBD");
    EXPECT_EQ(bytesOf(latin1.toByteArray()), "\xFF");
}

TEST(CVxVariant, TextsShareTheirBlocks)
{
    const CVxString string("shared text");
    const CVxByteArray bytes("shared bytes");
    const CVxVariant stringVariant(string);
    const CVxVariant bytesVariant(bytes);
    EXPECT_TRUE(stringVariant.toString().isSharedWith(string));
    EXPECT_TRUE(bytesVariant.toByteArray().isSharedWith(bytes));
    const CVxVariant copy(stringVariant);
    EXPECT_TRUE(copy.toString().isSharedWith(string));
    EXPECT_EQ(bytesOf(stringVariant.toByteArray()), "shared text");
    EXPECT_EQ(utf8TextOf(bytesVariant.toString()), "shared bytes");
}

// --- The owning types ----------------------------------------------------------------------------

TEST(CVxVariant, ToPointerOnlyFromAPointer)
{
    EXPECT_EQ(CVxVariant(static_cast<void*>(&anchor)).toPointer(), &anchor);
    EXPECT_EQ(CVxVariant(static_cast<void*>(nullptr)).toPointer(), nullptr);
    const long long address = static_cast<long long>(reinterpret_cast<std::intptr_t>(&anchor));
    for (const CVxVariant& other : { CVxVariant(address), CVxVariant(CVxString("p")), CVxVariant() })
        EXPECT_EQ(other.toPointer(), nullptr);
}

TEST(CVxVariant, ToMatrix4x4KeepsTheFlagsAndFallsBackToOneIdentity)
{
    // Identity elements with General flags: a copy that recomputed the flags would show.
    const CVxMatrix4x4 general(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    ASSERT_EQ(general.flags(), CVxMatrix4x4::General);
    EXPECT_TRUE(sameElements(CVxVariant(general).toMatrix4x4(), general));
    EXPECT_TRUE(sameElements(CVxVariant(translation()).toMatrix4x4(), translation()));

    const CVxMatrix4x4& identity = CVxVariant(1).toMatrix4x4();
    EXPECT_TRUE(sameElements(identity, CVxMatrix4x4()));
    for (const CVxVariant& other : { CVxVariant(), CVxVariant(kRect), CVxVariant(CVxString("m")) })
        EXPECT_EQ(&other.toMatrix4x4(), &identity);
}

TEST(CVxVariant, ToVector4AndToColor)
{
    EXPECT_TRUE(sameVector(CVxVariant(kVector).toVector4(), kVector));
    EXPECT_TRUE(sameVector(CVxVariant(kRect).toVector4(), SVxVector4 { 1.0f, 2.0f, 3.0f, 4.0f }));
    EXPECT_TRUE(sameVector(
        CVxVariant(SVxRect { -5, 0, INT_MAX, 7 }).toVector4(), SVxVector4 { -5.0f, 0.0f, 2147483648.0f, 7.0f }));
    EXPECT_TRUE(sameColor(CVxVariant(kColor).toColor(), kColor));
    for (const CVxVariant& other : { CVxVariant(kColor), CVxVariant(1.5f), CVxVariant() })
        EXPECT_TRUE(sameVector(other.toVector4(), SVxVector4()));
    for (const CVxVariant& other : { CVxVariant(kRect), CVxVariant(kVector), CVxVariant(1.5f) })
        EXPECT_TRUE(sameColor(other.toColor(), SVxColor()));
}

// --- Copy, move and assignment -------------------------------------------------------------------

// The sanitizer turns a shared heap object into a use after free or a double free here.
TEST(CVxVariant, CopiesOutliveTheirOriginal)
{
    for (const CVxVariant& sample : oneOfEachType()) {
        SCOPED_TRACE(int(sample.type()));
        auto original = std::make_unique<CVxVariant>(sample);
        const CVxVariant constructed(*original);
        CVxVariant assigned(CVxString("overwritten"));
        assigned = *original;
        if (original->type() == CVxVariant::Matrix4x4) {
            EXPECT_NE(&constructed.toMatrix4x4(), &original->toMatrix4x4());
            EXPECT_NE(&assigned.toMatrix4x4(), &original->toMatrix4x4());
        }
        original.reset();
        expectSameContents(constructed, sample);
        expectSameContents(assigned, sample);
    }
}

TEST(CVxVariant, MovingEmptiesOnlyAnOwningSource)
{
    for (const CVxVariant& sample : oneOfEachType()) {
        SCOPED_TRACE(int(sample.type()));
        CVxVariant source(sample);
        const CVxMatrix4x4* heldMatrix = &source.toMatrix4x4();
        const CVxVariant moved(std::move(source));
        expectSameContents(moved, sample);
        if (sample.type() == CVxVariant::Matrix4x4) {
            EXPECT_EQ(&moved.toMatrix4x4(), heldMatrix);
        }
        const bool owning = sample.type() >= CVxVariant::String;
        expectSameContents(source, owning ? CVxVariant() : sample);
    }
}

TEST(CVxVariant, MovedStringKeepsItsBlock)
{
    const CVxString string("moved");
    CVxVariant source(string);
    const CVxVariant moved(std::move(source));
    EXPECT_FALSE(source.isValid());
    EXPECT_TRUE(moved.toString().isSharedWith(string));
}

TEST(CVxVariant, SelfAssignmentKeepsTheValue)
{
    for (const CVxVariant& sample : oneOfEachType()) {
        SCOPED_TRACE(int(sample.type()));
        CVxVariant variant(sample);
        const CVxVariant& alias = variant;
        variant = alias;
        expectSameContents(variant, sample);
    }
}

TEST(CVxVariant, AssignmentAndClearReplaceTheType)
{
    CVxVariant variant(translation());
    variant = CVxVariant(CVxString("7"));
    EXPECT_EQ(variant.type(), CVxVariant::String);
    EXPECT_EQ(variant.toInt(), 7);
    variant = CVxVariant(kColor);
    EXPECT_TRUE(sameColor(variant.toColor(), kColor));
    variant = CVxVariant();
    EXPECT_FALSE(variant.isValid());

    variant = CVxVariant(CVxByteArray("x"));
    variant.clear();
    expectSameContents(variant, CVxVariant());
    variant.clear();
    EXPECT_EQ(variant.type(), CVxVariant::Invalid);
}

// --- Settings maps -------------------------------------------------------------------------------

TEST(CVxVariant, SettingsMapFindsKeysThroughAnyBlock)
{
    static const char16_t rawKey[] = u"video-encoder-name";
    CVxSettingsMap settings;
    settings.insert({ CVxString("video-encoder-name"), CVxVariant(CVxString("gif")) });
    settings.insert({ CVxString("video-bitrate-grade"), CVxVariant(2) });

    const CVxString raw = CVxString::fromRawData(reinterpret_cast<const CVxChar*>(rawKey), 18);
    const CVxString slice = CVxString("[video-bitrate-grade]").mid(1, 19);
    EXPECT_EQ(utf8TextOf(settings.at(raw).toString()), "gif");
    EXPECT_EQ(settings.at(slice).toInt(), 2);
    // Present keys keep their value.
    EXPECT_FALSE(settings.insert({ slice, CVxVariant(0) }).second);
    EXPECT_EQ(settings.at(CVxString("video-bitrate-grade")).toInt(), 2);
    EXPECT_EQ(settings.count(CVxString("Video-bitrate-grade")), 0u);
}

TEST(CVxVariant, SettingsMapCopiesAreIndependent)
{
    CVxSettingsMap settings;
    settings[CVxString("fps-num")] = CVxVariant(30000);
    settings[CVxString("scene-bounding")] = CVxVariant(kVector);
    settings[CVxString("matrix")] = CVxVariant(translation());

    const CVxSettingsMap copy = settings;
    settings[CVxString("fps-num")] = CVxVariant(CVxString("25"));
    settings.clear();

    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.at(CVxString("fps-num")).toInt(), 30000);
    EXPECT_TRUE(sameVector(copy.at(CVxString("scene-bounding")).toVector4(), kVector));
    EXPECT_TRUE(sameElements(copy.at(CVxString("matrix")).toMatrix4x4(), translation()));
}

} // namespace
