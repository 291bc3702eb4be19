/*
 * Paints line art in one pass that reads two textures, the input and an intermediate frame for the
 * gradient. RenderEffect allocates that frame, lets the "shape" sub-effect fill it when a gradient
 * is chosen, and hands both to DrawLines, which writes the uniforms and records the pass. Samplers
 * and the uniform buffer come from InitGpuObjects, so they must exist before a render.
 */
#include "CVxLineColorEffect_p.h"

#include "CVxLineColorContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxShapeGradient_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// texCoordMatrix (mat3, three padded columns), color, transparent, isGradient, isGlow.
constexpr std::int32_t kLineColorUniformBytes = 72;

SVxGpuPassProgram linesProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "LineColor.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

} // namespace

CVxLineColorEffect::CVxLineColorEffect()
    : m_pipelines(linesProgram())
{
}

void CVxLineColorEffect::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

VxResult CVxLineColorEffect::InitGpuObjects(CQelContext&)
{
    // Slot 0 samples the input and slot 1 the gradient; DrawLines binds them in that order.
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeSampler(slot, QelFilterNearest, QelWrapMirroredRepeat, QelWrapMirroredRepeat);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kLineColorUniformBytes);
    return VxResultSuccess;
}

void CVxLineColorEffect::ReleaseRenderer()
{
    m_pipelines.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_uniforms.reset();
}

VxResult CVxLineColorEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    IVxVideoEffectResourceManager* manager = resourceManager();
    m_pipelines.Ensure(variant);
    // The cast relies on the descriptor's CreateContext, which makes exactly this type.
    auto* state = static_cast<CVxLineColorContext*>(context);
    // Without "shape" a gradient fill falls back to the colour.
    const CVxComPtr<IVxVideoEffect> shape = VxBuiltinSubEffect(videoEffect(), manager, creationFlag(), "shape");
    const bool isGradient = settings->GetMenuParam(100) == 1 && shape;
    // Allocated for a plain colour as well, because DrawLines takes the quad from this frame's
    // texture and binds it in either case.
    CVxComPtr<IVxVideoFrame> gradient;
    // Whatever stops the pass, the output shows the frame rather than an older picture, and the
    // caller learns that the lines were not drawn.
    const bool drawn = m_pipelines.Get(variant) && m_uniforms
        && VxAllocateIntermediateFrame(manager, output, &gradient) == VxResultSuccess
        && (!isGradient
            || VxDrawShapeGradient(shape.get(), inputs[0], gradient.get(), settings->GetStringParam(300), state))
        && DrawLines(variant, inputs[0], gradient.get(), isGradient, settings, output);
    if (!drawn) {
        VxShowInputInstead(inputs[0], output, manager);
        return VxResultFailure;
    }
    return VxResultSuccess;
}

// Returns false if a texture, the quad or the uniform write is missing, so that RenderEffect can
// show the input instead.
bool CVxLineColorEffect::DrawLines(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* gradient,
    bool isGradient, IVxEffectSettings* settings, IVxVideoFrame* output)
{
    CQelTexture* inputTexture = input->GetTexture();
    CQelTexture* gradientTexture = gradient->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, gradientTexture);
    const SVxImagePosition position = VxFramePosition(output);
    if (!inputTexture || !gradientTexture || !quad || !output->GetTexture())
        return false;
    // The quad addresses the gradient upright; the input is read turned where its rows run the other way.
    const bool flip = inputTexture->IsFlipped() != gradientTexture->IsFlipped();
    // The matrix is listed column by column. When flipped, v becomes 1 - v, so 0.25 reads row
    // 0.75; otherwise it is the identity.
    const float matrix[9] = { 1, 0, 0, 0, flip ? -1.0f : 1.0f, 0, 0, flip ? 1.0f : 0.0f, 1 };
    float color[4] = {};
    settings->GetColorParam(200, color);
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            // Under std140 the matrix takes 48 bytes, the colour bytes 48 to 59, and the floats
            // sit at 60, 64 and 68, which fills the 72 bytes. The order of these writes has to
            // match the shader's block.
            writer.WriteMat3(matrix);
            // Only red, green and blue are passed on; the fourth component is read from the
            // settings but not used.
            writer.WriteVec3(color);
            writer.WriteFloat(settings->GetBooleanParam(400) ? 1.0f : 0.0f);
            writer.WriteFloat(isGradient ? 1.0f : 0.0f);
            writer.WriteFloat(settings->GetMenuParam(500) == 1 ? 1.0f : 0.0f);
        }))
        return false;
    const SVxGpuDraw draw { m_pipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, inputTexture, m_samplers[0].get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, gradientTexture, m_samplers[1].get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
