/*
 * Chooses how many frames lie between two labelled ticks by trying the steps from longest to
 * shortest.
 */
#include "TNTemplateRulerScale.h"

#include "TNTemplateFrame.h"

#include <cmath>

namespace {

// Two hours down to a third of a second.
constexpr int kFrameSteps[] = { 216000, 108000, 54000, 36000, 18000, 9000, 3600, 1800, 900, 600, 300, 150, 60, 30, 15, 10 };
constexpr int kNearestTicks = 80;
constexpr int kFarthestTicks = 239;

} // namespace

STNTemplateRulerScale TNTemplateRulerScale(int rulerWidth, std::int64_t durationMs)
{
    STNTemplateRulerScale scale;
    if (durationMs <= 0)
        return scale;
    scale.pixelsPerMs = double(rulerWidth) / double(durationMs);
    for (const int frames : kFrameSteps) {
        // A width of 1200 for 60,000 ms is 0.02 pixels per ms: 600 frames give 400 pixels, too
        // many, and 300 give 200, which fits.
        const int pixels = int(std::lround(frames * kTemplateFrameMs * scale.pixelsPerMs));
        // Set on each pass, so when no step fits it ends as the width of 10 frames, matching the
        // default framesPerTick.
        scale.pixelsPerTick = pixels;
        if (pixels >= kNearestTicks && pixels <= kFarthestTicks) {
            scale.framesPerTick = frames;
            scale.pixelsPerMs = pixels / double(frames) / kTemplateFrameMs;
            break;
        }
    }
    return scale;
}
