#include "CVxEmulatedCaptureDeviceWorker_p.h"

#include "CVxCaptureTestPattern_p.h"
#include "CVxEmulatedCaptureDeviceFactory.h"
#include "CVxEvent.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "CVxVideoCaptureFrameGrabber_p.h"
#include "IVxAudioSamples.h"
#include "SVxImagePosition.h"
#include "VxAudioBuffer.h"
#include "VxCaptureResults.h"
#include "VxDownloadVideoFrame.h"
#include "VxFrameFitting.h"
#include "VxPixelFormat.h"
#include "VxRescaleTime.h"
#include "VxSampleFormat.h"
#include "VxTransformCaptureFrame.h"
#include "VxVideoFrameProperties.h"

#include <utility>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannelCount = 2;
// The sensor lies on its side: its pictures are shown a quarter turn clockwise.
constexpr int kSensorRotation = 1;

// (denominator x 1000 + numerator / 2) / numerator: the frame rate's period, rounded.
int timerInterval(const SVxRational& rate)
{
    return (rate.den * 1000 + rate.num / 2) / rate.num;
}

bool positive(const SVxCaptureSize& size)
{
    return size.width > 0 && size.height > 0;
}

} // namespace

CVxEmulatedCaptureDeviceWorker::CVxEmulatedCaptureDeviceWorker(CVxEmulatedCaptureDeviceFactory* factory,
    CVxComPtr<IVxVideoFrameAllocator> hostAllocator, IVxVideoCaptureDeviceCallback* callback)
    : m_factory(VxComRetain(factory))
    , m_hostAllocator(std::move(hostAllocator))
    , m_callback(callback)
    , m_recorder(factory->resourceManager(), kCaptureSize, kFrameRate, kSensorRotation)
{
}

CVxEmulatedCaptureDeviceWorker::~CVxEmulatedCaptureDeviceWorker()
{
    stopCapture();
}

VxResult CVxEmulatedCaptureDeviceWorker::startCapture(std::int32_t flags, const SVxCaptureSize* requestedSize)
{
    if (isCapturing())
        return VxResultFailure;
    m_startFlags = flags;
    if (flags & VxCaptureGrabFrames) {
        m_grabber = std::make_unique<CVxVideoCaptureFrameGrabber>(
            m_hostAllocator.get(), m_callback, (flags & VxCaptureGrabFullSize) != 0);
    }
    m_requestedSize = requestedSize ? *requestedSize : SVxCaptureSize();
    const SVxRational aspect = positive(m_requestedSize) ? SVxRational { m_requestedSize.width, m_requestedSize.height }
                                                         : SVxRational { 0, 0 };
    const SVxFrameFormat output = VxFitSizeToAspect(
        std::uint32_t(kCaptureSize.width), std::uint32_t(kCaptureSize.height), kSensorRotation, aspect);
    m_outputDesc = SVxCaptureFrameDesc();
    m_outputDesc.width = std::int32_t(output.width);
    m_outputDesc.height = std::int32_t(output.height);
    m_frameIndex = 0;
    m_timerId = startTimer(timerInterval(kFrameRate));
    return m_timerId ? VxResultSuccess : VxResultFailure;
}

void CVxEmulatedCaptureDeviceWorker::stopCapture()
{
    if (!m_timerId)
        return;
    killTimer(m_timerId);
    m_timerId = 0;
}

bool CVxEmulatedCaptureDeviceWorker::startRecording(
    const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags)
{
    return isCapturing() && m_recorder.start(path, bitrateMultiplier, settings, flags, frameTime());
}

void CVxEmulatedCaptureDeviceWorker::notify(std::int32_t value)
{
    if (m_callback)
        m_callback->notify(0, value);
}

void CVxEmulatedCaptureDeviceWorker::timerEvent(CVxTimerEvent* event)
{
    if (event->timerId() == m_timerId && m_callback)
        tick();
}

std::int64_t CVxEmulatedCaptureDeviceWorker::frameTime() const
{
    return VxRescaleTime(m_frameIndex, { kFrameRate.den, kFrameRate.num }, { 1, 1000000 });
}

void CVxEmulatedCaptureDeviceWorker::tick()
{
    const std::int64_t time = frameTime();
    if (m_callback->acquireVideoCredit()) {
        const CVxComPtr<IVxVideoFrame> picture = drawPicture(time);
        if (picture && m_recorder.isRecording())
            record(picture.get());
        CVxComPtr<IVxVideoFrame> hostPicture;
        if (picture && (m_grabber || (m_startFlags & VxCaptureAttachHostFrame))) {
            IVxVideoFrame* converted = nullptr;
            ConvertVideoFrameFormat(picture.get(), m_factory->resourceManager(), VxPixelFormatYUV420P, &converted);
            hostPicture.reset(converted);
        }
        if (picture && hostPicture)
            grab(picture.get(), hostPicture.get(), time);
        const CVxComPtr<IVxVideoFrame> output = picture ? makeOutput(picture.get(), hostPicture.get()) : nullptr;
        if (output)
            m_callback->videoFrameArrived(output.get(), 0);
        else
            m_callback->releaseVideoCredit();
    }
    sendSound(time);
    ++m_frameIndex;
}

void CVxEmulatedCaptureDeviceWorker::record(IVxVideoFrame* picture)
{
    // One lost picture does not end the recording: the next tick's goes on.
    if (!m_recorder.write(picture))
        m_callback->recordingError(VxResultFrameNotRecorded, 0);
}

CVxComPtr<IVxVideoFrame> CVxEmulatedCaptureDeviceWorker::drawPicture(std::int64_t time)
{
    IVxVideoFrame* made = nullptr;
    const SVxImagePosition position { std::uint32_t(kCaptureSize.width), std::uint32_t(kCaptureSize.height), 0, 0 };
    if (m_factory->gpuAllocator()->AllocateVideoFrame(
            VxPixelFormatTextureRGBA8, position, { 1, 1 }, { 1, 1 }, kSensorRotation, &made)
        != VxResultSuccess)
        return nullptr;
    CVxComPtr<IVxVideoFrame> picture(made);
    if (!m_factory->testPattern().draw(picture.get(), time))
        return nullptr;
    picture->SetStreamTime(time);
    return picture;
}

void CVxEmulatedCaptureDeviceWorker::grab(IVxVideoFrame* picture, IVxVideoFrame* hostPicture, std::int64_t time)
{
    if (!m_grabber)
        return;
    SVxImagePosition position {};
    hostPicture->GetImagePosition(&position);
    SVxGrabbedFrameDesc desc;
    desc.width = std::int32_t(position.width);
    desc.height = std::int32_t(position.height);
    desc.pixelFormat = hostPicture->GetPixelFormat();
    desc.rotation = picture->GetDisplayRotation();
    desc.aspectWidth = m_requestedSize.width;
    desc.aspectHeight = m_requestedSize.height;
    desc.time = time;
    desc.yuvColorMatrix = hostPicture->GetProperty(VxPropertyYuvColorMatrix).toInt();
    desc.fullRange = hostPicture->GetProperty(VxPropertyFullRangeYuv).toBool() ? 1 : 0;
    m_grabber->grabFrame(hostPicture, desc);
}

CVxComPtr<IVxVideoFrame> CVxEmulatedCaptureDeviceWorker::makeOutput(IVxVideoFrame* picture, IVxVideoFrame* hostPicture)
{
    // The transform keeps the picture's turn, so the output is given in the stored orientation.
    SVxVideoResolution output;
    output.width = m_outputDesc.height;
    output.height = m_outputDesc.width;
    IVxVideoFrame* made = nullptr;
    VxTransformCaptureFrame(
        picture, output, m_factory->resourceManager(), m_factory->gpuAllocator(), SVxCaptureFrameTransform(), &made);
    CVxComPtr<IVxVideoFrame> result(made);
    if (!result)
        return nullptr;
    result->SetStreamTime(picture->GetStreamTime());
    if ((m_startFlags & VxCaptureAttachHostFrame) && hostPicture) {
        hostPicture->SetDisplayRotation(kSensorRotation);
        hostPicture->SetProperty("phys-orient", CVxVariant(90));
        result->SetAttachedObject(IID_VxCaptureSourceFrame, hostPicture);
    }
    return result;
}

void CVxEmulatedCaptureDeviceWorker::sendSound(std::int64_t time)
{
    if (!m_audioAllocator) {
        IVxAudioSamplesAllocator* made = nullptr;
        VxCreateHostAudioSamplesAllocator(nullptr, &made);
        m_audioAllocator.reset(made);
    }
    if (!m_callback->acquireAudioCredit()) {
        CVxMessageLogger().error("Captured audio frame has been dropped!");
        return;
    }
    // A 25th of a second whatever the frame rate.
    const int count = kSampleRate / 25;
    IVxAudioSamples* made = nullptr;
    if (!m_audioAllocator
        || m_audioAllocator->Allocate(VxSampleFormatS16, kSampleRate, count, kChannelCount, &made) != VxResultSuccess) {
        m_callback->releaseAudioCredit();
        return;
    }
    const CVxComPtr<IVxAudioSamples> samples(made);
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    VxFillAudioSilence(&planes, 0, count, kChannelCount, VxSampleFormatS16);
    samples->SetActualSampleCount(std::uint32_t(count));
    samples->SetStreamTime(time);
    m_callback->audioSamplesArrived(samples.get(), 0);
}
