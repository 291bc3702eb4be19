/*
 * Paints a halo in three steps: RenderAlphaMask draws the input's mask into an intermediate frame,
 * the "gaussian blur" sub-effect spreads it into a second one, and RenderEdge combines the sharp
 * and the blurred mask with the halo's colour into the output. RenderEffect runs the steps in that
 * order and stops at the first that fails. The two pipeline sets share the variant index taken
 * from the output's format, and the samplers and uniform buffer live from InitGpuObjects to
 * ReleaseRenderer.
 */
#include "CVxSegmentationEdge_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxOpaqueFrame_p.h"
#include "VxSdrWhiteGain_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

// The colour as a vec3, padded to std140's 16 bytes.
constexpr std::int32_t kEdgeUniformBytes = 16;

} // namespace

CVxSegmentationEdge::CVxSegmentationEdge()
    : m_maskPipelines(VxQuadPassProgram("SegmentationBinary.frag.zvc"))
    , m_edgePipelines(VxQuadPassProgram("SegmentationEdge.frag.zvc"))
{
}

// A width within 0.00001 of zero counts as no halo. The count is tested before the first input is
// read, so an empty input list is not touched.
bool CVxSegmentationEdge::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // A clip that nothing has cut out has no halo: it stays as it is rather than vanishing.
    return std::fabs(float(settings->GetFloatParam(100))) <= 0.00001f || (count > 0 && VxIsOpaqueFrame(inputs[0]));
}

void CVxSegmentationEdge::PrepareRenderObjects()
{
    // Only the variant for outputs that are not half-float is prepared here; RenderEffect ensures
    // the one that the frame needs.
    m_maskPipelines.Ensure(0);
    m_edgePipelines.Ensure(0);
}

VxResult CVxSegmentationEdge::InitGpuObjects(CQelContext&)
{
    // One sampler for each texture that RenderEdge binds; the mask pass reads through the first
    // alone.
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kEdgeUniformBytes);
    return VxResultSuccess;
}

void CVxSegmentationEdge::ReleaseRenderer()
{
    m_maskPipelines.Release();
    m_edgePipelines.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_uniforms.reset();
}

VxResult CVxSegmentationEdge::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    IVxVideoEffectResourceManager* manager = resourceManager();
    m_maskPipelines.Ensure(variant);
    m_edgePipelines.Ensure(variant);
    // Both intermediates are held until the function returns, because RenderEdge still reads the
    // sharp mask after the blur. The chain below short-circuits, so the blur does not run on a
    // mask that failed to draw, nor the edge pass on a failed blur.
    CVxComPtr<IVxVideoFrame> mask;
    CVxComPtr<IVxVideoFrame> blurred;
    // Without the blurred mask there is no halo to draw: the output shows the frame rather than an
    // older picture, and the caller learns that the halo is missing.
    const bool drawn = m_maskPipelines.Get(variant) && m_edgePipelines.Get(variant) && m_uniforms
        && VxAllocateIntermediateFrame(manager, output, &mask) == VxResultSuccess
        && RenderAlphaMask(variant, inputs[0], mask.get())
        && VxAllocateIntermediateFrame(manager, output, &blurred) == VxResultSuccess
        && VxRenderGaussianBlur(
               videoEffect(), manager, creationFlag(), mask.get(), blurred.get(), settings->GetFloatParam(100))
            == VxResultSuccess
        && RenderEdge(variant, mask.get(), blurred.get(), settings, output);
    if (!drawn) {
        VxShowInputInstead(inputs[0], output, manager);
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxSegmentationEdge::RenderAlphaMask(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* mask)
{
    CQelTexture* source = input->GetTexture();
    // The quad is picked for the input's row order, while the size of the pass comes from the
    // mask.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    const SVxImagePosition position = VxFramePosition(mask);
    if (!source || !quad || !mask->GetTexture())
        return false;
    const SVxGpuDraw draw { m_maskPipelines.Get(variant), quad,
        { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, source, m_samplers[0].get()) } };
    return VxRecordGpuPass(mask->GetTexture(), position.width, position.height, { draw }, false);
}

bool CVxSegmentationEdge::RenderEdge(std::uint32_t variant, IVxVideoFrame* mask, IVxVideoFrame* blurred,
    IVxEffectSettings* settings, IVxVideoFrame* output)
{
    CQelTexture* maskTexture = mask->GetTexture();
    CQelTexture* blurredTexture = blurred->GetTexture();
    // Both intermediates come from the same passes, so they store their rows alike.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, maskTexture);
    const SVxImagePosition position = VxFramePosition(output);
    if (!maskTexture || !blurredTexture || !quad || !output->GetTexture())
        return false;
    float color[4] = {};
    settings->GetColorParam(200, color);
    const float gain = VxSdrWhiteGain(output, settings);
    // Alpha is folded into the colour and not sent by itself: (1, 0.5, 0) at alpha 0.5 and gain 1
    // is written as (0.5, 0.25, 0). Lowering alpha therefore dims all three channels alike.
    const float premultiplied[3]
        = { color[0] * color[3] * gain, color[1] * color[3] * gain, color[2] * color[3] * gain };
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) { writer.WriteVec3(premultiplied); }))
        return false;
    // The sharp mask has to stay at binding 1 and the blurred one at binding 2: the textures are
    // told apart by these numbers alone, and the halo depends on the difference between them.
    const SVxGpuDraw draw { m_edgePipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, maskTexture, m_samplers[0].get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, blurredTexture, m_samplers[1].get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
