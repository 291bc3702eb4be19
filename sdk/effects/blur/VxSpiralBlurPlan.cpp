/*
 * Splits a spiral blur into successive arc passes and computes the uniforms of a pass.
 * VxSpiralBlurPlan chooses the arcs and the tap count, and VxSpiralArcUniforms takes one such arc
 * with that count.
 */
#include "VxSpiralBlurPlan_p.h"

#include <cmath>

SVxSpiralBlurPlan VxSpiralBlurPlan(float angle)
{
    SVxSpiralBlurPlan plan;
    const float size = std::fabs(angle);
    if (size <= 5.0f) {
        plan.arcs = { angle };
        return plan;
    }
    plan.taps = 8;
    plan.halfResolution = true;
    // The arcs add up to the angle only with all four.
    const std::size_t passes = size <= 30.0f ? 2 : size <= 300.0f ? 3 : 4;
    // The arcs keep the angle's sign. For 350 degrees they are 291, 35, 14 and 10.
    const float arcs[4] = { angle - (angle / 10.0f + angle / 25.0f + angle / 35.0f), angle / 10.0f, angle / 25.0f,
        angle / 35.0f };
    plan.arcs.assign(arcs, arcs + passes);
    return plan;
}

SVxSpiralArcUniforms VxSpiralArcUniforms(const SVxSpiralArcInput& input, std::uint32_t width, std::uint32_t height,
    float proxy, float scale, bool bottomUp, float arc, std::uint32_t taps)
{
    SVxSpiralArcUniforms block {};
    const float fullWidth = float(width) / proxy;
    const float fullHeight = float(height) / proxy;
    // For a source 960 wide at proxy 1 and scale 2, a centre 480 pixels to the right gives 480 /
    // 960 = 0.5, which becomes 0.75 across the frame.
    const float x = input.ndc ? input.centerX : input.centerX / (fullWidth * 0.5f * scale);
    const float y = input.ndc ? input.centerY : input.centerY / (fullHeight * 0.5f * scale);
    block.center[0] = (x + 1.0f) * 0.5f;
    block.center[1] = bottomUp ? (y + 1.0f) * 0.5f : (1.0f - y) * 0.5f;
    // The division needs at least 2 taps. An arc of 5 degrees over 16 taps makes steps of a third
    // of a degree that start at -2.5, so the taps lie evenly about zero.
    const float step = arc / float(taps - 1) * 0.0174532924f;
    const float first = -float(taps - 1) / 2.0f * step;
    block.blurRadians[0] = std::sin(step);
    block.blurRadians[1] = std::cos(step);
    block.firstRadians[0] = std::sin(first);
    block.firstRadians[1] = std::cos(first);
    block.sampleCount = std::int32_t(taps);
    block.width = fullWidth;
    block.height = fullHeight;
    block.radius = input.radius / scale;
    block.fullScreen = input.fullScreen ? 1 : 0;
    return block;
}
