/*
 * Exercises a reference-counted byte array with copy-on-write, together with its search,
 * comparison, hashing, Qt conversion and zlib decompression functions. The checks look below the
 * public results at the shared block itself: its address, reference count, capacity and flags show
 * whether an operation copied, shared or worked in place. Small helpers read that block state, and
 * two plain reference implementations, naiveReplace() and std::string::find(), supply the expected
 * values for large or random inputs. The distinction between a null array and an empty one is part
 * of nearly every group of tests. The tests share no mutable state, so they can run in any order.
 */
#include "CVxByteArray.h"

#include "VxTestText.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Passes the length along instead of letting the constructor measure the text, so zero bytes
// inside the string survive. The size must fit an int.
CVxByteArray fromString(const std::string& text)
{
    return CVxByteArray(text.data(), int(text.size()));
}

// Compares block addresses, not sizes: a zero-length array that owns a block does not pass,
// although isEmpty() holds for it too.
bool isStaticEmpty(const CVxByteArray& array)
{
    return array.data_ptr() == SVxArrayData::staticEmpty();
}

// The capacity counts the terminator, so an exact block for "abc" reports 4, not 3.
unsigned capacityOf(const CVxByteArray& array)
{
    return array.data_ptr()->capacity;
}

// Reads the byte one past the contents. Use it on arrays that own their block; for a raw array
// that byte is the caller's or lies beyond the caller's buffer.
bool isTerminated(const CVxByteArray& array)
{
    return array.constData()[array.size()] == '\0';
}

// --- Construction and assignment -------------------------------------------------------------

TEST(CVxByteArray, ConstructorsPickNullEmptyOrAnOwnTerminatedBlock)
{
    EXPECT_TRUE(CVxByteArray().isNull());
    // A null pointer wins over the length: the result is null, not five bytes of anything.
    EXPECT_TRUE(CVxByteArray(nullptr, 5).isNull());

    const CVxByteArray emptyText("");
    EXPECT_FALSE(emptyText.isNull());
    EXPECT_TRUE(emptyText.isEmpty());
    EXPECT_TRUE(isStaticEmpty(emptyText));
    // A usable pointer with length 0 and a fill count of zero or less all end at the one static
    // empty block, so nothing is allocated for them.
    EXPECT_TRUE(isStaticEmpty(CVxByteArray("abc", 0)));
    EXPECT_TRUE(isStaticEmpty(CVxByteArray(0, 'x')));
    EXPECT_TRUE(isStaticEmpty(CVxByteArray(-2, 'x')));

    const CVxByteArray text("abc");
    EXPECT_EQ(bytesOf(text), "abc");
    // Construction takes an exact block, three bytes plus the terminator. The rounding to powers
    // of two applies when an existing array grows.
    EXPECT_EQ(capacityOf(text), 4u);
    EXPECT_TRUE(isTerminated(text));

    const CVxByteArray prefix("abcdef", 2);
    EXPECT_EQ(bytesOf(prefix), "ab");
    EXPECT_TRUE(isTerminated(prefix));

    // With an explicit length the zero byte counts as content; measuring the text would stop after
    // "a" and give size 1.
    const CVxByteArray embedded("a\0b", 3);
    EXPECT_EQ(embedded.size(), 3);

    const CVxByteArray filled(3, 'x');
    EXPECT_EQ(bytesOf(filled), "xxx");
    EXPECT_TRUE(isTerminated(filled));
}

TEST(CVxByteArray, UninitialisedConstructorAlwaysGivesABlockOfItsOwn)
{
    // Unlike the fill constructor with count 0, this one allocates even for no bytes: the block
    // has room for the terminator alone. The contents are unset, so the test looks at size,
    // capacity and terminator but not at the bytes.
    const CVxByteArray zero(0, Vx::NoInit);
    EXPECT_FALSE(zero.isNull());
    EXPECT_FALSE(zero.data_ptr()->isStatic());
    EXPECT_EQ(capacityOf(zero), 1u);
    EXPECT_TRUE(isTerminated(zero));

    const CVxByteArray five(5, Vx::NoInit);
    EXPECT_EQ(five.size(), 5);
    EXPECT_EQ(capacityOf(five), 6u);
    EXPECT_TRUE(isTerminated(five));

    // A negative size is taken as 0 instead of describing a block that does not exist.
    const CVxByteArray negative(-4, Vx::NoInit);
    EXPECT_EQ(negative.size(), 0);
    EXPECT_TRUE(isTerminated(negative));
}

TEST(CVxByteArray, CopiesShareTheBlockAndWritersDetach)
{
    CVxByteArray original("shared");
    CVxByteArray copy = original;
    EXPECT_TRUE(copy.isSharedWith(original));
    // Both arrays hold the same block, hence 2. The count has to fall back to 1 once the copy has
    // detached, or the block would be leaked.
    EXPECT_EQ(original.data_ptr()->ref.load(), 2);

    // The non-const data() has to detach before it hands out the pointer; otherwise this write
    // would show up in the original as well.
    copy.data()[0] = 'S';
    EXPECT_FALSE(copy.isSharedWith(original));
    EXPECT_EQ(bytesOf(original), "shared");
    EXPECT_EQ(bytesOf(copy), "Shared");
    EXPECT_EQ(original.data_ptr()->ref.load(), 1);

    CVxByteArray moved = std::move(copy);
    // Reading the moved-from array is intended: a move leaves its source null, and the test holds
    // the class to that.
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(bytesOf(moved), "Shared");

    // Self-assignment through a reference. Releasing the old block before taking the new one would
    // free the bytes, and a missing release would leave the count at 2.
    CVxByteArray& alias = moved;
    moved = alias;
    EXPECT_EQ(bytesOf(moved), "Shared");
    EXPECT_EQ(moved.data_ptr()->ref.load(), 1);
}

TEST(CVxByteArray, AssigningTextReusesOnlyAFittingDetachedBlock)
{
    CVxByteArray array;
    array = "abc";
    EXPECT_EQ(bytesOf(array), "abc");
    EXPECT_TRUE(isTerminated(array));

    // reserve(50) gives 51 bytes with the terminator. The 26 letters need 27 of them, so the
    // block, and with it the address, must stay the same.
    array.reserve(50);
    const SVxArrayData* reserved = array.data_ptr();
    array = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(array.data_ptr(), reserved);
    // 25 letters need 26 bytes, and twice that is 52, just above the capacity of 51, so the block
    // is still not too large.
    array = "abcdefghijklmnopqrstuvwxy"; // shorter, but the block is not twice as large as needed
    EXPECT_EQ(capacityOf(array), 51u);

    array = "ab"; // shorter and the block is more than twice as large: shrunk to fit
    EXPECT_EQ(bytesOf(array), "ab");
    EXPECT_EQ(capacityOf(array), 3u);
    // The flag from reserve() is carried into the smaller block, though it did not prevent the
    // shrinking. resize() treats the flag differently and leaves a flagged block at its full
    // capacity.
    EXPECT_TRUE(array.data_ptr()->keepCapacity);

    // The new text has the same length and would fit, but the block now has two owners; writing in
    // place would turn the holder's "ab" into "xy".
    const CVxByteArray holder = array;
    array = "xy";
    EXPECT_EQ(bytesOf(holder), "ab");
    EXPECT_EQ(bytesOf(array), "xy");

    // Assigning text keeps the two kinds of nothing apart: an empty text leads to the static empty
    // block, a null pointer to a null array.
    array = "";
    EXPECT_TRUE(isStaticEmpty(array));
    array = static_cast<const char*>(nullptr);
    EXPECT_TRUE(array.isNull());
}

TEST(CVxByteArray, AssigningItsOwnTailCopiesBeforeTheBlockChanges)
{
    CVxByteArray array(40, 'a');
    array.data()[39] = 'z';
    // The source points at the last two bytes of the block being assigned to. Two letters are far
    // below half of 40, so the block shrinks, and the bytes "az" must be read before the old block
    // goes away.
    array = array.constData() + 38;
    EXPECT_EQ(bytesOf(array), "az");
}

// --- Raw data ----------------------------------------------------------------------------------

TEST(CVxByteArray, RawDataPointsAtTheCallersBytes)
{
    EXPECT_TRUE(CVxByteArray::fromRawData(nullptr, 4).isNull());
    const char buffer[] = "hello world";
    // With a non-null pointer, a length of zero or less gives the static empty block instead of a
    // raw array over no bytes.
    EXPECT_TRUE(isStaticEmpty(CVxByteArray::fromRawData(buffer, 0)));
    EXPECT_TRUE(isStaticEmpty(CVxByteArray::fromRawData(buffer, -3)));

    CVxByteArray raw = CVxByteArray::fromRawData(buffer, 11);
    EXPECT_EQ(raw.constData(), buffer);
    EXPECT_TRUE(raw.data_ptr()->isRaw());

    // Shortening a raw array changes the length alone and still points at the buffer. No
    // terminator may be written, because buffer[5] is the caller's space character; the last check
    // of this test would notice it.
    raw.resize(5);
    EXPECT_EQ(raw.constData(), buffer);
    EXPECT_EQ(raw.size(), 5);

    // The sixth byte would land in the caller's buffer, so the array first moves to a terminated
    // block of its own, taking the five bytes it still covers.
    raw.append('!');
    EXPECT_NE(raw.constData(), buffer);
    EXPECT_FALSE(raw.data_ptr()->isRaw());
    EXPECT_EQ(bytesOf(raw), "hello!");
    EXPECT_TRUE(isTerminated(raw));
    EXPECT_STREQ(buffer, "hello world");
}

TEST(CVxByteArray, NoWriteReachesTheBytesOfARawArray)
{
    struct Case {
        const char* name;
        std::function<void(CVxByteArray&)> write;
        const char* expected;
    };
    // One entry for each way of writing. After resize(7) the entry sets the new byte itself, so
    // the expected text does not depend on what resize() leaves there; reserve() is followed by an
    // append because alone it changes no bytes.
    const Case cases[] = {
        { "data", [](CVxByteArray& a) { a.data()[0] = 'X'; }, "Xbcdef" },
        { "append char", [](CVxByteArray& a) { a.append('g'); }, "abcdefg" },
        { "append text", [](CVxByteArray& a) { a.append("gh"); }, "abcdefgh" },
        { "append array", [](CVxByteArray& a) { a.append(CVxByteArray("g")); }, "abcdefg" },
        { "prepend", [](CVxByteArray& a) { a.prepend("_", 1); }, "_abcdef" },
        { "insert", [](CVxByteArray& a) { a.insert(2, "__"); }, "ab__cdef" },
        { "replace range", [](CVxByteArray& a) { a.replace(1, 2, "B"); }, "aBdef" },
        { "replace same length", [](CVxByteArray& a) { a.replace(1, 1, "B"); }, "aBcdef" },
        { "replace all", [](CVxByteArray& a) { a.replace(CVxByteArray("cd"), CVxByteArray("CDE")); }, "abCDEef" },
        { "resize larger", [](CVxByteArray& a) { a.resize(7), a.data()[6] = '+'; }, "abcdef+" },
        { "reserve", [](CVxByteArray& a) { a.reserve(20), a.append('g'); }, "abcdefg" },
        { "assign", [](CVxByteArray& a) { a = "xy"; }, "xy" },
        { "rvalue trimmed", [](CVxByteArray& a) { a = std::move(a).trimmed(); }, "abcdef" },
    };
    // Writable on purpose: a stray write would then change the buffer and be found by the
    // comparison, where writing to a const object would be undefined behaviour.
    char buffer[] = "abcdef";
    for (const Case& c : cases) {
        CVxByteArray raw = CVxByteArray::fromRawData(buffer, 6);
        c.write(raw);
        EXPECT_EQ(bytesOf(raw), c.expected) << c.name;
        EXPECT_STREQ(buffer, "abcdef") << c.name;
    }
}

// --- Capacity ------------------------------------------------------------------------------------

TEST(CVxByteArray, ResizeFollowsTheBlockRules)
{
    // Resizing to zero, or below it, turns a null array into an empty one; a negative size is
    // handled as 0.
    CVxByteArray null;
    null.resize(0);
    EXPECT_TRUE(isStaticEmpty(null));
    null.resize(-5);
    EXPECT_TRUE(isStaticEmpty(null));

    CVxByteArray fresh;
    fresh.resize(5); // a static block gets an exact block
    EXPECT_EQ(capacityOf(fresh), 6u);
    EXPECT_TRUE(isTerminated(fresh));

    CVxByteArray array("abc");
    array.resize(10); // 24 + 11 bytes grow to a 64-byte block
    // The 24 bytes in front of the text come off the rounded size: 64 - 24 leaves 40, and in the
    // same way 128 - 24 leaves 104 below.
    EXPECT_EQ(capacityOf(array), 40u);
    EXPECT_EQ(array.size(), 10);
    EXPECT_TRUE(isTerminated(array));
    // The comparison stops after the three old bytes; the seven new ones are not checked.
    EXPECT_EQ(std::string(array.constData(), 3), "abc");

    array.resize(100); // 24 + 101 bytes grow to 128
    EXPECT_EQ(capacityOf(array), 104u);
    // 60 bytes and the terminator need 61, and half of 104 is 52, so the block is kept.
    array.resize(60); // not below half the capacity: stays
    EXPECT_EQ(capacityOf(array), 104u);
    EXPECT_TRUE(isTerminated(array));
    array.resize(20); // 21 < 52: shrinks, rounded by the growth rule
    // 24 + 21 = 45 bytes round up to 64, which leaves 40 again rather than an exact 21.
    EXPECT_EQ(capacityOf(array), 40u);
    EXPECT_EQ(array.size(), 20);

    // Without a reservation, size 0 gives up the block altogether and returns to the static empty
    // one.
    array.resize(0);
    EXPECT_TRUE(isStaticEmpty(array));
}

TEST(CVxByteArray, ReservedCapacityIsKeptAcrossShrinking)
{
    CVxByteArray array("abc");
    // The reserved block is exact, 100 bytes plus the terminator, and not rounded up to a power of
    // two. The flag it sets turns off the shrinking that the previous test relies on.
    array.reserve(100);
    EXPECT_EQ(capacityOf(array), 101u);
    EXPECT_TRUE(array.data_ptr()->keepCapacity);
    EXPECT_EQ(bytesOf(array), "abc");

    array.resize(1);
    EXPECT_EQ(capacityOf(array), 101u);
    // Even at size 0 the reserved block stays, where an unflagged array would fall back to the
    // static empty block.
    array.resize(0);
    EXPECT_FALSE(array.data_ptr()->isStatic());
    EXPECT_EQ(capacityOf(array), 101u);

    // A copy made for a write carries the flag into its new block.
    array.append("xyz");
    CVxByteArray copy = array;
    copy.append('!');
    EXPECT_TRUE(copy.data_ptr()->keepCapacity);
    EXPECT_EQ(bytesOf(array), "xyz");
}

TEST(CVxByteArray, ReserveOnlyFlagsABlockThatAlreadyFits)
{
    CVxByteArray array(30, 'a');
    const SVxArrayData* block = array.data_ptr();
    // 30 bytes already need a block larger than the 10 requested, so the call sets the flag and
    // moves nothing.
    array.reserve(10);
    EXPECT_EQ(array.data_ptr(), block);
    EXPECT_TRUE(array.data_ptr()->keepCapacity);

    const CVxByteArray holder = array;
    array.reserve(10); // shared: a block of its own, at least as large as the contents
    EXPECT_FALSE(array.isSharedWith(holder));
    // A shared block must not be flagged on behalf of the other owner, so this one copies. The
    // size is the larger of 10 requested and 30 present, plus the terminator.
    EXPECT_EQ(capacityOf(array), 31u);
    EXPECT_EQ(bytesOf(array), std::string(30, 'a'));

    CVxByteArray null;
    // Reserving nothing is still a visible change: the null array becomes an empty one.
    null.reserve(0);
    EXPECT_FALSE(null.isNull());
    EXPECT_TRUE(null.isEmpty());
}

TEST(CVxByteArray, TruncateChopAndClear)
{
    CVxByteArray array("abcdef");
    // A length beyond the end is ignored; truncate() does not make an array longer.
    array.truncate(10);
    EXPECT_EQ(bytesOf(array), "abcdef");
    array.truncate(4);
    EXPECT_EQ(bytesOf(array), "abcd");
    array.chop(0);
    // A negative count must be ignored too, since subtracting it would lengthen the array by two.
    array.chop(-2);
    EXPECT_EQ(bytesOf(array), "abcd");
    array.chop(1);
    EXPECT_EQ(bytesOf(array), "abc");
    EXPECT_TRUE(isTerminated(array));
    // Chopping more than is there empties the array instead of giving a negative size.
    array.chop(9);
    EXPECT_TRUE(array.isEmpty());
    // clear() leaves a null array, in contrast to chop() and truncate(), which are checked for
    // contents here.
    array.clear();
    EXPECT_TRUE(array.isNull());
}

TEST(CVxByteArray, GrowingBeyondTheBlockLimitAbortsWithAMessage)
{
    // EXPECT_DEATH runs the statement in a child process, so the abort does not end the test
    // program, and matches the message against its stderr.
    EXPECT_DEATH(CVxByteArray().resize(INT_MAX), "CVxByteArray: Cannot allocate");
    // Padding up to the position and then adding three bytes gives INT_MAX + 2. The sum must be
    // recognised as too large rather than wrap to a negative size.
    EXPECT_DEATH(CVxByteArray("ab").insert(INT_MAX - 1, "xyz"), "CVxByteArray: Cannot allocate");
}

// --- Editing ---------------------------------------------------------------------------------

TEST(CVxByteArray, AppendingToAStaticArraySharesTheOtherBlock)
{
    // An array still on a static block has nothing to keep, so appending can take over the other
    // array's block by raising its count instead of copying the bytes.
    const CVxByteArray other("abc");
    CVxByteArray null;
    null.append(other);
    EXPECT_TRUE(null.isSharedWith(other));

    CVxByteArray empty("");
    empty.append(other);
    EXPECT_TRUE(empty.isSharedWith(other));

    // This array is empty as well but owns its block, so the bytes are copied into it and nothing
    // is shared.
    CVxByteArray ownEmpty(0, Vx::NoInit);
    ownEmpty.append(other);
    EXPECT_FALSE(ownEmpty.isSharedWith(other));
    EXPECT_EQ(bytesOf(ownEmpty), "abc");

    const char buffer[] = "raw";
    CVxByteArray fromRaw;
    // A raw block is the exception to sharing: the result would then depend on the lifetime of the
    // caller's buffer and could not count on a terminator.
    fromRaw.append(CVxByteArray::fromRawData(buffer, 3));
    EXPECT_NE(fromRaw.constData(), buffer);
    EXPECT_EQ(bytesOf(fromRaw), "raw");
    EXPECT_TRUE(isTerminated(fromRaw));
}

TEST(CVxByteArray, AppendGrowsByThePowerOfTwoRule)
{
    CVxByteArray array;
    std::string expected;
    std::vector<unsigned> capacities;
    for (int i = 0; i < 200; ++i) {
        const char ch = char('a' + i % 26);
        array.append(ch);
        expected += ch;
        // Records the capacity only when it changes, so the list shows each block size once, in
        // the order of growth.
        if (capacities.empty() || capacities.back() != capacityOf(array))
            capacities.push_back(capacityOf(array));
    }
    EXPECT_EQ(bytesOf(array), expected);
    EXPECT_TRUE(isTerminated(array));
    // These are 32, 64, 128 and 256 bytes less the 24 in front of the text. Seven characters and
    // the terminator fill the first block; the eighth needs 9 bytes and moves to the next. The
    // last one, 232, holds all 200 with room left.
    EXPECT_EQ(capacities, (std::vector<unsigned> { 8, 40, 104, 232 }));
}

TEST(CVxByteArray, AppendTextForms)
{
    CVxByteArray array;
    // A null text or a length of 0 returns early, so the array stays null; the empty text below
    // takes the other path and does allocate.
    array.append(static_cast<const char*>(nullptr));
    array.append("x", 0);
    EXPECT_TRUE(array.isNull());
    array.append(""); // an empty text still gives a block of its own
    EXPECT_FALSE(array.isNull());
    EXPECT_FALSE(array.data_ptr()->isStatic());

    // A length of -1 has the text measured, 2 cuts it to "de", and the explicit 2 for the last
    // piece carries the zero byte in. Together that is 3 + 2 + 2 = 7 bytes.
    array.append("abc", -1).append("defgh", 2).append("\0z", 2);
    EXPECT_EQ(bytesOf(array), std::string("abcde\0z", 7));
    EXPECT_TRUE(isTerminated(array));

    // The holder makes the block shared, so the append has to detach; its size must stay 7.
    const CVxByteArray holder = array;
    array.append("!");
    EXPECT_EQ(holder.size(), 7);
}

TEST(CVxByteArray, AppendingItsOwnBytesSurvivesTheMove)
{
    CVxByteArray array("abcdefg"); // full block: the append must reallocate
    // Source and target are one block. Once the append has moved to a larger block the old address
    // is stale, so the source must be copied or found again before it is read.
    array.append(array);
    EXPECT_EQ(bytesOf(array), "abcdefgabcdefg");
    array.append(array.constData() + 7);
    EXPECT_EQ(bytesOf(array), "abcdefgabcdefgabcdefg");
    // Bytes 18 to 20 of the 21 are the last "efg". Prepending shifts the contents by three, so
    // reading the source after the shift would give other bytes.
    array.prepend(array.constData() + 18, 3);
    EXPECT_EQ(bytesOf(array), "efgabcdefgabcdefgabcdefg");
}

TEST(CVxByteArray, Prepend)
{
    CVxByteArray array("cd");
    array.prepend("ab", 2);
    EXPECT_EQ(bytesOf(array), "abcd");
    EXPECT_TRUE(isTerminated(array));
    array.prepend(nullptr, 3);
    // A negative length does nothing here, unlike in append(), where -1 means that the text is to
    // be measured.
    array.prepend("zz", -1);
    EXPECT_EQ(bytesOf(array), "abcd");

    CVxByteArray null;
    null.prepend("x", 1);
    EXPECT_EQ(bytesOf(null), "x");
}

TEST(CVxByteArray, Insert)
{
    struct Case {
        const char* array;
        int i;
        const char* str;
        int len;
        std::string expected;
    };
    // A position past the end is padded with spaces: at 4 in "ab" two of them come before the "x".
    // A negative position, a length of 0 and a null text leave the array as it is.
    const Case cases[] = {
        { "ab", 4, "x", 1, "ab  x" },
        { "ab", 1, "x", 1, "axb" },
        { "ab", 0, "xy", 2, "xyab" },
        { "ab", 2, "xy", 2, "abxy" },
        { "ab", 1, "xyz", 2, "axyb" },
        { "ab", -1, "x", 1, "ab" },
        { "ab", 1, "x", 0, "ab" },
        { "ab", 1, nullptr, 1, "ab" },
        { "", 2, "x", 1, "  x" },
    };
    for (const Case& c : cases) {
        CVxByteArray array(c.array);
        array.insert(c.i, c.str, c.len);
        EXPECT_EQ(bytesOf(array), c.expected) << c.array << " at " << c.i;
        EXPECT_TRUE(isTerminated(array));
    }

    CVxByteArray array("abc");
    array.insert(1, "XY");
    EXPECT_EQ(bytesOf(array), "aXYbc");
    array.insert(1, static_cast<const char*>(nullptr));
    EXPECT_EQ(bytesOf(array), "aXYbc");
    // Splits at 2 into "aX" and "Ybc" and puts the whole old text "aXYbc" between them. The opened
    // gap would otherwise cut through the bytes being read.
    array.insert(2, array);
    EXPECT_EQ(bytesOf(array), "aXaXYbcYbc");
    // The same contents through a second array: the block is shared, so the insertion has to
    // detach and leave the argument unchanged.
    CVxByteArray shared = array;
    array.insert(0, shared);
    EXPECT_EQ(bytesOf(array), "aXaXYbcYbcaXaXYbcYbc");
    EXPECT_EQ(bytesOf(shared), "aXaXYbcYbc");
}

TEST(CVxByteArray, ReplaceRange)
{
    struct Case {
        int pos;
        int len;
        const char* after;
        std::string expected;
    };
    // The first three entries replace two bytes by as many, fewer and more. A length of 10 at
    // position 4 is cut to the two bytes present, position 8 pads with two spaces, a negative
    // position does nothing, and a null text just removes the range.
    const Case cases[] = {
        { 1, 2, "XY", "aXYdef" },
        { 1, 2, "X", "aXdef" },
        { 1, 2, "XYZ", "aXYZdef" },
        { 4, 10, "Z", "abcdZ" },
        { 8, 0, "Z", "abcdef  Z" },
        { -1, 2, "Z", "abcdef" },
        { 1, 2, nullptr, "adef" },
        { 0, 6, "", "" },
        { 6, 0, "gh", "abcdefgh" },
        { 5, 1, "F", "abcdeF" },
    };
    for (const Case& c : cases) {
        CVxByteArray array("abcdef");
        // Keeps the block shared, so each entry also checks that the replacement detaches before
        // it writes.
        const CVxByteArray holder = array;
        array.replace(c.pos, c.len, c.after);
        EXPECT_EQ(bytesOf(array), c.expected) << c.pos << "," << c.len;
        EXPECT_TRUE(isTerminated(array));
        EXPECT_EQ(bytesOf(holder), "abcdef");
    }

    CVxByteArray array("abcdef");
    // The text is "def". Removing "ab" moves it two places to the front, so it has to be saved
    // first; then "def" goes before the remaining "cdef".
    array.replace(0, 2, array.constData() + 3); // its own tail, which the removal shifts
    EXPECT_EQ(bytesOf(array), "defcdef");
}

// The straightforward replacement, left to right, that the three in-place strategies must match.
std::string naiveReplace(const std::string& text, const std::string& before, const std::string& after)
{
    // An empty pattern matches before each byte and at the end: "ab" with "x" gives "xaxbx". It
    // needs its own branch because the loop below advances by the pattern's length and would stay
    // on one place for ever.
    if (before.empty()) {
        std::string result = after;
        for (char ch : text)
            result += ch + after;
        return result;
    }
    std::string result;
    size_t start = 0;
    // The search goes on behind the match, so matches do not overlap and inserted text is not
    // searched again: "banana" with "ana" has one match at 1, and the rest "na" is copied by the
    // return.
    for (size_t found; (found = text.find(before, start)) != std::string::npos; start = found + before.size())
        result += text.substr(start, found - start) + after;
    return result + text.substr(start);
}

TEST(CVxByteArray, ReplaceEveryOccurrence)
{
    struct Case {
        const char* array;
        const char* before;
        const char* after;
        const char* expected;
    };
    // The replacements are longer, shorter and as long as their patterns, since each relation
    // needs a different direction or no shifting at all in place.
    const Case cases[] = {
        { "ab", "", "x", "xaxbx" },
        { "aaa", "a", "bb", "bbbbbb" },
        { "abcabc", "bc", "", "aa" },
        { "abcabc", "bc", "XY", "aXYaXY" },
        { "aaaa", "aa", "b", "bb" },
        { "abab", "x", "yy", "abab" },
        { "", "", "x", "x" },
        { "abcabc", "abcabc", "", "" },
        { "banana", "ana", "[ana]", "b[ana]na" },
    };
    for (const Case& c : cases) {
        CVxByteArray array(c.array);
        const CVxByteArray holder = array;
        array.replace(CVxByteArray(c.before), CVxByteArray(c.after));
        EXPECT_EQ(bytesOf(array), c.expected) << c.array << ": " << c.before << " -> " << c.after;
        // Also tests naiveReplace() against the handwritten results; the large and random tests
        // below have no other reference.
        EXPECT_EQ(bytesOf(array), naiveReplace(c.array, c.before, c.after));
        EXPECT_TRUE(isTerminated(array));
        EXPECT_EQ(bytesOf(holder), c.array);
    }
}

TEST(CVxByteArray, ReplaceLeavesNullAndSelfReplacementAlone)
{
    CVxByteArray null;
    // An empty pattern would insert "x" into an empty array, as the table above shows, but a null
    // array has to stay null.
    null.replace(CVxByteArray(""), CVxByteArray("x"));
    EXPECT_TRUE(null.isNull());

    CVxByteArray array("abab");
    const CVxByteArray same = array;
    // Replacing something by itself must be noticed before detaching: the contents would be right
    // either way, and the lost sharing is the only sign of a needless copy.
    array.replace(same, same);
    EXPECT_TRUE(array.isSharedWith(same));
    array.replace("ab", 2, "ab", 2);
    EXPECT_TRUE(array.isSharedWith(same));

    // Sizes that cannot describe bytes replace nothing.
    array.replace("ab", -1, "x", 1);
    array.replace(nullptr, 2, "x", 1);
    array.replace("ab", 2, nullptr, 1);
    EXPECT_EQ(bytesOf(array), "abab");

    // The array itself as the pattern or the replacement.
    CVxByteArray self("ab");
    // The argument is the array being edited, so its bytes must be kept apart while the block
    // changes: the "b" of "ab" becomes the old "ab", giving "aab".
    self.replace(CVxByteArray("b"), self);
    EXPECT_EQ(bytesOf(self), "aab");
    self.replace(self, CVxByteArray("z"));
    EXPECT_EQ(bytesOf(self), "z");
}

TEST(CVxByteArray, ReplaceHandlesMoreOccurrencesThanOneBatch)
{
    struct Case {
        std::string text;
        const char* before;
        const char* after;
    };
    // The third entry inserts 9001 times, once before each byte and once at the end. In the
    // fourth, 12001 letters make 6000 pairs and leave one "a" before "tail", so the unmatched rest
    // has to arrive as well: 18000 + 1 + 4 bytes.
    const Case cases[] = {
        { std::string(10000, 'a'), "a", "bcd" },
        { std::string(10000, 'a'), "a", "ab" },
        { std::string(9000, 'a'), "", "-" },
        { std::string(12001, 'a') + "tail", "aa", "xyz" },
        { std::string(10000, 'a'), "a", "" },
        { std::string(10000, 'a'), "aa", "b" },
        { std::string(10000, 'a'), "a", "b" },
    };
    for (const Case& c : cases) {
        CVxByteArray array = fromString(c.text);
        array.replace(CVxByteArray(c.before), CVxByteArray(c.after));
        EXPECT_EQ(bytesOf(array), naiveReplace(c.text, c.before, c.after)) << c.before << " -> " << c.after;
        EXPECT_TRUE(isTerminated(array));
    }
}

std::string randomText(std::mt19937& random, int size, int alphabet)
{
    // The bounds are inclusive, so an alphabet of 2 yields 'a' and 'b'. It must be at least 1 for
    // a valid range; a size of 0 gives an empty text.
    std::uniform_int_distribution<int> letter(0, alphabet - 1);
    std::string text(size_t(size), ' ');
    for (char& ch : text)
        ch = char('a' + letter(random));
    return text;
}

TEST(CVxByteArray, ReplaceMatchesTheNaiveReplacementOnRandomText)
{
    // A fixed seed makes a failure repeatable with the same build; the message prints the three
    // strings needed to turn it into a table entry.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomText(random, 1 + int(random() % 700), 2 + int(random() % 3));
        // Up to seven letters from an alphabet of two keep matches frequent, and length 0 brings
        // in the empty pattern. The replacement's length is drawn separately, so it can be
        // shorter, equal or longer.
        const std::string before = randomText(random, int(random() % 8), 2);
        const std::string after = randomText(random, int(random() % 8), 3);
        CVxByteArray array = fromString(text);
        array.replace(fromString(before), fromString(after));
        ASSERT_EQ(bytesOf(array), naiveReplace(text, before, after)) << text << ": " << before << " -> " << after;
    }
}

// --- Search ------------------------------------------------------------------------------------

TEST(CVxByteArray, ByteAndTextSearches)
{
    const CVxByteArray banana("banana");
    struct Case {
        int result;
        int expected;
    };
    // A negative start counts from the end, so -3 in six bytes means 3. Still before the array, a
    // forward search starts at 0, while a backward one finds nothing. An empty or null text is
    // found at the start itself as long as that is not past the end: 4 gives 4, but 7 gives -1.
    const Case cases[] = {
        { banana.lastIndexOf('a'), 5 },
        { banana.lastIndexOf('a', -3), 3 },
        { banana.lastIndexOf('a', 100), 5 },
        { banana.lastIndexOf('b', -7), -1 },
        { banana.lastIndexOf('z'), -1 },
        { CVxByteArray().lastIndexOf('a'), -1 },
        { banana.indexOf('a', -2), 5 },
        { banana.indexOf('b', -100), 0 },
        { banana.indexOf('n', 3), 4 },
        { banana.indexOf('a', 6), -1 },
        { banana.indexOf('z'), -1 },
        { CVxByteArray().indexOf('a'), -1 },
        { banana.indexOf("ana"), 1 },
        { banana.indexOf("ana", 2), 3 },
        { banana.indexOf("ana", 4), -1 },
        { banana.indexOf("n"), 2 },
        { banana.indexOf("", 4), 4 },
        { banana.indexOf(static_cast<const char*>(nullptr), 2), 2 },
        { banana.indexOf("", 7), -1 },
        { banana.indexOf("na", -2), 4 },
        { banana.indexOf("ban", -9), 0 }, // a start still before the array searches from its start
        { banana.indexOf("banana!"), -1 },
        { banana.indexOf(CVxByteArray("nan")), 2 },
        { banana.indexOf(CVxByteArray("a"), 2), 3 },
        { banana.indexOf(CVxByteArray(), 3), 3 },
        { banana.indexOf(CVxByteArray("an"), 5), -1 },
        { CVxByteArray().indexOf("ab"), -1 },
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;
}

// Sizes on both sides of the skip-table thresholds (more than 500 bytes, more than 5 in the
// pattern), small alphabets for many near matches, patterns taken from the text and made up.
TEST(CVxByteArray, SkipTableAndRollingHashAgreeWithANaiveSearch)
{
    std::mt19937 random(11);
    const int textSizes[] = { 2, 7, 100, 499, 500, 501, 502, 800, 3000 };
    const int patternSizes[] = { 2, 3, 5, 6, 7, 12, 31, 32, 33, 40, 254, 255, 256, 300 };
    for (int textSize : textSizes) {
        for (int patternSize : patternSizes) {
            for (int round = 0; round < 6; ++round) {
                const std::string text = randomText(random, textSize, 2 + round % 3);
                std::string pattern = randomText(random, patternSize, 2 + round % 3);
                // Even rounds cut the pattern out of the text, so at least one match exists; long
                // random patterns alone would hardly ever occur. A pattern longer than the text
                // stays random and must not be found.
                if (round % 2 == 0 && patternSize <= textSize)
                    pattern = text.substr(random() % size_t(textSize - patternSize + 1), size_t(patternSize));
                // Raw arrays over buffers of exactly their size: a read past the end is caught.
                const std::vector<char> textBytes(text.begin(), text.end());
                // The raw arrays do not own their bytes; both vectors live until the end of the
                // round and so outlast the searches.
                const std::vector<char> patternBytes(pattern.begin(), pattern.end());
                const CVxByteArray array = CVxByteArray::fromRawData(textBytes.data(), textSize);
                const CVxByteArray needle = CVxByteArray::fromRawData(patternBytes.data(), patternSize);
                // The last start is the final place where a match still fits. It is negative when
                // the pattern is longer than the text, and would then mean counting from the end,
                // hence the skip.
                for (int from : { 0, 1, textSize / 2, textSize - patternSize }) {
                    if (from < 0)
                        continue;
                    const size_t found = text.find(pattern, size_t(from));
                    const int expected = found == std::string::npos ? -1 : int(found);
                    ASSERT_EQ(array.indexOf(needle, from), expected)
                        << "text " << textSize << ", pattern " << patternSize << ", from " << from;
                    // The same search through the overload that measures the pattern. That is
                    // equivalent because the generated letters contain no zero byte.
                    ASSERT_EQ(array.indexOf(pattern.c_str(), from), expected);
                }
            }
        }
    }
}

TEST(CVxByteArray, LongSearchFindsALoneMatchAtEveryPlace)
{
    // Eight bytes in a text of 700 are above both thresholds, and the filler 'x' does not occur in
    // the pattern, so the search may take its longest jumps. Trying each place shows a jump that
    // goes one too far.
    const std::string pattern = "needle#1";
    for (int from : { 0, 1, 37 }) {
        for (int at = from; at + int(pattern.size()) <= 700; ++at) {
            std::string text(700, 'x');
            text.replace(size_t(at), pattern.size(), pattern);
            const CVxByteArray array(text.data(), int(text.size()));
            ASSERT_EQ(array.indexOf(pattern.c_str(), from), at) << "from " << from;
            // Starting one byte behind the lone match must find nothing. For the last place, 692,
            // the start is 693 and fewer than eight bytes remain.
            ASSERT_EQ(array.indexOf(pattern.c_str(), at + 1), -1) << "from " << at + 1;
        }
    }
}

TEST(CVxByteArray, SearchesReadBytesAboveTheSignedRange)
{
    // Where char is signed these bytes are negative and would give wrong table indexes or hash
    // sums unless converted. The mixed bytes begin at 600, so \x82 stands at 606 and the last \xff
    // at 602. The 617 bytes in total and the six-byte pattern exceed the skip-table thresholds;
    // the two-byte pattern does not.
    const std::string text = std::string(600, '\xff') + "\xfe\x80\xff\xfe\x80\x81\x82" + std::string(10, '\x90');
    const CVxByteArray array = fromString(text);
    EXPECT_EQ(array.indexOf(CVxByteArray("\xfe\x80\xff\xfe\x80\x81")), 600);
    EXPECT_EQ(array.indexOf(CVxByteArray("\x80\x81")), 604);
    EXPECT_EQ(array.indexOf('\x82'), 606);
    EXPECT_EQ(array.lastIndexOf('\xff'), 602);
}

TEST(CVxByteArray, StartsWithAndEndsWith)
{
    const CVxByteArray array("prefix-body");
    EXPECT_TRUE(array.startsWith("prefix"));
    EXPECT_TRUE(array.startsWith(""));
    // A null prefix counts as an empty one, and an empty prefix matches any array, including a
    // null one.
    EXPECT_TRUE(array.startsWith(nullptr));
    EXPECT_FALSE(array.startsWith("prefix-body-and-more"));
    EXPECT_FALSE(array.startsWith("body"));
    EXPECT_TRUE(array.endsWith("body"));
    EXPECT_TRUE(array.endsWith("prefix-body"));
    EXPECT_FALSE(array.endsWith("xprefix-body"));
    EXPECT_FALSE(array.endsWith("prefix"));
    EXPECT_TRUE(array.endsWith('y'));
    EXPECT_FALSE(array.endsWith('b'));
    // The terminator is not part of the contents, so a null array does not end with a zero byte.
    EXPECT_FALSE(CVxByteArray().endsWith('\0'));
    EXPECT_TRUE(CVxByteArray().startsWith(""));
    EXPECT_FALSE(CVxByteArray().startsWith("a"));
}

// --- Slicing and transformation ----------------------------------------------------------------

TEST(CVxByteArray, LeftAndMidShareWholeRangesAndTellNullFromEmpty)
{
    const CVxByteArray abc("abc");
    // A range that covers the whole array returns the same block, so it costs a count and no copy.
    EXPECT_TRUE(abc.left(3).isSharedWith(abc));
    EXPECT_TRUE(abc.left(10).isSharedWith(abc));
    EXPECT_EQ(bytesOf(abc.left(2)), "ab");
    EXPECT_TRUE(isStaticEmpty(abc.left(0)));
    EXPECT_TRUE(isStaticEmpty(abc.left(-1)));

    EXPECT_TRUE(abc.mid(0).isSharedWith(abc));
    // A negative length means everything up to the end, and the start before the array is cut off,
    // which leaves the whole of it.
    EXPECT_TRUE(abc.mid(-1, -1).isSharedWith(abc));
    // Position 3 is the end of "abc" and still valid, so the result is empty; 4 lies outside and
    // gives null.
    EXPECT_TRUE(isStaticEmpty(abc.mid(3)));
    EXPECT_TRUE(abc.mid(4).isNull());
    EXPECT_TRUE(abc.mid(-2, 2).isNull());
    EXPECT_EQ(bytesOf(abc.mid(1, 1)), "b");
    // The range covers positions -1 and 0, and the part inside the array is "a". With start -2
    // above, the same two bytes end before the array begins, so nothing is left and the result is
    // null.
    EXPECT_EQ(bytesOf(abc.mid(-1, 2)), "a");
    EXPECT_TRUE(isTerminated(abc.mid(0, 2)));
    EXPECT_TRUE(CVxByteArray().mid(0).isNull());
}

TEST(CVxByteArray, LeftJustified)
{
    const CVxByteArray abc("abc");
    const CVxByteArray padded = abc.leftJustified(6, '.');
    EXPECT_EQ(bytesOf(padded), "abc...");
    EXPECT_EQ(capacityOf(padded), 7u);
    EXPECT_TRUE(isTerminated(padded));
    // Without the truncate argument a width below the size changes nothing, so the block is
    // shared; passing true, as in the next line, cuts to the width.
    EXPECT_TRUE(abc.leftJustified(2).isSharedWith(abc));
    EXPECT_EQ(bytesOf(abc.leftJustified(2, ' ', true)), "ab");
    EXPECT_EQ(bytesOf(CVxByteArray().leftJustified(2)), "  ");
}

TEST(CVxByteArray, SplitKeepsEmptyPartsAndSharesAnUnsplitArray)
{
    // Three separators give four parts, the last one empty because the text ends with a separator.
    // The source is a temporary that is gone after this statement, so the parts must keep their
    // bytes themselves.
    const std::vector<CVxByteArray> parts = CVxByteArray("a,,b,").split(',');
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(bytesOf(parts[0]), "a");
    EXPECT_TRUE(isStaticEmpty(parts[1]));
    EXPECT_EQ(bytesOf(parts[2]), "b");
    EXPECT_TRUE(isStaticEmpty(parts[3]));

    const CVxByteArray whole("abc");
    const std::vector<CVxByteArray> one = whole.split(',');
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].isSharedWith(whole));

    // Even a null array gives one part, and that part is null, while the parts around a lone
    // separator are empty but not null.
    const std::vector<CVxByteArray> fromNull = CVxByteArray().split(',');
    ASSERT_EQ(fromNull.size(), 1u);
    EXPECT_TRUE(fromNull[0].isNull());

    const std::vector<CVxByteArray> separators = CVxByteArray(",").split(',');
    ASSERT_EQ(separators.size(), 2u);
    EXPECT_FALSE(separators[0].isNull());
    EXPECT_FALSE(separators[1].isNull());
}

// An input and what a transformation makes of it.
struct TransformCase {
    const char* input;
    const char* expected;
};

TEST(CVxByteArray, TrimmedCutsOnlyAsciiWhiteSpace)
{
    // The high bytes are written in octal because such an escape ends after three digits; a
    // hexadecimal one would take the following 'a' as a further digit.
    const TransformCase cases[] = {
        { " \t\n\v\f\rab c\r\n ", "ab c" },
        { "abc", "abc" },
        { "  ", "" },
        { "\205a\240", "\205a\240" }, // 0x85 and 0xA0 are not white space here
        { " a", "a" },
        { "a ", "a" },
    };
    for (const TransformCase& c : cases) {
        const CVxByteArray input(c.input);
        const CVxByteArray trimmed = input.trimmed();
        EXPECT_EQ(bytesOf(trimmed), c.expected) << '"' << c.input << '"';
        // Text made of white space alone trims to empty, not null; a null array, at the end of
        // this test, stays null.
        EXPECT_FALSE(trimmed.isNull());
        // The rvalue overload may use up its array, so it gets one of its own instead of the const
        // input.
        CVxByteArray movable(c.input);
        EXPECT_EQ(bytesOf(std::move(movable).trimmed()), c.expected);
    }
    const CVxByteArray clean("abc");
    EXPECT_TRUE(clean.trimmed().isSharedWith(clean));
    EXPECT_TRUE(CVxByteArray().trimmed().isNull());
}

TEST(CVxByteArray, RvalueTrimmedWorksInPlaceOnlyOnAnUnsharedBlock)
{
    CVxByteArray own("  padded text  ");
    // The address shows which path ran: an equal block afterwards means that the text was moved to
    // the front of its own storage.
    const SVxArrayData* block = own.data_ptr();
    const CVxByteArray trimmed = std::move(own).trimmed();
    EXPECT_EQ(trimmed.data_ptr(), block);
    EXPECT_EQ(bytesOf(trimmed), "padded text");
    EXPECT_TRUE(isTerminated(trimmed));

    CVxByteArray shared("  padded  ");
    // The second owner raises the count, so even an rvalue may not be edited in place; the holder
    // would see the moved bytes.
    const CVxByteArray holder = shared;
    const CVxByteArray copy = std::move(shared).trimmed();
    EXPECT_EQ(bytesOf(copy), "padded");
    EXPECT_EQ(bytesOf(holder), "  padded  ");
}

TEST(CVxByteArray, SimplifiedCollapsesRunsAndSharesWhatIsAlreadySimple)
{
    const TransformCase cases[] = {
        { " \t a  b \n", "a b" },
        { "a\tb", "a b" },
        { "  ", "" },
        { "a", "a" },
        { "a\r\n\r\nb c", "a b c" },
        { "a ", "a" },
    };
    for (const TransformCase& c : cases)
        EXPECT_EQ(bytesOf(CVxByteArray(c.input).simplified()), c.expected) << '"' << c.input << '"';

    const CVxByteArray simple("a b");
    EXPECT_TRUE(simple.simplified().isSharedWith(simple));
    const CVxByteArray tab("a\tb");
    // The length does not change here, but the tab becomes a space. Sharing must therefore depend
    // on whether a byte differs, not on the size.
    EXPECT_FALSE(tab.simplified().isSharedWith(tab));
    const CVxByteArray empty("");
    EXPECT_TRUE(empty.simplified().isSharedWith(empty));
    EXPECT_TRUE(isTerminated(CVxByteArray(" x  y ").simplified()));
}

TEST(CVxByteArray, ToLowerMapsLatin1Capitals)
{
    // \xc0 gains 0x20 and becomes \xe0, and \x42 becomes \x62. \xd7 is the multiplication sign in
    // Latin-1: it sits among the capitals but has no lower case.
    const CVxByteArray mixed("\xc0\x42\xd7");
    EXPECT_EQ(bytesOf(mixed.toLower()), "\xe0\x62\xd7");
    EXPECT_EQ(bytesOf(mixed), "\xc0\x42\xd7");
    const CVxByteArray lower("already lower \xdf\xd7");
    EXPECT_TRUE(lower.toLower().isSharedWith(lower));

    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[size_t(i)] = char(i);
    const std::string lowered = bytesOf(fromString(all).toLower());
    for (int i = 0; i < 256; ++i) {
        const bool capital = (i >= 'A' && i <= 'Z') || (i >= 0xC0 && i <= 0xDE && i != 0xD7);
        // The conversion to unsigned char is needed because a signed char would give negative
        // values from 0x80 on and not equal the int.
        EXPECT_EQ(static_cast<unsigned char>(lowered[size_t(i)]), capital ? i + 0x20 : i) << i;
    }
}

TEST(CVxByteArray, ToHex)
{
    // The length is given because the first byte is zero. Each byte becomes two digits, with the
    // leading zero kept.
    EXPECT_EQ(bytesOf(CVxByteArray("\x00\xab", 2).toHex()), "00ab");
    EXPECT_EQ(bytesOf(CVxByteArray("\x7f\x80\xff\x10").toHex()), "7f80ff10");
    EXPECT_TRUE(isTerminated(CVxByteArray("z").toHex()));
    // No bytes give a null result, even for an array that is empty and not null.
    EXPECT_TRUE(CVxByteArray("").toHex().isNull());
    EXPECT_TRUE(CVxByteArray().toHex().isNull());
}

// --- Comparison and hashing ----------------------------------------------------------------------

TEST(CVxByteArray, CompareOrdersBytesAsUnsigned)
{
    EXPECT_EQ(compare(CVxByteArray("ab"), CVxByteArray("abc")), -1);
    EXPECT_EQ(compare(CVxByteArray("abc"), CVxByteArray("abc")), 0);
    // For differing bytes the test relies on the sign alone; the exact -1 above belongs to the
    // case where one array is the beginning of the other.
    EXPECT_GT(compare(CVxByteArray("\x80"), CVxByteArray("a")), 0);
    EXPECT_LT(compare(CVxByteArray(), CVxByteArray("a")), 0);
    EXPECT_EQ(compare(CVxByteArray(), CVxByteArray("")), 0);

    struct Case {
        CVxByteArray array;
        const char* text;
        int expected;
    };
    // This overload is checked for exact values: 0xff - 0x01 = 0xfe shows that the bytes are
    // subtracted as unsigned. A null text ranks as empty. In the last entry the text ends where
    // the array still has a zero byte, so the array counts as longer.
    const Case cases[] = {
        { CVxByteArray("b"), "a", 1 },
        { CVxByteArray(), nullptr, 0 },
        { CVxByteArray(""), nullptr, 0 },
        { CVxByteArray("a"), nullptr, 1 },
        { CVxByteArray("abc"), "ab", 1 },
        { CVxByteArray("ab"), "abc", -1 },
        { CVxByteArray("ab"), "ab", 0 },
        { CVxByteArray("a\xff"), "a\x01", 0xfe },
        { CVxByteArray("a\0b", 3), "a", 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare(c.array, c.text), c.expected) << bytesOf(c.array);
}

TEST(CVxByteArray, EqualityAndOrdering)
{
    const CVxByteArray abc("abc");
    EXPECT_TRUE(abc == CVxByteArray("abc"));
    EXPECT_FALSE(abc == CVxByteArray("abd"));
    EXPECT_FALSE(abc == CVxByteArray("ab"));
    // Null and empty compare equal although isNull() tells them apart, so code that needs the
    // difference cannot use ==.
    EXPECT_TRUE(CVxByteArray() == CVxByteArray(""));
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc != "abcd");
    EXPECT_TRUE(CVxByteArray("") == static_cast<const char*>(nullptr));
    EXPECT_FALSE(abc == static_cast<const char*>(nullptr));
    EXPECT_FALSE(CVxByteArray("a\0b", 3) == "a");

    EXPECT_TRUE(CVxByteArray("ab") < abc);
    EXPECT_TRUE(abc <= abc);
    EXPECT_TRUE(CVxByteArray("b") > abc);
    EXPECT_TRUE(abc >= CVxByteArray("ab"));
}

TEST(CVxByteArray, HashKeysStandardContainers)
{
    // Each step multiplies by 31 and adds the byte: 97 * 31 + 98 = 3105 for "ab" with seed 0.
    EXPECT_EQ(VxHash(CVxByteArray("ab"), 0), 3105u);
    // The byte must be added as 255; as a signed -1 it would give 30. Without bytes, as in the
    // next line, the seed comes back unchanged.
    EXPECT_EQ(VxHash(CVxByteArray("\xff"), 1), 31u + 255u);
    EXPECT_EQ(VxHash(CVxByteArray(), 42), 42u);

    // The map needs both std::hash and ==, and the two must agree: equal arrays have to produce
    // equal hashes whether or not they share a block.
    std::unordered_map<CVxByteArray, int> map;
    map[CVxByteArray("one")] = 1;
    map[CVxByteArray("two")] = 2;
    EXPECT_EQ(map.at(CVxByteArray("one")), 1);
    EXPECT_EQ(map.count(CVxByteArray("three")), 0u);
    EXPECT_EQ(std::hash<CVxByteArray>()(CVxByteArray("ab")), 3105u);
}

// --- Qt conversion -------------------------------------------------------------------------------

TEST(CVxByteArray, QtConversionMapsEmptyToNull)
{
    EXPECT_TRUE(CVxByteArray::fromQByteArray(QByteArray()).isNull());
    // Qt itself does not regard QByteArray("") as null, so the conversion gives up that
    // distinction; the other direction does the same below.
    EXPECT_TRUE(CVxByteArray::fromQByteArray(QByteArray("")).isNull());
    const CVxByteArray converted = CVxByteArray::fromQByteArray(QByteArray("a\0b", 3));
    EXPECT_EQ(bytesOf(converted), std::string("a\0b", 3));

    EXPECT_TRUE(CVxByteArray("").toQByteArray().isNull());
    EXPECT_TRUE(CVxByteArray().toQByteArray().isNull());
    EXPECT_EQ(converted.toQByteArray(), QByteArray("a\0b", 3));
}

// --- Decompression -----------------------------------------------------------------------------

std::vector<unsigned char> compressedWithHeader(const std::string& payload, std::uint32_t announced)
{
    // Builds four bytes with the announced length, highest byte first, followed by a zlib stream.
    // compressBound() gives the largest possible size, compress() then stores the real one in
    // length, and the resize drops the rest. The announced length is a separate argument so that
    // it can be wrong.
    uLongf length = compressBound(uLong(payload.size()));
    std::vector<unsigned char> data(4 + length);
    // EXPECT_EQ and not ASSERT_EQ, because the latter returns without a value and does not compile
    // in a function that returns one.
    EXPECT_EQ(compress(data.data() + 4, &length, reinterpret_cast<const Bytef*>(payload.data()), uLong(payload.size())),
        Z_OK);
    data.resize(4 + length);
    for (int i = 0; i < 4; ++i)
        data[size_t(i)] = static_cast<unsigned char>(announced >> (24 - 8 * i));
    return data;
}

struct UncompressResult {
    CVxByteArray array;
    std::string log;
};

UncompressResult uncompressCapturingLog(const unsigned char* data, int nbytes)
{
    testing::internal::CaptureStderr();
    // The call has to run between the start and the end of the capture; the log can be filled in
    // only afterwards and so starts empty.
    UncompressResult result { VxUncompress(data, nbytes), {} };
    result.log = testing::internal::GetCapturedStderr();
    return result;
}

std::string payloadOf(int size)
{
    std::string payload;
    for (int i = 0; payload.size() < size_t(size); ++i)
        payload += "line " + std::to_string(i) + "\n";
    payload.resize(size_t(size));
    return payload;
}

TEST(VxUncompress, InflatesWhatTheHeaderAnnouncesOrMore)
{
    const std::string payload = payloadOf(5000);
    // The announced length is a hint, not a limit. 6000 must shrink to the real 5000, while 17, 1
    // and 0 are far too small and must lead to more room, without a warning in the log.
    for (std::uint32_t announced : { 5000u, 6000u, 1u, 0u, 17u }) {
        const std::vector<unsigned char> data = compressedWithHeader(payload, announced);
        const UncompressResult result = uncompressCapturingLog(data.data(), int(data.size()));
        EXPECT_EQ(bytesOf(result.array), payload) << announced;
        EXPECT_TRUE(isTerminated(result.array));
        EXPECT_EQ(result.log, "");
    }
}

TEST(VxUncompress, AnEmptyPayloadIsEmptyButNotNull)
{
    // A valid stream of no bytes must stay distinguishable from a failure, which is reported as a
    // null array.
    const std::vector<unsigned char> data = compressedWithHeader("", 0);
    const UncompressResult result = uncompressCapturingLog(data.data(), int(data.size()));
    EXPECT_FALSE(result.array.isNull());
    EXPECT_TRUE(result.array.isEmpty());
}

TEST(VxUncompress, FailuresAreNullWithTheirWarning)
{
    const std::vector<unsigned char> good = compressedWithHeader(payloadOf(300), 300);
    std::vector<unsigned char> corrupt = good;
    // Four bytes of length and two of zlib header come first, so offset 6 is the first byte of the
    // compressed data. The exclusive or with a nonzero value is certain to change it.
    corrupt[6] ^= 0x55;
    corrupt[10] ^= 0x55;
    std::vector<unsigned char> tooLarge = good;
    // Announces 0x7fffffe7 bytes, 24 below INT_MAX; with the 24 bytes in front of the text and the
    // terminator that is one too many. The stream behind it is intact, so the length alone must
    // cause the refusal.
    tooLarge[0] = 0x7f, tooLarge[1] = 0xff, tooLarge[2] = 0xff, tooLarge[3] = 0xe7;
    const unsigned char zeros[4] = { 0, 0, 0, 0 };
    const unsigned char notZero[4] = { 0, 0, 0, 1 };

    struct Case {
        const char* name;
        const unsigned char* data;
        int nbytes;
        const char* log;
    };
    // Four zero bytes announce an empty result without any stream and give null silently; the same
    // size announcing one byte is an error. The truncated entry loses the four-byte checksum and
    // two bytes before it, and must not return the part that could be inflated.
    const Case cases[] = {
        { "null", nullptr, 10, "VxUncompress: Data is null\n" },
        { "four zero bytes", zeros, 4, "" },
        { "four other bytes", notZero, 4, "VxUncompress: Input data is corrupted\n" },
        { "three bytes", zeros, 3, "VxUncompress: Input data is corrupted\n" },
        { "negative size", zeros, -1, "VxUncompress: Input data is corrupted\n" },
        { "header beyond the limit", tooLarge.data(), int(tooLarge.size()), "VxUncompress: Input data is corrupted\n" },
        { "corrupted stream", corrupt.data(), int(corrupt.size()),
            "VxUncompress: Z_DATA_ERROR: Input data is corrupted\n" },
        { "truncated stream", good.data(), int(good.size()) - 6,
            "VxUncompress: Z_DATA_ERROR: Input data is corrupted\n" },
    };
    for (const Case& c : cases) {
        const UncompressResult result = uncompressCapturingLog(c.data, c.nbytes);
        EXPECT_TRUE(result.array.isNull()) << c.name;
        // Compares the whole captured text, so a second message or a missing line end fails as
        // well.
        EXPECT_EQ(result.log, c.log) << c.name;
    }
}

} // namespace
