#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <cstdint>

// What "dir blur" and "zoom blur" share: a streak of "Length" pixels drawn in one pass, directly
// from the input or, with "Mipmap", as the blend of two halved levels of it; the output grows by the
// length on every side. Both forms' pipelines must build before either draws; whatever else stops
// a form leaves input 0 in the output and fails the render.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxStreakBlur : public CVxBuiltinGpuEffect {
protected:
    CVxStreakBlur(const char* directShader, const char* mipmapShader, std::int32_t mipmapParamId);

    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

    virtual bool RenderDirect(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
        IVxEffectSettings* settings) = 0;
    virtual bool RenderMipmapped(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
        IVxEffectSettings* settings) = 0;

    // "Length" held to its declared range, in full-resolution pixels.
    static float LengthOf(IVxEffectSettings* settings);

    // The direct pass: the input at binding 1 (slot-0 linear sampler) under the uniforms, a buffer of
    // at least kVxUniformInputBytes whose first bytes the vertex stage hands on.
    bool DrawDirect(std::uint32_t variant, CQelTexture* source, IVxVideoFrame* output, CQelBuffer* uniforms);
    // The mipmapped pass: the larger level at binding 1, the smaller at binding 2, each read with
    // its own texture coordinates so that either may store its rows either way.
    bool DrawLevels(std::uint32_t variant, CQelTexture* larger, CQelTexture* smaller, IVxVideoFrame* output,
        CQelBuffer* uniforms);

    CQelSampler* LevelSampler() const { return m_samplers[0].get(); }

private:
    CVxGpuPipelineVariants m_direct;
    CVxGpuPipelineVariants m_mipmap;
    std::int32_t m_mipmapParamId;
    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxRefPtr<CQelBuffer> m_levelQuad;
};
