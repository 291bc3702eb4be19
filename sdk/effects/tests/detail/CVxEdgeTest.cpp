// "edge" on llvmpipe against CPU models of its Sobel and Roberts passes in both blend modes, its
// soft threshold over the bilateral smoothing and its glow over the Gaussian blurs.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using CVxEdgeTest = GpuEffectTest;

// Renders the "edge" effect on the GPU and compares each result with a picture worked out on the
// CPU. EdgePicture supplies the input, EdgeOf computes one pixel's edge, and EdgeModel lays those
// edges over a picture or weighs them by its alpha. SetEdgeSettings hands the same SEdgeSettings
// to the effect, so model and render describe one case. The smoothing and glow tests first run the
// bilateral or blur effect themselves and feed its output into the model. Fractional widths are
// checked without the model, which handles whole ones only.
constexpr int kEdgeWidth = 640;
constexpr int kEdgeHeight = 360;

// Blocks of red of several contrasts with a soft ramp and a half-transparent band, premultiplied.
SCpuImage EdgePicture()
{
    // Channels are rounded to whole 255ths so that an 8-bit frame can hold them exactly. Blocks
    // are 40 by 30 pixels: at (40, 30) the red is (37 + 53) % 200 + 30 = 120, before alpha. Rows
    // 271 and below have alpha 128 / 255, and their colours are scaled by it.
    return SCpuImage::Generate(kEdgeWidth, kEdgeHeight, [](int x, int y) {
        const float alpha = y > kEdgeHeight * 3 / 4 ? 128.0f / 255 : 1.0f;
        const float block = float(((x / 40) * 37 + (y / 30) * 53) % 200 + 30) / 255.0f;
        const float red = std::round((x % 160 < 80 ? block : float(x % 80) / 80.0f) * alpha * 255) / 255;
        return RgbaF { red, std::round(0.4f * alpha * 255) / 255, std::round(float(y % 256) / 255 * alpha * 255) / 255,
            alpha };
    });
}

// The defaults for strength, threshold, width, colour and the two flags equal those listed for
// "edge" in DetailDescriptors, so an empty initialiser tests Sobel with the ordinary values.
struct SEdgeSettings {
    bool roberts = false;
    float strength = 0.5f;
    float threshold = 0;
    float width = 1;
    RgbaF colour { 1, 1, 1, 1 };
    bool keepRgb = false;
    // In the model this only selects the soft threshold. The bilateral smoothing has to be in the
    // source picture already.
    bool smooth = false;
};

// The edge pass's colour at (x, y) of the source, rows from the top: its taps' +v is up in the
// picture. Whole widths put every tap on a texel centre, where the linear read is the texel.
RgbaF EdgeOf(const SCpuImage& source, int x, int y, const SEdgeSettings& s)
{
    // The cast drops any fraction, so 1.5 would be modelled as 1. Callers must pass whole widths;
    // 0 puts all taps on one pixel and yields no edge.
    const int step = int(s.width);
    const auto red = [&](int dx, int dy) { return source.clamped(x + dx * step, y - dy * step)[0]; };
    float g = 0;
    if (s.roberts) {
        g = std::fabs(red(0, 0) - red(1, 1)) + std::fabs(red(0, 1) - red(1, 0));
    } else {
        // A vertical step from red 0 to red 1 gives h = 4 and v = 0, hence g = 4 * 0.1768 =
        // 0.7072.
        const float h = 2 * red(1, 0) + red(1, 1) + red(1, -1) - 2 * red(-1, 0) - red(-1, 1) - red(-1, -1);
        const float v = 2 * red(0, 1) + red(-1, 1) + red(1, 1) - 2 * red(0, -1) - red(-1, -1) - red(1, -1);
        g = std::sqrt(h * h + v * v) * 0.1768f;
    }
    // The soft threshold rises over 0.4 above the threshold instead of switching at it. With a
    // threshold of 0.05, a g of 0.25 gives t = 0.5 and soft = 0.5, and the full edge is reached at
    // 0.45.
    const float t = std::clamp((g - s.threshold) / 0.4f, 0.0f, 1.0f);
    const float soft = t * t * (3 - 2 * t);
    const float hard = g >= s.threshold ? 1.0f : 0.0f;
    // The gain is ten times the strength and the result is capped at 1: at strength 0.5, a
    // hard-thresholded g of 0.2 is already a full edge.
    g = std::min(g * (s.smooth ? soft : hard) * 10 * s.strength, 1.0f);
    // Coverage follows the source's alpha, and the colour is premultiplied by it. The fourth
    // component of the edge colour is not read.
    const float a = source.at(x, y)[3] * g;
    return RgbaF { s.colour[0] * a, s.colour[1] * a, s.colour[2] * a, a };
}

// The edges over the picture (mode 1) or the edges weighed by its alpha (mode 0); alpha stays.
SCpuImage EdgeModel(const SCpuImage& picture, const SCpuImage& source, const SEdgeSettings& s)
{
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const RgbaF edge = EdgeOf(source, x, y, s);
        const RgbaF& under = picture.at(x, y);
        RgbaF out = under;
        // In mode 0 the edge, which already carries the source's alpha, is multiplied by the
        // picture's as well. A full white edge in the half-transparent band therefore comes to
        // (128 / 255)² or about 0.25.
        for (std::size_t c = 0; c < 3; ++c)
            out[c] = s.keepRgb ? edge[c] + under[c] * (1 - edge[3]) : edge[c] * under[3];
        return out;
    });
}

// Parameters 700 (smoothing amount) and 900 (glow) are not written here, so a test that needs them
// sets them itself. The odd capitals in the type names exercise matching that ignores case.
void SetEdgeSettings(IVxEffectSettings* settings, const SEdgeSettings& s)
{
    settings->SetStringParam(100, CVxString(s.roberts ? "Roberts" : "SOBEL"));
    settings->SetFloatParam(200, s.strength);
    settings->SetFloatParam(300, s.threshold);
    settings->SetFloatParam(400, s.width);
    settings->SetColorParam(500, s.colour.data());
    settings->SetBooleanParam(600, s.keepRgb);
    settings->SetBooleanParam(800, s.smooth);
}

} // namespace

TEST_F(CVxEdgeTest, AnUnknownTypeOrNoStrengthPassesTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("edge");
    // Zero strength passes the input through even with the glow switched on, while 0.00002 is
    // enough to make the effect run.
    const struct {
        const char* type;
        double strength;
        bool shining;
        bool passes;
    } cases[] = { { "", 0.5, false, true }, { "prewitt", 0.5, false, true }, { "sobel", 0.5, false, false },
        { "RoBeRtS", 0.5, false, false }, { "sobel", 0, false, true }, { "roberts", 0, true, true },
        { "sobel", 0.00002, true, false } };
    for (const auto& c : cases) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
        settings->SetStringParam(100, CVxString(c.type));
        settings->SetFloatParam(200, c.strength);
        settings->SetBooleanParam(900, c.shining);
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 6, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        // Starting at 7 shows whether the call wrote the index: it must become 0 on a pass-through
        // and stay 7 otherwise.
        std::uint32_t pass = 7;
        EXPECT_EQ(edge->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &pass), c.passes) << c.type << c.strength;
        EXPECT_EQ(pass, c.passes ? 0u : 7u);
    }
}

TEST_F(CVxEdgeTest, TheOperatorsDrawTheRedChannelsEdgesInEitherMode)
{
    const SCpuImage picture = EdgePicture();
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("edge");
    // Widths are whole because EdgeOf cannot model others.
    const SEdgeSettings cases[] = {
        {},
        { true, 0.5f, 0, 1, { 1, 1, 1, 1 }, false, false },
        { false, 0.3f, 0.05f, 2, { 1, 0.5f, 0.2f, 1 }, true, false },
        { true, 1, 0.1f, 3, { 0.2f, 1, 0.6f, 1 }, true, false },
        // No width: every tap on the pixel, no edge.
        { false, 1, 0, 0, { 1, 1, 1, 1 }, true, false },
    };
    for (const SEdgeSettings& c : cases) {
        // One expected picture serves both row orders, since the order in which rows are stored
        // must not show in the result.
        const SCpuImage expected = EdgeModel(picture, picture, c);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(testing::Message() << (c.roberts ? "roberts" : "sobel") << " width " << c.width << " keep "
                                            << c.keepRgb << " rows " << int(rows));
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
            SetEdgeSettings(settings.get(), c);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(edge.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 2.5f / 255));
        }
    }
    // Checks the model itself: with no width and the picture kept, it must return the picture
    // exactly. The index refers to the last case above, so it has to follow any reordering.
    EXPECT_TRUE(ImagesNear(EdgeModel(picture, picture, cases[4]), picture, 0));
}

TEST_F(CVxEdgeTest, SmoothEdgesAreFoundOnTheBilateralFiltersPictureWithASoftThreshold)
{
    const SCpuImage picture = EdgePicture();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    // The smoothing the effect runs, by hand.
    const CVxComPtr<IVxVideoEffect> bilateral = CreateEffect("bilateral filter");
    const CVxComPtr<IVxEffectSettings> smoothing = CreateSettings(bilateral.get());
    smoothing->SetFloatParam(100, 1.0);
    // The edge effect's parameter 700 is multiplied by 8 for the filter, so this 0.25 and the one
    // set on the edge effect below must change together.
    smoothing->SetFloatParam(200, 8 * 0.25);
    smoothing->SetIntParam(300, 5);
    VxResult result = VxResultFailure;
    const SCpuImage smoothed = Read(RenderNew(bilateral.get(), { input.get() }, smoothing.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);

    SEdgeSettings s;
    s.threshold = 0.05f;
    s.smooth = true;
    s.keepRgb = true;
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("edge");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
    SetEdgeSettings(settings.get(), s);
    settings->SetFloatParam(700, 0.25);
    const CVxComPtr<IVxVideoFrame> output = RenderNew(edge.get(), { input.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    // Edges come from the smoothed picture but are drawn over the unsmoothed one, hence the two
    // different images.
    EXPECT_TRUE(ImagesNear(Read(output.get()), EdgeModel(picture, smoothed, s), 2.5f / 255));
}

TEST_F(CVxEdgeTest, TheGlowScreensTheBlurredPictureWhereTheBlurredRobertsEdgesReach)
{
    const SCpuImage picture = EdgePicture();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    // White Roberts edges ten pixels wide over black, blurred as the effect blurs them.
    SEdgeSettings white;
    white.roberts = true;
    white.strength = 1;
    white.threshold = 0.1f;
    white.width = 10;
    // Chooses the soft threshold only; these edges are taken from the unsmoothed picture.
    white.smooth = true;
    const CVxComPtr<IVxVideoEffect> blur = CreateEffect("gaussian blur");
    // Failures are reported with EXPECT because ASSERT returns without a value and cannot be used
    // in a lambda that returns a picture.
    const auto blurred = [&](const SCpuImage& source, double radius) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blur.get());
        settings->SetForceIdenticalPosition(true);
        settings->SetFloatParam(100, radius);
        const CVxComPtr<IVxVideoFrame> frame = FrameOf(source);
        VxResult result = VxResultFailure;
        const SCpuImage read = Read(RenderNew(blur.get(), { frame.get() }, settings.get(), &result).get());
        EXPECT_EQ(result, VxResultSuccess);
        return read;
    };
    SCpuImage edges = EdgeModel(picture, picture, white);
    // The model's floats are brought to whole 255ths before blurring, as an 8-bit edge picture
    // would hold them.
    for (RgbaF& pixel : edges.pixels) {
        for (float& channel : pixel)
            channel = std::round(channel * 255) / 255;
    }
    const SCpuImage glow = blurred(picture, 100);
    const SCpuImage reach = blurred(edges, 120);
    const SCpuImage expected = SCpuImage::Generate(kEdgeWidth, kEdgeHeight, [&](int x, int y) {
        const RgbaF& bg = picture.at(x, y);
        const RgbaF& fg = glow.at(x, y);
        RgbaF out = bg;
        for (std::size_t c = 0; c < 3; ++c) {
            const float screen = 1 - (1 - bg[c]) * (1 - fg[c]);
            // Three times the reach is the weight of the screen blend. With bg and fg at 0.5 the
            // screen is 0.75, so a reach of 0.2 gives 0.5 + 0.25 * 0.6 = 0.65 at full alpha. A
            // reach above 1/3 goes past the screen value, which is why the clamp is needed.
            out[c] = std::clamp((bg[c] + (screen - bg[c]) * 3 * reach.at(x, y)[c]) * bg[3], 0.0f, 1.0f);
        }
        return out;
    });

    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("edge");
    // None of these values enters the expected picture, which shows that the glow uses its own
    // fixed edge settings. The strength must still be above zero, or the input would pass through.
    SEdgeSettings ignored { false, 0.7f, 0.5f, 2, { 1, 0, 0, 1 }, false, false };
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
    SetEdgeSettings(settings.get(), ignored);
    settings->SetBooleanParam(900, true);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(edge.get(), { input.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 4.0f / 255));
}

// Whole widths read the nearest texel, others blend between texels: a width a hair off a whole one
// draws the same edges, and Sobel taps half way between columns see the mean of both.
TEST_F(CVxEdgeTest, WholeAndBetweenPixelWidthsReadTheirTaps)
{
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("edge");
    const auto render = [&](const SCpuImage& picture, const SEdgeSettings& s, ETestRows rows) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
        SetEdgeSettings(settings.get(), s);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(edge.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    };
    const SCpuImage picture = EdgePicture();
    // Each column has one value, so Sobel's vertical difference cancels and only the horizontal
    // one remains.
    const SCpuImage redStep
        = SCpuImage::Generate(8, 4, [](int x, int) { return x < 4 ? RgbaF { 1, 0, 0, 1 } : RgbaF { 0, 0, 0, 1 }; });
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        for (const bool roberts : { false, true }) {
            for (const float width : { 1.0f, 2.0f }) {
                SCOPED_TRACE(testing::Message() << "roberts " << roberts << " width " << width << " rows " << int(rows));
                SEdgeSettings whole;
                whole.roberts = roberts;
                whole.width = width;
                SEdgeSettings off = whole;
                // Two renders are compared here, so the nearest and the blended reads are checked
                // against each other.
                off.width = width + 0.001f;
                EXPECT_TRUE(ImagesNear(render(picture, whole, rows), render(picture, off, rows), 1.0f / 255));
            }
        }
        // Column 2's taps 1.5 columns away read 1 and, between columns 3 and 4, 0.5.
        SEdgeSettings between;
        // Strength 0.1 makes the gain exactly 1, keeping the result below the cap; the default 0.5
        // would give 1.768 and be cut to 1.
        between.strength = 0.1f;
        between.width = 1.5f;
        // The weights on each side add up to 4, so h = 4 * 0.5 - 4 * 1 = -2 and the edge is 2 *
        // 0.1768 = 0.3536.
        EXPECT_NEAR(render(redStep, between, rows).at(2, 1)[0], 2 * 0.1768f, 2.0f / 255) << int(rows);
    }
}
