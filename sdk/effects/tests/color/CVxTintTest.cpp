// "tint" on llvmpipe against the Bradford adaptation worked on the CPU, and its black-body table:
// the anchor rows the generated locus is bent through, and the table positions of the slider.
#include "ColorEffectTest.h"
#include "VxBlackBodyTable_p.h"
#include "VxTintTransform_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxTintTest = ColorEffectTest;

// The sRGB primaries' matrix (four decimals) and its exact inverse.
constexpr float kRgbToXyz[3][3] = { { 0.4124f, 0.3576f, 0.1805f }, { 0.2126f, 0.7152f, 0.0722f },
    { 0.0193f, 0.1192f, 0.9505f } };
// Has to change together with kRgbToXyz. The first row times the first column gives 3.2406 *
// 0.4124 - 1.5372 * 0.2126 - 0.4986 * 0.0193 = 1, which is what lets a neutral transform return
// the input colour.
constexpr float kXyzToRgb[3][3] = { { 3.2406255f, -1.5372080f, -0.4986286f }, { -0.9689307f, 1.8757561f, 0.0415175f },
    { 0.0557101f, -0.2040211f, 1.0569959f } };

// The shader's arithmetic on the premultiplied colour, alpha copied.
SCpuImage TintReference(const SCpuImage& picture, float temperature, float tint)
{
    // Takes the matrix from the same function the effect's tests cover separately, so this
    // reference checks the colour arithmetic around the matrix and not the matrix itself.
    const CVxMatrix4x4 transform = VxTintTransform(temperature, tint);
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const RgbaF& c = picture.at(x, y);
        float linear[3];
        for (int i = 0; i < 3; ++i)
            linear[i] = SrgbDecode(c[std::size_t(i)]);
        float xyz[3];
        for (int r = 0; r < 3; ++r)
            xyz[r] = kRgbToXyz[r][0] * linear[0] + kRgbToXyz[r][1] * linear[1] + kRgbToXyz[r][2] * linear[2];
        float adapted[3];
        for (int r = 0; r < 3; ++r)
            adapted[r] = transform(r, 0) * xyz[0] + transform(r, 1) * xyz[1] + transform(r, 2) * xyz[2];
        RgbaF out {};
        for (int r = 0; r < 3; ++r) {
            // The result is not limited to 0 ... 1. A caller comparing with an 8-bit frame has to
            // clamp it first.
            const float rgb = kXyzToRgb[r][0] * adapted[0] + kXyzToRgb[r][1] * adapted[1] + kXyzToRgb[r][2] * adapted[2];
            out[std::size_t(r)] = SrgbEncode(rgb);
        }
        out[3] = c[3];
        return out;
    });
}

} // namespace

TEST(VxBlackBodyTableTest, HoldsTheAnchorRowsAndALocusThatCoolsSmoothly)
{
    const struct {
        int row;
        float x;
        float y;
    } anchors[] = { { 0, 0.6499f, 0.3474f }, { 20, 0.4388f, 0.4095f }, { 30, 0.3827f, 0.3820f },
        { 55, 0.3155f, 0.3270f }, { 390, 0.2487f, 0.2438f } };
    for (const auto& anchor : anchors) {
        EXPECT_FLOAT_EQ(kVxBlackBodyX[anchor.row], anchor.x) << anchor.row;
        EXPECT_FLOAT_EQ(kVxBlackBodyY[anchor.row], anchor.y) << anchor.row;
    }
    // x falls with the temperature all the way, and no row jumps.
    for (int i = 1; i < kVxBlackBodyRows; ++i) {
        // Equal neighbours are allowed, since rounded values may repeat where the locus hardly
        // moves.
        EXPECT_LE(kVxBlackBodyX[i], kVxBlackBodyX[i - 1]) << i;
        // Bounds the size of the step and not its direction, because y rises from 0.3474 in row 0
        // to 0.4095 in row 20 and falls after that.
        EXPECT_LT(std::fabs(kVxBlackBodyY[i] - kVxBlackBodyY[i - 1]), 0.015f) << i;
    }
    // The array holds one element more than kVxBlackBodyRows, and that element is zero.
    EXPECT_EQ(kVxBlackBodyX[kVxBlackBodyRows], 0.0f);
}

TEST(VxTintTransformTest, NeutralSlidersAdaptNothingAndTheSliderReadsTheTableBetweenRows)
{
    // Equal source and target whites should give the identity matrix, up to float rounding.
    const CVxMatrix4x4 neutral = VxTintTransform(0, 0);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(neutral(r, c), r == c ? 1.0f : 0.0f, 2e-6f) << r << c;
    }
    // -0.5 reads t = 222.5 (between 23200 K and 23300 K), 0.5 reads t = 42.5.
    const struct {
        float s;
        int row;
    } cases[] = { { 0.5f, 222 }, { -0.5f, 42 }, { 1.0f, 390 }, { -1.0f, 30 }, { 0.0f, 55 } };
    for (const auto& c : cases) {
        // Comparing floats exactly is fine here, as 0.5 has an exact binary form and comes
        // straight from the list.
        const bool half = c.s == 0.5f || c.s == -0.5f;
        const int next = std::min(c.row + 1, kVxBlackBodyRows - 1);
        const float x = half ? (kVxBlackBodyX[c.row] + kVxBlackBodyX[next]) / 2 : kVxBlackBodyX[c.row];
        const float y = half ? (kVxBlackBodyY[c.row] + kVxBlackBodyY[next]) / 2 : kVxBlackBodyY[c.row];
        // The white is the table's chromaticity scaled to Y = 1. For the slider at 0, x = 0.3155
        // and y = 0.3270 give X = 0.965 and Z = 0.3575 / 0.3270 = 1.093.
        const CVxVector3D white = VxBlackBodyWhite(c.s);
        EXPECT_NEAR(white.x, x / y, 1e-5f) << c.s;
        EXPECT_FLOAT_EQ(white.y, 1.0f);
        EXPECT_NEAR(white.z, (1 - x - y) / y, 1e-5f) << c.s;
    }
}

TEST_F(CVxTintTest, AdaptsTheWhiteAsTheCpuDoesOnEitherOutput)
{
    const SCpuImage picture = ColorTestPicture();
    const struct {
        float temperature;
        float tint;
        bool halfFloat;
    } cases[] = { { 1, 0, false }, { -1, 0, false }, { 0, 1, false }, { -0.5f, -1, true }, { 0.3f, 0.4f, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.temperature << " " << c.tint << " half " << c.halfFloat);
        const SCpuImage rendered = Render("tint", picture, [&](IVxEffectSettings& settings) {
            settings.SetFloatParam(100, c.temperature);
            settings.SetFloatParam(200, c.tint);
        }, c.halfFloat);
        SCpuImage expected = TintReference(picture, c.temperature, c.tint);
        // An 8-bit frame cannot store colours outside 0 ... 1, while a half-float frame keeps
        // them, so the reference is clamped for the former alone.
        if (!c.halfFloat) {
            for (RgbaF& pixel : expected.pixels) {
                for (float& channel : pixel)
                    channel = std::clamp(channel, 0.0f, 1.0f);
            }
        }
        // Half precision keeps three decimals of the colours that leave the gamut far behind.
        EXPECT_TRUE(ImagesNear(rendered, expected, c.halfFloat ? 0.01f : 1.5f / 255));
    }
    // Warming raises red over blue in a grey.
    const SCpuImage grey(1, 1, { 0.5f, 0.5f, 0.5f, 1.0f });
    // Looks at the reference itself to pin the direction of the slider. The comparisons above
    // would still hold if the matrix were reversed for both sides.
    const RgbaF warm = TintReference(grey, 1, 0).at(0, 0);
    const RgbaF cool = TintReference(grey, -1, 0).at(0, 0);
    EXPECT_GT(warm[0], warm[2] + 0.1f);
    EXPECT_GT(cool[2], cool[0] + 0.1f);
}

TEST_F(CVxTintTest, OnlyBothSlidersAtZeroPassTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> tint = CreateEffect("tint");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(tint.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(ColorTestPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    const struct {
        double temperature;
        double tint;
        bool passes;
    } cases[] = { { 0, 0, true }, { 5e-6, -5e-6, true }, { 2e-5, 0, false }, { 0, -0.1, false } };
    for (const auto& c : cases) {
        settings->SetFloatParam(100, c.temperature);
        settings->SetFloatParam(200, c.tint);
        std::uint32_t index = 7;
        EXPECT_EQ(tint->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.temperature;
    }
}
