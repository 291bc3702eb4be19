#include "CVxStreamingFileWriter.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxPassthroughConvertor_p.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingFileWriterEvents_p.h"
#include "VxAlignCompileStart_p.h"
#include "VxApplyCompileContinuation.h"
#include "VxCompileCodecNames_p.h"
#include "VxCompileSegmentFiles_p.h"
#include "VxRescaleTime.h"
#include "VxSettingValues_p.h"
#include "VxTidyCompileCache_p.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Hands the join's progress on, interrupts it once the stage stops, and tells whether it wrote the
// whole output: an interrupted join is finished too, and the convertor says so in no other way.
class CSegmentJoinCallback final : public IVxPassthroughConvertorCallback {
public:
    CSegmentJoinCallback(
        CVxPassthroughConvertor& joiner, std::function<void(double)> progress, std::function<bool()> stopRequested)
        : m_joiner(joiner)
        , m_progress(std::move(progress))
        , m_stopRequested(std::move(stopRequested))
    {
    }
    bool finished() const { return m_finished && !m_interrupted && !m_failed; }

    void onPassthroughProgress(double* progress) override
    {
        if (m_interrupted)
            return;
        if (m_stopRequested()) {
            m_interrupted = true;
            m_joiner.cancel(true);
            return;
        }
        m_progress(*progress);
    }
    void onPassthroughFinished() override { m_finished = true; }
    void onPassthroughFailed(const CVxString&) override { m_failed = true; }

private:
    CVxPassthroughConvertor& m_joiner;
    const std::function<void(double)> m_progress;
    const std::function<bool()> m_stopRequested;
    bool m_finished = false;
    bool m_interrupted = false;
    bool m_failed = false;
};

float framesPerSecond(const SVxRational& frameRate)
{
    return static_cast<float>(static_cast<double>(frameRate.num) / static_cast<double>(frameRate.den));
}

} // namespace

bool CVxStreamingFileWriter::startSegments(const CVxFileWriterStartEvent& request, bool* complete)
{
    m_segments.enabled = true;
    // Segments are MP4 files under a name that says nothing of it.
    m_run.settings[CVxString::fromLatin1("output-format-name")] = CVxVariant(CVxString::fromLatin1("mp4"));
    m_segments.cacheFolder = VxSettingString(m_run.settings, "cache file path");
    m_segments.duration = VxCompileSegmentDuration(m_run.settings);
    m_segments.sidePath = m_segments.cacheFolder + CVxLatin1String("/") + CVxFileInfo(request.path).baseName()
        + CVxLatin1String(".json");
    const CVxVariant* limit = VxFindSetting(m_run.settings, "cache folder size limit");
    VxTidyCompileCacheFolder(
        m_segments.cacheFolder, m_segments.sidePath, limit ? limit->toLongLong() : VxDefaultCompileCacheLimit);
    SVxCompileBreakpointInfo record;
    if (VxReadCompileBreakpointInfo(m_segments.sidePath, &record) && recordFits(record, request)) {
        if (record.breakpointTime >= request.end) {
            m_segments.record = record;
            *complete = true;
            return true;
        }
        if (record.isHardwareEncoding) {
            CVxMessageLogger().error("Failed to setup software video encoder.");
            return false;
        }
        resumeFrom(record);
    } else {
        SVxCompileBreakpointInfo& fresh = m_segments.record;
        fresh.videoWidth = request.resolution.width;
        fresh.videoHeight = request.resolution.height;
        fresh.audioSampleRate = request.audioResolution.sampleRate;
        fresh.audioChannelCount = request.audioResolution.channelCount;
        fresh.audioSampleFormat = request.audioResolution.sampleFormat;
        fresh.fps = framesPerSecond(request.frameRate);
        fresh.startTime = request.start;
        fresh.endTime = request.end;
        fresh.breakpointTime = request.start;
        fresh.outputFilePath = request.path;
    }
    m_run.currentPath = makeSegmentPath();
    return !m_run.currentPath.isEmpty();
}

// The engine replaced any record of another compile before it started this one; a record that has
// changed since, or was written for another start, is not gone on from either.
bool CVxStreamingFileWriter::recordFits(
    const SVxCompileBreakpointInfo& record, const CVxFileWriterStartEvent& request) const
{
    const SVxAudioResolution& audio = request.audioResolution;
    const bool sameOutput = record.videoWidth == request.resolution.width
        && record.videoHeight == request.resolution.height && record.audioSampleRate == audio.sampleRate
        && record.audioChannelCount == audio.channelCount && record.audioSampleFormat == audio.sampleFormat
        && record.fps == framesPerSecond(request.frameRate) && record.endTime == request.end
        && record.outputFilePath == request.path && record.startTime <= record.breakpointTime;
    if (!sameOutput)
        return false;
    if (record.breakpointTime >= request.end)
        return request.flags & VxCompileFlagSourcesNotStarted;
    return VxAlignCompileStart(record.breakpointTime, audio.sampleRate) == request.start;
}

void CVxStreamingFileWriter::resumeFrom(const SVxCompileBreakpointInfo& record)
{
    m_segments.record = record;
    // Queued times count from the compile's first start, so that progress covers the whole output.
    m_run.timeOffset = record.startTime;
    // Segments of one output share their codec.
    if (!record.codecName.isEmpty()) {
        m_run.settings[CVxString::fromLatin1("video-encoder-name")]
            = CVxVariant(VxEncoderNameOfCodec(record.codecName));
    }
    // Audio buffers lie on one grid in every run, so those before the breakpoint are recorded. The
    // frames of a resumed run start up to a frame before the breakpoint, each showing the picture
    // on screen at its time: it goes to the output's frame slot of that time. Fields of interlaced
    // output stay in their pairs.
    const std::int64_t breakpoint = record.breakpointTime - record.startTime;
    m_segments.resumedAudioFrom = breakpoint;
    if (m_run.interlaced || m_run.frameRate.num <= 0 || m_run.frameRate.den <= 0)
        return;
    m_segments.resumedFirstSlot = frameSlotOf(breakpoint);
    // As many slots as a run from the first start has frames before the end.
    const std::int64_t length = record.endTime - record.startTime;
    std::int64_t slotCount = frameSlotOf(length);
    if (frameSlotTime(slotCount) < length)
        ++slotCount;
    m_segments.frameSlots = slotCount;
}

std::int64_t CVxStreamingFileWriter::frameSlotOf(std::int64_t queuedTime) const
{
    const std::int64_t nearest
        = VxRescaleTime(queuedTime, { 1, 1000000 }, { m_run.frameRate.den, m_run.frameRate.num });
    // Frame times are whole microseconds, so a frame's time may lie one below its slot's.
    return frameSlotTime(nearest) > queuedTime + 1 ? nearest - 1 : nearest;
}

std::int64_t CVxStreamingFileWriter::frameSlotTime(std::int64_t slot) const
{
    return VxRescaleTime(slot, { m_run.frameRate.den, m_run.frameRate.num }, { 1, 1000000 });
}

CVxString CVxStreamingFileWriter::makeSegmentPath() const
{
    return VxReserveSegmentFile(m_segments.cacheFolder, CVxFileInfo(m_run.outputPath).suffix());
}

bool CVxStreamingFileWriter::codecMatchesRecord()
{
    if (!m_segments.enabled)
        return true;
    CVxString writerCodec;
    m_writer->GetVideoCodecName(&writerCodec);
    CVxString& recordedCodec = m_segments.record.codecName;
    if (recordedCodec.isEmpty())
        recordedCodec = writerCodec;
    if (writerCodec == recordedCodec)
        return true;
    CVxMessageLogger().error() << "Codec name is mismatched. Writer codec name is " << writerCodec
                               << " and cache codec name is " << recordedCodec;
    return false;
}

std::int64_t CVxStreamingFileWriter::writerTime(std::int64_t queuedTime) const
{
    return m_segments.enabled ? queuedTime - m_segments.start : queuedTime;
}

bool CVxStreamingFileWriter::skipsResumedItem(bool video, std::int64_t streamTime) const
{
    if (!m_segments.enabled)
        return false;
    const std::int64_t queuedTime = streamTime - m_run.timeOffset;
    if (!video)
        return m_segments.resumedAudioFrom != kUnset && queuedTime < m_segments.resumedAudioFrom;
    if (m_segments.resumedFirstSlot == kUnset)
        return false;
    const std::int64_t slot = frameSlotOf(queuedTime);
    return slot < m_segments.resumedFirstSlot || slot >= m_segments.frameSlots;
}

// The recorded segments' frames lie on the slot grid; the resumed ones go there too, so that the
// segments' times, and the sound within them, meet at the joins.
std::int64_t CVxStreamingFileWriter::resumedFrameTime(std::int64_t streamTime) const
{
    if (!m_segments.enabled || m_segments.resumedFirstSlot == kUnset)
        return streamTime;
    return m_run.timeOffset + frameSlotTime(frameSlotOf(streamTime - m_run.timeOffset));
}

CVxStreamingFileWriter::ESegmentPlace CVxStreamingFileWriter::segmentPlace(bool video, std::int64_t queuedTime)
{
    if (m_segments.start == kUnset)
        m_segments.start = earliestQueuedTime();
    m_segments.audioWaitsForCut = false;
    // Once the other stream is all written, the segment is the last one and takes the rest.
    const bool otherExists = video ? hasAudioStream() : hasVideoStream();
    if (otherExists && streamFinished(!video))
        return ESegmentPlace::InSegment;
    const std::int64_t segmentEnd = m_segments.start + m_segments.duration;
    if (!video && m_segments.cut != kUnset)
        return queuedTime < m_segments.cut ? ESegmentPlace::InSegment : ESegmentPlace::PastEnd;
    if (queuedTime <= segmentEnd)
        return ESegmentPlace::InSegment;
    if (!video && hasVideoStream()) {
        m_segments.audioWaitsForCut = true;
        return ESegmentPlace::Later;
    }
    if (m_segments.cut == kUnset)
        m_segments.cut = queuedTime;
    return ESegmentPlace::PastEnd;
}

std::int64_t CVxStreamingFileWriter::earliestQueuedTime() const
{
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    if (!m_videoQueue.empty())
        earliest = std::min(earliest, m_videoQueue.front().time);
    if (!m_audioQueue.empty())
        earliest = std::min(earliest, m_audioQueue.front().time);
    if (m_leftover.samples)
        earliest = std::min(earliest, m_leftover.time);
    return earliest;
}

bool CVxStreamingFileWriter::streamFinished(bool video) const
{
    if (video)
        return m_videoEnded && m_videoQueue.empty();
    return m_audioEnded && m_audioQueue.empty() && !m_leftover.samples;
}

bool CVxStreamingFileWriter::endSegmentStream(bool video)
{
    bool& ended = video ? m_segments.videoEnded : m_segments.audioEnded;
    if (!ended) {
        ended = true;
        if (video)
            m_writer->BeginVideoFlush();
        else
            m_writer->BeginAudioFlush();
    }
    endFinishedStreams();
    return true;
}

void CVxStreamingFileWriter::endFinishedStreams()
{
    if (!m_segments.enabled || m_segments.switching || !m_writer)
        return;
    if (hasVideoStream() && !m_segments.videoEnded && streamFinished(true)) {
        m_segments.videoEnded = true;
        m_writer->BeginVideoFlush();
    }
    if (hasAudioStream() && !m_segments.audioEnded && streamFinished(false)) {
        m_segments.audioEnded = true;
        m_writer->BeginAudioFlush();
    }
    const bool videoDone = !hasVideoStream() || m_segments.videoEnded;
    const bool audioDone = !hasAudioStream() || m_segments.audioEnded;
    if (!videoDone || !audioDone)
        return;
    if (runComplete())
        completeRun();
    else
        closeSegment();
}

void CVxStreamingFileWriter::closeSegment()
{
    const VxResult flushed = m_writer->Finish();
    m_finished = true;
    m_fileComplete = flushed >= 0;
    // Nothing more is written until the next segment opens; after a failure, until the engine stops
    // the run.
    m_segments.switching = true;
    if (!m_fileComplete) {
        CVxMessageLogger().error() << "FlushWriter() failed for " << m_run.currentPath << ", errno=0x"
                                   << CVxString::number(std::uint32_t(flushed), 16);
        releaseWriter(true);
        m_detailText = CVxString::fromLatin1("Failed to flush writer.");
        reportError();
        return;
    }
    // A segment that cannot be recorded would leave a hole in the joined output.
    if (finishWriter(true) < 0) {
        m_detailText = CVxString::fromLatin1("Failed to stop av file writer.");
        reportError();
        return;
    }
    postEvent(this, new CVxEvent(VxEventFileWriterNextSegment));
}

VxResult CVxStreamingFileWriter::recordSegment(bool complete)
{
    if (!complete && !segmentEndsAtItsCut()) {
        CVxFile::remove(m_run.currentPath);
        // Between two segments the joined output would lose this one; at a stop the record keeps
        // what it had.
        if (m_segments.switching) {
            CVxMessageLogger().error() << "The segment " << m_run.currentPath << " cannot be joined at its end!";
            return VxResultFailure;
        }
        CVxMessageLogger().warning() << "The segment " << m_run.currentPath << " ends at no frame and is not kept.";
        return VxResultSuccess;
    }
    const CVxString finished = VxFinishedSegmentPath(m_run.currentPath, CVxFileInfo(m_run.outputPath).suffix());
    if (!VxRenameSegmentFile(m_run.currentPath, finished))
        return VxResultFailure;
    SVxCompileBreakpointInfo& record = m_segments.record;
    record.breakpointTime = complete ? m_run.endTime : m_segments.cut + m_run.timeOffset;
    record.cacheFileArray.push_back(finished);
    if (!VxWriteCompileBreakpointInfo(m_segments.sidePath, record)) {
        CVxMessageLogger().error() << "Failed to save " << m_segments.sidePath;
        return VxResultFailure;
    }
    return VxResultSuccess;
}

// The segment is joined to the next one, or to a resumed compile's, at its cut: it must hold
// something before the cut, and the sound up to it, or the joined output would stall there.
bool CVxStreamingFileWriter::segmentEndsAtItsCut() const
{
    if (m_segments.cut == kUnset || m_segments.start == kUnset || m_segments.cut <= m_segments.start)
        return false;
    return !hasAudioStream() || streamFinished(false)
        || (m_lastAudioEndWritten != kUnset && m_lastAudioEndWritten >= m_segments.cut);
}

void CVxStreamingFileWriter::cutSegmentAtStop()
{
    if (!m_writer || m_segments.switching)
        return;
    if (m_segments.cut == kUnset)
        m_segments.cut = cutAtStop();
    if (m_segments.cut == kUnset || !hasAudioStream())
        return;
    // Only what begins before the cut, so that the segment stays open for the trailer.
    while (!m_segments.audioEnded) {
        const bool queued = m_leftover.samples || !m_audioQueue.empty();
        if (!queued || (m_leftover.samples ? m_leftover.time : m_audioQueue.front().time) >= m_segments.cut)
            return;
        bool done = false;
        if (!writeNextAudio(false, &done) || done)
            return;
    }
}

std::int64_t CVxStreamingFileWriter::cutAtStop() const
{
    if (!hasVideoStream())
        return m_lastAudioEndWritten;
    if (!m_videoQueue.empty())
        return m_videoQueue.front().time;
    // A video that has ended has nothing to go on from.
    if (m_lastVideoWritten == kUnset || streamFinished(true))
        return kUnset;
    // Woven frames come every other field.
    return frameSlotTime(frameSlotOf(m_lastVideoWritten) + (m_run.interlaced ? 2 : 1));
}

void CVxStreamingFileWriter::openNextSegment()
{
    if (!servicesReady() || m_idle || isStopping() || !m_segments.enabled || !m_segments.switching)
        return;
    const CVxMessageLogger log;
    const CVxString path = makeSegmentPath();
    if (path.isEmpty()) {
        m_detailText = CVxString::fromLatin1("Failed to temp file path.");
        reportError();
        return;
    }
    m_run.currentPath = path;
    if (!openWriterFile()) {
        CVxFile::remove(path);
        m_detailText = CVxString::fromLatin1("Failed to create av file writer.");
        reportError();
        return;
    }
    const VxResult started = StartAVFileWriter();
    if (started < 0) {
        log.error() << "Failed to start file writer for " << path << ", errno=0x"
                    << CVxString::number(std::uint32_t(started), 16);
        releaseWriter(true);
        m_detailText = CVxString::fromLatin1("Failed to start av file writer.");
        reportError();
        return;
    }
    m_segments.switching = false;
    log.info("StartAVFileWriter");
    // A stream that ended during the switch is written out whole.
    if (!writeQueued(m_videoEnded, m_audioEnded)) {
        m_detailText = CVxString::fromLatin1("Failed to write frames.");
        reportError();
        return;
    }
    endFinishedStreams();
}

bool CVxStreamingFileWriter::concatenateSegments()
{
    if (isStopping())
        return false;
    CVxPassthroughConvertor joiner(nullptr, CVxString());
    CSegmentJoinCallback callback(
        joiner, [this](double share) { reportJoinProgress(share); }, [this] { return isStopping(); });
    joiner.setCallback(&callback);
    std::vector<SVxPassthroughSegment> inputs;
    for (const CVxString& path : m_segments.record.cacheFileArray)
        inputs.push_back({ 0, -1, path });
    const VxResult joined = joiner.convert(inputs, m_run.outputPath, m_run.settings, hasAudioStream() ? 0 : 1, false);
    joiner.reset();
    if (joined == VxResultSuccess && callback.finished()) {
        // The output stands for its segments now; a compile of it again starts afresh.
        VxRemoveCompileSegments(m_segments.record, m_segments.cacheFolder, m_segments.sidePath);
        return true;
    }
    if (CVxFile::exists(m_run.outputPath))
        CVxFile::remove(m_run.outputPath);
    return false;
}

void CVxStreamingFileWriter::reportJoinProgress(double share)
{
    const double value
        = (kSegmentedEncodingShare + std::clamp(share, 0.0, 1.0) * (1.0 - kSegmentedEncodingShare)) * 100.0;
    const auto hundredths = std::int32_t(value * 100.0 + 0.5);
    const auto percent = std::int32_t(value + 0.5);
    if (hundredths != m_run.progressHundredths)
        reportProgress(hundredths, true);
    if (percent != m_run.progressPercent)
        reportProgress(percent, false);
}
