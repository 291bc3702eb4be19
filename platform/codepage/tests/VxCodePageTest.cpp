/*
 * Checks both conversions through the public functions, comparing units or bytes, status and
 * length. The two converting helpers serve text that should succeed in full: they size the buffer
 * generously, expect Ok and trim to the reported length. Failures, short buffers and length
 * queries call the functions directly. Where the encoding matters, the thread's locale is set
 * first, since the converters follow it at each call.
 */
#include "VxCodePage.h"

#include "VxScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// No sequence used here gives more units than bytes: four UTF-8 bytes make two units. The extra
// unit keeps the capacity above zero for empty text, which with no capacity would answer
// BufferTooSmall instead of Ok.
std::u16string decoded(const std::string& bytes)
{
    std::u16string units(bytes.size() + 1, u'\0');
    const SVxCodePageResult result = VxLocal8BitToUtf16(
        bytes.data(), int(bytes.size()), reinterpret_cast<unsigned short*>(&units[0]), int(units.size()));
    EXPECT_EQ(result.status, EVxCodePageStatus::Ok);
    units.resize(std::size_t(result.length));
    return units;
}

std::string encoded(const std::u16string& units)
{
    // UTF-8 needs at most three bytes per unit, as a four-byte character takes two units, so four
    // leaves slack.
    std::string bytes(units.size() * 4 + 1, '\0');
    const SVxCodePageResult result = VxUtf16ToLocal8Bit(
        reinterpret_cast<const unsigned short*>(units.data()), int(units.size()), &bytes[0], int(bytes.size()));
    EXPECT_EQ(result.status, EVxCodePageStatus::Ok);
    bytes.resize(std::size_t(result.length));
    return bytes;
}

const unsigned short* unitsOf(const std::u16string& text)
{
    return reinterpret_cast<const unsigned short*>(text.data());
}

class CodePageUtf8 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(locale.isValid()); }
    // Built before SetUp and destroyed after the test body, so the whole test runs under it. If
    // the locale is missing, the assertion in SetUp keeps the body from running.
    VxScopedThreadLocale locale { "C.UTF-8" };
};

TEST_F(CodePageUtf8, ConvertsBothWays)
{
    struct Case {
        std::string bytes;
        std::u16string units;
    };
    const Case cases[] = {
        { "", u"" },
        { "abc", u"abc" },
        { std::string("a\0b", 3), std::u16string(u"a\0b", 3) },
        { "\xc3\xa9\xe2\x82\xac", u"\u00e9\u20ac" },
        { "\xf0\x9f\x98\x80", u"\U0001F600" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(decoded(c.bytes), c.units);
        EXPECT_EQ(encoded(c.units), c.bytes);
    }
}

TEST_F(CodePageUtf8, RejectsInvalidAndCutOffSequences)
{
    // In turn: a lead byte without its continuation, an encoded surrogate, an overlong zero and a
    // euro sign cut off after two bytes. Valid text before the bad sequence must not show in the
    // length.
    for (const char* bytes : { "a\xc3(", "\xed\xa0\x80", "\xc0\x80", "ab\xe2\x82" }) {
        unsigned short units[8];
        const SVxCodePageResult result = VxLocal8BitToUtf16(bytes, int(std::string(bytes).size()), units, 8);
        EXPECT_EQ(result.status, EVxCodePageStatus::Failed) << testing::PrintToString(std::string(bytes));
        EXPECT_EQ(result.length, 0);
    }
}

TEST_F(CodePageUtf8, UnpairedSurrogatesEncodeAsTheDefaultCharacter)
{
    // Only the lone surrogate is skipped, so the 'b' after it survives.
    EXPECT_EQ(encoded(std::u16string { u'a', char16_t(0xd83d), u'b' }), "a?b");
    EXPECT_EQ(encoded(std::u16string { char16_t(0xde00), u'b' }), "?b");
    // Two bytes are left at the surrogate, too few for a pair, so no unit past the end is looked
    // at.
    EXPECT_EQ(encoded(std::u16string { u'a', char16_t(0xd83d) }), "a?");
}

TEST_F(CodePageUtf8, MinusOneSizeConvertsTheZeroByteToo)
{
    unsigned short units[8];
    const SVxCodePageResult result = VxLocal8BitToUtf16("\xc3\xa9z", -1, units, 8);
    ASSERT_EQ(result.status, EVxCodePageStatus::Ok);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(units), std::size_t(result.length)),
        std::u16string(u"\u00e9z\0", 3));
}

// The needed length must cover the whole text however little room there was, scratch spills
// included, and a second call with that room must succeed.
TEST_F(CodePageUtf8, TooSmallBufferReportsTheWholeLength)
{
    std::string bytes;
    std::u16string units;
    // Each round adds 8 bytes and 4 units, so the text is 8000 bytes or 4000 units, many times the
    // 256-byte scratch area.
    for (int i = 0; i < 1000; ++i) {
        bytes += "x\xe2\x82\xac\xf0\x9f\x98\x80";
        units += u"x\u20ac\U0001F600";
    }
    // With room for 7 bytes, 'x' and the euro sign take 4 and the 4-byte character does not fit in
    // the remaining 3. The total must count what was written, not the room offered.
    for (int room : { 0, 1, 7, int(units.size()) - 1 }) {
        // The spare element gives a real pointer even for room 0, so the capacity alone decides.
        std::vector<unsigned short> out(std::size_t(room) + 1);
        const SVxCodePageResult result = VxLocal8BitToUtf16(bytes.data(), int(bytes.size()), out.data(), room);
        EXPECT_EQ(result.status, EVxCodePageStatus::BufferTooSmall) << room;
        EXPECT_EQ(result.length, int(units.size())) << room;

        std::vector<char> narrow(std::size_t(room) + 1);
        const SVxCodePageResult back = VxUtf16ToLocal8Bit(unitsOf(units), int(units.size()), narrow.data(), room);
        EXPECT_EQ(back.status, EVxCodePageStatus::BufferTooSmall) << room;
        EXPECT_EQ(back.length, int(bytes.size())) << room;
    }
    EXPECT_EQ(decoded(bytes), units);
    EXPECT_EQ(encoded(units), bytes);
}

TEST_F(CodePageUtf8, NullOutputAsksForTheLength)
{
    const SVxCodePageResult units = VxLocal8BitToUtf16("\xc3\xa9", 2, nullptr, 0);
    EXPECT_EQ(units.status, EVxCodePageStatus::BufferTooSmall);
    EXPECT_EQ(units.length, 1);
    const std::u16string euro = u"\u20ac";
    const SVxCodePageResult result = VxUtf16ToLocal8Bit(unitsOf(euro), 1, nullptr, 0);
    EXPECT_EQ(result.status, EVxCodePageStatus::BufferTooSmall);
    EXPECT_EQ(result.length, 3);
}

TEST(CodePage, WrongArgumentsFail)
{
    // These can stay uninitialized: the arguments are rejected before a converter is opened or an
    // element read.
    unsigned short units[4];
    char bytes[4];
    EXPECT_EQ(VxLocal8BitToUtf16(nullptr, 3, units, 4).status, EVxCodePageStatus::Failed);
    EXPECT_EQ(VxLocal8BitToUtf16("abc", -2, units, 4).status, EVxCodePageStatus::Failed);
    EXPECT_EQ(VxUtf16ToLocal8Bit(nullptr, 3, bytes, 4).status, EVxCodePageStatus::Failed);
    EXPECT_EQ(VxUtf16ToLocal8Bit(units, -1, bytes, 4).status, EVxCodePageStatus::Failed);
}

TEST(CodePageAscii, NonAsciiBytesFailAndNonAsciiCharactersBecomeTheDefault)
{
    VxScopedThreadLocale locale("C");
    ASSERT_TRUE(locale.isValid());
    EXPECT_EQ(decoded("plain"), u"plain");
    unsigned short units[8];
    EXPECT_EQ(VxLocal8BitToUtf16("\xc3\xa9", 2, units, 8).status, EVxCodePageStatus::Failed);
    // A surrogate pair is one character, so one default character.
    EXPECT_EQ(encoded(u"a\u00e9\U0001F600b"), "a??b");
}

// The converters a thread keeps must follow its locale, not the one they were made for.
TEST(CodePage, FollowsTheThreadLocaleFromCallToCall)
{
    const std::u16string eAcute = u"\u00e9";
    // The second round returns to UTF-8 after ASCII, so a change is seen in both directions. The
    // inner scope restores the earlier locale before the next one is set.
    for (int round = 0; round < 2; ++round) {
        {
            VxScopedThreadLocale utf8("C.UTF-8");
            EXPECT_EQ(encoded(eAcute), "\xc3\xa9");
        }
        VxScopedThreadLocale ascii("POSIX");
        EXPECT_EQ(encoded(eAcute), "?");
    }
}

} // namespace
