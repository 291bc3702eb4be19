// "audio_fading" weighs its two inputs by 1 - p and p with the mixer's arithmetic, p moving by its
// step from frame to frame; with a cut inside its window, each input on its own side of the cut.
#include "AudioEffectTest.h"
#include "IVxAudioEffectResourceManager.h"
#include "VxRenderAudioEffect.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CVxAudioFadingTest = AudioEffectTest;

constexpr int kFadeFrames = 513;

TEST_F(CVxAudioFadingTest, WeighsTheFirstInputByOneMinusProgressAndTheSecondByProgress)
{
    for (const int format : { VxSampleFormatS16, VxSampleFormatFloat }) {
        const auto from = Samples(format, 2, kFadeFrames, ToneWave(440.0, 0.9));
        const auto to = Samples(format, 2, kFadeFrames, ToneWave(660.0, -0.7));
        for (const double progress : { 0.25, 0.5, 0.9, 1.0 }) {
            SCOPED_TRACE(testing::Message() << "progress " << progress << " format " << format);
            const auto fading = CreateAudioEffect("audio_fading");
            const auto settings = CreateSettings(fading.get());
            settings->SetFloatParam(100, progress);
            VxResult result = VxResultFailure;
            const auto out = Render(fading.get(), { from.get(), to.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            ASSERT_EQ(out->GetActualSampleCount(), kFadeFrames);
            const auto w = float(1.0 - progress);
            const auto p = float(progress);
            const std::vector<std::array<float, 4>> gains { { w, 0, w, 0 }, { p, 0, p, 0 } };
            for (int frame = 0; frame < kFadeFrames; ++frame) {
                for (int channel = 0; channel < 2; ++channel) {
                    const double expected = ExpectedMixAt({ from.get(), to.get() }, gains, channel, frame);
                    ASSERT_NEAR(SampleAt(out.get(), channel, frame), expected, 1e-6) << frame;
                    // And in plain terms, to within the 16-bit truncation.
                    const double plain = (1.0 - progress) * SampleAt(from.get(), channel, frame)
                        + progress * SampleAt(to.get(), channel, frame);
                    ASSERT_NEAR(SampleAt(out.get(), channel, frame), plain, 2.5 / 32768.0) << frame;
                }
            }
        }
    }
}

// With a progress step the progress moves from frame to frame: frame n weighs p + n x step, so that
// a crossfade ramps within a render instead of stepping at its start.
TEST_F(CVxAudioFadingTest, AProgressStepMovesTheProgressFrameByFrame)
{
    const auto from = Samples(VxSampleFormatFloat, 2, kFadeFrames, ToneWave(440.0, 0.9));
    const auto to = Samples(VxSampleFormatFloat, 2, kFadeFrames, ToneWave(660.0, -0.7));
    const auto fading = CreateAudioEffect("audio_fading");
    const auto settings = CreateSettings(fading.get());
    settings->SetFloatParam(100, 0.25);
    settings->SetFloatParam(200, 0.5 / kFadeFrames);
    VxResult result = VxResultFailure;
    const auto out = Render(fading.get(), { from.get(), to.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    ASSERT_EQ(out->GetActualSampleCount(), kFadeFrames);
    for (int frame = 0; frame < kFadeFrames; ++frame) {
        const double progress = 0.25 + 0.5 * frame / kFadeFrames;
        for (int channel = 0; channel < 2; ++channel) {
            const double expected = (1.0 - progress) * SampleAt(from.get(), channel, frame)
                + progress * SampleAt(to.get(), channel, frame);
            ASSERT_NEAR(SampleAt(out.get(), channel, frame), expected, 1e-5) << frame;
        }
    }
}

// With a cut c the first input fades out until the progress reaches c and the second fades in from
// there, frame by frame, wherever the cut falls against the render and its frames.
TEST_F(CVxAudioFadingTest, ACutDipsThroughSilenceFrameByFrame)
{
    const struct {
        const char* name;
        double progress;
        double step;
        double cut;
    } cases[] = {
        { "cut between two frames", 0.25, 0.5 / kFadeFrames, 0.5 },
        { "cut on a frame", 0.0, 1.0 / 1024, 0.125 },
        { "cut in the second frame", 0.2, 0.001, 0.2005 },
        { "cut in the last frame", 0.0, 0.001, 0.5125 },
        { "cut past the render", 0.1, 0.001, 0.75 },
        { "cut before the render", 0.6, 0.0005, 0.5 },
        { "whole window in one render", 0.0, 1.0 / kFadeFrames, 0.5 },
    };
    const auto from = Samples(VxSampleFormatFloat, 2, kFadeFrames, ToneWave(440.0, 0.9));
    const auto to = Samples(VxSampleFormatFloat, 2, kFadeFrames, ToneWave(660.0, -0.7));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fading = CreateAudioEffect("audio_fading");
        const auto settings = CreateSettings(fading.get());
        settings->SetFloatParam(100, c.progress);
        settings->SetFloatParam(200, c.step);
        settings->SetFloatParam(201, c.cut);
        VxResult result = VxResultFailure;
        const auto out = Render(fading.get(), { from.get(), to.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        ASSERT_EQ(out->GetActualSampleCount(), kFadeFrames);
        for (int frame = 0; frame < kFadeFrames; ++frame) {
            const double progress = c.progress + c.step * frame;
            const double outgoing = std::max(1 - progress / c.cut, 0.0);
            const double incoming = std::max((progress - c.cut) / (1 - c.cut), 0.0);
            // The first input falls to silence at the first frame past the cut, up to a frame's fall
            // faster than the exact line to the cut itself.
            const double tolerance = progress < c.cut ? c.step / c.cut : 1e-5;
            for (int channel = 0; channel < 2; ++channel) {
                const double expected
                    = outgoing * SampleAt(from.get(), channel, frame) + incoming * SampleAt(to.get(), channel, frame);
                ASSERT_NEAR(SampleAt(out.get(), channel, frame), expected, tolerance) << frame;
            }
        }
    }
}

TEST_F(CVxAudioFadingTest, ProgressZeroHandsOnTheFirstInputItself)
{
    IVxAudioEffectResourceManager* made = nullptr;
    ASSERT_EQ(CreateAudioEffectResourceManager(allocator.get(), &made), VxResultSuccess);
    const CVxComPtr<IVxAudioEffectResourceManager> manager(made);
    const auto from = Samples(VxSampleFormatFloat, 2, 32, ToneWave());
    const auto to = Samples(VxSampleFormatFloat, 2, 32, ToneWave(880.0));
    IVxAudioSamples* inputs[] = { from.get(), to.get() };
    const auto fading = CreateAudioEffect("audio_fading");
    const auto settings = CreateSettings(fading.get());
    // A progress of 0 that moves on is no pass-through: the frames after the first weigh more.
    const struct {
        double progress;
        double step;
        bool passes;
    } cases[] = { { 0.0, 0.0, true }, { 0.001, 0.0, false }, { 0.0, 0.001, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " " << c.step);
        settings->SetFloatParam(100, c.progress);
        settings->SetFloatParam(200, c.step);
        IVxAudioSamples* out = nullptr;
        ASSERT_EQ(RenderAudioEffect(fading.get(), manager.get(), inputs, 2, settings.get(), nullptr, 0, &out),
            VxResultSuccess);
        const CVxComPtr<IVxAudioSamples> held(out);
        EXPECT_EQ(out == from.get(), c.passes);
    }
}

} // namespace
