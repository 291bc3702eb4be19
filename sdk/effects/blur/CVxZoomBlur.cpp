/*
 * Draws the zoom streak either from the input itself or from two reduced copies of it.
 * RenderMipmapped asks VxZoomBlurLevels how many halvings suit the frame and length, has the
 * resizer make the last two, and blends them through DrawLevels; RenderDirect reads the input
 * through DrawDirect. Both fill the one uniform buffer with WriteUniforms first, and a false from
 * either makes the base class show the input.
 */
#include "CVxZoomBlur_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxProxyFactor_p.h"
#include "VxStreakBlurLevels_p.h"

#include <algorithm>

namespace {

// The 28-byte block, read whole by the direct form's uniform-inputs vertex stage.
constexpr std::int32_t kZoomUniformBytes = kVxUniformInputBytes;
constexpr std::int32_t kZoomTaps = 16;

// Each halving doubles the denominator: 1/2 after 3 halvings becomes 1/16, so a level's frame
// states its scale against full resolution.
SVxRational halvedProxy(SVxRational proxy, std::int32_t halvings)
{
    proxy.den *= 1 << halvings;
    return proxy;
}

} // namespace

CVxZoomBlur::CVxZoomBlur()
    : CVxStreakBlur("ZoomBlur.frag.zvc", "ZoomBlurMipmap.frag.zvc", 400)
{
}

VxResult CVxZoomBlur::InitGpuObjects(CQelContext& context)
{
    CVxStreakBlur::InitGpuObjects(context);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kZoomUniformBytes);
    return VxResultSuccess;
}

void CVxZoomBlur::ReleaseRenderer()
{
    CVxStreakBlur::ReleaseRenderer();
    m_uniforms.reset();
}

bool CVxZoomBlur::WriteUniforms(IVxEffectSettings* settings, const CQelTexture* centreTexture, IVxVideoFrame* output,
    float length, float interpolation)
{
    const float centreX = std::clamp(float(settings->GetFloatParam(200)), -1.0f, 1.0f);
    const float centreY = std::clamp(float(settings->GetFloatParam(300)), -1.0f, 1.0f);
    // Maps -1 to 1 onto texture coordinates from 0 to 1, with y turned to suit the row order: a
    // centre Y of 0.5 becomes 0.75 in a rendered texture and 0.25 in another.
    const float centre[2] = { (centreX + 1.0f) * 0.5f,
        VxIsRendered(centreTexture) ? (centreY + 1.0f) * 0.5f : (1.0f - centreY) * 0.5f };
    // Both steps from the width: the streak's length is set along the frame's width.
    const float texel = 1.0f / float(VxFramePosition(output).width);
    const float texelStep[2] = { texel, texel };
    // The values land at offsets 0, 8, 16, 20 and 24, filling 28 bytes without gaps; reordering
    // them would feed the shaders the wrong fields.
    return m_uniforms && VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteVec2(centre);
        writer.WriteVec2(texelStep);
        writer.WriteFloat(length);
        writer.WriteInt(kZoomTaps);
        writer.WriteFloat(interpolation);
    });
}

bool CVxZoomBlur::RenderDirect(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings)
{
    CQelTexture* source = input->GetTexture();
    return source && WriteUniforms(settings, source, output, LengthOf(settings) * VxProxyFactorOf(output), 0.0f)
        && DrawDirect(variant, source, output, m_uniforms.get());
}

bool CVxZoomBlur::RenderMipmapped(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings)
{
    const SVxImagePosition inputPosition = VxFramePosition(input);
    const float length = LengthOf(settings) * VxProxyFactorOf(input);
    const SVxStreakLevels levels
        = VxZoomBlurLevels(std::int32_t(inputPosition.width), std::int32_t(inputPosition.height), length);
    // With no halved level there is nothing to blend, so the direct form draws although the switch
    // is on.
    if (levels.count < 1)
        return RenderDirect(variant, input, output, settings);

    IVxVideoEffect* madeResizer = nullptr;
    resourceManager()->GetGpuResizer(&madeResizer);
    const CVxComPtr<IVxVideoEffect> resizer(madeResizer);
    IVxEffectSettings* madeSettings = nullptr;
    if (resizer)
        resizer->CreateEffectSettings(&madeSettings);
    const CVxComPtr<IVxEffectSettings> resizerSettings(madeSettings);
    if (!resizerSettings)
        return false;

    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    // Both start as the input, so that a count of 1 blends the input with the first halved level.
    CVxComPtr<IVxVideoFrame> larger = VxHeldFrame(input);
    CVxComPtr<IVxVideoFrame> smaller = VxHeldFrame(input);
    SVxImagePosition position = inputPosition;
    for (std::int32_t level = 1; level <= levels.count; ++level) {
        // The size is halved before the skip below because skipped levels still count: 1920x1080
        // with 3 levels passes 960x540, then allocates 480x270 and 240x135. The lower bound of 1
        // keeps a thin frame from reaching size 0.
        position.width = std::max(position.width / 2, 1u);
        position.height = std::max(position.height / 2, 1u);
        // Only the last two levels are drawn from.
        if (level < levels.count - 1)
            continue;
        CVxComPtr<IVxVideoFrame> next;
        VxAllocateGpuFrame(
            resourceManager(), input->GetPixelFormat(), position, aspect, halvedProxy(proxy, level), &next);
        // Every level is made from the input itself, so that no level blurs the one before.
        IVxVideoFrame* const source[] = { input };
        if (!next || resizer->Render(source, 1, next.get(), resizerSettings.get(), nullptr, 0) < 0)
            return false;
        // The older level moves up before the new one takes its place; after the loop the pair
        // holds levels count - 1 and count.
        larger = std::move(smaller);
        smaller = std::move(next);
    }
    return WriteUniforms(settings, larger->GetTexture(), output, length, levels.interpolation)
        && DrawLevels(variant, larger->GetTexture(), smaller->GetTexture(), output, m_uniforms.get());
}
