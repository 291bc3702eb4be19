#pragma once

#include "HandNetParams.h"
#include "ResizeLayout.h"
#include "SVxcHandResult.h"

#include <cstdint>
#include <vector>

// One output of a hand network: candidates by row, column, anchor, each of classCount +
// 2 * keypointCount + 5 floats (box, key points, objectness, classes).
struct VxcHandOutputView {
    const float* data;
    std::int32_t gridWidth;
    std::int32_t gridHeight;
    std::int32_t elementCount;
};

// A decoded hand in network-input pixels, then in frame pixels.
struct VxcHandCandidate {
    float x1;
    float y1;
    float x2;
    float y2;
    float score;
    std::int32_t classId;
    std::vector<float> keyPoints;
};

// The hands of one network run in pixels of the frame as passed, best first after suppression; the
// outputs in the order of the network's output names. Empty when none is found or when the outputs do
// not match params (logged, with nothing read past an output's element count).
std::vector<SVxcHandResult> VxcDecodeHandOutputs(
    const std::vector<VxcHandOutputView>& outputs, const HandNetParams& params, const ResizeLayout& layout);

// The candidate mapped from the upright picture to the source frame of layout.
VxcHandCandidate VxcRotateHandBack(const VxcHandCandidate& candidate, const ResizeLayout& layout);
