#include "CVxGaussianBlur_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxInputGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxFirstInputGeometry_p.h"
#include "VxRectF.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kReach[CVxGaussianBlur::kTierCount] = { 3, 6, 9, 15 };
constexpr const char* kSampleShaders[CVxGaussianBlur::kTierCount] = { "GaussianBlurSample1.frag.zvc",
    "GaussianBlurSample2.frag.zvc", "GaussianBlurSample3.frag.zvc", "GaussianBlurSample4.frag.zvc" };
// At or below it, after proxy scaling, the input passes through.
constexpr float kPassThroughRadius = 0.1f;
// A kernel within it of the radius it was made for is reused.
constexpr float kKernelTolerance = 0.1f;

std::int32_t uniformBytes(int reach)
{
    return (reach + 1) * 16 + 8;
}

float proxyFactorOf(const SVxRational& proxy)
{
    return float(proxy.num) / float(proxy.den);
}

float gaussianRadiusOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

} // namespace

CVxGaussianBlur::CVxGaussianBlur()
    : m_pipelines { CVxGpuPipelineVariants(TierProgram(0)), CVxGpuPipelineVariants(TierProgram(1)),
        CVxGpuPipelineVariants(TierProgram(2)), CVxGpuPipelineVariants(TierProgram(3)) }
{
}

SVxGpuPassProgram CVxGaussianBlur::TierProgram(int tier)
{
    SVxGpuPassProgram program;
    program.fragmentShader = kSampleShaders[tier];
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

int CVxGaussianBlur::TierOf(float scaledRadius)
{
    for (int tier = 0; tier < kTierCount; ++tier) {
        if (1.25f * float(kReach[tier]) >= scaledRadius)
            return tier;
    }
    return kTierCount - 1;
}

int CVxGaussianBlur::ReachOf(int tier)
{
    return kReach[tier];
}

void CVxGaussianBlur::ComputeGaussianKernel(int n, float x, float* weights)
{
    const float sigma = 0.5f * x;
    // Without spread all the weight stays on the centre tap.
    const float factor = sigma > 0 ? -1.0f / (2 * sigma * sigma) : -INFINITY;
    float sum = 0;
    for (int i = 0; i <= n; ++i) {
        weights[i] = i == 0 ? 1.0f : std::exp(float(i * i) * factor);
        sum += i == 0 ? weights[i] : 2 * weights[i];
    }
    for (int i = 0; i <= n; ++i)
        weights[i] /= sum;
}

bool CVxGaussianBlur::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    SVxRational proxy { 1, 1 };
    inputs[0]->GetProxyScale(&proxy);
    if (gaussianRadiusOf(settings) * proxyFactorOf(proxy) > kPassThroughRadius)
        return false;
    *passIndex = 0;
    return true;
}

VxResult CVxGaussianBlur::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const float radius = gaussianRadiusOf(settings);
    const auto grow = [radius](const SVxInputGeometry& input, SVxRectF& grown) {
        if (radius * proxyFactorOf(input.proxyScale) < kPassThroughRadius)
            return false;
        VxOffsetRectF(input.displayRect, -radius, radius, -radius, radius, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

void CVxGaussianBlur::PrepareRenderObjects()
{
    for (int tier = 0; tier < kTierCount; ++tier)
        EnsureSeparableBlurPipeline(0, tier);
}

VxResult CVxGaussianBlur::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    for (int tier = 0; tier < kTierCount; ++tier)
        m_uniforms[std::size_t(tier)] = VxCreateDynamicBuffer(QelBufferUniform, uniformBytes(kReach[tier]));
    return VxResultSuccess;
}

void CVxGaussianBlur::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants& pipelines : m_pipelines)
        pipelines.Release();
    for (CVxRefPtr<CQelBuffer>& uniforms : m_uniforms)
        uniforms.reset();
    m_nearestSampler.reset();
    m_linearSampler.reset();
}

bool CVxGaussianBlur::EnsureSeparableBlurPipeline(std::uint32_t variant, int tier)
{
    return m_pipelines[std::size_t(tier)].Ensure(variant);
}

VxResult CVxGaussianBlur::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    SVxImagePosition position {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    output->GetImagePosition(&position);
    output->GetPixelAspectRatio(&pixelAspectRatio);
    output->GetProxyScale(&proxyScale);
    const float s = gaussianRadiusOf(settings) * proxyFactorOf(proxyScale);
    const int tier = TierOf(s);
    const int n = kReach[tier];

    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    EnsureSeparableBlurPipeline(variant, tier);
    if (!m_pipelines[std::size_t(tier)].Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    IVxVideoEffectResourceManager* manager = resourceManager();
    if (!CQelContext::GetCurrent() || !manager || !manager->GetDrawingPrograms() || !m_uniforms[std::size_t(tier)]
        || !m_nearestSampler || !m_linearSampler)
        return VxResultFailure;
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    VxResult result = manager->GetGpuFrameAllocator(&madeAllocator);
    if (result < 0 || !madeAllocator)
        return result < 0 ? result : VxResultFailure;
    const CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
    IVxVideoFrame* madeFrame = nullptr;
    result = allocator->AllocateVideoFrame(
        output->GetPixelFormat(), position, pixelAspectRatio, proxyScale, 0, &madeFrame);
    if (result < 0 || !madeFrame)
        return result < 0 ? result : VxResultFailure;
    const CVxComPtr<IVxVideoFrame> intermediate(madeFrame);

    const float x = std::min(s, float(n));
    const bool spread = s > float(n);
    const float step = spread ? s / float(n) : 1.0f;
    CQelSampler* sampler = spread ? m_linearSampler.get() : m_nearestSampler.get();
    if (m_weightCount != n + 1 || std::fabs(x - m_weightRadius) > kKernelTolerance) {
        ComputeGaussianKernel(n, x, m_weights.data());
        m_weightCount = n + 1;
        m_weightRadius = x;
    }
    const float across[2] = { step / float(std::max(position.width, 1u)), 0 };
    const float down[2] = { 0, step / float(std::max(position.height, 1u)) };
    if (!RenderPass(variant, tier, inputs[0]->GetTexture(), intermediate->GetTexture(), position, across, true, sampler)
        || !RenderPass(variant, tier, intermediate->GetTexture(), output->GetTexture(), position, down, false, sampler))
        return VxResultFailure;
    return VxResultSuccess;
}

bool CVxGaussianBlur::RenderPass(std::uint32_t variant, int tier, CQelTexture* source, CQelTexture* target,
    const SVxImagePosition& position, const float step[2], bool writeWeights, CQelSampler* sampler)
{
    CQelBuffer* uniforms = m_uniforms[std::size_t(tier)].get();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    if (!source || !target || !quad)
        return false;
    const int n = kReach[tier];
    // The vertical pass keeps the weights the horizontal one wrote and rewrites only the step.
    const std::int32_t offset = writeWeights ? 0 : 16 * (n + 1);
    {
        SQelBufferMapping mapping(uniforms, offset, uniformBytes(n) - offset);
        if (!mapping.Data())
            return false;
        CQelStd140Writer writer(mapping.Data(), std::uint32_t(offset));
        if (writeWeights)
            writer.WriteFloatArray(m_weights.data(), std::uint32_t(n + 1));
        writer.WriteVec2(step);
    }
    const SVxGpuDraw draw { m_pipelines[std::size_t(tier)].Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, sampler),
        } };
    return VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}
