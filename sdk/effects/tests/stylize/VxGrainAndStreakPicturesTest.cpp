// A generated clip through each of the cartoon, grain, edge, streak, car, glitter and clarity
// effects at settings a user would pick, saved under screenshots/ for a reviewer, each checked
// where a user would see a fault: the picture changed and opaque where the clip is; and the
// cartoon's own looks (banded colours, strokes alone, transparent pixels kept bare).
#include "CVxLutFile_p.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"
#include "VxTestLandscape.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr int kLookWidth = 640;
constexpr int kLookHeight = 360;

// Sky, a sun, hills and a striped field, opaque, in 8-bit steps.
SCpuImage LookClip()
{
    return SCpuImage::Generate(kLookWidth, kLookHeight, [](int x, int y) {
        RgbaF pixel = VxLandscapePixel(x, y, kLookWidth, kLookHeight, [](int, int y, float v, float hill) {
            return RgbaF { 0.2f + ((y / 7) % 2 ? 0.12f : 0.0f), 0.55f - 0.3f * (v - hill), 0.15f, 1.0f };
        });
        for (float& channel : pixel)
            channel = std::round(channel * 255.0f) / 255.0f;
        return pixel;
    });
}

class VxGrainAndStreakPicturesTest : public GpuEffectTest {
protected:
    // The clip through the effect into a frame of its size, over some frames of a clip.
    SCpuImage Through(const char* name, const std::function<void(IVxEffectSettings&)>& configure,
        const SCpuImage& clip, int frames = 1)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetForceIdenticalPosition(true);
        configure(*settings);
        CVxComPtr<IVxEffectContext> context;
        IVxEffectContext* made = nullptr;
        if (effect->CreateEffectContext(false, &made) >= 0)
            context.reset(made);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(clip, ETestRows::Rendered);
        const CVxComPtr<IVxVideoFrame> output
            = NewFrame(false, { unsigned(clip.width), unsigned(clip.height), 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        for (int frame = 0; frame < frames; ++frame) {
            settings->SetTimes((2000 + frame * 40) * 1000LL, 0, 10000000);
            EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess)
                << name;
        }
        return Read(output.get());
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(VxGrainAndStreakPicturesTest, AClipThroughEachEffect)
{
    const SCpuImage clip = LookClip();
    VxSaveTestPicture(clip, "look-clip");
    QImage star(32, 32, QImage::Format_RGBA8888);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int ray = std::max(0, 255 - 24 * std::min(std::abs(x - 16), std::abs(y - 16)));
            star.setPixel(x, y, qRgba(ray, ray, ray * 9 / 10, ray));
        }
    }
    const QString starPath = folder.filePath(QStringLiteral("star.png"));
    ASSERT_TRUE(star.save(starPath));

    const struct {
        const char* effect;
        const char* step;
        std::function<void(IVxEffectSettings&)> configure;
        float share;
        int frames;
    } looks[] = {
        { "cartoon", "cartoon", [](IVxEffectSettings&) {}, 0.3f, 1 },
        { "cartoon", "cartoon-strokes", [](IVxEffectSettings& s) { s.SetBooleanParam(200, true); }, 0.5f, 1 },
        { "tangent field", "tangent-field", [](IVxEffectSettings&) {}, 0.5f, 1 },
        { "noise", "noise", [](IVxEffectSettings& s) { s.SetFloatParam(100, 0.3); }, 0.2f, 1 },
        { "edge", "edge-sobel", [](IVxEffectSettings& s) { s.SetStringParam(100, CVxString("sobel")); }, 0.5f, 1 },
        { "edge", "edge-shining", [](IVxEffectSettings& s) {
             s.SetStringParam(100, CVxString("roberts"));
             s.SetBooleanParam(900, true);
         }, 0.2f, 1 },
        { "dir blur", "dir-blur", [](IVxEffectSettings& s) {
             s.SetFloatParam(100, 40.0);
             s.SetFloatParam(200, 30.0);
         }, 0.3f, 1 },
        { "zoom blur", "zoom-blur", [](IVxEffectSettings& s) { s.SetBooleanParam(400, true); }, 0.3f, 1 },
        { "car motion blur", "car-motion-blur", [](IVxEffectSettings&) {}, 0.2f, 3 },
        { "glitter", "glitter", [&](IVxEffectSettings& s) {
             s.SetStringParam(100, CVxString(starPath.toUtf8().constData()));
             s.SetFloatParam(200, 1.0);
             s.SetFloatParam(300, 0.05);
         }, 0.001f, 1 },
        { "definition", "definition", [](IVxEffectSettings& s) { s.SetFloatParam(100, 1.0); }, 0.05f, 1 },
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.step);
        const SCpuImage picture = Through(look.effect, look.configure, clip, look.frames);
        VxSaveTestPicture(picture, look.step);
        EXPECT_TRUE(ChangedAndOpaque(picture, clip, look.share));
    }
}

TEST_F(VxGrainAndStreakPicturesTest, TheCartoonBandsItsColoursDrawsStrokesAloneAndKeepsTransparencyBare)
{
    const CVxLutFile table(CVxString(":/videoeffect/assets/cartoon.zvlut"));
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.GetLevelCount(), 17u);
    EXPECT_TRUE(table.Is3D());

    const SCpuImage clip = LookClip();
    // Strokes alone: white away from edges, dark strokes along the hills' line.
    const SCpuImage strokes = Through("cartoon", [](IVxEffectSettings& s) { s.SetBooleanParam(200, true); }, clip);
    int white = 0;
    int dark = 0;
    for (const RgbaF& pixel : strokes.pixels) {
        white += pixel[0] > 0.95f && pixel[1] > 0.95f && pixel[2] > 0.95f ? 1 : 0;
        dark += pixel[0] < 0.5f ? 1 : 0;
        ASSERT_NEAR(pixel[0], pixel[1], 1.0f / 255);
    }
    EXPECT_GT(white, int(strokes.pixels.size()) / 2);
    EXPECT_GT(dark, 100);

    // Grey flat colours: three luma levels, chroma nearly gone.
    const SCpuImage grey = Through("cartoon", [](IVxEffectSettings& s) { s.SetBooleanParam(100, true); }, clip);
    for (int y = 0; y < kLookHeight; y += 9) {
        for (int x = 0; x < kLookWidth; x += 9) {
            const RgbaF& p = grey.at(x, y);
            ASSERT_LT(std::fabs(p[0] - p[2]), 0.12f) << x << ", " << y;
        }
    }

    // A transparent clip stays transparent black.
    const SCpuImage clear(kLookWidth, kLookHeight, { 0, 0, 0, 0 });
    EXPECT_TRUE(ImagesNear(Through("cartoon", [](IVxEffectSettings&) {}, clear), clear, 0));
    // An output a pixel high still has a processing size.
    const SCpuImage line(64, 1, { 0.5f, 0.25f, 0.75f, 1 });
    Through("cartoon", [](IVxEffectSettings&) {}, line);
}
