#pragma once

#include "SVxImagePlanes.h"
#include "VxcHandCropRegion.h"
#include "VxcImageBuffer.h"

// The picture a hand's tracking network runs on, and where its top-left corner lies in the frame.
struct VxcCropImage {
    SVxImagePlanes planes;
    int width = 0;
    int height = 0;
    int pixelFormat = 0;
    int offsetX = 0;
    int offsetY = 0;
    bool valid = false;
};

// The region's crop of the frame, clipped to it (to even sizes for planar formats): a view of the
// frame, or when the region needs a border a copy in borderBuffer inside black (zero luma or bytes,
// chroma 128). False, after "alloc edge buffer failed.", only without memory for the border;
// picture->valid is cleared for an empty clip or a crop that does not fit its border.
bool VxcCutHandCrop(const SVxImagePlanes& image, int width, int height, int pixelFormat,
    const VxcHandCropRegion& region, VxcImageBuffer* borderBuffer, VxcCropImage* picture);
