#pragma once

#include <cstdint>

class IVxVideoFrame;

// Receives the frames that a grab asks for (a seek with flag 1). The engine keeps a pointer without
// a reference; its owner keeps the object alive while it is set.
//
// Threads: called on the thread that rendered the frame, never the GUI thread's own.
class IVxStreamingVideoFrameGrabberCallback {
public:
    virtual ~IVxStreamingVideoFrameGrabberCallback() = default;

    // The pixel format (VxPixelFormat) the frames are to come in.
    virtual int getRequiredPixelFormat() = 0;
    // The frame (null when none could be made) and its stream time in microseconds.
    virtual void onVideoFrameGrabbed(IVxVideoFrame* frame, std::int64_t time) = 0;
};
