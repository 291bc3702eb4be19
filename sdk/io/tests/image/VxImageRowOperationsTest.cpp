/*
 * Exercises plane copying, in-place vertical flipping and line-doubling deinterlacing across many
 * pixel formats and sizes. Most tests build a second image from the same constructor arguments as
 * the one being changed; the two start out equal, so the untouched twin shows what each row held
 * before the call. Rows are then compared plane by plane through keptFieldRow or a direct index
 * formula, and the padding check catches writes that stray outside the rows. Bad input is tested
 * the other way round, by showing that the target still equals its twin.
 */
#include "VxImageRowOperations.h"

#include "CTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Odd and even values are mixed because subsampled planes round up: 5x3 has two chroma rows where
// a plain halving would give one. A height of 1 leaves nothing to swap in a flip and no odd row
// for the bottom field.
const int kSizes[][2] = { { 5, 3 }, { 4, 4 }, { 7, 1 }, { 3, 6 }, { 1, 2 }, { 9, 7 } };

bool hasPlanes(int format)
{
    return VxPlaneCountOfPixelFormat(format) > 0;
}

TEST(VxImageRowOperationsTest, CopyImageCopiesEveryPlane)
{
    // The fourth argument is the row alignment. Rows of 7 bytes stay 7 apart in the source but are
    // 16 apart in the target, so the copy has to advance each side by its own line size; copying a
    // plane as one block would shift rows into the padding.
    const CTestImage source(6, 7, 5, 1, 1);
    CTestImage target(6, 7, 5, 16, 2);
    VxCopyImage(&source.planes(), &target.planes(), 6, 7, 5);
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < source.rows(p); ++r)
            EXPECT_EQ(target.row(p, r), source.row(p, r)) << "plane " << p << " row " << r;
    }
    EXPECT_TRUE(target.paddingIntact());
}

TEST(VxImageRowOperationsTest, FlipReversesTheRowsOfEveryPlane)
{
    for (int format = 0; format <= 17; ++format) {
        // A format that reports no planes would leave no row to compare.
        if (!hasPlanes(format))
            continue;
        for (const auto& size : kSizes) {
            const CTestImage original(format, size[0], size[1], 4, 1);
            CTestImage image(format, size[0], size[1], 4, 1);
            VxFlipImageVertically(&image.planes(), format, size[0], size[1]);
            for (int p = 0; p < image.planeCount(); ++p) {
                // Rows are counted per plane, since a vertically subsampled plane turns over
                // around its own middle. With 3 rows, row 0 must hold the old row 2 and row 1 must
                // stay.
                const int rows = image.rows(p);
                for (int r = 0; r < rows; ++r) {
                    ASSERT_EQ(image.row(p, r), original.row(p, rows - 1 - r))
                        << "format " << format << " " << size[0] << "x" << size[1] << " plane " << p << " row " << r;
                }
            }
            EXPECT_TRUE(image.paddingIntact()) << format;
        }
    }
}

TEST(VxImageRowOperationsTest, FlipHandlesRowsLongerThanItsScratch)
{
    // Rounded up to 64 bytes the line is 20032, so each row is followed by 20 bytes of padding
    // that a swap done in pieces must not touch. With three rows the outer two trade places and
    // the middle one stays.
    const int width = 5003; // 20012 bytes a row
    const CTestImage original(11, width, 3, 64, 1);
    CTestImage image(11, width, 3, 64, 1);
    VxFlipImageVertically(&image.planes(), 11, width, 3);
    EXPECT_EQ(image.row(0, 0), original.row(0, 2));
    EXPECT_EQ(image.row(0, 1), original.row(0, 1));
    EXPECT_EQ(image.row(0, 2), original.row(0, 0));
    EXPECT_TRUE(image.paddingIntact());
}

TEST(VxImageRowOperationsTest, FlipLeavesUnusableInputAlone)
{
    const CTestImage original(7, 6, 4, 1, 1);
    CTestImage image(7, 6, 4, 1, 1);
    VxFlipImageVertically(nullptr, 7, 6, 4);
    VxFlipImageVertically(&image.planes(), 13, 6, 4);
    VxFlipImageVertically(&image.planes(), 7, -6, 4);
    // This copies only the record of pointers and line sizes. Its pointers still lead to the
    // pixels of image, so a flip that was not refused would show in the comparison at the end.
    SVxImagePlanes overlapping = image.planes();
    overlapping.lineSize[0] = 3; // rows of 6 bytes would overlap
    VxFlipImageVertically(&overlapping, 7, 6, 4);
    SVxImagePlanes missing = image.planes();
    missing.data[0] = nullptr;
    VxFlipImageVertically(&missing, 7, 6, 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(image.row(0, r), original.row(0, r)) << r;
}

// The source row that target row r receives, or -1 when the target row keeps its contents.
int keptFieldRow(int r, int rows, bool topField)
{
    // Clearing the lowest bit maps each pair of rows to its even one: rows 2 and 3 both take row
    // 2. That row exists whenever r does, so the top field needs no bounds check.
    if (topField)
        return r & ~1;
    // The bottom field consists of the odd rows. With 5 rows, row 2 takes row 3, but row 4 would
    // need row 5, which does not exist, so it gives -1.
    const int odd = r | 1;
    return odd < rows ? odd : -1;
}

// The before image must hold what the target held prior to the call, because rows without a source
// are expected to keep it. A failing ASSERT_EQ leaves only this helper, so the calling test
// carries on with its next check.
void expectLineDoubled(const CTestImage& target, const CTestImage& source, const CTestImage& before, bool topField,
    const std::string& what)
{
    for (int p = 0; p < source.planeCount(); ++p) {
        const int rows = source.rows(p);
        for (int r = 0; r < rows; ++r) {
            const int from = keptFieldRow(r, rows, topField);
            const auto expected = from < 0 ? before.row(p, r) : source.row(p, from);
            ASSERT_EQ(target.row(p, r), expected) << what << " plane " << p << " row " << r;
        }
    }
}

TEST(VxImageRowOperationsTest, DeinterlaceDoublesTheKeptField)
{
    // Formats 4, 5 and 17 are left out because they are refused with a message, and 13 and 14
    // because deinterlacing has no planes to work on there. Both groups have tests of their own.
    for (int format : { 0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 15, 16 }) {
        for (const auto& size : kSizes) {
            for (bool topField : { true, false }) {
                const CTestImage source(format, size[0], size[1], 1, 1);
                // Built exactly like the target, including alignment, so it still shows the rows
                // the call had to leave alone.
                const CTestImage before(format, size[0], size[1], 8, 2);
                CTestImage target(format, size[0], size[1], 8, 2);
                VxDeinterlaceImage(&source.planes(), &target.planes(), format, topField, size[0], size[1]);
                const std::string what = "format " + std::to_string(format) + " " + std::to_string(size[0]) + "x"
                    + std::to_string(size[1]) + (topField ? " top" : " bottom");
                expectLineDoubled(target, source, before, topField, what);
                EXPECT_TRUE(target.paddingIntact()) << what;
            }
        }
    }
}

TEST(VxImageRowOperationsTest, DeinterlaceOfFiveRowsKeepsTheLastEvenRow)
{
    const CTestImage source(0, 4, 5, 4, 1);
    CTestImage target(0, 4, 5, 4, 2);
    VxDeinterlaceImage(&source.planes(), &target.planes(), 0, true, 4, 5);
    const std::vector<int> lumaFrom = { 0, 0, 2, 2, 4 };
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(target.row(0, r), source.row(0, lumaFrom[r])) << "luma row " << r;
    // Five luma rows give three chroma rows, and each plane is doubled by its own row numbers. The
    // last chroma row is even, so it is its own source.
    const std::vector<int> chromaFrom = { 0, 0, 2 };
    for (int p = 1; p < 3; ++p) {
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(target.row(p, r), source.row(p, chromaFrom[r])) << "plane " << p << " row " << r;
    }
}

TEST(VxImageRowOperationsTest, DeinterlaceWorksInPlace)
{
    for (bool topField : { true, false }) {
        const CTestImage original(2, 5, 7, 4, 1);
        CTestImage image(2, 5, 7, 4, 1);
        // Source and target are the same record. This works because a kept row maps to itself: for
        // the top field, row 2 is written from row 2 and row 3 from row 2, so no row is
        // overwritten before it is read. With 7 rows the bottom field leaves row 6 as it was,
        // which is why original also serves as the before image.
        VxDeinterlaceImage(&image.planes(), &image.planes(), 2, topField, 5, 7);
        expectLineDoubled(image, original, original, topField, topField ? "top" : "bottom");
    }
}

TEST(VxImageRowOperationsTest, DeinterlaceRefusesInterleavedChromaFormats)
{
    for (int format : { 4, 5, 17 }) {
        const CTestImage source(format, 6, 4, 4, 1);
        const CTestImage before(format, 6, 4, 4, 2);
        CTestImage target(format, 6, 4, 4, 2);
        ::testing::internal::CaptureStderr();
        VxDeinterlaceImage(&source.planes(), &target.planes(), format, true, 6, 4);
        // The whole captured text is compared, so a second message or a missing line break fails
        // too. The row checks below then show that not even the luma plane was written before the
        // refusal.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Deinterlace image can not support image format " + std::to_string(format) + "\n");
        for (int p = 0; p < 2; ++p) {
            for (int r = 0; r < target.rows(p); ++r)
                EXPECT_EQ(target.row(p, r), before.row(p, r)) << format << " plane " << p << " row " << r;
        }
    }
}

TEST(VxImageRowOperationsTest, DeinterlaceSkipsWhatIsMissing)
{
    const CTestImage source(7, 6, 4, 4, 1);
    const CTestImage before(7, 6, 4, 4, 2);
    CTestImage target(7, 6, 4, 4, 2);
    ::testing::internal::CaptureStderr();
    VxDeinterlaceImage(nullptr, &target.planes(), 7, true, 6, 4);
    VxDeinterlaceImage(&source.planes(), nullptr, 7, true, 6, 4);
    // Formats 13 and 99 must be passed over silently, unlike the interleaved chroma formats, which
    // print a message. One capture spans all the calls, so output from a single one of them fails
    // the test.
    VxDeinterlaceImage(&source.planes(), &target.planes(), 13, true, 6, 4);
    VxDeinterlaceImage(&source.planes(), &target.planes(), 99, false, 6, 4);
    VxDeinterlaceImage(&source.planes(), &target.planes(), 7, true, -6, 4);
    SVxImagePlanes missing = source.planes();
    missing.data[0] = nullptr;
    VxDeinterlaceImage(&missing, &target.planes(), 7, true, 6, 4);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(target.row(0, r), before.row(0, r)) << r;
}

} // namespace
