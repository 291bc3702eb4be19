// "custom_audio_effect" with a renderer of the test's own: what the renderer receives (converted to
// a format it takes, with the settings' times and the render's flags), what the effect hands on, and
// the renderer's references.
#include "AudioEffectTest.h"
#include "CVxLightUnknown.h"
#include "IVxCustomAudioEffectContext.h"
#include "IVxEffectContext.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Records its calls; renders by halving every sample into a buffer of the input's shape.
class CRecordingRenderer : public CVxLightUnknown, public IVxCustomAudioEffectRenderer {
public:
    explicit CRecordingRenderer(std::vector<std::int32_t> formats = {}, VxResult answer = VxResultSuccess)
        : m_formats(std::move(formats))
        , m_answer(answer)
    {
    }

    VX_DECLARE_IUNKNOWN

    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override { *out = m_formats; }

    VxResult Render(IVxAudioSamples* const* inputs, std::uint32_t count, std::int32_t flags, IVxAudioSamples** out,
        IVxAudioSamplesAllocator* allocator, std::int64_t currentTime, std::int64_t startTime,
        std::int64_t endTime) override
    {
        received.reset(inputs[0]);
        inputs[0]->AddRef();
        receivedCount = count;
        receivedFlags = flags;
        receivedAllocator = allocator;
        receivedTimes = { currentTime, startTime, endTime };
        IVxAudioSamples* input = inputs[0];
        if (allocator->Allocate(input->GetSampleFormat(), input->GetSampleRate(), input->GetMaxSampleCount(),
                input->GetChannelCount(), out)
            < 0)
            return VxResultOutOfMemory;
        (*out)->SetActualSampleCount(std::uint32_t(input->GetActualSampleCount()));
        SVxAudioPlanes from;
        SVxAudioPlanes to;
        input->GetDataPlanes(&from);
        (*out)->GetDataPlanes(&to);
        const int values = input->GetActualSampleCount() * input->GetChannelCount();
        if (input->GetSampleFormat() == VxSampleFormatS16) {
            for (int i = 0; i < values; ++i)
                reinterpret_cast<std::int16_t*>(to.planes[0])[i]
                    = reinterpret_cast<std::int16_t*>(from.planes[0])[i] / 2;
        }
        return m_answer;
    }

    VxResult Flush(IVxAudioSamplesAllocator* allocator, void* value, IVxAudioSamples** out) override
    {
        flushedAllocator = allocator;
        flushedValue = value;
        return allocator->Allocate(VxSampleFormatS16, 48000, 8, 2, out);
    }

    CVxComPtr<IVxAudioSamples> received;
    std::uint32_t receivedCount = 0;
    std::int32_t receivedFlags = 0;
    IVxAudioSamplesAllocator* receivedAllocator = nullptr;
    std::array<std::int64_t, 3> receivedTimes {};
    IVxAudioSamplesAllocator* flushedAllocator = nullptr;
    void* flushedValue = nullptr;

private:
    std::vector<std::int32_t> m_formats;
    VxResult m_answer;
};

// The object's count, read by taking one more and dropping it.
template <typename T> std::uint32_t ReferencesOf(T* object)
{
    const std::uint32_t count = object->AddRef() - 1;
    object->Release();
    return count;
}

class CVxCustomAudioEffectTest : public AudioEffectTest {
protected:
    void SetUp() override
    {
        AudioEffectTest::SetUp();
        effect = CreateAudioEffect("custom_audio_effect");
        ASSERT_TRUE(effect);
        settings = CreateSettings(effect.get());
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(&made), VxResultSuccess);
        context.reset(made);
        void* custom = nullptr;
        ASSERT_EQ(context->QueryInterface(IID_IVxCustomAudioEffectContext, &custom), VxResultSuccess);
        customContext.reset(static_cast<IVxCustomAudioEffectContext*>(custom));
    }

    CVxComPtr<IVxAudioSamples> RenderThrough(IVxAudioSamples* input, VxResult* result, std::int32_t flags = 0)
    {
        return Render(effect.get(), { input }, settings.get(), result, context.get(), flags);
    }

    CVxComPtr<IVxAudioEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    CVxComPtr<IVxCustomAudioEffectContext> customContext;
};

TEST_F(CVxCustomAudioEffectTest, HandsTheRendererItsInputInAFormatItTakes)
{
    struct SCase {
        const char* what;
        int format, channels;
        std::vector<std::int32_t> accepted;
        int received;
    };
    const SCase cases[] = {
        { "float to a 16-bit renderer", VxSampleFormatFloat, 2, { VxSampleFormatS16 }, VxSampleFormatS16 },
        { "mono stays mono", VxSampleFormatFloat, 1, { VxSampleFormatS16 }, VxSampleFormatS16 },
        { "the first accepted format", VxSampleFormatU8, 2, { VxSampleFormatS16, VxSampleFormatFloat },
            VxSampleFormatS16 },
        { "a taken format is not converted", VxSampleFormatFloat, 2, { VxSampleFormatS16, VxSampleFormatFloat },
            VxSampleFormatFloat },
        { "an empty list takes anything", VxSampleFormatDoublePlanar, 2, {}, VxSampleFormatDoublePlanar },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CVxComPtr<CRecordingRenderer> renderer(new CRecordingRenderer(c.accepted));
        customContext->SetRenderer(renderer.get());
        const auto input = Samples(c.format, c.channels, 200, ToneWave(440.0, 0.5));
        input->SetStreamTime(123456);
        VxResult result = VxResultFailure;
        const auto out = RenderThrough(input.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        ASSERT_TRUE(renderer->received);
        IVxAudioSamples* received = renderer->received.get();
        EXPECT_EQ(renderer->receivedCount, 1u);
        EXPECT_EQ(received->GetSampleFormat(), c.received);
        EXPECT_EQ(received->GetChannelCount(), c.channels);
        EXPECT_EQ(received->GetActualSampleCount(), 200);
        EXPECT_EQ(received->GetStreamTime(), 123456);
        EXPECT_EQ(received == input.get(), c.received == c.format);
        for (int frame = 0; frame < 200; frame += 7) {
            for (int channel = 0; channel < c.channels; ++channel) {
                EXPECT_NEAR(SampleAt(received, channel, frame), SampleAt(input.get(), channel, frame),
                    QuantumOf(c.received) + QuantumOf(c.format));
            }
        }
        // The renderer's own output is what the effect hands on.
        ASSERT_TRUE(out);
        EXPECT_EQ(out->GetSampleFormat(), c.received);
        if (c.received == VxSampleFormatS16) {
            EXPECT_EQ(S16At(out.get(), 0, 9), S16At(received, 0, 9) / 2);
        }
    }
}

TEST_F(CVxCustomAudioEffectTest, PassesTheSettingsTimesAndTheRenderFlags)
{
    const CVxComPtr<CRecordingRenderer> renderer(new CRecordingRenderer);
    customContext->SetRenderer(renderer.get());
    settings->SetTimes(40000, 10000, 90000);
    const auto input = Samples(VxSampleFormatS16, 2, 64, ToneWave());
    VxResult result = VxResultFailure;
    RenderThrough(input.get(), &result, 0x25);
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_EQ(renderer->receivedTimes, (std::array<std::int64_t, 3> { 40000, 10000, 90000 }));
    EXPECT_EQ(renderer->receivedFlags, 0x25);
    EXPECT_EQ(renderer->receivedAllocator, allocator.get());
}

TEST_F(CVxCustomAudioEffectTest, AFailingRendererLetsTheInputPassUnchanged)
{
    // It even made an output before failing: that one is dropped, not handed on.
    const CVxComPtr<CRecordingRenderer> renderer(new CRecordingRenderer({ VxSampleFormatS16 }, VxResultFailure));
    customContext->SetRenderer(renderer.get());
    const auto input = Samples(VxSampleFormatFloat, 2, 64, ToneWave());
    VxResult result = VxResultFailure;
    const auto out = RenderThrough(input.get(), &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_EQ(out.get(), input.get());
}

TEST_F(CVxCustomAudioEffectTest, FailsWithoutARenderer)
{
    const auto input = Samples(VxSampleFormatFloat, 2, 64, ToneWave());
    VxResult result = VxResultSuccess;
    EXPECT_FALSE(RenderThrough(input.get(), &result));
    EXPECT_EQ(result, VxResultFailure);

    // A renderer installed and removed again leaves the context as it was.
    const CVxComPtr<CRecordingRenderer> renderer(new CRecordingRenderer);
    customContext->SetRenderer(renderer.get());
    customContext->SetRenderer(nullptr);
    EXPECT_FALSE(RenderThrough(input.get(), &result));
    EXPECT_EQ(result, VxResultFailure);
}

TEST_F(CVxCustomAudioEffectTest, HoldsOneReferenceToTheInstalledRendererOnly)
{
    const CVxComPtr<CRecordingRenderer> first(new CRecordingRenderer);
    const CVxComPtr<CRecordingRenderer> second(new CRecordingRenderer);
    customContext->SetRenderer(first.get());
    EXPECT_EQ(ReferencesOf(first.get()), 2u);
    customContext->SetRenderer(first.get());
    EXPECT_EQ(ReferencesOf(first.get()), 2u);
    customContext->SetRenderer(second.get());
    EXPECT_EQ(ReferencesOf(first.get()), 1u);
    EXPECT_EQ(ReferencesOf(second.get()), 2u);

    const CVxComPtr<IVxCustomAudioEffectRenderer> got(customContext->GetRenderer());
    EXPECT_EQ(got.get(), static_cast<IVxCustomAudioEffectRenderer*>(second.get()));
    EXPECT_EQ(ReferencesOf(second.get()), 3u);

    // A reset of the use keeps the host's renderer.
    context->Reset(nullptr, nullptr, nullptr);
    EXPECT_EQ(ReferencesOf(second.get()), 3u);
    customContext->SetRenderer(nullptr);
    EXPECT_EQ(ReferencesOf(second.get()), 2u);
}

TEST_F(CVxCustomAudioEffectTest, FlushAsksTheRendererForWhatItStillHolds)
{
    int value = 0;
    IVxAudioSamples* out = nullptr;
    effect->Flush(context.get(), &value, &out);
    EXPECT_EQ(out, nullptr);

    const CVxComPtr<CRecordingRenderer> renderer(new CRecordingRenderer);
    customContext->SetRenderer(renderer.get());
    effect->Flush(context.get(), &value, &out);
    const CVxComPtr<IVxAudioSamples> flushed(out);
    EXPECT_TRUE(flushed);
    EXPECT_EQ(renderer->flushedValue, &value);
    EXPECT_EQ(renderer->flushedAllocator, allocator.get());
}

// The host installs renderers from its own thread while the audio thread renders: every render
// finds one of them, and each ends with only the test's own reference.
TEST_F(CVxCustomAudioEffectTest, TheHostSwapsRenderersWhileTheAudioThreadRenders)
{
    const CVxComPtr<CRecordingRenderer> renderers[2] = { CVxComPtr<CRecordingRenderer>(new CRecordingRenderer),
        CVxComPtr<CRecordingRenderer>(new CRecordingRenderer) };
    customContext->SetRenderer(renderers[0].get());
    const auto input = Samples(VxSampleFormatS16, 2, 32, ToneWave());
    std::atomic<bool> swapped { false };
    std::thread host([&] {
        for (int i = 0; i < 2000; ++i)
            customContext->SetRenderer(renderers[i % 2].get());
        swapped = true;
    });
    int failures = 0;
    while (!swapped) {
        VxResult result = VxResultFailure;
        const auto out = RenderThrough(input.get(), &result);
        failures += result != VxResultSuccess || !out;
    }
    host.join();
    EXPECT_EQ(failures, 0);
    customContext->SetRenderer(nullptr);
    EXPECT_EQ(ReferencesOf(renderers[0].get()), 1u);
    EXPECT_EQ(ReferencesOf(renderers[1].get()), 1u);
}

} // namespace
