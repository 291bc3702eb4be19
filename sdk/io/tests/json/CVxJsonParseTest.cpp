/*
 * Feeds JSON texts to CVxJsonDocument::fromJson() and checks the error it reports, the values it
 * yields and the packed block it builds. Each test goes through parse(), and several run a table
 * of cases in one loop that prints the failing text. Where the value alone cannot show how it was
 * stored, SVxJsonInternals hands out the block and the layout helpers of VxJson read its words.
 * The tests share no state, so their order does not matter.
 */
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "SVxJsonInternals.h"

#include <gtest/gtest.h>

#include <string>

using namespace VxJson;

namespace {

using Error = CVxJsonParseError::ParseError;

CVxJsonDocument parse(const std::string& text, CVxJsonParseError* error = nullptr)
{
    // The byte count is passed along with the pointer, so the end of the text is set by its length
    // and not by a terminator.
    return CVxJsonDocument::fromJson(CVxByteArray(text.data(), int(text.size())), error);
}

TEST(CVxJsonParseTest, FailuresGiveTheirCodeAndCursorOffset)
{
    struct Case {
        std::string text;
        Error error;
        // Counts the bytes the cursor had passed when parsing stopped, so an offending character
        // that was already read is included: in "[1,]" the bracket standing where a value should
        // is the fourth byte, which gives 4. Garbage after the root is not read, so "{} x" gives
        // 3, the index of the x.
        int offset;
    };
    // The offset of a broken literal depends on how many bytes are left. After the n of "[null"
    // and of "[nul]" there are three, too few to compare, so both stop at 2; "[nulx]" has four, is
    // compared and fails just past the x at 5. A number that runs into the end of the text has its
    // own code, ahead of the container's: "[1" is NumberAtEnd, while the space in "[1 " ends the
    // number and leaves UnterminatedArray.
    const Case cases[] = {
        { "", CVxJsonParseError::IllegalValue, 0 },
        { "1", CVxJsonParseError::IllegalValue, 1 },
        { "true", CVxJsonParseError::IllegalValue, 1 },
        { "\"s\"", CVxJsonParseError::IllegalValue, 1 },
        { "\xEF\xBB\xBF", CVxJsonParseError::IllegalValue, 1 },
        { "{} x", CVxJsonParseError::GarbageAtEnd, 3 },
        { "[]]", CVxJsonParseError::GarbageAtEnd, 2 },
        { "[1,]", CVxJsonParseError::MissingValue, 4 },
        { "{\"a\":1,}", CVxJsonParseError::MissingValue, 8 },
        { "[,1]", CVxJsonParseError::IllegalValue, 2 },
        { "{,}", CVxJsonParseError::UnterminatedObject, 2 },
        { "[1 2]", CVxJsonParseError::MissingComma, 4 },
        { "[1:2]", CVxJsonParseError::MissingComma, 3 },
        { "[01]", CVxJsonParseError::MissingComma, 3 },
        { "{\"a\" 1}", CVxJsonParseError::MissingColon, 6 },
        { "[1", CVxJsonParseError::NumberAtEnd, 2 },
        { "[1e5", CVxJsonParseError::NumberAtEnd, 4 },
        { "[-", CVxJsonParseError::NumberAtEnd, 2 },
        { "[-]", CVxJsonParseError::IllegalNumber, 2 },
        { "[1e]", CVxJsonParseError::IllegalNumber, 3 },
        { "[x]", CVxJsonParseError::IllegalNumber, 1 },
        { "[1e400]", CVxJsonParseError::IllegalNumber, 6 },
        { "[1e-400]", CVxJsonParseError::IllegalNumber, 7 },
        { "[nul]", CVxJsonParseError::IllegalValue, 2 },
        { "[null", CVxJsonParseError::IllegalValue, 2 },
        { "[nulx]", CVxJsonParseError::IllegalValue, 5 },
        { "[tru]", CVxJsonParseError::IllegalValue, 2 },
        { "[fals]", CVxJsonParseError::IllegalValue, 2 },
        { "[\"\\u12\"]", CVxJsonParseError::IllegalEscape, 7 },
        { "[\"\\u12", CVxJsonParseError::IllegalEscape, 4 },
        { "[\"\\", CVxJsonParseError::IllegalEscape, 3 },
        // A backslash before a non-ASCII character, in either pass over a string and in a key.
        { "[\"\\\xC3\xA9\"]", CVxJsonParseError::IllegalEscape, 3 },
        { "[\"\xE2\x82\xAC\\\xC3\xA9\"]", CVxJsonParseError::IllegalEscape, 6 },
        { "[\"\\\x80\"]", CVxJsonParseError::IllegalEscape, 3 },
        { "{\"\\\xC3\xA9\":1}", CVxJsonParseError::IllegalEscape, 3 },
        { "[\"\xC0\x80\"]", CVxJsonParseError::IllegalUtf8, 2 },
        { "[\"\xED\xA0\x80\"]", CVxJsonParseError::IllegalUtf8, 2 },
        { "[\"\xF4\x90\x80\x80\"]", CVxJsonParseError::IllegalUtf8, 2 },
        { "[\"ab\xE2\x82\"]", CVxJsonParseError::IllegalUtf8, 4 },
        { "[\"\xFF\"]", CVxJsonParseError::IllegalUtf8, 2 },
        { "[\"\xE2\x82\xAC", CVxJsonParseError::UnterminatedString, 5 },
        { "[\"abc", CVxJsonParseError::UnterminatedString, 5 },
        { "[\"abc\"", CVxJsonParseError::UnterminatedString, 6 },
        { "[", CVxJsonParseError::UnterminatedArray, 1 },
        { "[1,", CVxJsonParseError::UnterminatedArray, 3 },
        { "[1 ", CVxJsonParseError::UnterminatedArray, 3 },
        { "{", CVxJsonParseError::UnterminatedObject, 1 },
        { "{\"a\":", CVxJsonParseError::UnterminatedObject, 5 },
        { "{\"a\":1 x}", CVxJsonParseError::UnterminatedObject, 8 },
        { "{\"a\":1", CVxJsonParseError::NumberAtEnd, 6 },
        { std::string(1025, '[') + std::string(1025, ']'), CVxJsonParseError::TooDeeplyNested, 1025 },
    };
    for (const Case& c : cases) {
        CVxJsonParseError error;
        // Failure has to show in the document as well, because parse() may be called without an
        // error object to fill.
        EXPECT_TRUE(parse(c.text, &error).isNull()) << c.text;
        EXPECT_EQ(error.error, c.error) << c.text;
        EXPECT_EQ(error.offset, c.offset) << c.text;
    }
}

TEST(CVxJsonParseTest, EmptyRootsAndWhitespace)
{
    for (const char* text : { "{}", "[]", " \t\r\n{} \t\r\n", "\xEF\xBB\xBF[]" }) {
        // Starts out as a failure, so a successful parse that left the object untouched would be
        // caught by the two checks below.
        CVxJsonParseError error { 5, CVxJsonParseError::GarbageAtEnd };
        const CVxJsonDocument document = parse(text, &error);
        ASSERT_FALSE(document.isNull()) << text;
        EXPECT_EQ(error.error, CVxJsonParseError::NoError);
        EXPECT_EQ(error.offset, 0);
        const SVxJsonData* d = SVxJsonInternals::data(document);
        // An empty root takes no table: 12 bytes of base, and 8 more in front of it make the 20.
        // Leading whitespace or a byte order mark must not enlarge the block.
        EXPECT_EQ(d->alloc, 20) << text;
        EXPECT_EQ(load32(d->raw), kTag);
        EXPECT_EQ(tableOffset(d->root()), 0u);
        EXPECT_EQ(baseSize(d->root()), 12u);
    }
    EXPECT_FALSE(parse("[[[]]]", nullptr).isNull());
    // 1024 levels is the deepest nesting accepted; the failure table holds the same text with one
    // level more, which stops at the bracket that goes too deep.
    EXPECT_FALSE(parse(std::string(1024, '[') + std::string(1024, ']')).isNull());
}

TEST(CVxJsonParseTest, NumbersAreInlineOnlyForSmallIntegers)
{
    struct Case {
        const char* text;
        bool inlined;
        double value;
    };
    // Integers are kept inside the value word up to 33554431, which is 2^25 - 1, on either side of
    // zero, so -33554432 already needs a stored double. The spelling counts too: "1.0" and "1e2"
    // are whole numbers but are stored as doubles because of the fraction or exponent. "[-0]"
    // becomes the integer 0 and loses its sign. A subnormal such as 1e-310 is accepted, whereas
    // 1e-400 is refused in the failure table.
    const Case cases[] = {
        { "[33554431]", true, 33554431 },
        { "[-33554431]", true, -33554431 },
        { "[0]", true, 0 },
        { "[-0]", true, 0 },
        { "[33554432]", false, 33554432 },
        { "[-33554432]", false, -33554432 },
        { "[1.0]", false, 1 },
        { "[1e2]", false, 100 },
        { "[1.]", false, 1 },
        { "[-.5]", false, -0.5 },
        { "[12345678901234567890]", false, 12345678901234567890.0 },
        { "[1e-310]", false, 1e-310 },
    };
    for (const Case& c : cases) {
        CVxJsonParseError error;
        const CVxJsonDocument document = parse(c.text, &error);
        // Must stop the test here, since the lines below read the block of a document that a
        // failed parse would not have.
        ASSERT_EQ(error.error, CVxJsonParseError::NoError) << c.text;
        const char* root = SVxJsonInternals::data(document)->root();
        // For an array the table slot is the value word itself; memberWord() has to follow an
        // object's slot to the entry first.
        const std::uint32_t word = slot(root, 0);
        EXPECT_EQ(wordType(word), std::uint32_t(TypeDouble)) << c.text;
        EXPECT_EQ(wordInline(word), c.inlined) << c.text;
        // The payload of a number that is not inline is the offset of its double, counted from the
        // root.
        const double value = c.inlined ? wordInlineInt(word) : loadDouble(root + wordPayload(word));
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(CVxJsonParseTest, StringsAndEscapes)
{
    struct Case {
        const char* text;
        // For a string the inline bit of the value word tells that it is stored as Latin-1 and not
        // as UTF-16.
        bool latin1;
        std::u16string units;
    };
    const Case cases[] = {
        { "{\"k\":\"\\q\"}", true, u"q" },
        { "{\"k\":\"\\u00e9\\u00C9\"}", true, u"\u00e9\u00c9" },
        { "{\"k\":\"\\ud83d\\ude00\"}", false, u"\xD83D\xDE00" },
        { "{\"k\":\"\xF0\x9F\x98\x80\"}", false, u"\xD83D\xDE00" },
        { "{\"k\":\"caf\xC3\xA9\"}", true, u"caf\u00e9" },
        { "{\"k\":\"a\xE2\x82\xAC\"}", false, u"a\u20AC" },
        { "{\"k\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"}", true, u"\"\\/\b\f\n\r\t" },
        { "{\"k\":\"\"}", true, u"" },
        { "{\"k\":\"a plain run\\tthen caf\xC3\xA9 and \\u00e9 again\"}", true,
            u"a plain run\tthen caf\u00e9 and \u00e9 again" },
        { "{\"k\":\"a plain run, then \xE2\x82\xAC\"}", false, u"a plain run, then \u20AC" },
    };
    for (const Case& c : cases) {
        CVxJsonParseError error;
        const CVxJsonObject object = parse(c.text, &error).object();
        ASSERT_EQ(error.error, CVxJsonParseError::NoError) << c.text << " at " << error.offset;
        EXPECT_EQ(object.value("k").toString().toStdU16String(), c.units) << c.text;
        EXPECT_EQ(wordInline(SVxJsonInternals::memberWord(object, "k")), c.latin1) << c.text;
    }
}

TEST(CVxJsonParseTest, LongStringsAndKeysLeaveLatin1)
{
    // Both texts are plain ASCII, so only their length can push them out of the Latin-1 form:
    // 32767 characters still fit, 40000 do not.
    const std::string shortText(32767, 'x');
    const std::string longText(40000, 'y');
    const CVxJsonObject object
        = parse("{\"" + longText + "\":\"" + shortText + "\",\"b\":\"" + longText + "\"}").object();
    ASSERT_EQ(object.size(), 2);
    const CVxString longKey = CVxString::fromStdString(longText);
    // One member's word carries separate flags for key and value, here a long key that is UTF-16
    // with a shorter value that is Latin-1.
    EXPECT_FALSE(wordLatin1Key(SVxJsonInternals::memberWord(object, longKey)));
    EXPECT_TRUE(wordInline(SVxJsonInternals::memberWord(object, longKey)));
    EXPECT_FALSE(wordInline(SVxJsonInternals::memberWord(object, "b")));
    EXPECT_EQ(object.value("b").toString(), longKey);
    EXPECT_EQ(object.value(longKey).toString().size(), 32767);
}

// The packed form of many short strings outgrows the input, so the block grows while the text is
// read; with the long string moved along, the growth falls inside it for some of the texts.
TEST(CVxJsonParseTest, StringsSurviveTheBlockGrowingUnderThem)
{
    std::string escaped;
    std::string expected;
    // Every seventh word, the first included, ends in an escaped newline, which takes two
    // characters in the JSON text and one in the expected string. The escapes break the long
    // string into several runs.
    for (int i = 0; expected.size() < 700; ++i) {
        const std::string word = "word " + std::to_string(i);
        escaped += word + (i % 7 ? " " : "\\n");
        expected += word + (i % 7 ? " " : "\n");
    }
    for (int before = 0; before < 120; ++before) {
        std::string text = "{";
        // Each filler member shifts the start of the long string by a few bytes, eight for a
        // one-digit key.
        for (int i = 0; i < before; ++i)
            text += "\"" + std::to_string(i) + "\":\"s\",";
        text += "\"long\":\"" + escaped + "\"}";
        CVxJsonParseError error;
        const CVxJsonObject object = parse(text, &error).object();
        ASSERT_EQ(error.error, CVxJsonParseError::NoError) << before;
        ASSERT_EQ(object.size(), before + 1);
        EXPECT_EQ(object.value("long").toString().toStdString(), expected) << before;
    }
}

TEST(CVxJsonParseTest, TheLastOfDuplicateKeysWins)
{
    const CVxJsonDocument document = parse("{\"b\":1,\"a\":2,\"b\":3}");
    CVxJsonObject object = document.object();
    ASSERT_EQ(object.size(), 2);
    EXPECT_EQ(object.keyAt(0), CVxString("a"));
    EXPECT_EQ(object.value("a").toInt(), 2);
    EXPECT_EQ(object.value("b").toInt(), 3);
    // Written from the document, so the dropped first "b" must be gone from the block itself and
    // not merely hidden from lookups.
    EXPECT_EQ(document.toJson(), CVxByteArray("{\n    \"a\": 2,\n    \"b\": 3\n}\n"));
}

TEST(CVxJsonParseTest, ManyMembersInReverseOrderAreSorted)
{
    std::string text = "{";
    for (int i = 20000; i > 0; --i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + (i > 1 ? "," : "}");
    const CVxJsonObject object = parse(text).object();
    ASSERT_EQ(object.size(), 20000);
    // Keys are ordered as text, where "k10" comes before "k2", so neighbours are compared instead
    // of expecting the numbers to rise.
    for (int i = 1; i < object.size(); ++i)
        ASSERT_LT(object.keyAt(i - 1), object.keyAt(i));
    EXPECT_EQ(object.value("k12345").toInt(), 12345);
}

TEST(CVxJsonParseTest, NestedValuesAreReachable)
{
    const CVxJsonObject object
        = parse("{\"list\": [true, false, null, \"s\", {\"x\": 1.5}, []], \"empty\": {}}").object();
    const CVxJsonArray list = object.value("list").toArray();
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list.at(0).toBool(), true);
    EXPECT_EQ(list.at(1).type(), CVxJsonValue::Bool);
    EXPECT_EQ(list.at(2).type(), CVxJsonValue::Null);
    EXPECT_EQ(list.at(3).toString(), CVxString("s"));
    EXPECT_EQ(list.at(4).toObject().value("x").toDouble(), 1.5);
    EXPECT_EQ(list.at(5).type(), CVxJsonValue::Array);
    EXPECT_TRUE(object.value("empty").toObject().isEmpty());
}

} // namespace
