// "gaussian blur" on llvmpipe against a CPU model of its two separable passes: the tier and kernel
// a radius takes, when it passes its input through, how far its output grows, and the picture.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"
#include "VxSeparableBlurKernels_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using CVxGaussianBlurTest = BlurEffectTest;

// Both passes on the CPU for the scaled radius s with the kernel made for kernelRadius.
SCpuImage GaussianBlurModel(const SCpuImage& input, float s, float kernelRadius, bool eightBit)
{
    const int n = VxSeparableBlurReach(VxSeparableBlurTier(s));
    float weights[kVxSeparableBlurMaxWeights];
    ComputeGaussianKernel(n, std::min(kernelRadius, float(n)), weights);
    return SeparableBlurModel(input, n, weights, s > float(n) ? s / float(n) : 1.0f, true, true, eightBit);
}

} // namespace

TEST(CVxGaussianBlurKernelTest, TiersAndWeightsFollowTheRadius)
{
    const struct {
        float s;
        int reach;
    } tiers[] = { { 0.5f, 3 }, { 3.75f, 3 }, { 3.76f, 6 }, { 7.5f, 6 }, { 11.25f, 9 }, { 11.3f, 15 }, { 1000, 15 } };
    for (const auto& t : tiers)
        EXPECT_EQ(VxSeparableBlurReach(VxSeparableBlurTier(t.s)), t.reach) << t.s;
    for (const int n : { 3, 6, 9, 15 }) {
        for (const float x : { 0.2f, 1.0f, 3.0f, float(n) }) {
            float weights[16];
            ComputeGaussianKernel(n, x, weights);
            float sum = weights[0];
            for (int i = 1; i <= n; ++i) {
                sum += 2 * weights[i];
                EXPECT_LE(weights[i], weights[i - 1]);
                // The standard deviation is half the radius.
                const float sigma = x / 2;
                EXPECT_NEAR(weights[i] / weights[0], std::exp(-float(i * i) / (2 * sigma * sigma)), 1e-5f);
            }
            EXPECT_NEAR(sum, 1, 1e-5f) << n << " " << x;
        }
    }
    float still[4];
    ComputeGaussianKernel(3, 0, still);
    EXPECT_EQ(still[0], 1);
    EXPECT_EQ(still[3], 0);
}

TEST_F(CVxGaussianBlurTest, ARadiusOfATenthPassesTheInputAndKeepsItsGeometry)
{
    ExpectPassThroughAndGeometry("gaussian blur",
        {
            { 0.05, { 1, 1 }, false, true, { 8, 6, 3, -2 } },
            { 8, { 1, 100 }, false, true, { 8, 6, 3, -2 } },
            // A tenth passes the input, but the output grows by it.
            { 0.1, { 1, 1 }, false, true, { 10, 8, 3, -2 } },
            { 0.2, { 1, 1 }, false, false, { 10, 8, 3, -2 } },
            { 4, { 1, 1 }, false, false, { 16, 14, 3, -2 } },
            { 4, { 1, 2 }, false, false, { 12, 10, 3, -2 } },
            { 4, { 1, 1 }, true, false, { 8, 6, 3, -2 } },
        });
}

// Every tier, whole and spread steps, inputs stored either way up, both frame kinds, and a kernel
// that stays or is made again as the radius moves.
TEST_F(CVxGaussianBlurTest, TheOutputIsTheSeparableBlurOfTheInput)
{
    const CVxComPtr<IVxVideoEffect> blur = CreateEffect("gaussian blur");
    ASSERT_NE(blur.get(), nullptr);
    const struct {
        double radius;
        SVxRational proxy;
        ETestRows rows;
        bool halfFloat;
        float kernelRadius; // what the kept kernel was made for
    } cases[] = {
        { 2, { 1, 1 }, ETestRows::Uploaded, false, 2 },
        { 3.75, { 1, 1 }, ETestRows::Rendered, false, 3.75f },
        { 3.76, { 1, 1 }, ETestRows::Uploaded, true, 3.76f },
        // Within a tenth the kernel stays; beyond it the kernel is made again.
        { 3.82, { 1, 1 }, ETestRows::Uploaded, true, 3.76f },
        { 5.5, { 1, 1 }, ETestRows::Uploaded, true, 5.5f },
        { 10, { 1, 1 }, ETestRows::Rendered, false, 10 },
        { 20, { 1, 2 }, ETestRows::Uploaded, false, 10 },
        { 40, { 1, 1 }, ETestRows::Rendered, true, 40 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " half " << c.halfFloat);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
        settings->SetFloatParam(100, c.radius);
        settings->SetForceIdenticalPosition(true);
        const SCpuImage picture = BlockPattern(36, 24);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, c.rows, c.halfFloat, 0, 0, c.proxy);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(blur.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_EQ(output->GetPixelFormat(), c.halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8);
        const float s = float(c.radius) * float(c.proxy.num) / float(c.proxy.den);
        const SCpuImage expected = GaussianBlurModel(picture, s, c.kernelRadius, !c.halfFloat);
        EXPECT_TRUE(ImagesNear(Read(output.get()), expected, c.halfFloat ? 0.004f : 2.0f / 255.0f));
    }
}
