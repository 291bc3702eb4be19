// "audio_echo" as a feedback comb y[t] = x[t] + decay y[t - D], D = rate x delay frames, whatever
// the layout and however the input is cut into renders.
#include "AudioEffectTest.h"
#include "IVxEffectContext.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CVxAudioEchoTest : public OneAudioEffectTest {
protected:
    void SetUp() override
    {
        OneAudioEffectTest::SetUp();
        Use("audio_echo");
    }
};

double Silence(int, int)
{
    return 0.0;
}

// An impulse per channel, of its own height, at frame 0.
double Impulses(int channel, int frame)
{
    return frame == 0 ? 0.8 - 0.3 * channel : 0.0;
}

TEST_F(CVxAudioEchoTest, AnImpulseReturnsAfterEachDelayWeighedByTheDecay)
{
    struct SCase {
        int format;
        int channels;
        int chunk;
    };
    // Pieces that end on, before and past the end of the delay line.
    const SCase cases[] = {
        { VxSampleFormatFloat, 1, 1024 },
        { VxSampleFormatFloat, 2, 24000 },
        { VxSampleFormatFloatPlanar, 2, 7001 },
        { VxSampleFormatFloatPlanar, 1, 30000 },
    };
    settings->SetFloatParam(100, 0.5);
    settings->SetFloatParam(200, 0.5);
    constexpr int kDelay = 24000;
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " channels " << c.channels << " chunk " << c.chunk);
        context->Reset(nullptr, nullptr, nullptr);
        const auto out = RenderWave({ c.format, c.channels, 3 * kDelay + 10, c.chunk }, Impulses);
        for (int channel = 0; channel < c.channels; ++channel) {
            ASSERT_EQ(out[std::size_t(channel)].size(), std::size_t(3 * kDelay + 10));
            const double height = Impulses(channel, 0);
            for (std::size_t t = 0; t < out[std::size_t(channel)].size(); ++t) {
                const double expected = t % kDelay == 0 ? height * std::pow(0.5, double(t / kDelay)) : 0.0;
                ASSERT_NEAR(out[std::size_t(channel)][t], expected, 1e-7) << "frame " << t;
            }
        }
    }
}

// Against the sum y[t] = sum over n of decay^n x[t - nD], for a tone with a decay above 1 too.
TEST_F(CVxAudioEchoTest, ATonePilesUpAsTheSumOfItsDelayedCopies)
{
    constexpr int kRate8k = 8000;
    settings->SetFloatParam(100, 0.01);
    for (const double decay : { 0.3, 1.2 }) {
        SCOPED_TRACE(decay);
        context->Reset(nullptr, nullptr, nullptr);
        settings->SetFloatParam(200, decay);
        const VxTestWave wave = [](int channel, int frame) { return 0.5 * std::sin(0.05 * (channel + 1) * frame); };
        const auto out = RenderWave({ VxSampleFormatFloat, 2, 700, 333, kRate8k }, wave);
        constexpr int kDelay = 80;
        for (int channel = 0; channel < 2; ++channel) {
            for (int t = 0; t < 700; ++t) {
                double expected = 0;
                for (int n = 0; t - n * kDelay >= 0; ++n)
                    expected += std::pow(decay, n) * float(wave(channel, t - n * kDelay));
                ASSERT_NEAR(out[std::size_t(channel)][t], expected, 1e-5 * std::max(1.0, std::fabs(expected)))
                    << "channel " << channel << " frame " << t;
            }
        }
    }
}

TEST_F(CVxAudioEchoTest, TheDelayIsTruncatedToWholeFramesAndMustBeAtLeastOne)
{
    settings->SetFloatParam(100, 0.001);
    settings->SetFloatParam(200, 1.0);
    const auto out = RenderWave({ VxSampleFormatFloat, 1, 20, 20, 8000 }, Impulses);
    ASSERT_EQ(out[0].size(), 20u);
    EXPECT_FLOAT_EQ(float(out[0][8]), 0.8f);
    EXPECT_FLOAT_EQ(float(out[0][16]), 0.8f);
    EXPECT_EQ(out[0][7], 0.0);

    const auto input = Samples(VxSampleFormatFloat, 1, 20, Impulses, 999);
    VxResult result = VxResultSuccess;
    EXPECT_FALSE(Render(effect.get(), { input.get() }, settings.get(), &result, context.get()));
    EXPECT_EQ(result, VxResultFailure);
}

TEST_F(CVxAudioEchoTest, ANewDelayOrAResetStartsFromSilence)
{
    settings->SetFloatParam(100, 0.001);
    settings->SetFloatParam(200, 1.0);
    const auto first = RenderWave({ VxSampleFormatFloat, 1, 10, 10, 8000 }, Impulses);
    ASSERT_EQ(first[0].size(), 10u);

    // Kept, the old line would echo the impulse at frame 6 of this render.
    settings->SetFloatParam(100, 0.002);
    std::vector<std::vector<double>> second;
    const std::string log = debugOutputOf([&] {
        second = RenderWave({ VxSampleFormatFloat, 1, 20, 20, 8000 }, Silence);
    });
    EXPECT_NE(log.find("Incompatible echo context! Reinitialize"), std::string::npos) << log;
    for (const double value : second[0])
        ASSERT_EQ(value, 0.0);

    RenderWave({ VxSampleFormatFloat, 1, 10, 10, 8000 }, Impulses);
    context->Reset(nullptr, nullptr, nullptr);
    const std::string quiet = debugOutputOf([&] {
        second = RenderWave({ VxSampleFormatFloat, 1, 40, 40, 8000 }, Silence);
    });
    EXPECT_EQ(quiet.find("Incompatible"), std::string::npos) << quiet;
    for (const double value : second[0])
        ASSERT_EQ(value, 0.0);
}

} // namespace
