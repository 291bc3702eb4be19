#pragma once

#include <cstdint>

// What one detectAll call is asked for. A request of all zeros asks for nothing.
struct SVxHumanDetectionRequest {
    // Any bit of the low byte asks for faces; 0x2 the fitted mesh and pose; 0x8 the 240-point eye,
    // eyebrow and mouth vertices; 0x10 the eyeball centres; 0x40 the eyeball contours.
    std::uint64_t faceBits = 0;
    // Any bit of the low byte asks for faces and non-zero runs the face-action analyser; 0x2 asks
    // for the mouth openness; 0x80 for the expression coefficients and face action 7.
    std::uint64_t faceActionBits = 0;
    // 0x1 asks for the avatar-expression coefficients.
    std::uint64_t avatarBits = 0;
    // Any of the low four bits asks for hands; 0x1 rectangles and keypoints; 0x2 the fitted pose.
    std::uint64_t handBits = 0;
    // Any of the low 17 bits asks for hands and gesture recognition.
    std::uint32_t gestureBits = 0;
    // 0x1 mask kind 0 (person), 0x2 kind 1 (sky), 0x4 kind 2 (half body).
    std::uint64_t segmentationBits = 0;
    // Handed to the segmentation model before it runs; negative values act as 0.
    std::int32_t segmentationParam = 0;
};
