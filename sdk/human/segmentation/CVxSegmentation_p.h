#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGuideFilter_p.h"
#include "CVxModelNotLoadedNotice_p.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "VxGpuPass_p.h"

#include <array>

// "segmentation": the person, sky or half-body mask of a frame from the human detector, refined
// (the sky by the guided filter, the others by "seg mask smoothing"), drawn into the output
// (optionally inverted) or multiplied into the input. Detection runs on the frame the context holds,
// else on the input converted on the host.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSegmentation : public CVxBuiltinGpuEffect {
public:
    CVxSegmentation();
    ~CVxSegmentation() override;

    struct SRenderParams {
        std::int32_t segmentType = 0;
        bool inverse = false;
        bool outputMask = false;
        std::int32_t detectInterval = 0;
        SVxImagePosition imagePosition {};
        SVxRational pixelAspectRatio { 1, 1 };
        SVxRational proxyScale { 1, 1 };
        std::int32_t outputPixelFormat = 13;
        std::uint32_t variant = 0;
    };

protected:
    // Without a model of the kind no mask can come: the input shows as it is.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool EnsurePrograms(std::uint32_t variant);
    CVxComPtr<IVxVideoFrame> DetectMask(IVxVideoFrame* detectionFrame, const SRenderParams& params);
    CVxComPtr<IVxVideoFrame> UploadMask(IVxVideoFrame* mask);
    // The mask refined for its kind; null when a temporary frame cannot be had.
    CVxComPtr<IVxVideoFrame> Refine(IVxVideoFrame* input, CVxComPtr<IVxVideoFrame> mask, const SRenderParams& params);
    CVxComPtr<IVxVideoFrame> Temporary(const SVxImagePosition& position, const SRenderParams& params);
    bool DrawMask(
        IVxVideoFrame* source, const SRenderParams& params, IVxVideoFrame* target, bool inverted, bool mirror);
    bool DrawCutOut(IVxVideoFrame* input, const SRenderParams& params, IVxVideoFrame* output);

    CVxGpuPipelineVariants m_copy;
    std::array<CVxGpuPipelineVariants, 2> m_mask; // plain, inverted
    CVxRefPtr<CQelBuffer> m_mirror;
    CVxRefPtr<CQelSampler> m_nearest;
    CVxRefPtr<CQelSampler> m_linear;
    int m_detectorId = -1;
    CVxComPtr<IVxVideoEffect> m_smoothing;
    CVxComPtr<IVxEffectSettings> m_smoothingSettings;
    CVxComPtr<IVxEffectContext> m_smoothingContext;
    bool m_hasSubEffects = false;
    CVxGuideFilter m_guideFilter;
    CVxModelNotLoadedNotice m_modelNotice;
};
