// "alpha glow": when it passes through and how far the output grows, and on llvmpipe with its real
// sub-effects the composite against a CPU reference over the chain's own result, in both row orders
// and on half-float outputs, the frame's alpha kept.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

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

TEST_F(CVxAlphaGlowTest, AddsTheTintedBlurredEdgeToTheColourAndKeepsAlpha)
{
    const CVxComPtr<IVxVideoEffect> glow = CreateEffect("alpha glow");
    const SCpuImage picture = Disc();
    const float tint[4] = { 1.0f, 0.5f, 0.25f, 1.0f };
    const float intensity = 0.8f;
    const float inflation = 0.5f;
    const float radius = 4.0f;
    const float threshold = 0.1f;
    // The widening on a frame of 32 lines.
    const float reach = inflation * 20.0f / 1080.0f * 32.0f;
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << int(rows) << " " << halfFloat);
            // The chain as the effect runs it, each step on a frame of the picture's size.
            const auto step = [&](const char* name, IVxVideoFrame* source,
                                  const std::function<void(IVxEffectSettings*)>& set) {
                const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
                const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
                set(settings.get());
                settings->SetForceIdenticalPosition(true);
                VxResult result = VxResultFailure;
                CVxComPtr<IVxVideoFrame> out = RenderNew(effect.get(), { source }, settings.get(), &result);
                EXPECT_EQ(result, VxResultSuccess) << name;
                return out;
            };
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
            const CVxComPtr<IVxVideoFrame> edges
                = step("alpha edge", input.get(), [&](IVxEffectSettings* s) { s->SetFloatParam(300, threshold); });
            const CVxComPtr<IVxVideoFrame> widened
                = step("inflation", edges.get(), [&](IVxEffectSettings* s) { s->SetFloatParam(100, reach); });
            const SCpuImage blurred = Read(
                step("gaussian blur", widened.get(), [&](IVxEffectSettings* s) { s->SetFloatParam(100, radius); }).get());

            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(glow.get());
            settings->SetColorParam(400, tint);
            settings->SetFloatParam(100, radius);
            settings->SetFloatParam(200, intensity);
            settings->SetFloatParam(300, inflation);
            settings->SetFloatParam(500, threshold);
            settings->SetForceIdenticalPosition(true);
            VxResult result = VxResultFailure;
            const SCpuImage out = Read(RenderNew(glow.get(), { input.get() }, settings.get(), &result).get());
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage expected = SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
                const RgbaF b = picture.at(x, y);
                const RgbaF m = blurred.at(x, y);
                RgbaF c { b[0] + m[0] * tint[0] * intensity, b[1] + m[1] * tint[1] * intensity,
                    b[2] + m[2] * tint[2] * intensity, b[3] };
                if (!halfFloat) {
                    for (float& v : c)
                        v = std::min(v, 1.0f);
                }
                return c;
            });
            EXPECT_TRUE(ImagesNear(out, expected, 2.0f / 255));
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
