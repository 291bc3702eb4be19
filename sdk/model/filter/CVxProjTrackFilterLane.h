#pragma once

#include "CVxProjTrackFilter.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <map>
#include <vector>

class CVxProjTrack;

// A video track's filters of one kind by in point, linked in that order; equal in points keep
// their insertion order. Filters may overlap. The caller holds the track's filter mutex around
// changes that engine threads may see.
class CVxProjTrackFilterLane {
public:
    explicit CVxProjTrackFilterLane(CVxProjTrack* track)
        : m_track(track)
    {
    }
    CVxProjTrackFilterLane(const CVxProjTrackFilterLane&) = delete;
    CVxProjTrackFilterLane& operator=(const CVxProjTrackFilterLane&) = delete;
    ~CVxProjTrackFilterLane();

    bool insert(CVxProjTrackFilter* filter);
    // Detaches the filter; the one that followed it, or null.
    CVxProjTrackFilter* remove(CVxProjTrackFilter* filter);
    void clear();
    CVxProjTrackFilter* first() const;
    // Null for a filter of another lane.
    CVxProjTrackFilter* next(const CVxProjTrackFilter* filter) const;
    // Appends the filters with in <= time < out, in lane order; an out point of the smallest
    // int64 stands for the track's end.
    void filtersAt(std::int64_t time, std::vector<CVxProjTrackFilter*>* out) const;
    void rekey(CVxProjTrackFilter* filter, std::int64_t inPoint);

private:
    void detachFilter(CVxProjTrackFilter* filter) const;

    CVxProjTrack* m_track;
    std::multimap<std::int64_t, CVxRefPtr<CVxProjTrackFilter>> m_entries;
};
