#include "CVxCafStreamReader_p.h"

#include "CVxAlphaAVFrameVideoFrameWrapper_p.h"
#include "VxCreateVideoFrameFromAVFrame.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// Payload flag: the colour stream is 4:4:4 and carries alpha in its second chroma plane.
constexpr std::uint32_t kPackedAlphaFlag = 0x1;

SVxRational alphaPixelAspectRatioOf(const AVFrame& frame)
{
    // Standard-definition PAL and NTSC pictures are not square.
    if (frame.width == 720 && frame.height == 576)
        return { 16, 15 };
    if (frame.width == 720 && frame.height == 486)
        return { 9, 10 };
    SVxRational ratio { frame.sample_aspect_ratio.num, frame.sample_aspect_ratio.den };
    if (ratio.num <= 0 || ratio.den <= 0)
        return { 1, 1 };
    VxReduceRational(&ratio);
    return ratio;
}

bool isAlphaFormat(int format)
{
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_GRAY8 || format == AV_PIX_FMT_NV12
        || format == AV_PIX_FMT_NV21;
}

// Whether the rows [0, rows) of the plane, each of rowBytes, lie inside the buffer that holds it.
bool planeRowsFit(AVFrame* frame, int plane, int rows, int rowBytes)
{
    const AVBufferRef* buffer = av_frame_get_plane_buffer(frame, plane);
    if (!buffer || rows <= 0 || frame->linesize[plane] <= 0)
        return false;
    const std::uint8_t* start = frame->data[plane];
    const std::uint8_t* bufferEnd = buffer->data + buffer->size;
    if (start < buffer->data || start >= bufferEnd)
        return false;
    const std::uint64_t needed
        = std::uint64_t(rows - 1) * std::uint64_t(frame->linesize[plane]) + std::uint64_t(rowBytes);
    return needed <= std::uint64_t(bufferEnd - start);
}

} // namespace

VxResult CVxCafStreamReader::wrapFrame(const AVFrame& frame, CVxComPtr<IVxVideoFrame>* out) const
{
    if (m_role == AlphaRole)
        return wrapAlphaFrame(frame, out);
    if (m_payloadFlags & kPackedAlphaFlag)
        return wrapPackedAlphaFrame(frame, out);
    IVxVideoFrame* made = nullptr;
    const VxResult created = VxCreateVideoFrameFromAVFrame(&frame, 0, false, true, 0, &made);
    out->reset(made);
    return created;
}

VxResult CVxCafStreamReader::wrapAlphaFrame(const AVFrame& frame, CVxComPtr<IVxVideoFrame>* out) const
{
    if (!isAlphaFormat(frame.format))
        return VxResultFailure;
    AVFrame* clone = av_frame_clone(&frame);
    if (!clone)
        return VxResultOutOfMemory;
    out->reset(new CVxAlphaAVFrameVideoFrameWrapper(clone, alphaPixelAspectRatioOf(frame)));
    return VxResultSuccess;
}

// The 4:4:4 picture read as YUVA 4:2:0 without copying: U is the top of the first chroma plane, V
// the same plane from row (height + 1) / 2 on, and alpha the whole second chroma plane.
VxResult CVxCafStreamReader::wrapPackedAlphaFrame(const AVFrame& frame, CVxComPtr<IVxVideoFrame>* out) const
{
    if (frame.format != AV_PIX_FMT_YUV444P && frame.format != AV_PIX_FMT_YUVJ444P)
        return VxResultFailure;
    CVxAVFrame view(av_frame_clone(&frame));
    if (!view)
        return VxResultOutOfMemory;
    const int chromaRows = (frame.height + 1) / 2;
    // V ends a row below the plane for an odd height; decoders usually pad, but not all do.
    if (!planeRowsFit(view.get(), 1, 2 * chromaRows, (frame.width + 1) / 2))
        return VxResultFailure;
    view->format = AV_PIX_FMT_YUVA420P;
    view->data[2] = frame.data[1] + std::ptrdiff_t(chromaRows) * frame.linesize[1];
    view->linesize[2] = frame.linesize[1];
    view->data[3] = frame.data[2];
    view->linesize[3] = frame.linesize[2];
    if (frame.format == AV_PIX_FMT_YUVJ444P)
        view->color_range = AVCOL_RANGE_JPEG;
    IVxVideoFrame* made = nullptr;
    const VxResult created = VxCreateVideoFrameFromAVFrame(view.get(), 0, true, true, 0, &made);
    out->reset(made);
    return created;
}
