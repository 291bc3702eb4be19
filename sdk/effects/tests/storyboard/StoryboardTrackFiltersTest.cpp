// Track filters of the built-in "storyboard" effect rendered on llvmpipe at 1280x720: the wrapping
// and hue correction filters against CPU references, and wrapped filters against their effects
// rendered directly with the values the filters hand on.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"

#include <cmath>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

float quantised(float value)
{
    return std::round(value * 255) / 255;
}

// Red rises to the right, green downwards: every pixel tells where it came from.
SCpuImage Gradient()
{
    return SCpuImage::Generate(kWidth, kHeight, [](int x, int y) {
        return RgbaF { quantised((x + 0.5f) / kWidth), quantised((y + 0.5f) / kHeight), 0.5f, 1 };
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
    SCpuImage Render(const std::string& effects, int sceneWidth = kWidth)
    {
        const int sceneHeight = sceneWidth * kHeight / kWidth;
        const std::string size
            = "width=\"" + std::to_string(sceneWidth) + "\" height=\"" + std::to_string(sceneHeight) + "\"";
        settings->SetStringParam(110,
            CVxString::fromUtf8(("<storyboard sceneWidth=\"" + std::to_string(sceneWidth) + "\" sceneHeight=\""
                + std::to_string(sceneHeight) + "\"><track source=\":1\" " + size + ">" + effects
                + "</track></storyboard>")
                                    .c_str()));
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kWidth, kHeight, 0, 0 });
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
    const float a = float(kWidth) / kHeight;
    const float bx = (w.anchorX - 0.5f) * a;
    const float by = w.anchorY - 0.5f;
    float px = ((x + 0.5f) / kWidth - 0.5f) * a - (a * w.transX + bx);
    float py = (0.5f - (y + 0.5f) / kHeight) - (by + w.transY);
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

} // namespace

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
            const auto near = [](float u) { return std::fabs(u - std::round(u)) < 3.0f / kHeight; };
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
