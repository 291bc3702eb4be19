// "particle blur" on llvmpipe with a fixed clock: the seed's range, the direction and reach of the
// scatter, transparent pixels left alone, and the same grain for the same clock reading.
#include "CVxParticleBlurEffect_p.h"
#include "CVxParticleBlurEffectDesc_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds the effect by hand instead of through CreateEffect, because the tests have to pass in the
// clock the grain is seeded from.
class CVxParticleBlurTest : public GpuEffectTest {
protected:
    // The effect as its creator makes it, reading the given clock.
    CVxComPtr<IVxVideoEffect> CreateWithClock(std::int64_t milliseconds)
    {
        // The descriptor is made and initialised first, since InitEffect below is handed it.
        CVxComPtr<CVxParticleBlurEffectDesc> descriptor(new CVxParticleBlurEffectDesc("particle blur"));
        descriptor->Initialize(true);
        // The reading is captured by value, so the lambda stays valid after this function returns
        // and gives the same time however often the effect asks.
        auto* effect = new CVxParticleBlurEffect([milliseconds] { return milliseconds; });
        effect->InitEffect(descriptor.get(), manager.get(), 0);
        return CVxComPtr<IVxVideoEffect>(effect->videoEffect());
    }
    // Makes fresh settings on each call, so a radius or angle never carries over from an earlier
    // render. The result is checked with EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    SCpuImage Render(IVxVideoEffect* effect, const SCpuImage& picture, ETestRows rows, double radius, double angle)
    {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect);
        settings->SetFloatParam(100, radius);
        settings->SetFloatParam(200, angle);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect, { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    }
};

// Every pixel different from every other, so a pixel's colour tells where it was taken from.
SCpuImage UniquePicture()
{
    // Red steps by 6 per column and green by 8 per row, reaching 234 and 232, so the values are
    // whole 8-bit steps and none clips. Colours are premultiplied: the transparent row 29 is zero
    // in every channel, so its pixels can't be told apart and a position can be looked up only for
    // opaque colours.
    return SCpuImage::Generate(40, 30, [](int x, int y) {
        const float alpha = y == 29 ? 0.0f : 1.0f;
        return RgbaF { float(x * 6) / 255.0f * alpha, float(y * 8) / 255.0f * alpha, 128.0f / 255.0f * alpha, alpha };
    });
}

// Where in the picture the colour comes from, or (-1, -1).
std::array<int, 2> SourceOf(const SCpuImage& picture, const RgbaF& colour)
{
    // Neighbouring opaque pixels differ by at least 6 steps and the tolerance is half a step, so
    // an opaque colour matches one place at most. An even mix of two neighbours lies 3 or 4 steps
    // from both and matches none, which shows up filtering between pixels. Blue is left out
    // because it is the same in every opaque pixel.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const RgbaF& p = picture.at(x, y);
            if (std::fabs(p[0] - colour[0]) < 0.5f / 255 && std::fabs(p[1] - colour[1]) < 0.5f / 255
                && std::fabs(p[3] - colour[3]) < 0.5f / 255)
                return { x, y };
        }
    }
    return { -1, -1 };
}

} // namespace

TEST_F(CVxParticleBlurTest, SeedsStayBelowTenThousand)
{
    EXPECT_FLOAT_EQ(VxParticleBlurSeed(0), 0.0f);
    EXPECT_FLOAT_EQ(VxParticleBlurSeed(9999), 9999.0f);
    // The upper bound is inclusive: this reading gives exactly 10000, hence the LE in the loop
    // below.
    EXPECT_FLOAT_EQ(VxParticleBlurSeed(70000), 10000.0f);
    // The last reading, 31536000000, doesn't fit in 32 bits, so it also covers clock values that
    // need the full 64.
    for (const std::int64_t ms : { 10001LL, 123456789LL, 86400000LL * 365 })
        EXPECT_LE(VxParticleBlurSeed(ms), 10000.0f) << ms;
}

TEST_F(CVxParticleBlurTest, ScattersAlongTheAngleWithinTheRadius)
{
    const SCpuImage picture = UniquePicture();
    const CVxComPtr<IVxVideoEffect> effect = CreateWithClock(4321);
    // With a radius of 0 nothing may move, whatever the angle.
    EXPECT_TRUE(ImagesNear(Render(effect.get(), picture, ETestRows::Uploaded, 0.0, 45.0), picture, 0.5f / 255));
    struct SCase {
        double angle;
        bool alongRows;
    };
    // Angle 0 must scatter along x only and angle 90 along y only. Which of the two ways along the
    // axis is not checked, as only the size of the offset is compared.
    for (const SCase c : { SCase { 0.0, true }, SCase { 90.0, false } }) {
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " rows " << int(rows));
            const SCpuImage output = Render(effect.get(), picture, rows, 6.0, c.angle);
            int moved = 0;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    // Transparent pixels keep their own colour, not that of an opaque neighbour.
                    if (y == 29) {
                        EXPECT_NEAR(output.at(x, y)[3], 0.0f, 0.5f / 255) << x;
                        continue;
                    }
                    // Taken from the transparent bottom row, which only a column's scatter reaches.
                    if (output.at(x, y)[3] < 0.5f) {
                        EXPECT_FALSE(c.alongRows) << x << ", " << y;
                        // Row 29 is at most 6 rows away only from row 23 downward, so a
                        // transparent result higher up means the scatter went past the radius.
                        EXPECT_GE(y, 29 - 6) << x;
                        continue;
                    }
                    const std::array<int, 2> from = SourceOf(picture, output.at(x, y));
                    // Stops here when no source is found, as (-1, -1) would turn into meaningless
                    // offsets below.
                    ASSERT_GE(from[0], 0) << x << ", " << y;
                    const int along = c.alongRows ? from[0] - x : from[1] - y;
                    const int across = c.alongRows ? from[1] - y : from[0] - x;
                    EXPECT_EQ(across, 0) << x << ", " << y;
                    EXPECT_LE(std::abs(along), 6) << x << ", " << y;
                    moved += along != 0 ? 1 : 0;
                }
            }
            // At least half of the 1160 opaque pixels, 580, must have moved; an effect that merely
            // copied its input would pass all the checks above.
            EXPECT_GT(moved, 40 * 29 / 2);
        }
    }
}

TEST_F(CVxParticleBlurTest, TheGrainFollowsTheClock)
{
    const SCpuImage picture = UniquePicture();
    const CVxComPtr<IVxVideoEffect> first = CreateWithClock(777);
    const CVxComPtr<IVxVideoEffect> same = CreateWithClock(777);
    const CVxComPtr<IVxVideoEffect> later = CreateWithClock(778);
    const SCpuImage grain = Render(first.get(), picture, ETestRows::Uploaded, 10.0, 30.0);
    // Separate effects with equal clocks must agree exactly, so the grain can't depend on the
    // instance. One millisecond more must already change it.
    EXPECT_TRUE(ImagesNear(Render(same.get(), picture, ETestRows::Uploaded, 10.0, 30.0), grain, 0));
    EXPECT_FALSE(ImagesNear(Render(later.get(), picture, ETestRows::Uploaded, 10.0, 30.0), grain, 0.5f / 255));
}
