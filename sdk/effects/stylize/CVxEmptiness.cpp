/*
 * Blurs the frame in two passes, across into an intermediate frame and then down into the output,
 * with weights that halve at each step from the centre. The length parameter is in full-resolution
 * pixels, so a proxy factor scales it wherever it is compared with the threshold or turned into a
 * step. GetOutputGeometry enlarges the output to make room for the blur. Both passes go through
 * RenderPass and share one uniform buffer, which is rewritten for each.
 */
#include "CVxEmptiness_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxProxyFactor_p.h"
#include "VxRectF.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>

namespace {

// In pixels of the frame at hand, after proxy scaling: a length of 0.0015 at half size counts as
// 0.00075 and is not drawn.
constexpr float kPassThroughLength = 0.001f;
// Five weights at a 16-byte stride, then the step.
constexpr std::int32_t kEmptinessUniformBytes = 5 * 16 + 8;

SVxGpuPassProgram emptinessProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "Emptiness.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

float lengthOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

} // namespace

CVxEmptiness::CVxEmptiness()
    : m_pipelines(emptinessProgram())
{
}

std::array<float, 5> CVxEmptiness::TapWeights()
{
    // 1 + 2 (1/2 + 1/4 + 1/8 + 1/16) = 2.875.
    std::array<float, 5> weights {};
    // The weights come to about 0.348, 0.174, 0.087, 0.043 and 0.022. With the first used once and
    // the others on both sides they add up to 1, so brightness is kept.
    float halving = 1.0f;
    for (float& weight : weights) {
        weight = halving / 2.875f;
        halving /= 2;
    }
    return weights;
}

bool CVxEmptiness::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    if (lengthOf(settings) * VxProxyFactorOf(inputs[0]) > kPassThroughLength)
        return false;
    *passIndex = 0;
    return true;
}

VxResult CVxEmptiness::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const float length = lengthOf(settings);
    // Refuses to grow when the scaled length is below the threshold. If VxFirstInputGeometry then
    // reports no geometry, the base class decides it.
    const auto grow = [length](const SVxInputGeometry& input, SVxRectF& grown) {
        if (length * VxProxyFactor(input.proxyScale) < kPassThroughLength)
            return false;
        // The display rectangle is in full-resolution units, as the length is.
        VxOffsetRectF(input.displayRect, -length, length, -length, length, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

VxResult CVxEmptiness::InitGpuObjects(CQelContext&)
{
    m_sampler = VxTakeClampSampler(0, QelFilterNearest);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kEmptinessUniformBytes);
    return VxResultSuccess;
}

void CVxEmptiness::PrepareRenderObjects()
{
    // Variant 1, for half-float outputs, is left to the Ensure call in RenderEffect.
    m_pipelines.Ensure(0);
}

void CVxEmptiness::ReleaseRenderer()
{
    m_pipelines.Release();
    m_sampler.reset();
    m_uniforms.reset();
}

VxResult CVxEmptiness::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    IVxVideoEffectResourceManager* manager = resourceManager();
    // Whatever stops the blur, the output shows the input rather than an older picture.
    const auto undrawn = [&](VxResult result) {
        VxShowInputInstead(inputs[0], output, manager);
        return result;
    };
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    // RenderPass uses the manager's drawing programs without a check of its own, so their presence
    // is established here.
    if (!m_pipelines.Get(variant) || !m_sampler || !m_uniforms || !VxHasDrawPrograms(manager))
        return undrawn(VxResultFailure);
    CVxComPtr<IVxVideoFrame> intermediate;
    const VxResult result = VxAllocateIntermediateFrame(manager, output, &intermediate);
    // Tests the frame itself and hands the allocator's result on to the caller.
    if (!intermediate)
        return undrawn(result);

    // Eight steps span the length: the blur reaches half of it on either side.
    const float length = lengthOf(settings) * VxProxyFactorOf(output);
    const SVxImagePosition position = VxFramePosition(output);
    // Steps are in texture units: a length of 40 on a width of 1000 gives 0.005, or 5 pixels, and
    // four such steps reach 20. The maximum with 1 avoids a division by zero on an empty frame.
    const float across[2] = { length / float(std::max(position.width, 1u)) * 0.125f, 0 };
    const float down[2] = { 0, length / float(std::max(position.height, 1u)) * 0.125f };
    // The second pass reads what the first one wrote, so the order is fixed, and a failed first
    // pass skips the second.
    if (!RenderPass(variant, inputs[0]->GetTexture(), intermediate.get(), across)
        || !RenderPass(variant, intermediate->GetTexture(), output, down))
        return undrawn(VxResultFailure);
    return VxResultSuccess;
}

bool CVxEmptiness::RenderPass(std::uint32_t variant, CQelTexture* source, IVxVideoFrame* target, const float step[2])
{
    // Fetched for each pass because the quad depends on the source, which is the input first and
    // the intermediate frame after that.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    const SVxImagePosition position = VxFramePosition(target);
    if (!source || !target->GetTexture() || !quad)
        return false;
    const std::array<float, 5> weights = TapWeights();
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            // In std140 each array element takes 16 bytes, so the five floats fill 80 bytes and
            // the step starts at offset 80.
            writer.WriteFloatArray(weights.data(), std::uint32_t(weights.size()));
            writer.WriteVec2(step);
        }))
        return false;
    const SVxGpuDraw draw { m_pipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_sampler.get()),
        } };
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}
