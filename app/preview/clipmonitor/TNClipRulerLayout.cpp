/*
 * Computes a ruler's scale and tick spacing from durations and a view width, with no widgets or
 * stored state. The duration is first cut to whole frames, then a scale is chosen by whether the
 * material fits the view, and a holder that is still too wide replaces that scale with a smaller
 * one.
 */
#include "TNClipRulerLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kFramesPerSecond = 30.0;
// The width of ten frames at one pixel per millisecond.
constexpr double kTenFramesMs = 333.33333333333337;
constexpr double kFrameMs = 33.333333333333336;
// Frames between labelled ticks, from two hours down to a third of a second.
constexpr int kTickSteps[] = { 216000, 108000, 54000, 36000, 18000, 9000, 3600, 1800, 900, 600, 300, 150, 60, 30,
    15, 10 };
constexpr int kMinTickPixels = 80;
constexpr int kMaxTickPixels = 239;
constexpr int kTrimWindowMargin = 10;

int digitsBelowTen(std::int64_t value)
{
    int digits = 0;
    for (std::int64_t rest = std::llabs(value); rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

// The largest scale, a multiple of 1/v pixel per millisecond with v a power of ten fitted to both
// numbers, at which a holder of holderMs takes at most width pixels.
double scaleFittingHolder(int width, std::int64_t holderMs)
{
    const int power = digitsBelowTen(holderMs) - digitsBelowTen(width) + 1;
    const double v = std::pow(10.0, power);
    const std::int64_t scaled = std::int64_t(width * v);
    return double(scaled - scaled % holderMs) / v / double(holderMs);
}

} // namespace

// Rounds down twice: 1050 ms holds 31 whole frames, which gives 1033 ms.
std::int64_t TNWholeFramesMs(std::int64_t durationMs)
{
    const double frames = std::floor(double(durationMs) * kFramesPerSecond / 1000.0);
    return std::int64_t(frames * 1000.0 / kFramesPerSecond);
}

STNClipRulerLayout TNLayOutClipRuler(const STNClipRulerRequest& request)
{
    STNClipRulerLayout layout;
    layout.durationMs = TNWholeFramesMs(request.durationMs);
    if (layout.durationMs <= 0) {
        layout.outcome = STNClipRulerLayout::EOutcome::Empty;
        layout.durationMs = 0;
        return layout;
    }
    STNClipRulerShape shape = request.current;
    const int view = request.viewWidth;
    const double frames = std::floor(double(layout.durationMs) * kFramesPerSecond / 1000.0);
    // At 100 pixels per 15 frames, 10 s or 300 frames take 2000 pixels. In a view of 800 that is
    // too long, so the scale becomes 0.2; 2 s take 400 and are stretched to 0.4.
    int length = shape.labelFrameStep > 0 ? int(frames * (double(shape.tickSpacing) / shape.labelFrameStep)) : 0;
    if (length > view) {
        shape.pixelsPerMs = 2.0 * shape.tickSpacing / 1000.0;
    } else {
        shape.pixelsPerMs = double(view) / double(layout.durationMs);
        shape.tickSpacing = int(std::lround(shape.pixelsPerMs * kTenFramesMs));
        shape.labelFrameStep = 10;
        shape.labelMode = 10;
        length = view;
    }
    const int holderWidth = int(double(request.holderMs) * shape.pixelsPerMs);
    // The outcome is still Kept here, its default, so the caller leaves the ruler alone.
    if (holderWidth < view && request.onlyIfHolderWider)
        return layout;
    if (length > view && holderWidth > view && request.holderMs > 0) {
        const int room = std::max(1, request.picture ? view : view - kTrimWindowMargin);
        shape.pixelsPerMs = scaleFittingHolder(room, request.holderMs);
        // Goes from the largest step down to the first that fits. At 0.13, 60 frames give 260
        // pixels, too many, and 30 give 130. Neighbouring steps differ at most 2.5 times, less
        // than 239 / 80, so none is jumped over.
        for (int step : kTickSteps) {
            shape.tickSpacing = int(std::lround(step * kFrameMs * shape.pixelsPerMs));
            if (shape.tickSpacing >= kMinTickPixels && shape.tickSpacing <= kMaxTickPixels) {
                shape.labelMode = step;
                break;
            }
        }
    }
    layout.outcome = STNClipRulerLayout::EOutcome::Laid;
    layout.shape = shape;
    return layout;
}
