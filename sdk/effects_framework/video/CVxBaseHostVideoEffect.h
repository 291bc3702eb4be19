#pragma once

#include "CVxBaseVideoEffect.h"

// The base of effects that render host frames on the CPU. A render is cut into horizontal slices
// (HostSliceRows) that run at the same time on the parallel runner of the resource manager, one per
// task thread, or as one slice on the calling thread on a single-processor machine. Slices must
// write disjoint rows; the calling thread waits for all of them before FinishRender, and a slice
// that fails fails the render.
class CVxBaseHostVideoEffect : public CVxBaseVideoEffect {
protected:
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

    // Before the slices, on the calling thread.
    virtual VxResult PrepareRender(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t sliceCount);
    // One slice; runs on a task thread of the parallel runner.
    virtual VxResult RenderEffectInThread(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t sliceIndex,
        std::uint32_t sliceCount)
        = 0;
    // After every slice has finished, on the calling thread.
    virtual void FinishRender(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags);

private:
    struct SSliceJob;
    static void renderSlice(void* job, int index, int count);
};
