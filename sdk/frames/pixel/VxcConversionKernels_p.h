#pragma once

#include "SVxImagePlanes.h"

// Converts one image between the two formats of a direct pair, keeping its size. The images have
// been checked (VxcImageCheck_p.h): the kernel reads and writes only their pixels.
using VxcConversionKernel = void (*)(
    const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int colorMatrix, int range);

// The kernel of a direct pair of the conversion table, or null.
VxcConversionKernel VxcFindConversionKernel(int sourceFormat, int targetFormat);

// The kernels of each family, or null for a pair the family does not convert.
VxcConversionKernel VxcYuvToRgbKernel(int sourceFormat, int targetFormat);
VxcConversionKernel VxcRgbToYuvKernel(int sourceFormat, int targetFormat);
VxcConversionKernel VxcYuvRearrangeKernel(int sourceFormat, int targetFormat);
VxcConversionKernel VxcRgbRearrangeKernel(int sourceFormat, int targetFormat);

// One kernel for a source to RGBA step and the RGBA to ARGB or BGRA step after it, giving the bytes
// of the two; null when there is none. Not a direct pair: only paths through RGBA use it.
VxcConversionKernel VxcKernelThroughRgba(int sourceFormat, int targetFormat);

// A pair and its kernel, for the families' tables.
struct SVxcKernelEntry {
    int source;
    int target;
    VxcConversionKernel kernel;
};

template <int Count> VxcConversionKernel VxcKernelIn(const SVxcKernelEntry (&entries)[Count], int source, int target)
{
    for (const SVxcKernelEntry& entry : entries) {
        if (entry.source == source && entry.target == target)
            return entry.kernel;
    }
    return nullptr;
}
