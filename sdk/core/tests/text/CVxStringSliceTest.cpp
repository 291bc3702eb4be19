/*
 * Checks the operations that cut, split, trim and change the case of a CVxString, and the
 * CVxStringRef forms that only point into one. A string result is judged twice: by its text, and
 * by whether it shares the source's block, uses a static block or has a new one, which resultKind
 * works out. A slice is judged by its string pointer, position and size, so its source has to
 * outlive it. Most tests walk a table of cases and name the current one with SCOPED_TRACE. The
 * last tests cover the && forms, which may reuse a private block, and raw strings, whose units
 * belong to the caller.
 */
#include "CVxString.h"
#include "CVxStringList.h"
#include "CVxStringRef.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Which block a result points to, relative to the string it came from.
enum class Result { Shares, StaticNull, StaticEmpty, NewBlock };

// googletest uses this operator when a comparison fails, so the message shows words and not a bare
// number.
std::ostream& operator<<(std::ostream& out, Result result)
{
    // The enumerator's value is the index, so these names must stay in the order of Result; a new
    // enumerator needs its own entry here.
    const char* names[] = { "shares the source", "staticNull", "staticEmpty", "a new block" };
    return out << names[int(result)];
}

// Sharing is tested first, but counts only for a heap block. Two null strings also share
// staticNull, and two empty ones staticEmpty, so without the Heap condition null.mid(0) would be
// reported as Shares and not as StaticNull.
Result resultKind(CVxString& result, const CVxString& source)
{
    if (result.isSharedWith(source) && blockKind(result) == BlockKind::Heap)
        return Result::Shares;
    switch (blockKind(result)) {
    case BlockKind::StaticNull:
        return Result::StaticNull;
    case BlockKind::StaticEmpty:
        return Result::StaticEmpty;
    case BlockKind::Heap:
        break;
    }
    // A heap block that is not the source's: the operation copied the units.
    return Result::NewBlock;
}

struct SliceCase {
    const char* name;
    // Held by value, so the case is one more holder of the block while it is checked.
    CVxString result;
    std::u16string text;
    Result kind;
};

// Checks each result against the one source they were all cut from; the source must be the very
// object the results came from, or Shares can never match.
void expectSlices(const CVxString& source, std::initializer_list<SliceCase> cases)
{
    // Taken by value because the elements of an initializer_list are const, while resultKind needs
    // a non-const result. Copying a string only adds a holder, so the kind it reports stays the
    // same.
    for (SliceCase c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(c.result), c.text);
        EXPECT_EQ(resultKind(c.result, source), c.kind);
    }
}

// Compares the pointer to the string object itself, not its text: an empty slice of a string and a
// slice of no string (nullptr, 0, 0) are different results.
void expectSlice(const CVxStringRef& slice, const CVxString* string, int position, int size)
{
    EXPECT_EQ(slice.string(), string);
    EXPECT_EQ(slice.position(), position);
    EXPECT_EQ(slice.size(), size);
}

// Slicing

TEST(CVxStringSlice, LeftRightAndMid)
{
    const CVxString abc = makeString(u"abc");
    // A negative size means all the rest, and a range is clipped to the text. mid(-1, 2) covers
    // positions -1 and 0, so one unit is left, "a"; mid(-1, 1) ends before the text begins and
    // gives null. Starting exactly at the end, mid(3, 1), is still inside and gives staticEmpty,
    // while mid(4, 1) is beyond it and gives null. Whenever the clipped range is the whole text,
    // as for mid(-5, 10), the block is shared.
    expectSlices(abc,
        {
            { "left(-1)", abc.left(-1), u"abc", Result::Shares },
            { "left(100)", abc.left(100), u"abc", Result::Shares },
            { "left(3)", abc.left(3), u"abc", Result::Shares },
            { "left(2)", abc.left(2), u"ab", Result::NewBlock },
            { "left(0)", abc.left(0), u"", Result::StaticEmpty },
            { "right(-1)", abc.right(-1), u"abc", Result::Shares },
            { "right(2)", abc.right(2), u"bc", Result::NewBlock },
            { "right(0)", abc.right(0), u"", Result::StaticEmpty },
            { "mid(1, -1)", abc.mid(1, -1), u"bc", Result::NewBlock },
            { "mid(1)", abc.mid(1), u"bc", Result::NewBlock },
            { "mid(1, 1)", abc.mid(1, 1), u"b", Result::NewBlock },
            { "mid(3, 1)", abc.mid(3, 1), u"", Result::StaticEmpty },
            { "mid(4, 1)", abc.mid(4, 1), u"", Result::StaticNull },
            { "mid(-1, 2)", abc.mid(-1, 2), u"a", Result::NewBlock },
            { "mid(-1, 1)", abc.mid(-1, 1), u"", Result::StaticNull },
            { "mid(0, 3)", abc.mid(0, 3), u"abc", Result::Shares },
            { "mid(-5, 10)", abc.mid(-5, 10), u"abc", Result::Shares },
        });
    const CVxString null;
    EXPECT_TRUE(null.mid(0).isNull());
    EXPECT_TRUE(null.left(1).isNull());
    // Zero units of a null string stay null, while right(0) of "abc" above gives staticEmpty.
    EXPECT_TRUE(null.right(0).isNull());
}

TEST(CVxStringSlice, RefsPointIntoTheString)
{
    const CVxString abcd = makeString(u"abcd");
    expectSlice(abcd.leftRef(2), &abcd, 0, 2);
    expectSlice(abcd.leftRef(-1), &abcd, 0, 4);
    // Three units from the right of four start at 4 - 3 = 1; the next line asks for more than
    // there are and gets the whole text.
    expectSlice(abcd.rightRef(3), &abcd, 1, 3);
    expectSlice(abcd.rightRef(9), &abcd, 0, 4);
    // The two empty slices at the end differ: rightRef(0) keeps position 4, while midRef(4) below
    // is set back to position 0. One step further, midRef(5) refers to no string at all.
    expectSlice(abcd.rightRef(0), &abcd, 4, 0);
    expectSlice(abcd.midRef(1, 2), &abcd, 1, 2);
    // Positions -1, 0 and 1 are asked for; the first is outside, so two units from position 0
    // remain.
    expectSlice(abcd.midRef(-1, 3), &abcd, 0, 2);
    expectSlice(abcd.midRef(4), &abcd, 0, 0);
    expectSlice(abcd.midRef(5), nullptr, 0, 0);
    expectSlice(abcd.midRef(0), &abcd, 0, 4);
}

TEST(CVxStringSlice, MidOfASliceIsRelativeToIt)
{
    const CVxString text = makeString(u"abcdefgh");
    const CVxStringRef slice(&text, 2, 4); // cdef
    // The slice starts at 2, so its unit 1 is unit 3 of the text, and the result names the text,
    // not the slice.
    expectSlice(slice.mid(1, 2), &text, 3, 2);
    expectSlice(slice.mid(1), &text, 3, 3);
    // Clipped at the start of the slice and not of the text: -2 + 3 = 1, so only the unit at slice
    // position 0 is left, which is text position 2. Units "a" and "b" must not come back in.
    expectSlice(slice.mid(-2, 3), &text, 2, 1);
    expectSlice(slice.mid(0, 4), &text, 2, 4);
    // The slice's own end counts, although the text goes on behind it: position 4 is the end and
    // gives an empty slice, position 5 is past it and gives none.
    expectSlice(slice.mid(4, 1), &text, 0, 0);
    expectSlice(slice.mid(5), nullptr, 0, 0);
}

// Splitting

struct SplitCase {
    const char16_t* text; // null for the null string
    // Never null in the table, since makeString and describe use it without a check.
    const char16_t* sep;
    CVxString::SplitBehavior behavior;
    Vx::CaseSensitivity cs;
    std::vector<std::u16string> parts;
};

// Separators are matched from the left without overlap: in "a:::b" the match takes positions 1 and
// 2, and the search goes on at 3, so the second part is ":b". An empty separator matches before
// each unit and once at the end, which gives "abc" an empty part on both sides. An empty or null
// text is one empty part with KeepEmpty and no part at all with DropEmpty.
const SplitCase kSplitCases[] = {
    { u"a,,b", u",", CVxString::KeepEmpty, Vx::MatchCase, { u"a", u"", u"b" } },
    { u"a,,b", u",", CVxString::DropEmpty, Vx::MatchCase, { u"a", u"b" } },
    { u",a,", u",", CVxString::KeepEmpty, Vx::MatchCase, { u"", u"a", u"" } },
    { u",a,", u",", CVxString::DropEmpty, Vx::MatchCase, { u"a" } },
    { u"abc", u",", CVxString::KeepEmpty, Vx::MatchCase, { u"abc" } },
    { u"abc", u"", CVxString::KeepEmpty, Vx::MatchCase, { u"", u"a", u"b", u"c", u"" } },
    { u"abc", u"", CVxString::DropEmpty, Vx::MatchCase, { u"a", u"b", u"c" } },
    { u"aXbxc", u"x", CVxString::KeepEmpty, Vx::MatchCase, { u"aXb", u"c" } },
    { u"aXbxc", u"x", CVxString::KeepEmpty, Vx::IgnoreCase, { u"a", u"b", u"c" } },
    { u"a::b::", u"::", CVxString::KeepEmpty, Vx::MatchCase, { u"a", u"b", u"" } },
    { u"a:::b", u"::", CVxString::KeepEmpty, Vx::MatchCase, { u"a", u":b" } },
    { u"", u",", CVxString::KeepEmpty, Vx::MatchCase, { u"" } },
    { u"", u",", CVxString::DropEmpty, Vx::MatchCase, {} },
    { nullptr, u",", CVxString::KeepEmpty, Vx::MatchCase, { u"" } },
    { nullptr, u",", CVxString::DropEmpty, Vx::MatchCase, {} },
};

// Keeps the two empty texts apart, because a null pointer has to become the null string and u""
// must not.
CVxString nullableString(const char16_t* text)
{
    return text ? makeString(text) : CVxString();
}

std::string describe(const SplitCase& c)
{
    // A std::u16string must not be built from a null pointer, so the null text gets a name of its
    // own here.
    return testing::PrintToString(c.text ? std::u16string(c.text) : u"(null)") + " by "
        + testing::PrintToString(std::u16string(c.sep)) + (c.behavior == CVxString::DropEmpty ? ", drop" : ", keep")
        + (c.cs == Vx::IgnoreCase ? ", ignoring case" : "");
}

// As mid makes a part: the whole text shares its block, any other empty part is staticEmpty.
Result expectedKindOfPart(const CVxString& part, const CVxString& text)
{
    // Equal sizes can only mean the whole text, so a shorter part is either empty or a copy. For
    // "a,,b", of size 4, the middle part of size 0 is staticEmpty and "a" is a new block.
    if (part.size() != text.size())
        return part.isEmpty() ? Result::StaticEmpty : Result::NewBlock;
    // Reached only when the part is as long as the text: the single part of a null text is null
    // itself.
    if (text.isNull())
        return Result::StaticNull;
    return text.isEmpty() ? Result::StaticEmpty : Result::Shares;
}

TEST(CVxStringSplit, PartsAndTheirBlocks)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(describe(c));
        const CVxString text = nullableString(c.text);
        const CVxString sep = makeString(c.sep);
        // Both overloads must give the same parts, so their results go through the same checks.
        // The one for a single CVxChar can only join in when the separator is one unit long, which
        // leaves "" and "::" to the string form.
        std::vector<CVxStringList> lists { text.split(sep, c.behavior, c.cs) };
        if (sep.size() == 1)
            lists.push_back(text.split(sep.at(0), c.behavior, c.cs));
        for (CVxStringList& parts : lists) {
            // ASSERT and not EXPECT, because the loop below indexes both lists with the same i and
            // would read past the shorter one.
            ASSERT_EQ(parts.size(), c.parts.size());
            for (std::size_t i = 0; i < parts.size(); ++i) {
                EXPECT_EQ(textOf(parts[i]), c.parts[i]) << i;
                EXPECT_EQ(resultKind(parts[i], text), expectedKindOfPart(parts[i], text)) << i;
            }
        }
    }
}

TEST(CVxStringSplit, RefsAreSlicesOfTheString)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(describe(c));
        // Must live as long as the lists below, whose elements hold its address.
        const CVxString text = nullableString(c.text);
        const CVxString sep = makeString(c.sep);
        std::vector<std::vector<CVxStringRef>> lists { text.splitRef(sep, c.behavior, c.cs) };
        if (sep.size() == 1)
            lists.push_back(text.splitRef(sep.at(0), c.behavior, c.cs));
        for (const std::vector<CVxStringRef>& parts : lists) {
            ASSERT_EQ(parts.size(), c.parts.size());
            for (std::size_t i = 0; i < parts.size(); ++i) {
                // Holds for empty parts and for the part of a null text as well: splitRef never
                // gives a slice without a string.
                EXPECT_EQ(parts[i].string(), &text) << i;
                EXPECT_EQ(textOf(parts[i].toString()), c.parts[i]) << i;
            }
        }
    }
}

TEST(CVxStringSplit, ASliceSplitsOnlyItsOwnUnits)
{
    const CVxString text = makeString(u",a,b,,c--d");
    // Covers positions 1 to 5. The comma at 0 lies outside, so it can't produce a leading part.
    const CVxStringRef slice(&text, 1, 5); // a,b,,
    const std::vector<CVxStringRef> parts = slice.split(CVxChar(','), CVxString::DropEmpty);
    ASSERT_EQ(parts.size(), 2u);
    // Positions count in the whole text: "a" is at 1 and "b" at 3.
    expectSlice(parts[0], &text, 1, 1);
    expectSlice(parts[1], &text, 3, 1);

    // A separator that starts inside the slice but ends beyond it is not one.
    const CVxStringRef upToDash(&text, 6, 2); // c-
    // The text has "--" at positions 7 and 8, but the slice ends after 7. A search that looked on
    // into the text would find it and cut the slice to "c".
    const std::vector<CVxStringRef> whole = upToDash.split(makeString(u"--"));
    ASSERT_EQ(whole.size(), 1u);
    expectSlice(whole[0], &text, 6, 2);
    const std::vector<CVxStringRef> byString = slice.split(makeString(u","), CVxString::KeepEmpty);
    // "a", "b" and two empty parts: one between the last two commas, one after the final comma.
    ASSERT_EQ(byString.size(), 4u);
    expectSlice(byString[1], &text, 3, 1);
    expectSlice(byString[2], &text, 0, 0); // an empty part, as CVxStringRef::mid makes it
}

// Fields are numbered from 0, or from -1 backwards from the end. A result that covers no field is
// null, but a field that exists and is empty is not.
TEST(CVxStringSection, FieldsAndFlags)
{
    const CVxString abcd = makeString(u"a,b,c,d");
    const CVxString gap = makeString(u"a,,b");
    const CVxString colons = makeString(u"a::b::c");
    const CVxString mixed = makeString(u"aXbxc");
    const CVxString comma = makeString(u",");
    // Asks for the separator on both sides; it is added only where the text has one, so field 0
    // gets none in front and the last field none behind.
    const int edges = CVxString::SectionLeadingSep | CVxString::SectionTrailingSep;
    struct Case {
        const char* name;
        CVxString result;
        std::u16string text;
        // Checked on its own, because textOf gives the same empty text for a null and for an empty
        // string.
        bool isNull;
    };
    // With four fields, -2 means field 2, so "-2 to the end" is "c,d". An end of -5 falls before
    // field 0 and gives null, while a start of -9 is merely raised to 0. With SectionDropEmpty the
    // empty field of "a,,b" isn't counted, so "b" is field 1 and "a" is field -2; the separators
    // between chosen fields stay, hence "a,,b" for 0 to 1.
    const Case cases[] = {
        { "1 to 2", abcd.section(comma, 1, 2), u"b,c", false },
        { "-1 to -1", abcd.section(CVxChar(','), -1, -1), u"d", false },
        { "-2 to the end", abcd.section(CVxChar(','), -2), u"c,d", false },
        { "0 to 0", abcd.section(comma, 0, 0), u"a", false },
        { "1 to 1 with both separators", abcd.section(comma, 1, 1, edges), u",b,", false },
        { "0 to 0 with both separators", abcd.section(comma, 0, 0, edges), u"a,", false },
        { "3 to 9 with both separators", abcd.section(comma, 3, 9, edges), u",d", false },
        { "5 to 6", abcd.section(comma, 5, 6), u"", true },
        { "2 to 1", abcd.section(comma, 2, 1), u"", true },
        { "0 to -5", abcd.section(comma, 0, -5), u"", true },
        { "-9 to 0", abcd.section(comma, -9, 0), u"a", false },
        { "drop empty 0 to 1", gap.section(comma, 0, 1, CVxString::SectionDropEmpty), u"a,,b", false },
        { "drop empty 1 to 1", gap.section(comma, 1, 1, CVxString::SectionDropEmpty), u"b", false },
        { "drop empty -1 to -1", gap.section(comma, -1, -1, CVxString::SectionDropEmpty), u"b", false },
        { "drop empty -2 to -2", gap.section(comma, -2, -2, CVxString::SectionDropEmpty), u"a", false },
        { "keep empty -2 to -2", gap.section(comma, -2, -2), u"", false },
        { "a long separator", colons.section(makeString(u"::"), 1, -1), u"b::c", false },
        { "a long leading separator", colons.section(makeString(u"::"), 1, 1, edges), u"::b::", false },
        { "case of the separator", mixed.section(CVxChar('x'), 1, 1), u"c", false },
        { "ignoring its case", mixed.section(CVxChar('x'), 1, 1, CVxString::SectionSepIgnoreCase), u"b", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(c.result), c.text);
        EXPECT_EQ(c.result.isNull(), c.isNull);
    }
}

// White space

TEST(CVxStringTrimmed, RemovesOnlyTheLibrarysWhiteSpaceAtTheEnds)
{
    // The literal is split before "a b" because a hex escape takes every hex digit that follows:
    // "\x3000a" would be read as one escape.
    const CVxString source = makeString(u"\t\n\v\f\r \x0085\x00a0\x1680\x180e\x2000\x2006\x2008\x2009\x200a"
                                        u"\x2028\x2029\x205f\x3000"
                                        u"a b\x3000\t");
    // Space-like units that trimmed leaves alone. They lie between or near units that it removes,
    // such as 0x2000 and 0x2006, so a check for the whole range from 0x2000 to 0x200a would fail
    // here.
    const CVxString notWhite = makeString(u"\x2001\x2005\x2007\x202f"
                                          u"a"
                                          u"\x2001");
    const CVxString padded = makeString(u"  a b ");
    const CVxString clean = makeString(u"a b");
    const CVxString white = makeString(u"\t\x3000");
    // The space between "a" and "b" stays, as only the ends are trimmed.
    expectSlices(source, { { "every white unit", source.trimmed(), u"a b", Result::NewBlock } });
    expectSlices(notWhite, { { "look-alikes", notWhite.trimmed(), textOf(notWhite), Result::Shares } });
    expectSlices(padded, { { "padded", padded.trimmed(), u"a b", Result::NewBlock } });
    expectSlices(clean, { { "nothing to trim", clean.trimmed(), u"a b", Result::Shares } });
    // Nothing is left, so no block is allocated; a null source stays null, as the next check
    // shows.
    expectSlices(white, { { "only white", white.trimmed(), u"", Result::StaticEmpty } });
    EXPECT_TRUE(CVxString().trimmed().isNull());
    // White space on one end only, so each end has to be found without help from the other.
    EXPECT_EQ(textOf(makeString(u"  a").trimmed()), u"a");
    EXPECT_EQ(textOf(makeString(u"a  ").trimmed()), u"a");
}

TEST(CVxStringTrimmed, SliceTrimmedStaysInTheString)
{
    const CVxString text = makeString(u"x  ab  y");
    // The slice is the two spaces, "ab" and two spaces, positions 1 to 6. "ab" starts at 3, and
    // "x" and "y" are never looked at.
    expectSlice(CVxStringRef(&text, 1, 6).trimmed(), &text, 3, 2);
    expectSlice(CVxStringRef(&text, 3, 2).trimmed(), &text, 3, 2);
    // Only white space gives a slice of no string, but a slice that was empty before, as in the
    // next line, comes back with its position kept.
    expectSlice(CVxStringRef(&text, 1, 2).trimmed(), nullptr, 0, 0);
    expectSlice(CVxStringRef(&text, 1, 0).trimmed(), &text, 1, 0);
}

TEST(CVxStringSimplified, OneSpaceBetweenWords)
{
    struct Case {
        const char16_t* text;
        std::u16string simplified;
        Result kind;
    };
    // The block is shared only when the text already has the wanted form. A single tab counts as a
    // change, because it becomes a space. A text of white space only gives an empty heap block,
    // where trimmed gives staticEmpty; 0x2001 is no white space here either.
    const Case cases[] = {
        { u"  a\t\nb ", u"a b", Result::NewBlock },
        { u"a b", u"a b", Result::Shares },
        { u"ab", u"ab", Result::Shares },
        { u"a\tb", u"a b", Result::NewBlock },
        { u"a\x3000"
          u"b c",
            u"a b c", Result::NewBlock },
        { u" a", u"a", Result::NewBlock },
        { u"a ", u"a", Result::NewBlock },
        { u"a\x2001 b", u"a\x2001 b", Result::Shares },
        { u"  \t ", u"", Result::NewBlock },
        { u"", u"", Result::StaticEmpty },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
        const CVxString source = makeString(c.text);
        CVxString result = source.simplified();
        EXPECT_EQ(textOf(result), c.simplified);
        EXPECT_EQ(resultKind(result, source), c.kind);
        // The text can end up shorter than the source, so the terminator must stand at the new
        // end.
        EXPECT_EQ(result.utf16()[result.size()], 0);
        // A temporary selects the && form, while source still holds the same block.
        EXPECT_EQ(textOf(CVxString(source).simplified()), c.simplified) << "from a shared temporary";
    }
    // A null string stays null, unlike the empty one in the table, which gives staticEmpty.
    EXPECT_TRUE(CVxString().simplified().isNull());
}

// Case

TEST(CVxStringCase, OnlyTheAsciiLettersChange)
{
    struct Case {
        const char16_t* text;
        std::u16string lower;
        std::u16string upper;
    };
    // The units just outside the letter ranges, @ [ ` and {, must stay, and so must letters beyond
    // ASCII. An unpaired surrogate must neither change nor keep the letter after it from being
    // mapped.
    const Case cases[] = {
        { u"\x00c4"
          u"B",
            u"\x00c4"
            u"b",
            u"\x00c4"
            u"B" },
        { u"\xd800"
          u"A",
            u"\xd800"
            u"a",
            u"\xd800"
            u"A" },
        { u"@AZ[`az{", u"@az[`az{", u"@AZ[`AZ{" },
        { u"\x00e4\x0430\xff21\xff41", u"\x00e4\x0430\xff21\xff41", u"\x00e4\x0430\xff21\xff41" },
        { u"Mixed Case 123", u"mixed case 123", u"MIXED CASE 123" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
        const CVxString source = makeString(c.text);
        EXPECT_EQ(textOf(source.toLower()), c.lower);
        EXPECT_EQ(textOf(source.toUpper()), c.upper);
        // The result has its own units, so the source must read as before.
        EXPECT_EQ(textOf(source), std::u16string(c.text));
    }
}

TEST(CVxStringCase, EveryPositionOfALongText)
{
    // Letters at each place of the 8-unit blocks and of the tail, between units that must stay.
    for (int size : { 7, 8, 9, 16, 17, 31 }) {
        for (int at = 0; at < size; ++at) {
            // '@' comes directly before 'A', so a lower bound that is one too low would change the
            // filler as well.
            std::u16string text(std::size_t(size), u'@');
            text[std::size_t(at)] = u'Q';
            std::u16string lower = text;
            lower[std::size_t(at)] = u'q';
            const CVxString source = makeString(text.c_str());
            CVxString mapped = source.toLower();
            ASSERT_EQ(textOf(mapped), lower) << size << " " << at;
            ASSERT_EQ(textOf(makeString(lower.c_str()).toUpper()), text) << size << " " << at;
            // There is no lower-case letter to map here, so the text has to come back as it is.
            ASSERT_EQ(textOf(source.toUpper()), text);
        }
    }
}

TEST(CVxStringCase, WithoutLettersToMapTheBlockIsShared)
{
    // Neither digits, the space nor 0x00c4 have a mapping here, so no copy is worth making in
    // either direction.
    const CVxString digits = makeString(u"123 \x00c4");
    CVxString lowered = digits.toLower();
    CVxString raised = digits.toUpper();
    EXPECT_TRUE(lowered.isSharedWith(digits));
    EXPECT_TRUE(raised.isSharedWith(digits));
}

TEST(CVxStringCase, AsciiToUpperOfCodePoints)
{
    struct Case {
        unsigned int codePoint;
        unsigned int upper;
    };
    // 0x10061 and 0x110061 end in 0x0061, which is 'a': code that cut the value to 16 bits would
    // map them to 'A'. The last two values lie beyond the Unicode range and must pass through
    // unchanged.
    const Case cases[] = {
        { 'a', 'A' },
        { 'z', 'Z' },
        { 'A', 'A' },
        { '`', '`' },
        { '{', '{' },
        { 0xe4, 0xe4 },
        { 0x10061, 0x10061 },
        { 0x110061, 0x110061 },
        { 0xffffffffu, 0xffffffffu },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxAsciiToUpper(c.codePoint), c.upper) << std::hex << c.codePoint;
}

// The && forms

TEST(CVxStringTemporary, APrivateBlockIsReusedAndASharedOneLeftAlone)
{
    struct Case {
        const char* name;
        // Lambdas without captures turn into this pointer type. Inside them s is a name and so an
        // lvalue; without the inner std::move the && form would not be chosen.
        CVxString (*operation)(CVxString&&);
        const char16_t* text;
        std::u16string result;
    };
    const Case cases[] = {
        { "trimmed", [](CVxString&& s) { return std::move(s).trimmed(); }, u"  ab ", u"ab" },
        { "trimmed, all white", [](CVxString&& s) { return std::move(s).trimmed(); }, u" \t ", u"" },
        { "trimmed, nothing to do", [](CVxString&& s) { return std::move(s).trimmed(); }, u"ab", u"ab" },
        { "simplified", [](CVxString&& s) { return std::move(s).simplified(); }, u" one \t two  three ",
            u"one two three" },
        { "toUpper", [](CVxString&& s) { return std::move(s).toUpper(); }, u"Word", u"WORD" },
        { "toLower", [](CVxString&& s) { return std::move(s).toLower(); }, u"Word", u"word" },
        { "toLower, nothing to do", [](CVxString&& s) { return std::move(s).toLower(); }, u"word", u"word" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxString own = makeString(c.text);
        // Taken before the call, because afterwards own no longer holds the block.
        CVxString::Data* block = own.data_ptr();
        CVxString result = c.operation(std::move(own));
        // The same block even for "all white", where the const form returns staticEmpty.
        EXPECT_EQ(result.data_ptr(), block);
        EXPECT_EQ(textOf(result), c.result);
        EXPECT_EQ(result.utf16()[result.size()], 0);
        // Reading own after the move is intended: its block went to the result, and it must be
        // left null.
        EXPECT_TRUE(own.isNull());

        // The temporary copy shares its block with shared. Writing in place would change the text
        // of shared, so the operation has to copy first.
        const CVxString shared = makeString(c.text);
        EXPECT_EQ(textOf(c.operation(CVxString(shared))), c.result);
        EXPECT_EQ(textOf(shared), std::u16string(c.text));
    }
}

// Raw data

TEST(CVxStringSliceRawData, NothingWritesTheCallersUnits)
{
    // Exactly seven units with no terminator, so nothing may read or write behind the last one.
    char16_t units[] = { u' ', u'A', u'b', u' ', u' ', u'c', u' ' };
    const std::u16string original(units, 7);
    // Each call makes a new raw string over the same units. The results are temporaries, so the &&
    // forms run, and these must not take a raw block for one they may write.
    const auto raw = [&] { return CVxString::fromRawData(unitsOf(units), 7); };
    EXPECT_EQ(textOf(raw().trimmed()), u"Ab  c");
    EXPECT_EQ(textOf(raw().simplified()), u"Ab c");
    EXPECT_EQ(textOf(raw().toLower()), u" ab  c ");
    EXPECT_EQ(textOf(raw().toUpper()), u" AB  C ");
    EXPECT_EQ(textOf(raw().mid(1, 2)), u"Ab");
    CVxString whole = raw();
    // Taking the whole text shares the block for a raw string too, as it needs no write.
    EXPECT_TRUE(whole.mid(0).isSharedWith(whole));
    EXPECT_EQ(std::u16string(units, 7), original);
}

} // namespace
