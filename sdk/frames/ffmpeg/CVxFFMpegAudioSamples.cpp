/*
 * Exposes the planes of an owned AVFrame clone without copying samples. The pointers from
 * GetDataPlanes are to be used only while this object lives, as its destructor drops the clone's
 * buffer references.
 */
#include "CVxFFMpegAudioSamples.h"

#include "VxSampleFormat.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>

CVxFFMpegAudioSamples::CVxFFMpegAudioSamples(const SVxAudioSamplesFormat& format, AVFrame* clone)
    : CVxBaseAudioSamples(format)
    , m_frame(clone)
{
}

CVxFFMpegAudioSamples::~CVxFFMpegAudioSamples()
{
    av_frame_free(&m_frame);
}

VxResult CVxFFMpegAudioSamples::GetDataPlanes(SVxAudioPlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = {};
    const int planes
        = VxIsPlanarSampleFormat(GetSampleFormat()) ? std::min(GetChannelCount(), SVxAudioPlanes::kMaxPlanes) : 1;
    // extended_data covers the planes of all channels, and for packed audio its first entry is the
    // single plane.
    for (int i = 0; i < planes; ++i)
        out->planes[i] = m_frame->extended_data[i];
    out->lineSize = m_frame->linesize[0];
    return VxResultSuccess;
}
