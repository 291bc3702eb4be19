/*
 * Exercises the audio effect base class along two paths. RenderAudioEffect first brings the inputs
 * to a format and channel count the effect takes, using the copier it gets from the resource
 * manager, while a direct call to Render refuses inputs that do not fit. The copier registered
 * here only makes buffers of the right shape, and the recording effect notes the shape of each
 * input that reaches it, so the tests compare shapes and never sample values. The fixture's
 * allocator and manager serve every test.
 */
#include "CVxBaseAudioEffect.h"
#include "CTestEffectDescriptor.h"
#include "CVxBuiltinEffectRegistration.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"
#include "VxAudioEffectCreators.h"
#include "VxRenderAudioEffect.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

namespace {

// The copier as the dispatch uses it: parameter 100 the target format, 200 the channel count.
class CCopierDescriptor : public CVxBaseEffectDescriptor {
public:
    explicit CCopierDescriptor(const char* name)
        : CVxBaseEffectDescriptor(name)
    {
    }

protected:
    std::uint32_t GetFlags() override { return VxAudioEffectNeedsSettings; }
    void DeclareParams() override
    {
        DeclareMenuParam(100, VxSampleFormatS16, VxSampleFormatCount);
        DeclareIntParam(200, 2, 1, 8);
    }
};

// Allocates a buffer of the asked format and channel count with the input's rate and length.
class CCopier : public CVxBaseAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override
    {
        // Relies on the format values running without gaps from 0 to VxSampleFormatCount - 1.
        for (int format = 0; format < VxSampleFormatCount; ++format)
            out->push_back(format);
    }
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override { *out = { 1, 2, 3, 4, 5, 6, 7, 8 }; }
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
        std::int32_t, IVxAudioSamples** out) override
    {
        // The new buffer takes the input's capacity, not its filled length. For a buffer from
        // samples() that is 128 against 64, so the actual count has to be set in a separate step.
        const VxResult result = samplesAllocator()->Allocate(int(settings->GetMenuParam(100)),
            inputs[0]->GetSampleRate(), inputs[0]->GetMaxSampleCount(), settings->GetIntParam(200), out);
        // The output is touched only after a successful allocation; a negative result goes back to
        // the caller as it is.
        if (result >= 0)
            (*out)->SetActualSampleCount(std::uint32_t(inputs[0]->GetActualSampleCount()));
        return result;
    }
};

// Being a namespace-scope object, it registers the copier during static initialization, before a
// test can ask the manager for it.
const CVxBuiltinAudioEffectRegistration kCopier(
    "audio_copier", VxCreateAudioEffectDescriptor<CCopierDescriptor>, VxCreateAudioEffect<CCopierDescriptor, CCopier>);

// An effect of the test's formats and channel counts that remembers what it was given.
class CRecordingAudioEffect : public CVxBaseAudioEffect {
public:
    CRecordingAudioEffect(std::vector<std::int32_t> formats, std::vector<std::int32_t> channels)
        : m_formats(std::move(formats))
        , m_channels(std::move(channels))
    {
    }

    // One {format, channel count} pair for each input of each RenderEffect call, in input order.
    // It stays empty when the dispatch never gets as far as rendering.
    std::vector<std::pair<int, int>> rendered;
    // Calls of InitRenderer so far; the base class is expected to make one before the first render
    // and none after it.
    int initRenderers = 0;
    // The answer IsPassThrough gives. A test sets it, together with passIndex, after makeEffect.
    bool passThrough = false;
    std::uint32_t passIndex = 0;

protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override { *out = m_formats; }
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override { *out = m_channels; }
    bool IsPassThrough(
        IVxAudioSamples* const*, std::uint32_t, IVxEffectSettings*, std::int32_t, std::uint32_t* index) override
    {
        *index = passIndex;
        // The index has been written whatever the answer is, so a caller may use it only when this
        // returns true.
        return passThrough;
    }
    VxResult InitRenderer() override
    {
        ++initRenderers;
        return VxResultSuccess;
    }
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t, IVxAudioSamples** out) override
    {
        // These are the inputs as the base class hands them on, so after RenderAudioEffect they
        // show the converted shape rather than the one the test passed in.
        for (std::uint32_t i = 0; i < count; ++i)
            rendered.emplace_back(inputs[i]->GetSampleFormat(), inputs[i]->GetChannelCount());
        *out = inputs[0];
        (*out)->AddRef();
        // The output is the first input itself with one more reference, which the caller must
        // release like that of a newly made buffer.
        return VxResultSuccess;
    }

private:
    std::vector<std::int32_t> m_formats;
    std::vector<std::int32_t> m_channels;
};

// Holds the host allocator and the resource manager built on it. The manager is declared last and
// so is released first, while the allocator is still held.
class CVxBaseAudioEffectTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        IVxAudioSamplesAllocator* allocator = nullptr;
        ASSERT_EQ(VxCreateHostAudioSamplesAllocator(nullptr, &allocator), VxResultSuccess);
        // The smart pointer takes over the reference the create function returned, so no extra
        // Release follows.
        m_allocator.reset(allocator);
        IVxAudioEffectResourceManager* manager = nullptr;
        ASSERT_EQ(CreateAudioEffectResourceManager(allocator, &manager), VxResultSuccess);
        m_manager.reset(manager);
    }

    // Builds an initialized effect that declares between 1 and maxInputs inputs. The descriptor
    // must exist before InitEffect, which ties it and the allocator to the effect.
    CVxComPtr<CRecordingAudioEffect> makeEffect(std::vector<std::int32_t> formats, std::vector<std::int32_t> channels,
        std::uint32_t flags = 0, std::int32_t maxInputs = 2)
    {
        STestEffectShape shape;
        shape.flags = flags;
        shape.minInputCount = 1;
        shape.maxInputCount = maxInputs;
        shape.hasContexts = true;
        // This name ends up in the log messages as "audio effect=recording", which
        // RenderChecksThatInputsAgree looks for.
        auto descriptor = CTestEffectDescriptor::create("recording", shape, false);
        CVxComPtr<CRecordingAudioEffect> effect(new CRecordingAudioEffect(std::move(formats), std::move(channels)));
        effect->InitEffect(descriptor.get(), m_allocator.get());
        return effect;
    }

    // Makes a buffer with room for 128 samples per channel, so count may be at most 128. The
    // default of 64 differs from the capacity, which lets a test tell whether the actual count was
    // carried over.
    CVxComPtr<IVxAudioSamples> samples(int format, int channels, int rate = 48000, int count = 64)
    {
        IVxAudioSamples* made = nullptr;
        // An EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_EQ(m_allocator->Allocate(format, rate, 128, channels, &made), VxResultSuccess);
        made->SetActualSampleCount(std::uint32_t(count));
        return CVxComPtr<IVxAudioSamples>(made);
    }

    CVxComPtr<IVxAudioSamplesAllocator> m_allocator;
    CVxComPtr<IVxAudioEffectResourceManager> m_manager;
};

// A 16-bit mono input reaches an effect that takes only float stereo. The single recorded pair
// shows that one converted buffer was rendered, and the count of 64, not 128, shows that the
// copier's actual count came through.
TEST_F(CVxBaseAudioEffectTest, InputsTheEffectCannotTakeAreConvertedByTheCopier)
{
    auto effect = makeEffect({ VxSampleFormatFloat }, { 2 });
    auto mono = samples(VxSampleFormatS16, 1);
    IVxAudioSamples* inputs[1] = { mono.get() };
    IVxAudioSamples* out = nullptr;
    ASSERT_EQ(RenderAudioEffect(effect->audioEffect(), m_manager.get(), inputs, 1, nullptr, nullptr, 0, &out),
        VxResultSuccess);
    CVxComPtr<IVxAudioSamples> held(out);
    EXPECT_EQ(effect->rendered, (std::vector<std::pair<int, int>> { { VxSampleFormatFloat, 2 } }));
    EXPECT_EQ(out->GetActualSampleCount(), 64);
}

// Four channels are not among 1, 2 and 6, so the last entry, 6, is chosen. Float is supported and
// stays. The second input is brought to the same pair, although 16-bit stereo would have been
// acceptable alone, because all inputs of one render must agree.
TEST_F(CVxBaseAudioEffectTest, AnUnsupportedChannelCountTakesTheLastSupportedOne)
{
    auto effect = makeEffect({ VxSampleFormatS16, VxSampleFormatFloat }, { 1, 2, 6 });
    auto quad = samples(VxSampleFormatFloat, 4);
    auto stereo = samples(VxSampleFormatS16, 2);
    IVxAudioSamples* inputs[2] = { quad.get(), stereo.get() };
    IVxAudioSamples* out = nullptr;
    ASSERT_EQ(RenderAudioEffect(effect->audioEffect(), m_manager.get(), inputs, 2, nullptr, nullptr, 0, &out),
        VxResultSuccess);
    out->Release();
    EXPECT_EQ(effect->rendered,
        (std::vector<std::pair<int, int>> { { VxSampleFormatFloat, 6 }, { VxSampleFormatFloat, 6 } }));
}

TEST_F(CVxBaseAudioEffectTest, TheDispatchRefusesWhatItCannotHandle)
{
    // The effect declares up to 1000 inputs, so the refusal of 513 below comes from the dispatch
    // and not from the effect's own maximum.
    auto effect = makeEffect({ VxSampleFormatFloat }, { 2 }, 0, 1000);
    auto input = samples(VxSampleFormatFloat, 2);
    std::vector<IVxAudioSamples*> many(513, input.get());
    // A non-null starting value makes the later null check meaningful: the dispatch has to clear
    // the output even when it refuses the call.
    IVxAudioSamples* out = reinterpret_cast<IVxAudioSamples*>(1);
    EXPECT_EQ(RenderAudioEffect(effect->audioEffect(), m_manager.get(), many.data(), 513, nullptr, nullptr, 0, &out),
        VxResultInvalidArgument);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(
        RenderAudioEffect(nullptr, m_manager.get(), many.data(), 1, nullptr, nullptr, 0, &out), VxResultNullPointer);

    // With no supported format there is nothing to convert the input to, which is reported as a
    // plain failure and not as a bad argument.
    auto formatless = makeEffect({}, { 2 });
    EXPECT_EQ(RenderAudioEffect(formatless->audioEffect(), m_manager.get(), many.data(), 1, nullptr, nullptr, 0, &out),
        VxResultFailure);

    // Index 7 lies beyond the two inputs, so a pass-through answer must not be used to index the
    // array unchecked.
    effect->passThrough = true;
    effect->passIndex = 7;
    IVxAudioSamples* two[2] = { input.get(), nullptr };
    EXPECT_EQ(RenderAudioEffect(effect->audioEffect(), m_manager.get(), two, 2, nullptr, nullptr, 0, &out),
        VxResultInvalidArgument);
}

// Both inputs are 16-bit mono, which the effect does not support, yet the very object at index 1
// comes back. The pass-through is therefore decided before any conversion, and RenderEffect is not
// called. The caller still owns a reference and releases it.
TEST_F(CVxBaseAudioEffectTest, APassThroughHandsTheInputOn)
{
    auto effect = makeEffect({ VxSampleFormatFloat }, { 2 });
    effect->passThrough = true;
    effect->passIndex = 1;
    auto first = samples(VxSampleFormatS16, 1);
    auto second = samples(VxSampleFormatS16, 1);
    IVxAudioSamples* inputs[2] = { first.get(), second.get() };
    IVxAudioSamples* out = nullptr;
    ASSERT_EQ(RenderAudioEffect(effect->audioEffect(), m_manager.get(), inputs, 2, nullptr, nullptr, 0, &out),
        VxResultSuccess);
    EXPECT_EQ(out, second.get());
    out->Release();
    EXPECT_TRUE(effect->rendered.empty());
}

// Calls Render directly, so no copier evens out the inputs and each difference is an error. The
// first input is float stereo at 48000 with 64 samples, and the messages count inputs from zero,
// so "1th" names the second.
TEST_F(CVxBaseAudioEffectTest, RenderChecksThatInputsAgree)
{
    // 16-bit is listed as supported so that the S16 case fails for differing from the first input.
    // Double is in neither place, and its message shows that support is tested before agreement.
    auto effect = makeEffect({ VxSampleFormatFloat, VxSampleFormatS16 }, { 2 });
    auto first = samples(VxSampleFormatFloat, 2, 48000);
    struct SCase {
        CVxComPtr<IVxAudioSamples> second;
        const char* message;
    } cases[] = {
        { samples(VxSampleFormatFloat, 2, 44100),
            "The 1th input samples' sample rate is not matching! audio effect=recording" },
        { samples(VxSampleFormatS16, 2), "The 1th input samples' format is not matching! audio effect=recording" },
        { samples(VxSampleFormatFloat, 2, 48000, 10),
            "The 1th input samples' sample count is not matching! audio effect=recording" },
        { samples(VxSampleFormatFloat, 1),
            "The 1th input samples' channel count is not matching! audio effect=recording" },
        { samples(VxSampleFormatDouble, 2),
            "The 1th input samples' audio sample format is not supported! audio effect=recording" },
    };
    for (const SCase& c : cases) {
        IVxAudioSamples* inputs[2] = { first.get(), c.second.get() };
        IVxAudioSamples* out = nullptr;
        VxResult result = 0;
        // The result is carried out of the lambda by reference, since debugOutputOf returns the
        // captured log text.
        const std::string log
            = debugOutputOf([&] { result = effect->audioEffect()->Render(inputs, 2, nullptr, nullptr, 0, &out); });
        EXPECT_EQ(result, VxResultInvalidArgument) << c.message;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
    // All five refusals happen before the renderer is set up, so a bad call costs no
    // initialization.
    EXPECT_EQ(effect->initRenderers, 0);

    IVxAudioSamples* inputs[1] = { first.get() };
    IVxAudioSamples* out = nullptr;
    // Settings and context are both required and both null here; the log must name the settings.
    auto needy = makeEffect({ VxSampleFormatFloat }, { 2 }, VxAudioEffectNeedsSettings | VxAudioEffectUsesContext);
    const std::string log = debugOutputOf(
        [&] { EXPECT_EQ(needy->audioEffect()->Render(inputs, 1, nullptr, nullptr, 0, &out), VxResultNullPointer); });
    EXPECT_NE(log.find("Effect settings object is missing! audio effect=recording"), std::string::npos);
    ASSERT_EQ(effect->audioEffect()->Render(inputs, 1, nullptr, nullptr, 0, &out), VxResultSuccess);
    out->Release();
    ASSERT_EQ(effect->audioEffect()->Render(inputs, 1, nullptr, nullptr, 0, &out), VxResultSuccess);
    out->Release();
    // Two successful renders share one InitRenderer call: it is made on first use and remembered.
    EXPECT_EQ(effect->initRenderers, 1);
}

TEST_F(CVxBaseAudioEffectTest, AudioContextsAreMadeWithTheFlagClear)
{
    auto effect = makeEffect({ VxSampleFormatFloat }, { 2 }, VxAudioEffectUsesContext);
    IVxEffectContext* context = nullptr;
    ASSERT_EQ(effect->audioEffect()->CreateEffectContext(&context), VxResultSuccess);
    EXPECT_FALSE(context->GetCreationFlag());
    context->Release();
    auto without = makeEffect({ VxSampleFormatFloat }, { 2 });
    // The pointer still holds the address of the context released above. The failing call must
    // overwrite it with null, or the caller would be left with a stale pointer.
    EXPECT_EQ(without->audioEffect()->CreateEffectContext(&context), VxResultNotImplemented);
    EXPECT_EQ(context, nullptr);
}

// Both requests yield the same copier, but each hands out its own reference, hence the two
// releases. A mixer that cannot be created gives an error code and a log line, and null arguments
// are refused.
TEST_F(CVxBaseAudioEffectTest, TheManagerCachesTheCopierAndWarnsWhenTheMixerIsMissing)
{
    IVxAudioEffect* first = nullptr;
    IVxAudioEffect* second = nullptr;
    ASSERT_EQ(m_manager->GetAudioCopier(&first), VxResultSuccess);
    ASSERT_EQ(m_manager->GetAudioCopier(&second), VxResultSuccess);
    EXPECT_EQ(first, second);
    first->Release();
    second->Release();
    // The registry test fills only the mixer's descriptor creator.
    IVxAudioEffect* mixer = nullptr;
    const std::string log = debugOutputOf([&] { EXPECT_EQ(m_manager->GetAudioMixer(&mixer), VxResultNotImplemented); });
    EXPECT_NE(log.find("Failed to created audio mixer effect!"), std::string::npos);
    EXPECT_EQ(m_manager->GetAudioCopier(nullptr), VxResultNullPointer);
    IVxAudioEffectResourceManager* manager = nullptr;
    EXPECT_EQ(CreateAudioEffectResourceManager(nullptr, &manager), VxResultNullPointer);
}

} // namespace
