#pragma once

#include "CVxByteArray.h"

extern "C" {
#include <libavutil/hdr_dynamic_metadata.h>
}

// A lookup table for the GPU drawing programs: one row of floats.
struct SVxToneCurve {
    int width = 0;
    int height = 0;
    int rowStride = 0;
    CVxByteArray data;
};

// The 4096-entry tone curve of HDR10+ tone-mapping parameters: a straight line up to the knee and a
// Bezier curve through the anchors above it. False, with the record's size cleared, for null
// arguments or parameters without tone mapping or anchors.
bool VxHdr10PlusToneCurve(const AVHDRPlusColorTransformParams* params, SVxToneCurve* out);

// The n values of row n - 1 of Pascal's triangle.
void VxBinomialRow(int n, float* out);
