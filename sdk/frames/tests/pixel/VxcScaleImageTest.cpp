/*
 * Checks image scaling that may also change the pixel format. The planner's steps are first
 * compared as text; real runs are then compared with the same conversions and scalings called one
 * by one. Images between two steps live in the context, so the tests also watch when its buffers
 * are filled, reused and released. The remaining tests cover the direct scaler, which works plane
 * by plane within one format, and the messages for pairs that cannot be handled.
 */
#include "VxcScaleImage.h"
#include "VxPixelFormat.h"
#include "VxcScalePlane.h"
#include "VxcTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the first count entries of the plan are read. A refused plan and a plan without steps both
// come back as an empty vector, and so as an empty text in the table below.
std::vector<SVxcScalingStep> stepsOf(int source, int target, bool shrinking)
{
    SVxcScalingPlan plan;
    if (!VxcPlanScaling(source, target, shrinking, &plan))
        return {};
    return std::vector<SVxcScalingStep>(plan.steps, plan.steps + plan.count);
}

// Each step ends in a space, so a conversion to format 11 followed by a scaling reads "to 11 scale
// " with the space at the end. The format number is printed for conversions only.
std::string describe(const std::vector<SVxcScalingStep>& steps)
{
    std::string text;
    for (const SVxcScalingStep& step : steps)
        text += step.scale ? "scale " : "to " + std::to_string(step.format) + " ";
    return text;
}

TEST(VxcScaleImageTest, PlansScaleInADirectFormatWhileTheImageIsSmaller)
{
    // The order keeps the conversion on the smaller image: NV12 to RGBA converts before enlarging
    // but after shrinking. RGB24 is not scaled directly, so enlarging NV12 to RGB24 has to scale
    // first. With YUYV422 to RGB24 neither end can be scaled, so the plan goes through format 0
    // and takes three steps.
    struct SCase {
        int source, target;
        bool shrinking;
        const char* steps;
    } cases[] = {
        // YUYV422 is not scaled directly, RGBA is: convert, then shrink.
        { VxPixelFormatYUYV422, VxPixelFormatRGBA, true, "to 11 scale " },
        // Enlarging converts first whenever the target is scaled directly.
        { VxPixelFormatNV12, VxPixelFormatRGBA, false, "to 11 scale " },
        { VxPixelFormatNV12, VxPixelFormatRGBA, true, "scale to 11 " },
        { VxPixelFormatNV12, VxPixelFormatRGB24, false, "scale to 8 " },
        { VxPixelFormatYUYV422, VxPixelFormatRGB24, true, "to 0 scale to 8 " },
        { VxPixelFormatUYVY422, VxPixelFormatUYVY422, true, "" },
        { VxPixelFormatRGBA, VxPixelFormatRGBA, true, "scale " },
        { VxPixelFormatRGB24, VxPixelFormatRGBA, true, "" },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(describe(stepsOf(c.source, c.target, c.shrinking)), c.steps) << c.source << " -> " << c.target;
}

TEST(VxcScaleImageTest, ARunEqualsItsStepsByHand)
{
    CTestImage source(VxPixelFormatYUYV422, 64, 36);
    source.fillRandom(21);
    CTestImage target(VxPixelFormatRGBA, 16, 9);
    VxcScaleContext context;
    ASSERT_TRUE(VxcScaleImage(
        &context, &source.planes, VxPixelFormatYUYV422, 64, 36, &target.planes, VxPixelFormatRGBA, 16, 9, 0, 1));
    EXPECT_TRUE(target.guardsIntact());
    // The plan is convert, then scale. The converted 64 x 36 image needs a buffer in the context,
    // while the last step writes straight into the target; two steps therefore fill one buffer.
    EXPECT_NE(context.steps[0].data(), nullptr);
    EXPECT_EQ(context.steps[1].data(), nullptr) << "one step image";

    // The same two steps by hand: convert at full size, then scale in RGBA. The last two arguments
    // of the conversion repeat those of the run above, as the results are compared byte for byte.
    CTestImage rgba(VxPixelFormatRGBA, 64, 36);
    VxcConvertContext conversion;
    ASSERT_TRUE(VxcConvertImage(
        &conversion, &source.planes, VxPixelFormatYUYV422, 64, 36, &rgba.planes, VxPixelFormatRGBA, 0, 1));
    CTestImage expected(VxPixelFormatRGBA, 16, 9);
    ASSERT_TRUE(VxcScaleImageDirect(&rgba.planes, VxPixelFormatRGBA, 64, 36, &expected.planes, 16, 9));
    EXPECT_EQ(target.pixels(), expected.pixels());

    // The same size again allocates nothing.
    const std::uint8_t* step = context.steps[0].data();
    ASSERT_TRUE(VxcScaleImage(
        &context, &source.planes, VxPixelFormatYUYV422, 64, 36, &target.planes, VxPixelFormatRGBA, 16, 9, 0, 1));
    // An unchanged address shows that the buffer of the first run was used again.
    EXPECT_EQ(context.steps[0].data(), step);
    VxcReleaseScaleContext(&context);
    EXPECT_EQ(context.steps[0].data(), nullptr);
    // Clearing a vector would keep its capacity; zero shows that the memory itself was given back.
    EXPECT_EQ(context.steps[0].capacity(), 0u);
    // A context that is already released can be released again.
    VxcReleaseScaleContext(&context);
    VxcReleaseConvertContext(&conversion);
}

TEST(VxcScaleImageTest, EqualSizesConvertAndEqualDirectFormatsNeedNoSteps)
{
    CTestImage source(VxPixelFormatNV12, 30, 20);
    source.fillRandom(2);
    VxcScaleContext context;
    CTestImage converted(VxPixelFormatRGBA, 30, 20);
    // With equal sizes the run must equal one direct conversion with the same trailing arguments.
    // It writes straight to the target, which is why the context is still without a buffer at the
    // end of the test.
    ASSERT_TRUE(VxcScaleImage(
        &context, &source.planes, VxPixelFormatNV12, 30, 20, &converted.planes, VxPixelFormatRGBA, 30, 20, 1, 0));
    CTestImage expected(VxPixelFormatRGBA, 30, 20);
    ASSERT_TRUE(
        VxcConvertImageDirect(&source.planes, VxPixelFormatNV12, 30, 20, &expected.planes, VxPixelFormatRGBA, 1, 0));
    EXPECT_EQ(converted.pixels(), expected.pixels());

    // Going from 30 x 20 to 45 x 7 enlarges the width and shrinks the height in one call. One
    // direct scaling needs no buffer between steps, so a null context is accepted here.
    for (int format : { VxPixelFormatNV12, VxPixelFormatYUVA420P, VxPixelFormatYUV422P10LE, VxPixelFormatP010LE }) {
        CTestImage from(format, 30, 20);
        from.fillRandom(format);
        CTestImage to(format, 45, 7);
        EXPECT_TRUE(VxcScaleImage(nullptr, &from.planes, format, 30, 20, &to.planes, format, 45, 7, 0, 0)) << format;
        EXPECT_TRUE(to.guardsIntact()) << format;
    }
    EXPECT_EQ(context.steps[0].data(), nullptr);
}

TEST(VxcScaleImageTest, DirectScalingScalesEachPlaneAtItsOwnSize)
{
    // A YUV422P10LE frame scaled plane by plane, its chroma half wide and full high.
    CTestImage source(VxPixelFormatYUV422P10LE, 9, 5);
    source.fillRandom(8);
    CTestImage target(VxPixelFormatYUV422P10LE, 4, 3);
    ASSERT_TRUE(VxcScaleImageDirect(&source.planes, VxPixelFormatYUV422P10LE, 9, 5, &target.planes, 4, 3));
    // A GRAY8 image serves as plain storage: a chroma row of the 4 pixel wide target has two
    // 16-bit samples, which fill 4 bytes. The source chroma is 5 samples wide, as half of 9 is
    // rounded up.
    CTestImage chroma(VxPixelFormatGRAY8, 4, 3);
    ASSERT_TRUE(VxcScalePlane(source.planes.data[2], source.planes.lineSize[2], 5, 5, chroma.planes.data[0],
        chroma.planes.lineSize[0], 2, 3, VxcScaleUnitWord));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(std::vector<std::uint8_t>(target.row(2, r), target.row(2, r) + 4),
            std::vector<std::uint8_t>(chroma.row(0, r), chroma.row(0, r) + 4));
    EXPECT_TRUE(target.guardsIntact());
}

TEST(VxcScaleImageTest, UnsupportedPairsAndFormatsAreReported)
{
    CTestImage yuyv(VxPixelFormatYUYV422, 8, 8);
    CTestImage small(VxPixelFormatYUYV422, 4, 4);
    VxcScaleContext context;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(VxcScaleImage(
        &context, &yuyv.planes, VxPixelFormatYUYV422, 8, 8, &small.planes, VxPixelFormatYUYV422, 4, 4, 0, 0));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Scaling image from pixel format 1 to 1 is not supported!\n");
    ::testing::internal::CaptureStderr();
    // Only the format may be reported, although the lines would not fit either: a YUYV422 line
    // here has 16 bytes and 7 of padding, one short of the 24 that 8 RGB24 pixels take.
    EXPECT_FALSE(VxcScaleImageDirect(&yuyv.planes, VxPixelFormatRGB24, 8, 8, &small.planes, 4, 4));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Direct scaling for pixel format 8 is not supported!\n");
    EXPECT_TRUE(small.guardsIntact());
    // Steps need a context.
    CTestImage rgba(VxPixelFormatRGBA, 4, 4);
    EXPECT_FALSE(
        VxcScaleImage(nullptr, &yuyv.planes, VxPixelFormatYUYV422, 8, 8, &rgba.planes, VxPixelFormatRGBA, 4, 4, 0, 0));
    VxcReleaseScaleContext(&context);
}

} // namespace
