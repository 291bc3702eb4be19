#include "CVxCustomAudioEffect_p.h"

#include "IVxAudioEffect.h"
#include "IVxAudioSamples.h"
#include "IVxCustomAudioEffectContext.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "VxBuiltinEffects.h"
#include "VxSampleFormat.h"

#include <algorithm>

namespace {

constexpr std::int32_t kCopierSampleFormat = 100;
constexpr std::int32_t kCopierChannelCount = 200;

CVxComPtr<IVxCustomAudioEffectRenderer> rendererOf(IVxEffectContext* context)
{
    void* found = nullptr;
    if (!context || context->QueryInterface(IID_IVxCustomAudioEffectContext, &found) < 0 || !found)
        return {};
    const CVxComPtr<IVxCustomAudioEffectContext> custom(static_cast<IVxCustomAudioEffectContext*>(found));
    return CVxComPtr<IVxCustomAudioEffectRenderer>(custom->GetRenderer());
}

} // namespace

void CVxCustomAudioEffect::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    for (int format = 0; format < VxSampleFormatCount; ++format)
        out->push_back(format);
}

void CVxCustomAudioEffect::GetSupportedChannelCounts(std::vector<std::int32_t>* out)
{
    *out = { 1, 2 };
}

CVxComPtr<IVxAudioSamples> CVxCustomAudioEffect::converted(IVxAudioSamples* input, std::int32_t format)
{
    if (!m_copier) {
        IVxAudioEffect* copier = nullptr;
        if (CreateBuiltinAudioEffect("audio_copier", samplesAllocator(), &copier) < 0)
            return {};
        m_copier.reset(copier);
    }
    IVxEffectSettings* made = nullptr;
    if (m_copier->CreateEffectSettings(&made) < 0)
        return {};
    const CVxComPtr<IVxEffectSettings> settings(made);
    settings->SetMenuParam(kCopierSampleFormat, std::uint32_t(format));
    // The renderer asked for a format, not for other channels.
    settings->SetIntParam(kCopierChannelCount, input->GetChannelCount());
    IVxAudioSamples* output = nullptr;
    if (m_copier->Render(&input, 1, settings.get(), nullptr, 0, &output) < 0)
        return {};
    CVxComPtr<IVxAudioSamples> result(output);
    result->SetStreamTime(input->GetStreamTime());
    return result;
}

VxResult CVxCustomAudioEffect::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out)
{
    const CVxComPtr<IVxCustomAudioEffectRenderer> renderer = rendererOf(context);
    if (!renderer)
        return VxResultFailure;

    IVxAudioSamples* input = inputs[0];
    std::vector<std::int32_t> formats;
    renderer->GetSupportedSampleFormats(&formats);
    CVxComPtr<IVxAudioSamples> conversion;
    if (!formats.empty() && std::find(formats.begin(), formats.end(), input->GetSampleFormat()) == formats.end())
        conversion = converted(input, formats.front());
    if (conversion)
        input = conversion.get();

    std::int64_t current = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    settings->GetTimes(&current, &start, &end);
    IVxAudioSamples* rendered = nullptr;
    const VxResult result = renderer->Render(&input, 1, value, &rendered, samplesAllocator(), current, start, end);
    if (result >= 0) {
        *out = rendered;
        return VxResultSuccess;
    }
    // Whatever a failing renderer left in its out is not handed on.
    const CVxComPtr<IVxAudioSamples> dropped(rendered);
    *out = inputs[0];
    (*out)->AddRef();
    return VxResultSuccess;
}

void CVxCustomAudioEffect::FlushContext(IVxEffectContext* context, void* argument, IVxAudioSamples** out)
{
    const CVxComPtr<IVxCustomAudioEffectRenderer> renderer = rendererOf(context);
    if (renderer)
        renderer->Flush(samplesAllocator(), argument, out);
}
