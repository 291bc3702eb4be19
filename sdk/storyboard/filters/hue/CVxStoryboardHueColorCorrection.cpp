/*
 * Renders the hue correction in one pass or, for a negative value gain, in four. The single pass
 * recolours the input straight into the output. The longer path draws a weight image from the
 * input, smooths it across and then down, and lets a last pass combine the input with the smoothed
 * weights. All passes go through draw, which takes pipelines and uniform buffers from the shared
 * program cache. InitResources must have supplied the sampler before Render can succeed.
 */
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CVxHueCorrectionPrograms.h"
#include "CVxSharedDrawPrograms.h"
#include "VxMakeStoryboardFilter.h"
#include "VxPixelFormat.h"

#include <cmath>

namespace {

// Decides which of the two pipeline formats a pass uses and which copy program supplies the quads.
bool isHalfFloat(IVxVideoFrame* frame)
{
    return frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F;
}

SVxImagePosition positionOf(IVxVideoFrame* frame)
{
    SVxImagePosition position { 0, 0, 0, 0 };
    frame->GetImagePosition(&position);
    return position;
}

SVxRational aspectOf(IVxVideoFrame* frame)
{
    SVxRational aspect { 1, 1 };
    frame->GetPixelAspectRatio(&aspect);
    return aspect;
}

// Recolours the part of a track's image whose hue and saturation lie in the selected ranges. A
// darkening (negative value gain) is weighted by a smoothed weight image, so that it does not cut
// hard edges into the image.
class CVxStoryboardHueColorCorrection final : public CVxStoryboardBaseFilter {
public:
    using CVxStoryboardBaseFilter::CVxStoryboardBaseFilter;

    bool InitResources() override
    {
        CQelContext* context = CQelContext::GetCurrent();
        if (!context)
            return false;
        // Nearest filtering reads texels unblended, and clamping makes samples beyond the border
        // repeat the edge texel, which matters to the mean filter's steps.
        m_sampler.reset(context->GetSampler(0, QelFilterNearest, QelFilterNearest, QelMipNone, QelWrapClampToEdge,
            QelWrapClampToEdge, QelWrapClampToEdge, QelCompareNever));
        return true;
    }

    void ReleaseResources() override
    {
        m_sampler.reset();
        m_programs.Release();
    }

    void PrepareResources() override
    {
        // Builds the RGBA8 pipelines ahead of the first render. Those for RGBA16F are left to the
        // first draw into such a target. Results are ignored here because draw asks for the
        // pipeline again and fails there if there is none.
        for (auto program : { CVxHueCorrectionPrograms::Correction, CVxHueCorrectionPrograms::Weight,
                 CVxHueCorrectionPrograms::MeanFilter, CVxHueCorrectionPrograms::Execute })
            m_programs.Pipeline(program, 0);
    }

    // Only a correction whose every gain and hue limit is 1 changes nothing it is asked to; the
    // defaults (gains 0, the whole hue circle) are never skipped.
    bool IsIdentity(
        CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame*) override
    {
        for (const char* name :
            { "hueGain", "saturationGain", "valueGain", "softLeft", "softRight", "hardLeft", "hardRight" }) {
            if (std::fabs(float(ctx->GetFloat(CVxString(name), info->time)) - 1) >= 0.001f)
                return false;
        }
        return true;
    }

    // False when a pass cannot be drawn, so that the chain keeps the image made before the filter.
    bool Render(CVxStoryboardEffectInstanceContext* ctx, IVxVideoFrame* input,
        const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output) override
    {
        CVxSharedDrawPrograms* shared = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
        if (!CQelContext::GetCurrent() || !shared || !m_sampler || !input->GetTexture())
            return false;
        const SVxHueCorrection values = SVxHueCorrection::Read(ctx, info->time);
        const bool halfFloat = isHalfFloat(output);
        // The copy program is not run; it is looked up for its full-screen quads. Both are checked
        // here because draw uses the quad it is given without testing it.
        const SVxDrawProgramEntry* copy = shared->GetCopyProgram(halfFloat ? 2 : 0);
        if (!copy || !copy->quads[0] || !copy->quads[1])
            return false;
        // The quad depends on the orientation of the texture being read: index 1 for a flipped
        // source, 0 otherwise.
        const auto quadFor
            = [&](IVxVideoFrame* source) { return copy->quads[source->GetTexture()->IsFlipped() != 0 ? 1 : 0].get(); };
        CQelBuffer* inputQuad = quadFor(input);
        // Zero counts as no darkening, so the default value gain takes the single pass and needs
        // no frame allocator.
        if (values.valueGain >= 0) {
            return draw(CVxHueCorrectionPrograms::Correction,
                m_programs.Uniforms(CVxHueCorrectionPrograms::Correction, values), inputQuad, { input }, output);
        }

        IVxVideoFrameAllocator* allocator = frameAllocator();
        if (!allocator)
            return false;
        // The intermediate frames take the output's proxy scale, so that they are made at the same
        // reduced size as the output.
        SVxRational proxyScale { 1, 1 };
        output->GetProxyScale(&proxyScale);
        const auto allocate = [&](IVxVideoFrame* like, const SVxImagePosition& position, const SVxRational& aspect) {
            // Success is judged by this pointer, which starts null; the callers test the result
            // and its texture.
            IVxVideoFrame* frame = nullptr;
            allocator->AllocateVideoFrame(like->GetPixelFormat(), position, aspect, proxyScale, 0, &frame);
            return CVxComPtr<IVxVideoFrame>(frame);
        };
        // Both images cover the input's rectangle but have the output's pixel format, so a
        // half-float output keeps half-float precision in the weights too.
        const CVxComPtr<IVxVideoFrame> weights = allocate(output, info->inputPosition, info->inputAspect);
        const CVxComPtr<IVxVideoFrame> mean = allocate(output, info->inputPosition, info->inputAspect);
        if (!weights || !mean || !weights->GetTexture() || !mean->GetTexture())
            return false;
        if (!draw(CVxHueCorrectionPrograms::Weight, m_programs.Uniforms(CVxHueCorrectionPrograms::Weight, values),
                inputQuad, { input }, weights.get()))
            return false;
        // The weights must be complete before this step reads them, and the last pass reads the
        // mean it leaves behind.
        if (!smooth(weights.get(), mean.get(), inputQuad, quadFor, allocate))
            return false;
        // The order of the sources fixes their bindings: the input at 1, the smoothed weights at
        // 2.
        return draw(CVxHueCorrectionPrograms::Execute, m_programs.Uniforms(CVxHueCorrectionPrograms::Execute, values),
            inputQuad, { input, mean.get() }, output);
    }

private:
    // The two passes of the mean filter, across and then down, through a temporary frame.
    template <typename QuadFor, typename Allocate>
    bool smooth(IVxVideoFrame* weights, IVxVideoFrame* mean, CQelBuffer* inputQuad, const QuadFor& quadFor,
        const Allocate& allocate)
    {
        const SVxImagePosition position = positionOf(mean);
        // Separate from both frames because a pass must not sample the texture it draws into. It
        // is held until the second pass has been committed.
        const CVxComPtr<IVxVideoFrame> across = allocate(weights, position, aspectOf(mean));
        if (!across || !across->GetTexture())
            return false;
        // The order of evaluation matters. Both passes write their step into the same MeanFilter
        // buffer, so the step down may be written only after the pass across has been committed.
        // The && guarantees this and skips the second pass if the first fails; filling both steps
        // beforehand would leave the first pass with the wrong one.
        return draw(CVxHueCorrectionPrograms::MeanFilter,
                   m_programs.MeanFilterUniforms(true, position.width, position.height), inputQuad, { weights },
                   across.get())
            && draw(CVxHueCorrectionPrograms::MeanFilter,
                m_programs.MeanFilterUniforms(false, position.width, position.height), quadFor(across.get()),
                { across.get() }, mean);
    }

    // One pass of the program from the sources (bindings 1 and 2) over the whole target.
    bool draw(CVxHueCorrectionPrograms::EProgram program, CQelBuffer* uniforms, CQelBuffer* quad,
        std::initializer_list<IVxVideoFrame*> sources, IVxVideoFrame* target)
    {
        // Not tested here, since Render has already made sure that a context is current.
        CQelContext* context = CQelContext::GetCurrent();
        // Chosen by the target of this pass, not by the source, because the pipeline has to match
        // the format it draws into.
        CQelGraphicsPipelineState* pipeline = m_programs.Pipeline(program, isHalfFloat(target) ? 1 : 0);
        CQelTexture* targetTexture = target->GetTexture();
        if (!pipeline || !uniforms || !targetTexture)
            return false;
        std::vector<SQelResourceBinding> bindings { SQelResourceBinding::UniformBuffer(
            0, QelStageMaskVertex | QelStageMaskFragment, uniforms) };
        // Binding 0 is taken by the uniform block, so the textures count up from 1 in the order of
        // the list.
        std::int32_t binding = 1;
        for (IVxVideoFrame* source : sources)
            bindings.push_back(SQelResourceBinding::SampledTexture(
                binding++, QelStageMaskFragment, source->GetTexture(), m_sampler.get()));
        // These three objects are locals that live until after Commit; the pass is recorded with
        // bare pointers to them.
        const CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
        const CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        const CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
            CQelGraphicsRenderTarget::Create(SQelColorAttachment(targetTexture), nullptr, 0));
        if (!set || !set->IsValid() || !commands || !renderTarget)
            return false;
        const SVxImagePosition size = positionOf(target);
        commands->BeginGraphicsPass(renderTarget.get(), 0);
        commands->SetGraphicsPipelineState(pipeline);
        // Origin, size, then the depth range 0 to 1.
        const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
        commands->SetViewport(viewport);
        const SQelVertexBufferEntry entry { quad, 0 };
        commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
        commands->SetShaderResourceBindings(set.get());
        // The four corners of the quad, as one instance.
        commands->Draw(4, 0, 1, 0);
        commands->EndGraphicsPass();
        commands->Commit();
        return true;
    }

    CVxRefPtr<CQelSampler> m_sampler;
    CVxHueCorrectionPrograms m_programs;
};

const CVxStoryboardFilterRegistration kHueColorCorrectionRegistration(
    "hueColorCorrection", VxMakeStoryboardFilter<CVxStoryboardHueColorCorrection>);

} // namespace
