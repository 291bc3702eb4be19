#include "CVxAudioOutput_p.h"

#include "CVxMessageLogger.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

bool toSinkFormat(const SVxAudioOutputFormat& format, SVxAudioSinkFormat& sinkFormat)
{
    if (format.sampleType < VxAudioOutputSignedInteger || format.sampleType > VxAudioOutputFloatingPoint)
        return false;
    sinkFormat = { format.channelCount, format.bitsPerSample, format.sampleRate,
        static_cast<EVxAudioSinkSampleType>(format.sampleType) };
    return VxIsPlayableAudioSinkFormat(sinkFormat);
}

} // namespace

CVxAudioOutput::CVxAudioOutput(const SVxAudioOutputFormat& requested, VxAudioSinkOpener openSink)
    : m_requested(requested)
    , m_openSink(std::move(openSink))
{
}

CVxAudioOutput::~CVxAudioOutput()
{
    Stop();
}

VxResult CVxAudioOutput::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioOutput))
        return VxGetInterface(static_cast<IVxAudioOutput*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

std::int32_t CVxAudioOutput::framesPerBuffer(std::int32_t sampleRate)
{
    return static_cast<std::int32_t>((static_cast<std::int64_t>(sampleRate) * bufferMilliseconds / 1000) & ~1LL);
}

bool CVxAudioOutput::Start()
{
    Stop();
    m_opened = {};
    m_lastError = VxAudioOutputNoError;

    SVxAudioSinkFormat sinkFormat;
    const std::int32_t frames = framesPerBuffer(m_requested.sampleRate);
    // Below 50 Hz a buffer would hold no frame, and writes would queue empty buffers without end.
    const bool playable = toSinkFormat(m_requested, sinkFormat) && frames > 0;
    m_bufferBytes
        = playable ? static_cast<std::size_t>(sinkFormat.bytesPerFrame()) * static_cast<std::size_t>(frames) : 0;
    m_block.reset(playable ? new (std::nothrow) unsigned char[m_bufferBytes * bufferCount]() : nullptr);
    m_freeBuffers = bufferCount;
    m_nextBuffer = 0;
    m_lengths = {};
    if (m_block)
        m_sink = m_openSink(sinkFormat, [this] { m_freeBuffers.fetch_add(1); });
    if (!m_sink) {
        // A buffer block that could not be had is not the device's fault and goes unreported.
        if (!playable || m_block)
            CVxMessageLogger().warning("Failed to open the sound device!");
        m_block.reset();
        m_lastError = VxAudioOutputOpenFailed;
        m_state = VxAudioOutputClosed;
        return false;
    }
    m_state = VxAudioOutputIdle;
    m_opened = m_requested;
    return true;
}

void CVxAudioOutput::Stop()
{
    if (!m_sink)
        return;
    m_sink.reset();
    m_block.reset();
    m_opened = {};
    m_lastError = VxAudioOutputNoError;
}

void CVxAudioOutput::Reset()
{
    if (!m_sink)
        return;
    m_sink->reset();
    m_freeBuffers = bufferCount;
}

std::int64_t CVxAudioOutput::Write(const void* data, std::int64_t bytes)
{
    if (!m_sink || bytes <= 0 || (m_state != VxAudioOutputPlaying && m_state != VxAudioOutputIdle))
        return 0;
    const auto* source = static_cast<const unsigned char*>(data);
    std::int64_t taken = 0;
    while (taken < bytes && m_freeBuffers.load() > 0) {
        const int index = m_nextBuffer;
        const std::int64_t length = std::min(static_cast<std::int64_t>(m_bufferBytes), bytes - taken);
        std::memcpy(buffer(index), source + taken, static_cast<std::size_t>(length));
        m_lengths[index] = length;
        const int error = m_sink->queue(buffer(index), static_cast<std::size_t>(length));
        if (error < 0) {
            CVxMessageLogger().error("Failed to write an audio buffer! errno=%d", error);
            m_lastError = VxAudioOutputWriteFailed;
            return -1;
        }
        m_freeBuffers.fetch_sub(1);
        m_state = VxAudioOutputPlaying;
        m_lastError = VxAudioOutputNoError;
        m_nextBuffer = (index + 1) % bufferCount;
        taken += length;
    }
    return taken;
}

SVxAudioOutputFormat CVxAudioOutput::GetFormat()
{
    return m_opened;
}

std::int32_t CVxAudioOutput::GetState()
{
    return m_state;
}

std::int32_t CVxAudioOutput::GetLastError()
{
    return m_lastError;
}

void CVxAudioOutput::SetVolume(float) { }

std::int64_t CVxAudioOutput::GetQueuedBytes()
{
    if (!m_sink)
        return 0;
    // The queued buffers are the last ones written, walking back from the one before the next.
    const int queued = std::clamp(bufferCount - m_freeBuffers.load(), 0, bufferCount);
    std::int64_t bytes = 0;
    for (int back = 1; back <= queued; ++back)
        bytes += m_lengths[(m_nextBuffer - back + bufferCount) % bufferCount];
    return bytes;
}

std::int32_t CVxAudioOutput::GetPeriodSize()
{
    return m_opened.channelCount * m_opened.bitsPerSample / 8 * framesPerBuffer(m_opened.sampleRate);
}
