#include "CVxAudioTransitionCallbackForVideoTrack.h"

#include "CVxAppFxDesc.h"
#include "CVxMessageLogger.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "SVxEffectInfo.h"

namespace {

void logNeverReached()
{
    CVxMessageLogger().error("Should never reach here!");
}

} // namespace

CVxAudioTransitionCallbackForVideoTrack::~CVxAudioTransitionCallbackForVideoTrack()
{
    m_instance->detachEffect(nullptr);
}

bool CVxAudioTransitionCallbackForVideoTrack::getEffectDescriptor(IVxEffectDescriptor** out) const
{
    if (!out)
        return false;
    m_instance->descriptor()->getBuiltinDescriptor(out);
    return true;
}

void CVxAudioTransitionCallbackForVideoTrack::getEffectObject(CVxComPtr<IVxEffectContext>* out)
{
    m_instance->getEffectObject(out, true);
}

bool CVxAudioTransitionCallbackForVideoTrack::applySettings(IVxEffectSettings* settings, std::int64_t)
{
    if (!settings)
        return false;
    m_instance->applyToSettings(settings);
    if (m_cutAt > 0 && m_cutAt < 1)
        settings->SetFloatParam(kVxAudioCutParam, m_cutAt);
    return true;
}

bool CVxAudioTransitionCallbackForVideoTrack::getExtraEffectDescriptor(std::int32_t, IVxEffectDescriptor**) const
{
    logNeverReached();
    return false;
}

void CVxAudioTransitionCallbackForVideoTrack::getExtraEffectObject(std::int32_t, CVxComPtr<IVxEffectContext>*)
{
    logNeverReached();
}

bool CVxAudioTransitionCallbackForVideoTrack::applyExtraEffectSettings(std::int32_t, IVxEffectSettings*)
{
    logNeverReached();
    return false;
}
