/*
 * Turns a decoded AVFrame into an SDK sample buffer by translating its format, cloning it and
 * giving the clone to a new CVxFFMpegAudioSamples. Once both pointers have passed the null check,
 * *out is cleared, so later failures leave it null.
 */
#include "VxCreateAudioSamplesFromAVFrame.h"

#include "CVxFFMpegAudioSamples.h"
#include "CVxMessageLogger.h"
#include "VxFFMpegFormats.h"

extern "C" {
#include <libavutil/frame.h>
}

VxResult VxCreateAudioSamplesFromAVFrame(
    const AVFrame* frame, int sampleCount, std::int64_t streamTime, IVxAudioSamples** out)
{
    if (!frame || !out)
        return VxResultNullPointer;
    *out = nullptr;
    const int sampleFormat = VxSampleFormatToAV(frame->format);
    if (sampleFormat < 0) {
        CVxMessageLogger().error("Sample format(%d) of AVFrame is not supported!", frame->format);
        return VxResultInvalidArgument;
    }
    if (frame->sample_rate == 0 || frame->ch_layout.nb_channels == 0) {
        CVxMessageLogger().error("Invalid AVFrame!");
        return VxResultInvalidArgument;
    }
    AVFrame* clone = av_frame_clone(frame);
    if (!clone) {
        CVxMessageLogger().error("Failed to clone AVFrame!");
        return VxResultOutOfMemory;
    }
    // The length is the caller's sampleCount, not the frame's nb_samples; it goes into both the
    // format and the actual count.
    const SVxAudioSamplesFormat format { sampleFormat, frame->sample_rate, sampleCount, frame->ch_layout.nb_channels };
    // From here the sample buffer owns the clone and frees it in its destructor.
    auto* samples = new CVxFFMpegAudioSamples(format, clone);
    samples->SetActualSampleCount(std::uint32_t(sampleCount));
    samples->SetStreamTime(streamTime);
    *out = samples;
    return VxResultSuccess;
}
