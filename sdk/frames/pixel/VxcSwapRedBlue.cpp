/*
 * Exchanges bytes 0 and 2 of each 4-byte pixel in place; bytes 1 and 3 keep their values.
 */
#include "VxcDirectKernels.h"
#include "VxcImageCheck_p.h"
#include "VxcImageRows_p.h"

#include <utility>

bool VxcSwapRedBlue(SVxImagePlanes* planes, int width, int height)
{
    if (!planes || !VxcAcceptSize(width, height))
        return false;
    SVxcImageArea area {};
    area.count = 1;
    area.planes[0] = { planes->data[0], planes->lineSize[0], 4 * width, height };
    // One area stands for both source and target, because the swap writes where it reads.
    if (!VxcAcceptImages(area, area, true))
        return false;
    for (int r = 0; r < height; ++r) {
        std::uint8_t* const row = VxcRowOf(*planes, 0, r);
        for (int x = 0; x < width; ++x)
            std::swap(row[4 * x], row[4 * x + 2]);
    }
    return true;
}
