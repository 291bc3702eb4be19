#pragma once

#include "IVxAudioSamples.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <memory>

// What the audio source's FFmpeg converters share.

// FFmpeg's default layout for a channel count, released with the holder.
struct SVxDefaultChannelLayout {
    explicit SVxDefaultChannelLayout(int channels) { av_channel_layout_default(&layout, channels); }
    ~SVxDefaultChannelLayout() { av_channel_layout_uninit(&layout); }
    SVxDefaultChannelLayout(const SVxDefaultChannelLayout&) = delete;
    SVxDefaultChannelLayout& operator=(const SVxDefaultChannelLayout&) = delete;

    AVChannelLayout layout {};
};

struct SVxFreeSwrContext {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
using VxSwrContextPtr = std::unique_ptr<SwrContext, SVxFreeSwrContext>;

// swr_convert from the first inputCount samples of input into output, which takes at most
// outputCapacity; FFmpeg's result (samples written, or a negative error).
inline int VxSwrConvertSamples(
    SwrContext* converter, IVxAudioSamples* input, int inputCount, IVxAudioSamples* output, int outputCapacity)
{
    SVxAudioPlanes from;
    SVxAudioPlanes to;
    if (input->GetDataPlanes(&from) != VxResultSuccess || output->GetDataPlanes(&to) != VxResultSuccess)
        return AVERROR(EINVAL);
    return swr_convert(converter, to.planes, outputCapacity, const_cast<const std::uint8_t**>(from.planes), inputCount);
}
