// "gpu_transform2d" on llvmpipe against a CPU reference that maps every output pixel back into the
// picture: the model transform about its anchor, the texture transform with its wrap modes, the
// clip region and the background; and the output geometry the transform reports.
#include "GpuEffectFrameTest.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "SVxInputGeometry.h"
#include "VxGpuTransform2DParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Opaque blue. Apply sets it as the background and ExpectDrawn expects it wherever the picture is
// absent, so the two have to be used together.
constexpr ColorF kTransformBackground { 0, 0, 1, 1 };
// The picture: 8 x 6 centred on the origin, display rectangle (-4, 3, 4, -3).
const SGpuTestGeometry kTransformPicture {};
// The output: 16 x 12 centred on the origin, display rectangle (-8, 6, 8, -6).
const SGpuTestGeometry kTransformOutput { { 16, 12, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };

using DisplayPoint = std::array<float, 2>;

// toPicture is the inverse of the transform that floats and switches describe. Moving the picture
// right by 3 is therefore written as p[0] - 3. When a case is added, the inverse has to undo the
// steps in reverse order.
struct STransformCase {
    const char* name;
    std::vector<std::pair<std::int32_t, double>> floats;
    std::vector<std::int32_t> switches;
    // From an output display point back to the picture's display point.
    std::function<DisplayPoint(DisplayPoint)> toPicture;
};

class CVxGpuTransform2DTest : public GpuEffectFrameTest {
protected:
    // The base class goes first because manager is used right after it. Settings are created by
    // the effect, so the effect must be in place before NewSettings runs. If the assertion fails,
    // googletest skips the test body.
    void SetUp() override
    {
        GpuEffectFrameTest::SetUp();
        IVxVideoEffect* effect = nullptr;
        ASSERT_EQ(manager->GetGpuTransform2D(&effect), VxResultSuccess);
        transform.reset(effect);
        settings = NewSettings();
    }
    // Released in the reverse order of SetUp: the settings before the effect that made them, and
    // both before the base class tears down its own state.
    void TearDown() override
    {
        settings.reset();
        transform.reset();
        GpuEffectFrameTest::TearDown();
    }

    CVxComPtr<IVxEffectSettings> NewSettings()
    {
        IVxEffectSettings* made = nullptr;
        EXPECT_EQ(transform->CreateEffectSettings(&made), VxResultSuccess);
        return CVxComPtr<IVxEffectSettings>(made);
    }

    // Draws the picture into a new output and compares every pixel whose neighbourhood lies wholly
    // inside or outside the picture: texture coordinates (v from the top) go through texture, which
    // answers whether the point is to be skipped (near a seam of a wrapped texture).
    void ExpectDrawn(
        const std::function<DisplayPoint(DisplayPoint)>& toPicture,
        const std::function<bool(float*, float*)>& texture = [](float*, float*) { return true; },
        const std::function<bool(float, float)>& drawnAt = [](float, float) { return true; })
    {
        const auto input = PictureFrame(kTransformPicture);
        const auto output = TargetFrame(kTransformOutput);
        IVxVideoFrame* const inputs[] = { input.get() };
        // Renders with whatever settings holds at this point, so Apply and any extra parameters
        // have to come first.
        ASSERT_EQ(transform->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), VxResultSuccess);
        const std::vector<ColorF> pixels = ReadPixels(output.get());
        // The centre of the first pixel, (0.5, 0.5), becomes the display point (-7.5, 5.5). The y
        // axis flips because pixel rows run down while display coordinates run up.
        const auto pictureAt = [&](float px, float py) {
            // Output pixels to display coordinates: x from -8, y from 6 downwards.
            return toPicture({ px - 8, 6 - py });
        };
        const auto inside = [](DisplayPoint p) { return p[0] > -4 && p[0] < 4 && p[1] > -3 && p[1] < 3; };
        // Stops after four bad pixels, so that a wrong transform does not flood the log with up to
        // 192 failures.
        int reported = 0;
        for (std::size_t i = 0; i < pixels.size() && reported < 4; ++i) {
            // The output is 16 pixels wide, and the half moves the sample to the pixel's centre:
            // index 20 is the pixel at (4.5, 1.5).
            const float px = float(i % 16) + 0.5f;
            const float py = float(i / 16) + 0.5f;
            const bool centre = inside(pictureAt(px, py)) && drawnAt(px, py);
            // Pixels next to an edge may blend picture and background, so they are left out. The
            // edge is found by probing 0.75 pixel to each side: with no transform the picture
            // starts at px = 4, and the pixels centred at 3.5 and 4.5 both see across it and are
            // skipped.
            bool mixed = false;
            for (const DisplayPoint offset : { DisplayPoint { -0.75f, 0 }, DisplayPoint { 0.75f, 0 },
                     DisplayPoint { 0, -0.75f }, DisplayPoint { 0, 0.75f } })
                mixed = mixed
                    || (inside(pictureAt(px + offset[0], py + offset[1])) && drawnAt(px + offset[0], py + offset[1]))
                        != centre;
            if (mixed)
                continue;
            ColorF expected = kTransformBackground;
            if (centre) {
                const DisplayPoint p = pictureAt(px, py);
                // Display coordinates to texture coordinates, with v counted from the top: the
                // pixel at (8.5, 6.5) shows display point (0.5, -0.5) when untransformed, giving u
                // = 4.5 / 8 = 0.5625 and v = 3.5 / 6 = 0.5833.
                float u = (p[0] + 4) / 8;
                float v = (3 - p[1]) / 6;
                // The callback changes u and v in place. True means compare the pixel; false
                // leaves it out.
                if (!texture(&u, &v))
                    continue;
                expected = PictureAt(u, v, 8, 6);
            }
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::abs(pixels[i][c] - expected[c]) <= 3.0f / 255.0f)
                    continue;
                ADD_FAILURE() << "pixel " << px << "," << py << " channel " << c << ": " << pixels[i][c] << " against "
                              << expected[c];
                ++reported;
                // One channel is enough to report a pixel, so reported counts pixels rather than
                // channels.
                break;
            }
        }
    }

    void Apply(const STransformCase& test)
    {
        // Starting from new settings keeps parameters of an earlier case from leaking into this
        // one. It also discards anything set before the call, so callers add wrap modes, other
        // backgrounds and the multisample switch afterwards.
        settings = NewSettings();
        const float blue[4]
            = { kTransformBackground[0], kTransformBackground[1], kTransformBackground[2], kTransformBackground[3] };
        settings->SetColorParam(VxTransform2DBackgroundParam, blue);
        for (const auto& [id, value] : test.floats)
            settings->SetFloatParam(id, value);
        // Listed switches are turned on; the rest keep the defaults of new settings.
        for (const std::int32_t id : test.switches)
            settings->SetBooleanParam(id, true);
    }

    CVxComPtr<IVxVideoEffect> transform;
    CVxComPtr<IVxEffectSettings> settings;
};

const STransformCase kTransformCases[] = {
    { "defaults", {}, {}, [](DisplayPoint p) { return p; } },
    { "quarter turn about the centre", { { VxTransform2DRotationParam, 90 } }, {},
        [](DisplayPoint p) {
            // A positive angle turns anticlockwise: the output point (0, 4) reads the picture at
            // (4, 0), so the right edge ends up on top.
            return DisplayPoint { p[1], -p[0] };
        } },
    { "scale about an anchor",
        { { VxTransform2DScaleXParam, 2 }, { VxTransform2DScaleYParam, 0.5 }, { VxTransform2DAnchorXParam, 2 },
            { VxTransform2DAnchorYParam, 1 } },
        {},
        [](DisplayPoint p) {
            // The anchor (2, 1) maps to itself. Two units to its right, output (4, 1) reads
            // picture (3, 1), since the width is doubled; one unit above, (2, 2) reads (2, 3),
            // since the height is halved.
            return DisplayPoint { (p[0] - 2) / 2 + 2, (p[1] - 1) * 2 + 1 };
        } },
    { "mirrored by a negative scale", { { VxTransform2DScaleXParam, -1 } }, {},
        [](DisplayPoint p) {
            return DisplayPoint { -p[0], p[1] };
        } },
    { "translation", { { VxTransform2DTransXParam, 3 }, { VxTransform2DTransYParam, -2 } }, {},
        [](DisplayPoint p) {
            return DisplayPoint { p[0] - 3, p[1] + 2 };
        } },
    { "normalised translation by half the width", { { VxTransform2DTransXParam, 1 } }, { VxTransform2DNormalizedParam },
        [](DisplayPoint p) {
            // A normalised translation of 1 stands for half the picture's width of 8, hence 4
            // display units.
            return DisplayPoint { p[0] - 4, p[1] };
        } },
    { "the translation places the anchor", { { VxTransform2DAnchorXParam, 2 } }, { VxTransform2DRefImageCenterParam },
        [](DisplayPoint p) {
            // With this switch the anchor lands where the translation says, here at 0: the picture
            // point (2, 0) is drawn at the origin. Without it, as in the scaling case above, an
            // anchor stays where it is.
            return DisplayPoint { p[0] + 2, p[1] };
        } },
    { "turned about x without perspective", { { VxTransform2DRotationXParam, 60 } }, {},
        [](DisplayPoint p) {
            // The cosine of 60 degrees is one half, so the picture is drawn at half its height and
            // the way back doubles y. Depth has no effect on the size without perspective.
            return DisplayPoint { p[0], p[1] * 2 };
        } },
    { "turned about y without perspective", { { VxTransform2DRotationYParam, 60 } }, {},
        [](DisplayPoint p) {
            return DisplayPoint { p[0] * 2, p[1] };
        } },
    { "scaled, turned and moved",
        { { VxTransform2DScaleXParam, 1.5 }, { VxTransform2DScaleYParam, 1.5 }, { VxTransform2DRotationParam, -90 },
            { VxTransform2DTransXParam, 1 } },
        {},
        [](DisplayPoint p) {
            // Undoes the translation, then the turn, then the scale. Going forward, picture (2, 0)
            // scales to (3, 0), turns clockwise to (0, -3) and moves to (1, -3); back from there,
            // (3 / 1.5, 0 / 1.5) is (2, 0) again.
            return DisplayPoint { -(p[1]) / 1.5f, (p[0] - 1) / 1.5f };
        } },
};

} // namespace

TEST_F(CVxGpuTransform2DTest, ThePictureIsDrawnThroughTheModelTransform)
{
    for (const STransformCase& test : kTransformCases) {
        SCOPED_TRACE(test.name);
        Apply(test);
        ExpectDrawn(test.toPicture);
    }
}

TEST_F(CVxGpuTransform2DTest, TextureCoordinatesMoveInsideThePictureAndWrap)
{
    // The 8 x 6 picture has a side that is not a power of two. Where such textures cannot repeat,
    // both repeating modes are expected to clamp instead.
    const bool repeats = context->IsFeatureSupported(QelFeatureFullNonPowerOfTwo);
    // True within 0.15 of a whole number, where the wrapped picture meets itself and texels from
    // both sides may mix. With u doubled, neighbouring pixels are 0.25 apart: 0.125 and 0.875 are
    // skipped, while 0.375 and 0.625 are compared.
    const auto nearSeam = [](float value) { return std::abs(value - std::round(value)) < 0.15f; };
    struct SCase {
        const char* name;
        std::uint32_t wrap;
        std::function<bool(float*, float*)> texture;
    };
    const SCase cases[] = {
        { "clamp to edge", 0,
            [](float* u, float*) {
                *u = std::min(*u * 2, 1.0f);
                // No seam exists when clamping: from the middle of the picture on, u stays at 1
                // and repeats the last column, so every pixel can be compared.
                return true;
            } },
        { "mirrored repeat", 1,
            [&](float* u, float*) {
                // Past 1 the coordinate runs backwards: u = 0.6875 scales to 1.375 and reads
                // 0.625.
                const float scaled = *u * 2;
                *u = !repeats ? std::min(scaled, 1.0f) : scaled > 1 ? 2 - scaled : scaled;
                return !nearSeam(scaled);
            } },
        { "repeat", 2,
            [&](float* u, float*) {
                // Keeps the fractional part, so the same 1.375 reads 0.375 here, which tells this
                // mode from the mirrored one.
                const float scaled = *u * 2;
                *u = !repeats ? std::min(scaled, 1.0f) : scaled - std::floor(scaled);
                return !nearSeam(scaled);
            } },
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The empty name and function are harmless, as Apply reads just the floats and switches.
        // The wrap mode has to follow it, because Apply replaces the settings.
        Apply({ "", { { VxTransform2DTexScaleXParam, 2 } }, {}, {} });
        settings->SetMenuParam(VxTransform2DTexWrapModeParam, test.wrap);
        ExpectDrawn([](DisplayPoint p) { return p; }, test.texture);
    }

    // A texture translation of a quarter with the anchor at the middle and a scale of one half.
    Apply({ "",
        { { VxTransform2DTexTransXParam, 0.25 }, { VxTransform2DTexAnchorXParam, 0.5 },
            { VxTransform2DTexScaleXParam, 0.5 }, { VxTransform2DTexScaleYParam, 0.5 } },
        {}, {} });
    // The texture anchor is set for x alone, so the axes differ. In x, u from 0 to 1 reads 0.5 to
    // 1. In y the shrinking is towards the bottom, so the top, v = 0, reads 0.5 and the bottom
    // stays at 1.
    ExpectDrawn([](DisplayPoint p) { return p; },
        [](float* u, float* v) {
            // u' = (u - 0.5) / 2 + 0.5 + 0.25 and v (from the bottom) shrunk towards 0.
            *u = (*u - 0.5f) * 0.5f + 0.75f;
            *v = 1 - (1 - *v) * 0.5f;
            return true;
        });
}

TEST_F(CVxGpuTransform2DTest, TheClipRegionKeepsTheBackgroundOutsideIt)
{
    // Doubling makes the 8 x 6 picture cover the whole 16 x 12 output, so any background seen is
    // due to the clip. Clip values count from the output's centre with y upwards: left 0 is px =
    // 8, and top 0.5 is halfway from the centre to the top edge, py = 3.
    Apply({ "",
        { { VxTransform2DScaleXParam, 2 }, { VxTransform2DScaleYParam, 2 }, { VxTransform2DClipLeftParam, 0 },
            { VxTransform2DClipTopParam, 0.5 } },
        {}, {} });
    // Only the right half below the top quarter is drawn.
    ExpectDrawn(
        [](DisplayPoint p) {
            return DisplayPoint { p[0] / 2, p[1] / 2 };
        },
        [](float*, float*) { return true; }, [](float px, float py) { return px > 8 && py > 3; });
}

TEST_F(CVxGpuTransform2DTest, TheOutputGeometryBoundsTheTransformedPicture)
{
    SVxInputGeometry input;
    input.imagePosition = { 8, 6, 0, 0 };
    input.pixelAspectRatio = { 1, 1 };
    input.proxyScale = { 1, 1 };
    input.displayRect = { -4, 3, 4, -3 };
    // The expected boxes follow from the 8 x 6 input. A quarter turn swaps the sides to 6 x 8.
    // Doubling x about the centre gives 16 x 6, and the translation is not scaled by it, so the
    // centre moves to 5.
    struct SCase {
        const char* name;
        std::vector<std::pair<std::int32_t, double>> floats;
        bool identical;
        SVxImagePosition expected;
    } const cases[] = {
        { "untransformed", {}, false, { 8, 6, 0, 0 } },
        { "quarter turn", { { VxTransform2DRotationParam, 90 } }, false, { 6, 8, 0, 0 } },
        { "moved and doubled", { { VxTransform2DScaleXParam, 2 }, { VxTransform2DTransXParam, 5 } }, false,
            { 16, 6, 5, 0 } },
        { "forced to the input's place", { { VxTransform2DRotationParam, 90 } }, true, { 8, 6, 0, 0 } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The query takes its settings as an argument, so each case uses its own and leaves the
        // fixture's alone. Nothing is rendered in this test.
        const CVxComPtr<IVxEffectSettings> made = NewSettings();
        for (const auto& [id, value] : test.floats)
            made->SetFloatParam(id, value);
        // When set, the reported position is the input's own even though the picture is turned: 8
        // x 6 rather than 6 x 8.
        made->SetForceIdenticalPosition(test.identical);
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback;
        ASSERT_EQ(
            transform->QueryOutputGeometry({ input }, made.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        EXPECT_EQ(position.width, test.expected.width);
        EXPECT_EQ(position.height, test.expected.height);
        EXPECT_EQ(position.centerX, test.expected.centerX);
        EXPECT_EQ(position.centerY, test.expected.centerY);
    }
}

TEST_F(CVxGpuTransform2DTest, MultisamplingAveragesAShrunkPicture)
{
    // Shrunk to a fifth.
    const SGpuTestGeometry checkerGeometry { { 20, 20, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };
    const auto input = CheckerFrame(20);
    // Indexed by the multisample switch: the largest distance from mid grey without it and with
    // it.
    float worst[2] = { 0, 0 };
    for (const bool multisample : { false, true }) {
        Apply({ "", { { VxTransform2DScaleXParam, 0.2 }, { VxTransform2DScaleYParam, 0.2 } }, {}, {} });
        settings->SetBooleanParam(VxTransform2DMultisampleParam, multisample);
        const auto output = TargetFrame(checkerGeometry);
        IVxVideoFrame* const inputs[] = { input.get() };
        ASSERT_EQ(transform->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), VxResultSuccess);
        const std::vector<ColorF> pixels = ReadPixels(output.get());
        // The 4 x 4 picture in the middle, without its edge pixels.
        for (int y = 9; y < 11; ++y) {
            for (int x = 9; x < 11; ++x)
                worst[multisample] = std::max(worst[multisample], std::abs(pixels[std::size_t(y * 20 + x)][0] - 0.5f));
        }
    }
    // Plain sampling must leave at least one of the four pixels clearly off grey. Without this
    // bound the next check could pass on a picture that was grey to begin with.
    EXPECT_GT(worst[0], 0.15f);
    EXPECT_LT(worst[1], 0.05f);
}

TEST_F(CVxGpuTransform2DTest, MultisamplingAveragesWhereverTheDrawTakesMoreThanATexelAPixel)
{
    // A draw that shrinks the checker along some screen axis, by its model or its texture
    // coordinates, averages it with the switch; one that does not reads the very pixels it reads
    // without the switch.
    struct SCase {
        const char* name;
        std::vector<std::pair<std::int32_t, double>> floats;
        // Selects the check: true expects grey in the middle with the switch on, false expects the
        // switch to change nothing.
        bool shrinks;
        // Shows the checker repeated, which needs repeating textures of any size.
        bool repeated = false;
    };
    // Shrinking is judged along the screen axes after the whole transform. Texture coordinates
    // scaled by 5 step five texels a pixel although the picture keeps its size, and an x scale of
    // 0.2 under a quarter turn squeezes the output's height.
    const SCase cases[] = {
        { "shrunk through the texture coordinates",
            { { VxTransform2DTexScaleXParam, 5 }, { VxTransform2DTexScaleYParam, 5 } }, true, true },
        { "shrunk along one side", { { VxTransform2DScaleXParam, 0.2 } }, true },
        { "turned a quarter, shrunk along what becomes the height",
            { { VxTransform2DRotationParam, 90 }, { VxTransform2DScaleXParam, 0.2 } }, true },
        { "the same size", {}, false },
        { "enlarged", { { VxTransform2DScaleXParam, 3 }, { VxTransform2DScaleYParam, 3 } }, false },
        { "turned and enlarged",
            { { VxTransform2DRotationParam, 30 }, { VxTransform2DScaleXParam, 1.5 },
                { VxTransform2DScaleYParam, 1.5 } },
            false },
    };
    const SGpuTestGeometry geometry { { 20, 20, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };
    const auto input = CheckerFrame(20);
    const bool repeats = context->IsFeatureSupported(QelFeatureFullNonPowerOfTwo);
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<ColorF> drawn[2];
        for (const bool multisample : { false, true }) {
            Apply({ "", test.floats, {}, {} });
            // Repeating keeps checker under every pixel when the texture coordinates are scaled by
            // 5. The clamped mode is the fallback where the texture cannot repeat.
            settings->SetMenuParam(VxTransform2DTexWrapModeParam, repeats ? 2 : 0);
            settings->SetBooleanParam(VxTransform2DMultisampleParam, multisample);
            const auto output = TargetFrame(geometry);
            IVxVideoFrame* const inputs[] = { input.get() };
            ASSERT_EQ(transform->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), VxResultSuccess);
            drawn[multisample] = ReadPixels(output.get());
        }
        // Every pixel is compared here, edges and background included, with a tolerance of one
        // eight-bit step.
        if (!test.shrinks) {
            for (std::size_t i = 0; i < drawn[0].size(); ++i) {
                for (std::size_t c = 0; c < 4; ++c)
                    ASSERT_NEAR(drawn[1][i][c], drawn[0][i][c], 1.0f / 255.0f) << "pixel " << i << " channel " << c;
            }
            continue;
        }
        // With clamping, the middle coordinate 0.5 * 5 = 2.5 is held at the texture's edge, so
        // there is no checker in the middle to average.
        if (test.repeated && !repeats)
            continue;
        // The pixels about the middle, inside the shrunk picture: grey once averaged.
        float worst[2] = { 0, 0 };
        // The four middle pixels lie inside the picture in each shrinking case, even where one
        // side is just 4 pixels long.
        for (const int multisample : { 0, 1 }) {
            for (int y = 9; y < 11; ++y) {
                for (int x = 9; x < 11; ++x)
                    worst[multisample]
                        = std::max(worst[multisample], std::abs(drawn[multisample][std::size_t(y * 20 + x)][0] - 0.5f));
            }
        }
        EXPECT_GT(worst[0], 0.15f);
        EXPECT_LT(worst[1], 0.05f);
    }
}

TEST_F(CVxGpuTransform2DTest, HalfFloatOutputsTakeThePictureOverTheGainedBackground)
{
    const auto input = PictureFrame(kTransformPicture);
    for (const int format : { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F }) {
        SCOPED_TRACE(format);
        // Halving x alone leaves the picture in columns 2 to 5 of the 8 x 6 output, so the corner
        // pixel shows pure background.
        Apply({ "", { { VxTransform2DScaleXParam, 0.5 } }, {}, {} });
        const float red[4] = { 1, 0, 0, 0.5f };
        settings->SetColorParam(VxTransform2DBackgroundParam, red);
        settings->SetSdrToHdrRgbGain(2);
        const auto output = TargetFrame(kTransformPicture, format);
        IVxVideoFrame* const inputs[] = { input.get() };
        ASSERT_EQ(transform->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), VxResultSuccess);
        // An eight-bit picture drawn into either format: the pipeline follows the target.
        const std::vector<ColorF> pixels = ReadPixels(output.get());
        const ColorF corner = pixels[0];
        // Column 4, row 3, centred at (4.5, 3.5), is the display point (0.5, -0.5). Undoing the x
        // scale gives picture point (1, -0.5), hence u = 5 / 8 = 0.625 and v = 3.5 / 6 = 0.5833.
        // The picture is expected without the gain in both formats.
        const ColorF middle = pixels[3 * 8 + 4];
        const ColorF picture = PictureAt(0.625f, 0.5833f, 8, 6);
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(middle[c], picture[c], 0.01f) << "picture channel " << c;
        // The background is given with straight alpha and stored premultiplied: red 1 * 0.5 = 0.5.
        // In the half-float target the gain of 2 raises it to 1 and leaves alpha at 0.5; the
        // eight-bit target takes no gain.
        const ColorF expected
            = format == VxPixelFormatTextureRGBA16F ? ColorF { 1, 0, 0, 0.5f } : ColorF { 0.5f, 0, 0, 0.5f };
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(corner[c], expected[c], 2.5f / 255) << "channel " << c;
    }
}
