/*
 * Moves a frame from a container's pending slot to its ready slot in three steps: take it under a
 * look-up by id, wait for the GPU with no look-up held, then look the container up again and store
 * it. Events drive this through handleVideoFrameEvent(), which makes the context current on this
 * thread first; syncVideoFrame() does not do so itself.
 */
#include "CVxVideoFrameSynchronizerQELA.h"

#include "CVxLiveWindowContainer.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "CVxVideoFrameSynchronizerVideoFrameEvent.h"
#include "VxGpuVideoFrameFences.h"

#include <utility>

namespace {

CVxLiveWindowContainer* ownContainer(IVxLiveWindowContainer* container)
{
    return dynamic_cast<CVxLiveWindowContainer*>(container);
}

} // namespace

CVxVideoFrameSynchronizerQELA::CVxVideoFrameSynchronizerQELA(
    CVxStreamingContext* context, std::unique_ptr<SQelOglContextInitParams> params)
    : CVxVideoFrameSynchronizer(context)
    , m_params(std::move(params))
{
}

CVxVideoFrameSynchronizerQELA::~CVxVideoFrameSynchronizerQELA()
{
    // The context goes before the parameters whose OpenGL context it borrows, and is released from
    // the thread before it is deleted.
    if (m_context)
        m_context->DoneCurrent();
    m_context.reset();
    // The parameters own their OpenGL context again once nothing borrows it.
    if (m_params)
        m_params->borrow = false;
}

void CVxVideoFrameSynchronizerQELA::handleVideoFrameEvent(CVxVideoFrameSynchronizerVideoFrameEvent* event)
{
    // Without a context the frame stays in its pending slot, and the next event tries the creation
    // again.
    if (!ensureContext())
        return;
    syncVideoFrame(event->containerId(), true, VxSyncedContainerCallback());
}

bool CVxVideoFrameSynchronizerQELA::ensureContext()
{
    if (m_context)
        return true;
    if (!m_params)
        return false;
    // Set before the creation, so that a context that fails halfway does not take the shared
    // OpenGL context with it.
    m_params->borrow = true;
    m_context.reset(CQelContext::Create(m_params.get(), 0));
    if (!m_context)
        return false;
    if (!m_context->MakeCurrent())
        CVxMessageLogger().error("Synchronizer: MakeCurrent() failed!");
    return true;
}

bool CVxVideoFrameSynchronizerQELA::syncVideoFrame(
    std::uint32_t containerId, bool notify, const VxSyncedContainerCallback& callback)
{
    CVxStreamingContext* context = streamingContext();
    if (!context)
        return false;
    // Lives outside the lambdas to carry the frame over the wait. If the second look-up finds no
    // container, it releases the frame on return.
    CVxLiveWindowContainer::SSlotFrame taken;
    const bool found = context->useLiveWindow(containerId, [&taken](IVxLiveWindowContainer* container) {
        if (CVxLiveWindowContainer* own = ownContainer(container))
            taken = own->takePendingFrame();
    });
    if (!found || !taken.frame)
        return false;
    // No lock is held here: a detach may run meanwhile, which the second look-up sees.
    WaitGpuVideoFrame(taken.frame.get());
    bool stored = false;
    context->useLiveWindow(containerId, [&](IVxLiveWindowContainer* container) {
        CVxLiveWindowContainer* own = ownContainer(container);
        if (!own)
            return;
        if (callback)
            callback(own);
        own->storeReadyFrame(std::move(taken));
        // The event follows the store, so its receiver finds the frame in the slot. Without notify
        // the frame just waits there.
        if (notify)
            own->postEvent(new CVxEvent(CVxLiveWindowContainer::kReadyFrameEvent));
        stored = true;
    });
    return stored;
}
