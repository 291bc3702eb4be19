#pragma once

#include "SVxImagePlanes.h"

// Converts one image between the two formats of a direct pair, keeping its size.
using VxcConversionKernel
    = bool (*)(const SVxImagePlanes* source, int width, int height, SVxImagePlanes* target, int colorMatrix, int range);

// The kernel of a direct pair of the conversion table, or null.
VxcConversionKernel VxcFindConversionKernel(int sourceFormat, int targetFormat);
