/*
 * Limits an effect's result to a region by drawing a mask frame and blending input, processed
 * frame and mask into a new one. The mask comes from a storyboard description or, failing that,
 * from a list of shapes. When there is no region to apply, or the frames differ in geometry, the
 * processed frame comes back untouched. A null result means that a step failed, and the caller
 * then keeps the unmasked frame.
 */
#include "CVxStreamingModelFilterNode_p.h"

#include "CVxAppFxInstance.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxStreamingVideoGraph.h"
#include "IVxVideoFrameAllocator.h"
#include "IVxVideoGraphProcessor.h"
#include "SVxFrameGeometry.h"
#include "VxGraphEffectCalls_p.h"

#include <limits>

namespace {

constexpr std::int32_t kStoryboardNoBackgroundParam = 300;
constexpr std::int32_t kStoryboardDescriptionParam = 110;
constexpr std::int32_t kStoryboardResourceFolderParam = 120;
constexpr std::int32_t kShapeMaskRegionsParam = 200;
constexpr std::int32_t kShapeMaskFeatherParam = 100;
constexpr std::int32_t kShapeMaskCoordinatesParam = 500;
constexpr std::int32_t kTimelineCoordinates = 1;
constexpr std::int32_t kBlendIgnoreBackgroundParam = 100;
constexpr std::int32_t kBlendInverseParam = 200;

// Compares geometry exactly and leaves pixel format aside. An effect that turns a 1920x1080 input
// into a 1280x720 frame fails the test, and its result is not masked.
bool sameShape(IVxVideoFrame* a, IVxVideoFrame* b)
{
    const SVxFrameGeometry first = VxFrameGeometryOf(a);
    const SVxFrameGeometry second = VxFrameGeometryOf(b);
    const SVxImagePosition& p = first.position;
    const SVxImagePosition& q = second.position;
    return p.width == q.width && p.height == q.height && p.centerX == q.centerX && p.centerY == q.centerY
        && VxRationalEquals(first.pixelAspectRatio, second.pixelAspectRatio)
        && VxRationalEquals(first.proxyScale, second.proxyScale);
}

// The cast yields null for a null pointer as well as for another type, so both count as no
// regions, just like an empty list.
bool holdsRegions(CVxRefCountedObjBase* regions)
{
    const auto* info = dynamic_cast<const CVxMaskGeneratorRegionInfo*>(regions);
    return info && !info->isEmpty();
}

} // namespace

CVxComPtr<IVxVideoFrame> CVxStreamingModelFilterNode::ApplyEffectMask(IVxVideoFrame* input,
    const CVxComPtr<IVxVideoFrame>& processed, IVxVideoEffect* effect, CVxAppFxInstance* instance,
    IVxEffectSettings* settings)
{
    CVxRefCountedObjBase* regions = nullptr;
    settings->GetRegionInfo(&regions);
    // Held until the method returns, because DrawMask receives the raw pointer.
    const CVxRefPtr<CVxRefCountedObjBase> heldRegions(regions);
    const bool storyboard = !settings->GetRegionStoryboardDescription().isEmpty();
    if (!sameShape(input, processed.get()) || (!holdsRegions(regions) && !storyboard))
        return processed;
    const CVxComPtr<IVxVideoFrameAllocator> allocator = VxEffectGpuAllocator(effect);
    const SVxFrameGeometry shape = VxFrameGeometryOf(processed.get());
    // The mask has the processed frame's size but a centre of zero: a 400x300 frame centred at
    // (50, 20) gets a 400x300 mask centred at (0, 0). The output further down takes the full
    // shape, centre included.
    const SVxImagePosition centred { shape.position.width, shape.position.height, 0, 0 };
    const CVxComPtr<IVxVideoFrame> mask = VxNewGpuFrame(
        allocator.get(), VxGpuFormatLike(processed.get()), centred, shape.pixelAspectRatio, shape.proxyScale);
    if (!mask || !DrawMask(input, mask.get(), settings, instance, regions))
        return nullptr;
    const CVxComPtr<IVxVideoEffect> blend = Graph()->Processor()->getOrCreateEffectOf(instance, "blend with mask");
    const CVxComPtr<IVxEffectSettings> blendSettings = VxNewEffectSettings(blend.get());
    CVxComPtr<IVxVideoFrame> output;
    if (!blendSettings || VxAllocateFrame(allocator.get(), processed->GetPixelFormat(), shape, &output) < 0)
        return nullptr;
    blendSettings->SetBooleanParam(kBlendIgnoreBackgroundParam, settings->GetIgnoreBackground());
    // Inversion is left to the blend. DrawMask does not read this setting and draws the same mask
    // either way.
    blendSettings->SetBooleanParam(kBlendInverseParam, settings->GetInverseRegion());
    // The order carries meaning: input first, processed second, mask last. Swapping the first two
    // would show the effect outside the region instead of inside it.
    IVxVideoFrame* layers[3] = { input, processed.get(), mask.get() };
    if (blend->Render(layers, 3, output.get(), blendSettings.get(), nullptr, 0) < 0)
        return nullptr;
    return output;
}

// The mask from the filter's storyboard description when it has one, else from its regions.
bool CVxStreamingModelFilterNode::DrawMask(IVxVideoFrame* input, IVxVideoFrame* mask, IVxEffectSettings* settings,
    CVxAppFxInstance* instance, CVxRefCountedObjBase* regions)
{
    IVxVideoGraphProcessor* processor = Graph()->Processor();
    const CVxString description = settings->GetRegionStoryboardDescription();
    // A description wins even when regions are present too. ApplyEffectMask calls this only with
    // one or the other, so an empty description means that the regions hold something.
    if (description.isEmpty()) {
        const CVxComPtr<IVxVideoEffect> shapeMask = processor->getOrCreateEffectOf(instance, "shape mask");
        const CVxComPtr<IVxEffectSettings> maskSettings = VxNewEffectSettings(shapeMask.get());
        if (!maskSettings)
            return false;
        maskSettings->SetObjectParam(kShapeMaskRegionsParam, regions);
        maskSettings->SetFloatParam(kShapeMaskFeatherParam, settings->GetRegionFeatherWidth());
        // Every coordinate system value other than 1 is treated as NDC.
        maskSettings->SetStringParam(kShapeMaskCoordinatesParam,
            settings->GetRegionCoordinateSystem() == kTimelineCoordinates ? CVxString("timeline") : CVxString("NDC"));
        return shapeMask->Render(&input, 1, mask, maskSettings.get(), nullptr, 0) >= 0;
    }
    const CVxComPtr<IVxVideoEffect> storyboard = processor->getOrCreateEffectOf(instance, "storyboard");
    const CVxComPtr<IVxEffectSettings> maskSettings = VxNewEffectSettings(storyboard.get());
    if (!maskSettings)
        return false;
    std::int64_t current = 0;
    settings->GetTimes(&current, nullptr, nullptr);
    // Only the current time is taken from the filter. The storyboard's start is 0 whatever the
    // filter's window is: at time 5000 in a window starting at 2000 it receives 5000, not 3000.
    maskSettings->SetTimes(current, 0, std::numeric_limits<std::int64_t>::min());
    maskSettings->SetBooleanParam(kStoryboardNoBackgroundParam, true);
    maskSettings->SetStringParam(kStoryboardDescriptionParam, description);
    maskSettings->SetStringParam(kStoryboardResourceFolderParam, settings->GetRegionStoryboardResourceDir());
    CVxComPtr<IVxEffectContext> context;
    // Without an instance the context stays null and the storyboard is still asked to draw.
    if (instance)
        instance->getStoryboardEffectContext(storyboard.get(), &context, true);
    return storyboard->Render(&input, 1, mask, maskSettings.get(), context.get(), 0) >= 0;
}
