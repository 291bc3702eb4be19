/*
 * Runs a capture device that makes its own test pattern, a disc circling over black, with silent
 * sound, and checks what reaches the callback and what is recorded into files. The fixture makes a
 * factory and, through it, the device, and starts, stops and records on the thread on which the
 * device also ticks, so a lambda run there falls between two ticks. Recording needs a started
 * capture, and one recording runs at a time. The pattern depends on the device time alone, so the
 * expected disc can be computed for each recorded picture and compared with the decoded file.
 */
#include "CVxEmulatedCaptureDevice.h"
#include "../encoding/WriterTesting.h"
#include "CTemporaryFolder.h"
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

// Holds a device that is created but not started; each test starts it with the flags it needs.
class CVxEmulatedCaptureDeviceTest : public CCaptureLoggerTest {
protected:
    void SetUp() override
    {
        CCaptureLoggerTest::SetUp();
        ASSERT_TRUE(thread.ready());
        // The assertions inside leave only the lambda, so a failed creation can end with a null
        // device, which TearDown allows for.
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
        // Closing comes first, as it also finishes a recording that a failed test left running.
        // The device, its factory and the recorded pictures are let go on the thread whose GPU
        // objects they use.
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
        // Begins as a failure, so that a lambda that never ran cannot pass for a successful start.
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

    VxResult startRecording(const CVxString& path, std::int32_t flags = 0, const CVxSettingsMap& settings = {})
    {
        VxResult result = VxResultFailure;
        EXPECT_TRUE(thread.run([&] { result = device->StartRecording(path, 1.0f, &settings, flags); }));
        return result;
    }
    VxResult stopRecording()
    {
        VxResult result = VxResultFailure;
        EXPECT_TRUE(thread.run([&] { result = device->StopRecording(0, 0, 0); }));
        return result;
    }
    std::size_t frameCount() { return callback.record.snapshot().frames.size(); }
    // Records count pictures into the file and gives the times at which the callback got them.
    std::vector<std::int64_t> recordPictures(
        const CVxString& path, std::size_t count, std::int32_t flags = 0, const CVxSettingsMap& settings = {})
    {
        // Ticks run on the device's thread, so no picture comes between the start and the count.
        std::size_t first = 0;
        // The waiting counts pictures since the capture began, so the goal is first + count. With
        // 3 pictures before the start and 10 wanted, it waits for 13.
        thread.run([&] {
            EXPECT_EQ(device->StartRecording(path, 1.0f, &settings, flags), VxResultSuccess);
            first = frameCount();
        });
        EXPECT_TRUE(callback.waitForFrames(first + count));
        std::size_t end = 0;
        // The stop and the count share one task, so that end covers exactly the pictures offered
        // to the recording. More than count may have come by then: with first at 3 and end at 14,
        // 11 times are returned.
        thread.run([&] {
            EXPECT_EQ(device->StopRecording(0, 0, 0), VxResultSuccess);
            end = frameCount();
        });
        // The capture goes on after the recording stops, so this snapshot may hold pictures past
        // end; the loop leaves them out.
        const SCaptureRecord record = callback.record.snapshot();
        std::vector<std::int64_t> times;
        for (std::size_t i = first; i < end; ++i)
            times.push_back(record.frames[i].time);
        return times;
    }

    // Destroyed last, after the device that reports to it and the thread that device runs on.
    CRecordingCaptureCallback callback;
    CCaptureThread thread;
    CTemporaryFolder folder;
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
    // For a height of 720 the disc has a radius of 120 and circles at a distance of 240, with y
    // pointing up. Angle and hue are the same share of the 3 s turn: 1500000 is half a turn, so
    // the disc is on the left with hue 0.5, which is cyan. At 3000000 both are back at the start.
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
    // Filled beforehand to show that the call clears the name rather than leaving it alone.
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
    // Index 0 is the one device there is. The refused calls must leave other null, which is
    // checked after the thread has run them.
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
    // The pixels of the first picture are read back at the end of the test.
    callback.keepFrames = 1;
    ASSERT_EQ(start(0), VxResultSuccess);
    // The description gives the size as shown, 720 by 1280, while the pictures below are stored as
    // 1280 by 720 with a rotation of 1.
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
        // Picture and sound of a tick share one time. At 44100 Hz the 40 ms of a tick are 44100 *
        // 0.04 = 1764 samples per channel.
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
        // The disc's centre is 240 right of the picture's centre, so it covers the columns from
        // 760 to 1000 on this row. The picture's centre at 640 and the opposite point at 400 lie
        // outside it and must be empty, alpha included.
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
    // Larger than the 720 rows of the sensor picture, so the output is the square that fits: 720
    // by 720.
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
    // The attached host picture is not cut. It keeps the full 1280 by 720 and carries the quarter
    // turn twice, as a display rotation of 1 and as 90 degrees in a property.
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
    // The picture of 1280 by 720 is halved to 640 by 360 and then turned, which gives 360 by 640.
    // Unlike the delivered frames, the turn is in the size itself.
    EXPECT_EQ(record.grabbed[0].time, 0);
    EXPECT_EQ(record.grabbed[1].time, 40000);
    EXPECT_EQ(record.grabbed[0].width, 360);
    EXPECT_EQ(record.grabbed[0].height, 640);
    EXPECT_EQ(record.grabbed[0].pixelFormat, VxPixelFormatYUV420P);
}

TEST_F(CVxEmulatedCaptureDeviceTest, EachTickAsksForItsCreditsAndGoesWithoutWhatItDoesNotGet)
{
    // Picture and sound have separate credits: with the video credit refused, sound keeps coming
    // and no picture does.
    callback.grantVideo = false;
    ASSERT_EQ(start(0), VxResultSuccess);
    ASSERT_TRUE(callback.waitForSounds(3));
    EXPECT_TRUE(callback.record.snapshot().frames.empty());

    // Changed between two ticks, on the device's thread.
    std::size_t soundsBefore = 0;
    // Both switches and the count change in one task, so no tick sees only half of the change and
    // no sound slips in after the count.
    thread.run([&] {
        callback.grantVideo = true;
        callback.grantAudio = false;
        soundsBefore = callback.record.snapshot().sounds.size();
    });
    // Three pictures mean that at least three ticks have passed without their sound credit, so an
    // unchanged sound count is a real result and not just an early look.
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
        SVxRational rate;
        device->GetFrameRate(&rate);
        EXPECT_EQ(rate.num, 25);
        EXPECT_EQ(rate.den, 1);
        std::vector<SVxCaptureSize> sizes;
        device->GetSupportedSizes(&sizes);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].width, 1280);
        EXPECT_EQ(sizes[0].height, 720);
        // Begins with values other than 0, so that a call that wrote nothing, or just one of the
        // two with 0, would show in the sum.
        std::int32_t first = 7, second = 7;
        device->GetIntPair(&first, &second);
        EXPECT_EQ(first + second, 0);
        EXPECT_EQ(device->GetOrientation(), 0);
        device->StopCapture();
    });
    // While capturing, the control value comes back through the callback as a notice of 0 and the
    // value.
    EXPECT_EQ(callback.record.snapshot().notices, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 0, 5 } }));
    // Not capturing: the value goes nowhere.
    thread.run([&] { device->SetControlValue(6); });
    EXPECT_EQ(callback.record.snapshot().notices.size(), 1u);

    thread.run([&] { EXPECT_EQ(device->Close(0, 0, 0), VxResultSuccess); });
    // Closing is final: the start answers with a code of its own, unlike the plain failure of a
    // second start.
    EXPECT_EQ(start(0), VxResultCaptureDeviceClosed);
}

namespace {

// The display turn of a video stream as ffprobe reports it, counterclockwise degrees; 0 for none.
int displayRotationOf(const QJsonObject& video)
{
    // A stream without side data gives an empty array here, so the loop is skipped and the result
    // is 0.
    for (const QJsonValue entry : video.value("side_data_list").toArray()) {
        if (entry.toObject().value("side_data_type").toString() == QLatin1String("Display Matrix"))
            return entry.toObject().value("rotation").toInt();
    }
    return 0;
}

// The test pattern's colour at a pixel of a decoded picture.
std::array<int, 3> decodedRgbAt(const SDecodedPicture& picture, int x, int y)
{
    // Three bytes per pixel and no padding between rows. In a picture 1280 wide, the pixel (640,
    // 360) begins at (360 * 1280 + 640) * 3 = 1384320. The pixel must lie inside the picture, as
    // the index is not checked.
    const std::size_t at = (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3;
    return { picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2] };
}

} // namespace

TEST_F(CVxEmulatedCaptureDeviceTest, RecordsItsPicturesIntoAFileTimedFromTheStart)
{
    ASSERT_EQ(start(0), VxResultSuccess);
    // Lets the device's clock move on before the recording starts, so that a file timed by the
    // device instead of from its own start would show.
    ASSERT_TRUE(callback.waitForFrames(3));
    // The folder is made for the file.
    const std::string file = folder.bytesOf("takes/camera.mp4");
    const std::vector<std::int64_t> times = recordPictures(folder.pathOf("takes/camera.mp4"), 10);
    ASSERT_GE(times.size(), 10u);
    thread.run([&] { device->StopCapture(); });

    // Without this option ffprobe does not decode the stream to count its pictures, and
    // nb_read_frames would be missing.
    const QJsonObject probe = ProbeMediaFile(file, { "-count_frames" });
    const QJsonObject video = FirstStreamOf(probe, "video");
    ASSERT_FALSE(video.isEmpty());
    // Stored as the sensor sees it, shown a quarter turn clockwise as the preview is.
    EXPECT_EQ(video.value("width").toInt(), 1280);
    EXPECT_EQ(video.value("height").toInt(), 720);
    // A quarter turn clockwise is -90, since ffprobe counts counterclockwise.
    EXPECT_EQ(displayRotationOf(video), -90);
    EXPECT_EQ(NumberField(video, "nb_read_frames"), double(times.size()));
    // The device records pictures only.
    EXPECT_TRUE(FirstStreamOf(probe, "audio").isEmpty());

    const std::vector<SDecodedPicture> pictures = DecodePictures(file);
    ASSERT_EQ(pictures.size(), times.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        const std::int64_t deviceTime = times[i];
        // The first recorded picture is the file's time 0: if it came at 120000 on the device, one
        // at 160000 belongs at 40000. A millisecond of rounding is allowed.
        EXPECT_NEAR(double(pictures[i].time), double(deviceTime - times[0]), 1000.0);
        // The disc of the picture's device time, over black.
        const CVxCaptureTestPattern::SDisc disc = CVxCaptureTestPattern::discAt(deviceTime, 720);
        // The disc's y points up and the picture's rows go down, hence the minus: at 750000
        // centerY is 240 and the row is 120. The decoded picture is read as stored, without the
        // display turn.
        const int x = int(std::lround(640.0f + disc.centerX));
        const int y = int(std::lround(360.0f - disc.centerY));
        const std::array<int, 3> colour = decodedRgbAt(pictures[i], x, y);
        // The encoding is lossy, so the colour may be off by 40 of 255.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(colour[std::size_t(c)], 255.0 * disc.rgba[c], 40.0) << "channel " << c;
        // The disc's edge stays 240 - 120 = 120 pixels away from the centre, so this pixel is
        // black at any time.
        const std::array<int, 3> centre = decodedRgbAt(pictures[i], 640, 360);
        EXPECT_LT(centre[0] + centre[1] + centre[2], 3 * 30);
    }
    EXPECT_TRUE(callback.record.snapshot().recordingErrors.empty());
}

TEST_F(CVxEmulatedCaptureDeviceTest, TheRecordingsFlagsAndSettingsReachTheEncoder)
{
    struct SCase {
        const char* name;
        std::int32_t flags;
        CVxSettingsMap settings;
        // In the encoder's account of its options.
        const char* option;
    };
    // The flag and the first setting both ask for key frames alone, which the encoder reports as a
    // key frame interval of 1. The space after the number keeps a longer number such as keyint=10
    // from matching.
    const SCase cases[] = {
        { "intra-flag.mp4", 0x2, {}, "keyint=1 " },
        { "intra-setting.mp4", 0, SettingsOf({ { "video-intra-frame-only", true } }), "keyint=1 " },
        { "gop.mp4", 0, SettingsOf({ { "video-gop-size", 5 } }), "keyint=5 " },
    };
    // One capture serves the whole list; the recordings follow one another while it runs.
    ASSERT_EQ(start(0), VxResultSuccess);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(recordPictures(folder.pathOf(c.name), 3, c.flags, c.settings).empty());
        const std::string options = EncoderOptionsOf(folder.bytesOf(c.name));
        EXPECT_NE(options.find(c.option), std::string::npos) << options;
    }
    // Without them, pictures but the first are not all key frames.
    ASSERT_FALSE(recordPictures(folder.pathOf("plain.mp4"), 3).empty());
    EXPECT_EQ(EncoderOptionsOf(folder.bytesOf("plain.mp4")).find("keyint=1 "), std::string::npos);
}

TEST_F(CVxEmulatedCaptureDeviceTest, ARecordingIsRefusedUnlessItCanRunAndLeavesNoFileThen)
{
    // A plain file under this name makes it impossible to create a folder there, so the path of
    // the third case cannot be made.
    folder.makeFile("blocker", "a file where the folder would go");
    // A folder where the file would go: the writer cannot open it, and it stays.
    folder.makeFolder("taken.mp4");
    struct SCase {
        const char* name;
        std::string file;
        bool capturing;
        const char* logs;
    };
    const SCase cases[] = {
        { "not capturing", "idle.mp4", false, nullptr },
        { "an empty path", "", true, nullptr },
        { "no folder can be made", "blocker/take.mp4", true, "Failed to make path" },
        { "the file cannot be opened", "taken.mp4", true, "Failed to start file writer for " },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.capturing) {
            // Each round ends with a stop, because a start during a running capture would fail.
            ASSERT_EQ(start(0), VxResultSuccess);
        }
        // The empty case needs an empty path itself; pathOf would put the test folder in front of
        // it.
        const CVxString path = c.file.empty() ? CVxString() : folder.pathOf(c.file);
        EXPECT_EQ(startRecording(path), VxResultRecordingCannotStart);
        // A refused start leaves no recording behind, so there is nothing to stop.
        EXPECT_EQ(stopRecording(), VxResultFailure);
        thread.run([&] { device->StopCapture(); });
        if (c.logs) {
            EXPECT_TRUE(logged(c.logs));
        }
    }
    EXPECT_FALSE(folder.exists("idle.mp4"));
    EXPECT_FALSE(folder.exists("blocker/take.mp4"));
    EXPECT_TRUE(folder.exists("taken.mp4"));

    // One recording at a time: the second start leaves the first one running.
    ASSERT_EQ(start(0), VxResultSuccess);
    // Before this point no recording has succeeded, so this also shows that the refusals left the
    // device able to record.
    ASSERT_EQ(startRecording(folder.pathOf("first.mp4")), VxResultSuccess);
    EXPECT_EQ(startRecording(folder.pathOf("second.mp4")), VxResultRecordingCannotStart);
    EXPECT_FALSE(folder.exists("second.mp4"));
    // Counted from now, because the callback still holds the pictures of the earlier rounds, and
    // those would satisfy a plain 2 at once.
    ASSERT_TRUE(callback.waitForFrames(frameCount() + 2));
    EXPECT_EQ(stopRecording(), VxResultSuccess);
    // The refused second start did not disturb the first recording: its file can be read and has
    // at least the two pictures waited for.
    EXPECT_GE(NumberField(FirstStreamOf(ProbeMediaFile(folder.bytesOf("first.mp4"), { "-count_frames" }), "video"),
                  "nb_read_frames"),
        2.0);
}

TEST_F(CVxEmulatedCaptureDeviceTest, ClosingTheDeviceFinishesItsRecording)
{
    ASSERT_EQ(start(0), VxResultSuccess);
    ASSERT_EQ(startRecording(folder.pathOf("closed.mp4")), VxResultSuccess);
    ASSERT_TRUE(callback.waitForFrames(frameCount() + 3));
    thread.run([&] { EXPECT_EQ(device->Close(0, 0, 0), VxResultSuccess); });
    // The close has already ended the recording, so a stop finds none.
    EXPECT_EQ(stopRecording(), VxResultFailure);

    // An ordinary mp4 cannot be read before its index is written at the end, so a readable stream
    // with at least the three pictures waited for shows that the close completed the file.
    const QJsonObject video = FirstStreamOf(ProbeMediaFile(folder.bytesOf("closed.mp4"), { "-count_frames" }), "video");
    ASSERT_FALSE(video.isEmpty());
    EXPECT_GE(NumberField(video, "nb_read_frames"), 3.0);
}
