// "emptiness" on llvmpipe against the CPU model of the separable blurs: its nine halving taps, when
// it passes its input through and how far its output grows.
#include "BlurEffectTest.h"
#include "CVxEmptiness_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

using CVxEmptinessTest = BlurEffectTest;

} // namespace

TEST(CVxEmptinessWeightsTest, NineTapsHalveAwayFromTheCentreAndSumToOne)
{
    const std::array<float, 5> weights = CVxEmptiness::TapWeights();
    const float expected[5] = { 0.347826f, 0.173913f, 0.0869565f, 0.0434783f, 0.0217391f };
    float sum = weights[0];
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(weights[k], expected[k], 1e-6f) << k;
        sum += k > 0 ? 2 * weights[k] : 0;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

TEST_F(CVxEmptinessTest, TinyLengthsPassTheInputAndTheRestGrowTheOutput)
{
    ExpectPassThroughAndGeometry("emptiness",
        {
            { 0.0, { 1, 1 }, false, true, { 8, 6, 3, -2 } },
            // A thousandth passes the input, but the output grows by it.
            { 0.001, { 1, 1 }, false, true, { 10, 8, 3, -2 } },
            // Half of 0.0015 at half resolution is below the threshold.
            { 0.0015, { 1, 2 }, false, true, { 8, 6, 3, -2 } },
            { 4, { 1, 1 }, false, false, { 16, 14, 3, -2 } },
            { 4, { 1, 2 }, false, false, { 12, 10, 3, -2 } },
            { 4, { 1, 1 }, true, false, { 8, 6, 3, -2 } },
        });
}

// Lengths whose eighth is a whole number of texels, so that the nearest reads fall on texel centres.
TEST_F(CVxEmptinessTest, TheOutputIsTheNineTapBlurOfTheInput)
{
    const struct {
        double length;
        SVxRational proxy;
        ETestRows rows;
        bool halfFloat;
    } cases[] = {
        { 8, { 1, 1 }, ETestRows::Uploaded, false },
        { 16, { 1, 1 }, ETestRows::Rendered, false },
        { 16, { 1, 2 }, ETestRows::Uploaded, false },
        { 8, { 1, 1 }, ETestRows::Rendered, true },
    };
    const std::array<float, 5> weights = CVxEmptiness::TapWeights();
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("emptiness");
    const SCpuImage picture = BlockPattern(30, 18);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << " proxy " << c.proxy.den << " rows "
                                          << int(c.rows) << " half " << c.halfFloat);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetFloatParam(100, c.length);
        settings->SetForceIdenticalPosition(true);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, c.rows, c.halfFloat, 0, 0, c.proxy);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const float step = float(c.length) * float(c.proxy.num) / float(c.proxy.den) / 8;
        const SCpuImage expected = SeparableBlurModel(picture, 4, weights.data(), step, true, true, !c.halfFloat);
        EXPECT_TRUE(ImagesNear(Read(output.get()), expected, c.halfFloat ? 2e-3f : 1.5f / 255));
    }
}
