#pragma once

#include "SVxcFaceResult.h"

#include <cstddef>
#include <cstdint>

// One detected hand in frame pixels; read in place by the human detector, so the layout is fixed.
struct SVxcHandResult {
    std::int32_t classId;
    // left, top, right, bottom, clamped to the frame
    std::int32_t rect[4];
    SVxcPoint2f keyPoints[3];
    float score;
    // In run mode 1 the hand's index in the list.
    std::int64_t handId;
};

static_assert(offsetof(SVxcHandResult, classId) == 0, "SVxcHandResult layout");
static_assert(offsetof(SVxcHandResult, rect) == 4, "SVxcHandResult layout");
static_assert(offsetof(SVxcHandResult, keyPoints) == 20, "SVxcHandResult layout");
static_assert(offsetof(SVxcHandResult, score) == 44, "SVxcHandResult layout");
static_assert(offsetof(SVxcHandResult, handId) == 48, "SVxcHandResult layout");
static_assert(sizeof(SVxcHandResult) == 56, "SVxcHandResult layout");
