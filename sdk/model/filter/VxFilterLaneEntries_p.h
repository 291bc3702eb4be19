#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <iterator>
#include <map>

// The entries both kinds of filter lane keep: in point -> counted filter, equal in points in their
// insertion order, each filter linked to the entries beside it.
template <typename Filter> using TVxFilterLaneEntries = std::multimap<std::int64_t, CVxRefPtr<Filter>>;

template <typename Filter>
typename TVxFilterLaneEntries<Filter>::iterator VxFindLaneEntry(
    TVxFilterLaneEntries<Filter>& entries, const Filter* filter)
{
    auto range = entries.equal_range(filter->getInPoint());
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (entry->second.get() == filter)
            return entry;
    }
    return entries.end();
}

template <typename Filter, typename Lane>
void VxLinkLaneEntry(TVxFilterLaneEntries<Filter>& entries, typename TVxFilterLaneEntries<Filter>::iterator entry,
    Lane* lane)
{
    Filter* filter = entry->second.get();
    Filter* before = entry == entries.begin() ? nullptr : std::prev(entry)->second.get();
    const auto after = std::next(entry);
    Filter* following = after == entries.end() ? nullptr : after->second.get();
    filter->setPrevious(before);
    filter->setNext(following);
    if (before)
        before->setNext(filter);
    if (following)
        following->setPrevious(filter);
    filter->setLane(lane);
}

// Takes a reference; false for a filter that is in a lane already.
template <typename Filter, typename Lane>
bool VxAddLaneEntry(TVxFilterLaneEntries<Filter>& entries, Filter* filter, Lane* lane)
{
    if (!filter || filter->lane() || filter->previous() || filter->next())
        return false;
    filter->addRef();
    VxLinkLaneEntry(entries, entries.emplace(filter->getInPoint(), CVxRefPtr<Filter>(filter)), lane);
    return true;
}

template <typename Filter, typename Lane>
void VxRekeyLaneEntry(TVxFilterLaneEntries<Filter>& entries, Filter* filter, std::int64_t inPoint, Lane* lane)
{
    const auto entry = VxFindLaneEntry(entries, filter);
    if (entry == entries.end())
        return;
    const CVxRefPtr<Filter> held = entry->second;
    filter->unlink();
    entries.erase(entry);
    VxLinkLaneEntry(entries, entries.emplace(inPoint, held), lane);
}
