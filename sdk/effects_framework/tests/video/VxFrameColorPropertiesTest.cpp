// The YUV colour description of frames: normalisation, copying and the conversion selector.
#include "VxFrameColorProperties.h"
#include "CTestVideoFrame.h"
#include "CVxVariant.h"

#include <gtest/gtest.h>

namespace {

CVxComPtr<IVxVideoFrame> frameOf(int pixelFormat)
{
    STestFrameShape shape;
    shape.pixelFormat = pixelFormat;
    shape.memoryLocation = VxMemoryLocationHost;
    return CTestVideoFrame::create(shape);
}

} // namespace

TEST(VxFrameColorPropertiesTest, AbsentOrUnknownValuesReadAsLimitedRangeBt709)
{
    const auto frame = frameOf(VxPixelFormatYUV420P);
    // Starting from -1 shows that both values are written even when the frame carries no
    // description.
    int matrix = -1;
    int fullRange = -1;
    VxGetYuvColorSpace(frame.get(), &matrix, &fullRange);
    EXPECT_EQ(matrix, 0);
    EXPECT_EQ(fullRange, 0);
    EXPECT_EQ(VxYuvColorCode(frame.get()), 2);

    frame->SetProperty("yuv-color-matrix", CVxVariant(7));
    VxGetYuvColorSpace(frame.get(), &matrix, &fullRange);
    EXPECT_EQ(matrix, 0);
}

TEST(VxFrameColorPropertiesTest, EachMatrixAndRangeGivesItsColourCode)
{
    struct SCase {
        int matrix;
        int fullRange;
        int code;
    };
    // The matrices 1, 0 and 2 give codes 1, 2 and 3, and full range adds 3. In the last two rows
    // matrix 5 is unknown and counts as 0, so 2 + 3 = 5, while a range of 3 is not 1 and counts as
    // limited, leaving 3.
    const SCase cases[]
        = { { 1, 0, 1 }, { 0, 0, 2 }, { 2, 0, 3 }, { 1, 1, 4 }, { 0, 1, 5 }, { 2, 1, 6 }, { 5, 1, 5 }, { 2, 3, 3 } };
    for (const SCase& test : cases) {
        const auto frame = frameOf(VxPixelFormatNV12);
        VxSetYuvColorSpace(frame.get(), test.matrix, test.fullRange);
        EXPECT_EQ(VxYuvColorCode(frame.get()), test.code) << test.matrix << "/" << test.fullRange;
    }
}

TEST(VxFrameColorPropertiesTest, TheDescriptionIsCopiedOnlyBetweenYuvFrames)
{
    const auto source = frameOf(VxPixelFormatYUV420P);
    VxSetYuvColorSpace(source.get(), 2, 1);
    const auto yuv = frameOf(VxPixelFormatNV12);
    VxCopyYuvColorSpace(source.get(), yuv.get());
    EXPECT_EQ(VxYuvColorCode(yuv.get()), 6);

    const auto rgb = frameOf(VxPixelFormatTextureRGBA8);
    VxCopyYuvColorSpace(source.get(), rgb.get());
    // The raw property is read because VxYuvColorCode would hide the difference: it answers with
    // the defaults for a frame without the property.
    EXPECT_FALSE(rgb->GetProperty("yuv-color-matrix").isValid());
}
