#include "CVxAlphaAVFrameVideoFrameWrapper_p.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {

SVxVideoFrameShape alphaShapeOf(const AVFrame& frame, const SVxRational& pixelAspectRatio)
{
    SVxVideoFrameShape shape;
    shape.pixelFormat = VxPixelFormatGRAY8;
    shape.imagePosition = { unsigned(frame.width), unsigned(frame.height), 0, 0 };
    shape.pixelAspectRatio = pixelAspectRatio;
    return shape;
}

} // namespace

CVxAlphaAVFrameVideoFrameWrapper::CVxAlphaAVFrameVideoFrameWrapper(AVFrame* clone, const SVxRational& pixelAspectRatio)
    : CVxBaseVideoFrame(alphaShapeOf(*clone, pixelAspectRatio), SVxVideoFrameMetadata())
    , m_frame(clone)
{
}

CVxAlphaAVFrameVideoFrameWrapper::~CVxAlphaAVFrameVideoFrameWrapper()
{
    av_frame_free(&m_frame);
}

VxResult CVxAlphaAVFrameVideoFrameWrapper::GetHostPlanes(SVxImagePlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = {};
    out->data[0] = m_frame->data[0];
    out->lineSize[0] = m_frame->linesize[0];
    return VxResultSuccess;
}

CQelTexture* CVxAlphaAVFrameVideoFrameWrapper::GetTexture()
{
    return nullptr;
}
