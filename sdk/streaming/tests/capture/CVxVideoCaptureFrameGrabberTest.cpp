/*
 * Hands host pictures to a frame grabber and checks the size, identity, properties and order of
 * what comes back through frameGrabbed. Delivery happens on the grabber's own thread, so each test
 * waits on the recording callback before it reads a snapshot. No GPU context is involved, which is
 * why these tests do without the capture thread.
 */
#include "CVxHostVideoFrameAllocator.h"
#include "CVxVideoCaptureFrameGrabber_p.h"
#include "CVxWaitableEvent.h"
#include "CaptureTesting.h"
#include "VxBoundedWait.h"
#include "VxPixelFormat.h"
#include "VxTestHostFrame.h"

#include <gtest/gtest.h>

namespace {

// Rotation, aspect and colour fields keep their defaults; a test that needs them sets them
// afterwards.
SVxGrabbedFrameDesc GrabbedDesc(int width, int height, std::int64_t time)
{
    SVxGrabbedFrameDesc desc;
    desc.width = width;
    desc.height = height;
    desc.pixelFormat = VxPixelFormatYUV420P;
    desc.time = time;
    return desc;
}

class CVxVideoCaptureFrameGrabberTest : public ::testing::Test {
protected:
    CRecordingCaptureCallback callback;
    // Belongs to the fixture so that it outlives the grabbers, which get a plain pointer to it.
    const CVxComPtr<IVxVideoFrameAllocator> allocator { new CVxHostVideoFrameAllocator(64) };
};

} // namespace

TEST_F(CVxVideoCaptureFrameGrabberTest, LargePicturesAreHalvedToEvenSizesUnlessFullSizeWasAsked)
{
    struct SCase {
        int width, height;
        bool fullSize;
        int grabbedWidth, grabbedHeight;
    };
    // Halving drops the fraction and then rounds up to even: 1282x722 gives 641x361 and so
    // 642x362, while 1281x721 gives 640x360. It repeats while the picture is large: 2560x1440
    // becomes 1280x720, which is halved again to 640x360. A width of 1279 is left alone, odd as it
    // is, even with a height of 1080.
    const SCase cases[] = {
        { 1920, 1080, false, 960, 540 },
        { 1282, 722, false, 642, 362 },
        { 1281, 721, false, 640, 360 },
        { 1279, 1080, false, 1279, 1080 },
        { 2560, 1440, false, 640, 360 },
        { 1920, 1080, true, 1920, 1080 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.fullSize ? " full size" : ""));
        // A new recorder for each case: with a shared one, waitForGrabbed(1) would be met at once
        // by an earlier case's picture.
        CRecordingCaptureCallback recorder;
        {
            CVxVideoCaptureFrameGrabber grabber(allocator.get(), &recorder, c.fullSize);
            const CVxComPtr<IVxVideoFrame> picture = VxMakeTestHostFrame(VxPixelFormatYUV420P, c.width, c.height);
            VxFillTestFrameRandomly(picture.get(), 7);
            grabber.grabFrame(picture.get(), GrabbedDesc(c.width, c.height, 1234));
            ASSERT_TRUE(recorder.waitForGrabbed(1));
        }
        const SCapturedFrame grabbed = recorder.record.snapshot().grabbed[0];
        EXPECT_EQ(grabbed.width, c.grabbedWidth);
        EXPECT_EQ(grabbed.height, c.grabbedHeight);
        EXPECT_EQ(grabbed.time, 1234);
        EXPECT_EQ(grabbed.pixelFormat, VxPixelFormatYUV420P);
    }
}

TEST_F(CVxVideoCaptureFrameGrabberTest, HandsOutASmallUnturnedPictureItselfWithItsColourProperties)
{
    const CVxComPtr<IVxVideoFrame> picture = VxMakeTestHostFrame(VxPixelFormatYUV420P, 320, 240);
    SVxGrabbedFrameDesc desc = GrabbedDesc(320, 240, 5);
    desc.yuvColorMatrix = 2;
    desc.fullRange = 1;
    {
        CVxVideoCaptureFrameGrabber grabber(allocator.get(), &callback, false);
        grabber.grabFrame(picture.get(), desc);
        ASSERT_TRUE(callback.waitForGrabbed(1));
    }
    const SCapturedFrame grabbed = callback.record.snapshot().grabbed[0];
    // No turn, cut or halving is needed, so no copy is made and the colour properties are written
    // onto the caller's own picture.
    EXPECT_EQ(grabbed.frame.get(), picture.get());
    EXPECT_EQ(picture->GetProperty("yuv-color-matrix").toInt(), 2);
    EXPECT_TRUE(picture->GetProperty("full-range-yuv").toBool());
}

TEST_F(CVxVideoCaptureFrameGrabberTest, TurnsAndCutsToTheAspect)
{
    const CVxComPtr<IVxVideoFrame> picture = VxMakeTestHostFrame(VxPixelFormatYUV420P, 640, 360);
    SVxGrabbedFrameDesc desc = GrabbedDesc(640, 360, 5);
    // Turning 640x360 gives 360x640, and the 1:1 aspect cuts that to 360x360. A square has the
    // same size whichever step comes first, so the order is not checked here.
    desc.rotation = 1;
    desc.sensorRotation = 3;
    desc.aspectWidth = 1;
    desc.aspectHeight = 1;
    {
        CVxVideoCaptureFrameGrabber grabber(allocator.get(), &callback, false);
        grabber.grabFrame(picture.get(), desc);
        ASSERT_TRUE(callback.waitForGrabbed(1));
    }
    const SCapturedFrame grabbed = callback.record.snapshot().grabbed[0];
    EXPECT_NE(grabbed.frame.get(), picture.get());
    EXPECT_EQ(grabbed.width, 360);
    EXPECT_EQ(grabbed.height, 360);
    // The sensor rotation is passed on as a property with its value unchanged.
    EXPECT_EQ(grabbed.frame->GetProperty("sensorrotation").toInt(), 3);
}

TEST_F(CVxVideoCaptureFrameGrabberTest, OnlyTheNewestOfThePicturesWaitingForABusyConsumerIsHandedOut)
{
    CVxWaitableEvent entered(true, false);
    CVxWaitableEvent release(true, false);
    // Holds up the grabber's thread on picture 1 only; later pictures pass straight through.
    callback.whileGrabbing = [&](std::int64_t time) {
        if (time != 1)
            return;
        entered.set();
        // The bound lets the grabber's thread go on even if the test ends before release is set.
        release.wait(kBoundedWaitMs);
    };
    // Declared after the events, so it is destroyed before them while its callback may still use
    // them.
    CVxVideoCaptureFrameGrabber grabber(allocator.get(), &callback, false);
    const CVxComPtr<IVxVideoFrame> picture = VxMakeTestHostFrame(VxPixelFormatYUV420P, 64, 64);
    grabber.grabFrame(picture.get(), GrabbedDesc(64, 64, 1));
    // Picture 1 must already be in the callback, or picture 2 could replace it while it was still
    // waiting.
    ASSERT_TRUE(entered.wait(kBoundedWaitMs));
    // The same picture object is used throughout, so only the times tell the deliveries apart.
    grabber.grabFrame(picture.get(), GrabbedDesc(64, 64, 2));
    grabber.grabFrame(picture.get(), GrabbedDesc(64, 64, 3));
    release.set();
    ASSERT_TRUE(callback.waitForGrabbed(2));

    // The event posted for picture 2 found picture 3; the one posted for picture 3 found nothing.
    grabber.grabFrame(picture.get(), GrabbedDesc(64, 64, 4));
    ASSERT_TRUE(callback.waitForGrabbed(3));
    const SCaptureRecord record = callback.record.snapshot();
    // Picture 4 was queued last, so anything delivered by the leftover event would have come
    // before it and made the count more than three.
    ASSERT_EQ(record.grabbed.size(), 3u);
    EXPECT_EQ(record.grabbed[0].time, 1);
    EXPECT_EQ(record.grabbed[1].time, 3);
    EXPECT_EQ(record.grabbed[2].time, 4);
}
