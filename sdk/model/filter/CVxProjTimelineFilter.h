#pragma once

#include "TVxLaneLinkedFilter.h"

#include <cstdint>

class CVxProjTimelineFilter;
class CVxProjTimelineFilterLane;

// A filter at timeline level: it applies its effect over [in, out) of the timeline. Its lane links
// it to its neighbours by in point. GUI thread; the lane, links and points change under the owner
// timeline's filter mutex, which engine threads read under; the hooks run outside it.
class CVxProjTimelineFilter : public TVxLaneLinkedFilter<CVxProjTimelineFilter, CVxProjTimelineFilterLane> {
public:
    CVxProjTimelineFilter(CVxProjTimeline* timeline, CVxAppFxInstance* instance, IVxProjContextResources* resources,
        EVxProjObjectType type);

    CVxProjTimeline* ownerTimeline() const { return m_timeline; }
    // Ignored while detached; written under the owner's filter mutex.
    void setZValue(float value);

    // The point now set, kept inside the filter's limits and, in an exclusive lane, clear of its
    // neighbours.
    std::int64_t changeInPoint(std::int64_t inPoint);
    std::int64_t changeOutPoint(std::int64_t outPoint);
    // Never before 0; refused in an exclusive lane when the new range is taken.
    void movePosition(std::int64_t offset);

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
};
