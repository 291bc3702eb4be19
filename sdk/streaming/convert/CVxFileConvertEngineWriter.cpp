#include "CVxFileConvertEngineWriter_p.h"

#include "CVxFile.h"
#include "CVxFileConvertEngineWorker_p.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "CVxPCMFileWriter_p.h"
#include "CVxStringList.h"
#include "VxAudioSampleTime_p.h"
#include "VxCreateFFMpegFileWriterFactory.h"
#include "VxMakePath.h"
#include "VxPixelFormat.h"
#include "VxSettingValues_p.h"
#include "VxWriterFormatLists_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLowestFrameRateLimit = 5.0;
constexpr double kHighestFrameRateLimit = 120.0;
constexpr int kConvertAudioFrameSize = 1024;

double settingDouble(const CVxSettingsMap& settings, const char* key)
{
    const CVxVariant* value = VxFindSetting(settings, key);
    return value ? value->toDouble() : 0.0;
}

CVxString resultHexOf(VxResult code)
{
    return CVxString::number(std::uint32_t(code), 16);
}

// 1 PQ, 2 HLG, 0 none, from the transfer the worker asked the writer for.
int hdrKindOf(const CVxString& transfer)
{
    if (transfer == CVxLatin1String("st2084"))
        return 1;
    if (transfer == CVxLatin1String("hlg") || transfer == CVxLatin1String("hlg dolby vision"))
        return 2;
    return 0;
}

} // namespace

CVxFileConvertEngineWriter::CVxFileConvertEngineWriter(CVxFileConvertEngineWorker* worker)
    : m_worker(worker)
{
}

CVxFileConvertEngineWriter::~CVxFileConvertEngineWriter()
{
    closeUnreported();
}

void CVxFileConvertEngineWriter::customEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxConvertEventWriterStart:
        onStart(static_cast<CVxFileConvertStartEvent*>(event)->output);
        break;
    case VxConvertEventVideoFrame: {
        const auto* video = static_cast<CVxFileConvertVideoFrameEvent*>(event);
        onVideoFrame(video->frame.get(), video->time);
        break;
    }
    case VxConvertEventAudioSamples: {
        const auto* audio = static_cast<CVxFileConvertAudioSamplesEvent*>(event);
        onAudioSamples(audio->samples.get(), audio->time);
        break;
    }
    case VxConvertEventVideoEnded:
        onStreamEnded(true);
        break;
    case VxConvertEventAudioEnded:
        onStreamEnded(false);
        break;
    case VxConvertEventRequest:
        onRequest(static_cast<CVxFileConvertEngineRequest*>(event));
        break;
    default:
        break;
    }
}

void CVxFileConvertEngineWriter::onVideoFrameReleased()
{
    m_worker->returnVideoCredit(true);
}

void CVxFileConvertEngineWriter::onAudioSamplesReleased()
{
    m_worker->returnAudioCredit(true);
}

void CVxFileConvertEngineWriter::onWriterError(std::int32_t, const CVxString&)
{
    m_worker->setWriterErrorReason(VxConvertWriterError);
}

void CVxFileConvertEngineWriter::onStart(const SVxFileConvertOutput& output)
{
    // Cleared first, so that a start that fails is reported whatever the run before it did.
    m_failureReported = false;
    if (!startOutput(output))
        fail();
}

bool CVxFileConvertEngineWriter::startOutput(const SVxFileConvertOutput& output)
{
    const CVxMessageLogger log;
    if (!m_audioAllocator) {
        IVxAudioSamplesAllocator* allocator = nullptr;
        VxCreateHostAudioSamplesAllocator(nullptr, &allocator);
        m_audioAllocator.reset(allocator);
    }
    if (m_audioAllocator && !m_audioResources) {
        IVxAudioEffectResourceManager* resources = nullptr;
        CreateAudioEffectResourceManager(m_audioAllocator.get(), &resources);
        m_audioResources.reset(resources);
    }
    if (!m_audioResources) {
        log.error("Failed to create the audio resources of the file writer!");
        return false;
    }
    if (isOpen()) {
        log.error("You must stop the previous file writer before starting a new one!");
        return false;
    }
    if ((output.writerFlags & VxConvertWriterNoVideo) && (output.writerFlags & VxConvertWriterNoAudio)) {
        log.error("Not any video or audio stream to be writed!");
        return false;
    }
    m_channelMap.clear();
    // A file that was there before is the caller's until the writer has started over it.
    m_outputOwned = !CVxFile::exists(output.path);
    if (!createWriter(output))
        return false;
    m_flags = output.writerFlags | VX_AVFILE_WRITER_FLAG_HOST_FRAMES;
    m_path = output.path;
    if (!addStreams(output)) {
        releaseWriterAndDeleteOutput();
        return false;
    }
    const VxResult started = m_writer->Start();
    if (started < 0) {
        log.error() << "Failed to start file writer for " << output.path << ", errno=0x" << resultHexOf(started);
        releaseWriterAndDeleteOutput();
        return false;
    }
    m_outputOwned = true;
    m_timeOffset = output.timeOffset;
    m_duration = output.duration;
    m_progress = 0;
    const double frameRateLimit = settingDouble(output.settings, "convert_custom_frame_rate");
    m_minimumFrameInterval = frameRateLimit > kLowestFrameRateLimit && frameRateLimit < kHighestFrameRateLimit
        ? std::llround(1000000.0 / frameRateLimit)
        : 0;
    m_nextFrameTime = 0;
    m_videoEnded = !hasVideo();
    m_audioEnded = !hasAudio();
    m_muteDetector.start(float(settingDouble(output.settings, "convert_detected_mute_threshold")));
    return true;
}

bool CVxFileConvertEngineWriter::createWriter(const SVxFileConvertOutput& output)
{
    const CVxMessageLogger log;
    const bool pcm = VxHasSetting(output.settings, "convert_pcm_file");
    if (!pcm && !m_ffmpegFactory) {
        IVxAVFileWriterFactory* factory = nullptr;
        const VxResult made = VxCreateFFMpegFileWriterFactory(nullptr, &factory);
        if (made < 0 || !factory) {
            log.error() << "Failed to create ffmpeg file writer factory! errno=0x" << resultHexOf(made);
            return false;
        }
        m_ffmpegFactory.reset(factory);
        m_ffmpegFactory->SetWriterCallback(this);
    }
    if (!VxMakePath(output.path))
        return false;
    if (pcm) {
        m_writer.reset(new CVxPCMFileWriter(output.path));
        return true;
    }
    IVxAVFileWriter* writer = nullptr;
    const VxResult created = m_ffmpegFactory->CreateWriter(
        output.path, output.settings, output.writerFlags | VX_AVFILE_WRITER_FLAG_HOST_FRAMES, &writer);
    m_writer.reset(writer);
    if (created >= 0 && m_writer)
        return true;
    log.error() << "Failed to create file writer for " << output.path << ", errno=" << created;
    m_writer.reset();
    return false;
}

bool CVxFileConvertEngineWriter::addStreams(const SVxFileConvertOutput& output)
{
    if (hasVideo() && !addVideoStream(output))
        return false;
    return !hasAudio() || addAudioStream(output);
}

bool CVxFileConvertEngineWriter::addVideoStream(const SVxFileConvertOutput& output)
{
    const CVxMessageLogger log;
    std::vector<std::int32_t> formats;
    m_writer->GetSupportedPixelFormats(&formats);
    if (formats.empty()) {
        log.error("Couldn't find a valid input video pixel format!");
        return false;
    }
    const bool highBitDepth = (hdrKindOf(VxSettingString(output.settings, "video-color-transfer")) != 0
                                  || VxSettingBool(output.settings, "convert_keep_high_bit_depth"))
        && !VxSettingBool(output.settings, "hevc_8bit_encode");
    std::int32_t format = -1;
    if (highBitDepth) {
        for (const std::int32_t candidate : { VxPixelFormatYUV420P10LE, VxPixelFormatP010LE }) {
            if (format < 0 && VxFormatListed(formats, candidate))
                format = candidate;
        }
    }
    if (format < 0)
        format = VxFormatListed(formats, VxPixelFormatYUV420P) ? VxPixelFormatYUV420P
                                                               : VxListedOrFirst(formats, VxPixelFormatYUYV422);
    const VxResult added = m_writer->AddVideoStream(
        output.resolution, output.frameRate, format, VxSettingInt(output.settings, "video-stream-rotation", 0));
    if (added < 0) {
        log.error() << "Failed to add video stream for " << output.path << ", errno=0x" << resultHexOf(added);
        return false;
    }
    m_inputPixelFormat.store(format, std::memory_order_release);
    return true;
}

bool CVxFileConvertEngineWriter::addAudioStream(const SVxFileConvertOutput& output)
{
    const CVxMessageLogger log;
    std::vector<std::int32_t> sampleFormats;
    std::vector<std::int32_t> channelCounts;
    m_writer->GetSupportedSampleFormats(&sampleFormats);
    m_writer->GetSupportedChannelCounts(&channelCounts);
    if (sampleFormats.empty()) {
        log.error("Couldn't find a valid input audio sample format!");
        return false;
    }
    if (channelCounts.empty()) {
        log.error("Couldn't find a valid input audio channel count!");
        return false;
    }
    m_audioFormat = output.audioFormat;
    m_audioFormat.sampleFormat = VxListedOrFirst(sampleFormats, m_audioFormat.sampleFormat);
    m_audioFormat.channelCount = VxListedOrFirst(channelCounts, m_audioFormat.channelCount);
    readChannelMap(output.settings);
    const VxResult added = m_writer->AddAudioStream(m_audioFormat);
    if (added < 0) {
        log.error() << "Failed to add audio stream for " << output.path << ", errno=0x" << resultHexOf(added);
        return false;
    }
    const int frameSize = m_writer->GetAudioFrameSize(0);
    m_audioFrameSize = frameSize > 0 ? frameSize : kConvertAudioFrameSize;
    m_audioFrameDuration = VxTimeOfSamples(m_audioFrameSize, m_audioFormat.sampleRate);
    return true;
}

void CVxFileConvertEngineWriter::readChannelMap(const CVxSettingsMap& settings)
{
    const CVxString text = VxSettingString(settings, "convert_audio_channel_map");
    for (const CVxString& part : text.split(CVxChar(','), CVxString::DropEmpty)) {
        if (part == CVxLatin1String("left"))
            m_channelMap.push_back(0);
        else if (part == CVxLatin1String("right"))
            m_channelMap.push_back(1);
        else
            CVxMessageLogger().error() << "Not support audio channel map:" << part;
    }
    const std::size_t channels = std::size_t(m_audioFormat.channelCount);
    if (text.isEmpty() || m_channelMap.size() == channels)
        return;
    CVxMessageLogger().error() << "Audio channel map is not same output channel count! output ch:"
                               << m_audioFormat.channelCount;
    if (m_channelMap.size() > channels)
        m_channelMap.resize(channels);
}

void CVxFileConvertEngineWriter::onRequest(CVxFileConvertEngineRequest* request)
{
    if (request->kind == CVxFileConvertEngineRequest::Stop)
        closeUnreported();
    request->reply();
}

void CVxFileConvertEngineWriter::closeUnreported()
{
    // An output still open here belongs to a run that was cancelled or failed: it is incomplete.
    if (isOpen())
        releaseWriterAndDeleteOutput();
    reset();
}

void CVxFileConvertEngineWriter::releaseWriterAndDeleteOutput()
{
    // Released first, so that nothing writes into the file once it is gone.
    m_writer.reset();
    if (m_outputOwned && !m_path.isEmpty() && CVxFile::exists(m_path))
        CVxFile::remove(m_path);
    m_outputOwned = false;
}

void CVxFileConvertEngineWriter::reset()
{
    for (std::size_t i = 0; i < m_videoQueue.size(); ++i)
        onVideoFrameReleased();
    for (std::size_t i = 0; i < m_audioQueue.size(); ++i)
        onAudioSamplesReleased();
    m_videoQueue.clear();
    m_audioQueue.clear();
    m_leftover = SVxAudioLeftover {};
    m_writer.reset();
    m_path = CVxString();
    m_flags = 0;
    m_timeOffset = 0;
    m_duration = 0;
    m_progress = 0;
    m_audioFrameSize = 0;
    m_audioFrameDuration = 0;
    m_audioFormat = SVxAudioResolution {};
    m_inputPixelFormat.store(-1, std::memory_order_release);
    m_lastVideoTime = kUnset;
    m_lastAudioEnd = kUnset;
    m_videoEnded = false;
    m_audioEnded = false;
}

void CVxFileConvertEngineWriter::fail()
{
    if (m_failureReported)
        return;
    m_failureReported = true;
    m_worker->ReportConvertEnd(VxConvertFailed, 0, {});
}
