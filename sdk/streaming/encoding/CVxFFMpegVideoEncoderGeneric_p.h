#pragma once

#include "CVxFFMpegVideoEncoder_p.h"

// The software encoder: libx264, libx265, libvpx, libvpx-vp9, mpeg4, mpeg2video and gif, as far as
// this FFmpeg has them. Always available and last in a writer's list, so every export can fall
// back to it; the only one for HDR output.
class CVxFFMpegVideoEncoderGeneric : public CVxFFMpegVideoEncoder {
public:
    explicit CVxFFMpegVideoEncoderGeneric(CVxFFMpegFileWriter* writer);

    std::unique_ptr<CVxFFMpegVideoEncoder> CreateEncoder() const override;
    bool IsAvailable() override;
    // RGBA for GIF, YUV 4:2:2 planar for MPEG-2, else what FFmpeg lists.
    void GetSupportedPixelFormats(AVCodecID codecId, std::vector<std::int32_t>* out) override;
    bool IsHardwareEncoder() override;
    CVxByteArray GetEncoderName(AVCodecID codecId) override;

protected:
    bool OpenEncoder(AVFormatContext* formatContext, AVCodecContext* codecContext, const SVxVideoResolution& resolution,
        const AVRational& frameRate, bool gpuInput, std::int32_t inputPixelFormat) override;
    bool EncodeFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;

private:
    void setTimeBase(AVCodecContext* codecContext, const AVRational& frameRate) const;
    void setRateControl(AVCodecContext* codecContext, AVDictionary** options);
    void setAverageBitrate(AVCodecContext* codecContext) const;
    void setConstantQuality(AVCodecContext* codecContext, AVDictionary** options) const;
    void setProfile(AVCodecContext* codecContext) const;
    void setPreset(const AVCodecContext* codecContext, AVDictionary** options) const;
    void setHdr(AVCodecContext* codecContext, const SVxVideoResolution& resolution, AVDictionary** options) const;
    void setBFrames(AVCodecContext* codecContext) const;
    bool open(AVCodecContext* codecContext, AVDictionary** options);
    // GIF's 3-3-2 frame from an RGBA read-back.
    CVxAVFrame gifFrameOf(IVxVideoFrame* frame);
};
