/*
 * Builds a timeline completely before handing it out, and afterwards keeps its capture object and
 * current position.
 */
#include "CVxEngineTimeline.h"

#include "CVxEngineTimelineBuilder.h"
#include "CVxMessageLogger.h"
#include "CVxReadWriteLocker.h"

CVxRefPtr<CVxEngineTimeline> CVxEngineTimeline::create(
    const CVxEngineTimelineBuilder* builder, const IVxEngineMediaProbe* probe)
{
    if (!builder)
        return nullptr;
    CVxRefPtr<CVxEngineTimeline> timeline(new CVxEngineTimeline());
    timeline->build(*builder, probe);
    return timeline;
}

CVxEngineTimeline::~CVxEngineTimeline() = default;

void CVxEngineTimeline::attachCaptureObject(CVxRefCountedObjBase* object)
{
    // Counted before reset drops the old object, so attaching the one already held cannot destroy
    // it.
    if (object)
        object->addRef();
    m_captureObject.reset(object);
}

void CVxEngineTimeline::setCurrentPosition(std::int64_t t)
{
    // With a duration of 1000, a t of 1200 is logged and stored as 1000.
    if (t > m_duration) {
        CVxMessageLogger().error("streamTime out of bound!");
        t = m_duration;
    }
    CVxWriteLocker locker(&m_positionLock);
    m_currentPosition = t;
}

std::int64_t CVxEngineTimeline::currentPosition() const
{
    CVxReadLocker locker(&m_positionLock);
    return m_currentPosition;
}
