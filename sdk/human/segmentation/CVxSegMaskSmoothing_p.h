#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxModelNotLoadedNotice_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <initializer_list>

// "seg mask smoothing": a one-channel mask (its first channel) closed or opened over 3 x 3, blurred
// by a separable 7-tap Gaussian and, with a history in its context, blended with the previous
// result where the mask is uncertain, so that the edge does not flicker. Nine draws a frame at most.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSegMaskSmoothing : public CVxBuiltinGpuEffect {
public:
    CVxSegMaskSmoothing();

    enum EProgram { Dilate, Erode, Gauss, Boundary, Temporal, Mix, ProgramCount };

protected:
    // Also without a person-mask model: then no input that reaches it through the framework can be
    // a segmentation result, and a picture read as a mask would turn grey.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool EnsurePrograms(std::uint32_t variant);
    // One draw of the program from the sources into the whole destination; stepped programs get
    // the step buffer at binding 0 and the sources after it.
    void Draw(EProgram program, CQelTexture* destination, std::initializer_list<CQelTexture*> sources,
        const float* step = nullptr);
    void GaussianBlur(CQelTexture* source, CQelTexture* destination);

    std::array<CVxGpuPipelineVariants, ProgramCount> m_programs;
    std::array<CVxRefPtr<CQelSampler>, 3> m_samplers;
    CVxRefPtr<CQelBuffer> m_step;
    CVxModelNotLoadedNotice m_modelNotice;
};
