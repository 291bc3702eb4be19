// "pixel motion blur": the corners' motions and the output's placement worked out from the two
// transforms, and on llvmpipe a still clip (only faded) and a clip moving sideways against a CPU
// model of the padded copy and the blur along its motion, a turning clip against its picture from
// before the blur worked its motion out itself.
#include "GpuEffectTest.h"
#include "VxSaveTestPicture.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "VxPixelMotion_p.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const SVxRectF kClipRect { -8, 4, 8, -4 };

SVxPixelMotionParams Moving(float dx, float dy)
{
    SVxPixelMotionParams params;
    params.previous.transX = -dx;
    params.previous.transY = -dy;
    return params;
}

SVxCornerMotions MotionsOf(const SVxPixelMotionParams& params, const SVxRectF& rect = kClipRect)
{
    return VxCornerMotions(params, VxMotionTransforms(params), rect);
}

} // namespace

TEST(VxPixelMotionTest, CornersMoveByTheShuttersShareOfTheStepUpTo500)
{
    // At 25 frames per second and 360 degrees a step of d moves every corner 250 d.
    const SVxCornerMotions slow = MotionsOf(Moving(1, 0));
    ASSERT_TRUE(slow.moving);
    for (const auto& motion : slow.motions) {
        EXPECT_NEAR(motion[0], 250, 0.01f);
        EXPECT_EQ(motion[1], 0);
    }
    EXPECT_NEAR(slow.maxX, 250, 0.01f);
    EXPECT_EQ(slow.maxY, 0);
    EXPECT_NEAR(MotionsOf(Moving(3, 4)).motions[0][0], 300, 0.01f);
    EXPECT_NEAR(MotionsOf(Moving(3, 4)).motions[0][1], 400, 0.01f);

    SVxPixelMotionParams halfShutter = Moving(0.5f, 0);
    halfShutter.shutterAngle = 180;
    EXPECT_NEAR(MotionsOf(halfShutter).motions[2][0], 250, 0.01f);

    // The same transform twice, whatever it is, moves nothing; the phase is not read.
    SVxPixelMotionParams still;
    still.current = { 3, -2, 10, 5, 1.5f, 0.5f, 30 };
    still.previous = still.current;
    EXPECT_FALSE(MotionsOf(still).moving);
    EXPECT_EQ(MotionsOf(still).maxX, 0);
}

TEST(VxPixelMotionTest, TheOutputCoversThePaddedClipAsTheCurrentTransformPlacesIt)
{
    SVxPixelMotionParams params = Moving(0.02f, 0);
    const SVxRectF padded = VxPixelMotionOutputRect(params, kClipRect);
    EXPECT_NEAR(padded.left, -13, 1e-3f);
    EXPECT_NEAR(padded.right, 13, 1e-3f);
    EXPECT_NEAR(padded.top, 4, 1e-3f);
    EXPECT_NEAR(padded.bottom, -4, 1e-3f);

    SVxPixelMotionParams turned;
    turned.current.rotation = 45;
    turned.previous.rotation = 45;
    const SVxRectF box = VxPixelMotionOutputRect(turned, kClipRect);
    EXPECT_NEAR(box.right, 12 / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(box.top, 12 / std::sqrt(2.0f), 1e-3f);
}

namespace {

using CVxPixelMotionBlurTest = GpuEffectTest;

// Vertical stripes, opaque, so that a sideways blur shows and nothing changes down a column.
SCpuImage Stripes()
{
    return SCpuImage::Generate(16, 8, [](int x, int) {
        const float v = (x / 3) % 2 ? 200.0f / 255 : 40.0f / 255;
        return RgbaF { v, 1 - v, 0.5f, 1.0f };
    });
}

// The blur stage over the padded copy of the clip, for motion the same at every pixel.
SCpuImage ModelBlur(const SCpuImage& clip, int width, int height, const std::array<float, 4>& window, float motionX)
{
    // The padded copy's texels: the clip inside the window, transparent around it.
    const SCpuImage copy = SCpuImage::Generate(width, height, [&](int x, int y) {
        const float tu = (float(x) + 0.5f) / float(width);
        const float tv = (float(y) + 0.5f) / float(height);
        if (tu < window[0] || tu > window[1] || tv < window[2] || tv > window[3])
            return RgbaF { 0, 0, 0, 0 };
        return clip.Bilinear((tu - window[0]) / (window[1] - window[0]), (tv - window[2]) / (window[3] - window[2]));
    });
    const auto padded = [&](float u, float v) { return copy.Bilinear(u, v); };
    const float mx = motionX / float(width);
    const float s = std::hypot(1.0f / float(width), 1.0f / float(height));
    const float l = std::fabs(mx);
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        const float u = (float(x) + 0.5f) / float(width);
        const float v = (float(y) + 0.5f) / float(height);
        const float w0 = s / l;
        RgbaF sum = padded(u, v);
        for (float& c : sum)
            c *= w0;
        float wsum = w0;
        for (int i = 0; i < 15; ++i) {
            const float t = -1.0f + 2.0f * float(i + 1) / 16.0f;
            const float qu = u + mx * t + s / 2;
            const float qv = v + s / 2;
            const float d = std::hypot(qu - u, qv - v);
            const float cone = std::clamp(1 - d / l, 0.0f, 1.0f);
            const auto smooth = [](float e0, float e1, float x) {
                const float k = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
                return k * k * (3 - 2 * k);
            };
            const float cylinder = 1 - smooth(0.95f * l, 1.05f * l, d);
            const float w = 2 * cone + cylinder * cylinder;
            const RgbaF q = padded(qu, qv);
            for (std::size_t c = 0; c < 4; ++c)
                sum[c] += q[c] * w;
            wsum += w;
        }
        for (float& c : sum)
            c /= wsum;
        return sum;
    });
}

} // namespace

TEST_F(CVxPixelMotionBlurTest, AStillClipIsOnlyFadedTwice)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("pixel motion blur");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetFloatParam(1200, 0.5);
    // The phase changes nothing.
    settings->SetFloatParam(300, 90.0);
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(Stripes(), rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        SCpuImage expected = Stripes();
        for (RgbaF& pixel : expected.pixels) {
            for (float& c : pixel)
                c *= 0.25f;
        }
        EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 1.5f / 255));
    }
}

TEST_F(CVxPixelMotionBlurTest, AClipMovingSidewaysIsBlurredAlongItsMotionOnly)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("pixel motion blur");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    // 0.02 units a frame: every corner moves 5 units to the right during the shutter.
    settings->SetFloatParam(1500, -0.02);
    const SVxCornerMotions motions = MotionsOf(Moving(0.02f, 0));
    const SVxRectF padded = VxMotionPaddedRect(kClipRect, motions);
    const SVxCornerMotions paddedMotions = MotionsOf(Moving(0.02f, 0), padded);
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const CVxComPtr<IVxVideoFrame> input = FrameOf(Stripes(), rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage picture = Read(output.get());
        const SVxImagePosition position = VxImagePositionFromRectF(padded, { 1, 1 }, { 1, 1 });
        ASSERT_EQ(picture.width, int(position.width));
        ASSERT_EQ(picture.height, 8);
        const float w = float(picture.width);
        const std::array<float, 4> window { (kClipRect.left - padded.left) / w, 1 - (padded.right - kClipRect.right) / w, 0, 1 };
        SCpuImage expected = ModelBlur(Stripes(), picture.width, picture.height, window, paddedMotions.maxX);
        // Rows read from the top; the model's texture coordinates run from the bottom.
        EXPECT_TRUE(ImagesNear(picture, expected, 3.0f / 255));
    }
}

// A clip turning and shrinking about its centre as it moves sideways, whose motion differs at every
// pixel and nowhere vanishes, blurs as it did when a pass drew the motion into a frame of its own:
// the picture then is the fixture. That frame held the motion in 8-bit steps, which moved the taps
// by some hundredths of a pixel: at the clip's hard edge that is the tolerance, far below what a
// field turned the wrong way round gives.
TEST_F(CVxPixelMotionBlurTest, ATurningClipBlursAsTheDrawnMotionFieldDid)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("pixel motion blur");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetFloatParam(1900, 0.03);
    settings->SetBooleanParam(400, true);
    settings->SetFloatParam(1500, -0.01);
    settings->SetFloatParam(1700, 0.9995);
    settings->SetForceIdenticalPosition(true);
    const SCpuImage picture = SCpuImage::Generate(64, 48, [](int x, int y) {
        return RgbaF { float(x) / 63.0f, float(y) / 47.0f, 0.5f + 0.4f * std::sin(float(x) * 0.3f + float(y) * 0.2f), 1.0f };
    });
    const QImage fixture(QStringLiteral(TARNELO_EFFECT_FIXTURES "/pixel-motion-turning.png"));
    ASSERT_FALSE(fixture.isNull());
    const QImage rgba = fixture.convertToFormat(QImage::Format_RGBA8888);
    const SCpuImage before = SCpuImage::Generate(rgba.width(), rgba.height(), [&](int x, int y) {
        const uchar* p = rgba.constScanLine(y) + 4 * x;
        return RgbaF { p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f };
    });
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        SCOPED_TRACE(int(rows));
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage out = Read(output.get());
        VxSaveTestPicture(out, rows == ETestRows::Uploaded ? "uploaded" : "rendered");
        EXPECT_TRUE(ImagesNear(out, before, 12.0f / 255));
    }
}
