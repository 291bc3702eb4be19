#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <memory>

// Owners of FFmpeg's frames and packets.
struct SVxAVFrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct SVxAVPacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using CVxAVFrame = std::unique_ptr<AVFrame, SVxAVFrameDeleter>;
using CVxAVPacket = std::unique_ptr<AVPacket, SVxAVPacketDeleter>;
