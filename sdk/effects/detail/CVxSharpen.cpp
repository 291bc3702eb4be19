/*
 * Sharpens the first input into the output with a single fragment pass whose settings travel in
 * one uniform block. IsPassThrough screens out settings too small to matter; otherwise
 * RenderEffect picks the pipeline for the output's format, and RenderPass fills the block and
 * records the draw. The front of the block, disc and weights, is rewritten only when the scaled
 * radius moves, while its tail, reach and amount, is rewritten at each draw. m_writtenRadius says
 * what the front holds, so it has to go back to -1 together with the buffer.
 */
#include "CVxSharpen_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxDetailTaps_p.h"
#include "VxProxyFactor_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

constexpr std::int32_t kSharpenUniformBytes = 268;
// In std140 each array element takes 16 bytes, so 8 disc points and 8 weights fill 2 * 8 * 16 =
// 256 bytes. The tail starts here: a vec2 and a float add 12, which makes 268.
constexpr std::int32_t kRadiusOffset = 256;
constexpr float kSharpenNeutral = 0.00001f;

float sharpenRadiusOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

float sharpenAmountOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(200));
}

} // namespace

SVxGpuPassProgram CVxSharpen::Program()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "SharpenstPass.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

bool CVxSharpen::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    // Either value near zero is enough to skip the pass. passIndex is written only when the answer
    // is true.
    const float scaled = sharpenRadiusOf(settings) * VxProxyFactorOf(inputs[0]);
    if (std::fabs(scaled) > kSharpenNeutral && std::fabs(sharpenAmountOf(settings)) > kSharpenNeutral)
        return false;
    *passIndex = 0;
    return true;
}

void CVxSharpen::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

VxResult CVxSharpen::InitGpuObjects(CQelContext&)
{
    // A sampler or buffer that could not be made is not reported here; RenderPass checks both
    // before it draws.
    m_sampler = VxTakeClampSampler(0, QelFilterNearest);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kSharpenUniformBytes);
    return VxResultSuccess;
}

void CVxSharpen::ReleaseRenderer()
{
    m_pipelines.Release();
    m_sampler.reset();
    m_uniforms.reset();
    // The next buffer starts without a disc. -1 is further than kSharpenNeutral from a radius of 0
    // or more, so the first draw writes the whole block.
    m_writtenRadius = -1;
}

VxResult CVxSharpen::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    // Variant 1 serves half-float outputs and 0 the others. PrepareRenderObjects asks for 0 ahead
    // of time; 1 is first asked for by a draw that needs it.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    if (!m_pipelines.Ensure(variant) || !m_pipelines.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    IVxVideoEffectResourceManager* manager = resourceManager();
    // The pass needs no frame of its own, but a render without an allocator fails as every other.
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    const VxResult result = manager->GetGpuFrameAllocator(&madeAllocator);
    const CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
    if (result < 0 || !madeAllocator) {
        VxShowInputInstead(inputs[0], output, manager);
        return result < 0 ? result : VxResultFailure;
    }
    // The pass draws nothing without the shared programs; the answer stays a success.
    if (!RenderPass(variant, inputs[0], output, settings))
        VxShowInputInstead(inputs[0], output, manager);
    return VxResultSuccess;
}

bool CVxSharpen::RenderPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings)
{
    CQelTexture* source = input->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    if (!CQelContext::GetCurrent() || !quad || !m_uniforms || !m_sampler || !output->GetTexture())
        return false;
    const float r = sharpenRadiusOf(settings) * VxProxyFactorOf(output);
    const bool writeDisc = std::fabs(r - m_writtenRadius) > kSharpenNeutral;
    // Maps either all 268 bytes from 0, or just the last 12 from 256, which leaves the disc and
    // weights of the earlier draw in place.
    const std::int32_t offset = writeDisc ? 0 : kRadiusOffset;
    {
        SQelBufferMapping mapping(m_uniforms.get(), offset, kSharpenUniformBytes - offset);
        if (!mapping.Data())
            return false;
        CQelStd140Writer writer(mapping.Data(), std::uint32_t(offset));
        if (writeDisc) {
            const std::array<float, 8> weights = VxSharpenWeights(r);
            writer.WriteVec2Array(&kVxSharpenDisc[0][0], 8);
            writer.WriteFloatArray(weights.data(), std::uint32_t(weights.size()));
            // Set only after the mapping succeeded, so a failed one leaves the old value and the
            // next draw tries the disc again.
            m_writtenRadius = r;
        }
        // Both components from the width; the vertical one turned for a source stored top-down, so
        // that the disc keeps its place in the picture.
        const float reach = 3.0f / float(position.width);
        // For a width of 1920 the reach is 3 / 1920 = 0.0015625 in texture coordinates.
        const float gaussianRadius[2] = { reach, source->IsFlipped() == 1 ? reach : -reach };
        writer.WriteVec2(gaussianRadius);
        writer.WriteFloat(sharpenAmountOf(settings));
    }
    const SVxGpuDraw draw { m_pipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_sampler.get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
