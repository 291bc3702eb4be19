/*
 * Copies one or two host frames into a GPU frame by rendering them with the manager's copier
 * effect. UploadVideoFrameToGpu allocates the target itself, the single and pair variants only
 * build the input array, and all of them end in CopyHostFramesToGpu. There each input is checked
 * against the output's size and rotation and, when its pixel format is not on the copier's list,
 * converted into a temporary host frame. The temporary frames and the optional settings belong to
 * local smart pointers, which keep them alive until the render call has returned.
 */
#include "VxUploadVideoFrameToGpu.h"
#include "VxFrameOnGpu_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxFrameGeometry.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"
#include "VxUploadHostVideoFrame.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t kMaxCopierInputs = 2;

// The format a host input the copier does not take is converted to.
int conversionTarget(int format, const std::vector<std::int32_t>& supported)
{
    // Gray is decided before the list is consulted, so it becomes YUV420P whatever the list holds.
    if (format == VxPixelFormatGRAY8)
        return VxPixelFormatYUV420P;
    if (VxIsYuvPixelFormat(format)) {
        // A YUV input stays YUV where possible: with a list of RGBA, YUV420P, YUYV422 it becomes
        // YUV420P, the first YUV entry, while an RGB input becomes RGBA, the front one.
        const auto yuv = std::find_if(supported.begin(), supported.end(), VxIsYuvPixelFormat);
        if (yuv != supported.end())
            return *yuv;
    }
    // Needs a non-empty list, which CopyHostFramesToGpu checks before any input is prepared.
    return supported.front();
}

// The input as the copier takes it: itself, or a host copy in a format the copier supports.
VxResult prepareInput(IVxVideoFrame* input, IVxVideoFrame* output, const std::vector<std::int32_t>& supported,
    IVxVideoEffectResourceManager* manager, CVxComPtr<IVxVideoFrame>* prepared)
{
    SVxImagePosition inputPosition {};
    SVxImagePosition outputPosition {};
    if (!input || VxFrameOnGpu(input))
        return VxResultInvalidArgument;
    input->GetImagePosition(&inputPosition);
    output->GetImagePosition(&outputPosition);
    if (input->GetDisplayRotation() != output->GetDisplayRotation() || inputPosition.width != outputPosition.width
        || inputPosition.height != outputPosition.height)
        return VxResultInvalidArgument;
    const int format = input->GetPixelFormat();
    if (std::find(supported.begin(), supported.end(), format) != supported.end()) {
        // reset takes over a reference without adding one, so the AddRef below gives the holder
        // its own and leaves the caller's untouched.
        prepared->reset(input);
        input->AddRef();
        return VxResultSuccess;
    }

    const VxResult result
        = VxAllocateHostFrame(manager, conversionTarget(format, supported), VxFrameGeometryOf(input), prepared);
    if (result < 0)
        return result;
    // The conversion is given only the two frames, so the target's colour space is set before it
    // runs. Gray has no YUV matrix to copy and gets fixed values instead.
    if (format == VxPixelFormatGRAY8)
        VxSetYuvColorSpace(prepared->get(), VxYuvMatrixBt709, 1);
    else
        VxCopyYuvColorSpace(input, prepared->get());
    return VxConvertOnHost(manager, input, prepared->get());
}

// The copier's settings carrying the gain of a half-float upload, or null when none is asked.
VxResult gainSettings(
    IVxVideoFrame* first, IVxVideoFrame* output, IVxVideoEffect* copier, CVxComPtr<IVxEffectSettings>* settings)
{
    const CVxVariant property = first->GetProperty(kVxSdrToHdrRgbGainKey);
    const float gain = property.isValid() ? property.toFloat() : 1.0f;
    // Written as a negated comparison so that a NaN gain is turned away too. Success with null
    // settings means no gain: 1.0 or 0.5 ends here, 2.0 on a half-float output goes on.
    if (output->GetPixelFormat() != VxPixelFormatTextureRGBA16F || !(gain > 1.0f))
        return VxResultSuccess;
    IVxEffectSettings* made = nullptr;
    const VxResult result = copier->CreateEffectSettings(&made);
    // Ownership is taken before the result is checked, so an object handed out along with an error
    // is still released.
    settings->reset(made);
    if (result < 0)
        return result;
    made->SetSdrToHdrRgbGain(gain);
    return VxResultSuccess;
}

} // namespace

VxResult UploadVideoFrameToGpu(IVxVideoFrame* host, IVxVideoEffectResourceManager* manager, IVxVideoFrame** out)
{
    if (!host || !manager || !out)
        return VxResultNullPointer;
    *out = nullptr;
    if (VxFrameOnGpu(host))
        return VxResultInvalidArgument;
    const int format = IsHalfFloatUploadRequested(host) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    CVxComPtr<IVxVideoFrame> gpu;
    VxResult result = VxAllocateGpuFrame(manager, format, VxFrameGeometryOf(host), &gpu);
    if (result < 0)
        return result;
    result = CopyHostFramesToGpu(&host, 1, manager, gpu.get());
    if (result < 0)
        return result;
    VxHandOutFrame(gpu, out);
    return VxResultSuccess;
}

VxResult CopyHostFramesToGpu(
    IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoEffectResourceManager* manager, IVxVideoFrame* output)
{
    if (!inputs || !manager || !output)
        return VxResultNullPointer;
    if (count == 0 || count > kMaxCopierInputs || !VxFrameOnGpu(output))
        return VxResultInvalidArgument;
    CVxComPtr<IVxVideoEffect> copier;
    VxResult result = VxTakeFromManager(manager, &IVxVideoEffectResourceManager::GetHostGpuCopier, &copier);
    if (result < 0)
        return result;
    std::vector<std::int32_t> supported;
    // The list of input 0 serves for both inputs, the alpha frame included.
    copier->GetSupportedInputPixelFormats(0, &supported);
    if (supported.empty())
        return VxResultFailure;

    CVxComPtr<IVxVideoFrame> prepared[kMaxCopierInputs];
    IVxVideoFrame* ready[kMaxCopierInputs] = {};
    for (std::uint32_t i = 0; i < count; ++i) {
        result = prepareInput(inputs[i], output, supported, manager, &prepared[i]);
        if (result < 0)
            return result;
        ready[i] = prepared[i].get();
    }
    CVxComPtr<IVxEffectSettings> settings;
    // Only the first input is asked for a gain, so in a pair the colour frame must come first.
    result = gainSettings(inputs[0], output, copier.get(), &settings);
    if (result < 0)
        return result;
    return VxRenderInternalEffect(copier.get(), ready, count, output, settings.get());
}

VxResult CopyHostFrameToGpu(IVxVideoFrame* host, IVxVideoEffectResourceManager* manager, IVxVideoFrame* output)
{
    return CopyHostFramesToGpu(&host, 1, manager, output);
}

VxResult CopyHostFramePairToGpu(
    IVxVideoFrame* color, IVxVideoFrame* alpha, IVxVideoEffectResourceManager* manager, IVxVideoFrame* output)
{
    IVxVideoFrame* const inputs[] = { color, alpha };
    return CopyHostFramesToGpu(inputs, 2, manager, output);
}
