// "box blur" on llvmpipe against a CPU model of its two separable passes: the flat kernel a radius
// takes, the orientations and the way the output grows with them, and the picture.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"
#include "VxSeparableBlurKernels_p.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the blur in three steps that build on each other: first the kernel function alone, then
// the geometry the effect reports, then rendered pictures. The picture test uses the same reach,
// tier and kernel functions for its expected image, so it depends on the kernel test for their
// correctness. Rendering goes through one helper that makes a new effect and new settings for each
// call, so no state passes from one case to the next.
class CVxBoxBlurTest : public BlurEffectTest {
protected:
    // The box blur of the radius and orientation into an output of the input's geometry.
    SCpuImage Blurred(const SCpuImage& picture, double radius, std::uint32_t orientation, ETestRows rows,
        bool halfFloat)
    {
        const CVxComPtr<IVxVideoEffect> blur = CreateEffect("box blur");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
        settings->SetFloatParam(100, radius);
        settings->SetMenuParam(300, orientation);
        // Without this the output would grow by the radius along the blurred axes and no longer
        // match the model, which has the size of the input.
        settings->SetForceIdenticalPosition(true);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(blur.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    }
};

} // namespace

TEST(CVxBoxBlurKernelTest, TheTapsWithinTheRadiusShareTheWeight)
{
    // A radius of 5 has a reach of 6, but only 5 taps a side carry weight, each 1 / 11. At 0.5 the
    // centre alone remains with a weight of 1, and from 20 on the reach stays at 15.
    const struct {
        float s;
        int reach;
        int weighted; // taps on each side that carry weight
    } cases[] = { { 5, 6, 5 }, { 3.75f, 3, 3 }, { 0.5f, 3, 0 }, { 20, 15, 15 }, { 1000, 15, 15 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        const int n = VxSeparableBlurReach(VxSeparableBlurTier(c.s));
        EXPECT_EQ(n, c.reach);
        float weights[kVxSeparableBlurMaxWeights];
        // The radius is cut to the reach before the kernel is computed, as the effect's larger
        // radii are covered by wider steps rather than more taps.
        ComputeBoxKernel(n, std::min(c.s, float(n)), weights);
        const float share = 1.0f / float(2 * c.weighted + 1);
        // The array holds the centre at index 0 and one side only; the other side mirrors it,
        // hence 2 * weighted + 1 in the share.
        for (int i = 0; i <= n; ++i)
            EXPECT_FLOAT_EQ(weights[i], i <= c.weighted ? share : 0.0f) << i;
    }
}

TEST_F(CVxBoxBlurTest, TheOutputGrowsOnlyAlongTheBlurredAxes)
{
    const CVxComPtr<IVxVideoEffect> blur = CreateEffect("box blur");
    ASSERT_NE(blur.get(), nullptr);
    // A radius of 4 adds 4 pixels on both sides of a blurred axis: 8 x 6 becomes 16 x 14.
    // Orientation 0 blurs both axes, 1 the vertical and 2 the horizontal, and the centre stays
    // where it was.
    const struct {
        std::uint32_t orientation;
        bool keep;
        std::uint32_t width;
        std::uint32_t height;
    } cases[] = { { 0, false, 16, 14 }, { 1, false, 8, 14 }, { 2, false, 16, 6 }, { 0, true, 8, 6 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " keep " << c.keep);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
        settings->SetFloatParam(100, 4);
        settings->SetMenuParam(300, c.orientation);
        settings->SetForceIdenticalPosition(c.keep);
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 6, 3, -2 });
        IVxVideoFrame* inputs[] = { input.get() };
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback;
        ASSERT_EQ(blur->GetOutputGeometry(inputs, 1, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        EXPECT_EQ(position.width, c.width);
        EXPECT_EQ(position.height, c.height);
        EXPECT_EQ(position.centerX, 3);
        EXPECT_EQ(position.centerY, -2);
    }
    // Passing through and growing are separate answers: a radius of 0.1 passes the input on, yet
    // the reported size goes from 8 x 6 to 10 x 8.
    ExpectPassThroughAndGeometry("box blur",
        { { 0.1, { 1, 1 }, false, true, { 10, 8, 3, -2 } }, { 8, { 1, 100 }, false, true, { 8, 6, 3, -2 } } });
}

// Whole and spread steps, each orientation, both row orders and both frame kinds.
TEST_F(CVxBoxBlurTest, TheOutputIsTheFlatSeparableBlurOfTheInput)
{
    const struct {
        double radius;
        std::uint32_t orientation;
        ETestRows rows;
        bool halfFloat;
    } cases[] = {
        { 5, 0, ETestRows::Uploaded, false },
        { 2.5, 0, ETestRows::Rendered, true },
        { 20, 0, ETestRows::Uploaded, false },
        { 6, 1, ETestRows::Rendered, false },
        { 6, 2, ETestRows::Uploaded, true },
    };
    const SCpuImage picture = BlockPattern(36, 24);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " orientation " << c.orientation);
        const float s = float(c.radius);
        const int n = VxSeparableBlurReach(VxSeparableBlurTier(s));
        float weights[kVxSeparableBlurMaxWeights];
        ComputeBoxKernel(n, std::min(s, float(n)), weights);
        // Beyond the reach the taps move apart: a radius of 20 with a reach of 15 steps 20 / 15,
        // about 1.33 pixels. Smaller radii step by whole pixels.
        const SCpuImage expected = SeparableBlurModel(picture, n, weights, s > float(n) ? s / float(n) : 1.0f,
            c.orientation != 1, c.orientation != 2, !c.halfFloat);
        EXPECT_TRUE(ImagesNear(Blurred(picture, c.radius, c.orientation, c.rows, c.halfFloat), expected,
            c.halfFloat ? 0.004f : 2.0f / 255.0f));
    }
}

TEST_F(CVxBoxBlurTest, AVerticalBlurChangesThePictureOnlyAlongItsColumns)
{
    // Every column a single colour: a vertical blur leaves it as it is, a horizontal one does not.
    const SCpuImage stripes = SCpuImage::Generate(
        24, 16, [](int x, int) { return RgbaF { x % 4 < 2 ? 1.0f : 0.0f, 0.2f, float(x) / 32.0f, 1.0f }; });
    // Rounded beforehand, so that the comparison shows what the blur changes and not the loss from
    // storing the picture in 8 bits.
    const SCpuImage quantised = InEightBitSteps(stripes);
    EXPECT_TRUE(ImagesNear(Blurred(quantised, 3, 1, ETestRows::Uploaded, false), quantised, 1.0f / 255.0f));
    // A radius of 3 averages seven columns, of which three or four are red, so away from the edges
    // red lands near 0.43 or 0.57 instead of 0 or 1, well past the tolerance.
    EXPECT_FALSE(ImagesNear(Blurred(quantised, 3, 2, ETestRows::Uploaded, false), quantised, 0.1f));
}
