// Track filters of the built-in "storyboard" effect rendered on llvmpipe at 1280x720: the wrapping
// and hue correction filters against CPU references, and wrapped filters against their effects
// rendered directly with the values the filters hand on.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"

#include <cmath>
#include <string>

// A namespace of its own: a unity batch may hold other tests' sizes and helpers.
namespace storyboard_track_filters {

constexpr int kTrackFilterWidth = 1280;
constexpr int kTrackFilterHeight = 720;

float quantised(float value)
{
    return std::round(value * 255) / 255;
}

// Red rises to the right, green downwards: every pixel tells where it came from.
SCpuImage Gradient()
{
    return SCpuImage::Generate(kTrackFilterWidth, kTrackFilterHeight, [](int x, int y) {
        return RgbaF { quantised((x + 0.5f) / kTrackFilterWidth), quantised((y + 0.5f) / kTrackFilterHeight), 0.5f, 1 };
    });
}

class StoryboardTrackFiltersTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("storyboard");
        ASSERT_TRUE(effect);
        settings = CreateSettings(effect.get());
        IVxEffectContext* raw = nullptr;
        ASSERT_GE(effect->CreateEffectContext(false, &raw), 0);
        context.reset(raw);
        settings->SetTimes(0, 0, 2000000);
        picture = Gradient();
        input = FrameOf(picture);
    }
    void TearDown() override
    {
        input.reset();
        context.reset();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // The input as a track over the whole scene with the effects; the scene is sceneWidth wide
    // (1280 draws one scene unit a pixel).
    SCpuImage Render(const std::string& effects, int sceneWidth = kTrackFilterWidth)
    {
        const int sceneHeight = sceneWidth * kTrackFilterHeight / kTrackFilterWidth;
        const std::string size
            = "width=\"" + std::to_string(sceneWidth) + "\" height=\"" + std::to_string(sceneHeight) + "\"";
        settings->SetStringParam(110,
            CVxString::fromUtf8(("<storyboard sceneWidth=\"" + std::to_string(sceneWidth) + "\" sceneHeight=\""
                + std::to_string(sceneHeight) + "\"><track source=\":1\" " + size + ">" + effects
                + "</track></storyboard>")
                                    .c_str()));
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kTrackFilterWidth, kTrackFilterHeight, 0, 0 });
        IVxVideoFrame* inputs[1] = { input.get() };
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
        return Read(output.get());
    }

    // The largest channel difference to the reference over a grid of pixels, skipping those the
    // skip function names.
    static float LargestDifference(const SCpuImage& got, const std::function<RgbaF(int, int)>& want,
        const std::function<bool(int, int)>& skip = nullptr)
    {
        float largest = 0;
        for (int y = 3; y < got.height; y += 37) {
            for (int x = 5; x < got.width; x += 41) {
                if (skip && skip(x, y))
                    continue;
                const RgbaF expected = want(x, y);
                for (std::size_t c = 0; c < 4; ++c)
                    largest = std::max(largest, std::fabs(got.at(x, y)[c] - expected[c]));
            }
        }
        return largest;
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    SCpuImage picture;
    CVxComPtr<IVxVideoFrame> input;
};

using Wrap = float (*)(float);

float clampWrap(float u)
{
    return u;
}

float repeatWrap(float u)
{
    return u - std::floor(u);
}

float mirrorWrap(float u)
{
    const float m = u - 2 * std::floor(u / 2);
    return m <= 1 ? m : 2 - m;
}

struct SWrapping {
    float anchorX = 0.5f, anchorY = 0.5f, scaleX = 1, scaleY = 1, rotation = 0, transX = 0, transY = 0;
};

// Where output pixel (x, y) samples the input, in texture coordinates from the top: the inverse of
// moving by the anchor, scaling, rotating and translating in square-pixel space.
std::array<float, 2> SourceOf(const SWrapping& w, int x, int y)
{
    const float a = float(kTrackFilterWidth) / kTrackFilterHeight;
    const float bx = (w.anchorX - 0.5f) * a;
    const float by = w.anchorY - 0.5f;
    float px = ((x + 0.5f) / kTrackFilterWidth - 0.5f) * a - (a * w.transX + bx);
    float py = (0.5f - (y + 0.5f) / kTrackFilterHeight) - (by + w.transY);
    const float radians = -w.rotation * float(M_PI) / 180;
    const float rx = px * std::cos(radians) - py * std::sin(radians);
    const float ry = px * std::sin(radians) + py * std::cos(radians);
    px = rx / w.scaleX + bx;
    py = ry / w.scaleY + by;
    return { px / a + 0.5f, 1 - (py + 0.5f) };
}

std::string WrappingEffect(const SWrapping& w, const char* wrapMode)
{
    std::string params;
    const auto param = [&](const char* name, float value) {
        params += std::string("<param name=\"") + name + "\" value=\"" + std::to_string(value) + "\"/>";
    };
    param("anchorX", w.anchorX);
    param("anchorY", w.anchorY);
    param("scaleX", w.scaleX);
    param("scaleY", w.scaleY);
    param("rotationZ", w.rotation);
    param("transX", w.transX);
    param("transY", w.transY);
    if (wrapMode)
        params += std::string("<param name=\"wrapMode\" value=\"") + wrapMode + "\"/>";
    return "<effect name=\"wrapping\">" + params + "</effect>";
}

TEST_F(StoryboardTrackFiltersTest, TheWrappingFilterMovesScalesAndRotatesTheImageInsideItsFrame)
{
    const struct {
        const char* what;
        SWrapping wrapping;
        const char* wrapMode;
        Wrap wrap;
    } cases[] = {
        { "half a width right, edges stretched", { 0.5f, 0.5f, 1, 1, 0, 0.5f, 0 }, nullptr, clampWrap },
        { "half a width right, tiled", { 0.5f, 0.5f, 1, 1, 0, 0.5f, 0 }, "repeat", repeatWrap },
        { "half size, mirrored", { 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0 }, "mirroredRepeat", mirrorWrap },
        { "a quarter turn about a corner anchor", { 0.25f, 0.75f, 1, 1, 90, 0, 0.1f }, "repeat", repeatWrap },
        { "scaled up and rotated", { 0.5f, 0.5f, 1.5f, 2, 30, -0.1f, 0 }, nullptr, clampWrap },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const SCpuImage got = Render(WrappingEffect(row.wrapping, row.wrapMode));
        const auto reference = [&](int x, int y) {
            const auto uv = SourceOf(row.wrapping, x, y);
            return picture.Bilinear(row.wrap(uv[0]), row.wrap(uv[1]));
        };
        // Pixels next to a seam of the tiling mix both sides.
        const auto nearSeam = [&](int x, int y) {
            const auto uv = SourceOf(row.wrapping, x, y);
            const auto near = [](float u) { return std::fabs(u - std::round(u)) < 3.0f / kTrackFilterHeight; };
            return row.wrap != clampWrap && (near(uv[0]) || near(uv[1]));
        };
        EXPECT_LT(LargestDifference(got, reference, nearSeam), 3.0f / 255);
    }
}

TEST_F(StoryboardTrackFiltersTest, AWrappingAtItsDefaultsIsSkipped)
{
    const SCpuImage got = Render(WrappingEffect({ 0.3f, 0.3f, 1, 1, 0.0005f, 0, 0 }, "repeat"));
    EXPECT_LT(LargestDifference(got, [&](int x, int y) { return picture.at(x, y); }), 1.5f / 255);
}

// The hue correction on straight colour, as its programs compute it: hues in degrees from -180
// (red at 0), saturation and value scaled by 1 + gain / 100, then channel gains and offsets, mixed
// in by the weight of the colour's hue and saturation in the trapezoid ranges.
struct SHueCorrection {
    float hueGain = 0, saturationGain = 0, valueGain = 0;
    std::array<float, 4> hueRange { -180, -180, 180, 180 };
    std::array<float, 4> saturationRange { 0, 0, 100, 100 };

    std::string Effect() const
    {
        std::string params;
        const auto param = [&](const char* name, float value) {
            params += std::string("<param name=\"") + name + "\" value=\"" + std::to_string(value) + "\"/>";
        };
        param("hueGain", hueGain);
        param("saturationGain", saturationGain);
        param("valueGain", valueGain);
        const char* hueNames[] = { "softLeft", "hardLeft", "hardRight", "softRight" };
        const char* saturationNames[] = { "satSoftLeft", "satHardLeft", "satHardRight", "satSoftRight" };
        for (std::size_t i = 0; i < 4; ++i) {
            param(hueNames[i], hueRange[i]);
            param(saturationNames[i], saturationRange[i]);
        }
        return "<effect name=\"hueColorCorrection\">" + params + "</effect>";
    }
};

std::array<float, 3> Hsv(const RgbaF& c)
{
    const float maxC = std::max({ c[0], c[1], c[2] });
    const float minC = std::min({ c[0], c[1], c[2] });
    const float delta = maxC - minC;
    float h = 0;
    if (delta > 0) {
        if (maxC == c[0])
            h = (c[1] - c[2]) / delta;
        else if (maxC == c[1])
            h = 2 + (c[2] - c[0]) / delta;
        else
            h = 4 + (c[0] - c[1]) / delta;
        h *= 60;
        if (h >= 180)
            h -= 360;
    }
    return { h, maxC > 0 ? delta / maxC : 0, maxC };
}

RgbaF Rgb(float h, float s, float v)
{
    const float sector = (h - 360 * std::floor(h / 360)) / 60;
    const float c = v * s;
    const float x = c * (1 - std::fabs(std::fmod(sector, 2.0f) - 1));
    const int i = int(sector);
    const float table[6][3] = { { c, x, 0 }, { x, c, 0 }, { 0, c, x }, { 0, x, c }, { x, 0, c }, { c, 0, x } };
    const float* rgb = table[std::min(i, 5)];
    return { rgb[0] + v - c, rgb[1] + v - c, rgb[2] + v - c, 1 };
}

float RangeWeight(float value, const std::array<float, 4>& r)
{
    if (value < r[0] || value > r[3])
        return 0;
    if (value < r[1])
        return (value - r[0]) / std::max(r[1] - r[0], 1e-6f);
    if (value > r[2])
        return (r[3] - value) / std::max(r[3] - r[2], 1e-6f);
    return 1;
}

float Weight(const SHueCorrection& h, const RgbaF& c)
{
    const auto hsv = Hsv(c);
    const std::array<float, 4> saturation { h.saturationRange[0] / 100, h.saturationRange[1] / 100,
        h.saturationRange[2] / 100, h.saturationRange[3] / 100 };
    return RangeWeight(hsv[0], h.hueRange) * RangeWeight(hsv[1], saturation);
}

RgbaF Corrected(const SHueCorrection& h, const RgbaF& c, float weight)
{
    const auto hsv = Hsv(c);
    const RgbaF changed = Rgb(hsv[0] + h.hueGain, std::clamp(hsv[1] * (1 + h.saturationGain / 100), 0.0f, 1.0f),
        std::clamp(hsv[2] * (1 + h.valueGain / 100), 0.0f, 1.0f));
    RgbaF out = c;
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = c[i] + (changed[i] - c[i]) * weight;
    return out;
}

// Hue sweeps to the right, saturation rises downwards; value 1, opaque.
SCpuImage HueSweep()
{
    return SCpuImage::Generate(kTrackFilterWidth, kTrackFilterHeight, [](int x, int y) {
        RgbaF c = Rgb(-180 + 360 * (x + 0.5f) / kTrackFilterWidth, (y + 0.5f) / kTrackFilterHeight, 1);
        for (std::size_t i = 0; i < 3; ++i)
            c[i] = quantised(c[i]);
        return c;
    });
}

TEST_F(StoryboardTrackFiltersTest, HueCorrectionRecoloursTheSelectedHuesInOnePass)
{
    picture = HueSweep();
    input = FrameOf(picture);
    const struct {
        const char* what;
        SHueCorrection correction;
    } cases[] = {
        { "every hue turned a third", { 120, 0, 0 } },
        { "the reds desaturated", { 0, -80, 0, { -60, -30, 30, 60 } } },
        { "the saturated greens brightened",
            { 0, 0, 40, { 180 - 160, 200 - 160, 260 - 160, 300 - 160 }, { 40, 60, 100, 100 } } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const SCpuImage got = Render(row.correction.Effect());
        const auto reference = [&](int x, int y) {
            return Corrected(row.correction, picture.at(x, y), Weight(row.correction, picture.at(x, y)));
        };
        EXPECT_LT(LargestDifference(got, reference), 4.0f / 255);
    }
    // Red turned by 120 degrees is green.
    const SCpuImage turned = Render(SHueCorrection { 120, 0, 0 }.Effect());
    const RgbaF red = turned.at(kTrackFilterWidth / 2, kTrackFilterHeight - 1);
    EXPECT_LT(red[0], 0.05f);
    EXPECT_GT(red[1], 0.95f);
}

TEST_F(StoryboardTrackFiltersTest, ADarkeningHueCorrectionIsWeightedBySmoothedWeights)
{
    // Red on the left, blue on the right; only the reds are darkened.
    picture = SCpuImage::Generate(kTrackFilterWidth, kTrackFilterHeight, [](int x, int) {
        return x < kTrackFilterWidth / 2 ? RgbaF { 1, 0, 0, 1 } : RgbaF { 0, 0, 1, 1 };
    });
    input = FrameOf(picture);
    const SHueCorrection darken { 0, 0, -50, { -60, -30, 30, 60 } };
    const SCpuImage got = Render(darken.Effect());
    const auto reference
        = [&](int x, int y) { return Corrected(darken, picture.at(x, y), Weight(darken, picture.at(x, y))); };
    const auto nearTheEdge = [](int x, int) { return std::abs(x - kTrackFilterWidth / 2) < 12; };
    EXPECT_LT(LargestDifference(got, reference, nearTheEdge), 3.0f / 255);
    // At the edge the weights are the mean of nine columns: the last red column keeps five ninths
    // of the darkening, the first blue one gets four ninths.
    EXPECT_NEAR(got.at(kTrackFilterWidth / 2 - 1, kTrackFilterHeight / 2)[0], 1 - 0.5f * 5 / 9, 3.0f / 255);
    EXPECT_NEAR(got.at(kTrackFilterWidth / 2, kTrackFilterHeight / 2)[2], 1 - 0.5f * 4 / 9, 3.0f / 255);
}

// Squares of 40 pixels, so that blurs and warps show.
SCpuImage Checker()
{
    return SCpuImage::Generate(kTrackFilterWidth, kTrackFilterHeight, [](int x, int y) {
        return (x / 40 + y / 40) % 2 ? RgbaF { 1, 0.2f, 0, 1 } : RgbaF { 0, 0.4f, 1, 1 };
    });
}

// A wrapped filter in the chain draws what its effect draws alone with the values the filter hands
// on: lengths in scene units become pixels at the scene's scale (here 2).
TEST_F(StoryboardTrackFiltersTest, WrappedFiltersDrawWhatTheirEffectsDrawWithTheMappedValues)
{
    picture = Checker();
    input = FrameOf(picture);
    const struct {
        const char* what;
        std::string effects;
        const char* effectName;
        std::function<void(IVxEffectSettings*)> fill;
    } cases[] = {
        { "fast blur", "<effect name=\"fastBlur\"><param name=\"radius\" value=\"3\"/></effect>", "fast blur",
            [](IVxEffectSettings* s) { s->SetFloatParam(100, 6); } },
        { "scale wipe",
            "<effect name=\"scaleWipe\"><param name=\"stretch\" value=\"0.4\"/><param name=\"direction\" "
            "value=\"30\"/><param name=\"centerX\" value=\"0.2\"/><param name=\"centerY\" value=\"-0.1\"/></effect>",
            "scale wipe",
            [](IVxEffectSettings* s) {
                s->SetFloatParam(100, 0.4);
                s->SetFloatParam(400, 30);
                s->SetFloatParam(200, 0.2);
                s->SetFloatParam(300, -0.1);
                s->SetMenuParam(500, 1);
            } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // The engine gives the storyboard its sub-effects, as it does every effect.
        const CVxComPtr<IVxVideoEffect> wrapped = CreateEffect(row.effectName);
        ASSERT_TRUE(wrapped);
        effect->SetSubEffect(CVxByteArray(row.effectName), wrapped.get());
        const SCpuImage got = Render(row.effects, kTrackFilterWidth / 2);
        const CVxComPtr<IVxVideoEffect> direct = CreateEffect(row.effectName);
        const CVxComPtr<IVxEffectSettings> directSettings = CreateSettings(direct.get());
        row.fill(directSettings.get());
        const CVxComPtr<IVxVideoFrame> alone = NewFrame(false, { kTrackFilterWidth, kTrackFilterHeight, 0, 0 });
        IVxVideoFrame* inputs[1] = { input.get() };
        ASSERT_GE(direct->Render(inputs, 1, alone.get(), directSettings.get(), nullptr, 0), 0);
        const SCpuImage reference = Read(alone.get());
        ASSERT_EQ(reference.width, kTrackFilterWidth);
        EXPECT_LT(LargestDifference(got, [&](int x, int y) { return reference.at(x, y); }), 3.0f / 255);
        EXPECT_GT(LargestDifference(got, [&](int x, int y) { return picture.at(x, y); }), 0.1f) << "unchanged";
    }
}

} // namespace storyboard_track_filters
