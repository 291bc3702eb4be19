// "noise wave" and "liquefaction" on llvmpipe against CPU models of their per-pixel mappings: the
// travelling sine, the radial push and pull, the guarded divisions, the types that pass through
// and the widened output of the wave.
#include "WarpReference.h"

#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

using CVxNoiseWaveTest = GpuEffectTest;

} // namespace

TEST_F(CVxNoiseWaveTest, RowsMoveAlongTheTravellingSineInEitherRowOrder)
{
    const CVxComPtr<IVxVideoEffect> wave = CreateEffect("noise wave");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(wave.get());
    // Keeps the output at the input's size. Otherwise the wave widens it, and the output could not
    // be compared pixel by pixel with a model of the input's size.
    settings->SetForceIdenticalPosition(true);
    settings->SetFloatParam(100, 0.05);
    settings->SetFloatParam(200, 0.04);
    settings->SetFloatParam(300, 0.0);
    settings->SetFloatParam(400, 2.0);
    settings->SetTimes(600000, 0, 0);
    const SCpuImage picture = WarpPicture();
    // The render time of 600000 microseconds is 0.6 s, and 0.6 / 1.2 + 0.1 gives 0.6. Times the
    // speed of 2, the sine starts at a phase of 1.2 in the first row instead of 0, so a time that
    // is ignored would show.
    const float time = 0.6f / 1.2f + 0.1f;
    for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(wave.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        // Only the horizontal coordinate moves, by an amount that depends on the row alone. At
        // uv[1] = 0 the shift is sin(1.2) * 0.04, about 0.037 of the width.
        const SCpuImage expected = LookupReference(picture, rows, [time](Uv uv) {
            return Uv { uv[0] + std::sin(uv[1] / 0.05f + time * 2.0f) * 0.04f, uv[1] };
        });
        EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 0.02f));
    }
}

TEST_F(CVxNoiseWaveTest, TheJitterMovesWholeRowsByAtMostTheMagnitude)
{
    const CVxComPtr<IVxVideoEffect> wave = CreateEffect("noise wave");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(wave.get());
    settings->SetForceIdenticalPosition(true);
    // With the sine's amplitude at zero, what remains is the jitter. Its values are not modelled;
    // the test checks the properties that any of them must have.
    settings->SetFloatParam(200, 0.0);
    settings->SetFloatParam(300, 0.1);
    // A picture that only changes across, so a row's shift is its value's change.
    const SCpuImage picture = SCpuImage::Generate(64, 16, [](int x, int) {
        return RgbaF { float(x * 4) / 255.0f, 0.0f, 0.0f, 1.0f };
    });
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    VxResult result = VxResultFailure;
    const SCpuImage output = Read(RenderNew(wave.get(), { input.get() }, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    for (int y = 0; y < output.height; ++y) {
        // Away from the clamped edges every pixel of a row moved by the same amount.
        const float shift = output.at(20, y)[0] - picture.at(20, y)[0];
        // The largest shift is 0.1 * 64 = 6.4 columns, so columns 20 and 40 read at most near 26
        // and 46, well short of the edge at 63 where clamping would flatten the ramp.
        EXPECT_NEAR(output.at(40, y)[0] - picture.at(40, y)[0], shift, 0.01f) << y;
        // 6.4 columns at 4 / 255 each are about 0.1 in red; the extra 0.01 allows for 8-bit
        // rounding. Together with the next check it limits the jitter to one direction, from 0 up
        // to the magnitude.
        EXPECT_LE(shift, 0.1f * 64.0f * 4.0f / 255.0f + 0.01f) << y;
        EXPECT_GE(shift, -0.01f) << y;
    }
}

TEST_F(CVxNoiseWaveTest, TheOutputWidensByTheLargestShiftOnEitherSide)
{
    const CVxComPtr<IVxVideoEffect> wave = CreateEffect("noise wave");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(wave.get());
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 100, 40, 10, -4 });
    // Amplitude and magnitude add up and the sum is spent on both sides: (0.1 + 0.5) * 100 = 60
    // pixels each, so 100 becomes 220. The kept row has the same shifts but must stay at 100.
    const struct {
        double amplify;
        double magnitude;
        bool kept;
        std::uint32_t width;
    } cases[] = { { 0.0, 0.0, false, 100 }, { 0.1, 0.5, false, 220 }, { 0.1, 0.5, true, 100 } };
    for (const auto& c : cases) {
        settings->SetFloatParam(200, c.amplify);
        settings->SetFloatParam(300, c.magnitude);
        settings->SetForceIdenticalPosition(c.kept);
        const SVxImagePosition position = OutputPosition(wave.get(), settings.get(), input.get());
        EXPECT_EQ(position.width, c.width) << c.amplify;
        // The shift is purely horizontal, so the height must not grow, and equal growth on both
        // sides leaves the centre at 10.
        EXPECT_EQ(position.height, 40u);
        EXPECT_EQ(position.centerX, 10);
    }
}

TEST_F(CVxNoiseWaveTest, LiquefactionPushesOutAndPullsInAboutThePoint)
{
    const CVxComPtr<IVxVideoEffect> liquefy = CreateEffect("liquefaction");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(liquefy.get());
    const SCpuImage picture = WarpPicture();
    // Height over width. Dividing the horizontal offset by it measures both axes in picture
    // heights, so the push is round and not stretched; the result is multiplied by it again on the
    // way back.
    const float hw = 32.0f / 48.0f;
    const float px = 0.4f;
    const float py = 0.55f;
    const float radius = 0.2f;
    settings->SetFloatParam(100, px);
    settings->SetFloatParam(200, py);
    settings->SetFloatParam(300, radius);
    // The mixed case is intended: the type has to be recognised whatever its case.
    for (const char* type : { "out", "IN" }) {
        const bool in = type[0] == 'I';
        settings->SetStringParam(400, type);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << type << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output
                = RenderNew(liquefy.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage expected = LookupReference(picture, rows, [&](Uv uv) {
                const float tx = (uv[0] - px) / hw;
                const float ty = uv[1] - py;
                const float len = std::hypot(tx, ty);
                // For radius 0.2, k is 1.6, and both mappings leave a point at that distance where
                // it is. At distance 0.1, "in" reads at (0.1 + 0.4) / 2 * 1.6 = 0.4, further out.
                // "out" reads at (0.1 - 0.2) * 1.6 / 1.4, about -0.114, a negative distance and so
                // on the far side of the point.
                const float k = 2.0f * (1.0f - radius);
                const float scale = in ? (len + 2.0f * radius) / (k + 2.0f * radius) * k
                                       : (len - radius) * k / (k - radius);
                // At the point itself there is no direction to scale, so the offset is set to zero
                // instead of dividing 0 by 0.
                const float qx = len > 0 ? tx / len * scale : 0.0f;
                const float qy = len > 0 ? ty / len * scale : 0.0f;
                return Uv { qx * hw + px, qy + py };
            });
            // The effect samples the nearest texel, the model reads between them.
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 0.05f));
        }
    }
}

TEST_F(CVxNoiseWaveTest, LiquefactionDrawsFiniteColoursWhereItsDivisionsVanish)
{
    const CVxComPtr<IVxVideoEffect> liquefy = CreateEffect("liquefaction");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(liquefy.get());
    // The point on the middle pixel's centre divides by its distance 0; a radius of 2/3 makes k
    // equal it.
    settings->SetFloatParam(100, (16.0 + 0.5) / 33.0);
    settings->SetFloatParam(200, (16.0 + 0.5) / 33.0);
    const SCpuImage picture = WarpPicture(33, 33);
    // 0.25 is an ordinary radius, where only the middle pixel's distance vanishes. At 2/3, k = 2 *
    // (1 - 2/3) is also 2/3 and the divisor k - radius becomes 0. At 1, k itself is 0.
    for (const double radius : { 0.25, 2.0 / 3.0, 1.0 }) {
        settings->SetFloatParam(300, radius);
        settings->SetStringParam(400, "out");
        // A half-float frame, because it can hold infinity and NaN; 8-bit channels would turn them
        // into ordinary values and the check below could not fail.
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Uploaded, true);
        VxResult result = VxResultFailure;
        const SCpuImage output = Read(RenderNew(liquefy.get(), { input.get() }, settings.get(), &result).get());
        ASSERT_EQ(result, VxResultSuccess);
        for (const RgbaF& pixel : output.pixels) {
            for (float channel : pixel)
                ASSERT_TRUE(std::isfinite(channel)) << radius;
        }
        // With k at 0 the scale is (len - 1) * 0 / (0 - 1) = 0, so the whole picture takes the
        // colour of pixel (16, 16), where the point lies.
        if (radius == 1.0) {
            // k = 0: every pixel samples the point.
            EXPECT_TRUE(ImagesNear(output, SCpuImage(33, 33, picture.at(16, 16)), 0.01f));
        }
    }
}

TEST_F(CVxNoiseWaveTest, LiquefactionPassesThroughUnlessTheTypeIsInOrOut)
{
    const CVxComPtr<IVxVideoEffect> liquefy = CreateEffect("liquefaction");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(liquefy.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(WarpPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    // The whole word has to match, ignoring case: "inward" begins with "in" but still passes
    // through, as does an empty type.
    const struct {
        const char* type;
        bool passes;
    } cases[] = { { "", true }, { "inward", true }, { "in", false }, { "Out", false }, { "IN", false } };
    for (const auto& c : cases) {
        settings->SetStringParam(400, c.type);
        // Set to 7 anew for each case, so the check for 0 proves that this call wrote the index.
        // Here it must be written even when the effect does not pass the frame through.
        std::uint32_t index = 7;
        EXPECT_EQ(liquefy->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.type;
        EXPECT_EQ(index, 0u) << c.type;
    }
}
