#include "CVxFFMpegFileWriter_p.h"

#include "CVxFFMpegFileWriterFactory_p.h"
#include "CVxFFMpegVideoEncoderGeneric_p.h"
#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxFFMpegColor.h"
#include "VxHdr10PlusMetadata.h"
#include "VxOutputContainer_p.h"
#include "VxSettingValues_p.h"

extern "C" {
#include <libavutil/mastering_display_metadata.h>
}

namespace {

// The codecs to try in order: the one "video-encoder-name" names (compared without regard to
// case), then H.264 and MPEG-4 Part 2.
std::vector<AVCodecID> candidateCodecs(const CVxSettingsMap& settings)
{
    static const struct {
        const char* name;
        AVCodecID codec;
    } kNamed[] = {
        { "gif", AV_CODEC_ID_GIF },
        { "hevc", AV_CODEC_ID_HEVC },
        { "vp8", AV_CODEC_ID_VP8 },
        { "vp9", AV_CODEC_ID_VP9 },
        { "mpeg2", AV_CODEC_ID_MPEG2VIDEO },
    };
    std::vector<AVCodecID> candidates;
    const CVxString name = VxSettingString(settings, "video-encoder-name");
    for (const auto& named : kNamed) {
        if (name.compare(CVxLatin1String(named.name), Vx::IgnoreCase) == 0)
            candidates.push_back(named.codec);
    }
    candidates.push_back(AV_CODEC_ID_H264);
    candidates.push_back(AV_CODEC_ID_MPEG4);
    return candidates;
}

const char* codecNameOf(AVCodecID codec)
{
    switch (codec) {
    case AV_CODEC_ID_MPEG2VIDEO:
        return "mpeg2video";
    case AV_CODEC_ID_MPEG4:
        return "mp4v-es";
    case AV_CODEC_ID_H264:
        return "avc";
    case AV_CODEC_ID_GIF:
        return "gif";
    case AV_CODEC_ID_VP8:
        return "vp8";
    case AV_CODEC_ID_VP9:
        return "vp9";
    case AV_CODEC_ID_HEVC:
        return "hevc";
    default:
        return "";
    }
}

} // namespace

void CVxFFMpegFileWriter::listAvailableEncoders()
{
    if (m_encodersListed)
        return;
    m_encodersListed = true;
    if (!(m_flags & VX_AVFILE_WRITER_FLAG_NO_HARDWARE_ENCODER)) {
        CVxMessageLogger().info("Check availability for hardware encoder.");
        for (const VxVideoEncoderMaker& make : m_factory->hardwareEncoders()) {
            std::unique_ptr<CVxFFMpegVideoEncoder> encoder = make(this);
            if (encoder && encoder->IsAvailable())
                m_availableEncoders.push_back(std::move(encoder));
        }
    }
    m_availableEncoders.push_back(std::make_unique<CVxFFMpegVideoEncoderGeneric>(this));
}

void CVxFFMpegFileWriter::GetSupportedPixelFormats(std::vector<std::int32_t>* out)
{
    if (!out)
        return;
    listAvailableEncoders();
    for (const AVCodecID codec : candidateCodecs(m_settings)) {
        for (const auto& prototype : m_availableEncoders) {
            if (prototype->canEncode(codec)) {
                prototype->GetSupportedPixelFormats(codec, out);
                return;
            }
        }
    }
}

std::unique_ptr<CVxFFMpegVideoEncoder> CVxFFMpegFileWriter::openVideoEncoder(
    const SVxVideoResolution& resolution, const AVRational& frameRate, std::int32_t pixelFormat)
{
    listAvailableEncoders();
    const bool gpuInput = UsesGpuInput();
    for (const AVCodecID codec : candidateCodecs(m_settings)) {
        for (const auto& prototype : m_availableEncoders) {
            if (!prototype->canEncode(codec))
                continue;
            std::unique_ptr<CVxFFMpegVideoEncoder> encoder = prototype->CreateEncoder();
            if (encoder->Open(m_formatContext, codec, resolution, frameRate, gpuInput, pixelFormat))
                return encoder;
        }
        // MPEG-4 Part 2 has no 10-bit form: a 10-bit export that H.264 cannot take fails instead.
        if (codec == AV_CODEC_ID_H264 && VxEncoderWantsHighBitDepth(resolution, gpuInput, pixelFormat)) {
            CVxMessageLogger().error("Failed to open a 10-bit H.264 encoder!");
            return nullptr;
        }
    }
    return nullptr;
}

VxResult CVxFFMpegFileWriter::AddVideoStream(
    const SVxVideoResolution& resolution, const SVxRational& frameRate, std::int32_t pixelFormat, std::int32_t rotation)
{
    if (!m_formatContext)
        return VxResultNotOpen;
    if (m_started || m_videoStream)
        return VxResultFailure;
    m_frameRate = { frameRate.num, frameRate.den };
    std::unique_ptr<CVxFFMpegVideoEncoder> encoder = openVideoEncoder(resolution, m_frameRate, pixelFormat);
    if (!encoder) {
        CVxMessageLogger().error("Failed to find a proper video encoder! codec id=%d", int(AV_CODEC_ID_H264));
        return VxResultFailure;
    }
    const AVCodecContext* context = encoder->codecContext();
    m_videoCodecName = CVxString::fromLatin1(codecNameOf(context->codec_id));
    AVStream* stream = avformat_new_stream(m_formatContext, context->codec);
    if (!stream) {
        CVxMessageLogger().error("Failed to add video stream!");
        return VxResultFailure;
    }
    stream->id = int(m_formatContext->nb_streams) - 1;
    m_videoEncoder = std::move(encoder);
    m_videoStream = stream;
    return finishVideoStream(stream, resolution, rotation);
}

VxResult CVxFFMpegFileWriter::finishVideoStream(
    AVStream* stream, const SVxVideoResolution& resolution, std::int32_t rotation)
{
    VxSetStreamDisplayRotation(stream, rotation);
    const SVxRational& aspect = resolution.pixelAspectRatio;
    if (aspect.num < 1 || aspect.den < 1) {
        CVxMessageLogger().error("Invalid pixel aspect ratio!");
        close();
        return VxResultInvalidArgument;
    }
    stream->sample_aspect_ratio = { aspect.num, aspect.den };
    const AVCodecContext* context = m_videoEncoder->codecContext();
    const int result = avcodec_parameters_from_context(stream->codecpar, context);
    if (result < 0) {
        CVxMessageLogger().error() << "avcodec_parameters_from_context() failed due to: " << VxAVErrorText(result);
        close();
        return VxResultFailure;
    }
    if (context->codec_id == AV_CODEC_ID_HEVC && resolution.bitDepth != 0)
        addMasteringDisplay(stream);
    if (context->codec_id == AV_CODEC_ID_MPEG2VIDEO)
        stream->time_base = context->time_base;
    return VxResultSuccess;
}

void CVxFFMpegFileWriter::addMasteringDisplay(AVStream* stream)
{
    if (m_hdrTransfer != VxWriterHdrPq && m_hdrTransfer != VxWriterHdrPlus)
        return;
    m_hdrPlus = AVDynamicHDRPlus {};
    auto* display = reinterpret_cast<AVMasteringDisplayMetadata*>(
        av_stream_new_side_data(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, sizeof(AVMasteringDisplayMetadata)));
    if (!display)
        return;
    SVxMasteringLuminance luminance {};
    VxInitMasteringLuminance(&luminance);
    VxFillBt2020MasteringDisplay(&luminance.maximum, &luminance.minimum, display);
    // Muxers write only what the flags say is there.
    display->has_primaries = 1;
    display->has_luminance = 1;
}

bool CVxFFMpegFileWriter::HasVideoStream()
{
    return m_videoStream != nullptr;
}

VxResult CVxFFMpegFileWriter::WriteVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    if (!m_formatContext)
        return VxResultNotOpen;
    if (!m_started)
        return VxResultFailure;
    if (!m_videoStream)
        return VxResultInvalidArgument;
    if (!frame)
        return VxResultNullPointer;
    return m_videoEncoder->Encode(frame, streamTime, m_videoStream) ? VxResultSuccess : VxResultFailure;
}

void CVxFFMpegFileWriter::BeginVideoFlush()
{
    if (m_videoEncoder)
        m_videoEncoder->BeginFlush(m_videoStream);
}

void CVxFFMpegFileWriter::attachHdr10Plus(AVFrame* frame)
{
    if (m_hdrTransfer != VxWriterHdrPlus || !frame)
        return;
    SVxHdr10PlusPlanes planes;
    for (int plane = 0; plane < 3; ++plane) {
        planes.planes[plane] = frame->data[plane];
        planes.strides[plane] = frame->linesize[plane];
    }
    const std::int32_t pixelFormat = VxEncoderPixelFormatFromAV(AVPixelFormat(frame->format));
    if (!VxComputeHdr10PlusMetadata(&planes, frame->width, frame->height, pixelFormat, m_sceneDetector.get(),
            &m_hdrPlus, nullptr, &m_hdrPlusBins)) {
        CVxMessageLogger().error("Generate HDR10+ metadata failed!");
        return;
    }
    AVDynamicHDRPlus* sideData = av_dynamic_hdr_plus_create_side_data(frame);
    if (sideData)
        VxCopyDynamicHdrPlus(m_hdrPlus, sideData);
}
