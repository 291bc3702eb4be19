#include "TNTimeTexts.h"

#include <gtest/gtest.h>

#include <utility>

TEST(TNTimeTextsTest, ClockTextsHaveTwoDigitFieldsAndShowHoursOnlyWhenThereAreSome)
{
    const struct {
        int seconds;
        const char* text;
    } seconds[] = { { 0, "00:00:00" }, { 65, "00:01:05" }, { 3599, "00:59:59" }, { 3600, "01:00:00" },
        { 36000 + 61, "10:01:01" } };
    for (const auto& c : seconds)
        EXPECT_EQ(formatSecondsHHMMSS(c.seconds), QString::fromLatin1(c.text)) << c.seconds;

    const struct {
        std::int64_t microseconds;
        const char* text;
    } times[] = { { -1, "00:00:00" }, { 999999, "00:00:00" }, { 65000000, "00:01:05" },
        { 16000000, "00:00:16" }, { 360000LL * 1000000 + 1000000, "100:00:01" } };
    for (const auto& c : times)
        EXPECT_EQ(formatTimeHHMMSS(c.microseconds), QString::fromLatin1(c.text)) << c.microseconds;
}

// A material's length text, which a dropped file's record takes from its length.
TEST(TNTimeTextsTest, AMaterialsLengthShowsHoursOnlyFromOneHourOn)
{
    const std::pair<int, const char*> cases[] = { { 0, "00:00:00" }, { 4, "00:00:04" }, { 59 * 60 + 59, "00:59:59" },
        { 3600, "01:00:00" }, { 3725, "01:02:05" }, { 100 * 3600, "100:00:00" }, { -5, "00:00:00" } };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatTimeHHMMSS(std::int64_t(seconds) * 1000000), QLatin1String(text)) << seconds;
}
