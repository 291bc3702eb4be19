/*
 * Drives a capture device, made by the system factory, over scripted cameras and a microphone, and
 * checks what reaches the recording callback. A test first fills the hardware's camera list, then
 * calls createDevice, start and StopCapture in that order. Factory and device calls go through the
 * fixture's CCaptureThread, because they need its GPU context, while the test thread waits on the
 * callback's record. Assertions on pictures, sounds and errors then use a snapshot of that record.
 */
#include "CVxSystemCaptureDeviceFactory_p.h"
#include "CVxTestCaptureHardware.h"
#include "CaptureTesting.h"
#include "VxCaptureResults.h"
#include "VxCreateSystemCaptureDeviceFactory.h"
#include "VxSampleFormat.h"
#include "VxSystemCaptureHardware.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr SVxCameraFormat kCameraFormat { 320, 240, EVxCameraPixelLayout::Yuyv422, 30, 1 };

class CVxSystemCaptureDeviceFactoryTest : public CCaptureLoggerTest {
protected:
    void SetUp() override
    {
        CCaptureLoggerTest::SetUp();
        // A fatal failure here skips the test body, so no test runs without a GPU context.
        ASSERT_TRUE(thread.ready());
    }
    void TearDown() override
    {
        // Runs on the capture thread because the device and the kept GPU frames have to be let go
        // there.
        thread.run([this] {
            // Empty when a test was skipped, or when CreateDevice refused the index.
            if (device)
                device->Close(0, 0, 0);
            device.reset();
            factory.reset();
            callback.record.change([](SCaptureRecord& r) { r.frames.clear(); });
        });
        CCaptureLoggerTest::TearDown();
    }

    // Device index of a factory over the hardware, or over the machine's without one.
    VxResult createDevice(std::shared_ptr<IVxCaptureHardware> from, std::int32_t index = 0)
    {
        // Stays a failure unless the work gets as far as CreateDevice, so a work item that stops
        // early is not taken for success.
        VxResult result = VxResultFailure;
        thread.run([&] {
            IVxVideoEffectResourceManager* manager = thread.gpu().resourceManager();
            if (from) {
                factory.reset(new CVxSystemCaptureDeviceFactory(manager, thread.gpu().gpuAllocator(), std::move(from)));
            } else {
                IVxVideoCaptureDeviceFactory* made = nullptr;
                // ASSERT_EQ returns from the lambda only; createDevice then still returns
                // VxResultFailure.
                ASSERT_EQ(
                    VxCreateSystemCaptureDeviceFactory(manager, thread.gpu().gpuAllocator(), &made), VxResultSuccess);
                factory.reset(made);
            }
            IVxVideoCaptureDevice* opened = nullptr;
            result = factory->CreateDevice(index, &callback, &opened);
            // Also runs after a refusal: opened is then expected to be null, which leaves device
            // empty.
            device.reset(opened);
        });
        return result;
    }
    // Needs a successful createDevice first, since device is used unchecked.
    VxResult start(std::int32_t flags)
    {
        VxResult result = VxResultFailure;
        thread.run([&] { result = device->StartCapture(0, nullptr, flags, nullptr); });
        return result;
    }

    // Members are destroyed in reverse order: device and factory go first, then the thread, and
    // last the callback and hardware they were given.
    std::shared_ptr<CVxTestCaptureHardware> hardware = std::make_shared<CVxTestCaptureHardware>();
    CRecordingCaptureCallback callback;
    CCaptureThread thread;
    CVxComPtr<IVxVideoCaptureDeviceFactory> factory;
    CVxComPtr<IVxVideoCaptureDevice> device;
};

} // namespace

TEST_F(CVxSystemCaptureDeviceFactoryTest, WithoutACameraNoDeviceOpens)
{
    EXPECT_EQ(createDevice(hardware), VxResultCaptureDeviceCannotOpen);
    EXPECT_FALSE(device);
    EXPECT_EQ(factory->GetDeviceCount(), 0);
    SVxCaptureDeviceDescription description;
    EXPECT_EQ(factory->GetDeviceDescription(0, &description), VxResultInvalidArgument);

    // The third field is true here and false for the cameras that open. This camera is still
    // counted and described, so listing does not depend on being able to open.
    hardware->cameraList.push_back({ "shy", kCameraFormat, true });
    // Builds a new factory over the same hardware object, which now has one camera.
    EXPECT_EQ(createDevice(hardware), VxResultCaptureDeviceCannotOpen);
    EXPECT_EQ(factory->GetDeviceCount(), 1);
    ASSERT_EQ(factory->GetDeviceDescription(0, &description), VxResultSuccess);
    EXPECT_EQ(description.name, CVxString("shy"));
    EXPECT_EQ(description.path, CVxString("test:shy"));
}

TEST_F(CVxSystemCaptureDeviceFactoryTest, OnThisMachineWithoutCamerasTheSystemDevicesCannotBeOpened)
{
    // The outcome depends on the machine, so a real camera skips the test instead of failing it.
    if (!VxSystemCaptureHardware()->cameras().empty())
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_EQ(createDevice(nullptr), VxResultCaptureDeviceCannotOpen);
    EXPECT_EQ(factory->GetDeviceCount(), 0);
}

// Needs no fixture: the call is refused before a thread or GPU context would matter, and the
// output pointer stays null.
TEST(CVxSystemCaptureDeviceFactoryCreationTest, RefusesNullArguments)
{
    IVxVideoCaptureDeviceFactory* made = nullptr;
    EXPECT_EQ(VxCreateSystemCaptureDeviceFactory(nullptr, nullptr, &made), VxResultNullPointer);
    EXPECT_EQ(made, nullptr);
}

TEST_F(CVxSystemCaptureDeviceFactoryTest, TheCamerasPicturesAndTheMicrophonesToneArriveTimedFromTheFirstPicture)
{
    hardware->cameraList.push_back({ "front", kCameraFormat });
    ASSERT_EQ(createDevice(hardware), VxResultSuccess);
    thread.run([&] {
        std::vector<SVxCaptureSize> sizes;
        device->GetSupportedSizes(&sizes);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].width, 320);
        EXPECT_EQ(sizes[0].height, 240);
        SVxAudioResolution sound;
        device->GetAudioResolution(&sound);
        EXPECT_EQ(sound.sampleRate, 44100);
        EXPECT_EQ(sound.channelCount, 1);
        EXPECT_EQ(sound.sampleFormat, VxSampleFormatS16);
        EXPECT_EQ(device->StartRecording(CVxString("/tmp/never.mp4"), 1.0f, nullptr, 0), VxResultRecordingCannotStart);
    });

    // Has to be set before the start, so that the first delivered frame is the one kept;
    // frames[0].frame is downloaded below.
    callback.keepFrames = 1;
    // The flag asks for the grabbed pictures that waitForGrabbed needs; the other tests start with
    // 0.
    ASSERT_EQ(start(VxCaptureGrabFrames), VxResultSuccess);
    ASSERT_TRUE(callback.waitForFrames(3));
    ASSERT_TRUE(callback.waitForSounds(3));
    ASSERT_TRUE(callback.waitForGrabbed(1));
    thread.run([&] { device->StopCapture(); });

    const SCaptureRecord record = callback.record.snapshot();
    EXPECT_EQ(record.frames[0].time, 0);
    EXPECT_EQ(record.frames[0].width, 320);
    EXPECT_EQ(record.frames[0].height, 240);
    for (std::size_t i = 1; i < record.frames.size(); ++i) {
        // Whole frame periods of 1/30 s (a slow thread may have missed some), to the microsecond.
        const double step = double(record.frames[i].time - record.frames[i - 1].time);
        // A period is 33333.33 microseconds, so steps are not exact multiples. A step of 66667
        // gives 2.00001, rounds to 2 periods and is compared with 66666.67. A repeated time gives
        // 0 periods and fails the check for at least one.
        const double periods = std::round(step * 30.0 / 1000000.0);
        EXPECT_GE(periods, 1.0) << i;
        EXPECT_NEAR(step, periods * 1000000.0 / 30.0, 1.0) << i;
    }
    // Each block holds 441 samples at 44100 Hz, which is 10 ms, so unlike pictures no block may be
    // missing.
    for (std::size_t i = 1; i < record.sounds.size(); ++i)
        EXPECT_EQ(record.sounds[i].time - record.sounds[i - 1].time, 10000) << i;
    const SCapturedSound& tone = record.sounds[0];
    EXPECT_EQ(tone.sampleRate, 44100);
    EXPECT_EQ(tone.count, 441);
    const auto loudest = *std::max_element(tone.samples.begin(), tone.samples.end());
    // The peak has to lie from 16001 to 16384, the upper end being half of the 32768 range of
    // 16-bit samples.
    EXPECT_GT(loudest, 16000);
    EXPECT_LE(loudest, 16384);

    // The camera's picture, bright left and dark right.
    const SCapturedFrame& grabbed = record.grabbed[0];
    EXPECT_EQ(grabbed.width, 320);
    EXPECT_EQ(grabbed.height, 240);
    // The rectangles cover columns 20 to 119 and 180 to 279, which keeps both clear of the edge
    // between the halves at column 160.
    EXPECT_GT(MeanLuma(grabbed.frame.get(), 20, 20, 100, 200), 190.0);
    EXPECT_LT(MeanLuma(grabbed.frame.get(), 180, 20, 100, 200), 50.0);
    thread.run([&] {
        const CVxComPtr<IVxVideoFrame> pixels
            = DownloadRgba(record.frames[0].frame.get(), thread.gpu().resourceManager());
        ASSERT_TRUE(pixels);
        // Element 1 is green, the largest part of luma. Columns 80 and 240 are the centres of the
        // left and right halves.
        EXPECT_GT(RgbaAt(pixels.get(), 80, 120)[1], 180);
        EXPECT_LT(RgbaAt(pixels.get(), 240, 120)[1], 60);
        callback.record.change([](SCaptureRecord& r) { r.frames.clear(); });
    });
}

TEST_F(CVxSystemCaptureDeviceFactoryTest, StartsAgainAfterAStopWithTimesFromZero)
{
    // Without a microphone the device still opens and delivers pictures; the sound list has to
    // stay empty to the end.
    hardware->microphonePresent = false;
    hardware->cameraList.push_back({ "front", kCameraFormat });
    ASSERT_EQ(createDevice(hardware), VxResultSuccess);
    ASSERT_EQ(start(0), VxResultSuccess);
    // A second start while capture is running is refused and leaves the running capture
    // delivering.
    EXPECT_EQ(start(0), VxResultFailure);
    ASSERT_TRUE(callback.waitForFrames(2));
    thread.run([&] { device->StopCapture(); });
    // Read after the stop, so that it is also the index of the next run's first picture. With 2
    // pictures so far, the test waits for 3 and looks at frames[2].
    const std::size_t before = callback.record.snapshot().frames.size();

    ASSERT_EQ(start(0), VxResultSuccess);
    ASSERT_TRUE(callback.waitForFrames(before + 1));
    thread.run([&] { device->StopCapture(); });
    const SCaptureRecord record = callback.record.snapshot();
    EXPECT_EQ(record.frames[before].time, 0);
    EXPECT_TRUE(record.sounds.empty());
}

TEST_F(CVxSystemCaptureDeviceFactoryTest, ACameraThatFailsIsReportedOnceWithItsIndex)
{
    hardware->cameraList.push_back({ "front", kCameraFormat });
    SVxCameraFormat failing = kCameraFormat;
    // Has the same format as the front camera, so only the extra last field sets it apart.
    hardware->cameraList.push_back({ "back", failing, false, 2 });
    // Index 1 rather than 0, so that an error reported with a default index would be noticed.
    ASSERT_EQ(createDevice(hardware, 1), VxResultSuccess);
    ASSERT_EQ(start(0), VxResultSuccess);
    ASSERT_TRUE(callback.record.waitUntil([](const SCaptureRecord& r) { return !r.captureErrors.empty(); }));
    // The snapshot is taken after the stop, so a second report made before or during it would
    // break the count of one.
    thread.run([&] { device->StopCapture(); });
    const SCaptureRecord record = callback.record.snapshot();
    ASSERT_EQ(record.captureErrors.size(), 1u);
    EXPECT_EQ(record.captureErrors[0].first, VxResultCaptureDeviceCannotOpen);
    EXPECT_EQ(record.captureErrors[0].second, 1);
}
