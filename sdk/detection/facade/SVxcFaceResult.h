#pragma once

#include <cstddef>
#include <cstdint>

struct SVxcPoint2f {
    float x;
    float y;
};

// One detected face, in pixels of the frame as passed (before rotation). The human detector reads
// the fields in place, so their widths and offsets are fixed; a record is zero-filled when the
// caller's list grows.
struct SVxcFaceResult {
    // left, top, right, bottom, inclusive
    std::int32_t box[4];
    float score;
    SVxcPoint2f points[106];
    std::uint64_t trackId;
    std::uint8_t hasExtraPoints;
    SVxcPoint2f extraPoints[134];
    std::uint8_t hasAngles;
    float poseAngles[3];
    std::uint8_t hasVisibility;
    float visibility[106];
};

static_assert(sizeof(SVxcPoint2f) == 8, "SVxcPoint2f layout");
static_assert(offsetof(SVxcFaceResult, box) == 0, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, score) == 16, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, points) == 20, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, trackId) == 872, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, hasExtraPoints) == 880, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, extraPoints) == 884, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, hasAngles) == 1956, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, poseAngles) == 1960, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, hasVisibility) == 1972, "SVxcFaceResult layout");
static_assert(offsetof(SVxcFaceResult, visibility) == 1976, "SVxcFaceResult layout");
static_assert(sizeof(SVxcFaceResult) == 2400, "SVxcFaceResult layout");
