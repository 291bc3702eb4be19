#pragma once

#include <cstdint>

class CVxStreamingContext;
class IVxVideoFrame;
class QWidget;
struct SVxLiveWindowState;

// What the live window's container, its surfaces and the registry of live window widgets ask of
// the widget that shows a timeline's frames (CVxLiveWindowWidget implements it beside QWidget).
//
// Threads: GUI thread only.
class IVxLiveWindowWidget {
public:
    virtual ~IVxLiveWindowWidget() = default;

    // The widget itself, which the surfaces cover and whose size they take.
    virtual QWidget* liveWidget() = 0;
    virtual SVxLiveWindowState& liveWindowState() = 0;
    // The newest frame that reached the widget's container, to be shown from now on.
    virtual void setVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) = 0;
    virtual void clearVideoFrame() = 0;
    // The context whose container drives the widget; null once the container goes.
    virtual void setStreamingContext(CVxStreamingContext* context) = 0;
    // Lets go of the shown frame when the context delivered it ("lw-owner").
    virtual void releaseFrameOf(CVxStreamingContext* context) = 0;
};
