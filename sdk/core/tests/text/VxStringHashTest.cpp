#include "VxStringHash.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

namespace {

TEST(VxStringHash, FoldsTheUnitsTimesThirtyOne)
{
    struct Case {
        std::u16string units;
        unsigned seed;
        unsigned expected;
    };
    const Case cases[] = {
        { u"", 0, 0u },
        { u"", 42, 42u },
        { u"ab", 0, 97u * 31u + 98u },
        { u"ab", 1, (31u + 97u) * 31u + 98u },
        // Units are taken unsigned, and the zero unit counts.
        { std::u16string(u"\xffff\0", 2), 0, 0xffffu * 31u },
        // 32-bit wrap: 31^7 * 'z' overflows, only the low bits remain.
        { u"zzzzzzzz", 0, 2384944384u },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxHash(stringOf(c.units), c.seed), c.expected) << c.units.size();
}

TEST(VxStringHash, UnitsAboveLatin1HashAsWholeUnits)
{
    // A hash over bytes of the UTF-8 or Latin-1 form would differ from this.
    EXPECT_EQ(VxHash(makeString(u"\u20ac"), 0), 0x20acu);
    EXPECT_EQ(std::hash<CVxString>()(makeString(u"\u20ac")), 0x20acu);
}

// Equal keys reached through different blocks: a block of its own, units the caller owns, a slice
// of a longer text and a text decoded from UTF-8.
TEST(VxStringHash, EqualStringsInDifferentBlocksFindOneEntry)
{
    static const char16_t rawUnits[] = u"video-bitrate";
    const CVxString owned = makeString(u"video-bitrate");
    const CVxString raw = CVxString::fromRawData(unitsOf(rawUnits), 13);
    const CVxString slice = makeString(u"xvideo-bitratex").mid(1, 13);
    const CVxString decoded("video-bitrate");
    ASSERT_FALSE(owned.isSharedWith(raw));
    ASSERT_FALSE(owned.isSharedWith(slice));
    ASSERT_FALSE(owned.isSharedWith(decoded));

    std::unordered_map<CVxString, int> map;
    map[owned] = 1;
    for (const CVxString* key : { &raw, &slice, &decoded }) {
        EXPECT_FALSE(map.insert({ *key, 2 }).second);
        EXPECT_EQ(map.at(*key), 1);
    }
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.count(makeString(u"video-Bitrate")), 0u);
    EXPECT_EQ(map.count(makeString(u"video-bitrat")), 0u);
}

TEST(VxStringHash, NullAndEmptyAreOneKey)
{
    std::unordered_map<CVxString, int> map;
    map[CVxString()] = 1;
    map[makeString(u"")] = 2;
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->second, 2);
}

TEST(VxStringHash, OrderedMapsSortByUnitValue)
{
    std::map<CVxString, int> map;
    for (const char16_t* key : { u"b", u"\u00e9", u"B", u"ab", u"a" })
        map[makeString(key)] = 0;
    std::u16string order;
    for (const auto& entry : map)
        order += textOf(entry.first) + u"|";
    EXPECT_EQ(order, u"B|a|ab|b|\u00e9|");
}

} // namespace
