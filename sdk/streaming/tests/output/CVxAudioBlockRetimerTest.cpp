#include "CVxAudioBlockRetimer_p.h"

#include "LoggerTest.h"
#include "VxAudioTesting.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kFrames = CVxAudioBlockRetimer::blockFrames;
constexpr std::int64_t kOneSecond = 1000000;

struct SRetimedBlock {
    std::vector<std::int16_t> samples; // interleaved
    std::int64_t time;
    bool credit;
};

// Collects what the retimer hands on, and counts the credits it gives back at once.
class CVxAudioBlockRetimerTest : public LoggerTest {
protected:
    CVxAudioBlockRetimerTest()
        : retimer(
            [this](CVxComPtr<IVxAudioSamples> block, std::int64_t time, bool credit) {
                SVxAudioPlanes planes;
                block->GetDataPlanes(&planes);
                const auto* first = reinterpret_cast<const std::int16_t*>(planes.planes[0]);
                const int samples = block->GetChannelCount() * block->GetActualSampleCount();
                blocks.push_back({ { first, first + samples }, time, credit });
            },
            [this] { ++returnedCredits; })
    {
    }

    // A block at the rate each of whose samples is value(frame of the stream); stereo unless told.
    template <typename Value> CVxComPtr<IVxAudioSamples> block(int rate, int firstFrame, Value value, int channels = 2)
    {
        CVxComPtr<IVxAudioSamples> samples = allocateSamples(VxSampleFormatS16, rate, kFrames, channels);
        SVxAudioPlanes planes;
        samples->GetDataPlanes(&planes);
        auto* data = reinterpret_cast<std::int16_t*>(planes.planes[0]);
        for (int i = 0; i < kFrames; ++i) {
            for (int c = 0; c < channels; ++c)
                data[channels * i + c] = value(firstFrame + i);
        }
        samples->SetActualSampleCount(kFrames);
        return samples;
    }

    std::vector<std::int16_t> leftChannel() const
    {
        std::vector<std::int16_t> left;
        for (const SRetimedBlock& b : blocks) {
            for (std::size_t i = 0; i < b.samples.size(); i += 2)
                left.push_back(b.samples[i]);
        }
        return left;
    }
    int carriedCredits() const
    {
        int credits = 0;
        for (const SRetimedBlock& b : blocks)
            credits += b.credit ? 1 : 0;
        return credits;
    }

    std::vector<SRetimedBlock> blocks;
    int returnedCredits = 0;
    CVxAudioBlockRetimer retimer;
};

std::int16_t sine(int frame, double frequency, int rate)
{
    return std::int16_t(std::lround(8000.0 * std::sin(2.0 * M_PI * frequency * frame / rate)));
}

// Sign changes from below to at-or-above zero per second of audio played at the rate.
double risingCrossingsPerSecond(const std::vector<std::int16_t>& samples, int rate)
{
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0 && samples[i] >= 0) ? 1 : 0;
    return crossings * double(rate) / double(samples.size());
}

} // namespace

TEST_F(CVxAudioBlockRetimerTest, AudioOutsideEverySegmentPassesUnchangedAtItsMappedTime)
{
    // Stream time 0-1 s plays at 5-7 s; later times move by those 6 s.
    const CVxRefPtr<CVxPlaybackTimeMap> map(
        new CVxPlaybackTimeMap({ { 0, kOneSecond, 0, 5 * kOneSecond, 7 * kOneSecond } }));
    for (int i = 0; i < 3; ++i)
        retimer.retime(*block(48000, i * kFrames, [](int f) { return std::int16_t(f); }), 2 * kOneSecond, *map);

    ASSERT_EQ(blocks.size(), 3u);
    const std::vector<std::int16_t> left = leftChannel();
    for (int f = 0; f < 3 * kFrames; ++f)
        ASSERT_EQ(left[std::size_t(f)], std::int16_t(f)) << f;
    // Each block is timed from the first one's mapped time on, 1024 frames at 48 kHz apart.
    EXPECT_EQ(blocks[0].time, 8 * kOneSecond);
    EXPECT_EQ(blocks[1].time, 8 * kOneSecond + 21333);
    EXPECT_EQ(blocks[2].time, 8 * kOneSecond + 2 * 21333);
    EXPECT_EQ(carriedCredits(), 3);
    EXPECT_EQ(returnedCredits, 0);
}

TEST_F(CVxAudioBlockRetimerTest, ASegmentOfSpeedTwoPlaysHalfTheFramesAtTwiceThePitch)
{
    // One second of stream in half a second of presentation.
    const CVxRefPtr<CVxPlaybackTimeMap> map(new CVxPlaybackTimeMap({ { 0, 10 * kOneSecond, 0, 0, 5 * kOneSecond } }));
    const int pushed = 40;
    for (int i = 0; i < pushed; ++i) {
        retimer.retime(*block(48000, i * kFrames, [](int f) { return sine(f, 500.0, 48000); }),
            std::int64_t(i) * kFrames * kOneSecond / 48000, *map);
    }
    retimer.reset();

    // 48 kHz resampled to 24 kHz, played at 48 kHz.
    EXPECT_NEAR(double(blocks.size()), pushed / 2.0, 1.0);
    EXPECT_NEAR(risingCrossingsPerSecond(leftChannel(), 48000), 1000.0, 10.0);
    EXPECT_EQ(carriedCredits() + returnedCredits, pushed);
    // Re-timed blocks play at the input rate, so they follow each other by 1024 frames of it.
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i].time - blocks[i - 1].time, 21333) << i;
}

TEST_F(CVxAudioBlockRetimerTest, LeavingASegmentDrainsItsResamplerBeforeTheAudioThatFollows)
{
    const CVxRefPtr<CVxPlaybackTimeMap> map(new CVxPlaybackTimeMap({ { 0, kOneSecond, 0, 0, kOneSecond / 2 } }));
    const std::int16_t marker = 12345;
    for (int i = 0; i < 8; ++i) {
        retimer.retime(*block(48000, i * kFrames, [](int f) { return sine(f, 500.0, 48000); }),
            std::int64_t(i) * kFrames * kOneSecond / 48000, *map);
    }
    for (int i = 0; i < 4; ++i)
        retimer.retime(*block(48000, 0, [](int) { return marker; }), kOneSecond + i * 21333, *map);
    retimer.reset();

    const std::vector<std::int16_t> left = leftChannel();
    std::size_t firstMarker = 0;
    while (firstMarker < left.size() && left[firstMarker] != marker)
        ++firstMarker;
    // Everything the resampler held comes first: 8 blocks at half their frames, the tail included.
    EXPECT_NEAR(double(firstMarker), 8 * kFrames / 2.0, 8.0);
    ASSERT_LT(firstMarker, left.size());
    for (std::size_t i = firstMarker; i < left.size(); ++i)
        ASSERT_EQ(left[i], marker) << i;
    EXPECT_EQ(carriedCredits() + returnedCredits, 12);
}

TEST_F(CVxAudioBlockRetimerTest, ASegmentThatCannotBeResampledDropsItsBlocksWithTheirCredits)
{
    // A segment of stream time that takes no presentation time.
    const CVxRefPtr<CVxPlaybackTimeMap> map(new CVxPlaybackTimeMap({ { 0, kOneSecond, 0, kOneSecond, kOneSecond } }));
    for (int i = 0; i < 3; ++i)
        retimer.retime(*block(44100, 0, [](int) { return std::int16_t(1); }), i * 23220, *map);
    EXPECT_TRUE(blocks.empty());
    EXPECT_EQ(returnedCredits, 3);
}

TEST_F(CVxAudioBlockRetimerTest, AResetGivesBackTheCreditOfTheBlockBeingFilled)
{
    const CVxRefPtr<CVxPlaybackTimeMap> map(new CVxPlaybackTimeMap({ { 0, kOneSecond, 0, 0, kOneSecond / 2 } }));
    // At double speed one block fills half a re-timed one, which holds its credit.
    retimer.retime(*block(48000, 0, [](int f) { return sine(f, 500.0, 48000); }), 0, *map);
    EXPECT_TRUE(blocks.empty());
    EXPECT_EQ(returnedCredits, 0);
    retimer.reset();
    EXPECT_EQ(returnedCredits, 1);

    // After a reset a block is timed afresh from its own mapped time: 3 s less the half second saved.
    retimer.retime(*block(48000, 0, [](int) { return std::int16_t(7); }), 3 * kOneSecond, *map);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].time, 5 * kOneSecond / 2);
    EXPECT_EQ(blocks[0].samples[0], 7);
}

TEST_F(CVxAudioBlockRetimerTest, ASegmentPlaysAtItsGainInMonoAndStereoOnly)
{
    // Speed 1, so that only the gain changes the samples.
    struct SCase {
        int channels;
        double gain;
        std::int16_t played;
        bool refused;
    } cases[] = {
        { 2, 0.5, 4000, false }, { 1, 0.25, 2000, false }, { 2, 1.0, 8000, false }, { 2, 0.0, 0, false },
        { 3, 0.5, 8000, true }, // no mixing matrix for more channels: played as it is
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at gain " << c.gain);
        blocks.clear();
        returnedCredits = 0;
        SVxPlaybackTimeSegment segment { 0, kOneSecond, 0, 0, kOneSecond };
        segment.gain = c.gain;
        const CVxRefPtr<CVxPlaybackTimeMap> map(new CVxPlaybackTimeMap({ segment }));
        const std::string log = debugOutputOf([&] {
            for (int i = 0; i < 2; ++i)
                retimer.retime(*block(
                                   48000, i * kFrames, [](int) { return std::int16_t(8000); }, c.channels),
                    i * 21333, *map);
            retimer.reset();
        });
        EXPECT_EQ(log.find("Unsupported channel count!") != std::string::npos, c.refused) << log;
        ASSERT_FALSE(blocks.empty());
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            for (std::size_t i = 0; i < blocks[b].samples.size(); ++i)
                ASSERT_EQ(blocks[b].samples[i], c.played) << "block " << b << " sample " << i;
        }
        EXPECT_EQ(blocks[0].samples.size(), std::size_t(kFrames * c.channels));
        EXPECT_EQ(carriedCredits() + returnedCredits, 2);
    }
}
