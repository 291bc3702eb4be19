// The clip's audio effects: the volume effect, the effect list and the tuning that follows speed.
#include "CVxProjClip.h"

#include "CVxAppFxInstance.h"
#include "CVxProjAudioFx.h"
#include "IVxProjTimelineHost.h"

namespace {

const CVxByteArray kTempoDelta("Tempo Delta");
const CVxByteArray kRateDelta("Rate Delta");

// Keeps each key and wraps its percentage as a type 2 value, the type that goes with floatValue.
VxFxKeyframeMap percentKeyframes(const std::map<std::int64_t, double>& percents)
{
    VxFxKeyframeMap keyframes;
    for (const auto& entry : percents) {
        SVxFxParamVal value;
        value.type = 2;
        value.value.floatValue = entry.second;
        keyframes.emplace(entry.first, value);
    }
    return keyframes;
}

} // namespace

CVxProjAudioFx* CVxProjClip::findAudioVolumeFx() const
{
    std::lock_guard<std::mutex> hold(m_audioMutex);
    return m_volumeEffect.get();
}

CVxProjAudioFx* CVxProjClip::getAudioVolumeFx()
{
    {
        std::lock_guard<std::mutex> hold(m_audioMutex);
        if (m_volumeEffect)
            return m_volumeEffect.get();
    }
    CVxRefPtr<CVxAppFxInstance> instance = createAudioFxInstance("Audio Volume");
    if (!instance)
        return nullptr;
    CVxRefPtr<CVxProjAudioFx> effect(new CVxProjAudioFx(this, instance.get(), contextResources()));
    instance->setItemId(takeItemId());
    std::lock_guard<std::mutex> hold(m_audioMutex);
    // The mutex was free while the effect was being made, so another may have been installed
    // meanwhile; it is detached and the later one stays.
    if (m_volumeEffect)
        m_volumeEffect->detach(timelineContext());
    m_volumeEffect = std::move(effect);
    return m_volumeEffect.get();
}

bool CVxProjClip::appendAudioFx(const CVxByteArray& name, CVxRefPtr<CVxProjAudioFx>* out)
{
    // The count takes and releases the audio mutex before the insertion locks it again; holding it
    // across both would deadlock.
    return insertAudioFx(name, getAudioFxCount(), out);
}

bool CVxProjClip::insertAudioFx(const CVxByteArray& name, std::int32_t index, CVxRefPtr<CVxProjAudioFx>* out)
{
    // Cleared first, so that a failure leaves the caller with null and not an earlier effect.
    if (out)
        out->reset();
    if (isDetached() || name.isEmpty())
        return false;
    CVxRefPtr<CVxAppFxInstance> instance = createAudioFxInstance(name);
    if (!instance)
        return false;
    CVxRefPtr<CVxProjAudioFx> effect(new CVxProjAudioFx(this, instance.get(), contextResources()));
    // Starts at 0 with no set end (-1). The index is clamped, not refused: in a list of three, 9
    // appends and -1 goes first.
    if (!insertClipFilter(effect, index, m_audioEffects, 0, -1))
        return false;
    if (out)
        *out = effect;
    return true;
}

CVxProjAudioFx* CVxProjClip::getAudioFxByIndex(std::int32_t index) const
{
    std::lock_guard<std::mutex> hold(m_audioMutex);
    if (index < 0 || std::size_t(index) >= m_audioEffects.size())
        return nullptr;
    return m_audioEffects[std::size_t(index)].get();
}

std::int32_t CVxProjClip::getAudioFxCount() const
{
    std::lock_guard<std::mutex> hold(m_audioMutex);
    return std::int32_t(m_audioEffects.size());
}

bool CVxProjClip::removeAudioFx(std::int32_t index)
{
    return removeClipFilter(index, m_audioEffects);
}

CVxRefPtr<CVxAppFxInstance> CVxProjClip::audioTuning() const
{
    std::lock_guard<std::mutex> hold(m_audioMutex);
    // The reference is copied under the lock, so the instance outlives a reset of m_audioTuning by
    // another thread.
    return m_audioTuning;
}

std::mutex& CVxProjClip::listMutex(const CVxProjClipFilter& filter) const
{
    return filter.kind() == 1 ? m_audioMutex : m_videoMutex;
}

void CVxProjClip::updateAudioTuning()
{
    // A curve always needs tuning; constant speed needs it only when the pitch is kept and the
    // lengths differ, such as 4000000 of file played in 2000000.
    const bool unneeded = !m_curveMode && (!m_keepAudioPitch || m_outPoint - m_inPoint == m_trimOut - m_trimIn);
    if (unneeded) {
        std::lock_guard<std::mutex> hold(m_audioMutex);
        if (m_audioTuning)
            m_audioTuning->detachEffect(timelineContext());
        m_audioTuning.reset();
        return;
    }
    CVxRefPtr<CVxAppFxInstance> tuning = audioTuning();
    if (!tuning) {
        tuning = createAudioFxInstance("Audio Basic Tuning");
        if (!tuning)
            return;
        // The id is set before the instance is published under the mutex, so no reader of
        // m_audioTuning sees it without one.
        tuning->setItemId(takeItemId());
        std::lock_guard<std::mutex> hold(m_audioMutex);
        m_audioTuning = tuning;
    }
    // Both are cleared because a change of m_keepAudioPitch moves the curve to the other
    // parameter, and the old keyframes would go on acting.
    tuning->removeAllKeyframes(kRateDelta);
    tuning->removeAllKeyframes(kTempoDelta);
    if (m_curveMode) {
        // Curve mode must imply a curve: m_curve is used here without a null check.
        const auto percents = VxBuildTempoKeyframes(*m_curve, m_outPoint - m_inPoint);
        tuning->setParamKeyframes(m_keepAudioPitch ? kTempoDelta : kRateDelta, percentKeyframes(percents));
        m_tuningKeyframed = true;
        return;
    }
    // Without a curve only a clip that keeps its pitch gets this far, so tempo takes the change as
    // a percentage: speed 1.5 gives 50, speed 0.5 gives -50.
    tuning->setFloatParam("Tempo Delta", double((float(m_speed) - 1.0f) * 100.0f));
}
