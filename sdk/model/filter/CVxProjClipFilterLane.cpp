/*
 * Keeps a clip's filters in a multimap by in point and mirrors that order in the filters' own
 * links, so a walk needs no map search. Insertion sets the links and the filter's own detach
 * undoes them. Removing and clearing need the clip's timeline, whose streaming context detach is
 * given.
 */
#include "CVxProjClipFilterLane.h"

#include "CVxProjClip.h"
#include "CVxProjClipFilter.h"
#include "CVxProjTimeline.h"
#include "VxFilterLaneEntries_p.h"

CVxProjClipFilterLane::~CVxProjClipFilterLane()
{
    clear();
    // Entries are left only if clear found no timeline. Their lane pointer is reset because such a
    // filter may outlive the lane.
    for (auto& entry : m_entries)
        entry.second->setLane(nullptr);
}

bool CVxProjClipFilterLane::insert(CVxProjClipFilter* filter)
{
    // A filter has one pair of links, so it can stand in one lane at a time.
    if (!filter || filter->lane() || filter->previous() || filter->next())
        return false;
    filter->addRef();
    const auto placed = m_entries.emplace(filter->getInPoint(), CVxRefPtr<CVxProjClipFilter>(filter));
    // The neighbours come from the map position: with 100 and 300 present, a filter at 200 is
    // linked between them.
    if (placed != m_entries.begin()) {
        CVxProjClipFilter* before = std::prev(placed)->second.get();
        before->setNext(filter);
        filter->setPrevious(before);
    }
    const auto after = std::next(placed);
    if (after != m_entries.end()) {
        after->second->setPrevious(filter);
        filter->setNext(after->second.get());
    }
    filter->setLane(this);
    return true;
}

CVxProjClipFilter* CVxProjClipFilterLane::getFirst() const
{
    if (m_entries.empty())
        return nullptr;
    return m_entries.begin()->second.get();
}

CVxProjClipFilter* CVxProjClipFilterLane::getNext(const CVxProjClipFilter* filter) const
{
    if (!filter || filter->lane() != this)
        return nullptr;
    return filter->next();
}

CVxProjClipFilter* CVxProjClipFilterLane::remove(CVxProjClipFilter* filter)
{
    CVxProjTimeline* timeline = m_clip->getTimeline();
    if (!timeline || !filter || filter->lane() != this)
        return nullptr;
    const auto entry = VxFindLaneEntry(m_entries, filter);
    if (entry == m_entries.end())
        return nullptr;
    // Read before detach, which clears the link.
    CVxProjClipFilter* following = filter->next();
    filter->detach(timeline->streamingContext());
    filter->setLane(nullptr);
    // Erased last, since this drops the lane's reference and the filter may end with it.
    m_entries.erase(entry);
    return following;
}

void CVxProjClipFilterLane::clear()
{
    CVxProjTimeline* timeline = m_clip->getTimeline();
    if (!timeline)
        return;
    // Detaching changes links but not the map, so the loop's iterator stays valid.
    for (auto& entry : m_entries) {
        entry.second->detach(timeline->streamingContext());
        entry.second->setLane(nullptr);
    }
    m_entries.clear();
}
