// A generated clip through each of the spin, scatter, mirror, texture, freeze and tile effects at
// settings a user would pick, saved under screenshots/ for a reviewer, each checked where a user
// would see a fault: the picture changed, covered, and opaque where the clip is.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"
#include "VxSaveTestPicture.h"
#include "VxTestLandscape.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr int kClipWidth = 320;
constexpr int kClipHeight = 180;

// A small scene: sky, a sun, hills and a striped field, opaque, in 8-bit steps.
SCpuImage ClipPicture()
{
    return SCpuImage::Generate(kClipWidth, kClipHeight, [](int x, int y) {
        RgbaF pixel = VxLandscapePixel(x, y, kClipWidth, kClipHeight, [](int, int y, float v, float hill) {
            return RgbaF { 0.2f + ((y / 5) % 2 ? 0.1f : 0.0f), 0.55f - 0.3f * (v - hill), 0.15f, 1.0f };
        });
        for (float& channel : pixel)
            channel = std::round(channel * 255.0f) / 255.0f;
        return pixel;
    });
}

class VxStylizePicturesTest : public GpuEffectTest {
protected:
    // The clip through the effect as the video graph renders it, at 2 seconds into the clip.
    SCpuImage Through(const char* name, const std::function<void(IVxEffectSettings&)>& configure, int frames = 1)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        configure(*settings);
        CVxComPtr<IVxEffectContext> context;
        IVxEffectContext* made = nullptr;
        if (effect->CreateEffectContext(false, &made) >= 0)
            context.reset(made);
        const CVxComPtr<IVxVideoFrame> clip = FrameOf(ClipPicture(), ETestRows::Rendered);
        IVxVideoFrame* inputs[] = { clip.get() };
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback { kClipWidth, kClipHeight, { 1, 1 }, { 1, 1 } };
        EXPECT_EQ(effect->GetOutputGeometry(inputs, 1, settings.get(), context.get(), 0, &fallback, &position, &aspect,
                      &proxy),
            VxResultSuccess);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, position, proxy, aspect);
        for (int frame = 0; frame < frames; ++frame) {
            settings->SetTimes((2000 + frame * 40) * 1000LL, 0, 10000000);
            EXPECT_EQ(RenderVideoEffectToFrame(effect.get(), inputs, 1, settings.get(), context.get(), 0, &fallback,
                          output.get()),
                VxResultSuccess)
                << name;
        }
        return Read(output.get());
    }

    QTemporaryDir folder;
};

// Opaque everywhere and different from the clip in a share of its pixels.
::testing::AssertionResult ChangedAndOpaque(const SCpuImage& picture, const SCpuImage& clip, float share)
{
    if (picture.width != clip.width || picture.height != clip.height)
        return ::testing::AssertionFailure() << "size " << picture.width << "x" << picture.height;
    int changed = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        if (picture.pixels[i][3] < 254.0f / 255)
            return ::testing::AssertionFailure() << "transparent pixel " << i;
        float difference = 0;
        for (std::size_t c = 0; c < 3; ++c)
            difference = std::max(difference, std::fabs(picture.pixels[i][c] - clip.pixels[i][c]));
        changed += difference > 3.0f / 255 ? 1 : 0;
    }
    if (float(changed) >= share * float(picture.pixels.size()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << changed << " pixels changed";
}

} // namespace

TEST_F(VxStylizePicturesTest, AClipThroughEachEffect)
{
    const SCpuImage clip = ClipPicture();
    VxSaveTestPicture(clip, "clip");
    // A canvas-like grain for the texture.
    QImage grain(64, 64, QImage::Format_RGBA8888);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int value = 128 + int(60 * std::sin(x * 0.9) * std::sin(y * 0.7)) + ((x * 31 + y * 17) % 13 - 6);
            grain.setPixel(x, y, qRgba(value, value, value, 255));
        }
    }
    const QString grainPath = folder.filePath(QStringLiteral("canvas.png"));
    ASSERT_TRUE(grain.save(grainPath));

    const struct {
        const char* effect;
        const char* step;
        std::function<void(IVxEffectSettings&)> configure;
        float share;
    } looks[] = {
        { "spiral blur", "spiral-blur", [](IVxEffectSettings& s) {
             s.SetFloatParam(400, 60.0);
             s.SetFloatParam(500, 10.0);
             s.SetForceIdenticalPosition(true);
         }, 0.5f },
        { "particle blur", "particle-blur", [](IVxEffectSettings& s) { s.SetFloatParam(100, 8.0); }, 0.05f },
        { "kaleido", "kaleido", [](IVxEffectSettings& s) { s.SetFloatParam(100, 2.0); }, 0.5f },
        { "kaleido radial", "kaleido-radial", [](IVxEffectSettings& s) {
             s.SetFloatParam(300, kClipWidth / 2.0);
             s.SetFloatParam(400, kClipHeight / 2.0);
         }, 0.5f },
        { "texture style", "texture-style", [&](IVxEffectSettings& s) {
             s.SetFloatParam(100, 0.6);
             s.SetStringParam(200, CVxString(grainPath.toUtf8().constData()));
             s.SetFloatParam(300, 0.5);
         }, 0.3f },
        { "pixel gap fill", "pixel-gap-fill", [](IVxEffectSettings&) {}, 0.45f },
        { "horror", "horror", [](IVxEffectSettings&) {}, 0.02f },
        { "line", "line-swipe", [](IVxEffectSettings& s) { s.SetFloatParam(200, 0.35); }, 0.3f },
        { "multi shots", "multi-shots", [](IVxEffectSettings& s) {
             s.SetIntParam(100, 3);
             s.SetIntParam(200, 2);
         }, 0.5f },
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.effect);
        const SCpuImage picture = Through(look.effect, look.configure);
        VxSaveTestPicture(picture, look.step);
        EXPECT_TRUE(ChangedAndOpaque(picture, clip, look.share));
    }
    // Frozen on its first frame: a still of the clip, three frames later.
    const SCpuImage still = Through("static frame", [](IVxEffectSettings& s) {
        s.SetIntParam(300, 0);
        s.SetBooleanParam(400, true);
    }, 3);
    VxSaveTestPicture(still, "static-frame");
    EXPECT_TRUE(ImagesNear(still, clip, 0.5f / 255));
}
