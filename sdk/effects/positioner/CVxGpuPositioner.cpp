#include "CVxGpuPositioner_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFrameFitting.h"
#include "VxGpuResizerFlags.h"
#include "VxPositionerFrames_p.h"
#include "VxPositionerGeometry_p.h"
#include "VxPositionerMask_p.h"
#include "VxPositionerMultisample_p.h"
#include "VxPositionerResize_p.h"
#include "VxPositionerTiling_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

enum EBackgroundMode : std::uint32_t { BackgroundColor = 0, BackgroundBlurred = 1, BackgroundImage = 2 };
constexpr float kMinBlurRadius = 1;

bool sameGeometry(IVxVideoFrame* a, IVxVideoFrame* b)
{
    const SVxInputGeometry ga = VxInputGeometryOfFrame(a);
    const SVxInputGeometry gb = VxInputGeometryOfFrame(b);
    return ga.imagePosition.width == gb.imagePosition.width && ga.imagePosition.height == gb.imagePosition.height
        && ga.imagePosition.centerX == gb.imagePosition.centerX && ga.imagePosition.centerY == gb.imagePosition.centerY
        && ga.pixelAspectRatio.num * gb.pixelAspectRatio.den == gb.pixelAspectRatio.num * ga.pixelAspectRatio.den
        && ga.proxyScale.num * gb.proxyScale.den == gb.proxyScale.num * ga.proxyScale.den;
}

bool quarterTurned(IVxVideoFrame* frame)
{
    return frame->GetDisplayRotation() % 2 == 1;
}

CVxComPtr<IVxEffectSettings> settingsFor(IVxVideoEffect* effect)
{
    IVxEffectSettings* made = nullptr;
    if (effect->CreateEffectSettings(&made) < 0)
        return {};
    return CVxComPtr<IVxEffectSettings>(made);
}

} // namespace

VxResult CVxGpuPositioner::InitGpuObjects(CQelContext& context)
{
    if (!resourceManager()->GetDrawingPrograms())
        return VxResultFailure;
    return m_gpu.Init(context, SVxPositionerDevice::Of(context)) ? VxResultSuccess : VxResultFailure;
}

void CVxGpuPositioner::ReleaseRenderer()
{
    m_gpu.Release();
}

CVxComPtr<IVxVideoEffect> CVxGpuPositioner::SubEffect(const char* name)
{
    return VxPositionerSubEffect(videoEffect(), resourceManager(), creationFlag(), name);
}

FVxPositionerSubEffect CVxGpuPositioner::SubEffects()
{
    return [this](const char* name) { return SubEffect(name); };
}

void CVxGpuPositioner::InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool)
{
    CVxPositionerSlots(SubEffects(), resourceManager(), settings, context).Prepare(value);
}

VxResult CVxGpuPositioner::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    IVxVideoFrame* input = inputs[0];
    CVxPositionerSlots positionerSlots(SubEffects(), resourceManager(), settings, context);
    const bool animatedAfter
        = positionerSlots.Active(VxPositionerSlotOut1) || positionerSlots.Active(VxPositionerSlotOut2);
    const std::uint32_t backgroundMode = settings->GetMenuParam(1300);
    const bool blurred = backgroundMode == BackgroundBlurred && settings->GetFloatParam(1500) >= kMinBlurRadius;

    // A clip animated after its transform is drawn apart from its background, and the two are joined
    // at the end. A background that failed is dropped, so that nothing undrawn is composited.
    CVxComPtr<IVxVideoFrame> background;
    bool backgroundDrawn = false;
    if (blurred || backgroundMode == BackgroundImage) {
        if (animatedAfter) {
            if (VxNewPositionerFrame(resourceManager(), input->GetPixelFormat(), output, &background) < 0)
                CVxMessageLogger().error("Draw background failed!");
        } else {
            output->AddRef();
            background.reset(output);
        }
    }
    if (background && blurred) {
        backgroundDrawn = DrawBlurredBackground(input, background.get(), settings) >= 0;
        if (!backgroundDrawn)
            CVxMessageLogger().error("Draw background failed!");
    } else if (background) {
        backgroundDrawn
            = positionerSlots.Render(VxPositionerSlotBackgroundImage, background.get(), background.get(), false) >= 0;
        if (!backgroundDrawn)
            CVxMessageLogger().error("Render background image failed!");
    }
    if (!backgroundDrawn || background.get() == output)
        background.reset();

    CVxComPtr<IVxVideoFrame> foreground;
    const VxResult drawn = DrawForeground(input, output, settings, positionerSlots, backgroundDrawn, &foreground);
    if (drawn < 0) {
        CVxMessageLogger().error("Draw foreground failed!");
        return drawn;
    }
    const bool fillWithColor = settings->GetMenuParam(1600) == 0 && backgroundMode == BackgroundColor;
    const VxResult animated
        = positionerSlots.RenderAfterTransform(output, bool(background), fillWithColor, &foreground);
    if (animated < 0)
        return animated;
    if (!background)
        return VxResultSuccess;

    const CVxComPtr<IVxVideoEffect> compositor = SubEffect("gpu_compositor");
    IVxVideoFrame* layers[] = { background.get(), foreground.get() };
    const VxResult composited
        = compositor ? compositor->Render(layers, 2, output, nullptr, nullptr, 0) : VxResultFailure;
    if (composited < 0)
        CVxMessageLogger().error("RenderCompositor failed!");
    return composited;
}

VxResult CVxGpuPositioner::DrawBlurredBackground(
    IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    CVxComPtr<IVxVideoFrame> covered;
    if (VxNewPositionerFrame(resourceManager(), input->GetPixelFormat(), output, &covered) < 0)
        return VxResultFailure;
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(output);

    if (settings->GetBooleanParam(1510)) {
        // The cover turns with the clip, scaled so that no corner of the output shows through.
        SVxPositionerDraw draw;
        draw.source = input;
        draw.destination = covered.get();
        draw.clip.rotation = float(settings->GetFloatParam(300));
        draw.clip.scaleX = draw.clip.scaleY
            = VxRotatedCoverScale(VxInputGeometryOfFrame(input).displayRect, geometry.displayRect, draw.clip.rotation);
        if (VxDrawPositionedClip(m_gpu, resourceManager(), draw) < 0) {
            CVxMessageLogger().error("Render transform for resize error!");
            return VxResultFailure;
        }
    } else {
        const CVxComPtr<IVxVideoEffect> resizer = SubEffect("gpu_resizer");
        const CVxComPtr<IVxEffectSettings> cover = resizer ? settingsFor(resizer.get()) : nullptr;
        const float transparent[4] = {};
        if (cover) {
            cover->SetColorParam(VxGpuResizerBackgroundParam, transparent);
            cover->SetFloatParam(VxGpuResizerFillOffsetParam, 0);
            cover->SetFloatParam(VxGpuResizerFillAmountParam, 1);
        }
        IVxVideoFrame* resizeInputs[] = { input };
        if (!cover
            || resizer->Render(
                   resizeInputs, 1, covered.get(), cover.get(), nullptr, VxGpuResizerFitMode | VxGpuResizerFillByAmount)
                < 0) {
            CVxMessageLogger().error("Render Resize error!");
            return VxResultFailure;
        }
    }

    const CVxComPtr<IVxVideoEffect> blur = SubEffect("fast blur");
    const CVxComPtr<IVxEffectSettings> radius = blur ? settingsFor(blur.get()) : nullptr;
    if (radius)
        radius->SetFloatParam(100, settings->GetFloatParam(1500));
    IVxVideoFrame* blurInputs[] = { covered.get() };
    if (!radius || blur->Render(blurInputs, 1, output, radius.get(), nullptr, 0) < 0) {
        CVxMessageLogger().error("Render fast blur error!");
        return VxResultFailure;
    }
    return VxResultSuccess;
}

VxResult CVxGpuPositioner::DrawForeground(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
    CVxPositionerSlots& positionerSlots, bool backgroundDrawn, CVxComPtr<IVxVideoFrame>* foreground)
{
    input->AddRef();
    CVxComPtr<IVxVideoFrame> clip(input);
    const VxResult masked = VxMaskPositionerClip(SubEffects(), resourceManager(), settings, &clip);
    if (masked < 0)
        return masked;
    for (const int slot : { VxPositionerSlotIn1, VxPositionerSlotIn2 }) {
        const VxResult animated = positionerSlots.RenderBeforeTransform(slot, output, &clip);
        if (animated < 0) {
            CVxMessageLogger().error("Render in animation error!");
            return animated;
        }
    }

    const bool animatedAfter
        = positionerSlots.Active(VxPositionerSlotOut1) || positionerSlots.Active(VxPositionerSlotOut2);
    if (animatedAfter) {
        if (VxNewPositionerFrame(resourceManager(), clip->GetPixelFormat(), output, foreground) < 0)
            return VxResultFailure;
    } else {
        output->AddRef();
        foreground->reset(output);
    }
    const bool colorBackground = settings->GetMenuParam(1300) == BackgroundColor;
    const bool tiled = settings->GetMenuParam(1600) != VxPositionerNoTiling;
    if (!tiled && settings->GetBooleanParam(810) && (animatedAfter || colorBackground))
        VxClearGpuFrame(foreground->get());
    // Tiles cover the whole output, so they fill it with the colour whatever the background.
    return DrawTransformed(clip.get(), foreground->get(), settings, !animatedAfter && (tiled || colorBackground),
        !animatedAfter && backgroundDrawn);
}

VxResult CVxGpuPositioner::DrawTransformed(
    IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, bool fillWithColor, bool blendOver)
{
    SVxPositionerDraw draw;
    draw.source = input;
    draw.destination = output;
    draw.blendOver = blendOver;
    draw.fillWithColor = fillWithColor;
    settings->GetColorParam(1400, draw.color.data());
    if (IsHalfFloatGpuFrame(output)) {
        for (std::size_t c = 0; c < 3; ++c)
            draw.color[c] *= settings->GetSdrToHdrRgbGain();
    }
    draw.clip.translateX = float(settings->GetFloatParam(600));
    draw.clip.translateY = float(settings->GetFloatParam(700));
    draw.clip.scaleX = float(settings->GetFloatParam(130));
    draw.clip.scaleY = float(settings->GetFloatParam(200));
    draw.clip.anchorX = float(settings->GetFloatParam(400));
    draw.clip.anchorY = float(settings->GetFloatParam(500));
    draw.clip.rotation = float(settings->GetFloatParam(300));
    draw.clip.opacity = float(settings->GetFloatParam(800));
    draw.clip.crop = { float(settings->GetFloatParam(900)), float(settings->GetFloatParam(1000)),
        float(settings->GetFloatParam(1100)), float(settings->GetFloatParam(1200)) };

    const SVxPositionerFill fill { int(settings->GetMenuParam(100)), float(settings->GetFloatParam(110)),
        float(settings->GetFloatParam(120)) };
    const auto tiling = EVxPositionerTiling(settings->GetMenuParam(1600));
    if (tiling != VxPositionerNoTiling) {
        CVxComPtr<IVxVideoFrame> resized;
        if (!sameGeometry(input, output)
            && VxResizeToOutputGeometry(
                   resourceManager(), SubEffect("gpu_resizer").get(), input, output, fill, &resized)
                < 0)
            return VxResultFailure;
        draw.source = resized ? resized.get() : input;
        const VxResult tiled = VxDrawTiledClip(m_gpu, resourceManager(), draw, tiling);
        if (tiled < 0)
            CVxMessageLogger().error("Render transform error!");
        return tiled;
    }

    draw.multisample = settings->GetBooleanParam(810);
    // A frame of the output's own geometry is drawn as it is.
    if (!sameGeometry(input, output)) {
        const SVxInputGeometry target = VxInputGeometryOfFrame(output);
        SVxTargetGeometry fitting;
        fitting.width = target.imagePosition.width;
        fitting.height = target.imagePosition.height;
        fitting.pixelAspectRatio = target.pixelAspectRatio;
        fitting.proxyScale = target.proxyScale;
        bool nearAspect = false;
        VxFrameNeedsFit(input, fitting, false, &nearAspect);
        const SVxPositionerImageScale scale
            = VxPositionerFillScale(VxInputGeometryOfFrame(input).displayRect, quarterTurned(input), target.displayRect,
                VxPositionerEffectiveFill(fill, nearAspect, settings->GetBooleanParam(4200)));
        draw.image.scaleX = scale.scaleX;
        draw.image.scaleY = scale.scaleY;
        draw.image.translateX = scale.translateX;
        draw.image.translateY = scale.translateY;
    }
    const VxResult result = VxDrawPositionedClip(m_gpu, resourceManager(), draw);
    if (result < 0)
        CVxMessageLogger().error("Render transform error!");
    return result;
}
