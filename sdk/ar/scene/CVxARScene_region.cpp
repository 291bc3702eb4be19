// The shared helpers of the render steps: copies, each entry's own clock and the blend through a
// scene entry's region.
#include "CVxARScene_p.h"

#include "CVxARSceneContext_p.h"
#include "CVxARSceneEffect.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "IVxEffectSettings.h"
#include "VxCopyGpuVideoFrame.h"

#include <cmath>
#include <limits>

// Helps the render steps with three things: copying a frame unless source and target are the same,
// setting the times of a sub-effect, and mixing a result into its source through a shape mask. The
// blend needs two sub-effects in a row, and falls back to a plain copy of the source when it lacks
// the mask or the blend settings, so the result is then left out.
void CVxARScene::Copy(IVxVideoFrame* source, IVxVideoFrame* target) const
{
    if (source != target)
        CopyGpuVideoFrame(source, target, resourceManager());
}

void CVxARScene::ApplyEntryTime(const CVxARSceneEffect* entry, std::int32_t targetId, const SVxARSceneFrameState& state,
    IVxEffectSettings* settings)
{
    constexpr std::int64_t none = std::numeric_limits<std::int64_t>::min();
    const SVxARSceneEffectState* entryState = nullptr;
    // Only a named entry has a state to look up; without one the settings run on the scene's
    // clock.
    if (entry && !entry->name.isEmpty() && state.sceneContext)
        entryState = state.sceneContext->effectState(entry->name, targetId);
    if (!entryState) {
        settings->SetTimes(state.sceneTime, 0, none);
        return;
    }
    // A switched-off entry keeps the times its settings were made with.
    if (entryState->disabled)
        return;
    // The difference wraps in 32 bits like the scene clock does.
    const std::int32_t since = std::int32_t(std::uint32_t(state.sceneTimeMs) - std::uint32_t(entryState->enableTime));
    // Milliseconds become the thousandths that sceneTime counts in: 250 gives 250000. Going
    // through double keeps 3000000 * 1000 from overflowing 32 bits.
    settings->SetTimes(std::int64_t(std::floor(double(since) * 1000 + 0.5)), 0, none);
}

void CVxARScene::BlendThroughRegion(const SVxARSceneFrameState& state, const std::vector<float>& points, float value,
    IVxVideoFrame* source, IVxVideoFrame* result, IVxVideoFrame* target)
{
    const CVxComPtr<IVxEffectSettings> maskSettings = CreateSubEffectSettings(ShapeMask);
    // No frame is allocated without mask settings, so the one test below covers both failures.
    const CVxComPtr<IVxVideoFrame> mask = maskSettings ? AllocateFrameLike(state) : CVxComPtr<IVxVideoFrame>();
    if (!mask) {
        Copy(source, target);
        return;
    }
    CVxRefPtr<CVxMaskGeneratorRegionInfo> info(new CVxMaskGeneratorRegionInfo);
    SVxMaskRegion region;
    region.regionType = 0;
    region.points = points;
    info->regions().push_back(region);
    maskSettings->SetObjectParam(200, info.get());
    maskSettings->SetFloatParam(100, value);
    IVxVideoFrame* maskInput = result;
    m_subEffects[ShapeMask]->Render(&maskInput, 1, mask.get(), maskSettings.get(), nullptr, 0);
    const CVxComPtr<IVxEffectSettings> blendSettings = CreateSubEffectSettings(BlendWithMask);
    if (!blendSettings) {
        Copy(source, target);
        return;
    }
    // The order matters: untouched picture, processed picture, then the mask between them.
    IVxVideoFrame* inputs[3] = { source, result, mask.get() };
    m_subEffects[BlendWithMask]->Render(inputs, 3, target, blendSettings.get(), nullptr, 0);
}
