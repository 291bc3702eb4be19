/*
 * Runs a mask texture through a chain of full-size draws: two 3 x 3 morphology passes, a blur in
 * two directions and, when the context holds an earlier result, a blend with it. RenderEffect
 * makes temporaries in the target's format and size for the call and hands them from Draw to Draw,
 * reusing one as soon as its content has been read. What lasts between frames is the texture in
 * the context, which is sampled as the previous result and then overwritten with the new one.
 * InitGpuObjects has to run before rendering, since the draws share its samplers and step buffer.
 */
#include "CVxSegMaskSmoothing_p.h"

#include "CQelContext.h"
#include "CVxSegMaskSmoothingContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

constexpr std::int32_t kSegMaskSmoothingStepBytes = 2 * sizeof(float);

// Creation failure and an invalid texture both come back as null, so callers test the pointer
// alone. It needs a current context, which RenderEffect checks before calling.
CVxRefPtr<CQelTexture> segMaskSmoothingTexture(CQelTexture* like)
{
    CQelContext* context = CQelContext::GetCurrent();
    CVxRefPtr<CQelTexture> texture(
        context->CreateTexture(like->GetFormat(), like->GetSize(), 1, QelTextureRenderTarget));
    if (texture && !texture->IsValid())
        texture.reset();
    return texture;
}

} // namespace

// The array is indexed by EProgram, so the order here must follow the enum.
CVxSegMaskSmoothing::CVxSegMaskSmoothing()
    : m_programs { CVxGpuPipelineVariants(VxQuadPassProgram("SegMaskSmoothingDilate.frag.zvc")),
        CVxGpuPipelineVariants(VxQuadPassProgram("SegMaskSmoothingErode.frag.zvc")),
        CVxGpuPipelineVariants(VxQuadPassProgram("SegMaskSmoothingGauss.frag.zvc")),
        CVxGpuPipelineVariants(VxQuadPassProgram("SegMaskSmoothingBoundary.frag.zvc")),
        CVxGpuPipelineVariants(VxQuadPassProgram("SegMaskSmoothing.frag.zvc")),
        CVxGpuPipelineVariants(VxQuadPassProgram("SegMaskSmoothingMix.frag.zvc")) }
{
}

bool CVxSegMaskSmoothing::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // A count below 1 turns the effect off before the model is asked about; 1 smooths without
    // blending, and larger counts blend with the previous result.
    return settings->GetIntParam(200) < 1
        || !m_modelNotice.modelLoaded(name(), creationFlag() != 0, VxDetectionModel::PersonMasks);
}

void CVxSegMaskSmoothing::PrepareRenderObjects()
{
    // The result can be ignored because RenderEffect ensures the programs again for the variant it
    // needs; variant 1 waits for a half-float target.
    EnsurePrograms(0);
}

VxResult CVxSegMaskSmoothing::InitGpuObjects(CQelContext&)
{
    // Three samplers, because Mix, the draw with the most sources, reads three textures.
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot)
        m_samplers[slot] = VxTakeClampSampler(slot, QelFilterLinear);
    m_step = VxCreateDynamicBuffer(QelBufferUniform, kSegMaskSmoothingStepBytes);
    return VxResultSuccess;
}

void CVxSegMaskSmoothing::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants& program : m_programs)
        program.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_step.reset();
}

bool CVxSegMaskSmoothing::EnsurePrograms(std::uint32_t variant)
{
    bool built = true;
    for (CVxGpuPipelineVariants& program : m_programs)
        built = program.Ensure(variant) && program.Get(variant) && built;
    return built;
}

VxResult CVxSegMaskSmoothing::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    if (!CQelContext::GetCurrent())
        return VxResultFailure;
    const bool roiBlack = settings->GetBooleanParam(100);
    const std::int32_t frameCount = settings->GetIntParam(200);
    CQelTexture* source = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    CVxSharedDrawPrograms* shared = resourceManager()->GetDrawingPrograms();
    const std::uint32_t variant = target && target->GetFormat() == QelFormatRGBA16F ? 1 : 0;
    CVxRefPtr<CQelTexture> t0, t1, t2;
    if (target) {
        t0 = segMaskSmoothingTexture(target);
        t1 = segMaskSmoothingTexture(target);
        t2 = segMaskSmoothingTexture(target);
    }
    // The mask rather than whatever the output held shows when the smoothing cannot run.
    if (!source || !t0 || !t1 || !t2 || !shared || !m_step || !m_samplers[2] || !EnsurePrograms(variant)) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }

    // A closing fills holes in a mask of people on black; an opening removes specks.
    const float cellStep[2] = { 1.0f / float(target->GetSize().width), 1.0f / float(target->GetSize().height) };
    // After these passes and the blur, t1 keeps the unblurred mask and t0 the blurred one.
    // Overwriting t0 is fine by then, as its first content has been consumed.
    Draw(roiBlack ? Dilate : Erode, t0.get(), { source }, cellStep);
    Draw(roiBlack ? Erode : Dilate, t1.get(), { t0.get() }, cellStep);
    GaussianBlur(t1.get(), t0.get());

    auto* history = dynamic_cast<CVxSegMaskSmoothingContext*>(context);
    CQelTexture* result = t0.get();
    // A count of 1 skips the blend but still replaces the kept texture below, so a later call with
    // 2 starts from the latest mask.
    if (history && history->Previous() && frameCount != 1) {
        CQelTexture* previous = history->Previous();
        // Boundary has to read t1 before Temporal overwrites it. Temporal cannot write straight
        // into previous, which it samples; Mix can, as it reads the three temporaries, and so
        // updates the history in place.
        Draw(Boundary, t2.get(), { t1.get() });
        Draw(Temporal, t1.get(), { t0.get(), previous });
        Draw(Mix, previous, { t0.get(), t1.get(), t2.get() });
        result = previous;
    } else if (history) {
        history->KeepPrevious(t0);
    }
    VxDrawCopy(shared, result, target, std::uint32_t(target->GetSize().width), std::uint32_t(target->GetSize().height),
        variant, m_samplers[0].get());
    return VxResultSuccess;
}

void CVxSegMaskSmoothing::Draw(
    EProgram program, CQelTexture* destination, std::initializer_list<CQelTexture*> sources, const float* step)
{
    // The pipeline has to match the format of the texture drawn into, so the variant follows the
    // destination.
    const std::uint32_t variant = destination->GetFormat() == QelFormatRGBA16F ? 1 : 0;
    SVxGpuDraw draw;
    draw.pipeline = m_programs[program].Get(variant);
    // The quad is made for the first source, so the list must not be empty.
    draw.vertices = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, *sources.begin());
    std::int32_t binding = 0;
    if (step) {
        // Stepped draws share this buffer, so it is refilled right before each is recorded.
        // Textures then start at binding 1 instead of 0, while their samplers still count from 0.
        m_step->UploadData(0, step, kSegMaskSmoothingStepBytes);
        draw.bindings.push_back(SQelResourceBinding::UniformBuffer(binding++, QelStageMaskFragment, m_step.get()));
    }
    std::size_t slot = 0;
    for (CQelTexture* source : sources)
        draw.bindings.push_back(
            SQelResourceBinding::SampledTexture(binding++, QelStageMaskFragment, source, m_samplers[slot++].get()));
    VxRecordGpuPass(destination, std::uint32_t(destination->GetSize().width),
        std::uint32_t(destination->GetSize().height), { draw }, false);
}

void CVxSegMaskSmoothing::GaussianBlur(CQelTexture* source, CQelTexture* destination)
{
    const CVxRefPtr<CQelTexture> across = segMaskSmoothingTexture(destination);
    if (!across)
        return;
    // One axis of the step is zero in each pass, so 7 + 7 samples do the work of 49. The
    // intermediate texture leaves the source intact for the Boundary draw.
    const float horizontal[2] = { 1.0f / float(destination->GetSize().width), 0.0f };
    const float vertical[2] = { 0.0f, 1.0f / float(destination->GetSize().height) };
    Draw(Gauss, across.get(), { source }, horizontal);
    Draw(Gauss, destination, { across.get() }, vertical);
}
