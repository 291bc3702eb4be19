#include "VxTextCodec.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::u16string unitsOf(const CVxString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.constData()), std::size_t(s.size()));
}

// The bytes are copied to a block of exactly their size, so that a read past their end is caught.
std::u16string decodeWhole(const std::string& bytes, bool* invalid = nullptr)
{
    const std::vector<char> exact(bytes.begin(), bytes.end());
    std::vector<unsigned short> out(bytes.size() + 1);
    bool flag = false;
    unsigned short* end = VxUtf8ToUtf16(out.data(), exact.data(), int(exact.size()), &flag);
    if (invalid)
        *invalid = flag;
    return std::u16string(out.begin(), out.begin() + (end - out.data()));
}

struct DecodeCase {
    std::string bytes;
    std::u16string expected;
    bool invalid;
};

// The stateless decoder and the stream decoder without a state must agree on whole texts.
TEST(VxTextCodec, Utf8DecodingOfWholeTexts)
{
    const DecodeCase cases[] = {
        { "\xEF\xBB\xBF"
          "A",
            u"A", false },
        { "A\xEF\xBB\xBF", u"A\uFEFF", false },
        { "\xC0\x80", u"\uFFFD\uFFFD", true }, // overlong lead, stray continuation
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", true }, // an encoded surrogate
        { "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", true }, // above U+10FFFF
        { "\xE2\x82", u"\uFFFD\uFFFD", true }, // cut off at the end
        { "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", true }, // overlong three-byte form
        { "\xE2\x41", u"\uFFFDA", true }, // only the lead byte is consumed
        { "\xF5\x80", u"\uFFFD\uFFFD", true },
        { "\xE2\x82\xAC \xF0\x9F\x98\x80", u"\u20AC \U0001F600", false },
        { "\xC2\x80\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\u0080\u07FF\uFFFF\U0010FFFF", false },
        { "", u"", false },
        { "\xEF\xBB", u"\uFFFD\uFFFD", true },
        // Ill-formed and cut-off sequences in the middle and at the end of a run of other scripts.
        { "\xC3\xA9\xED\xA0\x80\xC3\xA9", u"\u00E9\uFFFD\uFFFD\uFFFD\u00E9", true },
        { "\xE4\xB8\xAD\xE0\x80\x80\xE4\xB8\xAD", u"\u4E2D\uFFFD\uFFFD\uFFFD\u4E2D", true },
        { "\xE4\xB8\xAD\xC1\xBF\xD0\xB6", u"\u4E2D\uFFFD\uFFFD\u0436", true },
        { "\xE4\xB8\xAD\xE2\x82", u"\u4E2D\uFFFD\uFFFD", true },
        { "\xE4\xB8\xAD\xEF\xBB\xBF", u"\u4E2D\uFEFF", false },
    };
    for (const DecodeCase& c : cases) {
        bool invalid = false;
        EXPECT_EQ(decodeWhole(c.bytes, &invalid), c.expected) << testing::PrintToString(c.bytes);
        EXPECT_EQ(invalid, c.invalid) << testing::PrintToString(c.bytes);
        EXPECT_EQ(unitsOf(VxUtf8ToString(c.bytes.data(), int(c.bytes.size()), nullptr)), c.expected);
    }
}

TEST(VxTextCodec, Utf8DecodingCrossesTheAsciiFastPath)
{
    // Non-ASCII bytes at every position of and around a 16-byte block.
    for (std::size_t at = 0; at < 40; ++at) {
        std::string bytes(40, 'x');
        bytes.insert(at, "\xE2\x82\xAC");
        std::u16string expected(40, u'x');
        expected.insert(at, u"\u20AC");
        EXPECT_EQ(decodeWhole(bytes), expected) << at;
        EXPECT_EQ(unitsOf(VxUtf8ToString(bytes.data(), int(bytes.size()), nullptr)), expected) << at;
    }
}

// Chunked decoding of any split of a text gives the same characters as decoding it whole. An empty
// chunk means the stream ended, so only the last one may be empty.
TEST(VxTextCodec, StreamDecodingMatchesWholeDecodingForEverySplit)
{
    const std::string text = "ab\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
                             "0123456789abcdefghij\xE4\xB8\xAD";
    const std::u16string whole = decodeWhole(text);
    for (std::size_t first = 0; first <= text.size(); ++first) {
        for (std::size_t second = first + 1; second <= text.size(); ++second) {
            CVxTextDecoder decoder(VxMibUtf8);
            std::u16string out = unitsOf(decoder.toUnicode(text.data(), int(first)));
            out += unitsOf(decoder.toUnicode(text.data() + first, int(second - first)));
            out += unitsOf(decoder.toUnicode(text.data() + second, int(text.size() - second)));
            EXPECT_EQ(out, whole) << first << "/" << second;
            EXPECT_FALSE(decoder.hasFailure());
        }
    }
}

// The check agrees with what one chunk of a stream decoder counts as a failure, so a sequence cut
// off by the end is well formed; bad bytes are found at every position around the ASCII blocks.
TEST(VxTextCodec, Utf8WellFormedCheckAgreesWithTheStreamDecoder)
{
    const std::string texts[] = { "", "plain ascii", "\xEF\xBB\xBF<a/>", "\xE2\x82\xAC \xF0\x9F\x98\x80", "ab\xE2\x82",
        "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x41", "\xF5", "\x80", "\xE0\x80\x80" };
    for (const std::string& text : texts) {
        CVxTextDecoder decoder(VxMibUtf8);
        decoder.toUnicode(text.data(), int(text.size()));
        EXPECT_EQ(VxUtf8IsWellFormed(text.data(), int(text.size())), !decoder.hasFailure())
            << testing::PrintToString(text);
    }
    for (std::size_t at = 0; at < 40; ++at) {
        std::string bytes(40, 'x');
        bytes.insert(at, "\xC3\xA9");
        EXPECT_TRUE(VxUtf8IsWellFormed(bytes.data(), int(bytes.size()))) << at;
        bytes.replace(at, 2, "\xFF");
        EXPECT_FALSE(VxUtf8IsWellFormed(bytes.data(), int(bytes.size()))) << at;
    }
}

TEST(VxTextCodec, StreamCarriesIncompleteSequences)
{
    CVxTextDecoder decoder(VxMibUtf8);
    const CVxString first = decoder.toUnicode("\xE2\x82", 2);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(unitsOf(decoder.toUnicode("\xAC", 1)), u"\u20AC");
    EXPECT_FALSE(decoder.hasFailure());

    CVxTextDecoder cut(VxMibUtf8);
    EXPECT_TRUE(cut.toUnicode("\xE2\x82", 2).isEmpty());
    EXPECT_EQ(unitsOf(cut.toUnicode("", 0)), u"\uFFFD"); // the stream ended inside a sequence
    EXPECT_TRUE(cut.hasFailure());

    CVxTextDecoder stray(VxMibUtf8);
    EXPECT_EQ(unitsOf(stray.toUnicode("a\x80"
                                      "b",
                  3)),
        u"a\uFFFDb");
    EXPECT_TRUE(stray.hasFailure());
    EXPECT_EQ(unitsOf(stray.toUnicode("c", 1)), u"c");
    EXPECT_TRUE(stray.hasFailure()); // failures are never forgotten
}

TEST(VxTextCodec, StreamDropsOnlyALeadingByteOrderMark)
{
    for (std::size_t split : { 1, 2 }) {
        CVxTextDecoder decoder(VxMibUtf8);
        std::u16string out = unitsOf(decoder.toUnicode("\xEF\xBB\xBF", int(split)));
        const char* mark = "\xEF\xBB\xBF";
        out += unitsOf(decoder.toUnicode(mark + split, int(3 - split)));
        out += unitsOf(decoder.toUnicode("A\xEF\xBB\xBF", 4));
        EXPECT_EQ(out, u"A\uFEFF") << split;
    }
    CVxTextDecoder late(VxMibUtf8);
    EXPECT_EQ(unitsOf(late.toUnicode("A", 1)), u"A");
    EXPECT_EQ(unitsOf(late.toUnicode("\xEF\xBB\xBF", 3)), u"\uFEFF");
    // Text before the mark makes it text, whether the ASCII fast path or the byte-by-byte one took
    // that text, and whether it ended with a stray byte.
    for (const std::string& first : { std::string(15, 'a'), std::string(16, 'a'), std::string(32, 'a'),
             std::string("\x80"), std::string("\xE2\x82") + "a" }) {
        CVxTextDecoder decoder(VxMibUtf8);
        std::u16string out = unitsOf(decoder.toUnicode(first.data(), int(first.size())));
        const std::string markThenB = std::string("\xEF\xBB\xBF") + 'b';
        out += unitsOf(decoder.toUnicode(markThenB.data(), int(markThenB.size())));
        EXPECT_EQ(out.substr(out.size() - 2), u"\uFEFFb") << testing::PrintToString(first);
    }
}

// Pieces of bytes that meet at every kind of boundary: ASCII runs that fill whole blocks, marks,
// sequences whole and cut, stray continuation bytes, encoded surrogates and bytes never allowed.
std::string randomStream(std::mt19937& random)
{
    static const char* const pieces[]
        = { "a", "0123456789abcdef", "\xEF\xBB\xBF", "\xEF", "\xBB", "\xE2\x82\xAC", "\xE2\x82", "\xC3", "\xA9",
              "\xF0\x9F\x98\x80", "\xF0\x9F", "\xF4\x90\x80", "\x80", "\xED\xA0\x80", "\xE0\x80", "\xFF" };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string bytes;
    const std::size_t count = std::uniform_int_distribution<std::size_t>(0, 12)(random);
    for (std::size_t i = 0; i < count; ++i)
        bytes += pieces[pick(random)];
    return bytes;
}

struct SStreamResult {
    std::u16string text;
    bool failed;
};

// Decodes the bytes cut at the given ascending positions, then ends the stream.
SStreamResult decodeInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts)
{
    CVxTextDecoder decoder(VxMibUtf8);
    SStreamResult result;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        result.text += unitsOf(decoder.toUnicode(bytes.data() + from, int(cut - from)));
        from = cut;
    }
    result.text += unitsOf(decoder.toUnicode(bytes.data() + from, int(bytes.size() - from)));
    result.text += unitsOf(decoder.toUnicode("", 0));
    result.failed = decoder.hasFailure();
    return result;
}

// Where a stream is cut changes nothing of what it decodes to, nor whether it failed.
TEST(VxTextCodec, StreamDecodingDoesNotDependOnTheCuts)
{
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    for (int round = 0; round < 3000; ++round) {
        const std::string bytes = randomStream(random);
        std::vector<std::size_t> cuts;
        for (std::size_t at = 1; at < bytes.size(); ++at) {
            if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
                cuts.push_back(at);
        }
        const SStreamResult whole = decodeInPieces(bytes, {});
        const SStreamResult pieces = decodeInPieces(bytes, cuts);
        ASSERT_EQ(pieces.text, whole.text) << "seed " << seed << ", bytes " << testing::PrintToString(bytes)
                                           << ", cuts " << testing::PrintToString(cuts);
        ASSERT_EQ(pieces.failed, whole.failed) << "seed " << seed << ", bytes " << testing::PrintToString(bytes);
    }
}

TEST(VxTextCodec, Latin1DecoderAndUnsupportedMib)
{
    CVxTextDecoder latin1(VxMibLatin1);
    const std::string bytes = "caf\xE9 \xFF\x80 and more than sixteen bytes";
    std::u16string expected;
    for (unsigned char b : bytes)
        expected += char16_t(b);
    EXPECT_EQ(unitsOf(latin1.toUnicode(bytes.data(), int(bytes.size()))), expected);

    CVxTextDecoder none(0);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(none.toUnicode("abc", 3).isNull());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unsupported mib!\n");
}

TEST(VxTextCodec, Utf16ToUtf8)
{
    struct Case {
        std::u16string units;
        std::string bytes;
    } cases[] = {
        { u"\U0001F600", "\xF0\x9F\x98\x80" },
        { std::u16string(1, char16_t(0xD83D)), "?" },
        { std::u16string { char16_t(0xD83D), u'A' }, "?A" },
        { std::u16string { char16_t(0xDE00), char16_t(0xD83D) }, "??" },
        { u"a\u00E9\u20AC", "a\xC3\xA9\xE2\x82\xAC" },
        { u"0123456789abcdef\u00E90123456789abcdefg",
            "0123456789abcdef\xC3\xA9"
            "0123456789abcdefg" },
        // Units at or above U+8000 inside a block of 16 must not pass for ASCII.
        { u"0123456789\u4E2Dabcde\U0001F600fghijklmnopqrstu",
            "0123456789\xE4\xB8\xAD"
            "abcde\xF0\x9F\x98\x80"
            "fghijklmnopqrstu" },
        { u"", "" },
    };
    for (const Case& c : cases) {
        const CVxByteArray out
            = VxUtf16ToUtf8(reinterpret_cast<const unsigned short*>(c.units.data()), int(c.units.size()));
        EXPECT_EQ(bytesOf(out), c.bytes);
    }
}

// The rules one unit at a time, for comparison with the block-wise encoder.
std::string referenceUtf8(const std::u16string& units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (u < 0xD800 || u > 0xDFFF) {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        } else if (u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            const char32_t v = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00);
            out += char(0xF0 | (v >> 18));
            out += char(0x80 | ((v >> 12) & 0x3F));
            out += char(0x80 | ((v >> 6) & 0x3F));
            out += char(0x80 | (v & 0x3F));
        } else {
            out += '?';
        }
    }
    return out;
}

// Long texts take another sizing path than short ones; both must give the rules' bytes, whatever
// mix of ASCII, wide units and (lone) surrogates they hold.
TEST(VxTextCodec, Utf16ToUtf8OfLongMixedTexts)
{
    std::mt19937 random(11);
    const char16_t pool[] = { u'a', u'Z', 0x7F, 0x80, 0x7FF, 0x800, 0x4E2D, 0xFFFF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF };
    for (int round = 0; round < 12; ++round) {
        std::u16string units;
        const int asciiRun = round * 997;
        units.append(std::size_t(asciiRun), u'x');
        const int mixed = 6000 + round * 500;
        for (int i = 0; i < mixed; ++i)
            units += round % 3 == 0 ? u'y' : pool[random() % (sizeof pool / sizeof pool[0])];
        const CVxByteArray out
            = VxUtf16ToUtf8(reinterpret_cast<const unsigned short*>(units.data()), int(units.size()));
        EXPECT_EQ(bytesOf(out), referenceUtf8(units)) << round;
    }
}

TEST(VxTextCodec, Utf8RoundTripOfRandomWellFormedText)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<char32_t> plane(0, 3);
    for (int round = 0; round < 200; ++round) {
        std::u16string units;
        for (int i = 0; i < 64; ++i) {
            const char32_t limits[] = { 0x7F, 0x7FF, 0xFFFF, 0x10FFFF };
            char32_t v = std::uniform_int_distribution<char32_t>(0, limits[plane(random)])(random);
            if (v >= 0xD800 && v <= 0xDFFF)
                v = 'z';
            if (v == 0xFEFF && units.empty())
                v = 'y'; // a leading mark is dropped on the way back
            if (v < 0x10000) {
                units += char16_t(v);
            } else {
                units += char16_t(0xD800 + ((v - 0x10000) >> 10));
                units += char16_t(0xDC00 + (v & 0x3FF));
            }
        }
        const CVxByteArray utf8
            = VxUtf16ToUtf8(reinterpret_cast<const unsigned short*>(units.data()), int(units.size()));
        bool invalid = false;
        EXPECT_EQ(decodeWhole(bytesOf(utf8), &invalid), units);
        EXPECT_FALSE(invalid);
    }
}

TEST(VxTextCodec, Utf16AndUcs4BytesWithByteOrderMarks)
{
    struct Case {
        std::string bytes;
        std::u16string expected;
    } utf16[] = {
        { std::string("\xFE\xFF\x00\x41", 4), u"A" },
        { std::string("\xFF\xFE\x41\x00", 4), u"A" },
        { std::string("\x41\x00", 2), u"A" },
        { std::string("\x41\x00\x42", 3), u"A" }, // a trailing odd byte is dropped
        { std::string("\xFE\xFF\xFE\xFF", 4), u"\uFEFF" }, // a later mark is text
        { "", u"" },
    };
    for (const Case& c : utf16)
        EXPECT_EQ(unitsOf(VxUtf16BytesToString(c.bytes.data(), int(c.bytes.size()))), c.expected);

    const Case ucs4[] = {
        { std::string("\x00\x00\xFE\xFF\x00\x01\xF6\x00", 8), u"\U0001F600" },
        { std::string("\xFF\xFE\x00\x00\x41\x00\x00\x00", 8), u"A" },
        { std::string("\x41\x00\x00\x00\x42\x00", 6), u"A" },
        { std::string("\x00\xD8\x00\x00", 4), std::u16string(1, char16_t(0xD800)) },
    };
    for (const Case& c : ucs4)
        EXPECT_EQ(unitsOf(VxUcs4BytesToString(c.bytes.data(), int(c.bytes.size()))), c.expected);
}

TEST(VxTextCodec, MibFromName)
{
    const std::pair<const char*, int> cases[] = {
        { "UTF-8", 106 },
        { "utf-8", 106 },
        { "ISO-8859-1", 4 },
        { "iso8859-1", 4 },
        { "CP819", 4 },
        { "ibm819", 4 },
        { "iso-ir-100", 4 },
        { "csISOLatin1", 4 },
        { "latin1", 0 },
        { "utf8", 0 },
        { "", 0 },
    };
    for (const auto& [name, mib] : cases)
        EXPECT_EQ(VxCodecMibFromName(CVxByteArray(name)), mib) << name;
}

} // namespace
