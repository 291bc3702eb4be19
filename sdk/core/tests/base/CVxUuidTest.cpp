/*
 * Checks the conversion of CVxUuid from and to text, its null value and its hash. Parsing accepts
 * an optional opening brace and either letter case and ignores what follows the last digit, while
 * text that fails gives the null value instead of an error. Printing gives the braced lower-case
 * form whatever the input looked like.
 */
#include "CVxUuid.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

namespace {

// The value behind the accepted texts. The first three fields are numbers written in reading
// order, and data4 holds the remaining digits byte by byte, from b4 2d to 64 ff.
CVxUuid sampleUuid()
{
    CVxUuid uuid;
    uuid.data1 = 0x6f9619ff;
    uuid.data2 = 0x8b86;
    uuid.data3 = 0xd011;
    const std::uint8_t data4[8] = { 0xb4, 0x2d, 0x00, 0xc0, 0x4f, 0xc9, 0x64, 0xff };
    std::copy(data4, data4 + 8, uuid.data4);
    return uuid;
}

TEST(CVxUuid, ParsesTheTextFormBracedOrNotInEitherCase)
{
    const char16_t* texts[] = {
        u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}",
        u"6f9619ff-8b86-d011-b42d-00c04fc964ff",
        u"{6f9619ff-8b86-d011-b42d-00c04fc964ff", // 37 characters: no closing brace needed
        u"6f9619ff-8b86-d011-b42d-00c04fc964ff and more", // nothing after the digits is looked at
        u"{6f9619ff-8b86-d011-b42d-00c04fc964ff]",
    };
    // Iterating by reference keeps text inside the array, so the address difference below gives
    // the row number.
    for (const char16_t*& text : texts) {
        const CVxUuid uuid(makeString(text));
        EXPECT_TRUE(uuid == sampleUuid()) << "text " << &text - texts;
        EXPECT_EQ(textOf(uuid.toString()), u"{6f9619ff-8b86-d011-b42d-00c04fc964ff}");
    }
}

TEST(CVxUuid, TextThatDoesNotParseGivesTheNullValue)
{
    const char16_t* texts[] = {
        u"",
        u"{6f9619ff-8b86-d011-b42d-00c04fc964f", // 36 characters beginning with a brace
        u"6f9619ff-8b86-d011-b42d-00c04fc964f", // 35 characters
        u"6f9619ff-8b86-d011-b42d-00c04fc9g4ff", // a "g" among the digits
        u"6f9619ff-8b86-d011-b42d_00c04fc964ff", // a required "-" missing
        u"6f9619ff-8b86-d011-b42-d00c04fc964ff", // the "-" one place early
        u"{{6f9619ff-8b86-d011-b42d-00c04fc964ff", // only one brace is skipped
        u"6f9619ff-8b86-d011-b42d-00c04fc964f\xff10", // a unit whose low byte is a digit
        u"6f9619ff-8b86-d011-b42d-00c04fc964f\xff41",
    };
    for (const char16_t*& text : texts) {
        const CVxUuid uuid(makeString(text));
        EXPECT_TRUE(uuid.isNull()) << "text " << &text - texts;
        EXPECT_TRUE(uuid == CVxUuid());
    }
}

TEST(CVxUuid, NullValuePrintsAsZeroDigits)
{
    const CVxUuid null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(textOf(null.toString()), u"{00000000-0000-0000-0000-000000000000}");
    EXPECT_FALSE(sampleUuid().isNull());
    CVxUuid lastByteOnly;
    // A null check that stopped before the last byte would miss this value.
    lastByteOnly.data4[7] = 1;
    EXPECT_FALSE(lastByteOnly.isNull());
    EXPECT_TRUE(lastByteOnly != null);
}

// The words are data1, data3 above data2, and the two big-endian halves of data4, joined by
// exclusive or. In the row of repeated digits, 0x44444444 and 0x55555555 give 0x11111111, which
// cancels data1 and leaves 0x33332222. With all fields zero the seed comes back unchanged.
TEST(CVxUuid, HashCombinesTheFieldsAsThirtyTwoBitWords)
{
    struct Case {
        std::uint32_t data1;
        std::uint16_t data2;
        std::uint16_t data3;
        std::uint8_t data4[8];
        unsigned seed;
        unsigned expected;
    } cases[] = {
        { 0, 0, 0, {}, 0, 0 },
        { 0x12345678, 0, 0, {}, 0, 0x12345678 },
        { 0, 0xabcd, 0, {}, 0, 0x0000abcd },
        { 0, 0, 0xabcd, {}, 0, 0xabcd0000 },
        { 0, 0, 0, { 0x12, 0x34, 0x56, 0x78 }, 0, 0x12345678 }, // read big-endian
        { 0, 0, 0, { 0, 0, 0, 0, 0x9a, 0xbc, 0xde, 0xf0 }, 0, 0x9abcdef0 },
        { 0x11111111, 0x2222, 0x3333, { 0x44, 0x44, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55 }, 0, 0x33332222 },
        { 0, 0, 0, {}, 0x5eed, 0x5eed },
    };
    for (const Case& c : cases) {
        CVxUuid uuid;
        uuid.data1 = c.data1;
        uuid.data2 = c.data2;
        uuid.data3 = c.data3;
        std::copy(c.data4, c.data4 + 8, uuid.data4);
        EXPECT_EQ(uuid.hash(c.seed), c.expected) << "row " << &c - cases;
    }
}

} // namespace
