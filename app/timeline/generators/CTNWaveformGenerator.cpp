/*
 * Sends waveform requests to the context given to setContext and hands the results to one receiver
 * through a counted getter. setContext has to come first, since requests return 0 until there is a
 * context and a getter. The getter's reference is managed by hand: it is given up when a new
 * context is set and in the destructor, both times after detach, so a getter that the engine still
 * holds leads nowhere.
 */
#include "CTNWaveformGenerator.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "CVxWaveformEngine.h"
#include "ITNWaveformGeneratorCallBack.h"
#include "SVxAVFileInfo.h"

#include <cstring>

void CTNWaveformGeneratorGetter::onWaveformReady(std::int64_t taskId, std::int64_t samplesPerGroup,
    std::int64_t rangeStart, const std::vector<float>& left, const std::vector<float>& right)
{
    if (m_generator && m_generator->receiver())
        m_generator->receiver()->waveformReady(left, right, samplesPerGroup, rangeStart, taskId, m_generator->tag());
}

void CTNWaveformGeneratorGetter::onWaveformFailed(std::int64_t taskId, std::int64_t samplesPerGroup)
{
    // A failure is only logged; the receiver is not told and keeps waiting unless it has its own
    // way out.
    CVxMessageLogger().error("wave form result failed:[taskId-%lld,sample-%lld]", static_cast<long long>(taskId),
        static_cast<long long>(samplesPerGroup));
}

CTNWaveformGeneratorGetter::~CTNWaveformGeneratorGetter()
{
    m_generator = nullptr;
}

CTNWaveformGenerator::~CTNWaveformGenerator()
{
    m_context = nullptr;
    m_receiver = nullptr;
    if (m_getter) {
        m_getter->detach();
        m_getter->release();
    }
}

void CTNWaveformGenerator::setContext(CVxStreamingContext* context)
{
    m_context = context;
    m_tag = CVxString();
    CTNWaveformGeneratorGetter* previous = m_getter;
    // Even the same context given again gets a new getter, which cuts off the results still
    // pending for the old one.
    m_getter = new CTNWaveformGeneratorGetter(this);
    if (previous) {
        previous->detach();
        previous->release();
    }
}

std::int64_t CTNWaveformGenerator::requestWaveform(
    const CVxString& path, int samplesPerGroup, std::int64_t rangeStart, std::int64_t rangeEnd)
{
    if (path.isEmpty() || !m_context || !m_getter)
        return 0;
    return m_context->requestWaveform(m_getter, path, samplesPerGroup, rangeStart, rangeEnd);
}

void CTNWaveformGenerator::cancelWaveform(std::int64_t taskId)
{
    if (!m_context || !m_context->waveformEngine())
        return;
    m_context->waveformEngine()->cancelRequest(taskId > 0 ? taskId : 0);
}

std::int64_t CTNWaveformGenerator::getSampleCount(const CVxString& path)
{
    if (path.isEmpty() || !m_context)
        return 0;
    SVxAVFileInfo info;
    // Zeroed so that a field the call does not fill reads as 0, the stream count among them.
    std::memset(&info, 0, sizeof info);
    if (!m_context->getAVFileInfo(path, &info, 0) || info.audioStreamCount < 1)
        return 0;
    const SVxAudioStreamInfo& sound = info.audioStreamInfo[0];
    // The duration is in microseconds: 2500000 at 44100 Hz is 2.5 * 44100 = 110250 frames.
    // Dividing by a floating-point number keeps the part of a second, and the added 0.5 rounds to
    // the nearest frame.
    return static_cast<std::int64_t>(sound.duration / 1000000.0 * sound.sampleRate + 0.5);
}
