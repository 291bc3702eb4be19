/*
 * Keeps timeline filters in a multimap by in point, each linked to its neighbours. An exclusive
 * lane checks a filter's range before taking it in, and its searches and bounds rely on filters
 * not overlapping. When time is inserted or taken out, openSpan and closeSpan cut or drop the
 * filter lying across the position, take the later ones out of the map and let reenter put them
 * back by their new in points. Both leave an exclusive lane as it is.
 */
#include "CVxProjTimelineFilterLane.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineFilter.h"
#include "VxFilterLaneEntries_p.h"

#include <limits>

CVxProjTimelineFilterLane::~CVxProjTimelineFilterLane()
{
    clear();
}

bool CVxProjTimelineFilterLane::overlapsOthers(
    const CVxProjTimelineFilter* filter, std::int64_t inPoint, std::int64_t outPoint) const
{
    auto entry = m_entries.lower_bound(inPoint);
    // One step back, because the filter starting before the range may reach into it; in a lane
    // without overlaps no earlier one can. With [0,100) and [200,300) present, [50,150) meets the
    // first, while [100,200) is free.
    if (entry != m_entries.begin())
        entry = std::prev(entry);
    for (; entry != m_entries.end() && entry->first < outPoint; ++entry) {
        const CVxProjTimelineFilter* other = entry->second.get();
        if (other == filter)
            continue;
        // An equal in point counts as taken even when the other filter has no length, which the
        // overlap test alone would miss.
        if (other->getInPoint() == inPoint || (other->getInPoint() < outPoint && inPoint < other->getOutPoint()))
            return true;
    }
    return false;
}

bool CVxProjTimelineFilterLane::insert(CVxProjTimelineFilter* filter)
{
    if (!filter || filter->lane())
        return false;
    if (m_exclusive && overlapsOthers(filter, filter->getInPoint(), filter->getOutPoint())) {
        CVxMessageLogger().error("Region of filter has been occupied by other filter(s)!");
        return false;
    }
    return VxAddLaneEntry(m_entries, filter, this);
}

void CVxProjTimelineFilterLane::detachFilter(CVxProjTimelineFilter* filter) const
{
    // Works without a timeline too; the filter is then detached with a null context.
    filter->detach(m_timeline ? m_timeline->streamingContext() : nullptr);
}

CVxProjTimelineFilter* CVxProjTimelineFilterLane::remove(CVxProjTimelineFilter* filter)
{
    if (!filter || filter->lane() != this)
        return nullptr;
    const auto entry = VxFindLaneEntry(m_entries, filter);
    if (entry == m_entries.end())
        return nullptr;
    // The link is read before detaching and the entry erased after it, because erasing may end the
    // filter.
    CVxProjTimelineFilter* following = filter->next();
    detachFilter(filter);
    m_entries.erase(entry);
    return following;
}

void CVxProjTimelineFilterLane::clear()
{
    for (auto& entry : m_entries)
        detachFilter(entry.second.get());
    m_entries.clear();
}

CVxProjTimelineFilter* CVxProjTimelineFilterLane::first() const
{
    return m_entries.empty() ? nullptr : m_entries.begin()->second.get();
}

CVxProjTimelineFilter* CVxProjTimelineFilterLane::last() const
{
    return m_entries.empty() ? nullptr : m_entries.rbegin()->second.get();
}

CVxProjTimelineFilter* CVxProjTimelineFilterLane::next(const CVxProjTimelineFilter* filter) const
{
    return filter && filter->lane() == this ? filter->next() : nullptr;
}

CVxProjTimelineFilter* CVxProjTimelineFilterLane::previous(const CVxProjTimelineFilter* filter) const
{
    return filter && filter->lane() == this ? filter->previous() : nullptr;
}

void CVxProjTimelineFilterLane::filtersAt(std::int64_t time, std::vector<CVxProjTimelineFilter*>* out) const
{
    for (const auto& entry : m_entries) {
        // Entries are ordered by in point, so none after this one can have started yet.
        if (entry.first > time)
            return;
        // The out point is not part of the range: [100,200) is found at 100 and 199 but not at
        // 200.
        if (entry.second->getOutPoint() <= time)
            continue;
        out->push_back(entry.second.get());
        // Without overlaps, one hit is the whole answer.
        if (m_exclusive)
            return;
    }
}

std::int64_t CVxProjTimelineFilterLane::inPointLowerBound(const CVxProjTimelineFilter* filter) const
{
    if (!m_exclusive)
        return filter->getInPoint();
    // The first filter may go back to the timeline's start.
    return filter->previous() ? filter->previous()->getOutPoint() : 0;
}

std::int64_t CVxProjTimelineFilterLane::outPointUpperBound(const CVxProjTimelineFilter* filter) const
{
    if (!m_exclusive)
        return filter->getOutPoint();
    // The last filter has nothing after it to stop at.
    return filter->next() ? filter->next()->getInPoint() : std::numeric_limits<std::int64_t>::max();
}

bool CVxProjTimelineFilterLane::isRangeOccupied(
    const CVxProjTimelineFilter* filter, std::int64_t inPoint, std::int64_t outPoint) const
{
    return m_exclusive && overlapsOthers(filter, inPoint, outPoint);
}

void CVxProjTimelineFilterLane::rekey(CVxProjTimelineFilter* filter, std::int64_t inPoint)
{
    VxRekeyLaneEntry(m_entries, filter, inPoint, this);
}

// Ends the filter at the position, or answers true when the caller has to drop it. With in point
// 100 and shortest 150, a cut at 300 leaves 200 and sets the out point to 300; a cut at 200 would
// leave 100, so the range stays untouched and the answer is true. A filter without clip affinity
// is neither cut nor dropped.
bool CVxProjTimelineFilterLane::cutDrops(CVxProjTimelineFilter* filter, std::int64_t position)
{
    if (!filter->isClipAffinityEnabled())
        return false;
    const std::int64_t shortest = filter->getMinDuration();
    if (shortest < 1 || position - filter->getInPoint() >= shortest) {
        filter->setRange(filter->getInPoint(), position);
        filter->onOutPointChanged(position);
        return false;
    }
    return true;
}

// Expects filters already unlinked and out of the map. Those without clip affinity go back at
// their old in point whatever the offset.
void CVxProjTimelineFilterLane::reenter(std::vector<CVxRefPtr<CVxProjTimelineFilter>>& filters, std::int64_t offset)
{
    for (auto& filter : filters) {
        const bool moves = filter->isClipAffinityEnabled() && offset != 0;
        if (moves)
            filter->setRange(filter->getInPoint() + offset, filter->getOutPoint() + offset);
        // The range is shifted before this line because the key is read from it; onMoved follows
        // once the filter is linked again.
        VxLinkLaneEntry(m_entries, m_entries.emplace(filter->getInPoint(), filter), this);
        if (moves)
            filter->onMoved(offset);
    }
}

// Makes room at the position. With position 500, length 200 and clip affinity on, [100,800) is cut
// to [100,500) and [600,700) moves to [800,900).
void CVxProjTimelineFilterLane::openSpan(std::int64_t position, std::int64_t length, const VxRemovalCallback& removed)
{
    if (m_exclusive || m_entries.empty())
        return;
    std::vector<CVxRefPtr<CVxProjTimelineFilter>> later;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        CVxProjTimelineFilter* filter = entry->second.get();
        const bool across = filter->getInPoint() < position && position < filter->getOutPoint();
        // A filter starting exactly at the position counts as later and moves.
        if (filter->getInPoint() >= position) {
            filter->unlink();
            // This reference keeps the filter alive when its map entry is erased on the next line.
            later.push_back(entry->second);
            entry = m_entries.erase(entry);
            continue;
        }
        if (across && cutDrops(filter, position)) {
            // The callback runs while the filter is still attached and in the lane.
            removed(filter);
            detachFilter(filter);
            entry = m_entries.erase(entry);
            continue;
        }
        ++entry;
    }
    // Put back only after the loop, which would otherwise meet the shifted filters again further
    // on.
    reenter(later, length);
}

// Takes a span out. With position 500, length 200 and clip affinity on, [100,800) is cut to
// [100,500), [550,650) is dropped and [800,900) moves to [600,700).
void CVxProjTimelineFilterLane::closeSpan(std::int64_t position, std::int64_t length, const VxRemovalCallback& removed)
{
    if (m_exclusive)
        return;
    const std::int64_t end = position + length;
    std::vector<CVxRefPtr<CVxProjTimelineFilter>> inside;
    std::vector<CVxRefPtr<CVxProjTimelineFilter>> later;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        CVxProjTimelineFilter* filter = entry->second.get();
        const std::int64_t in = filter->getInPoint();
        const bool across = in < position && position < filter->getOutPoint();
        // The order of the test matters: cutDrops may shorten the filter, so it is called only for
        // one lying across the position.
        const bool gone
            = (across && cutDrops(filter, position)) || (in >= position && in < end && filter->isClipAffinityEnabled());
        if (gone) {
            removed(filter);
            detachFilter(filter);
            entry = m_entries.erase(entry);
            continue;
        }
        if (in >= position) {
            // What starts inside the span and gets here has no clip affinity, so it is kept in its
            // place.
            filter->unlink();
            (in < end ? inside : later).push_back(entry->second);
            entry = m_entries.erase(entry);
            continue;
        }
        ++entry;
    }
    // These go in first, so they stay ahead of a later filter that lands on the same in point,
    // such as one moved from 750 to 550 by a length of 200.
    reenter(inside, 0);
    reenter(later, -length);
}
