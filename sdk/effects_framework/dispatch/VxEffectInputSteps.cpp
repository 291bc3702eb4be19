/*
 * Prepares the inputs of a render in two steps that share the same output form, one counted holder
 * per input. MatchInputGeometry runs first and redraws on the GPU the inputs whose placement
 * differs from the target. NegotiateInputFormats then moves each result to the memory and pixel
 * format the effect takes, which may bring a redrawn frame back to the host. An input that already
 * fits is passed on with an extra reference instead of being copied. Both steps stop at the first
 * failure.
 */
#include "VxEffectInputSteps_p.h"
#include "VxFrameOnGpu_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxFrameGeometry.h"
#include "VxDownloadVideoFrame.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxUploadVideoFrameToGpu.h"

#include <algorithm>

namespace {

// The holder takes over a reference without adding one, so AddRef supplies the count it will later
// release; the caller's own reference is untouched.
void keep(IVxVideoFrame* frame, CVxComPtr<IVxVideoFrame>* out)
{
    out->reset(frame);
    frame->AddRef();
}

// The input on the GPU: itself, or its upload.
VxResult onGpuFrame(IVxVideoFrame* input, IVxVideoEffectResourceManager* manager, CVxComPtr<IVxVideoFrame>* out)
{
    if (VxFrameOnGpu(input)) {
        keep(input, out);
        return VxResultSuccess;
    }
    IVxVideoFrame* uploaded = nullptr;
    const VxResult result = UploadVideoFrameToGpu(input, manager, &uploaded);
    out->reset(uploaded);
    return result;
}

// The result is a GPU frame even when the input and the effect are both on the host; the format
// step downloads it again for a host effect.
VxResult resize(IVxVideoFrame* input, const SVxFrameGeometry& target, IVxVideoEffectResourceManager* manager,
    CVxComPtr<IVxVideoFrame>* out)
{
    CVxComPtr<IVxVideoFrame> source;
    VxResult result = onGpuFrame(input, manager, &source);
    if (result < 0)
        return result;
    CVxComPtr<IVxVideoEffect> resizer;
    result = VxTakeFromManager(manager, &IVxVideoEffectResourceManager::GetGpuResizer, &resizer);
    if (result < 0)
        return result;
    // A half-float source stays half-float so that its range and precision survive the redraw;
    // other sources are drawn into 8-bit RGBA.
    const int format = source->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? VxPixelFormatTextureRGBA16F
                                                                               : VxPixelFormatTextureRGBA8;
    result = VxAllocateGpuFrame(manager, format, target, out);
    if (result < 0) {
        CVxMessageLogger().warning("Failed to allocate GPU video frame!");
        return result;
    }
    IVxVideoFrame* const sources[] = { source.get() };
    return VxRenderInternalEffect(resizer.get(), sources, 1, out->get());
}

// An empty list counts as a failure because the host paths take formats.front() as their
// conversion target.
VxResult supportedFormats(const SVxEffectRecord& effect, std::uint32_t index, std::vector<std::int32_t>* formats)
{
    effect.effect->GetSupportedInputPixelFormats(index, formats);
    if (!formats->empty())
        return VxResultSuccess;
    CVxMessageLogger().error("Failed to query supported pixel formats");
    return VxResultFailure;
}

// A host input in a format the host effect takes: itself, or its conversion by "host_copier".
VxResult hostFrameInFormat(IVxVideoFrame* input, const std::vector<std::int32_t>& formats,
    IVxVideoEffectResourceManager* manager, CVxComPtr<IVxVideoFrame>* out)
{
    // Any listed format will do, but a conversion goes to the first. With a list of YUV420P and
    // RGBA, an RGBA input is kept and an NV12 input becomes YUV420P.
    if (std::find(formats.begin(), formats.end(), input->GetPixelFormat()) != formats.end()) {
        keep(input, out);
        return VxResultSuccess;
    }
    const VxResult result = VxAllocateHostFrame(manager, formats.front(), VxFrameGeometryOf(input), out);
    if (result < 0)
        return result;
    VxCopyYuvColorSpace(input, out->get());
    return VxConvertOnHost(manager, input, out->get());
}

VxResult negotiate(
    IVxVideoFrame* input, std::uint32_t index, const SVxEffectRecord& effect, CVxComPtr<IVxVideoFrame>* out)
{
    const bool gpuEffect = (effect.info.flags & VxVideoEffectGpu) != 0;
    // GPU effects are not asked for their formats: a frame that is already on the GPU goes through
    // whatever its texture format.
    if (gpuEffect)
        return onGpuFrame(input, effect.resourceManager, out);
    std::vector<std::int32_t> formats;
    const VxResult result = supportedFormats(effect, index, &formats);
    if (result < 0)
        return result;
    if (!VxFrameOnGpu(input))
        return hostFrameInFormat(input, formats, effect.resourceManager, out);
    IVxVideoFrame* downloaded = nullptr;
    // A downloaded frame goes directly to the first listed format, so it needs no further host
    // conversion step here.
    const VxResult downloadResult
        = ConvertVideoFrameFormat(input, effect.resourceManager, formats.front(), &downloaded);
    out->reset(downloaded);
    return downloadResult;
}

} // namespace

// The pointers borrow from the holders and are valid only while inputs stays alive and unchanged.
// Null entries are kept, so indexes still agree with the original array.
std::vector<IVxVideoFrame*> VxInputPointers(const VxPreparedInputs& inputs)
{
    std::vector<IVxVideoFrame*> pointers;
    pointers.reserve(inputs.size());
    for (const CVxComPtr<IVxVideoFrame>& input : inputs)
        pointers.push_back(input.get());
    return pointers;
}

VxResult MatchInputGeometry(IVxVideoFrame* const* inputs, std::uint32_t count, const SVxEffectRecord& effect,
    const SVxRational& targetAspect, const SVxRational& targetProxy, const SVxImagePosition& targetPosition,
    int targetRotation, VxPreparedInputs* out)
{
    // Sizing the array up front with null holders keeps each slot at its input's index, and a
    // skipped null input simply stays null.
    out->assign(count, {});
    for (std::uint32_t i = 0; i < count; ++i) {
        IVxVideoFrame* input = inputs[i];
        if (!input)
            continue;
        const SVxFrameGeometry own = VxFrameGeometryOf(input);
        // Starting from the input's own geometry means a property the effect has no flag for
        // cannot cause a redraw. With only VxVideoEffectMatchPosition set, an input of pixel
        // aspect 4/3 passes unchanged to a 1/1 output if position and rotation agree.
        SVxFrameGeometry target = own;
        if (effect.info.flags & VxVideoEffectMatchAspectRatio)
            target.pixelAspectRatio = targetAspect;
        if (effect.info.flags & VxVideoEffectMatchProxyScale)
            target.proxyScale = targetProxy;
        if (effect.info.flags & VxVideoEffectMatchPosition)
            target.position = targetPosition;
        // Rotation depends on no flag: an input at 90 with a target of 0 is redrawn even for an
        // effect with none of the match bits.
        target.displayRotation = targetRotation;
        if (VxSameFrameGeometry(own, target)) {
            keep(input, &(*out)[i]);
            continue;
        }
        const VxResult result = resize(input, target, effect.resourceManager, &(*out)[i]);
        if (result < 0)
            return result;
    }
    return VxResultSuccess;
}

VxResult NegotiateInputFormats(
    IVxVideoFrame* const* inputs, std::uint32_t count, const SVxEffectRecord& effect, VxPreparedInputs* out)
{
    out->assign(count, {});
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!inputs[i])
            continue;
        const VxResult result = negotiate(inputs[i], i, effect, &(*out)[i]);
        if (result < 0)
            return result;
    }
    return VxResultSuccess;
}
