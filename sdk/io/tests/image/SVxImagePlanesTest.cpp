/*
 * Checks the layout arithmetic for images in planes: samples and rows per plane, line sizes,
 * buffer size and plane addresses. Expected values come from two sides, a table worked out for 5 x
 * 3 and FFmpeg's own image functions over many sizes and alignments. The remaining tests cover
 * formats without planes, sizes that are negative or too large, and moving a set of planes by a
 * number of rows. The results build on each other: padded line sizes times rows give the buffer
 * size, and the fill places the planes inside a buffer of that size.
 */
#include "SVxImagePlanes.h"

#include "VxcImagePlane.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixfmt.h>
}

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Our pixel formats and their FFmpeg equivalents, by name.
struct SAvEquivalent {
    int format;
    AVPixelFormat av;
};

// Formats 13 and 14 have no entry because they have no planes that could be compared.
const SAvEquivalent kAvEquivalents[] = {
    { 0, AV_PIX_FMT_YUV420P },
    { 1, AV_PIX_FMT_YUYV422 },
    { 2, AV_PIX_FMT_YUV422P },
    { 3, AV_PIX_FMT_UYVY422 },
    { 4, AV_PIX_FMT_NV12 },
    { 5, AV_PIX_FMT_NV21 },
    { 6, AV_PIX_FMT_YUVA420P },
    { 7, AV_PIX_FMT_GRAY8 },
    { 8, AV_PIX_FMT_RGB24 },
    { 9, AV_PIX_FMT_BGR24 },
    { 10, AV_PIX_FMT_ARGB },
    { 11, AV_PIX_FMT_RGBA },
    { 12, AV_PIX_FMT_BGRA },
    { 15, AV_PIX_FMT_YUV420P10LE },
    { 16, AV_PIX_FMT_YUV422P10LE },
    { 17, AV_PIX_FMT_P010LE },
};

const int kAlignments[] = { 1, 2, 4, 8, 16, 32, 64 };

// Every format at 5 x 3: odd in both directions, so every rounding shows.
struct SLayout {
    int format;
    int planes;
    // Samples across a line, which is not the byte count. Plane 1 of format 4 has 3 samples of two
    // bytes, so 6 bytes; in format 17 a sample there takes four bytes, so 12. Formats 1 and 3
    // round the width up to a pair, 5 to 6, at two bytes each.
    int samples[4];
    int rows[4];
    // Bytes of a line before it is padded to an alignment.
    int rowBytes[4];
};

// clang-format off
const SLayout kLayouts5x3[] = {
    {0, 3, {5, 3, 3}, {3, 2, 2}, {5, 3, 3}},
    {1, 1, {6}, {3}, {12}},
    {2, 3, {5, 3, 3}, {3, 3, 3}, {5, 3, 3}},
    {3, 1, {6}, {3}, {12}},
    {4, 2, {5, 3}, {3, 2}, {5, 6}},
    {5, 2, {5, 3}, {3, 2}, {5, 6}},
    {6, 4, {5, 3, 3, 5}, {3, 2, 2, 3}, {5, 3, 3, 5}},
    {7, 1, {5}, {3}, {5}},
    {8, 1, {5}, {3}, {15}},
    {9, 1, {5}, {3}, {15}},
    {10, 1, {5}, {3}, {20}},
    {11, 1, {5}, {3}, {20}},
    {12, 1, {5}, {3}, {20}},
    {13, 0, {}, {3, 3, 3, 3}, {}},
    {14, 0, {}, {3, 3, 3, 3}, {}},
    {15, 3, {5, 3, 3}, {3, 2, 2}, {10, 6, 6}},
    {16, 3, {5, 3, 3}, {3, 3, 3}, {10, 6, 6}},
    {17, 2, {5, 3}, {3, 2}, {10, 12}},
};
// clang-format on

TEST(SVxImagePlanesTest, EveryFormatHasItsPlaneLayout)
{
    for (const SLayout& l : kLayouts5x3) {
        EXPECT_EQ(VxPlaneCountOfPixelFormat(l.format), l.planes) << "format " << l.format;
        for (int p = 0; p < l.planes; ++p) {
            EXPECT_EQ(VxPlaneWidthOfPixelFormat(l.format, 5, p), l.samples[p]) << l.format << " plane " << p;
            EXPECT_EQ(VxPlaneHeightOfPixelFormat(l.format, 3, p), l.rows[p]) << l.format << " plane " << p;
            // No row has -1 bytes, so a call that leaves the output untouched cannot match the
            // table.
            int rowBytes = -1;
            VxcGetLineInfoForImagePlane(l.format, 5, p, &rowBytes, nullptr, 1);
            EXPECT_EQ(rowBytes, l.rowBytes[p]) << l.format << " plane " << p;
        }
    }
}

TEST(SVxImagePlanesTest, PlanesPastTheFormatHaveTheFullHeightAndNoSamples)
{
    for (const SLayout& l : kLayouts5x3) {
        // For formats 13 and 14 this starts at plane 0 and covers all four.
        for (int p = l.planes; p < 4; ++p) {
            EXPECT_EQ(VxPlaneHeightOfPixelFormat(l.format, 3, p), 3) << l.format << " plane " << p;
            EXPECT_EQ(VxPlaneWidthOfPixelFormat(l.format, 5, p), 0) << l.format << " plane " << p;
        }
    }
}

TEST(SVxImagePlanesTest, BufferSizeMatchesWorkedExamples)
{
    // Y lines of 5 bytes pad to 8, and 3 rows make 24. U and V lines of 3 bytes pad to 4, and 2
    // rows make 8 each: 24 + 8 + 8 = 40.
    EXPECT_EQ(VxImageBufferSize(0, 5, 3, 4), 40u);
    // Lines of 10 and 12 bytes both pad to 16: 16 * 3 + 16 * 2 = 80.
    EXPECT_EQ(VxImageBufferSize(17, 5, 3, 16), 80u);
    EXPECT_EQ(VxImageBufferSize(13, 5, 3, 4), 0u);
    EXPECT_EQ(VxImageBufferSize(14, 1920, 1080, 4), 0u);
    SVxImagePlanes planes;
    // Line sizes do not depend on where the buffer lies, so they are filled in for a null buffer
    // too.
    VxFillImagePlanes(&planes, nullptr, 17, 5, 3, 16);
    EXPECT_EQ(planes.lineSize[0], 16);
    EXPECT_EQ(planes.lineSize[1], 16);
}

TEST(SVxImagePlanesTest, BufferSizeEqualsFfmpegForOddAndEvenSizes)
{
    for (const SAvEquivalent& e : kAvEquivalents) {
        for (int alignment : kAlignments) {
            for (int width = 1; width <= 67; ++width) {
                for (int height = 1; height <= 9; ++height) {
                    const int expected = av_image_get_buffer_size(e.av, width, height, alignment);
                    // FFmpeg reports failure as a negative number, which the cast below would turn
                    // into a huge size.
                    ASSERT_GT(expected, 0);
                    ASSERT_EQ(VxImageBufferSize(e.format, width, height, alignment), std::uint32_t(expected))
                        << "format " << e.format << " " << width << "x" << height << " alignment " << alignment;
                }
            }
        }
    }
}

TEST(SVxImagePlanesTest, BufferSizeEqualsFfmpegForVideoFrames)
{
    // The last two sizes are odd in both directions, so the rounding of halved planes is checked
    // on large images too.
    const int sizes[][2] = { { 1920, 1080 }, { 3840, 2160 }, { 4096, 2160 }, { 1279, 719 }, { 7681, 4321 } };
    for (const SAvEquivalent& e : kAvEquivalents) {
        for (const auto& size : sizes) {
            for (int alignment : { 1, 4, 32, 64 }) {
                EXPECT_EQ(VxImageBufferSize(e.format, size[0], size[1], alignment),
                    std::uint32_t(av_image_get_buffer_size(e.av, size[0], size[1], alignment)))
                    << "format " << e.format << " " << size[0] << "x" << size[1];
            }
        }
    }
}

TEST(SVxImagePlanesTest, FilledPlanesLieWhereFfmpegPutsThem)
{
    for (const SAvEquivalent& e : kAvEquivalents) {
        for (int alignment : kAlignments) {
            for (int width : { 1, 2, 3, 17, 64, 333 }) {
                for (int height : { 1, 2, 5, 8 }) {
                    std::vector<std::uint8_t> buffer(VxImageBufferSize(e.format, width, height, alignment));
                    SVxImagePlanes ours;
                    VxFillImagePlanes(&ours, buffer.data(), e.format, width, height, alignment);
                    std::uint8_t* avData[4] = {};
                    int avLineSize[4] = {};
                    ASSERT_GT(
                        av_image_fill_arrays(avData, avLineSize, buffer.data(), e.av, width, height, alignment), 0);
                    // All four entries are compared, so a plane the format lacks must match
                    // FFmpeg's null pointer and line size 0.
                    for (int p = 0; p < 4; ++p) {
                        ASSERT_EQ(ours.data[p], avData[p]) << e.format << " plane " << p << " " << width << "x"
                                                           << height << " alignment " << alignment;
                        ASSERT_EQ(ours.lineSize[p], avLineSize[p]) << e.format << " plane " << p;
                    }
                }
            }
        }
    }
}

TEST(SVxImagePlanesTest, FillClearsTheRecordFirst)
{
    std::uint8_t buffer[64];
    SVxImagePlanes planes;
    // Stale values in all four planes reveal whether the fill resets those that the format does
    // not use.
    for (int p = 0; p < 4; ++p) {
        planes.data[p] = buffer;
        planes.lineSize[p] = 99;
    }
    VxFillImagePlanes(&planes, buffer, 7, 5, 3, 4);
    EXPECT_EQ(planes.data[0], buffer);
    EXPECT_EQ(planes.lineSize[0], 8);
    for (int p = 1; p < 4; ++p) {
        EXPECT_EQ(planes.data[p], nullptr);
        EXPECT_EQ(planes.lineSize[p], 0);
    }
    // Format 13 has no planes, so the entry for plane 0 from the call before must be cleared as
    // well.
    VxFillImagePlanes(&planes, buffer, 13, 5, 3, 4);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(planes.data[p], nullptr);
        EXPECT_EQ(planes.lineSize[p], 0);
    }
    // A null record has to be tolerated. There is nothing to compare; getting past the call is the
    // check.
    VxFillImagePlanes(nullptr, buffer, 0, 5, 3, 4);
}

TEST(SVxImagePlanesTest, FormatsWithoutPlanesHaveNoLayout)
{
    // -1 and 18 lie just outside the formats 0 to 17, and the INT limits far outside.
    for (int format : { -1, 13, 14, 18, 1000, INT_MIN, INT_MAX }) {
        EXPECT_EQ(VxPlaneCountOfPixelFormat(format), 0) << format;
        EXPECT_EQ(VxPlaneHeightOfPixelFormat(format, 7, 0), 7) << format;
        EXPECT_EQ(VxPlaneWidthOfPixelFormat(format, 7, 0), 0) << format;
        EXPECT_EQ(VxImageBufferSize(format, 64, 64, 4), 0u) << format;
    }
}

TEST(SVxImagePlanesTest, DegenerateSizesGiveEmptyLayouts)
{
    // Size 0 stands for no usable layout. A single line can already be too long: format 17 at
    // width INT_MAX needs 2 * INT_MAX bytes, more than an int holds. The last case, 65536 * 65535,
    // ends 65536 bytes short of 2^32.
    struct SCase {
        int format, width, height, alignment;
        std::uint32_t size;
    } cases[] = {
        // clang-format off
        {0, 0, 0, 4, 0},
        {0, -5, 3, 4, 0},
        {0, 5, -3, 4, 0},
        {0, -5, -3, 4, 0},                  // two negatives must not multiply into a size
        {11, 16, 16, 0, 0},
        {11, 16, 16, -8, 0},
        {11, 65536, 65536, 1, 0},           // 16 GiB does not fit in 32 bits
        {11, INT_MAX, INT_MAX, 64, 0},
        {17, INT_MAX, 2, 1, 0},
        {0, INT_MAX, 1, 4, 0},              // the padded Y line overflows, though U and V would fit
        {7, 65536, 65535, 1, 4294901760u},  // the largest sizes still fit
        // clang-format on
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(VxImageBufferSize(c.format, c.width, c.height, c.alignment), c.size)
            << c.format << " " << c.width << "x" << c.height << " alignment " << c.alignment;
    }
    EXPECT_EQ(VxPlaneHeightOfPixelFormat(0, -5, 1), 0);
    EXPECT_EQ(VxPlaneWidthOfPixelFormat(0, -5, 1), 0);
    // Half of INT_MAX, rounded up, is 2^30. Adding 1 before halving would overflow an int.
    EXPECT_EQ(VxPlaneHeightOfPixelFormat(0, INT_MAX, 1), 1 << 30);
    EXPECT_EQ(VxPlaneWidthOfPixelFormat(4, INT_MAX, 1), 1 << 30);
    EXPECT_EQ(VxPlaneWidthOfPixelFormat(1, INT_MAX, 0), 0); // 2^31 samples do not fit an int
}

TEST(SVxImagePlanesTest, OffsetMovesEachPlaneByItsOwnRows)
{
    // planeRows is how far each plane moves, counted in its own rows. Planes of half height move
    // by half the row rounded down: 5 gives 2, and -3 gives -2 where an integer division would
    // give -1. Plane heights, in contrast, round up. Plane 3 of format 6 has full height and moves
    // by the full row.
    struct SCase {
        int format, row;
        int planeRows[4];
    } cases[] = {
        { 4, 5, { 5, 2, 2, 2 } },
        { 5, 5, { 5, 2, 2, 2 } },
        { 0, 5, { 5, 2, 2, 2 } },
        { 15, 4, { 4, 2, 2, 2 } },
        { 17, 7, { 7, 3, 3, 3 } },
        { 6, 5, { 5, 2, 2, 5 } },
        { 2, 5, { 5, 5, 5, 5 } },
        { 16, 5, { 5, 5, 5, 5 } },
        { 11, 3, { 3, 3, 3, 3 } },
        { 13, 3, { 3, 3, 3, 3 } },
        { 99, 3, { 3, 3, 3, 3 } },
        { 0, -3, { -3, -2, -2, -2 } },
    };
    std::vector<std::uint8_t> buffer(5000);
    SVxImagePlanes source;
    // Different line sizes expose a plane that is moved by another plane's stride: for format 0
    // and row 5, plane 1 moves 2 * 20 = 40 bytes. Starting 1000 bytes in leaves room for the
    // negative row.
    for (int p = 0; p < 4; ++p) {
        source.data[p] = buffer.data() + 1000 * (p + 1);
        source.lineSize[p] = 10 * (p + 1);
    }
    for (const SCase& c : cases) {
        SVxImagePlanes target;
        VxOffsetImagePlanes(&source, c.format, c.row, &target);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(target.data[p] - source.data[p], c.planeRows[p] * source.lineSize[p])
                << "format " << c.format << " plane " << p;
            EXPECT_EQ(target.lineSize[p], source.lineSize[p]);
        }
    }
}

TEST(SVxImagePlanesTest, OffsetLeavesNullPlanesAndRecordsAlone)
{
    std::uint8_t buffer[64];
    SVxImagePlanes source;
    source.data[0] = buffer;
    source.lineSize[0] = 8;
    SVxImagePlanes target;
    VxOffsetImagePlanes(&source, 7, 2, &target);
    EXPECT_EQ(target.data[0], buffer + 16);
    EXPECT_EQ(target.data[1], nullptr);
    // Source and target may be the same record, and moves add up: 16 bytes for two rows, then 8
    // more for one.
    VxOffsetImagePlanes(&target, 7, 1, &target);
    EXPECT_EQ(target.data[0], buffer + 24);
    // With either record null nothing is written, so the target stays at 24.
    VxOffsetImagePlanes(nullptr, 7, 1, &target);
    VxOffsetImagePlanes(&source, 7, 1, nullptr);
    EXPECT_EQ(target.data[0], buffer + 24);
}

} // namespace
