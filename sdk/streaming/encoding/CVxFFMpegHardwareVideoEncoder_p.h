#pragma once

#include "CVxFFMpegVideoEncoder_p.h"
#include "IVxHardwareEncoderRuntime_p.h"

#include <memory>

// What the NVENC, AMF and Quick Sync encoders share: H.264 and HEVC through FFmpeg's encoders of
// one vendor, reached through the runtime; the test open of their availability checks; the rate
// control and the open that names the vendor; frames read back or wrapped when the kind's own
// GPU path is not set up. Threads: the writer's thread.
class CVxFFMpegHardwareVideoEncoder : public CVxFFMpegVideoEncoder {
public:
    bool IsHardwareEncoder() override;
    CVxByteArray GetEncoderName(AVCodecID codecId) override;

protected:
    CVxFFMpegHardwareVideoEncoder(EVxVideoEncoderKind kind, CVxFFMpegFileWriter* writer,
        std::shared_ptr<IVxHardwareEncoderRuntime> runtime, const char* h264Encoder, const char* hevcEncoder);

    const AVCodec* FindEncoder(const char* name) const override;
    const std::shared_ptr<IVxHardwareEncoderRuntime>& runtime() const { return m_runtime; }

    // The vendor's H.264 encoder is in this FFmpeg and opens at 1920 by 1080, 1/30 and NV12
    // without options.
    bool H264EncoderFound() const;
    bool H264EncoderOpens() const;
    // Time base of the frame rate, no B-frames, constant bit rate.
    void SetHardwareRateControl(AVCodecContext* codecContext, const AVRational& frameRate);
    // Opens with the options (then freed), logging the result under the vendor's name.
    bool OpenLogged(AVCodecContext* codecContext, AVDictionary** options, const char* vendor);
    // A frame read back from the GPU or over host planes, sent with the frame counter as pts: what
    // every kind sends without its own GPU path.
    bool EncodeFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;

private:
    const std::shared_ptr<IVxHardwareEncoderRuntime> m_runtime;
    const char* const m_h264Encoder;
    const char* const m_hevcEncoder;
};
