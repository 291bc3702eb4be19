#pragma once

#include <cstdint>
#include <vector>

// The CPU half of "spiral blur": which arc passes a blur angle takes and what one pass's uniform
// block holds. Plain values.

struct SVxSpiralBlurPlan {
    // Taps of every pass: 16 up to 5 degrees, else 8.
    std::uint32_t taps = 16;
    // Beyond 5 degrees the passes run at half resolution, their arcs (degrees) in order.
    bool halfResolution = false;
    std::vector<float> arcs;
};
SVxSpiralBlurPlan VxSpiralBlurPlan(float angle);

// The arc pass's block for a source of size width x height at proxy scale proxy, read at scale
// (1 full, 2 half resolution). Centre in NDC (-1 to 1, y up).
struct SVxSpiralArcUniforms {
    float center[2];
    float blurRadians[2];
    float firstRadians[2];
    std::int32_t sampleCount;
    float width;
    float height;
    float radius;
    std::int32_t fullScreen;
};
struct SVxSpiralArcInput {
    float centerX;
    float centerY;
    // Centre read in NDC ("NDC" mode), else in full-resolution pixels from the frame centre.
    bool ndc;
    float radius;
    bool fullScreen;
};
SVxSpiralArcUniforms VxSpiralArcUniforms(const SVxSpiralArcInput& input, std::uint32_t width, std::uint32_t height,
    float proxy, float scale, bool bottomUp, float arc, std::uint32_t taps);
