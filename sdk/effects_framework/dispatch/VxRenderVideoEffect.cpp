/*
 * Runs one video effect from raw inputs to a finished frame. Both entry points first collect the
 * effect's info and resource manager, then try its pass-through, and otherwise prepare the inputs
 * and render. RenderVideoEffect works out the output geometry and allocates the frame, while
 * RenderVideoEffectToFrame takes the geometry from the frame it is given. The geometry has to be
 * settled before the inputs are prepared, and the inputs before the output is allocated, since the
 * effect names its output format for the prepared inputs.
 */
#include "VxRenderVideoEffect.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxFrameGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxEffectInputSteps_p.h"
#include "VxRectF.h"

#include <cmath>
#include <cstring>

namespace {

// Derived outputs never exceed this area.
constexpr std::int64_t kMaxOutputWidth = 3840;
constexpr std::int64_t kMaxOutputHeight = 2160;
// The device type whose GPU frames come from the alternative allocator, for the effects that hand
// textures to foreign code.
constexpr std::int32_t kAltGpuDeviceType = 1;

// Has no display rotation, because neither the defaults nor the effect supply one;
// RenderVideoEffect adds the first input's.
struct SOutputGeometry {
    SVxImagePosition position {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
};

// The effect's record with its resource manager held for the render.
VxResult recordOf(IVxVideoEffect* effect, SVxEffectRecord* record, CVxComPtr<IVxVideoEffectResourceManager>* manager)
{
    record->effect = effect;
    VxResult result = effect->GetEffectInfo(&record->info);
    if (result < 0)
        return result;
    IVxVideoEffectResourceManager* made = nullptr;
    result = effect->GetResourceManager(&made);
    // Held before the checks, so a manager returned along with a failure is released too.
    manager->reset(made);
    if (result < 0 || !made) {
        CVxMessageLogger().error("Couldn't find resource manager for effect: %s", record->info.name.constData());
        return VxResultInvalidArgument;
    }
    // Only borrowed: the record is usable as long as the holder passed in beside it lives.
    record->resourceManager = made;
    return VxResultSuccess;
}

// The input the effect names as its pass-through, or null when it answers none or names no input.
IVxVideoFrame* passThroughInput(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
{
    std::uint32_t passIndex = 0;
    // An index at or beyond count means that no input was named. The entry it names may itself be
    // null, which callers treat like no pass-through.
    if (!effect->IsPassThrough(inputs, count, settings, context, renderFlags, &passIndex) || passIndex >= count)
        return nullptr;
    return inputs[passIndex];
}

SOutputGeometry unionOfInputs(IVxVideoFrame* const* inputs, std::uint32_t count, const SVxDefaultGeometry& fallback)
{
    // A 1 x 1 image centred on the origin is the answer when no input has an image.
    SOutputGeometry output { { 1, 1, 0, 0 }, fallback.pixelAspectRatio, fallback.proxyScale };
    SVxRectF covered {};
    bool any = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const SVxInputGeometry geometry = VxInputGeometryOfFrame(inputs[i]);
        // An input of zero width has no image and must not stretch the union.
        if (geometry.imagePosition.width == 0)
            continue;
        // The first rectangle is taken as it is. The initial one is all zeros, and uniting with it
        // could pull in the origin, turning a span of 100 to 200 into 0 to 200.
        if (any)
            VxUniteRectF(covered, geometry.displayRect, covered);
        else
            covered = geometry.displayRect;
        any = true;
    }
    if (any)
        output.position = VxImagePositionFromRectF(covered, fallback.pixelAspectRatio, fallback.proxyScale);
    return output;
}

std::int64_t roundedSize(float extent)
{
    // Drops the sign, so the vertical extent counts the same whichever way the axis runs, and
    // rounds to the nearest whole number: 1079.6 gives 1080.
    return std::llround(std::fabs(extent));
}

// Reduces an output larger than the default's area (at most 3840 x 2160) through its proxy scale.
void limitResolution(const SVxDefaultGeometry& fallback, SOutputGeometry* output)
{
    const SVxImagePosition defaultPosition { std::uint32_t(fallback.width), std::uint32_t(fallback.height), 0, 0 };
    const SVxRectF limitRect = VxImageRectWithAspect(defaultPosition, fallback.pixelAspectRatio, fallback.proxyScale);
    std::int64_t limitWidth = roundedSize(limitRect.right - limitRect.left);
    std::int64_t limitHeight = roundedSize(limitRect.top - limitRect.bottom);
    // A default above the cap is replaced by the cap's two sides, not scaled: 7680 x 4320 becomes
    // 3840 x 2160, while 1920 x 1080 stays the limit as it is.
    if (limitWidth * limitHeight > kMaxOutputWidth * kMaxOutputHeight) {
        limitWidth = kMaxOutputWidth;
        limitHeight = kMaxOutputHeight;
    }
    const SVxRectF rect = VxImageRectWithAspect(output->position, output->pixelAspectRatio, output->proxyScale);
    const std::int64_t width = roundedSize(rect.right - rect.left);
    const std::int64_t height = roundedSize(rect.top - rect.bottom);
    // Areas are compared, not sides. Against 1920 x 1080, which is 2073600, an output of 1000 x
    // 2000 passes with 2000000 although it is taller than the limit.
    if (width * height <= limitWidth * limitHeight)
        return;
    // The side that overshoots more decides.
    SVxRational proxy = width * limitHeight >= height * limitWidth ? SVxRational { int(limitWidth), int(width) }
                                                                   : SVxRational { int(limitHeight), int(height) };
    // For 3840 x 2160 against 1920 x 1080 both cross products are 4147200, the tie goes to the
    // width, and 1920/3840 reduces to 1/2. The scale comes out below 1, since an area over the
    // limit means at least one side is over its own.
    VxReduceRational(&proxy);
    // The conversion still needs the old proxy scale, so the new one is stored only afterwards. It
    // replaces the old scale and is not multiplied into it.
    output->position = VxConvertImagePosition(
        output->position, output->pixelAspectRatio, output->proxyScale, output->pixelAspectRatio, proxy);
    output->proxyScale = proxy;
}

VxResult outputGeometry(const SVxEffectRecord& record, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry& fallback, std::uint32_t dispatchFlags, SOutputGeometry* output)
{
    // The default geometry, centred on the origin, is used when deriving was not asked for, and
    // also when VxDispatchKeepDefaultGeometry is set beside it.
    if (!(dispatchFlags & VxDispatchDeriveGeometry) || (dispatchFlags & VxDispatchKeepDefaultGeometry)) {
        *output = { { std::uint32_t(fallback.width), std::uint32_t(fallback.height), 0, 0 }, fallback.pixelAspectRatio,
            fallback.proxyScale };
        return VxResultSuccess;
    }
    if (dispatchFlags & VxDispatchUnionOfInputs) {
        *output = unionOfInputs(inputs, count, fallback);
    } else {
        const VxResult result = record.effect->GetOutputGeometry(inputs, count, settings, context, renderFlags,
            &fallback, &output->position, &output->pixelAspectRatio, &output->proxyScale);
        if (result < 0)
            return result;
    }
    // Only effects with neither of these flags are limited; with either one set, the derived
    // geometry stands whatever its size.
    if (!(record.info.flags & (VxVideoEffectMatchPosition | VxVideoEffectMatchProxyScale)))
        limitResolution(fallback, output);
    return VxResultSuccess;
}

// The inputs brought to the output's geometry, then to what the effect takes, and the pixel format
// the effect answers for them.
struct SReadyInputs {
    // Owns the references behind the raw pointers in frames, so the two have to live equally long.
    VxPreparedInputs held;
    std::vector<IVxVideoFrame*> frames;
    std::int32_t outputFormat = -1;
};

VxResult prepareInputs(const SVxEffectRecord& record, IVxVideoFrame* const* inputs, std::uint32_t count,
    const SVxFrameGeometry& output, IVxEffectSettings* settings, std::int32_t renderFlags, SReadyInputs* ready)
{
    VxResult result = VxResultSuccess;
    {
        // The resized inputs go back to the pool before the output is allocated.
        VxPreparedInputs adjusted;
        // Geometry comes before formats because a redraw leaves its result on the GPU. In the
        // opposite order a host effect could be handed a GPU frame.
        result = MatchInputGeometry(inputs, count, record, output.pixelAspectRatio, output.proxyScale, output.position,
            output.displayRotation, &adjusted);
        if (result < 0)
            return result;
        // The temporary pointer array lasts until the end of this statement, which covers the
        // whole call.
        result = NegotiateInputFormats(VxInputPointers(adjusted).data(), count, record, &ready->held);
        if (result < 0)
            return result;
    }
    ready->frames = VxInputPointers(ready->held);
    // Asked with the converted inputs rather than the originals, so the answer fits what Render
    // will receive; -1 means the effect has no format for them.
    ready->outputFormat = record.effect->GetOutputPixelFormat(ready->frames.data(), count, settings, renderFlags);
    if (ready->outputFormat != -1)
        return VxResultSuccess;
    CVxMessageLogger().error("Invalid output pixel format!");
    return VxResultFailure;
}

bool usesAltGpuAllocator(const SVxEffectRecord& record)
{
    const CQelContext* current = CQelContext::GetCurrent();
    const char* name = record.info.name.constData();
    // Both conditions are needed: a current context of that device type and one of the two
    // internal names. Without a current context the ordinary GPU allocator is chosen.
    return current && current->GetDeviceType() == kAltGpuDeviceType
        && (std::strcmp(name, "custom gpu") == 0 || std::strcmp(name, "plugin video fx") == 0);
}

VxResult outputAllocator(const SVxEffectRecord& record, CVxComPtr<IVxVideoFrameAllocator>* allocator)
{
    IVxVideoEffectResourceManager* manager = record.resourceManager;
    if (!(record.info.flags & VxVideoEffectGpu)) {
        const VxResult result
            = VxTakeFromManager(manager, &IVxVideoEffectResourceManager::GetHostFrameAllocator, allocator);
        // A getter may succeed without an allocator; that has to become a failure here, as the
        // caller dereferences the allocator next.
        return result >= 0 && !*allocator ? VxResultFailure : result;
    }
    const VxResult result = VxTakeFromManager(manager,
        usesAltGpuAllocator(record) ? &IVxVideoEffectResourceManager::GetAltGpuFrameAllocator
                                    : &IVxVideoEffectResourceManager::GetGpuFrameAllocator,
        allocator);
    return result >= 0 && !*allocator ? VxResultNoGpuContext : result;
}

VxResult render(const SVxEffectRecord& record, const std::vector<IVxVideoFrame*>& inputs, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
{
    const VxResult result
        = record.effect->Render(inputs.data(), std::uint32_t(inputs.size()), output, settings, context, renderFlags);
    if (result < 0)
        CVxMessageLogger().warning("Failed to render effect!");
    return result;
}

} // namespace

VxResult RenderVideoEffect(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, std::uint32_t dispatchFlags, IVxVideoFrame** out)
{
    // A null input array is accepted only with a count of 0, for effects that generate their
    // picture.
    if (!effect || !defaultGeometry || !out || (!inputs && count > 0))
        return VxResultNullPointer;
    *out = nullptr;
    if (count > kVxMaxEffectInputs)
        return VxResultInvalidArgument;
    // Added before the first call that takes render flags, so the pass-through, geometry, format
    // and render calls all see the same value.
    if (dispatchFlags & VxDispatchDeriveGeometry)
        renderFlags |= kVxRenderFlagDerivedGeometry;
    SVxEffectRecord record;
    CVxComPtr<IVxVideoEffectResourceManager> manager;
    VxResult result = recordOf(effect, &record, &manager);
    if (result < 0)
        return result;
    // The input itself is the result, with a reference for the caller. Its geometry and pixel
    // format are not compared with the defaults, so the caller may get a frame of another size.
    if (IVxVideoFrame* passed = passThroughInput(effect, inputs, count, settings, context, renderFlags)) {
        *out = passed;
        passed->AddRef();
        return VxResultSuccess;
    }

    SOutputGeometry geometry;
    result = outputGeometry(
        record, inputs, count, settings, context, renderFlags, *defaultGeometry, dispatchFlags, &geometry);
    if (result < 0)
        return result;
    // The first input's rotation becomes the output's, and inputs rotated differently are redrawn
    // to it; without a first input it is 0.
    const SVxFrameGeometry target { geometry.position, geometry.pixelAspectRatio, geometry.proxyScale,
        count > 0 && inputs[0] ? inputs[0]->GetDisplayRotation() : 0 };
    SReadyInputs ready;
    result = prepareInputs(record, inputs, count, target, settings, renderFlags, &ready);
    if (result < 0)
        return result;
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    result = outputAllocator(record, &allocator);
    if (result < 0)
        return result;
    CVxComPtr<IVxVideoFrame> output;
    // The allocation has to wait for prepareInputs, which supplies the pixel format and by then
    // has released its intermediate resized frames.
    result = VxAllocateFrame(allocator.get(), ready.outputFormat, target, &output);
    if (result < 0)
        return result;
    result = render(record, ready.frames, output.get(), settings, context, renderFlags);
    if (result < 0)
        return result;
    VxHandOutFrame(output, out);
    return VxResultSuccess;
}

VxResult RenderVideoEffectToFrame(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, IVxVideoFrame* output)
{
    if (!effect || !defaultGeometry || !output || (!inputs && count > 0))
        return VxResultNullPointer;
    if (count > kVxMaxEffectInputs)
        return VxResultInvalidArgument;
    SVxEffectRecord record;
    CVxComPtr<IVxVideoEffectResourceManager> manager;
    VxResult result = recordOf(effect, &record, &manager);
    if (result < 0)
        return result;
    const SVxFrameGeometry target = VxFrameGeometryOf(output);
    IVxVideoFrame* passed = passThroughInput(effect, inputs, count, settings, context, renderFlags);
    // Here a pass-through has to fill an existing frame, so it counts only if the geometry agrees
    // completely, centre included; otherwise the effect renders.
    if (passed && VxSameFrameGeometry(VxFrameGeometryOf(passed), target)) {
        const bool gpuInput = passed->GetMemoryLocation() == VxMemoryLocationGpu;
        const bool gpuOutput = output->GetMemoryLocation() == VxMemoryLocationGpu;
        if (gpuInput && gpuOutput) {
            CopyGpuVideoFrame(passed, output, record.resourceManager);
            return VxResultSuccess;
        }
        // The GPU copy leaves host frames alone, so a host pass-through is converted on the host;
        // across memories the effect renders.
        if (!gpuInput && !gpuOutput)
            return VxConvertOnHost(record.resourceManager, passed, output);
    }

    SReadyInputs ready;
    // The output keeps its own pixel format: the one the effect answers is not applied to it,
    // though an answer of -1 still ends the call with a failure.
    result = prepareInputs(record, inputs, count, target, settings, renderFlags, &ready);
    if (result < 0)
        return result;
    return render(record, ready.frames, output, settings, context, renderFlags);
}
