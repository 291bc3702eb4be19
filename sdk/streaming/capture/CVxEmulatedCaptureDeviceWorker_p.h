#pragma once

#include "CVxEmulatedCaptureRecorder_p.h"
#include "CVxLightUnknown.h"
#include "CVxObject.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxVideoCaptureDevice.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxVideoResolution.h"

#include <cstdint>
#include <memory>

class CVxEmulatedCaptureDeviceFactory;
class CVxVideoCaptureFrameGrabber;

// The emulated camera's ticks: on each one a picture (when a video credit comes) and 1/25 s of
// silence (when an audio credit comes), both at the tick's frame time; while it records, each
// picture also goes to the file.
//
// Threads: lives on the thread that made the device, where its timer fires.
class CVxEmulatedCaptureDeviceWorker : public CVxObject {
public:
    static constexpr SVxCaptureSize kCaptureSize { 1280, 720 };
    static constexpr SVxRational kFrameRate { 25, 1 };

    CVxEmulatedCaptureDeviceWorker(CVxEmulatedCaptureDeviceFactory* factory,
        CVxComPtr<IVxVideoFrameAllocator> hostAllocator, IVxVideoCaptureDeviceCallback* callback);
    ~CVxEmulatedCaptureDeviceWorker() override;

    bool isCapturing() const { return m_timerId != 0; }
    VxResult startCapture(std::int32_t flags, const SVxCaptureSize* requestedSize);
    void stopCapture();
    // The display size the pictures are delivered at, computed at start.
    const SVxCaptureFrameDesc& outputDesc() const { return m_outputDesc; }
    void notify(std::int32_t value);
    // Only while capturing; the file's time starts at the next tick.
    bool startRecording(
        const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags);
    bool stopRecording() { return m_recorder.stop(); }

protected:
    void timerEvent(CVxTimerEvent* event) override;

private:
    void tick();
    std::int64_t frameTime() const;
    void record(IVxVideoFrame* picture);
    CVxComPtr<IVxVideoFrame> drawPicture(std::int64_t time);
    void grab(IVxVideoFrame* picture, IVxVideoFrame* hostPicture, std::int64_t time);
    CVxComPtr<IVxVideoFrame> makeOutput(IVxVideoFrame* picture, IVxVideoFrame* hostPicture);
    void sendSound(std::int64_t time);

    const CVxComPtr<CVxEmulatedCaptureDeviceFactory> m_factory;
    const CVxComPtr<IVxVideoFrameAllocator> m_hostAllocator;
    IVxVideoCaptureDeviceCallback* const m_callback;
    CVxComPtr<IVxAudioSamplesAllocator> m_audioAllocator;
    std::unique_ptr<CVxVideoCaptureFrameGrabber> m_grabber;
    std::int32_t m_startFlags = 0;
    SVxCaptureSize m_requestedSize;
    SVxCaptureFrameDesc m_outputDesc;
    int m_timerId = 0;
    std::int64_t m_frameIndex = 0;
    CVxEmulatedCaptureRecorder m_recorder;
};
