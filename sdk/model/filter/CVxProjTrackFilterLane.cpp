/*
 * Keeps a track's filters in a multimap keyed by in point and answers which of them cover a given
 * time. Insertion, lookup and re-keying go through the shared lane entry templates, which also
 * maintain the links between neighbours. Removal detaches a filter from the model as well as
 * dropping its entry.
 */
#include "CVxProjTrackFilterLane.h"

#include "CVxProjTimeline.h"
#include "CVxProjTrack.h"
#include "VxFilterLaneEntries_p.h"

#include <limits>

CVxProjTrackFilterLane::~CVxProjTrackFilterLane()
{
    clear();
}

bool CVxProjTrackFilterLane::insert(CVxProjTrackFilter* filter)
{
    return VxAddLaneEntry(m_entries, filter, this);
}

void CVxProjTrackFilterLane::detachFilter(CVxProjTrackFilter* filter) const
{
    CVxProjTimeline* timeline = m_track ? m_track->getTimeline() : nullptr;
    filter->detach(timeline ? timeline->streamingContext() : nullptr);
}

CVxProjTrackFilter* CVxProjTrackFilterLane::remove(CVxProjTrackFilter* filter)
{
    if (!filter || filter->lane() != this)
        return nullptr;
    // The search uses the filter's current in point, so that must still equal the key it was
    // entered under.
    const auto entry = VxFindLaneEntry(m_entries, filter);
    if (entry == m_entries.end())
        return nullptr;
    // Read before the detach, which clears the filter's links.
    CVxProjTrackFilter* following = filter->next();
    detachFilter(filter);
    // Erased last, because the entry's reference keeps the filter alive through its detach.
    m_entries.erase(entry);
    return following;
}

void CVxProjTrackFilterLane::clear()
{
    for (auto& entry : m_entries)
        detachFilter(entry.second.get());
    m_entries.clear();
}

CVxProjTrackFilter* CVxProjTrackFilterLane::first() const
{
    return m_entries.empty() ? nullptr : m_entries.begin()->second.get();
}

CVxProjTrackFilter* CVxProjTrackFilterLane::next(const CVxProjTrackFilter* filter) const
{
    return filter && filter->lane() == this ? filter->next() : nullptr;
}

void CVxProjTrackFilterLane::filtersAt(std::int64_t time, std::vector<CVxProjTrackFilter*>* out) const
{
    const std::int64_t trackEnd = m_track ? m_track->getDuration() : 0;
    for (const auto& entry : m_entries) {
        // Entries are sorted by in point, so every later one starts after this time too.
        if (entry.first > time)
            return;
        std::int64_t outPoint = entry.second->getOutPoint();
        // With a track duration of 1000, such a filter starting at 200 covers 200 to 999.
        if (outPoint == std::numeric_limits<std::int64_t>::min())
            outPoint = trackEnd;
        if (time < outPoint)
            out->push_back(entry.second.get());
    }
}

void CVxProjTrackFilterLane::rekey(CVxProjTrackFilter* filter, std::int64_t inPoint)
{
    // Must run before the filter's own in point changes, since the entry is looked up by the old
    // one.
    VxRekeyLaneEntry(m_entries, filter, inPoint, this);
}
