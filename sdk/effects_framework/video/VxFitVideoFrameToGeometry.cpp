/*
 * Brings a frame to the target geometry with the manager's effects. A source that needs no change
 * is returned with an added reference; otherwise a new output frame is allocated and drawn, either
 * by one resizer pass or by fitOverBlur, which stacks the picture on a blurred copy. Effects,
 * settings and intermediate frames sit in smart pointers, so each early return releases them, and
 * *out receives the frame only once the drawing has succeeded.
 */
#include "VxFrameFitting.h"

#include "CVxLightUnknown.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "VxGpuResizerFlags.h"
#include "VxPixelFormat.h"

#include <cmath>

namespace {

// The id of the blur's parameter, not an amount; the amount passed under it is kBackgroundBlur.
constexpr std::int32_t kFastBlurRadius = 100;
constexpr double kBackgroundBlur = 64.0;
constexpr std::int32_t kResizeFlags = VxGpuResizerFitMode | VxGpuResizerFillByAmount;
// Mipmaps of a much larger input keep its downscale from aliasing.
constexpr std::int32_t kResizeWithMipmapsFlags = kResizeFlags | VxGpuResizerBuildMipmaps;
// The fitted picture lies over a 20 % black margin on the blurred copy.
constexpr float kBlurMargin[4] = { 0.0f, 0.0f, 0.0f, 0.2f };

bool isHalfFloat(IVxVideoFrame* frame)
{
    return frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F;
}

// The new frame has the target's size and ratios and display rotation 0, which is just what
// VxFrameNeedsFit accepts as already fitted. On failure *out is left as it was; on success it
// takes over the new reference.
VxResult allocate(IVxVideoFrameAllocator* allocator, std::int32_t pixelFormat, const SVxTargetGeometry& target,
    CVxComPtr<IVxVideoFrame>* out)
{
    IVxVideoFrame* frame = nullptr;
    const VxResult result = allocator->AllocateVideoFrame(
        pixelFormat, { target.width, target.height, 0, 0 }, target.pixelAspectRatio, target.proxyScale, 0, &frame);
    if (result < 0)
        return result;
    out->reset(frame);
    return VxResultSuccess;
}

VxResult renderOne(IVxVideoEffect* effect, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
    std::int32_t flags)
{
    IVxVideoFrame* const inputs[] = { input };
    return effect->Render(inputs, 1, output, settings, nullptr, flags);
}

// Each object goes into its smart pointer as soon as it exists, so the effect is still released by
// the caller if creating its settings fails.
template <typename Getter>
VxResult effectWithSettings(Getter getter, CVxComPtr<IVxVideoEffect>* effect, CVxComPtr<IVxEffectSettings>* settings)
{
    IVxVideoEffect* madeEffect = nullptr;
    const VxResult got = getter(&madeEffect);
    if (got < 0)
        return got;
    effect->reset(madeEffect);
    IVxEffectSettings* madeSettings = nullptr;
    const VxResult made = madeEffect->CreateEffectSettings(&madeSettings);
    if (made < 0)
        return made;
    settings->reset(madeSettings);
    return VxResultSuccess;
}

// The picture over a blurred, filled and cropped copy of itself, in output.
VxResult fitOverBlur(IVxVideoFrame* source, IVxVideoFrame* output, IVxVideoEffect* resizer,
    IVxEffectSettings* resizerSettings, std::int32_t resizeFlags, const SVxTargetGeometry& target,
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator, float gain)
{
    // Both resizer passes share one settings object, so their order matters: this first one uses
    // the fill, opacity and mirror set by FitVideoFrameToGeometry, before the fill is overwritten
    // below.
    CVxComPtr<IVxVideoFrame> fitted;
    VxResult result = allocate(allocator, output->GetPixelFormat(), target, &fitted);
    if (result < 0)
        return result;
    resizerSettings->SetColorParam(VxGpuResizerBackgroundParam, kBlurMargin);
    resizerSettings->SetSdrToHdrRgbGain(gain);
    if ((result = renderOne(resizer, source, fitted.get(), resizerSettings, resizeFlags)) < 0)
        return result;
    // Offset 0 and amount 1 make the second picture fill the whole target. Opacity, mirror and the
    // margin background carry over from the first pass, while the gain goes back to 1 and so
    // applies to the fitted picture alone.
    resizerSettings->SetFloatParam(VxGpuResizerFillOffsetParam, 0.0);
    resizerSettings->SetFloatParam(VxGpuResizerFillAmountParam, 1.0);
    resizerSettings->SetSdrToHdrRgbGain(1.0f);
    // output serves as scratch space here: it holds the filled picture until the blur has read it,
    // and the compositor then writes the final picture into it.
    if ((result = renderOne(resizer, source, output, resizerSettings, resizeFlags)) < 0)
        return result;

    CVxComPtr<IVxVideoFrame> blurred;
    // The blur's format follows the source, not the output. An RGBA8 source with target.halfFloat
    // 1 gets an RGBA8 blur under an RGBA16F output.
    const std::int32_t blurFormat = isHalfFloat(source) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    if ((result = allocate(allocator, blurFormat, target, &blurred)) < 0)
        return result;
    CVxComPtr<IVxVideoEffect> blur;
    CVxComPtr<IVxEffectSettings> blurSettings;
    result = effectWithSettings(
        [manager](IVxVideoEffect** made) { return manager->GetFastBlur(made); }, &blur, &blurSettings);
    if (result < 0)
        return result;
    blurSettings->SetFloatParam(kFastBlurRadius, kBackgroundBlur);
    if ((result = renderOne(blur.get(), output, blurred.get(), blurSettings.get(), 0)) < 0)
        return result;

    IVxVideoEffect* madeCompositor = nullptr;
    if ((result = manager->GetGpuCompositor(&madeCompositor)) < 0)
        return result;
    const CVxComPtr<IVxVideoEffect> compositor(madeCompositor);
    // The blurred copy comes first and the fitted picture second, which puts the picture on top.
    IVxVideoFrame* const layers[] = { blurred.get(), fitted.get() };
    return compositor->Render(layers, 2, output, nullptr, nullptr, 0);
}

} // namespace

VxResult FitVideoFrameToGeometry(IVxVideoFrame* source, const SVxTargetGeometry& target,
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator, bool force, const SVxFitOptions& options,
    IVxVideoFrame** out, bool highQuality)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!source || !manager || !allocator)
        return VxResultNullPointer;
    bool nearlyEqual = false;
    // The tolerance treats an opacity of 0.9995 as opaque, while 0.99 forces a drawing even if the
    // geometry already matches.
    const bool drawn = std::fabs(options.opacity - 1.0f) > 0.001f || options.mirror;
    // VxFrameNeedsFit stands first so that it runs even when force is set; the fill choice below
    // needs its nearlyEqual.
    if (!VxFrameNeedsFit(source, target, options.disableAmbiguousCrop, &nearlyEqual) && !force && !drawn) {
        source->AddRef();
        *out = source;
        return VxResultSuccess;
    }
    // Nearly equal shapes fill the frame and crop the small difference; others fit inside it.
    float fillOffset = 0.0f;
    float fillAmount = nearlyEqual ? 1.0f : 0.0f;
    // An explicit fill replaces both values, but nearlyEqual keeps its say in the choice of
    // background further down.
    if (options.hasExplicitFill) {
        fillOffset = options.fillOffset;
        fillAmount = options.fillAmount;
    }

    CVxComPtr<IVxVideoEffect> resizer;
    CVxComPtr<IVxEffectSettings> settings;
    VxResult result = effectWithSettings(
        [manager](IVxVideoEffect** made) { return manager->GetGpuResizer(made); }, &resizer, &settings);
    if (result < 0)
        return result;
    settings->SetFloatParam(VxGpuResizerFillOffsetParam, fillOffset);
    settings->SetFloatParam(VxGpuResizerFillAmountParam, fillAmount);
    settings->SetFloatParam(VxGpuResizerOpacityParam, options.opacity);
    settings->SetBooleanParam(VxGpuResizerMirrorParam, options.mirror);

    // Half float on either side is enough to make the output half float.
    const std::int32_t pixelFormat
        = isHalfFloat(source) || target.halfFloat == 1 ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    CVxComPtr<IVxVideoFrame> output;
    if ((result = allocate(allocator, pixelFormat, target, &output)) < 0)
        return result;
    SVxImagePosition position {};
    source->GetImagePosition(&position);
    // True from three times the target's pixel count. A 1920x1080 source has 2073600 pixels:
    // enough for 960x540 (3 * 518400 = 1555200), not for 1280x720 (3 * 921600 = 2764800). The
    // casts make the products 64-bit, so large sizes do not overflow.
    const bool muchLarger
        = std::uint64_t(position.width) * position.height >= 3 * std::uint64_t(target.width) * target.height;
    const std::int32_t resizeFlags = muchLarger && highQuality ? kResizeWithMipmapsFlags : kResizeFlags;

    // Nearly equal shapes take the plain path even in blur mode, since they leave little or no
    // margin for a blur to show in.
    if (options.backgroundMode != 1 || nearlyEqual) {
        settings->SetColorParam(VxGpuResizerBackgroundParam, options.backgroundColor);
        settings->SetSdrToHdrRgbGain(options.sdrToHdrRgbGain);
        result = renderOne(resizer.get(), source, output.get(), settings.get(), resizeFlags);
    } else {
        result = fitOverBlur(source, output.get(), resizer.get(), settings.get(), resizeFlags, target, manager,
            allocator, options.sdrToHdrRgbGain);
    }
    if (result < 0)
        return result;
    *out = output.get();
    (*out)->AddRef();
    return VxResultSuccess;
}
