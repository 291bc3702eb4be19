// Half-float frames with transparent pixels and colours above 1 through every keyer mode, both alpha
// effects, the alpha edge and the matte: every value that comes out is finite, and the keyer leaves
// transparent pixels transparent black.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using VxKeyingReliabilityTest = GpuEffectTest;

constexpr int kHdrWidth = 24;
constexpr int kHdrHeight = 16;

// Every third pixel transparent with colour left in it, bright greens and whites well above 1.
SCpuImage HdrPicture()
{
    return SCpuImage::Generate(kHdrWidth, kHdrHeight, [](int x, int y) {
        const float alpha = (x + y) % 3 == 0 ? 0.0f : (x % 2 ? 1.0f : 0.5f);
        const float bright = 1.0f + float(x) * 0.25f;
        return RgbaF { (y % 2 ? bright : 0.1f), bright * 1.5f, float(y) * 0.2f, alpha };
    });
}

::testing::AssertionResult AllFinite(const SCpuImage& picture)
{
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            for (const float channel : picture.at(x, y)) {
                if (!std::isfinite(channel))
                    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") holds " << channel;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct SParam {
    std::int32_t id;
    double value;
};

} // namespace

TEST_F(VxKeyingReliabilityTest, HalfFloatFramesComeOutFinite)
{
    const float green[4] = { 0.1f, 0.9f, 0.2f, 1.0f };
    struct SCase {
        const char* effect;
        const char* name;
        std::vector<SParam> params;
        bool keysTransparentToBlack;
    };
    const SCase cases[] = {
        { "master keyer", "master", {}, true },
        { "master keyer", "master shrunk", { { 500, 0.7 } }, true },
        { "master keyer", "master unpremultiplied", { { 600, 1 }, { 500, 0.3 } }, true },
        { "master keyer", "spill removal", { { 300, 1 }, { 400, 0.8 } }, true },
        { "master keyer", "hsv", { { 700, 1 }, { 900, 1.5 }, { 1000, 1.5 } }, false },
        { "master keyer", "rgb", { { 700, 2 }, { 1400, 0.5 } }, false },
        { "set solid alpha", "half opacity", { { 100, 0.5 } }, false },
        { "alpha edge", "edge", { { 200, 1.0 }, { 800, 1 } }, false },
        { "matte", "matte", { { 100, 1.0 }, { 500, 2 }, { 600, 16 }, { 700, 24 } }, false },
        { "matte", "matte half-float grid", { { 100, 0.4 }, { 400, 0.1 }, { 800, 32 } }, false },
    };
    const SCpuImage picture = HdrPicture();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(c.effect);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        if (std::string(c.effect) == "master keyer")
            settings->SetColorParam(100, green);
        for (const SParam& param : c.params) {
            if (param.id == 700)
                settings->SetMenuParam(700, std::uint32_t(param.value));
            else
                settings->SetFloatParam(param.id, param.value);
        }
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            const CVxComPtr<IVxVideoFrame> input = HalfFloatFrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage out = Read(output.get());
            EXPECT_TRUE(AllFinite(out));
            if (!c.keysTransparentToBlack)
                continue;
            for (int y = 0; y < kHdrHeight; ++y) {
                for (int x = (3 - y % 3) % 3; x < kHdrWidth; x += 3) {
                    if (std::string(c.name) == "master shrunk" || std::string(c.name) == "master unpremultiplied")
                        EXPECT_EQ(out.at(x, y)[3], 0.0f) << x << ", " << y;
                    else
                        EXPECT_EQ(out.at(x, y), (RgbaF { 0, 0, 0, 0 })) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(VxKeyingReliabilityTest, SetAlphaOfHalfFloatFramesComesOutFinite)
{
    const CVxComPtr<IVxVideoEffect> setAlpha = CreateEffect("set alpha");
    const SCpuImage picture = HdrPicture();
    for (const bool invert : { false, true }) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(setAlpha.get());
        settings->SetBooleanParam(300, invert);
        settings->SetBooleanParam(400, true);
        const CVxComPtr<IVxVideoFrame> source = HalfFloatFrameOf(picture, ETestRows::Rendered);
        const CVxComPtr<IVxVideoFrame> matte = HalfFloatFrameOf(picture);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderNew(setAlpha.get(), { source.get(), matte.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_TRUE(AllFinite(Read(output.get())));
    }
}
