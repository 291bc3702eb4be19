#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CQelSampler.h"

class CVxStaticFrameContext;

// "static frame": from a start time on, a still captured into the context is shown instead of the
// live input, refreshed after each interval unless told never to; for a while after the start the
// still keeps following the input. Draws only with the host's copy program.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxStaticFrame : public CVxBuiltinGpuEffect {
protected:
    // A still refreshed on every frame is the input itself.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    // Without the host's draw programs or a held frame the output gets the input (or is cleared)
    // and the frame fails.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    void DrawFrame(IVxVideoFrame* source, IVxVideoFrame* target);

    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
};

// Whether the render at now (milliseconds) captures a new still.
struct SVxStaticFrameTimes {
    std::int64_t now;
    std::int64_t start;
    std::int64_t interval;
    std::int64_t frameInterval;
    std::int64_t lastCapture;
    bool dontRepeat;
};
bool VxStaticFrameCaptures(const SVxStaticFrameTimes& times);
