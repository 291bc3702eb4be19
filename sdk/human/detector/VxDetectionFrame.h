#pragma once

#include "SVxImagePlanes.h"

#include <array>
#include <optional>

class IVxVideoFrame;

// What the detection core is given of a frame: its host planes, size, pixel format, the
// orientation code of its "phys-orient" property and its "fliphorizontally" flag.
struct SVxDetectionFrame {
    SVxImagePlanes planes;
    int width = 0;
    int height = 0;
    int pixelFormat = -1;
    int orientationCode = 0;
    bool mirror = false;
};

SVxDetectionFrame VxReadDetectionFrame(IVxVideoFrame* frame);

// A region's part of a frame and where it starts in the frame.
struct SVxDetectionRegionView {
    SVxDetectionFrame view;
    int left = 0;
    int top = 0;
};

// The part of the frame inside a region (left, top, right, bottom), clamped to the frame and
// moved to even columns and rows so that halved chroma planes start on a sample. None when the
// clamped region is empty or the pixel format has no layout the view knows.
std::optional<SVxDetectionRegionView> VxDetectionRegionView(
    const SVxDetectionFrame& frame, const std::array<int, 4>& region);
