#pragma once

#include "VxcConvertImage.h"

// A conversion step with the arguments of VxcConvertImageDirect.
using VxcConversionStep = bool (*)(const SVxImagePlanes* source, int sourceFormat, int width, int height,
    SVxImagePlanes* target, int targetFormat, int colorMatrix, int range);

// VxcConvertImage with each step taken by `step`, so that the walk along a path can be followed
// apart from the kernels.
bool VxcConvertAlongPath(VxcConvertContext* context, const SVxImagePlanes* source, int sourceFormat, int width,
    int height, SVxImagePlanes* target, int targetFormat, int colorMatrix, int range, VxcConversionStep step);
