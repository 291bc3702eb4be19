#include "CVxPositionerGpuObjects_p.h"

#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CVxGpuPipelineVariants_p.h"
#include "LoadQelShaderStage.h"
#include "VxMultisampleBufferPool_p.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"

#include <algorithm>

namespace {

constexpr std::int32_t kFeatureMultisample = 6;
constexpr std::int32_t kFeatureImplicitMultisample = 7;
constexpr std::int32_t kMaxSampleCount = 8;

// The inner quad 0-3, the strips along its four edges and the four corner triangles over the
// outer ring 4-11.
constexpr std::uint16_t kMeshIndices[42] = { 0, 1, 2, 1, 2, 3, 2, 0, 8, 0, 8, 4, 1, 0, 6, 0, 6, 5, 1, 3, 7, 3, 7, 11, 2,
    9, 3, 9, 3, 10, 0, 4, 5, 1, 6, 7, 2, 8, 9, 3, 10, 11 };

SQelShaderStage stage(const char* file, std::int32_t slot)
{
    return LoadQelShaderStage(CVxString(":/shaders/") + CVxString(file), slot, 0);
}

// pos, posOffset and texCoord pairs, 24 bytes a vertex.
SQelVertexLayout meshLayout()
{
    return VxFloatPairsLayout(3);
}

CQelSampler* newSampler(CQelContext& context, EVxPositionerSampler sampler)
{
    const std::int32_t filter = sampler == VxPositionerNearestClamp ? QelFilterNearest : QelFilterLinear;
    const std::int32_t wrap = sampler == VxPositionerLinearMirroredRepeat ? QelWrapMirroredRepeat
        : sampler == VxPositionerLinearRepeat                             ? QelWrapRepeat
                                                                          : QelWrapClampToEdge;
    return context.GetSampler(sampler, filter, filter, QelMipNone, wrap, wrap, wrap, 0);
}

} // namespace

SVxPositionerDevice SVxPositionerDevice::Of(CQelContext& context)
{
    SVxPositionerDevice device;
    device.tilingWrap = context.IsFeatureSupported(QelFeatureFullNonPowerOfTwo);
    device.multisample = context.IsFeatureSupported(kFeatureMultisample);
    device.implicitMultisample = device.multisample && context.IsFeatureSupported(kFeatureImplicitMultisample);
    if (device.multisample) {
        device.sampleCount
            = context.ValidateSampleCount(std::clamp(context.GetLimit(QelLimitMaxSamples), 1, kMaxSampleCount));
    }
    return device;
}

bool CVxPositionerGpuObjects::Init(CQelContext& context, const SVxPositionerDevice& device)
{
    Release();
    m_device = device;
    m_indices.reset(context.CreateBuffer(QelBufferIndex, QelMemoryStatic, sizeof(kMeshIndices)));
    if (!m_indices || !m_indices->IsValid() || !m_indices->UploadData(0, kMeshIndices, sizeof(kMeshIndices)))
        return false;
    context.FlushPendingUploads();
    m_multisampleBuffers = VxMultisampleBufferPool(device.sampleCount);
    return Sampler(VxPositionerNearestClamp) && Sampler(VxPositionerLinearClamp);
}

void CVxPositionerGpuObjects::Release()
{
    m_meshPipelines.clear();
    m_preloadPipelines.clear();
    m_indices.reset();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_multisampleBuffers.ReleaseAll();
}

CQelGraphicsPipelineState* CVxPositionerGpuObjects::MeshPipeline(std::uint32_t key)
{
    return Pipeline(m_meshPipelines, key, true);
}

CQelGraphicsPipelineState* CVxPositionerGpuObjects::PreloadPipeline(std::uint32_t key)
{
    return Pipeline(m_preloadPipelines, key, false);
}

CQelSampler* CVxPositionerGpuObjects::Sampler(EVxPositionerSampler sampler)
{
    CVxRefPtr<CQelSampler>& holder = m_samplers[sampler];
    CQelContext* context = CQelContext::GetCurrent();
    if (!holder && context)
        holder.reset(newSampler(*context, sampler));
    return holder.get();
}

CQelRenderBuffer* CVxPositionerGpuObjects::MultisampleBuffer(bool halfFloat, std::uint32_t width, std::uint32_t height)
{
    const std::uint32_t slot = halfFloat ? 1 : 0;
    if (!m_multisampleBuffers.Ensure(slot, width, height, true, 0))
        return nullptr;
    return m_multisampleBuffers.Get(slot);
}

CQelGraphicsPipelineState* CVxPositionerGpuObjects::Pipeline(PipelineCache& cache, std::uint32_t key, bool mesh)
{
    const auto held = cache.find(key);
    if (held != cache.end())
        return held->second.get();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    const bool multisampled = (key & VxPositionerMultisampled) != 0;
    // Drawn straight into a texture, the driver resolves when the render target layout says so.
    const std::uint32_t targetFlags
        = mesh && multisampled && m_device.implicitMultisample ? std::uint32_t(QelRenderTargetImplicitMultisample) : 0u;
    SQelGraphicsPipelineDesc desc(
        SQelRenderTargetLayout((key & VxPositionerHalfFloat) ? QelFormatRGBA16F : QelFormatRGBA8, -1, targetFlags));
    desc.SetShaderStage(stage(mesh ? "GpuPositioner.vert.zvc" : "DrawTexture2DCommon.vert.zvc", QelSlotVertex));
    desc.SetShaderStage(stage(mesh ? "GpuPositioner.frag.zvc" : "DrawTexture2DCommon.frag.zvc", QelSlotFragment));
    desc.SetVertexLayout(mesh ? meshLayout() : VxStandardQuadLayout());
    desc.topology = mesh ? QelTriangleList : QelTriangleStrip;
    desc.sampleCount = multisampled ? m_device.sampleCount : 1;
    desc.scissorTest = (key & VxPositionerScissor) != 0;
    if (key & VxPositionerBlend) {
        // Premultiplied over: one and one minus source alpha for colour and alpha.
        SQelBlendState blend;
        blend.enable = true;
        desc.SetBlendState(0, blend);
    }
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return nullptr;
    return (cache[key] = std::move(pipeline)).get();
}
