// "fast blur" on llvmpipe against a CPU model of its pyramid: the level weights, when it passes its
// input through, how far its output grows, and the picture it draws.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinEffects.h"
#include "VxFastBlurWeights_p.h"
#include "VxPixelFormat.h"
#include "VxProxyFactor_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxFastBlurTest = BlurEffectTest;

// Compares rendered blurs with a pyramid computed on the CPU. The model halves the picture five
// times, each level sampled from the one before, and then adds up the six levels with weights from
// the same function the effect's tests check on its own against a table. For 8-bit output each
// level is rounded before the next one reads it, so rounding errors build up as they do in stored
// frames. The remaining tests cover the proxy factor, which scales the radius, the pass-through
// and geometry answers, and inputs whose format differs from the output's.
SCpuImage QuantizedTo8Bit(SCpuImage image)
{
    for (RgbaF& pixel : image.pixels) {
        for (float& channel : pixel)
            channel = std::round(channel * 255.0f) / 255.0f;
    }
    return image;
}

// The pyramid and composite on the CPU, with the taps placed in picture coordinates (v down).
SCpuImage FastBlurModel(const SCpuImage& input, float t, bool eightBit)
{
    // Level 0 is the input itself, unblurred, which makes six levels for the six weights.
    std::vector<SCpuImage> levels { input };
    for (int k = 1; k <= 5; ++k) {
        // This reference points into the vector and holds only until the push_back at the end of
        // the loop body, which may move the elements. The new level has to be finished before
        // that.
        const SCpuImage& previous = levels.back();
        // Halving rounds down and stops at 1: 40 x 28 becomes 20 x 14, 10 x 7, 5 x 3, 2 x 1 and 1
        // x 1. Without the lower limit small pictures would reach a size of 0 and the divisions
        // below would fail.
        const int w = std::max(previous.width / 2, 1);
        const int h = std::max(previous.height / 2, 1);
        // The spread is t / 32 pixels of the new, smaller level, expressed as a fraction of the
        // picture: at t = 64 two of its pixels, at t = 16 half of one.
        const float xs = t / 32.0f / float(w);
        const float ys = t / 32.0f / float(h);
        SCpuImage level = SCpuImage::Generate(w, h, [&](int x, int y) {
            const float u = (float(x) + 0.5f) / float(w);
            const float v = (float(y) + 0.5f) / float(h);
            // The four taps are one offset turned by quarter turns. Their offsets cancel out, so a
            // level is blurred without being shifted; a wrong sign on one tap would move the
            // picture a little more with each level.
            const RgbaF taps[4]
                = { previous.Bilinear(u + xs, v - 0.36f * ys), previous.Bilinear(u + 0.36f * xs, v + ys),
                      previous.Bilinear(u - 0.36f * xs, v - ys), previous.Bilinear(u - xs, v + 0.36f * ys) };
            RgbaF sum {};
            for (const RgbaF& tap : taps) {
                for (std::size_t c = 0; c < 4; ++c)
                    sum[c] += tap[c] * 0.25f;
            }
            return sum;
        });
        levels.push_back(eightBit ? QuantizedTo8Bit(level) : level);
    }
    const std::array<float, 6> weights = VxFastBlurLevelWeights(t);
    // The sum is left unrounded even for 8-bit output; the tolerance of the comparison takes up
    // that last rounding.
    return SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        const float u = (float(x) + 0.5f) / float(input.width);
        const float v = (float(y) + 0.5f) / float(input.height);
        RgbaF sum {};
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const RgbaF sample = levels[k].Bilinear(u, v);
            for (std::size_t c = 0; c < 4; ++c)
                sum[c] += sample[c] * weights[k];
        }
        return sum;
    });
}

// Coloured blocks with sharp edges and a half-transparent corner, premultiplied, in 8-bit steps.
SCpuImage BlurPattern(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        // The divisions by 3 round down, so 3 x 2 and 1 x 1 pictures have no half-transparent
        // corner. The limits of 1 in the gradients below avoid a division by zero when a side is
        // one pixel long.
        const float alpha = x < width / 3 && y < height / 3 ? 128.0f / 255.0f : 1.0f;
        const float red = ((x / 4 + y / 4) % 2 ? 255.0f : 40.0f) / 255.0f;
        const float green = std::round(255.0f * float(x) / float(std::max(width - 1, 1))) / 255.0f;
        const float blue = std::round(255.0f * float(y) / float(std::max(height - 1, 1))) / 255.0f;
        // Colour is multiplied by alpha and rounded again, so the pattern survives storage in 8
        // bits unchanged: full red under an alpha of 128 / 255 becomes 128 / 255.
        const auto premultiplied = [&](float c) { return std::round(c * alpha * 255.0f) / 255.0f; };
        return RgbaF { premultiplied(red), premultiplied(green), premultiplied(blue), alpha };
    });
}

} // namespace

TEST(VxFastBlurLevelWeightsTest, SlideFromTheFineLevelsToTheCoarseOnesAsTheRadiusGrows)
{
    // The weights of a row add up to 1 within rounding, so the blur keeps the brightness. At t =
    // 64 the three finest levels have dropped out and the rest is 0.2 + 0.4 + 0.4.
    const struct {
        float t;
        std::array<float, 6> weights;
    } cases[] = {
        { 0.01f, { 0.935f, 0.065f, 0, 0, 0, 0 } },
        { 1, { 0.7f, 0.3f, 0, 0, 0, 0 } },
        { 4, { 0.556f, 0.333f, 0.111f, 0, 0, 0 } },
        { 16, { 0.167f, 0.333f, 0.333f, 0.167f, 0, 0 } },
        { 25, { 0.04f, 0.2f, 0.36f, 0.28f, 0.12f, 0 } },
        { 36, { 0, 0.077f, 0.231f, 0.385f, 0.231f, 0.077f } },
        { 64, { 0, 0, 0, 0.2f, 0.4f, 0.4f } },
    };
    for (const auto& c : cases) {
        const std::array<float, 6> weights = VxFastBlurLevelWeights(c.t);
        // Counts the levels that contribute; at least one of the six must have no weight. The rows
        // for 25 and 36 reach the limit of five, one without the coarsest level and the other
        // without the finest.
        int positive = 0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            EXPECT_NEAR(weights[k], c.weights[k], 0.001f) << "t " << c.t << " level " << k;
            positive += weights[k] > 0 ? 1 : 0;
        }
        EXPECT_LE(positive, 5) << "t " << c.t;
    }
}

TEST(VxProxyFactorTest, AScaleWithoutADenominatorCountsAsFullResolution)
{
    // A denominator of 0 gives a factor of 1 instead of a division by zero, even when the
    // numerator is 0 too.
    EXPECT_EQ(VxProxyFactor({ 1, 2 }), 0.5f);
    EXPECT_EQ(VxProxyFactor({ 1, 0 }), 1.0f);
    EXPECT_EQ(VxProxyFactor({ 0, 0 }), 1.0f);
}

TEST_F(CVxFastBlurTest, ANeutralScaledRadiusPassesTheInputAndKeepsItsGeometry)
{
    // The radius counts after scaling: 64 at 1 / 10000000 is 0.0000064 and passes the input on
    // like a radius of 0. A radius of 4 adds 4 pixels per side, 8 x 6 to 16 x 14, unless the
    // position is held.
    ExpectPassThroughAndGeometry("fast blur",
        {
            { 0, { 1, 1 }, false, true, { 8, 6, 3, -2 } },
            { 64, { 1, 10000000 }, false, true, { 8, 6, 3, -2 } },
            { 4, { 1, 1 }, false, false, { 16, 14, 3, -2 } },
            // At half resolution the 4 pixels of growth are 2 of the frame's.
            { 4, { 1, 2 }, false, false, { 12, 10, 3, -2 } },
            { 4, { 1, 1 }, true, false, { 8, 6, 3, -2 } },
        });
}

TEST_F(CVxFastBlurTest, TheOutputIsTheWeightedPyramidOfTheInput)
{
    const CVxComPtr<IVxVideoEffect> blur = CreateEffect("fast blur");
    ASSERT_NE(blur.get(), nullptr);
    // modelT is the radius after the proxy scale and the upper limit, written out by hand so that
    // the test does not repeat the effect's arithmetic: 36 at 1 / 2 gives 18.
    const struct {
        double radius;
        SVxRational proxy;
        ETestRows rows;
        bool halfFloat;
        float modelT;
        int width;
        int height;
    } cases[] = {
        { 1, { 1, 1 }, ETestRows::Uploaded, false, 1, 40, 28 },
        { 16, { 1, 1 }, ETestRows::Rendered, false, 16, 40, 28 },
        { 36, { 1, 2 }, ETestRows::Uploaded, false, 18, 40, 28 },
        { 64, { 1, 1 }, ETestRows::Rendered, true, 64, 40, 28 },
        // Scaled radii above 64 blur as 64 does.
        { 64, { 2, 1 }, ETestRows::Uploaded, false, 64, 40, 28 },
        // Every level keeps at least one pixel.
        { 25, { 1, 1 }, ETestRows::Uploaded, false, 25, 3, 2 },
        { 25, { 1, 1 }, ETestRows::Rendered, true, 25, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " half " << c.halfFloat << " size " << c.width
                                        << "x" << c.height);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
        settings->SetFloatParam(100, c.radius);
        // The frame handed to the render already lies where the output does.
        settings->SetForceIdenticalPosition(true);
        const SCpuImage picture = BlurPattern(c.width, c.height);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, c.rows, c.halfFloat, 0, 0, c.proxy);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(blur.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_EQ(output->GetPixelFormat(), c.halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8);
        const SCpuImage expected = FastBlurModel(picture, c.modelT, !c.halfFloat);
        EXPECT_TRUE(ImagesNear(Read(output.get()), expected, c.halfFloat ? 0.006f : 3.0f / 255.0f));
    }
}

TEST_F(CVxFastBlurTest, AnInputOfTheOtherFormatIsBlurredIntoTheOutputsFormat)
{
    const CVxComPtr<IVxVideoEffect> blur = CreateEffect("fast blur");
    ASSERT_NE(blur.get(), nullptr);
    for (const bool halfFloatInput : { true, false }) {
        SCOPED_TRACE(testing::Message() << "half-float input " << halfFloatInput);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
        settings->SetFloatParam(100, 16);
        settings->SetForceIdenticalPosition(true);
        const SCpuImage picture = BlurPattern(40, 28);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Uploaded, halfFloatInput);
        // The output frame is made here in the format the input does not have, and Render is
        // called on it directly.
        const CVxComPtr<IVxVideoFrame> output = NewFrame(!halfFloatInput, { 40, 28, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        ASSERT_EQ(blur->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), VxResultSuccess);
        // Levels of the output's kind: 8-bit outputs quantise each level as the 8-bit model does.
        const SCpuImage expected = FastBlurModel(picture, 16, halfFloatInput);
        // Tolerance and rounding both follow the output: a half-float input goes into an 8-bit
        // frame and is allowed three steps of 1 / 255.
        EXPECT_TRUE(ImagesNear(Read(output.get()), expected, halfFloatInput ? 3.0f / 255.0f : 0.006f));
    }
}
