#include "CVxCropEffect_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "SVxInputGeometry.h"
#include "VxCopyTextureWindow.h"
#include "VxFirstInputGeometry_p.h"
#include "VxRectF.h"

#include <algorithm>

namespace {

// The window of the parameters, never narrower or lower than one display unit.
SVxRectF CropWindow(IVxEffectSettings* settings)
{
    SVxRectF window { float(settings->GetFloatParam(100)), float(settings->GetFloatParam(300)),
        float(settings->GetFloatParam(200)), float(settings->GetFloatParam(400)) };
    if (window.right <= window.left)
        window.right = window.left + 1;
    if (window.top <= window.bottom)
        window.top = window.bottom + 1;
    return window;
}

float RatioOf(const SVxRational& ratio)
{
    return ratio.num == ratio.den ? 1.0f : float(ratio.num) / float(ratio.den);
}

// The window's part of the picture in its texture's columns and rows (from the top-left corner),
// kept inside the texture.
SVxTexelWindow RegionInTexture(const SVxRectF& window, IVxVideoFrame* input)
{
    SVxImagePosition position {};
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    if (input->GetImagePosition(&position) < 0)
        return {};
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    SVxRectF inside {};
    VxIntersectRectF(window, VxImageRectWithAspect(position, aspect, proxy), inside);
    const float toX = RatioOf(proxy) / RatioOf(aspect);
    const float toY = RatioOf(proxy);
    const std::int64_t left = std::int32_t(inside.left * toX);
    const std::int64_t right = std::int32_t(inside.right * toX);
    const std::int64_t top = std::int32_t(inside.top * toY);
    const std::int64_t bottom = std::int32_t(inside.bottom * toY);
    const std::int64_t originX = std::int64_t(position.width / 2) - position.centerX;
    const std::int64_t originY = std::int64_t(position.centerY) + position.height / 2;
    const std::int64_t x0 = std::clamp<std::int64_t>(left + originX, 0, position.width);
    const std::int64_t x1 = std::clamp<std::int64_t>(right + originX, x0, position.width);
    const std::int64_t y0 = std::clamp<std::int64_t>(originY - top, 0, position.height);
    const std::int64_t y1 = std::clamp<std::int64_t>(originY - bottom, y0, position.height);
    return { std::uint32_t(x0), std::uint32_t(y0), std::uint32_t(x1 - x0), std::uint32_t(y1 - y0) };
}

} // namespace

VxResult CVxCropEffect::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const SVxRectF window = CropWindow(settings);
    const auto cut = [&window](const SVxInputGeometry& input, SVxRectF& inside) {
        VxIntersectRectF(window, input.displayRect, inside);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, cut))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

VxResult CVxCropEffect::InitGpuObjects(CQelContext&)
{
    return VxResultSuccess;
}

VxResult CVxCropEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    CQelTexture* source = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    const SVxTexelWindow region = source ? RegionInTexture(CropWindow(settings), inputs[0]) : SVxTexelWindow {};
    // Whatever the copy does not reach is cleared: no older picture shows there.
    return VxCopyTextureWindow(source, region, target, 0, 0) ? VxResultSuccess : VxResultFailure;
}
