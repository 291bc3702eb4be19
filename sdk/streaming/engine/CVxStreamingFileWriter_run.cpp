#include "CVxStreamingFileWriter.h"

#include "CVxFile.h"
#include "CVxFileWriterResampler_p.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingFileWriterEvents_p.h"
#include "VxEngineMainThreadEvents.h"
#include "VxFileWriterRunFlags_p.h"
#include "VxMakePath.h"
#include "VxRescaleTime.h"
#include "VxSettingValues_p.h"

namespace {

// The result of a writer that could not start its output.
constexpr VxResult kWriterCannotStart = static_cast<VxResult>(0x86667007u);

bool isNamed(const CVxString& name, const char* wanted)
{
    return name.compare(CVxLatin1String(wanted), Vx::IgnoreCase) == 0;
}

CVxString hexText(VxResult code)
{
    return CVxString::number(std::uint32_t(code), 16);
}

} // namespace

bool CVxStreamingFileWriter::startRun(const CVxFileWriterStartEvent& request)
{
    const CVxMessageLogger log;
    if (!m_idle) {
        log.error("You must stop the previous file writer before starting a new one!");
        return false;
    }
    m_startPending = true;
    m_errorReported = false;
    m_writeFailed = false;
    m_completionCode = 0;
    m_field0Frame.reset();
    m_interlacer.reset();
    m_run = SRun {};
    m_segments = SSegments {};
    m_run.settings = request.settings;

    std::uint32_t flags = std::uint32_t(request.flags);
    const CVxString encoderName = VxSettingString(m_run.settings, "video-encoder-name");
    if (isNamed(encoderName, "gif"))
        flags |= VxRunSoftwareEncoding | VxRunNoAudio;
    else if (isNamed(encoderName, "vp8") || isNamed(encoderName, "vp9"))
        flags |= VxRunSoftwareEncoding;
    if ((flags & VxRunNoAudio) && (flags & VxRunNoVideo)) {
        log.error("Not any video or audio stream to be writed!");
        return false;
    }
    if (!m_writerFactory) {
        IVxAVFileWriterFactory* made = nullptr;
        const VxResult result = m_makeWriterFactory(resourceManager(), &made);
        if (result < 0 || !made) {
            log.error() << "Failed to create ffmpeg file writer factory! errno=0x" << hexText(result);
            return false;
        }
        m_writerFactory.reset(made);
        m_writerFactory->SetWriterCallback(this);
    }
    if (!VxMakePath(request.path))
        return false;

    m_run.captureDeviceIndex = VxSettingInt(m_run.settings, "capture-device-index", 0);
    readHdrSettings(request.resolution);
    if (m_run.hdrMode != VxHdrModeSdr)
        flags |= VxRunHostFrames;
    m_run.interlaced = VxSettingBool(m_run.settings, "encode-frame-to-interlace-mode");
    if (m_run.interlaced)
        flags |= VxRunHostFrames;
    if (VxSettingString(m_run.settings, "audio-channels-per-stream") == CVxLatin1String("mono"))
        flags |= VxRunMonoStreams;
    m_run.hasExplicitHeight = VxHasSetting(m_run.settings, "video-size-height");
    m_run.flags = flags;
    m_run.outputPath = request.path;
    m_run.currentPath = request.path;
    m_run.timeOffset = request.start;
    m_run.endTime = request.end;
    m_run.resolution = request.resolution;
    m_run.frameRate = request.frameRate;
    m_run.audioFormat = request.audioResolution;
    // A recording has no end to join its segments at.
    if (VxSettingBool(m_run.settings, "enable breakpoint continuation") && !(flags & VxRunRecording)) {
        bool complete = false;
        if (!startSegments(request, &complete))
            return false;
        if (complete) {
            m_startPending = false;
            reportCompletion(!concatenateSegments());
            return true;
        }
    }
    chooseColourMatrix();

    if (!openWriterFile()) {
        // The segment's name was taken for this run.
        if (m_segments.enabled)
            CVxFile::remove(m_run.currentPath);
        return false;
    }
    if (!negotiateFormats()) {
        releaseWriter(true);
        return false;
    }
    const VxResult started = StartAVFileWriter();
    if (started < 0) {
        log.error() << "Failed to start file writer for " << m_run.currentPath << ", errno=0x" << hexText(started);
        releaseWriter(true);
        if (started == kWriterCannotStart) {
            m_engine->postStreamingError(0, m_run.currentPath);
            m_completionCode = 2;
        }
        return false;
    }

    if (flags & VxRunRecording)
        m_run.timeOffset = kUnset;
    m_run.audioFrameSize = m_writer->GetAudioFrameSize(0);
    if (m_run.audioFormat.sampleRate > 0) {
        m_run.audioFrameDuration
            = VxRescaleTime(m_run.audioFrameSize, { 1, m_run.audioFormat.sampleRate }, { 1, 1000000 });
    }
    m_leftover = SVxAudioLeftover {};
    m_lastVideoWritten = kUnset;
    m_lastAudioEndWritten = kUnset;
    m_videoEnded = !hasVideoStream();
    m_audioEnded = !hasAudioStream();
    m_idle = false;
    m_startPending = false;
    return true;
}

void CVxStreamingFileWriter::readHdrSettings(const SVxVideoResolution& resolution)
{
    if (!VxHasSetting(m_run.settings, "video-color-transfer"))
        return;
    if (resolution.bitDepth == 0) {
        CVxMessageLogger().error("Current output only support 8bit, can not export hdr video!!");
        return;
    }
    const CVxString transfer = VxSettingString(m_run.settings, "video-color-transfer");
    if (transfer == CVxLatin1String("st2084")) {
        m_run.hdrMode = VxHdrModePq;
        m_run.hdrTransfer = VxHdrTransferPq;
    } else if (transfer == CVxLatin1String("hdr10plus")) {
        m_run.hdrMode = VxHdrModeHdrPlus;
        m_run.hdrTransfer = VxHdrTransferPq;
    } else if (transfer == CVxLatin1String("hlg")) {
        m_run.hdrMode = VxHdrModeHlg;
        m_run.hdrTransfer = VxHdrTransferHlg;
    } else if (transfer == CVxLatin1String("hlg dolby vision")) {
        m_run.hdrMode = VxHdrModeHlgDolbyVision;
        m_run.hdrTransfer = VxHdrTransferHlg;
    }
    m_run.bitDepth = 10;
    if (m_run.hdrTransfer == VxHdrTransferPq) {
        m_run.hdrLuminance[0] = 1000.0f;
        m_run.hdrLuminance[1] = 0.001f;
        m_run.hdrLuminance[2] = 1000.0f;
    }
}

void CVxStreamingFileWriter::chooseColourMatrix()
{
    static const char* const kMatrixKey = "encode-yuv-color-matrix";
    m_run.yuvMatrix = 0;
    if (VxHasSetting(m_run.settings, kMatrixKey)) {
        const CVxString matrix = VxSettingString(m_run.settings, kMatrixKey);
        if (VxSettingString(m_run.settings, "video-encoder-name") != CVxLatin1String("mpeg2")) {
            if (matrix == CVxLatin1String("bt601"))
                m_run.yuvMatrix = 1;
            else if (matrix == CVxLatin1String("bt2020"))
                m_run.yuvMatrix = 2;
        }
        m_run.settings.erase(CVxString::fromLatin1(kMatrixKey));
    }
    if (m_run.hdrMode != VxHdrModeSdr)
        m_run.yuvMatrix = 2;
    if (m_run.yuvMatrix != 0) {
        m_run.settings[CVxString::fromLatin1(kMatrixKey)]
            = CVxVariant(CVxString::fromLatin1(m_run.yuvMatrix == 1 ? "bt601" : "bt2020"));
    }
}

bool CVxStreamingFileWriter::openWriterFile()
{
    m_writer.reset();
    IVxAVFileWriter* made = nullptr;
    const VxResult result = m_writerFactory->CreateWriter(m_run.currentPath, m_run.settings, m_run.flags, &made);
    if (result < 0 || !made) {
        CVxMessageLogger().error() << "Failed to create file writer for " << m_run.currentPath
                                   << ", errno=" << CVxString::number(result);
        return false;
    }
    m_writer.reset(made);
    return true;
}

VxResult CVxStreamingFileWriter::StartAVFileWriter()
{
    if (!m_writer)
        return VxResultFailure;
    if (hasVideoStream()) {
        SVxRational frameRate = m_run.frameRate;
        // Two rendered fields make one frame.
        if (m_run.interlaced)
            frameRate.den *= 2;
        const VxResult added = m_writer->AddVideoStream(m_run.resolution, frameRate, m_run.pixelFormat, m_run.rotation);
        if (added < 0) {
            m_writer.reset();
            return added;
        }
        if (!codecMatchesRecord()) {
            m_writer.reset();
            return VxResultFailure;
        }
    }
    if (hasAudioStream()) {
        const VxResult added = addAudioStreams();
        if (added < 0) {
            m_writer.reset();
            return added;
        }
    }
    const VxResult started = m_writer->Start();
    if (started < 0)
        return started;
    m_finished = false;
    m_fileComplete = false;
    // The next item written starts the segment's time base.
    m_segments.start = kUnset;
    m_segments.cut = kUnset;
    m_segments.videoEnded = false;
    m_segments.audioEnded = false;
    m_segments.audioWaitsForCut = false;
    return VxResultSuccess;
}

VxResult CVxStreamingFileWriter::addAudioStreams()
{
    const SVxAudioResolution& format = m_run.audioFormat;
    if (!(m_run.flags & VxRunMonoStreams))
        return m_writer->AddAudioStream(format);
    for (int channel = 0; channel < format.channelCount; ++channel) {
        const VxResult added = m_writer->AddAudioStream({ format.sampleRate, m_run.monoStreamFormat, 1 });
        if (added < 0)
            return added;
    }
    return VxResultSuccess;
}

VxResult CVxStreamingFileWriter::finishWriter(bool skipFlush)
{
    // Between two segments no writer is open.
    if (!m_writer)
        return m_segments.switching ? VxResultSuccess : VxResultFailure;
    const bool complete = runComplete();
    VxResult result = VxResultSuccess;
    if (!m_finished && !skipFlush) {
        if (!streamEndedOnWriter(true))
            m_writer->BeginVideoFlush();
        if (!streamEndedOnWriter(false))
            m_writer->BeginAudioFlush();
        m_videoEnded = true;
        m_audioEnded = true;
        result = m_writer->Finish();
        m_finished = true;
        m_fileComplete = result >= 0;
        if (result < 0) {
            CVxMessageLogger().error() << "FlushWriter() failed for " << m_run.currentPath << ", errno=0x"
                                       << hexText(result);
        }
    }
    // A file without its trailer cannot be played: a cancelled or failed run leaves none behind,
    // and a segment is recorded only once it is whole.
    releaseWriter(!m_fileComplete);
    if (!m_segments.enabled || !m_fileComplete)
        return result;
    return recordSegment(complete) < 0 ? VxResultFailure : result;
}

bool CVxStreamingFileWriter::streamEndedOnWriter(bool video) const
{
    if (!m_segments.enabled)
        return video ? m_videoEnded : m_audioEnded;
    return !(video ? hasVideoStream() : hasAudioStream()) || (video ? m_segments.videoEnded : m_segments.audioEnded);
}

void CVxStreamingFileWriter::releaseWriter(bool deleteFile)
{
    m_writer.reset();
    if (deleteFile && CVxFile::exists(m_run.currentPath))
        CVxFile::remove(m_run.currentPath);
}

void CVxStreamingFileWriter::stopRun(bool cancel)
{
    if (m_startPending) {
        reportCompletion(true);
        m_startPending = false;
        return;
    }
    if (m_idle)
        return;
    bool cancelled = m_videoEnded && m_audioEnded && !m_writeFailed ? cancel : true;
    // A compile whose writer failed a write keeps no file with a hole in it.
    const bool skipTrailer = cancel || m_writeFailed;
    // A segmented output is there only once all of it is written and joined.
    if (m_segments.enabled && !runComplete()) {
        cancelled = true;
        if (!skipTrailer)
            cutSegmentAtStop();
    }
    if (finishWriter(skipTrailer) < 0) {
        m_detailText = CVxString::fromLatin1("Failed to stop av file writer.");
        reportError();
    } else if (m_segments.enabled && !cancelled && m_completionCode == 0 && !concatenateSegments()) {
        cancelled = true;
    }
    reportCompletion(cancelled);
    resetRun();
}

void CVxStreamingFileWriter::resetRun()
{
    returnQueuedCredits();
    m_resampler->close();
    m_leftover = SVxAudioLeftover {};
    m_lastVideoWritten = kUnset;
    m_lastAudioEndWritten = kUnset;
    m_finished = false;
    m_fileComplete = false;
    m_writeFailed = false;
    m_field0Frame.reset();
    m_interlacer.reset();
    m_run = SRun {};
    m_segments = SSegments {};
    m_idle = true;
}

bool CVxStreamingFileWriter::runComplete() const
{
    return m_videoEnded && m_audioEnded && m_videoQueue.empty() && m_audioQueue.empty() && !m_leftover.samples;
}

void CVxStreamingFileWriter::postStatus(std::int32_t status, std::int64_t value, std::int64_t value2)
{
    m_engine->postEvent(new CVxStreamingStatusEvent(status, value, value2));
}

void CVxStreamingFileWriter::reportError()
{
    if (m_errorReported)
        return;
    m_errorReported = true;
    switch (m_engine->getState()) {
    case CVxStreamingEngine::VxStateRecording:
        postStatus(VxStatusRecordingError, m_run.captureDeviceIndex, 0);
        return;
    case CVxStreamingEngine::VxStateCompiling:
        if (m_completionCode == 0)
            m_completionCode = 3;
        postStatus(VxStatusWriterError, 0, 0);
        return;
    default:
        return;
    }
}

void CVxStreamingFileWriter::reportCompletion(bool cancelled)
{
    switch (m_engine->getState()) {
    case CVxStreamingEngine::VxStateRecording:
        postStatus(VxStatusRecordingFinished, m_run.captureDeviceIndex, 0);
        return;
    case CVxStreamingEngine::VxStateCompiling:
        break;
    default:
        return;
    }
    if (!cancelled) {
        if (m_run.progressHundredths < 10000)
            reportProgress(10000, true);
        if (m_run.progressPercent < 100)
            reportProgress(100, false);
    }
    if (m_completionCode == 0 && cancelled)
        m_completionCode = 1;
    const bool hardwareEncoder = !(m_run.flags & VxRunSoftwareEncoding);
    // The user is told where the export went, or why it went wrong.
    const CVxString& text = m_completionCode == 0 ? m_run.outputPath : m_detailText;
    m_engine->postEvent(new CVxStreamingCompileEvent(hardwareEncoder, m_completionCode, text));
    m_completionCode = 0;
    m_detailText.clear();
    m_errorReported = false;
}

void CVxStreamingFileWriter::reportProgress(std::int32_t value, bool hundredths)
{
    if (hundredths)
        m_run.progressHundredths = value;
    else
        m_run.progressPercent = value;
    if (m_engine->getState() == CVxStreamingEngine::VxStateCompiling)
        postStatus(VxStatusCompileProgress, value, hundredths ? 1 : 0);
}

void CVxStreamingFileWriter::reportProgressAt(std::int64_t time)
{
    const std::int64_t duration = m_run.endTime - m_run.timeOffset;
    const double scale = m_segments.enabled ? kSegmentedEncodingShare : 1.0;
    const double share = duration > 0 ? std::clamp(double(time) / double(duration), 0.0, 1.0) * scale : 0.0;
    const auto percent = std::int32_t(share * 100.0 + 0.5);
    const auto hundredths = std::int32_t(share * 100.0 * 100.0 + 0.5);
    if (percent != m_run.progressPercent)
        reportProgress(percent, false);
    if (hundredths != m_run.progressHundredths)
        reportProgress(hundredths, true);
}
