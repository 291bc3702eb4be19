#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxMaskPasses_p.h"

#include <vector>

// One input of the mask compositor that takes part. Plain value.
struct SVxMaskCompositorEntry {
    std::int32_t mode = 0;
    float opacity = 1;
    std::uint32_t input = 0;
};

// The inputs that take part, in input order: mode from the int array -100 and opacity from the
// float array 100, "Add" at 1.0 where an array (or the settings) ends; mode "None" leaves an
// input out.
std::vector<SVxMaskCompositorEntry> VxCollectMaskEntries(IVxEffectSettings* settings, std::uint32_t inputCount);

// "mask compositor": up to 128 input masks combined one after the other by their blend modes and
// opacities into one mask; no input taking part gives a full mask.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMaskCompositor : public CVxBuiltinGpuEffect {
protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CVxMaskPasses m_passes;
};
