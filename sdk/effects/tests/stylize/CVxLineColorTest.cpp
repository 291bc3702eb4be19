// "line color" on llvmpipe against a CPU reference of its pass: the line colour on white and on
// nothing, the glow, both row orders and half-float outputs, and the gradient that "shape" paints.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Draws small generated pictures with the effect and checks the pixels read back against values
// worked out on the CPU. RenderLines does the drawing for both tests, with a new context for each
// render. The first test gives LineArt both to the effect and to LinesReference and wants the two
// results to agree. The second draws plain black, where the line strength is full, so the gradient
// shows undiluted and single pixels can be sampled.
class CVxLineColorTest : public GpuEffectTest {
protected:
    // Failed expectations here don't stop the calling test, and a render without output gives an
    // empty SCpuImage, so check the size before reading pixels by position.
    SCpuImage RenderLines(IVxVideoEffect* effect, IVxVideoFrame* input, IVxEffectSettings* settings)
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> context(made);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderOnUnion(effect, { input }, settings, context.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return output ? Read(output.get()) : SCpuImage();
    }
};

// Line art: grey levels from black to white across, half opaque in the bottom rows.
SCpuImage LineArt()
{
    return SCpuImage::Generate(32, 8, [](int x, int y) {
        const float a = y >= 6 ? 128.0f / 255.0f : 1.0f;
        // Colour is premultiplied by alpha: red at x = 31 is 248/255 in an opaque row and that
        // times 128/255 in rows 6 and 7.
        const float v = float(x * 8) / 255.0f * a;
        return RgbaF { v, v * 0.5f, v, a };
    });
}

SCpuImage LinesReference(const SCpuImage& in, const float color[3], bool transparent, bool glow)
{
    return SCpuImage::Generate(in.width, in.height, [&](int x, int y) {
        const RgbaF s = in.at(x, y);
        // The weights add up to 1, so black has strength 1 whatever its alpha. Across an opaque
        // row the strength falls from 1 to about 0.375, which crosses both glow thresholds below.
        const float strength = 0.2126f * (1 - s[0]) + 0.7152f * (1 - s[1]) + 0.0722f * (1 - s[2]);
        float rgb[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = (transparent ? 0.0f : 1.0f) * (1 - strength) + color[c] * strength;
        float a = transparent ? s[3] * strength : s[3];
        if (glow) {
            // Up to 0.7 only the square root changes the colour; from 0.95 on g is 1 and the pixel
            // turns white whatever the line colour.
            const float g = GlslSmoothStep(0.7f, 0.95f, strength);
            for (float& c : rgb)
                c = std::sqrt(c * (1 - g) + g);
            // Alpha and strength aren't negative for this art, so the glow makes the pixel opaque
            // even when the background is transparent.
            a = a >= 0 ? 1.0f : 0.0f;
        }
        return RgbaF { rgb[0] * a, rgb[1] * a, rgb[2] * a, a };
    });
}

} // namespace

TEST_F(CVxLineColorTest, PaintsTheLinesOnWhiteOrNothingWithAnOptionalGlow)
{
    const CVxComPtr<IVxVideoEffect> lines = CreateEffect("line color");
    const SCpuImage art = LineArt();
    const float color[4] = { 0.2f, 0.6f, 0.9f, 1.0f };
    for (const bool transparent : { false, true }) {
        for (const bool glow : { false, true }) {
            for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
                for (const bool halfFloat : { false, true }) {
                    SCOPED_TRACE(::testing::Message() << transparent << glow << int(rows) << halfFloat);
                    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(lines.get());
                    settings->SetColorParam(200, color);
                    settings->SetBooleanParam(400, transparent);
                    settings->SetMenuParam(500, glow ? 1 : 0);
                    const SCpuImage out = RenderLines(lines.get(), FrameOf(art, rows, halfFloat).get(), settings.get());
                    EXPECT_TRUE(ImagesNear(out, LinesReference(art, color, transparent, glow), 2.0f / 255));
                }
            }
        }
    }
}

TEST_F(CVxLineColorTest, GradientLinesRunFromTheStartColourToTheEndColour)
{
    const CVxComPtr<IVxVideoEffect> lines = CreateEffect("line color");
    const SCpuImage black = SCpuImage::Generate(64, 16, [](int, int) { return RgbaF { 0, 0, 0, 1 }; });
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(lines.get());
    settings->SetMenuParam(100, 1);
    settings->SetStringParam(300, CVxString("(-32,0);(32,0);(1,0,0,1|0|0,0,1,1|1)"));
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        const SCpuImage out = RenderLines(lines.get(), FrameOf(black, rows).get(), settings.get());
        // Stops the test before the reads at fixed positions below if nothing was rendered.
        ASSERT_EQ(out.width, 64);
        // The centre of pixel 1 lies 1.5/64 = 0.023 of the way along, so a linear blend gives red
        // 0.977 and blue 0.023; pixel 62 is its mirror image.
        EXPECT_GT(out.at(1, 8)[0], 0.9f);
        EXPECT_LT(out.at(1, 8)[2], 0.1f);
        EXPECT_GT(out.at(62, 8)[2], 0.9f);
        EXPECT_LT(out.at(62, 8)[0], 0.1f);
        EXPECT_NEAR(out.at(32, 2)[0], out.at(32, 13)[0], 1.0f / 255);
    }
}
