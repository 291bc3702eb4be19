/*
 * Changes an image's size, and its pixel format if asked, by running a plan of one to three steps
 * that convert or scale. A table cuts each directly scalable format into planes, and both the
 * planner and the direct scaler look formats up in it. The planner fixes the order of steps from
 * the two formats and from whether the pixel count falls. The runner then feeds each step's output
 * to the next, keeping images between steps in the caller's context and writing the last one to
 * the target. A context therefore serves one call at a time.
 */
#include "VxcScaleImage.h"

#include "VxPixelFormatTraits.h"
#include "VxcConversionPathTable.h"
#include "VxcImageCheck_p.h"
#include "VxcImagePlane.h"
#include "VxcLog.h"
#include "VxcScalePlane.h"

namespace {

// Measuring and laying out a step image must use the same value, or the planes would not match the
// bytes reserved for them.
constexpr int kStepLineAlignment = 64;

// How VxcScaleImageDirect cuts a format into planes: each plane's unit and whether it is halved
// across and down (rounding up).
struct SScaledPlane {
    // One of the VxcScaleUnit values, not a byte count: a 16-bit sample is 8 here, though it takes
    // 2 bytes.
    int unit;
    bool halvedWidth;
    bool halvedHeight;
};

struct SScaledFormat {
    int format;
    int planeCount;
    // In the order of the image's data and lineSize arrays. Entries from planeCount on are zero
    // and are not visited.
    SScaledPlane planes[4];
};

constexpr SScaledPlane kFullBytes = { VxcScaleUnitByte, false, false };
constexpr SScaledPlane kScaleQuarterBytes = { VxcScaleUnitByte, true, true };
constexpr SScaledPlane kQuarterPairs = { VxcScaleUnitTwoBytes, true, true };
constexpr SScaledPlane kFullWords = { VxcScaleUnitWord, false, false };
constexpr SScaledPlane kQuarterWords = { VxcScaleUnitWord, true, true };
constexpr SScaledPlane kHalfWideWords = { VxcScaleUnitWord, true, false };

// NV12 and NV21 share a layout because each byte of a pair is interpolated by itself, so the order
// of U and V does not matter.
constexpr SScaledFormat kScaledFormats[] = {
    { VxPixelFormatYUV420P, 3, { kFullBytes, kScaleQuarterBytes, kScaleQuarterBytes } },
    { VxPixelFormatNV12, 2, { kFullBytes, kQuarterPairs } },
    { VxPixelFormatNV21, 2, { kFullBytes, kQuarterPairs } },
    { VxPixelFormatYUVA420P, 4, { kFullBytes, kScaleQuarterBytes, kScaleQuarterBytes, kFullBytes } },
    { VxPixelFormatGRAY8, 1, { kFullBytes } },
    { VxPixelFormatARGB, 1, { { VxcScaleUnitFourBytes, false, false } } },
    { VxPixelFormatRGBA, 1, { { VxcScaleUnitFourBytes, false, false } } },
    { VxPixelFormatBGRA, 1, { { VxcScaleUnitFourBytes, false, false } } },
    { VxPixelFormatYUV420P10LE, 3, { kFullWords, kQuarterWords, kQuarterWords } },
    { VxPixelFormatYUV422P10LE, 3, { kFullWords, kHalfWideWords, kHalfWideWords } },
    { VxPixelFormatP010LE, 2, { kFullWords, { VxcScaleUnitTwoWords, true, true } } },
};

const SScaledFormat* scaledFormatOf(int format)
{
    for (const SScaledFormat& scaled : kScaledFormats) {
        if (scaled.format == format)
            return &scaled;
    }
    return nullptr;
}

int sideOf(int size, bool halved)
{
    // Rounding up keeps the chroma sample of an odd last column or row: 5 gives 3, and 1 gives 1
    // rather than 0.
    return halved ? (size + 1) >> 1 : size;
}

// Appends a conversion step, when the table has the pair.
bool addConversion(SVxcScalingPlan& plan, int from, int to)
{
    if (!VxcHasConversionPath(from, to))
        return false;
    // Appends without a bounds check: the longest plan, convert, scale, convert, exactly fills the
    // three steps.
    plan.steps[plan.count++] = { false, to };
    return true;
}

void addScale(SVxcScalingPlan& plan)
{
    // The format of a scaling step is a filler; the runner tests scale first and keeps the current
    // format.
    plan.steps[plan.count++] = { true, VxPixelFormatNone };
}

bool planThrough(SVxcScalingPlan& plan, int source, int intermediate, int target)
{
    if (!addConversion(plan, source, intermediate))
        return false;
    addScale(plan);
    return addConversion(plan, intermediate, target);
}

bool planScaleFirst(SVxcScalingPlan& plan, int source, int target)
{
    addScale(plan);
    return addConversion(plan, source, target);
}

bool planConvertFirst(SVxcScalingPlan& plan, int source, int target)
{
    if (!addConversion(plan, source, target))
        return false;
    addScale(plan);
    return true;
}

// Where one step writes: the target for the last step, else a step buffer laid out for its image.
bool stepOutput(VxcScaleContext* context, int step, int format, int width, int height, SVxImagePlanes& planes)
{
    if (!context)
        return false;
    const std::uint32_t size = VxcImageBufferSize(format, width, height, kStepLineAlignment);
    // Steps alternate between the two buffers, so step 1 reserves and writes buffer 1 while it
    // still reads its input from buffer 0.
    CVxAlignedBuffer& buffer = context->steps[step % 2];
    if (size == 0 || !buffer.reserve(size))
        return false;
    VxcLayoutImagePlanes(&planes, buffer.data(), format, width, height, kStepLineAlignment);
    return true;
}

} // namespace

void VxcReleaseScaleContext(VxcScaleContext* context)
{
    if (!context)
        return;
    VxcReleaseConvertContext(&context->conversion);
    for (CVxAlignedBuffer& buffer : context->steps)
        buffer.release();
}

bool VxcIsDirectlyScalable(int format)
{
    return scaledFormatOf(format) != nullptr;
}

// The plan is cleared first because the helpers append at its count. On false it may hold a
// partial list, so its steps must not be run.
bool VxcPlanScaling(int sourceFormat, int targetFormat, bool shrinking, SVxcScalingPlan* plan)
{
    if (!plan)
        return false;
    *plan = SVxcScalingPlan {};
    const bool sourceScalable = VxcIsDirectlyScalable(sourceFormat);
    const bool targetScalable = VxcIsDirectlyScalable(targetFormat);
    // Picked from the source alone. A YUV source that takes this route is reduced to 8-bit 4:2:0
    // even if the target could hold more.
    const int intermediate = VxIsYuvPixelFormat(sourceFormat) ? VxPixelFormatYUV420P : VxPixelFormatRGBA;
    if (sourceFormat == targetFormat && sourceScalable) {
        addScale(*plan);
        return true;
    }
    // A format that cannot be scaled itself needs a path to the intermediate and another one back.
    if (sourceFormat == targetFormat)
        return planThrough(*plan, sourceFormat, intermediate, targetFormat);
    // Scale while the image has the fewer pixels, when both orders are possible.
    const bool scaleFirst = shrinking ? sourceScalable : sourceScalable && !targetScalable;
    // NV12 1920x1080 to RGBA 640x360 scales first, so only 640x360 pixels are converted. In the
    // opposite direction of size both formats are scalable, so it converts first and enlarges
    // RGBA.
    if (scaleFirst)
        return planScaleFirst(*plan, sourceFormat, targetFormat);
    if (targetScalable)
        return planConvertFirst(*plan, sourceFormat, targetFormat);
    // Reached only when neither format is scalable, so the intermediate differs from both and
    // neither conversion is from a format to itself.
    return planThrough(*plan, sourceFormat, intermediate, targetFormat);
}

bool VxcScaleImage(VxcScaleContext* context, const SVxImagePlanes* source, int sourceFormat, int sourceWidth,
    int sourceHeight, SVxImagePlanes* target, int targetFormat, int targetWidth, int targetHeight, int colorMatrix,
    int range)
{
    if (sourceWidth == targetWidth && sourceHeight == targetHeight) {
        return VxcConvertImage(context ? &context->conversion : nullptr, source, sourceFormat, sourceWidth,
            sourceHeight, target, targetFormat, colorMatrix, range);
    }
    if (sourceFormat == targetFormat && VxcIsDirectlyScalable(sourceFormat))
        return VxcScaleImageDirect(source, sourceFormat, sourceWidth, sourceHeight, target, targetWidth, targetHeight);
    // Compares areas, not sides, in 64 bits because 65535 x 65535 overflows an int. 100x400 to
    // 300x100 counts as shrinking (30000 against 40000); equal areas do not.
    const bool shrinking
        = std::int64_t(targetWidth) * targetHeight < std::int64_t(sourceWidth) * std::int64_t(sourceHeight);
    SVxcScalingPlan plan;
    if (!VxcPlanScaling(sourceFormat, targetFormat, shrinking, &plan)) {
        VxcLogf("Scaling image from pixel format %d to %d is not supported!", sourceFormat, targetFormat);
        return false;
    }
    if (!source || !target)
        return false;

    SVxImagePlanes stepImages[2];
    const SVxImagePlanes* current = source;
    int format = sourceFormat;
    int width = sourceWidth;
    int height = sourceHeight;
    for (int i = 0; i < plan.count; ++i) {
        const SVxcScalingStep& step = plan.steps[i];
        const int nextFormat = step.scale ? format : step.format;
        const int nextWidth = step.scale ? targetWidth : width;
        const int nextHeight = step.scale ? targetHeight : height;
        const bool last = i == plan.count - 1;
        SVxImagePlanes* output = last ? target : &stepImages[i % 2];
        // Plans run here have at least two steps, as the one-step case returned above. A null
        // context thus fails at step 0, before the conversion below uses it.
        if (!last && !stepOutput(context, i, nextFormat, nextWidth, nextHeight, *output))
            return false;
        const bool done = step.scale
            ? VxcScaleImageDirect(current, format, width, height, output, nextWidth, nextHeight)
            : VxcConvertImage(
                &context->conversion, current, format, width, height, output, nextFormat, colorMatrix, range);
        if (!done)
            return false;
        current = output;
        format = nextFormat;
        width = nextWidth;
        height = nextHeight;
    }
    return true;
}

bool VxcScaleImageDirect(const SVxImagePlanes* source, int format, int sourceWidth, int sourceHeight,
    SVxImagePlanes* target, int targetWidth, int targetHeight)
{
    const SScaledFormat* scaled = scaledFormatOf(format);
    if (!scaled) {
        VxcLogf("Direct scaling for pixel format %d is not supported!", format);
        return false;
    }
    if (!source || !target || !VxcAcceptSize(sourceWidth, sourceHeight) || !VxcAcceptSize(targetWidth, targetHeight))
        return false;
    // Planes are checked against each other here, and each against its own pair by the scaler.
    if (!VxcAcceptImages(VxcImageAreaOf(*source, format, sourceWidth, sourceHeight),
            VxcImageAreaOf(*target, format, targetWidth, targetHeight)))
        return false;
    for (int p = 0; p < scaled->planeCount; ++p) {
        const SScaledPlane& plane = scaled->planes[p];
        // Each plane is resampled from its own sizes, so planes may take different routes: 6x6 to
        // 3x3 in YUV420P halves the luma exactly, while chroma goes from 3x3 to 2x2 by the general
        // path. If a plane fails, those before it stay written.
        if (!VxcScalePlane(source->data[p], source->lineSize[p], sideOf(sourceWidth, plane.halvedWidth),
                sideOf(sourceHeight, plane.halvedHeight), target->data[p], target->lineSize[p],
                sideOf(targetWidth, plane.halvedWidth), sideOf(targetHeight, plane.halvedHeight), plane.unit))
            return false;
    }
    return true;
}
