// A generated green-screen clip keyed as the clip panel's keyer sets up "master keyer" (master mode,
// spill removal, premultiplied, a picked key colour, the two sliders) and laid over a background
// clip: the picture is saved for a reviewer and checked where a user would see a fault.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"

#include <gtest/gtest.h>

namespace {

using VxGreenScreenPictureTest = GpuEffectTest;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 180;
constexpr RgbaF kScreenGreen { 0.12f, 0.78f, 0.2f, 1.0f };

float Quantised(float value)
{
    return std::round(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

// A presenter (head and shoulders) before an unevenly lit green screen, with green spill on the
// subject's rim.
SCpuImage GreenScreenClip()
{
    return SCpuImage::Generate(kScreenWidth, kScreenHeight, [](int x, int y) {
        const float u = float(x) / kScreenWidth;
        const float v = float(y) / kScreenHeight;
        const float headX = (u - 0.5f) * kScreenWidth / kScreenHeight;
        const float headY = v - 0.38f;
        const float head = headX * headX / 0.011f + headY * headY / 0.026f;
        const float shoulders = (u - 0.5f) * (u - 0.5f) / 0.06f + (v - 1.0f) * (v - 1.0f) / 0.16f;
        const float light = 0.96f + 0.04f * std::sin(u * 3.0f + v * 2.0f);
        RgbaF pixel { kScreenGreen[0] * light, kScreenGreen[1] * light, kScreenGreen[2] * light, 1.0f };
        if (head < 1.0f)
            pixel = { 0.85f, 0.62f, 0.5f, 1.0f };
        else if (shoulders < 1.0f)
            pixel = { 0.2f, 0.25f, 0.55f, 1.0f };
        const float rim = std::min(std::fabs(head - 1.0f), std::fabs(shoulders - 1.0f));
        if (rim < 0.12f && (head < 1.0f || shoulders < 1.0f))
            pixel[1] = std::min(pixel[1] + 0.25f, 1.0f);
        for (int c = 0; c < 3; ++c)
            pixel[std::size_t(c)] = Quantised(pixel[std::size_t(c)]);
        return pixel;
    });
}

// A warm evening sky over a dark city line.
SCpuImage BackgroundClip()
{
    return SCpuImage::Generate(kScreenWidth, kScreenHeight, [](int x, int y) {
        const float v = float(y) / kScreenHeight;
        const float skyline = 0.7f + 0.08f * float((x / 23) % 3);
        if (v > skyline)
            return RgbaF { Quantised(0.1f), Quantised(0.1f), Quantised(0.16f), 1.0f };
        return RgbaF { Quantised(0.95f - 0.3f * v), Quantised(0.55f - 0.2f * v), Quantised(0.35f + 0.3f * v), 1.0f };
    });
}

// Premultiplied source-over.
SCpuImage Over(const SCpuImage& front, const SCpuImage& back)
{
    return SCpuImage::Generate(front.width, front.height, [&](int x, int y) {
        RgbaF out {};
        const RgbaF& f = front.at(x, y);
        for (std::size_t c = 0; c < 4; ++c)
            out[c] = f[c] + back.at(x, y)[c] * (1.0f - f[3]);
        return out;
    });
}

} // namespace

TEST_F(VxGreenScreenPictureTest, KeysAPresenterOverABackground)
{
    const CVxComPtr<IVxVideoEffect> keyer = CreateEffect("master keyer");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(keyer.get());
    settings->SetColorParam(100, kScreenGreen.data());
    settings->SetMenuParam(700, 0);
    settings->SetBooleanParam(300, true);
    settings->SetBooleanParam(600, false);
    settings->SetFloatParam(400, 0.25);
    settings->SetFloatParam(500, 0.3);
    const SCpuImage clip = GreenScreenClip();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(clip);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(keyer.get(), { input.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    const SCpuImage keyed = Read(output.get());
    const SCpuImage background = BackgroundClip();
    const SCpuImage composed = Over(keyed, background);
    EXPECT_FALSE(VxSaveTestPicture(clip, "clip").empty());
    EXPECT_FALSE(VxSaveTestPicture(keyed, "keyed").empty());
    EXPECT_FALSE(VxSaveTestPicture(composed, "over-background").empty());

    // The screen is gone: the background shows in the corners.
    for (const auto& [x, y] : { std::pair { 5, 5 }, { 314, 5 }, { 5, 120 }, { 314, 120 } }) {
        EXPECT_LT(keyed.at(x, y)[3], 0.05f) << x << ", " << y;
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(composed.at(x, y)[c], background.at(x, y)[c], 0.05f) << x << ", " << y;
    }
    // The presenter stays opaque, the face warm.
    const RgbaF& face = keyed.at(160, 68);
    EXPECT_GT(face[3], 0.95f);
    EXPECT_GT(face[0], face[1]);
    EXPECT_GT(keyed.at(160, 160)[3], 0.95f);
    // The rim's green spill is taken down: green no longer dominates there.
    const RgbaF& rim = keyed.at(160, 68 - 46);
    if (rim[3] > 0.5f)
        EXPECT_LT(rim[1] / rim[3], clip.at(160, 68 - 46)[1]);
}
