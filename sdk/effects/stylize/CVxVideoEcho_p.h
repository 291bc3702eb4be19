#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

class CVxVideoEchoContext;

// "video echo": earlier frames of the input laid over the current one, each tinted by a channel
// gain and faded by an opacity, so that moving content leaves a coloured trail. The context keeps
// copies of the last "Echo Frame Count" x "Echo Frame Interval" inputs; every interval-th of them is
// blended, oldest first, in passes of up to eight textures, each pass after the first starting from
// the one before.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxVideoEcho : public CVxBuiltinGpuEffect {
public:
    CVxVideoEcho();

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    struct SSlot {
        IVxVideoFrame* frame;
        std::array<float, 3> gain;
        float opacity;
    };

    // A copy of the frame that outlives the render, or null when none can be made.
    CVxComPtr<IVxVideoFrame> CopyForHistory(IVxVideoFrame* frame);
    // The passes over the history's selection into the output; false when one could not be drawn.
    bool Blend(const CVxVideoEchoContext& state, IVxEffectSettings* settings, int count, int interval,
        IVxVideoFrame* output);
    bool DrawPass(std::array<SSlot, 8> passSlots, IVxVideoFrame* target);

    CVxGpuPipelineVariants m_pipelines;
    std::array<CVxRefPtr<CQelSampler>, 8> m_samplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
