/*
 * Connects timelines to widgets through live window containers and passes the engine's frames to
 * them. m_liveWindows owns the containers by widget, m_liveWindowIds finds them by id for
 * delivery, and the timeline's info keeps a plain pointer. Deliveries hold the read lock while
 * they use a container. Detaching removes the id under the write lock before the container is
 * destroyed, so a delivery in progress finishes first.
 */
#include "CVxStreamingContext.h"

#include "CVxProjTimeline.h"
#include "CVxReadWriteLocker.h"
#include "IVxLiveWindowFactory.h"
#include "IVxVideoFrame.h"

bool CVxStreamingContext::connectTimelineWithLiveWindow(CVxProjTimeline* timeline, QWidget* widget)
{
    return EnsureStreamingEngine() && attachLiveWindow(timeline, widget);
}

// A null widget just detaches the current window and succeeds. The widget already attached is left
// as it is, and a different one replaces the old window. False means an unregistered timeline or a
// container that could not be made.
bool CVxStreamingContext::attachLiveWindow(CVxProjTimeline* timeline, QWidget* widget)
{
    SVxTimelineInfo* info = findTimelineInfo(timeline);
    if (!info)
        return false;
    if (info->liveWindow && (!widget || info->liveWindow->widget() != widget))
        detachLiveWindowWidget(info->liveWindow->widget());
    if (!widget || info->liveWindow)
        return true;
    // The widget may serve another timeline.
    detachLiveWindowWidget(widget);

    const std::shared_ptr<IVxLiveWindowFactory> factory = VxLiveWindowFactory();
    std::unique_ptr<IVxLiveWindowContainer> container
        = factory ? factory->createContainer(this, IVxLiveWindowContainer::VxLiveWindowTimeline, widget) : nullptr;
    if (!container)
        return false;
    container->connectTimeline(timeline);
    const SVxProjVideoSettings& video = timeline->videoSettings();
    container->setHdrMode(video.bitDepth != 0);
    const float halfWidth = float(video.width) / 2;
    const float halfHeight = float(video.height) / 2;
    // The origin is the centre and y points up: 1920x1080 gives left -960, top 540, right 960 and
    // bottom -540.
    container->setCanonicalBounds({ -halfWidth, halfHeight, halfWidth, -halfHeight });

    // The info and the id map keep plain pointers; ownership moves to m_liveWindows as the last
    // step.
    info->liveWindow = container.get();
    {
        const CVxWriteLocker lock(&m_liveWindowIdLock);
        m_liveWindowIds[container->id()] = container.get();
    }
    m_liveWindows[widget] = std::move(container);
    return true;
}

void CVxStreamingContext::disconnectLiveWindow(QWidget* widget)
{
    detachLiveWindowWidget(widget);
}

// A widget without a live window is ignored, so callers need not check first.
void CVxStreamingContext::detachLiveWindowWidget(QWidget* widget)
{
    const auto found = m_liveWindows.find(widget);
    if (found == m_liveWindows.end())
        return;
    IVxLiveWindowContainer* container = found->second.get();
    {
        // Waits for a frame being handed to the container.
        const CVxWriteLocker lock(&m_liveWindowIdLock);
        m_liveWindowIds.erase(container->id());
    }
    if (container->mode() == IVxLiveWindowContainer::VxLiveWindowTimeline) {
        // Pointers to this container have to be cleared before the erase below destroys it, or
        // they would dangle.
        for (auto& entry : m_timelines) {
            if (entry.second.info->liveWindow == container)
                entry.second.info->liveWindow = nullptr;
        }
        container->disconnectTimeline();
        container->setMode(IVxLiveWindowContainer::VxLiveWindowFree);
        container->setHdrMode(false);
        container->clearVideoFrame();
    }
    m_liveWindows.erase(found);
}

void CVxStreamingContext::destroyLiveWindows()
{
    {
        // The ids go first, so no delivery can find a container while it is being destroyed.
        const CVxWriteLocker lock(&m_liveWindowIdLock);
        m_liveWindowIds.clear();
    }
    m_liveWindows.clear();
}

void CVxStreamingContext::deliverVideoFrame(
    IVxVideoFrame* frame, std::int64_t streamTime, std::int32_t liveWindowId, const SVxPresentedFrameInfo* info)
{
    if (!frame)
        return;
    // Lets the windows drop the frames of a context that goes away.
    frame->SetProperty("lw-owner", CVxVariant(static_cast<void*>(this)));
    // Held through presentFrame, so the container cannot be detached meanwhile. A frame whose
    // window is already gone is dropped without an error.
    const CVxReadLocker lock(&m_liveWindowIdLock);
    const auto found = m_liveWindowIds.find(std::uint32_t(liveWindowId));
    if (found != m_liveWindowIds.end())
        found->second->presentFrame(frame, streamTime, info);
}

// The callback runs under the read lock and must not attach or detach a live window: that asks for
// the write lock and would wait for this very reader. False means that the id is unknown and the
// callback did not run.
bool CVxStreamingContext::useLiveWindow(
    std::uint32_t liveWindowId, const std::function<void(IVxLiveWindowContainer*)>& use)
{
    const CVxReadLocker lock(&m_liveWindowIdLock);
    const auto found = m_liveWindowIds.find(liveWindowId);
    if (found == m_liveWindowIds.end())
        return false;
    use(found->second);
    return true;
}
