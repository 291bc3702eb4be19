// "alpha glow": when it passes through and how far the output grows, and on llvmpipe with its real
// sub-effects the composite against a CPU reference over the chain's own result at full size, in
// both row orders and on half-float outputs, the frame's alpha kept; a wide glow, softened at a
// quarter of the size, near it.
#include "GpuEffectTest.h"
#include "VxSaveTestPicture.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using CVxAlphaGlowTest = GpuEffectTest;

// An opaque disc in a transparent frame.
SCpuImage Disc()
{
    return SCpuImage::Generate(40, 32, [](int x, int y) {
        const bool inside = std::hypot(float(x) - 19.5f, float(y) - 15.5f) < 9.0f;
        return inside ? RgbaF { 0.2f, 0.4f, 0.6f, 1.0f } : RgbaF { 0, 0, 0, 0 };
    });
}

} // namespace

TEST_F(CVxAlphaGlowTest, PassesThroughWithoutAVisibleGlowAndGrowsByItsReach)
{
    const CVxComPtr<IVxVideoEffect> glow = CreateEffect("alpha glow");
    const struct {
        double intensity, inflation, radius;
        std::uint32_t width, height;
    } cases[] = {
        { 0, 0, 100, 1920, 1080 },
        // A radius of 0 counts as 1.
        { 0.5, 0, 0, 1922, 1088 },
        { 0.5, 0, 0.000001, 1920, 1080 },
        // 20 pixels of widening on 1080 lines.
        { 0.5, 1, 100, 2160, 1326 },
    };
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 1920, 1080, 0, 0 });
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.intensity << " " << c.inflation << " " << c.radius);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(glow.get());
        settings->SetFloatParam(200, c.intensity);
        settings->SetFloatParam(300, c.inflation);
        settings->SetFloatParam(100, c.radius);
        IVxVideoFrame* inputs[] = { input.get() };
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback;
        ASSERT_EQ(glow->GetOutputGeometry(inputs, 1, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        EXPECT_EQ(position.width, c.width);
        EXPECT_EQ(position.height, c.height);
        settings->SetForceIdenticalPosition(true);
        ASSERT_EQ(glow->GetOutputGeometry(inputs, 1, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        EXPECT_EQ(position.width, 1920u);
    }

    const CVxComPtr<IVxEffectSettings> defaults = CreateSettings(glow.get());
    const CVxComPtr<IVxVideoFrame> small = FrameOf(Disc());
    IVxVideoFrame* inputs[] = { small.get() };
    const SVxDefaultGeometry fallback { 40, 32, { 1, 1 }, { 1, 1 } };
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(RenderVideoEffect(glow.get(), inputs, 1, defaults.get(), nullptr, 0, &fallback, 0, &made), VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> output(made);
    EXPECT_EQ(output.get(), small.get());
}

namespace {

struct SGlow {
    float intensity;
    float inflation;
    float radius;
    float threshold;
};

const float kTint[4] = { 1.0f, 0.5f, 0.25f, 1.0f };

class CVxAlphaGlowChainTest : public GpuEffectTest {
protected:
    // The effect's output over the input, with the frame's position kept.
    SCpuImage Glowed(IVxVideoFrame* input, const SGlow& glow)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect("alpha glow");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetColorParam(400, kTint);
        settings->SetFloatParam(100, glow.radius);
        settings->SetFloatParam(200, glow.intensity);
        settings->SetFloatParam(300, glow.inflation);
        settings->SetFloatParam(500, glow.threshold);
        settings->SetForceIdenticalPosition(true);
        VxResult result = VxResultFailure;
        const SCpuImage out = Read(RenderNew(effect.get(), { input }, settings.get(), &result).get());
        EXPECT_EQ(result, VxResultSuccess);
        return out;
    }

    // The chain run step by step on frames of the picture's size, its tinted glow added on the CPU.
    SCpuImage ChainReference(const SCpuImage& picture, IVxVideoFrame* input, const SGlow& glow, bool halfFloat)
    {
        // The widening is measured on the frame's lines.
        const float reach = glow.inflation * 20.0f / 1080.0f * float(std::min(picture.width, picture.height));
        const CVxComPtr<IVxVideoFrame> edges
            = RenderStep("alpha edge", input, [&](IVxEffectSettings* s) { s->SetFloatParam(300, glow.threshold); });
        const CVxComPtr<IVxVideoFrame> widened
            = RenderStep("inflation", edges.get(), [&](IVxEffectSettings* s) { s->SetFloatParam(100, reach); });
        const SCpuImage blurred = Read(
            RenderStep("gaussian blur", widened.get(), [&](IVxEffectSettings* s) { s->SetFloatParam(100, glow.radius); })
                .get());
        return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
            const RgbaF b = picture.at(x, y);
            const RgbaF m = blurred.at(x, y);
            RgbaF c { b[0] + m[0] * kTint[0] * glow.intensity, b[1] + m[1] * kTint[1] * glow.intensity,
                b[2] + m[2] * kTint[2] * glow.intensity, b[3] };
            if (!halfFloat) {
                for (float& v : c)
                    v = std::min(v, 1.0f);
            }
            return c;
        });
    }
};

} // namespace

TEST_F(CVxAlphaGlowChainTest, AddsTheTintedBlurredEdgeToTheColourAndKeepsAlpha)
{
    const SCpuImage picture = Disc();
    const SGlow glow { 0.8f, 0.5f, 4.0f, 0.1f };
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << int(rows) << " " << halfFloat);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
            const SCpuImage out = Glowed(input.get(), glow);
            EXPECT_TRUE(ImagesNear(out, ChainReference(picture, input.get(), glow, halfFloat), 2.0f / 255));
            // Beyond the disc the glow shows without alpha; the far corner stays empty.
            float outside = 0;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    if (picture.at(x, y)[3] == 0.0f)
                        outside = std::max(outside, out.at(x, y)[0]);
                }
            }
            EXPECT_GT(outside, 0.05f);
            EXPECT_EQ(out.at(0, 0)[0], 0.0f);
        }
    }
}

// A wide glow is softened at a quarter of the size; it stays near what the chain makes at full size.
// There the blur steps radius / 15 pixels between its taps, so on bands a few steps wide it is
// itself some hundredths off a smooth Gaussian, which the quarter-size blur of averaged pixels is
// not: the tolerance is that far.
TEST_F(CVxAlphaGlowChainTest, AWideGlowMatchesTheChainAtFullSize)
{
    const SCpuImage picture = SCpuImage::Generate(400, 240, [](int x, int y) {
        const bool inside = std::hypot(float(x) - 160.5f, float(y) - 120.5f) < 60.0f
            || (x > 260 && x < 272 && y > 40 && y < 200);
        return inside ? RgbaF { 0.2f, 0.4f, 0.6f, 1.0f } : RgbaF { 0, 0, 0, 0 };
    });
    for (const SGlow& glow : { SGlow { 0.8f, 1.0f, 30.0f, 0.1f }, SGlow { 0.8f, 1.0f, 60.0f, 0.1f },
             SGlow { 1.0f, 1.0f, 100.0f, 0.0f } }) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << glow.radius << " " << halfFloat);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Uploaded, halfFloat);
            const SCpuImage out = Glowed(input.get(), glow);
            VxSaveTestPicture(out, "radius-" + std::to_string(int(glow.radius)) + (halfFloat ? "-half-float" : ""));
            EXPECT_TRUE(ImagesNear(out, ChainReference(picture, input.get(), glow, halfFloat), 12.0f / 255));
        }
    }
}
