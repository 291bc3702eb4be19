/*
 * Checks turning, mirroring and flipping of whole images. A slow reference moves one unit at a
 * time, and the library has to match it for the listed formats, angles and mirror and flip
 * settings in each kernel form the processor runs. Small worked images then pin down the direction
 * of a turn independently of that reference. The last tests cover formats that support only part
 * of the operations, and images that are refused because of their size, line length or overlap.
 */
#include "VxcTransformImage.h"
#include "VxPixelFormat.h"
#include "VxcTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Formats that support quarter turns, with units of 1, 2 and 4 bytes in one or several planes.
// RGB24 and YUV422P are left out because tests below expect their quarter turns to be refused.
constexpr int kTurnFormats[] = { VxPixelFormatYUV420P, VxPixelFormatNV12, VxPixelFormatNV21, VxPixelFormatYUVA420P,
    VxPixelFormatGRAY8, VxPixelFormatARGB, VxPixelFormatRGBA, VxPixelFormatBGRA };

// Units of each plane of a format, for the reference below.
int unitBytesOf(int format, int plane)
{
    if (format == VxPixelFormatARGB || format == VxPixelFormatRGBA || format == VxPixelFormatBGRA)
        return 4;
    // The second plane of NV12 and NV21 holds interleaved chroma pairs. A pair moves as one unit,
    // otherwise mirroring would swap its two samples. Other formats count as single bytes here,
    // which holds for the list above but not for RGB24.
    return (format == VxPixelFormatNV12 || format == VxPixelFormatNV21) && plane == 1 ? 2 : 1;
}

// The reference: flip, then mirror, then turn clockwise, unit by unit, each plane at its own size.
void transformByHand(const CTestImage& source, CTestImage& target, bool mirror, bool flip, int degrees)
{
    for (int p = 0; p < source.planeCount(); ++p) {
        const int unit = unitBytesOf(source.format(), p);
        // The width counts units of this plane: a 34 pixel wide NV12 image has a chroma row of 34
        // bytes, which is 17 units.
        const int width = source.rowBytes(p) / unit;
        const int height = source.rows(p);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Mirror and flip are applied by looking up where the unit now at (x, y) came
                // from, the turn by computing where it goes. Keeping the two apart fixes the
                // order, as a mirror before a quarter turn differs from one after it.
                int sx = mirror ? width - 1 - x : x;
                int sy = flip ? height - 1 - y : y;
                // Where (x, y) of the flipped and mirrored image goes when turned.
                int tx = x, ty = y;
                // With 3 x 2 units and 90 degrees, (0, 1) goes to (0, 0) and (0, 0) goes to (1,
                // 0): the left column, read upwards, becomes the top row.
                if (degrees == 90)
                    tx = height - 1 - y, ty = x;
                else if (degrees == 180)
                    tx = width - 1 - x, ty = height - 1 - y;
                else if (degrees == 270)
                    tx = y, ty = width - 1 - x;
                std::copy(
                    source.row(p, sy) + sx * unit, source.row(p, sy) + (sx + 1) * unit, target.row(p, ty) + tx * unit);
            }
        }
    }
}

TEST(VxcTransformImageTest, EveryTurnMirrorAndFlipMatchesTheReference)
{
    std::uint32_t seed = 1;
    for (int format : kTurnFormats) {
        for (const SSize size : { SSize { 1, 1 }, SSize { 3, 2 }, SSize { 9, 17 }, SSize { 34, 11 } }) {
            CTestImage source(format, size.width, size.height);
            source.fillRandom(seed++);
            for (int degrees : { 0, 90, 180, 270 }) {
                const bool turned = degrees == 90 || degrees == 270;
                // Bit 0 of the mode is mirror and bit 1 is flip, so four modes cover the
                // combinations for each angle.
                for (int mode = 0; mode < 4; ++mode) {
                    const bool mirror = mode & 1;
                    const bool flip = mode & 2;
                    // A quarter turn swaps the sides, and the target has to be created with the
                    // swapped size.
                    CTestImage expected(format, turned ? size.height : size.width, turned ? size.width : size.height);
                    transformByHand(source, expected, mirror, flip, degrees);
                    forEachKernelForm([&](EVxcKernelForm form) {
                        // A new target for each form starts out filled with guard bytes, so pixels
                        // left over from the previous form cannot hide a missing write.
                        CTestImage target(format, expected.width(), expected.height());
                        const std::string what = "format " + std::to_string(format) + " " + std::to_string(size.width)
                            + "x" + std::to_string(size.height) + " " + std::to_string(degrees)
                            + (mirror ? " mirror" : "") + (flip ? " flip" : "") + ", " + kernelFormName(form);
                        ASSERT_TRUE(VxcTransformImage(
                            &source.planes, format, size.width, size.height, &target.planes, mirror, flip, degrees))
                            << what;
                        EXPECT_EQ(target.pixels(), expected.pixels()) << what;
                        EXPECT_TRUE(target.guardsIntact()) << what;
                    });
                }
            }
        }
    }
}

TEST(VxcTransformImageTest, WorkedTurns)
{
    // A 3 x 2 RGBA image turned by 90: 2 x 3, its first row the first source column bottom-up.
    CTestImage source(VxPixelFormatRGBA, 3, 2);
    // Pixels hold 0 1 2 above 10 11 12, the same value in their four bytes. Turned by 90 the rows
    // are 10 0, 11 1 and 12 2. Index 4 below is thus the first byte of the second pixel.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            std::fill(source.row(0, y) + 4 * x, source.row(0, y) + 4 * x + 4, std::uint8_t(10 * y + x));
    }
    CTestImage turned(VxPixelFormatRGBA, 2, 3);
    ASSERT_TRUE(VxcRotateImage(&source.planes, VxPixelFormatRGBA, 3, 2, &turned.planes, 90));
    EXPECT_EQ(turned.row(0, 0)[0], 10);
    EXPECT_EQ(turned.row(0, 0)[4], 0);
    EXPECT_EQ(turned.row(0, 2)[0], 12);
    CTestImage back(VxPixelFormatRGBA, 3, 2);
    CTestImage quarter(VxPixelFormatRGBA, 2, 3);
    // Turning by 270 and then by 90 is a full circle and must give back the source.
    ASSERT_TRUE(VxcRotateImage(&source.planes, VxPixelFormatRGBA, 3, 2, &quarter.planes, 270));
    ASSERT_TRUE(VxcRotateImage(&quarter.planes, VxPixelFormatRGBA, 2, 3, &back.planes, 90));
    EXPECT_EQ(back.pixels(), source.pixels());

    // Mirroring a 17-byte row: one 16-byte block and a byte.
    CTestImage gray(VxPixelFormatGRAY8, 17, 1);
    for (int x = 0; x < 17; ++x)
        gray.row(0, 0)[x] = std::uint8_t(x);
    forEachKernelForm([&](EVxcKernelForm form) {
        CTestImage mirrored(VxPixelFormatGRAY8, 17, 1);
        ASSERT_TRUE(VxcMirrorImage(&gray.planes, VxPixelFormatGRAY8, 17, 1, &mirrored.planes));
        for (int x = 0; x < 17; ++x)
            EXPECT_EQ(mirrored.row(0, 0)[x], 16 - x) << kernelFormName(form);
    });

    // YUV422P mirrors, with chroma half wide and full high, but does not turn by a quarter.
    CTestImage planar(VxPixelFormatYUV422P, 5, 3);
    planar.fillRandom(3);
    CTestImage mirrored(VxPixelFormatYUV422P, 5, 3);
    ASSERT_TRUE(VxcMirrorImage(&planar.planes, VxPixelFormatYUV422P, 5, 3, &mirrored.planes));
    // For a width of 5 the chroma rows have 3 samples, so the first mirrored sample is the source
    // sample at index 2.
    EXPECT_EQ(mirrored.row(2, 2)[0], planar.row(2, 2)[2]);
    EXPECT_TRUE(mirrored.guardsIntact());
}

TEST(VxcTransformImageTest, UnsupportedFormatsAreReported)
{
    CTestImage rgb(VxPixelFormatRGB24, 4, 4);
    CTestImage target(VxPixelFormatRGB24, 4, 4);
    // A half turn is reported as mirroring because it reverses the rows' pixels as well as the row
    // order. Where a quarter turn and a mirror are both requested, the turn is what gets reported.
    const struct {
        int degrees;
        bool mirror;
        const char* message;
    } cases[] = {
        { 90, false, "Rotate image with format=8 is not supported!\n" },
        { 270, true, "Rotate image with format=8 is not supported!\n" },
        { 0, true, "Mirror image with format=8 is not supported!\n" },
        { 180, false, "Mirror image with format=8 is not supported!\n" },
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(
            VxcTransformImage(&rgb.planes, VxPixelFormatRGB24, 4, 4, &target.planes, c.mirror, false, c.degrees));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
    }
    CTestImage planar(VxPixelFormatYUV422P, 4, 4);
    CTestImage planarTarget(VxPixelFormatYUV422P, 4, 4);
    ::testing::internal::CaptureStderr();
    // A quarter turn would make the chroma full wide and half high, a layout that YUV422P cannot
    // hold.
    EXPECT_FALSE(VxcRotateImage(&planar.planes, VxPixelFormatYUV422P, 4, 4, &planarTarget.planes, 90));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Rotate image with format=2 is not supported!\n");
    // No turn and no mirror is a copy of any format; 180 and mirror is only a flip.
    rgb.fillRandom(5);
    EXPECT_TRUE(VxcTransformImage(&rgb.planes, VxPixelFormatRGB24, 4, 4, &target.planes, false, false, 0));
    EXPECT_EQ(target.pixels(), rgb.pixels());
    // The half turn mirrors and flips; the extra mirror cancels the first, and the remaining flip
    // moves whole rows, whatever the pixel size. So the first target row is source row 3, with 4 *
    // 3 = 12 bytes.
    EXPECT_TRUE(VxcTransformImage(&rgb.planes, VxPixelFormatRGB24, 4, 4, &target.planes, true, false, 180));
    EXPECT_EQ(std::vector<std::uint8_t>(target.row(0, 0), target.row(0, 0) + 12),
        std::vector<std::uint8_t>(rgb.row(0, 3), rgb.row(0, 3) + 12));
    EXPECT_TRUE(target.guardsIntact());
}

TEST(VxcTransformImageTest, RefusesImagesItMustNotTouch)
{
    CTestImage image(VxPixelFormatRGBA, 8, 8);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(VxcTransformImage(&image.planes, VxPixelFormatRGBA, 8, 8, &image.planes, true, false, 0));
    EXPECT_FALSE(VxcRotateImage(&image.planes, VxPixelFormatRGBA, 8, 8, &image.planes, 90));
    // This copy describes the same pixels with another line length: 16 bytes, where 8 RGBA pixels
    // need 32.
    SVxImagePlanes tight = image.planes;
    tight.lineSize[0] = 16;
    CTestImage target(VxPixelFormatRGBA, 8, 8);
    EXPECT_FALSE(VxcRotateImage(&tight, VxPixelFormatRGBA, 8, 8, &target.planes, 270));
    EXPECT_FALSE(VxcMirrorImage(&image.planes, VxPixelFormatRGBA, -1, 8, &target.planes));
    // The capture spans the four refused calls, so the log is searched for parts of messages and
    // not compared as a whole.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The target image overlaps the source or itself!"), std::string::npos);
    EXPECT_NE(log.find("lines are shorter than a row"), std::string::npos);
    EXPECT_TRUE(target.guardsIntact());
}

} // namespace
