#pragma once

#include "SVxImagePlanes.h"
#include "VxcHalvingScaler.h"
#include "VxcImageBuffer.h"
#include "VxcImageRects.h"

// A rectangle of a frame that may reach past its edges, cut out with zero bytes where it does,
// then scaled and turned into a target size. Owned by one context.
class VxcAlignedCropHelper {
public:
    // The target-size picture in outputFormat; null for a rectangle narrower or lower than 20
    // pixels, one with no frame pixels left after chroma alignment, or a failed step.
    const SVxImagePlanes* crop(const SVxImagePlanes& image, int frameWidth, int frameHeight, int format, int rotation,
        SVxcRect rect, int targetWidth, int targetHeight, int outputFormat);

private:
    VxcImageBuffer m_crop;
    VxcHalvingScaler m_scaler;
};
