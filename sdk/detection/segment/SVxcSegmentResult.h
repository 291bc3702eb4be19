#pragma once

#include "SVxImagePlanes.h"

#include <cstddef>

// The masks of one segmentation run: one GRAY8 mask, or three sharing one size (mask mode 10).
// The planes point into the work images of the context that made them: a run's result stays valid
// until the next run on the handle, a rotated result until the next rotation. Read in place by the
// human detector, so the layout is fixed.
struct SVxcSegmentResult {
    SVxImagePlanes planes;
    int width = 0;
    int height = 0;
    // Always GRAY8 (7).
    int pixelFormat = 0;
    // Mask mode 10 only; otherwise every plane pointer is null.
    SVxImagePlanes secondPlanes;
    SVxImagePlanes thirdPlanes;
};

static_assert(sizeof(SVxImagePlanes) == 48, "SVxImagePlanes layout");
static_assert(offsetof(SVxcSegmentResult, planes) == 0, "SVxcSegmentResult layout");
static_assert(offsetof(SVxcSegmentResult, width) == 48, "SVxcSegmentResult layout");
static_assert(offsetof(SVxcSegmentResult, height) == 52, "SVxcSegmentResult layout");
static_assert(offsetof(SVxcSegmentResult, pixelFormat) == 56, "SVxcSegmentResult layout");
static_assert(offsetof(SVxcSegmentResult, secondPlanes) == 64, "SVxcSegmentResult layout");
static_assert(offsetof(SVxcSegmentResult, thirdPlanes) == 112, "SVxcSegmentResult layout");
static_assert(sizeof(SVxcSegmentResult) == 160, "SVxcSegmentResult layout");
