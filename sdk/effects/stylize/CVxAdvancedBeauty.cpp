/*
 * Retouches a frame through a chain of stages taken from a plan, which RenderEffect builds anew
 * for each render. A smoothing, matte or lookup stage makes a treated picture with one sub-effect,
 * a region mask with others, and blends the treated picture with its input through that mask.
 * InitGpuObjects must have supplied the sub-effects, and RenderEffect readies the accumulation
 * pipeline and the frame pool before any stage runs. The pool and its budget are kept between
 * renders.
 */
#include "CVxAdvancedBeauty_p.h"

#include "CVxGpuVideoFrameAllocator.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <vector>

namespace {

// Entry i becomes m_subEffects[i], and RenderStep picks from that array by ESubEffect value, so
// this order has to follow that enum; swapping two names would run the wrong effect.
constexpr const char* kSubEffectNames[]
    = { "neat", "lut", "human mask", "skin mask", "blend with mask", "set alpha", "matte" };

// The copy program added onto what the target holds.
SVxGpuPassProgram accumulateProgram()
{
    // Source and destination factors of one make the pass a plain sum: a mask value of 0.25 drawn
    // over 0.5 leaves 0.75, in colour and alpha alike.
    SVxGpuPassProgram program = VxQuadPassProgram("CopyTexture2DCommon.frag.zvc");
    program.blend.enable = true;
    program.blend.colorSrcFactor = QelBlendOne;
    program.blend.colorDstFactor = QelBlendOne;
    program.blend.alphaSrcFactor = QelBlendOne;
    program.blend.alphaDstFactor = QelBlendOne;
    return program;
}

} // namespace

CVxAdvancedBeauty::CVxAdvancedBeauty()
    : m_accumulatePipelines(accumulateProgram())
{
}

CVxAdvancedBeauty::~CVxAdvancedBeauty()
{
    if (m_frames)
        m_frames->Shutdown();
}

bool CVxAdvancedBeauty::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // One enabled strength is enough to need a render; the frame passes through only when all of
    // these are off. settings and passIndex must not be null.
    for (const std::int32_t id : { 200, 300, 400, 500, 700, 900 }) {
        if (VxAdvancedBeautyEnabled(settings->GetFloatParam(id)))
            return false;
    }
    return true;
}

VxResult CVxAdvancedBeauty::InitGpuObjects(CQelContext&)
{
    m_sampler = VxTakeClampSampler(0, QelFilterNearest);
    for (std::size_t i = 0; i < m_subEffects.size(); ++i) {
        m_subEffects[i] = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), kSubEffectNames[i]);
        // RenderStep uses its sub-effect without a null test, so a single missing one fails the
        // initialisation, even if the current settings would not need it.
        if (!m_subEffects[i])
            return VxResultFailure;
    }
    return VxResultSuccess;
}

void CVxAdvancedBeauty::ReleaseRenderer()
{
    m_accumulatePipelines.Release();
    m_sampler.reset();
    for (CVxComPtr<IVxVideoEffect>& effect : m_subEffects)
        effect.reset();
    if (m_frames)
        m_frames->Shutdown();
    m_frames.reset();
    // The zero budget goes with the null pool; EnsureFramePool makes a new one when a later render
    // needs it.
    m_framesBudget = 0;
}

VxResult CVxAdvancedBeauty::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const SVxAdvancedBeautyPlan plan = VxBuildAdvancedBeautyPlan(settings, output);
    // No face, or nothing to retouch: the frame as it is.
    if (!plan.landmarks || plan.stages.empty()) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    m_accumulatePipelines.Ensure(plan.variant);
    // These are tested before any stage draws, so on failure the output is given the input instead
    // of a half-made chain, and the caller still gets an error.
    if (!m_accumulatePipelines.Get(plan.variant) || !m_sampler || !EnsureFramePool(plan)) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    // A stage that cannot be drawn is left out: the next one reads what the one before made, and the
    // caller learns that the retouch is not whole.
    CVxComPtr<IVxVideoFrame> current = VxHeldFrame(inputs[0]);
    bool whole = true;
    for (std::size_t i = 0; i < plan.stages.size(); ++i) {
        const bool last = i + 1 == plan.stages.size();
        // Only the last stage draws into the output; the earlier ones get a pool frame each. With
        // three stages that all succeed, the third reads the second's pool frame and writes the
        // output.
        const CVxComPtr<IVxVideoFrame> target = last ? VxHeldFrame(output) : FullFrame(plan);
        if (target && RenderStage(plan.stages[i], plan, current.get(), target.get())) {
            current = target;
            continue;
        }
        whole = false;
        // No later stage will fill the output, so it gets the newest good picture, which is the
        // input itself if no stage succeeded.
        if (last)
            CopyGpuVideoFrame(current.get(), output, resourceManager());
    }
    return whole ? VxResultSuccess : VxResultFailure;
}

bool CVxAdvancedBeauty::EnsureFramePool(const SVxAdvancedBeautyPlan& plan)
{
    const std::uint64_t budget = VxAdvancedBeautyBudget(plan);
    // The pool only grows: after a budget of 80, a plan needing 50 keeps it and one needing 100
    // replaces it. This runs before the render takes its first frame, so none of its frames comes
    // from a replaced pool.
    if (m_frames && m_framesBudget >= budget)
        return true;
    if (m_frames)
        m_frames->Shutdown();
    m_frames.reset();
    m_framesBudget = 0;
    IVxVideoFrameAllocator* made = nullptr;
    if (VxCreateGpuVideoFrameAllocator(nullptr, budget, 0, &made) < 0 || !made)
        return false;
    m_frames.reset(made);
    m_framesBudget = budget;
    return true;
}

CVxComPtr<IVxVideoFrame> CVxAdvancedBeauty::FullFrame(const SVxAdvancedBeautyPlan& plan)
{
    IVxVideoFrame* made = nullptr;
    // The call's result is not looked at: a frame left null shows the failure. Callers either test
    // it or hand it to RenderStep as output, which refuses null.
    m_frames->AllocateVideoFrame(plan.pixelFormat, plan.position, plan.pixelAspectRatio, plan.proxyScale, 0, &made);
    return CVxComPtr<IVxVideoFrame>(made);
}

CVxComPtr<IVxVideoFrame> CVxAdvancedBeauty::MaskFrame(const SVxAdvancedBeautyPlan& plan)
{
    IVxVideoFrame* made = nullptr;
    m_frames->AllocateVideoFrame(plan.pixelFormat, plan.maskPosition, plan.pixelAspectRatio, plan.proxyScale, 0, &made);
    return CVxComPtr<IVxVideoFrame>(made);
}

bool CVxAdvancedBeauty::RenderStep(
    ESubEffect step, std::initializer_list<IVxVideoFrame*> inputs, IVxVideoFrame* output, const SettingsSetup& setup)
{
    IVxVideoEffect* effect = m_subEffects[step].get();
    CVxComPtr<IVxEffectSettings> settings;
    // A null setup passes null settings to the sub-effect, while an empty lambda passes a newly
    // made settings object with nothing set on it; the blend steps use the latter.
    if (setup) {
        IVxEffectSettings* made = nullptr;
        effect->CreateEffectSettings(&made);
        settings.reset(made);
        if (!settings)
            return false;
        setup(*settings);
    }
    const std::vector<IVxVideoFrame*> frames(inputs);
    // A null output, as from a failed allocation, gives false without rendering; answers of zero
    // or above count as success.
    return output
        && effect->Render(frames.data(), std::uint32_t(frames.size()), output, settings.get(), nullptr, 0) >= 0;
}

CVxComPtr<IVxVideoFrame> CVxAdvancedBeauty::RegionMask(
    const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, std::int32_t region, const float* strength)
{
    CVxComPtr<IVxVideoFrame> mask = MaskFrame(plan);
    const bool drawn = RenderStep(HumanMask, { input }, mask.get(), [&](IVxEffectSettings& settings) {
        settings.SetMenuParam(100, region);
        settings.SetObjectParam(200, plan.landmarks.get());
        // Without a strength the parameter keeps what CreateEffectSettings gave it.
        // RenderLutFeature relies on this, since its lookup step already received the intensity.
        if (strength)
            settings.SetFloatParam(400, *strength);
    });
    return drawn ? mask : CVxComPtr<IVxVideoFrame>();
}

bool CVxAdvancedBeauty::RenderStage(
    SVxAdvancedBeautyPlan::EStage stage, const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, IVxVideoFrame* output)
{
    switch (stage) {
    case SVxAdvancedBeautyPlan::Smoothing:
        return RenderSmoothingStage(plan, input, output);
    case SVxAdvancedBeautyPlan::Matte:
        return RenderMatteStage(plan, input, output);
    case SVxAdvancedBeautyPlan::ColourLookup:
        return RenderLutStage(plan, input, output);
    }
    return false;
}

bool CVxAdvancedBeauty::RenderSmoothingStage(
    const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, IVxVideoFrame* output)
{
    // The blend reads this picture together with the input, so it needs its own frame. Only that
    // blend writes the output.
    const CVxComPtr<IVxVideoFrame> smooth = FullFrame(plan);
    if (!RenderStep(Neat, { input }, smooth.get(), [&](IVxEffectSettings& settings) {
            settings.SetFloatParam(100, 1.0);
            settings.SetFloatParam(200, plan.neatDetails);
            settings.SetFloatParam(300, plan.neatBlurThreshold);
            settings.SetFloatParam(400, plan.neatBlurRadius);
            settings.SetMenuParam(500, plan.neatBlendMode);
        }))
        return false;
    const CVxComPtr<IVxVideoFrame> mask = BuildSmoothingMask(plan, input);
    return mask && RenderStep(BlendWithMask, { input, smooth.get(), mask.get() }, output, [](IVxEffectSettings&) {});
}

CVxComPtr<IVxVideoFrame> CVxAdvancedBeauty::BuildSmoothingMask(const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input)
{
    // The sum stays null when no weight is enabled, and a failed step answers null as well;
    // RenderSmoothingStage takes either as a failure.
    CVxComPtr<IVxVideoFrame> sum;
    for (std::size_t k = 0; k < plan.smoothingWeights.size(); ++k) {
        const float weight = plan.smoothingWeights[k];
        if (!VxAdvancedBeautyEnabled(weight))
            continue;
        CVxComPtr<IVxVideoFrame> mask = RegionMask(plan, input, SVxAdvancedBeautyPlan::kSmoothingRegions[k], &weight);
        if (!mask)
            return {};
        // The face only where the skin is.
        if (k == 0 && plan.skinKey) {
            // SetAlpha reads both masks, so its result goes to a third frame, which then replaces
            // the region mask.
            const CVxComPtr<IVxVideoFrame> skin = MaskFrame(plan);
            const CVxComPtr<IVxVideoFrame> keyed = MaskFrame(plan);
            if (!RenderStep(SkinMask, { input }, skin.get(), nullptr)
                || !RenderStep(SetAlpha, { mask.get(), skin.get() }, keyed.get(), nullptr))
                return {};
            mask = keyed;
        }
        // The first mask serves as the sum without a copy. Later masks are new frames, so
        // AccumulateMask never reads the frame it draws into.
        if (!sum)
            sum = mask;
        else if (!AccumulateMask(mask.get(), plan, sum.get()))
            return {};
    }
    return sum;
}

bool CVxAdvancedBeauty::RenderMatteStage(const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, IVxVideoFrame* output)
{
    const CVxComPtr<IVxVideoFrame> matte = FullFrame(plan);
    if (!RenderStep(Matte, { input }, matte.get(), [&](IVxEffectSettings& settings) {
            settings.SetFloatParam(100, plan.matteStrength);
            settings.SetFloatParam(200, plan.matteFillRadius);
            settings.SetFloatParam(300, plan.matteSpatialSigma);
            settings.SetFloatParam(400, plan.matteRangeSigma);
            settings.SetIntParam(500, plan.matteIterations);
            settings.SetIntParam(600, plan.matteRows);
            settings.SetIntParam(700, plan.matteColumns);
            settings.SetIntParam(800, plan.matteBins);
        }))
        return false;
    const CVxComPtr<IVxVideoFrame> mask = RegionMask(plan, input, 0, &plan.matteStrength);
    return mask && RenderStep(BlendWithMask, { input, matte.get(), mask.get() }, output, [](IVxEffectSettings&) {});
}

bool CVxAdvancedBeauty::RenderLutStage(const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, IVxVideoFrame* output)
{
    // Filtering first tells which retouch is the last. If four are listed and only the first two
    // are enabled, the second must write the output, which a test for the list's last entry would
    // miss.
    std::vector<const SVxAdvancedBeautyPlan::SLutFeature*> features;
    for (const SVxAdvancedBeautyPlan::SLutFeature& feature : plan.lutFeatures) {
        if (VxAdvancedBeautyEnabled(feature.intensity))
            features.push_back(&feature);
    }
    // Each retouch reads the one before; the stage never writes into its input.
    CVxComPtr<IVxVideoFrame> current = VxHeldFrame(input);
    for (std::size_t i = 0; i < features.size(); ++i) {
        const CVxComPtr<IVxVideoFrame> target = i + 1 == features.size() ? VxHeldFrame(output) : FullFrame(plan);
        // One failed retouch fails the whole stage; RenderEffect then goes on from the stage's
        // input, without the retouches already made.
        if (!target || !RenderLutFeature(plan, *features[i], current.get(), target.get()))
            return false;
        current = target;
    }
    return true;
}

bool CVxAdvancedBeauty::RenderLutFeature(const SVxAdvancedBeautyPlan& plan,
    const SVxAdvancedBeautyPlan::SLutFeature& feature, IVxVideoFrame* input, IVxVideoFrame* output)
{
    const CVxComPtr<IVxVideoFrame> looked = FullFrame(plan);
    if (!RenderStep(Lut, { input }, looked.get(), [&](IVxEffectSettings& settings) {
            settings.SetStringParam(100, feature.lutPath);
            settings.SetFloatParam(200, feature.intensity);
        }))
        return false;
    const CVxComPtr<IVxVideoFrame> mask = RegionMask(plan, input, feature.region, nullptr);
    return mask && RenderStep(BlendWithMask, { input, looked.get(), mask.get() }, output, [](IVxEffectSettings&) {});
}

bool CVxAdvancedBeauty::AccumulateMask(IVxVideoFrame* source, const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* target)
{
    CQelTexture* texture = source->GetTexture();
    CQelBuffer* quad
        = texture ? VxStandardQuad(resourceManager()->GetDrawingPrograms(), plan.variant, texture) : nullptr;
    if (!quad || !target->GetTexture())
        return false;
    const SVxGpuDraw draw { m_accumulatePipelines.Get(plan.variant), quad,
        { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, texture, m_sampler.get()) } };
    // The pass has to keep the target's content for the additive blend to build a sum. The size is
    // the mask's, as both frames come from MaskFrame.
    return VxRecordGpuPassOver(target->GetTexture(), plan.maskPosition.width, plan.maskPosition.height, { draw });
}
