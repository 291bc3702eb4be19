// The renderer's long-lived objects: pools, free lists, uniform buffers, samplers and caches.
#include "CVxPathRenderer.h"

#include "CQelContext.h"
#include "QelRetain.h"
#include "QelSoftwareRenderer.h"
#include "QelTextureFormat.h"
#include "VxPathRendererPoolSlots_p.h"
#include "VxTextPipelineParts_p.h"

#include <algorithm>

namespace {

constexpr std::int32_t kFeatureLargerBuffers = 0;
constexpr std::int32_t kFeatureMultisampleBuffers = 6;
constexpr std::int32_t kFeatureImplicitResolve = 7;
constexpr std::int32_t kMaxSamples = 4;
constexpr std::uint32_t kPoolGranularity = 128;
constexpr std::int32_t kResolveGranularity = 256;
constexpr std::int32_t kBufferGranularity = 32768;
constexpr std::int32_t kUniformBytes = 84;
constexpr std::int32_t kMaskUniformBytes = 128;
constexpr std::int32_t kQuadBytes = 64;
constexpr std::uint16_t kBoxIndices[6] = { 0, 1, 2, 2, 1, 3 };

} // namespace

CVxPathRenderer::CVxPathRenderer()
    : m_context(CQelContext::GetCurrent())
    , m_pool(
          4,
          [this](std::uint32_t slot, std::uint32_t width, std::uint32_t height) -> CQelRenderBuffer* {
              if (!m_context)
                  return nullptr;
              const SQelSize size { std::int32_t(width), std::int32_t(height) };
              const std::int32_t samples = slot == kStencil ? 1 : m_maxSamples;
              if (slot <= kMultisampleStencil)
                  return m_context->CreateRenderBuffer(
                      QelRenderBufferDepthStencil, QelFormatStencil8, size, samples, 0);
              return m_context->CreateRenderBuffer(
                  QelRenderBufferColor, slot == kColorRgba8 ? QelFormatRGBA8 : QelFormatRGBA16F, size, samples, 0);
          },
          kPoolGranularity)
    , m_resolveTextures { { QelFormatRGBA8, true, kResolveGranularity },
        { QelFormatRGBA16F, true, kResolveGranularity } }
{
    if (!m_context)
        return;
    m_largerBuffersAllowed = m_context->IsFeatureSupported(kFeatureLargerBuffers);
    m_multisampleBuffers = m_context->IsFeatureSupported(kFeatureMultisampleBuffers);
    m_implicitResolve = m_context->IsFeatureSupported(kFeatureImplicitResolve);
    m_coverageMasks = QelRendererIsSoftware();
    m_maxSamples = m_context->ValidateSampleCount(std::min(m_context->GetLimit(QelLimitMaxSamples), kMaxSamples));
    m_ramp.reset(m_context->CreateTexture(QelFormatRGBA8, { 256, 1 }, 1, 0));
    m_stencilUniforms = VxCreateDynamicBuffer(m_context, QelBufferUniform, kUniformBytes);
    m_coverUniforms = VxCreateDynamicBuffer(m_context, QelBufferUniform, kUniformBytes);
    m_compositeUniforms = VxCreateDynamicBuffer(m_context, QelBufferUniform, kUniformBytes);
    m_maskUniforms = VxCreateDynamicBuffer(m_context, QelBufferUniform, kMaskUniformBytes);
    m_quadVertices = VxCreateDynamicBuffer(m_context, QelBufferVertex, kQuadBytes);
    m_boxVertices = VxCreateDynamicBuffer(m_context, QelBufferVertex, 4 * std::int32_t(sizeof(CVxPointF)));
    m_boxIndices = VxCreateDynamicBuffer(m_context, QelBufferIndex, std::int32_t(sizeof(kBoxIndices)));
    if (m_boxIndices && !m_boxIndices->UploadData(0, kBoxIndices, std::int32_t(sizeof(kBoxIndices))))
        m_boxIndices.reset();
    m_context->FlushPendingUploads();
    m_nearestSampler.reset(m_context->GetSampler(0, QelFilterNearest, QelFilterNearest, QelMipNone, QelWrapClampToEdge,
        QelWrapClampToEdge, QelWrapClampToEdge, 0));
    m_linearSampler.reset(m_context->GetSampler(1, QelFilterLinear, QelFilterLinear, QelMipNone, QelWrapClampToEdge,
        QelWrapClampToEdge, QelWrapClampToEdge, 0));
    const std::uint32_t pathStages = QelStageMaskVertex | QelStageMaskFragment;
    if (m_stencilUniforms)
        m_stencilBindings
            = MakeBindings({ SQelResourceBinding::UniformBuffer(0, pathStages, m_stencilUniforms.get()) });
    if (!m_coverUniforms)
        return;
    m_colorBindings = MakeBindings({ SQelResourceBinding::UniformBuffer(0, pathStages, m_coverUniforms.get()) });
    if (m_ramp && m_ramp->IsValid() && m_linearSampler) {
        m_gradientBindings = MakeBindings({ SQelResourceBinding::UniformBuffer(0, pathStages, m_coverUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, m_ramp.get(), m_linearSampler.get()) });
    }
}

CVxPathRenderer::~CVxPathRenderer() = default;

bool CVxPathRenderer::PrecompilePipelines()
{
    if (m_coverageMasks) {
        // Mode 0 replaces the target, and its draws over the whole viewport may keep the border.
        for (std::int32_t blendMode = 0; blendMode <= 1; ++blendMode) {
            for (const bool gradient : { false, true }) {
                GetMaskPipeline(gradient, blendMode == 0 ? kReplacingFill : kMaskedFill, blendMode, 0, false);
                GetMaskPipeline(gradient, kCoveredFill, blendMode, 0, false);
                if (blendMode == 0)
                    GetMaskPipeline(gradient, kReplacingFill, blendMode, 0, true);
            }
        }
        return true;
    }
    const bool multisample[2] = { false, m_maxSamples > 1 };
    for (std::int32_t blendMode = 0; blendMode <= 1; ++blendMode) {
        for (const bool sampled : multisample) {
            for (const bool gradient : { false, true }) {
                const auto get
                    = gradient ? &CVxPathRenderer::GetGradientPathPipeline : &CVxPathRenderer::GetColorPathPipeline;
                (this->*get)(false, sampled, false, blendMode, 0);
                (this->*get)(false, sampled, true, blendMode, 0);
                (this->*get)(true, sampled, false, blendMode, 0);
                (this->*get)(true, sampled, true, blendMode, 0);
            }
        }
        GetIdentityTexturePipeline(blendMode, 0, false);
        GetIdentityTexturePipeline(blendMode, 0, true);
    }
    return true;
}

void CVxPathRenderer::ReleaseCachedResources()
{
    m_pool.ReleaseAll();
    for (CVxRefPtr<CQelRenderBuffer>& stencil : m_zeroStencils)
        stencil.reset();
    m_freeVertexBuffers.clear();
    m_freeIndexBuffers.clear();
    std::vector<CVxPointF>().swap(m_meshVertices);
    std::vector<std::uint16_t>().swap(m_meshIndices);
    m_compositeBindings.reset();
    m_compositeTexture = nullptr;
    for (CVxGrowableTexture& texture : m_resolveTextures)
        texture.Release();
    for (SMaskSlot& slot : m_maskSlots) {
        slot.texture.Release();
        slot.colorBindings.reset();
        slot.gradientBindings.reset();
        slot.boundTexture = nullptr;
    }
    std::vector<std::uint8_t>().swap(m_mask);
    m_zeros.reset();
    m_zeroBytes = 0;
    m_rasterizer.Release();
}

CVxRefPtr<CQelBuffer> CVxPathRenderer::AcquireBuffer(std::int32_t minimumSize, std::uint32_t usage)
{
    std::deque<CVxRefPtr<CQelBuffer>>& free = usage == QelBufferVertex ? m_freeVertexBuffers : m_freeIndexBuffers;
    const auto fits = std::find_if(free.begin(), free.end(),
        [minimumSize](const CVxRefPtr<CQelBuffer>& buffer) { return buffer->GetSize() >= minimumSize; });
    if (fits != free.end()) {
        CVxRefPtr<CQelBuffer> buffer = std::move(*fits);
        free.erase(fits);
        return buffer;
    }
    // None fits: the newest one goes, so that a list of small buffers does not grow without end.
    if (!free.empty())
        free.pop_back();
    if (!m_context || minimumSize <= 0)
        return {};
    const std::int64_t rounded
        = (std::int64_t(minimumSize) + kBufferGranularity - 1) / kBufferGranularity * kBufferGranularity;
    return VxCreateDynamicBuffer(m_context, usage, std::int32_t(std::min<std::int64_t>(rounded, INT32_MAX)));
}

void CVxPathRenderer::ReturnBuffer(CQelBuffer* buffer, std::uint32_t usage)
{
    if (buffer)
        (usage == QelBufferVertex ? m_freeVertexBuffers : m_freeIndexBuffers).push_back(QelRetain(buffer));
}
