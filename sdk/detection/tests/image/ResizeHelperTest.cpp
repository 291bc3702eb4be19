#include "ResizeHelper.h"
#include "AllocationCounter.h"
#include "DetectionFrames.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

template <typename Work> std::string resizeLogOf(Work work)
{
    ::testing::internal::CaptureStderr();
    work();
    return ::testing::internal::GetCapturedStderr();
}

VxcImageView viewOfFrame(const SDetectionFrame& frame)
{
    return { frame.planes, frame.format, frame.width, frame.height };
}

TEST(ResizeHelperTest, WholeFrameIsStretchedUprightToTheTarget)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(1280, 720), VxPixelFormatNV12);
    ResizeHelper helper;
    ASSERT_TRUE(helper.init(256, 256, 32));
    VxcImageView views[2];
    ResizeLayout layout;
    ASSERT_TRUE(helper.resize(viewOfFrame(frame), 1, ResizeHelper::ColourAndGrey, views, &layout));
    EXPECT_EQ(layout.rotatedWidth, 720);
    EXPECT_EQ(layout.rotatedHeight, 1280);
    EXPECT_EQ(layout.scaledWidth, 256);
    EXPECT_EQ(layout.preRotationWidth, 256);
    EXPECT_EQ(layout.leftPadding + layout.topPadding + layout.rightPadding + layout.bottomPadding, 0);
    EXPECT_EQ(views[0].pixelFormat, VxPixelFormatRGBA);
    EXPECT_EQ(views[1].pixelFormat, VxPixelFormatNV12);
    EXPECT_EQ(views[0].width, 256);
    // Turned clockwise, the white square of the top-left quarter is at the top right.
    const std::uint8_t* topRight = views[0].planes.data[0] + 50 * views[0].planes.lineSize[0] + 200 * 4;
    EXPECT_GT(topRight[0], 230);
    EXPECT_GT(topRight[2], 230);

    // Code 7 counts as 0; only the grey picture is asked for.
    VxcImageView greyOnly[2];
    ASSERT_TRUE(helper.resize(viewOfFrame(frame), 7, ResizeHelper::GreyOnly, greyOnly, &layout));
    EXPECT_EQ(layout.rotatedWidth, 1280);
    EXPECT_EQ(greyOnly[0].pixelFormat, -1);
    EXPECT_EQ(greyOnly[1].pixelFormat, VxPixelFormatNV12);
    const std::uint8_t* topLeft = greyOnly[1].planes.data[0] + 50 * greyOnly[1].planes.lineSize[0] + 50;
    EXPECT_GT(*topLeft, 230);
}

TEST(ResizeHelperTest, GreyPictureIsNV12ForPackedSourcesAndTheSourceFormatOtherwise)
{
    const QImage picture = drawDetectionPicture(64, 64);
    struct SGreyCase {
        int source;
        int grey;
    };
    for (const SGreyCase greyCase : { SGreyCase { VxPixelFormatRGBA, VxPixelFormatNV12 },
             SGreyCase { VxPixelFormatNV21, VxPixelFormatNV21 }, SGreyCase { VxPixelFormatBGRA, VxPixelFormatNV12 } }) {
        SDetectionFrame frame;
        fillDetectionFrame(&frame, picture, greyCase.source);
        ResizeHelper helper;
        ASSERT_TRUE(helper.init(32, 32, 32));
        VxcImageView views[2];
        ResizeLayout layout;
        ASSERT_TRUE(helper.resize(viewOfFrame(frame), 0, ResizeHelper::GreyOnly, views, &layout));
        EXPECT_EQ(views[1].pixelFormat, greyCase.grey) << greyCase.source;
    }
}

TEST(ResizeHelperTest, CropRegionPlacesTheFrameInsideABorder)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(100, 50), VxPixelFormatRGBA);
    ResizeHelper helper;
    ASSERT_TRUE(helper.init(100, 100, 32));
    VxcImageView views[2];
    ResizeLayout layout;
    ASSERT_TRUE(
        helper.resizeToCrop(viewOfFrame(frame), 0, ResizeHelper::ColourAndGrey, { 200, 100, 0, 0 }, views, &layout));
    EXPECT_FALSE(layout.valid);
    EXPECT_EQ(views[0].pixelFormat, -1);

    ASSERT_TRUE(
        helper.resizeToCrop(viewOfFrame(frame), 0, ResizeHelper::ColourAndGrey, { 200, 200, 50, 75 }, views, &layout));
    ASSERT_TRUE(layout.valid);
    EXPECT_EQ(layout.scaledWidth, 50);
    EXPECT_EQ(layout.scaledHeight, 25);
    EXPECT_EQ(layout.leftPadding, 25);
    EXPECT_EQ(layout.topPadding, 37);
    EXPECT_EQ(layout.rightPadding, 25);
    EXPECT_EQ(layout.bottomPadding, 38);
    const VxcImageView& colour = views[0];
    ASSERT_EQ(colour.pixelFormat, VxPixelFormatRGBA);
    for (int y = 0; y < 100; ++y) {
        const std::uint8_t* row = colour.planes.data[0] + y * colour.planes.lineSize[0];
        const bool inside = y >= 37 && y < 62;
        for (int x = 0; x < colour.planes.lineSize[0]; ++x) {
            const bool picture = inside && x >= 25 * 4 && x < 75 * 4;
            if (!picture)
                ASSERT_EQ(row[x], 127) << x << " " << y;
        }
    }
    EXPECT_EQ(views[1].pixelFormat, VxPixelFormatNV12);
    EXPECT_EQ(views[1].planes.data[0][10 * views[1].planes.lineSize[0] + 10], 127);

    // A frame sticking out of the region is not placed.
    ASSERT_TRUE(
        helper.resizeToCrop(viewOfFrame(frame), 0, ResizeHelper::ColourOnly, { 100, 100, 10, 0 }, views, &layout));
    EXPECT_FALSE(layout.valid);
}

// The tracking mode hands each face's crop to whichever pool thread is free, so a thread's first crop
// must not allocate either: shrunk and enlarged crops, in both pictures.
TEST(ResizeHelperTest, ACropAllocatesNothingOnAFreshThread)
{
    if (!AllocationCounter::available())
        GTEST_SKIP() << "ThreadSanitizer owns the allocation operators";
    for (const int side : { 300, 60 }) {
        SDetectionFrame frame;
        fillDetectionFrame(&frame, drawDetectionPicture(side, side), VxPixelFormatRGBA);
        ResizeHelper helper;
        ASSERT_TRUE(helper.init(112, 112, 32));
        bool placed = false;
        std::size_t allocations = 0;
        std::thread([&] {
            VxcImageView views[2];
            ResizeLayout layout;
            const AllocationCounter counter;
            placed = helper.resizeToCrop(viewOfFrame(frame), 0, ResizeHelper::ColourAndGrey, { side, side, 0, 0 },
                         views, &layout)
                && layout.valid;
            allocations = counter.count();
        }).join();
        EXPECT_TRUE(placed) << side;
        EXPECT_EQ(allocations, 0u) << side;
    }
}

TEST(ResizeHelperTest, InitOnceAndNothingBeforeIt)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(16, 16), VxPixelFormatRGBA);
    ResizeHelper helper;
    VxcImageView views[2];
    ResizeLayout layout;
    bool converted = true;
    EXPECT_EQ(resizeLogOf(
                  [&] { converted = helper.resize(viewOfFrame(frame), 0, ResizeHelper::ColourOnly, views, &layout); }),
        "ResizeHelper had not inited.\n");
    EXPECT_FALSE(converted);
    ASSERT_TRUE(helper.init(8, 8, 32));
    bool second = true;
    EXPECT_EQ(resizeLogOf([&] { second = helper.init(16, 16, 32); }), "ResizeHelper had already inited.\n");
    EXPECT_FALSE(second);
    ASSERT_TRUE(helper.resize(viewOfFrame(frame), 0, ResizeHelper::ColourOnly, views, &layout));
    EXPECT_EQ(layout.targetWidth, 8);

    // A format the scaler cannot take fails with the conversion's message.
    VxcImageView strange = viewOfFrame(frame);
    strange.pixelFormat = VxPixelFormatTextureRGBA8;
    std::string log
        = resizeLogOf([&] { converted = helper.resize(strange, 0, ResizeHelper::ColourOnly, views, &layout); });
    EXPECT_FALSE(converted);
    EXPECT_NE(log.find("convert image buffer failed.\n"), std::string::npos) << log;
    helper.release();
}

} // namespace
