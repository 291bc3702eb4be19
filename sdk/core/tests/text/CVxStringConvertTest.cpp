/*
 * Converts text between CVxString and UTF-8, Latin-1, UTF-16, UCS-4, wide, QString and local 8-bit
 * forms and compares the results. Many tests walk a table of inputs and expected outputs, with
 * units() and stringOf() to build odd text and bytesText() and kindOf() to read byte arrays back.
 * Besides the text they check which block a string ends up with (static null, static empty or
 * heap), because null and empty input are treated differently from one entry point to the next.
 * Where a block may be reused, other holders and raw units must stay unchanged. Local 8-bit
 * results depend on a thread locale set before the conversion.
 */
#include "CVxString.h"
#include "CVxStringRef.h"

#include "VxScopedThreadLocale.h"
#include "VxTestText.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The length comes from size(), so zero bytes inside the array take part in a comparison. A null
// and an empty array both give "" here; kindOf() tells them apart.
std::string bytesText(const CVxByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Null, empty and non-empty byte arrays are three different results.
enum class Bytes { Null, Empty, Text };

Bytes kindOf(const CVxByteArray& bytes)
{
    // Null is tested first, because the emptiness check alone could not separate it from an array
    // that merely has no bytes.
    if (bytes.isNull())
        return Bytes::Null;
    return bytes.isEmpty() ? Bytes::Empty : Bytes::Text;
}

std::u16string units(std::initializer_list<char16_t> list)
{
    return std::u16string(list);
}

// The size is passed along so that zero units inside the text survive; a terminated pointer would
// end at the first one.
CVxString stringOf(const std::u16string& text)
{
    return CVxString(unitsOf(text.c_str()), int(text.size()));
}

// Construction and assignment from encoded text

TEST(CVxStringFromText, ConstructorsPickNullEmptyOrText)
{
    const char latin1[] = "caf\xe9";
    struct Case {
        const char* what;
        CVxString string;
        BlockKind kind;
        std::u16string text;
    };
    // A null pointer gives the static null block, yet a null byte array gives an empty heap block.
    // Empty input lands on the heap from UTF-8 but on the static empty block from Latin-1. The
    // five bytes 61 c3 a9 00 7a end at the zero byte and give two units, 'a' and U+00E9.
    const Case cases[] = {
        { "null UTF-8", CVxString(static_cast<const char*>(nullptr)), BlockKind::StaticNull, u"" },
        { "empty UTF-8", CVxString(""), BlockKind::Heap, u"" },
        { "UTF-8", CVxString("caf\xc3\xa9 \xe2\x82\xac"), BlockKind::Heap, u"caf\u00e9 \u20ac" },
        { "null byte array", CVxString(CVxByteArray()), BlockKind::Heap, u"" },
        { "byte array with a zero", CVxString(CVxByteArray("a\xc3\xa9\0z", 5)), BlockKind::Heap, u"a\u00e9" },
        { "null Latin-1", CVxString(CVxLatin1String()), BlockKind::StaticNull, u"" },
        { "empty Latin-1", CVxString(CVxLatin1String("")), BlockKind::StaticEmpty, u"" },
        { "Latin-1", CVxString(CVxLatin1String(latin1)), BlockKind::Heap, u"caf\u00e9" },
    };
    for (const Case& c : cases) {
        CVxString s = c.string;
        EXPECT_EQ(blockKind(s), c.kind) << c.what;
        EXPECT_EQ(textOf(s), c.text) << c.what;
        // The unit at index size() must be a zero terminator, for the static blocks as well as for
        // heap ones.
        EXPECT_EQ(s.unicode()[s.size()], CVxChar()) << c.what;
    }
}

TEST(CVxStringFromText, AssignmentFromUtf8GivesNullForNullInput)
{
    // Starting from text shows that the null assigned below replaces earlier contents.
    CVxString s = makeString(u"old");
    s = "new \xc3\xa9";
    EXPECT_EQ(textOf(s), u"new \u00e9");
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.isNull());

    // Three bytes go in, but decoding ends at the zero byte, so 'y' is dropped.
    s = CVxByteArray("x\0y", 3);
    EXPECT_EQ(textOf(s), u"x");
    s = CVxByteArray();
    EXPECT_TRUE(s.isNull()); // unlike the constructor, which never gives null
}

TEST(CVxStringFromText, Latin1AssignmentWritesInPlaceOnlyIntoAPrivateBlockWithRoom)
{
    CVxString s = makeString(u"0123456789");
    // The address is kept to tell writing in place from moving to another block: three units fit
    // where ten were.
    const CVxChar* block = s.unicode();
    s = CVxLatin1String("\xe9t\xe9");
    EXPECT_EQ(s.unicode(), block);
    EXPECT_EQ(textOf(s), u"\u00e9t\u00e9");
    // Index 3 held '3' before, so this shows that the shorter text got a terminator of its own.
    EXPECT_EQ(s.unicode()[3], CVxChar());

    // With a second holder the block is no longer private. "shared" is six units and would fit,
    // but writing it in place would change copy.
    const CVxString copy = s;
    s = CVxLatin1String("shared");
    EXPECT_EQ(textOf(copy), u"\u00e9t\u00e9");
    EXPECT_EQ(textOf(s), u"shared");

    s = CVxLatin1String("longer than the ten units");
    EXPECT_EQ(textOf(s), u"longer than the ten units");

    // The string only refers to these nine units. "abc" would fit over them, so the array is
    // compared afterwards to show that it was not written.
    static const char16_t rawUnits[] = u"raw units";
    s = CVxString::fromRawData(unitsOf(rawUnits), 9);
    s = CVxLatin1String("abc");
    EXPECT_EQ(std::u16string(rawUnits), u"raw units");
    EXPECT_EQ(textOf(s), u"abc");
}

// A bare header taken over as a block is private and not raw, yet has no room even for a
// terminator: converting into it in place would write past its end.
TEST(CVxStringFromText, BlockWithoutRoomIsNeverWrittenInPlace)
{
    // Each call allocates a new header, which the returned string takes over.
    const auto bareHeader = [] {
        SVxArrayData* block = SVxArrayData::allocate(2, 8, 0, SVxArrayData::AllocHeaderOnly);
        return CVxString(SVxStringDataPtr { static_cast<CVxString::Data*>(block) });
    };
    CVxString assigned = bareHeader();
    // Even empty text needs a terminator, so the expected result is the static empty block and not
    // the bare header.
    assigned = CVxLatin1String("");
    EXPECT_EQ(blockKind(assigned), BlockKind::StaticEmpty);

    CVxString narrowed = bareHeader();
    // The rvalue form may narrow inside its own block; here it has to give an empty array, not a
    // null one, without doing so.
    EXPECT_EQ(kindOf(std::move(narrowed).toLatin1()), Bytes::Empty);
}

// Conversions from other encodings

TEST(CVxStringFromUtf8, RepairsIllFormedInput)
{
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    // In c3 28 the second byte is no continuation, so c3 becomes U+FFFD and '(' is kept. The
    // overlong c0 80 and the cut-off e2 82 give one U+FFFD for each byte. A byte order mark is
    // dropped only at the start. The letter A is written \x41 because a plain A after \xbf would
    // be read as another hex digit.
    const Case cases[] = {
        { "\xc3\x28", u"\ufffd(" },
        { "\xf0\x9f\x98\x80", units({ 0xd83d, 0xde00 }) },
        { "\xef\xbb\xbf\x41", u"A" },
        { "\x41\xef\xbb\xbf", u"A\ufeff" },
        { "\xc0\x80", u"\ufffd\ufffd" },
        { "\xe2\x82", u"\ufffd\ufffd" },
        { std::string("a\0b", 3), std::u16string(u"a\0b", 3) },
    };
    for (const Case& c : cases) {
        CVxString s = CVxString::fromUtf8(c.bytes.data(), int(c.bytes.size()));
        EXPECT_EQ(textOf(s), c.text) << testing::PrintToString(c.bytes);
    }
}

TEST(CVxStringFromUtf8, NullEmptyAndSizes)
{
    // The null pointer decides, whatever size comes with it.
    CVxString null = CVxString::fromUtf8(nullptr, 3);
    EXPECT_EQ(blockKind(null), BlockKind::StaticNull);
    // No bytes are wanted from "abc"; the result is empty but not null, on a heap block where
    // fromLatin1 gives the static one.
    CVxString empty = CVxString::fromUtf8("abc", 0);
    EXPECT_EQ(blockKind(empty), BlockKind::Heap);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(textOf(CVxString::fromUtf8("ab\xc3\xa9")), u"ab\u00e9");
    // Any negative size counts up to the zero byte; none reaches the decoder as a length.
    EXPECT_EQ(textOf(CVxString::fromUtf8("abc", -7)), u"abc");
    EXPECT_EQ(textOf(CVxString::fromStdString("\xe2\x82\xac")), u"\u20ac");

    EXPECT_TRUE(CVxString::fromUtf8(CVxByteArray()).isNull());
    CVxString fromEmptyArray = CVxString::fromUtf8(CVxByteArray(""));
    EXPECT_FALSE(fromEmptyArray.isNull());
    // The byte array form ends at a zero byte even though the array knows its size; the pointer
    // form with a size keeps such bytes.
    EXPECT_EQ(textOf(CVxString::fromUtf8(CVxByteArray("ab\0c", 4))), u"ab");
}

TEST(CVxStringFromLatin1, WidensEveryByteWithinTheSize)
{
    CVxString null = CVxString::fromLatin1(nullptr, 4);
    EXPECT_EQ(blockKind(null), BlockKind::StaticNull);
    CVxString empty = CVxString::fromLatin1("abc", 0);
    EXPECT_EQ(blockKind(empty), BlockKind::StaticEmpty);
    CVxString zeroFirst = CVxString::fromLatin1("");
    EXPECT_EQ(blockKind(zeroFirst), BlockKind::StaticEmpty);
    // A size of 3 keeps the zero byte as a unit, while the negative size on the next line counts
    // up to it and leaves one unit.
    EXPECT_EQ(textOf(CVxString::fromLatin1("a\0b", 3)), std::u16string(u"a\0b", 3));
    EXPECT_EQ(textOf(CVxString::fromLatin1("a\0b", -5)), u"a");

    // Long enough for whole blocks of 16 and a tail, with bytes at and above 0x80.
    std::string bytes;
    std::u16string text;
    for (int b = 0x70; b < 0x100; b += 3) {
        bytes += char(b);
        // The unit is made from the int, not from the char: where char is signed, 0x80 would widen
        // to 0xff80.
        text += char16_t(b);
    }
    EXPECT_EQ(textOf(CVxString::fromLatin1(bytes.data(), int(bytes.size()))), text);

    EXPECT_TRUE(CVxString::fromLatin1(CVxByteArray()).isNull());
    EXPECT_EQ(textOf(CVxString::fromLatin1(CVxByteArray("\xe9\0x", 3))), u"\u00e9");
}

TEST(CVxStringFromUtf16, FirstUnitDecidesTheByteOrder)
{
    struct Case {
        std::u16string input;
        std::u16string text;
    };
    // A leading 0xfffe means swapped units: the mark is dropped, 0x4100 becomes 0x0041 and 0x0301
    // becomes 0x0103. A leading 0xfeff is dropped without swapping, a later one is kept as text,
    // and a lone surrogate passes through unchanged.
    const Case cases[] = {
        { units({ 0xfffe, 0x4100, 0x0301 }), units({ 0x0041, 0x0103 }) },
        { units({ 0xfeff, 0x0041 }), u"A" },
        { units({ 0x0041, 0xfeff }), units({ 0x0041, 0xfeff }) },
        { units({ 0xdc00, 0x0041 }), units({ 0xdc00, 0x0041 }) },
    };
    for (const Case& c : cases) {
        const int size = int(c.input.size());
        EXPECT_EQ(textOf(CVxString::fromUtf16(c.input.data(), size)), c.text);
        const auto* shorts = reinterpret_cast<const unsigned short*>(c.input.data());
        EXPECT_EQ(textOf(CVxString::fromUtf16(shorts, size)), c.text);
        EXPECT_EQ(textOf(CVxString::fromStdU16String(c.input)), c.text);
    }
    EXPECT_TRUE(CVxString::fromUtf16(static_cast<const char16_t*>(nullptr), 2).isNull());
    // Without a size the text runs up to the first zero unit.
    EXPECT_EQ(textOf(CVxString::fromUtf16(u"ab\0c")), u"ab");
}

TEST(CVxStringFromUcs4, DetectsByteOrderAndMakesSurrogatePairs)
{
    EXPECT_EQ(textOf(CVxString::fromUcs4(U"a\U0001F600")), units({ 'a', 0xd83d, 0xde00 }));
    EXPECT_EQ(textOf(CVxString::fromUcs4(U"\uFEFFb", 2)), u"b");
    // These are U+FEFF and U+0041 with their four bytes reversed; the first value makes the
    // decoder swap the second.
    const char32_t swapped[] = { 0xfffe0000, 0x41000000 };
    EXPECT_EQ(textOf(CVxString::fromUcs4(swapped, 2)), u"A");
    const unsigned int plain[] = { 0x20ac, 0 };
    EXPECT_EQ(textOf(CVxString::fromUcs4(plain)), u"\u20ac");
    EXPECT_TRUE(CVxString::fromUcs4(static_cast<const char32_t*>(nullptr), 1).isNull());
    // U+10000 is the lowest code point that needs a pair, so both halves have their smallest
    // values, d800 and dc00.
    EXPECT_EQ(textOf(CVxString::fromStdU32String(U"x\U00010000")), units({ 'x', 0xd800, 0xdc00 }));
}

// wchar_t is 32-bit here: the wide forms carry code points, not UTF-16 units.
TEST(CVxStringWide, WideFormsAreUcs4)
{
    const std::wstring wide = L"\u00e9\U0001F600";
    CVxString s = CVxString::fromStdWString(wide);
    EXPECT_EQ(textOf(s), units({ 0xe9, 0xd83d, 0xde00 }));
    EXPECT_EQ(textOf(CVxString::fromWCharArray(wide.c_str())), textOf(s));
    EXPECT_EQ(s.toStdWString(), wide);

    // The filler shows which elements were written. The string has three units but two code
    // points, so the returned count is 2.
    wchar_t out[4] = { L'#', L'#', L'#', L'#' };
    EXPECT_EQ(s.toWCharArray(out), 2);
    EXPECT_EQ(out[0], L'\u00e9');
    EXPECT_EQ(out[1], L'\U0001F600');
    EXPECT_EQ(out[2], L'#'); // no terminator
}

TEST(CVxStringFromQString, EmptyGivesNullAndUnitsCopyUnchanged)
{
    EXPECT_TRUE(CVxString::fromQString(QString()).isNull());
    EXPECT_TRUE(CVxString::fromQString(QString("")).isNull());
    // A zero unit, a reversed surrogate pair and 0xffff would not survive a detour through a
    // validating decoder.
    const std::u16string odd = units({ 'a', 0, 0xdc00, 0xd800, 0xffff });
    const QString q(reinterpret_cast<const QChar*>(odd.data()), int(odd.size()));
    const CVxString s = CVxString::fromQString(q);
    EXPECT_EQ(textOf(s), odd);
    EXPECT_EQ(s.toQString(), q);
    // Different addresses show that the units were copied and not borrowed from the QString.
    EXPECT_NE(static_cast<const void*>(s.unicode()), static_cast<const void*>(q.constData()));
}

// Conversions to other encodings

TEST(CVxStringToLatin1, UnitsAboveLatin1BecomeQuestionMarks)
{
    EXPECT_EQ(bytesText(makeString(u"a\u00e9\u20ac").toLatin1()), "a\xe9?");
    // Whole blocks of 16 and a tail, with the units around the 0xFF boundary in both.
    std::u16string text;
    std::string latin1;
    // Eight values, five times each, make 40 units: two blocks of 16 and a tail of 8. The text
    // starts with zero units, which stringOf() keeps.
    for (char16_t unit : { 0x00, 0x7f, 0x80, 0xff, 0x100, 0x1ff, 0xd800, 0xffff }) {
        for (int i = 0; i < 5; ++i) {
            text += unit;
            latin1 += unit > 0xff ? '?' : char(unit);
        }
    }
    EXPECT_EQ(bytesText(stringOf(text).toLatin1()), latin1);

    EXPECT_EQ(kindOf(CVxString().toLatin1()), Bytes::Null);
    EXPECT_EQ(kindOf(makeString(u"").toLatin1()), Bytes::Empty);
}

TEST(CVxStringToLatin1, TemporaryHandsItsOwnBlockToTheBytes)
{
    std::u16string text(40, u'x');
    // One unit to replace at the front and one byte above 0x7f at the back check both ends of the
    // narrowing.
    text[0] = 0x20ac;
    text[39] = 0xe9;
    CVxString s = stringOf(text);
    // Block and capacity are read before the move, since the string gives the block up in the
    // conversion and is null afterwards.
    const SVxArrayData* block = s.data_ptr();
    const unsigned capacity = block->capacity;

    const CVxByteArray bytes = std::move(s).toLatin1();
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(bytes.data_ptr(), block);
    // Capacity counts elements: the room of one two-byte unit holds two one-byte characters.
    EXPECT_EQ(bytes.data_ptr()->capacity, 2 * capacity);
    EXPECT_EQ(bytesText(bytes), "?" + std::string(38, 'x') + "\xe9");
    EXPECT_EQ(bytes.constData()[40], '\0');
}

TEST(CVxStringToLatin1, TemporaryThatCannotGiveItsBlockAwayIsCopied)
{
    CVxString shared = makeString(u"shared\u00e9");
    // Two strings hold the block now, so the move must not narrow it in place; shared still reads
    // it as UTF-16.
    CVxString copy = shared;
    EXPECT_EQ(bytesText(std::move(copy).toLatin1()), "shared\xe9");
    EXPECT_EQ(textOf(shared), u"shared\u00e9");

    static const char16_t rawUnits[] = u"raw\u20ac";
    // These units belong to the caller, so the block cannot be handed to the bytes.
    CVxString raw = CVxString::fromRawData(unitsOf(rawUnits), 4);
    EXPECT_EQ(bytesText(std::move(raw).toLatin1()), "raw?");
    EXPECT_EQ(std::u16string(rawUnits), u"raw\u20ac");

    EXPECT_EQ(kindOf(CVxString().toLatin1()), Bytes::Null);
    CVxString empty = makeString(u"");
    EXPECT_EQ(kindOf(std::move(empty).toLatin1()), Bytes::Empty);
}

TEST(CVxStringToUtf8, EncodesPairsAndReplacesLoneSurrogates)
{
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    // A lone surrogate becomes '?', not U+FFFD as in toUcs4. After an unpaired d83d the 'A' is
    // still encoded by itself, and a reversed pair counts as two lone halves.
    const Case cases[] = {
        { u"a\u00e9\u20ac", "a\xc3\xa9\xe2\x82\xac" },
        { units({ 0xd83d, 0xde00 }), "\xf0\x9f\x98\x80" },
        { units({ 0xd83d }), "?" },
        { units({ 0xd83d, 'A' }), "?A" },
        { units({ 0xde00, 0xd83d }), "??" },
    };
    for (const Case& c : cases) {
        const CVxString s = stringOf(c.text);
        EXPECT_EQ(bytesText(s.toUtf8()), c.bytes);
        // A temporary has to give the same bytes as a named string.
        EXPECT_EQ(bytesText(CVxString(s).toUtf8()), c.bytes);
    }
    EXPECT_EQ(kindOf(CVxString().toUtf8()), Bytes::Null);
    EXPECT_EQ(kindOf(makeString(u"").toUtf8()), Bytes::Empty);
}

TEST(CVxStringToUcs4, CombinesPairsAndReplacesLoneSurrogates)
{
    struct Case {
        std::u16string text;
        std::u32string codePoints;
    };
    // Seven digits put the high surrogate at index 7 and the low one at index 8, on either side of
    // the first step of eight. U+FFFE in the last case is no surrogate and passes unchanged.
    const Case cases[] = {
        { units({ 0xdc00 }), U"\ufffd" },
        { units({ 0xd83d, 0xde00 }), U"\U0001F600" },
        { units({ 'a', 0xd83d }), U"a\ufffd" },
        { units({ 0xd83d, 'b', 0xde00 }), U"\ufffdb\ufffd" },
        // Eight units pass at once when none is a surrogate; a pair across that step still pairs.
        { u"0123456789abcdef", U"0123456789abcdef" },
        { u"0123456\U0001F600789", U"0123456\U0001F600789" },
        { u"01234567\ufffe\U0001F600", U"01234567\ufffe\U0001F600" },
    };
    for (const Case& c : cases) {
        const CVxString s = stringOf(c.text);
        EXPECT_EQ(s.toStdU32String(), c.codePoints);
        EXPECT_EQ(s.toUcs4(), std::vector<unsigned int>(c.codePoints.begin(), c.codePoints.end()));
    }
    EXPECT_TRUE(CVxString().toUcs4().empty());
}

TEST(CVxStringToStd, U16StringKeepsTheUnits)
{
    // The array has no terminator, so the conversion has to go by the size of 3.
    static const char16_t rawUnits[] = { 'r', 0xd800, 'w' };
    EXPECT_EQ(CVxString::fromRawData(unitsOf(rawUnits), 3).toStdU16String(), std::u16string(rawUnits, 3));
    EXPECT_EQ(CVxString().toStdU16String(), u"");
}

TEST(CVxStringToQString, EmptyGivesNullAndUnitsCopyUnchanged)
{
    // Null and empty both turn into a null QString, so the difference between them is lost on the
    // way.
    EXPECT_TRUE(CVxString().toQString().isNull());
    EXPECT_TRUE(makeString(u"").toQString().isNull());
    const std::u16string odd = units({ 0xd800, 0, 'z' });
    const QString q = stringOf(odd).toQString();
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), std::size_t(q.size())), odd);
    EXPECT_EQ(textOf(CVxString::fromQString(q)), odd);
}

// Local 8-bit text, under a locale chosen per test for the calling thread only

class CVxStringLocalUtf8 : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running under some other locale.
    void SetUp() override { ASSERT_TRUE(locale.isValid()); }
    // The fixture is built anew for each test, so the locale is set before SetUp and put back when
    // the test ends.
    VxScopedThreadLocale locale { "C.UTF-8" };
};

TEST_F(CVxStringLocalUtf8, ConvertsBothWays)
{
    const CVxString s = makeString(u"gr\u00fc\u00df \u20ac \U0001F600");
    const std::string bytes = "gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80";
    EXPECT_EQ(bytesText(s.toLocal8Bit()), bytes);
    EXPECT_EQ(bytesText(CVxString(s).toLocal8Bit()), bytes);
    EXPECT_EQ(s.toStdString(), bytes);
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit(bytes.c_str())), textOf(s));
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit(bytes.data(), int(bytes.size()))), textOf(s));
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit(CVxByteArray("a\xc3\xa9\0b", 5))), u"a\u00e9");
}

TEST_F(CVxStringLocalUtf8, NullAndEmpty)
{
    EXPECT_EQ(kindOf(CVxString().toLocal8Bit()), Bytes::Null);
    EXPECT_EQ(kindOf(makeString(u"").toLocal8Bit()), Bytes::Empty);
    EXPECT_EQ(CVxString().toStdString(), "");

    CVxString null = CVxString::fromLocal8Bit(nullptr, 3);
    EXPECT_EQ(blockKind(null), BlockKind::StaticNull);
    EXPECT_TRUE(CVxString::fromLocal8Bit(CVxByteArray()).isNull());
    // All three forms give the static empty block, unlike fromUtf8, where size 0 gives a heap
    // block.
    for (CVxString empty : { CVxString::fromLocal8Bit("abc", 0), CVxString::fromLocal8Bit(""),
             CVxString::fromLocal8Bit(CVxByteArray("")) })
        EXPECT_EQ(blockKind(empty), BlockKind::StaticEmpty);
}

// The platform hands the zero byte of a -1 size back as a 0 unit; one trailing 0 unit is dropped
// whatever the size was.
TEST_F(CVxStringLocalUtf8, OneTrailingZeroUnitIsDropped)
{
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit("ab", -1)), u"ab");
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit("ab\0", 3)), u"ab");
    // Four bytes give four units and one trailing zero goes, which leaves three. In the next case
    // the last unit is 'b', so its inner zero stays.
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit("ab\0\0", 4)), std::u16string(u"ab\0", 3));
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit("a\0b", 3)), std::u16string(u"a\0b", 3));
}

// Beyond the 4096 units and bytes that both directions try first.
TEST_F(CVxStringLocalUtf8, TextLongerThanTheFirstBufferIsConvertedWhole)
{
    std::u16string text;
    std::string bytes;
    // Each round adds three units and six bytes: 9000 units and 18000 bytes in the end, both well
    // over 4096.
    for (int i = 0; i < 3000; ++i) {
        text += u"\u00e9\U0001F600";
        bytes += "\xc3\xa9\xf0\x9f\x98\x80";
    }
    const CVxString s = stringOf(text);
    EXPECT_EQ(bytesText(s.toLocal8Bit()), bytes);
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit(bytes.data(), int(bytes.size()))), text);
}

TEST_F(CVxStringLocalUtf8, RejectedBytesLogAWarningAndGiveNull)
{
    // The capture has to start before the conversion, which writes the warning as it runs.
    testing::internal::CaptureStderr();
    // The byte ff cannot occur in UTF-8. The whole text is given up, including the valid "ok " in
    // front.
    const CVxString s = CVxString::fromLocal8Bit("ok \xff", -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "MultiByteToWideChar: Cannot convert multibyte text\n");
    EXPECT_TRUE(s.isNull());
}

TEST(CVxStringLocalAscii, NonAsciiIsRejectedOrReplaced)
{
    VxScopedThreadLocale locale("C");
    ASSERT_TRUE(locale.isValid());
    EXPECT_EQ(textOf(CVxString::fromLocal8Bit("plain")), u"plain");

    testing::internal::CaptureStderr();
    const CVxString s = CVxString::fromLocal8Bit("caf\xc3\xa9");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "MultiByteToWideChar: Cannot convert multibyte text\n");
    EXPECT_TRUE(s.isNull());

    // toStdString gives the local encoding, fromStdString reads UTF-8: the round trip loses text.
    const CVxString cafe = makeString(u"caf\u00e9");
    // Writing replaces what ASCII lacks by '?', while reading such bytes above failed as a whole.
    EXPECT_EQ(cafe.toStdString(), "caf?");
    EXPECT_EQ(textOf(CVxString::fromStdString(cafe.toStdString())), u"caf?");
}

// Slices

TEST(CVxStringRefConvert, ConvertsTheSliceOnly)
{
    VxScopedThreadLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.isValid());
    const CVxString s = makeString(u"<\u00e9\u20ac>");
    // Position 1 and size 2 leave out both angle brackets, so a conversion of the whole string
    // would show them.
    const CVxStringRef slice(&s, 1, 2);
    EXPECT_EQ(bytesText(slice.toLatin1()), "\xe9?");
    EXPECT_EQ(bytesText(slice.toUtf8()), "\xc3\xa9\xe2\x82\xac");
    EXPECT_EQ(bytesText(slice.toLocal8Bit()), "\xc3\xa9\xe2\x82\xac");

    const CVxString empty = makeString(u"");
    EXPECT_EQ(kindOf(CVxStringRef(&empty, 0, 0).toUtf8()), Bytes::Empty);
}

TEST(CVxStringRefConvert, MissingOrNullStringGivesNullExceptLocal8Bit)
{
    const CVxString null;
    for (const CVxStringRef& slice : { CVxStringRef(), CVxStringRef(&null, 0, 0) }) {
        EXPECT_EQ(kindOf(slice.toLatin1()), Bytes::Null);
        EXPECT_EQ(kindOf(slice.toUtf8()), Bytes::Null);
        // CVxString itself gives a null array from toLocal8Bit when it is null; a slice gives an
        // empty one.
        EXPECT_EQ(kindOf(slice.toLocal8Bit()), Bytes::Empty);
    }
}

} // namespace
