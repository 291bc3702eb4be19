#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxMatteBilateralGrid_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "matte": takes the shine off the picture by the dichromatic reflection model. Each pixel's
// maximum chromaticity is compared with an estimate of its surface's maximum diffuse chromaticity,
// got by filtering the maximum-chromaticity picture with the bilateral grid, guided by an
// approximate diffuse chromaticity, and keeping the per-pixel maximum; the difference is the
// specular part, and shiny pixels are filled with darker colours from their neighbourhood. The grid
// needs compute shaders: without them the input goes on unchanged.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMatte : public CVxBuiltinGpuEffect {
public:
    CVxMatte();

    enum EPass { MaxChromaticity, ApproxDiffuseChromaticity, Maximum, Specular, Fill, PassCount };

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // Every pipeline of the variant and the uniform buffer; false while one is missing.
    bool EnsurePipelines(std::uint32_t variant);
    // The pass from the textures (the first picks the quad) into the target.
    void DrawPass(EPass pass, std::uint32_t variant, IVxVideoFrame* first, IVxVideoFrame* second, IVxVideoFrame* target);

    std::array<CVxGpuPipelineVariants, PassCount> m_pipelines;
    CVxMatteBilateralGrid m_grid;
    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
