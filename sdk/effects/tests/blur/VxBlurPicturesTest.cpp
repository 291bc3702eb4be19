// A clip as a user sees it blurred, denoised, sharpened and reduced to its detail layer: each
// effect at the settings the effect panel starts from, the pictures saved for a reviewer and
// checked where a user would see a fault.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"
#include "VxTestLandscape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr int kBlurClipWidth = 320;
constexpr int kBlurClipHeight = 180;

// A small scene with grain: sky, a sun, hills and a striped field, opaque, in 8-bit steps.
SCpuImage GrainyClip()
{
    return InEightBitSteps(SCpuImage::Generate(kBlurClipWidth, kBlurClipHeight, [](int x, int y) {
        const float grain = float((x * 7919 + y * 104729) % 13) / 255.0f - 6.0f / 255.0f;
        RgbaF pixel = VxLandscapePixel(x, y, kBlurClipWidth, kBlurClipHeight, [](int, int y, float, float) {
            return RgbaF { (y / 5) % 2 ? 0.3f : 0.2f, 0.5f, 0.15f, 1.0f };
        });
        for (std::size_t c = 0; c < 3; ++c)
            pixel[c] = std::fmin(std::fmax(pixel[c] + grain, 0.0f), 1.0f);
        return pixel;
    }));
}

// How far neighbouring pixels differ on average: blurs lower it, sharpening raises it.
float Roughness(const SCpuImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 1; x < image.width; ++x) {
            for (std::size_t c = 0; c < 3; ++c)
                sum += std::fabs(image.at(x, y)[c] - image.at(x - 1, y)[c]);
        }
    }
    return float(sum / (3.0 * image.height * (image.width - 1)));
}

class VxBlurPicturesTest : public BlurEffectTest {
protected:
    // The clip through the effect in a frame of the clip's size, as a clip filter keeps it.
    SCpuImage Rendered(const char* name, const std::function<void(IVxEffectSettings&)>& configure = nullptr)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetForceIdenticalPosition(true);
        if (configure)
            configure(*settings);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(GrainyClip(), ETestRows::Rendered);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess) << name;
        SCpuImage picture = Read(output.get());
        EXPECT_FALSE(VxSaveTestPicture(picture, name).empty());
        return picture;
    }
};

} // namespace

TEST_F(VxBlurPicturesTest, AClipIsBlurredDenoisedAndSharpened)
{
    const SCpuImage clip = GrainyClip();
    ASSERT_FALSE(VxSaveTestPicture(clip, "clip").empty());
    const float rough = Roughness(clip);
    for (const char* blur : { "gaussian blur", "box blur", "fast blur", "surface blur" }) {
        const SCpuImage blurred = Rendered(blur, [](IVxEffectSettings& settings) {
            // The surface blur's radius is parameter 200; the others' 100.
            settings.SetFloatParam(200, 4);
        });
        EXPECT_LT(Roughness(blurred), rough * 0.8f) << blur;
    }
    const SCpuImage denoised = Rendered("denoise");
    EXPECT_LT(Roughness(denoised), rough * 0.9f);
    // The sun's edge stays sharp under the denoiser: the sky beside it keeps its blue.
    const int sunRight = int(0.72f * kBlurClipWidth + std::sqrt(0.006f) * kBlurClipWidth) + 3;
    EXPECT_GT(denoised.at(sunRight, kBlurClipHeight / 4)[2], 0.8f);
    EXPECT_GT(Roughness(Rendered("sharpen")), rough * 1.2f);

    const SCpuImage detail = Rendered("highpass");
    // Detail around mid grey: the sky's smooth gradient is gone.
    EXPECT_NEAR(detail.at(20, 20)[2], 0.5f, 0.05f);
}
