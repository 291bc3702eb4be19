// "basic neat" on llvmpipe against a CPU twin of its two passes (the edge-keeping blur across, then
// down and mixed by the skin key), both qualities, variants and orientations, and its weights.
#include "BeautyReferences.h"
#include "BlurEffectTest.h"
#include "CVxBasicNeatEffect_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

// 270 pixels across: a tap step of two pixels on both axes.
constexpr int kBasicNeatWidth = 270;
constexpr int kBasicNeatHeight = 40;

RgbaF BasicNeatBlurAt(const SCpuImage& image, int x, int y, int dx, int dy, const std::vector<float>& weights)
{
    const int reach = int(weights.size() - 1) / 2;
    const RgbaF& c0 = image.clamped(x, y);
    const float l0 = BeautyLuma(c0[0], c0[1], c0[2]);
    RgbaF sum {};
    float weightSum = 0;
    for (int k = -reach; k <= reach; ++k) {
        const RgbaF& ck = image.clamped(x + k * dx, y + k * dy);
        float w = weights[std::size_t(k + reach)];
        if (k != 0)
            w *= 1 - std::min(std::fabs(BeautyLuma(ck[0], ck[1], ck[2]) - l0) * 4.0f, 1.0f);
        for (std::size_t c = 0; c < 4; ++c)
            sum[c] += w * ck[c];
        weightSum += w;
    }
    for (float& channel : sum)
        channel /= weightSum;
    return sum;
}

// The value to half precision (11 significant bits), as a half-float work frame keeps it.
float InHalfPrecision(float value)
{
    int exponent = 0;
    const float mantissa = std::frexp(value, &exponent);
    return std::ldexp(std::round(std::ldexp(mantissa, 11)), exponent - 11);
}

SCpuImage BasicNeatReference(const SCpuImage& input, std::uint32_t taps, float intensity, bool eightBit)
{
    const std::vector<float> weights = CVxBasicNeatEffect::ComputeGaussianWeights(taps);
    SCpuImage across = SCpuImage::Generate(
        input.width, input.height, [&](int x, int y) { return BasicNeatBlurAt(input, x, y, 2, 0, weights); });
    // The work frame keeps the first pass in the output's precision; the key's cut-offs see it.
    if (eightBit)
        across = InEightBitSteps(across);
    for (RgbaF& pixel : across.pixels) {
        for (float& channel : pixel)
            channel = eightBit ? channel : InHalfPrecision(channel);
    }
    return SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        const RgbaF b = BasicNeatBlurAt(across, x, y, 0, 2, weights);
        const RgbaF& o = input.at(x, y);
        float t[3];
        for (std::size_t c = 0; c < 3; ++c)
            t[c] = o[c] + (b[c] - o[c]) * 0.8f;
        const float amount = SkinKeyReference(t[0], t[1], t[2]) * intensity;
        RgbaF out {};
        for (std::size_t c = 0; c < 4; ++c)
            out[c] = o[c] + (b[c] - o[c]) * amount;
        return out;
    });
}

using CVxBasicNeatEffectTest = GpuEffectTest;

} // namespace

TEST(VxBasicNeatWeightsTest, TheWeightsAreNormalisedGaussiansOfHalfTheReach)
{
    const std::vector<float> full = CVxBasicNeatEffect::ComputeGaussianWeights(7);
    const float fullExpected[] = { 0.0366f, 0.1113f, 0.2167f, 0.2707f, 0.2167f, 0.1113f, 0.0366f };
    ASSERT_EQ(full.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(full[i], fullExpected[i], 0.0001f) << i;
    const std::vector<float> low = CVxBasicNeatEffect::ComputeGaussianWeights(5);
    const float lowExpected[] = { 0.0545f, 0.2442f, 0.4026f, 0.2442f, 0.0545f };
    ASSERT_EQ(low.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(low[i], lowExpected[i], 0.0001f) << i;
}

TEST_F(CVxBasicNeatEffectTest, BothPassesMatchTheirTwinInEveryQualityVariantAndOrientation)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("basic neat");
    ASSERT_NE(effect.get(), nullptr);
    // Fine texture on the skin patches, so that the blur has something to take away.
    SCpuImage picture = BeautyTestPicture(kBasicNeatWidth, kBasicNeatHeight);
    for (int y = 0; y < kBasicNeatHeight; ++y) {
        for (int x = 0; x < kBasicNeatWidth; ++x) {
            for (std::size_t c = 0; c < 3; ++c)
                picture.at(x, y)[c]
                    = std::clamp(picture.at(x, y)[c] + float((x * 3 + y * 5) % 7 - 3) / 255.0f, 0.0f, 1.0f);
        }
    }
    for (const bool low : { false, true }) {
        for (const bool halfFloat : { false, true }) {
            for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
                SCOPED_TRACE(testing::Message()
                    << "low " << low << ", half float " << halfFloat << ", rendered " << (rows == ETestRows::Rendered));
                const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
                settings->SetBooleanParam(200, low);
                const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
                VxResult result = VxResultFailure;
                const CVxComPtr<IVxVideoFrame> output
                    = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
                ASSERT_EQ(result, VxResultSuccess);
                // The key cuts off hard (a hair probability of 0.01 sets it to 0): where a blurred
                // colour lies on that edge, a last bit decides, so a few pixels may go either way.
                const SCpuImage expected = BasicNeatReference(picture, low ? 5 : 7, 0.8f, !halfFloat);
                EXPECT_GE(ShareOfPixelsNear(Read(output.get()), expected, 2.0f / 255), 0.998f);
            }
        }
    }
}

TEST_F(CVxBasicNeatEffectTest, BlueAndGreenKeepTheirColourAndTinyIntensitiesPassThrough)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("basic neat");
    const SCpuImage picture = BeautyTestPicture(kBasicNeatWidth, kBasicNeatHeight);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage smoothed = Read(RenderNew(effect.get(), { input.get() }, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    for (const int x : { kBasicNeatWidth * 3 / 8, kBasicNeatWidth * 5 / 8 })
        EXPECT_TRUE(PixelNear(smoothed.at(x, 5), picture.at(x, 5), 1.0f / 255)) << x;

    settings->SetFloatParam(100, 0.000005);
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t passIndex = 4;
    EXPECT_TRUE(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
    EXPECT_EQ(passIndex, 0u);
}
