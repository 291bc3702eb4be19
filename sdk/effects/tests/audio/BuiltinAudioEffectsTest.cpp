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

const std::vector<std::int32_t> kAllSampleFormats { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };

TEST_F(BuiltinAudioEffectsTest, AnnounceTheirFormatsAndChannelCounts)
{
    struct SCase {
        const char* name;
        std::vector<std::int32_t> formats;
        std::vector<std::int32_t> channels;
    };
    const SCase cases[] = {
        { "audio_copier", kAllSampleFormats, { 1, 2 } },
        { "audio_mixer", { VxSampleFormatS16, VxSampleFormatFloat }, { 2 } },
        { "audio_fading", { VxSampleFormatS16, VxSampleFormatFloat }, { 2 } },
        { "audio_volume", {}, {} },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto effect = CreateAudioEffect(c.name);
        ASSERT_TRUE(effect);
        std::vector<std::int32_t> formats;
        std::vector<std::int32_t> channels;
        effect->GetSupportedSampleFormats(&formats);
        effect->GetSupportedChannelCounts(&channels);
        EXPECT_EQ(formats, c.formats);
        EXPECT_EQ(channels, c.channels);
    }
}

TEST_F(BuiltinAudioEffectsTest, CreatorsRefuseANullOut)
{
    for (const char* name : { "audio_copier", "audio_mixer", "audio_fading", "audio_volume" }) {
        EXPECT_EQ(CreateBuiltinAudioEffect(name, allocator.get(), nullptr), VxResultNullPointer) << name;
        EXPECT_EQ(CreateBuiltinAudioEffectDescriptor(name, nullptr), VxResultNullPointer) << name;
    }
}

// Refuses every buffer with its own code.
class CRefusingSamplesAllocator : public CVxLightUnknown, public IVxAudioSamplesAllocator {
public:
    static constexpr VxResult kRefusal = VxResultOutOfMemory;

    VX_DECLARE_IUNKNOWN

    VxResult Allocate(int, int, int, int, IVxAudioSamples** out) override
    {
        *out = nullptr;
        return kRefusal;
    }
};

TEST_F(BuiltinAudioEffectsTest, ARefusedOutputIsWarnedAboutAndItsCodeReturned)
{
    // Each with settings that make it render rather than pass its input on.
    const float gain = 0.5f;
    struct SCase {
        const char* name;
        int inputs;
        std::function<void(IVxEffectSettings*)> configure;
    };
    const SCase cases[] = {
        { "audio_copier", 1, [](IVxEffectSettings* s) { s->SetMenuParam(100, VxSampleFormatS16); } },
        { "audio_mixer", 3, [&](IVxEffectSettings* s) { s->SetFloatArrayParam(-100, &gain, 1); } },
        { "audio_fading", 2, [](IVxEffectSettings* s) { s->SetFloatParam(100, 0.5); } },
    };
    const CVxComPtr<IVxAudioSamplesAllocator> refusing(new CRefusingSamplesAllocator);
    const auto input = Samples(VxSampleFormatFloat, 2, 64, ToneWave());
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        IVxAudioEffect* made = nullptr;
        ASSERT_EQ(CreateBuiltinAudioEffect(c.name, refusing.get(), &made), VxResultSuccess);
        const CVxComPtr<IVxAudioEffect> effect(made);
        const auto settings = CreateSettings(effect.get());
        c.configure(settings.get());
        const std::vector<IVxAudioSamples*> inputs(std::size_t(c.inputs), input.get());
        VxResult result = VxResultSuccess;
        CVxComPtr<IVxAudioSamples> out;
        const std::string log = debugOutputOf([&] { out = Render(effect.get(), inputs, settings.get(), &result); });
        EXPECT_EQ(result, CRefusingSamplesAllocator::kRefusal);
        EXPECT_FALSE(out);
        EXPECT_NE(log.find("Failed to allocate output audio samples!"), std::string::npos) << log;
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
    const auto first = Samples(VxSampleFormatU8, 1, kFrames, ToneWave(200.0, 0.4));
    const auto second = Samples(VxSampleFormatU8, 1, kFrames, ToneWave(300.0, 0.3));
    IVxAudioSamples* inputs[] = { first.get(), second.get() };
    const auto mixer = CreateAudioEffect("audio_mixer");
    const auto settings = CreateSettings(mixer.get());
    IVxAudioSamples* out = nullptr;
    ASSERT_EQ(
        RenderAudioEffect(mixer.get(), manager.get(), inputs, 2, settings.get(), nullptr, 0, &out), VxResultSuccess);
    const CVxComPtr<IVxAudioSamples> mixed(out);
    ASSERT_EQ(mixed->GetSampleFormat(), VxSampleFormatS16);
    ASSERT_EQ(mixed->GetChannelCount(), 2);
    ASSERT_EQ(mixed->GetActualSampleCount(), kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        const double expected = (SampleAt(first.get(), 0, frame) + SampleAt(second.get(), 0, frame)) * M_SQRT1_2;
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_NEAR(SampleAt(mixed.get(), channel, frame), expected, 3.0 / 32768.0) << frame;
    }
}

} // namespace
