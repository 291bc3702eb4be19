/*
 * Checks the conversion of packed 4:2:2 (YUYV and UYVY) to NV12. Random frames with even sides are
 * converted both by VxcConvertPacked422 and by libswscale, and the planes are compared byte by
 * byte. Odd sides and the choice between averaged and first-row chroma are checked against values
 * worked out by hand. The last test covers input that must be refused, and the empty image, which
 * must not be.
 */
#include "VxcConvertPacked422.h"

#include "VxPixelFormat.h"
#include "VxcTestImage.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// libswscale's NV12 of the packed frame: its area filter over a halving of the chroma rows is the
// two rows' mean.
void swscalePacked422ToNv12(const CTestImage& source, CTestImage* target)
{
    const AVPixelFormat format = source.format() == VxPixelFormatYUYV422 ? AV_PIX_FMT_YUYV422 : AV_PIX_FMT_UYVY422;
    SwsContext* scaler = sws_getContext(source.width(), source.height(), format, target->width(), target->height(),
        AV_PIX_FMT_NV12, SWS_AREA, nullptr, nullptr, nullptr);
    // ASSERT_NE returns from the function it stands in, which is why this helper returns void and
    // hands its result back through target.
    ASSERT_NE(scaler, nullptr);
    // libswscale takes arrays of four planes; the entries not named here are null, or zero for the
    // line sizes.
    const std::uint8_t* sourceData[4] = { source.planes.data[0] };
    const int sourceLines[4] = { source.planes.lineSize[0] };
    std::uint8_t* targetData[4] = { target->planes.data[0], target->planes.data[1] };
    const int targetLines[4] = { target->planes.lineSize[0], target->planes.lineSize[1] };
    // sws_scale returns the number of rows written. This is an EXPECT so that a wrong count still
    // reaches the sws_freeContext below.
    EXPECT_EQ(sws_scale(scaler, sourceData, sourceLines, 0, source.height(), targetData, targetLines),
        target->height());
    sws_freeContext(scaler);
}

// Rows and lengths come from a alone, so both images must have the same format and size. The bytes
// are promoted to int before the subtraction, so a negative difference keeps its size.
int largestDifference(const CTestImage& a, const CTestImage& b, int plane)
{
    int largest = 0;
    for (int r = 0; r < a.rows(plane); ++r)
        for (int i = 0; i < a.rowBytes(plane); ++i)
            largest = std::max(largest, std::abs(a.row(plane, r)[i] - b.row(plane, r)[i]));
    return largest;
}

} // namespace

TEST(VxcConvertPacked422Test, AveragedChromaMatchesLibswscale)
{
    for (const int format : { VxPixelFormatYUYV422, VxPixelFormatUYVY422 }) {
        // All heights are even, so each chroma row has a partner to be averaged with.
        for (const auto& size : { std::pair<int, int> { 64, 48 }, { 38, 22 }, { 16, 10 } }) {
            SCOPED_TRACE(testing::Message() << format << " " << size.first << "x" << size.second);
            CTestImage source(format, size.first, size.second);
            source.fillRandom(7 + size.first);
            CTestImage ours(VxPixelFormatNV12, size.first, size.second);
            CTestImage theirs(VxPixelFormatNV12, size.first, size.second);
            // The final 0 asks for the mean of two chroma rows; the hand-worked test passes 1 to
            // get the first row of each pair instead.
            ASSERT_TRUE(VxcConvertPacked422(&source.planes, format, size.first, size.second, &ours.planes, 0));
            swscalePacked422ToNv12(source, &theirs);
            // Luma is only moved, so it must match exactly. A chroma mean can end in a half, as
            // with 10 and 11, and the two sides may round it differently, hence the tolerance of 1
            // below.
            EXPECT_EQ(largestDifference(ours, theirs, 0), 0);
            EXPECT_LE(largestDifference(ours, theirs, 1), 1);
            EXPECT_TRUE(ours.guardsIntact());
        }
    }
}

TEST(VxcConvertPacked422Test, VariantsAndOddSidesByHand)
{
    // Three pixels by three rows of UYVY: the odd pixel has its own pair, the last row no partner.
    CTestImage source(VxPixelFormatUYVY422, 3, 3);
    // The bytes run U Y V Y. Row 0 thus holds U 10 and 30, V 20 and 40, and luma 1, 2, 3; the 4
    // belongs to a fourth pixel the image doesn't have.
    const std::uint8_t rows[3][8] = { { 10, 1, 20, 2, 30, 3, 40, 4 }, { 11, 5, 21, 6, 31, 7, 41, 8 },
        { 50, 9, 60, 10, 70, 11, 80, 12 } };
    for (int r = 0; r < 3; ++r)
        std::copy(rows[r], rows[r] + source.rowBytes(0), source.row(0, r));
    CTestImage target(VxPixelFormatNV12, 3, 3);
    ASSERT_TRUE(VxcConvertPacked422(&source.planes, VxPixelFormatUYVY422, 3, 3, &target.planes, 0));
    EXPECT_EQ(std::vector<std::uint8_t>(target.row(0, 2), target.row(0, 2) + 3), (std::vector<std::uint8_t> { 9, 10, 11 }));
    // Chroma rows 0 and 1 average with halves rounded up: (10 + 11 + 1) >> 1 = 11. The output
    // order is U V U V.
    EXPECT_EQ(std::vector<std::uint8_t>(target.row(1, 0), target.row(1, 0) + 4),
        (std::vector<std::uint8_t> { 11, 21, 31, 41 }));
    // Row 2 has no partner, so its chroma comes through unchanged.
    EXPECT_EQ(std::vector<std::uint8_t>(target.row(1, 1), target.row(1, 1) + 4),
        (std::vector<std::uint8_t> { 50, 60, 70, 80 }));
    ASSERT_TRUE(VxcConvertPacked422(&source.planes, VxPixelFormatUYVY422, 3, 3, &target.planes, 1));
    // With 1 as the last argument row 1 plays no part, so 10 stays 10.
    EXPECT_EQ(std::vector<std::uint8_t>(target.row(1, 0), target.row(1, 0) + 4),
        (std::vector<std::uint8_t> { 10, 20, 30, 40 }));
    EXPECT_TRUE(target.guardsIntact());
}

TEST(VxcConvertPacked422Test, OtherFormatsAndBadImagesAreRefused)
{
    CTestImage source(VxPixelFormatYUYV422, 4, 4);
    CTestImage target(VxPixelFormatNV12, 4, 4);
    EXPECT_FALSE(VxcConvertPacked422(&source.planes, VxPixelFormatNV12, 4, 4, &target.planes, 0));
    EXPECT_FALSE(VxcConvertPacked422(&source.planes, VxPixelFormatYUYV422, -4, 4, &target.planes, 0));
    // Only a copy of the record loses its chroma pointer; target itself is needed intact further
    // down.
    SVxImagePlanes missing = target.planes;
    missing.data[1] = nullptr;
    EXPECT_FALSE(VxcConvertPacked422(&source.planes, VxPixelFormatYUYV422, 4, 4, &missing, 0));
    EXPECT_FALSE(VxcConvertPacked422(&source.planes, VxPixelFormatYUYV422, 4, 4, &source.planes, 0));
    // A zero-sized image counts as converted, unlike the negative width above.
    EXPECT_TRUE(VxcConvertPacked422(&source.planes, VxPixelFormatYUYV422, 0, 0, &target.planes, 0));
}
