/*
 * Runs one host render as prepare, slices, finish. RenderEffect chooses between the parallel
 * runner and a single slice on the calling thread, and packs its arguments into a job that all
 * slices share. The slices report back only through the job's atomic failure, which RenderEffect
 * reads once the runner returns.
 */
#include "CVxBaseHostVideoEffect.h"

#include "CVxMessageLogger.h"
#include "CVxParallelRunner.h"
#include "IVxVideoEffectResourceManager.h"
#include "VxEffectProcessorCount_p.h"

#include <atomic>

// Lives on RenderEffect's stack and holds borrowed pointers, so it is valid only while the
// runner's call lasts. Apart from failure, the slices only read its fields.
struct CVxBaseHostVideoEffect::SSliceJob {
    CVxBaseHostVideoEffect* effect;
    IVxVideoFrame* const* inputs;
    std::uint32_t count;
    IVxVideoFrame* output;
    IVxEffectSettings* settings;
    IVxEffectContext* context;
    std::int32_t renderFlags;
    // The first failure of any slice; the slices write it from their threads.
    std::atomic<VxResult> failure { VxResultSuccess };
};

void CVxBaseHostVideoEffect::renderSlice(void* job, int index, int count)
{
    auto& slice = *static_cast<SSliceJob*>(job);
    const VxResult result = slice.effect->RenderEffectInThread(slice.inputs, slice.count, slice.output, slice.settings,
        slice.context, slice.renderFlags, std::uint32_t(index), std::uint32_t(count));
    // The exchange succeeds only while failure still holds VxResultSuccess. If two slices fail,
    // the one that gets here first sets the result and the other's code is dropped.
    VxResult none = VxResultSuccess;
    if (result < 0)
        slice.failure.compare_exchange_strong(none, result);
}

VxResult CVxBaseHostVideoEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
{
    CVxParallelRunner* runner = nullptr;
    // With fewer than two processors runner stays null, which selects the single-slice path below
    // and needs no resource manager.
    if (VxEffectProcessorCount() >= 2) {
        runner = resourceManager() ? resourceManager()->GetParallelRunner() : nullptr;
        if (!runner) {
            CVxMessageLogger().error("Failed to get parallel runner object for video effect %s", name().constData());
            return VxResultOutOfMemory;
        }
    }
    // PrepareRender learns the slice count before any slice runs, so an effect can set up its
    // per-slice state there.
    const std::uint32_t sliceCount = runner ? std::uint32_t(runner->threadCount()) : 1;
    VxResult result = PrepareRender(inputs, count, output, settings, context, renderFlags, sliceCount);
    if (result < 0) {
        CVxMessageLogger().error("PrepareRender() failed for video effect %s", name().constData());
        return result;
    }
    if (runner) {
        // A slice that failed leaves its rows unfinished, so the render fails too.
        SSliceJob job { this, inputs, count, output, settings, context, renderFlags };
        runner->run(renderSlice, &job);
        result = job.failure.load();
    } else {
        result = RenderEffectInThread(inputs, count, output, settings, context, renderFlags, 0, 1);
    }
    // Only negative results are failures; a positive one from a slice still ends in
    // VxResultSuccess.
    if (result < 0) {
        CVxMessageLogger().error("RenderEffectInThread() failed for video effect %s", name().constData());
        return result;
    }
    // Skipped when PrepareRender or a slice fails, so an effect cannot count on it to undo what
    // PrepareRender did.
    FinishRender(inputs, count, output, settings, context, renderFlags);
    return VxResultSuccess;
}

VxResult CVxBaseHostVideoEffect::PrepareRender(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*,
    IVxEffectContext*, std::int32_t, std::uint32_t)
{
    return VxResultSuccess;
}

void CVxBaseHostVideoEffect::FinishRender(
    IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*, IVxEffectContext*, std::int32_t)
{
}
