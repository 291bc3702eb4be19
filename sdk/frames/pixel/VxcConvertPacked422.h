#pragma once

#include "SVxImagePlanes.h"

// A packed 4:2:2 frame (YUYV422 or UYVY422) into NV12 planes of the same size. Each output chroma
// row stands for two frame rows: variant 0 averages their chroma (rounding half up), any other
// variant takes the upper row's. A last row without a partner stands alone. False, with a report,
// for another source format and for images the kernels must not touch.
bool VxcConvertPacked422(const SVxImagePlanes* source, int sourceFormat, int width, int height,
    SVxImagePlanes* target, int variant);
