#include "VxcCropHelper.h"
#include "DetectionFrames.h"
#include "VxPixelFormat.h"
#include "VxcAlignedCropHelper.h"
#include "VxcHalvingScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

const std::uint8_t* pixelAt(const SVxImagePlanes& planes, int x, int y, int bytesPerPixel)
{
    return planes.data[0] + y * planes.lineSize[0] + x * bytesPerPixel;
}

bool isWhite(const std::uint8_t* pixel)
{
    return pixel[0] > 240 && pixel[1] > 240 && pixel[2] > 240;
}

// Every byte of the rows from..to of plane 0 (the whole line, alignment tail included) is fill.
bool rowsAreFill(const VxcImageBuffer& image, int from, int to)
{
    for (int y = from; y < to; ++y)
        for (int x = 0; x < image.planes.lineSize[0]; ++x)
            if (image.planes.data[0][y * image.planes.lineSize[0] + x] != 127)
                return false;
    return true;
}

TEST(VxcCropHelperTest, FramePlacedUprightAtTheCornerWithTheRestFilled)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(64, 32), VxPixelFormatRGBA);
    VxcCropHelper helper;
    ASSERT_TRUE(helper.init(32, 32));

    float scale = 0.0f;
    ASSERT_TRUE(helper.prepareFrame(frame.planes, 64, 32, VxPixelFormatRGBA, 0, &scale, true, true));
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(helper.placedWidth(), 32);
    EXPECT_EQ(helper.placedHeight(), 16);
    EXPECT_TRUE(isWhite(pixelAt(helper.colourOutput().planes, 8, 4, 4)));
    EXPECT_TRUE(rowsAreFill(helper.colourOutput(), 16, 32));
    EXPECT_EQ(helper.greyOutput().pixelFormat, VxPixelFormatNV12);
    EXPECT_TRUE(rowsAreFill(helper.greyOutput(), 16, 32));
    EXPECT_GT(*pixelAt(helper.greyOutput().planes, 8, 4, 1), 230);

    // Turned clockwise the white square lands at the top right of the 16 x 32 picture.
    ASSERT_TRUE(helper.prepareFrame(frame.planes, 64, 32, VxPixelFormatRGBA, 90, &scale, true, false));
    EXPECT_EQ(helper.placedWidth(), 16);
    EXPECT_EQ(helper.placedHeight(), 32);
    EXPECT_TRUE(isWhite(pixelAt(helper.colourOutput().planes, 12, 8, 4)));
    EXPECT_FALSE(isWhite(pixelAt(helper.colourOutput().planes, 3, 8, 4)));
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(*pixelAt(helper.colourOutput().planes, 20, y, 4), 127) << y;
}

TEST(VxcCropHelperTest, PlanarCropsAreEvenedAndGiveTheirGreyPicture)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(64, 48), VxPixelFormatNV12);
    VxcCropHelper helper;
    ASSERT_TRUE(helper.init(16, 16));
    SVxcRect used {};
    float scale = 0.0f;
    ASSERT_TRUE(helper.prepareCrop(frame.planes, { 3, 3, 34, 20 }, VxPixelFormatNV12, 0, &used, &scale, true, true));
    EXPECT_EQ(used.left, 2);
    EXPECT_EQ(used.top, 2);
    EXPECT_EQ(used.right, 33);
    EXPECT_EQ(used.bottom, 19);
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(helper.greyOutput().pixelFormat, VxPixelFormatNV12);
    EXPECT_EQ(helper.colourOutput().pixelFormat, VxPixelFormatRGBA);
    EXPECT_TRUE(rowsAreFill(helper.greyOutput(), 9, 16));

    ASSERT_TRUE(helper.prepareCropUpright(frame.planes, { 0, 0, 31, 15 }, VxPixelFormatNV12, &scale));
    EXPECT_EQ(scale, 2.0f);
    EXPECT_TRUE(rowsAreFill(helper.greyOutput(), 8, 16));
}

TEST(VxcCropHelperTest, AlignedCropKeepsZeroWherePastTheFrame)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(64, 64), VxPixelFormatRGBA);
    VxcAlignedCropHelper helper;
    EXPECT_EQ(
        helper.crop(frame.planes, 64, 64, VxPixelFormatRGBA, 0, { 0, 0, 18, 40 }, 40, 40, VxPixelFormatRGBA), nullptr);
    const SVxImagePlanes* crop
        = helper.crop(frame.planes, 64, 64, VxPixelFormatRGBA, 0, { -10, 0, 29, 39 }, 40, 40, VxPixelFormatRGBA);
    ASSERT_NE(crop, nullptr);
    for (int y = 0; y < 39; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(pixelAt(*crop, x, y, 4)[3], 0) << x << " " << y;
        EXPECT_EQ(pixelAt(*crop, 10, y, 4)[1], pixelAt(frame.planes, 0, y, 4)[1]) << y;
    }
}

// A crop at its own size comes back as the crop buffer itself. After a crop inside the frame has
// filled the buffer, one reaching past the frame's edges must still give zero there in every plane.
TEST(VxcCropHelperTest, AlignedCropZeroesPastTheFrameAfterACropInsideIt)
{
    struct SCropCase {
        int format;
        int chromaShift; // how the rows and units of planes 1 and 2 halve the pixels
        int bytesPerUnit[3];
    };
    const SCropCase cases[] = {
        { VxPixelFormatRGBA, 0, { 4, 0, 0 } },
        { VxPixelFormatNV12, 1, { 1, 2, 0 } },
        { VxPixelFormatYUV420P, 1, { 1, 1, 1 } },
    };
    const SVxcRect outside[] = { { -10, -6, 29, 33 }, { 40, 40, 79, 79 } };
    for (const SCropCase& cropCase : cases) {
        SDetectionFrame frame;
        fillDetectionFrame(&frame, drawDetectionPicture(64, 64), cropCase.format);
        std::fill(frame.bytes.begin(), frame.bytes.end(), std::uint8_t(200));
        for (const SVxcRect& rect : outside) {
            VxcAlignedCropHelper helper;
            ASSERT_NE(
                helper.crop(frame.planes, 64, 64, cropCase.format, 0, { 10, 10, 49, 49 }, 40, 40, cropCase.format),
                nullptr);
            const SVxImagePlanes* crop
                = helper.crop(frame.planes, 64, 64, cropCase.format, 0, rect, 40, 40, cropCase.format);
            ASSERT_NE(crop, nullptr);
            for (int plane = 0; plane < 3 && cropCase.bytesPerUnit[plane] > 0; ++plane) {
                const int shift = plane == 0 ? 0 : cropCase.chromaShift;
                const int unitBytes = cropCase.bytesPerUnit[plane];
                for (int row = 0; row < 40 >> shift; ++row)
                    for (int byte = 0; byte < (40 >> shift) * unitBytes; ++byte) {
                        const int x = rect.left + (byte / unitBytes << shift);
                        const int y = rect.top + (row << shift);
                        const bool inside = x >= 0 && x < 64 && y >= 0 && y < 64;
                        ASSERT_EQ(crop->data[plane][row * crop->lineSize[plane] + byte], inside ? 200 : 0)
                            << cropCase.format << " plane " << plane << " row " << row << " byte " << byte << " "
                            << rect.left;
                    }
            }
        }
    }
}

TEST(VxcCropHelperTest, LargePicturesAreHalvedBeforeTheFinalScale)
{
    SDetectionFrame frame;
    fillDetectionFrame(&frame, drawDetectionPicture(1280, 720), VxPixelFormatNV12);
    VxcHalvingScaler scaler;
    const SVxImagePlanes* picture
        = scaler.scale(frame.planes, 1280, 720, VxPixelFormatNV12, 0, 160, 160, VxPixelFormatRGBA);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(scaler.lastHalvings(), 2);
    ASSERT_NE(scaler.scale(frame.planes, 300, 300, VxPixelFormatNV12, 90, 160, 160, VxPixelFormatRGBA), nullptr);
    EXPECT_EQ(scaler.lastHalvings(), 0);
}

} // namespace
