#pragma once

#include <cstdint>

class IVxVideoFrame;

// Receives every picture that a capture device grabs for the application. Not reference counted.
//
// Threads: called on the capture threads.
class IVxStreamingCapturedVideoFrameGrabberCallback {
public:
    virtual ~IVxStreamingCapturedVideoFrameGrabberCallback() = default;

    virtual void onCapturedVideoFrame(IVxVideoFrame* frame, std::int64_t time) = 0;
};
