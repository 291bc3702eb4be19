#pragma once

#include <cstdint>
#include <vector>

// Appends the lane's filters with in <= time < out, in lane order, as the owner's filter class.
template <typename Filter, typename Lane>
void VxAppendFiltersAt(const Lane& lane, std::int64_t time, std::vector<Filter*>* out)
{
    if (!out)
        return;
    std::vector<decltype(lane.first())> found;
    lane.filtersAt(time, &found);
    for (auto* filter : found)
        out->push_back(static_cast<Filter*>(filter));
}
