#pragma once

#include "SVxFaceDetection.h"
#include "SVxHandDetection.h"

#include <array>
#include <vector>

// The stored width and height of a frame, in pixels.
struct SVxFrameSize {
    unsigned width = 0;
    unsigned height = 0;
};

// Maps what the detection core found (stored orientation, proxy resolution, unmirrored) into the
// frame's display orientation: rotation is 0 to 3 quarter turns, mirror flips left to right, scale
// multiplies every coordinate. Points are x, y pairs; out and in may be the same array.

// Mirrors within the stored width, then rotates, then scales.
void VxTransformPoints(
    std::vector<float>& out, const std::vector<float>& in, SVxFrameSize size, int rotation, bool mirror, float scale);
// Rotates, then mirrors within the rotated width, then scales.
void VxTransformPointsRotateFirst(
    std::vector<float>& out, const std::vector<float>& in, SVxFrameSize size, int rotation, bool mirror, float scale);
// left, top, right, bottom: the box of the two mapped corners.
void VxTransformRect(std::array<float, 4>& out, const std::array<float, 4>& in, SVxFrameSize size, int rotation,
    bool mirror, float scale, bool rotateFirst);
// 2D points, rectangle and head angles; mirroring also swaps left and right points and scores.
// 3D arrays, pose, face actions and expressions are kept.
void VxTransformFaceToFrame(
    SVxFaceDetection& out, const SVxFaceDetection& in, SVxFrameSize size, int rotation, bool mirror, float scale);
// Only the rectangle is mapped.
void VxTransformHandToFrame(
    SVxHandDetection& out, const SVxHandDetection& in, SVxFrameSize size, int rotation, bool mirror, float scale);
