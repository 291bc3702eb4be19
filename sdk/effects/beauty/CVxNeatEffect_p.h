#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <cstdint>
#include <vector>

class IVxVideoFrameAllocator;

// What one render of "neat" works with, read from the output frame and the settings.
struct SVxNeatRenderState {
    std::uint32_t outputWidth = 0;
    std::uint32_t outputHeight = 0;
    SVxImagePosition workPosition {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    int pixelFormat = 0;
    float intensity = 0;
    float detailsIntensity = 0;
    float blurThreshold = 0;
    float blurRadius = 0;
    bool fullResolution = true;
    std::uint32_t blendMode = 0;
    bool skinKey = false;
};

// "neat": skin smoothed by cancelling its fine detail. "highpass" takes the detail layer of the
// input (at half size in fast mode), "gaussian blur" softens it, and the inverted layer is blended
// back over the input in linear light, overlay or vivid light, optionally only where the skin key
// finds skin. Work frames come from a pool of the effect's own, sized for four output frames.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxNeatEffect : public CVxBuiltinGpuEffect {
public:
    CVxNeatEffect();
    ~CVxNeatEffect() override;

    // The bytes of four work frames of the output's size and pixel format, held to those of an 8K
    // output so that a wild frame size cannot ask for a pool beyond any GPU.
    static std::uint64_t PoolBytesFor(std::uint32_t width, std::uint32_t height, bool halfFloat);

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    // Fails without "highpass" or "gaussian blur".
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // False without a current context or when the pipeline of the slot cannot be built.
    bool EnsureBlendPipeline(std::uint32_t variant, std::uint32_t blendMode, bool skinKey);
    // Fills the state and makes the pool large enough for it.
    void PrepareRenderState(IVxVideoFrame* output, IVxEffectSettings* settings, SVxNeatRenderState* state);
    VxResult AllocateWorkFrame(const SVxNeatRenderState& state, CVxComPtr<IVxVideoFrame>* frame);
    // Input 0 into the work frames (at full resolution the input itself), its detail layer,
    // softened when the softening would show; the detail frame in detail.
    VxResult RenderDetailLayer(
        std::uint32_t variant, IVxVideoFrame* input, const SVxNeatRenderState& state, CVxComPtr<IVxVideoFrame>* detail);
    bool DrawBlendPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* detail, IVxVideoFrame* output,
        const SVxNeatRenderState& state);
    void ReleaseFramePool();
    static bool SameSize(IVxVideoFrame* frame, const SVxImagePosition& position);

    // By blend mode and skin key: mode × 2 + key.
    std::vector<CVxGpuPipelineVariants> m_blendPipelines;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxComPtr<IVxVideoFrameAllocator> m_frames;
    std::uint64_t m_poolBytes = 0;
    CVxComPtr<IVxVideoEffect> m_highpass;
    CVxComPtr<IVxVideoEffect> m_gaussianBlur;
};
