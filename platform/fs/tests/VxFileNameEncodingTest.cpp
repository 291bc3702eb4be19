#include "VxFileNameEncoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::u16string decoded(const std::string& bytes)
{
    std::u16string units(bytes.size(), u'\0');
    units.resize(VxPlatformFileNameToUtf16(bytes.data(), bytes.size(), reinterpret_cast<unsigned short*>(&units[0])));
    return units;
}

std::string encoded(const std::u16string& units)
{
    std::string bytes(units.size() * kVxFileNameBytesPerUnit, '\0');
    bytes.resize(
        VxPlatformFileNameFromUtf16(reinterpret_cast<const unsigned short*>(units.data()), units.size(), &bytes[0]));
    return bytes;
}

TEST(VxFileNameEncodingTest, NamesDecodeAndEncodeBackToTheirBytes)
{
    const struct Case {
        const char* what;
        std::string bytes;
        std::u16string units;
    } cases[] = {
        { "empty", "", u"" },
        { "ascii", "clip 01.mp4", u"clip 01.mp4" },
        { "two-byte UTF-8", "caf\xC3\xA9", u"caf\u00E9" },
        { "three-byte UTF-8", "\xE2\x82\xAC", u"\u20AC" },
        { "four-byte UTF-8", "\xF0\x9F\x98\x80", u"\xD83D\xDE00" },
        { "Latin-1", "caf\xE9.jpg", u"caf\xDCE9.jpg" },
        { "cut off", "a\xE2\x82", u"a\xDCE2\xDC82" },
        { "overlong", "\xC0\xAF", u"\xDCC0\xDCAF" },
        { "three-byte overlong", "\xE0\x80\xAF", u"\xDCE0\xDC80\xDCAF" },
        { "encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80" },
        { "past U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80" },
        { "never in UTF-8", "\xFF\xFE", u"\xDCFF\xDCFE" },
        { "lone continuation", "\x80z", u"\xDC80z" },
        { "bad byte, then a valid sequence", "\xE9\xC3\xA9", u"\xDCE9\u00E9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decoded(c.bytes), c.units);
        EXPECT_EQ(encoded(c.units), c.bytes);
    }
}

TEST(VxFileNameEncodingTest, SurrogatesThatNoNameDecodesToEncodeAsQuestionMarks)
{
    EXPECT_EQ(encoded(u"\xD800x"), "?x");
    EXPECT_EQ(encoded(u"a\xD83D"), "a?");
    EXPECT_EQ(encoded(u"\xDE00"), "?");
    EXPECT_EQ(encoded(u"\xDC7F"), "?");
}

// Every name of one and two bytes, and random longer ones weighted towards the bytes that make
// and break sequences.
TEST(VxFileNameEncodingTest, EveryByteStringComesBackUnchanged)
{
    for (unsigned first = 1; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::string bytes = std::string(1, char(first)) + (second ? std::string(1, char(second)) : "");
            ASSERT_EQ(encoded(decoded(bytes)), bytes) << first << " " << second;
        }
    }
    const unsigned seed = 20240515;
    std::mt19937 random(seed);
    const unsigned char alphabet[]
        = { 'a', 0x80, 0x9F, 0xA0, 0xBF, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF };
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(1 + random() % 9, '\0');
        for (char& byte : bytes)
            byte = char(alphabet[random() % sizeof alphabet]);
        ASSERT_EQ(encoded(decoded(bytes)), bytes) << "seed " << seed << ", round " << round;
    }
    // Longer names, mostly ASCII, with the other bytes at every place around the blocks that
    // ASCII is encoded in.
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(1 + random() % 40, 'a');
        for (char& byte : bytes) {
            if (random() % 4 == 0)
                byte = char(alphabet[random() % sizeof alphabet]);
        }
        ASSERT_EQ(encoded(decoded(bytes)), bytes) << "seed " << seed << ", long round " << round;
    }
}

} // namespace
