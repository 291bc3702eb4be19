// "scale wipe" on llvmpipe against a CPU model of its remapping, for uploaded and drawn inputs alike.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxScaleWipeTest = GpuEffectTest;

struct SWipe {
    float angle = 0;
    float stretch = 0;
    float centreX = 0;
    float centreY = 0;
    bool timeline = false;
};

float SignOf(float value)
{
    return float((value > 0) - (value < 0));
}

// The shader's arithmetic in picture coordinates (v up), sampling the nearest pixel.
SCpuImage ScaleWipeModel(const SCpuImage& input, const SWipe& wipe)
{
    const float w = float(input.width);
    const float h = float(input.height);
    const float cx = wipe.timeline ? wipe.centreX / (w * 0.5f) : wipe.centreX;
    const float cy = wipe.timeline ? wipe.centreY / (h * 0.5f) : wipe.centreY;
    const float px = (cx + 1) * 0.5f;
    const float py = (cy + 1) * 0.5f;
    float g = std::fmod(wipe.angle + 360.0f, 360.0f);
    if ((g > 90 && g < 180) || (g > 270 && g < 360))
        g = std::fmod(g + 180.0f, 360.0f);
    const bool horizontal = g == 0 || g == 180;
    const bool vertical = g == 90 || g == 270;
    const float section = g >= 180 ? -1.0f : 1.0f;
    const float stretch = g == 180 || g == 270 ? -wipe.stretch : wipe.stretch;
    const float direction = -g / 180.0f * 3.1415927f;
    const auto sample = [&](float u, float v) { return input.Nearest(u, 1 - v); };
    return SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        const float u = (float(x) + 0.5f) / w;
        const float v = 1 - (float(y) + 0.5f) / h;
        const float t = std::tan(direction);
        const float a = -t;
        const float c = px * t - py;
        float side = SignOf(a * u + v + c);
        float fx = (u - a * v - a * c) / (a * a + 1);
        const float fy = (-a * u + a * a * v - c) / (a * a + 1);
        if (vertical) {
            fx = px;
            side = SignOf(u - px);
        }
        const float xs = vertical ? 1.0f : SignOf(std::cos(-direction));
        const float ys = horizontal ? 1.0f : SignOf(std::sin(-direction));
        const float sx = xs * stretch / (w / h);
        const float sy = ys * stretch;
        const float sourceX = horizontal ? u : (std::sqrt(1 + 4 * sx * (u - fx)) - 1) / 2 / sx + fx;
        const float sourceY = vertical ? v : (std::sqrt(1 + 4 * sy * (v - fy)) - 1) / 2 / sy + fy;
        const RgbaF original = sample(u, v);
        if (side * section <= 0)
            return original;
        if (!(sourceX >= 0 && sourceX <= 1 && sourceY >= 0 && sourceY <= 1))
            return RgbaF { 0, 0, 0, 0 };
        RgbaF moved = sample(sourceX, sourceY);
        for (float& channel : moved)
            channel *= original[3];
        return moved;
    });
}

// Smooth ramps, so that a source read one pixel off near a boundary differs little.
SCpuImage WipeSource(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        return RgbaF { float(x * 255 / (width - 1)) / 255.0f, float(y * 255 / (height - 1)) / 255.0f, 128.0f / 255.0f,
            1.0f };
    });
}

} // namespace

TEST_F(CVxScaleWipeTest, NoPositiveStretchPassesTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> wipe = CreateEffect("scale wipe");
    ASSERT_NE(wipe.get(), nullptr);
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 8, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    const struct {
        double stretch;
        bool passes;
    } cases[] = { { 0, true }, { -20, true }, { 0.001, true }, { 0.01, false }, { 50, false } };
    for (const auto& c : cases) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(wipe.get());
        settings->SetFloatParam(100, c.stretch);
        std::uint32_t index = 9;
        EXPECT_EQ(wipe->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.stretch;
    }
}

TEST_F(CVxScaleWipeTest, TheFarSideOfTheLineIsStretchedAwayFromIt)
{
    const CVxComPtr<IVxVideoEffect> wipe = CreateEffect("scale wipe");
    ASSERT_NE(wipe.get(), nullptr);
    const SCpuImage picture = WipeSource(48, 32);
    const SWipe cases[] = {
        { 0, 1.5f, 0, 0, false },
        { 90, 2, 0.2f, 0, false },
        { 30, 1, 0, 0, false },
        { 225, 3, -0.3f, 0.2f, false },
        { 90, 1, 12, 0, true },
        // A negative stretch through the mirrored angles pulls sources off the picture.
        { 180, 4, 0, -0.5f, false },
        { 270, 4, 0.5f, 0, false },
    };
    for (const SWipe& c : cases) {
        const SCpuImage expected = ScaleWipeModel(picture, c);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(testing::Message() << "angle " << c.angle << " stretch " << c.stretch << " centre "
                                            << c.centreX << "," << c.centreY << " rows " << int(rows));
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(wipe.get());
            settings->SetFloatParam(400, c.angle);
            settings->SetFloatParam(100, c.stretch);
            settings->SetFloatParam(200, c.centreX);
            settings->SetFloatParam(300, c.centreY);
            settings->SetMenuParam(500, c.timeline ? 1 : 0);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(wipe.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 1.5f / 47.0f));
        }
    }
}

TEST_F(CVxScaleWipeTest, ACentreHalfTheWidthAwayInTimelineUnitsPutsTheLineOnTheEdge)
{
    const CVxComPtr<IVxVideoEffect> wipe = CreateEffect("scale wipe");
    const SCpuImage picture = WipeSource(16, 16);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(wipe.get());
    settings->SetFloatParam(400, 90);
    settings->SetFloatParam(100, 5);
    settings->SetFloatParam(200, 8);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(wipe.get(), { input.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), picture, 0));
}
