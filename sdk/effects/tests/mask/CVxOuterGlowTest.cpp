// "outer glow": the reach and the grown geometry, the short side found again on the grown frame,
// and on llvmpipe with its real sub-effects a bright square glowing beyond its edge in both modes
// while a black tint changes nothing.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxOuterGlowReach_p.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

namespace {

using CVxOuterGlowTest = GpuEffectTest;

SCpuImage BrightSquare()
{
    return SCpuImage::Generate(24, 24, [](int x, int y) {
        const bool inside = x >= 8 && x < 16 && y >= 8 && y < 16;
        const float v = inside ? 1.0f : 0.2f;
        return RgbaF { v, v, v, 1.0f };
    });
}

// Rendered as the video graph renders it: the input placed on the grown frame first.
CVxComPtr<IVxVideoFrame> RenderPlaced(IVxVideoEffect* effect, IVxVideoFrame* input, IVxEffectSettings* settings)
{
    IVxVideoFrame* inputs[] = { input };
    SVxImagePosition position {};
    input->GetImagePosition(&position);
    const SVxDefaultGeometry fallback { std::int32_t(position.width), std::int32_t(position.height), { 1, 1 }, { 1, 1 } };
    IVxVideoFrame* made = nullptr;
    EXPECT_EQ(RenderVideoEffect(effect, inputs, 1, settings, nullptr, 0, &fallback, VxDispatchDeriveGeometry, &made),
        VxResultSuccess);
    return CVxComPtr<IVxVideoFrame>(made);
}

} // namespace

TEST(VxOuterGlowReachTest, ReachAndTheShortSideBeforeGrowth)
{
    const SVxOuterGlowReach reach = VxOuterGlowReach(0.5f, 1.0f, 1080.0f);
    EXPECT_FLOAT_EQ(reach.spread, 5.0f);
    EXPECT_FLOAT_EQ(reach.blur, 200.0f);
    EXPECT_FLOAT_EQ(reach.total(), 205.0f);
    // 1920 x 1080 grown by 205 on every side, and a portrait frame with wide pixels.
    EXPECT_NEAR(VxShortSideBeforeGlowGrowth(2330, 1490, 1.0f, 0.5f, 1.0f), 1080.0f, 0.01f);
    const float k = VxOuterGlowReach(0.3f, 0.2f, 1.0f).total();
    const float s = 400.0f;
    EXPECT_NEAR(VxShortSideBeforeGlowGrowth(s + 2 * k * s / 2.0f, 900 + 2 * k * s, 2.0f, 0.3f, 0.2f), s, 0.01f);
}

TEST_F(CVxOuterGlowTest, GrowsTheFrameAndGlowsBeyondTheBrightArea)
{
    const CVxComPtr<IVxVideoEffect> glow = CreateEffect("outer glow");
    const SCpuImage picture = BrightSquare();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    for (const std::uint32_t mode : { 0u, 1u }) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(glow.get());
        settings->SetFloatParam(100, 1.0);
        settings->SetFloatParam(200, 0.1);
        settings->SetFloatParam(300, 0.9);
        settings->SetMenuParam(500, mode);
        const CVxComPtr<IVxVideoFrame> output = RenderPlaced(glow.get(), input.get(), settings.get());
        ASSERT_TRUE(output);
        SVxImagePosition position {};
        output->GetImagePosition(&position);
        // The reach: 24 x (10 + 20) / 1080 = 0.67 pixels each side, rounded up to whole pixels.
        EXPECT_GE(position.width, 25u);
        const SCpuImage out = Read(output.get());
        const int offset = int(position.width - 24) / 2;
        // Beside the square the frame got brighter; far from it it stays.
        EXPECT_GT(out.at(offset + 7, offset + 12)[0], 0.2f + 4.0f / 255);
        EXPECT_NEAR(out.at(offset + 1, offset + 1)[0], 0.2f, 2.0f / 255);

        const float black[4] = { 0, 0, 0, 1 };
        settings->SetColorParam(400, black);
        const SCpuImage untinted = Read(RenderPlaced(glow.get(), input.get(), settings.get()).get());
        EXPECT_NEAR(untinted.at(offset + 7, offset + 12)[0], 0.2f, 2.0f / 255);
        EXPECT_NEAR(untinted.at(offset + 12, offset + 12)[0], 1.0f, 2.0f / 255);
    }
}
