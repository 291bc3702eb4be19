/*
 * Scales all four bytes of each pixel in source plane 0 by the mask byte of that pixel in source
 * plane 1, and writes the result to target plane 0.
 */
#include "VxcDirectKernels.h"
#include "VxcImageCheck_p.h"
#include "VxcImageRows_p.h"

bool VxcMultiplyByAlphaMask(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height)
{
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    SVxcImageArea sourceArea {};
    sourceArea.count = 2;
    sourceArea.planes[0] = { source->data[0], source->lineSize[0], 4 * width, height };
    sourceArea.planes[1] = { source->data[1], source->lineSize[1], width, height };
    SVxcImageArea targetArea {};
    targetArea.count = 1;
    targetArea.planes[0] = { target->data[0], target->lineSize[0], 4 * width, height };
    // The target may be exactly source plane 0, since each byte depends only on the byte at its
    // own place and the mask. It may not touch the mask.
    if (!VxcAcceptImages(sourceArea, targetArea, true))
        return false;
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* const in = VxcRowOf(*source, 0, r);
        const std::uint8_t* const mask = VxcRowOf(*source, 1, r);
        std::uint8_t* const out = VxcRowOf(*target, 0, r);
        for (int i = 0; i < 4 * width; ++i) {
            const unsigned t = unsigned(in[i]) * mask[i >> 2];
            // Divides by 255 with rounding, without a division: 255 * 255 = 65025 gives (65025 +
            // 254 + 128) >> 8 = 255, so a full mask keeps the byte.
            out[i] = std::uint8_t((t + (t >> 8) + 128) >> 8);
        }
    }
    return true;
}
