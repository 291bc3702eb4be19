// "distortion" on llvmpipe against a CPU model of its curve lookup and shifted read, for either row
// order, direction and wrap mode; the curve texels and their cache.
#include "CVxDistortionCurveCache_p.h"
#include "GpuEffectTest.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using CVxDistortionTest = GpuEffectTest;

// Red tells the column and green the row, so a shift along the wrong axis shows up. At 24 x 16 the
// largest values are 230, 225 and 144, so no channel overflows or wraps.
SCpuImage Picture()
{
    return SCpuImage::Generate(24, 16, [](int x, int y) {
        return RgbaF { float(x * 10) / 255.0f, float(y * 15) / 255.0f, float((x * 3 + y * 5) % 256) / 255.0f, 1.0f };
    });
}

// The curve at a line's progress as the stage reads it: two texels and their blend.
float CurveAt(const std::array<std::uint8_t, 1024>& texels, float progress)
{
    // Indices beyond either end reuse the end texel, as a clamped texture read does.
    const auto texel = [&](int i) {
        i = std::clamp(i, 0, 255);
        // Joins the high and low byte of a 16-bit magnitude. Bytes 255 and 255 give (65280 + 255)
        // / 65535 = 1; bytes 128 and 0 give 32768 / 65535. The third byte holds the sign, positive
        // above 127.
        const float magnitude = float(texels[4 * i]) / 255 * 65280.0f / 65535 + float(texels[4 * i + 1]) / 255 * 255.0f / 65535;
        return texels[4 * i + 2] > 127 ? magnitude : -magnitude;
    };
    // Texel centres lie at (i + 0.5) / 256, hence the half. Progress 0.5 gives 127.5, an even
    // blend of texels 127 and 128. Progress 0 gives -0.5, so floor yields -1 and the clamp above
    // turns it into 0.
    const float s = progress * 256 - 0.5f;
    const float f = s - std::floor(s);
    const int i = int(std::floor(s));
    return texel(i) + (texel(i + 1) - texel(i)) * f;
}

int Wrapped(int i, int size, const char* wrap)
{
    // In C++ the remainder of a negative number is negative, so the size is added and the
    // remainder taken again: -1 of 24 becomes 23.
    if (std::strcmp(wrap, "repeat") == 0)
        return ((i % size) + size) % size;
    if (std::strcmp(wrap, "mirror") == 0) {
        // One period is the line forwards and then backwards. With size 24, index 24 reads 23, and
        // -1 becomes 47, which reads 0. The edge texel thus appears twice in a row.
        const int period = ((i % (2 * size)) + 2 * size) % (2 * size);
        return period < size ? period : 2 * size - 1 - period;
    }
    return std::clamp(i, 0, size - 1);
}

} // namespace

TEST(CVxDistortionCurveTest, TexelsHoldSixteenBitsAndTheSign)
{
    // The ramp of an empty text, and a curve beyond the range clamped to -1.
    const auto ramp = CVxDistortionCurveCache::CurveTexels(CVxString());
    EXPECT_EQ(ramp[0], 0);
    EXPECT_EQ(ramp[4 * 255], 255);
    EXPECT_EQ(ramp[4 * 255 + 1], 255);
    EXPECT_EQ(ramp[4 * 128 + 2], 255);
    const auto low = CVxDistortionCurveCache::CurveTexels(CVxString("(0,-3),(0,-3),(0.3,-3),(1,-3),(0.7,-3),(1,-3)"));
    // Full magnitude in both bytes with a zero sign byte reads back as -1, so -3 was clamped
    // rather than wrapped.
    EXPECT_EQ(low[4 * 10], 255);
    EXPECT_EQ(low[4 * 10 + 1], 255);
    EXPECT_EQ(low[4 * 10 + 2], 0);
}

TEST_F(CVxDistortionTest, LinesShiftByTheCurveAsTheModelDoes)
{
    // The last case has a wrap name the effect doesn't know; the model expects it to behave as
    // "clamp".
    const struct {
        bool vertical;
        double intensity;
        const char* wrap;
    } cases[] = { { false, 0.25, "repeat" }, { false, -0.4, "mirror" }, { true, 0.3, "clamp" }, { true, 0.5, "repeat" },
        { false, 0.6, "sideways" } };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("distortion");
    const SCpuImage picture = Picture();
    const auto texels = CVxDistortionCurveCache::CurveTexels(CVxString());
    for (const auto& c : cases) {
        // New settings for each case, so no value carries over from the one before.
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetStringParam(100, CVxString());
        settings->SetBooleanParam(200, c.vertical);
        settings->SetFloatParam(300, c.intensity);
        settings->SetStringParam(400, CVxString(c.wrap));
        const char* wrap = std::strcmp(c.wrap, "sideways") == 0 ? "clamp" : c.wrap;
        const SCpuImage expected = SCpuImage::Generate(24, 16, [&](int x, int y) {
            const float u = (float(x) + 0.5f) / 24;
            const float v = (float(y) + 0.5f) / 16;
            // Rows move sideways by the curve at their height; columns down the picture by the curve across.
            const float d = CurveAt(texels, c.vertical ? u : v) * float(c.intensity);
            const float su = c.vertical ? u : u - d;
            const float sv = c.vertical ? v + d : v;
            // Wrapping applies to each texel of the bilinear read, not to the coordinate. Under
            // "repeat" a read across the border therefore blends columns 23 and 0.
            return picture.Bilinear(su, sv, [&](int tx, int ty) -> const RgbaF& {
                return picture.at(Wrapped(tx, 24, wrap), Wrapped(ty, 16, wrap));
            });
        });
        // Both row orders are held to one expected image, so a shift that followed the storage
        // order would fail one of them.
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "vertical " << c.vertical << " wrap " << c.wrap << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 3.5f / 255));
        }
    }
}

TEST_F(CVxDistortionTest, TinyIntensitiesPassAndTheCacheKeepsSixteenCurves)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("distortion");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture());
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t index = 7;
    // Together the two values place the threshold between 0.000009 and 0.00002. The second is
    // negative to show that the size counts: a plain "less than" would let it pass.
    settings->SetFloatParam(300, 0.000009);
    EXPECT_TRUE(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
    settings->SetFloatParam(300, -0.00002);
    EXPECT_FALSE(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));

    CVxDistortionCurveCache cache;
    CQelTexture* first = cache.Get(CVxString("(0,0),(0,0),(0.3,0.1),(1,0.5),(0.7,0.5),(1,0.5)"));
    ASSERT_NE(first, nullptr);
    // Sixteen further texts that differ in one coordinate make seventeen with the first, one more
    // than the cache keeps.
    for (int i = 0; i < 16; ++i)
        ASSERT_NE(cache.Get(CVxString(("(0,0),(0,0),(0.3,0),(1," + std::to_string(i) + "),(0.7,0),(1,0)").c_str())), nullptr);
    EXPECT_EQ(cache.count(), CVxDistortionCurveCache::kCapacity);
    // The most recent text is found again without a new entry; the first was evicted and comes back.
    EXPECT_NE(cache.Get(CVxString("(0,0),(0,0),(0.3,0),(1,15),(0.7,0),(1,0)")), nullptr);
    EXPECT_NE(cache.Get(CVxString("(0,0),(0,0),(0.3,0.1),(1,0.5),(0.7,0.5),(1,0.5)")), nullptr);
    EXPECT_EQ(cache.count(), CVxDistortionCurveCache::kCapacity);
}
