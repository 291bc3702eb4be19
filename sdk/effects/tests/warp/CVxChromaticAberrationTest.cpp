// "chromatic aberration" on llvmpipe: equal shifts move the picture as a CPU model of the lookup
// says in either row order, the strengths grow across the frame as asked, lighten and darken keep
// the smaller and the larger value, a grey copy takes the fringes, the blur runs by name, and what
// passes the input through.
#include "WarpReference.h"

#include "IVxVideoFrame.h"
#include "VxChromaticShift_p.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CVxChromaticAberrationTest = WarpEffectTest;

void SetShifts(IVxEffectSettings* settings, std::array<float, 2> red, std::array<float, 2> green,
    std::array<float, 2> blue)
{
    settings->SetPosition2DParam(100, red.data());
    settings->SetPosition2DParam(200, green.data());
    settings->SetPosition2DParam(300, blue.data());
}

} // namespace

TEST(VxChromaticShiftMeshTest, StrengthsGrowAlongTheShiftOrFromTheCentre)
{
    const std::array<std::array<float, 2>, 3> shifts { { { 1, 0 }, { 0, 0.5f }, { 0, 0 } } };
    const auto strengths = [](const SVxChromaticShiftMesh& mesh, std::size_t channel) {
        std::vector<float> values;
        for (std::size_t v = 0; v < mesh.vertices.size() / 7; ++v)
            values.push_back(mesh.vertices[7 * v + 4 + channel]);
        return values;
    };
    const SVxChromaticShiftMesh increment = VxChromaticShiftMesh(shifts, false, EVxShiftVariation::Increment);
    // Corners (-1, 1), (-1, -1), (1, 1), (1, -1): red grows to the right, green upwards, and blue
    // without a shift takes the direction (1, 0).
    EXPECT_EQ(strengths(increment, 0), (std::vector<float> { 0, 0, 2, 2 }));
    EXPECT_EQ(strengths(increment, 1), (std::vector<float> { 2, 0, 2, 0 }));
    EXPECT_EQ(strengths(increment, 2), (std::vector<float> { 0, 0, 2, 2 }));
    EXPECT_EQ(increment.indices, (std::vector<std::uint32_t> { 0, 1, 2, 2, 1, 3 }));
    const SVxChromaticShiftMesh decrement = VxChromaticShiftMesh(shifts, false, EVxShiftVariation::Decrement);
    EXPECT_EQ(strengths(decrement, 0), (std::vector<float> { 2, 2, 0, 0 }));
    const SVxChromaticShiftMesh diffuse = VxChromaticShiftMesh(shifts, true, EVxShiftVariation::Diffuse);
    EXPECT_EQ(strengths(diffuse, 0), (std::vector<float> { 1, 1, 1, 1, 0 }));
    EXPECT_EQ(diffuse.indices.size(), 12u);
    // An upload's v runs from 0 at the top.
    EXPECT_EQ(diffuse.vertices[3], 0.0f);
    EXPECT_EQ(diffuse.vertices[7 + 3], 1.0f);
}

TEST_F(CVxChromaticAberrationTest, EqualShiftsMoveThePictureInEitherRowOrder)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("chromatic aberration");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage picture = WarpPicture();
    const std::array<float, 2> shift { 0.1f, 0.15f };
    SetShifts(settings.get(), shift, shift, shift);
    for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const bool uploaded = rows == ETestRows::Uploaded;
        // The shift's y points up the picture.
        const SCpuImage expected = LookupReference(picture, rows, [&](Uv uv) {
            return Uv { uv[0] - shift[0], uv[1] - (uploaded ? -shift[1] : shift[1]) };
        });
        // The difference is stored in 8 bits about 0.5.
        EXPECT_TRUE(ImagesNear(Rendered(effect.get(), settings.get(), picture, rows), expected, 0.015f));
    }
}

TEST_F(CVxChromaticAberrationTest, LightenKeepsTheSmallerAndDarkenTheLargerOfInputAndShift)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("chromatic aberration");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage picture = WarpPicture();
    const std::array<float, 2> shift { -0.12f, 0.08f };
    SetShifts(settings.get(), shift, shift, shift);
    const struct {
        const char* mode;
        float (*keep)(float, float);
    } cases[] = {
        { "lighten", [](float input, float shifted) { return std::min(input, shifted); } },
        { "darken", [](float input, float shifted) { return std::max(input, shifted); } },
    };
    for (const auto& c : cases) {
        settings->SetStringParam(400, c.mode);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << c.mode << " rows " << int(rows));
            const bool uploaded = rows == ETestRows::Uploaded;
            // Over an opaque picture equal shifts lay the three channels back into the shifted picture.
            const SCpuImage shifted = LookupReference(picture, rows, [&](Uv uv) {
                return Uv { uv[0] - shift[0], uv[1] - (uploaded ? -shift[1] : shift[1]) };
            });
            const SCpuImage expected = SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
                RgbaF kept = picture.at(x, y);
                for (std::size_t ch = 0; ch < 3; ++ch)
                    kept[ch] = c.keep(kept[ch], shifted.at(x, y)[ch]);
                return kept;
            });
            EXPECT_TRUE(ImagesNear(Rendered(effect.get(), settings.get(), picture, rows), expected, 0.015f));
        }
    }
}

TEST_F(CVxChromaticAberrationTest, AGreyCopyTakesTheFringesAndTheBlurSoftensThem)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("chromatic aberration");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    // A flat coloured field with a white bar: fringes only about the bar.
    const SCpuImage picture = SCpuImage::Generate(48, 32, [](int x, int) {
        return x >= 20 && x < 28 ? RgbaF { 1, 1, 1, 1 } : RgbaF { 0.8f, 0.2f, 0.4f, 1 };
    });
    SetShifts(settings.get(), { 0.05f, 0 }, { 0, 0 }, { -0.05f, 0 });
    settings->SetBooleanParam(700, true);
    const SCpuImage grey = Rendered(effect.get(), settings.get(), picture, ETestRows::Rendered);
    const float luma = 0.2126f * 0.8f + 0.7152f * 0.2f + 0.0722f * 0.4f;
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(grey.at(5, 10)[c], luma, 0.01f) << c;
    // Red read from 2.4 pixels to the left runs into the bar's right.
    EXPECT_GT(grey.at(29, 10)[0], grey.at(29, 10)[2] + 0.1f);

    settings->SetFloatParam(600, 4);
    const SCpuImage blurred = Rendered(effect.get(), settings.get(), picture, ETestRows::Rendered);
    EXPECT_NEAR(blurred.at(5, 10)[0], luma, 0.01f);
    EXPECT_LT(std::fabs(blurred.at(29, 10)[0] - blurred.at(31, 10)[0]),
        std::fabs(grey.at(29, 10)[0] - grey.at(31, 10)[0]));
}

TEST_F(CVxChromaticAberrationTest, PassesThroughWithoutAnyShift)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("chromatic aberration");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(WarpPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    const struct {
        float shift;
        bool separated;
        double separatedShift;
        bool passes;
    } cases[] = {
        { 0, false, 0.5, true },
        { 0.000009f, false, 0, true },
        { 0.001f, false, 0, false },
        { 0.5f, true, 0, true },
        { 0, true, 1e-9, false },
    };
    for (const auto& c : cases) {
        SetShifts(settings.get(), { c.shift, 0 }, { 0, 0 }, { 0, 0 });
        settings->SetBooleanParam(800, c.separated);
        settings->SetFloatParam(1200, c.separatedShift);
        settings->SetFloatParam(600, 10);
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes)
            << c.shift << " " << c.separated << " " << c.separatedShift;
    }
}
