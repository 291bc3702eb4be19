/*
 * Fills a tightly packed RGBA buffer pixel by pixel and converts it to an FFmpeg frame with
 * libswscale. In a picture 4 wide, pixel (1, 1) starts at byte (4 + 1) * 4 = 20.
 */
#include "SBenchRgbaPicture.h"

extern "C" {
#include <libswscale/swscale.h>
}

SBenchRgbaPicture SBenchRgbaPicture::generate(
    int width, int height, const std::function<void(int x, int y, std::uint8_t rgba[4])>& pixel)
{
    SBenchRgbaPicture picture { width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4) };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixel(x, y, &picture.bytes[(std::size_t(y) * width + x) * 4]);
    }
    return picture;
}

AVFrame* SBenchRgbaPicture::toAVFrame(AVPixelFormat format) const
{
    AVFrame* frame = av_frame_alloc();
    frame->format = format;
    frame->width = width;
    frame->height = height;
    SwsContext* sws
        = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, format, SWS_POINT, nullptr, nullptr, nullptr);
    // The frame's format and size must be set before its buffer is requested. sws_freeContext
    // accepts null, so one branch serves both failures.
    if (!sws || av_frame_get_buffer(frame, 64) < 0) {
        sws_freeContext(sws);
        av_frame_free(&frame);
        return nullptr;
    }
    const std::uint8_t* const source[] = { bytes.data() };
    const int sourceStride[] = { width * 4 };
    sws_scale(sws, source, sourceStride, 0, height, frame->data, frame->linesize);
    sws_freeContext(sws);
    return frame;
}
