#include "CVxMaskPasses_p.h"

#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxMaskBlendModes_p.h"

#include <string>

namespace {

constexpr std::int32_t kMaskInverseUniformBytes = 8;
constexpr std::int32_t kMaskFirstUniformBytes = 8;
constexpr std::int32_t kMaskBlendUniformBytes = 20;
// vec4 alphas, three modes, three row flags, subtractFirst and count.
constexpr std::int32_t kMaskChainUniformBytes = 16 + 8 * 4;

SVxGpuPassProgram maskProgram(const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// The stage names live as long as the programs that point at them.
const char* blendStageName(std::int32_t mode)
{
    static const std::array<std::string, 6> kNames = [] {
        std::array<std::string, 6> names;
        for (std::int32_t m = 0; m < 6; ++m)
            names[std::size_t(m)] = std::string("BezierMaskBlend") + VxMaskBlendModeName(m) + ".frag.zvc";
        return names;
    }();
    return kNames[std::size_t(mode)].c_str();
}

} // namespace

CVxMaskPasses::CVxMaskPasses()
    : m_inverse(maskProgram("BezierMaskInverse.frag.zvc"))
    , m_shrink(maskProgram("BezierMaskShrink.frag.zvc"))
    , m_firstMask(maskProgram("MaskCompositorFirst.frag.zvc"))
    , m_chain(maskProgram("MaskCompositorChain.frag.zvc"))
    , m_blends { CVxGpuPipelineVariants(maskProgram(blendStageName(0))),
        CVxGpuPipelineVariants(maskProgram(blendStageName(1))), CVxGpuPipelineVariants(maskProgram(blendStageName(2))),
        CVxGpuPipelineVariants(maskProgram(blendStageName(3))), CVxGpuPipelineVariants(maskProgram(blendStageName(4))),
        CVxGpuPipelineVariants(maskProgram(blendStageName(5))) }
{
}

void CVxMaskPasses::Init()
{
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    m_inverseUniforms = VxCreateDynamicBuffer(QelBufferUniform, kMaskInverseUniformBytes);
    m_firstMaskUniforms = VxCreateDynamicBuffer(QelBufferUniform, kMaskFirstUniformBytes);
    m_blendUniforms = VxCreateDynamicBuffer(QelBufferUniform, kMaskBlendUniformBytes);
    m_chainUniforms = VxCreateDynamicBuffer(QelBufferUniform, kMaskChainUniformBytes);
}

void CVxMaskPasses::Prepare()
{
    m_blends[VxMaskBlendAdd].Ensure(0);
}

void CVxMaskPasses::Release()
{
    m_inverse.Release();
    m_shrink.Release();
    m_firstMask.Release();
    m_chain.Release();
    for (CVxGpuPipelineVariants& blend : m_blends)
        blend.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_inverseUniforms.reset();
    m_firstMaskUniforms.reset();
    m_blendUniforms.reset();
    m_chainUniforms.reset();
}

void CVxMaskPasses::Begin(IVxVideoEffectResourceManager* manager, std::uint32_t variant)
{
    m_manager = manager;
    m_variant = variant;
}

bool CVxMaskPasses::DrawBlend(IVxVideoFrame* newMask, const SVxMasksSoFar& masksSoFar, IVxVideoFrame* target,
    std::int32_t mode, float alpha, bool inverse)
{
    if (mode < VxMaskBlendAdd || mode > VxMaskBlendDifference)
        return false;
    CVxGpuPipelineVariants& pipelines = m_blends[std::size_t(mode)];
    pipelines.Ensure(m_variant);
    CQelTexture* first = newMask->GetTexture();
    CQelTexture* second = masksSoFar.frame->GetTexture();
    if (!first || !second || !m_blendUniforms || !VxWriteUniforms(m_blendUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteInt(inverse ? 1 : 0);
            writer.WriteFloat(alpha);
            // The masks so far may store their rows the other way (a compositor's inputs).
            writer.WriteInt(first->IsFlipped() != second->IsFlipped() ? 1 : 0);
            writer.WriteFloat(masksSoFar.opacity);
            writer.WriteInt(masksSoFar.subtract ? 1 : 0);
        }))
        return false;
    return DrawPass(pipelines.Get(m_variant), target, m_blendUniforms.get(), { newMask, masksSoFar.frame });
}

bool CVxMaskPasses::DrawInverse(IVxVideoFrame* mask, IVxVideoFrame* target, float opacity, bool inverse)
{
    m_inverse.Ensure(m_variant);
    if (!m_inverseUniforms || !VxWriteUniforms(m_inverseUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteFloat(opacity);
            writer.WriteFloat(inverse ? 1.0f : 0.0f);
        }))
        return false;
    return DrawPass(m_inverse.Get(m_variant), target, m_inverseUniforms.get(), { mask });
}

bool CVxMaskPasses::DrawShrink(IVxVideoFrame* shape, IVxVideoFrame* band, IVxVideoFrame* target)
{
    m_shrink.Ensure(m_variant);
    return DrawPass(m_shrink.Get(m_variant), target, nullptr, { shape, band });
}

bool CVxMaskPasses::DrawFirstMask(IVxVideoFrame* mask, IVxVideoFrame* target, float opacity, bool subtract)
{
    m_firstMask.Ensure(m_variant);
    if (!m_firstMaskUniforms || !VxWriteUniforms(m_firstMaskUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteFloat(opacity);
            writer.WriteInt(subtract ? 1 : 0);
        }))
        return false;
    return DrawPass(m_firstMask.Get(m_variant), target, m_firstMaskUniforms.get(), { mask });
}

bool CVxMaskPasses::DrawChain(
    const SVxMasksSoFar& first, const std::vector<SVxMaskChainStep>& steps, IVxVideoFrame* target)
{
    CQelTexture* firstTexture = first.frame->GetTexture();
    if (steps.size() > kVxMaskChainSteps || !firstTexture)
        return false;
    m_chain.Ensure(m_variant);
    std::vector<IVxVideoFrame*> sources { first.frame };
    float alphas[4] = { first.opacity, 0, 0, 0 };
    std::int32_t modes[4] = {};
    std::int32_t flips[4] = {};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        CQelTexture* texture = steps[i].frame->GetTexture();
        if (!texture)
            return false;
        sources.push_back(steps[i].frame);
        alphas[i + 1] = steps[i].alpha;
        modes[i + 1] = steps[i].mode;
        flips[i + 1] = texture->IsFlipped() != firstTexture->IsFlipped() ? 1 : 0;
    }
    // Slots the chain does not read still get a texture bound.
    while (sources.size() < m_samplers.size())
        sources.push_back(first.frame);
    if (!m_chainUniforms || !VxWriteUniforms(m_chainUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec4(alphas);
            for (std::size_t i = 1; i <= kVxMaskChainSteps; ++i)
                writer.WriteInt(modes[i]);
            for (std::size_t i = 1; i <= kVxMaskChainSteps; ++i)
                writer.WriteInt(flips[i]);
            writer.WriteInt(first.subtract ? 1 : 0);
            writer.WriteInt(std::int32_t(1 + steps.size()));
        }))
        return false;
    return DrawPass(m_chain.Get(m_variant), target, m_chainUniforms.get(), sources);
}

bool CVxMaskPasses::DrawPass(CQelGraphicsPipelineState* pipeline, IVxVideoFrame* target, CQelBuffer* uniforms,
    const std::vector<IVxVideoFrame*>& sources)
{
    CQelTexture* texture = target->GetTexture();
    CQelBuffer* quad = m_manager ? VxStandardQuad(m_manager->GetDrawingPrograms(), m_variant, sources[0]->GetTexture())
                                 : nullptr;
    if (!pipeline || !texture || !quad)
        return false;
    SVxGpuDraw draw { pipeline, quad, {} };
    if (uniforms)
        draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, uniforms));
    for (std::size_t i = 0; i < sources.size(); ++i) {
        CQelTexture* source = sources[i]->GetTexture();
        if (!source)
            return false;
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(
            std::uint32_t(i + 1), QelStageMaskFragment, source, m_samplers[i].get()));
    }
    const SVxImagePosition position = VxFramePosition(target);
    return VxRecordGpuPass(texture, position.width, position.height, { draw }, false);
}
