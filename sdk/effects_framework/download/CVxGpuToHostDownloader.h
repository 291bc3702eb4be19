#pragma once

#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CVxAlignedBuffer.h"
#include "CVxGrowableTexture.h"
#include "CVxUnchangedUploadPass.h"
#include "SVxImagePlanes.h"
#include "VxResult.h"
#include "VxcConvertImage.h"

#include <array>
#include <cstdint>
#include <vector>

class CQelBuffer;
class CQelTexture;
class IVxVideoFrame;

// Reads rendered GPU frames (pixel formats 13 and 14) back into host frames for encoding,
// thumbnails and image grabs. RGBA and BGRA are read as they are; YUV formats are packed on the
// GPU into 4:2:2 texels of two pixels each, read back and unpacked on the CPU; half-float frames are
// tone-mapped to SDR or encoded for their HDR transfer on the way. On a renderer that draws on the
// processor, 8-bit frames bound for YUV420P are read as they are and converted by the SIMD kernels,
// or pass on the planes they were uploaded from while they still hold that picture. The targets,
// programs and the scratch buffer are kept between frames. Lives on one rendering thread and uses the QELA context
// current there; not thread-safe.
class CVxGpuToHostDownloader {
public:
    CVxGpuToHostDownloader();
    CVxGpuToHostDownloader(const CVxGpuToHostDownloader&) = delete;
    CVxGpuToHostDownloader& operator=(const CVxGpuToHostDownloader&) = delete;
    ~CVxGpuToHostDownloader();

    // Host formats 0, 1, 2, 6, 11, 12, 15, 16 and 17, of the source's size. A failure may leave
    // the host planes partly written.
    VxResult Download(IVxVideoFrame* source, IVxVideoFrame* host);
    // Drops the textures and the scratch buffer; the programs stay.
    void ReleaseCachedResources();

private:
    enum EProgram : std::size_t { Pack, PackHdr, PackTenBit, PackTenBitHdr, ExtractChannel, HdrToSdr, ProgramCount };
    struct SDraw;
    struct SFrame;

    VxResult DownloadYuv(const SFrame& frame);
    VxResult DownloadConverted(const SFrame& frame);
    VxResult DownloadRgb(const SFrame& frame);
    VxResult DownloadTenBit(const SFrame& frame);
    VxResult Extract(CQelTexture* source, std::uint32_t width, std::uint32_t height, int channel,
        std::uint8_t* destination, int lineSize);
    bool Draw(const SDraw& draw);
    CQelGraphicsPipelineState* Program(EProgram program, std::int32_t targetFormat);
    std::uint8_t* Scratch(std::size_t size);

    bool m_exactTargets = false;
    bool m_cpuConversions = false;
    std::int32_t m_alphaFormat;
    std::int32_t m_tenBitFormat;
    CVxGrowableTexture m_packed;
    CVxGrowableTexture m_alpha;
    CVxGrowableTexture m_tenBit;
    CVxRefPtr<CQelSampler> m_sampler;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, ProgramCount> m_programs;
    CVxAlignedBuffer m_scratch { 64, 65536 };
    // The BGRA reads go through RGBA.
    VxcConvertContext m_convert;
    CVxUnchangedUploadPass m_uploadPass;
};
