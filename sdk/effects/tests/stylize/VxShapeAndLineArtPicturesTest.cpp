// A shape drawn over a clip, line art coloured by "line color", a rough sketch redrawn by "line
// refiner" and a cut-out glowing by "alpha glow", at settings a user would pick, saved under screenshots/ for a
// reviewer and checked where a user would see a fault.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"
#include "VxTestLandscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 270;

class VxShapeAndLineArtPicturesTest : public GpuEffectTest {
protected:
    SCpuImage Through(
        const char* name, const SCpuImage& picture, const std::function<void(IVxEffectSettings&)>& configure)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        configure(*settings);
        IVxEffectContext* made = nullptr;
        effect->CreateEffectContext(false, &made);
        const CVxComPtr<IVxEffectContext> context(made);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderOnUnion(effect.get(), { FrameOf(picture).get() }, settings.get(), context.get(), &result);
        EXPECT_EQ(result, VxResultSuccess) << name;
        return output ? Read(output.get()) : SCpuImage();
    }
};

SCpuImage LandscapeClip()
{
    return SCpuImage::Generate(kPictureWidth, kPictureHeight, [](int x, int y) {
        RgbaF pixel = VxLandscapePixel(x, y, kPictureWidth, kPictureHeight, [](int, int, float v, float hill) {
            return RgbaF { 0.25f, 0.55f - 0.3f * (v - hill), 0.2f, 1.0f };
        });
        for (float& channel : pixel)
            channel = std::round(channel * 255.0f) / 255.0f;
        return pixel;
    });
}

// Black rings and strokes on white paper.
SCpuImage RingLineArt()
{
    return SCpuImage::Generate(kPictureWidth, kPictureHeight, [](int x, int y) {
        const float d = std::hypot(float(x - kPictureWidth / 2), float(y - kPictureHeight / 2));
        const bool ring = std::fmod(d, 40.0f) < 4.0f;
        const bool stroke = std::abs((x - y * 2) % 97) < 3;
        const float v = ring || stroke ? 0.0f : 1.0f;
        return RgbaF { v, v, v, 1.0f };
    });
}

// A rough pencil sketch: wobbly grey rings with broken, uneven strokes on white paper.
SCpuImage Sketch()
{
    return SCpuImage::Generate(kPictureWidth, kPictureHeight, [](int x, int y) {
        const float dx = float(x - kPictureWidth / 2);
        const float dy = float(y - kPictureHeight / 2);
        const float d = std::hypot(dx, dy) + 3.0f * std::sin(float(x) * 0.7f) * std::cos(float(y) * 0.9f);
        const float ring = std::fabs(std::fmod(d, 50.0f) - 25.0f);
        const bool broken = (x * 7 + y * 13) % 11 == 0;
        const float ink = ring < 2.5f && !broken ? 0.6f + 0.1f * float((x + y) % 3) : 0.0f;
        const float v = std::round((1.0f - ink) * 255.0f) / 255.0f;
        return RgbaF { v, v, v, 1.0f };
    });
}

// A person-like cut-out: a head and shoulders, opaque, on nothing.
SCpuImage PersonCutOut()
{
    return SCpuImage::Generate(kPictureWidth, kPictureHeight, [](int x, int y) {
        const bool head = std::hypot(float(x - 240), float(y - 100)) < 45.0f;
        const bool body = std::hypot(float(x - 240) / 1.6f, float(y - 270)) < 100.0f;
        return head || body ? RgbaF { 0.8f, 0.6f, 0.5f, 1.0f } : RgbaF { 0, 0, 0, 0 };
    });
}

} // namespace

TEST_F(VxShapeAndLineArtPicturesTest, AShapeLineArtAndAGlow)
{
    const SCpuImage clip = LandscapeClip();
    const SCpuImage shape = Through("shape", clip, [](IVxEffectSettings& s) {
        s.SetFloatParam(1100, 220.0);
        s.SetFloatParam(1200, 120.0);
        s.SetFloatParam(1300, 30.0);
        s.SetFloatParam(600, 15.0);
        s.SetMenuParam(1500, 1);
        s.SetStringParam(1700, CVxString("(-110,0);(110,0);(1,0.8,0,0.9|0|0.6,0,1,0.9|1)"));
    });
    VxSaveTestPicture(shape, "shape");
    // The middle takes the gradient; the corners keep the clip.
    EXPECT_GT(shape.at(kPictureWidth / 2, kPictureHeight / 2)[0], 0.6f);
    EXPECT_TRUE(ImagesNear(SCpuImage::Generate(8, 8, [&](int x, int y) { return shape.at(x, y); }),
        SCpuImage::Generate(8, 8, [&](int x, int y) { return clip.at(x, y); }), 1.0f / 255));

    const SCpuImage art = RingLineArt();
    const SCpuImage coloured = Through("line color", art, [](IVxEffectSettings& s) {
        s.SetMenuParam(100, 1);
        s.SetStringParam(300, CVxString("(-240,0);(240,0);(0.9,0.1,0.1,1|0|0.1,0.3,0.9,1|1)"));
    });
    VxSaveTestPicture(coloured, "line-art");
    // Paper stays white; lines take the gradient's colour, red on the left.
    EXPECT_GT(coloured.at(kPictureWidth / 2 + 20, kPictureHeight / 2)[1], 0.95f);
    EXPECT_GT(coloured.at(kPictureWidth / 2 - 160, kPictureHeight / 2 + 2)[0],
        coloured.at(kPictureWidth / 2 - 160, kPictureHeight / 2 + 2)[2]);

    const SCpuImage refined = Through("line refiner", Sketch(), [](IVxEffectSettings& s) {
        const float ink[4] = { 0.05f, 0.1f, 0.45f, 1.0f };
        s.SetColorParam(200, ink);
        s.SetFloatParam(100, 0.6);
        s.SetForceIdenticalPosition(true);
    });
    VxSaveTestPicture(refined, "refined-line-art");
    // Paper stays white; the rings come out in the ink, darker than the sketch drew them.
    float darkest = 1;
    for (int x = 0; x < kPictureWidth; ++x)
        darkest = std::min(darkest, refined.at(x, kPictureHeight / 2)[0]);
    EXPECT_LT(darkest, 0.2f);
    EXPECT_GT(refined.at(kPictureWidth / 2, kPictureHeight / 2)[1], 0.95f);

    const SCpuImage glow = Through("alpha glow", PersonCutOut(), [](IVxEffectSettings& s) {
        const float gold[4] = { 1.0f, 0.8f, 0.3f, 1.0f };
        s.SetColorParam(400, gold);
        s.SetFloatParam(100, 12.0);
        s.SetFloatParam(200, 1.0);
        s.SetFloatParam(300, 0.5);
        s.SetForceIdenticalPosition(true);
    });
    VxSaveTestPicture(glow, "alpha-glow");
    // The glow brightens the rim where alpha changes from row to row (below the head, as "alpha
    // edge" compares each row with the next); far from it nothing shows.
    float brightest = 0;
    for (int x = 0; x < kPictureWidth; ++x)
        brightest = std::max(brightest, glow.at(x, 150)[0]);
    EXPECT_GT(brightest, 0.1f);
    EXPECT_EQ(glow.at(5, 5)[3], 0.0f);
}
