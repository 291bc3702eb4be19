#include "CVxMaskMixPass_p.h"

#include "IVxVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxThreeTextureStrip_p.h"

namespace {

// The mix's one float ("inverse mask", always 0 here); std140 rounds the block to 16.
constexpr std::int32_t kMixUniformBytes = 16;

} // namespace

CVxMaskMixPass::CVxMaskMixPass()
    : m_pipelines(VxMaskMixProgram())
{
}

void CVxMaskMixPass::TakeSamplers()
{
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
}

void CVxMaskMixPass::PreparePipeline()
{
    m_pipelines.Ensure(0);
}

bool CVxMaskMixPass::Ensure(std::uint32_t variant)
{
    if (!m_pipelines.Ensure(variant))
        return false;
    if (m_pipelines.Get(variant) && !m_vertices)
        m_vertices = VxCreateDynamicBuffer(QelBufferVertex, kVxThreeTextureStripBytes);
    if (m_pipelines.Get(variant) && !m_uniforms)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kMixUniformBytes);
    return true;
}

bool CVxMaskMixPass::Ready(std::uint32_t variant) const
{
    return m_pipelines.Get(variant) && m_vertices && m_uniforms;
}

void CVxMaskMixPass::Release()
{
    m_pipelines.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_vertices.reset();
    m_uniforms.reset();
}

void CVxMaskMixPass::Draw(std::uint32_t variant, IVxVideoFrame* background, IVxVideoFrame* foreground,
    IVxVideoFrame* mask, IVxVideoFrame* target)
{
    CQelTexture* back = background->GetTexture();
    CQelTexture* front = foreground->GetTexture();
    CQelTexture* weights = mask->GetTexture();
    CQelTexture* drawn = target->GetTexture();
    if (!back || !front || !weights || !drawn)
        return;
    const VxThreeTextureStrip strip = VxMakeThreeTextureStrip({ -1, 1, 1, -1 }, { back, front, weights });
    if (!m_vertices->UploadData(0, strip.data(), kVxThreeTextureStripBytes))
        return;
    VxWriteUniforms(m_uniforms.get(), [](CQelStd140Writer& writer) { writer.WriteFloat(0.0f); });
    const SVxGpuDraw draw { m_pipelines.Get(variant), m_vertices.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, back, m_samplers[0].get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, front, m_samplers[1].get()),
            SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, weights, m_samplers[2].get()),
        } };
    const SVxImagePosition position = VxFramePosition(target);
    VxRecordGpuPass(drawn, position.width, position.height, { draw }, false);
}
