#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "CVxRefCountedImageBuffer.h"
#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"
#include "VxFFMpegPointers_p.h"
#include "VxcConvertImage.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxFFMpegFileWriter;

enum EVxVideoEncoderKind : std::int32_t {
    VxVideoEncoderSoftware = 0,
    VxVideoEncoderQuickSync = 1,
    VxVideoEncoderNvenc = 2,
    VxVideoEncoderAmf = 3,
};

struct SVxAVBufferRefDeleter {
    void operator()(AVBufferRef* buffer) const { av_buffer_unref(&buffer); }
};
using CVxAVBufferRefPtr = std::unique_ptr<AVBufferRef, SVxAVBufferRefDeleter>;

// The video encoder of a writer's video stream, over one libavcodec encoder context: the open
// settings every encoder shares, frames made from host or GPU frames, encoder timestamps mapped
// back to the caller's stream times, packets written into the writer's container and the drain.
// Each kind (software, NVENC, AMF, Quick Sync) names its FFmpeg encoders, says whether it can run
// here, adds its own options and sends frames.
//
// A writer keeps one unopened prototype of each available kind, which tells which codecs the kind
// can encode and makes the encoder that is opened. Threads: the writer's thread only; GPU frames
// need that thread's current rendering context and the writer factory's resource manager.
class CVxFFMpegVideoEncoder {
public:
    virtual ~CVxFFMpegVideoEncoder();
    CVxFFMpegVideoEncoder(const CVxFFMpegVideoEncoder&) = delete;
    CVxFFMpegVideoEncoder& operator=(const CVxFFMpegVideoEncoder&) = delete;

    EVxVideoEncoderKind kind() const { return m_kind; }
    bool canEncode(AVCodecID codecId) const;
    // A new, unopened encoder of the same kind for the same writer.
    virtual std::unique_ptr<CVxFFMpegVideoEncoder> CreateEncoder() const = 0;

    virtual bool IsAvailable() = 0;
    // VxPixelFormat codes of host frames the encoder of the codec takes, appended; duplicates stay.
    virtual void GetSupportedPixelFormats(AVCodecID codecId, std::vector<std::int32_t>* out);
    virtual bool IsHardwareEncoder() = 0;
    // FFmpeg's name of the encoder for the codec; empty for a codec the kind does not encode.
    virtual CVxByteArray GetEncoderName(AVCodecID codecId) = 0;

    bool Open(AVFormatContext* formatContext, AVCodecID codecId, const SVxVideoResolution& resolution,
        const AVRational& frameRate, bool gpuInput, std::int32_t inputPixelFormat);
    // One frame at a stream time (microseconds), then at most one packet into the stream.
    bool Encode(IVxVideoFrame* frame, std::int64_t streamTime, AVStream* stream);
    // Frames are refused from here on; the encoder is told that no more come.
    void BeginFlush(AVStream* stream);
    // Every packet still in the encoder into the stream; false when BeginFlush never ran.
    bool Drain(AVStream* stream);

    // Null before a successful Open.
    AVCodecContext* codecContext() const { return m_codecContext; }

protected:
    CVxFFMpegVideoEncoder(EVxVideoEncoderKind kind, CVxFFMpegFileWriter* writer, std::vector<AVCodecID> codecIds);

    virtual bool OpenEncoder(AVFormatContext* formatContext, AVCodecContext* codecContext,
        const SVxVideoResolution& resolution, const AVRational& frameRate, bool gpuInput, std::int32_t inputPixelFormat)
        = 0;
    // Builds one AVFrame whose pts is frameCounter() and sends it.
    virtual bool EncodeFrame(IVxVideoFrame* frame, std::int64_t streamTime) = 0;
    virtual void PrepareFlush(AVStream*) { }
    // One packet from the encoder, as avcodec_receive_packet gives it.
    virtual int ReceivePacket(AVPacket* packet);

    // FFmpeg's encoder of the name; null when this FFmpeg has none.
    virtual const AVCodec* FindEncoder(const char* name) const;

    CVxFFMpegFileWriter* writer() const { return m_writer; }
    std::int64_t frameCounter() const { return m_frameCounter; }
    // The frame as an AVFrame in the context's format: read back from a GPU frame or over a host
    // frame's planes, with the HDR10+ record when the writer encodes it; null on failure.
    CVxAVFrame FrameInContextFormat(IVxVideoFrame* frame);
    // Sends a frame whose pts is set. A frame the encoder cannot take now is logged and counts as
    // sent; false on any other failure.
    bool SendFrame(AVFrame* frame);
    // A new AVFrame of the SDK pixel format read back from a GPU frame; null on failure.
    CVxAVFrame DownloadGpuFrame(IVxVideoFrame* frame, std::int32_t pixelFormat);
    // Points the AVFrame at the host frame's planes; libavcodec copies them when the frame is sent,
    // so the host frame need not outlive the send.
    void WrapHostFrame(AVFrame* avFrame, IVxVideoFrame* frame);
    void AttachHdr10Plus(AVFrame* frame);
    void SetConstantBitrate(AVCodecContext* codecContext);
    void SetColorDescription(AVCodecContext* codecContext);
    std::int64_t targetBitrate(const AVCodecContext* codecContext) const;

private:
    void applyCommonSettings(AVCodecContext* codecContext, AVCodecID codecId, const SVxVideoResolution& resolution,
        AVFormatContext* formatContext) const;
    // The codec's pixel format the frames are encoded in; AV_PIX_FMT_NONE when none fits.
    AVPixelFormat choosePixelFormat(const AVCodec& codec, AVCodecID codecId, const SVxVideoResolution& resolution,
        bool gpuInput, std::int32_t inputPixelFormat) const;
    bool hostInputAccepted(std::int32_t inputPixelFormat) const;
    // The frame itself when it already has the encoder's format, else a converted copy; null when
    // it cannot be had.
    CVxComPtr<IVxVideoFrame> hostFrameInEncoderFormat(IVxVideoFrame* frame);
    bool ReceivePackets(AVStream* stream, bool draining);
    void checkDecodeTime(AVPacket* packet);
    bool writePacket(AVPacket* packet, AVStream* stream);

    const EVxVideoEncoderKind m_kind;
    CVxFFMpegFileWriter* const m_writer;
    const std::vector<AVCodecID> m_codecIds;
    AVRational m_frameRate { 30, 1 };
    bool m_gpuInput = true;
    CVxRefPtr<CVxRefCountedImageBuffer> m_conversionBuffer;
    VxcConvertContext m_converter;
    AVFormatContext* m_formatContext = nullptr;
    AVCodecContext* m_codecContext = nullptr;
    std::int64_t m_frameCounter = 0;
    bool m_flushing = false;
    // Frame counter to the stream time it was sent with.
    std::unordered_map<std::int64_t, std::int64_t> m_timeMap;
    // The encoder's dts of the packet written last.
    std::int64_t m_lastDts = AV_NOPTS_VALUE;
    // Frame counter to the HDR10+ record of the frame, for its packet.
    std::unordered_map<std::int64_t, std::vector<std::uint8_t>> m_hdrPlusPayloads;
};

// The SDK pixel format of an FFmpeg one as the encoders see it: the 8-bit palette format counts as
// RGBA.
std::int32_t VxEncoderPixelFormatFromAV(AVPixelFormat format);
// BT.2020 primaries and matrix in limited range, and the transfer of a "video-color-transfer" value
// ("st2084" and "hdr10plus" PQ, "hlg" HLG; another value leaves it unspecified).
void VxSetHdrColorDescription(AVCodecContext* context, const CVxString& transfer);
// 10-bit frames are asked for: GPU input for an output of a non-zero bit depth, or host input in a
// 10-bit pixel format.
bool VxEncoderWantsHighBitDepth(const SVxVideoResolution& resolution, bool gpuInput, std::int32_t inputPixelFormat);
