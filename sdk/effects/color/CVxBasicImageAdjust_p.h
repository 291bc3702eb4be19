#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "VxGpuPass_p.h"

#include <string>
#include <vector>

class CVxSharedDrawPrograms;
class IVxVideoFrameAllocator;

// "basicimageadjust": photographic tone and colour sliders in linear light, in two passes: the
// tone controls (exposure, highlights, shadows, brightness, blackpoint) into an intermediate frame,
// then contrast, saturation and vibrance from it, the contrast pivoting on the intermediate's mean
// colour (measured on the GPU every frame) or on 0.25 in video mode. Each pass draws with the stage
// baked for the steps its sliders take (a slider within 0.001 of 0 takes none), since llvmpipe pays
// for every step a stage holds.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBasicImageAdjust : public CVxBuiltinGpuEffect {
public:
    CVxBasicImageAdjust();

protected:
    // Every slider within 1e-5 of 0, whatever the video mode.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    // A missing frame allocator, intermediate or mean level fails the render with input 0 shown in
    // the output. Frames without colour steps take the first pass alone, and only the contrast
    // outside video mode measures the mean.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // One pass's pipelines by the set of steps taken, a bit per step.
    struct SStagedPass {
        // The stages named <name><steps>.frag and <name>16F<steps>.frag, all behind one vertex stage.
        SStagedPass(const char* vertexShader, const char* name, std::size_t sets);
        CVxGpuPipelineVariants& For(std::size_t steps) { return pipelines[steps]; }
        void Release();

        std::vector<std::string> fragmentShaders;
        std::vector<CVxGpuPipelineVariants> pipelines;
    };

    // The contrast's tempered pivot from the mean, as a 1 x 1 half-float frame; null when it cannot be
    // allocated or drawn.
    CVxComPtr<IVxVideoFrame> TemperedPivot(
        IVxVideoFrame* mean, IVxVideoFrameAllocator* allocator, CVxSharedDrawPrograms* programs);

    SStagedPass m_tonePass;
    SStagedPass m_colourPass;
    CVxGpuPipelineVariants m_pivotPipelines;
    CVxRefPtr<CQelBuffer> m_toneUniforms;
    CVxRefPtr<CQelBuffer> m_colourUniforms;
    CVxRefPtr<CQelSampler> m_inputSampler;
    CVxRefPtr<CQelSampler> m_meanSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
};
