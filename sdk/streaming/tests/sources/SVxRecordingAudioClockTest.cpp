// The times of a recording's treated sound: counted on from the first buffer's time, so that effects
// that change the number of samples keep the sound continuous, and restarted at the input's own time
// once they fall more than ten seconds behind it.
#include "SVxRecordingAudioClock_p.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SStamp {
    std::int64_t inputTime;
    int count;
    int rate;
    std::int64_t expected;
};

struct SClockCase {
    std::string name;
    std::vector<SStamp> stamps;
};

} // namespace

TEST(SVxRecordingAudioClockTest, StampsFollowTheSamplesThatCameOut)
{
    const std::vector<SClockCase> cases {
        { "the first buffer keeps its time", { { 5000000, 441, 44100, 5000000 } } },
        { "later buffers follow the count, not their jittered input",
            { { 0, 44100, 44100, 0 }, { 990000, 441, 44100, 1000000 }, { 1030000, 882, 44100, 1010000 } } },
        { "an effect that held samples back stays continuous",
            { { 2000000, 0, 48000, 2000000 }, { 2020000, 1920, 48000, 2000000 }, { 2040000, 960, 48000, 2040000 } } },
        { "exactly ten seconds behind is still followed",
            { { 0, 44100, 44100, 0 }, { 11000000, 441, 44100, 1000000 } } },
        { "more than ten seconds behind restarts at the input's time",
            { { 0, 44100, 44100, 0 }, { 11000001, 441, 44100, 11000001 }, { 11500000, 441, 44100, 11010001 } } },
    };
    for (const SClockCase& clockCase : cases) {
        SCOPED_TRACE(clockCase.name);
        SVxRecordingAudioClock clock;
        for (std::size_t i = 0; i < clockCase.stamps.size(); ++i) {
            const SStamp& stamp = clockCase.stamps[i];
            EXPECT_EQ(clock.stamp(stamp.inputTime, stamp.count, stamp.rate), stamp.expected) << "buffer " << i;
        }
    }
}
