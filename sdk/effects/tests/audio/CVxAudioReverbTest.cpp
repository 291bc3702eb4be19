// "audio_reverb" against the first pass of its network worked out by hand: pre-delay, each comb's
// first echo, and the all-passes' trains of echoes, before any comb has fed back into itself.
#include "AudioEffectTest.h"
#include "IVxEffectContext.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRate44k = 44100;
// The delays at 44100 Hz and full room scale, and with the second array's spread of one step.
const std::vector<std::size_t> kCombs { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
const std::vector<std::size_t> kAllPasses { 225, 341, 441, 556 };
const std::vector<std::size_t> kSpreadCombs { 1128, 1176, 1289, 1344, 1434, 1479, 1569, 1605 };
const std::vector<std::size_t> kSpreadAllPasses { 237, 329, 453, 544 };
// 10 ms at 44100 Hz, and 0 dB of wet gain.
constexpr std::size_t kPreDelay = 441;
constexpr double kWetGain = 0.015;

// A unit impulse through the network, up to the first comb's second round: every comb's first echo,
// each through the all-passes, x[t] -> -x[t] + sum over n >= 1 of 0.5^(n-1) x[t - nM].
std::vector<double> FirstPassResponse(
    const std::vector<std::size_t>& combs, const std::vector<std::size_t>& allPasses, double scale)
{
    const std::size_t length = kPreDelay + 2 * *std::min_element(combs.begin(), combs.end());
    std::vector<double> response(length);
    for (const std::size_t comb : combs)
        response[kPreDelay + comb] += 1.0;
    for (const std::size_t delay : allPasses) {
        std::vector<double> next(length);
        for (std::size_t t = 0; t < length; ++t) {
            if (response[t] == 0.0)
                continue;
            next[t] -= response[t];
            double weight = 1.0;
            for (std::size_t echo = t + delay; echo < length; echo += delay, weight *= 0.5)
                next[echo] += response[t] * weight;
        }
        response.swap(next);
    }
    for (double& value : response)
        value *= scale;
    return response;
}

class CVxAudioReverbTest : public OneAudioEffectTest {
protected:
    void SetUp() override
    {
        OneAudioEffectTest::SetUp();
        Use("audio_reverb");
        settings->SetFloatParam(300, 100.0);
        settings->SetFloatParam(600, 0.0);
        settings->SetBooleanParam(700, true);
    }

    std::vector<std::vector<double>> Reverb(
        int channels, int frames, const VxTestWave& wave, int rate = kRate44k, int chunk = 3000)
    {
        return RenderWave({ VxSampleFormatFloat, channels, frames, chunk, rate }, wave);
    }
};

VxTestWave ImpulseOn(int channel)
{
    return [=](int c, int frame) { return c == channel && frame == 0 ? 1.0 : 0.0; };
}

void ExpectResponse(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_GE(actual.size(), expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t)
        ASSERT_NEAR(actual[t], expected[t], 1e-6) << "frame " << t;
}

// Mono has one array without spread; the wet signal is the network's output itself. Pieces of
// 1000 frames cut the network's 1024-frame blocks too.
TEST_F(CVxAudioReverbTest, AMonoImpulseComesBackThroughEachCombAndAllPass)
{
    const std::vector<double> expected = FirstPassResponse(kCombs, kAllPasses, kWetGain);
    const auto out = Reverb(1, int(expected.size()), ImpulseOn(0), kRate44k, 1000);
    ExpectResponse(out[0], expected);
    // Silent until the pre-delay and the shortest comb have passed.
    EXPECT_EQ(*std::max_element(out[0].begin(), out[0].begin() + kPreDelay + kCombs[0]), 0.0);
}

// At full stereo depth each channel has a second array with spread delays; each side takes half
// of the array that belongs to it.
TEST_F(CVxAudioReverbTest, AtFullStereoDepthTheRightSideHearsTheSpreadArray)
{
    settings->SetFloatParam(400, 100.0);
    const std::vector<double> left = FirstPassResponse(kCombs, kAllPasses, 0.5 * kWetGain);
    const std::vector<double> right = FirstPassResponse(kSpreadCombs, kSpreadAllPasses, 0.5 * kWetGain);
    const auto out = Reverb(2, int(std::max(left.size(), right.size())), ImpulseOn(0));
    ExpectResponse(out[0], left);
    ExpectResponse(out[1], right);
}

// At depth 0 the second array would equal the first, so the right side hears the same reverb as
// the left rather than none.
TEST_F(CVxAudioReverbTest, AtStereoDepthZeroBothSidesHearTheSameReverb)
{
    settings->SetFloatParam(400, 0.0);
    const std::vector<double> expected = FirstPassResponse(kCombs, kAllPasses, 0.5 * kWetGain);
    const auto out = Reverb(2, int(expected.size()), ImpulseOn(0));
    ExpectResponse(out[0], expected);
    ExpectResponse(out[1], expected);
}

TEST_F(CVxAudioReverbTest, TheDrySignalIsTheInputItselfWithoutPreDelay)
{
    settings->SetBooleanParam(700, false);
    const VxTestWave tone = [](int channel, int frame) { return 0.5 * std::sin(0.01 * (channel + 1) * frame); };
    const auto dry = Reverb(2, 4000, tone);
    settings->SetBooleanParam(700, true);
    context = CreateContext(effect.get());
    const auto wetOnly = Reverb(2, 4000, tone);
    for (int c = 0; c < 2; ++c) {
        for (std::size_t t = 0; t < 4000; ++t)
            ASSERT_NEAR(dry[std::size_t(c)][t], float(tone(c, int(t))) + wetOnly[std::size_t(c)][t], 1e-6) << t;
    }
}

// Parameters 100 to 600 shape the units when they are built; wet only acts at once.
TEST_F(CVxAudioReverbTest, ABuiltContextKeepsItsShapeButFollowsWetOnly)
{
    const auto impulse = ImpulseOn(0);
    const VxTestWave later = [](int, int frame) { return frame < 100 ? 0.0 : 0.25; };
    Reverb(1, 100, impulse);
    settings->SetFloatParam(600, 6.0);
    settings->SetFloatParam(300, 20.0);
    settings->SetBooleanParam(700, false);
    const auto changed = Reverb(1, 3000, later);

    settings->SetFloatParam(600, 0.0);
    settings->SetFloatParam(300, 100.0);
    settings->SetBooleanParam(700, true);
    context = CreateContext(effect.get());
    Reverb(1, 100, impulse);
    const auto kept = Reverb(1, 3000, later);
    for (std::size_t t = 0; t < 3000; ++t)
        ASSERT_NEAR(changed[0][t], kept[0][t] + float(later(0, int(t))), 1e-6) << t;
}

TEST_F(CVxAudioReverbTest, AnotherRateRebuildsTheContextFromSilence)
{
    Reverb(1, 100, ImpulseOn(0));
    std::vector<std::vector<double>> out;
    const std::string log = debugOutputOf([&] {
        out = Reverb(
            1, 3000, [](int, int) { return 0.0; }, 48000);
    });
    EXPECT_NE(log.find("Incompatible reverb context! Reinitialize"), std::string::npos) << log;
    EXPECT_EQ(*std::max_element(out[0].begin(), out[0].end()), 0.0);
}

// So low a rate rounds the shortest delays to nothing; every filter still keeps one frame.
TEST_F(CVxAudioReverbTest, AVeryLowRateStillRenders)
{
    settings->SetFloatParam(300, 0.0);
    settings->SetFloatParam(400, 100.0);
    const auto out = Reverb(2, 64, ImpulseOn(0), 8);
    ASSERT_EQ(out[1].size(), 64u);
    for (const double value : out[1])
        ASSERT_TRUE(std::isfinite(value));
}

} // namespace
