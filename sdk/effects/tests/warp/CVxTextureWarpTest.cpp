// "texture warp" on llvmpipe against a CPU model of its dodge: the overlay is read shifted by the
// picture's brightness and lines up with the picture in either row order, a white overlay stays
// finite, transparent parts keep the picture, an animation's frames take turns by the render time,
// and an unreadable overlay shows the input.
#include "WarpCafFile.h"
#include "WarpReference.h"

#include "IVxVideoFrame.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kOverlayWidth = 48;
constexpr int kOverlayHeight = 32;

// Dark to mid-grey stripes of the width, with a white corner, where the dodge would divide by
// zero. Turned or mirrored, no such overlay matches another.
SCpuImage Overlay(int stripe = 6)
{
    return SCpuImage::Generate(kOverlayWidth, kOverlayHeight, [stripe](int x, int y) {
        if (x < 4 && y < 4)
            return RgbaF { 1, 1, 1, 1 };
        const float value = float((x / stripe) % 2 ? 120 : 40) / 255.0f;
        return RgbaF { value, float(y * 4) / 255.0f, 0.2f, 1 };
    });
}

QImage ImageOf(const SCpuImage& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const RgbaF& p = picture.at(x, y);
            image.setPixelColor(x, y, QColor::fromRgbF(p[0], p[1], p[2], p[3]));
        }
    }
    return image;
}

class CVxTextureWarpTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        path = QDir(folder.path()).filePath("overlay.png").toUtf8().constData();
        ASSERT_TRUE(ImageOf(Overlay()).save(QString::fromStdString(path)));
    }

    QTemporaryDir folder;
    std::string path;
};

// The picture with a transparent band, premultiplied, in 8-bit steps.
SCpuImage Picture()
{
    return SCpuImage::Generate(kOverlayWidth, kOverlayHeight, [](int x, int y) {
        if (x >= 30 && x < 36)
            return RgbaF { 0, 0, 0, 0 };
        return RgbaF { float(x * 5) / 255.0f, float(y * 6) / 255.0f, 0.4f, 1 };
    });
}

// The model: the overlay read shifted by the picture's brightness dodges it; an 8-bit output holds
// at most white, a half-float one what the dodge gives.
SCpuImage Dodged(const SCpuImage& picture, const SCpuImage& overlay, const float shift[2], bool halfFloat)
{
    return SCpuImage::Generate(kOverlayWidth, kOverlayHeight, [&](int x, int y) {
        const RgbaF& s = picture.at(x, y);
        const float luma = 0.2126f * s[0] + 0.7152f * s[1] + 0.0722f * s[2];
        const float u = (float(x) + 0.5f) / kOverlayWidth - shift[0] * luma;
        const float v = (float(y) + 0.5f) / kOverlayHeight - shift[1] * luma;
        const RgbaF t = overlay.Bilinear(u, v);
        RgbaF out = s;
        for (std::size_t c = 0; c < 3; ++c) {
            const float dodged = s[c] + t[c] * s[c] / std::fmax(1.0f - t[c], 1e-3f);
            out[c] = s[c] + (dodged - s[c]) * s[3];
            if (!halfFloat)
                out[c] = std::fmin(out[c], 1.0f);
        }
        return out;
    });
}

// Dodging steepens: compared relative to the value where it is large.
void ExpectDodged(const SCpuImage& actual, const SCpuImage& model)
{
    ASSERT_EQ(actual.pixels.size(), model.pixels.size());
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        for (std::size_t c = 0; c < 4; ++c) {
            const float e = model.pixels[i][c];
            ASSERT_TRUE(std::isfinite(actual.pixels[i][c]));
            EXPECT_NEAR(actual.pixels[i][c], e, 0.03f + 0.01f * std::fabs(e)) << i << " " << c;
        }
    }
}

} // namespace

TEST_F(CVxTextureWarpTest, TheOverlayDodgesThePictureShiftedByItsBrightness)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("texture warp");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetStringParam(100, path.c_str());
    const float shift[2] = { 0.2f, -0.1f };
    settings->SetPosition2DParam(200, shift);
    const SCpuImage picture = Picture();
    for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const bool halfFloat = rows == ETestRows::Rendered;
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        ExpectDodged(Read(output.get()), Dodged(picture, Overlay(), shift, halfFloat));
    }
}

TEST_F(CVxTextureWarpTest, AnAnimatedOverlayShowsTheFrameOfTheRenderTimeAndStartsOver)
{
    const QString animation = QDir(folder.path()).filePath("overlay.caf");
    const int stripes[] = { 6, 8 };
    ASSERT_TRUE(WriteWarpCafFile(animation, { ImageOf(Overlay(stripes[0])), ImageOf(Overlay(stripes[1])) }));
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("texture warp");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetStringParam(100, animation.toUtf8().constData());
    const float shift[2] = { -0.15f, 0.1f };
    settings->SetPosition2DParam(200, shift);
    const SCpuImage picture = Picture();
    constexpr std::int64_t kFrame = 1000000 / kWarpCafFramesPerSecond;
    const struct {
        std::int64_t time;
        int frame;
    } cases[] = { { 0, 0 }, { kFrame + kFrame / 4, 1 }, { 2 * kFrame + kFrame / 4, 0 }, { 3 * kFrame, 1 } };
    for (const auto& c : cases) {
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "time " << c.time << " rows " << int(rows));
            settings->SetTimes(c.time, 0, 10 * kFrame);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            ExpectDodged(Read(output.get()), Dodged(picture, Overlay(stripes[c.frame]), shift, false));
        }
    }
}

TEST_F(CVxTextureWarpTest, WithoutAPathThePictureStaysAndAnUnreadableOverlayShowsIt)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("texture warp");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture(), ETestRows::Rendered);
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t index = 0;
    EXPECT_TRUE(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
    // Upper case is no animation: read as an image, which does not exist either.
    for (const char* missing : { "/nonexistent/overlay.png", "/nonexistent/overlay.CAF" }) {
        settings->SetStringParam(100, missing);
        EXPECT_FALSE(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
        VxResult result = VxResultSuccess;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultFailure);
        EXPECT_TRUE(ImagesNear(Read(output.get()), Picture(), 0.002f));
    }
}
