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
#include "VxMonoThroughStereo_p.h"

#include "VxMixStereo.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr bool kClipAudioFilters = false;
constexpr float kUnityGainTolerance = 0.01f;
// A clip's gains are read this many frames apart and joined by straight lines: a fade's curve
// bends too little over that to be told from them.
constexpr int kGainStepFrames = 64;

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

// The left and right gains a clip gives at its samples 0, kGainStepFrames, 2 * kGainStepFrames, ...
// and at the sample after the last, as mixer matrices.
std::vector<VxAudioMixGains> gainsOver(SVxClipCallback& callback, const SVxSoundSpan& span, int frames)
{
    std::vector<VxAudioMixGains> gains;
    for (int frame = 0;; frame = std::min(frame + kGainStepFrames, frames)) {
        const std::int64_t time = span.start + (span.end - span.start) * frame / frames;
        float left = 1.0f;
        float right = 1.0f;
        callback.getVolumeAtTime(&left, &right, time);
        gains.push_back({ left, 0.0f, right, 0.0f });
        if (frame == frames)
            return gains;
    }
}

bool isNearUnity(const VxAudioMixGains& gains)
{
    return std::fabs(gains[0] - 1.0f) <= kUnityGainTolerance && std::fabs(gains[2] - 1.0f) <= kUnityGainTolerance;
}

// Stereo 16-bit or float samples weighed along the gains, a straight line between each two.
void weighAlong(IVxAudioSamples* input, const std::vector<VxAudioMixGains>& gains, IVxAudioSamples* output)
{
    SVxAudioPlanes source;
    SVxAudioPlanes destination;
    input->GetDataPlanes(&source);
    output->GetDataPlanes(&destination);
    const int frames = input->GetActualSampleCount();
    for (std::size_t i = 0; i + 1 < gains.size(); ++i) {
        const int first = int(i) * kGainStepFrames;
        const auto count = std::uint32_t(std::min(kGainStepFrames, frames - first));
        if (input->GetSampleFormat() == VxSampleFormatS16) {
            const auto* from = reinterpret_cast<const std::int16_t*>(source.planes[0]) + 2 * first;
            auto* to = reinterpret_cast<std::int16_t*>(destination.planes[0]) + 2 * first;
            MixStereoS16Ramp(count, gains[i].data(), gains[i + 1].data(), from, to, false);
            continue;
        }
        const auto* from = reinterpret_cast<const float*>(source.planes[0]) + 2 * first;
        auto* to = reinterpret_cast<float*>(destination.planes[0]) + 2 * first;
        MixStereoFloatRamp(count, gains[i].data(), gains[i + 1].data(), from, to, false);
    }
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
    CVxAudioSourceEffects& effects, IVxAudioSamples* input, const CVxEngineClip& clip, const SVxSoundSpan& span)
{
    input->AddRef();
    CVxComPtr<IVxAudioSamples> unchanged(input);
    const int frames = input->GetActualSampleCount();
    if (!clip.clipCallback || frames == 0)
        return unchanged;
    const std::vector<VxAudioMixGains> gains = gainsOver(*clip.clipCallback, span, frames);
    if (std::all_of(gains.begin(), gains.end(), isNearUnity))
        return unchanged;
    const bool mono = input->GetChannelCount() == 1;
    CVxComPtr<IVxAudioSamples> stereo = unchanged;
    const int format = input->GetSampleFormat();
    if (mono)
        stereo = VxStereoCopyOfMono(effects, input);
    else if ((format != VxSampleFormatS16 && format != VxSampleFormatFloat) || input->GetChannelCount() != 2)
        stereo = effects.convert(input, VxSampleFormatFloat, 2);
    if (!stereo)
        return unchanged;
    CVxComPtr<IVxAudioSamples> weighed
        = effects.allocate(stereo->GetSampleFormat(), stereo->GetSampleRate(), frames, 2);
    if (!weighed)
        return unchanged;
    weighed->SetStreamTime(stereo->GetStreamTime());
    weighAlong(stereo.get(), gains, weighed.get());
    weighed->SetActualSampleCount(std::uint32_t(frames));
    if (!mono)
        return weighed;
    CVxComPtr<IVxAudioSamples> weighedMono = VxMonoMeanOfStereo(effects, weighed.get());
    return weighedMono ? weighedMono : weighed;
}

CVxComPtr<IVxAudioSamples> VxCrossfadeTransition(CVxAudioSourceEffects& effects, IVxAudioSamples* from,
    IVxAudioSamples* to, const SVxSoundSpan& span, const SVxEngineTransition& transition)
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
    const auto progressAt = [&transition](std::int64_t time) {
        return double(time - transition.effectIn) / double(transition.effectOut - transition.effectIn);
    };
    const double progress = double(float(progressAt(span.start)));
    const int frames = std::max(from->GetActualSampleCount(), 1);
    settings->SetFloatParam(info.progressParamId, progress);
    settings->SetFloatParam(kVxAudioProgressStepParam, (std::min(progressAt(span.end), 1.0) - progress) / frames);
    IVxEffectContext* context = (info.flags & VxAudioEffectUsesContext) ? transition.effectContext.get() : nullptr;
    if (from->GetChannelCount() != 1 || to->GetChannelCount() != 1)
        return effects.render(effect.get(), { from, to }, settings.get(), context);
    const CVxComPtr<IVxAudioSamples> fromStereo = VxStereoCopyOfMono(effects, from);
    const CVxComPtr<IVxAudioSamples> toStereo = VxStereoCopyOfMono(effects, to);
    if (!fromStereo || !toStereo)
        return nullptr;
    const CVxComPtr<IVxAudioSamples> crossfaded
        = effects.render(effect.get(), { fromStereo.get(), toStereo.get() }, settings.get(), context);
    return crossfaded && crossfaded->GetChannelCount() == 2 ? VxMonoMeanOfStereo(effects, crossfaded.get())
                                                            : crossfaded;
}
