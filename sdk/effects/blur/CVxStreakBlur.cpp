/*
 * Runs a one-pass streak effect and leaves the choice of uniforms and source levels to its
 * subclass. RenderEffect picks the pipeline variant from the output's format, ensures both
 * programs and calls RenderDirect or RenderMipmapped; the subclass comes back through DrawDirect
 * or DrawLevels, which bind the shared samplers and record the pass. A false from any of these
 * ends in the input being shown and a failure result. InitGpuObjects has to run before a draw,
 * because the draws return false without the samplers and, for levels, the vertex buffer it
 * creates.
 */
#include "CVxStreakBlur_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxProxyFactor_p.h"
#include "VxRectF.h"
#include "VxStrengthPassThrough_p.h"
#include "VxTwoTextureQuad_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The direct taps read their block as vertex-stage inputs, which llvmpipe reads far faster than
// fragment-stage uniforms.
SVxGpuPassProgram directProgram(const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.vertexShader = kVxUniformInputsVertexShader;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// (pos, texCoord, alphaTexCoord): the set-alpha vertex stage hands on both coordinates.
SVxGpuPassProgram mipmapProgram(const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.vertexShader = "SetAlphaCommon.vert.zvc";
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxFloatPairsLayout(3);
    return program;
}

} // namespace

// The id must name a boolean parameter in the subclass's descriptor, since RenderEffect reads it
// to choose between the two forms.
CVxStreakBlur::CVxStreakBlur(const char* directShader, const char* mipmapShader, std::int32_t mipmapParamId)
    : m_direct(directProgram(directShader))
    , m_mipmap(mipmapProgram(mipmapShader))
    , m_mipmapParamId(mipmapParamId)
{
}

float CVxStreakBlur::LengthOf(IVxEffectSettings* settings)
{
    // The settings do not hold a value to the declared range; a negative length would turn the
    // streak and the growth inside out.
    return std::clamp(float(settings->GetFloatParam(100)), 0.0f, 1000.0f);
}

bool CVxStreakBlur::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    return VxPassesThroughWithoutStrength(LengthOf(settings), passIndex);
}

VxResult CVxStreakBlur::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    // The test takes the length in proxy pixels, the growth in full-resolution pixels. At a proxy
    // factor of 0.25 a length of 0.3 makes 0.075, under 0.1, so nothing grows; a length of 8 makes
    // 2 and moves every edge out by 8.
    const float length = LengthOf(settings);
    const auto grow = [length](const SVxInputGeometry& input, SVxRectF& grown) {
        if (length * VxProxyFactor(input.proxyScale) < 0.1f)
            return false;
        VxOffsetRectF(input.displayRect, -length, length, -length, length, grown);
        return true;
    };
    // When VxFirstInputGeometry returns false, the base class works out the geometry instead.
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

void CVxStreakBlur::PrepareRenderObjects()
{
    // Variant 0, for outputs that are not half-float, is built ahead; variant 1 is left to the
    // first RenderEffect that needs it.
    m_direct.Ensure(0);
    m_mipmap.Ensure(0);
}

VxResult CVxStreakBlur::InitGpuObjects(CQelContext&)
{
    // One sampler per texture binding: the direct pass uses slot 0, the mipmapped pass both.
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(slot, QelFilterLinear);
    // Dynamic because DrawLevels rewrites the vertices before each draw.
    m_levelQuad = VxCreateDynamicBuffer(QelBufferVertex, kVxTwoTextureQuadBytes);
    return VxResultSuccess;
}

void CVxStreakBlur::ReleaseRenderer()
{
    m_direct.Release();
    m_mipmap.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_levelQuad.reset();
}

VxResult CVxStreakBlur::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_direct.Ensure(variant);
    m_mipmap.Ensure(variant);
    // The && order matters: neither form is called until both pipelines are there, so the draws
    // can use Get(variant) without a check of their own.
    const bool drawn = m_direct.Get(variant) && m_mipmap.Get(variant)
        && (settings->GetBooleanParam(m_mipmapParamId) ? RenderMipmapped(variant, inputs[0], output, settings)
                                                       : RenderDirect(variant, inputs[0], output, settings));
    if (drawn)
        return VxResultSuccess;
    VxShowInputInstead(inputs[0], output, resourceManager());
    return VxResultFailure;
}

bool CVxStreakBlur::DrawDirect(std::uint32_t variant, CQelTexture* source, IVxVideoFrame* output, CQelBuffer* uniforms)
{
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    if (!quad || !uniforms || !m_samplers[0] || !output->GetTexture())
        return false;
    const SVxImagePosition position = VxFramePosition(output);
    const SVxGpuDraw draw { m_direct.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_samplers[0].get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}

bool CVxStreakBlur::DrawLevels(
    std::uint32_t variant, CQelTexture* larger, CQelTexture* smaller, IVxVideoFrame* output, CQelBuffer* uniforms)
{
    if (!larger || !smaller || !uniforms || !m_levelQuad || !m_samplers[0] || !m_samplers[1]
        || !output->GetTexture())
        return false;
    // The quad carries coordinates for both textures, so it is written again for each pair of
    // levels; after a failed upload the draw must not go on, as the vertices would not belong to
    // this pair.
    if (!VxUploadTwoTextureQuad(m_levelQuad.get(), larger, smaller))
        return false;
    const SVxImagePosition position = VxFramePosition(output);
    // Only the fragment stage gets the uniforms here, unlike in the direct pass, because this
    // vertex stage just forwards coordinates.
    const SVxGpuDraw draw { m_mipmap.Get(variant), m_levelQuad.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, larger, m_samplers[0].get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, smaller, m_samplers[1].get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
