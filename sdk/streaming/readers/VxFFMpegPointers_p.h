#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <memory>

// Owners of FFmpeg's frames, packets and codec contexts.
struct SVxAVFrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct SVxAVPacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct SVxAVCodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using CVxAVFrame = std::unique_ptr<AVFrame, SVxAVFrameDeleter>;
using CVxAVPacket = std::unique_ptr<AVPacket, SVxAVPacketDeleter>;
using CVxAVCodecContext = std::unique_ptr<AVCodecContext, SVxAVCodecContextDeleter>;
