#pragma once

#include "CVxProjTimelineFilter.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CVxProjTimeline;

// The timeline's filters of one kind by in point, linked in that order; equal in points keep their
// insertion order. An exclusive lane keeps its filters from overlapping or sharing an in point.
// It also cuts and moves its filters when a track inserts or removes time. The caller holds the
// timeline's filter mutex around changes that engine threads may see.
class CVxProjTimelineFilterLane {
public:
    using VxRemovalCallback = std::function<void(CVxProjTimelineFilter*)>;

    CVxProjTimelineFilterLane(CVxProjTimeline* timeline, bool exclusive)
        : m_timeline(timeline)
        , m_exclusive(exclusive)
    {
    }
    CVxProjTimelineFilterLane(const CVxProjTimelineFilterLane&) = delete;
    CVxProjTimelineFilterLane& operator=(const CVxProjTimelineFilterLane&) = delete;
    ~CVxProjTimelineFilterLane();

    bool isExclusive() const { return m_exclusive; }
    bool insert(CVxProjTimelineFilter* filter);
    // The filter that followed it, or null.
    CVxProjTimelineFilter* remove(CVxProjTimelineFilter* filter);
    void clear();
    CVxProjTimelineFilter* first() const;
    CVxProjTimelineFilter* last() const;
    // Null for a filter of another lane.
    CVxProjTimelineFilter* next(const CVxProjTimelineFilter* filter) const;
    CVxProjTimelineFilter* previous(const CVxProjTimelineFilter* filter) const;
    // Appends the filters with in <= time < out, in lane order.
    void filtersAt(std::int64_t time, std::vector<CVxProjTimelineFilter*>* out) const;
    std::int64_t inPointLowerBound(const CVxProjTimelineFilter* filter) const;
    std::int64_t outPointUpperBound(const CVxProjTimelineFilter* filter) const;
    bool isRangeOccupied(const CVxProjTimelineFilter* filter, std::int64_t inPoint, std::int64_t outPoint) const;
    void rekey(CVxProjTimelineFilter* filter, std::int64_t inPoint);
    // Time [position, position + length) was inserted or removed on the timeline.
    void openSpan(std::int64_t position, std::int64_t length, const VxRemovalCallback& removed);
    void closeSpan(std::int64_t position, std::int64_t length, const VxRemovalCallback& removed);

private:
    using Entries = std::multimap<std::int64_t, CVxRefPtr<CVxProjTimelineFilter>>;

    bool overlapsOthers(const CVxProjTimelineFilter* filter, std::int64_t inPoint, std::int64_t outPoint) const;
    void detachFilter(CVxProjTimelineFilter* filter) const;
    // A filter across the position is cut there when it moves with the content; true when the cut
    // would leave it shorter than it may be, so that it goes instead.
    bool cutDrops(CVxProjTimelineFilter* filter, std::int64_t position);
    void reenter(std::vector<CVxRefPtr<CVxProjTimelineFilter>>& filters, std::int64_t offset);

    CVxProjTimeline* m_timeline;
    const bool m_exclusive;
    Entries m_entries;
};
