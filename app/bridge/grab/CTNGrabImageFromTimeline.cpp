#include "CTNGrabImageFromTimeline.h"

#include "CTNEngineManager.h"
#include "CVxEvent.h"
#include "CVxPlatformEventHandler.h"

#include <QPointer>

namespace {

constexpr int kGrabbedFrameEvent = CVxEvent::User + 1;

class CGrabbedFrameEvent : public CVxEvent {
public:
    CGrabbedFrameEvent(const QImage& image, std::int64_t timestamp)
        : CVxEvent(kGrabbedFrameEvent)
        , image(image)
        , timestamp(timestamp)
    {
    }

    const QImage image;
    const std::int64_t timestamp;
};

} // namespace

// The SDK's handler carries the frames to the GUI thread in a way the thread checker sees, which a
// queued Qt call does not.
class CTNGrabImageFromTimeline::CDelivery : public CVxPlatformEventHandler {
public:
    explicit CDelivery(CTNEngineManager* bridge)
        : m_bridge(bridge)
    {
    }
    ~CDelivery() override
    {
        // The last count may go on an engine thread.
        stopDelivery();
    }

protected:
    void handleEvent(CVxEvent* event) override
    {
        if (event->type() != kGrabbedFrameEvent || !m_bridge)
            return;
        const auto* frame = static_cast<const CGrabbedFrameEvent*>(event);
        m_bridge->onImageGrabbed(frame->image, frame->timestamp);
    }

private:
    QPointer<CTNEngineManager> m_bridge;
};

CTNGrabImageFromTimeline::CTNGrabImageFromTimeline()
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    m_delivery = std::make_unique<CDelivery>(bridge);
    bridge->setImageGrabberCallback(this);
}

CTNGrabImageFromTimeline::~CTNGrabImageFromTimeline() = default;

void CTNGrabImageFromTimeline::onImageGrabbed(const QImage& image, std::int64_t timestamp)
{
    m_delivery->postEvent(new CGrabbedFrameEvent(image, timestamp));
}
