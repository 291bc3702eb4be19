// "texture style" on llvmpipe with texture images written for the test: the texture's deviation from
// mid-grey added at the strength, its magnification, the pass-throughs and an image that cannot be
// loaded.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CVxTextureStyleTest : public GpuEffectTest {
protected:
    // A texture image of the picture, as a PNG file in the test's folder.
    CVxString Write(const SCpuImage& picture, const char* name)
    {
        QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const RgbaF& p = picture.at(x, y);
                // Adding 0.5 before the cast rounds to the nearest step, so 0.5 is stored as 128.
                // Alpha is written as 255 whatever the picture holds.
                image.setPixel(x, y, qRgba(int(p[0] * 255 + 0.5f), int(p[1] * 255 + 0.5f), int(p[2] * 255 + 0.5f), 255));
            }
        }
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return CVxString(path.toUtf8().constData());
    }
    SCpuImage Render(const SCpuImage& picture, ETestRows rows, const CVxString& path, double intensity, double scale,
        VxResult* result)
    {
        // All three parameters are set on every call, since the settings object lives for the
        // whole test and could otherwise carry over the previous call's values.
        settings->SetFloatParam(100, intensity);
        settings->SetStringParam(200, path);
        settings->SetFloatParam(300, scale);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), result);
        return Read(output.get());
    }
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("texture style");
        settings = CreateSettings(effect.get());
    }
    void TearDown() override
    {
        // Released here because the members would otherwise last until the fixture is destroyed,
        // after the base TearDown.
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    QTemporaryDir folder;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
};

SCpuImage Clip()
{
    // Colours are premultiplied, so the two left columns are zero in all four channels. Pixel (5,
    // 5) is (60, 90, 102) / 255, the base for the checks with the white texture.
    return SCpuImage::Generate(16, 12, [](int x, int y) {
        const float alpha = x < 2 ? 0.0f : 1.0f;
        return RgbaF { float(40 + x * 4) / 255.0f * alpha, float(60 + y * 6) / 255.0f * alpha, 0.4f * alpha, alpha };
    });
}

// The texture's deviation from mid-grey, added to opaque pixels.
SCpuImage Styled(const SCpuImage& clip, const SCpuImage& texture, float intensity, float scale)
{
    return SCpuImage::Generate(clip.width, clip.height, [&](int x, int y) {
        const RgbaF s = clip.at(x, y);
        // Pixel centres are mapped to 0..1 and divided by the scale, so scale 2 spreads the first
        // half of the texture over the clip, while 0.5 takes u up to 1.94. The scale must not be 0
        // here; the caller passes 1 instead.
        const float u = (float(x) + 0.5f) / float(clip.width) / scale;
        const float v = (float(y) + 0.5f) / float(clip.height) / scale;
        const RgbaF t = texture.Nearest(u, v);
        RgbaF c = s;
        // 1.6 t - 0.8 is 0 at 0.5, 0.8 at white and -0.8 at black. The factor s[3] scales the
        // shift like the premultiplied colour, so it vanishes where alpha is 0.
        for (std::size_t i = 0; i < 3; ++i)
            c[i] = std::clamp(s[i] + (1.6f * t[i] - 0.8f) * intensity * s[3], 0.0f, 1.0f);
        return c;
    });
}

} // namespace

TEST_F(CVxTextureStyleTest, AddsTheTexturesDeviationFromMidGreyAtItsStrength)
{
    // With 8 x 6 texels on a 16 x 12 clip, a texel covers 2 x 2 pixels at scale 1, 4 x 4 at 2 and
    // a single one at 0.5, so no pixel centre falls on a texel border, where nearest sampling
    // could go either way.
    const SCpuImage texture = SCpuImage::Generate(8, 6, [](int x, int y) {
        const float value = float((x * 40 + y * 30) % 256) / 255.0f;
        return RgbaF { value, 1.0f - value, 0.5f, 1.0f };
    });
    const CVxString path = Write(texture, "grain.png");
    const SCpuImage clip = Clip();
    const struct {
        float intensity;
        float scale;
    } cases[] = { { 0.5f, 1.0f }, { 1.0f, 2.0f }, { 0.3f, 0.5f }, { 1.0f, 0.0f } };
    for (const auto& c : cases) {
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "intensity " << c.intensity << " scale " << c.scale << " rows " << int(rows));
            VxResult result = VxResultFailure;
            const SCpuImage shown = Render(clip, rows, path, c.intensity, c.scale, &result);
            ASSERT_EQ(result, VxResultSuccess);
            // Tex Scale 0 reads the texture as at 1.
            EXPECT_TRUE(ImagesNear(shown, Styled(clip, texture, c.intensity, c.scale == 0.0f ? 1.0f : c.scale), 1.5f / 255));
        }
    }
    // Mid-grey changes nothing; white at full strength adds 0.8.
    const CVxString grey = Write(SCpuImage(4, 4, { 0.5f, 0.5f, 0.5f, 1 }), "grey.png");
    VxResult result = VxResultFailure;
    // The file holds 128 for 0.5, so the shift is 1.6 x 128/255 - 0.8, about 0.8/255, within the
    // tolerance.
    EXPECT_TRUE(ImagesNear(Render(clip, ETestRows::Uploaded, grey, 1.0, 1.0, &result), clip, 1.5f / 255));
    const CVxString white = Write(SCpuImage(4, 4, { 1, 1, 1, 1 }), "white.png");
    const SCpuImage brighter = Render(clip, ETestRows::Uploaded, white, 1.0, 1.0, &result);
    EXPECT_NEAR(brighter.at(5, 5)[2], std::min(0.4f + 0.8f, 1.0f), 1.5f / 255);
    // Red is 60/255 + 0.8 = 1.035, which clamps to 1, as blue does from 1.2.
    EXPECT_NEAR(brighter.at(5, 5)[0], float(40 + 20) / 255.0f + 0.8f > 1.0f ? 1.0f : 0.0f, 1.5f / 255);
    // Transparent pixels stay untouched.
    EXPECT_NEAR(brighter.at(0, 5)[0], 0.0f, 0.5f / 255);
}

TEST_F(CVxTextureStyleTest, NoStrengthOrNoPathPassesAndAMissingImageFailsShowingTheInput)
{
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Clip());
    IVxVideoFrame* inputs[] = { input.get() };
    const CVxString path = Write(SCpuImage(4, 4, { 1, 1, 1, 1 }), "white.png");
    const struct {
        double intensity;
        CVxString path;
        bool passes;
    } cases[] = { { 0.0, path, true }, { 0.5, CVxString(), true }, { 0.00002, path, false } };
    // Either a zero strength or an empty path is enough to pass. A strength of 0.00002 with a path
    // must still be rendered, so a cut-off for weak strengths may not reach that high.
    for (const auto& c : cases) {
        settings->SetFloatParam(100, c.intensity);
        settings->SetStringParam(200, c.path);
        std::uint32_t index = 5;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.intensity;
    }
    // Starting from success means the failure checked below has to come from the render.
    VxResult result = VxResultSuccess;
    const SCpuImage shown = Render(Clip(), ETestRows::Rendered,
        CVxString(folder.filePath(QStringLiteral("missing.png")).toUtf8().constData()), 0.5, 1.0, &result);
    EXPECT_EQ(result, VxResultFailure);
    EXPECT_TRUE(ImagesNear(shown, Clip(), 0.5f / 255));
}
