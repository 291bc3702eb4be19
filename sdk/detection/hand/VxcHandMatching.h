#pragma once

#include "SVxcHandResult.h"
#include "VxcImageRects.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// Detection index -> identity of the previous hand it continues: the best-overlapping previous box
// not taken by an earlier detection, when the overlap exceeds minOverlap. A detection nested in a
// previous box (or holding one) with an overlap below nestingLimit continues none.
std::map<std::size_t, std::int64_t> matchHandsToTracks(const std::vector<SVxcRect>& boxes,
    const std::map<std::int64_t, SVxcHandResult>& previous, float minOverlap, float nestingLimit);
