#pragma once

#include "CVxBaseGPUVideoEffect.h"
#include "CVxGpuToHostDownloader.h"
#include "CVxGrowableTexture.h"
#include "CVxHostGpuUploader_p.h"

#include <memory>

// "host_gpu_copier": moves frames between host memory and the GPU. A host input with a GPU output
// is uploaded and converted to RGBA, a colour frame with a separate alpha frame is uploaded into
// two targets and combined; a GPU input with a host output is downloaded. Lives on the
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
    // Colour times the alpha frame's red channel into a GPU frame of the same size.
    VxResult UploadPair(IVxVideoFrame* color, IVxVideoFrame* alpha, IVxVideoFrame* output, float gain);
    // Draws the two uploaded targets through the shared set-alpha program.
    VxResult DrawPair(CQelTexture* color, CQelTexture* alpha, IVxVideoFrame* output);

    // The colour and alpha targets of the two-input upload, for each output depth.
    struct SPairTargets {
        CVxGrowableTexture color;
        CVxGrowableTexture alpha;
    };

    std::unique_ptr<CVxHostGpuUploader> m_uploader;
    std::unique_ptr<CVxGpuToHostDownloader> m_downloader;
    std::unique_ptr<SPairTargets> m_pairTargets8;
    // Only where the context renders into half-float formats.
    std::unique_ptr<SPairTargets> m_pairTargets16;
};
