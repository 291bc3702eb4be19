#include "CVxHandTracker.h"
#include "DetectionFrames.h"
#include "HandTestModels.h"
#include "VxPixelFormat.h"
#include "VxcHandCropCut.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <string>
#include <vector>

namespace {

TEST(HandTrackerTest, BorderedPlanarCropsCarryTheirChromaInsideABlackBorder)
{
    // A grey-blue frame: chroma far from 128, so that copied chroma and border chroma differ.
    QImage drawn(64, 48, QImage::Format_RGBA8888);
    drawn.fill(QColor(40, 90, 220));
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawn, VxPixelFormatNV12);
    SVxcHandCropState state;
    // A hand at the top-left corner: the crop sticks out left and top by 2.
    const VxcHandCropRegion region = VxcUpdateHandCropRegion(&state, 1, { 0, 0, 29, 29 }, 64, 48);
    ASSERT_TRUE(region.needsBorder);
    ASSERT_EQ(region.borderLeft, 2);
    ASSERT_EQ(region.borderTop, 2);
    VxcImageBuffer border;
    // A dirty buffer from an earlier, larger crop.
    ASSERT_TRUE(border.ensureCapacity(64, 64, { VxPixelFormatNV12 }));
    std::fill(border.memory.data(), border.memory.data() + border.memory.capacity(), std::uint8_t(0xEE));
    VxcCropImage picture;
    ASSERT_TRUE(VxcCutHandCrop(frame.planes, 64, 48, VxPixelFormatNV12, region, &border, &picture));
    ASSERT_TRUE(picture.valid);
    EXPECT_EQ(picture.offsetX, -2);
    EXPECT_EQ(picture.offsetY, -2);
    const std::uint8_t frameU = frame.planes.data[1][0];
    const std::uint8_t frameY = frame.planes.data[0][0];
    ASSERT_NE(frameU, 128);
    const std::uint8_t* luma = picture.planes.data[0];
    const std::uint8_t* chroma = picture.planes.data[1];
    const int lumaLine = picture.planes.lineSize[0];
    const int chromaLine = picture.planes.lineSize[1];
    EXPECT_EQ(luma[0], 0);
    EXPECT_EQ(luma[2 * lumaLine + 2], frameY);
    // Border chroma is black's; the frame's part has the frame's.
    EXPECT_EQ(chroma[0], 128);
    EXPECT_EQ(chroma[chromaLine + 2], frameU);
    for (int row = 0; row < picture.height / 2; ++row)
        for (int column = 0; column < picture.width; ++column)
            EXPECT_NE(chroma[row * chromaLine + column], 0xEE) << row << "," << column;
}

TEST(HandTrackerTest, EmptyOrOversizedCropsAreNotCut)
{
    QImage drawn(64, 48, QImage::Format_RGBA8888);
    drawn.fill(Qt::white);
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawn, VxPixelFormatRGBA);
    VxcImageBuffer border;
    VxcCropImage picture;
    VxcHandCropRegion outside;
    outside.crop = { 70, 10, 90, 20 };
    ASSERT_TRUE(VxcCutHandCrop(frame.planes, 64, 48, VxPixelFormatRGBA, outside, &border, &picture));
    EXPECT_FALSE(picture.valid);
    // The bordered size is capped at the frame, but the clipped part is wider than the cap.
    VxcHandCropRegion wide;
    wide.crop = { -10, 0, 63, 20 };
    wide.needsBorder = true;
    wide.borderedWidth = 50;
    wide.borderedHeight = 30;
    wide.borderLeft = 10;
    ASSERT_TRUE(VxcCutHandCrop(frame.planes, 64, 48, VxPixelFormatRGBA, wide, &border, &picture));
    EXPECT_FALSE(picture.valid);
}

TEST(HandTrackerTest, ATrackedHandStaysInItsBoxAndAnUninitialisedTrackerKeepsThePrevious)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(640, 360), VxPixelFormatNV12);
    const SHandNetFile net = handTestTrackerNet(false);
    HandNetParams params;
    params.classCount = 1;
    params.keypointCount = 3;
    params.outputCount = 1;
    params.anchorsPerOutput = 1;
    params.anchors = { { { net.anchors[0], net.anchors[1] } } };
    const std::int32_t previous[4] = { 100, 80, 299, 279 };
    SVxcHandResult previousResult {};
    std::copy(previous, previous + 4, previousResult.rect);
    bool found = true;
    std::int32_t rect[4] = {};
    SVxcHandResult result {};

    CVxHandTracker idle;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(idle.track(frame.planes, 640, 360, VxPixelFormatNV12, 0, 7, previous, previousResult, &found, rect,
                  &result),
        0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "tracker not init.\n");
    EXPECT_FALSE(found);
    EXPECT_EQ(rect[2], 299);

    CVxHandTracker tracker;
    ASSERT_EQ(tracker.init(net.net.data(), net.net.size(), net.mean, net.scale, net.inputName, net.outputNames, -1, -1,
                  params, 1),
        0);
    for (int frameIndex = 0; frameIndex < 3; ++frameIndex) {
        ASSERT_EQ(tracker.track(frame.planes, 640, 360, VxPixelFormatNV12, 0, 7, previous, previousResult, &found,
                      rect, &result),
            0);
        EXPECT_TRUE(found);
        for (int side = 0; side < 4; ++side)
            EXPECT_NEAR(rect[side], previous[side], 2) << side;
        EXPECT_EQ(result.handId, 7);
    }
    EXPECT_EQ(tracker.keepIds({ 3 }), 0);

    CVxHandTracker broken;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(broken.init(net.net.data(), 3, net.mean, net.scale, net.inputName, net.outputNames, -1, -1, params, 1), 8);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("init track model failed. code .8\n"), std::string::npos);
}

} // namespace
