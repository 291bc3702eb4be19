/*
 * Checks the scaler for a single plane of equally sized units. Small planes with worked results
 * fix the sampling positions and the rounding; random planes then hold the vector forms to the
 * scalar form, and halving to its arithmetic written out in plain C++. The planes are guarded test
 * images, so a write into the padding after a row is noticed. forEachKernelForm switches the
 * kernel form shared by the calls and restores the best one afterwards, so the tests outside it
 * run with whatever form is then selected.
 */
#include "VxcScalePlane.h"
#include "VxPixelFormat.h"
#include "VxcTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A plane of units as a GRAY8 image of width x unit bytes, with guarded padding.
struct SPlane {
    SPlane(int width, int height, int unitBytes)
        : image(VxPixelFormatGRAY8, width * unitBytes, height)
    {
    }
    std::uint8_t* data() const { return image.planes.data[0]; }
    int lineSize() const { return image.planes.lineSize[0]; }
    CTestImage image;
};

// The byte units are passed on as their own size, while the two word units need a translation: one
// 16-bit sample takes 2 bytes and a pair takes 4. The sizes alone do not tell how a unit is
// interpolated, since a pair of words and four single bytes are equally long.
int bytesOfUnit(int unit)
{
    return unit == VxcScaleUnitWord ? 2 : unit == VxcScaleUnitTwoWords ? 4 : unit;
}

// Takes and returns rows packed without padding. The source is copied row by row because the lines
// of a test image are longer than its rows, and the result leaves the padding out again after the
// guards were checked.
std::vector<std::uint8_t> scaled(const std::vector<std::uint8_t>& pixels, int sourceWidth, int sourceHeight,
    int targetWidth, int targetHeight, int unit = VxcScaleUnitByte)
{
    const int unitBytes = bytesOfUnit(unit);
    SPlane source(sourceWidth, sourceHeight, unitBytes);
    for (int r = 0; r < sourceHeight; ++r) {
        std::copy(pixels.begin() + r * sourceWidth * unitBytes, pixels.begin() + (r + 1) * sourceWidth * unitBytes,
            source.image.row(0, r));
    }
    SPlane target(targetWidth, targetHeight, unitBytes);
    EXPECT_TRUE(VxcScalePlane(source.data(), source.lineSize(), sourceWidth, sourceHeight, target.data(),
        target.lineSize(), targetWidth, targetHeight, unit));
    EXPECT_TRUE(target.image.guardsIntact());
    return target.image.pixels();
}

TEST(VxcScalePlaneTest, EnlargingPutsTheEndUnitsOnTheSourceEnds)
{
    // Steps of 21845 both ways: target columns at 0, 21845, 43690 and 65535; the last row blends
    // the two source rows with weight 255. Units after the last whole block use the tail form.
    const std::vector<std::uint8_t> expected = { 0, 85, 170, 255, //
        33, 101, 169, 237, //
        66, 117, 168, 218, //
        100, 133, 167, 200 };
    // The second row worked: its position 21845 gives the lower row the weight 21845 >> 8 = 85 of
    // 256. The ends become (0 * 171 + 100 * 85 + 128) >> 8 = 33 and (255 * 171 + 200 * 85 + 128)
    // >> 8 = 237, and a third of the way between them lies 101.
    forEachKernelForm([&](EVxcKernelForm form) {
        EXPECT_EQ(scaled({ 0, 255, 100, 200 }, 2, 2, 4, 4), expected) << kernelFormName(form);
    });
}

// Halves are rounded up: 100 and 201 average to 150.5, which becomes 151.
TEST(VxcScalePlaneTest, ShrinkingSamplesUnitCentres)
{
    // Positions 0.5 and 2.5: the averages of pixels 0 and 1 and of pixels 2 and 3.
    EXPECT_EQ(scaled({ 10, 20, 100, 201 }, 4, 1, 2, 1), (std::vector<std::uint8_t> { 15, 151 }));
    // Equal sizes copy.
    EXPECT_EQ(scaled({ 1, 2, 3, 4, 5, 6 }, 3, 2, 3, 2), (std::vector<std::uint8_t> { 1, 2, 3, 4, 5, 6 }));
}

TEST(VxcScalePlaneTest, ASingleRowOrColumnIsRepeated)
{
    // With one source row there is no second row to blend with, and with one column no right
    // neighbour. The 20 wide case repeats a single unit over more than one 16-byte block.
    EXPECT_EQ(scaled({ 7, 9, 11 }, 3, 1, 3, 4), (std::vector<std::uint8_t> { 7, 9, 11, 7, 9, 11, 7, 9, 11, 7, 9, 11 }));
    EXPECT_EQ(scaled({ 5, 6 }, 1, 2, 3, 2), (std::vector<std::uint8_t> { 5, 5, 5, 6, 6, 6 }));
    EXPECT_EQ(scaled({ 42 }, 1, 1, 20, 3), std::vector<std::uint8_t>(60, 42));
}

TEST(VxcScalePlaneTest, SixteenBitSamplesAreInterpolatedWhole)
{
    // 0 and 65535 on one row of one-sample units, enlarged to 4: about thirds of the way across.
    const std::vector<std::uint8_t> result = scaled({ 0, 0, 0xFF, 0xFF }, 2, 1, 4, 1, VxcScaleUnitWord);
    // Words are stored low byte first. The last unit sits at 65535 of 65536, a little before the
    // source end, so it gets 65534 and not 65535.
    const int words[4] = { 0, 21845, 43689, 65534 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(result[2 * i] | (result[2 * i + 1] << 8), words[i]) << i;
    // Two samples per unit are interpolated each by itself: 1024 and 2048, 256 and 512 halfway.
    const std::vector<std::uint8_t> pairs = scaled({ 0, 4, 0, 1, 0, 8, 0, 2 }, 2, 1, 1, 1, VxcScaleUnitTwoWords);
    // The bytes 0, 6 are 1536, halfway from 1024 to 2048, and 128, 1 are 384, halfway from 256 to
    // 512. Interpolating single bytes could not give that 128, because the low bytes of both
    // inputs are 0.
    EXPECT_EQ(pairs, (std::vector<std::uint8_t> { 0, 6, 128, 1 }));
}

// The vector forms against the scalar reference on random planes: enlarging, shrinking, both at
// once, and reductions so strong that a block's units do not fit one 32-byte window.
TEST(VxcScalePlaneTest, VectorFormsGiveTheBytesOfTheScalarForm)
{
    // Besides the strong reductions the list has exact factors (1280 to 256 is 5, to 320 is 4, and
    // 64 to 32 is 2), sizes where only one side changes, and planes with a single unit.
    const struct {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
    } sizes[] = { { 37, 11, 80, 23 }, { 80, 23, 37, 11 }, { 100, 9, 33, 40 }, { 33, 40, 100, 9 }, { 640, 3, 17, 2 },
        { 1920, 2, 71, 1 }, { 1280, 6, 256, 4 }, { 1280, 6, 320, 3 }, { 64, 64, 32, 32 }, { 48, 5, 72, 5 },
        { 5, 48, 5, 31 }, { 1, 1, 40, 3 }, { 3, 2, 1, 1 } };
    std::uint32_t seed = 5;
    for (int unit : { VxcScaleUnitByte, VxcScaleUnitTwoBytes, VxcScaleUnitFourBytes }) {
        for (const auto& s : sizes) {
            SPlane source(s.sourceWidth, s.sourceHeight, unit);
            source.image.fillRandom(seed++);
            // Filled by the scalar pass, which forEachKernelForm runs first. The later forms
            // compare against it, so that order must stay.
            std::vector<std::uint8_t> reference;
            forEachKernelForm([&](EVxcKernelForm form) {
                SPlane target(s.targetWidth, s.targetHeight, unit);
                const std::string what = std::to_string(s.sourceWidth) + "x" + std::to_string(s.sourceHeight) + " -> "
                    + std::to_string(s.targetWidth) + "x" + std::to_string(s.targetHeight) + " unit "
                    + std::to_string(unit) + ", " + kernelFormName(form);
                // A failed ASSERT leaves just this lambda; the remaining forms and sizes still
                // run.
                ASSERT_TRUE(VxcScalePlane(source.data(), source.lineSize(), s.sourceWidth, s.sourceHeight,
                    target.data(), target.lineSize(), s.targetWidth, s.targetHeight, unit))
                    << what;
                EXPECT_TRUE(target.image.guardsIntact()) << what;
                if (form == EVxcKernelForm::Scalar)
                    reference = target.image.pixels();
                else
                    EXPECT_EQ(target.image.pixels(), reference) << what;
            });
        }
    }
}

// Halving both ways puts every target unit halfway between two rows and two units: the two-pass
// form blends the rows with weight 128, then the units with the block form at fraction 32768.
TEST(VxcScalePlaneTest, HalvingGivesTheBytesOfTheTwoPassBlend)
{
    // The sides are even so that both halve exactly. The widths 74 and 34 become 37 and 17 units,
    // which leaves a remainder after whole vector blocks.
    const struct {
        int sourceWidth, sourceHeight;
    } sizes[] = { { 1280, 6 }, { 74, 4 }, { 2, 2 }, { 34, 2 } };
    std::uint32_t seed = 40;
    for (int unit : { VxcScaleUnitByte, VxcScaleUnitTwoBytes, VxcScaleUnitFourBytes }) {
        for (const auto& s : sizes) {
            const int targetWidth = s.sourceWidth / 2;
            const int targetHeight = s.sourceHeight / 2;
            SPlane source(s.sourceWidth, s.sourceHeight, unit);
            source.image.fillRandom(seed++);
            std::vector<std::uint8_t> expected;
            for (int r = 0; r < targetHeight; ++r) {
                const std::uint8_t* top = source.image.row(0, 2 * r);
                const std::uint8_t* bottom = source.image.row(0, 2 * r + 1);
                for (int i = 0; i < targetWidth * unit; ++i) {
                    // Maps a target byte to the same byte of the left source unit. With 4-byte
                    // units, target byte 5 is byte 1 of unit 1, so left is 1 * 2 * 4 + 1 = 9 and
                    // its right neighbour is at 13.
                    const int left = i / unit * 2 * unit + i % unit;
                    const int a = (top[left] * 128 + bottom[left] * 128 + 128) >> 8;
                    const int b = (top[left + unit] * 128 + bottom[left + unit] * 128 + 128) >> 8;
                    // At this fraction 4 * 16384 cancels the shift by 16, so t is b - a, and the
                    // next line adds half of it with ties rounded up. Rounding happens twice and
                    // must not be merged into one mean of four: a row 0, 0 above a row 1, 0 gives
                    // a = 1 and b = 0, hence 1, while the rounded mean would be 0.
                    const int t = ((b - a) * 4 * (32768 >> 1)) >> 16;
                    expected.push_back(std::uint8_t(a + ((t + 1) >> 1)));
                }
            }
            forEachKernelForm([&](EVxcKernelForm form) {
                SPlane target(targetWidth, targetHeight, unit);
                const std::string what = std::to_string(s.sourceWidth) + "x" + std::to_string(s.sourceHeight) + " unit "
                    + std::to_string(unit) + ", " + kernelFormName(form);
                ASSERT_TRUE(VxcScalePlane(source.data(), source.lineSize(), s.sourceWidth, s.sourceHeight,
                    target.data(), target.lineSize(), targetWidth, targetHeight, unit))
                    << what;
                EXPECT_TRUE(target.image.guardsIntact()) << what;
                EXPECT_EQ(target.image.pixels(), expected) << what;
            });
        }
    }
}

TEST(VxcScalePlaneTest, RefusesPlanesItMustNotTouch)
{
    SPlane source(8, 8, 1);
    SPlane target(4, 4, 1);
    // Compares the whole error output, so a refusal must print exactly one message. The cases
    // below change one thing at a time from a call that would be valid.
    const auto refused = [&](const std::uint8_t* from, int fromLine, int sw, int sh, std::uint8_t* to, int toLine,
                             int tw, int th, int unit, const std::string& message) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(VxcScalePlane(from, fromLine, sw, sh, to, toLine, tw, th, unit));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), message + "\n");
        EXPECT_TRUE(target.image.guardsIntact());
    };
    refused(
        source.data(), source.lineSize(), 8, 8, target.data(), target.lineSize(), 4, 4, 3, "Unknown scaling unit 3!");
    // A line has 15 bytes here, far too few for 70000 units, yet the side limit is what gets
    // reported: sizes are checked before lines.
    refused(source.data(), source.lineSize(), 70000, 1, target.data(), target.lineSize(), 4, 4, 1,
        "Cannot scale an image with a side above 65535!");
    refused(source.data(), source.lineSize(), 0, 8, target.data(), target.lineSize(), 4, 4, 1,
        "Cannot scale an empty image to 4x4!");
    refused(source.data(), 5, 8, 8, target.data(), target.lineSize(), 4, 4, 1,
        "Image planes are missing or their lines are shorter than a row!");
    // The target begins 3 bytes into the source, so writing it would change source pixels not yet
    // read.
    refused(source.data(), source.lineSize(), 8, 8, source.data() + 3, source.lineSize(), 4, 4, 1,
        "The target image overlaps the source or itself!");
    refused(
        source.data(), source.lineSize(), 8, 8, target.data(), target.lineSize(), -4, 4, 1, "Invalid image size -4x4!");
    // A negative side is an error, but a target of width zero is a success with no work.
    EXPECT_TRUE(VxcScalePlane(source.data(), source.lineSize(), 8, 8, target.data(), target.lineSize(), 0, 4, 1))
        << "nothing to make";
    EXPECT_TRUE(target.image.guardsIntact());
}

} // namespace
