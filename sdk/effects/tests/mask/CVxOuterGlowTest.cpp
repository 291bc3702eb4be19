// "outer glow": the reach and the grown geometry, the short side found again on the grown frame,
// and on llvmpipe with its real sub-effects: a bright square glowing beyond its edge in both modes
// while a black tint changes nothing, the passes against the same on the CPU, the steps of no
// radius left out, and a smooth sky crossing the threshold glowing without a band.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "OuterGlowReference.h"
#include "VxOuterGlowReach_p.h"
#include "VxRenderVideoEffect.h"
#include "VxSaveTestPicture.h"
#include "VxTestLandscape.h"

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
    const SVxDefaultGeometry fallback { std::int32_t(position.width), std::int32_t(position.height), { 1, 1 },
        { 1, 1 } };
    IVxVideoFrame* made = nullptr;
    EXPECT_EQ(RenderVideoEffect(effect, inputs, 1, settings, nullptr, 0, &fallback, VxDispatchDeriveGeometry, &made),
        VxResultSuccess);
    return CVxComPtr<IVxVideoFrame>(made);
}

SCpuImage GlowLandscape(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        return VxLandscapePixel(x, y, width, height, [](int, int, float v, float) {
            return RgbaF { 0.25f, 0.35f + 0.2f * v, 0.15f, 1.0f };
        });
    });
}

SCpuImage Placed(const SCpuImage& picture, int width, int height)
{
    const int left = (width - picture.width) / 2;
    const int top = (height - picture.height) / 2;
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        const int px = x - left;
        const int py = y - top;
        return px >= 0 && py >= 0 && px < picture.width && py < picture.height ? picture.at(px, py) : RgbaF {};
    });
}

// A bright disc over nothing, its edge one pixel soft, a darker band across it, and beside it a
// patch of fine detail: a square of pixels each bright or transparent by a hash.
SCpuImage BrightSubject(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        const int px = x - width / 16;
        const int py = y - height / 16;
        if (px >= 0 && py >= 0 && px < width / 12 && py < width / 12) {
            const bool lit = ((std::uint32_t(x) * 2654435761u) ^ (std::uint32_t(y) * 40503u)) >> 31;
            return lit ? RgbaF { 1, 1, 1, 1 } : RgbaF {};
        }
        const float dx = float(x) + 0.5f - float(width) / 2;
        const float dy = float(y) + 0.5f - float(height) / 2;
        const float a = std::clamp(float(height) / 4 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        const float v = std::fabs(dy) < float(height) / 40 ? 0.3f : 0.9f;
        return RgbaF { v * a, v * 0.95f * a, v * 0.8f * a, a };
    });
}

// The tinted glow added (or screened) wherever it reaches; the frame keeps its alpha.
SCpuImage GlowComposite(const SCpuImage& frame, const SCpuImage& glow, int mode)
{
    return SCpuImage::Generate(frame.width, frame.height, [&](int x, int y) {
        const RgbaF& f = frame.at(x, y);
        const RgbaF& g = glow.at(x, y);
        RgbaF out {};
        for (int c = 0; c < 3; ++c)
            out[c] = mode == 0 ? f[c] + g[c] : 1 - (1 - f[c]) * (1 - g[c]);
        out[3] = f[3];
        return OuterGlowReference::Stored(out);
    });
}

// A sky from a deep blue at the top to a pale one at the bottom, its grey level crossing the
// threshold of 0.5 a third of the way down.
SCpuImage SmoothSky(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int, int y) {
        const float t = (float(y) + 0.5f) / float(height);
        return RgbaF { 0.2f + 0.6f * t, 0.3f + 0.55f * t, 0.7f + 0.25f * t, 1.0f };
    });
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

// The passes on the CPU at the defaults: the bright pixels' mask spread, blurred with the blur's
// own taps and added (or screened) on, each stored in 8 bits as the intermediate frames hold it.
TEST_F(CVxOuterGlowTest, MatchesItsPassesOnTheCpu)
{
    struct SCase {
        const char* name;
        SCpuImage picture;
        std::uint32_t mode;
        bool halfFloat;
    };
    const SCase cases[] = {
        { "landscape", GlowLandscape(128, 72), 0, false },
        { "subject", BrightSubject(128, 72), 0, false },
        { "subject-half-float-screen", BrightSubject(128, 72), 1, true },
        { "wide-blur", GlowLandscape(320, 180), 0, false },
        { "sky", SmoothSky(160, 90), 0, false },
    };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("outer glow");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetMenuParam(500, c.mode);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(c.picture, ETestRows::Uploaded, c.halfFloat);
        const SCpuImage out = Read(RenderPlaced(effect.get(), input.get(), settings.get()).get());
        ASSERT_FALSE(VxSaveTestPicture(out, c.name).empty());
        const SVxOuterGlowReach reach = VxOuterGlowReach(0.5f, 1.0f, float(c.picture.height));
        const SCpuImage placed = Placed(c.picture, out.width, out.height);
        using namespace OuterGlowReference;
        const SCpuImage glow = Blur(Spread(Mask(placed, 0.5f), reach.spread), reach.blur);
        EXPECT_TRUE(ImagesNear(out, GlowComposite(placed, glow, int(c.mode)), 3.0f / 255));
    }
}

// A spread or blur whose radius leaves its input as it is is no pass: the half-covered rim of the
// subject keeps its coverage rather than the spread's clamped sum of taps at one point.
TEST_F(CVxOuterGlowTest, LeavesOutTheStepsOfNoRadius)
{
    struct SCase {
        const char* name;
        float blurRadius;
        float intensity;
        bool spreads;
        bool blurs;
    };
    const SCase cases[] = {
        { "no-spread", 0.0f, 1.0f, false, true },
        { "no-blur", 1.0f, 0.0001f, true, false },
        { "neither", 0.0f, 0.0001f, false, false },
    };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("outer glow");
    const SCpuImage picture = BrightSubject(128, 72);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetFloatParam(100, c.blurRadius);
        settings->SetFloatParam(200, c.intensity);
        const SCpuImage out = Read(RenderPlaced(effect.get(), input.get(), settings.get()).get());
        const SVxOuterGlowReach reach = VxOuterGlowReach(c.blurRadius, c.intensity, float(picture.height));
        const SCpuImage placed = Placed(picture, out.width, out.height);
        using namespace OuterGlowReference;
        SCpuImage glow = Mask(placed, 0.5f);
        if (c.spreads)
            glow = Spread(glow, reach.spread);
        if (c.blurs)
            glow = Blur(glow, reach.blur);
        EXPECT_TRUE(ImagesNear(out, GlowComposite(placed, glow, 0), 3.0f / 255));
    }
}

// A smooth sky whose grey level crosses the threshold stays smooth down every column: the glow is
// continuous where the bright part begins. The frame's alpha is the input's, also beyond it.
TEST_F(CVxOuterGlowTest, ASmoothSkyGlowsWithoutABand)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("outer glow");
    const SCpuImage sky = SmoothSky(320, 180);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage out = Read(RenderPlaced(effect.get(), FrameOf(sky).get(), settings.get()).get());
    ASSERT_FALSE(VxSaveTestPicture(out, "sky-band").empty());
    const int left = (out.width - sky.width) / 2;
    const int top = (out.height - sky.height) / 2;
    float worstStep = 0;
    for (int y = top + 1; y < top + sky.height; ++y)
        worstStep = std::max(worstStep, std::fabs(out.at(left + 160, y)[2] - out.at(left + 160, y - 1)[2]));
    EXPECT_LE(worstStep, 6.0f / 255) << "a hard edge down the middle column";
    EXPECT_FLOAT_EQ(out.at(left + 160, top + 90)[3], 1.0f);
    EXPECT_FLOAT_EQ(out.at(2, 2)[3], 0.0f) << "the grown border has no picture of its own";
}
