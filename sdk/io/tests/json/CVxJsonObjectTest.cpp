/*
 * Tests JSON objects from two sides: what callers see, such as lookup, key order, copies and
 * nesting, and how members are laid out in the block behind them. Members stay sorted by the
 * UTF-16 units of their keys, and lookups accept both CVxString and Latin-1 probes. Layout tests
 * read member words, block sizes and the compaction counter through SVxJsonInternals, so a change
 * to the storage format has to be matched here. Copies, nested objects and documents may share one
 * block, and an edit must not show through to the others.
 */
#include "CVxJsonObject.h"
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "LoggerTest.h"
#include "SVxJsonInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VxJson;

namespace {

CVxString utf8(const char* text)
{
    return CVxString::fromUtf8(text);
}

std::vector<CVxString> keysOf(CVxJsonObject& object)
{
    std::vector<CVxString> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST(CVxJsonObjectTest, AbsentKeysGiveUndefined)
{
    CVxJsonObject object;
    EXPECT_TRUE(object.isEmpty());
    EXPECT_EQ(object.value("missing").type(), CVxJsonValue::Undefined);
    // The argument of toInt is the fallback for a value that is not a number, so an absent key can
    // be given a default without asking first whether it exists.
    EXPECT_EQ(object.value("missing").toInt(7), 7);
    object.insert("present", 1);
    EXPECT_EQ(object.value(CVxLatin1String("missing")).type(), CVxJsonValue::Undefined);
    EXPECT_EQ(object.valueAt(1).type(), CVxJsonValue::Undefined);
    EXPECT_EQ(object.valueAt(-1).type(), CVxJsonValue::Undefined);
    EXPECT_EQ(object.take("missing").type(), CVxJsonValue::Undefined);
}

TEST(CVxJsonObjectTest, MembersFollowKeyOrderAndAreFoundByEitherProbe)
{
    CVxJsonObject object;
    const char* keys[] = { "b", "ab", "\xE2\x82\xAC", "a", "\xC3\xA9", "Z", "" };
    for (int i = 0; i < 7; ++i)
        object.insert(utf8(keys[i]), i);
    // The order follows the UTF-16 units, not the order of insertion: Z is 0x5A, a is 0x61, e with
    // an acute accent is 0xE9 and the euro sign is 0x20AC. A prefix such as a comes before ab.
    const std::vector<CVxString> expected
        = { utf8(""), utf8("Z"), utf8("a"), utf8("ab"), utf8("b"), utf8("\xC3\xA9"), utf8("\xE2\x82\xAC") };
    EXPECT_EQ(keysOf(object), expected);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(object.value(utf8(keys[i])).toInt(-1), i) << keys[i];
        EXPECT_TRUE(object.contains(utf8(keys[i])));
    }
    // The key was inserted from two UTF-8 bytes, yet the single Latin-1 byte 0xE9 must find it, as
    // both stand for the same character.
    EXPECT_TRUE(object.contains(CVxLatin1String("\xE9", 1)));
    EXPECT_EQ(object.value(CVxLatin1String("ab")).toInt(), 1);
    EXPECT_FALSE(object.contains(CVxLatin1String("aa")));
    EXPECT_FALSE(object.contains(utf8("\xE2\x82\xAC\xE2\x82\xAC")));
}

TEST(CVxJsonObjectTest, KeysOfEveryLengthAreFound)
{
    CVxJsonObject object;
    std::vector<CVxString> keys;
    for (int length : { 1, 127, 128, 129, 300 }) {
        for (const char* unit : { "k", "\xC3\xA9", "\xE2\x82\xAC" }) {
            std::string key;
            // Only the last unit varies, so the keys of one length agree up to their end and
            // differ in whether they fit ASCII, Latin-1 or neither.
            for (int i = 0; i < length; ++i)
                key += i == length - 1 ? unit : "k";
            keys.push_back(utf8(key.c_str()));
            object.insert(keys.back(), int(keys.size()));
        }
    }
    ASSERT_EQ(object.size(), int(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(object.value(keys[i]).toInt(), int(i + 1)) << i;
        // The stored key is a true prefix of this probe, so a comparison that stops at the shorter
        // length would wrongly report a match.
        CVxString longer = keys[i];
        longer += CVxChar('x');
        EXPECT_FALSE(object.contains(longer)) << i;
    }
}

TEST(CVxJsonObjectTest, LongKeysOrderByTheirFirstDifferingUnit)
{
    // Keys that differ at every position of two eight-byte steps and the tail, by a smaller, a
    // larger and a non-ASCII unit, and prefixes of each other.
    std::vector<std::u16string> keys;
    // The 19 units make two steps of eight and a tail of three, so each position in turn becomes
    // the first difference.
    const std::u16string base = u"abcdefghijklmnopqrs";
    for (std::size_t at = 0; at < base.size(); ++at) {
        for (char16_t unit : { u'A', u'z', u'\u00e9', u'\u20ac' }) {
            std::u16string key = base;
            key[at] = unit;
            keys.push_back(key);
        }
        keys.push_back(base.substr(0, at));
    }
    CVxJsonObject object;
    for (const std::u16string& key : keys)
        object.insert(CVxString::fromStdU16String(key), 1);
    // Sorting std::u16string compares unit by unit and puts a prefix first, which gives an
    // independent reference for the object's own order.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<std::u16string> stored;
    for (const CVxString& key : keysOf(object))
        stored.push_back(key.toStdU16String());
    EXPECT_EQ(stored, keys);
    for (const std::u16string& key : keys)
        EXPECT_TRUE(object.contains(CVxString::fromStdU16String(key)));
}

// The largest inline magnitude is 67108863, or 2^26 - 1. Zero is kept as a full double, as are
// fractions and anything larger. By the size formula below, an inline member makes a block of 24
// bytes and any other number one of 32.
TEST(CVxJsonObjectTest, NumbersAreInlineOnlyWhenIntegralAndSmall)
{
    struct Case {
        double number;
        bool inlined;
    };
    const Case cases[] = {
        { 5.0, true },
        { -5.0, true },
        { 67108863.0, true },
        { -67108863.0, true },
        { 1.0, true },
        { 0.0, false },
        { -0.0, false },
        { 67108864.0, false },
        { 0.5, false },
        { 1.5, false },
    };
    for (const Case& c : cases) {
        CVxJsonObject object;
        object.insert("k", c.number);
        const std::uint32_t word = SVxJsonInternals::memberWord(object, "k");
        EXPECT_EQ(wordInline(word), c.inlined) << c.number;
        // Base, an entry of a word and the key "k", the data when not inline, one table slot.
        EXPECT_EQ(baseSize(SVxJsonInternals::base(object)), 12u + 8u + (c.inlined ? 0u : 8u) + 4u) << c.number;
        if (c.inlined) {
            EXPECT_EQ(wordInlineInt(word), int(c.number));
        }
        const double back = object.value("k").toDouble();
        EXPECT_EQ(back, c.number);
        // 0.0 and -0.0 compare equal, so only the sign bit shows whether negative zero survived
        // being stored.
        EXPECT_EQ(std::signbit(back), std::signbit(c.number));
    }
}

TEST(CVxJsonObjectTest, StringsAreLatin1WhenShortAndNarrow)
{
    struct Case {
        CVxString text;
        bool latin1;
    };
    const Case cases[] = {
        { CVxString(32767, CVxChar('x')), true },
        { CVxString(32768, CVxChar('x')), false },
        { utf8("caf\xC3\xA9"), true },
        { utf8("\xE2\x82\xAC"), false },
        { CVxString(""), true },
    };
    for (const Case& c : cases) {
        CVxJsonObject object;
        // The same text is stored once as a value and once as a key, as the two have separate
        // Latin-1 flags. Both switch to the wide form above 32767 units or as soon as a character
        // lies outside Latin-1.
        object.insert("s", c.text);
        object.insert(c.text, true);
        // For a string, the bit that marks an inline number tells whether the text is held as
        // Latin-1.
        EXPECT_EQ(wordInline(SVxJsonInternals::memberWord(object, "s")), c.latin1) << c.text.size();
        EXPECT_EQ(wordLatin1Key(SVxJsonInternals::memberWord(object, c.text)), c.latin1) << c.text.size();
        EXPECT_EQ(object.value("s").toString(), c.text);
        EXPECT_TRUE(object.value(c.text).toBool());
    }
}

TEST(CVxJsonObjectTest, InsertingUndefinedRemovesTheKey)
{
    CVxJsonObject object;
    object.insert("a", 1);
    object.insert("b", 2);
    // Storing Undefined counts as a removal, so there is no member to point to and the iterator
    // returned is end().
    const auto it = object.insert("a", CVxJsonValue(CVxJsonValue::Undefined));
    EXPECT_EQ(it, object.end());
    EXPECT_EQ(object.size(), 1);
    EXPECT_FALSE(object.contains("a"));
    EXPECT_EQ(object.take("b").toInt(), 2);
    EXPECT_TRUE(object.isEmpty());
}

TEST(CVxJsonObjectTest, SubscriptInsertsANullMemberEvenWithoutAssignment)
{
    CVxJsonObject object;
    object[CVxLatin1String("k")];
    EXPECT_TRUE(object.contains("k"));
    EXPECT_EQ(object.value("k").type(), CVxJsonValue::Null);
    object[CVxLatin1String("k")] = CVxJsonValue("v");
    // The right side refers to a member of the same object that the left side adds m to, so the
    // value must be read correctly even though the insertion rearranges the block.
    object[CVxLatin1String("m")] = object[CVxLatin1String("k")];
    EXPECT_EQ(object.size(), 2);
    EXPECT_EQ(object.value("m").toString(), CVxString("v"));
}

TEST(CVxJsonObjectTest, ReplacementsLeaveDeadBytesUntilCompaction)
{
    CVxJsonObject object;
    for (int i = 0; i < 10; ++i)
        object.insert(CVxString::number(i), 0.5 + i);
    const std::uint32_t packedSize = baseSize(SVxJsonInternals::base(object));
    for (int round = 1; round <= 32; ++round) {
        // The values 0.375, 0.625 and so on are never whole, so each one needs its own 8 bytes
        // outside the word. Replacing abandons those and the 8 bytes of the entry, 16 a round,
        // which makes 512 dead bytes after 32 rounds.
        object.insert("3", 0.125 + 0.25 * round);
        EXPECT_EQ(SVxJsonInternals::data(object)->compactionCount, std::uint32_t(round));
    }
    EXPECT_EQ(object.size(), 10);
    EXPECT_EQ(baseSize(SVxJsonInternals::base(object)), packedSize + 32 * 16);
    // The 33rd replacement triggers the compaction. It also puts back 0.5 + 3, so the loop at the
    // end can apply one formula to all ten keys.
    object.insert("3", 3.5);
    EXPECT_EQ(SVxJsonInternals::data(object)->compactionCount, 0u);
    EXPECT_EQ(baseSize(SVxJsonInternals::base(object)), packedSize);
    // The allocation shrinks along with the contents; the extra 8 bytes are the header in front of
    // the root.
    EXPECT_EQ(SVxJsonInternals::data(object)->alloc, int(packedSize + 8));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(object.value(CVxString::number(i)).toDouble(), 0.5 + i);
}

TEST(CVxJsonObjectTest, EditingACopyLeavesTheOriginalAndItsDocuments)
{
    CVxJsonObject original;
    original.insert("a", 1);
    const CVxJsonDocument document(original);
    CVxJsonObject copy = original;
    copy.insert("a", 2);
    copy.insert("b", 3);
    // The document was made from this object and may share its block, so this edit must go to a
    // separate copy for the document to keep its single member.
    original.insert("c", 4);
    EXPECT_EQ(document.object().size(), 1);
    EXPECT_EQ(document.object().value("a").toInt(), 1);
    EXPECT_EQ(copy.size(), 2);
    EXPECT_EQ(copy.value("a").toInt(), 2);
    EXPECT_EQ(original.size(), 2);
    EXPECT_EQ(original.value("a").toInt(), 1);
}

TEST(CVxJsonObjectTest, NestedContainersShareTheBlockUntilEdited)
{
    CVxJsonArray list;
    list.append(1);
    CVxJsonObject inner;
    inner.insert("x", true);
    CVxJsonObject outer;
    outer.insert("list", list);
    outer.insert("inner", inner);
    // The value being inserted lives in the very block that the insertion edits, so its bytes must
    // stay readable until they have been copied over.
    outer.insert("inner", outer.value("inner"));

    CVxJsonObject taken = outer.value("inner").toObject();
    // Taking out a nested object copies nothing: it refers to the outer block. The insert that
    // follows must first give it a block of its own, or the outer object would change too.
    EXPECT_EQ(SVxJsonInternals::data(taken), SVxJsonInternals::data(outer));
    taken.insert("y", false);
    EXPECT_EQ(outer.value("inner").toObject().size(), 1);
    EXPECT_EQ(taken.size(), 2);
    EXPECT_EQ(outer.value("list").toArray().at(0).toInt(), 1);

    // A nested object becomes the root of a document of its own.
    const CVxJsonDocument document(outer.value("inner").toObject());
    EXPECT_EQ(document.object().value("x").toBool(), true);
    // The document holds the nested object alone, 8 bytes of header plus its own size, and does
    // not carry the rest of the outer block along.
    EXPECT_EQ(SVxJsonInternals::data(document)->alloc, int(8 + baseSize(SVxJsonInternals::data(document)->root())));
}

TEST(CVxJsonObjectTest, DocumentsOfDefaultAndNullObjects)
{
    // The braces matter: with parentheses this line would declare a function. A document made from
    // a default object counts as an empty object and prints its braces, whereas a default document
    // is null and prints nothing.
    const CVxJsonDocument fromDefault { CVxJsonObject() };
    EXPECT_FALSE(fromDefault.isNull());
    EXPECT_TRUE(fromDefault.isObject());
    EXPECT_EQ(fromDefault.toJson(), CVxByteArray("{\n}\n"));
    const CVxJsonDocument null;
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(null.isObject());
    EXPECT_TRUE(null.object().isEmpty());
    EXPECT_TRUE(null.toJson().isEmpty());
}

class CVxJsonObjectLimitTest : public LoggerTest { };

TEST_F(CVxJsonObjectLimitTest, AMemberBeyondTheSizeLimitIsRefused)
{
    CVxJsonObject object;
    // The euro sign keeps the text out of Latin-1, so 0x4000000 units take 2 bytes each, 128 MiB
    // in all.
    const CVxString huge(0x4000000, CVxChar(0x20AC));
    // A refused insert returns an iterator that belongs to no object, and the check below shows
    // that no partial member was left behind.
    const std::string output = debugOutputOf([&] { EXPECT_EQ(object.insert("k", huge).object(), nullptr); });
    EXPECT_NE(output.find("CVxJson: Document too large to store in data structure"), std::string::npos);
    EXPECT_TRUE(object.isEmpty());
}

} // namespace
