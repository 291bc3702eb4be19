/*
 * Works out which glyph a moving storyboard item is at for a given time, where the item sits
 * there, and which caf frame it shows. ComputeGlyphTimeIndex turns time into a glyph index and a
 * fraction of the way to the next glyph; GlyphMotionPlacement takes such a fraction with the two
 * glyph places, and GlyphCafFrameNumber takes the index and fraction. GlyphCafMicroseconds then
 * turns a frame number into a time within the animation. The functions keep no state, and those
 * that can fail say so through false or an empty optional.
 */
#include "VxStoryboardGlyphMotion.h"

#include "VxCharTimingList.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kLastToFirst = 4;

bool isCentreKind(std::int32_t kind)
{
    return kind == 5 || kind == 6 || kind == 9 || kind == 10;
}

// A step limit shortens the duration to that many limited steps.
double limitedDuration(const SVxCaptionAnimationTiming& timing, std::int32_t glyphCount)
{
    double duration = timing.duration;
    const double step = timing.glyphStep;
    if (step == 0 || timing.kind < 1 || timing.kind > 12)
        return duration;
    if (isCentreKind(timing.kind)) {
        // Centre kinds handle glyphs in pairs, so 7 glyphs give (7 + 1) / 2 - 1 = 3 steps; a limit
        // of 0.1 cuts a duration of 1 to 0.3. Below 3 glyphs the step count would be 0 and the
        // division invalid.
        if (glyphCount >= 3) {
            const std::int32_t steps = (glyphCount + 1) / 2 - 1;
            if (step < duration / steps)
                duration = steps * step;
        }
    } else if (glyphCount > 1 && step < duration / (glyphCount - 1)) {
        duration = (glyphCount - 1) * step;
    }
    return duration;
}

struct SAnchor {
    float current;
    float next;
};

// Gives the x of the item's centre at both glyphs: 0 lines up left edges, 2 right edges, any other
// value centres. The width must already be the scaled one.
SAnchor horizontalAnchors(std::int32_t align, const SVxRectF& current, const SVxRectF& next, float width)
{
    switch (align) {
    case 0:
        return { current.left + width / 2, next.left + width / 2 };
    case 2:
        return { current.right - width / 2, next.right - width / 2 };
    default:
        return { (current.left + current.right) / 2, (next.left + next.right) / 2 };
    }
}

// The value at x of the parabola through the three points; their x must differ.
double parabolaAt(double x, double x0, double y0, double x1, double y1, double x2, double y2)
{
    return y0 * (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2)) + y1 * (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2))
        + y2 * (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
}

} // namespace

// On false, index and fraction are left untouched. On true the index is not clamped: with extra
// steps it can be negative or reach past the last visible glyph, so callers must check it before
// using it to look up a glyph.
bool ComputeGlyphTimeIndex(const SVxCaptionAnimationTiming& timing, double time, std::int32_t glyphCount,
    std::int32_t visibleCount, const CVxString& timeRemap, std::int32_t& index, double& fraction)
{
    int unit = 0;
    double remapped = 0;
    // A matching entry in the timing list wins over the even spacing below, and neither the
    // duration nor the extra steps are looked at.
    if (ParseCharTimingList(time, timeRemap, unit, remapped)) {
        index = timing.kind == kLastToFirst ? visibleCount - unit - 1 : unit;
        fraction = remapped;
        return true;
    }
    const double duration = limitedDuration(timing, glyphCount);
    if (duration <= 0)
        return false;
    const std::int32_t steps = visibleCount + timing.extraSteps;
    if (steps <= 0)
        return false;
    const double step = duration / steps;
    // Half of the extra steps run before the first glyph. With 4 visible glyphs, 2 extra steps and
    // a duration of 3, a step is 0.5 and the shift 0.5, so time 1.2 gives 0.7: index 1, fraction
    // 0.4.
    const double shifted = time - timing.extraSteps * step * 0.5;
    const double whole = std::trunc(shifted / step);
    if (whole >= steps)
        return false;
    // Truncation rounds towards zero, so negative times need one step less: in the same example
    // time 0.25 shifts to -0.25, which is index -1 with fraction 0.5 rather than index 0.
    const double stepIndex = shifted >= 0 ? whole : whole - 1;
    fraction = (shifted - stepIndex * step) / step;
    index = std::int32_t(stepIndex);
    if (timing.kind == kLastToFirst)
        index = visibleCount - 1 - index;
    return true;
}

// The item rectangle has its top above its bottom in value, so y grows upwards. An empty width or
// height gives no placement, as both are divisors below.
std::optional<CVxTransform> GlyphMotionPlacement(const SVxStoryboardGlyphMotion& motion, const SVxRectF& itemRect,
    const SVxGlyphPlace& current, const SVxGlyphPlace& next, float fontSize, double fraction)
{
    const float itemWidth = itemRect.right - itemRect.left;
    const float itemHeight = itemRect.top - itemRect.bottom;
    if (itemWidth == 0 || itemHeight == 0)
        return std::nullopt;
    float lineHeight = std::trunc(current.line.top - current.line.bottom);
    if (lineHeight < 1)
        lineHeight = fontSize;
    const bool mapHeight = motion.heightMapToGlyph > 0;
    // Keeps the item's aspect ratio while tying its height to the line: a 200 by 100 item on a
    // line of 50 with a factor of 1.5 becomes 150 by 75, a scale of 0.75.
    const float width = mapHeight ? itemWidth / itemHeight * lineHeight * motion.heightMapToGlyph : itemWidth;
    const float offset = motion.offsetToGlyph > 0 ? lineHeight * motion.offsetToGlyph : 0;
    const float halfHeight = (mapHeight ? lineHeight * motion.heightMapToGlyph : itemHeight) / 2;

    const SAnchor x = horizontalAnchors(motion.horAlignToGlyph, current.glyph, next.glyph, width);
    float currentTop = current.line.top;
    float nextTop = next.line.top;
    // Moves the centre by half the item's height, so 3 puts its top edge on the line's top and 4
    // its bottom edge.
    if (motion.vertAlignToGlyph == 3) {
        currentTop -= halfHeight;
        nextTop -= halfHeight;
    } else if (motion.vertAlignToGlyph == 4) {
        currentTop += halfHeight;
        nextTop += halfHeight;
    }

    const auto straight = [&] {
        return std::pair<double, double>(
            x.current + (x.next - x.current) * fraction, currentTop + offset + (nextTop - currentTop) * fraction);
    };
    std::pair<double, double> position;
    switch (motion.glyphMotionMode) {
    case 1:
        position = straight();
        break;
    case 2:
        position = { x.current, currentTop + offset * fraction };
        break;
    case 3:
        // A hop needs some height, and two glyphs apart to hop between.
        if (offset > 10 && x.next != x.current) {
            const double px = x.current + (x.next - x.current) * fraction;
            const double middle = (x.current + x.next) / 2.0;
            // The curve starts and ends on the glyphs' own tops and adds the offset only at the
            // middle. With both tops at 100, an offset of 20 and x going from 0 to 40, a fraction
            // of 0.25 gives x 10 and y 115.
            position = { px,
                parabolaAt(
                    px, x.current, currentTop, middle, std::max(nextTop, currentTop) + offset, x.next, nextTop) };
        } else {
            position = straight();
        }
        break;
    default:
        position = { x.current, currentTop + offset };
        break;
    }
    const float scale = width / itemWidth;
    CVxTransform placement = CVxTransform::fromTranslate(float(position.first), float(position.second));
    placement.scale(scale, scale);
    return placement;
}

// Each glyph step covers interval frames: interval 10, index 2 and fraction 0.37 give 20 + 3 = 23.
// A negative index can give a negative number, which GlyphCafMicroseconds wraps.
std::int32_t GlyphCafFrameNumber(std::int32_t interval, std::int32_t index, double fraction)
{
    return std::int32_t(interval * fraction) + interval * index;
}

std::optional<std::int64_t> GlyphCafMicroseconds(std::int32_t frameNumber, std::uint32_t frameCount, SVxRational rate)
{
    // The upper bound keeps the cast to a signed count valid; the remainder must be signed for
    // negative frame numbers to wrap properly.
    if (frameCount == 0 || frameCount > std::uint32_t(INT32_MAX) || rate.num <= 0 || rate.den <= 0)
        return std::nullopt;
    const double frameMicroseconds = 1000000.0 * rate.den / rate.num;
    std::int32_t wrapped = frameNumber % std::int32_t(frameCount);
    if (wrapped < 0)
        wrapped += std::int32_t(frameCount);
    // Aims at the middle of the frame, so small rounding errors don't land on a neighbour. Frame
    // -7 of 8 wraps to 1, and at 25 frames per second that gives 20000 + 40000 = 60000.
    return std::int64_t(frameMicroseconds / 2 + wrapped * frameMicroseconds);
}
