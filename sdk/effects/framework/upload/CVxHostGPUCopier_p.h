#pragma once

#include "CVxBaseGPUVideoEffect.h"
#include "CVxHostGpuUploader_p.h"

#include <memory>

// "host_gpu_copier": moves frames between host memory and the GPU. A host input with a GPU output
// is uploaded and converted to RGBA; a GPU input with a host output is downloaded. Lives on the
// rendering thread of its resource manager, with that thread's QELA context current.
class CVxHostGPUCopier : public CVxBaseGPUVideoEffect {
public:
    CVxHostGPUCopier();
    ~CVxHostGPUCopier() override;

protected:
    void GetSupportedInputPixelFormats(std::uint32_t inputIndex, std::vector<std::int32_t>* out) override;
    bool AcceptsMixedMemoryLocations(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output) override;
    VxResult InitRenderer() override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // GPU frame into a host frame of an encoder's format.
    VxResult Download(IVxVideoFrame* gpu, IVxVideoFrame* host);

    std::unique_ptr<CVxHostGpuUploader> m_uploader;
};
