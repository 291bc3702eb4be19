#include "TNTimeTexts.h"

#include <gtest/gtest.h>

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
