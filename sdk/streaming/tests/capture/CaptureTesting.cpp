/*
 * Turns device callbacks into entries of a watched record and runs test work on a thread that owns
 * a GPU context. Each callback builds its entry first and adds it in one change, which the waitFor
 * methods watch for. CCaptureThread wraps work in an event and posts it to a runner object living
 * on its thread; run also waits for the work to finish. The context is set up and released through
 * run, so both happen on that thread.
 */
#include "CaptureTesting.h"

#include "CQelDevice.h"
#include "CVxEvent.h"
#include "CVxWaitableEvent.h"
#include "IVxAudioSamples.h"
#include "IVxVideoCaptureDevice.h"
#include "SQelOglContextInitParams.h"
#include "SVxImagePlanes.h"
#include "VxBoundedWait.h"
#include "VxDownloadVideoFrame.h"
#include "VxPixelFormat.h"

#include <algorithm>

namespace {

constexpr int kRunEvent = CVxEvent::User + 1;
constexpr std::uint64_t kCaptureFrameBudget = 256ull * 1024 * 1024;

class CRunEvent : public CVxEvent {
public:
    explicit CRunEvent(std::function<void()> work)
        : CVxEvent(kRunEvent)
        , work(std::move(work))
    {
    }
    const std::function<void()> work;
};

} // namespace

// Leaves the frame member empty; each caller decides whether to keep a reference.
SCapturedFrame DescribeCapturedFrame(IVxVideoFrame* frame)
{
    SCapturedFrame described;
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    described.time = frame->GetStreamTime();
    described.width = int(position.width);
    described.height = int(position.height);
    described.rotation = frame->GetDisplayRotation();
    described.pixelFormat = frame->GetPixelFormat();
    IUnknown* attached = nullptr;
    if (frame->GetAttachedObject(IID_VxCaptureSourceFrame, &attached) == VxResultSuccess && attached) {
        IVxVideoFrame* host = nullptr;
        // If the attached object is not a video frame, host stays null and attached stays empty.
        attached->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&host));
        // Takes over the reference QueryInterface added; the Release below gives back the one from
        // GetAttachedObject.
        described.attached.reset(host);
        attached->Release();
    }
    return described;
}

// The conversion's result code is not passed on, so callers check the returned pointer for null.
CVxComPtr<IVxVideoFrame> DownloadRgba(IVxVideoFrame* gpuFrame, IVxVideoEffectResourceManager* manager)
{
    IVxVideoFrame* made = nullptr;
    ConvertVideoFrameFormat(gpuFrame, manager, VxPixelFormatRGBA, &made);
    return CVxComPtr<IVxVideoFrame>(made);
}

std::array<int, 4> RgbaAt(IVxVideoFrame* rgba, int x, int y)
{
    SVxImagePlanes planes;
    rgba->GetHostPlanes(&planes);
    // Rows are lineSize bytes apart, which may be more than width * 4. Pixel (80, 120) starts 120
    // * lineSize + 320 bytes in. The caller keeps x and y inside the picture.
    const std::uint8_t* pixel = planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0] + std::ptrdiff_t(x) * 4;
    return { pixel[0], pixel[1], pixel[2], pixel[3] };
}

double MeanLuma(IVxVideoFrame* host, int x, int y, int width, int height)
{
    SVxImagePlanes planes;
    host->GetHostPlanes(&planes);
    // YUYV stores Y U Y V, so luma is every second byte and column 3 is at byte 6. For other
    // formats the first plane is read as one luma byte per pixel.
    const int step = host->GetPixelFormat() == VxPixelFormatYUYV422 ? 2 : 1;
    double sum = 0.0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column)
            sum += planes.data[0][std::ptrdiff_t(row) * planes.lineSize[0] + std::ptrdiff_t(column) * step];
    }
    // The rectangle must not be empty, or this divides zero by zero.
    return sum / (double(width) * double(height));
}

void CRecordingCaptureCallback::videoFrameArrived(IVxVideoFrame* frame, std::int32_t)
{
    SCapturedFrame described = DescribeCapturedFrame(frame);
    // fetch_sub returns the value before the decrement: with keepFrames at 1 the first frame is
    // kept and the second sees 0. The counter goes on falling below zero, so tests assign it
    // rather than add to it.
    if (keepFrames.fetch_sub(1) > 0)
        described.frame = VxComRetain(frame);
    record.change([&](SCaptureRecord& r) { r.frames.push_back(std::move(described)); });
}

void CRecordingCaptureCallback::audioSamplesArrived(IVxAudioSamples* samples, std::int32_t)
{
    SCapturedSound sound;
    sound.time = samples->GetStreamTime();
    sound.count = samples->GetActualSampleCount();
    sound.sampleRate = samples->GetSampleRate();
    sound.channelCount = samples->GetChannelCount();
    sound.sampleFormat = samples->GetSampleFormat();
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    // Expects interleaved 16-bit samples; the format is recorded too, so that a test can check it.
    const auto* values = reinterpret_cast<const std::int16_t*>(planes.planes[0]);
    for (int i = 0; i < sound.count; ++i)
        sound.samples.push_back(values[i * sound.channelCount]);
    record.change([&](SCaptureRecord& r) { r.sounds.push_back(std::move(sound)); });
}

void CRecordingCaptureCallback::captureError(VxResult code, std::int32_t deviceIndex)
{
    record.change([&](SCaptureRecord& r) { r.captureErrors.emplace_back(code, deviceIndex); });
}

void CRecordingCaptureCallback::recordingError(VxResult code, std::int32_t value)
{
    record.change([&](SCaptureRecord& r) { r.recordingErrors.emplace_back(code, value); });
}

void CRecordingCaptureCallback::notify(std::int32_t value, std::int32_t detail)
{
    record.change([&](SCaptureRecord& r) { r.notices.emplace_back(value, detail); });
}

void CRecordingCaptureCallback::releaseVideoCredit()
{
    // Only counts the return; whether the next credit is granted depends on grantVideo alone.
    record.change([](SCaptureRecord& r) { ++r.videoCreditsReturned; });
}

void CRecordingCaptureCallback::releaseAudioCredit()
{
    record.change([](SCaptureRecord& r) { ++r.audioCreditsReturned; });
}

void CRecordingCaptureCallback::frameGrabbed(IVxVideoFrame* frame, std::int64_t time)
{
    // Runs before anything is recorded, so while the hook blocks, waitForGrabbed does not count
    // this picture.
    if (whileGrabbing)
        whileGrabbing(time);
    SCapturedFrame described = DescribeCapturedFrame(frame);
    // Replaces the frame's own stream time with the time the grabber passed.
    described.time = time;
    // Grabbed pictures are always kept, whatever keepFrames says.
    described.frame = VxComRetain(frame);
    record.change([&](SCaptureRecord& r) { r.grabbed.push_back(std::move(described)); });
}

// Counts from the start of the record, not from this call, so a test that captures twice adds the
// earlier count. More frames than asked for also satisfy it.
bool CRecordingCaptureCallback::waitForFrames(std::size_t count)
{
    return record.waitUntil([count](const SCaptureRecord& r) { return r.frames.size() >= count; });
}

bool CRecordingCaptureCallback::waitForSounds(std::size_t count)
{
    return record.waitUntil([count](const SCaptureRecord& r) { return r.sounds.size() >= count; });
}

bool CRecordingCaptureCallback::waitForGrabbed(std::size_t count)
{
    return record.waitUntil([count](const SCaptureRecord& r) { return r.grabbed.size() >= count; });
}

// Its events are handled on the thread it was moved to, which is how posted work gets there.
class CCaptureThread::CRunner : public CVxObject {
protected:
    void customEvent(CVxEvent* event) override
    {
        if (event->type() == kRunEvent)
            static_cast<CRunEvent*>(event)->work();
    }
};

CCaptureThread::CCaptureThread()
    : m_runner(std::make_unique<CRunner>())
{
    m_thread.setObjectName(CVxString::fromLatin1("Capture test thread"));
    // Moved before any work is posted, so that even the first item runs on the new thread.
    m_runner->moveToThread(&m_thread);
    m_thread.start();
    // Waits for the set-up, so ready() already has its answer when the constructor returns.
    run([this] {
        SQelOglContextInitParams params;
        params.device.reset(CQelDevice::Create(QelDeviceOpenGL));
        m_ready = m_gpu.setUp(&params, kCaptureFrameBudget, 0, false);
    });
}

CCaptureThread::~CCaptureThread()
{
    // Has to come before quit, since it needs the event loop to run it on the context's thread.
    run([this] { m_gpu.releaseAll(); });
    m_thread.quit();
    m_thread.wait(kBoundedWaitMs);
}

void CCaptureThread::post(std::function<void()> work)
{
    CVxObject::postEvent(m_runner.get(), new CRunEvent(std::move(work)));
}

// Must not be called from the capture thread itself: it would block the loop that has to run the
// work, and return false after the bound.
bool CCaptureThread::run(std::function<void()> work)
{
    // Shared with the queued work, so that work finishing after the wait gave up still has a live
    // event to set.
    auto done = std::make_shared<CVxWaitableEvent>(true, false);
    CVxObject::postEvent(m_runner.get(), new CRunEvent([work = std::move(work), done] {
        work();
        done->set();
    }));
    return done->wait(kBoundedWaitMs);
}

bool CCaptureLoggerTest::logged(const std::string& message)
{
    const auto& records = fileRecords();
    // Matches the message anywhere within a record; with no records the answer is false.
    return std::any_of(records.begin(), records.end(),
        [&](const std::string& record) { return record.find(message) != std::string::npos; });
}
