#pragma once

#include "CVxProjAppFx.h"

#include <cstdint>

class CVxProjTimelineFilterLane;

// A filter at timeline level: it applies its effect over [in, out) of the timeline. Its lane links
// it to its neighbours by in point. GUI thread; the lane, links and points change under the owner
// timeline's filter mutex, which engine threads read under; the hooks run outside it.
class CVxProjTimelineFilter : public CVxProjAppFx {
public:
    CVxProjTimelineFilter(CVxProjTimeline* timeline, CVxAppFxInstance* instance, IVxProjContextResources* resources,
        EVxProjObjectType type);

    CVxProjTimeline* ownerTimeline() const { return m_timeline; }
    std::int64_t getInPoint() const { return m_inPoint; }
    std::int64_t getOutPoint() const { return m_outPoint; }
    // The GUI thread's read; engine threads read it under the owner's filter mutex.
    float getZValue() const { return m_zValue; }
    // Ignored while detached; written under the owner's filter mutex.
    void setZValue(float value);
    bool isClipAffinityEnabled() const { return m_clipAffinity; }
    void setClipAffinityEnabled(bool enabled) { m_clipAffinity = enabled; }

    // The point now set, kept inside the filter's limits and, in an exclusive lane, clear of its
    // neighbours.
    std::int64_t changeInPoint(std::int64_t inPoint);
    std::int64_t changeOutPoint(std::int64_t outPoint);
    // Never before 0; refused in an exclusive lane when the new range is taken.
    void movePosition(std::int64_t offset);

    CVxProjTimelineFilterLane* lane() const { return m_lane; }
    CVxProjTimelineFilter* previous() const { return m_previous; }
    CVxProjTimelineFilter* next() const { return m_next; }

    // For the adders and the lane.
    void setRange(std::int64_t inPoint, std::int64_t outPoint);
    void setLane(CVxProjTimelineFilterLane* lane) { m_lane = lane; }
    void setPrevious(CVxProjTimelineFilter* filter) { m_previous = filter; }
    void setNext(CVxProjTimelineFilter* filter) { m_next = filter; }
    // Takes the filter out of its neighbours' chain.
    void unlink();

    void detach(IVxProjTimelineHost* context) override;
    // 0: no limit.
    virtual std::int64_t getMinDuration() const { return 0; }
    virtual std::int64_t getMaxDuration() const { return 0; }
    virtual void onBeforeRangeChange() { }
    virtual void onInPointChanged(std::int64_t) { }
    virtual void onOutPointChanged(std::int64_t) { }
    virtual void onMoved(std::int64_t) { }

protected:
    ~CVxProjTimelineFilter() override = default;

private:
    CVxProjTimeline* m_timeline;
    CVxProjTimelineFilterLane* m_lane = nullptr;
    CVxProjTimelineFilter* m_previous = nullptr;
    CVxProjTimelineFilter* m_next = nullptr;
    std::int64_t m_inPoint = 0;
    std::int64_t m_outPoint = 0;
    bool m_clipAffinity = true;
    float m_zValue = 0.0f;
};
