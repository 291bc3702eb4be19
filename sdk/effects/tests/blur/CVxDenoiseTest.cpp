// "denoise" over its real "bilateral filter" sub-effect: the fixed filter settings, the strength
// passed on, and the sub-effect's answer passed back.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxHideEffectStages.h"

#include <gtest/gtest.h>

namespace {

// A noisy picture with edges, in 8-bit steps.
SCpuImage NoisyPicture()
{
    return InEightBitSteps(SCpuImage::Generate(32, 24, [](int x, int y) {
        const float noise = float((x * 53 + y * 29) % 23) / 255.0f;
        return RgbaF { x < 16 ? 0.7f + noise : 0.2f + noise, 0.4f - noise, float(y) / 30.0f, 1.0f };
    }));
}

class CVxDenoiseTest : public BlurEffectTest {
protected:
    SCpuImage Rendered(const char* name, double intensity, VxResult* result)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetFloatParam(100, intensity);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(NoisyPicture());
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), result);
        return Read(output.get());
    }
};

} // namespace

TEST_F(CVxDenoiseTest, RunsTheBilateralFilterAtItsDefaultsWithTheGivenStrength)
{
    VxResult result = VxResultFailure;
    const SCpuImage filtered = Rendered("bilateral filter", 0.8, &result);
    ASSERT_EQ(result, VxResultSuccess);
    const SCpuImage denoised = Rendered("denoise", 0.8, &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(denoised, filtered, 0));
    EXPECT_FALSE(ImagesNear(denoised, NoisyPicture(), 2.0f / 255.0f)) << "the picture is smoothed";

    // Never a pass-through: at strength 0 the filter's blend gives the input back.
    const CVxComPtr<IVxVideoEffect> denoise = CreateEffect("denoise");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(denoise.get());
    settings->SetFloatParam(100, 0);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(NoisyPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t passIndex = 7;
    EXPECT_FALSE(denoise->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &passIndex));
    EXPECT_TRUE(ImagesNear(Rendered("denoise", 0, &result), NoisyPicture(), 0));
    EXPECT_EQ(result, VxResultSuccess);
}

TEST_F(CVxDenoiseTest, AnswersWhatTheFilterAnswered)
{
    VxResult result = VxResultSuccess;
    SCpuImage denoised;
    {
        // The filter cannot build its pipelines: it copies the input and fails, and so does denoise.
        const CVxHiddenEffectStages hidden;
        denoised = Rendered("denoise", 0.8, &result);
    }
    EXPECT_EQ(result, VxResultFailure);
    EXPECT_TRUE(ImagesNear(denoised, NoisyPicture(), 0));
}
