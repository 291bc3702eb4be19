/*
 * Checks the plane functions that answer for row size, row count, plane count and buffer size, and
 * those that lay out, copy and flip planes. Error reports are read from captured standard error
 * and compared as whole strings, so a missing, repeated or unexpected line fails. The flip tested
 * here moves no pixels: it points a plane at its last row and negates the line size, and a copy
 * through such a view turns the image over. Copies are compared row by row with the source or with
 * an untouched twin of the target.
 */
#include "VxcImagePlane.h"

#include "CTestImage.h"
#include "CVxMessageLogger.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

const std::string kLineInfoError = "VxcGetLineInfoForImagePlane(): Invalid pixel format!\n";
const std::string kHeightError = "VxcGetActualHeightForImagePlane(): Invalid pixel format!\n";
const std::string kPlaneCountError = "VxcPlaneCountOfPixFmt(): Invalid pixel format!\n";

// Odd widths round up before the bytes are counted: format 17 at width 5 has 3 chroma pairs of two
// 2-byte samples, 12 bytes, which alignment 16 turns into 16. In format 16, width 1921 gives 961
// samples, 1922 bytes, and 61 blocks of 32 make 1952. An alignment of 0 gives an aligned size of 0
// but still reports the row bytes. At width INT_MAX a 4-byte pixel overflows both results, while a
// 1-byte pixel overflows only the rounding, so the row size survives.
TEST(VxcImagePlaneTest, LineInfoRoundsRowsUpToTheAlignment)
{
    struct SCase {
        int format, width, plane, alignment, rowBytes, aligned;
    } cases[] = {
        { 0, 5, 0, 4, 5, 8 },
        { 0, 5, 1, 4, 3, 4 },
        { 17, 5, 0, 16, 10, 16 },
        { 17, 5, 1, 16, 12, 16 },
        { 11, 3, 0, 64, 12, 64 },
        { 11, 16, 0, 64, 64, 64 },
        { 16, 1921, 2, 32, 1922, 1952 },
        { 7, 5, 0, 1, 5, 5 },
        { 7, 5, 0, 0, 5, 0 },
        // A packed format answers for any plane index, a planar one has nothing past its planes.
        { 1, 5, 1, 4, 12, 12 },
        { 1, 5, 3, 4, 12, 12 },
        { 11, 5, -1, 4, 20, 20 },
        { 0, 5, 3, 4, 0, 0 },
        { 4, 5, 2, 4, 0, 0 },
        { 0, 5, -1, 4, 0, 0 },
        // Degenerate widths: no row, and never a wrapped size.
        { 0, -5, 0, 4, 0, 0 },
        { 11, INT_MAX, 0, 4, 0, 0 },
        { 7, INT_MAX, 0, 64, INT_MAX, 0 },
    };
    for (const SCase& c : cases) {
        // No case expects -1, so an output that the function forgets to write cannot pass by
        // accident.
        int rowBytes = -1;
        int aligned = -1;
        ::testing::internal::CaptureStderr();
        VxcGetLineInfoForImagePlane(c.format, c.width, c.plane, &rowBytes, &aligned, c.alignment);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(rowBytes, c.rowBytes) << c.format << " width " << c.width << " plane " << c.plane;
        EXPECT_EQ(aligned, c.aligned) << c.format << " width " << c.width << " plane " << c.plane;
        // The row size output is optional. The aligned size is derived from it and must come out
        // the same when the caller passes null for it.
        int alone = -1;
        VxcGetLineInfoForImagePlane(c.format, c.width, c.plane, nullptr, &alone, c.alignment);
        EXPECT_EQ(alone, c.aligned);
    }
}

TEST(VxcImagePlaneTest, FormatsWithoutPlanesAreLoggedAndGiveZero)
{
    for (int format : { 13, 14, 18, -1, INT_MAX }) {
        int rowBytes = -1;
        int aligned = -1;
        ::testing::internal::CaptureStderr();
        VxcGetLineInfoForImagePlane(format, 64, 0, &rowBytes, &aligned, 4);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), kLineInfoError) << format;
        EXPECT_EQ(rowBytes, 0);
        EXPECT_EQ(aligned, 0);

        ::testing::internal::CaptureStderr();
        // Unlike the row sizes, which become 0, the height is handed back unchanged: 9 stays 9
        // even though plane 1 was asked for. The error is logged all the same.
        EXPECT_EQ(VxcGetActualHeightForImagePlane(format, 9, 1), 9);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), kHeightError) << format;
    }
    ::testing::internal::CaptureStderr();
    VxcGetLineInfoForImagePlane(13, 64, 0, nullptr, nullptr, 4);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no output asked, nothing to report";
}

TEST(VxcImagePlaneTest, PlaneCountLayoutAndSizeReportFormatsWithoutPlanes)
{
    // The pixel layer reports on the debugger output even when the SDK log is switched off.
    VxSetLogLevel(0);
    for (int format : { 13, 14, 18, -1, INT_MAX }) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(VxcPlaneCountOfPixFmt(format), 0);
        EXPECT_EQ(VxcImageBufferSize(format, 64, 64, 4), 0u);
        std::uint8_t buffer[16];
        SVxImagePlanes planes;
        // The record is filled in first, so that the checks below can tell a cleared record from
        // one that was never touched.
        planes.data[0] = buffer;
        planes.lineSize[0] = 16;
        VxcLayoutImagePlanes(&planes, buffer, format, 4, 4, 4);
        // The count, the buffer size and the layout each report the same plane count message once,
        // which makes three copies for the three calls above.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), kPlaneCountError + kPlaneCountError + kPlaneCountError)
            << format;
        EXPECT_EQ(planes.data[0], nullptr) << "the record is cleared";
        EXPECT_EQ(planes.lineSize[0], 0);
    }
    // The level is not tied to an object and would stay at 0 for the tests that run later. The
    // loop uses only EXPECT checks, which do not leave the test on failure, so this line is still
    // reached.
    VxSetLogLevel(3);

    ::testing::internal::CaptureStderr();
    VxcLayoutImagePlanes(nullptr, nullptr, 13, 4, 4, 4);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "")
        << "a null record is ignored before the format is looked at";
}

TEST(VxcImagePlaneTest, PlaneCountLayoutAndSizeAgreeWithTheLayoutQueries)
{
    for (int format : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17 }) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(VxcPlaneCountOfPixFmt(format), VxPlaneCountOfPixelFormat(format));
        EXPECT_EQ(VxcImageBufferSize(format, 7, 5, 64), VxImageBufferSize(format, 7, 5, 64));
        // Large enough for each format here: a 7 pixel row stays within 64 bytes, and 5 rows in up
        // to four planes need at most 1280.
        std::uint8_t buffer[8192];
        SVxImagePlanes laidOut;
        SVxImagePlanes filled;
        VxcLayoutImagePlanes(&laidOut, buffer, format, 7, 5, 64);
        VxFillImagePlanes(&filled, buffer, format, 7, 5, 64);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << format;
        // All four entries are compared, not just the planes the format has, so both functions
        // must also agree on what they leave in the unused ones.
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(laidOut.data[p], filled.data[p]) << format << " plane " << p;
            EXPECT_EQ(laidOut.lineSize[p], filled.lineSize[p]) << format << " plane " << p;
        }
    }
}

// Half heights round up, so 5 rows give 3 and a height of 1 still gives 1. A plane index that is
// not vertically subsampled gets the full height, even index 3 of format 0. Zero and negative
// heights give 0 for the chroma plane. INT_MAX must give 1 << 30, which adding 1 before halving in
// int could not reach without overflow.
TEST(VxcImagePlaneTest, ActualHeightHalvesOnlyVerticallySubsampledPlanes)
{
    struct SCase {
        int format, height, plane, rows;
    } cases[] = {
        { 0, 5, 0, 5 },
        { 0, 5, 1, 3 },
        { 0, 5, 2, 3 },
        { 0, 5, 3, 5 },
        { 4, 1, 1, 1 },
        { 5, 6, 1, 3 },
        { 6, 7, 3, 7 },
        { 2, 5, 1, 5 },
        { 16, 5, 2, 5 },
        { 15, 3, 1, 2 },
        { 17, 3, 1, 2 },
        { 1, 5, 0, 5 },
        { 12, 5, 2, 5 },
        { 0, 0, 1, 0 },
        { 0, -4, 1, 0 },
        { 0, INT_MAX, 1, 1 << 30 },
    };
    for (const SCase& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(VxcGetActualHeightForImagePlane(c.format, c.height, c.plane), c.rows)
            << c.format << " height " << c.height << " plane " << c.plane;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

// The expected image decides how many planes and rows are compared. A failed ASSERT_EQ returns
// from this helper only, and the caller goes on.
void expectSameRows(const CTestImage& actual, const CTestImage& expected, const char* what)
{
    for (int p = 0; p < expected.planeCount(); ++p) {
        for (int r = 0; r < expected.rows(p); ++r)
            ASSERT_EQ(actual.row(p, r), expected.row(p, r)) << what << " plane " << p << " row " << r;
    }
}

TEST(VxcImagePlaneTest, CopyHonoursEachSidesLineSize)
{
    const int sizes[][2] = { { 5, 3 }, { 7, 5 }, { 1, 1 }, { 16, 4 } };
    // Each pair is source alignment, then target alignment. {1, 64} makes the target lines longer
    // than the source lines and {32, 4} does the reverse at small widths, so using one side's line
    // size for both would misplace the second row.
    const int alignments[][2] = { { 1, 1 }, { 1, 64 }, { 32, 4 }, { 4, 4 } };
    for (int format = 0; format <= 17; ++format) {
        for (const auto& size : sizes) {
            for (const auto& alignment : alignments) {
                const CTestImage source(format, size[0], size[1], alignment[0], 1);
                CTestImage target(format, size[0], size[1], alignment[1], 2);
                VxcCopyImage(&source.planes(), &target.planes(), format, size[0], size[1]);
                expectSameRows(target, source, "copy");
                EXPECT_TRUE(target.paddingIntact()) << format;
            }
        }
    }
}

TEST(VxcImagePlaneTest, CopyIntoABottomUpViewTurnsTheImageOver)
{
    const CTestImage source(0, 5, 5, 1, 1);
    CTestImage target(0, 5, 5, 4, 2);
    SVxImagePlanes bottomUp = target.planes();
    for (int p = 0; p < 3; ++p) {
        // Luma rows of 5 bytes are 8 apart at alignment 4, so the start moves 4 * 8 = 32 bytes,
        // onto the last of the 5 rows. A chroma plane of 3 rows, 4 apart, moves by 8.
        bottomUp.data[p] += (target.rows(p) - 1) * bottomUp.lineSize[p];
        // The sign may change only after the pointer has moved; with the line size already
        // negative, the step above would lead to a place before the buffer.
        bottomUp.lineSize[p] = -bottomUp.lineSize[p];
    }
    VxcCopyImage(&source.planes(), &bottomUp, 0, 5, 5);
    for (int p = 0; p < 3; ++p) {
        for (int r = 0; r < source.rows(p); ++r)
            EXPECT_EQ(target.row(p, r), source.row(p, source.rows(p) - 1 - r)) << "plane " << p << " row " << r;
    }
    EXPECT_TRUE(target.paddingIntact());
}

TEST(VxcImagePlaneTest, CopySkipsWhatIsMissing)
{
    const CTestImage source(0, 6, 4, 4, 1);
    const CTestImage untouched(0, 6, 4, 4, 2);
    CTestImage target(0, 6, 4, 4, 2);
    VxcCopyImage(nullptr, &target.planes(), 0, 6, 4);
    VxcCopyImage(&source.planes(), nullptr, 0, 6, 4);
    VxcCopyImage(&source.planes(), &target.planes(), 13, 6, 4);
    VxcCopyImage(&source.planes(), &target.planes(), 0, 0, 4);
    // Two negative sizes have a positive product, so a check of the area alone would let this call
    // through.
    VxcCopyImage(&source.planes(), &target.planes(), 0, -6, -4);
    expectSameRows(target, untouched, "nothing copied");

    // A missing plane on either side skips that plane only.
    SVxImagePlanes partialSource = source.planes();
    partialSource.data[1] = nullptr;
    SVxImagePlanes partialTarget = target.planes();
    partialTarget.data[2] = nullptr;
    VxcCopyImage(&partialSource, &partialTarget, 0, 6, 4);
    // Plane 0 is present on both sides and must still be copied. Plane 1 is missing in the source
    // record and plane 2 in the target record, so both keep the target's old rows.
    EXPECT_EQ(target.row(0, 3), source.row(0, 3));
    EXPECT_EQ(target.row(1, 1), untouched.row(1, 1));
    EXPECT_EQ(target.row(2, 1), untouched.row(2, 1));
}

TEST(VxcImagePlaneTest, FlippedViewCopiesTheImageUpsideDown)
{
    const int sizes[][2] = { { 1, 1 }, { 5, 3 }, { 6, 4 }, { 3, 7 } };
    for (int format : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17 }) {
        for (const auto& size : sizes) {
            const CTestImage source(format, size[0], size[1], 4, 1);
            CTestImage target(format, size[0], size[1], 16, 2);
            SVxImagePlanes bottomUp;
            // The view goes into a record of its own and the source planes stay as they are. Only
            // the height is needed, since the start of the last row follows from the row count and
            // the line size.
            VxcFlipImageVertically(&source.planes(), format, size[1], &bottomUp);
            VxcCopyImage(&bottomUp, &target.planes(), format, size[0], size[1]);
            for (int p = 0; p < source.planeCount(); ++p) {
                for (int r = 0; r < source.rows(p); ++r) {
                    ASSERT_EQ(target.row(p, r), source.row(p, source.rows(p) - 1 - r))
                        << format << " " << size[0] << "x" << size[1] << " plane " << p << " row " << r;
                }
            }
            EXPECT_TRUE(target.paddingIntact()) << format;
        }
    }
}

TEST(VxcImagePlaneTest, FlipRewritesOnlyTheFormatsPlanes)
{
    std::uint8_t buffer[64] = {};
    SVxImagePlanes planes;
    for (int p = 0; p < 4; ++p) {
        planes.data[p] = buffer + 16 * p;
        planes.lineSize[p] = 4;
    }
    // In place: NV12 has two planes of 3 and 2 rows; the other two entries stay as they were.
    VxcFlipImageVertically(&planes, 4, 3, &planes);
    // Three luma rows of 4 bytes put the last row at 2 * 4 = 8. The chroma plane has 2 rows, so
    // its start moves by 4.
    EXPECT_EQ(planes.data[0], buffer + 8);
    EXPECT_EQ(planes.lineSize[0], -4);
    EXPECT_EQ(planes.data[1], buffer + 16 + 4);
    EXPECT_EQ(planes.lineSize[1], -4);
    EXPECT_EQ(planes.data[2], buffer + 32);
    EXPECT_EQ(planes.lineSize[2], 4);

    // Flipping twice gives the original view back.
    VxcFlipImageVertically(&planes, 4, 3, &planes);
    // The second flip starts at offset 8 with line size -4, and 8 + 2 * -4 leads back to 0 while
    // the sign turns positive again.
    EXPECT_EQ(planes.data[0], buffer);
    EXPECT_EQ(planes.lineSize[0], 4);

    // No rows: the pointer stays instead of stepping before the buffer. An unnegatable line size and
    // a missing plane give no view.
    SVxImagePlanes odd;
    odd.data[0] = buffer;
    // The negative of INT_MIN does not fit in an int, so this plane cannot be given a reversed
    // line size and comes out as null and 0.
    odd.lineSize[0] = INT_MIN;
    odd.lineSize[1] = 8;
    odd.data[2] = buffer + 32;
    odd.lineSize[2] = 8;
    SVxImagePlanes flipped;
    VxcFlipImageVertically(&odd, 0, 3, &flipped);
    EXPECT_EQ(flipped.data[0], nullptr);
    EXPECT_EQ(flipped.lineSize[0], 0);
    EXPECT_EQ(flipped.data[1], nullptr);
    // A null plane keeps its null pointer, with no offset added to it, although its line size is
    // still negated.
    EXPECT_EQ(flipped.lineSize[1], -8);
    EXPECT_EQ(flipped.data[2], buffer + 32 + 8);
    // With 0 rows the usual step of rows - 1 would be -1 lines, 8 bytes before the plane.
    VxcFlipImageVertically(&odd, 0, 0, &flipped);
    EXPECT_EQ(flipped.data[2], buffer + 32);
    EXPECT_EQ(flipped.lineSize[2], -8);

    VxcFlipImageVertically(nullptr, 0, 2, &flipped);
    VxcFlipImageVertically(&odd, 0, 2, nullptr);
    VxcFlipImageVertically(&odd, 13, 2, &flipped);
    EXPECT_EQ(flipped.data[2], buffer + 32) << "a format without planes changes nothing";
}

} // namespace
