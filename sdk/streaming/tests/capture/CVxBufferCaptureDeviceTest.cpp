/*
 * Drives a capture device that is fed from outside: a test pushes pictures into it and sends sound
 * through a fake microphone, and a recording callback keeps what comes out. The device is made,
 * started, stopped and closed on the thread that owns its GPU objects, while pictures and sound
 * come from the test's own thread, so a test waits for the callback before it reads a picture.
 * Configure has to come before the start, and the start before the first picture. Delivered times
 * are microseconds counted from the first delivered picture.
 */
#include "CVxBufferCaptureDevice.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "CVxWaitableEvent.h"
#include "CaptureTesting.h"
#include "IVxAudioSamples.h"
#include "VxBoundedWait.h"
#include "VxCaptureResults.h"
#include "VxPixelFormat.h"
#include "VxTestHostFrame.h"
#include "VxVideoFrameProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// A sound source the test drives: it keeps the callback it was started with.
class CTestAudioCaptureDevice : public CVxLightUnknown, public IVxAudioCaptureDevice {
public:
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxAudioCaptureDevice))
            return VxGetInterface(static_cast<IVxAudioCaptureDevice*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    VxResult GetAudioResolution(SVxAudioResolution* out) override
    {
        // Differs from the 44100 Hz mono that the buffer device reports on its own, so a test can
        // tell when an attached source has taken over.
        out->sampleRate = 48000;
        out->sampleFormat = 1;
        out->channelCount = 2;
        return VxResultSuccess;
    }
    VxResult Start(IVxAudioCaptureDeviceCallback* callback) override
    {
        // Stop leaves this pointer in place, so that a test can still send sound after the stop
        // and see it dropped.
        started = callback;
        return VxResultSuccess;
    }
    VxResult Stop() override
    {
        ++stops;
        return VxResultSuccess;
    }
    VxResult Close(std::int64_t, std::int64_t, std::int64_t) override
    {
        ++closes;
        return VxResultSuccess;
    }

    // Hands 480 samples stamped with the time to the device it was started for.
    void send(std::int64_t time)
    {
        // At 48 kHz 480 samples last 10 ms, which is the step between the times the sound test
        // sends. The call enters the device on the caller's thread, and it needs a start before
        // it, because started is null until then.
        IVxAudioSamples* made = nullptr;
        ASSERT_EQ(m_allocator->Allocate(1, 48000, 480, 2, &made), VxResultSuccess);
        const CVxComPtr<IVxAudioSamples> samples(made);
        samples->SetActualSampleCount(480);
        samples->SetStreamTime(time);
        started->audioSamplesArrived(samples.get());
    }

    IVxAudioCaptureDeviceCallback* started = nullptr;
    int stops = 0;
    int closes = 0;

private:
    // Private, so that a test cannot put the device on the stack or delete it directly; it is held
    // through CVxComPtr.
    ~CTestAudioCaptureDevice() override = default;

    const CVxComPtr<IVxAudioSamplesAllocator> m_allocator { new CVxHostAudioSamplesAllocator() };
};

// Bright on the left half, dark on the right.
CVxComPtr<IVxVideoFrame> HalvesPicture(int width, int height)
{
    CVxComPtr<IVxVideoFrame> frame = VxMakeTestHostFrame(VxPixelFormatYUV420P, width, height);
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    // Rows lie lineSize bytes apart, which may be more than the width, so they are filled one by
    // one. The dark part takes width - width / 2 bytes, so that an odd width leaves none unset: 5
    // gives 2 bright and 3 dark.
    for (int y = 0; y < height; ++y) {
        std::memset(planes.data[0] + y * planes.lineSize[0], 220, std::size_t(width / 2));
        std::memset(planes.data[0] + y * planes.lineSize[0] + width / 2, 30, std::size_t(width - width / 2));
    }
    // Neutral chroma makes the picture grey, so that brightness alone tells the halves apart. The
    // chroma planes have half the size rounded up: a height of 5 has 3 rows.
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < (height + 1) / 2; ++y)
            std::memset(planes.data[plane] + y * planes.lineSize[plane], 128, std::size_t((width + 1) / 2));
    }
    return frame;
}

class CVxBufferCaptureDeviceTest : public CCaptureLoggerTest {
protected:
    void SetUp() override
    {
        CCaptureLoggerTest::SetUp();
        ASSERT_TRUE(thread.ready());
        // A failed assertion in the lambda leaves only the lambda. The check of buffer after it is
        // what stops a test whose device could not be made.
        thread.run([this] {
            IVxVideoCaptureDevice* made = nullptr;
            ASSERT_EQ(VxCreateBufferCaptureDevice(thread.gpu().resourceManager(), thread.gpu().gpuAllocator(),
                          thread.gpu().hostAllocator(), &callback, &made),
                VxResultSuccess);
            device.reset(made);
            IVxBufferCaptureDevice* buffer = nullptr;
            // The same device through its second interface: pictures, configuration and the sound
            // source go in here, while start, stop and close use the first.
            device->QueryInterface(IID_IVxBufferCaptureDevice, reinterpret_cast<void**>(&buffer));
            this->buffer.reset(buffer);
        });
        ASSERT_TRUE(buffer);
    }
    void TearDown() override
    {
        // The device and the recorded pictures use the GPU objects of this thread, so they are let
        // go on it, before the fixture's members are destroyed.
        thread.run([this] {
            device->Close(0, 0, 0);
            buffer.reset();
            device.reset();
            callback.record.change([](SCaptureRecord& r) { r.frames.clear(); });
        });
        CCaptureLoggerTest::TearDown();
    }

    VxResult start(std::int32_t flags)
    {
        // The lambda has finished when run returns, so result is set and the references to locals
        // stay valid.
        VxResult result = VxResultSuccess;
        thread.run([&] { result = device->StartCapture(0, nullptr, flags, nullptr); });
        return result;
    }
    void configure(int width, int height, int rotation, bool mirror)
    {
        const SVxCaptureSize size { width, height };
        thread.run([&] { EXPECT_EQ(buffer->Configure(&size, nullptr, rotation, mirror), VxResultSuccess); });
    }

    // Members are destroyed in reverse order, so the callback and the thread outlive the device
    // that was created with them.
    CRecordingCaptureCallback callback;
    CCaptureThread thread;
    CVxComPtr<IVxVideoCaptureDevice> device;
    CVxComPtr<IVxBufferCaptureDevice> buffer;
};

} // namespace

TEST(CVxBufferCaptureDeviceCreationTest, RefusesNullArguments)
{
    CRecordingCaptureCallback callback;
    IVxVideoCaptureDevice* device = nullptr;
    EXPECT_EQ(VxCreateBufferCaptureDevice(nullptr, nullptr, nullptr, &callback, &device), VxResultInvalidArgument);
    EXPECT_EQ(device, nullptr);
}

TEST_F(CVxBufferCaptureDeviceTest, StartsOnceAndOnlyWhenConfigured)
{
    // Without a configuration the start fails and says so in the log. Once configured it answers
    // with its own success code rather than VxResultSuccess, and a second start fails.
    EXPECT_EQ(start(0), VxResultFailure);
    EXPECT_TRUE(logged("Buffer capture device is not initialized!"));
    configure(640, 360, 0, false);
    EXPECT_EQ(start(0), VxResultBufferCaptureStarted);
    EXPECT_EQ(start(0), VxResultFailure);
}

TEST_F(CVxBufferCaptureDeviceTest, DescribesItsConfiguration)
{
    thread.run([&] {
        // What the device reports before it is configured: 720 by 1280 at 30 pictures a second,
        // with 44100 Hz mono sound.
        SVxCaptureFrameDesc desc;
        device->GetCaptureFrameDesc(&desc);
        EXPECT_EQ(desc.width, 720);
        EXPECT_EQ(desc.height, 1280);
        SVxRational rate;
        device->GetFrameRate(&rate);
        EXPECT_EQ(rate.num, 30);
        SVxAudioResolution sound;
        device->GetAudioResolution(&sound);
        EXPECT_EQ(sound.sampleRate, 44100);
        EXPECT_EQ(sound.channelCount, 1);

        // Three quarter turns swap the sides, so 1280 by 720 is described as 720 by 1280. The
        // supported size below stays as it was configured, unturned.
        const SVxCaptureSize size { 1280, 720 };
        const SVxRational fifty { 50, 1 };
        buffer->Configure(&size, &fifty, 3, false);
        device->GetCaptureFrameDesc(&desc);
        EXPECT_EQ(desc.width, 720);
        EXPECT_EQ(desc.height, 1280);
        device->GetFrameRate(&rate);
        EXPECT_EQ(rate.num, 50);
        std::vector<SVxCaptureSize> sizes;
        device->GetSupportedSizes(&sizes);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].width, 1280);

        const CVxComPtr<CTestAudioCaptureDevice> microphone(new CTestAudioCaptureDevice());
        buffer->AttachAudioDevice(microphone.get());
        device->GetAudioResolution(&sound);
        EXPECT_EQ(sound.sampleRate, 48000);
        EXPECT_EQ(sound.channelCount, 2);
    });
}

TEST_F(CVxBufferCaptureDeviceTest, TurnsPicturesAsConfiguredAndAttachesTheirSource)
{
    configure(1280, 720, 1, false);
    callback.keepFrames = 1;
    ASSERT_EQ(start(VxCaptureAttachHostFrame), VxResultBufferCaptureStarted);
    const CVxComPtr<IVxVideoFrame> picture = HalvesPicture(1280, 720);
    ASSERT_EQ(buffer->PushVideoFrame(picture.get(), 5000000), VxResultSuccess);
    ASSERT_TRUE(callback.waitForFrames(1));

    // The picture was pushed at 5000000 but is the first one, so its time is 0. Its pixels are
    // already turned, hence the swapped sides and a rotation of 0. The attached source is the very
    // object that was pushed, and it carries the turn as a display rotation of 1 instead.
    const SCapturedFrame frame = callback.record.snapshot().frames[0];
    EXPECT_EQ(frame.time, 0);
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 1280);
    EXPECT_EQ(frame.rotation, 0);
    ASSERT_TRUE(frame.attached);
    EXPECT_EQ(frame.attached.get(), picture.get());
    EXPECT_EQ(picture->GetDisplayRotation(), 1);
    EXPECT_EQ(picture->GetProperty("sensorrotation").toInt(), 0);
    EXPECT_FALSE(picture->GetProperty(VxPropertyFlipHorizontally).toBool());

    // A quarter turn clockwise: the bright left half comes on top.
    thread.run([&] {
        const CVxComPtr<IVxVideoFrame> pixels = DownloadRgba(frame.frame.get(), thread.gpu().resourceManager());
        ASSERT_TRUE(pixels);
        // The points are the middles of the upper and lower halves of the 1280 rows. With neutral
        // chroma, green equals the brightness: luma 220 gives 220 in full range or about 238 in
        // video range, and luma 30 gives 30 or about 16, so the limits hold for both.
        EXPECT_GT(RgbaAt(pixels.get(), 360, 320)[1], 200);
        EXPECT_LT(RgbaAt(pixels.get(), 360, 960)[1], 40);
        callback.record.change([](SCaptureRecord& r) { r.frames.clear(); });
    });
}

TEST_F(CVxBufferCaptureDeviceTest, RefusesPicturesBeforeItStartsAndGrabsThemOnceStarted)
{
    configure(1280, 720, 0, false);
    const CVxComPtr<IVxVideoFrame> picture = HalvesPicture(1280, 720);
    EXPECT_EQ(buffer->PushVideoFrame(picture.get(), 0), VxResultNotPossible);
    ASSERT_EQ(start(VxCaptureGrabFrames), VxResultBufferCaptureStarted);
    ASSERT_EQ(buffer->PushVideoFrame(picture.get(), 7000000), VxResultSuccess);
    ASSERT_TRUE(callback.waitForGrabbed(1));

    // Grabbed pictures have half the configured size. The means leave out the columns from 300 to
    // 339, because scaling may blend the halves around the edge at 320.
    const SCapturedFrame grabbed = callback.record.snapshot().grabbed[0];
    EXPECT_EQ(grabbed.time, 0);
    EXPECT_EQ(grabbed.width, 640);
    EXPECT_EQ(grabbed.height, 360);
    EXPECT_GT(MeanLuma(grabbed.frame.get(), 0, 0, 300, 360), 200.0);
    EXPECT_LT(MeanLuma(grabbed.frame.get(), 340, 0, 300, 360), 50.0);
}

TEST_F(CVxBufferCaptureDeviceTest, PutsSoundOnThePictureTimelineFromTheFirstPictureOn)
{
    const CVxComPtr<CTestAudioCaptureDevice> microphone(new CTestAudioCaptureDevice());
    configure(64, 64, 0, false);
    thread.run([&] { buffer->AttachAudioDevice(microphone.get()); });
    ASSERT_EQ(start(0), VxResultBufferCaptureStarted);
    ASSERT_NE(microphone->started, nullptr);

    // Before the first picture: dropped.
    microphone->send(100);
    EXPECT_TRUE(callback.record.snapshot().sounds.empty());

    const CVxComPtr<IVxVideoFrame> picture = HalvesPicture(64, 64);
    buffer->PushVideoFrame(picture.get(), 1000000);
    // Waiting here gives each picture a pass of its own. Two pictures pushed back to back could
    // end up as one, since a pass takes the newest.
    ASSERT_TRUE(callback.waitForFrames(1));
    buffer->PushVideoFrame(picture.get(), 1040000);
    ASSERT_TRUE(callback.waitForFrames(2));
    microphone->send(9000000);
    microphone->send(9010000);

    // Sound is passed on within send, so no wait is needed. The first sound after a picture takes
    // that picture's time, and later ones keep their distance to it: 9000000 becomes 40000, and
    // 9010000 becomes 40000 + 10000.
    const SCaptureRecord record = callback.record.snapshot();
    EXPECT_EQ(record.frames[1].time, 40000);
    ASSERT_EQ(record.sounds.size(), 2u);
    EXPECT_EQ(record.sounds[0].time, 40000);
    EXPECT_EQ(record.sounds[1].time, 50000);

    thread.run([&] { device->StopCapture(); });
    EXPECT_EQ(microphone->stops, 1);
    microphone->send(9020000);
    EXPECT_EQ(callback.record.snapshot().sounds.size(), 2u);
    thread.run([&] { device->Close(0, 0, 0); });
    EXPECT_EQ(microphone->closes, 1);
}

// Two pictures pushed while the device's thread is busy post two events; the first takes the
// newest picture and the second finds none. That empty pass must not move the sound's base.
TEST_F(CVxBufferCaptureDeviceTest, AnEmptyPassKeepsTheSoundBase)
{
    const CVxComPtr<CTestAudioCaptureDevice> microphone(new CTestAudioCaptureDevice());
    configure(64, 64, 0, false);
    thread.run([&] { buffer->AttachAudioDevice(microphone.get()); });
    ASSERT_EQ(start(0), VxResultBufferCaptureStarted);

    CVxWaitableEvent release(true, false);
    // Keeps the device's thread busy, so that both pictures are pushed before the first pass runs.
    // The wait is bounded, so that a failing test cannot hang the thread. The empty run below also
    // makes sure that the lambda is done with release.
    thread.post([&] { release.wait(kBoundedWaitMs); });
    const CVxComPtr<IVxVideoFrame> first = HalvesPicture(64, 64);
    const CVxComPtr<IVxVideoFrame> second = HalvesPicture(64, 64);
    buffer->PushVideoFrame(first.get(), 2000000);
    buffer->PushVideoFrame(second.get(), 2040000);
    release.set();
    // Queued after both passes.
    thread.run([] {});

    microphone->send(3000000);
    const SCaptureRecord record = callback.record.snapshot();
    // Only the second picture came out, and at time 0, so the timeline starts at the delivered
    // picture: counted from the first push it would be 40000. The empty pass gave back its one
    // video credit, and the sound still lands on the delivered picture's time.
    ASSERT_EQ(record.frames.size(), 1u);
    EXPECT_EQ(record.frames[0].time, 0);
    EXPECT_EQ(record.videoCreditsReturned, 1);
    ASSERT_EQ(record.sounds.size(), 1u);
    EXPECT_EQ(record.sounds[0].time, 0);
}
