/*
 * Presents an owned AVFrame clone as a host video frame. GetHostPlanes gives out the clone's own
 * pointers, which are to be used only while this object lives, as its destructor drops the buffer
 * references.
 */
#include "CVxFFMpegVideoFrame.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// Lets the constructor fill the metadata inside its base-class initialiser.
SVxVideoFrameMetadata metadataWithRotation(int displayRotation)
{
    SVxVideoFrameMetadata metadata;
    metadata.displayRotation = displayRotation;
    return metadata;
}

} // namespace

CVxFFMpegVideoFrame::CVxFFMpegVideoFrame(AVFrame* clone, const SVxVideoFrameShape& shape, int displayRotation)
    : CVxBaseVideoFrame(shape, metadataWithRotation(displayRotation))
    , m_frame(clone)
{
}

CVxFFMpegVideoFrame::~CVxFFMpegVideoFrame()
{
    av_frame_free(&m_frame);
}

VxResult CVxFFMpegVideoFrame::GetHostPlanes(SVxImagePlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = {};
    // FFmpeg's pixel formats use at most four planes.
    for (int i = 0; i < 4; ++i) {
        out->data[i] = m_frame->data[i];
        out->lineSize[i] = m_frame->linesize[i];
    }
    return VxResultSuccess;
}

CQelTexture* CVxFFMpegVideoFrame::GetTexture()
{
    return nullptr;
}
