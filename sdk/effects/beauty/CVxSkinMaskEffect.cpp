#include "CVxSkinMaskEffect_p.h"

#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

void CVxSkinMaskEffect::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

VxResult CVxSkinMaskEffect::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    return VxResultSuccess;
}

void CVxSkinMaskEffect::ReleaseRenderer()
{
    m_pipelines.Release();
    m_nearestSampler.reset();
    m_linearSampler.reset();
}

VxResult CVxSkinMaskEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings*, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    CQelTexture* source = inputs[0]->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    // A pass without its pipeline would leave whatever the output held.
    if (!m_pipelines.Get(variant) || !quad || !m_nearestSampler || !m_linearSampler || !output->GetTexture()) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    const SVxImagePosition in = VxFramePosition(inputs[0]);
    const SVxImagePosition out = VxFramePosition(output);
    const bool sameSize = in.width == out.width && in.height == out.height;
    const SVxGpuDraw draw { m_pipelines.Get(variant), quad,
        { SQelResourceBinding::SampledTexture(
            0, QelStageMaskFragment, source, sameSize ? m_nearestSampler.get() : m_linearSampler.get()) } };
    if (!VxRecordGpuPass(output->GetTexture(), out.width, out.height, { draw }, false))
        return VxResultFailure;
    return VxResultSuccess;
}
