#pragma once

#include "CVxStreamingImageGrabberCallbackBase.h"

#include <memory>

class CTNEngineManager;

// The bridge's image-grab callback: hands each grabbed frame to the bridge that made it, on the GUI
// thread, or drops it once that bridge is gone. Counted; the streaming context holds a count while
// it is registered.
//
// Threads: made on the GUI thread; the engine calls onImageGrabbed on its own threads, and the
// frame is posted to the GUI thread through an SDK event handler, where alone the bridge pointer is
// read. It may be destroyed on any thread; frames posted until then are dropped with it.
class CTNGrabImageFromTimeline : public CVxStreamingImageGrabberCallbackBase {
public:
    // Registers itself with the bridge (made when there is none) as the context's grab callback.
    CTNGrabImageFromTimeline();

    void onImageGrabbed(const QImage& image, std::int64_t timestamp) override;

protected:
    ~CTNGrabImageFromTimeline() override;

private:
    class CDelivery;

    std::unique_ptr<CDelivery> m_delivery;
};
