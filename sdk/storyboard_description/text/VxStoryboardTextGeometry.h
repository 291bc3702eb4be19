#pragma once

#include "CVxRectF.h"
#include "SVxRect.h"

#include <cstdint>
#include <vector>

// Small helpers of the caption layout and its animators. Pure functions; any thread.

// Maps rect, given with y down relative to reference (x, y, width, height), onto target (left,
// top, right, bottom with y up): proportionally on both axes, y turned over; only moved when the
// reference has no width or height.
SVxRectF MapStoryboardTextRect(const CVxRectF& rect, const CVxRectF& reference, const SVxRectF& target);

// The random character order of text animators: order[i] is the rank of index i when the indices
// are sorted by the values the minimal standard generator gives them in turn from seed. seed is
// left advanced by count steps.
void BuildStoryboardRandomOrder(int count, std::vector<std::int32_t>& order, std::int32_t& seed);
