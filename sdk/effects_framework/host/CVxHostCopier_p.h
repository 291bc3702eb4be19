#pragma once

#include "CVxBaseHostVideoEffect.h"
#include "VxcConvertImage.h"

#include <memory>
#include <vector>

// The internal effect "host_copier": copies a host frame into a host frame of the same or another
// pixel format on the CPU, slice by slice on the resource manager's parallel runner. Each slice
// converts with scratch images of its own, kept between frames.
class CVxHostCopier : public CVxBaseHostVideoEffect {
protected:
    void GetSupportedInputPixelFormats(std::uint32_t inputIndex, std::vector<std::int32_t>* out) override;
    VxResult PrepareRender(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
        std::uint32_t sliceCount) override;
    VxResult RenderEffectInThread(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t sliceIndex,
        std::uint32_t sliceCount) override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;

private:
    // One per slice; a slice touches only its own.
    std::vector<std::unique_ptr<VxcConvertContext>> m_scratch;
};
