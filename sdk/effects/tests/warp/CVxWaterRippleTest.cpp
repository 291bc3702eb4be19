// "water ripple" on llvmpipe: the heart-river look against a CPU model of its ripples, its dying
// out, and the output grown by 1.36 about the input's centre.
#include "WarpReference.h"

#include "IVxVideoFrame.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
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

TEST_F(CVxWaterRippleTest, APatternShapesTheRingsRefractionInEitherRowOrder)
{
    const CVxComPtr<IVxVideoEffect> ripple = CreateEffect("water ripple");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(ripple.get());
    settings->SetForceIdenticalPosition(true);
    const int width = 64;
    const int height = 36;
    const SCpuImage pattern = SCpuImage::Generate(width, height, [](int x, int y) {
        return RgbaF { std::round(127.5f + 120 * std::sin(x * 0.7f + y * 0.3f)) / 255.0f,
            std::round(127.5f + 120 * std::cos(y * 0.9f)) / 255.0f, 0, 1 };
    });
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("pattern.png");
    QImage image(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor::fromRgbF(pattern.at(x, y)[0], pattern.at(x, y)[1], 0, 1));
    }
    ASSERT_TRUE(image.save(path));
    settings->SetStringParam(100, path.toUtf8().constData());
    const SCpuImage picture = WarpPicture(width, height);
    for (const std::int64_t microseconds : { 0, 1200000, 300000 }) {
        settings->SetTimes(microseconds, 0, 0);
        const float time = float(microseconds) / 1200000.0f + 0.1f;
        const float front = std::log(3 * (time - std::floor(time)) + 0.8f);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << microseconds << " rows " << int(rows));
            const bool rendered = rows == ETestRows::Rendered;
            const SCpuImage expected = LookupReference(picture, rows, [&](Uv uv) {
                const float ratio = float(height) / float(width);
                const float dist = std::hypot(uv[0] - 0.5f, (uv[1] - 0.5f) * ratio);
                const float strength = dist <= front ? std::fmax(0.0f, 5 * dist + 2 - 5 * front)
                                                     : std::fmax(0.0f, -10 * dist + 2 + 10 * front);
                const float top = rendered ? 1 - uv[1] : uv[1];
                const float p = pattern.Bilinear(uv[0], top)[0];
                const float px = 1.2f * pattern.Bilinear(uv[0] + 1.0f / width, top)[0];
                const float py = 1.2f * pattern.Bilinear(uv[0], top + 1.0f / height)[1];
                const auto move = [strength](float difference) {
                    return std::fmin(std::fmax(difference * 5 * 0.06f * strength, -1.0f), 1.0f);
                };
                return Uv { uv[0] + move(p - px), uv[1] + move(p - py) };
            });
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output
                = RenderNew(ripple.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 0.03f));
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
