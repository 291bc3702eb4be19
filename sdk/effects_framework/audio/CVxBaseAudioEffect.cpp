/*
 * Gives audio effects their common shell: the nested CInterface is what callers hold, and it
 * checks arguments before handing over to the effect's own methods. InitEffect has to run first,
 * since the checks read the descriptor binding and the supported formats that it stores. Render
 * then validates the inputs, sets up the renderer once and passes the work to RenderEffect.
 */
#include "CVxBaseAudioEffect.h"
#include "VxContainsValue_p.h"

#include "CVxMessageLogger.h"
#include "IVxAudioSamples.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxEffectDescriptor.h"

#include <algorithm>

namespace {

// What a later input must share with input 0, and the message when it does not.
const char* mismatchWithFirst(IVxAudioSamples* first, IVxAudioSamples* input)
{
    // The first difference found decides the message. Each text starts with "th" because
    // logInputError puts the input's index in front of it.
    if (input->GetSampleFormat() != first->GetSampleFormat())
        return "th input samples' format is not matching! audio effect=";
    if (input->GetSampleRate() != first->GetSampleRate())
        return "th input samples' sample rate is not matching! audio effect=";
    if (input->GetActualSampleCount() != first->GetActualSampleCount())
        return "th input samples' sample count is not matching! audio effect=";
    if (input->GetChannelCount() != first->GetChannelCount())
        return "th input samples' channel count is not matching! audio effect=";
    return nullptr;
}

} // namespace

// The interface member refers back to this object and lives exactly as long as it.
CVxBaseAudioEffect::CVxBaseAudioEffect()
    : m_interface(*this)
{
}

CVxBaseAudioEffect::~CVxBaseAudioEffect() = default;

VxResult CVxBaseAudioEffect::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    // Answers with the nested object, not with this one, which does not implement IVxAudioEffect
    // itself.
    if (VxIsEqualIID(iid, IID_IVxAudioEffect))
        return VxGetInterface(static_cast<IVxAudioEffect*>(&m_interface), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

void CVxBaseAudioEffect::InitEffect(IVxEffectDescriptor* descriptor, IVxAudioSamplesAllocator* allocator)
{
    m_binding.bind(descriptor);
    // The new reference is taken before the old one is dropped, so passing the same allocator
    // again cannot destroy it in between. A null allocator is accepted.
    if (allocator)
        allocator->AddRef();
    m_samplesAllocator.reset(allocator);
    // Both lists are fetched once here; the input check and the interface's getters use the stored
    // copies.
    GetSupportedSampleFormats(&m_supportedSampleFormats);
    GetSupportedChannelCounts(&m_supportedChannelCounts);
}

void CVxBaseAudioEffect::logInputError(std::uint32_t index, const char* text) const
{
    // Index 2 with a null input reads "The 2th input samples is null! audio effect=" and then the
    // name.
    CVxMessageLogger().error("The %u%s%s", index, text, name().constData());
}

// Checks run from cheap to specific: the count, the array, each input, then the settings and the
// context. The first failure is logged, except for a null array, and ends the check.
VxResult CVxBaseAudioEffect::CheckInputSamples(
    IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings, IVxEffectContext* context) const
{
    if (!m_binding.countInRange(count)) {
        CVxMessageLogger().error("Invalid input samples number!");
        return VxResultInvalidArgument;
    }
    // A null array is fine when the count is 0 and the descriptor allows that.
    if (count > 0 && !inputs)
        return VxResultNullPointer;
    for (std::uint32_t i = 0; i < count; ++i) {
        IVxAudioSamples* input = inputs[i];
        const char* problem = nullptr;
        // The order matters: null is ruled out before any call on the input. Input 0 has passed
        // its own checks by the time later ones are compared with it.
        if (!input)
            problem = "th input samples is null! audio effect=";
        else if (!VxContainsValue(m_supportedSampleFormats, input->GetSampleFormat()))
            problem = "th input samples' audio sample format is not supported! audio effect=";
        else if (i > 0)
            problem = mismatchWithFirst(inputs[0], input);
        if (problem) {
            logInputError(i, problem);
            return VxResultInvalidArgument;
        }
    }
    // Settings and context are demanded only from effects whose flags ask for them; others may be
    // given null.
    if ((m_binding.info().flags & VxAudioEffectNeedsSettings) && !settings) {
        CVxMessageLogger().error("Effect settings object is missing! audio effect=%s", name().constData());
        return VxResultNullPointer;
    }
    if ((m_binding.info().flags & VxAudioEffectUsesContext) && !context) {
        CVxMessageLogger().error("Effect context object is missing! audio effect=%s", name().constData());
        return VxResultNullPointer;
    }
    return VxResultSuccess;
}

// By default an effect has to be rendered; one that can hand an input through unchanged overrides
// this and reports which through the last argument.
bool CVxBaseAudioEffect::IsPassThrough(
    IVxAudioSamples* const*, std::uint32_t, IVxEffectSettings*, std::int32_t, std::uint32_t*)
{
    return false;
}

// The default has nothing to set up and succeeds, so Render goes straight on.
VxResult CVxBaseAudioEffect::InitRenderer()
{
    return VxResultSuccess;
}

void CVxBaseAudioEffect::FlushContext(IVxEffectContext*, void*, IVxAudioSamples**) { }

void CVxBaseAudioEffect::Reserved() { }

VxResult CVxBaseAudioEffect::CInterface::GetEffectDescriptor(IVxEffectDescriptor** out)
{
    return m_effect.m_binding.GetEffectDescriptor(out);
}

VxResult CVxBaseAudioEffect::CInterface::GetEffectInfo(SVxEffectInfo* out)
{
    return m_effect.m_binding.GetEffectInfo(out);
}

VxResult CVxBaseAudioEffect::CInterface::CreateEffectSettings(IVxEffectSettings** out)
{
    return m_effect.m_binding.CreateEffectSettings(out);
}

// Audio contexts are always made with the creation flag false.
VxResult CVxBaseAudioEffect::CInterface::CreateEffectContext(IVxEffectContext** out)
{
    // The flag tells the binding which bit of the effect's flags stands for using a context.
    return m_effect.m_binding.CreateEffectContext(VxAudioEffectUsesContext, false, out);
}

// Answers false to a bad call instead of an error code, so the caller goes on to Render, which
// reports the problem. Formats and matching inputs are not checked here, so an override cannot
// rely on them.
bool CVxBaseAudioEffect::CInterface::IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, std::int32_t value, std::uint32_t* passIndex)
{
    if (!passIndex)
        return false;
    if (!m_effect.m_binding.countInRange(count)) {
        CVxMessageLogger().error("Invalid input samples number!");
        return false;
    }
    if (count > 0 && !inputs)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!inputs[i]) {
            m_effect.logInputError(i, "th input samples is null! audio effect=");
            return false;
        }
    }
    if ((m_effect.m_binding.info().flags & VxAudioEffectNeedsSettings) && !settings) {
        CVxMessageLogger().error("Effect settings object is missing! audio effect=%s", m_effect.name().constData());
        return false;
    }
    return m_effect.IsPassThrough(inputs, count, settings, value, passIndex);
}

void CVxBaseAudioEffect::CInterface::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    // The caller gets a copy of the list, and a null pointer is ignored.
    if (out)
        *out = m_effect.m_supportedSampleFormats;
}

void CVxBaseAudioEffect::CInterface::GetSupportedChannelCounts(std::vector<std::int32_t>* out)
{
    if (out)
        *out = m_effect.m_supportedChannelCounts;
}

VxResult CVxBaseAudioEffect::CInterface::Render(IVxAudioSamples* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out)
{
    // Clearing the output before the checks means that a call failing in them leaves null there,
    // not a stale pointer.
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    const VxResult checked = m_effect.CheckInputSamples(inputs, count, settings, context);
    if (checked < 0)
        return checked;
    // The setup waits for the first valid call. The flag is set only after success, so a failed
    // InitRenderer is tried again on the next Render.
    if (!m_effect.m_rendererInitialized) {
        const VxResult initialized = m_effect.InitRenderer();
        if (initialized < 0) {
            CVxMessageLogger().error("InitRenderer() failed for audio effect %s", m_effect.name().constData());
            return initialized;
        }
        m_effect.m_rendererInitialized = true;
    }
    return m_effect.RenderEffect(inputs, count, settings, context, value, out);
}

void CVxBaseAudioEffect::CInterface::Flush(IVxEffectContext* context, void* argument, IVxAudioSamples** out)
{
    // Nothing is logged here: effects without a context, and calls without one, simply give null.
    if (!out)
        return;
    *out = nullptr;
    if ((m_effect.m_binding.info().flags & VxAudioEffectUsesContext) && context)
        m_effect.FlushContext(context, argument, out);
}

void CVxBaseAudioEffect::CInterface::Reserved()
{
    m_effect.Reserved();
}
