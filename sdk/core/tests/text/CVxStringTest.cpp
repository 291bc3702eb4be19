/*
 * Checks how CVxString gets, shares, grows and gives up its block, and how its text is read and
 * written. The tests look beneath the text through data_ptr: which of the two static blocks or the
 * heap a string uses, how many holders the block has, and whether its capacity is to be kept. The
 * rule behind most of them is that a writer first needs a private heap block, so that other
 * copies, the static blocks and the units of a raw string are never changed. Tables of operations
 * apply this rule to many calls at once, each on a freshly made string.
 */
#include "CVxString.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

// Copies raise this count and detaching lowers it; the static blocks read -1 at all times.
int holdersOf(CVxString& string)
{
    return string.data_ptr()->ref.load();
}
// The mark that reserve sets and squeeze takes away; growing carries it over to the new block.
bool keepsCapacity(CVxString& string)
{
    return string.data_ptr()->keepCapacity;
}

// Construction

TEST(CVxStringConstruction, DefaultIsNullAndReadsAsEmptyText)
{
    CVxString s;
    EXPECT_EQ(blockKind(s), BlockKind::StaticNull);
    EXPECT_TRUE(s.isNull());
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.size(), 0);
    EXPECT_EQ(s.capacity(), 0);
    // Reading is allowed without a null check: the static block holds a terminator, even though
    // its capacity is 0.
    EXPECT_EQ(s.unicode()->unicode(), 0);
    EXPECT_EQ(s.utf16()[0], 0);
}

TEST(CVxStringConstruction, FromUnitsGivesNullEmptyOrACopy)
{
    static const char16_t abc[] = u"abc";
    // Has a zero in the middle, to tell a given size from a search for the terminator.
    static const char16_t withZero[] = u"a\0b";
    struct Case {
        const char16_t* units;
        int size;
        BlockKind kind;
        std::u16string text;
    };
    // A null pointer gives the null string whatever the size is. Otherwise -1 means up to the
    // first zero, so withZero gives "a", while size 3 keeps all three units. No units from a real
    // pointer give staticEmpty, not null.
    const Case cases[] = {
        { nullptr, 5, BlockKind::StaticNull, u"" },
        { nullptr, -1, BlockKind::StaticNull, u"" },
        { u"", 0, BlockKind::StaticEmpty, u"" },
        { u"", -1, BlockKind::StaticEmpty, u"" },
        { abc, 0, BlockKind::StaticEmpty, u"" },
        { abc, -1, BlockKind::Heap, u"abc" },
        { abc, 2, BlockKind::Heap, u"ab" },
        { withZero, 3, BlockKind::Heap, std::u16string(u"a\0b", 3) },
        { withZero, -1, BlockKind::Heap, u"a" },
    };
    for (const Case& c : cases) {
        CVxString s(unitsOf(c.units), c.size);
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", text " << testing::PrintToString(c.text));
        EXPECT_EQ(blockKind(s), c.kind);
        EXPECT_EQ(textOf(s), c.text);
        // The checks below concern a block of its own; the static kinds have none.
        if (c.kind != BlockKind::Heap)
            continue;
        // A different address shows that the units were copied, so the caller may change or free
        // its own.
        EXPECT_NE(s.unicode(), unitsOf(c.units));
        EXPECT_EQ(s.capacity(), s.size()); // exactly size + 1 units, the terminator counted
        EXPECT_EQ(s.utf16()[s.size()], 0);
        EXPECT_EQ(holdersOf(s), 1);
    }
}

TEST(CVxStringConstruction, FromOneUnitUsesABlockOfTwo)
{
    // Half of a surrogate pair is stored as it is; nothing checks or replaces it.
    CVxString s(CVxChar(0xd800));
    EXPECT_EQ(blockKind(s), BlockKind::Heap);
    EXPECT_EQ(textOf(s), u"\xd800");
    // One unit for the text, and the second of the block for the terminator, which capacity leaves
    // out.
    EXPECT_EQ(s.capacity(), 1);
    EXPECT_EQ(s.utf16()[1], 0);
}

TEST(CVxStringConstruction, RepeatedUnit)
{
    CVxString three(3, CVxChar('z'));
    EXPECT_EQ(textOf(three), u"zzz");
    // Exactly as large as asked for: this constructor adds no room for growth.
    EXPECT_EQ(three.capacity(), 3);
    EXPECT_EQ(three.utf16()[3], 0);
    // No repetitions give the shared static block, not null and not a block of its own.
    for (int size : { 0, -2 }) {
        CVxString none(size, CVxChar('z'));
        EXPECT_EQ(blockKind(none), BlockKind::StaticEmpty) << size;
    }
}

TEST(CVxStringConstruction, NoInitAlwaysAllocatesAndTerminates)
{
    struct Case {
        int size;
        int expectedSize;
    };
    // A negative size would be a size that no block has room for; it counts as 0.
    for (const Case c : { Case { 0, 0 }, Case { 5, 5 }, Case { -3, 0 } }) {
        CVxString s(c.size, Vx::NoInit);
        // Even size 0 gives a heap block here, where the constructor with a fill unit gives
        // staticEmpty. Later tests use CVxString(0, Vx::NoInit) to get a private block with no
        // room.
        EXPECT_EQ(blockKind(s), BlockKind::Heap) << c.size;
        EXPECT_FALSE(s.isNull());
        // The units themselves hold no defined values, so only the size, the room and the
        // terminator can be checked.
        EXPECT_EQ(s.size(), c.expectedSize);
        EXPECT_EQ(s.capacity(), c.expectedSize);
        EXPECT_EQ(s.utf16()[c.expectedSize], 0);
    }
}

TEST(CVxStringConstruction, DataPtrIsTakenOverWithoutCounting)
{
    // Room for three units: two letters and the terminator.
    auto* block = static_cast<CVxString::Data*>(SVxArrayData::allocate(2, 8, 3, 0));
    ASSERT_NE(block, nullptr);
    block->data()[0] = 'h';
    block->data()[1] = 'i';
    // The string takes the block as it finds it, so the terminator and the size must be set before
    // it is handed over.
    block->data()[2] = 0;
    block->size = 2;

    CVxString s(SVxStringDataPtr { block });
    EXPECT_EQ(s.data_ptr(), block);
    // The block comes with one holder, and the string becomes that holder. Counting again would
    // leave 2, and the block would never be freed.
    EXPECT_EQ(holdersOf(s), 1);
    EXPECT_EQ(textOf(s), u"hi");
} // the string frees the block: the leak checker would report it otherwise

TEST(CVxStringConstruction, OutOfRangeSizeIsFatal)
{
    // The terminator adds one unit: 0x7fffffff + 1 = 2147483648, which no longer fits an int.
    // EXPECT_DEATH runs the statement in a child process, so the test program itself goes on.
    EXPECT_DEATH(CVxString(0x7fffffff, Vx::NoInit), "CVxString: Cannot allocate a block of 2147483648 units");
}

// Sharing, copying and moving

TEST(CVxStringSharing, CopiesShareTheBlockAndWritersDetach)
{
    CVxString a = makeString(u"abc");
    CVxString b = a;
    EXPECT_TRUE(b.isSharedWith(a));
    EXPECT_EQ(holdersOf(a), 2);
    // Two holders, so neither may write without making a copy first.
    EXPECT_FALSE(a.isDetached());

    // The write moves b to a block of its own and leaves a as the only holder of the old one,
    // which is why a counts as detached again below.
    b[0] = CVxChar('x');
    EXPECT_FALSE(b.isSharedWith(a));
    EXPECT_EQ(textOf(a), u"abc");
    EXPECT_EQ(textOf(b), u"xbc");
    EXPECT_EQ(holdersOf(a), 1);
    EXPECT_TRUE(a.isDetached());
}

TEST(CVxStringSharing, StaticBlocksAreNeverCounted)
{
    CVxString null;
    // A size of 0 with a fill unit is the short way used in these tests to get the staticEmpty
    // block.
    CVxString empty(0, CVxChar('x'));
    {
        CVxString nullCopy = null;
        CVxString emptyCopy;
        emptyCopy = empty;
        EXPECT_TRUE(nullCopy.isSharedWith(null));
        EXPECT_TRUE(emptyCopy.isSharedWith(empty));
        EXPECT_EQ(holdersOf(null), -1);
        EXPECT_EQ(holdersOf(empty), -1);
        // Never detached, although it isn't counted: a writer then sees that it must allocate and
        // leaves the static block alone.
        EXPECT_FALSE(null.isDetached());
    }
    // Checked again after the copies are gone, since their destructors must not count down either.
    EXPECT_EQ(holdersOf(null), -1);
    EXPECT_EQ(holdersOf(empty), -1);
}

TEST(CVxStringSharing, SelfAssignmentKeepsTheBlock)
{
    CVxString s = makeString(u"abc");
    CVxString::Data* block = s.data_ptr();
    const CVxString& alias = s;
    // Goes through a reference, so that it is not a plain self-assignment in the source. Releasing
    // the old block before taking the new one would free the only copy.
    s = alias;
    EXPECT_EQ(s.data_ptr(), block);
    EXPECT_EQ(holdersOf(s), 1);
    EXPECT_EQ(textOf(s), u"abc");

    CVxString copy = s;
    // Two objects that already share one block: the count must end at 2, neither raised nor
    // lowered.
    s = copy;
    EXPECT_EQ(holdersOf(s), 2);
}

TEST(CVxStringSharing, MoveConstructionLeavesTheSourceNull)
{
    CVxString source = makeString(u"abc");
    CVxString::Data* block = source.data_ptr();
    CVxString target(std::move(source));
    EXPECT_EQ(target.data_ptr(), block);
    EXPECT_EQ(holdersOf(target), 1);
    // The source gives up its block without a change in the count, and is left usable as a null
    // string.
    EXPECT_EQ(blockKind(source), BlockKind::StaticNull);
}

TEST(CVxStringSharing, MoveAssignmentExchangesTheBlocks)
{
    CVxString source = makeString(u"xy");
    CVxString target = makeString(u"abc");
    CVxString::Data* sourceBlock = source.data_ptr();
    CVxString::Data* targetBlock = target.data_ptr();
    // The two blocks change places, so the old text of target lives on in source until that is
    // destroyed or assigned. Move construction differs: there the source becomes null.
    target = std::move(source);
    EXPECT_EQ(target.data_ptr(), sourceBlock);
    EXPECT_EQ(source.data_ptr(), targetBlock);

    CVxString null;
    null = std::move(target); // a null target hands null back
    EXPECT_EQ(null.data_ptr(), sourceBlock);
    EXPECT_EQ(blockKind(target), BlockKind::StaticNull);
}

TEST(CVxStringSharing, SwapAndClear)
{
    CVxString a = makeString(u"a");
    CVxString b = makeString(u"bb");
    a.swap(b);
    EXPECT_EQ(textOf(a), u"bb");
    EXPECT_EQ(textOf(b), u"a");

    a.clear();
    EXPECT_EQ(blockKind(a), BlockKind::StaticNull);
    // Clearing a null string again does no harm.
    a.clear();
    EXPECT_TRUE(a.isNull());

    CVxString empty(0, CVxChar('x'));
    // clear gives null from staticEmpty too, so an empty string that is not null becomes null.
    empty.clear();
    EXPECT_TRUE(empty.isNull());
}

// Assigning one unit

TEST(CVxStringAssignUnit, WritesInPlaceOnlyIntoAPrivateBlockWithRoom)
{
    struct Case {
        const char* name;
        // Makes a new string for each case. A string kept in the table would be a second holder,
        // and "private block" would no longer be private.
        std::function<CVxString()> make;
        bool inPlace;
    };
    const Case cases[] = {
        { "private block", [] { return makeString(u"abc"); }, true },
        { "null", [] { return CVxString(); }, false },
        { "staticEmpty", [] { return CVxString(0, CVxChar('x')); }, false },
        { "private block without room", [] { return CVxString(0, Vx::NoInit); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString s = c.make();
        CVxString::Data* before = s.data_ptr();
        s = CVxChar('q');
        EXPECT_EQ(textOf(s), u"q");
        EXPECT_EQ(s.utf16()[1], 0);
        // Comparing the addresses tells writing in place from replacing the block. "abc" has room
        // for one unit and keeps its block.
        EXPECT_EQ(s.data_ptr() == before, c.inPlace);
        if (!c.inPlace) {
            // A new block is made for exactly one unit, without room for growth.
            EXPECT_EQ(s.capacity(), 1);
        }
    }
}

TEST(CVxStringAssignUnit, LeavesOtherHoldersAloneAndTakesBytesAsLatin1)
{
    CVxString a = makeString(u"abc");
    CVxString b = a;
    // The byte is negative where char is signed. It must be widened as an unsigned value, or the
    // unit would be 0xffe9 and not 0x00e9.
    b = char(0xe9);
    EXPECT_EQ(textOf(b), u"\u00e9");
    EXPECT_EQ(textOf(a), u"abc");
    EXPECT_FALSE(a.isSharedWith(b));
}

// Capacity

TEST(CVxStringCapacity, WritableAccessTurnsStaticBlocksIntoHeapBlocks)
{
    struct Case {
        const char* name;
        std::function<void(CVxString&)> operation;
    };
    // These calls either hand out writable units or promise a block of the string's own, so even
    // those that leave the text as it is must not stay on a static block.
    const Case cases[] = {
        { "detach", [](CVxString& s) { s.detach(); } },
        { "data", [](CVxString& s) { s.data(); } },
        { "begin", [](CVxString& s) { s.begin(); } },
        { "end", [](CVxString& s) { s.end(); } },
        { "reserve(0)", [](CVxString& s) { s.reserve(0); } },
        { "squeeze", [](CVxString& s) { s.squeeze(); } },
        { "resize(0)", [](CVxString& s) { s.resize(0); } },
        { "fill", [](CVxString& s) { s.fill(CVxChar('x')); } },
    };
    for (const Case& c : cases) {
        // By value, since the elements of the list are const; a copy of a static string is still
        // on the same static block.
        for (CVxString s : { CVxString(), CVxString(0, CVxChar('x')) }) {
            // Built before the operation runs, so the message names the block the string started
            // with.
            SCOPED_TRACE(testing::Message() << c.name << " on " << blockKind(s));
            c.operation(s);
            EXPECT_EQ(blockKind(s), BlockKind::Heap);
            EXPECT_FALSE(s.isNull());
            EXPECT_TRUE(s.isEmpty());
            // One holder shows that it is a private block and not another shared one.
            EXPECT_EQ(holdersOf(s), 1);
            EXPECT_EQ(s.utf16()[0], 0);
        }
    }
}

TEST(CVxStringCapacity, ResizeGrowsByWholeBlockRounding)
{
    // Blocks of 32, 64, 128 and 256 bytes hold 4, 20, 52 and 116 units; a request that fills a
    // block exactly lands in the next size. One unit always goes to the terminator.
    struct Case {
        int size;
        int capacity;
    };
    // By the figures above, 24 bytes of a block are not for units: 32 - 24 = 8 bytes, or 4 units.
    // resize(2) needs 3 units, 30 bytes, and fits 32, so the capacity is 3. resize(3) needs 4
    // units, exactly 32 bytes, and therefore gets 64: 20 units, capacity 19.
    const Case cases[] = { { 1, 3 }, { 2, 3 }, { 3, 19 }, { 18, 19 }, { 19, 51 }, { 50, 51 }, { 51, 115 } };
    for (const Case& c : cases) {
        // Starts with no room at all, so each resize has to allocate and shows the rounding.
        CVxString s(0, Vx::NoInit);
        s.resize(c.size);
        EXPECT_EQ(s.capacity(), c.capacity) << "resize(" << c.size << ")";
        EXPECT_EQ(s.size(), c.size);
        EXPECT_EQ(s.utf16()[c.size], 0);
    }
    CVxString null;
    // Only the terminator is needed, but the smallest block is still rounded up to 32 bytes.
    null.resize(0);
    EXPECT_EQ(null.capacity(), 3);
}

TEST(CVxStringCapacity, AppendGrowsOrSharesTheBlock)
{
    const CVxString abc = makeString(u"abc");

    CVxString noInit(0, Vx::NoInit);
    // The string has a block of its own already, so the text is copied into a grown one and not
    // shared.
    noInit.append(abc);
    EXPECT_EQ(noInit.capacity(), 19); // 4 units ask for 32 bytes, which grow to a block of 64

    CVxString null;
    // A null string has nothing to keep, so it takes the other string's block and copies no units.
    null.append(abc);
    EXPECT_TRUE(null.isSharedWith(abc));

    CVxString staticEmpty(0, CVxChar('x'));
    // staticEmpty has no text either, but unlike null it gets a copy in a new heap block.
    staticEmpty.append(abc);
    EXPECT_EQ(blockKind(staticEmpty), BlockKind::Heap);
    EXPECT_FALSE(staticEmpty.isSharedWith(abc));
    EXPECT_EQ(textOf(staticEmpty), u"abc");
}

TEST(CVxStringCapacity, ResizeKeepsTheTextOfAPrivateAndOfASharedBlock)
{
    CVxString s = makeString(u"abc");
    s.resize(30);
    // Only the first three units are compared, because resize without a fill unit leaves the new
    // ones undefined.
    EXPECT_EQ(textOf(s).substr(0, 3), u"abc");
    EXPECT_EQ(s.utf16()[30], 0);

    CVxString t = makeString(u"abcdef");
    CVxString other = t;
    // Shrinking can't be done in place here: a terminator written at position 2 would cut the text
    // of other.
    t.resize(2);
    EXPECT_EQ(textOf(t), u"ab");
    EXPECT_EQ(textOf(other), u"abcdef");
    EXPECT_EQ(t.capacity(), 3); // the copy was made with growth rounding
}

TEST(CVxStringCapacity, ResizeWithFillSetsOnlyTheNewUnits)
{
    struct Case {
        int size;
        std::u16string text;
    };
    // Growing from 2 to 5 adds three dashes. Shrinking writes none, and a negative size counts as
    // 0 and leaves an empty string that is not null.
    const Case cases[] = { { 5, u"ab---" }, { 2, u"ab" }, { 1, u"a" }, { -3, u"" } };
    for (const Case& c : cases) {
        CVxString s = makeString(u"ab");
        s.resize(c.size, CVxChar('-'));
        EXPECT_EQ(textOf(s), c.text) << c.size;
        EXPECT_FALSE(s.isNull());
    }
}

TEST(CVxStringCapacity, TruncateAndChopShrinkInPlace)
{
    struct Case {
        const char* name;
        std::function<void(CVxString&)> operation;
        std::u16string text;
    };
    // Values out of range are clipped: truncate past the end and chop of a negative count change
    // nothing, while truncate(-1) and chop of more than the text has leave it empty.
    const Case cases[] = {
        { "truncate(2)", [](CVxString& s) { s.truncate(2); }, u"ab" },
        { "truncate(6)", [](CVxString& s) { s.truncate(6); }, u"abcdef" },
        { "truncate(10)", [](CVxString& s) { s.truncate(10); }, u"abcdef" },
        { "truncate(-1)", [](CVxString& s) { s.truncate(-1); }, u"" },
        { "chop(2)", [](CVxString& s) { s.chop(2); }, u"abcd" },
        { "chop(0)", [](CVxString& s) { s.chop(0); }, u"abcdef" },
        { "chop(-1)", [](CVxString& s) { s.chop(-1); }, u"abcdef" },
        { "chop(6)", [](CVxString& s) { s.chop(6); }, u"" },
        { "chop(9)", [](CVxString& s) { s.chop(9); }, u"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString s = makeString(u"abcdef");
        CVxString::Data* block = s.data_ptr();
        c.operation(s);
        EXPECT_EQ(textOf(s), c.text);
        // The block and its capacity stay even when the text becomes empty, so later text can use
        // the room again.
        EXPECT_EQ(s.data_ptr(), block);
        EXPECT_EQ(s.capacity(), 6);
        EXPECT_EQ(s.utf16()[s.size()], 0);
    }
}

TEST(CVxStringCapacity, ReserveMarksTheCapacityAsWantedAndKeepsItThroughGrowth)
{
    CVxString s = makeString(u"abc");
    s.reserve(10);
    // Exactly 10, without the growth rounding that resize uses, since the caller named the size.
    EXPECT_EQ(s.capacity(), 10);
    EXPECT_TRUE(keepsCapacity(s));
    EXPECT_EQ(textOf(s), u"abc");

    CVxString::Data* block = s.data_ptr();
    s.reserve(2); // room enough: only the mark
    EXPECT_EQ(s.data_ptr(), block);
    EXPECT_EQ(s.capacity(), 10);
    s.reserve(11); // one more than the room, which counts the terminator
    EXPECT_EQ(s.capacity(), 11);

    // 40 units don't fit the capacity of 11, so a new block is made, and the mark has to be copied
    // to it.
    s.resize(40);
    EXPECT_TRUE(keepsCapacity(s));

    CVxString t = makeString(u"abc");
    t.reserve(-1); // as unsigned, beyond any capacity: the text's own size is reserved
    EXPECT_EQ(t.capacity(), 3);
    EXPECT_TRUE(keepsCapacity(t));
}

TEST(CVxStringCapacity, ReserveAndSqueezeDetachASharedBlock)
{
    CVxString a = makeString(u"abc");
    // Both take no arguments and give a shared string a copy that fits its text, so one loop
    // serves them through member pointers.
    for (auto operation : { &CVxString::squeeze, &CVxString::detach }) {
        CVxString b = a;
        (b.*operation)();
        EXPECT_FALSE(b.isSharedWith(a));
        EXPECT_EQ(textOf(b), u"abc");
        EXPECT_EQ(b.capacity(), 3);
    }
    CVxString b = a;
    // Less than the text needs, but a shared block must still be copied, and the copy holds all
    // three units.
    b.reserve(1);
    EXPECT_FALSE(b.isSharedWith(a));
    EXPECT_EQ(textOf(b), u"abc");
    EXPECT_EQ(holdersOf(a), 1);
}

TEST(CVxStringCapacity, SqueezeFitsTheTextAndDropsTheMark)
{
    CVxString s = makeString(u"abc");
    s.reserve(100);
    // Undoes the reserve above: the block shrinks from room for 100 units to the 3 in use.
    s.squeeze();
    EXPECT_EQ(s.capacity(), 3);
    // Without the mark, the wanted capacity of the earlier reserve no longer holds.
    EXPECT_FALSE(keepsCapacity(s));
    EXPECT_EQ(textOf(s), u"abc");
    EXPECT_EQ(s.utf16()[3], 0);
}

TEST(CVxStringCapacity, FillKeepsOrSetsTheSize)
{
    struct Case {
        int size;
        std::u16string text;
    };
    // -1 keeps the size of 3; any other value becomes the new size, whether larger or smaller.
    for (const Case& c : { Case { -1, u"xxx" }, Case { 5, u"xxxxx" }, Case { 1, u"x" }, Case { 0, u"" } }) {
        CVxString s = makeString(u"abc");
        // A second holder, so filling has to detach before the first write.
        CVxString other = s;
        EXPECT_EQ(textOf(s.fill(CVxChar('x'), c.size)), c.text) << c.size;
        EXPECT_EQ(textOf(other), u"abc");
    }
}

// Element access and iteration

TEST(CVxStringAccess, ConstAccessReadsWithoutDetaching)
{
    CVxString a = makeString(u"abc");
    // const selects the reading overloads; the same calls on a writable string would detach it.
    const CVxString b = a;
    EXPECT_EQ(b.at(0), CVxChar('a'));
    EXPECT_EQ(b[1], CVxChar('b'));
    // An unsigned index must read the same way as a signed one.
    EXPECT_EQ(b[2u], CVxChar('c'));
    EXPECT_EQ(b.unicode(), a.unicode());
    EXPECT_EQ(b.constData(), b.unicode());
    EXPECT_EQ(b.data(), b.unicode());
    EXPECT_EQ(b.begin(), b.unicode());
    EXPECT_EQ(b.cbegin(), b.constBegin());
    EXPECT_EQ(b.end() - b.begin(), 3);
    EXPECT_EQ(b.cend(), b.constEnd());
    EXPECT_EQ(b.utf16(), reinterpret_cast<const unsigned short*>(b.unicode()));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(b.utf16())), u"abc");

    std::u16string reversed;
    // Runs from the last unit to the first without a writable iterator.
    for (auto it = b.crbegin(); it != b.crend(); ++it)
        reversed += char16_t(it->unicode());
    EXPECT_EQ(reversed, u"cba");
    EXPECT_EQ(b.rend() - b.rbegin(), 3);
    // Comes last on purpose: still two holders, so none of the reads above made a copy.
    EXPECT_EQ(holdersOf(a), 2);
}

TEST(CVxStringAccess, WritableIteratorsDetachFirst)
{
    CVxString a = makeString(u"abc");
    CVxString b = a;
    // Whichever of the two calls runs first detaches, and the other finds a private block, so both
    // iterators point into the same units.
    std::reverse(b.begin(), b.end());
    EXPECT_EQ(textOf(b), u"cba");
    EXPECT_EQ(textOf(a), u"abc");

    CVxString c = a;
    *c.rbegin() = CVxChar('z');
    EXPECT_EQ(textOf(c), u"abz");
    // The reverse iterators span the three units of the text and leave out the terminator.
    EXPECT_EQ(c.rend() - c.rbegin(), 3);
    EXPECT_EQ(textOf(a), u"abc");

    CVxString d = a;
    d.data()[0] = CVxChar('q');
    EXPECT_EQ(textOf(a), u"abc");
    EXPECT_EQ(textOf(d), u"qbc");
}

TEST(CVxStringAccess, CharRefReadsAndWritesOneUnit)
{
    CVxString s = makeString(u"abc");
    // Non-const indexing gives an object that stands for the unit; it turns into a CVxChar when it
    // is read.
    const CVxChar read = s[1];
    EXPECT_EQ(read, CVxChar('b'));
    EXPECT_EQ(s[2].unicode(), 'c');

    s[1] = CVxChar('x');
    // Copies the unit and not the reference. Step by step "abc" becomes "axc", then "cxc", then
    // "cxy".
    s[0] = s[2];
    s[2u] = CVxChar('y');
    EXPECT_EQ(textOf(s), u"cxy");

    s[-1] = CVxChar('q'); // ignored: no unit stands before the text
    EXPECT_EQ(CVxChar(s[-1]), CVxChar());
    // Reading past the end gives a zero unit and, unlike writing there, does not lengthen the
    // text, as the next check shows.
    EXPECT_EQ(CVxChar(s[10]), CVxChar());
    EXPECT_EQ(textOf(s), u"cxy");
}

TEST(CVxStringAccess, CharRefWritePastTheEndPadsWithSpaces)
{
    CVxString s = makeString(u"ab");
    CVxString other = s;
    // Index 5 needs size 6: "z" goes to position 5, and positions 2 to 4, which had no unit,
    // become spaces.
    s[5] = CVxChar('z');
    EXPECT_EQ(textOf(s), u"ab   z");
    EXPECT_EQ(s.utf16()[6], 0);
    EXPECT_EQ(textOf(other), u"ab");

    CVxString null;
    // Index 0 is past the end of a null string, so the write allocates; there is no gap to pad.
    null[0] = CVxChar('n');
    EXPECT_EQ(textOf(null), u"n");
}

// Text queries

TEST(CVxStringText, IsSimpleTextAtEveryPositionOfShortAndLongTexts)
{
    struct Case {
        unsigned short unit;
        bool simple;
    };
    // The values stand on both sides of each limit: 0x058f and 0x0590, 0x10ff and 0x1100, 0xfb0f
    // and 0xfb10. Units from 0x0590 to 0x10ff and from 0xfb10 up are not simple; a surrogate unit
    // is.
    const Case cases[] = {
        { 0x0061, true },
        { 0x058f, true },
        { 0x0590, false },
        { 0x0800, false },
        { 0x10ff, false },
        { 0x1100, true },
        { 0x4e2d, true },
        { 0xd800, true },
        { 0xfb0f, true },
        { 0xfb10, false },
        { 0xffff, false },
    };
    // Lengths that exercise the 8-unit steps, the tail, and both together.
    for (int length : { 1, 7, 8, 9, 16, 17 }) {
        for (const Case& c : cases) {
            for (int pos = 0; pos < length; ++pos) {
                // The rest of the text is simple, so the answer depends only on the one unit
                // placed at pos.
                CVxString s(length, CVxChar('a'));
                s[pos] = CVxChar(c.unit);
                EXPECT_EQ(s.isSimpleText(), c.simple)
                    << "unit " << std::hex << c.unit << std::dec << " at " << pos << " of " << length;
            }
        }
    }
    // A text without units has nothing that isn't simple.
    EXPECT_TRUE(CVxString().isSimpleText());
    EXPECT_TRUE(CVxString(0, Vx::NoInit).isSimpleText());
}

// setUnicode and setUtf16

TEST(CVxStringSetUnicode, ResizesThenCopies)
{
    struct Case {
        const char* name;
        std::function<void(CVxString&)> operation;
        std::u16string text;
    };
    // A size of 0 or below gives an empty text that is not null. "own units" reads from the block
    // that the call replaces: positions 1 to 3 of "hello" are "ell".
    const Case cases[] = {
        { "shorter", [](CVxString& s) { s.setUnicode(unitsOf(u"ab"), 2); }, u"ab" },
        { "longer", [](CVxString& s) { s.setUnicode(unitsOf(u"abcdefgh"), 8); }, u"abcdefgh" },
        { "size 0", [](CVxString& s) { s.setUnicode(unitsOf(u"ab"), 0); }, u"" },
        { "negative size", [](CVxString& s) { s.setUnicode(unitsOf(u"ab"), -1); }, u"" },
        { "utf16", [](CVxString& s) { s.setUtf16(reinterpret_cast<const unsigned short*>(u"xyz"), 3); }, u"xyz" },
        { "own units", [](CVxString& s) { s.setUnicode(s.unicode() + 1, 3); }, u"ell" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString s = makeString(u"hello");
        // Makes the block shared, so each case has to detach and must leave this text alone.
        CVxString other = s;
        c.operation(s);
        EXPECT_EQ(textOf(s), c.text);
        EXPECT_FALSE(s.isNull());
        EXPECT_EQ(s.utf16()[s.size()], 0);
        EXPECT_EQ(textOf(other), u"hello");
    }
}

TEST(CVxStringSetUnicode, NullUnitsOnlyResize)
{
    CVxString s = makeString(u"hello");
    // There is nothing to copy from, so the text is only cut to its first three units.
    s.setUnicode(nullptr, 3);
    EXPECT_EQ(textOf(s), u"hel");

    CVxString null;
    null.setUnicode(unitsOf(u"ab"), 2);
    EXPECT_EQ(textOf(null), u"ab");
}

// Raw data

class CVxStringRawData : public testing::Test {
protected:
    // Four units with no terminator after them: a raw string must never need one.
    char16_t m_units[5] = { u'w', u'x', u'y', u'z', u'!' };
    // Must be declared after m_units, because members are initialised in the order of their
    // declaration and this one copies the array.
    const std::u16string m_original { m_units, 5 };

    const CVxChar* units() const { return unitsOf(m_units); }
    // Leaves out the fifth unit, '!', which stands exactly where a terminator would be written.
    CVxString raw() const { return CVxString::fromRawData(units(), 4); }
    // Compares all five units, so a terminator written behind the raw text is noticed too.
    bool unitsUnchanged() const { return std::u16string(m_units, 5) == m_original; }
};

TEST_F(CVxStringRawData, FromRawDataPointsAtTheCallersUnits)
{
    CVxString s = raw();
    EXPECT_EQ(blockKind(s), BlockKind::Heap);
    EXPECT_TRUE(s.data_ptr()->isRaw());
    // One holder counts as detached, yet the units are still the caller's. A writer must therefore
    // check isRaw as well, or look at the capacity.
    EXPECT_TRUE(s.isDetached());
    EXPECT_EQ(s.unicode(), units());
    EXPECT_EQ(textOf(s), u"wxyz");
    // The capacity is 0 although four units are in use, so there is never room to write in place.
    EXPECT_EQ(s.capacity(), 0);

    // The same rule as for copied units: a null pointer gives null whatever the size, and no units
    // give staticEmpty.
    CVxString null = CVxString::fromRawData(nullptr, 3);
    EXPECT_EQ(blockKind(null), BlockKind::StaticNull);
    for (int size : { 0, -1 }) {
        CVxString empty = CVxString::fromRawData(units(), size);
        EXPECT_EQ(blockKind(empty), BlockKind::StaticEmpty) << size;
    }
}

TEST_F(CVxStringRawData, NoOperationWritesTheCallersUnits)
{
    struct Case {
        const char* name;
        std::function<void(CVxString&)> operation;
        std::u16string text;
        // True for operations that leave the units as they are and at most shorten the view of
        // them.
        bool staysRaw;
    };
    // resize(2) just lowers the size and stays raw, but resize(4), the present size, makes a copy.
    // setUnicode copies even when shrinking, since it writes units. utf16 must copy because its
    // result has to end in a terminator. Writing to index 5 gives size 6, with one space at
    // position 4.
    const Case cases[] = {
        { "detach", [](CVxString& s) { s.detach(); }, u"wxyz", false },
        { "data", [](CVxString& s) { s.data()[0] = CVxChar('a'); }, u"axyz", false },
        { "begin", [](CVxString& s) { *s.begin() = CVxChar('a'); }, u"axyz", false },
        { "operator[]", [](CVxString& s) { s[3] = CVxChar('a'); }, u"wxya", false },
        { "operator[] past the end", [](CVxString& s) { s[5] = CVxChar('e'); }, u"wxyz e", false },
        { "operator=(CVxChar)", [](CVxString& s) { s = CVxChar('q'); }, u"q", false },
        { "resize shrinking", [](CVxString& s) { s.resize(2); }, u"wx", true },
        { "resize to the size", [](CVxString& s) { s.resize(4); }, u"wxyz", false },
        { "resize growing", [](CVxString& s) { s.resize(6, CVxChar('-')); }, u"wxyz--", false },
        { "truncate", [](CVxString& s) { s.truncate(1); }, u"w", true },
        { "chop", [](CVxString& s) { s.chop(1); }, u"wxy", true },
        { "reserve", [](CVxString& s) { s.reserve(8); }, u"wxyz", false },
        { "squeeze", [](CVxString& s) { s.squeeze(); }, u"wxyz", true },
        { "fill", [](CVxString& s) { s.fill(CVxChar('f')); }, u"ffff", false },
        { "fill shrinking", [](CVxString& s) { s.fill(CVxChar('f'), 2); }, u"ff", false },
        { "setUnicode shrinking", [](CVxString& s) { s.setUnicode(unitsOf(u"ab"), 2); }, u"ab", false },
        { "setUnicode from its own units", [](CVxString& s) { s.setUnicode(s.unicode() + 1, 2); }, u"xy", false },
        { "setUnicode growing", [](CVxString& s) { s.setUnicode(unitsOf(u"abcdef"), 6); }, u"abcdef", false },
        { "utf16", [](CVxString& s) { s.utf16(); }, u"wxyz", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString s = raw();
        c.operation(s);
        EXPECT_EQ(textOf(s), c.text);
        EXPECT_EQ(s.data_ptr()->isRaw(), c.staysRaw);
        EXPECT_TRUE(unitsUnchanged()) << testing::PrintToString(std::u16string(m_units, 5));
        // A raw string has no terminator of its own; for the full text the unit behind it is '!'.
        if (!c.staysRaw) {
            EXPECT_EQ(s.unicode()[s.size()], CVxChar());
        }
    }
}

TEST_F(CVxStringRawData, Utf16OfAConstStringGivesATerminatedCopy)
{
    const CVxString s = raw();
    // The copy is made although s is const: the string moves to its own terminated block.
    const unsigned short* terminated = s.utf16();
    EXPECT_NE(terminated, reinterpret_cast<const unsigned short*>(m_units));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(terminated)), u"wxyz");
    // From here on unicode() points into that same copy, so an address read before the call to
    // utf16 is no longer the current one.
    EXPECT_EQ(s.unicode(), reinterpret_cast<const CVxChar*>(terminated));
}

TEST_F(CVxStringRawData, CopiesShareTheHeaderAndDetachOneByOne)
{
    CVxString a = raw();
    CVxString b = a;
    EXPECT_TRUE(b.isSharedWith(a));
    EXPECT_EQ(holdersOf(a), 2);
    // Only b gets a heap copy of the units; a stays raw and becomes the only holder of the header
    // again.
    b[0] = CVxChar('q');
    EXPECT_EQ(textOf(b), u"qxyz");
    EXPECT_TRUE(a.data_ptr()->isRaw());
    EXPECT_EQ(a.unicode(), units());
    EXPECT_EQ(holdersOf(a), 1);
    EXPECT_TRUE(unitsUnchanged());
}

TEST_F(CVxStringRawData, SetRawDataReusesAnUnsharedHeader)
{
    CVxString s = raw();
    CVxString::Data* header = s.data_ptr();
    s.setRawData(units() + 1, 2);
    // No one else holds the header, so it can simply be pointed at other units without a new
    // allocation.
    EXPECT_EQ(s.data_ptr(), header);
    EXPECT_EQ(s.unicode(), units() + 1);
    EXPECT_EQ(textOf(s), u"xy");

    // The header is kept for size 0 too, so this is an empty raw string and not staticEmpty, which
    // other kinds of block are replaced by.
    s.setRawData(units(), 0);
    EXPECT_EQ(s.data_ptr(), header);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.isNull());
}

TEST_F(CVxStringRawData, SetRawDataReplacesEveryOtherBlock)
{
    CVxString own = makeString(u"abc");
    own.setRawData(units(), 3);
    // A block with its own units can't be pointed elsewhere, so the string drops it for a raw
    // header.
    EXPECT_TRUE(own.data_ptr()->isRaw());
    EXPECT_EQ(textOf(own), u"wxy");

    CVxString shared = raw();
    CVxString other = shared;
    // The header has a second holder, and changing it in place would turn the text of other into
    // "yz" as well.
    shared.setRawData(units() + 2, 2);
    EXPECT_FALSE(shared.isSharedWith(other));
    EXPECT_EQ(textOf(shared), u"yz");
    EXPECT_EQ(textOf(other), u"wxyz");

    CVxString empty = makeString(u"abc");
    empty.setRawData(units(), 0);
    EXPECT_EQ(blockKind(empty), BlockKind::StaticEmpty);

    // One string each with a raw, an own and the static null block: a null pointer makes all of
    // them null, whatever the size given.
    for (CVxString s : { raw(), makeString(u"abc"), CVxString() }) {
        s.setRawData(nullptr, 3);
        EXPECT_EQ(blockKind(s), BlockKind::StaticNull);
    }
}

} // namespace
