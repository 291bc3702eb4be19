// The timeline filters that lie over a video track's content and follow its ripple edits.
#include "CVxProjTimeline.h"

#include "CVxProjTimelineCallback.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTimelineFilter.h"

void CVxProjTimeline::forgetDroppedFilter(CVxProjTimelineFilter* filter)
{
    // The lane drops it next, so the engine must not find it by its id any more.
    const std::int64_t itemId = filter->effectInstance()->itemId();
    m_callback->forgetCachedItem(itemId);
    if (filter->lane() == &m_stickerLane)
        m_stickerIds.erase(itemId);
    else if (filter->lane() == &m_captionLane)
        m_captionIds.erase(itemId);
    else if (filter->lane() == &m_compoundCaptionLane)
        forgetCompoundCaption(*static_cast<CVxProjTimelineCompoundCaption*>(filter));
}

void CVxProjTimeline::openFilterSpan(std::int64_t position, std::int64_t length)
{
    if (isDetached())
        return;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    const auto forget = [this](CVxProjTimelineFilter* filter) { forgetDroppedFilter(filter); };
    for (CVxProjTimelineFilterLane* lane : { &m_stickerLane, &m_captionLane, &m_compoundCaptionLane })
        lane->openSpan(position, length, forget);
}

void CVxProjTimeline::closeFilterSpan(std::int64_t position, std::int64_t length)
{
    if (isDetached())
        return;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    const auto forget = [this](CVxProjTimelineFilter* filter) { forgetDroppedFilter(filter); };
    for (CVxProjTimelineFilterLane* lane : { &m_stickerLane, &m_captionLane, &m_compoundCaptionLane })
        lane->closeSpan(position, length, forget);
}
