/*
 * Draws one captured GPU frame through the manager's transform effect into a newly allocated
 * frame. The caller's plain transform is first written into a fresh settings object, then the
 * target is allocated and rendered. The result is handed out after the render has succeeded, so
 * each earlier exit leaves out null.
 */
#include "VxTransformCaptureFrame.h"

#include "CVxLightUnknown.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxImagePosition.h"
#include "VxGpuTransform2DParams.h"

namespace {

// Parameters not written here, such as the clip region and the texture transform, stay as
// CreateEffectSettings made them. The translation counts as pixels as long as
// VxTransform2DNormalizedParam is off.
void setTransformParams(IVxEffectSettings* settings, const SVxCaptureFrameTransform& transform)
{
    const float clear[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    settings->SetColorParam(VxTransform2DBackgroundParam, clear);
    // A mirror is a negative scale about the centre.
    settings->SetFloatParam(VxTransform2DScaleXParam, transform.flipHorizontal ? -transform.scaleX : transform.scaleX);
    // The flip negates whatever scale is given, so 1.5 becomes -1.5 and an already negative scale
    // turns positive. Scaling comes before rotation, so the mirror follows the picture's own axes.
    settings->SetFloatParam(VxTransform2DScaleYParam, transform.flipVertical ? -transform.scaleY : transform.scaleY);
    settings->SetFloatParam(VxTransform2DRotationParam, transform.rotation);
    // With the anchor at 0, BuildModelMatrix gives the same matrix whichever way
    // VxTransform2DRefImageCenterParam is set.
    settings->SetFloatParam(VxTransform2DAnchorXParam, 0.0);
    settings->SetFloatParam(VxTransform2DAnchorYParam, 0.0);
    settings->SetFloatParam(VxTransform2DTransXParam, transform.translateX);
    settings->SetFloatParam(VxTransform2DTransYParam, transform.translateY);
    settings->SetFloatParam(VxTransform2DOpacityParam, transform.opacity);
}

} // namespace

void VxTransformCaptureFrame(IVxVideoFrame* source, const SVxVideoResolution& output,
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator,
    const SVxCaptureFrameTransform& transform, IVxVideoFrame** out)
{
    *out = nullptr;
    // The size is checked before the cast to unsigned further down, where a negative value would
    // turn into a huge one.
    if (!source || !manager || !allocator || source->GetMemoryLocation() != VxMemoryLocationGpu || output.width <= 0
        || output.height <= 0)
        return;
    IVxVideoEffect* made = nullptr;
    if (manager->GetGpuTransform2D(&made) != VxResultSuccess || !made)
        return;
    const CVxComPtr<IVxVideoEffect> transform2d(made);
    IVxEffectSettings* madeSettings = nullptr;
    if (transform2d->CreateEffectSettings(&madeSettings) != VxResultSuccess || !madeSettings)
        return;
    const CVxComPtr<IVxEffectSettings> settings(madeSettings);
    setTransformParams(settings.get(), transform);
    IVxVideoFrame* target = nullptr;
    const SVxImagePosition position { unsigned(output.width), unsigned(output.height), 0, 0 };
    if (allocator->AllocateVideoFrame(source->GetPixelFormat(), position, output.pixelAspectRatio, output.proxyScale,
            source->GetDisplayRotation(), &target)
        != VxResultSuccess)
        return;
    // Holds the frame from here on, so a failed render releases it on return. On success the
    // caller's reference is added before this one is dropped.
    CVxComPtr<IVxVideoFrame> result(target);
    if (transform2d->Render(&source, 1, result.get(), settings.get(), nullptr, 0) != VxResultSuccess)
        return;
    *out = result.get();
    (*out)->AddRef();
}
