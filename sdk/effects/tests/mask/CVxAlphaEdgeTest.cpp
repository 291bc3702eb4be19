// "alpha edge" on llvmpipe against the CPU edge: horizontal and vertical alpha steps, a square's rim
// on all four sides in both row orders, the hard and soft thresholds, the width, "Keep RGB", an opaque
// input rendered as a step of another effect and half-float output.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using CVxAlphaEdgeTest = GpuEffectTest;

constexpr int kAlphaPictureWidth = 12;
constexpr int kAlphaPictureHeight = 10;

SCpuImage PictureWithAlpha(const std::function<float(int, int)>& alpha)
{
    return SCpuImage::Generate(kAlphaPictureWidth, kAlphaPictureHeight, [&](int x, int y) {
        const float a = alpha(x, y);
        return RgbaF { 0.8f * a, 0.3f * a, 0.5f * a, a };
    });
}

struct SEdgeSetup {
    float strength = 0.5f;
    float threshold = 0.0f;
    float width = 1.0f;
    RgbaF color { 1.0f, 0.5f, 0.25f, 1.0f };
    bool keepRgb = false;
    bool smooth = false;
};

float Smoothstep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The largest alpha change towards the four neighbours a width away, the same in either row order.
SCpuImage EdgeReference(const SCpuImage& input, const SEdgeSetup& setup)
{
    const int step = int(setup.width);
    return SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        const float a = input.at(x, y)[3];
        float g = 0.0f;
        for (const auto& [dx, dy] : { std::pair { step, 0 }, { -step, 0 }, { 0, step }, { 0, -step } })
            g = std::max(g, std::fabs(a - input.clamped(x + dx, y + dy)[3]));
        g *= setup.smooth ? Smoothstep(setup.threshold, setup.threshold + 0.4f, g) : (g >= setup.threshold ? 1.0f : 0.0f);
        g = std::min(g * 10.0f * setup.strength, 1.0f);
        const float weight = setup.keepRgb ? g : g * a;
        return RgbaF { setup.color[0] * weight, setup.color[1] * weight, setup.color[2] * weight, a };
    });
}

// An opaque square, columns 3 to 8 and rows 2 to 7, on a transparent frame.
float SquareAlpha(int x, int y)
{
    return x >= 3 && x <= 8 && y >= 2 && y <= 7 ? 1.0f : 0.0f;
}

} // namespace

TEST_F(CVxAlphaEdgeTest, DrawsTheAlphaChangesInTheEdgeColour)
{
    const auto horizontalStep = [](int, int y) { return y < 5 ? 1.0f : 0.2f; };
    const auto verticalStep = [](int x, int) { return x < 6 ? 1.0f : 0.0f; };
    const auto ramp = [](int, int y) { return float(y * 25) / 255.0f; };
    const auto with = [](auto change) {
        SEdgeSetup setup;
        change(setup);
        return setup;
    };
    struct SCase {
        const char* name;
        std::function<float(int, int)> alpha;
        SEdgeSetup setup;
    };
    const SCase cases[] = {
        { "horizontal step", horizontalStep, SEdgeSetup {} },
        { "vertical step", verticalStep, SEdgeSetup {} },
        { "square keep rgb width 2", SquareAlpha, with([](SEdgeSetup& s) {
             s.keepRgb = true;
             s.width = 2.0f;
         }) },
        { "opaque is black", [](int, int) { return 1.0f; }, SEdgeSetup {} },
        { "keep rgb", horizontalStep, with([](SEdgeSetup& s) { s.keepRgb = true; }) },
        { "width 0", horizontalStep, with([](SEdgeSetup& s) { s.width = 0.0f; }) },
        { "width 3", horizontalStep, with([](SEdgeSetup& s) { s.width = 3.0f; }) },
        { "weak ramp", ramp, with([](SEdgeSetup& s) { s.strength = 0.3f; }) },
        { "hard threshold", ramp, with([](SEdgeSetup& s) { s.threshold = 0.2f; }) },
        { "soft threshold", horizontalStep, with([](SEdgeSetup& s) {
             s.threshold = 0.3f;
             s.smooth = true;
         }) },
    };
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("alpha edge");
    for (const SCase& c : cases) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
        settings->SetFloatParam(200, c.setup.strength);
        settings->SetFloatParam(300, c.setup.threshold);
        settings->SetFloatParam(400, c.setup.width);
        settings->SetColorParam(500, c.setup.color.data());
        settings->SetBooleanParam(600, c.setup.keepRgb);
        settings->SetBooleanParam(800, c.setup.smooth);
        const SCpuImage picture = PictureWithAlpha(c.alpha);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            for (const bool halfFloat : { false, true }) {
                if (halfFloat && rows == ETestRows::Uploaded)
                    continue;
                SCOPED_TRACE(::testing::Message() << c.name << " rows " << int(rows) << halfFloat);
                const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
                VxResult result = VxResultFailure;
                const CVxComPtr<IVxVideoFrame> output = RenderNew(edge.get(), { input.get() }, settings.get(), &result);
                ASSERT_EQ(result, VxResultSuccess);
                EXPECT_TRUE(ImagesNear(Read(output.get()), EdgeReference(picture, c.setup), 1.5f / 255));
            }
        }
    }
}

// The rim of a filled square lies just inside each of its four sides (outside, alpha 0 hides it),
// and storing the rows the other way round changes nothing.
TEST_F(CVxAlphaEdgeTest, ASquareShowsItsRimOnAllFourSidesInEitherRowOrder)
{
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("alpha edge");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
    settings->SetFloatParam(400, 1.0);
    const SCpuImage picture = PictureWithAlpha(SquareAlpha);
    SCpuImage pictures[2];
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        pictures[int(rows)] = Read(RenderNew(edge.get(), { input.get() }, settings.get(), &result).get());
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage& out = pictures[int(rows)];
        for (const auto& [x, y] : { std::pair { 3, 4 }, { 8, 4 }, { 5, 2 }, { 5, 7 } })
            EXPECT_FLOAT_EQ(out.at(x, y)[0], 1.0f) << x << "," << y;
        EXPECT_EQ(out.at(5, 4)[0], 0.0f);
        EXPECT_EQ(out.at(0, 0)[0], 0.0f);
    }
    EXPECT_TRUE(ImagesNear(pictures[0], pictures[1], 0));
}

TEST_F(CVxAlphaEdgeTest, NoStrengthPassesThrough)
{
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("alpha edge");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(PictureWithAlpha(SquareAlpha));
    IVxVideoFrame* inputs[] = { input.get() };
    for (const auto& [strength, passes] : { std::pair { 0.0f, true }, { 0.000009f, true }, { 0.001f, false } }) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
        settings->SetFloatParam(200, strength);
        std::uint32_t index = 2;
        EXPECT_EQ(edge->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), passes) << strength;
    }
}

// Whole widths read the nearest texel, others blend between texels: a width a hair off a whole one
// draws the same picture, and a tap half way between rows sees the mean of both.
TEST_F(CVxAlphaEdgeTest, WholeAndBetweenPixelWidthsReadTheirTaps)
{
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("alpha edge");
    const SCpuImage picture = PictureWithAlpha([](int x, int y) { return x < 6 && y < 5 ? 1.0f : 0.2f; });
    const auto render = [&](float width, ETestRows rows) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
        const RgbaF white { 1.0f, 1.0f, 1.0f, 1.0f };
        settings->SetFloatParam(200, 0.1);
        settings->SetFloatParam(300, 0.0);
        settings->SetFloatParam(400, width);
        settings->SetColorParam(500, white.data());
        settings->SetBooleanParam(600, true);
        settings->SetBooleanParam(800, false);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(edge.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    };
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        for (const float width : { 1.0f, 2.0f, 3.0f })
            EXPECT_TRUE(ImagesNear(render(width, rows), render(width + 0.001f, rows), 1.0f / 255)) << width;
        // Row 3's taps 1.5 rows away fall between rows 4 and 5: alpha 0.6 against the pixel's 1.
        const SCpuImage between = render(1.5f, rows);
        EXPECT_NEAR(between.at(2, 3)[0], 0.4f, 1.5f / 255);
        EXPECT_NEAR(between.at(2, 1)[0], 0.0f, 1.0f / 255);
    }
}
