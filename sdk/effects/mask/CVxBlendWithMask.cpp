#include "CVxBlendWithMask_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxThreeTextureStrip_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// One float; std140 rounds the block to 16.
constexpr std::int32_t kBlendUniformBytes = 16;

std::array<std::uint8_t, 4> ColorBytes(const float rgba[4])
{
    std::array<std::uint8_t, 4> bytes {};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(int(rgba[i] * 255.0f));
    return bytes;
}

} // namespace

CVxBlendWithMask::CVxBlendWithMask()
    : m_pipelines(VxMaskMixProgram())
{
}

VxResult CVxBlendWithMask::InitGpuObjects(CQelContext& context)
{
    for (std::uint32_t slot = 0; slot < m_nearestSamplers.size(); ++slot)
        m_nearestSamplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    m_linearMaskSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_colorTexture.reset(context.CreateTexture(QelFormatRGBA8, { 1, 1 }, 1, 0));
    if (m_colorTexture)
        context.UploadTextureImage(m_colorTexture.get(), m_colorBytes.data(), 4, 0, 0, 1, 1, 0, 0);
    return VxResultSuccess;
}

void CVxBlendWithMask::PrepareRenderObjects()
{
    EnsurePipeline(0);
}

void CVxBlendWithMask::ReleaseRenderer()
{
    m_pipelines.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_nearestSamplers)
        sampler.reset();
    m_linearMaskSampler.reset();
    m_vertices.reset();
    m_uniforms.reset();
    m_colorTexture.reset();
}

bool CVxBlendWithMask::EnsurePipeline(std::uint32_t variant)
{
    if (!m_pipelines.Ensure(variant))
        return false;
    CQelContext* context = CQelContext::GetCurrent();
    if (!m_vertices)
        m_vertices.reset(context->CreateBuffer(QelBufferVertex, QelMemoryStatic, kVxThreeTextureStripBytes));
    if (!m_uniforms)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kBlendUniformBytes);
    return m_pipelines.Get(variant) && m_vertices && m_uniforms && m_colorTexture;
}

VxResult CVxBlendWithMask::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    // Without its pipeline the output still shows the clip rather than whatever it held.
    if (!EnsurePipeline(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    DrawBlend(variant, inputs, output, settings);
    return VxResultSuccess;
}

CQelTexture* CVxBlendWithMask::BackgroundColorTexture(IVxEffectSettings* settings)
{
    float rgba[4] = {};
    settings->GetColorParam(300, rgba);
    const std::array<std::uint8_t, 4> bytes = ColorBytes(rgba);
    if (bytes != m_colorBytes) {
        CQelContext* context = CQelContext::GetCurrent();
        if (context && context->UploadTextureImage(m_colorTexture.get(), bytes.data(), 4, 0, 0, 1, 1, 0, 0))
            m_colorBytes = bytes;
    }
    return m_colorTexture.get();
}

void CVxBlendWithMask::DrawBlend(
    std::uint32_t variant, IVxVideoFrame* const* inputs, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    CQelTexture* background
        = settings->GetBooleanParam(100) ? BackgroundColorTexture(settings) : inputs[0]->GetTexture();
    CQelTexture* foreground = inputs[1]->GetTexture();
    CQelTexture* mask = inputs[2]->GetTexture();
    CQelTexture* target = output->GetTexture();
    SVxImagePosition position {};
    SVxImagePosition maskPosition {};
    if (!background || !foreground || !mask || !target || output->GetImagePosition(&position) < 0
        || inputs[2]->GetImagePosition(&maskPosition) < 0)
        return;

    const VxThreeTextureStrip vertices = VxMakeThreeTextureStrip({ -1, 1, 1, -1 }, { background, foreground, mask });
    if (!m_vertices->UploadData(0, vertices.data(), kVxThreeTextureStripBytes))
        return;
    const bool inverse = settings->GetBooleanParam(200);
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) { writer.WriteFloat(inverse ? 1.0f : 0.0f); });
    const bool maskFits = maskPosition.width == position.width && maskPosition.height == position.height;
    CQelSampler* maskSampler = maskFits ? m_nearestSamplers[2].get() : m_linearMaskSampler.get();
    const SVxGpuDraw draw { m_pipelines.Get(variant), m_vertices.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, background, m_nearestSamplers[0].get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, foreground, m_nearestSamplers[1].get()),
            SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, mask, maskSampler),
        } };
    VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}
