// "outer glow": the reach and the grown geometry, the short side found again on the grown frame,
// and on llvmpipe with its real sub-effects: a bright square glowing beyond its edge in both modes
// while a black tint changes nothing, the passes against the same on the CPU, and a subject over
// nothing glowing smoothly around its edge.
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
    const SVxDefaultGeometry fallback { std::int32_t(position.width), std::int32_t(position.height), { 1, 1 }, { 1, 1 } };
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

// The glow added (or screened) outside the bright area, lending its coverage where the frame is
// transparent.
SCpuImage GlowComposite(const SCpuImage& frame, const SCpuImage& mask, const SCpuImage& glow, int mode)
{
    return SCpuImage::Generate(frame.width, frame.height, [&](int x, int y) {
        const RgbaF& f = frame.at(x, y);
        const float g = glow.at(x, y)[3] * (1 - mask.at(x, y)[3]);
        RgbaF out {};
        for (int c = 0; c < 3; ++c)
            out[c] = mode == 0 ? f[c] + g : 1 - (1 - f[c]) * (1 - g);
        out[3] = f[3] + g * (1 - f[3]);
        return OuterGlowReference::Stored(out);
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

// The passes on the CPU at the defaults: the bright pixels' mask spread, blurred and combined
// outside it. Small frames blur as the passes do; a larger one, whose spread and blur run on the
// halved mask, against a Gaussian with a tap on every pixel (spreading the halved mask widens
// partly covered edges a little).
TEST_F(CVxOuterGlowTest, MatchesItsPassesOnTheCpu)
{
    struct SCase {
        const char* name;
        SCpuImage picture;
        std::uint32_t mode;
        bool halfFloat;
        float tolerance;
    };
    const SCase cases[] = {
        { "landscape", GlowLandscape(128, 72), 0, false, 3.0f / 255 },
        { "subject", BrightSubject(128, 72), 0, false, 3.0f / 255 },
        { "subject-half-float-screen", BrightSubject(128, 72), 1, true, 3.0f / 255 },
        { "halved", GlowLandscape(320, 180), 0, false, 7.0f / 255 },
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
        const SCpuImage mask = Mask(placed, 0.5f);
        const SCpuImage spread = Spread(mask, reach.spread);
        const bool halved = reach.blur > 15;
        const SCpuImage glow = halved ? DenseBlur(spread, reach.blur) : Blur(spread, reach.blur);
        EXPECT_TRUE(ImagesNear(out, GlowComposite(placed, mask, glow, int(c.mode)), c.tolerance));
    }
}

// A subject over nothing keeps its picture and glows around it; at 720p the glow falls off
// smoothly, with no grid of spread taps.
TEST_F(CVxOuterGlowTest, GlowsAroundASubjectSmoothly)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("outer glow");
    const SCpuImage subject = BrightSubject(1280, 720);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage out = Read(RenderPlaced(effect.get(), FrameOf(subject).get(), settings.get()).get());
    ASSERT_FALSE(VxSaveTestPicture(out, "subject").empty());
    const int left = (out.width - subject.width) / 2;
    const int top = (out.height - subject.height) / 2;
    // A row through the bright part of the disc, whose edge there is 156 pixels from its middle.
    const int row = top + 450;
    const int edge = left + 640 - 156;
    // Inside the subject its own picture; beside it the glow, opaque enough to be seen over nothing.
    EXPECT_TRUE(PixelNear(out.at(left + 640, row), subject.at(640, 450), 1.0f / 255));
    EXPECT_GT(out.at(edge - 10, row)[3], 0.3f);
    // Along the row up to the disc's edge, and along the row through the spot, the glow's slope
    // changes by at most a step of 8 bits.
    const auto smooth = [&out](int y, int from, int to) {
        float worst = 0;
        for (int x = from; x < to; ++x)
            worst = std::max(worst, std::fabs(out.at(x - 1, y)[3] - 2 * out.at(x, y)[3] + out.at(x + 1, y)[3]));
        return worst;
    };
    EXPECT_LE(smooth(row, 1, edge - 2), 2.0f / 255);
    EXPECT_LE(smooth(top + 90, 1, left + 78), 2.0f / 255);
}
