#include "CVxPortraitShadowFill_p.h"

#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxImageInUse_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxSdrWhiteGain_p.h"
#include "VxSubEffectStep_p.h"
#include "VxThreeTextureStrip_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// Color (vec3), Translation, Width, Height, Opacity.
constexpr std::int32_t kShadowFillUniformBytes = 36;
constexpr std::uint32_t kPatternCacheLimit = 32;

} // namespace

CVxPortraitShadowFill::CVxPortraitShadowFill()
    : m_pipelines(VxThreeTextureProgram("PortraitShadowFill.frag.zvc"))
{
}

bool CVxPortraitShadowFill::IsPassThrough(
    IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return !m_modelNotice.modelLoaded(name(), creationFlag() != 0, VxDetectionModel::PersonMasks);
}

void CVxPortraitShadowFill::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

VxResult CVxPortraitShadowFill::InitGpuObjects(CQelContext&)
{
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    m_vertices = VxCreateDynamicBuffer(QelBufferVertex, kVxThreeTextureStripBytes);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kShadowFillUniformBytes);
    m_patterns = std::make_unique<CVxImageTextureCache>(resourceManager(), kPatternCacheLimit);
    return VxResultSuccess;
}

void CVxPortraitShadowFill::ReleaseRenderer()
{
    m_pipelines.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_vertices.reset();
    m_uniforms.reset();
    if (m_patterns)
        m_patterns->Clear();
    m_patterns.reset();
}

VxResult CVxPortraitShadowFill::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    const CVxString path = settings->GetStringParam(400);
    const bool ready = m_pipelines.Get(variant) && m_vertices && m_uniforms && m_patterns;
    CVxComPtr<IVxVideoFrame> mask;
    // Whatever is missing (the person's segmentation among them), the output shows the frame rather
    // than an older picture, and the caller learns that the fill was not drawn. A clip without a
    // person mask therefore stays as it is, even without a pattern.
    const bool masked = ready && RenderPersonMask(inputs[0], output, settings, &mask);
    // No pattern, nothing to fill: the layer is empty.
    if (masked && path.isEmpty()) {
        VxClearGpuFrame(output);
        return VxResultSuccess;
    }
    CVxRefPtr<CQelTexture> pattern;
    const bool drawn = masked && (pattern = VxImageInUse(*m_patterns, path))
        && DrawFill(variant, inputs[0], pattern.get(), mask.get(), settings, output);
    if (!drawn) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxPortraitShadowFill::RenderPersonMask(
    IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, CVxComPtr<IVxVideoFrame>* mask)
{
    IVxVideoEffectResourceManager* manager = resourceManager();
    const CVxComPtr<IVxVideoEffect> segmentation
        = VxBuiltinSubEffect(videoEffect(), manager, creationFlag(), "segmentation");
    const CVxComPtr<IVxVideoEffect> midtones = VxBuiltinSubEffect(videoEffect(), manager, creationFlag(), "midtones");
    if (!segmentation || !midtones)
        return false;
    // The segmentation keeps state between frames of a clip, but this effect has no context to keep
    // it in: a new one each frame, as its settings.
    IVxEffectContext* madeContext = nullptr;
    segmentation->CreateEffectContext(false, &madeContext);
    const CVxComPtr<IVxEffectContext> segmentationContext(madeContext);
    IVxEffectSettings* madeSettings = nullptr;
    segmentation->CreateEffectSettings(&madeSettings);
    const CVxComPtr<IVxEffectSettings> segmentationSettings(madeSettings);
    CVxComPtr<IVxVideoFrame> person;
    if (!segmentationContext || !segmentationSettings
        || VxAllocateIntermediateFrame(manager, output, &person) != VxResultSuccess)
        return false;
    // The person rather than the background.
    segmentationSettings->SetMenuParam(100, 0);
    segmentationSettings->SetBooleanParam(200, 1);
    IVxVideoFrame* const inputs[] = { input };
    if (segmentation->Render(inputs, 1, person.get(), segmentationSettings.get(), segmentationContext.get(), 0) < 0)
        return false;
    return VxRenderSubEffectStepIntoNewFrame(
        midtones.get(), manager, person.get(), output,
        [settings](IVxEffectSettings* band) {
            for (const std::int32_t id : { 100, 200, 300 })
                band->SetFloatParam(id, settings->GetFloatParam(id));
            band->SetBooleanParam(400, 0);
        },
        mask);
}

bool CVxPortraitShadowFill::DrawFill(std::uint32_t variant, IVxVideoFrame* input, CQelTexture* pattern,
    IVxVideoFrame* mask, IVxEffectSettings* settings, IVxVideoFrame* output)
{
    CQelTexture* inputTexture = input->GetTexture();
    CQelTexture* maskTexture = mask->GetTexture();
    const SVxImagePosition position = VxFramePosition(output);
    if (!inputTexture || !maskTexture || !output->GetTexture() || position.width == 0 || position.height == 0)
        return false;
    const VxThreeTextureStrip strip = VxMakeThreeTextureStrip({ -1, 1, 1, -1 }, { inputTexture, pattern, maskTexture });
    float color[4] = {};
    settings->GetColorParam(500, color);
    const float gain = VxSdrWhiteGain(output, settings);
    const float tint[3] = { color[0] * gain, color[1] * gain, color[2] * gain };
    const float translation[2] = { float(settings->GetFloatParam(600)), float(settings->GetFloatParam(700)) };
    if (!m_vertices->UploadData(0, strip.data(), kVxThreeTextureStripBytes)
        || !VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
               writer.WriteVec3(tint);
               writer.WriteVec2(translation);
               writer.WriteFloat(float(position.width));
               writer.WriteFloat(float(position.height));
               writer.WriteFloat(float(settings->GetFloatParam(800)));
           }))
        return false;
    const SVxGpuDraw draw { m_pipelines.Get(variant), m_vertices.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, pattern, m_samplers[1].get()),
            SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, maskTexture, m_samplers[2].get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
