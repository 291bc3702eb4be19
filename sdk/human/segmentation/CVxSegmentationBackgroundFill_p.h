#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxImageTextureCache.h"
#include "CVxModelNotLoadedNotice_p.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"

#include <memory>

// "segmentation background fill": what the inverted mask of "segmentation" marks (for people, the
// background) filled with a colour or a picture by "blend with mask", the picture first fitted to
// the frame by "gpu_resizer" unless it is to keep its size. Only composes its sub-effects.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSegmentationBackgroundFill : public CVxBuiltinGpuEffect {
public:
    CVxSegmentationBackgroundFill();
    ~CVxSegmentationBackgroundFill() override;

protected:
    // Without a segmentation model there is no region to fill: the clip shows as it is.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // Fetches or makes whatever sub-effect, settings or context is missing; false while any is.
    bool EnsureSegmentation();
    bool EnsureBlend();
    bool EnsureResizer();

    CVxComPtr<IVxVideoEffect> m_resizer;
    CVxComPtr<IVxEffectSettings> m_resizerSettings;
    CVxComPtr<IVxVideoEffect> m_segmentation;
    CVxComPtr<IVxEffectSettings> m_segmentationSettings;
    CVxComPtr<IVxEffectContext> m_segmentationContext;
    CVxComPtr<IVxVideoEffect> m_blend;
    CVxComPtr<IVxEffectSettings> m_blendSettings;
    std::unique_ptr<CVxImageTextureCache> m_images;
    CVxModelNotLoadedNotice m_modelNotice;
};
