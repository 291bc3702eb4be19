#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "SVxAdvancedBeautyPlan_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <functional>
#include <initializer_list>

class IVxVideoFrameAllocator;

// "advanced beauty": faces retouched region by region from the landmarks the AR scene gives. Up to
// three stages each run another effect over the whole frame and mix its result back inside face
// masks of "human mask": smoothing ("neat", through the face, under-eye and nasolabial masks, the
// face optionally keyed by "skin mask"), matte ("matte", through the face mask) and colour lookup
// ("lut" for the eyes, teeth and dark circles, each through its own region). Masks are made and
// summed at half size; every intermediate frame comes from a pool of the effect's own.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxAdvancedBeauty : public CVxBuiltinGpuEffect {
public:
    CVxAdvancedBeauty();
    ~CVxAdvancedBeauty() override;

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // Fails without any of the seven sub-effects.
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum ESubEffect { Neat, Lut, HumanMask, SkinMask, BlendWithMask, SetAlpha, Matte, SubEffectCount };
    using SettingsSetup = std::function<void(IVxEffectSettings&)>;

    // The pool of the plan's budget, replaced when it is too small.
    bool EnsureFramePool(const SVxAdvancedBeautyPlan& plan);
    CVxComPtr<IVxVideoFrame> FullFrame(const SVxAdvancedBeautyPlan& plan);
    CVxComPtr<IVxVideoFrame> MaskFrame(const SVxAdvancedBeautyPlan& plan);
    // The sub-effect from the inputs into the output, with fresh settings changed by setup, or with
    // none when setup is empty. False when the settings or the render fail.
    bool RenderStep(ESubEffect step, std::initializer_list<IVxVideoFrame*> inputs, IVxVideoFrame* output,
        const SettingsSetup& setup);
    // A face region of "human mask" into a new half-size frame; null when it cannot be drawn.
    CVxComPtr<IVxVideoFrame> RegionMask(
        const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, std::int32_t region, const float* strength);

    bool RenderStage(SVxAdvancedBeautyPlan::EStage stage, const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input,
        IVxVideoFrame* output);
    bool RenderSmoothingStage(const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, IVxVideoFrame* output);
    CVxComPtr<IVxVideoFrame> BuildSmoothingMask(const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input);
    bool RenderMatteStage(const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, IVxVideoFrame* output);
    bool RenderLutStage(const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* input, IVxVideoFrame* output);
    bool RenderLutFeature(const SVxAdvancedBeautyPlan& plan, const SVxAdvancedBeautyPlan::SLutFeature& feature,
        IVxVideoFrame* input, IVxVideoFrame* output);
    // The source mask added onto the target mask.
    bool AccumulateMask(IVxVideoFrame* source, const SVxAdvancedBeautyPlan& plan, IVxVideoFrame* target);

    CVxGpuPipelineVariants m_accumulatePipelines;
    CVxRefPtr<CQelSampler> m_sampler;
    std::array<CVxComPtr<IVxVideoEffect>, SubEffectCount> m_subEffects;
    CVxComPtr<IVxVideoFrameAllocator> m_frames;
    std::uint64_t m_framesBudget = 0;
};
