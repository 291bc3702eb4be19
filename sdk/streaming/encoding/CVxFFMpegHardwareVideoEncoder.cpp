#include "CVxFFMpegHardwareVideoEncoder_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"

namespace {

constexpr int kTestWidth = 1920;
constexpr int kTestHeight = 1080;
constexpr AVRational kTestTimeBase { 1, 30 };

} // namespace

CVxFFMpegHardwareVideoEncoder::CVxFFMpegHardwareVideoEncoder(EVxVideoEncoderKind kind, CVxFFMpegFileWriter* writer,
    std::shared_ptr<IVxHardwareEncoderRuntime> runtime, const char* h264Encoder, const char* hevcEncoder)
    : CVxFFMpegVideoEncoder(kind, writer, { AV_CODEC_ID_H264, AV_CODEC_ID_HEVC })
    , m_runtime(std::move(runtime))
    , m_h264Encoder(h264Encoder)
    , m_hevcEncoder(hevcEncoder)
{
}

bool CVxFFMpegHardwareVideoEncoder::IsHardwareEncoder()
{
    return true;
}

CVxByteArray CVxFFMpegHardwareVideoEncoder::GetEncoderName(AVCodecID codecId)
{
    switch (codecId) {
    case AV_CODEC_ID_H264:
        return m_h264Encoder;
    case AV_CODEC_ID_HEVC:
        return m_hevcEncoder;
    default:
        return {};
    }
}

const AVCodec* CVxFFMpegHardwareVideoEncoder::FindEncoder(const char* name) const
{
    return m_runtime->findEncoder(name);
}

bool CVxFFMpegHardwareVideoEncoder::H264EncoderFound() const
{
    return m_runtime->findEncoder(m_h264Encoder) != nullptr;
}

bool CVxFFMpegHardwareVideoEncoder::H264EncoderOpens() const
{
    const AVCodec* codec = m_runtime->findEncoder(m_h264Encoder);
    if (!codec)
        return false;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context)
        return false;
    context->width = kTestWidth;
    context->height = kTestHeight;
    context->time_base = kTestTimeBase;
    context->pix_fmt = AV_PIX_FMT_NV12;
    const bool opened = m_runtime->openEncoder(m_h264Encoder, context, nullptr) >= 0;
    avcodec_free_context(&context);
    return opened;
}

void CVxFFMpegHardwareVideoEncoder::SetHardwareRateControl(AVCodecContext* context, const AVRational& frameRate)
{
    context->time_base = av_inv_q(frameRate);
    context->max_b_frames = 0;
    SetConstantBitrate(context);
}

bool CVxFFMpegHardwareVideoEncoder::OpenLogged(AVCodecContext* context, AVDictionary** options, const char* vendor)
{
    const CVxByteArray name = GetEncoderName(context->codec_id);
    const int opened = m_runtime->openEncoder(name.constData(), context, options && *options ? options : nullptr);
    if (options)
        av_dict_free(options);
    const CVxMessageLogger log;
    if (opened < 0) {
        log.error() << "avcodec_open2() failed for " << vendor << " encoder! error string=" << VxAVErrorText(opened);
        return false;
    }
    log.info("Using Hardware encoder(%s).", vendor);
    return true;
}

bool CVxFFMpegHardwareVideoEncoder::EncodeFrame(IVxVideoFrame* frame, std::int64_t)
{
    const CVxAVFrame avFrame = FrameInContextFormat(frame);
    if (!avFrame)
        return false;
    avFrame->pts = frameCounter();
    return SendFrame(avFrame.get());
}
