// "texture warp" on llvmpipe against a CPU model of its dodge: the overlay is read shifted by the
// picture's brightness and lines up with the picture in either row order, a white overlay stays
// finite, transparent parts keep the picture, and an unreadable overlay shows the input.
#include "WarpReference.h"

#include "IVxVideoFrame.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kOverlayWidth = 48;
constexpr int kOverlayHeight = 32;

// Dark to mid-grey stripes with a white corner, where the dodge would divide by zero.
SCpuImage Overlay()
{
    return SCpuImage::Generate(kOverlayWidth, kOverlayHeight, [](int x, int y) {
        if (x < 4 && y < 4)
            return RgbaF { 1, 1, 1, 1 };
        const float value = float((x / 6) % 2 ? 120 : 40) / 255.0f;
        return RgbaF { value, float(y * 4) / 255.0f, 0.2f, 1 };
    });
}

class CVxTextureWarpTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        const SCpuImage overlay = Overlay();
        QImage image(kOverlayWidth, kOverlayHeight, QImage::Format_RGBA8888);
        for (int y = 0; y < kOverlayHeight; ++y) {
            for (int x = 0; x < kOverlayWidth; ++x) {
                const RgbaF& p = overlay.at(x, y);
                image.setPixelColor(x, y, QColor::fromRgbF(p[0], p[1], p[2], p[3]));
            }
        }
        path = QDir(folder.path()).filePath("overlay.png").toUtf8().constData();
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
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

} // namespace

TEST_F(CVxTextureWarpTest, TheOverlayDodgesThePictureShiftedByItsBrightness)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("texture warp");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetStringParam(100, path.c_str());
    const float shift[2] = { 0.2f, -0.1f };
    settings->SetPosition2DParam(200, shift);
    const SCpuImage picture = Picture();
    const SCpuImage overlay = Overlay();
    const SCpuImage expected = SCpuImage::Generate(kOverlayWidth, kOverlayHeight, [&](int x, int y) {
        const RgbaF& s = picture.at(x, y);
        const float luma = 0.2126f * s[0] + 0.7152f * s[1] + 0.0722f * s[2];
        const float u = (float(x) + 0.5f) / kOverlayWidth - shift[0] * luma;
        const float v = (float(y) + 0.5f) / kOverlayHeight - shift[1] * luma;
        const RgbaF t = overlay.Bilinear(u, v);
        RgbaF out = s;
        for (std::size_t c = 0; c < 3; ++c) {
            const float dodged = s[c] + t[c] * s[c] / std::fmax(1.0f - t[c], 1e-3f);
            out[c] = s[c] + (dodged - s[c]) * s[3];
        }
        return out;
    });
    for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, rows == ETestRows::Rendered);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        SCpuImage actual = Read(output.get());
        // An 8-bit output holds at most white; the half-float one what the dodge gives.
        SCpuImage model = expected;
        if (rows == ETestRows::Uploaded) {
            for (RgbaF& pixel : model.pixels)
                for (float& channel : pixel)
                    channel = std::fmin(channel, 1.0f);
        }
        // Dodging steepens: compare relative to the value where it is large.
        for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
            for (std::size_t c = 0; c < 4; ++c) {
                const float e = model.pixels[i][c];
                ASSERT_TRUE(std::isfinite(actual.pixels[i][c]));
                EXPECT_NEAR(actual.pixels[i][c], e, 0.03f + 0.01f * std::fabs(e)) << i << " " << c;
            }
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
