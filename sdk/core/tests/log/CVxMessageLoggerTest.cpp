#include "CVxMessageLogger.h"

#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST_F(LoggerTest, LevelDecidesWhichSeveritiesPass)
{
    struct Case {
        unsigned level;
        const char* expected;
    } cases[] = { { 0, "" }, { 1, "e\n" }, { 2, "w\ne\n" }, { 3, "i\nw\ne\n" }, { 4, "i\nw\ne\n" } };
    for (const Case& c : cases) {
        VxSetLogLevel(c.level);
        const std::string out = debugOutputOf([] {
            CVxMessageLogger().info("i");
            CVxMessageLogger().warning("w");
            CVxMessageLogger().error("e");
        });
        EXPECT_EQ(out, c.expected) << "level " << c.level;
    }
}

TEST_F(LoggerTest, LevelAboveFourIsIgnoredAndDefaultIsThree)
{
    EXPECT_EQ(VxLogLevel(), 3);
    VxSetLogLevel(1);
    VxSetLogLevel(5);
    EXPECT_EQ(VxLogLevel(), 1);
    EXPECT_TRUE(VxLogLevelPasses(VxLogError));
    EXPECT_FALSE(VxLogLevelPasses(VxLogWarning));
    VxSetLogLevel(4);
    EXPECT_TRUE(VxLogLevelPasses(0));
}

TEST_F(LoggerTest, PrintfFormFormatsAndCutsAt1023Bytes)
{
    EXPECT_EQ(debugOutputOf([] { CVxMessageLogger().error("%s=%d", "x", 42); }), "x=42\n");
    EXPECT_EQ(debugOutputOf([] { CVxMessageLogger().error("%s", ""); }), "\n");

    const std::string longText(2000, 'a');
    const std::string out = debugOutputOf([&] { CVxMessageLogger().error("%s", longText.c_str()); });
    EXPECT_EQ(out, std::string(1023, 'a') + "\n");
}

TEST_F(LoggerTest, LocationPrefixWhenTheCallSiteGivesAFile)
{
    const std::string out = debugOutputOf([] { CVxMessageLogger("a.cpp", 7, "f").warning("boom"); });
    EXPECT_EQ(out, "a.cpp(7), f: boom\n");
}

TEST_F(LoggerTest, OnlyRecordsAskingForTheFileReachItWhileTheSwitchIsOff)
{
    debugOutputOf([] {
        CVxMessageLogger().error("plain");
        CVxMessageLogger(true).error("to file");
    });
    EXPECT_EQ(fileRecords(), std::vector<std::string> { "to file" });

    VxSetLogToFile(true);
    const std::string out = debugOutputOf([] { CVxMessageLogger().info("both"); });
    EXPECT_EQ(out, "both\n"); // the debugger output gets it as well
    EXPECT_EQ(fileRecords(), (std::vector<std::string> { "to file", "both" }));

    VxSetLogLevel(0);
    debugOutputOf([] { CVxMessageLogger(true).error("dropped"); });
    EXPECT_EQ(fileRecords().size(), 2u);
}

TEST_F(LoggerTest, ReplacingTheSinkAnswersTheOneBeforeSoItCanBePutBack)
{
    const VxLogFileSink collecting = VxSetLogFileSink(nullptr);
    ASSERT_NE(collecting, nullptr);
    debugOutputOf([] { CVxMessageLogger(true).error("nowhere"); });
    EXPECT_TRUE(fileRecords().empty());

    EXPECT_EQ(VxSetLogFileSink(collecting), nullptr);
    debugOutputOf([] { CVxMessageLogger(true).error("back"); });
    EXPECT_EQ(fileRecords(), std::vector<std::string> { "back" });
}

} // namespace
