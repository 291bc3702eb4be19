#include "CVxFFMpegFileWriter_p.h"

#include "CVxFFMpegFileWriterFactory_p.h"
#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxCreateCustomFFMpegIO.h"
#include "VxOutputContainer_p.h"
#include "VxSettingValues_p.h"

namespace {

constexpr int kWriterIOBufferSize = 32768;
// The scene detector's threshold of the HDR10+ metadata.
constexpr float kHdrPlusSceneThreshold = 0.8f;

EVxWriterHdrTransfer hdrTransferOf(const CVxSettingsMap& settings)
{
    const CVxString transfer = VxSettingString(settings, "video-color-transfer");
    if (transfer == CVxLatin1String("st2084"))
        return VxWriterHdrPq;
    if (transfer == CVxLatin1String("hdr10plus"))
        return VxWriterHdrPlus;
    if (transfer == CVxLatin1String("hlg"))
        return VxWriterHdrHlg;
    return VxWriterHdrNone;
}

} // namespace

CVxFFMpegFileWriter::CVxFFMpegFileWriter(
    CVxFFMpegFileWriterFactory* factory, const CVxSettingsMap& settings, std::uint32_t flags)
    : m_factory([factory] {
        factory->AddRef();
        return CVxComPtr<CVxFFMpegFileWriterFactory>(factory);
    }())
    , m_settings(settings)
    , m_flags(flags)
    , m_hdrTransfer(hdrTransferOf(m_settings))
{
    resetHdr10PlusState();
    // Only the software encoder writes HDR.
    if (m_hdrTransfer != VxWriterHdrNone)
        m_flags |= VX_AVFILE_WRITER_FLAG_NO_HARDWARE_ENCODER;
}

CVxFFMpegFileWriter::~CVxFFMpegFileWriter()
{
    close();
}

VxResult CVxFFMpegFileWriter::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAVFileWriter))
        return VxGetInterface(static_cast<IVxAVFileWriter*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

bool CVxFFMpegFileWriter::allocateContainer(const CVxString& path)
{
    if (path.startsWith(CVxLatin1String(":/")))
        return allocateResourceContainer(path);
    const CVxByteArray localPath = path.toLocal8Bit();
    // A path whose suffix names no container comes with its muxer's name.
    const CVxByteArray muxer = VxSettingString(m_settings, "output-format-name").toLatin1();
    if (!muxer.isEmpty()) {
        return containerAllocated(
            avformat_alloc_output_context2(&m_formatContext, nullptr, muxer.constData(), localPath.constData()), path);
    }
    int result = avformat_alloc_output_context2(&m_formatContext, nullptr, nullptr, localPath.constData());
    if (result < 0)
        result = avformat_alloc_output_context2(&m_formatContext, nullptr, "mp4", localPath.constData());
    return containerAllocated(result, path);
}

bool CVxFFMpegFileWriter::containerAllocated(int result, const CVxString& path)
{
    if (result < 0) {
        CVxMessageLogger().error() << "avformat_alloc_output_context2() failed for " << path
                                   << ", error string=" << VxAVErrorText(result);
        return false;
    }
    m_outputPath = path;
    return true;
}

bool CVxFFMpegFileWriter::allocateResourceContainer(const CVxString& path)
{
    m_customIO = VxCreateFileFFMpegIO(path, true, kWriterIOBufferSize);
    const AVOutputFormat* format = m_customIO ? VxGuessOutputFormat(*m_customIO) : nullptr;
    if (!format) {
        CVxMessageLogger().error() << "Failed to guess output format for: " << path;
        return false;
    }
    const int result = avformat_alloc_output_context2(&m_formatContext, format, nullptr, nullptr);
    return containerAllocated(result, path);
}

void CVxFFMpegFileWriter::close()
{
    m_videoEncoder.reset();
    for (AVCodecContext*& encoder : m_audioEncoders)
        avcodec_free_context(&encoder);
    m_audioEncoders.clear();
    VxCloseOutputFile(&m_formatContext, m_customIO.get());
    m_audioStreams.clear();
    m_videoStream = nullptr;
    m_customIO.reset();
    m_outputPath = CVxString();
    m_started = false;
    resetHdr10PlusState();
    m_hdrTransfer = VxWriterHdrNone;
}

void CVxFFMpegFileWriter::resetHdr10PlusState()
{
    m_hdrPlus = AVDynamicHDRPlus {};
    m_sceneDetector = std::make_unique<CVxHdr10PlusSceneDetector>(kHdrPlusSceneThreshold);
    m_hdrPlusBins = CVxByteArray();
}

bool CVxFFMpegFileWriter::IsAsynchronous()
{
    return false;
}

bool CVxFFMpegFileWriter::UsesGpuInput()
{
    return !(m_flags & VX_AVFILE_WRITER_FLAG_HOST_FRAMES);
}

IVxVideoEffectResourceManager* CVxFFMpegFileWriter::resourceManager() const
{
    return m_factory->resourceManager();
}

VxResult CVxFFMpegFileWriter::Start()
{
    if (!m_formatContext)
        return VxResultNotOpen;
    if (m_started)
        return VxResultFailure;
    if (VxStartOutputFile(m_formatContext, m_customIO.get(), m_outputPath, m_settings) != EVxOutputStart::Started) {
        close();
        return VxResultFailure;
    }
    m_started = true;
    return VxResultSuccess;
}

VxResult CVxFFMpegFileWriter::Finish()
{
    if (!m_formatContext)
        return VxResultNotOpen;
    if (!m_started)
        return VxResultFailure;
    // Drained even when every frame is a key frame: encoders hold frames back for other reasons
    // too (x264's look-ahead), and those would be lost.
    const bool drained = (!m_videoEncoder || m_videoEncoder->Drain(m_videoStream)) && drainAudio();
    bool trailerWritten = false;
    if (drained) {
        const int result = av_write_trailer(m_formatContext);
        trailerWritten = result >= 0;
        if (!trailerWritten) {
            CVxMessageLogger().error() << "av_write_trailer() failed for " << m_outputPath
                                       << ", error string=" << VxAVErrorText(result);
        }
    }
    close();
    return trailerWritten ? VxResultSuccess : VxResultFailure;
}

void CVxFFMpegFileWriter::GetVideoCodecName(CVxString* out)
{
    if (out)
        *out = m_videoCodecName;
}

bool CVxFFMpegFileWriter::writePacket(AVPacket* packet, const CVxString& failure)
{
    const bool direct = m_flags & VX_AVFILE_WRITER_FLAG_LOW_LATENCY;
    const int result
        = direct ? av_write_frame(m_formatContext, packet) : av_interleaved_write_frame(m_formatContext, packet);
    if (direct)
        av_packet_unref(packet);
    if (result >= 0)
        return true;
    CVxMessageLogger().error() << (direct ? "av_write_frame() failed " : "av_interleaved_write_frame() failed ")
                               << failure << VxAVErrorText(result);
    return false;
}
