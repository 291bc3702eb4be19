/*
 * Draws the tangent field in one of two forms, chosen by what InitGpuObjects learns about
 * half-float targets. The tensor form blurs a structure tensor across and then finishes down the
 * picture, while the direct form finds directions first and smooths those across and down. Either
 * way three RenderPass calls run in a chain, each reading what the one before it wrote. They share
 * one nearest sampler and one uniform buffer, which is rewritten with the step of each pass.
 */
#include "CVxTangentField_p.h"

#include "CQelContext.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// The block holds a single vec2, the sampling step: two floats of 4 bytes.
constexpr std::int32_t kStepUniformBytes = 8;
// Half-float colour attachments render.
constexpr std::int32_t kHalfFloatTargets = 3;
constexpr std::int32_t kTensorGranularity = 128;
// What a flat picture gives: no direction.
constexpr float kFlatField[4] = { 0.5f, 0.5f, 0.0f, 1.0f };

SVxGpuPassProgram tangentProgram(const char* vertexShader, const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertexShader;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

} // namespace

// The first pass of either form uses the TangentField vertex shader, which reads the step itself;
// the later passes read it in the fragment shader. The stage masks given to RenderPass have to
// agree with this pairing.
CVxTangentField::CVxTangentField()
    : m_direct(tangentProgram("TangentField.vert.zvc", "TangentField.frag.zvc"))
    , m_smooth(tangentProgram("DrawIdentityTexture2DCommon.vert.zvc", "TangentFieldSmooth.frag.zvc"))
    , m_tensor(tangentProgram("TangentField.vert.zvc", "StructureTensor.frag.zvc"))
    , m_tensorBlur(tangentProgram("DrawIdentityTexture2DCommon.vert.zvc", "TangentFieldFirstPass.frag.zvc"))
    , m_final(tangentProgram("DrawIdentityTexture2DCommon.vert.zvc", "TangentFieldSecondPass.frag.zvc"))
{
}

void CVxTangentField::PrepareRenderObjects()
{
    // The flag is false until InitGpuObjects sets it, so the order of the two calls decides which
    // pipelines get prepared. The tensor passes need variant 1 because their targets are RGBA16F
    // whatever the output is; for the others RenderEffect ensures the output's own variant later.
    if (m_halfFloatTargets) {
        m_tensor.Ensure(1);
        m_tensorBlur.Ensure(1);
        m_final.Ensure(0);
        return;
    }
    m_direct.Ensure(0);
    m_smooth.Ensure(0);
}

VxResult CVxTangentField::InitGpuObjects(CQelContext& context)
{
    if (!VxHasDrawPrograms(resourceManager()))
        return VxResultFailure;
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kStepUniformBytes);
    m_sampler = VxTakeClampSampler(0, QelFilterNearest);
    m_halfFloatTargets = context.IsFeatureSupported(kHalfFloatTargets);
    // Old textures go first, so none survive when the new context has no half-float targets.
    m_tensorTexture.reset();
    m_blurredTensorTexture.reset();
    // The two textures exist exactly while the flag is true. RenderTensorForm relies on that and
    // uses them without a null check.
    if (m_halfFloatTargets) {
        m_tensorTexture = std::make_unique<CVxGrowableTexture>(QelFormatRGBA16F, true, kTensorGranularity);
        m_blurredTensorTexture = std::make_unique<CVxGrowableTexture>(QelFormatRGBA16F, true, kTensorGranularity);
    }
    return VxResultSuccess;
}

void CVxTangentField::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants* pipelines : { &m_direct, &m_smooth, &m_tensor, &m_tensorBlur, &m_final })
        pipelines->Release();
    m_uniforms.reset();
    m_sampler.reset();
    m_tensorTexture.reset();
    m_blurredTensorTexture.reset();
    // Cleared together with the textures, so that a later call cannot enter the tensor form
    // without them.
    m_halfFloatTargets = false;
}

void CVxTangentField::ReleaseCachedResources()
{
    // Only the storage is given up here. The objects must stay, since RenderTensorForm calls
    // Ensure on them to get their storage back.
    if (m_tensorTexture)
        m_tensorTexture->Release();
    if (m_blurredTensorTexture)
        m_blurredTensorTexture->Release();
}

VxResult CVxTangentField::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings*, IVxEffectContext*, std::int32_t)
{
    // Variant 1 draws to half-float targets, variant 0 to the others.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    const bool drawn = VxHasDrawPrograms(resourceManager())
        && (m_halfFloatTargets ? RenderTensorForm(variant, inputs[0], output)
                               : RenderDirectForm(variant, inputs[0], output));
    if (drawn)
        return VxResultSuccess;
    // Each channel pair of 0.5 decodes to 2 x 0.5 - 1 = 0, so readers of a failed frame find no
    // direction instead of leftover pixels.
    VxFillGpuFrame(output, kFlatField);
    return VxResultFailure;
}

bool CVxTangentField::RenderTensorForm(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output)
{
    m_tensor.Ensure(1);
    m_tensorBlur.Ensure(1);
    m_final.Ensure(variant);
    const SVxImagePosition position = VxFramePosition(output);
    CQelTexture* source = input->GetTexture();
    // Everything the three passes need is checked before the first is recorded, so a missing piece
    // leaves no half-finished chain. The kept textures are brought to the output's size last, once
    // the pipelines and both end textures are known to exist.
    if (!m_tensor.Get(1) || !m_tensorBlur.Get(1) || !m_final.Get(variant) || !source || !output->GetTexture()
        || !m_tensorTexture->Ensure(position.width, position.height, true)
        || !m_blurredTensorTexture->Ensure(position.width, position.height, true))
        return false;
    const float w = float(position.width);
    const float h = float(position.height);
    // Up the picture whichever way the input stores its rows, as the direct form reads it.
    const float sobelStep[2] = { 1.0f / w, (VxIsRendered(source) ? 1.0f : -1.0f) / h };
    // One texel along a single axis per pass, so the smoothing is split into a horizontal and a
    // vertical part. For a 200 x 100 output the steps are (0.005, 0) and (0, 0.01).
    const float across[2] = { 1.0f / w, 0.0f };
    const float down[2] = { 0.0f, 1.0f / h };
    // The order is fixed, as each pass samples the target of the one before; && stops the chain at
    // the first failure. The last pass alone uses the output's variant, because it alone writes to
    // the output.
    return RenderPass(m_tensor.Get(1), 1, source, m_tensorTexture->Get(), position.width, position.height, sobelStep,
               QelStageMaskVertex)
        && RenderPass(m_tensorBlur.Get(1), 1, m_tensorTexture->Get(), m_blurredTensorTexture->Get(), position.width,
            position.height, across, QelStageMaskFragment)
        && RenderPass(m_final.Get(variant), variant, m_blurredTensorTexture->Get(), output->GetTexture(),
            position.width, position.height, down, QelStageMaskFragment);
}

bool CVxTangentField::RenderDirectForm(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output)
{
    m_direct.Ensure(variant);
    m_smooth.Ensure(variant);
    // Both frames are held to the end of the method, so they outlive the recording of the passes
    // that read them. A failed allocation shows up as a null pointer in the check below.
    CVxComPtr<IVxVideoFrame> directions;
    CVxComPtr<IVxVideoFrame> smoothedAcross;
    VxAllocateIntermediateFrame(resourceManager(), output, &directions);
    VxAllocateIntermediateFrame(resourceManager(), output, &smoothedAcross);
    CQelTexture* source = input->GetTexture();
    if (!m_direct.Get(variant) || !m_smooth.Get(variant) || !directions || !smoothedAcross || !source
        || !output->GetTexture())
        return false;
    const SVxImagePosition position = VxFramePosition(output);
    const float w = float(position.width);
    const float h = float(position.height);
    // The sign makes the vertical step point up the picture for either row order: for a 200 x 100
    // output it is (0.005, 0.01) when the source is a rendered texture and (0.005, -0.01)
    // otherwise.
    const float sobelStep[2] = { 1.0f / w, (VxIsRendered(source) ? 1.0f : -1.0f) / h };
    const float across[2] = { 1.0f / w, 0.0f };
    const float down[2] = { 0.0f, 1.0f / h };
    // The same smoothing pipeline runs twice, and only the step tells the horizontal run from the
    // vertical one.
    return RenderPass(m_direct.Get(variant), variant, source, directions->GetTexture(), position.width,
               position.height, sobelStep, QelStageMaskVertex)
        && RenderPass(m_smooth.Get(variant), variant, directions->GetTexture(), smoothedAcross->GetTexture(),
            position.width, position.height, across, QelStageMaskFragment)
        && RenderPass(m_smooth.Get(variant), variant, smoothedAcross->GetTexture(), output->GetTexture(),
            position.width, position.height, down, QelStageMaskFragment);
}

bool CVxTangentField::RenderPass(CQelGraphicsPipelineState* pipeline, std::uint32_t variant, CQelTexture* source,
    CQelTexture* target, std::uint32_t width, std::uint32_t height, const float step[2], std::uint32_t stages)
{
    // The quad is chosen for the source texture, so it is fetched anew for each pass.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    // The step has to be in the buffer before the pass is recorded, as the buffer still holds the
    // step of the previous pass.
    if (!quad || !m_uniforms || !m_sampler
        || !VxWriteUniforms(m_uniforms.get(), [step](CQelStd140Writer& writer) { writer.WriteVec2(step); }))
        return false;
    const SVxGpuDraw draw { pipeline, quad,
        {
            SQelResourceBinding::UniformBuffer(0, stages, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_sampler.get()),
        } };
    return VxRecordGpuPass(target, width, height, { draw }, false);
}
