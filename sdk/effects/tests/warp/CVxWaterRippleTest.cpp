// "water ripple" on llvmpipe: the heart-river look against a CPU model of its ripples, its dying
// out, and the output grown by 1.36 about the input's centre.
#include "WarpReference.h"

#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

using CVxWaterRippleTest = GpuEffectTest;

// The ripples' height sum at uv for the time, and the refracted sample point with it.
struct SRipple {
    float height;
    Uv at;
};

SRipple HeartRiver(Uv uv, float time, float aspect, bool yReverse)
{
    float h = 0;
    for (int i = 1; i <= 6; ++i) {
        float cy = 0.3f + 0.025f * float(i);
        if (yReverse)
            cy = 1 - cy;
        const float wx = uv[0] - 0.167f * float(i);
        const float wy = (uv[1] - cy) * aspect;
        const float d = std::pow(wx * wx + wy * wy, 0.8f);
        const float m = -0.9f * (-4.0f * time + 0.1f * float(i) + 0.4f);
        float n = m - 12.0f * std::floor(m / 12.0f);
        if (n == 0)
            n = 0.0001f;
        const float x = 50 * d;
        const float gate = x < 4.712389f * n ? 1.0f : 0.0f;
        const float e = std::fmax(1 - n / 5, 0.0f);
        const float f = e * x / (6.2831855f * n);
        h += -50 * f * std::sin(x - 4.712389f * n - 0.15707964f) / (x + 1.1f) * gate;
    }
    // refract((0, 1, 0), normalize(0.02 h, 17, 0.02 h), 2.5)
    const float nx = 0.02f * h;
    const float length = std::sqrt(2 * nx * nx + 17 * 17);
    const float n[3] = { nx / length, 17 / length, nx / length };
    const float eta = 2.5f;
    const float cosine = n[1];
    const float k = 1 - eta * eta * (1 - cosine * cosine);
    float r[3] = { 0, 0, 0 };
    if (k >= 0) {
        const float s = eta * cosine + std::sqrt(k);
        r[0] = -s * n[0];
        r[2] = -s * n[2];
    }
    return { h, { uv[0] + 0.8f * r[0], uv[1] + 0.8f * r[2] } };
}

} // namespace

TEST_F(CVxWaterRippleTest, HeartRiverRipplesRefractAndShadeThePicture)
{
    const CVxComPtr<IVxVideoEffect> ripple = CreateEffect("water ripple");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(ripple.get());
    settings->SetForceIdenticalPosition(true);
    const SCpuImage picture = WarpPicture(64, 36);
    const float aspect = 36.0f / 64.0f;
    for (const std::int64_t microseconds : { 0, 300000, 1500000 }) {
        settings->SetTimes(microseconds, 0, 0);
        const float time = float(microseconds) / 1200000.0f + 0.1f;
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << microseconds << " rows " << int(rows));
            const bool uploaded = rows == ETestRows::Uploaded;
            const SCpuImage sampled = LookupReference(
                picture, rows, [&](Uv uv) { return HeartRiver(uv, time, aspect, uploaded).at; });
            SCpuImage expected = sampled;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    // The model's height at the pixel's own coordinate, recomputed as the shader does.
                    const float u = (float(x) + 0.5f) / float(picture.width);
                    const float down = (float(y) + 0.5f) / float(picture.height);
                    const float h = HeartRiver({ u, uploaded ? down : 1 - down }, time, aspect, uploaded).height;
                    for (std::size_t c = 0; c < 3; ++c)
                        expected.at(x, y)[c] *= 1 - 0.0125f * h;
                }
            }
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output
                = RenderNew(ripple.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 0.04f));
        }
    }
}

TEST_F(CVxWaterRippleTest, TheRipplesDieOutAfterTheirTime)
{
    const CVxComPtr<IVxVideoEffect> ripple = CreateEffect("water ripple");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(ripple.get());
    settings->SetForceIdenticalPosition(true);
    const SCpuImage picture = WarpPicture(64, 36);
    for (const std::int64_t microseconds : { 2880001, 10000000 }) {
        settings->SetTimes(microseconds, 0, 0);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(ripple.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(output.get()), picture, 0.002f)) << microseconds;
    }
}

TEST_F(CVxWaterRippleTest, TheOutputGrowsByAThirdAndMoreAboutTheCentre)
{
    const CVxComPtr<IVxVideoEffect> ripple = CreateEffect("water ripple");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(ripple.get());
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 100, 50, 10, -6 });
    for (const bool kept : { false, true }) {
        settings->SetForceIdenticalPosition(kept);
        const SVxImagePosition position = OutputPosition(ripple.get(), settings.get(), input.get());
        EXPECT_EQ(position.width, kept ? 100u : 136u);
        EXPECT_EQ(position.height, kept ? 50u : 68u);
        EXPECT_EQ(position.centerX, 10);
        EXPECT_EQ(position.centerY, -6);
    }
}
