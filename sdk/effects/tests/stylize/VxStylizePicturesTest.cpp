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

// The line descriptions and the untouched block compared in the second test are written out in
// pixels for this size, so a change here has to be carried into them.
constexpr int kStylizeClipWidth = 320;
constexpr int kStylizeClipHeight = 180;

// A small scene: sky, a sun, hills and a striped field, opaque, in 8-bit steps.
SCpuImage ClipPicture()
{
    return SCpuImage::Generate(kStylizeClipWidth, kStylizeClipHeight, [](int x, int y) {
        // The field alternates every five rows: y = 7 gives 7 / 5 = 1, an odd band, so red is 0.3
        // instead of 0.2. The stripes give blurs and mirrors some detail to move.
        RgbaF pixel = VxLandscapePixel(x, y, kStylizeClipWidth, kStylizeClipHeight, [](int, int y, float v, float hill) {
            return RgbaF { 0.2f + ((y / 5) % 2 ? 0.1f : 0.0f), 0.55f - 0.3f * (v - hill), 0.15f, 1.0f };
        });
        // Later comparisons allow only half a step of 1/255, so the clip is put on whole steps
        // first: 0.55 * 255 = 140.25 becomes 140 / 255.
        for (float& channel : pixel)
            channel = std::round(channel * 255.0f) / 255.0f;
        return pixel;
    });
}

// Each call of Through builds its own effect, settings and context, so no state passes from one
// look to the next. Failures inside it are EXPECTs, since gtest's ASSERT needs a function
// returning void; a failed step is reported and the picture is still read back.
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
        // The context stays null when creation reports failure, and the calls below are then made
        // with a null context.
        if (effect->CreateEffectContext(false, &made) >= 0)
            context.reset(made);
        const CVxComPtr<IVxVideoFrame> clip = FrameOf(ClipPicture(), ETestRows::Rendered);
        // Raw pointers only; clip holds the reference and must stay in scope until the last
        // render.
        IVxVideoFrame* inputs[] = { clip.get() };
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback { kStylizeClipWidth, kStylizeClipHeight, { 1, 1 }, { 1, 1 } };
        // The effect decides the size and place of its output, so this has to come before the
        // output frame is made, and after configure, because the settings are part of the
        // question.
        EXPECT_EQ(effect->GetOutputGeometry(inputs, 1, settings.get(), context.get(), 0, &fallback, &position, &aspect,
                      &proxy),
            VxResultSuccess);
        // NewFrame takes proxy before aspect, the reverse of GetOutputGeometry. Both have the same
        // type, so the compiler would not notice a swap.
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, position, proxy, aspect);
        for (int frame = 0; frame < frames; ++frame) {
            // Frames are 40 ms apart, passed in microseconds: 2000000, 2040000, 2080000. All
            // renders share one context and one output frame, so an effect can carry state
            // forward, and only the last picture is returned.
            settings->SetTimes((2000 + frame * 40) * 1000LL, 0, 10000000);
            EXPECT_EQ(RenderVideoEffectToFrame(effect.get(), inputs, 1, settings.get(), context.get(), 0, &fallback,
                          output.get()),
                VxResultSuccess)
                << name;
        }
        return Read(output.get());
    }

    // Deleted with its contents when the fixture is destroyed, so the texture file exists for as
    // long as the test that uses it runs.
    QTemporaryDir folder;
};

} // namespace

TEST_F(VxStylizePicturesTest, AClipThroughEachEffect)
{
    const SCpuImage clip = ClipPicture();
    VxSaveTestPicture(clip, "clip");
    // A canvas-like grain for the texture.
    QImage grain(64, 64, QImage::Format_RGBA8888);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The waves add at most 60 either way and the speckle at most 6, so values stay within
            // 62 to 194 and need no clamping.
            const int value = 128 + int(60 * std::sin(x * 0.9) * std::sin(y * 0.7)) + ((x * 31 + y * 17) % 13 - 6);
            grain.setPixel(x, y, qRgba(value, value, value, 255));
        }
    }
    const QString grainPath = folder.filePath(QStringLiteral("canvas.png"));
    // The texture effect is given only this path, so the test stops here if the file could not be
    // written.
    ASSERT_TRUE(grain.save(grainPath));

    // Each row gives the effect's name, the name its picture is saved under, its settings and the
    // share handed to ChangedAndOpaque, from 0.02 for horror up to 0.5.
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
             s.SetFloatParam(300, kStylizeClipWidth / 2.0);
             s.SetFloatParam(400, kStylizeClipHeight / 2.0);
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

// Lines a user draws over the clip: a painting of an arrowed dashed path, a closed triangle and an
// arc, and coloured strokes of varying width, drawn on a transparent background and laid over the
// clip as the compositor does.
TEST_F(VxStylizePicturesTest, LinesDrawnOverAClip)
{
    const SCpuImage clip = ClipPicture();
    const SCpuImage painted = Through("line painting", [](IVxEffectSettings& s) {
        // The arc's ends lie 40 pixels either side of (230, 45), making a half circle that reaches
        // no further right than x = 270. The block compared with the clip below starts at x = 280
        // and so stays clear of every line.
        s.SetStringParam(400,
            CVxString("{\"lines\": ["
                      "{\"lineType\": \"dash\", \"markerType\": \"arrow\", \"color\": \"#FFFFFFFF\", \"thickness\": 7,"
                      " \"antialias\": 1, \"points\": [{\"pos\": [20, 150]}, {\"pos\": [120, 110]}, {\"pos\": [200, 140]}]},"
                      "{\"closed\": true, \"color\": \"#E02020FF\", \"thickness\": 3, \"points\": [{\"pos\": [40, 30]},"
                      " {\"pos\": [110, 20]}, {\"pos\": [80, 80]}]},"
                      "{\"drawType\": \"arc\", \"color\": \"#2040FFC0\", \"thickness\": 6, \"antialias\": 1.5,"
                      " \"points\": [{\"pos\": [190, 45]}, {\"pos\": [230, 45]}, {\"pos\": [270, 45]}]}]}"));
    });
    VxSaveTestPicture(painted, "line-painting");
    EXPECT_TRUE(ChangedAndOpaque(painted, clip, 0.03f));
    // The painting leaves the clip alone away from its lines.
    EXPECT_TRUE(ImagesNear(SCpuImage::Generate(40, 20, [&](int x, int y) { return painted.at(280 + x, 150 + y); }),
        SCpuImage::Generate(40, 20, [&](int x, int y) { return clip.at(280 + x, 150 + y); }), 0.5f / 255));

    const SCpuImage strokes = Through("line stroking", [](IVxEffectSettings& s) {
        // The scene repeats the clip's 320 x 180. The second line's points carry no colour, so
        // strokes without one are drawn as well.
        s.SetStringParam(200,
            CVxString("{\"sceneWidth\": 320, \"sceneHeight\": 180, \"lines\": ["
                      "{\"id\": 0, \"points\": [{\"position\": {\"x\": 30, \"y\": 100}, \"width\": 2,"
                      " \"color\": {\"r\": 1, \"g\": 0.9, \"b\": 0.2, \"a\": 1}},"
                      " {\"position\": {\"x\": 90, \"y\": 60}, \"width\": 6, \"color\": {\"r\": 1, \"g\": 0.5, \"b\": 0, \"a\": 1}},"
                      " {\"position\": {\"x\": 160, \"y\": 120}, \"width\": 8, \"color\": {\"r\": 0.9, \"g\": 0.1, \"b\": 0.3, \"a\": 1}},"
                      " {\"position\": {\"x\": 230, \"y\": 50}, \"width\": 4, \"color\": {\"r\": 0.3, \"g\": 0.2, \"b\": 1, \"a\": 0.8}},"
                      " {\"position\": {\"x\": 290, \"y\": 90}, \"width\": 2, \"color\": {\"r\": 0.2, \"g\": 0.8, \"b\": 1, \"a\": 0.6}}]},"
                      "{\"id\": 1, \"points\": [{\"position\": {\"x\": 40, \"y\": 160}, \"width\": 3},"
                      " {\"position\": {\"x\": 140, \"y\": 160}, \"width\": 3}, {\"position\": {\"x\": 140, \"y\": 140}, \"width\": 3}]}]}"));
        // With a transparent background the result's alpha is the strokes' own coverage, which
        // both the count and the blend below depend on.
        const float transparent[4] = { 0, 0, 0, 0 };
        s.SetColorParam(400, transparent);
    });
    int covered = 0;
    SCpuImage over = clip;
    for (std::size_t i = 0; i < over.pixels.size(); ++i) {
        const RgbaF& stroke = strokes.pixels[i];
        covered += stroke[3] > 0.5f ? 1 : 0;
        // Blends premultiplied colour, so the stroke is not multiplied by its alpha again: stroke
        // red 0.5 at alpha 0.5 over clip red 0.2 gives 0.5 + 0.2 * 0.5 = 0.6. Alpha becomes 0.5 +
        // 1 * 0.5 = 1, so the opaque clip stays opaque.
        for (std::size_t c = 0; c < 4; ++c)
            over.pixels[i][c] = stroke[c] + clip.pixels[i][c] * (1 - stroke[3]);
    }
    VxSaveTestPicture(strokes, "line-stroking-alone");
    VxSaveTestPicture(over, "line-stroking-over-clip");
    // Of 57,600 pixels, roughly 2.6 to 21 percent may be covered: fewer means strokes are missing
    // or too thin, more means they spill over the picture.
    EXPECT_GT(covered, 1500);
    EXPECT_LT(covered, 12000);
    EXPECT_TRUE(ChangedAndOpaque(over, clip, 0.03f));
}
