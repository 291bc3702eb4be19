#pragma once

#include "CVxFFMpegHardwareVideoEncoder_p.h"

// H.264 and HEVC on Intel GPUs through "h264_qsv" and "hevc_qsv". Available, without a message,
// when the H.264 encoder opens. The GPU input path would fill FFmpeg's QSV frames through the Media
// SDK's conversion of Direct3D 9 surfaces, which a session here never has, so frames are read back
// into host memory.
class CVxFFMpegVideoEncoderQSV : public CVxFFMpegHardwareVideoEncoder {
public:
    CVxFFMpegVideoEncoderQSV(CVxFFMpegFileWriter* writer, std::shared_ptr<IVxHardwareEncoderRuntime> runtime);

    std::unique_ptr<CVxFFMpegVideoEncoder> CreateEncoder() const override;
    bool IsAvailable() override;

protected:
    bool OpenEncoder(AVFormatContext* formatContext, AVCodecContext* codecContext, const SVxVideoResolution& resolution,
        const AVRational& frameRate, bool gpuInput, std::int32_t inputPixelFormat) override;
};
