/*
 * Draws the "matte" effect as a chain of full-frame passes around a bilateral grid. RenderEffect
 * fills one uniform block, makes the maximum-chromaticity and guide pictures, refines the first
 * through the grid for a number of iterations, then derives the specular part and fills shiny
 * pixels into the output. The block's first integer is shared: the grid rewrites it while
 * filtering, and the last two passes need it set again afterwards. Failures found before the first
 * pass put the input in the output.
 */
#include "CVxMatte_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <utility>

namespace {

// Nine 4-byte scalars, as RenderEffect writes them: 9 x 4 = 36. A member added there needs this
// raised too.
constexpr std::int32_t kMatteUniformBytes = 36;

SVxGpuPassProgram MattePassProgram(CVxMatte::EPass pass)
{
    // Indexed by EPass, so the order here has to follow the enum.
    static constexpr const char* kFragmentStages[CVxMatte::PassCount] = {
        "MatteMaxChrom.frag.zvc",
        "MatteApproxMaxDiffuseChrom.frag.zvc",
        "MatteMax.frag.zvc",
        "MatteShine.frag.zvc",
        "MatteFill.frag.zvc",
    };
    SVxGpuPassProgram program;
    if (pass == CVxMatte::Fill)
        program.vertexShader = "MatteDrawIdentity.vert.zvc";
    program.fragmentShader = kFragmentStages[pass];
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

bool HasComputeShaders()
{
    // Without a current context the answer is no, which makes the effect pass its input through.
    const CQelContext* context = CQelContext::GetCurrent();
    return context && context->IsFeatureSupported(QelFeatureComputeShaders);
}

} // namespace

CVxMatte::CVxMatte()
    : m_pipelines { CVxGpuPipelineVariants(MattePassProgram(MaxChromaticity)),
        CVxGpuPipelineVariants(MattePassProgram(ApproxDiffuseChromaticity)),
        CVxGpuPipelineVariants(MattePassProgram(Maximum)), CVxGpuPipelineVariants(MattePassProgram(Specular)),
        CVxGpuPipelineVariants(MattePassProgram(Fill)) }
{
}

bool CVxMatte::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    // An intensity of zero changes nothing, so input 0 goes on as it is and no pass runs.
    if (HasComputeShaders() && float(settings->GetFloatParam(100)) > 0.0f)
        return false;
    *passIndex = 0;
    return true;
}

VxResult CVxMatte::InitGpuObjects(CQelContext& context)
{
    if (!context.IsFeatureSupported(QelFeatureComputeShaders))
        return VxResultFailure;
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(slot, QelFilterLinear);
    return VxResultSuccess;
}

void CVxMatte::PrepareRenderObjects()
{
    // Builds variant 0 ahead of time. Variant 1, for half-float outputs, is built by the first
    // frame that needs it.
    if (HasComputeShaders())
        EnsurePipelines(0);
}

void CVxMatte::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants& pipelines : m_pipelines)
        pipelines.Release();
    m_grid.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_uniforms.reset();
}

bool CVxMatte::EnsurePipelines(std::uint32_t variant)
{
    // The loop goes on after a failure, so one missing pipeline does not keep the others from
    // being built.
    bool built = true;
    for (CVxGpuPipelineVariants& pipelines : m_pipelines) {
        pipelines.Ensure(variant);
        built = built && pipelines.Get(variant);
    }
    // A grid stage that cannot be built fails the frame rather than filtering nothing.
    built = m_grid.EnsurePipelines(variant) && built;
    if (!m_uniforms)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kMatteUniformBytes);
    return built && m_uniforms;
}

VxResult CVxMatte::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    if (!HasComputeShaders())
        return VxResultFailure;
    const SVxMatteParams params = VxReadMatteParams(settings);
    // The same condition as in IsPassThrough, met here with a copy since the output has to be
    // filled.
    if (params.intensity <= 0.0f) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    SVxImagePosition position {};
    // The grid's buffers and range table must be ready before Filter runs, and the picture size is
    // a divisor below, so all of it is settled before any drawing.
    if (!EnsurePipelines(variant) || !m_samplers[0] || !m_samplers[1] || !m_grid.Prepare(params)
        || !inputs[0]->GetTexture() || output->GetImagePosition(&position) < 0) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        // A placeholder: the grid puts its orientation flag here, and the specular step its own.
        // The order of the writes is the layout the shaders read.
        writer.WriteInt(0);
        writer.WriteFloat(params.intensity);
        writer.WriteFloat(params.fillRadius);
        // The radius as a fraction of the picture, for stepping in texture coordinates: a radius
        // of 5 on a width of 1000 gives 0.005.
        writer.WriteFloat(params.fillRadius / float(position.width));
        writer.WriteFloat(params.fillRadius / float(position.height));
        writer.WriteFloat(params.spatialSigma);
        writer.WriteInt(params.rows);
        writer.WriteInt(params.columns);
        writer.WriteInt(params.bins);
    });

    // All five are allocated before the first pass, so a failed allocation never leaves a
    // half-finished chain.
    std::array<CVxComPtr<IVxVideoFrame>, 5> frames;
    for (CVxComPtr<IVxVideoFrame>& frame : frames) {
        const VxResult result = VxAllocateIntermediateFrame(resourceManager(), output, &frame);
        if (result < 0 || !frame->GetTexture()) {
            // The clip rather than whatever the output held shows.
            VxShowInputInstead(inputs[0], output, resourceManager());
            return result < 0 ? result : VxResultFailure;
        }
    }
    IVxVideoFrame* spare = frames[0].get();
    IVxVideoFrame* value = frames[1].get();
    IVxVideoFrame* guide = frames[2].get();
    IVxVideoFrame* filtered = frames[3].get();
    IVxVideoFrame* specular = frames[4].get();
    DrawPass(MaxChromaticity, variant, inputs[0], nullptr, value);
    DrawPass(ApproxDiffuseChromaticity, variant, inputs[0], nullptr, guide);
    const std::array<CQelSampler*, 2> samplers { m_samplers[0].get(), m_samplers[1].get() };
    // Each round filters the estimate under the unchanged guide and keeps the larger of old and
    // filtered per pixel. The result goes to spare because value is being read, and the swap makes
    // it the next round's input.
    for (std::int32_t i = 0; i < params.iterations; ++i) {
        // An estimate the grid could not filter stays as it is, rather than taking in what the
        // temporary frame held.
        if (!m_grid.Filter(resourceManager(), variant, params, m_uniforms.get(), samplers, value, guide, filtered))
            break;
        DrawPass(Maximum, variant, value, filtered, spare);
        std::swap(value, spare);
    }
    // Taken after the loop, since the swaps decide which frame value is and Filter has overwritten
    // this integer. It is 1 when the input and the estimate are stored the same way up, 0 when one
    // is flipped against the other.
    const std::int32_t sameOrigin = inputs[0]->GetTexture()->IsFlipped() == value->GetTexture()->IsFlipped() ? 1 : 0;
    m_uniforms->UploadData(0, &sameOrigin, sizeof(sameOrigin));
    DrawPass(Specular, variant, inputs[0], value, specular);
    DrawPass(Fill, variant, inputs[0], specular, output);
    return VxResultSuccess;
}

void CVxMatte::DrawPass(
    EPass pass, std::uint32_t variant, IVxVideoFrame* first, IVxVideoFrame* second, IVxVideoFrame* target)
{
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    SVxImagePosition position {};
    if (!programs || target->GetImagePosition(&position) < 0)
        return;
    // The passes that read the block have the first texture at binding 1.
    const bool withBlock = pass == Specular || pass == Fill;
    const std::int32_t firstBinding = withBlock ? 1 : 0;
    // The first texture also picks the quad, so its orientation decides how the pass is drawn.
    SVxGpuDraw draw { m_pipelines[pass].Get(variant), VxStandardQuad(programs, variant, first->GetTexture()), {} };
    if (withBlock)
        draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()));
    draw.bindings.push_back(
        SQelResourceBinding::SampledTexture(firstBinding, QelStageMaskFragment, first->GetTexture(), m_samplers[0].get()));
    // Only the maximum, specular and fill passes bring a second texture; it takes the binding
    // after the first, 1 or 2.
    if (second) {
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(
            firstBinding + 1, QelStageMaskFragment, second->GetTexture(), m_samplers[1].get()));
    }
    VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}
