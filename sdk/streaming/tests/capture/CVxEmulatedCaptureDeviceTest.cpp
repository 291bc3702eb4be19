#include "CVxEmulatedCaptureDevice.h"
#include "CVxCaptureTestPattern_p.h"
#include "CVxEmulatedCaptureDeviceEnumerator.h"
#include "CVxEmulatedCaptureDeviceFactory.h"
#include "CaptureTesting.h"
#include "VxCaptureResults.h"
#include "VxPixelFormat.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class CVxEmulatedCaptureDeviceTest : public CCaptureLoggerTest {
protected:
    void SetUp() override
    {
        CCaptureLoggerTest::SetUp();
        ASSERT_TRUE(thread.ready());
        ASSERT_TRUE(thread.run([this] {
            IVxVideoCaptureDeviceFactory* made = nullptr;
            ASSERT_EQ(VxCreateEmulatedCaptureDeviceFactory(
                          thread.gpu().resourceManager(), thread.gpu().gpuAllocator(), &made),
                VxResultSuccess);
            factory.reset(made);
            IVxVideoCaptureDevice* device = nullptr;
            ASSERT_EQ(factory->CreateDevice(0, &callback, &device), VxResultSuccess);
            this->device.reset(device);
        }));
    }
    void TearDown() override
    {
        thread.run([this] {
            if (device)
                device->Close(0, 0, 0);
            device.reset();
            factory.reset();
            callback.record.change([](SCaptureRecord& r) { r.frames.clear(); });
        });
        CCaptureLoggerTest::TearDown();
    }

    VxResult start(std::int32_t flags, const SVxCaptureSize* requested = nullptr)
    {
        VxResult result = VxResultFailure;
        EXPECT_TRUE(thread.run([&] { result = device->StartCapture(0, nullptr, flags, requested); }));
        return result;
    }
    SVxCaptureFrameDesc frameDesc()
    {
        SVxCaptureFrameDesc desc;
        thread.run([&] { device->GetCaptureFrameDesc(&desc); });
        return desc;
    }

    CRecordingCaptureCallback callback;
    CCaptureThread thread;
    CVxComPtr<IVxVideoCaptureDeviceFactory> factory;
    CVxComPtr<IVxVideoCaptureDevice> device;
};

} // namespace

TEST(CVxCaptureTestPatternTest, TheDiscCirclesTheCentreOnceEveryThreeSecondsThroughAllHues)
{
    struct SCase {
        std::int64_t time;
        float x, y;
        float r, g, b;
    };
    const SCase cases[] = {
        { 0, 240.0f, 0.0f, 1.0f, 0.0f, 0.0f },
        // A quarter turn: straight up, hue 0.25.
        { 750000, 0.0f, 240.0f, 0.5f, 1.0f, 0.0f },
        { 1500000, -240.0f, 0.0f, 0.0f, 1.0f, 1.0f },
        { 3000000, 240.0f, 0.0f, 1.0f, 0.0f, 0.0f },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.time);
        const CVxCaptureTestPattern::SDisc disc = CVxCaptureTestPattern::discAt(c.time, 720);
        EXPECT_FLOAT_EQ(disc.radius, 120.0f);
        EXPECT_NEAR(disc.centerX, c.x, 0.01f);
        EXPECT_NEAR(disc.centerY, c.y, 0.01f);
        EXPECT_NEAR(disc.rgba[0], c.r, 0.001f);
        EXPECT_NEAR(disc.rgba[1], c.g, 0.001f);
        EXPECT_NEAR(disc.rgba[2], c.b, 0.001f);
        EXPECT_FLOAT_EQ(disc.rgba[3], 1.0f);
    }
}

TEST(CVxEmulatedCaptureDeviceFactoryTest, AnswersForItsOneDeviceAndRefusesOthers)
{
    IVxVideoCaptureDeviceFactory* none = nullptr;
    EXPECT_EQ(VxCreateEmulatedCaptureDeviceFactory(nullptr, nullptr, &none), VxResultNullPointer);

    IVxVideoCaptureDeviceEnumerator* made = nullptr;
    ASSERT_EQ(VxCreateEmulatedCaptureDeviceEnumerator(&made), VxResultSuccess);
    const CVxComPtr<IVxVideoCaptureDeviceEnumerator> enumerator(made);
    EXPECT_EQ(enumerator->GetDeviceCount(), 1);
    SVxCaptureDeviceDescription description;
    description.name = CVxString("stale");
    EXPECT_EQ(enumerator->GetDeviceDescription(0, &description), VxResultSuccess);
    EXPECT_TRUE(description.name.isEmpty());
    EXPECT_EQ(enumerator->GetDeviceDescription(1, &description), VxResultInvalidArgument);
    EXPECT_EQ(enumerator->GetDeviceDescription(0, nullptr), VxResultNullPointer);
    EXPECT_EQ(VxCreateEmulatedCaptureDeviceEnumerator(nullptr), VxResultNullPointer);
}

TEST_F(CVxEmulatedCaptureDeviceTest, FactoryRefusesOtherIndexesAndNullArguments)
{
    IVxVideoCaptureDevice* other = nullptr;
    thread.run([&] {
        EXPECT_EQ(factory->CreateDevice(1, &callback, &other), VxResultInvalidArgument);
        EXPECT_EQ(factory->CreateDevice(0, nullptr, &other), VxResultNullPointer);
        EXPECT_EQ(factory->CreateDevice(0, &callback, nullptr), VxResultNullPointer);
    });
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(factory->GetDeviceCount(), 1);
}

TEST_F(CVxEmulatedCaptureDeviceTest, DeliversTheTurnedTestPatternAndSilenceEveryFortyMilliseconds)
{
    callback.keepFrames = 1;
    ASSERT_EQ(start(0), VxResultSuccess);
    const SVxCaptureFrameDesc desc = frameDesc();
    EXPECT_EQ(desc.width, 720);
    EXPECT_EQ(desc.height, 1280);
    ASSERT_TRUE(callback.waitForFrames(3));
    ASSERT_TRUE(callback.waitForSounds(3));
    thread.run([&] { device->StopCapture(); });

    const SCaptureRecord record = callback.record.snapshot();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SCapturedFrame& frame = record.frames[i];
        EXPECT_EQ(frame.time, std::int64_t(i) * 40000);
        // Stored as the sensor sees it, shown a quarter turn clockwise.
        EXPECT_EQ(frame.width, 1280);
        EXPECT_EQ(frame.height, 720);
        EXPECT_EQ(frame.rotation, 1);
        EXPECT_FALSE(frame.attached);
        const SCapturedSound& sound = record.sounds[i];
        EXPECT_EQ(sound.time, frame.time);
        EXPECT_EQ(sound.count, 1764);
        EXPECT_EQ(sound.sampleRate, 44100);
        EXPECT_EQ(sound.channelCount, 2);
        EXPECT_EQ(sound.sampleFormat, VxSampleFormatS16);
        EXPECT_TRUE(std::all_of(sound.samples.begin(), sound.samples.end(), [](std::int16_t s) { return s == 0; }));
    }

    // At time 0 the disc sits right of the centre, red, over transparent black.
    thread.run([&] {
        const CVxComPtr<IVxVideoFrame> pixels
            = DownloadRgba(record.frames[0].frame.get(), thread.gpu().resourceManager());
        ASSERT_TRUE(pixels);
        const std::array<int, 4> disc = RgbaAt(pixels.get(), 640 + 240, 360);
        EXPECT_GT(disc[0], 240);
        EXPECT_LT(disc[1], 16);
        EXPECT_LT(disc[2], 16);
        EXPECT_GT(disc[3], 240);
        for (const int x : { 640, 640 - 240 })
            EXPECT_EQ(RgbaAt(pixels.get(), x, 360), (std::array<int, 4> { 0, 0, 0, 0 })) << x;
        callback.record.change([](SCaptureRecord& r) { r.frames.clear(); });
    });
}

TEST_F(CVxEmulatedCaptureDeviceTest, ARequestedSquareCutsTheOutputAndTheHostPictureComesAttached)
{
    const SVxCaptureSize square { 1080, 1080 };
    ASSERT_EQ(start(VxCaptureAttachHostFrame, &square), VxResultSuccess);
    const SVxCaptureFrameDesc desc = frameDesc();
    EXPECT_EQ(desc.width, 720);
    EXPECT_EQ(desc.height, 720);
    ASSERT_TRUE(callback.waitForFrames(1));
    thread.run([&] { device->StopCapture(); });

    const SCapturedFrame frame = callback.record.snapshot().frames[0];
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 720);
    ASSERT_TRUE(frame.attached);
    SVxImagePosition position {};
    frame.attached->GetImagePosition(&position);
    EXPECT_EQ(position.width, 1280u);
    EXPECT_EQ(position.height, 720u);
    EXPECT_EQ(frame.attached->GetPixelFormat(), VxPixelFormatYUV420P);
    EXPECT_EQ(frame.attached->GetDisplayRotation(), 1);
    EXPECT_EQ(frame.attached->GetProperty("phys-orient").toInt(), 90);
}

TEST_F(CVxEmulatedCaptureDeviceTest, GrabbedPicturesAreHalvedAndTurned)
{
    ASSERT_EQ(start(VxCaptureGrabFrames), VxResultSuccess);
    ASSERT_TRUE(callback.waitForGrabbed(2));
    thread.run([&] { device->StopCapture(); });

    const SCaptureRecord record = callback.record.snapshot();
    EXPECT_EQ(record.grabbed[0].time, 0);
    EXPECT_EQ(record.grabbed[1].time, 40000);
    EXPECT_EQ(record.grabbed[0].width, 360);
    EXPECT_EQ(record.grabbed[0].height, 640);
    EXPECT_EQ(record.grabbed[0].pixelFormat, VxPixelFormatYUV420P);
}

TEST_F(CVxEmulatedCaptureDeviceTest, EachTickAsksForItsCreditsAndGoesWithoutWhatItDoesNotGet)
{
    callback.grantVideo = false;
    ASSERT_EQ(start(0), VxResultSuccess);
    ASSERT_TRUE(callback.waitForSounds(3));
    EXPECT_TRUE(callback.record.snapshot().frames.empty());

    // Changed between two ticks, on the device's thread.
    std::size_t soundsBefore = 0;
    thread.run([&] {
        callback.grantVideo = true;
        callback.grantAudio = false;
        soundsBefore = callback.record.snapshot().sounds.size();
    });
    ASSERT_TRUE(callback.waitForFrames(3));
    thread.run([&] { device->StopCapture(); });
    EXPECT_EQ(callback.record.snapshot().sounds.size(), soundsBefore);
    EXPECT_TRUE(logged("Captured audio frame has been dropped!"));
}

TEST_F(CVxEmulatedCaptureDeviceTest, StartStopCloseAndTheOperationsItDoesNotHave)
{
    ASSERT_EQ(start(0), VxResultSuccess);
    EXPECT_EQ(start(0), VxResultFailure);
    thread.run([&] {
        EXPECT_EQ(device->SetControlValue(5), VxResultSuccess);
        EXPECT_EQ(device->StartRecording(CVxString("/tmp/x.mp4"), 1.0f, nullptr, 0), VxResultRecordingCannotStart);
        EXPECT_EQ(device->StopRecording(0, 0, 0), VxResultFailure);
        SVxRational rate;
        device->GetFrameRate(&rate);
        EXPECT_EQ(rate.num, 25);
        EXPECT_EQ(rate.den, 1);
        std::vector<SVxCaptureSize> sizes;
        device->GetSupportedSizes(&sizes);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].width, 1280);
        EXPECT_EQ(sizes[0].height, 720);
        std::int32_t first = 7, second = 7;
        device->GetIntPair(&first, &second);
        EXPECT_EQ(first + second, 0);
        EXPECT_EQ(device->GetOrientation(), 0);
        device->StopCapture();
    });
    EXPECT_EQ(callback.record.snapshot().notices, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 0, 5 } }));
    // Not capturing: the value goes nowhere.
    thread.run([&] { device->SetControlValue(6); });
    EXPECT_EQ(callback.record.snapshot().notices.size(), 1u);

    thread.run([&] { EXPECT_EQ(device->Close(0, 0, 0), VxResultSuccess); });
    EXPECT_EQ(start(0), VxResultCaptureDeviceClosed);
}
