// "dir blur" and "zoom blur" on llvmpipe against CPU models of their taps, direct and mipmapped:
// the levels a length takes, when they pass their input through, how far the output grows, and the
// picture.
#include "BlurEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"
#include "VxStreakBlurLevels_p.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using CVxStreakBlurTest = BlurEffectTest;

constexpr int kStreakWidth = 640;
constexpr int kStreakHeight = 360;

// Detail in both directions over gradients, opaque, so that a streak in the wrong direction shows.
SCpuImage StreakPicture()
{
    return SCpuImage::Generate(kStreakWidth, kStreakHeight, [](int x, int y) {
        const float stripes = ((x / 6 + y / 9) % 2) ? 0.85f : 0.15f;
        return RgbaF { stripes, float(y) / float(kStreakHeight), float((x * 7 + y * 3) % 256) / 255.0f, 1.0f };
    });
}

// A plane in both directions: any averaging of it, a level's or a tap's, is exact.
SCpuImage RampPicture()
{
    return SCpuImage::Generate(kStreakWidth, kStreakHeight, [](int x, int y) {
        return RgbaF { 0.1f + 0.7f * float(x) / kStreakWidth, 0.2f + 0.6f * float(y) / kStreakHeight, 0.5f, 1.0f };
    });
}

RgbaF Add(RgbaF sum, const RgbaF& tap, float weight)
{
    for (std::size_t c = 0; c < 4; ++c)
        sum[c] += tap[c] * weight;
    return sum;
}

// Each column pair averaged, as a linear read at half the width finds it (even widths).
SCpuImage HalvedAcross(const SCpuImage& image)
{
    return SCpuImage::Generate(image.width / 2, image.height, [&](int x, int y) {
        return Add(Add(RgbaF {}, image.at(2 * x, y), 0.5f), image.at(2 * x + 1, y), 0.5f);
    });
}

// A model's pixel at (x, y), rows from the top.
using PixelModel = std::function<RgbaF(int, int)>;

// The direct streak: 16 taps a fifteenth of the length apart at angle degrees, up positive.
PixelModel DirBlurModel(const SCpuImage& input, float length, float degrees)
{
    const float radians = degrees * 0.0174532924f;
    const float du = std::cos(radians) * length / float(input.width) / 15;
    const float dv = -std::sin(radians) * length / float(input.height) / 15;
    return [=, &input](int x, int y) {
        RgbaF sum {};
        for (int k = 0; k < 16; ++k) {
            const float u = (float(x) + 0.5f) / float(input.width) + (float(k) - 7.5f) * du;
            const float v = (float(y) + 0.5f) / float(input.height) + (float(k) - 7.5f) * dv;
            sum = Add(sum, input.Bilinear(u, v), 1.0f / 16);
        }
        return sum;
    };
}

// The mipmapped streak along the width: 15 Gaussian taps over the mix of two levels.
PixelModel DirBlurMipmapModel(const SCpuImage& larger, const SCpuImage& smaller, int width, float length, float mix)
{
    std::array<float, 15> weights {};
    float total = 0;
    for (int i = -7; i <= 7; ++i)
        total += weights[std::size_t(i + 7)] = std::exp(-2.0f * float(i * i) / 49.0f);
    const float du = length / float(width) / 15;
    return [=, &larger, &smaller](int x, int y) {
        RgbaF sum {};
        const float v = (float(y) + 0.5f) / float(larger.height);
        for (int k = 0; k < 15; ++k) {
            const float u = (float(x) + 0.5f) / float(width) + float(k - 7) * du;
            const float weight = weights[std::size_t(k)] / total;
            sum = Add(Add(sum, larger.Bilinear(u, v), weight * (1 - mix)), smaller.Bilinear(u, v), weight * mix);
        }
        return sum;
    };
}

// Sixteen taps towards the centre (texture units, rows from the top) over length texels at half
// the width from it.
PixelModel ZoomBlurModel(const SCpuImage& input, float length, float centreX, float centreY)
{
    const float cu = (centreX + 1) / 2;
    const float cv = (1 - centreY) / 2;
    return [=, &input](int x, int y) {
        const float u = (float(x) + 0.5f) / float(input.width);
        const float v = (float(y) + 0.5f) / float(input.height);
        float du = cu - u;
        float dv = cv - v;
        const float scale = std::max(1.0f, 2.0f * std::sqrt(du * du + dv * dv));
        du = du / scale * length / float(input.width) * 2 / 15;
        dv = dv / scale * length / float(input.width) * 2 / 15;
        RgbaF sum {};
        for (int k = 0; k < 16; ++k)
            sum = Add(sum, input.Bilinear(u + float(k) * du, v + float(k) * dv), 1.0f / 16);
        return sum;
    };
}

// The picture against the model on a grid every fifth pixel at least margin from every side (a
// full-frame model takes minutes under the sanitizers); the pixels on the grid's rows and columns
// cover every tap offset.
::testing::AssertionResult NearModel(const SCpuImage& picture, const PixelModel& model, float tolerance, int margin = 0)
{
    for (int y = margin; y < picture.height - margin; y += 5) {
        for (int x = margin; x < picture.width - margin; x += 5) {
            const RgbaF expected = model(x, y);
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::fabs(picture.at(x, y)[c] - expected[c]) > tolerance)
                    return ::testing::AssertionFailure() << "at " << x << ", " << y << " channel " << c << ": "
                                                         << picture.at(x, y)[c] << " against " << expected[c];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(VxStreakBlurLevelsTest, LevelsAndTheirMixFollowTheLength)
{
    const struct {
        bool zoom;
        int width;
        int height;
        float length;
        int count;
        float mix;
    } cases[] = {
        { false, 1920, 1080, 15.5f, 0, 0 },
        { false, 1920, 1080, 20, 1, 1.0f / 3 },
        { false, 1920, 1080, 45, 2, 0.5f },
        { false, 1920, 1080, 60, 2, 1 },
        { false, 1920, 1080, 1000, 7, 40.0f / 960 },
        // Too narrow for a halving: the direct form.
        { false, 29, 1080, 1000, 0, 0 },
        { false, 30, 1080, 1000, 1, 1 },
        { true, 1920, 1080, 15.5f, 0, 0 },
        { true, 1920, 1080, 50, 2, 2.0f / 3 },
        { true, 1920, 1080, 1000, 6, 1 },
        { true, 1920, 31, 1000, 0, 0 },
        { true, 32, 1080, 1000, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.zoom ? "zoom " : "dir ") << c.width << "x" << c.height << " " << c.length);
        const SVxStreakLevels levels
            = c.zoom ? VxZoomBlurLevels(c.width, c.height, c.length) : VxDirBlurLevels(c.width, c.length);
        EXPECT_EQ(levels.count, c.count);
        if (c.count > 0)
            EXPECT_NEAR(levels.interpolation, c.mix, 1e-6f);
    }

    const struct {
        float degrees;
        bool width;
        bool height;
    } sides[] = { { 0, true, false }, { 30, true, false }, { 45, true, true }, { 100, false, true },
        { 170, true, false }, { 270, false, true }, { 330, true, false }, { -90, false, true }, { -270, false, true },
        { 725, true, false }, { -0.00001f, true, false } };
    for (const auto& s : sides) {
        const SVxHalvedSides halved = VxDirBlurHalvedSides(s.degrees);
        EXPECT_EQ(halved.width, s.width) << s.degrees;
        EXPECT_EQ(halved.height, s.height) << s.degrees;
    }
}

TEST_F(CVxStreakBlurTest, ALengthOfZeroPassesTheInputAndOthersGrowTheOutput)
{
    for (const char* name : { "dir blur", "zoom blur" }) {
        SCOPED_TRACE(name);
        ExpectPassThroughAndGeometry(name,
            {
                { 0, { 1, 1 }, false, true, { 8, 6, 3, -2 } },
                // Below the declared minimum: held to it.
                { -20, { 1, 1 }, false, true, { 8, 6, 3, -2 } },
                { 0.05, { 1, 1 }, false, false, { 8, 6, 3, -2 } },
                { 4, { 1, 1 }, false, false, { 16, 14, 3, -2 } },
                { 4, { 1, 100 }, false, false, { 8, 6, 3, -2 } },
                { 4, { 1, 1 }, true, false, { 8, 6, 3, -2 } },
            });
    }
}

TEST_F(CVxStreakBlurTest, TheDirectStreaksFollowTheirTapsInEitherRowOrder)
{
    const SCpuImage picture = StreakPicture();
    const CVxComPtr<IVxVideoEffect> dir = CreateEffect("dir blur");
    const CVxComPtr<IVxVideoEffect> zoom = CreateEffect("zoom blur");
    const struct {
        bool zoom;
        float length;
        float a;
        float b;
    } cases[] = { { false, 30, 0, 0 }, { false, 25, 90, 0 }, { false, 25, -270, 0 }, { false, 40, 135, 0 },
        { true, 50, 0, 0 }, { true, 80, 0.5f, -0.6f }, { true, 60, 1, 1 } };
    for (const auto& c : cases) {
        const PixelModel expected
            = c.zoom ? ZoomBlurModel(picture, c.length, c.a, c.b) : DirBlurModel(picture, c.length, c.a);
        IVxVideoEffect* effect = c.zoom ? zoom.get() : dir.get();
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(testing::Message() << (c.zoom ? "zoom " : "dir ") << c.length << " " << c.a << " " << c.b
                                            << " rows " << int(rows));
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect);
            settings->SetForceIdenticalPosition(true);
            settings->SetFloatParam(100, c.length);
            settings->SetFloatParam(200, c.a);
            if (c.zoom)
                settings->SetFloatParam(300, c.b);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect, { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(NearModel(Read(output.get()), expected, 2.5f / 255));
        }
    }
}

TEST_F(CVxStreakBlurTest, TheMipmappedDirBlurMixesTheTwoSmallestLevels)
{
    const SCpuImage picture = StreakPicture();
    const CVxComPtr<IVxVideoEffect> dir = CreateEffect("dir blur");
    // 45 pixels: two halvings across (640, 320, 160), half of the smaller level.
    const SCpuImage once = HalvedAcross(picture);
    const SCpuImage twice = HalvedAcross(once);
    const PixelModel expected = DirBlurMipmapModel(once, twice, kStreakWidth, 45, 0.5f);
    for (const bool halfFloat : { false, true }) {
        SCOPED_TRACE(halfFloat);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(dir.get());
        settings->SetForceIdenticalPosition(true);
        settings->SetFloatParam(100, 45);
        settings->SetBooleanParam(300, true);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Uploaded, halfFloat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(dir.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_TRUE(NearModel(Read(output.get()), expected, 3.0f / 255));
    }
}

TEST_F(CVxStreakBlurTest, TheMipmappedFormsKeepAPlaneAsTheDirectTapsDo)
{
    // Whatever filter makes a level, a plane stays the plane, so both mipmapped forms must draw the
    // direct form's taps away from the clamped borders.
    const SCpuImage ramp = RampPicture();
    const struct {
        const char* name;
        std::int32_t mipmapId;
        PixelModel expected;
    } cases[] = { { "dir blur", 300, DirBlurModel(ramp, 200, 60) }, { "zoom blur", 400, ZoomBlurModel(ramp, 200, 0.2f, 0.1f) } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(c.name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetForceIdenticalPosition(true);
        settings->SetFloatParam(100, 200);
        const bool zoom = c.mipmapId == 400;
        settings->SetFloatParam(200, zoom ? 0.2 : 60);
        if (zoom)
            settings->SetFloatParam(300, 0.1);
        settings->SetBooleanParam(c.mipmapId, true);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(ramp, ETestRows::Rendered);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_TRUE(NearModel(Read(output.get()), c.expected, 3.0f / 255, 110));
    }
}
