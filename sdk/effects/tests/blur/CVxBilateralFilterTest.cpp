// "bilateral filter" on llvmpipe against a CPU model of its two filter passes and its blend: the tap
// counts and spatial weights, the colour falloff, the kernel kept across frames and renderers.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxBilateralKernel_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Renders pictures through the filter and compares them pixel by pixel with a CPU computation that
// takes its tap count and weights from the same kernel functions as the effect. Because those
// functions are shared, a separate test checks them against the Gaussian formula; otherwise an
// error in them would show on neither side. The settings struct feeds both sides, so one set of
// values drives the effect's parameters 100, 200 and 300 and the model alike. The last test keeps
// one effect object through several renders, since the kernel it holds must follow the sample
// count.
struct SBilateralSettings {
    double intensity = 0.8;
    double normFactor = 4.5;
    std::int32_t sampleCount = 5;
};

// The filter on the CPU: each pass of N taps two texels apart, nearest-sampled, weighed by the
// spatial weights and 1 - min(RGB distance * norm factor, 1); then the blend over the input.
SCpuImage BilateralModel(const SCpuImage& input, const SBilateralSettings& settings, bool eightBit)
{
    // The sample count is first limited to 3 to 10 and then made into an odd number of taps, so
    // that r is the index of a true centre tap. A count of 8 gives 9 taps and r = 4.
    const int p = VxBilateralKernelParam(settings.sampleCount);
    const int taps = VxBilateralTapCount(p);
    const int r = taps / 2;
    const std::vector<float> weights = ComputeGaussianWeights(p, 0);
    const auto pass = [&](const SCpuImage& source, int dx, int dy) {
        const SCpuImage passed = SCpuImage::Generate(source.width, source.height, [&](int x, int y) {
            const RgbaF centre = source.at(x, y);
            // The centre tap enters with its full spatial weight before the loop, which then skips
            // it. The sum of weights therefore stays above zero even when every neighbour is
            // rejected, and the division below is defined.
            float weightSum = weights[std::size_t(r)];
            RgbaF sum {};
            for (std::size_t c = 0; c < 4; ++c)
                sum[c] = centre[c] * weightSum;
            for (int i = 0; i < taps; ++i) {
                if (i == r)
                    continue;
                // With five taps the offsets are -4, -2, 0, 2 and 4 pixels along the axis of the
                // pass. Positions outside the picture take the nearest edge pixel.
                const RgbaF tap = source.clamped(x + 2 * (i - r) * dx, y + 2 * (i - r) * dy);
                // Alpha has no part in the distance, yet it is averaged with the same weights as
                // the colour.
                const float distance = std::sqrt((tap[0] - centre[0]) * (tap[0] - centre[0])
                    + (tap[1] - centre[1]) * (tap[1] - centre[1]) + (tap[2] - centre[2]) * (tap[2] - centre[2]));
                // The limit of 1 keeps weights from going negative. At a norm factor of 4.5 a tap
                // stops counting from a distance of 1 / 4.5, about 0.22; at 0 the colour term
                // vanishes and a plain Gaussian remains.
                const float w
                    = weights[std::size_t(i)] * (1 - std::fmin(distance * float(settings.normFactor), 1.0f));
                weightSum += w;
                for (std::size_t c = 0; c < 4; ++c)
                    sum[c] += tap[c] * w;
            }
            for (float& channel : sum)
                channel /= weightSum;
            return sum;
        });
        // Rounding happens after each pass, not just at the end, because the second pass reads and
        // measures distances on the already rounded result.
        return eightBit ? InEightBitSteps(passed) : passed;
    };
    // Horizontal first, then vertical. The colour term makes the passes depend on the picture, so
    // swapping them can change the result.
    const SCpuImage filtered = pass(pass(input, 1, 0), 0, 1);
    const float k = float(settings.intensity);
    const SCpuImage mixed = SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        RgbaF pixel {};
        // The blend starts from the untouched input, not from the first pass, and covers alpha as
        // well.
        for (std::size_t c = 0; c < 4; ++c)
            pixel[c] = input.at(x, y)[c] * (1 - k) + filtered.at(x, y)[c] * k;
        return pixel;
    });
    return eightBit ? InEightBitSteps(mixed) : mixed;
}

// Soft gradients with hard-edged blocks: the falloff keeps the edges, the Gaussian smooths the rest.
SCpuImage EdgesAndNoise(int width, int height)
{
    // The noise reaches at most 16 / 255, about 0.06, while red jumps by roughly 0.6 between
    // blocks. At a norm factor of 4.5 the noise is smoothed and the jump lies beyond the cutoff.
    return InEightBitSteps(SCpuImage::Generate(width, height, [](int x, int y) {
        const float noise = float((x * 37 + y * 91) % 17) / 255.0f;
        const bool block = (x / 9 + y / 7) % 2 == 0;
        return RgbaF { (block ? 0.8f : 0.2f) + noise, 0.3f + float(x) / 100.0f, block ? 0.1f : 0.6f - noise, 1.0f };
    }));
}

class CVxBilateralFilterTest : public BlurEffectTest {
protected:
    SCpuImage Filtered(IVxVideoEffect* filter, const SCpuImage& picture, const SBilateralSettings& values,
        ETestRows rows = ETestRows::Uploaded, bool halfFloat = false)
    {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(filter);
        settings->SetFloatParam(100, values.intensity);
        settings->SetFloatParam(200, values.normFactor);
        settings->SetIntParam(300, values.sampleCount);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(filter, { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    }
};

} // namespace

TEST(VxBilateralKernelTest, TapCountsAndSpatialWeightsFollowTheSampleCount)
{
    // The p column is the limited sample count. An even p gets one tap more, so 4 and 5 both end
    // at five taps, and counts outside the range, such as -4 and 11, fall on its ends.
    const struct {
        int sampleCount;
        int p;
        int taps;
    } cases[] = { { 2, 3, 3 }, { 3, 3, 3 }, { 4, 4, 5 }, { 5, 5, 5 }, { 7, 7, 7 }, { 8, 8, 9 }, { 10, 10, 11 },
        { 11, 10, 11 }, { -4, 3, 3 } };
    for (const auto& c : cases) {
        EXPECT_EQ(VxBilateralKernelParam(c.sampleCount), c.p) << c.sampleCount;
        EXPECT_EQ(VxBilateralTapCount(VxBilateralKernelParam(c.sampleCount)), c.taps) << c.sampleCount;
    }
    for (const int p : { 3, 5, 10 }) {
        const std::vector<float> weights = ComputeGaussianWeights(p, 0);
        const int r = int(weights.size()) / 2;
        // With a second argument of 0 the width follows from the reach: five taps give r = 2 and a
        // sigma of 1.5, so the tap next to the centre weighs exp(-1 / 4.5), about 0.80 of it.
        const float sigma = 0.75f * float(r);
        float sum = 0;
        for (int i = 0; i < int(weights.size()); ++i) {
            sum += weights[std::size_t(i)];
            EXPECT_FLOAT_EQ(weights[std::size_t(i)], weights[std::size_t(2 * r - i)]);
            EXPECT_NEAR(weights[std::size_t(i)] / weights[std::size_t(r)],
                std::exp(-float((i - r) * (i - r)) / (2 * sigma * sigma)), 1e-6f);
        }
        EXPECT_NEAR(sum, 1, 1e-6f) << p;
    }
    // A second argument other than 0 is the sigma itself. At 10 the outermost of five taps, two
    // steps out, still weighs exp(-4 / 200), about 0.98 of the centre.
    const std::vector<float> wide = ComputeGaussianWeights(5, 10);
    EXPECT_NEAR(wide[0] / wide[2], std::exp(-4.0f / 200.0f), 1e-6f);
    EXPECT_EQ(ComputeGaussianWeights(4, 0), ComputeGaussianWeights(5, 0));
}

TEST_F(CVxBilateralFilterTest, AnIntensityOfZeroPassesTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> filter = CreateEffect("bilateral filter");
    ASSERT_NE(filter.get(), nullptr);
    // The middle value is not zero but lies below the cutoff of 0.00001, so it has to pass through
    // as well.
    for (const double intensity : { 0.0, 0.000005, 0.8 }) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(filter.get());
        settings->SetFloatParam(100, intensity);
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 6, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        std::uint32_t passIndex = 7;
        EXPECT_EQ(filter->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex), intensity < 0.00001)
            << intensity;
    }
}

// Every tap count, the colour term on and off, full and partial blends, both row orders and both
// frame kinds.
TEST_F(CVxBilateralFilterTest, TheOutputIsTheFilteredPictureBlendedOverTheInput)
{
    const CVxComPtr<IVxVideoEffect> filter = CreateEffect("bilateral filter");
    ASSERT_NE(filter.get(), nullptr);
    const struct {
        SBilateralSettings values;
        ETestRows rows;
        bool halfFloat;
    } cases[] = {
        { {}, ETestRows::Uploaded, false },
        { { 1.0, 4.5, 3 }, ETestRows::Rendered, false },
        { { 1.0, 0.0, 10 }, ETestRows::Uploaded, false },
        { { 0.5, 2.0, 7 }, ETestRows::Rendered, true },
        { { 1.0, 10.0, 9 }, ETestRows::Uploaded, true },
    };
    const SCpuImage picture = EdgesAndNoise(40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "intensity " << c.values.intensity << " norm " << c.values.normFactor
                                        << " samples " << c.values.sampleCount << " half " << c.halfFloat);
        // Half-float output is compared with the unrounded model and so gets the tighter
        // tolerance; 8-bit output may be two steps off.
        EXPECT_TRUE(ImagesNear(Filtered(filter.get(), picture, c.values, c.rows, c.halfFloat),
            BilateralModel(picture, c.values, !c.halfFloat), c.halfFloat ? 0.003f : 2.0f / 255.0f));
    }
}

TEST_F(CVxBilateralFilterTest, APixelUnlikeAllItsNeighboursKeepsItsColour)
{
    // A single bright dot on a dark field: every neighbour lies beyond 1 / norm factor.
    SCpuImage dot(15, 15, { 0.1f, 0.1f, 0.1f, 1 });
    // The distance from dot to field is 0.9 * sqrt(3), about 1.56, and times 4.5 that is far above
    // 1. The weight falls to 0 in both directions, so the field beside the dot must stay unchanged
    // too.
    dot.at(7, 7) = RgbaF { 1, 1, 1, 1 };
    const CVxComPtr<IVxVideoEffect> filter = CreateEffect("bilateral filter");
    const SCpuImage filtered = Filtered(filter.get(), dot, { 1.0, 4.5, 5 });
    EXPECT_TRUE(ImagesNear(filtered, dot, 1.0f / 255.0f));
}

TEST_F(CVxBilateralFilterTest, TheKernelIsWrittenAgainAfterTheSampleCountOrTheRendererChanges)
{
    const CVxComPtr<IVxVideoEffect> filter = CreateEffect("bilateral filter");
    const SCpuImage picture = EdgesAndNoise(32, 24);
    const SBilateralSettings five { 1.0, 2.0, 5 };
    const SCpuImage first = Filtered(filter.get(), picture, five);
    // Sample counts 4 and 5 share their tap count and weights.
    EXPECT_TRUE(ImagesNear(Filtered(filter.get(), picture, { 1.0, 2.0, 4 }), first, 0));
    // A kernel left over from five taps would give the first picture again, so the difference
    // proves that it was rewritten; the next render proves the way back.
    EXPECT_FALSE(ImagesNear(Filtered(filter.get(), picture, { 1.0, 2.0, 9 }), first, 0));
    EXPECT_TRUE(ImagesNear(Filtered(filter.get(), picture, five), first, 0));
    // The same effect object renders on after this call and must rebuild what it held, without any
    // change to the picture.
    filter->ReleaseRenderer();
    EXPECT_TRUE(ImagesNear(Filtered(filter.get(), picture, five), first, 0));
}
