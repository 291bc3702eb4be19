/*
 * Cuts a run of points into full batches and one padded last batch; no points give no batches.
 */
#include "VxWarpBatches_p.h"

std::vector<SVxWarpBatch> VxPlanWarpBatches(std::size_t count, std::size_t largest, std::size_t step)
{
    std::vector<SVxWarpBatch> batches;
    for (std::size_t first = 0; first < count; first += largest) {
        const std::size_t rest = count - first;
        if (rest >= largest) {
            batches.push_back({ first, largest, 0 });
            continue;
        }
        // With step 5, a rest of 12 takes 3 fillers; the outer modulo keeps a rest of 10 at 0
        // instead of 5.
        const std::size_t fillers = (step - rest % step) % step;
        batches.push_back({ first, rest + fillers, fillers });
    }
    return batches;
}
