#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioCaptureDevice.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxCaptureHardware.h"

#include <atomic>
#include <memory>
#include <thread>

// A microphone as the sound source of a buffer capture device: while started, its reader thread
// hands over 1/25 s of 16-bit sound at a time, stamped with the microphone's clock.
//
// Threads: its owner calls it from one thread; the callback comes on the reader thread, which
// Stop joins.
class CVxMicrophoneCaptureDevice : public CVxLightUnknown, public IVxAudioCaptureDevice {
public:
    explicit CVxMicrophoneCaptureDevice(std::unique_ptr<IVxMicrophone> microphone);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult GetAudioResolution(SVxAudioResolution* out) override;
    // VxResultFailure while started or after Close.
    VxResult Start(IVxAudioCaptureDeviceCallback* callback) override;
    VxResult Stop() override;
    VxResult Close(std::int64_t value1, std::int64_t value2, std::int64_t value3) override;

private:
    ~CVxMicrophoneCaptureDevice() override;

    void readSound(IVxAudioCaptureDeviceCallback* callback);

    std::unique_ptr<IVxMicrophone> m_microphone;
    const SVxMicrophoneFormat m_format;
    CVxComPtr<IVxAudioSamplesAllocator> m_allocator;
    std::atomic<bool> m_running { false };
    std::thread m_reader;
};
