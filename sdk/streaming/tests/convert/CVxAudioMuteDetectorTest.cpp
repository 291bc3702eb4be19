/*
 * Feeds constant-valued buffers to the mute detector and checks the quiet ranges it reports. One
 * helper builds a buffer and another feeds a series with rising times and gathers the ranges. The
 * detector remembers an open quiet stretch between calls, so within a test the order of the
 * buffers matters, also across separate series.
 */
#include "CVxAudioMuteDetector_p.h"
#include "ConvertTesting.h"
#include "VxAudioTesting.h"
#include "VxSampleFormat.h"

#include <vector>

namespace {

constexpr int kMuteTestFrameSize = 1024;
// In microseconds: 1024 samples at 44100 Hz last 1024 / 44100 s, about 23220.
constexpr std::int64_t kMuteTestFrameDuration = 23220;

// A mono buffer of frameSize samples, all of the value.
CVxComPtr<IVxAudioSamples> muteTestBuffer(std::int16_t value, int channels = 1, int format = VxSampleFormatS16)
{
    const CVxComPtr<IVxAudioSamples> samples = allocateSamples(format, 44100, kMuteTestFrameSize, channels);
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    // Only 16-bit buffers are filled. The float buffer is there to be refused for its format, so
    // its contents do not matter.
    if (format == VxSampleFormatS16) {
        auto* values = reinterpret_cast<std::int16_t*>(planes.planes[0]);
        for (int i = 0; i < kMuteTestFrameSize * channels; ++i)
            values[i] = value;
    }
    samples->SetActualSampleCount(kMuteTestFrameSize);
    return samples;
}

struct SDetectedMute {
    std::int64_t start;
    std::int64_t end;
};

// Feeds one buffer of each value, a frame duration apart, and collects the reported ranges.
std::vector<SDetectedMute> detectMutes(CVxAudioMuteDetector* detector, const std::vector<std::int16_t>& values)
{
    std::vector<SDetectedMute> found;
    // Times restart at 0 with each call, while the detector carries its state over from the
    // previous one.
    std::int64_t time = 0;
    for (const std::int16_t value : values) {
        SDetectedMute range {};
        if (detector->DetectedAudioSamplesMute(muteTestBuffer(value).get(), time, kMuteTestFrameSize,
                kMuteTestFrameDuration, &range.start, &range.end))
            found.push_back(range);
        time += kMuteTestFrameDuration;
    }
    return found;
}

using AudioMuteDetectorTest = ConvertTest;

} // namespace

TEST_F(AudioMuteDetectorTest, ThresholdIsOnTheScaleOfSixteenBitSamples)
{
    CVxAudioMuteDetector detector;
    detector.start(-60.0f);
    EXPECT_TRUE(detector.enabled());
    // -60 dB is a factor of 0.001, and 0.001 * 32768 = 32.77.
    EXPECT_NEAR(detector.threshold(), 32.77f, 0.01f);
    // A level above 0 dB, however slightly, turns the detector off, even after an earlier start
    // had turned it on.
    detector.start(0.0005f);
    EXPECT_FALSE(detector.enabled());
}

TEST_F(AudioMuteDetectorTest, StretchEndsWithTheFirstLoudBuffer)
{
    CVxAudioMuteDetector detector;
    detector.start(-60.0f);
    // Loud, three quiet (one of them at the threshold), loud, loud, then quiet to the end.
    const std::vector<SDetectedMute> found = detectMutes(&detector, { 8000, 0, 32, -20, 8000, 8000, 0, 0 });
    // The last two quiet buffers form a stretch that no loud buffer closes, so it is not reported.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].start, 1 * kMuteTestFrameDuration);
    // The range includes the loud buffer that ends it: the quiet ones are 1 to 3, the loud one is
    // 4, and its end is at 5 frame durations.
    EXPECT_EQ(found[0].end, 5 * kMuteTestFrameDuration);
}

TEST_F(AudioMuteDetectorTest, LoudNegativeSamplesAreNotQuiet)
{
    CVxAudioMuteDetector detector;
    detector.start(-60.0f);
    // Without taking the magnitude, -8000 would lie below the threshold of 32.77 and pass for
    // silence.
    EXPECT_TRUE(detectMutes(&detector, { -8000, -8000, -8000 }).empty());
    // The loud series before left no stretch open, so the one found here starts with its own first
    // buffer at 0.
    const std::vector<SDetectedMute> found = detectMutes(&detector, { 0, -8000 });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].start, 0);
}

TEST_F(AudioMuteDetectorTest, OnlyMonoSixteenBitBuffersOfTheFrameSizeCount)
{
    CVxAudioMuteDetector detector;
    detector.start(-60.0f);
    std::int64_t start = 0;
    std::int64_t end = 0;
    // The samples are all zero, so it is the second channel alone that gets this buffer refused.
    EXPECT_FALSE(detector.DetectedAudioSamplesMute(
        muteTestBuffer(0, 2).get(), 0, kMuteTestFrameSize, kMuteTestFrameDuration, &start, &end));
    EXPECT_TRUE(logged("DetectedAudioSamplesMute only support mono channel2"));
    EXPECT_FALSE(detector.DetectedAudioSamplesMute(
        muteTestBuffer(0, 1, VxSampleFormatFloat).get(), 0, kMuteTestFrameSize, kMuteTestFrameDuration, &start, &end));
    EXPECT_TRUE(logged("DetectedAudioSamplesMute dont support current format:3"));
    // None of these opened a stretch: a loud buffer now reports nothing.
    EXPECT_TRUE(detectMutes(&detector, { 8000 }).empty());
    // A short buffer neither opens nor closes one.
    const CVxComPtr<IVxAudioSamples> shortQuiet = muteTestBuffer(0);
    // One sample fewer than the frame size passed with it. Had this silent buffer opened a
    // stretch, the loud one below would report it.
    shortQuiet->SetActualSampleCount(kMuteTestFrameSize - 1);
    EXPECT_FALSE(detector.DetectedAudioSamplesMute(
        shortQuiet.get(), 0, kMuteTestFrameSize, kMuteTestFrameDuration, &start, &end));
    EXPECT_TRUE(detectMutes(&detector, { 8000 }).empty());
}
