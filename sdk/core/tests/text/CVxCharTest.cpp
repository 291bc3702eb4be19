#include "CVxChar.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxChar, ConstructionKeepsTheUnitValue)
{
    static_assert(CVxChar(char(0xe9)).unicode() == 0x00e9, "a byte is Latin-1, not sign-extended");
    static_assert(CVxChar(u'\xd800').unicode() == 0xd800);
    static_assert(CVxChar(static_cast<unsigned short>(0xffff)).unicode() == 0xffff);
    static_assert(CVxChar(0x20ac).unicode() == 0x20ac);
    static_assert(CVxChar().unicode() == 0);
    static_assert(CVxChar(CVxChar::ByteOrderSwapped).unicode() == 0xfffe);
    EXPECT_EQ(CVxChar('a').unicode(), 0x61);
}

TEST(CVxChar, ComparesUnitsAsUnsigned)
{
    EXPECT_LT(CVxChar('a'), CVxChar(0xffff));
    EXPECT_GT(CVxChar(char(0xff)), CVxChar('a'));
    EXPECT_EQ(CVxChar(CVxChar::Space), CVxChar(' '));
    EXPECT_NE(CVxChar(CVxChar::Nbsp), CVxChar(' '));
    EXPECT_LE(CVxChar('a'), CVxChar('a'));
    EXPECT_GE(CVxChar('b'), CVxChar('a'));
}

TEST(CVxChar, SurrogateQueries)
{
    struct Case {
        unsigned short unit;
        bool high, low;
    };
    const Case cases[] = {
        { 0xd7ff, false, false },
        { 0xd800, true, false },
        { 0xdbff, true, false },
        { 0xdc00, false, true },
        { 0xdfff, false, true },
        { 0xe000, false, false },
    };
    for (const Case& c : cases) {
        const CVxChar ch(c.unit);
        EXPECT_EQ(ch.isHighSurrogate(), c.high) << std::hex << c.unit;
        EXPECT_EQ(ch.isLowSurrogate(), c.low) << std::hex << c.unit;
        EXPECT_EQ(ch.isSurrogate(), c.high || c.low) << std::hex << c.unit;
    }
}

TEST(CVxChar, SpaceIsTheLibrarysFixedSet)
{
    const unsigned short spaces[] = { 0x0009, 0x000a, 0x000b, 0x000c, 0x000d, 0x0020, 0x0085, 0x00a0, 0x1680, 0x180e,
        0x2000, 0x2006, 0x2008, 0x2009, 0x200a, 0x2028, 0x2029, 0x205f, 0x3000 };
    const unsigned short others[] = { 0x0000, 0x0008, 0x000e, 0x001c, 0x001f, 0x0021, 0x0084, 0x00a1, 0x2001, 0x2005,
        0x2007, 0x202f, 0xfeff, 0x0120, 0x1020, 0xa0a0 };
    for (unsigned short unit : spaces)
        EXPECT_TRUE(CVxChar(unit).isSpace()) << std::hex << unit;
    for (unsigned short unit : others)
        EXPECT_FALSE(CVxChar(unit).isSpace()) << std::hex << unit;
}

TEST(CVxChar, ToLatin1NarrowsOtherUnitsToQuestionMark)
{
    EXPECT_EQ(CVxChar('A').toLatin1(), 'A');
    EXPECT_EQ(CVxChar(0x00ff).toLatin1(), char(0xff));
    EXPECT_EQ(CVxChar(0x0100).toLatin1(), '?');
    EXPECT_EQ(CVxChar(0x20ac).toLatin1(), '?');
}

} // namespace
