// "panoramic mapping" on llvmpipe against a CPU model of its sphere mapping and "over" blend.
#include "CVxPanoramicMapping_p.h"
#include "GpuEffectTest.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxPanoramicMappingTest = GpuEffectTest;

SCpuImage Panorama()
{
    // Blue stays at 0.5 over the whole panorama, so the coverage count in the test below can read
    // the map's effect from that channel alone.
    return SCpuImage::Generate(64, 32, [](int x, int y) {
        return RgbaF { float(x * 4) / 255.0f, float(y * 8) / 255.0f, 0.5f, 1.0f };
    });
}

// Smooth, premultiplied, transparent along its left edge.
SCpuImage Map()
{
    return SCpuImage::Generate(16, 16, [](int x, int y) {
        const float alpha = x < 2 ? 0.0f : float(128 + x * 8) / 255.0f;
        return RgbaF { alpha * float(y * 16) / 255.0f, 0.2f * alpha, alpha * float(x * 16) / 255.0f, alpha };
    });
}

// The rect holds low x, low y, high x and high y as fractions of the frame. The angles, ranges and
// roll are in degrees, and the two divisors are plain factors.
struct SPlacement {
    float rect[4];
    float polar, azimuth, polarRange, orthoRange, divisorX, divisorY, roll;
};

SCpuImage Model(const SCpuImage& panorama, const SCpuImage& map, bool mapRendered, const SPlacement& p)
{
    const CVxMatrix4x4 m = CVxPanoramicMapping::NormalizationMatrix(p.polar, p.azimuth, p.roll);
    const float kDegrees = 0.017453292f;
    return SCpuImage::Generate(panorama.width, panorama.height, [&](int x, int y) {
        const RgbaF back = panorama.at(x, y);
        const float cx = (float(x) + 0.5f) / float(panorama.width);
        const float fromTop = (float(y) + 0.5f) / float(panorama.height);
        // Rendered rows run from the bottom up, so height is measured from the other end here, and
        // v is turned back when the map is sampled. Both flips belong together.
        const float cy = mapRendered ? 1 - fromTop : fromTop;
        // This return also keeps a divisor of 0 away from the two divisions below.
        if (p.divisorX == 0 || p.divisorY == 0 || cx < p.rect[0] || cy < p.rect[1] || cx > p.rect[2] || cy > p.rect[3])
            return back;
        // At the frame's centre phi is 180 and theta 90 degrees, which gives the direction (0, 0,
        // -1). With an identity matrix that leads to polar 0 and azimuth pi, hence u = v = 0.5,
        // the middle of the map.
        const float phi = (1 - cx) * 360 * kDegrees;
        const float theta = (1 - cy) * 180 * kDegrees;
        const float s[3] = { std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi) };
        float d[3];
        for (int r = 0; r < 3; ++r)
            d[r] = m(r, 0) * s[0] + m(r, 1) * s[1] + m(r, 2) * s[2] + m(r, 3);
        // Rounding can push the component just past 1, where asin would return NaN.
        const float polar = std::asin(std::clamp(d[1], -1.0f, 1.0f));
        const float polarRange = p.polarRange * kDegrees;
        const float orthoRange = p.orthoRange * kDegrees;
        const float v = (polar / p.divisorY + polarRange / 2) / polarRange;
        // atan2 jumps from pi to -pi. Shifting the result into 0 to 2 pi puts pi, where the map is
        // centred, in the middle of the range and not on that seam.
        float azimuth = std::fmod(std::atan2(d[0], d[2]) + 6.2831855f, 6.2831855f);
        // Dividing the offset from pi widens the map: an orthoRange of 70 with a divisor of 2
        // spans 140 degrees.
        azimuth = 3.1415927f + (azimuth - 3.1415927f) / p.divisorX;
        float u = 1 - (azimuth - (3.1415927f - orthoRange / 2)) / orthoRange;
        // Meridians close up towards the poles, so the offset from the middle shrinks by the
        // cosine of the latitude. At 60 degrees it halves, and the map reaches over twice the
        // azimuth.
        u = 0.5f + (u - 0.5f) * std::cos(polar);
        const RgbaF e = map.Bilinear(u, mapRendered ? 1 - v : v);
        RgbaF out {};
        // The map is premultiplied, so its colour is added without another multiplication by
        // alpha.
        for (std::size_t c = 0; c < 3; ++c)
            out[c] = back[c] * (1 - e[3]) + e[c];
        out[3] = back[3] + (1 - back[3]) * e[3];
        return out;
    });
}

} // namespace

TEST(CVxPanoramicMappingMatrixTest, TheDefaultPlacementNeedsNoTurn)
{
    // A roll of 0.0005 degrees has a sine of about 8.7e-6, more than the 1e-6 tolerance, so this
    // holds only if so small a roll counts as none.
    const CVxMatrix4x4 still = CVxPanoramicMapping::NormalizationMatrix(90, 180, 0.0005f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(still(r, c), r == c ? 1.0f : 0.0f, 1e-6f) << r << c;
    }
    // A roll turns about the viewing axis only.
    const CVxMatrix4x4 rolled = CVxPanoramicMapping::NormalizationMatrix(90, 180, 90);
    EXPECT_NEAR(rolled(2, 2), 1.0f, 1e-6f);
    EXPECT_NEAR(rolled(0, 1), 1.0f, 1e-6f);
}

TEST_F(CVxPanoramicMappingTest, LaysTheMapOverThePanoramaAsTheModelDoes)
{
    const SPlacement placements[] = {
        { { 0, 0, 1, 1 }, 90, 180, 30, 30, 1, 1, 0 },
        { { 0.25f, 0.25f, 0.75f, 0.75f }, 90, 180, 60, 90, 1, 1, 0 },
        { { 0, 0, 1, 1 }, 60, 150, 50, 70, 2, 1.5f, 20 },
        // A divisor of 0 leaves the panorama.
        { { 0, 0, 1, 1 }, 90, 180, 30, 30, 0, 1, 0 },
    };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("panoramic mapping");
    const SCpuImage panorama = Panorama();
    const SCpuImage map = Map();
    for (const SPlacement& p : placements) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        for (int i = 0; i < 4; ++i)
            settings->SetFloatParam(100 * (i + 1), p.rect[i]);
        settings->SetFloatParam(500, p.polar);
        settings->SetFloatParam(600, p.azimuth);
        settings->SetFloatParam(700, p.polarRange);
        settings->SetFloatParam(800, p.orthoRange);
        settings->SetFloatParam(900, p.divisorX);
        settings->SetFloatParam(1000, p.divisorY);
        settings->SetFloatParam(1100, p.roll);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "polar " << p.polar << " divisor " << p.divisorX << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> back = FrameOf(panorama, rows);
            const CVxComPtr<IVxVideoFrame> front = FrameOf(map, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output
                = RenderNew(effect.get(), { back.get(), front.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage expected = Model(panorama, map, rows == ETestRows::Rendered, p);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 3.5f / 255));
            // The map covers a patch of the panorama unless a divisor is 0.
            int covered = 0;
            // A map texel in column 8 has a blue near 0.5 and goes uncounted, so the count
            // understates the patch. More than 8 pixels are enough.
            for (std::size_t i = 0; i < expected.pixels.size(); ++i)
                covered += std::fabs(expected.pixels[i][2] - panorama.pixels[i][2]) > 0.05f ? 1 : 0;
            // This checks the model and not the effect: a reference that merely returned the
            // panorama would make the comparison above prove little.
            EXPECT_EQ(covered > 8, p.divisorX != 0) << covered;
        }
    }
}
