#pragma once

#include "VxResult.h"

#include <cstdint>

class IVxAudioSamples;
class IVxVideoFrame;

// How a capture device reaches its owner (the video source). Pacing is the owner's: a device asks
// for a video credit before it makes a picture and for an audio credit before it makes sound, and
// gives the credit back when nothing comes of it. Not reference counted.
//
// Threads: called on the device's threads (its creator's, its reader threads and its frame
// grabber's, as each device says).
class IVxVideoCaptureDeviceCallback {
public:
    virtual ~IVxVideoCaptureDeviceCallback() = default;

    // A picture with the video credit it took.
    virtual void videoFrameArrived(IVxVideoFrame* frame, std::int32_t flag) = 0;
    // Sound with the audio credit it took.
    virtual void audioSamplesArrived(IVxAudioSamples* samples, std::int32_t flag) = 0;
    virtual void captureError(VxResult code, std::int32_t deviceIndex) = 0;
    virtual void recordingError(VxResult code, std::int32_t value) = 0;
    virtual void notify(std::int32_t value, std::int32_t detail) = 0;
    virtual void recordingDuration(std::int32_t value, std::int64_t value2, std::int64_t value3) = 0;
    virtual bool acquireVideoCredit() = 0;
    virtual void releaseVideoCredit() = 0;
    virtual bool acquireAudioCredit() = 0;
    virtual void releaseAudioCredit() = 0;
    // A picture handed out by the device's frame grabber, on the grabber's thread.
    virtual void frameGrabbed(IVxVideoFrame* frame, std::int64_t time) = 0;
};
