/*
 * Passes video frames from the engine's threads through two one-frame slots to the GUI thread.
 * presentFrame fills the pending slot and posts an event to the synchroniser, which empties that
 * slot with takePendingFrame and fills the ready slot with storeReadyFrame. handleEvent then takes
 * the ready frame and gives it to the subclass's showFrame. One mutex guards both slots and is
 * held only for the exchange.
 */
#include "CVxLiveWindowContainer.h"

#include "CVxEvent.h"
#include "CVxObject.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "CVxVideoFrameSynchronizerVideoFrameEvent.h"

#include <utility>

namespace {

// Containers are made on the GUI thread only.
std::uint32_t g_nextContainerId = 1;

} // namespace

CVxLiveWindowContainer::CVxLiveWindowContainer(CVxStreamingContext* context, int platformKind, int mode)
    : CVxPlatformEventHandler(0)
    , m_context(context)
    , m_platformKind(platformKind)
    , m_mode(mode)
    , m_id(g_nextContainerId++)
{
}

CVxLiveWindowContainer::~CVxLiveWindowContainer() = default;

void CVxLiveWindowContainer::connectTimeline(CVxProjTimeline* timeline)
{
    m_timeline = timeline;
    if (timeline)
        timelineBitDepthChanged(timeline->videoSettings().bitDepth);
}

void CVxLiveWindowContainer::disconnectTimeline()
{
    m_timeline = nullptr;
}

void CVxLiveWindowContainer::setHdrMode(bool on)
{
    m_hdrTimeline = on;
    hdrTimelineChanged(on);
}

void CVxLiveWindowContainer::presentFrame(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo*)
{
    if (!frame)
        return;
    frame->AddRef();
    // Declared outside the locked block, so a frame pushed out of the slot is released after the
    // mutex is free.
    SSlotFrame replaced;
    {
        const std::lock_guard<std::mutex> lock(m_slotMutex);
        replaced = std::exchange(m_pending, SSlotFrame { CVxComPtr<IVxVideoFrame>(frame), streamTime });
    }
    if (CVxObject* synchronizer = m_context ? m_context->getFrameSynchronizer() : nullptr)
        CVxObject::postEvent(synchronizer, new CVxVideoFrameSynchronizerVideoFrameEvent(m_id));
}

CVxLiveWindowContainer::SSlotFrame CVxLiveWindowContainer::takePendingFrame()
{
    // Two quick presents post two events but leave one frame: the first take gets the newer frame,
    // the second an empty slot.
    const std::lock_guard<std::mutex> lock(m_slotMutex);
    return std::exchange(m_pending, SSlotFrame {});
}

void CVxLiveWindowContainer::storeReadyFrame(SSlotFrame frame)
{
    SSlotFrame replaced;
    // Locked after `replaced` is declared: locals go in reverse order, so the mutex is released
    // before the old frame.
    const std::lock_guard<std::mutex> lock(m_slotMutex);
    replaced = std::exchange(m_ready, std::move(frame));
}

void CVxLiveWindowContainer::handleEvent(CVxEvent* event)
{
    if (event->type() != kReadyFrameEvent)
        return;
    SSlotFrame ready;
    {
        const std::lock_guard<std::mutex> lock(m_slotMutex);
        ready = std::exchange(m_ready, SSlotFrame {});
    }
    if (ready.frame)
        showFrame(ready.frame.get(), ready.streamTime);
}

void CVxLiveWindowContainer::timelineBitDepthChanged(int) { }

void CVxLiveWindowContainer::hdrTimelineChanged(bool) { }
