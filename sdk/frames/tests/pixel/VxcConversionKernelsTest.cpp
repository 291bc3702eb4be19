/*
 * Tests the pixel format conversions, both the direct kernels and the longer paths that go through
 * intermediate formats. The path table supplies the format pairs, and CTestImage supplies images
 * whose guard bytes reveal writes outside the rows. Vector kernels are compared with the scalar
 * one, and the scalar results are in turn pinned by worked colours, chroma sharing and byte
 * orders. Multi-step paths are compared with their steps run one by one over the whole frame. The
 * remaining tests cover refused images and empty ones.
 */
#include "VxPixelFormat.h"
#include "VxcConversionPathTable.h"
#include "VxcConvertImage.h"
#include "VxcTestImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Asks the table about every ordered pair of formats, so a direct path added there joins the tests
// below by itself. A null path means the pair has no conversion.
std::vector<std::pair<int, int>> directPairs()
{
    std::vector<std::pair<int, int>> pairs;
    for (int source = 0; source < VxPixelFormatCount; ++source) {
        for (int target = 0; target < VxPixelFormatCount; ++target) {
            const SVxcConversionPath* path = VxcFindConversionPath(source, target);
            if (path && VxcIntermediateCount(*path) == 0)
                pairs.emplace_back(source, target);
        }
    }
    return pairs;
}

// Passes the source's size for both images, so the target must have been made with the same size.
// The default codes are BT.601 (1) and video range (0).
bool convertDirect(const CTestImage& source, CTestImage& target, int colorMatrix = 1, int range = 0)
{
    return VxcConvertImageDirect(&source.planes, source.format(), source.width(), source.height(), &target.planes,
        target.format(), colorMatrix, range);
}

TEST(VxcConversionKernelsTest, EveryDirectPairHasAKernel)
{
    const auto pairs = directPairs();
    // Has to change together with the path table whenever a direct pair is added or removed.
    EXPECT_EQ(pairs.size(), 28u);
    for (const auto& [source, target] : pairs) {
        CTestImage from(source, 4, 4);
        CTestImage to(target, 4, 4);
        from.fill(100);
        EXPECT_TRUE(convertDirect(from, to)) << source << " -> " << target;
    }
}

// The vector forms against the scalar reference, on random images of odd and even sizes, with
// every matrix and range; the guard bytes show writes past a row.
TEST(VxcConversionKernelsTest, VectorFormsGiveTheBytesOfTheScalarForm)
{
    // A fixed start, advanced for each image, gives every case different pixels yet the same ones
    // on each run, so a failure can be repeated.
    std::uint32_t seed = 1;
    for (const auto& [sourceFormatBinding, targetFormatBinding] : directPairs()) {
        // Lambdas cannot capture structured bindings before C++20.
        const int sourceFormat = sourceFormatBinding;
        const int targetFormat = targetFormatBinding;
        for (const SSize size : kTestSizes) {
            // Three pairs, which use each matrix code and each range code at least once, rather
            // than all six combinations.
            for (const auto& [matrixBinding, rangeBinding] :
                { std::pair { 0, 0 }, std::pair { 1, 1 }, std::pair { 2, 0 } }) {
                const int matrix = matrixBinding;
                const int range = rangeBinding;
                CTestImage source(sourceFormat, size.width, size.height);
                source.fillRandom(seed++);
                // Compared after each conversion to show that no kernel writes into its source.
                const std::vector<std::uint8_t> original = source.pixels();
                // Filled by the scalar pass, so forEachKernelForm has to run that form first; a
                // vector form ahead of it would be compared with an empty vector.
                std::vector<std::uint8_t> reference;
                forEachKernelForm([&](EVxcKernelForm form) {
                    CTestImage target(targetFormat, size.width, size.height);
                    const std::string what = std::to_string(sourceFormat) + " -> " + std::to_string(targetFormat)
                        + " at " + std::to_string(size.width) + "x" + std::to_string(size.height) + ", "
                        + kernelFormName(form);
                    // A failed ASSERT_TRUE leaves only this lambda, so the remaining forms still
                    // run.
                    ASSERT_TRUE(convertDirect(source, target, matrix, range)) << what;
                    EXPECT_TRUE(target.guardsIntact()) << what;
                    EXPECT_EQ(source.pixels(), original) << what;
                    if (form == EVxcKernelForm::Scalar)
                        reference = target.pixels();
                    else
                        EXPECT_EQ(target.pixels(), reference) << what;
                });
            }
        }
    }
}

struct SYuv {
    int y, u, v;
};
struct SRgb {
    int r, g, b;
};

// One flat 2 x 2 YUV420P image converted to RGBA.
SRgb rgbOf(SYuv yuv, int matrix, int range)
{
    // In row(plane, r) planes 0, 1 and 2 are Y, U and V. A 2 x 2 image has four luma samples but a
    // single U and V, so one value in each chroma plane colours the whole picture.
    CTestImage source(VxPixelFormatYUV420P, 2, 2);
    CTestImage target(VxPixelFormatRGBA, 2, 2);
    for (int r = 0; r < 2; ++r) {
        source.row(0, r)[0] = source.row(0, r)[1] = std::uint8_t(yuv.y);
    }
    source.row(1, 0)[0] = std::uint8_t(yuv.u);
    source.row(2, 0)[0] = std::uint8_t(yuv.v);
    EXPECT_TRUE(convertDirect(source, target, matrix, range));
    // Reads the second pixel of the second row, so the result depends on the kernel handling both
    // rows and both columns of the block.
    const std::uint8_t* p = target.row(0, 1) + 4;
    EXPECT_EQ(p[3], 255);
    return { p[0], p[1], p[2] };
}

SYuv yuvOf(SRgb rgb, int matrix, int range)
{
    CTestImage source(VxPixelFormatRGBA, 2, 2);
    CTestImage target(VxPixelFormatYUV420P, 2, 2);
    for (int r = 0; r < 2; ++r) {
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = source.row(0, r) + 4 * x;
            // Alpha is 7, which matches none of the colours used, so a kernel that took it for a
            // colour channel would give different values.
            p[0] = std::uint8_t(rgb.r), p[1] = std::uint8_t(rgb.g), p[2] = std::uint8_t(rgb.b), p[3] = 7;
        }
    }
    EXPECT_TRUE(convertDirect(source, target, matrix, range));
    // Luma comes from the last pixel; the only U and V samples are the block's average, which for
    // a flat colour is the colour's own chroma.
    return { target.row(0, 1)[1], target.row(1, 0)[0], target.row(2, 0)[0] };
}

TEST(VxcConversionKernelsTest, WorkedColours)
{
    forEachKernelForm([](EVxcKernelForm form) {
        struct SToRgb {
            SYuv yuv;
            int matrix, range;
            SRgb rgb;
        } toRgb[] = {
            { { 16, 128, 128 }, 1, 0, { 0, 0, 0 } },
            { { 235, 128, 128 }, 1, 0, { 255, 255, 255 } },
            { { 81, 90, 240 }, 1, 0, { 254, 0, 0 } },
            { { 128, 128, 128 }, 0, 1, { 128, 128, 128 } },
        };
        // The red case: (81 - 16) * 255 / 219 = 75.7 and (240 - 128) * 1.59603 = 178.8 add up to
        // 254.4, hence 254. Green and blue come out slightly below zero and must be clamped to 0,
        // not wrap round to 255. In full range, neutral chroma leaves luma 128 as it is.
        for (const SToRgb& c : toRgb) {
            const SRgb rgb = rgbOf(c.yuv, c.matrix, c.range);
            EXPECT_EQ(rgb.r, c.rgb.r) << kernelFormName(form) << " Y " << c.yuv.y;
            EXPECT_EQ(rgb.g, c.rgb.g) << kernelFormName(form) << " Y " << c.yuv.y;
            EXPECT_EQ(rgb.b, c.rgb.b) << kernelFormName(form) << " Y " << c.yuv.y;
        }
        struct SToYuv {
            SRgb rgb;
            SYuv yuv;
        } toYuv[] = {
            { { 255, 255, 255 }, { 235, 128, 128 } },
            { { 0, 0, 0 }, { 16, 128, 128 } },
            { { 255, 0, 0 }, { 81, 90, 239 } },
        };
        // Pure red gives 16 + 66 * 255 / 256 = 81.7 for Y and 128 + 112 * 255 / 256 = 239.6 for V.
        // The expected bytes are these without their fraction, 81 and 239, so a kernel that rounds
        // to nearest here would fail.
        for (const SToYuv& c : toYuv) {
            const SYuv yuv = yuvOf(c.rgb, 1, 0);
            EXPECT_EQ(yuv.y, c.yuv.y) << kernelFormName(form) << " R " << c.rgb.r;
            EXPECT_EQ(yuv.u, c.yuv.u) << kernelFormName(form) << " R " << c.rgb.r;
            EXPECT_EQ(yuv.v, c.yuv.v) << kernelFormName(form) << " R " << c.rgb.r;
        }
    });
}

TEST(VxcConversionKernelsTest, ChromaIsSharedByItsBlockAndTheBlockColourIsAveraged)
{
    // Luma flat, each pixel of a 3 x 3 image (blocks of 2 x 2, 1 x 2, 2 x 1, 1 x 1) a colour of
    // its own: the RGBA of every pixel of a block is the same.
    CTestImage yuv(VxPixelFormatYUV420P, 3, 3);
    yuv.fillRandom(7);
    // Overwrites the random luma with one value, so that any difference between pixels can come
    // only from their chroma.
    for (int r = 0; r < 3; ++r)
        std::fill(yuv.row(0, r), yuv.row(0, r) + 3, 120);
    CTestImage rgba(VxPixelFormatRGBA, 3, 3);
    ASSERT_TRUE(convertDirect(yuv, rgba));
    const auto pixel
        = [&](int x, int y) { return std::vector<std::uint8_t>(rgba.row(0, y) + 4 * x, rgba.row(0, y) + 4 * x + 4); };
    EXPECT_EQ(pixel(0, 0), pixel(1, 1));
    EXPECT_EQ(pixel(0, 1), pixel(1, 0));
    EXPECT_EQ(pixel(2, 0), pixel(2, 1));
    EXPECT_EQ(pixel(0, 2), pixel(1, 2));
    // Relies on seed 7 giving these two blocks different chroma; another seed could make them
    // equal by chance.
    EXPECT_NE(pixel(0, 0), pixel(2, 2));

    // Back to YUV: the odd last column and row are averaged with themselves, so a block of one
    // pixel gives exactly that pixel's chroma, and a 2 x 2 block the rounded-up average of rows,
    // then of columns.
    CTestImage source(VxPixelFormatRGBA, 3, 3);
    const std::uint8_t blue[4][3] = { { 0, 0, 10 }, { 0, 0, 21 }, { 0, 0, 30 }, { 0, 0, 200 } };
    // Fills the top left block: i / 2 is the row and i % 2 the column, so 10 and 21 lie above 30
    // and 200.
    for (int i = 0; i < 4; ++i)
        std::copy(blue[i], blue[i] + 3, source.row(0, i / 2) + 4 * (i % 2));
    // Byte 8 of row 2 is the pixel in the last column and last row, which is alone in its block.
    std::copy(blue[3], blue[3] + 3, source.row(0, 2) + 8);
    CTestImage target(VxPixelFormatYUV420P, 3, 3);
    ASSERT_TRUE(convertDirect(source, target, 1, 1));
    // A single pixel has nothing to be averaged with, so converting it gives exactly the chroma
    // that the block must have.
    CTestImage averaged(VxPixelFormatRGBA, 1, 1);
    // Rows: (10 + 30 + 1) >> 1 = 20, (21 + 200 + 1) >> 1 = 111; columns: (20 + 111 + 1) >> 1 = 66.
    const std::uint8_t average[3] = { 0, 0, 66 };
    std::copy(average, average + 3, averaged.row(0, 0));
    CTestImage expected(VxPixelFormatYUV420P, 1, 1);
    ASSERT_TRUE(convertDirect(averaged, expected, 1, 1));
    EXPECT_EQ(target.row(1, 0)[0], expected.row(1, 0)[0]);
    EXPECT_EQ(target.row(2, 0)[0], expected.row(2, 0)[0]);
    CTestImage corner(VxPixelFormatRGBA, 1, 1);
    std::copy(blue[3], blue[3] + 3, corner.row(0, 0));
    // Writes over expected, so the comparisons with the averaged block have to come before this
    // call.
    ASSERT_TRUE(convertDirect(corner, expected, 1, 1));
    // Second chroma row, second sample: the block of the lone corner pixel.
    EXPECT_EQ(target.row(1, 1)[1], expected.row(1, 0)[0]);
    EXPECT_EQ(target.row(2, 1)[1], expected.row(2, 0)[0]);
}

TEST(VxcConversionKernelsTest, GrayToYuvScalesOnlyInVideoRange)
{
    CTestImage gray(VxPixelFormatGRAY8, 3, 1);
    const std::uint8_t values[3] = { 0, 128, 255 };
    std::copy(values, values + 3, gray.row(0, 0));
    CTestImage yuv(VxPixelFormatYUV420P, 3, 1);
    ASSERT_TRUE(convertDirect(gray, yuv, 1, 0));
    // For the middle value 16 + 128 * 219 / 255 = 125.9, which is expected as 126; the ends 0 and
    // 255 land on 16 and 235.
    EXPECT_EQ(
        std::vector<std::uint8_t>(yuv.row(0, 0), yuv.row(0, 0) + 3), (std::vector<std::uint8_t> { 16, 126, 235 }));
    // Three pixels share two chroma samples. Index 1 is the one for the odd last column, and it
    // must be neutral like the rest.
    EXPECT_EQ(yuv.row(1, 0)[1], 128);
    EXPECT_EQ(yuv.row(2, 0)[1], 128);
    // Full range copies the gray values unchanged, into the same target, whose luma the previous
    // call had scaled.
    ASSERT_TRUE(convertDirect(gray, yuv, 1, 1));
    EXPECT_EQ(std::vector<std::uint8_t>(yuv.row(0, 0), yuv.row(0, 0) + 3), (std::vector<std::uint8_t> { 0, 128, 255 }));
}

TEST(VxcConversionKernelsTest, ChromaOrderOfTheInterleavedFormats)
{
    // YUYV422: Y0 U Y1 V. Its NV21 chroma is V then U, whatever the width.
    for (int width : { 1, 2, 5, 40 }) {
        CTestImage yuyv(VxPixelFormatYUYV422, width, 2);
        for (int r = 0; r < 2; ++r) {
            // An odd width still takes a whole group of four bytes for its last pixel: width 5 has
            // (5 + 1) / 2 = 3 groups.
            for (int i = 0; i < (width + 1) / 2; ++i) {
                std::uint8_t* p = yuyv.row(0, r) + 4 * i;
                // Four different values, so each byte in the target tells where it came from: 1
                // and 3 are luma of even and odd columns, 2 is U and 4 is V.
                p[0] = 1, p[1] = 2, p[2] = 3, p[3] = 4;
            }
        }
        CTestImage nv21(VxPixelFormatNV21, width, 2);
        ASSERT_TRUE(convertDirect(yuyv, nv21));
        for (int i = 0; i < (width + 1) / 2; ++i) {
            EXPECT_EQ(nv21.row(1, 0)[2 * i], 4) << width;
            EXPECT_EQ(nv21.row(1, 0)[2 * i + 1], 2) << width;
        }
        // The last pixel of an odd width sits in an even column and takes Y0: width 5 ends at
        // column 4 with 1, width 40 at column 39 with 3.
        EXPECT_EQ(nv21.row(0, 1)[width - 1], width % 2 ? 1 : 3);
    }
}

TEST(VxcConversionKernelsTest, RearrangingRoundTripsGiveBackTheBytes)
{
    // These conversions only move bytes and do no arithmetic, so going there and back must be
    // exact. Pairs that cross between RGB and YUV round their values and could not be listed here.
    const int round[][3] = {
        { VxPixelFormatNV21, VxPixelFormatYUV420P, VxPixelFormatNV21 },
        { VxPixelFormatNV12, VxPixelFormatNV21, VxPixelFormatNV12 },
        { VxPixelFormatNV12, VxPixelFormatYUV420P, VxPixelFormatNV12 },
        { VxPixelFormatRGBA, VxPixelFormatBGRA, VxPixelFormatRGBA },
    };
    for (const auto& formats : round) {
        // Both sides are odd, so the last chroma column and row, which serve one pixel column or
        // row only, make the round trip too.
        CTestImage source(formats[0], 35, 7);
        source.fillRandom(3);
        CTestImage middle(formats[1], 35, 7);
        CTestImage back(formats[2], 35, 7);
        ASSERT_TRUE(convertDirect(source, middle));
        ASSERT_TRUE(convertDirect(middle, back));
        EXPECT_EQ(back.pixels(), source.pixels()) << formats[0] << " -> " << formats[1];
    }
}

TEST(VxcConversionKernelsTest, PixelOrdersOfThePackedRgbKernels)
{
    CTestImage rgba(VxPixelFormatRGBA, 5, 1);
    // The tens of each byte give the pixel and the units its channel: 32 is the blue of pixel 3.
    for (int x = 0; x < 5; ++x) {
        for (int c = 0; c < 4; ++c)
            rgba.row(0, 0)[4 * x + c] = std::uint8_t(10 * x + c);
    }
    struct SCase {
        int format;
        // For each byte of a target pixel, the RGBA channel it must hold. The length is also the
        // bytes per pixel: ARGB starts with channel 3, alpha, and RGB24 has three entries because
        // alpha is dropped.
        std::vector<int> firstPixel;
    } cases[] = {
        { VxPixelFormatARGB, { 3, 0, 1, 2 } },
        { VxPixelFormatBGRA, { 2, 1, 0, 3 } },
        { VxPixelFormatRGB24, { 0, 1, 2 } },
    };
    for (const SCase& c : cases) {
        CTestImage target(c.format, 5, 1);
        ASSERT_TRUE(convertDirect(rgba, target));
        const int bytes = int(c.firstPixel.size());
        for (int x = 0; x < 5; ++x) {
            for (int i = 0; i < bytes; ++i)
                EXPECT_EQ(target.row(0, 0)[bytes * x + i], 10 * x + c.firstPixel[i]) << c.format;
        }
    }
}

TEST(VxcConversionKernelsTest, AnOddHeightWritesItsLastRowAndChromaRowOnly)
{
    CTestImage source(VxPixelFormatYUV420P, 6, 5);
    source.fillRandom(9);
    CTestImage target(VxPixelFormatNV12, 6, 5);
    ASSERT_TRUE(convertDirect(source, target));
    // Five luma rows need (5 + 1) / 2 = 3 chroma rows, the last of them serving luma row 4 alone.
    EXPECT_EQ(target.rows(1), 3);
    EXPECT_TRUE(target.guardsIntact());
    EXPECT_EQ(std::vector<std::uint8_t>(target.row(0, 4), target.row(0, 4) + 6),
        std::vector<std::uint8_t>(source.row(0, 4), source.row(0, 4) + 6));
    // NV12 keeps U and V side by side in plane 1, so its first two bytes come from planes 1 and 2
    // of the source.
    EXPECT_EQ(target.row(1, 2)[0], source.row(1, 2)[0]);
    EXPECT_EQ(target.row(1, 2)[1], source.row(2, 2)[0]);
}

TEST(VxcConversionKernelsTest, RefusesImagesItMustNotTouch)
{
    CTestImage source(VxPixelFormatRGBA, 8, 4);
    CTestImage target(VxPixelFormatYUV420P, 8, 4);
    // Runs one conversion that must fail, and requires its message to be the whole output. The
    // const_cast is valid because the plane sets passed as targets are not const objects
    // themselves.
    const auto refused
        = [&](const SVxImagePlanes& from, const SVxImagePlanes& to, int width, int height, const std::string& message) {
              ::testing::internal::CaptureStderr();
              EXPECT_FALSE(VxcConvertImageDirect(&from, VxPixelFormatRGBA, width, height,
                  const_cast<SVxImagePlanes*>(&to), VxPixelFormatYUV420P, 1, 0));
              EXPECT_EQ(::testing::internal::GetCapturedStderr(), message + "\n");
              EXPECT_TRUE(target.guardsIntact());
          };
    refused(source.planes, target.planes, -1, 4, "Invalid image size -1x4!");
    // The buffers hold four rows, so a height of 2097152 has to be turned down before any row is
    // touched.
    refused(source.planes, target.planes, 8, 1 << 21, "Invalid image size 8x2097152!");

    SVxImagePlanes shortLines = target.planes;
    // Eight pixels need four bytes in each chroma row, so 3 is one too few.
    shortLines.lineSize[1] = 3;
    refused(source.planes, shortLines, 8, 4, "Image planes are missing or their lines are shorter than a row!");
    SVxImagePlanes missing = target.planes;
    missing.data[2] = nullptr;
    refused(source.planes, missing, 8, 4, "Image planes are missing or their lines are shorter than a row!");

    // Chroma planes that share bytes, and a target over the source.
    SVxImagePlanes shared = target.planes;
    // V would start one byte after U, so their four-byte rows would share three bytes.
    shared.data[2] = shared.data[1] + 1;
    refused(source.planes, shared, 8, 4, "The target image overlaps the source or itself!");
    SVxImagePlanes overSource = target.planes;
    // The source's first row is 8 * 4 = 32 bytes long, so luma starting at byte 20 would be
    // written into it.
    overSource.data[0] = source.planes.data[0] + 20;
    refused(source.planes, overSource, 8, 4, "The target image overlaps the source or itself!");

    // A bottom-up view is a view like any other; no pixels is nothing to do.
    SVxImagePlanes bottomUp = source.planes;
    VxcFlipImageVertically(&source.planes, VxPixelFormatRGBA, 4, &bottomUp);
    EXPECT_TRUE(VxcConvertImageDirect(&bottomUp, VxPixelFormatRGBA, 8, 4, &target.planes, VxPixelFormatYUV420P, 1, 0));
    CTestImage untouched(VxPixelFormatYUV420P, 8, 4);
    EXPECT_TRUE(
        VxcConvertImageDirect(&source.planes, VxPixelFormatRGBA, 0, 4, &untouched.planes, VxPixelFormatYUV420P, 1, 0));
    EXPECT_TRUE(
        VxcConvertImageDirect(&source.planes, VxPixelFormatRGBA, 8, 0, &untouched.planes, VxPixelFormatYUV420P, 1, 0));
    EXPECT_TRUE(untouched.guardsIntact());
}

// A frame taller than one band (1001 pixels wide: bands of 32 rows), with odd sides: each path
// through intermediates gives the bytes of its steps run one after another on the whole frame.
TEST(VxcConversionKernelsTest, PathsGiveTheBytesOfTheirStepsOneAfterAnother)
{
    // 75 rows make bands of 32, 32 and 11, so the last band is both short and odd, and the frame's
    // final chroma row has only one luma row.
    constexpr int kWidth = 1001;
    constexpr int kHeight = 75;
    std::uint32_t seed = 40;
    for (int sourceFormat = 0; sourceFormat < VxPixelFormatCount; ++sourceFormat) {
        for (int targetFormat = 0; targetFormat < VxPixelFormatCount; ++targetFormat) {
            const SVxcConversionPath* path = VxcFindConversionPath(sourceFormat, targetFormat);
            // Direct pairs have no intermediate steps to compare, and pairs without a path cannot
            // be converted.
            if (!path || VxcIntermediateCount(*path) == 0)
                continue;
            CTestImage source(sourceFormat, kWidth, kHeight);
            source.fillRandom(seed++);
            // The steps by hand, each into an image of its own.
            std::vector<std::unique_ptr<CTestImage>> steps;
            // Points at the source or at an image owned by steps. The images are held by
            // unique_ptr, so the pointer stays valid when the vector grows.
            const CTestImage* current = &source;
            // Runs once more than there are intermediates, because the last step leads from the
            // last intermediate to the target format.
            for (int j = 0; j <= VxcIntermediateCount(*path); ++j) {
                const int format = j < VxcIntermediateCount(*path) ? path->via[j] : targetFormat;
                steps.push_back(std::make_unique<CTestImage>(format, kWidth, kHeight));
                // Matrix 2 and range 1 must match the arguments of VxcConvertImage below, or the
                // two results would differ by colour and not by banding.
                ASSERT_TRUE(convertDirect(*current, *steps.back(), 2, 1));
                current = steps.back().get();
            }
            forEachKernelForm([&](EVxcKernelForm form) {
                CTestImage target(targetFormat, kWidth, kHeight);
                VxcConvertContext context;
                ASSERT_TRUE(VxcConvertImage(
                    &context, &source.planes, sourceFormat, kWidth, kHeight, &target.planes, targetFormat, 2, 1));
                EXPECT_EQ(target.pixels(), current->pixels())
                    << sourceFormat << " -> " << targetFormat << ", " << kernelFormName(form);
                EXPECT_TRUE(target.guardsIntact());
                // Intermediates hold a band, not the frame.
                for (const CVxAlignedBuffer& slot : context.scratch)
                    EXPECT_LT(slot.capacity(), VxImageBufferSize(VxPixelFormatRGBA, kWidth, kHeight, 64));
                VxcReleaseConvertContext(&context);
            });
        }
    }
}

TEST(VxcConversionKernelsTest, PathsCheckTheWholeFrameBeforeTheFirstBand)
{
    // A target over the last rows of the source would be written before those rows are read.
    CTestImage source(VxPixelFormatYUYV422, 1001, 100);
    SVxImagePlanes target;
    // Lays the target over the source from its row 4 on. Each BGRA row needs twice the bytes of a
    // YUYV422 row, so 40 target rows span source rows 4 to 83; the source has 100 rows so that
    // this stays inside its memory. A first band of 32 rows would write over rows 32 to 39, which
    // are still to be read.
    VxFillImagePlanes(&target, source.planes.data[0] + 4 * source.planes.lineSize[0], VxPixelFormatBGRA, 1001, 40, 1);
    target.lineSize[0] = 2 * source.planes.lineSize[0];
    const std::vector<std::uint8_t> before = source.pixels();
    // Used for the refused call and then for the empty one, so a refusal has to leave the context
    // fit for another conversion.
    VxcConvertContext context;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(
        VxcConvertImage(&context, &source.planes, VxPixelFormatYUYV422, 1001, 40, &target, VxPixelFormatBGRA, 1, 0));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "The target image overlaps the source or itself!\n");
    EXPECT_EQ(source.pixels(), before);
    // An empty frame is nothing to do.
    EXPECT_TRUE(VxcConvertImage(
        &context, &source.planes, VxPixelFormatYUYV422, 0, 40, &source.planes, VxPixelFormatBGRA, 1, 0));
    VxcReleaseConvertContext(&context);
}

} // namespace
