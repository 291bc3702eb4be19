#pragma once

#include <iterator>
#include <utility>
#include <vector>

// Puts value after every trailing item it does not come before, so that items that compare equal
// keep their order. Unlike a sort it needs no strict weak ordering: drawing orders compare values
// within a tolerance, which is not transitive, and a NaN compares false with everything.
template <typename Item, typename Before> void VxStableInsert(std::vector<Item>& items, Item value, Before before)
{
    auto at = items.end();
    while (at != items.begin() && before(value, *std::prev(at)))
        --at;
    items.insert(at, std::move(value));
}
