// "audio_volume" carries gains for the audio source and never touches samples itself.
#include "AudioEffectTest.h"
#include "IVxAudioEffectResourceManager.h"
#include "VxRenderAudioEffect.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

namespace {

using CVxAudioVolumeTest = AudioEffectTest;

// Each case asks twice: first through IsPassThrough, then through a whole render, which must
// return the input it was given.
TEST_F(CVxAudioVolumeTest, HandsOnEveryInputWhateverTheGains)
{
    IVxAudioEffectResourceManager* made = nullptr;
    ASSERT_EQ(CreateAudioEffectResourceManager(allocator.get(), &made), VxResultSuccess);
    const CVxComPtr<IVxAudioEffectResourceManager> manager(made);
    struct SCase {
        int format, channels;
        double left, right;
    };
    // The gains differ from 1 in three cases, among them 0 and 8, so a volume that scaled samples
    // or made a new output for them would be noticed. The formats cover interleaved and planar,
    // one and two channels.
    const SCase cases[] = {
        { VxSampleFormatFloat, 2, 1.0, 1.0 },
        { VxSampleFormatS16, 2, 0.0, 8.0 },
        { VxSampleFormatU8, 1, 0.5, 2.0 },
        { VxSampleFormatDoublePlanar, 2, 3.0, 0.25 },
    };
    const auto volume = CreateAudioEffect("audio_volume");
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " gains " << c.left << ", " << c.right);
        const auto settings = CreateSettings(volume.get());
        settings->SetFloatParam(100, c.left);
        settings->SetFloatParam(200, c.right);
        const auto input = Samples(c.format, c.channels, 64, ToneWave());
        IVxAudioSamples* inputs[] = { input.get() };
        // Any value but 0 would do, so that the 0 expected below must come from the call.
        std::uint32_t index = 7;
        EXPECT_TRUE(volume->IsPassThrough(inputs, 1, settings.get(), 0, &index));
        EXPECT_EQ(index, 0u);
        IVxAudioSamples* out = nullptr;
        ASSERT_EQ(RenderAudioEffect(volume.get(), manager.get(), inputs, 1, settings.get(), nullptr, 0, &out),
            VxResultSuccess);
        const CVxComPtr<IVxAudioSamples> held(out);
        // Compares the pointers, not the contents: an equal copy would fail.
        EXPECT_EQ(out, input.get());
    }
}

} // namespace
