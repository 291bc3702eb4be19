#pragma once

#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <vector>

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The masks so far as a blend reads them: the frame times the opacity, or with subtract the
// opacity less the frame, so that a first mask needs no pass of its own. Plain value.
struct SVxMasksSoFar {
    IVxVideoFrame* frame = nullptr;
    float opacity = 1;
    bool subtract = false;
};

// A mask that a chain blends into the masks before it, times alpha. Plain value.
struct SVxMaskChainStep {
    IVxVideoFrame* frame = nullptr;
    std::int32_t mode = 0;
    float alpha = 1;
};

// How many masks a chain pass blends after its first.
constexpr std::size_t kVxMaskChainSteps = 3;

// The one-pass steps of the mask effects over whole frames, each result held in [0, 1] on either
// output variant (half-float targets keep what blending or subtraction leaves outside): the mask
// blend programs, inversion with opacity, a shape less its edge band, a first mask scaled by or
// subtracted from an opacity, and a chain of blends over several masks. Each answers false when
// its pipeline, a texture or the shared draw programs are missing, having drawn nothing.
//
// Lives on its effect's rendering thread; every call but the constructor with the effect's QELA
// context current.
class CVxMaskPasses {
public:
    CVxMaskPasses();

    void Init();
    void Prepare();
    void Release();

    // For one render: the manager whose draw programs the passes take and the output's variant.
    void Begin(IVxVideoEffectResourceManager* manager, std::uint32_t variant);

    // target = the mode's combination of the new mask (times alpha, inverted when asked) with the
    // masks so far, in all four channels; modes 0 to 5 of VxMaskBlendModes_p.h.
    bool DrawBlend(IVxVideoFrame* newMask, const SVxMasksSoFar& masksSoFar, IVxVideoFrame* target,
        std::int32_t mode, float alpha, bool inverse);
    // target = mask, inverted (1 - mask) when asked, times opacity.
    bool DrawInverse(IVxVideoFrame* mask, IVxVideoFrame* target, float opacity, bool inverse);
    // target = shape - band; both drawn by this effect, so with one row order.
    bool DrawShrink(IVxVideoFrame* shape, IVxVideoFrame* band, IVxVideoFrame* target);
    // target = mask times opacity, or with subtract opacity - mask, upright whatever the mask's row
    // order.
    bool DrawFirstMask(IVxVideoFrame* mask, IVxVideoFrame* target, float opacity, bool subtract);
    // target = the first mask as the masks so far read it, then each step's mask blended in by
    // its mode in order, as a DrawBlend per step would leave it (a mode without a program leaves
    // the masks so far); at most kVxMaskChainSteps steps.
    bool DrawChain(const SVxMasksSoFar& first, const std::vector<SVxMaskChainStep>& steps, IVxVideoFrame* target);

private:
    // The program over the whole target with the quad of the first source's row order.
    bool DrawPass(CQelGraphicsPipelineState* pipeline, IVxVideoFrame* target, CQelBuffer* uniforms,
        const std::vector<IVxVideoFrame*>& sources);

    CVxGpuPipelineVariants m_inverse;
    CVxGpuPipelineVariants m_shrink;
    CVxGpuPipelineVariants m_firstMask;
    CVxGpuPipelineVariants m_chain;
    std::array<CVxGpuPipelineVariants, 6> m_blends;
    std::array<CVxRefPtr<CQelSampler>, 1 + kVxMaskChainSteps> m_samplers;
    CVxRefPtr<CQelBuffer> m_inverseUniforms;
    CVxRefPtr<CQelBuffer> m_firstMaskUniforms;
    CVxRefPtr<CQelBuffer> m_blendUniforms;
    CVxRefPtr<CQelBuffer> m_chainUniforms;
    IVxVideoEffectResourceManager* m_manager = nullptr;
    std::uint32_t m_variant = 0;
};
