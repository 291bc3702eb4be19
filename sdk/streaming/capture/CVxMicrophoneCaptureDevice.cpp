#include "CVxMicrophoneCaptureDevice_p.h"

#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "IVxAudioSamples.h"
#include "VxPlatformFloatingPoint.h"
#include "VxSampleFormat.h"

namespace {

// How long a read waits before the reader looks at its running flag again.
constexpr int kMicrophoneReadTimeoutMs = 100;

} // namespace

CVxMicrophoneCaptureDevice::CVxMicrophoneCaptureDevice(std::unique_ptr<IVxMicrophone> microphone)
    : m_microphone(std::move(microphone))
    , m_format(m_microphone->format())
{
    IVxAudioSamplesAllocator* made = nullptr;
    VxCreateHostAudioSamplesAllocator(nullptr, &made);
    m_allocator.reset(made);
}

CVxMicrophoneCaptureDevice::~CVxMicrophoneCaptureDevice()
{
    Stop();
}

VxResult CVxMicrophoneCaptureDevice::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioCaptureDevice))
        return VxGetInterface(static_cast<IVxAudioCaptureDevice*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxMicrophoneCaptureDevice::GetAudioResolution(SVxAudioResolution* out)
{
    if (!out)
        return VxResultNullPointer;
    out->sampleRate = m_format.sampleRate;
    out->sampleFormat = VxSampleFormatS16;
    out->channelCount = m_format.channelCount;
    return VxResultSuccess;
}

VxResult CVxMicrophoneCaptureDevice::Start(IVxAudioCaptureDeviceCallback* callback)
{
    if (!callback)
        return VxResultNullPointer;
    if (!m_microphone || !m_allocator || m_reader.joinable())
        return VxResultFailure;
    m_running.store(true);
    m_reader = std::thread([this, callback] { readSound(callback); });
    return VxResultSuccess;
}

VxResult CVxMicrophoneCaptureDevice::Stop()
{
    m_running.store(false);
    if (m_reader.joinable())
        m_reader.join();
    return VxResultSuccess;
}

VxResult CVxMicrophoneCaptureDevice::Close(std::int64_t, std::int64_t, std::int64_t)
{
    Stop();
    m_microphone.reset();
    return VxResultSuccess;
}

void CVxMicrophoneCaptureDevice::readSound(IVxAudioCaptureDeviceCallback* callback)
{
    VxPlatformClearFlushToZero();
    const int blockFrames = m_format.sampleRate / 25;
    CVxComPtr<IVxAudioSamples> samples;
    while (m_running.load()) {
        if (!samples) {
            IVxAudioSamples* made = nullptr;
            if (m_allocator->Allocate(VxSampleFormatS16, m_format.sampleRate, blockFrames, m_format.channelCount, &made)
                != VxResultSuccess) {
                CVxMessageLogger().error("Failed to allocate captured audio samples!");
                return;
            }
            samples.reset(made);
        }
        SVxAudioPlanes planes;
        samples->GetDataPlanes(&planes);
        std::int64_t time = 0;
        const int read = m_microphone->read(
            reinterpret_cast<std::int16_t*>(planes.planes[0]), blockFrames, kMicrophoneReadTimeoutMs, &time);
        if (read < 0) {
            CVxMessageLogger().error("Microphone capture failed! errno=%d", -read);
            return;
        }
        if (read == 0)
            continue;
        samples->SetActualSampleCount(std::uint32_t(read));
        samples->SetStreamTime(time);
        callback->audioSamplesArrived(samples.get());
        // The receiver may keep the buffer.
        samples.reset();
    }
}
