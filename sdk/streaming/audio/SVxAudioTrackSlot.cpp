#include "SVxAudioTrackSlot_p.h"

#include "CVxAudioReaderPool_p.h"
#include "CVxAudioSourceEffects_p.h"
#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "SVxClipCallback.h"
#include "VxAppendAudioSamples.h"
#include "VxAudioSampleTime_p.h"

#include <algorithm>

namespace {

constexpr std::int64_t kUnsettledReader = -1;
constexpr std::int64_t kFormatShift = 24;
constexpr std::int64_t kRateMask = 0xFFFFFF;

} // namespace

bool SVxAudioTrackSlot::playsNestedTimeline() const
{
    return m_clip && VxPlaysNestedTimeline(*m_clip);
}

void SVxAudioTrackSlot::setFormat(int format, int channels)
{
    m_format = format;
    m_channels = channels;
}

void SVxAudioTrackSlot::bindNestedTimeline(CVxEngineClip* clip, std::int64_t duration)
{
    m_clip = clip;
    m_duration = duration;
}

bool SVxAudioTrackSlot::bindFile(CVxEngineClip* clip, CVxAudioReaderPool& pool, int requestedFormat, std::int64_t time)
{
    m_clip = clip;
    SVxAVFileInfo info;
    const bool probed = clip->clipCallback && clip->clipCallback->getAVFileInfo(&info);
    m_reader = pool.acquireReader(clip->filePath, probed ? &info : nullptr, clip->streamIndex);
    if (!m_reader)
        return false;
    if (!m_reader->hasAudioStream()) {
        CVxMessageLogger().error() << "File " << clip->filePath << " doesn't contain audio stream!";
        dropReader(pool);
        return false;
    }
    SVxAudioStreamInfo stream;
    if (m_reader->getAudioStreamInfo(&stream) != VxResultSuccess) {
        CVxMessageLogger().error() << "Failed to get audio stream information fro file " << clip->filePath;
        dropReader(pool);
        return false;
    }
    m_duration = stream.duration;
    m_fileRate = stream.sampleRate;
    m_channels = stream.channelCount;
    // A reader this source set up before remembers the format and rate it settled on.
    const std::int64_t settled = m_reader->getUserValue();
    if (settled != kUnsettledReader) {
        m_format = requestedFormat != -1 ? requestedFormat : int(settled >> kFormatShift);
        m_fileRate = int(settled & kRateMask);
        return true;
    }
    if (probeReader(requestedFormat, time))
        return true;
    dropReader(pool);
    return false;
}

bool SVxAudioTrackSlot::probeReader(int requestedFormat, std::int64_t time)
{
    const std::int64_t fileTime = std::max<std::int64_t>(0, std::min(m_clip->timelineToSourceTime(time), m_duration));
    IVxAudioSamples* read = nullptr;
    if (m_reader->seek(fileTime, 1) != VxResultSuccess || m_reader->readAudioSamples(&read, 1) != VxResultSuccess
        || !read)
        return false;
    const CVxComPtr<IVxAudioSamples> buffer(read);
    m_format = requestedFormat != -1 ? requestedFormat : buffer->GetSampleFormat();
    if (buffer->GetSampleRate() != m_fileRate) {
        CVxMessageLogger().warning("Correct audio sample rate to %d", buffer->GetSampleRate());
        m_fileRate = buffer->GetSampleRate();
    }
    m_reader->setUserValue(m_fileRate + (std::int64_t(m_format) << kFormatShift));
    return true;
}

void SVxAudioTrackSlot::dropReader(CVxAudioReaderPool& pool)
{
    pool.releaseReader(m_reader.get());
    m_reader.reset();
}

std::int64_t SVxAudioTrackSlot::fileSamplesAt(std::int64_t fileTime) const
{
    return VxSamplesAtTime(fileTime, m_fileRate);
}

void SVxAudioTrackSlot::seek(std::int64_t time)
{
    m_awaitingData = false;
    m_pending.reset();
    m_pendingStart = m_pendingEnd = 0;
    const std::int64_t fileTime = m_clip->timelineToSourceTime(time);
    const std::int64_t target = std::min(std::max<std::int64_t>(fileTime, 0), m_duration);
    const VxResult sought = m_reader->seek(target, 0);
    if (sought == VxResultNoDataYet) {
        m_awaitingData = true;
        return;
    }
    if (sought != VxResultSuccess) {
        if (sought != VxResultEndOfStream) {
            CVxMessageLogger().error("Failed to start playback for audio file %s, errno=0x%x",
                m_clip->filePath.toLocal8Bit().constData(), unsigned(sought));
        }
        m_ended = true;
        return;
    }
    // Before the file's start (a transition reaching ahead of the clip) the position is negative
    // and the slot plays silence up to the first sample.
    m_position = fileSamplesAt(fileTime);
    for (;;) {
        IVxAudioSamples* read = nullptr;
        const VxResult result = m_reader->readAudioSamples(&read, 0);
        if (result != VxResultSuccess || !read) {
            if (result == VxResultNoDataYet)
                m_awaitingData = true;
            else
                m_ended = true;
            return;
        }
        CVxComPtr<IVxAudioSamples> buffer(read);
        const std::int64_t start = fileSamplesAt(buffer->GetStreamTime());
        const std::int64_t end = start + buffer->GetActualSampleCount();
        if (end > m_position) {
            m_pending = std::move(buffer);
            m_pendingStart = start;
            m_pendingEnd = end;
            return;
        }
    }
}

bool SVxAudioTrackSlot::resumeAt(std::int64_t time)
{
    if (!m_awaitingData)
        return true;
    m_awaitingData = false;
    // What was read before belongs to earlier times, the resampler's delay included.
    keepLeftover(nullptr, 0, 0);
    if (m_resampler && !makeResampler(m_resamplerRate))
        return true;
    seek(time);
    return !m_awaitingData;
}

CVxComPtr<IVxAudioSamples> SVxAudioTrackSlot::readChunk(CVxAudioSourceEffects& effects, int mixingRate)
{
    return m_resampler ? readResampledChunk(effects, mixingRate) : readRawChunk(effects, mixingRate);
}

CVxComPtr<IVxAudioSamples> SVxAudioTrackSlot::readRawChunk(CVxAudioSourceEffects& effects, int mixingRate)
{
    // As much silence as gives a window's worth at the mixing rate.
    const int endedCount
        = int(std::max<std::int64_t>(1, std::int64_t(m_fileRate) * kVxAudioWindowSamples / mixingRate));
    if (m_ended)
        return silence(effects, endedCount);
    if (m_position >= m_pendingEnd) {
        VxResult result = VxResultSuccess;
        if (CVxComPtr<IVxAudioSamples> next = readNextBuffer(effects, &result))
            return next;
        if (result == VxResultNoDataYet) {
            m_awaitingData = true;
            return nullptr;
        }
        m_ended = true;
        return silence(effects, endedCount);
    }
    if (m_position < m_pendingStart) {
        const int count = int(std::min<std::int64_t>(m_pendingStart - m_position, kVxAudioWindowSamples));
        m_position += count;
        return silence(effects, count);
    }
    return takePending(effects);
}

CVxComPtr<IVxAudioSamples> SVxAudioTrackSlot::readNextBuffer(CVxAudioSourceEffects& effects, VxResult* result)
{
    IVxAudioSamples* read = nullptr;
    *result = m_reader->readAudioSamples(&read, 0);
    if (*result != VxResultSuccess || !read)
        return nullptr;
    CVxComPtr<IVxAudioSamples> buffer(read);
    m_position += buffer->GetActualSampleCount();
    return inSlotFormat(effects, std::move(buffer));
}

CVxComPtr<IVxAudioSamples> SVxAudioTrackSlot::takePending(CVxAudioSourceEffects& effects)
{
    CVxComPtr<IVxAudioSamples> pending = std::move(m_pending);
    const int skipped = int(m_position - m_pendingStart);
    const int count = pending->GetActualSampleCount() - skipped;
    m_position = m_pendingEnd;
    if (skipped > 0) {
        // The buffer a seek found starts before the target: only what lies from the target on
        // sounds, so that the clip keeps its place.
        CVxComPtr<IVxAudioSamples> tail
            = effects.allocate(pending->GetSampleFormat(), pending->GetSampleRate(), count, pending->GetChannelCount());
        if (!tail || !VxAppendAudioSampleRange(pending.get(), skipped, count, tail.get()))
            return nullptr;
        pending = std::move(tail);
    }
    return inSlotFormat(effects, std::move(pending));
}

CVxComPtr<IVxAudioSamples> SVxAudioTrackSlot::inSlotFormat(
    CVxAudioSourceEffects& effects, CVxComPtr<IVxAudioSamples> buffer) const
{
    if (buffer->GetSampleFormat() == m_format)
        return buffer;
    return effects.convert(buffer.get(), m_format, buffer->GetChannelCount());
}

CVxComPtr<IVxAudioSamples> SVxAudioTrackSlot::silence(CVxAudioSourceEffects& effects, int count) const
{
    return effects.allocateSilence(m_format, m_fileRate, count, m_channels);
}

void SVxAudioTrackSlot::keepLeftover(CVxComPtr<IVxAudioSamples> buffer, int offset, int count)
{
    m_leftover = std::move(buffer);
    m_leftoverOffset = offset;
    m_leftoverCount = count;
}

void SVxAudioTrackSlot::takeFromLeftover(int count)
{
    m_leftoverOffset += count;
    m_leftoverCount -= count;
    if (m_leftoverCount <= 0)
        keepLeftover(nullptr, 0, 0);
}

void SVxAudioTrackSlot::close(CVxAudioReaderPool& pool)
{
    if (!m_clip)
        return;
    if (m_reader)
        dropReader(pool);
    clear();
}

void SVxAudioTrackSlot::clear()
{
    m_clip = nullptr;
    m_duration = 0;
    m_fileRate = 0;
    m_channels = 0;
    m_format = -1;
    m_ended = false;
    m_awaitingData = false;
    m_resampler.reset();
    m_resamplerRate = 0;
    m_position = 0;
    m_pending.reset();
    m_pendingStart = m_pendingEnd = 0;
    keepLeftover(nullptr, 0, 0);
}
