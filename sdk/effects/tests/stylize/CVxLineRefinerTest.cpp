// "line refiner" on llvmpipe: its line integral and width passes against a CPU reference over the
// tangent field that "tangent field" itself draws for the same frame, the working size its field is
// drawn at, the gradient that "shape" paints, the grown output and a failing field step.
#include "CStandInEffect.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class CVxLineRefinerTest : public GpuEffectTest {
protected:
    void TearDown() override
    {
        standIns.clear();
        GpuEffectTest::TearDown();
    }
    // A null context only records a failure here; the caller carries on with whatever came back.
    CVxComPtr<IVxEffectContext> ContextOf(IVxVideoEffect* effect)
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        return CVxComPtr<IVxEffectContext>(made);
    }
    // The output on the input's own geometry.
    SCpuImage RenderKept(IVxVideoEffect* effect, IVxVideoFrame* input, IVxEffectSettings* settings, VxResult* result)
    {
        settings->SetForceIdenticalPosition(true);
        const CVxComPtr<IVxEffectContext> context = ContextOf(effect);
        // The output takes the input's position and its half-float or 8-bit kind, so neither a
        // resize nor a change of precision gets into the comparison.
        const CVxComPtr<IVxVideoFrame> output = NewFrame(IsHalfFloatGpuFrame(input), VxFramePositionOf(input));
        IVxVideoFrame* inputs[] = { input };
        *result = effect->Render(inputs, 1, output.get(), settings, context.get(), 0);
        return Read(output.get());
    }
    static SVxImagePosition VxFramePositionOf(IVxVideoFrame* frame)
    {
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        return position;
    }
    static bool IsHalfFloatGpuFrame(IVxVideoFrame* frame)
    {
        return frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F;
    }

    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
};

// Dark strokes on white: two diagonals and a soft vertical bar, with a half-transparent corner.
SCpuImage RefinerLineArt()
{
    return SCpuImage::Generate(48, 32, [](int x, int y) {
        const float d1 = std::fabs(float(x - y) - 6.0f);
        const float d2 = std::fabs(float(x + y) - 52.0f);
        const float bar = std::fabs(float(x) - 38.0f);
        // Distances 0 and 1 from the nearest stroke give full ink, 2 gives 0.5 and 3 gives none,
        // so the strokes have a one-pixel soft edge.
        const float ink = std::clamp(2.5f - std::min({ d1, d2, bar }), 0.0f, 1.0f);
        const float a = x < 8 && y < 8 ? 0.6f : 1.0f;
        // Rounding to byte steps makes the CPU copy equal what an 8-bit frame can hold: full ink
        // is 0.15 * 255 = 38.25, stored as 38.
        const float v = std::round((1.0f - 0.85f * ink) * 255.0f) / 255.0f;
        return RgbaF { v, std::round(v * 0.9f * 255.0f) / 255.0f, v, a };
    });
}

// One combination of settings, read by both the effect and LinesReference. A widthGain of 0
// doesn't mean unchanged width: the reference replaces it with -0.4.
struct SLineLook {
    float color[3];
    bool transparent;
    float widthGain;
};

// The line integral over the field (both frames stored bottom-up, read here from the top: the
// field's y points up the picture), then the width pass.
SCpuImage LinesReference(const SCpuImage& colour, const SCpuImage& field, const SLineLook& look)
{
    const int w = colour.width;
    const int h = colour.height;
    float weights[9];
    float sum = 0;
    // A Gaussian with a deviation of 3 taps, centred on index 4 and scaled to add up to 1, so an
    // evenly coloured area passes through the integral unchanged.
    for (int k = 0; k < 9; ++k)
        sum += weights[k] = std::exp(-float((k - 4) * (k - 4)) / 18.0f);
    for (float& weight : weights)
        weight /= sum;
    // A step is 0.75 of a pixel for a tangent of length 1, so four steps reach up to 3 pixels to
    // each side.
    const float sx = 0.75f / float(w);
    const float sy = 0.75f / float(h);
    const auto tangent = [&](float u, float v) {
        const RgbaF t = field.Bilinear(u, v);
        // The field stores directions packed into 0 to 1, with 0.5 meaning zero. The sign of y
        // turns because v grows downwards in this model.
        return std::array<float, 2> { 2 * t[0] - 1, -(2 * t[1] - 1) };
    };
    const SCpuImage lines = SCpuImage::Generate(w, h, [&](int x, int y) {
        const float u0 = (float(x) + 0.5f) / float(w);
        const float v0 = (float(y) + 0.5f) / float(h);
        const RgbaF c0 = colour.Bilinear(u0, v0);
        float acc[3] = { c0[0] * weights[4], c0[1] * weights[4], c0[2] * weights[4] };
        // Walks away from the pixel twice, first along the tangent and then against it. The centre
        // is already counted in acc, so neither walk adds it again.
        for (int side = 0; side < 2; ++side) {
            std::array<float, 2> d = tangent(u0, v0);
            if (side == 1)
                d = { -d[0], -d[1] };
            float u = u0;
            float v = v0;
            for (int i = 0; i < 4; ++i) {
                u += d[0] * sx;
                v += d[1] * sy;
                const RgbaF c = colour.Bilinear(u, v);
                // Both walks use the weights from the centre outwards: 5 to 8 on the first side, 3
                // down to 0 on the second.
                const float weight = weights[side == 0 ? 5 + i : 3 - i];
                for (int ch = 0; ch < 3; ++ch)
                    acc[ch] += weight * c[ch];
                const std::array<float, 2> next = tangent(u, v);
                const float dot = d[0] * next[0] + d[1] * next[1];
                // A tangent and its opposite describe the same stroke, so the next one is turned
                // to agree with the current heading; otherwise the walk could double back. Heading
                // (1, 0) and next (-0.9, 0.1) have dot -0.9, which gives (0.9, -0.1). A dot of 0
                // stops the walk, and the remaining taps read the same point.
                const float sign = dot > 0 ? 1.0f : (dot < 0 ? -1.0f : 0.0f);
                d = { next[0] * sign, next[1] * sign };
            }
        }
        float strength[3];
        // Strength runs from 0 at a smoothed value of 0.99 or more to 2 at 0.5 or less, and
        // already reaches 1 at the midpoint 0.745.
        for (int ch = 0; ch < 3; ++ch)
            strength[ch] = 2 * (1 - GlslSmoothStep(0.5f, 0.99f, acc[ch]));
        const float luma = 0.2126f * strength[0] + 0.7152f * strength[1] + 0.0722f * strength[2];
        RgbaF out {};
        const float background = look.transparent ? 0.0f : 1.0f;
        // A strength above 1 overshoots the line colour, so the clamp is needed: on white, 0.8 at
        // strength 2 becomes 0.6, and 0.1 would become -0.8.
        for (int ch = 0; ch < 3; ++ch)
            out[ch] = std::clamp(background + (look.color[ch] - background) * strength[ch], 0.0f, 1.0f);
        out[3] = look.transparent ? std::clamp(c0[3] * luma, 0.0f, 1.0f) : c0[3];
        return out;
    });
    // The sign chooses which side grows. Negative sums the bright values, which thins dark lines
    // on white; positive sums the distances from 1, which widens them. On a transparent background
    // the lines are the higher values, so the sign is turned to keep a positive gain meaning
    // wider.
    float s = std::fabs(look.widthGain) <= 1e-5f ? -0.4f : look.widthGain;
    if (look.transparent)
        s = -s;
    float kernel[3];
    // Entry 0 is two pixels away, entry 1 is one away and entry 2 is the centre with weight 1. The
    // weights aren't scaled to add up to 1, and that surplus is what spreads a line into its
    // neighbours.
    for (int i = 0; i < 3; ++i)
        kernel[i] = std::exp(-float((2 - i) * (2 - i)) / (2 * s * s));
    const float kernelSum = kernel[2] + 2 * (kernel[0] + kernel[1]);
    return SCpuImage::Generate(w, h, [&](int x, int y) {
        RgbaF out {};
        for (int ch = 0; ch < 4; ++ch) {
            float tap = kernel[2] * lines.clamped(x, y)[ch];
            // Only horizontal neighbours are read, and clamped repeats the edge pixel beyond the
            // picture's sides.
            for (int i = 0; i < 2; ++i)
                tap += kernel[i] * (lines.clamped(x - (2 - i), y)[ch] + lines.clamped(x + (2 - i), y)[ch]);
            // With gain 0.5 on white the neighbour weight is exp(-2) = 0.135, so a channel at 1
            // with one direct neighbour at 0 falls to 1 - 0.135 = 0.865. Opaque alpha stays 1 on
            // both branches.
            out[ch] = s < 0 ? std::min(tap, 1.0f) : 1 - std::min(kernelSum - tap, 1.0f);
        }
        return out;
    });
}

} // namespace

TEST_F(CVxLineRefinerTest, SmoothsTheStrokesAlongTheirDirectionAndChangesTheirWidth)
{
    const CVxComPtr<IVxVideoEffect> refiner = CreateEffect("line refiner");
    const CVxComPtr<IVxVideoEffect> fieldEffect = CreateEffect("tangent field");
    const SCpuImage art = RefinerLineArt();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(art, ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> fieldFrame = NewFrame(false, VxFramePositionOf(input.get()));
    IVxVideoFrame* fieldInputs[] = { input.get() };
    // The field is drawn from the same input frame at its full size; at 48x32 the refiner's own
    // field isn't scaled down either, so both work from matching directions.
    ASSERT_GE(fieldEffect->Render(fieldInputs, 1, fieldFrame.get(), nullptr, nullptr, 0), 0);
    const SCpuImage field = Read(fieldFrame.get());

    // Covers the zero-gain fallback on both backgrounds, a positive gain on both and a negative
    // one on white.
    const SLineLook looks[] = {
        { { 0, 0, 0 }, false, 0 },
        { { 0.8f, 0.1f, 0.3f }, false, 0.5f },
        { { 0.8f, 0.1f, 0.3f }, false, -0.7f },
        { { 0.2f, 0.5f, 1.0f }, true, 0.5f },
        { { 0.2f, 0.5f, 1.0f }, true, 0 },
    };
    for (const SLineLook& look : looks) {
        SCOPED_TRACE(::testing::Message() << look.transparent << " " << look.widthGain);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(refiner.get());
        const float color[4] = { look.color[0], look.color[1], look.color[2], 1 };
        settings->SetColorParam(200, color);
        settings->SetBooleanParam(300, look.transparent);
        settings->SetFloatParam(100, look.widthGain);
        VxResult result = VxResultFailure;
        const SCpuImage out = RenderKept(refiner.get(), input.get(), settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        const SCpuImage expected = LinesReference(art, field, look);
        // Two limits work together: at least 98% of the pixels must be within 4 steps of 255, and
        // the few that stray further may not exceed 24.
        EXPECT_GT(ShareOfPixelsNear(out, expected, 4.0f / 255), 0.98f);
        EXPECT_TRUE(ImagesNear(out, expected, 24.0f / 255));
    }
}

TEST_F(CVxLineRefinerTest, WorksTheFieldOutAtMostSixHundredFortyPixelsWideOrHigh)
{
    // Both sides are divided by the same power of two until neither exceeds 640: 1920 goes to 960
    // and then 480, not straight to 640, and the height of 2000 alone takes a width of 8 down to
    // 2.
    const struct {
        unsigned width, height, fieldWidth, fieldHeight;
    } cases[] = {
        { 1920, 1080, 480, 270 },
        { 1280, 720, 640, 360 },
        { 640, 360, 640, 360 },
        { 8, 2000, 2, 500 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        const CVxComPtr<IVxVideoEffect> refiner = CreateEffect("line refiner");
        CStandInEffect* field = CStandInEffect::Attach(refiner.get(), manager.get(), "tangent field", &standIns);
        SVxImagePosition source {};
        SVxImagePosition target {};
        IVxVideoFrame* read = nullptr;
        // Records the frames the refiner hands over and draws nothing, so only sizes and calls are
        // checked and the picture from RenderKept is ignored. The captured locals must outlive the
        // render below.
        field->draw = [&](IVxVideoFrame* from, IVxVideoFrame* into) {
            source = VxFramePositionOf(from);
            target = VxFramePositionOf(into);
            read = from;
            return VxResultSuccess;
        };
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(refiner.get());
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { c.width, c.height, 0, 0 });
        VxResult result = VxResultFailure;
        RenderKept(refiner.get(), input.get(), settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        // Must hold before calls[0] is read: the field is drawn once per render, and without
        // settings.
        ASSERT_EQ(field->calls.size(), 1u);
        EXPECT_EQ(field->calls[0].settings.get(), nullptr);
        EXPECT_EQ(source.width, c.fieldWidth);
        EXPECT_EQ(source.height, c.fieldHeight);
        EXPECT_EQ(target.width, c.fieldWidth);
        EXPECT_EQ(target.height, c.fieldHeight);
        // A small frame stored bottom-up is read directly.
        if (c.fieldWidth == c.width)
            EXPECT_EQ(read, input.get());
    }
}

TEST_F(CVxLineRefinerTest, GrowsThreeFramePixelsOnEverySideUnlessTheInputIsKept)
{
    const CVxComPtr<IVxVideoEffect> refiner = CreateEffect("line refiner");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(refiner.get());
    const CVxComPtr<IVxEffectContext> context = ContextOf(refiner.get());
    // The half-size proxy must grow by the same 6 pixels in total, which shows that the margin
    // counts the frame's own pixels and isn't scaled with the proxy.
    for (const SVxRational proxy : { SVxRational { 1, 1 }, SVxRational { 1, 2 } }) {
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 100, 50, 0, 0 }, proxy);
        IVxVideoFrame* inputs[] = { input.get() };
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational scale {};
        const SVxDefaultGeometry fallback;
        // The settings are shared by both turns of the loop, so the flag left on by the first has
        // to be cleared again.
        settings->SetForceIdenticalPosition(false);
        ASSERT_EQ(refiner->GetOutputGeometry(
                      inputs, 1, settings.get(), context.get(), 0, &fallback, &position, &aspect, &scale),
            VxResultSuccess);
        EXPECT_EQ(position.width, 106u) << proxy.num << "/" << proxy.den;
        EXPECT_EQ(position.height, 56u);
        settings->SetForceIdenticalPosition(true);
        ASSERT_EQ(refiner->GetOutputGeometry(
                      inputs, 1, settings.get(), context.get(), 0, &fallback, &position, &aspect, &scale),
            VxResultSuccess);
        EXPECT_EQ(position.width, 100u);
    }
}

TEST_F(CVxLineRefinerTest, GradientLinesTakeTheShapesGradient)
{
    const CVxComPtr<IVxVideoEffect> refiner = CreateEffect("line refiner");
    const SCpuImage black = SCpuImage::Generate(64, 16, [](int, int) { return RgbaF { 0, 0, 0, 1 }; });
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(refiner.get());
    settings->SetMenuParam(400, 1);
    settings->SetStringParam(500, CVxString("(-32,0);(32,0);(1,0,0,1|0|0,0,1,1|1)"));
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        VxResult result = VxResultFailure;
        const SCpuImage out = RenderKept(refiner.get(), FrameOf(black, rows).get(), settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        // Pixel 2 has its centre 2.5/64 = 0.039 of the way along, so a linear blend leaves red at
        // about 0.96; pixel 61 mirrors it for blue.
        EXPECT_GT(out.at(2, 8)[0], 0.9f);
        EXPECT_LT(out.at(2, 8)[2], 0.1f);
        EXPECT_GT(out.at(61, 8)[2], 0.9f);
        EXPECT_LT(out.at(61, 8)[0], 0.1f);
    }
    // No stops: the shape's white, so black strokes come out white.
    settings->SetStringParam(500, CVxString());
    VxResult result = VxResultFailure;
    const SCpuImage out = RenderKept(refiner.get(), FrameOf(black).get(), settings.get(), &result);
    EXPECT_EQ(result, VxResultSuccess);
    // Neither stop of the earlier gradient has any green, so a high green value can't be left over
    // from it.
    EXPECT_GT(out.at(32, 8)[1], 0.9f);
}

TEST_F(CVxLineRefinerTest, AFailingFieldStepShowsTheInputAndFails)
{
    const CVxComPtr<IVxVideoEffect> refiner = CreateEffect("line refiner");
    CStandInEffect* field = CStandInEffect::Attach(refiner.get(), manager.get(), "tangent field", &standIns);
    field->draw = [](IVxVideoFrame*, IVxVideoFrame*) { return VxResultFailure; };
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(refiner.get());
    const SCpuImage art = RefinerLineArt();
    // Starts as success so that the failure checked below must have come from the render.
    VxResult result = VxResultSuccess;
    const SCpuImage out = RenderKept(refiner.get(), FrameOf(art).get(), settings.get(), &result);
    EXPECT_EQ(result, VxResultFailure);
    // Zero tolerance: the input has to come through exactly, with no trace of the line passes.
    EXPECT_TRUE(ImagesNear(out, art, 0));
}
