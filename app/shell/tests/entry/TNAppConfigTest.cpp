#include "TNAppConfig.h"
#include "TNServerSwitch.h"

#include <gtest/gtest.h>

namespace {

TEST(TNAppConfigTest, OnlyAWholeNonZeroNumberAsksForTheTestServers)
{
    const struct {
        const char* text;
        bool before;
        bool after;
    } cases[] = {
        { R"({"isTest": 1})", false, true },
        { R"({"isTest": -3})", false, true },
        { R"({"isTest": 1e10})", false, true },
        { R"({"isTest": 2.0, "other": "x"})", false, true },
        { R"({"isTest": true})", true, false },
        { R"({"isTest": "1"})", true, false },
        { R"({"isTest": 0.5})", true, false },
        { R"({"isTest": 0})", true, false },
        { R"({"isTest": null})", true, false },
        { R"({"other": 1})", true, false },
        { "not json", true, false },
        { R"({"isTest": 1)", true, false },
        { "", true, true },
        { "", false, false },
        { "[1]", true, true },
        { "[1]", false, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(testServerSwitchAfter(QByteArray(c.text), c.before), c.after) << c.text << " before " << c.before;
}

// No "config.json" beside the test binary: the switch stays as it was.
TEST(TNAppConfigTest, MissingFileLeavesTheSwitch)
{
    for (const bool before : { false, true }) {
        setTestServer(before);
        loadAppConfig();
        EXPECT_EQ(isTestServer(), before);
    }
    setTestServer(false);
}

} // namespace
