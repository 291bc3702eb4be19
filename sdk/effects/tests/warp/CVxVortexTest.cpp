// "vortex" on llvmpipe against a CPU swirl: the turning direction for either row order and output
// variant, the radius that passes the input through, and the output grown for wide radii.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxVortexTest = GpuEffectTest;

// Smooth enough that a texel found one place over changes little, varied enough that a turn the
// wrong way changes much.
SCpuImage VortexPicture()
{
    return SCpuImage::Generate(32, 32, [](int x, int y) {
        return RgbaF { float(x * 8) / 255.0f, float(y * 8) / 255.0f, float((31 - x) * 4 + 100) / 255.0f, 1.0f };
    });
}

// The swirl worked in picture coordinates with v up, where a positive angle turns anticlockwise.
SCpuImage SwirlReference(const SCpuImage& picture, float radius, float angle)
{
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const float u = (float(x) + 0.5f) / float(picture.width);
        const float v = 1.0f - (float(y) + 0.5f) / float(picture.height);
        const float dx = (u - 0.5f) * 512.0f;
        const float dy = (v - 0.5f) * 512.0f;
        const float r = std::hypot(dx, dy);
        const float reach = radius * 512.0f;
        if (r >= reach)
            return picture.Nearest(u, 1.0f - v);
        const float q = r / reach;
        const float beta = std::atan2(dy, dx) + 2.0f * angle * 3.14159265f / 180.0f * (1.0f - q * q);
        const float su = (256.0f + std::cos(beta) * r) / 512.0f;
        const float sv = (256.0f + std::sin(beta) * r) / 512.0f;
        return picture.Nearest(su, 1.0f - sv);
    });
}

struct SVortexGeometryCase {
    float radius;
    bool forceIdentical;
    SVxRational proxyScale;
    SVxImagePosition expected;
};

} // namespace

TEST_F(CVxVortexTest, SwirlsTheSameWayWhateverTheRowsAndOutputVariant)
{
    const CVxComPtr<IVxVideoEffect> vortex = CreateEffect("vortex");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(vortex.get());
    const SCpuImage picture = VortexPicture();
    struct SCase {
        ETestRows rows;
        bool halfFloat;
        float angle;
    };
    const SCase cases[] = {
        { ETestRows::Uploaded, false, 90.0f },
        { ETestRows::Rendered, false, 90.0f },
        { ETestRows::Rendered, true, 90.0f },
        { ETestRows::Uploaded, false, -45.0f },
        { ETestRows::Rendered, false, 0.0f },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rows " << int(c.rows) << " half " << c.halfFloat << " angle " << c.angle);
        settings->SetFloatParam(100, 0.45);
        settings->SetFloatParam(200, c.angle);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, c.rows, c.halfFloat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(vortex.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_EQ(output->GetPixelFormat(), c.halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8);
        const SCpuImage expected = SwirlReference(picture, 0.45f, c.angle);
        // Nearest sampling may land one texel over where the two computations round differently.
        EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 0.07f));
        if (c.angle != 0.0f) {
            EXPECT_FALSE(ImagesNear(Read(output.get()), SwirlReference(picture, 0.45f, -c.angle), 0.07f));
        }
    }
}

TEST_F(CVxVortexTest, OnlyAVanishingRadiusPassesTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> vortex = CreateEffect("vortex");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(vortex.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(VortexPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    const struct {
        double radius;
        double angle;
        bool passes;
    } cases[] = { { 0.0, 90.0, true }, { 0.001, 90.0, true }, { 0.002, 0.0, false }, { 0.5, 0.0, false } };
    for (const auto& c : cases) {
        settings->SetFloatParam(100, c.radius);
        settings->SetFloatParam(200, c.angle);
        std::uint32_t index = 7;
        EXPECT_EQ(vortex->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.radius;
        EXPECT_EQ(index, 0u) << c.radius;
    }
}

TEST_F(CVxVortexTest, RadiiBeyondHalfTheFrameGrowTheOutputUnlessThePositionIsKept)
{
    const CVxComPtr<IVxVideoEffect> vortex = CreateEffect("vortex");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(vortex.get());
    const SVortexGeometryCase cases[] = {
        { 0.5f, false, { 1, 1 }, { 40, 20, 6, -4 } },
        { 0.75f, false, { 1, 1 }, { 60, 30, 6, -4 } },
        { 1.0f, false, { 1, 1 }, { 80, 40, 6, -4 } },
        { 1.0f, true, { 1, 1 }, { 40, 20, 6, -4 } },
        // A half-size frame grows by the same share of itself.
        { 0.75f, false, { 1, 2 }, { 60, 30, 6, -4 } },
    };
    for (const SVortexGeometryCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " kept " << c.forceIdentical);
        settings->SetFloatParam(100, c.radius);
        settings->SetForceIdenticalPosition(c.forceIdentical);
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 40, 20, 6, -4 }, c.proxyScale);
        IVxVideoFrame* inputs[] = { input.get() };
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback;
        ASSERT_EQ(
            vortex->GetOutputGeometry(inputs, 1, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        EXPECT_EQ(position.width, c.expected.width);
        EXPECT_EQ(position.height, c.expected.height);
        EXPECT_EQ(position.centerX, c.expected.centerX);
        EXPECT_EQ(position.centerY, c.expected.centerY);
        EXPECT_EQ(proxy.num, c.proxyScale.num);
        EXPECT_EQ(proxy.den, c.proxyScale.den);
    }
}
