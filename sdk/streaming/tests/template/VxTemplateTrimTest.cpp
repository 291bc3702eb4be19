/*
 * Runs a table of trim windows through VxFitTemplateTrim and compares both ends of each result. A
 * row gives the wanted window, the length of its place, the durations of file and stream, and
 * whether the source is a still.
 */
#include "VxTemplateTrim.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kSecond = 1000000;

TEST(VxTemplateTrimTest, WindowsFitTheFileThatPlaysThem)
{
    // A trimOut of 0 means an open end. In the row with the shorter stream, 3 s to 8 s overshoots
    // the 6 s stream by 2 s, so the window moves back by 2 s, to 1 s and 6 s, and keeps its 5 s.
    // The stills come with durations of 0, which must not limit their windows.
    const struct {
        const char* name;
        SVxTemplateTrim trim;
        std::int64_t length;
        std::int64_t fileDuration;
        std::int64_t streamDuration;
        bool isStill;
        SVxTemplateTrim fitted;
    } cases[] = {
        { "open end runs to the end of the file", { 2 * kSecond, 0 }, 3 * kSecond, 10 * kSecond, 10 * kSecond, false,
            { 2 * kSecond, 10 * kSecond } },
        { "a start past the end starts a length before it", { 12 * kSecond, 0 }, 3 * kSecond, 10 * kSecond,
            10 * kSecond, false, { 7 * kSecond, 10 * kSecond } },
        { "a start past the end of a short file starts at 0", { 12 * kSecond, 0 }, 30 * kSecond, 10 * kSecond,
            10 * kSecond, false, { 0, 10 * kSecond } },
        { "a negative start becomes 0", { -kSecond, 3 * kSecond }, 3 * kSecond, 10 * kSecond, 10 * kSecond, false,
            { 0, 3 * kSecond } },
        { "a window past a shorter stream ends at its end", { 3 * kSecond, 8 * kSecond }, 5 * kSecond, 10 * kSecond,
            6 * kSecond, false, { kSecond, 6 * kSecond } },
        { "a window longer than the stream starts at 0 and keeps its length", { kSecond, 8 * kSecond }, 7 * kSecond,
            10 * kSecond, 4 * kSecond, false, { 0, 7 * kSecond } },
        { "a window inside the file stays", { kSecond, 3 * kSecond }, 2 * kSecond, 10 * kSecond, 10 * kSecond, false,
            { kSecond, 3 * kSecond } },
        { "a still's open end is the length of its place", { 0, 0 }, 4 * kSecond, 0, 0, true, { 0, 4 * kSecond } },
        { "a still keeps a given window", { kSecond, 2 * kSecond }, 4 * kSecond, 0, 0, true, { kSecond, 2 * kSecond } },
    };
    // The checks are non-fatal, so the remaining rows still run after a failure, and the row's
    // name tells which one it was.
    for (const auto& item : cases) {
        const SVxTemplateTrim fitted
            = VxFitTemplateTrim(item.trim, item.length, item.fileDuration, item.streamDuration, item.isStill);
        EXPECT_EQ(fitted.trimIn, item.fitted.trimIn) << item.name;
        EXPECT_EQ(fitted.trimOut, item.fitted.trimOut) << item.name;
    }
}

} // namespace
