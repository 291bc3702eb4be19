/*
 * Resolves the begin, end and stride of one axis into plain positions and a count, clamping values
 * that lie outside the extent.
 */
#include "MnStridedSliceAxis_p.h"

#include <algorithm>
#include <cstdlib>

SStridedSliceAxis stridedSliceAxis(std::int32_t extent, std::int32_t begin, std::int32_t end, std::int32_t step,
    bool beginMasked, bool endMasked, bool shrink)
{
    SStridedSliceAxis axis;
    if (!beginMasked) {
        axis.begin = std::clamp(begin, -extent, extent - 1);
        axis.begin += axis.begin < 0 ? extent : 0;
    }
    axis.end = extent;
    if (!endMasked) {
        // End may go one lower than begin so that a backward walk can include position 0. With
        // extent 5, an end of -9 is clamped to -6 and becomes -1; from begin 4 with step -1 that
        // takes all 5 positions.
        axis.end = std::clamp(end, -extent - 1, extent);
        axis.end += axis.end < 0 ? extent : 0;
    }
    axis.step = shrink ? 1 : step;
    const std::int64_t span = static_cast<std::int64_t>(axis.end) - axis.begin;
    // A partial last step still takes a position: begin 2, end 9, step 3 gives (7 - 1) / 3 + 1 =
    // 3. The step is widened before abs because the magnitude of the lowest int32 does not fit in
    // 32 bits.
    if (shrink)
        axis.count = 1;
    else if ((span > 0 && axis.step < 0) || (span < 0 && axis.step > 0))
        axis.count = 0;
    else
        axis.count = static_cast<std::int32_t>((std::llabs(span) - 1) / std::abs(static_cast<std::int64_t>(axis.step)) + 1);
    return axis;
}
