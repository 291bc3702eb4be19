// "audio_mixer" on generated tones against the mixer's arithmetic done here sample by sample.
#include "AudioEffectTest.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxAudioMixerTest = AudioEffectTest;

// 1027 is 1024 + 3, so blocks of 4, 8 or 16 frames leave a tail of three frames that the mixer
// must still get right.
constexpr int kMixerFrames = 1027; // not a whole number of vector blocks

// Entry i of each array is the gain for input i. The member order is also the order of the four
// values in the case tables: the third is right to right, not right to left, so the identity reads
// 1, 0, 1, 0.
struct SMixerArrays {
    std::vector<float> leftToLeft, leftToRight, rightToRight, rightToLeft;
};

// Sets all four arrays even when they are empty. An empty one goes in with a count of 0, which the
// cases expect to act like an array without entries for any input.
void SetGainArrays(IVxEffectSettings* settings, const SMixerArrays& arrays)
{
    settings->SetFloatArrayParam(-100, arrays.leftToLeft.data(), std::uint32_t(arrays.leftToLeft.size()));
    settings->SetFloatArrayParam(-200, arrays.leftToRight.data(), std::uint32_t(arrays.leftToRight.size()));
    settings->SetFloatArrayParam(-300, arrays.rightToRight.data(), std::uint32_t(arrays.rightToRight.size()));
    settings->SetFloatArrayParam(-400, arrays.rightToLeft.data(), std::uint32_t(arrays.rightToLeft.size()));
}

TEST_F(CVxAudioMixerTest, WeighsEveryInputByItsGainsAndSumsThem)
{
    const std::array<float, 4> identity { 1, 0, 1, 0 };
    struct SCase {
        const char* what;
        SMixerArrays arrays;
        // The gains each input must get, in the arrays' order.
        std::vector<std::array<float, 4>> applied;
    };
    // An input beyond the end of one array falls back for that gain alone. With lengths 2, 0, 3
    // and 2, input 2 has no left to left entry and gets 1, takes 0.25 from the third array, and
    // gets 0 for both crossed gains. The largest gain, 7.999755859375, is 8 - 1/4096 and has an
    // exact float value, so the comparison adds no rounding of its own.
    const SCase cases[] = {
        { "arrays of one give the rest the identity", { { 0.5f }, { 0.25f }, { 0.75f }, { 0.125f } },
            { { 0.5f, 0.25f, 0.75f, 0.125f }, identity, identity } },
        { "empty arrays sum the inputs", { {}, {}, {}, {} }, { identity, identity, identity } },
        { "arrays of their own lengths", { { 0.5f, 0.5f }, {}, { 1, 1, 0.25f }, { 0, 0.5f } },
            { { 0.5f, 0, 1, 0 }, { 0.5f, 0, 1, 0.5f }, { 1, 0, 0.25f, 0 } } },
        { "a gain of 9 acts as the largest, a negative one as 0", { { 9 }, { -1 }, { 2 }, { -0.5f } },
            { { 7.999755859375f, 0, 2, 0 } } },
        { "clip volume: left and right gains", { { 0.5f }, {}, { 2 }, {} }, { { 0.5f, 0, 2, 0 } } },
        { "crossed channels", { { 0, 0 }, { 1, 1 }, { 0, 0 }, { 1, 1 } }, { { 0, 1, 0, 1 }, { 0, 1, 0, 1 } } },
    };
    for (const int format : { VxSampleFormatS16, VxSampleFormatFloat }) {
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (format == VxSampleFormatS16 ? " (s16)" : " (float)"));
            // The held vector owns the samples, while inputs has bare pointers for the call. It
            // must live until the last comparison, because the expected mix is computed from the
            // same inputs after the render.
            std::vector<CVxComPtr<IVxAudioSamples>> held;
            std::vector<IVxAudioSamples*> inputs;
            // The rows of applied decide how many inputs a case has, so a new case needs one row
            // per input, including those that get the identity.
            for (std::size_t i = 0; i < c.applied.size(); ++i) {
                // The inputs get the arguments 110, 220 and 330, so that a gain applied to the
                // wrong input changes the sum.
                held.push_back(Samples(format, 2, kMixerFrames, ToneWave(110.0 * double(i + 1), 0.1)));
                inputs.push_back(held.back().get());
            }
            const auto mixer = CreateAudioEffect("audio_mixer");
            const auto settings = CreateSettings(mixer.get());
            SetGainArrays(settings.get(), c.arrays);
            // Starts as a failure, so success is seen only if the render reports it.
            VxResult result = VxResultFailure;
            const auto out = Render(mixer.get(), inputs, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_EQ(out->GetSampleFormat(), format);
            EXPECT_EQ(out->GetChannelCount(), 2);
            EXPECT_EQ(out->GetSampleRate(), kRate);
            // Asserted before the loops, which read the output up to kMixerFrames.
            ASSERT_EQ(out->GetActualSampleCount(), kMixerFrames);
            for (int frame = 0; frame < kMixerFrames; ++frame) {
                for (int channel = 0; channel < 2; ++channel) {
                    // The tolerance is far below one 16-bit step, 1 / 32768 or about 3e-5, so an
                    // s16 result that is off by a single step fails too.
                    ASSERT_NEAR(
                        SampleAt(out.get(), channel, frame), ExpectedMixAt(inputs, c.applied, channel, frame), 1e-6)
                        << "frame " << frame << " channel " << channel;
                }
            }
        }
    }
}

// Signed 16-bit sums are truncated toward zero and saturated after each input, not at the end.
TEST_F(CVxAudioMixerTest, SixteenBitSumsTruncateAndSaturatePerInput)
{
    struct SCase {
        std::int16_t first, second;
        float gain;
        std::int16_t expected;
    };
    // The gain applies to both inputs. For -3 at 0.5 the product -1.5 becomes -1, where rounding
    // down would give -2. For 30000 at the largest gain the product is about 239993, which is held
    // at 32767, and adding the second one leaves it there.
    const SCase cases[] = {
        { 32767, 32767, 1, 32767 },
        { -32768, -32768, 1, -32768 },
        { 20000, -30000, 1, -10000 },
        { 3, 0, 0.5f, 1 },
        { -3, 0, 0.5f, -1 },
        { 1, 1, 0.5f, 0 }, // 0.5 truncates to 0 before the second 0.5 is added
        { 30000, 30000, 7.999755859375f, 32767 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " + " << c.second << " at " << c.gain);
        // Dividing by 32768 is exact in double and maps -32768 to -1, so the wave itself brings in
        // no rounding. It ignores channel and frame, which lets every output sample be compared
        // with one number.
        const auto constant = [](std::int16_t value) { return [=](int, int) { return value / 32768.0; }; };
        const auto first = Samples(VxSampleFormatS16, 2, 5, constant(c.first));
        const auto second = Samples(VxSampleFormatS16, 2, 5, constant(c.second));
        const auto mixer = CreateAudioEffect("audio_mixer");
        const auto settings = CreateSettings(mixer.get());
        // Each direct array needs two entries, since a missing second one would give the second
        // input a gain of 1. The empty crossed arrays keep the channels apart.
        SetGainArrays(settings.get(), { { c.gain, c.gain }, {}, { c.gain, c.gain }, {} });
        VxResult result = VxResultFailure;
        const auto out = Render(mixer.get(), { first.get(), second.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_EQ(S16At(out.get(), 0, frame), c.expected);
            EXPECT_EQ(S16At(out.get(), 1, frame), c.expected);
        }
    }
}

TEST_F(CVxAudioMixerTest, PassesOneInputThroughOnlyWithExactIdentityGains)
{
    struct SCase {
        const char* what;
        SMixerArrays arrays;
        int inputs;
        bool passes;
    };
    // Entries for inputs that are not there do not count: the 3s sit at index 1 while there is one
    // input. The comparison has no tolerance, as 1.0001 already ends the pass-through.
    const SCase cases[] = {
        { "no arrays", { {}, {}, {}, {} }, 1, true },
        { "identity given", { { 1 }, { 0 }, { 1 }, { 0 } }, 1, true },
        { "identity for input 0, other entries beyond", { { 1, 3 }, { 0, 3 }, { 1, 3 }, { 0, 3 } }, 1, true },
        { "left gain a hair above 1", { { 1.0001f }, {}, {}, {} }, 1, false },
        { "some right to left", { {}, {}, {}, { 0.01f } }, 1, false },
        { "two inputs", { {}, {}, {}, {} }, 2, false },
    };
    const auto input = Samples(VxSampleFormatFloat, 2, 16, ToneWave());
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto mixer = CreateAudioEffect("audio_mixer");
        const auto settings = CreateSettings(mixer.get());
        SetGainArrays(settings.get(), c.arrays);
        // Repeats the same samples pointer, so the case with two inputs differs from the first one
        // in the count alone.
        const std::vector<IVxAudioSamples*> inputs(std::size_t(c.inputs), input.get());
        // 99 is no valid answer here, so reading 0 later proves that the call wrote the index. It
        // is checked just for cases that pass.
        std::uint32_t index = 99;
        EXPECT_EQ(mixer->IsPassThrough(inputs.data(), std::uint32_t(c.inputs), settings.get(), 0, &index), c.passes);
        if (c.passes) {
            EXPECT_EQ(index, 0u);
        }
    }
}

} // namespace
