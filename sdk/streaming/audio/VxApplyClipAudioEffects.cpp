#include "VxApplyClipAudioEffects_p.h"

#include "CVxAudioSourceEffects_p.h"
#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingComponent.h"
#include "IVxEffectSettings.h"
#include "SVxClipCallback.h"
#include "SVxEffectInfo.h"
#include "SVxEffectQueryInfo.h"
#include "SVxEngineTransition.h"
#include "SVxTransitionCallback.h"

#include <cmath>
#include <vector>

namespace {

constexpr bool kClipAudioFilters = false;
constexpr float kUnityGainTolerance = 0.01f;

SVxEffectInfo infoOf(IVxAudioEffect* effect)
{
    SVxEffectInfo info;
    effect->GetEffectInfo(&info);
    return info;
}

bool applyFilter(CVxAudioSourceEffects& effects, IVxAudioSamples* input, const CVxEngineClip& clip, std::int64_t time,
    std::int64_t filterId, CVxComPtr<IVxAudioSamples>* out)
{
    SVxEffectQueryInfo filter;
    if (!clip.clipCallback->getFilterInfo(filterId, &filter, kClipAudioFilters))
        return false;
    const CVxComPtr<IVxAudioEffect> effect = effects.effect(filter.effectName);
    if (!effect)
        return false;
    CVxComPtr<IVxEffectSettings> settings;
    if (infoOf(effect.get()).flags & VxAudioEffectNeedsSettings) {
        settings = effects.createSettings(effect.get());
        if (!settings)
            return false;
        if (filter.clipTrimUsed)
            settings->SetTimes(time, clip.sequenceIn, clip.sequenceOut);
        else
            settings->SetTimes(time, clip.effectiveStart, clip.effectiveEnd);
        clip.clipCallback->applyFilterSettings(filterId, settings.get(), kClipAudioFilters);
    }
    VxResult result = VxResultSuccess;
    *out = effects.render(effect.get(), { input }, settings.get(), filter.effectObject.get(), &result);
    return result >= 0;
}

} // namespace

bool VxApplyClipAudioFilters(CVxAudioSourceEffects& effects, const CVxStreamingComponent& source,
    IVxAudioSamples* input, const CVxEngineClip& clip, std::int64_t time, CVxComPtr<IVxAudioSamples>* out)
{
    input->AddRef();
    out->reset(input);
    if (!clip.clipCallback)
        return true;
    std::vector<std::int64_t> filters;
    clip.clipCallback->getFilterIds(&filters, kClipAudioFilters);
    for (const std::int64_t id : filters) {
        if (source.isStopping())
            return false;
        CVxComPtr<IVxAudioSamples> filtered;
        if (!applyFilter(effects, out->get(), clip, time, id, &filtered))
            return false;
        *out = std::move(filtered);
        if (!*out || (*out)->GetActualSampleCount() == 0)
            return true;
    }
    return true;
}

CVxComPtr<IVxAudioSamples> VxApplyClipVolume(
    CVxAudioSourceEffects& effects, IVxAudioSamples* input, const CVxEngineClip& clip, std::int64_t time)
{
    float left = 1.0f;
    float right = 1.0f;
    if (clip.clipCallback)
        clip.clipCallback->getVolumeAtTime(&left, &right, time);
    input->AddRef();
    CVxComPtr<IVxAudioSamples> unchanged(input);
    if (std::fabs(left - 1.0f) <= kUnityGainTolerance && std::fabs(right - 1.0f) <= kUnityGainTolerance)
        return unchanged;
    CVxComPtr<IVxAudioSamples> mixed = effects.mix({ input }, { VxAudioMixGains { left, 0.0f, right, 0.0f } });
    return mixed ? mixed : unchanged;
}

CVxComPtr<IVxAudioSamples> VxCrossfadeTransition(CVxAudioSourceEffects& effects, IVxAudioSamples* from,
    IVxAudioSamples* to, std::int64_t time, const SVxEngineTransition& transition)
{
    if (!transition.callback)
        return nullptr;
    const CVxComPtr<IVxAudioEffect> effect = effects.effect(transition.effectName);
    if (!effect)
        return nullptr;
    const SVxEffectInfo info = infoOf(effect.get());
    if (info.progressParamId == 0) {
        CVxMessageLogger().error("Invalid progress parameter id!");
        return nullptr;
    }
    if (!(info.flags & VxAudioEffectNeedsSettings)) {
        CVxMessageLogger().error("Transtion effect has no effect settings!");
        return nullptr;
    }
    const CVxComPtr<IVxEffectSettings> settings = effects.createSettings(effect.get());
    if (!settings)
        return nullptr;
    transition.callback->applySettings(settings.get(), 0);
    const double progress
        = double(float(double(time - transition.effectIn) / double(transition.effectOut - transition.effectIn)));
    settings->SetFloatParam(info.progressParamId, progress);
    IVxEffectContext* context = (info.flags & VxAudioEffectUsesContext) ? transition.effectContext.get() : nullptr;
    return effects.render(effect.get(), { from, to }, settings.get(), context);
}
