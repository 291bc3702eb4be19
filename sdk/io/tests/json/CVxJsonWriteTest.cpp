/*
 * Builds or parses documents and compares the exact text that toJson() writes, including
 * indentation, number format and escapes. writtenMember() wraps a single value in an object and
 * cuts the surrounding text away, so the tables list only the value's own text. The last test
 * parses written text again to show that writing is stable.
 */
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// The text written for a document whose root holds the one member "v".
std::string writtenMember(const CVxJsonValue& value)
{
    CVxJsonObject object;
    object.insert("v", value);
    const CVxByteArray json = CVxJsonDocument(object).toJson();
    const std::string text(json.constData(), std::size_t(json.size()));
    const std::string prefix = "{\n    \"v\": ";
    const std::string suffix = "\n}\n";
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a string.
    EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
    // For the number 1 the text has 15 characters; taking off the 11 of the prefix and the 3 of
    // the suffix leaves "1".
    return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

// Takes raw UTF-16 units, so a case can hold control characters and unpaired surrogates.
CVxString units(std::u16string text)
{
    return CVxString::fromStdU16String(text);
}

TEST(CVxJsonWriteTest, IndentsFourSpacesALevel)
{
    CVxJsonArray list;
    list.append(true);
    list.append(CVxJsonObject());
    CVxJsonObject object;
    // Inserted ahead of "a" on purpose: members are written in key order, not in the order of
    // insertion. An empty object still takes two lines.
    object.insert("b", list);
    object.insert("a", 1);
    EXPECT_EQ(CVxJsonDocument(object).toJson(),
        CVxByteArray("{\n"
                     "    \"a\": 1,\n"
                     "    \"b\": [\n"
                     "        true,\n"
                     "        {\n"
                     "        }\n"
                     "    ]\n"
                     "}\n"));
}

TEST(CVxJsonWriteTest, DeepLevelsIndentInFull)
{
    const std::string text = "{\"d\":" + std::string(20, '[') + "1" + std::string(20, ']') + "}";
    const CVxByteArray json = CVxJsonDocument::fromJson(CVxByteArray(text.c_str())).toJson();
    const std::string written(json.constData(), std::size_t(json.size()));
    // The object and 20 arrays make 21 levels, so the number stands behind 84 spaces. The newline
    // in front makes the match exact, as a deeper indent would not fit it.
    EXPECT_NE(written.find("\n" + std::string(4 * 21, ' ') + "1\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\n" + std::string(4 * 20, ' ') + "]\n"), std::string::npos) << written;
    EXPECT_EQ(CVxJsonDocument::fromJson(json).toJson(), json);
}

TEST(CVxJsonWriteTest, NumbersUseSeventeenSignificantDigits)
{
    struct Case {
        double number;
        const char* text;
    };
    // Seventeen digits are enough to read any double back unchanged, at the price of texts like
    // 0.10000000000000001. JSON has no NaN or infinity, so both become null. A negative zero keeps
    // its sign.
    const Case cases[] = {
        { 0.1, "0.10000000000000001" },
        { 1, "1" },
        { -33554431, "-33554431" },
        { 1e21, "1e+21" },
        { -0.0, "-0" },
        { 0.0, "0" },
        { 1e-310, "9.9999999999999694e-311" },
        { std::numeric_limits<double>::quiet_NaN(), "null" },
        { -std::numeric_limits<double>::infinity(), "null" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(writtenMember(c.number), c.text) << c.number;
}

TEST(CVxJsonWriteTest, StringsAreEscapedAndWrittenAsUtf8)
{
    struct Case {
        CVxString text;
        const char* json;
    };
    const Case cases[] = {
        { units(u"\u0001\u001f"), "\"\\u0001\\u001f\"" },
        { units(u"\"\\/\b\t\n\f\r\u000b\u007f"), "\"\\\"\\\\/\\b\\t\\n\\f\\r\\u000b\x7f\"" },
        { units(u"\u00e9\u20ac"), "\"\xC3\xA9\xE2\x82\xAC\"" },
        { units(u"\xD83D\xDE00"), "\"\xF0\x9F\x98\x80\"" },
        { units(u"\xD800"), "\"?\"" },
        { units(u"a\xDC00\xD800"
                "b"),
            "\"a??b\"" },
        { CVxString(""), "\"\"" },
        { units(u"runs \"between\" escapes\\ and caf\u00e9 end"),
            "\"runs \\\"between\\\" escapes\\\\ and caf\xC3\xA9 end\"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(writtenMember(c.text), c.json) << c.json;
    EXPECT_EQ(writtenMember(true), "true");
    EXPECT_EQ(writtenMember(CVxJsonValue()), "null");
}

TEST(CVxJsonWriteTest, KeysAreEscapedLikeStrings)
{
    CVxJsonObject object;
    object.insert(units(u"\"\u20ac"), 2);
    EXPECT_EQ(CVxJsonDocument(object).toJson(), CVxByteArray("{\n    \"\\\"\xE2\x82\xAC\": 2\n}\n"));
}

TEST(CVxJsonWriteTest, ParsingWrittenTextGivesTheSameText)
{
    const char* texts[] = {
        "{\"z\":[1,2.5,-0.5e-3,\"\\u0000x\",{\"\":null}],\"a\":{\"\xE2\x82\xAC\":[[],{}]},\"m\":1e300}",
        "[1, [2, [3, [\"deep\"]]], true, false]",
    };
    for (const char* text : texts) {
        CVxJsonParseError error;
        // The source differs from the output in spacing and key order, so the first output is the
        // reference and a second pass must not change it.
        const CVxByteArray once = CVxJsonDocument::fromJson(CVxByteArray(text), &error).toJson();
        ASSERT_EQ(error.error, CVxJsonParseError::NoError) << text;
        const CVxByteArray twice = CVxJsonDocument::fromJson(once, &error).toJson();
        ASSERT_EQ(error.error, CVxJsonParseError::NoError) << once.constData();
        EXPECT_EQ(once, twice) << once.constData() << "\n--\n" << twice.constData();
    }
}

} // namespace
