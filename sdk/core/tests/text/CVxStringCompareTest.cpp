#include "CVxByteArray.h"
#include "CVxString.h"
#include "CVxStringRef.h"

#include "RandomText.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

int signOf(int value)
{
    return (value > 0) - (value < 0);
}

// Reference orderings, written from the definitions

// Each unit's value under the code-point fold: a low surrogate right after a high one is the pair's
// code point; every other unit is unit-folded.
std::vector<int> codePointFolded(const std::u16string& text)
{
    std::vector<int> values;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int unit = text[i];
        const bool paired = i > 0 && unit >= 0xdc00 && unit <= 0xdfff && text[i - 1] >= 0xd800 && text[i - 1] <= 0xdbff;
        values.push_back(paired ? 0x10000 + ((text[i - 1] - 0xd800) << 10) + (unit - 0xdc00)
                                : int(foldedUnits(std::u16string(1, char16_t(unit)))[0]));
    }
    return values;
}

std::vector<int> plainValues(const std::u16string& text)
{
    return std::vector<int>(text.begin(), text.end());
}

// The first difference of values decides; otherwise the lengths, as a difference (MatchCase) or a
// sign (IgnoreCase).
int referenceCompare(const std::vector<int>& a, const std::vector<int>& b, Vx::CaseSensitivity cs)
{
    const auto difference = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (difference.first != a.end() && difference.second != b.end())
        return *difference.first - *difference.second;
    const int lengths = int(a.size()) - int(b.size());
    return cs == Match ? lengths : signOf(lengths);
}

int referenceCompare(const std::u16string& a, const std::u16string& b, Vx::CaseSensitivity cs)
{
    if (cs == Match)
        return referenceCompare(plainValues(a), plainValues(b), cs);
    return referenceCompare(codePointFolded(a), codePointFolded(b), cs);
}

std::u16string widened(const std::string& bytes)
{
    std::u16string units;
    for (char byte : bytes)
        units.push_back(char16_t(static_cast<unsigned char>(byte)));
    return units;
}

// Examples

TEST(CVxStringCompare, Examples)
{
    struct Case {
        std::u16string a;
        std::u16string b;
        int matchCase;
        int ignoreCase;
    };
    const Case cases[] = {
        { u"ab", u"abc", -1, -1 },
        { u"abc", u"ABD", 0x20, -1 },
        { u"abc", u"ABC", 0x20, 0 },
        { u"ab", u"abcdef", -4, -1 }, // IgnoreCase gives the sign of the lengths
        { u"abcdef", u"AB", 0x20, 1 },
        { u"", u"", 0, 0 },
        { u"", u"a", -1, -1 },
        { u"\u00e4", u"\u00c4", 0x20, 0x20 },
        { u"\u0430", u"\u0410", 0x20, 0x20 },
        { u"@", u"`", -0x20, -0x20 },
        { u"[", u"{", -0x20, -0x20 },
        { u"\xffff", u"a", 0xffff - 0x61, 0xffff - 0x61 }, // units are unsigned
        // After a shared high surrogate the low one stands for the code point, above every unit.
        { u"\xd800\xdc00", u"\xd800\xe000", 0xdc00 - 0xe000, 0x10000 - 0xe000 },
        { u"\xdc00", u"\xe000", 0xdc00 - 0xe000, 0xdc00 - 0xe000 }, // no pair: the unit itself
        { u"x\xd801\xdc05", u"X\xd801\xdc06", u'x' - u'X', -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.a) << " / " << testing::PrintToString(c.b));
        const CVxString a = stringOf(c.a);
        const CVxString b = stringOf(c.b);
        EXPECT_EQ(a.compare(b), c.matchCase);
        EXPECT_EQ(a.compare(b, Ignore), c.ignoreCase);
        EXPECT_EQ(CVxString::compare(a, b, Ignore), c.ignoreCase);
        EXPECT_EQ(a.compare(CVxStringRef(&b, 0, b.size())), c.matchCase);
        EXPECT_EQ(CVxString::compare(a, CVxStringRef(&b, 0, b.size()), Ignore), c.ignoreCase);
    }
}

TEST(CVxStringCompare, SameUnitsCompareByLengthAlone)
{
    const CVxString abcd = makeString(u"abcd");
    const CVxString copy = abcd;
    EXPECT_EQ(abcd.compare(copy), 0);
    EXPECT_EQ(abcd.compare(copy, Ignore), 0);
    // A prefix slice of the same units: the length difference itself, with either rule.
    EXPECT_EQ(abcd.compare(CVxStringRef(&abcd, 0, 1)), 3);
    EXPECT_EQ(abcd.compare(CVxStringRef(&abcd, 0, 1), Ignore), 3);
    EXPECT_EQ(CVxString().compare(makeString(u"")), 0);
    EXPECT_EQ(makeString(u"a").compare(CVxStringRef()), 1);
}

TEST(CVxStringCompare, RandomTextsOrderAsTheReference)
{
    RandomText random;
    for (int round = 0; round < 3000; ++round) {
        // b is mostly a with letters' case flipped and one unit changed or the end cut, so that the
        // first difference falls anywhere, also deep inside and across the 8- and 16-unit blocks.
        const std::u16string a = random.text(random.number(0, 50));
        std::u16string b = random.needleFor(a, int(a.size()));
        if (!b.empty() && random.number(0, 1))
            b[std::size_t(random.number(0, int(b.size()) - 1))] = random.text(1)[0];
        if (random.number(0, 2) == 0)
            b.resize(std::size_t(random.number(0, int(b.size()))));
        SCOPED_TRACE(testing::Message() << testing::PrintToString(a) << " / " << testing::PrintToString(b));
        const CVxString sa = stringOf(a);
        const CVxString sb = stringOf(b);
        ASSERT_EQ(sa.compare(sb), referenceCompare(a, b, Match));
        ASSERT_EQ(sa.compare(sb, Ignore), referenceCompare(a, b, Ignore));
        ASSERT_EQ(sa == sb, a == b);
        ASSERT_EQ(sa != sb, a != b);
        ASSERT_EQ(sa < sb, a < b);
    }
}

TEST(CVxStringCompare, RandomLatin1TextsOrderAsTheReference)
{
    RandomText random;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(std::size_t(random.number(0, 40)), ' ');
        for (char& byte : bytes)
            byte = char(random.number(0, 1) ? random.number('@', '{') : random.number(0, 255));
        std::u16string units = widened(bytes);
        if (!units.empty() && random.number(0, 1))
            units[std::size_t(random.number(0, int(units.size()) - 1))] ^= char16_t(random.number(0, 1) ? 0x20 : 0x100);
        if (random.number(0, 3) == 0)
            units.resize(std::size_t(random.number(0, int(units.size()))));
        SCOPED_TRACE(testing::Message() << testing::PrintToString(units) << " / " << testing::PrintToString(bytes));
        const CVxString string = stringOf(units);
        const CVxLatin1String latin1(bytes.data(), int(bytes.size()));
        const std::u16string other = widened(bytes);
        ASSERT_EQ(string.compare(latin1), referenceCompare(plainValues(units), plainValues(other), Match));
        ASSERT_EQ(string.compare(latin1, Ignore),
            referenceCompare(plainValues(foldedUnits(units)), plainValues(foldedUnits(other)), Ignore));
        ASSERT_EQ(CVxString::compare(latin1, string), -string.compare(latin1));
        ASSERT_EQ(string == latin1, units == other);
    }
}

TEST(CVxStringCompare, NullLatin1TextGivesTheSize)
{
    EXPECT_EQ(makeString(u"abc").compare(CVxLatin1String()), 3);
    EXPECT_EQ(makeString(u"abc").compare(CVxLatin1String(), Ignore), 3);
    EXPECT_EQ(CVxString::compare(CVxLatin1String(), makeString(u"ab")), -2);
    EXPECT_EQ(CVxString().compare(CVxLatin1String("")), 0);
    EXPECT_EQ(makeString(u"ab").compare(CVxLatin1String("")), 2);
    EXPECT_EQ(makeString(u"ab").compare(CVxLatin1String(""), Ignore), 1);
}

// Operators

TEST(CVxStringCompare, Latin1Operators)
{
    // A view of size 0 is not read: here its pointer is one past the end of a heap block.
    const auto block = std::make_unique<char[]>(1);
    const CVxLatin1String pastTheEnd(block.get() + 1, 0);
    const CVxLatin1String zeroFirst("\0b", 2);
    struct Case {
        std::u16string string;
        CVxLatin1String other;
        bool equal;
        bool less;
        bool greater;
    };
    const Case cases[] = {
        { u"", CVxLatin1String(), true, false, false },
        { u"", pastTheEnd, true, false, false },
        { u"a", pastTheEnd, false, false, true },
        { u"", zeroFirst, false, false, false }, // a leading zero byte orders as the empty text
        { u"a", zeroFirst, false, false, true },
        { std::u16string(u"\0b", 2), zeroFirst, true, false, true },
        { u"ab", CVxLatin1String("ab"), true, false, false },
        { u"ab", CVxLatin1String("abc"), false, true, false },
        { u"abc", CVxLatin1String("ab"), false, false, true },
        { u"aB", CVxLatin1String("ab"), false, true, false },
        { u"\u00e9", CVxLatin1String("\xe9"), true, false, false },
        { u"\u0100", CVxLatin1String("\xff"), false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.string) << " / size " << c.other.size());
        const CVxString string = stringOf(c.string);
        EXPECT_EQ(string == c.other, c.equal);
        EXPECT_EQ(string != c.other, !c.equal);
        EXPECT_EQ(string < c.other, c.less);
        EXPECT_EQ(string > c.other, c.greater);
        EXPECT_EQ(string <= c.other, !c.greater);
        EXPECT_EQ(string >= c.other, !c.less);
    }
}

TEST(CVxStringCompare, Utf8TextOperators)
{
    struct Case {
        std::u16string string;
        const char* utf8;
        int order; // the sign of string against the text
    };
    const Case cases[] = {
        { u"abc", "abc", 0 }, { u"", "", 0 }, { u"", nullptr, 0 }, { u"a", nullptr, 1 }, { u"ab", "abc", -1 },
        { u"abd", "abc", 1 }, { u"ABC", "abc", -1 }, // always case-sensitive
        { u"caf\u00e9", "caf\xc3\xa9", 0 }, { u"\u00e9", "\xc3\xa8", 1 },
        { u"\xd83d\xde00", "\xf0\x9f\x98\x80", 0 }, // one code point, two units
        { u"\uff21", "\xf0\x9f\x98\x80", 1 }, // units order, not code points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.string) << " / " << (c.utf8 ? c.utf8 : "(null)"));
        const CVxString string = stringOf(c.string);
        EXPECT_EQ(string == c.utf8, c.order == 0);
        EXPECT_EQ(string != c.utf8, c.order != 0);
        EXPECT_EQ(string < c.utf8, c.order < 0);
        EXPECT_EQ(string <= c.utf8, c.order <= 0);
        EXPECT_EQ(string > c.utf8, c.order > 0);
        EXPECT_EQ(string >= c.utf8, c.order >= 0);
        const CVxByteArray bytes(c.utf8);
        EXPECT_EQ(string == bytes, c.order == 0);
        EXPECT_EQ(string < bytes, c.order < 0);
        EXPECT_EQ(string >= bytes, c.order >= 0);
    }
}

TEST(CVxStringCompare, ByteArrayEqualityStopsAtAZeroByteButOrderingDoesNot)
{
    const CVxByteArray bytes("ab\0cd", 5);
    const CVxString ab = makeString(u"ab");
    EXPECT_TRUE(ab == bytes);
    EXPECT_FALSE(ab != bytes);
    EXPECT_TRUE(ab < bytes);
    EXPECT_TRUE(ab <= bytes);
    EXPECT_FALSE(ab > bytes);
    EXPECT_FALSE(ab >= bytes);
    const CVxString all = stringOf(std::u16string(u"ab\0cd", 5));
    EXPECT_FALSE(all == bytes);
    EXPECT_FALSE(all < bytes);
    EXPECT_TRUE(all >= bytes);
    EXPECT_TRUE(CVxString() == CVxByteArray());
    EXPECT_FALSE(ab == CVxByteArray());
    // A raw array has no terminator: equality reads its bytes only up to its size.
    const char unterminated[] = { 'a', 'b' };
    EXPECT_TRUE(ab == CVxByteArray::fromRawData(unterminated, 2));
}

TEST(CVxStringCompare, Utf8TextLongerThanTheStackBuffer)
{
    std::string utf8;
    std::u16string units;
    for (int i = 0; i < 300; ++i) {
        utf8 += "\xc3\xa9x";
        units += u"\u00e9x";
    }
    const CVxString string = stringOf(units);
    EXPECT_TRUE(string == utf8.c_str());
    EXPECT_TRUE(string == CVxByteArray(utf8.c_str(), int(utf8.size())));
    utf8.back() = 'y';
    EXPECT_TRUE(string < utf8.c_str());
    EXPECT_TRUE(string < CVxByteArray(utf8.c_str(), int(utf8.size())));
}

TEST(CVxStringCompare, StringEqualityAndOrder)
{
    const CVxString abc = makeString(u"abc");
    EXPECT_TRUE(abc == abc);
    EXPECT_TRUE(abc == makeString(u"abc"));
    EXPECT_FALSE(abc == makeString(u"abd"));
    EXPECT_FALSE(abc == makeString(u"ab"));
    EXPECT_TRUE(CVxString() == makeString(u"")); // null and empty hold the same units
    EXPECT_FALSE(abc < abc);
    EXPECT_TRUE(makeString(u"ab") < abc);
    EXPECT_TRUE(abc < stringOf(u"\xd800"));
    EXPECT_FALSE(stringOf(u"\xd800") < abc);

    const CVxString raw = CVxString::fromRawData(abc.unicode(), 2);
    EXPECT_TRUE(raw == makeString(u"ab"));
    EXPECT_TRUE(raw < abc);
}

TEST(CVxStringCompare, SliceEquality)
{
    const CVxString text = makeString(u"abcabc");
    const CVxStringRef first(&text, 0, 3);
    const CVxStringRef second(&text, 3, 3);
    const CVxString abc = makeString(u"abc");
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(abc == second);
    EXPECT_TRUE(second == abc);
    EXPECT_FALSE(CVxStringRef(&text, 0, 2) == second);
    EXPECT_FALSE(CVxStringRef(&text, 1, 3) == second);
    EXPECT_TRUE(CVxLatin1String("abc") == first);
    EXPECT_TRUE(first == CVxLatin1String("abc"));
    EXPECT_FALSE(CVxLatin1String("abd") == first);
    EXPECT_TRUE(CVxLatin1String() == CVxStringRef());
    EXPECT_TRUE(CVxLatin1String() == CVxStringRef(&text, 2, 0));
    EXPECT_FALSE(CVxLatin1String() == first);
    EXPECT_TRUE(CVxString() == CVxStringRef());
}

} // namespace
