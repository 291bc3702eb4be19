// The timeline filters that lie over a video track's content and follow its ripple edits.
#include "CVxProjTimeline.h"

#include "CVxProjTimelineFilter.h"

namespace {

// Stickers and captions keep no id map entries yet, so a filter a span drops needs no clean-up.
void forgetDroppedFilter(CVxProjTimelineFilter*) { }

} // namespace

void CVxProjTimeline::openFilterSpan(std::int64_t position, std::int64_t length)
{
    if (isDetached())
        return;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    for (CVxProjTimelineFilterLane* lane : { &m_stickerLane, &m_captionLane, &m_compoundCaptionLane })
        lane->openSpan(position, length, forgetDroppedFilter);
}

void CVxProjTimeline::closeFilterSpan(std::int64_t position, std::int64_t length)
{
    if (isDetached())
        return;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    for (CVxProjTimelineFilterLane* lane : { &m_stickerLane, &m_captionLane, &m_compoundCaptionLane })
        lane->closeSpan(position, length, forgetDroppedFilter);
}

void CVxProjTimeline::clearContentLanes()
{
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_stickerLane.clear();
    m_captionLane.clear();
    m_compoundCaptionLane.clear();
}
