#include "CVxProjClipCallback.h"

#include "CVxMessageLogger.h"
#include "CVxProjAudioFx.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTrack.h"
#include "IVxProjContextResources.h"
#include "SVxEffectQueryInfo.h"
#include "VxDescribeEffectInstance.h"
#include "VxEasingFunctions.h"

#include <algorithm>

namespace {

void logUnreachable()
{
    CVxMessageLogger().error("Shouldn't reach here!");
}

// The in-out quadratic easing of a fade, on single-precision progress.
float fadeCurve(float progress)
{
    return std::clamp(VxEasingFunctionOfType(3)(progress), 0.0f, 1.0f);
}

} // namespace

bool CVxProjClipCallback::getAVFileInfo(SVxAVFileInfo* out)
{
    IVxProjContextResources* resources = m_clip->contextResources();
    if (!out || !resources)
        return false;
    return resources->getEngineFileInfo(m_clip->getFilePath(), out);
}

void CVxProjClipCallback::getFilterIds(std::vector<std::int64_t>* out, bool video)
{
    if (!out)
        return;
    if (video) {
        appendVideoFilterIds(out);
        return;
    }
    std::lock_guard<std::mutex> hold(m_clip->m_audioMutex);
    if (m_clip->m_audioTuning)
        out->push_back(m_clip->m_audioTuning->itemId());
    // The volume effect is not listed: its gains enter getVolumeAtTime.
    for (const auto& effect : m_clip->m_audioEffects)
        out->push_back(effect->effectInstance()->itemId());
}

CVxRefPtr<CVxAppFxInstance> CVxProjClipCallback::findAudioFilter(std::int64_t itemId, SVxEffectQueryInfo* out) const
{
    std::lock_guard<std::mutex> hold(m_clip->m_audioMutex);
    CVxAppFxInstance* found = nullptr;
    if (m_clip->m_audioTuning && m_clip->m_audioTuning->itemId() == itemId) {
        found = m_clip->m_audioTuning.get();
        out->parametersKeyframed = m_clip->m_tuningKeyframed;
    }
    for (std::size_t i = 0; !found && i < m_clip->m_audioEffects.size(); ++i) {
        CVxAppFxInstance* instance = m_clip->m_audioEffects[i]->effectInstance();
        if (instance->itemId() == itemId)
            found = instance;
    }
    if (!found)
        return nullptr;
    found->addRef();
    return CVxRefPtr<CVxAppFxInstance>(found);
}

bool CVxProjClipCallback::getFilterInfo(std::int64_t itemId, SVxEffectQueryInfo* out, bool video)
{
    if (!out)
        return false;
    // Found into a scratch record, so that a miss leaves the caller's record as it was.
    SVxEffectQueryInfo found;
    CVxRefPtr<CVxAppFxInstance> instance = video ? findVideoFilter(itemId, &found) : findAudioFilter(itemId, &found);
    if (!instance)
        return false;
    if (!VxDescribeEffectInstance(instance.get(), video ? 0x4 : 0x2, &found)) {
        out->effectName = found.effectName;
        out->descriptor = found.descriptor;
        return false;
    }
    if (found.effectName == CVxByteArray("set alpha"))
        found.clipTrimUsed = instance->getBoolParam("Clip Trim Used");
    found.instance = std::move(instance);
    *out = std::move(found);
    return true;
}

bool CVxProjClipCallback::applyFilterSettings(std::int64_t itemId, IVxEffectSettings* settings, bool video)
{
    if (!settings)
        return false;
    if (video)
        return applyVideoFilterSettings(itemId, settings);
    SVxEffectQueryInfo unused;
    CVxRefPtr<CVxAppFxInstance> instance = findAudioFilter(itemId, &unused);
    if (!instance)
        return false;
    instance->applyToSettings(settings);
    return true;
}

void CVxProjClipCallback::getVolumeAtTime(float* left, float* right, std::int64_t time)
{
    CVxProjTimeline* timeline = m_clip->getTimeline();
    const float timelineFade = timeline ? timeline->getAudioFadeFactor(time) : 1.0f;
    float timelineGain[2] = { 1.0f, 1.0f };
    if (timeline)
        timeline->getAudioGain(&timelineGain[0], &timelineGain[1]);
    float trackGain[2] = { 1.0f, 1.0f };
    if (CVxProjTrack* track = m_clip->getTrack())
        track->getVolumeGain(&trackGain[0], &trackGain[1]);
    const std::int64_t in = m_clip->getInPoint();
    const std::int64_t out = m_clip->getOutPoint();
    const std::int64_t fadeIn = m_clip->getAudioFadeInDuration();
    const std::int64_t fadeOut = m_clip->getAudioFadeOutDuration();
    float fade = 1.0f;
    const std::int64_t fadeInEnd = std::min(in + fadeIn, out);
    const std::int64_t fadeOutStart = std::max<std::int64_t>(out - fadeOut, 0);
    // Past its ends a clip sounds only within a crossfade's reach, where its fades hold the level
    // they end at: a faded clip stays silent there instead of jumping back to full level.
    const std::int64_t at = std::clamp(time, in, std::max(in, out));
    if (fadeIn > 0 && in <= at && at < fadeInEnd)
        fade = fadeCurve(float(at - in) / float(fadeInEnd - in));
    else if (fadeOut > 0 && fadeOutStart < at && at <= out)
        fade = 1.0f - fadeCurve(float(at - fadeOutStart) / float(out - fadeOutStart));
    float effectGain[2] = { 1.0f, 1.0f };
    {
        // Read the volume effect the GUI thread made; never make it here.
        std::lock_guard<std::mutex> hold(m_clip->m_audioMutex);
        if (const CVxProjAudioFx* volume = m_clip->m_volumeEffect.get()) {
            effectGain[0] = float(volume->effectInstance()->getFloatParamAtTime("Left Gain", time - in));
            effectGain[1] = float(volume->effectInstance()->getFloatParamAtTime("Right Gain", time - in));
        }
    }
    float clipGain[2] = { 1.0f, 1.0f };
    m_clip->getVolumeGain(&clipGain[0], &clipGain[1]);
    const float common = timelineFade * fade;
    if (left)
        *left = trackGain[0] * clipGain[0] * common * effectGain[0] * timelineGain[0];
    if (right)
        *right = trackGain[1] * clipGain[1] * common * effectGain[1] * timelineGain[1];
}

std::uint64_t* CVxProjClipCallback::getReferenceSize(std::uint64_t* out)
{
    if (out)
        *out = 0;
    return out;
}

std::int32_t CVxProjClipCallback::getReferenceFill(float*, float*)
{
    logUnreachable();
    return 0;
}

std::int32_t CVxProjClipCallback::getImageMotionMode()
{
    logUnreachable();
    return 0;
}

bool CVxProjClipCallback::isImageMotionDisabled()
{
    logUnreachable();
    return false;
}

void CVxProjClipCallback::getImageMotionROI(float*, float*)
{
    logUnreachable();
}

void CVxProjClipCallback::getImageRegion(float*)
{
    logUnreachable();
}

bool CVxProjClipCallback::getPlacementOffset(float*, float*)
{
    logUnreachable();
    return false;
}

std::int32_t CVxProjClipCallback::getPlacementBackground(float*)
{
    logUnreachable();
    return 0;
}

bool CVxProjClipCallback::getPropertyFxId(std::int64_t* out)
{
    if (out)
        *out = -1;
    return false;
}

CVxVariant* CVxProjClipCallback::getAttribute(CVxVariant* out, const CVxString& key)
{
    if (!out)
        return out;
    *out = CVxVariant();
    if (key == CVxString("enable-curves-variable-speed"))
        *out = CVxVariant(m_clip->isCurvesVariableSpeed());
    return out;
}

std::int64_t CVxProjClipCallback::mapTimelineToFile(std::int64_t time)
{
    return m_clip->mapTimelineToFile(time);
}
