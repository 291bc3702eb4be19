#pragma once

#include "CVxPointDistributionModel.h"
#include "SVxShapeFitItem.h"

#include <utility>

// Fits every item at once on the model's runner (threadCount threads on first use, 0 for the
// machine's processors), one contiguous chunk of items per thread, and turns the results into view
// coordinates. States of ids not among the items are erased first; no items erase all. Ids must be
// distinct. Two fits on one model must not overlap.
void fitShapesParallel(CVxPointDistributionModel& model, std::vector<SVxShapeFitItem>& items,
    const std::array<unsigned, 2>& imageSize, const SVxPdmFitOptions& options, int threadCount = 0);

// The items [first, last) that thread index of count threads fits: contiguous chunks of
// ceiling(itemCount / count).
std::pair<int, int> VxShapeFitChunk(int itemCount, int index, int count);

// The warp effects' variant: the first count inputs are fitted from a zero start without pose
// smoothing; an input whose point count is not the model's is skipped. Results come in the order
// in which the fits finish.
void fitShapeBatchParallel(CVxPointDistributionModel& model, std::vector<SVxShapeBatchResult>& results,
    const std::vector<SVxShapeBatchItem>& inputs, int count, const std::array<unsigned, 2>& imageSize,
    float verticalFov, bool video, int threadCount = 0);
