// The call wrappers through which the filter chains reach a filter's operations.
#include "CVxMessageLogger.h"
#include "CVxStoryboardBaseFilter.h"

namespace {

// Compares size and centre exactly, with no tolerance.
bool samePosition(const SVxImagePosition& a, const SVxImagePosition& b)
{
    return a.width == b.width && a.height == b.height && a.centerX == b.centerX && a.centerY == b.centerY;
}

} // namespace

// Works before any frame exists: the geometry comes from the caller's record, not from a frame as
// in the other two wrappers. The HDR gain keeps its default here, so an override of
// CalcOutputGeometry can't depend on it.
bool CVxStoryboardBaseFilter::CallCalcOutputGeometry(CVxStoryboardEffectInstanceContext* ctx, double time,
    float pixelsPerUnit, const SVxInputGeometry& inputGeometry, const SVxRectF& inputRect, SVxImagePosition* position,
    SVxRational* aspect, SVxRational* proxyScale)
{
    if (!ctx || !position || !aspect || !proxyScale)
        return false;
    SVxStoryboardFilterRenderInfo info;
    info.inputPosition = inputGeometry.imagePosition;
    info.inputAspect = inputGeometry.pixelAspectRatio;
    info.inputProxyScale = inputGeometry.proxyScale;
    info.inputImageRect = inputGeometry.displayRect;
    // No output rectangle is passed in, so the input's display rectangle serves for both.
    info.outputRect = inputGeometry.displayRect;
    info.inputRect = inputRect;
    info.pixelsPerUnit = pixelsPerUnit;
    info.time = time;
    return CalcOutputGeometry(ctx, &info, position, aspect, proxyScale);
}

bool CVxStoryboardBaseFilter::CallIsIdentity(CVxStoryboardEffectInstanceContext* ctx, double time, float pixelsPerUnit,
    const SVxRectF& outputRect, const SVxRectF& inputRect, IVxVideoFrame* frame)
{
    // False means "not an identity", so a null argument never causes the filter to be skipped.
    if (!ctx || !frame)
        return false;
    SVxStoryboardFilterRenderInfo info;
    frame->GetImagePosition(&info.inputPosition);
    frame->GetPixelAspectRatio(&info.inputAspect);
    frame->GetProxyScale(&info.inputProxyScale);
    // Derived from the values just read from the frame, so the three getters have to run first.
    info.inputImageRect = VxImageRectWithAspect(info.inputPosition, info.inputAspect, info.inputProxyScale);
    info.outputRect = outputRect;
    info.inputRect = inputRect;
    info.pixelsPerUnit = pixelsPerUnit;
    info.time = time;
    return IsIdentity(ctx, &info, frame);
}

// Both comparisons come before Render, so a mismatch leaves the output undrawn. They depend on the
// owner's sub-effect named like this filter; without one, both are made.
bool CVxStoryboardBaseFilter::CallRender(CVxStoryboardEffectInstanceContext* ctx, double time, float hdrGain,
    float pixelsPerUnit, const SVxRectF& outputRect, const SVxRectF& inputRect, IVxVideoFrame* input,
    IVxVideoFrame* output)
{
    if (!ctx || !input || !output)
        return false;
    SVxStoryboardFilterRenderInfo info;
    input->GetImagePosition(&info.inputPosition);
    input->GetPixelAspectRatio(&info.inputAspect);
    input->GetProxyScale(&info.inputProxyScale);
    if (RequiresSamePosition()) {
        SVxImagePosition outputPosition = {};
        output->GetImagePosition(&outputPosition);
        // An input of 1920 x 1080 and an output of 960 x 540 are refused here, even with equal
        // centres.
        if (!samePosition(info.inputPosition, outputPosition)) {
            CVxMessageLogger().error("Input/Output image position mismatch!");
            return false;
        }
    }
    if (RequiresSameAspect()) {
        SVxRational outputAspect = { 1, 1 };
        output->GetPixelAspectRatio(&outputAspect);
        if (!VxRationalEquals(info.inputAspect, outputAspect)) {
            CVxMessageLogger().error("Input/Output image pixel aspect ratio mismatch!");
            return false;
        }
    }
    info.outputRect = outputRect;
    info.inputRect = inputRect;
    info.pixelsPerUnit = pixelsPerUnit;
    // Of the three wrappers only this one passes the gain on, from where ApplyParams can hand it
    // to a wrapped effect.
    info.hdrGain = hdrGain;
    info.time = time;
    return Render(ctx, input, &info, output);
}
