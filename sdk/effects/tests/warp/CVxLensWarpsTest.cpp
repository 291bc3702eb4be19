// The lens warps on llvmpipe against CPU models of their per-pixel text: "distortion correction"
// with its number lists, "camera distortion" and "optical compensation" forwards and inverted, in
// either row order, with what passes each through.
#include "WarpReference.h"

#include "IVxVideoFrame.h"
#include "VxLensNumberList_p.h"

#include <gtest/gtest.h>

namespace {

class CVxLensWarpsTest : public WarpEffectTest {
protected:

    // Asks the effect directly, without rendering. The index starts at 7, a value no single-input
    // call can mean, so a pass that forgets to write 0 is noticed; when the effect does not pass,
    // the index is left unchecked.
    bool PassesThrough(IVxVideoEffect* effect, IVxEffectSettings* settings)
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(WarpPicture());
        IVxVideoFrame* inputs[] = { input.get() };
        std::uint32_t index = 7;
        const bool passes = effect->IsPassThrough(inputs, 1, settings, nullptr, 0, &index);
        EXPECT_TRUE(!passes || index == 0);
        return passes;
    }
};

} // namespace

// Dropping an empty part shifts the later numbers forward, while unreadable text keeps its place
// as 0: ",,1,,,2," gives two numbers, but "1,x,3" still gives three. Exponents and a leading space
// are accepted.
TEST(VxLensNumberListTest, SkipsEmptyPartsAndReadsOtherTextAsZero)
{
    const struct {
        const char* text;
        std::vector<float> numbers;
    } cases[] = {
        { "", {} },
        { "1,2.5,-3", { 1.0f, 2.5f, -3.0f } },
        { ",,1,,,2,", { 1.0f, 2.0f } },
        { "1,x,3", { 1.0f, 0.0f, 3.0f } },
        { "1e2, 4", { 100.0f, 4.0f } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxLensNumberList(CVxString(c.text)), c.numbers) << c.text;
}

TEST_F(CVxLensWarpsTest, DistortionCorrectionFollowsTheLensModel)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("distortion correction");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage picture = WarpPicture();
    // The size goes to the effect as parameters and also turns the model's uv into pixels and
    // back, so both sides must use the same values.
    const float w = 48;
    const float h = 32;
    settings->SetFloatParam(400, w);
    settings->SetFloatParam(500, h);
    // Each row states its lists twice, as text for the effect and as floats for the model, and the
    // two must be changed together. Matrices are row by row, so fx, cx, fy and cy are entries 0,
    // 2, 4 and 5; the coefficients run k1, k2, p1, p2, k3. The double comma in the second
    // corrected matrix is deliberate: the empty part is skipped and 22 still lands at entry 2.
    const struct {
        const char* camera;
        const char* corrected;
        const char* coefficients;
        float fx, cx, fy, cy;
        float nfx, ncx, nfy, ncy;
        float k1, k2, p1, p2, k3;
    } cases[] = {
        // The identity: K = N and no distortion.
        { "40,0,24,0,40,16,0,0,1", "40,0,24,0,40,16,0,0,1", "0,0,0,0,0", 40, 24, 40, 16, 40, 24, 40, 16, 0, 0, 0, 0, 0 },
        { "40,0,24,0,40,16,0,0,1", "36,,0,22,0,38,15,0,0,1", "0.2,-0.05,0.01,0.02,0.01", 40, 24, 40, 16, 36, 22, 38, 15,
            0.2f, -0.05f, 0.01f, 0.02f, 0.01f },
    };
    for (const auto& c : cases) {
        settings->SetStringParam(100, c.camera);
        settings->SetStringParam(200, c.corrected);
        settings->SetStringParam(300, c.coefficients);
        // Even the identity row must be rendered; otherwise its comparison would say nothing about
        // the shader.
        ASSERT_FALSE(PassesThrough(effect.get(), settings.get()));
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << c.coefficients << " rows " << int(rows));
            const SCpuImage expected = LookupReference(picture, rows, [&](Uv uv) {
                // The output pixel goes back through the new camera matrix to a normalised point,
                // is distorted there, and then goes through the original matrix to the source
                // pixel. With equal matrices and zero coefficients the steps cancel: uv 0.75 is
                // pixel 36, x = (36 - 24) / 40 = 0.3, and 40 * 0.3 + 24 = 36 again.
                const float x = (uv[0] * w - c.ncx) / c.nfx;
                const float y = (uv[1] * h - c.ncy) / c.nfy;
                const float r2 = x * x + y * y;
                // The nested form of 1 + k1 * r2 + k2 * r2^2 + k3 * r2^3; k3 is innermost although
                // it comes last in the list.
                const float kr = 1 + ((c.k3 * r2 + c.k2) * r2 + c.k1) * r2;
                // The p1 and p2 terms swap roles between the axes: p2 takes the squared term
                // across, p1 takes it down.
                const float u = c.fx * (x * kr + 2 * c.p1 * x * y + c.p2 * (r2 + 2 * x * x)) + c.cx;
                const float v = c.fy * (y * kr + c.p1 * (r2 + 2 * y * y) + 2 * c.p2 * x * y) + c.cy;
                return Uv { u / w, v / h };
            });
            EXPECT_TRUE(ImagesNear(Rendered(effect.get(), settings.get(), picture, rows), expected, 0.02f));
        }
    }
}

// A matrix needs nine numbers and the coefficients five: eight or four are too few, and a string
// of commas holds none. A complete set is rendered even where it describes the identity, so
// passing depends on the counts and not on the result.
TEST_F(CVxLensWarpsTest, DistortionCorrectionPassesThroughListsTooShortToRead)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("distortion correction");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const char* camera = "40,0,24,0,40,16,0,0,1";
    const struct {
        const char* camera;
        const char* corrected;
        const char* coefficients;
        bool passes;
    } cases[] = {
        { "", "", "", true },
        { camera, camera, "", true },
        { camera, camera, "0,0,0,0", true },
        { "40,0,24,0,40,16,0,0", camera, "0,0,0,0,0", true },
        { camera, ",,,,,,,,,,,,", "0,0,0,0,0", true },
        { camera, camera, "0,0,0,0,0", false },
        // A singular new camera matrix is read, and the identity takes its inverse's place.
        { camera, "0,0,0,0,0,0,0,0,0", "0,0,0,0,0", false },
    };
    // The settings object is shared by all rows, so each round sets all three strings; one left
    // out would keep the previous row's list.
    for (const auto& c : cases) {
        settings->SetStringParam(100, c.camera);
        settings->SetStringParam(200, c.corrected);
        settings->SetStringParam(300, c.coefficients);
        EXPECT_EQ(PassesThrough(effect.get(), settings.get()), c.passes) << c.camera << " / " << c.corrected << " / "
                                                                         << c.coefficients;
    }
}

TEST_F(CVxLensWarpsTest, CameraDistortionBendsAboutItsCentreInEitherRowOrder)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("camera distortion");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage picture = WarpPicture();
    const float intensity = 0.3f;
    // The first three coefficients bend the horizontal axis and the last three the vertical one.
    // All six differ, so a swapped pair or axis shows in the picture.
    const float k[6] = { 0.2f, -0.4f, 0.1f, -0.3f, 0.5f, -0.2f };
    settings->SetFloatParam(100, intensity);
    settings->SetStringParam(200, "clamp");
    settings->SetFloatParam(300, 0.2);
    settings->SetFloatParam(400, -0.3);
    // The coefficients occupy parameters 500 to 1000 in steps of 100.
    for (int i = 0; i < 6; ++i)
        settings->SetFloatParam(500 + 100 * i, k[i]);
    // The centre parameters run from -1 to 1 across the picture and are mapped to 0 to 1: 0.2
    // becomes 0.6 and -0.3 becomes 0.35.
    const float centre[2] = { (0.2f + 1) * 0.5f, (-0.3f + 1) * 0.5f };
    for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const bool topDown = rows == ETestRows::Uploaded;
        const SCpuImage expected = LookupReference(picture, rows, [&](Uv uv) {
            // The vertical centre counts from the bottom. With top-down rows uv[1] is flipped
            // before the bend and the result flipped back after it, so 0.35 lies at uv[1] = 0.65
            // there. Without both flips the two row orders would bend about different heights.
            const float y = topDown ? 1 - uv[1] : uv[1];
            const float ox = uv[0] - centre[0];
            const float oy = y - centre[1];
            // Doubled, so that half a picture's width or height away from the centre counts as 1.
            // The distance is taken in uv without correcting for the aspect ratio.
            const float d = 2 * std::hypot(ox, oy);
            const auto factor = [&](const float* c) {
                // The powers are 1, 2 and 4, with no cubic term. The floor of 0.001 keeps a
                // strongly negative sum from turning the factor negative, which would mirror the
                // picture through the centre.
                return std::fmax(0.001f, 1 + intensity * (c[0] * d + c[1] * d * d + c[2] * d * d * d * d));
            };
            const float py = centre[1] + factor(k + 3) * oy;
            return Uv { centre[0] + factor(k) * ox, topDown ? 1 - py : py };
        });
        EXPECT_TRUE(ImagesNear(Rendered(effect.get(), settings.get(), picture, rows), expected, 0.02f));
    }
    // A tiny intensity that is not zero must pass too, so the effect has to compare against a
    // threshold and not against exact zero.
    settings->SetFloatParam(100, 0.000009);
    EXPECT_TRUE(PassesThrough(effect.get(), settings.get()));
}

TEST_F(CVxLensWarpsTest, OpticalCompensationMapsFlatToAngularAndBack)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("optical compensation");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const SCpuImage picture = WarpPicture();
    const float fov = 100.0f;
    settings->SetFloatParam(100, fov);
    settings->SetStringParam(400, "clamp");
    settings->SetFloatParam(700, 0.25);
    // Half the field of view in radians: 100 degrees gives 50, about 0.873. The vertical angle
    // comes from the flat height, atan(tan(50) * 32 / 48), about 38.5 degrees, and not from
    // scaling the angle itself.
    const float a = fov * 0.5f * 3.1415927f / 180.0f;
    const float ax = a;
    const float ay = std::atan(std::tan(a) * 32.0f / 48.0f);
    for (const bool inverted : { false, true }) {
        settings->SetBooleanParam(200, inverted);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "inverted " << inverted << " rows " << int(rows));
            // Centre x 0.25 cuts the range short on the right; centre y 0.
            const float angles[4] = { -ax, -ay, 0.75f * ax, ay };
            const float flat[4] = { -std::tan(ax), -std::tan(ay), 0.75f * std::tan(ax), std::tan(ay) };
            // Inverting swaps the two rectangles: the picture is spread over one, mapped, and
            // measured against the other. Both are cut at the same 0.75 on the right, so the
            // shifted centre stays consistent in either direction.
            const float* in = inverted ? angles : flat;
            const float* out = inverted ? flat : angles;
            const SCpuImage expected = LookupReference(picture, rows, [&](Uv uv) {
                float px = in[0] + (in[2] - in[0]) * uv[0];
                float py = in[1] + (in[3] - in[1]) * uv[1];
                float mx = 0;
                float my = 0;
                if (inverted) {
                    mx = std::sin(px) * std::cos(py);
                    my = std::sin(py) * std::cos(px);
                } else {
                    const float len = std::hypot(px, py);
                    // Points outside the unit circle have no arcsine, so they are pulled onto it.
                    // The flat corner, about (-1.19, -0.79), is such a point.
                    if (len >= 1) {
                        px /= len;
                        py /= len;
                    }
                    // On the unit circle the square root can reach 0, so the divisor has a floor.
                    // The clamp to -1 and 1 then catches rounding: (0.6, 0.8) gives 0.6 / 0.6, and
                    // a result just above 1 would make asin return NaN.
                    const auto safe = [](float value) { return std::fmax(value, 1e-6f); };
                    mx = std::asin(std::fmax(-1.0f, std::fmin(1.0f, px / safe(std::sqrt(std::fmax(0.0f, 1 - py * py))))));
                    my = std::asin(std::fmax(-1.0f, std::fmin(1.0f, py / safe(std::sqrt(std::fmax(0.0f, 1 - px * px))))));
                }
                // Back from angles or flat distances to uv: the left bound becomes 0 and the right
                // bound 1, and values beyond the rectangle fall outside that range.
                return Uv { (mx - out[0]) / (out[2] - out[0]), (my - out[1]) / (out[3] - out[1]) };
            });
            EXPECT_TRUE(ImagesNear(Rendered(effect.get(), settings.get(), picture, rows), expected, 0.03f));
        }
    }
    // At a field of view of 0 both rectangles shrink to a point and the model's last division
    // would be 0 / 0, so the effect has to show the input instead.
    settings->SetFloatParam(100, 0.0);
    EXPECT_TRUE(PassesThrough(effect.get(), settings.get()));
}
