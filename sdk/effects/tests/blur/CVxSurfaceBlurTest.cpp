// "surface blur" on llvmpipe against a CPU model of its two passes: the tap count a radius takes,
// when the taps fall on whole pixels, the per-channel weights and a threshold of 0.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxColourThreshold_p.h"
#include "VxSurfaceBlurTaps_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both passes on the CPU: N taps R / h texels apart, each channel weighed by
// max(1 - |difference to the centre| * factor, 0), the centre's alpha kept.
SCpuImage SurfaceBlurModel(const SCpuImage& input, float radius, double threshold, bool eightBit)
{
    // An odd tap count leaves h taps on either side of the centre, the outermost exactly radius
    // texels away. Radius 2 takes 7 taps, so h is 3 and the spacing 2/3 of a texel; radius 3 also
    // takes 7, one texel apart.
    const int taps = VxSurfaceBlurTapCount(VxSurfaceBlurTapParam(radius));
    const int h = taps / 2;
    const float spacing = radius / float(h);
    const bool nearest = VxSurfaceBlurTapsOnWholePixels(radius, taps);
    const float factor = VxColourThresholdFactor(threshold);
    const auto pass = [&](const SCpuImage& source, float dx, float dy) {
        const SCpuImage passed = SCpuImage::Generate(source.width, source.height, [&](int x, int y) {
            const RgbaF centre = source.at(x, y);
            // The centre enters with weight 1, so the divisor of a colour channel is at least 1
            // even when no neighbour counts. Alpha gets no weight and is never divided: sum keeps
            // the centre's.
            RgbaF weightSum { 1, 1, 1, 0 };
            RgbaF sum = centre;
            for (int i = -h; i <= h; ++i) {
                if (i == 0)
                    continue;
                // The half moves the read to the pixel's centre; dx and dy are 1 and 0 or the
                // reverse, so a pass steps along one axis only.
                const float u = (float(x) + 0.5f + float(i) * spacing * dx) / float(source.width);
                const float v = (float(y) + 0.5f + float(i) * spacing * dy) / float(source.height);
                const RgbaF tap = nearest ? source.Nearest(u, v) : source.Bilinear(u, v);
                for (std::size_t c = 0; c < 3; ++c) {
                    // At factor 4 a tap 0.1 away from the centre weighs 0.6, and one 0.25 or more
                    // away weighs nothing, which is what keeps an edge.
                    const float w = std::fmax(1 - std::fabs(tap[c] - centre[c]) * factor, 0.0f);
                    weightSum[c] += w;
                    sum[c] += tap[c] * w;
                }
            }
            for (std::size_t c = 0; c < 3; ++c)
                sum[c] /= weightSum[c];
            return sum;
        });
        // An 8-bit frame holds the result of each pass in steps, so the second pass must start
        // from the rounded values of the first.
        return eightBit ? InEightBitSteps(passed) : passed;
    };
    // Across first, then down. The weights depend on the colours read, so the second pass compares
    // with centres already blurred, and swapping the passes would give another picture.
    return pass(pass(input, 1, 0), 0, 1);
}

// NaN compares false with any number, so a tolerance check written as "greater than" would let it
// through; this one catches it by itself.
bool AllFinite(const SCpuImage& image)
{
    for (const RgbaF& pixel : image.pixels) {
        for (const float channel : pixel) {
            if (!std::isfinite(channel))
                return false;
        }
    }
    return true;
}

using CVxSurfaceBlurTest = BlurEffectTest;

} // namespace

TEST(VxSurfaceBlurTapsTest, TheTapCountGrowsWithTheRadius)
{
    // Radii next to a change of count are here on purpose: 1.98 still takes 3 taps and 2 takes 7.
    // Taps sit on whole pixels where radius / (taps / 2) is whole, as 1 / 1 and 3 / 3 are, but 6 /
    // 5 is not.
    const struct {
        float radius;
        int taps;
        bool wholePixels;
    } cases[] = { { 0.5f, 3, false }, { 1, 3, true }, { 1.98f, 3, false }, { 2, 7, false }, { 3, 7, true },
        { 5.9f, 7, false }, { 6, 11, false }, { 10, 15, false }, { 14, 19, false }, { 18, 23, false },
        { 20, 23, false } };
    for (const auto& c : cases) {
        const int taps = VxSurfaceBlurTapCount(VxSurfaceBlurTapParam(c.radius));
        EXPECT_EQ(taps, c.taps) << c.radius;
        EXPECT_EQ(VxSurfaceBlurTapsOnWholePixels(c.radius, taps), c.wholePixels) << c.radius;
    }
    // The parameter is not the count itself: radius 2 gives 5 here but 7 taps above.
    EXPECT_EQ(VxSurfaceBlurTapParam(1), 3);
    EXPECT_EQ(VxSurfaceBlurTapParam(2), 5);
    EXPECT_EQ(VxSurfaceBlurTapParam(20), 23);
}

TEST(VxColourThresholdTest, AThresholdOfZeroKeepsTheFactorFinite)
{
    // Both pairs multiply to 0.4, so a tap's weight reaches zero at a difference of 2.5 times the
    // threshold: 0.25 for 0.1, and the full range for 0.4.
    EXPECT_FLOAT_EQ(VxColourThresholdFactor(0.1), 4.0f);
    EXPECT_FLOAT_EQ(VxColourThresholdFactor(0.4), 1.0f);
    // An infinite factor times a difference of 0 would be NaN. A finite one above 1000 still shuts
    // out a tap a single 8-bit step away, as 1000 / 255 is more than 1.
    EXPECT_TRUE(std::isfinite(VxColourThresholdFactor(0)));
    EXPECT_GT(VxColourThresholdFactor(0), 1000.0f);
    EXPECT_EQ(VxColourThresholdFactor(-1), VxColourThresholdFactor(0));
}

// Whole and fractional spacing, every threshold kind, both row orders and frame kinds.
TEST_F(CVxSurfaceBlurTest, TheOutputIsTheEdgeKeepingBlurOfTheInput)
{
    const CVxComPtr<IVxVideoEffect> blur = CreateEffect("surface blur");
    ASSERT_NE(blur.get(), nullptr);
    const struct {
        double radius;
        double threshold;
        ETestRows rows;
        bool halfFloat;
    } cases[] = {
        { 1, 0.1, ETestRows::Uploaded, false },
        { 2, 0.3, ETestRows::Rendered, false },
        { 3, 0.5, ETestRows::Uploaded, true },
        { 9, 1.0, ETestRows::Uploaded, false },
        { 20, 0.2, ETestRows::Rendered, true },
        { 3, 0.0, ETestRows::Uploaded, true },
    };
    const SCpuImage picture = BlockPattern(40, 28);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " threshold " << c.threshold);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
        settings->SetFloatParam(100, c.threshold);
        settings->SetFloatParam(200, c.radius);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, c.rows, c.halfFloat);
        // Starting from failure makes the assertion below depend on the render reporting success.
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(blur.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage blurred = Read(output.get());
        EXPECT_TRUE(AllFinite(blurred));
        // The model rounds its passes only for 8-bit frames. These may be two steps off, while
        // half-float ones must agree to less than one 8-bit step.
        EXPECT_TRUE(ImagesNear(blurred, SurfaceBlurModel(picture, float(c.radius), c.threshold, !c.halfFloat),
            c.halfFloat ? 0.003f : 2.0f / 255.0f));
    }
}

TEST_F(CVxSurfaceBlurTest, ARadiusOfZeroPassesTheInputWhateverTheThreshold)
{
    const CVxComPtr<IVxVideoEffect> blur = CreateEffect("surface blur");
    for (const double threshold : { 0.0, 0.1, 1.0 }) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
        settings->SetFloatParam(100, threshold);
        settings->SetFloatParam(200, 0);
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 6, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        // A start value other than 0 shows that the call wrote the index.
        std::uint32_t passIndex = 7;
        EXPECT_TRUE(blur->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
        EXPECT_EQ(passIndex, 0u);
        // The same settings with a radius above 0 must render, even at threshold 0, where nearly
        // all neighbours lose their weight.
        settings->SetFloatParam(200, 0.5);
        EXPECT_FALSE(blur->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
    }
}
