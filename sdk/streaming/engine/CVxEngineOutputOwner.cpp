#include "CVxEngineOutputOwner_p.h"

#include "CVxStreamingEngine.h"
#include "VxEngineMainThreadEvents.h"

CVxEngineOutputOwner::CVxEngineOutputOwner(CVxStreamingEngine& engine)
    : m_engine(engine)
{
}

void CVxEngineOutputOwner::onVideoFramePresented(
    IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info)
{
    m_engine.onVideoFramePresented(frame, streamTime, info);
}

void CVxEngineOutputOwner::releaseVideoCredit()
{
    m_engine.releaseVideoCredit();
}

void CVxEngineOutputOwner::releaseAudioCredit()
{
    m_engine.releaseAudioCredit();
}

void CVxEngineOutputOwner::onOutputEndOfStream()
{
    m_engine.onOutputEndOfStream();
}

void CVxEngineOutputOwner::onVideoDelay(std::int64_t milliseconds, std::int64_t streamTime)
{
    m_engine.onVideoDelay(milliseconds, streamTime);
}

void CVxEngineOutputOwner::onAudioDelay(std::int64_t milliseconds)
{
    m_engine.onAudioDelay(milliseconds);
}

void CVxEngineOutputOwner::onAudioPosition(std::int64_t streamTime, bool withoutVideo)
{
    if (withoutVideo || (m_engine.flags() & CVxStreamingEngine::VxEngineAudioPositions))
        m_engine.onAudioPosition(streamTime);
}

void CVxEngineOutputOwner::onAudioLevels(float left, float right, std::int64_t streamTime)
{
    m_engine.onAudioLevels({ left, right }, streamTime);
}

void CVxEngineOutputOwner::onAudioSamplesPlayed(IVxAudioSamples* samples)
{
    m_engine.onAudioSamplesPlayed(samples);
}

bool CVxEngineOutputOwner::reportsLateFrames() const
{
    return (m_engine.flags() & CVxStreamingEngine::VxEngineReportLateFrames)
        && m_engine.getState() == CVxStreamingEngine::VxStatePlayback;
}
