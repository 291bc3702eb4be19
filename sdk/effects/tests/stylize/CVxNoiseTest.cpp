// "noise" on llvmpipe against a CPU model of its hashed layer and blend. The grain's hashes magnify
// the last bits of their seeds, so the model is held to a dark picture, whose small seeds keep
// those bits, and to most of its pixels; the rest (time, transparency, grey grain, a missing
// texture) holds exactly on any picture.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxNoiseTest = GpuEffectTest;

constexpr int kGrainWidth = 640;
constexpr int kGrainHeight = 360;

// Mid-tone gradients, transparent in the bottom-right corner, premultiplied.
SCpuImage GrainPicture()
{
    return SCpuImage::Generate(kGrainWidth, kGrainHeight, [](int x, int y) {
        if (x > kGrainWidth * 7 / 8 && y > kGrainHeight * 7 / 8)
            return RgbaF { 0, 0, 0, 0 };
        return RgbaF { float(60 + x % 120) / 255, float(80 + y % 100) / 255, float(100 + (x + y) % 90) / 255, 1 };
    });
}

float Fract(float x)
{
    return x - std::floor(x);
}

float Mod(float x, float y)
{
    return x - y * std::floor(x / y);
}

// Dark, so that the seeds stay small.
SCpuImage DarkPicture()
{
    return SCpuImage::Generate(kGrainWidth, kGrainHeight, [](int x, int y) {
        return RgbaF { float(2 + x % 9) / 255, float(3 + y % 7) / 255, float(1 + (x + y) % 11) / 255, 1 };
    });
}

// The layer and blend at a pixel of a full-size layer (noise scale 1), rows from the top; the seed
// takes the texture's coordinates, whose v runs up a texture stored bottom-up.
RgbaF NoiseModel(const SCpuImage& picture, int x, int y, bool bottomUp, float intensity, float density, float time,
    bool grey)
{
    const RgbaF& s = picture.at(x, y);
    const float u = (float(x) + 0.5f) / float(picture.width);
    const float down = (float(y) + 0.5f) / float(picture.height);
    const float v = bottomUp ? 1.0f - down : down;
    float seed[3];
    for (int c = 0; c < 3; ++c)
        seed[c] = s[std::size_t(c)] * (u * v) * time;
    const float dot = Mod(seed[0], 10.25f) * 12.9898f + Mod(seed[1], 10.25f) * 78.233f + Mod(seed[2], 10.25f) * 45.678f;
    const float apply = Fract(std::sin(Mod(dot, 3.14f)) * 8.5453f) >= 1 - density ? 1.0f : 0.0f;
    float d[3];
    for (int c = 0; c < 3; ++c) {
        const float r = Fract(std::sin(Mod(Mod(seed[c], 10.25f) * 78.2338f, 3.14f)) * 8.5453f);
        const float n = std::round((((r * 2 - 1) * intensity + 1) * 0.5f) * 255) / 255;
        d[c] = n * 2 - 1;
    }
    const float luma = 0.2126f * d[0] + 0.7152f * d[1] + 0.0722f * d[2];
    const float mask = apply * s[3];
    RgbaF out = s;
    for (int c = 0; c < 3; ++c) {
        const float added = s[std::size_t(c)] + (grey ? luma : d[c]);
        out[std::size_t(c)] = std::clamp(s[std::size_t(c)] + (added - s[std::size_t(c)]) * mask, 0.0f, 1.0f);
    }
    return out;
}


} // namespace

TEST_F(CVxNoiseTest, NoIntensityOrNoDensityPassesTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> noise = CreateEffect("noise");
    const struct {
        double intensity;
        double density;
        bool passes;
    } cases[] = { { 0, 0.5, true }, { 0.5, 0, true }, { 0.000005, 1, true }, { 0.5, 0.5, false }, { 0.00002, 0.00002, false } };
    for (const auto& c : cases) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(noise.get());
        settings->SetFloatParam(100, c.intensity);
        settings->SetFloatParam(200, c.density);
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 6, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        std::uint32_t pass = 7;
        EXPECT_EQ(noise->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &pass), c.passes);
        EXPECT_EQ(pass, c.passes ? 0u : 7u);
    }
}

TEST_F(CVxNoiseTest, TheGrainFollowsItsHashesAndTheFramesTime)
{
    const SCpuImage picture = GrainPicture();
    const CVxComPtr<IVxVideoEffect> noise = CreateEffect("noise");
    const auto render = [&](const SCpuImage& source, std::int64_t time, bool grey, ETestRows rows, float density) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(noise.get());
        settings->SetFloatParam(100, 0.6);
        settings->SetFloatParam(200, density);
        settings->SetBooleanParam(300, grey);
        settings->SetTimes(time, 0, 10000000);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(source, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(noise.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    };
    for (const bool grey : { false, true }) {
        SCOPED_TRACE(grey);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            const SCpuImage dark = DarkPicture();
            const SCpuImage expected = SCpuImage::Generate(kGrainWidth, kGrainHeight, [&](int x, int y) {
                return NoiseModel(dark, x, y, rows == ETestRows::Rendered, 0.6f, 0.7f, 1000, grey);
            });
            EXPECT_GT(ShareOfPixelsNear(render(dark, 0, grey, rows, 0.7f), expected, 2.0f / 255), 0.97f) << int(rows);
        }
        const SCpuImage at0 = render(picture, 0, grey, ETestRows::Uploaded, 0.7f);
        // The same frame time and picture draw the same grain.
        EXPECT_TRUE(ImagesNear(render(picture, 999, grey, ETestRows::Uploaded, 0.7f), at0, 0));
        // Another millisecond, another grain.
        EXPECT_LT(ShareOfPixelsNear(render(picture, 5000, grey, ETestRows::Uploaded, 0.7f), at0, 0), 0.8f);
        for (int y = 0; y < kGrainHeight; ++y) {
            for (int x = 0; x < kGrainWidth; ++x) {
                const RgbaF& out = at0.at(x, y);
                const RgbaF& in = picture.at(x, y);
                // Transparent pixels get no grain; opaque ones keep their alpha.
                if (in[3] == 0)
                    ASSERT_EQ(out, in) << x << ", " << y;
                ASSERT_EQ(out[3], in[3]);
                // Grey grain moves every channel alike where none clamps.
                const bool clamped = std::any_of(out.begin(), out.begin() + 3, [](float c) { return c <= 0 || c >= 1; });
                if (grey && !clamped) {
                    ASSERT_NEAR(out[0] - in[0], out[1] - in[1], 1.5f / 255) << x << ", " << y;
                    ASSERT_NEAR(out[0] - in[0], out[2] - in[2], 1.5f / 255) << x << ", " << y;
                }
            }
        }
    }
    // Density 1: noise everywhere the picture is opaque.
    const SCpuImage dense = render(picture, 0, false, ETestRows::Uploaded, 1.0f);
    EXPECT_LT(ShareOfPixelsNear(dense, picture, 0.5f / 255), 0.1f);
}

TEST_F(CVxNoiseTest, ASmoothedLowResolutionLayerStillRenders)
{
    const SCpuImage picture = GrainPicture();
    const CVxComPtr<IVxVideoEffect> noise = CreateEffect("noise");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(noise.get());
    settings->SetFloatParam(200, 1.0);
    settings->SetFloatParam(1000, 0.5);
    settings->SetFloatParam(1100, 10.0);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    VxResult result = VxResultFailure;
    const SCpuImage out = Read(RenderNew(noise.get(), { input.get() }, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    // A 64 x 36 layer stretched over the frame: neighbours share nearly the same grain.
    float step = 0;
    float grain = 0;
    for (int y = 0; y < kGrainHeight; ++y) {
        for (int x = 1; x < kGrainWidth; ++x) {
            step += std::fabs((out.at(x, y)[1] - picture.at(x, y)[1]) - (out.at(x - 1, y)[1] - picture.at(x - 1, y)[1]));
            grain += std::fabs(out.at(x, y)[1] - picture.at(x, y)[1]);
        }
    }
    EXPECT_GT(grain, 0);
    EXPECT_LT(step, grain * 0.2f);
}

TEST_F(CVxNoiseTest, AnUnloadableTextureFailsOverTheInput)
{
    const SCpuImage picture = GrainPicture();
    const CVxComPtr<IVxVideoEffect> noise = CreateEffect("noise");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(noise.get());
    settings->SetStringParam(400, CVxString("/nonexistent/grain.png"));
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    VxResult result = VxResultSuccess;
    const SCpuImage out = Read(RenderNew(noise.get(), { input.get() }, settings.get(), &result).get());
    EXPECT_EQ(result, VxResultFailure);
    EXPECT_TRUE(ImagesNear(out, picture, 0));
}
