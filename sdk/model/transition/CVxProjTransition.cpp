#include "CVxProjTransition.h"

#include "CVxAppFxDesc.h"
#include "CVxProjTrack.h"
#include "IVxEffectContext.h"
#include "IVxProjContextResources.h"
#include "IVxProjTimelineHost.h"

#include <algorithm>

CVxProjTransition::CVxProjTransition(CVxProjTrack* track, std::int32_t sourceClipIndex, std::int32_t kind,
    CVxAppFxInstance* instance, IVxProjContextResources* resources, EVxProjObjectType type)
    : CVxProjAppFx(instance, resources, type)
    , m_track(track)
    , m_sourceClipIndex(sourceClipIndex)
    , m_kind(kind)
    , m_duration(resources ? resources->getDefaultTransitionDuration() : 1000000)
{
}

CVxProjTimeline* CVxProjTransition::getTimeline() const
{
    if (!m_track)
        return nullptr;
    return m_track->getTimeline();
}

CVxProjClip* CVxProjTransition::getSourceClip() const
{
    if (isDetached() || !m_track)
        return nullptr;
    return m_track->getClipByIndex(std::uint32_t(m_sourceClipIndex));
}

CVxProjClip* CVxProjTransition::getTargetClip() const
{
    if (isDetached() || !m_track)
        return nullptr;
    return m_track->getClipByIndex(std::uint32_t(m_sourceClipIndex) + 1);
}

std::int64_t CVxProjTransition::getDuration() const
{
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_duration;
}

std::int32_t CVxProjTransition::getMatchMode() const
{
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_matchMode;
}

void CVxProjTransition::setDuration(std::int64_t duration, std::int32_t matchMode)
{
    notifyTimelineChanged(getTimeline());
    std::lock_guard<std::mutex> hold(m_mutex);
    m_matchMode = matchMode;
    m_duration = std::max<std::int64_t>(duration, 100000);
}

float CVxProjTransition::getEngineFloat() const
{
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_engineFloat;
}

bool CVxProjTransition::getEngineFlag() const
{
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_engineFlag;
}

bool CVxProjTransition::getEffectDescriptor(IVxEffectDescriptor** out) const
{
    if (!out || !m_instance)
        return false;
    m_instance->descriptor()->getBuiltinDescriptor(out);
    return true;
}

void CVxProjTransition::getEffectObject(CVxComPtr<IVxEffectContext>* out)
{
    if (!m_instance)
        return;
    m_instance->getEffectObject(out, true);
}

bool CVxProjTransition::applySettings(IVxEffectSettings* settings, std::int64_t)
{
    if (!settings || !m_instance)
        return false;
    m_instance->applyToSettings(settings);
    return true;
}

bool CVxProjTransition::getExtraEffectDescriptor(std::int32_t index, IVxEffectDescriptor** out) const
{
    if (!out)
        return false;
    *out = nullptr;
    if (m_kind == 1 || index < 0 || std::size_t(index) >= m_extraEffects.size())
        return false;
    m_extraEffects[std::size_t(index)]->descriptor()->getBuiltinDescriptor(out);
    return *out != nullptr;
}

void CVxProjTransition::getExtraEffectObject(std::int32_t index, CVxComPtr<IVxEffectContext>* out)
{
    if (!out)
        return;
    out->reset();
    if (m_kind == 1 || index < 0 || std::size_t(index) >= m_extraEffects.size())
        return;
    m_extraEffects[std::size_t(index)]->getEffectObject(out, true);
}

bool CVxProjTransition::applyExtraEffectSettings(std::int32_t index, IVxEffectSettings* settings)
{
    if (!settings || m_kind == 1 || index < 0 || std::size_t(index) >= m_extraEffects.size())
        return false;
    m_extraEffects[std::size_t(index)]->applyToSettings(settings);
    return true;
}

bool CVxProjTransition::describeState(CVxByteArray* out) const
{
    if (!m_instance || !m_instance->describeState(out))
        return false;
    for (const auto& effect : m_extraEffects) {
        if (!effect->describeState(out))
            return false;
    }
    return true;
}

void CVxProjTransition::detach(IVxProjTimelineHost* context)
{
    for (auto& effect : m_extraEffects)
        effect->detachEffect(context);
    m_extraEffects.clear();
    m_track = nullptr;
    CVxProjAppFx::detach(context);
}
