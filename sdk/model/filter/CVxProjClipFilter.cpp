/*
 * Keeps a clip effect's range and z value and takes it out of its chain on detach. The clip
 * pointer supplies the mutex for the z value and is null once the effect is detached.
 */
#include "CVxProjClipFilter.h"

#include "CVxProjClip.h"

CVxProjClipFilter::CVxProjClipFilter(CVxProjClip* clip, std::int32_t kind, CVxAppFxInstance* instance,
    IVxProjContextResources* resources, EVxProjObjectType type)
    : CVxProjAppFx(instance, resources, type)
    , m_clip(clip)
    , m_kind(kind)
{
}

float CVxProjClipFilter::getZValue() const
{
    // Without a clip there is no mutex to take; the last value set is still given.
    if (!m_clip)
        return m_zValue;
    std::lock_guard<std::mutex> hold(m_clip->videoMutex());
    return m_zValue;
}

void CVxProjClipFilter::setZValue(float value)
{
    if (isDetached() || !m_clip)
        return;
    std::lock_guard<std::mutex> hold(m_clip->videoMutex());
    m_zValue = value;
}

void CVxProjClipFilter::setRange(std::int64_t inPoint, std::int64_t outPoint)
{
    m_inPoint = inPoint;
    m_outPoint = outPoint;
}

void CVxProjClipFilter::detach(IVxProjTimelineHost* context)
{
    // The neighbours are joined before the own links are cleared: A-B-C becomes A-C. The lane
    // pointer is left as it is; the clip lane clears it after this call.
    if (m_previous)
        m_previous->setNext(m_next);
    if (m_next)
        m_next->setPrevious(m_previous);
    m_previous = nullptr;
    m_next = nullptr;
    m_clip = nullptr;
    CVxProjAppFx::detach(context);
}
