/*
 * Checks the exact text that two ways of logging send to standard error: a line put together piece
 * by piece through a handle, and the single calls VxcLogf and VxcWriteLog. Each test runs its
 * calls inside debugOutputOf and compares everything captured, newline included. The append calls
 * return the handle they were given, so they can be nested with the first piece innermost.
 */
#include "VxcLog.h"

#include "CVxMessageLogger.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// GoogleTest allows one capture of standard error at a time and aborts on a second, so log must
// not call this function again.
template <typename Log> std::string debugOutputOf(Log log)
{
    ::testing::internal::CaptureStderr();
    log();
    return ::testing::internal::GetCapturedStderr();
}

TEST(VxcLogTest, LineIsWrittenWholeWhenReleased)
{
    VxcLogLine* line = nullptr;
    const std::string output = debugOutputOf([&] {
        VxcLogLineAppendInt(
            VxcLogLineAppend(
                VxcLogLineAppend(VxcLogLineAppend(VxcLogLineError(&line), "internal error "), "/models/face.model"),
                ":"),
            42);
        // The line is still held here; the release below writes it and sets the handle back to
        // null.
        EXPECT_NE(line, nullptr);
        VxcReleaseLogLine(&line);
    });
    EXPECT_EQ(output, "internal error /models/face.model:42\n");
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(debugOutputOf([&] { VxcReleaseLogLine(&line); }), "") << "a second release writes nothing";
}

TEST(VxcLogTest, IntegersAreDecimalWithTheirSign)
{
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int.
    struct SCase {
        std::int32_t value;
        const char* text;
    } cases[] = { { 0, "0" }, { 7, "7" }, { -7, "-7" }, { 2147483647, "2147483647" },
        { -2147483647 - 1, "-2147483648" }, { 1000, "1000" } };
    for (const SCase& c : cases) {
        VxcLogLine* line = nullptr;
        const std::string output = debugOutputOf([&] {
            VxcLogLineAppendInt(VxcLogLineInfo(&line), c.value);
            VxcReleaseLogLine(&line);
        });
        EXPECT_EQ(output, std::string(c.text) + "\n");
    }
}

TEST(VxcLogTest, EveryLevelIsWrittenWhateverTheSdkLogLevel)
{
    VxSetLogLevel(0);
    VxcLogLine* line = nullptr;
    const std::string output = debugOutputOf([&] {
        VxcLogLineAppend(VxcLogLineInfo(&line), "info");
        VxcReleaseLogLine(&line);
        VxcLogLineAppend(VxcLogLineWarning(&line), "warning");
        VxcReleaseLogLine(&line);
        VxcLogf("printf %d", 1);
        VxcWriteLog("plain", VxcLogLevelError);
    });
    VxSetLogLevel(3);
    EXPECT_EQ(output, "info\nwarning\nprintf 1\nplain\n");
}

TEST(VxcLogTest, HandlesWithoutALineDoNothing)
{
    VxcLogLine* line = nullptr;
    const std::string output = debugOutputOf([&] {
        VxcReleaseLogLine(nullptr);
        VxcReleaseLogLine(&line);
        // With no line behind the handle the text is dropped, but the handle still comes back, so
        // a nested chain can go on.
        EXPECT_EQ(VxcLogLineAppend(&line, "lost"), &line);
        EXPECT_EQ(VxcLogLineAppendInt(nullptr, 1), nullptr);
        EXPECT_EQ(VxcLogLineError(nullptr), nullptr);
        VxcWriteLog(nullptr, VxcLogLevelError);

        // Starting a line over one that is held writes the held one first, so nothing is lost.
        VxcLogLineAppend(VxcLogLineError(&line), "first");
        // The null text adds nothing and does not break the chain: "second" still lands on the new
        // line.
        VxcLogLineAppend(VxcLogLineAppend(VxcLogLineError(&line), nullptr), "second");
        VxcReleaseLogLine(&line);
    });
    EXPECT_EQ(output, "first\nsecond\n");
}

TEST(VxcLogTest, FormattedLinesAreCutTo1023Characters)
{
    // Of the 2000 characters 1023 remain, and the newline comes on top of them.
    const std::string longText(2000, 'x');
    EXPECT_EQ(debugOutputOf([&] { VxcLogf("%s", longText.c_str()); }), std::string(1023, 'x') + "\n");
    EXPECT_EQ(debugOutputOf([] { VxcLogf("Pixel format conversion from %d to %d is not supported!", 8, 0); }),
        "Pixel format conversion from 8 to 0 is not supported!\n");
}

} // namespace
