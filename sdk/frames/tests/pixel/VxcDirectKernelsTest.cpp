/*
 * Checks kernels that convert, repack, offset or mask pixels in one pass, by comparing single
 * samples with values worked out by hand. Most sources are filled by a formula of plane, row and
 * index, so a wrong result shows which sample was read instead. Odd sizes bring in the half-used
 * last pixel pair and the chroma row without a partner. Kernels that may work in place are run
 * that way, and other overlaps must be refused.
 */
#include "VxcDirectKernels.h"
#include "VxPixelFormat.h"
#include "VxcTestImage.h"
#include "VxcWords_p.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Every 16-bit sample of a plane set to value(plane, row, index).
template <typename Value> void fillWords(CTestImage& image, Value value)
{
    // Halving the row's bytes gives its samples. Values are cut to 16 bits when stored.
    for (int p = 0; p < image.planeCount(); ++p) {
        for (int r = 0; r < image.rows(p); ++r) {
            for (int i = 0; i < image.rowBytes(p) / 2; ++i)
                VxcPutWord(image.row(p, r), i, std::uint16_t(value(p, r, i)));
        }
    }
}

TEST(VxcDirectKernelsTest, TenBitToEightBit)
{
    CTestImage source(VxPixelFormatYUV420P10LE, 3, 3);
    fillWords(source, [](int p, int r, int i) { return 100 * p + 10 * r + i + 512; });
    VxcPutWord(source.row(0, 2), 2, 0xFFFF);
    CTestImage target(VxPixelFormatYUV420P, 3, 3);
    ASSERT_TRUE(VxcConvertYuv420p10ToYuv420p(&source.planes, &target.planes, 3, 3));
    // Plane 0, row 1, index 2 holds 512 + 12 = 524, which becomes 131.
    EXPECT_EQ(target.row(0, 1)[2], (512 + 12) >> 2);
    // 723 / 4 is 180.75 and the result is 180: the two low bits are dropped, not rounded.
    EXPECT_EQ(target.row(2, 1)[1], (512 + 211) >> 2);
    EXPECT_EQ(target.row(0, 2)[2], 255) << "bits above the tenth saturate";
    EXPECT_TRUE(target.guardsIntact());

    // 4:2:2 chroma rows 0 and 1 are averaged; the last of an odd height is taken alone.
    CTestImage source422(VxPixelFormatYUV422P10LE, 4, 3);
    fillWords(source422, [](int p, int r, int) { return p == 0 ? 1000 : 100 + 100 * r; });
    CTestImage target420(VxPixelFormatYUV420P, 4, 3);
    ASSERT_TRUE(VxcConvertYuv422p10ToYuv420p(&source422.planes, &target420.planes, 4, 3));
    EXPECT_EQ(target420.rows(1), 2);
    EXPECT_EQ(target420.row(0, 2)[3], 250);
    // One shift by 3 does both the halving of the sum and the reduction from ten to eight bits:
    // 300 >> 3 = 37.
    EXPECT_EQ(target420.row(1, 0)[1], (100 + 200) >> 3);
    EXPECT_EQ(target420.row(2, 1)[0], 300 >> 2);
    EXPECT_TRUE(target420.guardsIntact());
}

TEST(VxcDirectKernelsTest, TenBitRepacking)
{
    CTestImage source(VxPixelFormatYUV420P10LE, 5, 3);
    fillWords(source, [](int p, int r, int i) { return 0x3FF - 50 * p - 7 * r - i; });
    CTestImage p010(VxPixelFormatP010LE, 5, 3);
    ASSERT_TRUE(VxcConvertYuv420p10ToP010(&source.planes, &p010.planes, 5, 3));
    // P010 keeps its ten bits at the top of each 16-bit word, hence the shift by 6: 1023 - 14 - 4
    // = 1005 is stored as 64320.
    EXPECT_EQ(VxcWordAt(p010.row(0, 2), 4), (0x3FF - 14 - 4) << 6);
    EXPECT_EQ(VxcWordAt(p010.row(1, 1), 4), (0x3FF - 50 - 7 - 2) << 6) << "U first";
    // Words 4 and 5 of the interleaved row are U and V of the third chroma sample, so both expect
    // index 2 of their source plane.
    EXPECT_EQ(VxcWordAt(p010.row(1, 1), 5), (0x3FF - 100 - 7 - 2) << 6);
    EXPECT_TRUE(p010.guardsIntact());

    // Unpacking with an offset, in place: the copier's 1024 turns 0xFFC0 into 2047.
    VxcPutWord(p010.row(0, 0), 0, 0xFFC0);
    VxcPutWord(p010.row(0, 0), 1, 0x0040);
    // Each word is shifted down by 6 before the offset is added, so 0x0040 becomes 1 + 1024 =
    // 1025.
    ASSERT_TRUE(VxcUnpackP010WithOffset(&p010.planes, &p010.planes, 5, 3, 1024));
    EXPECT_EQ(VxcWordAt(p010.row(0, 0), 0), 2047);
    EXPECT_EQ(VxcWordAt(p010.row(0, 0), 1), 1025);
    // Unpacking leaves the chroma interleaved: word 5 is still the V sample, 914, now with 1024
    // added.
    EXPECT_EQ(VxcWordAt(p010.row(1, 1), 5), 0x3FF - 109 + 1024);

    // Offsets wrap at 16 bits.
    CTestImage offset(VxPixelFormatYUV420P10LE, 5, 3);
    ASSERT_TRUE(VxcOffsetYuv420p10(&source.planes, &offset.planes, 5, 3, 65000));
    // 914 + 65000 = 65914, which wraps to 378.
    EXPECT_EQ(VxcWordAt(offset.row(2, 1), 2), (0x3FF - 100 - 7 - 2 + 65000) & 0xFFFF);
    EXPECT_TRUE(offset.guardsIntact());
}

// Two rows of packed 16-bit 4:2:2 for a 3-pixel-wide image: words Y0 U Y1 V, the last pair half
// used.
std::vector<std::uint8_t> packedRows(int height)
{
    // Three pixels need two pairs of four words, so a row is 8 words or 16 bytes. Word w of row r
    // is 2000 + 100 * r + w, which makes an expected 2205 read as row 2, word 5.
    std::vector<std::uint8_t> bytes(std::size_t(16 * height), 0);
    for (int r = 0; r < height; ++r) {
        for (int w = 0; w < 8; ++w)
            VxcPutWord(bytes.data() + 16 * r, w, std::uint16_t(2000 + 100 * r + w));
    }
    return bytes;
}

TEST(VxcDirectKernelsTest, Packed16Yuv422Families)
{
    std::vector<std::uint8_t> packed = packedRows(3);
    SVxImagePlanes source;
    source.data[0] = packed.data();
    source.lineSize[0] = 16;
    for (bool subtract : { false, true }) {
        // The smallest word is 2000, so subtracting 1024 never goes below zero.
        const int minus = subtract ? 1024 : 0;
        CTestImage planar422(VxPixelFormatYUV422P10LE, 3, 3);
        ASSERT_TRUE(VxcPacked16Yuv422ToYuv422p10(&source, &planar422.planes, 3, 3, subtract));
        // Luma sits in the even words, so pixel 2 is word 4. U is in words 1 and 5, V in words 3
        // and 7.
        EXPECT_EQ(VxcWordAt(planar422.row(0, 2), 2), 2204 - minus);
        EXPECT_EQ(VxcWordAt(planar422.row(1, 2), 1), 2205 - minus);
        EXPECT_EQ(VxcWordAt(planar422.row(2, 1), 0), 2103 - minus);
        EXPECT_TRUE(planar422.guardsIntact());

        CTestImage planar420(VxPixelFormatYUV420P10LE, 3, 3);
        ASSERT_TRUE(VxcPacked16Yuv422ToYuv420p10(&source, &planar420.planes, 3, 3, subtract));
        EXPECT_EQ(VxcWordAt(planar420.row(0, 1), 1), 2102 - minus);
        // Going to 4:2:0 takes chroma from source rows 0 and 2 without averaging; row 1 would have
        // given 2105.
        EXPECT_EQ(VxcWordAt(planar420.row(1, 0), 1), 2005 - minus) << "chroma of the first row of the pair";
        EXPECT_EQ(VxcWordAt(planar420.row(2, 1), 0), 2203 - minus) << "the last row of an odd height";
        EXPECT_TRUE(planar420.guardsIntact());

        CTestImage p010(VxPixelFormatP010LE, 3, 3);
        ASSERT_TRUE(VxcPacked16Yuv422ToP010(&source, &p010.planes, 3, 3, subtract));
        // Only the low ten bits survive the shift into 16 bits. Since 1024 << 6 is 65536, both
        // runs expect the same word here: 2104 and 1080 each give 3584.
        EXPECT_EQ(VxcWordAt(p010.row(0, 1), 2), std::uint16_t((2104 - minus) << 6));
        EXPECT_EQ(VxcWordAt(p010.row(1, 0), 2), std::uint16_t((2005 - minus) << 6));
        EXPECT_EQ(VxcWordAt(p010.row(1, 0), 3), std::uint16_t((2007 - minus) << 6));
        EXPECT_TRUE(p010.guardsIntact());
    }
}

TEST(VxcDirectKernelsTest, YuyvToPlanar422)
{
    CTestImage yuyv(VxPixelFormatYUYV422, 5, 2);
    yuyv.fillRandom(4);
    CTestImage planar(VxPixelFormatYUV422P, 5, 2);
    ASSERT_TRUE(VxcConvertYuyv422ToYuv422p(&yuyv.planes, &planar.planes, 5, 2));
    for (int r = 0; r < 2; ++r) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(planar.row(0, r)[x], yuyv.row(0, r)[2 * x]);
        // Five pixels have three chroma samples, the last from a pair whose second luma byte, byte
        // 10, is not used. Chroma keeps its full height, so both rows are checked.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(planar.row(1, r)[i], yuyv.row(0, r)[4 * i + 1]);
            EXPECT_EQ(planar.row(2, r)[i], yuyv.row(0, r)[4 * i + 3]);
        }
    }
    EXPECT_TRUE(planar.guardsIntact());
}

TEST(VxcDirectKernelsTest, AlphaMask)
{
    CTestImage pixels(VxPixelFormatRGBA, 3, 2);
    pixels.fill(255);
    CTestImage mask(VxPixelFormatGRAY8, 3, 2);
    const std::uint8_t masks[2][3] = { { 255, 0, 128 }, { 1, 64, 200 } };
    for (int r = 0; r < 2; ++r)
        std::memcpy(mask.row(0, r), masks[r], 3);
    // The kernel takes the mask as a second plane with its own line size, so the pixels' record is
    // copied and extended.
    SVxImagePlanes source = pixels.planes;
    source.data[1] = mask.planes.data[0];
    source.lineSize[1] = mask.planes.lineSize[0];
    // In place, as the alpha video is applied.
    ASSERT_TRUE(VxcMultiplyByAlphaMask(&source, &pixels.planes, 3, 2));
    // With all channels at 255, the result is the mask value itself, alpha included. For 200:
    // 51000 + 199 + 128 = 51327, and >> 8 gives 200.
    const int expected[2][3] = { { 255, 0, 128 }, { 1, 64, 200 } };
    for (int r = 0; r < 2; ++r) {
        for (int x = 0; x < 3; ++x) {
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(pixels.row(0, r)[4 * x + c], expected[r][x]) << x << "," << r;
        }
    }
    // The first run overwrote the pixels, so they are set again; source still points at the same
    // memory. Byte 8 below belongs to the third pixel, whose mask is 128.
    pixels.fill(100);
    ASSERT_TRUE(VxcMultiplyByAlphaMask(&source, &pixels.planes, 3, 2));
    EXPECT_EQ(pixels.row(0, 0)[8], 50) << "100 x 128: (12800 + 50 + 128) >> 8";
}

TEST(VxcDirectKernelsTest, SwapRedBlueInPlace)
{
    CTestImage pixels(VxPixelFormatRGBA, 3, 2);
    pixels.fillRandom(9);
    CTestImage before(VxPixelFormatRGBA, 3, 2);
    // The swap destroys its input, so the 12 pixel bytes of each row are saved first.
    for (int r = 0; r < 2; ++r)
        std::memcpy(before.row(0, r), pixels.row(0, r), 12);
    ASSERT_TRUE(VxcSwapRedBlue(&pixels.planes, 3, 2));
    // Gives the old position of each byte within its pixel. Byte 4 comes from 4 + 2 = 6, while
    // green and alpha stay where they are.
    const int order[4] = { 2, 1, 0, 3 };
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(pixels.row(0, r)[i], before.row(0, r)[i / 4 * 4 + order[i % 4]]) << i << "," << r;
    }
    EXPECT_TRUE(pixels.guardsIntact());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(VxcSwapRedBlue(nullptr, 3, 2));
    EXPECT_FALSE(VxcSwapRedBlue(&pixels.planes, -1, 2));
    ::testing::internal::GetCapturedStderr();
}

TEST(VxcDirectKernelsTest, RefusesOverlapsOtherThanExactlyInPlace)
{
    CTestImage image(VxPixelFormatP010LE, 8, 4);
    SVxImagePlanes shifted = image.planes;
    // The target now starts one 16-bit word into the source's luma, so writing word i would
    // overwrite source word i + 1.
    shifted.data[0] += 2;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(VxcUnpackP010WithOffset(&image.planes, &shifted, 8, 4, 0));
    EXPECT_FALSE(VxcConvertYuv420p10ToP010(&image.planes, &image.planes, 8, 4)) << "only offsets work in place";
    CTestImage planar(VxPixelFormatYUV420P, 8, 4);
    EXPECT_FALSE(VxcConvertYuv420p10ToYuv420p(&image.planes, &planar.planes, -2, 4));
    EXPECT_FALSE(VxcConvertYuv420p10ToYuv420p(nullptr, &planar.planes, 8, 4));
    // The log holds the messages of several refused calls, so the checks search it for a text and
    // don't compare the whole.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The target image overlaps the source or itself!"), std::string::npos);
    EXPECT_NE(log.find("Invalid image size -2x4!"), std::string::npos);
    EXPECT_TRUE(planar.guardsIntact());
}

} // namespace
