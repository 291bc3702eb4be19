#pragma once

#include "CVxFFMpegHardwareVideoEncoder_p.h"
#include "CVxNvidiaLibraries_p.h"

// H.264 and HEVC on NVIDIA GPUs through "h264_nvenc" and "hevc_nvenc". Available when the current
// rendering context's GPU is NVIDIA's and the H.264 encoder opens. With GPU input each rendered
// texture is copied straight into a CUDA frame of FFmpeg's CUDA frames context; when that cannot be
// set up, frames are read back into host memory instead.
class CVxFFMpegVideoEncoderNVENC : public CVxFFMpegHardwareVideoEncoder {
public:
    CVxFFMpegVideoEncoderNVENC(CVxFFMpegFileWriter* writer, std::shared_ptr<IVxHardwareEncoderRuntime> runtime);

    std::unique_ptr<CVxFFMpegVideoEncoder> CreateEncoder() const override;
    bool IsAvailable() override;

protected:
    bool OpenEncoder(AVFormatContext* formatContext, AVCodecContext* codecContext, const SVxVideoResolution& resolution,
        const AVRational& frameRate, bool gpuInput, std::int32_t inputPixelFormat) override;
    bool EncodeFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;

private:
    // The CUDA frames context of the codec context, over FFmpeg's device on CUDA's first device.
    bool setUpGpuInput(AVCodecContext* codecContext);
    bool cudaDeviceName(char* name, int size) const;
    bool setUpCudaFrames(AVCodecContext* codecContext, const char* deviceName);
    bool copyIntoCudaFrame(IVxVideoFrame* frame, AVFrame* cudaFrame);

    CVxNvidiaLibraries m_libraries;
    // FFmpeg's device owns it.
    CUcontext m_cudaContext = nullptr;
};
