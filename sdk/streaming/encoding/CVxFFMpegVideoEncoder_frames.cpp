#include "CVxFFMpegVideoEncoder_p.h"

#include "CVxFFMpegFileWriter_p.h"
#include "CVxHostVideoFrameWrapper.h"
#include "CVxMessageLogger.h"
#include "CVxRefCountedImageBufferVideoFrameWrapper.h"
#include "VxAVErrorText_p.h"
#include "VxDownloadVideoFrame.h"
#include "VxFFMpegFormats.h"
#include "VxFrameColorProperties.h"
#include "VxHevcHdr10PlusSei_p.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"

namespace {

SVxImagePosition imageSizeOf(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    return position;
}

AVRational aspectOf(IVxVideoFrame* frame)
{
    SVxRational aspect { 1, 1 };
    frame->GetPixelAspectRatio(&aspect);
    return { aspect.num, aspect.den };
}

void setSampleAspectFrom(IVxVideoFrame* frame, AVFrame* avFrame)
{
    const AVRational aspect = aspectOf(frame);
    if (aspect.num > 0 && aspect.den > 0)
        avFrame->sample_aspect_ratio = aspect;
}

// The colour of YUV samples as frames carry it, as FFmpeg's frames carry it.
void setColorFrom(IVxVideoFrame* frame, AVFrame* avFrame)
{
    int matrix = 0;
    int fullRange = 0;
    VxGetYuvColorSpace(frame, &matrix, &fullRange);
    avFrame->colorspace = matrix == VxYuvMatrixBt601 ? AVCOL_SPC_SMPTE170M
        : matrix == VxYuvMatrixBt2020                ? AVCOL_SPC_BT2020_NCL
                                                     : AVCOL_SPC_BT709;
    avFrame->color_range = fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
}

// The matrix a GPU frame is read back with, from the encoder's colour description; -1 leaves the
// read-back's own.
int readBackMatrixOf(AVColorSpace colorSpace)
{
    switch (colorSpace) {
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return VxYuvMatrixBt601;
    case AVCOL_SPC_BT2020_CL:
    case AVCOL_SPC_BT2020_NCL:
        return VxYuvMatrixBt2020;
    default:
        return -1;
    }
}

std::int32_t readBackTransferOf(EVxWriterHdrTransfer transfer)
{
    switch (transfer) {
    case VxWriterHdrPq:
    case VxWriterHdrPlus:
        return 1;
    case VxWriterHdrHlg:
        return 2;
    default:
        return 0;
    }
}

} // namespace

bool CVxFFMpegVideoEncoder::Encode(IVxVideoFrame* frame, std::int64_t streamTime, AVStream* stream)
{
    if (!frame || !stream || !m_codecContext || m_flushing)
        return false;
    const SVxImagePosition size = imageSizeOf(frame);
    if (int(size.width) != m_codecContext->width || int(size.height) != m_codecContext->height) {
        CVxMessageLogger().error("Invalid input image size!");
        return false;
    }
    CVxComPtr<IVxVideoFrame> input;
    if (m_gpuInput) {
        if (frame->GetMemoryLocation() != VxMemoryLocationGpu)
            return false;
        frame->AddRef();
        input.reset(frame);
    } else {
        if (frame->GetMemoryLocation() != VxMemoryLocationHost)
            return false;
        input = hostFrameInEncoderFormat(frame);
        if (!input)
            return false;
    }
    m_timeMap[m_frameCounter] = streamTime;
    const bool sent = EncodeFrame(input.get(), streamTime);
    ++m_frameCounter;
    return sent && ReceivePackets(stream, false);
}

CVxComPtr<IVxVideoFrame> CVxFFMpegVideoEncoder::hostFrameInEncoderFormat(IVxVideoFrame* frame)
{
    const std::int32_t encoderFormat = VxEncoderPixelFormatFromAV(m_codecContext->pix_fmt);
    if (encoderFormat == VxPixelFormatNone)
        return nullptr;
    if (frame->GetPixelFormat() == encoderFormat) {
        frame->AddRef();
        return CVxComPtr<IVxVideoFrame>(frame);
    }
    if (!m_conversionBuffer)
        m_conversionBuffer.reset(
            new CVxRefCountedImageBuffer(m_codecContext->width, m_codecContext->height, encoderFormat));
    if (!m_conversionBuffer->buffer())
        return nullptr;
    SVxRational aspect { 1, 1 };
    frame->GetPixelAspectRatio(&aspect);
    CVxComPtr<IVxVideoFrame> converted(
        new CVxRefCountedImageBufferVideoFrameWrapper(m_conversionBuffer, aspect, frame->GetDisplayRotation()));
    VxCopyYuvColorSpace(frame, converted.get());
    int matrix = 0;
    int fullRange = 0;
    VxGetYuvColorSpace(VxIsYuvPixelFormat(frame->GetPixelFormat()) ? frame : converted.get(), &matrix, &fullRange);
    SVxImagePlanes source;
    SVxImagePlanes target;
    frame->GetHostPlanes(&source);
    converted->GetHostPlanes(&target);
    if (!VxcConvertImage(&m_converter, &source, frame->GetPixelFormat(), m_codecContext->width, m_codecContext->height,
            &target, encoderFormat, matrix, fullRange))
        return nullptr;
    return converted;
}

CVxAVFrame CVxFFMpegVideoEncoder::DownloadGpuFrame(IVxVideoFrame* frame, std::int32_t pixelFormat)
{
    IVxVideoEffectResourceManager* manager = m_writer->resourceManager();
    const int avFormat = VxPixelFormatToAV(pixelFormat);
    if (!frame || frame->GetMemoryLocation() != VxMemoryLocationGpu || !manager || avFormat < 0)
        return nullptr;
    const SVxImagePosition size = imageSizeOf(frame);
    CVxAVFrame avFrame(av_frame_alloc());
    if (!avFrame)
        return nullptr;
    avFrame->width = int(size.width);
    avFrame->height = int(size.height);
    avFrame->format = avFormat;
    const int allocated = av_frame_get_buffer(avFrame.get(), 0);
    if (allocated < 0) {
        CVxMessageLogger().error() << "av_frame_get_buffer() failed due to: " << VxAVErrorText(allocated);
        return nullptr;
    }
    SVxImagePlanes planes;
    for (int plane = 0; plane < 4; ++plane) {
        planes.data[plane] = avFrame->data[plane];
        planes.lineSize[plane] = avFrame->linesize[plane];
    }
    SVxRational aspect { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    frame->GetPixelAspectRatio(&aspect);
    frame->GetProxyScale(&proxyScale);
    const CVxComPtr<IVxVideoFrame> host(new CVxHostVideoFrameWrapper(CVxAlignedBuffer(), planes, pixelFormat,
        avFrame->width, avFrame->height, aspect, frame->GetDisplayRotation(), proxyScale));
    const int matrix = readBackMatrixOf(m_codecContext->colorspace);
    if (VxIsYuvPixelFormat(pixelFormat) && matrix >= 0)
        host->SetProperty(kVxYuvColorMatrixKey, CVxVariant(matrix));
    if (CopyGpuFrameToHostFrame(frame, manager, readBackTransferOf(m_writer->hdrTransfer()), nullptr, host.get()) < 0)
        return nullptr;
    setSampleAspectFrom(frame, avFrame.get());
    setColorFrom(host.get(), avFrame.get());
    return avFrame;
}

CVxAVFrame CVxFFMpegVideoEncoder::FrameInContextFormat(IVxVideoFrame* frame)
{
    CVxAVFrame avFrame;
    if (frame->GetMemoryLocation() == VxMemoryLocationGpu) {
        avFrame = DownloadGpuFrame(frame, VxEncoderPixelFormatFromAV(m_codecContext->pix_fmt));
    } else {
        avFrame.reset(av_frame_alloc());
        if (avFrame)
            WrapHostFrame(avFrame.get(), frame);
    }
    if (avFrame)
        AttachHdr10Plus(avFrame.get());
    return avFrame;
}

bool CVxFFMpegVideoEncoder::SendFrame(AVFrame* frame)
{
    // FFmpeg 5.1's HEVC encoders drop the record; its packet carries it instead.
    const AVFrameSideData* hdrPlus = frame ? av_frame_get_side_data(frame, AV_FRAME_DATA_DYNAMIC_HDR_PLUS) : nullptr;
    if (hdrPlus && m_codecContext->codec_id == AV_CODEC_ID_HEVC) {
        m_hdrPlusPayloads[frame->pts]
            = VxHdr10PlusT35Payload(*reinterpret_cast<const AVDynamicHDRPlus*>(hdrPlus->data));
    }
    const int sent = avcodec_send_frame(m_codecContext, frame);
    const CVxMessageLogger log;
    if (sent == AVERROR(EAGAIN)) {
        log.warning("avcodec_send_frame() return AVERROR(EAGAIN)!");
        return true;
    }
    if (sent == AVERROR_EOF) {
        log.warning("avcodec_send_frame() return AVERROR(AVERROR_EOF)!");
        return true;
    }
    if (sent < 0) {
        log.error() << "avcodec_send_frame() failed due to: " << VxAVErrorText(sent);
        return false;
    }
    return true;
}

void CVxFFMpegVideoEncoder::WrapHostFrame(AVFrame* avFrame, IVxVideoFrame* frame)
{
    avFrame->width = m_codecContext->width;
    avFrame->height = m_codecContext->height;
    avFrame->format = m_codecContext->pix_fmt;
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    for (int plane = 0; plane < 4; ++plane) {
        avFrame->data[plane] = planes.data[plane];
        avFrame->linesize[plane] = planes.lineSize[plane];
    }
    setSampleAspectFrom(frame, avFrame);
    setColorFrom(frame, avFrame);
    if (frame->GetProperty("video-frame-polarity").toInt() == 1) {
        avFrame->interlaced_frame = 1;
        avFrame->top_field_first = 1;
    }
}
