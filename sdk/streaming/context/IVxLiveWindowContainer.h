#pragma once

#include "SVxRect.h"
#include "VxVideoSize.h"

#include <cstdint>

class CVxProjTimeline;
class IVxVideoFrame;
class QWidget;
struct SVxPresentedFrameInfo;

// A live window widget as the streaming context drives it. The context owns each container and
// destroys it when its widget is detached.
//
// Threads: made, changed and destroyed on the GUI thread; presentFrame comes from the engine thread
// that presents the frame, while the context keeps the container from going away.
class IVxLiveWindowContainer {
public:
    enum EMode : int {
        VxLiveWindowFree = 0,
        VxLiveWindowTimeline = 1,
        VxLiveWindowCapturePreview = 2,
    };

    virtual ~IVxLiveWindowContainer() = default;

    // Unique in the process; the engine names the window by it.
    virtual std::uint32_t id() const = 0;
    virtual QWidget* widget() const = 0;
    virtual int mode() const = 0;
    virtual void setMode(int mode) = 0;
    // The container also learns the timeline's bit depth.
    virtual void connectTimeline(CVxProjTimeline* timeline) = 0;
    virtual void disconnectTimeline() = 0;
    virtual void setHdrMode(bool on) = 0;
    virtual void setCanonicalBounds(const SVxRectF& bounds) = 0;
    // The widget's size in device pixels.
    virtual SVxVideoSize liveWindowSize() const = 0;
    virtual void clearVideoFrame() = 0;
    virtual void presentFrame(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info) = 0;
};
