/*
 * Limits single allocations through FFmpeg's av_malloc family to 1 GiB.
 */
#include "VxBoundFFMpegAllocations.h"

extern "C" {
#include <libavutil/mem.h>
}

void VxBoundFFMpegAllocations()
{
    av_max_alloc(kVxLargestFFMpegAllocation);
}
