// What the built-in audio effects share: the formats and channel counts they announce (which decide
// what the dispatch converts for them) and the handling of an allocator that refuses.
#include "AudioEffectTest.h"
#include "CVxLightUnknown.h"
#include "IVxAudioEffectResourceManager.h"
#include "VxAudioEffectCreators.h"
#include "VxBuiltinEffects.h"
#include "VxRenderAudioEffect.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using BuiltinAudioEffectsTest = AudioEffectTest;

// Shared by the two effects in the table below that announce all ten formats.
const std::vector<std::int32_t> kAllSampleFormats { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
const char* const kAudioEffectNames[]
    = { "audio_copier", "audio_mixer", "audio_fading", "audio_echo", "audio_soundtouch", "audio_reverb", "audio_wahwah",
          "audio_equalizer", "audio_noise_suppression", "audio_volume", "custom_audio_effect" };

// Compares whole vectors, so the order in which an effect lists its formats and channel counts
// matters as well as the contents.
TEST_F(BuiltinAudioEffectsTest, AnnounceTheirFormatsAndChannelCounts)
{
    struct SCase {
        const char* name;
        std::vector<std::int32_t> formats;
        std::vector<std::int32_t> channels;
    };
    // Holds the same eleven effects as kAudioEffectNames; an effect added to one belongs in the
    // other too. Empty lists for audio_volume mean that it must announce nothing.
    const SCase cases[] = {
        { "audio_copier", kAllSampleFormats, { 1, 2 } },
        { "audio_mixer", { VxSampleFormatS16, VxSampleFormatFloat }, { 2 } },
        { "audio_fading", { VxSampleFormatS16, VxSampleFormatFloat }, { 2 } },
        { "audio_echo", { VxSampleFormatFloat, VxSampleFormatFloatPlanar }, { 1, 2 } },
        { "audio_soundtouch", { VxSampleFormatFloat }, { 1, 2 } },
        { "audio_reverb", { VxSampleFormatFloat }, { 1, 2 } },
        { "audio_wahwah", { VxSampleFormatFloat, VxSampleFormatFloatPlanar }, { 1, 2 } },
        { "audio_equalizer", { VxSampleFormatFloat }, { 1, 2 } },
        { "audio_noise_suppression", { VxSampleFormatS16, VxSampleFormatFloat }, { 1, 2 } },
        { "audio_volume", {}, {} },
        { "custom_audio_effect", kAllSampleFormats, { 1, 2 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto effect = CreateAudioEffect(c.name);
        // A fatal check, because the calls below dereference the effect.
        ASSERT_TRUE(effect);
        // Declared inside the loop so that nothing from the previous effect can remain in the
        // lists.
        std::vector<std::int32_t> formats;
        std::vector<std::int32_t> channels;
        effect->GetSupportedSampleFormats(&formats);
        effect->GetSupportedChannelCounts(&channels);
        EXPECT_EQ(formats, c.formats);
        EXPECT_EQ(channels, c.channels);
    }
}

// Both creators must answer a null out pointer with an error code instead of writing through it.
// The allocator passed is the fixture's own, which leaves the null as the only thing to refuse.
TEST_F(BuiltinAudioEffectsTest, CreatorsRefuseANullOut)
{
    for (const char* name : kAudioEffectNames) {
        EXPECT_EQ(CreateBuiltinAudioEffect(name, allocator.get(), nullptr), VxResultNullPointer) << name;
        EXPECT_EQ(CreateBuiltinAudioEffectDescriptor(name, nullptr), VxResultNullPointer) << name;
    }
}

// Refuses every buffer with its own code.
class CRefusingSamplesAllocator : public CVxLightUnknown, public IVxAudioSamplesAllocator {
public:
    // Named so that the test can compare against the very code returned here, showing that an
    // effect hands on the allocator's result and does not replace it with one of its own.
    static constexpr VxResult kRefusal = VxResultOutOfMemory;

    VX_DECLARE_IUNKNOWN

    VxResult Allocate(int, int, int, int, IVxAudioSamples** out) override
    {
        *out = nullptr;
        return kRefusal;
    }
};

// Runs nine effects on an allocator that always fails and expects three things of each: the
// allocator's code, no output and a logged message. audio_volume and custom_audio_effect are not
// in the table.
TEST_F(BuiltinAudioEffectsTest, ARefusedOutputIsWarnedAboutAndItsCodeReturned)
{
    // Each with settings that make it render rather than pass its input on.
    const float gain = 0.5f;
    // For effects that need no parameter changed before they render.
    const auto none = [](IVxEffectSettings*) {};
    struct SCase {
        const char* name;
        int inputs;
        std::function<void(IVxEffectSettings*)> configure;
        // Enough for the tempo effect's processor to have output ready.
        int frames = 64;
    };
    // The mixer's entry captures gain by reference, so gain has to outlive the loop that calls
    // configure. Only audio_soundtouch overrides the frame count, with 32768 in place of 64.
    const SCase cases[] = {
        { "audio_copier", 1, [](IVxEffectSettings* s) { s->SetMenuParam(100, VxSampleFormatS16); } },
        { "audio_mixer", 3, [&](IVxEffectSettings* s) { s->SetFloatArrayParam(-100, &gain, 1); } },
        { "audio_fading", 2, [](IVxEffectSettings* s) { s->SetFloatParam(100, 0.5); } },
        { "audio_echo", 1, none },
        { "audio_soundtouch", 1, [](IVxEffectSettings* s) { s->SetFloatParam(100, 50.0); }, 32768 },
        { "audio_reverb", 1, none },
        { "audio_wahwah", 1, none },
        { "audio_equalizer", 1, [](IVxEffectSettings* s) { s->SetFloatParam(3100, 1.0); } },
        { "audio_noise_suppression", 1, none },
    };
    // Held for the whole loop, as each effect is created with this one allocator. The input
    // samples come from the fixture's helper, which is not given it.
    const CVxComPtr<IVxAudioSamplesAllocator> refusing(new CRefusingSamplesAllocator);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        IVxAudioEffect* made = nullptr;
        ASSERT_EQ(CreateBuiltinAudioEffect(c.name, refusing.get(), &made), VxResultSuccess);
        const CVxComPtr<IVxAudioEffect> effect(made);
        const auto settings = CreateSettings(effect.get());
        const auto context = CreateContext(effect.get());
        c.configure(settings.get());
        const auto input = Samples(VxSampleFormatFloat, 2, c.frames, ToneWave());
        // The same buffer stands in for every input, three times for the mixer. These are plain
        // pointers, so input must stay alive until the render is done.
        const std::vector<IVxAudioSamples*> inputs(std::size_t(c.inputs), input.get());
        // Starts as success, so a render that never reports a code fails the comparison below.
        VxResult result = VxResultSuccess;
        CVxComPtr<IVxAudioSamples> out;
        // The render runs inside the capture, and the lambda writes out and result by reference so
        // that they can be checked afterwards.
        const std::string log
            = debugOutputOf([&] { out = Render(effect.get(), inputs, settings.get(), &result, context.get()); });
        EXPECT_EQ(result, CRefusingSamplesAllocator::kRefusal);
        EXPECT_FALSE(out);
        EXPECT_NE(log.find("Failed to allocate output audio samples!"), std::string::npos) << log;
    }
}

// Their state is kept per channel for mono and stereo only.
TEST_F(BuiltinAudioEffectsTest, PerChannelEffectsRefuseMoreThanTwoChannels)
{
    // These six announce one and two channels in the table above. The effects limited to stereo,
    // and those without a per-channel state, are left out.
    for (const char* name : { "audio_echo", "audio_soundtouch", "audio_reverb", "audio_wahwah", "audio_equalizer",
             "audio_noise_suppression" }) {
        SCOPED_TRACE(name);
        const auto effect = CreateAudioEffect(name);
        const auto settings = CreateSettings(effect.get());
        settings->SetFloatParam(100, 2.0);
        const auto context = CreateContext(effect.get());
        // Six channels in float, a format that all six effects announce, so the channel count is
        // what gets refused and not the format.
        const auto input = Samples(VxSampleFormatFloat, 6, 256, ToneWave());
        VxResult result = VxResultSuccess;
        CVxComPtr<IVxAudioSamples> out;
        const std::string log = debugOutputOf(
            [&] { out = Render(effect.get(), { input.get() }, settings.get(), &result, context.get()); });
        // An invalid argument here, unlike the allocator's code in the previous test: the refusal
        // concerns the input itself.
        EXPECT_EQ(result, VxResultInvalidArgument);
        EXPECT_FALSE(out);
        EXPECT_NE(log.find("Only mono and stereo samples are supported"), std::string::npos) << log;
    }
}

// The path the audio source takes: inputs the mixer does not take are converted by the manager's
// copier (mono 8-bit and mono float become stereo 16-bit, the centre spread at -3 dB) and then mixed.
TEST_F(BuiltinAudioEffectsTest, TheDispatchMixesInputsTheCopierConvertedFirst)
{
    IVxAudioEffectResourceManager* made = nullptr;
    ASSERT_EQ(CreateAudioEffectResourceManager(allocator.get(), &made), VxResultSuccess);
    const CVxComPtr<IVxAudioEffectResourceManager> manager(made);
    constexpr int kFrames = 480;
    // Both inputs are mono 8-bit, which the mixer announces neither as a format nor as a channel
    // count, so each has to be converted before mixing.
    const auto first = Samples(VxSampleFormatU8, 1, kFrames, ToneWave(200.0, 0.4));
    const auto second = Samples(VxSampleFormatU8, 1, kFrames, ToneWave(300.0, 0.3));
    IVxAudioSamples* inputs[] = { first.get(), second.get() };
    const auto mixer = CreateAudioEffect("audio_mixer");
    // Left at its defaults; the expected value below therefore counts both inputs with equal
    // weight and no further gain.
    const auto settings = CreateSettings(mixer.get());
    IVxAudioSamples* out = nullptr;
    ASSERT_EQ(
        RenderAudioEffect(mixer.get(), manager.get(), inputs, 2, settings.get(), nullptr, 0, &out), VxResultSuccess);
    // Takes over the returned pointer only after the call is known to have succeeded.
    const CVxComPtr<IVxAudioSamples> mixed(out);
    // These must be fatal: the loop below reads two channels of kFrames samples and would
    // otherwise run on a buffer of another shape.
    ASSERT_EQ(mixed->GetSampleFormat(), VxSampleFormatS16);
    ASSERT_EQ(mixed->GetChannelCount(), 2);
    ASSERT_EQ(mixed->GetActualSampleCount(), kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Read back from the 8-bit buffers, not computed from the tone, so their coarse rounding
        // is already in the expectation. Samples of 0.4 and 0.3 give 0.7 x 0.7071, about 0.495, on
        // both channels.
        const double expected = (SampleAt(first.get(), 0, frame) + SampleAt(second.get(), 0, frame)) * M_SQRT1_2;
        // The tolerance is three 16-bit steps, leaving room for rounding in the two conversions
        // and in the mix. The fatal form stops at the first wrong sample instead of reporting up
        // to 960.
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_NEAR(SampleAt(mixed.get(), channel, frame), expected, 3.0 / 32768.0) << frame;
    }
}

} // namespace
