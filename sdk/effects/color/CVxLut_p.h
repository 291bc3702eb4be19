#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxLutTableCache_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "lut": every pixel's colour mapped through a colour table from a ".zvlut" file or a ".png" LUT
// image and mixed with the unmapped colour by the intensity. Half-float colours up to 2 are looked
// up at half their value, and beyond the table it is extended from its cell corners. The last 16
// tables stay loaded.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLut : public CVxBuiltinGpuEffect {
public:
    CVxLut();

protected:
    // Without a path or with an intensity below 0.001 nothing is mapped.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The shader families: evenly spaced cube levels, cube levels through the shaper, LUT images.
    enum EFamily { UniformCube, ShapedCube, Image, FamilyCount };
    struct SFamily {
        CVxGpuPipelineVariants pipelines;
        std::int32_t uniformSize;
        CVxRefPtr<CQelBuffer> uniforms;
    };

    void WriteUniforms(EFamily family, const SVxLutTable& table, float intensity);

    std::array<SFamily, FamilyCount> m_families;
    CVxLutTableCache m_tables;
    CVxRefPtr<CQelSampler> m_nearestInputSampler;
    CVxRefPtr<CQelSampler> m_linearInputSampler;
    CVxRefPtr<CQelSampler> m_tableSampler;
    CVxRefPtr<CQelSampler> m_shaperSampler;
};
