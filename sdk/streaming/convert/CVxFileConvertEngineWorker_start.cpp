#include "CVxFileConvertEngineWorker_p.h"

#include "CVxFile.h"
#include "CVxFileConvertEngineReaderWorker_p.h"
#include "CVxFileConvertEngineWriter_p.h"
#include "CVxMessageLogger.h"
#include "SVxFileConvertTask_p.h"
#include "VxFileConvertEvents_p.h"
#include "VxFileConvertThreads_p.h"
#include "VxGetAVFileInfo.h"
#include "VxSettingValues_p.h"

#include <algorithm>

namespace {

constexpr std::int64_t kReverseSegment = 1000000;
constexpr int kLowestSampleRate = 8000;
constexpr int kHighestSampleRate = 127999;
constexpr int kConvertDefaultSampleRate = 44100;
constexpr int kHighSampleRate = 96000;
// The PCM cache file holds one or two channels.
constexpr int kMostPcmChannels = 2;

void setSetting(CVxSettingsMap* settings, const char* key, const CVxVariant& value)
{
    (*settings)[CVxString::fromLatin1(key)] = value;
}

bool isHdrTransfer(const CVxString& transfer)
{
    return transfer == CVxLatin1String("st2084") || transfer == CVxLatin1String("hlg")
        || transfer == CVxLatin1String("hlg dolby vision");
}

std::int64_t frameDurationOf(const SVxRational& frameRate)
{
    return frameRate.num > 0 ? std::int64_t(1000000) * frameRate.den / frameRate.num : 40000;
}

} // namespace

bool CVxFileConvertEngineWorker::StartConvertFile(SVxFileConvertTask* task, CVxSettingsMap settings)
{
    const CVxMessageLogger log;
    setWriterErrorReason(0);
    if (task->sourcePath.isEmpty() || task->destinationPath.isEmpty()) {
        log.error() << "StartConvertFile current task file is invalid, src:" << task->sourcePath << " dst"
                    << task->destinationPath;
        return false;
    }
    const bool cachesAudio = task->audioCachingPass || VxSettingBool(settings, "convert_reverse_cache_audio_stream");
    if ((task->reverse || cachesAudio) && m_cacheFolder.isEmpty()) {
        log.error("File convert: a reversed conversion needs a cache location!");
        return false;
    }
    std::uint32_t writerFlags = 0;
    if (VxSettingBool(settings, "convert_no_video"))
        writerFlags |= VxConvertWriterNoVideo;
    if (VxSettingBool(settings, "convert_no_audio"))
        writerFlags |= VxConvertWriterNoAudio;
    if (VxSettingBool(settings, "convert_disable_hardware_encoder"))
        writerFlags |= VX_AVFILE_WRITER_FLAG_NO_HARDWARE_ENCODER;
    if (VxSettingBool(settings, "convert_disable_android_media_muxer"))
        writerFlags |= VxConvertWriterNoAndroidMuxer;

    // A file that cannot be probed has no streams.
    SVxAVFileInfo info {};
    VxGetAVFileInfo(task->sourcePath, &info, 0);
    if (info.avFileType == VxAVFileTypeImage) {
        log.error("File convert can not support image!");
        return false;
    }
    if (info.videoStreamCount == 0)
        writerFlags |= VxConvertWriterNoVideo;
    if (info.audioStreamCount == 0)
        writerFlags |= VxConvertWriterNoAudio;
    if ((writerFlags & VxConvertWriterNoVideo) && (writerFlags & VxConvertWriterNoAudio)) {
        log.error("File convert: source file no valid stream!");
        return false;
    }

    m_run = SRun {};
    m_run.sourcePath = task->sourcePath;
    m_run.start = task->start;
    m_run.end = task->end;
    m_run.reverse = task->reverse;
    m_run.writerFlags = writerFlags;
    m_run.frameRate = task->frameRate;
    m_resampler.close();
    m_reverse.clear();
    if (!checkPositions(info))
        return false;
    // The audio cache of a reversed conversion covers the range its second pass reverses.
    if (info.videoStreamCount > 0 && info.videoStreamInfo.duration > 0
        && (!(writerFlags & VxConvertWriterNoVideo) || task->audioCachingPass))
        m_run.end = std::min(m_run.end, info.videoStreamInfo.duration);

    if (!(writerFlags & VxConvertWriterNoVideo))
        startVideo(info, *task, &settings);
    if (!(writerFlags & VxConvertWriterNoAudio))
        startAudio(info, *task, settings);

    CVxString destination = task->destinationPath;
    if (task->audioCachingPass) {
        destination = m_cacheFolder + CVxString::fromLatin1("cachepcmaudio.pcm");
        if (CVxFile::exists(destination))
            CVxFile::remove(destination);
    }
    SVxFileConvertOutput output;
    output.path = destination;
    output.duration = m_run.end - m_run.start;
    output.resolution = m_run.output;
    output.frameRate = task->frameRate;
    output.audioFormat = m_run.audioFormat;
    output.settings = std::move(settings);
    output.writerFlags = writerFlags;
    CVxObject::postEvent(m_writer.get(), new CVxFileConvertStartEvent(std::move(output)));
    return true;
}

bool CVxFileConvertEngineWorker::checkPositions(const SVxAVFileInfo& info)
{
    const CVxMessageLogger log;
    const std::int64_t duration = info.duration;
    if (m_run.start > duration || m_run.start < 0) {
        log.warning("File convert: position is invalid, chage to 0");
        m_run.start = 0;
    }
    if (m_run.end > duration || m_run.end < 1) {
        log.warning("File convert: position is invalid, chage to duration");
        m_run.end = duration;
    }
    // An empty or backward range would be written as an empty file that looks complete.
    if (m_run.end <= m_run.start) {
        log.error("File convert: from positon and to position is invalid");
        return false;
    }
    return true;
}

void CVxFileConvertEngineWorker::startVideo(
    const SVxAVFileInfo& info, const SVxFileConvertTask& task, CVxSettingsMap* settings)
{
    const SVxVideoStreamInfo& stream = info.videoStreamInfo;
    const SVxConvertSize size
        = VxConvertOutputSize(stream.width, stream.height, VxSettingInt(*settings, "convert_custom_video_height", 0));
    bool hdr = false;
    if (stream.hdrTransfer != 0 && VxSettingBool(*settings, "convert_enable_hdr_convert")) {
        setSetting(settings, "video-encoder-name", CVxVariant(CVxString::fromLatin1("hevc")));
        setSetting(settings, "video-color-transfer",
            CVxVariant(CVxString::fromLatin1(stream.hdrTransfer == 1 ? "st2084" : "hlg")));
        hdr = true;
    }
    m_run.output = SVxVideoResolution { size.width, size.height, { 1, 1 }, { 1, 1 }, hdr ? 10 : 0 };
    if (m_run.reverse)
        m_run.flags |= VxConvertReadReverse;
    if (VxSettingBool(*settings, "convert_disable_hardware_video_decoder"))
        m_run.flags |= VxConvertReadNoHardwareDecoder;
    if (isHdrTransfer(VxSettingString(*settings, "video-color-transfer"))
        || VxSettingBool(*settings, "convert_keep_high_bit_depth"))
        m_run.flags |= VxConvertReadHighBitDepth;
    std::uint32_t readerFlags = m_run.flags;
    if (VxHasSetting(*settings, "hevc_8bit_encode"))
        readerFlags &= ~std::uint32_t(VxConvertReadHighBitDepth);
    std::int64_t readerStart = m_run.start;
    if (m_run.reverse) {
        readerStart = std::max(m_run.start, m_run.end - kReverseSegment);
        m_reverse.start(m_run.start, m_run.end, frameDurationOf(task.frameRate),
            VxSettingInt(*settings, "convert_max_cache_size_in_memory", 0), m_cacheFolder, m_videoAllocator.get());
    }
    m_videoReader->StartReader(m_run.sourcePath, readerStart, m_run.end, readerFlags, task.settings);
    if (stream.displayRotation != 0)
        setSetting(settings, "video-stream-rotation", CVxVariant(stream.displayRotation));
}

void CVxFileConvertEngineWorker::startAudio(
    const SVxAVFileInfo& info, const SVxFileConvertTask& task, const CVxSettingsMap& settings)
{
    SVxAudioResolution& format = m_run.audioFormat;
    format = SVxAudioResolution { info.audioStreamInfo[0].sampleRate, -1, info.audioStreamInfo[0].channelCount };
    const int customRate = VxSettingInt(settings, "convert_custom_audio_samplerate", 0);
    if (customRate > kLowestSampleRate && customRate <= kHighestSampleRate)
        format.sampleRate = customRate;
    if (format.sampleRate <= kLowestSampleRate)
        format.sampleRate = kConvertDefaultSampleRate;
    else if (format.sampleRate > kHighestSampleRate)
        format.sampleRate = kHighSampleRate;
    const int customChannels = VxSettingInt(settings, "convert_custom_audio_channel", 0);
    if (customChannels > 0 && customChannels < format.channelCount)
        format.channelCount = customChannels;
    const bool fromPcm = VxSettingBool(settings, "convert_reverse_cache_audio_stream");
    // Both passes of a reversed conversion agree on a channel count that the PCM cache holds.
    if (task.audioCachingPass || fromPcm)
        format.channelCount = std::min(format.channelCount, kMostPcmChannels);

    CVxSettingsMap readerSettings;
    CVxString readerSource = m_run.sourcePath;
    std::int64_t readerStart = m_run.start;
    std::int64_t readerEnd = m_run.end;
    if (fromPcm) {
        m_run.audioFromPcm = true;
        m_run.pcmCachePath = m_cacheFolder + CVxString::fromLatin1("cachepcmaudio.pcm");
        readerSource = m_run.pcmCachePath;
        readerSettings.emplace(CVxString::fromLatin1("convert_reverse_cache_audio_stream"), CVxVariant(true));
        readerSettings.emplace(CVxString::fromLatin1("convert_custom_audio_samplerate"), CVxVariant(format.sampleRate));
        readerSettings.emplace(CVxString::fromLatin1("convert_custom_audio_channel"), CVxVariant(format.channelCount));
        readerStart = 0;
        readerEnd = m_run.end - m_run.start;
    }
    m_audioReader->StartReader(readerSource, readerStart, readerEnd, 0, readerSettings);
}

void CVxFileConvertEngineWorker::StopConvert()
{
    m_videoReader->setPaused(true);
    VxSendConvertRequest(m_videoReader.get(), CVxFileConvertEngineRequest::Stop, "Unable to stop video file reader ");
    m_videoReader->setPaused(false);
    m_audioReader->setPaused(true);
    VxSendConvertRequest(m_audioReader.get(), CVxFileConvertEngineRequest::Stop, nullptr);
    m_audioReader->setPaused(false);
    // Frames and buffers already on their way to the worker bounce with their credits.
    CVxObject::sendPostedEvents(this, VxConvertEventVideoFrame);
    CVxObject::sendPostedEvents(this, VxConvertEventAudioSamples);
    dropHeldAudio();
    m_writer->setStopping(true);
    VxSendConvertRequest(m_writer.get(), CVxFileConvertEngineRequest::Stop, nullptr);
    m_writer->setStopping(false);
    m_stopped = true;
    setEndReported(false);
    m_run.cropComputed = false;
    m_reverse.clear();
    // A second stop of the same run has nothing left to delete.
    if (!m_run.pcmCachePath.isEmpty())
        CVxFile::remove(m_run.pcmCachePath);
    m_run.pcmCachePath = CVxString();
}
