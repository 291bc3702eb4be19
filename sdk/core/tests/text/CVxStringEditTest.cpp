/*
 * Applies appending, inserting, removing, replacing and building operations to CVxString and
 * checks the text, the terminator and often the block behind it. Most tests list named edits as
 * lambdas, and each runs on a new string, through expectEdits() or a loop of its own. Edits that
 * read from the string they change run both on a block without spare room, from fullString(), and
 * on one with room, because growing and shifting can each spoil the source. Other tests hold on to
 * a shared copy or to caller-owned units and check that these stay as they were.
 */
#include "CVxByteArray.h"
#include "CVxString.h"
#include "CVxStringRef.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using Edit = std::function<void(CVxString&)>;

// One edit with its expected text. The name only labels failures, and the edit changes the string
// it is given in place.
struct EditCase {
    const char* name;
    Edit edit;
    std::u16string text;
};

// Runs each edit on a fresh copy of `text` and checks the result and its terminator.
void expectEdits(const char16_t* text, std::initializer_list<EditCase> cases)
{
    for (const EditCase& c : cases) {
        // Failures inside the loop share the same source lines, so the trace names the case they
        // belong to.
        SCOPED_TRACE(c.name);
        CVxString s = makeString(text);
        c.edit(s);
        EXPECT_EQ(textOf(s), c.text);
        // The size alone would not reveal a terminator left at its old place after the text grew
        // or shrank.
        EXPECT_EQ(s.utf16()[s.size()], 0);
    }
}

// A string whose block has no room left, so that the next growth replaces or moves it.
CVxString fullString(const char16_t* text)
{
    CVxString s = makeString(text);
    s.squeeze();
    return s;
}

// Appending

TEST(CVxStringAppend, NullAndEmptyOperandsDecideTheBlock)
{
    const CVxString null;
    // A count of 0 gives the static empty block whatever the fill unit is. NoInit on the next line
    // gives an allocated block that holds no units, so the two empty strings can be told apart by
    // blockKind().
    const CVxString staticEmpty = CVxString(0, CVxChar('x'));
    const CVxString emptyOwn(0, Vx::NoInit);
    const CVxString abc = makeString(u"abc");
    struct Case {
        const char* name;
        CVxString target;
        CVxString appended;
        BlockKind kind;
        bool sharesAppended;
        std::u16string text;
    };
    // A null target takes over the block of whatever is appended, even an empty one. A static
    // empty target does not share: it stays as it is for a null operand and gets a heap block of
    // its own for an empty allocated one. Text stays unchanged when null is appended.
    const Case cases[] = {
        { "null to null", null, null, BlockKind::StaticNull, true, u"" },
        { "staticEmpty to null", null, staticEmpty, BlockKind::StaticEmpty, true, u"" },
        { "empty block to null", null, emptyOwn, BlockKind::Heap, true, u"" },
        { "null to staticEmpty", staticEmpty, null, BlockKind::StaticEmpty, false, u"" },
        { "empty block to staticEmpty", staticEmpty, emptyOwn, BlockKind::Heap, false, u"" },
        { "null to text", makeString(u"xy"), null, BlockKind::Heap, false, u"xy" },
        { "text to text", makeString(u"xy"), abc, BlockKind::Heap, false, u"xyabc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString s = c.target;
        CVxString appended = c.appended;
        s.append(appended);
        EXPECT_EQ(blockKind(s), c.kind);
        // Two null strings count as sharing, since both stand on the static null block.
        EXPECT_EQ(s.isSharedWith(appended), c.sharesAppended);
        EXPECT_EQ(textOf(s), c.text);
        EXPECT_EQ(s.utf16()[s.size()], 0);
    }
    // The last case appended from this string, which must not have changed.
    EXPECT_EQ(textOf(abc), u"abc");
}

TEST(CVxStringAppend, EveryFormAddsItsUnits)
{
    // Static storage lets the lambdas name the array without capturing it.
    static const char16_t units[] = u"xyz";
    // A count of 0 or less and a null pointer, even with a count of 3, add nothing. A char is
    // taken as Latin-1: 0xe9 has to become U+00E9, not the sign-extended 0xffe9. A lone surrogate
    // is appended as it is.
    expectEdits(u"ab",
        {
            { "units", [](CVxString& s) { s.append(unitsOf(units), 2); }, u"abxy" },
            { "no units", [](CVxString& s) { s.append(unitsOf(units), 0); }, u"ab" },
            { "negative count", [](CVxString& s) { s.append(unitsOf(units), -1); }, u"ab" },
            { "null units", [](CVxString& s) { s.append(nullptr, 3); }, u"ab" },
            { "unit", [](CVxString& s) { s.append(CVxChar(0xd800)); }, u"ab\xd800" },
            { "+= unit", [](CVxString& s) { s += CVxChar('c'); }, u"abc" },
            { "+= special", [](CVxString& s) { s += CVxChar::Nbsp; }, u"ab\x00a0" },
            { "+= byte as Latin-1", [](CVxString& s) { s += char(0xe9); }, u"ab\x00e9" },
            { "+= string", [](CVxString& s) { s += makeString(u"cd"); }, u"abcd" },
            { "push_back", [](CVxString& s) { s.push_back(makeString(u"c")).push_back(CVxChar('d')); }, u"abcd" },
            { "concatenation", [](CVxString& s) { s = s + makeString(u"cd"); }, u"abcd" },
        });
}

TEST(CVxStringAppend, Latin1AndUtf8Text)
{
    // The lambda refers to this string by reference, which holds because expectEdits() runs the
    // edits before it returns.
    const std::string longUtf8(300, 'x');
    // In c3 28 80 the first byte lacks its continuation and the last one has no lead, so each
    // becomes U+FFFD around the kept '('. The leading UTF-8 mark is dropped although the target
    // already has text, as the appended bytes are decoded by themselves. Latin-1 text keeps a zero
    // byte within its size, while a byte array ends there: "c\0d" adds only 'c'.
    expectEdits(u"ab",
        {
            { "Latin-1", [](CVxString& s) { s.append(CVxLatin1String("\xe9x", 2)); }, u"ab\x00e9x" },
            { "Latin-1 with a zero byte", [](CVxString& s) { s += CVxLatin1String("\0x", 2); },
                std::u16string(u"ab\0x", 4) },
            { "null Latin-1", [](CVxString& s) { s.append(CVxLatin1String()); }, u"ab" },
            { "UTF-8", [](CVxString& s) { s.append("\xc3\xa9\xf0\x9f\x98\x80"); }, u"ab\x00e9\xd83d\xde00" },
            { "+= UTF-8", [](CVxString& s) { s += "cd"; }, u"abcd" },
            { "null UTF-8", [](CVxString& s) { s.append(static_cast<const char*>(nullptr)); }, u"ab" },
            { "bad UTF-8", [](CVxString& s) { s.append("\xc3(\x80"); }, u"ab\xfffd(\xfffd" },
            { "UTF-8 mark", [](CVxString& s) { s.append("\xef\xbb\xbfx"); }, u"abx" },
            { "long UTF-8", [&](CVxString& s) { s.append(longUtf8.c_str()); }, u"ab" + std::u16string(300, u'x') },
            { "byte array up to its zero byte", [](CVxString& s) { s.append(CVxByteArray("c\0d", 3)); }, u"abc" },
            { "+= byte array", [](CVxString& s) { s += CVxByteArray("\xe2\x82\xac"); }, u"ab\x20ac" },
            { "null byte array", [](CVxString& s) { s.append(CVxByteArray()); }, u"ab" },
            { "concatenation with UTF-8", [](CVxString& s) { s = s + "\xc3\xa9"; }, u"ab\x00e9" },
        });
}

TEST(CVxStringAppend, EmptyTextTurnsANullStringEmpty)
{
    struct Case {
        const char* name;
        Edit edit;
        BlockKind kind;
    };
    // Appending text that is empty but not null leaves a null string empty on a heap block; null
    // input leaves it null. Prepending differs: even non-null empty text keeps the string null.
    const Case cases[] = {
        { "null UTF-8", [](CVxString& s) { s.append(static_cast<const char*>(nullptr)); }, BlockKind::StaticNull },
        { "empty UTF-8", [](CVxString& s) { s.append(""); }, BlockKind::Heap },
        { "null byte array", [](CVxString& s) { s.append(CVxByteArray()); }, BlockKind::StaticNull },
        { "empty byte array", [](CVxString& s) { s.append(CVxByteArray("", 0)); }, BlockKind::Heap },
        { "null Latin-1", [](CVxString& s) { s.append(CVxLatin1String()); }, BlockKind::StaticNull },
        { "empty Latin-1", [](CVxString& s) { s.append(CVxLatin1String("", 0)); }, BlockKind::Heap },
        { "prepend empty UTF-8", [](CVxString& s) { s.prepend(""); }, BlockKind::StaticNull },
        { "prepend empty byte array", [](CVxString& s) { s.prepend(CVxByteArray("", 0)); }, BlockKind::StaticNull },
        { "prepend empty Latin-1", [](CVxString& s) { s.prepend(CVxLatin1String("", 0)); }, BlockKind::StaticNull },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString s;
        c.edit(s);
        EXPECT_EQ(blockKind(s), c.kind);
        EXPECT_TRUE(s.isEmpty());
    }
}

TEST(CVxStringAppend, UnitsGrowByWholeBlocks)
{
    CVxString s;
    for (int i = 1; i <= 116; ++i) {
        s.append(CVxChar('a' + (i - 1) % 26));
        // Counting the terminator, the blocks hold 4, 20, 52, 116 and 244 units, and the gain
        // doubles from step to step: 16, 32, 64, 128. The 116th unit is the first that does not
        // fit into 115, so the loop ends just after the last step.
        const int expected = i <= 3 ? 3 : i <= 19 ? 19 : i <= 51 ? 51 : i <= 115 ? 115 : 243;
        ASSERT_EQ(s.capacity(), expected) << "after " << i << " units";
    }
    // The letters repeat after 26, so the 27th unit is 'a' again. Units 113 to 116 are "ijkl",
    // because 112 % 26 is 8.
    EXPECT_EQ(textOf(s).substr(0, 27), u"abcdefghijklmnopqrstuvwxyza");
    EXPECT_EQ(textOf(s).substr(112), u"ijkl");

    // 116 of 243 units are in use, so two more must go into the same block. Comparing the pointer
    // shows that nothing was reallocated.
    CVxString::Data* block = s.data_ptr();
    s.append(makeString(u"xy"));
    EXPECT_EQ(s.data_ptr(), block) << "room was left";
    EXPECT_EQ(textOf(s).substr(114), u"klxy");
}

TEST(CVxStringAppend, ASharedBlockIsCopiedNotWritten)
{
    CVxString s = makeString(u"ab");
    s.reserve(10); // room, yet shared
    const CVxString other = s;
    // This append finds the block shared and moves s to its own copy; the next one then works on a
    // block that other does not hold.
    s.append(CVxChar('c'));
    s.append(makeString(u"de"));
    EXPECT_EQ(textOf(s), u"abcde");
    EXPECT_EQ(textOf(other), u"ab");
    EXPECT_FALSE(s.isSharedWith(other));
}

TEST(CVxStringAppend, OwnTextIsReadBeforeTheBlockChanges)
{
    // Each runs both with room to spare and with a block that has to move.
    struct Case {
        const char* name;
        Edit edit;
        std::u16string text;
    };
    // The source lies inside the block being changed. Inserting "abcd" at 1 gives a + abcd + bcd,
    // so the source must be taken as it was before the tail moved. Inserting at 6 into four units
    // first pads with two spaces and then adds the old unit 3, 'd'.
    const Case cases[] = {
        { "itself", [](CVxString& s) { s.append(s); }, u"abcdabcd" },
        { "its units", [](CVxString& s) { s.append(s.unicode() + 1, 2); }, u"abcdbc" },
        { "its slice", [](CVxString& s) { s.append(s.midRef(2)); }, u"abcdcd" },
        { "+= its slice", [](CVxString& s) { s += s.leftRef(1); }, u"abcda" },
        { "a shared copy of itself", [](CVxString& s) { s.append(CVxString(s)); }, u"abcdabcd" },
        { "insert itself", [](CVxString& s) { s.insert(1, s); }, u"aabcdbcd" },
        { "insert its units", [](CVxString& s) { s.insert(4, s.unicode(), 3); }, u"abcdabc" },
        { "insert its units past the end", [](CVxString& s) { s.insert(6, s.unicode() + 3, 1); }, u"abcd  d" },
        { "prepend itself", [](CVxString& s) { s.prepend(s); }, u"abcdabcd" },
        { "prepend its slice", [](CVxString& s) { s.prepend(s.rightRef(2)); }, u"cdabcd" },
    };
    for (const Case& c : cases) {
        for (bool full : { true, false }) {
            SCOPED_TRACE(testing::Message() << c.name << (full ? ", full block" : ", with room"));
            // Without room the old block may be released while the source still points into it.
            // With room the block stays, but shifting the tail can overwrite the source units.
            CVxString s = fullString(u"abcd");
            if (!full)
                s.reserve(40);
            c.edit(s);
            EXPECT_EQ(textOf(s), c.text);
            EXPECT_EQ(s.utf16()[s.size()], 0);
        }
    }
}

TEST(CVxStringAppend, ASliceOfAnotherString)
{
    const CVxString source = makeString(u"wxyz");
    const CVxString null;
    struct Case {
        const char* name;
        CVxStringRef slice;
        BlockKind kind;
        std::u16string text;
    };
    // A slice without a string, or over a null one, counts as null and leaves the target null. An
    // empty part of real text makes it empty instead, on a heap block.
    const Case cases[] = {
        { "no string", CVxStringRef(), BlockKind::StaticNull, u"" },
        { "over a null string", CVxStringRef(&null, 0, 0), BlockKind::StaticNull, u"" },
        { "empty part", CVxStringRef(&source, 1, 0), BlockKind::Heap, u"" },
        { "part", CVxStringRef(&source, 1, 2), BlockKind::Heap, u"xy" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString s;
        s.append(c.slice);
        EXPECT_EQ(blockKind(s), c.kind);
        EXPECT_EQ(textOf(s), c.text);
    }
}

TEST(CVxStringAppend, ConcatenationSharesAWholeOperand)
{
    const CVxString null;
    const CVxString abc = makeString(u"abc");
    // With a null operand on either side the result is the other string's block, not a copy of its
    // units.
    EXPECT_TRUE((null + abc).isSharedWith(abc));
    EXPECT_TRUE((abc + null).isSharedWith(abc));
    const CVxString joined = abc + abc;
    EXPECT_EQ(textOf(joined), u"abcabc");
    EXPECT_EQ(textOf(abc), u"abc");
}

TEST(CVxStringAppend, SliceAppendToReturnsWhereTheUnitsWent)
{
    const CVxString source = makeString(u"wxyz");
    // Without a target there is nothing the returned slice could refer to, so it is null.
    EXPECT_TRUE(CVxStringRef(&source, 1, 2).appendTo(nullptr).isNull());

    CVxString target = makeString(u"ab");
    // The result is a slice of target, not of source: it starts at the old size, 2, and covers the
    // two units just added.
    const CVxStringRef appended = CVxStringRef(&source, 1, 2).appendTo(&target);
    EXPECT_EQ(textOf(target), u"abxy");
    EXPECT_EQ(appended.string(), &target);
    EXPECT_EQ(appended.position(), 2);
    EXPECT_EQ(appended.size(), 2);

    // Here the source is a slice of the target itself. "abx" is read from the front and added
    // behind the four units already there, hence position 4.
    const CVxStringRef again = target.leftRef(3).appendTo(&target);
    EXPECT_EQ(textOf(target), u"abxyabx");
    EXPECT_EQ(again.position(), 4);
    EXPECT_EQ(again.size(), 3);
}

// Inserting and prepending

TEST(CVxStringInsert, PositionsAndPadding)
{
    // Strings and single units treat negative positions differently. A string at -1 is ignored,
    // while a unit counts from the end: -1 becomes 3 - 1 = 2 and gives "abxc", -3 becomes 0, and
    // -4 lies before the start and is ignored. Past the end the gap is filled with spaces, so
    // position 5 adds two of them.
    expectEdits(u"abc",
        {
            { "string at 0", [](CVxString& s) { s.insert(0, makeString(u"xy")); }, u"xyabc" },
            { "string inside", [](CVxString& s) { s.insert(1, makeString(u"xy")); }, u"axybc" },
            { "string at the end", [](CVxString& s) { s.insert(3, makeString(u"xy")); }, u"abcxy" },
            { "string past the end", [](CVxString& s) { s.insert(5, makeString(u"xy")); }, u"abc  xy" },
            { "string at -1", [](CVxString& s) { s.insert(-1, makeString(u"xy")); }, u"abc" },
            { "empty string", [](CVxString& s) { s.insert(1, CVxString(0, Vx::NoInit)); }, u"abc" },
            { "null units", [](CVxString& s) { s.insert(1, nullptr, 2); }, u"abc" },
            { "unit at -1", [](CVxString& s) { s.insert(-1, CVxChar('x')); }, u"abxc" },
            { "unit at -3", [](CVxString& s) { s.insert(-3, CVxChar('x')); }, u"xabc" },
            { "unit at -4", [](CVxString& s) { s.insert(-4, CVxChar('x')); }, u"abc" },
            { "unit past the end", [](CVxString& s) { s.insert(4, CVxChar('x')); }, u"abc x" },
            { "slice", [](CVxString& s) { s.insert(2, makeString(u"wxyz").midRef(1, 2)); }, u"abxyc" },
        });
}

TEST(CVxStringInsert, Latin1AndUtf8Text)
{
    // 301 bytes decode to 300 units, as the last two bytes form one unit; the number of units
    // inserted must not be taken from the byte count.
    const std::string longUtf8 = std::string(299, 'x') + "\xc3\xa9";
    // Some literals are split after \x00e9 or \x20ac because a, b and c are hex digits and would
    // be read as part of the escape. A byte array ends at its zero byte, so "x\0y" inserts only
    // 'x'. Latin-1 text that starts with a zero byte inserts nothing here, although append() keeps
    // such a byte.
    expectEdits(u"abc",
        {
            { "Latin-1", [](CVxString& s) { s.insert(1, CVxLatin1String("x\xe9", 2)); },
                u"ax\x00e9"
                u"bc" },
            { "Latin-1 past the end", [](CVxString& s) { s.insert(4, CVxLatin1String("xy")); }, u"abc xy" },
            { "Latin-1 at -1", [](CVxString& s) { s.insert(-1, CVxLatin1String("xy")); }, u"abc" },
            { "Latin-1 starting with a zero byte", [](CVxString& s) { s.insert(1, CVxLatin1String("\0y", 2)); },
                u"abc" },
            { "UTF-8", [](CVxString& s) { s.insert(1, "\xe2\x82\xac"); },
                u"a\x20ac"
                u"bc" },
            { "null UTF-8", [](CVxString& s) { s.insert(1, static_cast<const char*>(nullptr)); }, u"abc" },
            { "long UTF-8", [&](CVxString& s) { s.insert(3, longUtf8.c_str()); },
                u"abc" + std::u16string(299, u'x') + u"\x00e9" },
            { "byte array", [](CVxString& s) { s.insert(2, CVxByteArray("x\0y", 3)); }, u"abxc" },
            { "null byte array", [](CVxString& s) { s.insert(2, CVxByteArray()); }, u"abc" },
            { "prepend Latin-1", [](CVxString& s) { s.prepend(CVxLatin1String("\xe9")); },
                u"\x00e9"
                u"abc" },
            { "prepend UTF-8", [](CVxString& s) { s.prepend("\xc3\xa9"); },
                u"\x00e9"
                u"abc" },
            { "prepend byte array", [](CVxString& s) { s.prepend(CVxByteArray("z")); }, u"zabc" },
        });
}

TEST(CVxStringInsert, PrependToANullStringCopies)
{
    // The lambdas below prepend this string or parts of it, so that sharing with it can be checked
    // after each one.
    const CVxString abc = makeString(u"abc");
    struct Case {
        const char* name;
        Edit edit;
        BlockKind kind;
    };
    // Nothing to prepend leaves a null string null, whether the operand is null, empty or an empty
    // slice of real text.
    const Case cases[] = {
        { "null", [](CVxString& s) { s.prepend(CVxString()); }, BlockKind::StaticNull },
        { "empty", [](CVxString& s) { s.prepend(CVxString(0, Vx::NoInit)); }, BlockKind::StaticNull },
        { "empty slice", [&](CVxString& s) { s.prepend(abc.leftRef(0)); }, BlockKind::StaticNull },
        { "no units", [&](CVxString& s) { s.prepend(abc.unicode(), 0); }, BlockKind::StaticNull },
        { "text", [&](CVxString& s) { s.prepend(abc); }, BlockKind::Heap },
        { "push_front", [&](CVxString& s) { s.push_front(abc); }, BlockKind::Heap },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString s;
        c.edit(s);
        EXPECT_EQ(blockKind(s), c.kind);
        // Unlike append(), which lets a null string take over the operand's block, prepend()
        // copies the units.
        EXPECT_FALSE(s.isSharedWith(abc));
    }
    expectEdits(u"bc",
        {
            { "unit", [](CVxString& s) { s.prepend(CVxChar('a')); }, u"abc" },
            { "push_front unit", [](CVxString& s) { s.push_front(CVxChar('a')); }, u"abc" },
            { "units", [](CVxString& s) { s.prepend(unitsOf(u"xa"), 2); }, u"xabc" },
        });
}

// Removing

TEST(CVxStringRemove, PositionAndCount)
{
    // A negative position counts from the end: -1 is the 'c', and (-3, 2) removes "ab". The
    // position -4 lies before the start and 3 behind the last unit, so both do nothing, as does a
    // count of 0 or less. Counts that reach too far are cut to what is left, so (1, 100) removes
    // two units and INT_MAX removes them all.
    expectEdits(u"abc",
        {
            { "(1, 100)", [](CVxString& s) { s.remove(1, 100); }, u"a" },
            { "(1, 2)", [](CVxString& s) { s.remove(1, 2); }, u"a" },
            { "(1, 1)", [](CVxString& s) { s.remove(1, 1); }, u"ac" },
            { "(0, 1)", [](CVxString& s) { s.remove(0, 1); }, u"bc" },
            { "(-1, 1)", [](CVxString& s) { s.remove(-1, 1); }, u"ab" },
            { "(-3, 2)", [](CVxString& s) { s.remove(-3, 2); }, u"c" },
            { "(-4, 1)", [](CVxString& s) { s.remove(-4, 1); }, u"abc" },
            { "(3, 1)", [](CVxString& s) { s.remove(3, 1); }, u"abc" },
            { "(1, 0)", [](CVxString& s) { s.remove(1, 0); }, u"abc" },
            { "(1, -1)", [](CVxString& s) { s.remove(1, -1); }, u"abc" },
            { "(0, INT_MAX)", [](CVxString& s) { s.remove(0, INT_MAX); }, u"" },
        });
}

TEST(CVxStringRemove, LeavesOtherHoldersAlone)
{
    const CVxString abc = makeString(u"abcd");
    for (int pos : { 1, 2 }) {
        // s starts out on the block of abc, so remove() has to take a copy of its own before it
        // closes the gap.
        CVxString s = abc;
        s.remove(pos, 1);
        EXPECT_EQ(s.size(), 3);
        EXPECT_FALSE(s.isSharedWith(abc));
    }
    EXPECT_EQ(textOf(abc), u"abcd");
}

TEST(CVxStringRemove, UnitsAndTexts)
{
    const CVxString ab = makeString(u"ab");
    // Removing "ab" from "aabbAB" takes units 1 and 2 and leaves "abAB". The search goes on at
    // index 1, so the "ab" that has just closed up at index 0 stays. Ignoring case, the "AB" at
    // index 2 goes as well and "ab" is left. The last two cases take the text to remove from the
    // string itself.
    expectEdits(u"aabbAB",
        {
            { "unit", [](CVxString& s) { s.remove(CVxChar('b')); }, u"aaAB" },
            { "unit, ignoring case", [](CVxString& s) { s.remove(CVxChar('B'), Vx::IgnoreCase); }, u"aaA" },
            { "missing unit", [](CVxString& s) { s.remove(CVxChar('x')); }, u"aabbAB" },
            { "text resumes at the removal", [&](CVxString& s) { s.remove(ab); }, u"abAB" },
            { "text, ignoring case", [&](CVxString& s) { s.remove(ab, Vx::IgnoreCase); }, u"ab" },
            { "empty text", [](CVxString& s) { s.remove(CVxString(0, Vx::NoInit)); }, u"aabbAB" },
            { "itself", [](CVxString& s) { s.remove(s); }, u"" },
            { "its own slice", [](CVxString& s) { s.remove(s.left(2)); }, u"bbAB" },
        });
}

// Replacing a range

TEST(CVxStringReplaceRange, PositionsAndLengths)
{
    const CVxString xy = makeString(u"XY");
    // Only positions 0 to 3 are accepted. A negative position does nothing here, while remove()
    // counts it from the end, and unlike insert() a position past the end adds no padding. A count
    // past the end is cut, and a negative one replaces nothing and so inserts. Replacing 'b' by
    // the string itself gives a + abc + c.
    expectEdits(u"abc",
        {
            { "longer", [&](CVxString& s) { s.replace(1, 1, xy); }, u"aXYc" },
            { "shorter", [&](CVxString& s) { s.replace(0, 3, xy); }, u"XY" },
            { "same length", [&](CVxString& s) { s.replace(1, 2, xy); }, u"aXY" },
            { "count past the end", [&](CVxString& s) { s.replace(2, 9, xy); }, u"abXY" },
            { "at the end appends", [&](CVxString& s) { s.replace(3, 0, xy); }, u"abcXY" },
            { "past the end", [&](CVxString& s) { s.replace(4, 0, xy); }, u"abc" },
            { "negative position", [&](CVxString& s) { s.replace(-1, 1, xy); }, u"abc" },
            { "negative count inserts", [&](CVxString& s) { s.replace(1, -2, xy); }, u"aXYbc" },
            { "by nothing", [](CVxString& s) { s.replace(0, 2, CVxString()); }, u"c" },
            { "null units", [](CVxString& s) { s.replace(0, 2, nullptr, 5); }, u"c" },
            { "by a unit", [](CVxString& s) { s.replace(1, 1, CVxChar('Z')); }, u"aZc" },
            { "by itself", [](CVxString& s) { s.replace(1, 1, s); }, u"aabcc" },
            { "by its own units", [](CVxString& s) { s.replace(0, 1, s.unicode() + 1, 2); }, u"bcbc" },
        });
}

// Replacing text and units

TEST(CVxStringReplace, TextsAndUnits)
{
    const CVxString dash = makeString(u"-");
    // An empty text to search for matches in front of each unit and once at the end, so three
    // units have four places: "-a-b-c-".
    const CVxString none = CVxString(0, Vx::NoInit);
    const CVxString aa = makeString(u"aa");
    // A null pointer counts as an empty text even with a length of 5, so the last case matches
    // between units just like the first. Replacing empty by empty changes nothing.
    expectEdits(u"abc",
        {
            { "empty by a dash", [&](CVxString& s) { s.replace(none, dash); }, u"-a-b-c-" },
            { "empty by empty", [&](CVxString& s) { s.replace(none, none); }, u"abc" },
            { "missing text", [&](CVxString& s) { s.replace(aa, dash); }, u"abc" },
            { "by a longer text", [](CVxString& s) { s.replace(makeString(u"b"), makeString(u"xyz")); }, u"axyzc" },
            { "by nothing", [&](CVxString& s) { s.replace(makeString(u"bc"), none); }, u"a" },
            { "null units", [](CVxString& s) { s.replace(nullptr, 5, unitsOf(u"-"), 1); }, u"-a-b-c-" },
        });
    // "aa" occurs at 0, 1 and 2, but the one at 1 overlaps the first match. Only 0 and 2 are
    // replaced.
    expectEdits(
        u"aaaa", { { "no overlaps", [](CVxString& s) { s.replace(makeString(u"aa"), makeString(u"b")); }, u"bb" } });
    // The search has to resume behind the inserted text; going back into it would find "ab" again
    // and never end.
    expectEdits(u"abab",
        { { "after holds before", [](CVxString& s) { s.replace(makeString(u"ab"), makeString(u"abab")); },
            u"abababab" } });
    // Without IgnoreCase the 'X' stays and only 'x' is replaced. Replacing a unit by a text of one
    // unit must agree with replacing it by that unit, and replacing it by a null string removes
    // it.
    expectEdits(u"aXbxc",
        {
            { "text ignoring case",
                [](CVxString& s) { s.replace(makeString(u"x"), makeString(u"--"), Vx::IgnoreCase); }, u"a--b--c" },
            { "unit by text", [](CVxString& s) { s.replace(CVxChar('x'), makeString(u"--")); }, u"aXb--c" },
            { "unit by text ignoring case",
                [](CVxString& s) { s.replace(CVxChar('X'), makeString(u"--"), Vx::IgnoreCase); }, u"a--b--c" },
            { "unit by one unit", [](CVxString& s) { s.replace(CVxChar('x'), makeString(u"y")); }, u"aXbyc" },
            { "unit by nothing", [](CVxString& s) { s.replace(CVxChar('x'), CVxString(), Vx::IgnoreCase); }, u"abc" },
            { "unit by unit", [](CVxString& s) { s.replace(CVxChar('x'), CVxChar('y')); }, u"aXbyc" },
            { "unit by unit ignoring case", [](CVxString& s) { s.replace(CVxChar('x'), CVxChar('y'), Vx::IgnoreCase); },
                u"aybyc" },
        });
    // A null pointer stands for a null string here. Null and empty strings must behave alike in
    // both replacements.
    for (const char16_t* text : { u"", static_cast<const char16_t*>(nullptr) }) {
        CVxString s = text ? makeString(text) : CVxString();
        s.replace(none, dash);
        EXPECT_EQ(textOf(s), u"-") << "an empty string holds one empty text";
        s = text ? makeString(text) : CVxString();
        s.replace(dash, aa);
        EXPECT_TRUE(s.isEmpty());
    }
}

TEST(CVxStringReplace, Latin1Texts)
{
    // 300 bytes above 0x7f check that a long Latin-1 text is widened whole and without sign
    // extension.
    const std::string longLatin1(300, '\xe9');
    // Either side may be Latin-1, or both. A null text as the replacement removes what was found,
    // as an empty one does: "b." by "" turns "a.b.c" into "a.c".
    expectEdits(u"a.b.c",
        {
            { "Latin-1 before", [](CVxString& s) { s.replace(CVxLatin1String("."), makeString(u"::")); }, u"a::b::c" },
            { "Latin-1 after", [](CVxString& s) { s.replace(makeString(u"."), CVxLatin1String("\xe9")); },
                u"a\x00e9"
                u"b\x00e9"
                u"c" },
            { "both Latin-1", [](CVxString& s) { s.replace(CVxLatin1String("b."), CVxLatin1String("")); }, u"a.c" },
            { "unit by Latin-1", [](CVxString& s) { s.replace(CVxChar('.'), CVxLatin1String("--")); }, u"a--b--c" },
            { "null Latin-1 after", [](CVxString& s) { s.replace(CVxChar('.'), CVxLatin1String()); }, u"abc" },
            { "Latin-1 ignoring case",
                [](CVxString& s) { s.replace(CVxLatin1String("B"), CVxLatin1String("x"), Vx::IgnoreCase); }, u"a.x.c" },
            { "long Latin-1",
                [&](CVxString& s) { s.replace(CVxLatin1String("b"), CVxLatin1String(longLatin1.c_str())); },
                u"a." + std::u16string(300, u'\x00e9') + u".c" },
        });
}

TEST(CVxStringReplace, NothingFoundOrRemovedLeavesTheBlockShared)
{
    const CVxString text = makeString(u"abc");
    CVxString s = text;
    // Each call runs while s still shares the block of text. Searching must therefore come before
    // taking a private copy, or a call that changes nothing would pay for a new block.
    s.replace(makeString(u"x"), makeString(u"y"));
    s.replace(CVxChar('x'), CVxChar('y'));
    s.replace(CVxChar('x'), makeString(u"yz"));
    s.replace(s, s); // the same text for itself
    s.remove(CVxChar('x'));
    s.remove(makeString(u"x"));
    EXPECT_TRUE(s.isSharedWith(text));
}

// Non-overlapping occurrences, left to right, one at a time: what the batches must add up to.
std::u16string replacedOneByOne(std::u16string text, const std::u16string& before, const std::u16string& after)
{
    std::size_t at = 0;
    while ((at = text.find(before, at)) != std::u16string::npos) {
        text.replace(at, before.size(), after);
        // Moving past the inserted text keeps it from being searched again. An empty text to find
        // needs one more step, over the next unit, or the same place would match for ever. For
        // "ab" and "." the places are 0, 2 and 4, which gives ".a.b.", and the next start, 6, lies
        // past the end.
        at += after.size() + (before.empty() ? 1 : 0);
    }
    return text;
}

TEST(CVxStringReplace, ManyOccurrencesRunInBatches)
{
    // Every seventh round has a second dash, so matches are not evenly spaced and an error in one
    // offset shows in the text that follows.
    std::u16string text;
    for (int i = 0; i < 3000; ++i)
        text += i % 7 ? u"ab-" : u"ab--";
    struct Case {
        std::u16string before;
        std::u16string after;
    };
    // The replacements are longer, shorter, equally long and empty, so the text between matches
    // has to move right, move left or stay. An empty text matches around each unit. "b--a" reaches
    // from one round into the next and occurs only after a double dash.
    const Case cases[] = {
        { u"ab", u"xyz" },
        { u"ab", u"q" },
        { u"ab", u"cd" },
        { u"ab", u"" },
        { u"-", u"+-+" },
        { u"", u"." },
        { u"b--a", u"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before) + " by " + testing::PrintToString(c.after));
        CVxString s = makeString(text.c_str());
        s.replace(makeString(c.before.c_str()), makeString(c.after.c_str()));
        EXPECT_EQ(textOf(s), replacedOneByOne(text, c.before, c.after));
        EXPECT_EQ(s.utf16()[s.size()], 0);
    }
    // A single unit has its own overload, which must agree with replacing a text of one unit.
    CVxString units = makeString(text.c_str());
    units.replace(CVxChar('b'), makeString(u"BB"));
    EXPECT_EQ(textOf(units), replacedOneByOne(text, u"b", u"BB"));
    // Removal has to give the same text as replacing by nothing.
    CVxString removed = makeString(text.c_str());
    removed.remove(makeString(u"ab"));
    EXPECT_EQ(textOf(removed), replacedOneByOne(text, u"ab", u""));
}

TEST(CVxStringReplace, TextsFromTheStringItself)
{
    // 1500 units to replace, with a single '-' at index 1500. The replacement "a-" is read from
    // index 1499, at the far end of the text that is being rebuilt.
    std::u16string many(1500, u'a');
    many += u"-";
    struct Case {
        const char* name;
        const char16_t* text;
        Edit edit;
        std::u16string result;
    };
    // Both texts may point into the block that changes. In "abcb" each 'b' becomes "ab", the units
    // at the front, which gives a + ab + c + ab. The sources must keep their first contents for
    // all matches, even after earlier replacements have overwritten or moved them.
    const Case cases[] = {
        { "itself by a unit", u"abc", [](CVxString& s) { s.replace(s, makeString(u"x")); }, u"x" },
        { "a text by itself", u"abc", [](CVxString& s) { s.replace(makeString(u"b"), s); }, u"aabcc" },
        { "its units by its units", u"abcb", [](CVxString& s) { s.replace(s.unicode() + 1, 1, s.unicode(), 2); },
            u"aabcab" },
        { "its units, ignoring case", u"aBcb",
            [](CVxString& s) { s.replace(s.unicode() + 3, 1, s.unicode() + 2, 1, Vx::IgnoreCase); }, u"accc" },
        { "its units, many times", many.c_str(), [](CVxString& s) { s.replace(s.unicode(), 1, s.unicode() + 1499, 2); },
            replacedOneByOne(many, u"a", u"a-") },
        { "a shared copy, many times", many.c_str(), [](CVxString& s) { s.replace(s.left(1), CVxString(s).right(2)); },
            replacedOneByOne(many, u"a", u"a-") },
    };
    for (const Case& c : cases) {
        for (bool full : { true, false }) {
            SCOPED_TRACE(testing::Message() << c.name << (full ? ", full block" : ", with room"));
            CVxString s = fullString(c.text);
            // Four times the size is more than each result needs, so these runs can stay in one
            // block and overwrite the source units there.
            if (!full)
                s.reserve(s.size() * 4);
            c.edit(s);
            EXPECT_EQ(textOf(s), c.result);
            EXPECT_EQ(s.utf16()[s.size()], 0);
        }
    }
}

TEST(CVxStringReplace, AUnitByItsOwnStringOverManyBatches)
{
    // Each of the 1100 'a' becomes the whole string of 1101 units, and the final 'b' stays: 1100 *
    // 1101 + 1 = 1211101 units. The replacement must remain the string as it was before the first
    // match, however many batches are needed.
    std::u16string text(1100, u'a');
    text += u"b";
    CVxString s = makeString(text.c_str());
    s.replace(CVxChar('a'), s);
    std::u16string expected;
    for (int i = 0; i < 1100; ++i)
        expected += text;
    expected += u"b";
    EXPECT_EQ(textOf(s), expected);
}

// Builders

TEST(CVxStringRepeated, TextCountAndBlock)
{
    struct Case {
        const char16_t* text;
        int times;
        BlockKind kind;
        bool sharesSource;
        std::u16string result;
    };
    // One repetition returns the source's own block, and so does any count of an empty or null
    // source. A count of 0 or less gives null. INT_MAX / 2 + 1 copies of two units make
    // 2147483648, one more than an int can hold, and the result is null, not a wrapped size.
    const Case cases[] = {
        { u"ab", 3, BlockKind::Heap, false, u"ababab" }, { u"abc", 5, BlockKind::Heap, false, u"abcabcabcabcabc" },
        { u"a", 9, BlockKind::Heap, false, u"aaaaaaaaa" }, { u"ab", 1, BlockKind::Heap, true, u"ab" },
        { u"ab", 0, BlockKind::StaticNull, false, u"" }, { u"ab", -2, BlockKind::StaticNull, false, u"" },
        { u"", 5, BlockKind::StaticEmpty, true, u"" }, { nullptr, 5, BlockKind::StaticNull, true, u"" },
        { u"ab", INT_MAX / 2 + 1, BlockKind::StaticNull, false, u"" }, // more units than an int counts
        { u"a", INT_MAX, BlockKind::StaticNull, false, u"" }, // no block has room for them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.result) << " " << c.times);
        CVxString source = c.text ? makeString(c.text) : CVxString();
        CVxString s = source.repeated(c.times);
        EXPECT_EQ(blockKind(s), c.kind);
        EXPECT_EQ(s.isSharedWith(source), c.sharesSource);
        EXPECT_EQ(textOf(s), c.result);
        // Only a newly built block is checked further. It is made for exactly the units needed and
        // marked to keep that capacity; a shared block belongs to the source and has its own
        // settings.
        if (c.kind == BlockKind::Heap && !c.sharesSource) {
            EXPECT_EQ(s.capacity(), s.size());
            EXPECT_TRUE(s.data_ptr()->keepCapacity);
            EXPECT_EQ(s.utf16()[s.size()], 0);
        }
    }
}

TEST(CVxStringJustified, PadsOrKeepsOrCuts)
{
    const CVxString abcd = makeString(u"abcd");
    struct Case {
        const char* name;
        CVxString result;
        std::u16string text;
        bool sharesSource;
    };
    // Padding fills up the difference: width 6 adds two units to "abcd" and width 7 adds three. A
    // result of the same text shares the source block. Cutting happens only on request and keeps
    // the start of the text on both sides, so rightJustified(2) gives "ab", not "cd". A negative
    // width does not cut, while 0 cuts to nothing.
    const Case cases[] = {
        { "left, wider", abcd.leftJustified(6, CVxChar('.')), u"abcd..", false },
        { "left, as wide", abcd.leftJustified(4, CVxChar('.'), true), u"abcd", true },
        { "left, narrower", abcd.leftJustified(2), u"abcd", true },
        { "left, narrower, cut", abcd.leftJustified(2, CVxChar('.'), true), u"ab", false },
        { "left, negative, cut", abcd.leftJustified(-1, CVxChar('.'), true), u"abcd", true },
        { "right, wider", abcd.rightJustified(7, CVxChar('*')), u"***abcd", false },
        { "right, default fill", abcd.rightJustified(5), u" abcd", false },
        { "right, narrower", abcd.rightJustified(2, CVxChar('*')), u"abcd", true },
        { "right, narrower, cut keeps the start", abcd.rightJustified(2, CVxChar('*'), true), u"ab", false },
        { "right, zero, cut", abcd.rightJustified(0, CVxChar('*'), true), u"", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(c.result), c.text);
        EXPECT_EQ(c.result.isSharedWith(abcd), c.sharesSource);
    }
    // A null string can be padded like an empty one, but stays null when there is nothing to add.
    EXPECT_EQ(textOf(CVxString().leftJustified(2, CVxChar('-'))), u"--");
    EXPECT_TRUE(CVxString().rightJustified(0).isNull());
}

TEST(CVxStringHtmlEscaped, EntitiesForFourUnits)
{
    struct Case {
        const char16_t* text;
        std::u16string escaped;
    };
    // The apostrophe is left alone. Each '&' is escaped once, and the '&' that starts an inserted
    // entity is not escaped again, so "&&" gives exactly two "&amp;".
    const Case cases[] = {
        { u"<>&\"'", u"&lt;&gt;&amp;&quot;'" },
        { u"a<b", u"a&lt;b" },
        { u"&&", u"&amp;&amp;" },
        { u"plain \x00e9 text", u"plain \x00e9 text" },
        { u"", u"" },
    };
    for (const Case& c : cases) {
        CVxString s = makeString(c.text).toHtmlEscaped();
        EXPECT_EQ(textOf(s), c.escaped);
        EXPECT_EQ(s.capacity(), s.size()) << "squeezed";
        // The block has no spare room here either, but unlike the result of repeated() it is not
        // marked to keep its capacity.
        EXPECT_FALSE(s.data_ptr()->keepCapacity);
    }
    CVxString fromNull = CVxString().toHtmlEscaped();
    // The result for a null string is empty and no longer null.
    EXPECT_EQ(blockKind(fromNull), BlockKind::Heap);
    EXPECT_TRUE(fromNull.isEmpty());
}

// Limits

TEST(CVxStringEditDeathTest, GrowthBeyondTheLargestBlockIsFatal)
{
    // A raw string that claims nearly the largest size: its units are never read, since growing it
    // fails first. A size that wrapped round instead would write far outside any block.
    static const char16_t units[] = u"abc";
    // The claimed size is 2147483646, although the array has four units. The string is made inside
    // each death statement, so it exists only in the process that is expected to die.
    const auto huge = [] { return CVxString::fromRawData(unitsOf(units), INT_MAX - 1); };
    // The same number, INT_MAX + 1, is expected from all four edits, although the sizes they ask
    // for differ: adding three units gives INT_MAX + 2, while one unit at position INT_MAX gives
    // INT_MAX + 1.
    const char* fatal = "CVxString: Cannot allocate a block of 2147483648 units";
    EXPECT_DEATH(huge().append(unitsOf(u"xyz"), 3), fatal);
    EXPECT_DEATH(huge().insert(1, makeString(u"xyz")), fatal);
    EXPECT_DEATH(huge().insert(INT_MAX, CVxChar('x')), fatal);
    EXPECT_DEATH(huge().replace(0, 0, makeString(u"xyz")), fatal);
}

// Raw data

class CVxStringEditRawData : public testing::Test {
protected:
    // No terminator after the units: nothing may rely on one, or write one.
    char16_t m_units[4] = { u'r', u'a', u'w', u'!' };

    // The tests pass on only the first three units. The '!' behind them would be lost if an edit
    // wrote a terminator just past the end of its text.
    bool untouched() const { return std::u16string(m_units, 4) == u"raw!"; }
};

TEST_F(CVxStringEditRawData, EditsNeverWriteTheCallersUnits)
{
    // These edits cover changes that would fit into the three units as well as those that need
    // more room. Replacing 'r' by the string's own "aw" gives "awaw", so the units must be read as
    // the caller left them while the result is built elsewhere.
    const EditCase cases[] = {
        { "append unit", [](CVxString& s) { s.append(CVxChar('s')); }, u"raws" },
        { "append itself", [](CVxString& s) { s.append(s); }, u"rawraw" },
        { "append its units", [](CVxString& s) { s.append(s.unicode(), 2); }, u"rawra" },
        { "insert", [](CVxString& s) { s.insert(1, CVxChar('-')); }, u"r-aw" },
        { "insert its units", [](CVxString& s) { s.insert(0, s.unicode() + 2, 1); }, u"wraw" },
        { "prepend", [](CVxString& s) { s.prepend(makeString(u"<")); }, u"<raw" },
        { "remove inside", [](CVxString& s) { s.remove(1, 1); }, u"rw" },
        { "remove the tail", [](CVxString& s) { s.remove(1, 5); }, u"r" },
        { "replace same length", [](CVxString& s) { s.replace(0, 1, CVxChar('j')); }, u"jaw" },
        { "replace shorter", [](CVxString& s) { s.replace(0, 2, CVxChar('j')); }, u"jw" },
        { "replace longer", [](CVxString& s) { s.replace(1, 1, makeString(u"oo")); }, u"roow" },
        { "replace by its units", [](CVxString& s) { s.replace(2, 1, s.unicode(), 2); }, u"rara" },
        { "replace a text", [](CVxString& s) { s.replace(makeString(u"a"), makeString(u"-")); }, u"r-w" },
        { "replace its units", [](CVxString& s) { s.replace(s.unicode(), 1, s.unicode() + 1, 2); }, u"awaw" },
        { "replace a unit", [](CVxString& s) { s.replace(CVxChar('w'), CVxChar('t')); }, u"rat" },
        { "replace a unit by text", [](CVxString& s) { s.replace(CVxChar('w'), makeString(u"ys")); }, u"rays" },
        { "remove a unit", [](CVxString& s) { s.remove(CVxChar('a')); }, u"rw" },
        { "remove a text", [](CVxString& s) { s.remove(makeString(u"aw")); }, u"r" },
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins again on the caller's units without copying them; the edit itself has
        // to move the text to a block of its own.
        CVxString s = CVxString::fromRawData(unitsOf(m_units), 3);
        c.edit(s);
        EXPECT_EQ(textOf(s), c.text);
        EXPECT_TRUE(untouched()) << testing::PrintToString(std::u16string(m_units, 4));
    }
}

TEST_F(CVxStringEditRawData, BuildersReadOnlyTheGivenUnits)
{
    // A builder that looked for a terminator instead of using the size would carry the '!' into
    // its result.
    const CVxString raw = CVxString::fromRawData(unitsOf(m_units), 3);
    EXPECT_EQ(textOf(raw.repeated(2)), u"rawraw");
    EXPECT_EQ(textOf(raw.leftJustified(5, CVxChar('.'))), u"raw..");
    EXPECT_EQ(textOf(raw.rightJustified(4)), u" raw");
    EXPECT_EQ(textOf(raw.toHtmlEscaped()), u"raw");
    EXPECT_EQ(textOf(raw + raw), u"rawraw");
    EXPECT_TRUE(untouched());
}

} // namespace
