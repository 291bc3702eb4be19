#include "TNOutsideJson.h"

#include <gtest/gtest.h>

namespace {

// Which texts are refused before Qt's reader sees them, and where: a key that one object repeats,
// however it is spelt, is; the same key in other objects, or the same text as a value or in an
// array, is not.
TEST(TNOutsideJsonTest, AnObjectThatRepeatsAKeyIsRefusedAtTheRepeat)
{
    struct SCase {
        const char* text;
        int refusedAt; // -1: read by Qt
    };
    const SCase cases[] = {
        { R"({"a":1,"a":2})", 7 },
        { R"({"a":1,"\u0061":2})", 7 },
        { "{\"\xC3\xA9\":1,\"\\u00e9\":2}", 8 },
        { R"({"o":{"k":[1,{"k":2}],"k":3}})", 22 },
        { R"({"a":{"a":1},"b":{"a":2}})", -1 },
        { R"([{"a":1},{"a":2}])", -1 },
        { R"({"a":"a","b":["a","a"]})", -1 },
        { R"({"a\"":1,"a":2,"a\\":3})", -1 },
        { R"({"a":1,"a")", 7 },
    };
    for (const SCase& c : cases) {
        QJsonParseError error;
        const QJsonDocument document = readOutsideJson(QByteArray(c.text), &error);
        if (c.refusedAt < 0) {
            EXPECT_EQ(error.error, QJsonParseError::NoError) << c.text;
            EXPECT_FALSE(document.isNull()) << c.text;
        } else {
            EXPECT_EQ(error.error, QJsonParseError::IllegalValue) << c.text;
            EXPECT_EQ(error.offset, c.refusedAt) << c.text;
            EXPECT_TRUE(document.isNull()) << c.text;
        }
    }
}

TEST(TNOutsideJsonTest, ARawNulIsRefusedAtItsOffset)
{
    static const char raw[] = "{\"k\0\":1}";
    QJsonParseError error;
    EXPECT_TRUE(readOutsideJson(QByteArray(raw, int(sizeof raw) - 1), &error).isNull());
    EXPECT_EQ(error.error, QJsonParseError::IllegalValue);
    EXPECT_EQ(error.offset, 3);
}

} // namespace
