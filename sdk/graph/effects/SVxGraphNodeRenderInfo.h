#pragma once

#include "CVxString.h"
#include "CVxLightUnknown.h"

#include <cstdint>

struct SVxDefaultGeometry;

// What the graph renderer hands every graph effect call for one node.
struct SVxGraphNodeRenderInfo {
    // The node's local time in milliseconds.
    double localTime = 0.0;
    // The renderer's scale for the frame.
    float floatFactor = 1.0f;
    CVxString resourceDirPrefix;
    // The output geometry of the render dispatch; null in preparation and memory estimates.
    const SVxDefaultGeometry* targetDescription = nullptr;
    // Bit 0: the render call's flags carry the derived-geometry flag. 0 in preparation and estimates.
    std::int32_t renderFlags = 0;
    // The renderer context's segmentation source, one reference held; null in preparation and
    // estimates.
    CVxComPtr<IUnknown> segmentationSource;
};
