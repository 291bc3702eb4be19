// "audio_noise_suppression" on a tone in bursts over steady noise: the noise goes down, the tone
// stays, and the 10-millisecond framing keeps every sample however the input is cut.
#include "AudioEffectTest.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kRate16k = 16000;
constexpr double kToneHertz = 300.0;
constexpr double kToneAmplitude = 0.25;
constexpr double kNoiseAmplitude = 0.03;
// The tone sounds in the first half of every half second.
constexpr int kBurstFrames = kRate16k / 4;

// Deterministic white noise in [-1, 1] per channel and frame.
double Noise(int channel, int frame)
{
    std::uint64_t x = std::uint64_t(frame) * 2 + std::uint64_t(channel) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return double(x >> 11) / double(1ull << 52) - 1.0;
}

bool ToneSounds(int frame, int rate)
{
    return frame * kRate16k / rate / kBurstFrames % 2 == 0;
}

VxTestWave NoisyBursts(int rate)
{
    return [=](int channel, int frame) {
        const double tone
            = ToneSounds(frame, rate) ? kToneAmplitude * std::sin(2 * M_PI * kToneHertz * frame / rate) : 0.0;
        return tone + kNoiseAmplitude * Noise(channel, frame);
    };
}

class CVxAudioNoiseSuppressionTest : public OneAudioEffectTest {
protected:
    void SetUp() override
    {
        OneAudioEffectTest::SetUp();
        UseLevel(4);
    }

    void UseLevel(int level)
    {
        Use("audio_noise_suppression");
        settings->SetIntParam(100, level);
    }

    std::vector<std::vector<double>> Suppress(int format, int channels, int rate, int frames, int chunk)
    {
        return RenderWave({ format, channels, frames, chunk, rate }, NoisyBursts(rate));
    }
};

// The root mean square of the values in the silent halves of the bursts from second 1 on,
// leaving the edges out.
double NoiseLevel(const std::vector<double>& values)
{
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t start = kRate16k + kBurstFrames; start + kBurstFrames <= values.size();
         start += 2 * kBurstFrames) {
        for (std::size_t t = start + 800; t < start + kBurstFrames - 800; ++t) {
            sum += values[t] * values[t];
            ++count;
        }
    }
    return std::sqrt(sum / double(count));
}

// The tone's amplitude in each sounding half from second 1 on, edges left out.
std::vector<double> ToneLevels(const std::vector<double>& values)
{
    std::vector<double> levels;
    for (std::size_t start = kRate16k; start + kBurstFrames <= values.size(); start += 2 * kBurstFrames)
        levels.push_back(ToneAmplitude(values, kToneHertz, kRate16k, start + 800, start + kBurstFrames - 800));
    return levels;
}

TEST_F(CVxAudioNoiseSuppressionTest, LowersTheNoiseAndKeepsTheTone)
{
    constexpr int kFrames = 4 * kRate16k;
    std::vector<double> input;
    for (int frame = 0; frame < kFrames; ++frame)
        input.push_back(NoisyBursts(kRate16k)(0, frame));
    for (const int format : { VxSampleFormatS16, VxSampleFormatFloat }) {
        SCOPED_TRACE(format);
        UseLevel(4);
        const auto out = Suppress(format, 2, kRate16k, kFrames, 1024);
        for (int c = 0; c < 2; ++c) {
            ASSERT_GT(out[std::size_t(c)].size(), std::size_t(kFrames - 160));
            EXPECT_LT(NoiseLevel(out[std::size_t(c)]), 0.3 * NoiseLevel(input));
            for (const double level : ToneLevels(out[std::size_t(c)]))
                EXPECT_NEAR(level, kToneAmplitude, 0.1 * kToneAmplitude);
        }
    }
}

TEST_F(CVxAudioNoiseSuppressionTest, TheHighestLevelSuppressesMoreThanTheLowest)
{
    constexpr int kFrames = 4 * kRate16k;
    UseLevel(1);
    const auto mild = Suppress(VxSampleFormatS16, 1, kRate16k, kFrames, 1024);
    UseLevel(4);
    const auto strong = Suppress(VxSampleFormatS16, 1, kRate16k, kFrames, 1024);
    EXPECT_LT(NoiseLevel(strong[0]), 0.5 * NoiseLevel(mild[0]));
}

// Renders too short for a block are carried whole: the output is the same as from large renders,
// short only by what is still carried.
TEST_F(CVxAudioNoiseSuppressionTest, TheFramingDoesNotDependOnHowTheInputIsCut)
{
    constexpr int kFrames = 8000;
    const auto large = Suppress(VxSampleFormatS16, 2, kRate16k, kFrames, 1024);
    UseLevel(4);
    const auto small = Suppress(VxSampleFormatS16, 2, kRate16k, kFrames, 100);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(small[std::size_t(c)].size(), std::size_t(kFrames / 160 * 160));
        EXPECT_EQ(small[std::size_t(c)], large[std::size_t(c)]);
    }
}

// At 48 kHz the renders are resampled to 16 kHz and back; all that is missing at the end is what
// the carry and the resamplers still hold.
TEST_F(CVxAudioNoiseSuppressionTest, AtAnotherRateEverySampleComesBackButTheLast)
{
    constexpr int kFrames = 2 * kRate;
    const auto out = Suppress(VxSampleFormatFloat, 2, kRate, kFrames, 1024);
    EXPECT_LE(out[0].size(), std::size_t(kFrames));
    EXPECT_GE(out[0].size(), std::size_t(kFrames - 3 * 160 - 200));
    // Within the burst that starts at second 1.
    EXPECT_NEAR(ToneAmplitude(out[0], kToneHertz, kRate, kRate + kRate / 20, kRate + kRate / 5), kToneAmplitude,
        0.25 * kToneAmplitude);
}

// The converters follow the input: audio of another rate and format after the first is
// resampled from what it is, not from what came before.
TEST_F(CVxAudioNoiseSuppressionTest, AnotherRateOrFormatGetsConvertersOfItsOwn)
{
    Suppress(VxSampleFormatFloat, 1, kRate, kRate, 1024);
    const auto out = Suppress(VxSampleFormatS16, 1, kRate16k, 2 * kRate16k, 1024);
    EXPECT_NEAR(
        ToneAmplitude(out[0], kToneHertz, kRate16k, 800, kBurstFrames - 800), kToneAmplitude, 0.1 * kToneAmplitude);
}

} // namespace
