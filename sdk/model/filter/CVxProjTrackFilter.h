#pragma once

#include "CVxProjAppFx.h"

#include <cstdint>

class CVxProjTrackFilterLane;
class CVxProjVideoTrack;

// A filter of a video track: it applies its effect over [in, out) of the timeline. Its lane links
// it to its neighbours by in point; track edits do not move it. GUI thread; the lane, links, points
// and zValue change under the owner track's filter mutex, which engine threads read under.
class CVxProjTrackFilter : public CVxProjAppFx {
public:
    CVxProjTrackFilter(CVxProjVideoTrack* track, CVxAppFxInstance* instance, IVxProjContextResources* resources,
        EVxProjObjectType type);

    CVxProjVideoTrack* ownerTrack() const { return m_track; }
    std::int64_t getInPoint() const { return m_inPoint; }
    std::int64_t getOutPoint() const { return m_outPoint; }
    float getZValue() const { return m_zValue; }
    // Ignored while detached.
    void setZValue(float value);
    bool isClipAffinityEnabled() const { return m_clipAffinity; }
    // Kept for the application and templates only.
    void setClipAffinityEnabled(bool enabled) { m_clipAffinity = enabled; }
    // Never before 0.
    void movePosition(std::int64_t offset);

    CVxProjTrackFilterLane* lane() const { return m_lane; }
    CVxProjTrackFilter* previous() const { return m_previous; }
    CVxProjTrackFilter* next() const { return m_next; }

    // For the adders and the lane.
    void setRange(std::int64_t inPoint, std::int64_t outPoint);
    void setLane(CVxProjTrackFilterLane* lane) { m_lane = lane; }
    void setPrevious(CVxProjTrackFilter* filter) { m_previous = filter; }
    void setNext(CVxProjTrackFilter* filter) { m_next = filter; }
    void unlink();

    void detach(IVxProjTimelineHost* context) override;
    virtual void onBeforeRangeChange() { }
    virtual void onMoved(std::int64_t) { }

protected:
    ~CVxProjTrackFilter() override = default;

private:
    CVxProjVideoTrack* m_track;
    CVxProjTrackFilterLane* m_lane = nullptr;
    CVxProjTrackFilter* m_previous = nullptr;
    CVxProjTrackFilter* m_next = nullptr;
    std::int64_t m_inPoint = 0;
    std::int64_t m_outPoint = 0;
    bool m_clipAffinity = true;
    float m_zValue = 0.0f;
};
