#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <cstdint>
#include <vector>

// "freckle": small dark spots on skin smoothed away without face data. At a working size of at most
// 540 pixels on the short side it finds the edges on skin (Sobel on red), closes them, keeps the
// small blobs on the host, spreads them a little and blends an edge-keeping blur of the frame over
// the full-size input through that mask ("surface blur", "inflation", "blend with mask" by name).
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxFreckleEffect : public CVxBuiltinGpuEffect {
public:
    // The sizes the input is resized to, in order, before the working size is reached: one direct
    // rescale to a short side of 540 below 1082, halvings above.
    static std::vector<SVxImagePosition> WorkingSizes(std::uint32_t width, std::uint32_t height);

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    // Fails without any of the three sub-effects.
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum ESubEffect { SurfaceBlur, Inflation, BlendWithMask, SubEffectCount };

    // The steps between the input and the blend; the blurred copy and the spot mask at the working
    // size, or the failure that stopped them.
    VxResult RenderMasks(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, std::int32_t level,
        CVxComPtr<IVxVideoFrame>* blurred, CVxComPtr<IVxVideoFrame>* spots);
    VxResult AllocateLike(IVxVideoFrame* output, const SVxImagePosition& position, CVxComPtr<IVxVideoFrame>* frame);
    bool DrawEdges(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* target);
    bool Inflate(IVxVideoFrame* source, IVxVideoFrame* target, float radius, bool shrink);
    // The small components of the edge mask into spots, through the host.
    VxResult FilterSpots(IVxVideoFrame* edges, std::int32_t level, IVxVideoFrame* spots);

    CVxGpuPipelineVariants m_edgePipelines { VxQuadPassProgram("FreckleSobelEdge.frag.zvc") };
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    std::array<CVxComPtr<IVxVideoEffect>, SubEffectCount> m_subEffects;
};
