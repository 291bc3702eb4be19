// "gpu_resizer" on llvmpipe against a CPU reference of where the picture lands and how it is
// turned: every fill rule, pixel-exact placement with scale, aspect, proxy and centre, rotation,
// mirror, background, opacity, RGB gain, mipmaps and the HDR conversion.
#include "GpuEffectFrameTest.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "SVxHdrModel.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxFrameColorProperties.h"
#include "VxGpuResizerFlags.h"
#include "VxHdr10PlusToneCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

// Opaque blue, so that the bars around the picture differ from an output that was only cleared to
// zero.
constexpr ColorF kResizerBackground { 0, 0, 1, 1 };
// One row of eight pixels at the origin. Input and output share it, so each sample is drawn onto
// its own pixel.
const SGpuTestGeometry kHdrRow { { 8, 1, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };

// Non-linear HDR samples of one row, away from black and white.
std::vector<std::uint8_t> hdrRowBytes()
{
    // At x = 7 the samples are 230, 94 and 165, so none of the three ramps wraps around a byte.
    std::vector<std::uint8_t> bytes;
    for (int x = 0; x < 8; ++x)
        bytes.insert(
            bytes.end(), { std::uint8_t(90 + x * 20), std::uint8_t(150 - x * 8), std::uint8_t(60 + x * 15), 255 });
    return bytes;
}

// Where the picture should land in the output, in output pixels with y down, and how it is turned:
// mirrored left to right first, then turned clockwise by quarter turns.
struct SPlacement {
    // The box is the one after turning, and it may reach beyond the output: filling the width of
    // 32 x 18 with a 4:3 picture gives a top of -3 and a bottom of 21.
    float left;
    float top;
    float right;
    float bottom;
    int turns = 0;
    bool mirror = false;
};

// The picture's texture coordinates (v from the top) at a point of the placement's box.
std::array<float, 2> pictureCoordinates(const SPlacement& placement, float px, float py)
{
    float u = (px - placement.left) / (placement.right - placement.left);
    float v = (py - placement.top) / (placement.bottom - placement.top);
    // Undo each clockwise quarter turn: the picture's (u, v) went to (1 - v, u).
    for (int turn = 0; turn < placement.turns; ++turn) {
        // The old u is needed for v after u has been overwritten. For the box 13, 5, 19, 13 with
        // one turn, the point (13.5, 5.5) starts as (0.083, 0.0625) and becomes (0.0625, 0.917),
        // the lower left of the picture, which a clockwise turn brings to the top left.
        const float previous = u;
        u = v;
        v = 1 - previous;
    }
    // The mirror was applied before the turns, so it has to be undone after them.
    if (placement.mirror)
        u = 1 - u;
    return { u, v };
}

// Within one pixel of an edge the coverage is partial; the reference skips those pixels.
bool nearPlacementEdge(const SPlacement& placement, float px, float py)
{
    // The distance is taken to the whole line through an edge, so pixels beyond a corner but level
    // with an edge are skipped too. With a left edge at 4, the centres 3.5 and 4.5 are skipped
    // while 2.5 and 5.5 are checked.
    const auto near = [](float value, float edge) { return std::abs(value - edge) < 1.0f; };
    return near(px, placement.left) || near(px, placement.right) || near(py, placement.top)
        || near(py, placement.bottom);
}

// Points exactly on an edge count as outside, which does not matter because the caller has already
// skipped them.
bool insidePlacement(const SPlacement& placement, float px, float py)
{
    return px > placement.left && px < placement.right && py > placement.top && py < placement.bottom;
}

// Holds the manager's resizer and a settings object made for it. Both are new for each test, so
// parameters set in one test do not reach the next.
class CVxGPUResizerTest : public GpuEffectFrameTest {
protected:
    void SetUp() override
    {
        GpuEffectFrameTest::SetUp();
        IVxVideoEffect* effect = nullptr;
        // The resizer comes from the resource manager and not from a lookup by name.
        ASSERT_EQ(manager->GetGpuResizer(&effect), VxResultSuccess);
        resizer.reset(effect);
        IVxEffectSettings* made = nullptr;
        ASSERT_EQ(resizer->CreateEffectSettings(&made), VxResultSuccess);
        settings.reset(made);
    }
    void TearDown() override
    {
        // Settings and resizer are let go, in this order, while the base fixture's GPU objects
        // still exist.
        settings.reset();
        resizer.reset();
        GpuEffectFrameTest::TearDown();
    }

    // Without settings the effect gets a null pointer and must fall back on its defaults.
    VxResult Render(IVxVideoFrame* input, IVxVideoFrame* output, std::int32_t flags, bool withSettings = true)
    {
        IVxVideoFrame* const inputs[] = { input };
        return resizer->Render(inputs, 1, output, withSettings ? settings.get() : nullptr, nullptr, flags);
    }

    // Every pixel away from the picture's edges: the sampled picture inside, the background outside.
    void ExpectPlacement(IVxVideoFrame* output, const SPlacement& placement, const SGpuTestGeometry& input,
        const ColorF& background, float tolerance = 2.5f / 255.0f)
    {
        // The width comes from the output frame itself and is what turns a flat pixel index into a
        // column and a row.
        SVxImagePosition position {};
        output->GetImagePosition(&position);
        const int width = int(position.width);
        const std::vector<ColorF> pixels = ReadPixels(output);
        // Stops after four bad pixels, so that a misplaced picture does not flood the log.
        int reported = 0;
        for (std::size_t i = 0; i < pixels.size() && reported < 4; ++i) {
            // Samples are taken at pixel centres: in a 32-wide output, pixel 33 is at (1.5, 1.5).
            const float px = float(int(i) % width) + 0.5f;
            const float py = float(int(i) / width) + 0.5f;
            if (nearPlacementEdge(placement, px, py))
                continue;
            // The background holds unless the point is inside the box, so a picture that is drawn
            // too large fails as well as one that is too small.
            ColorF expected = background;
            if (insidePlacement(placement, px, py)) {
                const auto uv = pictureCoordinates(placement, px, py);
                expected = PictureAt(uv[0], uv[1], int(input.position.width), int(input.position.height));
            }
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::abs(pixels[i][c] - expected[c]) <= tolerance)
                    continue;
                ADD_FAILURE() << "pixel " << px << "," << py << " channel " << c << ": " << pixels[i][c] << " against "
                              << expected[c];
                ++reported;
                // One wrong channel is enough for a pixel; the others are not reported.
                break;
            }
        }
    }

    // The HDR row drawn in place into an output of the format, against the model of its colours.
    void ExpectHdrRow(
        IVxVideoFrame* input, int format, const std::function<std::array<double, 3>(std::array<double, 3>)>& model)
    {
        const bool half = format == VxPixelFormatTextureRGBA16F;
        const auto output = TargetFrame(kHdrRow, format);
        // No flags and no settings: the row is placed pixel for pixel, so differences come from
        // the colour conversion and not from sampling.
        ASSERT_EQ(Render(input, output.get(), 0, false), VxResultSuccess);
        const std::vector<std::uint8_t> bytes = hdrRowBytes();
        const std::vector<ColorF> pixels = ReadPixels(output.get());
        for (std::size_t x = 0; x < pixels.size(); ++x) {
            const std::uint8_t* texel = &bytes[x * 4];
            const auto rgb = model({ texel[0] / 255.0, texel[1] / 255.0, texel[2] / 255.0 });
            for (std::size_t c = 0; c < 3; ++c) {
                // A half-float output keeps values below 0 and above 1, while an 8-bit one cuts
                // them off, so the model is clamped only for the latter.
                const double wanted = half ? rgb[c] : std::clamp(rgb[c], 0.0, 1.0);
                // The half-float tolerance grows with the value: around 4 it is 0.005 + 0.04 =
                // 0.045. Alpha is not compared.
                EXPECT_NEAR(pixels[x][c], wanted, half ? 0.005 + 0.01 * std::abs(wanted) : 2.5 / 255)
                    << "texel " << x << " channel " << c;
            }
        }
    }

    CVxComPtr<IVxVideoEffect> resizer;
    CVxComPtr<IVxEffectSettings> settings;
};

// The defaults at the end mean full fill, no pan, natural size and no mirror, so a row names only
// what it changes. The fill amount and offset matter only with the fill-by-amount flag.
struct SResizeCase {
    const char* name;
    std::int32_t flags;
    SGpuTestGeometry input;
    SGpuTestGeometry output;
    SPlacement expected;
    float fillAmount = 1;
    float fillOffset = 0;
    float scale = 1;
    bool mirror = false;
};

// A 4:3 picture of 8 x 6 into a 16:9 output of 32 x 18.
SGpuTestGeometry resizerPicture(
    int centerX = 0, int centerY = 0, SVxRational aspect = { 1, 1 }, SVxRational proxy = { 1, 1 }, int rotation = 0)
{
    // The centre counts from the middle of the frame with y up, while placements have y down. A
    // centre of (5, 2) in 32 x 18 puts the middle of the picture at (16 + 5, 9 - 2) = (21, 7), so
    // 8 x 6 covers 17 to 25 across and 4 to 10 down.
    return { { 8, 6, centerX, centerY }, aspect, proxy, rotation };
}
// Square pixels at full resolution, so a pixel-exact picture keeps 8 x 6 here. Input pixels twice
// as wide make it 16 x 6, and a proxy of 1/2 makes it 16 x 12.
const SGpuTestGeometry kWideOutput { { 32, 18, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };

const SResizeCase kResizeCases[] = {
    { "fit inside", VxGpuResizerFitMode, resizerPicture(), kWideOutput, { 4, 0, 28, 18 } },
    { "fill amount 0 fits inside", VxGpuResizerFitMode | VxGpuResizerFillByAmount, resizerPicture(), kWideOutput,
        { 4, 0, 28, 18 }, 0.0f },
    { "fill amount 1 fills the width", VxGpuResizerFitMode | VxGpuResizerFillByAmount, resizerPicture(), kWideOutput,
        { 0, -3, 32, 21 } },
    { "fill offset 1 meets the top edge", VxGpuResizerFitMode | VxGpuResizerFillByAmount, resizerPicture(), kWideOutput,
        { 0, 0, 32, 24 }, 1.0f, 1.0f },
    { "half fill panned up", VxGpuResizerFitMode | VxGpuResizerFillByAmount, resizerPicture(), kWideOutput,
        { 2, -3, 30, 18 }, 0.5f, -1.0f },
    { "a positive offset pans a wide picture left", VxGpuResizerFitMode | VxGpuResizerFillByAmount,
        { { 16, 4, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 }, kWideOutput, { -30, 0, 42, 18 }, 1.0f, 0.5f },
    { "stretch", VxGpuResizerFitMode | VxGpuResizerStretch, resizerPicture(), kWideOutput, { 0, 0, 32, 18 } },
    { "both fill bits stretch", VxGpuResizerFitMode | VxGpuResizerFillRuleMask, resizerPicture(), kWideOutput,
        { 0, 0, 32, 18 } },
    { "fit a quarter-turned picture", VxGpuResizerFitMode, resizerPicture(0, 0, { 1, 1 }, { 1, 1 }, 1), kWideOutput,
        { 9.25f, 0, 22.75f, 18, 1 } },
    { "only the turn the output lacks is drawn", VxGpuResizerFitMode, resizerPicture(0, 0, { 1, 1 }, { 1, 1 }, 2),
        { { 32, 18, 0, 0 }, { 1, 1 }, { 1, 1 }, 1 }, { 9.25f, 0, 22.75f, 18, 1 } },
    { "fit mirrored", VxGpuResizerFitMode, resizerPicture(), kWideOutput, { 4, 0, 28, 18, 0, true }, 1, 0, 1, true },
    { "fit turned three times and mirrored", VxGpuResizerFitMode, resizerPicture(0, 0, { 1, 1 }, { 1, 1 }, 3),
        kWideOutput, { 9.25f, 0, 22.75f, 18, 3, true }, 1, 0, 1, true },
    { "pixel exact", 0, resizerPicture(), kWideOutput, { 12, 6, 20, 12 } },
    { "pixel exact off centre", 0, resizerPicture(5, 2), kWideOutput, { 17, 4, 25, 10 } },
    { "pixel exact scaled about its centre", 0, resizerPicture(5, 2), kWideOutput, { 13, 1, 29, 13 }, 1, 0, 2.0f },
    { "pixel exact wide pixels", 0, resizerPicture(0, 0, { 2, 1 }), kWideOutput, { 8, 6, 24, 12 } },
    { "pixel exact half proxy", 0, resizerPicture(0, 0, { 1, 1 }, { 1, 2 }), kWideOutput, { 8, 3, 24, 15 } },
    { "pixel exact into narrow output pixels", 0, resizerPicture(), { { 32, 18, 0, 0 }, { 1, 2 }, { 1, 1 }, 0 },
        { 8, 6, 24, 12 } },
    { "pixel exact quarter turn", 0, resizerPicture(0, 0, { 1, 1 }, { 1, 1 }, 1), kWideOutput, { 13, 5, 19, 13, 1 } },
    { "pixel exact mirror about the origin", 0, resizerPicture(5, 2), kWideOutput, { 7, 4, 15, 10, 0, true }, 1, 0, 1,
        true },
};

} // namespace

TEST_F(CVxGPUResizerTest, ThePictureLandsWhereTheFillRuleAndGeometryPutIt)
{
    const float blue[4]
        = { kResizerBackground[0], kResizerBackground[1], kResizerBackground[2], kResizerBackground[3] };
    // The background is set once and stays for all cases.
    settings->SetColorParam(VxGpuResizerBackgroundParam, blue);
    for (const SResizeCase& test : kResizeCases) {
        SCOPED_TRACE(test.name);
        // The settings object is shared by the cases, so these four are written every time,
        // defaults included. Otherwise a mirror or scale would carry over into the next case.
        settings->SetFloatParam(VxGpuResizerFillAmountParam, test.fillAmount);
        settings->SetFloatParam(VxGpuResizerFillOffsetParam, test.fillOffset);
        settings->SetFloatParam(VxGpuResizerScaleParam, test.scale);
        settings->SetBooleanParam(VxGpuResizerMirrorParam, test.mirror);
        const auto input = PictureFrame(test.input);
        const auto output = TargetFrame(test.output);
        ASSERT_EQ(Render(input.get(), output.get(), test.flags), VxResultSuccess);
        // The input geometry is passed for the size of the picture alone; where it lands comes
        // from the table.
        ExpectPlacement(output.get(), test.expected, test.input, kResizerBackground);
    }
}

TEST_F(CVxGPUResizerTest, TheSameGeometryCopiesEveryTexelExactly)
{
    // Colours that no filtering between neighbours would keep.
    const SGpuTestGeometry geometry { { 7, 5, 3, -2 }, { 4, 3 }, { 1, 2 }, 0 };
    std::vector<std::uint8_t> bytes;
    // Thirty-five texels are 7 x 5. Red moves by 37 from one texel to the next, modulo 256, so
    // even a slight blend of neighbours changes the byte.
    for (int i = 0; i < 35; ++i)
        bytes.insert(
            bytes.end(), { std::uint8_t(i * 37 % 256), std::uint8_t(255 - i * 53 % 256), std::uint8_t(i * 7), 255 });
    const auto input = UploadedFrame(geometry, bytes);
    // Missing settings and untouched settings must give the same exact copy.
    for (const bool withSettings : { false, true }) {
        SCOPED_TRACE(withSettings ? "default settings" : "no settings");
        // The output shares the odd centre, aspect and proxy of the input, so they must cancel out
        // and leave no fraction of a pixel.
        const auto output = TargetFrame(geometry);
        ASSERT_EQ(Render(input.get(), output.get(), 0, withSettings), VxResultSuccess);
        const std::vector<ColorF> pixels = ReadPixels(output.get());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            for (std::size_t c = 0; c < 4; ++c)
                ASSERT_EQ(ToByte(pixels[i][c]), bytes[i * 4 + c]) << "texel " << i << " channel " << c;
        }
    }
}

TEST_F(CVxGPUResizerTest, APictureOnlyMovedLandsTexelForTexelWithNothingOlderAround)
{
    struct SMoveCase {
        const char* name;
        SVxImagePosition input;
        SVxImagePosition output;
        // Where the output's top-left pixel lies in the input.
        int dx;
        // Counted downwards, although the centres in the positions above count upwards.
        int dy;
    };
    // The offsets follow from centres and sizes. In the first case dx = (0 - 8) - (3 - 4) = -7,
    // and with y up the tops are at 0 + 6 and -2 + 3, so dy = 1 - 6 = -5. In the fourth case dx is
    // 22, beyond the 8 columns of the picture, so the whole output must be empty.
    const SMoveCase cases[] = {
        { "into a larger frame, off centre", { 8, 6, 3, -2 }, { 16, 12, 0, 0 }, -7, -5 },
        { "partly beyond the left and top", { 8, 6, 0, 0 }, { 6, 4, -3, 2 }, -2, -1 },
        { "a window inside", { 8, 6, 0, 0 }, { 4, 2, 1, 0 }, 3, 2 },
        { "beyond the picture", { 8, 6, 0, 0 }, { 4, 4, 20, 0 }, 22, 1 },
        { "in place", { 7, 5, 1, 1 }, { 7, 5, 1, 1 }, 0, 0 },
    };
    for (const SMoveCase& test : cases) {
        // A source stored bottom-up needs its rows reversed when it is read; both kinds must give
        // the same pixels.
        for (const bool drawnSource : { false, true }) {
            SCOPED_TRACE(::testing::Message() << test.name << (drawnSource ? ", rows bottom-up" : ""));
            const SGpuTestGeometry from { test.input, { 4, 3 }, { 1, 2 }, 0 };
            const SGpuTestGeometry to { test.output, { 4, 3 }, { 1, 2 }, 0 };
            CVxComPtr<IVxVideoFrame> input = PictureFrame(from);
            if (drawnSource) {
                CVxComPtr<IVxVideoFrame> drawn = TargetFrame(from);
                CopyGpuVideoFrame(input.get(), drawn.get(), manager.get());
                input = drawn;
            }
            // An older picture in the output, which nothing may leave showing.
            const auto output = TargetFrame(to);
            // The temporary picture lives until the end of this statement, long enough for the
            // copy.
            CopyGpuVideoFrame(PictureFrame(to).get(), output.get(), manager.get());
            ASSERT_EQ(Render(input.get(), output.get(), 0), VxResultSuccess);
            const std::vector<ColorF> pixels = ReadPixels(output.get());
            const int width = int(test.output.width);
            const int inputWidth = int(test.input.width);
            const int inputHeight = int(test.input.height);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const int x = int(i) % width + test.dx;
                const int y = int(i) / width + test.dy;
                // Maps each output pixel back to an input texel. Anything outside the picture must
                // be fully transparent, so neither the older picture nor a repeated edge texel may
                // show there.
                const bool inside = x >= 0 && y >= 0 && x < inputWidth && y < inputHeight;
                const ColorF expected = inside ? PictureTexel(x, y, inputWidth, inputHeight) : ColorF {};
                // The comparison is exact and includes the edge pixels, since a move by whole
                // pixels leaves nothing to filter.
                for (std::size_t c = 0; c < 4; ++c)
                    ASSERT_EQ(ToByte(pixels[i][c]), ToByte(expected[c])) << "pixel " << i << " channel " << c;
            }
        }
    }
}

TEST_F(CVxGPUResizerTest, ARotationCannotBeAddedToAnUnrotatedPicture)
{
    const auto input = PictureFrame(resizerPicture());
    SGpuTestGeometry rotated = resizerPicture();
    rotated.displayRotation = 1;
    const auto output = TargetFrame(rotated);
    // The refusal must also be logged, so stderr is captured around this one call.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Render(input.get(), output.get(), VxGpuResizerFitMode), VxResultInvalidArgument);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "You can't change image's display rotaton to a from zero to a non-zero value!"),
        std::string::npos);

    // A rotated picture into an output of the same rotation keeps its pixels: the output carries the
    // rotation on.
    const auto rotatedInput = PictureFrame(rotated);
    ASSERT_EQ(Render(rotatedInput.get(), output.get(), 0), VxResultSuccess);
    // The box is 8 x 6 with no turns: equal rotations leave nothing to draw turned. The output is
    // the one from the refused call, which must not have spoilt it.
    ExpectPlacement(output.get(), { 0, 0, 8, 6 }, rotated, {});
}

TEST_F(CVxGPUResizerTest, OpacityScalesThePremultipliedPictureOverNothing)
{
    // The background is not set in this test, so the bars show the default, which must be
    // transparent black.
    settings->SetFloatParam(VxGpuResizerOpacityParam, 0.5);
    const auto input = PictureFrame(resizerPicture());
    const auto output = TargetFrame(kWideOutput);
    ASSERT_EQ(Render(input.get(), output.get(), VxGpuResizerFitMode), VxResultSuccess);
    const std::vector<ColorF> pixels = ReadPixels(output.get());
    // A pixel of the bars and one inside the picture.
    EXPECT_EQ(pixels[9 * 32 + 1], (ColorF { 0, 0, 0, 0 }));
    // Row 9, column 16 has its centre at (16.5, 9.5). The fitted picture starts at x = 4 and is 24
    // x 18, so the point lies at (12.5 / 24, 9.5 / 18) of the picture.
    const ColorF inside = pixels[9 * 32 + 16];
    const ColorF full = PictureAt(12.5f / 24, 9.5f / 18, 8, 6);
    // All four channels are halved. Scaling alpha alone would leave colours too bright for
    // premultiplied pixels.
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_NEAR(inside[c], full[c] * 0.5f, 2.5f / 255) << "channel " << c;
}

TEST_F(CVxGPUResizerTest, TheRgbGainReachesHalfFloatOutputsAndTheirBackground)
{
    // The background is given with straight alpha, not premultiplied.
    const float red[4] = { 1, 0, 0, 0.5f };
    settings->SetColorParam(VxGpuResizerBackgroundParam, red);
    // The gain is set for both formats but must have no effect on the 8-bit output.
    settings->SetSdrToHdrRgbGain(2);
    const auto input = PictureFrame(resizerPicture());
    for (const int format : { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F }) {
        SCOPED_TRACE(format);
        const bool half = format == VxPixelFormatTextureRGBA16F;
        const auto output = TargetFrame(kWideOutput, format);
        ASSERT_EQ(Render(input.get(), output.get(), VxGpuResizerFitMode), VxResultSuccess);
        const std::vector<ColorF> pixels = ReadPixels(output.get());
        // The background is premultiplied after the gain: (1 x 2 x 0.5, 0, 0, 0.5) on half floats.
        const ColorF bar = pixels[9 * 32 + 1];
        const ColorF expectedBar = half ? ColorF { 1, 0, 0, 0.5f } : ColorF { 0.5f, 0, 0, 0.5f };
        const ColorF inside = pixels[9 * 32 + 16];
        const ColorF picturePixel = PictureAt(12.5f / 24, 9.5f / 18, 8, 6);
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_NEAR(bar[c], expectedBar[c], 2.5f / 255) << "bar channel " << c;
            // The gain applies to colour only: alpha stays as it is even on half floats.
            const float gained = c < 3 && half ? picturePixel[c] * 2 : picturePixel[c];
            EXPECT_NEAR(inside[c], gained, 0.01f) << "picture channel " << c;
        }
    }
}

TEST_F(CVxGPUResizerTest, MipmapsAverageWhatLinearSamplingSkips)
{
    // Shrunk from 16 x 16 to 3 x 3.
    const auto input = CheckerFrame(16);
    const SGpuTestGeometry small { { 3, 3, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };
    // Indexed by the mipmap flag: entry 0 is the largest distance from mid grey without mipmaps,
    // entry 1 with them.
    float worst[2] = { 0, 0 };
    for (const bool mipmaps : { false, true }) {
        const auto output = TargetFrame(small);
        const std::int32_t flags = VxGpuResizerFitMode | VxGpuResizerStretch | (mipmaps ? VxGpuResizerBuildMipmaps : 0);
        ASSERT_EQ(Render(input.get(), output.get(), flags), VxResultSuccess);
        for (const ColorF& pixel : ReadPixels(output.get())) {
            worst[mipmaps] = std::max(worst[mipmaps], std::abs(pixel[0] - 0.5f));
            EXPECT_NEAR(pixel[3], 1.0f, 1.0f / 255);
        }
    }
    // Plain sampling has to miss the average clearly. If it did not, the pattern would prove
    // nothing about the mipmaps checked next.
    EXPECT_GT(worst[0], 0.15f);
    EXPECT_LT(worst[1], 0.03f);
}

TEST_F(CVxGPUResizerTest, PqPicturesAreToneMappedOnlyForEightBitOutputs)
{
    const auto input = UploadedFrame(kHdrRow, hdrRowBytes());
    // The model below gets the same transfer value, 1; the two must be changed together.
    input->SetProperty(kVxColorTransferKey, CVxVariant(1));
    for (const int format : { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F }) {
        SCOPED_TRACE(format);
        SHdrModel model;
        model.transfer = 1;
        // A half-float output can hold the full HDR range, so there the model leaves tone mapping
        // out.
        model.tonemap = format == VxPixelFormatTextureRGBA8;
        ExpectHdrRow(input.get(), format, [&](std::array<double, 3> rgb) { return model.hdr(rgb); });
    }
}

TEST_F(CVxGPUResizerTest, HdrTenPlusPicturesFollowTheCurveOfTheirCurrentRecord)
{
    const AVDynamicHDRPlus first = ToneMappedHdrPlusRecord();
    const AVDynamicHDRPlus second = BrighterHdrPlusRecord();
    // The model keeps only a pointer to its curve, so both curves have to outlive the renders
    // below.
    SVxToneCurve firstCurve;
    SVxToneCurve secondCurve;
    // The reference curves come from the same function that has its own tests, so this test is
    // about which curve the resizer uses and not about its shape.
    ASSERT_TRUE(VxHdr10PlusToneCurve(&first.params[0], &firstCurve));
    ASSERT_TRUE(VxHdr10PlusToneCurve(&second.params[0], &secondCurve));
    // One input frame serves all three renders and only its metadata changes, so a curve
    // remembered for the frame alone would be caught.
    const auto input = UploadedFrame(kHdrRow, hdrRowBytes());
    input->SetProperty(kVxColorTransferKey, CVxVariant(1));
    // The same record twice, then another: a curve kept past a change of record would show.
    const std::pair<const AVDynamicHDRPlus*, const SVxToneCurve*> frames[]
        = { { &first, &firstCurve }, { &first, &firstCurve }, { &second, &secondCurve } };
    for (const auto& [record, curve] : frames) {
        SCOPED_TRACE(record == &second ? "second record" : "first record");
        // The frame carries the record as the raw bytes of the whole struct.
        input->SetProperty(kVxHdrPlusMetadataKey,
            CVxVariant(CVxByteArray(reinterpret_cast<const char*>(record), int(sizeof(AVDynamicHDRPlus)))));
        SHdrModel model;
        model.transfer = 1;
        model.tonemap = true;
        model.plusType = 1;
        model.normalize = 0.6f;
        model.lut = curve;
        // Only the 8-bit format is drawn, as that is where tone mapping takes place.
        ExpectHdrRow(
            input.get(), VxPixelFormatTextureRGBA8, [&](std::array<double, 3> rgb) { return model.hdrPlus(rgb); });
    }
}
