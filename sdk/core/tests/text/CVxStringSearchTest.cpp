#include "CVxString.h"
#include "CVxStringMatcher.h"
#include "CVxStringRef.h"

#include "RandomText.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Searches

TEST(CVxStringSearch, TextNeedlePositionRules)
{
    const CVxString abc = makeString(u"abc");
    struct Case {
        const char16_t* needle;
        int from;
        int expected;
    };
    const Case cases[] = {
        { u"", 0, 0 },
        { u"", 3, 3 },
        { u"", 4, -1 },
        { u"", -1, 2 },
        { u"", -3, 0 },
        { u"", -5, -1 },
        { u"bc", 0, 1 },
        { u"bc", 1, 1 },
        { u"bc", 2, -1 },
        { u"bc", -2, 1 },
        { u"abc", 0, 0 },
        { u"abcd", 0, -1 },
        // Still negative after counting from the end: the window would start before unit 0.
        { u"ab", -4, -1 },
        { u"a", -4, -1 },
        { u"c", -1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::u16string(c.needle)) << " from " << c.from);
        EXPECT_EQ(abc.indexOf(makeString(c.needle), c.from), c.expected);
    }
    EXPECT_EQ(CVxString().indexOf(CVxString()), 0);
    EXPECT_EQ(CVxString().indexOf(makeString(u"a"), -1), -1);
}

TEST(CVxStringSearch, UnitPositionRules)
{
    const CVxString abx = makeString(u"abx");
    EXPECT_EQ(abx.indexOf(CVxChar('x'), -1), 2);
    EXPECT_EQ(abx.indexOf(CVxChar('a'), -9), 0); // clamped to 0, not rejected
    EXPECT_EQ(abx.indexOf(CVxChar('a'), 3), -1);
    EXPECT_EQ(abx.indexOf(CVxChar('X')), -1);
    EXPECT_EQ(abx.indexOf(CVxChar('X'), 0, Ignore), 2);
    EXPECT_EQ(abx.lastIndexOf(CVxChar('a'), 3), -1);
    EXPECT_EQ(abx.lastIndexOf(CVxChar('a'), -4), -1);
    EXPECT_EQ(abx.lastIndexOf(CVxChar('a'), -3), 0);
    EXPECT_EQ(abx.lastIndexOf(CVxChar('b')), 1);
    EXPECT_EQ(abx.lastIndexOf(CVxChar('B'), -1, Ignore), 1);
    EXPECT_EQ(CVxString().indexOf(CVxChar('a')), -1);
    EXPECT_EQ(CVxString().lastIndexOf(CVxChar('a')), -1);
}

TEST(CVxStringSearch, BackwardTextPositionRules)
{
    const CVxString abab = makeString(u"abab");
    struct Case {
        const char16_t* haystack;
        const char16_t* needle;
        int from;
        int expected;
    };
    const Case cases[] = {
        { u"abab", u"", -1, 3 },
        { u"abab", u"", 4, 4 },
        { u"abab", u"", 5, -1 },
        { u"", u"", -1, -1 },
        { u"", u"", 0, 0 },
        { u"abab", u"ab", -1, 2 },
        { u"abab", u"ab", 3, 2 },
        { u"abab", u"ab", 1, 0 },
        { u"abab", u"ab", 4, -1 }, // from at the size only counts for an empty needle
        { u"abab", u"ab", -5, -1 },
        { u"abab", u"b", 4, -1 },
        { u"abab", u"b", 2, 1 },
        { u"ab", u"abc", 1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::u16string(c.haystack)) << " / "
                                        << testing::PrintToString(std::u16string(c.needle)) << " from " << c.from);
        EXPECT_EQ(makeString(c.haystack).lastIndexOf(makeString(c.needle), c.from), c.expected);
    }
}

TEST(CVxStringSearch, CountsOverlappingOccurrences)
{
    EXPECT_EQ(makeString(u"aaaa").count(makeString(u"aa")), 3);
    EXPECT_EQ(makeString(u"abc").count(CVxString()), 4);
    EXPECT_EQ(CVxString().count(CVxString()), 1);
    EXPECT_EQ(makeString(u"aAbA").count(CVxChar('a')), 1);
    EXPECT_EQ(makeString(u"aAbA").count(CVxChar('a'), Ignore), 3);
    EXPECT_EQ(makeString(u"aAbA").count(makeString(u"A"), Ignore), 3);
    EXPECT_EQ(makeString(u"xAaAax").count(makeString(u"aa"), Ignore), 3);
    // Long haystack and needle: the Boyer-Moore stepping, still overlapping.
    const CVxString long600(600, CVxChar('z'));
    EXPECT_EQ(long600.count(CVxString(6, CVxChar('Z')), Ignore), 595);
    EXPECT_EQ(long600.count(CVxString(6, CVxChar('Z'))), 0);
}

TEST(CVxStringSearch, CountsUnitsBeyondWhatA16BitCounterHolds)
{
    CVxString text(300001, CVxChar('a'));
    text.data()[150000] = CVxChar('A');
    EXPECT_EQ(text.count(CVxChar('a')), 300000);
    EXPECT_EQ(text.count(CVxChar('A'), Ignore), 300001);
    EXPECT_EQ(text.count(CVxChar('A')), 1);
}

TEST(CVxStringSearch, IgnoreCaseFoldsOnlyAsciiLetters)
{
    struct Case {
        char16_t haystack;
        char16_t needle;
        bool found;
    };
    const Case cases[] = {
        { u'a', u'A', true }, { u'Z', u'z', true }, { u'@', u'`', false }, { u'[', u'{', false }, { u'`', u'@', false },
        { u'{', u'[', false }, { 0x00e4, 0x00c4, false }, { 0x00c0, 0x00e0, false }, { 0x0430, 0x0410, false },
        { 0x0141, 0x0161, false }, // low bytes of a letter pair, high byte set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.haystack) << " / " << int(c.needle));
        const CVxString haystack = stringOf(std::u16string(3, c.haystack));
        const CVxChar needle(c.needle);
        EXPECT_EQ(haystack.contains(needle, Ignore), c.found);
        EXPECT_EQ(haystack.contains(CVxString(needle), Ignore), c.found);
        EXPECT_EQ(haystack.contains(stringOf(std::u16string(2, c.needle)), Ignore), c.found);
        EXPECT_EQ(haystack.lastIndexOf(needle, -1, Ignore), c.found ? 2 : -1);
        EXPECT_EQ(haystack.count(needle, Ignore), c.found ? 3 : 0);
        EXPECT_EQ(haystack.startsWith(needle, Ignore), c.found);
        EXPECT_EQ(haystack.endsWith(CVxString(needle), Ignore), c.found);
    }
}

TEST(CVxStringSearch, LowSurrogateNeedleMatchesInsideAPair)
{
    // The needle's first unit has no partner within the needle, so it matches the second half of a
    // pair in the haystack under either case rule, as a one-unit needle does.
    const CVxString haystack = stringOf(u"x\xd800\xdc00yz");
    const CVxString needle = stringOf(u"\xdc00Y");
    EXPECT_EQ(haystack.indexOf(needle), -1);
    EXPECT_EQ(haystack.indexOf(needle, 0, Ignore), 2);
    EXPECT_EQ(haystack.lastIndexOf(needle, -1, Ignore), 2);
    EXPECT_EQ(haystack.count(needle, Ignore), 1);
    EXPECT_EQ(haystack.indexOf(CVxChar(0xdc00), 0, Ignore), 2);
    EXPECT_TRUE(stringOf(u"\xdc00yz").startsWith(needle, Ignore));
}

TEST(CVxStringSearch, Latin1Needles)
{
    const CVxString text = makeString(u"Caf\u00e9 caf\u00e9");
    EXPECT_EQ(text.indexOf(CVxLatin1String("caf\xe9")), 5);
    EXPECT_EQ(text.indexOf(CVxLatin1String("CAF\xe9"), 0, Ignore), 0);
    EXPECT_EQ(text.indexOf(CVxLatin1String("CAF\xc9"), 0, Ignore), -1); // U+00C9 does not fold
    EXPECT_EQ(text.lastIndexOf(CVxLatin1String("CAF"), -1, Ignore), 5);
    EXPECT_EQ(text.lastIndexOf(CVxLatin1String("\xe9"), 7), 3); // one byte: the unit search
    EXPECT_TRUE(text.contains(CVxLatin1String(" ")));
    EXPECT_EQ(text.indexOf(CVxLatin1String()), 0);
    EXPECT_EQ(makeString(u"ab").indexOf(CVxLatin1String("abc"), -9), -1);

    // Longer than the 256 units of the stack buffer, and long enough for Boyer-Moore.
    const std::string bytes(300, 'q');
    const CVxString longText
        = stringOf(std::u16string(3, u'x') + std::u16string(300, u'Q') + std::u16string(300, u'x'));
    EXPECT_EQ(longText.indexOf(CVxLatin1String(bytes.data(), 300), 0, Ignore), 3);
    EXPECT_EQ(longText.lastIndexOf(CVxLatin1String(bytes.data(), 300), -1, Ignore), 3);
}

TEST(CVxStringSearch, SliceNeedlesAndSliceSearches)
{
    const CVxString text = makeString(u"one two three two");
    const CVxString words = makeString(u"two");
    const CVxStringRef two(&words, 0, 3);
    EXPECT_EQ(text.indexOf(two), 4);
    EXPECT_EQ(text.lastIndexOf(two), 14);
    EXPECT_EQ(text.count(two), 2);
    EXPECT_TRUE(text.contains(CVxStringRef(&words, 1, 2)));
    EXPECT_EQ(text.indexOf(CVxStringRef()), 0);

    const CVxStringRef three(&text, 8, 5);
    EXPECT_EQ(three.indexOf(CVxChar('e')), 3);
    EXPECT_EQ(three.indexOf(CVxChar('E'), -1, Ignore), 4);
    EXPECT_EQ(three.indexOf(CVxChar('t'), 1), -1); // the 't' after the slice is not in it
    EXPECT_EQ(three.indexOf(CVxLatin1String("RE"), 0, Ignore), 2);
    EXPECT_EQ(three.indexOf(CVxLatin1String("e t")), -1);
    EXPECT_TRUE(three.startsWith(CVxChar('T'), Ignore));
    EXPECT_TRUE(three.startsWith(CVxLatin1String("thr")));
    EXPECT_TRUE(three.endsWith(CVxChar('e')));
    EXPECT_FALSE(CVxStringRef().startsWith(CVxChar(0)));
    EXPECT_TRUE(CVxStringRef().startsWith(CVxLatin1String()));
    EXPECT_FALSE(CVxStringRef().startsWith(CVxLatin1String("")));

    // A slice beyond its string reads only the string's units.
    const CVxStringRef overlong(&words, 1, 50);
    EXPECT_EQ(overlong.indexOf(CVxChar(0)), -1);
    EXPECT_TRUE(text.endsWith(overlong));
}

// Prefixes and suffixes

TEST(CVxStringSearch, PrefixAndSuffixOfNullAndEmpty)
{
    const CVxString null;
    const CVxString empty = makeString(u"");
    const CVxString ab = makeString(u"ab");
    struct Case {
        const CVxString* string;
        const CVxString* needle;
        bool expected;
    };
    const Case cases[] = {
        { &null, &null, true },
        { &null, &empty, false },
        { &empty, &null, true },
        { &empty, &empty, true },
        { &ab, &null, true },
        { &ab, &empty, true },
        { &empty, &ab, false },
        { &null, &ab, false },
        { &ab, &ab, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "string " << (c.string - &null) << ", needle " << (c.needle - &null));
        for (Vx::CaseSensitivity cs : { Match, Ignore }) {
            EXPECT_EQ(c.string->startsWith(*c.needle, cs), c.expected);
            EXPECT_EQ(c.string->endsWith(*c.needle, cs), c.expected);
            EXPECT_EQ(c.string->startsWith(CVxStringRef(c.needle, 0, c.needle->size()), cs), c.expected);
        }
    }
    EXPECT_TRUE(null.startsWith(CVxStringRef()));
    EXPECT_FALSE(empty.startsWith(CVxChar(0)));
    EXPECT_FALSE(null.endsWith(CVxChar(0)));
}

TEST(CVxStringSearch, PrefixAndSuffixOfText)
{
    const CVxString text = makeString(u"Hello World");
    EXPECT_TRUE(text.startsWith(makeString(u"Hello")));
    EXPECT_FALSE(text.startsWith(makeString(u"hello")));
    EXPECT_TRUE(text.startsWith(makeString(u"hELLO"), Ignore));
    EXPECT_TRUE(text.endsWith(makeString(u"WORLD"), Ignore));
    EXPECT_FALSE(text.endsWith(makeString(u"Hello World!")));
    EXPECT_TRUE(text.startsWith(text));
    EXPECT_TRUE(text.startsWith(CVxChar('h'), Ignore));
    EXPECT_FALSE(text.startsWith(CVxChar('h')));
    EXPECT_TRUE(text.endsWith(CVxChar('D'), Ignore));
    EXPECT_TRUE(text.endsWith(CVxStringRef(&text, 6, 5)));
    EXPECT_TRUE(text.startsWith(CVxLatin1String("HELLO"), Ignore));
    EXPECT_FALSE(text.startsWith(CVxLatin1String("HELLO")));
    EXPECT_TRUE(text.endsWith(CVxLatin1String("World")));
    EXPECT_FALSE(text.endsWith(CVxLatin1String("xHello World")));
    EXPECT_TRUE(makeString(u"\u00e9t\u00e9").endsWith(CVxLatin1String("t\xe9")));
}

TEST(CVxStringSearch, Latin1PrefixRulesForNullAndEmpty)
{
    // A view of size 0 is not read: here its pointer is one past the end of a heap block.
    const auto block = std::make_unique<char[]>(1);
    const CVxLatin1String pastTheEnd(block.get() + 1, 0);
    const CVxLatin1String zeroFirst("\0x", 2);
    const CVxString null;
    const CVxString empty = makeString(u"");
    const CVxString ab = makeString(u"ab");
    struct Case {
        const CVxString* string;
        CVxLatin1String needle;
        bool expected;
    };
    const Case cases[] = {
        { &null, CVxLatin1String(), true },
        { &null, CVxLatin1String(""), false },
        { &null, pastTheEnd, false },
        { &empty, CVxLatin1String(), true },
        { &empty, CVxLatin1String(""), true },
        { &empty, pastTheEnd, true },
        { &empty, zeroFirst, true },
        { &empty, CVxLatin1String("a"), false },
        { &ab, CVxLatin1String(), true },
        { &ab, pastTheEnd, true },
        { &ab, zeroFirst, false },
        { &ab, CVxLatin1String("abc"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "string " << (c.string - &null) << ", needle size " << c.needle.size());
        EXPECT_EQ(c.string->startsWith(c.needle), c.expected);
        EXPECT_EQ(c.string->endsWith(c.needle, Ignore), c.expected);
    }
}

// Both strategies against a plain search

struct NaiveSearch {
    std::u16string haystack;
    std::u16string needle;

    bool matchesAt(int pos) const { return haystack.compare(std::size_t(pos), needle.size(), needle) == 0; }
    int first(int from) const
    {
        for (int pos = from; pos + int(needle.size()) <= int(haystack.size()); ++pos) {
            if (matchesAt(pos))
                return pos;
        }
        return -1;
    }
    int last(int from) const
    {
        if (from >= int(haystack.size()))
            return -1; // only an empty needle is found at the end
        for (int pos = std::min(from, int(haystack.size()) - int(needle.size())); pos >= 0; --pos) {
            if (matchesAt(pos))
                return pos;
        }
        return -1;
    }
    int count() const
    {
        int found = 0;
        for (int pos = first(0); pos >= 0; pos = first(pos + 1))
            ++found;
        return found;
    }
};

NaiveSearch naiveSearch(const std::u16string& haystack, const std::u16string& needle, Vx::CaseSensitivity cs)
{
    if (cs == Ignore)
        return { foldedUnits(haystack), foldedUnits(needle) };
    return { haystack, needle };
}

struct SearchShape {
    int haystackSize;
    int needleSize;
};

// On both sides of the 500-unit and 5-unit limits, across the 32-unit hash width and the 255-entry
// cap of the skip table.
const SearchShape kShapes[] = {
    { 499, 6 },
    { 500, 6 },
    { 501, 5 },
    { 501, 6 },
    { 520, 7 },
    { 64, 2 },
    { 300, 32 },
    { 300, 33 },
    { 700, 31 },
    { 700, 40 },
    { 900, 255 },
    { 900, 256 },
    { 900, 300 },
    { 40, 3 },
    { 12, 12 },
};

TEST(CVxStringSearchStrategies, HashAndBoyerMooreFindWhatAPlainSearchFinds)
{
    RandomText random;
    for (const SearchShape& shape : kShapes) {
        for (int round = 0; round < 40; ++round) {
            const std::u16string haystack = random.text(shape.haystackSize);
            const std::u16string needle = random.needleFor(haystack, shape.needleSize);
            const int from = random.number(0, shape.haystackSize);
            const CVxString haystackString = stringOf(haystack);
            const CVxString needleString = stringOf(needle);
            for (Vx::CaseSensitivity cs : { Match, Ignore }) {
                SCOPED_TRACE(testing::Message() << "haystack " << shape.haystackSize << ", needle " << shape.needleSize
                                                << ", round " << round << ", from " << from << ", cs " << cs);
                const NaiveSearch naive = naiveSearch(haystack, needle, cs);
                const CVxStringMatcher matcher(needleString.unicode(), needleString.size(), cs);
                EXPECT_EQ(haystackString.indexOf(needleString, from, cs), naive.first(from));
                EXPECT_EQ(matcher.indexIn(haystackString.unicode(), haystackString.size(), from), naive.first(from));
                EXPECT_EQ(haystackString.lastIndexOf(needleString, from, cs), naive.last(from));
                EXPECT_EQ(haystackString.count(needleString, cs), naive.count());
            }
        }
    }
}

TEST(CVxStringSearchStrategies, MatcherHandlesEveryNeedleLength)
{
    RandomText random;
    for (int needleSize = 0; needleSize <= 12; ++needleSize) {
        for (int round = 0; round < 30; ++round) {
            const std::u16string haystack = random.text(random.number(0, 40));
            const std::u16string needle = random.needleFor(haystack, needleSize);
            const CVxString needleString = stringOf(needle);
            for (Vx::CaseSensitivity cs : { Match, Ignore }) {
                const NaiveSearch naive = naiveSearch(haystack, needle, cs);
                const CVxStringMatcher matcher(needleString.unicode(), needleString.size(), cs);
                const int size = int(haystack.size());
                for (int from = 0; from <= size + 1; ++from) {
                    const int expected = needleSize == 0 ? (from <= size ? from : -1) : naive.first(from);
                    ASSERT_EQ(matcher.indexIn(unitsOf(haystack.c_str()), size, from), expected)
                        << "needle " << needleSize << ", round " << round << ", from " << from << ", cs " << cs;
                }
            }
        }
    }
}

TEST(CVxStringSearchStrategies, UnitScansAgreeWithAPlainScanAtEveryOffset)
{
    // Sizes around the 8- and 32-unit blocks, hits at every position of a block.
    RandomText random;
    for (int size = 0; size <= 72; ++size) {
        const std::u16string text = random.text(size);
        const CVxString string = stringOf(text);
        for (char16_t unit : { u'a', u'Z', u'@', u'`', char16_t(0xdc00), char16_t(0x00e0) }) {
            for (Vx::CaseSensitivity cs : { Match, Ignore }) {
                const NaiveSearch naive = naiveSearch(text, std::u16string(1, unit), cs);
                ASSERT_EQ(string.count(CVxChar(unit), cs), naive.count()) << size;
                for (int from = 0; from < size; ++from) {
                    ASSERT_EQ(string.indexOf(CVxChar(unit), from, cs), naive.first(from)) << size << " " << from;
                    ASSERT_EQ(string.lastIndexOf(CVxChar(unit), from, cs), naive.last(from)) << size << " " << from;
                }
            }
        }
    }
}

} // namespace
