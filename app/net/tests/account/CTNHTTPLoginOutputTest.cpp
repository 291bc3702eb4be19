#include "CTNHTTPLoginOutput.h"

#include <gtest/gtest.h>

namespace {

TEST(CTNHTTPLoginOutputTest, ALoginNeedsAnObjectPayloadButNoToken)
{
    struct SCase {
        const char* body;
        bool parsed;
        const char* token;
        const char* nanoId;
    };
    const SCase cases[] = {
        { R"({"code":0,"data":{"token":"abc","nanoId":"n1"}})", true, "abc", "n1" },
        { R"({"code":0,"data":{"token":123,"nanoId":true}})", true, "123", "1" },
        { R"({"code":0,"data":{"token":true}})", true, "1", "" },
        { R"({"code":0,"data":{}})", true, "", "" },
        { R"({"code":0,"data":["abc"]})", false, "", "" },
        { R"({"code":0})", false, "", "" },
        { R"({"code":9,"data":{"token":"abc"}})", false, "", "" },
    };
    for (const SCase& c : cases) {
        HTTP::CTNHTTPLoginOutput output;
        EXPECT_EQ(output.parse(QString::fromUtf8(c.body)), c.parsed) << c.body;
        EXPECT_EQ(output.token, QLatin1String(c.token)) << c.body;
        EXPECT_EQ(output.nanoId, QLatin1String(c.nanoId)) << c.body;
    }
}

} // namespace
