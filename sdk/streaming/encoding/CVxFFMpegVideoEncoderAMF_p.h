#pragma once

#include "CVxFFMpegHardwareVideoEncoder_p.h"

// H.264 and HEVC through AMD's "h264_amf" and "hevc_amf". Available, without a message, when the
// H.264 encoder opens. The GPU input path over Direct3D 11 needs FFmpeg's D3D11VA device, which
// this FFmpeg lacks, so frames are read back into host memory.
class CVxFFMpegVideoEncoderAMF : public CVxFFMpegHardwareVideoEncoder {
public:
    CVxFFMpegVideoEncoderAMF(CVxFFMpegFileWriter* writer, std::shared_ptr<IVxHardwareEncoderRuntime> runtime);

    std::unique_ptr<CVxFFMpegVideoEncoder> CreateEncoder() const override;
    bool IsAvailable() override;

protected:
    bool OpenEncoder(AVFormatContext* formatContext, AVCodecContext* codecContext, const SVxVideoResolution& resolution,
        const AVRational& frameRate, bool gpuInput, std::int32_t inputPixelFormat) override;
};
