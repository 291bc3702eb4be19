/*
 * Holds the GPU steps that the placement routines share: fetching an effect, making its settings,
 * allocating a target, stretching and composing over a blur. Each helper reports failure by a null
 * pointer, by false or by leaving out untouched, and the callers test for that before going on.
 * Smart pointers hold the intermediate objects, so an early return releases them.
 */
#include "VxPlacementEffects_p.h"

#include "VxGpuResizerFlags.h"

namespace {

constexpr int VxFastBlurStrengthParam = 100;

} // namespace

void VxHandOutFrame(IVxVideoFrame* frame, IVxVideoFrame** out)
{
    // The caller's smart pointer drops its own reference at the end of its scope; this added one
    // keeps the frame alive for the receiver.
    frame->AddRef();
    *out = frame;
}

CVxComPtr<IVxVideoEffect> VxInternalEffect(
    IVxVideoEffectResourceManager* manager, VxResult (IVxVideoEffectResourceManager::*getter)(IVxVideoEffect**))
{
    // The getter is passed as a member pointer, so one routine serves every effect and wraps the
    // returned reference in a smart pointer.
    IVxVideoEffect* effect = nullptr;
    if ((manager->*getter)(&effect) != VxResultSuccess)
        return nullptr;
    return CVxComPtr<IVxVideoEffect>(effect);
}

CVxComPtr<IVxEffectSettings> VxFreshSettings(IVxVideoEffect* effect)
{
    // New settings for each use keep parameters of one render from leaking into the next.
    IVxEffectSettings* settings = nullptr;
    if (effect->CreateEffectSettings(&settings) != VxResultSuccess)
        return nullptr;
    return CVxComPtr<IVxEffectSettings>(settings);
}

CVxComPtr<IVxVideoFrame> VxAllocateTarget(IVxVideoFrameAllocator* allocator, const SVxPlacementTarget& target)
{
    IVxVideoFrame* made = nullptr;
    if (allocator->AllocateVideoFrame(
            target.pixelFormat, target.position, target.pixelAspectRatio, target.proxyScale, 0, &made)
        != VxResultSuccess)
        return nullptr;
    return CVxComPtr<IVxVideoFrame>(made);
}

bool VxStretchInto(
    IVxVideoFrame* frame, IVxVideoFrame* output, std::int32_t resizerFlags, IVxVideoEffectResourceManager* manager)
{
    const CVxComPtr<IVxVideoEffect> resizer = VxInternalEffect(manager, &IVxVideoEffectResourceManager::GetGpuResizer);
    const CVxComPtr<IVxEffectSettings> settings = resizer ? VxFreshSettings(resizer.get()) : nullptr;
    if (!settings)
        return false;
    settings->SetFloatParam(VxGpuResizerFillOffsetParam, 0.0);
    // The amount of 1 asks for a complete fill and goes with VxGpuResizerFillByAmount, which the
    // placement routines put in resizerFlags.
    settings->SetFloatParam(VxGpuResizerFillAmountParam, 1.0);
    return resizer->Render(&frame, 1, output, settings.get(), nullptr, resizerFlags) == VxResultSuccess;
}

void VxComposeOverBlur(IVxVideoFrame* frame, IVxVideoFrame* foreground, const SVxPlacementTarget& target,
    std::int32_t resizerFlags, float strength, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, IVxVideoFrame** out)
{
    const CVxComPtr<IVxVideoEffect> blur = VxInternalEffect(manager, &IVxVideoEffectResourceManager::GetFastBlur);
    const CVxComPtr<IVxVideoEffect> compositor
        = VxInternalEffect(manager, &IVxVideoEffectResourceManager::GetGpuCompositor);
    if (!blur || !compositor)
        return;
    const CVxComPtr<IVxEffectSettings> blurSettings = VxFreshSettings(blur.get());
    const CVxComPtr<IVxVideoFrame> stretched = VxAllocateTarget(allocator, target);
    const CVxComPtr<IVxVideoFrame> blurred = VxAllocateTarget(allocator, target);
    // The stretch stands last because it needs the targets tested before it.
    if (!blurSettings || !stretched || !blurred || !VxStretchInto(frame, stretched.get(), resizerFlags, manager))
        return;
    blurSettings->SetFloatParam(VxFastBlurStrengthParam, strength);
    IVxVideoFrame* toBlur = stretched.get();
    if (blur->Render(&toBlur, 1, blurred.get(), blurSettings.get(), nullptr, 1) != VxResultSuccess)
        return;
    // Layers go from back to front. The stretched frame has already been read by the blur, so it
    // is reused as the output and no third target is needed.
    IVxVideoFrame* layers[] = { blurred.get(), foreground };
    if (compositor->Render(layers, 2, stretched.get(), nullptr, nullptr, 1) != VxResultSuccess)
        return;
    // out is written just on full success, so callers set it to null beforehand.
    VxHandOutFrame(stretched.get(), out);
}
