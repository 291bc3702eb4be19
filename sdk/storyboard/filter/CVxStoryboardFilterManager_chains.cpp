// The two filter chains over a track's frame.
#include "CVxMessageLogger.h"
#include "CVxStoryboardFilterManager.h"
#include "CVxVector4D.h"

#include <algorithm>
#include <cmath>

namespace {

// The property through which a frame carries its rectangle in scene units. The chains set it on
// the frame a filter reads as well as on the one it draws into.
const char* const kSceneBounding = "scene-bounding";

// The rectangle with its width and height times factor, about its centre.
SVxRectF scaledAboutCentre(const SVxRectF& rect, float factor)
{
    // Y grows upwards here, so top is the larger value and the height is top minus bottom. The
    // rectangle {0, 100, 200, 0} with factor 0.5 has its centre at (100, 50) and becomes {50, 75,
    // 150, 25}.
    const float centerX = (rect.left + rect.right) * 0.5f;
    const float centerY = (rect.top + rect.bottom) * 0.5f;
    const float halfWidth = (rect.right - rect.left) * 0.5f * factor;
    const float halfHeight = (rect.top - rect.bottom) * 0.5f * factor;
    return { centerX - halfWidth, centerY + halfHeight, centerX + halfWidth, centerY - halfHeight };
}

// The vector holds left, top, right, bottom in that order, and readers of the property depend on
// it.
void setSceneBounding(IVxVideoFrame* frame, const SVxRectF& bounding)
{
    frame->SetProperty(
        kSceneBounding, CVxVariant(CVxVector4D { bounding.left, bounding.top, bounding.right, bounding.bottom }));
}

// Compares size and centre only; pixel aspect and proxy scale play no part.
bool equalPositions(const SVxImagePosition& a, const SVxImagePosition& b)
{
    return a.width == b.width && a.height == b.height && a.centerX == b.centerX && a.centerY == b.centerY;
}

// A frame of the position no larger than maxSize on either side (8192 at most): a larger one is
// shrunk to fit, keeping its shape and centre, with the shrink as its proxy scale.
CVxComPtr<IVxVideoFrame> allocateLimited(
    IVxVideoFrameAllocator* allocator, int maxSize, int pixelFormat, const SVxImagePosition& position)
{
    if (!allocator)
        return nullptr;
    // A limit of 0 or less counts as 1, which keeps the factor below positive.
    const unsigned limit = unsigned(std::clamp(maxSize, 1, 8192));
    SVxImagePosition limited = position;
    SVxRational proxyScale = { 1, 1 };
    if (position.width > limit || position.height > limit) {
        // The smaller ratio wins, so that both sides fit. With a limit of 4096, 10000x5000 gives
        // min(0.8192, 0.4096) and becomes 4096x2048 with proxy scale 4096/10000. The lower bound
        // of 1 matters for thin images: at 10000x1 the height would otherwise round to 0.
        const double factor = std::min(double(limit) / position.height, double(limit) / position.width);
        limited.width = std::max(1u, unsigned(position.width * factor + 0.5));
        limited.height = std::max(1u, unsigned(position.height * factor + 0.5));
        // The original width is capped before the cast, since a larger unsigned value would not
        // fit the signed denominator.
        proxyScale = { int(limited.width), int(std::min(position.width, unsigned(INT32_MAX))) };
    }
    IVxVideoFrame* frame = nullptr;
    if (allocator->AllocateVideoFrame(pixelFormat, limited, { 1, 1 }, proxyScale, 0, &frame) < 0 && frame) {
        frame->Release();
        frame = nullptr;
    }
    return CVxComPtr<IVxVideoFrame>(frame);
}

} // namespace

void CVxStoryboardFilterManager::ApplyFilters(const std::vector<CVxStoryboardParamSet*>& elements,
    CVxStoryboardInstanceContextCache* cache, double time, float hdrGain, float pixelsPerUnit,
    const SVxStoryboardResourceFolder& resourceFolder, IVxVideoFrame* input, const SVxRectF& sceneBounding,
    const SVxRectF* secondRect, CVxComPtr<IVxVideoFrame>* out)
{
    out->reset();
    // With nothing to run, the caller gets the input frame itself with a new reference, not a
    // copy. Past this point input is dereferenced and must not be null.
    if (elements.empty() || !cache) {
        *out = VxComRetain(input);
        return;
    }
    // The geometry is read once, from the input, and given to every output, which is what keeps it
    // unchanged along the chain.
    SVxImagePosition position = {};
    SVxRational aspect = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    input->GetImagePosition(&position);
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxyScale);
    CVxComPtr<IVxVideoFrame> current = VxComRetain(input);
    // This writes to the caller's own frame, so its earlier bounding is replaced even if every
    // filter turns out to be an identity.
    setSceneBounding(input, sceneBounding);
    // Scene units become pixels by scaling about the rectangle's own centre, which therefore stays
    // where it was. At 100 pixels per unit {-4, 2, 4, -2} becomes {-400, 200, 400, -200}, but a
    // centre at (10, 0) remains at (10, 0).
    const SVxRectF outputRect = scaledAboutCentre(sceneBounding, pixelsPerUnit);
    const SVxRectF inputRect = secondRect ? scaledAboutCentre(*secondRect, pixelsPerUnit) : outputRect;
    for (CVxStoryboardParamSet* element : elements) {
        CVxStoryboardEffectInstanceContext* ctx = nullptr;
        CVxStoryboardBaseFilter* filter = filterFor(element, cache, &ctx);
        // An element without a filter or context is passed over, unlike a failed render, which
        // ends the chain.
        if (!filter)
            continue;
        // Elements of the same name share one filter object, so the folder is set for this element
        // alone and has to be cleared on every way out of the loop body.
        filter->SetResourceFolder(resourceFolder);
        if (filter->CallIsIdentity(ctx, time, pixelsPerUnit, outputRect, inputRect, input)) {
            filter->ClearResourceFolder();
            continue;
        }
        const SStep step { time, hdrGain, pixelsPerUnit, outputRect, inputRect, position, aspect, proxyScale };
        CVxComPtr<IVxVideoFrame> output = renderStep(*filter, ctx, step, current.get(), sceneBounding);
        filter->ClearResourceFolder();
        // current still holds the last good image, or the input when the first filter failed, and
        // that is the result.
        if (!output)
            break;
        current = output;
    }
    *out = current;
}

void CVxStoryboardFilterManager::ApplyFiltersWithGeometry(const std::vector<CVxStoryboardParamSet*>& elements,
    CVxStoryboardInstanceContextCache* cache, double time, float hdrGain, float pixelsPerUnit,
    const SVxStoryboardResourceFolder& resourceFolder, int maxTextureSize, IVxVideoFrame* input,
    CVxComPtr<IVxVideoFrame>* out)
{
    // Emptied up front because the early returns in the loop rely on out already being null.
    out->reset();
    if (elements.empty() || !cache) {
        *out = VxComRetain(input);
        return;
    }
    CVxComPtr<IVxVideoFrame> current = VxComRetain(input);
    for (CVxStoryboardParamSet* element : elements) {
        CVxStoryboardEffectInstanceContext* ctx = nullptr;
        CVxStoryboardBaseFilter* filter = filterFor(element, cache, &ctx);
        if (!filter)
            continue;
        filter->SetResourceFolder(resourceFolder);
        // Read anew for each element, since the filter before it may have changed the size or
        // position of the image.
        const SVxInputGeometry geometry = VxInputGeometryOfFrame(current.get());
        const SVxRectF inputRect = geometry.displayRect;
        SVxImagePosition position = { 0, 0, 0, 0 };
        SVxRational aspect = { 1, 1 };
        SVxRational proxyScale = { 1, 1 };
        // The filter overwrites these defaults with the output it wants. On failure the whole
        // chain yields nothing, whereas a failed render further down keeps the image made so far.
        if (!filter->CallCalcOutputGeometry(
                ctx, time, pixelsPerUnit, geometry, inputRect, &position, &aspect, &proxyScale)) {
            CVxMessageLogger().error() << "Failed to calculate output image position for " << element->GetEffectName();
            filter->ClearResourceFolder();
            return;
        }
        const SVxRectF outputRect = VxImageRectWithAspect(position, aspect, proxyScale);
        if (filter->CallIsIdentity(ctx, time, pixelsPerUnit, outputRect, inputRect, input)) {
            filter->ClearResourceFolder();
            continue;
        }
        const bool samePositionNeeded = filter->RequiresSamePosition();
        // A filter that works pixel on pixel needs its input laid out like its output, so the
        // image is resized first. The result replaces current at once, which leaves no earlier
        // image to fall back on when it is null.
        if (samePositionNeeded && !equalPositions(geometry.imagePosition, position)) {
            current = resized(current.get(), position, maxTextureSize);
            if (!current) {
                filter->ClearResourceFolder();
                return;
            }
        }
        // Leads back from pixels to scene units, so pixelsPerUnit must not be zero: at 100 a
        // rectangle 400 wide becomes 4 wide.
        const float toScene = 1 / pixelsPerUnit;
        // Where equal positions are required the image now covers the output area, so it is
        // labelled with the output's rectangle; otherwise it keeps its own.
        setSceneBounding(current.get(), scaledAboutCentre(samePositionNeeded ? outputRect : inputRect, toScene));
        const SStep step { time, hdrGain, pixelsPerUnit, outputRect, inputRect, position, aspect, proxyScale };
        CVxComPtr<IVxVideoFrame> output
            = renderStep(*filter, ctx, step, current.get(), scaledAboutCentre(outputRect, toScene));
        filter->ClearResourceFolder();
        if (!output)
            break;
        current = output;
    }
    *out = current;
}

// The output takes its pixel format from current, so a chain stays in the format it started with.
// Its bounding is set before the filter is called, so that it can already be read during the
// render. When the render fails, the smart pointer drops the new frame.
CVxComPtr<IVxVideoFrame> CVxStoryboardFilterManager::renderStep(CVxStoryboardBaseFilter& filter,
    CVxStoryboardEffectInstanceContext* ctx, const SStep& step, IVxVideoFrame* current, const SVxRectF& bounding)
{
    const CVxComPtr<IVxVideoFrame> output
        = allocate(allocatorFor(filter).get(), current->GetPixelFormat(), step.position, step.aspect, step.proxyScale);
    if (!output)
        return nullptr;
    setSceneBounding(output.get(), bounding);
    if (!filter.CallRender(
            ctx, step.time, step.hdrGain, step.pixelsPerUnit, step.outputRect, step.inputRect, current, output.get()))
        return nullptr;
    return output;
}

CVxComPtr<IVxVideoFrame> CVxStoryboardFilterManager::resized(
    IVxVideoFrame* current, const SVxImagePosition& position, int maxTextureSize)
{
    // Uses the common allocator, not the one allocatorFor would choose for the filter that
    // follows.
    const CVxComPtr<IVxVideoFrame> frame
        = allocateLimited(m_frameAllocator.get(), maxTextureSize, current->GetPixelFormat(), position);
    IVxVideoEffect* found = nullptr;
    if (m_resourceManager)
        m_resourceManager->GetGpuResizer(&found);
    const CVxComPtr<IVxVideoEffect> resizer(found);
    // Frame and resizer are tested together once both calls are done; the smart pointers release
    // whichever one was obtained.
    if (!frame || !resizer)
        return nullptr;
    IVxEffectSettings* made = nullptr;
    resizer->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> settings(made);
    if (!settings || resizer->Render(&current, 1, frame.get(), settings.get(), nullptr, 0) < 0)
        return nullptr;
    return frame;
}
