// "seg mask smoothing" on llvmpipe against a CPU reference of its closing or opening, separable
// Gaussian and temporal blend in the uncertain band: constants kept, a one-texel hole filled and a
// speck removed, the history kept in the context and dropped by a reset, and the pass-through.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Synthetic masks are drawn into the red channel of a small picture, rendered through the effect
// and read back as a grid, which the tests compare with a CPU model of the same steps or with the
// input itself. Grids are row-major, kSmoothWidth by kSmoothHeight, and the helpers rely on that
// size without checking it. The fixture holds one effect, one settings object and one context, so
// successive Smooth calls in a test are successive frames of one history until the context is
// reset.
constexpr int kSmoothWidth = 24;
constexpr int kSmoothHeight = 16;

using MaskGrid = std::vector<float>;

float maskAt(const MaskGrid& mask, int x, int y)
{
    // Coordinates outside the grid read the nearest edge cell, so windows need no special case at
    // the border: (-2, 17) reads index 15 * 24 + 0 = 360.
    return mask[std::size_t(std::clamp(y, 0, kSmoothHeight - 1) * kSmoothWidth + std::clamp(x, 0, kSmoothWidth - 1))];
}

MaskGrid generate(const std::function<float(int, int)>& value)
{
    // Values are snapped to steps of 1/255 so that the reference starts from what an 8-bit texture
    // can hold: 0.5 becomes 128/255. Nothing is clamped here, so callers keep their values between
    // 0 and 1.
    MaskGrid mask(std::size_t(kSmoothWidth * kSmoothHeight));
    for (int y = 0; y < kSmoothHeight; ++y)
        for (int x = 0; x < kSmoothWidth; ++x)
            mask[std::size_t(y * kSmoothWidth + x)] = std::round(value(x, y) * 255.0f) / 255.0f;
    return mask;
}

MaskGrid morph(const MaskGrid& mask, bool dilate)
{
    // The result goes into a new grid while the neighbours are read from the old one; working in
    // place would let one cell's maximum or minimum spread across the whole row.
    return generate([&](int x, int y) {
        float v = maskAt(mask, x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                v = dilate ? std::max(v, maskAt(mask, x + dx, y + dy)) : std::min(v, maskAt(mask, x + dx, y + dy));
        return v;
    });
}

// Without the 8-bit rounding of the intermediate textures, which the tolerance covers.
MaskGrid gaussAlong(const MaskGrid& mask, int ax, int ay)
{
    MaskGrid out(mask.size());
    for (int y = 0; y < kSmoothHeight; ++y)
        for (int x = 0; x < kSmoothWidth; ++x) {
            // Seven taps with a sigma of 1.5, along the axis that (ax, ay) selects. The weights
            // are 1, 0.80, 0.41 and 0.14 outwards and total about 3.69; dividing by the total
            // keeps a constant mask constant.
            double sum = 0, total = 0;
            for (int k = -3; k <= 3; ++k) {
                const double w = std::exp(-double(k * k) / (2 * 1.5 * 1.5));
                sum += w * maskAt(mask, x + k * ax, y + k * ay);
                total += w;
            }
            out[std::size_t(y * kSmoothWidth + x)] = float(sum / total);
        }
    return out;
}

float smoothstep(float low, float high, float v)
{
    // high must lie above low, or the division fails. With 0.09 and 0.11, a value of 0.10 gives t
    // = 0.5 and a result of 0.5.
    const float t = std::clamp((v - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// One frame of the smoothing; previous is the last output, empty without history.
MaskGrid referenceSmoothing(const MaskGrid& mask, bool roiBlack, const MaskGrid& previous)
{
    // The order decides the operation: dilating first closes holes, eroding first removes specks.
    // The second pass undoes the first one's growth or shrinkage of larger shapes.
    const MaskGrid morphed = morph(morph(mask, roiBlack), !roiBlack);
    const MaskGrid gauss = gaussAlong(gaussAlong(morphed, 1, 0), 0, 1);
    if (previous.empty())
        return gauss;
    MaskGrid out(mask.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The band is taken from the mask before the blur. It is 1 from 0.11 to 0.89 and 0 below
        // 0.09 or above 0.91, so history never touches cells that are clearly inside or outside.
        const float band = smoothstep(0.09f, 0.11f, morphed[i]) * smoothstep(0.09f, 0.11f, 1 - morphed[i]);
        // With a blurred value of 0.6, a previous one of 0.2 and a band of 1, the result is 0.42 +
        // 0.06 = 0.48.
        const float temporal = 0.7f * gauss[i] + 0.3f * previous[i];
        out[i] = gauss[i] + (temporal - gauss[i]) * band;
    }
    return out;
}

SCpuImage pictureOf(const MaskGrid& mask)
{
    return SCpuImage::Generate(kSmoothWidth, kSmoothHeight, [&](int x, int y) {
        const float v = maskAt(mask, x, y);
        // Green, blue and alpha hold constants unlike the mask, so an output that merely copied
        // the input would fail the alpha check in Smooth.
        return RgbaF { v, 128.0f / 255.0f, 64.0f / 255.0f, 1.0f };
    });
}

class CVxSegMaskSmoothingTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("seg mask smoothing");
        ASSERT_TRUE(effect);
        settings = CreateSettings(effect.get());
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        history.reset(made);
    }
    void TearDown() override
    {
        // These go before the base fixture's TearDown; left to the members' destructors, they
        // would outlive it.
        history.reset();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // The output's four channels, each checked against the value; the first channel returned.
    MaskGrid Smooth(const MaskGrid& mask, bool halfFloat = false)
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(pictureOf(mask), ETestRows::Uploaded, halfFloat);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(halfFloat, { kSmoothWidth, kSmoothHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        // Each call passes the same context and so adds a frame to its history. EXPECT is used
        // because ASSERT cannot return from a function with a value.
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), history.get(), 0), VxResultSuccess);
        const SCpuImage read = Read(output.get());
        MaskGrid values(mask.size());
        for (int y = 0; y < kSmoothHeight; ++y)
            for (int x = 0; x < kSmoothWidth; ++x) {
                const RgbaF& pixel = read.at(x, y);
                EXPECT_NEAR(pixel[3], pixel[0], 1.5f / 255.0f);
                values[std::size_t(y * kSmoothWidth + x)] = pixel[0];
            }
        return values;
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> history;
};

float largestDifference(const MaskGrid& a, const MaskGrid& b)
{
    float largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// A soft diagonal edge, with a one-texel hole inside and a one-texel speck outside.
MaskGrid personMask(float shift)
{
    return generate([=](int x, int y) {
        // Hole and speck stay put whatever the shift; only the edge moves.
        if (x == 6 && y == 8)
            return 0.0f;
        if (x == 20 && y == 3)
            return 1.0f;
        // With s = x + 0.5y - shift, the first test holds for s below 14 and gives 1; from there
        // the mask falls to 0 at s = 19. In row 4 without shift, column 12 gives 1, column 14
        // gives 0.6 and column 17 gives 0.
        return std::clamp((float(x) + 0.5f * float(y) - 11.0f - shift) / 6.0f, 0.0f, 1.0f) < 0.5f
            ? 1.0f
            : std::clamp(1.0f - (float(x) + 0.5f * float(y) - 14.0f - shift) / 5.0f, 0.0f, 1.0f);
    });
}

TEST_F(CVxSegMaskSmoothingTest, ConstantsStayWithAndWithoutHistory)
{
    for (const bool halfFloat : { false, true })
        for (const float value : { 0.0f, 1.0f }) {
            SCOPED_TRACE(testing::Message() << "half float " << halfFloat << ", value " << value);
            // The context is not reset between cases, so a case can follow a frame of the other
            // value. The expectation still holds, because the band is 0 for masks of 0 and 1.
            const MaskGrid constant = generate([=](int, int) { return value; });
            EXPECT_LE(largestDifference(Smooth(constant, halfFloat), constant), 1.0f / 255.0f);
            EXPECT_LE(largestDifference(Smooth(constant, halfFloat), constant), 1.0f / 255.0f);
        }
}

TEST_F(CVxSegMaskSmoothingTest, ClosesOrOpensThenBlursLikeTheReference)
{
    for (const bool roiBlack : { true, false }) {
        SCOPED_TRACE(roiBlack ? "closing" : "opening");
        settings->SetBooleanParam(100, roiBlack);
        // Without this the opening would be blended with the closing's output, while the reference
        // is given no history.
        history->Reset(nullptr, nullptr, nullptr);
        const MaskGrid mask = personMask(0);
        const MaskGrid smoothed = Smooth(mask);
        EXPECT_LE(largestDifference(smoothed, referenceSmoothing(mask, roiBlack, {})), 3.0f / 255.0f);
        // The closing fills the hole, the opening removes the speck; the other stays as a blurred dot.
        const float hole = smoothed[std::size_t(8 * kSmoothWidth + 6)];
        const float speck = smoothed[std::size_t(3 * kSmoothWidth + 20)];
        // Comparing with the flag checks both directions. A surviving one-texel dot keeps about
        // 0.27 * 0.27 = 0.07 of its contrast after the two blurs, which leaves a hole near 0.93
        // and a speck above 0.01.
        EXPECT_EQ(hole > 0.99f, roiBlack) << hole;
        EXPECT_EQ(speck < 0.01f, !roiBlack) << speck;
    }
}

TEST_F(CVxSegMaskSmoothingTest, BlendsTheUncertainBandWithThePreviousFrame)
{
    MaskGrid previous;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const MaskGrid mask = personMask(float(frame) * 1.5f);
        const MaskGrid smoothed = Smooth(mask);
        // No parameter has been set yet, so the loop relies on the defaults closing the mask and
        // blending.
        const MaskGrid expected = referenceSmoothing(mask, true, previous);
        EXPECT_LE(largestDifference(smoothed, expected), 4.0f / 255.0f);
        // Guards the test itself: unless history changes the expected mask by far more than the
        // tolerance, a match would prove nothing about blending.
        if (frame > 0)
            EXPECT_GT(largestDifference(expected, referenceSmoothing(mask, true, {})), 20.0f / 255.0f);
        // The effect's own output is fed back, so rounding differences do not pile up in the
        // reference over the frames.
        previous = smoothed;
    }
    // One frame: no blending, but the result is still kept; a reset drops the history.
    settings->SetIntParam(200, 1);
    const MaskGrid mask = personMask(6);
    EXPECT_LE(largestDifference(Smooth(mask), referenceSmoothing(mask, true, {})), 3.0f / 255.0f);
    // Blending is allowed again before the reset; left at 1, the result would be unblended whether
    // or not the reset worked.
    settings->SetIntParam(200, 2);
    history->Reset(nullptr, nullptr, nullptr);
    EXPECT_LE(largestDifference(Smooth(personMask(0)), referenceSmoothing(personMask(0), true, {})), 3.0f / 255.0f);
}

TEST_F(CVxSegMaskSmoothingTest, NoFramesToSmoothPassesTheInputThrough)
{
    settings->SetIntParam(200, 0);
    const SCpuImage picture = pictureOf(personMask(0));
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    // Starts as a failure, so a result that is never written cannot pass.
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output
        = RenderOnUnion(effect.get(), { input.get() }, settings.get(), history.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    ASSERT_TRUE(output);
    const SCpuImage read = Read(output.get());
    // The picture's values are whole steps of 1/255, so half a step of tolerance asks for the same
    // 8-bit value in all four channels.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            ASSERT_NEAR(read.pixels[i][std::size_t(c)], picture.pixels[i][std::size_t(c)], 0.5f / 255.0f);
}

} // namespace
