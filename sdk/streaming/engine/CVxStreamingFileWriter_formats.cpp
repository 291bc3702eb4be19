#include "CVxStreamingFileWriter.h"

#include "VxFileWriterRunFlags_p.h"
#include "VxPixelFormat.h"
#include "VxSampleFormat.h"
#include "VxSettingValues_p.h"
#include "VxWriterFormatLists_p.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kMinimumSampleRate = 16000;
constexpr std::int32_t kMaximumSampleRate = 96000;

std::int32_t planarFormOf(std::int32_t sampleFormat)
{
    return VxIsPlanarSampleFormat(sampleFormat) ? sampleFormat : sampleFormat + VxSampleFormatU8Planar;
}

} // namespace

bool CVxStreamingFileWriter::negotiateFormats()
{
    if (!m_writer)
        return false;
    m_run.gpuInput = m_writer->UsesGpuInput();
    if (hasVideoStream() && !negotiateVideo())
        return false;
    return !hasAudioStream() || negotiateAudio();
}

bool CVxStreamingFileWriter::negotiateVideo()
{
    if (m_run.gpuInput) {
        m_run.pixelFormat = VxPixelFormatTextureRGBA8;
    } else {
        std::vector<std::int32_t> listed;
        m_writer->GetSupportedPixelFormats(&listed);
        if (listed.empty())
            return false;
        if (m_run.bitDepth == 10) {
            if (VxFormatListed(listed, VxPixelFormatYUV420P10LE))
                m_run.pixelFormat = VxPixelFormatYUV420P10LE;
            else if (VxFormatListed(listed, VxPixelFormatP010LE))
                m_run.pixelFormat = VxPixelFormatP010LE;
        }
        if (m_run.pixelFormat == -1) {
            // No 10-bit format: the picture goes out as SDR.
            m_run.hdrMode = VxHdrModeSdr;
            if (VxSettingBool(m_run.settings, "encode-with-alpha-channel")
                && VxFormatListed(listed, VxPixelFormatYUVA420P))
                m_run.pixelFormat = VxPixelFormatYUVA420P;
            else if (VxFormatListed(listed, VxPixelFormatYUYV422))
                m_run.pixelFormat = VxPixelFormatYUYV422;
            else
                m_run.pixelFormat = VxListedOrFirst(listed, VxPixelFormatYUV420P);
        }
    }
    m_run.rotation = VxSettingInt(m_run.settings, "video-stream-rotation", 0);
    // A mirrored picture turns the other way.
    if (m_run.flags & VxRunMirrored) {
        if (m_run.rotation == 1)
            m_run.rotation = 3;
        else if (m_run.rotation == 3)
            m_run.rotation = 1;
    }
    return true;
}

bool CVxStreamingFileWriter::negotiateAudio()
{
    SVxAudioResolution& format = m_run.audioFormat;
    if (VxHasSetting(m_run.settings, "audio-encode-sample-rate")) {
        format.sampleRate = std::clamp(
            VxSettingInt(m_run.settings, "audio-encode-sample-rate", 0), kMinimumSampleRate, kMaximumSampleRate);
    }
    const CVxString encoderName = VxSettingString(m_run.settings, "audio-encoder-name");
    if (encoderName == CVxLatin1String("amr-wb")) {
        format.sampleRate = kMinimumSampleRate;
        format.channelCount = 1;
    }
    std::vector<std::int32_t> sampleFormats;
    std::vector<std::int32_t> channelCounts;
    m_writer->GetSupportedSampleFormats(&sampleFormats);
    m_writer->GetSupportedChannelCounts(&channelCounts);
    if (sampleFormats.empty() || channelCounts.empty())
        return false;
    format.sampleFormat = VxListedOrFirst(sampleFormats, format.sampleFormat);
    format.channelCount = VxListedOrFirst(channelCounts, format.channelCount);
    if (encoderName == CVxLatin1String("pcms16"))
        format.sampleFormat = VxSampleFormatS16;
    if (m_run.flags & VxRunMonoStreams) {
        // Each stream takes one plane of the buffers: in the planar form when the encoder lists it,
        // as the same bytes in the packed form otherwise.
        format.sampleFormat = planarFormOf(format.sampleFormat);
        m_run.monoStreamFormat = VxFormatListed(sampleFormats, format.sampleFormat)
            ? format.sampleFormat
            : VxPackedSampleFormat(format.sampleFormat);
    }
    return true;
}
