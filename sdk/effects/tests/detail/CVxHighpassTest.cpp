// "highpass" on llvmpipe against a CPU model of its detail layer: the spread of both radius modes,
// the per-channel weights, mid grey on flat areas, unclamped half-float results and a threshold of 0.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxColourThreshold_p.h"
#include "VxDetailTaps_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The pass on the CPU: the seventeen disc taps 4 s / W and 4 s / H across per unit of the disc (in
// texture units, picture v down), nearest in the wide mode and bilinear in the narrow one.
SCpuImage HighpassModel(const SCpuImage& input, float radius, double threshold, bool wide, bool eightBit)
{
    const float s = VxHighpassSpread(radius, wide);
    const float factor = VxColourThresholdFactor(threshold);
    const SCpuImage layer = SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        const float u = (float(x) + 0.5f) / float(input.width);
        const float v = (float(y) + 0.5f) / float(input.height);
        const RgbaF centre = input.at(x, y);
        RgbaF weightSum { 1, 1, 1, 0 };
        RgbaF sum = centre;
        for (const auto& point : kVxHighpassDisc) {
            const float tu = u + 4 * s / float(input.width) * point[0];
            const float tv = v - 4 * s / float(input.height) * point[1];
            const RgbaF tap = wide ? input.Nearest(tu, tv) : input.Bilinear(tu, tv);
            for (std::size_t c = 0; c < 3; ++c) {
                const float w = std::fmax(1 - std::fabs(tap[c] - centre[c]) * factor, 0.0f);
                weightSum[c] += w;
                sum[c] += tap[c] * w;
            }
        }
        RgbaF pixel = centre;
        for (std::size_t c = 0; c < 3; ++c)
            pixel[c] = centre[c] - sum[c] / weightSum[c] + 0.5f;
        return pixel;
    });
    return eightBit ? InEightBitSteps(layer) : layer;
}

class CVxHighpassTest : public BlurEffectTest {
protected:
    SCpuImage Detail(IVxVideoEffect* highpass, const SCpuImage& picture, double radius, double threshold,
        ETestRows rows = ETestRows::Uploaded, bool halfFloat = false)
    {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(highpass);
        settings->SetFloatParam(100, radius);
        settings->SetFloatParam(200, threshold);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(highpass, { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    }
};

} // namespace

TEST(VxHighpassSpreadTest, TheNarrowModeSpreadsATenthOfTheRadius)
{
    EXPECT_FLOAT_EQ(VxHighpassSpread(6, true), 3);
    EXPECT_FLOAT_EQ(VxHighpassSpread(6, false), 1.6f);
    EXPECT_FLOAT_EQ(VxHighpassSpread(0, false), 1);
}

TEST_F(CVxHighpassTest, ARadiusOfZeroPassesTheInputAndAFlatAreaGivesMidGrey)
{
    const CVxComPtr<IVxVideoEffect> highpass = CreateEffect("highpass");
    ASSERT_NE(highpass.get(), nullptr);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(highpass.get());
    settings->SetFloatParam(100, 0);
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 6, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t passIndex = 7;
    EXPECT_TRUE(highpass->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));

    const SCpuImage flat(12, 10, { 0.2f, 0.4f, 0.4f, 0.8f });
    for (const double threshold : { 0.15, 0.0 }) {
        const SCpuImage grey = Detail(highpass.get(), InEightBitSteps(flat), 5, threshold);
        EXPECT_TRUE(ImagesNear(grey, SCpuImage(12, 10, { 0.5f, 0.5f, 0.5f, 0.8f }), 1.0f / 255.0f)) << threshold;
    }
}

// Both radius modes, several thresholds (0 among them), both row orders, and half-float outputs that
// keep the values beyond 0 and 1 of strong edges.
TEST_F(CVxHighpassTest, TheOutputIsThePictureLessItsEdgeKeepingMean)
{
    const struct {
        double radius;
        double threshold;
        bool wide;
        ETestRows rows;
        bool halfFloat;
    } cases[] = {
        { 5, 0.15, true, ETestRows::Uploaded, false },
        { 12, 0.4, true, ETestRows::Rendered, true },
        { 10, 0.15, false, ETestRows::Uploaded, false },
        { 20, 1.0, false, ETestRows::Rendered, true },
        { 3, 0.0, true, ETestRows::Uploaded, true },
    };
    const SCpuImage picture = BlockPattern(40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " threshold " << c.threshold << " wide "
                                        << c.wide << " half " << c.halfFloat);
        const CVxComPtr<IVxVideoEffect> highpass = CreateEffect("highpass");
        highpass->SetRenderHint(c.wide ? 1 : 0);
        const SCpuImage detail = Detail(highpass.get(), picture, c.radius, c.threshold, c.rows, c.halfFloat);
        EXPECT_TRUE(ImagesNear(detail, HighpassModel(picture, float(c.radius), c.threshold, c.wide, !c.halfFloat),
            c.halfFloat ? 0.003f : 2.0f / 255.0f));
        for (const RgbaF& pixel : detail.pixels)
            ASSERT_TRUE(std::isfinite(pixel[0]) && std::isfinite(pixel[1]) && std::isfinite(pixel[2]));
    }
}

TEST_F(CVxHighpassTest, AHalfFloatOutputKeepsTheDetailBeyondTheEightBitRange)
{
    // A black dot on white and a white dot on black: the dots' detail lies below 0 and above 1.
    const SCpuImage square = SCpuImage::Generate(48, 24, [](int x, int y) {
        const bool white = (x < 24) != ((x == 8 || x == 40) && y == 12);
        return white ? RgbaF { 1, 1, 1, 1 } : RgbaF { 0, 0, 0, 1 };
    });
    const CVxComPtr<IVxVideoEffect> highpass = CreateEffect("highpass");
    const SCpuImage detail = Detail(highpass.get(), square, 3, 1.0, ETestRows::Uploaded, true);
    float lowest = 1;
    float highest = 0;
    for (const RgbaF& pixel : detail.pixels) {
        lowest = std::fmin(lowest, pixel[0]);
        highest = std::fmax(highest, pixel[0]);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(lowest, -0.05f);
}
