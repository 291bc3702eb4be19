#pragma once

#include "CVxLightUnknown.h"
#include "CVxProjAppFx.h"
#include "SVxTransitionCallback.h"

#include <cstdint>
#include <mutex>
#include <vector>

class CVxProjClip;
class CVxProjTrack;
class IVxEffectContext;
class IVxEffectDescriptor;
class IVxEffectSettings;

// A transition at the cut between the clip at the source index and the next one; made, stored and
// removed by its track. The duration, the match mode and the engine values are read by engine
// threads and written by the GUI thread, both under the transition's mutex.
class CVxProjTransition : public CVxProjAppFx, public SVxTransitionCallback {
public:
    CVxProjTransition(CVxProjTrack* track, std::int32_t sourceClipIndex, std::int32_t kind, CVxAppFxInstance* instance,
        IVxProjContextResources* resources, EVxProjObjectType type);

    // 0 video, 1 audio.
    std::int32_t kind() const { return m_kind; }
    std::int32_t sourceClipIndex() const { return m_sourceClipIndex; }
    void setSourceClipIndex(std::int32_t index) { m_sourceClipIndex = index; }
    CVxProjTrack* getTrack() const { return m_track; }
    CVxProjTimeline* getTimeline() const;
    CVxProjClip* getSourceClip() const;
    CVxProjClip* getTargetClip() const;

    std::int64_t getDuration() const;
    // A duration below 100,000 us is raised to it.
    void setDuration(std::int64_t duration, std::int32_t matchMode);

    // The storyboard effects a transition package adds; the engine gets one name for each.
    std::size_t extraEffectCount() const { return m_extraEffects.size(); }

    bool getEffectDescriptor(IVxEffectDescriptor** out) const override;
    void getEffectObject(CVxComPtr<IVxEffectContext>* out) override;
    bool applySettings(IVxEffectSettings* settings, std::int64_t unused) override;
    float getEngineFloat() const override;
    std::int32_t getMatchMode() const override;
    bool getEngineFlag() const override;
    // A built-in transition has no extra effects; a packaged video transition may.
    bool getExtraEffectDescriptor(std::int32_t index, IVxEffectDescriptor** out) const override;
    void getExtraEffectObject(std::int32_t index, CVxComPtr<IVxEffectContext>* out) override;
    bool applyExtraEffectSettings(std::int32_t index, IVxEffectSettings* settings) override;
    // The instance's state, then each extra effect's.
    bool describeState(CVxByteArray* out) const override;

    void detach(IVxProjTimelineHost* context) override;

protected:
    ~CVxProjTransition() override = default;

    // The storyboard effects that a transition package adds on top of the transition.
    std::vector<CVxRefPtr<CVxAppFxInstance>> m_extraEffects;

private:
    CVxProjTrack* m_track;
    std::int32_t m_sourceClipIndex;
    const std::int32_t m_kind;
    mutable std::mutex m_mutex;
    float m_engineFloat = 1.0f;
    std::int64_t m_duration;
    std::int32_t m_matchMode = 0;
    bool m_engineFlag = false;
};
