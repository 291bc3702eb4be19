#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "edge": the edges of the red channel (Sobel or Roberts, "Type") in "Color", over the picture
// ("Keep RGB") or alone on black; optionally found on a bilateral-smoothed copy with a soft
// threshold ("Smooth Edge"), or as white Roberts edges blurred into a glow screened onto the
// picture ("Edge Shining", through "gaussian blur"). Whatever stops a render leaves input 0 in the
// output and fails it.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxEdge : public CVxBuiltinGpuEffect {
public:
    CVxEdge();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum EFamily { Sobel, Roberts, Glow, FamilyCount };

    // Input 0 copied into the target and its edges drawn over the copy.
    bool DrawEdges(std::uint32_t variant, std::int32_t mode, IVxVideoFrame* input, IVxVideoFrame* target,
        IVxEffectSettings* settings);
    bool RenderOperatorPass(std::uint32_t variant, std::int32_t mode, EFamily family, IVxVideoFrame* source,
        IVxVideoFrame* target, IVxEffectSettings* settings);
    // The edge image's glow screened onto input 0 in the output.
    bool RenderGlow(std::uint32_t variant, std::int32_t mode, IVxVideoFrame* input, IVxVideoFrame* edges,
        IVxVideoFrame* output);

    // [family][blend mode]: mode 1 lays the edges over the copied picture, mode 0 over black.
    std::array<std::array<CVxGpuPipelineVariants, 2>, FamilyCount> m_pipelines;
    std::array<CVxRefPtr<CQelSampler>, 3> m_nearestSamplers;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelBuffer> m_glowVertices;
};
